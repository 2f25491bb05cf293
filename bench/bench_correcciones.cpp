// The batch corrections over the generated registry (1% of its persons registered a
// second time under another document, as the generator plants them), each beside
// the same work in bare SQL on the same engine (the engine's own library, statements
// prepared once, values bound as text), so the figures are ratios:
//   - the detection of duplicated persons: the list of groups as the duplicates
//     window loads it against the bare grouped SELECT;
//   - the adequate-schedule verification of every age group against the same
//     set-based statements in one transaction;
//   - the rebuild of the completed-schedule summary of the busiest institution-month
//     (every age group with a summary schedule) against its set-based form in one
//     transaction;
//   - the recount of the automatic applied doses of the same institution-month
//     against the completions and one set-based update of the summary.
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_correcciones
#include "AvisosModulo.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ModCorrecciones.h"
#include "NativoBase.h"
#include "generador.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;
using namespace vk::bench;
namespace mc = vk::ModCorrecciones;

namespace {

// Answers Yes to the recount's question and accepts every other message.
class ContestaSi : public ServicioMensajes {
public:
    Respuesta mostrar(const QString&, Icono, Botones b, const QString&) override
    {
        // Yes lets the recount go on past its question without anybody at the screen; a message
        // that offers no Yes/No choice gets Aceptar.
        return b == Botones::SiNo || b == Botones::SiNoCancelar ? Respuesta::Si : Respuesta::Aceptar;
    }
};

// State of one engine. main sets the number of persons, preparar fills the rest, and the
// benchmarks only read it, through a pointer kept from registration until the run.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    // Must be complete before crearRegistro is called: the size comes from main, the share of
    // duplicates from preparar.
    generador::OpcionesRegistro opciones;
    QString ips;          // the institution-month with the most service records
    QString ano, mes;     // "yyyy", "MM"
    // Service records of the chosen institution and month, counted once by preparar; both
    // applied-doses benchmarks report it as the size of their work.
    qint64 procedimientos = 0;
    // The groups with at least one summary entry in kEsquemas, without repeats and in table order:
    // 0000, 0101, 0204, 0509, 1049, 5099.
    QStringList gruposResumen;
};

std::vector<std::unique_ptr<Motor>> gMotores;
BasesServidor gBasesServidor;

// The schedules the corrections read. The generator's age groups get year limits
// (its persons' ages are all stored in years); each group has an adequate schedule
// (logHistoria) and a summary schedule (logResumen) drawn from the runs of
// applications the generator gives its persons, so some persons complete them.
struct EntradaEsquema {
    const char* grupo;
    const char* vacuna;
    const char* tipo;
    int numero;
    // Independent flags, stored as logHistoria and logResumen: one entry can belong to the
    // adequate schedule, the summary schedule or both.
    bool historia, resumen;
};
// A person completes a schedule by having all the entries of the group that carry its flag. For
// 0509 the adequate schedule is NEUM01 D 1 and D 2, while the summary schedule is NEUM01 D 1 and R
// 1, so the history D 1, D 2 completes the first and not the second.
const EntradaEsquema kEsquemas[] = {
    {"0000", "BCG001", "A", 1, true, false},  {"0000", "HEPB01", "A", 1, true, false},
    {"0000", "POLI01", "D", 1, false, true},  {"0000", "POLI01", "D", 2, false, true},
    {"0101", "POLI01", "D", 1, true, false},  {"0101", "POLI01", "D", 2, true, false},
    {"0101", "POLI01", "D", 3, true, false},  {"0101", "PENT01", "D", 1, false, true},
    {"0101", "PENT01", "D", 2, false, true},  {"0204", "PENT01", "D", 1, true, false},
    {"0204", "PENT01", "D", 2, true, false},  {"0204", "PENT01", "D", 3, true, false},
    {"0204", "ROTA01", "D", 1, false, true},  {"0204", "ROTA01", "D", 2, false, true},
    {"0509", "NEUM01", "D", 1, true, true},   {"0509", "NEUM01", "D", 2, true, false},
    {"0509", "NEUM01", "R", 1, false, true},  {"1049", "SRP001", "D", 1, true, true},
    {"1049", "SRP001", "R", 1, true, true},   {"5099", "DPT001", "R", 1, true, true},
    {"5099", "DPT001", "R", 2, true, true},
};

bool esquemas()
{
    // The second statement adds to tblEsquemasVac the combinations of vaccine, type and number
    // found in the histories. DISTINCT removes repeats among the doses and NOT EXISTS leaves out
    // those already present, so no combination is entered twice.
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblGruposEdad_Todos SET strMediEdad_I = 'A', strMediEdad_F = 'A',"
                                           " strGenero = 'A', strEmbarazadas = 'A'")) ||
        !gConexion.ejecutar(QStringLiteral(
            "INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli) SELECT DISTINCT strCodVacuna,"
            " strCodTipoApli, intValorApli FROM tblHistoria_Vac h WHERE NOT EXISTS (SELECT 1 FROM tblEsquemasVac e"
            " WHERE e.strCodVacuna = h.strCodVacuna AND e.strCodTipoApli = h.strCodTipoApli"
            " AND e.intValorApli = h.intValorApli)")))
        return fallo("las edades de los grupos y el esquema de las vacunas");
    for (const EntradaEsquema& e : kEsquemas)
        if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblEsquemasTer (strCodGrupoEdad, strCodvacuna, strCodTipoApli,"
                                               " intValorApli, logHistoria, logResumen) VALUES (?, ?, ?, ?, ?, ?)"),
                                {QString::fromLatin1(e.grupo), QString::fromLatin1(e.vacuna),
                                 QString::fromLatin1(e.tipo), e.numero, e.historia, e.resumen}))
            return fallo("el esquema de los grupos");
    return true;
}

