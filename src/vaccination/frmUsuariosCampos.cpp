// The identification and the residence, regime and classification boxes of the
// vaccination window's person record, with the checks run when they are left.
#include "frmUsuarios.h"
#include "ui_frmUsuarios.h"

#include "frmUsuariosAyudas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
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
#include "RutaDosis.h"
#include "UsuarioVacunacion.h"

namespace vk {

namespace mu = ModUsrVacunacion;
using namespace usuarios;

// ------------------------------------------------------------------ identification

QString frmUsuarios::codigoTipoMostrado() const
{
    const QString nombre = ui->cmbTipoDoc->currentText();
    if (nombre.isEmpty())
        return QString();
    // The list answers first, since its entries carry the code as item data. A name it lacks, such
    // as one mostrarTipo wrote into the editable text, is looked up in the table instead.
    const int i = ui->cmbTipoDoc->findText(nombre);
    if (i >= 0)
        return ui->cmbTipoDoc->itemData(i).toString();
    return TraerCodigo(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strCodTipoId"),
                       {{QStringLiteral("strDescripcion"), nombre}});
}

// Goes from the code to its name in the table and from there to the list entry. When the list has
// no such entry the name is written into the editable box, and codigoTipoMostrado can still turn
// it back into a code through the table.
void frmUsuarios::mostrarTipo(const QString& codigo)
{
    const QString nombre = TraerNombre(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strDescripcion"),
                                       {{QStringLiteral("strCodTipoId"), codigo}});
    if (!mostrarNombre(ui->cmbTipoDoc, nombre) && ui->cmbTipoDoc->isEditable())
        ui->cmbTipoDoc->setEditText(nombre);
}

void frmUsuarios::cmbTipoDoc_GotFocus()
{
    PacienteActual& p = registro_.paciente;
    p.gCodTipoId = codigoTipoMostrado();
    // Once a change is confirmed, the previous identity stays until the save or the cancel.
    if (!logCambioTipoId)
        p.gCodTipoIdAnt = p.gCodTipoId;
}

// Compares the type now shown with the one kept on entering. In mode 2 a different type changes
// the identity of a stored person, so it needs a yes; in the other modes the new type is simply
// taken.
void frmUsuarios::cmbTipoDoc_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    if (ui->cmbTipoDoc->currentText().isEmpty())
        return;
    p.gCodTipoId = codigoTipoMostrado();
    if (p.gCodTipoId != p.gCodTipoIdAnt && intModo == 2) {
        // Already confirmed: gCodTipoId has just taken the newest type and the question is not
        // repeated. gCodTipoIdAnt still names the stored type.
        if (logCambioTipoId)
            return;
        if (pregunta(QStringLiteral("Usted está intentando cambiar el tipo de documento de identidad del usuario "
                                    "actual. \nEsta acción modifica la información del usuario en todas las tablas de "
                                    "la base de datos. \nEstá seguro de realizar este cambio ?"))) {
            logCambioTipoId = true;
        } else {
            logCambioTipoId = false;
            // A refusal must put back both the shown name and the code, because the number's check
            // searches by gCodTipoId and not by what the box shows.
            mostrarTipo(p.gCodTipoIdAnt);
            p.gCodTipoId = p.gCodTipoIdAnt;
        }
    } else {
        if (intModo == 2)
            logCambioTipoId = false;  // back to the previous type
        // The previous type catches up with the current one, so outside mode 2
        // txtDocIdentidad_LostFocus sees no change of type.
        p.gCodTipoIdAnt = p.gCodTipoId;
    }
}

void frmUsuarios::txtDocIdentidad_GotFocus()
{
    // The number on entry is kept for the comparison and for undoing a refused change. After a
    // confirmed change it must stay the earlier number, so entering the box again does not
    // overwrite it.
    if (!logCambioNumDoc)
        registro_.paciente.gNumDocAnt = ui->txtDocIdentidad->text();
}

