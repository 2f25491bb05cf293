/*
 * Compacts the shared database, exports its users, holds the statement time-out and runs the
 * generic update, delete and purge, all through the shared connection gConexion. Compaction takes
 * one of two paths: a single statement on the server, or on the desktop engine a copy that is
 * checked and then swapped in by renaming files. The swap closes and reopens gConexion, so the
 * time-out is kept here and applied again by each reopening. The generic statements take table and
 * column names from the schema registry and bind their values. Failures travel in Err(), which is
 * shown, handed back through AvisosModulo or logged, depending on the routine.
 */
#include "Mantenimiento.h"

#include "AvisosModulo.h"
#include "Codificacion.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "EscritorArchivo.h"
#include "Esquema.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtGlobal>

namespace vk {

namespace {

// Outlives the connection: reabrir and RestablecerTiempoEspera read it to give a newly opened
// session the same limit.
int gTiempoEspera = 60;  // seconds, 0 = no limit

// Brings one connection in line with gTiempoEspera. A closed connection counts as success, since
// the value waits here for the next opening.
bool aplicarTiempoEspera(Conexion& c)
{
    if (!c.abierta())
        return true;
    if (c.esServidor()) {
        // The last argument, false, makes the setting last for the session instead of the current
        // transaction. The server takes milliseconds, so 60 is sent as "60000"; the product is
        // computed in 64 bits because a large number of seconds would overflow an int. set_config
        // answers the new value, so an invalid answer means the statement failed.
        if (!c.escalar(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
                       {QString::number(qint64(gTiempoEspera) * 1000)})
                 .isValid())
            return false;
    }
    // The wait for the server's answers follows the time-out the server now holds;
    // on the desktop engine the wait for a file another workstation holds is the
    // connection's own, with no limit at all for 0.
    c.fijarTiempoEsperaSesion(gTiempoEspera);
    return true;
}

// Rows of every program table present in the database, to compare a copy with.
std::optional<QHash<QString, qint64>> contarFilas(Conexion& c)
{
    QHash<QString, qint64> r;
    for (const Tabla& t : tablasEsquema()) {
        // An absent table gets no entry, not a zero, so a copy that lost an empty table still
        // compares as different.
        if (!c.existeTabla(t.nombre()))
            continue;
        bool ok = true;
        const QVariant n = c.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + t.nombre(), {}, &ok);
        if (!ok)
            return std::nullopt;
        r.insert(t.nombre(), n.toLongLong());
    }
    return r;
}

// The work copy opens, passes the engine's own check and holds the same rows.
bool verificarCopia(const QString& copia, const QHash<QString, qint64>& filas)
{
    Conexion c;
    ParametrosConexion p;
    p.motor = kMotorEscritorio;
    p.archivo = copia;
    // Existence is tested first because opening a missing file could create an empty database
    // under that name.
    if (!QFileInfo::exists(copia) || !c.abrir(p)) {
        // An error already set by the opening is more exact than this general one, so it is kept.
        if (!Err().hay())
            Err().fijar(ClaseError::Otro, QStringLiteral("No se creó la copia compactada"));
        return false;
    }
    bool ok = true;
    const QString chequeo = c.escalar(QStringLiteral("PRAGMA quick_check"), {}, &ok).toString();
    if (!ok)
        return false;
    // quick_check answers the single word "ok" for a sound file and a description of the damage
    // otherwise, which goes into the message.
    if (chequeo != QLatin1String("ok")) {
        Err().fijar(ClaseError::Otro, QStringLiteral("La copia compactada no es íntegra: ") + chequeo);
        return false;
    }
    const auto filasCopia = contarFilas(c);
    if (!filasCopia)
        return false;
    // Compares table names and counts together: 120 rows against 119 in one table is enough to
    // refuse the copy. The contents of the rows are not compared.
    if (*filasCopia != filas) {
        Err().fijar(ClaseError::Otro, QStringLiteral("La copia compactada no tiene los mismos datos"));
        return false;
    }
    return true;
}

// Removes a database together with its side files, because a log left behind could be taken as
// belonging to the next file of that name. Removing a file that does not exist merely fails, and
// that is ignored.
void borrarBase(const QString& archivo)
{
    for (const char* sufijo : {"", "-wal", "-shm", "-journal"})
        QFile::remove(archivo + QLatin1String(sufijo));
}

// After this workstation closed its connection, the write-ahead log of the file
// lives on only while another program holds the database open.
bool abiertaPorOtro(const ParametrosConexion& p)
{
    const QString wal = p.archivo + QStringLiteral("-wal");
    if (!QFileInfo::exists(wal))
        return false;
    {
        // A log left by a program that ended abruptly is taken in by the next
        // connection and goes away when it closes.
        Conexion sonda;
        // The probe must be closed before the second look at the log below, or its own log would
        // pass for another program's.
        if (sonda.abrir(p))
            sonda.cerrar();
    }
    return QFileInfo::exists(wal);
}

// Opens the shared connection and restores its time-out, which a new session does not inherit.
// Either step failing gives false.
bool reabrir(const ParametrosConexion& p)
{
    return gConexion.abrir(p) && aplicarTiempoEspera(gConexion);
}

// VACUUM works inside the server, so no copy, file swap or reconnection is needed. PostgreSQL
// refuses it inside a transaction.
bool compactarServidor()
{
    if (!gConexion.ejecutar(QStringLiteral("VACUUM ANALYZE"))) {
        Mostrar_Error(QStringLiteral("ModBaseDatos(Compactar_BD)"));
        return false;
    }
    return true;
}

// Works in three stages: copy and check with the connection open, close it and make sure nobody
// else holds the file, then swap names. Until the first rename the database keeps its name, so a
// failure costs only the copy; after it, a failure must go through devolver before reconnecting.
bool compactarEscritorio(bool informarExito, AvisosModulo& avisos)
{
    // Taken before the connection closes, since every reopening below needs them.
    const ParametrosConexion p = gConexion.parametros();
    const QString archivo = QFileInfo(p.archivo).absoluteFilePath();
    const QDir carpeta = QFileInfo(archivo).absoluteDir();
    // Both names lie in the database's own folder, so the swap is a rename within one folder and
    // not a copy between volumes.
    const QString copia = carpeta.filePath(QStringLiteral("Vakelor_co.db"));
    const QString respaldo = carpeta.filePath(QStringLiteral("Vakelor_respaldo.db"));
    const QString ubicacion = QStringLiteral("ModBaseDatos(Compactar_BD)");

    // Common exit for failures: drops the copy, reconnects if asked, reports and answers false.
    // `conectar` may be true only while the database stands under its own name.
    auto fallar = [&](bool conectar) {
        borrarBase(copia);
        if (conectar && !gConexion.abierta()) {
            // Reopening may change Err(), so the original cause is set aside and put back for the
            // message.
            const ErrorActual pendiente = Err();
            reabrir(p);
            Err() = pendiente;
        }
        Mostrar_Error(ubicacion);
        return false;
    };

    // VACUUM cannot run inside a transaction, and closing the connection further down would
    // abandon the pending work.
    if (gConexion.profundidadTransaccion() > 0) {
        Err().fijar(ClaseError::Otro, QStringLiteral("Hay una transacción abierta"));
        return fallar(false);
    }
    borrarBase(copia);
    // Counted before copying. Rows another workstation adds or deletes between the count and the
    // copy make the check fail, and the compaction is given up with the database untouched.
    const auto filas = contarFilas(gConexion);
    if (!filas)
        return fallar(false);
    // VACUUM INTO writes a new file and leaves the source as it is. It refuses a target that
    // already has content, hence the clearing of the name above.
    if (!gConexion.ejecutar(QStringLiteral("VACUUM INTO ?"), {copia}))
        return fallar(false);
    if (!verificarCopia(copia, *filas))
        return fallar(false);

    // Closing lets the engine take the log into the main file and frees the file for renaming. It
    // must come before abiertaPorOtro, which would otherwise find this connection's own log.
    gConexion.cerrar();
    if (abiertaPorOtro(p)) {
        borrarBase(copia);
        reabrir(p);
        avisos.informar(QStringLiteral("No es posible compactar la base de datos, porque se encuentra abierta de modo "
                                       "exclusivo por otro usuario."),
                        Icono::Critico, QStringLiteral("Verifique"));
        return false;
    }

    // The previous file goes back under its name after a failure. When the system
    // refuses that too, the database is left under the backup's name: the message
    // says where, and the connection stays closed, for opening the missing name
    // would create an empty database there (and the next compaction would clear the
    // backup's name, where the data is).
    auto devolver = [&] {
        // An object is used, not the static rename, so that errorString() can tell why the system
        // refused.
        QFile anterior(respaldo);
        if (anterior.rename(archivo))
            return true;
        Err().fijar(ClaseError::Otro, Err().descripcion + QStringLiteral(". La base de datos quedó en ") +
                                          QDir::toNativeSeparators(respaldo) +
                                          QStringLiteral(" y no se pudo devolver a ") +
                                          QDir::toNativeSeparators(archivo) + QStringLiteral(": ") +
                                          anterior.errorString());
        return false;
    };

    // The previous file stays as the backup until the compacted one has opened.
    borrarBase(respaldo);
    // QFile::rename does not overwrite, so the backup's name had to be cleared first. If this
    // fails the database is still in place, and reconnecting is allowed.
    if (!QFile::rename(archivo, respaldo)) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No se pudo apartar el archivo ") + archivo);
        return fallar(true);
    }
    QFile::remove(archivo + QStringLiteral("-shm"));
    if (!QFile::rename(copia, archivo)) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No se pudo poner la copia compactada en ") + archivo);
        // The answer of devolver decides the reconnection: true when the database has its name
        // again, false when it stayed under the backup's.
        return fallar(devolver());
    }
    if (!reabrir(p)) {
        const ErrorActual pendiente = Err();
        // The new file is closed and deleted so that devolver finds the name free. The opening's
        // error is kept across both steps, as it is the cause to report.
        gConexion.cerrar();
        borrarBase(archivo);
        Err() = pendiente;
        return fallar(devolver());
    }
    borrarBase(respaldo);
    if (informarExito)
        avisos.informar(QStringLiteral("La base de datos se compactó con éxito"), Icono::Informacion);
    return true;
}

