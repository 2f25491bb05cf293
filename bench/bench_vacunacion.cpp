// The next-application proposal for one person against a 20-vaccine schedule, on
// generated data: every vaccine's history complete (the walk to the end of the
// schedule), and complete but for the last application (interval and age checks).
#include "Mensajes.h"
#include "ModUsrVacunacion.h"

#include <benchmark/benchmark.h>

#include <QDate>

using namespace vk;
using namespace vk::ModUsrVacunacion;

namespace {

class SinMensajes : public ServicioMensajes {
public:
    Respuesta mostrar(const QString&, Icono, Botones, const QString&) override { return Respuesta::Aceptar; }
};

struct Caso {
    QList<DatosVacuna> vacunas;
    QList<QList<AplicacionRegistrada>> historias;
};

const QDate kNacimiento(2010, 1, 15);

// Vaccine v: one newborn application, 3 to 5 doses two months apart, 1 or 2 boosters
// a year apart; stored in reverse order so the rules do the ordering. The person got
// each application on time; `faltan` applications at the end are not recorded yet.
Caso generar(int faltan)
{
    Caso c;
    for (int v = 0; v < 20; ++v) {
        QList<EntradaEsquema> orden;
        orden.append(EntradaEsquema{"A", 1, 0, " ", 0, "D", 29, "D"});
        const int dosis = 3 + v % 3;
        for (int d = 1; d <= dosis; ++d)
            orden.append(EntradaEsquema{"D", d, 2, "M", 2 * d, "M", 10, "A"});
        const int refuerzos = 1 + v % 2;
        for (int r = 1; r <= refuerzos; ++r)
            orden.append(EntradaEsquema{"R", r, 1, "A", r + 1, "A", 12, "A"});
        DatosVacuna datos;
        datos.existe = true;
        datos.cuentas = CuentasVacuna{1, dosis, refuerzos};
        for (auto it = orden.crbegin(); it != orden.crend(); ++it)
            datos.esquema.append(*it);
        QList<AplicacionRegistrada> h;
        QDate fecha = kNacimiento;
        for (qsizetype i = 0; i < orden.size() - faltan; ++i) {
            h.append(AplicacionRegistrada{fecha.toString("yyyy/MM/dd"), orden[i].strCodTipoApli, orden[i].intValorApli});
            fecha = fecha.addDays(orden[i].strCodTipoApli == "R" ? 400 : 65);
        }
        c.vacunas.append(datos);
        c.historias.append(h);
    }
    return c;
}

void proponerTodas(benchmark::State& state, int faltan)
{
    SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    const Caso c = generar(faltan);
    const SolicitudPropuesta s{"A", "2010/01/15", "2019/06/01", 9, "A", 1};
    int propuestas = 0;
    for (auto _ : state) {
        LimpiarAvisosPropuesta();
        for (qsizetype v = 0; v < c.vacunas.size(); ++v) {
            const Propuesta p = ProponerAplicacion(s, c.vacunas[v], c.historias[v]);
            propuestas += p.hay() ? 1 : 0;
            benchmark::DoNotOptimize(p);
        }
    }
    state.counters["propuestas"] = benchmark::Counter(propuestas, benchmark::Counter::kAvgIterations);
    establecerServicioMensajes(nullptr);
}

void BM_PropuestaHistoriaCompleta(benchmark::State& state) { proponerTodas(state, 0); }
void BM_PropuestaFaltaUltima(benchmark::State& state) { proponerTodas(state, 1); }

}  // namespace

BENCHMARK(BM_PropuestaHistoriaCompleta);
BENCHMARK(BM_PropuestaFaltaUltima);

BENCHMARK_MAIN();
