// The homologation and mass change on both engines, without the window: renames
// and merges of every kind of code over a small registry, the sums of summary
// rows, the rows kept where both codes had one, the fridges and readings that move
// whole (renumbered where the number is taken), the kept appointment that wins a
// clash, the lot that both codes hold, localities and areas rewritten in place (no
// person deleted, every column kept), the mass changes, a failure at any table
// leaving everything as it was, and the rewrite registry against the schema.
#include "FixturaHomologacion.h"
#include "ModHomologacion.h"

#include <QRegularExpression>

using namespace vk;
using namespace vk::prueba;

namespace {

// Fills only the code fields, which modes 11 to 15 need. `lugar` is read by position (country,
// department, municipality, locality) and may stop early: insurers, institutions and syringes pass
// none, localities the first three, areas all four.
ResultadoHomologacion correr(int modo, const QString& actual, const QString& nuevo, const QStringList& lugar = {})
{
    SolicitudHomologacion s;
    s.modo = modo;
    s.actual = actual;
    s.nuevo = nuevo;
    if (lugar.size() > 0) s.pais = lugar[0];
    if (lugar.size() > 1) s.depto = lugar[1];
    if (lugar.size() > 2) s.mpio = lugar[2];
    if (lugar.size() > 3) s.locali = lugar[3];
    return EjecutarHomologacion(s);
}

// Rows of the registry of that kind that still hold the code (within the place
// for localities and areas); the catalogue row counts only when `catalogo`.
int filasConCodigo(ClaseCodigo clase, const QString& codigo, bool catalogo = true, const QStringList& lugar = {})
{
    // Entry 0 of a registry is its catalogue table, which registro_cubre_el_esquema checks, so
    // starting at 1 is what leaves the catalogue out. The merges of localities and areas need
    // that, because there the old catalogue row stays.
    int n = 0;
    const auto& reg = registroCodigos(clase);
    for (int i = catalogo ? 0 : 1; i < reg.size(); ++i) {
        // The pointer is used without a test because registro_cubre_el_esquema requires every
        // registry entry to name a table and column of the schema.
        const Tabla* t = buscarTabla(reg[i].tabla);
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t->nombre(), reg[i].columna);
        QVariantList v{codigo};
        static const char* const cols[] = {"strCodPais", "strCodDepto", "strCodMpio", "strCodLocali"};
        // The place parts pair with the column names by position, so `lugar` must follow the order
        // of `cols` and hold at most four values. For localities, kLugar adds three conditions;
        // for areas the locality is the fourth.
        for (int k = 0; k < lugar.size(); ++k) {
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(cols[k]));
            v << lugar[k];
        }
        const int c = contarH(sql, v);
        // Callers compare the total with 0, which would not say where a code was left behind. The
        // warning names the table and column, so a failed comparison can be traced.
        if (c != 0)
            qWarning("%s.%s: %d filas con %s", qPrintable(reg[i].tabla), qPrintable(reg[i].columna), c,
                     qPrintable(codigo));
        n += c;
    }
    return n;
}

// Row count of each watched table. Equal counts before and after a rename, together with
// filasConCodigo giving 0, show that rows were rewritten and that no table gained or lost any.
QHash<QString, int> conteos()
{
    QHash<QString, int> r;
    for (const QString& t : tablasVigiladas())
        r.insert(t, contarH(QStringLiteral("SELECT COUNT(*) FROM ") + t));
    return r;
}

// Deletions of persons are written down, on either engine.
bool vigilarBorradosPersonas()
{
    // The log table comes first because the triggers insert into it. A test calls this after the
    // fixture and before the run, then expects vk_borrados to be empty.
    if (!fijarH(QStringLiteral("CREATE TABLE vk_borrados (strNumDoc VARCHAR(20))")))
        return false;
    // PostgreSQL keeps the body of a trigger in a function, so the function must exist before the
    // trigger. RETURN OLD lets the delete go on: a BEFORE DELETE trigger that returns null would
    // cancel it, and the watch would change what it observes.
    if (gConexion.esServidor())
        return fijarH(QStringLiteral("CREATE FUNCTION vk_anotar() RETURNS trigger AS $$ BEGIN "
                                     "INSERT INTO vk_borrados VALUES (OLD.strNumDoc); RETURN OLD; END $$ "
                                     "LANGUAGE plpgsql")) &&
               fijarH(QStringLiteral("CREATE TRIGGER vk_anotar BEFORE DELETE ON tblUsuarios FOR EACH ROW "
                                     "EXECUTE FUNCTION vk_anotar()"));
    // SQLite takes the body inside the trigger itself and needs no return value; the delete goes
    // on after the insert.
    return fijarH(QStringLiteral("CREATE TRIGGER vk_anotar BEFORE DELETE ON tblUsuarios BEGIN "
                                 "INSERT INTO vk_borrados VALUES (OLD.strNumDoc); END"));
}

// Every insert, update and delete of the table fails, as a database that refuses it.
bool rechazarCambios(const QString& tabla)
{
    // The PostgreSQL trigger is per row, so it raises when a statement reaches a row; an update or
    // delete that matches no row passes. The table therefore has to hold a row that the run
    // writes.
    if (gConexion.esServidor())
        return fijarH(QStringLiteral("CREATE OR REPLACE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN "
                                     "RAISE EXCEPTION 'cambio rechazado'; END $$ LANGUAGE plpgsql")) &&
               fijarH(QStringLiteral("CREATE TRIGGER vk_rechazo BEFORE INSERT OR UPDATE OR DELETE ON %1 "
                                     "FOR EACH ROW EXECUTE FUNCTION vk_rechazo()")
                          .arg(tabla));
    // A SQLite trigger answers to one event, so there is one for each, such as vk_rechazo_INSERT
    // BEFORE INSERT. RAISE(ABORT) undoes the failing statement but leaves the transaction open, so
    // restoring the tables written earlier is left to the run's own rollback.
    for (const char* que : {"INSERT", "UPDATE", "DELETE"})
        if (!fijarH(QStringLiteral("CREATE TRIGGER vk_rechazo_%1 BEFORE %1 ON %2 BEGIN "
                                   "SELECT RAISE(ABORT, 'cambio rechazado'); END")
                        .arg(QLatin1String(que), tabla)))
            return false;
    return true;
}

