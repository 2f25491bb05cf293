// The dose entry of the vaccination window: the place of application on the
// geography cascade, the entry panel, the sector options with their closed-month
// checks, the lot and syringe grids, and the registration, which hands the dose to
// the dose road.
//
// Checks that run when a box is left run again in the registration on what the
// boxes hold then: a shortcut or Enter leaves no box.
#include "EntradaDosis.h"

#include "VentanaVacunacion.h"
#include "ui_frmUsuarios.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Consultas.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModUsrVacunacion.h"
#include "ModGeneral.h"
#include "MovimientoMensual.h"
#include "ProductosDosis.h"
#include "RutaDosis.h"
#include "TeclasUsuarios.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTimer>
#include <utility>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace vk {

namespace mu = ModUsrVacunacion;

namespace {

void critico(const QString& texto, const QString& titulo = QString())
{
    MsgBox(texto, Icono::Critico, Botones::Aceptar, titulo);
}

// Pads 7 to "07" and leaves 12 as "12"; a negative number or one from 100 up is written without
// padding. The date boxes and the month handed to MesCerrado rely on the two-digit form.
QString dosDigitos(int n)
{
    if (n >= 0 && n < 100)
    {
        const QChar d[2] = {QChar(u'0' + n / 10), QChar(u'0' + n % 10)};
        return QString(d, 2);
    }
    return QString::number(n);
}

void vaciar(QComboBox* lista)
{
    // The tab empties its lists at every vaccine choice: one already empty, with nothing
    // typed to undo, is left as it is (emptying it again would change nothing).
    if (lista->count() == 0 && lista->currentIndex() < 0 &&
        (!lista->isEditable() || (lista->currentText().isEmpty() && !lista->lineEdit()->isUndoAvailable() &&
                                  !lista->lineEdit()->isRedoAvailable())))
        return;
    // Blocks the list's signals while it is emptied, so handlers tied to a change of choice do not
    // run for what is a mere reset.
    const QSignalBlocker b(lista);
    lista->clear();
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(QString());
}

// Empties a box; one already empty with nothing to undo or redo is left as it is (the
// tab empties its boxes at every choice, and each emptying makes the box redo its text).
void vaciarCaja(QLineEdit* caja)
{
    // Set rather than cleared: clearing is an edit the box could undo, so a box cleared
    // once would be found with something to undo, and cleared again, at every reset.
    if (!caja->text().isEmpty() || caja->isUndoAvailable() || caja->isRedoAvailable())
        caja->setText(QString());
}

// Shows the entry of that name; false when the list has none.
bool mostrarTexto(QComboBox* lista, const QString& nombre)
{
    // findText with its default flags wants the whole text in the same case, so a name that
    // differs in case or spacing counts as missing and the list keeps the entry it had.
    const int i = lista->findText(nombre);
    if (i < 0)
        return false;
    lista->setCurrentIndex(i);
    return true;
}

// The list shows one of its own entries (typed text that matches none counts as none).
bool itemElegido(const QComboBox* lista)
{
    // In an editable list the index can still point to the earlier entry while the user types
    // something else. Comparing the text of that entry with the visible text tells a real choice
    // from loose typing.
    return !lista->currentText().isEmpty() && lista->currentIndex() >= 0 &&
           lista->itemText(lista->currentIndex()) == lista->currentText();
}

// "yyyy/MM/dd" of a date typed in three boxes; "" when it is no date.
QString fechaDeCajas(const QString& dia, const QString& mes, const QString& ano)
{
    // Every check of the tab reads the boxes again: plain digits are read as they are,
    // without a date parser.
    const auto numero = [](const QString& t, qsizetype minimo, qsizetype maximo) {
        // Returns -1 for a text that is too short, too long or has a sign, a space or another
        // non-digit. The length limits also keep the number small enough not to overflow.
        if (t.size() < minimo || t.size() > maximo)
            return -1;
        int n = 0;
        for (const QChar c : t) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            n = n * 10 + (c.unicode() - '0');
        }
        return n;
    };
    const int d = numero(dia, 1, 2), m = numero(mes, 1, 2), a = numero(ano, 4, 4);
    // QDate refuses days that do not exist, such as 31/02, so these end as "" too. Boxes "5", "3"
    // and "2024" give "2024/03/05"; with this fixed width, comparing two such texts orders them by
    // date.
    const QDate f = d < 0 || m < 0 || a < 0 ? QDate() : QDate(a, m, d);
    return textoFecha(f);
}

}  // namespace

namespace {

const ColumnasGrid& columnasLotes(const QString& producto)
{
    // Both sets are built once and differ in the first title alone. The column positions are a
    // contract: llenarGridLotes fills 0 to 5 in this order, and the choice handlers read lot from
    // 2, maker from 3, expiry from 4 and reception from 5.
    static const ColumnasGrid biol{{QStringLiteral("Biológico"), 1500},  {QStringLiteral("Cantidad"), 800},
                                   {QStringLiteral("Nro.Lote"), 1000},   {QStringLiteral("Casa Productora"), 2000},
                                   {QStringLiteral("Fecha Venc."), 1000}, {QStringLiteral("Fecha Recep."), 1000}};
    static const ColumnasGrid jer{{QStringLiteral("Jeringa"), 1500},    {QStringLiteral("Cantidad"), 800},
                                  {QStringLiteral("Nro.Lote"), 1000},   {QStringLiteral("Casa Productora"), 2000},
                                  {QStringLiteral("Fecha Venc."), 1000}, {QStringLiteral("Fecha Recep."), 1000}};
    return producto == QLatin1String("B") ? biol : jer;
}

// Gives the grid its titles and one empty row. The tab resets its grids at every
// vaccine and sector choice: a grid that already has these columns only loses its
// rows, and its columns are sized again once the window's events run, rather than
// being rebuilt and measured at each reset.
void titularGrid(QTableWidget* g, const ColumnasGrid& columnas)
{
    // Compares the number of columns and then the titles, stopping at the first difference. A
    // missing header item counts as different, so a grid that was not yet prepared takes the full
    // prepararGrid road.
    bool iguales = g->columnCount() == int(columnas.size());
    for (int c = 0; iguales && c < g->columnCount(); ++c) {
        const QTableWidgetItem* t = g->horizontalHeaderItem(c);
        iguales = t && t->text() == columnas[c].first;
    }
    if (!iguales)
        prepararGrid(g, columnas);
    else if (g->rowCount() == 1) {
        // takeItem hands the cell over to the caller, so it must be deleted here or it would leak.
        // The single row itself stays, which avoids removing and adding a row at a reset.
        for (int c = 0; c < g->columnCount(); ++c)
            delete g->takeItem(0, c);
    } else
        g->setRowCount(0);
    dejarFilaVacia(g);
}

// Puts the cells of rows [primera, ultima] with `llenar`, the grid's views told of them
// once: each cell put alone makes the view, the column sizing and the accessibility
// of the grid react to it on its own.
template <typename F>
void llenarEnBloque(QTableWidget* g, int primera, int ultima, F&& llenar)
{
    // A sorting grid moves rows as cells are put: its views must hear each move.
    if (g->isSortingEnabled()) {
        llenar();
        return;
    }
    QAbstractItemModel* m = g->model();
    {
        // With the model's signals blocked the views hear nothing of what `llenar` does. It may
        // therefore put cells but must not add or remove rows: the callers set the row count
        // before they come here.
        const QSignalBlocker b(m);
        llenar();
    }
    // One notice for the whole rectangle replaces those of the single cells. Callers with no rows
    // pass `ultima` as -1, which fails this test, so no notice with invalid indexes goes out.
    if (ultima >= primera && g->columnCount() > 0)
        emit m->dataChanged(m->index(primera, 0), m->index(ultima, g->columnCount() - 1));
}

}  // namespace

// ------------------------------------------------------------------ the panel

void EntradaDosis::TitulosGridFechas()
{
    titularGrid(p_.grdDosis, {{QString(), 1200}, {QStringLiteral("dd/mm/aaaa"), 1100}});
}

void EntradaDosis::TitulosGridLotesBiol()
{
    titularGrid(p_.grdLotes, columnasLotes(QStringLiteral("B")));
}

void EntradaDosis::TitulosGridLotesJer()
{
    // Resetting the grid takes its lots away, so the hint is worked out again right after. It
    // reads whether the syringe frame is enabled; a caller that changes that state must do so
    // before calling this.
    titularGrid(p_.grdJeringas, columnasLotes(QStringLiteral("J")));
    AyudaJeringas();
}

// The hint shows while a syringe is needed and the syringe grid offers no lot.
void EntradaDosis::AyudaJeringas()
{
    const Panel& p = p_;
    const QTableWidget* g = p.grdJeringas;
    bool conLotes = false;
    // A lot number in column 2 is what counts as an offer. The blank row that dejarFilaVacia
    // leaves has no text there, so a grid that was just reset counts as having no lots.
    for (int f = 0; f < g->rowCount() && !conLotes; ++f)
        conLotes = g->item(f, 2) && !g->item(f, 2)->text().isEmpty();
    p.lblAyudaJeringas->setVisible(p.fraJeringas->isEnabled() && !conLotes);
}

// Brings the boxes, lists and grids of the panel back to blank and loads the default setting
// again. It does not clear the lot and syringe codes in the record: olvidarLote does that, and
// both callers in this class run it as well.
void EntradaDosis::InicializarPanelAplicacion()
{
    Panel& p = p_;
    TitulosGridFechas();
    TitulosGridLotesBiol();
    TitulosGridLotesJer();
    vaciarCaja(ui->txtDosis_R);
    desmarcarOpciones({p.optOficial_B, p.optPrivado_B, p.optOficial_J, p.optPrivado_J});
    vaciarCaja(p.txtLoteBiol);
    vaciarCaja(p.txtLoteJer);
    vaciar(p.cmbVia);
    vaciar(p.cmbSitioAplica);
    if (!ui->lbl_Dosis->text().isEmpty())
        ui->lbl_Dosis->clear();
    CargarAmbitoPredeterminado();
}

