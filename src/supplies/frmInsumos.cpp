/*
 * Records stock movements of one lot of a supply, biological or syringe, at one institution and
 * sector. The place, institution, supply and sector narrow the lots offered; picking or typing a
 * lot loads its balance, expiry date and unit value. mSaldoLote and mCantInsumo keep the stored
 * balances of lot and supply, and CALCULAR_SALDOS previews from them what a movement would leave.
 * A movement type has to be applied before that, since its attributes decide the sign. Saving
 * checks the boxes again, hands a MovimientoKardex to GrabarMovimientoKardex and reloads the grid.
 */
#include "frmInsumos.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "Conexion.h"
#include "Consultas.h"
#include "DescriptoresCatalogos.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "Formatos.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "GrabacionKardex.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "MovimientoMensual.h"
#include "Permisos.h"
#include "frmMovimientosLote.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <limits>

namespace vk {

// Institution code that the lot, balance and minimum queries of this window filter by. It is a
// global, so its value outlives the dialog; cmbPrestadora_Elegido and PresetIPSUsuario set it.
QString gCodIPSKardex;
// Sector, "O" or "P", of the lot whose movements are being viewed; emptied when this window loads
// and set by cmdVerMovi_Click.
QString gSectorLote;
// Balance of the lot whose movements are being viewed; it goes back to 0 at the start of
// cmdVerMovi_Click, so a refused request leaves 0 here.
qint32 gSaldoLoteActual = 0;

namespace {

const QString kError = QStringLiteral("frmInsumos(%1)");

// Builds the place name that goes with an error: "Form_Load" becomes "frmInsumos(Form_Load)".
QString ubic(const char* p)
{
    return kError.arg(QLatin1String(p));
}

// A number as the boxes show it ("1,250.50").
double leerNumero(const QString& texto)
{
    QString t = texto;
    // Thousands commas have to go before the conversion, which would otherwise fail and give 0.
    // "1,250.50" is read as 1250.5; an empty or non-numeric text is read as 0.
    t.remove(QLatin1Char(','));
    return t.trimmed().toDouble();
}

// Drops the decimals without rounding: "1,250.90" gives 1250. Empty text gives 0, which callers
// use as "no quantity".
qint64 leerEntero(const QString& texto)
{
    return qint64(leerNumero(texto));
}

QString formato2(double v)
{
    return formatoNumero(v, 2);
}

// The unit value as the box shows it. The box takes twelve typed characters, but
// the thousands separators of a large value make it longer: the box widens to
// hold it rather than cut it, since the save reads the value back from the box.
void mostrarValorUnitario(QLineEdit* c, double valor)
{
    const QString t = formato2(valor);
    // The limit is raised before the text is set, because a line edit cuts a text longer than its
    // maximum. "1,234,567.89" fits in the usual 12 characters; "12,345,678.90" raises the limit to
    // 13, and a later short value brings it back to 12.
    c->setMaxLength(std::max(12, int(t.size())));
    c->setText(t);
}

// The code travels as the item's data while the list shows the name. With no item chosen, as when
// text was typed into an editable list, the answer is an empty string.
QString codigoDe(const QComboBox* lista)
{
    return lista->currentIndex() < 0 ? QString() : lista->currentData().toString();
}

// Read-only instead of disabled: the box can still take the focus and be read.
// txtValUnit_LostFocus also relies on this state to leave the value of an existing lot alone.
void bloquear(QLineEdit* c, bool si)
{
    c->setReadOnly(si);
}

// A date "yyyy/MM/dd" from the boxes, invalid when the boxes do not make one.
QDate fechaDe(const QString& dia, const QString& mes, const QString& ano)
{
    // A short year such as "24" would make a valid date in the first century, so it is refused
    // before the conversion.
    if (ano.size() != 4)
        return {};
    // Text that is not a number converts to 0, and QDate takes neither day 0 nor month 0, so
    // letters and dates such as 2023/02/30 both come out invalid.
    return QDate(ano.toInt(), mes.toInt(), dia.toInt());
}

}  // namespace

frmInsumos::frmInsumos(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmInsumos"));
    // Comes before Form_Load, which writes to the boxes and lists at once.
    construir();
    Form_Load();
}

frmInsumos::~frmInsumos() = default;

// Stands in for the "leaving the box" handlers: the widget that loses the focus decides which
// check runs. Apart from the three picking keys on the grid, events are answered with false and go
// on to the widget as usual.
bool frmInsumos::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter or the space bar on a row of the lots grid picks that lot, as a click
    // does; Enter there must not reach the save button.
    if (objeto == grdLotes && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) {
            grdLotes_Click(grdLotes->currentRow());
            return true;
        }
        return false;
    }
    if (evento->type() == QEvent::FocusIn) {
        // Entering a movement date box, the unit value or the quantity selects its contents, so
        // typing replaces the old figure.
        if (auto* c = qobject_cast<QLineEdit*>(objeto))
            if (c == txtDia_Recepcion || c == txtMes_Recepcion || c == txtAno_Recepcion || c == txtValUnit ||
                c == txtCant_Movi)
                SeleccionarTexto(c);
        return false;
    }
    // While a handler or a question is at work, its message boxes and setFocus calls move the
    // focus too; mEnMensaje keeps those moves from starting a second check inside the first.
    // mCerrando does the same while the dialog closes.
    if (evento->type() != QEvent::FocusOut || mCerrando || mEnMensaje)
        return false;
    const auto razon = static_cast<QFocusEvent*>(evento)->reason();
    // Switching to another window or opening a popup list does not count as leaving the box, so a
    // half-typed value is not judged then.
    if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
        return false;
    // Raised around the dispatch below and lowered after it; an early return added between the two
    // would leave the focus checks switched off.
    mEnMensaje = true;
    if (objeto == cmbLotes)
        cmbLotes_LostFocus();
    else if (objeto == cmbTipoMovto) {
        // Left with a type it refused for want of a lot (that refusal was already said), the
        // list's type is applied once the lot is there.
        if (!tipoMostradoAplicado() && !cmbLotes->currentText().trimmed().isEmpty())
            cmbTipoMovto_Elegido();
    } else if (objeto == txtDia_Venc)
        txtDia_LostFocus(txtDia_Venc, true);
    else if (objeto == txtMes_Venc)
        txtMes_Venc_LostFocus();
    else if (objeto == txtAno_Venc)
        txtAno_Venc_LostFocus();
    else if (objeto == txtDia_Recepcion)
        txtDia_LostFocus(txtDia_Recepcion, false);
    else if (objeto == txtMes_Recepcion)
        txtMesAno_Recepcion_LostFocus(true);
    else if (objeto == txtAno_Recepcion)
        txtMesAno_Recepcion_LostFocus(false);
    else if (objeto == txtCant_Movi)
        txtCant_Movi_LostFocus();
    else if (objeto == txtValUnit)
        txtValUnit_LostFocus();
    mEnMensaje = false;
    return false;
}

// ------------------------------------------------------------------ load

void frmInsumos::Form_Load()
{
    // Left empty until the movements of a lot are asked for, so a sector from an earlier use of
    // the window does not linger.
    gSectorLote.clear();
    setWindowTitle(gInstitucion + QStringLiteral(" - ") + QStringLiteral("Kardex"));
    mFormaOperacion.clear();
    mConcepto.clear();
    TitulosGridLotes();
    CargarCombosVarios();
    const QDate hoy = QDate::currentDate();
    // Day and month are padded to two digits, 5 becoming "05", the same form the box handlers give
    // to typed values.
    txtDia_Recepcion->setText(QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    txtMes_Recepcion->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    txtAno_Recepcion->setText(QString::number(hoy.year()));
    // Zero rather than empty: the minimum quantity has to hold some text for the save to accept
    // it, and a supply without a minimum counts as 0.
    for (QLineEdit* c : {txtSaldoCant_Insumo, txtCant_Saldo_lote, txtValTot_Saldo_lote, txtSaldoVr_Insumo, txtCantMin})
        c->setText(QStringLiteral("0"));
    mSaldoLote = 0;
    mSaldoActual = 0;
    optOficial->setChecked(true);
    // Kept in step with the radio button set just above, because the closed-month tests take the
    // sector from mSector and not from the button.
    mSector = QStringLiteral("O");
    if (!CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"),
                     cmbPais_P)) {
        Mostrar_Error(ubic("Form_Load"));
        return;
    }
    mCodPais = gCodPais;
    {
        // The country is preselected without raising the list's signals; mCodPais is set by hand
        // above and the departments are loaded below.
        const QSignalBlocker b(cmbPais_P);
        elegirCodigo(cmbPais_P, gCodPais);
    }
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto_P);
    // The save right is always that of the kardex option, however the window was opened.
    PermisosBoton(QStringLiteral("mnuKard"), this, cmdGrabar, kAccionGrabar);
    // A user bound to an institution starts with the whole place chosen; others start with just
    // the country.
    if (!gCodIPSUsuario.isEmpty())
        PresetIPSUsuario();
}

// Derives the place from the institution code itself: characters 1-2 are the department and 3-5
// the municipality, so "0500112345" gives "05" and "001". The country is fixed.
void frmInsumos::PresetIPSUsuario()
{
    mCodPais = QStringLiteral("057");
    mCodDepto = gCodIPSUsuario.left(2);
    mCodMpio = gCodIPSUsuario.mid(2, 3);
    mCodRegion = TraerRegion_deDepto(mCodPais, mCodDepto);
    // The subregion lookup takes the region found on the line before, so the two cannot change
    // places.
    mCodSubReg = TraerSubRegion_deMpio(mCodPais, mCodRegion, mCodDepto, mCodMpio);
    // Set before the lists are preset, so that code running during the preset already finds the
    // right institution.
    gCodIPSKardex = gCodIPSUsuario;
    PredeterminarIPSUsuario(cmbPais_P, cmbDepto_P, cmbMpio_P, cmbPrestadora, mCodPais, mCodDepto, mCodMpio,
                            gCodIPSUsuario);
    // The preset lists' own handling may look the codes up by name: the bound codes stand.
    mCodPais = QStringLiteral("057");
    mCodDepto = gCodIPSUsuario.left(2);
    mCodMpio = gCodIPSUsuario.mid(2, 3);
    mCodRegion = TraerRegion_deDepto(mCodPais, mCodDepto);
    mCodSubReg = TraerSubRegion_deMpio(mCodPais, mCodRegion, mCodDepto, mCodMpio);
    gCodIPSKardex = gCodIPSUsuario;
}

