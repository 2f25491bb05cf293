// The batch updates of stored ages and pregnancies over the generated registry, each
// beside the same set-based statements run as bare SQL (QSqlQuery prepared once, read
// by position) on the same engine: the figures to compare are the ratios.
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_usuarios
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Fechas.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModUsrVacunacion.h"
#include "UsuarioVacunacion.h"
#include "generador.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;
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
ParametrosConexion gAdminServidor;
QStringList gBasesServidor;

bool fallo(const char* donde)
{
    std::fprintf(stderr, "%s: %s\n", donde, qPrintable(Err().descripcion));
    return false;
}

std::optional<ParametrosConexion> servidor()
{
    QString texto = qEnvironmentVariable("VAKELOR_BENCH_PG");
    if (texto.trimmed().isEmpty())
        texto = qEnvironmentVariable("VAKELOR_TEST_PG");
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    ParametrosConexion p;
    p.motor = kMotorServidor;
    p.usuario = QStringLiteral("postgres");
    for (const QString& parte : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString clave = parte.section(QLatin1Char('='), 0, 0), valor = parte.section(QLatin1Char('='), 1);
        if (clave == QLatin1String("host"))
            p.servidor = valor;
        else if (clave == QLatin1String("port"))
            p.puerto = valor.toInt();
        else if (clave == QLatin1String("user"))
            p.usuario = valor;
        else if (clave == QLatin1String("password"))
            p.clave = valor;
    }
    return p;
}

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
// table, one update joined to it.
void BM_ActualizarEdades_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    QSqlDatabase db = gConexion.baseDatos();
    QSqlQuery fechas(db), insertar(db), q(db);
    fechas.setForwardOnly(true);
    insertar.prepare(QStringLiteral("INSERT INTO tbl_Edades (FECHA_NAC, EDAD, UNI_EDAD) VALUES (?, ?, ?)"));
    for (auto _ : state) {
        db.transaction();
        q.exec(QStringLiteral("DELETE FROM tbl_Edades"));
        fechas.exec(QStringLiteral("SELECT dtmFecNac FROM tblUsuarios GROUP BY dtmFecNac"));
        QStringList lista;
        while (fechas.next())
            lista << fechas.value(0).toString();
        fechas.finish();
        for (const QString& f : lista) {
            const QDate nac = QDate::fromString(f, QStringLiteral("yyyy/MM/dd"));
            const std::optional<mu::Edad> e = nac.isValid() ? mu::EdadEntre(nac, kHoy) : std::nullopt;
            if (!e)
                continue;
            insertar.bindValue(0, f);
            insertar.bindValue(1, e->valor);
            insertar.bindValue(2, e->unidad);
            insertar.exec();
        }
        q.exec(QStringLiteral("UPDATE tblUsuarios SET intValorEdad = e.EDAD, strUnidadMediEdad = e.UNI_EDAD FROM "
                              "tbl_Edades e WHERE tblUsuarios.dtmFecNac = e.FECHA_NAC"));
        q.exec(QStringLiteral("DELETE FROM tbl_Edades"));
        db.commit();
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

// The same statements as bare SQL: the two clean-ups, the distinct dates, one update each.
void BM_ActualizarEmbarazos_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    QSqlDatabase db = gConexion.baseDatos();
    QSqlQuery fechas(db), actualizar(db), q(db);
    fechas.setForwardOnly(true);
    actualizar.prepare(QStringLiteral("UPDATE tblUsuarios SET intMesesEmb = ? WHERE dtmFUM = ? AND logEmbarazada = TRUE"));
    for (auto _ : state) {
        db.transaction();
        q.exec(QStringLiteral("UPDATE tblUsuarios SET dtmFUM = '', logEmbarazada = FALSE, intMesesEmb = 0 WHERE "
                              "LENGTH(dtmFUM) < 10 AND LENGTH(dtmFUM) > 0"));
        q.exec(QStringLiteral("UPDATE tblUsuarios SET logEmbarazada = FALSE, dtmFUM = '' WHERE intMesesEmb = 0 AND "
                              "(dtmFUM IS NULL OR dtmFUM = '' OR dtmFUM = '//')"));
        fechas.exec(QStringLiteral("SELECT dtmFUM FROM tblUsuarios WHERE logEmbarazada = TRUE GROUP BY dtmFUM"));
        QStringList lista;
        while (fechas.next())
            lista << fechas.value(0).toString();
        fechas.finish();
        for (const QString& f : lista) {
            const std::optional<int> n = mu::EstadoEmbarazo(QDate::fromString(f, QStringLiteral("yyyy/MM/dd")), kHoy);
            actualizar.bindValue(0, n.value_or(0));
            actualizar.bindValue(1, f);
            actualizar.exec();
        }
        db.commit();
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
        gAdminServidor = *p;
        gAdminServidor.baseDatos = QStringLiteral("postgres");
        Conexion admin;
        const QString base = QStringLiteral("vk_bench_usuarios_%1").arg(QCoreApplication::applicationPid());
        if (admin.abrir(gAdminServidor) &&
            admin.ejecutar(QStringLiteral("CREATE DATABASE ") + base + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"))) {
            gBasesServidor << base;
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
    if (!gBasesServidor.isEmpty()) {
        Conexion admin;
        if (admin.abrir(gAdminServidor))
            for (const QString& b : gBasesServidor)
                admin.ejecutar(QStringLiteral("DROP DATABASE IF EXISTS ") + b + QStringLiteral(" WITH (FORCE)"));
    }
    return 0;
}
