// The person record without the window: the identification rules, pregnancy months,
// the save with its identity change (one transaction) and the stored ages and
// pregnancies, on both engines.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "UsuarioVacunacion.h"

#include <QTest>

using namespace vk;
using namespace vk::ModUsrVacunacion;
using namespace vk::prueba;

namespace {

// Logs a failing statement together with the database's own description and returns false. This
// lets callers chain calls with && and wrap the chain in one QVERIFY, while the log still shows
// which statement broke.
bool sql(const QString& s, const QVariantList& v = {})
{
    if (!gConexion.ejecutar(s, v)) {
        qWarning("%s -> %s", qPrintable(s), qPrintable(Err().descripcion));
        return false;
    }
    return true;
}

// Takes the first value of the query as a number. Values go through placeholders; only table names
// are built into the text by callers.
qint64 contar(const QString& s, const QVariantList& v = {})
{
    return gConexion.escalar(s, v).toLongLong();
}

// Builds a complete person that can be saved as it stands. Tests overwrite only the fields they
// are about, so a changed default here reaches almost every save in this class.
DatosPersona persona(const QString& tipo = QStringLiteral("CC"), const QString& numero = QStringLiteral("12345678"))
{
    DatosPersona d;
    d.CodPais = "057";
    d.codRegion = "01";
    d.CodDepto = "05";
    d.CodSubReg = "01";
    d.CodMpio = "001";
    d.CodAdmin = "EPS000";
    d.CodTipoUsr = "2";
    // The Ant pair is the identity the row is stored under, and NumDoc with CodTipoId is the
    // identity to store. They start equal, which means no change of identity; a test of a change
    // overwrites only the second pair and leaves the first to find the old row.
    d.NumDocAnt = numero;
    d.CodTipoIdAnt = tipo;
    d.NumDoc = numero;
    d.CodTipoId = tipo;
    d.Nombre1 = "ANA";
    d.Apellido1 = "PEREZ";
    d.FecNac = "1990/05/17";
    d.UnidadMediEdad = "1";
    d.ValorEdad = 30;
    d.Sexo = "F";
    // Two slashes are the date with no digits. grabarNueva() checks that the column keeps exactly
    // this text.
    d.FUM = "//";
    d.Zona = "U";
    d.FechIngreso = "2020/01/01";
    d.FechAct = "2020/01/01";
    d.UsrActivo = true;
    d.unidadEdadCalculada = "1";
    return d;
}

// Rows of the person in every table keyed by the person.
bool filasDePersona(const QString& tipo, const QString& num)
{
    // Catalogue rows go in before the rows that use their codes V1, C1, E1 and the provider. The
    // && chain stops at the first failure, which sql() logs. The values follow the column order of
    // each statement, so some lists are {num, tipo} and others {tipo, num}. The person's own
    // tblUsuarios row is not written here: save the person first. The catalogue codes are fixed,
    // so call this once per database.
    return sql("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('V1', 'VACUNA UNO')") &&
           sql("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'CONGLO UNO')") &&
           sql("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E1', 'EVENTO UNO')") &&
           sql("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador) VALUES ('057', '05', '001', "
               "'050010000001')") &&
           sql("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli, intValorApli) "
               "VALUES (?, ?, 'V1', 'D', 1)",
               {num, tipo}) &&
           sql("INSERT INTO tblUsuarios_Resp (strCodTipoId, strNumDoc, strNombre1_Resp) VALUES (?, ?, 'MAMA')",
               {tipo, num}) &&
           sql("INSERT INTO tblUsuarios_Conglo (strCodTipoId, strNumDoc, strCodConglomerado) VALUES (?, ?, 'C1')",
               {tipo, num}) &&
           sql("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento) VALUES (?, ?, 'E1')", {num, tipo}) &&
           sql("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador, dtmFechaCita, strNumDoc, "
               "strTipoDoc, strCodVacuna, strTipoAplic, intNumApli) VALUES ('057', '05', '001', '050010000001', "
               "'2020/02/01', ?, ?, 'V1', 'D', 2)",
               {num, tipo}) &&
           sql("INSERT INTO tblEsqTerResumenXUsr (strNumDoc, strCodTipoId, strCodGEdad, intAño, intMes) VALUES (?, ?, "
               "'G1', 2020, 1)",
               {num, tipo}) &&
           sql("INSERT INTO tblRips_Usuarios (strCodTipoId, strNumDoc, strCodAdmin, strCodTipoUsr, strApellido1, "
               "strNombre1) VALUES (?, ?, 'EPS000', '2', 'PEREZ', 'ANA')",
               {tipo, num}) &&
           sql("INSERT INTO tblRips_Procedim (strCodPrestador, strCodTipoId, strNumDoc) VALUES ('050010000001', ?, ?)",
               {tipo, num});
}

// Tables that share the column names strCodTipoId and strNumDoc and whose rows must move whole to
// a new identity. A table listed here is checked by both the successful change and the failed one,
// and it needs a row from filasDePersona(), because the tests expect exactly one.
const QStringList kTablasPersona{"tblHistoria_Vac", "tblUsuarios_Resp", "tblUsuarios_Conglo", "tblContrainPreca",
                                 "tblEsqTerResumenXUsr"};

// Rows of each person-keyed table under an identity (tblCitas names its columns apart).
QMap<QString, qint64> huella(const QString& tipo, const QString& num)
{
    QMap<QString, qint64> h;
    // A placeholder cannot stand for a table name, so the name is put into the text, from fixed
    // lists only. The service-record tables are added here and not to kTablasPersona because their
    // old rows stay behind after a change.
    for (const QString& t : kTablasPersona + QStringList{"tblUsuarios", "tblRips_Usuarios", "tblRips_Procedim"})
        h[t] = contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE strCodTipoId = ? AND strNumDoc = ?").arg(t), {tipo, num});
    h["tblCitas"] = contar("SELECT COUNT(*) FROM tblCitas WHERE strTipoDoc = ? AND strNumDoc = ?", {tipo, num});
    // Counted without the identity: the log has old and new columns instead of one pair. The
    // figure is therefore the total of the table and is the same whichever identity is asked for.
    h["tblCambios_Id_Usr"] = contar("SELECT COUNT(*) FROM tblCambios_Id_Usr");
    return h;
}

}  // namespace

