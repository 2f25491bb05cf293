/*
 * Builds what an analysis map shows: a title, a picture path and a list of places with counts,
 * coverage, class and colour. prepararAnalisis works from the request alone; calcularAnalisis then
 * fills the figures from the database. Reports 131 and 14 count persons per place and match them
 * to the map points by a joined code key. Other report numbers read the evaluation rows of
 * tmp_Riesgos_Def, which must be filled beforehand, and class them with limits scaled to the
 * month. A false result means the places may be only partly filled, while a level without points
 * is a success that carries a notice.
 */
#include "AnalisisMapa.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "FiltrosCoberturas.h"
#include "MapasGeografia.h"
#include "ModGeneral.h"
#include "reportes/MaquetaReporte.h"

#include <QHash>
#include <cfenv>
#include <cmath>

namespace vk::ModMapas {

namespace {

const QString kUbicacion = QStringLiteral("frmMapa(Form_Activate)");

// The levels an analysis draws, with the place codes that key its counts.
struct NivelAnalisis {
    const char* tablaPuntos;
    const char* tablaGeografia;
    const char* columnaNombre;
    // Also the index of the first column after the key in the rows leerPuntosAnalisis reads; the
    // value 6 serves there and in caminoCoberturas as the test for a locality map.
    int columnas;   // key columns of the point table (country … level)
    // Shorter than the point key because region and subregion are skipped: a locality has 6 key
    // columns but 4 count codes.
    int claveConteo;  // codes of the count key: country, department, municipality, locality, area
};
constexpr NivelAnalisis kNiveles[] = {
    {"tblcaractdepto", "tblDeptos", "strNomDepto", 3, 2},
    {"tblcaractmpio", "tblMpios", "strNomMpio", 5, 3},
    {"tblcaractlocali", "tblLocalidades", "strNomLocali", 6, 4},
    {"tblcaractarea", "tblAreas", "strNomArea", 7, 5},
};
// Ordered from the widest place to the narrowest, so the first n names are the key of a level.
// kPosConteo and the positions in leerPuntosAnalisis index this order and must change with it.
const char* const kClave[] = {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg",
                              "strCodMpio", "strCodLocali", "strCodArea"};
// Positions, in the point key, of country, department, municipality, locality, area.
constexpr int kPosConteo[] = {0, 2, 4, 5, 6};

// The result points into the constant table, so nobody frees it; null means a table outside the
// four levels.
const NivelAnalisis* nivelDe(const QString& tablaPuntos)
{
    for (const NivelAnalisis& n : kNiveles)
        if (tablaPuntos.compare(QLatin1String(n.tablaPuntos), Qt::CaseInsensitive) == 0)
            return &n;
    return nullptr;
}

QString nombre(const ModReportes::MapaAnalisis& m, const char* lista)
{
    return m.nombres.value(QLatin1String(lista));
}

// Up to 15 significant digits without trailing zeros, so a sum of 1250.0 reads "1250".
QString textoNumero(double v)
{
    return QString::number(v, 'g', 15);
}

// The persons of the municipality's urban zone, and of them the vaccinated: the
// count of the municipal seat on a locality map.
bool contarSede(const ModReportes::MapaAnalisis& m, qint64& poblacion, qint64& vacunados)
{
    // Runs once for the population and once for the vaccinated, so both counts share the same
    // person filters and differ only in the vaccination condition.
    auto contar = [&](bool soloVacunados, qint64& n) {
        // Report 131 finds the vaccinated through the dose history; otherwise the
        // completed-schedule flag of the person decides.
        const bool dosis = soloVacunados && m.reporte == 131;
        ModReportes::SentenciaPersonas s;
        s.agregar(dosis ? QStringLiteral("SELECT COUNT(tblHistoria_Vac.strNumDoc) FROM tblUsuarios INNER JOIN "
                                         "tblHistoria_Vac ON tblUsuarios.strCodTipoId = tblHistoria_Vac.strCodTipoId "
                                         "AND tblUsuarios.strNumDoc = tblHistoria_Vac.strNumDoc")
                        : QStringLiteral("SELECT COUNT(tblUsuarios.strNumDoc) FROM tblUsuarios"));
        // Must come straight after the FROM part: the conditions added below start with AND and
        // rely on this call having opened the WHERE clause.
        ModReportes::Filtro_Edad_Usuarios(s, m.edadIni, m.unidadIni, m.edadFin, m.unidadFin, m.sexo, m.embarazo,
                                          m.codGrupoEdad);
        s.agregar(QStringLiteral(" AND tblUsuarios.strCodPais = ? AND tblUsuarios.strCodDepto = ? "
                                 "AND tblUsuarios.strCodMpio = ? AND tblUsuarios.strZona = ?"),
                  {m.pais, m.depto, m.mpio, QStringLiteral("U")});
        if (!m.tipoUsr.isEmpty()) {
            s.agregar(QStringLiteral(" AND tblUsuarios.strCodTipoUsr = ?"), {m.tipoUsr});
            // The administrator narrows the count only within a user type; without a type it is
            // ignored.
            if (!m.admin.isEmpty())
                s.agregar(QStringLiteral(" AND tblUsuarios.strCodAdmin = ?"), {m.admin});
        }
        if (dosis)
            s.agregar(QStringLiteral(" AND tblHistoria_Vac.strCodVacuna = ? AND tblHistoria_Vac.strCodTipoApli = ? "
                                     "AND tblHistoria_Vac.intValorApli = ?"),
                      {m.vacuna, m.tipoAplic, m.numAplic});
        else if (soloVacunados)
            s.agregar(QStringLiteral(" AND tblUsuarios.logEsquemaCompleto = ?"), {true});
        // Keeps a failed query apart from a true count of zero.
        bool ok = false;
        n = Fila::enteroDe(gConexion.escalar(s.sql, s.valores, &ok));
        return ok;
    };
    // With no population the second query is skipped and vacunados stays untouched, so the caller
    // sets it to 0.
    return contar(false, poblacion) && (poblacion <= 0 || contar(true, vacunados));
}

// The points of the analysis level under the place chosen, with their names; on
// a locality map only the localities of the zone chosen (no zone: the villages
// and the municipal seat).
bool leerPuntosAnalisis(const ModReportes::MapaAnalisis& m, const NivelAnalisis& n, PuntosMapa& puntos)
{
    QStringList cols, union_;
    for (int i = 0; i < n.columnas; ++i) {
        cols << QStringLiteral("p.%1").arg(QLatin1String(kClave[i]));
        union_ << QStringLiteral("g.%1 = p.%1").arg(QLatin1String(kClave[i]));
    }
    // Only table and column names from the constants above are pasted into the text; codes are
    // bound as values. The left join by itself keeps a point that has no geography row, though the
    // zone conditions on g below drop it.
    QString sql = QStringLiteral("SELECT %1, p.strcoordX, p.strcoordY, p.strtampunto, g.%2 FROM %3 p "
                                 "LEFT JOIN %4 g ON %5 WHERE p.strCodPais = ?")
                      .arg(cols.join(QStringLiteral(", ")), QLatin1String(n.columnaNombre),
                           QLatin1String(n.tablaPuntos), QLatin1String(n.tablaGeografia),
                           union_.join(QStringLiteral(" AND ")));
    QVariantList v{m.pais};
    // each code narrows the one above it, down to the first empty one
    const QString codigos[] = {m.depto, m.mpio, m.locali, m.area};
    // Positions in kClave of the four codes above; region and subregion are not asked for.
    const int posiciones[] = {2, 4, 5, 6};
    for (int i = 0; i < 4; ++i) {
        // A code deeper than the level's key also ends the loop: on a department map (3 columns)
        // the department at position 2 applies and the municipality at 4 does not.
        if (codigos[i].isEmpty() || posiciones[i] >= n.columnas)
            break;
        sql += QStringLiteral(" AND p.%1 = ?").arg(QLatin1String(kClave[posiciones[i]]));
        v << codigos[i];
    }
    // Locality code 0000 is the municipal seat. It is left out for the urban zone and added when
    // no zone is chosen, where caminoCoberturas counts it separately.
    if (n.columnas == 6) {
        if (m.zona == QLatin1String("U")) {
            sql += QStringLiteral(" AND g.strCodTipoLocal = ? AND p.strCodLocali <> ?");
            v << QStringLiteral("B") << QStringLiteral("0000");
        } else if (m.zona == QLatin1String("R")) {
            sql += QStringLiteral(" AND g.strCodTipoLocal = ?");
            v << QStringLiteral("V");
        } else {
            // The parentheses keep the OR from undoing the place conditions before it.
            sql += QStringLiteral(" AND (g.strCodTipoLocal = ? OR p.strCodLocali = ?)");
            v << QStringLiteral("V") << QStringLiteral("0000");
        }
    }
    sql += QStringLiteral(" ORDER BY ") + cols.join(QStringLiteral(", "));
    return gConexion.recorrer(sql, v, [&](const Fila& f) {
        // The columns after the key are x, y, size and name; for a municipality, with 5 key
        // columns, they are 5, 6, 7 and 8.
        const auto x = enteroPunto(f.texto(n.columnas));
        const auto y = enteroPunto(f.texto(n.columnas + 1));
        const auto t = enteroPunto(f.texto(n.columnas + 2));
        if (!x || !y || !t)
            return true;  // a point that cannot be placed is left out; the rest are drawn
        PuntoMapa p;
        for (int i = 0; i < n.columnas; ++i)
            p.codigos << f.texto(i);
        p.nombre = f.texto(n.columnas + 3);
        p.x = *x;
        p.y = *y;
        p.tam = *t;
        puntos.append(p);
        return true;
    });
}

// Picks the count codes out of a point's full key, trimmed so that padding does not prevent a
// match. With n = 3, positions 0, 2 and 4 are taken, so A, B, C, D, E gives "A|C|E". The separator
// must be the one used to fill porClave.
QString claveConteo(const QStringList& codigos, int n)
{
    QStringList c;
    for (int i = 0; i < n; ++i)
        c << codigos.value(kPosConteo[i]).trimmed();
    return c.join(QLatin1Char('|'));
}

bool caminoCoberturas(const ModReportes::MapaAnalisis& m, AnalisisMapa& a)
{
    // The totals come ready from the request; they are not the sum of the places drawn.
    a.poblacion = QString::number(m.poblacion);
    a.vacunados = QString::number(m.vacunados);
    a.cobertura = textoNumero(m.cobertura);
    a.tipoCobertura = m.claseRiesgo;
    a.claseGeneral = claseGeneral(m.cobertura, m.limites);

    const NivelAnalisis* n = nivelDe(m.tablaPuntos);
    if (!n) {
        Err().fijar(ClaseError::Otro, QStringLiteral("Nivel de mapa desconocido: ") + m.tablaPuntos);
        Mostrar_Error(kUbicacion);
        return false;
    }
    PuntosMapa puntos;
    if (!leerPuntosAnalisis(m, *n, puntos)) {
        Mostrar_Error(kUbicacion);
        return false;
    }
    if (puntos.isEmpty()) {
        a.sinPuntos = true;
        a.aviso = AvisoMapa{QStringLiteral("No existen puntos en el mapa para esta ubicacion geográfica"), Icono::Critico};
        return true;
    }
    // every place of the level counted at once
    const auto conteos = ModReportes::ContarLugaresMapa(m);
    if (!conteos)
        return false;
    // Holds pointers into conteos, which must therefore stay alive and unchanged until the loop
    // below ends.
    QHash<QString, const ModReportes::ConteoLugar*> porClave;
    for (const ModReportes::ConteoLugar& c : *conteos)
        porClave.insert(c.clave.join(QLatin1Char('|')), &c);

    for (const PuntoMapa& p : puntos) {
        LugarAnalisis l;
        l.punto = p;
        // Index 5 of the point key is the locality code.
        const bool sede = n->columnas == 6 && p.codigos.value(5) == QLatin1String("0000");
        if (sede) {
            // the seat stands for the municipality's urban zone
            if (!contarSede(m, l.poblacion, l.vacunados)) {
                Mostrar_Error(kUbicacion);
                return false;
            }
            // Without population there is no percentage to take, so the seat keeps its default
            // class and colour.
            if (l.poblacion > 0) {
                l.cobertura = ModReportes::porcentajeCobertura(l.vacunados, l.poblacion);
                l.clase = ClasificarCobertura(l.cobertura, m.limites);
                l.color = colorDeClase(l.clase, m.colores);
            } else {
                l.vacunados = 0;
            }
        } else if (const auto* c = porClave.value(claveConteo(p.codigos, n->claveConteo))) {
            // A point whose key has no count skips this branch and is still added, with its
            // default values.
            l.poblacion = c->poblacion;
            l.vacunados = c->vacunados;
            l.cobertura = c->cobertura;
            l.clase = c->clase;
            l.color = c->color;
        }
        a.lugares << l;
    }
    return true;
}

bool caminoRiesgos(const ModReportes::MapaAnalisis& m, AnalisisMapa& a)
{
    a.marcoGeneral = m.claseElegida;
    a.tipoCobertura = m.claseRiesgo;
    a.poblacion = QStringLiteral("0");
    bool ok = false;
    // A SUM over no rows gives one row of nulls, hence the null tests below besides the test for a
    // row; the population then stays "0".
    const auto sumas = gConexion.primeraFila(
        QStringLiteral("SELECT SUM(TOT_POBLACION) AS Pob, SUM(TOT_VACUNADOS) AS Vac FROM tmp_Riesgos_Def"), {}, &ok);
    if (!ok) {
        Mostrar_Error(kUbicacion);
        return false;
    }
    double vac = 0;
    if (sumas) {
        if (!sumas->esNulo(0))
            a.poblacion = textoNumero(sumas->real(0));
        if (!sumas->esNulo(1)) {
            vac = sumas->real(1);
            a.vacunados = textoNumero(vac);
        }
    }
    a.cobertura = QStringLiteral("0");
    // The test that follows guards the division: 450 vaccinated of 600 gives 75, while a
    // population of 0 leaves the coverage at "0".
    const double pob = redondearPar(a.poblacion.toDouble());
    // written as the evaluation's report writes its coverage column
    if (pob > 0)
        a.cobertura = reportes::formatearValor(vac / pob * 100.0, QStringLiteral("numero"), {});

    // Worked out before any row is read, as each municipality is classed against the same month.
    const auto limites = limitesDelMes(m.maxUtil, m.maxRiesgo, m.maxCritico, m.mesIndice);
    if (!limites) {
        Err().fijar(ClaseError::Otro, QStringLiteral("Mes fuera del rango 0 a 12: ") + QString::number(m.mesIndice));
        Mostrar_Error(kUbicacion);
        return false;
    }
    // every municipality of the evaluation, with its point when it has one
    const QString sql = QStringLiteral(
        "SELECT r.strCodPais, r.strCodRegion, r.strCodDepto, r.strCodSubReg, r.strCodMpio, r.strNomMpio, "
        "r.TOT_POBLACION, r.TOT_VACUNADOS, r.COBERTURA, p.strcoordX, p.strcoordY, p.strtampunto "
        "FROM tmp_Riesgos_Def r LEFT JOIN tblcaractmpio p ON r.strCodMpio = p.strcodmpio "
        "AND r.strCodSubReg = p.strcodsubreg AND r.strCodDepto = p.strcoddepto "
        "AND r.strCodRegion = p.strcodRegion AND r.strCodPais = p.strcodpais "
        "ORDER BY r.strNomMpio, r.strCodPais, r.strCodDepto, r.strCodMpio");
    ok = gConexion.recorrer(sql, {}, [&](const Fila& f) {
        // The left join leaves the coordinate null when no point matches all five codes.
        if (f.esNulo(9))
            return true;  // a municipality without a point draws nothing
        const auto x = enteroPunto(f.texto(9)), y = enteroPunto(f.texto(10)), t = enteroPunto(f.texto(11));
        if (!x || !y || !t)
            return true;
        LugarAnalisis l;
        for (int i = 0; i < 5; ++i)
            l.punto.codigos << f.texto(i);
        l.punto.nombre = f.texto(5);
        l.punto.x = *x;
        l.punto.y = *y;
        l.punto.tam = *t;
        l.poblacion = f.entero(6);
        l.vacunados = f.entero(7);
        // Read as text so that an empty or non-numeric coverage can be told from 0: such a
        // municipality is still drawn, but without a class.
        const QString cob = f.texto(8).trimmed();
        bool numero = false;
        const double c = cob.toDouble(&numero);
        if (!cob.isEmpty() && numero) {
            l.cobertura = c;
            l.clase = clasificarEnMes(c, *limites);
            l.color = colorDeClase(l.clase, m.colores);
        }
        a.lugares << l;
        return true;
    });
    if (!ok) {
        Mostrar_Error(kUbicacion);
        return false;
    }
    return true;
}

}  // namespace

// The same numbers have their own titles in prepararAnalisis; a new report needs an entry in both,
// and calcularAnalisis sends it to the risk path unless told otherwise.
bool esReporteAnalisis(int reporte)
{
    return reporte == 131 || reporte == 14 || reporte == 88 || reporte == 92 || reporte == 93;
}

// Rounds halves to the even neighbour: with no decimals 2.5 gives 2 and 3.5 gives 4.
double redondearPar(double v, int decimales)
{
    const double escala = std::pow(10.0, decimales);
    // nearbyint follows the thread's rounding mode, so the mode is set for the call and then put
    // back for the caller.
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // the decimal text of the value decides a half, not its binary neighbour
    const double r = std::nearbyint(QString::number(v * escala, 'f', 9).toDouble()) / escala;
    std::fesetround(modo);
    return r;
}

// The coverage is rounded before it is classed, so a value just beside a limit can fall on the
// other side of it.
ClaseCobertura claseGeneral(double cobertura, const LimitesClase& limites)
{
    return ClasificarCobertura(redondearPar(cobertura), limites);
}

// The words do not follow the enumerator names: Ideal reads "Util" and Util reads "Bajo Riesgo".
// No information gives an empty text.
QString textoClaseGeneral(ClaseCobertura clase)
{
    switch (clase) {
    case ClaseCobertura::Ideal: return QStringLiteral("Util");
    case ClaseCobertura::Util: return QStringLiteral("Bajo Riesgo");
    case ClaseCobertura::Riesgo: return QStringLiteral("Alto Riesgo");
    case ClaseCobertura::Critico: return QStringLiteral("Crítico");
    case ClaseCobertura::SinInformacion: break;
    }
    return {};
}

// Scales yearly limits to the months elapsed: 95 gives 7.92 in month 1 and 47.5 in month 6. Month
// 12 keeps the yearly value exactly, and month 0 makes all limits 0.
std::optional<LimitesMes> limitesDelMes(int maxUtil, int maxRiesgo, int maxCritico, int mes)
{
    if (mes < 0 || mes > 12)
        return std::nullopt;
    auto parte = [mes](int anual) { return mes == 12 ? double(anual) : redondearPar(double(anual) * mes / 12.0, 2); };
    return LimitesMes{parte(maxUtil), parte(maxRiesgo), parte(maxCritico)};
}

// Expects limits that descend from util to critico. A coverage equal to a limit falls in the class
// below: with 47.5, 40 and 25, a value of 45 is Util and 40 is Riesgo.
ClaseCobertura clasificarEnMes(double c, const LimitesMes& l)
{
    if (c > l.util)
        return ClaseCobertura::Ideal;
    if (c > l.riesgo)
        return ClaseCobertura::Util;
    if (c > l.critico)
        return ClaseCobertura::Riesgo;
    return ClaseCobertura::Critico;
}

AnalisisMapa prepararAnalisis(const ModReportes::MapaAnalisis& m)
{
    AnalisisMapa a;
    a.reporte = m.reporte;
    a.tablaPuntos = m.tablaPuntos;
    a.colores = m.colores;
    switch (m.reporte) {
    case 131:
        a.titulo = QStringLiteral("Análisis de coberturas  Vacuna : ") + nombre(m, "cmbVac_Mapa") +
                   QStringLiteral(" Grupo edad : ") + nombre(m, "cmbGEdad_Mapa");
        break;
    case 14:
        a.titulo = QStringLiteral("Esquemas terminados para la edad  Grupo edad : ") + nombre(m, "cmbGrupoEdad_Ter");
        break;
    case 88: {
        // A group name carried by the request takes precedence over the text of the list.
        const QString grupo = m.nomGrupoEdadProg.isEmpty() ? nombre(m, "cmbGEdadProg") : m.nomGrupoEdadProg;
        a.titulo = QStringLiteral("Riesgos de coberturas  Vacuna : ") + nombre(m, "cmbVac") +
                   QStringLiteral(" Grupo edad : ") + grupo;
        break;
    }
    case 92: a.titulo = QStringLiteral("Riesgos de coberturas  Vacuna : FIEBRE AMARILLA"); break;
    case 93: a.titulo = QStringLiteral("Riesgos de coberturas  Vacuna : TETANOS"); break;
    default: a.titulo = m.titulo; break;
    }

    // the picture of the area: its codes (an empty one adds nothing) and ending
    QStringList codigos;
    auto con = [&codigos](const QString& c) {
        if (!c.isEmpty())
            codigos << c;
    };
    QString sufijo;
    // Lower case here matches the case-insensitive search of nivelDe, so both accept the same
    // table names.
    const QString t = m.tablaPuntos.toLower();
    a.conImagen = true;
    if (t == QLatin1String("tblcaractdepto")) {
        con(m.pais);
        con(m.depto);
        // The title ends with the place that contains the points: the country for departments, the
        // department for municipalities.
        a.titulo += QStringLiteral(" - ") + nombre(m, "cmbPais");
    } else if (t == QLatin1String("tblcaractmpio")) {
        con(m.pais);
        con(m.depto);
        con(m.mpio);
        a.titulo += QStringLiteral(" - ") + nombre(m, "cmbDepto");
    } else if (t == QLatin1String("tblcaractlocali")) {
        con(m.pais);
        con(m.depto);
        con(m.mpio);
        a.titulo += QStringLiteral(" - ") + nombre(m, "cmbMpio");
        if (m.zona == QLatin1String("U")) {
            // Only the urban zone has a picture ending of its own; the rural zone and no zone
            // share the plain one.
            sufijo = QStringLiteral("00");
            a.titulo += QStringLiteral(" - ZONA URBANA");
        } else if (m.zona == QLatin1String("R")) {
            a.titulo += QStringLiteral(" - ZONA RURAL");
        }
    } else if (t == QLatin1String("tblcaractarea")) {
        con(m.pais);
        con(m.depto);
        con(m.mpio);
        con(m.locali);
        a.titulo += QStringLiteral(" - ") + nombre(m, "cmbLocali");
    } else {
        // An unknown table gives no picture here; the coverage path later refuses it with an
        // error.
        a.conImagen = false;
    }
    if (a.conImagen)
        a.imagen = rutaImagenMapa(codigos, sufijo);
    return a;
}

bool calcularAnalisis(const ModReportes::MapaAnalisis& m, AnalisisMapa& a)
{
    // Cleared first so that the same object can be calculated again without doubling its places or
    // keeping an old notice.
    a.lugares.clear();
    a.sinPuntos = false;
    a.aviso.reset();
    if (m.reporte == 131 || m.reporte == 14)
        return caminoCoberturas(m, a);
    return caminoRiesgos(m, a);
}

}  // namespace vk::ModMapas
