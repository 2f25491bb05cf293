#include "CuentasIncorporadas.h"

#include "Claves.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "GlobalesServicios.h"
#include "Rutas.h"

#include <utility>

namespace vk {

namespace {

const QString kGrupo = QStringLiteral("CuentasIncorporadas/");

// The account's row in tblClavesIncorporadas.
QString filaCuenta(CuentaIncorporada cuenta)
{
    return cuenta == CuentaIncorporada::Superusuario ? QStringLiteral("SUPERUSUARIO") : QStringLiteral("INSTITUCION");
}

// Where an earlier version kept the account's hash in the installation settings.
QString claveConfiguracion(CuentaIncorporada cuenta)
{
    return kGrupo + (cuenta == CuentaIncorporada::Superusuario ? QStringLiteral("ClaveSuperusuario")
                                                                 : QStringLiteral("ClaveInstitucion"));
}

// What the database keeps for the account: "" when it has no row.
QString claveGuardada(CuentaIncorporada cuenta, Conexion& c, bool* ok)
{
    bool bien = true;
    const QVariant v = c.escalar(QStringLiteral("SELECT strClave FROM tblClavesIncorporadas WHERE strCuenta = ?"),
                                 {filaCuenta(cuenta)}, &bien);
    if (ok)
        *ok = bien;
    return bien ? v.toString() : QString();
}

// Where this workstation notes the database's hash it was told differs from its copy,
// so that it is told once.
QString avisoConfiguracion(CuentaIncorporada cuenta)
{
    return kGrupo + (cuenta == CuentaIncorporada::Superusuario ? QStringLiteral("AvisoDistintaSuperusuario")
                                                                 : QStringLiteral("AvisoDistintaInstitucion"));
}

void quitarCopiaConfiguracion(CuentaIncorporada cuenta)
{
    auto conf = configuracionInstalacion();
    if (!conf->contains(claveConfiguracion(cuenta)) && !conf->contains(avisoConfiguracion(cuenta)))
        return;
    conf->remove(claveConfiguracion(cuenta));
    conf->remove(avisoConfiguracion(cuenta));
    conf->sync();
}

QString nombreCuenta(CuentaIncorporada cuenta)
{
    return cuenta == CuentaIncorporada::Superusuario ? nombreCuentaSuperusuario() : nombreCuentaInstitucion();
}

QString nombres(const QList<CuentaIncorporada>& cuentas)
{
    QStringList n;
    for (CuentaIncorporada c : cuentas)
        n.append(nombreCuenta(c));
    return n.join(QStringLiteral(" y "));
}

// A write to the table that failed: on the server, a role without the right to it
// is told which GRANT it needs, in place of the server's words.
bool fallaEscritura(Conexion& c)
{
    const ErrorActual e = Err();
    if (c.esServidor() && e.clase != ClaseError::ConexionPerdida &&
        !permisosTabla(c, QStringLiteral("tblClavesIncorporadas")) && Err().numero == kErrorPermisoServidor)
        return false;
    Err() = e;
    return false;
}

// Writes the hash only where the database holds none for the account; the one
// statement decides between two workstations. Then reads what the database holds.
ClaveFijada fijarHash(CuentaIncorporada cuenta, const QString& hash, Conexion& c)
{
    if (!c.ejecutar(QStringLiteral("INSERT INTO tblClavesIncorporadas (strCuenta, strClave) VALUES (?, ?) "
                                   "ON CONFLICT (strCuenta) DO UPDATE SET strClave = excluded.strClave "
                                   "WHERE tblClavesIncorporadas.strClave IS NULL OR "
                                   "substr(tblClavesIncorporadas.strClave, 1, 10) <> ?"),
                    {filaCuenta(cuenta), hash, QStringLiteral("$argon2id$")})) {
        fallaEscritura(c);
        return ClaveFijada::Fallo;
    }
    bool ok = true;
    const QString guardada = claveGuardada(cuenta, c, &ok);
    if (!ok)
        return ClaveFijada::Fallo;
    return guardada == hash ? ClaveFijada::Fijada : ClaveFijada::YaFijada;
}

}  // namespace

CuentaIncorporada cuentaIncorporada(const QString& nombreDigitado)
{
    if (nombreDigitado.isEmpty())
        return CuentaIncorporada::Ninguna;
    if (nombreDigitado == nombreCuentaSuperusuario())
        return CuentaIncorporada::Superusuario;
    if (nombreDigitado == nombreCuentaInstitucion())
        return CuentaIncorporada::Institucion;
    return CuentaIncorporada::Ninguna;
}

bool verificarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave, Conexion& c, bool* ok)
{
    if (ok)
        *ok = true;
    if (cuenta == CuentaIncorporada::Ninguna)
        return false;
    const QString hash = claveGuardada(cuenta, c, ok);
    // Only a hash is accepted here: a row holding anything else opens nothing.
    return EsHashClave(hash) && VerificarClave(hash, clave);
}

