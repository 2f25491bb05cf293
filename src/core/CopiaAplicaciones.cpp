#include "CopiaAplicaciones.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Transacciones.h"
#include "procedimientos/Procedimientos.h"

namespace vk::ModBaseDatos {

int gCopiaCantAdicionales = 0;
int gCopiaCantDosis = 0;
int gCopiaCantRefuerzos = 0;

namespace {

const QString kUbicacion = QStringLiteral("ModBaseDatos(CopiaAplicacionesPar)");
const QString kNoFuePosible = QStringLiteral("No fué posible realizar la Copia de aplicaciones");

// The age group of a mass copy, as tblGruposEdad_Todos holds it.
struct GrupoEdad {
    bool hay = false;
    int ini = 0, fin = 0;
    QString unidadIni, unidadFin, genero, embarazadas;
};

// The person's stored age measured in one unit ("A", "M", "D"), whole units, from the
// stored value and unit ("1" years, "2" months, "3" days). An age counted in a larger
// unit is at least that many of the smaller one; one counted in a smaller unit is
// below one of the larger.
QString edadEn(const QString& unidad)
{
    if (unidad == QLatin1String("A"))
        return QStringLiteral("(CASE u.strUnidadMediEdad WHEN '1' THEN u.intValorEdad ELSE 0 END)");
    if (unidad == QLatin1String("M"))
        return QStringLiteral("(CASE u.strUnidadMediEdad WHEN '1' THEN 12 * u.intValorEdad"
                              " WHEN '2' THEN u.intValorEdad ELSE 0 END)");
    if (unidad == QLatin1String("D"))
        return QStringLiteral("(CASE u.strUnidadMediEdad WHEN '1' THEN 365 * u.intValorEdad"
                              " WHEN '2' THEN 30 * u.intValorEdad ELSE u.intValorEdad END)");
    return QString();
}

// The conditions on the person (alias u) that put it in the group: the stored age
// within the range, each bound in its own unit, the sex, and for a women's group
// that asks for it, pregnant or not.
QString condicionGrupo(const GrupoEdad& g, QVariantList& valores)
{
    QString sql;
    if (const QString e = edadEn(g.unidadIni); !e.isEmpty()) {
        sql += QStringLiteral(" AND ") + e + QStringLiteral(" >= CAST(? AS INTEGER)");
        valores << g.ini;
    }
    if (const QString e = edadEn(g.unidadFin); !e.isEmpty()) {
        sql += QStringLiteral(" AND ") + e + QStringLiteral(" <= CAST(? AS INTEGER)");
        valores << g.fin;
    }
    if (g.genero == QLatin1String("F")) {
        sql += QStringLiteral(" AND u.strSexo = 'F'");
        if (g.embarazadas == QLatin1String("S"))
            sql += QStringLiteral(" AND u.logEmbarazada = ") + gConexion.verdadero();
        else if (g.embarazadas == QLatin1String("N"))
            sql += QStringLiteral(" AND COALESCE(u.logEmbarazada, ") + gConexion.falso() + QStringLiteral(") = ") +
                   gConexion.falso();
    } else if (g.genero == QLatin1String("M")) {
        sql += QStringLiteral(" AND u.strSexo = 'M'");
    }
    return sql;
}

// The columns of a copied application, in the order of tblHistoria_Vac's insert.
const char* const kColumnasOrigen[] = {
    "strCodPrestador", "strNumDoc",        "strCodTipoId",    "strCodAdmin",     "intValorEdad",
    "strUnidadMediEdad", "logEmbarazada",  "strCodTipoUsr",   "strFechaVacuna",  "strCodProc",
    "strNomVacunador", "strCodVacunador",  "strCodVia",       "strCodSitioAplicacion", "strCodProducto",
    "strCodLote",      "strNomLab",        "strCodBiol",      "strCodAmbito",    "strNumAutorizacion",
    "strObservaciones", "strLoteJer",      "strCodLabJer",    "strNomLabJer",    "strSectorJer",
    "strSectorBiol",   "strCodEtnia",      "strCodGrupoPob",  "strCodConglomerado"};

QString listaOrigen(const QString& alias)
{
    QStringList l;
    for (const char* c : kColumnasOrigen)
        l << alias + QLatin1Char('.') + QLatin1String(c);
    return l.join(QStringLiteral(", "));
}

// The copies to make, one row each: the origin application's columns and the slot it
// fills (tipoDestino, numDestino). Per person, the origin applications are taken in
// type-then-number order; one on a date the destination already has (or has just been
// given by an earlier copy) is passed over; the k-th one taken fills the k-th free slot
// (newborn, then doses, then boosters, after the destination's own count of each type)
// until the destination is complete or a slot is found taken.
QString planCopia(const QString& codDestino, const QString& codOrigen, const QString& tipoId,
                  const QString& numDoc, const GrupoEdad& grupo, QVariantList& v)
{
    const bool individual = !tipoId.isEmpty() && !numDoc.isEmpty();
    const auto persona = [&](const QString& alias) {
        if (!individual)
            return QString();
        v << numDoc << tipoId;
        return QStringLiteral(" AND ") + alias + QStringLiteral(".strNumDoc = ? AND ") + alias +
               QStringLiteral(".strCodTipoId = ?");
    };
    const QString porPersona = QStringLiteral(" OVER (PARTITION BY x.strNumDoc, x.strCodTipoId)");
    QString sql = QStringLiteral("WITH n AS (SELECT CAST(? AS INTEGER) AS na, CAST(? AS INTEGER) AS nd,"
                                 " CAST(? AS INTEGER) AS nr)");
    v << gCopiaCantAdicionales << gCopiaCantDosis << gCopiaCantRefuerzos;
    // The destination's applications with the person's count of each type that the
    // schedule has (a type the schedule lacks counts 0).
    sql += QStringLiteral(
               ", d0 AS (SELECT x.strNumDoc, x.strCodTipoId, x.strCodTipoApli AS tipo, x.intValorApli AS num,"
               " CASE WHEN n.na > 0 THEN SUM(CASE WHEN x.strCodTipoApli = 'A' THEN 1 ELSE 0 END)") +
           porPersona +
           QStringLiteral(" ELSE 0 END AS ca,"
                          " CASE WHEN n.nd > 0 THEN SUM(CASE WHEN x.strCodTipoApli = 'D' THEN 1 ELSE 0 END)") +
           porPersona +
           QStringLiteral(" ELSE 0 END AS cd,"
                          " CASE WHEN n.nr > 0 THEN SUM(CASE WHEN x.strCodTipoApli = 'R' THEN 1 ELSE 0 END)") +
           porPersona +
           QStringLiteral(" ELSE 0 END AS cr"
                          " FROM tblHistoria_Vac x CROSS JOIN n WHERE x.strCodVacuna = ?");
    v << codDestino;
    sql += persona(QStringLiteral("x"));
    sql += QStringLiteral(")");
    // Free slots of each type, and where the first free slot that is already taken sits
    // in the sequence of free slots (none: NULL).
    sql += QStringLiteral(
        ", d1 AS (SELECT d0.*, CASE WHEN n.na > d0.ca THEN n.na - d0.ca ELSE 0 END AS fa,"
        " CASE WHEN n.nd > d0.cd THEN n.nd - d0.cd ELSE 0 END AS fd FROM d0 CROSS JOIN n)"
        ", cuentas AS (SELECT d1.strNumDoc, d1.strCodTipoId, MAX(d1.ca) AS ca, MAX(d1.cd) AS cd, MAX(d1.cr) AS cr,"
        " MIN(CASE WHEN d1.tipo = 'A' AND d1.num > d1.ca AND d1.num <= n.na THEN d1.num - d1.ca"
        " WHEN d1.tipo = 'D' AND d1.num > d1.cd AND d1.num <= n.nd THEN d1.fa + d1.num - d1.cd"
        " WHEN d1.tipo = 'R' AND d1.num > d1.cr AND d1.num <= n.nr THEN d1.fa + d1.fd + d1.num - d1.cr END)"
        " AS tomado FROM d1 CROSS JOIN n GROUP BY d1.strNumDoc, d1.strCodTipoId)");
    // The origin applications of the persons (registered, and in the group) on dates
    // the destination does not have; the first of each date.
    sql += QStringLiteral(", origen AS (SELECT ") + listaOrigen(QStringLiteral("h")) +
           QStringLiteral(", h.strCodTipoApli, h.intValorApli, ROW_NUMBER() OVER (PARTITION BY h.strNumDoc,"
                          " h.strCodTipoId, h.strFechaVacuna ORDER BY h.strCodTipoApli, h.intValorApli) AS rf"
                          " FROM tblHistoria_Vac h INNER JOIN tblUsuarios u ON u.strNumDoc = h.strNumDoc"
                          " AND u.strCodTipoId = h.strCodTipoId WHERE h.strCodVacuna = ?");
    v << codOrigen;
    sql += persona(QStringLiteral("h"));
    if (grupo.hay)
        sql += condicionGrupo(grupo, v);
    sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM tblHistoria_Vac y WHERE y.strNumDoc = h.strNumDoc"
                          " AND y.strCodTipoId = h.strCodTipoId AND y.strCodVacuna = ?"
                          " AND y.strFechaVacuna = h.strFechaVacuna))");
    v << codDestino;
    sql += QStringLiteral(", elegibles AS (SELECT o.*, ROW_NUMBER() OVER (PARTITION BY o.strNumDoc, o.strCodTipoId"
                          " ORDER BY o.strCodTipoApli, o.intValorApli) AS k FROM origen o WHERE o.rf = 1)"
                          ", plan0 AS (SELECT e.*, COALESCE(c.ca, 0) AS ca, COALESCE(c.cd, 0) AS cd,"
                          " COALESCE(c.cr, 0) AS cr, c.tomado FROM elegibles e LEFT JOIN cuentas c"
                          " ON c.strNumDoc = e.strNumDoc AND c.strCodTipoId = e.strCodTipoId)"
                          ", plan1 AS (SELECT p.*, CASE WHEN n.na > p.ca THEN n.na - p.ca ELSE 0 END AS fa,"
                          " CASE WHEN n.nd > p.cd THEN n.nd - p.cd ELSE 0 END AS fd,"
                          " n.na + n.nd + n.nr - (p.ca + p.cd + p.cr) AS faltan FROM plan0 p CROSS JOIN n)"
                          " SELECT ") +
           listaOrigen(QStringLiteral("q")) +
           QStringLiteral(", CASE WHEN q.k <= q.fa THEN 'A' WHEN q.k <= q.fa + q.fd THEN 'D' ELSE 'R' END"
                          " AS tipoDestino,"
                          " CASE WHEN q.k <= q.fa THEN q.ca + q.k WHEN q.k <= q.fa + q.fd THEN q.cd + q.k - q.fa"
                          " ELSE q.cr + q.k - q.fa - q.fd END AS numDestino"
                          " FROM plan1 q WHERE q.k <= q.faltan AND (q.tomado IS NULL OR q.k < q.tomado)");
    return sql;
}

// Writes the copies of the plan one by one through the dose procedure (a single
// person's few rows).
bool copiarUnoAUno(const QString& plan, const QVariantList& valores, const QString& codDestino, int& copiadas)
{
    bool ok = true;
    const Filas filas = gConexion.consultar(plan, valores, &ok);
    if (!ok)
        return false;
    for (const Fila& f : filas) {
        if (!sp_IngresarHistoria(
                f.texto(u"strCodPrestador"), f.texto(u"strNumDoc"), f.texto(u"strCodTipoId"), f.texto(u"strCodAdmin"),
                int(f.entero(u"intValorEdad")), f.texto(u"strUnidadMediEdad"), f.logico(u"logEmbarazada"),
                QString(), f.texto(u"strCodTipoUsr"), f.texto(u"strFechaVacuna"), f.texto(u"strCodProc"), codDestino,
                f.texto(u"tipoDestino"), int(f.entero(u"numDestino")), f.texto(u"strNomVacunador"),
                f.texto(u"strCodVacunador"), f.texto(u"strCodVia"), f.texto(u"strCodSitioAplicacion"),
                f.texto(u"strCodProducto"), f.texto(u"strCodLote"), f.texto(u"strNomLab"), f.texto(u"strCodBiol"),
                false, f.texto(u"strCodAmbito"), f.texto(u"strNumAutorizacion"), QStringLiteral("0"),
                f.texto(u"strObservaciones"), f.texto(u"strLoteJer"), f.texto(u"strCodLabJer"),
                f.texto(u"strNomLabJer"), f.texto(u"strSectorJer"), f.texto(u"strSectorBiol"),
                int(f.entero(u"strCodEtnia")), int(f.entero(u"strCodGrupoPob")), f.texto(u"strCodConglomerado")))
            return false;
        ++copiadas;
    }
    return true;
}

// Writes every copy of the plan in one statement (the mass copy).
bool copiarDeUnaVez(const QString& plan, QVariantList valores, const QString& codDestino, int& copiadas)
{
    QStringList destino;
    for (const char* c : kColumnasOrigen)
        destino << QLatin1String(c);
    destino << QStringLiteral("strCodVacuna") << QStringLiteral("strCodTipoApli") << QStringLiteral("intValorApli")
            << QStringLiteral("strNumFactura") << QStringLiteral("logAplic")
            << QStringLiteral("dblValorProcedimiento");
    const QString sql = QStringLiteral("INSERT INTO tblHistoria_Vac (") + destino.join(QStringLiteral(", ")) +
                        QStringLiteral(") SELECT ") + listaOrigen(QStringLiteral("c")) +
                        QStringLiteral(", CAST(? AS VARCHAR(6)), c.tipoDestino, c.numDestino, '', ") +
                        gConexion.falso() + QStringLiteral(", 0 FROM (") + plan + QStringLiteral(") c");
    valores.prepend(codDestino);
    qint64 n = 0;
    if (!gConexion.ejecutar(sql, valores, &n))
        return false;
    copiadas = int(n);
    return true;
}

}  // namespace

