#pragma once
// What the facade asks of an engine's client library. Only the facade uses it:
// one implementation over SQLite's C library, one over PostgreSQL's libpq.
#include "Conexion.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

namespace vk::detalle {

// The names of a statement's columns and the index that finds them without regard
// to case, built once per prepared statement and shared by all its rows.
struct IndiceColumnas {
    std::shared_ptr<const QHash<QString, int>> indice;
    std::shared_ptr<const QStringList> nombres;
    static IndiceColumnas de(const QStringList& nombres);
};

// A column's text from the engine's UTF-8. A text of one ASCII character (the codes the
// registry is made of: "D", "M", "O", "S"...) is shared instead of allocated at each reading.
QString textoDeUtf8(const char* p, qsizetype n);

using Visitante = std::function<bool(const Fila&)>;
using VisitanteCursor = std::function<bool(const FilaCursor&)>;

class Motor {
public:
    virtual ~Motor() = default;
    // On failure Err() holds the classified reason.
    virtual bool abrir(const ParametrosConexion& p) = 0;
    virtual void cerrar() = 0;
    virtual bool abierto() const = 0;
    // Runs one statement; with a visitor, each row is handed to it until it returns
    // false. `columnas`, when given, receives the shape of the result.
    virtual bool ejecutar(const QString& sql, const QVariantList& parametros, const Visitante* visitante,
                          qint64* afectadas, ColumnasResultado* columnas) = 0;
    // Runs one query and hands each row, read in place, to the visitor until it returns false.
    virtual bool recorrerCursor(const QString& sql, const QVariantList& parametros,
                                const VisitanteCursor& visitante) = 0;
    // Writes the rows with the engine's bulk path; the caller holds the transaction.
    virtual bool insertarFilas(const QString& tabla, const QStringList& columnas, const QList<QVariantList>& filas) = 0;
    // The same with the rows given value by value by a source.
    virtual bool cargarFilas(const QString& tabla, const QStringList& columnas, const FuenteCarga& fuente) = 0;
    // True when the connection the engine opened is gone (the server ended it or
    // cannot be reached): it looks, without waiting, at what an idle connection
    // was sent. The desktop engine's file connection is never lost.
    virtual bool perdido() { return false; }
    // The statement time-out in force on the session, 0 for none (Conexion::fijarTiempoEsperaSesion).
    virtual void fijarTiempoEspera(int /*segundos*/) {}
    // The same time-out put in force on a session just opened: the server is told it
    // too. False (Err() set) when it could not be.
    virtual bool reponerTiempoEspera(int segundos)
    {
        fijarTiempoEspera(segundos);
        return true;
    }
    // True while the engine's own transaction is open (a COMMIT that failed may
    // have left it so, or ended it).
    virtual bool enTransaccion() const = 0;
    // True while a failed statement has left the server transaction unusable.
    virtual bool transaccionFallida() const { return false; }
    // Called after the outermost transaction ended (committed or rolled back) and
    // after a rollback to a savepoint, which clears a failure.
    virtual void transaccionTerminada(bool /*revertida*/) {}
    virtual void vueltaAPunto() {}
    // How the outermost transaction begins.
    virtual QString inicioTransaccion() const { return QStringLiteral("BEGIN"); }
    // The engine library's own handle of the open connection.
    virtual void* manejador() const = 0;
};

std::unique_ptr<Motor> crearMotorSqlite();
std::unique_ptr<Motor> crearMotorPostgres();

// Statements whose text changes what the engine knows of tables, after which
// statements prepared before may describe rows that no longer exist.
bool cambiaEsquema(QStringView sql);
// The first word of a statement, upper case.
QString primeraPalabra(QStringView sql);
// Err() for a row of a load that does not give one value per column.
void filaIncompleta();
// Values bound as NULL: a null variant, a null string or byte array, an invalid date or time.
bool esValorNulo(const QVariant& v);
// The resolver of server names in force: the installed one, or the system's.
ResolutorNombres resolutorVigente();
// Whether `host` is written as an address (IPv4 or IPv6), which needs no lookup.
bool esDireccionNumerica(const QString& host);
// The description of a lock another connection held for longer than the time-out.
QString mensajeBloqueo(const QString& detalle);
// The description of a key or unique column that refused a value already stored
// (number kClaveRepetida); the engine's own words go to the log.
QString mensajeClaveRepetida(const QString& detalle);

}  // namespace vk::detalle
