// The road of one dose (RutaDosis) on a generated registry, on the desktop engine
// and, when VAKELOR_BENCH_PG (or VAKELOR_TEST_PG) names a server, on PostgreSQL,
// beside the same statements run as bare SQL (the engine's own library, prepared
// once, values bound, read by position), in one transaction per dose. VAKELOR_BENCH_PERSONAS sets the registry's size (default 100000).
#include "AvisosModulo.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Fechas.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModUsrVacunacion.h"
#include "NativoBase.h"
#include "RutaDosis.h"
#include "generador.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace vk;
using namespace vk::bench;
using namespace vk::ModUsrVacunacion;

namespace {

// ---------------------------------------------------------------- the road of one dose

// An institution where the doses are given, with its place.
struct Sitio {
    // The region and subregion are read from the municipality's row (tblMpios); the other codes
    // stand in the institution's own row (tblPrestador).
    QString ips, pais, region, depto, subReg, mpio;
};

// One engine under measurement. The road and the bare statements of an engine share a single
// Motor, so the second benchmark finds the registry already generated and goes on from the person
// where the first one stopped.
struct Motor {
    char letra = kMotorEscritorio;
    ParametrosConexion parametros;
    generador::OpcionesRegistro opciones;
    // The road gives its doses at the first institution, the bare statements at the
    // second: each side finds its own lot, movements and summary rows, grown only by
    // its own doses.
    Sitio sitios[2];
    // Counts up through both benchmarks and is never set back. With 2000 doses a side in a single
    // pass, the road takes persons 0 to 1999 and the bare statements 2000 to 3999, so no one gets
    // the dose twice.
    int siguiente = 0;  // the next person to vaccinate
    // A failure is remembered as well: the engine's second benchmark then gives up at once and
    // does not generate again over a half-filled database.
    int preparado = 0;  // 0 not yet, 1 ready, -1 failed
};

// Held by pointer because the registered benchmarks keep the raw address of their Motor and usar
// compares addresses: the vector may grow without moving them.
std::vector<std::unique_ptr<Motor>> gMotores;
BasesServidor gBasesServidor;
// Fixed once at start, so a run that passes midnight still gives its doses on one date and in one
// summary month. The code cuts it by position: characters 0-3 are the year, 5-6 the month and 8-9
// the day.
const QString kHoy = textoFecha(QDate::currentDate());

// A vaccine whose one dose fits every age, in a biological counted under it, with a
// summary group for every age, and a lot of a million units at the first institution.
// The road works on the shared connection: it is opened on the engine's registry.
Motor* gEnUso = nullptr;
bool usar(Motor& m)
{
    // The pointer alone is not enough: the shared connection may have been closed since, with
    // gEnUso still naming this engine.
    if (gEnUso == &m && gConexion.abierta())
        return true;
    gConexion.cerrar();
    // A failed opening leaves gEnUso null, so the next call tries again and does not take a closed
    // connection for this engine's.
    gEnUso = gConexion.abrir(m.parametros) ? &m : nullptr;
    return gEnUso != nullptr;
}

// Adds to a generated registry what the bench dose needs and picks the two institutions. It runs
// once per engine, after generarRegistro, since the institutions come from there. The fixed codes
// VBN, BBN, LBN, LAB and GBN are written again in siguientePersona and RutaSql::dosis, so a change
// here must be made there too.
bool catalogo(Motor& m)
{
    Conexion& c = gConexion;
    // The inner join leaves out an institution whose municipality is not in tblMpios, for it would
    // have no region or subregion. The order by code makes each run on the same registry pick the
    // same two.
    const QList<Fila> ips = c.consultar(QStringLiteral(
        "SELECT p.strCodPrestador, p.strCodPais, m.strCodRegion, p.strCodDepto, m.strCodSubReg, p.strCodMpio"
        " FROM tblPrestador p INNER JOIN tblMpios m ON m.strCodPais = p.strCodPais AND m.strCodDepto = p.strCodDepto"
        " AND m.strCodMpio = p.strCodMpio ORDER BY p.strCodPrestador"));
    if (ips.size() < 2)
        return fallo("instituciones");
    for (int k = 0; k < 2; ++k)
        m.sitios[k] = Sitio{ips[k].texto(u"strCodPrestador"), ips[k].texto(u"strCodPais"), ips[k].texto(u"strCodRegion"),
                            ips[k].texto(u"strCodDepto"),     ips[k].texto(u"strCodSubReg"), ips[k].texto(u"strCodMpio")};
    // Booleans are bound and not written into the text, because the two engines spell them
    // differently. The vaccine, the biological and the age group come before the rows that refer
    // to them.
    QList<QPair<QString, QVariantList>> filas{
        {"INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantidosis, intCantiref, intCantAdi) VALUES (?, ?, 1, 0, 0)",
         {"VBN", "VACUNA DE PRUEBA"}},
        {"INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intIntervalo, strMedida_Intervalo,"
         " intEdad_I, strMedida_Edad_I, intEdad_F, strMedida_Edad_F) VALUES ('VBN', 'D', 1, 0, ' ', 0, 'D', 120, 'A')",
         {}},
        {"INSERT INTO tblBiologicos (strCodBiol, strNomBiol, logInyectada) VALUES ('BBN', 'BIOLOGICO DE PRUEBA', ?)",
         {true}},
        {"INSERT INTO tblVacunaXBiol (strCodBiol, strCodVacuna, logResumen, logHistoria) VALUES ('BBN', 'VBN', ?, ?)",
         {true, true}},
        {"INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin, strMediEdad_I,"
         " strMediEdad_F, strGenero, strEmbarazadas) VALUES ('GBN', 'TODOS', 0, 120, 'A', 'A', 'A', 'A')",
         {}},
        {"INSERT INTO tblGruposEdadXVac (strCodVacuna, strCodGrupoEdad, logResumen, logOtrosProp) VALUES ('VBN', 'GBN', ?, ?)",
         {true, false}},
    };
    // Both institutions get the same lot code, each with its own stock. The three rows must agree:
    // a million units in the lot, a first movement with consecutive 1 and a balance of 1000000
    // units worth 1000000 x 1000 = 1000000000, and a million units in the institution's total. The
    // first dose continues from that movement.
    for (const Sitio& sitio : m.sitios)
        filas += QList<QPair<QString, QVariantList>>{
            {"INSERT INTO tblKardeencabeinst (strCodPrestador, strCodProducto, strCodPresen, intCantiPresen, strCodformaprod,"
             " strNroLote, strTipoInsumo, logBiolPrell, strCodlab, dtmFechaVenc, dtmFechaRecep, intValorUni, strSector,"
             " lngCantiActual) VALUES (?, 'BBN', '00', 1000000, '00', 'LBN', 'B', ?, 'LAB', '2099/12/31', '2000/01/01',"
             " 1000, 'O', 1000000)",
             {sitio.ips, false}},
            {"INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, strCodLab, strFechamov, strCodTipomovi,"
             " lngCantiuni, lngValorUni, lngSaldoUni, lngSaldoValor, strPersonaMovi, lngConsecutivo, strObservaciones,"
             " strSector, dtmFechaSistema) VALUES (?, 'BBN', 'LBN', 'LAB', '2000/01/01', '01', 1000000, 1000, 1000000,"
             " 1000000000, 'BENCH', 1, '', 'O', '2000/01/01')",
             {sitio.ips}},
            {"INSERT INTO tblInsumos_CantiMinXIPS (strCodPrestador, strCodInsumo, lngCantMinima_Ofi, lngCantMinima_Pri,"
             " lngCantiActual_Ofi, lngCantiActual_Pri, strTipoInsumo) VALUES (?, 'BBN', 0, 0, 1000000, 0, 'B')",
             {sitio.ips}},
        };
    for (const auto& f : filas)
        if (!c.ejecutar(f.first, f.second))
            return fallo(qPrintable(f.first.left(40)));
    return true;
}

// The order is fixed: the schema, then the registry in its tables, then the catalogue, which looks
// for its institutions among the generated ones. The time printed covers the schema and the
// registry but not the catalogue.
bool preparar(Motor& m)
{
    if (!usar(m))
        return fallo("abrir el registro");
    QElapsedTimer reloj;
    reloj.start();
    generador::RegistroGenerado g;
    if (!crearEsquema(gConexion) || !generador::generarRegistro(m.opciones, &g, gConexion))
        return fallo("generar el registro");
    std::fprintf(stderr, "Registro %c: %lld personas, %lld dosis, %lld filas de resumen de dosis, en %.1f s\n", m.letra,
                 g.personas, g.dosis, g.filasResumenDosis, reloj.elapsed() / 1000.0);
    return catalogo(m);
}

// The registry is generated when the first benchmark of its engine runs, so that a
// filtered-out engine costs nothing.
bool listo(Motor& m)
{
    if (m.preparado == 0)
        m.preparado = preparar(m) ? 1 : -1;
    // usar is called even when the registry was made long ago, because a benchmark of another
    // engine may have taken the shared connection in between.
    return m.preparado == 1 && usar(m);
}

// The record of the next person of the registry, with a dose of the bench vaccine today.
bool siguientePersona(Motor& m, const Sitio& sitio, RegistroVacunacionActual& r)
{
    // The index selects the person, whose document number and type are worked out by the
    // generator, so no list of persons is kept. The remainder keeps the index inside the registry:
    // with 1000 persons the counter value 1003 gives person 3.
    const int i = m.siguiente++ % m.opciones.personas;
    const auto p = gConexion.primeraFila(
        QStringLiteral("SELECT * FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ?"),
        {generador::documentoPersona(i), generador::tipoIdPersona(i)});
    if (!p)
        return false;
    // Starts from an empty record, so that a field not set below keeps its default and carries
    // nothing over from the person before.
    r = RegistroVacunacionActual();
    PacienteActual& a = r.paciente;
    a.txtDocIdentidad = p->texto(u"strNumDoc");
    a.gCodTipoId = p->texto(u"strCodTipoId");
    a.txtNombre1 = p->texto(u"strNombre1");
    a.txtApellido1 = p->texto(u"strApellido1");
    a.ponerFechaNacimiento(p->texto(u"dtmFecNac"));
    a.optF = p->texto(u"strSexo") == QLatin1String("F");
    // A person whose strSexo is anything but F goes in as male, so exactly one of the two options
    // is set.
    a.optM = !a.optF;
    a.optUrbana = true;
    a.gUsrCodPais = p->texto(u"strCodPais");
    a.gUsrCodRegion = p->texto(u"strCodRegion");
    a.gUsrCodDepto = p->texto(u"strCodDepto");
    a.gUsrCodSubReg = p->texto(u"strCodSubReg");
    a.gUsrCodMpio = p->texto(u"strCodMpio");
    a.gCodTipoUsr = p->texto(u"strCodTipoUsr");
    a.gCodAdmin = p->texto(u"strCodAdmin");
    a.gCodEtnia = int(p->entero(u"strCodEtnia"));
    a.gCodGrupoPob = int(p->entero(u"strCodGrupoPob"));
    DosisActual& d = r.dosis;
    d.gCodPais_R = sitio.pais;
    d.gCodRegion_R = sitio.region;
    d.gCodDepto_R = sitio.depto;
    d.gCodSubReg_R = sitio.subReg;
    d.gCodMpio_R = sitio.mpio;
    d.gCodIPS_R = sitio.ips;
    d.cmbIPS_R = QStringLiteral("INSTITUCION");
    d.strNitIPS = QStringLiteral("890900001");
    d.cmbVacuna_Aplic = QStringLiteral("VACUNA DE PRUEBA");
    d.gAplCodVacunaReg = QStringLiteral("VBN");
    d.gAplCodBiolReg = QStringLiteral("BBN");
    d.gAplCodLote = d.txtLoteBiol = QStringLiteral("LBN");
    d.gAplCodLab = QStringLiteral("LAB");
    d.optOficial_B = true;
    d.cmbVacunador = QStringLiteral("VACUNADOR");
    d.gCodAmbito = QStringLiteral("1");
    d.txtNumFac = QStringLiteral("F1");
    d.txtVrProc = QStringLiteral("1000");
    d.gAplTipoApli = QStringLiteral("D");
    d.gAplNumApli = 1;
    // The date goes in as three texts, as the record holds it. RutaSql::dosis reads it back
    // through fechaAplicacion, so both sides use the same day.
    d.txtAno_Aplica = kHoy.left(4);
    d.txtMes_Aplica = kHoy.mid(5, 2);
    d.txtDia_Aplica = kHoy.mid(8, 2);
    return true;
}

// The rows the doses leave behind: the records, their service records and
// service-record users, and the lots' movements. Both sides give the same number of
// doses, so each side must add as many.
qint64 filasDeLasDosis()
{
    // The counts cover whole tables, the generated rows included, so only the difference between
    // two calls means anything. On the bare side a dose adds a record, a service record and a
    // movement, and no service-record user when the person already has one: 2000 such doses make a
    // difference of 6000.
    qint64 n = 0;
    for (const char* t : {"tblHistoria_Vac", "tblRips_Procedim", "tblRips_Usuarios", "tblKardMoviInst"})
        n += gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).toLongLong();
    return n;
}

