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

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;

namespace {

const QString kExito = QStringLiteral("Actualización exitosa");

// Runs `accion` on the window named `nombre` each time one shows in a modal loop of its
// own (exec()). The loop starts when the program gets to it: a button reached by its
// shortcut clicks a moment later, from the event loop, so the window is watched for
// rather than expected at once. A window left open by `accion` is closed, so that a
// failed step ends instead of waiting for a click.
struct AlAparecer : QObject {
    QTimer reloj;
    QString nombre;
    std::function<void(QWidget*)> accion;
    int vistas = 0;
    AlAparecer(const char* n, std::function<void(QWidget*)> a) : nombre(QLatin1String(n)), accion(std::move(a))
    {
        connect(&reloj, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == nombre && w->property("visto").isNull()) {
                    w->setProperty("visto", true);
                    ++vistas;
                    // Shortcuts reach the active window only.
                    w->activateWindow();
                    QApplication::setActiveWindow(w);
                    if (!QTest::qWaitForWindowActive(w))
                        qWarning("la ventana %s no quedó activa", qPrintable(nombre));
                    accion(w);
                    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                        d->reject();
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

// Clicks an option or a check box on its mark (a click past a short caption does not count).
void marcar(QWidget* w, const char* nombre)
{
    QAbstractButton* o = control<QAbstractButton>(w, QLatin1String(nombre));
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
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
            AlAparecer captura("frmCapturaEntorno", [](QWidget* w) {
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
        // Its regime, through "&Regímenes..." on its row: a person's insurer is offered by regime.
        m.limpiar();
        {
            AlAparecer regimenes("frmRegimenesXEps", [](QWidget* r) {
                QVERIFY(elegirConTeclado(control<QComboBox>(r, "cmbRegimenes"), QStringLiteral("SUBSIDIADO")));
                atajo(r, Qt::Key_G);
                clic(control<QPushButton>(r, "cmdCancelar"));
            });
            QVERIFY(p.abrir("mnuEPS", [](QDialog& d) {
                auto* grid = control<QTableWidget>(&d, "grdEPS");
                QCOMPARE(grid->rowCount() >= 1, true);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(0, 0)).center());
                QCOMPARE(control<QLineEdit>(&d, "txtCodEPS")->text(), QStringLiteral("EPS001"));
                atajo(&d, Qt::Key_R);
            }));
            QCOMPARE(regimenes.vistas, 1);
        }
        QCOMPARE(m.textos(), QStringList{"Regimen asociado exitosamente a la administradora"});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblRegimenXEps WHERE strCodAdmin = 'EPS001' AND strCodTipoUsr = '2'"), 1);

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

        // 4. Vaccine, with its numbers of doses, main and of the programme; then, from its row, its
        //    schedule: one dose from 2 months to 6 years.
        m.limpiar();
        {
            AlAparecer esquema("frmEsquemaVac", [](QWidget* e) {
                QVERIFY(elegirConTeclado(control<QComboBox>(e, "cmbTipoApli"), QStringLiteral("DOSIS")));
                QCOMPARE(control<QLineEdit>(e, "txtNumApli")->text(), QStringLiteral("1"));
                teclear(e, "txtEdadInicial", QStringLiteral("2"));
                marcar(e, "optMeses_Inicial");
                teclear(e, "txtEdadFinal", QStringLiteral("6"));
                marcar(e, "optAnos_Final");
                atajo(e, Qt::Key_G);
                clic(control<QPushButton>(e, "cmdCerrar"));
            });
            QVERIFY(p.abrir("mnuVacu", [](QDialog& d) {
                teclear(&d, "txtCodVac", QStringLiteral("HEPB"));
                teclear(&d, "txtNomVac", QStringLiteral("HEPATITIS B"));
                teclear(&d, "txtNA", QStringLiteral("0"));
                teclear(&d, "txtND", QStringLiteral("1"));
                teclear(&d, "txtNR", QStringLiteral("0"));
                marcar(&d, "optNO_Emba");
                marcar(&d, "optSI_KEV");
                marcar(&d, "optPpal_0");
                atajo(&d, Qt::Key_G);
                auto* grid = control<QTableWidget>(&d, "grdVacunas");
                int fila = -1;
                for (int f = 0; f < grid->rowCount(); ++f)
                    if (grid->item(f, 0) && grid->item(f, 0)->text().trimmed() == QLatin1String("HEPB"))
                        fila = f;
                QVERIFY(fila >= 0);
                // Listed in red until it has a schedule.
                QCOMPARE(grid->item(fila, 1)->foreground().color(), QColor(192, 0, 0));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(fila, 0)).center());
                atajo(&d, Qt::Key_V);
                QVERIFY(grid->item(fila, 1)->foreground().color() != QColor(192, 0, 0));
            }));
            QCOMPARE(esquema.vistas, 1);
        }
        QCOMPARE(m.textos(), QStringList(2, kExito));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunas WHERE strCodVacuna = 'HEPB' AND intCantidosis = 1 AND "
                        "intCantAdi = 0 AND intCantiref = 0 AND logKEV = ? AND logPpal = ? AND logAplienbar = ?",
                        {true, true, false}),
                 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblEsquemasVac WHERE strCodVacuna = 'HEPB' AND strCodTipoApli = 'D' AND "
                        "intValorApli = 1 AND intEdad_I = 2 AND strMedida_Edad_I = 'M' AND intEdad_F = 6 AND "
                        "strMedida_Edad_F = 'A'"),
                 1);

        // 5. An age group (1 to 11 months, both sexes; a group from 0 is closed at 0), then the
        //    vaccine's group for the monthly summary and for the history.
        m.limpiar();
        QVERIFY(p.abrir("mnuGEG", [](QDialog& d) {
            teclear(&d, "txtCodigo", QStringLiteral("G01"));
            teclear(&d, "txtDescrip", QStringLiteral("DE 1 A 11 MESES"));
            teclear(&d, "txtMin", QStringLiteral("1"));
            marcar(&d, "optMediEdad_Ini_1");
            teclear(&d, "txtMax", QStringLiteral("11"));
            marcar(&d, "chkF");
            marcar(&d, "chkM");
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuGrupE", [](QDialog& d) {
            for (const char* uso : {"optTipo_0", "optTipo_1"}) {
                marcar(&d, uso);
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbVac"), QStringLiteral("HEPATITIS B")));
                QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbGrupoEdad"), QStringLiteral("DE 1 A 11 MESES")));
                atajo(&d, Qt::Key_A);
            }
        }));
        QCOMPARE(m.textos(), QStringList(3, kExito));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblGruposEdad_Todos WHERE strCodGrupoEdad = 'G01' AND intEdadIni = 1 AND "
                        "intEdadFin = 11 AND strMediEdad_I = 'M'"),
                 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblGruposEdadXVac WHERE strCodVacuna = 'HEPB' AND strCodGrupoEdad = 'G01' "
                        "AND logResumen = ? AND logOtrosProp = ?",
                        {true, true}),
                 1);

        // 6. A biological (injectable) and its vaccine, counted in the monthly summary.
        m.limpiar();
        QVERIFY(p.abrir("mnuBiol", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("BHB"));
            teclear(&d, "txtNom", QStringLiteral("HEPATITIS B PEDIATRICA"));
            marcar(&d, "optSi");
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuVacXBiol", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla1"), QStringLiteral("HEPATITIS B PEDIATRICA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla2"), QStringLiteral("HEPATITIS B")));
            atajo(&d, Qt::Key_A);
            auto* grid = control<QTableWidget>(&d, "grdAsociacion");
            QCOMPARE(grid->rowCount(), 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
            QVERIFY(!control<QCheckBox>(&d, "chkResumen")->isChecked());
            marcar(&d, "chkResumen");
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblBiologicos WHERE strCodBiol = 'BHB' AND logInyectada = ?", {true}), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunaXBiol WHERE strCodBiol = 'BHB' AND strCodVacuna = 'HEPB' AND "
                        "logResumen = ?",
                        {true}),
                 1);

        // 7. Route and site, the biological's route and the route's site.
        QVERIFY(p.abrir("mnuVa", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("01"));
            teclear(&d, "txtNom", QStringLiteral("INTRAMUSCULAR"));
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuSVa", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("01"));
            teclear(&d, "txtNom", QStringLiteral("MUSLO IZQUIERDO"));
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuViasV", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla1"), QStringLiteral("HEPATITIS B PEDIATRICA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla2"), QStringLiteral("INTRAMUSCULAR")));
            atajo(&d, Qt::Key_A);
        }));
        QVERIFY(p.abrir("mnuSV", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla1"), QStringLiteral("INTRAMUSCULAR")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTabla2"), QStringLiteral("MUSLO IZQUIERDO")));
            atajo(&d, Qt::Key_A);
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblViasAplicacionVac WHERE strCodVacuna = 'BHB'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblSitiosXVia"), 1);

        // 8. The vaccinator, at the institution.
        QVERIFY(p.abrir("mnuVacunadores", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPaises"), QStringLiteral("COLOMBIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDeptos"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpios"), QStringLiteral("MEDELLIN")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbIPS"), QStringLiteral("HOSPITAL NUEVO")));
            teclear(&d, "txtCodVacunador", QStringLiteral("V01"));
            teclear(&d, "txtNomVacunador", QStringLiteral("VACUNADORA UNO"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbCargos"), QStringLiteral("SIN DATO")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTiposEdu"), QStringLiteral("SIN DATO")));
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblVacunadores WHERE strCodVacunador = 'V01' AND "
                        "strCodPrestador = '050010000001'"),
                 1);

        // 9. The producer of the lot and a receipt movement type, shown in the kardex.
        QVERIFY(p.abrir("mnuLab", [](QDialog& d) {
            teclear(&d, "txtCod", QStringLiteral("LAB1"));
            teclear(&d, "txtNom", QStringLiteral("LABORATORIO UNO"));
            atajo(&d, Qt::Key_G);
        }));
        QVERIFY(p.abrir("mnuTiposMovi", [](QDialog& d) {
            teclear(&d, "txtCodTipoMov", QStringLiteral("10"));
            teclear(&d, "txtNomTipoMov", QStringLiteral("ENTRADA POR COMPRA"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbFormaOperacion"), QStringLiteral("SUMA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbConcepto"), QStringLiteral("ENTRADAS")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbOperaConcepto"), QStringLiteral("SUMA")));
            if (!control<QCheckBox>(&d, "chkMostrar")->isChecked())
                marcar(&d, "chkMostrar");
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblLaboratorios WHERE strCodLab = 'LAB1'"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblTiposMovto WHERE strcodTipoMov = '10' AND strFormaOperacion = 'S' AND "
                        "strConcepto = 'E' AND strOperaConcepto = 'S' AND logMostrar = ?",
                        {true}),
                 1);
        // Each catalogue save of steps 6 to 9 said so (an association is added without a word), and
        // nothing else was said.
        QCOMPARE(m.textos(), QStringList(6, kExito));

        // 10. The first lot: a receipt of 10 doses of the biological at the institution, a new lot with
        //     its producer, presentation, form and expiry, typed as a user does.
        m.limpiar();
        m.responder(Respuesta::Si);
        m.responder(Respuesta::Si);
        QVERIFY(p.abrir("mnuKard", [](QDialog& d) {
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbDepto_P"), QStringLiteral("ANTIOQUIA")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbMpio_P"), QStringLiteral("MEDELLIN")));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbPrestadora"), QStringLiteral("HOSPITAL NUEVO")));
            marcar(&d, "optBiol");
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbInsumos"), QStringLiteral("HEPATITIS B PEDIATRICA")));
            if (!control<QRadioButton>(&d, "optOficial")->isChecked())
                marcar(&d, "optOficial");
            auto* lote = control<QComboBox>(&d, "cmbLotes");
            QTest::mouseClick(lote->lineEdit(), Qt::LeftButton);
            QTest::keyClicks(lote->lineEdit(), QStringLiteral("L1"));
            QTest::keyClick(lote, Qt::Key_Tab);
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbLaboratorios"), QStringLiteral("LABORATORIO UNO")));
            auto* presentacion = control<QComboBox>(&d, "cmbTiposPresentacion");
            QVERIFY(presentacion->count() > 0);
            QVERIFY(elegirConTeclado(presentacion, presentacion->itemText(0)));
            auto* forma = control<QComboBox>(&d, "cmbFormasInsumo");
            QVERIFY(forma->count() > 0);
            QVERIFY(elegirConTeclado(forma, forma->itemText(0)));
            teclear(&d, "txtDia_Venc", QStringLiteral("31"));
            teclear(&d, "txtMes_Venc", QStringLiteral("12"));
            teclear(&d, "txtAno_Venc", QStringLiteral("2099"));
            QVERIFY(elegirConTeclado(control<QComboBox>(&d, "cmbTipoMovto"), QStringLiteral("ENTRADA POR COMPRA")));
            teclear(&d, "txtValUnit", QStringLiteral("3000"));
            teclear(&d, "txtCant_Movi", QStringLiteral("10"));
            atajo(&d, Qt::Key_G);
        }));
        QCOMPARE(m.textos().value(0), QStringLiteral("¿ Todos los datos están correctos ? "));
        QVERIFY2(m.textos().contains(QStringLiteral("Kardex Actualizado exitosamente \n Si no visualiza el lote que acaba de "
                                                     "ingresar/actualizar en el listado inferior, \n Cambie de Sector o "
                                                     "Biológico y verifique de nuevo la información")),
                 qPrintable(m.textos().join('|')));
        QCOMPARE(contar("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strCodPrestador = '050010000001' AND "
                        "strCodProducto = 'BHB' AND strNroLote = 'L1' AND strSector = 'O'"),
                 10);

        QVERIFY(m.sinRespuesta().isEmpty());
        p.w.reset();
        gConexion.cerrar();
    }
};

QTEST_MAIN(TstPrimerDia)
#include "tst_primer_dia.moc"
