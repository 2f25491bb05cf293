// A new installation completed through the geography windows: on a new database
// (one country, no departments) the installation-data window says why it opens and
// that the installation stays without a place; it is made so. The region,
// department, subregion and municipality typed in the geography windows are then
// asked for by the installation-data window at the next start, which says why, and
// the main window's title names them; later starts ask nothing.
#include "Arranque.h"
#include "DescriptoresCatalogos.h"
#include "FixturaPrincipal.h"
#include "GlobalesCatalogos.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmMain.h"
#include "frmRegiones.h"
#include "frmUbicacionGeografica.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;

namespace {

// Runs `accion` on the installation-data window once it shows (a modal loop).
struct AlAparecer : QObject {
    QTimer reloj;
    std::function<void(QWidget*)> accion;
    int vistas = 0;
    explicit AlAparecer(std::function<void(QWidget*)> a) : accion(std::move(a))
    {
        connect(&reloj, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == QLatin1String("frmCapturaEntorno") &&
                    w->property("visto").isNull()) {
                    w->setProperty("visto", true);
                    ++vistas;
                    accion(w);
                }
        });
        reloj.start(10);
    }
};

void grabar(QDialog* w, const QString& codigo, const QString& nombre, const char* cod = "txtCod",
            const char* nom = "txtNom")
{
    escribir(control<QLineEdit>(w, QLatin1String(cod)), codigo);
    escribir(control<QLineEdit>(w, QLatin1String(nom)), nombre);
    clic(control<QPushButton>(w, QStringLiteral("cmdGrabar")));
}

bool elegir(QDialog* w, const char* lista, const QString& texto)
{
    auto* l = control<QComboBox>(w, QLatin1String(lista));
    const int i = l->findText(texto);
    if (i < 0)
        return false;
    l->setCurrentIndex(i);
    emit l->activated(i);
    return true;
}

}  // namespace