// Works in two steps: a changed number is first confirmed or undone, then the resulting number and
// type are searched among the stored persons. What a match leads to depends on the mode: 1 enters
// a new person, 2 modifies one.
void frmUsuarios::txtDocIdentidad_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->txtDocIdentidad->text();
    if (ui->cmbTipoDoc->currentText().isEmpty() || texto.isEmpty())
        return;
    if (texto != p.gNumDocAnt && intModo == 2) {
        // The question is asked once; a further change of the number skips it but still goes
        // through the search below.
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
        if (intModo == 2)
            logCambioNumDoc = false;
        p.gNumDocAnt = texto;
    }
    // Read again from the box, because a refusal has just put the previous number back while texto
    // still holds the rejected one.
    const QString numero = ui->txtDocIdentidad->text();
    const bool existe = ExisteDato(QStringLiteral("tblUsuarios"), {{QStringLiteral("strNumDoc"), numero},
                                                                    {QStringLiteral("strCodTipoId"), p.gCodTipoId}});
    // No match with gHuboError set is taken as a failed search. Going on would treat the person as
    // not registered and, in mode 1, clear the fields.
    if (gHuboError && !existe) {
        gHuboError = false;
        return;
    }
    if (existe) {
        // Tells another person's record from the one being modified. In mode 2, with "100" as the
        // previous number and the type unchanged, a confirmed "200" that exists differs from
        // gNumDocAnt and counts as another; leaving the box with "100" finds the person's own
        // record and nothing happens.
        const bool otro = (numero != p.gNumDocAnt && intModo == 2) || p.gCodTipoId != p.gCodTipoIdAnt;
        if (intModo == 1) {
            p.gUsrModificado = true;
            // The person being entered is already stored, so the entry ends: the mode drops to 0,
            // the confirmations are forgotten, the stored data are loaded and the fields are
            // disabled.
            intModo = 0;
            logCambioNumDoc = false;
            logCambioTipoId = false;
            critico(QStringLiteral("Verifique... Esta intentando ingresar un usuario que YA existe."));
            TraerDatosUsuario(numero, p.gCodTipoId);
            ui->lblConsecutivo->hide();
            ui->txtConsecutivo->hide();
            Mostrar_OtrosBotones();
            ui->cmdCancelar->setText(QStringLiteral("&Cerrar"));
            ui->fraInfoUsr->setEnabled(false);
            ui->fraActivo->setEnabled(false);
        } else if (otro) {
            intModo = 2;
            // Both confirmations are dropped whichever answer follows, so the next change of type
            // or number in mode 2 is asked about again.
            logCambioNumDoc = false;
            logCambioTipoId = false;
            critico(QStringLiteral("Verifique... Esta intentando modificar el tipo y/o el numero de documento por el de "
                                   "otro usuario que YA existe."));
            if (pregunta(QStringLiteral("Desea visualizar los datos del otro usuario que YA existe con este tipo y "
                                        "numero de documento?"),
                         QStringLiteral("VERIFIQUE"))) {
                TraerDatosUsuario(numero, p.gCodTipoId);
                // The other person is now the one in the window, so its identity becomes the
                // previous one; otherwise the next comparison would be made against the earlier
                // person.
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
    } else if (intModo == 1 && !logCambioNumDoc && !logCambioTipoId) {
        // Nobody has this identity and a new person is being entered: the record starts empty,
        // with the user types loaded and the next consecutive brought. In mode 2 an unmatched
        // number needs nothing more here.
        LimpiarCamposUsr();
        CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                    ui->cmbTipoUsuario);
        TraerProximoConsecutivo();
    }
}

// ------------------------------------------------------------------ residence, regime, classification

void frmUsuarios::cmbPais_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->cmbPais->currentText();
    // gAntPais is the country that cmbDepto_GotFocus last dealt with, not the text on entry.
    // Another country makes the lower levels meaningless, so their lists and codes go together. It
    // is not updated here: cmbDepto_GotFocus needs the difference to know that it must load.
    if (texto != gAntPais) {
        for (QComboBox* l : {ui->cmbDepto, ui->cmbMpio, ui->cmbLocali, ui->cmbArea})
            vaciarLista(l);
        p.gUsrCodDepto.clear();
        p.gUsrCodMpio.clear();
        p.gUsrCodLocali.clear();
        p.gCodArea.clear();
    }
    if (!texto.isEmpty())
        p.gUsrCodPais = TraerCodigo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"),
                                    {{QStringLiteral("strNomPais"), texto}});
}

void frmUsuarios::cmbDepto_GotFocus()
{
    PacienteActual& p = registro_.paciente;
    p.gAntDepto = ui->cmbDepto->currentText();
    if (ui->cmbPais->currentText() == gAntPais)
        return;
    vaciarLista(ui->cmbDepto);
    p.gUsrCodDepto.clear();
    // Both are checked because cmbPais_LostFocus leaves the code as it was when the box is empty;
    // the code alone would load the departments of a country no longer shown.
    if (!p.gUsrCodPais.isEmpty() && !ui->cmbPais->currentText().isEmpty())
        CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), p.gUsrCodPais}},
                         QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    gAntPais = ui->cmbPais->currentText();
}

void frmUsuarios::cmbDepto_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->cmbDepto->currentText();
    // gAntDepto keeps the old name after a change. Going from "A" to "B" empties the lower lists
    // here; cmbMpio_GotFocus then finds "B" against "A", loads the municipalities of "B" and
    // stores "B" last.
    if (texto != p.gAntDepto) {
        for (QComboBox* l : {ui->cmbMpio, ui->cmbLocali, ui->cmbArea})
            vaciarLista(l);
        p.gUsrCodMpio.clear();
        p.gUsrCodLocali.clear();
        p.gCodArea.clear();
    }
    if (!texto.isEmpty()) {
        // Emptied before the lookup receives it, so no region of the earlier department stays
        // behind for the locality and area searches that use it.
        p.gUsrCodRegion.clear();
        p.gUsrCodDepto = TraerCodigoDeptoActual(p.gUsrCodPais, p.gUsrCodRegion, texto);
    }
}

