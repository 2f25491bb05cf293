// The dose-detail window of the vaccination card.
#include "frmDetallesHistoria.h"
#include "ui_frmDetallesHistoria.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "CarnetVacunacion.h"
#include "Conexion.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "GrabacionHistoria.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "MovimientoMensual.h"
#include "Permisos.h"
#include "ProductosDosis.h"
#include "RutaDosis.h"
#include "Transacciones.h"
#include "frmUsuarios.h"
#include "frmUsuariosHistoria.h"

#include <QDate>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTableWidget>

namespace vk {

namespace mu = ModUsrVacunacion;
using mu::dosDigitos;
using mu::letraUnidad;

namespace {

// Process code under which the constructor asks for the rights of cmdGrabar_H, cmdModi_H and
// cmdEli_H. The first two ask for kAccionGrabar and the last for kAccionEliminar, so recording and
// deleting can be granted apart.
const QString kProcesoHistoria = QStringLiteral("01010300000000");

void critico(const QString& texto, const QString& titulo = QString())
{
    MsgBox(texto, Icono::Critico, Botones::Aceptar, titulo);
}

void foco(QWidget* w)
{
    w->setFocus(Qt::OtherFocusReason);
}

// The answer is compared with Respuesta::Si alone, so whatever else MsgBox returns counts as a
// refusal. cmdEli_H_Click relies on this for each question it asks before deleting.
bool pregunta(const QString& texto)
{
    return MsgBox(texto, Icono::Ninguno, Botones::SiNo) == Respuesta::Si;
}

// The match is exact, accents and parentheses included. A text that is none of the three gives an
// empty string, which the constructor takes as "leave gHisMedidaEdad as it was" and which equals
// none of the unit letters tested in VerificarEdadSegunEsquema_H.
QString letraDeTexto(const QString& texto)
{
    if (texto == QStringLiteral("Año(s)"))
        return QStringLiteral("A");
    if (texto == QStringLiteral("Mes(es)"))
        return QStringLiteral("M");
    if (texto == QStringLiteral("Día(s)"))
        return QStringLiteral("D");
    return QString();
}

// Goes back from letter to text for the messages. "D" and "M" are tested and whatever else
// arrives, an empty letter included, comes out as Año(s).
QString textoUnidadLetra(const QString& letra)
{
    return letra == QLatin1String("D")   ? QStringLiteral("Día(s)")
           : letra == QLatin1String("M") ? QStringLiteral("Mes(es)")
                                         : QStringLiteral("Año(s)");
}

// Refills a list and selects `elegido` without the list's own signals going out, so loading a
// stored dose does not look like a choice of the user. A name missing from `l` gives index -1: a
// fixed list then shows nothing, while an editable one still shows the name through setEditText.
// That keeps a stored vaccinator readable when no entry carries that name.
void llenar(QComboBox* lista, const mu::ListaCodigos& l, const QString& elegido)
{
    const QSignalBlocker b(lista);
    lista->clear();
    for (const auto& e : l)
        lista->addItem(e.first, e.second);
    lista->setCurrentIndex(elegido.isEmpty() ? -1 : lista->findText(elegido));
    if (lista->isEditable())
        lista->setEditText(elegido);
}

// An editable list needs its text emptied as well as its entries, since what the user typed is
// held by the edit box and not by the items.
void vaciar(QComboBox* lista)
{
    const QSignalBlocker b(lista);
    lista->clear();
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(QString());
}

// Reads a list the same way whether or not it can be typed in. For an editable list the result may
// be text that matches no entry, so callers that need an entry look it up again with findText or
// TraerCodigo.
QString textoLista(const QComboBox* lista)
{
    return lista->isEditable() ? lista->currentText() : lista->currentIndex() >= 0 ? lista->currentText() : QString();
}

// Date keys: digits, "-" and backspace; Enter and every other key discarded.
class TeclasFecha : public QObject {
public:
    // The box is passed as the QObject parent, so the filter is destroyed together with it; that
    // is why the constructor of the window creates these with a bare `new` and keeps no pointer.
    TeclasFecha(QLineEdit* caja, QWidget* siguiente) : QObject(caja), caja_(caja), siguiente_(siguiente)
    {
        caja->installEventFilter(this);
    }

protected:
    // Returning true swallows the key and returning false lets the box handle it as usual.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return true;
        // Keys without printable text go on to the box: arrows have an empty text and Backspace
        // has code 8, below 32. A paste by keyboard gets through in the same way and its content
        // is not filtered here, so the range and date checks made on leaving the box are still
        // needed.
        if (k->text().isEmpty() || k->text().at(0).unicode() < 32 || (k->modifiers() & Qt::AltModifier))
            return false;
        const QChar c = k->text().at(0);
        if (!c.isDigit() && c != QLatin1Char('-'))
            return true;
        // The key that fills the box moves the focus on once it is in.
        if (caja_->text().size() == caja_->maxLength() - 1 && !caja_->hasSelectedText()) {
            caja_->insert(QString(c));
            siguiente_->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    }

private:
    QLineEdit* caja_;
    QWidget* siguiente_;
};

// Upper case; the characters given refused.
class TeclasTexto : public QObject {
public:
    // Owned by the control it filters, like TeclasFecha. `refusadas` is compared with the key as
    // typed, before it is turned to upper case, and `sinEnter` also swallows Enter.
    TeclasTexto(QWidget* control, const QString& refusadas, bool sinEnter) : QObject(control), refusadas_(refusadas),
                                                                              sinEnter_(sinEnter)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // An Enter that the control does not use goes up to the dialog, where it presses the
        // default button, cmdGrabar_H. Swallowing it here keeps a half-filled entry from being
        // saved by that key.
        if (sinEnter_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            return true;
        if (k->text().isEmpty() || k->text().at(0).unicode() < 32 ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QChar c = k->text().at(0);
        if (refusadas_.contains(c))
            return true;
        if (c.isLower()) {
            // A lower-case letter is replaced by a second key event with the upper-case text, sent
            // to the same control. That event comes back through this filter: "a" arrives, "A" is
            // sent, "A" is not lower case and so reaches the control, and the original key is
            // dropped. sendEvent returns only after delivery, so the event can live on the stack.
            QKeyEvent mayuscula(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper());
            QCoreApplication::sendEvent(o, &mayuscula);
            return true;
        }
        return false;
    }

private:
    QString refusadas_;
    bool sinEnter_;
};

// Both cases are listed because TeclasTexto looks for refused characters before it changes the
// case; with capitals alone, "á" would pass the test on its first round.
const QString kTildes = QStringLiteral("ÁÉÍÓÚáéíóú");

}  // namespace

// The window works in one of three modes, held in modo_: 0 shows a stored dose, 1 enters past
// doses one after another, and 2 modifies the dose shown. The constructor chooses between 0 and 1,
// and cmdModi_H_Click and cmdCancelar_Historia_Click move between 0 and 2. The codes behind the
// names on screen are kept apart from the boxes, in the gHis variables and in r_.dosis, and the
// focus handlers keep both in step; llenarPeticion then gathers them for the save.
frmDetallesHistoria::frmDetallesHistoria(frmUsuarios& vacunacion, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmDetallesHistoria>()), vacunacion_(vacunacion),
      r_(vacunacion.registro())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A gModoAplicacion other than 1 opens the window as the detail of the dose selected on the
    // card. done() sets it back to 0, so an entry mode does not carry over to the next opening.
    modo_ = r_.dosis.gModoAplicacion == 1 ? 1 : 0;
    ui->txtVacuna->hide();
    ui->txtBiologico->hide();
    ui->txtCodIPS->hide();
    for (QLineEdit* c : {ui->txtVacuna, ui->txtBiologico, ui->txtCodIPS, ui->txtDosis})
        c->setReadOnly(true);
    // The dose number is worked out by Validar_Fecha_Aplicacion or loaded by cargarDetalle and is
    // not typed, hence no focus and no place in the tab order.
    ui->txtDosis->setFocusPolicy(Qt::NoFocus);
    ui->txtDosis->setStyleSheet(QStringLiteral("color: #ff6060; font-weight: bold;"));
    QFont negrita = ui->lblDosis_Ref->font();
    negrita.setBold(true);
    ui->lblDosis_Ref->setFont(negrita);
    for (QLineEdit* c : {ui->txtDia_Historia, ui->txtMes_Historia, ui->txtDosis})
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    ui->txtAno_Historia->setFixedWidth(ui->txtAno_Historia->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    // Each list keeps room for its longest entry, also when it is filled after the window
    // shows (a vaccine's biologicals when the vaccine is chosen): no name shows cut.
    for (QComboBox* l : findChildren<QComboBox*>()) {
        l->setMinimumContentsLength(12);
        l->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        const auto ajustar = [l] { l->setMinimumWidth(l->sizeHint().width()); };
        // The width follows the signals of the model and not those of the list. llenar() and other
        // loaders block the signals of the list while they fill it, and a connection to the list
        // itself would miss those fills.
        connect(l->model(), &QAbstractItemModel::rowsInserted, l, ajustar);
        connect(l->model(), &QAbstractItemModel::modelReset, l, ajustar);
        ajustar();
    }
    ui->fraDosis->hide();
    for (QGridLayout* l : {ui->layDetalles, ui->layLugar}) {
        l->setColumnStretch(1, 1);
        l->setColumnStretch(3, 1);
    }
    ui->cmdGrabar_H->setDefault(true);
    // Inside a QDialog a push button takes over as default when it gets the focus. Without this,
    // Enter on one of these three could delete or close where cmdGrabar_H is meant to be the
    // default.
    for (QPushButton* b : {ui->cmdModi_H, ui->cmdEli_H, ui->cmdCancelar_Historia})
        b->setAutoDefault(false);

    // Keys
    new TeclasFecha(ui->txtDia_Historia, ui->txtMes_Historia);
    new TeclasFecha(ui->txtMes_Historia, ui->txtAno_Historia);
    new TeclasFecha(ui->txtAno_Historia, ui->cmbVacunador_H);
    new TeclasTexto(ui->cmbVacunador_H, QStringLiteral("',`|"), true);
    new TeclasTexto(ui->cmbLab, QStringLiteral("',`|"), true);
    new TeclasTexto(ui->txtLote, QStringLiteral("|,"), false);
    new TeclasTexto(ui->cmbVia_H, kTildes, false);
    new TeclasTexto(ui->cmbSitioAplica_H, kTildes, false);
    for (QComboBox* l : {ui->cmbPais_H, ui->cmbDepto_H, ui->cmbMpio_H, ui->cmbIPS_H})
        new TeclasTexto(l, QStringLiteral("|") + kTildes, false);
    // Observations: Enter, apostrophe, comma, back quote and bar never reach the text.
    new TeclasTexto(ui->txtObserva, QStringLiteral("',`|"), true);
    // The same list is handed over twice, as both arguments of instalarColoresFoco. A field added
    // to the window has to be added here as well as to the tab order below.
    const QList<QWidget*> campos{ui->cmbPais_H, ui->cmbDepto_H, ui->cmbMpio_H, ui->cmbIPS_H, ui->cmbCodIps_H,
                                 ui->cmbVacuna_H, ui->cmbBiol_H, ui->txtDia_Historia, ui->txtMes_Historia,
                                 ui->txtAno_Historia, ui->cmbVacunador_H, ui->txtLote, ui->cmbLab, ui->cmbVia_H,
                                 ui->cmbSitioAplica_H, ui->txtObserva};
    instalarColoresFoco(campos, campos);
    setTabOrder(ui->cmbVacuna_H, ui->cmbBiol_H);
    setTabOrder(ui->cmbBiol_H, ui->txtDia_Historia);
    setTabOrder(ui->txtDia_Historia, ui->txtMes_Historia);
    setTabOrder(ui->txtMes_Historia, ui->txtAno_Historia);
    setTabOrder(ui->txtAno_Historia, ui->cmbVacunador_H);
    setTabOrder(ui->cmbVacunador_H, ui->txtLote);
    setTabOrder(ui->txtLote, ui->cmbLab);
    setTabOrder(ui->cmbLab, ui->cmbVia_H);
    setTabOrder(ui->cmbVia_H, ui->cmbSitioAplica_H);
    setTabOrder(ui->cmbSitioAplica_H, ui->txtObserva);
    setTabOrder(ui->txtObserva, ui->cmdModi_H);
    setTabOrder(ui->cmdModi_H, ui->cmdEli_H);
    setTabOrder(ui->cmdEli_H, ui->cmdGrabar_H);
    setTabOrder(ui->cmdGrabar_H, ui->cmdCancelar_Historia);
    setTabOrder(ui->cmdCancelar_Historia, ui->cmbPais_H);
    setTabOrder(ui->cmbPais_H, ui->cmbDepto_H);
    setTabOrder(ui->cmbDepto_H, ui->cmbMpio_H);
    setTabOrder(ui->cmbMpio_H, ui->cmbIPS_H);
    setTabOrder(ui->cmbIPS_H, ui->cmbCodIps_H);

    // Field handlers
    for (QLineEdit* c : {ui->txtDia_Historia, ui->txtMes_Historia, ui->txtAno_Historia})
        alTomarFoco(c, [c] { c->selectAll(); });
    // The result of these checks is not used here, because the handler has already told the user
    // and moved the focus. comprobarAntesDeGrabar runs ano_LostFocus again and does act on what it
    // returns.
    alPerderFoco(ui->txtDia_Historia, [this] { diaMes_LostFocus(ui->txtDia_Historia, true); });
    alPerderFoco(ui->txtMes_Historia, [this] { diaMes_LostFocus(ui->txtMes_Historia, false); });
    alPerderFoco(ui->txtAno_Historia, [this] { ano_LostFocus(); });
    // Tabbing through a blank list must not run the handler: it would check the schedule for no
    // vaccine at all. The same guard stands on the biological below, whose handler can close the
    // window.
    alPerderFoco(ui->cmbVacuna_H, [this] {
        if (!textoLista(ui->cmbVacuna_H).isEmpty())
            cmbVacuna_H_LostFocus();
    });
    alPerderFoco(ui->cmbBiol_H, [this] {
        if (!textoLista(ui->cmbBiol_H).isEmpty())
            cmbBiol_H_LostFocus();
    });
    // The route is remembered on entering the list so that cmbVia_H_LostFocus can tell a real
    // change from a mere visit.
    alTomarFoco(ui->cmbVia_H, [this] { mViaAnterior = textoLista(ui->cmbVia_H); });
    alPerderFoco(ui->cmbVia_H, [this] { cmbVia_H_LostFocus(); });
    alPerderFoco(ui->cmbSitioAplica_H, [this] {
        r_.dosis.gAplCodSitio = TraerCodigo(QStringLiteral("tblSitios"), QStringLiteral("strcodSitio"),
                                            {{QStringLiteral("strNomSitio"), textoLista(ui->cmbSitioAplica_H)}});
    });
    alPerderFoco(ui->cmbVacunador_H, [this] {
        r_.dosis.gAplCodVacunador = TraerCodigo(QStringLiteral("tblVacunadores"), QStringLiteral("strCodVacunador"),
                                                {{QStringLiteral("strNomVacunador"), ui->cmbVacunador_H->currentText()}});
    });
    alPerderFoco(ui->cmbLab, [this] {
        r_.dosis.gAplNomLab = ui->cmbLab->currentText();
        r_.dosis.gAplCodLab = TraerCodigo(QStringLiteral("tblLaboratorios"), QStringLiteral("strCodLab"),
                                          {{QStringLiteral("strNomLab"), ui->cmbLab->currentText()}});
    });
    alPerderFoco(ui->txtLote, [this] {
        if (!ui->txtLote->text().isEmpty())
            r_.dosis.gAplCodLote = ui->txtLote->text();
    });
    alPerderFoco(ui->cmbPais_H, [this] {
        if (!textoLista(ui->cmbPais_H).isEmpty())
            gHisCodPais = TraerCodigo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"),
                                      {{QStringLiteral("strNomPais"), textoLista(ui->cmbPais_H)}});
    });
    alTomarFoco(ui->cmbDepto_H, [this] { cmbDepto_H_GotFocus(); });
    alPerderFoco(ui->cmbDepto_H, [this] { cmbDepto_H_LostFocus(); });
    alTomarFoco(ui->cmbMpio_H, [this] { cmbMpio_H_GotFocus(); });
    alPerderFoco(ui->cmbMpio_H, [this] { cmbMpio_H_LostFocus(); });
    alTomarFoco(ui->cmbIPS_H, [this] { cargarInstituciones(); });
    alPerderFoco(ui->cmbIPS_H, [this] { cmbIPS_H_LostFocus(); });
    alPerderFoco(ui->cmbCodIps_H, [this] { cmbCodIps_H_LostFocus(); });