bool TraerNumAplicaciones(const QString& codVacuna)
{
    bool ok = true;
    const std::optional<Fila> f = gConexion.primeraFila(
        QStringLiteral("SELECT intCantAdi, intCantidosis, intCantiref FROM tblVacunas WHERE strCodVacuna = ?"),
        {codVacuna}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModBaseDatos(TraerNumAplicaciones)"));
        return false;
    }
    if (f) {
        gCopiaCantAdicionales = int(f->entero(u"intCantAdi"));
        gCopiaCantDosis = int(f->entero(u"intCantidosis"));
        gCopiaCantRefuerzos = int(f->entero(u"intCantiref"));
    }
    return true;
}

ResultadoCopia CopiaAplicacionesPar(const QString& codDestino, const QString& codOrigen, const QString& tipoId,
                                    const QString& numDoc, const QString& codGrupoEdad, AvisosModulo& avisos,
                                    const Avance& avance, int* copiadas)
{
    if (copiadas)
        *copiadas = 0;
    const bool individual = !tipoId.isEmpty() && !numDoc.isEmpty();
    // The failure first (after the rollback, when a transaction is open), then the
    // run's own words.
    const auto fallo = [&] {
        avisos.fallar(kUbicacion);
        avisos.informar(kNoFuePosible, Icono::Critico);
        return ResultadoCopia::Fallo;
    };

    GrupoEdad grupo;
    bool ok = true;
    if (!codGrupoEdad.isEmpty()) {
        const std::optional<Fila> g = gConexion.primeraFila(
            QStringLiteral("SELECT intEdadIni, strMediEdad_I, intEdadFin, strMediEdad_F, strGenero, strEmbarazadas"
                           " FROM tblGruposEdad_Todos WHERE strCodGrupoEdad = ?"),
            {codGrupoEdad}, &ok);
        if (!ok)
            return fallo();
        if (g) {
            grupo.hay = true;
            grupo.ini = int(g->entero(u"intEdadIni"));
            grupo.fin = int(g->entero(u"intEdadFin"));
            grupo.unidadIni = g->texto(u"strMediEdad_I");
            grupo.unidadFin = g->texto(u"strMediEdad_F");
            grupo.genero = g->texto(u"strGenero");
            grupo.embarazadas = g->texto(u"strEmbarazadas");
        }
    }
    // A vaccine without a row would leave the counts of the last one read: start from none.
    gCopiaCantAdicionales = gCopiaCantDosis = gCopiaCantRefuerzos = 0;
    if (!TraerNumAplicaciones(codDestino)) {
        avisos.informar(kNoFuePosible, Icono::Critico);
        return ResultadoCopia::Fallo;
    }
    const int total = gCopiaCantAdicionales + gCopiaCantDosis + gCopiaCantRefuerzos;

    if (individual) {
        const QVariant tiene = gConexion.escalar(
            QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna = ? AND strNumDoc = ?"
                           " AND strCodTipoId = ?"),
            {codDestino, numDoc, tipoId}, &ok);
        if (!ok)
            return fallo();
        if (tiene.toLongLong() > 0 && tiene.toLongLong() == total) {
            avisos.informar(QStringLiteral("Este usuario ya tiene todas las aplicaciones de la vacuna destino"),
                            Icono::Critico);
            return ResultadoCopia::DestinoCompleto;
        }
    }

    // The persons with applications of the origin vaccine.
    QString sqlPersonas = QStringLiteral("SELECT COUNT(*) FROM (SELECT strNumDoc, strCodTipoId FROM tblHistoria_Vac"
                                         " WHERE strCodVacuna = ?");
    QVariantList vp{codOrigen};
    if (individual) {
        sqlPersonas += QStringLiteral(" AND strNumDoc = ? AND strCodTipoId = ?");
        vp << numDoc << tipoId;
    }
    sqlPersonas += QStringLiteral(" GROUP BY strNumDoc, strCodTipoId) p");
    const qint64 personas = gConexion.escalar(sqlPersonas, vp, &ok).toLongLong();
    if (!ok)
        return fallo();
    if (personas == 0) {
        avisos.informar(QStringLiteral("No existen historias con la vacuna origen"), Icono::Critico);
        return ResultadoCopia::SinOrigen;
    }
    informarAvance(avance, 0, personas, QStringLiteral("Copia de Aplicaciones... Usuarios: %1").arg(personas));

    QVariantList valores;
    const QString plan = planCopia(codDestino, codOrigen, tipoId, numDoc, grupo, valores);
    int n = 0;
    {
        // All or nothing: a copy that fails takes the others and the log line with it.
        Transaccion t;
        if (!t.iniciada())
            return fallo();
        const bool escrito = individual ? copiarUnoAUno(plan, valores, codDestino, n)
                                        : copiarDeUnaVez(plan, valores, codDestino, n);
        if (!escrito)
            return fallo();
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("COPIO APLICACIONES DE ") + codOrigen +
                                                     QStringLiteral(" EN ") + codDestino);
        if (!t.confirmar())
            return fallo();
    }
    if (copiadas)
        *copiadas = n;
    informarAvance(avance, personas, personas, QStringLiteral("Copia de Aplicaciones"));
    avisos.informar(QStringLiteral("Copia de aplicaciones realizada exitosamente"), Icono::Informacion);
    avisos.informar(QStringLiteral("Se recomienda compactar la base de datos en este momento"), Icono::Informacion);
    return ResultadoCopia::Copiada;
}

}  // namespace vk::ModBaseDatos
