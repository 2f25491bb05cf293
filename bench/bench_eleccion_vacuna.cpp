// Choosing a vaccine for a person in the vaccination window's dose tab, as the user
// does it: the vaccine picked from the list (its schedule, the summary groups, the
// person's previous applications and the complete-schedule test), the application
// date left (the age at that date and the proposal of the next application), then the
// official biological sector chosen (the closed-month checks and the lot grid). Beside
// it the same statements as bare SQL (the engine's own library, statements prepared
// once, values bound, rows read by position) on the same engine: the figures to
// compare are the ratios.
//
//   VAKELOR_BENCH_PERSONAS=1000000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_eleccion_vacuna
//   VAKELOR_BENCH_MOTOR=A or S runs one engine only.
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Formatos.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Mensajes.h"
#include "ModUsrVacunacion.h"
#include "NativoBase.h"
#include "RegistroVacunacion.h"
#include "Transacciones.h"
#include "frmUsuarios.h"
#include "generador.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <random>

using namespace vk;
using namespace vk::bench;
namespace mu = vk::ModUsrVacunacion;

namespace {

// The registry's "today": the date of application typed for every choice.
const QDate kFecha(2014, 3, 28);
// The vaccines given a schedule, a summary group and a place in the window's list.
const char* const kVacunas[] = {"BCG001", "HEPB01", "POLI01", "PENT01", "ROTA01",
                                "NEUM01", "SRP001", "FIAM01", "DPT001", "INFL01"};
constexpr int kNumVacunas = int(sizeof(kVacunas) / sizeof(kVacunas[0]));
// The institution of the place of application: the generator's first one.
constexpr char kIps[] = "050010000001";
constexpr char kPais[] = "057";
// Persons drawn at random; the choices kept are those that end with lots in the grid.
constexpr int kCandidatos = 600;

struct Eleccion {
    QString doc, tipo, vacuna, nombreVacuna;
};

struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    generador::OpcionesRegistro opciones;
    std::vector<Eleccion> elecciones;
};

std::vector<std::unique_ptr<Motor>> gMotores;
BasesServidor gBasesServidor;

bool usar(const Motor& m)
{
    return usarRegistro(m.letra, m.registro);
}

// What the generated registry lacks for a dose entry: the vaccines' schedules (a newborn
// application, three doses two months apart, two boosters a year apart), their summary
// group, their place in the list of main vaccines, a default procedure setting, and the
// month of application open at the institution after closed months.
bool completar()
{
    Transaccion tx;
    bool ok = tx.iniciada();
    const QString ins = QStringLiteral(
        "INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intIntervalo, strMedida_Intervalo, "
        "intEdad_I, strMedida_Edad_I, intEdad_F, strMedida_Edad_F) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const char* v : kVacunas) {
        const QString vac = QString::fromLatin1(v);
        ok = ok && gConexion.ejecutar(ins, {vac, "A", 1, 0, " ", 0, "D", 29, "D"});
        for (int d = 1; d <= 3; ++d)
            ok = ok && gConexion.ejecutar(ins, {vac, "D", d, 2, "M", 2 * d, "M", 10, "A"});
        for (int r = 1; r <= 2; ++r)
            ok = ok && gConexion.ejecutar(ins, {vac, "R", r, 1, "A", r + 1, "A", 12, "A"});
        ok = ok &&
             gConexion.ejecutar(QStringLiteral("UPDATE tblVacunas SET intCantAdi = 1, intCantidosis = 3, intCantiref = 2,"
                                               " logppal = ? WHERE strCodVacuna = ?"),
                                {true, vac}) &&
             gConexion.ejecutar(QStringLiteral("INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen)"
                                               " VALUES (?, '0000', ?)"),
                                {vac, true});
    }
    ok = ok && gConexion.ejecutar(QStringLiteral("DELETE FROM tblAmbitosProc")) &&
         gConexion.ejecutar(QStringLiteral("INSERT INTO tblAmbitosProc (strCodAmbito, strNomAmbito, logPredeterminado)"
                                           " VALUES ('1', 'AMBULATORIO', ?)"),
                            {true});
    // Every month before the one of application closed; that month open, with movement.
    const int mesAplicacion = kFecha.year() * 100 + kFecha.month();
    ok = ok &&
         gConexion.ejecutar(QStringLiteral("UPDATE tblResumen_MoviXBiol SET logCerrado = ?"
                                           " WHERE intAñoResBiol * 100 + intMesResBiol < ?"),
                            {true, mesAplicacion}) &&
         gConexion.ejecutar(QStringLiteral("DELETE FROM tblResumen_MoviXBiol WHERE intAñoResBiol * 100 + intMesResBiol >= ?"
                                           " AND strCodPrestador = ?"),
                            {mesAplicacion, QString::fromLatin1(kIps)}) &&
         gConexion.ejecutar(QStringLiteral("INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto,"
                                           " strCodSubReg, strCodMpio, strCodPrestador, intAñoResBiol, intMesResBiol,"
                                           " strCodBiol, strTipoBiol, logAutomatico, logCerrado)"
                                           " SELECT strCodPais, '01', strCodDepto, '01', strCodMpio, strCodPrestador, ?, ?,"
                                           " ?, 'O', ?, ? FROM tblPrestador WHERE strCodPrestador = ?"),
                            {kFecha.year(), kFecha.month(), QStringLiteral("J07BIO00001"), true, false,
                             QString::fromLatin1(kIps)});
    return ok && tx.confirmar();
}

