/*
 * Lists the movements of one lot in a grid, either all of them or those between two dates, and
 * sends the same selection to a report. The constructor builds the window and, when it is given a
 * lot, runs the first query without a period. Afterwards the period boxes drive everything:
 * salirCaja checks and pads them, fechaInicio and fechaFin join them into text dates, and
 * Consultar refills the grid from those. The print handler takes nothing from the grid except
 * whether it has rows. It builds its own selection from d_ and the boxes, so its conditions must
 * stay in step with the query in Consultar.
 */
#include "frmMovimientosLote.h"

#include "AyudasVentana.h"
#include "Conexion.h"
#include "Formatos.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Rutas.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vk {

namespace {

// Builds one date box. The validator accepts an empty text, so a box can be cleared, and it lets
// hyphens through as well as digits; salirCaja checks the number itself later.
QLineEdit* caja(QWidget* padre, const char* nombre, int largo)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setMaxLength(largo);
    c->setAlignment(Qt::AlignCenter);
    // The width follows the font instead of a fixed pixel count: room for largo + 3 zeros, so 5
    // characters for a day or month and 7 for a year.
    c->setFixedWidth(c->fontMetrics().horizontalAdvance(QString(largo + 3, QLatin1Char('0'))));
    // The box is the validator's parent and deletes it; setValidator alone does not take
    // ownership.
    c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), c));
    return c;
}

}  // namespace