void EntradaDosis::CargarAmbitoPredeterminado()
{
    // The list of settings is given its entries again, then shows the default one. The
    // default is read first so that the list can show it at once: emptying the editable
    // list's text and giving it the same text again lays the text out twice. A list whose
    // text was edited (or has edits to undo) goes the long way, which resets the text.
    QComboBox* l = ui->cmbAmbito;
    std::optional<std::pair<QString, QString>> f;  // the default's code and name
    // The callback returns false at the first row, so one default setting is taken even if several
    // rows are marked as such.
    const bool ok = gConexion.recorrerCursor(
        QStringLiteral("SELECT strCodAmbito, strNomAmbito FROM tblAmbitosProc WHERE logPredeterminado = ?"), {true},
        [&f](const FilaCursor& c) {
            f.emplace(c.texto(0), c.texto(1));
            return false;
        });
    // A row may have arrived before the read failed; it is dropped so that a failed read counts as
    // no default.
    if (!ok)
        f.reset();
    // The error is copied because loading the list below can replace the current one. It is put
    // back before Mostrar_Error, so the message speaks of the failed read of the default setting.
    const ErrorActual error = Err();
    const QLineEdit* texto = l->lineEdit();
    // The short way needs a default with a name, a list text without edits to undo or redo, and a
    // visible text that belongs to the current entry. If one of these fails, the list is loaded
    // without a choice and the default is shown in a second step.
    const bool directo = ok && f && !f->second.isEmpty() &&
                         (!texto || (!texto->isUndoAvailable() && !texto->isRedoAvailable())) &&
                         (l->currentIndex() < 0 || l->currentText() == l->itemText(l->currentIndex()));
    CargarCombo(QStringLiteral("tblAmbitosProc"), QStringLiteral("strCodAmbito"), QStringLiteral("strNomAmbito"), l,
                directo ? f->second : QString());
    if (!ok) {
        Err() = error;
        Mostrar_Error(QStringLiteral("frmUsuarios(CargarAmbitoPredeterminado)"));
        return;
    }
    if (!f)
        return;
    if (!directo)
        mostrarTexto(l, f->second);
    // The code comes straight from the row read above, so the record has a setting even if the
    // user never enters the list. cmbAmbito_LostFocus replaces it when another one is chosen.
    registro_.dosis.gCodAmbito = f->first;
}

void EntradaDosis::MostrarPanelAplicacion()
{
    // The dose caption and number, lbl_Dosis and txtDosis_R, are left out on purpose of this list:
    // they appear once Validar_Fecha_Aplic has a dose to propose. OcultarPanelAplicacion does hide
    // them along with the rest.
    Panel& p = p_;
    for (QWidget* w : QList<QWidget*>{p.Label37, p.grdDosis, p.grdLotes, p.lbl_Via, p.cmbVia, ui->lblFechaAplica,
                                      ui->txtDia_Aplica, ui->txtMes_Aplica, ui->txtAno_Aplica, p.fraBiologicos,
                                      p.fraJeringas, p.fraViaSitio, ui->lblVacunador, ui->cmbVacunador, ui->lblAmbito,
                                      ui->cmbAmbito, ui->lblVrProc, ui->txtVrProc, ui->lblNumFac, ui->txtNumFac,
                                      ui->cmdCrearVacunador})
        w->show();
}

void EntradaDosis::OcultarPanelAplicacion()
{
    Panel& p = p_;
    for (QWidget* w : QList<QWidget*>{p.Label37, p.grdDosis, ui->lbl_Dosis, ui->txtDosis_R, ui->lblFechaAplica,
                                      ui->txtDia_Aplica, ui->txtMes_Aplica, ui->txtAno_Aplica, p.fraBiologicos,
                                      p.fraJeringas, p.fraViaSitio, ui->lblVacunador, ui->cmbVacunador, ui->lblAmbito,
                                      ui->cmbAmbito, ui->lblVrProc, ui->txtVrProc, ui->lblNumFac, ui->txtNumFac,
                                      ui->cmdCrearVacunador})
        w->hide();
}

bool EntradaDosis::vacunaElegida() const
{
    return itemElegido(ui->cmbVacuna_Aplic);
}

void EntradaDosis::olvidarJeringa()
{
    // Clears what the registration uses of a syringe: its product, lot and laboratory. The
    // reception date kept in the panel is not touched here, so the callers clear it themselves.
    DosisActual& d = registro_.dosis;
    for (QString* s : {&d.gCodJeringa, &d.strLoteJeringa, &d.gCodLabJeringa})
        s->clear();
}

void EntradaDosis::olvidarLote()
{
    // A lot chosen for another vaccine, or refused, must never reach the registration.
    DosisActual& d = registro_.dosis;
    for (QString* s : {&d.gAplCodLote, &d.gAplCodBiolReg, &d.gAplCodLab, &d.gAplNomLab, &d.gHisLoteJer,
                       &d.gHisCodLabJer, &d.gHisNomLabJer, &d.gHisSectorJer, &d.gHisSectorBiol})
        s->clear();
    olvidarJeringa();
    // Without a lot no syringe is needed. The flag is dropped and the frame disabled before
    // AyudaJeringas runs, because the hint depends on the frame being enabled; in the reverse
    // order it could stay visible.
    p_.logRequiereJeringa = false;
    p_.strFechaRecepLoteBiol.clear();
    p_.strFechaRecepLoteJer.clear();
    vaciarCaja(p_.txtLoteBiol);
    vaciarCaja(p_.txtLoteJer);
    p_.fraJeringas->setEnabled(false);
    AyudaJeringas();
}

// ------------------------------------------------------------------ vaccine choice

bool EntradaDosis::VerificarEdadSegunEsquema(const QString& codVacuna)
{
    // One row of the schedule table is enough to answer yes. A failed read is reported here and
    // also gives false, so the caller goes on as it does for a vaccine without a schedule.
    bool ok = true;
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT strCodVacuna FROM tblEsquemasVac WHERE strCodVacuna = ?"),
                                         {codVacuna}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(VerificarEdadSegundaEsquema)"));
        return false;
    }
    return f.has_value();
}

// Fills the grid with the earlier applications of this vaccine for the person, found by number,
// document type and vaccine. `leidas` is optional and receives the rows on success alone, which
// spares the caller a second query for the last application.
bool EntradaDosis::CargarGridDosis(const QString& codVacuna, const QString& numDoc, Filas* leidas)
{
    TitulosGridFechas();
    bool ok = true;
    const Filas filas =
        gConexion.consultar(mu::SqlAplicacionesPrevias(), {numDoc, registro_.paciente.gCodTipoId, codVacuna}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(CargarGridDosis)"));
        return false;
    }
    QTableWidget* g = p_.grdDosis;
    // The reset above left one empty row: without applications it stays (taking it away
    // and adding it again would only make the grid redo itself), without a current cell.
    if (filas.isEmpty() && g->rowCount() == 1) {
        if (g->selectionModel() && (g->selectionModel()->hasSelection() || g->currentIndex().isValid()))
            g->selectionModel()->clear();
    } else {
        // The rows must exist before llenarEnBloque, which keeps the views from hearing about
        // changes of the model while it works.
        g->setRowCount(int(filas.size()));
    }
    llenarEnBloque(g, 0, int(filas.size()) - 1, [&] {
        // The statement's columns by position: kind, number and date of the application.
        for (int i = 0; i < filas.size(); ++i) {
            const QString tipo = filas[i].texto(0);
            const QString num = QString::number(filas[i].entero(1));
            const QString f = filas[i].texto(2);
            // Kind "D" with number 2 reads "2a. Dosis", "R" with 1 reads "1o. Refuerzo" and "A"
            // with 1 reads "1 R.Nacido". A kind outside these three leaves the caption blank but
            // still shows its date.
            const QString rotulo = tipo == QLatin1String("D")   ? num + QStringLiteral("a. Dosis")
                                   : tipo == QLatin1String("R") ? num + QStringLiteral("o. Refuerzo")
                                   : tipo == QLatin1String("A") ? num + QStringLiteral(" R.Nacido")
                                                                : QString();
            ponerCelda(g, i, 0, rotulo);
            // Turns the stored "2024/03/05" into "05/03/2024" by cutting it at fixed positions:
            // day from 8, month from 5, year from the left.
            ponerCelda(g, i, 1, f.mid(8, 2) + QLatin1Char('/') + f.mid(5, 2) + QLatin1Char('/') + f.left(4));
        }
    });
    dejarFilaVacia(g);
    if (leidas)
        *leidas = filas;
    return true;
}