// ------------------------------------------------------------------ lists

void frmInsumos::CargarCombosVarios()
{
    // Reloads the four lists without putting back what was chosen in them; RefrescarCombosVarios
    // is the variant that keeps the choices.
    CargarCombo(QStringLiteral("tblLaboratorios"), QStringLiteral("strCodLab"), QStringLiteral("strNomLab"),
                cmbLaboratorios);
    CargarCombo(QStringLiteral("tblTiposPresentacionBiol"), QStringLiteral("strcodpresent"),
                QStringLiteral("strNompresent"), cmbTiposPresentacion);
    CargarCombo(QStringLiteral("tblFormasInsumos"), QStringLiteral("strCodForma"), QStringLiteral("strNomForma"),
                cmbFormasInsumo);
    CargarCombo(QStringLiteral("tblTiposMovto"), QStringLiteral("strcodTipoMov"), QStringLiteral("strNomTipoMov"),
                cmbTipoMovto);
}

// Reloads the same four lists after a catalogue may have changed, keeping what the user had
// chosen. The choice is found again by its code, so a renamed entry is still recognised and
// appears under its new name.
void frmInsumos::RefrescarCombosVarios()
{
    const struct {
        QComboBox* lista;
        const char *tabla, *codigo, *nombre;
    } listas[] = {{cmbLaboratorios, "tblLaboratorios", "strCodLab", "strNomLab"},
                  {cmbTiposPresentacion, "tblTiposPresentacionBiol", "strcodpresent", "strNompresent"},
                  {cmbFormasInsumo, "tblFormasInsumos", "strCodForma", "strNomForma"},
                  {cmbTipoMovto, "tblTiposMovto", "strcodTipoMov", "strNomTipoMov"}};
    for (const auto& l : listas) {
        // Code and text are read before CargarCombo refills the list, since afterwards there would
        // be nothing to restore from.
        const QString codigo = codigoDe(l.lista);
        const QString texto = l.lista->currentText();
        // Silences this list until the end of its turn in the loop, so emptying and refilling it
        // does not run the handlers of a user choice.
        const QSignalBlocker b(l.lista);
        CargarCombo(QLatin1String(l.tabla), QLatin1String(l.codigo), QLatin1String(l.nombre), l.lista);
        if (!codigo.isEmpty() && elegirCodigo(l.lista, codigo))
            continue;
        // Reached when nothing had been chosen or the code is gone from the catalogue. The list is
        // left without a choice, and an editable one gets its typed text back.
        l.lista->setCurrentIndex(-1);
        if (l.lista->isEditable())
            l.lista->setEditText(texto);
    }
}

// Takes "B" for biologicals or "I" for the supplies table. The "I" is a letter for this call
// alone: elsewhere in the window the second kind is "J". With another letter the list stays empty
// and no error is shown.
void frmInsumos::CargarComboInsumos(const QString& letra)
{
    const QSignalBlocker b(cmbInsumos);
    cmbInsumos->clear();
    bool ok = true;
    if (letra == QLatin1String("B"))
        ok = CargarCombo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"), QStringLiteral("strNomBiol"),
                         cmbInsumos);
    else if (letra == QLatin1String("I"))
        ok = CargarCombo(QStringLiteral("tblInsumos"), QStringLiteral("strCodInsumo"), QStringLiteral("strNomInsumo"),
                         cmbInsumos);
    if (!ok)
        Mostrar_Error(ubic("CargarComboInsumos"));
}

// Offers the lots the institution has for the supply, including those with a zero balance, which
// the grid leaves out. If the query fails the list stays empty, as it was cleared beforehand.
void frmInsumos::CargarComboLotes(const QString& sector)
{
    const QSignalBlocker b(cmbLotes);
    cmbLotes->clear();
    QString sql = QStringLiteral("SELECT strNroLote FROM tblKardeencabeinst WHERE strCodProducto = ? AND"
                                 " strCodPrestador = ?");
    QVariantList v{mCodInsumo, gCodIPSKardex};
    // With no sector given the filter is dropped. As the grouping below includes the sector, a lot
    // held in both sectors is then listed twice.
    if (sector == QLatin1String("O") || sector == QLatin1String("P")) {
        sql += QStringLiteral(" AND strSector = ?");
        v.append(sector);
    }
    sql += QStringLiteral(" GROUP BY strCodPrestador, strCodProducto, strNroLote, strSector ORDER BY strNroLote");
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, v, &ok);
    if (!ok) {
        Mostrar_Error(ubic("CargarComboLotes"));
        return;
    }
    for (const Fila& f : filas)
        cmbLotes->addItem(f.texto(u"strNroLote"));
    // Adding the first item to an empty combo box selects it, so the choice is undone here;
    // otherwise the first lot would look as if the user had picked it.
    cmbLotes->setCurrentIndex(-1);
    cmbLotes->setEditText(QString());
}

// Empties the grid down to its headings and one blank row. Clicking that row is how the user asks
// for a clean start, because grdLotes_Click finds no lot number in it.
void frmInsumos::TitulosGridLotes()
{
    grdLotes->clear();
    // Column positions are a contract with CargarGridLotes, which fills them, and grdLotes_Click,
    // which reads them by number: 1 lot, 2 balance, 3 unit value, 4 total, 5 expiry date, 6
    // producer, 7 sector, 8 presentation, 9 form, 10 prefilled. Moving one means changing the
    // three methods.
    grdLotes->setColumnCount(11);
    grdLotes->setRowCount(1);
    grdLotes->setHorizontalHeaderLabels({QString(), QStringLiteral("Nro.Lote"), QStringLiteral("Cantidad"),
                                         QStringLiteral("Vr.Unitario"), QStringLiteral("Vr.Total"),
                                         QStringLiteral("Fecha Venc."), QStringLiteral("Casa Productora"),
                                         QStringLiteral("Procedencia"), QStringLiteral("Presentación"),
                                         QStringLiteral("Forma"), QStringLiteral("Prellen")});
    grdLotes->setColumnHidden(0, true);
    AjustarColumnasGrid(grdLotes);
}

// Lists the lots with stock of one kind and sector, largest balance first, and adds up the
// supply's quantity and value on the way. Those sums become the base from which CALCULAR_SALDOS
// previews a movement, so the grid has to be loaded before a quantity is worked out.
void frmInsumos::CargarGridLotes(const QString& tipo, const QString& sector)
{
    limpiarOpciones(optPrellenado_SI, optPrellenado_NO);
    // Reset before the query, so the sums start from 0 on a reload instead of growing on top of
    // the previous ones.
    mValorInsumo = 0;
    mCantInsumo = 0;
    TitulosGridLotes();
    bool ok = true;
    // Form and presentation are joined with LEFT JOIN because a syringe is saved without them and
    // would vanish from the list otherwise. The producer is an INNER JOIN, as the save demands one
    // for both kinds.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT e.strNroLote, e.lngCantiActual AS SALDO_LOTE, e.intValorUni, e.dtmFechaVenc,"
                       " l.strNomLab, p.strNompresent, f.strNomForma, e.logBiolPrell"
                       " FROM tblKardeencabeinst e INNER JOIN tblLaboratorios l ON e.strCodlab = l.strCodLab"
                       " LEFT JOIN tblFormasInsumos f ON e.strCodformaprod = f.strCodForma"
                       " LEFT JOIN tblTiposPresentacionBiol p ON e.strCodPresen = p.strcodpresent"
                       " WHERE e.strCodProducto = ? AND e.strTipoInsumo = ? AND e.strCodPrestador = ? AND"
                       " e.lngCantiActual > 0 AND e.strSector = ? ORDER BY e.lngCantiActual DESC, e.strNroLote"),
        {mCodInsumo, tipo, gCodIPSKardex, sector}, &ok);
    if (!ok) {
        Mostrar_Error(ubic("CargarGridLotes"));
        return;
    }
    // With no lots the blank row from TitulosGridLotes is kept.
    if (!filas.isEmpty())
        grdLotes->setRowCount(int(filas.size()));
    int r = 0;
    for (const Fila& f : filas) {
        const qint64 saldo = f.entero(u"SALDO_LOTE");
        const double valor = f.real(u"intValorUni");
        // The order of this list is the column order of the grid. A lot of 120 units at 1,250.50
        // shows 150,060.00 as its total.
        const QStringList celdas{QString(),
                                 f.texto(u"strNroLote"),
                                 QString::number(saldo),
                                 formato2(valor),
                                 formato2(double(saldo) * valor),
                                 f.texto(u"dtmFechaVenc"),
                                 f.texto(u"strNomLab"),
                                 sector == QLatin1String("O") ? QStringLiteral("Oficial") : QStringLiteral("No oficial"),
                                 f.texto(u"strNompresent"),
                                 f.texto(u"strNomForma"),
                                 f.logico(u"logBiolPrell") ? QStringLiteral("SI") : QStringLiteral("NO")};
        for (int c = 0; c < celdas.size(); ++c) {
            auto* it = new QTableWidgetItem(celdas[c]);
            // Balance, unit value and total are figures and line up on the right.
            if (c >= 2 && c <= 4)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdLotes->setItem(r, c, it);
        }
        // The running sum uses the unrounded value, not the formatted text of the cell.
        mValorInsumo += double(saldo) * valor;
        mCantInsumo += qint32(saldo);
        ++r;
    }
    txtSaldoVr_Insumo->setText(formato2(mValorInsumo));
    txtSaldoCant_Insumo->setText(formatoNumero(mCantInsumo, 0));
}

// Empties what describes a lot, leaving the lot number and the balances to the caller. The unit
// value is unlocked as well, since a lot not yet stored needs its price typed in.
void frmInsumos::LimpiarCamposLote()
{
    txtDia_Venc->clear();
    txtMes_Venc->clear();
    txtAno_Venc->clear();
    CargarCombo(QStringLiteral("tblLaboratorios"), QStringLiteral("strCodLab"), QStringLiteral("strNomLab"),
                cmbLaboratorios);
    CargarCombo(QStringLiteral("tblTiposPresentacionBiol"), QStringLiteral("strcodpresent"),
                QStringLiteral("strNompresent"), cmbTiposPresentacion);
    CargarCombo(QStringLiteral("tblFormasInsumos"), QStringLiteral("strCodForma"), QStringLiteral("strNomForma"),
                cmbFormasInsumo);
    txtValUnit->clear();
    txtValUnit->setEnabled(true);
    bloquear(txtValUnit, false);
    // The codes are emptied along with the lists, so no code is left behind from the lot shown
    // before.
    mCodForma.clear();
    mCodLab.clear();
    mCodPresentacion.clear();
}