// A person's row as text, without the columns named.
QString persona(const QString& doc, const QStringList& sin = {})
{
    // The select takes every column, so a column added to the schema later enters the comparison
    // without a change here.
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblUsuarios WHERE strNumDoc = ?"), {doc});
    if (!f)
        return {};
    // Each part is written as name=value with the name in lower case, since engines may report the
    // case of names differently. The names in `sin` are matched without regard to case for the
    // same reason. A missing person gives an empty text.
    QStringList r;
    for (int i = 0; i < f->columnas(); ++i)
        if (!sin.contains(f->nombreColumna(i), Qt::CaseInsensitive))
            r << f->nombreColumna(i).toLower() + QLatin1Char('=') + f->texto(i);
    return r.join(u'|');
}

int entero(const QString& sql, const QVariantList& v = {})
{
    return contarH(sql, v);
}

// First value of the query as text, for comparisons of names and codes; a null value becomes an
// empty text.
QString texto(const QString& sql, const QVariantList& v = {})
{
    return gConexion.escalar(sql, v).toString();
}

// Country, department and municipality, in the order that correr and filasConCodigo read them. The
// area tests append the locality as the fourth part.
const QStringList kLugar{"057", "05", "001"};

// The snapshot of a table as a run should leave it: `cambiar` gets each row by
// (lower-case) column name and rewrites it, or returns false where the row goes.
QStringList rehecha(const QString& tabla, const QStringList& filas,
                    const std::function<bool(QHash<QString, QString>&)>& cambiar)
{
    // The schema's column order is the key to a snapshot row: value i of the split line belongs to
    // column i, and the row is joined again in that same order.
    const QList<Columna>& cols = buscarTabla(tabla)->columnas();
    QStringList r;
    for (const QString& fila : filas) {
        const QStringList v = fila.split(u'|');
        // A value that itself holds the separator, or a snapshot of another shape, would shift the
        // columns. Returning one marked line instead makes the caller's comparison fail and shows
        // the row concerned.
        if (v.size() != cols.size())
            return {QStringLiteral("fila ilegible: ") + fila};
        QHash<QString, QString> f;
        // Keys are lower case, so `cambiar` must use lower-case names. A key that is no column
        // would be lost without notice, because the row is rebuilt from the schema's columns
        // alone.
        for (int i = 0; i < cols.size(); ++i)
            f.insert(cols[i].nombre.toLower(), v[i]);
        if (!cambiar(f))
            continue;
        QStringList w;
        for (const Columna& c : cols)
            w << f.value(c.nombre.toLower());
        r << w.join(u'|');
    }
    // A rewritten code can change a row's place in the order, so the lines are sorted again before
    // the list is compared, item by item, with a new snapshot.
    r.sort();
    return r;
}

// The rows of A under B, each equipment of A under the number it takes at B.
QStringList equiposMovidos(const QString& tabla, const QStringList& filas, const QHash<QString, QString>& numeros)
{
    // Works for both tblEquiFrio and tblmeditempint because their institution and equipment
    // columns have the same names in lower case. With the map 01 to 03, A's 01 becomes B's 03
    // while A's 02, absent from the map, keeps its number. Rows of other institutions pass
    // unchanged.
    return rehecha(tabla, filas, [&](QHash<QString, QString>& f) {
        if (f.value("strcodprestador") == kIpsA) {
            f["strcodprestador"] = kIpsB;
            f["strcodequipo"] = numeros.value(f.value("strcodequipo"), f.value("strcodequipo"));
        }
        return true;
    });
}

bool equipo(const QString& ips, const QString& numero, const QString& nombre)
{
    return filaH("tblEquiFrio", {{"strCodEquipo", numero}, {"strCodPrestador", ips}, {"strNomEquipo", nombre}});
}

// Year, month and hour are fixed, so the readings of one fridge differ by the day and by
// logjornada, which `manana` sets. Two calls for the same day need different values of it to be
// two readings.
bool lectura(const QString& ips, const QString& numero, const QString& dia, const QString& valor, bool manana = true)
{
    return filaH("tblmeditempint", {{"strcodequipo", numero}, {"strcodprestador", ips}, {"strañotemp", "2024"},
                                    {"strmestemp", "01"}, {"strdiatemp", dia}, {"strhoratemp", "07"},
                                    {"strvaltemp", valor}, {"logjornada", manana}, {"strrespmedi", "ENFERMERA"}});
}

}  // namespace

// Most tests take the engine from their _data slot and follow one order: open the engine, call
// preparar, add the rows of the case, record the state, run, compare. What is added after the
// recording would show up as a change made by the run.
class TstHomologacion : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // Needs an open connection, because the fixture writes its rows there. It returns a bool for
    // the caller to check with QVERIFY: a QVERIFY in here would leave this helper but not the
    // test. Globals and the last error are cleared so that one case does not start with the
    // remains of another.
    bool preparar()
    {
        ReiniciarGlobales();
        Err().limpiar();
        return fixturaHomologacion();
    }