bool preparar(Motor& m)
{
    // Ten per thousand is the 1% of persons registered twice; with 100000 persons that is about
    // 1000 groups for the detection to find.
    m.opciones.duplicadosPorMil = 10;
    generador::RegistroGenerado g;
    // The order matters: esquemas reads the doses in tblHistoria_Vac, so the registry has to exist
    // first.
    if (!crearRegistro(m.letra, m.registro, m.opciones, &g) || !esquemas())
        return false;
    const Dialecto d = Dialecto::de();
    // Service dates are stored day first, so seven characters from the fourth give month and year:
    // "15/03/2014" becomes "03/2014".
    const QString periodo = d.subcadena(QStringLiteral("strFechaProc"), 4, 7);
    // The first row is the busiest institution-month. Code and period break ties, so equal counts
    // do not leave the choice to the engine's row order.
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT strCodPrestador, ") + periodo +
                                         QStringLiteral(" AS PERIODO, COUNT(*) AS N FROM tblRips_Procedim GROUP BY"
                                                        " strCodPrestador, ") +
                                         periodo + QStringLiteral(" ORDER BY COUNT(*) DESC, strCodPrestador, PERIODO"));
    if (!f)
        return fallo("la institución y el mes de más registros de servicios");
    m.ips = f->texto(u"strCodPrestador");
    // Splits "MM/yyyy" again: "03/2014" gives "03" here and "2014" for the year. The leading zero
    // is kept because the queries compare the month as text too.
    m.mes = f->texto(u"PERIODO").left(2);
    m.ano = f->texto(u"PERIODO").mid(3, 4);
    m.procedimientos = f->entero(u"N");
    // Several entries share a group, so contains keeps one copy; a repeated code would make the
    // summary benchmarks process the group twice in a round.
    for (const EntradaEsquema& e : kEsquemas)
        if (e.resumen && !m.gruposResumen.contains(QLatin1String(e.grupo)))
            m.gruposResumen.append(QString::fromLatin1(e.grupo));
    // Refreshes the server's planner statistics after the bulk load, so its plans rest on the real
    // table sizes. The result is not checked, as a failure would affect the timings and not the
    // data.
    if (gConexion.esServidor())
        gConexion.ejecutar(QStringLiteral("ANALYZE"));
    std::fprintf(stderr, "Registro %c: %lld personas (%lld duplicadas), %lld registros de servicios; %s %s/%s tiene %lld\n",
                 m.letra, g.personas, g.duplicados, g.serviciosRips, qPrintable(m.ips), qPrintable(m.ano),
                 qPrintable(m.mes), m.procedimientos);
    // Closed here and not in main, so the next engine starts without an open registry.
    gConexion.cerrar();
    return true;
}

// ------------------------------------------------------------------ duplicates

void BM_Duplicados(benchmark::State& state, Motor* m)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    qint64 grupos = 0;
    for (auto _ : state) {
        // A new list for each iteration, so loading is measured in full and the size is that of
        // one pass.
        QList<mc::GrupoDuplicado> g;
        if (!mc::CargarGruposDuplicados(g)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        grupos = g.size();
    }
    state.counters["grupos"] = double(grupos);
    // The key is shared with the bare version, so both numbers of groups are reported under one
    // name.
    mismasFilas(state, std::string("Duplicados/") + m->letra, grupos);
}

void BM_Duplicados_SQL(benchmark::State& state, Motor* m)
{
    Nativa n(m->registro);
    // The grouping comes from the program's own ConsultaGruposDuplicados, so a change to what
    // counts as a duplicate reaches both sides of the ratio; the sort order is added here by hand.
    const int s = n.preparar(mc::ConsultaGruposDuplicados() +
                             QStringLiteral(" ORDER BY strApellido1, strApellido2, strNombre1, strNombre2, dtmFecNac"));
    if (!n.ok()) {
        state.SkipWithError("preparar");
        return;
    }
    qint64 grupos = 0;
    for (auto _ : state) {
        // The row callback increments this counter, so it starts again in each iteration;
        // otherwise the reported figure would grow with the number of iterations.
        grupos = 0;
        const bool ok = n.ejecutar(s, {}, [&](auto&& valor, int columnas) {
            // Every column is decoded into a QString, so the bare figure includes reading the
            // row's text and not just stepping over it.
            for (int i = 0; i < columnas; ++i)
                benchmark::DoNotOptimize(QString::fromUtf8(valor(i)));
            ++grupos;
        });
        if (!ok) {
            state.SkipWithError("agrupar");
            break;
        }
    }
    state.counters["grupos"] = double(grupos);
    mismasFilas(state, std::string("Duplicados/") + m->letra, grupos);
}

