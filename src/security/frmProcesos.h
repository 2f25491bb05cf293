#pragma once
// The rights of a profile on the program's processes, granted in three levels
// (1: open and print; 2: also save; 3: also delete). The window keeps the level of
// every process the profile may hold while it is open; a save writes the levels
// the user changed.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>

class QListWidgetItem;

namespace Ui {
class frmProcesos;
}

namespace vk {

class frmProcesos : public QDialog {
    Q_OBJECT
public:
    explicit frmProcesos(QWidget* parent = nullptr);
    ~frmProcesos() override;

    // The report control of the print button.
    ControlReporte& informe() { return crpInforme_; }

    // The cached level ("1", "2", "3" or "") of a process for the chosen profile.
    QString Nivel_Acceso(const QString& codProceso) const { return niveles_.value(codProceso); }

public slots:
    void cmdContinuar_Click();
    void cmdEliminar_Click();
    void cmdImprimir_Click();
    void cmdExportar_Click();

private:
    struct Proceso {
        QString codigo;
        QString nombre;
        bool soloAdmin = false;
        bool soloSuper = false;
        bool reporte = false;
        bool actualizar = false;
        bool eliminar = false;
    };

    void cmbPerfil_Click();
    void Cargar_Procesos();
    void lst_ProcesosDisp_Click(QListWidgetItem* item);
    void lst_SubProcesosDisp_Click(QListWidgetItem* item);
    void opt_Nivel_Click(int indice);
    void limpiarNiveles();
    void alinearNivelesConSubprocesos();
    void igualarAltoFilas();
    void limpiarSubprocesos();
    void fijarNivel(const QString& codigo, const QString& nivel);
    const Proceso* proceso(const QString& codigo) const;

    std::unique_ptr<Ui::frmProcesos> ui;
    ControlReporte crpInforme_;
    bool cargando_ = false;
    QString codPerfil_;
    bool perfilAdmin_ = false;
    bool perfilSuper_ = false;
    QList<Proceso> procesos_;          // every process, in code order
    QMap<QString, QString> niveles_;   // the level cache: code -> level, in code order
    QSet<QString> cambiados_;          // codes whose level the user changed since the last save
    QString procesoMostrado_;          // the process whose sub-processes are listed
};

}  // namespace vk
