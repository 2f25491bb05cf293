// Rights of the user's profile on buttons and menu items.
#include "FixturasServicios.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "Permisos.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace vk;
using namespace vk::prueba;

namespace {

// Checks how a profile's rights become the enabled state of buttons and menu items.
// fixtureDerechos writes two profiles, four processes and the rights that join them. The tests
// then set the globals the permission functions depend on, such as gSuperUsuario, gCodPerfil and
// gAsoTablaRel, and call the function; the globals have to be in place before that call. The
// button functions return whether the check could be made, while the right itself shows only on
// the widget, so several tests first put the widget in the opposite state.
const QString kProcIps = QStringLiteral("99010000000000");
// This process exists but has no rights row, which separates "no row" from a row that denies, such
// as delete on kProcIps.
const QString kProcSinDerechos = QStringLiteral("99020000000000");
const QString kProcVacunas = QStringLiteral("99030000000000");
const QString kProcPaises = QStringLiteral("99040000000000");

// Profile "T01": on the institutions item it may save and print but not delete;
// it has no row for "mnuSinDerechos"; full rights on the vaccine window.
// Profile "T02" exists without any row.
bool fixtureDerechos()
{
    // The four flags of derecho are, in order, open, save, delete and print. kProcIps has true,
    // true, false, true, so "El" is refused while "Gr" and "Im" are granted. kProcPaises has false
    // first, so its menu item stays disabled despite the other three. Profiles and processes go in
    // before the rights that name them.
    return perfil(QStringLiteral("T01"), QStringLiteral("OPERADOR D'PRUEBA")) &&
           perfil(QStringLiteral("T02"), QStringLiteral("SIN PROCESOS")) &&
           proceso(kProcIps, QStringLiteral("Instituciones"), QStringLiteral("mnuIPS")) &&
           proceso(kProcSinDerechos, QStringLiteral("Otro"), QStringLiteral("mnuSinDerechos")) &&
           proceso(kProcVacunas, QStringLiteral("Vacunas"), QStringLiteral("mnuVacu")) &&
           proceso(kProcPaises, QStringLiteral("Paises"), QStringLiteral("mnuPaises")) &&
           derecho(QStringLiteral("T01"), kProcIps, true, true, false, true) &&
           derecho(QStringLiteral("T01"), kProcVacunas, true, true, true, true) &&
           derecho(QStringLiteral("T01"), kProcPaises, false, true, true, true);
}

// w must stay the first member: members are initialised in declaration order and the buttons take
// it as parent. It also owns them, so they are deleted with it.
struct Ventana {
    QWidget w;
    QPushButton* grabar = new QPushButton(&w);
    QPushButton* eliminar = new QPushButton(&w);
    QPushButton* imprimir = new QPushButton(&w);
    QPushButton* ingresar = new QPushButton(&w);
    Ventana()
    {
        grabar->setObjectName(QStringLiteral("cmdGrabar"));
        eliminar->setObjectName(QStringLiteral("cmdEliminar"));
        imprimir->setObjectName(QStringLiteral("cmdImprimir"));
        ingresar->setObjectName(QStringLiteral("cmdIngresar"));
    }
};

}  // namespace

