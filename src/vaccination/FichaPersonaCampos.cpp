// The boxes of the vaccination window's person record: their typing and focus rules,
// the identification, regime and classification, with the checks run when they are
// left, and the emptying of the record for another person.
#include "FichaPersona.h"
#include "VentanaVacunacion.h"
#include "ui_frmUsuarios.h"

#include "frmUsuariosAyudas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "Progreso.h"
#include "RutaDosis.h"
#include "TeclasUsuarios.h"
#include "UsuarioVacunacion.h"

#include <QKeyEvent>
#include <QRadioButton>

namespace vk {

namespace mu = ModUsrVacunacion;
using namespace usuarios;

namespace {

// Runs `accion` on the Delete key.
class FiltroTeclaSuprimir : public QObject {
public:
    // The watched control is the parent, so Qt deletes the filter together with it; this is why
    // the result of `new` is not kept anywhere.
    FiltroTeclaSuprimir(QWidget* control, std::function<void()> accion) : QObject(control), accion_(std::move(accion))
    {
        control->installEventFilter(this);
    }

protected:
    // Returning true swallows the key, so the control does not also handle Delete in its own way.
    // Every other event passes on untouched.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            accion_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> accion_;
};

}  // namespace

// Keeps references to the window, its controls and the shared record without owning them; all
// three must outlive this object.
FichaPersona::FichaPersona(VentanaVacunacion& ventana, Ui::frmUsuarios& ui, RegistroVacunacionActual& registro)
    : v_(ventana), ui(&ui), reg_(registro)
{
}

// The two flags mean that the user has confirmed a change of number or type. While one is set, its
// handlers neither ask again nor refresh the previous value, so they must be dropped before
// another person is handled.
void FichaPersona::olvidarCambioIdentidad()
{
    logCambioNumDoc = false;
    logCambioTipoId = false;
}

// ------------------------------------------------------------------ the boxes' rules

void FichaPersona::instalarReglasCampos()
{
    prepararResidencia();
    // Typing rules
    using F = FiltroTeclas;
    // The first name and first surname also carry SinBlanco; the second ones go without it and may
    // hold several words.
    new F(ui->txtNombre1, F::Mayusculas | F::SinBlanco | F::SinComa | F::SinTildes);
    new F(ui->txtApellido1, F::Mayusculas | F::SinBlanco | F::SinComa | F::SinTildes);
    new F(ui->txtNombre2, F::Mayusculas | F::SinComa | F::SinTildes);
    new F(ui->txtApellido2, F::Mayusculas | F::SinComa | F::SinTildes);
    new F(ui->txtDireccion, F::Mayusculas | F::SinComa);
    new F(ui->txtTelefono, F::SinComa);
    new F(ui->txtDocIdentidad, F::Digitos);
    for (QComboBox* l : {ui->cmbTipoDoc, ui->cmbPais, ui->cmbDepto, ui->cmbMpio, ui->cmbLocali, ui->cmbArea,
                         ui->cmbTipoUsuario, ui->cmbEPS})
        new F(l, F::Mayusculas | F::SinTildes);
    for (QLineEdit* c : {ui->txtDia_Nac, ui->txtMes_Nac, ui->txtAno_Nac, ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM,
                         ui->txtMesesEmb})
        new F(c, F::Digitos | F::Menos);
    new F(ui->txtObserva, F::SinComa | F::SinComillas | F::SinTildes | F::SinEnter);
    // The date boxes move on when full.
    const auto avanzar = [this](QLineEdit* caja, QWidget* siguiente) {
        // textEdited reports typing but not setText, so loading a person into these boxes does not
        // make the focus jump. The Tab reason makes a line edit select its content, and the next
        // digits replace what was there.
        QObject::connect(caja, &QLineEdit::textEdited, &v_.widget(), [caja, siguiente] {
            if (caja->text().size() >= caja->maxLength())
                siguiente->setFocus(Qt::TabFocusReason);
        });
    };
    avanzar(ui->txtDia_Nac, ui->txtMes_Nac);
    avanzar(ui->txtMes_Nac, ui->txtAno_Nac);
    // The year leads out of the date, to the sex here and to the months of pregnancy below.
    avanzar(ui->txtAno_Nac, ui->optM);
    avanzar(ui->txtDia_FUM, ui->txtMes_FUM);
    avanzar(ui->txtMes_FUM, ui->txtAno_FUM);
    avanzar(ui->txtAno_FUM, ui->txtMesesEmb);

    // Focus colours and handlers
    QList<QWidget*> campos{ui->cmbTipoDoc,   ui->txtDocIdentidad, ui->txtNombre1,  ui->txtNombre2,   ui->txtApellido1,
                           ui->txtApellido2, ui->txtDia_Nac,      ui->txtMes_Nac,  ui->txtAno_Nac,   ui->txtDia_FUM,
                           ui->txtMes_FUM,   ui->txtAno_FUM,      ui->txtMesesEmb, ui->cmbPais,      ui->cmbDepto,
                           ui->cmbMpio,      ui->cmbLocali,       ui->cmbArea,     ui->txtDireccion, ui->txtTelefono,
                           ui->cmbTipoUsuario, ui->cmbEPS,        ui->cmbEtnia,    ui->cmbGrupoPob,  ui->cmbConglomerado};
    instalarColoresFoco(campos, campos);
    for (QLineEdit* c : {ui->txtDocIdentidad, ui->txtNombre1, ui->txtNombre2, ui->txtApellido1, ui->txtApellido2,
                         ui->txtDia_Nac, ui->txtMes_Nac, ui->txtAno_Nac, ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM,
                         ui->txtDireccion, ui->txtTelefono})
        alTomarFoco(c, [c] { SeleccionarTexto(c); });
    alTomarFoco(ui->cmbTipoDoc, [this] { cmbTipoDoc_GotFocus(); });
    alPerderFoco(ui->cmbTipoDoc, [this] { cmbTipoDoc_LostFocus(); });
    alTomarFoco(ui->txtDocIdentidad, [this] { txtDocIdentidad_GotFocus(); });
    alPerderFoco(ui->txtDocIdentidad, [this] { txtDocIdentidad_LostFocus(); });
    // The second name and surname accept blanks, so those left at either end are removed on
    // leaving.
    for (QLineEdit* c : {ui->txtNombre1, ui->txtNombre2, ui->txtApellido1, ui->txtApellido2})
        alPerderFoco(c, [c] { c->setText(c->text().trimmed()); });
    // The text on entry is kept so that a change of country can be recognised on leaving.
    alTomarFoco(ui->cmbPais, [this] { gAntPais = ui->cmbPais->currentText(); });
    alPerderFoco(ui->cmbPais, [this] { cmbPais_LostFocus(); });
    alTomarFoco(ui->cmbDepto, [this] { cmbDepto_GotFocus(); });
    alPerderFoco(ui->cmbDepto, [this] { cmbDepto_LostFocus(); });
    alTomarFoco(ui->cmbMpio, [this] { cmbMpio_GotFocus(); });
    alPerderFoco(ui->cmbMpio, [this] { cmbMpio_LostFocus(); });
    // Another municipality clears the zone at once, not when the list is left: a zone marked
    // before the municipality was chosen must not stay painted while the record holds none.
    QObject::connect(ui->cmbMpio, &QComboBox::activated, &v_.widget(), [this] { cmbMpio_LostFocus(); });
    // A combo box has a line edit while it is editable and a null pointer otherwise, so cmbMpio
    // must stay editable for this connection.
    QObject::connect(ui->cmbMpio->lineEdit(), &QLineEdit::textEdited, &v_.widget(), [this] { cmbMpio_LostFocus(); });
    QObject::connect(ui->optUrbana, &QRadioButton::clicked, &v_.widget(), [this] { zona_Click(QStringLiteral("U")); });
    QObject::connect(ui->optRural, &QRadioButton::clicked, &v_.widget(), [this] { zona_Click(QStringLiteral("R")); });
    alTomarFoco(ui->cmbLocali, [this] { cmbLocali_GotFocus(); });
    alPerderFoco(ui->cmbLocali, [this] { cmbLocali_LostFocus(); });
    alTomarFoco(ui->cmbArea, [this] { cmbArea_GotFocus(); });
    alPerderFoco(ui->cmbArea, [this] { cmbArea_LostFocus(); });
    alTomarFoco(ui->cmbTipoUsuario, [this] { cmbTipoUsuario_GotFocus(); });
    alPerderFoco(ui->cmbTipoUsuario, [this] { cmbTipoUsuario_LostFocus(); });
    alPerderFoco(ui->cmbEPS, [this] { cmbEPS_LostFocus(); });
    alPerderFoco(ui->cmbEtnia, [this] { cmbEtnia_LostFocus(); });
    alPerderFoco(ui->cmbGrupoPob, [this] { cmbGrupoPob_LostFocus(); });
    alPerderFoco(ui->cmbConglomerado, [this] { cmbConglomerado_LostFocus(); });
    new FiltroTeclaSuprimir(ui->cmbConglomerado, [this] { cmbConglomerado_Suprimir(); });
    // One handler serves the three boxes of a date; the argument tells it which one was left.
    alPerderFoco(ui->txtDia_Nac, [this] { FechaNac_LostFocus(CajaNac::Dia); });
    alPerderFoco(ui->txtMes_Nac, [this] { FechaNac_LostFocus(CajaNac::Mes); });
    alPerderFoco(ui->txtAno_Nac, [this] { FechaNac_LostFocus(CajaNac::Ano); });
    alPerderFoco(ui->txtDia_FUM, [this] { FechaFum_LostFocus(CajaFum::Dia); });
    alPerderFoco(ui->txtMes_FUM, [this] { FechaFum_LostFocus(CajaFum::Mes); });
    alPerderFoco(ui->txtAno_FUM, [this] { FechaFum_LostFocus(CajaFum::Ano); });
    alTomarFoco(ui->txtMesesEmb, [this] { txtMesesEmb_GotFocus(); });
    alPerderFoco(ui->txtMesesEmb, [this] { txtMesesEmb_LostFocus(); });
    // clicked comes from the user, not from setChecked. Code that checks one of these buttons
    // while loading a person must call the handler itself if it wants its effects, as sexoBuscado
    // does.
    QObject::connect(ui->optM, &QRadioButton::clicked, &v_.widget(), [this] { optM_Click(); });
    QObject::connect(ui->optF, &QRadioButton::clicked, &v_.widget(), [this] { optF_Click(); });
    QObject::connect(ui->optNO, &QRadioButton::clicked, &v_.widget(), [this] { optNO_Click(); });
    QObject::connect(ui->optSI, &QRadioButton::clicked, &v_.widget(), [this] { optSI_Click(); });
}

// ------------------------------------------------------------------ identification

QString FichaPersona::codigoTipoMostrado() const
{
    const QString nombre = ui->cmbTipoDoc->currentText();
    if (nombre.isEmpty())
        return QString();
    // The code stored with the list entry is preferred, which saves a query; the table is asked
    // when the shown text is not one of the entries.
    const int i = ui->cmbTipoDoc->findText(nombre);
    if (i >= 0)
        return ui->cmbTipoDoc->itemData(i).toString();
    return TraerCodigo(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strCodTipoId"),
                       {{QStringLiteral("strDescripcion"), nombre}});
}

// Shows the type that belongs to a code. When its name is not in the list, an editable box still
// shows it as plain text, so the rejected type does not stay visible after a change is refused.
void FichaPersona::mostrarTipo(const QString& codigo)
{
    const QString nombre = TraerNombre(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strDescripcion"),
                                       {{QStringLiteral("strCodTipoId"), codigo}});
    if (!mostrarNombre(ui->cmbTipoDoc, nombre) && ui->cmbTipoDoc->isEditable())
        ui->cmbTipoDoc->setEditText(nombre);
}

void FichaPersona::cmbTipoDoc_GotFocus()
{
    PacienteActual& p = reg_.paciente;
    // The code is taken from the screen on entry, so the comparison on leaving starts from what
    // the user actually sees.
    p.gCodTipoId = codigoTipoMostrado();
    // Once a change is confirmed, the previous identity stays until the save or the cancel.
    if (!logCambioTipoId)
        p.gCodTipoIdAnt = p.gCodTipoId;
}

// In mode 2, where a person is being modified, a new type needs a confirmation. With previous type
// A and B chosen, yes sets the flag and keeps A as previous; no puts A back in both the list and
// the record. In other modes the previous type simply follows the current one.
void FichaPersona::cmbTipoDoc_LostFocus()
{
    PacienteActual& p = reg_.paciente;
    if (ui->cmbTipoDoc->currentText().isEmpty())
        return;
    p.gCodTipoId = codigoTipoMostrado();
    if (p.gCodTipoId != p.gCodTipoIdAnt && v_.modo() == 2) {
        // Already confirmed: choosing yet another type does not ask again, and the previous type
        // is still the one held before the first change.
        if (logCambioTipoId)
            return;
        if (pregunta(QStringLiteral("Usted está intentando cambiar el tipo de documento de identidad del usuario "
                                    "actual. \nEsta acción modifica la información del usuario en todas las tablas de "
                                    "la base de datos. \nEstá seguro de realizar este cambio ?"))) {
            logCambioTipoId = true;
        } else {
            logCambioTipoId = false;
            mostrarTipo(p.gCodTipoIdAnt);
            p.gCodTipoId = p.gCodTipoIdAnt;
        }
    } else {
        if (v_.modo() == 2)
            logCambioTipoId = false;  // back to the previous type
        p.gCodTipoIdAnt = p.gCodTipoId;
    }
}

// Once a new number is confirmed, the previous one is frozen; taking the box's text here would
// lose the number the person is still stored under.
void FichaPersona::txtDocIdentidad_GotFocus()
{
    if (!logCambioNumDoc)
        reg_.paciente.gNumDocAnt = ui->txtDocIdentidad->text();
}

// Works in two stages: first a changed number is confirmed or undone, then the resulting number
// and type are looked up among the stored persons. What follows depends on whether they exist and
// on the mode, 1 for entering a person and 2 for modifying one.
void FichaPersona::txtDocIdentidad_LostFocus()
{
    PacienteActual& p = reg_.paciente;
    const QString texto = ui->txtDocIdentidad->text();
    if (ui->cmbTipoDoc->currentText().isEmpty() || texto.isEmpty())
        return;
    if (texto != p.gNumDocAnt && v_.modo() == 2) {
        if (!logCambioNumDoc) {
            if (pregunta(QStringLiteral("Usted está intentando cambiar el numero del documento de identidad del "
                                        "usuario actual. \nEsta acción modifica la información del usuario en todas "
                                        "las tablas de la base de datos. \nEstá seguro de este cambio ?"))) {
                logCambioNumDoc = true;
            } else {
                logCambioNumDoc = false;
                ui->txtDocIdentidad->setText(p.gNumDocAnt);
            }
        }
    } else {
        if (v_.modo() == 2)
            logCambioNumDoc = false;
        p.gNumDocAnt = texto;
    }
    // Read again from the box, not from `texto`, because a refused change has just put the
    // previous number back.
    const QString numero = ui->txtDocIdentidad->text();
    const bool existe = ExisteDato(QStringLiteral("tblUsuarios"), {{QStringLiteral("strNumDoc"), numero},
                                                                    {QStringLiteral("strCodTipoId"), p.gCodTipoId}});
    // A failed lookup also answers that nobody exists. Without this exit a database error in mode
    // 1 would be taken for a free identity and empty the boxes.
    if (gHuboError && !existe) {
        gHuboError = false;
        return;
    }
    if (existe) {
        // A different number counts in mode 2, a different type in any mode. With previous number
        // 100 and 200 typed, an existing 200 is another person; an existing 100 of the same type
        // is the person already shown, and nothing happens.
        const bool otro = (numero != p.gNumDocAnt && v_.modo() == 2) || p.gCodTipoId != p.gCodTipoIdAnt;
        if (v_.modo() == 1) {
            p.gUsrModificado = true;
            // The entry of a new person turns into viewing the stored one: the mode changes before
            // the data is fetched, the information frames are disabled and the cancel button
            // becomes a close button.
            v_.establecerModo(0);
            logCambioNumDoc = false;
            logCambioTipoId = false;
            critico(QStringLiteral("Verifique... Esta intentando ingresar un usuario que YA existe."));
            TraerDatosUsuario(numero, p.gCodTipoId);
            ui->lblConsecutivo->hide();
            ui->txtConsecutivo->hide();
            v_.Mostrar_OtrosBotones();
            ui->cmdCancelar->setText(QStringLiteral("&Cerrar"));
            ui->fraInfoUsr->setEnabled(false);
            ui->fraActivo->setEnabled(false);
        } else if (otro) {
            v_.establecerModo(2);
            // Both answers to the question below end the pending change, so the confirmations
            // given for it are withdrawn first.
            logCambioNumDoc = false;
            logCambioTipoId = false;
            critico(QStringLiteral("Verifique... Esta intentando modificar el tipo y/o el numero de documento por el de "
                                   "otro usuario que YA existe."));
            if (pregunta(QStringLiteral("Desea visualizar los datos del otro usuario que YA existe con este tipo y "
                                        "numero de documento?"),
                         QStringLiteral("VERIFIQUE"))) {
                TraerDatosUsuario(numero, p.gCodTipoId);
                // The person just fetched becomes the reference; otherwise the next comparison
                // would still be made with the identity of the one shown before.
                p.gNumDocAnt = ui->txtDocIdentidad->text();
                p.gCodTipoIdAnt = p.gCodTipoId;
            } else {
                MsgBox(QStringLiteral("Por favor verifique bien los datos a modificar"), Icono::Informacion);
                // The person being modified keeps its own identity.
                ui->txtDocIdentidad->setText(p.gNumDocAnt);
                mostrarTipo(p.gCodTipoIdAnt);
                p.gCodTipoId = p.gCodTipoIdAnt;
            }
            ui->txtDocIdentidad->setFocus(Qt::OtherFocusReason);
        }
    } else if (v_.modo() == 1 && !logCambioNumDoc && !logCambioTipoId) {
        // A free identity in mode 1 starts a blank person. LimpiarCamposUsr does not clear the
        // document type and number boxes, so what the user has just typed stays as the new
        // identity.
        LimpiarCamposUsr();
        CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                    ui->cmbTipoUsuario);
        TraerProximoConsecutivo();
    }
}