// Widgets are children of the dialog or of the period group, which Qt deletes with the window, so
// the raw pointers need no cleanup. The data is copied into d_, and later queries and printouts
// read it from there instead of from the caller.
frmMovimientosLote::frmMovimientosLote(const DatosLoteMovimientos& datos, QWidget* padre)
    : QDialog(padre), d_(datos)
{
    setObjectName(QStringLiteral("frmMovimientosLote"));
    setWindowTitle(QStringLiteral("Movimientos del lote seleccionado"));
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    auto* detalles = new QVBoxLayout;
    const char* titulos[] = {"Ips", "Insumo", "Lote"};
    for (int i = 0; i < 3; ++i) {
        lblDetalles[i] = new QLabel(QString::fromLatin1(titulos[i]), this);
        lblDetalles[i]->setObjectName(QStringLiteral("lblDetalles%1").arg(i));
        detalles->addWidget(lblDetalles[i]);
    }
    arriba->addLayout(detalles, 1);
    auto* saldos = new QGridLayout;
    txtSaldoLote = new QLineEdit(this);
    txtSaldoLote->setObjectName(QStringLiteral("txtSaldoLote"));
    txtSaldoInsumo = new QLineEdit(this);
    txtSaldoInsumo->setObjectName(QStringLiteral("txtSaldoInsumo"));
    // Both balances are for display. Read-only with click focus keeps them out of the Tab order,
    // while their text can still be selected and copied with the mouse.
    for (QLineEdit* c : {txtSaldoLote, txtSaldoInsumo}) {
        c->setReadOnly(true);
        c->setFocusPolicy(Qt::ClickFocus);
        c->setAlignment(Qt::AlignRight);
        c->setStyleSheet(QStringLiteral("color: blue"));
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999")));
    }
    saldos->addWidget(new QLabel(QStringLiteral("Cantidad Actual Lote"), this), 0, 0);
    saldos->addWidget(txtSaldoLote, 0, 1);
    saldos->addWidget(new QLabel(QStringLiteral("Cantidad Actual Insumo"), this), 1, 0);
    saldos->addWidget(txtSaldoInsumo, 1, 1);
    arriba->addLayout(saldos);
    raiz->addLayout(arriba);

    auto* Label2 = new QLabel(QStringLiteral("Sí desea consultar los movimientos de este lote, en un período de tiempo "
                                             "limitado, especifique el período y luego haga click en el botón "
                                             "Consultar."),
                              this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    raiz->addWidget(Label2);
    auto* fraPeriodo = new QGroupBox(QStringLiteral("Período (dd/mm/aaaa)"), this);
    fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
    auto* hp = new QHBoxLayout(fraPeriodo);
    txtDia_Ini = caja(fraPeriodo, "txtDia_Ini", 2);
    txtMes_Ini = caja(fraPeriodo, "txtMes_Ini", 2);
    txtAno_Ini = caja(fraPeriodo, "txtAno_Ini", 4);
    txtDia_Fin = caja(fraPeriodo, "txtDia_Fin", 2);
    txtMes_Fin = caja(fraPeriodo, "txtMes_Fin", 2);
    txtAno_Fin = caja(fraPeriodo, "txtAno_Fin", 4);
    hp->addWidget(new QLabel(QStringLiteral("Desde"), fraPeriodo));
    for (QLineEdit* c : {txtDia_Ini, txtMes_Ini, txtAno_Ini})
        hp->addWidget(c);
    hp->addSpacing(20);
    hp->addWidget(new QLabel(QStringLiteral("Hasta"), fraPeriodo));
    for (QLineEdit* c : {txtDia_Fin, txtMes_Fin, txtAno_Fin})
        hp->addWidget(c);
    hp->addStretch();
    raiz->addWidget(fraPeriodo);

    grdMovi = new QTableWidget(this);
    grdMovi->setObjectName(QStringLiteral("grdMovi"));
    grdMovi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMovi->verticalHeader()->hide();
    raiz->addWidget(grdMovi, 1);

    auto* botones = new QHBoxLayout;
    cmdConsultar = new QPushButton(QStringLiteral("C&onsultar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    cmdLimpiar = new QPushButton(QStringLiteral("&Limpiar Período"), this);
    cmdLimpiar->setObjectName(QStringLiteral("cmdLimpiar"));
    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    for (QPushButton* b : {cmdConsultar, cmdLimpiar, cmdImprimir, cmdCerrar}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in a
        // date box would then click one of them.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(cmdLimpiar, &QPushButton::clicked, this, [this] { cmdLimpiar_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);

    // A full period box moves the focus on.
    const std::pair<QLineEdit*, QWidget*> siguiente[] = {{txtDia_Ini, txtMes_Ini}, {txtMes_Ini, txtAno_Ini},
                                                         {txtAno_Ini, txtDia_Fin}, {txtDia_Fin, txtMes_Fin},
                                                         {txtMes_Fin, txtAno_Fin}, {txtAno_Fin, cmdConsultar}};
    // The pairs chain the six boxes in typing order and end at the Consultar button. The loop
    // copies c and s into plain variables because a lambda cannot capture structured bindings
    // before C++20.
    for (const auto& [c, s] : siguiente) {
        QLineEdit* cc = c;
        QWidget* destino = s;
        // textEdited fires for what the user types but not for setText or clear. The padding done
        // in salirCaja and the clearing of the boxes therefore do not push the focus on. Typing
        // the second digit of "15" in a day box goes to the month.
        connect(cc, &QLineEdit::textEdited, this, [cc, destino](const QString& t) {
            if (t.size() >= cc->maxLength())
                destino->setFocus();
        });
        // eventFilter casts the watched object to QLineEdit without checking, so the filter must
        // be installed on line edits and nothing else.
        cc->installEventFilter(this);
    }

    // The headings are set before the lot is tested, so a window opened without a lot still shows
    // an empty grid with its columns.
    TitulosGridMovi();
    // Without a lot there is nothing to query: the labels keep their short titles and the balances
    // stay blank. With one, the first query leaves both dates empty and so brings the whole
    // history.
    if (!d_.lote.isEmpty()) {
        Consultar(QString(), QString(), d_.sector);
        lblDetalles[0]->setText(QStringLiteral("Inst. Prestadora: ") + d_.nomIps);
        lblDetalles[1]->setText(QStringLiteral("Insumo:           ") + d_.nomInsumo);
        // When neither flag is set, the third label keeps the plain title "Lote" and the lot
        // number is not shown there.
        if (d_.oficial)
            lblDetalles[2]->setText(QStringLiteral("Lote:               ") + d_.lote + QStringLiteral(" (Oficial)"));
        else if (d_.privado)
            lblDetalles[2]->setText(QStringLiteral("Lote:               ") + d_.lote + QStringLiteral(" (NO Oficial)"));
        txtSaldoInsumo->setText(d_.saldoInsumo);
        txtSaldoLote->setText(QString::number(d_.saldoLote));
    }
    // Wide enough for every column of the grid and the four buttons side by side.
    setMinimumWidth(fontMetrics().horizontalAdvance(QString(100, QLatin1Char('0'))));
    resize(sizeHint().expandedTo(QSize(minimumWidth(), 460)));
    txtDia_Ini->setFocus();
}

frmMovimientosLote::~frmMovimientosLote() = default;

// Resets the grid to headings without rows. Consultar calls it before each query it runs, so rows
// of an earlier period cannot remain under a new result.
void frmMovimientosLote::TitulosGridMovi()
{
    // clear() also removes the header items but keeps the row and column counts, which is why the
    // counts and the labels are set again after it.
    grdMovi->clear();
    grdMovi->setColumnCount(7);
    grdMovi->setRowCount(0);
    grdMovi->setHorizontalHeaderLabels({QString(), QStringLiteral("Fecha Mov."), QStringLiteral("Tipo Movimiento"),
                                        QStringLiteral("Observaciones"), QStringLiteral("Cantidad"),
                                        QStringLiteral("Valor Unitario"), QStringLiteral("Valor Total")});
    // Column 0 stays hidden and blank, yet it counts in the indexes: the date is column 1 and the
    // quantity column 4. The cells built in Consultar follow this numbering.
    grdMovi->setColumnHidden(0, true);
    AjustarColumnasGrid(grdMovi, {}, 3);
}

// Refills the grid for the lot in d_. Dates arrive as "yyyy/MM/dd" text; if either one is empty,
// no period is applied and all the lot's movements are listed. A reversed period returns before
// the grid is touched, so the earlier rows stay visible.
void frmMovimientosLote::Consultar(const QString& inicio, const QString& fin, const QString& sector)
{
    const bool periodo = !inicio.isEmpty() && !fin.isEmpty();
    // This compares text, which matches calendar order because the year comes first and months and
    // days are padded: "2023/09/30" sorts before "2023/10/01", while "2023/9/30" would sort after
    // it. Equal dates are accepted and give a single day.
    if (periodo && inicio > fin) {
        MsgBox(QStringLiteral("La fecha inicial debe ser menor o igual a la fecha final"), Icono::Critico);
        txtDia_Ini->setFocus();
        return;
    }
    TitulosGridMovi();
    QString sql = QStringLiteral(
        "SELECT tblKardMoviInst.strFechamov, tblTiposMovto.strNomTipoMov, tblKardMoviInst.strObservaciones,"
        " tblKardMoviInst.lngCantiuni, tblKardMoviInst.lngValorUni,"
        " tblKardMoviInst.lngCantiuni * tblKardMoviInst.lngValorUni AS VRTOTAL"
        " FROM tblTiposMovto INNER JOIN tblKardMoviInst ON tblTiposMovto.strcodTipoMov = tblKardMoviInst.strCodTipomovi"
        " WHERE tblKardMoviInst.strCodProd = ? AND tblKardMoviInst.strNroLote = ? AND tblKardMoviInst.strSector = ?"
        " AND tblKardMoviInst.strCodPrestador = ?");
    // The values are bound by position, so their order must follow the question marks in the
    // query. The two dates go last, added together with their condition, and both ends of the
    // period are included.
    QVariantList v{d_.producto, d_.lote, sector, d_.ips};
    if (periodo) {
        sql += QStringLiteral(" AND tblKardMoviInst.strFechamov >= ? AND tblKardMoviInst.strFechamov <= ?");
        v << inicio << fin;
    }
    // Movements sharing a lngConsecutivo are put in order by lngIdMovimiento.
    sql += QStringLiteral(" ORDER BY tblKardMoviInst.lngConsecutivo, tblKardMoviInst.lngIdMovimiento");
    bool ok = true;
    // An empty list can mean a failed query or a lot without movements, and ok tells them apart.
    // In both cases the grid was already emptied and keeps its headings.
    const Filas filas = gConexion.consultar(sql, v, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmMovimientosLote(Consultar)"));
        return;
    }
    if (filas.isEmpty()) {
        MsgBox(periodo ? QStringLiteral("No existen movimientos de este lote en el período especificado")
                       : QStringLiteral("No existen movimientos de este lote"),
               Icono::Critico);
        return;
    }
    cmdImprimir->setEnabled(true);
    // The rows must exist before the cells are set, since setItem does nothing useful for a row
    // outside the table.
    grdMovi->setRowCount(int(filas.size()));
    int r = 0;
    for (const Fila& f : filas) {
        // One entry per grid column, starting with the blank for hidden column 0. VRTOTAL comes
        // multiplied from the query: 10 units at 250.5 give 2505, shown with two decimals.
        const QStringList celdas{QString(),
                                 f.texto(u"strFechamov"),
                                 f.texto(u"strNomTipoMov"),
                                 f.texto(u"strObservaciones"),
                                 f.texto(u"lngCantiuni"),
                                 formatoNumero(f.real(u"lngValorUni"), 2),
                                 formatoNumero(f.real(u"VRTOTAL"), 2)};
        for (int c = 0; c < celdas.size(); ++c) {
            auto* it = new QTableWidgetItem(celdas[c]);
            // Quantity and both values (columns 4 to 6) go to the right, the free text of column 3
            // to the left, and the rest is centred.
            it->setTextAlignment(c >= 4 ? Qt::AlignRight | Qt::AlignVCenter
                                 : c == 3 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignCenter);
            // The table takes ownership of the item here.
            grdMovi->setItem(r, c, it);
        }
        ++r;
    }
}

// True when none of the six boxes is empty. It does not look at the values, which are salirCaja's
// concern.
bool frmMovimientosLote::periodoCompleto() const
{
    for (const QLineEdit* c : {txtDia_Ini, txtMes_Ini, txtAno_Ini, txtDia_Fin, txtMes_Fin, txtAno_Fin})
        if (c->text().isEmpty())
            return false;
    return true;
}

// Joins the boxes in year, month, day order, the form that Consultar compares and binds. Day 5,
// month 3 and year 2024, once padded by salirCaja, give "2024/03/05".
QString frmMovimientosLote::fechaInicio() const
{
    return txtAno_Ini->text() + QLatin1Char('/') + txtMes_Ini->text() + QLatin1Char('/') + txtDia_Ini->text();
}

QString frmMovimientosLote::fechaFin() const
{
    return txtAno_Fin->text() + QLatin1Char('/') + txtMes_Fin->text() + QLatin1Char('/') + txtDia_Fin->text();
}

// Checks the six boxes, stopping at the first one refused, and then chooses the query. One empty
// box is enough to leave the period out and list the whole lot, after a notice. With a full period
// the user is asked first, and answering no leaves the grid as it was.
void frmMovimientosLote::cmdConsultar_Click()
{
    // The boxes' own checks, on what they hold now.
    for (QLineEdit* c : {txtDia_Ini, txtMes_Ini, txtAno_Ini, txtDia_Fin, txtMes_Fin, txtAno_Fin})
        if (!salirCaja(c))
            return;
    if (periodoCompleto()) {
        if (MsgBox(QStringLiteral("Se especificó un período para consultar, se cargaran los movimientos registrados "
                                  "de este lote, solo en este periodo"),
                   Icono::Pregunta, Botones::SiNo, QStringLiteral("VERIFIQUE")) == Respuesta::Si)
            Consultar(fechaInicio(), fechaFin(), d_.sector);
        return;
    }
    MsgBox(QStringLiteral("Se cargaran todos los movimientos registrados de este lote"), Icono::Informacion);
    Consultar(QString(), QString(), d_.sector);
}

// Empties the period and leaves the grid alone; the rows change at the next Consultar.
void frmMovimientosLote::cmdLimpiar_Click()
{
    for (QLineEdit* c : {txtDia_Ini, txtMes_Ini, txtAno_Ini, txtDia_Fin, txtMes_Fin, txtAno_Fin})
        c->clear();
}

bool frmMovimientosLote::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusIn) {
        SeleccionarTexto(static_cast<QWidget*>(objeto));
    } else if (evento->type() == QEvent::FocusOut) {
        // A box also loses focus when another window, such as a message box, becomes active or
        // when its context menu opens. The user has not left the box then, so the check waits for
        // a real move within the window.
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            salirCaja(static_cast<QLineEdit*>(objeto));
    }
    // Returning false lets the line edit handle the event too; it needs its own focus events for
    // the cursor and the selection.
    return false;
}

// The check of a period box as it is left; false (with the focus back) when refused.
bool frmMovimientosLote::salirCaja(QLineEdit* c)
{
    const QString t = c->text();
    // An empty box is accepted, because leaving the period out is a valid choice.
    if (t.isEmpty())
        return true;
    const bool inicial = c == txtDia_Ini || c == txtMes_Ini || c == txtAno_Ini;
    auto rechazar = [c](const QString& m) {
        MsgBox(m, Icono::Critico);
        c->setFocus();
        return false;
    };
    if (c == txtDia_Ini || c == txtDia_Fin) {
        // toInt gives 0 for text that is not a number, such as "1-", and the range test below then
        // refuses it together with zero and negatives.
        const int d = t.toInt();
        if (t.size() == 1 || c == txtDia_Ini)
            c->setText(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
        if (d > 31 || d <= 0)
            return rechazar(inicial ? QStringLiteral("El día inicial debe estar entre 1 y 31")
                                    : QStringLiteral("El día final debe estar entre 1 y 31"));
    } else if (c == txtMes_Ini || c == txtMes_Fin) {
        const int m = t.toInt();
        // Padding comes before the range test, so "3" becomes "03" and a refused "0" stays in the
        // box as "00".
        c->setText(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        if (m > 12 || m <= 0)
            return rechazar(inicial ? QStringLiteral("El mes inicial debe estar entre 1 y 12")
                                    : QStringLiteral("El mes final debe estar entre 1 y 12"));
    } else if (t.size() < 4) {
        return rechazar(inicial ? QStringLiteral("El año inicial debe contener cuatro dígitos")
                                : QStringLiteral("El año final debe contener cuatro dígitos"));
    }
    return true;
}

void frmMovimientosLote::cmdImprimir_Click()
{
    // The row count decides whether there is anything to print, but the rows themselves are not
    // handed over; the report selects its own records below.
    if (grdMovi->rowCount() == 0) {
        MsgBox(QStringLiteral("No existen registros para imprimir"), Icono::Critico);
        return;
    }
    using namespace reportes;
    const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
    ControlReporte& c = crpInforme_;
    // The control is a member used again by each print, and formulas 7 and 8 are set only with a
    // period. Clearing first keeps the dates of an earlier printout from showing up in one without
    // a period.
    c.limpiarFormulas(0, 9);
    c.seleccion().limpiar();
    const QString t = QStringLiteral("tblKardMoviInst");
    // The same four conditions as the query in Consultar, written for the report's own selection;
    // a change to one belongs in the other.
    c.seleccion().fijar(igual(campo(t, QStringLiteral("strCodPrestador")), texto(d_.ips), QStringLiteral(" =")));
    c.seleccion().agregar(igual(campo(t, QStringLiteral("strCodProd")), texto(d_.producto), QStringLiteral(" =")));
    c.seleccion().agregar(igual(campo(t, QStringLiteral("strNroLote")), texto(d_.lote), QStringLiteral(" =")));
    c.seleccion().agregar(igual(campo(t, QStringLiteral("strSector")), texto(d_.sector), QStringLiteral(" =")));
    // The period is read from the boxes as they stand at this click.
    const bool periodo = periodoCompleto();
    if (periodo) {
        c.seleccion().agregar(mayorIgual(campo(t, QStringLiteral("strFechamov")), texto(fechaInicio())));
        c.seleccion().agregar(menorIgual(campo(t, QStringLiteral("strFechamov")), texto(fechaFin())));
    }
    c.fijarFormula(0, ControlReporte::formulaVersion());
    c.fijarFormula(1, QStringLiteral("PAIS = '") + d_.pais + QLatin1Char('\''));
    c.fijarFormula(2, QStringLiteral("DPTO = '") + d_.depto + QLatin1Char('\''));
    c.fijarFormula(3, QStringLiteral("MPIO = '") + d_.mpio + QLatin1Char('\''));
    c.fijarFormula(4, QStringLiteral("IPS = '") + d_.nomIps + QLatin1Char('\''));
    c.fijarFormula(5, QStringLiteral("INSUMO = '") + d_.nomInsumo + QLatin1Char('\''));
    // text() returns a copy, so removing the commas leaves the box unchanged: "1,250" becomes
    // 1250. A blank balance converts to 0.
    c.fijarFormula(6, QStringLiteral("SaldoActual = ") + QString::number(txtSaldoLote->text().remove(QLatin1Char(',')).toLongLong()));
    if (periodo) {
        c.fijarFormula(7, QStringLiteral("DESDE = '") + fechaInicio() + QLatin1Char('\''));
        c.fijarFormula(8, QStringLiteral("HASTA = '") + fechaFin() + QLatin1Char('\''));
    }
    c.fijarArchivo(unirRuta(unirRuta(carpetaRecursos(), carpeta), QStringLiteral("rpMovi_Lote.rpt")));
    c.fijarCadenaConexion(gCadenaConexion);
    c.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    c.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    if (!c.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmMovimientosLote(cmdImprimir_click)"));
}

}  // namespace vk