// The session the window opens in: a super-user bound to the institution of application.
void sesion()
{
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gSuperUsuario = true;
    gUsuario = QStringLiteral("BENCH");
    gNombreUsuario = QStringLiteral("BENCH");
    gCodPais = QString::fromLatin1(kPais);
    gNomPais = QStringLiteral("COLOMBIA");
    gInstitucion = QStringLiteral("HOSPITAL");
    gCodIPSUsuario = QString::fromLatin1(kIps);
}

// Runs what the window left for its event loop, to the end. One pass leaves for the next
// the zero-time timers started during it (the grids' column sizing and geometry after their
// rows change), which would then run in the next choice's unmeasured steps.
void terminarEventos()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
}

// The window with the person loaded and a dose entry open (not measured).
class Ventana {
public:
    Ventana()
    {
        tabs_ = w_.findChild<QTabWidget*>(QStringLiteral("SSTabUsr"));
        vacunas_ = w_.findChild<QComboBox*>(QStringLiteral("cmbVacuna_Aplic"));
        dia_ = w_.findChild<QLineEdit*>(QStringLiteral("txtDia_Aplica"));
        mes_ = w_.findChild<QLineEdit*>(QStringLiteral("txtMes_Aplica"));
        ano_ = w_.findChild<QLineEdit*>(QStringLiteral("txtAno_Aplica"));
        aceptar_ = w_.findChild<QPushButton*>(QStringLiteral("cmdAceptar"));
        lotes_ = w_.findChild<QTableWidget*>(QStringLiteral("grdLotes"));
    }
    void abrir(const Eleccion& e)
    {
        w_.TraerDatosUsuario(e.doc, e.tipo);
        terminarEventos();
        w_.establecerUsuarioCargado(true);
        tabs_->setCurrentIndex(0);
        tabs_->setCurrentIndex(1);
        if (aceptar_->isHidden())
            w_.cmdIngre_Click();
        terminarEventos();
    }
    // The choice itself: the vaccine list left, the date left, the official biological sector clicked.
    void elegir(const Eleccion& e)
    {
        vacunas_->setCurrentIndex(vacunas_->findText(e.nombreVacuna));
        w_.entradaDosis().cmbVacuna_Aplic_LostFocus();
        dia_->setText(QStringLiteral("%1").arg(kFecha.day(), 2, 10, QLatin1Char('0')));
        mes_->setText(QStringLiteral("%1").arg(kFecha.month(), 2, 10, QLatin1Char('0')));
        ano_->setText(QString::number(kFecha.year()));
        w_.entradaDosis().Validar_Fecha_Aplic();
        w_.entradaDosis().opcionSector_Click(QStringLiteral("B"), QStringLiteral("O"));
        // What the window leaves for its event loop (the grids' column sizing and geometry) is
        // part of the choice.
        terminarEventos();
    }
    // Lots shown in the grid after the choice.
    int lotes() const
    {
        const int n = lotes_->rowCount();
        return n == 1 && (!lotes_->item(0, 0) || lotes_->item(0, 0)->text().isEmpty()) ? 0 : n;
    }
    int numeroPropuesto() { return w_.registro().dosis.gAplNumApli; }

private:
    frmUsuarios w_;
    QTabWidget* tabs_;
    QComboBox* vacunas_;
    QLineEdit *dia_, *mes_, *ano_;
    QPushButton* aceptar_;
    QTableWidget* lotes_;
};

