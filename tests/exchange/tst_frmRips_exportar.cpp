// The periodic-export window: its layout in each mode, the preset of a bound user,
// the period boxes, every check of "&Generar en ..." with its message, and the
// files each mode asks for and writes, cancels and failures included.
#include "FixturaExportacionesPeriodicas.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmRips_exportar.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;
using namespace vk::prueba;
using namespace vk::prueba::periodicas;

namespace {

// Messages shared by the data of the tests below. The range of the month and the four digits of
// the year are checked in two places, on leaving a box of the dates and on pressing the button,
// with the same text.
const QString kFechaAnoCero = QStringLiteral("El año debe ser mayor que cero");
const QString kAnoDigitos = QStringLiteral("El año debe contener cuatro dígitos");
const QString kMesRango = QStringLiteral("El mes debe estar entre 1 y 12");
const QString kDiaRango = QStringLiteral("El dia debe estar entre 1 y 31");

// Builds the window in one mode and gives short access to its controls by name: c() for any type,
// l() for lists, t() for text boxes and x() where visibility or focus is all that matters. A test
// queues the answers in its scripted messages and dialogs, fills the controls and calls generar().
struct Ventana {
    // A pointer, because the window must be built after the mode is set in the constructor's body;
    // a plain member would be built before it.
    std::unique_ptr<frmRips_exportar> w;

    explicit Ventana(const QString& modo)
    {
        // The mode reaches the window through this global and not as an argument, so it is set
        // before the window is made.
        gTipoExportacion = modo;
        w = std::make_unique<frmRips_exportar>();
        // Fixes the day the window takes as today, so results do not change with the clock. It
        // comes after construction, when the year and month boxes are already filled from the real
        // date, which is why modos() compares them with currentDate().
        w->fijarHoy(QDate(2013, 8, 10));
    }
    template <class T>
    T* c(const char* n) const
    {
        return control<T>(w.get(), QString::fromLatin1(n));
    }
    QComboBox* l(const char* n) const { return c<QComboBox>(n); }
    QLineEdit* t(const char* n) const { return c<QLineEdit>(n); }
    QWidget* x(const char* n) const { return c<QWidget>(n); }
    // Waits until the window is active and not merely visible, because focusWidget() and the
    // keyboard steps of the tests need the active window.
    bool mostrar() const
    {
        w->show();
        return QTest::qWaitForWindowActive(w.get());
    }
    // Names the list and the text in a warning, since the callers join several choices with && and
    // a bare false would not tell which one failed.
    bool elegirLista(const char* lista, const QString& texto) const
    {
        if (elegir(l(lista), texto))
            return true;
        qWarning("La lista %s no tiene '%s'", lista, qPrintable(texto));
        return false;
    }
    // Goes from the country down, as each list is filled from the choice before it, and stops at
    // the first that fails. With conIps false the institution stays unchosen, for the exports of a
    // whole municipality or for a test that picks another one.
    bool lugar(bool conIps = true) const
    {
        return elegirLista("cmbPaises", QStringLiteral("COLOMBIA")) &&
               elegirLista("cmbDepto", QStringLiteral("ANTIOQUIA")) &&
               elegirLista("cmbMpio", QStringLiteral("MEDELLIN")) &&
               (!conIps || elegirLista("cmbIPS", QStringLiteral("HOSPITAL UNO")));
    }
    // The click returns when the export has ended, dialogs and messages included, so the answers
    // have to be queued before.
    void generar() const { clic(c<QPushButton>("cmdGenerar")); }
};

// The texts in the order of the list, so that a comparison also catches repeated entries and a
// wrong order.
QStringList textosLista(const QComboBox* lista)
{
    QStringList r;
    for (int i = 0; i < lista->count(); ++i)
        r << lista->itemText(i);
    return r;
}

// A file that cannot be opened gives a marker text and not empty bytes, so a file that was not
// written cannot pass for an empty one.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// Counts the rows of the whole table, whatever their run, so 0 means that nothing at all was left
// behind.
int filasControl()
{
    return gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblRips_Control")).toInt();
}

// Scripted dialogs that note which files stand in `carpeta` each time a folder is asked.
struct DialogosQueMiran : DialogosGuionados {
    explicit DialogosQueMiran(QString c) : carpeta(std::move(c)) {}
    // Notes the folder's files before handing the question to the scripted answers, so each entry
    // shows the folder as it stood when the dialog opened. entryList() sorts by name, hence
    // "AF201307.txt,AP201307.txt,US201307.txt" although AF was written last.
    QString elegirCarpeta(QWidget* padre, const QString& titulo, const QString& inicial) override
    {
        presentes << QDir(carpeta).entryList(QDir::Files).join(QLatin1Char(','));
        return DialogosGuionados::elegirCarpeta(padre, titulo, inicial);
    }
    QString carpeta;
    QStringList presentes;
};

}  // namespace

class TstFrmRipsExportar : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;
    // Replaced in init(), which deletes the folder of the run before, so each run starts with an
    // empty one and the checks on the number of files hold.
    std::unique_ptr<QTemporaryDir> carpeta;

    QString ruta(const QString& n) const { return carpeta->filePath(n); }

