// The rules against stored data on both engines: the loaders, the checks and the
// proposal read from the database, the identification-change log and the
// description lookup.
#include "AvisosModulo.h"
#include "BaseDatosPrueba.h"
#include "DatosPrueba.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "MensajesGuionados.h"

#include <QTest>

using namespace vk;
using namespace vk::ModUsrVacunacion;

namespace {

// Inserts a reference row unless the seed data already has it.
void asegurar(const QString& tabla, const QString& columnaClave, const QVariant& clave, const QString& columnaNombre,
              const QString& nombre)
{
    // Table and column names can't be placeholders, so they are put into the text; they come from
    // the fixed calls in referencias(). The values are bound.
    const QVariant hay = gConexion.escalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabla, columnaClave), {clave});
    // The row is left alone when the key exists, whatever its name, so this works on an empty
    // table as well as on a seeded one. QVERIFY2 returns only from this helper on failure; the
    // test itself goes on until it checks.
    if (hay.toLongLong() == 0)
        QVERIFY2(gConexion.ejecutar(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                        .arg(tabla, columnaClave, columnaNombre),
                                    {clave, nombre}),
                 qPrintable(Err().descripcion));
}

void referencias()
{
    // A, D and R are the three kinds of application used in the schedules and histories below. The
    // ethnic and population groups have numeric keys and are passed as numbers, the others as
    // text.
    asegurar("tblTipoApli", "strCodTipoapli", "A", "strnomtipo", "R. NACIDO");
    asegurar("tblTipoApli", "strCodTipoapli", "D", "strnomtipo", "DOSIS");
    asegurar("tblTipoApli", "strCodTipoapli", "R", "strnomtipo", "REFUERZO");
    asegurar("tblTiposIdentificacion", "strCodTipoId", "CC", "strDescripcion", "CEDULA DE CIUDADANIA");
    asegurar("tblTiposIdentificacion", "strCodTipoId", "TI", "strDescripcion", "TARJETA DE IDENTIDAD");
    asegurar("tblTiposIdentificacion", "strCodTipoId", "RC", "strDescripcion", "REGISTRO CIVIL");
    asegurar("tblEtnias", "strCodEtnia", 6, "strNomEtnia", "OTRAS ETNIAS");
    asegurar("tblGruposPoblacionales", "strCodGrupoPob", 5, "strNomGrupoPob", "OTRO GRUPO POBLACIONAL");
}

// A vaccine with its schedule written compactly (see DatosPrueba.h); counts follow it.
void vacunaGuardada(const QString& codigo, const QString& esquema)
{
    // The counts stored with the vaccine come from the parsed schedule, so the two can't disagree.
    // The text is parsed before anything is written.
    const DatosVacuna d = prueba_vac::vacuna(esquema);
    QVERIFY2(gConexion.ejecutar(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna, intCantAdi,"
                                               " intCantidosis, intCantiref) VALUES (?, ?, ?, ?, ?)"),
                                {codigo, QStringLiteral("VACUNA ") + codigo, d.cuentas.intCantAdi,
                                 d.cuentas.intCantidosis, d.cuentas.intCantiref}),
             qPrintable(Err().descripcion));
    // Entries are stored in the order written, which lets a test write them out of order and check
    // that the loader sorts them. An entry without an interval stores a typed Null in both the
    // interval and its unit. Both ages are read without a check, so each entry must give them.
    for (const EntradaEsquema& e : d.esquema)
        QVERIFY2(gConexion.ejecutar(
                     QStringLiteral("INSERT INTO tblEsquemasVac (strCodVacuna, strCodTipoApli, intValorApli, intIntervalo,"
                                    " strMedida_Intervalo, intEdad_I, strMedida_Edad_I, intEdad_F, strMedida_Edad_F)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {codigo, e.strCodTipoApli, e.intValorApli,
                      e.intIntervalo ? QVariant(*e.intIntervalo) : QVariant(QMetaType::fromType<int>()),
                      e.intIntervalo ? QVariant(e.strMedida_Intervalo) : QVariant(QMetaType::fromType<QString>()),
                      *e.intEdad_I, e.strMedida_Edad_I, *e.intEdad_F, e.strMedida_Edad_F}),
                 qPrintable(Err().descripcion));
}