    connect(ui->cmdGrabar_H, &QPushButton::clicked, this, &frmDetallesHistoria::cmdGrabar_H_Click);
    connect(ui->cmdModi_H, &QPushButton::clicked, this, &frmDetallesHistoria::cmdModi_H_Click);
    connect(ui->cmdEli_H, &QPushButton::clicked, this, &frmDetallesHistoria::cmdEli_H_Click);
    connect(ui->cmdCancelar_Historia, &QPushButton::clicked, this, &frmDetallesHistoria::cmdCancelar_Historia_Click);

    // Load
    PermisosBotonXProceso(kProcesoHistoria, this, ui->cmdGrabar_H, kAccionGrabar);
    PermisosBotonXProceso(kProcesoHistoria, this, ui->cmdModi_H, kAccionGrabar);
    PermisosBotonXProceso(kProcesoHistoria, this, ui->cmdEli_H, kAccionEliminar);
    const QString unidad = letraDeTexto(r_.paciente.lbl_MediEdad);
    // When the age unit of the person is none of the three known texts, gHisMedidaEdad keeps the
    // value it had and is what the save sends as medidaEdad.
    if (!unidad.isEmpty())
        gHisMedidaEdad = unidad;
    // With neither option marked the value stays empty, which is kept apart from "F" and "M", or
    // from "S" and "N", in the save's request.
    mSexo = r_.paciente.optF ? QStringLiteral("F") : r_.paciente.optM ? QStringLiteral("M") : QString();
    mEmbarazada = r_.paciente.optSI ? QStringLiteral("S") : r_.paciente.optNO ? QStringLiteral("N") : QString();
    // Has to run before predeterminarInstitucion and cargarDetalle, since it empties the boxes and
    // dose fields that cargarDetalle fills. It also loads the vaccine list, which
    // CargarVacunasPpales then loads again a few lines below.
    LimpiarVariablesHistoria();
    gHisCodPais = gCodPais;
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPais_H);
    ui->cmbPais_H->setCurrentIndex(-1);
    // Departments are loaded for gCodPais although the country list shows nothing chosen yet.
    // Choosing a country and entering cmbDepto_H loads them again for that country.
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gHisCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto_H);
    ui->cmbDepto_H->setCurrentIndex(-1);
    mu::CargarVacunasPpales(ui->cmbVacuna_H);
    ui->cmbVacuna_H->setCurrentIndex(-1);
    if (modo_ == 1) {
        r_.dosis.gAplicacionHistorica = false;
        setWindowTitle(QStringLiteral("Ingreso de vacunas Históricas"));
        predeterminarInstitucion();
    } else {
        setWindowTitle(QStringLiteral("Detalles de la aplicación seleccionada"));
        cargarDetalle();
    }
    // Comes last because puedeTocarDosis, which mostrarModo asks, compares gHisCodIPS, and that is
    // set only by the two branches above.
    mostrarModo();
}

