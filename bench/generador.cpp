/*
 * Fills a database with a synthetic vaccination registry whose size comes from the options and
 * whose random draws come from their seed. generarRegistro runs the steps in one transaction:
 * catalogues and geography, removal of indexes, persons with their doses and service records,
 * lots, monthly summaries, annex data, index rebuild and commit. The order matters, because the
 * summaries count rows already written and the annex doses come after them. Rows go through two
 * writers that share one connection, InsercionPorLotes over the facade and InsercionNativa
 * straight on SQLite or libpq; each flushes the writer it depends on before itself. The first
 * failed step ends the run, and the caller receives the row counts only after the commit.
 */
#include "generador.h"

#include "Dialecto.h"
#include "ErrorActual.h"

#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <charconv>
#include <cstdio>
#include <initializer_list>
#include <libpq-fe.h>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace vk::generador {

namespace {

// A text and not a number: the leading zero is part of the key that the places, persons and
// summary joins compare.
const QString kPais = QStringLiteral("057");

// One dose a person can receive. The vaccine must also be listed in kVacunas, since indiceVacuna
// finds its biological and its lots by position there.
struct Aplicacion {
    const char* vacuna;
    // One of the codes that catalogos puts in tblTipoApli: A, D or R.
    const char* tipo;
    // The ordinal within the vaccine and type, stored in intValorApli and NumAplic; POLI01 has D
    // 1, D 2 and D 3.
    int numero;
};

// The vaccines of the registry and the applications a person may have had; a
// person takes a run of consecutive entries, so no application repeats.
const char* const kVacunas[] = {"BCG001", "HEPB01", "POLI01", "PENT01", "ROTA01",
                                "NEUM01", "SRP001", "FIAM01", "DPT001", "INFL01"};
// Must keep at least 8 entries, the longest run a person takes; with fewer, a run that wraps round
// would repeat an application.
const Aplicacion kAplicaciones[] = {
    {"BCG001", "A", 1}, {"HEPB01", "A", 1}, {"POLI01", "D", 1}, {"POLI01", "D", 2}, {"POLI01", "D", 3},
    {"POLI01", "R", 1}, {"PENT01", "D", 1}, {"PENT01", "D", 2}, {"PENT01", "D", 3}, {"ROTA01", "D", 1},
    {"ROTA01", "D", 2}, {"NEUM01", "D", 1}, {"NEUM01", "D", 2}, {"NEUM01", "R", 1}, {"SRP001", "D", 1},
    {"SRP001", "R", 1}, {"FIAM01", "D", 1}, {"DPT001", "R", 1}, {"DPT001", "R", 2}, {"INFL01", "D", 1},
};
// Also the modulus of a random draw in personasYDosis, so adding an entry changes the doses
// produced by the same seed.
constexpr int kNumAplicaciones = int(sizeof(kAplicaciones) / sizeof(kAplicaciones[0]));
// Sets how many vaccines, biologicals and lot series exist; the three share the index v
// everywhere, so entry v of kVacunas goes with codigoBiologico(v) and numeroLote(v, k).
constexpr int kNumVacunas = int(sizeof(kVacunas) / sizeof(kVacunas[0]));

// Drawn with a literal al(8), here and in kApellidos: a shorter array would be read past its end,
// and entries added after the eighth would never be drawn.
const char* const kNombres[] = {"ANA", "LUIS", "MARIA", "JUAN", "SOFIA", "ANDRES", "VALENTINA", "CARLOS"};
// The apostrophes need no escaping on the way in: SQLite gets the texts as bound parameters and
// COPY's text format gives the quote no special meaning.
const char* const kApellidos[] = {"GOMEZ", "RUIZ", "D'ALEMAN", "PEREZ", "O'NEILL", "TORRES", "LOPEZ", "DIAZ"};

// Position of the code in kVacunas by linear search, ten comparisons at most.
int indiceVacuna(const char* vacuna)
{
    for (int i = 0; i < kNumVacunas; ++i)
        if (qstrcmp(kVacunas[i], vacuna) == 0)
            return i;
    // Index 0 is also the answer for BCG001, so an unlisted code would take that vaccine's
    // biological and lots without an error.
    return 0;
}

// Index 0 gives J07BIO00001.
QString codigoBiologico(int v) { return QStringLiteral("J07BIO%1").arg(v + 1, 5, 10, QLatin1Char('0')); }
// Departments take the four regions in turn: indexes 0 to 3 give 01 to 04, and index 4 gives 01
// again. geografia relies on this when it creates the regions.
QString codigoRegion(int d) { return QStringLiteral("%1").arg(d % 4 + 1, 2, 10, QLatin1Char('0')); }
// Codes go up in threes: 001, 004, 007. They keep three digits up to index 332 (997).
QString codigoMunicipio(int m) { return QStringLiteral("%1").arg(1 + 3 * m, 3, 10, QLatin1Char('0')); }
// Department, municipality and a seven-digit ordinal joined: (0, 0, 0) gives 050010000001. The
// place is part of the code, so ordinals can restart in each municipality without a clash.
QString codigoInstitucion(int d, int m, int k)
{
    return codigoDepartamento(d) + codigoMunicipio(m) + QStringLiteral("%1").arg(k + 1, 7, 10, QLatin1Char('0'));
}
// Biological 0, lot 0 gives LOT01-1. The text depends on both indexes alone, so all institutions
// share the same lot numbers, and doses and kardex name the same lots.
QString numeroLote(int v, int k) { return QStringLiteral("LOT%1-%2").arg(v + 1, 2, 10, QLatin1Char('0')).arg(k + 1); }

// Writes rows in batches through the facade's bulk path (one prepared insert
// stepped per row on the desktop engine, COPY on the server).
class InsercionPorLotes {
public:
    // Keeps a reference to the connection, which must outlive the writer. Values in each row must
    // follow the order of columnas.
    InsercionPorLotes(Conexion& c, const QString& tabla, const QStringList& columnas)
        : c_(c), tabla_(tabla), columnas_(columnas)
    {
        pendientes_.reserve(kPorLote);
    }

    // True means the row was accepted, not that it is in the table: it stays in memory until the
    // 20,000th pending row or terminar. False means a flush failed.
    bool agregar(QVariantList fila)
    {
        // Checked in debug builds only; in others a row of the wrong width goes on to
        // insertarFilas.
        Q_ASSERT(fila.size() == columnas_.size());
        pendientes_.append(std::move(fila));
        // The flush runs only when the batch is full, thanks to the short circuit, and its result
        // becomes the row's result.
        return pendientes_.size() < kPorLote || vaciar();
    }
    // Must be called after the last row, since nothing is flushed on destruction. Calling it again
    // with nothing pending does nothing and succeeds, which lets dependent writers call it freely.
    bool terminar() { return pendientes_.isEmpty() || vaciar(); }
    // Counts flushed rows only, so read it after terminar.
    qint64 filas() const { return filas_; }
    // The rows of another table that these rows refer to are written first.
    void despuesDe(InsercionPorLotes* otra) { antes_ = otra; }

private:
    // Rows, not bytes: the memory held by a batch grows with the width of the table.
    static constexpr int kPorLote = 20000;

    // Writes the pending rows in one call. On failure they stay pending and the count is
    // unchanged.
    bool vaciar()
    {
        // Recursive through the chain: a full batch of institutions first flushes municipalities,
        // which flush subregions, which flush departments. Without it a small parent table, whose
        // batch never fills, would still be in memory when its children reach the engine.
        if (antes_ && !antes_->terminar())
            return false;
        if (!c_.insertarFilas(tabla_, columnas_, pendientes_))
            return false;
        // Added before the clear, which takes the size to zero.
        filas_ += pendientes_.size();
        pendientes_.clear();
        return true;
    }