// Clears the movement but not the lot, so another movement of the same lot can follow.
void frmInsumos::LimpiarCamposMovto()
{
    CargarCombo(QStringLiteral("tblTiposMovto"), QStringLiteral("strcodTipoMov"), QStringLiteral("strNomTipoMov"),
                cmbTipoMovto);
    txtDescripcion->clear();
    txtCant_Movi->clear();
    txtValTot_Movi->clear();
    // With the attributes gone, CALCULAR_SALDOS asks for a type instead of using the sign of the
    // previous movement.
    mFormaOperacion.clear();
    mConcepto.clear();
    mCodTipoMovto.clear();
    mOperaConcepto.clear();
}

// Brings the form back to its starting state when another supply is chosen: no lot, today as the
// movement date, figures at 0 and an empty grid. Place, institution, kind and sector are kept.
void frmInsumos::LimpiarCamposFormulario()
{
    {
        // The lot list is emptied quietly; its signals would announce a lot choice the user did
        // not make.
        const QSignalBlocker b(cmbLotes);
        cmbLotes->clear();
        cmbLotes->setEditText(QString());
    }
    txtDia_Venc->clear();
    txtMes_Venc->clear();
    txtAno_Venc->clear();
    const QDate hoy = QDate::currentDate();
    txtDia_Recepcion->setText(QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    txtMes_Recepcion->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    txtAno_Recepcion->setText(QString::number(hoy.year()));
    txtDescripcion->clear();
    for (QLineEdit* c : {txtValUnit, txtCant_Movi, txtCant_Saldo_lote, txtValTot_Movi, txtValTot_Saldo_lote})
        c->setText(QStringLiteral("0"));
    TitulosGridLotes();
    CargarCombosVarios();
}

// Loads the minimum quantity set for this supply at this institution, in the column of the chosen
// sector. CALCULAR_SALDOS compares the resulting balance with it.
void frmInsumos::TraerCantidades()
{
    if (cmbInsumos->currentText().isEmpty())
        return;
    QString sql = QStringLiteral("SELECT strCodInsumo, lngCantMinima_Ofi, lngCantMinima_Pri FROM tblInsumos_CantiMinXIPS"
                                 " WHERE strCodPrestador = ? AND strCodInsumo = ?");
    QVariantList v{gCodIPSKardex, mCodInsumo};
    // Biologicals and syringes come from separate tables, so the kind is added to tell their codes
    // apart once it is known.
    if (!tipoElegido().isEmpty()) {
        sql += QStringLiteral(" AND strTipoInsumo = ?");
        v.append(tipoElegido());
    }
    bool ok = true;
    const std::optional<Fila> f = gConexion.primeraFila(sql, v, &ok);
    if (!ok) {
        Mostrar_Error(ubic("TraerCantidades"));
        return;
    }
    // No minimum has been set: it counts as 0, and the lot's figures are emptied too. The supply's
    // total is also put to 0, so callers load the grid afterwards to show the real one.
    if (!f) {
        cmbLotes->setEditText(QString());
        txtCantMin->setText(QStringLiteral("0"));
        txtSaldoCant_Insumo->setText(QStringLiteral("0"));
        mSaldoLote = 0;
        mSaldoActual = 0;
        txtValUnit->clear();
        txtCant_Saldo_lote->clear();
        txtValTot_Saldo_lote->clear();
        return;
    }
    txtCodInsumo->setText(f->texto(u"strCodInsumo"));
    if (optOficial->isChecked())
        txtCantMin->setText(QString::number(f->entero(u"lngCantMinima_Ofi")));
    else if (optPrivado->isChecked())
        txtCantMin->setText(QString::number(f->entero(u"lngCantMinima_Pri")));
}

// ------------------------------------------------------------------ place and choices

void frmInsumos::cmbPais_Elegido()
{
    // An index below 0 means the list has no choice, as when it has just been emptied; the lists
    // that depend on it are then left alone.
    if (cmbPais_P->currentIndex() < 0)
        return;
    mCodPais = codigoDe(cmbPais_P);
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto_P);
}

void frmInsumos::cmbDepto_Elegido()
{
    if (cmbDepto_P->currentIndex() < 0)
        return;
    // Emptied before the lookup so that the region of the department chosen earlier cannot survive
    // it.
    mCodRegion.clear();
    mCodDepto = TraerCodigoDeptoActual(mCodPais, mCodRegion, cmbDepto_P->currentText());
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), mCodPais}, {QStringLiteral("strCodDepto"), mCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), cmbMpio_P);
}

void frmInsumos::cmbMpio_Elegido()
{
    if (cmbMpio_P->currentIndex() < 0)
        return;
    // As with the region above, the former subregion is dropped before the new municipality is
    // looked up.
    mCodSubReg.clear();
    mCodMpio = TraerCodigoMpioActual(mCodSubReg, mCodPais, mCodDepto, cmbMpio_P->currentText());
    CargarPrestadoras(mCodPais, mCodDepto, mCodMpio, cmbPrestadora);
}

void frmInsumos::cmbPrestadora_Elegido()
{
    if (cmbPrestadora->currentIndex() < 0)
        return;
    // Stored before the comparison below and before the grid is loaded, because the queries read
    // the institution from this global.
    gCodIPSKardex = codigoDe(cmbPrestadora);
    // Picking the same institution again stops here; going on would wipe the lot and movement the
    // user has been filling in.
    if (cmbPrestadora->currentText() == mPrestadoraAnterior)
        return;
    mPrestadoraAnterior = cmbPrestadora->currentText();
    TitulosGridLotes();
    CargarCombosVarios();
    // The supply stays chosen across institutions, so its lots are listed at once for the new one.
    // Without a supply or kind there is nothing to ask for.
    if (!cmbInsumos->currentText().isEmpty() && !tipoElegido().isEmpty())
        CargarGridLotes(tipoElegido(), optOficial->isChecked() ? QStringLiteral("O") : QStringLiteral("P"));
    LimpiarCamposMovto();
    txtCantMin->setText(QStringLiteral("0"));
    {
        const QSignalBlocker b(cmbLotes);
        cmbLotes->clear();
        cmbLotes->setEditText(QString());
    }
    txtDia_Venc->clear();
    txtMes_Venc->clear();
    txtAno_Venc->clear();
    limpiarOpciones(optPrellenado_SI, optPrellenado_NO);
    for (QLineEdit* c : {txtValUnit, txtCant_Movi, txtValTot_Movi, txtValTot_Saldo_lote})
        c->setText(QStringLiteral("0"));
    txtDescripcion->clear();
}

// Switches between biologicals ("B") and syringes ("J"): the supply list is replaced, and
// everything that belonged to the former supply or lot is emptied. The frame with the biological's
// data is hidden for syringes.
void frmInsumos::optTipo_Click(bool biologico)
{
    mTipoInsumo = biologico ? QStringLiteral("B") : QStringLiteral("J");
    lblInsumo->setText(biologico ? QStringLiteral("Biológico") : QStringLiteral("Jeringa"));
    fraDatosBiol->setVisible(biologico);
    txtCodInsumo->clear();
    CargarComboInsumos(biologico ? QStringLiteral("B") : QStringLiteral("I"));
    TitulosGridLotes();
    {
        const QSignalBlocker b(cmbLotes);
        // Lots belong to a supply, and after this switch none is chosen.
        cmbLotes->clear();
        cmbLotes->setEditText(QString());
    }
    CargarCombosVarios();
    txtDia_Venc->clear();
    txtMes_Venc->clear();
    txtAno_Venc->clear();
    // The supply's current quantity and value were those of the supply shown before:
    // with the list reloaded no supply is shown, and neither are its figures.
    for (QLineEdit* c : {txtCantMin, txtValUnit, txtCant_Saldo_lote, txtValTot_Saldo_lote, txtSaldoCant_Insumo,
                         txtSaldoVr_Insumo})
        c->setText(QStringLiteral("0"));
}

// Changes the sector and starts over with the lot, since the same lot number can be held in both
// sectors with its own balance. The supply stays chosen, and its lots, minimum and totals are
// loaded for the new sector.
void frmInsumos::optSector_Click(bool oficial)
{
    mSector = oficial ? QStringLiteral("O") : QStringLiteral("P");
    lbl_Saldo->setText(oficial ? QStringLiteral("Saldo x lote - Oficial") : QStringLiteral("Saldo x lote - No Oficial"));
    LimpiarColoresGrid(grdLotes);
    LimpiarCamposLote();
    LimpiarCamposMovto();
    txtValUnit->clear();
    mSaldoLote = 0;
    txtValUnit->setEnabled(true);
    bloquear(txtValUnit, false);
    CargarComboLotes(mSector);
    txtCant_Saldo_lote->setText(QStringLiteral("0"));
    txtValTot_Saldo_lote->setText(QStringLiteral("0"));
    for (QWidget* w : std::initializer_list<QWidget*>{fraDatosBiol, txtDia_Venc, txtMes_Venc, txtAno_Venc,
                                                      cmbLaboratorios, Frame1})
        w->setEnabled(true);
    // Runs before the grid is loaded: without a minimum on record it writes 0 as the supply's
    // quantity, and CargarGridLotes then puts the real total there. In the opposite order the 0
    // would stay on screen.
    TraerCantidades();
    if (!cmbInsumos->currentText().isEmpty()) {
        lblCantMin->setText(oficial ? QStringLiteral("Cant.mín.Oficial") : QStringLiteral("Cant.mín.No oficial"));
        lblCantMin->show();
        txtCantMin->show();
    }
    if (!tipoElegido().isEmpty())
        CargarGridLotes(tipoElegido(), mSector);
}