frmDetallesHistoria::~frmDetallesHistoria() = default;

// Derives buttons, captions and enabled fields from modo_ and from whether the dose was applied
// with a lot, so it must be called after each change of modo_. It shows fraDosis for modes 0 and 2
// but leaves it untouched in mode 1, where Validar_Fecha_Aplicacion shows it once a dose number is
// known.
void frmDetallesHistoria::mostrarModo()
{
    const bool entrada = modo_ == 1, modificando = modo_ == 2;
    // In Qt a disabled frame disables what it contains whatever the state of each child, so for
    // display this one call is enough; the finer settings below count only in modes 1 and 2.
    ui->fraDetalles->setEnabled(entrada || modificando);
    ui->cmdGrabar_H->setVisible(entrada || modificando);
    ui->cmdGrabar_H->setDefault(entrada || modificando);
    ui->cmdGrabar_H->setText(modificando ? QStringLiteral("&Actualizar") : QStringLiteral("&Grabar"));
    ui->cmdModi_H->setVisible(modo_ == 0);
    ui->cmdEli_H->setVisible(modo_ == 0);
    ui->cmdCancelar_Historia->setText(modificando ? QStringLiteral("&Cancelar") : QStringLiteral("&Cerrar"));
    if (modo_ != 1)
        ui->fraDosis->show();
    // A dose applied here keeps its date, place, institution and lot; its vaccine and
    // application never change.
    const bool conLote = r_.dosis.gAplicacionConLote;
    for (QLineEdit* c : {ui->txtDia_Historia, ui->txtMes_Historia, ui->txtAno_Historia})
        c->setEnabled(entrada || (modificando && !conLote));
    ui->cmbVacuna_H->setEnabled(entrada);
    ui->cmbBiol_H->setEnabled(entrada);
    ui->txtLote->setEnabled(entrada || (modificando && !conLote));
    // Frame9 has a second condition: a user bound to an institution cannot change the place even
    // in entry mode, because predeterminarInstitucion has already set it. cmdGrabar_H_Click looks
    // at this state before it takes an empty institution as meant.
    ui->Frame9->setEnabled((entrada || (modificando && !conLote)) && gCodIPSUsuario.isEmpty());
    if (!puedeTocarDosis()) {
        ui->cmdModi_H->setEnabled(false);
        ui->cmdEli_H->setEnabled(false);
    }
}

// Asked when the window is drawn, on Modificar, before storing a modification and before deleting,
// so a shortcut that reaches a handler meets the same rule as the buttons. Mode 1 passes without
// comparison because there the institution of a bound user is filled in by
// predeterminarInstitucion. In the other modes gHisCodIPS must already hold the institution of the
// loaded dose.
bool frmDetallesHistoria::puedeTocarDosis() const
{
    // A user bound to an institution works only on that institution's doses.
    return modo_ == 1 || gCodIPSUsuario.isEmpty() || gHisCodIPS == gCodIPSUsuario;
}

// Sets the whole chain of place codes from the institution code of a bound user and shows it in
// the lists; for other users it does nothing and the place is chosen by hand.
void frmDetallesHistoria::predeterminarInstitucion()
{
    if (gCodIPSUsuario.isEmpty())
        return;
    gHisCodPais = QStringLiteral("057");
    // Department and municipality are cut out of the institution code: a code starting "05001"
    // gives department "05" and municipality "001". Region and subregion are looked up from those,
    // so the department has to be set before the region, and the region and the municipality
    // before the subregion.
    gHisCodDepto = gCodIPSUsuario.mid(0, 2);
    gHisCodRegion = TraerRegion_deDepto(gHisCodPais, gHisCodDepto);
    gHisCodMpio = gCodIPSUsuario.mid(2, 3);
    gHisCodSubReg = TraerSubRegion_deMpio(gHisCodPais, gHisCodRegion, gHisCodDepto, gHisCodMpio);
    gHisCodIPS = gCodIPSUsuario;
    PredeterminarIPSUsuario(ui->cmbPais_H, ui->cmbDepto_H, ui->cmbMpio_H, ui->cmbIPS_H, gHisCodPais, gHisCodDepto,
                            gHisCodMpio, gHisCodIPS);
    const QSignalBlocker b(ui->cmbCodIps_H);
    ui->cmbCodIps_H->clear();
    ui->cmbCodIps_H->addItem(gHisCodIPS, gHisCodIPS);
    ui->cmbCodIps_H->setCurrentIndex(0);
    ui->txtCodIPS->setText(gHisCodIPS);
    // The vaccinators offered are those of the institution, so this follows the assignment of
    // gHisCodIPS. Loading could leave a name in the edit box, and it is emptied so that the user
    // has to choose one.
    CargarComboWHERE(QStringLiteral("tblVacunadores"), {{QStringLiteral("strCodPrestador"), gHisCodIPS}},
                     QStringLiteral("strNomVacunador"), QStringLiteral("strCodVacunador"), ui->cmbVacunador_H);
    ui->cmbVacunador_H->setEditText(QString());
}

// Blank state for a dose: boxes, codes in the dose record and the last calculated unit of age. The
// place codes and the institution are left alone, so in entry mode the next dose starts with the
// same institution. Besides the constructor, it runs after a save in entry mode, on cancelling a
// modification and after a deletion.
void frmDetallesHistoria::LimpiarVariablesHistoria()
{
    DosisActual& d = r_.dosis;
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                ui->cmbVacuna_H);
    ui->cmbVacuna_H->setCurrentIndex(-1);
    gHisCodVacuna.clear();
    mCodBiol.clear();
    vaciar(ui->cmbBiol_H);
    for (QLineEdit* c : {ui->txtDia_Historia, ui->txtMes_Historia, ui->txtAno_Historia, ui->txtLote, ui->txtDosis,
                         ui->txtObserva})
        c->clear();
    d.gAplCodVacunador.clear();
    d.gAplNomVacunador.clear();
    CargarCombo(QStringLiteral("tblLaboratorios"), QStringLiteral("strCodLab"), QStringLiteral("strNomLab"), ui->cmbLab);
    ui->cmbLab->setCurrentIndex(-1);
    d.gAplNomLab.clear();
    d.gAplCodLab.clear();
    d.gAplCodLote.clear();
    vaciar(ui->cmbVia_H);
    vaciar(ui->cmbSitioAplica_H);
    d.gAplCodVia.clear();
    d.gAplCodSitio.clear();
    d.gAplObservaciones.clear();
    ui->cmbVacunador_H->setEditText(QString());
    gAplFecha.clear();
    d.gAplCodBiol.clear();
    mu::gUnidadEdadCalculada.clear();
    d.gAplNumApli = 0;
    d.gAplTipoApli.clear();
    d.gHisLoteJer.clear();
    d.gHisCodLabJer.clear();
    d.gHisNomLabJer.clear();
    d.gHisSectorJer.clear();
    d.gHisSectorBiol.clear();
    ui->lblDosis_Ref->clear();
}

