// The purge window: its layout per kind, the user bound to an institution, the
// period boxes, the checks of "&Continuar" in their order, and the codes it hands
// to the purge taken from what the lists show when the button is pressed.
#include "../supplies/FixturaKardex.h"
#include "AyudasVentanasVacunas.h"
#include "BaseDatosPrueba.h"
#include "Globales.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmDepurarInfo.h"
#include "Rutas.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// The fixture's two institutions, shown in the lists as HOSPITAL UNO and HOSPITAL DOS in that
// order. Both lie in the same municipality: 05 is the department and 001 the municipality in each
// code.
const QString kIps1 = QStringLiteral("050010000001");
const QString kIps2 = QStringLiteral("050010000002");

// isHidden() asks whether the widget itself was hidden and ignores its parents, so a list inside a
// hidden frame still counts as visible. An unknown name gives false, which means that names in the
// "ocultos" lists must be spelled exactly as in the window.
bool visible(QWidget* w, const char* nombre)
{
    QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(nombre));
    return c && !c->isHidden();
}

// Chooses an entry as a user does: the list's choice signal runs.
void elegirComo(QComboBox* lista, const QString& texto)
{
    // A failed QVERIFY2 leaves this helper and marks the test as failed, but the caller goes on.
    // Unlike a user's choice with Tab, the focus is not moved here, so a test that needs a list to
    // be left has to do that itself.
    const int i = lista->findText(texto);
    QVERIFY2(i >= 0, qPrintable(texto));
    lista->setCurrentIndex(i);
    // Setting the index does not raise activated(), so it is emitted here. It also runs when the
    // index was already the same, which lotesEnCero() uses to have the list read again.
    emit lista->activated(i);
}

// The recorder gives a null pointer when no message was shown. Turning that into "<ninguno>" lets
// a comparison fail with a readable text instead of a crash.
QString ultimo(const MensajesGuionados& m) { return m.ultimo() ? m.ultimo()->texto : QStringLiteral("<ninguno>"); }

// Adds one temperature reading of equipment 01 at the given institution, with a fixed hour. Two
// institutions may have a reading on the same date, so a purge that forgets the institution shows
// up as a lost row.
bool lectura(const QString& ips, const QString& ano, const QString& mes, const QString& dia)
{
    return fijarK(QStringLiteral("INSERT INTO tblmeditempint (strcodequipo, strcodprestador, strañotemp, strmestemp,"
                                 " strdiatemp, strhoratemp, logjornada) VALUES ('01', ?, ?, ?, ?, '08', ?)"),
                  {ips, ano, mes, dia, true});
}

}  // namespace

// Each test gets a freshly opened database with the fixture's data through init(). The kind of
// purge goes to the window through gTipoDepuracion, which has to be set before the window is
// built.
class PruebaFrmDepurarInfo : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd_;
    // Holds the backup files that some runs write; Qt removes the folder when the test object
    // goes.
    QTemporaryDir dir_;

    // Opens the desktop engine and puts the globals in the state the windows expect: an ordinary
    // user, the country chosen and no institution bound. The && chain stops at the first insert
    // that fails.
    bool abrir()
    {
        if (!bd_.abrir(kMotorEscritorio))
            return false;
        gSuperUsuario = false;
        gNombreUsuario = QStringLiteral("PRUEBA");
        gNomPais = QStringLiteral("COLOMBIA");
        gCodPais = QStringLiteral("057");
        // Cleared for every test, so a binding set by usuarioDeInstitucion() cannot reach the next
        // one even if that test stopped halfway.
        gCodIPSUsuario.clear();
        // Both institutions get equipment with the same code 01. It takes the institution's code
        // to tell them apart, which makes the count of one in usuarioDeInstitucion() meaningful.
        return datosKardex() &&
               fijarK(QStringLiteral("INSERT INTO tblEquiFrio (strCodEquipo, strCodPrestador, strNomEquipo) VALUES"
                                     " ('01', ?, 'NEVERA UNO'), ('01', ?, 'NEVERA DOS')"),
                      {kIps1, kIps2});
    }

    // The window open on the test municipality down to the institution.
    std::unique_ptr<frmDepurarInfo> abrirVentana(int tipo, const QString& ips = QStringLiteral("HOSPITAL UNO"))
    {
        // Set before the window is built, because the layout and the lists depend on the kind from
        // the start.
        gTipoDepuracion = tipo;
        auto w = std::make_unique<frmDepurarInfo>();
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("la ventana no se activó");
        // The country is already COLOMBIA, taken from the global, so the choice starts at the
        // department. The municipality follows it, and the institution comes last.
        elegirComo(control<QComboBox>(w.get(), "cmbDeptos"), QStringLiteral("ANTIOQUIA"));
        elegirComo(control<QComboBox>(w.get(), "cmbMpios"), QStringLiteral("MEDELLIN"));
        // Kinds without an institution list, such as 6, hide it, and then nothing is chosen.
        // Passing an empty name leaves the list untouched.
        if (!ips.isEmpty() && !control<QComboBox>(w.get(), "cmbIps")->isHidden())
            elegirComo(control<QComboBox>(w.get(), "cmbIps"), ips);
        return w;
    }