// init calls globalesIniciales before each data row, and cleanup closes the connection afterwards
// even if a check failed. Tests that do not set gSuperUsuario rely on that starting state.
class TstPermisos : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init() { globalesIniciales(); }
    void cleanup() { gConexion.cerrar(); }

    void permisosBoton_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("super");
        QTest::addColumn<QString>("perfilCod");
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("habilitado");
        porMotor([](const QByteArray& m, char motor) {
            auto fila = [&](const char* n, bool s, const char* p, const char* o, const char* a, bool h) {
                QTest::newRow(m + n) << motor << s << QString::fromUtf8(p) << QString::fromUtf8(o)
                                     << QString::fromUtf8(a) << h;
            };
            // Nothing in the rights tables could grant this: the profile has no rows and the
            // option has no process. The superuser flag has to decide without them.
            fila("superusuario sin fila", true, "T02", "mnuNoExiste", "El", true);
            fila("Gr permitido", false, "T01", "mnuIPS", "Gr", true);
            fila("El negado", false, "T01", "mnuIPS", "El", false);
            fila("Im permitido", false, "T01", "mnuIPS", "Im", true);
            // An unknown action is a refusal, not an error: the call still returns true and the
            // button ends disabled.
            fila("otra letra", false, "T01", "mnuIPS", "Xx", false);
            // Option names match without regard to case, so mnuIps finds the process stored as
            // mnuIPS.
            fila("opcion sin importar mayusculas", false, "T01", "mnuIps", "Gr", true);
            fila("sin proceso", false, "T01", "mnuNoExiste", "Gr", false);
            fila("sin fila del perfil", false, "T01", "mnuSinDerechos", "Gr", false);
            fila("perfil sin filas", false, "T02", "mnuIPS", "Im", false);
            // The apostrophe has to travel as data. The call must return true with the button
            // disabled, whereas a broken statement would not count as a completed check.
            fila("opcion con apostrofe", false, "T01", "mnu'IPS", "Gr", false);
        });
    }
    void permisosBoton()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fixtureDerechos());
        QFETCH(bool, super);
        QFETCH(QString, perfilCod);
        QFETCH(QString, opcion);
        QFETCH(QString, accion);
        QFETCH(bool, habilitado);
        gSuperUsuario = super;
        gCodPerfil = perfilCod;
        Ventana v;
        v.grabar->setEnabled(!habilitado);  // the check must set the state, not keep it
        // True is expected for refused rights too; the next line reads the decision from the
        // button.
        QVERIFY(PermisosBoton(opcion, &v.w, v.grabar, accion));
        QCOMPARE(v.grabar->isEnabled(), habilitado);
    }

    void permisosBotonXProceso_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("super");
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("habilitado");
        porMotor([](const QByteArray& m, char motor) {
            auto fila = [&](const char* n, bool s, const QString& p, const char* a, bool h) {
                QTest::newRow(m + n) << motor << s << p << QString::fromUtf8(a) << h;
            };
            fila("superusuario", true, QStringLiteral("00000000000000"), "Gr", true);
            fila("Gr", false, kProcIps, "Gr", true);
            fila("El", false, kProcIps, "El", false);
            fila("Im", false, kProcIps, "Im", true);
            // Action codes are case-sensitive, unlike option names: "gr" is refused on the same
            // process where "Gr" is granted.
            fila("otra letra", false, kProcIps, "gr", false);
            fila("sin fila", false, kProcSinDerechos, "Gr", false);
        });
    }
    void permisosBotonXProceso()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fixtureDerechos());
        QFETCH(bool, super);
        QFETCH(QString, proc);
        QFETCH(QString, accion);
        QFETCH(bool, habilitado);
        gSuperUsuario = super;
        gCodPerfil = QStringLiteral("T01");
        QPushButton b;
        b.setEnabled(!habilitado);
        // The process code is given directly, so no menu option is involved, and the window may be
        // null.
        QVERIFY(PermisosBotonXProceso(proc, nullptr, &b, accion));
        QCOMPARE(b.isEnabled(), habilitado);
        // Applied twice, the second call decides.
        QVERIFY(PermisosBotonXProceso(kProcSinDerechos, nullptr, &b, accion));
        QCOMPARE(b.isEnabled(), super);
    }

    // The association window on vaccine pairs: add and delete stay disabled for
    // everyone but the superuser, in whatever order the window asks.
    void paresDeVacunasSoloLectura_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("super");
        QTest::addColumn<bool>("alReves");
        porMotor([](const QByteArray& m, char motor) {
            QTest::newRow(m + "operador en orden") << motor << false << false;
            QTest::newRow(m + "operador al reves") << motor << false << true;
            QTest::newRow(m + "superusuario") << motor << true << false;
        });
    }
    void paresDeVacunasSoloLectura()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fixtureDerechos());
        QFETCH(bool, super);
        QFETCH(bool, alReves);
        gSuperUsuario = super;
        gCodPerfil = QStringLiteral("T01");
        // T01 has full rights on mnuVacu, so the rights table alone would enable all three
        // buttons. The table name set here is what disables add and delete, while print still
        // follows the rights.
        gAsoTablaRel = QStringLiteral("tblVacXVac");
        Ventana v;
        QList<std::pair<QPushButton*, QString>> llamadas = {
            {v.ingresar, kAccionGrabar}, {v.eliminar, kAccionEliminar}, {v.imprimir, kAccionImprimir}};
        // Reversed, print is asked first and add last. The result must be the same, so the call
        // for one button may not undo the state another has received.
        if (alReves)
            std::reverse(llamadas.begin(), llamadas.end());
        for (const auto& [boton, accion] : llamadas)
            QVERIFY(PermisosBoton(QStringLiteral("mnuVacu"), &v.w, boton, accion));
        QCOMPARE(v.ingresar->isEnabled(), super);
        QCOMPARE(v.eliminar->isEnabled(), super);
        QVERIFY(v.imprimir->isEnabled());

        // Another association table under the same option follows the rights.
        gAsoTablaRel = QStringLiteral("tblJeringasXBiol");
        QVERIFY(PermisosBoton(QStringLiteral("mnuVacu"), &v.w, v.ingresar, kAccionGrabar));
        QVERIFY(v.ingresar->isEnabled());
    }

    // The schedule window opened from the vaccine window by the institution-level
    // account: save and delete are enabled although its profile has no row.
    void esquemasCuentaInstitucion_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("habilitado");
        porMotor([](const QByteArray& m, char motor) {
            QTest::newRow(m + "cuenta de la institucion") << motor << QStringLiteral("QMTLNE58") << true;
            QTest::newRow(m + "otra cuenta") << motor << QStringLiteral("PEDRO") << false;
        });
    }
    void esquemasCuentaInstitucion()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fixtureDerechos());
        QFETCH(QString, login);
        QFETCH(bool, habilitado);
        gUsuario = login;
        // T02 has no rights rows, so save and delete can be enabled only through the account
        // together with the table name set next. The other account, with everything else equal,
        // gets both disabled.
        gCodPerfil = QStringLiteral("T02");
        gAsoTablaRel = QStringLiteral("tblEsquemasVac");
        Ventana v;
        QVERIFY(PermisosBoton(QStringLiteral("mnuVacu"), &v.w, v.grabar, kAccionGrabar));
        QVERIFY(PermisosBoton(QStringLiteral("mnuVacu"), &v.w, v.eliminar, kAccionEliminar));
        QCOMPARE(v.grabar->isEnabled(), habilitado);
        QCOMPARE(v.eliminar->isEnabled(), habilitado);
    }

    void menusPorPerfil_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<bool>("super");
        QTest::addColumn<QString>("perfilCod");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("habilitados");
        QTest::addColumn<bool>("mensaje");
        porMotor([](const QByteArray& m, char motor) {
            // Keep this in the order in which menusPorPerfil builds its actions, because the lists
            // are compared element by element.
            const QStringList todos{QStringLiteral("mnuTablas"), QStringLiteral("mnuIps"),
                                    QStringLiteral("mnuPaises"), QStringLiteral("mnuSinDerechos"),
                                    QStringLiteral("mnuAcerca")};
            QTest::newRow(m + "superusuario") << motor << true << QStringLiteral("T02") << QString() << todos
                                              << false;
            QTest::newRow(m + "perfil con procesos")
                << motor << false << QStringLiteral("T01") << QStringLiteral("ANA")
                << QStringList{QStringLiteral("mnuTablas"), QStringLiteral("mnuIps"), QStringLiteral("mnuAcerca")}
                << false;
            // mnuTablas and mnuAcerca have no process in this fixture and are enabled even for a
            // profile with no rows. Only the ordinary account is told that the profile is empty;
            // the institution's account gets the same menu without the message.
            QTest::newRow(m + "perfil sin procesos")
                << motor << false << QStringLiteral("T02") << QStringLiteral("ANA")
                << QStringList{QStringLiteral("mnuTablas"), QStringLiteral("mnuAcerca")} << true;
            QTest::newRow(m + "cuenta de la institucion sin procesos")
                << motor << false << QStringLiteral("T02") << QStringLiteral("QMTLNE58")
                << QStringList{QStringLiteral("mnuTablas"), QStringLiteral("mnuAcerca")} << false;
        });
    }
    void menusPorPerfil()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(fixtureDerechos());
        QFETCH(bool, super);
        QFETCH(QString, perfilCod);
        QFETCH(QString, login);
        QFETCH(QStringList, habilitados);
        QFETCH(bool, mensaje);
        gSuperUsuario = super;
        gUsuario = login;
        MensajesGuionados msg;
        QList<QAction*> acciones;
        // Owns the actions and deletes them at the end of the test; acciones holds bare pointers.
        QObject duenno;
        // "mnuIps" is spelled differently from the process's "mnuIPS"; "mnuPaises"
        // has rights but may not be opened.
        for (const char* n : {"mnuTablas", "mnuIps", "mnuPaises", "mnuSinDerechos", "mnuAcerca"}) {
            auto* a = new QAction(&duenno);
            a->setObjectName(QString::fromLatin1(n));
            // A new QAction is enabled by default, so without this an item the function never
            // touched would pass for a permitted one.
            a->setEnabled(false);
            acciones.append(a);
        }
        // A separator has no name to match with a process. It starts enabled and must stay so, not
        // be disabled like an item without rights.
        auto* separador = new QAction(&duenno);
        separador->setSeparator(true);
        separador->setEnabled(true);
        acciones.append(separador);

        // The profile is an argument here, whereas the button tests pass it through gCodPerfil.
        HabilitarMenusXPerfil(acciones, perfilCod);
        QStringList vistos;
        for (QAction* a : acciones)
            if (!a->isSeparator() && a->isEnabled())
                vistos.append(a->objectName());
        QCOMPARE(vistos, habilitados);
        QVERIFY(separador->isEnabled());
        if (mensaje) {
            // One message for the whole menu, not one for each item left disabled.
            QCOMPARE(msg.vistos().size(), 1);
            QCOMPARE(msg.ultimo()->texto, QStringLiteral("El perfil del usuario actual no tiene procesos definidos. \n"
                                                         " Contactese con el administrador del sistema."));
            QCOMPARE(msg.ultimo()->icono, Icono::Critico);
        } else {
            QVERIFY(msg.vistos().isEmpty());
        }
    }
};

QTEST_MAIN(TstPermisos)
#include "tst_permisos.moc"
