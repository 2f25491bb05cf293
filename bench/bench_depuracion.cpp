// The purges over the generated registry, one person in ten of it passive, beside
// bare set-based SQL doing the same work with the engine's own library on the same
// engine (the same counts, the same selections streamed to backup files of the same
// format, the same deletes, in one transaction): the figures are ratios (target: at
// most 1.5).
//
// - Passive persons: every passive person with the doses, backed up to two files
//   in a temporary folder, then deleted.
// - Dose summary: the automatic rows of one year (months 1 to 12) of the
//   municipality with most of them, backed up and deleted.
// - Dose-summary merge of one year: a cell held by several rows becomes one row
//   with the largest count. The registry gets such cells first: every row of June
//   of the year of the municipality above is copied twice with an empty region
//   (NULL, which the unique key lets repeat), so those copies share their cell.
//
// Each round runs inside a transaction that is rolled back after the measured part
// (the purge's own transaction nests in it), so every round starts from the same
// registry.
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_depuracion
#include "Codificacion.h"
#include "Conexion.h"
#include "Depuracion.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ReparacionesBaseDatos.h"
#include "NativoBase.h"
#include "generador.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>
#include <memory>

using namespace vk;
using namespace vk::bench;

namespace {

constexpr int kAnoResumen = 2013;

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    QString depto, mpio;  // the municipality with most automatic dose-summary rows of the year
};

std::vector<std::unique_ptr<Motor>> gMotores;
BasesServidor gBasesServidor;
QString gCarpeta;  // where both sides write their backups

// Every question answered "Sí", every other message passed over.
class Afirmativo : public ServicioMensajes {
public:
    Respuesta mostrar(const QString&, Icono, Botones b, const QString&) override
    {
        return b == Botones::SiNo ? Respuesta::Si : Respuesta::Aceptar;
    }
};

// Every save dialog answered with a file of the run's folder named after its title.
class ArchivosDeLaCorrida : public ServicioDialogos {
public:
    QString abrirArchivo(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString guardarArchivo(QWidget*, const QString& titulo, const QString&, const QString&) override
    {
        return QDir(gCarpeta).filePath(QStringLiteral("programa-") + titulo.section(QLatin1Char(' '), -1) +
                                       QStringLiteral(".txt"));
    }
    QString elegirCarpeta(QWidget*, const QString&, const QString&) override { return {}; }
    bool configurarImpresion(QWidget*, QPrinter&) override { return false; }
    std::optional<QColor> elegirColor(QWidget*, const QColor&) override { return std::nullopt; }
};

// The columns that make a dose-summary cell: the table's unique key.
QStringList celda()
{
    for (const Indice& i : buscarTabla(QStringLiteral("tblResumenVacXVac"))->indices())
        if (i.unico)
            return i.columnas;
    return {};
}

bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    generador::OpcionesRegistro o;
    o.personas = personas;
    o.pasivos = true;
    if (!crearRegistro(m.letra, m.registro, o, &g))
        return false;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT strCodDepto, strCodMpio, COUNT(*) AS n FROM tblResumenVacXVac WHERE intAñoResVac = ? AND "
                       "logAutomatico = ? GROUP BY strCodDepto, strCodMpio ORDER BY n DESC, strCodDepto, strCodMpio"),
        {kAnoResumen, true});
    if (!f)
        return fallo("municipio del resumen");
    m.depto = f->texto(0);
    m.mpio = f->texto(1);
    QStringList columnas = celda();
    columnas.removeAll(QStringLiteral("strCodRegion"));
    const QString lista = columnas.join(QStringLiteral(", "));
    for (int suma : {0, 1})
        if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblResumenVacXVac (") + lista +
                                    QStringLiteral(", lngTotAplicadas) SELECT ") + lista +
                                    QStringLiteral(", lngTotAplicadas + ? FROM tblResumenVacXVac WHERE intAñoResVac = ? "
                                                   "AND intMesResVac = 6 AND strCodDepto = ? AND strCodMpio = ? AND "
                                                   "strCodRegion IS NOT NULL"),
                                {suma, kAnoResumen, m.depto, m.mpio}))
            return fallo("celdas repetidas");
    const auto n = [](const QString& sql, const QVariantList& v) { return gConexion.escalar(sql, v).toLongLong(); };
    std::fprintf(stderr,
                 "Registro %c: %lld personas (%lld pasivas con %lld dosis), %lld dosis; resumen %d de %s%s: %lld filas\n",
                 m.letra, g.personas, n(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios WHERE logUsrActivo = ?"), {false}),
                 n(QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac h WHERE EXISTS (SELECT 1 FROM tblUsuarios u "
                                  "WHERE u.strCodTipoId = h.strCodTipoId AND u.strNumDoc = h.strNumDoc AND "
                                  "u.logUsrActivo = ?)"),
                   {false}),
                 g.dosis, kAnoResumen, qPrintable(m.depto), qPrintable(m.mpio), f->entero(2));
    gConexion.cerrar();
    return true;
}

