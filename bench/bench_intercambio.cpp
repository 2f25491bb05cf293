// The comma-separated exchange of histories on a generated registry, each measure
// beside bare SQL through the engine's own library on the same engine in the same run:
//
// - ExportarHistorias: the export run of the whole country's histories (the persons
//   staged in rpt_Usuarios_exportar, the doses read through them and written by the
//   common writer, the log line), against the same staging statement, the same
//   SELECT and the same row removal run bare, each row written to a file as the
//   comma-joined texts of its columns (target: at most 1.5).
// - ImportarHistorias: that file imported into the registry once its doses are
//   gone (read, stage, check, move; the doses removed again off the clock after
//   each round), in lines per second; its staging part (up to the caption of the
//   transfer) is reported as "escalonado_ms".
// - EscalonarHistorias_SQL: the staged rows of that file inserted bare by one
//   prepared insert in one transaction (removed off the clock): the staging's
//   baseline (target: at most 1.5).
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_intercambio
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "ExportacionTablas.h"
#include "Globales.h"
#include "ImportacionTablas.h"
#include "NativoBase.h"
#include "ExportacionProceso.h"
#include "generador.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;
namespace MET = vk::ModExportacionTablas;
namespace MIT = vk::ModImportacionTablas;

namespace {

const QString kUsuario = QStringLiteral("BENCH");

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString carpeta;
    QString archivo;     // the program's export, imported back
    QStringList lineas;  // its lines
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

MET::SeleccionExportacion pais()
{
    MET::SeleccionExportacion s;
    s.tabla = QStringLiteral("tblHistoria_Vac");
    s.pais = QStringLiteral("057");
    return s;
}

void sesion()
{
    gUsuario = kUsuario;
    gNombreUsuario = kUsuario;
    gSuperUsuario = false;
}

bool usar(const Motor& m)
{
    if (!bench::usarRegistro(m.letra, m.registro))
        return false;
    sesion();
    return true;
}

// Records when the import reaches its transfer: the end of the staging.
struct Reloj : ModImportacion::VentanaImportacion {
    QElapsedTimer desde;
    qint64 escalonadoMs = -1;
    void fijarTitulo(const QString& t) override
    {
        if (escalonadoMs < 0 && t == QStringLiteral("Transfiriendo información..."))
            escalonadoMs = desde.elapsed();
    }
    void mostrarBarra(bool) override {}
};

bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    sesion();
    m.archivo = m.carpeta + QStringLiteral("/H_%1.txt").arg(QLatin1Char(m.letra));
    if (MET::EjecutarExportacion(pais(), m.archivo).resultado != MET::Resultado::Escrito)
        return bench::fallo("la exportación inicial");
    QFile f(m.archivo);
    if (!f.open(QIODevice::ReadOnly))
        return bench::fallo("leer la exportación");
    m.lineas = MIT::LineasDe(MIT::DecodificarArchivo(f.readAll()));
    std::fprintf(stderr, "Registro %c: %lld personas, %lld dosis; archivo de %lld líneas\n", m.letra, g.personas,
                 g.dosis, qint64(m.lineas.size()));
    return true;
}

void BM_ExportarHistorias(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const QString ruta = m->carpeta + QStringLiteral("/exportado.txt");
    for (auto _ : state)
        if (MET::EjecutarExportacion(pais(), ruta).resultado != MET::Resultado::Escrito) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    state.counters["filas"] = double(ModBaseDatos::gRegistrosExportados);
    bench::mismasFilas(state, std::string("ExportarHistorias/") + m->letra, ModBaseDatos::gRegistrosExportados);
}

