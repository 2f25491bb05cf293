// The history tab of the vaccination window and the person's print.
#include "frmUsuariosHistoria.h"

#include "CarnetVacunacion.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Rutas.h"
#include "RutaDosis.h"
#include "Transacciones.h"
#include "frmCitas.h"
#include "VentanaVacunacion.h"
#include "reportes/ControlReporte.h"

#include <QLineEdit>
#include <QTableWidget>

namespace vk {

namespace mu = ModUsrVacunacion;

namespace {

// The report controls are kept between prints, so the formulas and the selection of the last one
// are cleared before anything is set. Callers add their own formulas and selection after this
// call, or they would be lost. Without a configured folder the reports are looked for in
// "Reportes", under the resources folder.
void prepararInforme(ControlReporte& c, const QString& archivo)
{
    const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
    c.limpiarFormulas(0, 9);
    c.seleccion().limpiar();
    c.fijarFormula(0, ControlReporte::formulaVersion());
    c.fijarArchivo(unirRuta(unirRuta(carpetaRecursos(), carpeta), archivo));
    c.fijarCadenaConexion(gCadenaConexion);
    c.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    c.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
}

}  // namespace

// Two report controls are created, one shared by the card and the history and one for the person's
// data, so preparing one leaves the other's formulas and selection alone.
PestanaHistoria::PestanaHistoria(VentanaVacunacion& ventana, QTableWidget* carnet, QTableWidget* noKev,
                                 QLineEdit* nombre)
    : v_(ventana),
      grdCarnet_(carnet),
      grdNOKEV_(noKev),
      txtNomUsr_(nombre),
      crpCarnet_(std::make_unique<ControlReporte>()),
      crpInforme_(std::make_unique<ControlReporte>())
{
}

// Defined where ControlReporte is a complete type, which unique_ptr needs in order to delete it.
PestanaHistoria::~PestanaHistoria() = default;

bool PestanaHistoria::sinPersona() const
{
    // The copies on the tabs are filled when first needed, so pending ones are written before the
    // name box is read; otherwise a loaded person could look absent.
    v_.actualizarCopias();
    return txtNomUsr_->text().isEmpty();
}

void PestanaHistoria::cargarCarnet()
{
    const PacienteActual& p = v_.registro().paciente;
    // The same person fills both grids; the flag tells the card's grid (true) from the NOKEV one
    // (false).
    mu::LlenarGridCarnet(p.txtDocIdentidad, p.gCodTipoId, true, grdCarnet_);
    mu::LlenarGridCarnet(p.txtDocIdentidad, p.gCodTipoId, false, grdNOKEV_);
}

// The card and the history print the same person with the same formulas.
void PestanaHistoria::imprimirCarnet(const QString& archivo, const QString& ubicacion)
{
    using namespace reportes;
    const PacienteActual& p = v_.registro().paciente;
    ControlReporte& c = *crpCarnet_;
    prepararInforme(c, archivo);
    c.fijarFormula(1, QStringLiteral("INSTITUCION = '") + gInstitucion + QLatin1Char('\''));
    const QString t = QStringLiteral("tblUsuarios");
    // The first condition replaces the selection and the second is joined to it with AND. Both are
    // needed, since a number identifies a person just together with its type.
    c.seleccion().fijar(igual(campo(t, QStringLiteral("strNumDoc")), texto(p.txtDocIdentidad)));
    c.seleccion().agregar(igual(campo(t, QStringLiteral("strCodTipoId")), texto(p.gCodTipoId)),
                          QStringLiteral("AND "));
    // The location comes from the caller, so an error message tells a failed card from a failed
    // history though both run through here.
    if (!c.ejecutar(ControlReporte::kAccionVistaPrevia, &v_.widget()))
        Mostrar_Error(ubicacion);
}

void PestanaHistoria::verCarnet()
{
    imprimirCarnet(QStringLiteral("rpCarnet_Vac.rpt"), QStringLiteral("frmUsuarios(cmdVerCarnet_click)"));
}

void PestanaHistoria::verHistoria()
{
    if (sinPersona())
        return;
    imprimirCarnet(QStringLiteral("rpHistoria_Vac.rpt"), QStringLiteral("frmUsuarios(cmdCarnet_Click)"));
}

void PestanaHistoria::eliminarHistoria()
{
    if (sinPersona())
        return;
    if (MsgBox(QStringLiteral("¿Está totalmente seguro de eliminar toda la historia de este usuario ?"), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    RegistroVacunacionActual& r = v_.registro();
    // EliminarHistoriaUsuario has already shown the error, so this return is silent. The grids are
    // still untouched and go on showing the history.
    if (!EliminarHistoriaUsuario(r.paciente.txtDocIdentidad, r.paciente.gCodTipoId))
        return;
    r.dosis.gModoAplicacion = 0;
    // Repainted after the delete is confirmed, so the grids are not cleared for a history that is
    // still stored.
    mu::PintarGridsHistoria(true, grdCarnet_);
    mu::PintarGridsHistoria(false, grdNOKEV_);
    MsgBox(QStringLiteral("Transacción exitosa"), Icono::Informacion);
}

void PestanaHistoria::imprimirUsuario()
{
    if (!v_.usuarioCargado()) {
        MsgBox(QStringLiteral("Primero debe buscar un usuario para imprimir sus datos"), Icono::Critico);
        v_.cmdBuscar_Click();
        return;
    }
    const QString ubicacion = QStringLiteral("frmUsuarios(cmdImprimir_click)");
    // The report does not read the window: the data are first saved in rpt_InfoUsr under the user,
    // the report selects them by that user, and they are deleted afterwards. They must be
    // confirmed before the report runs, because it is given its own connection string.
    if (!GrabarInfoUsr(v_.registro().paciente, gUsuario)) {
        Mostrar_Error(ubicacion);
        return;
    }
    MsgBox(QStringLiteral("Presione tecla para visualizar el reporte"), Icono::Informacion);
    using namespace reportes;
    ControlReporte& c = *crpInforme_;
    prepararInforme(c, QStringLiteral("rpinfousr.rpt"));
    c.fijarUsuario(gUsuario);
    c.seleccion().fijar(igual(campo(QStringLiteral("rpt_InfoUsr"), QStringLiteral("strGUI")), texto(gUsuario)));
    const bool ok = c.ejecutar(ControlReporte::kAccionVistaPrevia, &v_.widget());
    // The rows were read into the report; none is left behind, whatever happened.
    const bool borrado = BorrarInfoUsr(gUsuario);
    // Tested after the delete has run, so a failed preview does not skip the clearing; either
    // failure gives the same single message.
    if (!ok || !borrado)
        Mostrar_Error(ubicacion);
}

ControlReporte& informeCarnet(VentanaVacunacion& w)
{
    return w.historia().informeCarnet();
}

ControlReporte& informeUsuario(VentanaVacunacion& w)
{
    return w.historia().informeUsuario();
}

// Deletes the history and writes its log line in one transaction, so both stay or neither does. It
// reports its own errors, and callers need just the result.
bool EliminarHistoriaUsuario(const QString& numDoc, const QString& tipoId)
{
    // Emptied first, so a location left by an earlier failure is not shown for this one.
    mu::gUbicacionFallo.clear();
    {
        // The inner block ends the transaction before the error below is shown, so no change stays
        // open while the message waits for an answer.
        Transaccion t;
        if (t.iniciada() && mu::Eliminar_HistoriaCompleta(numDoc, tipoId)) {
            // The log line is part of the delete: without it nothing is deleted.
            if (!AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ELIMINO HISTORIA COMPLETA DEL USUARIO ") +
                                                              numDoc + QLatin1Char(' ') + tipoId))
                return false;  // already reported; the scope rolls back
            if (t.confirmar())
                return true;
        }
    }
    // Reached when the transaction did not start, the delete failed or the confirmation failed.
    // The location noted during the delete is preferred, and the button's own is used when there
    // is none.
    Mostrar_Error(mu::gUbicacionFallo.isEmpty() ? QStringLiteral("frmUsuarios(cmdEli_Historia_Click)")
                                                : mu::gUbicacionFallo);
    return false;
}

bool BorrarInfoUsr(const QString& usuario)
{
    // Rows are told apart by user, so clearing one user's print leaves those of other users in
    // place.
    return gConexion.ejecutar(QStringLiteral("DELETE FROM rpt_InfoUsr WHERE strGUI = ?"), {usuario});
}

bool GrabarInfoUsr(const PacienteActual& p, const QString& usuario)
{
    // Joins the parts as they are, without padding: "2001", "3" and "9" give "2001/3/9".
    const auto fecha = [](const QString& a, const QString& m, const QString& d) {
        return a + QLatin1Char('/') + m + QLatin1Char('/') + d;
    };
    // The last period's date and the months are saved just for a pregnant person; for others an
    // empty text and 0 go in, even if those fields hold something.
    const bool embarazada = p.optSI;
    // The values go in the order of the columns in the INSERT below, 26 of each, with the user
    // last. A new field has to be added at the same place in both, along with its question mark.
    const QVariantList valores{
        p.txtApellido1 + QLatin1Char(' ') + p.txtApellido2 + QLatin1Char(' ') + p.txtNombre1 + QLatin1Char(' ') +
            p.txtNombre2,
        p.gCodTipoId,
        p.txtDocIdentidad,
        fecha(p.txtAno_Nac, p.txtMes_Nac, p.txtDia_Nac),
        p.txtEdad,
        p.lbl_MediEdad,
        p.optM ? QStringLiteral("M") : p.optF ? QStringLiteral("F") : QString(),
        p.optSI ? QStringLiteral("SI") : p.optNO ? QStringLiteral("NO") : QString(),
        embarazada ? fecha(p.txtAno_FUM, p.txtMes_FUM, p.txtDia_FUM) : QString(),
        embarazada ? p.txtMesesEmb.toInt() : 0,
        p.cmbPais,
        p.cmbDepto,
        p.cmbMpio,
        p.optUrbana ? QStringLiteral("U") : p.optRural ? QStringLiteral("R") : QString(),
        p.cmbLocali,
        p.cmbArea,
        p.txtDireccion,
        p.txtTelefono,
        p.txtNomPadres,
        p.txtObserva,
        p.cmbTipoUsuario,
        p.cmbEPS,
        p.cmbEtnia,
        p.cmbGrupoPob,
        p.cmbConglomerado,
        usuario,
    };
    // Each step runs if the one before succeeded. The user's earlier rows are deleted first, so
    // the report finds a single person. When a step fails the transaction is left unconfirmed and
    // the delete is undone with the rest.
    Transaccion t;
    return t.iniciada() && BorrarInfoUsr(usuario) &&
           gConexion.ejecutar(
               QStringLiteral("INSERT INTO rpt_InfoUsr (strNombreCompleto, strCodTipoId, strNumDoc, dtmFecNac, strEdad,"
                              " strUnidadEdad, strSexo, strEmbarazada, dtmFUM, intMesesEmb, strNomPais, strNomDepto,"
                              " strNomMpio, strZona, strNomLocali, strNomArea, strDirUsu, strTelsUsu, strNomPadres,"
                              " strObservaciones, strNomTipoUsr, strNomAdmin, strNomEtnia, strNomGrupoPob,"
                              " strNomConglomerado, strGUI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                              " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               valores) &&
           t.confirmar();
}

// Registers what each command runs. The window arrives as an argument when the command is used, so
// nothing here holds on to a particular window, and this has to run before the commands can reach
// the history tab.
void instalarHistoriaVacunacion()
{
    establecerAbridorParte(Companera::CargarCarnet, [](VentanaVacunacion& v) { v.historia().cargarCarnet(); });
    establecerAbridorParte(Companera::EliminarHistoria, [](VentanaVacunacion& v) { v.historia().eliminarHistoria(); });
    establecerAbridorParte(Companera::VerCarnet, [](VentanaVacunacion& v) { v.historia().verCarnet(); });
    establecerAbridorParte(Companera::VerHistoria, [](VentanaVacunacion& v) { v.historia().verHistoria(); });
    establecerAbridorParte(Companera::ImprimirUsuario, [](VentanaVacunacion& v) { v.historia().imprimirUsuario(); });
    // From the toolbar the appointments window opens with no dose chosen.
    establecerAbridorParte(Companera::Citas, [](VentanaVacunacion& v) {
        // gCita is shared and may still hold the dose of an earlier appointment, so it is cleared
        // before the window is built.
        gCita.gCitaCodVacuna.clear();
        gCita.gCitaTipoApli.clear();
        gCita.gCitaNumApli = 0;
        frmCitas citas(v.registro(), &v.widget());
        // Blocks until the appointments window is closed, so the local window and the record it
        // was given stay valid while it is in use.
        citas.exec();
    });
}

}  // namespace vk