SolicitudDepuracion solicitud(const Motor& m, int tipo)
{
    SolicitudDepuracion s;
    s.tipo = tipo;
    if (tipo == 11) {
        s.codPais = QStringLiteral("057");
        s.codDepto = m.depto;
        s.codMpio = m.mpio;
        s.ano1 = s.ano2 = QString::number(kAnoResumen);
        s.mes1 = QStringLiteral("01");
        s.mes2 = QStringLiteral("12");
    }
    return s;
}

void BM_Depuracion(benchmark::State& state, Motor* m, int tipo)
{
    Afirmativo si;
    ArchivosDeLaCorrida archivos;
    establecerServicioMensajes(&si);
    establecerServicioDialogos(&archivos);
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    const SolicitudDepuracion s = solicitud(*m, tipo);
    const auto correr = [&] { return tipo == 0 ? Depurar_ResumenVacXVac(kAnoResumen, 0, QString()) : DepurarInformacion(s); };
    // One round unmeasured first, as the bare side prepares its statements before
    // measuring: the facade prepares each statement at its first use.
    gConexion.iniciarTransaccion();
    const bool previa = correr();
    gConexion.revertirTransaccion();
    if (!previa)
        state.SkipWithError(qPrintable(QStringLiteral("la depuración no se hizo: ") + Err().descripcion));
    for (auto _ : state) {
        if (!previa)
            break;
        state.PauseTiming();
        gConexion.iniciarTransaccion();
        state.ResumeTiming();
        const bool ok = correr();
        state.PauseTiming();
        gConexion.revertirTransaccion();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("la depuración falló");
            break;
        }
    }
    establecerServicioDialogos(nullptr);
    establecerServicioMensajes(nullptr);
}

// ---------------------------------------------------------------- bare side

// The positions of the boolean columns of a table, which the server gives as "t"/"f".
std::vector<bool> columnasLogicas(const QString& tabla)
{
    std::vector<bool> r;
    if (const Tabla* t = buscarTabla(tabla))
        for (const Columna& c : t->columnas())
            r.push_back(c.tipo == TipoColumna::Logico);
    return r;
}

// One backup written as the program's format asks: each value and a comma, CR LF,
// booleans 1/0, a value holding a comma, a quote, CR or LF quoted, Windows-1252.
class ArchivoCrudo {
public:
    explicit ArchivoCrudo(const QString& ruta) : ruta_(ruta), f_(std::fopen(qPrintable(ruta + ".tmp"), "wb")) {}
    ~ArchivoCrudo()
    {
        if (f_)
            std::fclose(f_);
    }
    bool ok() const { return f_ != nullptr; }
    template <class V>
    void fila(const V& valor, int columnas, const std::vector<bool>& logicas)
    {
        linea_.clear();
        for (int i = 0; i < columnas; ++i) {
            const char* v = valor(i);
            if (v && *v) {
                if (i < int(logicas.size()) && logicas[i] && (v[0] == 't' || v[0] == 'f') && !v[1])
                    linea_ += v[0] == 't' ? '1' : '0';
                else
                    agregar(v);
            }
            linea_ += ',';
        }
        linea_ += "\r\n";
        std::fwrite(linea_.constData(), 1, size_t(linea_.size()), f_);
        ++filas_;
    }
    // Made durable before it takes its name, as a backup must be before the rows it
    // holds are deleted (the program's files are synced so too).
    bool cerrar()
    {
        const bool bien = f_ && std::fflush(f_) == 0 && fsync(fileno(f_)) == 0 && std::fclose(f_) == 0;
        f_ = nullptr;
        QFile::remove(ruta_);
        return bien && QFile::rename(ruta_ + ".tmp", ruta_);
    }
    qint64 filas() const { return filas_; }

private:
    void agregar(const char* v)
    {
        bool ascii = true, comillas = false;
        for (const char* p = v; *p; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            ascii = ascii && c < 0x80;
            comillas = comillas || c == ',' || c == '"' || c == '\r' || c == '\n';
        }
        if (ascii && !comillas) {
            linea_ += v;
            return;
        }
        QString t = QString::fromUtf8(v);
        if (comillas)
            t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        linea_ += aWindows1252(t);
    }

    QString ruta_;
    std::FILE* f_;
    QByteArray linea_;
    qint64 filas_ = 0;
};

// One step of the bare purge: a count, a backup streamed to a file, or a delete.
struct Paso {
    enum Clase { Contar, Respaldar, Borrar } clase;
    QString sql;
    QString tabla;    // of the backup's columns
    QString archivo;  // of the backup
};