void BM_RutaDosis(benchmark::State& state, Motor* m)
{
    SinMensajes silencio;
    establecerServicioMensajes(&silencio);
    if (!listo(*m)) {
        state.SkipWithError("registro");
        return;
    }
    // Counted only after listo, which on an engine's first benchmark creates the tables and fills
    // them. The doses alone then make up the difference at the end.
    const qint64 antes = filasDeLasDosis();
    for (auto _ : state) {
        // Finding the person and filling the record stay off the clock, so the time is that of
        // RegistrarDosis with a record ready to use.
        state.PauseTiming();
        RegistroVacunacionActual r;
        AvisosModulo avisos;
        const bool hay = siguientePersona(*m, m->sitios[0], r);
        state.ResumeTiming();
        if (!hay || !ModUsrVacunacion::RegistrarDosis(r, avisos)) {
            state.SkipWithError("la dosis no se registró");
            establecerServicioMensajes(nullptr);
            return;
        }
    }
    establecerServicioMensajes(nullptr);
    mismasFilas(state, std::string("RutaDosis/") + m->letra, filasDeLasDosis() - antes);
}

// The same statements as the road of this dose, prepared once and run in one
// transaction per dose, values bound by position.
class RutaSql {
public:
    // n_ works on its own connection, apart from the shared gConexion. servidor_ chooses between
    // the two engines' wording of the lot's read and of the transaction's start.
    explicit RutaSql(const ParametrosConexion& p) : n_(p), servidor_(p.motor == kMotorServidor) {}

