#include "CuentasIncorporadas.h"

#include "Claves.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "GlobalesServicios.h"
#include "Rutas.h"

#include <QDir>
#include <QMap>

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

// A write that failed: on the server, a role without the right to the table written
// is told which GRANT it needs, in place of the server's words.
bool fallaEscritura(Conexion& c, const QString& tabla = QStringLiteral("tblClavesIncorporadas"))
{
    const ErrorActual e = Err();
    if (c.esServidor() && e.clase != ClaseError::ConexionPerdida && !permisosTabla(c, tabla) &&
        Err().numero == kErrorPermisoServidor)
        return false;
    Err() = e;
    return false;
}

// Writes the hashes given, each only where the database holds none for its account,
// in one statement; the transaction keeps all of them or none, so that of two
// workstations one gets every account. The accounts come in one order (superuser
// first): two such statements on the server wait for each other on the same first row
// and never hold one row each. Whatever sets them ends the administrator's
// authorization in the same transaction; `conAutorizacion` writes nothing without one.
// `conEllas` is the caller's work kept with them, run last before the commit.
ClaveFijada fijarHashes(const QList<std::pair<CuentaIncorporada, QString>>& hashes, bool conAutorizacion,
                        Conexion& c, QList<CuentaIncorporada>* yaFijadas,
                        const std::function<bool()>& conEllas = {})
{
    if (yaFijadas)
        yaFijadas->clear();
    QStringList filas;
    QVariantList valores;
    for (const auto& [cuenta, hash] : hashes) {
        filas.append(QStringLiteral("(?, ?)"));
        valores << filaCuenta(cuenta) << hash;
    }
    valores << QStringLiteral("$argon2id$");
    // A failure inside the transaction is answered once it is undone: the server
    // reads nothing more in an aborted one.
    ErrorActual error;
    QString tablaFallida;
    {
        Transaccion tx(c);
        if (!tx.iniciada())
            return ClaveFijada::Fallo;
        qint64 escritas = 0;
        if (!c.ejecutar(QStringLiteral("INSERT INTO tblClavesIncorporadas (strCuenta, strClave) VALUES ") +
                            filas.join(QStringLiteral(", ")) +
                            QStringLiteral(" ON CONFLICT (strCuenta) DO UPDATE SET strClave = excluded.strClave "
                                           "WHERE tblClavesIncorporadas.strClave IS NULL OR "
                                           "substr(tblClavesIncorporadas.strClave, 1, 10) <> ?"),
                        valores, &escritas)) {
            error = Err();
            tablaFallida = QStringLiteral("tblClavesIncorporadas");
        } else if (escritas < hashes.size()) {
            // Some account was set first elsewhere: nothing of these stays.
            tx.revertir();
            bool ok = true;
            for (const auto& [cuenta, hash] : hashes) {
                const QString guardada = claveGuardada(cuenta, c, &ok);
                if (!ok)
                    return ClaveFijada::Fallo;
                if (yaFijadas && EsHashClave(guardada))
                    yaFijadas->append(cuenta);
            }
            return ClaveFijada::YaFijada;
        } else {
            bool ok = true;
            const bool autorizada = conAutorizacion || autorizacionFijarClaves(c, &ok);
            qint64 usadas = 0;
            if (!ok) {
                error = Err();
            } else if (autorizada &&
                       !c.ejecutar(QStringLiteral("DELETE FROM tblAutorizacionClaves"), {}, &usadas)) {
                error = Err();
                tablaFallida = QStringLiteral("tblAutorizacionClaves");
            } else if (conAutorizacion && usadas == 0) {
                // The administrator withdrew it while the passwords were being typed.
                return ClaveFijada::SinAutorizacion;
            } else if (conEllas && !conEllas()) {
                error = Err();
            } else if (tx.confirmar()) {
                return ClaveFijada::Fijada;
            } else {
                error = Err();
            }
        }
    }
    Err() = error;
    if (!tablaFallida.isEmpty())
        fallaEscritura(c, tablaFallida);
    return ClaveFijada::Fallo;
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

ClaveFijada fijarClavesIncorporadas(const QString& claveSuperusuario, const QString& claveInstitucion,
                                    bool conAutorizacion, Conexion& c, QList<CuentaIncorporada>* yaFijadas,
                                    const std::function<bool()>& conEllas)
{
    if (yaFijadas)
        yaFijadas->clear();
    QList<std::pair<CuentaIncorporada, QString>> hashes;
    for (const auto& [cuenta, clave] : {std::pair{CuentaIncorporada::Superusuario, claveSuperusuario},
                                        std::pair{CuentaIncorporada::Institucion, claveInstitucion}}) {
        if (clave.isEmpty())
            continue;
        // Hashed before the transaction: each hash takes a moment, by design.
        const QString hash = HashClave(clave);
        if (hash.isEmpty()) {
            Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible proteger la nueva contraseña"));
            return ClaveFijada::Fallo;
        }
        hashes.append({cuenta, hash});
    }
    if (hashes.isEmpty()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No hay contraseña para guardar"));
        return ClaveFijada::Fallo;
    }
    const ClaveFijada r = fijarHashes(hashes, conAutorizacion, c, yaFijadas, conEllas);
    // The database is what counts: a copy left by an earlier version goes.
    if (r == ClaveFijada::Fijada)
        for (const auto& [cuenta, hash] : hashes)
            quitarCopiaConfiguracion(cuenta);
    return r;
}

bool autorizacionFijarClaves(Conexion& c, bool* ok)
{
    bool bien = true;
    const qint64 filas =
        c.escalar(QStringLiteral("SELECT COUNT(*) FROM tblAutorizacionClaves"), {}, &bien).toLongLong();
    if (ok)
        *ok = bien;
    return bien && filas > 0;
}

bool llevarClavesIncorporadasALaBase(QStringList* avisos, Conexion& c)
{
    const QList<CuentaIncorporada> cuentas{CuentaIncorporada::Superusuario, CuentaIncorporada::Institucion};
    QMap<CuentaIncorporada, QString> copias, guardadas;
    auto leer = [&] {
        bool ok = true;
        for (CuentaIncorporada cuenta : cuentas) {
            guardadas[cuenta] = claveGuardada(cuenta, c, &ok);
            if (!ok)
                return false;
        }
        return true;
    };
    for (CuentaIncorporada cuenta : cuentas)
        copias[cuenta] = configuracionInstalacion()->value(claveConfiguracion(cuenta)).toString();
    if (!leer())
        return false;
    // Only hashes move, only where the database holds none, and together: none of them
    // beside a password the database holds that is not this workstation's, for the pair
    // would then come from two workstations. Another workstation may set them first;
    // the statement then keeps nothing of these.
    QList<std::pair<CuentaIncorporada, QString>> porLlevar;
    bool ajena = false;
    for (CuentaIncorporada cuenta : cuentas) {
        if (!EsHashClave(copias[cuenta]))
            continue;
        if (!EsHashClave(guardadas[cuenta]))
            porLlevar.append({cuenta, copias[cuenta]});
        else if (guardadas[cuenta] != copias[cuenta])
            ajena = true;
    }
    if (!porLlevar.isEmpty() && !ajena) {
        if (fijarHashes(porLlevar, false, c, nullptr) == ClaveFijada::Fallo || !leer())
            return false;
    }

    QList<CuentaIncorporada> cerradas, distintas, detenidas;
    QList<std::pair<CuentaIncorporada, QString>> porAvisar;
    for (CuentaIncorporada cuenta : cuentas) {
        const QString& copia = copias[cuenta];
        const QString& guardada = guardadas[cuenta];
        if (EsHashClave(copia)) {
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
            // Kept back beside another workstation's: said with it.
            detenidas.append(cuenta);
        }
        if (!EsHashClave(guardada))
            cerradas.append(cuenta);
    }
    if (!distintas.isEmpty())
        for (CuentaIncorporada cuenta : detenidas)
            cerradas.removeAll(cuenta);
    else
        detenidas.clear();
    bool ok = true;
    const bool autorizada = !cerradas.isEmpty() && autorizacionFijarClaves(c, &ok);
    if (!ok)
        return false;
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
        // The other account's copy, which did not move beside a password set elsewhere
        // (only one account can be in that case: one of two differs).
        const QString detenida =
            detenidas.isEmpty()
                ? QString()
                : QStringLiteral("\n\nLa contraseña de la cuenta incorporada ") + nombres(detenidas) +
                      QStringLiteral(" que este equipo guarda tampoco se llevó a la base de datos: las dos se llevan "
                                     "juntas, para que no queden una de esta instalación y otra de otra estación. "
                                     "Esa cuenta sigue cerrada.");
        const bool unaSuya = distintas.size() + detenidas.size() == 1;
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
            QStringLiteral(" en su archivo vakelor.ini.") + detenida + QStringLiteral("\n\nSi ") + la +
            QStringLiteral(" de la base de datos no ") + es + u' ' + la + QStringLiteral(" de la instalación, o nadie ") +
            la +
            QStringLiteral(" conoce, pida al administrador de la base de datos que ejecute\n\n"
                           "DELETE FROM tblClavesIncorporadas WHERE strCuenta IN (") +
            filas.join(QStringLiteral(", ")) +
            QStringLiteral(");\n\ny vuelva a iniciar VAKELOR en este equipo: entonces llevará a la base de datos ") +
            (unaSuya ? QStringLiteral("la suya.") : QStringLiteral("las suyas.")));
        auto conf = configuracionInstalacion();
        for (const auto& [cuenta, guardada] : porAvisar)
            conf->setValue(avisoConfiguracion(cuenta), guardada);
        conf->sync();
    }
    if (!cerradas.isEmpty()) {
        const bool una = cerradas.size() == 1;
        // Lost passwords are set again only after the database's administrator says
        // so, by SQL, where no login of the program reaches: the text says what to run.
        const QString dondeEjecutar =
            c.esServidor() ? QStringLiteral("ejecutando en ella:")
                           : QStringLiteral("ejecutando con la herramienta sqlite3 sobre el archivo de la base de "
                                            "datos (") +
                                 QDir::toNativeSeparators(c.parametros().archivo) + QStringLiteral("):");
        avisos->append(
            (una ? QStringLiteral("La cuenta incorporada ") + nombres(cerradas) +
                       QStringLiteral(" está cerrada: la base de datos no tiene su contraseña.")
                 : QStringLiteral("Las cuentas incorporadas ") + nombres(cerradas) +
                       QStringLiteral(" están cerradas: la base de datos no tiene sus contraseñas.")) +
            QStringLiteral(" Esta base de datos se instaló con una versión anterior de VAKELOR, que guardaba esas "
                           "contraseñas en el archivo vakelor.ini del equipo donde se hizo la instalación. ") +
            (una ? QStringLiteral("Sigue cerrada") : QStringLiteral("Siguen cerradas")) +
            QStringLiteral(" hasta que ese equipo inicie esta versión de VAKELOR, que las llevará a la base de "
                           "datos. Los usuarios del sistema ingresan como siempre.\n\n") +
            (autorizada
                 ? QStringLiteral("El administrador de la base de datos autorizó fijarlas de nuevo: cuando ingrese un "
                                  "usuario del perfil Administrador, VAKELOR le ofrecerá fijarlas.")
                 : QStringLiteral("Si ya ningún equipo las guarda, el administrador de la base de datos puede "
                                  "autorizar que se fijen de nuevo, ") +
                       dondeEjecutar +
                       QStringLiteral("\n\nINSERT INTO tblAutorizacionClaves (strAutorizadoPor) VALUES "
                                      "('su nombre');\n\nDespués, cuando ingrese un usuario del perfil "
                                      "Administrador, VAKELOR le ofrecerá fijarlas. Sin esa autorización nadie "
                                      "puede fijarlas desde VAKELOR.")));
    }
    return true;
}

}  // namespace vk
