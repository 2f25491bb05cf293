// The load of one recorded dose for the dose-detail window, on both engines.
#include "BaseDatosPrueba.h"
#include "DetallesAplicacion.h"
#include "ErrorActual.h"
#include "FixturaDosis.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;
namespace mu = vk::ModUsrVacunacion;

namespace {

// Stored as the dose's institution code in the "sin prestador" row. The load must then still
// succeed and keep this code, while the country, department and institution fields stay as they
// were or empty.
const QString kSinPrestador = QStringLiteral("059990000001");

// The person RC 1001; the vaccine VPEN in the biological BPENTA (route "IM" with site
// "BD"), the biological BVIEJO no longer linked to it; vaccinator V1 of the first
// institution; laboratory LAB01. The first institution is active and reports
// vaccination unless `sinInformantes`.
bool escenario(bool sinInformantes)
{
    // The && chain stops at the first step that fails, so the order matters: the institutions and
    // the vaccine come before the rows that refer to them, and the UPDATE needs the kIps row to
    // exist already. The code "993102" given to BPENTA is the value later expected in gAplCodBiol.
    return instituciones() && vacunaConCuentas("VPEN", "PENTAVALENTE", 3, 1, 0) &&
           biologico("BPENTA", "PENTAVALENTE LIQUIDA", {{"VPEN", true}}, "993102") &&
           biologico("BVIEJO", "PENTAVALENTE ANTIGUA", {}) &&
           fijar(QStringLiteral("UPDATE tblPrestador SET logActiva = ?, logInformanVac = ? WHERE strCodPrestador = ?"),
                 {true, !sinInformantes, kIps}) &&
           fijar(QStringLiteral("INSERT INTO tblVias (strCodVia, strNomVia) VALUES ('IM', 'INTRAMUSCULAR')")) &&
           fijar(QStringLiteral("INSERT INTO tblSitios (strCodSitio, strNomSitio) VALUES ('BD', 'BRAZO DERECHO')")) &&
           fijar(QStringLiteral("INSERT INTO tblViasAplicacionVac (strCodVacuna, strCodVia) VALUES ('BPENTA', 'IM')")) &&
           fijar(QStringLiteral("INSERT INTO tblSitiosXVia (strCodVia, strCodSitio) VALUES ('IM', 'BD')")) &&
           fijar(QStringLiteral("INSERT INTO tblLaboratorios (strCodLab, strNomLab) VALUES ('LAB01', 'LABORATORIO UNO')")) &&
           fijar(QStringLiteral("INSERT INTO tblVacunadores (strCodPrestador, strCodVacunador, strNomVacunador)"
                                " VALUES (?, 'V1', 'MARTA DIAZ')"),
                 {kIps}) &&
           personaRegistro("RC", "1001", "2014/01/10", "F", "2", 5);
}

// Inserts one history row for person RC 1001 and vaccine VPEN; only the values that the cases vary
// are parameters. `fecha` is year first, the form the load is expected to hand back.
bool dosis(const QString& tipo, int numero, const QString& fecha, const QString& ips, const QString& biol,
           const QString& vacunador, bool aplicada)
{
    // The bound values must keep the order of the seven placeholders. 'NOMBRE GUARDADO' differs on
    // purpose from 'MARTA DIAZ' in tblVacunadores, so a check can tell which source supplied the
    // name. The laboratory is stored by name only, so its code has to be looked up.
    return fijar(QStringLiteral("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodVacuna,"
                                " strCodTipoApli, intValorApli, strFechaVacuna, strCodBiol, strCodVacunador,"
                                " strNomVacunador, strNomLab, strCodLote, strCodVia, strCodSitioAplicacion, logAplic,"
                                " strObservaciones, strSectorBiol, strCodProducto, strLoteJer)"
                                " VALUES (?, '1001', 'RC', 'VPEN', ?, ?, ?, ?, ?, 'NOMBRE GUARDADO',"
                                " 'LABORATORIO UNO', 'L1', 'IM', 'BD', ?, 'SIN NOVEDAD', 'O', 'J01', 'LJ1')"),
                 {ips, tipo, numero, fecha, biol, vacunador, aplicada});
}

}  // namespace