// ------------------------------------------------------------------ adequate schedules

void BM_Verificacion(benchmark::State& state, Motor* m)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    qint64 personas = 0, completos = 0;
    for (auto _ : state) {
        // Result and notices are created anew per iteration, so nothing accumulates from the
        // previous verification.
        mc::ResultadoVerificacion r;
        AvisosModulo avisos;
        if (!mc::Verificar_Esquemas_Completos(QString(), nullptr, QString(), QString(), QString(), r, avisos)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        // Reset after a successful verification, so the counters show the sums over the groups of
        // one pass. BM_Verificacion_SQL reports the same two counters, which allows the results to
        // be compared by eye.
        personas = completos = 0;
        for (const mc::GrupoVerificado& g : std::as_const(r.grupos)) {
            personas += g.poblacion;
            completos += g.completos;
        }
    }
    state.counters["personas"] = double(personas);
    state.counters["completos"] = double(completos);
}

// The persons of a group with year limits, as the verification selects them.
const QString kPersonasGrupo = QStringLiteral(
    " WHERE tblUsuarios.intValorEdad >= ? AND tblUsuarios.strUnidadMediEdad = '1' AND tblUsuarios.intValorEdad <= ?"
    " AND tblUsuarios.strUnidadMediEdad = '1' AND tblUsuarios.logUsrActivo = TRUE");

void BM_Verificacion_SQL(benchmark::State& state, Motor* m)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // Built on the program's open connection, unlike BM_Duplicados_SQL, which connects from the
    // parameters; usarRegistro must therefore have succeeded first.
    Nativa n(gConexion);
    const int empezar = n.preparar(QStringLiteral("BEGIN"));
    const int terminar = n.preparar(QStringLiteral("COMMIT"));
    // tblEsquemasTer has a row per required application, so the GROUP BY reduces it to a row per
    // age group. Later code addresses the columns by position: 0 code, 1 and 2 the age limits, 3
    // and 4 sex and pregnancy, 5 and 6 the units, 7 the name. Changing this list means changing
    // those indexes.
    const int grupos = n.preparar(QStringLiteral(
        "SELECT e.strCodGrupoEdad, g.intEdadIni, g.intEdadFin, g.strGenero, g.strEmbarazadas, g.strMediEdad_I,"
        " g.strMediEdad_F, g.strNomGrupoEdad FROM tblEsquemasTer e INNER JOIN tblGruposEdad_Todos g"
        " ON e.strCodGrupoEdad = g.strCodGrupoEdad WHERE e.logHistoria = TRUE AND e.strCodGrupoEdad <> '0114'"
        " GROUP BY e.strCodGrupoEdad, g.intEdadIni, g.intEdadFin, g.strGenero, g.strEmbarazadas, g.strMediEdad_I,"
        " g.strMediEdad_F, g.strNomGrupoEdad ORDER BY g.strNomGrupoEdad"));
    // Doubles as an existence test: when it changes no row, the group has no line in the report
    // table yet and insertar creates it.
    const int vaciar = n.preparar(QStringLiteral("UPDATE rpt_EsquemasAdecuados SET POBLACION = 0, VACUNADOS = 0,"
                                                 " FECHA_EJECUCION = ? WHERE CODIGO_GRUPOEDAD = ?"));
    const int insertar = n.preparar(QStringLiteral(
        "INSERT INTO rpt_EsquemasAdecuados (CODIGO_GRUPOEDAD, NOMBRE_GRUPOEDAD, EDAD_INI, UNI_EDAD_INI, EDAD_FIN,"
        " UNI_EDAD_FIN, Genero, Embarazadas, POBLACION, VACUNADOS, FECHA_EJECUCION, HORA_EJECUCION)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)"));
    // Two nested negations express "has them all": the flag becomes FALSE if some entry of the
    // group's adequate schedule has no matching dose, else TRUE. In group 0101, a history with
    // POLI01 D 1 and D 2 lacks D 3 and gives FALSE. Each person within the age limits is written,
    // so an old TRUE does not survive. Placeholders: group, lower age, upper age.
    const int marcar = n.preparar(
        QStringLiteral("UPDATE tblUsuarios SET logEsquemaCompleto = CASE WHEN EXISTS (SELECT 1 FROM tblEsquemasTer e"
                       " WHERE e.strCodGrupoEdad = ? AND e.logHistoria = TRUE AND NOT EXISTS (SELECT 1 FROM"
                       " tblHistoria_Vac h WHERE h.strNumDoc = tblUsuarios.strNumDoc AND h.strCodTipoId ="
                       " tblUsuarios.strCodTipoId AND h.strCodVacuna = e.strCodvacuna AND h.strCodTipoApli ="
                       " e.strCodTipoApli AND h.intValorApli = e.intValorApli)) THEN FALSE ELSE TRUE END") +
        kPersonasGrupo);
    // Uses the same person filter as marcar, so it counts exactly the persons whose flag was just
    // written.
    const int contar = n.preparar(QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN tblUsuarios.logEsquemaCompleto = TRUE"
                                                 " THEN 1 ELSE 0 END) FROM tblUsuarios") +
                                  kPersonasGrupo);
    const int cifras = n.preparar(QStringLiteral("UPDATE rpt_EsquemasAdecuados SET POBLACION = ?, VACUNADOS = ?,"
                                                 " FECHA_EJECUCION = ?, HORA_EJECUCION = ? WHERE CODIGO_GRUPOEDAD = ?"));
    // Has no WHERE: it gives all lines of the report table the same date and time once the groups
    // are done.
    const int fechar =
        n.preparar(QStringLiteral("UPDATE rpt_EsquemasAdecuados SET FECHA_EJECUCION = ?, HORA_EJECUCION = ?"));
    if (!n.ok() || fechar < 0) {
        state.SkipWithError("preparar");
        return;
    }
    qint64 personas = 0, completos = 0;
    for (auto _ : state) {
        const QDateTime ahora = QDateTime::currentDateTime();
        const QByteArray fecha = ahora.toString(QStringLiteral("yyyy/MM/dd")).toUtf8();
        const QByteArray hora = ahora.toString(QStringLiteral("H:mm")).toUtf8();
        // The groups are copied out before any other statement runs, so the loop below does not
        // execute updates while this query is still delivering rows.
        std::vector<std::vector<QByteArray>> filas;
        bool bien = n.ejecutar(empezar) && n.ejecutar(grupos, {}, [&](auto&& valor, int columnas) {
            std::vector<QByteArray> f;
            for (int i = 0; i < columnas; ++i)
                f.emplace_back(valor(i));
            filas.push_back(std::move(f));
        });
        // Totals of one iteration; the counters at the end show the last one.
        personas = completos = 0;
        for (const auto& g : filas) {
            bien = bien && n.ejecutar(vaciar, {fecha, g[0]});
            // The values follow the column order of insertar, not that of the query: code, name,
            // lower age and its unit, upper age and its unit, sex, pregnancy. Both figures start
            // at 0 and are filled in by cifras.
            if (bien && n.cambios() == 0)
                bien = n.ejecutar(insertar, {g[0], g[7], g[1], g[5], g[2], g[6], g[3], g[4], fecha, hora});
            QByteArray p, c;
            // Marking comes before counting because contar reads logEsquemaCompleto. The flag
            // belongs to the person and not to the group, so a group is counted before the next
            // one is marked.
            bien = bien && n.ejecutar(marcar, {g[0], g[1], g[2]}) && n.ejecutar(contar, {g[1], g[2]}, [&](auto&& v, int) {
                p = v(0);
                c = v(1);
            });
            // SUM over no rows is NULL, which arrives as empty text; a group without persons has
            // to store 0.
            if (c.isEmpty())
                c = "0";
            bien = bien && n.ejecutar(cifras, {p, c, fecha, hora, g[0]});
            personas += p.toLongLong();
            completos += c.toLongLong();
        }
        // The common time stamp and the COMMIT are reached only if all groups went through; the
        // first failure turns the remaining steps off through bien.
        bien = bien && n.ejecutar(fechar, {fecha, hora}) && n.ejecutar(terminar);
        if (!bien) {
            state.SkipWithError(n.error().constData());
            break;
        }
    }
    state.counters["personas"] = double(personas);
    state.counters["completos"] = double(completos);
}

