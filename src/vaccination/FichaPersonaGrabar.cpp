// Save and delete of the vaccination window's person record, with the checks of
// its boxes run again on what they hold.
#include "FichaPersona.h"
#include "VentanaVacunacion.h"
#include "ui_frmUsuarios.h"

#include "frmUsuariosAyudas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "Permisos.h"
#include "RutaDosis.h"
#include "Transacciones.h"
#include "UsuarioVacunacion.h"
#include "procedimientos/Procedimientos.h"

namespace vk {

namespace mu = ModUsrVacunacion;
using namespace usuarios;

// ------------------------------------------------------------------ save and delete

bool FichaPersona::RepetirComprobaciones()
{
    // Runs the lost-focus handlers again on the current contents, so that the codes in the shared
    // record match what the window shows before cmdGrabar_Click goes on. False stops the save.
    // Mode 1 is adding a person, mode 2 modifying one, and 0 neither.
    PacienteActual& p = reg_.paciente;
    // Identity: a change typed but not yet confirmed is asked about now.
    if (!ui->cmbTipoDoc->currentText().isEmpty() && codigoTipoMostrado() != p.gCodTipoId)
        cmbTipoDoc_LostFocus();
    // When modifying, a number that differs from the remembered one is asked about unless
    // logCambioNumDoc says the change was already accepted. When adding, there is no earlier
    // number, so the question is whether the type and number are already stored.
    if (v_.modo() == 2 && ui->txtDocIdentidad->text() != p.gNumDocAnt && !logCambioNumDoc)
        txtDocIdentidad_LostFocus();
    else if (v_.modo() == 1 && !ui->txtDocIdentidad->text().isEmpty() &&
             ExisteDato(QStringLiteral("tblUsuarios"), {{QStringLiteral("strNumDoc"), ui->txtDocIdentidad->text()},
                                                         {QStringLiteral("strCodTipoId"), codigoTipoMostrado()}}))
        txtDocIdentidad_LostFocus();
    // cmdGrabar_Click comes here in mode 1 or 2 only, so a 0 means that one of the handlers above
    // changed the mode.
    if (v_.modo() == 0)
        return false;  // the identity found belongs to a registered person, now shown
    // A first name or surname made of blanks becomes empty here and is then refused by
    // CamposRequeridosOK.
    for (QLineEdit* c : {ui->txtNombre1, ui->txtNombre2, ui->txtApellido1, ui->txtApellido2})
        c->setText(c->text().trimmed());
    // A birth date typed in full whose age was never computed.
    if ((ui->txtEdad->text().isEmpty() || ui->txtEdad->text() == QLatin1String("0")) &&
        !ui->txtDia_Nac->text().isEmpty() && !ui->txtMes_Nac->text().isEmpty() && ui->txtAno_Nac->text().size() == 4)
        FechaNac_LostFocus(CajaNac::Ano);
    // Codes from what the lists show.
    releerResidencia();
    // An empty list leaves the old code in the record, but it is not saved: CamposRequeridosOK
    // refuses an empty regime afterwards.
    if (!ui->cmbTipoUsuario->currentText().isEmpty())
        p.gCodTipoUsr = TraerCodigo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"),
                                    {{QStringLiteral("strNomTipoUsr"), ui->cmbTipoUsuario->currentText()}});
    // ActualizarDatosUsr takes these codes from the shared record and not from the lists, so the
    // three handlers have to run before it.
    cmbEtnia_LostFocus();
    cmbGrupoPob_LostFocus();
    cmbConglomerado_LostFocus();
    return true;
}

