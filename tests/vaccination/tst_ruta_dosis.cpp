// The road of one dose on both engines: everything a dose writes, in one
// transaction; its reversal; a failure at each write leaving the data as it was;
// the closed month and the missing lot.
#include "AvisosModulo.h"
#include "BaseDatosPrueba.h"
#include "ConsultaPrueba.h"
#include "FixturaDosis.h"
#include "Fechas.h"
#include "MensajesGuionados.h"

#include <QSemaphore>
#include <QTest>

#include <thread>

using namespace vk;
using namespace vk::prueba;
using namespace vk::ModUsrVacunacion;

namespace {

// The date of each dose in these tests, in the yyyy/mm/dd text form the tables use. Many expected
// values follow from it: month 3 of 2024 in the summaries, "15/03/2024" in the service records,
// and an age of 2 months for a child born on 2024/01/10. The closed month and the other
// workstation's rows repeat it as literals, so a new date has to be carried there too.
const QString kFecha = QStringLiteral("2024/03/15");

// The vaccines, the biological with its procedure, the age groups and schedules,
// the lots, the person RC 1001 (born 2024/01/10, population group 9), two
// appointments for the dose and, with `contado`, the person counted in the
// completed-schedule summary of February at the other institution.
bool escenario(bool contado)
{
    // The user name is set here because the kardex check expects "OPERADORA" in strPersonaMovi.
    gSuperUsuario = false;
    gNombreUsuario = QStringLiteral("OPERADORA");
    // The && chain stops at the first insert that fails, and the false result ends the test at its
    // QVERIFY. The starting numbers matter later: lot L1 has 10 units at 1250.5 with a stock of 10
    // official and 5 private, and the syringe lot has 20. With `contado`, two summary rows are
    // equal except for their total and logAutomatico: 3 in the automatic one and 7 in the other. A
    // wrong filter on the automatic mark would therefore show as a change in the 7.
    return instituciones() && vacunaConCuentas("VPEN", "PENTAVALENTE", 3, 0, 0) &&
           entradaEsquema("VPEN", "D", 1, 0, " ", 2, "M", 11, "M") &&
           entradaEsquema("VPEN", "D", 2, 2, "M", 4, "M", 11, "M") &&
           entradaEsquema("VPEN", "D", 3, 2, "M", 6, "M", 11, "M") && vacunaConCuentas("VHB", "HEPATITIS B", 2, 0, 1) &&
           entradaEsquema("VHB", "A", 1, 0, " ", 0, "D", 29, "D") &&
           entradaEsquema("VHB", "D", 1, 0, " ", 2, "M", 11, "M") &&
           entradaEsquema("VHB", "D", 2, 2, "M", 4, "M", 11, "M") &&
           biologico("BPENTA", "PENTAVALENTE", {{"VPEN", true}, {"VHB", true}}, "993102") &&
           grupoEdad("G000", "MENORES DE UN AÑO", 0, 0, "A", "A", "A") && grupoVacuna("VPEN", "G000", true, false) &&
           grupoVacuna("VHB", "G000", true, false) && grupoEdad("G011", "0 A 11 MESES", 0, 11, "M", "A", "A") &&
           esquemaTer("G011", "VPEN", "D", 1, true, false) &&
           grupoEdad("0000", "MENORES DE UN AÑO", 0, 11, "M", "A", "A") &&
           esquemaTer("0000", "VPEN", "D", 3, false, true) && lote("BPENTA", "L1", "B", "O", 10, 1250.5, 10, 5) &&
           jeringa("J01", "JERINGA 1 ML") && lote("J01", "LJ1", "J", "O", 20, 100, 20, 0) &&
           personaRegistro("RC", "1001", "2024/01/10", "F", "2", 9) &&
           fijar(QStringLiteral("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                " dtmFechaCita, strNumDoc, strTipoDoc, strCodVacuna, strTipoAplic, intNumApli)"
                                " VALUES ('057', '05', '001', ?, '2024/03/10', '1001', 'RC', 'VPEN', 'D', 1)"),
                 {kIps}) &&
           fijar(QStringLiteral("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                " dtmFechaCita, strNumDoc, strTipoDoc, strCodVacuna, strTipoAplic, intNumApli)"
                                " VALUES ('057', '05', '001', ?, '2024/03/12', '1001', 'RC', 'VPEN', 'D', 1)"),
                 {kOtraIps}) &&
           (!contado ||
            (fijar(QStringLiteral("INSERT INTO tblEsqTerResumenXUsr (strCodIps, strCodRegimen, strCodAdmin, strCodEtnia,"
                                  " strCodGrupoPob, strNumDoc, strCodTipoId, strCodGEdad, intAño, intMes)"
                                  " VALUES (?, '2', 'EPS000', 6, 9, '1001', 'RC', '0000', 2024, 2)"),
                   {kOtraIps}) &&
             fijar(QStringLiteral("INSERT INTO tblResumen_EsqTer (strCodPais, strCodRegion, strCodDepto, strCodSubReg,"
                                  " strCodMpio, strCodPrestador, strCodTipoUsr, strCodAdmin, intAño, intMes,"
                                  " strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs,"
                                  " strCodMpio_Usrs, strCodGredad, lngTotal, logAutomatico, strCodEtnia, strCodGrupoPob)"
                                  " VALUES ('057', '01', '05', '01', '001', ?, '2', 'EPS000', 2024, 2, '057', '01',"
                                  " '05', '01', '001', '0000', ?, ?, 6, 9)"),
                   {kOtraIps, 3, true}) &&
             fijar(QStringLiteral("INSERT INTO tblResumen_EsqTer (strCodPais, strCodRegion, strCodDepto, strCodSubReg,"
                                  " strCodMpio, strCodPrestador, strCodTipoUsr, strCodAdmin, intAño, intMes,"
                                  " strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs,"
                                  " strCodMpio_Usrs, strCodGredad, lngTotal, logAutomatico, strCodEtnia, strCodGrupoPob)"
                                  " VALUES ('057', '01', '05', '01', '001', ?, '2', 'EPS000', 2024, 2, '057', '01',"
                                  " '05', '01', '001', '0000', ?, ?, 6, 9)"),
                   {kOtraIps, 7, false})));
}