// Loads the dose selected on the card: TraerDetallesAplicacion fills `d` with the lists and the
// chosen names, and the rest copies them to the window. Signals are blocked during the selections.
// The lists have to be filled before their entry is looked up, which llenar() does in one step.
void frmDetallesHistoria::cargarDetalle()
{
    const SeleccionCarnet& s = gSeleccionCarnet;
    mu::DetallesAplicacion d;
    QString fecha = s.gSelFecha;
    // The key of the stored row is kept apart from the boxes. leerDosisGuardada, the save's
    // request and the deletion find the row by it, whatever the window shows by then.
    clavVacuna_ = s.gSelCodVacuna;
    claveTipo_ = s.gSelTipoApli;
    claveNumero_ = s.gSelNumApli;
    mu::TraerDetallesAplicacion(s.gSelNumDoc, r_.paciente.gCodTipoId, s.gSelCodVacuna, fecha, s.gSelTipoApli,
                                s.gSelNumApli, d, r_.dosis);
    claveFecha_ = fecha;
    {
        const QSignalBlocker b(ui->cmbPais_H);
        ui->cmbPais_H->setCurrentIndex(ui->cmbPais_H->findText(d.cmbPais_H));
    }
    llenar(ui->cmbDepto_H, d.deptos, d.cmbDepto_H);
    llenar(ui->cmbMpio_H, d.mpios, d.cmbMpio_H);
    llenar(ui->cmbIPS_H, d.ips, d.cmbIPS_H);
    {
        const QSignalBlocker b(ui->cmbCodIps_H);
        ui->cmbCodIps_H->clear();
        for (const QString& c : d.codigosIps)
            ui->cmbCodIps_H->addItem(c, c);
        ui->cmbCodIps_H->setCurrentIndex(ui->cmbCodIps_H->findText(d.cmbCodIps_H));
    }
    ui->txtCodIPS->setText(d.txtCodIPS);
    // The code shows either as fixed text or as a list, and the two visibilities are opposite, so
    // exactly one of them is on screen.
    ui->txtCodIPS->setVisible(d.txtCodIPSEnLugarDeLista);
    ui->cmbCodIps_H->setVisible(!d.txtCodIPSEnLugarDeLista);
    llenar(ui->cmbVacunador_H, d.vacunadores, d.cmbVacunador_H);
    ui->txtVacuna->setText(d.txtVacuna);
    {
        const QSignalBlocker b(ui->cmbVacuna_H);
        // A stored dose may belong to a vaccine that the loaded list does not offer. It is added
        // with its code so that its name still shows; otherwise findText would give -1 and the box
        // would look empty, and a save would be stopped as having no vaccine.
        if (ui->cmbVacuna_H->findText(d.cmbVacuna_H) < 0 && !d.cmbVacuna_H.isEmpty())
            ui->cmbVacuna_H->addItem(d.cmbVacuna_H, d.gHisCodVacuna);
        ui->cmbVacuna_H->setCurrentIndex(ui->cmbVacuna_H->findText(d.cmbVacuna_H));
    }
    llenar(ui->cmbBiol_H, d.biologicos, d.cmbBiol_H);
    ui->txtBiologico->setText(d.txtBiologico);
    // The visibility of cmbBiol_H matters beyond the display: comprobarAntesDeGrabar demands a
    // chosen biological only while the list is visible, so a dose shown with the text box can be
    // modified without one.
    ui->txtBiologico->setVisible(d.biologicoComoTexto);
    ui->cmbBiol_H->setVisible(!d.biologicoComoTexto);
    {
        const QSignalBlocker b(ui->cmbLab);
        ui->cmbLab->setCurrentIndex(ui->cmbLab->findText(d.cmbLab));
    }
    ui->txtLote->setText(d.txtLote);
    ui->lblDosis_Ref->setText(d.lblDosis_Ref);
    ui->txtDosis->setText(d.txtDosis);
    llenar(ui->cmbVia_H, d.vias, d.cmbVia_H);
    llenar(ui->cmbSitioAplica_H, d.sitios, d.cmbSitioAplica_H);
    ui->txtDia_Historia->setText(d.txtDia_Historia);
    ui->txtMes_Historia->setText(d.txtMes_Historia);
    ui->txtAno_Historia->setText(d.txtAno_Historia);
    ui->txtObserva->setText(d.txtObserva);
    gHisCodIPS = d.gHisCodIPS;
    gHisCodPais = d.gHisCodPais;
    gHisCodRegion = d.gHisCodRegion;
    gHisCodDepto = d.gHisCodDepto;
    gHisCodSubReg = d.gHisCodSubReg;
    gHisCodMpio = d.gHisCodMpio;
    // The code of the selection stands in when the details bring none, so the save has a vaccine
    // code in either case.
    gHisCodVacuna = d.gHisCodVacuna.isEmpty() ? s.gSelCodVacuna : d.gHisCodVacuna;
    // Year, month, day with slashes, the same order in which the save and the deletion build their
    // date: day 05, month 03 and year 2024 give "2024/03/05".
    gAplFecha = ui->txtAno_Historia->text() + QLatin1Char('/') + ui->txtMes_Historia->text() + QLatin1Char('/') +
                ui->txtDia_Historia->text();
}

// ------------------------------------------------------------------ field checks

