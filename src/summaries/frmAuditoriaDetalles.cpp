// The two small dialogs of the audit window: the biological detail of one
// vaccine and the help on how to correct each difference.
#include "frmAuditoriaResumenes.h"

#include "AyudasVentana.h"
#include "GlobalesServicios.h"
#include "ModGeneral.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vk {

namespace {

// Appends a row to lay in which the leading stretch pushes the button to the right. The button is
// returned unconnected because the two dialogs close differently: the detail clears the selected
// vaccine first, the help just accepts.
QPushButton* botonCerrar(QDialog* d, QBoxLayout* lay)
{
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    auto* b = new QPushButton(QStringLiteral("&Cerrar"), d);
    b->setObjectName(QStringLiteral("cmdCerrar"));
    // Buttons in a QDialog are auto-default unless told otherwise, so Enter would press this one
    // and close the dialog.
    b->setAutoDefault(false);
    fila->addWidget(b);
    lay->addLayout(fila);
    return b;
}

}  // namespace

// Builds the grid and runs its query inside the constructor, so the rows are in place before the
// caller shows the dialog. gAudCodVacuna and gAudNomVacuna must be set beforehand: the title and
// the query read them here, while place and period come from filtro.
frmAuditoria_Detalles::frmAuditoria_Detalles(const auditoria::Filtro& filtro, QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmAuditoria_Detalles"));
    setWindowTitle(QStringLiteral("Movimiento de Biológicos por la Vacuna... ") + gAudNomVacuna);
    auto* lay = new QVBoxLayout(this);
    grdBiol = new QTableWidget(this);
    grdBiol->setObjectName(QStringLiteral("grdBiol"));
    grdBiol->setColumnCount(4);
    grdBiol->setHorizontalHeaderLabels({QStringLiteral("Cod_Biologico"), QStringLiteral("Nom_Biologico"),
                                        QStringLiteral("Sector"), QStringLiteral("APLICADAS")});
    grdBiol->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBiol->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdBiol->verticalHeader()->setVisible(false);
    grdBiol->setMinimumWidth(520);
    // Column 1, the name, takes the spare width. The minimums add up to 90 + 220 + 60 + 90 = 460,
    // which fits in the 520 pixels asked for above.
    AjustarColumnasGrid(grdBiol, {90, 220, 60, 90}, 1);
    lay->addWidget(grdBiol);
    QPushButton* cerrar = botonCerrar(this, lay);
    // The shared vaccine is emptied before the dialog is accepted. Escape and the title bar do not
    // pass through here, so the caller clears both values again after exec().
    connect(cerrar, &QPushButton::clicked, this, [this] {
        gAudCodVacuna.clear();
        gAudNomVacuna.clear();
        accept();
    });

    bool ok = false;
    // ok tells a failed query from one without rows: a failure reports the error and leaves only
    // the headings, while an empty list goes on and sets zero rows.
    const QList<auditoria::FilaDetalle> filas = auditoria::DetalleBiologicos(filtro, gAudCodVacuna, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmAuditoria_Detalles(Form_Load)"));
        return;
    }
    // The rows must exist before setItem, which cannot place an item outside the table's current
    // size.
    grdBiol->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const auditoria::FilaDetalle& f = filas[i];
        grdBiol->setItem(i, 0, new QTableWidgetItem(f.codigo));
        grdBiol->setItem(i, 1, new QTableWidgetItem(f.nombre));
        grdBiol->setItem(i, 2, new QTableWidgetItem(f.sector));
        auto* n = new QTableWidgetItem(QString::number(f.aplicadas));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdBiol->setItem(i, 3, n);
    }
}