// Qt Test runs init and cleanup around every data row, so each combination of engine and case
// starts from reset globals and its own connection.
class TstDetallesAplicacion : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ReiniciarGlobales();
        ReiniciarGlobalesServicios();
    }
    // Runs even when a check has failed and left the test early. By then the test's local
    // BaseDatosPrueba has already been destroyed.
    void cleanup() { gConexion.cerrar(); }

    void cargar_data()
    {
        // Two engines times six cases give twelve rows. The row name joins the engine character
        // and the case, so a failure shows both.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("caso");
        for (char m : {kMotorEscritorio, kMotorServidor})
            for (const char* c : {"completa", "sin prestador", "sin informantes", "biologico desvinculado",
                                  "vacunador ausente", "sin kardex"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1Char(m)).arg(QLatin1String(c))))
                    << m << QString::fromLatin1(c);
    }
    // Each case departs from "completa" in one input only, so the checks that branch on `caso`
    // show the effect of that single change.
    void cargar()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, caso);
        QVERIFY(escenario(caso == QLatin1String("sin informantes")));
        const QString ips = caso == QLatin1String("sin prestador") ? kSinPrestador : kIps;
        // BVIEJO exists as a biological but has no link to VPEN, unlike BPENTA.
        const QString biol = caso == QLatin1String("biologico desvinculado") ? QStringLiteral("BVIEJO")
                                                                             : QStringLiteral("BPENTA");
        // The scenario adds only V1 to tblVacunadores, so V9 leaves the name saved in the dose as
        // the one to show.
        const QString vacunador = caso == QLatin1String("vacunador ausente") ? QStringLiteral("V9") : QStringLiteral("V1");
        const bool aplicada = caso != QLatin1String("sin kardex");
        QVERIFY(dosis(QStringLiteral("D"), 2, QStringLiteral("2014/03/05"), ips, biol, vacunador, aplicada));
        MensajesGuionados mensajes;
        mu::DetallesAplicacion d;
        // A marker value: it must survive when the institution is unknown and be replaced by "057"
        // otherwise.
        d.gHisCodPais = QStringLiteral("XXX");
        DosisActual g;
        // Passed day first and rewritten by the call: 05/03/2014 must come back as 2014/03/05, the
        // form the dose was stored with.
        QString fecha = QStringLiteral("05/03/2014");
        QVERIFY(mu::TraerDetallesAplicacion(QStringLiteral("1001"), QStringLiteral("RC"), QStringLiteral("VPEN"), fecha,
                                            QStringLiteral("D"), 2, d, g));
        // A successful load must show no message; if one appears, its text becomes the failure
        // text.
        QVERIFY2(mensajes.vistos().isEmpty(), qPrintable(mensajes.textos().join(QLatin1Char('|'))));
        // Always: the date in both forms, the application, the lot and the codes of the dose.
        QCOMPARE(fecha, QStringLiteral("2014/03/05"));
        QCOMPARE(QStringList({d.txtAno_Historia, d.txtMes_Historia, d.txtDia_Historia}),
                 QStringList({"2014", "03", "05"}));
        QCOMPARE(d.lblDosis_Ref, QStringLiteral("Dosis No."));
        QCOMPARE(d.txtDosis, QStringLiteral("2"));
        QCOMPARE(g.gAplTipoApli, QStringLiteral("D"));
        QCOMPARE(g.gAplNumApli, 2);
        QCOMPARE(d.txtLote, QStringLiteral("L1"));
        QCOMPARE(d.gHisCodLote, QStringLiteral("L1"));
        QCOMPARE(d.gHisCodJeringa, QStringLiteral("J01"));
        QCOMPARE(g.gHisLoteJer, QStringLiteral("LJ1"));
        QCOMPARE(g.gHisSectorBiol, QStringLiteral("O"));
        // The dose holds only 'LABORATORIO UNO', so LAB01 proves that the code was found through
        // tblLaboratorios.
        QCOMPARE(d.gHisCodLab, QStringLiteral("LAB01"));
        QCOMPARE(d.cmbLab, QStringLiteral("LABORATORIO UNO"));
        QCOMPARE(d.txtObserva, QStringLiteral("SIN NOVEDAD"));
        QCOMPARE(d.txtVacuna, QStringLiteral("PENTAVALENTE"));
        QCOMPARE(d.gHisCodVacuna, QStringLiteral("VPEN"));
        QCOMPARE(d.txtCodIPS, ips);
        QCOMPARE(d.gHisCodIPS, ips);
        // The flag of the kardex, read right on each engine.
        QCOMPARE(g.gAplicacionConLote, aplicada);
        // Both flags follow logAplic, so they are false only in the "sin kardex" case.
        QCOMPARE(g.gAplicacionHistorica, aplicada);

        if (caso == QLatin1String("sin prestador")) {
            QCOMPARE(d.cmbPais_H, QString());
            QCOMPARE(d.gHisCodPais, QStringLiteral("XXX"));
            QVERIFY(d.deptos.isEmpty() && d.mpios.isEmpty() && d.ips.isEmpty());
            QCOMPARE(d.cmbIPS_H, QString());
            QVERIFY(d.txtCodIPSEnLugarDeLista);
            // The remaining checks expect a known institution, so this case ends here, without
            // checking the vaccinator or the biological.
            return;
        }
        QCOMPARE(d.gHisCodPais, QStringLiteral("057"));
        QCOMPARE(d.cmbDepto_H, QStringLiteral("ANTIOQUIA"));
        QCOMPARE(d.gHisCodRegion, QStringLiteral("01"));
        QCOMPARE(d.cmbMpio_H, QStringLiteral("MEDELLIN"));
        QCOMPARE(d.gHisCodSubReg, QStringLiteral("01"));
        QCOMPARE(d.cmbIPS_H, QStringLiteral("HOSPITAL DE PRUEBA"));
        // With logInformanVac off, the institution's name is still found, but the list of codes is
        // empty and the code is shown as text instead of a selection.
        if (caso == QLatin1String("sin informantes")) {
            QVERIFY(d.codigosIps.isEmpty());
            QVERIFY(d.txtCodIPSEnLugarDeLista);
            QCOMPARE(d.cmbCodIps_H, QString());
        } else {
            QCOMPARE(d.codigosIps, QStringList{kIps});
            QVERIFY(!d.txtCodIPSEnLugarDeLista);
            QCOMPARE(d.cmbCodIps_H, kIps);
        }
        // The name in tblVacunadores wins over the one saved in the dose, which serves only when
        // the code has no match.
        QCOMPARE(d.cmbVacunador_H, caso == QLatin1String("vacunador ausente") ? QStringLiteral("NOMBRE GUARDADO")
                                                                              : QStringLiteral("MARTA DIAZ"));
        if (caso == QLatin1String("biologico desvinculado")) {
            // An unlinked biological cannot be picked from the vaccine's list, so its name goes to
            // the text field and the combo stays empty.
            QVERIFY(d.biologicoComoTexto);
            QCOMPARE(d.txtBiologico, QStringLiteral("PENTAVALENTE ANTIGUA"));
            QCOMPARE(d.cmbBiol_H, QString());
            // Its routes are not the dose's: route and site stay empty.
            QCOMPARE(d.cmbVia_H, QString());
            QCOMPARE(d.cmbSitioAplica_H, QString());
        } else {
            QVERIFY(!d.biologicoComoTexto);
            QCOMPARE(d.cmbBiol_H, QStringLiteral("PENTAVALENTE LIQUIDA"));
            QCOMPARE(g.gAplCodBiol, QStringLiteral("993102"));
            QCOMPARE(d.cmbVia_H, QStringLiteral("INTRAMUSCULAR"));
            QCOMPARE(d.cmbSitioAplica_H, QStringLiteral("BRAZO DERECHO"));
        }
    }

    // No such dose: nothing changes but the date argument.
    void sinDosis_data() { VK_DATOS_MOTORES(); }
    // The scenario is built without calling dosis(), so the person and the vaccine exist but the
    // search finds no row.
    void sinDosis()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario(false));
        mu::DetallesAplicacion d;
        // Non-default values are set first, so that a load which clears or overwrites the fields
        // before finding the dose would be noticed.
        d.txtLote = QStringLiteral("ANTES");
        d.gHisCodIPS = QStringLiteral("ANTES");
        DosisActual g;
        g.gAplicacionConLote = true;
        QString fecha = QStringLiteral("01/02/2015");
        QVERIFY(!mu::TraerDetallesAplicacion(QStringLiteral("1001"), QStringLiteral("RC"), QStringLiteral("VPEN"), fecha,
                                             QStringLiteral("D"), 1, d, g));
        // The date is converted even though the call returns false. With 01/02/2015 a swap of day
        // and month would show, since the result must be 2015/02/01.
        QCOMPARE(fecha, QStringLiteral("2015/02/01"));
        QCOMPARE(d.txtLote, QStringLiteral("ANTES"));
        QCOMPARE(d.gHisCodIPS, QStringLiteral("ANTES"));
        QVERIFY(g.gAplicacionConLote);
    }
};

// Supplies main for this test program. The moc include has to follow the class, because a Q_OBJECT
// class defined in a .cpp file needs its generated code compiled in the same unit.
QTEST_MAIN(TstDetallesAplicacion)
#include "tst_detalles_aplicacion.moc"
