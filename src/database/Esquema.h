#pragma once
// The database schema: one definition of every permanent table, from which the
// DDL of both engines is produced, plus the seed reference data of a new database.
#include "Conexion.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vk {

enum class TipoColumna {
    Texto,        // str(n): VARCHAR(n) on the server, TEXT on the desktop engine
    Memo,         // long text
    Entero,       // int (16-bit): SMALLINT / INTEGER
    Largo,        // lng (32-bit): INTEGER
    Real,         // dbl: DOUBLE PRECISION / REAL
    Moneda,       // cur: NUMERIC(19,4) / NUMERIC
    Logico,       // log: BOOLEAN / INTEGER 0-1
    Autonumerico  // identity key
};

struct Columna {
    QString nombre;
    TipoColumna tipo = TipoColumna::Texto;
    int largo = 0;            // for Texto
    bool noNula = false;
    QString defecto;          // SQL literal of the default, empty for none
};

struct ClaveForanea {
    QStringList columnas;
    QString tablaRef;
    QStringList columnasRef;
    bool cascadaBorrar = false;     // ON DELETE CASCADE (otherwise deletes of rows in use are refused)
    bool cascadaActualizar = false; // ON UPDATE CASCADE
};

struct Indice {
    QStringList columnas;
    bool unico = false;
    QString nombre;  // generated when empty
    // Columns of `columnas` whose NULL counts as the empty text, so that a
    // unique index also refuses a second row that differs only by NULL/''
    // (both engines otherwise let NULLs repeat in a unique index).
    QStringList nuloComoVacio;
    // A partial index: only the rows that meet this condition over the table's
    // own columns (empty: every row).
    QString condicion;
    // Made on the server only: its columns may name an operator class there
    // ("strFechamov text_pattern_ops").
    bool soloServidor = false;
    // Its elements are expressions over the columns (the same text on both
    // engines); a database made before it gets it when the schema is brought up to date.
    bool expresion = false;
};

// A table definition, built fluently:
//   Tabla(u"tblPaises").texto(u"strCodPais", 3, true).texto(u"strNomPais", 50).pk({u"strCodPais"})
class Tabla {
public:
    explicit Tabla(const QString& nombre) : nombre_(nombre) {}

    Tabla& texto(const QString& c, int largo, bool noNula = false, const QString& defecto = {});
    Tabla& memo(const QString& c, bool noNula = false);
    Tabla& entero(const QString& c, bool noNula = false, const QString& defecto = {});
    Tabla& largo(const QString& c, bool noNula = false, const QString& defecto = {});
    Tabla& real(const QString& c, bool noNula = false, const QString& defecto = {});
    Tabla& moneda(const QString& c, bool noNula = false, const QString& defecto = {});
    Tabla& logico(const QString& c, bool noNula = false, const QString& defecto = {});
    Tabla& autonumerico(const QString& c);  // becomes the primary key
    Tabla& pk(const QStringList& columnas);
    Tabla& fk(const QStringList& columnas, const QString& tablaRef, const QStringList& columnasRef,
              bool cascadaBorrar = false, bool cascadaActualizar = false);
    Tabla& indice(const QStringList& columnas, bool unico = false);
    // A unique index on `columnas` where NULL in the columns `nuloComoVacio`
    // counts as '' (COALESCE in the index).
    Tabla& unicoNuloComoVacio(const QStringList& columnas, const QStringList& nuloComoVacio);
    // An index of only the rows that meet `condicion` (both engines take it as
    // written): small when those rows are few, so that finding them is cheap.
    Tabla& indiceParcial(const QStringList& columnas, const QString& condicion);
    // A named index made on the server only, whose columns may name an operator
    // class (the desktop engine has none). A database made before it gets it
    // from the schema update.
    Tabla& indiceServidor(const QString& nombre, const QStringList& columnas);
    // A named index over expressions such as "substr(strFecha,7,4)", on both engines.
    Tabla& indiceExpresion(const QString& nombre, const QStringList& expresiones);
    // Work tables kept in the DDL carry strGUI, the login name of the rows' owner.
    Tabla& trabajo() { trabajo_ = true; return *this; }
    // What the program does with the table's rows, as the privileges a server role
    // needs on it ("SELECT, INSERT, UPDATE, DELETE" unless a table says less).
    Tabla& privilegios(const QString& lista) { privilegios_ = lista; return *this; }