    Conexion& c_;
    QString tabla_;
    QStringList columnas_;
    QList<QVariantList> pendientes_;
    qint64 filas_ = 0;
    // Not owned; null when the rows refer to no other pending writer. It must live as long as this
    // writer can still flush.
    InsercionPorLotes* antes_ = nullptr;
};

// Writes the rows of one table through the engine's own bulk path with each value
// bound as it is made, without a QVariant or a QString per value: one prepared
// insert stepped per row on the desktop engine, COPY in batches on the server. The
// values are stored as the facade's bulk path stores the same values given as
// QVariants: texts as UTF-8, integers as integers, booleans as 1/0 (the server: t/f),
// reals as reals (the server: the shortest text that reads back the same). The rows
// go in inside the transaction open on the connection.
class InsercionNativa {
public:
    // Takes the raw handle of the connection, which stays the owner. A row is a chain of t, n, b
    // and r calls in the order of the columns, closed by fin; after the last row terminar sends
    // what is left.
    InsercionNativa(Conexion& c, const char* tabla, std::initializer_list<const char*> columnas)
        : servidor_(c.esServidor()), columnas_(int(columnas.size()))
    {
        // Table and column names are pasted into the SQL, so they must be trusted identifiers such
        // as the literals passed here; values never take this road.
        QByteArray lista;
        for (const char* col : columnas) {
            if (!lista.isEmpty())
                lista += ", ";
            lista += col;
        }
        if (servidor_) {
            pg_ = static_cast<PGconn*>(c.manejadorNativo());
            // COPY is only prepared as text here and opened in vaciar, once per batch. A
            // connection inside a COPY accepts no other command, and several writers take turns on
            // this one.
            copia_ = QByteArray("COPY ") + tabla + " (" + lista + ") FROM STDIN";
            // Room for a full batch plus 64 KiB of the row that carries it past the limit.
            lote_.reserve(kBytesPorLote + (1 << 16));
            return;
        }
        db_ = static_cast<sqlite3*>(c.manejadorNativo());
        QByteArray marcas;
        for (int i = 0; i < columnas_; ++i)
            marcas += i ? ", ?" : "?";
        const QByteArray sql = QByteArray("INSERT INTO ") + tabla + " (" + lista + ") VALUES (" + marcas + ")";
        // The persistent flag tells SQLite that the statement will be kept and used many times. A
        // failure cannot be returned from a constructor, so it is kept in error_ and reported by
        // the first fin.
        if (sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st_, nullptr) !=
            SQLITE_OK)
            fallo(sqlite3_errmsg(db_));
        celdas_.reserve(size_t(columnas_));
        textos_.reserve(1024);
    }
    // Releases the statement, which has to happen before the connection closes. Rows still pending
    // on the server are not sent.
    ~InsercionNativa()
    {
        if (st_)
            sqlite3_finalize(st_);
    }
    // A copy would finalize the same statement a second time.
    InsercionNativa(const InsercionNativa&) = delete;
    InsercionNativa& operator=(const InsercionNativa&) = delete;

    // Adds a text value. An empty text is stored as an empty text on both engines, since COPY
    // marks a null as \N; there is no call that writes a null.
    InsercionNativa& t(const char* texto, qsizetype largo)
    {
        if (servidor_) {
            separar();
            for (qsizetype i = 0; i < largo; ++i)
                switch (texto[i]) {
                // In COPY's text format a backslash starts an escape, a tab ends a value and a
                // line break ends a row. Left as they are, they would shift the columns or split
                // the row, so a tab inside a value travels as a backslash and a t.
                case '\\': lote_ += "\\\\"; break;
                case '\n': lote_ += "\\n"; break;
                case '\r': lote_ += "\\r"; break;
                case '\t': lote_ += "\\t"; break;
                default: lote_ += texto[i];
                }
        } else {
            // The offset is stored and not a pointer, because a later append in the same row may
            // move the buffer.
            celdas_.push_back({Celda::Texto, textos_.size(), largo, 0});
            textos_.append(texto, largo);
        }
        return *this;
    }
    // Needs a terminated, non-null text; used for literals and for the two-character regimen
    // array.
    InsercionNativa& t(const char* texto) { return t(texto, qsizetype(qstrlen(texto))); }
    InsercionNativa& t(const QByteArray& texto) { return t(texto.constData(), texto.size()); }
    // Adds an integer. to_chars ignores the locale and writes no terminator, so the length comes
    // from the end pointer; 24 bytes are enough, as the longest qint64 takes 20 characters.
    InsercionNativa& n(qint64 x)
    {
        if (servidor_) {
            separar();
            char b[24];
            lote_.append(b, std::to_chars(b, b + sizeof b, x).ptr - b);
        } else {
            celdas_.push_back({Celda::Entero, 0, 0, x});
        }
        return *this;
    }
    // Adds a boolean. The server branch returns early because n would call separar too and count
    // the value twice.
    InsercionNativa& b(bool x)
    {
        if (servidor_) {
            separar();
            lote_ += x ? 't' : 'f';
            return *this;
        }
        return n(x ? 1 : 0);
    }
    // Adds a real. Shortest form means 1250.5 is sent as 1250.5 and reads back as the same double.
    InsercionNativa& r(double x)
    {
        if (servidor_) {
            separar();
            lote_ += QByteArray::number(x, 'g', QLocale::FloatingPointShortest);
        } else {
            Celda celda{Celda::Real, 0, 0, 0};
            celda.real = x;
            celdas_.push_back(celda);
        }
        return *this;
    }

    // The end of a row: stepped at once on the desktop engine, sent with its batch on the server.
    bool fin()
    {
        // An earlier error is sticky: once the statement failed to prepare or a batch was refused,
        // no further row is tried. This also keeps a null statement from being bound below.
        if (!error_.isEmpty())
            return fallo();
        if (servidor_) {
            // A missing or extra value in the chain shows up here in debug builds, on the first
            // row.
            Q_ASSERT(enFila_ == columnas_);
            lote_ += '\n';
            enFila_ = 0;
            ++pendientes_;
            // The limit is tested after the whole row is in, so a batch always ends at a row
            // boundary and may exceed 4 MiB by one row.
            return lote_.size() < kBytesPorLote || vaciar();
        }
        Q_ASSERT(int(celdas_.size()) == columnas_);
        // Column i binds to parameter i + 1, because SQLite numbers parameters from one. All are
        // bound again for each row, as a reset does not clear them.
        for (int i = 0; i < columnas_; ++i) {
            const Celda& celda = celdas_[size_t(i)];
            switch (celda.clase) {
            case Celda::Texto:
                // SQLITE_STATIC makes SQLite read straight from textos_ without a copy. That holds
                // because the pointers are taken after the last append of the row and the buffer
                // is left alone until the step is over.
                sqlite3_bind_text(st_, i + 1, textos_.constData() + celda.desde, int(celda.largo), SQLITE_STATIC);
                break;
            case Celda::Entero: sqlite3_bind_int64(st_, i + 1, celda.entero); break;
            case Celda::Real: sqlite3_bind_double(st_, i + 1, celda.real); break;
            }
        }
        // The code is kept because the reset and the clears must happen whether or not the insert
        // worked; the reset leaves the step's message in place for sqlite3_errmsg.
        const int rc = sqlite3_step(st_);
        sqlite3_reset(st_);
        celdas_.clear();
        textos_.clear();
        if (rc != SQLITE_DONE)
            return fallo(sqlite3_errmsg(db_));
        ++filas_;
        return true;
    }
    // Desktop rows went in one by one in fin, so only the server has a last partial batch to send.
    bool terminar() { return !servidor_ || pendientes_ == 0 || vaciar(); }
    // Rows the engine has accepted; on the server this leaves out the current batch until
    // terminar.
    qint64 filas() const { return filas_; }
    // The rows of another table that these rows refer to are written first (on the
    // desktop engine every row is already in when it ends).
    void despuesDe(InsercionNativa* otra) { antes_ = otra; }

private:
    // 4,194,304 bytes, far below the int that PQputCopyData takes as length.
    static constexpr qsizetype kBytesPorLote = 4 << 20;

    // One value waiting to be bound. clase tells which fields count: desde and largo for a text,
    // entero for an integer, real for a real. The brace initialisers in t, n and r depend on the
    // order of the fields.
    struct Celda {
        enum Clase : quint8 { Texto, Entero, Real } clase;
        // Start and length in bytes inside textos_.
        qsizetype desde, largo;
        qint64 entero;
        double real = 0;
    };

    // Puts the tab before each value but the first, so three values give two tabs and no trailing
    // one. It also counts the values of the row, which fin compares with the columns.
    void separar()
    {
        if (enFila_++ > 0)
            lote_ += '\t';
    }

    // Records a failure and always returns false, so callers can return it directly. With no
    // argument it reports the stored error again.
    bool fallo(const char* motivo = nullptr)
    {
        // The first message is kept, since later ones tend to be consequences of it. The trim
        // removes the line break that libpq puts at the end of its messages.
        if (motivo && error_.isEmpty())
            error_ = QString::fromUtf8(motivo).trimmed();
        Err().fijar(ClaseError::Otro, error_);
        return false;
    }

