// The homologation over the generated registry, beside bare set-based SQL doing the
// same rewrites in one transaction with the engine's own library on the same
// engine: the figure to compare is the ratio (target: at most 1.5).
//
// - An insurer merge (EPS001 into EPS002): persons, doses, service records and
//   summaries; the summary cells both insurers hold are added into the new one's.
// - The homologation (a rename) of the largest locality: its persons take the new
//   code in place.
//
// Each round runs inside a transaction that is rolled back after the measured part,
// so every round starts from the same registry.
//
//   VAKELOR_BENCH_PERSONAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_homologacion
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "ModHomologacion.h"
#include "NativoBase.h"
#include "generador.h"

#include <QApplication>
#include <algorithm>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;

namespace {

const QString kViejo = QStringLiteral("EPS001");
const QString kNuevo = QStringLiteral("EPS002");
const QString kLocaliViejo = QStringLiteral("0000");
const QString kLocaliNuevo = QStringLiteral("0009");

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString pais, region, depto, subReg, mpio;  // the largest locality's municipality
    bool regimenesNuevo = false;                // the new insurer serves some regime
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

// The registry, and the locality row of the municipality with most persons.
bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, COUNT(*) AS n "
                       "FROM tblUsuarios WHERE strCodLocali = ? GROUP BY strCodPais, strCodRegion, strCodDepto, "
                       "strCodSubReg, strCodMpio ORDER BY n DESC, strCodDepto, strCodMpio"),
        {kLocaliViejo});
    if (!f)
        return bench::fallo("localidad mayor");
    m.pais = f->texto(0);
    m.region = f->texto(1);
    m.depto = f->texto(2);
    m.subReg = f->texto(3);
    m.mpio = f->texto(4);
    if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, "
                                           "strCodSubReg, strCodMpio, strCodLocali, strNomLocali, strCodTipoLocal) "
                                           "VALUES (?, ?, ?, ?, ?, ?, 'CABECERA', 'B')"),
                            {m.pais, m.region, m.depto, m.subReg, m.mpio, kLocaliViejo}))
        return bench::fallo("localidad");
    // The generator numbers invoices by institution and month whatever the insurer,
    // so at this size both insurers hold the same numbers: a merge of such a registry
    // is refused (rightly) on the first one. The old insurer's invoices get numbers of
    // their own, off the clock, so that the merge measured is one that succeeds.
    for (const char* t : {"tblRips_Facturas|strNumFac", "tblRips_Procedim|strNumFactura", "tblHistoria_Vac|strNumFactura"}) {
        const QStringList tc = QString::fromLatin1(t).split(QLatin1Char('|'));
        if (!gConexion.ejecutar(QStringLiteral("UPDATE %1 SET %2 = %2 || 'A' WHERE strCodAdmin = ? AND %2 <> ''")
                                    .arg(tc[0], tc[1]),
                                {kViejo}))
            return bench::fallo("facturas propias");
    }
    m.regimenesNuevo =
        gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblRegimenXEps WHERE strCodAdmin = ?"), {kNuevo}).toInt() > 0;
    const auto contar = [](const char* t, const char* c, const QString& v) {
        return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(t), QLatin1String(c)),
                                 {v})
            .toLongLong();
    };
    std::fprintf(stderr,
                 "Registro %c: %lld personas, %lld dosis; %s: %lld personas, %lld dosis, %lld filas de resumen; "
                 "localidad %s de %s%s: %lld personas\n",
                 m.letra, g.personas, g.dosis, qPrintable(kViejo), contar("tblUsuarios", "strCodAdmin", kViejo),
                 contar("tblHistoria_Vac", "strCodAdmin", kViejo), contar("tblResumenVacXVac", "strCodAdmin", kViejo),
                 qPrintable(kLocaliViejo), qPrintable(m.depto), qPrintable(m.mpio),
                 gConexion
                     .escalar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios WHERE strCodPais = ? AND strCodDepto = ? "
                                             "AND strCodMpio = ? AND strCodLocali = ?"),
                              {m.pais, m.depto, m.mpio, kLocaliViejo})
                     .toLongLong());
    return true;
}

