// The proposal of the next application over plain data, in both modes: the rule
// cases, their exact messages and icons, and the warn-once flags, which only keep a
// message from repeating.
#include "AvisosModulo.h"
#include "DatosPrueba.h"
#include "MensajesGuionados.h"

#include <QTest>

using namespace vk;
using namespace vk::ModUsrVacunacion;
using prueba_vac::historia;
using prueba_vac::vacuna;

namespace {
// A newborn application, three doses and a booster.
const QString kEsquema = QStringLiteral("A1 0_ 0D-29D, D1 1M 2M-11M, D2 4M 2M-5A, D3 1A 6M-5A, R1 2M 1A-10A");
// The age refusal shared by several rows. The rows where dose 2 has met its interval in months but
// the age is out expect other texts that name the dose, so those are spelled out in place.
const QString kEdad = QStringLiteral("Según el esquema, la edad no corresponde");
}  // namespace

// Data-driven checks of ProponerAplicacion. Its outcome also depends on state outside its
// arguments, the warn-once flags and gFechaVacAnterior, so init() resets both and the tests call
// the proposal several times in a row to see what carries over.
class TstProximaAplicacion : public QObject {
    Q_OBJECT

    struct Resultado {
        Propuesta propuesta;
        // What the user sees: the failures the proposal reported, then the messages it
        // handed back, shown as the window shows them.
        QList<prueba::MensajeVisto> mensajes;
        // What the proposal itself showed before handing back.
        QList<prueba::MensajeVisto> mostradosAlProponer;
        // Copy of the global gFechaVacAnterior as the proposal left it, so a later call cannot
        // change what this result reports.
        bool fechaAnterior = false;
    };

    // Runs one proposal and shows its messages, as a caller would. It leaves the warn-once flags
    // as they end up, which is what lets a second call with the same arguments test for silence.
    Resultado proponer(const SolicitudPropuesta& s, const DatosVacuna& v, const QList<AplicacionRegistrada>& h)
    {
        // Created before the proposal so that messages shown during it are recorded too. A new one
        // per call starts the list afresh.
        prueba::MensajesGuionados m;
        Resultado r;
        // Also new per call: a message missing from a second run is therefore held back by the
        // flags and not by this object.
        AvisosModulo avisos;
        r.propuesta = ProponerAplicacion(s, v, h, avisos);
        r.fechaAnterior = gFechaVacAnterior;
        // Must be read before MostrarAvisos. Taken later, it could not tell what the proposal
        // showed by itself from what it handed back.
        r.mostradosAlProponer = m.vistos();
        MostrarAvisos(avisos);
        r.mensajes = m.vistos();
        return r;
    }

private slots:
    // Qt Test runs this before every data row as well as every test function, so a warning given
    // in one row cannot silence the same warning in the next.
    void init()
    {
        LimpiarAvisosPropuesta();
        gFechaVacAnterior = false;
    }

    // Values in a row must follow the column order and types below. The age is given by hand in
    // edad and unidad next to the dates, so a new row has to keep them consistent: 2014/01/01 to
    // 2014/04/05 goes in as 3 "M".
    void propuesta_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<DatosVacuna>("datos");
        QTest::addColumn<QList<AplicacionRegistrada>>("registradas");
        QTest::addColumn<QString>("nacimiento");
        QTest::addColumn<QString>("aplicacion");
        QTest::addColumn<int>("edad");
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<int>("modoAplicacion");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QStringList>("mensajes");
        // Compared once per message shown, so in rows with an empty message list the value is a
        // filler and checks nothing.
        QTest::addColumn<int>("icono");
        QTest::addColumn<bool>("repite");  // a second try shows the message again
        QTest::addColumn<bool>("fechaAnterior");