// The same staging, SELECT and removal, the rows written as the comma-joined texts
// of their columns, Windows-1252, CR LF, into a file that takes its name at the end.
void BM_ExportarHistorias_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const MET::SeleccionExportacion s = pais();
    MET::Sentencia escalonar{
        QStringLiteral("INSERT INTO rpt_Usuarios_exportar (strNumDoc, strCodTipoId, strCodPais, strCodDepto, "
                       "strCodMpio, strCodLocali, dtmFechAct, strGUI) SELECT strNumDoc, strCodTipoId, strCodPais, "
                       "strCodDepto, strCodMpio, strCodLocali, dtmFechAct, ? FROM tblUsuarios"),
        {kUsuario}};
    MET::Filtros_Usuarios_Exportar(s, escalonar);
    MET::Filtrar_GrupoEdad(s, escalonar);
    const MET::SentenciaTabla leer = MET::ConstruirSentencia(s);
    bench::Nativa nativa(m->registro);
    if (!leer.sentencia || !nativa.ok()) {
        state.SkipWithError("preparar las sentencias");
        return;
    }
    const int borrar = nativa.preparar(QStringLiteral("DELETE FROM rpt_Usuarios_exportar WHERE strGUI = ?"));
    const int poner = nativa.preparar(escalonar.sql);
    const int select = nativa.preparar(leer.sentencia->sql);
    const auto vBorrar = bench::valoresTexto({kUsuario});
    const auto vPoner = bench::valoresTexto(escalonar.valores);
    const auto vSelect = bench::valoresTexto(leer.sentencia->valores);
    const QString ruta = m->carpeta + QStringLiteral("/exportado_sql.txt");
    qint64 filas = 0;
    for (auto _ : state) {
        filas = 0;
        QSaveFile f(ruta);
        bool ok = f.open(QIODevice::WriteOnly) && nativa.ejecutar(borrar, vBorrar) && nativa.ejecutar(poner, vPoner);
        QByteArray linea;
        ok = ok && nativa.ejecutar(select, vSelect, [&](auto&& col, int cols) {
            linea.clear();
            for (int i = 0; i < cols; ++i) {
                const char* v = col(i);
                linea += QString::fromUtf8(v ? v : "").toLatin1();
                linea += ',';
            }
            linea += "\r\n";
            f.write(linea);
            ++filas;
        });
        ok = ok && nativa.ejecutar(borrar, vBorrar) && f.commit();
        if (!ok) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
    state.counters["filas"] = double(filas);
    bench::mismasFilas(state, std::string("ExportarHistorias/") + m->letra, filas);
}

bool quitarDosis()
{
    return gConexion.ejecutar(QStringLiteral("DELETE FROM tblHistoria_Vac"));
}

void BM_ImportarHistorias(benchmark::State& state, Motor* m)
{
    if (!usar(*m) || !quitarDosis()) {
        state.SkipWithError("abrir el registro sin dosis");
        return;
    }
    const MIT::DestinoImportacion d = MIT::DestinoDe(QStringLiteral("tblHistoria_Vac_import"));
    qint64 escalonado = 0, rondas = 0, importadas = 0;
    for (auto _ : state) {
        Reloj reloj;
        reloj.desde.start();
        const MIT::ResultadoImportacion r = MIT::ImportarLineas(d, m->lineas, {}, &reloj);
        state.PauseTiming();
        if (r.estado != MIT::ResultadoImportacion::Estado::Hecho || !quitarDosis()) {
            state.SkipWithError(qPrintable(r.ubicacion + QStringLiteral(" ") + Err().descripcion));
            break;
        }
        escalonado += reloj.escalonadoMs;
        importadas = r.importadas();
        ++rondas;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * qint64(m->lineas.size()));
    state.counters["importadas"] = double(importadas);
    // The file is the registry's own export: every line is staged and moved.
    bench::mismasFilas(state, std::string("EscalonarHistorias/") + m->letra, importadas);
    if (rondas > 0)
        state.counters["escalonado_ms"] = double(escalonado) / double(rondas);
}