void frmUsuarios::cmbMpio_GotFocus()
{
    PacienteActual& p = registro_.paciente;
    p.gAntMpio = ui->cmbMpio->currentText();
    // The same department with a filled list needs no reload, and skipping it keeps the chosen
    // municipality.
    if (ui->cmbDepto->currentText() == p.gAntDepto && ui->cmbMpio->count() > 0)
        return;
    vaciarLista(ui->cmbMpio);
    p.gUsrCodMpio.clear();
    if (!p.gUsrCodDepto.isEmpty() && !p.gUsrCodPais.isEmpty() && !ui->cmbDepto->currentText().isEmpty())
        CargarComboWHERE(QStringLiteral("tblMpios"),
                         {{QStringLiteral("strCodPais"), p.gUsrCodPais}, {QStringLiteral("strCodDepto"), p.gUsrCodDepto}},
                         QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio);
    p.gAntDepto = ui->cmbDepto->currentText();
}

void frmUsuarios::cmbMpio_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->cmbMpio->currentText();
    if (texto != p.gAntMpio) {
        // Localities are loaded by zone, so the zone marks go too; choosing one again runs
        // zona_Click, which fills the list for the new municipality.
        desmarcarOpciones({ui->optUrbana, ui->optRural});
        vaciarLista(ui->cmbLocali);
        vaciarLista(ui->cmbArea);
        p.gUsrCodLocali.clear();
        p.gCodArea.clear();
    }
    if (!texto.isEmpty()) {
        p.gUsrCodSubReg.clear();
        p.gUsrCodMpio = TraerCodigoMpioActual(p.gUsrCodSubReg, p.gUsrCodPais, p.gUsrCodDepto, texto);
    }
    p.gAntMpio = texto;
}

void frmUsuarios::zona_Click(const QString& zona)
{
    PacienteActual& p = registro_.paciente;
    // The localities depend on the zone, so a locality or area code chosen under the other zone
    // must not outlive the change of list.
    p.gUsrCodLocali.clear();
    p.gCodArea.clear();
    vaciarLista(ui->cmbArea);
    Cargar_Localidades_Segun_Zona(ui->cmbLocali, p.gUsrCodPais, p.gUsrCodDepto, p.gUsrCodMpio, zona);
}

void frmUsuarios::cmbLocali_GotFocus()
{
    registro_.paciente.gAntLocali = ui->cmbLocali->currentText();
}