void frmInsumos::cmbInsumos_Elegido()
{
    fraPrellenado->setEnabled(true);
    // Done before the choice is examined, so the former supply's lot and figures go away even when
    // the list ends up without a choice.
    LimpiarCamposFormulario();
    if (cmbInsumos->currentIndex() < 0)
        return;
    // A biological's code is looked up by its name, whereas a syringe's code comes from the list
    // item. The frame for prefilled doses then follows gBiolPrellenado.
    if (optBiol->isChecked()) {
        mCodInsumo = TraerCodigoBiologico(cmbInsumos->currentText());
        fraPrellenado->setEnabled(gBiolPrellenado);
    } else {
        mCodInsumo = codigoDe(cmbInsumos);
    }
    // The three loads go from general to particular: the minimum, the lot list, then the grid,
    // whose total must be the last to reach the quantity box.
    TraerCantidades();
    if (!sectorElegido().isEmpty())
        CargarComboLotes(sectorElegido());
    if (!tipoElegido().isEmpty())
        CargarGridLotes(tipoElegido(), optOficial->isChecked() ? QStringLiteral("O") : QStringLiteral("P"));
}

// Identifies a lot by institution, supply, sector and number, for example
// "0500112345|012|O|AB123". Trimming and upper case make " ab123" and "AB123" the same lot, as the
// lookup and the save treat them.
QString frmInsumos::claveLote() const
{
    return QStringList{gCodIPSKardex, mCodInsumo, sectorElegido(), cmbLotes->currentText().trimmed().toUpper()}.join(
        QLatin1Char('|'));
}

void frmInsumos::cmbLotes_LostFocus()
{
    // The same lot left again: its lookup would empty what the user has filled since
    // (a new lot's producer, form, unit value...).
    const QString clave = claveLote();
    // Compared with the key of the last finished lookup; a change of institution, supply or sector
    // alters the key, so the same number is looked up again there.
    if (clave == mLoteConsultado)
        return;
    mFechaPrimerMvto.clear();
    const QString lote = cmbLotes->currentText().trimmed().toUpper();
    if (lote.isEmpty())
        return;
    QString sql = QStringLiteral(
        "SELECT e.lngCantiActual, e.intValorUni, l.strNomLab, e.dtmFechaVenc, p.strNompresent, f.strNomForma,"
        " e.strCodlab, e.strCodformaprod, e.strCodPresen, e.logBiolPrell FROM tblKardeencabeinst e"
        " LEFT JOIN tblFormasInsumos f ON e.strCodformaprod = f.strCodForma"
        " LEFT JOIN tblTiposPresentacionBiol p ON e.strCodPresen = p.strcodpresent"
        " LEFT JOIN tblLaboratorios l ON e.strCodlab = l.strCodLab"
        " WHERE e.strCodProducto = ? AND e.strNroLote = ? AND e.strCodPrestador = ?");
    QVariantList v{mCodInsumo, lote, gCodIPSKardex};
    // Until a sector is chosen, the lot is searched for in both.
    if (!sectorElegido().isEmpty()) {
        sql += QStringLiteral(" AND e.strSector = ?");
        v.append(sectorElegido());
    }
    bool ok = true;
    const std::optional<Fila> f = gConexion.primeraFila(sql, v, &ok);
    if (!ok) {
        Mostrar_Error(ubic("cmbLotes_LostFocus"));
        return;
    }
    // Remembered after the query has worked, so a lookup that failed is tried again the next time
    // the box is left.
    mLoteConsultado = clave;
    // An unknown number is a new lot: its details start empty, its balance is 0 and the unit value
    // can be typed.
    if (!f) {
        LimpiarCamposLote();
        lbl_Saldo->setText(QStringLiteral("Saldo x lote"));
        txtCant_Saldo_lote->setText(QStringLiteral("0"));
        txtValTot_Saldo_lote->setText(QStringLiteral("0"));
        mSaldoLote = 0;
        mSaldoActual = 0;
        mValorInsumo = 0;
        bloquear(txtValUnit, false);
        // A new lot has to belong to a sector, so the user is asked when none is marked. Checking
        // the button from code emits no clicked signal, and the handler is run directly.
        if (sectorElegido().isEmpty()) {
            const bool oficial = MsgBox(QStringLiteral("El sector del lote a registrar es oficial ?"), Icono::Pregunta,
                                        Botones::SiNo) == Respuesta::Si;
            (oficial ? optOficial : optPrivado)->setChecked(true);
            optSector_Click(oficial);
        }
        limpiarOpciones(optPrellenado_SI, optPrellenado_NO);
        return;
    }
    const qint64 saldo = f->entero(u"lngCantiActual");
    const double valor = f->real(u"intValorUni");
    txtCant_Saldo_lote->setText(QString::number(saldo));
    txtValTot_Saldo_lote->setText(formato2(double(saldo) * valor));
    // Stored balance of the lot, the starting point of later previews. With 120 units at 1,250.50
    // mSaldoLote is 120 and mSaldoActual 150060.
    mSaldoLote = qint32(saldo);
    mSaldoActual = double(saldo) * valor;
    // The producer is selected when its code is known in the catalogue; signals are held back and
    // the code is stored by hand.
    if (!f->texto(u"strNomLab").isEmpty()) {
        const QSignalBlocker b(cmbLaboratorios);
        elegirCodigo(cmbLaboratorios, f->texto(u"strCodlab"));
        mCodLab = f->texto(u"strCodlab");
    }
    // A header without an expiry date loads with empty expiry boxes.
    const QString venc = f->texto(u"dtmFechaVenc");
    // The date is cut by position: from "2025/08/31" come day "31", month "08" and year "2025".
    // The length tests keep a shorter text from filling a box with part of a value.
    txtDia_Venc->setText(venc.size() >= 10 ? venc.mid(8, 2) : QString());
    txtMes_Venc->setText(venc.size() >= 7 ? venc.mid(5, 2) : QString());
    txtAno_Venc->setText(venc.size() >= 4 ? venc.left(4) : QString());
    if (!f->texto(u"strNompresent").isEmpty()) {
        const QSignalBlocker b(cmbTiposPresentacion);
        elegirCodigo(cmbTiposPresentacion, f->texto(u"strCodPresen"));
        mCodPresentacion = f->texto(u"strCodPresen");
    }
    (f->logico(u"logBiolPrell") ? optPrellenado_SI : optPrellenado_NO)->setChecked(true);
    if (!f->texto(u"strNomForma").isEmpty()) {
        const QSignalBlocker b(cmbFormasInsumo);
        elegirCodigo(cmbFormasInsumo, f->texto(u"strCodformaprod"));
        mCodForma = f->texto(u"strCodformaprod");
    }
    mostrarValorUnitario(txtValUnit, valor);
    // The unit value belongs to the lot once it is stored, so it is shown but cannot be edited
    // here.
    bloquear(txtValUnit, true);
    // PruebasMes uses this date to refuse movements earlier than the lot's entry.
    mFechaPrimerMvto = TraerFechaPrimerMvto(gCodIPSKardex, mCodInsumo, lote,
                                            optOficial->isChecked() ? QStringLiteral("O") : QStringLiteral("P"));
}

void frmInsumos::cmbLaboratorios_Elegido()
{
    mCodLab = codigoDe(cmbLaboratorios);
}

void frmInsumos::cmbTiposPresentacion_Elegido()
{
    mCodPresentacion = codigoDe(cmbTiposPresentacion);
    // The prefilled question applies to the single-dose presentation of a biological that allows
    // it, and starts at NO. For other presentations both buttons are cleared, so an earlier SI
    // does not reach the save.
    if (cmbTiposPresentacion->currentText() == QLatin1String("UNIDOSIS") && gBiolPrellenado) {
        fraPrellenado->setEnabled(true);
        optPrellenado_NO->setChecked(true);
    } else {
        fraPrellenado->setEnabled(false);
        limpiarOpciones(optPrellenado_SI, optPrellenado_NO);
    }
}

void frmInsumos::cmbFormasInsumo_Elegido()
{
    mCodForma = codigoDe(cmbFormasInsumo);
}

void frmInsumos::cmbTipoMovto_Elegido()
{
    // Without a lot the type is refused before mCodTipoMovto changes. The list then shows a type
    // that differs from the applied one, which is how tipoMostradoAplicado notices that it must be
    // tried again.
    if (cmbLotes->currentText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar el lote para el cual registrará el movimiento"), Icono::Critico);
        cmbLotes->setFocus();
        return;
    }
    if (cmbTipoMovto->currentIndex() < 0)
        return;
    mCodTipoMovto = codigoDe(cmbTipoMovto);
    bool ok = true;
    const std::optional<Fila> t = gConexion.primeraFila(
        QStringLiteral("SELECT strFormaOperacion, strConcepto, strOperaConcepto FROM tblTiposMovto WHERE"
                       " strcodTipoMov = ?"),
        {mCodTipoMovto}, &ok);
    if (!ok) {
        Mostrar_Error(ubic("cmbTipoMovto_LostFocus"));
        return;
    }
    // Applied even when no row was found: the attributes become empty and the calculation will ask
    // for a type.
    aplicarTipo(t);
    // A type that lowers its concept's monthly total first needs enough of that concept in the
    // month; a refusal stops the preview.
    if (mOperaConcepto == QLatin1String("R") && !Controlar_SaldoConcepto())
        return;
    // Changing the type after the quantity reverses or renews the preview, but just when both
    // quantity and unit value are there to work with.
    if (!cmbTipoMovto->currentText().isEmpty() && !txtCant_Movi->text().isEmpty() && !txtValUnit->text().isEmpty())
        CALCULAR_SALDOS();
}

// The three attributes of the chosen type, with the captions of its concept.
void frmInsumos::aplicarTipo(const std::optional<Fila>& t)
{
    // Two signs that need not agree: mFormaOperacion says whether the lot's balance goes up ("S")
    // or down ("R"), while mOperaConcepto says the same of the month's total for the concept in
    // mConcepto.
    mFormaOperacion = t ? t->texto(u"strFormaOperacion") : QString();
    mConcepto = t ? t->texto(u"strConcepto") : QString();
    mOperaConcepto = t ? t->texto(u"strOperaConcepto") : QString();
    static const QHash<QString, QString> conceptos{{QStringLiteral("E"), QStringLiteral("ENTRADAS")},
                                                   {QStringLiteral("A"), QStringLiteral("APLICADAS")},
                                                   {QStringLiteral("D"), QStringLiteral("DISTRIBUIDAS")},
                                                   {QStringLiteral("P"), QStringLiteral("PERDIDAS")}};
    // An unknown or empty concept keeps the caption that was there.
    if (conceptos.contains(mConcepto))
        lblConcepto->setText(conceptos.value(mConcepto));
    if (mOperaConcepto == QLatin1String("S"))
        lblOperaConcepto->setText(QStringLiteral("SUMA"));
    else if (mOperaConcepto == QLatin1String("R"))
        lblOperaConcepto->setText(QStringLiteral("RESTA"));
}