// Checks the mandatory entries against a table of rules and reports the first that fails. It also
// has a side effect the save depends on: the insurer's code is stored in the record from the name
// in the list.
bool FichaPersona::CamposRequeridosOK()
{
    PacienteActual& p = reg_.paciente;
    if (!ui->cmbEPS->currentText().isEmpty())
        p.gCodAdmin = TraerCodigo(QStringLiteral("tblEntidadesAdmin"), QStringLiteral("strCodAdmin"),
                                  {{QStringLiteral("strNomAdmin"), ui->cmbEPS->currentText()}});
    const bool mujer = ui->optF->isChecked();
    const bool gestante = mujer && ui->optSI->isChecked();
    // Each rule is true when it is broken. All conditions are evaluated while the table is built,
    // before any message, so they must not depend on one another having passed. Their order is the
    // order in which the user is asked for things.
    const struct {
        bool falla;
        const char* texto;
        // Null when there is no single widget to go to, as with the sex.
        QWidget* foco;
    } reglas[] = {
        {ui->cmbTipoDoc->currentText().isEmpty(), "Debe seleccionar el tipo de Documento", ui->cmbTipoDoc},
        {ui->txtDocIdentidad->text().isEmpty(), "Debe suministrar el numero del documento de identidad",
         ui->txtDocIdentidad},
        {ui->txtNombre1->text().isEmpty(), "Debe suministrar el primer nombre", ui->txtNombre1},
        {ui->txtApellido1->text().isEmpty(), "Debe suministrar el primer apellido", ui->txtApellido1},
        {ui->txtEdad->text().isEmpty() || ui->txtEdad->text() == QLatin1String("0"),
         "Debe suministrar la fecha de Nacimiento", ui->txtDia_Nac},
        {!mujer && !ui->optM->isChecked(), "Debe especificar el Sexo ", nullptr},
        {gestante && ui->txtDia_FUM->text().isEmpty(), "Debe suministrar la fecha de inicio de embarazo",
         ui->txtDia_FUM},
        {gestante && ui->txtMes_FUM->text().isEmpty(), "Debe suministrar la fecha de inicio de embarazo",
         ui->txtMes_FUM},
        {gestante && ui->txtAno_FUM->text().isEmpty(), "Debe suministrar la fecha de inicio de embarazo",
         ui->txtAno_FUM},
        {ui->cmbPais->currentText().isEmpty(), "Debe seleccionar el pais de residencia", ui->cmbPais},
        {ui->cmbDepto->currentText().isEmpty(), "Debe seleccionar el Departamento", ui->cmbDepto},
        {ui->cmbMpio->currentText().isEmpty(), "Debe seleccionar el municipio", ui->cmbMpio},
        {!ui->optUrbana->isChecked() && !ui->optRural->isChecked(), "Debe seleccionar la zona", ui->optUrbana},
        {ui->cmbTipoUsuario->currentText().isEmpty(), "Debe seleccionar el régimen", ui->cmbTipoUsuario},
        {ui->cmbEPS->currentText().isEmpty(), "Debe seleccionar una Administradora", ui->cmbEPS},
        {ui->cmbEtnia->currentText().isEmpty(), "Debe seleccionar la pertenencia Etnica", ui->cmbEtnia},
        {ui->cmbGrupoPob->currentText().isEmpty(), "Debe seleccionar el Grupo Poblacional", ui->cmbGrupoPob},
        {mujer && ui->lbl_MediEdad->text() == QStringLiteral("Año(s)") && ui->txtEdad->text().toInt() >= 10 &&
             ui->txtEdad->text().toInt() <= 49 && !ui->optSI->isChecked() && !ui->optNO->isChecked(),
         "debe especificar si se encuentra gestante o no", ui->optSI},
    };
    // The last rule concerns women of 10 to 49 years only: at 30 years with neither pregnancy
    // option selected the save is refused, at 9 years or with an age in months it is not.
    for (const auto& r : reglas)
        if (r.falla) {
            // The texts are plain char literals with accented letters, hence the conversion from
            // UTF-8.
            critico(QString::fromUtf8(r.texto));
            if (r.foco)
                r.foco->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

// Checks, normalises and then saves. The order matters: the handlers settle codes and age, the
// required fields are tested on that result, the identification rule uses the age, and the
// pregnancy globals are set last, just before ActualizarDatosUsr reads them.
void FichaPersona::cmdGrabar_Click()
{
    if (v_.modo() != 1 && v_.modo() != 2)
        return;
    if (!RepetirComprobaciones())
        return;
    if (!CamposRequeridosOK()) {
        gSQL.clear();
        return;
    }
    PacienteActual& p = reg_.paciente;
    const QString unidad = unidadDeTexto(ui->lbl_MediEdad->text());
    // A label whose text gives no unit leaves the unit already held.
    if (!unidad.isEmpty())
        gHisMedidaEdad = unidad;
    // Trimmed before the rule is tested, because ActualizarDatosUsr reads the box again and must
    // save the same number that was checked.
    ui->txtDocIdentidad->setText(ui->txtDocIdentidad->text().trimmed());
    p.gCodTipoId = codigoTipoMostrado();
    // Zero means that type, number and age fit together; any other value identifies the broken
    // rule and picks its message.
    const int regla = mu::ReglaIdentificacionFallida(p.gCodTipoId, ui->txtDocIdentidad->text(),
                                                      ui->txtEdad->text().toInt(), gHisMedidaEdad);
    if (regla != 0) {
        critico(mu::MensajeReglaIdentificacion(regla));
        // The broken rule decides where the user is sent: to the document type or to the number.
        if (mu::ReglaDeTipo(regla)) {
            // When modifying, the earlier type goes back into both the list and the record, and
            // the change flag is dropped to agree with them. A person being added has no earlier
            // type to return to.
            if (v_.modo() == 2) {
                mostrarTipo(p.gCodTipoIdAnt);
                p.gCodTipoId = p.gCodTipoIdAnt;
                logCambioTipoId = false;
            }
            ui->cmbTipoDoc->setFocus(Qt::OtherFocusReason);
        } else {
            ui->txtDocIdentidad->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (ui->optF->isChecked()) {
        p.gUsrSexo = QStringLiteral("F");
    } else if (ui->optM->isChecked()) {
        p.gUsrSexo = QStringLiteral("M");
        ui->txtDia_FUM->clear();
        ui->txtMes_FUM->clear();
        ui->txtAno_FUM->clear();
    }
    // Both options are required, so a pregnancy option left selected for a man counts as not
    // pregnant.
    if (ui->optF->isChecked() && ui->optSI->isChecked()) {
        strEmbarazadaUsr = QStringLiteral("True");
        strGestanteUsr = QStringLiteral("S");
        // A box without a number counts as 0, which makes the date invalid and the months 0.
        const QDate fum(numeroCaja(ui->txtAno_FUM).value_or(0), numeroCaja(ui->txtMes_FUM).value_or(0),
                        numeroCaja(ui->txtDia_FUM).value_or(0));
        // Months are whole blocks of 30 days: 100 days give 3, 29 days give 0.
        intMesesEmbUsr = fum.isValid() ? int(fum.daysTo(QDate::currentDate()) / 30) : 0;
    } else {
        strEmbarazadaUsr = QStringLiteral("False");
        strGestanteUsr = QStringLiteral("N");
        intMesesEmbUsr = 0;
        ui->txtDia_FUM->clear();
        ui->txtMes_FUM->clear();
        ui->txtAno_FUM->clear();
    }
    ActualizarDatosUsr();
    gSQL.clear();
}

// Gathers the person from the record, the boxes and the globals set by cmdGrabar_Click, saves it,
// and moves the window on according to the result. It checks no fields itself, so it relies on the
// caller having done so.
void FichaPersona::ActualizarDatosUsr()
{
    PacienteActual& p = reg_.paciente;
    // Taken once, so the date saved and the one shown after the messages are the same even if
    // midnight passes in between.
    const QDate hoy = QDate::currentDate();
    const QString numero = ui->txtDocIdentidad->text();
    const QString fi = ui->txtFechaIng->text();
    mu::DatosPersona d;
    d.CodPais = p.gUsrCodPais;
    d.codRegion = p.gUsrCodRegion;
    d.CodDepto = p.gUsrCodDepto;
    d.CodSubReg = p.gUsrCodSubReg;
    d.CodMpio = p.gUsrCodMpio;
    d.CodLocali = p.gUsrCodLocali;
    d.CodArea = p.gCodArea;
    d.CodAdmin = p.gCodAdmin;
    d.CodTipoUsr = p.gCodTipoUsr;
    // For a new person the previous identity equals the new one; for a modified person it is the
    // one remembered before the edit, sent next to the current one.
    d.NumDocAnt = v_.modo() == 1 ? numero : p.gNumDocAnt;
    d.CodTipoIdAnt = v_.modo() == 1 ? p.gCodTipoId : p.gCodTipoIdAnt;
    d.NumDoc = numero;
    d.CodTipoId = p.gCodTipoId;
    d.Nombre1 = ui->txtNombre1->text();
    d.Nombre2 = ui->txtNombre2->text();
    d.Apellido1 = ui->txtApellido1->text();
    d.Apellido2 = ui->txtApellido2->text();
    // Joined as year/month/day from the boxes as they stand: 2019, 04 and 07 give 2019/04/07.
    d.FecNac = ui->txtAno_Nac->text() + QLatin1Char('/') + ui->txtMes_Nac->text() + QLatin1Char('/') +
               ui->txtDia_Nac->text();
    d.UnidadMediEdad = gHisMedidaEdad;
    d.ValorEdad = ui->txtEdad->text().toInt();
    d.Sexo = p.gUsrSexo;
    d.Embarazada = strEmbarazadaUsr == QLatin1String("True");
    d.MesesEmb = d.Embarazada ? intMesesEmbUsr : 0;
    // With the three boxes cleared for someone not pregnant, this is just the two slashes.
    d.FUM = ui->txtAno_FUM->text() + QLatin1Char('/') + ui->txtMes_FUM->text() + QLatin1Char('/') +
            ui->txtDia_FUM->text();
    d.Zona = ui->optUrbana->isChecked() ? QStringLiteral("U") : ui->optRural->isChecked() ? QStringLiteral("R") : QString();
    // Rebuilt by position so that the separators become slashes: 2021-03-15 gives 2021/03/15, and
    // an empty box gives two slashes.
    d.FechIngreso = fi.mid(0, 4) + QLatin1Char('/') + fi.mid(5, 2) + QLatin1Char('/') + fi.mid(8, 2);
    d.FechAct = textoFecha(hoy);
    d.dirUsu = ui->txtDireccion->text();
    d.TelsUsu = ui->txtTelefono->text();
    d.UsrActivo = ui->chk_UsrActivo->isChecked();
    d.CodConglomerado = p.gCodConglomerado;
    d.CodEtnia = p.gCodEtnia;
    d.CodGrupoPob = p.gCodGrupoPob;
    d.NomPadres = ui->txtNomPadres->text();
    d.Observaciones = ui->txtObserva->toPlainText();
    // Falls back to the unit shown in the window when no computed unit is held.
    d.unidadEdadCalculada = mu::gUnidadEdadCalculada.isEmpty() ? gHisMedidaEdad : mu::gUnidadEdadCalculada;

    const mu::ResultadoGrabar r = mu::GrabarPersona(d, v_.modo() == 1, logCambioNumDoc, logCambioTipoId);
    // The new type and number belong to another person. The window returns to the earlier identity
    // and leaves the edit, with its frames disabled.
    if (r == mu::ResultadoGrabar::IdentidadDeOtro) {
        critico(QStringLiteral("No es posible cambiar la identificación a este usuario, \nPorque ya existe otro "
                               "usuario con este mismo Tipo y Numero de Identificación"));
        mostrarTipo(p.gCodTipoIdAnt);
        p.gCodTipoId = p.gCodTipoIdAnt;
        ui->txtDocIdentidad->setText(p.gNumDocAnt.trimmed());
        v_.Mostrar_OtrosBotones();
        ui->cmdCancelar->setText(QStringLiteral("&Cerrar"));
        ui->fraInfoUsr->setEnabled(false);
        ui->fraActivo->setEnabled(false);
        v_.establecerModo(0);
        logCambioNumDoc = false;
        logCambioTipoId = false;
        // Cleared last, since the lines above still need both values to restore the identity.
        p.gCodTipoIdAnt.clear();
        p.gNumDocAnt.clear();
        return;
    }
    if (r == mu::ResultadoGrabar::Fallo)
        return;  // reported; the window stays in its mode with the entries
    // The mode still tells adding from modifying here; it is set to 0 further down, after the
    // messages.
    if (v_.modo() == 1) {
        ui->optEsquema_1->setChecked(true);
        MsgBox(QStringLiteral("Usuario adicionado exitosamente"), Icono::Informacion);
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("INGRESO EL USUARIO ") + p.gCodTipoId +
                                                     QLatin1Char(' ') + numero);
    } else {
        MsgBox(QStringLiteral("Usuario modificado exitosamente"), Icono::Informacion);
        logCambioNumDoc = false;
        logCambioTipoId = false;
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("MODIFICO DATOS DEL USUARIO ") + p.gCodTipoId +
                                                     QLatin1Char(' ') + numero);
    }
    v_.PasarDatosID_OtrosTab();
    v_.Mostrar_OtrosBotones();
    // Marks the person shown as one that cmdEliminar_Click may delete without a new search.
    p.gUsrModificado = true;
    ui->cmdCancelar->setText(QStringLiteral("&Cerrar"));
    ui->fraInfoUsr->setEnabled(false);
    ui->fraActivo->setEnabled(false);
    v_.establecerModo(0);
    ui->txtFechaAct->setText(textoFecha(hoy));
    p.gCodTipoIdAnt.clear();
    p.gNumDocAnt.clear();
}

// Deletes the person shown after four barriers in turn: a person must be loaded, the user must
// hold the right, the question must be confirmed and no dependent records may exist. Once mode 3
// is set, each way out puts the mode back to 0.
void FichaPersona::cmdEliminar_Click()
{
    PacienteActual& p = reg_.paciente;
    ui->lblConsecutivo->hide();
    ui->txtConsecutivo->hide();
    if (!p.gUsrModificado) {
        v_.establecerModo(0);
        critico(QStringLiteral("Primero debe buscar el usuario que desea eliminar"));
        v_.abrir(Companera::Buscar);
        return;
    }
    if (!v_.derecho(kProcUsuario, kAccionEliminar))
        return;
    v_.establecerModo(3);
    ui->fraInfoUsr->setEnabled(false);
    if (!pregunta(QStringLiteral("Esta seguro de eliminar este usuario ?"))) {
        v_.establecerModo(0);
        return;
    }
    // Copied once, so the check, the deletion and the transaction entry all concern the same
    // identity.
    const QString numero = ui->txtDocIdentidad->text();
    const QString tipo = p.gCodTipoId;
    const int impedimento = mu::ImpedimentoEliminar(numero, tipo);
    // Any value other than 0 stops the deletion; 1 and 2 have a message of their own.
    if (impedimento != 0) {
        if (impedimento == 1)
            critico(QStringLiteral("Este usuario no puede eliminarse porque tiene registros de CONTRAINDICACIONES"),
                    QStringLiteral("VERIFIQUE"));
        else if (impedimento == 2)
            critico(QStringLiteral("Este usuario no puede eliminarse porque tiene VACUNAS registradas"),
                    QStringLiteral("VERIFIQUE"));
        v_.establecerModo(0);
        return;
    }
    if (!sp_EliminarUsrVac(numero, tipo)) {
        Mostrar_Error(QStringLiteral("frmUsuarios(cmdEliminar_Click)"));
        v_.establecerModo(0);
        return;
    }
    // Written after the deletion has succeeded, so a failed attempt leaves no entry saying that
    // the person was deleted.
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ELIMINÓ EL USUARIO ") + tipo + QLatin1Char(' ') + numero);
    LimpiarCamposUsr();
    CargarCombo(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strCodTipoId"), QStringLiteral("strDescripcion"),
                ui->cmbTipoDoc);
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                ui->cmbTipoUsuario);
    ui->txtDocIdentidad->clear();
    // A second press of the button now leads to the search instead of repeating the deletion.
    p.gUsrModificado = false;
    MsgBox(QStringLiteral("Usuario eliminado exitosamente"), Icono::Informacion);
    v_.cmdCancelar_Click();
    // Set after the cancel handler, so that the window ends in mode 0 whatever that handler does
    // with the mode.
    v_.establecerModo(0);
    gSQL.clear();
}

}  // namespace vk