// ------------------------------------------------------------------ completed-schedule summary

// Who was counted goes before each round, so that every round records the persons anew.
bool olvidarContados()
{
    return gConexion.ejecutar(QStringLiteral("DELETE FROM tblEsqTerResumenXUsr"));
}

void BM_ResumenEsqTer(benchmark::State& state, Motor* m)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    qint64 contados = 0;
    for (auto _ : state) {
        // Forgetting the counted persons is not part of the rebuild, so it is not timed. It is
        // needed because a person already recorded for a group is not recorded again: without it,
        // later rounds would have nobody left to register.
        state.PauseTiming();
        if (!olvidarContados()) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        state.ResumeTiming();
        contados = 0;
        bool bien = true;
        // One call per age group, all for the same institution and month; the groups' completions
        // add up to the round's total.
        for (const QString& grupo : std::as_const(m->gruposResumen)) {
            mc::PeticionResumenEsqTer p;
            p.ips = m->ips;
            p.grupo = grupo;
            p.ano = m->ano;
            p.mes = m->mes;
            qint64 completos = 0;
            AvisosModulo avisos;
            // Only Fallo stops the round. Any other result continues, adding whatever the call
            // left in completos, which starts at 0 for each group.
            if (mc::Actualizar_ResumenEsqTer(p, completos, avisos) == mc::ResultadoResumen::Fallo) {
                bien = false;
                break;
            }
            contados += completos;
        }
        if (!bien) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
    state.counters["contados"] = double(contados);
}

