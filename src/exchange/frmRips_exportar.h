#pragma once
// The periodic-export window: by the mode the main window set (gTipoExportacion)
// it writes the service records of an institution and month, the monthly-summary
// exchange files, the cold-chain files, the institutions file or the supplies
// files, each file behind a save dialog.
#include "ExportacionesPeriodicas.h"

#include <QDate>
#include <QDialog>
#include <memory>

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace Ui {
class frmRips_exportar;
}

namespace vk {

class frmRips_exportar : public QDialog {
    Q_OBJECT

public:
    explicit frmRips_exportar(QWidget* padre = nullptr);
    ~frmRips_exportar() override;

    // "&Generar en ...": checks the selection of the mode and writes its files.
    void cmdGenerar_Click();
    // "Registro &diario" (mode RESUMEN_REDUREVAZ): the national daily register of
    // the department and month, then its stock balance.
    void cmdRegistroDiario_Click();

    // The mode the window was laid out for.
    const QString& modo() const { return mTipo; }
    // The dates completed in the "Desde" and "Hasta" lines (day/month/year), empty until then.
    const QString& fechaIni() const { return mFechaIni; }
    const QString& fechaFin() const { return mFechaFin; }
    // The day of the export, today unless a test gives another.
    void fijarHoy(const QDate& hoy) { hoy_ = hoy; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    void CargarVacunasResumen();
    void arreglarModo();

    void cmbPaises_Click();
    void cmbDepto_Click();
    void cmbMpio_Click();
    void cmbTipoUsuario_Click();

    // The period boxes: key filter with automatic advance, and the rules on leaving.
    bool teclaPeriodo(QLineEdit* caja, QKeyEvent* tecla);
    // Leaving a box; false when its text was refused (the focus stays there).
    bool salirPeriodo(QLineEdit* caja);
    void armarFechas();
    QWidget* siguiente(QLineEdit* caja) const;

    // Without `vacuna` the vaccine and sector of the ministry summary are not asked for.
    bool validar(bool vacuna = true);
    bool rechazar(const QString& mensaje, QWidget* foco);
    ExportacionesPeriodicas::Seleccion seleccion() const;
    // The save dialog; empty when cancelled.
    QString pedirRuta(const QString& titulo, const QString& propuesto);
    // The month of the movement summary may be exported (closed, or without automatic rows).
    bool mesExportable(const QString& tipo, const QString& sector);

    void exportarRips();
    void exportarResumen();
    void exportarMinisterio();
    // The stock balance of biologicals of the department and month.
    void exportarRegistroDiario(const ExportacionesPeriodicas::Seleccion& s);
    void exportarSaldos(const ExportacionesPeriodicas::Seleccion& s);
    void exportarRedFrio();
    void exportarIps();
    void exportarInsumos();

    static QString codigo(const QComboBox* lista);

    std::unique_ptr<Ui::frmRips_exportar> ui;
    QString mTipo;
    QString mFechaIni, mFechaFin;
    QDate hoy_;
    QLineEdit* revisada_ = nullptr;  // checked already as its last key moves the focus on
};

}  // namespace vk