    const QString& nombre() const { return nombre_; }
    const QList<Columna>& columnas() const { return columnas_; }
    const QStringList& clavePrimaria() const { return pk_; }
    const QList<ClaveForanea>& foraneas() const { return fks_; }
    const QList<Indice>& indices() const { return indices_; }
    bool esTrabajo() const { return trabajo_; }
    const QString& privilegios() const { return privilegios_; }
    const Columna* columna(const QString& nombre) const;  // without regard to case

private:
    Tabla& agregar(const QString& c, TipoColumna t, int largo, bool noNula, const QString& defecto);
    QString nombre_;
    QList<Columna> columnas_;
    QStringList pk_;
    QList<ClaveForanea> fks_;
    QList<Indice> indices_;
    bool trabajo_ = false;
    QString privilegios_ = QStringLiteral("SELECT, INSERT, UPDATE, DELETE");
};

// Every permanent table of the program, in an order where each table comes after
// the tables it refers to.
const QList<Tabla>& tablasEsquema();
// The definition of one table (without regard to case), or nullptr.
const Tabla* buscarTabla(const QString& nombre);

// DDL statements (CREATE TABLE, then CREATE INDEX) of one table for an engine ('A' or 'S').
QStringList ddlTabla(const Tabla& t, char motor);

// Creates every permanent table, index and the seed data in an empty database,
// in one transaction.
bool crearEsquema(Conexion& c = gConexion);

// Brings an existing database up to the tables of this release, in one transaction:
// creates the permanent tables it lacks (with their indexes) and adds to the tables it
// has the columns they lack (a required column without a default comes in nullable),
// with the indexes over those columns. Existing tables and columns are never dropped
// or changed, and tables outside the definition (work tables made at run time) are
// never looked at. On failure nothing is changed and Err() names the table and column.
// `cambios` receives one entry per table created ("tabla") or column added
// ("tabla.columna"); none when the database was already up to date.
// On the server, a role that may not create the tables missing (no CREATE on the
// schema) or may not read a table of the definition fails before anything is tried,
// with Err() numbered kErrorPermisoServidor and a Spanish text that names what is
// missing and the GRANT that mends it, in place of the server's own words.
bool actualizarEsquema(Conexion& c = gConexion, QStringList* cambios = nullptr);
// The same against a given list of definitions (in creation order).
bool actualizarEsquema(Conexion& c, const QList<Tabla>& tablas, QStringList* cambios = nullptr);

// The number of Err() when the server role lacks a privilege the program needs; its
// text says which and how to grant it, whole, to be shown as it is.
inline constexpr int kErrorPermisoServidor = 42501;

// On the server, whether the connection's role holds every privilege the program
// uses on the table `tabla` of the definition (always true on the desktop engine).
// When it does not, false with Err() numbered kErrorPermisoServidor and a text naming
// the GRANT needed; false with the read error when it could not be checked.
bool permisosTabla(Conexion& c, const QString& tabla);

// Groups of table definitions; each lives in its own source file.
namespace esquema {
void tablasGeografia(QList<Tabla>& t);
void tablasEntidades(QList<Tabla>& t);
void tablasPersonas(QList<Tabla>& t);
void tablasCatalogos(QList<Tabla>& t);
void tablasKardex(QList<Tabla>& t);
void tablasResumenes(QList<Tabla>& t);
void tablasPoblacion(QList<Tabla>& t);
void tablasRedFrio(QList<Tabla>& t);
void tablasRips(QList<Tabla>& t);
void tablasMapas(QList<Tabla>& t);
void tablasAnexo(QList<Tabla>& t);
void tablasSeguridad(QList<Tabla>& t);
void tablasEntorno(QList<Tabla>& t);
void tablasImportacion(QList<Tabla>& t);
void tablasReportes(QList<Tabla>& t);
// Seed reference data of a new database.
bool datosIniciales(Conexion& c);
// The annex's 80 date columns in table order (positions 30 to 109 of
// AnexoTecnico_2), the placeholders BLANCO1 and BLANCO2 included.
inline constexpr int kNumColumnasDosisAnexo = 80;
extern const char* const kColumnasDosisAnexo[kNumColumnasDosisAnexo];
QStringList columnasDosisAnexo();
}  // namespace esquema

}  // namespace vk