        const int critico = int(Icono::Critico);
        const int ninguno = int(Icono::Ninguno);
        const int info = int(Icono::Informacion);
        // Typed on purpose: the column holds QList<AplicacionRegistrada>, and a row value must
        // have exactly that type.
        const auto sin = QList<AplicacionRegistrada>();
        const DatosVacuna v = vacuna(kEsquema);
        // Has no newborn entry, so without history the first candidate is dose 1 itself.
        const DatosVacuna soloDosis = vacuna(QStringLiteral("D1 0_ 2M-11M, D2 1M 3M-5A"));
        const DatosVacuna soloRefuerzo = vacuna(QStringLiteral("R1 0_ 1A-10A"));
        // The interval is in months but the rows using it let more than a year pass, 2013/01/01 to
        // 2014/02/05, which exercises the comparison across units.
        const DatosVacuna largo = vacuna(QStringLiteral("D1 0_ 2M-11M, D2 6M 2M-2A"));
        // The next entry is D2, due 4 months after 2014/01/01: 2014/02/15 is too early and
        // 2014/06/01 is late enough.
        const auto hastaD1 = historia(QStringLiteral("A1@2013/11/20, D1@2014/01/01"));
        const auto completo = historia(
            QStringLiteral("A1@2013/01/02, D1@2013/03/01, D2@2013/07/01, D3@2014/07/01, R1@2014/10/01"));
        // The next entry is D3 with an interval of one year. On 2014/07/20 just six months have
        // passed, so the elapsed time is in a smaller unit than the interval.
        const auto hastaD2 = historia(QStringLiteral("A1@2013/01/02, D1@2013/03/01, D2@2014/01/01"));
        // The next entry is R1, due 2 months after 2014/01/01. On 2014/01/21 twenty days have
        // passed, so days are weighed against months.
        const auto hastaD3 = historia(QStringLiteral("A1@2012/06/02, D1@2012/08/01, D2@2013/01/01, D3@2014/01/01"));

