// The load of a registered person without the window: what it gives to show, the
// record's codes, the age stored again, and the order in which it asks for the
// place and insurer lists and its one question.
#include "BaseDatosPrueba.h"
#include "CargaPersona.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Runs one statement on the shared connection, with v bound to its placeholders. A failure comes
// back as false after a warning that carries the statement and the error text, so a failed QVERIFY
// around a fixture can be traced to the insert that broke.
bool sql(const QString& s, const QVariantList& v = {})
{
    if (!gConexion.ejecutar(s, v)) {
        qWarning("%s -> %s", qPrintable(s), qPrintable(Err().descripcion));
        return false;
    }
    return true;
}

// The place of the fixture with a locality, an area, a conglomerate and two insurers,
// EPS001 of the subsidised regime ("2") and EPS002 of none.
bool referencias()
{
    // The chain stops at the first insert that fails. The rows go from parent to child: insurer
    // before its regime link, locality before its area, all under the same place codes that
    // persona() stores.
    return municipioDePrueba() &&
           sql("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS001', 'SALUD UNO')") &&
           sql("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS002', 'SALUD DOS')") &&
           sql("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES ('057', 'EPS001', '2')") &&
           sql("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
               "strNomLocali, strCodTipolocal) VALUES ('057', '01', '05', '01', '001', '0001', 'CENTRO', 'B')") &&
           sql("INSERT INTO tblAreas (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, "
               "strCodArea, strNomArea) VALUES ('057', '01', '05', '01', '001', '0001', '000001', 'PRADO')") &&
           sql("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'CONGLO UNO')");
}

// CC 12345678: a woman of 30 years (stored with 1), subsidised, urban, of locality
// 0001 and area 000001, with the insurer given.
bool persona(const QString& eps)
{
    // The three extra days put the last birthday just behind today, so the person has 30 complete
    // years on whatever day the test runs.
    const QString nac = textoFecha(QDate::currentDate().addYears(-30).addDays(-3));
    // The four placeholders are, in order, the insurer, the birth date, the pregnancy flag and the
    // active flag. The stored age of 1 contradicts the birth date on purpose: a result of 30 can
    // only come from a new calculation. The NULL ethnicity is there to bring out the default code.
    return sql("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strCodTipoUsr, strNombre1, strNombre2, strApellido1, "
               "strApellido2, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, strCodArea, "
               "strZona, strCodAdmin, dtmFecNac, strUnidadMediEdad, intValorEdad, strSexo, logEmbarazada, dtmFUM, "
               "intMesesEmb, dtmFechIngreso, dtmFechAct, strDirUsu, strTelsUsu, logUsrActivo, strCodEtnia, "
               "strCodGrupoPob, strNomPadres, strObservaciones, strCodConglomerado) VALUES ('12345678', 'CC', '2', "
               "'ANA', '', 'PEREZ', 'GOMEZ', '057', '01', '05', '01', '001', '0001', '000001', 'B', ?, ?, '1', 1, 'F', "
               "?, '', 0, '2020/01/02', '2020/03/04', 'CALLE 1', '555', ?, NULL, 9, 'JUAN', 'NOTA', 'C1')",
               {eps, nac, false, true});
}

// Needs an open database, because the engine and its true and false values are read from the
// connection. The resets come first so that they cannot undo the values set after them. The
// country matches the 057 of the fixture rows.
void sesion()
{
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gCodPais = QStringLiteral("057");
}

// Notes every request of the load, in order, and answers as told.
class ListasAnotadas final : public ListasPersona {
public:
    // One text per call, in call order: the name of the request, then its arguments. Comparing the
    // whole list checks order, arguments and the absence of extra requests at once.
    QStringList pedidos;
    // What eps(), localidades() and areas() return to the load. A test sets one to 0 before the
    // load to play a list that came empty; the database rows do not change these numbers.
    int insurers = 1, localidadesHay = 1, areasHay = 1;
    bool respuesta = true;

    int eps(const QString& pais, const QString& regimen) override
    {
        pedidos << QStringLiteral("eps ") + pais + QLatin1Char(' ') + regimen;
        return insurers;
    }
    bool preguntar(const QString& texto) override
    {
        pedidos << QStringLiteral("pregunta ") + texto;
        return respuesta;
    }
    void deptosSiFalta(const QString& pais, const QString& nombre) override
    {
        pedidos << QStringLiteral("deptos ") + pais + QLatin1Char(' ') + nombre;
    }
    void municipios(const Condiciones& c, const QString& elegir) override
    {
        pedidos << QStringLiteral("municipios ") + texto(c) + QLatin1Char(' ') + elegir;
    }
    int localidades(const Condiciones& c, const QString& elegir) override
    {
        pedidos << QStringLiteral("localidades ") + texto(c) + QLatin1Char(' ') + elegir;
        return localidadesHay;
    }
    int areas(const Condiciones& c, const QString& elegir) override
    {
        pedidos << QStringLiteral("areas ") + texto(c) + QLatin1Char(' ') + elegir;
        return areasHay;
    }
    void conglomerados(const QString& elegir) override { pedidos << QStringLiteral("conglomerados ") + elegir; }

private:
    // Writes the conditions as column=value joined by commas, in the order received, so that order
    // is part of what the tests expect. Country 057 and department 05 give
    // "strCodPais=057,strCodDepto=05".
    static QString texto(const Condiciones& condiciones)
    {
        QStringList t;
        for (const Condicion& c : condiciones)
            t << c.columna + QLatin1Char('=') + c.valor.toString();
        return t.join(QLatin1Char(','));
    }
};

