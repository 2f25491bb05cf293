// The batch updates of stored ages and pregnancies over the generated registry, and the
// load of one person into the vaccination window, each beside the same statements run
// as bare SQL (the engine's own library, statements prepared once, values bound, read by
// position) on the same engine: the figures to compare are the ratios.
//
//   VAKELOR_BENCH_PERSONAS=100000 VAKELOR_BENCH_PG="host=… port=… user=…" ./bench_usuarios
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Fechas.h"
#include "Formatos.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Mensajes.h"
#include "ModUsrVacunacion.h"
#include "NativoBase.h"
#include "RutaDosis.h"
#include "UsuarioVacunacion.h"
#include "frmUsuarios.h"
#include "generador.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <unordered_map>

using namespace vk;
using namespace vk::bench;
namespace mu = vk::ModUsrVacunacion;

namespace {

// The generator's "today": pregnancies are dated within the eight months before it, so
// that every run finds the same months and ends none (the runs repeat the same work).
const QDate kHoy(2014, 3, 28);

// Answers Aceptar to a message without showing anything, so that a run cannot stop waiting for
// somebody to press a button.
class MensajesMudos : public ServicioMensajes {
public:
    Respuesta mostrar(const QString&, Icono, Botones, const QString&) override { return Respuesta::Aceptar; }
};

// One engine to measure, with the connection of its registry and the options it is generated with.
// Both engines receive the same options, so their registries are comparable.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion registro;
    generador::OpcionesRegistro opciones;
};

// Owning pointers keep the address of a Motor fixed while the vector grows; the registered
// benchmarks hold that address.
std::vector<std::unique_ptr<Motor>> gMotores;
// Remembers the server databases of this run and the administrative connection, which main uses to
// drop them at the end.
BasesServidor gBasesServidor;