bool frmDetallesHistoria::diaMes_LostFocus(QLineEdit* caja, bool dia)
{
    // An empty box is not an error here, so that the user can move around freely;
    // comprobarAntesDeGrabar is where a missing part stops the save. A filled one is brought to
    // two digits and checked against 1 to 31 or 1 to 12, and only then does the date as a whole
    // get its turn.
    if (!caja->text().isEmpty()) {
        caja->setText(dosDigitos(caja->text()));
        const std::optional<int> v = enteroDeCaja(caja->text());
        if (!v || *v < 1 || *v > (dia ? 31 : 12)) {
            critico(dia ? QStringLiteral("El dia debe estar entre 1 y 31") : QStringLiteral("El Mes debe estar entre 1 y 12"));
            caja->clear();
            caja->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return Validar_Fecha_Aplicacion();
}

// A year shorter than four characters is cleared, while a four-character one that is refused stays
// in the box for correction. When the box is empty or good, the result is that of the check of the
// whole date.
bool frmDetallesHistoria::ano_LostFocus()
{
    QLineEdit* c = ui->txtAno_Historia;
    if (!c->text().isEmpty()) {
        if (c->text().size() < 4) {
            critico(QStringLiteral("El año de aplicación debe contener cuatro digitos"));
            c->clear();
            c->setFocus(Qt::OtherFocusReason);
            return false;
        }
        const std::optional<int> v = enteroDeCaja(c->text());
        // TeclasFecha lets "-" through, so four characters need not be a number; an empty `v` is
        // refused together with years below 1900.
        if (!v || *v < 1900) {
            critico(QStringLiteral("El año de aplicación debe ser posterior a 1900"));
            c->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return Validar_Fecha_Aplicacion();
}

// Checks the date as a whole, works out the age at that date and, in entry mode, which dose or
// booster it would be. The result goes to the age members and to gAplTipoApli and gAplNumApli,
// which the save depends on. The steps build on each other: the birth date needs a valid dose date
// to compare with, and CalcularProximaAplicacion needs the age.
bool frmDetallesHistoria::Validar_Fecha_Aplicacion()
{
    const QString dia = ui->txtDia_Historia->text(), mes = ui->txtMes_Historia->text(),
                  ano = ui->txtAno_Historia->text();
    // While a part is missing there is nothing to judge yet, so true here does not mean that a
    // date was accepted. Callers that need a full date test the boxes for empty first.
    if (dia.isEmpty() || mes.isEmpty() || ano.isEmpty())
        return true;
    // The format demands two digits for day and month, hence dosDigitos. Each box may be good on
    // its own and the date still not exist: 31, 02 and 2023 pass both ranges, yet "31/02/2023" is
    // not valid.
    const QDate fecha = QDate::fromString(dosDigitos(dia) + QLatin1Char('/') + dosDigitos(mes) + QLatin1Char('/') + ano,
                                          QStringLiteral("dd/MM/yyyy"));
    const auto vaciarFecha = [this] {
        for (QLineEdit* c : {ui->txtDia_Historia, ui->txtMes_Historia, ui->txtAno_Historia})
            c->clear();
    };
    if (!fecha.isValid()) {
        critico(QStringLiteral("La fecha de aplicacion de la vacuna es incorrecta. Verifique"));
        ui->txtDia_Historia->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Today's date is accepted and tomorrow's is not. All three boxes are emptied, unlike for a
    // date that does not exist, where the text stays to be corrected.
    if (fecha > QDate::currentDate()) {
        critico(QStringLiteral("La fecha de aplicación debe ser anterior o igual a la fecha actual"));
        vaciarFecha();
        ui->txtAno_Historia->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const PacienteActual& p = r_.paciente;
    const QDate nacimiento = QDate::fromString(dosDigitos(p.txtDia_Nac) + QLatin1Char('/') + dosDigitos(p.txtMes_Nac) +
                                                   QLatin1Char('/') + p.txtAno_Nac,
                                               QStringLiteral("dd/MM/yyyy"));
    if (!nacimiento.isValid()) {
        // Without a birth date no age can be worked out for the dose.
        critico(QStringLiteral("La fecha de nacimiento del usuario es incorrecta. Verifique"));
        return false;
    }
    // A dose on the day of birth is accepted, since only a later birth date is refused.
    if (nacimiento > fecha) {
        critico(QStringLiteral("La fecha de aplicación de la vacuna no debe ser anterior que la fecha de nacimiento"));
        vaciarFecha();
        ui->txtDia_Historia->setFocus(Qt::OtherFocusReason);
        return false;
    }
    mFechaNacimiento = nacimiento.toString(QStringLiteral("dd/MM/yyyy"));
    // The age is the one on the date of the dose and not today's: it is what decides the dose that
    // corresponds. Value and unit go both to the shared variables and to the members used in the
    // call below, there with the unit as a letter.
    const std::optional<mu::Edad> e = mu::EdadEntre(nacimiento, fecha);
    if (e) {
        mu::gEdadCalculada = e->valor;
        mu::gUnidadEdadCalculada = e->unidad;
        mEdadAplicacion = e->valor;
        mMedidaEdadAplicacion = letraUnidad(e->unidad);
    }
    // A modified date keeps the application it had.
    if (modo_ == 2 || r_.dosis.gAplicacionConLote)
        return true;
    QString tipo;
    int numero = 0;
    AvisosModulo avisos;
    mu::CalcularProximaAplicacion(QStringLiteral("H"), p.txtDocIdentidad, p.gCodTipoId, mFechaNacimiento,
                                  mEdadAplicacion, mMedidaEdadAplicacion, gHisCodVacuna, tipo, numero,
                                  fecha.toString(QStringLiteral("dd/MM/yyyy")), modo_, avisos);
    MostrarAvisos(avisos);
    // An application counts only with a type, a number above 0 and gFechaVacAnterior not set.
    // Example: type "D" and number 2 show "Dosis" and 2; type "R" and number 1 show "Refuerzo" and
    // 1.
    if (!tipo.isEmpty() && numero > 0 && !mu::gFechaVacAnterior) {
        ui->fraDosis->show();
        ui->txtDosis->show();
        ui->lblDosis_Ref->show();
        r_.dosis.gAplNumApli = numero;
        r_.dosis.gAplTipoApli = tipo;
        ui->txtDosis->setText(QString::number(numero));
        ui->lblDosis_Ref->setText(tipo == QLatin1String("A")   ? QStringLiteral("R.Nacido")
                                  : tipo == QLatin1String("D") ? QStringLiteral("Dosis")
                                                               : QStringLiteral("Refuerzo"));
        return true;
    }
    // No application for that date: the entry starts again from the vaccine.
    ui->fraDosis->hide();
    ui->txtDosis->clear();
    // Number and type go back to blank together with txtDosis, which comprobarAntesDeGrabar tests:
    // an empty txtDosis in entry mode stops the save.
    r_.dosis.gAplNumApli = 0;
    r_.dosis.gAplTipoApli.clear();
    recargarVacunas();
    vaciar(ui->cmbBiol_H);
    vaciarFecha();
    if (modo_ == 1)
        ui->cmbVacuna_H->setFocus(Qt::OtherFocusReason);
    return false;
}

// Reloads the list with nothing chosen and clears the vaccine code with it, so that the code of a
// refused vaccine does not remain behind an empty box. Signals are blocked while it does so.
void frmDetallesHistoria::recargarVacunas()
{
    const QSignalBlocker b(ui->cmbVacuna_H);
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                ui->cmbVacuna_H);
    ui->cmbVacuna_H->setCurrentIndex(-1);
    gHisCodVacuna.clear();
}

// Sets gEdadFueraEsquema and, where the person looks too young, shows a notice. It is a notice
// only: the vaccine is not refused because of the age. Refusing a vaccine without a schedule is
// left to cmbVacuna_H_LostFocus, which reads the flag.
void frmDetallesHistoria::VerificarEdadSegunEsquema_H(const QString& codVacuna)
{
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT intEdad_I, strMedida_Edad_I, intEdad_F, strMedida_Edad_F FROM tblEsquemasVac"
                       " WHERE strCodVacuna = ? ORDER BY strCodTipoApli, intValorApli"),
        {codVacuna}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmDetallesHistoria(VerificarEdadSegundaEsquema_H)"));
        return;
    }
    // Read the flag by its value and not by its name: it is true when the vaccine has rows in
    // tblEsquemasVac and false when it has none.
    gEdadFueraEsquema = !filas.isEmpty();
    if (filas.isEmpty())
        return;
    // The range runs from the starting age of the first row to the final age of the last one, in
    // order of type and number. With rows D 1 from 2 to 3 months and D 2 from 4 to 5 months, the
    // limits are 2 and 5 months.
    const int ini = int(filas.first().entero(u"intEdad_I")), fin = int(filas.last().entero(u"intEdad_F"));
    const QString uIni = filas.first().texto(u"strMedida_Edad_I"), uFin = filas.last().texto(u"strMedida_Edad_F");
    const QString uUsr = letraDeTexto(r_.paciente.lbl_MediEdad);
    const int edad = r_.paciente.txtEdad.toInt();
    if (uIni == uUsr && uFin == uUsr && edad >= ini && edad <= fin)
        return;
    // Numbers in different units are not converted; the units alone decide. A person of 5 days and
    // a schedule starting at 2 months give the notice, and so does one of 8 months with a start at
    // 1 year. A start at 0 years gives none for a person counted in months.
    const bool avisa = (uUsr == QLatin1String("D") && (uIni == QLatin1String("M") || uIni == QLatin1String("A"))) ||
                       (uUsr == QLatin1String("M") && uIni == QLatin1String("A") && ini != 0);
    if (avisa)
        MsgBox(QStringLiteral("Tenga en cuenta que la edad del usuario debería estar entre ") + QString::number(ini) +
                   QLatin1Char(' ') + textoUnidadLetra(uIni) + QStringLiteral(" y ") + QString::number(fin) +
                   QLatin1Char(' ') + textoUnidadLetra(uFin),
               Icono::Ninguno);
}

// Runs when the list is left and again from comprobarAntesDeGrabar, which stops on false. It gets
// the code of the vaccine, reloads its biologicals, and refuses a vaccine without a schedule or
// one whose schedule the person has completed. A refusal reloads the list, which clears the code,
// and takes the focus back to it.
bool frmDetallesHistoria::cmbVacuna_H_LostFocus()
{
    vaciar(ui->cmbVia_H);
    vaciar(ui->cmbSitioAplica_H);
    gHisCodVacuna = TraerCodigoVacuna(textoLista(ui->cmbVacuna_H));
    {
        // The biological is remembered by its text across the reload. If the new vaccine does not
        // offer it, findText gives -1 and nothing is chosen.
        const QString elegido = ui->cmbBiol_H->currentText();
        mu::CargarComboBiol(gHisCodVacuna, ui->cmbBiol_H);
        ui->cmbBiol_H->setCurrentIndex(ui->cmbBiol_H->findText(elegido));
    }
    VerificarEdadSegunEsquema_H(gHisCodVacuna);
    if (!gEdadFueraEsquema) {
        critico(QStringLiteral("Esta vacuna no tiene registrado el esquema. Imposible aplicarla"));
        recargarVacunas();
        ui->cmbVacuna_H->setFocus(Qt::OtherFocusReason);
        return false;
    }
    bool ok = true;
    const Filas dosis = gConexion.consultar(
        QStringLiteral("SELECT strCodTipoApli, intValorApli FROM tblHistoria_Vac WHERE strNumDoc = ? AND strCodTipoId = ?"
                       " AND strCodVacuna = ? ORDER BY strCodTipoApli, intValorApli"),
        {r_.paciente.txtDocIdentidad, r_.paciente.gCodTipoId, gHisCodVacuna}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmDetallesHistoria(cmbVacuna_H_LostFocus)"));
        return false;
    }
    // With no dose recorded there is nothing that could be complete. Otherwise the last row in
    // order of type and number is the furthest one reached, as "D" sorts before "R".
    if (!dosis.isEmpty()) {
        const QString tipo = dosis.last().texto(u"strCodTipoApli");
        const int numero = int(dosis.last().entero(u"intValorApli"));
        // Example: with gVacCantDosis 3 and gVacCantRefuerzos 0, a last row D 3 is complete. With
        // 2 boosters D 3 is not, and the schedule is complete only at R 2.
        const bool completo = (tipo == QLatin1String("D") && numero == gVacCantDosis && gVacCantRefuerzos == 0) ||
                              (tipo == QLatin1String("R") && numero == gVacCantRefuerzos);
        if (completo) {
            critico(QStringLiteral("Este usuario ya tiene el esquema completo con esta vacuna"));
            recargarVacunas();
            ui->lblDosis_Ref->hide();
            ui->cmbVacuna_H->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// Gets the code of the biological and the procedure it is billed or counted under, and loads the
// routes it allows.
bool frmDetallesHistoria::cmbBiol_H_LostFocus()
{
    mCodBiol = TraerCodigo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"),
                           {{QStringLiteral("strNomBiol"), textoLista(ui->cmbBiol_H)}});
    r_.dosis.gAplCodBiol = TraerCodigoProcXBiol(mCodBiol);
    // Without a procedure the dose cannot go on: the window closes through reject(), and the false
    // returned keeps comprobarAntesDeGrabar from continuing on a closed window.
    if (r_.dosis.gAplCodBiol.isEmpty()) {
        critico(QStringLiteral("Este biológico no tiene asociado ningún procedimiento, verifique"));
        reject();
        return false;
    }
    const QString via = ui->cmbVia_H->currentText();
    CargarViasXVacuna(mCodBiol, ui->cmbVia_H);
    ui->cmbVia_H->setCurrentIndex(ui->cmbVia_H->findText(via));
    for (bool* f : {&mu::gMsjEdadSinHistoria, &mu::gMsjSinEsquema, &mu::gMsjIntervalo, &mu::gMsjIntervaloUnidad,
                    &mu::gMsjIntervaloUnidad2, &mu::gMsjEdadNoCorresponde, &mu::gMsjEsquemaCompleto})
        *f = false;
    return true;
}

// The code of the route is looked up on each exit, but the sites are loaded again only when the
// text differs from that seen on entering. Merely passing through the list therefore keeps the
// site already chosen.
void frmDetallesHistoria::cmbVia_H_LostFocus()
{
    const QString via = textoLista(ui->cmbVia_H);
    r_.dosis.gAplCodVia = TraerCodigo(QStringLiteral("tblVias"), QStringLiteral("strcodVia"),
                                      {{QStringLiteral("strNomVia"), via}});
    if (via != mViaAnterior) {
        CargarSitiosxVia(ui->cmbSitioAplica_H, r_.dosis.gAplCodVia);
        ui->cmbSitioAplica_H->setCurrentIndex(-1);
        r_.dosis.gAplCodSitio.clear();
    }
}

// Entering the department starts the place again from there down: municipality and institution are
// emptied first, even when no country is chosen and the department list itself is left as it was.
void frmDetallesHistoria::cmbDepto_H_GotFocus()
{
    vaciar(ui->cmbMpio_H);
    vaciar(ui->cmbIPS_H);
    if (textoLista(ui->cmbPais_H).isEmpty())
        return;
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gHisCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto_H);
    ui->cmbDepto_H->setCurrentIndex(-1);
}

void frmDetallesHistoria::cmbDepto_H_LostFocus()
{
    // Cleared before the lookup, which receives it as an argument, so that the region of the
    // department chosen before does not stay beside the new one. cmbMpio_H_LostFocus does the same
    // with the subregion.
    gHisCodRegion.clear();
    gHisCodDepto = TraerCodigoDeptoActual(gHisCodPais, gHisCodRegion, textoLista(ui->cmbDepto_H));
}

void frmDetallesHistoria::cmbMpio_H_GotFocus()
{
    vaciar(ui->cmbMpio_H);
    vaciar(ui->cmbIPS_H);
    if (textoLista(ui->cmbDepto_H).isEmpty())
        return;
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), gHisCodPais}, {QStringLiteral("strCodDepto"), gHisCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio_H);
    ui->cmbMpio_H->setCurrentIndex(-1);
}

void frmDetallesHistoria::cmbMpio_H_LostFocus()
{
    gHisCodSubReg.clear();
    gHisCodMpio = TraerCodigoMpioActual(gHisCodSubReg, gHisCodPais, gHisCodDepto, textoLista(ui->cmbMpio_H));
    // The institutions are loaded as soon as the municipality is known, because cmbCodIps_H is
    // filled here too and can then be used without passing through cmbIPS_H.
    cargarInstituciones();
}

// Fills the names and the codes of the institutions of the municipality that have logInformanVac
// set. Both lists are filled in the same loop, so equal positions are the same institution; keep
// any change of order or filter common to both. For a bound user it does nothing, since the fixed
// institution would be lost.
void frmDetallesHistoria::cargarInstituciones()
{
    if (textoLista(ui->cmbMpio_H).isEmpty() || !gCodIPSUsuario.isEmpty())
        return;
    const QString elegida = textoLista(ui->cmbIPS_H);
    vaciar(ui->cmbIPS_H);
    vaciar(ui->cmbCodIps_H);
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodPrestador, strNomPrestador FROM tblPrestador WHERE strCodPais = ?"
                       " AND strCodDepto = ? AND strCodMpio = ? AND logInformanVac = ? ORDER BY strNomPrestador"),
        {gHisCodPais, gHisCodDepto, gHisCodMpio, true}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmDetallesHistoria(cmbIPS_H_GotFocus)"));
        return;
    }
    const QSignalBlocker b1(ui->cmbIPS_H), b2(ui->cmbCodIps_H);
    for (const Fila& f : filas) {
        ui->cmbIPS_H->addItem(f.texto(u"strNomPrestador"), f.texto(u"strCodPrestador"));
        ui->cmbCodIps_H->addItem(f.texto(u"strCodPrestador"), f.texto(u"strCodPrestador"));
    }
    // The earlier choice is found again by name, and its position is then used for the code list
    // as well; -1 leaves both without a choice.
    ui->cmbIPS_H->setCurrentIndex(ui->cmbIPS_H->findText(elegida));
    ui->cmbCodIps_H->setCurrentIndex(ui->cmbIPS_H->currentIndex());
}