// Finds the registry's entry, or sets Err() and gives null. Callers build their SQL from the
// entry's own name, so the text received never enters a statement.
const Tabla* tablaConocida(const QString& nombre)
{
    const Tabla* t = buscarTabla(nombre);
    if (!t)
        Err().fijar(ClaseError::Sintaxis, QStringLiteral("La tabla ") + nombre + QStringLiteral(" no es del programa"));
    return t;
}

// Same contract as tablaConocida, for a column of a table already found.
const Columna* columnaConocida(const Tabla& t, const QString& nombre)
{
    const Columna* c = t.columna(nombre);
    if (!c)
        Err().fijar(ClaseError::Sintaxis, QStringLiteral("La columna ") + nombre +
                                              QStringLiteral(" no es de la tabla ") + t.nombre());
    return c;
}

}  // namespace

// ------------------------------------------------------------------ CompactarBaseDatos

bool CompactarBaseDatos(bool informarExito, AvisosModulo& avisos)
{
    if (gConexion.esServidor())
        return compactarServidor();
    return compactarEscritorio(informarExito, avisos);
}

// ------------------------------------------------------------------ Exportar_UsuariosSistema

QString rutaUsuariosSistema()
{
    return unirRuta(unirRuta(carpetaDatos(), QStringLiteral("Ayudas")), QStringLiteral("SystemUsP.txt"));
}