// Choosing a vaccine starts the dose over. What belonged to the earlier choice is dropped first,
// then the vaccine must have a schedule, suit a pregnant woman, belong to the monthly summary and
// not be complete for this person. vacunaAceptada is set at the very end, and until then
// Validar_Fecha_Aplic proposes nothing.
void EntradaDosis::cmbVacuna_Aplic_LostFocus()
{
    Panel& p = p_;
    DosisActual& d = registro_.dosis;
    mu::LimpiarAvisosPropuesta();
    ui->lbl_Dosis->hide();
    ui->txtDosis_R->hide();
    olvidarLote();
    p.vacunaAceptada.clear();
    p.fechaPropuesta.clear();
    d.gAplTipoApli.clear();
    d.gAplNumApli = 0;
    InicializarPanelAplicacion();
    // An empty list or typed text that matches no entry is not an error: the vaccine code is
    // cleared and the method ends without a message.
    if (!vacunaElegida()) {
        d.gAplCodVacunaReg.clear();
        return;
    }
    MostrarPanelAplicacion();
    const QString nombre = ui->cmbVacuna_Aplic->currentText();
    // The code goes into the record before the checks because they query by it. A refusal has to
    // clear it again, which is why the refusals go through `rechazar`.
    d.gAplCodVacunaReg = TraerCodigoVacuna(nombre);
    // A refusal forgets the vaccine and any lot; all but the complete schedule also
    // reset the grids (that one leaves the previous applications in view).
    const auto rechazar = [this, &d](const QString& mensaje, bool reabrir, bool grids = true) {
        // The lambda cannot end the method, so each call needs its own return after it. `reabrir`
        // runs the window's cancel and entry handlers in that order; `grids` set to false leaves
        // the grid of earlier applications standing.
        critico(mensaje);
        d.gAplCodVacunaReg.clear();
        olvidarLote();
        mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
        if (grids) {
            TitulosGridLotesBiol();
            TitulosGridFechas();
            desmarcarOpciones({p_.optOficial_B, p_.optPrivado_B});
        }
        if (reabrir) {
            w_.cmdCancelar_R_Click();
            w_.cmdIngre_Click();
        }
        // Focus comes last, after the cancel and entry handlers, which could otherwise move it
        // away from the vaccine list.
        ui->cmbVacuna_Aplic->setFocus(Qt::OtherFocusReason);
    };
    if (!VerificarEdadSegunEsquema(d.gAplCodVacunaReg)) {
        rechazar(QStringLiteral("Esta vacuna no tiene registrado el esquema, imposible aplicarla"), false);
        return;
    }
    // Pregnancy counts only for a woman: a "SI" left set for a man is no pregnancy.
    if (ui->optF->isChecked() && ui->optSI->isChecked() && !gVacunaAplicaEmbarazo) {
        rechazar(QStringLiteral("Esta vacuna no debe ser administrada en personas embarazadas "), true);
        return;
    }
    bool ok = true;
    // The vaccine needs at least one age group marked for the monthly summary. A read failure
    // stops here with its own report and without the refusal message, and since vacunaAceptada is
    // still empty no dose can be proposed.
    const auto grupo = gConexion.primeraFila(
        QStringLiteral("SELECT strCodVacuna FROM tblGruposEdadXVac WHERE strCodVacuna = ? AND logResumen = ?"),
        {d.gAplCodVacunaReg, true}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(cmbVacuna_Aplic_LostFocus)"));
        return;
    }
    if (!grupo) {
        rechazar(QStringLiteral("Esta vacuna no hace parte del resumen mensual de dosis aplicadas, por lo tanto no se "
                                "puede registrar por aplicación."),
                 true);
        return;
    }
    const QString numDoc = ui->txtDocIdentidad->text();
    // The last application is the grid's last row: the grid reads the same rows in
    // schedule order. Only when the grid could not read them is it asked for alone.
    Filas previas;
    std::optional<Fila> ultima;
    // True with no rows means a first application, so `ultima` stays empty and the completeness
    // test below is skipped.
    if (CargarGridDosis(d.gAplCodVacunaReg, numDoc, &previas)) {
        if (!previas.isEmpty())
            ultima = previas.last();
    } else {
        ultima = gConexion.primeraFila(mu::SqlUltimaAplicacion(),
                                       {numDoc, registro_.paciente.gCodTipoId, d.gAplCodVacunaReg}, &ok);
        if (!ok) {
            Mostrar_Error(QStringLiteral("frmUsuarios(cmbVacuna_Aplic_LostFocus)"));
            return;
        }
    }
    if (ultima) {
        const QString tipo = ultima->texto(u"strCodTipoApli");
        const int num = int(ultima->entero(u"intValorApli"));
        // With 3 doses and no boosters, dose 3 completes the schedule. With 3 doses and 1 booster,
        // dose 3 still lets the person go on and booster 1 completes it. A last application of the
        // newborn kind "A" matches neither side.
        if ((tipo == QLatin1String("D") && num == gVacCantDosis && gVacCantRefuerzos == 0) ||
            (tipo == QLatin1String("R") && num == gVacCantRefuerzos)) {
            rechazar(QStringLiteral("Este usuario ya tiene el esquema completo con esta vacuna"), false, false);
            return;
        }
    }
    // Keeps the accepted name. cmdAceptar_Click compares it with what the list shows then, so a
    // vaccine changed without leaving the list is found and checked again.
    p.vacunaAceptada = nombre;
    mu::LimpiarAvisosPropuesta();
    ui->txtDia_Aplica->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ application date

bool EntradaDosis::FechaAplica_LostFocus(CajaAplica caja)
{
    // One handler serves the three date boxes. It checks the box being left on its own and then
    // hands over to Validar_Fecha_Aplic, which looks at the date as a whole; the result is true
    // when that method could propose a dose.
    QLineEdit* box = caja == CajaAplica::Dia ? ui->txtDia_Aplica : caja == CajaAplica::Mes ? ui->txtMes_Aplica
                                                                                         : ui->txtAno_Aplica;
    const QString t = box->text();
    // An empty box, or a date typed before a vaccine is chosen, skips the checks of the single box
    // and draws no message from them.
    if (vacunaElegida() && !t.isEmpty()) {
        bool entero = false;
        const int n = t.toInt(&entero);
        if (caja == CajaAplica::Dia || caja == CajaAplica::Mes) {
            // The limit depends on the box, not on the month: day 31 passes here even with month
            // 02, and the whole-date check in Validar_Fecha_Aplic turns it down.
            const int tope = caja == CajaAplica::Dia ? 31 : 12;
            if (!entero || n > tope || n < 1) {
                critico(caja == CajaAplica::Dia ? QStringLiteral("El día debe estar entre 1 y 31")
                                                : QStringLiteral("El Mes debe estar entre 1 y 12"));
                box->clear();
                box->setFocus(Qt::OtherFocusReason);
                return false;
            }
            // Writes "7" back as "07". The registration joins the boxes into "yyyy/MM/dd" and
            // compares it as text with the reception dates, which gives the right order with two
            // digits in day and month.
            box->setText(dosDigitos(n));
        } else if (!ui->txtDia_Aplica->text().isEmpty() && !ui->txtMes_Aplica->text().isEmpty()) {
            if (t.size() < 4 || !entero) {
                critico(QStringLiteral("El año de aplicación debe contener cuatro dígitos"));
                box->clear();
                box->setFocus(Qt::OtherFocusReason);
                return false;
            }
            if (n < 1900) {
                critico(QStringLiteral("El año de aplicación debe ser posterior a 1900"));
                box->setFocus(Qt::OtherFocusReason);
                return false;
            }
        }
    }
    return Validar_Fecha_Aplic();
}

// Judges the complete date and, if it holds, asks for the dose that is due. True means a dose was
// proposed and is on display; false covers a date still incomplete, a refused date, a missing
// vaccine and a vaccine with no dose to give.
bool EntradaDosis::Validar_Fecha_Aplic()
{
    Panel& p = p_;
    DosisActual& d = registro_.dosis;
    const QString dia = ui->txtDia_Aplica->text(), mes = ui->txtMes_Aplica->text(), ano = ui->txtAno_Aplica->text();
    // While a box is empty the user is still typing, so this ends quietly.
    if (dia.isEmpty() || mes.isEmpty() || ano.isEmpty())
        return false;
    const QString fecha = ano.size() == 4 ? fechaDeCajas(dia, mes, ano) : QString();
    const auto vaciarFecha = [this] {
        ui->txtDia_Aplica->clear();
        ui->txtMes_Aplica->clear();
        ui->txtAno_Aplica->clear();
    };
    if (fecha.isEmpty()) {
        critico(QStringLiteral("La fecha de aplicacion de la vacuna es incorrecta. Verifique"));
        ui->txtDia_Aplica->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Both texts are "yyyy/MM/dd", so comparing them as text compares the dates. Today itself is
    // admitted.
    if (fecha > textoFecha(fechaHoy())) {
        critico(QStringLiteral("La Fecha de aplicación debe ser menor o igual a la fecha actual"));
        vaciarFecha();
        ui->txtAno_Aplica->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString nacimiento = fechaDeCajas(ui->txtDia_Nac->text(), ui->txtMes_Nac->text(), ui->txtAno_Nac->text());
    // A dose on the day of birth passes. When the birth boxes hold no valid date the comparison is
    // skipped rather than refused.
    if (!nacimiento.isEmpty() && nacimiento > fecha) {
        critico(QStringLiteral("La fecha de aplicación de la vacuna no debe ser menor que la fecha de nacimiento"));
        vaciarFecha();
        ui->txtDia_Aplica->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The date is good but there is no accepted vaccine to propose for; this ends without a
    // message and without touching the boxes.
    if (d.gAplCodVacunaReg.isEmpty() || p.vacunaAceptada.isEmpty())
        return false;
    // The boxes are copied into the record first, because the proposal works on the record. `r`
    // and `d` refer to the same record, so the kind and number of dose read from `d` below are
    // those the proposal left there.
    RegistroVacunacionActual& r = registroParaPropuesta();
    AvisosModulo avisos;
    const mu::Propuesta prop = mu::ProponerAplicacionActual(QStringLiteral("A"), r, avisos);
    // Shown whether or not a dose came out, so the user sees the notices before the panel changes.
    MostrarAvisos(avisos);
    if (prop.hay()) {
        // Remembers the date this dose was worked out for. cmdAceptar_Click compares it with the
        // boxes and asks for a new proposal if they differ, since kind and number can depend on
        // the date.
        p.fechaPropuesta = fecha;
        ui->txtDosis_R->setText(QString::number(d.gAplNumApli));
        ui->txtDosis_R->show();
        ui->lbl_Dosis->setText(mu::TextoTipoApli(d.gAplTipoApli));
        ui->lbl_Dosis->show();
        return true;
    }
    // With no dose to give, the vaccine choice itself is undone: lot, accepted name and code go,
    // the vaccine list is loaded again and the panel is hidden. The date boxes keep their text,
    // and the user goes on from the vaccine list.
    p.fechaPropuesta.clear();
    ui->lbl_Dosis->hide();
    ui->txtDosis_R->hide();
    ui->txtDosis_R->clear();
    olvidarLote();
    p.vacunaAceptada.clear();
    d.gAplCodVacunaReg.clear();
    mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
    TitulosGridFechas();
    TitulosGridLotesBiol();
    desmarcarOpciones({p.optOficial_B, p.optPrivado_B});
    OcultarPanelAplicacion();
    ui->cmbVacuna_Aplic->setFocus(Qt::OtherFocusReason);
    return false;
}

// The boxes the proposal reads, taken into the record: the person's document and birth
// date, the vaccine and the date of application. The rest of the record is taken from the
// boxes whenever the record is handed on (registro()); nothing reads it in between.
RegistroVacunacionActual& EntradaDosis::registroParaPropuesta()
{
    PacienteActual& p = registro_.paciente;
    p.txtDocIdentidad = ui->txtDocIdentidad->text();
    p.txtDia_Nac = ui->txtDia_Nac->text();
    p.txtMes_Nac = ui->txtMes_Nac->text();
    p.txtAno_Nac = ui->txtAno_Nac->text();
    DosisActual& d = registro_.dosis;
    d.cmbVacuna_Aplic = ui->cmbVacuna_Aplic->currentText();
    d.cmbCodVacuna = ui->cmbVacuna_Aplic->currentData().toString();
    d.txtDia_Aplica = ui->txtDia_Aplica->text();
    d.txtMes_Aplica = ui->txtMes_Aplica->text();
    d.txtAno_Aplica = ui->txtAno_Aplica->text();
    return registro_;
}

// ------------------------------------------------------------------ route, site, vaccinator, setting

void EntradaDosis::cmbVia_LostFocus()
{
    Panel& p = p_;
    DosisActual& d = registro_.dosis;
    if (p.cmbVia->currentText().isEmpty())
        return;
    d.gAplCodVia = TraerCodigo(QStringLiteral("tblVias"), QStringLiteral("strCodVia"),
                               {{QStringLiteral("strNomVia"), p.cmbVia->currentText()}});
    // The sites depend on the route, so the list is loaded again for the new one. The default site
    // is then shown, and its code is stored if the list really holds that name.
    CargarSitiosxVia(p.cmbSitioAplica, d.gAplCodVia);
    const QString sitio = mu::TraerSitioPredeterminado(d.gAplCodVia);
    if (!sitio.isEmpty() && mostrarTexto(p.cmbSitioAplica, sitio))
        d.gAplCodSitio = TraerCodigo(QStringLiteral("tblSitios"), QStringLiteral("strCodSitio"),
                                     {{QStringLiteral("strNomSitio"), sitio}});
}

void EntradaDosis::cmbSitioAplica_LostFocus()
{
    if (!itemElegido(p_.cmbSitioAplica))
        return;
    registro_.dosis.gAplCodSitio = TraerCodigo(QStringLiteral("tblSitios"), QStringLiteral("strCodSitio"),
                                               {{QStringLiteral("strNomSitio"), p_.cmbSitioAplica->currentText()}});
    // A dose number in the box means a proposal exists, so its caption and number are made visible
    // again in case they were hidden.
    if (!ui->txtDosis_R->text().isEmpty()) {
        ui->lbl_Dosis->show();
        ui->txtDosis_R->show();
    }
}

void EntradaDosis::cmbVacunador_LostFocus()
{
    // Typed text that is no entry of the list is ignored and the code in the record stays as it
    // was.
    if (!itemElegido(ui->cmbVacunador))
        return;
    registro_.dosis.gAplCodVacunador =
        TraerCodigo(QStringLiteral("tblVacunadores"), QStringLiteral("strCodVacunador"),
                    {{QStringLiteral("strNomVacunador"), ui->cmbVacunador->currentText()}});
}

void EntradaDosis::cmbAmbito_LostFocus()
{
    if (ui->cmbAmbito->currentText().isEmpty())
        return;
    registro_.dosis.gCodAmbito = TraerCodigo(QStringLiteral("tblAmbitosProc"), QStringLiteral("strCodAmbito"),
                                             {{QStringLiteral("strNomAmbito"), ui->cmbAmbito->currentText()}});
}

// ------------------------------------------------------------------ sector options and closed months

void EntradaDosis::Traer_ultimo_ano_mes_cerrado(const QString& tipo, const QString& sector)
{
    const bool biol = tipo == QLatin1String("B");
    // The statement of each kind is made once (every sector choice runs it).
    const auto texto = [](const char* tabla, const char* ano, const char* mes, const char* sectorCol) {
        // %1 and %2 stand several times in the statement and the one arg call fills them together.
        // The table and column names are constants given below; the values travel as bound
        // parameters. fromUtf8 is needed because some column names contain "ñ".
        return QStringLiteral("SELECT %1 AS ano, %2 AS mes FROM %3 WHERE logAutomatico = ? AND logCerrado = ? AND %4 = ?"
                              " AND strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? AND strCodPrestador = ?"
                              " GROUP BY %1, %2 ORDER BY %1 DESC, %2 DESC")
            .arg(QString::fromUtf8(ano), QString::fromUtf8(mes), QString::fromUtf8(tabla), QString::fromUtf8(sectorCol));
    };
    static const QString sqlBiol = texto("tblResumen_MoviXBiol", "intAñoResBiol", "intMesResBiol", "strTipoBiol");
    static const QString sqlJer = texto("tblResumen_MoviXJer", "intAñoResJer", "intMesResJer", "strTipoJer");
    const DosisActual& d = registro_.dosis;
    // The latest closed month is the first row (year and month, read by position).
    std::optional<std::pair<int, int>> f;
    // The values follow the order of the question marks: automatic and closed, both true, then
    // sector, country, department, municipality and institution. Changing the order in the
    // statement means changing it here.
    const bool ok = gConexion.recorrerCursor(
        biol ? sqlBiol : sqlJer, {true, true, sector, d.gCodPais_R, d.gCodDepto_R, d.gCodMpio_R, d.gCodIPS_R},
        [&f](const FilaCursor& c) {
            f.emplace(int(c.entero(0)), int(c.entero(1)));
            return false;
        });
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(Traer_ultimo_año_mes_cerrado)"));
        return;
    }
    // Year 0 with month "00" says that no month was closed yet, and opcionSector_Click then skips
    // its limit. A closed March 2024 is kept as 2024 and "03".
    p_.intAnoUltimoCerrado = f ? f->first : 0;
    p_.strMesUltimoCerrado = f ? dosDigitos(f->second) : QStringLiteral("00");
}

// A sector option loads the lots once the month of application is open for movement. It checks
// that the previous month is closed, that the chosen month is not, that it has movement, and that
// it lies after the last closed one. The grids are emptied first, so a refusal at one of these
// steps leaves no lots to choose.
void EntradaDosis::opcionSector_Click(const QString& tipo, const QString& sector)
{
    Panel& p = p_;
    DosisActual& d = registro_.dosis;
    const QString mes = ui->txtMes_Aplica->text(), ano = ui->txtAno_Aplica->text();
    if (mes.isEmpty() || ano.isEmpty())
        return;
    const bool biol = tipo == QLatin1String("B");
    const bool oficial = sector == QLatin1String("O");
    // A biological sector discards the syringe side too, because the syringe depends on the
    // biological lot. A syringe sector leaves the biological lot in place and starts over with the
    // syringe alone.
    if (biol) {
        TitulosGridLotesBiol();
        TitulosGridLotesJer();
        olvidarLote();
    } else {
        TitulosGridLotesJer();
        p.txtLoteJer->clear();
        olvidarJeringa();
        p.strFechaRecepLoteJer.clear();
    }
    const QString previoMensaje =
        biol ? (oficial ? QStringLiteral("No es posible aplicar vacunas en este mes, porque el movimiento de Biologicos "
                                         "Oficial del mes anterior no se encuentra cerrado")
                        : QStringLiteral("No es posible aplicar vacunas en este mes, porque el movimiento de Biologicos "
                                         "No oficial del mes anterior no se encuentra cerrado"))
             : (oficial ? QStringLiteral("No es posible aplicar vacunas en este mes, porque el movimiento de Jeringas "
                                         "oficial del mes anterior no se encuentra cerrado")
                        : QStringLiteral("No es posible aplicar vacunas en este mes, porque el movimiento de Jeringas No "
                                         "oficial del mes anterior no se encuentra cerrado"));
    const QString cerradoMensaje = oficial
                                       ? QStringLiteral("No es posible aplicar vacunas en este mes, porque se encuentra cerrado")
                                       : QStringLiteral("No es posible aplicar vacunas en este mes, pues se encuentra cerrado");
    const QString sinMovimiento =
        biol ? QStringLiteral("En el mes ") + mes + QStringLiteral(" del año ") + ano +
                   (oficial ? QStringLiteral(" No existe movimiento de BIOLOGICOS OFICIALES.")
                            : QStringLiteral(" No existe movimiento de BIOLOGICOS NO OFICIALES."))
             : QStringLiteral("En el mes ") + mes + QStringLiteral(" del año & ") + ano +
                   (oficial ? QStringLiteral(" No existe movimiento de JERINGAS OFICIALES. ")
                            : QStringLiteral(" No existe movimiento de JERINGAS NO OFICIALES "));

    const int nAno = ano.toInt(), nMes = mes.toInt();
    // January goes back a year: month 1 of 2024 gives month 12 of 2023, while month 3 of 2024
    // gives month 2 of 2024.
    const int anoPrevio = nMes == 1 ? nAno - 1 : nAno;
    const int mesPrevio = nMes == 1 ? 12 : nMes - 1;
    bool conFilas = false, correcto = true;
    // A month whose state could not be read is refused: the failure was reported, an
    // inconsistent summary is shown here.
    const auto mesCerrado = [&](const QString& a, const QString& m) {
        AvisosModulo avisos;
        // `conFilas` and `correcto` are outputs that the next call overwrites, so they must be
        // tested before asking about another month.
        const bool c = MesCerrado(QString(), QString(), QString(), QString(), QString(), d.gCodIPS_R, tipo, sector, a,
                                  m, conFilas, &correcto, &avisos);
        MostrarAvisos(avisos);
        return c;
    };
    const bool previoCerrado = mesCerrado(QString::number(anoPrevio), dosDigitos(mesPrevio));
    if (!correcto)
        return;
    // An open month that has movement blocks the next one. If the previous month has no rows at
    // all, as with an institution that is just starting, the flow skips the checks of the chosen
    // month and goes on to the limit of the last closed month.
    if (!previoCerrado && conFilas) {
        critico(previoMensaje);
        return;
    }
    if (previoCerrado) {
        const bool cerrado = mesCerrado(ano, mes);
        if (!correcto)
            return;
        if (cerrado) {
            critico(cerradoMensaje);
            return;
        }
        const QDate hoy = fechaHoy();
        // A month without movement is accepted when it is the current one, which may simply not
        // have started. With today in May 2024, April 2024 without rows is refused and May 2024
        // goes on.
        if (!conFilas && (nMes != hoy.month() || nAno != hoy.year())) {
            critico(sinMovimiento);
            ui->txtMes_Aplica->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    Traer_ultimo_ano_mes_cerrado(tipo, sector);
    // The last closed month itself is refused by every option, not only the official biological one.
    if (p.intAnoUltimoCerrado > 0 &&
        (nAno < p.intAnoUltimoCerrado || (nAno == p.intAnoUltimoCerrado && nMes <= p.strMesUltimoCerrado.toInt()))) {
        critico(QStringLiteral("No es permitido registrar vacunas de meses anteriores al ultimo mes cerrado."));
        ui->txtMes_Aplica->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (biol) {
        if (ui->cmbVacuna_Aplic->currentText().isEmpty()) {
            critico(QStringLiteral("Debe seleccionar la vacuna para cargar los lotes correspondientes"));
            ui->cmbVacuna_Aplic->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The sector alone does not decide the lots: the vaccine and the institution taken into
        // the record earlier narrow them too.
        CargarGridLotes(d.gAplCodVacunaReg, sector, d.gCodIPS_R);
    } else if (p.logRequiereJeringa) {
        CargarGridJeringas(sector, d.gAplCodBiolReg, d.gCodIPS_R);
    }
}

// ------------------------------------------------------------------ lot and syringe grids

namespace {

// The lots of a kind at an institution, earliest expiry first within each product.
Filas lotesDe(const QString& tipo, const QString& sector, const QString& ips, const QString& codigo, bool* ok)
{
    // `codigo` changes meaning with the kind: for "B" it is a vaccine and the query returns the
    // lots of its biologicals, for "J" it is a biological and the query returns the lots of its
    // syringes.
    const bool biol = tipo == QLatin1String("B");
    // Written once per kind and engine: every sector choice reads the lots, and a text of
    // its own each time would be hashed whole to find its prepared statement.
    static QString escritas[2][2];
    // A reference into the static table, so the assignment further down stores the text for later
    // calls. An empty entry means that this kind and engine have not been asked for yet.
    QString& escrita = escritas[biol ? 1 : 0][gConexion.esServidor() ? 1 : 0];
    if (!escrita.isEmpty())
        return gConexion.consultar(escrita, {sector, ips, codigo}, ok);
    const Dialecto dl = Dialecto::de(gConexion);
    // The left joins keep a lot whose product or laboratory has no name row. The column order
    // matters because llenarGridLotes reads by position, and so does the order of the three
    // question marks, which is the same in both statements.
    const QString sql =
        biol ? QStringLiteral("SELECT b.strNomBiol AS nombre, k.lngCantiActual, k.strNroLote, l.strNomLab,"
                              " k.dtmFechaVenc, k.dtmFechaRecep FROM tblKardeencabeinst k"
                              " LEFT JOIN tblBiologicos b ON b.strCodBiol = k.strCodProducto"
                              " LEFT JOIN tblLaboratorios l ON l.strCodLab = k.strCodlab"
                              " WHERE k.strTipoInsumo = 'B' AND k.strSector = ? AND k.strCodPrestador = ?"
                              " AND k.strCodProducto IN (SELECT strCodBiol FROM tblVacunaXBiol WHERE strCodVacuna = ?)"
                              " AND %1 <> 'AJ_CIERRE' ORDER BY b.strNomBiol, k.dtmFechaVenc")
             : QStringLiteral("SELECT i.strNomInsumo AS nombre, k.lngCantiActual, k.strNroLote, l.strNomLab,"
                              " k.dtmFechaVenc, k.dtmFechaRecep FROM tblKardeencabeinst k"
                              " LEFT JOIN tblInsumos i ON i.strCodInsumo = k.strCodProducto"
                              " LEFT JOIN tblLaboratorios l ON l.strCodLab = k.strCodlab"
                              " WHERE k.strTipoInsumo = 'J' AND k.strSector = ? AND k.strCodPrestador = ?"
                              " AND k.strCodProducto IN (SELECT strCodInsumo FROM tblJeringasXBiol WHERE strCodBiol = ?)"
                              " AND %1 <> 'AJ_CIERRE' ORDER BY i.strNomInsumo, k.dtmFechaVenc");
    // Fills %1 with the first nine characters of the lot number in the syntax of the engine.
    // "AJ_CIERRE" has nine characters, so the condition leaves out the lots whose number starts
    // with it.
    escrita = sql.arg(dl.subcadena(QStringLiteral("k.strNroLote"), 1, 9));
    return gConexion.consultar(escrita, {sector, ips, codigo}, ok);
}

}  // namespace

namespace {

// Fills a lot grid with the lots in stock of `filas`, or says why there is none
// and clears the sector options. `producto` is "biológicos" or "jeringas".
void llenarGridLotes(QTableWidget* g, const Filas& filas, const QString& sector, const QString& producto,
                     const QString& sinAsociar, const QList<QAbstractButton*>& opciones)
{
    const QString nombreSector = sector == QLatin1String("O") ? QStringLiteral("OFICIAL") : QStringLiteral("NO OFICIAL");
    const QString primera =
        QStringLiteral("No es posible cargar ") + producto + QStringLiteral(" del sector ") + nombreSector + QStringLiteral(". ");
    // Two kinds of empty are told apart: no rows here, where the message lists the possible
    // causes, and rows whose stock is zero, which get their own message at the end. Both uncheck
    // the options, so no sector looks loaded.
    if (filas.isEmpty()) {
        critico(primera + QLatin1Char('\n') + QStringLiteral("Verifique las posibles causas: ") + QLatin1Char('\n') +
                QStringLiteral("1. No ha seleccionado una prestadora. ") + QLatin1Char('\n') +
                QStringLiteral("2. La prestadora seleccionada no tiene existencia de ") + producto + QLatin1Char(' ') +
                nombreSector + QStringLiteral("ES.") + QLatin1Char('\n') + sinAsociar);
        desmarcarOpciones(opciones);
        return;
    }
    // The rows are made at once: each change of their number makes the grid redo its geometry.
    // The rows of lotesDe, read by position: name, quantity, lot, maker, expiry, reception.
    int n = 0;
    // Counts the lots with stock beforehand, to size the grid once. The condition must stay the
    // same as the one that skips rows in the fill below, or rows would be left blank or cells fall
    // outside the grid.
    for (const Fila& f : filas)
        n += f.entero(1) > 0 ? 1 : 0;
    g->setRowCount(n);
    llenarEnBloque(g, 0, n - 1, [&] {
        // The counter now serves as the row index and ends at the count again, so the test for
        // zero after the fill still holds.
        n = 0;
        for (const Fila& f : filas) {
            const qint64 cantidad = f.entero(1);
            if (cantidad <= 0)
                continue;
            ponerCelda(g, n, 0, f.texto(0));
            ponerCelda(g, n, 1, QString::number(cantidad));
            ponerCelda(g, n, 2, f.texto(2));
            ponerCelda(g, n, 3, f.texto(3));
            ponerCelda(g, n, 4, f.texto(4));
            ponerCelda(g, n, 5, f.texto(5));
            ++n;
        }
    });
    if (n == 0) {
        critico(primera + QLatin1Char('\n') + QStringLiteral("Todos los lotes se encuentran en CERO."));
        desmarcarOpciones(opciones);
    }
    dejarFilaVacia(g);
}

}  // namespace

void EntradaDosis::CargarGridLotes(const QString& codVacuna, const QString& sector, const QString& ips)
{
    TitulosGridLotesBiol();
    bool ok = true;
    const Filas filas = lotesDe(QStringLiteral("B"), sector, ips, codVacuna, &ok);
    // The grid was emptied before the read, so after a failure no lots of an earlier sector or
    // vaccine are on offer.
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(CargarGridLotes)"));
        return;
    }
    llenarGridLotes(p_.grdLotes, filas, sector, QStringLiteral("biológicos"),
                    QStringLiteral("3. La vacuna seleccionada no se encuentra asociada a algún biológico."),
                    {p_.optOficial_B, p_.optPrivado_B});
}

void EntradaDosis::CargarGridJeringas(const QString& sector, const QString& codBiol, const QString& ips)
{
    TitulosGridLotesJer();
    bool ok = true;
    const Filas filas = lotesDe(QStringLiteral("J"), sector, ips, codBiol, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(CargarGridJeringas)"));
        return;
    }
    llenarGridLotes(p_.grdJeringas, filas, sector, QStringLiteral("jeringas"),
                    QStringLiteral("3. El biológico seleccionado no tiene jeringas asociadas."),
                    {p_.optOficial_J, p_.optPrivado_J});
    // Resetting the grid worked out the hint for an empty one; now that the lots are in, it has to
    // be worked out again.
    AyudaJeringas();
}

void EntradaDosis::VerificarJeringa(const QString& codBiol, const QString& lote)
{
    bool ok = true;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT logBiolPrell FROM tblKardeencabeinst WHERE strCodProducto = ? AND strNroLote = ?"),
        {codBiol, lote}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(VerficarJeringa)"));
        return;
    }
    // A syringe is required when the lot is on record and not prefilled. A lot that is not found
    // requires none, and a failed read returns earlier and leaves the flag as it was.
    p_.logRequiereJeringa = f && !f->logico(u"logBiolPrell");
}

// Takes the selected lot as the biological of the dose. Expiry and the age limits are checked
// before the codes are stored; the syringe need, the procedure, the route and the site are then
// derived from the biological. Failures after the codes are stored call olvidarLote, so that no
// half-chosen lot remains.
void EntradaDosis::grdLotes_Elegir()
{
    Panel& p = p_;
    DosisActual& d = registro_.dosis;
    QTableWidget* g = p.grdLotes;
    const int fila = g->currentRow();
    // Whatever was chosen before is forgotten first: a refused choice leaves no lot.
    olvidarLote();
    desmarcarOpciones({p.optOficial_J, p.optPrivado_J});
    // The blank row kept in an empty grid can be selected too; its empty product name gives it
    // away.
    if (fila < 0 || textoCelda(g, fila, 0).isEmpty()) {
        critico(QStringLiteral("No existen Lotes para seleccionar"));
        ui->cmbVacuna_Aplic->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString fecha = fechaDeCajas(ui->txtDia_Aplica->text(), ui->txtMes_Aplica->text(), ui->txtAno_Aplica->text());
    if (fecha.isEmpty()) {
        critico(QStringLiteral("Debe suministrar la fecha completa de aplicación de la vacuna"));
        ui->txtDia_Aplica->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Column 4 holds the expiry as text in year, month, day order, so this compares dates. A lot
    // that expires on the day of application is still accepted.
    if (fecha > textoCelda(g, fila, 4)) {
        critico(QStringLiteral("Este biológico se encuentra vencido, por lo tanto NO debe ser administrado"));
        g->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString recepcion = textoCelda(g, fila, 5);
    const QString nomBiol = textoCelda(g, fila, 0);
    // The grid shows names and not codes, so the code is found again by the name in the row.
    const QString codBiol = TraerCodigo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"),
                                        {{QStringLiteral("strNomBiol"), nomBiol}});
    // Every vaccine of the biological must admit this dose at the person's age.
    bool ok = true;
    const Filas vacunas = gConexion.consultar(
        QStringLiteral("SELECT x.strCodVacuna, v.strNomVacuna FROM tblVacunaXBiol x"
                       " LEFT JOIN tblVacunas v ON v.strCodVacuna = x.strCodVacuna WHERE x.strCodBiol = ?"),
        {codBiol}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(grdLotes_DblClick)"));
        return;
    }
    // A combined biological brings several vaccines, and one that does not admit this kind and
    // number of dose at the person's age is enough to refuse the lot. Nothing has been stored yet,
    // so returning here leaves no lot chosen.
    for (const Fila& v : vacunas) {
        if (!mu::Edad_Permitida(v.texto(u"strCodVacuna"), d.gEdadResumen, d.gUnidadEdadResumen, d.gAplNumApli,
                                d.gAplTipoApli)) {
            critico(QStringLiteral("La vacuna ") + v.texto(u"strNomVacuna") +
                    QStringLiteral(" Contenida en este Biológico, no permite aplicar ") +
                    mu::TextoTipoApli(d.gAplTipoApli) + QLatin1Char(' ') + QString::number(d.gAplNumApli) +
                    QStringLiteral(" para la edad de este usuario. Debe seleccionar otro Biológico."));
            return;
        }
    }
    d.gAplCodBiolReg = codBiol;
    // This warns and does not stop the choice: whatever it finds, the lot goes on to be recorded.
    Verificar_Contraindicaciones(ui->txtDocIdentidad->text(), codBiol);
    d.gAplNomLab = textoCelda(g, fila, 3);
    d.gAplCodLab = TraerCodigo(QStringLiteral("tblLaboratorios"), QStringLiteral("strCodLab"),
                               {{QStringLiteral("strNomLab"), d.gAplNomLab}});
    d.gAplCodLote = textoCelda(g, fila, 2);
    p.txtLoteBiol->setText(d.gAplCodLote);
    const QString sector = p.optOficial_B->isChecked() ? QStringLiteral("O") : QStringLiteral("P");
    d.gHisSectorBiol = sector;
    p.strFechaRecepLoteBiol = recepcion;
    // A separate syringe only for an injectable biological whose lot is not prefilled.
    bool candidato = false;
    const auto inyectada = gConexion.primeraFila(
        QStringLiteral("SELECT logInyectada FROM tblBiologicos WHERE strCodBiol = ?"), {codBiol}, &ok);
    // If the first read fails, the second is not tried and `ok` stays false, so one test after
    // both covers either failure.
    if (ok && inyectada && inyectada->logico(u"logInyectada")) {
        const auto cab = gConexion.primeraFila(
            QStringLiteral("SELECT logBiolPrell FROM tblKardeencabeinst WHERE strCodProducto = ? AND strNroLote = ?"
                           " AND strCodPrestador = ? AND strSector = ?"),
            {codBiol, d.gAplCodLote, d.gCodIPS_R, sector}, &ok);
        candidato = ok && cab && !cab->logico(u"logBiolPrell");
    }
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(grdLotes_DblClick)"));
        olvidarLote();
        return;
    }
    // Despite its name gAplCodBiol takes the code of the procedure tied to the biological; the
    // code of the biological itself is in gAplCodBiolReg.
    d.gAplCodBiol = TraerCodigoProcXBiol(codBiol);
    if (d.gAplCodBiol.isEmpty()) {
        critico(QStringLiteral("Este biológico no tiene asociado ningún procedimiento, verifique"));
        olvidarLote();
        w_.salir();
        return;
    }
    if (candidato)
        VerificarJeringa(codBiol, d.gAplCodLote);
    // The frame gets its state before the grid is reset, because that reset also works out the
    // hint, and the hint shows for an enabled frame.
    p.fraJeringas->setEnabled(p.logRequiereJeringa);
    TitulosGridLotesJer();
    // Route and site from the biological's defaults, when the route is one of its own.
    CargarViasXVacuna(codBiol, p.cmbVia);
    const QString via = mu::TraerViaPredeterminada(codBiol);
    const QString codVia = via.isEmpty() ? QString()
                                         : TraerCodigo(QStringLiteral("tblVias"), QStringLiteral("strCodVia"),
                                                       {{QStringLiteral("strNomVia"), via}});
    // The default route is taken when it has a name, is valid for this biological and is in the
    // list just loaded. If one of these fails, the route is left for the user, and the
    // registration insists on one.
    if (!via.isEmpty() && mu::Via_Correcta(codBiol, codVia) && mostrarTexto(p.cmbVia, via)) {
        d.gAplCodVia = codVia;
        CargarSitiosxVia(p.cmbSitioAplica, codVia);
        const QString sitio = mu::TraerSitioPredeterminado(codVia);
        if (!sitio.isEmpty() && mostrarTexto(p.cmbSitioAplica, sitio))
            d.gAplCodSitio = TraerCodigo(QStringLiteral("tblSitios"), QStringLiteral("strCodSitio"),
                                         {{QStringLiteral("strNomSitio"), sitio}});
    }
    // The lot stays chosen and the date is what gets emptied. The registration cannot pass with an
    // empty day, so the user has to type a date on or after the reception, and that brings a new
    // proposal.
    if (!recepcion.isEmpty() && recepcion > fecha) {
        critico(QStringLiteral("la fecha de aplicación de la vacuna, no debe ser menor que la fecha de ingreso del lote "
                               "seleccionado"));
        ui->txtDia_Aplica->clear();
        ui->txtMes_Aplica->clear();
        ui->txtAno_Aplica->clear();
        ui->txtDia_Aplica->setFocus(Qt::OtherFocusReason);
    }
}

void EntradaDosis::grdJeringas_Elegir()
{
    Panel& p = p_;
    DosisActual& d = registro_.dosis;
    QTableWidget* g = p.grdJeringas;
    const int fila = g->currentRow();
    // The earlier syringe is forgotten before the checks, so a refused row does not leave the old
    // one in place for the registration.
    p.txtLoteJer->clear();
    olvidarJeringa();
    if (fila < 0 || textoCelda(g, fila, 0).isEmpty()) {
        critico(QStringLiteral("No existen Lotes para seleccionar"));
        return;
    }
    p.strFechaRecepLoteJer.clear();
    const QString fecha = fechaDeCajas(ui->txtDia_Aplica->text(), ui->txtMes_Aplica->text(), ui->txtAno_Aplica->text());
    if (fecha.isEmpty()) {
        critico(QStringLiteral("Debe suministrar la fecha completa de aplicación de la vacuna"));
        ui->txtDia_Aplica->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Same rule as for the biological: the day of expiry itself is still valid.
    if (fecha > textoCelda(g, fila, 4)) {
        critico(QStringLiteral("Esta jeringa se encuentra vencida, por lo tanto NO debe ser utilizada"));
        g->setFocus(Qt::OtherFocusReason);
        return;
    }
    d.gCodJeringa = TraerCodigo(QStringLiteral("tblInsumos"), QStringLiteral("strCodInsumo"),
                                {{QStringLiteral("strNomInsumo"), textoCelda(g, fila, 0)}});
    // The laboratory goes into two fields at once, and so does the lot below: one for the dose
    // being registered and a gHis copy. olvidarJeringa clears the first set and olvidarLote both.
    d.gCodLabJeringa = d.gHisCodLabJer = TraerCodigo(QStringLiteral("tblLaboratorios"), QStringLiteral("strCodLab"),
                                                     {{QStringLiteral("strNomLab"), textoCelda(g, fila, 3)}});
    d.strLoteJeringa = d.gHisLoteJer = textoCelda(g, fila, 2);
    p.txtLoteJer->setText(d.strLoteJeringa);
    d.gHisSectorJer = p.optOficial_J->isChecked() ? QStringLiteral("O") : QStringLiteral("P");
    p.strFechaRecepLoteJer = textoCelda(g, fila, 5);
    // As with the biological lot, the syringe stays chosen and the date boxes are emptied, which
    // holds the registration back until a new date is typed.
    if (!p.strFechaRecepLoteJer.isEmpty() && p.strFechaRecepLoteJer > fecha) {
        critico(QStringLiteral("la fecha de aplicación de la vacuna, no debe ser menor que la fecha de ingreso del lote "
                               "de Jeringa seleccionado"));
        ui->txtDia_Aplica->clear();
        ui->txtMes_Aplica->clear();
        ui->txtAno_Aplica->clear();
        ui->txtDia_Aplica->setFocus(Qt::OtherFocusReason);
    }
}

// ------------------------------------------------------------------ contraindications of the chosen biological

namespace {

// The person's events, for the biological whose lot was chosen.
class frmCIxUsr_Biol : public QDialog {
public:
    // The widgets get the dialog as parent, so Qt destroys them with it. The events are copied
    // into the cells here, and the rows need not outlive the constructor.
    frmCIxUsr_Biol(const QString& persona, const QString& biologico, const Filas& eventos, QWidget* padre)
        : QDialog(padre)
    {
        setObjectName(QStringLiteral("frmCIxUsr_Biol"));
        setWindowTitle(QStringLiteral("Contraindicaciones por biológico"));
        auto* l = new QVBoxLayout(this);
        auto* nombre = new QLabel(QStringLiteral("Usuario: ") + persona, this);
        nombre->setObjectName(QStringLiteral("lblUsuario"));
        auto* biol = new QLabel(QStringLiteral("Biológico: ") + biologico, this);
        biol->setObjectName(QStringLiteral("lblBiologico"));
        auto* g = new QTableWidget(this);
        g->setObjectName(QStringLiteral("grdContraI"));
        prepararGrid(g, {{QStringLiteral("Código"), 800}, {QStringLiteral("Evento"), 5000}});
        g->setRowCount(int(eventos.size()));
        for (int i = 0; i < eventos.size(); ++i) {
            ponerCelda(g, i, 0, eventos[i].texto(u"strCodEvento"));
            ponerCelda(g, i, 1, eventos[i].texto(u"strNomEvento"));
        }
        AjustarColumnasGrid(g);
        auto* cerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
        cerrar->setObjectName(QStringLiteral("cmdCerrar"));
        connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
        l->addWidget(nombre);
        l->addWidget(biol);
        l->addWidget(g);
        l->addWidget(cerrar, 0, Qt::AlignRight);
        resize(560, 300);
    }
};

}  // namespace

void EntradaDosis::Verificar_Contraindicaciones(const QString& numDoc, const QString& codBiol)
{
    const QString tipo = registro_.paciente.gCodTipoId;
    bool ok = true;
    // This first read asks whether at least one of the person's events is contraindicated for the
    // biological. Finding none, the usual case, ends the method without a message.
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT c.strNumDoc FROM tblBiologicosXContrain b INNER JOIN tblContrainPreca c"
                       " ON b.strCodEvento = c.strCodEvento WHERE c.strNumDoc = ? AND c.strCodTipoId = ?"
                       " AND b.strCodBiol = ?"),
        {numDoc, tipo, codBiol}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(Verificar_Contraindicaciones)"));
        return;
    }
    if (!f)
        return;
    critico(QStringLiteral("Este Biologico es CONTRAINDICADO para este usuario"), QStringLiteral("CUIDADO"));
    // The person's events, read by the whole identification: another person may share the number.
    const Filas eventos = gConexion.consultar(
        QStringLiteral("SELECT c.strCodEvento, e.strNomEvento FROM tblContrainPreca c INNER JOIN tblEventContra e"
                       " ON c.strCodEvento = e.strCodEvento WHERE c.strNumDoc = ? AND c.strCodTipoId = ?"
                       " ORDER BY e.strNomEvento"),
        {numDoc, tipo}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(Verificar_Contraindicaciones)"));
        return;
    }
    const int fila = p_.grdLotes->currentRow();
    // The dialog lives on the stack and exec waits until it is closed, so the choice of the lot
    // goes on after the user has seen the list. The biological's name is taken from the row still
    // selected in the lot grid.
    frmCIxUsr_Biol w(ui->txtNomUsr_0->text(), fila >= 0 ? textoCelda(p_.grdLotes, fila, 0) : QString(), eventos,
                     &w_.widget());
    w.exec();
}

// ------------------------------------------------------------------ place of application

namespace {

// The record's code of each level of the place of application.
std::array<std::pair<NivelGeo, QString*>, 6> codigosDelLugar(DosisActual& d)
{
    using N = NivelGeo;
    // Pairs each level with a pointer into the record that was passed in, from the country down to
    // the institution. The pointers let the same table serve for reading and for writing, and they
    // are valid as long as that record exists.
    return {{{N::Pais, &d.gCodPais_R},
             {N::Region, &d.gCodRegion_R},
             {N::Depto, &d.gCodDepto_R},
             {N::SubReg, &d.gCodSubReg_R},
             {N::Mpio, &d.gCodMpio_R},
             {N::IPS, &d.gCodIPS_R}}};
}

}  // namespace

void EntradaDosis::codigosALaCascada()
{
    // The cascade keeps codes of its own. They are set from the record before a list is taken,
    // because predeterminarLugar and others write the record directly; codigosAlRegistro brings
    // the result back afterwards.
    for (const auto& [n, codigo] : codigosDelLugar(registro_.dosis))
        lugar_.fijar(n, *codigo);
}

void EntradaDosis::codigosAlRegistro()
{
    for (const auto& [n, codigo] : codigosDelLugar(registro_.dosis))
        *codigo = lugar_.codigo(n);
}

// A list left showing a name holds its code; only a name other than the one it showed
// when it took the focus loads the lists below it (the rules are in prepararLugar).
void EntradaDosis::cmbPais_R_LostFocus()
{
    codigosALaCascada();
    // The codes are copied back even if nothing was taken, so the record and the cascade agree
    // before the method decides whether to stop.
    const bool tomado = lugar_.tomar(NivelGeo::Pais);
    codigosAlRegistro();
    const QString t = ui->cmbPais_R->currentText();
    if (!tomado || t == p_.antPais_R)
        return;
    // Reached when the name really changed. Loading the lower lists for an unchanged name would
    // wipe a department and municipality already chosen. The new name is remembered afterwards for
    // the next comparison.
    lugar_.recargarDebajo(NivelGeo::Pais);
    p_.antPais_R = t;
}

void EntradaDosis::cmbDepto_R_LostFocus()
{
    codigosALaCascada();
    const bool tomado = lugar_.tomar(NivelGeo::Depto);
    codigosAlRegistro();
    const QString t = ui->cmbDepto_R->currentText();
    if (!tomado || t == registro_.paciente.gAntDepto_R)
        return;
    lugar_.recargarDebajo(NivelGeo::Depto);
    // The last department is kept with the person's data in the record, while the country and
    // municipality are remembered in the panel.
    registro_.paciente.gAntDepto_R = t;
}

void EntradaDosis::cmbMpio_R_LostFocus()
{
    codigosALaCascada();
    const bool tomado = lugar_.tomar(NivelGeo::Mpio);
    codigosAlRegistro();
    // antMpio_R is compared but not updated here: cmbIPS_R_GotFocus uses the same value to know
    // that the institutions must be read again.
    if (!tomado || ui->cmbMpio_R->currentText() == p_.antMpio_R)
        return;
    lugar_.recargarDebajo(NivelGeo::Mpio);
}

void EntradaDosis::cmbIPS_R_GotFocus()
{
    // Rebuilt at every focus while the municipality differs from when it last had the focus.
    if (ui->cmbMpio_R->currentText() == p_.antMpio_R)
        return;
    const DosisActual& d = registro_.dosis;
    vaciar(ui->cmbIPS_R);
    vaciar(ui->cmbCodIps_R);
    bool ok = true;
    // Takes the institutions of the municipality that report vaccination. The place codes must be
    // in the record by then, which the handlers of the lists above see to when focus leaves them.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodPrestador, strNomPrestador FROM tblPrestador WHERE strCodPais = ? AND strCodDepto = ?"
                       " AND strCodMpio = ? AND logInformanVac = ? ORDER BY strNomPrestador"),
        {d.gCodPais_R, d.gCodDepto_R, d.gCodMpio_R, true}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(cmbIPS_R_GotFocus)"));
        return;
    }
    const QSignalBlocker b1(ui->cmbIPS_R), b2(ui->cmbCodIps_R);
    for (const Fila& f : filas) {
        // Both lists get the same rows in the same order, so one index means the same institution
        // in each.
        ui->cmbIPS_R->addItem(f.texto(u"strNomPrestador"), f.texto(u"strCodPrestador"));
        ui->cmbCodIps_R->addItem(f.texto(u"strCodPrestador"), f.texto(u"strCodPrestador"));
    }
    // Adding the first entry to an empty combo box makes it the current one. Going back to -1
    // keeps the first institution from looking as if the user had chosen it.
    ui->cmbIPS_R->setCurrentIndex(-1);
    ui->cmbCodIps_R->setCurrentIndex(-1);
    if (ui->cmbIPS_R->isEditable())
        ui->cmbIPS_R->setEditText(QString());
}

void EntradaDosis::cmbIPS_R_LostFocus()
{
    DosisActual& d = registro_.dosis;
    codigosALaCascada();
    const bool tomado = lugar_.tomar(NivelGeo::IPS);
    codigosAlRegistro();
    if (!tomado)
        return;
    // An institution without a tax number stops here: its code box and its vaccinators are not
    // loaded, and the registration also refuses an empty number.
    strNitIPS = Traer_Nit_IPS(d.gCodIPS_R);
    if (strNitIPS.isEmpty()) {
        MsgBox(QStringLiteral("Para registrar vacunas de esta prestadora debe actualizar el NIT.") + QLatin1Char('\n') +
                   QStringLiteral("Tablas/Seguridad Social/Instituciones Prestadoras de Servicios de Salud"),
               Icono::Ninguno, Botones::Aceptar);
        return;
    }
    // An editable list can show the code even when it is not among its entries; a fixed one can
    // only select an entry it has.
    if (ui->cmbCodIps_R->isEditable())
        ui->cmbCodIps_R->setEditText(d.gCodIPS_R);
    else
        mostrarTexto(ui->cmbCodIps_R, d.gCodIPS_R);
    p_.txtCodIPS_R->setText(d.gCodIPS_R);
    CargarComboWHERE(QStringLiteral("tblVacunadores"), {{QStringLiteral("strCodPrestador"), d.gCodIPS_R}},
                     QStringLiteral("strNomVacunador"), QStringLiteral("strCodVacunador"), ui->cmbVacunador);
}

void EntradaDosis::cmbCodIps_R_LostFocus()
{
    const QString codigo = ui->cmbCodIps_R->currentText();
    if (codigo.isEmpty())
        return;
    const QString nombre = TraerNombre(QStringLiteral("tblPrestador"), QStringLiteral("strNomPrestador"),
                                       {{QStringLiteral("strCodPrestador"), codigo}});
    // Shows the name that belongs to the typed code. A fixed list without that name is left with
    // no choice, so it does not show an institution other than the one of the code.
    if (ui->cmbIPS_R->isEditable())
        ui->cmbIPS_R->setEditText(nombre);
    else if (!mostrarTexto(ui->cmbIPS_R, nombre))
        ui->cmbIPS_R->setCurrentIndex(-1);
    p_.txtCodIPS_R->setText(codigo);
}

// The place of a bound user's institution, given at every entry into the tab: its
// codes (the region and subregion found by code), its tax number, the place lists
// showing it (disabled) and its vaccinators. The cascade's own lock is not used here:
// it finds the region and subregion by name and disables the lists even for a code
// that names no institution.
void EntradaDosis::predeterminarLugar()
{
    // An empty code means the user is not bound to an institution and the place stays free to
    // choose.
    if (gCodIPSUsuario.isEmpty())
        return;
    DosisActual& d = registro_.dosis;
    d.gCodPais_R = QStringLiteral("057");
    // The institution code starts with the place: in "05001..." the first two characters, "05",
    // are the department and the next three, "001", the municipality.
    d.gCodDepto_R = gCodIPSUsuario.mid(0, 2);
    d.gCodRegion_R = TraerRegion_deDepto(d.gCodPais_R, d.gCodDepto_R);
    d.gCodMpio_R = gCodIPSUsuario.mid(2, 3);
    // The order of these lines matters: the region is found from the country and department, and
    // the subregion needs the region as well as the municipality.
    d.gCodSubReg_R = TraerSubRegion_deMpio(d.gCodPais_R, d.gCodRegion_R, d.gCodDepto_R, d.gCodMpio_R);
    d.gCodIPS_R = gCodIPSUsuario;
    strNitIPS = Traer_Nit_IPS(d.gCodIPS_R);
    PredeterminarIPSUsuario(ui->cmbPais_R, ui->cmbDepto_R, ui->cmbMpio_R, ui->cmbIPS_R, d.gCodPais_R, d.gCodDepto_R,
                            d.gCodMpio_R, d.gCodIPS_R);
    CargarComboWHERE(QStringLiteral("tblVacunadores"), {{QStringLiteral("strCodPrestador"), d.gCodIPS_R}},
                     QStringLiteral("strNomVacunador"), QStringLiteral("strCodVacunador"), ui->cmbVacunador);
}

// ------------------------------------------------------------------ registration

void EntradaDosis::copiarDosis()
{
    const Panel& p = p_;
    // Asking the window for its record takes the other boxes into it; the lines below add those
    // that belong to this panel, together with the tax number.
    RegistroVacunacionActual& r = w_.registro();
    DosisActual& d = r.dosis;
    d.cmbVia = p.cmbVia->currentText();
    d.cmbSitioAplica = p.cmbSitioAplica->currentText();
    d.txtLoteBiol = p.txtLoteBiol->text();
    d.txtLoteJer = p.txtLoteJer->text();
    d.optOficial_B = p.optOficial_B->isChecked();
    d.optPrivado_B = p.optPrivado_B->isChecked();
    d.optOficial_J = p.optOficial_J->isChecked();
    d.optPrivado_J = p.optPrivado_J->isChecked();
    d.strNitIPS = strNitIPS;
}

void EntradaDosis::cerrarEntradaDosis()
{
    DosisActual& d = registro_.dosis;
    // Cleans up after a registered dose. The panel is emptied while the entry is still open, then
    // the buttons return to their idle state, and olvidarLote and the lines after it clear what
    // the panel reset leaves in the record.
    InicializarPanelAplicacion();
    mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
    ui->fraAplica->hide();
    ui->lblAmbito->hide();
    ui->cmbAmbito->hide();
    // From here cmdAceptar_Click returns at once, so a shortcut cannot register the same dose a
    // second time.
    logAplicacionEnCurso = false;
    ui->cmdAceptar->hide();
    ui->cmdIngre->show();
    ui->cmdVerVac->show();
    ui->cmdCancelar_R->setText(QStringLiteral("&Cerrar"));
    // Lets the next dose show its age, schedule and interval notices afresh.
    mu::gMsjEdadSinHistoria = mu::gMsjSinEsquema = mu::gMsjIntervalo = mu::gMsjIntervaloUnidad = false;
    OcultarPanelAplicacion();
    olvidarLote();
    d.gAplCodVacunaReg.clear();
    d.gAplTipoApli.clear();
    d.gAplNumApli = 0;
    p_.vacunaAceptada.clear();
    p_.fechaPropuesta.clear();
    ui->cmdAceptar->setEnabled(true);
    // The button was shown above, before it is given the focus: a hidden widget cannot hold it.
    ui->cmdIngre->setFocus(Qt::OtherFocusReason);
}

// Registers the dose in stages: renewed checks of vaccine and date, required boxes, reception
// dates, codes looked up again, the user's confirmation, a last look at the codes, and then
// RegistrarDosis. A return before that call writes no dose.
void EntradaDosis::cmdAceptar_Click()
{
    Panel& p = p_;
    DosisActual& d = registro_.dosis;
    if (!logAplicacionEnCurso)
        return;
    // A shortcut leaves no box: a vaccine or a date changed since they were checked is checked now.
    if (ui->cmbVacuna_Aplic->currentText() != p.vacunaAceptada || d.gAplCodVacunaReg.isEmpty())
        cmbVacuna_Aplic_LostFocus();
    else if (fechaDeCajas(ui->txtDia_Aplica->text(), ui->txtMes_Aplica->text(), ui->txtAno_Aplica->text()) !=
             p.fechaPropuesta)
        Validar_Fecha_Aplic();
    // Stands for "no syringe date". As text it sorts below a real date, so the comparison with the
    // reception date passes when no syringe was chosen.
    if (p.strFechaRecepLoteJer.isEmpty())
        p.strFechaRecepLoteJer = QStringLiteral("0000/00/00");
    const auto falla = [](const QString& mensaje, QWidget* foco) {
        critico(mensaje);
        if (foco)
            foco->setFocus(Qt::OtherFocusReason);
    };
    const QString dia = ui->txtDia_Aplica->text(), mes = ui->txtMes_Aplica->text(), ano = ui->txtAno_Aplica->text();
    // The conditions are evaluated while the table is built, so it must come after the renewed
    // checks above. Its order follows the screen, and the loop reports just the first gap, with
    // the box to go to or none.
    const struct {
        bool falta;
        const char* mensaje;
        QWidget* foco;
    } checks[] = {
        {ui->cmbPais_R->currentText().isEmpty(), "Debe seleccionar el país", ui->cmbPais_R},
        {ui->cmbDepto_R->currentText().isEmpty(), "Debe seleccionar el departamento", ui->cmbDepto_R},
        {ui->cmbMpio_R->currentText().isEmpty(), "Debe seleccionar el municipio", ui->cmbMpio_R},
        {ui->cmbIPS_R->currentText().isEmpty(), "Debe seleccionar la institución prestadora", ui->cmbIPS_R},
        {d.gAplCodVacunaReg.isEmpty() || ui->cmbVacuna_Aplic->currentText().isEmpty(), "Debe seleccionar la vacuna",
         ui->cmbVacuna_Aplic},
        {dia.isEmpty(), "Debe suministrar el día de aplicación de la vacuna", ui->txtDia_Aplica},
        {mes.isEmpty(), "Debe suministrar el mes de aplicación de la vacuna", ui->txtMes_Aplica},
        {ano.isEmpty(), "Debe suministrar el Año de aplicación de la vacuna", ui->txtAno_Aplica},
        {ano.toInt() > QDate::currentDate().year(),
         "El Año de aplicación de la vacuna debe ser menor o igual al año actual", ui->txtAno_Aplica},
        {ui->txtDosis_R->text().isEmpty(), "No se ha especificado el número de la dosis o refuerzo para este biológico",
         nullptr},
        {d.gAplCodLote.isEmpty(), "Debe seleccionar el lote del cual va a aplicar el biológico", nullptr},
        {p.logRequiereJeringa && d.strLoteJeringa.isEmpty(), "Debe seleccionar el lote de la jeringa que va a utilizar",
         p.grdJeringas},
        {p.cmbVia->currentText().isEmpty(), "Debe seleccionar la via de aplicacion del biológico", p.cmbVia},
        {p.cmbSitioAplica->currentText().isEmpty(), "Debe seleccionar el sitio de aplicacion", p.cmbSitioAplica},
        {ui->cmbVacunador->currentText().isEmpty(), "Debe seleccionar el vacunador", ui->cmbVacunador},
        {ui->cmbAmbito->currentText().isEmpty(), "Debe seleccionar el ámbito de realización del procedimiento",
         ui->cmbAmbito},
        {ui->txtVrProc->text().isEmpty(), "Debe suministrar el valor del procedimiento", ui->txtVrProc},
        {strNitIPS.isEmpty(),
         "Para registrar vacunas de esta prestadora debe actualizar el NIT:Tablas/Seguridad Social/Instituciones "
         "Prestadoras de Servicios de Salud",
         nullptr},
    };
    for (const auto& c : checks)
        if (c.falta) {
            // The messages are plain char texts with accented letters, hence the conversion from
            // UTF-8.
            falla(QString::fromUtf8(c.mensaje), c.foco);
            return;
        }
    // Joined by hand in year, month, day order, to be compared as text with the reception dates.
    const QString fecha = ano + QLatin1Char('/') + mes + QLatin1Char('/') + dia;
    for (const auto& [recepcion, mensaje] :
         {std::pair{p.strFechaRecepLoteBiol, "la fecha de aplicación de la vacuna, no debe ser menor que la fecha de "
                                             "ingreso del lote del Biologico seleccionado"},
          std::pair{p.strFechaRecepLoteJer, "la fecha de aplicación de la vacuna, no debe ser menor que la fecha de "
                                            "ingreso del lote de la Jeringa seleccionado"}})
        if (!recepcion.isEmpty() && fecha < recepcion) {
            critico(QString::fromUtf8(mensaje));
            ui->txtDia_Aplica->clear();
            ui->txtMes_Aplica->clear();
            ui->txtAno_Aplica->clear();
            ui->txtDia_Aplica->setFocus(Qt::OtherFocusReason);
            return;
        }
    // The codes the road needs are looked up again from what the lists show now.
    cmbVia_LostFocus();
    cmbSitioAplica_LostFocus();
    cmbVacunador_LostFocus();
    cmbAmbito_LostFocus();
    // An answer other than yes leaves the entry as typed, so the user can correct it and accept
    // again.
    if (MsgBox(QStringLiteral("¿ Están correctos los datos ?"), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    copiarDosis();
    RegistroVacunacionActual& r = registro_;
    // The earlier checks looked mostly at what the boxes show; this one looks at the codes behind
    // them. A name whose code was not found, or an age that was not worked out and is still 0, is
    // caught here before anything is written.
    if (r.paciente.txtDocIdentidad.isEmpty() || d.gAplCodBiolReg.isEmpty() || d.gCodIPS_R.isEmpty() ||
        r.paciente.gCodTipoId.isEmpty() || d.gAplCodVacunaReg.isEmpty() || d.gAplTipoApli.isEmpty() ||
        strNitIPS.isEmpty() || d.gUnidadEdadResumen.isEmpty() || d.gEdadResumen == 0 || d.gAplNumApli == 0) {
        critico(QStringLiteral("Verifique si realmente registró todos los datos requeridos..."),
                QStringLiteral("VERIFIQUE"));
        ui->cmbVacuna_Aplic->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The road writes everything in one transaction and reports its own failure; a
    // failed dose leaves the entry as typed. What it met is shown once it is over.
    AvisosModulo avisos;
    const bool registrada = mu::RegistrarDosis(r, avisos);
    MostrarAvisos(avisos);
    if (!registrada)
        return;
    // Reached after a successful registration alone, since closing the entry erases the typed
    // dose.
    cerrarEntradaDosis();
}

}  // namespace vk