bool preparar(Motor& m)
{
    generador::RegistroGenerado g;
    if (!crearRegistro(m.letra, m.registro, m.opciones, &g))
        return false;
    if (!completar())
        return fallo("completar el registro");
    // The choices that go the whole way (a proposal, lots in the grid), each person with
    // a vaccine in turn.
    sesion();
    Ventana v;
    std::mt19937 azar(17);
    for (int k = 0; k < kCandidatos; ++k) {
        const int i = int(azar() % quint32(m.opciones.personas));
        const QString vac = QString::fromLatin1(kVacunas[k % kNumVacunas]);
        Eleccion e{generador::documentoPersona(i), generador::tipoIdPersona(i), vac, QStringLiteral("VACUNA ") + vac};
        v.abrir(e);
        v.elegir(e);
        if (v.numeroPropuesto() > 0 && v.lotes() > 0)
            m.elecciones.push_back(e);
    }
    std::fprintf(stderr, "Registro %c: %lld personas, %zu elecciones completas de %d\n", m.letra, g.personas,
                 m.elecciones.size(), kCandidatos);
    return !m.elecciones.empty() || fallo("ninguna elección llega a los lotes");
}

void BM_ElegirVacuna(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    sesion();
    Ventana v;
    size_t i = 0;
    qint64 lotes = 0;
    for (auto _ : state) {
        const Eleccion& e = m->elecciones[i++ % m->elecciones.size()];
        state.PauseTiming();
        v.abrir(e);
        state.ResumeTiming();
        v.elegir(e);
        lotes += v.lotes();
    }
    state.counters["lotes"] = benchmark::Counter(double(lotes), benchmark::Counter::kAvgIterations);
}

// The same statements as bare SQL, in the window's order, with the values it binds:
// the procedure settings and the default one (the panel reset), the vaccine by name,
// its schedule and summary group, the person's applications of it for the grid (whose
// last row is the complete-schedule test's), the vaccine's counts, schedule and the person's
// applications for the proposal, the two closed-month checks, the last closed month
// and the lots.
class EleccionSQL {
public:
    explicit EleccionSQL(const ParametrosConexion& p) : n(p) { preparar(); }
    explicit EleccionSQL(const Conexion& programa) : n(programa) { preparar(); }
    bool ok() const { return n.ok(); }

