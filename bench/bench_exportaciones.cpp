// The adjustment of service records on the busiest institution, regime, insurer
// and date of a generated registry: the listing the grid shows (records with an
// invoice number, "Error en datos") and one "Todos" update of that date with its
// invoices, each beside the same statements run bare through the engine's own
// library (prepared once, the update in one transaction) on the same engine. The
// figures to compare are the ratios (target: at most 1.5).
//
//
// Also the periodic export of the service records (AP, US, AF and the control
// file CT) of the busiest institution and month, beside bare SQL that writes the
// same files and rows; and the national daily register of the busiest
// department and month (twelve tables and files, then the stock-balance table and
// file) beside the bare grouped SELECTs that count the same rows.
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_exportaciones
#include "AjusteRips.h"
#include "AvisosModulo.h"
#include "Codificacion.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "ExportacionTablas.h"
#include "ExportacionesPeriodicas.h"
#include "Globales.h"
#include "NativoBase.h"
#include "RegistroDiario.h"
#include "generador.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace vk;
using namespace vk::AjusteRips;

namespace {

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    Seleccion seleccion;
    qint64 filas = 0;
    int vuelta = 0;  // the update alternates between two new numbers
    ExportacionesPeriodicas::Seleccion rips;    // the busiest institution and month
    ExportacionesPeriodicas::Seleccion diario;  // the busiest department and month of doses
    QString carpeta;
};

std::vector<std::unique_ptr<Motor>> gMotores;
bench::BasesServidor gBasesServidor;

const QString kListadoSql =
    QStringLiteral("SELECT strNumFactura, strCodPrestador, strCodTipoId, strNumDoc, strFechaProc, "
                   "strValorProcedimiento, CodVac, TipoAplic, NumAplic, CodBiol, strCodProc "
                   "FROM tblRips_Procedim WHERE strCodPrestador = ? AND strCodTipoUsr = ? "
                   "AND strCodAdmin = ? AND strFechaProc = ? AND (strNumFactura IS NOT NULL AND strNumFactura <> '')");
QString ripsSql(char motor)
{
    return QStringLiteral("UPDATE tblRips_Procedim SET strNumFactura = ? WHERE strCodPrestador = ? "
                          "AND strFechaProc = ? AND strNumDoc = ? AND strCodTipoId = ? AND strCodProc = ? AND %1 = ?")
        .arg(Dialecto(motor).sinAfinidad(QStringLiteral("CodVac")));
}
const QString kDosisSql = QStringLiteral("UPDATE tblHistoria_Vac SET strNumFactura = ? WHERE strCodPrestador = ? "
                                         "AND strFechaVacuna = ? AND strNumDoc = ? AND strCodTipoId = ? "
                                         "AND strCodProc = ? AND strCodVacuna = ?");
const QString kValoresSql = QStringLiteral("SELECT strValorProcedimiento FROM tblRips_Procedim WHERE "
                                           "strCodPrestador = ? AND strCodAdmin = ? AND strNumFactura = ?");
const QString kNetoSql = QStringLiteral("UPDATE tblRips_Facturas SET strNetoAPagar = ? WHERE strCodIPS = ? "
                                        "AND strCodAdmin = ? AND strNumFac = ?");
const QString kBuscarFacturaSql = QStringLiteral("SELECT strNetoAPagar FROM tblRips_Facturas WHERE strCodIPS = ? "
                                                 "AND strNumFac = ? AND strCodAdmin = ?");
const QString kInsertarFacturaSql = QStringLiteral(
    "INSERT INTO tblRips_Facturas (strCodIPS, strNomIPS, strTipoId, strNumId, strNumFac, strFechaFac, strFechaIni, "
    "strFechaFin, strCodAdmin, strNomAdmin, strPlanBenef, strNumPoliza, strVrPagoComp, strVrComision, strVrDescto, "
    "strNetoAPagar) VALUES (?, ?, 'NI', ?, ?, ?, '', '', ?, ?, '', '', '', '', '', ?)");