    // Must succeed once before dosis is called. A statement's place in the list is the number that
    // dosis passes to ejecutar, so a new statement goes at the end: one put in the middle would
    // shift all those after it. A second call would append to id_ and leave the first ids in use.
    bool preparar()
    {
        const QString lote = QStringLiteral(" WHERE strCodPrestador = ? AND strCodProducto = ? AND strNroLote = ?"
                                            " AND strSector = ?");
        // Same four values in the same order as for the lot above; only the product column has
        // another name in the movements table. One list of values therefore serves statements 5, 6
        // and 8.
        const QString loteMov = QStringLiteral(" WHERE strCodPrestador = ? AND strCodProd = ? AND strNroLote = ?"
                                               " AND strSector = ?");
        const QString cita = QStringLiteral("UPDATE tblCitas SET dtmFechaCumplida = ? WHERE strCodPais = ? AND strCodDepto = ?"
                                            " AND strCodMpio = ? AND strCodPrestador = ? AND strNumDoc = ? AND strTipoDoc = ?"
                                            " AND strCodVacuna = ? AND strTipoAplic = ? AND intNumApli = ?");
        // Its 23 columns stand in the same order as those of the INSERT in statement 16, so the
        // same list binds both. Moving a column in one of them means moving it in the other and in
        // the list.
        const QString claveResumen = QStringLiteral(
            " WHERE strCodPais = ? AND strCodRegion = ? AND strCodDepto = ? AND strCodSubReg = ? AND strCodMpio = ?"
            " AND strCodPrestador = ? AND strCodAdmin = ? AND strCodTipoUsr = ? AND intAñoResVac = ? AND intMesResVac = ?"
            " AND strCodPais_Usrs = ? AND strCodRegion_Usrs = ? AND strCodDepto_Usrs = ? AND strCodSubReg_Usrs = ?"
            " AND strCodMpio_Usrs = ? AND strCodEtnia = ? AND strCodGrupoPob = ? AND strSector = ? AND strCodVacuna = ?"
            " AND strCodTipoApli = ? AND intNumApli = ? AND strCodGredad = ? AND logAutomatico = ?");
        const QString claveMovi = QStringLiteral(
            " WHERE logAutomatico = ? AND intAñoResBiol = ? AND intMesResBiol = ? AND strCodBiol = ? AND strTipoBiol = ?"
            " AND strCodPrestador = ? AND strCodPais = ? AND strCodRegion = ? AND strCodDepto = ? AND strCodSubReg = ?"
            " AND strCodMpio = ?");
        const QStringList sql{
            // 0 the record
            "INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodAdmin, intValorEdad,"
            " strUnidadMediEdad, logEmbarazada, strNumFactura, strCodTipoUsr, strFechaVacuna, strCodProc, strCodVacuna,"
            " strCodTipoApli, intValorApli, strNomVacunador, strCodVacunador, strCodVia, strCodSitioAplicacion,"
            " strCodProducto, strCodLote, strNomLab, strCodBiol, logAplic, strCodAmbito, strNumAutorizacion,"
            " dblValorProcedimiento, strObservaciones, strLoteJer, strCodLabJer, strNomLabJer, strSectorJer,"
            " strSectorBiol, strCodEtnia, strCodGrupoPob, strCodConglomerado)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            cita,  // 1
            "UPDATE tblUsuarios SET dtmFechAct = ? WHERE strNumDoc = ? AND strCodTipoId = ?",  // 2
            "SELECT strCodVacuna FROM tblVacunaXBiol WHERE strCodBiol = ? ORDER BY strCodVacuna",  // 3
            "SELECT logCerrado FROM tblResumen_MoviXBiol WHERE logAutomatico = ? AND intAñoResBiol = ?"
            " AND intMesResBiol = ? AND strTipoBiol = ? AND strCodPrestador = ?",  // 4
            "SELECT intValorUni FROM tblKardeencabeinst" + lote + (servidor_ ? " FOR UPDATE" : ""),  // 5
            "SELECT lngConsecutivo, lngSaldoUni FROM tblKardMoviInst" + loteMov +
                " ORDER BY lngConsecutivo DESC, lngIdMovimiento DESC LIMIT 1",  // 6
            "INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, strCodLab, strFechamov, strCodTipomovi,"
            " lngCantiuni, lngValorUni, lngSaldoUni, lngSaldoValor, strPersonaMovi, lngConsecutivo, strObservaciones,"
            " strSector, dtmFechaSistema) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",  // 7
            "UPDATE tblKardeencabeinst SET lngCantiActual = COALESCE(lngCantiActual, 0) - 1" + lote,  // 8
            "UPDATE tblInsumos_CantiMinXIPS SET lngCantiActual_Ofi = COALESCE(lngCantiActual_Ofi, 0) - 1"
            " WHERE strCodPrestador = ? AND strCodInsumo = ? AND strTipoInsumo = ?",  // 9
            "SELECT lngSaldo_Ant, lngEntradas, lngDistribuidas, lngAplicadas, lngPerdidas FROM tblResumen_MoviXBiol" +
                claveMovi,  // 10
            "UPDATE tblResumen_MoviXBiol SET lngAplicadas = ?, lngSaldo_Act = ?" + claveMovi,  // 11
            "SELECT strCodVacuna FROM tblVacunaXBiol WHERE strCodBiol = ? AND logResumen = ? ORDER BY strCodVacuna",  // 12
            "SELECT intEdad_I, strMedida_Edad_I, intEdad_F, strMedida_Edad_F FROM tblEsquemasVac"
            " WHERE strCodVacuna = ? AND strCodTipoApli = ? AND intValorApli = ?",  // 13
            "SELECT tblGruposEdadXVac.strCodGrupoEdad FROM tblGruposEdad_Todos INNER JOIN tblGruposEdadXVac"
            " ON tblGruposEdad_Todos.strCodGrupoEdad = tblGruposEdadXVac.strCodGrupoEdad"
            " WHERE tblGruposEdadXVac.strCodVacuna = ? AND tblGruposEdadXVac.logResumen = ?"
            " AND tblGruposEdad_Todos.intEdadIni <= ? AND tblGruposEdad_Todos.intEdadFin >= ?"
            " ORDER BY tblGruposEdadXVac.strCodGrupoEdad",  // 14
            "UPDATE tblResumenVacXVac SET lngTotAplicadas = COALESCE(lngTotAplicadas, 0) + 1" + claveResumen,  // 15
            "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio,"
            " strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac, strCodPais_Usrs,"
            " strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodEtnia, strCodGrupoPob,"
            " strSector, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, logAutomatico, lngTotAplicadas)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)",  // 16
            "SELECT strCodDiagnostico FROM tblDiagnosticosXProcedim WHERE strCodProc = ? ORDER BY strCodDiagnostico",  // 17
            "INSERT INTO tblRips_Procedim (strNumFactura, strCodPrestador, strCodTipoId, strNumDoc, strFechaProc,"
            " strNumAutori, strCodProc, strCodAmbito, strFinalidadProc, strCodPersonaAtiende, strCodDiagPpal,"
            " strCodDiagRela, strCodComplica, strFormaRealizacion, strValorProcedimiento, CodVac, TipoAplic, NumAplic,"
            " CodBiol, intValorEdad, strUnidadMediEdad, strCodAdmin, strCodTipoUsr, strSexo, logEmbarazada,"
            " strCodConglomerado, strNomVacunador, strCodEtnia, strCodGrupoPob)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",  // 18
            "SELECT COUNT(*) FROM tblRips_Usuarios WHERE strNumDoc = ? AND strCodTipoId = ?",  // 19
            "INSERT INTO tblRips_Usuarios (strCodTipoId, strNumDoc, strCodAdmin, strCodTipoUsr, strApellido1,"
            " strApellido2, strNombre1, strNombre2, intValorEdad, strUnidadMediEdad, strSexo, strCodDepto, strCodMpio,"
            " strZona) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",  // 20
            "SELECT strNetoAPagar FROM tblRips_Facturas WHERE strCodIPS = ? AND strNumFac = ? AND strCodAdmin = ?",  // 21
            "UPDATE tblRips_Facturas SET strNetoAPagar = ? WHERE strCodIPS = ? AND strNumFac = ? AND strCodAdmin = ?",  // 22
            "SELECT g.strCodGrupoEdad, g.intEdadIni, g.intEdadFin, g.strGenero, g.strEmbarazadas FROM tblEsquemasTer e"
            " INNER JOIN tblGruposEdad_Todos g ON e.strCodGrupoEdad = g.strCodGrupoEdad WHERE g.strMediEdad_I = ?"
            " AND g.strMediEdad_F = ? AND e.logHistoria = ? GROUP BY g.strCodGrupoEdad, g.intEdadIni, g.intEdadFin,"
            " g.strGenero, g.strEmbarazadas ORDER BY g.strCodGrupoEdad",  // 23
            "INSERT INTO tblTransacciones_Usrs (dtmFecha, dtmHora, strNomUsr, strDescripcion) VALUES (?, ?, ?, ?)",  // 24
            "SELECT COUNT(*) FROM tblEsquemasTer WHERE strCodGrupoEdad = ? AND logResumen = ?",  // 25
            "INSERT INTO tblRips_Facturas (strCodIPS, strNomIPS, strTipoId, strNumId, strNumFac, strFechaFac,"
            " strFechaIni, strFechaFin, strCodAdmin, strNomAdmin, strPlanBenef, strNumPoliza, strVrPagoComp,"
            " strVrComision, strVrDescto, strNetoAPagar) VALUES (?, ?, 'NI', ?, ?, ?, '', '', ?, ?, '', '', '', '', '', ?)",  // 26
            "UPDATE tblRips_Usuarios SET strCodAdmin = ?, strCodTipoUsr = ?, strApellido1 = ?, strApellido2 = ?,"
            " strNombre1 = ?, strNombre2 = ?, intValorEdad = ?, strUnidadMediEdad = ?, strSexo = ?, strCodDepto = ?,"
            " strCodMpio = ?, strZona = ? WHERE strCodTipoId = ? AND strNumDoc = ?",  // 27
        };
        for (const QString& texto : sql)
            id_.push_back(n_.preparar(texto));
        // On the desktop engine IMMEDIATE takes the write lock at the start, so the reads that
        // later writes depend on cannot be overtaken by another writer. On the server the lot's
        // row is locked by statement 5 instead.
        inicio_ = n_.preparar(servidor_ ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        confirmar_ = n_.preparar(QStringLiteral("COMMIT"));
        deshacer_ = n_.preparar(QStringLiteral("ROLLBACK"));
        if (!n_.ok())
            std::fprintf(stderr, "preparar las sentencias de la ruta\n");
        return n_.ok();
    }

    // Runs statement i with its values; the rows of a read go to the visitor as for
    // Nativa. Returns the rows read, or changed by a write; -1 on failure.
    template <class F>
    int ejecutar(int i, const QVariantList& valores, F&& fila)
    {
        int leidas = 0;
        if (!n_.ejecutar(id_[size_t(i)], valoresTexto(valores), [&](auto&& valor, int cols) {
                fila(valor, cols);
                ++leidas;
            })) {
            // Only the first failure of a dose is printed. ok_ stays false until the next dose
            // begins, and the statements that fail after the first, often because of it, stay
            // quiet.
            if (ok_)
                std::fprintf(stderr, "sentencia %d: %s\n", i, n_.error().constData());
            ok_ = false;
            return -1;
        }
        return leidas + n_.cambios();
    }
    int ejecutar(int i, const QVariantList& valores)
    {
        // Reads the first column of each row and keeps the compiler from dropping the read, so
        // that a query whose result is not needed still pays for fetching it.
        return ejecutar(i, valores, [](auto&& valor, int) { benchmark::DoNotOptimize(valor(0)); });
    }

    // Gives one dose in one transaction. The statements do not stop at a failure: ok_ records it,
    // the rest still run, and the end chooses between commit and rollback. Values go by position,
    // so each list must follow the placeholders of its statement.
    bool dosis(const RegistroVacunacionActual& r)
    {
        const PacienteActual& p = r.paciente;
        const DosisActual& d = r.dosis;
        const QString fecha = d.fechaAplicacion();
        const int ano = fecha.left(4).toInt(), mes = fecha.mid(5, 2).toInt();
        const std::optional<ModUsrVacunacion::Edad> edad =
            ModUsrVacunacion::EdadEntre(leerFecha(p.fechaNacimiento()), leerFecha(fecha));
        // When no age comes out of the two dates, the value 0 and the unit 1 are written, so the
        // statements that take an age always have both.
        const int e = edad ? edad->valor : 0;
        const QString u = edad ? edad->unidad : QStringLiteral("1");
        // Sets ok_ anew for each dose from the result of the BEGIN itself, so a failure of an
        // earlier dose does not count against this one.
        ok_ = n_.ejecutar(inicio_);
        ejecutar(0, {d.gCodIPS_R, p.txtDocIdentidad, p.gCodTipoId, p.gCodAdmin, e, u, false, d.txtNumFac, p.gCodTipoUsr,
                     fecha, QString(""), d.gAplCodVacunaReg, "D", 1, d.cmbVacunador, "", "", "", "", d.gAplCodLote, "",
                     d.gAplCodBiolReg, true, "1", "", 1000.0, "", "", "", "", "", "O", p.gCodEtnia, p.gCodGrupoPob, ""});
        const QVariantList cita{fecha, d.gCodPais_R, d.gCodDepto_R, d.gCodMpio_R, d.gCodIPS_R, p.txtDocIdentidad,
                                p.gCodTipoId, d.gAplCodVacunaReg, "D", 1};
        ejecutar(1, cita);
        ejecutar(2, {kHoy, p.txtDocIdentidad, p.gCodTipoId});
        ejecutar(3, {d.gAplCodBiolReg});
        ejecutar(4, {true, ano, mes, "O", d.gCodIPS_R});
        const QVariantList lote{d.gCodIPS_R, d.gAplCodBiolReg, d.gAplCodLote, "O"};
        // On the server this read locks the lot's row until the transaction ends. Another dose
        // that locks the same lot waits here, so two cannot read the same last movement and write
        // the same consecutive and balance.
        ejecutar(5, lote);
        // These values hold when the lot has no movement yet. After the catalogue's movement
        // (consecutive 1, balance 1000000) the first dose writes consecutive 2, a balance of
        // 999999 and a value of 999999 x 1000 = 999999000.
        qint64 consecutivo = 1;
        double saldo = 0;
        ejecutar(6, lote, [&](auto&& valor, int) {
            consecutivo = QByteArray(valor(0)).toLongLong() + 1;
            saldo = QByteArray(valor(1)).toDouble();
        });
        ejecutar(7, {d.gCodIPS_R, d.gAplCodBiolReg, d.gAplCodLote, d.gAplCodLab, fecha, "00", 1, 1000.0, saldo - 1,
                     (saldo - 1) * 1000.0, "BENCH", consecutivo,
                     QStringLiteral("AL USUARIO ") + p.gCodTipoId + " " + p.txtDocIdentidad, "O", kHoy});
        ejecutar(8, lote);
        ejecutar(9, {d.gCodIPS_R, d.gAplCodBiolReg, "B"});
        const QVariantList movi{true, ano, mes, d.gAplCodBiolReg, "O", d.gCodIPS_R, d.gCodPais_R, d.gCodRegion_R,
                                d.gCodDepto_R, d.gCodSubReg_R, d.gCodMpio_R};
        qint64 aplicadas = 0;
        // valor(3) is lngAplicadas by its place in the SELECT of statement 10; with the columns in
        // another order a different total would be counted up. In statement 11 the two new values
        // go before the key, as the SET comes before the WHERE.
        ejecutar(10, movi, [&](auto&& valor, int) { aplicadas = QByteArray(valor(3)).toLongLong(); });
        ejecutar(11, QVariantList{aplicadas + 1, -aplicadas - 1} + movi);
        ejecutar(12, {d.gAplCodBiolReg, true});
        ejecutar(13, {d.gAplCodVacunaReg, "D", 1});
        ejecutar(14, {d.gAplCodVacunaReg, true, e, e});
        // An empty gCodAdmin becomes EPS000 in the summary key only; the record and the service
        // record keep it empty. The age group is the fixed GBN, so what statement 14 finds is read
        // but not used.
        const QVariantList clave{d.gCodPais_R, d.gCodRegion_R, d.gCodDepto_R, d.gCodSubReg_R, d.gCodMpio_R, d.gCodIPS_R,
                                 p.gCodAdmin.isEmpty() ? QStringLiteral("EPS000") : p.gCodAdmin, p.gCodTipoUsr, ano,
                                 mes, p.gUsrCodPais, p.gUsrCodRegion, p.gUsrCodDepto, p.gUsrCodSubReg, p.gUsrCodMpio,
                                 p.gCodEtnia, p.gCodGrupoPob, "O", d.gAplCodVacunaReg, "D", 1, "GBN", true};
        // Update first, insert only if no row was changed: the first dose of a key creates its row
        // with a total of 1 and the second raises it to 2. A failed update returns -1, not 0, so
        // it does not lead to an insert.
        if (ejecutar(15, clave) == 0)
            ejecutar(16, clave);
        ejecutar(17, {QString("")});
        ejecutar(18, {d.txtNumFac, d.gCodIPS_R, p.gCodTipoId, p.txtDocIdentidad, ModUsrVacunacion::FechaRips(fecha), "",
                      "", "1", "3", "", "", "", "", "", "1000", d.gAplCodVacunaReg, "D", 1, d.gAplCodBiolReg, e, u,
                      p.gCodAdmin, p.gCodTipoUsr, p.optM ? "M" : "F", false, "", d.cmbVacunador, p.gCodEtnia,
                      p.gCodGrupoPob});
        // The person's service-record row: brought up to date when it is there (the
        // generated registry has one for every person), added otherwise.
        qint64 usuarios = 0;
        ejecutar(19, {p.txtDocIdentidad, p.gCodTipoId},
                 [&](auto&& valor, int) { usuarios = QByteArray(valor(0)).toLongLong(); });
        // The twelve values that statements 20 and 27 list in the same order. The person's two key
        // values go before them in the INSERT and after them in the UPDATE, where the WHERE comes
        // last.
        const QVariantList datosUsuario{p.gCodAdmin, p.gCodTipoUsr, p.txtApellido1, "", p.txtNombre1, "", e, u,
                                        p.optM ? "M" : "F", p.gUsrCodDepto, p.gUsrCodMpio, "U"};
        if (usuarios > 0)
            ejecutar(27, datosUsuario + QVariantList{p.gCodTipoId, p.txtDocIdentidad});
        else
            ejecutar(20, QVariantList{p.gCodTipoId, p.txtDocIdentidad} + datosUsuario);
        const QVariantList factura{d.gCodIPS_R, d.txtNumFac, p.gCodAdmin};
        // A value of -1 means that no invoice was found, so one with a net amount of 0 still
        // counts as present. Every dose carries the invoice number F1: the first for an
        // institution and gCodAdmin inserts it with 1000, and the next with the same two raises it
        // to 2000.
        double neto = -1;
        ejecutar(21, factura, [&](auto&& valor, int) { neto = QByteArray(valor(0)).toDouble(); });
        if (neto >= 0)
            ejecutar(22, QVariantList{QString::number(neto + 1000)} + factura);
        else
            ejecutar(26, {d.gCodIPS_R, d.cmbIPS_R, d.strNitIPS, d.txtNumFac, ModUsrVacunacion::FechaRips(fecha),
                          p.gCodAdmin, "", "1000"});
        ejecutar(23, {"M", "M", true});
        ejecutar(24, {kHoy, "12:00:00", "BENCH", "APLICO LA VACUNA"});
        // The second run binds the same values and leaves the appointment as the first one did;
        // what it adds is its cost.
        ejecutar(1, cita);
        ejecutar(25, {"0000", true});
        // The dose counts as given only if the commit itself succeeds. The rollback leaves no part
        // of a failed dose behind, neither in the tables that are counted nor in the balances that
        // the next dose reads.
        if (ok_)
            return n_.ejecutar(confirmar_);
        n_.ejecutar(deshacer_);
        return false;
    }

private:
    Nativa n_;
    bool servidor_;
    bool ok_ = true;
    // Holds the prepared ids in the order of the SQL list, so that id_[15] is statement 15.
    std::vector<int> id_;
    int inicio_ = -1, confirmar_ = -1, deshacer_ = -1;
};

void BM_RutaDosis_SQL(benchmark::State& state, Motor* m)
{
    if (!listo(*m)) {
        state.SkipWithError("registro");
        return;
    }
    // Built after listo, since the statements can be prepared only once the tables exist. From
    // here two connections are open on the registry: the shared one finds the persons and counts
    // rows, and this one writes the doses.
    RutaSql ruta(m->parametros);
    if (!ruta.preparar()) {
        state.SkipWithError("prepare");
        return;
    }
    const qint64 antes = filasDeLasDosis();
    for (auto _ : state) {
        state.PauseTiming();
        RegistroVacunacionActual r;
        const bool hay = siguientePersona(*m, m->sitios[1], r);
        state.ResumeTiming();
        if (!hay || !ruta.dosis(r)) {
            state.SkipWithError("la dosis no se registró");
            return;
        }
    }
    // The name is that of the road, without the _SQL ending, so that the counts of both sides meet
    // under one key. The count is read through the shared connection and so sees only doses
    // already committed.
    mismasFilas(state, std::string("RutaDosis/") + m->letra, filasDeLasDosis() - antes);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Declared before the benchmarks run and destroyed when main returns, so the folder, with what
    // was written in it, lasts through all of them.
    QTemporaryDir carpeta;
    // The same name that the bare statements write as a literal in their movements and
    // transactions.
    gNombreUsuario = QStringLiteral("BENCH");
    for (const auto& [letra, registro] :
         registrosPedidos(carpeta.path(), gBasesServidor, QStringLiteral("vk_bench_dosis"))) {
        auto m = std::make_unique<Motor>();
        m->letra = letra;
        m->parametros = registro;
        m->opciones.personas = personasPedidas();
        gMotores.push_back(std::move(m));
    }
    for (auto& m : gMotores) {
        // Each dose goes to the next person, the road's first and then the bare
        // statements': a person given the bench vaccine twice would break the
        // record's key, so a side gives at most half the registry's persons.
        const int dosis = std::clamp(m->opciones.personas / 2, 1, 2000);
        const std::string sufijo = std::string("/") + m->letra;
        // The number of doses is fixed, since the library would otherwise choose it from the time
        // taken: the two sides would differ in rows and could run past the persons available. A
        // registry of 100000 persons gives 2000 doses a side, and one of 600 gives 300.
        benchmark::RegisterBenchmark(("RutaDosis" + sufijo).c_str(), BM_RutaDosis, m.get())
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(dosis);
        benchmark::RegisterBenchmark(("RutaDosis_SQL" + sufijo).c_str(), BM_RutaDosis_SQL, m.get())
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(dosis);
    }
    return correrYTerminar(gBasesServidor);
}