    // Sends the batch as one COPY: open, data, end, then read the results to the last one.
    bool vaciar()
    {
        // Must come before the PQexec below: the other writer runs its own COPY on this
        // connection, which is impossible once this one is open.
        if (antes_ && !antes_->terminar())
            return false;
        PGresult* r = PQexec(pg_, copia_.constData());
        // Read before PQclear, which frees the result.
        const bool abierta = PQresultStatus(r) == PGRES_COPY_IN;
        if (!abierta)
            fallo(PQresultErrorMessage(r));
        PQclear(r);
        if (!abierta)
            return false;
        // A return of 1 means the data was queued, not that the server took the rows.
        bool ok = PQputCopyData(pg_, lote_.constData(), int(lote_.size())) == 1;
        // The end is sent even if the data failed, otherwise the connection would stay in COPY
        // mode. Passing a message instead of null makes the server abandon the COPY, so a partial
        // batch is not stored.
        ok = PQputCopyEnd(pg_, ok ? nullptr : "carga interrumpida") == 1 && ok;
        if (!ok)
            fallo(PQerrorMessage(pg_));
        // Rejected rows, such as a duplicate key, are reported here and not by the calls above.
        // libpq also requires reading until null before the connection can take another command.
        while ((r = PQgetResult(pg_))) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK) {
                ok = false;
                fallo(PQresultErrorMessage(r));
            }
            PQclear(r);
        }
        if (!ok)
            return false;
        // Counted only after the server confirmed the whole batch; a COPY stores all its rows or
        // none.
        filas_ += pendientes_;
        pendientes_ = 0;
        lote_.clear();
        return true;
    }

    // Chosen once in the constructor; it decides which group of the fields below is in use.
    const bool servidor_;
    const int columnas_;
    // Desktop side: the connection's handle, not owned, and the statement, owned. celdas_ and
    // textos_ hold the current row only.
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    std::vector<Celda> celdas_;
    QByteArray textos_;
    // Server side: the connection's handle, not owned, the COPY command and the encoded rows not
    // yet sent.
    PGconn* pg_ = nullptr;
    QByteArray copia_, lote_;
    // Values written so far in the current row; back to zero in fin.
    int enFila_ = 0;
    // pendientes_ stays at zero on the desktop engine, and vaciar moves it into filas_ on the
    // server.
    qint64 pendientes_ = 0, filas_ = 0;
    // Empty while all is well; once set it is never cleared, and fin refuses rows from then on.
    QString error_;
    InsercionNativa* antes_ = nullptr;
};

// Decimal and date texts written into a buffer, as QString::number and
// QDate::toString write them.
void anadirNumero(QByteArray& b, qint64 x)
{
    char t[24];
    b.append(t, std::to_chars(t, t + sizeof t, x).ptr - t);
}
// The last two digits of a non-negative number, zero padded: 7 gives 07 and 2013 gives 13.
void anadirDosCifras(QByteArray& b, int x)
{
    b += char('0' + x / 10 % 10);
    b += char('0' + x % 10);
}
// Two halves of two digits: 2013 is written as 20 and 13. Meant for years 0 to 9999.
void anadirAno(QByteArray& b, int ano)
{
    anadirDosCifras(b, ano / 100);
    anadirDosCifras(b, ano % 100);
}
// yyyy/MM/dd
QByteArray fechaTexto(const QDate& d)
{
    // Month and day are padded, so texts sort as dates do and the parts sit at fixed places;
    // resumenes cuts the year and month out by position.
    QByteArray b;
    b.reserve(10);
    anadirAno(b, d.year());
    b += '/';
    anadirDosCifras(b, d.month());
    b += '/';
    anadirDosCifras(b, d.day());
    return b;
}

// A catalogue row, unless the seed data already holds its key (the first nClave values).
bool asegurar(Conexion& c, const QString& tabla, const QStringList& columnas, const QVariantList& valores,
              int nClave = 1)
{
    // Builds the condition from the first nClave columns: with 2 for tblRegiones it is strCodPais
    // = ? AND strCodRegion = ?. The key columns must therefore head the list, in the same order as
    // their values.
    QStringList cond;
    for (int i = 0; i < nClave; ++i)
        cond.append(columnas[i] + QStringLiteral(" = ?"));
    bool ok = false;
    const QVariant n = c.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" WHERE ") +
                                     cond.join(QStringLiteral(" AND ")),
                                 valores.mid(0, nClave), &ok);
    // A failed query must not pass for a count of zero, which would lead to an insert.
    if (!ok)
        return false;
    // The existing row is left as it is, even where its other values differ from those given.
    if (n.toInt() > 0)
        return true;
    // One placeholder per column; the names are pasted and come from literals in this namespace,
    // the values are bound.
    return c.ejecutar(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
                          QStringLiteral(") VALUES (") +
                          QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                          QLatin1Char(')'),
                      valores);
}

// Creates the codes that the generated rows use. The ok && chain stops calling asegurar after the
// first failure, so Err() keeps that failure. Codes written here must cover the ones drawn in
// personasYDosis.
bool catalogos(Conexion& c)
{
    bool ok = asegurar(c, "tblPaises", {"strCodPais", "strNomPais"}, {kPais, "COLOMBIA"});
    for (const char* t : {"RC", "TI", "CC"})
        ok = ok && asegurar(c, "tblTiposIdentificacion", {"strCodTipoId", "strDescripcion"}, {t, t});
    // The same 1 to 5 that personasYDosis draws as the person's regimen.
    for (int r = 1; r <= 5; ++r)
        ok = ok && asegurar(c, "tblTiposUsuario", {"strCodTipoUsr", "strNomTipoUsr"},
                            {QString::number(r), QStringLiteral("REGIMEN %1").arg(r)});
    // Code 6 goes to about nine persons in ten, and 1 to 5 are shared among the rest.
    for (int e = 1; e <= 6; ++e)
        ok = ok && asegurar(c, "tblEtnias", {"strCodEtnia", "strNomEtnia"}, {e, QStringLiteral("ETNIA %1").arg(e)});
    for (int g : {5, 9})
        ok = ok && asegurar(c, "tblGruposPoblacionales", {"strCodGrupoPob", "strNomGrupoPob"},
                            {g, QStringLiteral("GRUPO %1").arg(g)});
    // EPS000 to EPS005, matching the EPS00 plus al(6) of each person. The key is the country and
    // the insurer, hence the 2 at the end.
    for (int a = 0; a <= 5; ++a)
        ok = ok && asegurar(c, "tblEntidadesAdmin", {"strCodPais", "strCodAdmin", "strNomAdmin"},
                            {kPais, QStringLiteral("EPS%1").arg(a, 3, 10, QLatin1Char('0')),
                             QStringLiteral("ASEGURADORA %1").arg(a)},
                            2);
    for (const auto& [cod, nom] : std::initializer_list<std::pair<const char*, const char*>>{
             {"A", "R. NACIDO"}, {"D", "DOSIS"}, {"R", "REFUERZO"}})
        ok = ok && asegurar(c, "tblTipoApli", {"strCodTipoapli", "strnomtipo"}, {cod, nom});
    // Both ages are inclusive. The codes must agree with the CASE in resumenes, which assigns the
    // same groups by upper bounds.
    const QList<QVariantList> grupos{{"0000", "<01 AÑO", 0, 0}, {"0101", "01 AÑO", 1, 1},
                                     {"0204", "02 A 04 AÑOS", 2, 4}, {"0509", "05 A 09 AÑOS", 5, 9},
                                     {"1049", "10 A 49 AÑOS", 10, 49}, {"5099", "50 AÑOS Y MAS", 50, 99}};
    for (const QVariantList& g : grupos)
        ok = ok && asegurar(c, "tblGruposEdad_Todos", {"strCodGrupoEdad", "strNomGrupoEdad", "intEdadIni", "intEdadFin"},
                            g);
    // The vaccine and the biological go in before the row that links them; each vaccine has
    // exactly one biological here.
    for (int v = 0; v < kNumVacunas; ++v) {
        const QString vac = QString::fromLatin1(kVacunas[v]);
        ok = ok && asegurar(c, "tblVacunas", {"strCodVacuna", "strNomVacuna", "logKEV"}, {vac, "VACUNA " + vac, true}) &&
             asegurar(c, "tblBiologicos", {"strCodBiol", "strNomBiol", "strCodVacResumen", "logInyectada"},
                      {codigoBiologico(v), "BIOLOGICO " + vac, vac, true}) &&
             asegurar(c, "tblVacunaXBiol", {"strCodBiol", "strCodVacuna", "logResumen"}, {codigoBiologico(v), vac, true},
                      2);
    }
    // The 00 of presentation and form is what lotes writes in each lot header. Movement types 01
    // and 00 are the entry and the application that lotes writes and resumenes adds up.
    ok = ok && asegurar(c, "tblTiposPresentacionBiol", {"strcodpresent", "strNompresent"}, {"00", "SIN DATO"}) &&
         asegurar(c, "tblFormasInsumos", {"strCodForma", "strNomForma"}, {"00", "SIN DATO"}) &&
         asegurar(c, "tblTiposMovto", {"strcodTipoMov", "strNomTipoMov", "strFormaOperacion", "strConcepto"},
                  {"00", "SALIDA POR APLICACION", "R", "A"}) &&
         asegurar(c, "tblTiposMovto", {"strcodTipoMov", "strNomTipoMov", "strFormaOperacion", "strConcepto"},
                  {"01", "ENTRADA", "S", "E"});
    return ok;
}

