#include "Arranque.h"

#include "AyudasVentana.h"
#include "EnLinea.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Formatos.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "InstanciaUnica.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "frmCapturaEntorno.h"
#include "frmFuenteDatos.h"

#include <QApplication>
#include <QFileInfo>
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
        // A database this release could not bring up to date is not worked on.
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
                MostrarCausasBaseDatos();
                return ResultadoArranque::SinBaseDatos;
            case BaseServidorNueva::Rechazada: return ResultadoArranque::Cancelado;
            case BaseServidorNueva::Fallo: return ResultadoArranque::SinBaseDatos;
            case BaseServidorNueva::NoOfrecida:
                MostrarCausasBaseDatos();
                return ResultadoArranque::SinBaseDatos;
            }
        } else {
            MostrarCausasBaseDatos();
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

// ------------------------------------------------------------------ AbrirBaseDatos

bool AbrirBaseDatos(const ConfiguracionMotor& motor, bool* sinActualizar)
{
    if (sinActualizar)
        *sinActualizar = false;
    gConexion.cerrar();
    Err().limpiar();
    ParametrosConexion p = parametrosConexion(motor);
    p.tiempoEsperaSeg = 60;
    if (p.motor != kMotorServidor && !QFileInfo(p.archivo).isFile()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No existe el archivo ") + p.archivo);
        return false;
    }
    if (!gConexion.abrir(p))
        return false;
    // Reading the environment table tells a damaged file or a foreign database apart.
    bool ok = true;
    gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblEntornoSis"), {}, &ok);
    if (!ok) {
        if (Err().clase == ClaseError::TablaInexistente)
            Err().descripcion = QStringLiteral("La base de datos no tiene las tablas de VAKELOR (") +
                                Err().descripcion + u')';
        const ErrorActual e = Err();
        gConexion.cerrar();
        Err() = e;
        return false;
    }
    // A database made by an earlier release gets the tables and columns this one
    // works with; the program never goes on with a database it could not bring up to date.
    if (!actualizarEsquema(gConexion)) {
        const ErrorActual e = Err();
        gConexion.cerrar();
        Err() = e;
        if (sinActualizar)
            *sinActualizar = true;
        return false;
    }
    AmpliarTiempoEspera(60);
    gMotorBD = QString(QChar::fromLatin1(p.motor));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gCadenaConexion = gConexion.cadenaConexion();
    gCarpetaReportes = p.motor == kMotorServidor ? QStringLiteral("Reportes_SQL") : QStringLiteral("Reportes");
    return true;
}

QString textoCausasBaseDatos(const QString& detalle, bool alArrancar)
{
    QString t = QStringLiteral(
        "No fue posible abrir la base de datos de VAKELOR.\n"
        "\n"
        "Las causas posibles son:\n"
        "1. El archivo de la base de datos no existe o fue movido a otra carpeta.\n"
        "2. El archivo de la base de datos está dañado o no es una base de datos de VAKELOR.\n"
        "3. No hay comunicación con el servidor de base de datos (el equipo está apagado, la red no responde "
        "o el servicio está detenido).\n"
        "4. El servidor de base de datos rechazó el usuario o la contraseña.\n"
        "5. La base de datos no existe en el servidor y el usuario no tiene permiso para crearla.\n");
    if (!detalle.isEmpty())
        t += QStringLiteral("\n[ ") + detalle + QStringLiteral(" ]\n");
    if (alArrancar)
        t += QStringLiteral("\nPara elegir otra base de datos, elimine el archivo ") + rutaArchivoMotor() +
             QStringLiteral(" y vuelva a iniciar VAKELOR.");
    else
        t += QStringLiteral("\nRevise el servidor, el puerto, la base de datos, el usuario y la contraseña.");
    return t;
}

void MostrarCausasBaseDatos()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    MsgBox(textoCausasBaseDatos(Err().descripcion), Icono::Critico);
    Err().limpiar();
}

// ------------------------------------------------------------------ Datos_Predeterminados

bool CargarEntorno(bool* ok)
{
    bool bien = true;
    const std::optional<Fila> f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblEntornoSis"), {}, &bien);
    if (ok)
        *ok = bien;
    if (!f || f->texto(u"strNomInst").trimmed().isEmpty())
        return false;
    gNomInstitucion = f->texto(u"strNomInst");
    gInstitucion = gNomInstitucion;
    gCodPaisInst = f->texto(u"strCodPais");
    gNomPais = f->texto(u"strNomPais");
    gCodDeptoInst = f->texto(u"strCodDepto");
    gNomDepto = f->texto(u"strNomDepto");
    gCodMpioInst = f->texto(u"strCodMpio");
    gNomMpio = f->texto(u"strNomMpio");
    gFechaBD = f->texto(u"strFecha_BD");
    gMesUltimaAct = int(f->entero(u"intMesUltimaAct"));
    gAnoUltimaAct = int(f->entero(u"intAñoUltimaAct"));
    gRutaDatos = f->texto(u"strRutaDatos");
    gCodPais = gCodPaisInst;
    return true;
}

bool FaltaLugarInstalacion()
{
    bool ok = true;
    if (gCodDeptoInst.isEmpty())
        return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblDeptos WHERE strCodPais = ?"), {gCodPaisInst}, &ok)
                   .toLongLong() > 0 && ok;
    if (gCodMpioInst.isEmpty())
        return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblMpios WHERE strCodPais = ? AND strCodDepto = ?"),
                                 {gCodPaisInst, gCodDeptoInst}, &ok)
                   .toLongLong() > 0 && ok;
    return false;
}

bool Datos_Predeterminados()
{
    const QString ubicacion = QStringLiteral("ModBaseDatos(Datos_Predeterminados)");
    bool ok = true;
    if (CargarEntorno(&ok)) {
        // An installation made before its geography was loaded has no department or
        // municipality; once the database knows some for it, it is asked for them again.
        if (FaltaLugarInstalacion()) {
            frmCapturaEntorno captura;
            if (captura.exec() == QDialog::Accepted && !CargarEntorno(&ok) && !ok)
                Mostrar_Error(ubicacion);
        }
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

void TerminarSesion()
{
    gConexion.cerrar();
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
}

}  // namespace vk