// The name is looked up within country, department and municipality, as the same name may exist
// elsewhere. The code found then selects its entry in cmbCodIps_H and loads the vaccinators of
// that institution.
void frmDetallesHistoria::cmbIPS_H_LostFocus()
{
    if (!gCodIPSUsuario.isEmpty())
        return;
    gHisCodIPS = TraerCodigo(QStringLiteral("tblPrestador"), QStringLiteral("strcodPrestador"),
                             {{QStringLiteral("strCodPais"), gHisCodPais},
                              {QStringLiteral("strCodDepto"), gHisCodDepto},
                              {QStringLiteral("strCodMpio"), gHisCodMpio},
                              {QStringLiteral("strNomPrestador"), textoLista(ui->cmbIPS_H)}});
    ui->txtCodIPS->setText(gHisCodIPS);
    {
        const QSignalBlocker b(ui->cmbCodIps_H);
        ui->cmbCodIps_H->setCurrentIndex(ui->cmbCodIps_H->findText(gHisCodIPS));
    }
    CargarComboWHERE(QStringLiteral("tblVacunadores"), {{QStringLiteral("strCodPrestador"), gHisCodIPS}},
                     QStringLiteral("strNomVacunador"), QStringLiteral("strCodVacunador"), ui->cmbVacunador_H);
    ui->cmbVacunador_H->setEditText(QString());
}

void frmDetallesHistoria::cmbCodIps_H_LostFocus()
{
    // Without a chosen code there is nothing to carry over, and going on would blank an
    // institution chosen by its name.
    if (!gCodIPSUsuario.isEmpty() || ui->cmbCodIps_H->currentIndex() < 0)
        return;
    // Chosen by its code, the institution is the dose's with its vaccinators too.
    const QString codigo = ui->cmbCodIps_H->currentText();
    const QString nombre = TraerNombre(QStringLiteral("tblPrestador"), QStringLiteral("strnomprestador"),
                                       {{QStringLiteral("strCodPrestador"), codigo}});
    {
        const QSignalBlocker b(ui->cmbIPS_H);
        ui->cmbIPS_H->setCurrentIndex(ui->cmbIPS_H->findText(nombre));
    }
    ui->txtCodIPS->setText(codigo);
    gHisCodIPS = codigo;
    CargarComboWHERE(QStringLiteral("tblVacunadores"), {{QStringLiteral("strCodPrestador"), gHisCodIPS}},
                     QStringLiteral("strNomVacunador"), QStringLiteral("strCodVacunador"), ui->cmbVacunador_H);
    ui->cmbVacunador_H->setEditText(QString());
}

// ------------------------------------------------------------------ save and modify

bool frmDetallesHistoria::leerDosisGuardada(RegistroVacunacionActual& r, QString& fecha) const
{
    bool ok = true;
    // The row is found by the key kept when the detail was loaded. For vaccine BA1374 the type "A"
    // of the card is looked up as "D", the same change that cmdEli_H_Click makes; the two must
    // stay alike or one of them would miss the row.
    const std::optional<Fila> f = gConexion.primeraFila(
        QStringLiteral("SELECT * FROM tblHistoria_Vac WHERE strNumDoc = ? AND strCodTipoId = ? AND strCodVacuna = ?"
                       " AND strCodTipoApli = ? AND intValorApli = ?"),
        {r.paciente.txtDocIdentidad, r.paciente.gCodTipoId, clavVacuna_,
         clavVacuna_ == QLatin1String("BA1374") && claveTipo_ == QLatin1String("A") ? QStringLiteral("D") : claveTipo_,
         claveNumero_},
        &ok);
    // A failed query and a missing row both return false, before `r` or `fecha` has been touched.
    if (!ok || !f)
        return false;
    // The record of the request takes over the stored values, so that what the window does not
    // show, such as invoice, syringe and sector, goes into the save as it was in the row and not
    // as the vaccination window has it now.
    DosisActual& d = r.dosis;
    PacienteActual& p = r.paciente;
    d.gCodIPS_R = f->texto(u"strCodPrestador");
    d.gAplCodBiol = f->texto(u"strCodProc");
    d.gAplCodBiolReg = f->texto(u"strCodBiol");
    d.gAplNomVacunador = f->texto(u"strNomVacunador");
    d.gAplCodVacunador = f->texto(u"strCodVacunador");
    d.gAplCodVia = f->texto(u"strCodVia");
    d.gAplCodSitio = f->texto(u"strCodSitioAplicacion");
    d.gCodJeringa = f->texto(u"strCodProducto");
    d.gAplCodLote = f->texto(u"strCodLote");
    d.gAplNomLab = f->texto(u"strNomLab");
    d.gAplicacionHistorica = f->logico(u"logAplic");
    d.gCodAmbito = f->texto(u"strCodAmbito");
    d.txtNumFac = f->texto(u"strNumFactura");
    d.txtVrProc = f->texto(u"dblValorProcedimiento");
    d.gAplObservaciones = f->texto(u"strObservaciones");
    d.gHisLoteJer = f->texto(u"strLoteJer");
    d.gHisCodLabJer = f->texto(u"strCodLabJer");
    d.gHisNomLabJer = f->texto(u"strNomLabJer");
    d.gHisSectorJer = f->texto(u"strSectorJer");
    d.gHisSectorBiol = f->texto(u"strSectorBiol");
    // What the dose was counted under stays the dose's.
    p.gCodAdmin = f->texto(u"strCodAdmin");
    p.gCodTipoUsr = f->texto(u"strCodTipoUsr");
    p.gCodEtnia = int(f->entero(u"strCodEtnia"));
    p.gCodGrupoPob = int(f->entero(u"strCodGrupoPob"));
    p.gCodConglomerado = f->texto(u"strCodConglomerado");
    p.optSI = f->logico(u"logEmbarazada");
    fecha = f->texto(u"strFechaVacuna");
    return true;
}

// Checks the boxes, asks for confirmation, builds the request, has GrabarDosisHistoria store it
// and shows the outcome. The question comes after the checks, so the user confirms only data that
// passed them.
void frmDetallesHistoria::cmdGrabar_H_Click()
{
    // The right and the mode decide, whatever reached the handler.
    if (modo_ == 0 || !ui->cmdGrabar_H->isEnabled())
        return;
    if (!comprobarAntesDeGrabar())
        return;
    const QString fecha = ui->txtAno_Historia->text() + QLatin1Char('/') + ui->txtMes_Historia->text() +
                          QLatin1Char('/') + ui->txtDia_Historia->text();
    if (MsgBox(QStringLiteral("¿Están correctos los datos ?"), Icono::Ninguno, Botones::SiNo) != Respuesta::Si) {
        ui->cmdGrabar_H->setEnabled(true);
        return;
    }
    // A modification is checked once more against the institution of the user just before anything
    // is prepared for the save.
    if (modo_ == 2 && !puedeTocarDosis())
        return;

    // The record to store: in a modification the stored row, with what can change.
    mu::PeticionGrabacionHistoria pet;
    pet.registro = r_;
    // In entry mode there is no stored row to read and the second half is not evaluated. In a
    // modification the row may have gone since it was shown; the window then closes instead of
    // storing.
    if (modo_ == 2 && !leerDosisGuardada(pet.registro, pet.fechaOriginal)) {
        critico(QStringLiteral("La aplicación que se iba a modificar ya no existe"));
        reject();
        return;
    }
    // An institution emptied by hand has to clear the code too, or the save would use the one
    // chosen before. When Frame9 is disabled the user could not have emptied it, so the code is
    // kept.
    if (textoLista(ui->cmbIPS_H).isEmpty() && ui->Frame9->isEnabled())
        gHisCodIPS.clear();
    llenarPeticion(pet);
    pet.fecha = fecha;
    const mu::ResultadoGrabacionHistoria res = mu::GrabarDosisHistoria(pet);
    mCodBiol = res.codBiol;
    mEdadAplicacion = res.edad;
    mMedidaEdadAplicacion = res.medidaEdad;
    mostrarGrabacion(res);
}