bool preparar(Motor& m, int personas)
{
    generador::RegistroGenerado g;
    if (!bench::crearRegistro(m.letra, m.registro, {.personas = personas}, &g))
        return false;
    const Dialecto d = Dialecto::de(gConexion);
    const auto mayor = gConexion.primeraFila(d.limitar(
        QStringLiteral("SELECT strCodPrestador, strCodTipoUsr, strCodAdmin, strFechaProc, COUNT(*) AS n "
                       "FROM tblRips_Procedim WHERE strNumFactura <> '' "
                       "GROUP BY strCodPrestador, strCodTipoUsr, strCodAdmin, strFechaProc "
                       "ORDER BY n DESC, strCodPrestador, strCodTipoUsr, strCodAdmin, strFechaProc"),
        1));
    if (!mayor)
        return bench::fallo("la fecha de más registros");
    Seleccion& s = m.seleccion;
    s.ips = mayor->texto(u"strCodPrestador");
    s.regimen = mayor->texto(u"strCodTipoUsr");
    s.admin = mayor->texto(u"strCodAdmin");
    const QString f = mayor->texto(u"strFechaProc");
    s.dia = f.left(2);
    s.mes = f.mid(3, 2);
    s.ano = f.mid(6, 4);
    s.incompletos = false;
    s.factura = true;
    m.filas = mayor->entero(u"n");
    const auto mes = gConexion.primeraFila(d.limitar(
        QStringLiteral("SELECT strCodPrestador, substr(strFechaProc,7,4) AS ano, substr(strFechaProc,4,2) AS mes, "
                       "COUNT(*) AS n FROM tblRips_Procedim GROUP BY strCodPrestador, substr(strFechaProc,7,4), "
                       "substr(strFechaProc,4,2) ORDER BY n DESC, strCodPrestador"),
        1));
    if (!mes)
        return bench::fallo("el mes de más registros");
    m.rips.ips = mes->texto(u"strCodPrestador");
    m.rips.ano = mes->texto(u"ano");
    m.rips.mes = mes->texto(u"mes");
    m.rips.hoy = QDate(2014, 3, 28);
    const auto dep = gConexion.primeraFila(d.limitar(
        QStringLiteral("SELECT strCodDepto_Usrs, intAñoResVac, intMesResVac, SUM(lngTotAplicadas) AS n "
                       "FROM tblResumenVacXVac GROUP BY strCodDepto_Usrs, intAñoResVac, intMesResVac "
                       "ORDER BY n DESC, strCodDepto_Usrs, intAñoResVac, intMesResVac"),
        1));
    if (!dep)
        return bench::fallo("el departamento y mes de más dosis");
    m.diario.pais = QStringLiteral("057");
    m.diario.depto = dep->texto(u"strCodDepto_Usrs");
    m.diario.ano = QString::number(dep->entero(u"intAñoResVac"));
    m.diario.mes = QStringLiteral("%1").arg(dep->entero(u"intMesResVac"), 2, 10, QLatin1Char('0'));
    std::fprintf(stderr, "Registro diario %c: %s %s/%s: %lld dosis\n", m.letra, qPrintable(m.diario.depto),
                 qPrintable(m.diario.ano), qPrintable(m.diario.mes), dep->entero(u"n"));
    std::fprintf(stderr, "RIPS %c: %s %s/%s: %lld procedimientos\n", m.letra, qPrintable(m.rips.ips),
                 qPrintable(m.rips.ano), qPrintable(m.rips.mes), mes->entero(u"n"));
    std::fprintf(stderr, "Registro %c: %lld personas, %lld registros de servicios, %lld facturas; %s %s %s %s: %lld\n",
                 m.letra, g.personas, g.serviciosRips, g.facturasRips, qPrintable(s.ips), qPrintable(s.regimen),
                 qPrintable(s.admin), qPrintable(f), m.filas);
    return true;
}

bool usar(const Motor& m)
{
    return bench::usarRegistro(m.letra, m.registro);
}