private slots:
    void init()
    {
        // The resets come first, as they would wipe the values set below. They also undo what a
        // test leaves in the globals, such as the bound institution of usuarioVinculado() or the
        // mode set by Ventana.
        ReiniciarGlobales();
        ReiniciarGlobalesServicios();
        Err().limpiar();
        gCodPais = QStringLiteral("057");
        gNomPais = QStringLiteral("COLOMBIA");
        gUsuario = QStringLiteral("ANA");
        gNombreUsuario = QStringLiteral("ANA PEREZ");
        carpeta = std::make_unique<QTemporaryDir>();
    }

    // Each mode shows its frames and no other; the vaccine list offers each name
    // with an age group once; the period starts at this month; the window fits the screen.
    void modos_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QStringList>("vistos");
        QTest::addColumn<QStringList>("ocultos");
        // The controls whose visibility depends on the mode. Each row lists the visible ones, and
        // the rest of this list must be hidden, so a control added here is checked in all the
        // modes.
        const QStringList todos{"fraIps", "fraEPS", "fraPeriodo", "fraFechas", "fraVacuna", "fraSector", "cmbMpio",
                                "cmbIPS", "txtDiaIni", "txtMesFin", "txtAnoFin", "cmdRegistroDiario"};
        const auto fila = [&](const char* nombre, const char* modo, const QStringList& vistos) {
            // Works out the hidden controls as the difference. For "rips", 7 of the 12 are
            // visible, which leaves fraPeriodo, fraVacuna, fraSector, txtDiaIni and
            // cmdRegistroDiario.
            QStringList ocultos;
            for (const QString& n : todos)
                if (!vistos.contains(n))
                    ocultos << n;
            QTest::newRow(nombre) << QString::fromUtf8(modo) << vistos << ocultos;
        };
        // The dates frame is shared with the RED FRIO mode, but here the day box is hidden and the
        // period is given by the month and year of the end.
        fila("rips", "RIPS", {"fraIps", "fraEPS", "fraFechas", "cmbMpio", "cmbIPS", "txtMesFin", "txtAnoFin"});
        fila("resumen", "RESUMEN", {"fraIps", "fraPeriodo", "cmbMpio", "cmbIPS"});
        // The ministry's summary goes by department, so the lists of municipality and institution
        // are hidden and the button of the daily register appears.
        fila("ministerio", "RESUMEN_REDUREVAZ", {"fraIps", "fraPeriodo", "fraVacuna", "fraSector", "cmdRegistroDiario"});
        fila("red frio", "RED FRIO",
             {"fraIps", "fraFechas", "cmbMpio", "cmbIPS", "txtDiaIni", "txtMesFin", "txtAnoFin"});
        fila("ips", "IPS", {"fraIps", "cmbMpio"});
        fila("insumos", "INSUMOS", {"fraIps", "cmbMpio", "cmbIPS"});
    }
    void modos()
    {
        QFETCH(QString, modo);
        QFETCH(QStringList, vistos);
        QFETCH(QStringList, ocultos);
        // The database is opened and filled before the window is made, as the window finds its
        // lists ready from the start.
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugares() && catalogos());
        MensajesGuionados m;
        Ventana v(modo);
        QVERIFY(v.mostrar());
        for (const QString& n : vistos)
            QVERIFY2(v.x(n.toLatin1())->isVisible(), qPrintable(n));
        for (const QString& n : ocultos)
            QVERIFY2(!v.x(n.toLatin1())->isVisible(), qPrintable(n));
        // The period boxes follow the real date, with the month in two digits, while the six boxes
        // of the dates start empty.
        QCOMPARE(v.t("txtAno")->text(), QString::number(QDate::currentDate().year()));
        QCOMPARE(v.t("txtMes")->text(), QDate::currentDate().toString(QStringLiteral("MM")));
        for (const char* n : {"txtDiaIni", "txtMesIni", "txtAnoIni", "txtDiaFin", "txtMesFin", "txtAnoFin"})
            QVERIFY(v.t(n)->text().isEmpty());
        QCOMPARE(textosLista(v.l("cmbVac")), (QStringList{"BCG", "HEPATITIS B"}));
        QCOMPARE(v.l("cmbPaises")->currentText(), QStringLiteral("COLOMBIA"));
        QCOMPARE(textosLista(v.l("cmbDepto")), (QStringList{"ANTIOQUIA", "ATLANTICO"}));
        // Nothing is preselected here or in the sector, so the user has to choose. That is also
        // what lets chequeos() reach the message about the sector without undoing a choice.
        QCOMPARE(v.l("cmbTipoUsuario")->currentIndex(), -1);
        QVERIFY(!v.c<QRadioButton>("optSector_0")->isChecked() && !v.c<QRadioButton>("optSector_1")->isChecked());
        QCOMPARE(v.c<QPushButton>("cmdGenerar")->text(), QStringLiteral("&Generar en ..."));
        // frameGeometry() counts the title bar and borders too, which size() would leave out.
        const QSize tam = v.w->frameGeometry().size();
        QVERIFY2(tam.width() <= 1366 && tam.height() <= 740, qPrintable(QStringLiteral("%1x%2").arg(tam.width()).arg(tam.height())));
        // Opening the window must not raise a message in any mode.
        QVERIFY(m.vistos().isEmpty());
        // Tab walks the mode's controls in their order, from the country list on.
        QCOMPARE(QApplication::focusWidget(), v.l("cmbPaises"));
        QTest::keyClick(v.l("cmbPaises"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), v.l("cmbDepto"));
        QTest::keyClick(v.l("cmbDepto"), Qt::Key_Tab);
        // With the municipality hidden in the ministry's mode, Tab skips it and goes from the
        // department to the year.
        const char* tercero = modo == QLatin1String("RESUMEN_REDUREVAZ") ? "txtAno" : "cmbMpio";
        QCOMPARE(QApplication::focusWidget(), v.x(tercero));
        // Esc ends the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!v.w->isVisible());
    }

    // A user bound to an institution finds the four lists preset and locked in every mode.
    void usuarioVinculado()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugares() && catalogos());
        // Set before the windows are made, since the lists must come preset from the start.
        gCodIPSUsuario = kIps1;
        for (const char* modo : {"RIPS", "RESUMEN", "RESUMEN_REDUREVAZ", "RED FRIO", "IPS", "INSUMOS"}) {
            MensajesGuionados m;
            // A new window for each mode. It is never shown, and it does not need to be: the
            // current entry and the enabled state of a list do not depend on its being visible, so
            // the lists hidden in some modes are checked as well.
            Ventana v(QString::fromLatin1(modo));
            const QList<QPair<const char*, QString>> listas{{"cmbPaises", "COLOMBIA"},
                                                            {"cmbDepto", "ANTIOQUIA"},
                                                            {"cmbMpio", "MEDELLIN"},
                                                            {"cmbIPS", "HOSPITAL UNO"}};
            for (const auto& [n, texto] : listas) {
                QVERIFY2(v.l(n)->currentText() == texto, modo);
                QVERIFY(!v.l(n)->isEnabled());
            }
            // The entry carries the institution's code as its data, apart from the name on view.
            QCOMPARE(v.l("cmbIPS")->currentData().toString(), kIps1);
            QVERIFY(m.vistos().isEmpty());
        }
    }

    // The period boxes: what leaving each one does with what it holds.
    void cajasPeriodo_data()
    {
        // Each row gives a box, what is typed, what must remain and the message, where an empty
        // message means that none appears. A value out of range empties the box, but a year with
        // too few digits stays for the user to complete.
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("mensaje");
        // A single digit is completed with a zero when the box is left.
        QTest::newRow("dia 7") << "txtDiaIni" << "7" << "07" << "";
        QTest::newRow("dia 32") << "txtDiaIni" << "32" << "" << kDiaRango;
        QTest::newRow("dia 0") << "txtDiaFin" << "0" << "" << kDiaRango;
        // Two zeros are as wrong as one: the check goes by the number, not by the length of the
        // text.
        QTest::newRow("dia 00") << "txtDiaIni" << "00" << "" << kDiaRango;
        QTest::newRow("dia -5") << "txtDiaIni" << "-5" << "" << kDiaRango;
        // The minus sign can be typed, but alone it is no number, and the box treats it like a day
        // out of range.
        QTest::newRow("dia -") << "txtDiaIni" << "-" << "" << kDiaRango;
        // The letters are not taken. Of "a1b" only the 1 enters, and it is then completed to 01.
        QTest::newRow("letras") << "txtDiaIni" << "a1b" << "01" << "";
        QTest::newRow("mes 13") << "txtMesIni" << "13" << "" << kMesRango;
        QTest::newRow("mes 3") << "txtMesFin" << "3" << "03" << "";
        // A zero year has its own message and empties the box, unlike the 201 below, which is
        // kept.
        QTest::newRow("año 0") << "txtAnoIni" << "0" << "" << kFechaAnoCero;
        QTest::newRow("año 0000") << "txtAnoIni" << "0000" << "" << kFechaAnoCero;
        QTest::newRow("año 201") << "txtAnoIni" << "201" << "201" << kAnoDigitos;
        // The closing year with the other closing boxes empty: the same 201 that brings a message
        // in txtAnoIni passes here without one.
        QTest::newRow("año fin sin dia") << "txtAnoFin" << "201" << "201" << "";
        QTest::newRow("periodo mes 3") << "txtMes" << "3" << "03" << "";
        // The month of the period box is completed with a zero but its range is not checked on
        // leaving, so 13 stays. The button refuses it later, as the "mes 13" rows of chequeos()
        // show.
        QTest::newRow("periodo mes 13") << "txtMes" << "13" << "13" << "";
    }
    void cajasPeriodo()
    {
        QFETCH(QString, caja);
        QFETCH(QString, tecleado);
        QFETCH(QString, queda);
        QFETCH(QString, mensaje);
        QVERIFY(bd.abrir(kMotorEscritorio));
        MensajesGuionados m;
        // txtMes belongs to the period frame, visible in RESUMEN, and the boxes of the dates are
        // all visible in RED FRIO. A hidden box could take neither the focus nor the keys.
        Ventana v(caja == QLatin1String("txtMes") ? QStringLiteral("RESUMEN") : QStringLiteral("RED FRIO"));
        QVERIFY(v.mostrar());
        QLineEdit* b = v.t(caja.toLatin1());
        // A text such as "32" fills the box, which then acts without a Tab. "7" leaves room for
        // another digit, so the box waits to be left.
        escribir(b, tecleado);
        // A full box moved on by itself (or refused its text); otherwise the user leaves it.
        if (QApplication::focusWidget() == b && m.vistos().isEmpty())
            QTest::keyClick(b, Qt::Key_Tab);
        QCOMPARE(b->text(), queda);
        QCOMPARE(m.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        if (!mensaje.isEmpty()) {
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
            // After a message the focus is back in the box at fault, so the user can type again at
            // once.
            QCOMPARE(QApplication::focusWidget(), b);
        }
    }

    // Typing fills a box and moves on along the chain; the lines make their dates.
    void cadenaDeFoco()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        MensajesGuionados m;
        Ventana v(QStringLiteral("RED FRIO"));
        QVERIFY(v.mostrar());
        v.t("txtDiaIni")->setFocus();
        QTest::keyClicks(v.t("txtDiaIni"), QStringLiteral("15"));
        QCOMPARE(QApplication::focusWidget(), v.t("txtMesIni"));
        QTest::keyClicks(v.t("txtMesIni"), QStringLiteral("03"));
        QCOMPARE(QApplication::focusWidget(), v.t("txtAnoIni"));
        // With the year still empty there is no date yet. It appears when the third box is
        // complete.
        QVERIFY(v.w->fechaIni().isEmpty());
        QTest::keyClicks(v.t("txtAnoIni"), QStringLiteral("2014"));
        QCOMPARE(QApplication::focusWidget(), v.t("txtDiaFin"));
        // The start date is made of the three boxes, 15, 03 and 2014, as day/month/year.
        QCOMPARE(v.w->fechaIni(), QStringLiteral("15/03/2014"));
        QTest::keyClicks(v.t("txtDiaFin"), QStringLiteral("1"));
        QTest::keyClick(v.t("txtDiaFin"), Qt::Key_Return);  // Enter is not a key of these boxes
        QCOMPARE(v.t("txtDiaFin")->text(), QStringLiteral("1"));
        QTest::keyClick(v.t("txtDiaFin"), Qt::Key_Backspace);  // Backspace with one character fills the box too
        QCOMPARE(QApplication::focusWidget(), v.t("txtMesFin"));
        QVERIFY(m.vistos().isEmpty());
    }

    // Every check of "&Generar en ..." in its order, with its message and focus.
    void chequeos_data()
    {
        // preparar lists in words, separated by commas, what is done to the window before the
        // button is pressed. An empty foco means that the focus is not checked. The rows of a mode
        // follow the order of its checks: each satisfies those before and fails at the one it
        // names.
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("preparar");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::newRow("pais") << "IPS" << "sinpais" << "Debe seleccionar el país" << "cmbPaises";
        // Nothing to prepare: the country comes preset, so the first check that fails is the
        // department.
        QTest::newRow("depto") << "IPS" << "" << "Debe seleccionar el departamento" << "cmbDepto";
        QTest::newRow("mpio") << "RIPS" << "depto" << "Debe seleccionar el municipio" << "cmbMpio";
        QTest::newRow("ips") << "INSUMOS" << "mpio" << "Debe seleccionar la prestadora" << "cmbIPS";
        QTest::newRow("mes rips") << "RIPS" << "ips" << "Debe suministrar el mes" << "txtMesFin";
        QTest::newRow("año rips") << "RIPS" << "ips,mesfin" << "Debe suministrar el año" << "txtAnoFin";
        // The year must have four digits, so 14 is not read as 2014.
        QTest::newRow("año 14 rips") << "RIPS" << "ips,mesfin,año14" << kAnoDigitos << "txtAnoFin";
        // The year is filled in as well, so the one thing wrong is the range of the month.
        QTest::newRow("mes 13 rips") << "RIPS" << "ips,mes13,añofin" << kMesRango << "txtMesFin";
        QTest::newRow("año vacio") << "RESUMEN" << "depto,sinaño" << "Debe suministrar el año" << "txtAno";
        QTest::newRow("año corto") << "RESUMEN" << "depto,año201" << kAnoDigitos << "txtAno";
        QTest::newRow("mes vacio") << "RESUMEN" << "depto,sinmes" << "Debe suministrar el mes" << "txtMes";
        QTest::newRow("mes 00") << "RESUMEN" << "depto,mes00" << kMesRango << "txtMes";
        // This mode has no municipality to ask for, so the department is enough to reach the check
        // of the period.
        QTest::newRow("mes 13") << "RESUMEN_REDUREVAZ" << "depto,mes13" << kMesRango << "txtMes";
        QTest::newRow("mes -") << "RESUMEN" << "depto,mesmenos" << kMesRango << "txtMes";
        QTest::newRow("vacuna") << "RESUMEN_REDUREVAZ" << "depto" << "Debe seleccionar la vacuna" << "cmbVac";
        QTest::newRow("sector") << "RESUMEN_REDUREVAZ" << "depto,vacuna" << "Debe seleccionar el sector" << "";
    }
    void chequeos()
    {
        QFETCH(QString, modo);
        QFETCH(QString, preparar);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugares() && catalogos());
        MensajesGuionados m;
        DialogosGuionados d;
        Ventana v(modo);
        QVERIFY(v.mostrar());
        // An empty preparar splits into one empty word, which matches none of the cases below.
        const QStringList p = preparar.split(QLatin1Char(','));
        if (p.contains(QStringLiteral("sinpais")))
            v.l("cmbPaises")->setCurrentIndex(-1);
        // The words for the place include those above them: "ips" also chooses the municipality
        // and the department, and "mpio" also the department.
        if (p.contains(QStringLiteral("depto")) || p.contains(QStringLiteral("mpio")) || p.contains(QStringLiteral("ips")))
            QVERIFY(v.elegirLista("cmbDepto", QStringLiteral("ANTIOQUIA")));
        if (p.contains(QStringLiteral("mpio")) || p.contains(QStringLiteral("ips")))
            QVERIFY(v.elegirLista("cmbMpio", QStringLiteral("MEDELLIN")));
        if (p.contains(QStringLiteral("ips")))
            QVERIFY(v.elegirLista("cmbIPS", QStringLiteral("HOSPITAL UNO")));
        // The texts are put in with setText(), without typing and without leaving the box, so a
        // wrong value stays there until the button checks it. Typed into the boxes of the dates, a
        // month 13 would already have been refused and erased.
        const QMap<QString, QPair<const char*, QString>> textos{
            {QStringLiteral("mesfin"), {"txtMesFin", "07"}}, {QStringLiteral("año14"), {"txtAnoFin", "14"}},
            {QStringLiteral("mes13"), {"txtMes", "13"}},      {QStringLiteral("añofin"), {"txtAnoFin", "2013"}},
            {QStringLiteral("sinaño"), {"txtAno", ""}},       {QStringLiteral("año201"), {"txtAno", "201"}},
            {QStringLiteral("sinmes"), {"txtMes", ""}},       {QStringLiteral("mes00"), {"txtMes", "00"}},
            {QStringLiteral("mesmenos"), {"txtMes", "-"}}};
        for (const QString& k : p)
            if (textos.contains(k))
                v.t(textos[k].first)->setText(textos[k].second);
        // The map writes "mes13" into txtMes, which is hidden in RIPS. In that mode the 13 has to
        // go into txtMesFin.
        if (p.contains(QStringLiteral("mes13")) && modo == QLatin1String("RIPS"))
            v.t("txtMesFin")->setText(QStringLiteral("13"));
        if (p.contains(QStringLiteral("vacuna")))
            QVERIFY(v.elegirLista("cmbVac", QStringLiteral("BCG")));
        // The focus is moved to another control first, so the check of foco cannot pass because
        // the right box already had it.
        v.c<QPushButton>("cmdCerrar")->setFocus();
        v.generar();
        // A single message: the first check that fails ends the run, and the later ones stay
        // silent.
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget(), v.x(foco.toLatin1()));
        // No file is asked for until all the checks have passed.
        QVERIFY(d.titulosVistos().isEmpty());
    }

    // RIPS through the window: each of the four dialogs asks only for a folder (the
    // names are fixed by the control file), and each file is written there under its
    // fixed name after its dialog was answered; the run's control rows removed at the end.
    void rips_data() { VK_DATOS_MOTORES(); }
    // Runs the export from end to end on each engine and compares the four files byte by byte with
    // the fixtures.
    void rips()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo());
        MensajesGuionados m;
        // Notes the folder's contents at each dialog, which is what proves that each file is
        // written before the next one is asked for.
        DialogosQueMiran d(carpeta->path());
        Ventana v(QStringLiteral("RIPS"));
        QVERIFY(v.mostrar());
        QVERIFY(v.lugar());
        // Typed as a single digit; the files must still carry 07 in their names and contents.
        escribir(v.t("txtMesFin"), QStringLiteral("7"));
        escribir(v.t("txtAnoFin"), QStringLiteral("2013"));
        // One answer for each file, all with the same folder, since the dialogs ask for a folder
        // and not for a name.
        for (int i = 0; i < 4; ++i)
            d.responderRuta(carpeta->path());
        atajo(v.w.get(), Qt::Key_G);  // the shortcut, with the focus still in the year box
        // "carpeta" four times: a dialog that let the user change the name would show up here as
        // another kind.
        QCOMPARE(d.clasesVistas(), QStringList(4, QStringLiteral("carpeta")));
        QCOMPARE(d.titulosVistos(), (QStringList{"Seleccione la ubicacion para el archivo texto de procedimientos",
                                                 "Seleccione la ubicacion para el archivo texto de usuarios",
                                                 "Seleccione la ubicacion para el archivo texto de facturas",
                                                 "Seleccione la ubicacion para el archivo texto de control"}));
        // In the order in which they are written: procedures, users, invoices and control.
        for (const char* n : {"AP201307.txt", "US201307.txt", "AF201307.txt", "CT201307.txt"})
            QCOMPARE(leer(ruta(QString::fromLatin1(n))),
                     leer(QFINDTESTDATA(QStringLiteral("periodicas/") + QString::fromLatin1(n))));
        // Exactly four, so no temporary or extra file stays in the folder.
        QCOMPARE(QDir(carpeta->path()).entryList(QDir::Files).size(), 4);
        // What stood in the folder while each dialog was open: only the files of the
        // dialogs answered before it.
        QCOMPARE(d.presentes, (QStringList{"", "AP201307.txt", "AP201307.txt,US201307.txt",
                                           "AF201307.txt,AP201307.txt,US201307.txt"}));
        QCOMPARE(filasControl(), 0);
        QCOMPARE(m.textos().size(), 4);  // the writer's count of each file
    }

    // Cancel at the US dialog: AP stays, nothing more is written, no control row is left.
    // A failure at a file ends the run the same way.
    void ripsCorte_data()
    {
        // The engine is a column of its own, because each engine is combined with five cases, the
        // cancel and a failure at each of the four files: ten rows, from "A cancelar US" to "S
        // falla 4".
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("falla");  // 0: cancel at US; n: the n-th file fails
        for (char motor : {kMotorEscritorio, kMotorServidor}) {
            const QString e = QLatin1String(motor == kMotorEscritorio ? "A " : "S ");
            QTest::newRow(qPrintable(e + "cancelar US")) << motor << 0;
            for (int n = 1; n <= 4; ++n)
                QTest::newRow(qPrintable(e + QStringLiteral("falla %1").arg(n))) << motor << n;
        }
    }
    void ripsCorte()
    {
        QFETCH(char, motor);
        QFETCH(int, falla);
        // The server rows are skipped when no test server is configured, so the desktop rows can
        // run alone.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        QVERIFY(bd.abrir(motor));
        QVERIFY(todo());
        MensajesGuionados m;
        DialogosGuionados d;
        Ventana v(QStringLiteral("RIPS"));
        QVERIFY(v.mostrar());
        QVERIFY(v.lugar());
        v.t("txtMesFin")->setText(QStringLiteral("07"));
        v.t("txtAnoFin")->setText(QStringLiteral("2013"));
        // The order of writing. falla counts from 1 in this list, so the third failure stands at
        // nombres[2], the AF file.
        const QStringList nombres{"AP201307.txt", "US201307.txt", "AF201307.txt", "CT201307.txt"};
        if (falla == 0) {
            // The first answer lets AP be written, and the empty one cancels the dialog of US.
            d.responderRuta(carpeta->path());
            d.responderRuta(QString());
        } else {
            // One folder for each dialog up to the one whose file fails. The run must not ask for
            // more.
            for (int n = 1; n <= falla; ++n)
                d.responderRuta(carpeta->path());
            // A folder of that name stands where the file should go: it cannot be written.
            QVERIFY(QDir(carpeta->path()).mkdir(nombres[falla - 1]));
        }
        v.generar();
        QCOMPARE(filasControl(), 0);
        // How many files must exist at the end. On the cancel it is 1, the AP file; with a failure
        // at the third file it is 2, AP and US.
        const int escritos = falla == 0 ? 1 : falla - 1;
        for (int n = 0; n < 4; ++n) {
            // isFile() is false for the folder that blocks a name, so the blocked file counts as
            // not written.
            const QFileInfo f(ruta(nombres[n]));
            QCOMPARE(f.isFile(), n < escritos);
        }
        // QDir::Files leaves the blocking folder out of the count too.
        QCOMPARE(QDir(carpeta->path()).entryList(QDir::Files).size(), escritos);
        QCOMPARE(d.sinRespuesta().size(), 0);
        // The dialog of the file that fails has been answered by then, so it counts: 2 dialogs on
        // the cancel, and as many as falla on a failure.
        QCOMPARE(d.titulosVistos().size(), falla == 0 ? 2 : falla);
        if (falla > 0)
            QCOMPARE(m.textos().size(), escritos + 1);  // the counts, then the error
    }

    // The fixed name already in the chosen folder: the question (a folder dialog asks
    // none); No ends the run and leaves the file as it was.
    void ripsReemplazar()
    {
        // The file is chosen by its fixed name, so the program itself has to notice that it is
        // there already.
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(todo());
        MensajesGuionados m;
        DialogosGuionados d;
        Ventana v(QStringLiteral("RIPS"));
        QVERIFY(v.mostrar());
        QVERIFY(v.lugar());
        v.t("txtMesFin")->setText(QStringLiteral("07"));
        v.t("txtAnoFin")->setText(QStringLiteral("2013"));
        QFile previo(ruta(QStringLiteral("AP201307.txt")));
        QVERIFY(previo.open(QIODevice::WriteOnly));
        previo.write("anterior");
        // Closed so that the text is on disk before the export looks at the folder.
        previo.close();
        d.responderRuta(carpeta->path());
        m.responder(Respuesta::No);
        v.generar();
        // The only message of the run: after No there is neither an error nor a count.
        QCOMPARE(m.textos(),
                 QStringList{QStringLiteral("El archivo AP201307.txt ya existe. ¿Desea reemplazarlo?")});
        QCOMPARE(m.ultimo()->botones, Botones::SiNo);
        QCOMPARE(leer(ruta(QStringLiteral("AP201307.txt"))), QByteArray("anterior"));
        // The run ends at the first file, so the other three dialogs do not open.
        QCOMPARE(d.titulosVistos().size(), 1);
    }

    // RESUMEN: an open official biological month refuses SAL with the four pieces
    // and still offers JER and ETM; a month without automatic rows offers them all.
    void resumenMesAbierto_data() { VK_DATOS_MOTORES(); }
    // Exports the same month twice. Between the two runs the month gets an automatic row that is
    // not closed, so the difference in the dialogs and messages comes from that row.
    void resumenMesAbierto()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo());
        MensajesGuionados m;
        DialogosGuionados d;
        // The titles in the order in which the files are offered: doses, biologicals, syringes and
        // finished schemes. The second run must skip index 1 and keep the rest.
        const QStringList titulos{"Nombre del archivo texto de dosis aplicadas",
                                  "Nombre del archivo texto del movimiento de biológico",
                                  "Nombre del archivo texto del movimiento de jeringas",
                                  "Nombre del archivo texto de esquemas terminados"};
        {
            // The first window has its own block and is gone before the month is opened.
            Ventana v(QStringLiteral("RESUMEN"));
            QVERIFY(v.mostrar());
            // Without an institution the export covers the municipality, and the fixtures compared
            // below are those of the municipality.
            QVERIFY(v.lugar(false));
            v.t("txtAno")->setText(QStringLiteral("2013"));
            v.t("txtMes")->setText(QStringLiteral("7"));
            for (const char* n : {"VAC.txt", "SAL.txt", "JER.txt", "ETM.txt"})
                d.responderRuta(ruta(QString::fromLatin1(n)));
            v.generar();
            QCOMPARE(d.titulosVistos(), titulos);
            QCOMPARE(leer(ruta(QStringLiteral("VAC.txt"))),
                     leer(QFINDTESTDATA("periodicas/VAC_municipio.txt")));
            QCOMPARE(leer(ruta(QStringLiteral("SAL.txt"))),
                     leer(QFINDTESTDATA("periodicas/SAL_municipio.txt")));
            // setText() does not complete the month; pressing the button does, and the box shows
            // 07 at the end.
            QCOMPARE(v.t("txtMes")->text(), QStringLiteral("07"));
        }
        // The official biological month with an automatic row not closed.
        QVERIFY(fijar("INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                      "strCodMpio, strCodPrestador, intAñoResBiol, intMesResBiol, strCodBiol, strTipoBiol, "
                      "logAutomatico, logCerrado) VALUES ('057', '01', '05', '01', '001', ?, 2013, 7, 'BIO001', 'O', "
                      "?, ?)",
                      {kIps1, true, false}));
        m.limpiar();
        // A new script, so that its titles are those of the second run alone.
        DialogosGuionados d2;
        Ventana v(QStringLiteral("RESUMEN"));
        QVERIFY(v.mostrar());
        QVERIFY(v.lugar(false));
        v.t("txtAno")->setText(QStringLiteral("2013"));
        v.t("txtMes")->setText(QStringLiteral("07"));
        // Three answers, with SAL left out, because it is refused before its dialog opens. If it
        // were asked, it would take the path meant for JER and the titles below would differ.
        for (const char* n : {"VAC.txt", "JER.txt", "ETM.txt"})
            d2.responderRuta(ruta(QString::fromLatin1(n)));
        v.generar();
        QCOMPARE(d2.titulosVistos(), (QStringList{titulos[0], titulos[2], titulos[3]}));
        // The message with its line breaks and the blanks next to them, as the comparison is
        // exact.
        const QString abierto =
            QStringLiteral("No es posible exportar resumen de MOVIMIENTO DE BIOLOGICOS OFICIAL de este mes, \n"
                           "porque AUN NO LO HA CERRADO.\n"
                           "Realice el cierre de Mes desde Actualizacion - Movimiento de Insumos - Cierre de Mes "
                           "(Biologicos - Oficiales). \npara que pueda exportarlo.");
        QVERIFY2(m.vio(abierto), qPrintable(m.textos().join(QLatin1Char('|'))));
        // Once and not repeated, although the run goes on with JER and ETM after it.
        QCOMPARE(m.textos().count(abierto), 1);
    }

    // RED FRIO: no equipment, a failed equipment query: no second dialog, no praise;
    // both files: "Exportación exitosa".
    void redFrio_data() { VK_DATOS_MOTORES(); }
    void redFrio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo());
        // One whole run for an institution, with its own window and scripts. These end with the
        // call, so the messages and titles are copied out first. False means that the window or
        // its lists could not be made ready, not that the export failed.
        const auto correr = [&](const QString& ips, QStringList& mensajes, QStringList& titulos) {
            MensajesGuionados m;
            DialogosGuionados d;
            Ventana v(QStringLiteral("RED FRIO"));
            // The place is chosen without the institution, which comes after it as the argument of
            // the run.
            if (!v.mostrar() || !v.lugar(false) || !v.elegirLista("cmbIPS", ips))
                return false;
            // The boxes are typed in, so the dates go through the checks of the boxes. The period
            // goes from 25/11/2013 to 05/02/2014 and crosses the end of a year, which a comparison
            // by month or day alone would get wrong.
            escribir(v.t("txtDiaIni"), QStringLiteral("25"));
            escribir(v.t("txtMesIni"), QStringLiteral("11"));
            escribir(v.t("txtAnoIni"), QStringLiteral("2013"));
            escribir(v.t("txtDiaFin"), QStringLiteral("5"));
            escribir(v.t("txtMesFin"), QStringLiteral("2"));
            escribir(v.t("txtAnoFin"), QStringLiteral("2014"));
            // Two answers are queued in each run, even where one dialog is expected. A second
            // dialog would then be answered and counted, and the check on titulos would show it.
            d.responderRuta(ruta(QStringLiteral("Equipos_RF.txt")));
            d.responderRuta(ruta(QStringLiteral("Temperaturas_RF.txt")));
            v.generar();
            mensajes = m.textos();
            titulos = d.titulosVistos();
            return true;
        };
        QStringList mensajes, titulos;
        QVERIFY(correr(QStringLiteral("HOSPITAL UNO"), mensajes, titulos));
        QCOMPARE(titulos.size(), 2);
        QCOMPARE(mensajes.last(), QStringLiteral("Exportación exitosa"));
        QCOMPARE(leer(ruta(QStringLiteral("Temperaturas_RF.txt"))),
                 leer(QFINDTESTDATA("periodicas/Temperaturas_RF.txt")));
        // Leaves CENTRO DOS without equipment or temperatures. The rows of HOSPITAL UNO stay, so
        // the search has to go by institution to find nothing.
        QVERIFY(fijar("DELETE FROM tblmeditempint WHERE strcodprestador = ?", {kIps2}));
        QVERIFY(fijar("DELETE FROM tblEquiFrio WHERE strCodPrestador = ?", {kIps2}));
        QVERIFY(correr(QStringLiteral("CENTRO DOS"), mensajes, titulos));
        QCOMPARE(mensajes, QStringList{QStringLiteral("No existen EQUIPOS en esta prestadora, para exportar")});
        // The dialog for the equipment opens before the lack of equipment is known, hence one
        // title and not none.
        QCOMPARE(titulos.size(), 1);
        // A failed equipment query.
        QVERIFY(fijar("DROP TABLE tblmeditempint"));
        QVERIFY(fijar("DROP TABLE tblEquiFrio"));
        QVERIFY(correr(QStringLiteral("HOSPITAL UNO"), mensajes, titulos));
        QCOMPARE(titulos.size(), 1);
        QVERIFY(!mensajes.contains(QStringLiteral("Exportación exitosa")));
    }

    // The ministry summary through the window: its file under the proposed name's
    // rules; a failed build gives no file, leaves no row of the user and asks its question.
    void ministerio_data() { VK_DATOS_MOTORES(); }
    void ministerio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(todo());
        // Fills the window for the ministry's summary and presses the button. The scripts belong
        // to the caller and must exist, with their answers, before the call.
        const auto correr = [&] {
            Ventana v(QStringLiteral("RESUMEN_REDUREVAZ"));
            if (!v.mostrar() || !v.elegirLista("cmbDepto", QStringLiteral("ANTIOQUIA")) ||
                !v.elegirLista("cmbVac", QStringLiteral("BCG")))
                return false;
            v.t("txtAno")->setText(QStringLiteral("2013"));
            // A single digit set from code, accepted as month 07.
            v.t("txtMes")->setText(QStringLiteral("7"));
            clic(v.c<QRadioButton>("optSector_0"));
            v.generar();
            return true;
        };
        {
            MensajesGuionados m;
            DialogosGuionados d;
            d.responderRuta(ruta(QStringLiteral("min.txt")));
            QVERIFY(correr());
            QCOMPARE(d.titulosVistos(), QStringList{QStringLiteral("Nombre del archivo texto ")});
            // The expected file is the first line of the fixture. split() takes away the line
            // feed, so it is put back before comparing.
            QCOMPARE(leer(ruta(QStringLiteral("min.txt"))),
                     leer(QFINDTESTDATA("periodicas/Resumen_Ministerio.txt")).split('\n').first() + '\n');
            QCOMPARE(m.textos().size(), 1);  // the writer's count
        }
        // The table is a place of work: the rows built for the file are gone when the run ends.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumenMinisterio")).toInt(), 0);
        // The build refused by the database.
        if (gConexion.esServidor())
            QVERIFY(fijar("CREATE OR REPLACE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN "
                          "RAISE EXCEPTION 'escritura rechazada'; END $$ LANGUAGE plpgsql") &&
                    fijar("CREATE TRIGGER vk_rechazo BEFORE INSERT ON tblResumenMinisterio FOR EACH ROW "
                          "EXECUTE FUNCTION vk_rechazo()"));
        else
            QVERIFY(fijar("CREATE TRIGGER vk_rechazo BEFORE INSERT ON tblResumenMinisterio BEGIN "
                          "SELECT RAISE(ABORT, 'escritura rechazada'); END"));
        // The refusal of inserts stays in place for both runs below, one answered Yes and the
        // other No. The balances are loaded now, as the Yes run exports them.
        QVERIFY(periodicas::saldos());
        {
            // Yes: the stock balance of the department and month.
            MensajesGuionados m;
            DialogosGuionados d;
            // The build fails, and the question that follows is answered Yes. The one dialog of
            // the run is then the one for the balances, as the summary never reaches its own.
            m.responder(Respuesta::Si);
            d.responderRuta(ruta(QStringLiteral("saldos.txt")));
            QVERIFY(correr());
            QCOMPARE(d.titulosVistos(), QStringList{QStringLiteral("Nombre del archivo texto de saldos de biológicos")});
            QCOMPARE(leer(ruta(QStringLiteral("saldos.txt"))), leer(QFINDTESTDATA("periodicas/SAL201307_05.txt")));
            QCOMPARE(m.textos().last(), QStringLiteral("Exportacion REDUREVAZ Exitosa"));
        }
        MensajesGuionados m;
        DialogosGuionados d;
        m.responder(Respuesta::No);
        // With No there is nothing more to do, so no dialog opens.
        QVERIFY(correr());
        QVERIFY(d.titulosVistos().isEmpty());
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("No fue posible generar planos de dosis aplicadas, desea generar los planos de saldos ?"));
        QCOMPARE(m.ultimo()->botones, Botones::SiNo);
        QCOMPARE(m.ultimo()->icono, Icono::Ninguno);
        QCOMPARE(m.textos().size(), 2);  // the error, then the question
        // The failed build leaves no rows either, so a later run does not start with remains of
        // this one.
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumenMinisterio")).toInt(), 0);
    }

    // "Registro &diario" by its shortcut, with the period typed and no vaccine or
    // sector: the twelve register files in their order, each announced, then the
    // stock balance; a cancel at the first dialog ends the run with nothing written.
    void registroDiario_data() { VK_DATOS_MOTORES(); }
    void registroDiario()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugares() && catalogos() && resumenes() && periodicas::saldos());
        // Gives the department, the year and the month and nothing else: the vaccine and the
        // sector that the main button demands are not asked for here.
        const auto correr = [&] {
            Ventana v(QStringLiteral("RESUMEN_REDUREVAZ"));
            if (!v.mostrar() || !v.elegirLista("cmbDepto", QStringLiteral("ANTIOQUIA")))
                return false;
            v.t("txtAno")->setText(QStringLiteral("2013"));
            // The focus is placed in the month box and stays there, so the shortcut comes without
            // the box having been left and the 7 has not been completed by that path.
            v.t("txtMes")->setFocus();
            v.t("txtMes")->setText(QStringLiteral("7"));
            atajo(v.w.get(), Qt::Key_D);  // the shortcut, with the focus still in the month box
            return true;
        };
        {
            MensajesGuionados m;
            DialogosGuionados d;
            // Cancels the first dialog.
            d.responderRuta(QString());
            QVERIFY(correr());
            QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(QLatin1Char('|'))));
            QCOMPARE(d.titulosVistos(),
                     QStringList{QStringLiteral("Nombre del archivo texto de dosis aplicadas por Regimen #1")});
            QVERIFY(m.vistos().isEmpty());
            QVERIFY(QDir(carpeta->path()).entryList(QDir::Files).isEmpty());
        }
        {
            // A file that cannot be made ends the run: its error, no other file, no success.
            MensajesGuionados m;
            DialogosGuionados d;
            // The folders of this path do not exist, so the file cannot be made. The check at the
            // end of the block counts folders too: the export must not create them.
            d.responderRuta(ruta(QStringLiteral("no/existe/VAC.txt")));
            QVERIFY(correr());
            QCOMPARE(d.titulosVistos().size(), 1);
            QCOMPARE(m.textos().size(), 1);
            QVERIFY(!m.vio(QStringLiteral("Exportacion REDUREVAZ Exitosa")));
            QVERIFY(QDir(carpeta->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        }
        MensajesGuionados m;
        DialogosGuionados d;
        QStringList nombres;
        // Three groups of four give the twelve names, from VAC201307_05xReg_1.txt to
        // VAC201307_05xGP_4.txt. The order matters, as the paths are handed out in the order of
        // the dialogs.
        for (const char* g : {"Reg", "Etn", "GP"})
            for (int n = 1; n <= 4; ++n)
                nombres << QStringLiteral("VAC201307_05x%1_%2.txt").arg(QLatin1String(g)).arg(n);
        for (const QString& n : nombres)
            d.responderRuta(ruta(n));
        // The thirteenth answer, for the stock balance that follows the registers.
        d.responderRuta(ruta(QStringLiteral("saldos.txt")));
        QVERIFY(correr());
        QCOMPARE(d.titulosVistos().size(), 13);
        // Index 5 is the second of the second group: four of Regimen take 0 to 3, and Etnia starts
        // at 4. Index 11 is the last of the third group.
        QCOMPARE(d.titulosVistos().at(5), QStringLiteral("Nombre del archivo texto de dosis aplicadas por Etnia #2"));
        QCOMPARE(d.titulosVistos().at(11), QStringLiteral("Nombre del archivo texto de dosis aplicadas por GrupoPob #4"));
        for (const QString& n : nombres)
            QVERIFY2(QFile::exists(ruta(n)), qPrintable(n));
        // The same balance as the one offered in ministerio() after a failed build, compared with
        // the same fixture.
        QCOMPARE(leer(ruta(QStringLiteral("saldos.txt"))), leer(QFINDTESTDATA("periodicas/SAL201307_05.txt")));
        const QStringList textos = m.textos();
        QCOMPARE(textos.size(), 15);  // twelve counts, success, the stock count, success
        // Index 12 comes right after the twelve counts, so the success of the registers is
        // announced before the balance is written, and once more at the end.
        QCOMPARE(textos.at(12), QStringLiteral("Exportacion REDUREVAZ Exitosa"));
        QCOMPARE(textos.last(), QStringLiteral("Exportacion REDUREVAZ Exitosa"));
    }

    // INSUMOS and IPS through the window.
    void insumosEIps()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(todo());
        // Shared by the blocks below, so its texts add up. The first block looks at the last one,
        // and the list is cleared before the final case.
        MensajesGuionados m;
        {
            DialogosGuionados d;
            Ventana v(QStringLiteral("INSUMOS"));
            QVERIFY(v.mostrar());
            QVERIFY(v.lugar());
            // Two files in order, the headers of the lots first and then their movements.
            d.responderRuta(ruta(QStringLiteral("e.txt")));
            d.responderRuta(ruta(QStringLiteral("m.txt")));
            v.generar();
            QCOMPARE(leer(ruta(QStringLiteral("e.txt"))), leer(QFINDTESTDATA("periodicas/Insumos_Encab.txt")));
            QCOMPARE(leer(ruta(QStringLiteral("m.txt"))), leer(QFINDTESTDATA("periodicas/Insumos_Mvto.txt")));
            QCOMPARE(m.textos().last(), QStringLiteral("Exportación exitosa"));
        }
        {
            DialogosGuionados d;
            Ventana v(QStringLiteral("IPS"));
            QVERIFY(v.mostrar());
            // This mode exports the institutions of a municipality, so no institution is chosen.
            QVERIFY(v.lugar(false));
            d.responderRuta(ruta(QStringLiteral("i.txt")));
            v.generar();
            QCOMPARE(d.titulosVistos(), QStringList{QStringLiteral("Nombre del archivo texto de IPS")});
            QCOMPARE(leer(ruta(QStringLiteral("i.txt"))), leer(QFINDTESTDATA("periodicas/IPS_05001.txt")));
        }
        // An institution without lots: nothing said, no second dialog.
        m.limpiar();
        DialogosGuionados d;
        Ventana v(QStringLiteral("INSUMOS"));
        QVERIFY(v.mostrar());
        QVERIFY(v.lugar(false));
        // The institution is chosen while its lots still exist. The rows are deleted afterwards,
        // with the window open, so the export has to look for them when the button is pressed.
        QVERIFY(v.elegirLista("cmbIPS", QStringLiteral("CENTRO DOS")));
        QVERIFY(fijar("DELETE FROM tblKardMoviInst WHERE strCodPrestador = ?", {kIps2}));
        QVERIFY(fijar("DELETE FROM tblKardeencabeinst WHERE strCodPrestador = ?", {kIps2}));
        d.responderRuta(ruta(QStringLiteral("e2.txt")));
        v.generar();
        // The first dialog is answered before the lack of lots is known, and even so no empty file
        // is left at that path.
        QCOMPARE(d.titulosVistos().size(), 1);
        QVERIFY(m.vistos().isEmpty());
        QVERIFY(!QFile::exists(ruta(QStringLiteral("e2.txt"))));
    }
};

QTEST_MAIN(TstFrmRipsExportar)
#include "tst_frmRips_exportar.moc"