// ------------------------------------------------------------------ regime, classification

void FichaPersona::cmbTipoUsuario_GotFocus()
{
    // cmbTipoUsuario_LostFocus compares with this text to decide whether the insurers must be
    // listed again.
    reg_.paciente.gAntTipoUsuario = ui->cmbTipoUsuario->currentText();
}

void FichaPersona::cmbTipoUsuario_LostFocus()
{
    PacienteActual& p = reg_.paciente;
    const QString texto = ui->cmbTipoUsuario->currentText();
    if (texto.isEmpty())
        return;
    p.gCodTipoUsr = TraerCodigo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"),
                                {{QStringLiteral("strNomTipoUsr"), texto}});
    // Leaving the list without a change must not rebuild the insurers, as that would drop the one
    // already chosen.
    if (texto == p.gAntTipoUsuario)
        return;
    vaciarLista(ui->cmbEPS);
    // Insurers are listed by country and regime, so with no country shown the list stays empty.
    if (!ui->cmbPais->currentText().isEmpty()) {
        gEpsMarcadaRegimen = false;
        CargarEPS_SegunRegimen(p.gUsrCodPais, p.gCodTipoUsr, ui->cmbEPS);
    }
    // Makes the new regime the reference, so that a further call with the same text leaves the
    // insurers alone.
    p.gAntTipoUsuario = texto;
}

