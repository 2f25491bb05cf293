#include "ArchivoMotor.h"

#include "Codificacion.h"
#include "ErrorActual.h"
#include "EscritorArchivo.h"
#include "Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <optional>

namespace vk {

namespace {

constexpr QFileDevice::Permissions kSoloDueno = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString grupoPerfil(char motor)
{
    return motor == kMotorServidor ? QStringLiteral("DSN_VAKELOR_SQL") : QStringLiteral("DSN_VAKELOR_ACCESS");
}

// The password is the last field, so a comma or a quote in its scrambled form does
// no harm; it must only come back the same and stay on one line.
bool claveGuardable(const QString& clave)
{
    const QString cifrada = Codificar(clave);
    return !cifrada.contains(u'\r') && !cifrada.contains(u'\n') &&
           Decodificar(desdeWindows1252(aWindows1252(cifrada))) == clave;
}

// Why the settings file could not be written. QSettings says only that it failed
// (or that the file it read was damaged), and keeps the system's reason to itself;
// the reason is found by writing the file again beside its name, as QSettings
// writes it (the same name; the file's content and every value, at least as many
// bytes as it wrote), flushed to the disk and then discarded: the name itself is
// never touched. A write that succeeds there says nothing of the failed one, and the
// answer says what QSettings said.
QString razonConfiguracionNoGuardada(const QSettings& ajustes)
{
    const QString ruta = ajustes.fileName();
    QByteArray ensayo;
    QFile actual(ruta);
    if (actual.open(QIODevice::ReadOnly))
        ensayo = actual.readAll();
    for (const QString& clave : ajustes.allKeys())
        ensayo += (clave + u'=' + ajustes.value(clave).toString() + QStringLiteral("\r\n")).toUtf8();
    EscritorArchivo archivo(ruta);
    QString razon;
    if (!archivo.abrir() || archivo.write(ensayo) != ensayo.size() || !archivo.volcar())
        razon = archivo.errorString();
    archivo.descartar();
    if (razon.isEmpty())
        razon = ajustes.status() == QSettings::FormatError
                    ? QStringLiteral("su contenido no tiene la forma de un archivo de configuración")
                    : QStringLiteral("el sistema no permitió escribirlo y no dio ninguna razón");
    return razon;
}

}  // namespace

QString rutaArchivoMotor()
{
    return unirRuta(unirRuta(carpetaDatos(), QStringLiteral("Datos")), QStringLiteral("Motor_BD.ini"));
}

QString rutaBaseDatosPredeterminada()
{
    return unirRuta(carpetaDatos(), QStringLiteral("Vakelor.db"));
}

QByteArray textoArchivoMotor(const ConfiguracionMotor& c)
{
    QString valor;
    if (c.motor == kMotorServidor)
        valor = QStringLiteral("S,") + Codificar(c.usuario) + u',' + Codificar(c.clave);
    else
        valor = QStringLiteral("A");
    return aWindows1252(u'"' + valor + u'"') + "\r\n";
}

std::optional<ConfiguracionMotor> interpretarArchivoMotor(const QByteArray& contenido)
{
    const QString texto = desdeWindows1252(contenido).trimmed();
    if (texto.size() < 3 || !texto.startsWith(u'"') || !texto.endsWith(u'"'))
        return std::nullopt;
    const QString valor = texto.mid(1, texto.size() - 2);
    if (valor == QLatin1String("A"))
        return ConfiguracionMotor{};
    if (!valor.startsWith(QLatin1String("S,")))
        return std::nullopt;
    // A scrambled user never holds a comma; the password is the rest of the value.
    const qsizetype coma = valor.indexOf(u',', 2);
    if (coma < 0)
        return std::nullopt;
    ConfiguracionMotor c;
    c.motor = kMotorServidor;
    c.usuario = Decodificar(valor.mid(2, coma - 2));
    c.clave = Decodificar(valor.mid(coma + 1));
    if (c.usuario.isEmpty())
        return std::nullopt;
    return c;
}

std::optional<ConfiguracionMotor> leerArchivoMotor(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The file holds one short value; anything much longer is not an engine file.
    const QByteArray contenido = f.read(4096);
    return interpretarArchivoMotor(contenido);
}

bool escribirArchivoMotor(const ConfiguracionMotor& c, const QString& ruta)
{
    if (c.motor == kMotorServidor && (!esCodificable(c.usuario) || !claveGuardable(c.clave))) {
        Err().fijar(ClaseError::Otro, QStringLiteral("El usuario o la contraseña tienen caracteres que no se "
                                                     "pueden guardar en el archivo del motor de base de datos"));
        return false;
    }
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    // Restricted before the first byte is written, so the credential is never readable by others.
    QString razon;
    if (!EscribirArchivo(ruta, textoArchivoMotor(c), &razon, kSoloDueno)) {
        Err().fijar(ClaseError::Otro, razon);
        return false;
    }
    QFile::setPermissions(ruta, kSoloDueno);
    return true;
}

ParametrosConexion parametrosConexion(const ConfiguracionMotor& c)
{
    ParametrosConexion p;
    p.motor = c.motor;
    auto ajustes = configuracionInstalacion();
    ajustes->beginGroup(grupoPerfil(c.motor));
    if (c.motor == kMotorServidor) {
        p.servidor = ajustes->value(QStringLiteral("Servidor"), p.servidor).toString();
        p.puerto = ajustes->value(QStringLiteral("Puerto"), p.puerto).toInt();
        p.baseDatos = ajustes->value(QStringLiteral("BaseDatos"), p.baseDatos).toString();
        p.usuario = c.usuario;
        p.clave = c.clave;
    } else {
        p.archivo = ajustes->value(QStringLiteral("Archivo"), rutaBaseDatosPredeterminada()).toString();
    }
    ajustes->endGroup();
    return p;
}

bool guardarPerfilConexion(const ParametrosConexion& p)
{
    auto ajustes = configuracionInstalacion();
    ajustes->beginGroup(grupoPerfil(p.motor));
    QList<std::pair<QString, QVariant>> valores;
    if (p.motor == kMotorServidor) {
        valores = {{QStringLiteral("Servidor"), p.servidor},
                   {QStringLiteral("Puerto"), p.puerto},
                   {QStringLiteral("BaseDatos"), p.baseDatos}};
    } else {
        valores = {{QStringLiteral("Archivo"), QDir::cleanPath(QFileInfo(p.archivo).absoluteFilePath())}};
    }
    QList<std::pair<QString, std::optional<QVariant>>> anteriores;
    for (const auto& [clave, valor] : std::as_const(valores)) {
        anteriores.append({clave, ajustes->contains(clave) ? std::optional(ajustes->value(clave)) : std::nullopt});
        ajustes->setValue(clave, valor);
    }
    ajustes->endGroup();
    ajustes->sync();
    if (ajustes->status() == QSettings::NoError)
        return true;
    Err().fijar(ClaseError::Otro, razonConfiguracionNoGuardada(*ajustes));
    // Qt keeps the values of a failed save pending for the file, and the next save
    // of any other setting would write them: the profile refused here would then
    // reach the file under an engine file that names the earlier one. The earlier
    // values are put back, so that what is pending is what the file holds.
    ajustes->beginGroup(grupoPerfil(p.motor));
    for (const auto& [clave, anterior] : std::as_const(anteriores)) {
        if (anterior)
            ajustes->setValue(clave, *anterior);
        else
            ajustes->remove(clave);
    }
    ajustes->endGroup();
    return false;
}

}  // namespace vk