bool geografia(Conexion& c, const OpcionesRegistro& o, RegistroGenerado& g)
{
    InsercionPorLotes deptos(c, "tblDeptos", {"strCodPais", "strCodRegion", "strCodDepto", "strNomDepto"});
    InsercionPorLotes subreg(c, "tblSubReg", {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strNomSubReg"});
    InsercionPorLotes mpios(c, "tblMpios",
                            {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strNomMpio"});
    InsercionPorLotes ips(c, "tblPrestador",
                          {"strCodPais", "strCodDepto", "strCodMpio", "strCodPrestador", "strNomPrestador", "logInformanVac",
                           "logPredeterminada", "strOfi_Pri", "logActiva", "intCitasDia", "strTipoId", "strNumId"});
    // With these three links a full batch at any level pulls the levels above it in first.
    subreg.despuesDe(&deptos);
    mpios.despuesDe(&subreg);
    ips.despuesDe(&mpios);
    // codigoRegion has four different values, so fewer departments need fewer regions: 3
    // departments create 01, 02 and 03.
    for (int r = 0; r < qMin(4, o.departamentos); ++r)
        if (!asegurar(c, "tblRegiones", {"strCodPais", "strCodRegion", "strNomRegion"},
                      {kPais, codigoRegion(r), QStringLiteral("REGION %1").arg(r + 1)}, 2))
            return false;
    for (int d = 0; d < o.departamentos; ++d) {
        const QString dep = codigoDepartamento(d), reg = codigoRegion(d);
        // One subregion per department, always 01, which the municipalities and persons repeat.
        if (!deptos.agregar({kPais, reg, dep, QStringLiteral("DEPARTAMENTO ") + dep}) ||
            !subreg.agregar({kPais, reg, dep, "01", QStringLiteral("SUBREGION ") + dep}))
            return false;
        for (int m = 0; m < o.municipiosPorDepartamento; ++m) {
            const QString mun = codigoMunicipio(m);
            // Municipalities 3, 10, 17 and so on get a name with an apostrophe.
            const QString nombre = m % 7 == 3 ? QStringLiteral("SAN JOSE D'ALEMAN ") + dep
                                              : QStringLiteral("MUNICIPIO ") + dep + mun;
            if (!mpios.agregar({kPais, reg, dep, "01", mun, nombre}))
                return false;
            // The first institution of a municipality is marked O and the others P. The last five
            // digits of its number come from d * 1000 + m * 10 + k: department 1, municipality 2,
            // institution 3 gives 890901023.
            for (int k = 0; k < o.institucionesPorMunicipio; ++k)
                if (!ips.agregar({kPais, dep, mun, codigoInstitucion(d, m, k),
                                  QStringLiteral("E.S.E. HOSPITAL %1-%2-%3").arg(dep, mun).arg(k + 1), true, false,
                                  k == 0 ? "O" : "P", true, 20, "NI",
                                  QStringLiteral("8909%1").arg(d * 1000 + m * 10 + k, 5, 10, QLatin1Char('0'))}))
                    return false;
        }
    }
    // From parent to child, and each called by name: a table without rows would not trigger the
    // flush of the one it depends on.
    if (!deptos.terminar() || !subreg.terminar() || !mpios.terminar() || !ips.terminar())
        return false;
    // Final only now that the last batches are in.
    g.municipios = mpios.filas();
    g.instituciones = ips.filas();
    return true;
}

bool personasYDosis(Conexion& c, const OpcionesRegistro& o, RegistroGenerado& g)
{
    // The C++ standard fixes the sequence of mt19937, so a seed gives the same numbers with any
    // library. Each call of al uses one up: adding, removing or moving one changes the data that
    // follow.
    std::mt19937 azar(o.semilla);
    // A number from 0 to n - 1; n must be above zero, since it is a divisor. The plain modulo
    // avoids std::uniform_int_distribution, whose results differ between standard libraries.
    auto al = [&](int n) { return int(azar() % quint32(n)); };
    // The order of this list is the order of the chain in the persona lambda; change both
    // together.
    InsercionNativa personas(
        c, "tblUsuarios",
        {"strNumDoc", "strCodTipoId", "strCodTipoUsr", "strNombre1", "strNombre2", "strApellido1", "strApellido2",
         "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodLocali", "strCodArea",
         "strZona", "strCodAdmin", "dtmFecNac", "strUnidadMediEdad", "intValorEdad", "strSexo", "logEmbarazada", "dtmFUM",
         "intMesesEmb", "dtmFechIngreso", "dtmFechAct", "strDirUsu", "strTelsUsu", "strCodConglomerado", "logUsrActivo",
         "strCodEtnia", "strCodGrupoPob", "strNomPadres", "strObservaciones", "logEsquemaCompleto"});
    InsercionNativa dosis(
        c, "tblHistoria_Vac",
        {"strCodPrestador", "strNumDoc", "strCodTipoId", "strCodAdmin", "intValorEdad", "strUnidadMediEdad",
         "logEmbarazada", "strNumFactura", "strCodTipoUsr", "strFechaVacuna", "strCodProc", "strCodVacuna",
         "strCodTipoApli", "intValorApli", "strNomVacunador", "strCodVacunador", "strCodVia", "strCodSitioAplicacion",
         "strCodProducto", "strCodLote", "strNomLab", "strCodBiol", "logAplic", "strCodAmbito", "strNumAutorizacion",
         "dblValorProcedimiento", "strObservaciones", "strLoteJer", "strCodLabJer", "strNomLabJer", "strSectorJer",
         "strSectorBiol", "strCodEtnia", "strCodGrupoPob", "strCodConglomerado"});
    // A person has 3 to 8 doses, so the doses fill a batch well before the persons do. The link
    // sends the persons first, and the ones below extend it to the service records.
    dosis.despuesDe(&personas);
    // The service records of each dose; two in three carry the invoice of their
    // institution, insurer and month, the others none yet. Taken from the dose
    // without drawing from the random sequence, so the rest of the registry is the
    // same as without them.
    InsercionNativa rips(
        c, "tblRips_Procedim",
        {"strNumFactura", "strCodPrestador", "strCodTipoId", "strNumDoc", "strFechaProc", "strNumAutori", "strCodProc",
         "strCodAmbito", "strFinalidadProc", "strValorProcedimiento", "CodVac", "TipoAplic", "NumAplic", "CodBiol",
         "intValorEdad", "strUnidadMediEdad", "strCodAdmin", "strCodTipoUsr", "strSexo", "logEmbarazada",
         "strCodEtnia", "strCodGrupoPob"});
    rips.despuesDe(&dosis);
    InsercionNativa usuariosRips(c, "tblRips_Usuarios",
                                 {"strCodTipoId", "strNumDoc", "strCodAdmin", "strCodTipoUsr", "strApellido1",
                                  "strApellido2", "strNombre1", "strNombre2", "intValorEdad", "strUnidadMediEdad",
                                  "strSexo", "strCodDepto", "strCodMpio", "strZona"});
    // End of the chain: flushing this writer flushes service records, doses and persons, in
    // reverse of that order of dependence.
    usuariosRips.despuesDe(&rips);
    // The codes of the places, institutions, biologicals and lots, made once.
    QList<QByteArray> regiones, deptos, mpios, bios;
    // Indexed by department, municipality and ordinal within the municipality.
    QList<QList<QList<QByteArray>>> instituciones;
    // Indexed by vaccine position and lot.
    QList<QList<QByteArray>> numerosLote;
    for (int d = 0; d < o.departamentos; ++d) {
        regiones << codigoRegion(d).toUtf8();
        deptos << codigoDepartamento(d).toUtf8();
        instituciones.emplaceBack();
        for (int m = 0; m < o.municipiosPorDepartamento; ++m) {
            instituciones[d].emplaceBack();
            for (int k = 0; k < o.institucionesPorMunicipio; ++k)
                instituciones[d][m] << codigoInstitucion(d, m, k).toUtf8();
        }
    }
    for (int m = 0; m < o.municipiosPorDepartamento; ++m)
        mpios << codigoMunicipio(m).toUtf8();
    // At least one, because al(0) would divide by zero. With no lots requested the doses still
    // name lot 1, while lotes writes none.
    const int lotesPorBiologico = qMax(1, o.lotesPorBiologico);
    for (int v = 0; v < kNumVacunas; ++v) {
        bios << codigoBiologico(v).toUtf8();
        numerosLote.emplaceBack();
        for (int l = 0; l < lotesPorBiologico; ++l)
            numerosLote[v] << numeroLote(v, l).toUtf8();
    }
    const QByteArray pais = kPais.toUtf8();
    const char* const tipos[] = {"RC", "TI", "CC"};
    // Counts the service records of each invoice while the doses are made; the invoices themselves
    // are written at the end from these counts.
    QHash<QByteArray, qint64> facturas;  // institution|insurer|number -> records
    // Divisor of the person's index below, so both options must be above zero.
    const int municipios = o.departamentos * o.municipiosPorDepartamento;
    // A fixed present day, so ages and dates do not depend on when the generator runs.
    const QDate hoy(2014, 3, 28), inicioDosis(2012, 1, 1);
    const QByteArray textoHoy = fechaTexto(hoy);
    // Turns a rate per thousand into a step: 20 gives one person in 50. The division rounds down,
    // so 300 gives every third, and rates above 1000 stop at every person. Zero turns duplicates
    // off.
    const int pasoDuplicados = o.duplicadosPorMil > 0 ? qMax(1, 1000 / o.duplicadosPorMil) : 0;
    // Declared outside the loop and refilled for each person or dose.
    QByteArray doc, eps, nacido, calle, dia, vacunador, numFac, diaRips, clave;
    for (int i = 0; i < o.personas; ++i) {
        // Persons are dealt to the municipalities in turn, which keeps them even. With 3
        // municipalities per department, person 4 lands in department 1, municipality 1.
        const int mpio = i % municipios, d = mpio / o.municipiosPorDepartamento, m = mpio % o.municipiosPorDepartamento;
        doc.clear();
        // Must give the same text as documentoPersona, and the type below the same as
        // tipoIdPersona: datosAnexo finds the persons again through those two functions.
        anadirNumero(doc, 1000000000LL + i);
        const char* tipo = tipos[(i / 7) % 3];
        // Days stop at 28 so that any month gives a valid date. Years run from 2000 to 2013, so
        // births always fall before hoy.
        const QDate nac(2000 + al(14), 1 + al(12), 1 + al(28));
        const bool mujer = i % 2 == 0;
        // A digit from 1 to 5 with its terminator, to be passed as a C string.
        const char regimen[2] = {char('0' + 1 + al(5)), 0};
        eps = "EPS00";
        anadirNumero(eps, al(6));
        // The second draw happens only when the first gives 0, so persons use up different amounts
        // of the sequence.
        const int etnia = al(10) == 0 ? 1 + al(5) : 6;
        const int grupo = al(20) == 0 ? 9 : 5;
        // Years of 365 days; 0 for those born less than a year before hoy.
        const int edad = nac.daysTo(hoy) / 365;
        // Drawn in the order the person's row takes them.
        const char* nombre = kNombres[al(8)];
        const char* apellido1 = kApellidos[al(8)];
        const char* apellido2 = kApellidos[al(8)];
        const char* zona = al(4) == 0 ? "R" : "U";
        nacido = fechaTexto(nac);
        calle = "CALLE ";
        anadirNumero(calle, al(100));
        // With the option on, persons 9, 19, 29 and so on are inactive.
        const bool activo = !(o.pasivos && i % 10 == 9);
        // Everything but the document is captured, so a duplicate is the same person under another
        // number.
        auto persona = [&](const QByteArray& documento) {
            return personas.t(documento).t(tipo).t(regimen).t(nombre).t("").t(apellido1).t(apellido2).t(pais)
                .t(regiones[d]).t(deptos[d]).t("01").t(mpios[m]).t("0000").t("").t(zona).t(eps).t(nacido).t("1")
                .n(edad).t(mujer ? "F" : "M").b(false).t("//").n(0).t(nacido).t(textoHoy).t(calle).t("").t("")
                .b(activo).n(etnia).n(grupo).t("").t("").b(false).fin();
        };
        if (!persona(doc))
            return false;
        // Person 0 is always duplicated when the option is on. The copy, D1000000000 for it, gets
        // no doses or service records, but it does count in g.personas, which is the number of
        // rows.
        if (pasoDuplicados > 0 && i % pasoDuplicados == 0) {
            if (!persona("D" + doc))
                return false;
            ++g.duplicados;
        }
        // The person's service-record user row, as the dose road writes it.
        if (!usuariosRips.t(tipo).t(doc).t(eps).t(regimen).t(apellido1).t(apellido2).t(nombre).t("").n(edad).t("1")
                 .t(mujer ? "F" : "M").t(deptos[d]).t(mpios[m]).t(zona).fin())
            return false;
        // The person's doses, at one institution of the municipality of residence.
        const QByteArray& ips = instituciones[d][m][al(o.institucionesPorMunicipio)];
        // From 3 to 8 consecutive entries of kAplicaciones, starting anywhere.
        const int cuantas = 3 + al(6), primera = al(kNumAplicaciones);
        // The first possible dose date: the birth, or the start of 2012 for those born earlier.
        const QDate desde = qMax(nac, inicioDosis);
        for (int k = 0; k < cuantas; ++k) {
            // Wraps at the end of the table: start 18 with 4 doses takes entries 18, 19, 0 and 1.
            const Aplicacion& a = kAplicaciones[(primera + k) % kNumAplicaciones];
            const int v = indiceVacuna(a.vacuna);
            // The + 1 lets the draw reach hoy itself. Dates are drawn separately, so a second dose
            // may be dated before the first.
            const QDate fechaDosis = desde.addDays(al(int(desde.daysTo(hoy)) + 1));
            const int dias = nac.daysTo(fechaDosis);
            // Ages under 365 days are kept in months of 30 days with unit 2, others in years with
            // unit 1: 364 days is 12 months, 365 days is 1 year. resumenes reads this unit to find
            // the age group.
            const bool enAnos = dias >= 365;
            const char* sector = al(10) == 0 ? "P" : "O";
            dia = fechaTexto(fechaDosis);
            vacunador = "VACUNADOR ";
            anadirNumero(vacunador, al(20));
            const QByteArray& lote = numerosLote[v][al(lotesPorBiologico)];
            // The age stored is the one on the day of the dose, not the person's age at hoy. The
            // chain follows the column list of dosis.
            if (!dosis.t(ips).t(doc).t(tipo).t(eps).n(enAnos ? dias / 365 : dias / 30).t(enAnos ? "1" : "2").b(false)
                     .t("").t(regimen).t(dia).t("").t(a.vacuna).t(a.tipo).n(a.numero).t(vacunador).t("").t("").t("")
                     .t("").t(lote).t("LABORATORIO").t(bios[v]).b(true).t("1").t("").r(0.0).t("").t("").t("").t("")
                     .t(sector).t(sector).n(etnia).n(grupo).t("").fin())
                return false;
            numFac.clear();
            // Person 0 gets an invoice number on doses 1, 2, 4 and 5 and an empty one on 0 and 3.
            // The choice uses the indexes and not al, so it does not disturb the random sequence.
            if ((i + k) % 3 != 0) {
                numFac += 'F';
                anadirAno(numFac, fechaDosis.year());
                anadirDosCifras(numFac, fechaDosis.month());
                // Such as 050010000001|EPS003|F201306. The bar must not occur in any of the three
                // parts, since the key is split on it later.
                clave = ips + '|' + eps + '|' + numFac;
                ++facturas[clave];
            }
            // Service records hold the date as 15/06/2013, while the doses hold 2013/06/15;
            // queries cut the month out at different positions.
            diaRips.clear();
            anadirDosCifras(diaRips, fechaDosis.day());
            diaRips += '/';
            anadirDosCifras(diaRips, fechaDosis.month());
            diaRips += '/';
            anadirAno(diaRips, fechaDosis.year());
            // The 15000 charged here is the same amount that multiplies the record count in the
            // invoice total below; change both together.
            if (!rips.t(numFac).t(ips).t(tipo).t(doc).t(diaRips).t("").t("").t("1").t("3").t("15000").t(a.vacuna)
                     .t(a.tipo).n(a.numero).t(bios[v]).n(enAnos ? dias / 365 : dias / 30).t(enAnos ? "1" : "2").t(eps)
                     .t(regimen).t(mujer ? "F" : "M").b(false).n(etnia).n(grupo).fin())
                return false;
        }
    }
    if (!personas.terminar() || !dosis.terminar() || !rips.terminar() || !usuariosRips.terminar())
        return false;
    InsercionPorLotes facturasIps(c, "tblRips_Facturas",
                                  {"strCodIPS", "strNomIPS", "strTipoId", "strNumId", "strNumFac", "strFechaFac",
                                   "strCodAdmin", "strNomAdmin", "strNetoAPagar"});
    QStringList claves;
    for (auto f = facturas.cbegin(); f != facturas.cend(); ++f)
        claves << QString::fromUtf8(f.key());
    // QHash gives its keys in an order that can change from run to run; sorting makes the invoices
    // go in in the same order each time.
    claves.sort();
    for (const QString& clave : std::as_const(claves)) {
        // Back to institution, insurer and number, in that order.
        const QStringList p = clave.split(QLatin1Char('|'));
        const QString n = p[2];
        // From F201306 the cuts take 06 and 2013 and give 01/06/2013. An invoice of 4 records
        // totals 60000.
        if (!facturasIps.agregar({p[0], QStringLiteral("E.S.E. HOSPITAL"), "NI", "890900", n,
                                  QStringLiteral("01/") + n.mid(5, 2) + QLatin1Char('/') + n.mid(1, 4), p[1],
                                  QStringLiteral("ADMINISTRADORA ") + p[1],
                                  QString::number(facturas.value(clave.toUtf8()) * 15000)}))
            return false;
    }
    if (!facturasIps.terminar())
        return false;
    g.serviciosRips = rips.filas();
    g.facturasRips = facturasIps.filas();
    g.personas = personas.filas();
    g.dosis = dosis.filas();
    return true;
}

// What the annex build and its dose pass read beyond the default registry.
bool datosAnexo(Conexion& c, const OpcionesRegistro& o, RegistroGenerado& g)
{
    // Success and not failure, so the chain of steps goes on without the annex.
    if (!o.anexo)
        return true;
    bool ok = asegurar(c, "tblTiposParentesco", {"strCodParentesco", "strNomParentesco"}, {"01", "MADRE"}) &&
              asegurar(c, "tblTiposParentesco", {"strCodParentesco", "strNomParentesco"}, {"02", "PADRE"});
    for (const char* v : {"BA1374", "VI0703", "BA0360"})
        ok = ok && asegurar(c, "tblVacunas", {"strCodVacuna", "strNomVacuna", "logKEV"},
                            {v, QStringLiteral("VACUNA ") + QLatin1String(v), true});
    if (!ok)
        return false;
    InsercionPorLotes localidades(c, "tblLocalidades",
                                  {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio",
                                   "strCodLocali", "strNomLocali", "strCodTipoLocal"});
    // Only municipalities with an even index get a locality. Its code 0000 is the one all persons
    // carry, so half of the persons' references, roughly, find a row.
    for (int d = 0; d < o.departamentos; ++d)
        for (int m = 0; m < o.municipiosPorDepartamento; m += 2)
            if (!localidades.agregar({kPais, codigoRegion(d), codigoDepartamento(d), "01", codigoMunicipio(m), "0000",
                                      QStringLiteral("CABECERA %1").arg(m), "B"}))
                return false;
    InsercionPorLotes responsables(c, "tblUsuarios_Resp",
                                   {"strCodTipoId", "strNumDoc", "strCodTipoId_Resp", "strNumDoc_Resp",
                                    "strNombre1_Resp", "strNombre2_Resp", "strApellido1_Resp", "strApellido2_Resp",
                                    "strCodParentesco"});
    // Only these eight columns are given; the rest take what the table defines.
    InsercionPorLotes dosis(c, "tblHistoria_Vac",
                            {"strNumDoc", "strCodTipoId", "strCodVacuna", "strCodTipoApli", "intValorApli",
                             "strFechaVacuna", "strCodBiol", "logAplic"});
    for (int i = 0; i < o.personas; ++i) {
        // The keys of the person already written; duplicates with the D prefix get nothing here.
        const QString doc = documentoPersona(i), tipo = tipoIdPersona(i);
        // The month follows the index: person 0 gets 2013/01/15, person 11 gets 2013/12/15 and
        // person 12 January again.
        const QString dia = QStringLiteral("2013/%1/15").arg(1 + i % 12, 2, 10, QLatin1Char('0'));
        // One person in three has a responsible adult: 0, 6, 12 with relationship 01 and 3, 9, 15
        // with 02. Their documents start at 40000000, apart from the persons' own.
        if (i % 3 == 0 && !responsables.agregar({tipo, doc, "CC", QString::number(40000000 + i), "MARIA", "",
                                                 "GOMEZ", "RUIZ", i % 6 == 0 ? "01" : "02"}))
            return false;
        // All persons get the first dose, even indexes the second and multiples of five the third;
        // person 10 gets all three, and person 5 the first and the third with the other biological
        // code.
        if (!dosis.agregar({doc, tipo, "BA1374", "D", 1, dia, "", true}) ||
            (i % 2 == 0 && !dosis.agregar({doc, tipo, "VI0703", "A", 1, dia, "", true})) ||
            (i % 5 == 0 &&
             !dosis.agregar({doc, tipo, "BA0360", "D", 1, dia, i % 10 == 0 ? "J07AV040701" : "J07AV038701", true})))
            return false;
    }
    if (!localidades.terminar() || !responsables.terminar() || !dosis.terminar())
        return false;
    // Adds to the count that personasYDosis set, so this must run after it. It also runs after
    // resumenes, which means these doses are not in the monthly summaries.
    g.dosis += dosis.filas();
    return true;
}

bool lotes(Conexion& c, const OpcionesRegistro& o, RegistroGenerado& g)
{
    InsercionPorLotes encabezados(
        c, "tblKardeencabeinst",
        {"strCodPrestador", "strCodProducto", "strCodPresen", "intCantiPresen", "strCodformaprod", "strNroLote",
         "strTipoInsumo", "logBiolPrell", "strCodlab", "dtmFechaVenc", "dtmFechaRecep", "intValorUni", "strSector",
         "lngCantiActual"});
    InsercionPorLotes movimientos(
        c, "tblKardMoviInst",
        {"strCodPrestador", "strCodProd", "strNroLote", "strCodLab", "strFechamov", "strCodTipomovi", "lngCantiuni",
         "lngValorUni", "lngSaldoUni", "lngSaldoValor", "strPersonaMovi", "lngConsecutivo", "strObservaciones",
         "strSector", "dtmFechaSistema"});
    // Each header has four movements, so the movements fill their batch first and the headers must
    // be sent ahead of them.
    movimientos.despuesDe(&encabezados);
    // In date order: the first is the entry and the others are applications. The running balance
    // below depends on that order.
    const QStringList fechas{"2013/01/02", "2013/06/15", "2013/12/15", "2014/02/15"};
    for (int d = 0; d < o.departamentos; ++d)
        for (int m = 0; m < o.municipiosPorDepartamento; ++m)
            for (int k = 0; k < o.institucionesPorMunicipio; ++k) {
                const QString ips = codigoInstitucion(d, m, k);
                // Each institution holds the same set of lots: ten biologicals with 2 lots each
                // make 20 headers and 80 movements.
                for (int v = 0; v < kNumVacunas; ++v)
                    for (int l = 0; l < o.lotesPorBiologico; ++l) {
                        const QString lote = numeroLote(v, l), biol = codigoBiologico(v);
                        const double valor = 1250.5;
                        // The closing quantity, 380, is written before the movements exist. It
                        // must equal the last balance below, so a new date in fechas or another
                        // quantity has to be reflected in the 3 * 40.
                        if (!encabezados.agregar({ips, biol, "00", 500, "00", lote, "B", false, "LAB", "2015/12/31",
                                                  fechas[0], valor, "O", 500 - 3 * 40}))
                            return false;
                        // Starts at zero for each lot, so balances never mix between lots.
                        double saldo = 0;
                        for (int n = 0; n < fechas.size(); ++n) {
                            const int cantidad = n == 0 ? 500 : 40;
                            // The balances run 500, 460, 420 and 380. The movement stores the
                            // balance after it, and the same times the unit value: 625250 for the
                            // entry.
                            saldo += n == 0 ? cantidad : -cantidad;
                            if (!movimientos.agregar({ips, biol, lote, "LAB", fechas[n], n == 0 ? "01" : "00", cantidad,
                                                      valor, saldo, saldo * valor, "GENERADOR", n + 1,
                                                      n == 0 ? "ENTRADA" : "APLICACIONES DEL MES", "O", fechas[n]}))
                                return false;
                        }
                    }
            }
    if (!encabezados.terminar() || !movimientos.terminar())
        return false;
    g.lotes = encabezados.filas();
    g.movimientos = movimientos.filas();
    return true;
}

// The monthly summaries, counted from the doses and the kardex movements.
bool resumenes(Conexion& c, RegistroGenerado& g)
{
    // Supplies the substring and boolean spellings of the connected engine, so one statement
    // serves both.
    const Dialecto d = Dialecto::de(c);
    // Positions count from one: 2013/06/15 gives year 2013 from characters 1 to 4 and month 6 from
    // characters 6 and 7.
    const QString anoDosis = QStringLiteral("CAST(%1 AS INTEGER)").arg(d.subcadena(QStringLiteral("h.strFechaVacuna"), 1, 4));
    const QString mesDosis = QStringLiteral("CAST(%1 AS INTEGER)").arg(d.subcadena(QStringLiteral("h.strFechaVacuna"), 6, 2));
    // The first matching branch wins, so each one needs only its upper limit and the order must
    // stay ascending: 3 years passes the first two and gives 0204. Any unit other than years means
    // under one year, hence 0000.
    const QString grupo = QStringLiteral(
        "CASE WHEN h.strUnidadMediEdad <> '1' OR h.intValorEdad < 1 THEN '0000' WHEN h.intValorEdad < 2 THEN '0101' "
        "WHEN h.intValorEdad < 5 THEN '0204' WHEN h.intValorEdad < 10 THEN '0509' WHEN h.intValorEdad < 50 THEN '1049' "
        "ELSE '5099' END");
    // One row per combination of institution, residence, month, application, age group and the
    // other keys, with the number of doses. The place m is that of the institution and u that of
    // the person. Expressions repeat in the GROUP BY, so a column added to the SELECT must be
    // added there too, unless it is constant.
    const QString dosis =
        QStringLiteral(
            "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
            "strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs, strCodDepto_Usrs, "
            "strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, lngTotAplicadas, logAutomatico, "
            "strCodRegion_Usrs, strCodSubReg_Usrs, strCodEtnia, strCodGrupoPob, strSector) "
            "SELECT m.strCodPais, m.strCodRegion, m.strCodDepto, m.strCodSubReg, m.strCodMpio, h.strCodPrestador, "
            "h.strCodAdmin, h.strCodTipoUsr, %1, %2, u.strCodPais, u.strCodDepto, u.strCodMpio, h.strCodVacuna, "
            "h.strCodTipoApli, h.intValorApli, %3, COUNT(*), %4, u.strCodRegion, u.strCodSubReg, h.strCodEtnia, "
            "h.strCodGrupoPob, h.strSectorBiol "
            "FROM tblHistoria_Vac h "
            "INNER JOIN tblUsuarios u ON u.strNumDoc = h.strNumDoc AND u.strCodTipoId = h.strCodTipoId "
            "INNER JOIN tblPrestador p ON p.strCodPrestador = h.strCodPrestador "
            "INNER JOIN tblMpios m ON m.strCodPais = p.strCodPais AND m.strCodDepto = p.strCodDepto "
            "AND m.strCodMpio = p.strCodMpio "
            "GROUP BY m.strCodPais, m.strCodRegion, m.strCodDepto, m.strCodSubReg, m.strCodMpio, h.strCodPrestador, "
            "h.strCodAdmin, h.strCodTipoUsr, %1, %2, u.strCodPais, u.strCodDepto, u.strCodMpio, h.strCodVacuna, "
            "h.strCodTipoApli, h.intValorApli, %3, u.strCodRegion, u.strCodSubReg, h.strCodEtnia, h.strCodGrupoPob, "
            "h.strSectorBiol")
            .arg(anoDosis, mesDosis, grupo, d.verdadero());
    const QString anoMov = QStringLiteral("CAST(%1 AS INTEGER)").arg(d.subcadena(QStringLiteral("k.strFechamov"), 1, 4));
    const QString mesMov = QStringLiteral("CAST(%1 AS INTEGER)").arg(d.subcadena(QStringLiteral("k.strFechamov"), 6, 2));
    // Lots are not in the grouping, so all lots of a biological in an institution add up: with 2
    // lots, January 2013 shows 1000 entered. Type 01 counts as entry and type 00 as application,
    // the two that lotes writes.
    const QString movimiento =
        QStringLiteral(
            "INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
            "strCodPrestador, intAñoResBiol, intMesResBiol, strCodBiol, strTipoBiol, lngSaldo_Ant, lngEntradas, "
            "lngDistribuidas, lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado) "
            "SELECT m.strCodPais, m.strCodRegion, m.strCodDepto, m.strCodSubReg, m.strCodMpio, k.strCodPrestador, "
            "%1, %2, k.strCodProd, k.strSector, 0, "
            "SUM(CASE WHEN k.strCodTipomovi = '01' THEN k.lngCantiuni ELSE 0 END), 0, "
            "SUM(CASE WHEN k.strCodTipomovi = '00' THEN k.lngCantiuni ELSE 0 END), 0, "
            "SUM(CASE WHEN k.strCodTipomovi = '01' THEN k.lngCantiuni ELSE -k.lngCantiuni END), %3, %4 "
            "FROM tblKardMoviInst k "
            "INNER JOIN tblPrestador p ON p.strCodPrestador = k.strCodPrestador "
            "INNER JOIN tblMpios m ON m.strCodPais = p.strCodPais AND m.strCodDepto = p.strCodDepto "
            "AND m.strCodMpio = p.strCodMpio "
            "GROUP BY m.strCodPais, m.strCodRegion, m.strCodDepto, m.strCodSubReg, m.strCodMpio, k.strCodPrestador, "
            "%1, %2, k.strCodProd, k.strSector")
            .arg(anoMov, mesMov, d.verdadero(), d.falso());
    // The counts are the rows inserted, as reported by ejecutar.
    qint64 nDosis = 0, nMov = 0;
    if (!c.ejecutar(dosis, {}, &nDosis) || !c.ejecutar(movimiento, {}, &nMov))
        return false;
    g.filasResumenDosis = nDosis;
    g.filasResumenMovimiento = nMov;
    return true;
}

// The secondary indexes of the tables written in bulk: dropped before the load and
// built again after it, which sorts each index once instead of updating it per row.
// Keys and unique indexes stay, so the rows are still checked as they go in. On the
// server their foreign keys go too and come back after the load: adding one checks
// every row at once (one join), where the load would run a trigger's query per row
// and key (four million of them for 100,000 persons).
class IndicesDiferidos {
public:
    // Reads each definition from the catalogue before dropping it and keeps it for reponer, which
    // must use the same object. It runs inside the caller's transaction, so a rollback brings back
    // whatever was dropped.
    bool quitar(Conexion& c, const QStringList& tablas)
    {
        QStringList marcas;
        QVariantList nombres;
        // One placeholder per table. Names are compared in lower case on both sides, since
        // PostgreSQL folds unquoted names.
        for (const QString& t : tablas) {
            marcas.append(QStringLiteral("?"));
            nombres.append(t.toLower());
        }
        if (c.esServidor()) {
            bool hay = false;
            // Finds the keys that belong to these tables, not those of other tables that point to
            // them. quote_ident makes the names fit to paste into the ALTER TABLE below.
            const Filas claves = c.consultar(
                QStringLiteral("SELECT quote_ident(k.relname), quote_ident(f.conname), pg_get_constraintdef(f.oid) "
                               "FROM pg_constraint f JOIN pg_class k ON k.oid = f.conrelid "
                               "JOIN pg_namespace n ON n.oid = k.relnamespace "
                               "WHERE f.contype = 'f' AND n.nspname = current_schema() AND lower(k.relname) IN (%1) "
                               "ORDER BY k.relname, f.conname")
                    .arg(marcas.join(QLatin1Char(','))),
                nombres, &hay);
            if (!hay)
                return false;
            // Names and definitions read from the catalogue, never a user's text.
            for (const Fila& f : claves) {
                const QString tabla = QStringLiteral("ALTER TABLE ") + f.valor(0).toString();
                if (!c.ejecutar(tabla + QStringLiteral(" DROP CONSTRAINT ") + f.valor(1).toString()))
                    return false;
                // pg_get_constraintdef gives the text after the name, so this line is a complete
                // statement that recreates the key.
                claves_.append(tabla + QStringLiteral(" ADD CONSTRAINT ") + f.valor(1).toString() + QLatin1Char(' ') +
                               f.valor(2).toString());
            }
        }
        // Unique indexes are filtered out by the catalogue flag on the server and by the text of
        // the definition on SQLite. There the indexes behind keys have a null sql and are left out
        // by that test, as they cannot be dropped.
        const QString sql =
            c.esServidor()
                ? QStringLiteral("SELECT i.indexname, i.indexdef FROM pg_indexes i "
                                 "JOIN pg_class k ON k.relname = i.indexname "
                                 "JOIN pg_index x ON x.indexrelid = k.oid "
                                 "WHERE i.schemaname = current_schema() AND NOT x.indisunique "
                                 "AND lower(i.tablename) IN (%1)")
                : QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                 "AND sql NOT LIKE 'CREATE UNIQUE%' AND lower(tbl_name) IN (%1)");
        bool ok = false;
        // arg replaces only a percent sign followed by a digit, so the one in the LIKE pattern is
        // left alone.
        const Filas filas = c.consultar(sql.arg(marcas.join(QLatin1Char(','))), nombres, &ok);
        if (!ok)
            return false;
        for (const Fila& f : filas) {
            if (!c.ejecutar(QStringLiteral("DROP INDEX ") + f.valor(0).toString()))
                return false;
            crear_.append(f.valor(1).toString());
        }
        return true;
    }
    // Indexes first, then the foreign keys, so the checks of the keys run with the indexes in
    // place. The lists are emptied at the end, which makes a second call do nothing.
    bool reponer(Conexion& c)
    {
        for (const QString& ddl : std::as_const(crear_) + std::as_const(claves_))
            if (!c.ejecutar(ddl))
                return false;
        crear_.clear();
        claves_.clear();
        return true;
    }

private:
    // Complete statements ready to run, in the order in which the objects were dropped.
    QStringList crear_, claves_;
};

}  // namespace

// The public form of the document that personasYDosis writes: person 0 is 1000000000. Both must
// change together.
QString documentoPersona(int i) { return QString::number(1000000000LL + i); }
// Changes every seven persons: 0 to 6 are RC, 7 to 13 TI, 14 to 20 CC, and 21 starts again. The
// same formula stands in personasYDosis.
QString tipoIdPersona(int i)
{
    static const QString tipos[] = {QStringLiteral("RC"), QStringLiteral("TI"), QStringLiteral("CC")};
    return tipos[(i / 7) % 3];
}
// Index 0 gives 05, index 1 gives 08. Codes keep two digits up to index 31 (98).
QString codigoDepartamento(int d) { return QStringLiteral("%1").arg(5 + 3 * d, 2, 10, QLatin1Char('0')); }

// A text that changes when an option does, so registries made with different options can be told
// apart. An option that affects the rows has to be added here as well.
QString claveOpciones(const OpcionesRegistro& o)
{
    // The build stamp changes whenever this file is compiled again.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 | " __DATE__ " " __TIME__)
        .arg(o.personas).arg(o.departamentos).arg(o.municipiosPorDepartamento).arg(o.institucionesPorMunicipio)
        .arg(o.lotesPorBiologico).arg(o.semilla).arg(o.anexo ? 1 : 0).arg(o.duplicadosPorMil)
        .arg(o.pasivos ? 1 : 0);
}

// Expects the schema to exist. Returns false at the first failed step, with the reason in Err()
// and generado untouched; generado may be null.
bool generarRegistro(const OpcionesRegistro& o, RegistroGenerado* generado, Conexion& c)
{
    RegistroGenerado g;
    // The desktop engine writes the whole registry in one transaction: a larger
    // page cache for the run keeps it from spilling pages to disk half-way, and the
    // sorts of the summaries and of the indexes built again stay in memory. The
    // file holds only the schema before: with a rollback journal the pages go into
    // the file once (the journal keeps the few that were there), where the
    // write-ahead log would take every page, again each time the cache spills it,
    // and copy them all back at the next checkpoint. The log comes back after.
    QVariant cache, temporales, diario;
    if (!c.esServidor()) {
        // The values in force are read before any is changed, to be put back at the end.
        cache = c.escalar(QStringLiteral("PRAGMA cache_size"));
        temporales = c.escalar(QStringLiteral("PRAGMA temp_store"));
        diario = c.escalar(QStringLiteral("PRAGMA journal_mode"));
        // A negative size is in KiB: 262144 KiB is 256 MiB.
        c.ejecutar(QStringLiteral("PRAGMA cache_size = -262144"));
        c.ejecutar(QStringLiteral("PRAGMA temp_store = MEMORY"));
        c.escalar(QStringLiteral("PRAGMA journal_mode = DELETE"));
    }
    bool ok;
    {
        Transaccion tx(c);
        IndicesDiferidos indices;
        // VAKELOR_BENCH_FASES=1 prints the time of each step (where a generation goes).
        const bool fases = qEnvironmentVariableIsSet("VAKELOR_BENCH_FASES");
        QElapsedTimer reloj;
        reloj.start();
        // The step itself is the argument, so it has already run when the body starts and restart
        // gives its duration. Its result is handed back, and the && chain stops at the first
        // false.
        auto paso = [&](const char* nombre, bool hecho) {
            if (fases)
                std::fprintf(stderr, "generador %c: %s %lld ms\n", c.motor(), nombre, reloj.restart());
            return hecho;
        };
        // On the server, for the transaction only: the summaries' grouping and the
        // index builds get the memory to sort without spilling to disk.
        ok = tx.iniciada() &&
             (!c.esServidor() || (c.ejecutar(QStringLiteral("SET LOCAL work_mem = '256MB'")) &&
                                  c.ejecutar(QStringLiteral("SET LOCAL maintenance_work_mem = '1GB'")))) &&
             paso("catálogos y geografía", catalogos(c) && geografia(c, o, g)) &&
             paso("índices quitados",
                  indices.quitar(c, {"tblUsuarios", "tblHistoria_Vac", "tblKardeencabeinst", "tblKardMoviInst",
                                     "tblResumenVacXVac", "tblResumen_MoviXBiol", "tblRips_Procedim",
                                     "tblRips_Usuarios"})) &&
             paso("personas, dosis y servicios", personasYDosis(c, o, g)) && paso("lotes", lotes(c, o, g)) &&
             paso("resúmenes", resumenes(c, g)) && paso("anexo", datosAnexo(c, o, g)) &&
             paso("índices repuestos", indices.reponer(c)) && paso("confirmación", tx.confirmar());
    }
    // Valid only if the desktop branch above read it, so the server skips this block. It runs
    // after a failure too, leaving the connection as it was.
    if (cache.isValid()) {
        // The statements below may overwrite the global error, and the caller needs the one from
        // the failed step.
        const ErrorActual error = Err();
        c.ejecutar(QStringLiteral("PRAGMA cache_size = %1").arg(cache.toLongLong()));
        c.ejecutar(QStringLiteral("PRAGMA temp_store = %1").arg(temporales.toLongLong()));
        // Names the engine gave (wal, delete, …), never a user's text.
        c.escalar(QStringLiteral("PRAGMA journal_mode = ") + diario.toString());
        Err() = error;
    }
    if (!ok)
        return false;
    if (c.esServidor()) {
        QElapsedTimer reloj;
        reloj.start();
        // After the bulk load the server's planner has no up-to-date statistics on these tables.
        // The result is ignored: the registry is already committed and valid without it.
        c.ejecutar(QStringLiteral("ANALYZE"));
        if (qEnvironmentVariableIsSet("VAKELOR_BENCH_FASES"))
            std::fprintf(stderr, "generador %c: ANALYZE %lld ms\n", c.motor(), reloj.elapsed());
    }
    // Copied only here, after the commit, so the caller never sees the counts of a partial
    // registry.
    if (generado)
        *generado = g;
    return true;
}

}  // namespace vk::generador