void persona(const QString& tipo, const QString& numero, const QString& nacimiento)
{
    // Only the identity and the birth date are written. Tests that need other columns of the
    // person have to fill them in themselves.
    QVERIFY2(gConexion.ejecutar(
                 QStringLiteral("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, dtmFecNac) VALUES (?, ?, ?)"),
                 {numero, tipo, nacimiento}),
             qPrintable(Err().descripcion));
}

void dosis(const QString& tipo, const QString& numero, const QString& vacuna, const QString& aplicacion,
           const QString& fecha)
{
    // The application is one letter followed by its number: D10 is split into D and 10. A kind
    // longer than one letter would not fit this notation.
    QVERIFY2(gConexion.ejecutar(QStringLiteral("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna,"
                                               " strCodTipoApli, intValorApli, strFechaVacuna) VALUES (?, ?, ?, ?, ?, ?)"),
                                {numero, tipo, vacuna, aplicacion.left(1), aplicacion.mid(1).toInt(), fecha}),
             qPrintable(Err().descripcion));
}

// Each entry is application, interval since the previous one, and age window. D2 4M 2M-5A reads as
// the second dose, four months after the first, between 2 months and 5 years. An underscore stands
// for a blank unit, and a question mark, used in another test, for no interval at all. Many
// expected results below follow from these numbers.
const QString kEsquema = QStringLiteral("A1 0_ 0D-29D, D1 1M 2M-11M, D2 4M 2M-5A, D3 1A 6M-5A, R1 2M 1A-10A");

}  // namespace

// The database object belongs to the class and is shared by all its tests; what each test opens is
// the connection, closed again in cleanup(). A test must therefore insert everything it relies on.
class TstVacunacionBD : public QObject {
    Q_OBJECT
    prueba::BaseDatosPrueba bd;

    // Opens the engine of the row with the reference rows, a vaccine "VX" with a
    // newborn application, three doses and a booster, and a person CC 100 born
    // 2013/11/20 with "A1" and "D1" recorded.
    bool abrirConDatos()
    {
        // The connection must already be open: callers run VK_ABRIR_MOTOR first. The vaccine and
        // the person go in before the doses that name them, and D1 is stored before A1, so loading
        // them in the right order needs a sort and can't come from the order of insertion.
        referencias();
        vacunaGuardada("VX", kEsquema);
        persona("CC", "100", "2013/11/20");
        dosis("CC", "100", "VX", "D1", "2014/01/01");
        dosis("CC", "100", "VX", "A1", "2013/11/20");
        // The helpers check with QVERIFY2, which leaves only the helper. Asking Qt Test whether
        // anything failed is what turns such a failure into a false for the caller.
        return !QTest::currentTestFailed();
    }

private slots:
    void init()
    {
        // The module remembers which proposal messages it has already given. Without this reset
        // the second engine's row would find the message already given and receive none.
        LimpiarAvisosPropuesta();
        gFechaVacAnterior = false;
        ReiniciarGlobales();
    }
    void cleanup() { gConexion.cerrar(); }