// What the save checks first, on the boxes as they are: each check that fails
// tells why and takes the focus to its box.
bool frmDetallesHistoria::comprobarAntesDeGrabar()
{
    // The checks go from missing to wrong: empty boxes first, then the checks made on leaving a
    // field. In entry mode vaccine and biological are checked again; the date is checked when its
    // boxes are enabled, which leaves out a modification of a dose applied with a lot.
    if (textoLista(ui->cmbVacuna_H).isEmpty()) {
        critico(QStringLiteral("Debe seleccionar la vacuna "));
        foco(ui->cmbVacuna_H);
        return false;
    }
    if (ui->cmbBiol_H->isVisible() && textoLista(ui->cmbBiol_H).isEmpty()) {
        critico(QStringLiteral("Debe seleccionar el Biológico "));
        foco(ui->cmbBiol_H);
        return false;
    }
    if (modo_ == 1 && ui->txtDosis->text().isEmpty()) {
        critico(QStringLiteral("Esta vacuna no tiene dosis ni refuerzo, seleccione otra vacuna"));
        foco(ui->cmbVacuna_H);
        return false;
    }
    const struct {
        QLineEdit* caja;
        const char* texto;
    } fechas[] = {{ui->txtDia_Historia, "Debe suministrar el dia de aplicación de vacuna"},
                  {ui->txtMes_Historia, "Debe suministrar el mes de aplicación de vacuna"},
                  {ui->txtAno_Historia, "Debe suministrar el año de aplicación de vacuna"}};
    for (const auto& f : fechas)
        if (f.caja->text().isEmpty()) {
            critico(QString::fromUtf8(f.texto));
            foco(f.caja);
            return false;
        }
    // Shortcuts and Enter leave no field: what leaving them checks is checked again
    // here, on what the boxes hold now.
    if (modo_ == 1) {
        // The type and number of the dose shown are kept across the two handlers and put back
        // afterwards, so they reach the date check below as they were on entry.
        const QString tipo = r_.dosis.gAplTipoApli;
        const int numero = r_.dosis.gAplNumApli;
        if (!cmbVacuna_H_LostFocus())
            return false;
        const QString biol = textoLista(ui->cmbBiol_H);
        // The vaccine handler has just reloaded the biologicals, so the text is looked up in the
        // new list: one that belongs to another vaccine, or was only typed, stops the save here.
        if (ui->cmbBiol_H->findText(biol) < 0) {
            critico(QStringLiteral("Debe seleccionar el Biológico "));
            foco(ui->cmbBiol_H);
            return false;
        }
        ui->cmbBiol_H->setCurrentIndex(ui->cmbBiol_H->findText(biol));
        if (!cmbBiol_H_LostFocus())
            return false;
        r_.dosis.gAplTipoApli = tipo;
        r_.dosis.gAplNumApli = numero;
    }
    if (ui->txtDia_Historia->isEnabled()) {
        // diaMes_LostFocus is not called for each box because it would go on to the whole date
        // both times and could show its messages twice. Day and month get their ranges here and
        // ano_LostFocus then checks the date once.
        for (QLineEdit* c : {ui->txtDia_Historia, ui->txtMes_Historia}) {
            c->setText(dosDigitos(c->text()));
            const std::optional<int> v = enteroDeCaja(c->text());
            if (!v || *v < 1 || *v > (c == ui->txtDia_Historia ? 31 : 12)) {
                critico(c == ui->txtDia_Historia ? QStringLiteral("El dia debe estar entre 1 y 31")
                                                 : QStringLiteral("El Mes debe estar entre 1 y 12"));
                c->clear();
                foco(c);
                return false;
            }
        }
        if (!ano_LostFocus())
            return false;
        // The date check can pass and still leave no dose number; in entry mode the save needs
        // one.
        if (modo_ == 1 && ui->txtDosis->text().isEmpty())
            return false;
    }
    return true;
}

// The save's request from what the lists and boxes hold now, with the codes of
// the names they show.
void frmDetallesHistoria::llenarPeticion(mu::PeticionGrabacionHistoria& pet)
{
    // Codes are looked up again from the names on screen and not taken from the focus handlers,
    // since a save by shortcut or Enter may come before the last field was left. The place codes
    // do come from the gHis variables.
    pet.modo = modo_;
    pet.actual = r_.paciente;
    pet.medidaEdad = gHisMedidaEdad;
    pet.sexo = mSexo;
    pet.embarazada = mEmbarazada;
    pet.vacuna = textoLista(ui->cmbVacuna_H);
    pet.vacunador = ui->cmbVacunador_H->currentText();
    pet.codVacunador = TraerCodigo(QStringLiteral("tblVacunadores"), QStringLiteral("strCodVacunador"),
                                   {{QStringLiteral("strNomVacunador"), pet.vacunador}});
    pet.observaciones = ui->txtObserva->text();
    pet.codVia = TraerCodigo(QStringLiteral("tblVias"), QStringLiteral("strcodVia"),
                             {{QStringLiteral("strNomVia"), textoLista(ui->cmbVia_H)}});
    pet.codSitio = TraerCodigo(QStringLiteral("tblSitios"), QStringLiteral("strcodSitio"),
                               {{QStringLiteral("strNomSitio"), textoLista(ui->cmbSitioAplica_H)}});
    pet.laboratorio = textoLista(ui->cmbLab);
    pet.codLab = TraerCodigo(QStringLiteral("tblLaboratorios"), QStringLiteral("strCodLab"),
                             {{QStringLiteral("strNomLab"), pet.laboratorio}});
    // In a modification the biological is not sent from the list, which is disabled there and may
    // be replaced by a text box.
    if (modo_ == 1)
        pet.codBiol = TraerCodigo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"),
                                  {{QStringLiteral("strNomBiol"), textoLista(ui->cmbBiol_H)}});
    pet.codVacuna = gHisCodVacuna;
    // The clave fields carry the key of the stored row beside the values to store. In entry mode
    // no detail was loaded and they do not describe a row.
    pet.claveVacuna = clavVacuna_;
    pet.claveTipo = claveTipo_;
    pet.claveNumero = claveNumero_;
    pet.lote = ui->txtLote->text();
    pet.codPais = gHisCodPais;
    pet.codDepto = gHisCodDepto;
    pet.codMpio = gHisCodMpio;
    pet.codIPS = gHisCodIPS;
    pet.usuario = gNombreUsuario;
}

// The save's outcome, once it is over: its messages, and the vaccination window
// and this one as the save leaves them.
void frmDetallesHistoria::mostrarGrabacion(const mu::ResultadoGrabacionHistoria& res)
{
    const auto avisar = [&res] {
        for (const mu::AvisoHistoria& a : res.avisos)
            MsgBox(a.texto, a.icono, Botones::Aceptar, a.titulo);
    };
    using Estado = mu::ResultadoGrabacionHistoria::Estado;
    // Missing data keeps the window open with its content, so the user can complete it. A failure
    // also leaves it open, and shows the error in place of the notices.
    if (res.estado == Estado::FaltanDatos) {
        avisar();
        foco(ui->cmbVacuna_H);
        return;
    }
    if (res.estado == Estado::Fallo) {
        Mostrar_Error(res.ubicacion);
        return;
    }
    // The vaccination window shows the last update and the adequate schedule.
    const RegistroVacunacionActual& r = res.registro;
    // The widgets of the vaccination window are found by object name and tested for null, so one
    // that is not there is skipped. Renaming them in that window would end this update without an
    // error.
    if (auto* c = vacunacion_.findChild<QLineEdit*>(QStringLiteral("txtFechaAct")))
        c->setText(r.paciente.txtFechaAct);
    if (auto* si = vacunacion_.findChild<QRadioButton*>(QStringLiteral("optEsquema_0")); si && r.paciente.optEsquema[0])
        si->setChecked(true);
    if (auto* no = vacunacion_.findChild<QRadioButton*>(QStringLiteral("optEsquema_1")); no && r.paciente.optEsquema[1])
        no->setChecked(true);
    avisar();
    // Entry mode stays open for the next dose: the boxes are blanked and the focus returns to the
    // vaccine. A modification ends the window through accept(), and done() then refreshes the
    // card.
    if (modo_ == 1) {
        LimpiarVariablesHistoria();
        ui->fraDosis->hide();
        ui->cmdCancelar_Historia->setText(QStringLiteral("&Cerrar"));
        ui->cmdGrabar_H->show();
        ui->cmdGrabar_H->setEnabled(true);
        foco(ui->cmbVacuna_H);
        return;
    }
    ui->cmdCancelar_Historia->setText(QStringLiteral("&Cerrar"));
    accept();
}