Q_DECLARE_METATYPE(std::optional<int>)

class TstUsuarioVacunacion : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Qt Test runs this after every test function and every data row, also when a check
        // returned early. Globals set by one row therefore don't reach the next. Rows that opened
        // no database come through here too, so closing must work without an open connection.
        ReiniciarGlobales();
        gConexion.cerrar();
    }

    void reglasIdentificacion_data()
    {
        // Each row gives a type, a number, an age with its unit and the expected rule. Unit 1 is
        // years, 2 months and 3 days; rule 0 means the identification passes. The pairs of rows
        // sit on both sides of a limit, so moving a limit by one breaks a row.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<int>("edad");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<int>("regla");
        QTest::newRow("NU siempre") << "NU" << "1234567890" << 30 << "1" << 1;
        QTest::newRow("NU recién nacido") << "NU" << "12" << 3 << "3" << 1;
        QTest::newRow("MS 10 días, 3 car.") << "MS" << "123" << 10 << "3" << 2;
        QTest::newRow("MS 10 días, 4 car.") << "MS" << "1234" << 10 << "3" << 0;
        QTest::newRow("MS 10 días, 12 car.") << "MS" << "123456789012" << 10 << "3" << 0;
        QTest::newRow("MS 2 años, 9 car.") << "MS" << "123456789" << 2 << "1" << 3;
        QTest::newRow("MS 2 años, 10 car.") << "MS" << "1234567890" << 2 << "1" << 0;
        // The length rules for MS are shown for days (rule 2) and for years (rule 3). An age in
        // months falls under neither, so even a single character passes.
        QTest::newRow("MS meses no se prueba") << "MS" << "1" << 5 << "2" << 0;
        QTest::newRow("RC 5 años 8 díg.") << "RC" << "12345678" << 5 << "1" << 0;
        // The digits are not a plain range: 8, 10 and 11 pass while 9 fails with rule 5. The rows
        // below show that letters count towards the length, with 7 characters passing and 6
        // failing under rule 4.
        QTest::newRow("RC 5 años 9 díg.") << "RC" << "123456789" << 5 << "1" << 5;
        QTest::newRow("RC 5 años 10 díg.") << "RC" << "1234567890" << 5 << "1" << 0;
        QTest::newRow("RC 5 años 11 díg.") << "RC" << "12345678901" << 5 << "1" << 0;
        QTest::newRow("RC 7 letras pasa") << "RC" << "AB12345" << 5 << "1" << 0;
        QTest::newRow("RC 6 letras") << "RC" << "AB1234" << 5 << "1" << 4;
        QTest::newRow("RC 9 díg. en meses") << "RC" << "123456789" << 4 << "2" << 5;
        // At 19 years the answer is still the rule about the number, 5, and not the rule 14 that
        // other children's types get at that age.
        QTest::newRow("RC 19 años 9 díg.") << "RC" << "123456789" << 19 << "1" << 5;
        QTest::newRow("CN 29 días 7") << "CN" << "1234567" << 29 << "3" << 6;
        QTest::newRow("CN 29 días 8") << "CN" << "12345678" << 29 << "3" << 0;
        // The CN length rule ends at 29 days. One day later a single character passes, although 7
        // characters failed the day before.
        QTest::newRow("CN 30 días sin regla") << "CN" << "1" << 30 << "3" << 0;
        QTest::newRow("TI 12 años 10") << "TI" << "1234567890" << 12 << "1" << 0;
        QTest::newRow("TI 12 años 11") << "TI" << "12345678901" << 12 << "1" << 0;
        QTest::newRow("TI 12 años 9 díg.") << "TI" << "123456789" << 12 << "1" << 8;
        // Nine characters fail for TI only when they are all digits, as in the row above; with one
        // letter among them the number passes. Eight characters fail under another rule, 7.
        QTest::newRow("TI 12 años 9 letras") << "TI" << "A23456789" << 12 << "1" << 0;
        QTest::newRow("TI 12 años 8") << "TI" << "12345678" << 12 << "1" << 7;
        QTest::newRow("CC 30 años 2") << "CC" << "12" << 30 << "1" << 9;
        QTest::newRow("CC 30 años 3") << "CC" << "123" << 30 << "1" << 0;
        QTest::newRow("CC 30 años 8") << "CC" << "12345678" << 30 << "1" << 0;
        // CC has a gap like RC: 3, 8 and 10 digits pass, while 2, 9 and 11 all fail with the same
        // rule 9.
        QTest::newRow("CC 30 años 9") << "CC" << "123456789" << 30 << "1" << 9;
        QTest::newRow("CC 30 años 10") << "CC" << "1234567890" << 30 << "1" << 0;
        QTest::newRow("CC 30 años 11") << "CC" << "12345678901" << 30 << "1" << 9;
        QTest::newRow("CE 18 años 7") << "CE" << "1234567" << 18 << "1" << 10;
        QTest::newRow("CE 18 años 6") << "CE" << "123456" << 18 << "1" << 0;
        QTest::newRow("PA niño 5") << "PA" << "12345" << 10 << "1" << 11;
        QTest::newRow("PA niño 9") << "PA" << "AB1234567" << 10 << "1" << 0;
        QTest::newRow("PA 19 años sin regla") << "PA" << "1" << 19 << "1" << 0;
        // The number is well formed here, since the same ten digits pass at 30 years, so only the
        // age can fail. Rule 13 answers for CC at 17 years; CE in months and AS in days get rule
        // 12 below.
        QTest::newRow("CC 17 años") << "CC" << "1234567890" << 17 << "1" << 13;
        QTest::newRow("CE 3 meses") << "CE" << "123456" << 3 << "2" << 12;
        QTest::newRow("AS 10 días") << "AS" << "1" << 10 << "3" << 12;
        QTest::newRow("AS 18 años pasa") << "AS" << "1" << 18 << "1" << 0;
        // Eighteen counts as adult: TI fails with 14 at 18 years, while AS passes at the same age.
        // The numbers in these last rows keep to the lengths accepted for their type at younger
        // ages, so the age is what decides.
        QTest::newRow("TI 18 años") << "TI" << "1234567890" << 18 << "1" << 14;
        QTest::newRow("CN 20 años") << "CN" << "12345678" << 20 << "1" << 14;
        QTest::newRow("MS 19 años") << "MS" << "1234" << 19 << "1" << 14;
    }
    void reglasIdentificacion()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, documento);
        QFETCH(int, edad);
        QFETCH(QString, unidad);
        QFETCH(int, regla);
        QCOMPARE(ReglaIdentificacionFallida(tipo, documento, edad, unidad), regla);
        // Every failing rule used by the rows must also have a message with one of the two known
        // endings. A new rule number without its text is caught here.
        if (regla)
            QVERIFY(MensajeReglaIdentificacion(regla).endsWith(QStringLiteral("(Res. 812/2007)")) ||
                    MensajeReglaIdentificacion(regla).endsWith(QStringLiteral("otro tipo de identificación.")));
    }

    void mensajesIdentificacion()
    {
        // Compared whole, including the blank before the line break, because the text is shown to
        // the user as it is.
        QCOMPARE(MensajeReglaIdentificacion(1),
                 QStringLiteral("Debe seleccionar otro tipo de identificación. \nEl NUMERO UNICO DE IDENTIFICACION, ya "
                                "no es válido (Res. 812/2007)"));
        QCOMPARE(MensajeReglaIdentificacion(13),
                 QStringLiteral("Para este usuario menor de edad, debe seleccionar otro tipo de identificación."));
        QCOMPARE(MensajeReglaIdentificacion(14),
                 QStringLiteral("Para este usuario mayor de edad, debe seleccionar otro tipo de identificación."));
        // Separates rules that reject the type itself, such as 1, 12 and 14, from those that
        // reject the number of an accepted type, such as 5.
        QVERIFY(ReglaDeTipo(1) && ReglaDeTipo(12) && ReglaDeTipo(14) && !ReglaDeTipo(5));
    }

    void embarazo()
    {
        // A fixed day stands for today, so the expected months don't drift with the calendar.
        const QDate hoy(2014, 6, 20);
        QCOMPARE(MesesCalendario(QDate(2014, 6, 1), hoy), 0);
        // Months are counted by the calendar, not by days elapsed: one day from 31 May to 1 June
        // is already 1. In the next check, September 2013 to June 2014 gives 12 + 6 - 9 = 9,
        // although the 25th has not been reached.
        QCOMPARE(MesesCalendario(QDate(2014, 5, 31), QDate(2014, 6, 1)), 1);
        QCOMPARE(MesesCalendario(QDate(2013, 9, 25), hoy), 9);
        // Month 0 belongs to the first trimester. The changes come after months 3 and 6, so 3 is
        // still 1 and 4 is 2, 6 is still 2 and 7 is 3.
        QCOMPARE(TrimestreEmbarazo(0), 1);
        QCOMPARE(TrimestreEmbarazo(3), 1);
        QCOMPARE(TrimestreEmbarazo(4), 2);
        QCOMPARE(TrimestreEmbarazo(6), 2);
        QCOMPARE(TrimestreEmbarazo(7), 3);
        QCOMPARE(TrimestreEmbarazo(9), 3);
        // Typed months: the day of today, or the month's last day.
        QCOMPARE(FumDesdeMeses(1, QDate(2015, 3, 31)), QDate(2015, 2, 28));
        QCOMPARE(FumDesdeMeses(1, QDate(2016, 3, 31)), QDate(2016, 2, 29));
        QCOMPARE(FumDesdeMeses(3, QDate(2015, 3, 15)), QDate(2014, 12, 15));
        // The day is cut once, against the target month. Going back month by month from 31 May
        // would pass through 30 April and end on 30 March instead of the 31st.
        QCOMPARE(FumDesdeMeses(2, QDate(2015, 5, 31)), QDate(2015, 3, 31));
        // Who may be pregnant
        QVERIFY(PuedeEstarEmbarazada(true, 10, "1"));
        // Both ends, 10 and 49 years, are included. The unit matters as much as the value: 11 with
        // unit 2 is eleven months and is refused, although 11 lies inside the range.
        QVERIFY(PuedeEstarEmbarazada(true, 49, "1"));
        QVERIFY(!PuedeEstarEmbarazada(true, 9, "1"));
        QVERIFY(!PuedeEstarEmbarazada(true, 50, "1"));
        QVERIFY(!PuedeEstarEmbarazada(true, 11, "2"));
        QVERIFY(!PuedeEstarEmbarazada(false, 20, "1"));
        // The stored rule
        QCOMPARE(EstadoEmbarazo(QDate(2014, 1, 15), hoy), std::optional<int>(5));
        QCOMPARE(EstadoEmbarazo(QDate(2013, 9, 25), hoy), std::optional<int>(9));
        // Nine calendar months back, like the 25th just above, yet this one has ended: the day
        // counts towards the end of a pregnancy but not towards its months. On 20 June the 10th is
        // 283 days back and the 25th 268.
        QCOMPARE(EstadoEmbarazo(QDate(2013, 9, 10), hoy), std::nullopt);
        QCOMPARE(EstadoEmbarazo(QDate(2013, 8, 1), hoy), std::nullopt);
        // A date after today is not an end. The calendar difference is handed back as it is, here
        // -1, and callers must be ready for a negative number.
        QCOMPARE(EstadoEmbarazo(QDate(2014, 7, 1), hoy), std::optional<int>(-1));
    }

    // ---------------------------------------------------------------- save

    void grabarNueva_data() { VK_DATOS_MOTORES(); }
    void grabarNueva()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        // Declared before the save, so that the messages raised by it are collected and can be
        // inspected. It has to live as long as the calls under test.
        MensajesGuionados m;
        DatosPersona d = persona();
        d.Nombre2 = "MARIA";
        d.NomPadres = "JUAN";
        d.CodEtnia = 6;
        d.CodGrupoPob = 9;
        // The first flag tells an insert from an update. The other two say whether the number and
        // the type change, and are false for a new person.
        QCOMPARE(GrabarPersona(d, true, false, false), ResultadoGrabar::Grabado);
        const auto f = gConexion.primeraFila("SELECT * FROM tblUsuarios WHERE strCodTipoId = 'CC' AND strNumDoc = '12345678'");
        QVERIFY(f);
        QCOMPARE(f->texto(u"strNombre2"), QStringLiteral("MARIA"));
        QCOMPARE(f->texto(u"strNomPadres"), QStringLiteral("JUAN"));
        QCOMPARE(f->entero(u"strCodGrupoPob"), 9);
        QCOMPARE(f->texto(u"dtmFUM"), QStringLiteral("//"));
        // persona() does not set this field, so the check covers the value a new person gets by
        // default.
        QVERIFY(!f->logico(u"logEsquemaCompleto"));
        QVERIFY(f->logico(u"logUsrActivo"));
        // The same identity again: the insert fails and nothing changes.
        QCOMPARE(GrabarPersona(d, true, false, false), ResultadoGrabar::Fallo);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios"), 1);
    }

    void modificarSinFila_data() { VK_DATOS_MOTORES(); }
    void modificarSinFila()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        MensajesGuionados m;
        // An UPDATE that matches no row is not an error for SQL, so the save has to notice by
        // itself that nothing was changed. It must then answer Fallo, report it, and not insert
        // the person instead.
        QCOMPARE(GrabarPersona(persona(), false, false, false), ResultadoGrabar::Fallo);
        QVERIFY(m.ultimo());
        QVERIFY(m.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en frmUsuarios(ActualizarDatosUsr)")));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios"), 0);
    }

    void cambioIdentidad_data()
    {
        // Three kinds of change on two engines make six rows. The engine column has to be called
        // motor, as VK_ABRIR_MOTOR takes the row's engine from it; the test body doesn't fetch it.
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<bool>("tipo");
        QTest::addColumn<int>("grupo");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString m(QChar::fromLatin1(motor));
            QTest::newRow(qPrintable(m + " número")) << motor << true << false << 5;
            QTest::newRow(qPrintable(m + " tipo")) << motor << false << true << 5;
            QTest::newRow(qPrintable(m + " ambos, desplazado")) << motor << true << true << 9;
        }
    }
    void cambioIdentidad()
    {
        QFETCH(bool, numero);
        QFETCH(bool, tipo);
        QFETCH(int, grupo);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        MensajesGuionados m;
        QCOMPARE(GrabarPersona(persona("CC", "12345678"), true, false, false), ResultadoGrabar::Grabado);
        QVERIFY(filasDePersona("CC", "12345678"));
        DatosPersona d = persona("CC", "12345678");
        d.CodGrupoPob = grupo;
        // Only the new identity is overwritten; the Ant fields still say CC 12345678. Each row
        // changes at least one of the two parts, so the old and new counts below never look at the
        // same identity.
        d.NumDoc = numero ? "87654321" : "12345678";
        d.CodTipoId = tipo ? "CE" : "CC";
        d.Apellido2 = "GOMEZ";
        QCOMPARE(GrabarPersona(d, false, numero, tipo), ResultadoGrabar::Grabado);
        const auto nueva = huella(d.CodTipoId, d.NumDoc);
        const auto vieja = huella("CC", "12345678");
        // One row under the new identity and none under the old one: the rows are moved, neither
        // copied nor lost. Checking only the new side would let a leftover copy pass.
        for (const QString& t : kTablasPersona + QStringList{"tblUsuarios", "tblCitas"}) {
            QCOMPARE(nueva[t], 1);
            QCOMPARE(vieja[t], 0);
        }
        // Service records: the old rows stay, the user is copied to the new identity.
        QCOMPARE(vieja["tblRips_Usuarios"], 1);
        QCOMPARE(vieja["tblRips_Procedim"], 1);
        QCOMPARE(nueva["tblRips_Usuarios"], 1);
        QCOMPARE(nueva["tblRips_Procedim"], 0);
        QCOMPARE(nueva["tblCambios_Id_Usr"], 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblCambios_Id_Usr WHERE strNumDoc_Ant = '12345678' AND strCodTipoId_Ant = "
                        "'CC' AND strNumDoc_Nuevo = ? AND strCodTipoId_Nuevo = ?",
                        {d.NumDoc, d.CodTipoId}),
                 1);
        const auto rips = gConexion.primeraFila("SELECT * FROM tblRips_Usuarios WHERE strCodTipoId = ? AND strNumDoc = ?",
                                                {d.CodTipoId, d.NumDoc});
        QVERIFY(rips);
        // Population group 9 turns the user type of the service record into 7; with group 5 the
        // person's own type 2 is kept. The second surname checked next was never in the old
        // service record, so the new row must be built from the person being saved.
        QCOMPARE(rips->texto(u"strCodTipoUsr"), grupo == 9 ? QStringLiteral("7") : QStringLiteral("2"));
        QCOMPARE(rips->texto(u"strApellido2"), QStringLiteral("GOMEZ"));
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void cambioAIdentidadAjena_data() { VK_DATOS_MOTORES(); }
    void cambioAIdentidadAjena()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        MensajesGuionados m;
        QCOMPARE(GrabarPersona(persona("CC", "111"), true, false, false), ResultadoGrabar::Grabado);
        QCOMPARE(GrabarPersona(persona("CC", "222"), true, false, false), ResultadoGrabar::Grabado);
        DatosPersona d = persona("CC", "111");
        // Person 111 asks for a number that 222 already holds under the same type. The answer must
        // be its own result, IdentidadDeOtro, so that the caller can tell it from a database
        // failure.
        d.NumDoc = "222";
        d.Nombre1 = "OTRO";
        QCOMPARE(GrabarPersona(d, false, true, false), ResultadoGrabar::IdentidadDeOtro);
        // The new name is looked for in the whole table, so neither the person being changed nor
        // the owner of the number may have received it. The change log must be empty as well.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNombre1 = 'OTRO'"), 0);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblCambios_Id_Usr"), 0);
    }

    // A failure at any step of an identity change leaves the database as it was.
    void cambioConFallo_data()
    {
        // Three tables on two engines make six rows. The tables belong to different steps of the
        // change, so the undo is tried after different amounts of work.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (const char* t : {"tblEsqTerResumenXUsr", "tblCambios_Id_Usr", "tblRips_Procedim"}) {
                const QString n = QString(QChar::fromLatin1(motor)) + QLatin1Char(' ') + QLatin1String(t);
                QTest::newRow(qPrintable(n)) << motor << QString::fromLatin1(t);
            }
    }
    void cambioConFallo()
    {
        QFETCH(QString, tabla);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        MensajesGuionados m;
        QCOMPARE(GrabarPersona(persona("CC", "12345678"), true, false, false), ResultadoGrabar::Grabado);
        QVERIFY(filasDePersona("CC", "12345678"));
        // The step fails: its table is taken away (the service-record step fails on the
        // user table, which the service records' refresh reads).
        const QString quitar = tabla == QLatin1String("tblRips_Procedim") ? QStringLiteral("tblRips_Usuarios") : tabla;
        // Counted before the table is dropped, because huella() also reads the table that is about
        // to go.
        const auto antes = huella("CC", "12345678");
        QVERIFY(gConexion.eliminarTablaSiExiste(quitar));
        DatosPersona d = persona("CC", "12345678");
        d.NumDoc = "87654321";
        d.Nombre1 = "CAMBIADA";
        // The call has to fail as a whole. The checks below then look for the old identity in each
        // table still there: had the steps run outside one transaction, the finished ones would
        // already show 87654321.
        QCOMPARE(GrabarPersona(d, false, true, false), ResultadoGrabar::Fallo);
        QVERIFY(m.ultimo() && m.ultimo()->icono == Icono::Critico);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNombre1 = 'CAMBIADA'"), 0);
        for (const QString& t : kTablasPersona + QStringList{"tblUsuarios"})
            if (t != quitar)
                QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE strCodTipoId = 'CC' AND strNumDoc = '12345678'").arg(t)),
                         antes[t]);
        // Checked apart because this table calls its type column strTipoDoc, so the loop's
        // statement doesn't fit it.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblCitas WHERE strTipoDoc = 'CC' AND strNumDoc = '12345678'"), 1);
    }

    void impedimentos_data() { VK_DATOS_MOTORES(); }
    void impedimentos()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        MensajesGuionados m;
        QCOMPARE(GrabarPersona(persona("CC", "1"), true, false, false), ResultadoGrabar::Grabado);
        // Zero means nothing stands in the way. The number comes first and the type second, the
        // reverse of persona().
        QCOMPARE(ImpedimentoEliminar("1", "CC"), 0);
        QVERIFY(filasDePersona("CC", "1"));
        // With rows in all the person's tables the answer is 1. Deleting the contraindications
        // alone turns it into 2, so several obstacles are reported one at a time, in a fixed
        // order.
        QCOMPARE(ImpedimentoEliminar("1", "CC"), 1);
        QVERIFY(sql("DELETE FROM tblContrainPreca"));
        QCOMPARE(ImpedimentoEliminar("1", "CC"), 2);
        // The same number under another type is another person, who has no rows.
        QCOMPARE(ImpedimentoEliminar("1", "TI"), 0);
    }

    // ---------------------------------------------------------------- stored ages and pregnancies

    void edadesEnLote_data() { VK_DATOS_MOTORES(); }
    void edadesEnLote()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        QVERIFY(sql("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
                    "VALUES ('057', '01', '05', '01', '002', 'ABEJORRAL')"));
        MensajesGuionados m;
        const auto alta = [](const QString& num, const QString& nac, const QString& mpio) {
            DatosPersona d = persona("CC", num);
            d.FecNac = nac;
            d.CodMpio = mpio;
            // An age that no birth date here can give, so a stored 99 means the run did not touch
            // the person.
            d.ValorEdad = 99;
            return GrabarPersona(d, true, false, false) == ResultadoGrabar::Grabado;
        };
        QVERIFY(alta("1", "2000/06/20", "001"));
        QVERIFY(alta("2", "2000/06/20", "002"));  // same date, other municipality
        QVERIFY(alta("3", "2014/03/01", "001"));
        QVERIFY(alta("4", "1990/5/17", "001"));   // 9 characters: skipped
        QVERIFY(alta("5", "2015/01/01", "001"));  // after today: skipped
        // Joins value and unit without a separator: 991 is 99 years, 141 is 14 years and 32 is 3
        // months. The person must exist, as the row is used unchecked.
        const auto edad = [](const QString& num) {
            const auto f = gConexion.primeraFila("SELECT intValorEdad, strUnidadMediEdad FROM tblUsuarios WHERE strNumDoc = ?",
                                                 {num});
            return f->texto(u"intValorEdad") + f->texto(u"strUnidadMediEdad");
        };
        // Each report with the age person 1 has when it comes (read inside the run's
        // transaction): the gathering of the dates and the one update that stores
        // every age show no count, the dates between them do.
        QStringList pasos;
        // Called from inside the run and reading through the same connection, which is why it can
        // see ages not yet committed. A total of 0 means that the step has no count to show.
        const Avance avance = [&](qint64 hecho, qint64 de, const QString&) {
            pasos << (de == 0 ? QStringLiteral("sin cuenta") : QStringLiteral("%1 de %2").arg(hecho).arg(de)) +
                         QStringLiteral(" ") + edad("1");
        };
        QString aviso;
        QVERIFY(ActualizarEdades(avance, "tblUsuarios", "057", "05", "001", QDate(2014, 6, 20), {}, &aviso));
        // The run shows nothing: the window shows the message it hands back.
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(aviso, QStringLiteral("Actualización de edades exitosa"));
        // Four distinct dates in the municipality.
        QCOMPARE(pasos, (QStringList{"sin cuenta 991", "0 de 4 991", "1 de 4 991", "2 de 4 991", "3 de 4 991",
                                     "4 de 4 991", "sin cuenta 991", "4 de 4 141"}));
        QCOMPARE(edad("1"), QStringLiteral("141"));
        // Person 2 lives in municipality 002 but shares the birth date of person 1. The
        // municipality chooses which dates are worked out; the age is then stored by date, so it
        // reaches this person too.
        QCOMPARE(edad("2"), QStringLiteral("141"));
        QCOMPARE(edad("3"), QStringLiteral("32"));
        QCOMPARE(edad("4"), QStringLiteral("991"));
        QCOMPARE(edad("5"), QStringLiteral("991"));
        // The work table must be left empty, or the next run would find old dates in it.
        QCOMPARE(contar("SELECT COUNT(*) FROM tbl_Edades"), 0);
        aviso.clear();
        // A table the run doesn't know is refused with false and no message. The call also shows
        // that the progress function may be null.
        QVERIFY(!ActualizarEdades(nullptr, "tblOtra", {}, {}, {}, QDate(2014, 6, 20), {}, &aviso));
        QVERIFY(aviso.isEmpty());
    }

    void embarazosEnLote_data() { VK_DATOS_MOTORES(); }
    void embarazosEnLote()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(municipioDePrueba());
        MensajesGuionados m;
        // The months are stored wrong on purpose, mostly as 1, so that a recalculated value can be
        // told from one left alone.
        const auto alta = [](const QString& num, const QString& fum, int meses, bool embarazada = true) {
            DatosPersona d = persona("CC", num);
            d.Embarazada = embarazada;
            d.FUM = fum;
            d.MesesEmb = meses;
            return GrabarPersona(d, true, false, false) == ResultadoGrabar::Grabado;
        };
        QVERIFY(alta("1", "2014/01/15", 1));
        QVERIFY(alta("2", "2013/09/25", 1));
        QVERIFY(alta("3", "2013/09/10", 1));
        QVERIFY(alta("4", "2013/08/01", 1));
        QVERIFY(alta("5", "2014/1/5", 3));     // malformed: ends
        QVERIFY(alta("6", "", 0));             // no months, no date: not pregnant
        QVERIFY(alta("7", "2014/06/02", 0));   // first month, saved with 0 months: kept
        QVERIFY(alta("8", "2014/01/15", 1, false));
        // Puts flag, months and date into one text, so a single comparison covers all three. After
        // an ended pregnancy the date is blank and the text ends in a space.
        const auto estado = [](const QString& num) {
            const auto f = gConexion.primeraFila("SELECT logEmbarazada, intMesesEmb, dtmFUM FROM tblUsuarios WHERE strNumDoc = ?",
                                                 {num});
            return QStringLiteral("%1 %2 %3").arg(f->logico(u"logEmbarazada")).arg(f->entero(u"intMesesEmb")).arg(f->texto(u"dtmFUM"));
        };
        // No count before the updates of the place (person 5's malformed date is still
        // there), then one step per distinct date of the persons still pregnant.
        QStringList pasos;
        QVERIFY(ActualizarEmbarazos(
            [&](qint64 hecho, qint64 de, const QString&) {
                pasos << (de == 0 ? QStringLiteral("sin cuenta ") + estado("5") : QStringLiteral("%1 de %2").arg(hecho).arg(de));
            },
            "tblUsuarios", "057", "", "", QDate(2014, 6, 20)));
        QVERIFY(m.vistos().isEmpty());
        // The five dates are those of persons 1, 2, 3, 4 and 7. Person 5 has already been ended
        // when the count starts, and person 8 isn't pregnant, so neither adds one. The repeated
        // last report comes when the run closes.
        QCOMPARE(pasos, (QStringList{"sin cuenta 1 3 2014/1/5", "0 de 5", "1 de 5", "2 de 5", "3 de 5", "4 de 5",
                                     "5 de 5", "5 de 5"}));
        QCOMPARE(estado("1"), QStringLiteral("1 5 2014/01/15"));
        QCOMPARE(estado("2"), QStringLiteral("1 9 2013/09/25"));
        // Ending a pregnancy clears the flag, the months and the date together.
        QCOMPARE(estado("3"), QStringLiteral("0 0 "));
        QCOMPARE(estado("4"), QStringLiteral("0 0 "));
        QCOMPARE(estado("5"), QStringLiteral("0 0 "));
        QCOMPARE(estado("6"), QStringLiteral("0 0 "));
        // A date in the current month gives 0 months, which is a valid result and must not be
        // taken for the end of the pregnancy.
        QCOMPARE(estado("7"), QStringLiteral("1 0 2014/06/02"));
        // Same date as person 1, whose months went from 1 to 5. Here the flag is off, so the old 1
        // stays.
        QCOMPARE(estado("8"), QStringLiteral("0 1 2014/01/15"));
        QVERIFY(m.vistos().isEmpty());
        // One person
        // A date with no digits, as lists show an empty one, is no date: nothing changes, nothing is said.
        for (const char* vacia : {"", "//", "////", " / / "}) {
            // The day passed is one on which person 2's real date does end the pregnancy, as the
            // call after the loop shows. The unchanged state is therefore due to the blank date
            // and not to the day.
            QVERIFY2(ActualizarEmbarazoUsr("2", "CC", QLatin1String(vacia), QDate(2014, 7, 1)), vacia);
            QCOMPARE(estado("2"), QStringLiteral("1 9 2013/09/25"));
        }
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(ActualizarEmbarazoUsr("2", "CC", "2013/09/25", QDate(2014, 7, 1)));
        QCOMPARE(estado("2"), QStringLiteral("0 0 "));
        QVERIFY(ActualizarEdadUsr("1", "CC", 7, "2"));
        // Counted over the whole table, so one match also shows that no other person received the
        // new age.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE intValorEdad = 7 AND strUnidadMediEdad = '2'"), 1);
    }
};

// The class with Q_OBJECT lives in this .cpp, so its generated .moc has to be included after it;
// without that the slots could not be found or linked.
QTEST_MAIN(TstUsuarioVacunacion)
#include "tst_usuario_vacunacion.moc"