void BM_ResumenEsqTer_SQL(benchmark::State& state, Motor* m)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const Dialecto d = Dialecto::de();
    Nativa n(gConexion);
    const int empezar = n.preparar(QStringLiteral("BEGIN"));
    const int terminar = n.preparar(QStringLiteral("COMMIT"));
    // The group's procedures of the month: "0000" by the units in months and days,
    // the others by their year limits.
    const auto desde = [&](bool menores) {
        // Shared tail of the count and the insert, so both look at the same procedures. It takes
        // the group and the "MM/yyyy" period, followed by the two age limits unless menores is
        // set. The institution is not filtered here; registrar brings it in through the applied
        // doses.
        return QStringLiteral(" FROM tblRips_Procedim p INNER JOIN tblEsquemasTer s ON p.NumAplic = s.intValorApli"
                              " AND p.TipoAplic = s.strCodTipoApli AND p.CodVac = s.strCodvacuna"
                              " WHERE s.strCodGrupoEdad = ? AND s.logResumen = TRUE AND ") +
               d.subcadena(QStringLiteral("p.strFechaProc"), 4, 7) + QStringLiteral(" = ?") +
               (menores ? QStringLiteral(" AND p.strUnidadMediEdad IN ('2', '3')")
                        : QStringLiteral(" AND p.intValorEdad >= ? AND p.strUnidadMediEdad = '1'"
                                         " AND p.intValorEdad <= ? AND p.strUnidadMediEdad = '1'"));
    };
    // Records a person who has all the summary entries of the group, has a dose with logAplic set
    // at this institution in the month, and is not yet recorded for the group. Several procedures
    // of one person collapse into one row through GROUP BY, with MIN choosing a single value for
    // regime, administrator, ethnic and population codes. Placeholders: institution, group, year
    // and month, those of desde, then group, institution, "yyyy/MM" and group again.
    const auto registrar = [&](bool menores) {
        return QStringLiteral("INSERT INTO tblEsqTerResumenXUsr (strCodIps, strCodRegimen, strCodAdmin, strCodEtnia,"
                              " strCodGrupoPob, strNumDoc, strCodTipoId, strCodGEdad, intAño, intMes)"
                              " SELECT ?, MIN(p.strCodTipoUsr), MIN(p.strCodAdmin), MIN(p.strCodEtnia),"
                              " MIN(p.strCodGrupoPob), p.strNumDoc, p.strCodTipoId, ?, CAST(? AS INTEGER),"
                              " CAST(? AS INTEGER)") +
               desde(menores) +
               QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM tblEsquemasTer e WHERE e.strCodGrupoEdad = ?"
                              " AND e.logResumen = TRUE AND NOT EXISTS (SELECT 1 FROM tblHistoria_Vac h"
                              " WHERE h.strNumDoc = p.strNumDoc AND h.strCodTipoId = p.strCodTipoId"
                              " AND h.strCodVacuna = e.strCodvacuna AND h.strCodTipoApli = e.strCodTipoApli"
                              " AND h.intValorApli = e.intValorApli))"
                              " AND EXISTS (SELECT 1 FROM tblHistoria_Vac a WHERE a.strNumDoc = p.strNumDoc"
                              " AND a.strCodTipoId = p.strCodTipoId AND a.logAplic = TRUE AND a.strCodPrestador = ?"
                              " AND ") +
               d.subcadena(QStringLiteral("a.strFechaVacuna"), 1, 7) +
               QStringLiteral(" = ?) AND NOT EXISTS (SELECT 1 FROM tblEsqTerResumenXUsr x WHERE x.strNumDoc ="
                              " p.strNumDoc AND x.strCodTipoId = p.strCodTipoId AND x.strCodGEdad = ?)"
                              " GROUP BY p.strNumDoc, p.strCodTipoId");
    };
    // Two versions of both statements, since the one for "0000" has two placeholders fewer than
    // the one with year limits.
    const int contarMenores = n.preparar(QStringLiteral("SELECT COUNT(*)") + desde(true));
    const int contarAnos = n.preparar(QStringLiteral("SELECT COUNT(*)") + desde(false));
    const int registrarMenores = n.preparar(registrar(true));
    const int registrarAnos = n.preparar(registrar(false));
    // Restricted to logAutomatico = TRUE, so rows of the summary that are not automatic stay as
    // they are.
    const int borrar = n.preparar(QStringLiteral("DELETE FROM tblResumen_EsqTer WHERE strCodPrestador = ?"
                                                 " AND strCodGredad = ? AND intAño = ? AND intMes = ?"
                                                 " AND logAutomatico = TRUE"));
    // Turns the recorded persons into totals per institution, person's place of residence, regime,
    // administrator, ethnic and population codes. The LEFT JOINs keep the persons when the
    // institution's department or municipality is not in its catalogue; region or subregion is
    // then NULL. The rows are written as automatic, which is how borrar finds them in the next
    // round. Placeholders: year, month, group, institution.
    const int sumar = n.preparar(QStringLiteral(
        "INSERT INTO tblResumen_EsqTer (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio,"
        " strCodPrestador, strCodTipoUsr, strCodAdmin, intAño, intMes, strCodPais_Usrs, strCodRegion_Usrs,"
        " strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodGredad, lngTotal, logAutomatico, strCodEtnia,"
        " strCodGrupoPob)"
        " SELECT i.strCodPais, dp.strCodRegion, i.strCodDepto, mp.strCodSubReg, i.strCodMpio, x.strCodIps,"
        " x.strCodRegimen, x.strCodAdmin, x.intAño, x.intMes, u.strCodPais, u.strCodRegion, u.strCodDepto,"
        " u.strCodSubReg, u.strCodMpio, x.strCodGEdad, COUNT(*), TRUE, x.strCodEtnia, x.strCodGrupoPob"
        " FROM tblEsqTerResumenXUsr x INNER JOIN tblUsuarios u ON x.strNumDoc = u.strNumDoc"
        " AND x.strCodTipoId = u.strCodTipoId INNER JOIN tblPrestador i ON i.strCodPrestador = x.strCodIps"
        " LEFT JOIN tblDeptos dp ON dp.strCodPais = i.strCodPais AND dp.strCodDepto = i.strCodDepto"
        " LEFT JOIN tblMpios mp ON mp.strCodPais = i.strCodPais AND mp.strCodDepto = i.strCodDepto"
        " AND mp.strCodMpio = i.strCodMpio"
        " WHERE x.intAño = ? AND x.intMes = ? AND x.strCodGEdad = ? AND x.strCodIps = ?"
        " GROUP BY i.strCodPais, dp.strCodRegion, i.strCodDepto, mp.strCodSubReg, i.strCodMpio, x.strCodIps,"
        " x.strCodRegimen, x.strCodAdmin, x.intAño, x.intMes, u.strCodPais, u.strCodRegion, u.strCodDepto,"
        " u.strCodSubReg, u.strCodMpio, x.strCodGEdad, x.strCodEtnia, x.strCodGrupoPob"));
    if (!n.ok() || sumar < 0) {
        state.SkipWithError(n.error().constData());
        return;
    }
    // Each group's year limits.
    struct Grupo {
        QByteArray codigo, ini, fin;
        // True only for "0000", whose persons are selected by units in months and days; its limits
        // are then loaded but not bound.
        bool menores;
    };
    std::vector<Grupo> grupos;
    // The limits are read once, ahead of the loop, so this lookup is not part of the measured
    // time.
    for (const QString& g : std::as_const(m->gruposResumen)) {
        const auto f = gConexion.primeraFila(
            QStringLiteral("SELECT intEdadIni, intEdadFin FROM tblGruposEdad_Todos WHERE strCodGrupoEdad = ?"), {g});
        if (!f) {
            state.SkipWithError("los grupos de edad");
            return;
        }
        grupos.push_back({g.toUtf8(), QByteArray::number(f->entero(u"intEdadIni")),
                          QByteArray::number(f->entero(u"intEdadFin")), g == QLatin1String("0000")});
    }
    const QByteArray ips = m->ips.toUtf8(), ano = m->ano.toUtf8(), mes = m->mes.toUtf8();
    // The same month in three forms: for "03" and "2014" they are "03/2014" to match service
    // dates, "2014/03" to match vaccination dates and "3" for the numeric intMes column.
    const QByteArray periodo = mes + '/' + ano, mesDosis = ano + '/' + mes, mesNumero = QByteArray::number(mes.toInt());
    qint64 contados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!olvidarContados()) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        state.ResumeTiming();
        contados = 0;
        bool bien = true;
        for (const Grupo& g : grupos) {
            // Values of desde, in its placeholder order; they serve for the count and again in the
            // middle of the insert's list.
            std::vector<QByteArray> vs{g.codigo, periodo};
            if (!g.menores) {
                vs.push_back(g.ini);
                vs.push_back(g.fin);
            }
            qint64 hay = 0;
            bien = n.ejecutar(g.menores ? contarMenores : contarAnos, vs,
                              [&](auto&& v, int) { hay = QByteArray(v(0)).toLongLong(); });
            if (!bien)
                break;
            // Without procedures of the group in that month the group is skipped before any
            // transaction, and its existing summary rows are left alone.
            if (hay == 0)
                continue;
            // Four values, then the two or four of desde, then four more: 12 for a group with year
            // limits, 10 for "0000". The order has to follow the placeholders in registrar.
            std::vector<QByteArray> vi{ips, g.codigo, ano, mesNumero};
            vi.insert(vi.end(), vs.begin(), vs.end());
            vi.insert(vi.end(), {g.codigo, ips, mesDosis, g.codigo});
            // One transaction per group, so the persons recorded and the totals made from them are
            // committed together.
            bien = n.ejecutar(empezar) && n.ejecutar(g.menores ? registrarMenores : registrarAnos, vi);
            // Taken right after the insert, before the delete replaces the number of changed rows.
            contados += n.cambios();
            // The old automatic totals go before the new ones are inserted; in the opposite order
            // the delete would remove the fresh rows as well.
            bien = bien && n.ejecutar(borrar, {ips, g.codigo, ano, mesNumero}) &&
                   n.ejecutar(sumar, {ano, mesNumero, g.codigo, ips}) && n.ejecutar(terminar);
            if (!bien)
                break;
        }
        if (!bien) {
            state.SkipWithError(n.error().constData());
            break;
        }
    }
    state.counters["contados"] = double(contados);
}