// The dose of VPEN "D" 1 from lot L1 with a syringe of LJ1, invoice F-1 for 15000.
RegistroVacunacionActual dosisPenta()
{
    // The record is built anew on each call because RegistrarDosis writes into it on success, for
    // example the update date and the schedule option. Tests change single fields of the copy they
    // receive.
    RegistroVacunacionActual r =
        registro("RC", "1001", "2024/01/10", "VPEN", "PENTAVALENTE", "BPENTA", "L1", kFecha);
    conJeringa(r, "J01", "LJ1");
    r.paciente.gCodGrupoPob = 9;
    // The age is given as text and is not worked out here, so it has to agree with the birth date
    // and kFecha: from 10 January to 15 March is 2 full months.
    r.paciente.txtEdad = QStringLiteral("2");
    r.paciente.lbl_MediEdad = QStringLiteral("Mes(es)");
    r.dosis.gAplTipoApli = QStringLiteral("D");
    r.dosis.gAplNumApli = 1;
    r.dosis.txtDosis_R = QStringLiteral("1");
    r.dosis.gAplCodBiol = QStringLiteral("993102");
    // Each record from this function carries the same invoice number, so several doses for the
    // same insurer fall on one invoice row and their values add up there.
    r.dosis.txtNumFac = QStringLiteral("F-1");
    r.dosis.txtVrProc = QStringLiteral("15000");
    return r;
}

// What a dose changes outside its own history rows, as one comparable list.
QStringList estado()
{
    // The position of each value is part of the contract: rutaCompleta reads entries 2 to 8 by
    // index, so new queries belong at the end. COALESCE turns the sum of an empty table into 0,
    // which makes a missing summary row equal to one that went back to zero. Lot headers are
    // picked by product alone, so each names a single value while the product has one lot, as
    // escenario leaves it. Movements, appointments and log lines are not in the list; tests that
    // need them query them apart.
    return {
        texto("SELECT COUNT(*) FROM tblHistoria_Vac"),
        texto("SELECT COALESCE(SUM(lngTotAplicadas), 0) FROM tblResumenVacXVac"),
        texto("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodProducto = 'BPENTA'"),
        texto("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodProducto = 'J01'"),
        texto("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodInsumo = 'BPENTA'"),
        texto("SELECT lngCantiActual_Pri FROM tblInsumos_CantiMinXIPS WHERE strCodInsumo = 'BPENTA'"),
        texto("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodInsumo = 'J01'"),
        texto("SELECT COALESCE(SUM(lngAplicadas), 0) FROM tblResumen_MoviXBiol"),
        texto("SELECT COALESCE(SUM(lngAplicadas), 0) FROM tblResumen_MoviXJer"),
        texto("SELECT COUNT(*) FROM tblRips_Procedim"),
        texto("SELECT COUNT(*) FROM tblRips_Usuarios"),
        texto("SELECT COUNT(*) FROM tblRips_Facturas"),
        texto("SELECT COALESCE(SUM(lngTotal), 0) FROM tblResumen_EsqTer"),
        texto("SELECT COUNT(*) FROM tblEsqTerResumenXUsr"),
    };
}

// A user who reads the failure box at leisure: while it waits for the click, another
// workstation writes the lot the dose drew from (it would wait, then fail, if the
// dose's transaction still held the row or the file).
class MensajesConOtraEstacion : public MensajesGuionados {
public:
    // The connection is borrowed, not owned. It has to be open before the first box appears and
    // has to outlive this object, so the test declares it first.
    explicit MensajesConOtraEstacion(Conexion& otra) : otra_(otra) {}
    // This runs inside the call that shows the box, which is the moment to be measured: whatever
    // the dose still holds then would be held for as long as a user takes to click. Boxes with a
    // title other than "Error" go straight to the base class.
    Respuesta mostrar(const QString& texto, Icono icono, Botones botones, const QString& titulo) override
    {
        if (titulo == QLatin1String("Error")) {
            // The depth is that of the connection the dose uses, not of the second one. 0 means
            // its transaction had ended before the box was shown.
            profundidades.append(gConexion.profundidadTransaccion());
            // Setting strCodlab to itself leaves the data as it was but still needs the right to
            // write the row, so a lock held by the dose would block it. On failure the engine's
            // own text is stored instead of "escribió", and the comparison in the test then prints
            // the reason.
            escrituras.append(otra_.ejecutar(QStringLiteral("UPDATE tblKardeencabeinst SET strCodlab = strCodlab"
                                                            " WHERE strCodProducto = 'BPENTA'"))
                                  ? QStringLiteral("escribió")
                                  : Err().descripcion);
        }
        // The base class still records the box and gives the scripted answer, so textos() and
        // ultimo() work as in the other tests.
        return MensajesGuionados::mostrar(texto, icono, botones, titulo);
    }
    // Both lists get one entry for each error box, in the same order. Their length therefore also
    // shows how many boxes were seen.
    QList<int> profundidades;
    QStringList escrituras;

private:
    Conexion& otra_;
};

}  // namespace