bool cambiarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave, Conexion& c)
{
    if (cuenta == CuentaIncorporada::Ninguna || clave.isEmpty()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No hay contraseña para guardar"));
        return false;
    }
    const QString hash = HashClave(clave);
    if (hash.isEmpty()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible proteger la nueva contraseña"));
        return false;
    }
    if (!c.ejecutar(QStringLiteral("INSERT INTO tblClavesIncorporadas (strCuenta, strClave) VALUES (?, ?) "
                                   "ON CONFLICT (strCuenta) DO UPDATE SET strClave = excluded.strClave"),
                    {filaCuenta(cuenta), hash}))
        return fallaEscritura(c);
    // The database is what counts: a copy left by an earlier version goes.
    quitarCopiaConfiguracion(cuenta);
    return true;
}

bool tieneClaveIncorporada(CuentaIncorporada cuenta, Conexion& c, bool* ok)
{
    if (ok)
        *ok = true;
    if (cuenta == CuentaIncorporada::Ninguna)
        return false;
    bool bien = true;
    const QString hash = claveGuardada(cuenta, c, &bien);
    if (ok)
        *ok = bien;
    return !bien || EsHashClave(hash);
}

ClaveFijada fijarClaveIncorporada(CuentaIncorporada cuenta, const QString& clave, Conexion& c)
{
    if (cuenta == CuentaIncorporada::Ninguna || clave.isEmpty()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No hay contraseña para guardar"));
        return ClaveFijada::Fallo;
    }
    const QString hash = HashClave(clave);
    if (hash.isEmpty()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible proteger la nueva contraseña"));
        return ClaveFijada::Fallo;
    }
    const ClaveFijada r = fijarHash(cuenta, hash, c);
    // The database is what counts: a copy left by an earlier version goes.
    if (r == ClaveFijada::Fijada)
        quitarCopiaConfiguracion(cuenta);
    return r;
}