// ------------------------------------------------------------------ applied doses

void BM_DosisAplicadas(benchmark::State& state, Motor* m)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    for (auto _ : state) {
        AvisosModulo avisos;
        // Year as a number, month as its two-character text. The question this call asks is
        // answered by the ContestaSi object that main installs.
        if (!mc::Recalcular_DosisAplicadas(m->ips, m->ano.toInt(), m->mes, avisos)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
    state.counters["procedimientos"] = double(m->procedimientos);
}

void BM_DosisAplicadas_SQL(benchmark::State& state, Motor* m)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const Dialecto d = Dialecto::de();
    // The dialect's name for a row's identity, needed below to tell apart summary rows whose keys
    // are equal.
    const QString id = d.identidadFila();
    Nativa n(gConexion);
    const int empezar = n.preparar(QStringLiteral("BEGIN"));
    const int terminar = n.preparar(QStringLiteral("COMMIT"));
    // The completions of ages and sexes, as the recount makes them.
    const QString dosis = QStringLiteral(
        " FROM tblHistoria_Vac h WHERE h.strNumDoc = tblRips_Procedim.strNumDoc"
        " AND h.strCodTipoId = tblRips_Procedim.strCodTipoId AND h.strCodVacuna = tblRips_Procedim.CodVac"
        " AND h.strCodTipoApli = tblRips_Procedim.TipoAplic AND h.intValorApli = tblRips_Procedim.NumAplic");
    // Tail of a correlated subquery, like dosis: it is appended once to fetch the value and once
    // to test that there is one.
    const QString persona = QStringLiteral(" FROM tblUsuarios u WHERE u.strNumDoc = tblRips_Procedim.strNumDoc"
                                           " AND u.strCodTipoId = tblRips_Procedim.strCodTipoId");
    // Copies age and unit from the matching dose to procedures whose unit is NULL. The rows are
    // chosen by key, so another record with the same person, vaccine, type and number is rewritten
    // too. The final EXISTS leaves a procedure without a matching dose untouched; otherwise the
    // subqueries would set its age to NULL.
    const int edades = n.preparar(
        QStringLiteral("UPDATE tblRips_Procedim SET intValorEdad = (SELECT h.intValorEdad") + dosis +
        QStringLiteral("), strUnidadMediEdad = (SELECT h.strUnidadMediEdad") + dosis +
        QStringLiteral(") WHERE (strNumDoc, strCodTipoId, CodVac, TipoAplic, NumAplic) IN (SELECT strNumDoc,"
                               " strCodTipoId, CodVac, TipoAplic, NumAplic FROM tblRips_Procedim"
                               " WHERE strUnidadMediEdad IS NULL) AND EXISTS (SELECT 1") + dosis + QStringLiteral(")"));
    // The same scheme by person: sex comes from tblUsuarios for persons with a procedure lacking
    // it, and those not found there are left as they were.
    const int sexos = n.preparar(
        QStringLiteral("UPDATE tblRips_Procedim SET strSexo = (SELECT u.strSexo") + persona +
        QStringLiteral(") WHERE (strNumDoc, strCodTipoId) IN (SELECT strNumDoc, strCodTipoId FROM tblRips_Procedim"
                               " WHERE strSexo IS NULL) AND EXISTS (SELECT 1") + persona + QStringLiteral(")"));
    // The month's counts per summary key, the age group found as the recount finds
    // it, and one update of the institution's automatic rows: the first row of a key
    // by row identity takes the sum, the others 0.
    const QString clave = QStringLiteral(
        "s.d = r.strCodDepto AND s.m = r.strCodMpio AND s.reg = r.strCodTipoUsr AND s.adm = r.strCodAdmin"
        " AND s.vac = r.strCodVacuna AND s.tipo = r.strCodTipoApli AND s.num = r.intNumApli AND s.grupo = r.strCodGredad");
    // Compares complete keys between rows of the summary, institution, year and month included.
    // The shorter clave can omit these three because the counts in s already belong to one
    // institution and month.
    const QString claveFila = QStringLiteral(
        "o.strCodDepto = r.strCodDepto AND o.strCodMpio = r.strCodMpio AND o.strCodPrestador = r.strCodPrestador"
        " AND o.strCodTipoUsr = r.strCodTipoUsr AND o.strCodAdmin = r.strCodAdmin AND o.intAñoResVac = r.intAñoResVac"
        " AND o.intMesResVac = r.intMesResVac AND o.strCodVacuna = r.strCodVacuna AND o.strCodTipoApli = r.strCodTipoApli"
        " AND o.intNumApli = r.intNumApli AND o.strCodGredad = r.strCodGredad AND o.logAutomatico = TRUE");
    // Step c gives each procedure its key: department and municipality are characters 1-2 and 3-5
    // of the institution code, and an age in years needs a group with both limits equal to it and
    // the same sex code. Procedures without a group are dropped in s, which is materialized so
    // that its two uses share one computation. If two automatic rows have a key with total 7, the
    // one with the lower identity gets 7 and the other 0. Rows whose key has no count are not
    // updated.
    const int recontar = n.preparar(
        QStringLiteral("WITH c AS (SELECT ") + d.subcadena(QStringLiteral("p.strCodPrestador"), 1, 2) +
        QStringLiteral(" AS d, ") + d.subcadena(QStringLiteral("p.strCodPrestador"), 3, 3) +
        QStringLiteral(" AS m, p.strCodTipoUsr AS reg, p.strCodAdmin AS adm, p.CodVac AS vac, p.TipoAplic AS tipo,"
                       " p.NumAplic AS num, CASE WHEN p.strUnidadMediEdad IN ('2', '3') THEN '0000'"
                       " WHEN p.strUnidadMediEdad = '1' THEN (SELECT MIN(g.strCodGrupoEdad) FROM tblGruposEdad_Todos g"
                       " WHERE g.intEdadIni = p.intValorEdad AND g.strMediEdad_I = 'A' AND g.intEdadFin = p.intValorEdad"
                       " AND g.strMediEdad_F = 'A' AND g.strGenero = p.strSexo AND (p.logEmbarazada IS NULL"
                       " OR g.strEmbarazadas = CASE WHEN p.logEmbarazada = TRUE THEN 'S' ELSE 'N' END)) END AS grupo"
                       " FROM tblRips_Procedim p WHERE p.strCodPrestador = ? AND ") +
        d.subcadena(QStringLiteral("p.strFechaProc"), 7, 4) + QStringLiteral(" = ? AND ") +
        d.subcadena(QStringLiteral("p.strFechaProc"), 4, 2) +
        QStringLiteral(" = ? AND p.strSexo IS NOT NULL AND p.strUnidadMediEdad IS NOT NULL),"
                       " s AS MATERIALIZED (SELECT d, m, reg, adm, vac, tipo, num, grupo, COUNT(*) AS total FROM c"
                       " WHERE grupo IS NOT NULL GROUP BY d, m, reg, adm, vac, tipo, num, grupo)"
                       " UPDATE tblResumenVacXVac AS r SET lngTotAplicadas = CASE WHEN r.") +
        id + QStringLiteral(" = (SELECT MIN(o.") + id + QStringLiteral(") FROM tblResumenVacXVac o WHERE ") + claveFila +
        QStringLiteral(") THEN (SELECT s.total FROM s WHERE ") + clave +
        QStringLiteral(") ELSE 0 END WHERE r.strCodPrestador = ? AND r.intAñoResVac = ? AND r.intMesResVac = ?"
                       " AND r.logAutomatico = TRUE AND EXISTS (SELECT 1 FROM s WHERE ") +
        clave + QStringLiteral(")"));
    if (!n.ok() || recontar < 0) {
        state.SkipWithError(n.error().constData());
        return;
    }
    const QByteArray ips = m->ips.toUtf8(), ano = m->ano.toUtf8(), mes = m->mes.toUtf8();
    // recontar needs the month twice: as "03" against the text of the service date and as "3"
    // against the numeric intMesResVac.
    const QByteArray mesNumero = QByteArray::number(mes.toInt());
    qint64 filas = 0;
    for (auto _ : state) {
        // Two transactions in a fixed order: ages and sexes are completed and committed first,
        // because the recount ignores procedures where either is missing. The comma expression
        // stores the number of updated rows before the COMMIT runs and then yields the result of
        // that COMMIT.
        const bool bien = n.ejecutar(empezar) && n.ejecutar(edades) && n.ejecutar(sexos) && n.ejecutar(terminar) &&
                          n.ejecutar(empezar) && n.ejecutar(recontar, {ips, ano, mes, ips, ano, mesNumero}) &&
                          (filas = n.cambios(), n.ejecutar(terminar));
        if (!bien) {
            state.SkipWithError(n.error().constData());
            break;
        }
    }
    // The size of the institution-month from preparar, the same figure the program's version
    // reports; the rows this update really changed are in "filas".
    state.counters["procedimientos"] = double(m->procedimientos);
    state.counters["filas"] = double(filas);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Lives until main returns, so the service installed with its address stays valid while
    // correrYTerminar runs the benchmarks.
    ContestaSi siempreSi;
    establecerServicioMensajes(&siempreSi);
    // Set once for the whole run; the benchmarks here do not change it.
    gNombreUsuario = QStringLiteral("BENCH");
    QTemporaryDir carpeta;
    gMotores = motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_correcciones"));
    // A pass of its own before the preparation, because preparar hands these options to the
    // generator.
    for (auto& m : gMotores)
        m->opciones.personas = personasPedidas();
    for (auto& m : gMotores) {
        // An engine whose registry fails to prepare gets no benchmarks, and the others go on.
        if (!preparar(*m))
            continue;
        const std::string sufijo = std::string("/") + m->letra;
        // Captures the suffix and the engine by reference, which is enough because it is called
        // within this same turn of the loop. The name and the pointer are handed over at
        // registration, and the engine itself stays in gMotores.
        const auto registrar = [&](const char* nombre, void (*f)(benchmark::State&, Motor*), int vueltas) {
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), f, m.get())
                ->Unit(benchmark::kMillisecond)
                ->Iterations(vueltas);
        };
        // The program's version and its bare counterpart are registered side by side with equal
        // iteration counts. The count is fixed instead of derived from the measured time, which
        // for the summary benchmarks leaves out the paused deletes.
        registrar("Duplicados", BM_Duplicados, 5);
        registrar("Duplicados_SQL", BM_Duplicados_SQL, 5);
        registrar("Verificacion", BM_Verificacion, 3);
        registrar("Verificacion_SQL", BM_Verificacion_SQL, 3);
        registrar("ResumenEsqTer", BM_ResumenEsqTer, 5);
        registrar("ResumenEsqTer_SQL", BM_ResumenEsqTer_SQL, 5);
        registrar("DosisAplicadas", BM_DosisAplicadas, 3);
        registrar("DosisAplicadas_SQL", BM_DosisAplicadas_SQL, 3);
    }
    return correrYTerminar(gBasesServidor);
}
