// The lists of reports 16 and 17 (persons not up to date and up to date with one
// vaccine, with their dose dates) for one vaccine and one age group, over one
// department and over the country, on the synthetic registry, beside the bare
// work the same answer needs on the same engine: the population read, its doses
// of the vaccine read, and the same number of list rows inserted (the engine's
// own library, statements prepared once, one transaction). The figure to compare
// is the ratio (target: at most 1.5).
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_poblacion_vacunada
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "NativoBase.h"
#include "PoblacionVacunada.h"
#include "generador.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

// The builder's request, the schedule rows and the bare dose query all use this one code, so both
// sides read the doses of the same vaccine.
const QString kVacuna = QStringLiteral("POLI01");

// One engine under test. The letter picks the SQL variant and ends the benchmark names, registro
// reopens the registry, and the three codes, filled by preparar, narrow a list to the country or
// to one department.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString pais, region, depto;
};

// The registered benchmarks keep raw Motor pointers taken from here, so the elements must stay
// alive until correrYTerminar has returned.
std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// The registry, with the schedule of the vaccine the lists judge by.
bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    const QString esq = QStringLiteral(
        "INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intIntervalo, strMedida_Intervalo, "
        "intEdad_I, strMedida_Edad_I, intEdad_F, strMedida_Edad_F) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A default QVariant holds no value: the first dose has no earlier one to measure an interval
    // from.
    const QVariant n;
    if (!gConexion.ejecutar(esq, {kVacuna, "D", 1, n, " ", 0, "D", 6, "A"}) ||
        !gConexion.ejecutar(esq, {kVacuna, "D", 2, 2, "M", 2, "M", 6, "A"}) ||
        !gConexion.ejecutar(esq, {kVacuna, "D", 3, 2, "M", 4, "M", 6, "A"}) ||
        !gConexion.ejecutar(esq, {kVacuna, "R", 1, 12, "M", 1, "A", 6, "A"}))
        return bench::fallo("esquema");
    // Ordering by code makes the choice of department repeatable: the first code is taken, and the
    // bare query later filters on the same three values.
    const auto d = gConexion.primeraFila(QStringLiteral("SELECT strCodPais, strCodRegion, strCodDepto FROM tblDeptos "
                                                        "ORDER BY strCodDepto"));
    if (!d)
        return bench::fallo("departamento");
    m.pais = d->texto(0);
    m.region = d->texto(1);
    m.depto = d->texto(2);
    // ANALYZE gathers the planner's statistics once the rows are loaded, so that plans for both
    // the builder and the bare statements rest on the real table sizes.
    if (!gConexion.ejecutar(QStringLiteral("ANALYZE")))
        return bench::fallo("estadísticas");
    return true;
}

// Builds the request for one report. For the country, region and department stay empty; the user
// name is the tag that the counts later look for in strGUI.
PeticionReporte peticion(const Motor& m, int numero, bool departamento)
{
    PeticionReporte p;
    p.numero = numero;
    p.pais = m.pais;
    if (departamento) {
        p.region = m.region;
        p.depto = m.depto;
    }
    p.usuario = QStringLiteral("BENCH");
    p.vacuna = kVacuna;
    // This group must agree with the WHERE clause in BM_Lista_SQL: unit '1', ages 1 to 9 with both
    // ends included. Changing one side alone would make the two benchmarks read different
    // populations.
    GrupoEdadElegido& g = p.grupoEdadXVac;
    g.codigo = QStringLiteral("B001");
    g.edadIni = 1;
    g.unidadIni = QStringLiteral("1");
    g.edadFin = 9;
    g.unidadFin = QStringLiteral("1");
    g.sexo = QStringLiteral("A");
    g.embarazo = QStringLiteral("A");
    return p;
}

// Every number other than 16 gets the table of report 17, so a further report would need a case of
// its own here.
const char* lista(int numero)
{
    return numero == 16 ? "rpt_PobSinVacunar" : "tmp_PobVacunada";
}