// Leaves the loaded values in place and only changes the mode; the focus has to move after
// mostrarModo, because a disabled field cannot take it.
void frmDetallesHistoria::cmdModi_H_Click()
{
    if (!ui->cmdModi_H->isEnabled() || !puedeTocarDosis())
        return;
    modo_ = 2;
    mostrarModo();
    ui->cmbVacunador_H->setFocus(Qt::OtherFocusReason);
}

void frmDetallesHistoria::cmdCancelar_Historia_Click()
{
    // The order matters: the mode is set first, LimpiarVariablesHistoria fills the vaccine list
    // and blanks the boxes, CargarVacunasPpales replaces that list, and cargarDetalle chooses from
    // it. With the clearing last, the dose just loaded would be wiped.
    if (modo_ == 2) {
        // Back to the detail of the dose as it is stored: nothing edited stays.
        modo_ = 0;
        LimpiarVariablesHistoria();
        mu::CargarVacunasPpales(ui->cmbVacuna_H);
        cargarDetalle();
        mostrarModo();
        return;
    }
    reject();
}

// ------------------------------------------------------------------ delete

void frmDetallesHistoria::cmdEli_H_Click()
{
    // Deletes in stages: the row must still exist, be the last of its vaccine and, if it was
    // recorded by application, pass a question about its month. Each stage can end the method
    // without a change. RevertirDosis then does the work.
    if (modo_ != 0 || !ui->cmdEli_H->isEnabled() || !puedeTocarDosis())
        return;
    if (!pregunta(QStringLiteral("¿Está seguro de eliminar este registro de vacuna ?")))
        return;
    const PacienteActual& p = r_.paciente;
    const QString ubicacion = QStringLiteral("frmDetallesHistoria(cmdEli_H_Click)");
    const QString fecha = ui->txtAno_Historia->text() + QLatin1Char('/') + ui->txtMes_Historia->text() +
                          QLatin1Char('/') + ui->txtDia_Historia->text();
    const QString tipoGuardado =
        clavVacuna_ == QLatin1String("BA1374") && claveTipo_ == QLatin1String("A") ? QStringLiteral("D") : claveTipo_;
    bool ok = true;
    const std::optional<Fila> fila = gConexion.primeraFila(
        QStringLiteral("SELECT strCodBiol, logAplic, strCodPrestador, strSectorBiol FROM tblHistoria_Vac"
                       " WHERE strNumDoc = ? AND strCodTipoId = ? AND strCodVacuna = ? AND strCodTipoApli = ?"
                       " AND intValorApli = ? AND strFechaVacuna = ?"),
        {p.txtDocIdentidad, p.gCodTipoId, clavVacuna_, tipoGuardado, claveNumero_, fecha}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    // The search includes the date shown, so a row whose date was changed elsewhere counts as gone
    // as well. Closing with accept() makes done() reload the card, which shows the present state.
    if (!fila) {
        // Changed meanwhile by another workstation.
        accept();
        return;
    }
    // Only the last dose of the vaccine can go.
    const Filas todas = gConexion.consultar(
        QStringLiteral("SELECT strCodTipoApli, intValorApli FROM tblHistoria_Vac WHERE strNumDoc = ?"
                       " AND strCodTipoId = ? AND strCodVacuna = ? ORDER BY strCodTipoApli, intValorApli"),
        {p.txtDocIdentidad, p.gCodTipoId, clavVacuna_}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (todas.isEmpty()) {
        accept();
        return;
    }
    // With D 1, D 2 and R 1 stored, the last row is R 1: deleting D 2 is refused because its type
    // differs, and once R 1 is gone D 2 can be deleted but D 1 cannot, as 1 < 2.
    if (todas.last().texto(u"strCodTipoApli") != tipoGuardado ||
        claveNumero_ < int(todas.last().entero(u"intValorApli"))) {
        critico(QStringLiteral("No es posible eliminar esta dosis porque existen dosis posteriores"),
                QStringLiteral("VERIFIQUE"));
        return;
    }
    bool revertir = true;
    // Only doses with logAplic set get the question about the month; for the others the first
    // confirmation is enough. The month asked about is that of the dose, for the institution and
    // sector of the stored row.
    if (fila->logico(u"logAplic")) {
        bool conFilas = false;
        AvisosModulo avisos;
        const bool cerrado = MesCerrado(QString(), QString(), QString(), QString(), QString(),
                                        fila->texto(u"strCodPrestador"), QStringLiteral("B"),
                                        fila->texto(u"strSectorBiol"), ui->txtAno_Historia->text(),
                                        ui->txtMes_Historia->text(), conFilas, nullptr, &avisos);
        MostrarAvisos(avisos);
        if (!cerrado) {
            if (!pregunta(QStringLiteral("Esta vacuna fué registrada por aplicación, está seguro de eliminarla ?")))
                return;
        } else {
            if (!pregunta(QStringLiteral("El mes en que se aplicó esta vacuna ya está cerrado, \nSi se elimina, no se "
                                         "descontará del Kardex, Resumen mensual y Rips. \nDesea eliminar la aplicación "
                                         "de todas maneras ?")))
                return;
            revertir = false;
        }
    }
    // The other vaccines recorded with the same biological that day.
    bool otras = false;
    // One biological may have recorded several vaccines on the same day. They are counted by
    // person, biological and date, leaving this vaccine out, and the question appears only when
    // there is at least one. With the month closed it is not asked and `otras` stays false.
    if (revertir) {
        const qint64 hay = gConexion
                               .escalar(QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = ?"
                                                       " AND strCodTipoId = ? AND strCodBiol = ? AND strFechaVacuna = ?"
                                                       " AND strCodVacuna <> ?"),
                                        {p.txtDocIdentidad, p.gCodTipoId, fila->texto(u"strCodBiol"), fecha, clavVacuna_},
                                        &ok)
                               .toLongLong();
        if (!ok) {
            Mostrar_Error(ubicacion);
            return;
        }
        otras = hay > 0 && pregunta(QStringLiteral("Desea que el sistema elimine las aplicaciones de las otras vacunas "
                                                   "relacionadas con este Biologico ?"));
    }
    mu::DosisRegistrada dosis;
    dosis.codVacuna = clavVacuna_;
    dosis.tipoApli = tipoGuardado;
    dosis.numApli = claveNumero_;
    dosis.fecha = fecha;
    // RevertirDosis gets a copy, so the changes it makes to the record do not reach the one shared
    // with the vaccination window. The schedule options below are read from this copy.
    RegistroVacunacionActual r = r_;
    r.dosis.gModoAplicacion = 0;
    AvisosModulo avisos;
    const bool revertida = mu::RevertirDosis(r, dosis, otras, avisos);
    MostrarAvisos(avisos);
    if (!revertida)
        return;  // reported; nothing changed
    if (auto* si = vacunacion_.findChild<QRadioButton*>(QStringLiteral("optEsquema_0")); si && r.paciente.optEsquema[0])
        si->setChecked(true);
    if (auto* no = vacunacion_.findChild<QRadioButton*>(QStringLiteral("optEsquema_1")); no && r.paciente.optEsquema[1])
        no->setChecked(true);
    LimpiarVariablesHistoria();
    accept();
}

// ------------------------------------------------------------------ closing

void frmDetallesHistoria::keyPressEvent(QKeyEvent* e)
{
    // QDialog closes on Escape by itself. Sending the key through cmdCancelar_Historia makes it
    // follow the mode: in a modification it returns to the detail, and otherwise it closes the
    // window.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        ui->cmdCancelar_Historia->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// The card is two grids, loaded by the same function with true for grdCarnet and false for
// grdNOKEV. Both are read again, since a dose stored or deleted here may show in either.
void frmDetallesHistoria::refrescarCarnet()
{
    const PacienteActual& p = r_.paciente;
    mu::LlenarGridCarnet(p.txtDocIdentidad, p.gCodTipoId, true,
                         vacunacion_.findChild<QTableWidget*>(QStringLiteral("grdCarnet")));
    mu::LlenarGridCarnet(p.txtDocIdentidad, p.gCodTipoId, false,
                         vacunacion_.findChild<QTableWidget*>(QStringLiteral("grdNOKEV")));
}

// accept(), reject() and the close button of the title bar end here in Qt, which makes it the one
// place for the work of closing. The base call comes last, after the card is up to date.
void frmDetallesHistoria::done(int resultado)
{
    // However the window closes, the card shows the doses as they are now.
    if (!cerrando_) {
        // Set before the work starts, so that a second call while the grids are loading, or after,
        // goes straight to the base class and does not repeat it.
        cerrando_ = true;
        // The selection is dropped so that a dose just deleted or changed is not opened again from
        // old values; the user selects on the refreshed card.
        gSeleccionCarnet.gSelNumDoc.clear();
        gSeleccionCarnet.gSelCodVacuna.clear();
        gSeleccionCarnet.gSelFecha.clear();
        vacunacion_.registro().dosis.gModoAplicacion = 0;
        refrescarCarnet();
    }
    QDialog::done(resultado);
}

// Registers the function that opens this window from the vaccination window. It must have run
// before that window asks for its companion.
void instalarDetallesHistoria()
{
    // Each opening builds a new dialog on the stack and exec() holds until it closes, so modo_,
    // the key and cerrando_ start afresh each time. The dialog is destroyed on leaving the
    // function, ahead of its parent.
    establecerAbridorVacunacion(Companera::DetallesHistoria, [](frmUsuarios& w) {
        frmDetallesHistoria d(w, &w);
        d.exec();
    });
}

}  // namespace vk