bool llevarClavesIncorporadasALaBase(QStringList* avisos, Conexion& c)
{
    QList<CuentaIncorporada> cerradas, distintas;
    QList<std::pair<CuentaIncorporada, QString>> porAvisar;
    for (CuentaIncorporada cuenta : {CuentaIncorporada::Superusuario, CuentaIncorporada::Institucion}) {
        const QString copia = configuracionInstalacion()->value(claveConfiguracion(cuenta)).toString();
        bool ok = true;
        QString guardada = claveGuardada(cuenta, c, &ok);
        if (!ok)
            return false;
        if (EsHashClave(copia)) {
            // Only a hash moves, and only where the database holds none: another
            // workstation may have set one first.
            if (!EsHashClave(guardada)) {
                if (fijarHash(cuenta, copia, c) == ClaveFijada::Fallo)
                    return false;
                guardada = claveGuardada(cuenta, c, &ok);
                if (!ok)
                    return false;
            }
            if (guardada == copia) {
                // In the database now: the copy goes, so that it never reaches another database.
                quitarCopiaConfiguracion(cuenta);
                continue;
            }
            if (EsHashClave(guardada)) {
                // The installation's copy is never dropped for one set elsewhere: it stays,
                // and the user is told once for what the database holds.
                distintas.append(cuenta);
                if (configuracionInstalacion()->value(avisoConfiguracion(cuenta)).toString() != guardada)
                    porAvisar.append({cuenta, guardada});
                continue;
            }
        }
        if (!EsHashClave(guardada))
            cerradas.append(cuenta);
    }
    if (!avisos)
        return true;
    if (!porAvisar.isEmpty()) {
        const bool una = distintas.size() == 1;
        const QString la = una ? QStringLiteral("la") : QStringLiteral("las");
        const QString es = una ? QStringLiteral("es") : QStringLiteral("son");
        const QString n = una ? QString() : QStringLiteral("n");
        QStringList filas;
        for (CuentaIncorporada cuenta : distintas)
            filas.append(u'\'' + filaCuenta(cuenta) + u'\'');
        avisos->append(
            QStringLiteral("La base de datos ya tiene ") +
            (una ? QStringLiteral("la contraseña de la cuenta incorporada ")
                 : QStringLiteral("las contraseñas de las cuentas incorporadas ")) +
            nombres(distintas) + QStringLiteral(", fijada") + (una ? QString() : QStringLiteral("s")) +
            QStringLiteral(" por otra estación, y no ") + es + u' ' + la +
            QStringLiteral(" que este equipo guardaba desde la instalación.\n\nVAKELOR conserva ") + la +
            QStringLiteral(" de la base de datos: con ") + (una ? QStringLiteral("ella") : QStringLiteral("ellas")) +
            QStringLiteral(" se ingresa en todos los equipos. ") +
            (una ? QStringLiteral("La") : QStringLiteral("Las")) +
            QStringLiteral(" de este equipo no se borra") + n + QStringLiteral(": sigue") + n +
            QStringLiteral(" en su archivo vakelor.ini.\n\nSi ") + la + QStringLiteral(" de la base de datos no ") +
            es + u' ' + la + QStringLiteral(" de la instalación, o nadie ") + la +
            QStringLiteral(" conoce, pida al administrador de la base de datos que ejecute\n\n"
                           "DELETE FROM tblClavesIncorporadas WHERE strCuenta IN (") +
            filas.join(QStringLiteral(", ")) +
            QStringLiteral(");\n\ny vuelva a iniciar VAKELOR en este equipo: entonces llevará a la base de datos ") +
            (una ? QStringLiteral("la suya.") : QStringLiteral("las suyas.")));
        auto conf = configuracionInstalacion();
        for (const auto& [cuenta, guardada] : porAvisar)
            conf->setValue(avisoConfiguracion(cuenta), guardada);
        conf->sync();
    }
    if (!cerradas.isEmpty()) {
        const bool una = cerradas.size() == 1;
        avisos->append(
            (una ? QStringLiteral("La cuenta incorporada ") + nombres(cerradas) +
                       QStringLiteral(" está cerrada: la base de datos no tiene su contraseña.")
                 : QStringLiteral("Las cuentas incorporadas ") + nombres(cerradas) +
                       QStringLiteral(" están cerradas: la base de datos no tiene sus contraseñas.")) +
            QStringLiteral(" Esta base de datos se instaló con una versión anterior de VAKELOR, que guardaba esas "
                           "contraseñas en el archivo vakelor.ini del equipo donde se hizo la instalación. ") +
            (una ? QStringLiteral("Sigue cerrada") : QStringLiteral("Siguen cerradas")) +
            QStringLiteral(" hasta que ese equipo inicie esta versión de VAKELOR, que las llevará a la base de "
                           "datos. Los usuarios del sistema ingresan como siempre.\n\n"
                           "Si ya ningún equipo las guarda, un usuario del perfil Administrador puede fijarlas: "
                           "al ingresar, VAKELOR se lo ofrece."));
    }
    return true;
}

}  // namespace vk