// Key under which the builder and its bare counterparts report their row counts, for example
// "Lista_16_Depto/" followed by the engine's letter. Both sides must build it here, or their
// counts would not meet.
std::string medida(const Motor& m, int numero, bool departamento)
{
    return "Lista_" + std::to_string(numero) + (departamento ? "_Depto/" : "_Pais/") + m.letra;
}

void BM_Lista(benchmark::State& state, Motor* m, int numero, bool departamento)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // The service holds a pointer to this local object, so it has to be unset before the function
    // returns; for that reason the loop below leaves with break and not with return.
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    const PeticionReporte p = peticion(*m, numero, departamento);
    // A fixed day keeps the result independent of the date of the run, since who is up to date
    // depends on the day of judgement.
    const QDate hoy(2014, 3, 6);
    for (auto _ : state) {
        const auto r = numero == 16 ? ModReportes::Poblacion_SinVacunar(p, hoy) : ModReportes::Poblacion_Vacunada(p, hoy);
        if (r != ResultadoConstructor::Exito) {
            // SkipWithError only marks the run as failed and does not leave the loop, hence the
            // break.
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
    // Counted after the loop, outside the timing. The rows stay in the list, where BM_Lista_SQL
    // counts them to know how many to insert.
    const qint64 filas = gConexion
                             .escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(lista(numero)) +
                                          QStringLiteral(" WHERE strGUI = ?"),
                                      {p.usuario})
                             .toLongLong();
    state.counters["filas"] = double(filas);
    bench::mismasFilas(state, medida(*m, numero, departamento), filas);
    establecerServicioMensajes(nullptr);
}

