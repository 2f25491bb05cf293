// The first day of a new installation, the way README's "Ready for the first dose"
// tells it: from an empty database made by the program's own schema code, through
// the main window's menus and the windows they open (nothing written by SQL), in
// the README's order, on both engines. Each step checks what its window stored.
#include "Arranque.h"
#include "FixturaPrincipal.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmMain.h"
#include "frmUbicacionGeografica.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;

namespace {

const QString kExito = QStringLiteral("Actualización exitosa");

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

// Chooses an entry with the arrow keys, as a user does (the list's choice fires).
bool elegirConTeclado(QComboBox* lista, const QString& texto)
{
    if (!lista)
        return false;
    const int i = lista->findText(texto);
    if (i < 0) {
        qWarning("%s no ofrece %s", qPrintable(lista->objectName()), qPrintable(texto));
        return false;
    }
    lista->setFocus();
    if (lista->currentIndex() >= i)
        lista->setCurrentIndex(-1);
    for (int n = 0; n <= lista->count() && lista->currentIndex() < i; ++n)
        QTest::keyClick(lista, Qt::Key_Down);
    return lista->currentIndex() == i;
}

// Types into a box and leaves it with Tab.
void teclear(QWidget* w, const char* caja, const QString& texto)
{
    QLineEdit* c = control<QLineEdit>(w, QLatin1String(caja));
    escribir(c, texto);
    QTest::keyClick(c, Qt::Key_Tab);
}

// The main window of the superuser, its windows driven by `paso` as they show.
struct Principal {
    VentanasVistas vistas;
    std::unique_ptr<frmMain> w;
    std::function<void(QDialog&)> paso;
    QStringList fallos;
    Principal()
    {
        vistas.alMostrar = [this](QDialog& d) {
            if (!paso)
                return;
            d.show();
            d.activateWindow();
            if (!QTest::qWaitForWindowActive(&d))
                qWarning("la ventana %s no quedó activa", qPrintable(d.objectName()));
            auto p = std::move(paso);
            p(d);
        };
        w = std::make_unique<frmMain>();
        w->MDIForm_Load();
    }
    // Opens the menu item and lets `p` work in the window it shows.
    bool abrir(const char* item, std::function<void(QDialog&)> p)
    {
        QAction* a = w->accion(QLatin1String(item));
        if (!a || !a->isEnabled()) {
            qWarning("el elemento %s no está disponible", item);
            return false;
        }
        paso = std::move(p);
        vistas.vistas.clear();
        a->trigger();
        return vistas.vistas.size() == 1 && !paso;
    }
};

}  // namespace

class TstPrimerDia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { instalarVentanaGeografia(); }

    void primer_dia_data() { VK_DATOS_MOTORES(); }
    void primer_dia()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        ReiniciarGlobales();
        ReiniciarGlobalesCatalogos();
        gMotorBD = QString(QLatin1Char(gConexion.motor()));
        gVerdadero = gConexion.verdadero();
        gFalso = gConexion.falso();
        MensajesGuionados m;

        // First start: the installation-data window, with no place to offer yet.
        {
            AlAparecer captura([](QWidget* w) {
                escribir(control<QLineEdit>(w, "txtNomInst"), "HOSPITAL NUEVO");
                clic(control<QPushButton>(w, "cmdAceptar"));
            });
            QVERIFY(Datos_Predeterminados());
            QCOMPARE(captura.vistas, 1);
        }
        // The superuser's session.
        gUsuario = QStringLiteral("SUPVTRQ92");
        gUsuarioEnLinea = gUsuario;
        gNombreUsuario = gUsuario;
        gSuperUsuario = true;
        gNivelAcceso = QStringLiteral("S");
        Principal p;
        m.limpiar();

        // 1. Geography: region, department (with its region), subregion, municipality.
        QVERIFY(p.abrir("mnuRegiones", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPaises"), "COLOMBIA"));
            escribir(control<QLineEdit>(&d, "txtCodReg"), "01");
            escribir(control<QLineEdit>(&d, "txtNomReg"), "ANDINA");
            atajo(&d, Qt::Key_G);
        }));
        const struct {
            const char* item;
            QStringList lugar;
            const char* codigo;
            const char* nombre;
        } niveles[] = {{"mnuDeptos", {"COLOMBIA", "ANDINA"}, "05", "ANTIOQUIA"},
                       {"mnuSubReg", {"COLOMBIA", "ANDINA", "ANTIOQUIA"}, "01", "VALLE DE ABURRA"},
                       {"mnuMpios", {"COLOMBIA", "ANDINA", "ANTIOQUIA", "VALLE DE ABURRA"}, "001", "MEDELLIN"}};
        for (const auto& n : niveles) {
            QVERIFY2(p.abrir(n.item,
                             [&n](QDialog& d) {
                                 const char* const listas[] = {"cmbPaises", "cmbRegiones", "cmbDeptos", "cmbSubReg"};
                                 for (int i = 0; i < n.lugar.size(); ++i)
                                     QVERIFY2(elegirConTeclado(control<QComboBox>(&d, QLatin1String(listas[i])),
                                                               n.lugar[i]),
                                              qPrintable(n.lugar[i]));
                                 escribir(control<QLineEdit>(&d, "txtCod"), QLatin1String(n.codigo));
                                 escribir(control<QLineEdit>(&d, "txtNom"), QLatin1String(n.nombre));
                                 atajo(&d, Qt::Key_G);
                             }),
                     n.item);
        }
        QCOMPARE(m.textos(), QStringList(4, kExito));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblMpios WHERE strCodDepto = '05' AND strCodMpio = '001'"), 1);

        // 2. Insurer.
        m.limpiar();
        QVERIFY(p.abrir("mnuEPS", [](QDialog& d) {
            escribir(control<QLineEdit>(&d, "txtCodEPS"), "EPS001");
            escribir(control<QLineEdit>(&d, "txtNomEPS"), "SALUD TOTAL");
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEntidadesAdmin WHERE strCodAdmin = 'EPS001'"), 1);

        // 3. Institution, in its municipality, active.
        m.limpiar();
        QVERIFY(p.abrir("mnuIPS", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPaises"), "COLOMBIA"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDeptos"), "ANTIOQUIA"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpios"), "MEDELLIN"));
            teclear(&d, "txtCodIPS_2", "1");
            escribir(control<QLineEdit>(&d, "txtNomIPS"), "HOSPITAL NUEVO");
            escribir(control<QLineEdit>(&d, "txtNumId"), "890");
            teclear(&d, "txtDia_Hab", "1");
            teclear(&d, "txtMes_Hab", "2");
            teclear(&d, "txtAno_Hab", "2010");
            QVERIFY(control<QRadioButton>(&d, "optActiva_0")->isChecked());
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador WHERE strCodPrestador = '050010000001'"), 1);

        QVERIFY(m.sinRespuesta().isEmpty());
        p.w.reset();
        gConexion.cerrar();
    }
};

QTEST_MAIN(TstPrimerDia)
#include "tst_primer_dia.moc"