bool Exportar_UsuariosSistema(AvisosModulo& avisos)
{
    const QString ubicacion = QStringLiteral("ModBaseDatos(Exportar_UsuariosSistema)");
    const Tabla* t = tablaConocida(QStringLiteral("Usuarios"));
    if (!t) {
        Mostrar_Error(ubicacion);
        return false;
    }
    // The password column is never read: the file keeps its place, blank. The
    // holder of an on-line claim belongs to the running session, not to the file.
    static const QStringList deLaSesion{QStringLiteral("strEquipoEnLinea"), QStringLiteral("intProcesoEnLinea"),
                                        QStringLiteral("intConexionEnLinea")};
    // Used both for the SELECT and for writing the lines, so the two agree on which columns belong
    // to the file.
    const auto enArchivo = [](const Columna& c) { return !deLaSesion.contains(c.nombre); };
    QStringList columnas;
    for (const Columna& c : t->columnas())
        if (enArchivo(c) && c.nombre.compare(QLatin1String("Clave"), Qt::CaseInsensitive) != 0)
            columnas.append(c.nombre);
    bool ok = true;
    const Filas filas = gConexion.consultar(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                                                QStringLiteral(" FROM Usuarios ORDER BY NombreUsuario"),
                                            {}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    // With no users, a file from an earlier export stays as it was.
    if (filas.isEmpty())
        return true;

    const QString ruta = rutaUsuariosSistema();
    const QString carpeta = QFileInfo(ruta).absolutePath();
    if (!QDir().mkpath(carpeta)) {
        avisos.informar(QStringLiteral("No existe la subcarpeta AYUDAS dentro de la carpeta principal del VAKELOR, \n"
                                       "ES MUY IMPORTANTE QUE ESTA SUBCARPETA EXISTA, \n"
                                       "Contáctese con el administrador del sistema ó comuníquese con el grupo de "
                                       "desarrollo de la ZUKO."),
                        Icono::Critico, QStringLiteral("VERIFIQUE"));
        return false;
    }
    QByteArray contenido;
    for (const Fila& f : filas) {
        QString linea;
        // Follows the schema's column order, not the SELECT's, so that the password keeps its
        // position. With columns name, password and a boolean, a user "ana" gives "ana,,1,".
        for (const Columna& c : t->columnas()) {
            if (!enArchivo(c))
                continue;
            // Clave was not selected, so the row must not be asked for it. It and null values add
            // no text, only the comma below.
            if (c.nombre.compare(QLatin1String("Clave"), Qt::CaseInsensitive) != 0 && !f.esNulo(c.nombre)) {
                if (c.tipo == TipoColumna::Logico)
                    linea += f.logico(c.nombre) ? u'1' : u'0';
                else
                    linea += f.texto(c.nombre);
            }
            linea += u',';
        }
        contenido += aWindows1252(linea) + "\r\n";
    }
    QString razon;
    if (!EscribirArchivo(ruta, contenido, &razon)) {
        // The writer gives its reason apart from Err(), which Mostrar_Error reads, so it is
        // carried over.
        Err().fijar(ClaseError::Otro, razon);
        Mostrar_Error(ubicacion);
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ AmpliarTiempoEspera

void AmpliarTiempoEspera(int segundos)
{
    // A negative value becomes 0, which means no limit.
    gTiempoEspera = qMax(0, segundos);
    aplicarTiempoEspera(gConexion);
}

int tiempoEsperaActual()
{
    return gTiempoEspera;
}

bool RestablecerTiempoEspera()
{
    return aplicarTiempoEspera(gConexion);
}

// ------------------------------------------------------------------ LimpiarTblTemporal

bool LimpiarTblTemporal(QString& tabla)
{
    static const QStringList conCopia = {
        QStringLiteral("tblUsuarios"),          QStringLiteral("tblHistoria_Vac"),
        QStringLiteral("tblResumenVacXVac"),    QStringLiteral("tblResumen_MoviXBiol"),
        QStringLiteral("tblResumen_MoviXJer"),  QStringLiteral("tblResumen_EsqTer")};
    // The comparison ignores case and the caller's variable is rewritten: "TBLUSUARIOS" becomes
    // "tblUsuarios_import". A name already ending in "_import" matches none of the six and passes
    // unchanged, so a second call is harmless.
    for (const QString& permanente : conCopia)
        if (tabla.compare(permanente, Qt::CaseInsensitive) == 0)
            tabla = permanente + QStringLiteral("_import");

    const QString ubicacion = QStringLiteral("ModGeneral(LimpiarTblTemporal)");
    const Tabla* t = tablaConocida(tabla);
    if (!t) {
        Mostrar_Error(ubicacion);
        return false;
    }
    // Several workstations share the work tables: each one deletes only its own rows.
    QString sql = QStringLiteral("DELETE FROM ") + t->nombre();
    QVariantList valores;
    if (const Columna* gui = t->columna(QStringLiteral("strGUI"))) {
        sql += QStringLiteral(" WHERE ") + gui->nombre + QStringLiteral(" = ?");
        valores.append(gUsuario);
    }
    gSQL = sql;
    if (gConexion.ejecutar(sql, valores))
        return true;
    // A table that does not exist has nothing to purge. The error is cleared so that later code
    // does not take it for its own.
    if (Err().clase == ClaseError::TablaInexistente) {
        Err().limpiar();
        return true;
    }
    Mostrar_Error(ubicacion);
    return false;
}

// ------------------------------------------------------------------ ActualizarCampoEnTabla

bool ActualizarCampoEnTabla(const QString& tabla, const QList<AsignacionCampo>& asignaciones,
                            const QList<CondicionCampo>& condiciones, AvisosModulo& avisos, qint64* afectadas)
{
    // Set at the start so that a refused call also leaves 0.
    if (afectadas)
        *afectadas = 0;
    QStringList textoAsignacion;
    for (const AsignacionCampo& a : asignaciones)
        textoAsignacion.append(a.first + QStringLiteral(" = ") + a.second.toString());

    auto rechazar = [&]() {
        // The caller named something the program does not have: nothing is changed.
        qWarning("ActualizarCampoEnTabla: %s", qPrintable(Err().descripcion));
        Err().limpiar();
        return false;
    };
    // An unknown table is logged and refused; a known one with no assignments gives false without
    // any record.
    const Tabla* t = tablaConocida(tabla);
    if (!t || asignaciones.isEmpty())
        return t ? false : rechazar();

    QStringList sets;
    // Holds the values in the order of the question marks in the final text: those of SET first,
    // then those of WHERE. Conditions must therefore be gathered after the assignments.
    QVariantList valores;
    for (const AsignacionCampo& a : asignaciones) {
        const Columna* c = columnaConocida(*t, a.first);
        if (!c)
            return rechazar();
        sets.append(c->nombre + QStringLiteral(" = ?"));
        valores.append(a.second);
    }
    QStringList donde;
    for (const CondicionCampo& k : condiciones) {
        const Columna* c = columnaConocida(*t, k.columna);
        if (!c)
            return rechazar();
        const QString& n = c->nombre;
        // With an empty list this is a null value, so Igual without values turns into IS NULL.
        const QVariant v = k.valores.value(0);
        switch (k.tipo) {
        case CondicionCampo::Tipo::Igual:
            // In SQL "column = NULL" is never true, so a null needs its own form.
            if (v.isNull()) {
                donde.append(n + QStringLiteral(" IS NULL"));
            } else {
                donde.append(n + QStringLiteral(" = ?"));
                valores.append(v);
            }
            break;
        case CondicionCampo::Tipo::Distinto:
            // Rows where the column is null do not match, because SQL's <> gives no true answer
            // for them.
            donde.append(n + QStringLiteral(" <> ?"));
            valores.append(v);
            break;
        case CondicionCampo::Tipo::EsNulo:
            donde.append(n + QStringLiteral(" IS NULL"));
            break;
        case CondicionCampo::Tipo::VacioONulo:
            // The parentheses keep the OR together once the conditions are joined by AND.
            donde.append(u'(' + n + QStringLiteral(" = ? OR ") + n + QStringLiteral(" IS NULL)"));
            valores.append(QStringLiteral(""));
            break;
        case CondicionCampo::Tipo::CeroONulo:
            donde.append(u'(' + n + QStringLiteral(" = ? OR ") + n + QStringLiteral(" IS NULL)"));
            valores.append(0);
            break;
        case CondicionCampo::Tipo::FueraDeONulo: {
            QStringList marcas;
            for (const QVariant& x : k.valores) {
                marcas.append(QStringLiteral("?"));
                valores.append(x);
            }
            // No values exclude nothing, so the condition becomes one that is true for every row.
            // Two values give "(c IS NULL OR c NOT IN (?, ?))"; the IS NULL part is needed because
            // NOT IN is not true for a null.
            if (marcas.isEmpty())
                donde.append(QStringLiteral("1 = 1"));
            else
                donde.append(u'(' + n + QStringLiteral(" IS NULL OR ") + n + QStringLiteral(" NOT IN (") +
                             marcas.join(QStringLiteral(", ")) + QStringLiteral("))"));
            break;
        }
        }
    }
    QString sql = QStringLiteral("UPDATE ") + t->nombre() + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    // Without conditions the WHERE is left out and every row of the table is updated.
    if (!donde.isEmpty())
        sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));
    gSQL = sql;
    if (gConexion.ejecutar(sql, valores, afectadas))
        return true;
    // A syntax error from the database is treated like an unknown name: logged, with no message
    // for the user.
    if (Err().clase == ClaseError::Sintaxis)
        return rechazar();
    avisos.informar(QStringLiteral("Error ") + QString::number(Err().numero) + QStringLiteral(": ") +
                    Err().descripcion + QStringLiteral(" En ModBaseDatos(ActualizarCampoEnTabla (") + t->nombre() +
                    u'.' + textoAsignacion.join(QStringLiteral(", ")) + QStringLiteral("))"));
    Err().limpiar();
    return false;
}

// ------------------------------------------------------------------ EliminarRegistro

bool EliminarRegistro(const QString& tabla, const QString& columna1, const QString& valor1,
                      const QString& columna2, const QString& valor2)
{
    const QString ubicacion = QStringLiteral("ModBaseDatos(EliminarRegistro)");
    const Tabla* t = tablaConocida(tabla);
    const Columna* c1 = t ? columnaConocida(*t, columna1) : nullptr;
    // Each lookup runs only if the previous one succeeded, so a non-null c2 proves all three
    // names, and Err() holds the first one that failed. Both columns are required: an empty second
    // name is refused, not skipped.
    const Columna* c2 = c1 ? columnaConocida(*t, columna2) : nullptr;
    if (!c2) {
        Mostrar_Error(ubicacion);
        return false;
    }
    gSQL = QStringLiteral("DELETE FROM ") + t->nombre() + QStringLiteral(" WHERE ") + c1->nombre +
           QStringLiteral(" = ? AND ") + c2->nombre + QStringLiteral(" = ?");
    if (gConexion.ejecutar(gSQL, {valor1, valor2}))
        return true;
    Mostrar_Error(ubicacion);
    return false;
}

}  // namespace vk
