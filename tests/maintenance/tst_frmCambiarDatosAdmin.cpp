// The homologation and mass-change window: what each opening and option shows,
// the new-code box, the lists and what a choice in them fills, every check with
// its message, the confirmation texts, and runs driven as a user does (the
// button's shortcut included) on both engines, with their log lines, reloads and
// the failure that leaves everything as it was.
#include "FixturaHomologacion.h"
#include "MensajesGuionados.h"
#include "ModHomologacion.h"
#include "VentanaPrueba.h"
#include "frmCambiarDatosAdmin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using namespace vk;
using namespace vk::prueba;

namespace {

// Owns one window for the length of a block and drives it as a user would. The helpers look
// widgets up by object name, so a test speaks of names and texts alone. When the block ends the
// window is destroyed, and the next Ventana starts from a new one.
struct Ventana {
    std::unique_ptr<frmCambiarDatosAdmin> w;
    explicit Ventana(int apertura)
    {
        // The constructor of the window takes no argument, so the opening (88 or 99 in these
        // tests) travels through this global and has to be written before make_unique runs.
        gModoHomologacion = apertura;
        w = std::make_unique<frmCambiarDatosAdmin>();
        w->show();
        w->activateWindow();
        // An inactive window gives a warning instead of ending the test here. The checks that
        // would then suffer are the ones on QApplication::focusWidget(), so look for this line in
        // the log when a focus comparison fails.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("la ventana no quedó activa");
    }
    // T defaults to QWidget, which is enough for visibility and focus. Ask for the concrete class
    // when a text, a title or an enabled state is to be read.
    template <class T = QWidget>
    T* c(const char* n) const
    {
        return control<T>(w.get(), QString::fromUtf8(n));
    }
    QComboBox* lista(const char* n) const { return c<QComboBox>(n); }
    QLineEdit* caja(const char* n) const { return c<QLineEdit>(n); }
    // isVisibleTo() also follows the parents up to the window, so a control inside a hidden frame
    // counts as not visible even if nobody hid the control itself.
    bool visible(const char* n) const { return c(n)->isVisibleTo(w.get()); }
    void opcion(const char* n) const { clic(c<QRadioButton>(n)); }
    // The user picks an entry with the keyboard, then leaves the list with Tab.
    bool elegir(const char* n, const QString& texto) const
    {
        // A text that is missing from the list gives a warning and false. Callers that drop the
        // result go on with the list as it was, and the failure then shows in a later comparison.
        QComboBox* l = lista(n);
        const int i = l->findText(texto);
        if (i < 0) {
            qWarning("La lista %s no tiene '%s'", n, qPrintable(texto));
            return false;
        }
        l->setFocus();
        // setCurrentIndex() does not raise activated(), which Qt reserves for a choice by the
        // user, so the signal is emitted by hand. Without it a handler bound to activated() would
        // not run and the dependent lists would stay as they were.
        l->setCurrentIndex(i);
        emit l->activated(i);
        // Tab takes the focus out of the list, so whatever the window does on leaving a field has
        // also happened before the caller looks at the result.
        QTest::keyClick(l, Qt::Key_Tab);
        return true;
    }
    // The control Tab moves to from this one.
    QWidget* siguienteTab(const char* n) const
    {
        // Follows Qt's focus chain, which is a ring, and skips whatever Tab would skip: widgets
        // without tab focus, hidden ones and disabled ones. If no other widget qualifies the walk
        // comes back to its start and returns that same control, which ends the loop. The member
        // is written this->w because the local w hides it.
        QWidget* desde = c(n);
        QWidget* w = desde->nextInFocusChain();
        while (w != desde && !((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this->w.get()) && w->isEnabled()))
            w = w->nextInFocusChain();
        return w;
    }
    QStringList textos(const char* n) const
    {
        // Keeps the order of the list, so a comparison with this result also checks the sorting. A
        // test that does not care about the order has to sort the copy first.
        QStringList r;
        for (int i = 0; i < lista(n)->count(); ++i)
            r << lista(n)->itemText(i);
        return r;
    }
    void lugar(const QString& mpio = "MEDELLIN", const QString& depto = "ANTIOQUIA") const
    {
        // The place is picked from the top down, the order in which the window asks for its parts.
        // An option change empties the lists below the country, so this has to be called again
        // after switching options.
        elegir("cmbPais", "COLOMBIA");
        elegir("cmbDepto", depto);
        elegir("cmbMpio", mpio);
    }
};

int lineasBitacora(const QString& texto)
{
    // Compares the whole description, not a part of it. The odd spacing of the log texts, such as
    // "EPS002 POR :EPS001", therefore has to be given exactly or the count is 0.
    return contarH("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?", {texto});
}

}  // namespace

// Every test opens its database first, then calls preparar(), then builds windows. The order
// matters because the fixture writes through the open connection and the windows read what it
// wrote.
class TstFrmCambiarDatosAdmin : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    void preparar()
    {
        // The reset comes before the assignments, so that the user set below is the one the window
        // finds. A failed QVERIFY in this helper marks the test as failed but returns from
        // preparar() alone; the calling test still runs on.
        ReiniciarGlobales();
        Err().limpiar();
        gSuperUsuario = false;
        gNombreUsuario = "USUARIO PRUEBA";
        QVERIFY(fixturaHomologacion());
    }

