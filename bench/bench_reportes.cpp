// A 10,000-row report written to PDF on the desktop engine: the time until the first
// page is written (it must not wait for the last row) and the time of the whole file.
#include "Conexion.h"
#include "ConsultaReporte.h"
#include "Esquema.h"
#include "reportes/ControlReporte.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Row i gets the document number 10000000 + i, so 10,000 rows run from 10000000 to 10009999. All
// have eight digits, and their text order is also their numeric order.
constexpr int kFilas = 10000;

// Every table and column named here must exist in the table that Banco creates. The usuario
// column, strGUI, is filled with the same value that the benchmark passes to fijarUsuario.
const char* kDefinicion = R"(
[reporte]
titulo = PERSONAS VACUNADAS
letra = 8
totalRegistros = si
[datos]
tabla = rpt_Banco
usuario = rpt_Banco.strGUI
orden = rpt_Banco.strNumDoc
[encabezado]
leyendas = PAIS, DPTO, MPIO
[grupos]
grupo = rpt_Banco.strCodMpio | Municipio {rpt_Banco.strCodMpio}
[columnas]
columna = Documento | 12 | izquierda | rpt_Banco.strNumDoc
columna = Nombre    | 30 | izquierda | rpt_Banco.strNombre
columna = Nacimiento| 10 | izquierda | rpt_Banco.dtmFecNac
columna = Edad      | 6  | derecha   | rpt_Banco.intValorEdad
columna = Activo    | 6  | centro    | rpt_Banco.logUsrActivo|sino
columna = Dosis     | 6  | derecha   | rpt_Banco.intDosis
[totales]
total = rpt_Banco.intDosis | suma
)";

// Holds what the benchmark needs on disk: the database, the report definition and the PDF all live
// in dir, which is removed with the object. Any failed step returns from the constructor early, so
// listo is true only when all of them succeeded.
struct Banco {
    QTemporaryDir dir;
    bool listo = false;

    Banco()
    {
        vk::ParametrosConexion p;
        p.archivo = QDir(dir.path()).filePath(QStringLiteral("banco.db"));
        if (!vk::gConexion.abrir(p))
            return;
        // The INSERT below names no columns, so its eight values follow this order. A column added
        // or moved here must be added or moved there too.
        const vk::Tabla t = vk::Tabla(QStringLiteral("rpt_Banco"))
                                .texto(QStringLiteral("strGUI"), 20, true)
                                .texto(QStringLiteral("strNumDoc"), 20, true)
                                .texto(QStringLiteral("strNombre"), 60)
                                .texto(QStringLiteral("dtmFecNac"), 10)
                                .texto(QStringLiteral("strCodMpio"), 3)
                                .entero(QStringLiteral("intValorEdad"))
                                .logico(QStringLiteral("logUsrActivo"))
                                .entero(QStringLiteral("intDosis"));
        for (const QString& sql : vk::ddlTabla(t, vk::gConexion.motor()))
            if (!vk::gConexion.ejecutar(sql))
                return;
        // A single transaction spans all the inserts, so the engine commits once and not 10,000
        // times.
        vk::Transaccion tr;
        for (int i = 0; i < kFilas; ++i) {
            // For i = 15 the row is document 10000015, date 2001/04/16, municipality 016, age 1,
            // active, 1 dose. The day goes no higher than 28, so the date exists in every month.
            if (!vk::gConexion.ejecutar(
                    QStringLiteral("INSERT INTO rpt_Banco VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {QStringLiteral("BANCO"), QStringLiteral("%1").arg(10000000 + i),
                     QStringLiteral("PERSONA DE PRUEBA NÚMERO %1").arg(i),
                     QStringLiteral("20%1/%2/%3").arg(i % 14, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                     QStringLiteral("%1").arg(1 + i % 20, 3, 10, QLatin1Char('0')), i % 14, i % 7 != 0, 1 + i % 5}))
                return;
        }
        if (!tr.confirmar())
            return;
        QFile f(QDir(dir.path()).filePath(QStringLiteral("rpBanco.rpt")));
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(kDefinicion);
        // Closing flushes the definition to disk before any report reads it.
        f.close();
        vk::instalarFuenteReportes();
        listo = true;
    }
};

Banco& banco()
{
    // Built on the first call, which comes from the running benchmark, and so after main has
    // created the QGuiApplication. Later calls reuse the same database.
    static Banco b;
    return b;
}

void BM_ReportePdf10000Filas(benchmark::State& state)
{
    Banco& b = banco();
    if (!b.listo) {
        state.SkipWithError("no se pudo preparar la base de prueba");
        return;
    }
    const QString ruta = QDir(b.dir.path()).filePath(QStringLiteral("banco.pdf"));
    double primera = 0, total = 0;
    int paginas = 0;
    for (auto _ : state) {
        // A fresh control for each iteration keeps one run's state out of the next. Its setup
        // comes before reloj starts, so the two counters leave it out, while the benchmark's own
        // time includes it.
        vk::ControlReporte c;
        c.fijarCarpeta(b.dir.path());
        c.fijarArchivo(QStringLiteral("rpBanco.rpt"));
        c.fijarUsuario(QStringLiteral("BANCO"));
        c.fijarFormula(0, vk::ControlReporte::formulaVersion());
        c.fijarFormula(1, QStringLiteral("PAIS = 'COLOMBIA'"));
        QElapsedTimer reloj;
        reloj.start();
        // -1 means that no page has been reported yet; the callback stores the elapsed time only
        // while it is still negative, so later pages don't overwrite it.
        qint64 alPrimera = -1;
        paginas = 0;
        const bool ok = c.escribirPdf(ruta, [&](int) {
            if (alPrimera < 0)
                alPrimera = reloj.nsecsElapsed();
            ++paginas;
        });
        // Nanoseconds become milliseconds: 2,500,000 ns adds 2.5. Both sums are divided by the
        // iterations at the end, whereas paginas restarts at zero each time and reports the last
        // run alone.
        total += reloj.nsecsElapsed() / 1e6;
        primera += alPrimera / 1e6;
        if (!ok) {
            state.SkipWithError("el reporte falló");
            return;
        }
    }
    state.counters["primera_pagina_ms"] = benchmark::Counter(primera / state.iterations());
    state.counters["total_ms"] = benchmark::Counter(total / state.iterations());
    state.counters["paginas"] = paginas;
}
// The count is fixed at three, so the library doesn't repeat the run until its minimum time is
// reached.
BENCHMARK(BM_ReportePdf10000Filas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable while the application object is being built, so it must be set first.
    // A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed before main returns, because the static Banco deletes the folder with the database
    // file afterwards, during static destruction.
    vk::gConexion.cerrar();
    return 0;
}