// Each test is a pair: the function ending in _data gives the rows, and Qt Test runs the other
// once for each row. A test opens its engine, fills it through escenario, builds a record with
// dosisPenta, calls RegistrarDosis or RevertirDosis, and then reads the tables through gConexion,
// the same connection the tested code works on.
class TstRutaDosis : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Qt Test calls init before and cleanup after each data row, also when a QVERIFY has left the
    // test early. That is why the connection is closed in cleanup and not at the end of each test:
    // the next row would otherwise start with the previous engine still open.
    void init() { reiniciarTodo(); }
    void cleanup() { gConexion.cerrar(); }

    void rutaCompleta_data() { VK_DATOS_MOTORES(); }
    // This is the detailed check of a successful dose, table by table. The later tests lean on it
    // and compare mostly through estado(). The person is already counted in February, so the
    // withdrawal from that summary is covered as well.
    void rutaCompleta()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(true));
        MensajesGuionados mensajes;
        RegistroVacunacionActual r = dosisPenta();
        AvisosModulo avisos;
        QVERIFY2(RegistrarDosis(r, avisos), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        // The road shows nothing: it hands its messages back for the window to show.
        QVERIFY(mensajes.vistos().isEmpty());
        // The comparison covers the order and the number of messages, so an extra warning would
        // fail here too.
        QCOMPARE(avisos.textos(), QStringList({"Aplicación registrada exitosamente", "Transacción exitosa."}));
        QCOMPARE(avisos.lista().value(0).icono, Icono::Informacion);

        // The dose and the other vaccine of the biological, on the dose's date and lot.
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("2"));
        // The biological covers both vaccines, so one application gives two history rows. For VHB
        // the schedule also has an "A" 1 that ends at 29 days; at 2 months the child is past it
        // and inside "D" 1, which runs from 2 to 11 months.
        for (const char* vacuna : {"VPEN", "VHB"}) {
            const auto f = gConexion.primeraFila(
                QStringLiteral("SELECT * FROM tblHistoria_Vac WHERE strCodVacuna = ? AND strCodTipoApli = 'D'"
                               " AND intValorApli = 1"),
                {vacuna});
            // QVERIFY2 returns from the test when it fails, so the reads below never touch an
            // empty optional. The vaccine code as message tells which turn of the loop failed.
            QVERIFY2(f.has_value(), vacuna);
            QCOMPARE(f->texto(u"strFechaVacuna"), kFecha);
            QCOMPARE(f->texto(u"strCodLote"), QStringLiteral("L1"));
            QCOMPARE(f->texto(u"strNumFactura"), QStringLiteral("F-1"));
            QCOMPARE(f->real(u"dblValorProcedimiento"), 15000.0);
            QVERIFY(f->logico(u"logAplic"));
            QCOMPARE(f->texto(u"strSectorBiol"), QStringLiteral("O"));
            QCOMPARE(f->entero(u"intValorEdad"), 2);
            // This "2" is the stored code for the unit given as "Mes(es)" in the record. It is
            // equal to the age of 2 in the line above by chance, so a change of age must not
            // change it.
            QCOMPARE(f->texto(u"strUnidadMediEdad"), QStringLiteral("2"));
        }
        // The dose keeps its own type and number after the pass over the other vaccines.
        QCOMPARE(r.dosis.gAplTipoApli, QStringLiteral("D"));
        QCOMPARE(r.dosis.gAplNumApli, 1);

        // Kardex: one "00" movement per lot, consecutive and balance from the lot's last.
        for (const auto& [producto, saldo] : QList<QPair<QString, int>>{{"BPENTA", 9}, {"J01", 19}}) {
            // Movement 1 of each lot is the opening one left by escenario, so the dose has to be
            // number 2. The balances are 10 - 1 = 9 for the biological and 20 - 1 = 19 for the
            // syringe.
            const auto m = gConexion.primeraFila(
                QStringLiteral("SELECT * FROM tblKardMoviInst WHERE strCodProd = ? AND lngConsecutivo = 2"), {producto});
            QVERIFY(m.has_value());
            QCOMPARE(m->texto(u"strCodTipomovi"), QStringLiteral("00"));
            QCOMPARE(m->entero(u"lngCantiuni"), 1);
            QCOMPARE(int(m->real(u"lngSaldoUni")), saldo);
            QCOMPARE(m->texto(u"strObservaciones"), QStringLiteral("AL USUARIO RC 1001"));
            // The movement carries two dates: the dose's own date here, and in dtmFechaSistema the
            // day on which the test runs.
            QCOMPARE(m->texto(u"strFechamov"), kFecha);
            QCOMPARE(m->texto(u"strPersonaMovi"), QStringLiteral("OPERADORA"));
            QCOMPARE(m->texto(u"dtmFechaSistema"), textoFecha(QDate::currentDate()));
        }
        QCOMPARE(texto("SELECT lngSaldoValor FROM tblKardMoviInst WHERE strCodProd = 'BPENTA' AND lngConsecutivo = 2")
                     .toDouble(),
                 9 * 1250.5);
        // Two opening movements plus one for each lot make 4. The biological is drawn once,
        // although the dose wrote two history rows.
        QCOMPARE(texto("SELECT COUNT(*) FROM tblKardMoviInst"), QStringLiteral("4"));
        const QStringList despues = estado();
        QCOMPARE(despues[2], QStringLiteral("9"));   // header of the biological's lot
        QCOMPARE(despues[3], QStringLiteral("19"));  // header of the syringe's lot
        QCOMPARE(despues[4], QStringLiteral("9"));   // stock of the official sector
        QCOMPARE(despues[5], QStringLiteral("5"));   // the other sector untouched
        QCOMPARE(despues[6], QStringLiteral("19"));
        QCOMPARE(despues[7], QStringLiteral("1"));   // applied in both movement summaries
        QCOMPARE(despues[8], QStringLiteral("1"));

        // One dose on the exact key of each summary vaccine.
        const Filas resumen = gConexion.consultar(
            QStringLiteral("SELECT * FROM tblResumenVacXVac ORDER BY strCodVacuna"));
        // The size is checked before the elements are read by index, and ORDER BY in the query
        // makes VHB the first row on both engines.
        QCOMPARE(resumen.size(), 2);
        QCOMPARE(resumen[0].texto(u"strCodVacuna"), QStringLiteral("VHB"));
        QCOMPARE(resumen[1].texto(u"strCodVacuna"), QStringLiteral("VPEN"));
        for (const Fila& f : resumen) {
            QCOMPARE(f.entero(u"lngTotAplicadas"), 1);
            QCOMPARE(f.texto(u"strCodPrestador"), kIps);
            QCOMPARE(f.texto(u"strCodAdmin"), QStringLiteral("EPS000"));
            QCOMPARE(f.texto(u"strCodTipoUsr"), QStringLiteral("2"));
            QCOMPARE(f.entero(u"intAñoResVac"), 2024);
            QCOMPARE(f.entero(u"intMesResVac"), 3);
            QCOMPARE(f.texto(u"strCodTipoApli"), QStringLiteral("D"));
            QCOMPARE(f.entero(u"intNumApli"), 1);
            // G000 goes from 0 to 0 years. G011 and 0000 also hold a child of 2 months, but
            // escenario ties them to the completed-schedule tables through esquemaTer and not to
            // these vaccines through grupoVacuna.
            QCOMPARE(f.texto(u"strCodGredad"), QStringLiteral("G000"));
            QCOMPARE(f.texto(u"strSector"), QStringLiteral("O"));
            QCOMPARE(f.entero(u"strCodGrupoPob"), 9);
            QCOMPARE(f.texto(u"strCodMpio_Usrs"), QStringLiteral("001"));
            QVERIFY(f.logico(u"logAutomatico"));
        }

        // Service records: dd/mm/yyyy, the value, regime "7" only in the user row.
        const auto proc = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblRips_Procedim"));
        QVERIFY(proc.has_value());
        // The tables of service records turn the date around: "2024/03/15" in the dose becomes
        // "15/03/2024" here and in the invoice.
        QCOMPARE(proc->texto(u"strFechaProc"), QStringLiteral("15/03/2024"));
        QCOMPARE(proc->texto(u"strValorProcedimiento"), QStringLiteral("15000"));
        QCOMPARE(proc->texto(u"strCodProc"), QStringLiteral("993102"));
        QCOMPARE(proc->texto(u"CodBiol"), QStringLiteral("BPENTA"));
        QCOMPARE(proc->texto(u"strCodTipoUsr"), QStringLiteral("2"));
        QCOMPARE(proc->texto(u"strFinalidadProc"), QStringLiteral("3"));
        const auto usuario = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblRips_Usuarios"));
        QVERIFY(usuario.has_value());
        QCOMPARE(usuario->texto(u"strCodTipoUsr"), QStringLiteral("7"));
        QCOMPARE(usuario->texto(u"strZona"), QStringLiteral("U"));
        QCOMPARE(usuario->texto(u"strUnidadMediEdad"), QStringLiteral("2"));
        const auto factura = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblRips_Facturas"));
        QVERIFY(factura.has_value());
        QCOMPARE(factura->texto(u"strNetoAPagar"), QStringLiteral("15000"));
        QCOMPARE(factura->texto(u"strFechaFac"), QStringLiteral("15/03/2024"));
        QCOMPARE(factura->texto(u"strNumId"), QStringLiteral("890900001"));

        // The adequate schedule, the person's stamp, the log line.
        QCOMPARE(texto("SELECT logEsquemaCompleto FROM tblUsuarios WHERE strNumDoc = '1001'").toLower(),
                 gConexion.esServidor() ? QStringLiteral("true") : QStringLiteral("1"));
        // Index 0 is the option set after this dose; the reversal test expects index 1 instead.
        QVERIFY(r.paciente.optEsquema[0]);
        QCOMPARE(r.paciente.txtFechaAct, textoFecha(QDate::currentDate()));
        // The date in the record and the one in the table have to be the same, since the record
        // goes on being used after the save.
        QCOMPARE(texto("SELECT dtmFechAct FROM tblUsuarios WHERE strNumDoc = '1001'"), r.paciente.txtFechaAct);
        QCOMPARE(texto("SELECT strDescripcion FROM tblTransacciones_Usrs"),
                 QStringLiteral("APLICO LA VACUNA PENTAVALENTE D-1 AL USUARIO RC 1001"));

        // The appointment at this institution only.
        QCOMPARE(texto("SELECT dtmFechaCumplida FROM tblCitas WHERE strCodPrestador = ?", {kIps}), kFecha);
        QCOMPARE(texto("SELECT COALESCE(dtmFechaCumplida, '') FROM tblCitas WHERE strCodPrestador = ?", {kOtraIps}),
                 QString());

        // Counted in February at the other institution, and no longer complete: out of that row.
        QCOMPARE(texto("SELECT lngTotal FROM tblResumen_EsqTer WHERE logAutomatico = ?", {true}), QStringLiteral("2"));
        // The row with logAutomatico false has the same key values otherwise and has to keep its
        // 7, while the automatic one goes from 3 to 2.
        QCOMPARE(texto("SELECT lngTotal FROM tblResumen_EsqTer WHERE logAutomatico = ?", {false}), QStringLiteral("7"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblEsqTerResumenXUsr"), QStringLiteral("0"));
    }

    // The same summary key twice gives one row with 2; another sector, another row.
    void mismaClaveSuma_data() { VK_DATOS_MOTORES(); }
    // Three people receive the same dose. 1001 and 1002 share each part of the summary key, so
    // their doses meet in one row, while 1003 takes a lot of the private sector and differs in
    // strSector.
    void mismaClaveSuma()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(false));
        // Regime "2" and population group 9 repeat those of person 1001. Both are parts of the
        // summary key, so another value here would split the rows the test expects to be joined.
        QVERIFY(personaRegistro("RC", "1002", "2024/01/12", "F", "2", 9));
        QVERIFY(personaRegistro("RC", "1003", "2024/01/12", "F", "2", 9));
        QVERIFY(lote("BPENTA", "L2", "B", "P", 10, 1000, 10, 5));
        MensajesGuionados mensajes;
        for (const char* numero : {"1001", "1002", "1003"}) {
            RegistroVacunacionActual r = dosisPenta();
            r.paciente.txtDocIdentidad = QLatin1String(numero);
            // The sector options and the lot have to change together, because L2 exists in sector
            // "P" and L1 in "O". The lot is held in two fields of the record, and both receive the
            // new value.
            if (QLatin1String(numero) == QLatin1String("1003")) {
                r.dosis.optOficial_B = false;
                r.dosis.optPrivado_B = true;
                r.dosis.gAplCodLote = r.dosis.txtLoteBiol = QStringLiteral("L2");
            }
            AvisosModulo avisos;
            QVERIFY2(RegistrarDosis(r, avisos), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        }
        QCOMPARE(texto("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodVacuna = 'VPEN' AND strSector = 'O'"),
                 QStringLiteral("2"));
        QCOMPARE(texto("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodVacuna = 'VPEN' AND strSector = 'P'"),
                 QStringLiteral("1"));
        // Two vaccines in two sectors give 4 rows, however many doses each one holds.
        QCOMPARE(texto("SELECT COUNT(*) FROM tblResumenVacXVac"), QStringLiteral("4"));
        // Two invoices of the same number and insurer add up; the private lot keeps its own balance.
        QCOMPARE(texto("SELECT strNetoAPagar FROM tblRips_Facturas"), QStringLiteral("45000"));
        // L1 starts at 10 with movement 1, the first dose leaves 9 in movement 2 and the second
        // leaves 8 in movement 3. The dose from L2 must not enter this series.
        QCOMPARE(texto("SELECT lngSaldoUni FROM tblKardMoviInst WHERE strNroLote = 'L1' AND lngConsecutivo = 3")
                     .toDouble(),
                 8.0);
        QCOMPARE(texto("SELECT lngCantiActual_Pri FROM tblInsumos_CantiMinXIPS WHERE strCodInsumo = 'BPENTA'"),
                 QStringLiteral("4"));
    }

    // A summary vaccine of the biological whose summary groups leave the dose's age out:
    // the dose is saved and counted for the other vaccine, and after the commit the user
    // learns which vaccine at which age the summary left out. A child under one year is
    // counted only in a group from 0 to 0, so a group of 1 to 11 months counts nobody.
    void dosisSinGrupoDeResumenAvisa_data() { VK_DATOS_MOTORES(); }
    void dosisSinGrupoDeResumenAvisa()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(false));
        // The link to G000 has to go first: it takes in a child under one year, so VHB would still
        // be counted and no warning would appear. VPEN keeps its link and serves as the control.
        QVERIFY(fijar(QStringLiteral("DELETE FROM tblGruposEdadXVac WHERE strCodVacuna = 'VHB'")));
        QVERIFY(grupoEdad("G111", "DE 1 A 11 MESES", 1, 11, "M", "A", "A"));
        QVERIFY(grupoVacuna("VHB", "G111", true, false));
        MensajesGuionados mensajes;
        RegistroVacunacionActual r = dosisPenta();
        AvisosModulo avisos;
        QVERIFY2(RegistrarDosis(r, avisos), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        QVERIFY(mensajes.vistos().isEmpty());
        // The warning comes before the two success messages, and its icon is the critical one,
        // although the dose itself was saved.
        QCOMPARE(avisos.textos(),
                 QStringList({DosisSinGrupoResumen("VHB", 2, "M"), "Aplicación registrada exitosamente",
                              "Transacción exitosa."}));
        QCOMPARE(avisos.lista().value(0).icono, Icono::Critico);
        const QString aviso = avisos.textos().value(0);
        // The list above is built with the same function that writes the warning, so it would
        // match whatever the text said. These checks on literal words fix what the user actually
        // reads: the vaccine's name, the age, and the group to look for.
        QVERIFY2(aviso.startsWith("La dosis de HEPATITIS B a la edad de 2 meses no se contó en el resumen mensual"),
                 qPrintable(aviso));
        QVERIFY(aviso.contains("grupo de edad de 0 a 0"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblResumenVacXVac WHERE strCodVacuna = 'VHB'"), QStringLiteral("0"));
        QCOMPARE(texto("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodVacuna = 'VPEN'"), QStringLiteral("1"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblHistoria_Vac"), QStringLiteral("2"));
    }

    // Registered then reversed: summaries, stock and service records as before.
    void reversionDejaTodoComoAntes_data() { VK_DATOS_MOTORES(); }
    void reversionDejaTodoComoAntes()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(false));
        MensajesGuionados mensajes;
        // The list is taken after escenario and before the dose, so the lots and the stock are
        // already in it.
        const QStringList antes = estado();
        RegistroVacunacionActual r = dosisPenta();
        AvisosModulo registro;
        QVERIFY2(RegistrarDosis(r, registro), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        // Without this check the final comparison could pass for the wrong reason: if the dose had
        // changed nothing that estado() sees, equal lists would prove nothing about the reversal.
        QVERIFY(estado() != antes);
        AvisosModulo reversion;
        // The dose is named by VPEN alone, yet estado() has to go back to 0 history rows, so the
        // VHB row written by the same application must go with it.
        QVERIFY(RevertirDosis(r, DosisRegistrada{"VPEN", "D", 1, kFecha}, true, reversion));
        QVERIFY(mensajes.vistos().isEmpty());
        QCOMPARE(reversion.textos(), QStringList({"Registro eliminado exitosamente"}));
        QCOMPARE(reversion.lista().value(0).icono, Icono::Informacion);
        QCOMPARE(estado(), antes);
        // The units came back through "94" movements that continue the lot's numbering.
        const auto m = gConexion.primeraFila(
            QStringLiteral("SELECT * FROM tblKardMoviInst WHERE strCodProd = 'BPENTA' AND lngConsecutivo = 3"));
        QVERIFY(m.has_value());
        QCOMPARE(m->texto(u"strCodTipomovi"), QStringLiteral("94"));
        // Number 3 follows the opening movement 1 and the dose's movement 2, and the balance is 9
        // + 1 = 10. The return is a new movement, which is why the kardex is checked here and not
        // through estado().
        QCOMPARE(int(m->real(u"lngSaldoUni")), 10);
        QCOMPARE(m->texto(u"strObservaciones"), QStringLiteral("DEL USUARIO RC 1001"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblKardMoviInst WHERE strCodProd = 'J01' AND strCodTipomovi = '94'"),
                 QStringLiteral("1"));
        QVERIFY(r.paciente.optEsquema[1]);
        // The LIKE is needed because the log now holds the line of the registration as well as
        // that of the reversal.
        QCOMPARE(texto("SELECT strDescripcion FROM tblTransacciones_Usrs WHERE strDescripcion LIKE 'ELIMINO%'"),
                 QStringLiteral("ELIMINO APLICACION D-1 DE LA VACUNA PENTAVALENTE DEL USUARIO RC 1001"));
    }

    // A write refused anywhere on the road: nothing of the dose stays and no success is told.
    void fallaEnCadaEscritura_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        // 14 tables on two engines give 28 rows. A table newly written by the dose should be added
        // here; otherwise no row tests what happens when that write is refused. The engine and the
        // table form the row's name, so a failure shows both.
        for (const char* tabla : {"tblHistoria_Vac", "tblCitas", "tblUsuarios", "tblKardMoviInst",
                                  "tblKardeencabeinst", "tblInsumos_CantiMinXIPS", "tblResumen_MoviXBiol",
                                  "tblResumen_MoviXJer", "tblResumenVacXVac", "tblRips_Procedim", "tblRips_Usuarios",
                                  "tblRips_Facturas", "tblTransacciones_Usrs", "tblResumen_EsqTer"})
            for (char m : {kMotorEscritorio, kMotorServidor})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(m)).arg(QLatin1String(tabla))))
                    << m << QString::fromLatin1(tabla);
    }
    void fallaEnCadaEscritura()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, tabla);
        // The person has to be counted already, because this gives the dose a row of
        // tblResumen_EsqTer to lower. The case that refuses that table depends on it.
        QVERIFY(escenario(true));
        const QStringList antes = estado();
        // The refusal is put in place after escenario, which writes to these same tables and would
        // fail under it.
        QVERIFY(rechazarEscrituras(tabla));
        MensajesGuionados mensajes;
        RegistroVacunacionActual r = dosisPenta();
        AvisosModulo avisos;
        QVERIFY(!RegistrarDosis(r, avisos));
        // The caller's list stays empty on failure: a success message added before the commit
        // would show up here.
        QVERIFY(avisos.vacio());
        QCOMPARE(estado(), antes);
        // The two movements are the opening ones of the lots. This table, the log and the
        // appointments are checked apart because estado() leaves them out.
        QCOMPARE(texto("SELECT COUNT(*) FROM tblKardMoviInst"), QStringLiteral("2"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblTransacciones_Usrs"), QStringLiteral("0"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblCitas WHERE dtmFechaCumplida IS NOT NULL"), QStringLiteral("0"));
        QVERIFY(!mensajes.vio(QStringLiteral("Aplicación registrada exitosamente")));
        QVERIFY(!mensajes.vio(QStringLiteral("Transacción exitosa.")));
        // ultimo() is tested first because it can be null when no box was shown; the && then keeps
        // the title from being read.
        QVERIFY(mensajes.ultimo() && mensajes.ultimo()->titulo == QLatin1String("Error"));
        // The record is left as the window gave it.
        QCOMPARE(r.dosis.gModoAplicacion, 0);
        QCOMPARE(r.paciente.txtFechaAct, QString());
        QVERIFY(gHuboErrorProceso);
        // And the dose goes through once the write is accepted again.
        QVERIFY(gConexion.ejecutar(gConexion.esServidor() ? QStringLiteral("DROP FUNCTION vk_rechazo() CASCADE")
                                                          : QStringLiteral("DROP TRIGGER vk_rechazo_i")));
        // On the server, CASCADE removes the triggers together with the function they call. The
        // desktop engine has no such function, so its two triggers are dropped one by one, and
        // leaving one of them would still block some writes.
        if (!gConexion.esServidor())
            QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TRIGGER vk_rechazo_u")));
        QVERIFY2(RegistrarDosis(r, avisos), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        // Exactly two messages means that the failed attempt left nothing behind in the same list.
        QCOMPARE(avisos.textos(), QStringList({"Aplicación registrada exitosamente", "Transacción exitosa."}));
    }

    // The monthly stock summary refuses the write, in the recording and in the reversal:
    // one error box, with the engine's reason, shown once the transaction is rolled
    // back, while another workstation can write the lot.
    void resumenMovimientoFallaSinRetenerLote_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("reversion");
        for (char m : {kMotorEscritorio, kMotorServidor}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 registro").arg(QLatin1Char(m)))) << m << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 reversión").arg(QLatin1Char(m)))) << m << true;
        }
    }
    // The case is chosen because the error arises in a method deeper in the call chain, while the
    // transaction of the whole dose is open. Showing the box at that point would hold the lot
    // until the user answers.
    void resumenMovimientoFallaSinRetenerLote()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, reversion);
        QVERIFY(escenario(false));
        RegistroVacunacionActual r = dosisPenta();
        AvisosModulo avisos;
        // The reversal needs a dose to undo, and that dose has to be saved while the summary still
        // accepts writes. Its message object lives in this inner block, so its boxes are not
        // counted with those of the failing call.
        if (reversion) {
            MensajesGuionados previos;
            QVERIFY(RegistrarDosis(r, avisos));
        }
        // For the reversal this list already includes the dose, so a failed reversal has to leave
        // the dose in place, not remove it.
        const QStringList antes = estado();
        QVERIFY(rechazarEscrituras(QStringLiteral("tblResumen_MoviXBiol")));
        ParametrosConexion p = bd.parametros();
        // The second workstation waits at most 2 seconds for a lock. If the lot were still held,
        // its write would then fail and give its reason.
        p.tiempoEsperaSeg = 2;
        Conexion otra;
        QVERIFY2(otra.abrir(p), qPrintable(Err().descripcion));
        MensajesConOtraEstacion mensajes(otra);
        // A list of its own is needed, since `avisos` already holds the success messages of the
        // registration in the reversal case and could not be checked for being empty.
        AvisosModulo fallida;
        if (reversion)
            QVERIFY(!RevertirDosis(r, {QStringLiteral("VPEN"), QStringLiteral("D"), 1, kFecha}, true, fallida));
        else
            QVERIFY(!RegistrarDosis(r, fallida));
        QVERIFY(fallida.vacio());
        otra.cerrar();
        QCOMPARE(estado(), antes);
        // One box and no more: the methods above the one that failed must pass the failure up
        // without telling it again.
        QCOMPARE(mensajes.textos().size(), 1);
        QVERIFY2(mensajes.ultimo()->texto.startsWith(
                     QStringLiteral("Ha ocurrido un Error en ModGeneral(ActualizarMovimientoBiol_Jer)\n[ ")),
                 qPrintable(mensajes.ultimo()->texto));
        // The words come from the rule that refuses the write, which proves that the engine's
        // reason survived the rollback and was not replaced by a later error text.
        QVERIFY2(mensajes.ultimo()->texto.contains(QLatin1String("escritura rechazada")),
                 qPrintable(mensajes.ultimo()->texto));
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        // The comparison with a list of one element checks two things: the depth was 0, and a
        // single error box passed through the second workstation's check.
        QCOMPARE(mensajes.profundidades, QList<int>{0});
        QCOMPARE(mensajes.escrituras, QStringList{QStringLiteral("escribió")});
        QVERIFY(mensajes.mostradosEnTransaccion().isEmpty());
    }

    // A closed month of the biological, or a lot the kardex does not hold, refuses the dose.
    void mesCerradoYLoteInexistente_data() { VK_DATOS_MOTORES(); }
    void mesCerradoYLoteInexistente()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(false));
        const QStringList antes = estado();
        MensajesGuionados mensajes;
        RegistroVacunacionActual r = dosisPenta();
        // txtLoteBiol still says L1. The box has to name "NOHAY", which shows that the lot is
        // looked up through gAplCodLote.
        r.dosis.gAplCodLote = QStringLiteral("NOHAY");
        AvisosModulo avisos;
        QVERIFY(!RegistrarDosis(r, avisos));
        QCOMPARE(estado(), antes);
        QVERIFY(mensajes.ultimo() && mensajes.ultimo()->texto.contains(QLatin1String("\"NOHAY\"")));
        // A value that does not fit, or a procedure value that is no number: refused, nothing written.
        for (const auto& [factura, valor] :
             QList<QPair<QString, QString>>{{QString(21, QLatin1Char('9')), "1000"}, {"F-1", "mil"}}) {
            // The box of the previous attempt is cleared, as ultimo() would otherwise return it
            // and the title check would pass without a new error.
            mensajes.limpiar();
            r = dosisPenta();
            r.dosis.txtNumFac = factura;
            r.dosis.txtVrProc = valor;
            QVERIFY(!RegistrarDosis(r, avisos));
            QCOMPARE(estado(), antes);
            QVERIFY(mensajes.ultimo() && mensajes.ultimo()->titulo == QLatin1String("Error"));
            QVERIFY(!mensajes.vio(QStringLiteral("Aplicación registrada exitosamente")));
        }

        // The row closes March 2024 for BPENTA in sector "O" at this institution. The last two
        // bound values are logAutomatico and logCerrado, both true.
        QVERIFY(fijar(QStringLiteral("INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto,"
                                     " strCodSubReg, strCodMpio, strCodPrestador, intAñoResBiol, intMesResBiol,"
                                     " strCodBiol, strTipoBiol, lngSaldo_Ant, lngEntradas, lngDistribuidas,"
                                     " lngAplicadas, lngPerdidas, lngSaldo_Act, logAutomatico, logCerrado)"
                                     " VALUES ('057', '01', '05', '01', '001', ?, 2024, 3, 'BPENTA', 'O', 10, 0, 0,"
                                     " 0, 0, 10, ?, ?)"),
                      {kIps, true, true}));
        // The comparison list is taken again after the closed month has been added, so it stands
        // for the data exactly as the next attempt finds them.
        const QStringList cerrado = estado();
        mensajes.limpiar();
        r = dosisPenta();
        QVERIFY(!RegistrarDosis(r, avisos));
        QVERIFY(avisos.vacio());
        QCOMPARE(estado(), cerrado);
        QVERIFY(mensajes.ultimo() && mensajes.ultimo()->texto.contains(
                                         QLatin1String("No es posible aplicar vacunas en este mes, porque se encuentra cerrado")));
        // The non-official sector of the same month is open.
        r.dosis.optOficial_B = false;
        r.dosis.optPrivado_B = true;
        // The lot has the same number as the official one, so from here L1 exists twice and is
        // told apart by its sector. The query below therefore filters by sector as well: this lot
        // goes from 4 to 3.
        QVERIFY(lote("BPENTA", "L1", "B", "P", 4, 1250.5, 10, 5));
        QVERIFY2(RegistrarDosis(r, avisos), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        QCOMPARE(texto("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'L1' AND strSector = 'P'"),
                 QStringLiteral("3"));
    }

    // Two workstations on the server: one posts a unit of the lot and the first dose
    // of the summary key while the road of this one runs. The lot waits for the
    // other's commit, and a summary row the other creates first takes this dose too.
    void dosEstacionesALaVez_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("tomaLote");
        // The first row makes the two workstations meet on the lot and on the summary. The second
        // leaves the lot free, so the dose gets as far as the summary key before it meets the
        // other's uncommitted row.
        QTest::newRow("S lote y resumen") << kMotorServidor << true;
        QTest::newRow("S solo resumen") << kMotorServidor << false;
    }
    void dosEstacionesALaVez()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(bool, tomaLote);
        QVERIFY(escenario(false));
        // `listo` tells this thread that the other one has done its writes and not yet committed;
        // `fin` tells the other that the dose has ended.
        QSemaphore listo, fin;
        bool bien = false;
        // The thread opens a connection of its own, because a second transaction has to exist
        // beside the one on gConexion. `bien` is written in the thread and read here after join(),
        // so the two accesses cannot overlap.
        std::thread otra([&] {
            Conexion c;
            if (!bd.abrirOtra(c)) {
                // The semaphore has to be released on this way out too, or the main thread would
                // wait in listo.acquire() for ever. `bien` stays false and the test fails there.
                listo.release();
                return;
            }
            // The order of these four values is fixed by the placeholders of three statements
            // below: institution, product, lot and sector.
            const QVariantList lote{kIps, QStringLiteral("BPENTA"), QStringLiteral("L1"), QStringLiteral("O")};
            // The inserted row has the very key the dose will look for: VPEN "D" 1, group G000,
            // March 2024, ethnic group 6, population group 9, sector "O". It is not yet committed,
            // so the dose cannot see it and can only run into it.
            bien = c.iniciarTransaccion() &&
                   c.ejecutar(QStringLiteral(
                                  "INSERT INTO tblResumenVacXVac (strCodPais, strCodRegion, strCodDepto, strCodSubReg,"
                                  " strCodMpio, strCodPrestador, strCodAdmin, strCodTipoUsr, intAñoResVac, intMesResVac,"
                                  " strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs,"
                                  " strCodMpio_Usrs, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad,"
                                  " lngTotAplicadas, logAutomatico, strCodEtnia, strCodGrupoPob, strSector)"
                                  " VALUES ('057', '01', '05', '01', '001', ?, 'EPS000', '2', 2024, 3, '057', '01',"
                                  " '05', '01', '001', 'VPEN', 'D', 1, 'G000', 1, ?, 6, 9, 'O')"),
                              {kIps, true});
            // These steps leave what a complete dose leaves on the lot: the header row locked,
            // movement 2 with a balance of 9 worth 9 x 1250.5 = 11254.5, and one unit less in the
            // header and in the stock. If the dose read the balance without waiting, it would also
            // take number 2 and write 9.
            if (bien && tomaLote)
                bien = c.primeraFila(QStringLiteral("SELECT intValorUni FROM tblKardeencabeinst WHERE strCodPrestador = ?"
                                                    " AND strCodProducto = ? AND strNroLote = ? AND strSector = ?"
                                                    " FOR UPDATE"),
                                     lote)
                           .has_value() &&
                       c.ejecutar(QStringLiteral(
                                      "INSERT INTO tblKardMoviInst (strCodPrestador, strCodProd, strNroLote, strCodLab,"
                                      " strFechamov, strCodTipomovi, lngCantiuni, lngValorUni, lngSaldoUni, lngSaldoValor,"
                                      " strPersonaMovi, lngConsecutivo, strObservaciones, strSector, dtmFechaSistema)"
                                      " VALUES (?, ?, ?, 'LAB01', '2024/03/15', '00', 1, 1250.5, 9, 11254.5, 'OTRA', 2,"
                                      " 'AL USUARIO RC 1002', ?, '2024/03/15')"),
                                  lote) &&
                       c.ejecutar(QStringLiteral("UPDATE tblKardeencabeinst SET lngCantiActual = lngCantiActual - 1"
                                                 " WHERE strCodPrestador = ? AND strCodProducto = ? AND strNroLote = ?"
                                                 " AND strSector = ?"),
                                  lote) &&
                       c.ejecutar(QStringLiteral("UPDATE tblInsumos_CantiMinXIPS SET lngCantiActual_Ofi ="
                                                 " lngCantiActual_Ofi - 1 WHERE strCodPrestador = ? AND strCodInsumo = ?"),
                                  {kIps, QStringLiteral("BPENTA")});
            // This is released whether or not the writes succeeded. The transaction then stays
            // open until the dose ends or 1500 milliseconds pass. A dose that waits for this
            // commit cannot end first, so the time limit is what lets both go on.
            listo.release();
            // This workstation's road runs meanwhile and waits for the commit.
            fin.tryAcquire(1, 1500);
            bien = bien && c.confirmarTransaccion();
            c.cerrar();
        });
        listo.acquire();
        MensajesGuionados mensajes;
        RegistroVacunacionActual r = dosisPenta();
        AvisosModulo avisos;
        // The result is kept and not checked yet. A failed QVERIFY would return from the function
        // with the thread still joinable, and destroying such a std::thread ends the whole
        // program.
        const bool registrada = RegistrarDosis(r, avisos);
        fin.release();
        otra.join();
        // The other workstation is checked first, since the numbers below assume that its writes
        // were committed.
        QVERIFY(bien);
        QVERIFY2(registrada, qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        // The other's 1 plus this dose make 2 in a single row. A count of 2 rows would mean that
        // the key had been inserted twice, and a total of 1 that one dose had been lost.
        QCOMPARE(texto("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodVacuna = 'VPEN'"), QStringLiteral("2"));
        QCOMPARE(texto("SELECT COUNT(*) FROM tblResumenVacXVac WHERE strCodVacuna = 'VPEN'"), QStringLiteral("1"));
        // With the lot taken there are movements 1, 2 and 3 and the last balance is 8; without it,
        // movements 1 and 2 and a balance of 9. DISTINCT matters: two workstations using the same
        // number would make the count fall short.
        const int otras = tomaLote ? 1 : 0;
        QCOMPARE(texto("SELECT COUNT(DISTINCT lngConsecutivo) FROM tblKardMoviInst WHERE strCodProd = 'BPENTA'").toInt(),
                 2 + otras);
        QCOMPARE(texto("SELECT lngSaldoUni FROM tblKardMoviInst WHERE strCodProd = 'BPENTA' AND lngConsecutivo = ?",
                       {2 + otras})
                     .toDouble(),
                 double(9 - otras));
        QCOMPARE(texto("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodProducto = 'BPENTA'").toInt(),
                 9 - otras);
        QCOMPARE(texto("SELECT lngCantiActual_Ofi FROM tblInsumos_CantiMinXIPS WHERE strCodInsumo = 'BPENTA'").toInt(),
                 9 - otras);
    }
};

// QTEST_MAIN supplies the main function that runs the class. The .moc file has to be included
// after it because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TstRutaDosis)
#include "tst_ruta_dosis.moc"