private slots:
    // Qt Test calls this after every test function and after every data row, also when one stopped
    // at a failed check, so the next row opens its database with the previous connection closed.
    void cleanup() { gConexion.cerrar(); }

    // Before an option is chosen, both openings show just their own group of options and keep the
    // action button disabled. The two blocks matter: the first window is gone before the global is
    // changed for the second.
    void apertura()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        preparar();
        {
            Ventana v(88);
            QVERIFY(v.visible("fra_Homologar"));
            QCOMPARE(v.c<QGroupBox>("fra_Homologar")->title(), QString("Homologar Códigos de:"));
            // The loop passes the name as the failure message, so a frame that shows up
            // unexpectedly is named in the output.
            for (const char* n : {"fra_CambioMasivo", "fraUbicacion", "fraDatos", "fraConvenios", "fraConglomerado"})
                QVERIFY2(!v.visible(n), n);
            QCOMPARE(v.w->windowTitle(), QString("Homologar Códigos"));
            QCOMPARE(v.c<QPushButton>("cmdReemplazar")->text(), QString("&Homologar"));
            QVERIFY(!v.c<QPushButton>("cmdReemplazar")->isEnabled());
            QCOMPARE(v.c<QPushButton>("cmdCerrar")->text(), QString("&Cerrar"));
        }
        {
            Ventana v(99);
            QVERIFY(v.visible("fra_CambioMasivo"));
            QCOMPARE(v.c<QGroupBox>("fra_CambioMasivo")->title(), QString("Cambio masivo en datos de usuarios:"));
            for (const char* n : {"fra_Homologar", "fraUbicacion", "fraDatos", "fraConvenios", "fraConglomerado"})
                QVERIFY2(!v.visible(n), n);
            QCOMPARE(v.w->windowTitle(), QString("Cambio masivo en datos de usuarios"));
            QCOMPARE(v.c<QPushButton>("cmdReemplazar")->text(), QString("&Reemplazar"));
            QVERIFY(!v.c<QPushButton>("cmdReemplazar")->isEnabled());
            QVERIFY(v.w->sizeHint().height() <= 768);
        }
    }

    // One row per option. The mode follows from the index in the option's name: 11 plus the index
    // for homologation, 21 plus the index for the mass change. So opt_Homologar_3 gives 14 and
    // opt_CambioMasivo_4 gives 25.
    void opciones_data()
    {
        QTest::addColumn<int>("apertura");
        QTest::addColumn<QString>("opcion");
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("vistos");
        QTest::addColumn<QStringList>("ocultos");
        // Longest text the new-code box accepts. Rows where the new code is not typed carry -1,
        // which skips the check.
        QTest::addColumn<int>("limite");
        // Expected content of cmbEps right after the option is clicked, in order. An empty list is
        // a real expectation here: it demands that nothing is listed yet, because a place has to
        // be chosen first or the option uses other lists.
        QTest::addColumn<QStringList>("actuales");
        // the tab order the option sets, and where it puts the focus ("" where it stays)
        QTest::addColumn<QStringList>("tabulacion");
        QTest::addColumn<QString>("foco");
        const QStringList nada;
        // The three place lists open the tab order in the modes that need a place; the rows append
        // their own controls to it with the + of QStringList.
        const QStringList lugar{"cmbPais", "cmbDepto", "cmbMpio"};
        QTest::newRow("11") << 88 << "opt_Homologar_0" << 11 << "Homologar Códigos de Administradoras"
                            << QStringList{"fraDatos", "txtCodNuevo", "lbl_Nom"} << QStringList{"fraUbicacion", "cmbCodLocali_Nuevo"}
                            << 6 << QStringList{"EPS000", "EPS001", "EPS002"} << QStringList{"cmbEps", "txtCodNuevo"}
                            << "cmbEps";
        QTest::newRow("12") << 88 << "opt_Homologar_1" << 12 << "Homologar Códigos de Prestadoras"
                            << QStringList{"fraDatos"} << QStringList{"fraUbicacion"} << 12 << QStringList{kIpsA, kIpsB}
                            << QStringList{"cmbEps", "txtCodNuevo"} << "cmbEps";
        // Localities need a municipality but no locality list of their own, since the locality is
        // itself the code being changed. That is why cmbLocali has to stay hidden here and appears
        // in row 14, where areas hang from a locality.
        QTest::newRow("13") << 88 << "opt_Homologar_2" << 13 << "Homologar Códigos de Localidades"
                            << QStringList{"fraUbicacion", "fraDatos", "cmbMpio"} << QStringList{"cmbLocali", "lbl_Locali"} << 4
                            << nada << lugar + QStringList{"cmbEps", "txtCodNuevo"} << "cmbPais";
        QTest::newRow("14") << 88 << "opt_Homologar_3" << 14 << "Homologar Códigos de Areas"
                            << QStringList{"fraUbicacion", "fraDatos", "cmbLocali"} << nada << 6 << nada
                            << lugar + QStringList{"cmbLocali", "cmbEps", "txtCodNuevo"} << "cmbPais";
        QTest::newRow("15") << 88 << "opt_Homologar_4" << 15 << "Homologar Códigos de Jeringas" << QStringList{"fraDatos"}
                            << QStringList{"fraUbicacion"} << 11 << QStringList{kJer1, kJer2}
                            << QStringList{"cmbEps", "txtCodNuevo"} << "cmbEps";
        QTest::newRow("21") << 99 << "opt_CambioMasivo_0" << 21 << "Cambio masivo de Administradora"
                            << QStringList{"fraConvenios", "cmbRegimen_Convenio_ant", "cmbEps_Convenio_act"}
                            << QStringList{"fraUbicacion", "fraDatos", "fraConglomerado", "cmbConvenio_ant", "cmbConvenio_act"}
                            << -1 << nada << nada << "";
        // In the mass change the new code must be one that exists, so the list cmbCodLocali_Nuevo
        // takes the place of the text box txtCodNuevo; row 23 does the same for areas.
        QTest::newRow("22") << 99 << "opt_CambioMasivo_1" << 22 << "Cambio masivo de Localidad"
                            << QStringList{"fraUbicacion", "fraDatos", "cmbCodLocali_Nuevo", "lbl_Usuarios", "lbl_Localidades", "txtNom", "txtNomNuevo"}
                            << QStringList{"txtCodNuevo", "lbl_Nom", "cmbLocali", "fraConvenios", "cmbRegimen", "cmbEps_nueva"}
                            << -1 << nada << lugar + QStringList{"cmbEps", "cmbCodLocali_Nuevo"} << "cmbPais";
        QTest::newRow("23") << 99 << "opt_CambioMasivo_2" << 23 << "Cambio masivo de Area"
                            << QStringList{"fraUbicacion", "fraDatos", "cmbLocali", "cmbCodLocali_Nuevo"}
                            << QStringList{"txtCodNuevo", "lbl_Nom"} << -1 << nada
                            << lugar + QStringList{"cmbLocali", "cmbEps", "cmbCodLocali_Nuevo"} << "cmbPais";
        QTest::newRow("25") << 99 << "opt_CambioMasivo_4" << 25 << "Cambio masivo de Conglomerados"
                            << QStringList{"fraConglomerado"} << QStringList{"fraUbicacion", "fraDatos", "fraConvenios"} << -1
                            << nada << nada << "";
    }
    // Clicks the option of the row in a fresh window and compares everything it sets: mode, title,
    // shown and hidden controls, length limit, listed codes, tab order and focus.
    void opciones()
    {
        QFETCH(int, apertura);
        QFETCH(QString, opcion);
        QFETCH(int, modo);
        QFETCH(QString, titulo);
        QFETCH(QStringList, vistos);
        QFETCH(QStringList, ocultos);
        QFETCH(int, limite);
        QFETCH(QStringList, actuales);
        QFETCH(QStringList, tabulacion);
        QFETCH(QString, foco);
        QVERIFY(bd.abrir(kMotorEscritorio));
        preparar();
        Ventana v(apertura);
        // The temporary byte array made by toUtf8() lives until the end of the full statement, so
        // its pointer may be passed on like this but must not be stored in a variable.
        v.opcion(opcion.toUtf8().constData());
        QCOMPARE(gModoHomologacion, modo);
        QCOMPARE(v.w->windowTitle(), titulo);
        QVERIFY(v.c<QPushButton>("cmdReemplazar")->isEnabled());
        for (const QString& n : vistos)
            QVERIFY2(v.visible(n.toUtf8().constData()), qPrintable(n));
        for (const QString& n : ocultos)
            QVERIFY2(!v.visible(n.toUtf8().constData()), qPrintable(n));
        if (limite > 0)
            QCOMPARE(v.caja("txtCodNuevo")->maxLength(), limite);
        QCOMPARE(v.textos("cmbEps"), actuales);
        // Checks neighbours in pairs, starting at the second name. Row 13 has five names and so
        // four pairs, the last being cmbEps to txtCodNuevo. An empty list gives no pass at all,
        // which suits the rows without a set order.
        for (int i = 1; i < tabulacion.size(); ++i)
            QVERIFY2(v.siguienteTab(tabulacion[i - 1].toUtf8().constData()) == v.c(tabulacion[i].toUtf8().constData()),
                     qPrintable(tabulacion[i - 1]));
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget(), v.c(foco.toUtf8().constData()));
        // Nothing can be typed into a list; the window fits the screen.
        for (QComboBox* l : v.w->findChildren<QComboBox*>())
            QVERIFY(!l->isEditable());
        QVERIFY(v.w->sizeHint().width() <= 1366 && v.w->sizeHint().height() <= 768);
        // These captions share their labels with the other modes, so they are compared just where
        // the text is particular to the mode.
        if (modo == 22) {
            QCOMPARE(v.c<QLabel>("lbl_Actual")->text(), QString("Locali. actual"));
            QCOMPARE(v.c<QLabel>("lbl_Nuevo")->text(), QString("Locali. nueva"));
            QCOMPARE(v.c<QLabel>("lbl_Localidades")->text(), QString("de Localidades"));
        }
        if (modo == 21) {
            QCOMPARE(v.c<QGroupBox>("fraConvenio_actual")->title(), QString("Administradora actual"));
            QCOMPARE(v.c<QGroupBox>("fraConvenio_nuevo")->title(), QString("Administradora nueva"));
        }
    }

    void caja_nuevo_codigo()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        preparar();
        Ventana v(88);
        v.opcion("opt_Homologar_0");
        QLineEdit* caja = v.caja("txtCodNuevo");
        // Six characters fit under this option: the text is turned to capitals and the seventh,
        // the x, is dropped. The hyphen and the apostrophe are accepted, so the result is EPS-1'
        // and not a shortened EPS1.
        escribir(caja, "eps-1'x");
        QCOMPARE(caja->text(), QString("EPS-1'"));
        // A new institution code starts with the current one's place; its name shows.
        v.opcion("opt_Homologar_1");
        // Switching options empties the box, so a code typed for an insurer cannot be carried over
        // to an institution.
        QVERIFY(caja->text().isEmpty());
        QVERIFY(v.elegir("cmbEps", kIpsA));
        QCOMPARE(caja->text(), QString("05001"));
        QCOMPARE(v.caja("txtNom")->text(), QString("HOSPITAL A"));
        caja->setFocus();
        // End puts the cursor behind the proposed 05001, so that typing adds to it instead of
        // going in front. Five characters are there and twelve fit, so abcdefg goes in as capitals
        // and hij is refused.
        QTest::keyClick(caja, Qt::Key_End);
        QTest::keyClicks(caja, "abcdefghij");
        QCOMPARE(caja->text(), QString("05001ABCDEFG"));
    }

    void listas_de_lugar()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        preparar();
        // Adds a locality that no user of the fixture lives in. It separates the two kinds of
        // list: those with every locality of the municipality show 0003, those with the codes in
        // use do not.
        QVERIFY(filaH("tblLocalidades", {{"strCodPais", "057"}, {"strCodRegion", "01"}, {"strCodDepto", "05"},
                                         {"strCodSubReg", "01"}, {"strCodMpio", "001"}, {"strCodLocali", "0003"},
                                         {"strNomLocali", "SUR"}, {"strCodTipoLocal", "B"}}));
        // Declared outside the blocks, so the same recorder collects the messages of both windows;
        // limpiar() separates one step from the next.
        MensajesGuionados m;
        {
            Ventana v(88);
            v.opcion("opt_Homologar_2");
            QVERIFY(v.textos("cmbEps").isEmpty());
            v.lugar();
            // Homologation offers every locality of the municipality, so the unused 0003 is listed
            // too. Compare this with the mass change below, where the current code is taken from
            // the users.
            QCOMPARE(v.textos("cmbEps"), (QStringList{"0001", "0002", "0003"}));
            QVERIFY(v.elegir("cmbEps", "0002"));
            QCOMPARE(v.caja("txtNom")->text(), QString("NORTE"));
            v.opcion("opt_Homologar_3");
            // The option click has just emptied the municipality, so the place is picked again
            // before a locality can be chosen.
            v.lugar();
            QVERIFY(v.elegir("cmbLocali", "CENTRO"));
            QCOMPARE(v.textos("cmbEps"), (QStringList{"000001", "000002"}));
            // The list shows the name CENTRO while codigos() holds its code. The codes are what
            // the run works with, so both sides are checked.
            QCOMPARE(v.w->codigos().locali, QString("0001"));
        }
        {
            Ventana v(99);
            v.opcion("opt_CambioMasivo_1");
            // A municipality with no locality in use among the users: the window explains the
            // empty list with an information message, not with an error.
            v.lugar("TRESCUARENTA", "DOCE");
            QCOMPARE(m.ultimo()->texto, QString("No existen localidades asociadas a los usuarios de su base de datos"));
            QCOMPARE(m.ultimo()->icono, Icono::Informacion);
            QVERIFY(v.textos("cmbEps").isEmpty());
            m.limpiar();
            // The option is already chosen. Clicking it again starts the place over, and picking a
            // municipality with users must then bring no message.
            v.opcion("opt_CambioMasivo_1");
            v.lugar();
            QVERIFY(m.vistos().isEmpty());
            QCOMPARE(v.textos("cmbEps"), (QStringList{"0001", "0002"}));
            // Old and new lists differ on purpose: 0001 and 0002 are in use and can be replaced,
            // while 0003 is merely a possible target.
            QCOMPARE(v.textos("cmbCodLocali_Nuevo"), (QStringList{"0001", "0002", "0003"}));
            QVERIFY(v.elegir("cmbCodLocali_Nuevo", "0003"));
            QCOMPARE(v.caja("txtNomNuevo")->text(), QString("SUR"));
            // Another option empties what lay below the country, and the place codes.
            v.opcion("opt_CambioMasivo_2");
            QVERIFY(v.textos("cmbEps").isEmpty() && v.textos("cmbMpio").isEmpty() && v.textos("cmbCodLocali_Nuevo").isEmpty());
            // Emptying the lists is not enough. If the code of the former municipality stayed
            // behind, a later run could use a place that is no longer shown.
            QVERIFY(v.w->codigos().mpio.isEmpty());
            v.lugar();
            // SUR has no areas in use, which gives the second information message. CENTRO, picked
            // next, fills the list without one.
            QVERIFY(v.elegir("cmbLocali", "SUR"));
            QCOMPARE(m.ultimo()->texto,
                     QString("Para la localidad seleccionada No existen areas \nasociadas a los usuarios de su base de datos"));
            QVERIFY(v.elegir("cmbLocali", "CENTRO"));
            QCOMPARE(v.textos("cmbEps"), (QStringList{"000001", "000002"}));
            QVERIFY(v.elegir("cmbEps", "000001"));
            // Choosing a current area shows no name, unlike a locality, so the box stays empty.
            QVERIFY(v.caja("txtNom")->text().isEmpty());
        }
    }

    // Picking the current regime copies it to the new one and fills both insurer lists. Changing
    // the new regime afterwards must refill the new side alone.
    void regimen_y_administradora()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        preparar();
        Ventana v(99);
        v.opcion("opt_CambioMasivo_0");
        QVERIFY(v.elegir("cmbRegimen_Convenio_ant", "CONTRIBUTIVO"));
        QCOMPARE(v.lista("cmbRegimen_Convenio_act")->currentText(), QString("CONTRIBUTIVO"));
        QCOMPARE(v.textos("cmbEps_Convenio_ant"), QStringList{"SALUD UNO"});
        QCOMPARE(v.textos("cmbEps_Convenio_act"), QStringList{"SALUD UNO"});
        QCOMPARE(v.w->codigos().regimenNuevo, QString("1"));
        QVERIFY(v.elegir("cmbRegimen_Convenio_act", "SUBSIDIADO"));
        QStringList nuevas = v.textos("cmbEps_Convenio_act");
        // The order of the insurers is not part of this check, so the copy is sorted before it is
        // compared.
        nuevas.sort();
        QCOMPARE(nuevas, (QStringList{"SALUD DOS", "SALUD UNO"}));
        QCOMPARE(v.textos("cmbEps_Convenio_ant"), QStringList{"SALUD UNO"});
        // The conglomerate lists belong to another option and are hidden under this one. The
        // helper works on hidden lists too, and what matters here is that the name chosen is kept
        // as its code, C2.
        QVERIFY(v.elegir("cmbConglom_Nuevo", "CONGLO DOS"));
        QCOMPARE(v.w->codigos().conglomNuevo, QString("C2"));
    }

    // Each check in its turn, with its message; nothing asked, nothing changed.
    void comprobaciones()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        preparar();
        // One check of the window: how to open it, the option to click, the steps that satisfy the
        // earlier checks, and then the message and the focused control expected when the button is
        // pressed.
        struct Caso {
            int apertura;
            const char* opcion;
            std::function<void(Ventana&)> preparar;
            QString mensaje;
            const char* foco;
        };
        const auto nada = [](Ventana&) {};
        // Builds the steps for a case with a current and a new code. The returned lambda runs long
        // after eps() has ended, so it holds copies of both strings; capturing by reference would
        // leave it with dangling ones.
        const auto eps = [](const QString& cur, const QString& nuevo) {
            return [cur, nuevo](Ventana& v) {
                v.elegir("cmbEps", cur);
                escribir(v.caja("txtCodNuevo"), nuevo);
            };
        };
        // The codes are made to fail at one particular check. 12345000000 has 11 characters where
        // 12 are needed and JER0000000 has 10 where 11 are needed. 990010000001 has the right
        // length but department 99 is missing; 059990000001 passes the department 05 and fails at
        // municipality 05999.
        const QList<Caso> casos{
            {88, "opt_Homologar_2", nada, "Debe seleccionar el pais", "cmbPais"},
            {88, "opt_Homologar_2", [](Ventana& v) { v.elegir("cmbPais", "COLOMBIA"); }, "Debe seleccionar el departamento", "cmbDepto"},
            {99, "opt_CambioMasivo_1",
             [](Ventana& v) {
                 v.elegir("cmbPais", "COLOMBIA");
                 v.elegir("cmbDepto", "ANTIOQUIA");
             },
             "Debe seleccionar el municipio", "cmbMpio"},
            {88, "opt_Homologar_3", [](Ventana& v) { v.lugar(); }, "Debe seleccionar la localidad", "cmbLocali"},
            {88, "opt_Homologar_0", nada, "Debe seleccionar el código actual", "cmbEps"},
            {88, "opt_Homologar_2", [](Ventana& v) { v.lugar(); }, "Debe seleccionar el código actual", "cmbEps"},
            {99, "opt_CambioMasivo_1", [](Ventana& v) { v.lugar(); }, "Debe seleccionar el código actual", "cmbEps"},
            {99, "opt_CambioMasivo_1",
             [](Ventana& v) {
                 v.lugar();
                 v.elegir("cmbEps", "0001");
             },
             "Debe seleccionar el nuevo código", "cmbCodLocali_Nuevo"},
            {88, "opt_Homologar_0", [](Ventana& v) { v.elegir("cmbEps", "EPS001"); }, "Debe digitar el nuevo código", "txtCodNuevo"},
            {88, "opt_Homologar_1", eps(kIpsA, "12345000000"), "El nuevo codigo debe contener 12 dígitos", "txtCodNuevo"},
            {88, "opt_Homologar_4", eps(kJer1, "JER0000000"), "El nuevo codigo debe contener 11 dígitos", "txtCodNuevo"},
            {99, "opt_CambioMasivo_0", nada, "Debe seleccionar el regimen actual", "cmbRegimen_Convenio_ant"},
            {99, "opt_CambioMasivo_0", [](Ventana& v) { v.elegir("cmbRegimen_Convenio_ant", "SUBSIDIADO"); },
             "Debe seleccionar la administradora actual", "cmbEps_Convenio_ant"},
            {99, "opt_CambioMasivo_0",
             [](Ventana& v) {
                 v.elegir("cmbRegimen_Convenio_ant", "SUBSIDIADO");
                 v.elegir("cmbEps_Convenio_ant", "SALUD UNO");
                 // Picking the current regime has already filled the new one, so a missing new
                 // regime can be reached just by emptying the list. The change made in code does
                 // not emit activated().
                 v.lista("cmbRegimen_Convenio_act")->setCurrentIndex(-1);
             },
             "Debe seleccionar el regimen nuevo", "cmbRegimen_Convenio_act"},
            {99, "opt_CambioMasivo_0",
             [](Ventana& v) {
                 // Here the copied regime is left alone, so the check on the new regime is
                 // satisfied and the missing new insurer is the next thing reported.
                 v.elegir("cmbRegimen_Convenio_ant", "SUBSIDIADO");
                 v.elegir("cmbEps_Convenio_ant", "SALUD UNO");
             },
             "Debe seleccionar la administradora nueva", "cmbEps_Convenio_act"},
            {99, "opt_CambioMasivo_4", nada, "Debe seleccionar el conglomerado actual", "cmbConglom_Anterior"},
            {99, "opt_CambioMasivo_4", [](Ventana& v) { v.elegir("cmbConglom_Anterior", "CONGLO UNO"); },
             "Debe seleccionar el conglomerado nuevo", "cmbConglom_Nuevo"},
            {88, "opt_Homologar_1", eps(kIpsA, "990010000001"),
             "Los dos primeros digitos no corresponden a un departamento de la base de datos", "txtCodNuevo"},
            {88, "opt_Homologar_1", eps(kIpsA, "059990000001"), "El municipio 05999 no existe en la base de datos",
             "txtCodNuevo"},
        };
        // Taken once before all the cases and compared once after them. A case that writes
        // something is caught, but the final comparison does not tell which case it was.
        const auto antes = instantaneas(tablasVigiladas());
        for (const Caso& caso : casos) {
            MensajesGuionados m;
            Ventana v(caso.apertura);
            v.opcion(caso.opcion);
            caso.preparar(v);
            // Drops the messages that the steps themselves may have caused, so that the count of
            // exactly one below refers to the press of the button.
            m.limpiar();
            clic(v.c<QPushButton>("cmdReemplazar"));
            QVERIFY2(m.vistos().size() == 1, qPrintable(caso.mensaje + " / " + m.textos().join(" | ")));
            QCOMPARE(m.ultimo()->texto, caso.mensaje);
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
            // The focus has to land on the field that the message speaks of, so that the user can
            // correct it at once.
            QCOMPARE(QApplication::focusWidget(), v.c(caso.foco));
        }
        QCOMPARE(instantaneas(tablasVigiladas()), antes);
        QCOMPARE(contarH("SELECT COUNT(*) FROM tblTransacciones_Usrs"), 0);
    }

    // "No" changes nothing and logs nothing; the texts of the confirmations.
    void confirmacion()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        preparar();
        const auto antes = instantaneas(tablasVigiladas());
        MensajesGuionados m;
        {
            Ventana v(88);
            v.opcion("opt_Homologar_0");
            v.elegir("cmbEps", "EPS001");
            escribir(v.caja("txtCodNuevo"), "eps009");
            // The answer is queued before the shortcut, because the question is shown and answered
            // while atajo() is still running.
            m.responder(Respuesta::No);
            atajo(v.w.get(), Qt::Key_H);
            // The typed eps009 appears in capitals, and the two spaces before the insurer's name
            // belong to the expected text.
            QCOMPARE(m.textos(), QStringList{"Se cambiará el código actual EPS001 de la Administradora  SALUD UNO\n"
                                             "por el nuevo código EPS009\n"
                                             "Está completamente seguro de realizar este cambio ?"});
            QCOMPARE(m.ultimo()->botones, Botones::SiNo);
            QCOMPARE(m.ultimo()->icono, Icono::Ninguno);
            // After a No the homologation clears the new code and the name and returns to the
            // list. The conglomerate block below differs: there the choice stays in the list.
            QVERIFY(v.caja("txtCodNuevo")->text().isEmpty());
            QVERIFY(v.caja("txtNom")->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), v.c("cmbEps"));
        }
        {
            m.limpiar();
            Ventana v(99);
            v.opcion("opt_CambioMasivo_4");
            v.elegir("cmbConglom_Anterior", "CONGLO UNO");
            v.elegir("cmbConglom_Nuevo", "CONGLO DOS");
            m.responder(Respuesta::No);
            atajo(v.w.get(), Qt::Key_R);
            QCOMPARE(m.textos(), QStringList{"Se cambiará el código del CONGLOMERADO actual por el nuevo código, \n"
                                             "a TODOS LOS USUARIOS que estan asociados a este. \n"
                                             "Está completamente seguro de realizar este cambio ?"});
            QCOMPARE(v.lista("cmbConglom_Nuevo")->currentText(), QString("CONGLO DOS"));
        }
        QCOMPARE(instantaneas(tablasVigiladas()), antes);
        QCOMPARE(contarH("SELECT COUNT(*) FROM tblTransacciones_Usrs"), 0);
        // Both questions were met by a queued No, so none may be left over as unanswered.
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void corridas_data() { VK_DATOS_MOTORES(); }
    void corridas()
    {
        // Runs the whole body once per engine row. The four blocks share one database and build on
        // each other, so moving or removing a block changes the counts expected in the ones after
        // it.
        VK_ABRIR_MOTOR(bd);
        preparar();
        MensajesGuionados m;
        {
            // Regime and insurer: only persons with both old values; the six codes
            // are emptied while the lists keep the choice, and the focus stays.
            Ventana v(99);
            v.opcion("opt_CambioMasivo_0");
            v.elegir("cmbRegimen_Convenio_ant", "SUBSIDIADO");
            v.elegir("cmbEps_Convenio_ant", "SALUD DOS");
            // Picking the old regime copied SUBSIDIADO to the new side; this replaces it, and the
            // list of new insurers shrinks to SALUD UNO.
            v.elegir("cmbRegimen_Convenio_act", "CONTRIBUTIVO");
            QCOMPARE(v.textos("cmbEps_Convenio_act"), QStringList{"SALUD UNO"});
            v.elegir("cmbEps_Convenio_act", "SALUD UNO");
            // Remembered before the run, since the shortcut presses the button without giving it
            // the focus.
            QWidget* foco = QApplication::focusWidget();
            m.responder(Respuesta::Si);
            atajo(v.w.get(), Qt::Key_R);
            QCOMPARE(m.ultimo()->texto, QString("Actualización exitosa"));
            QCOMPARE(lineasBitacora("REALIZO CAMBIO MASIVO DE EPS: EPS002 POR :EPS001"), 1);
            // Persons with both old values now have regime 1 and EPS001. The next line guards the
            // other side: the person of type 2 who already had EPS001 must keep type 2.
            QCOMPARE(contarH("SELECT COUNT(*) FROM tblUsuarios WHERE strCodTipoUsr = '1' AND strCodAdmin = 'EPS001'"), 2);
            QCOMPARE(contarH("SELECT COUNT(*) FROM tblUsuarios WHERE strCodTipoUsr = '2' AND strCodAdmin = 'EPS001'"), 1);
            // The codes are emptied although the lists still show their entries, so after a run
            // the visible choice and codigos() no longer agree.
            QVERIFY(v.w->codigos().epsAnterior.isEmpty() && v.w->codigos().regimenNuevo.isEmpty());
            QCOMPARE(v.lista("cmbEps_Convenio_ant")->currentText(), QString("SALUD DOS"));
            QCOMPARE(QApplication::focusWidget(), foco);
        }
        {
            // An insurer merge through the button's shortcut.
            Ventana v(88);
            v.opcion("opt_Homologar_0");
            v.elegir("cmbEps", "EPS001");
            // EPS002 already exists, so this joins two insurers instead of renaming one: EPS001
            // leaves the list, EPS002 stays in it once, and no user keeps the old code.
            escribir(v.caja("txtCodNuevo"), "EPS002");
            m.responder(Respuesta::Si);
            atajo(v.w.get(), Qt::Key_H);
            QCOMPARE(m.ultimo()->texto, QString("Actualización exitosa"));
            QCOMPARE(m.ultimo()->icono, Icono::Informacion);
            QCOMPARE(lineasBitacora("CAMBIO CODIGO DE ADMINISTRADORA: EPS001 POR :EPS002"), 1);
            QCOMPARE(v.textos("cmbEps"), (QStringList{"EPS000", "EPS002"}));
            QCOMPARE(contarH("SELECT COUNT(*) FROM tblUsuarios WHERE strCodAdmin = 'EPS001'"), 0);
            QVERIFY(v.caja("txtCodNuevo")->text().isEmpty());
            QCOMPARE(QApplication::focusWidget(), v.c("cmbEps"));
        }
        {
            // Mass change of locality: the lists of codes in use are read again.
            Ventana v(99);
            v.opcion("opt_CambioMasivo_1");
            v.lugar();
            v.elegir("cmbEps", "0001");
            v.elegir("cmbCodLocali_Nuevo", "0002");
            QCOMPARE(v.caja("txtNomNuevo")->text(), QString("NORTE"));
            m.responder(Respuesta::Si);
            clic(v.c<QPushButton>("cmdReemplazar"));
            QCOMPARE(m.ultimo()->texto, QString("Actualización exitosa"));
            QCOMPARE(lineasBitacora("REALIZO CAMBIO MASIVO DE LOCALIDAD: 0001 POR :0002"), 1);
            // Before the run the users had 0001 and 0002. All of 0001 moved to 0002, so a list
            // read again from the users holds one code; a stale list would still show two.
            QCOMPARE(v.textos("cmbEps"), QStringList{"0002"});
            QVERIFY(v.caja("txtNomNuevo")->text().isEmpty());
        }
        {
            // Conglomerates: no log line.
            const int lineas = contarH("SELECT COUNT(*) FROM tblTransacciones_Usrs");
            Ventana v(99);
            v.opcion("opt_CambioMasivo_4");
            v.elegir("cmbConglom_Anterior", "CONGLO UNO");
            v.elegir("cmbConglom_Nuevo", "CONGLO DOS");
            m.responder(Respuesta::Si);
            atajo(v.w.get(), Qt::Key_R);
            QCOMPARE(m.ultimo()->texto, QString("Actualización exitosa"));
            // The earlier runs left log lines, so the count is compared with the one taken at the
            // start of this block and not with zero.
            QCOMPARE(contarH("SELECT COUNT(*) FROM tblTransacciones_Usrs"), lineas);
            QCOMPARE(contarH("SELECT COUNT(*) FROM tblUsuarios WHERE strCodConglomerado = 'C2'"), 3);
        }
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    // A table that refuses its rewrite: the error after the rollback, then the
    // failure; nothing changed, nothing logged, the boxes kept for a retry.
    void fallo_data() { VK_DATOS_MOTORES(); }
    void fallo()
    {
        // The refusal has to come from the database itself, so a trigger is planted on a table
        // that the run must rewrite. The run has then begun its work when it fails, which puts its
        // rollback to the test.
        VK_ABRIR_MOTOR(bd);
        preparar();
        const QString trigger =
            gConexion.esServidor()
                ? QString()
                : QString("CREATE TRIGGER vk_rechazo BEFORE UPDATE ON Usuarios BEGIN SELECT RAISE(ABORT, 'rechazado'); END");
        // PostgreSQL wants a trigger function and a trigger that calls it, while SQLite takes the
        // body inside the trigger. Both fire per row, so they refuse an update only when it
        // reaches at least one row.
        if (gConexion.esServidor()) {
            QVERIFY(fijarH("CREATE FUNCTION vk_rechazo() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'rechazado'; END $$ "
                           "LANGUAGE plpgsql"));
            QVERIFY(fijarH("CREATE TRIGGER vk_rechazo BEFORE UPDATE ON Usuarios FOR EACH ROW EXECUTE FUNCTION vk_rechazo()"));
        } else {
            QVERIFY(fijarH(trigger));
        }
        // The snapshot is taken after the trigger exists and before the window opens, so any
        // difference at the end comes from the run.
        const auto antes = instantaneas(tablasVigiladas());
        MensajesGuionados m;
        Ventana v(88);
        v.opcion("opt_Homologar_1");
        v.elegir("cmbEps", kIpsA);
        escribir(v.caja("txtCodNuevo"), kIpsB);
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_H);
        // Three messages in order: the question at index 0, the table's error at 1 and the general
        // failure at 2.
        QCOMPARE(m.vistos().size(), 3);
        // Just the start is compared, because the text that follows depends on the engine's own
        // wording.
        QVERIFY2(m.vistos()[1].texto.startsWith("Ha ocurrido un Error en frmCambiarDatosAdmin(ActualizarCodIps) en la tabla Usuarios"),
                 qPrintable(m.vistos()[1].texto));
        QCOMPARE(m.ultimo()->texto, QString("No fué posible realizar la Actualización"));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(instantaneas(tablasVigiladas()), antes);
        // On PostgreSQL a failed statement blocks further ones in the same transaction until it is
        // rolled back, so this query would not work either if the transaction had been left open.
        QCOMPARE(contarH("SELECT COUNT(*) FROM tblTransacciones_Usrs"), 0);
        QCOMPARE(v.caja("txtCodNuevo")->text(), kIpsB);
        QCOMPARE(v.lista("cmbEps")->currentText(), kIpsA);
        // A depth of 0 shows that the rollback closed every level. SQLite's ABORT undoes the
        // failed statement but leaves the transaction open, so closing it falls to the program.
        QCOMPARE(gConexion.profundidadTransaccion(), 0);
    }
};

QTEST_MAIN(TstFrmCambiarDatosAdmin)
#include "tst_frmCambiarDatosAdmin.moc"