// Builds the help from a list of cases, one group box per case and one label per solution. Apart
// from the account name read through nombreCuentaInstitucion(), the text is fixed.
frmAuditorias_ComoAjustar::frmAuditorias_ComoAjustar(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmAuditorias_ComoAjustar"));
    setWindowTitle(QStringLiteral("Como ajustar las auditorias..."));
    QFont negrita = font();
    negrita.setBold(true);
    const QColor morado(0x80, 0x00, 0x80);
    const QColor azul(0x00, 0x00, 0xC0);
    // Makes one wrapped label. The parent is passed in because the heading belongs to the dialog
    // and each solution to its group box; the blue is set on the label itself, which would
    // otherwise inherit the purple of its box.
    const auto texto = [&](const QString& t, QWidget* padreTexto) {
        auto* l = new QLabel(t, padreTexto);
        l->setWordWrap(true);
        l->setFont(negrita);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, azul);
        l->setPalette(p);
        // The same 620 serves as minimum width and as the width the height is measured for, so the
        // two must change together. Wrapping and the bold font are set earlier because they alter
        // that measure.
        l->setMinimumWidth(620);
        // A wrapped text asks its layout for no height of its own: at the
        // window's smallest the lines would be cut or drawn over each other.
        l->setMinimumHeight(l->heightForWidth(620));
        return l;
    };
    auto* lay = new QVBoxLayout(this);
    QLabel* encabezado = texto(QStringLiteral("Antes de realizar ajustes, lea muy bien cada caso, para que identifique "
                                              "la situación particular y su solución."),
                               this);
    encabezado->setObjectName(QStringLiteral("lblEncabezado"));
    encabezado->setAlignment(Qt::AlignHCenter);
    lay->addWidget(encabezado);
    // Case 4 names the institution-level account from the installation settings;
    // its password is never shown.
    const QList<QPair<QString, QStringList>> casos{
        {QStringLiteral("Caso #1: SumatoriaXBiológico MENOR que el valor real"),
         {QStringLiteral("Solución 1: Desde la opción  Actualización/Resúmenes Mensuales/Movimiento de "
                         "Biologicos/Manuales: Seleccionar el biologico, y registrar el valor faltante en los conceptos "
                         "ENTRADAS Y APLICADAS, en los demas conceptos registrar CERO."),
          QStringLiteral("Solución 2: Desde la opción: Actualizacion/Movimiento de insumos/Kardex: Seleccionar el "
                         "Biologico y un lote disponible, luego registrar con fecha del ultimo dia del mes a corregir, "
                         "un movimiento SALIDA VACUNACION GRUPAL, por la cantidad que sea necesario sumar.")}},
        {QStringLiteral("Caso #2: SumatoriaXBiológico MAYOR que el valor real"),
         {QStringLiteral("Solución: Desde la opción: Actualizacion/Movimiento de insumos/Kardex: Seleccionar el "
                         "Biologico y un lote disponible, luego registrar con fecha del ultimo dia del mes a corregir, "
                         "un movimiento INGRESO X CORRECCION A VACUNACION GRUPAL, por la cantidad que sea necesario "
                         "restar.")}},
        {QStringLiteral("Caso #3: SumatoriaXVacuna MENOR que el valor real"),
         {QStringLiteral("Solución: Desde la opción  Actualización/Resúmenes Mensuales/Dosis aplicadas/Manuales: "
                         "Seleccionar la vacuna, el grupo de edad y el tipo de aplicacion, y ajustar el valor actual, "
                         "sumandole el valor faltante. ")}},
        {QStringLiteral("Caso #4: SumatoriaXVacuna MAYOR que el valor real"),
         {QStringLiteral("Solución 1: Si se tienen dosis aplicadas registradas en forma manual: Desde la opción  "
                         "Actualización/Resúmenes Mensuales/Dosis Aplicadas/Manuales, restar la cantidad sobrante de "
                         "la vacuna  en el grupo de edad y tipo de aplicacion respectivo."),
          QStringLiteral("Solución 2: Salir de Vakelor, volver a ingresar con el usuario: ") +
              nombreCuentaInstitucion() +
              QStringLiteral(". Desde la opción  Actualización/Resúmenes Mensuales/Dosis Aplicadas/Automaticos, "
                             "restar la cantidad sobrante de la vacuna  el grupo de edad y tipo de aplicacion "
                             "respectivo. ")}},
    };
    int n = 0;
    for (const auto& caso : casos) {
        auto* marco = new QGroupBox(caso.first, this);
        // ++n runs before the name is formed, so the boxes are called fraCaso1 to fraCaso4 in list
        // order; moving a case in the list also means renumbering the title written in its text.
        marco->setObjectName(QStringLiteral("fraCaso%1").arg(++n));
        marco->setFont(negrita);
        QPalette p = marco->palette();
        p.setColor(QPalette::WindowText, morado);
        marco->setPalette(p);
        auto* l = new QVBoxLayout(marco);
        for (const QString& s : caso.second)
            l->addWidget(texto(s, marco));
        lay->addWidget(marco);
    }
    QPushButton* cerrar = botonCerrar(this, lay);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace vk
