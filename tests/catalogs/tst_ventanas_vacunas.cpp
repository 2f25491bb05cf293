// The menu items that open the vaccine, schedule-definition and age-group windows:
// the window, its caption and the parameters its rights and removals read.
#include "FixturaVacunas.h"
#include "MensajesGuionados.h"

#include "GlobalesCatalogos.h"
#include "VentanasVacunas.h"

#include <QDialog>

using namespace vk;
using namespace vk::prueba;

class TstVentanasVacunas : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every data row, so each row starts from reset state and as
    // superuser, whatever the row before it left behind.
    void init()
    {
        reiniciarTodo();
        comoSuperusuario();
    }
    void cleanup() { gConexion.cerrar(); }
    // An empty tabla means the window must leave gTabla empty. The finished-schedules row is the
    // one that expects a table name there.
    void abreConSusParametros_data();
    void abreConSusParametros();
};

void TstVentanasVacunas::abreConSusParametros_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tabla");
    QTest::newRow("vacunas") << "mnuVacu" << "vk::frmVacunas" << "Vacunas" << "";
    QTest::newRow("esquemas terminados") << "mnuEsqTerEdad" << "vk::frmEsquemasTerminados"
                                         << "Esquemas terminados para la edad" << "tblEsquemasTer";
    QTest::newRow("grupos de edad") << "mnuGEG" << "vk::frmGruposEdad_todos" << "Actualización de grupos de edad" << "";
    QTest::newRow("grupos por vacuna") << "mnuGrupE" << "vk::frmGruposEdadXVac" << "Grupos de edad por vacuna" << "";
}

void TstVentanasVacunas::abreConSusParametros()
{
    QFETCH(QString, control);
    QFETCH(QString, clase);
    QFETCH(QString, caption);
    QFETCH(QString, tabla);
    BaseDatosPrueba bd;
    QVERIFY(bd.abrir(kMotorEscritorio));
    MensajesGuionados msj;
    // A value no row uses is planted first, so the later comparison proves that creating the
    // window wrote its own control name here.
    gOpcionMenu = QStringLiteral("otra");
    const auto ventana = crearVentanaVacunas(control);
    QVERIFY(ventana);
    // className() returns the name with its namespace, which is why the rows spell out vk:: and
    // why each window class needs its own Q_OBJECT.
    QCOMPARE(QString::fromLatin1(ventana->metaObject()->className()), clase);
    QCOMPARE(ventana->windowTitle(), caption);
    QCOMPARE(gOpcionMenu, control);
    QCOMPARE(gTabla, tabla);
    QVERIFY(msj.vistos().isEmpty());
    // A control name that belongs to none of these windows must give a null result.
    QVERIFY(!crearVentanaVacunas("mnuOtra"));
}

QTEST_MAIN(TstVentanasVacunas)
#include "tst_ventanas_vacunas.moc"
