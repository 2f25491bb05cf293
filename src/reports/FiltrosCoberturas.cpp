/*
 * Writes the SQL conditions that pick persons by residence, zone, insurer, age, sex and other
 * filters, and the coverage percentage. Every age test rests on one number per age, unit rank
 * times kEscala plus value, built in C++ by extremos and in SQL by the column forms, so a change
 * to the ranks or the scale must reach both. A request goes through Filtros_Coberturas_Det, which
 * resolves the age group, turns it into a window and appends each chosen condition. Text and bound
 * values grow together in SentenciaPersonas, and their order must match.
 */
#include "FiltrosCoberturas.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "ModGeneral.h"

#include <QStringList>
#include <cmath>

namespace vk::ModReportes {

namespace {

// One scale for every age: the unit's rank (days 1, months 2, years 3) times
// this, plus the value. Ages never reach it in any unit.
constexpr qint64 kEscala = 1000000;
// The end of the persons under one year on that scale: every month and day.
constexpr qint64 kFinMenores = 2 * kEscala + (kEscala - 1);

// Takes the stored letters and the person's digits alike. The digits run against the rank: "1" is
// years and ranks 3, "3" is days and ranks 1. Any other text, lower case included, gives 0, which
// extremos reads as no window.
int rangoUnidad(const QString& u)
{
    if (u == QLatin1String("A") || u == QLatin1String("1"))
        return 3;
    if (u == QLatin1String("M") || u == QLatin1String("2"))
        return 2;
    if (u == QLatin1String("D") || u == QLatin1String("3"))
        return 1;
    return 0;
}

// Goes back from rank to the person's digit. Any rank other than 3 or 2 comes out as days, so
// callers must stay within 1 to 3.
QString unidadDeRango(int r)
{
    return r == 3 ? QStringLiteral("1") : r == 2 ? QStringLiteral("2") : QStringLiteral("3");
}

// The rank of a unit held in a column, letters or digits.
QString rangoColumna(const QString& u)
{
    return QStringLiteral("(CASE ") + u +
           QStringLiteral(" WHEN 'A' THEN 3 WHEN 'M' THEN 2 WHEN 'D' THEN 1 WHEN '1' THEN 3 WHEN '2' THEN 2 "
                          "WHEN '3' THEN 1 ELSE 0 END)");
}

// Start and end of a window on the scale; false when it has none.
bool extremos(const VentanaEdad& v, qint64& desde, qint64& hasta)
{
    // Settled before the units are looked at, because the group "0000" counts as under one year
    // whatever its units and bounds hold.
    if (v.menoresDeUnAno) {
        desde = 0;
        hasta = kFinMenores;
        return true;
    }
    const int ri = rangoUnidad(v.unidadIni);
    const int rf = rangoUnidad(v.unidadFin);
    if (ri == 0 || rf == 0)
        return false;
    // A start of 0 drops its unit rank. From 6 months to 2 years gives 2000006 to 3000002, while 0
    // to 2 years gives 0 to 3000002; keeping the rank would start at 3000000 and lose ages held in
    // months and days.
    desde = v.ini == 0 ? 0 : ri * kEscala + v.ini;
    hasta = rf * kEscala + v.fin;
    // A window that runs backwards counts as none: 2 years to 6 months would be 3000002 to
    // 2000006.
    return desde <= hasta;
}

// Pregnancy is tested only for "F"; with any other sex it is ignored, and a sex other than "M" or
// "F" writes nothing. The flag parentesis changes just the brackets around the pregnancy test, not
// the persons selected.
void sexoYEmbarazo(SentenciaPersonas& s, const QString& sexo, const QString& embarazo, bool parentesis)
{
    const QString abre = parentesis ? QStringLiteral("(") : QString();
    const QString cierra = parentesis ? QStringLiteral(")") : QString();
    if (sexo == QLatin1String("M")) {
        s.agregar(QStringLiteral(" AND tblUsuarios.strSexo = 'M'"));
    } else if (sexo == QLatin1String("F")) {
        s.agregar(QStringLiteral(" AND tblUsuarios.strSexo = 'F'"));
        if (embarazo == QLatin1String("S"))
            s.agregar(QStringLiteral(" AND ") + abre + QStringLiteral("tblUsuarios.logEmbarazada = ") +
                      gConexion.verdadero() + cierra);
        else if (embarazo == QLatin1String("N"))
            s.agregar(QStringLiteral(" AND ") + abre + QStringLiteral("tblUsuarios.logEmbarazada = ") +
                      gConexion.falso() + cierra);
    }
}

}  // namespace

// Follows the same branches as sexoYEmbarazo, so the class handed back describes the condition
// written. Change the two together, or counts land in the wrong rows of the work table.
ClaseGeneroEmbarazo claseGeneroEmbarazo(const QString& sexo, const QString& embarazo)
{
    if (sexo == QLatin1String("M"))
        return ClaseGeneroEmbarazo::Hombres;
    if (sexo != QLatin1String("F"))
        return ClaseGeneroEmbarazo::Ambos;
    if (embarazo == QLatin1String("S"))
        return ClaseGeneroEmbarazo::Embarazadas;
    if (embarazo == QLatin1String("N"))
        return ClaseGeneroEmbarazo::NoEmbarazadas;
    return ClaseGeneroEmbarazo::Mujeres;
}

// The bounds are copied as they come and the units are turned into the person's units. Order and
// validity are not checked here; extremos does that when the window is used.
VentanaEdad ventanaDeGrupo(int ini, const QString& unidadIni, int fin, const QString& unidadFin, const QString& codigo)
{
    VentanaEdad v;
    v.ini = ini;
    v.fin = fin;
    v.unidadIni = unidadEdadPersona(unidadIni);
    v.unidadFin = unidadEdadPersona(unidadFin);
    // The code "0000" wins whatever the bounds say. Without it both bounds must be 0 and both
    // units years; 0 to 0 months stays an ordinary window.
    v.menoresDeUnAno = codigo == QLatin1String("0000") ||
                       (ini == 0 && fin == 0 && rangoUnidad(unidadIni) == 3 && rangoUnidad(unidadFin) == 3);
    return v;
}

VentanaEdad ventanaDeGrupo(const GrupoEdadElegido& g)
{
    return ventanaDeGrupo(g.edadIni, g.unidadIni, g.edadFin, g.unidadFin, g.codigo);
}

// Six months to 2 years becomes ((unit = '2' AND value >= ?) OR (unit = '1' AND value <= ?)) with
// 6 and 2 appended. The caller must add these values to its statement at the same point as the
// text, since '?' are matched by position.
QString condicionVentanaEdad(const VentanaEdad& v, QVariantList& valores, const QString& t)
{
    const QString unidad = t + QStringLiteral(".strUnidadMediEdad");
    const QString valor = t + QStringLiteral(".intValorEdad");
    if (v.menoresDeUnAno)
        return QStringLiteral("(") + unidad + QStringLiteral(" = '2' OR ") + unidad + QStringLiteral(" = '3')");
    qint64 desde = 0, hasta = 0;
    // A false condition keeps the caller's " AND " valid, and no value is appended because the
    // text has no '?'.
    if (!extremos(v, desde, hasta))
        return QStringLiteral("(1 = 0)");
    // one branch per unit the window spans, so each reads the index on (unit, value)
    const int ri = v.ini == 0 ? 1 : rangoUnidad(v.unidadIni);
    const int rf = rangoUnidad(v.unidadFin);
    QStringList ramas;
    // extremos has already ensured known units and a start not after the end, so the loop makes at
    // least one branch and the join is never empty.
    for (int r = ri; r <= rf; ++r) {
        QString rama = unidad + QStringLiteral(" = '") + unidadDeRango(r) + QLatin1Char('\'');
        // Only the first unit has a lower bound and only the last an upper one. From 10 days to 1
        // year takes days from 10, months with no bound, and years up to 1. With one unit, as in 1
        // to 4 years, both bounds fall in the same branch.
        if (r == ri && v.ini > 0) {
            rama += QStringLiteral(" AND ") + valor + QStringLiteral(" >= ?");
            valores << v.ini;
        }
        if (r == rf) {
            rama += QStringLiteral(" AND ") + valor + QStringLiteral(" <= ?");
            valores << v.fin;
        }
        ramas << QStringLiteral("(") + rama + QLatin1Char(')');
    }
    return QStringLiteral("(") + ramas.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Writes the WHERE itself, so the statement must not have one yet; further conditions can follow
// with " AND".
ClaseGeneroEmbarazo Filtro_Edad_Usuarios(SentenciaPersonas& s, int ini, const QString& unidadIni, int fin,
                                         const QString& unidadFin, const QString& sexo, const QString& embarazo,
                                         const QString& codigoGrupo)
{
    s.agregar(QStringLiteral(" WHERE tblUsuarios.logUsrActivo = ") + gConexion.verdadero());
    QVariantList v;
    const QString edad = condicionVentanaEdad(ventanaDeGrupo(ini, unidadIni, fin, unidadFin, codigoGrupo), v);
    s.agregar(QStringLiteral(" AND ") + edad, v);
    sexoYEmbarazo(s, sexo, embarazo, true);
    return claseGeneroEmbarazo(sexo, embarazo);
}

// The first two sources are codes and need a read; the last two already carry their bounds. With
// nothing chosen the result is an empty group and ok stays true, so an empty group alone does not
// mean failure.
GrupoEdadElegido grupoDeFiltro(const PeticionReporte& p, bool* ok)
{
    if (ok)
        *ok = true;
    auto leer = [&](const QString& codigo) {
        GrupoEdadElegido g;
        bool bien = true;
        const auto f = gConexion.primeraFila(
            QStringLiteral("SELECT strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin, strMediEdad_I, "
                           "strMediEdad_F, strGenero, strEmbarazadas FROM tblGruposEdad_Todos WHERE strCodGrupoEdad = ?"),
            {codigo}, &bien);
        // A failed query, a missing row and a null bound are all failures. The group returned is
        // then still empty, so callers must test ok before taking it as "no group chosen".
        if (!bien || !f || f->esNulo(u"intEdadIni") || f->esNulo(u"intEdadFin")) {
            if (ok)
                *ok = false;
            return g;
        }
        g.codigo = codigo;
        g.nombre = f->texto(u"strNomGrupoEdad");
        g.edadIni = int(f->entero(u"intEdadIni"));
        g.edadFin = int(f->entero(u"intEdadFin"));
        g.unidadIni = unidadEdadPersona(f->texto(u"strMediEdad_I"));
        g.unidadFin = unidadEdadPersona(f->texto(u"strMediEdad_F"));
        g.sexo = f->texto(u"strGenero");
        g.embarazo = f->texto(u"strEmbarazadas");
        return g;
    };
    if (!p.mapaGrupoEdad.isEmpty())
        return leer(p.mapaGrupoEdad);
    if (!p.grupoEdadProg.isEmpty())
        return leer(p.grupoEdadProg);
    if (!p.grupoEdad.vacio())
        return p.grupoEdad;
    return p.grupoEdadXVac;
}

bool Filtros_Coberturas_Det(SentenciaPersonas& s, const PeticionReporte& p, bool sinZona, bool sinLocalidad)
{
    bool ok = true;
    const GrupoEdadElegido g = grupoDeFiltro(p, &ok);
    // Checked before anything is appended, so on failure the statement is left as it was.
    if (!ok) {
        // An error already recorded by the read is kept; the general text is set only when the
        // group was missing or had null bounds and no error exists.
        if (!Err().hay())
            Err().fijar(ClaseError::Otro, QStringLiteral("El grupo de edad elegido no tiene edades válidas"));
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(Filtros_Coberturas_Det)"));
        return false;
    }
    // The column name goes into the text and must be a literal of this code; the value always
    // travels bound.
    auto igual = [&](const char* columna, const QVariant& valor) {
        s.agregar(QStringLiteral(" AND tblUsuarios.") + QLatin1String(columna) + QStringLiteral(" = ?"), {valor});
    };
    // Each level counts only under its parent: a municipality chosen without a department, or
    // anything without a country, is ignored.
    if (!p.pais.isEmpty()) {
        igual("strCodPais", p.pais);
        if (!p.depto.isEmpty()) {
            if (!p.region.isEmpty())
                igual("strCodRegion", p.region);
            igual("strCodDepto", p.depto);
            if (!p.mpio.isEmpty()) {
                if (!p.subReg.isEmpty())
                    igual("strCodSubReg", p.subReg);
                igual("strCodMpio", p.mpio);
                // The locality goes only when both flags are set; sinLocalidad alone changes
                // nothing.
                if (!(sinZona && sinLocalidad) && !p.locali.isEmpty()) {
                    igual("strCodLocali", p.locali);
                    if (!p.area.isEmpty())
                        igual("strCodArea", p.area);
                }
            }
        }
    }
    if (!sinZona) {
        if (p.zona == QLatin1String("U"))
            igual("strZona", QStringLiteral("U"));
        else if (p.zona == QLatin1String("R"))
            igual("strZona", QStringLiteral("R"));
    }
    // An insurer without a regime is ignored.
    if (!p.tipoUsr.isEmpty()) {
        igual("strCodTipoUsr", p.tipoUsr);
        if (!p.admin.isEmpty())
            igual("strCodAdmin", p.admin);
    }
    // An empty group writes no age condition, so all ages pass, whereas a group with unusable
    // units selects nobody through (1 = 0).
    if (!g.vacio()) {
        QVariantList v;
        s.agregar(QStringLiteral(" AND ") + condicionVentanaEdad(ventanaDeGrupo(g), v), v);
        sexoYEmbarazo(s, g.sexo, g.embarazo, false);
    }
    if (p.etnia != 0)
        igual("strCodEtnia", p.etnia);
    if (p.grupoPob != 0)
        igual("strCodGrupoPob", p.grupoPob);
    if (!p.conglomerado.isEmpty())
        igual("strCodConglomerado", p.conglomerado);
    return true;
}

// The arguments are pasted as SQL expressions and several appear more than once, so none may
// contain a '?'.
QString condicionEdadEnColumnas(const QString& valor, const QString& unidad, const QString& codigo, const QString& ini,
                                const QString& unidadIni, const QString& fin, const QString& unidadFin)
{
    const QString ri = rangoColumna(unidadIni);
    const QString rf = rangoColumna(unidadFin);
    const QString rp = QStringLiteral("(CASE ") + unidad +
                       QStringLiteral(" WHEN '1' THEN 3 WHEN '2' THEN 2 WHEN '3' THEN 1 ELSE 0 END)");
    // COALESCE keeps a null code from making this test null; its negation below would then be null
    // too and drop the row.
    const QString menores = QStringLiteral("(COALESCE(") + codigo + QStringLiteral(", '') = '0000' OR (") + ini +
                            QStringLiteral(" = 0 AND ") + fin + QStringLiteral(" = 0 AND ") + ri +
                            QStringLiteral(" = 3 AND ") + rf + QStringLiteral(" = 3))");
    const QString escala = QString::number(kEscala);
    const QString edad = rp + QStringLiteral(" * ") + escala + QStringLiteral(" + ") + valor;
    // Two branches that exclude each other: the under-one groups look at the unit alone, the
    // others compare on the scale. For a group of 6 months to 2 years, a person of 8 months is
    // 2000008 and falls inside 2000006 to 3000002, one of 3 years is 3000003 and stays out.
    return QStringLiteral("((") + menores + QStringLiteral(" AND ") + unidad + QStringLiteral(" IN ('2', '3')) OR (NOT ") +
           menores + QStringLiteral(" AND ") + ri + QStringLiteral(" > 0 AND ") + rf + QStringLiteral(" > 0 AND ") + rp +
           QStringLiteral(" > 0 AND ") + edad + QStringLiteral(" >= (CASE WHEN ") + ini +
           QStringLiteral(" = 0 THEN 0 ELSE ") + ri + QStringLiteral(" * ") + escala + QStringLiteral(" + ") + ini +
           QStringLiteral(" END) AND ") + edad + QStringLiteral(" <= ") + rf + QStringLiteral(" * ") + escala +
           QStringLiteral(" + ") + fin + QStringLiteral("))");
}

// The COALESCE tests make null behave as "no condition": a group without sex takes everybody, and
// an "F" group without "S" or "N" takes all women.
QString condicionSexoEnColumnas(const QString& sp, const QString& ep, const QString& sg, const QString& eg)
{
    return QStringLiteral("((") + sg + QStringLiteral(" = 'M' AND ") + sp + QStringLiteral(" = 'M') OR (") + sg +
           QStringLiteral(" = 'F' AND ") + sp + QStringLiteral(" = 'F' AND ((") + eg + QStringLiteral(" = 'S' AND ") +
           ep + QStringLiteral(" = ") + gConexion.verdadero() + QStringLiteral(") OR (") + eg +
           QStringLiteral(" = 'N' AND ") + ep + QStringLiteral(" = ") + gConexion.falso() +
           QStringLiteral(") OR COALESCE(") + eg + QStringLiteral(", '') NOT IN ('S', 'N'))) OR COALESCE(") + sg +
           QStringLiteral(", '') NOT IN ('M', 'F'))");
}

void Filtro_Edades(SentenciaPersonas& s, const GrupoEdadElegido& g, const QString& t)
{
    qint64 desde = 0, hasta = 0;
    if (!extremos(ventanaDeGrupo(g), desde, hasta)) {
        s.agregar(QStringLiteral(" AND 1 = 0"));
        return;
    }
    const QString ini = t + QStringLiteral(".intEdadIni");
    const QString fin = t + QStringLiteral(".intEdadFin");
    const QString ri = rangoColumna(t + QStringLiteral(".strMediEdad_I"));
    const QString rf = rangoColumna(t + QStringLiteral(".strMediEdad_F"));
    const QString escala = QString::number(kEscala);
    // A row held as 0 to 0 years would end at 3000000, past the 2999999 where the chosen under-one
    // window ends, so such rows take kFinMenores as their end instead.
    const QString menores = QStringLiteral("(") + t + QStringLiteral(".strCodGrupoEdad = '0000' OR (") + ini +
                            QStringLiteral(" = 0 AND ") + fin + QStringLiteral(" = 0 AND ") + ri +
                            QStringLiteral(" = 3 AND ") + rf + QStringLiteral(" = 3))");
    s.agregar(QStringLiteral(" AND ") + ri + QStringLiteral(" > 0 AND ") + rf + QStringLiteral(" > 0 AND (CASE WHEN ") +
                  ini + QStringLiteral(" = 0 THEN 0 ELSE ") + ri + QStringLiteral(" * ") + escala +
                  QStringLiteral(" + ") + ini + QStringLiteral(" END) >= ? AND (CASE WHEN ") + menores +
                  QStringLiteral(" THEN ") + QString::number(kFinMenores) + QStringLiteral(" ELSE ") + rf +
                  QStringLiteral(" * ") + escala + QStringLiteral(" + ") + fin + QStringLiteral(" END) <= ?"),
              {desde, hasta});
    if (g.sexo == QLatin1String("M")) {
        s.agregar(QStringLiteral(" AND ") + t + QStringLiteral(".strGenero = 'M'"));
    } else if (g.sexo == QLatin1String("F") &&
               (g.embarazo == QLatin1String("S") || g.embarazo == QLatin1String("N"))) {
        s.agregar(QStringLiteral(" AND (") + t + QStringLiteral(".strEmbarazadas = ? AND ") + t +
                      QStringLiteral(".strGenero = 'F')"),
                  {g.embarazo});
    }
}

// Works in hundredths of a percent with whole numbers. 2 of 3 gives 6666 and remainder 2, rounded
// up to 66.67. On an exact half the quotient goes to even: 1 of 32 gives 312 and a half, so 3.12,
// and 3 of 32 gives 937 and a half, so 9.38.
double porcentajeCobertura(qint64 vacunados, qint64 poblacion)
{
    if (poblacion <= 0)
        return 0;
    const qint64 n = 10000 * vacunados;
    qint64 q = n / poblacion;
    const qint64 r = n % poblacion;
    if (2 * r > poblacion || (2 * r == poblacion && q % 2 == 1))
        ++q;
    return double(q) / 100.0;
}

// Must round as porcentajeCobertura does; keep the two in step. Both expressions are repeated in
// the text, so they cannot hold a '?', and a sum must come in its own brackets because it is
// multiplied directly. The CASE keeps a population of 0 away from the division.
QString expresionCobertura(const QString& v, const QString& p)
{
    // whole numbers throughout, so both engines round the same way
    const QString q = QStringLiteral("((10000 * ") + v + QStringLiteral(") / ") + p + QLatin1Char(')');
    const QString r = QStringLiteral("((10000 * ") + v + QStringLiteral(") % ") + p + QLatin1Char(')');
    return QStringLiteral("(CASE WHEN ") + p + QStringLiteral(" > 0 THEN (") + q + QStringLiteral(" + CASE WHEN 2 * ") +
           r + QStringLiteral(" > ") + p + QStringLiteral(" OR (2 * ") + r + QStringLiteral(" = ") + p +
           QStringLiteral(" AND ") + q + QStringLiteral(" % 2 = 1) THEN 1 ELSE 0 END) / 100.0 ELSE 0 END)");
}

}  // namespace vk::ModReportes