// The registry, with one woman in ten pregnant since one of about 240 dates.
bool preparar(Motor& m)
{
    // The shared connection may still be open on the engine prepared before, so it is closed
    // first.
    gConexion.cerrar();
    if (!gConexion.abrir(m.registro))
        return fallo("abrir el registro");
    gMotorBD = QString(QLatin1Char(m.letra));
    if (!crearEsquema(gConexion))
        return fallo("crear el esquema");
    generador::RegistroGenerado g;
    if (!generador::generarRegistro(m.opciones, &g, gConexion))
        return fallo("generar el registro");
    // One transaction around the whole loop, which with 100000 persons runs 5000 updates; a commit
    // for each would dominate the preparation.
    Transaccion tx;
    for (int i = 0; i < m.opciones.personas; i += 20) {
        // Persons 0, 20 and 40 get kHoy, the day before and two days before; person 4800 comes
        // back to kHoy. The oldest date is 239 days back, which keeps the pregnancies inside the
        // eight months.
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
    // Comparing the letter is enough, because main creates at most one registry per engine.
    if (gConexion.abierta() && gConexion.motor() == m.letra)
        return true;
    gConexion.cerrar();
    // gMotorBD has to follow the connection, so the two change together here.
    gMotorBD = QString(QLatin1Char(m.letra));
    return gConexion.abrir(m.registro);
}

// Repeating it is fair because the date is fixed: an iteration computes the same ages as the one
// before.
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
    // Opens a connection of its own from the registry's parameters, apart from the shared one the
    // program's side uses.
    Nativa n(m->registro);
    // In SQLite, BEGIN IMMEDIATE takes the write lock at the start instead of at the first write.
    // PostgreSQL does not know that form, so it gets the plain BEGIN.
    const int inicio = n.preparar(n.servidor() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    const int vaciar = n.preparar(QStringLiteral("DELETE FROM tbl_Edades"));
    // Grouping by date means one age calculation per distinct birth date, however many persons
    // share it.
    const int fechas = n.preparar(QStringLiteral("SELECT dtmFecNac FROM tblUsuarios GROUP BY dtmFecNac"));
    const int insertar =
        n.preparar(QStringLiteral("INSERT INTO tbl_Edades (FECHA_NAC, EDAD, UNI_EDAD) VALUES (?, ?, ?)"));
    const int actualizar =
        n.preparar(QStringLiteral("UPDATE tblUsuarios SET intValorEdad = e.EDAD, strUnidadMediEdad = e.UNI_EDAD FROM "
                                  "tbl_Edades e WHERE tblUsuarios.dtmFecNac = e.FECHA_NAC"));
    const int confirmar = n.preparar(QStringLiteral("COMMIT"));
    // A single check after all the preparations stands for the whole set.
    if (!n.ok()) {
        state.SkipWithError("preparar");
        return;
    }
    for (auto _ : state) {
        std::vector<QByteArray> lista;
        // The dates are collected in full before the inserts start, so that no read is open on the
        // connection while it writes.
        bool ok = n.ejecutar(inicio) && n.ejecutar(vaciar) &&
                  n.ejecutar(fechas, {}, [&](auto&& valor, int) { lista.emplace_back(valor(0)); });
        for (const QByteArray& f : lista) {
            // A text that is no valid date gives no age and no row in the work table, so the
            // persons holding it keep their stored age.
            const QDate nac = QDate::fromString(QString::fromUtf8(f), QStringLiteral("yyyy/MM/dd"));
            const std::optional<mu::Edad> e = nac.isValid() ? mu::EdadEntre(nac, kHoy) : std::nullopt;
            if (!e)
                continue;
            // Binds the date as it was read, not reformatted, since the update joins on equality
            // of the texts.
            ok = ok && n.ejecutar(insertar, {f, QByteArray::number(e->valor), e->unidad.toUtf8()});
        }
        // The work table is emptied again before the commit, so no iteration leaves rows behind
        // for the next.
        if (!(ok && n.ejecutar(actualizar) && n.ejecutar(vaciar) && n.ejecutar(confirmar))) {
            state.SkipWithError("actualizar las edades");
            break;
        }
    }
}

// Depends on the first update made in preparar: with the empty dates already cleaned up, the
// iterations here do equal work.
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
    // Catches texts of 1 to 9 characters, such as '//'; a full date has 10. NULL and '' fail the
    // length conditions and are left to the next statement.
    const int cortas =
        n.preparar(QStringLiteral("UPDATE tblUsuarios SET dtmFUM = '', logEmbarazada = FALSE, intMesesEmb = 0 WHERE "
                                  "LENGTH(dtmFUM) < 10 AND LENGTH(dtmFUM) > 0"));
    const int vacias =
        n.preparar(QStringLiteral("UPDATE tblUsuarios SET logEmbarazada = FALSE, dtmFUM = '' WHERE intMesesEmb = 0 AND "
                                  "(dtmFUM IS NULL OR dtmFUM = '' OR dtmFUM = '//')"));
    // Read after the two clean-ups, so the dates they cleared are not among the ones to update.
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
            // No value from EstadoEmbarazo is written here as 0 months and leaves the pregnancy
            // flag set. CargaPersonaSQL treats the same answer differently and ends the pregnancy.
            const std::optional<int> meses =
                mu::EstadoEmbarazo(QDate::fromString(QString::fromUtf8(f), QStringLiteral("yyyy/MM/dd")), kHoy);
            // Updates all the pregnant persons who share the date at once, so there are about 240
            // updates whatever the size of the registry.
            ok = ok && n.ejecutar(actualizar, {QByteArray::number(meses.value_or(0)), f});
        }
        if (!(ok && n.ejecutar(confirmar))) {
            state.SkipWithError("actualizar los embarazos");
            break;
        }
    }
}

// ------------------------------------------------------------------ load of one person

// The generated registry's country, the session's.
constexpr char kPais[] = "057";

