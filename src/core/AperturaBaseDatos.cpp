// The start's work that shows nothing: the database opened for the engine file, the
// reasons it could not be, the installation's environment row, and the end of a
// session. The windows of the start (Arranque.cpp) run them and show their outcome.
#include "Arranque.h"

#include "Conexion.h"
#include "EnLinea.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Mantenimiento.h"
#include "ModGeneral.h"

#include <QFileInfo>

namespace vk {

// ------------------------------------------------------------------ AbrirBaseDatos

namespace {

// What this run set on its session that a connection opened again after a loss
// must have too: the time-out in force (the connection gives the new session the
// one it was told last, but the program's may have changed while it was lost), and
// the account's on-line claim, which names the server connection.
bool restablecerSesion()
{
    if (!RestablecerTiempoEspera())
        return false;
    return gUsuarioEnLinea.isEmpty() || RenovarEnLinea(gUsuarioEnLinea, gConexion);
}

}  // namespace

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
    gConexion.alReconectar(restablecerSesion);
    VigilarAccionesUsuario();
    gMotorBD = QString(QChar::fromLatin1(p.motor));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gCadenaConexion = gConexion.cadenaConexion();
    gCarpetaReportes = p.motor == kMotorServidor ? QStringLiteral("Reportes_SQL") : QStringLiteral("Reportes");
    return true;
}

QString textoCausasBaseDatos(char motor, const QString& detalle, bool alArrancar)
{
    // Only the causes that fit the engine in use, numbered from 1.
    const QStringList causas =
        motor == kMotorServidor
            ? QStringList{QStringLiteral("No hay comunicación con el servidor de base de datos (el equipo está apagado, "
                                         "la red no responde o el servicio está detenido)."),
                          QStringLiteral("El servidor de base de datos rechazó el usuario o la contraseña."),
                          QStringLiteral("La base de datos no existe en el servidor y el usuario no tiene permiso para "
                                         "crearla.")}
            : QStringList{QStringLiteral("El archivo de la base de datos no existe o fue movido a otra carpeta."),
                          QStringLiteral("El archivo de la base de datos está dañado o no es una base de datos de "
                                         "VAKELOR.")};
    QString t = QStringLiteral(
        "No fue posible abrir la base de datos de VAKELOR.\n"
        "\n"
        "Las causas posibles son:\n");
    for (qsizetype i = 0; i < causas.size(); ++i)
        t += QString::number(i + 1) + QStringLiteral(". ") + causas[i] + u'\n';
    if (!detalle.isEmpty())
        t += QStringLiteral("\n[ ") + detalle + QStringLiteral(" ]\n");
    if (alArrancar)
        t += QStringLiteral("\nPara elegir otra base de datos, elimine el archivo ") + rutaArchivoMotor() +
             QStringLiteral(" y vuelva a iniciar VAKELOR.");
    else
        t += QStringLiteral("\nRevise el servidor, el puerto, la base de datos, el usuario y la contraseña.");
    return t;
}

// ------------------------------------------------------------------ the environment row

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

void TerminarSesion()
{
    gConexion.cerrar();
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
}

}  // namespace vk
