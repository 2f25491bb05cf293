#include "ProgramaRiesgoReportes.h"

#include "AjustesReportes.h"
#include "CoberturasReportes.h"
#include "FiltrosCoberturas.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "Esquema.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "TablasTrabajo.h"

#include <algorithm>
#include <cmath>

namespace vk::ModReportes {

namespace {

using Columna = ColumnaTrabajo;

// A bound text in a select list: the server needs to know its type there.
QString texto(int largo)
{
    return QStringLiteral("CAST(? AS VARCHAR(") + QString::number(largo) + QStringLiteral("))");
}

// A failed build leaves no result: not even the rows of an earlier run, which the
// rollback would bring back.
ResultadoConstructor fallo(Transaccion& tx, const QString& tabla, const QString& ubicacion)
{
    const ErrorActual error = Err();
    tx.revertir();
    soltarTablaPrivada(tabla);
    Err() = error;
    Mostrar_Error(ubicacion);
    return ResultadoConstructor::FalloInformado;
}

// The doses of a span (year x 100 + month, both ends included) in terms the
// engines seek the summary's index by: the span's years and months as lists of
// equals, so the seek goes on to the vaccine and the age group after them (a range
// on the year or the month stops it there and every dose of the span is read). The
// lists alone are exact within one year; a span across a year end also takes its
// ends. An empty span selects nothing.
void dosisDelPeriodo(SentenciaPersonas& s, const QString& t, int desde, int hasta)
{
    if (desde > hasta) {
        s.agregar(QStringLiteral(" AND 1 = 0"));
        return;
    }
    QVariantList anos, meses;
    for (int a = desde / 100; a <= hasta / 100; ++a)
        anos << a;
    for (int x = desde; x <= hasta && meses.size() < 12; x = x % 100 >= 12 ? (x / 100 + 1) * 100 + 1 : x + 1)
        meses << x % 100;
    auto marcas = [](qsizetype n) {
        return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
    };
    s.agregar(QStringLiteral(" AND ") + t + QStringLiteral(".intAñoResVac IN (") + marcas(anos.size()) +
                  QStringLiteral(") AND ") + t + QStringLiteral(".intMesResVac IN (") + marcas(meses.size()) +
                  QLatin1Char(')'),
              anos + meses);
    if (desde / 100 != hasta / 100)
        s.agregar(QStringLiteral(" AND ") + t + QStringLiteral(".intAñoResVac * 100 + ") + t +
                      QStringLiteral(".intMesResVac >= ? AND ") + t + QStringLiteral(".intAñoResVac * 100 + ") + t +
                      QStringLiteral(".intMesResVac <= ?"),
                  {desde, hasta});
}

// ------------------------------------------------------------------ 81

const QList<Columna> kCoberturasFinal{
    {"strCodPais", TipoColumna::Texto, 3},       {"strCodRegion", TipoColumna::Texto, 2},
    {"strCodDepto", TipoColumna::Texto, 2},      {"strNomDepto", TipoColumna::Texto, 50},
    {"strCodSubReg", TipoColumna::Texto, 2},     {"strNomSubReg", TipoColumna::Texto, 50},
    {"strCodMpio", TipoColumna::Texto, 3},       {"strNomMpio", TipoColumna::Texto, 50},
    {"strCodtipousr", TipoColumna::Texto, 1},    {"strCodAdmin", TipoColumna::Texto, 6},
    {"strAñoPob", TipoColumna::Texto, 4},        {"strcodVacuna", TipoColumna::Texto, 6},
    {"strNomvacuna", TipoColumna::Texto, 50},    {"strCodTipoapli", TipoColumna::Texto, 1},
    {"intValorApli", TipoColumna::Largo},        {"strCodGrupoEdad", TipoColumna::Texto, 4},
    {"strNomGrupoEdad", TipoColumna::Texto, 50}, {"POBLACION", TipoColumna::Largo},
    {"VACUNADOS", TipoColumna::Largo},           {"COBERTURA", TipoColumna::Real}};

enum class Detalle { Consolidado, Subregiones, Municipios };

// The newborn dose of this vaccine and age group is the first dose of its schedule.
const char* const kVacunaRecienNacido = "BA1374";
const char* const kGrupoMenoresUno = "0000";

// What the statements of report 81 are built from: the request and what its
// boxes and options come to.
struct Plan81 {
    explicit Plan81(const PeticionReporte& peticion) : p(peticion) {}
    const PeticionReporte& p;
    Detalle detalle = Detalle::Consolidado;
    bool consolidado = true;
    int numero = 0;  // the application's number (detailed)
    int ano = 0, mesIni = 0, mesFin = 0;
    // the place of a line: nothing for the whole area, else the subregion or the municipality
    QStringList lugar;
};

// The same area bounds the programming (by its place) and the doses (by the residence).
void area81(SentenciaPersonas& s, const PeticionReporte& p, const QString& t, const QString& sufijo)
{
    auto igual = [&](const char* columna, const QString& valor) {
        s.agregar(QStringLiteral(" AND ") + t + QLatin1Char('.') + QLatin1String(columna) + sufijo +
                      QStringLiteral(" = ?"),
                  {valor});
    };
    if (p.depto.isEmpty())
        return;
    igual("strCodRegion", p.region);
    igual("strCodDepto", p.depto);
    if (p.subReg.isEmpty())
        return;
    igual("strCodSubReg", p.subReg);
    if (!p.mpio.isEmpty())
        igual("strCodMpio", p.mpio);
}

// The place columns of a line, with their names ("t.c AS c, …") or bare ("t.c, …"),
// followed by ", "; nothing for the whole area.
QString lugarSeleccion(const QString& t, const QStringList& columnas, const QString& sufijo)
{
    if (columnas.isEmpty())
        return {};
    QStringList l;
    for (const QString& c : columnas)
        l << t + QLatin1Char('.') + c + sufijo + QStringLiteral(" AS ") + c;
    return l.join(QStringLiteral(", ")) + QStringLiteral(", ");
}

QString lugarAgrupado(const QString& t, const QStringList& columnas, const QString& sufijo)
{
    if (columnas.isEmpty())
        return {};
    QStringList l;
    for (const QString& c : columnas)
        l << t + QLatin1Char('.') + c + sufijo;
    return l.join(QStringLiteral(", ")) + QStringLiteral(", ");
}

// The programming lines of report 81 (the "prog" part of its statement).
SentenciaPersonas programacion81(const Plan81& plan)
{
    const PeticionReporte& p = plan.p;
    const bool consolidado = plan.consolidado;
    const int numero = plan.numero;
    const QString lugarSel = lugarSeleccion(QStringLiteral("x"), plan.lugar, {});
    const QString lugarGrp = lugarAgrupado(QStringLiteral("x"), plan.lugar, {});
    const QString verdadero = gConexion.verdadero();

    // the programming lines, summed per place of the level and the range's application
    SentenciaPersonas prog;
    prog.agregar(QStringLiteral("prog AS (SELECT ") + lugarSel +
                     QStringLiteral("x.strCodVacuna AS vac, x.strCodTipoApli AS tipo, x.intValorApli AS num, "
                                    "x.strCodGrupoEdad AS gru, CAST(SUM(x.intNroPersonas) AS BIGINT) AS pob "
                                    "FROM tblProgramacion x WHERE x.strCodPais = ?"),
                 {p.pais});
    area81(prog, p, QStringLiteral("x"), {});
    prog.agregar(QStringLiteral(" AND x.strAñoPob = ?"), {p.anoRes.trimmed()});
    if (!p.tipoUsr.isEmpty()) {
        prog.agregar(QStringLiteral(" AND x.strTipoProg = 'A' AND x.strCodtipousr = ?"), {p.tipoUsr});
        if (!p.admin.isEmpty())
            prog.agregar(QStringLiteral(" AND x.strCodAdmin = ?"), {p.admin});
    } else {
        prog.agregar(QStringLiteral(" AND x.strTipoProg = 'O'"));
    }
    if (!consolidado) {
        prog.agregar(QStringLiteral(" AND x.strCodVacuna = ? AND x.strCodGrupoEdad = ?"),
                     {p.vacuna, p.grupoEdad.codigo});
        if (!p.tipoAplic.isEmpty())
            prog.agregar(QStringLiteral(" AND x.strCodTipoApli = ?"), {p.tipoAplic});
        prog.agregar(QStringLiteral(" AND x.intValorApli = ?"), {numero});
    }
    prog.agregar(QStringLiteral(" AND EXISTS (SELECT 1 FROM tblRiesgos_Rangos r WHERE r.strCodVacuna = x.strCodVacuna "
                                "AND r.strCodTipoApli = x.strCodTipoApli AND r.intNumApli = x.intValorApli AND "
                                "r.strCodGrupoEdad = x.strCodGrupoEdad) AND EXISTS (SELECT 1 FROM tblGruposEdadXVac g "
                                "WHERE g.strCodVacuna = x.strCodVacuna AND g.strCodGrupoEdad = x.strCodGrupoEdad AND "
                                "g.logResumen = ") +
                 verdadero + QStringLiteral(") GROUP BY ") + lugarGrp +
                 QStringLiteral("x.strCodVacuna, x.strCodTipoApli, x.intValorApli, x.strCodGrupoEdad)"));
    return prog;
}

// The doses of report 81 (the "dos" part of its statement).
SentenciaPersonas dosis81(const Plan81& plan)
{
    const PeticionReporte& p = plan.p;
    const bool consolidado = plan.consolidado;
    const int numero = plan.numero;
    const QString verdadero = gConexion.verdadero();
    // the doses applied to the residents of the area in the months, per place of
    // the level and application; consolidated, the additional doses count as the
    // dose of the same number
    const QString tipoDosis = consolidado ? QStringLiteral("CASE WHEN d.strCodTipoApli = 'A' THEN 'D' ELSE "
                                                           "d.strCodTipoApli END")
                                          : QStringLiteral("d.strCodTipoApli");
    const QString sufijo = QStringLiteral("_Usrs");
    const QString lugarDosisSel = lugarSeleccion(QStringLiteral("d"), plan.lugar, sufijo);
    const QString lugarDosisGrp = lugarAgrupado(QStringLiteral("d"), plan.lugar, sufijo);
    SentenciaPersonas dos;
    dos.agregar(QStringLiteral(", dos AS (SELECT ") + lugarDosisSel + QStringLiteral("d.strCodVacuna AS vac, ") +
                    tipoDosis +
                    QStringLiteral(" AS tipo, d.intNumApli AS num, d.strCodGredad AS gru, CAST(SUM(d.lngTotAplicadas) AS "
                                   "BIGINT) AS n FROM tblResumenVacXVac d INNER JOIN tblMpios m ON m.strCodPais = "
                                   "d.strCodPais_Usrs AND m.strCodRegion = d.strCodRegion_Usrs AND m.strCodDepto = "
                                   "d.strCodDepto_Usrs AND m.strCodSubReg = d.strCodSubReg_Usrs AND m.strCodMpio = "
                                   "d.strCodMpio_Usrs WHERE d.strCodPais_Usrs = ?"),
                {p.pais});
    area81(dos, p, QStringLiteral("d"), sufijo);
    dosisDelPeriodo(dos, QStringLiteral("d"), plan.ano * 100 + plan.mesIni, plan.ano * 100 + plan.mesFin);
    if (!p.tipoUsr.isEmpty()) {
        dos.agregar(QStringLiteral(" AND d.strCodTipoUsr = ?"), {p.tipoUsr});
        if (!p.admin.isEmpty())
            dos.agregar(QStringLiteral(" AND d.strCodAdmin = ?"), {p.admin});
    }
    if (!consolidado) {
        dos.agregar(QStringLiteral(" AND d.strCodVacuna = ? AND d.strCodGredad = ?"), {p.vacuna, p.grupoEdad.codigo});
        if (p.tipoAplic == QLatin1String("D") && p.vacuna == QLatin1String(kVacunaRecienNacido) &&
            p.grupoEdad.codigo == QLatin1String(kGrupoMenoresUno) && numero == 1)
            dos.agregar(QStringLiteral(" AND d.strCodTipoApli IN ('D', 'A')"));
        else if (!p.tipoAplic.isEmpty())
            dos.agregar(QStringLiteral(" AND d.strCodTipoApli = ?"), {p.tipoAplic});
        dos.agregar(QStringLiteral(" AND d.intNumApli = ?"), {numero});
    }
    dos.agregar(QStringLiteral(" AND EXISTS (SELECT 1 FROM tblRiesgos_Rangos r WHERE r.strCodVacuna = d.strCodVacuna "
                               "AND r.strCodTipoApli = d.strCodTipoApli AND r.intNumApli = d.intNumApli AND "
                               "r.strCodGrupoEdad = d.strCodGredad) AND EXISTS (SELECT 1 FROM tblGruposEdadXVac g "
                               "WHERE g.strCodVacuna = d.strCodVacuna AND g.strCodGrupoEdad = d.strCodGredad AND "
                               "g.logResumen = ") +
                verdadero + QStringLiteral(") GROUP BY ") + lugarDosisGrp + QStringLiteral("d.strCodVacuna, ") +
                tipoDosis + QStringLiteral(", d.intNumApli, d.strCodGredad)"));
    return dos;
}

// The whole statement of report 81: the programming set against the doses, the
// lines written into the run's work table.
SentenciaPersonas lineas81(const Plan81& plan)
{
    const PeticionReporte& p = plan.p;
    const bool consolidado = plan.consolidado;
    const QStringList& lugar = plan.lugar;
    const SentenciaPersonas prog = programacion81(plan);
    const SentenciaPersonas dos = dosis81(plan);

    // detailed, every line is of the chosen application: the doses meet it by place
    QStringList une;
    if (consolidado)
        une << QStringLiteral("dos.vac = prog.vac") << QStringLiteral("dos.tipo = prog.tipo")
            << QStringLiteral("dos.num = prog.num") << QStringLiteral("dos.gru = prog.gru");
    for (const QString& c : lugar)
        une << QStringLiteral("dos.") + c + QStringLiteral(" = prog.") + c;

    const QString t = tablaPrivada(QStringLiteral("tmp_Coberturas_Final"));
    const QString columnas = QStringLiteral(
        "strCodPais, strCodRegion, strCodDepto, strNomDepto, strCodSubReg, strNomSubReg, strCodMpio, strNomMpio, "
        "strCodtipousr, strCodAdmin, strAñoPob, strcodVacuna, strNomvacuna, strCodTipoapli, intValorApli, "
        "strCodGrupoEdad, strNomGrupoEdad, POBLACION, VACUNADOS, COBERTURA");
    auto lugarDe = [&](const char* c, const QString& desde) {
        return lugar.contains(QLatin1String(c)) ? desde + QLatin1Char('.') + QLatin1String(c) : QStringLiteral("''");
    };
    SentenciaPersonas s;
    s.agregar(QStringLiteral("WITH ")).agregar(prog.sql, prog.valores).agregar(dos.sql, dos.valores);
    s.agregar(QStringLiteral(", lineas AS (SELECT prog.*, CAST(COALESCE(SUM(dos.n), 0) AS BIGINT) AS vacunados FROM prog LEFT JOIN dos ON ") +
              une.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY prog.") +
              QStringList(lugar + QStringList{"vac", "tipo", "num", "gru", "pob"}).join(QStringLiteral(", prog.")) +
              QLatin1Char(')'));
    if (consolidado)
        // doses of an application that has no programming line: their own line, no persons programmed
        s.agregar(QStringLiteral(", todas AS (SELECT vac, tipo, num, gru, pob, vacunados FROM lineas UNION ALL "
                                 "SELECT dos.vac, dos.tipo, dos.num, dos.gru, 0, dos.n FROM dos WHERE NOT EXISTS "
                                 "(SELECT 1 FROM prog WHERE ") +
                  une.join(QStringLiteral(" AND ")) + QStringLiteral("))"));
    else
        s.agregar(QStringLiteral(", todas AS (SELECT * FROM lineas)"));
    s.agregar(QStringLiteral(" INSERT INTO ") + t + QStringLiteral(" (") + columnas + QStringLiteral(") SELECT ") +
                  texto(3) + QStringLiteral(", ") + lugarDe("strCodRegion", QStringLiteral("z")) + QStringLiteral(", ") +
                  lugarDe("strCodDepto", QStringLiteral("z")),
              {p.pais});
    // The names of the line's place, each looked up by its whole key (at most one
    // row, as the outer join it replaces): lookups of their own add nothing to the
    // join the server plans again on every build.
    auto nombre = [&](const QString& consulta) {
        s.agregar(QStringLiteral(", COALESCE((") + consulta + QStringLiteral("), '')"), {p.pais});
    };
    if (consolidado)
        s.agregar(QStringLiteral(", ''"));
    else
        nombre(QStringLiteral("SELECT de.strNomDepto FROM tblDeptos de WHERE de.strCodPais = ? AND de.strCodRegion = "
                              "z.strCodRegion AND de.strCodDepto = z.strCodDepto"));
    s.agregar(QStringLiteral(", ") + lugarDe("strCodSubReg", QStringLiteral("z")));
    if (consolidado)
        s.agregar(QStringLiteral(", ''"));
    else
        nombre(QStringLiteral("SELECT sr.strNomSubReg FROM tblSubReg sr WHERE sr.strCodPais = ? AND sr.strCodRegion = "
                              "z.strCodRegion AND sr.strCodDepto = z.strCodDepto AND sr.strCodSubReg = z.strCodSubReg"));
    s.agregar(QStringLiteral(", ") + lugarDe("strCodMpio", QStringLiteral("z")));
    if (plan.detalle == Detalle::Municipios)
        nombre(QStringLiteral("SELECT mu.strNomMpio FROM tblMpios mu WHERE mu.strCodPais = ? AND mu.strCodRegion = "
                              "z.strCodRegion AND mu.strCodDepto = z.strCodDepto AND mu.strCodSubReg = z.strCodSubReg "
                              "AND mu.strCodMpio = z.strCodMpio"));
    else
        s.agregar(QStringLiteral(", ''"));
    // Without programming there is nothing to set the doses against: no line at
    // all, not even one of unprogrammed doses. Every programming line has its
    // vaccine and age group (its summary link's keys reach both), so no line is
    // written exactly when there is no programming: the programming is read once,
    // in this statement, and not counted first in another.
    s.agregar(QStringLiteral(", ") + texto(1) + QStringLiteral(", ") + texto(6) + QStringLiteral(", ") + texto(4) +
                  QStringLiteral(", z.vac, v.strNomVacuna, z.tipo, z.num, z.gru, ge.strNomGrupoEdad, z.pob, z.vacunados, ") +
                  expresionCobertura(QStringLiteral("z.vacunados"), QStringLiteral("z.pob")) +
                  QStringLiteral(" FROM todas z INNER JOIN tblVacunas v ON v.strCodVacuna = z.vac INNER JOIN "
                                 "tblGruposEdad_Todos ge ON ge.strCodGrupoEdad = z.gru WHERE EXISTS (SELECT 1 FROM prog)"),
              {p.tipoUsr, p.admin, p.anoRes.trimmed()});
    return s;
}

// Writes the lines of report 81 in one transaction; detailed by municipality, the
// area's municipalities without programming follow with nothing.
ResultadoConstructor escribir81(const Plan81& plan, const SentenciaPersonas& s, const QString& ubicacion)
{
    const PeticionReporte& p = plan.p;
    const QString kFinal = QStringLiteral("tmp_Coberturas_Final");
    const QString t = tablaPrivada(kFinal);
    Transaccion tx;
    qint64 lineas = 0;
    if (!tx.iniciada() || !rehacerTabla(kFinal, kCoberturasFinal) || !gConexion.ejecutar(s.sql, s.valores, &lineas)) {
        return fallo(tx, kFinal, ubicacion);
    }
    if (lineas == 0) {
        if (!tx.confirmar()) {
            return fallo(tx, kFinal, ubicacion);
        }
        return ResultadoConstructor::SinFilas;
    }
    bool escrito = true;
    if (plan.detalle == Detalle::Municipios) {
        // the area's municipalities without a programming line, with nothing programmed or applied
        SentenciaPersonas m;
        m.agregar(QStringLiteral("INSERT INTO ") + t +
                      QStringLiteral(" (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio, "
                                     "POBLACION, VACUNADOS, COBERTURA) SELECT x.strCodPais, x.strCodRegion, "
                                     "x.strCodDepto, x.strCodSubReg, x.strCodMpio, x.strNomMpio, 0, 0, 0 FROM tblMpios x "
                                     "WHERE x.strCodPais = ?"),
                  {p.pais});
        area81(m, p, QStringLiteral("x"), {});
        m.agregar(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + t +
                  QStringLiteral(" f WHERE f.strCodPais = x.strCodPais AND f.strCodRegion = x.strCodRegion AND "
                                 "f.strCodDepto = x.strCodDepto AND f.strCodSubReg = x.strCodSubReg AND "
                                 "f.strCodMpio = x.strCodMpio)"));
        escrito = gConexion.ejecutar(m.sql, m.valores);
    }
    if (!escrito || !tx.confirmar()) {
        return fallo(tx, kFinal, ubicacion);
    }
    return ResultadoConstructor::Exito;
}

}  // namespace

ResultadoConstructor Coberturas_Programaticas(const PeticionReporte& p)
{
    const QString ubicacion = QStringLiteral("frmConfig_Reportes(Coberturas_Programaticas)");
    Plan81 plan(p);
    Detalle& detalle = plan.detalle;
    if (p.formaEvalua == 3)
        detalle = Detalle::Subregiones;
    else if (p.formaEvalua == 2 || p.formaEvalua == 4 || p.formaEvalua == 5)
        detalle = Detalle::Municipios;
    else if (p.formaEvalua != 0) {
        // the by-insurer detail (and any other) has no lines of its own in this report
        Err().fijar(ClaseError::ValorInvalido,
                    QStringLiteral("El reporte de coberturas programáticas no tiene este tipo de detalle"));
        Mostrar_Error(ubicacion);
        return ResultadoConstructor::FalloInformado;
    }
    plan.consolidado = detalle == Detalle::Consolidado;
    if (!plan.consolidado) {
        bool ok = false;
        plan.numero = p.numAplic.trimmed().toInt(&ok);
        if (!ok) {
            Err().fijar(ClaseError::ValorInvalido, QStringLiteral("El número de aplicación no es un número"));
            Mostrar_Error(ubicacion);
            return ResultadoConstructor::FalloInformado;
        }
    }
    plan.ano = p.anoRes.trimmed().toInt();
    plan.mesIni = p.mesRes.trimmed().toInt();
    plan.mesFin = p.mesResHasta.trimmed().toInt();
    if (detalle == Detalle::Subregiones)
        plan.lugar = QStringList{"strCodRegion", "strCodDepto", "strCodSubReg"};
    else if (detalle == Detalle::Municipios)
        plan.lugar = QStringList{"strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"};
    return escribir81(plan, lineas81(plan), ubicacion);
}

// ==================================================================== report 83

namespace {

const QList<Columna> kContinuidad{
    {"strCodvacuna", TipoColumna::Texto, 6},     {"strNomvacuna", TipoColumna::Texto, 50},
    {"intCantidosis", TipoColumna::Largo},       {"strCodGredad", TipoColumna::Texto, 4},
    {"strNomGrupoEdad", TipoColumna::Texto, 50}, {"PRIMERAS", TipoColumna::Largo},
    {"strCodPais_Usrs", TipoColumna::Texto, 3},  {"strCodDepto_Usrs", TipoColumna::Texto, 2},
    {"strCodMpio_Usrs", TipoColumna::Texto, 3},  {"DOSIS_ULT", TipoColumna::Largo},
    {"ULTIMAS", TipoColumna::Largo},             {"DESERCION", TipoColumna::Real}};

// The statement time-out is lifted for the long grouped statements and given back
// as it was, however the build ends.
struct SinTiempoEspera {
    const int antes = tiempoEsperaActual();
    SinTiempoEspera() { AmpliarTiempoEspera(0); }
    ~SinTiempoEspera() { AmpliarTiempoEspera(antes); }
};

const QString kSinComunicacion = QStringLiteral(
    "No ha sido posible establecer comunicación con el equipo donde se encuentra la base de datos. Inténtelo mas "
    "tarde");

// A build that ran past the statement time-out: rolled back, the error flag
// raised, and the communication notice for the launcher to show in place of the
// procedure's error.
SalidaConstructor tiempoAgotado()
{
    gHuboError = true;
    Err().limpiar();
    return {ResultadoConstructor::FalloInformado, {kSinComunicacion, Icono::Critico}};
}

// A share in percent of a whole that may be smaller than its part (more last doses
// than first ones): the rounding of the coverage, on the magnitude.
QString porcentajeConSigno(const QString& parte, const QString& todo)
{
    return QStringLiteral("(CASE WHEN ") + parte + QStringLiteral(" < 0 THEN -") +
           expresionCobertura(QStringLiteral("(-") + parte + QLatin1Char(')'), todo) + QStringLiteral(" ELSE ") +
           expresionCobertura(parte, todo) + QStringLiteral(" END)");
}

}  // namespace

SalidaConstructor Continuidad_Desercion(const PeticionReporte& p)
{
    const QString ubicacion = QStringLiteral("frmConfig_Reportes(Continuidad_Desercion)");
    const QString kFinal = QStringLiteral("tmp_Continuidad_primeras");
    SinTiempoEspera sinLimite;
    const int desde = p.anoRes.trimmed().toInt() * 100 + p.mesRes.trimmed().toInt();
    const int hasta = p.anoResHasta.trimmed().toInt() * 100 + p.mesResHasta.trimmed().toInt();
    // the residence columns the first doses are broken down by
    const bool porDepto = p.muestra(QStringLiteral("cmbRegiones")) && p.muestra(QStringLiteral("cmbDepto"));
    const bool porMpio = porDepto && p.muestra(QStringLiteral("cmbSubReg")) && p.muestra(QStringLiteral("cmbMpio"));

    // One pass over the span's first and last doses of the vaccines of more than
    // one dose in their summary age groups, in the place: each group of the chosen
    // residence columns with its first doses, and the last doses of the vaccine and
    // age group over the whole place (the window), so that the doses are read once
    // and both engines seek the summary's index for them as for any one number.
    // A group of last doses only still counts towards the whole before it is left
    // out. The regime bounds the first doses only.
    QString primera = QStringLiteral("d.intNumApli = 1");
    QVariantList regimen;
    if (!p.tipoUsr.isEmpty()) {
        primera += QStringLiteral(" AND d.strCodTipoUsr = ?");
        regimen << p.tipoUsr;
        if (!p.admin.isEmpty()) {
            primera += QStringLiteral(" AND d.strCodAdmin = ?");
            regimen << p.admin;
        }
    }
    const QString depto = porDepto ? QStringLiteral("d.strCodDepto_Usrs") : QStringLiteral("''");
    const QString mpio = porMpio ? QStringLiteral("d.strCodMpio_Usrs") : QStringLiteral("''");
    SentenciaPersonas s;
    s.agregar(QStringLiteral("WITH grupos AS (SELECT d.strCodVacuna AS vac, v.strNomVacuna AS nomvac, v.intCantidosis "
                             "AS dosis, d.strCodGredad AS gru, ge.strNomGrupoEdad AS nomgru, d.strCodPais_Usrs AS pais, ") +
                  depto + QStringLiteral(" AS depto, ") + mpio + QStringLiteral(" AS mpio, COUNT(CASE WHEN ") + primera +
                  QStringLiteral(" THEN 1 END) AS hay, CAST(SUM(CASE WHEN ") + primera +
                  QStringLiteral(" THEN d.lngTotAplicadas END) AS BIGINT) AS pri, CAST(SUM(CASE WHEN d.intNumApli = "
                                 "v.intCantidosis THEN d.lngTotAplicadas END) AS BIGINT) AS ult"),
              regimen + regimen);
    s.agregar(QStringLiteral(" FROM tblResumenVacXVac d INNER JOIN tblVacunas v ON v.strCodVacuna = d.strCodVacuna "
                             "INNER JOIN tblGruposEdadXVac g ON g.strCodVacuna = d.strCodVacuna AND "
                             "g.strCodGrupoEdad = d.strCodGredad INNER JOIN tblGruposEdad_Todos ge ON "
                             "ge.strCodGrupoEdad = d.strCodGredad WHERE g.logResumen = ") +
                  gConexion.verdadero() +
                  QStringLiteral(" AND v.intCantidosis > 1 AND d.strCodTipoApli = 'D' AND d.intNumApli IN (1, "
                                 "v.intCantidosis) AND d.strCodPais_Usrs = ?"),
              {p.pais});
    dosisDelPeriodo(s, QStringLiteral("d"), desde, hasta);
    if (!p.depto.isEmpty()) {
        s.agregar(QStringLiteral(" AND d.strCodDepto_Usrs = ?"), {p.depto});
        if (!p.mpio.isEmpty()) {
            s.agregar(QStringLiteral(" AND d.strCodMpio_Usrs = ?"), {p.mpio});
            if (!p.ips.isEmpty())
                s.agregar(QStringLiteral(" AND d.strCodPrestador = ?"), {p.ips});
        }
    }
    s.agregar(QStringLiteral(" GROUP BY d.strCodVacuna, v.strNomVacuna, v.intCantidosis, d.strCodGredad, "
                             "ge.strNomGrupoEdad, d.strCodPais_Usrs") +
              (porDepto ? QStringLiteral(", d.strCodDepto_Usrs") : QString()) +
              (porMpio ? QStringLiteral(", d.strCodMpio_Usrs") : QString()) +
              QStringLiteral("), lineas AS (SELECT grupos.*, CAST(SUM(ult) OVER (PARTITION BY vac, gru) AS BIGINT) AS "
                             "ultimas FROM grupos) INSERT INTO ") +
              tablaPrivada(kFinal) +
              QStringLiteral(" (strCodvacuna, strNomvacuna, intCantidosis, strCodGredad, strNomGrupoEdad, PRIMERAS, "
                             "strCodPais_Usrs, strCodDepto_Usrs, strCodMpio_Usrs, DOSIS_ULT, ULTIMAS, DESERCION) "
                             "SELECT vac, nomvac, dosis, gru, nomgru, pri, pais, depto, mpio, CASE WHEN ultimas IS NULL "
                             "THEN 0 ELSE dosis END, COALESCE(ultimas, 0), ") +
              porcentajeConSigno(QStringLiteral("(pri - COALESCE(ultimas, 0))"), QStringLiteral("pri")) +
              QStringLiteral(" FROM lineas WHERE hay > 0"));

    Transaccion tx;
    if (tx.iniciada() && rehacerTabla(kFinal, kContinuidad) && gConexion.ejecutar(s.sql, s.valores) && tx.confirmar())
        return ResultadoConstructor::Exito;
    if (Err().clase != ClaseError::TiempoAgotado)
        return fallo(tx, kFinal, ubicacion);
    tx.revertir();
    soltarTablaPrivada(kFinal);
    return tiempoAgotado();
}

// ==================================================================== report 84

namespace {

const QList<Columna> kSuministros{{"ORDEN", TipoColumna::Largo},
                                  {"INSUMO", TipoColumna::Texto, 50},
                                  {"DISPONIBLES", TipoColumna::Largo},
                                  {"APLICADAS", TipoColumna::Largo},
                                  {"PERDIDAS", TipoColumna::Largo}};

// The rows of one sector, numbered from `base` so that the report lists them in
// this order: its heading, the biologicals' heading and rows, the syringes'
// heading and rows.
bool Insumos(const PeticionReporte& p, const QString& tabla, const QString& sector, int base)
{
    const QString insertar = QStringLiteral("INSERT INTO ") + tabla +
                             QStringLiteral(" (ORDEN, INSUMO, DISPONIBLES, APLICADAS, PERDIDAS) ");
    auto titulo = [&](int orden, const QString& texto) {
        return gConexion.ejecutar(insertar + QStringLiteral("VALUES (?, ?, 0, 0, 0)"), {base + orden, texto});
    };
    // the movement of the sector in the span, at the chosen institutions' places
    auto movimiento = [&](int orden, const QString& resumen, const QString& sufijo, const QString& catalogo,
                          const QString& codigo, const QString& nombre, const QString& codCatalogo) {
        SentenciaPersonas s;
        const QString m = QStringLiteral("m.");
        s.agregar(insertar + QStringLiteral("SELECT ?, c.") + nombre +
                      QStringLiteral(", SUM(m.lngSaldo_Ant) + SUM(m.lngEntradas) - SUM(m.lngDistribuidas) - "
                                     "SUM(m.lngSaldo_Act), SUM(m.lngAplicadas), SUM(m.lngPerdidas) FROM ") +
                      resumen + QStringLiteral(" m INNER JOIN ") + catalogo + QStringLiteral(" c ON m.") + codigo +
                      QStringLiteral(" = c.") + codCatalogo + QStringLiteral(" WHERE m.strTipo") + sufijo +
                      QStringLiteral(" = ? AND m.intAñoRes") + sufijo + QStringLiteral(" * 100 + m.intMesRes") + sufijo +
                      QStringLiteral(" >= ? AND m.intAñoRes") + sufijo + QStringLiteral(" * 100 + m.intMesRes") + sufijo +
                      QStringLiteral(" <= ? AND m.strCodPais = ?"),
                  {base + orden, sector, p.anoRes.trimmed().toInt() * 100 + p.mesRes.trimmed().toInt(),
                   p.anoResHasta.trimmed().toInt() * 100 + p.mesResHasta.trimmed().toInt(), p.pais});
        auto igual = [&](const char* columna, const QString& valor) {
            s.agregar(QStringLiteral(" AND ") + m + QLatin1String(columna) + QStringLiteral(" = ?"), {valor});
        };
        // A user bound to an institution sees its own movement only, even when the
        // institution's place cannot be shown in the lists.
        if (p.bloqueado && !p.ips.isEmpty()) {
            igual("strCodPrestador", p.ips);
        } else if (p.muestra(QStringLiteral("cmbDepto"))) {
            igual("strCodRegion", p.region);
            igual("strCodDepto", p.depto);
            if (p.muestra(QStringLiteral("cmbMpio"))) {
                igual("strCodSubReg", p.subReg);
                igual("strCodMpio", p.mpio);
                if (p.muestra(QStringLiteral("cmbIPS")))
                    igual("strCodPrestador", p.ips);
            } else if (p.muestra(QStringLiteral("cmbSubReg"))) {
                igual("strCodSubReg", p.subReg);
            }
        } else if (p.muestra(QStringLiteral("cmbRegiones"))) {
            igual("strCodRegion", p.region);
        }
        if (p.muestra(QStringLiteral("cmbEPS")))
            igual("strCodAdmin", p.admin);
        s.agregar(QStringLiteral(" GROUP BY c.") + nombre);
        return gConexion.ejecutar(s.sql, s.valores);
    };
    return titulo(1, sector == QLatin1String("O") ? QStringLiteral("          O F I C I A L E S")
                                                  : QStringLiteral("          N O  O F I C I A L E S")) &&
           titulo(2, QStringLiteral("**** BIOLOGICOS ****")) &&
           movimiento(3, QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("Biol"), QStringLiteral("tblBiologicos"),
                      QStringLiteral("strCodBiol"), QStringLiteral("strNomBiol"), QStringLiteral("strCodBiol")) &&
           titulo(4, QStringLiteral("**** JERINGAS ****")) &&
           movimiento(5, QStringLiteral("tblResumen_MoviXJer"), QStringLiteral("Jer"), QStringLiteral("tblInsumos"),
                      QStringLiteral("strCodJer"), QStringLiteral("strNomInsumo"), QStringLiteral("strCodInsumo"));
}

}  // namespace

ResultadoConstructor Manejo_Insumos(const PeticionReporte& p)
{
    const QString ubicacion = QStringLiteral("frmConfig_Reportes(Manejo_insumos)");
    const QString kFinal = QStringLiteral("tmp_Suministros");
    const QString t = tablaPrivada(kFinal);
    Transaccion tx;
    bool ok = tx.iniciada() && rehacerTabla(kFinal, kSuministros);
    if (ok && p.sector != QLatin1String("P"))
        ok = Insumos(p, t, QStringLiteral("O"), 0);
    if (ok && p.sector.isEmpty()) {
        // two blank rows between the sectors
        const QString separador = QStringLiteral("INSERT INTO ") + t +
                                  QStringLiteral(" (ORDEN, INSUMO, DISPONIBLES, APLICADAS, PERDIDAS) VALUES (?, ?, 0, 0, 0)");
        ok = gConexion.ejecutar(separador, {6, QString(50, QLatin1Char(' '))}) &&
             gConexion.ejecutar(separador, {7, QString(50, QLatin1Char(' '))});
    }
    if (ok && p.sector != QLatin1String("O"))
        ok = Insumos(p, t, QStringLiteral("P"), 10);
    if (!ok || !tx.confirmar())
        return fallo(tx, kFinal, ubicacion);
    return ResultadoConstructor::Exito;
}

// ==================================================================== risk evaluation (88, 89)

namespace {

const QList<Columna> kCoberturasRiesgo{
    {"strCodPais", TipoColumna::Texto, 3},       {"strCodRegion", TipoColumna::Texto, 2},
    {"strCodDepto", TipoColumna::Texto, 2},      {"strCodSubReg", TipoColumna::Texto, 2},
    {"strCodMpio", TipoColumna::Texto, 3},       {"strAñoPob", TipoColumna::Texto, 4},
    {"strCodvacuna", TipoColumna::Texto, 6},     {"strNomvacuna", TipoColumna::Texto, 50},
    {"strCodTipoapli", TipoColumna::Texto, 1},   {"intNumApli", TipoColumna::Largo},
    {"strCodGrupoEdad", TipoColumna::Texto, 4},  {"strNomGrupoEdad", TipoColumna::Texto, 50},
    {"TOT_POBLACION", TipoColumna::Real},        {"TOT_VACUNADOS", TipoColumna::Real},
    {"COBERTURA", TipoColumna::Real}};

// The doses of a municipality of residence in one year (the months added up).
const QList<Columna> kVacunadosRiesgo{
    {"strCodPais", TipoColumna::Texto, 3},     {"strCodDepto", TipoColumna::Texto, 2},
    {"strCodMpio", TipoColumna::Texto, 3},     {"strCodvacuna", TipoColumna::Texto, 6},
    {"strCodTipoapli", TipoColumna::Texto, 1}, {"intNumApli", TipoColumna::Largo},
    {"VACUNADOS", TipoColumna::Largo},         {"strCodGredad", TipoColumna::Texto, 4},
    {"strAñoPob", TipoColumna::Texto, 4}};

// The place of a result row with its names.
const QList<Columna> kLugarRiesgo{
    {"strCodPais", TipoColumna::Texto, 3},   {"strNomPais", TipoColumna::Texto, 50},
    {"strCodRegion", TipoColumna::Texto, 2}, {"strNomRegion", TipoColumna::Texto, 50},
    {"strCodDepto", TipoColumna::Texto, 2},  {"strNomDepto", TipoColumna::Texto, 50},
    {"strCodSubReg", TipoColumna::Texto, 2}, {"strNomSubReg", TipoColumna::Texto, 50},
    {"strCodMpio", TipoColumna::Texto, 3},   {"strNomMpio", TipoColumna::Texto, 50}};

// The detailed result adds the figures and the programming year of the row.
QList<Columna> columnasRiesgoDetalle()
{
    QList<Columna> c = kLugarRiesgo;
    c << Columna{"TOT_POBLACION", TipoColumna::Real} << Columna{"TOT_VACUNADOS", TipoColumna::Real}
      << Columna{"COBERTURA", TipoColumna::Real} << Columna{"strAñoPob", TipoColumna::Texto, 4};
    return c;
}

const char* const kTablasRiesgo[] = {"tmp_Coberturas", "tmp_Vacunados", "tmp_Riesgos_Def", "tmp_Riesgos_Def_2",
                                     "tmp_RF"};

EvaluacionRiesgos& evaluacion()
{
    static EvaluacionRiesgos e;
    return e;
}

// The application that measures a vaccine's coverage in the age group, and the
// limits it is judged by.
struct Medida {
    QString vacuna;
    QString tipo;
    qint64 numero = 0;
    LimitesClase limites;
};

QString columnasDe(const QList<Columna>& c)
{
    QStringList l;
    for (const Columna& x : c)
        l << x.nombre;
    return l.join(QStringLiteral(", "));
}

// The place cascade of the request on a table's columns: the region, then the
// department, the subregion and the municipality, each only below the one above.
void cascadaLugar(SentenciaPersonas& s, const PeticionReporte& p, const QString& t, bool conMpio)
{
    auto igual = [&](const char* columna, const QString& valor) {
        s.agregar(QStringLiteral(" AND ") + t + QLatin1Char('.') + QLatin1String(columna) + QStringLiteral(" = ?"),
                  {valor});
    };
    if (p.region.isEmpty())
        return;
    igual("strCodRegion", p.region);
    if (p.depto.isEmpty())
        return;
    igual("strCodDepto", p.depto);
    if (p.subReg.isEmpty())
        return;
    igual("strCodSubReg", p.subReg);
    if (conMpio && !p.mpio.isEmpty())
        igual("strCodMpio", p.mpio);
}

// "(vaccine and its application) OR …" on a table's columns.
void medidasEn(SentenciaPersonas& s, const QList<Medida>& medidas, const QString& vacuna, const QString& tipo,
               const QString& numero)
{
    QStringList o;
    QVariantList v;
    for (const Medida& m : medidas) {
        o << QLatin1Char('(') + vacuna + QStringLiteral(" = ? AND ") + tipo + QStringLiteral(" = ? AND ") + numero +
                 QStringLiteral(" = ?)");
        v << m.vacuna << m.tipo << m.numero;
    }
    s.agregar(QStringLiteral(" AND (") + o.join(QStringLiteral(" OR ")) + QLatin1Char(')'), v);
}

// The condition of the chosen class on the coverage rows, each vaccine by its own
// limits spread to the months; empty for no class. A coverage equal to a limit
// falls in the lower class.
void condicionClase(SentenciaPersonas& s, const QList<Medida>& medidas, ClaseRiesgo clase, int mes)
{
    if (clase == ClaseRiesgo::Ninguna)
        return;
    QStringList o;
    QVariantList v;
    for (const Medida& m : medidas) {
        const double u = limiteMensual(m.limites.util, mes);
        const double r = limiteMensual(m.limites.riesgo, mes);
        const double c = limiteMensual(m.limites.critico, mes);
        QString cond;
        switch (clase) {
        case ClaseRiesgo::Ideal:
            cond = QStringLiteral("c.COBERTURA > ?");
            v << m.vacuna << u;
            break;
        case ClaseRiesgo::Util:
            cond = QStringLiteral("c.COBERTURA <= ? AND c.COBERTURA > ?");
            v << m.vacuna << u << r;
            break;
        case ClaseRiesgo::Riesgo:
            cond = QStringLiteral("c.COBERTURA <= ? AND c.COBERTURA > ?");
            v << m.vacuna << r << c;
            break;
        case ClaseRiesgo::Critico:
        case ClaseRiesgo::Ninguna:
            cond = QStringLiteral("c.COBERTURA <= ?");
            v << m.vacuna << c;
            break;
        }
        o << QStringLiteral("(c.strCodvacuna = ? AND ") + cond + QLatin1Char(')');
    }
    s.agregar(QStringLiteral(" WHERE (") + o.join(QStringLiteral(" OR ")) + QLatin1Char(')'), v);
}

void eliminarTablasRiesgo()
{
    for (const char* t : kTablasRiesgo)
        soltarTablaPrivada(QString::fromLatin1(t));
}

bool soltarTabla(const char* t)
{
    return soltarTablaPrivada(QString::fromLatin1(t));
}

// The whole evaluation of the vaccines (codes) for the request's programming age
// group, in one transaction. False on a failure, reported once the transaction is
// rolled back (a time-out: `salida` holds its notice); nothing of the evaluation
// remains then.
bool evaluarRiesgos(const PeticionReporte& p, const QStringList& vacunas, bool resumen, SalidaConstructor& salida)
{
    const QString ubicacionRun = resumen ? QStringLiteral("frmConfig_Reportes(Evaluacion_Riesgos_Resumen)")
                                         : QStringLiteral("frmConfig_Reportes(Evaluacion_Riesgos_Detalle)");
    const QString ubicacionTablas = QStringLiteral("frmConfig_Reportes(Evaluacion_Riesgos_Detalle)");
    const QString ubicacionPob = QStringLiteral("frmConfig_Reportes(CalcularPoblacion_Riesgos)");
    const QString ubicacionVac = QStringLiteral("frmConfig_Reportes(Vacunados_Riesgos)");
    const QString ubicacionAct = QStringLiteral("frmConfig_Reportes(Actualizar_VacunadosYCobertura)");
    const quint64 corrida = evaluacion().corrida + 1;
    evaluacion() = EvaluacionRiesgos{};
    evaluacion().corrida = corrida;
    fijarResultadoRiesgos(ResultadoRiesgos{});
    SinTiempoEspera sinLimite;
    const QString grupo = p.grupoEdadProg;
    const int desde = p.anoRes.trimmed().toInt() * 100 + p.mesRes.trimmed().toInt();
    const int hasta = p.anoResHasta.trimmed().toInt() * 100 + p.mesResHasta.trimmed().toInt();
    const ClaseRiesgo clase = claseRiesgoElegida(p);
    const int mes = indiceMesRiesgo(p);

    QString ubicacion = ubicacionTablas;
    salida = ResultadoConstructor::Exito;
    auto fallar = [&](Transaccion& tx) {
        const ErrorActual error = Err();
        tx.revertir();
        // the rollback brings back an earlier run's tables: none of them may be read as this one's
        eliminarTablasRiesgo();
        if (error.clase == ClaseError::TiempoAgotado) {
            salida = tiempoAgotado();
            return false;
        }
        Err() = error;
        Mostrar_Error(ubicacion);
        salida = ResultadoConstructor::FalloInformado;
        return false;
    };

    Transaccion tx;
    if (!tx.iniciada())
        return fallar(tx);
    // the work tables of the run, empty; the results of the last run go
    for (const char* t : {"tmp_Riesgos_Def", "tmp_Riesgos_Def_2", "tmp_RF"})
        if (!soltarTabla(t))
            return fallar(tx);
    const QString tCob = tablaPrivada(QStringLiteral("tmp_Coberturas"));
    const QString tVac = tablaPrivada(QStringLiteral("tmp_Vacunados"));
    if (!rehacerTabla(QStringLiteral("tmp_Coberturas"), kCoberturasRiesgo) ||
        !rehacerTabla(QStringLiteral("tmp_Vacunados"), kVacunadosRiesgo))
        return fallar(tx);

    // each vaccine's measuring application: the first range row of the age group in
    // application order, the same on both engines; a vaccine without one has no rows
    ubicacion = ubicacionVac;
    QList<Medida> medidas;
    for (const QString& v : vacunas) {
        bool ok = false;
        const auto fila = gConexion.primeraFila(
            Dialecto::de().limitar(QStringLiteral("SELECT strCodTipoapli, intNumApli FROM tblRiesgos_Rangos WHERE "
                                                  "strcodVacuna = ? AND strCodGrupoEdad = ? ORDER BY strCodTipoapli, "
                                                  "intNumApli"),
                                   1),
            {v, grupo}, &ok);
        if (!ok)
            return fallar(tx);
        if (!fila)
            continue;
        const auto limites = LimitesClaseRango(grupo, v, &ok);
        if (!ok)
            return fallar(tx);
        medidas << Medida{v, fila->texto(0), fila->entero(1), limites.value_or(LimitesClase{})};
    }
    evaluacion().rangosHallados = !medidas.isEmpty();
    if (medidas.isEmpty())
        return tx.confirmar() || fallar(tx);

    // the persons programmed: official programming of the measuring application,
    // summed per municipality, year, vaccine and age group
    ubicacion = ubicacionPob;
    SentenciaPersonas pob;
    pob.agregar(QStringLiteral("INSERT INTO ") + tCob + QStringLiteral(" (") + columnasDe(kCoberturasRiesgo) +
                    QStringLiteral(") SELECT x.strCodPais, x.strCodRegion, x.strCodDepto, x.strCodSubReg, x.strCodMpio, "
                                   "x.strAñoPob, x.strCodVacuna, v.strNomVacuna, x.strCodTipoApli, x.intValorApli, "
                                   "x.strCodGrupoEdad, g.strNomGrupoEdad, SUM(x.intNroPersonas), 0, 0 FROM tblProgramacion "
                                   "x INNER JOIN tblVacunas v ON v.strCodVacuna = x.strCodVacuna INNER JOIN "
                                   "tblGruposEdad_Todos g ON g.strCodGrupoEdad = x.strCodGrupoEdad WHERE x.strTipoProg = "
                                   "'O' AND x.strCodPais = ? AND x.strAñoPob >= ? AND x.strAñoPob <= ? AND "
                                   "x.strCodGrupoEdad = ?"),
                {p.pais, p.anoRes.trimmed(), p.anoResHasta.trimmed(), grupo});
    cascadaLugar(pob, p, QStringLiteral("x"), true);
    medidasEn(pob, medidas, QStringLiteral("x.strCodVacuna"), QStringLiteral("x.strCodTipoApli"),
              QStringLiteral("x.intValorApli"));
    pob.agregar(QStringLiteral(" GROUP BY x.strCodPais, x.strCodRegion, x.strCodDepto, x.strCodSubReg, x.strCodMpio, "
                               "x.strAñoPob, x.strCodVacuna, v.strNomVacuna, x.strCodTipoApli, x.intValorApli, "
                               "x.strCodGrupoEdad, g.strNomGrupoEdad"));
    qint64 filasPob = 0;
    if (!gConexion.ejecutar(pob.sql, pob.valores, &filasPob))
        return fallar(tx);
    evaluacion().poblacionHallada = filasPob > 0;
    if (filasPob <= 0)
        return tx.confirmar() || fallar(tx);

    // the doses of the measuring application applied to the residents in the span,
    // per municipality of residence and year
    ubicacion = ubicacionVac;
    SentenciaPersonas vac;
    vac.agregar(QStringLiteral("INSERT INTO ") + tVac + QStringLiteral(" (") + columnasDe(kVacunadosRiesgo) +
                    QStringLiteral(") SELECT d.strCodPais_Usrs, d.strCodDepto_Usrs, d.strCodMpio_Usrs, d.strCodVacuna, "
                                   "d.strCodTipoApli, d.intNumApli, SUM(d.lngTotAplicadas), d.strCodGredad, "
                                   "CAST(d.intAñoResVac AS VARCHAR(4)) FROM tblResumenVacXVac d WHERE "
                                   "d.strCodPais_Usrs = ? AND d.strCodGredad = ?"),
                {p.pais, grupo});
    dosisDelPeriodo(vac, QStringLiteral("d"), desde, hasta);
    if (!p.depto.isEmpty())
        vac.agregar(QStringLiteral(" AND d.strCodDepto_Usrs = ?"), {p.depto});
    medidasEn(vac, medidas, QStringLiteral("d.strCodVacuna"), QStringLiteral("d.strCodTipoApli"),
              QStringLiteral("d.intNumApli"));
    vac.agregar(QStringLiteral(" GROUP BY d.strCodPais_Usrs, d.strCodDepto_Usrs, d.strCodMpio_Usrs, d.strCodVacuna, "
                               "d.strCodTipoApli, d.intNumApli, d.strCodGredad, d.intAñoResVac"));
    if (!gConexion.ejecutar(vac.sql, vac.valores))
        return fallar(tx);

    // each programming row meets the doses of its municipality, vaccine, age group and year
    ubicacion = ubicacionAct;
    if (!gConexion.ejecutar(QStringLiteral("UPDATE ") + tCob +
                            QStringLiteral(" AS c SET TOT_VACUNADOS = COALESCE((SELECT SUM(w.VACUNADOS) FROM ") + tVac +
                            QStringLiteral(" w WHERE w.strCodPais = c.strCodPais AND w.strCodDepto = c.strCodDepto AND "
                                           "w.strCodMpio = c.strCodMpio AND w.strCodvacuna = c.strCodvacuna AND "
                                           "w.strCodTipoapli = c.strCodTipoapli AND w.intNumApli = c.intNumApli AND "
                                           "w.strCodGredad = c.strCodGrupoEdad AND w.strAñoPob = c.strAñoPob), 0)")) ||
        !gConexion.ejecutar(QStringLiteral("UPDATE ") + tCob +
                            QStringLiteral(" SET COBERTURA = CASE WHEN TOT_POBLACION > 0 THEN TOT_VACUNADOS * 100.0 / "
                                           "TOT_POBLACION ELSE 0.0 END")))
        return fallar(tx);

    // the classification: the counts the report prints, then the rows of the class
    // with their place names
    ubicacion = ubicacionRun;
    SentenciaPersonas mpios;
    mpios.agregar(QStringLiteral("SELECT COUNT(1) FROM tblMpios m WHERE m.strCodPais = ?"), {p.pais});
    cascadaLugar(mpios, p, QStringLiteral("m"), false);
    bool ok = false;
    const QVariant totalMpios = gConexion.escalar(mpios.sql, mpios.valores, &ok);
    if (!ok)
        return fallar(tx);
    const QVariant totalPob = gConexion.escalar(QStringLiteral("SELECT SUM(TOT_POBLACION) FROM ") + tCob, {}, &ok);
    if (!ok)
        return fallar(tx);
    evaluacion().totalMpios = totalMpios.toLongLong();
    evaluacion().totalPoblacion = totalPob.isNull() ? 0 : qint64(std::nearbyint(totalPob.toDouble()));
    evaluacion().limites = medidas.last().limites;
    evaluacion().mesIndice = mes;
    evaluacion().clase = clase;

    const QList<Columna> detalle = columnasRiesgoDetalle();
    if (!rehacerTabla(QStringLiteral("tmp_Riesgos_Def_2"), detalle) ||
        !rehacerTabla(QStringLiteral("tmp_Riesgos_Def"), resumen ? kLugarRiesgo : detalle))
        return fallar(tx);
    const QString tDef2 = tablaPrivada(QStringLiteral("tmp_Riesgos_Def_2"));
    const QString tDef = tablaPrivada(QStringLiteral("tmp_Riesgos_Def"));
    SentenciaPersonas def;
    def.agregar(QStringLiteral("INSERT INTO ") + tDef2 + QStringLiteral(" (") + columnasDe(detalle) +
                QStringLiteral(") SELECT c.strCodPais, pa.strNomPais, c.strCodRegion, re.strNomRegion, c.strCodDepto, "
                               "de.strNomDepto, c.strCodSubReg, su.strNomSubReg, c.strCodMpio, mu.strNomMpio, "
                               "c.TOT_POBLACION, c.TOT_VACUNADOS, c.COBERTURA, c.strAñoPob FROM ") +
                tCob +
                QStringLiteral(" c INNER JOIN tblMpios mu ON mu.strCodPais = c.strCodPais AND mu.strCodRegion = "
                               "c.strCodRegion AND mu.strCodDepto = c.strCodDepto AND mu.strCodSubReg = c.strCodSubReg "
                               "AND mu.strCodMpio = c.strCodMpio INNER JOIN tblRegiones re ON re.strCodPais = "
                               "c.strCodPais AND re.strCodRegion = c.strCodRegion INNER JOIN tblPaises pa ON "
                               "pa.strCodPais = c.strCodPais INNER JOIN tblDeptos de ON de.strCodPais = c.strCodPais "
                               "AND de.strCodRegion = c.strCodRegion AND de.strCodDepto = c.strCodDepto INNER JOIN "
                               "tblSubReg su ON su.strCodPais = c.strCodPais AND su.strCodRegion = c.strCodRegion AND "
                               "su.strCodDepto = c.strCodDepto AND su.strCodSubReg = c.strCodSubReg"));
    condicionClase(def, medidas, clase, mes);
    if (!gConexion.ejecutar(def.sql, def.valores))
        return fallar(tx);
    if (resumen) {
        // a municipality once, whatever vaccines, years or groups of it fell in the class
        const QString lugar = columnasDe(kLugarRiesgo);
        if (!rehacerTabla(QStringLiteral("tmp_RF"), kLugarRiesgo) ||
            !gConexion.ejecutar(QStringLiteral("INSERT INTO ") + tablaPrivada(QStringLiteral("tmp_RF")) +
                                QStringLiteral(" (") + lugar + QStringLiteral(") SELECT ") + lugar +
                                QStringLiteral(" FROM ") + tDef2 + QStringLiteral(" GROUP BY ") + lugar) ||
            !gConexion.ejecutar(QStringLiteral("INSERT INTO ") + tDef + QStringLiteral(" (") + lugar +
                                QStringLiteral(") SELECT ") + lugar + QStringLiteral(" FROM ") +
                                tablaPrivada(QStringLiteral("tmp_RF"))))
            return fallar(tx);
    } else {
        const QString todas = columnasDe(detalle);
        if (!gConexion.ejecutar(QStringLiteral("INSERT INTO ") + tDef + QStringLiteral(" (") + todas +
                                QStringLiteral(") SELECT ") + todas + QStringLiteral(" FROM ") + tDef2))
            return fallar(tx);
    }
    if (!tx.confirmar())
        return fallar(tx);
    return true;
}

// What the settings of the printed reports read.
void publicarResultado()
{
    const EvaluacionRiesgos& e = evaluacion();
    fijarResultadoRiesgos(ResultadoRiesgos{e.rangosHallados, e.poblacionHallada, e.totalMpios, e.limites.util,
                                           e.totalPoblacion});
}

}  // namespace

QString textoClaseRiesgo(ClaseRiesgo c)
{
    switch (c) {
    case ClaseRiesgo::Ideal: return QStringLiteral("Ideal");
    case ClaseRiesgo::Util: return QStringLiteral("Util");
    case ClaseRiesgo::Riesgo: return QStringLiteral("Riesgo");
    case ClaseRiesgo::Critico: return QStringLiteral("Crítico");
    case ClaseRiesgo::Ninguna: break;
    }
    return {};
}

ClaseRiesgo claseRiesgoElegida(const PeticionReporte& p)
{
    // each report's options: the captions of the two rows name the middle classes
    // in a different order
    static const ClaseRiesgo detallado[] = {ClaseRiesgo::Ideal, ClaseRiesgo::Riesgo, ClaseRiesgo::Util,
                                            ClaseRiesgo::Critico};
    static const ClaseRiesgo resumido[] = {ClaseRiesgo::Ideal, ClaseRiesgo::Util, ClaseRiesgo::Riesgo,
                                           ClaseRiesgo::Critico};
    const int i = p.numero == 89 ? p.cobRes : p.cob;
    if (i < 0 || i > 3)
        return ClaseRiesgo::Ninguna;
    return p.numero == 89 ? resumido[i] : detallado[i];
}

int indiceMesRiesgo(const PeticionReporte& p)
{
    const int desde = p.anoRes.trimmed().toInt() * 12 + p.mesRes.trimmed().toInt();
    const int hasta = p.anoResHasta.trimmed().toInt() * 12 + p.mesResHasta.trimmed().toInt();
    // a row holds one year's programming: a longer span is judged by the yearly level
    return std::clamp(hasta - desde + 1, 1, 12);
}

double limiteMensual(qint64 anual, int mes)
{
    if (mes >= 12)
        return double(anual);
    // in hundredths, the quotient rounded to the nearest, a half to the even one
    const qint64 n = anual * mes * 100;
    const qint64 magnitud = n < 0 ? -n : n;
    qint64 q = magnitud / 12;
    const qint64 r = magnitud % 12;
    if (2 * r > 12 || (2 * r == 12 && (q % 2) == 1))
        ++q;
    return double(n < 0 ? -q : q) / 100.0;
}

const EvaluacionRiesgos& ultimaEvaluacionRiesgos()
{
    return evaluacion();
}

SalidaConstructor Evaluacion_Riesgos_Detalle(const PeticionReporte& p)
{
    SalidaConstructor salida;
    evaluarRiesgos(p, {p.vacuna}, false, salida);
    publicarResultado();
    return salida;
}

SalidaConstructor Evaluacion_Riesgos_Resumen(const PeticionReporte& p)
{
    // the list holds the vaccines' names: their codes, in the list's order
    QStringList vacunas;
    for (const QString& nombre : p.vacunasSel) {
        bool ok = false;
        const QVariant codigo = gConexion.escalar(
            Dialecto::de().limitar(
                QStringLiteral("SELECT strCodVacuna FROM tblVacunas WHERE strNomVacuna = ? ORDER BY strCodVacuna"), 1),
            {nombre}, &ok);
        if (!ok) {
            Mostrar_Error(QStringLiteral("frmConfig_Reportes(Evaluacion_Riesgos_Resumen)"));
            fijarResultadoRiesgos(ResultadoRiesgos{});
            return ResultadoConstructor::FalloInformado;
        }
        const QString c = codigo.toString();
        if (!c.isEmpty() && !vacunas.contains(c))
            vacunas << c;
    }
    SalidaConstructor salida;
    evaluarRiesgos(p, vacunas, true, salida);
    publicarResultado();
    return salida;
}

SalidaConstructor Mapa_Riesgos(const PeticionReporte& p)
{
    entregarMapaAnalisis(std::nullopt);
    SalidaConstructor salida;
    if (!evaluarRiesgos(p, {p.vacuna}, false, salida)) {
        publicarResultado();
        return salida;
    }
    publicarResultado();
    const EvaluacionRiesgos& e = evaluacion();
    if (!e.rangosHallados || !e.poblacionHallada)
        return {ResultadoConstructor::SinFilas,
                {QStringLiteral("No hay registros con los criterios especificados"), Icono::Critico}};
    gHuboError = false;
    const auto colores = CargarColores();
    if (gHuboError)
        return ResultadoConstructor::FalloInformado;
    // without class colours every municipality and the legend would be black
    if (!colores)
        return {ResultadoConstructor::Mostrado, {kSinColoresRiesgo, Icono::Critico}};

    MapaAnalisis m;
    m.reporte = p.numero;
    m.tablaPuntos = QStringLiteral("tblcaractmpio");
    m.pais = p.pais;
    m.region = p.region;
    m.depto = p.depto;
    m.subReg = p.subReg;
    m.mpio = p.mpio;
    m.zona = p.zona;
    m.nombres = p.nombres;
    m.titulo = QStringLiteral("Riesgos de coberturas ") + QStringLiteral(" Vacuna : ") + p.nombre(QStringLiteral("cmbVac")) +
               QStringLiteral(" Grupo edad : ") + p.nombre(QStringLiteral("cmbGEdadProg"));
    m.colores = *colores;
    m.limites = e.limites;
    m.claseRiesgo = textoClaseRiesgo(e.clase);
    m.claseElegida = e.clase != ClaseRiesgo::Ninguna;
    m.maxUtil = int(e.limites.util);
    m.maxRiesgo = int(e.limites.riesgo);
    m.maxCritico = int(e.limites.critico);
    m.mesIndice = e.mesIndice;
    m.vacuna = p.vacuna;
    m.nomVacuna = p.nombre(QStringLiteral("cmbVac"));
    m.codGrupoEdad = p.grupoEdadProg;
    m.nomGrupoEdad = p.nombre(QStringLiteral("cmbGEdadProg"));
    m.nomGrupoEdadProg = m.nomGrupoEdad;

    // the general figures of the municipalities drawn, and their class by the limits of the span
    bool ok = false;
    const auto suma = gConexion.primeraFila(QStringLiteral("SELECT SUM(TOT_POBLACION), SUM(TOT_VACUNADOS) FROM ") +
                                                tablaPrivada(QStringLiteral("tmp_Riesgos_Def")),
                                            {}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(Mapa_Riesgos)"));
        return ResultadoConstructor::FalloInformado;
    }
    m.poblacion = suma ? qint64(std::nearbyint(suma->real(0))) : 0;
    m.vacunados = suma ? qint64(std::nearbyint(suma->real(1))) : 0;
    m.cobertura = porcentajeCobertura(m.vacunados, m.poblacion);
    if (m.poblacion > 0) {
        const double c = m.poblacion > 0 ? 100.0 * double(m.vacunados) / double(m.poblacion) : 0.0;
        m.clase = c > limiteMensual(e.limites.util, e.mesIndice)      ? ClaseCobertura::Ideal
                  : c > limiteMensual(e.limites.riesgo, e.mesIndice)  ? ClaseCobertura::Util
                  : c > limiteMensual(e.limites.critico, e.mesIndice) ? ClaseCobertura::Riesgo
                                                                      : ClaseCobertura::Critico;
        m.colorPunto = colorDeClase(m.clase, m.colores);
    }
    entregarMapaAnalisis(m);
    return ResultadoConstructor::Mostrado;
}

void registrarConstructoresProgramaRiesgo(RegistroConstructores& registro)
{
    registro.insert(81, {Coberturas_Programaticas, {}});
    registro.insert(83, {Continuidad_Desercion, {}});
    registro.insert(84, {Manejo_Insumos, {}});
    registro.insert(88, {[](const PeticionReporte& p) {
                             return p.formaRep == 1 ? Mapa_Riesgos(p) : Evaluacion_Riesgos_Detalle(p);
                         },
                         {}});
    registro.insert(89, {Evaluacion_Riesgos_Resumen, {}});
}

}  // namespace vk::ModReportes