SolicitudHomologacion solicitud(const Motor& m, bool localidad)
{
    SolicitudHomologacion s;
    if (localidad) {
        s.modo = kHomLocalidades;
        s.actual = kLocaliViejo;
        s.nuevo = kLocaliNuevo;
        s.pais = m.pais;
        s.depto = m.depto;
        s.mpio = m.mpio;
    } else {
        s.modo = kHomAdministradoras;
        s.actual = kViejo;
        s.nuevo = kNuevo;
    }
    return s;
}

void BM_Homologacion(benchmark::State& state, Motor* m, bool localidad)
{
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const SolicitudHomologacion s = solicitud(*m, localidad);
    // One round unmeasured first, as the bare side prepares its statements before
    // measuring: the facade prepares each statement at its first use.
    gConexion.iniciarTransaccion();
    EjecutarHomologacion(s);
    gConexion.revertirTransaccion();
    for (auto _ : state) {
        state.PauseTiming();
        gConexion.iniciarTransaccion();
        state.ResumeTiming();
        const ResultadoHomologacion r = EjecutarHomologacion(s);
        state.PauseTiming();
        gConexion.revertirTransaccion();
        state.ResumeTiming();
        if (!r.ok) {
            state.SkipWithError(qPrintable(r.rechazo + r.error.descripcion));
            break;
        }
    }
    establecerServicioMensajes(nullptr);
}

// A summary table's rows of the old insurer: counts added where the new one has the
// same cell, those rows dropped, the rest rewritten.
QStringList sumarResumen(const char* tabla, const char* cuenta)
{
    const Tabla* t = buscarTabla(QString::fromLatin1(tabla));
    QStringList clave;
    QStringList nulos;
    for (const Indice& i : t->indices())
        if (i.unico) {
            clave = i.columnas;
            nulos = i.nuloComoVacio;
        }
    QString igual;
    for (const QString& k : clave) {
        if (k == QLatin1String("strCodAdmin"))
            continue;
        igual += nulos.contains(k) ? QStringLiteral(" AND COALESCE(n.%1, '') = COALESCE(o.%1, '')").arg(k)
                                   : QStringLiteral(" AND n.%1 = o.%1").arg(k);
    }
    const QString n = QString::fromLatin1(tabla), c = QString::fromLatin1(cuenta);
    QString suma = QStringLiteral("UPDATE %1 SET %2 = COALESCE(%2, 0) + COALESCE((SELECT SUM(o.%2) FROM %1 o "
                                  "WHERE o.strCodAdmin = #1%3), 0) WHERE strCodAdmin = #2 AND EXISTS (SELECT 1 FROM %1 o "
                                  "WHERE o.strCodAdmin = #1%3)")
                        .arg(n, c, QString(igual).replace(QStringLiteral("n."), n + QLatin1Char('.')));
    return {suma,
            QStringLiteral("DELETE FROM %1 WHERE strCodAdmin = #1 AND EXISTS (SELECT 1 FROM %1 n WHERE n.strCodAdmin = #2%2)")
                .arg(n, QString(igual).replace(QStringLiteral("o."), n + QLatin1Char('.'))),
            QStringLiteral("UPDATE %1 SET strCodAdmin = #2 WHERE strCodAdmin = #1").arg(n)};
}