// The same population and doses read, and as many rows as the builder wrote
// inserted into the list, in one transaction; the user's rows deleted first. The
// rows go in as the program writes a list: one prepared insert stepped per row on
// the desktop engine, one COPY on the server; `porFila` keeps the server's former
// baseline beside it, one prepared insert (one round trip) per row.
void BM_Lista_SQL(benchmark::State& state, Motor* m, int numero, bool departamento, bool porFila)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // Needs the builder's rows from the same report and scope: department and country share one
    // table and one tag, so the count fits only right after the matching BM_Lista. If the list
    // holds no such rows, the count is 0 and nothing is inserted below.
    const qint64 filasLista =
        gConexion
            .escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(lista(numero)) +
                         QStringLiteral(" WHERE strGUI = 'BENCH'"))
            .toLongLong();
    bench::Nativa nativa(m->registro);
    // One filter for both reads, so the doses belong to exactly the population read. Its
    // placeholders come in the order country, region, department; the dose query adds the vaccine
    // after them.
    const QString donde = QStringLiteral(
        " WHERE u.logUsrActivo = ") + (m->letra == kMotorServidor ? QStringLiteral("TRUE") : QStringLiteral("1")) +
        QStringLiteral(" AND u.strUnidadMediEdad = '1' AND u.intValorEdad >= 1 AND u.intValorEdad <= 9 "
                       "AND u.strCodPais = ?") +
        (departamento ? QStringLiteral(" AND u.strCodRegion = ? AND u.strCodDepto = ?") : QString());
    // The 20 columns stand in the same order as the first 20 names of cols, because values are
    // matched to the list by position alone. The LEFT JOIN keeps persons whose locality is not
    // found.
    const int pob = nativa.preparar(
        QStringLiteral("SELECT u.strNumDoc, u.strCodTipoId, u.strApellido1, u.strApellido2, u.strNombre1, u.strNombre2, "
                       "u.strSexo, u.logEmbarazada, u.dtmFecNac, u.intValorEdad, u.strUnidadMediEdad, u.strTelsUsu, "
                       "u.strDirUsu, u.strCodDepto, u.strCodMpio, u.strCodTipoUsr, u.strCodAdmin, u.strZona, "
                       "l.strNomLocali, u.strCodArea FROM tblUsuarios u LEFT JOIN tblLocalidades l ON "
                       "u.strCodLocali = l.strCodLocali AND u.strCodMpio = l.strCodMpio AND u.strCodSubReg = "
                       "l.strCodSubReg AND u.strCodDepto = l.strCodDepto AND u.strCodRegion = l.strCodRegion AND "
                       "u.strCodPais = l.strCodPais") +
        donde);
    const int dosis = nativa.preparar(
        QStringLiteral("SELECT h.strCodTipoId, h.strNumDoc, h.strCodTipoApli, h.intValorApli, h.strFechaVacuna "
                       "FROM tblUsuarios u INNER JOIN tblHistoria_Vac h ON h.strCodTipoId = u.strCodTipoId "
                       "AND h.strNumDoc = u.strNumDoc") +
        donde + QStringLiteral(" AND h.strCodVacuna = ? ORDER BY h.strCodTipoId, h.strNumDoc"));
    QStringList cols{"NUM_DOC", "TIPO_DOC", "APELLIDO1", "APELLIDO2", "NOMBRE1", "NOMBRE2", "SEXO", "EMBARAZADA",
                     "FECHA_NAC", "EDAD", "UNI_EDAD", "TELEFONO", "DIRECCION", "COD_DEPTO", "COD_MPIO", "REGIMEN",
                     "COD_ADMIN", "ZONA", "LOCALI", "COD_AREA"};
    // Eight pairs add 16 columns to the 20 of the person, and strGUI makes 37. It must come last,
    // since both ways of inserting append the user at the end.
    for (int k = 1; k <= 8; ++k)
        cols << QStringLiteral("NOMAPLIC%1").arg(k) << QStringLiteral("APLIC%1").arg(k);
    cols << QStringLiteral("strGUI");
    QStringList marcas;
    for (int i = 0; i < cols.size(); ++i)
        marcas << QStringLiteral("?");
    const QString tabla = QLatin1String(lista(numero)) + QStringLiteral("_bench");
    // a copy of the list's layout, so that the builder's rows stay as they are
    gConexion.eliminarTablaSiExiste(tabla);
    // The condition 1 = 0 copies the columns and no rows. CREATE TABLE AS brings no keys or
    // indexes along either.
    if (!gConexion.ejecutar(QStringLiteral("CREATE TABLE ") + tabla + QStringLiteral(" AS SELECT * FROM ") +
                            QLatin1String(lista(numero)) + QStringLiteral(" WHERE 1 = 0"))) {
        state.SkipWithError("tabla de la lista");
        return;
    }
    // These two statements name the copy, so they can be prepared only once it exists.
    const int borrar = nativa.preparar(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE strGUI = ?"));
    const int insertar = nativa.preparar(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") +
                                         cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                         marcas.join(QStringLiteral(", ")) + QLatin1Char(')'));
    // COPY is used on the server unless the per-row baseline was asked for; the desktop engine
    // takes the prepared insert in either case.
    const bool copia = nativa.servidor() && !porFila;
    const QString copiaSql = QStringLiteral("COPY ") + tabla + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
                             QStringLiteral(") FROM STDIN");
    const int empezar = nativa.preparar(QStringLiteral("BEGIN"));
    const int confirmar = nativa.preparar(QStringLiteral("COMMIT"));
    if (!nativa.ok() || pob < 0 || dosis < 0 || borrar < 0 || insertar < 0) {
        state.SkipWithError("preparar las consultas");
        return;
    }
    QVariantList v{m->pais};
    if (departamento)
        v << m->region << m->depto;
    // Values are bound by position: one or three for the population, and the same plus the vaccine
    // for the doses.
    const auto vPob = bench::valoresTexto(v);
    const auto vDosis = bench::valoresTexto(v + QVariantList{kVacuna});
    const auto vUsuario = bench::valoresTexto({QStringLiteral("BENCH")});
    for (auto _ : state) {
        // Filled anew in every round, so the cost of reading and holding the population is part of
        // the measured time.
        std::vector<std::vector<QByteArray>> personas;
        nativa.ejecutar(pob, vPob, [&](auto&& col, int n) {
            std::vector<QByteArray> f;
            for (int i = 0; i < n; ++i)
                f.emplace_back(col(i));
            personas.push_back(std::move(f));
        });
        int leidas = 0;
        nativa.ejecutar(dosis, vDosis, [&](auto&& col, int) {
            // The dates are not stored; this keeps the compiler from dropping the read of the
            // column.
            benchmark::DoNotOptimize(col(4));
            ++leidas;
        });
        bool ok = nativa.ejecutar(empezar) && nativa.ejecutar(borrar, vUsuario);
        // Only the number of rows matches the builder's, not the persons: with 300 rows in the
        // list and 1000 persons read, the first 300 go in. The minimum also keeps the index inside
        // personas.
        const qint64 filas = qMin(filasLista, qint64(personas.size()));
        if (copia) {
            qint64 i = 0;
            // The callback fills one line per call, and returning false ends the copy.
            ok = ok && nativa.copiar(copiaSql, [&](QByteArray& linea) {
                if (i >= filas)
                    return false;
                linea.clear();
                const std::vector<QByteArray>& f = personas[size_t(i++)];
                // Runs over the 36 columns before strGUI: the first 20 come from the person, the
                // 16 dose columns go in as empty text. A tab precedes each field but the first.
                for (size_t c = 0; c + 1 < size_t(cols.size()); ++c) {
                    if (c)
                        linea += '\t';
                    bench::campoCopia(linea, c < f.size() ? f[c].constData() : "");
                }
                linea += "\tBENCH\n";
                return true;
            });
        } else {
            for (qint64 i = 0; ok && i < filas; ++i) {
                std::vector<QByteArray> f = personas[size_t(i)];
                // Pads the 20 values read to 36 with empty text, so that the user lands in the
                // 37th place, strGUI.
                f.resize(size_t(cols.size()) - 1, QByteArray(""));
                f.push_back("BENCH");
                ok = nativa.ejecutar(insertar, f);
            }
        }
        // The commit lies inside the timed loop, since making the rows durable is part of the work
        // compared.
        if (!ok || !nativa.ejecutar(confirmar)) {
            state.SkipWithError(nativa.error().constData());
            return;
        }
        benchmark::DoNotOptimize(leidas);
    }
    // Each round deletes the user's rows before inserting, so this is the count of one round and
    // not a sum over all of them.
    const qint64 escritas =
        gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + QStringLiteral(" WHERE strGUI = 'BENCH'"))
            .toLongLong();
    state.counters["filas"] = double(escritas);
    bench::mismasFilas(state, medida(*m, numero, departamento), escritas);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The directory is removed when this object is destroyed, so it has to outlive the benchmark
    // run at the end of main.
    QTemporaryDir carpeta;
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_pobvac"));
    for (auto& m : gMotores) {
        // An engine that could not be prepared gets no benchmarks; the others still run.
        if (!preparar(*m, personas))
            continue;
        // Closed here because each benchmark opens the registry it needs through usarRegistro.
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        // The builder is registered ahead of its bare counterpart for each scope and report, as
        // the latter sizes its insert by the rows the builder left.
        for (bool departamento : {true, false})
            for (int numero : {16, 17}) {
                const std::string que = std::to_string(numero) + (departamento ? "_Depto" : "_Pais");
                benchmark::RegisterBenchmark(("Lista_" + que + sufijo).c_str(), BM_Lista, m.get(), numero,
                                             departamento)
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(("Lista_SQL_" + que + sufijo).c_str(), BM_Lista_SQL, m.get(), numero,
                                             departamento, false)
                    ->Unit(benchmark::kMillisecond);
                // Server only: on the desktop engine Lista_SQL already inserts row by row, and
                // this would measure the same thing twice.
                if (m->letra == kMotorServidor)
                    benchmark::RegisterBenchmark(("Lista_SQL_PorFila_" + que + sufijo).c_str(), BM_Lista_SQL, m.get(),
                                                 numero, departamento, true)
                        ->Unit(benchmark::kMillisecond);
            }
    }
    return bench::correrYTerminar(gBasesServidor);
}
