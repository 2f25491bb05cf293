// The start routine and the windows it opens in turn: the data source, the
// installation's data, the login and the main window, with the reasons the program
// cannot go on. What it runs that shows nothing is in AperturaBaseDatos.cpp.
#include "Arranque.h"

#include "AyudasVentana.h"
#include "Conexion.h"
#include "EnLinea.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Formatos.h"
#include "Globales.h"
#include "InstanciaUnica.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "VentanaConexion.h"
#include "frmCapturaEntorno.h"
#include "frmFuenteDatos.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <memory>

namespace vk {

namespace {

FuncionIngreso& ingreso()
{
    static FuncionIngreso f;
    return f;
}

FabricaVentanaPrincipal& fabricaPrincipal()
{
    static FabricaVentanaPrincipal f;
    return f;
}

}  // namespace

void establecerIngreso(FuncionIngreso f)
{
    ingreso() = std::move(f);
}

void establecerVentanaPrincipal(FabricaVentanaPrincipal f)
{
    fabricaPrincipal() = std::move(f);
}

QMainWindow* crearVentanaPrincipalBasica()
{
    auto* w = new QMainWindow;
    w->setObjectName(QStringLiteral("frmMain"));
    w->setWindowTitle(QStringLiteral("VAKELOR"));
    w->setCentralWidget(new QMdiArea(w));
    w->resize(1024, 720);
    return w;
}

// ------------------------------------------------------------------ Main

int Main()
{
    // Qt's own dialogs and menus speak Spanish like the rest of the program.
    CargarTraduccionesQt();
    InstanciaUnica instancia;
    if (!instancia.adquirir()) {
        MsgBox(InstanciaUnica::mensajeOtraInstancia(), Icono::Critico);
        return 1;
    }
    // The program's own formats, inside the program only.
    ConfigurarRegional();
    ConfigurarDibujoTexto();
    ListasDesplegadasComoSuContenido();
    FijarZonaHoraria();

    // From here on a server that is slow to answer, or never does, gets a window that
    // names it and lets the user cancel, at start as later when a connection is opened.
    const EsperaConexionEnVentana esperaConexion;
    switch (Arrancar()) {
    case ResultadoArranque::Cancelado:
        TerminarSesion();
        return 0;
    case ResultadoArranque::SinBaseDatos:
        TerminarSesion();
        return 1;
    case ResultadoArranque::Listo:
        break;
    }
    if (const FuncionIngreso& login = ingreso(); login && !login()) {
        TerminarSesion();
        return 0;
    }
    std::unique_ptr<QMainWindow> principal(fabricaPrincipal() ? fabricaPrincipal()() : crearVentanaPrincipalBasica());
    principal->show();
    const int r = QApplication::exec();
    principal.reset();
    // The session's account leaves the on-line flag free for its next login, whatever
    // the main window did at its close (clearing it twice does no harm).
    if (!gUsuarioEnLinea.isEmpty() && gConexion.abierta())
        UsuariosEnLinea(gUsuarioEnLinea, false);
    TerminarSesion();
    return r;
}

ResultadoArranque Arrancar()
{
    std::optional<ConfiguracionMotor> motor = leerArchivoMotor();
    if (!motor) {
        frmFuenteDatos fuente;
        if (fuente.exec() != QDialog::Accepted)
            return ResultadoArranque::Cancelado;
        motor = fuente.configuracion();
    }
    bool sinActualizar = false;
    if (!AbrirBaseDatos(*motor, &sinActualizar)) {
        // The user who cancelled the connection to the server wanted to stop: the
        // program ends with no more said, as when the data-source window is closed.
        if (Err().clase == ClaseError::Cancelada) {
            Err().limpiar();
            return ResultadoArranque::Cancelado;
        }
        // A database this release could not bring up to date is not worked on. A
        // server role that lacks a right is told which and how to grant it, as is.
        if (sinActualizar && Err().numero == kErrorPermisoServidor) {
            MsgBox(Err().descripcion, Icono::Critico);
            Err().limpiar();
            return ResultadoArranque::SinBaseDatos;
        }
        if (sinActualizar) {
            Mostrar_Error(QStringLiteral("ModBaseDatos(AbrirBaseDatos)"));
            return ResultadoArranque::SinBaseDatos;
        }
        // A server database that does not exist is offered as a new one, as the
        // data-source window offers a new desktop file.
        if (motor->motor == kMotorServidor && esBaseDatosInexistente(Err())) {
            switch (ofrecerBaseDatosServidor(parametrosConexion(*motor), QStringLiteral("ModBaseDatos(Main)"))) {
            case BaseServidorNueva::Creada:
                if (AbrirBaseDatos(*motor))
                    break;
                if (Err().clase == ClaseError::Cancelada) {
                    Err().limpiar();
                    return ResultadoArranque::Cancelado;
                }
                MostrarCausasBaseDatos(motor->motor);
                return ResultadoArranque::SinBaseDatos;
            case BaseServidorNueva::Rechazada: return ResultadoArranque::Cancelado;
            case BaseServidorNueva::Fallo: return ResultadoArranque::SinBaseDatos;
            case BaseServidorNueva::NoOfrecida:
                MostrarCausasBaseDatos(motor->motor);
                return ResultadoArranque::SinBaseDatos;
            }
        } else {
            MostrarCausasBaseDatos(motor->motor);
            return ResultadoArranque::SinBaseDatos;
        }
    }
    if (!Datos_Predeterminados())
        return ResultadoArranque::Cancelado;
    // The engine in use is written back, so a file from an older installation takes
    // the current form and permissions.
    if (!escribirArchivoMotor(*motor)) {
        qWarning("No se pudo reescribir %s: %s", qPrintable(rutaArchivoMotor()), qPrintable(Err().descripcion));
        Err().limpiar();
    }
    return ResultadoArranque::Listo;
}

void MostrarCausasBaseDatos(char motor)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    MsgBox(textoCausasBaseDatos(motor, Err().descripcion), Icono::Critico);
    Err().limpiar();
}

// ------------------------------------------------------------------ Datos_Predeterminados

bool Datos_Predeterminados()
{
    const QString ubicacion = QStringLiteral("ModBaseDatos(Datos_Predeterminados)");
    bool ok = true;
    if (CargarEntorno(&ok)) {
        // A database installed by an earlier version keeps no password of the built-in
        // accounts: only this workstation's earlier ones move into it, and nobody is
        // asked for them here. What is to be said about them waits for the end of the
        // start, with nothing open.
        QStringList avisos;
        if (!LlevarClavesIncorporadas(&avisos)) {
            if (Err().numero == kErrorPermisoServidor) {
                MsgBox(Err().descripcion, Icono::Critico);
                Err().limpiar();
            } else {
                Mostrar_Error(ubicacion);
            }
            return false;
        }
        // An installation made before its geography was loaded has no department or
        // municipality; once the database knows some for it, it is asked for them again.
        if (FaltaLugarInstalacion()) {
            frmCapturaEntorno captura;
            if (captura.exec() == QDialog::Accepted && !CargarEntorno(&ok) && !ok)
                Mostrar_Error(ubicacion);
        }
        for (const QString& aviso : avisos)
            MsgBox(aviso, Icono::Exclamacion);
        return true;
    }
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    frmCapturaEntorno captura;
    if (captura.exec() != QDialog::Accepted)
        return false;
    if (CargarEntorno(&ok))
        return true;
    if (!ok)
        Mostrar_Error(ubicacion);
    return false;
}

}  // namespace vk