QList<Paso> pasosCrudos(int tipo)
{
    QList<Paso> p;
    if (tipo == 2) {
        const QString personas = QStringLiteral("tblUsuarios WHERE logUsrActivo = ?");
        const auto dependiente = [](const char* tabla, const char* tipoId) {
            return QStringLiteral("%1 WHERE EXISTS (SELECT 1 FROM tblUsuarios u WHERE u.strCodTipoId = %1.%2 AND "
                                  "u.strNumDoc = %1.strNumDoc AND u.logUsrActivo = ?)")
                .arg(QLatin1String(tabla), QLatin1String(tipoId));
        };
        const QStringList dependientes{dependiente("tblHistoria_Vac", "strCodTipoId"),
                                       dependiente("tblContrainPreca", "strCodTipoId"),
                                       dependiente("tblUsuarios_Resp", "strCodTipoId"),
                                       dependiente("tblUsuarios_Conglo", "strCodTipoId"),
                                       dependiente("tblCitas", "strTipoDoc")};
        p << Paso{Paso::Contar, QStringLiteral("SELECT COUNT(*) FROM ") + personas, {}, {}};
        for (const QString& d : dependientes)
            p << Paso{Paso::Contar, QStringLiteral("SELECT COUNT(*) FROM ") + d, {}, {}};
        p << Paso{Paso::Respaldar, QStringLiteral("SELECT * FROM ") + personas, QStringLiteral("tblUsuarios"),
                  QStringLiteral("crudo-pasivos.txt")};
        // The generated registry's passive persons have doses and nothing else.
        p << Paso{Paso::Respaldar, QStringLiteral("SELECT * FROM ") + dependientes[0], QStringLiteral("tblHistoria_Vac"),
                  QStringLiteral("crudo-historias.txt")};
        for (const QString& d : dependientes)
            p << Paso{Paso::Borrar, QStringLiteral("DELETE FROM ") + d, {}, {}};
        p << Paso{Paso::Borrar, QStringLiteral("DELETE FROM ") + personas, {}, {}};
    } else if (tipo == 0) {
        // Rows lacking a default (none here, but looked for), then the year's cells
        // held more than once, grouped into a work table (made once, before the
        // rounds), their rows deleted and one row per cell written back with the
        // largest count.
        const QStringList c = celda();
        const QString lista = c.join(QStringLiteral(", "));
        const QString faltan = QStringLiteral(
            "(strSector IS NULL OR strSector = '' OR strCodEtnia IS NULL OR strCodEtnia = 0 OR strCodGrupoPob IS NULL OR "
            "strCodGrupoPob = 0)");
        QStringList igual;
        for (const QString& k : c)
            igual << QStringLiteral("u.%1 #IGUAL# tblResumenVacXVac.%1").arg(k);
        p << Paso{Paso::Contar, QStringLiteral("SELECT COUNT(*) FROM tblResumenVacXVac WHERE ") + faltan, {}, {}}
          << Paso{Paso::Borrar,
                  QStringLiteral("INSERT INTO tmp_fusion_crudo SELECT ") + lista +
                      QStringLiteral(", MAX(lngTotAplicadas) FROM tblResumenVacXVac WHERE intAñoResVac = ? GROUP BY ") +
                      lista + QStringLiteral(" HAVING COUNT(*) > 1"),
                  {}, {}}
          << Paso{Paso::Borrar,
                  QStringLiteral("DELETE FROM tblResumenVacXVac WHERE intAñoResVac = ? AND EXISTS (SELECT 1 FROM "
                                 "tmp_fusion_crudo u WHERE ") +
                      igual.join(QStringLiteral(" AND ")) + QStringLiteral(")"),
                  {}, {}}
          << Paso{Paso::Borrar,
                  QStringLiteral("INSERT INTO tblResumenVacXVac (") + lista + QStringLiteral(", lngTotAplicadas) SELECT ") +
                      lista + QStringLiteral(", maximo FROM tmp_fusion_crudo"),
                  {}, {}}
          << Paso{Paso::Borrar, QStringLiteral("DELETE FROM tmp_fusion_crudo"), {}, {}};
    } else {
        const QString resumen = QStringLiteral(
            "tblResumenVacXVac WHERE strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? AND logAutomatico = ? AND "
            "(intAñoResVac = ?) AND (intMesResVac >= ? AND intMesResVac <= ?)");
        p << Paso{Paso::Contar, QStringLiteral("SELECT COUNT(*) FROM ") + resumen, {}, {}}
          << Paso{Paso::Respaldar, QStringLiteral("SELECT * FROM ") + resumen, QStringLiteral("tblResumenVacXVac"),
                  QStringLiteral("crudo-resumen.txt")}
          << Paso{Paso::Borrar, QStringLiteral("DELETE FROM ") + resumen, {}, {}};
    }
    return p;
}

