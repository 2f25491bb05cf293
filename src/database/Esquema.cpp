/*
 * Keeps the program's tables as definitions in memory and turns them into SQL for two engines, the
 * server and the desktop one. The groups of tables are gathered once, sorted by their references
 * and then shared by look-ups, creation and update. A new database runs the DDL of each table in
 * that order and then the seed data; an existing one is compared with the definitions and receives
 * what it lacks. Both work inside one transaction and report through Err(). On the server the
 * role's privileges are checked before the update changes anything, so that a missing right is
 * told as a GRANT to run.
 */
#include "Esquema.h"

#include "Dialecto.h"
#include "ErrorActual.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

namespace vk {

// ---------------------------------------------------------------- Tabla

Tabla& Tabla::agregar(const QString& c, TipoColumna t, int largo, bool noNula, const QString& defecto)
{
    // The order of these calls is the order of the columns in CREATE TABLE.
    columnas_.append(Columna{c, t, largo, noNula, defecto});
    return *this;
}

Tabla& Tabla::texto(const QString& c, int largo, bool noNula, const QString& defecto)
{
    return agregar(c, TipoColumna::Texto, largo, noNula, defecto);
}
Tabla& Tabla::memo(const QString& c, bool noNula) { return agregar(c, TipoColumna::Memo, 0, noNula, {}); }
Tabla& Tabla::entero(const QString& c, bool noNula, const QString& d) { return agregar(c, TipoColumna::Entero, 0, noNula, d); }
Tabla& Tabla::largo(const QString& c, bool noNula, const QString& d) { return agregar(c, TipoColumna::Largo, 0, noNula, d); }
Tabla& Tabla::real(const QString& c, bool noNula, const QString& d) { return agregar(c, TipoColumna::Real, 0, noNula, d); }
Tabla& Tabla::moneda(const QString& c, bool noNula, const QString& d) { return agregar(c, TipoColumna::Moneda, 0, noNula, d); }
Tabla& Tabla::logico(const QString& c, bool noNula, const QString& d) { return agregar(c, TipoColumna::Logico, 0, noNula, d); }

// The key is set here, so no pk() call is needed after it. ddlTabla recognises a single key column
// of this type and leaves out the separate PRIMARY KEY clause.
Tabla& Tabla::autonumerico(const QString& c)
{
    agregar(c, TipoColumna::Autonumerico, 0, true, {});
    pk_ = QStringList{c};
    return *this;
}

// Replaces the key instead of adding to it: a key of several columns has to come in one call.
Tabla& Tabla::pk(const QStringList& columnas)
{
    pk_ = columnas;
    return *this;
}

// The two column lists pair up by position. The other table is kept by name only, so it may be
// defined later or in another group; construirTablas puts it first.
Tabla& Tabla::fk(const QStringList& columnas, const QString& tablaRef, const QStringList& columnasRef,
                 bool cascadaBorrar, bool cascadaActualizar)
{
    fks_.append(ClaveForanea{columnas, tablaRef, columnasRef, cascadaBorrar, cascadaActualizar});
    return *this;
}

// The index has no name here: ddlIndice numbers it by its place among the table's unnamed ones.
// Declare a new one after those already there, since an earlier place would renumber the rest, and
// the update skips an index whose name the database already has.
Tabla& Tabla::indice(const QStringList& columnas, bool unico)
{
    indices_.append(Indice{columnas, unico, {}, {}, {}});
    return *this;
}

// With columns a and b, and b in the second list, the index is made on a and (COALESCE(b, '')). A
// row (1, NULL) and a row (1, '') then collide, which a plain unique index would let through.
Tabla& Tabla::unicoNuloComoVacio(const QStringList& columnas, const QStringList& nuloComoVacio)
{
    indices_.append(Indice{columnas, true, {}, nuloComoVacio, {}});
    return *this;
}

// The condition is copied as it stands after WHERE, so it must be SQL that both engines read
// alike.
Tabla& Tabla::indiceParcial(const QStringList& columnas, const QString& condicion)
{
    indices_.append(Indice{columnas, false, {}, {}, condicion});
    return *this;
}

Tabla& Tabla::indiceServidor(const QString& nombre, const QStringList& columnas)
{
    // The values fill the fields of Indice by position, and the last one here is soloServidor. A
    // field added to the middle of that struct would shift them in each of these methods.
    indices_.append(Indice{columnas, false, nombre, {}, {}, true});
    return *this;
}

Tabla& Tabla::indiceExpresion(const QString& nombre, const QStringList& expresiones)
{
    // The expressions travel in the field for columns. The last flag tells the update not to
    // compare them with column names and to look the index up by its own name.
    indices_.append(Indice{expresiones, false, nombre, {}, {}, false, true});
    return *this;
}

// The pointer leads into the table's own list, so it must not be kept while columns are still
// being added. An unknown name gives nullptr.
const Columna* Tabla::columna(const QString& nombre) const
{
    // Nearly every caller spells the name as the table does: a plain comparison
    // finds it without folding the case of each column's name on the way.
    for (const Columna& c : columnas_)
        if (c.nombre == nombre)
            return &c;
    for (const Columna& c : columnas_)
        if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// ---------------------------------------------------------------- registry

namespace {

// Joins the groups, completes the work tables and sorts the whole by a depth-first walk over the
// foreign keys.
QList<Tabla> construirTablas()
{
    QList<Tabla> t;
    esquema::tablasGeografia(t);
    esquema::tablasEntidades(t);
    esquema::tablasPersonas(t);
    esquema::tablasCatalogos(t);
    esquema::tablasKardex(t);
    esquema::tablasResumenes(t);
    esquema::tablasPoblacion(t);
    esquema::tablasRedFrio(t);
    esquema::tablasRips(t);
    esquema::tablasMapas(t);
    esquema::tablasAnexo(t);
    esquema::tablasSeguridad(t);
    esquema::tablasEntorno(t);
    esquema::tablasImportacion(t);
    esquema::tablasReportes(t);
    // A work table that declares its own strGUI keeps it; the others get a nullable one of 50
    // characters. This comes before the sorting, which copies the tables.
    for (Tabla& tabla : t)
        if (tabla.esTrabajo() && !tabla.columna(QStringLiteral("strGUI")))
            tabla.texto(QStringLiteral("strGUI"), 50);

    // Order so that every table follows the tables it refers to (the server
    // checks references when a table is created).
    QHash<QString, int> pos;
    // Keys are in lower case because a foreign key may spell the table's name in another way than
    // its definition does.
    for (int i = 0; i < t.size(); ++i)
        pos.insert(t[i].nombre().toLower(), i);
    QList<Tabla> ordenadas;
    QSet<int> hechas, enCurso;
    // Adds a table after the ones it refers to. If A refers to B and B to C, visiting A goes down
    // to C first and the result is C, B, A.
    std::function<void(int)> visitar = [&](int i) {
        // The first set keeps a table from being added twice; the second ends the recursion when
        // references form a circle.
        if (hechas.contains(i) || enCurso.contains(i))
            return;
        enCurso.insert(i);
        for (const ClaveForanea& f : t[i].foraneas()) {
            // A reference to a table outside the list gives -1 and one to the table itself gives
            // i; neither has a say in the order.
            const int j = pos.value(f.tablaRef.toLower(), -1);
            if (j >= 0 && j != i)
                visitar(j);
        }
        enCurso.remove(i);
        hechas.insert(i);
        ordenadas.append(t[i]);
    };
    // Starting from each position in turn reaches the tables nobody refers to, and unrelated
    // tables keep the order of their groups.
    for (int i = 0; i < t.size(); ++i)
        visitar(i);
    return ordenadas;
}

// The declared size of a text column (a text without one is 255 wide on the server).
int largoTexto(const Columna& c)
{
    return c.largo > 0 ? c.largo : 255;
}

QString tipoSql(const Columna& c, char motor)
{
    return Dialecto(motor).tipoColumna(c.tipo, c.largo);
}

}  // namespace

// The list is built at the first call and not changed afterwards, so pointers into it stay valid
// while the program runs. The language makes that first construction happen once even if several
// threads arrive together.
const QList<Tabla>& tablasEsquema()
{
    static const QList<Tabla> tablas = construirTablas();
    return tablas;
}

const Tabla* buscarTabla(const QString& nombre)
{
    // Every look-up by a table's name checks it here (several for each statement a
    // window builds), so the tables are found by their name in lower case.
    // The name as the table spells it is tried first: it spares lowering the
    // case of the name asked for, which nearly every caller spells that way.
    static const QHash<QString, const Tabla*> porNombre = [] {
        // If two definitions differ only by the case of their names, the first one in the list is
        // kept.
        QHash<QString, const Tabla*> h;
        for (const Tabla& t : tablasEsquema())
            if (!h.contains(t.nombre().toLower()))
                h.insert(t.nombre().toLower(), &t);
        return h;
    }();
    // Filled through the map above, so that both spellings lead to the same definition. That map
    // must therefore be declared first.
    static const QHash<QString, const Tabla*> porNombreExacto = [] {
        QHash<QString, const Tabla*> h;
        for (const Tabla& t : tablasEsquema())
            h.insert(t.nombre(), porNombre.value(t.nombre().toLower()));
        return h;
    }();
    if (const auto it = porNombreExacto.constFind(nombre); it != porNombreExacto.cend())
        return *it;
    // Reached only by a name spelled in another case or by an unknown one, which gives nullptr.
    return porNombre.value(nombre.toLower(), nullptr);
}

namespace {

// One column of CREATE TABLE or ALTER TABLE … ADD COLUMN.
QString ddlColumna(const Columna& c, char motor)
{
    // Names are written without quotes, so the server stores them in lower case. That is why the
    // look-ups in its catalog lower the names first.
    QString def = c.nombre + QLatin1Char(' ') + tipoSql(c, motor);
    // The key is declared within the column, as the desktop engine requires for AUTOINCREMENT. The
    // column's own default and NOT NULL are not looked at in this branch.
    if (c.tipo == TipoColumna::Autonumerico) {
        def += motor == kMotorServidor ? QStringLiteral(" PRIMARY KEY")
                                       : QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    } else {
        if (c.noNula)
            def += QStringLiteral(" NOT NULL");
        if (!c.defecto.isEmpty()) {
            // A logical column is a number on the desktop engine: TRUE becomes 1, FALSE becomes 0,
            // and another default, such as one already written as 0, passes unchanged.
            QString d = c.defecto;
            if (c.tipo == TipoColumna::Logico && motor != kMotorServidor)
                d = (d.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) ? QStringLiteral("1")
                    : (d.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) ? QStringLiteral("0")
                                                                                     : d;
            // The default is SQL and not a value: a text default has to bring its own quotes.
            def += QStringLiteral(" DEFAULT ") + d;
        }
    }
    // The server refuses a text longer than its declared size; the desktop engine
    // takes any length, so the size is a check there. length() counts characters
    // of a text, so a name with Ñ is measured as the server measures it.
    if (c.tipo == TipoColumna::Texto && motor != kMotorServidor)
        def += QStringLiteral(" CHECK (length(%1) <= %2)").arg(c.nombre).arg(largoTexto(c));
    return def;
}

// CREATE INDEX of the n-th index of a table (unnamed indexes are named by their place).
QString ddlIndice(const Tabla& t, int n, bool siNoExiste = false)
{
    // Takes the position and not the index itself, because the name of an unnamed index depends on
    // the ones before it.
    const Indice& i = t.indices().at(n);
    // Named indexes do not count. With an unnamed, a named and another unnamed index in table T,
    // the names are ix_T_1, its own, and ix_T_2.
    int sinNombre = 0;
    for (int k = 0; k <= n; ++k)
        if (t.indices().at(k).nombre.isEmpty())
            ++sinNombre;
    const QString nombre = !i.nombre.isEmpty() ? i.nombre : QStringLiteral("ix_%1_%2").arg(t.nombre()).arg(sinNombre);
    QStringList elementos;
    // The extra parentheses are needed because the server takes COALESCE in an index only as a
    // parenthesised expression. Other elements are written as they came, whether column, operator
    // class or expression.
    for (const QString& c : i.columnas)
        elementos.append(i.nuloComoVacio.contains(c, Qt::CaseInsensitive) ? QStringLiteral("(COALESCE(%1, ''))").arg(c)
                                                                          : c);
    return QStringLiteral("CREATE ") + (i.unico ? QStringLiteral("UNIQUE ") : QString()) + QStringLiteral("INDEX ") +
           (siNoExiste ? QStringLiteral("IF NOT EXISTS ") : QString()) + nombre + QStringLiteral(" ON ") + t.nombre() +
           QStringLiteral(" (") + elementos.join(QStringLiteral(", ")) + QLatin1Char(')') +
           (i.condicion.isEmpty() ? QString() : QStringLiteral(" WHERE ") + i.condicion);
}

}  // namespace

// The statements must run in the order given: the table first, then its indexes.
QStringList ddlTabla(const Tabla& t, char motor)
{
    QStringList partes;
    // True when the key is one identity column, which ddlColumna has already marked as PRIMARY
    // KEY. A second clause would make the engine refuse the table.
    const bool autoPk = t.clavePrimaria().size() == 1 && t.columna(t.clavePrimaria().first()) &&
                        t.columna(t.clavePrimaria().first())->tipo == TipoColumna::Autonumerico;
    for (const Columna& c : t.columnas())
        partes.append(ddlColumna(c, motor));
    if (!t.clavePrimaria().isEmpty() && !autoPk)
        partes.append(QStringLiteral("PRIMARY KEY (") + t.clavePrimaria().join(QStringLiteral(", ")) +
                      QLatin1Char(')'));
    for (const ClaveForanea& f : t.foraneas()) {
        QString def = QStringLiteral("FOREIGN KEY (") + f.columnas.join(QStringLiteral(", ")) +
                      QStringLiteral(") REFERENCES ") + f.tablaRef + QStringLiteral(" (") +
                      f.columnasRef.join(QStringLiteral(", ")) + QLatin1Char(')');
        if (f.cascadaBorrar)
            def += QStringLiteral(" ON DELETE CASCADE");
        if (f.cascadaActualizar)
            def += QStringLiteral(" ON UPDATE CASCADE");
        partes.append(def);
    }
    QStringList ddl;
    ddl.append(QStringLiteral("CREATE TABLE ") + t.nombre() + QStringLiteral(" (\n  ") +
               partes.join(QStringLiteral(",\n  ")) + QStringLiteral("\n)"));
    // Indexes left out on the desktop engine still hold their position in the definition, so the
    // names of the others come out the same on both engines.
    for (int n = 0; n < t.indices().size(); ++n)
        if (motor == kMotorServidor || !t.indices().at(n).soloServidor)
            ddl.append(ddlIndice(t, n));
    return ddl;
}

// The only way to the final confirmation is through every statement and the seed data; an earlier
// return leaves the transaction unconfirmed.
bool crearEsquema(Conexion& c)
{
    Transaccion tx(c);
    if (!tx.iniciada())
        return false;
    for (const Tabla& t : tablasEsquema())
        for (const QString& sql : ddlTabla(t, c.motor()))
            if (!c.ejecutar(sql)) {
                // The table's name goes before the engine's own message, which is kept.
                Err().descripcion = t.nombre() + QStringLiteral(": ") + Err().descripcion;
                return false;
            }
    // The seed rows come after all the tables, since they need them to exist.
    if (!esquema::datosIniciales(c))
        return false;
    return tx.confirmar();
}

namespace {

// The connection's role, quoted as a GRANT takes it (the server quotes it itself).
QString rolServidor(Conexion& c, bool* ok)
{
    // quote_ident adds quotes only where the name needs them: ana stays as it is, while Ana comes
    // back within double quotes, ready to be pasted into a GRANT.
    return c.escalar(QStringLiteral("SELECT quote_ident(current_user)"), {}, ok).toString();
}

// What a role that may not use some tables of the program is told: which, and the
// statements that a server administrator runs to mend it.
void faltanPermisosTablas(const QString& rol, const QList<const Tabla*>& tablas)
{
    // Each table gives one line such as GRANT SELECT, INSERT ON T TO ana; with the list its
    // definition declares, so tables that need less ask for less.
    QStringList nombres, concesiones;
    for (const Tabla* t : tablas) {
        nombres.append(t->nombre());
        concesiones.append(QStringLiteral("GRANT ") + t->privilegios() + QStringLiteral(" ON ") + t->nombre() +
                           QStringLiteral(" TO ") + rol + u';');
    }
    Err().fijar(ClaseError::Otro,
                QStringLiteral("El usuario ") + rol + QStringLiteral(" del servidor no tiene los permisos que esta "
                                                                     "versión de VAKELOR necesita sobre ") +
                    (tablas.size() == 1 ? QStringLiteral("la tabla ") : QStringLiteral("las tablas ")) +
                    nombres.join(QStringLiteral(", ")) +
                    QStringLiteral(".\n\nPida al administrador del servidor que ejecute en esta base de datos:\n\n") +
                    concesiones.join(u'\n') +
                    QStringLiteral("\n\nDespués vuelva a iniciar VAKELOR."),
                kErrorPermisoServidor);
}

// On the server, before the update touches anything: the role may create the tables
// the database lacks and read the ones it has. A role that worked with an earlier
// release may have neither right on what this one brings.
bool permisosActualizacion(Conexion& c, const QList<Tabla>& tablas, const QSet<QString>& existentes)
{
    // Used when a query could not be answered. The result is false without kErrorPermisoServidor,
    // and the caller then adds its own heading to the error.
    auto fallo = [] { return false; };
    bool ok = true;
    // What the server holds, whatever the role may see: the table list a role is
    // given leaves out the tables it holds no right on.
    const Filas filas = c.consultar(
        QStringLiteral("SELECT c.relname AS tabla, CASE WHEN has_table_privilege(c.oid, 'SELECT') THEN 1 ELSE 0 END "
                       "AS lee FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p')"),
        {}, &ok);
    if (!ok)
        return fallo();
    // The second set is part of the first: tables that exist but that the role may not read.
    QSet<QString> enServidor, sinLeer;
    for (const Fila& f : filas) {
        enServidor.insert(f.texto(u"tabla").toLower());
        if (f.entero(u"lee") == 0)
            sinLeer.insert(f.texto(u"tabla").toLower());
    }
    QStringList faltantes;
    QList<const Tabla*> nuevas;
    // A name found in either source counts as present. A table that exists but is hidden from the
    // role is thus not announced as missing; it is reported further down as unreadable.
    for (const Tabla& t : tablas)
        if (!enServidor.contains(t.nombre().toLower()) && !existentes.contains(t.nombre().toLower())) {
            faltantes.append(t.nombre());
            nuevas.append(&t);
        }
    // The right to create is asked about only when something has to be created, so a role without
    // it can still work with a complete database.
    if (!faltantes.isEmpty()) {
        const std::optional<Fila> f = c.primeraFila(
            QStringLiteral("SELECT CASE WHEN has_schema_privilege(current_schema(), 'CREATE') THEN 1 ELSE 0 END "
                           "AS crea, quote_ident(current_schema()) AS esquema"),
            {}, &ok);
        if (!ok || !f)
            return fallo();
        if (f->entero(u"crea") == 0) {
            const QString rol = rolServidor(c, &ok);
            if (!ok)
                return fallo();
            // These grants cannot run yet, as the tables do not exist. The message therefore
            // places them after the first start by the database's owner, and offers CREATE on the
            // schema as the other way.
            QStringList concesiones;
            for (const Tabla* t : nuevas)
                concesiones.append(QStringLiteral("GRANT ") + t->privilegios() + QStringLiteral(" ON ") +
                                   t->nombre() + QStringLiteral(" TO ") + rol + u';');
            const bool una = faltantes.size() == 1;
            Err().fijar(
                ClaseError::Otro,
                QStringLiteral("Esta versión de VAKELOR necesita en la base de datos ") +
                    (una ? QStringLiteral("la tabla ") : QStringLiteral("las tablas ")) +
                    faltantes.join(QStringLiteral(", ")) + (una ? QStringLiteral(", que aún no existe") :
                                                                   QStringLiteral(", que aún no existen")) +
                    QStringLiteral(", y el usuario ") + rol +
                    QStringLiteral(" del servidor no tiene permiso para crear tablas (CREATE en el esquema ") +
                    f->texto(u"esquema") +
                    QStringLiteral(").\n\nInicie primero esta versión en el equipo que se conecta con el usuario "
                                   "dueño de la base de datos: allí VAKELOR ") +
                    (una ? QStringLiteral("la crea") : QStringLiteral("las crea")) +
                    QStringLiteral(". Después, pida al administrador del servidor que ejecute en esta base de "
                                   "datos:\n\n") +
                    concesiones.join(u'\n') +
                    QStringLiteral("\n\nO bien, para que este equipo ") +
                    (una ? QStringLiteral("la cree") : QStringLiteral("las cree")) +
                    QStringLiteral(", que el administrador del servidor ejecute antes:\n\nGRANT CREATE ON SCHEMA ") +
                    f->texto(u"esquema") + QStringLiteral(" TO ") + rol +
                    QStringLiteral(";\n\nDespués vuelva a iniciar VAKELOR."),
                kErrorPermisoServidor);
            return false;
        }
    }
    // The tables of the program the role may not read: the update reads each one.
    QList<const Tabla*> cerradas;
    // Only tables of the definition are looked at: an unreadable table that belongs to something
    // else does not stop the update.
    for (const Tabla& t : tablas)
        if (sinLeer.contains(t.nombre().toLower()))
            cerradas.append(&t);
    if (cerradas.isEmpty())
        return true;
    const QString rol = rolServidor(c, &ok);
    if (!ok)
        return fallo();
    faltanPermisosTablas(rol, cerradas);
    return false;
}

}  // namespace

bool permisosTabla(Conexion& c, const QString& tabla)
{
    if (c.motor() != kMotorServidor)
        return true;
    const Tabla* t = buscarTabla(tabla);
    // A table outside the definition declares no privileges, so there is nothing to check and the
    // answer is true.
    if (!t)
        return true;
    bool ok = true;
    // Asked one by one because has_table_privilege, given a list, is true as soon as one of them
    // is held. The separator is a comma and one space, so privilegios() must be written that way.
    for (const QString& privilegio : t->privilegios().split(QStringLiteral(", "))) {
        const QVariant tiene =
            c.escalar(QStringLiteral("SELECT CASE WHEN has_table_privilege(CAST(? AS TEXT), CAST(? AS TEXT)) "
                                     "THEN 1 ELSE 0 END"),
                      {t->nombre().toLower(), privilegio}, &ok);
        // The server also raises an error here if the table does not exist. The number in Err()
        // tells this case from a missing privilege.
        if (!ok)
            return false;
        if (tiene.toInt() == 0) {
            const QString rol = rolServidor(c, &ok);
            if (!ok)
                return false;
            // The first privilege missing ends the check, but the message grants the table's whole
            // list, so that one visit to the administrator is enough.
            faltanPermisosTablas(rol, {t});
            return false;
        }
    }
    return true;
}

bool actualizarEsquema(Conexion& c, QStringList* cambios)
{
    return actualizarEsquema(c, tablasEsquema(), cambios);
}

// For each table the order is: create it whole, or else add its columns and then the indexes,
// which may use those new columns.
bool actualizarEsquema(Conexion& c, const QList<Tabla>& tablas, QStringList* cambios)
{
    // Puts the place before the message already in Err(), so it has to be called before another
    // operation changes that error.
    auto fallo = [](const QString& donde) {
        Err().descripcion = QStringLiteral("No se pudo actualizar la estructura de la base de datos (") + donde +
                            QStringLiteral("): ") + Err().descripcion;
        return false;
    };
    QStringList hechos;
    Transaccion tx(c);
    if (!tx.iniciada())
        return fallo(QStringLiteral("inicio"));
    // Names are compared in lower case: the server folds unquoted names.
    Err().limpiar();
    QSet<QString> existentes;
    for (const QString& t : c.tablas())
        existentes.insert(t.toLower());
    // The list of tables comes without a success flag, so a failure shows only in Err(). It was
    // cleared just before, or an old error would be taken for this one; an empty list alone means
    // a database without tables.
    if (Err().hay())
        return fallo(QStringLiteral("lista de tablas"));
    // The role's rights are said as such, in place of the server's words at the first
    // statement they stop.
    if (c.motor() == kMotorServidor && !permisosActualizacion(c, tablas, existentes))
        return Err().numero == kErrorPermisoServidor ? false : fallo(QStringLiteral("permisos"));

    // The list must come in creation order: a new table may refer to one created a few turns
    // earlier in this loop.
    for (const Tabla& t : tablas) {
        // ddlTabla brings the indexes too, so a table just created needs none of the steps below.
        if (!existentes.contains(t.nombre().toLower())) {
            for (const QString& sql : ddlTabla(t, c.motor()))
                if (!c.ejecutar(sql))
                    return fallo(t.nombre());
            hechos.append(t.nombre());
            continue;
        }
        ColumnasResultado registro;
        // The condition is never true, so no rows travel and only the column descriptions come
        // back. It is the same on both engines, and it needs the right to read the table.
        if (!c.columnasDe(QStringLiteral("SELECT * FROM ") + t.nombre() + QStringLiteral(" WHERE 1 = 0"), {}, registro))
            return fallo(t.nombre());
        QSet<QString> columnas;
        for (const ColumnaResultado& col : registro)
            columnas.insert(col.nombre.toLower());
        QStringList agregadas;
        for (const Columna& col : t.columnas()) {
            if (columnas.contains(col.nombre.toLower()))
                continue;
            const QString donde = t.nombre() + u'.' + col.nombre;
            // An identity key cannot be added to a table that has rows as an ordinary column can,
            // so the update stops here. The error is set first because fallo() builds on its text.
            if (col.tipo == TipoColumna::Autonumerico) {
                Err().fijar(ClaseError::Otro, QStringLiteral("falta la clave de la tabla"));
                return fallo(donde);
            }
            // Rows already there take the default; a required column without one
            // is added nullable, since the rows have no value to give it.
            Columna nueva = col;
            if (nueva.defecto.isEmpty())
                nueva.noNula = false;
            if (!c.ejecutar(QStringLiteral("ALTER TABLE ") + t.nombre() + QStringLiteral(" ADD COLUMN ") +
                            ddlColumna(nueva, c.motor())))
                return fallo(donde);
            agregadas.append(col.nombre);
            hechos.append(donde);
        }
        // The indexes over a new column, which cannot have existed before it.
        for (int n = 0; n < t.indices().size(); ++n) {
            const Indice& i = t.indices().at(n);
            // The two kinds skipped here are handled by the loops below, by name: their elements
            // may be more than a bare column name and would not match the list of added columns.
            if (i.soloServidor || i.expresion)
                continue;
            // If b was added, an index on a and b is made and one on a alone is left as it is. The
            // test comes first, so no statement runs for the second.
            if (std::any_of(i.columnas.begin(), i.columnas.end(),
                            [&](const QString& x) { return agregadas.contains(x, Qt::CaseInsensitive); }) &&
                !c.ejecutar(ddlIndice(t, n, true)))
                return fallo(t.nombre());
        }
        // The server's own indexes, which a database made before them lacks.
        for (int n = 0; n < t.indices().size() && c.motor() == kMotorServidor; ++n) {
            // The engine is part of the loop's condition, so on the desktop engine the body does
            // not run.
            const Indice& i = t.indices().at(n);
            if (!i.soloServidor)
                continue;
            bool ok = true;
            // The statement below already says IF NOT EXISTS; the count is asked so that the list
            // of changes names only indexes really made.
            const QVariant hay = c.escalar(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = "
                                                          "current_schema() AND tablename = ? AND indexname = ?"),
                                           {t.nombre().toLower(), i.nombre.toLower()}, &ok);
            if (!ok)
                return fallo(t.nombre());
            if (hay.toLongLong() > 0)
                continue;
            if (!c.ejecutar(ddlIndice(t, n, true)))
                return fallo(t.nombre());
            hechos.append(t.nombre() + u'.' + i.nombre);
        }
        // The expression indexes, which a database made before them lacks.
        for (int n = 0; n < t.indices().size(); ++n) {
            const Indice& i = t.indices().at(n);
            if (!i.expresion)
                continue;
            bool ok = true;
            // The desktop engine keeps names as they were written, hence lower() on its side, and
            // an index name is unique in its whole database, so the table is not asked for.
            const QVariant hay =
                c.motor() == kMotorServidor
                    ? c.escalar(QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                                               "AND tablename = ? AND indexname = ?"),
                                {t.nombre().toLower(), i.nombre.toLower()}, &ok)
                    : c.escalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                               "lower(name) = ?"),
                                {i.nombre.toLower()}, &ok);
            if (!ok)
                return fallo(t.nombre());
            if (hay.toLongLong() > 0)
                continue;
            if (!c.ejecutar(ddlIndice(t, n, true)))
                return fallo(t.nombre());
            // Indexes are listed as table.index, in the same form as an added column.
            hechos.append(t.nombre() + u'.' + i.nombre);
        }
    }
    if (!tx.confirmar())
        return fallo(QStringLiteral("confirmación"));
    // Filled only after the confirmation: on a failure the caller's list stays as it was, and on
    // success its earlier content is replaced.
    if (cambios)
        *cambios = hechos;
    return true;
}

}  // namespace vk
