// The refresh of a person's service-record user and the copy of the population
// under one year into the programming.
#include "FixturasServicios.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "ServiciosDominio.h"

#include <QTest>

using namespace vk;
using namespace vk::prueba;

// Runs two domain services against real test databases and reads the tables back through the
// shared connection gConexion. Each test opens an engine without seed data, so it first inserts
// the rows its service needs, then calls the service, then compares both the stored rows and the
// messages raised. Success must leave no message, while a failed write must return false and leave
// one. The connection and the globals are shared state, so they are reset around every data row.
class TstServiciosDominio : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // Inserts the identification type only when it is missing, so several users can share one type
    // without a duplicate row, then inserts the user. False means that one of the inserts failed.
    static bool usuarioRips(const QString& tipo, const QString& doc, const QString& apellido)
    {
        if (!gConexion.escalar(QStringLiteral("SELECT 1 FROM tblTiposIdentificacion WHERE strCodTipoId = ?"), {tipo})
                 .isValid() &&
            !fila("tblTiposIdentificacion", {"strCodTipoId", "strDescripcion"}, {tipo, tipo}))
            return false;
        return fila("tblRips_Usuarios",
                    {"strCodTipoId", "strNumDoc", "strCodAdmin", "strCodTipoUsr", "strApellido1", "strApellido2",
                     "strNombre1", "strNombre2", "intValorEdad", "strUnidadMediEdad", "strSexo", "strCodDepto",
                     "strCodMpio", "strZona"},
                    {tipo, doc, "EPS000", "5", apellido, "", "ANA", "", 1, "1", "F", "05", "001", "U"});
    }