        // The scheme text is complete, yet the three zero counts decide: nothing is proposed.
        QTest::newRow("vacuna sin aplicaciones")
            << "A" << vacuna(kEsquema, "0,0,0") << sin << "2014/01/01" << "2014/01/10" << 9 << "D" << 1 << "" << 0
            << QStringList{"Esta vacuna no requiere Aplicación de R.Nacido, Dosis, ni Refuerzos"} << critico << true
            << false;
        QTest::newRow("aplicación antes del nacimiento")
            << "A" << v << sin << "2014/05/01" << "2014/04/01" << 1 << "D" << 1 << "" << 0
            << QStringList{"La fecha de aplicacion debe ser igual o posterior a la fecha de nacimiento"} << critico
            << true << false;
        QTest::newRow("sin historia: primera en su ventana")
            << "A" << v << sin << "2014/01/01" << "2014/01/10" << 9 << "D" << 1 << "A" << 1 << QStringList{}
            << critico << false << false;
        // At 94 days the 0D-29D newborn window is over, and 3 months falls inside 2M-11M, so the
        // proposal moves on to dose 1 without a message.
        QTest::newRow("sin historia: R.Nacido vencido, dosis 1 a tiempo")
            << "A" << v << sin << "2014/01/01" << "2014/04/05" << 3 << "M" << 1 << "D" << 1 << QStringList{}
            << critico << false << false;
        QTest::newRow("sin historia: fuera de R.Nacido y de dosis 1 (A)")
            << "A" << v << sin << "2012/01/01" << "2014/04/05" << 2 << "A" << 1 << "" << 0 << QStringList{kEdad}
            << critico << false << false;
        QTest::newRow("sin historia: dosis 1 fuera de ventana (A)")
            << "A" << soloDosis << sin << "2012/01/01" << "2014/04/05" << 2 << "A" << 1 << "" << 0
            << QStringList{kEdad} << critico << false << false;
        // Same data as the row above in mode H: the dose is still proposed, the message becomes
        // information, and it comes back on a second try.
        QTest::newRow("sin historia: dosis 1 fuera de ventana (H)")
            << "H" << soloDosis << sin << "2012/01/01" << "2014/04/05" << 2 << "A" << 1 << "D" << 1
            << QStringList{kEdad} << info << true << false;
        // With a newborn entry ahead of it, dose 1 is proposed in mode H without a message,
        // although 2 years is outside 2M-11M.
        QTest::newRow("sin historia: R.Nacido fuera de ventana (H)")
            << "H" << v << sin << "2012/01/01" << "2014/04/05" << 2 << "A" << 1 << "D" << 1 << QStringList{}
            << critico << false << false;
        QTest::newRow("sin historia: refuerzo fuera de ventana (H)")
            << "H" << soloRefuerzo << sin << "2014/01/01" << "2014/04/05" << 3 << "M" << 1 << "" << 0
            << QStringList{} << critico << false << false;
        QTest::newRow("sin historia: refuerzo fuera de ventana (A)")
            << "A" << soloRefuerzo << sin << "2014/01/01" << "2014/04/05" << 3 << "M" << 1 << "" << 0
            << QStringList{kEdad} << critico << false << false;
        QTest::newRow("sin historia ni esquema")
            << "A" << vacuna("", "0,1,0") << sin << "2014/01/01" << "2014/04/05" << 3 << "M" << 1 << "" << 0
            << QStringList{"Esta vacuna no tiene registrado el esquema de vacunación"} << critico << true << false;
        // With an application on record the missing scheme gives a different text from the row
        // above, and this one is shown once.
        QTest::newRow("historia sin esquema")
            << "A" << vacuna("", "0,1,0") << historia("D1@2014/01/01") << "2013/10/01" << "2014/03/01" << 5 << "M"
            << 1 << "" << 0 << QStringList{"Esta vacuna no tiene esquema registrado, por lo tanto no puede aplicarse"}
            << critico << false << false;
        QTest::newRow("esquema completo, dosis nueva")
            << "A" << v << completo << "2013/01/01" << "2015/01/10" << 2 << "A" << 1 << "" << 0
            << QStringList{"Este usuario ya tiene el esquema completo con esta vacuna"} << critico << false << false;
        // Same data as the row above except for modoAplicacion 2: still no proposal, but no
        // message either.
        QTest::newRow("esquema completo, modificación: nada se repite")
            << "A" << v << completo << "2013/01/01" << "2015/01/10" << 2 << "A" << 2 << "" << 0 << QStringList{}
            << critico << false << false;
        QTest::newRow("intervalo corto en la misma unidad (A)")
            << "A" << v << hastaD1 << "2013/11/20" << "2014/02/15" << 2 << "M" << 1 << "" << 0
            << QStringList{"Para la próxima aplicación deben existir mínimo 4 mes(es)"} << ninguno << false << false;
        // Mode H gives the same message as mode A but keeps the proposal, here D2 after one month
        // instead of four.
        QTest::newRow("intervalo corto en la misma unidad (H)")
            << "H" << v << hastaD1 << "2013/11/20" << "2014/02/15" << 2 << "M" << 1 << "D" << 2
            << QStringList{"Para la próxima aplicación deben existir mínimo 4 mes(es)"} << ninguno << false << false;
        QTest::newRow("intervalo en años, meses transcurridos (A)")
            << "A" << v << hastaD2 << "2013/01/01" << "2014/07/20" << 1 << "A" << 1 << "" << 0
            << QStringList{"Para la próxima aplicación debe(n) existir mínimo 1 año(s)"} << ninguno << false << false;
        QTest::newRow("intervalo en años, meses transcurridos (H)")
            << "H" << v << hastaD2 << "2013/01/01" << "2014/07/20" << 1 << "A" << 1 << "D" << 3
            << QStringList{"Para la próxima aplicación debe(n) existir mínimo 1 año(s)"} << ninguno << false << false;
        QTest::newRow("intervalo en meses, días transcurridos (A)")
            << "A" << v << hastaD3 << "2012/06/01" << "2014/01/21" << 1 << "A" << 1 << "" << 0
            << QStringList{"Para la próxima aplicación deben existir mínimo 2 mes(es)"} << ninguno << false << false;
        QTest::newRow("intervalo en meses, días transcurridos (H)")
            << "H" << v << hastaD3 << "2012/06/01" << "2014/01/21" << 1 << "A" << 1 << "R" << 1
            << QStringList{"Para la próxima aplicación deben existir mínimo 2 mes(es)"} << ninguno << false << false;
        // The exception to the rule for H: with no time at all since the last application, the
        // short interval leaves the proposal empty.
        QTest::newRow("el mismo día de la última, intervalo corto (H)")
            << "H" << v << hastaD1 << "2013/11/20" << "2014/01/01" << 1 << "M" << 1 << "" << 0
            << QStringList{"Para la próxima aplicación deben existir mínimo 4 mes(es)"} << ninguno << false << false;
        QTest::newRow("fecha anterior a la última registrada")
            << "A" << v << historia("A1@2013/11/20, D1@2014/03/01") << "2013/11/20" << "2014/02/01" << 2 << "M" << 1
            << "" << 0 << QStringList{"Verifique, la fecha de vacuna es anterior a la ultima registrada "} << critico
            << true << true;
        // The recorded newborn application does not match any entry of this scheme, yet dose 1 is
        // reached: 3 months is within 2M-11M.
        QTest::newRow("R.Nacido registrado en vacuna sin R.Nacido")
            << "A" << soloDosis << historia("A1@2014/01/02") << "2014/01/01" << "2014/04/05" << 3 << "M" << 1 << "D"
            << 1 << QStringList{} << critico << false << false;
        QTest::newRow("R.Nacido registrado nunca se propone de nuevo")
            << "A" << vacuna(kEsquema, "0,3,1") << historia("A1@2014/01/02") << "2014/01/01" << "2014/01/10" << 9
            << "D" << 1 << "" << 0 << QStringList{} << critico << false << false;
        QTest::newRow("aplicación registrada que el esquema no tiene")
            << "A" << v << historia("D7@2014/01/01") << "2013/06/01" << "2014/03/01" << 9 << "M" << 1 << "" << 0
            << QStringList{} << critico << false << false;
        // Five months since D1 meet the 4M interval, but 6 years is past the 5A limit. This
        // warning names the dose and repeats, unlike the general age text.
        QTest::newRow("intervalo cumplido, edad fuera (A)")
            << "A" << v << historia("A1@2008/01/02, D1@2014/01/01") << "2008/01/01" << "2014/06/01" << 6 << "A" << 1
            << "" << 0 << QStringList{"No es posible aplicar Dosis 2. Según el esquema la edad no corresponde"}
            << critico << true << false;
        QTest::newRow("intervalo cumplido, edad fuera (H)")
            << "H" << v << historia("A1@2008/01/02, D1@2014/01/01") << "2008/01/01" << "2014/06/01" << 6 << "A" << 1
            << "D" << 2 << QStringList{"Tenga en cuenta que para aplicar Dosis 2, su edad no corresponde según el esquema"}
            << critico << true << false;
        QTest::newRow("intervalo cumplido, edad en ventana")
            << "A" << v << hastaD1 << "2013/11/20" << "2014/06/01" << 6 << "M" << 1 << "D" << 2 << QStringList{}
            << critico << false << false;
        // One year elapsed meets the 6M interval, and 6 years is over the 2A limit. On this path
        // the general age text is expected, shown once.
        QTest::newRow("intervalo cumplido en unidad mayor, edad fuera (A)")
            << "A" << largo << historia("D1@2013/01/01") << "2008/01/01" << "2014/02/05" << 6 << "A" << 1 << ""
            << 0 << QStringList{kEdad} << critico << false << false;
        QTest::newRow("intervalo cumplido en unidad mayor, edad fuera (H)")
            << "H" << largo << historia("D1@2013/01/01") << "2008/01/01" << "2014/02/05" << 6 << "A" << 1 << "D"
            << 2 << QStringList{kEdad} << critico << false << false;
        QTest::newRow("intervalo cumplido en unidad mayor, edad en ventana")
            << "A" << largo << historia("D1@2013/01/01") << "2012/06/01" << "2014/02/05" << 1 << "A" << 1 << "D"
            << 2 << QStringList{} << critico << false << false;
        QTest::newRow("siguiente sin intervalo")
            << "A" << vacuna("D1 0_ 2M-11M, D2 0_ 2M-5A") << historia("D1@2014/01/01") << "2013/10/01"
            << "2014/01/10" << 3 << "M" << 1 << "D" << 2 << QStringList{} << critico << false << false;
        // Both lists are shuffled. The last application is still D2 of 2014/01/01, so D3 follows:
        // 13 months cover the 1A interval and 2 years is within 6M-5A.
        QTest::newRow("historia y esquema en cualquier orden")
            << "A" << vacuna("R1 2M 1A-10A, D2 4M 2M-5A, A1 0_ 0D-29D, D3 1A 6M-5A, D1 1M 2M-11M")
            << historia("D2@2014/01/01, A1@2013/01/02, D1@2013/03/01") << "2013/01/01" << "2015/02/01" << 2 << "A"
            << 1 << "D" << 3 << QStringList{} << critico << false << false;
    }
    // Proposes three times per row: with clean flags, again with the flags left set, and once more
    // after clearing them.
    void propuesta()
    {
        QFETCH(QString, modo);
        QFETCH(DatosVacuna, datos);
        QFETCH(QList<AplicacionRegistrada>, registradas);
        QFETCH(QString, nacimiento);
        QFETCH(QString, aplicacion);
        QFETCH(int, edad);
        QFETCH(QString, unidad);
        QFETCH(int, modoAplicacion);
        QFETCH(QString, tipo);
        QFETCH(int, numero);
        QFETCH(QStringList, mensajes);
        QFETCH(int, icono);
        QFETCH(bool, repite);
        QFETCH(bool, fechaAnterior);
        const SolicitudPropuesta s{modo, nacimiento, aplicacion, edad, unidad, modoAplicacion};
        const Propuesta esperada{tipo, numero};

        const Resultado primera = proponer(s, datos, registradas);
        QCOMPARE(primera.propuesta, esperada);
        // Rule messages must be handed back through avisos and not shown from inside the proposal.
        QVERIFY(primera.mostradosAlProponer.isEmpty());
        QStringList textos;
        for (const prueba::MensajeVisto& m : primera.mensajes) {
            textos << m.texto;
            QCOMPARE(int(m.icono), icono);
            QCOMPARE(m.botones, Botones::Aceptar);
            QCOMPARE(m.titulo, tituloPrograma());  // no title of its own
        }
        // Compares the whole list, so a missing, extra or reordered message fails, as does any
        // change in wording.
        QCOMPARE(textos, mensajes);
        QCOMPARE(primera.fechaAnterior, fechaAnterior);

        // Within the same proposal a warning already shown is not shown again, and
        // the outcome stays the same.
        const Resultado segunda = proponer(s, datos, registradas);
        QCOMPARE(segunda.propuesta, esperada);
        // Rows with repite expect the full set again, the others silence. The proposal itself must
        // not depend on whether the message was shown.
        QCOMPARE(segunda.mensajes.size(), repite ? mensajes.size() : 0);
        QCOMPARE(segunda.fechaAnterior, fechaAnterior);

        // The next choice of a vaccine clears the flags: the warning comes again.
        LimpiarAvisosPropuesta();
        const Resultado tercera = proponer(s, datos, registradas);
        QCOMPARE(tercera.propuesta, esperada);
        QCOMPARE(tercera.mensajes.size(), mensajes.size());
    }


    // Inputs that cannot be computed: an unreadable interval for the next dose, 30 February as a
    // recorded date and month 13 as the application date.
    void fallosSeReportan_data()
    {
        QTest::addColumn<DatosVacuna>("datos");
        QTest::addColumn<QList<AplicacionRegistrada>>("registradas");
        QTest::addColumn<QString>("aplicacion");
        QTest::newRow("siguiente con intervalo vacío")
            << vacuna("D1 0_ 2M-11M, D2 ? 2M-5A") << historia("D1@2014/01/01") << "2014/03/01";
        QTest::newRow("fecha registrada que no es fecha")
            << vacuna(kEsquema) << historia("D1@2014/02/30") << "2014/03/01";
        QTest::newRow("fecha de aplicación que no es fecha")
            << vacuna(kEsquema) << historia("D1@2014/01/01") << "2014/13/01";
    }
    void fallosSeReportan()
    {
        QFETCH(DatosVacuna, datos);
        QFETCH(QList<AplicacionRegistrada>, registradas);
        QFETCH(QString, aplicacion);
        const Resultado r = proponer(SolicitudPropuesta{"A", "2013/10/01", aplicacion, 5, "M", 1}, datos, registradas);
        // A failure must leave the default Propuesta, with no half-filled type or number.
        QVERIFY(!r.propuesta.hay());
        QCOMPARE(r.propuesta, Propuesta());
        QCOMPARE(r.mensajes.size(), 1);
        // Just the start is fixed, up to the opening bracket, so the detail of the error may vary.
        QVERIFY(r.mensajes[0].texto.startsWith(
            QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(CalcularProximaAplicacion)\n[ ")));
        // Failures carry their own title, whereas rule messages show tituloPrograma().
        QCOMPARE(r.mensajes[0].titulo, QStringLiteral("Error"));
    }

    // The flag of a date before the last recorded one belongs to one proposal only.
    void fechaAnteriorSeLimpia()
    {
        // init() does not run between the two calls below, so the second one starts with the flag
        // still true and the proposal itself has to lower it.
        const DatosVacuna v = vacuna(kEsquema);
        // 2014/02/01 is earlier than the D1 recorded on 2014/03/01, which raises the flag.
        Resultado r = proponer(SolicitudPropuesta{"H", "2013/11/20", "2014/02/01", 2, "M", 1}, v,
                               historia("A1@2013/11/20, D1@2014/03/01"));
        QVERIFY(r.fechaAnterior);
        // Without history there is no last date to be earlier than, and 9 days is inside the
        // newborn window, so A1 is expected.
        r = proponer(SolicitudPropuesta{"H", "2014/01/01", "2014/01/10", 9, "D", 1}, v, {});
        QVERIFY(!r.fechaAnterior);
        // The extra parentheses keep the comma inside the braces from being read as a macro
        // argument separator.
        QCOMPARE(r.propuesta, (Propuesta{"A", 1}));
    }
};

// Supplies main(). Because the Q_OBJECT class is declared in a .cpp, the moc output has to be
// included after it, or the meta-object that lists the test slots would not be built in.
QTEST_MAIN(TstProximaAplicacion)
#include "tst_proxima_aplicacion.moc"