    void preparar()
    {
        const bool srv = n.servidor();
        ambitos = n.preparar(QStringLiteral("SELECT strCodAmbito AS CODIGO, strNomAmbito AS NOMBRE FROM tblAmbitosProc"
                                            " ORDER BY strNomAmbito"));
        ambitoPred = n.preparar(
            QStringLiteral("SELECT strCodAmbito, strNomAmbito FROM tblAmbitosProc WHERE logPredeterminado = ?"));
        vacuna = n.preparar(QStringLiteral(
            "SELECT v.strCodVacuna, v.strNomVacuna, v.intCantidosis, v.intCantiref, v.intCantAdi, v.logAplienbar,"
            " v.intFactorPerdida, v.strTipoApli_desde, v.intNumApli_desde, v.strTipoApli_hasta, v.intNumApli_hasta,"
            " v.strCodInsumo, i.strNomInsumo, v.logKEV, v.intEdadMin, v.intEdadMax FROM tblVacunas v"
            " LEFT JOIN tblInsumos i ON i.strCodInsumo = v.strCodInsumo WHERE v.strNomVacuna = ?"
            " ORDER BY v.strCodVacuna"));
        esquemaHay = n.preparar(QStringLiteral("SELECT strCodVacuna FROM tblEsquemasVac WHERE strCodVacuna = ?"));
        grupo = n.preparar(
            QStringLiteral("SELECT strCodVacuna FROM tblGruposEdadXVac WHERE strCodVacuna = ? AND logResumen = ?"));
        previas = n.preparar(QStringLiteral("SELECT strCodTipoApli, intValorApli, strFechaVacuna FROM tblHistoria_Vac"
                                            " WHERE strNumDoc = ? AND strCodTipoId = ? AND strCodVacuna = ?"
                                            " ORDER BY strCodTipoApli, intValorApli"));
        cuentas = n.preparar(
            QStringLiteral("SELECT intCantAdi, intCantidosis, intCantiref FROM tblVacunas WHERE strCodVacuna = ?"));
        esquema = n.preparar(QStringLiteral(
            "SELECT strCodTipoApli, intValorApli, intIntervalo, strMedida_Intervalo, intEdad_I, strMedida_Edad_I,"
            " intEdad_F, strMedida_Edad_F FROM tblEsquemasVac WHERE strCodVacuna = ? ORDER BY strCodTipoApli,"
            " intValorApli"));
        historia = n.preparar(QStringLiteral("SELECT strFechaVacuna, strCodTipoApli, intValorApli FROM tblHistoria_Vac"
                                             " WHERE strNumDoc = ? AND strCodTipoId = ? AND strCodVacuna = ?"
                                             " ORDER BY strCodTipoApli, intValorApli"));
        mesCerrado = n.preparar(QStringLiteral("SELECT logCerrado FROM tblResumen_MoviXBiol WHERE logAutomatico = ?"
                                               " AND intAñoResBiol = ? AND intMesResBiol = ? AND strTipoBiol = ?"
                                               " AND strCodPrestador = ?"));
        ultimoCerrado = n.preparar(QStringLiteral(
            "SELECT intAñoResBiol AS ano, intMesResBiol AS mes FROM tblResumen_MoviXBiol WHERE logAutomatico = ?"
            " AND logCerrado = ? AND strTipoBiol = ? AND strCodPais = ? AND strCodDepto = ? AND strCodMpio = ?"
            " AND strCodPrestador = ? GROUP BY intAñoResBiol, intMesResBiol ORDER BY intAñoResBiol DESC,"
            " intMesResBiol DESC"));
        lotes = n.preparar(
            QStringLiteral("SELECT b.strNomBiol AS nombre, k.lngCantiActual, k.strNroLote, l.strNomLab, k.dtmFechaVenc,"
                           " k.dtmFechaRecep FROM tblKardeencabeinst k LEFT JOIN tblBiologicos b ON b.strCodBiol ="
                           " k.strCodProducto LEFT JOIN tblLaboratorios l ON l.strCodLab = k.strCodlab WHERE"
                           " k.strTipoInsumo = 'B' AND k.strSector = ? AND k.strCodPrestador = ? AND k.strCodProducto IN"
                           " (SELECT strCodBiol FROM tblVacunaXBiol WHERE strCodVacuna = ?) AND %1 <> 'AJ_CIERRE'"
                           " ORDER BY b.strNomBiol, k.dtmFechaVenc")
                .arg(srv ? QStringLiteral("substr(CAST(k.strNroLote AS TEXT), 1, 9)")
                         : QStringLiteral("substr(k.strNroLote, 1, 9)")));
    }

    // The rows of statement s as texts (kept, as the window keeps what it shows).
    std::vector<std::vector<QByteArray>> filas(int s, const std::vector<QByteArray>& v, bool& bien)
    {
        std::vector<std::vector<QByteArray>> r;
        bien = bien && n.ejecutar(s, v, [&](auto&& valor, int cols) {
            auto& f = r.emplace_back();
            for (int i = 0; i < cols; ++i)
                f.emplace_back(valor(i));
        });
        return r;
    }