private slots:
    // Qt Test runs init and cleanup around each data row, so every engine starts with fresh
    // globals and a closed connection.
    void init() { ReiniciarGlobales(); }
    void cleanup() { gConexion.cerrar(); }

    void actualizarRipsUsr_data() { VK_DATOS_MOTORES(); }
    void actualizarRipsUsr()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(usuarioRips("CC", "123", "PEREZ"));
        // Same number under another type: an update that matched on the number alone would
        // overwrite OTRO as well.
        QVERIFY(usuarioRips("TI", "123", "OTRO"));
        MensajesGuionados msg;
        // The apostrophes would break a statement built by pasting in the values. The key comes
        // last, number before type, the reverse of usuarioRips.
        QVERIFY(Actualizar_RipsUsr("EPS001", "2", "D'ALEMAN", "O'NEIL", "JUAN", "JOSE", 34, "1", "M", "08", "001", "R",
                                   "123", "CC"));
        const auto f = gConexion.primeraFila(
            QStringLiteral("SELECT * FROM tblRips_Usuarios WHERE strCodTipoId = 'CC' AND strNumDoc = '123'"));
        QVERIFY(f.has_value());
        QCOMPARE(f->texto(u"strCodAdmin"), QStringLiteral("EPS001"));
        QCOMPARE(f->texto(u"strCodTipoUsr"), QStringLiteral("2"));
        QCOMPARE(f->texto(u"strApellido1"), QStringLiteral("D'ALEMAN"));
        QCOMPARE(f->texto(u"strApellido2"), QStringLiteral("O'NEIL"));
        QCOMPARE(f->texto(u"strNombre2"), QStringLiteral("JOSE"));
        QCOMPARE(f->entero(u"intValorEdad"), 34);
        QCOMPARE(f->texto(u"strSexo"), QStringLiteral("M"));
        QCOMPARE(f->texto(u"strCodDepto"), QStringLiteral("08"));
        QCOMPARE(f->texto(u"strZona"), QStringLiteral("R"));
        // The other identity is untouched.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strApellido1 FROM tblRips_Usuarios WHERE strCodTipoId = 'TI'"))
                     .toString(),
                 QStringLiteral("OTRO"));
        // A person without a service-record user: nothing to refresh, nothing created.
        QVERIFY(Actualizar_RipsUsr("EPS001", "2", "X", "", "Y", "", 1, "1", "M", "08", "001", "R", "999", "CC"));
        // Still the CC and TI users; an insert for 999 would make it 3.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblRips_Usuarios")).toInt(), 2);
        QVERIFY(msg.vistos().isEmpty());
    }

    // A refused write is reported and the caller learns of it.
    void actualizarRipsUsrFalla_data() { VK_DATOS_MOTORES(); }
    void actualizarRipsUsrFalla()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(usuarioRips("CC", "123", "PEREZ"));
        MensajesGuionados msg;
        // A first surname longer than its 30 characters does not fit.
        QVERIFY(!Actualizar_RipsUsr("EPS001", "2", QString(31, QLatin1Char('A')), "", "JUAN", "", 34, "1", "M", "08",
                                    "001", "R", "123", "CC"));
        // Only the heading is compared, since the text after the line break is left open.
        QVERIFY(msg.ultimo()->texto.startsWith(QStringLiteral("Ha ocurrido un Error en ModGeneral(Actualizar_RipsUsr)\n")));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT strApellido1 FROM tblRips_Usuarios")).toString(),
                 QStringLiteral("PEREZ"));
    }

    void poblacionMenor1Ano_data() { VK_DATOS_MOTORES(); }
    void poblacionMenor1Ano()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        // POL counts group 0000 in the summaries; BCG does not; SIN has no first application.
        QVERIFY(fila("tblGruposEdadXVac", {"strCodVacuna", "strCodGrupoEdad", "logResumen"}, {"BCG", "0000", false}));
        QVERIFY(fila("tblGruposEdadXVac", {"strCodVacuna", "strCodGrupoEdad", "logResumen"}, {"SIN", "0000", true}));
        MensajesGuionados msg;
        // Flattens each row into one string. The five-text arg fills %1 to %5 in a single pass,
        // and each later arg takes the lowest markers left, so the order of the calls must follow
        // the columns.
        auto programado = [] {
            QStringList r;
            for (const Fila& f : gConexion.consultar(QStringLiteral("SELECT * FROM tblProgramacion ORDER BY strTipoProg")))
                r.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                             .arg(f.texto(u"strTipoProg"), f.texto(u"strAñoPob"), f.texto(u"strCodVacuna"),
                                  f.texto(u"strCodGrupoEdad"), f.texto(u"strCodTipoApli"))
                             .arg(f.entero(u"intValorApli"))
                             .arg(f.texto(u"strCodtipousr"), f.texto(u"strCodAdmin"))
                             .arg(f.entero(u"intNroPersonas")));
            return r;
        };
        QVERIFY(GrabarPobMenor1AnoEnProgramacion("O", 100, "057", "01", "05", "01", "001", "2014", "5", "EPS000"));
        // A single row proves that BCG and SIN were both left out.
        QCOMPARE(programado(), QStringList{"O|2014|POL|0000|A|1|5|EPS000|100"});
        // Again: the same row takes the new figure.
        QVERIFY(GrabarPobMenor1AnoEnProgramacion("O", 120, "057", "01", "05", "01", "001", "2014", "5", "EPS000"));
        // The figure is replaced, not added: 120, not 220, and still one row.
        QCOMPARE(programado(), QStringList{"O|2014|POL|0000|A|1|5|EPS000|120"});
        // Another kind is another row.
        QVERIFY(GrabarPobMenor1AnoEnProgramacion("A", 7, "057", "01", "05", "01", "001", "2014", "2", "EPS'01"));
        // A sorts before O. The extra parentheses keep the comma inside the braces from splitting
        // the macro's arguments.
        QCOMPARE(programado(), (QStringList{"A|2014|POL|0000|A|1|2|EPS'01|7", "O|2014|POL|0000|A|1|5|EPS000|120"}));
        QVERIFY(msg.vistos().isEmpty());
    }

    void poblacionMenor1AnoFalla_data() { VK_DATOS_MOTORES(); }
    void poblacionMenor1AnoFalla()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        // The catalogues stay in place, so what fails is the access to the programming table.
        QVERIFY(gConexion.ejecutar(QStringLiteral("DROP TABLE tblProgramacion")));
        MensajesGuionados msg;
        QVERIFY(!GrabarPobMenor1AnoEnProgramacion("O", 1, "057", "01", "05", "01", "001", "2014", "5", "EPS000"));
        // The message spells the name with Ñ, unlike the C++ function.
        QVERIFY(msg.ultimo()->texto.startsWith(
            QStringLiteral("Ha ocurrido un Error en ModGeneral(GrabarPobMenor1AñoEnProgramacion)\n")));
    }
};

// The class is declared in a .cpp with Q_OBJECT, so its moc output has to be included after it.
QTEST_MAIN(TstServiciosDominio)
#include "tst_servicios_dominio.moc"
