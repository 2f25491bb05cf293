// The batch updates of stored ages and pregnancies over the generated registry, each
// beside the same set-based statements run as bare SQL (the engine's own library,
// statements prepared once, values bound, read by position) on the same engine: the
// figures to compare are the ratios.
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_usuarios
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Fechas.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModUsrVacunacion.h"
#include "NativoBase.h"
#include "UsuarioVacunacion.h"
#include "generador.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;
using namespace vk::bench;
namespace mu = vk::ModUsrVacunacion;

namespace {

// The generator's "today": pregnancies are dated within the eight months before it, so
// that every run finds the same months and ends none (the runs repeat the same work).
const QDate kHoy(2014, 3, 28);

class MensajesMudos : public ServicioMensajes {
public:
    Respuesta mostrar(const QString&, Icono, Botones, const QString&) override { return Respuesta::Aceptar; }
};

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    generador::OpcionesRegistro opciones;
};

std::vector<std::unique_ptr<Motor>> gMotores;
BasesServidor gBasesServidor;

// The registry, with one woman in ten pregnant since one of about 240 dates.
bool preparar(Motor& m)
{
    gConexion.cerrar();
    if (!gConexion.abrir(m.registro))
        return fallo("abrir el registro");
    gMotorBD = QString(QLatin1Char(m.letra));
    if (!crearEsquema(gConexion))
        return fallo("crear el esquema");
    generador::RegistroGenerado g;
    if (!generador::generarRegistro(m.opciones, &g, gConexion))
        return fallo("generar el registro");
    Transaccion tx;
    for (int i = 0; i < m.opciones.personas; i += 20) {
        const QDate fum = kHoy.addDays(-((i / 20) % 240));
        if (!gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET logEmbarazada = TRUE, intMesesEmb = 1, dtmFUM = ?"
                                               " WHERE strNumDoc = ? AND strCodTipoId = ?"),
                                {textoFecha(fum), generador::documentoPersona(i), generador::tipoIdPersona(i)}))
            return fallo("embarazos");
    }
    if (!tx.confirmar())
        return fallo("confirmar");
    // The one-time clean-up of the empty dates ("//") is not what is measured.
    if (!mu::ActualizarEmbarazos(nullptr, QStringLiteral("tblUsuarios"), {}, {}, {}, kHoy))
        return fallo("primera actualización de embarazos");
    std::fprintf(stderr, "Registro %c: %lld personas\n", m.letra, g.personas);
    return true;
}

// The shared connection on the registry of that engine.
bool usar(const Motor& m)
{
    if (gConexion.abierta() && gConexion.motor() == m.letra)
        return true;
    gConexion.cerrar();
    gMotorBD = QString(QLatin1Char(m.letra));
    return gConexion.abrir(m.registro);
}