void BM_CargarGrid(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    QList<Registro> rs;
    for (auto _ : state) {
        if (!Cargar_Registros(m->seleccion, rs)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        benchmark::DoNotOptimize(rs.size());
    }
    state.counters["filas"] = double(rs.size());
    bench::mismasFilas(state, std::string("CargarGrid/") + m->letra, rs.size());
}

void BM_CargarGrid_SQL(benchmark::State& state, Motor* m)
{
    bench::Nativa nativa(m->registro);
    const int listado = nativa.ok() ? nativa.preparar(kListadoSql) : -1;
    if (listado < 0 || !nativa.ok()) {
        state.SkipWithError("preparar el listado");
        return;
    }
    const Seleccion& s = m->seleccion;
    const auto valores = bench::valoresTexto({s.ips, s.regimen, s.admin, s.fechaRips()});
    qint64 n = 0;
    for (auto _ : state) {
        QList<QStringList> filas;
        if (!nativa.ejecutar(listado, valores, [&](auto&& col, int cols) {
                QStringList f;
                for (int i = 0; i < cols; ++i)
                    f << QString::fromUtf8(col(i));
                filas << f;
            })) {
            state.SkipWithError(nativa.error().constData());
            return;
        }
        n = filas.size();
    }
    benchmark::DoNotOptimize(n);
    bench::mismasFilas(state, std::string("CargarGrid/") + m->letra, n);
}

Solicitud solicitud(Motor& m)
{
    Solicitud sol;
    sol.seleccion = m.seleccion;
    sol.nomIps = QStringLiteral("E.S.E. HOSPITAL");
    sol.nitIps = QStringLiteral("890900");
    sol.nomAdmin = QStringLiteral("ADMINISTRADORA");
    sol.todos = true;
    sol.valorTodos = m.vuelta++ % 2 ? QStringLiteral("FB") : QStringLiteral("FA");
    Cargar_Registros(m.seleccion, sol.registros);
    return sol;
}

void BM_ActualizarTodos(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const Solicitud sol = solicitud(*m);
        state.ResumeTiming();
        if (!Aplicar(sol)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
    }
}

// The same statements: the two updates per record, then per invoice number the
// values summed and the amount set (the invoice made when there was none).
void BM_ActualizarTodos_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(gConexion);
    const bool servidor = nativa.servidor();
    const int inicio = nativa.preparar(servidor ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    const int fin = nativa.preparar(QStringLiteral("COMMIT"));
    const int rips = nativa.preparar(ripsSql(m->letra)), dosis = nativa.preparar(kDosisSql);
    const int valores = nativa.preparar(kValoresSql), neto = nativa.preparar(kNetoSql);
    const int buscar = nativa.preparar(kBuscarFacturaSql), insertar = nativa.preparar(kInsertarFacturaSql);
    if (!nativa.ok() || std::min({inicio, fin, rips, dosis, valores, neto, buscar, insertar}) < 0) {
        state.SkipWithError("preparar la actualización");
        return;
    }
    const Seleccion& s = m->seleccion;
    for (auto _ : state) {
        state.PauseTiming();
        const Solicitud sol = solicitud(*m);
        state.ResumeTiming();
        bool ok = nativa.ejecutar(inicio);
        QStringList anteriores;
        for (const Registro& r : sol.registros) {
            const QString fechaRips = r[ColFechaProc].mid(8, 2) + QLatin1Char('/') + r[ColFechaProc].mid(5, 2) +
                                      QLatin1Char('/') + r[ColFechaProc].left(4);
            ok = ok &&
                 nativa.ejecutar(rips, bench::valoresTexto({sol.valorTodos, s.ips, fechaRips, r[ColNumDoc],
                                                            r[ColTipoId], r[ColCodProc], r[ColCodVac]})) &&
                 nativa.ejecutar(dosis, bench::valoresTexto({sol.valorTodos, s.ips, r[ColFechaProc], r[ColNumDoc],
                                                             r[ColTipoId], r[ColCodProc], r[ColCodVac]}));
            if (r[ColNumFacAnt] != sol.valorTodos && !anteriores.contains(r[ColNumFacAnt]))
                anteriores << r[ColNumFacAnt];
        }
        anteriores.sort();
        QStringList numeros{sol.valorTodos};
        numeros += anteriores;
        for (const QString& n : std::as_const(numeros)) {
            double suma = 0;
            ok = ok && nativa.ejecutar(valores, bench::valoresTexto({s.ips, s.admin, n}), [&](auto&& col, int) {
                suma += QLocale::c().toDouble(QString::fromUtf8(col(0)));
            });
            const QString total = QString::number(suma, 'f', 0);
            ok = ok && nativa.ejecutar(neto, bench::valoresTexto({total, s.ips, s.admin, n}));
            if (ok && nativa.cambios() == 0 && n == sol.valorTodos)
                ok = nativa.ejecutar(buscar, bench::valoresTexto({s.ips, n, s.admin})) &&
                     nativa.ejecutar(insertar, bench::valoresTexto({s.ips, sol.nomIps, sol.nitIps, n, s.fechaRips(),
                                                                    s.admin, sol.nomAdmin, total}));
        }
        if (!ok || !nativa.ejecutar(fin)) {
            state.SkipWithError(nativa.error().constData());
            break;
        }
    }
}

// The four service-record files of the busiest institution and month, as the
// window writes them once its dialogs are answered: AP (with its action-log
// line), US and AF, then the control step: their control rows, CT read from
// them and the rows removed, in one transaction.
void BM_ExportarRips(benchmark::State& state, Motor* m)
{
    namespace EP = ExportacionesPeriodicas;
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    qint64 lineas = 0;
    for (auto _ : state) {
        bool ok = true;
        lineas = 0;
        QList<EP::ConteoRips> escritos;
        AvisosModulo avisos;  // what the window would show afterwards
        for (int n = 1; n <= 3 && ok; ++n) {
            ok = EP::Exportar_Rips(n, m->rips, m->carpeta + QLatin1Char('/') + EP::nombreRips(n, m->rips), avisos);
            escritos.append({n, ModBaseDatos::gRegistrosExportados});
            lineas += ModBaseDatos::gRegistrosExportados;
        }
        if (!ok ||
            !EP::Terminar_Rips(m->rips, escritos, m->carpeta + QLatin1Char('/') + EP::nombreRips(4, m->rips), avisos)) {
            state.SkipWithError(qPrintable(Err().descripcion));
            break;
        }
        lineas += ModBaseDatos::gRegistrosExportados;
    }
    state.counters["lineas"] = double(lineas);
}

// A value as the service-record files carry it: Null, empty or one blank as one
// blank, a comma, CR or LF inside as one blank.
QString valorRips(const char* v)
{
    QString t = v ? QString::fromUtf8(v) : QString();
    if (t.isEmpty() || t == QLatin1String(" "))
        return QStringLiteral(" ");
    for (QChar& c : t)
        if (c == u',' || c == u'\r' || c == u'\n')
            c = u' ';
    return t;
}

// The same files and rows bare: each file's rows read through the engine's own
// library and written as the same bytes into a file that takes its name whole
// (synced once); the action-log line after AP; then in one transaction the three
// control rows in one upsert, CT read from them, the rows removed, and CT put
// under its name after the commit. The bytes are compared with the program's.
void BM_ExportarRips_SQL(benchmark::State& state, Motor* m)
{
    namespace EP = ExportacionesPeriodicas;
    bench::Nativa nativa(m->registro);
    std::vector<int> consultas;
    std::vector<std::vector<QByteArray>> valores;
    for (int n = 1; n <= 4 && nativa.ok(); ++n) {
        const EP::Consulta c = EP::consultaRips(n, m->rips);
        consultas.push_back(nativa.preparar(c.sql));
        valores.push_back(bench::valoresTexto(c.valores));
    }
    const int inicio = nativa.ok() ? nativa.preparar(QStringLiteral("BEGIN")) : -1;
    const int fin = nativa.ok() ? nativa.preparar(QStringLiteral("COMMIT")) : -1;
    const int bitacora = nativa.ok() ? nativa.preparar(QStringLiteral(
                                           "INSERT INTO tblTransacciones_Usrs (dtmFecha, dtmHora, strNomUsr, "
                                           "strDescripcion) VALUES (?, ?, ?, ?)"))
                                     : -1;
    const int control = nativa.ok() ? nativa.preparar(QStringLiteral(
                                          "INSERT INTO tblRips_Control (strCodPrestador, strFechaRemision, "
                                          "strCodigoArchivo, lngTotalRegistros) VALUES (?, ?, ?, ?), (?, ?, ?, ?), "
                                          "(?, ?, ?, ?) ON CONFLICT (strCodPrestador, strFechaRemision, "
                                          "strCodigoArchivo) DO UPDATE SET lngTotalRegistros = "
                                          "excluded.lngTotalRegistros"))
                                    : -1;
    const int borrar = nativa.ok() ? nativa.preparar(QStringLiteral(
                                         "DELETE FROM tblRips_Control WHERE strCodPrestador = ? AND "
                                         "strFechaRemision = ? AND strCodigoArchivo IN (?, ?, ?)"))
                                   : -1;
    if (!nativa.ok() || inicio < 0 || fin < 0 || bitacora < 0 || control < 0 || borrar < 0 ||
        *std::min_element(consultas.begin(), consultas.end()) < 0) {
        state.SkipWithError("preparar las sentencias");
        return;
    }
    const EP::Seleccion& s = m->rips;
    const QString remision = EP::fechaRemision(s);
    const auto ruta = [&](int n) { return m->carpeta + QStringLiteral("/bare_") + EP::nombreRips(n, s); };
    // The rows of query k written into `f`; false on a failure of the engine or the file.
    const auto escribir = [&](int k, QSaveFile& f, qint32& filas) {
        filas = 0;
        bool escrito = true;
        QString linea;
        const bool leido = nativa.ejecutar(consultas[k], valores[k], [&](auto&& col, int cols) {
            linea.clear();
            for (int i = 0; i < cols; ++i) {
                if (i)
                    linea += u',';
                linea += valorRips(col(i));
            }
            linea += QStringLiteral("\r\n");
            const QByteArray b = aWindows1252(linea);
            escrito = escrito && f.write(b) == b.size();
            ++filas;
        });
        return leido && escrito;
    };
    for (auto _ : state) {
        bool ok = true;
        qint32 cuentas[3] = {0, 0, 0};
        for (int k = 0; k < 3 && ok; ++k) {
            QSaveFile f(ruta(k + 1));
            ok = f.open(QIODevice::WriteOnly) && escribir(k, f, cuentas[k]) && f.commit();
            if (ok && k == 0) {
                const QDateTime ahora = QDateTime::currentDateTime();
                ok = nativa.ejecutar(bitacora, bench::valoresTexto({ahora.toString(QStringLiteral("yyyy/MM/dd")),
                                                                    ahora.toString(QStringLiteral("HH:mm:ss")),
                                                                    gNombreUsuario.left(50),
                                                                    QStringLiteral("REALIZO EXPORTACION DE RIPS")}));
            }
        }
        QSaveFile ct(ruta(4));
        qint32 filasCt = 0;
        QVariantList filasControl;
        for (int n = 1; n <= 3; ++n)
            filasControl << s.ips << remision << EP::codigoRips(n, s) << cuentas[n - 1];
        ok = ok && nativa.ejecutar(inicio) && nativa.ejecutar(control, bench::valoresTexto(filasControl)) &&
             ct.open(QIODevice::WriteOnly) && escribir(3, ct, filasCt) &&
             nativa.ejecutar(borrar, bench::valoresTexto({s.ips, remision, EP::codigoRips(1, s),
                                                          EP::codigoRips(2, s), EP::codigoRips(3, s)})) &&
             nativa.ejecutar(fin) && ct.commit();
        if (!ok) {
            state.SkipWithError(nativa.error().isEmpty() ? "escribir los archivos" : nativa.error().constData());
            return;
        }
    }
    // The bare files must be the program's, byte for byte.
    for (int n = 1; n <= 4; ++n) {
        QFile programa(m->carpeta + QLatin1Char('/') + EP::nombreRips(n, s)), bare(ruta(n));
        if (!programa.open(QIODevice::ReadOnly) || !bare.open(QIODevice::ReadOnly) ||
            programa.readAll() != bare.readAll()) {
            state.SkipWithError(qPrintable(QStringLiteral("el archivo bare %1 difiere del programa").arg(n)));
            return;
        }
    }
}

// The daily-register export as the button runs it once its dialogs are answered:
// the existence test, the twelve tables built and read in their transaction, each
// work file put under its name; then the stock branch, its table and file.
void BM_RegistroDiario(benchmark::State& state, Motor* m)
{
    namespace EP = ExportacionesPeriodicas;
    namespace RD = RegistroDiario;
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    QTemporaryDir trabajo;
    qint64 filas = 0;
    for (auto _ : state) {
        filas = 0;
        AvisosModulo avisos;  // what the window would show afterwards
        bool ok = RD::hayDosis(m->diario, avisos) == EP::Resultado::Escrito;
        const auto planos = ok ? RD::Construir(m->diario, trabajo.path()) : std::nullopt;
        ok = ok && planos.has_value();
        for (const RD::Plano& p : planos.value_or(QList<RD::Plano>{})) {
            const RD::TablaRegistro& t = RD::tablasRegistro().at(p.indice);
            ok = ok && RD::Publicar(p, m->carpeta + QLatin1Char('/') + RD::nombreArchivo(t, m->diario), avisos);
            filas += p.filas;
        }
        // a month without biological movement ends with its message, as the window does
        const EP::Resultado saldos = ok ? EP::haySaldos(m->diario, avisos) : EP::Resultado::Fallo;
        ok = ok && saldos != EP::Resultado::Fallo;
        if (ok && saldos == EP::Resultado::Escrito) {
            ok = EP::Exportar_Saldos(m->diario, m->carpeta + QLatin1Char('/') + EP::nombreSaldos(m->diario), avisos);
            filas += ModBaseDatos::gRegistrosExportados;
        }
        if (!ok) {
            state.SkipWithError(qPrintable(Err().descripcion));
            return;
        }
    }
    state.counters["filas"] = double(filas);
    bench::mismasFilas(state, std::string("RegistroDiario/") + m->letra, filas);
}

// The twelve register counts and the stock counts read bare: the grouped SELECTs
// that the build inserts from, prepared once, through the engine's own library on
// the program's connection (same page cache).
void BM_RegistroDiario_SQL(benchmark::State& state, Motor* m)
{
    namespace EP = ExportacionesPeriodicas;
    namespace RD = RegistroDiario;
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    bench::Nativa nativa(gConexion);
    std::vector<int> consultas;
    std::vector<std::vector<QByteArray>> valores;
    auto agregar = [&](const EP::Consulta& c) {
        consultas.push_back(nativa.preparar(c.sql));
        valores.push_back(bench::valoresTexto(c.valores));
    };
    for (const RD::TablaRegistro& t : RD::tablasRegistro())
        if (nativa.ok())
            agregar(RD::consultaRegistro(t, m->diario));
    if (nativa.ok())
        agregar(EP::consultaSaldos(m->diario));
    if (!nativa.ok() || *std::min_element(consultas.begin(), consultas.end()) < 0) {
        state.SkipWithError("preparar las consultas");
        return;
    }
    qint64 n = 0;
    for (auto _ : state) {
        n = 0;
        for (size_t k = 0; k < consultas.size(); ++k) {
            QList<QStringList> filas;
            if (!nativa.ejecutar(consultas[k], valores[k], [&](auto&& col, int cols) {
                    QStringList f;
                    for (int i = 0; i < cols; ++i)
                        f << QString::fromUtf8(col(i));
                    filas << f;
                })) {
                state.SkipWithError(nativa.error().constData());
                return;
            }
            n += filas.size();
        }
    }
    state.counters["filas"] = double(n);
    bench::mismasFilas(state, std::string("RegistroDiario/") + m->letra, n);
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
    gMotores = bench::motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_exportaciones"));
    for (auto& m : gMotores) {
        if (!preparar(*m, personas))
            continue;
        m->carpeta = carpeta.path();
        const std::string sufijo = std::string("/") + m->letra;
        benchmark::RegisterBenchmark(("CargarGrid" + sufijo).c_str(), BM_CargarGrid, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("CargarGrid_SQL" + sufijo).c_str(), BM_CargarGrid_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ActualizarTodos" + sufijo).c_str(), BM_ActualizarTodos, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ActualizarTodos_SQL" + sufijo).c_str(), BM_ActualizarTodos_SQL, m.get())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ExportarRips" + sufijo).c_str(), BM_ExportarRips, m.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ExportarRips_SQL" + sufijo).c_str(), BM_ExportarRips_SQL, m.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RegistroDiario" + sufijo).c_str(), BM_RegistroDiario, m.get())
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RegistroDiario_SQL" + sufijo).c_str(), BM_RegistroDiario_SQL, m.get())
            ->Unit(benchmark::kMillisecond);
    }
    return bench::correrYTerminar(gBasesServidor);
}