void BM_Homologacion_SQL(benchmark::State& state, Motor* m, bool localidad)
{
    if (!bench::usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    gConexion.cerrar();
    bench::Nativa nativa(m->registro);
    QStringList sentencias;
    QVariantList valores;
    if (localidad) {
        // The locality row, its areas and the map points of both move under the new
        // code (copied, then the old rows deleted), and its persons take it.
        const QString lugar = QStringLiteral(" WHERE strCodPais = #1 AND strCodDepto = #2 AND strCodMpio = #3");
        const auto copiar = [&lugar](const char* tabla, const char* columnas, const char* locali) {
            QString cols = QString::fromLatin1(columnas);
            QString sel = cols;
            sel.replace(QLatin1String(locali), QStringLiteral("#5"));
            return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1").arg(QLatin1String(tabla), cols, sel) + lugar +
                   QStringLiteral(" AND %1 = #4").arg(QLatin1String(locali));
        };
        const auto borrar = [&lugar](const char* tabla, const char* locali) {
            return QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)) + lugar +
                   QStringLiteral(" AND %1 = #4 AND #5 <> ''").arg(QLatin1String(locali));
        };
        sentencias << copiar("tblLocalidades",
                             "strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
                             "strNomLocali, strCodTipoLocal",
                             "strCodLocali")
                   << copiar("tblAreas",
                             "strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
                             "strCodArea, strNomArea",
                             "strCodLocali")
                   << copiar("tblcaractlocali",
                             "strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio, strcodlocali, "
                             "strcoordX, strcoordY, strtampunto",
                             "strcodlocali")
                   << copiar("tblcaractarea",
                             "strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio, strcodlocali, "
                             "strCodArea, strcoordX, strcoordY, strtampunto",
                             "strcodlocali")
                   << QStringLiteral("UPDATE tblUsuarios SET strCodLocali = #5") + lugar +
                          QStringLiteral(" AND strCodLocali = #4")
                   << borrar("tblcaractarea", "strcodlocali") << borrar("tblcaractlocali", "strcodlocali")
                   << borrar("tblAreas", "strCodLocali") << borrar("tblLocalidades", "strCodLocali");
        valores = {m->pais, m->depto, m->mpio, kLocaliViejo, kLocaliNuevo};
    } else {
        sentencias << (m->regimenesNuevo ? QStringLiteral("DELETE FROM tblRegimenXEps WHERE strCodAdmin = #1 AND #2 <> ''")
                                         : QStringLiteral("UPDATE tblRegimenXEps SET strCodAdmin = #2 WHERE strCodAdmin = #1"));
        sentencias << sumarResumen("tblPoblacion", "intTotHCab") << sumarResumen("tblProgramacion", "intNroPersonas");
        for (const char* t : {"tblUsuarios", "tblHistoria_Vac", "tblRips_Usuarios", "tblRips_Facturas", "tblRips_Procedim"})
            sentencias << QStringLiteral("UPDATE %1 SET strCodAdmin = #2 WHERE strCodAdmin = #1").arg(QLatin1String(t));
        sentencias << sumarResumen("tblResumen_EsqTer", "lngTotal") << sumarResumen("tblResumenVacXVac", "lngTotAplicadas");
        for (const char* t : {"tblResumen_MoviXBiol", "tblResumen_MoviXJer", "tblEsqTerResumenXUsr"})
            sentencias << QStringLiteral("UPDATE %1 SET strCodAdmin = #2 WHERE strCodAdmin = #1").arg(QLatin1String(t));
        sentencias << QStringLiteral("DELETE FROM tblEntidadesAdmin WHERE strCodAdmin = #1 AND #2 <> ''");
        valores = {kViejo, kNuevo};
    }
    // Numbered marks: "$N" on the server, "?N" on the desktop engine.
    for (QString& s : sentencias)
        s.replace(QLatin1Char('#'), nativa.servidor() ? QLatin1Char('$') : QLatin1Char('?'));
    const int inicio = nativa.ok() ? nativa.preparar(QStringLiteral("BEGIN")) : -1;
    const int deshacer = nativa.ok() ? nativa.preparar(QStringLiteral("ROLLBACK")) : -1;
    std::vector<int> n;
    for (const QString& s : sentencias)
        n.push_back(nativa.ok() ? nativa.preparar(s) : -1);
    if (inicio < 0 || deshacer < 0 || !nativa.ok() || std::find(n.begin(), n.end(), -1) != n.end()) {
        state.SkipWithError(nativa.error().constData());
        return;
    }
    const auto v = bench::valoresTexto(valores);
    // The same unmeasured round as the program's side.
    nativa.ejecutar(inicio);
    for (int i : n)
        nativa.ejecutar(i, v);
    nativa.ejecutar(deshacer);
    int filas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nativa.ejecutar(inicio);
        state.ResumeTiming();
        filas = 0;
        bool ok = true;
        for (int i : n) {
            ok = ok && nativa.ejecutar(i, v);
            filas += nativa.cambios();
        }
        state.PauseTiming();
        nativa.ejecutar(deshacer);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
    state.counters["filas"] = filas;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir carpeta;
    const int personas = bench::personasPedidas(100000);
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_homologacion"));
    gSuperUsuario = false;
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        for (const auto& [nombre, localidad] : {std::pair{"FusionAdministradora", false}, std::pair{"Localidad", true}}) {
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), BM_Homologacion, m.get(), localidad)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
            benchmark::RegisterBenchmark((std::string(nombre) + "_SQL" + sufijo).c_str(), BM_Homologacion_SQL, m.get(),
                                         localidad)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
    return bench::correrYTerminar(gBasesServidor);
}