private slots:
    // Runs before every test function and every data row. If it fails, Qt Test skips that
    // function, so no test runs on a half-filled database.
    void init() { QVERIFY(abrir()); }

    // One row per kind, listing what tells it apart from the others rather than every control. The
    // periods come in three sizes: kind 6 asks for years, 11, 13 and 15 for months as well, and 4
    // and 10 also for days.
    void disposicion_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("visibles");
        QTest::addColumn<QStringList>("ocultos");
        // Passive users are purged without regard to place or period, so every frame is hidden and
        // the two buttons remain.
        QTest::newRow("2") << 2 << "Depurar información de usuarios pasivos" << QStringList{"cmdContinuar", "cmdCancelar"}
                           << QStringList{"fraMpio", "fraPeriodo", "fraEPS", "fraTipoResumen"};
        QTest::newRow("4") << 4 << "Depurar información de red de frio (temperaturas)"
                           << QStringList{"cmbIps", "cmbEquipo", "txtDia1", "txtDia2"}
                           << QStringList{"fraEPS", "fraSector", "fraTipoResumen", "cmbLote"};
        QTest::newRow("5") << 5 << "Depurar información de insumos con SALDOS = 0"
                           << QStringList{"fraSector", "cmbInsumo", "cmbLote"}
                           << QStringList{"fraPeriodo", "cmbEquipo", "fraEPS"};
        QTest::newRow("6") << 6 << "Depurar información de programación" << QStringList{"txtAno1", "txtAno2"}
                           << QStringList{"cmbIps", "txtMes1", "txtDia2", "cmbEquipo"};
        QTest::newRow("7") << 7 << "Depurar citas" << QStringList{"fraTipoResumen", "fraPeriodo", "cmbIps"}
                           << QStringList{"fraEPS", "cmbEquipo"};
        QTest::newRow("10") << 10 << "Depurar Rips (Procedimientos, Facturas)" << QStringList{"fraEPS", "txtDia1"}
                            << QStringList{"cmbInsumo", "fraTipoResumen"};
        QTest::newRow("11") << 11 << "Depurar información de dosis aplicadas"
                            << QStringList{"fraEPS", "fraTipoResumen", "txtMes2"} << QStringList{"txtDia1", "fraSector"};
        QTest::newRow("13") << 13 << "Depurar información de movimiento de biológicos"
                            << QStringList{"fraSector", "fraTipoResumen"} << QStringList{"fraEPS", "txtDia2"};
        QTest::newRow("14") << 14 << "Depurar información de movimiento de jeringas" << QStringList{"fraSector"}
                            << QStringList{"fraEPS"};
        QTest::newRow("15") << 15 << "Depurar información de esquemas terminados" << QStringList{"fraEPS"}
                            << QStringList{"fraSector", "txtDia1"};
        QTest::newRow("99") << 99 << "Depurar información - Inicializar Kardex"
                            << QStringList{"fraSector", "cmbInsumo", "cmbLote"} << QStringList{"fraPeriodo"};
    }
    // Builds the window of the row's kind and compares its title, its controls and its size. No
    // activation is awaited, since nothing here depends on the focus.
    void disposicion()
    {
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        QFETCH(QStringList, visibles);
        QFETCH(QStringList, ocultos);
        gTipoDepuracion = tipo;
        frmDepurarInfo w;
        w.show();
        QCOMPARE(w.windowTitle(), titulo);
        for (const QString& v : visibles)
            QVERIFY2(visible(&w, qPrintable(v)), qPrintable(v));
        for (const QString& o : ocultos)
            QVERIFY2(!visible(&w, qPrintable(o)), qPrintable(o));
        QVERIFY(w.width() <= 1366 && w.height() <= 768);
        if (tipo == 5)
            QCOMPARE(control<QLabel>(&w, "lblLote")->text(), QStringLiteral("Lotes con saldos = 0"));
        // For appointments the period stays disabled until the second option is chosen.
        // ordenDeLasComprobaciones() depends on the same rule when it clicks that option before
        // filling the dates.
        if (tipo == 7) {
            QCOMPARE(control<QRadioButton>(&w, "optTipoResumen_1")->text(), QStringLiteral("InCumplidas"));
            QVERIFY(!control<QGroupBox>(&w, "fraPeriodo")->isEnabled());
            clic(control<QRadioButton>(&w, "optTipoResumen_1"));
            QVERIFY(control<QGroupBox>(&w, "fraPeriodo")->isEnabled());
        }
        // Holds for every kind, also where the frame with the place is hidden, as in kind 2.
        QCOMPARE(control<QComboBox>(&w, "cmbPaises")->currentText(), QStringLiteral("COLOMBIA"));
    }

    // The passive persons' purge says, before its question, how many persons and doses
    // will go and in which folder their backups are proposed; it is wide enough for its
    // caption. Enter asks the question unchanged; "No" changes nothing. After the run
    // the window says none is left.
    void pasivosDiceCuantosYDonde()
    {
        QVERIFY(fijarK("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES ('BCG01', 'BCG')"));
        // Persons 1 and 3 are passive and 2 is active. With the doses added below for 1 and 2, the
        // purge covers 2 persons but 1 dose: the dose of person 2 must not be counted, and person
        // 3 has none.
        for (const auto& [doc, activo] : {std::pair{"1", false}, std::pair{"2", true}, std::pair{"3", false}})
            QVERIFY(fijarK("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1, dtmFecNac,"
                           " logUsrActivo) VALUES (?, 'RC', 'ANA', 'PEREZ', '2020/01/02', ?)",
                           {QString::fromLatin1(doc), activo}));
        for (const char* doc : {"1", "2"})
            QVERIFY(fijarK("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodVacuna,"
                           " strCodTipoApli, intValorApli, strFechaVacuna) VALUES (?, ?, 'RC', 'BCG01', 'D', 1,"
                           " '2020/02/02')",
                           {kIps1, QString::fromLatin1(doc)}));
        // The window counts while it is being built, so the persons and doses have to be in the
        // tables before this point.
        gTipoDepuracion = 2;
        frmDepurarInfo w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* resumen = control<QLabel>(&w, "lblPasivos");
        QVERIFY(resumen && !resumen->isHidden());
        const QString texto = resumen->text();
        QVERIFY2(texto.contains(QStringLiteral("2 personas")) && texto.contains(QStringLiteral("1 dosis")),
                 qPrintable(texto));
        // The folder is compared in the platform's own notation, with backslashes on Windows,
        // because that is how the label shows it.
        QVERIFY2(texto.contains(QDir::toNativeSeparators(carpetaDatos())), qPrintable(texto));
        // Leaves 100 pixels beyond the text of the caption for what else the title bar holds. The
        // next check does the same for the label: its height must suffice for the text wrapped at
        // its present width.
        QVERIFY(w.width() >= w.fontMetrics().horizontalAdvance(w.windowTitle()) + 100);
        QVERIFY(resumen->height() >= resumen->heightForWidth(resumen->width()));

        MensajesGuionados m;
        // Stands in for the file dialogs. No path is queued for the first press, because after a
        // No the run must not get as far as asking for a file.
        DialogosGuionados d;
        m.responder(Respuesta::No);
        control<QPushButton>(&w, "cmdContinuar")->setFocus();
        QTest::keyClick(&w, Qt::Key_Return);
        QCOMPARE(m.textos(), QStringList{"Está seguro de eliminar los usuarios pasivos ?"});
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblUsuarios").toInt(), 3);
        // The label is unchanged as well, so the No left both the tables and the count that is
        // shown as they were.
        QCOMPARE(resumen->text(), texto);

        QTemporaryDir carpeta;
        m.limpiar();
        m.responder(Respuesta::Si);
        // Two backups are asked for, users first and histories second. The paths are handed out in
        // the order in which they are queued.
        d.responderRuta(carpeta.filePath("usuarios.txt"));
        d.responderRuta(carpeta.filePath("historias.txt"));
        QTest::keyClick(&w, Qt::Key_Return);
        // Only the first text is compared, since the run shows further messages after the
        // question. value(0) gives an empty string if there was none, so the check fails instead
        // of reading past the end.
        QCOMPARE(m.textos().value(0), QStringLiteral("Está seguro de eliminar los usuarios pasivos ?"));
        // Of the three persons the active one, number 2, is left.
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblUsuarios").toInt(), 1);
        QCOMPARE(resumen->text(), QStringLiteral("No hay personas pasivas (inactivas) para eliminar."));
        QVERIFY(m.sinRespuesta().isEmpty() && d.sinRespuesta().isEmpty());
    }

    // With nobody passive, "&Continuar" is not offered, and its question is never
    // asked: not by the mouse, Enter or the shortcut, nor when the last passive person
    // was made active after the window counted them.
    void pasivosSinNadieQueDepurar_data()
    {
        QTest::addColumn<QString>("como");
        QTest::newRow("ratón") << "raton";
        QTest::newRow("Enter") << "enter";
        QTest::newRow("atajo") << "atajo";
    }
    // Covers two ways to have nobody to purge: the last passive person changes after the window
    // was opened, and a second window is opened when there is none. The way of pressing the button
    // comes from the data row.
    void pasivosSinNadieQueDepurar()
    {
        QFETCH(QString, como);
        QVERIFY(fijarK("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1, dtmFecNac,"
                       " logUsrActivo) VALUES ('1', 'RC', 'ANA', 'PEREZ', '2020/01/02', ?)",
                       {false}));
        gTipoDepuracion = 2;
        frmDepurarInfo w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* continuar = control<QPushButton>(&w, "cmdContinuar");
        auto* resumen = control<QLabel>(&w, "lblPasivos");
        QVERIFY2(resumen->text().contains(QStringLiteral("1 persona")), qPrintable(resumen->text()));
        QVERIFY(continuar->isEnabled());
        // Presses the button in the way the row names. For "enter" the key goes to the window,
        // which must pass it to the button by itself.
        const auto pulsar = [&] {
            if (como == QLatin1String("raton"))
                clic(continuar);
            else if (como == QLatin1String("enter"))
                QTest::keyClick(&w, Qt::Key_Return);
            else
                atajo(&w, Qt::Key_C);
        };

        // Someone else makes the person active: the window still offers the purge.
        QVERIFY(fijarK("UPDATE tblUsuarios SET logUsrActivo = ?", {true}));
        // No answer is queued, because no question is expected. The button counts again before
        // asking, finds nobody and reports that instead.
        MensajesGuionados m;
        pulsar();
        QCOMPARE(m.textos(), QStringList{"No existen usuarios pasivos para depurar."});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(resumen->text(), QStringLiteral("No hay personas pasivas (inactivas) para eliminar."));
        // The press itself brings the window up to date: the label changes and the button is
        // disabled, as if the window had been opened with nobody passive.
        QVERIFY(!continuar->isEnabled());
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblUsuarios").toInt(), 1);

        // Opened with nobody passive: nothing to continue to.
        m.limpiar();
        // A second window is built while the first still exists, now with a count of zero from the
        // start.
        frmDepurarInfo otra;
        otra.show();
        QApplication::setActiveWindow(&otra);
        QVERIFY(QTest::qWaitForWindowActive(&otra));
        auto* continuarOtra = control<QPushButton>(&otra, "cmdContinuar");
        QVERIFY(!continuarOtra->isEnabled());
        // All three ways are tried in every row here, since a disabled button has to hold against
        // each of them and no message may appear.
        QTest::keyClick(&otra, Qt::Key_Return);
        atajo(&otra, Qt::Key_C);
        QTest::mouseClick(continuarOtra, Qt::LeftButton);
        QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join('|')));
    }

    // A count of the passive persons that fails (here a table it reads has gone, as
    // a lost connection fails it too) shows its error, says in the window that
    // nothing was counted, and asks nothing: not when the window opens, not when
    // "&Continuar" is pressed, by the mouse, Enter or the shortcut. Once the count
    // works again the button counts and asks as always.
    void pasivosSinCuentaNoPregunta_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("como");
        QTest::newRow("personas, ratón") << "tblUsuarios" << "raton";
        QTest::newRow("dosis, Enter") << "tblHistoria_Vac" << "enter";
        QTest::newRow("personas, atajo") << "tblUsuarios" << "atajo";
    }
    // The count reads two tables, the persons and their doses, and either may fail. The rows take
    // away one of them and press the button in one of the three ways.
    void pasivosSinCuentaNoPregunta()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, como);
        QVERIFY(fijarK("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1, dtmFecNac,"
                       " logUsrActivo) VALUES ('1', 'RC', 'ANA', 'PEREZ', '2020/01/02', ?)",
                       {false}));
        // The table is renamed, not dropped, so its rows are still there when devolver() gives the
        // name back and the count can work again.
        const QString aparte = tabla + QStringLiteral("_aparte");
        const auto quitar = [&] { return fijarK(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(tabla, aparte)); };
        const auto devolver = [&] { return fijarK(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(aparte, tabla)); };
        // The whole text is compared, because it has to tell a failed count from a count of zero:
        // it says that nothing will be removed and how to try again.
        const QString sinCuenta = QStringLiteral(
            "No se pudo contar las personas pasivas (inactivas): falló la consulta a la base de datos. Sin saber "
            "cuántas son no se elimina ninguna.\n\nPulse \"Continuar\" para contarlas de nuevo.");
        gTipoDepuracion = 2;
        // Takes the window as a parameter, because two different windows are pressed in this test.
        const auto pulsar = [&](frmDepurarInfo& w) {
            auto* continuar = control<QPushButton>(&w, "cmdContinuar");
            if (como == QLatin1String("raton")) {
                clic(continuar);
            } else if (como == QLatin1String("enter")) {
                // The focus is put on the button first, so that Enter reaches it whichever control
                // the window had focused.
                continuar->setFocus();
                QTest::keyClick(&w, Qt::Key_Return);
            } else {
                atajo(&w, Qt::Key_C);
            }
        };
        // Only the error, where it came from: no question.
        const auto soloElError = [](const MensajesGuionados& m, const QString& donde) {
            const QStringList t = m.textos();
            return !m.vio(QStringLiteral("Está seguro de eliminar los usuarios pasivos ?")) && t.size() == 1 &&
                   t[0].startsWith(QStringLiteral("Ha ocurrido un Error en ") + donde) &&
                   m.ultimo()->icono == Icono::Critico;
        };

        // Counted when the window opened; the count fails when the button is pressed.
        {
            frmDepurarInfo w;
            w.show();
            QApplication::setActiveWindow(&w);
            QVERIFY(QTest::qWaitForWindowActive(&w));
            auto* resumen = control<QLabel>(&w, "lblPasivos");
            QVERIFY2(resumen->text().contains(QStringLiteral("1 persona")), qPrintable(resumen->text()));
            // The table goes after the window has counted one person, so the label still holds a
            // good number and the button is enabled when the new count fails.
            QVERIFY(quitar());
            // A question the count should not have asked is answered No.
            MensajesGuionados m;
            DialogosGuionados d;
            // Queued as a precaution: should the question appear after all, the answer No keeps
            // the row in the table. The check on the pending answers below then shows that it was
            // not used.
            m.responder(Respuesta::No);
            pulsar(w);
            QVERIFY2(soloElError(m, QStringLiteral("frmDepurarInfo(cmdContinuar_Click)")), qPrintable(m.textos().join('|')));
            QCOMPARE(m.respuestasPendientes(), 1);
            QCOMPARE(resumen->text(), sinCuenta);
            // Unlike a count of zero, a failed count leaves the button enabled, as it is the way
            // to count again.
            QVERIFY(control<QPushButton>(&w, "cmdContinuar")->isEnabled());
            // The table has to be back before the next query, which reads it directly.
            QVERIFY(devolver());
            QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblUsuarios").toInt(), 1);

            // The count works again: the button counts and asks.
            m.limpiar();
            m.responder(Respuesta::No);
            pulsar(w);
            QCOMPARE(m.textos(), QStringList{"Está seguro de eliminar los usuarios pasivos ?"});
            QVERIFY2(resumen->text().contains(QStringLiteral("1 persona")), qPrintable(resumen->text()));
        }

        // The count fails when the window opens, and again at the button.
        QVERIFY(quitar());
        // The recorder has to exist before the window this time, because the error is raised while
        // the window is being built.
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::No);
        frmDepurarInfo w;
        // Checked before show(): the message comes from the construction of the window, not from
        // its appearing.
        QVERIFY2(soloElError(m, QStringLiteral("frmDepurarInfo(Form_Load)")), qPrintable(m.textos().join('|')));
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* resumen = control<QLabel>(&w, "lblPasivos");
        QCOMPARE(resumen->text(), sinCuenta);
        m.limpiar();
        pulsar(w);
        QVERIFY2(soloElError(m, QStringLiteral("frmDepurarInfo(cmdContinuar_Click)")), qPrintable(m.textos().join('|')));
        QCOMPARE(m.respuestasPendientes(), 1);
        QCOMPARE(resumen->text(), sinCuenta);
        // Gives the table its name back so that the person can be counted; one row left proves
        // that neither failure removed anybody.
        QVERIFY(devolver());
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblUsuarios").toInt(), 1);
    }

    void usuarioDeInstitucion()
    {
        // Bound before the window is built. The window then fills country, department,
        // municipality and institution from the user's code and locks the four lists.
        gCodIPSUsuario = kIps1;
        gTipoDepuracion = 4;
        frmDepurarInfo w;
        for (const char* n : {"cmbPaises", "cmbDeptos", "cmbMpios", "cmbIps"}) {
            QVERIFY2(!control<QComboBox>(&w, n)->isEnabled(), n);
            QVERIFY2(!control<QComboBox>(&w, n)->currentText().isEmpty(), n);
        }
        // The fixture has one piece of equipment per institution, so one entry means that the
        // other institution's was left out.
        QCOMPARE(control<QComboBox>(&w, "cmbEquipo")->count(), 1);
        // Asked of a window that was never shown and where nothing was chosen: the codes must come
        // from the binding alone. For 050010000001 they are department 05 and municipality 001.
        const SolicitudDepuracion s = w.solicitud();
        QCOMPARE(s.codPais, QStringLiteral("057"));
        QCOMPARE(s.codDepto, QStringLiteral("05"));
        QCOMPARE(s.codMpio, QStringLiteral("001"));
        QCOMPARE(s.codIPS, kIps1);
        gCodIPSUsuario.clear();
    }

    // The boxes of the period check themselves on leaving or when they are full, before the button
    // is pressed. The test walks through a short year, an impossible month, a month of one digit
    // and a day of zero.
    void cajasDelPeriodo()
    {
        auto w = abrirVentana(4);
        MensajesGuionados m;
        auto* ano1 = control<QLineEdit>(w.get(), "txtAno1");
        escribir(ano1, "201");
        // Moving the focus is what sets off the check of the year; three digits alone bring no
        // message.
        control<QLineEdit>(w.get(), "txtMes1")->setFocus(Qt::TabFocusReason);
        QCOMPARE(ultimo(m), QStringLiteral("El año debe contener cuatro digitos"));
        // The letter and the bar are refused, so four digits remain. The fourth one fills the box
        // and sends the focus on, which the check on mes1 relies on.
        escribir(ano1, "2024x|");
        QCOMPARE(ano1->text(), QStringLiteral("2024"));  // the last digit moved on to the month
        auto* mes1 = control<QLineEdit>(w.get(), "txtMes1");
        QCOMPARE(QApplication::focusWidget(), mes1);
        // The second digit fills the box and the check runs at once, without the test moving the
        // focus.
        QTest::keyClicks(mes1, "13");
        QCOMPARE(ultimo(m), QStringLiteral("El mes inicial debe estar entre 1 y 12"));
        // One digit does not fill the box, so it is completed on leaving it: 5 becomes 05.
        escribir(mes1, "5");
        control<QLineEdit>(w.get(), "txtDia1")->setFocus(Qt::TabFocusReason);
        QCOMPARE(mes1->text(), QStringLiteral("05"));
        // Zero is a digit and can be typed; leaving the box is what refuses it as a day.
        escribir(control<QLineEdit>(w.get(), "txtDia2"), "0");
        control<QLineEdit>(w.get(), "txtAno2")->setFocus(Qt::TabFocusReason);
        QCOMPARE(ultimo(m), QStringLiteral("El dia final debe ser mayor que cero"));
    }

    // The checks in their order, each reached by filling what the one before asked.
    void ordenDeLasComprobaciones()
    {
        gTipoDepuracion = 7;
        frmDepurarInfo w;
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        MensajesGuionados m;
        // Presses the button and returns the latest message. The recorder is not emptied between
        // presses, so a press that showed nothing would return the former text; the check still
        // fails then, because no two neighbouring texts in this test are the same.
        auto continuar = [&] {
            clic(control<QPushButton>(&w, "cmdContinuar"));
            return ultimo(m);
        };
        QCOMPARE(continuar(), QStringLiteral("Debe seleccionar el departamento"));
        elegirComo(control<QComboBox>(&w, "cmbDeptos"), "ANTIOQUIA");
        QCOMPARE(continuar(), QStringLiteral("Debe seleccionar el municipio"));
        elegirComo(control<QComboBox>(&w, "cmbMpios"), "MEDELLIN");
        QCOMPARE(continuar(), QStringLiteral("Debe seleccionar la prestadora"));
        elegirComo(control<QComboBox>(&w, "cmbIps"), "HOSPITAL UNO");
        // Opens up the period, which is disabled for this kind until this option is chosen.
        // Without it the boxes filled below could not be expected to be asked for.
        clic(control<QRadioButton>(&w, "optTipoResumen_1"));
        const QStringList esperados{"Debe suministrar el año inicial", "Debe suministrar el mes inicial",
                                    "Debe suministrar el dia inicial", "Debe suministrar el año final",
                                    "Debe suministrar el mes final", "Debe suministrar el dia final"};
        const QStringList cajas{"txtAno1", "txtMes1", "txtDia1", "txtAno2", "txtMes2", "txtDia2"};
        const QStringList valores{"2020", "01", "01", "2099", "01", "01"};
        // Each pass presses first and fills afterwards, so the message expected is the one for the
        // first box still empty. The three lists must stay in step: the name, the message and the
        // value at one index belong together.
        for (int i = 0; i < cajas.size(); ++i) {
            QCOMPARE(continuar(), esperados[i]);
            control<QLineEdit>(&w, cajas[i])->setText(valores[i]);
        }
        // The boxes now say 2020-01-01 to 2099-01-01, which is complete but ends after today. The
        // comparison with today comes before the one between both dates.
        QCOMPARE(continuar(), QStringLiteral("La fecha final debe ser menor o igual que la fecha de hoy"));
        // The end becomes 2019-01-01, which is in the past but before the beginning of 2020, so
        // the last check is the one left to fail.
        control<QLineEdit>(&w, "txtAno2")->setText("2019");
        QCOMPARE(continuar(), QStringLiteral("La fecha final debe ser mayor o igual que la fecha inicial"));
    }

    // Both kinds ask for year and month without a day, yet they word the refusal differently: one
    // speaks of the date and the other of the period.
    void periodosAlReves_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("15") << 15 << "La fecha final debe ser mayor o igual que la fecha inicial";
        QTest::newRow("11") << 11 << "El periodo final debe ser mayor o igual que el periodo inicial";
    }
    void periodosAlReves()
    {
        QFETCH(int, tipo);
        QFETCH(QString, mensaje);
        auto w = abrirVentana(tipo);
        MensajesGuionados m;
        // The final year is left untouched on purpose. The window fills it with the initial 2013,
        // which makes the period run from 2013-06 to 2013-03 and therefore backwards.
        escribir(control<QLineEdit>(w.get(), "txtAno1"), "2013");
        escribir(control<QLineEdit>(w.get(), "txtMes1"), "06");
        escribir(control<QLineEdit>(w.get(), "txtMes2"), "3");
        // Enter arrives while the final month still reads 3. The window has to complete it to 03
        // before comparing; the checks below look at the completed value as well as at the
        // message.
        enter(w.get());  // the default button, before the month box is left
        QCOMPARE(control<QLineEdit>(w.get(), "txtAno2")->text(), QStringLiteral("2013"));
        QCOMPARE(control<QLineEdit>(w.get(), "txtMes2")->text(), QStringLiteral("03"));
        QCOMPARE(ultimo(m), mensaje);
    }

    // The place list that has the focus takes the program's focus colour, the one
    // left gives it back, also when the keyboard moves on.
    void coloresDelFoco()
    {
        auto w = abrirVentana(4);
        // A list that cannot be typed into is drawn as a button: both colours count.
        auto fondo = [&](const char* n) {
            const QPalette p = control<QComboBox>(w.get(), n)->palette();
            // An invalid colour is returned when the two parts of the palette differ. It equals
            // neither of the expected colours, so a list that is only half painted fails the
            // comparison.
            return p.color(QPalette::Base) == p.color(QPalette::Button) ? p.color(QPalette::Base) : QColor();
        };
        // As the window opens the country list has the focus, and so the colour.
        QCOMPARE(QApplication::focusWidget(), control<QComboBox>(w.get(), "cmbPaises"));
        for (const char* n : {"cmbPaises", "cmbDeptos", "cmbMpios", "cmbIps"})
            QCOMPARE(fondo(n), QLatin1String(n) == QLatin1String("cmbPaises") ? colorConFoco() : colorSinFoco());
        // The focus is moved in code once and with the Tab key once, as both ways must paint the
        // new list and restore the former one.
        control<QComboBox>(w.get(), "cmbDeptos")->setFocus(Qt::TabFocusReason);
        QCOMPARE(fondo("cmbDeptos"), colorConFoco());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), control<QComboBox>(w.get(), "cmbMpios"));
        QCOMPARE(fondo("cmbDeptos"), colorSinFoco());
        QCOMPARE(fondo("cmbMpios"), colorConFoco());
        QCOMPARE(fondo("cmbPaises"), colorSinFoco());
    }

    // Enter in the institution list, before it is left, purges the institution it shows.
    void enterEnLaInstitucion()
    {
        // Both institutions have a reading on the same day inside the period, so which row
        // disappears tells which institution was purged.
        QVERIFY(lectura(kIps1, "2024", "01", "05"));
        QVERIFY(lectura(kIps2, "2024", "01", "05"));
        auto w = abrirVentana(4, QStringLiteral("HOSPITAL UNO"));
        // Filled without typing, for the whole of January 2024, which contains both readings of
        // the 5th.
        for (const auto& [caja, valor] : {std::pair{"txtAno1", "2024"}, std::pair{"txtMes1", "01"},
                                          std::pair{"txtDia1", "01"}, std::pair{"txtAno2", "2024"},
                                          std::pair{"txtMes2", "01"}, std::pair{"txtDia2", "31"}})
            control<QLineEdit>(w.get(), caja)->setText(QString::fromLatin1(valor));
        auto* ips = control<QComboBox>(w.get(), "cmbIps");
        ips->setFocus();
        // The arrow changes the list but does not leave it. If the code were taken over on leaving
        // the list, the purge would still aim at HOSPITAL UNO, chosen when the window was opened.
        QTest::keyClick(ips, Qt::Key_Up);  // HOSPITAL DOS (names in order), the list not left
        QCOMPARE(ips->currentText(), QStringLiteral("HOSPITAL DOS"));
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        d.responderRuta(dir_.filePath("temperaturas.txt"));
        enter(w.get());
        QCOMPARE(ultimo(m),
                 QStringLiteral("Información de Registro de temperaturas de Red de frio Respaldada exitosamente"));
        // The institution chosen first keeps its reading, and the one shown when Enter was pressed
        // loses its own.
        QCOMPARE(enteroK("SELECT COUNT(*) FROM tblmeditempint WHERE strcodprestador = ?", {kIps1}), 1);
        QCOMPARE(enteroK("SELECT COUNT(*) FROM tblmeditempint WHERE strcodprestador = ?", {kIps2}), 0);
        // The window stays open with its choices.
        QVERIFY(w->isVisible());
        QCOMPARE(ips->currentText(), QStringLiteral("HOSPITAL DOS"));
    }

    // A supply without a lot of zero balance at the institution says so and lists
    // none; once it has one, the lot is listed and nothing is said.
    void lotesEnCero()
    {
        // Zero balance, but at the other institution; L2 belongs to this one but has a balance of
        // 5. Neither may be listed, so the supply has no lot to offer.
        QVERIFY(loteK(kIps2, "B1", "L1", "O", 0));
        QVERIFY(loteK(kIps1, "B1", "L2", "O", 5));
        auto w = abrirVentana(5);
        // The first sector option matches the "O" of the lots created above, and it is chosen
        // before the supply.
        clic(control<QRadioButton>(w.get(), "optSector_0"));
        auto* lotes = control<QComboBox>(w.get(), "cmbLote");
        {
            MensajesGuionados m;
            elegirComo(control<QComboBox>(w.get(), "cmbInsumo"), " TRIPLE VIRAL");
            QCOMPARE(m.textos(), QStringList{QStringLiteral("No existen lotes con Saldo = 0, de este insumo")});
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
            QCOMPARE(lotes->count(), 0);
        }
        // Adds a lot that meets both conditions, the institution and the zero balance, while the
        // window stays open.
        QVERIFY(loteK(kIps1, "B1", "L3", "O", 0));
        MensajesGuionados m;
        // The same supply is chosen again. The index does not change, but the signal emitted by
        // the helper makes the window read the lots anew.
        elegirComo(control<QComboBox>(w.get(), "cmbInsumo"), " TRIPLE VIRAL");
        QVERIFY(m.textos().isEmpty());
        // L3 alone: the balance of 5 still keeps L2 out, and L1 still belongs to the other
        // institution.
        QCOMPARE(lotes->count(), 1);
        QCOMPARE(lotes->itemText(0), QStringLiteral("L3"));
    }

    // Reopened after a run with sector "P" and a supply, kind 99 purges the whole institution.
    void kardexReabierto()
    {
        // Three lots at one institution: one in sector O and two in P, these of different
        // supplies. Sector P with supply B1 therefore picks out L2 alone.
        QVERIFY(loteK(kIps1, "B1", "L1", "O", 5));
        QVERIFY(loteK(kIps1, "B1", "L2", "P", 5));
        QVERIFY(loteK(kIps1, "B2", "L3", "P", 5));
        QVERIFY(movK(kIps1, "B1", "L1", "O", 1, "01", 5));
        QVERIFY(movK(kIps1, "B1", "L2", "P", 1, "01", 5));
        QVERIFY(movK(kIps1, "B2", "L3", "P", 1, "01", 5));
        {
            auto w = abrirVentana(99);
            clic(control<QRadioButton>(w.get(), "optSector_1"));
            elegirComo(control<QComboBox>(w.get(), "cmbInsumo"), " TRIPLE VIRAL");
            MensajesGuionados m;
            DialogosGuionados d;
            m.responder(Respuesta::Si);
            // Every run asks for two backup files, so two paths are queued, under names that
            // differ between the two runs.
            d.responderRuta(dir_.filePath("m1.txt"));
            d.responderRuta(dir_.filePath("e1.txt"));
            clic(control<QPushButton>(w.get(), "cmdContinuar"));
            QCOMPARE(ultimo(m), QStringLiteral("Depuración exitosa"));
            // Of the three lots two are left, which shows that the first run respected both the
            // sector and the supply.
            QCOMPARE(enteroK("SELECT COUNT(*) FROM tblKardeencabeinst"), 2);
        }
        auto w = abrirVentana(99);
        // The new window must not inherit the former choices. An empty sector and supply stand for
        // the whole institution; a "P" left over would spare L1.
        QCOMPARE(w->solicitud().sector, QString());
        QCOMPARE(w->solicitud().codInsumo, QString());
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::Si);
        d.responderRuta(dir_.filePath("m2.txt"));
        d.responderRuta(dir_.filePath("e2.txt"));
        clic(control<QPushButton>(w.get(), "cmdContinuar"));
        QCOMPARE(ultimo(m), QStringLiteral("Depuración exitosa"));
        // The two lots left by the first run, L1 and L3, are gone, and their movements with them.
        QCOMPARE(enteroK("SELECT COUNT(*) FROM tblKardeencabeinst"), 0);
        QCOMPARE(enteroK("SELECT COUNT(*) FROM tblKardMoviInst"), 0);
    }
};

QTEST_MAIN(PruebaFrmDepurarInfo)
#include "tst_frmDepurarInfo.moc"