void FichaPersona::cmbEPS_LostFocus()
{
    const QString texto = ui->cmbEPS->currentText();
    if (!texto.isEmpty())
        reg_.paciente.gCodAdmin = TraerCodigo(QStringLiteral("tblEntidadesAdmin"), QStringLiteral("strCodAdmin"),
                                                   {{QStringLiteral("strNomAdmin"), texto}});
}

void FichaPersona::cmbEtnia_LostFocus()
{
    PacienteActual& p = reg_.paciente;
    // 0 stands for no selection. The code comes from the data of the selected entry, so text that
    // matches no entry does not count.
    p.gCodEtnia = 0;
    if (ui->cmbEtnia->currentIndex() >= 0)
        p.gCodEtnia = ui->cmbEtnia->currentData().toInt();
}

void FichaPersona::cmbGrupoPob_LostFocus()
{
    PacienteActual& p = reg_.paciente;
    // Follows the same rule as the ethnicity: 0 unless an entry is selected.
    p.gCodGrupoPob = 0;
    if (ui->cmbGrupoPob->currentIndex() >= 0)
        p.gCodGrupoPob = ui->cmbGrupoPob->currentData().toInt();
}

void FichaPersona::cmbConglomerado_LostFocus()
{
    PacienteActual& p = reg_.paciente;
    // Emptied first, so a list without a selection leaves the person with no conglomerate and not
    // with the former one.
    p.gCodConglomerado.clear();
    if (ui->cmbConglomerado->currentIndex() >= 0)
        p.gCodConglomerado = ui->cmbConglomerado->currentData().toString();
}