void frmUsuarios::cmbLocali_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->cmbLocali->currentText();
    // gAntLocali keeps its old value here, so that cmbArea_GotFocus still sees the change and
    // loads the areas.
    if (texto != p.gAntLocali) {
        vaciarLista(ui->cmbArea);
        p.gCodArea.clear();
    }
    // The name is searched under the whole chain of codes above it, so a locality with the same
    // name in another municipality does not answer.
    if (!texto.isEmpty())
        p.gUsrCodLocali = TraerCodigo(QStringLiteral("tblLocalidades"), QStringLiteral("strCodLocali"),
                                      {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                       {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                                       {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                                       {QStringLiteral("strCodSubReg"), p.gUsrCodSubReg},
                                       {QStringLiteral("strCodMpio"), p.gUsrCodMpio},
                                       {QStringLiteral("strNomLocali"), texto}});
}

void frmUsuarios::cmbArea_GotFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString locali = ui->cmbLocali->currentText();
    Condiciones c{{QStringLiteral("strCodPais"), p.gUsrCodPais},
                  {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                  {QStringLiteral("strCodMpio"), p.gUsrCodMpio}};
    if (locali != p.gAntLocali) {
        vaciarLista(ui->cmbArea);
        p.gCodArea.clear();
        c.append({QStringLiteral("strCodLocali"), p.gUsrCodLocali});
        CargarComboWHERE(QStringLiteral("tblAreas"), c, QStringLiteral("strNomArea"), QStringLiteral("strCodArea"),
                         ui->cmbArea);
        // Marks the areas as loaded for this locality; entering the box again then leaves the list
        // and the chosen area alone.
        p.gAntLocali = locali;
    } else if (locali.isEmpty() && ui->cmbArea->count() == 0) {
        // With no locality chosen the areas of the whole municipality are offered, and
        // cmbArea_LostFocus works out the locality from the one picked.
        CargarComboWHERE(QStringLiteral("tblAreas"), c, QStringLiteral("strNomArea"), QStringLiteral("strCodArea"),
                         ui->cmbArea);
    }
}

void frmUsuarios::cmbArea_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString area = ui->cmbArea->currentText();
    if (area.isEmpty())
        return;
    const Condiciones lugar{{QStringLiteral("strCodPais"), p.gUsrCodPais},
                            {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                            {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                            {QStringLiteral("strCodSubReg"), p.gUsrCodSubReg},
                            {QStringLiteral("strCodMpio"), p.gUsrCodMpio}};
    // The locality is found backwards: the area gives its locality code, that code gives the
    // locality's type, the type fills the list, and the name is then chosen in it.
    if (ui->cmbLocali->currentText().isEmpty()) {
        p.gUsrCodLocali = TraerCodigo(QStringLiteral("tblAreas"), QStringLiteral("strCodLocali"),
                                      lugar + Condiciones{{QStringLiteral("strNomArea"), area}});
        const QString tipo = TraerCodigo(QStringLiteral("tblLocalidades"), QStringLiteral("strCodTipolocal"),
                                         lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali}});
        CargarComboWHERE(QStringLiteral("tblLocalidades"), lugar + Condiciones{{QStringLiteral("strCodTipolocal"), tipo}},
                         QStringLiteral("strNomLocali"), QStringLiteral("strCodLocali"), ui->cmbLocali);
        const QString nombre = TraerNombre(QStringLiteral("tblLocalidades"), QStringLiteral("strNomLocali"),
                                           lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali}});
        mostrarNombre(ui->cmbLocali, nombre);
        // Without this the locality just filled in would look like a change made by hand. If the
        // area belongs to "Norte", storing "Norte" makes cmbArea_GotFocus find no difference and
        // keep the area.
        p.gAntLocali = nombre;
    }
    // Has to come after the block above, since the search needs the locality code that the block
    // may have just found.
    p.gCodArea = TraerCodigo(QStringLiteral("tblAreas"), QStringLiteral("strCodArea"),
                             lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali},
                                                 {QStringLiteral("strNomArea"), area}});
}

void frmUsuarios::cmbTipoUsuario_GotFocus()
{
    registro_.paciente.gAntTipoUsuario = ui->cmbTipoUsuario->currentText();
}

void frmUsuarios::cmbTipoUsuario_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->cmbTipoUsuario->currentText();
    if (texto.isEmpty())
        return;
    p.gCodTipoUsr = TraerCodigo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"),
                                {{QStringLiteral("strNomTipoUsr"), texto}});
    // The code is looked up again in any case, but the same type keeps the EPS already chosen.
    if (texto == p.gAntTipoUsuario)
        return;
    // The EPS offered depend on the country and the user type, so a new type empties the list;
    // while no country is shown it stays empty.
    vaciarLista(ui->cmbEPS);
    if (!ui->cmbPais->currentText().isEmpty()) {
        gEpsMarcadaRegimen = false;
        CargarEPS_SegunRegimen(p.gUsrCodPais, p.gCodTipoUsr, ui->cmbEPS);
    }
    p.gAntTipoUsuario = texto;
}

void frmUsuarios::cmbEPS_LostFocus()
{
    const QString texto = ui->cmbEPS->currentText();
    if (!texto.isEmpty())
        registro_.paciente.gCodAdmin = TraerCodigo(QStringLiteral("tblEntidadesAdmin"), QStringLiteral("strCodAdmin"),
                                                   {{QStringLiteral("strNomAdmin"), texto}});
}

void frmUsuarios::cmbEtnia_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    // Set to 0 first, so a box with nothing chosen gives 0 and not the earlier code. The list
    // carries the code as item data, so no table is searched.
    p.gCodEtnia = 0;
    if (ui->cmbEtnia->currentIndex() >= 0)
        p.gCodEtnia = ui->cmbEtnia->currentData().toInt();
}

void frmUsuarios::cmbGrupoPob_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    p.gCodGrupoPob = 0;
    if (ui->cmbGrupoPob->currentIndex() >= 0)
        p.gCodGrupoPob = ui->cmbGrupoPob->currentData().toInt();
}

void frmUsuarios::cmbConglomerado_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    // Emptied first for the same reason as the ethnic group, but this code is text, so "none" is
    // an empty string and not 0.
    p.gCodConglomerado.clear();
    if (ui->cmbConglomerado->currentIndex() >= 0)
        p.gCodConglomerado = ui->cmbConglomerado->currentData().toString();
}

void frmUsuarios::cmbConglomerado_Suprimir()
{
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                ui->cmbConglomerado);
    // The stored code goes together with the refilled list; cmbConglomerado_LostFocus sets it
    // again once an entry is chosen and the box is left.
    registro_.paciente.gCodConglomerado.clear();
}

}  // namespace vk