    // One choice; the number of lots read.
    int elegir(const QByteArray& doc, const QByteArray& tipo, const QByteArray& codigo, const QByteArray& nombre,
               bool& bien)
    {
        const QByteArray ips(kIps), si("1"), sector("O");
        filas(ambitos, {}, bien);
        filas(ambitoPred, {si}, bien);
        filas(vacuna, {nombre}, bien);
        filas(esquemaHay, {codigo}, bien);
        filas(grupo, {codigo, si}, bien);
        filas(previas, {doc, tipo, codigo}, bien);
        filas(cuentas, {codigo}, bien);
        filas(esquema, {codigo}, bien);
        filas(historia, {doc, tipo, codigo}, bien);
        const QDate previo = kFecha.addMonths(-1);
        filas(mesCerrado, {si, QByteArray::number(previo.year()), QByteArray::number(previo.month()), sector, ips}, bien);
        filas(mesCerrado, {si, QByteArray::number(kFecha.year()), QByteArray::number(kFecha.month()), sector, ips}, bien);
        filas(ultimoCerrado, {si, si, sector, kPais, ips.left(2), ips.mid(2, 3), ips}, bien);
        return int(filas(lotes, {sector, ips, codigo}, bien).size());
    }

private:
    Nativa n;
    int ambitos, ambitoPred, vacuna, esquemaHay, grupo, previas, cuentas, esquema, historia, mesCerrado,
        ultimoCerrado, lotes;
};

struct DatosEleccion {
    QByteArray doc, tipo, codigo, nombre;
};

std::vector<DatosEleccion> datosEleccion(const Motor& m)
{
    std::vector<DatosEleccion> r;
    for (const Eleccion& e : m.elecciones)
        r.push_back({e.doc.toUtf8(), e.tipo.toUtf8(), e.vacuna.toUtf8(), e.nombreVacuna.toUtf8()});
    return r;
}

// The bare choices of the run, each after `antes(k)` (not measured) for choice k.
template <class Antes>
void medirSQL(benchmark::State& state, const Motor& m, EleccionSQL& sql, Antes&& antes)
{
    if (!sql.ok()) {
        state.SkipWithError("preparar");
        return;
    }
    const std::vector<DatosEleccion> elecciones = datosEleccion(m);
    size_t i = 0;
    qint64 lotes = 0;
    for (auto _ : state) {
        const size_t k = i++ % elecciones.size();
        antes(k);
        const DatosEleccion& e = elecciones[k];
        bool bien = true;
        lotes += sql.elegir(e.doc, e.tipo, e.codigo, e.nombre, bien);
        if (!bien) {
            state.SkipWithError("elegir");
            break;
        }
    }
    state.counters["lotes"] = benchmark::Counter(double(lotes), benchmark::Counter::kAvgIterations);
}

// The bare statements in the program's conditions: on the program's own connection, each
// choice after the same person load and open dose entry (not measured), so that both
// sides start from the caches that load leaves.
void BM_ElegirVacuna_SQL(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    sesion();
    Ventana v;
    EleccionSQL sql(gConexion);
    medirSQL(state, *m, sql, [&](size_t k) {
        state.PauseTiming();
        v.abrir(m->elecciones[k]);
        state.ResumeTiming();
    });
}

// The same statements back to back on a connection of their own, nothing between the
// choices: the engine's best case, for comparison.
void BM_ElegirVacuna_SQL_EnSerie(benchmark::State& state, Motor* m)
{
    EleccionSQL sql(m->registro);
    medirSQL(state, *m, sql, [](size_t) {});
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text drawn as the program draws it (its start-up sets this).
    ConfigurarDibujoTexto();
    FijarZonaHoraria();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SinMensajes mudos;
    establecerServicioMensajes(&mudos);
    QTemporaryDir carpeta;
    generador::OpcionesRegistro opciones;
    opciones.personas = personasPedidas(opciones.personas);
    gMotores = motoresPedidos<Motor>(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_eleccion"));
    for (auto& m : gMotores) {
        m->opciones = opciones;
        if (!preparar(*m))
            continue;
        const std::string sufijo = std::string("/") + m->letra;
        for (const auto& [nombre, funcion] :
             {std::pair<const char*, void (*)(benchmark::State&, Motor*)>{"ElegirVacuna", BM_ElegirVacuna},
              {"ElegirVacuna_SQL", BM_ElegirVacuna_SQL},
              {"ElegirVacuna_SQL_EnSerie", BM_ElegirVacuna_SQL_EnSerie}})
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), funcion, m.get())
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(2000);
    }
    return correrYTerminar(gBasesServidor);
}