// The persons loaded, spread over the whole registry; the runs go round them.
constexpr int kMuestra = 1000;
// Both loads take their persons from here, so they read the same ones in the same order.
std::vector<std::pair<QString, QString>> muestra(const Motor& m)
{
    std::vector<std::pair<QString, QString>> r;
    // With 100000 persons the step is 100 and the sample is persons 0, 100, 200 and so on up to
    // 99900. Under 1000 persons the step stays 1 and the sample is the whole registry.
    const int paso = std::max(1, m.opciones.personas / kMuestra);
    for (int i = 0; i < m.opciones.personas && int(r.size()) < kMuestra; i += paso)
        r.emplace_back(generador::documentoPersona(i), generador::tipoIdPersona(i));
    return r;
}

// The session the window opens in: a super-user of the registry's country.
void sesion()
{
    // The resets come first so that they cannot undo the values assigned after them. The
    // connection must already be open, as the engine's letter and its true and false values are
    // read from it.
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gSuperUsuario = true;
    gUsuario = QStringLiteral("BENCH");
    // The same constant that CargaPersonaSQL binds as the session's country, so the two sides ask
    // for the same lists.
    gCodPais = QString::fromLatin1(kPais);
    gNomPais = QStringLiteral("COLOMBIA");
    gInstitucion = QStringLiteral("HOSPITAL");
}

// One load per iteration, as the search or the typed identification does it: the row,
// the stored age (and pregnancy) written back, the names of its codes, the lists that
// depend on them and the contraindications.
void BM_TraerDatosUsuario(benchmark::State& state, Motor* m)
{
    if (!usar(*m)) {
        state.SkipWithError("abrir el registro");
        return;
    }
    // The session is set after the connection is open and before the window is built, so that the
    // window starts with those globals.
    sesion();
    const auto personas = muestra(*m);
    // One window serves all the loads, so its construction is outside the measure.
    frmUsuarios ventana;
    // A first round outside the measure: the stored pregnancies of the generated dates
    // end once, so that both sides then repeat the same work.
    for (const auto& [doc, tipo] : personas)
        ventana.TraerDatosUsuario(doc, tipo);
    size_t i = 0;
    for (auto _ : state) {
        // Goes round the sample: with 1000 persons, load 1000 is person 0 again.
        const auto& [doc, tipo] = personas[i++ % personas.size()];
        ventana.TraerDatosUsuario(doc, tipo);
    }
    // Checks the last load once, outside the loop. An empty document means that nothing was
    // loaded, and the time would describe no work.
    if (ventana.registro().paciente.gNumDocAnt.isEmpty())
        state.SkipWithError("no cargó a la persona");
}