// ------------------------------------------------------------------ balances

void frmInsumos::CALCULAR_SALDOS()
{
    // Shows the balances as they would be after the movement. mSaldoLote and mCantInsumo are read
    // but not changed, so running this again after a correction starts from the stored balances:
    // with 100 in the lot, 250 of the supply and a quantity of 30, "R" shows 70 and 220, and "S"
    // shows 130 and 280.
    const qint64 q = leerEntero(txtCant_Movi->text());
    const double v = leerNumero(txtValUnit->text());
    txtValTot_Movi->setText(formato2(double(q) * v));
    // Rewrites the box in its two-decimal form, so the value on screen has the same format whether
    // it was typed or loaded.
    mostrarValorUnitario(txtValUnit, v);
    const qint64 minimo = leerEntero(txtCantMin->text());
    qint64 saldoInsumo = 0;
    if (mFormaOperacion == QLatin1String("R")) {
        // Taking out the exact balance is allowed and leaves 0; one unit more is refused, and the
        // quantity goes back to 0 before any balance box is touched.
        if (mSaldoLote < q) {
            MsgBox(QStringLiteral("La cantidad a disminuir es mayor que la cantidad disponible"), Icono::Critico);
            txtCant_Movi->setText(QStringLiteral("0"));
            txtValTot_Movi->setText(QStringLiteral("0"));
            txtCant_Movi->setFocus();
            return;
        }
        const qint64 saldo = mSaldoLote - q;
        txtCant_Saldo_lote->setText(QString::number(saldo));
        txtValTot_Saldo_lote->setText(formato2(v * double(saldo)));
        saldoInsumo = mCantInsumo - q;
        txtSaldoCant_Insumo->setText(formatoNumero(saldoInsumo, 0));
        // Falling below the minimum is a warning and the movement can go on. A balance equal to
        // the minimum gives no message.
        if (q > 0 && saldoInsumo < minimo)
            MsgBox(QStringLiteral("Tenga en cuenta que la cantidad disponible quedará menor que la cantidad mínima "
                                  "que el insumo requiere"),
                   Icono::Informacion);
    } else if (mFormaOperacion == QLatin1String("S")) {
        const qint64 saldo = mSaldoLote + q;
        txtCant_Saldo_lote->setText(QString::number(saldo));
        txtValTot_Saldo_lote->setText(formato2(v * double(saldo)));
        saldoInsumo = mCantInsumo + q;
        txtSaldoCant_Insumo->setText(formatoNumero(saldoInsumo, 0));
        // The same comparison for an entry: the stock grows but may still be short of the minimum,
        // as with 10 + 20 against a minimum of 50.
        if (q > 0 && saldoInsumo < minimo)
            MsgBox(QStringLiteral("Tenga en cuenta que aún no obtendría la cantidad mínima que el insumo requiere"),
                   Icono::Informacion);
    } else {
        MsgBox(QStringLiteral("Debe especificar el tipo de movimiento"), Icono::Critico);
        cmbTipoMovto->setFocus();
        return;
    }
    txtSaldoVr_Insumo->setText(formato2(v * double(saldoInsumo)));
}

