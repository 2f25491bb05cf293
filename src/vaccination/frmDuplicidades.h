#pragma once
// The persons registered more than once under the same names and birth date: the
// list of groups, the doses and contraindications of the first two persons of a
// group side by side, the copy between them, the delete of the duplicate and the
// print of the list.
#include "ModCorrecciones.h"
#include "reportes/ControlReporte.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vk {

class frmDuplicidades : public QDialog {
    Q_OBJECT
public:
    explicit frmDuplicidades(QWidget* padre = nullptr);
    ~frmDuplicidades() override;

    QTableWidget *grdDupli, *grdDupli_det, *grdHistoria1, *grdHistoria2, *grdContra1, *grdContra2;
    QGroupBox *fraVacunas1, *fraVacunas2;
    QLabel *lblNumDupli, *lblUsrSel;
    QPushButton *cmdAditodo, *cmdEliTodo, *cmdImprimir, *cmdCerrar;

    void InicializarGrids();
    // The report control of the print, as the last print left it.
    ControlReporte crpInforme;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CargarGrupos();
    void CargarPersonas(int fila);
    void grdDupli_Click(int fila);
    void grdDupli_det_Click(int fila, int columna);
    void grdDupli_det_KeyDown();
    void copiar(bool haciaLaDerecha);
    void cmdImprimir_Click();
    void marcar(QTableWidget* grid, int fila);
    void cargarPanel(QTableWidget* grid, const QString& sql, const QString& tipo, const QString& num);

    QList<ModCorrecciones::GrupoDuplicado> grupos_;
    QString strTipoDoc1, strNumDoc1, strTipoDoc2, strNumDoc2;
    bool logHistoria1 = false, logHistoria2 = false, logContra1 = false, logContra2 = false;
};

}  // namespace vk