void BM_ActualizarEdades(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    for (auto _ : state)
        if (!mu::ActualizarEdades(nullptr, QStringLiteral("tblUsuarios"), {}, {}, {}, kHoy)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
}

// The same work as bare SQL: the distinct birth dates, one age each into the work
// table, one update joined to it, in one transaction.
void BM_ActualizarEdades_SQL(benchmark::State& state, Motor* m)
{
    Nativa n(m->registro);
    const int inicio = n.preparar(n.servidor() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    const int vaciar = n.preparar(QStringLiteral("DELETE FROM tbl_Edades"));
    const int fechas = n.preparar(QStringLiteral("SELECT dtmFecNac FROM tblUsuarios GROUP BY dtmFecNac"));
    const int insertar =
        n.preparar(QStringLiteral("INSERT INTO tbl_Edades (FECHA_NAC, EDAD, UNI_EDAD) VALUES (?, ?, ?)"));
    const int actualizar =
        n.preparar(QStringLiteral("UPDATE tblUsuarios SET intValorEdad = e.EDAD, strUnidadMediEdad = e.UNI_EDAD FROM "
                                  "tbl_Edades e WHERE tblUsuarios.dtmFecNac = e.FECHA_NAC"));
    const int confirmar = n.preparar(QStringLiteral("COMMIT"));
    if (!n.ok()) {
        state.SkipWithError("preparar");
        return;
    }
    for (auto _ : state) {
        std::vector<QByteArray> lista;
        bool ok = n.ejecutar(inicio) && n.ejecutar(vaciar) &&
                  n.ejecutar(fechas, {}, [&](auto&& valor, int) { lista.emplace_back(valor(0)); });
        for (const QByteArray& f : lista) {
            const QDate nac = QDate::fromString(QString::fromUtf8(f), QStringLiteral("yyyy/MM/dd"));
            const std::optional<mu::Edad> e = nac.isValid() ? mu::EdadEntre(nac, kHoy) : std::nullopt;
            if (!e)
                continue;
            ok = ok && n.ejecutar(insertar, {f, QByteArray::number(e->valor), e->unidad.toUtf8()});
        }
        if (!(ok && n.ejecutar(actualizar) && n.ejecutar(vaciar) && n.ejecutar(confirmar))) {
            state.SkipWithError("actualizar las edades");
            break;
        }
    }
}

void BM_ActualizarEmbarazos(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    for (auto _ : state)
        if (!mu::ActualizarEmbarazos(nullptr, QStringLiteral("tblUsuarios"), {}, {}, {}, kHoy)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
}

// The same statements as bare SQL: the two clean-ups, the distinct dates, one update
// each, in one transaction.
void BM_ActualizarEmbarazos_SQL(benchmark::State& state, Motor* m)
{
    Nativa n(m->registro);
    const int inicio = n.preparar(n.servidor() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    const int cortas =
        n.preparar(QStringLiteral("UPDATE tblUsuarios SET dtmFUM = '', logEmbarazada = FALSE, intMesesEmb = 0 WHERE "
                                  "LENGTH(dtmFUM) < 10 AND LENGTH(dtmFUM) > 0"));
    const int vacias =
        n.preparar(QStringLiteral("UPDATE tblUsuarios SET logEmbarazada = FALSE, dtmFUM = '' WHERE intMesesEmb = 0 AND "
                                  "(dtmFUM IS NULL OR dtmFUM = '' OR dtmFUM = '//')"));
    const int fechas =
        n.preparar(QStringLiteral("SELECT dtmFUM FROM tblUsuarios WHERE logEmbarazada = TRUE GROUP BY dtmFUM"));
    const int actualizar = n.preparar(
        QStringLiteral("UPDATE tblUsuarios SET intMesesEmb = ? WHERE dtmFUM = ? AND logEmbarazada = TRUE"));
    const int confirmar = n.preparar(QStringLiteral("COMMIT"));
    if (!n.ok()) {
        state.SkipWithError("preparar");
        return;
    }
    for (auto _ : state) {
        std::vector<QByteArray> lista;
        bool ok = n.ejecutar(inicio) && n.ejecutar(cortas) && n.ejecutar(vacias) &&
                  n.ejecutar(fechas, {}, [&](auto&& valor, int) { lista.emplace_back(valor(0)); });
        for (const QByteArray& f : lista) {
            const std::optional<int> meses =
                mu::EstadoEmbarazo(QDate::fromString(QString::fromUtf8(f), QStringLiteral("yyyy/MM/dd")), kHoy);
            ok = ok && n.ejecutar(actualizar, {QByteArray::number(meses.value_or(0)), f});
        }
        if (!(ok && n.ejecutar(confirmar))) {
            state.SkipWithError("actualizar los embarazos");
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MensajesMudos mudos;
    establecerServicioMensajes(&mudos);
    QTemporaryDir carpeta;
    generador::OpcionesRegistro opciones;
    bool ok = false;
    const int personas = qEnvironmentVariableIntValue("VAKELOR_BENCH_PERSONAS", &ok);
    if (ok && personas > 0)
        opciones.personas = personas;

    auto escritorio = std::make_unique<Motor>();
    escritorio->opciones = opciones;
    escritorio->registro.archivo = QDir(carpeta.path()).filePath(QStringLiteral("registro.db"));
    gMotores.push_back(std::move(escritorio));
    if (const auto p = servidor()) {
        gBasesServidor.admin = *p;
        gBasesServidor.admin.baseDatos = QStringLiteral("postgres");
        const QString base = QStringLiteral("vk_bench_usuarios_%1").arg(QCoreApplication::applicationPid());
        if (gBasesServidor.crear(base)) {
            auto s = std::make_unique<Motor>();
            s->letra = kMotorServidor;
            s->opciones = opciones;
            s->registro = *p;
            s->registro.baseDatos = base;
            gMotores.push_back(std::move(s));
        }
    }
    // The updates work on the shared connection, opened on each engine's registry in turn.
    for (auto& m : gMotores) {
        if (!preparar(*m))
            continue;
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        using Medida = void (*)(benchmark::State&, Motor*);
        const std::pair<const char*, Medida> medidas[] = {{"ActualizarEdades", BM_ActualizarEdades},
                                                          {"ActualizarEdades_SQL", BM_ActualizarEdades_SQL},
                                                          {"ActualizarEmbarazos", BM_ActualizarEmbarazos},
                                                          {"ActualizarEmbarazos_SQL", BM_ActualizarEmbarazos_SQL}};
        for (const auto& [nombre, funcion] : medidas)
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), funcion, m.get())
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
    }
    benchmark::RunSpecifiedBenchmarks();
    gConexion.cerrar();
    benchmark::Shutdown();
    establecerServicioMensajes(nullptr);
    gBasesServidor.borrar();
    return 0;
}