// Answers whether the movement date's month holds enough of the chosen concept to be lowered by
// the typed quantity. Its messages use the caption of the concept, so aplicarTipo has to run
// first.
bool frmInsumos::Controlar_SaldoConcepto()
{
    // Concept letter to summary column. Since a column name cannot be a query parameter, the name
    // placed in the SQL text comes from this fixed map, and an unknown letter yields none and is
    // refused below.
    static const QHash<QString, QString> columnas{{QStringLiteral("E"), QStringLiteral("lngEntradas")},
                                                  {QStringLiteral("D"), QStringLiteral("lngDistribuidas")},
                                                  {QStringLiteral("P"), QStringLiteral("lngPerdidas")},
                                                  {QStringLiteral("A"), QStringLiteral("lngAplicadas")}};
    // Biologicals and syringes have their own summary tables, alike in shape but with different
    // column names; the template is filled with one set or the other.
    const bool biol = mTipoInsumo == QLatin1String("B");
    const QString columna = columnas.value(mConcepto);
    bool anoOk = false, mesOk = false;
    const int ano = txtAno_Recepcion->text().toInt(&anoOk);
    const int mes = txtMes_Recepcion->text().toInt(&mesOk);
    if (columna.isEmpty() || !anoOk || !mesOk) {
        // A concept that cannot be checked does not let the movement through.
        Err().fijar(ClaseError::Otro, QStringLiteral("No es posible verificar la cantidad disponible del concepto"));
        Mostrar_Error(ubic("Controlar_SaldoConcepto"));
        return false;
    }
    const QString sql =
        QStringLiteral("SELECT %1 AS Canti_Concepto FROM %2 WHERE strCodPais = ? AND strCodDepto = ? AND"
                       " strCodMpio = ? AND strCodPrestador = ? AND %3 = ? AND %4 = ? AND %5 = ? AND %6 = ? AND"
                       " logAutomatico = ?")
            .arg(columna, biol ? QStringLiteral("tblResumen_MoviXBiol") : QStringLiteral("tblResumen_MoviXJer"),
                 biol ? QStringLiteral("intAñoResBiol") : QStringLiteral("intAñoResJer"),
                 biol ? QStringLiteral("intMesResBiol") : QStringLiteral("intMesResJer"),
                 biol ? QStringLiteral("strCodBiol") : QStringLiteral("strCodJer"),
                 biol ? QStringLiteral("strTipoBiol") : QStringLiteral("strTipoJer"));
    bool ok = true;
    const std::optional<Fila> f = gConexion.primeraFila(
        sql,
        {mCodPais, mCodDepto, mCodMpio, gCodIPSKardex, ano, mes, mCodInsumo,
         optOficial->isChecked() ? QStringLiteral("O") : QStringLiteral("P"), true},
        &ok);
    if (!ok) {
        Mostrar_Error(ubic("Controlar_SaldoConcepto"));
        return false;
    }
    // A month without an automatic summary row counts as 0 available, the same as a row holding 0.
    const qint64 disponible = f ? f->entero(u"Canti_Concepto") : 0;
    if (disponible == 0) {
        MsgBox(QStringLiteral("No hay cantidad disponible para disminuir en ") + lblConcepto->text(), Icono::Critico);
        // Reloading the list drops the refused type, so the user has to choose again.
        CargarCombo(QStringLiteral("tblTiposMovto"), QStringLiteral("strcodTipoMov"), QStringLiteral("strNomTipoMov"),
                    cmbTipoMovto);
        cmbTipoMovto->setFocus();
        return false;
    }
    const QString q = txtCant_Movi->text();
    // With no quantity typed yet, having something available is enough. Otherwise 40 available
    // lets 40 through and refuses 41.
    if (!q.isEmpty() && q != QLatin1String("0") && disponible < leerEntero(q)) {
        MsgBox(QStringLiteral("la cantidad disponible ") + lblConcepto->text() +
                   QStringLiteral(" es menor que la cantidad a disminuir"),
               Icono::Critico);
        CargarCombo(QStringLiteral("tblTiposMovto"), QStringLiteral("strcodTipoMov"), QStringLiteral("strNomTipoMov"),
                    cmbTipoMovto);
        txtCant_Movi->setFocus();
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ grid

void frmInsumos::grdLotes_Click(int fila)
{
    // Loads the clicked lot into the boxes straight from the grid cells, without asking the
    // database for it again. A row without a lot number leads to the second half, which empties
    // the form for a new lot.
    mFechaPrimerMvto.clear();
    // Reads a cell as text and gives an empty string where there is no item, as in the blank row
    // of an empty grid.
    auto celda = [&](int c) {
        const QTableWidgetItem* it = grdLotes->item(fila, c);
        return it ? it->text() : QString();
    };
    if (fila >= 0 && !celda(1).isEmpty()) {
        ResaltarFilaGrid(grdLotes);
        // Puts back the stored total of the supply, since the box may still show the preview of a
        // movement that is now dropped.
        txtSaldoCant_Insumo->setText(formatoNumero(mCantInsumo, 0));
        txtCant_Movi->clear();
        txtValTot_Movi->clear();
        cmbLotes->setEditText(celda(1));
        txtCant_Saldo_lote->setText(celda(2));
        // The balance is taken from its cell and becomes the base for the next preview.
        mSaldoLote = qint32(leerEntero(celda(2)));
        mostrarValorUnitario(txtValUnit, leerNumero(celda(3)));
        bloquear(txtValUnit, true);
        mSaldoActual = leerNumero(celda(4));
        txtValTot_Saldo_lote->setText(formato2(mSaldoActual));
        const QString venc = celda(5);
        txtDia_Venc->setText(venc.mid(8, 2));
        txtMes_Venc->setText(venc.mid(5, 2));
        txtAno_Venc->setText(venc.left(4));
        {
            const QSignalBlocker b(cmbLaboratorios);
            // The grid holds names and not codes, so the entry is found by its name and the code
            // read from it afterwards. A name missing from the list leaves no choice and an empty
            // code.
            cmbLaboratorios->setCurrentIndex(cmbLaboratorios->findText(celda(6)));
        }
        mCodLab = codigoDe(cmbLaboratorios);
        if (!celda(8).isEmpty()) {
            const QSignalBlocker b(cmbTiposPresentacion);
            cmbTiposPresentacion->setCurrentIndex(cmbTiposPresentacion->findText(celda(8)));
            mCodPresentacion = codigoDe(cmbTiposPresentacion);
        } else {
            // A lot without a presentation must not inherit the code of the lot picked before.
            mCodPresentacion.clear();
        }
        if (!celda(9).isEmpty()) {
            const QSignalBlocker b(cmbFormasInsumo);
            cmbFormasInsumo->setCurrentIndex(cmbFormasInsumo->findText(celda(9)));
            mCodForma = codigoDe(cmbFormasInsumo);
        } else {
            mCodForma.clear();
        }
        if (celda(7) == QLatin1String("Oficial"))
            optOficial->setChecked(true);
        else if (celda(7) == QLatin1String("No oficial"))
            optPrivado->setChecked(true);
        if (celda(10) == QLatin1String("SI"))
            optPrellenado_SI->setChecked(true);
        else if (celda(10) == QLatin1String("NO"))
            optPrellenado_NO->setChecked(true);
        // Comes after the sector button is set from the row, because the query takes the sector
        // from that button.
        mFechaPrimerMvto = TraerFechaPrimerMvto(gCodIPSKardex, mCodInsumo, cmbLotes->currentText(),
                                                optOficial->isChecked() ? QStringLiteral("O") : QStringLiteral("P"));
        // Marks the lot as already consulted, so leaving the lot box does not look it up again.
        // The key includes the number and the sector, which is why it is taken last.
        mLoteConsultado = claveLote();
        return;
    }
    // No lot on this row: colours, lot details, movement and balances are emptied, and the unit
    // value is opened for typing.
    LimpiarColoresGrid(grdLotes);
    LimpiarCamposLote();
    LimpiarCamposMovto();
    txtValUnit->clear();
    mSaldoLote = 0;
    bloquear(txtValUnit, false);
    if (!sectorElegido().isEmpty())
        CargarComboLotes(sectorElegido());
    txtCant_Saldo_lote->setText(QStringLiteral("0"));
    txtValTot_Saldo_lote->setText(QStringLiteral("0"));
    for (QWidget* w : std::initializer_list<QWidget*>{fraDatosBiol, txtDia_Venc, txtMes_Venc, txtAno_Venc,
                                                      cmbLaboratorios, Frame1})
        w->setEnabled(true);
}

// The first movement of a lot is the one with consecutive number 1 for that institution, supply
// and sector. After an error, which is shown, the result is empty, and PruebasMes reads an empty
// date as "no limit".
QString frmInsumos::TraerFechaPrimerMvto(const QString& ips, const QString& producto, const QString& lote,
                                         const QString& sector)
{
    bool ok = true;
    const QVariant v = gConexion.escalar(QStringLiteral("SELECT strFechamov FROM tblKardMoviInst WHERE strCodPrestador = ?"
                                                        " AND strCodProd = ? AND strNroLote = ? AND strSector = ? AND"
                                                        " lngConsecutivo = 1"),
                                         {ips, producto, lote, sector}, &ok);
    if (!ok) {
        Mostrar_Error(ubic("TraerFechaPrimerMvto"));
        return {};
    }
    return v.toString();
}

// ------------------------------------------------------------------ boxes

bool frmInsumos::txtDia_LostFocus(QLineEdit* c, bool vencimiento)
{
    // An empty box passes here; whether the date is complete is the business of the save.
    if (c->text().isEmpty())
        return true;
    const int d = c->text().toInt();
    // Padding comes before the range test, and letters convert to 0: "5" becomes "05" and passes,
    // while "ab" becomes "00" and is refused and cleared.
    c->setText(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    if (d < 1 || d > 31) {
        MsgBox(QStringLiteral("El dia debe estar entre 1 y 31"), Icono::Critico);
        c->clear();
        c->setFocus();
        return false;
    }
    // The expiry day is judged as part of the whole date once there is a month. The reception day
    // has no such step; its date is checked on leaving the month or the year.
    if (vencimiento && !txtMes_Venc->text().isEmpty())
        return ComprobarVencimiento();
    return true;
}

bool frmInsumos::txtMes_Venc_LostFocus()
{
    if (txtMes_Venc->text().isEmpty())
        return true;
    const int m = txtMes_Venc->text().toInt();
    txtMes_Venc->setText(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    if (m < 1 || m > 12) {
        MsgBox(QStringLiteral("El Mes debe estar entre 1 y 12"), Icono::Critico);
        txtMes_Venc->clear();
        txtMes_Venc->setFocus();
        return false;
    }
    // The expiry may be given as month and year alone: the day is then filled in from
    // TraerDiasMes, provided the year is known.
    if (txtDia_Venc->text().isEmpty()) {
        if (!txtAno_Venc->text().isEmpty())
            txtDia_Venc->setText(TraerDiasMes(txtMes_Venc->text(), txtAno_Venc->text()));
        return true;
    }
    // Nothing to compare yet; leaving the year box makes the full check.
    if (txtAno_Venc->text().isEmpty())
        return true;
    return ComprobarVencimiento();
}

bool frmInsumos::txtAno_Venc_LostFocus()
{
    if (txtAno_Venc->text().isEmpty())
        return true;
    // The same completion as in the month box, for the user who types the year last.
    if (txtDia_Venc->text().isEmpty() && !txtMes_Venc->text().isEmpty())
        txtDia_Venc->setText(TraerDiasMes(txtMes_Venc->text(), txtAno_Venc->text()));
    if (txtMes_Venc->text().isEmpty() || txtDia_Venc->text().isEmpty())
        return true;
    if (txtAno_Venc->text().size() < 4) {
        MsgBox(QStringLiteral("El año debe contener cuatro digitos"), Icono::Critico);
        txtAno_Venc->clear();
        txtAno_Venc->setFocus();
        return false;
    }
    return ComprobarVencimiento();
}

// Checks the complete expiry date and answers false after moving the focus to the box to correct.
// An impossible date stays on screen for correction, while a past one is emptied.
bool frmInsumos::ComprobarVencimiento()
{
    const QDate f = fechaDe(txtDia_Venc->text(), txtMes_Venc->text(), txtAno_Venc->text());
    if (!f.isValid()) {
        MsgBox(QStringLiteral("La fecha de vencimiento esta incorrecta. Verifique"), Icono::Critico);
        txtDia_Venc->setFocus();
        return false;
    }
    // A lot that expires today is still accepted.
    if (f < QDate::currentDate()) {
        MsgBox(QStringLiteral("La fecha de vencimiento debe ser posterior o igual a la fecha actual"), Icono::Critico);
        txtDia_Venc->clear();
        txtMes_Venc->clear();
        txtAno_Venc->clear();
        txtAno_Venc->setFocus();
        return false;
    }
    return true;
}

// Shared by the month and the year of the movement date; desdeMes tells which box was left, and so
// which box is judged and where the focus goes on a refusal.
bool frmInsumos::txtMesAno_Recepcion_LostFocus(bool desdeMes)
{
    if (desdeMes) {
        if (txtMes_Recepcion->text().isEmpty())
            return true;
        const int m = txtMes_Recepcion->text().toInt();
        txtMes_Recepcion->setText(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        if (m < 1 || m > 12) {
            MsgBox(QStringLiteral("El Mes debe estar entre 1 y 12"), Icono::Critico);
            txtMes_Recepcion->clear();
            txtMes_Recepcion->setFocus();
            return false;
        }
    }
    // The date is tested as a whole, so it waits until the three boxes have something in them.
    if (txtDia_Recepcion->text().isEmpty() || txtMes_Recepcion->text().isEmpty() ||
        txtAno_Recepcion->text().isEmpty())
        return true;
    if (!desdeMes && txtAno_Recepcion->text().size() < 4) {
        MsgBox(QStringLiteral("El año debe contener cuatro digitos"), Icono::Critico);
        txtAno_Recepcion->clear();
        txtAno_Recepcion->setFocus();
        return false;
    }
    const QDate f = fechaDe(txtDia_Recepcion->text(), txtMes_Recepcion->text(), txtAno_Recepcion->text());
    const bool invalida = !f.isValid();
    // Today is the latest date accepted. Both refusals empty the three boxes and differ just in
    // the message.
    if (invalida || f > QDate::currentDate()) {
        MsgBox(invalida ? QStringLiteral("La fecha del movimiento es incorrecta. Verifique")
                        : QStringLiteral("La fecha de movimiento debe ser anterior o igual a la fecha actual"),
               Icono::Critico);
        txtDia_Recepcion->clear();
        txtMes_Recepcion->clear();
        txtAno_Recepcion->clear();
        txtDia_Recepcion->setFocus();
        return false;
    }
    // The closed-month test reads mSector, so it is brought up to date with the buttons first.
    if (optOficial->isChecked())
        mSector = QStringLiteral("O");
    else if (optPrivado->isChecked())
        mSector = QStringLiteral("P");
    // Months are closed per institution and kind, so without a supply and an institution the test
    // waits; the save makes it again.
    if (cmbInsumos->currentText().isEmpty() || cmbPrestadora->currentText().isEmpty())
        return true;
    return PruebasMes(desdeMes);
}

// The month tests of the movement date. Answers whether the date passes.
bool frmInsumos::PruebasMes(bool desdeMes)
{
    const int ano = txtAno_Recepcion->text().toInt();
    const int mes = txtMes_Recepcion->text().toInt();
    // January looks back to December of the year before: 01/2024 gives 12/2023, while 03/2024
    // gives 02/2024.
    const int anoAnt = mes == 1 ? ano - 1 : ano;
    const int mesAnt = mes == 1 ? 12 : mes - 1;
    bool conFilas = false, correcto = true;
    AvisosModulo avisos;
    const bool cerrado = MesCerrado(mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, gCodIPSKardex, mTipoInsumo,
                                    mSector, txtAno_Recepcion->text(), txtMes_Recepcion->text(), conFilas, &correcto,
                                    &avisos);
    MostrarAvisos(avisos);
    // When the state of the month could not be established, the date does not pass.
    if (!correcto)
        return false;
    if (cerrado) {
        MsgBox(QStringLiteral("No es posible registrar movimiento de insumos en este mes, pues se encuentra CERRADO"),
               Icono::Critico);
        if (!desdeMes)
            txtMes_Recepcion->setFocus();
        return false;
    }
    // The second query writes to the same conFilas, which from here on speaks of the previous
    // month.
    AvisosModulo anterior;
    const bool anteriorCerrado =
        MesCerrado(mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, gCodIPSKardex, mTipoInsumo, mSector,
                   QString::number(anoAnt), QString::number(mesAnt), conFilas, &correcto, &anterior);
    MostrarAvisos(anterior);
    if (!correcto)
        return false;
    const QString fecha = unirFecha(txtAno_Recepcion->text(), txtMes_Recepcion->text(), txtDia_Recepcion->text());
    if (anteriorCerrado) {
        // Dates are compared as text, which follows the calendar because they read year, month,
        // day. With a first movement on "2024/03/10", "2024/03/05" is refused and the 10th itself
        // passes.
        if (!mFechaPrimerMvto.isEmpty() && mFechaPrimerMvto > fecha) {
            if (desdeMes) {
                MsgBox(QStringLiteral("Los movimientos que vaya a registrar de este lote deben ser posteriores a la "
                                      "fecha: ") + mFechaPrimerMvto,
                       Icono::Critico);
                txtDia_Recepcion->setFocus();
            } else {
                MsgBox(QStringLiteral("Los movimientos que vaya a registrar deben ser posteriores a la fecha en que se "
                                      "ingresó este lote : ") + mFechaPrimerMvto,
                       Icono::Critico);
                txtMes_Recepcion->setFocus();
            }
            return false;
        }
        return true;
    }
    // A previous month that is open blocks the date when it has rows still to be closed. Open and
    // without rows, it has nothing pending and the date passes.
    if (conFilas) {
        MsgBox(QStringLiteral("No es posible registrar movimiento de insumos en este mes, porque el mes anterior aun "
                              "se encuentra SIN CERRAR"),
               Icono::Critico);
        txtMes_Recepcion->setFocus();
        return false;
    }
    return true;
}

// Tells whether the type shown in the list is the one whose attributes are loaded. An empty choice
// counts as applied, as there is nothing left to apply.
bool frmInsumos::tipoMostradoAplicado() const
{
    return cmbTipoMovto->currentIndex() < 0 || codigoDe(cmbTipoMovto) == mCodTipoMovto;
}

void frmInsumos::txtCant_Movi_LostFocus()
{
    // A type shown but refused when it was chosen (no lot then) is applied now.
    if (!tipoMostradoAplicado()) {
        cmbTipoMovto_Elegido();
        // Still different after the attempt, so it was refused again, for instance for want of a
        // lot, and the user has been told.
        if (!tipoMostradoAplicado())
            return;
    }
    if (cmbTipoMovto->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Primero debe especificar el tipo de movimiento"), Icono::Critico);
        txtCant_Movi->clear();
        cmbTipoMovto->setFocus();
        return;
    }
    if (txtValUnit->text().isEmpty()) {
        MsgBox(QStringLiteral("Debe suministrar el valor unitario"), Icono::Critico);
        txtValUnit->setFocus();
        return;
    }
    const QString q = txtCant_Movi->text();
    if (!q.isEmpty() && q != QLatin1String("0")) {
        // The concept's limit comes before the preview, so a refused quantity does not change the
        // balances on screen.
        if (mOperaConcepto == QLatin1String("R") && !Controlar_SaldoConcepto())
            return;
        CALCULAR_SALDOS();
    }
}

void frmInsumos::txtValUnit_LostFocus()
{
    // A read-only value belongs to a stored lot and cannot have changed.
    if (txtValUnit->text().isEmpty() || txtValUnit->isReadOnly())
        return;
    mostrarValorUnitario(txtValUnit, leerNumero(txtValUnit->text()));
    const QString q = txtCant_Movi->text();
    // Without an applied type the preview would answer with a message asking for one, which is out
    // of place while the price is being typed.
    if (!q.isEmpty() && q != QLatin1String("0") && !mFormaOperacion.isEmpty())
        CALCULAR_SALDOS();
}

// ------------------------------------------------------------------ save

// The rules of the boxes, run again on what they hold now: Enter and the shortcut
// save without leaving any box.
bool frmInsumos::reglasDeCajas()
{
    // Unlike the handlers of the boxes, this lets no gap through: an empty part makes the date
    // invalid and stops the save.
    const QDate venc = fechaDe(txtDia_Venc->text(), txtMes_Venc->text(), txtAno_Venc->text());
    if (!venc.isValid()) {
        MsgBox(QStringLiteral("La fecha de vencimiento esta incorrecta. Verifique"), Icono::Critico);
        txtDia_Venc->setFocus();
        return false;
    }
    if (venc < QDate::currentDate()) {
        MsgBox(QStringLiteral("La fecha de vencimiento debe ser posterior o igual a la fecha actual"), Icono::Critico);
        txtAno_Venc->setFocus();
        return false;
    }
    const QDate mov = fechaDe(txtDia_Recepcion->text(), txtMes_Recepcion->text(), txtAno_Recepcion->text());
    if (!mov.isValid()) {
        MsgBox(QStringLiteral("La fecha del movimiento es incorrecta. Verifique"), Icono::Critico);
        txtDia_Recepcion->setFocus();
        return false;
    }
    if (mov > QDate::currentDate()) {
        MsgBox(QStringLiteral("La fecha de movimiento debe ser anterior o igual a la fecha actual"), Icono::Critico);
        txtDia_Recepcion->setFocus();
        return false;
    }
    // The movement's own month, with the save's message.
    bool conFilas = false, correcto = true;
    const QString ano = txtAno_Recepcion->text(), mes = txtMes_Recepcion->text();
    AvisosModulo avisos;
    // Depends on mSector and mTipoInsumo, which cmdGrabar_Click takes from the radio buttons just
    // before calling this method.
    const bool cerrado = MesCerrado(mCodPais, mCodRegion, mCodDepto, mCodSubReg, mCodMpio, gCodIPSKardex, mTipoInsumo,
                                    mSector, ano, mes, conFilas, &correcto, &avisos);
    MostrarAvisos(avisos);
    if (cerrado) {
        MsgBox(QStringLiteral("No es posible grabar movimiento de insumos en este mes, pues se encuentra cerrado"),
               Icono::Critico);
        return false;
    }
    if (!correcto)
        return false;
    // The previous month and the lot's first movement.
    mFechaPrimerMvto = TraerFechaPrimerMvto(gCodIPSKardex, mCodInsumo, cmbLotes->currentText().trimmed(), mSector);
    // Uses the first-movement date read just above for the lot as it is written now, so a lot
    // changed without leaving its box is judged by its own date.
    if (!PruebasMes(true))
        return false;
    // Checked again with the present quantity and date, as either may have changed since the type
    // was chosen.
    if (mOperaConcepto == QLatin1String("R") && !Controlar_SaldoConcepto())
        return false;
    return true;
}

// Saves in stages that stop at the first refusal: required boxes, quantity limit, the type's
// attributes, the date and month rules, two confirmations and then the write. The form is
// refreshed once the write has succeeded.
void frmInsumos::cmdGrabar_Click()
{
    // Enter and the shortcut lead here without pressing the button, so the save right expressed by
    // its enabled state is tested again.
    if (!cmdGrabar->isEnabled())
        return;
    mEnMensaje = true;
    // Lowers the flag on leaving by whichever return; otherwise a refused save would leave the
    // focus checks switched off.
    struct Fin {
        bool& b;
        ~Fin() { b = false; }
    } fin{mEnMensaje};
    // Works for combo boxes and line edits alone: what is not a combo box is treated as a line
    // edit without a test, so another kind of widget must not be passed.
    auto vacio = [](QWidget* w) {
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c->currentText().trimmed().isEmpty();
        return static_cast<QLineEdit*>(w)->text().isEmpty();
    };
    struct Prueba {
        bool falla;
        const char* mensaje;
        QWidget* foco;
    };
    // The conditions are worked out together, but the loop reports the first failure in this
    // order, so one message appears per attempt. Presentation and form are asked of biologicals
    // and not of syringes.
    const Prueba pruebas[] = {
        {vacio(cmbDepto_P), "Debe seleccionar el departamento", cmbDepto_P},
        {vacio(cmbMpio_P), "Debe seleccionar el municipio", cmbMpio_P},
        {vacio(cmbPrestadora), "Debe seleccionar la prestadora", cmbPrestadora},
        {tipoElegido().isEmpty(), "Debe seleccionar el tipo de insumo", optBiol},
        {vacio(cmbInsumos), "Debe seleccionar el biológico o jeringa", cmbInsumos},
        {vacio(txtCantMin), "No es posible grabar este registro sin establecer la cantidad mínima", nullptr},
        {vacio(cmbLotes), "debe suministrar el número del lote", cmbLotes},
        {vacio(txtDia_Venc), "debe suministrar el día de vencimiento", txtDia_Venc},
        {vacio(txtMes_Venc), "debe suministrar el mes de vencimiento", txtMes_Venc},
        {vacio(txtAno_Venc), "debe suministrar el año de vencimiento", txtAno_Venc},
        {vacio(cmbLaboratorios), "Debe seleccionar la casa productora", cmbLaboratorios},
        {optBiol->isChecked() && vacio(cmbTiposPresentacion), "Debe seleccionar el tipo de presentación",
         cmbTiposPresentacion},
        {optBiol->isChecked() && vacio(cmbFormasInsumo), "Debe seleccionar la forma del insumo", cmbFormasInsumo},
        {sectorElegido().isEmpty(), "Debe seleccionar la procedencia", optOficial},
        {vacio(txtDia_Recepcion), "debe suministrar el día de movimiento", txtDia_Recepcion},
        {vacio(txtMes_Recepcion), "Debe suministrar el mes de movimiento", txtMes_Recepcion},
        {vacio(txtAno_Recepcion), "Debe suministrar el año de movimiento", txtAno_Recepcion},
        {vacio(cmbTipoMovto), "Debe seleccionar el tipo de movimiento", cmbTipoMovto},
        {vacio(txtValUnit), "Debe suministrar el valor unitario", txtValUnit},
        {vacio(txtCant_Movi), "Debe suministrar la cantidad ", txtCant_Movi},
        {leerEntero(txtCant_Movi->text()) == 0, "Debe suministrar una cantidad mayor que cero", txtCant_Movi},
    };
    for (const Prueba& p : pruebas) {
        if (p.falla) {
            MsgBox(QString::fromUtf8(p.mensaje), Icono::Critico);
            if (p.foco)
                p.foco->setFocus();
            return;
        }
    }
    const qint64 cantidad = leerEntero(txtCant_Movi->text());
    // The kardex keeps quantities in 32 bits, up to 2147483647. The test runs on the 64-bit
    // number, before the conversion further down could change it.
    if (cantidad > std::numeric_limits<qint32>::max()) {
        MsgBox(QStringLiteral("La cantidad excede el máximo que el kardex puede llevar"), Icono::Critico);
        txtCant_Movi->setFocus();
        return;
    }
    // The type chosen now, whatever the last handler saw.
    mCodTipoMovto = codigoDe(cmbTipoMovto);
    // Sector and kind are also taken from the buttons at this point, because the checks and the
    // record below read them from these members.
    mSector = optOficial->isChecked() ? QStringLiteral("O") : QStringLiteral("P");
    mTipoInsumo = optBiol->isChecked() ? QStringLiteral("B") : QStringLiteral("J");
    {
        bool ok = true;
        // The attributes are read afresh, so the signs used by the checks belong to the type on
        // screen even when its handler refused or did not run.
        const std::optional<Fila> t = gConexion.primeraFila(
            QStringLiteral("SELECT strFormaOperacion, strConcepto, strOperaConcepto FROM tblTiposMovto WHERE"
                           " strcodTipoMov = ?"),
            {mCodTipoMovto}, &ok);
        if (!ok) {
            Mostrar_Error(ubic("cmdGrabar_Click"));
            return;
        }
        aplicarTipo(t);
    }
    if (!reglasDeCajas())
        return;

    if (MsgBox(QStringLiteral("¿ Todos los datos están correctos ? "), Icono::Pregunta, Botones::SiNo,
               QStringLiteral("VERIFIQUE")) != Respuesta::Si) {
        // Answering no discards the movement: the boxes return from the previewed balances to the
        // stored ones, and the type and quantity have to be entered again.
        txtCant_Saldo_lote->setText(QString::number(mSaldoLote));
        txtValTot_Saldo_lote->setText(formato2(mSaldoActual));
        txtSaldoCant_Insumo->setText(formatoNumero(mCantInsumo, 0));
        txtSaldoVr_Insumo->setText(formato2(mValorInsumo));
        LimpiarCamposMovto();
        return;
    }
    if (MsgBox(QStringLiteral("¿ Verificó que las fechas de VENCIMIENTO y MOVIMIENTO esten correctas ? "),
               Icono::Pregunta, Botones::SiNo, QStringLiteral("CUIDADO")) != Respuesta::Si) {
        // Here a no keeps what was typed and just returns to the movement date for correction.
        txtDia_Recepcion->setFocus();
        return;
    }

    ModInsumos::MovimientoKardex m;
    m.pais = mCodPais;
    m.region = mCodRegion;
    m.depto = mCodDepto;
    m.subReg = mCodSubReg;
    m.mpio = mCodMpio;
    m.ips = gCodIPSKardex;
    m.producto = mCodInsumo;
    m.tipoInsumo = mTipoInsumo;
    m.sector = mSector;
    // Same trimming and upper case as in claveLote, so the lot is stored as it will later be
    // searched for.
    m.lote = cmbLotes->currentText().trimmed().toUpper();
    // For a syringe, presentation and form are left unset in the record.
    if (optBiol->isChecked()) {
        m.presentacion = codigoDe(cmbTiposPresentacion);
        m.forma = codigoDe(cmbFormasInsumo);
    }
    mCodLab = codigoDe(cmbLaboratorios);
    m.laboratorio = mCodLab;
    m.prellenado = optPrellenado_SI->isChecked();
    m.fechaVencimiento = unirFecha(txtAno_Venc->text(), txtMes_Venc->text(), txtDia_Venc->text());
    m.valorUnitario = leerNumero(txtValUnit->text());
    m.fechaMovimiento = unirFecha(txtAno_Recepcion->text(), txtMes_Recepcion->text(), txtDia_Recepcion->text());
    m.tipoMovimiento = mCodTipoMovto;
    // Within range thanks to the limit tested above.
    m.cantidad = qint32(cantidad);
    m.descripcion = txtDescripcion->text();
    m.usuario = gNombreUsuario;
    ModInsumos::ResultadoGrabacion r;
    QString donde;
    // Each refusal leaves the form as filled in, so the user can correct it and save again; for a
    // failure, donde carries the place to report.
    switch (ModInsumos::GrabarMovimientoKardex(m, r, &donde)) {
    case ModInsumos::RechazoGrabacion::TipoMovimiento:
        MsgBox(QStringLiteral("Debe especificar el tipo de movimiento"), Icono::Critico);
        cmbTipoMovto->setFocus();
        return;
    case ModInsumos::RechazoGrabacion::CantidadMayor:
        MsgBox(QStringLiteral("La cantidad a disminuir es mayor que la cantidad disponible"), Icono::Critico);
        txtCant_Movi->setFocus();
        return;
    case ModInsumos::RechazoGrabacion::Fallo:
        Mostrar_Error(donde);
        return;
    case ModInsumos::RechazoGrabacion::Ninguno: break;
    }

    MsgBox(QStringLiteral("Kardex Actualizado exitosamente \n Si no visualiza el lote que acaba de ingresar/actualizar "
                          "en el listado inferior, \n Cambie de Sector o Biológico y verifique de nuevo la información"),
           Icono::Informacion);
    // Renews the list and the supply's totals from the database, which replaces the preview by
    // stored figures.
    CargarGridLotes(mTipoInsumo, mSector);
    // Has to come before LimpiarCamposMovto, which empties mCodTipoMovto.
    if (mCodTipoMovto.toInt() == 10)
        MsgBox(QStringLiteral("Recuerde actualizar el Resumen mensual de dosis aplicadas, en la vacuna y grupo de edad "
                              "específicos, \nRegistrando la misma cantidad de este movimiento, para evitar "
                              "inconsistencias"),
               Icono::Informacion);
    mUltimoLote = m.lote;
    cmbLotes->setEditText(mUltimoLote);
    // The lot now exists, so its unit value is locked as for a lot picked from the grid.
    bloquear(txtValUnit, true);
    // The balance comes from the result of the save and not from the preview on screen.
    txtCant_Saldo_lote->setText(QString::number(r.saldoLote));
    txtValTot_Saldo_lote->setText(formato2(double(r.saldoLote) * m.valorUnitario));
    LimpiarCamposMovto();
    // Makes the new balance the base of the next movement: after taking 30 from 100, a second exit
    // starts from 70.
    mSaldoLote = r.saldoLote;
    mSaldoActual = double(r.saldoLote) * m.valorUnitario;
    // Needed for a lot just created, whose first movement is the one saved now; it limits the
    // dates of those that follow.
    mFechaPrimerMvto = TraerFechaPrimerMvto(gCodIPSKardex, mCodInsumo, m.lote, mSector);
    // The lot counts as consulted, so leaving its box does not repeat the lookup.
    mLoteConsultado = claveLote();
    Frame1->setEnabled(true);
    cmbTipoMovto->setFocus();
}

// ------------------------------------------------------------------ other buttons

void frmInsumos::cmdVerMovi_Click()
{
    // Set even when the request is refused below, together with the balance reset that follows.
    gSectorLote = optOficial->isChecked() ? QStringLiteral("O") : QStringLiteral("P");
    gSaldoLoteActual = 0;
    if (cmbLotes->currentText().trimmed().isEmpty()) {
        MsgBox(QStringLiteral("debe seleccionar el lote que desea visualizar"), Icono::Critico);
        // Places the cursor on the first row, so Enter or the space bar can pick a lot straight
        // away.
        if (grdLotes->rowCount() > 0)
            grdLotes->setCurrentCell(0, 1);
        grdLotes->setFocus();
        return;
    }
    if (gCodIPSKardex.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar la prestadora, para visualizar los registros relacionados"),
               Icono::Critico);
        cmbPrestadora->setFocus();
        return;
    }
    txtCodInsumo->setText(mCodInsumo);
    gSaldoLoteActual = qint32(leerEntero(txtCant_Saldo_lote->text()));
    // The other window gets its data in this bundle, with both codes for its queries and names to
    // show.
    DatosLoteMovimientos d;
    d.ips = gCodIPSKardex;
    d.producto = txtCodInsumo->text();
    d.lote = cmbLotes->currentText().trimmed();
    d.sector = gSectorLote;
    d.nomIps = cmbPrestadora->currentText();
    d.nomInsumo = cmbInsumos->currentText();
    d.oficial = optOficial->isChecked();
    d.privado = optPrivado->isChecked();
    d.saldoInsumo = txtSaldoCant_Insumo->text();
    d.saldoLote = gSaldoLoteActual;
    d.pais = cmbPais_P->currentText();
    d.depto = cmbDepto_P->currentText();
    d.mpio = cmbMpio_P->currentText();
    frmMovimientosLote w(d, this);
    // Modal: this method waits until the movements window is closed, and w lives on the stack
    // until then.
    w.exec();
}

void frmInsumos::cmdVerTiposMovto_Click()
{
    abrirVentanaCatalogo(QStringLiteral("frmInsumos.cmdVerTiposMovto"), this);
    // Sets the current menu option to the kardex once the catalogue window is done.
    gOpcionMenu = QStringLiteral("mnuKard");
    // What was added there is chosen here at once, without closing the kardex.
    RefrescarCombosVarios();
}

void frmInsumos::cmdCerrar_Click()
{
    // The question takes the focus from the current box; the flag keeps that box's check from
    // opening a message of its own meanwhile.
    mEnMensaje = true;
    const bool salir = MsgBox(QStringLiteral("¿ Está seguro de salir del movimiento de insumos ? Es posible que pierda "
                                             "datos no grabados."),
                              Icono::Pregunta, Botones::SiNo) == Respuesta::Si;
    mEnMensaje = false;
    if (salir) {
        // Set before closing, because hiding the dialog takes the focus from the current box and
        // would run its check on a form being abandoned.
        mCerrando = true;
        // The base class is called by name: the overridden reject leads back to this method and
        // would ask the question again without end.
        QDialog::reject();
    }
}

// Escape and the window's close button reach QDialog through reject, so they ask the same question
// as the button.
void frmInsumos::reject()
{
    cmdCerrar_Click();
}

// ------------------------------------------------------------------ helpers

QString frmInsumos::sectorElegido() const
{
    // An empty answer means that neither sector is marked, which callers take as "do not filter"
    // or "ask first".
    return optOficial->isChecked() ? QStringLiteral("O") : optPrivado->isChecked() ? QStringLiteral("P") : QString();
}

QString frmInsumos::tipoElegido() const
{
    // "B" for biological, "J" for syringe, empty while neither is marked; the same letters as
    // mTipoInsumo.
    return optBiol->isChecked() ? QStringLiteral("B") : optInsu->isChecked() ? QStringLiteral("J") : QString();
}

void frmInsumos::limpiarOpciones(QRadioButton* a, QRadioButton* b)
{
    for (QRadioButton* o : {a, b}) {
        // An exclusive radio button that is checked cannot be unchecked on its own, so exclusivity
        // is lifted for the moment and restored afterwards. This is how both buttons of a pair end
        // up unmarked.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

}  // namespace vk