    void cargaDeVacunaYEsquema_data() { VK_DATOS_MOTORES(); }
    void cargaDeVacunaYEsquema()
    {
        VK_ABRIR_MOTOR(bd);
        referencias();
        // Written backwards and with one interval missing, so that both the sorting and the empty
        // interval are tested by the same vaccine.
        vacunaGuardada("VY", "R1 2M 1A-10A, D2 ? 2M-5A, D1 0_ 2M-11M");
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES (?, ?)"),
                                   {"VZ", "SIN CUENTAS"}));
        DatosVacuna d;
        QVERIFY(CargarDatosVacuna("VY", d));
        QVERIFY(d.existe);
        QCOMPARE(d.cuentas.intCantAdi, 0);
        // Two D entries and one R entry were written, and no A, so the counts are 0, 2 and 1.
        QCOMPARE(d.cuentas.intCantidosis, 2);
        QCOMPARE(d.cuentas.intCantiref, 1);
        QCOMPARE(d.esquema.size(), 3);
        QCOMPARE(d.esquema[0].strCodTipoApli + QString::number(d.esquema[0].intValorApli), QStringLiteral("D1"));
        QCOMPARE(d.esquema[1].strCodTipoApli + QString::number(d.esquema[1].intValorApli), QStringLiteral("D2"));
        QCOMPARE(d.esquema[2].strCodTipoApli + QString::number(d.esquema[2].intValorApli), QStringLiteral("R1"));
        // An interval of 0 and an empty interval are different things: D1 has the number 0 with a
        // blank unit, while D2 has no number.
        QCOMPARE(d.esquema[0].intIntervalo, std::optional<int>(0));
        QCOMPARE(d.esquema[0].strMedida_Intervalo, QStringLiteral(" "));
        QVERIFY(!d.esquema[1].intIntervalo.has_value());  // an empty interval stays empty
        QCOMPARE(d.esquema[2].intEdad_I, std::optional<int>(1));
        QCOMPARE(d.esquema[2].strMedida_Edad_F, QStringLiteral("A"));

        // Counts left empty read as 0; an unknown vaccine has no row and no schedule.
        QVERIFY(CargarDatosVacuna("VZ", d));
        QVERIFY(d.existe);
        QVERIFY(d.cuentas.ninguna());
        // True means that the reading worked, not that the vaccine was found; that is told by
        // existe. The same d is passed again, so the loader must also clear what the earlier
        // vaccine left in it.
        QVERIFY(CargarDatosVacuna("NOHAY", d));
        QVERIFY(!d.existe);
        QVERIFY(d.esquema.isEmpty());
    }

    void cargaDeHistoria_data() { VK_DATOS_MOTORES(); }
    void cargaDeHistoria()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(abrirConDatos());
        vacunaGuardada("VW", "D1 0_ 2M-11M");
        persona("TI", "100", "2013/11/20");
        dosis("TI", "100", "VX", "D2", "2014/06/01");  // same number, another ID type
        dosis("CC", "100", "VW", "D1", "2014/02/01");  // same person, another vaccine
        QList<AplicacionRegistrada> h;
        QVERIFY(CargarHistoriaVacuna("100", "CC", "VX", h));
        // Only A1 and D1 remain. Two more rows lie beside them, one with the same number under TI
        // and one of vaccine VW, and each would raise the count if its part of the filter were
        // missing.
        QCOMPARE(h.size(), 2);
        // A1 was stored after D1 but comes first, because the history is ordered by application.
        QCOMPARE(h[0].strCodTipoApli, QStringLiteral("A"));
        QCOMPARE(h[0].strFechaVacuna, QStringLiteral("2013/11/20"));
        QCOMPARE(h[1].strCodTipoApli + QString::number(h[1].intValorApli), QStringLiteral("D1"));
        // A person without history is a successful read with no rows, and the two entries of the
        // previous call must be gone from the list.
        QVERIFY(CargarHistoriaVacuna("999", "CC", "VX", h));
        QVERIFY(h.isEmpty());
    }

    // The dose tab takes a person's last application of a vaccine from the last row of the
    // previous-applications grid rather than asking for it alone: both give the same one
    // for every history (types in their order, numbers compared as numbers, rows stored
    // in any order, another person or vaccine beside).
    void ultimaAplicacionDeLaGrilla_data() { VK_DATOS_MOTORES(); }
    void ultimaAplicacionDeLaGrilla()
    {
        VK_ABRIR_MOTOR(bd);
        referencias();
        vacunaGuardada("VX", kEsquema);
        vacunaGuardada("VW", "D1 0_ 2M-11M");
        persona("CC", "300", "2013/11/20");
        persona("TI", "300", "2013/11/20");
        // Each case lists the applications in the order stored and the one expected last. The
        // two-figure numbers matter: compared as text, D9 would come after D10 and R2 after R10.
        const struct {
            const char* nombre;
            QStringList historia;  // in the order stored
            QString ultima;        // "" when none
        } casos[] = {
            {"sin aplicaciones", {}, ""},
            {"una dosis", {"D1"}, "D1"},
            {"recién nacido y dosis", {"D1", "A1"}, "D1"},
            {"refuerzo después de dosis", {"R1", "D3", "D1", "D2"}, "R1"},
            {"números de dos cifras", {"D2", "D10", "D9"}, "D10"},
            {"refuerzos de dos cifras", {"R10", "R2", "A1"}, "R10"},
            {"solo recién nacido", {"A2", "A1"}, "A2"},
        };
        for (const auto& c : casos) {
            // The whole table is emptied for each case, since all of them use the same person
            // within one open database.
            QVERIFY(gConexion.ejecutar(QStringLiteral("DELETE FROM tblHistoria_Vac")));
            int dia = 1;
            // The dates grow with the order stored, so they can't be what decides. With R1, D3,
            // D1, D2 the latest date belongs to D2, but the last application is R1.
            for (const QString& a : c.historia)
                dosis("CC", "300", "VX", a, QStringLiteral("2014/01/%1").arg(dia++, 2, 10, QLatin1Char('0')));
            // Beside: the same number under another type, another vaccine of the person.
            dosis("TI", "300", "VX", "R99", "2014/02/01");
            dosis("CC", "300", "VW", "R98", "2014/02/01");
            bool ok = false;
            // Both statements take the same three values in the same order: number, type, vaccine.
            // ok is checked because an empty result alone doesn't tell a failure from a person
            // with no applications.
            const Filas todas = gConexion.consultar(SqlAplicacionesPrevias(), {"300", "CC", "VX"}, &ok);
            QVERIFY2(ok, qPrintable(Err().descripcion));
            const auto sola = gConexion.primeraFila(SqlUltimaAplicacion(), {"300", "CC", "VX"}, &ok);
            QVERIFY2(ok, qPrintable(Err().descripcion));
            const auto texto = [](const Fila& f) {
                return f.texto(u"strCodTipoApli") + QString::number(f.entero(u"intValorApli"));
            };
            QCOMPARE(todas.size(), c.historia.size());
            // The single-row query must give a row exactly when the list has one.
            QCOMPARE(sola.has_value(), !todas.isEmpty());
            const QString deGrilla = todas.isEmpty() ? QString() : texto(todas.last());
            // QVERIFY2 is used to print the name of the case; with several cases in one loop, a
            // plain comparison wouldn't say which failed.
            QVERIFY2(deGrilla == c.ultima, c.nombre);
            QVERIFY2((sola ? texto(*sola) : QString()) == c.ultima, c.nombre);
        }
    }

    void ventanaEIntervaloGuardados_data() { VK_DATOS_MOTORES(); }
    void ventanaEIntervaloGuardados()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(abrirConDatos());
        prueba::MensajesGuionados m;
        // D2 is allowed from 2 months to 5 years, so 3 years fits and 6 doesn't. The unit is
        // accepted as the code 1 and also as the letter M.
        QVERIFY(Edad_Permitida("VX", 3, "1", 2, "D"));
        QVERIFY(!Edad_Permitida("VX", 6, "1", 2, "D"));
        QVERIFY(Edad_Permitida("VX", 3, "M", 2, "D"));
        QVERIFY(!Edad_Permitida("VX", 3, "M", 9, "D"));  // no such entry
        QVERIFY(!Edad_Permitida("NOHAY", 3, "M", 1, "D"));
        // Months of 30 days: January to April 2014 have 31 + 28 + 31 + 30 = 120 days, which is the
        // 4 months that D2 asks for. One day less counts as 3.
        QVERIFY(Intervalo_OK("2014/01/01", "2014/05/01", "VX", "D", 2));   // 120 days: 4 months
        QVERIFY(!Intervalo_OK("2014/01/01", "2014/04/30", "VX", "D", 2));  // 119 days: 3 months
        QVERIFY(!Intervalo_OK("2014/01/01", "2014/05/01", "VX", "D", 9));
        // D1 asks for one month after the application before it, so two equal dates are refused.
        QVERIFY(!Intervalo_OK("2014/01/01", "2014/01/01", "VX", "D", 1));
        // A refusal is a normal answer and stays silent. Only the impossible date below, 30
        // February, is an error: it also returns false, but with a message.
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(!Intervalo_OK("2014/02/30", "2014/05/01", "VX", "D", 2));
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(m.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(Intervalo_OK)")));
    }

    void proximaAplicacionGuardada_data() { VK_DATOS_MOTORES(); }
    void proximaAplicacionGuardada()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(abrirConDatos());
        prueba::MensajesGuionados m;
        AvisosModulo avisos;
        // Both variables are overwritten by the call. They start with R and 7, which is never a
        // right answer here, so a value left untouched would be noticed.
        QString tipo = QStringLiteral("R");
        int numero = 7;
        // After A1 and D1 the next is D2. At 6 months the person is inside its window, and from
        // 2014/01/01 to 2014/06/01 there are 151 days, 5 months of 30 days, more than the 4
        // required.
        CalcularProximaAplicacion("A", "100", "CC", "2013/11/20", 6, "M", "VX", tipo, numero, "2014/06/01", 1, avisos);
        QCOMPARE(tipo, QStringLiteral("D"));
        QCOMPARE(numero, 2);
        QVERIFY(m.vistos().isEmpty());

        // Too soon after D1: mode "A" withholds, once with the message, then silently.
        CalcularProximaAplicacion("A", "100", "CC", "2013/11/20", 2, "M", "VX", tipo, numero, "2014/02/15", 1, avisos);
        QCOMPARE(tipo, QString());
        QCOMPARE(numero, 0);
        // The message is handed back for the window to show, never shown here.
        QCOMPARE(avisos.textos(), QStringList{"Para la próxima aplicación deben existir mínimo 4 mes(es)"});
        QVERIFY(m.vistos().isEmpty());
        CalcularProximaAplicacion("A", "100", "CC", "2013/11/20", 2, "M", "VX", tipo, numero, "2014/02/15", 1, avisos);
        QCOMPARE(tipo, QString());
        QCOMPARE(numero, 0);
        // Still one message after two equal calls. The same list is passed both times, so a
        // repeated message would make it two.
        QCOMPARE(avisos.lista().size(), 1);

        // Before the last recorded date.
        CalcularProximaAplicacion("H", "100", "CC", "2013/11/20", 1, "M", "VX", tipo, numero, "2013/12/15", 1, avisos);
        QCOMPARE(tipo, QString());
        QVERIFY(gFechaVacAnterior);

        // Another person without history of the vaccine: the first application.
        persona("RC", "200", "2014/01/01");
        // At 9 days the newborn application A1, allowed up to 29 days, is the first. The call must
        // also take back the flag that the one before it had set.
        CalcularProximaAplicacion("A", "200", "RC", "2014/01/01", 9, "D", "VX", tipo, numero, "2014/01/10", 1, avisos);
        QCOMPARE(tipo, QStringLiteral("A"));
        QCOMPARE(numero, 1);
        QVERIFY(!gFechaVacAnterior);
        // At 3 months the newborn window is over, so the first application is D1, whose window
        // runs from 2 to 11 months.
        ProximaAplicacion_SinHistoria("A", "VX", tipo, numero, 3, "M", avisos);
        QCOMPARE(tipo, QStringLiteral("D"));
        QCOMPARE(numero, 1);
    }

    void propuestaDelRegistroActual_data() { VK_DATOS_MOTORES(); }
    void propuestaDelRegistroActual()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(abrirConDatos());
        prueba::MensajesGuionados m;
        AvisosModulo avisos;
        // The record holds what the window's boxes hold: texts for the parts of the dates, not
        // always padded to two figures. The proposal reads them and writes its results back into
        // the same record.
        RegistroVacunacionActual r;
        r.paciente.txtDocIdentidad = QStringLiteral("100");
        r.paciente.gCodTipoId = QStringLiteral("CC");
        r.paciente.txtAno_Nac = QStringLiteral("2013");
        r.paciente.txtMes_Nac = QStringLiteral("11");
        r.paciente.txtDia_Nac = QStringLiteral("20");
        r.dosis.cmbCodVacuna = QStringLiteral("VX");
        r.dosis.gModoAplicacion = 1;
        r.dosis.txtAno_Aplica = QStringLiteral("2014");
        r.dosis.txtMes_Aplica = QStringLiteral("6");
        r.dosis.txtDia_Aplica = QStringLiteral("1");
        // The same case as with the direct call: born on 2013/11/20, applied on 2014/6/1, giving
        // D2. The result is returned and also written to the record, and the checks below compare
        // both.
        QCOMPARE(ProponerAplicacionActual("A", r, avisos), (Propuesta{"D", 2}));
        QCOMPARE(r.dosis.gAplTipoApli, QStringLiteral("D"));
        QCOMPARE(r.dosis.gAplNumApli, 2);
        QCOMPARE(r.dosis.txtDosis_R, QStringLiteral("2"));
        QCOMPARE(r.dosis.lbl_Dosis, QStringLiteral("Dosis"));
        // From 20 November to 1 June six full months have passed; the seventh would end on 20
        // June.
        QCOMPARE(r.dosis.gEdadResumen, 6);
        QCOMPARE(r.dosis.gUnidadEdadResumen, QStringLiteral("M"));

        // A date of application before the birth date has no age: no proposal, and the
        // previous proposal does not stay behind.
        r.dosis.txtAno_Aplica = QStringLiteral("2013");
        QCOMPARE(ProponerAplicacionActual("A", r, avisos), Propuesta());
        QCOMPARE(r.dosis.gAplTipoApli, QString());
        QCOMPARE(r.dosis.gAplNumApli, 0);
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(avisos.vacio());

        // An impossible day of birth is repaired in the record's boxes.
        r.paciente.txtDia_Nac = QStringLiteral("31");
        r.dosis.txtAno_Aplica = QStringLiteral("2014");
        QCOMPARE(ProponerAplicacionActual("A", r, avisos), (Propuesta{"D", 2}));
        QCOMPARE(r.paciente.fechaNacimiento(), QStringLiteral("2013/11/30"));
    }

    // A call that proposes nothing leaves nothing of the proposal before it: the dose
    // box and its caption are empty, and the age is the new one (none without one).
    void sinPropuestaNadaQuedaDeLaAnterior_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("aplicacion");  // yyyy/M/d of the second call
        QTest::addColumn<int>("edad");
        QTest::addColumn<QString>("unidad");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray e(1, motor);
            // The two rows reach an empty proposal by different ways. In the first there is no
            // age, so the age boxes are cleared too. In the second the age is valid, 2 months, and
            // must be shown, but only 45 days have passed since D1.
            QTest::newRow(e + " sin edad") << motor << "2013/6/1" << 0 << "";
            QTest::newRow(e + " con edad, demasiado pronto") << motor << "2014/2/15" << 2 << "M";
        }
    }
    void sinPropuestaNadaQuedaDeLaAnterior()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, aplicacion);
        QFETCH(int, edad);
        QFETCH(QString, unidad);
        QVERIFY(abrirConDatos());
        prueba::MensajesGuionados m;
        AvisosModulo avisos;
        RegistroVacunacionActual r;
        r.paciente.txtDocIdentidad = QStringLiteral("100");
        r.paciente.gCodTipoId = QStringLiteral("CC");
        r.paciente.txtAno_Nac = QStringLiteral("2013");
        r.paciente.txtMes_Nac = QStringLiteral("11");
        r.paciente.txtDia_Nac = QStringLiteral("20");
        r.dosis.cmbCodVacuna = QStringLiteral("VX");
        r.dosis.gModoAplicacion = 1;
        r.dosis.txtAno_Aplica = QStringLiteral("2014");
        r.dosis.txtMes_Aplica = QStringLiteral("6");
        r.dosis.txtDia_Aplica = QStringLiteral("1");
        // A real proposal comes first, so that there is something that could stay behind. Without
        // it the empty boxes checked below would prove nothing.
        QCOMPARE(ProponerAplicacionActual("A", r, avisos), (Propuesta{"D", 2}));
        QCOMPARE(r.dosis.txtDosis_R, QStringLiteral("2"));

        const QStringList fecha = aplicacion.split(u'/');
        r.dosis.txtAno_Aplica = fecha[0];
        r.dosis.txtMes_Aplica = fecha[1];
        r.dosis.txtDia_Aplica = fecha[2];
        QCOMPARE(ProponerAplicacionActual("A", r, avisos), Propuesta());
        QCOMPARE(r.dosis.gAplTipoApli, QString());
        QCOMPARE(r.dosis.gAplNumApli, 0);
        QCOMPARE(r.dosis.txtDosis_R, QString());
        QCOMPARE(r.dosis.lbl_Dosis, QString());
        // The age follows the second call and not the first, which had left 6 months in the
        // record.
        QCOMPARE(r.dosis.gEdadResumen, edad);
        QCOMPARE(r.dosis.gUnidadEdadResumen, unidad);
    }

    // A database failure is reported under the procedure's own location, and no
    // proposal comes.
    void falloDeLaBase()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        referencias();
        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TABLE tblEsquemasTer")));
        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TABLE tblEsquemasVac")));
        prueba::MensajesGuionados m;
        AvisosModulo avisos;
        // Starts as a plausible proposal, D3, to show that the failure clears it and doesn't hand
        // the caller the old values.
        QString tipo = QStringLiteral("D");
        int numero = 3;
        CalcularProximaAplicacion("A", "100", "CC", "2013/11/20", 6, "M", "VX", tipo, numero, "2014/06/01", 1, avisos);
        QCOMPARE(tipo, QString());
        QCOMPARE(numero, 0);
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(m.ultimo()->texto.startsWith(
            QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(CalcularProximaAplicacion)\n[ ")));
        // Each procedure reports under its own name although the cause is the same. The three
        // failing calls in this test give three messages, counted at the end.
        QVERIFY(!Edad_Permitida("VX", 3, "M", 1, "D"));
        QVERIFY(m.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(Edad_Permitida)")));
        ProximaAplicacion_SinHistoria("A", "VX", tipo, numero, 3, "M", avisos);
        QVERIFY(m.ultimo()->texto.startsWith(
            QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(ProximaAplicacion_SinHistoria)")));
        QCOMPARE(m.vistos().size(), 3);
    }

    void cambioDeIdentificacion_data() { VK_DATOS_MOTORES(); }
    void cambioDeIdentificacion()
    {
        VK_ABRIR_MOTOR(bd);
        prueba::MensajesGuionados m;
        gUsuario = QStringLiteral("OPERADOR1");
        const QString contar = QStringLiteral("SELECT COUNT(*) FROM tblCambios_Id_Usr");
        // The order is old number, old type, new number, new type and date. The user is not
        // passed: it is taken from the global gUsuario, which must be set before the call.
        Adicionar_Cambio_Id("123", "CC", "123", "TI", QDate(2014, 3, 5));
        QCOMPARE(gConexion.escalar(contar).toInt(), 1);
        // The same change again writes nothing, even on another day or by another user.
        gUsuario = QStringLiteral("OPERADOR2");
        Adicionar_Cambio_Id("123", "CC", "123", "TI", QDate(2014, 4, 9));
        QCOMPARE(gConexion.escalar(contar).toInt(), 1);
        const auto f = gConexion.primeraFila(QStringLiteral(
            "SELECT strNumDoc_Ant, strCodTipoId_Ant, strNumDoc_Nuevo, strCodTipoId_Nuevo, strFecha_Cambio, strGUI"
            " FROM tblCambios_Id_Usr"));
        QVERIFY(f.has_value());
        QCOMPARE(f->texto(u"strNumDoc_Ant"), QStringLiteral("123"));
        QCOMPARE(f->texto(u"strCodTipoId_Ant"), QStringLiteral("CC"));
        QCOMPARE(f->texto(u"strNumDoc_Nuevo"), QStringLiteral("123"));
        QCOMPARE(f->texto(u"strCodTipoId_Nuevo"), QStringLiteral("TI"));
        QCOMPARE(f->texto(u"strFecha_Cambio"), QStringLiteral("2014/03/05"));
        // The first user and the first date are still there, so the repeated change neither added
        // a row nor rewrote the existing one.
        QCOMPARE(f->texto(u"strGUI"), QStringLiteral("OPERADOR1"));
        // The way back is another change.
        Adicionar_Cambio_Id("123", "TI", "123", "CC", QDate(2014, 4, 9));
        QCOMPARE(gConexion.escalar(contar).toInt(), 2);
        // So is a change that differs in one value only; a value with a quote is data.
        Adicionar_Cambio_Id("123", "CC", "1234", "TI");
        Adicionar_Cambio_Id("12'3", "CC", "123", "TI");
        QCOMPARE(gConexion.escalar(contar).toInt(), 4);
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strFecha_Cambio FROM tblCambios_Id_Usr WHERE strNumDoc_Nuevo = ?"),
                                   {"1234"})
                     .toString(),
                 QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        QVERIFY(m.vistos().isEmpty());
    }

    void cambioDeIdentificacionFallido()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TABLE tblCambios_Id_Usr")));
        prueba::MensajesGuionados m;
        // A failure to write the log is shown as one message, but gHuboErrorProceso stays false,
        // so the surrounding process isn't marked as failed by it.
        Adicionar_Cambio_Id("123", "CC", "123", "TI");
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(m.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en frmUsuarios(Adicionar_Cambio_Id)\n")));
        QVERIFY(!gHuboErrorProceso);
    }

    void descripcion_data() { VK_DATOS_MOTORES(); }
    void descripcion()
    {
        VK_ABRIR_MOTOR(bd);
        referencias();
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblEtnias (strCodEtnia, strNomEtnia) VALUES (?, ?)"),
                                   {3, "RAIZAL"}));
        // A row that exists but whose name is Null. It is kept apart from a code with no row at
        // all, since the two are treated differently below.
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblEtnias (strCodEtnia, strNomEtnia) VALUES (?, ?)"),
                                   {4, QVariant(QMetaType::fromType<QString>())}));
        prueba::MensajesGuionados m;
        QCOMPARE(TraerDescripcion("tblEtnias", "strNomEtnia", "strCodEtnia", 3), QStringLiteral("RAIZAL"));
        QCOMPARE(TraerDescripcion("tblGruposPoblacionales", "strNomGrupoPob", "strCodGrupoPob", 5),
                 QStringLiteral("OTRO GRUPO POBLACIONAL"));
        // A code without a row gives an empty text and no message: not finding it is a normal
        // answer.
        QCOMPARE(TraerDescripcion("tblEtnias", "strNomEtnia", "strCodEtnia", 99), QString());
        QVERIFY(m.vistos().isEmpty());

        // A name that is not the schema's never reaches the statement.
        QCOMPARE(TraerDescripcion("tblEtnias", "strNomEtnia FROM tblEtnias; --", "strCodEtnia", 3), QString());
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(m.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(TraerDescripcion)")));
        QCOMPARE(TraerDescripcion("tblNoExiste", "strNom", "strCod", 3), QString());
        QCOMPARE(m.vistos().size(), 2);
        // A row whose description is empty (Null) is reported too.
        QCOMPARE(TraerDescripcion("tblEtnias", "strNomEtnia", "strCodEtnia", 4), QString());
        QCOMPARE(m.vistos().size(), 3);
    }
};

// Gives the test its own main(), which runs the private slots and passes each one its _data rows.
// The .moc is included afterwards because the class is declared in a .cpp and not in a header.
QTEST_MAIN(TstVacunacionBD)
#include "tst_vacunacion_bd.moc"