void FichaPersona::cmbConglomerado_Suprimir()
{
    // The list is filled afresh and the code emptied at once, without waiting for the focus to
    // leave; cmbConglomerado_LostFocus then works the code out again from the list.
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                ui->cmbConglomerado);
    reg_.paciente.gCodConglomerado.clear();
}

// ------------------------------------------------------------------ a new person

void FichaPersona::LimpiarCamposUsr()
{
    // Of the codes in the record, those of regime, insurer and conglomerate are emptied here.
    // Identity and residence codes are left to the caller: a new person keeps the identity just
    // typed, while CargarUsuarioBuscado clears those codes itself after a failure.
    PacienteActual& p = reg_.paciente;
    v_.actualizarCopias();
    for (QLineEdit* c : {ui->txtIdUsr_0, ui->txtIdUsr_1, ui->txtIdUsr_2, ui->txtNombre1, ui->txtNombre2,
                         ui->txtApellido1, ui->txtApellido2, ui->txtDireccion, ui->txtTelefono, ui->txtDia_Nac,
                         ui->txtMes_Nac, ui->txtAno_Nac, ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM, ui->txtEdad,
                         ui->txtMesesEmb, ui->txtTrimestre})
        c->clear();
    vaciarLista(ui->cmbLocali);
    vaciarLista(ui->cmbArea);
    vaciarLista(ui->cmbEPS);
    desmarcarOpciones({ui->optM, ui->optF});
    p.gCodTipoUsr.clear();
    p.gCodAdmin.clear();
    p.gCodConglomerado.clear();
    ui->lbl_MediEdad->hide();
    // A blank person starts with the country named in gNomPais, not with an empty one.
    mostrarNombre(ui->cmbPais, gNomPais);
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                ui->cmbConglomerado);
    ui->optNO->setChecked(true);
    // The sex can be chosen again for the next person, whatever state the frame was left in.
    ui->fraSexo->setEnabled(true);
}

void FichaPersona::TraerProximoConsecutivo()
{
    CursorEspera espera;
    bool ok = true;
    // COUNT over a column skips rows where it is null, so persons without a document number are
    // not counted.
    const QVariant total = gConexion.escalar(QStringLiteral("SELECT COUNT(strNumDoc) AS TOTALUSRS FROM tblUsuarios"), {}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(TraerProximoConsecutivo)"));
        return;
    }
    // One more than the persons counted: with 120 of them the next number is 121, and with an
    // empty table it is 1. After a failed query this line is not reached and the former value
    // stays.
    dblProximoConsecutivo = total.toDouble() + 1;
}

}  // namespace vk