class TstInstalacionGeografia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarVentanaGeografia(); }

    void instalacion_nueva_data() { VK_DATOS_MOTORES(); }
    void instalacion_nueva()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        ReiniciarGlobales();
        ReiniciarGlobalesCatalogos();
        gMotorBD = QString(QLatin1Char(gConexion.motor()));
        gVerdadero = gConexion.verdadero();
        gFalso = gConexion.falso();
        QCOMPARE(contar("SELECT COUNT(*) FROM tblDeptos"), 0);
        MensajesGuionados m;

        // First start: the installation is made without a place.
        {
            QString porque;
            AlAparecer captura([&porque](QWidget* w) {
                QVERIFY(!control<QComboBox>(w, "cboDepto")->isEnabled());
                porque = control<QLabel>(w, "lblInstrucciones")->text();
                // The reason pushes nothing out of sight: every wrapped text shows all its lines.
                for (QLabel* l : w->findChildren<QLabel*>())
                    if (l->isVisible() && l->wordWrap())
                        QVERIFY2(l->height() >= l->heightForWidth(l->width()),
                                 qPrintable(l->objectName() + QStringLiteral(": ") + QString::number(l->height()) +
                                            QStringLiteral(" < ") + QString::number(l->heightForWidth(l->width()))));
                escribir(control<QLineEdit>(w, "txtNomInst"), "HOSPITAL NUEVO");
                clic(control<QPushButton>(w, "cmdAceptar"));
            });
            QVERIFY(Datos_Predeterminados());
            QCOMPARE(captura.vistas, 1);
            QVERIFY2(porque.contains(QStringLiteral("es la primera vez que se abre")), qPrintable(porque));
            QVERIFY2(porque.contains(QStringLiteral("la instalación queda sin departamento ni municipio")),
                     qPrintable(porque));
            QVERIFY2(!porque.contains(QStringLiteral("solo esta vez")), qPrintable(porque));
        }
        QCOMPARE(gNomDepto, QString());

        // The geography typed in its windows.
        gSuperUsuario = true;
        {
            frmRegiones w;
            w.show();
            QVERIFY(elegir(&w, "cmbPaises", "COLOMBIA"));
            grabar(&w, "01", "ANDINA", "txtCodReg", "txtNomReg");
        }
        const struct {
            const char* opcion;
            QStringList lugar;
            const char* codigo;
            const char* nombre;
        } niveles[] = {{"mnuDeptos", {"COLOMBIA", "ANDINA"}, "05", "ANTIOQUIA"},
                       {"mnuSubReg", {"COLOMBIA", "ANDINA", "ANTIOQUIA"}, "01", "VALLE DE ABURRA"},
                       {"mnuMpios", {"COLOMBIA", "ANDINA", "ANTIOQUIA", "VALLE DE ABURRA"}, "001", "MEDELLIN"}};
        for (const auto& n : niveles) {
            auto w = crearVentanaCatalogo(QLatin1String(n.opcion));
            QVERIFY(w);
            w->show();
            const char* const listas[] = {"cmbPaises", "cmbRegiones", "cmbDeptos", "cmbSubReg"};
            for (int i = 0; i < n.lugar.size(); ++i)
                QVERIFY2(elegir(w.get(), listas[i], n.lugar[i]), qPrintable(n.lugar[i]));
            grabar(w.get(), QLatin1String(n.codigo), QLatin1String(n.nombre));
        }
        QCOMPARE(m.textos(), QStringList(4, QStringLiteral("Actualización exitosa")));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblMpios WHERE strCodDepto = '05' AND strCodMpio = '001'"), 1);

        // Next start: the installation-data window asks for the place it lacks, and
        // says why; cancelling keeps the installation without it and asks again.
        ReiniciarGlobales();
        {
            QString porque;
            AlAparecer captura([&porque](QWidget* w) {
                porque = control<QLabel>(w, "lblInstrucciones")->text();
                static_cast<QDialog*>(w)->reject();
            });
            QVERIFY(Datos_Predeterminados());
            QCOMPARE(captura.vistas, 1);
            QVERIFY2(porque.contains(QStringLiteral("no tenía departamentos")), qPrintable(porque));
            QVERIFY2(!porque.contains(QStringLiteral("primera vez")), qPrintable(porque));
        }
        QCOMPARE(gCodDeptoInst, QString());
        ReiniciarGlobales();
        {
            QStringList ofrecidos;
            AlAparecer captura([&](QWidget* w) {
                ofrecidos = {control<QComboBox>(w, "cboDepto")->currentText(),
                             control<QComboBox>(w, "cboMpio")->currentText()};
                clic(control<QPushButton>(w, "cmdAceptar"));
            });
            QVERIFY(Datos_Predeterminados());
            QCOMPARE(captura.vistas, 1);
            QCOMPARE(ofrecidos, (QStringList{"ANTIOQUIA", "MEDELLIN"}));
        }
        QCOMPARE(gCodDeptoInst, QStringLiteral("05"));
        QCOMPARE(gCodMpioInst, QStringLiteral("001"));

        // The starts with the place known ask nothing.
        for (int inicio = 0; inicio < 2; ++inicio) {
            ReiniciarGlobales();
            AlAparecer captura([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
            QVERIFY(Datos_Predeterminados());
            QCOMPARE(captura.vistas, 0);
            QCOMPARE(gNomInstitucion, QStringLiteral("HOSPITAL NUEVO"));
        }
        fijar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true});
        gUsuario = QStringLiteral("SUPVTRQ92");
        gSuperUsuario = true;
        frmMain principal;
        principal.MDIForm_Load();
        QVERIFY2(principal.windowTitle().endsWith("HOSPITAL NUEVO (ANTIOQUIA - MEDELLIN)"),
                 qPrintable(principal.windowTitle()));
        gConexion.cerrar();
    }
};

QTEST_MAIN(TstInstalacionGeografia)
#include "tst_instalacion_geografia.moc"