// The five place codes that the locality and area requests have in common. Each expectation adds
// its own last condition, such as ",strCodLocali=0001".
const QString kLugar = QStringLiteral("strCodPais=057,strCodRegion=01,strCodDepto=05,strCodSubReg=01,strCodMpio=001");

}  // namespace

// Each test opens a database, sets the session, runs CargarPersona with a ListasAnotadas and then
// checks three results: the PersonaCargada for the window, the codes left in PacienteActual and
// the requests noted. The tests that expect a person insert the fixture rows first.
class TstCargaPersona : public QObject {
    Q_OBJECT

private slots:
    void personaCompleta_data() { VK_DATOS_MOTORES(); }
    void personaCompleta()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(referencias());
        QVERIFY(persona(QStringLiteral("EPS001")));
        sesion();
        MensajesGuionados m;
        PacienteActual p;
        ListasAnotadas listas;
        const PersonaCargada c = CargarPersona(QStringLiteral("12345678"), QStringLiteral("CC"), p, listas);
        QCOMPARE(c.estado, PersonaCargada::Estado::Cargada);
        // Municipalities are narrowed by country and department only, while localities and areas
        // take all five place codes. No question appears, because EPS001 covers regime 2.
        QCOMPARE(listas.pedidos,
                 (QStringList{QStringLiteral("eps 057 2"), QStringLiteral("deptos 057 ANTIOQUIA"),
                              QStringLiteral("municipios strCodPais=057,strCodDepto=05 MEDELLIN"),
                              QStringLiteral("localidades ") + kLugar + QStringLiteral(",strCodTipolocal=U CENTRO"),
                              QStringLiteral("areas ") + kLugar + QStringLiteral(",strCodLocali=0001 PRADO"),
                              QStringLiteral("conglomerados CONGLO UNO")}));
        // What the window shows
        QCOMPARE(c.tipoDoc, QStringLiteral("CEDULA CIUDADANIA"));
        QCOMPARE(c.numDoc, QStringLiteral("12345678"));
        QCOMPARE(c.regimen, QStringLiteral("SUBSIDIADO"));
        QCOMPARE(c.eps, QStringLiteral("SALUD UNO"));
        QVERIFY(!c.epsSinElegir);
        QCOMPARE(c.nombre1, QStringLiteral("ANA"));
        QCOMPARE(c.apellido2, QStringLiteral("GOMEZ"));
        // QVERIFY leaves the test on failure, so the two lines below never read an empty optional.
        QVERIFY(c.edad);
        QCOMPARE(c.edad->valor, 30);
        QCOMPARE(c.edad->unidad, QStringLiteral("1"));
        QCOMPARE(c.sexo, QStringLiteral("F"));
        QVERIFY(!c.embarazada);
        QCOMPARE(c.depto, QStringLiteral("ANTIOQUIA"));
        QCOMPARE(c.mpio, QStringLiteral("MEDELLIN"));
        // The row stores zone B, and the load hands it on as U, here, in the record and in the
        // locality request.
        QCOMPARE(c.zona, QStringLiteral("U"));
        QCOMPARE(c.locali, QStringLiteral("CENTRO"));
        QCOMPARE(c.area, QStringLiteral("PRADO"));
        QVERIFY(c.hayLocalidad);
        QCOMPARE(c.nomPadres.value_or(QString()), QStringLiteral("JUAN"));
        QCOMPARE(c.observaciones.value_or(QString()), QStringLiteral("NOTA"));
        QCOMPARE(c.fechaIng, QStringLiteral("2020/01/02"));
        // Comparing with a filled optional fails both for an inactive person and for a missing
        // value.
        QCOMPARE(c.activo, std::optional<bool>(true));
        QCOMPARE(c.conglomerado, QStringLiteral("CONGLO UNO"));
        // The record's codes, with the defaults of a person without ethnicity
        QCOMPARE(p.gCodTipoId, QStringLiteral("CC"));
        QCOMPARE(p.gCodTipoIdAnt, QStringLiteral("CC"));
        QCOMPARE(p.gUsrCodPais, QStringLiteral("057"));
        QCOMPARE(p.gUsrCodMpio, QStringLiteral("001"));
        QCOMPARE(p.gUsrZona, QStringLiteral("U"));
        QCOMPARE(p.gUsrCodLocali, QStringLiteral("0001"));
        QCOMPARE(p.gCodArea, QStringLiteral("000001"));
        QCOMPARE(p.gCodAdmin, QStringLiteral("EPS001"));
        QCOMPARE(p.gCodConglomerado, QStringLiteral("C1"));
        // The NULL ethnicity of the row becomes 6, while the population group 9 is passed on as
        // stored.
        QCOMPARE(p.gCodEtnia, 6);
        QCOMPARE(p.gCodGrupoPob, 9);
        QVERIFY(gEpsMarcadaRegimen);
        // The age of today is stored; nothing was shown.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT intValorEdad FROM tblUsuarios WHERE strNumDoc = '12345678'"))
                     .toInt(),
                 30);
        QVERIFY(m.vistos().isEmpty());
    }

    // An insurer outside the person's regime, and a regime without insurers.
    void administradora_data()
    {
        QTest::addColumn<QString>("eps");
        QTest::addColumn<int>("insurers");
        QTest::addColumn<bool>("respuesta");
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<QString>("codigo");
        // EPS002 has no link to regime 2, so the question is asked; a yes keeps its code.
        QTest::newRow("sigue asociada") << "EPS002" << 1 << true << true << "EPS002";
        // The same case answered with no: the code changes to EPS000.
        QTest::newRow("deja de estarlo") << "EPS002" << 1 << false << true << "EPS000";
        // The insurer list reports 0 entries, so even EPS001, which is linked to the regime, gives
        // way to EPS000. The answer true plays no part, since nothing is asked.
        QTest::newRow("régimen sin administradoras") << "EPS001" << 0 << true << false << "EPS000";
    }
    void administradora()
    {
        QFETCH(QString, eps);
        QFETCH(int, insurers);
        QFETCH(bool, respuesta);
        QFETCH(bool, pregunta);
        QFETCH(QString, codigo);
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(persona(eps));
        sesion();
        PacienteActual p;
        ListasAnotadas listas;
        listas.insurers = insurers;
        listas.respuesta = respuesta;
        const PersonaCargada c = CargarPersona(QStringLiteral("12345678"), QStringLiteral("CC"), p, listas);
        QCOMPARE(c.estado, PersonaCargada::Estado::Cargada);
        const QString texto = QStringLiteral("pregunta La administradora SALUD DOS no cubre usuarios tipo SUBSIDIADO\n"
                                             " ¿ Desea que este usuario siga asociado a esta administradora ?");
        // The question comes right after the insurer list, before the place lists.
        QCOMPARE(listas.pedidos.size() > 1 && listas.pedidos[1] == texto, pregunta);
        QCOMPARE(c.epsSinElegir, pregunta);
        // The name stays empty in all three rows, even where a yes keeps the code EPS002 in the
        // record.
        QVERIFY(c.eps.isEmpty());
        QCOMPARE(p.gCodAdmin, codigo);
        // The earlier code is the stored one whatever the answer: after a no, gCodAdmin is EPS000
        // and gCodAdminAnt is still EPS002.
        QCOMPARE(p.gCodAdminAnt, eps);
    }

    // A locality list that comes empty leaves the record without locality, and the
    // area list is asked for that none.
    void localidadSinLista()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(referencias());
        QVERIFY(persona(QStringLiteral("EPS001")));
        sesion();
        PacienteActual p;
        // A leftover code that differs from the stored 0001, so the empty result below proves that
        // the load cleared the field and did not merely leave it alone.
        p.gUsrCodLocali = QStringLiteral("9999");
        ListasAnotadas listas;
        // Only the locality list is empty. areasHay stays at 1, so the missing area further down
        // comes from the missing locality and not from an empty area list.
        listas.localidadesHay = 0;
        const PersonaCargada c = CargarPersona(QStringLiteral("12345678"), QStringLiteral("CC"), p, listas);
        QVERIFY(c.locali.isEmpty());
        QVERIFY(p.gUsrCodLocali.isEmpty());
        QVERIFY(p.gAntLocali.isEmpty());
        // The condition carries a single blank, not an empty text, although the record's own
        // locality code is empty.
        QVERIFY(listas.pedidos.contains(QStringLiteral("areas ") + kLugar + QStringLiteral(",strCodLocali= ")));
        QVERIFY(c.area.isEmpty());
        QVERIFY(p.gCodArea.isEmpty());
    }

    // Nobody with that identity: nothing is asked for and the record stays as it was.
    void noRegistrada()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        // No person has been inserted at this point, so the search for CC 1 finds no row.
        sesion();
        PacienteActual p;
        p.gUsrCodPais = QStringLiteral("057");
        // TI differs from the CC asked for, so a load that wrote the requested type into the
        // record before finding the person would show here.
        p.gCodTipoId = QStringLiteral("TI");
        ListasAnotadas listas;
        const PersonaCargada c = CargarPersona(QStringLiteral("1"), QStringLiteral("CC"), p, listas);
        QCOMPARE(c.estado, PersonaCargada::Estado::NoRegistrada);
        QVERIFY(listas.pedidos.isEmpty());
        QCOMPARE(p.gUsrCodPais, QStringLiteral("057"));
        QCOMPARE(p.gCodTipoId, QStringLiteral("TI"));
    }
};

// Supplies main() and runs the private slots. The moc file has to be included after it because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstCargaPersona)
#include "tst_carga_persona.moc"