QVariantList valoresCrudos(const Motor& m, int tipo)
{
    if (tipo == 2)
        return {false};
    if (tipo == 0)
        return {kAnoResumen};
    return {QStringLiteral("057"), m.depto, m.mpio, true, kAnoResumen, 1, 12};
}

void BM_Depuracion_SQL(benchmark::State& state, Motor* m, int tipo)
{
    if (!usarRegistro(m->letra, m->registro)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    gConexion.cerrar();
    Nativa nativa(m->registro);
    QList<Paso> pasos = pasosCrudos(tipo);
    for (Paso& p : pasos)
        p.sql.replace(QStringLiteral("#IGUAL#"), nativa.servidor() ? QStringLiteral("IS NOT DISTINCT FROM")
                                                                     : QStringLiteral("IS"));
    if (tipo == 0 && nativa.ok()) {
        const int trabajo = nativa.preparar(QStringLiteral("CREATE TEMP TABLE tmp_fusion_crudo AS SELECT ") +
                                            celda().join(QStringLiteral(", ")) +
                                            QStringLiteral(", lngTotAplicadas AS maximo FROM tblResumenVacXVac WHERE 1 = 0"));
        if (trabajo < 0 || !nativa.ejecutar(trabajo)) {
            state.SkipWithError(nativa.error().constData());
            return;
        }
    }
    const int inicio = nativa.ok() ? nativa.preparar(QStringLiteral("BEGIN")) : -1;
    const int deshacer = nativa.ok() ? nativa.preparar(QStringLiteral("ROLLBACK")) : -1;
    std::vector<int> n;
    std::vector<std::vector<bool>> logicas;
    for (const Paso& p : pasos) {
        n.push_back(nativa.ok() ? nativa.preparar(p.sql) : -1);
        logicas.push_back(columnasLogicas(p.tabla));
    }
    if (inicio < 0 || deshacer < 0 || !nativa.ok() || std::find(n.begin(), n.end(), -1) != n.end()) {
        state.SkipWithError(nativa.error().constData());
        return;
    }
    const auto todos = valoresTexto(valoresCrudos(*m, tipo));
    // Each statement is given as many values as it has marks.
    std::vector<std::vector<QByteArray>> valores;
    for (const Paso& p : pasos)
        valores.emplace_back(todos.begin(), todos.begin() + std::min<qsizetype>(p.sql.count(QLatin1Char('?')), qsizetype(todos.size())));
    qint64 borradas = 0, respaldadas = 0;
    const auto ronda = [&]() {
        borradas = respaldadas = 0;
        for (int i = 0; i < int(pasos.size()); ++i) {
            const Paso& p = pasos[i];
            if (p.clase == Paso::Respaldar) {
                ArchivoCrudo archivo(QDir(gCarpeta).filePath(p.archivo));
                if (!archivo.ok() || !nativa.ejecutar(n[i], valores[i], [&](auto&& valor, int columnas) {
                        archivo.fila(valor, columnas, logicas[i]);
                    }) || !archivo.cerrar())
                    return false;
                respaldadas += archivo.filas();
            } else if (!nativa.ejecutar(n[i], valores[i], [](auto&&, int) {})) {
                return false;
            } else {
                borradas += nativa.cambios();
            }
        }
        return true;
    };
    // The same unmeasured round as the program's side.
    nativa.ejecutar(inicio);
    ronda();
    nativa.ejecutar(deshacer);
    for (auto _ : state) {
        state.PauseTiming();
        nativa.ejecutar(inicio);
        state.ResumeTiming();
        const bool ok = ronda();
        state.PauseTiming();
        nativa.ejecutar(deshacer);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
    state.counters["respaldadas"] = double(respaldadas);
    state.counters["borradas"] = double(borradas);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QTemporaryDir carpeta;
    QTemporaryDir respaldos;
    gCarpeta = respaldos.path();
    const int personas = personasPedidas(100000);
    gMotores = motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_depuracion"));
    gSuperUsuario = false;
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        const std::string sufijo = std::string("/") + m->letra;
        for (const auto& [nombre, tipo] :
             {std::pair{"Pasivos", 2}, std::pair{"ResumenDosisAno", 11}, std::pair{"FusionResumenAno", 0}}) {
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), BM_Depuracion, m.get(), tipo)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
            benchmark::RegisterBenchmark((std::string(nombre) + "_SQL" + sufijo).c_str(), BM_Depuracion_SQL, m.get(),
                                         tipo)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        }
    }
    return correrYTerminar(gBasesServidor);
}
