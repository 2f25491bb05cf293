#pragma once
// The movements of one lot, all or those of a period, with their printout. The
// kardex window opens it for the lot it shows and hands it what it reads.
#include "reportes/ControlReporte.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vk {

struct DatosLoteMovimientos {
    QString ips, producto, lote, sector;
    QString nomIps, nomInsumo;
    bool oficial = false, privado = false;  // the kardex window's sector options
    QString saldoInsumo;                    // the product's current quantity, as shown
    qint32 saldoLote = 0;
    QString pais, depto, mpio;  // names, for the printout
};

class frmMovimientosLote : public QDialog {
    Q_OBJECT
public:
    explicit frmMovimientosLote(const DatosLoteMovimientos& datos, QWidget* padre = nullptr);
    ~frmMovimientosLote() override;

    // The printout as the last print left it set (for tests).
    const ControlReporte& informe() const { return crpInforme_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void TitulosGridMovi();
    void Consultar(const QString& inicio, const QString& fin, const QString& sector);
    void cmdConsultar_Click();
    void cmdLimpiar_Click();
    void cmdImprimir_Click();
    bool periodoCompleto() const;
    QString fechaInicio() const;
    QString fechaFin() const;
    bool salirCaja(QLineEdit* caja);

    DatosLoteMovimientos d_;
    ControlReporte crpInforme_;

public:
    QLabel* lblDetalles[3];
    QLineEdit *txtSaldoLote, *txtSaldoInsumo;
    QLineEdit *txtDia_Ini, *txtMes_Ini, *txtAno_Ini, *txtDia_Fin, *txtMes_Fin, *txtAno_Fin;
    QTableWidget* grdMovi;
    QPushButton *cmdConsultar, *cmdLimpiar, *cmdImprimir, *cmdCerrar;
};

}  // namespace vk