private slots:
    // Qt Test calls this after every test row, including one that failed or returned early, so the
    // next row opens its engine anew.
    void cleanup() { gConexion.cerrar(); }

    // Every permanent column that holds one of the five codes is rewritten or its
    // table is excluded on purpose.
    void registro_cubre_el_esquema()
    {
        // One kind of code: the registry it belongs to, the pattern its column names follow, and
        // the catalogue table expected first in that registry.
        struct Clase {
            ClaseCodigo clase;
            QRegularExpression nombre;
            QString catalogo;
        };
        // Patterns accept names with or without the str prefix in any case. The insurer pattern
        // has no end anchor, so a name that goes on after "admin" is also taken; the others must
        // match the whole name. A new column that matches has to be registered or its table
        // excluded, or this test fails.
        const QList<Clase> clases{
            {ClaseCodigo::Administradora, QRegularExpression("^(str)?cod_?admin", QRegularExpression::CaseInsensitiveOption),
             "tblEntidadesAdmin"},
            {ClaseCodigo::Prestadora,
             QRegularExpression("^((str)?cod(prestador|ips)|codigoips)$", QRegularExpression::CaseInsensitiveOption),
             "tblPrestador"},
            {ClaseCodigo::Jeringa,
             QRegularExpression("^(str)?cod(insumo|jer|producto|prod)$", QRegularExpression::CaseInsensitiveOption),
             "tblInsumos"},
            {ClaseCodigo::Localidad, QRegularExpression("^(str)?codlocali$", QRegularExpression::CaseInsensitiveOption),
             "tblLocalidades"},
            {ClaseCodigo::Area, QRegularExpression("^(str)?codarea$", QRegularExpression::CaseInsensitiveOption),
             "tblAreas"},
        };
        // Missing columns are gathered over all five kinds and reported together at the end, so
        // one failed run gives the full list.
        QStringList faltan;
        for (const Clase& c : clases) {
            const auto& reg = registroCodigos(c.clase);
            const auto registrada = [&reg](const QString& t, const QString& col) {
                for (const ColumnaCodigo& e : reg)
                    if (e.tabla.compare(t, Qt::CaseInsensitive) == 0 && e.columna.compare(col, Qt::CaseInsensitive) == 0)
                        return true;
                return false;
            };
            // Every entry names a column of the schema.
            for (const ColumnaCodigo& e : reg) {
                // This is the check from registry to schema; the loop over the schema's tables
                // further down goes the other way. Both are needed: the first finds entries that
                // name nothing, the second finds columns nobody registered.
                const Tabla* t = buscarTabla(e.tabla);
                QVERIFY2(t && t->columna(e.columna), qPrintable(e.tabla + "." + e.columna));
                // The lookup may succeed with another spelling, so the exact name is compared as
                // well.
                QCOMPARE(t->nombre(), e.tabla);
            }
            // The order matters beyond this test: filasConCodigo skips entry 0 as the catalogue,
            // and the foreign key search below takes the code column from it.
            QCOMPARE(reg.first().tabla, c.catalogo);
            for (const Tabla& t : tablasEsquema()) {
                if (!exclusionHomologacion(t.nombre()).isEmpty())
                    continue;
                QStringList columnas;
                for (const Columna& col : t.columnas())
                    if (c.nombre.match(col.nombre).hasMatch())
                        columnas << col.nombre;
                // A reference to the catalogue holds its code, whatever the column's name.
                for (const ClaveForanea& fk : t.foraneas())
                    if (fk.tablaRef.compare(c.catalogo, Qt::CaseInsensitive) == 0)
                        for (int i = 0; i < fk.columnas.size(); ++i)
                            if (fk.columnasRef[i].compare(reg.first().columna, Qt::CaseInsensitive) == 0)
                                columnas << fk.columnas[i];
                for (const QString& col : columnas)
                    if (!registrada(t.nombre(), col))
                        faltan << t.nombre() + "." + col;
            }
        }
        // A column can be found twice, by its name and by its foreign key.
        faltan.removeDuplicates();
        QVERIFY2(faltan.isEmpty(), qPrintable(faltan.join(", ")));
        // What is left out is left out for a reason.
        for (const char* t : {"rpt_InfoUsr", "tmp_Auditoria", "tblUsuarios_import", "AnexoTecnico_2", "tbl_ErroresImportacion"})
            QVERIFY2(!exclusionHomologacion(QString::fromUtf8(t)).isEmpty(), t);
        QVERIFY(exclusionHomologacion("tblUsuarios").isEmpty());
    }

    void administradora_renombrar_data() { VK_DATOS_MOTORES(); }
    void administradora_renombrar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        const auto antes = conteos();
        // EPS009 is not in the catalogue, so this is a rename: `fusion` stays false, the catalogue
        // row itself takes the new code, and it keeps its name, checked below.
        const auto r = correr(kHomAdministradoras, "EPS001", "EPS009");
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QVERIFY(!r.fusion);
        QCOMPARE(filasConCodigo(ClaseCodigo::Administradora, "EPS001"), 0);
        QCOMPARE(conteos(), antes);
        QCOMPARE(texto("SELECT strNomAdmin FROM tblEntidadesAdmin WHERE strCodAdmin = 'EPS009'"), QString("SALUD UNO"));
        QCOMPARE(entero("SELECT COUNT(*) FROM tblRegimenXEps WHERE strCodAdmin = 'EPS009'"), 2);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblRips_Procedim WHERE strCodAdmin = 'EPS009'"), 1);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblUsuarios WHERE strCodAdmin = 'EPS009'"), 2);
    }

    void administradora_fusionar_data() { VK_DATOS_MOTORES(); }
    void administradora_fusionar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        // EPS002 already exists, which makes the same call a merge. Rows that would now share a
        // key have to be added up or dropped, so row counts may fall here, unlike in a rename.
        const auto r = correr(kHomAdministradoras, "EPS001", "EPS002");
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QVERIFY(r.fusion);
        QCOMPARE(filasConCodigo(ClaseCodigo::Administradora, "EPS001"), 0);
        // The new insurer had a regime: the old insurer's regimes are dropped.
        QCOMPARE(entero("SELECT COUNT(*) FROM tblRegimenXEps WHERE strCodAdmin = 'EPS002'"), 1);
        // One cell of each summary: the counts are added.
        QCOMPARE(entero("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodPrestador = ? AND strCodAdmin = 'EPS002'",
                        {kIpsA}),
                 7);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblResumenVacXVac"), 2);
        QCOMPARE(entero("SELECT lngTotal FROM tblResumen_EsqTer WHERE strCodPrestador = ? AND strCodAdmin = 'EPS002'",
                        {kIpsA}),
                 3);
        QCOMPARE(entero("SELECT intTotHCab FROM tblPoblacion WHERE strCodAdmin = 'EPS002'"), 30);
        QCOMPARE(entero("SELECT intNroPersonas FROM tblProgramacion WHERE strCodAdmin = 'EPS002'"), 30);
        // Persons are moved, not merged: the two of EPS001 join the one of EPS002, which gives 3.
        QCOMPARE(entero("SELECT COUNT(*) FROM tblUsuarios WHERE strCodAdmin = 'EPS002'"), 3);
        // Of the two catalogue rows one is left, and filasConCodigo above has shown that it is not
        // EPS001.
        QCOMPARE(entero("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strCodAdmin IN ('EPS001', 'EPS002')"), 1);
    }

    void prestadora_renombrar_data() { VK_DATOS_MOTORES(); }
    void prestadora_renombrar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        // The code carries its place: the first two digits are the department and the next three
        // the municipality. So 123450000099 gives 12 and 345, and the comparison below expects
        // 12/345/HOSPITAL A, with the name kept.
        const QString nuevo = "123450000099";
        const auto antes = conteos();
        const auto r = correr(kHomPrestadoras, kIpsA, nuevo);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(filasConCodigo(ClaseCodigo::Prestadora, kIpsA), 0);
        QCOMPARE(conteos(), antes);
        // The institution and three summaries take the place the new code names.
        QCOMPARE(texto("SELECT strCodDepto || '/' || strCodMpio || '/' || strNomPrestador FROM tblPrestador "
                       "WHERE strCodPrestador = ?",
                       {nuevo}),
                 QString("12/345/HOSPITAL A"));
        // Counts rows whose place differs from 12/345 in either part; 0 means that every row of
        // the institution in these three summaries was moved to the new place.
        for (const char* t : {"tblResumenVacXVac", "tblResumen_MoviXBiol", "tblResumen_MoviXJer"})
            QCOMPARE(entero(QString("SELECT COUNT(*) FROM %1 WHERE strCodPrestador = ? AND "
                                    "(strCodDepto <> '12' OR strCodMpio <> '345')")
                                .arg(t),
                            {nuevo}),
                     0);
        // Other tables keep their place columns.
        QCOMPARE(entero("SELECT COUNT(*) FROM tblResumen_EsqTer WHERE strCodPrestador = ? AND strCodDepto = '05'",
                        {nuevo}),
                 2);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblCitas WHERE strCodPrestador = ? AND strCodMpio = '001'", {nuevo}), 2);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblKardMoviInst WHERE strCodPrestador = ?", {nuevo}), 2);
        // A user's own institution is a reference like the others and has to follow the new code.
        QCOMPARE(texto("SELECT strCodIPS FROM Usuarios WHERE NombreUsuario = 'OPERA'"), nuevo);
    }

    void prestadora_fusionar_data() { VK_DATOS_MOTORES(); }
    void prestadora_fusionar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        const auto r = correr(kHomPrestadoras, kIpsA, kIpsB);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QVERIFY(r.fusion);
        QCOMPARE(filasConCodigo(ClaseCodigo::Prestadora, kIpsA), 0);
        const QVariantList b{kIpsB};
        // Summary cells that meet at the new institution (and its place) add up.
        QCOMPARE(entero("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodPrestador = ? AND strCodAdmin = 'EPS002'", b), 9);
        // This cell has no counterpart to add to under EPS001, or its sum is already 3; either way
        // it must lie under 12/345, the place that goes with B's code.
        QCOMPARE(entero("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodPrestador = ? AND strCodAdmin = 'EPS001' "
                        "AND strCodDepto = '12' AND strCodMpio = '345'", b),
                 3);
        QCOMPARE(entero("SELECT lngEntradas FROM tblResumen_MoviXBiol WHERE strCodPrestador = ?", b), 30);
        QCOMPARE(entero("SELECT lngEntradas FROM tblResumen_MoviXJer WHERE strCodPrestador = ? AND strCodJer = ?", {kIpsB, kJer1}), 80);
        QCOMPARE(entero("SELECT lngAplicadas FROM tblResumen_MoviXJer WHERE strCodPrestador = ? AND strCodJer = ?", {kIpsB, kJer1}), 2);
        QCOMPARE(entero("SELECT lngEntradas FROM tblResumen_MoviXJer WHERE strCodPrestador = ? AND strCodJer = ?", {kIpsB, kJer2}), 40);
        QCOMPARE(entero("SELECT lngTotal FROM tblResumen_EsqTer WHERE strCodPrestador = ? AND strCodAdmin = 'EPS002'", b), 8);
        QCOMPARE(entero("SELECT lngTotalRegistros FROM tblRips_Control WHERE strCodPrestador = ?", b), 7);
        // Association rows: the new institution's row stays, the rest move.
        QCOMPARE(texto("SELECT strNomVacunador FROM tblVacunadores WHERE strCodPrestador = ? AND strCodVacunador = 'V1'", b),
                 QString("PEDRO B"));
        QCOMPARE(entero("SELECT COUNT(*) FROM tblVacunadores WHERE strCodPrestador = ?", b), 2);
        QCOMPARE(texto("SELECT strNomEquipo FROM tblEquiFrio WHERE strCodPrestador = ? AND strCodEquipo = '01'", b),
                 QString("NEVERA B1"));
        // Equipment is not an association: A's fridge 01 takes a free number at B.
        QCOMPARE(texto("SELECT strNomEquipo FROM tblEquiFrio WHERE strCodPrestador = ? AND strCodEquipo = '03'", b),
                 QString("NEVERA A1"));
        QCOMPARE(entero("SELECT COUNT(*) FROM tblEquiFrio WHERE strCodPrestador = ?", b), 3);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblmeditempint WHERE strcodprestador = ?", b), 3);
        // Person 1 has an appointment at both institutions and keeps one of them; citas_cumplidas
        // checks which.
        QCOMPARE(entero("SELECT COUNT(*) FROM tblCitas WHERE strCodPrestador = ?", b), 2);
        // The stock of a merged institution is what its lots hold; its minimum stays.
        QCOMPARE(entero("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ? AND strCodInsumo = ?", {kIpsB, kJer1}), 15);
        QCOMPARE(entero("SELECT lngCantMinima_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ? AND strCodInsumo = ?", {kIpsB, kJer1}), 2);
        QCOMPARE(entero("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ? AND strCodInsumo = ?", {kIpsB, kJer2}), 7);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblKardeencabeinst WHERE strCodPrestador = ?", b), 3);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodPrestador = ?", b), 1);
    }

    void lote_en_los_dos_codigos_data() { VK_DATOS_MOTORES(); }
    void lote_en_los_dos_codigos()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        // The fixture already has lot L1 of this syringe at A. With the same lot at B, a merge
        // would have to make one lot of two, and the run refuses instead. The lot is added before
        // the snapshot so that it counts as part of the earlier state.
        QVERIFY(lote(kIpsB, kJer1, "L1", 1));
        const auto antes = instantaneas(tablasVigiladas());
        const auto r = correr(kHomPrestadoras, kIpsA, kIpsB);
        QVERIFY(!r.ok);
        // A refusal is reported in `rechazo`, apart from `error`, which fallo_en_cada_tabla
        // expects for a failure of the database.
        QCOMPARE(r.rechazo, QString("El lote L1 del insumo JER00000001 existe con los dos códigos; no se realizó la Actualización"));
        QCOMPARE(instantaneas(tablasVigiladas()), antes);
        // The same for syringes: a lot of one institution under both syringes.
        QVERIFY(lote(kIpsA, kJer2, "L1", 2));
        const auto antes2 = instantaneas(tablasVigiladas());
        const auto r2 = correr(kHomJeringas, kJer1, kJer2);
        QVERIFY(!r2.ok);
        QVERIFY(r2.rechazo.startsWith("El lote L1 del insumo "));
        QCOMPARE(instantaneas(tablasVigiladas()), antes2);
        // No transaction may stay open after a refusal, or later work on this connection would run
        // inside it.
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
    }

    // Merging A into B: each fridge of A and every one of its readings (a reading of
    // the same day as one of B's fridge of that number included) moves under B, under
    // its own number where B does not use it and under the first number free at both
    // where B does; with no number left the run is refused before any write.
    void equipos_de_frio_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QStringList>("numerosB");  // B's fridges, each read on A's first day
        QTest::addColumn<QStringList>("renumerados");  // "A's number>its number at B"
        QStringList lleno;
        // All two-digit numbers from 01 to 99, padded with a zero, so that B leaves none free.
        for (int n = 1; n <= 99; ++n)
            lleno << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            // B uses just 05, so A's 01 and 02 keep their numbers and the list of renumbered
            // fridges is empty.
            QTest::addRow("%c-libres", m) << m << QStringList{"05"} << QStringList{};
            QTest::addRow("%c-uno-ocupado", m) << m << QStringList{"01"} << QStringList{"01>03"};
            // B uses 01, 02 and 03, so A's 01 takes 04. That number is then taken too, and A's 02
            // goes on to 05. AB shows that a code which is not a number does not disturb the
            // search.
            QTest::addRow("%c-dos-ocupados", m) << m << QStringList{"01", "02", "03", "AB"}
                                                << QStringList{"01>04", "02>05"};
            // The single dash is a mark of the test itself: it stands for a refused run, as
            // opposed to an empty list, where the run succeeds and renumbers nothing.
            QTest::addRow("%c-sin-numero-libre", m) << m << lleno << QStringList{"-"};
        }
    }
    void equipos_de_frio()
    {
        QFETCH(QStringList, numerosB);
        QFETCH(QStringList, renumerados);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        // B's fridges as the case has them; A keeps the fixture's 01 (read on days 01
        // and 05, morning and afternoon) and 02.
        QVERIFY(fijarH("DELETE FROM tblmeditempint WHERE strcodprestador = ?", {kIpsB}));
        QVERIFY(fijarH("DELETE FROM tblEquiFrio WHERE strCodPrestador = ?", {kIpsB}));
        for (const QString& n : numerosB)
            QVERIFY(equipo(kIpsB, n, "NEVERA B" + n) && lectura(kIpsB, n, "01", "5.0"));
        // Adds to A's fridge 01 a morning and an afternoon reading of one day. They differ in
        // logjornada and value, and both must arrive under B.
        QVERIFY(lectura(kIpsA, "01", "05", "3.5") && lectura(kIpsA, "01", "05", "7.9", false));
        const auto antes = instantaneas(tablasVigiladas());
        const auto r = correr(kHomPrestadoras, kIpsA, kIpsB);
        if (renumerados == QStringList{"-"}) {
            QVERIFY(!r.ok);
            QCOMPARE(r.rechazo, QString("El equipo 01 (NEVERA A1) existe con los dos códigos y no queda un código de "
                                        "equipo libre; no se realizó la Actualización"));
            // The list of new numbers has to be empty as well, so that a caller does not announce
            // changes that were not made.
            QVERIFY(r.equiposRenumerados.isEmpty());
            QCOMPARE(gConexion.profundidadTransaccion(), 0);
            QCOMPARE(instantaneas(tablasVigiladas()), antes);
            return;
        }
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QHash<QString, QString> numeros;
        // Splits a text such as 01>03 into the old number as key and the new one as value, the map
        // that equiposMovidos expects.
        for (const QString& x : renumerados)
            numeros.insert(x.section('>', 0, 0), x.section('>', 1));
        // Every reading and every fridge, whole: A's under B, none lost, none merged.
        QCOMPARE(instantanea("tblmeditempint"), equiposMovidos("tblmeditempint", antes["tblmeditempint"], numeros));
        QCOMPARE(instantanea("tblEquiFrio"), equiposMovidos("tblEquiFrio", antes["tblEquiFrio"], numeros));
        // Every reading of the earlier snapshot must now be B's, which holds because the readings
        // in this test belong to A or B.
        QCOMPARE(entero("SELECT COUNT(*) FROM tblmeditempint WHERE strcodprestador = ?", {kIpsB}),
                 int(antes["tblmeditempint"].size()));
        // The caller learns which fridges took another number.
        QStringList vistos;
        for (const auto& [viejo, nuevo] : r.equiposRenumerados)
            vistos << viejo + ">" + nuevo;
        // The order counts in this comparison: the run has to report the fridges by their old
        // number, 01>04 before 02>05.
        QCOMPARE(vistos, renumerados);
    }

    // Merging A into B with an appointment of person 1 at both: the kept row wins
    // the clash; with both or neither kept B's row stays. Nothing else changes.
    void citas_cumplidas_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QVariant>("cumplidaA");
        QTest::addColumn<QVariant>("cumplidaB");
        QTest::addColumn<QString>("gana");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::addRow("%c-solo-A", m) << m << QVariant("2024/03/02") << QVariant("") << kIpsA;
            // Null and empty text both mean an appointment that was not kept. This row has a null
            // at B where the one before has an empty text, and the result must be the same.
            QTest::addRow("%c-solo-A-B-nula", m) << m << QVariant("2024/03/02") << QVariant() << kIpsA;
            QTest::addRow("%c-solo-B", m) << m << QVariant("") << QVariant("2024/03/06") << kIpsB;
            QTest::addRow("%c-ambas", m) << m << QVariant("2024/03/02") << QVariant("2024/03/06") << kIpsB;
            // Null on one side and empty on the other: neither was kept, so B's row stays, as when
            // both were kept.
            QTest::addRow("%c-ninguna", m) << m << QVariant() << QVariant("") << kIpsB;
        }
    }
    void citas_cumplidas()
    {
        QFETCH(QVariant, cumplidaA);
        QFETCH(QVariant, cumplidaB);
        QFETCH(QString, gana);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        // The two rows of person 1 differ in more than the institution.
        QVERIFY(fijarH("UPDATE tblCitas SET dtmFechaCumplida = ? WHERE strNumDoc = '1' AND strCodPrestador = ?",
                       {cumplidaA, kIpsA}));
        // B's row also gets its own appointment date. If the run kept the right fulfilment date
        // but took the other columns from the losing row, the comparison of whole rows would show
        // it.
        QVERIFY(fijarH("UPDATE tblCitas SET dtmFechaCumplida = ?, dtmFechaCita = '2024/03/05' WHERE strNumDoc = '1' "
                       "AND strCodPrestador = ?",
                       {cumplidaB, kIpsB}));
        const auto antes = instantaneas(tablasVigiladas());
        const auto r = correr(kHomPrestadoras, kIpsA, kIpsB);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        const QString pierde = gana == kIpsA ? kIpsB : kIpsA;
        // The losing row is removed by its institution before the run, so that test has to come
        // before A is rewritten as B. If B loses, its row goes and A's row takes B's code; if A
        // loses, its row goes and B's is left as it was.
        QCOMPARE(instantanea("tblCitas"), rehecha("tblCitas", antes["tblCitas"], [&](QHash<QString, QString>& f) {
                     if (f.value("strnumdoc") == "1" && f.value("strcodprestador") == pierde)
                         return false;
                     if (f.value("strcodprestador") == kIpsA)
                         f["strcodprestador"] = kIpsB;
                     return true;
                 }));
    }

    void jeringa_renombrar_y_fusionar_data() { VK_DATOS_MOTORES(); }
    void jeringa_renombrar_y_fusionar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        const auto antes = conteos();
        auto r = correr(kHomJeringas, kJer1, "JER00000009");
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(filasConCodigo(ClaseCodigo::Jeringa, kJer1), 0);
        QCOMPARE(conteos(), antes);
        QCOMPARE(texto("SELECT strCodInsumo FROM tblVacunas WHERE strCodVacuna = 'VAC001'"), QString("JER00000009"));
        QCOMPARE(texto("SELECT strNomInsumo FROM tblInsumos WHERE strCodInsumo = 'JER00000009'"), QString("JERINGA UNO"));

        // The merge starts from the result of the rename, so it also shows that a renamed code can
        // be homologated again.
        r = correr(kHomJeringas, "JER00000009", kJer2);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QVERIFY(r.fusion);
        QCOMPARE(filasConCodigo(ClaseCodigo::Jeringa, "JER00000009"), 0);
        QCOMPARE(texto("SELECT strCodInsumo FROM tblVacunas WHERE strCodVacuna = 'VAC001'"), kJer2);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblJeringasXBiol"), 1);
        QCOMPARE(entero("SELECT lngEntradas FROM tblResumen_MoviXJer WHERE strCodPrestador = ? AND strCodJer = ?", {kIpsA, kJer2}), 70);
        // Stock is kept per institution and syringe, so the merge gives each institution its own
        // figure: 17 at A here, and 5 at B below.
        QCOMPARE(entero("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ? AND strCodInsumo = ?", {kIpsA, kJer2}), 17);
        QCOMPARE(entero("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = ? AND strCodInsumo = ?", {kIpsB, kJer2}), 5);
        // A supply that is neither of the two codes must still be there after both runs.
        QCOMPARE(entero("SELECT COUNT(*) FROM tblInsumos WHERE strCodInsumo = 'OTR00000001'"), 1);
    }

    void localidad_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("nuevo");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            // The target decides the kind of run: 0009 is not in the catalogue, so the code is
            // renamed; 0002 is, so the two localities are merged.
            QTest::addRow("%c-renombrar", m) << m << QString("0009");
            QTest::addRow("%c-fusionar", m) << m << QString("0002");
        }
    }
    void localidad()
    {
        QFETCH(QString, nuevo);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        QVERIFY(vigilarBorradosPersonas());
        const bool fusion = nuevo == "0002";
        // Persons 1 and 2 live in the old locality, so just their locality column may change.
        // Person 3 lives in another one and is compared whole.
        const QString p1 = persona("1", {"strCodLocali"}), p2 = persona("2", {"strCodLocali"}),
                      p3 = persona("3");
        // The desktop engine's row identity of each person.
        const QString ids = gConexion.esServidor() ? QString() : texto("SELECT GROUP_CONCAT(rowid) FROM tblUsuarios");
        // Not const, because the merge branch lowers the expected counts of the tables where a row
        // is dropped.
        auto antes = conteos();
        const auto r = correr(kHomLocalidades, "0001", nuevo, kLugar);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(r.fusion, fusion);
        // Persons keep every other column, and none was deleted.
        QCOMPARE(persona("1", {"strCodLocali"}), p1);
        QCOMPARE(persona("2", {"strCodLocali"}), p2);
        QCOMPARE(persona("3"), p3);
        QCOMPARE(texto("SELECT strCodLocali FROM tblUsuarios WHERE strNumDoc = '1'"), nuevo);
        QCOMPARE(entero("SELECT logEsquemaCompleto FROM tblUsuarios WHERE strNumDoc = '1'") != 0, true);
        QCOMPARE(entero("SELECT COUNT(*) FROM vk_borrados"), 0);
        if (!gConexion.esServidor())
            QCOMPARE(texto("SELECT GROUP_CONCAT(rowid) FROM tblUsuarios"), ids);
        // After a rename the catalogue must not hold 0001 either. After a merge its row stays
        // there, so the catalogue is left out of the count.
        QCOMPARE(filasConCodigo(ClaseCodigo::Localidad, "0001", !fusion, kLugar), 0);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblHistoria_Vac"), 1);
        if (fusion) {
            // Row 0001 stays; its area and point that 0002 also has are dropped.
            QCOMPARE(entero("SELECT COUNT(*) FROM tblLocalidades WHERE strCodLocali = '0001'"), 1);
            QCOMPARE(texto("SELECT strNomArea FROM tblAreas WHERE strCodLocali = '0002' AND strCodArea = '000001'"),
                     QString("NORTE UNO"));
            // The fixture writes the origin of each row in strcoordY. Here 0002 shows that the
            // target kept its own row; in the rename below, 0001 under locality 0009 shows that
            // the old row was moved.
            QCOMPARE(texto("SELECT strcoordY FROM tblcaractlocali WHERE strcodlocali = '0002'"), QString("0002"));
            antes["tblAreas"] -= 1;
            antes["tblcaractlocali"] -= 1;
            antes["tblcaractarea"] -= 1;
        } else {
            QCOMPARE(texto("SELECT strNomLocali FROM tblLocalidades WHERE strCodLocali = '0009'"), QString("CENTRO"));
            QCOMPARE(texto("SELECT strcoordY FROM tblcaractlocali WHERE strcodlocali = '0009'"), QString("0001"));
        }
        // Both cases give 2. A rename moves areas 000001 and 000002 to 0009. In a merge 0002 keeps
        // its own 000001 and receives 000002, while the other 000001 is dropped.
        QCOMPARE(entero("SELECT COUNT(*) FROM tblAreas WHERE strCodLocali = ?", {nuevo}), 2);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblcaractarea WHERE strcodlocali = ?", {nuevo}), 2);
        QCOMPARE(conteos(), antes);
    }

    void area_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("nuevo");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            // Area 000002 already exists in locality 0001, so this is the merge; 000009 does not,
            // so that is the rename.
            QTest::addRow("%c-renombrar", m) << m << QString("000009");
            QTest::addRow("%c-fusionar", m) << m << QString("000002");
        }
    }
    void area()
    {
        QFETCH(QString, nuevo);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        QVERIFY(vigilarBorradosPersonas());
        const bool fusion = nuevo == "000002";
        const QString p1 = persona("1", {"strCodArea"}), p3 = persona("3");
        auto antes = conteos();
        // An area code is unique just within its locality, so the request needs all four place
        // parts. Without the locality, area 000001 of 0002 would be meant as well.
        const QStringList lugar = kLugar + QStringList{"0001"};
        const auto r = correr(kHomAreas, "000001", nuevo, lugar);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QCOMPARE(r.fusion, fusion);
        QCOMPARE(persona("1", {"strCodArea"}), p1);
        QCOMPARE(texto("SELECT strCodArea FROM tblUsuarios WHERE strNumDoc = '1'"), nuevo);
        // The area of the same code in the other locality is not touched.
        QCOMPARE(persona("3"), p3);
        QCOMPARE(entero("SELECT COUNT(*) FROM vk_borrados"), 0);
        QCOMPARE(filasConCodigo(ClaseCodigo::Area, "000001", !fusion, lugar), 0);
        if (fusion) {
            QCOMPARE(entero("SELECT COUNT(*) FROM tblAreas WHERE strCodLocali = '0001' AND strCodArea = '000001'"), 1);
            QCOMPARE(texto("SELECT strcoordY FROM tblcaractarea WHERE strcodlocali = '0001' AND strCodArea = '000002'"),
                     QString("000002"));
            // Only the characteristics row is lost, because 000002 already has one. The count of
            // tblAreas stays, since the merged area keeps its catalogue row.
            antes["tblcaractarea"] -= 1;
        } else {
            QCOMPARE(texto("SELECT strNomArea FROM tblAreas WHERE strCodLocali = '0001' AND strCodArea = '000009'"),
                     QString("UNO"));
            QCOMPARE(texto("SELECT strcoordY FROM tblcaractarea WHERE strcodlocali = '0001' AND strCodArea = '000009'"),
                     QString("000001"));
        }
        QCOMPARE(conteos(), antes);
    }

    // The mass changes touch exactly the persons (and service records) they name.
    void cambios_masivos_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QString>("bitacora");
        const QString regimenEps = "SELECT strNumDoc || ':' || strCodTipoUsr || strCodAdmin FROM tblUsuarios ORDER BY strNumDoc";
        const QString locali = "SELECT strNumDoc || ':' || strCodLocali || '/' || strCodArea FROM tblUsuarios ORDER BY strNumDoc";
        // The first letter tells the table of each row and also fixes the order: H for the
        // vaccination history, R for the procedures, U for the persons.
        const QString conglo = "SELECT 'U' || strNumDoc || ':' || strCodConglomerado FROM tblUsuarios UNION ALL "
                               "SELECT 'R:' || strCodConglomerado FROM tblRips_Procedim UNION ALL "
                               "SELECT 'H:' || strCodConglomerado FROM tblHistoria_Vac ORDER BY 1";
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            // The change asks for regime 1 and insurer EPS001 together. Person 2 has EPS001 but
            // regime 2, so that row stays 2EPS001, and person 1 goes from 1EPS001 to 2EPS002.
            QTest::addRow("%c-21", m) << m << 21 << regimenEps << "1:2EPS002,2:2EPS001,3:2EPS002"
                                      << "REALIZO CAMBIO MASIVO DE EPS: EPS001 POR :EPS002";
            // Persons 1 and 2 go to locality 0002 and keep their area codes; person 3 was there
            // already.
            QTest::addRow("%c-22", m) << m << 22 << locali << "1:0002/000001,2:0002/000002,3:0002/000001"
                                      << "REALIZO CAMBIO MASIVO DE LOCALIDAD: 0001 POR :0002";
            // Inside locality 0001 person 2 goes from area 000002 to 000001, which person 1
            // already has.
            QTest::addRow("%c-23", m) << m << 23 << locali << "1:0001/000001,2:0001/000001,3:0002/000001"
                                      << "REALIZO CAMBIO MASIVO DE AREAS: 000002 POR :000001";
            // Persons and procedures take C2 while the history keeps C1. This mode has no log
            // line, so the expected text is empty.
            QTest::addRow("%c-25", m) << m << 25 << conglo << "H:C1,R:C2,U1:C2,U2:C2,U3:C2" << "";
        }
    }
    void cambios_masivos()
    {
        QFETCH(int, modo);
        QFETCH(QString, consulta);
        QFETCH(QString, esperado);
        QFETCH(QString, bitacora);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        // One request serves the four modes, each reading its own fields. `actual` and `nuevo` are
        // the only ones that depend on the mode, because localities and areas share them with
        // codes of different length.
        SolicitudHomologacion s;
        s.modo = modo;
        s.pais = "057";
        s.depto = "05";
        s.mpio = "001";
        s.locali = "0001";
        s.actual = modo == 22 ? "0001" : "000002";
        s.nuevo = modo == 22 ? "0002" : "000001";
        s.regimenAnterior = "1";
        s.epsAnterior = "EPS001";
        s.regimenNuevo = "2";
        s.epsNueva = "EPS002";
        s.conglomAnterior = "C1";
        s.conglomNuevo = "C2";
        // A mass change moves persons between localities; unlike a merge or a rename, it must
        // leave the catalogue's row count as it was.
        const auto lugares = entero("SELECT COUNT(*) FROM tblLocalidades");
        const auto r = EjecutarHomologacion(s);
        QVERIFY2(r.ok, qPrintable(r.error.descripcion));
        QStringList filas;
        for (const Fila& f : gConexion.consultar(consulta))
            filas << f.texto(0);
        QCOMPARE(filas.join(','), esperado);
        QCOMPARE(entero("SELECT COUNT(*) FROM tblLocalidades"), lugares);
        QCOMPARE(lineaBitacoraHomologacion(s), bitacora);
    }

    // The new code equal to the current one changes nothing.
    void mismo_codigo_data() { VK_DATOS_MOTORES(); }
    void mismo_codigo()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        const auto antes = instantaneas(tablasVigiladas());
        // These three kinds have codes that need no place; the locality run below passes kLugar.
        for (int modo : {11, 12, 15}) {
            const QString c = modo == 11 ? "EPS001" : modo == 12 ? kIpsA : kJer1;
            const auto r = correr(modo, c, c);
            QVERIFY(r.ok);
            QVERIFY(!r.fusion);
        }
        QVERIFY(correr(13, "0001", "0001", kLugar).ok);
        // The log line of each homologation, written by the window after the commit.
        const QList<QPair<int, QString>> lineas{{11, "CAMBIO CODIGO DE ADMINISTRADORA: A POR :B"},
                                                {12, "CAMBIO CODIGO DE PRESTADORA: A POR :B"},
                                                {13, "CAMBIO CODIGO DE LOCALIDAD: A POR :B"},
                                                {14, "CAMBIO CODIGO DE AREA: A POR :B"},
                                                {15, "CAMBIO CODIGO DE JERINGA: A POR :B"}};
        for (const auto& [modo, linea] : lineas) {
            SolicitudHomologacion s;
            s.modo = modo;
            s.actual = "A";
            s.nuevo = "B";
            QCOMPARE(lineaBitacoraHomologacion(s), linea);
        }
        // Compared after all the runs and all the log lines, so it also shows that building a log
        // line writes nothing to the watched tables.
        QCOMPARE(instantaneas(tablasVigiladas()), antes);
        // EPS001 is in the catalogue, yet the answer is no, because the new code equals the
        // current one. A different code that exists, EPS002, gives yes.
        QVERIFY(!Existe_NuevoCodigo("tblEntidadesAdmin", "strCodAdmin", "EPS001", "EPS001"));
        QVERIFY(Existe_NuevoCodigo("tblEntidadesAdmin", "strCodAdmin", "EPS001", "EPS002"));
        // A quote is a character of the code, never SQL.
        QVERIFY(!Existe_NuevoCodigo("tblEntidadesAdmin", "strCodAdmin", "EPS001", "' OR '1'='1"));
    }

    // A refusal at any table's rewrite leaves every table as it was.
    void fallo_en_cada_tabla_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("tabla");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            // Starts empty for each engine, so both go through the full list. A table in several
            // registries is tested once, under the first kind that names it: tblResumenVacXVac
            // holds an institution and an insurer code and runs in mode 12.
            QStringList vistas;
            for (const auto& [modo, clase] : {std::pair{12, ClaseCodigo::Prestadora}, std::pair{11, ClaseCodigo::Administradora},
                                              std::pair{15, ClaseCodigo::Jeringa}, std::pair{13, ClaseCodigo::Localidad},
                                              std::pair{14, ClaseCodigo::Area}})
                for (const ColumnaCodigo& e : registroCodigos(clase)) {
                    if (vistas.contains(e.tabla))
                        continue;
                    vistas << e.tabla;
                    QTest::addRow("%c-%d-%s", m, modo, qPrintable(e.tabla)) << m << modo << e.tabla;
                }
        }
    }
    void fallo_en_cada_tabla()
    {
        QFETCH(int, modo);
        QFETCH(QString, tabla);
        VK_ABRIR_MOTOR(bd);
        QVERIFY(preparar());
        // The triggers come after the fixture, because otherwise they would refuse the fixture's
        // own inserts into this table.
        QVERIFY(rechazarCambios(tabla));
        const auto antes = instantaneas(tablasVigiladas());
        ResultadoHomologacion r;
        // Insurers and institutions run as merges, the other three as renames. For localities and
        // areas a merge keeps the old catalogue row, so it is the rename that has to write to the
        // catalogue and meet the trigger there.
        switch (modo) {
        case 11: r = correr(11, "EPS001", "EPS002"); break;
        case 12: r = correr(12, kIpsA, kIpsB); break;
        case 15: r = correr(15, kJer1, "JER00000009"); break;
        case 13: r = correr(13, "0001", "0009", kLugar); break;
        case 14: r = correr(14, "000001", "000009", kLugar + QStringList{"0001"}); break;
        }
        QVERIFY(!r.ok);
        // An empty `rechazo` with an error present shows that the run got as far as the database
        // and failed there, and was not turned down by a check of its own.
        QVERIFY(r.rechazo.isEmpty());
        QVERIFY(r.error.hay());
        QVERIFY2(r.ubicacion.startsWith("frmCambiarDatosAdmin("), qPrintable(r.ubicacion));
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
        // The failing table may come late in the order of rewriting, so this also covers the
        // tables already written, which the rollback must have restored.
        QCOMPARE(instantaneas(tablasVigiladas()), antes);
    }
};

// Builds the main function that runs the private slots. Because the class with Q_OBJECT is
// declared in a .cpp, the moc file has to be included after it.
QTEST_MAIN(TstHomologacion)
#include "tst_homologacion.moc"