// The staged rows of the file inserted bare, in one transaction: one prepared
// insert stepped per line on the desktop engine, one COPY on the server (with
// `porFila`, the server's former baseline: one prepared insert, one round trip, per
// line); values as text; removed after, off the clock.
void BM_EscalonarHistorias_SQL(benchmark::State& state, Motor* m, bool porFila)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const Tabla* t = buscarTabla(QStringLiteral("tblHistoria_Vac_import"));
    QStringList nombres, marcas;
    for (const Columna& c : t->columnas()) {
        nombres << c.nombre;
        marcas << QStringLiteral("?");
    }
    bench::Nativa nativa(m->registro);
    if (!nativa.ok()) {
        state.SkipWithError("conectar");
        return;
    }
    const int n = int(nombres.size());
    const int insertar = nativa.preparar(QStringLiteral("INSERT INTO tblHistoria_Vac_import (") +
                                         nombres.join(u',') + QStringLiteral(") VALUES (") + marcas.join(u',') +
                                         QLatin1Char(')'));
    const int empezar = nativa.preparar(QStringLiteral("BEGIN"));
    const int confirmar = nativa.preparar(QStringLiteral("COMMIT"));
    const int borrar = nativa.preparar(QStringLiteral("DELETE FROM tblHistoria_Vac_import WHERE strGUI = ?"));
    // The values as the run binds them: the file's texts, the tag in the last place.
    std::vector<std::vector<QByteArray>> filas;
    filas.reserve(size_t(m->lineas.size()));
    for (const QString& l : m->lineas) {
        const QStringList campos = MIT::CamposDe(l);
        std::vector<QByteArray> v;
        for (int i = 0; i < n - 1; ++i) {
            const QString c = campos.value(i);
            v.push_back(c.trimmed().isEmpty() && t->columnas().at(i).tipo != TipoColumna::Texto ? QByteArray()
                                                                                                 : c.toUtf8());
        }
        v.push_back(kUsuario.toUtf8());
        filas.push_back(std::move(v));
    }
    const auto vBorrar = bench::valoresTexto({kUsuario});
    const bool copia = nativa.servidor() && !porFila;
    const QString copiaSql = QStringLiteral("COPY tblHistoria_Vac_import (") + nombres.join(u',') +
                             QStringLiteral(") FROM STDIN");
    const int contar = nativa.preparar(QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac_import WHERE strGUI = ?"));
    qint64 escalonadas = 0;
    for (auto _ : state) {
        bool ok = nativa.ejecutar(empezar);
        if (copia) {
            size_t i = 0;
            ok = ok && nativa.copiar(copiaSql, [&](QByteArray& linea) {
                if (i >= filas.size())
                    return false;
                linea.clear();
                const std::vector<QByteArray>& v = filas[i++];
                for (size_t c = 0; c < v.size(); ++c) {
                    if (c)
                        linea += '\t';
                    bench::campoCopia(linea, v[c].isNull() ? nullptr : v[c].constData());
                }
                linea += '\n';
                return true;
            });
        } else {
            for (const auto& v : filas)
                ok = ok && nativa.ejecutar(insertar, v);
        }
        ok = ok && nativa.ejecutar(confirmar);
        state.PauseTiming();
        ok = ok && nativa.ejecutar(contar, vBorrar, [&](auto&& col, int) { escalonadas = QByteArray(col(0)).toLongLong(); });
        ok = ok && nativa.ejecutar(borrar, vBorrar);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * qint64(filas.size()));
    bench::mismasFilas(state, std::string("EscalonarHistorias/") + m->letra, escalonadas);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bench::SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    QTemporaryDir carpeta;
    const int personas = bench::personasPedidas();
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_intercambio"));
    for (auto& m : gMotores) {
        m->carpeta = carpeta.path();
        if (!preparar(*m, personas))
            continue;
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("ExportarHistorias" + sufijo).c_str(), BM_ExportarHistorias, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("ExportarHistorias_SQL" + sufijo).c_str(), BM_ExportarHistorias_SQL, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
        benchmark::RegisterBenchmark(("ImportarHistorias" + sufijo).c_str(), BM_ImportarHistorias, m.get())
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("EscalonarHistorias_SQL" + sufijo).c_str(), BM_EscalonarHistorias_SQL, m.get(),
                                     false)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        if (m->letra == kMotorServidor)
            benchmark::RegisterBenchmark(("EscalonarHistorias_SQL_PorFila" + sufijo).c_str(),
                                         BM_EscalonarHistorias_SQL, m.get(), true)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
    return bench::correrYTerminar(gBasesServidor);
}
