#pragma once
// "Auditoría de Resúmenes": the consistency of one institution's monthly
// summaries for one month. It runs the doses audit or the balance audit of
// biologicals or syringes into its grid, opens the biological detail of a
// vaccine, prints the grid and asks the report window for the summaries.
#include "AuditoriaResumenes.h"
#include "reportes/ControlReporte.h"

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class frmAuditoriaResumenes;
}

class QTableWidget;

namespace vk {

// The place and institution chosen in the audit window, and the vaccine whose
// biological detail is asked for.
extern QString gAudCodPais, gAudCodDepto, gAudCodMpio, gAudCodIPS;
extern QString gAudCodVacuna, gAudNomVacuna;

// What a report button hands to the report window: the report id and caption,
// the texts of the place lists and period boxes it copies, and the report filter
// codes it sets (also written to gTipoReporte and gRepCod…).
struct SolicitudReporte {
    int id = 0;
    QString titulo;
    QString pais, depto, mpio, ips, ano, mes;
    QString codPais, codRegion, codDepto, codSubReg, codMpio, codIPS;
};
using AbridorReportes = std::function<void(const SolicitudReporte&, QWidget* padre)>;
// The report window installs itself here; until then a request goes nowhere.
void establecerAbridorReportesAuditoria(AbridorReportes abridor);

// The calendar day the period checks take as today (tests fix it; invalid = today).
void establecerFechaAuditoria(const QDate& fecha);

// Installs the audit window as the opener that other windows call.
void instalarAuditoriaResumenes();

class frmAuditoriaResumenes : public QDialog {
    Q_OBJECT

public:
    explicit frmAuditoriaResumenes(QWidget* padre = nullptr);
    ~frmAuditoriaResumenes() override;

    // Validates the filters and runs the chosen audit.
    void cmdConsultar_Click();
    ControlReporte& informe() { return crpInforme; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void Form_Load();
    void cmbPaises_Elegido();
    void cmbDepto_Elegido();
    void cmbMpio_Elegido();
    void cmbIPS_Elegido();
    bool txtAno_LostFocus();
    bool txtMes_LostFocus();
    void optResumen_Click(int indice);
    void grdVerificacion_DblClick();
    void cmdImprimir_Click();
    void reporte(int id, const QString& titulo);
    void cmdComoAjustar_Click();
    void cmdCerrar_Click();

    int audit() const;
    bool mesCerradoO(const QString& tipo, const QString& sector, const QString& mensaje, const QString& titulo);
    void limpiarGrid();
    void anchoGrid();
    void mostrarSaldos(const QString& tipo, const QString& sector);
    void mostrarDosis();
    auditoria::Filtro filtro() const;

    std::unique_ptr<Ui::frmAuditoriaResumenes> ui;
    ControlReporte crpInforme;
    QString mCodRegion, mCodSubReg;

    // The audit that filled the grid, as it ran: the print describes it.
    struct Corrida {
        bool valida = false;
        int resumen = 0;  // 0 doses, 1 biologicals, 2 syringes
        QString sector;
        QString pais, depto, mpio, ips, ano, mes;
        QList<auditoria::FilaAuditoria> filas;
    } mCorrida;
};

// Biological detail of the vaccine gAudCodVacuna for the audited month.
class frmAuditoria_Detalles : public QDialog {
    Q_OBJECT
public:
    frmAuditoria_Detalles(const auditoria::Filtro& filtro, QWidget* padre = nullptr);
    QTableWidget* grdBiol = nullptr;
};

// "Como ajustar las auditorias...": how to correct each difference.
class frmAuditorias_ComoAjustar : public QDialog {
    Q_OBJECT
public:
    explicit frmAuditorias_ComoAjustar(QWidget* padre = nullptr);
};

}  // namespace vk