// The same statements as bare SQL, chosen as the window chooses them from what it reads.
class CargaPersonaSQL {
public:
    // Prepares all the statements in advance, so that cargar measures just binding, running and
    // reading. The lists are read to the end, since the window fills its boxes with them.
    explicit CargaPersonaSQL(const ParametrosConexion& p) : n(p)
    {
        // SQLite enforces foreign keys per connection and by default leaves them off. Turning them
        // on makes the updates here pay for the same checks.
        if (!n.servidor())
            n.ejecutar(n.preparar(QStringLiteral("PRAGMA foreign_keys = ON")));
        // The columns the window reads of the person's row, in the order it selects them.
        const QStringList columnas{
            "dtmFecNac",      "strNumDoc",     "strCodTipoId",     "dtmFUM",        "strCodPais",     "strCodRegion",
            "strCodTipoUsr",  "strNomPadres",  "strObservaciones", "strCodAdmin",   "strNombre1",     "strApellido1",
            "strNombre2",     "strApellido2",  "strSexo",          "intMesesEmb",   "logEmbarazada",  "strCodDepto",
            "strCodMpio",     "strCodSubReg",  "strZona",          "strCodLocali",  "strCodArea",     "strDirUsu",
            "strTelsUsu",     "dtmFechAct",    "dtmFechIngreso",   "logUsrActivo",  "strCodConglomerado",
            "strCodEtnia",    "strCodGrupoPob", "strUnidadMediEdad"};
        // Maps the lower-case name of a column to its position in the SELECT below, which is built
        // from the same list. A column can therefore be added or moved without touching the reads
        // in cargar.
        for (int i = 0; i < columnas.size(); ++i)
            col_[columnas[i].toLower().toStdString()] = i;
        usuario = n.preparar(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ?"));
        edad = n.preparar(QStringLiteral("UPDATE tblUsuarios SET intValorEdad = ?, strUnidadMediEdad = ?"
                                         " WHERE strNumDoc = ? AND strCodTipoId = ?"));
        meses = n.preparar(QStringLiteral("UPDATE tblUsuarios SET intMesesEmb = ? WHERE strNumDoc = ? AND strCodTipoId = ?"));
        // SQLite takes the flag as a number, while PostgreSQL does not accept an integer for a
        // boolean column, hence the two spellings.
        finEmbarazo = n.preparar(QStringLiteral("UPDATE tblUsuarios SET intMesesEmb = 0, dtmFUM = '', logEmbarazada = ") +
                                 (n.servidor() ? QStringLiteral("FALSE") : QStringLiteral("0")) +
                                 QStringLiteral(" WHERE strNumDoc = ? AND strCodTipoId = ?"));
        tipoId = n.preparar(QStringLiteral("SELECT strDescripcion AS NOMBRE FROM tblTiposIdentificacion WHERE strCodTipoId = ?"));
        pais = n.preparar(QStringLiteral("SELECT strNomPais AS NOMBRE FROM tblPaises WHERE strCodPais = ?"));
        regimen = n.preparar(QStringLiteral("SELECT strNomTipoUsr AS NOMBRE FROM tblTiposUsuario WHERE strCodTipoUsr = ?"));
        epsRegimen = n.preparar(QStringLiteral("SELECT e.strCodAdmin, e.strNomAdmin FROM tblEntidadesAdmin e "
                                               "INNER JOIN tblRegimenXEps r ON e.strCodAdmin = r.strCodAdmin "
                                               "AND e.strCodPais = r.strCodPais WHERE r.strCodTipoUsr = ? AND e.strCodPais = ?"));
        eps = n.preparar(QStringLiteral("SELECT strNomAdmin AS NOMBRE FROM tblEntidadesAdmin WHERE strCodAdmin = ?"));
        epsMarcada = n.preparar(QStringLiteral("SELECT strCodAdmin FROM tblRegimenXEps WHERE strCodPais = ? AND "
                                               "strCodAdmin = ? AND strCodTipoUsr = ?"));
        depto = n.preparar(QStringLiteral("SELECT strNomDepto AS NOMBRE FROM tblDeptos WHERE strCodPais = ? AND strCodDepto = ?"));
        listaMpios = n.preparar(QStringLiteral("SELECT strCodMpio AS CODIGO, strNomMpio AS NOMBRE FROM tblMpios"
                                               " WHERE strCodPais = ? AND strCodDepto = ? ORDER BY strNomMpio"));
        mpio = n.preparar(QStringLiteral("SELECT strNomMpio AS NOMBRE FROM tblMpios WHERE strCodPais = ? AND"
                                         " strCodDepto = ? AND strCodMpio = ?"));
        // Ends in AND on purpose: each statement that uses it must add a sixth condition, whose
        // value cargar appends through con.
        const QString lugar = QStringLiteral(" WHERE strCodPais = ? AND strCodRegion = ? AND strCodDepto = ? AND "
                                             "strCodSubReg = ? AND strCodMpio = ? AND ");
        listaLocali = n.preparar(QStringLiteral("SELECT strCodLocali AS CODIGO, strNomLocali AS NOMBRE FROM tblLocalidades") +
                                 lugar + QStringLiteral("strCodTipoLocal = ? ORDER BY strNomLocali"));
        locali = n.preparar(QStringLiteral("SELECT strNomLocali AS NOMBRE, strCodTipoLocal AS TIPOLOCAL FROM tblLocalidades") +
                            lugar + QStringLiteral("strCodLocali = ?"));
        listaAreas = n.preparar(QStringLiteral("SELECT strCodArea AS CODIGO, strNomArea AS NOMBRE FROM tblAreas") + lugar +
                                QStringLiteral("strCodLocali = ? ORDER BY strNomArea"));
        // Does not use the shared place condition: it has neither region nor subregion, so cargar
        // lists its five values by hand.
        area = n.preparar(QStringLiteral("SELECT strNomArea AS NOMBRE FROM tblAreas WHERE strCodPais = ? AND "
                                         "strCodDepto = ? AND strCodMpio = ? AND strCodLocali = ? AND strCodArea = ?"));
        listaConglo = n.preparar(QStringLiteral("SELECT strCod AS CODIGO, strNom AS NOMBRE FROM tblConglomerados ORDER BY strNom"));
        conglo = n.preparar(QStringLiteral("SELECT strNom AS NOMBRE FROM tblConglomerados WHERE strCod = ?"));
        // cargar reads these columns by position, so their order is fixed: 1 and 2 are the age
        // limits, 3 the gender, 4 the pregnancy mark.
        grupoEdad = n.preparar(QStringLiteral(
            "SELECT g.strCodGrupoEdad, g.intEdadIni, g.intEdadFin, g.strGenero, g.strEmbarazadas"
            " FROM tblEsquemasTer e INNER JOIN tblGruposEdad_Todos g ON e.strCodGrupoEdad = g.strCodGrupoEdad"
            " WHERE g.strMediEdad_I = ? AND g.strMediEdad_F = ? AND e.logHistoria = ?"
            " GROUP BY g.strCodGrupoEdad, g.intEdadIni, g.intEdadFin, g.strGenero, g.strEmbarazadas"
            " ORDER BY g.strCodGrupoEdad"));
        vacunas = n.preparar(QStringLiteral("SELECT strCodVacuna, strNomVacuna FROM tblVacunas WHERE logppal = ?"
                                            " ORDER BY strNomVacuna"));
        contra = n.preparar(QStringLiteral("SELECT e.strNomEvento FROM tblContrainPreca c INNER JOIN tblEventContra e"
                                           " ON c.strCodEvento = e.strCodEvento WHERE c.strNumDoc = ? AND c.strCodTipoId = ?"
                                           " ORDER BY e.strNomEvento"));
    }
    bool ok() const { return n.ok() && !col_.empty(); }
    // Set by cargar and not cleared again; the benchmark stops as soon as it sees it.
    bool grupoHallado = false;

    // The rows of statement s as texts (a list's rows are kept, as the window keeps them).
    std::vector<std::vector<QByteArray>> filas(int s, const std::vector<QByteArray>& v, bool& bien)
    {
        // bien carries the outcome from call to call. Once it is false no further statement runs
        // and the result is empty, so cargar can go on without checking after each step.
        std::vector<std::vector<QByteArray>> r;
        bien = bien && n.ejecutar(s, v, [&](auto&& valor, int cols) {
            auto& f = r.emplace_back();
            for (int i = 0; i < cols; ++i)
                f.emplace_back(valor(i));
        });
        return r;
    }
    // The first column of the first row, or nothing.
    std::optional<QByteArray> nombre(int s, const std::vector<QByteArray>& v, bool& bien)
    {
        // Reads all the rows, not just the first, and no value means that the code was not found.
        const auto r = filas(s, v, bien);
        return r.empty() ? std::nullopt : std::optional<QByteArray>(r.front().front());
    }

    // Follows the window's path for one person: the row, the age and pregnancy written back, the
    // names of the codes with the lists that hang on them, the age group, the vaccines and the
    // contraindications. Which statements run depends on what the earlier ones returned.
    bool cargar(const QByteArray& doc, const QByteArray& tipo, const QDate& hoy)
    {
        bool bien = true;
        const auto u = filas(usuario, {doc, tipo}, bien);
        // A document that is not in the registry returns true with nothing else run; a failed
        // query returns false.
        if (!bien || u.empty())
            return bien;
        const std::vector<QByteArray>& f = u.front();
        // Takes the name in lower case, as col_ stores it. A name that is not in the list throws
        // instead of reading a wrong column.
        const auto c = [&](const char* nombre) { return f[size_t(col_.at(nombre))]; };
        const QDate nac = QDate::fromString(QString::fromUtf8(c("dtmfecnac")), QStringLiteral("yyyy/MM/dd"));
        const auto laEdad = nac.isValid() ? mu::EdadEntre(nac, hoy) : std::nullopt;
        // The age is written even if it equals the stored one, so the cost of a load does not
        // depend on earlier loads.
        if (const auto& e = laEdad)
            bien = bien && n.ejecutar(edad, {QByteArray::number(e->valor), e->unidad.toUtf8(), doc, tipo});
        const QByteArray fum = c("dtmfum");
        if (!fum.isEmpty() && fum != "//") {
            // With a number of months the count is stored; without one the pregnancy is ended and
            // its date cleared, so the next load of that person skips this block.
            const auto m = mu::EstadoEmbarazo(QDate::fromString(QString::fromUtf8(fum), QStringLiteral("yyyy/MM/dd")), hoy);
            bien = bien && (m ? n.ejecutar(meses, {QByteArray::number(*m), doc, tipo}) : n.ejecutar(finEmbarazo, {doc, tipo}));
        }
        // Stays empty if the type has no name, and then the query of contraindications at the end
        // finds no rows.
        QByteArray codTipo;
        if (nombre(tipoId, {c("strcodtipoid")}, bien))
            codTipo = c("strcodtipoid");
        // Starts as the session's country and changes only if the person's own code has a name;
        // the place queries below use the result.
        QByteArray codPais = kPais;
        if (nombre(pais, {c("strcodpais")}, bien))
            codPais = c("strcodpais");
        bool marcada = false;
        // A user type without a name leaves marcada false, and so does one with no administrators
        // in the session's country. Either way the lookup of the marked administrator is skipped.
        if (nombre(regimen, {c("strcodtipousr")}, bien))
            marcada = !filas(epsRegimen, {c("strcodtipousr"), kPais}, bien).empty();
        if (nombre(eps, {c("strcodadmin")}, bien) && marcada)
            filas(epsMarcada, {kPais, c("strcodadmin"), c("strcodtipousr")}, bien);
        if (nombre(depto, {codPais, c("strcoddepto")}, bien)) {
            codDepto_ = c("strcoddepto");
            codRegion_ = c("strcodregion");
        }
        // Each name is read before its list, as the window chooses it while filling.
        const bool hayMpio = nombre(mpio, {codPais, codDepto_, c("strcodmpio")}, bien).has_value();
        filas(listaMpios, {codPais, codDepto_}, bien);
        if (hayMpio) {
            codMpio_ = c("strcodmpio");
            codSubReg_ = c("strcodsubreg");
        }
        const QByteArray zona = c("strzona");
        // Reduces the four zones to the two locality types in the list's filter: U and B give B, R
        // and V give V. Another value gives an empty type.
        const QByteArray tipoLocal = zona == "U" || zona == "B" ? "B" : zona == "R" || zona == "V" ? "V" : "";
        // Copied after the department and municipality are settled, in the order of the shared
        // place condition. Building it earlier would bind the previous person's codes.
        const std::vector<QByteArray> lugar{codPais, codRegion_, codDepto_, codSubReg_, codMpio_};
        const auto con = [&](const QByteArray& v) { auto l = lugar; l.push_back(v); return l; };
        // An empty locality code runs no query. The name is looked up before the list here as
        // well.
        const bool hayLocali = !c("strcodlocali").isEmpty() && nombre(locali, con(c("strcodlocali")), bien).has_value();
        const auto localidades = filas(listaLocali, con(tipoLocal), bien);
        if (!c("strcodlocali").isEmpty()) {
            // A named locality is kept if the list for its type has rows, and becomes empty if the
            // list has none. Without a name, codLocali_ still holds the value of an earlier
            // person, and the area queries use that.
            if (hayLocali)
                codLocali_ = localidades.empty() ? QByteArray("") : c("strcodlocali");
            if (!c("strcodarea").isEmpty())
                nombre(area, {codPais, codDepto_, codMpio_, codLocali_, c("strcodarea")}, bien);
            filas(listaAreas, con(codLocali_), bien);
        }
        if (!c("strcodconglomerado").isEmpty())
            nombre(conglo, {c("strcodconglomerado")}, bien);
        filas(listaConglo, {}, bien);
        // The age group of the age at today, as the window chooses it from the rows.
        if (const auto& e = laEdad) {
            // The same letter is bound to both ends, so the query returns groups whose limits are
            // in the unit of the person's age.
            const QByteArray letra = mu::LetraUnidad(e->unidad).toUtf8();
            const bool mujer = c("strsexo") == "F";
            // The flag arrives as text and differs by engine: SQLite gives 1, PostgreSQL gives t.
            const QByteArray emb = c("logembarazada");
            const QString embarazo = !mujer ? QString()
                                     : emb == "1" || emb == "t" || emb == "true" ? QStringLiteral("S")
                                                                                 : QStringLiteral("N");
            // The groups come ordered by code, and the first one that qualifies ends the search.
            for (const auto& g : filas(grupoEdad, {letra, letra, "1"}, bien))
                if (mu::GrupoEdadCalifica(QString::fromUtf8(g[3]), QString::fromUtf8(g[4]), g[1].toInt(), g[2].toInt(),
                                          e->valor, mujer ? QStringLiteral("F") : QStringLiteral("M"), embarazo)) {
                    // The window then checks the person's schedule for that group: not
                    // repeated here, so such a registry is not measured.
                    grupoHallado = true;
                    break;
                }
        }
        filas(vacunas, {"1"}, bien);
        filas(contra, {doc, codTipo}, bien);
        return bien;
    }

private:
    // The statement numbers below belong to this connection and mean nothing outside it.
    Nativa n;
    std::unordered_map<std::string, int> col_;
    // What the window keeps from one person to the next when a code has no name.
    QByteArray codDepto_, codRegion_, codMpio_, codSubReg_, codLocali_;
    int usuario, edad, meses, finEmbarazo, tipoId, pais, regimen, epsRegimen, eps, epsMarcada, depto, listaMpios,
        mpio, listaLocali, locali, listaAreas, area, listaConglo, conglo, grupoEdad, vacunas, contra;
};

void BM_TraerDatosUsuario_SQL(benchmark::State& state, Motor* m)
{
    CargaPersonaSQL carga(m->registro);
    if (!carga.ok()) {
        state.SkipWithError("preparar");
        return;
    }
    // The texts are converted to UTF-8 before the loop, so the conversion is not charged to the
    // bare side.
    std::vector<std::pair<QByteArray, QByteArray>> personas;
    for (const auto& [doc, tipo] : muestra(*m))
        personas.emplace_back(doc.toUtf8(), tipo.toUtf8());
    // Uses the real current day, not kHoy, because the window is given no date to work with. It is
    // read once, so all the loads compute with the same day.
    const QDate hoy = QDate::currentDate();
    size_t i = 0;
    for (auto _ : state) {
        const auto& [doc, tipo] = personas[i++ % personas.size()];
        if (!carga.cargar(doc, tipo, hoy)) {
            state.SkipWithError("cargar la persona");
            break;
        }
        // Past this point the bare side would do less than the window, so the run ends with an
        // error instead of giving a misleading ratio.
        if (carga.grupoHallado) {
            state.SkipWithError("una persona con grupo de edad: su esquema no se repite aquí");
            break;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this has to come before it. A
    // platform chosen by the caller is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text drawn as the program draws it (its start-up sets this).
    ConfigurarDibujoTexto();
    FijarZonaHoraria();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    MensajesMudos mudos;
    establecerServicioMensajes(&mudos);
    // Holds the desktop registry's file and is deleted when main ends, after the shared connection
    // has been closed.
    QTemporaryDir carpeta;
    generador::OpcionesRegistro opciones;
    bool ok = false;
    // ok stays false for a missing or non-numeric value, and then the default number of persons of
    // the options applies.
    const int personas = qEnvironmentVariableIntValue("VAKELOR_BENCH_PERSONAS", &ok);
    if (ok && personas > 0)
        opciones.personas = personas;

    // VAKELOR_BENCH_MOTOR=A or S runs one engine only.
    const QString soloMotor = qEnvironmentVariable("VAKELOR_BENCH_MOTOR").trimmed().toUpper();
    auto escritorio = std::make_unique<Motor>();
    escritorio->opciones = opciones;
    escritorio->registro.tiempoEsperaSeg = 3600;  // generating a large registry takes minutes
    escritorio->registro.archivo = QDir(carpeta.path()).filePath(QStringLiteral("registro.db"));
    // Any value other than S keeps the desktop engine, an empty one included, so by default both
    // engines run where a server is configured.
    if (soloMotor != QLatin1String("S"))
        gMotores.push_back(std::move(escritorio));
    // With A the server is not even asked for; without server parameters the block is skipped too.
    if (const auto p = soloMotor == QLatin1String("A") ? std::nullopt : servidor()) {
        gBasesServidor.admin = *p;
        // A database cannot be dropped through a connection to itself, so the administrative
        // connection goes to postgres.
        gBasesServidor.admin.baseDatos = QStringLiteral("postgres");
        // The process number in the name keeps two runs at the same time from sharing a database.
        const QString base = QStringLiteral("vk_bench_usuarios_%1").arg(QCoreApplication::applicationPid());
        if (gBasesServidor.crear(base)) {
            auto s = std::make_unique<Motor>();
            s->letra = kMotorServidor;
            s->opciones = opciones;
            s->registro = *p;
            s->registro.tiempoEsperaSeg = 3600;
            s->registro.baseDatos = base;
            gMotores.push_back(std::move(s));
        }
    }
    // The updates work on the shared connection, opened on each engine's registry in turn.
    for (auto& m : gMotores) {
        if (!preparar(*m))
            continue;
        // Leaves no connection open after the preparation; usar opens the registry again when a
        // benchmark needs it.
        gConexion.cerrar();
        const std::string sufijo = std::string("/") + m->letra;
        using Medida = void (*)(benchmark::State&, Motor*);
        const std::pair<const char*, Medida> medidas[] = {{"ActualizarEdades", BM_ActualizarEdades},
                                                          {"ActualizarEdades_SQL", BM_ActualizarEdades_SQL},
                                                          {"ActualizarEmbarazos", BM_ActualizarEmbarazos},
                                                          {"ActualizarEmbarazos_SQL", BM_ActualizarEmbarazos_SQL}};
        // A fixed number of iterations, so that a large registry does not stretch the run and both
        // sides repeat the work equally often.
        for (const auto& [nombre, funcion] : medidas)
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), funcion, m.get())
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
        // The window goes first on purpose: its unmeasured round ends the stored pregnancies, and
        // the bare load then finds the dates already cleared. With a full sample, 2000 iterations
        // load each of the 1000 persons twice.
        for (const auto& [nombre, funcion] : {std::pair<const char*, Medida>{"TraerDatosUsuario", BM_TraerDatosUsuario},
                                              {"TraerDatosUsuario_SQL", BM_TraerDatosUsuario_SQL}})
            benchmark::RegisterBenchmark((nombre + sufijo).c_str(), funcion, m.get())
                ->Unit(benchmark::kMicrosecond)
                ->Iterations(2 * kMuestra);
    }
    const bool bien = correrBenchmarks();
    // The shared connection is closed before the databases are dropped, since PostgreSQL refuses
    // to drop one that is in use.
    gConexion.cerrar();
    benchmark::Shutdown();
    // The service is a local object of main, so the pointer to it is withdrawn before it goes out
    // of scope.
    establecerServicioMensajes(nullptr);
    gBasesServidor.borrar();
    return bien ? 0 : 1;
}
