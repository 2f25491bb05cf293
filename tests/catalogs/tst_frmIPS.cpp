// The institutions window on both engines: an institution typed "45" under 05001
// stored as "050010000045", the name rule, the dates and their messages, the
// inactive institution's closing date, the typed-code look-up that loads what a
// grid choice loads, the refusals of a user bound to another institution, the
// delete refused by each table that hangs on an institution, and the print.
#include "ConsultaReporte.h"
#include "Esquema.h"
#include "FixturaGeografia.h"
#include "MensajesGuionados.h"
#include "frmIPS.h"
#include "reportes/VentanaReporte.h"

#include <QDate>
#include <QRadioButton>

using namespace vk;
using namespace vk::prueba;

namespace {

// Drives the institutions window by the object names of its controls. The helpers that return bool
// report a failed step to the caller, which has to wrap them in QVERIFY to stop the test there.
struct Ventana {
    std::unique_ptr<frmIPS> w;
    QTableWidget* grid = nullptr;
    // The window is shown as soon as it is built, so the database, the rights and the globals a
    // test relies on must be set before a Ventana is declared.
    Ventana() : w(std::make_unique<frmIPS>())
    {
        w->show();
        w->activateWindow();
        // Only a warning, so tests that do not look at the focus can still pass. The check on
        // focusWidget() needs an active window, since Qt reports no focus widget without one.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("la ventana no quedó activa");
        grid = control<QTableWidget>(w.get(), "grdIPS");
    }
    QLineEdit* caja(const char* n) const { return control<QLineEdit>(w.get(), QLatin1String(n)); }
    QComboBox* lista(const char* n) const { return control<QComboBox>(w.get(), QLatin1String(n)); }
    QRadioButton* opcion(const char* n) const { return control<QRadioButton>(w.get(), QLatin1String(n)); }
    QPushButton* boton(const char* n) const { return control<QPushButton>(w.get(), QLatin1String(n)); }
    // Clicks an option on its round mark.
    void marcar(const char* n) const
    {
        QRadioButton* o = opcion(n);
        // A radio button reacts only to clicks on its mark or its text. If the control is wider
        // than that, the centre, where mouseClick() aims by default, could do nothing.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    }
    // The order is country, department, municipality, because the department list stays empty
    // until a country is chosen. An empty mpio stops at the department, as the print and the "sin
    // municipio" case need.
    bool lugar(const QString& depto = "ANTIOQUIA", const QString& mpio = "MEDELLIN") const
    {
        return elegirConTeclado(lista("cmbPaises"), "COLOMBIA") && elegirConTeclado(lista("cmbDeptos"), depto) &&
               (mpio.isEmpty() || elegirConTeclado(lista("cmbMpios"), mpio));
    }
    // Types into a box and leaves it with Tab, as a user does.
    void teclear(const char* n, const QString& t) const
    {
        escribir(caja(n), t);
        // The checks, the padding and the look-up run when a box is left, so text that is only
        // written would not set them off.
        QTest::keyClick(caja(n), Qt::Key_Tab);
    }
    // The suffix picks the group of boxes: "Hab" gives txtDia_Hab, txtMes_Hab and txtAno_Hab, and
    // "Cierre" those of the closing date. The year goes last, and by then the whole date can be
    // checked.
    void fecha(const char* suf, const QString& d, const QString& m, const QString& a) const
    {
        teclear(qPrintable(QStringLiteral("txtDia_") + suf), d);
        teclear(qPrintable(QStringLiteral("txtMes_") + suf), m);
        teclear(qPrintable(QStringLiteral("txtAno_") + suf), a);
    }
    // A new institution: code, name, identification and habilitation date.
    void datos(const QString& cod, const QString& nombre) const
    {
        // The code is left with Tab so that it is padded and looked up, while the name and the
        // identification are simply written.
        teclear("txtCodIPS_2", cod);
        escribir(caja("txtNomIPS"), nombre);
        escribir(caja("txtNumId"), "890");
        fecha("Hab", "1", "2", "2010");
    }
    bool elegirFila(const QString& codigo) const
    {
        const int f = filaDe(grid, codigo);
        // A code that is not in the grid ends here, before a click at an invalid position.
        if (f < 0)
            return false;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(f, 0)).center());
        // Tells only that the row became the current one. The window may still refuse to load it,
        // as usuario_ligado() expects.
        return grid->currentRow() == f;
    }
};

// The log holds that line, written under the user's name.
bool registrada(const QString& descripcion)
{
    // Exactly one line is required, so an action logged twice fails as well as one not logged at
    // all.
    return contar("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ? AND strNomUsr = ?",
                  {descripcion, gNombreUsuario}) == 1;
}

}  // namespace

// The database object is a member shared by the tests. Each test opens it again for its engine and
// counts on finding no institutions but those it adds itself, as the row counts show.
class TstIPS : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init()
    {
        // The reset comes first, so that it cannot undo the values set below. gCodIPSUsuario and
        // gOpcionMenu, which single tests change, are not set again here.
        reiniciarTodo();
        // Tests that grant no rights of their own, such as fechas() and comprobaciones_grabar(),
        // run with this flag set.
        gSuperUsuario = true;
        gCodPais = QStringLiteral("057");
        gNomPais = QStringLiteral("COLOMBIA");
        gNombreUsuario = QStringLiteral("ANA PEREZ");
    }
    // The rights of the institutions' option, for a user whose actions are logged.
    static bool conDerechos() { return derechos("mnuIps", true, true, true); }
    void cleanup() { gConexion.cerrar(); }

    // A new institution, its name rule, a change, and the typed-code look-up.
    void alta_y_cambio_data() { VK_DATOS_MOTORES(); }
    // One long story in a single window: add, refuse a repeated name, accept it in another
    // department, load by typed code, update, refuse zeros. The steps build on each other, so
    // their order matters.
    void alta_y_cambio()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugaresDePrueba());
        QVERIFY(conDerechos());
        // A second department with its subregion and municipality, needed to show that the name
        // rule stops at the department. Each row repeats the keys of the level above it.
        QVERIFY(fijar("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) VALUES ('057', '01', '17', 'CALDAS')"));
        QVERIFY(fijar("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strNomSubReg) VALUES ('057', '01', '17', '01', 'CENTRO SUR')"));
        QVERIFY(fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) VALUES ('057', '01', '17', '01', '001', 'MANIZALES')"));
        MensajesGuionados m;
        Ventana v;
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Instituciones prestadoras de servicios de salud"));
        QCOMPARE(v.lista("cmbPaises")->currentText(), QStringLiteral("COLOMBIA"));
        // The country already shows a name, but its departments are not listed until it is really
        // chosen, which lugar() does.
        QCOMPARE(v.lista("cmbDeptos")->count(), 0);
        QVERIFY(v.lugar());
        // Department 05 followed by municipality 001. The box is disabled, so this half of the
        // code can come only from the place chosen.
        QCOMPARE(v.caja("txtCodIPS_1")->text(), QStringLiteral("05001"));
        QVERIFY(!v.caja("txtCodIPS_1")->isEnabled());

        // "45" becomes 0000045 when the box is left, and the code 050010000045.
        v.datos("45", "hospital general");
        QCOMPARE(v.caja("txtCodIPS_2")->text(), QStringLiteral("0000045"));
        escribir(v.caja("txtNumCitas"), "30");
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        // The municipality is checked twice over: as characters three to five of the code and in
        // its own column.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador WHERE strCodPrestador = '050010000045' AND strCodMpio = '001'"), 1);
        const auto f = gConexion.consultar("SELECT * FROM tblPrestador WHERE strCodPrestador = '050010000045'");
        QCOMPARE(f.size(), 1);
        QCOMPARE(f[0].texto(u"strNomPrestador"), QStringLiteral("HOSPITAL GENERAL"));
        QCOMPARE(f[0].texto(u"dtmFechaHabilitacion"), QStringLiteral("2010/02/01"));
        // An institution without a closing date is stored with a single space there, neither null
        // nor an empty text. A query for open institutions has to allow for that.
        QCOMPARE(f[0].texto(u"dtmFechaCierre"), QStringLiteral(" "));
        // The test chooses neither the type of identification nor the kind of institution, so "NI"
        // and "O" are what the window stores when they are left alone.
        QCOMPARE(f[0].texto(u"strTipoId"), QStringLiteral("NI"));
        QCOMPARE(f[0].texto(u"strOfi_Pri"), QStringLiteral("O"));
        QCOMPARE(f[0].valor(u"logPredeterminada").toBool(), false);
        QCOMPARE(f[0].valor(u"logActiva").toBool(), true);
        QCOMPARE(f[0].valor(u"intCitasDia").toInt(), 30);
        QVERIFY(registrada("INGRESO LA IPS 050010000045"));
        QCOMPARE(columna(v.grid, 0), QStringList{"050010000045"});
        QCOMPARE(v.caja("txtCodIPS_2")->text(), QString());

        // A new code may not take a name of the department; another department may.
        m.limpiar();
        // The code 46 is new and free, so the repeated name is the only reason left for a refusal.
        v.datos("46", "HOSPITAL GENERAL");
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{"Ya existe otra IPS con el nombre HOSPITAL GENERAL"});
        QCOMPARE(m.vistos()[0].icono, Icono::Ninguno);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador"), 1);
        QVERIFY(v.lugar("CALDAS", "MANIZALES"));
        m.limpiar();
        // Here "1" is padded to 0000001 and joined to 17001, which gives 170010000001.
        v.datos("1", "HOSPITAL GENERAL");
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador WHERE strCodPrestador = '170010000001'"), 1);

        // The typed code of a stored institution loads it whole: saved with its own
        // name, it is an update and keeps its appointments and dates.
        QVERIFY(v.lugar());
        m.limpiar();
        v.teclear("txtCodIPS_2", "45");
        QCOMPARE(v.caja("txtNomIPS")->text(), QStringLiteral("HOSPITAL GENERAL"));
        QCOMPARE(v.caja("txtNumCitas")->text(), QStringLiteral("30"));
        QCOMPARE(v.caja("txtAno_Hab")->text(), QStringLiteral("2010"));
        escribir(v.caja("txtGerente"), "luis");
        // Saved from the keyboard this time, so the shortcut must lead to the same save as the
        // button.
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(gConexion.escalar("SELECT strGerente FROM tblPrestador WHERE strCodPrestador = '050010000045'").toString(),
                 QStringLiteral("LUIS"));
        // The appointments were not typed again. They survive only because the look-up put 30 back
        // in its box before the save wrote the row.
        QCOMPARE(gConexion.escalar("SELECT intCitasDia FROM tblPrestador WHERE strCodPrestador = '050010000045'").toInt(), 30);
        QVERIFY(registrada("MODIFICO LA IPS 050010000045"));

        // A code of zeros is refused where it is typed.
        m.limpiar();
        v.teclear("txtCodIPS_2", "000");
        QCOMPARE(m.textos(), QStringList{"El código de la prestadora no debe quedar con ceros"});
        // Tab had already left the box, so the window must bring the focus back to it.
        QCOMPARE(QApplication::focusWidget(), v.caja("txtCodIPS_2"));
    }

    // The save's checks, in order.
    void comprobaciones_grabar_data()
    {
        // "caso" names the one thing that the test leaves out or gets wrong; the rest of the form
        // is filled in properly, so only that rule can answer.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("sin municipio") << "municipio" << "Debe seleccionar el municipio";
        QTest::newRow("sin código") << "codigo" << "Debe suministrar el código de la prestadora";
        QTest::newRow("sin nombre") << "nombre" << "Debe suministrar el nombre de la prestadora";
        QTest::newRow("sin identificación") << "id" << "Debe suministrar el numero de Identificación";
        QTest::newRow("sin habilitación") << "hab" << "Debe suministrar la fecha de habilitación completa";
        QTest::newRow("inactiva sin cierre") << "inactiva" << "Si define la Institucion como Inactiva debe suministrar la fecha de cierre";
        QTest::newRow("cierre anterior") << "cierre" << "La fecha de cierre debe ser posterior o igual a la fecha de habilitación";
        // The boundary of the rule before it: a closing date on the very day of the habilitation
        // is accepted, and this is the only row that stores anything.
        QTest::newRow("cierre igual") << "igual" << kExito;
    }
    void comprobaciones_grabar()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensaje);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.lugar("ANTIOQUIA", caso == "municipio" ? "" : "MEDELLIN"));
        // Without a municipality the first half of the code is incomplete, so the second half is
        // not typed in that case either.
        if (caso != "municipio" && caso != "codigo")
            v.teclear("txtCodIPS_2", "7");
        escribir(v.caja("txtNomIPS"), caso == "nombre" ? "" : "CLINICA");
        escribir(v.caja("txtNumId"), caso == "id" ? "" : "1");
        if (caso != "hab")
            v.fecha("Hab", "10", "5", "2011");
        if (caso == "inactiva" || caso == "cierre" || caso == "igual") {
            // Marking the institution as inactive is what opens the closing-date boxes, so it must
            // come before any closing date is typed.
            v.marcar("optActiva_1");
            QVERIFY(v.caja("txtDia_Cierre")->isEnabled());
        }
        // 9 May 2011 against a habilitation on 10 May 2011: one day too early, the smallest step
        // that breaks the rule.
        if (caso == "cierre")
            v.fecha("Cierre", "9", "5", "2011");
        if (caso == "igual")
            v.fecha("Cierre", "10", "5", "2011");
        // Drops whatever the typing may have produced, so that the list compared below holds the
        // words of the save alone.
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador"), caso == "igual" ? 1 : 0);
    }

    // The date boxes: each check with its own words; a refused date empties its
    // three boxes and leaves nothing for the save.
    void fechas_data()
    {
        // An empty month or year means that the box is not touched. "mensaje" is empty for a date
        // that is accepted, and "compuesta" is the text that must then be stored, or empty if the
        // date is refused.
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("compuesta");
        // Taken from today's date, so the row stays a future date whenever the test is run.
        const QDate manana = QDate::currentDate().addDays(1);
        QTest::newRow("día de un dígito") << "7" << "3" << "2012" << "" << "2012/03/07";
        QTest::newRow("día 32") << "32" << "" << "" << "El día debe estar entre 1 y 31" << "";
        QTest::newRow("día 0") << "0" << "" << "" << "El día debe estar entre 1 y 31" << "";
        QTest::newRow("mes 13") << "1" << "13" << "" << "El Mes de habilitación debe estar entre 1 y 12" << "";
        QTest::newRow("año corto") << "1" << "1" << "201" << "El año de habilitación debe contener cuatro dígitos" << "";
        // Day 30, month 2 and year 2013 each pass their own check. Only the three together fail,
        // so this can be seen only once the year has been typed.
        QTest::newRow("30 de febrero") << "30" << "2" << "2013" << "La fecha de habilitación no es correcta. Verifique" << "";
        // On the last day of the year tomorrow is already in a year to come, which the
        // year's own check refuses first.
        QTest::newRow("mañana") << manana.toString("dd") << manana.toString("MM") << manana.toString("yyyy")
                                << (manana.year() > QDate::currentDate().year()
                                        ? "El año de habilitación debe ser anterior o igual al actual"
                                        : "La fecha de habilitación debe ser anterior o igual que la fecha del sistema")
                                << "";
        QTest::newRow("año futuro") << "1" << "1" << QString::number(QDate::currentDate().year() + 1)
                                    << "El año de habilitación debe ser anterior o igual al actual" << "";
    }
    void fechas()
    {
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(QString, mensaje);
        QFETCH(QString, compuesta);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.lugar());
        v.teclear("txtCodIPS_2", "8");
        escribir(v.caja("txtNomIPS"), "CLINICA");
        escribir(v.caja("txtNumId"), "1");
        v.teclear("txtDia_Hab", dia);
        if (!mes.isEmpty())
            v.teclear("txtMes_Hab", mes);
        if (!ano.isEmpty())
            v.teclear("txtAno_Hab", ano);
        // One message at most for the whole date. In the row of 30 February the day and the month
        // must pass in silence, and the year must not add a second complaint.
        QCOMPARE(m.textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        if (!mensaje.isEmpty())
            QCOMPARE(m.vistos()[0].icono, Icono::Critico);
        // Leaving the box adds the missing zero, which the stored form 2012/03/07 needs.
        if (dia == "7")
            QCOMPARE(v.caja("txtDia_Hab")->text(), QStringLiteral("07"));
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        if (compuesta.isEmpty()) {
            // Name, code and identification are filled in, so the save can stop only at the date:
            // the boxes were emptied when the date was refused.
            QCOMPARE(m.textos(), QStringList{"Debe suministrar la fecha de habilitación completa"});
        } else {
            QCOMPARE(m.textos(), QStringList{kExito});
            QCOMPARE(gConexion.escalar("SELECT dtmFechaHabilitacion FROM tblPrestador").toString(), compuesta);
        }
    }

    // A user bound to one institution: another one is refused in the grid, when
    // typed, at the save and at the delete; his own works.
    void usuario_ligado()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        QVERIFY(prestador("050010000045", "HOSPITAL"));
        QVERIFY(prestador("050010000046", "CLINICA"));
        // Must be set before the window is used, and the two institutions differ only in their
        // last digit, so the whole code has to be compared.
        gCodIPSUsuario = QStringLiteral("050010000045");
        const QString rechazo = "Usted solo tiene permisos para actualizar la IPS 050010000045";
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.lugar());
        QVERIFY(v.elegirFila("050010000046"));
        QCOMPARE(m.textos(), QStringList{rechazo});
        QCOMPARE(m.vistos()[0].titulo, QStringLiteral("ADVERTENCIA"));
        // The row is current in the grid but the form remains empty, so a refused institution
        // shows none of its data.
        QCOMPARE(v.caja("txtNomIPS")->text(), QString());
        m.limpiar();
        clic(v.boton("cmdEliminar"));
        // The refused click does not count as a choice: the delete answers as if nothing had been
        // selected and does not even ask its question.
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la prestadora que desea eliminar"});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador"), 2);
        m.limpiar();
        // The refusal comes when the code box is left, although 47 is not stored. The fields that
        // datos() writes afterwards must not bring up a second message.
        v.datos("47", "NUEVA");
        QCOMPARE(m.textos(), QStringList{rechazo});
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        // The save checks the binding again by itself and does not rely on the earlier refusal of
        // the typed code.
        QCOMPARE(m.textos(), QStringList{rechazo});
        QVERIFY(!v.opcion("optSI")->isChecked() && !v.opcion("optNO")->isChecked());
        QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador"), 2);
        // His own institution loads and can be deleted.
        QVERIFY(v.elegirFila("050010000045"));
        QCOMPARE(v.caja("txtNomIPS")->text(), QStringLiteral("HOSPITAL"));
        m.limpiar();
        // Answered in advance for the question about the user's own institution, the only delete
        // in this test that gets as far as asking.
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), (QStringList{"¿ Está seguro de eliminar esta prestadora ? ", kEliminado}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador"), 1);
    }

    // The delete: only an institution chosen in the grid, and never one that any
    // table still refers to; without them it goes and is logged.
    void eliminar_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        // Twelve rows for each engine, one without related data and eleven with a row in a single
        // table, so 24 in all.
        for (char mo : {kMotorEscritorio, kMotorServidor}) {
            const QByteArray e(1, mo);
            QTest::newRow("sin información " + e) << mo << "" << "";
            // The column goes with the table because two of them, tblRips_Facturas and Usuarios,
            // call it strCodIps. Writing std::pair in the first entry fixes the type for the
            // others. A new table that refers to institutions needs its entry here.
            for (const auto& [t, c] : {std::pair{"tblHistoria_Vac", "strCodPrestador"},
                                       {"tblInsumos_CantiMinXIPS", "strCodPrestador"},
                                       {"tblKardeencabeinst", "strCodPrestador"},
                                       {"tblKardMoviInst", "strCodPrestador"},
                                       {"tblMeditempint", "strCodPrestador"},
                                       {"tblResumen_MoviXBiol", "strCodPrestador"},
                                       {"tblResumen_MoviXJer", "strCodPrestador"},
                                       {"tblResumenVacXVac", "strCodPrestador"},
                                       {"tblRips_Procedim", "strCodPrestador"},
                                       {"tblRips_Facturas", "strCodIps"},
                                       {"Usuarios", "strCodIps"}})
                QTest::newRow(QByteArray(t) + " " + e) << mo << QString(t) << QString(c);
        }
    }
    void eliminar()
    {
        QFETCH(char, motor);
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        // Without a test server the row is reported as skipped, not as failed, and the rows of the
        // desktop engine still run.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        // The rows may name a table that the schema does not hold yet. Such a row is skipped until
        // the table exists and then starts to count without any change here.
        if (!tabla.isEmpty() && !buscarTabla(tabla))
            QSKIP("esta instalación aún no tiene la tabla");
        QVERIFY(bd.abrir(motor));
        QVERIFY(lugaresDePrueba());
        QVERIFY(prestador("050010000045", "HOSPITAL"));
        QVERIFY(conDerechos());
        // The only reference to the institution, so if the delete is refused, it is this table
        // that was found.
        if (!tabla.isEmpty())
            QVERIFY(filaSuelta(tabla, columna, "050010000045"));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.lugar());
        // A typed code is not a choice.
        v.teclear("txtCodIPS_2", "45");
        // Typing the code fills the form just as a click does, so the form alone does not tell
        // whether an institution was chosen. The delete must keep track of the choice in the grid.
        QCOMPARE(v.caja("txtNomIPS")->text(), QStringLiteral("HOSPITAL"));
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la prestadora que desea eliminar"});
        QVERIFY(v.elegirFila("050010000045"));
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        if (tabla.isEmpty()) {
            QCOMPARE(m.textos(), (QStringList{"¿ Está seguro de eliminar esta prestadora ? ", kEliminado}));
            QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador"), 0);
            QVERIFY(registrada("ELIMINO LA IPS 050010000045"));
            QCOMPARE(v.grid->rowCount(), 0);
        } else {
            // The question comes first and the related data are looked up only after the "Yes", so
            // both texts appear in this order.
            QCOMPARE(m.textos(), (QStringList{"¿ Está seguro de eliminar esta prestadora ? ",
                                              "Esta prestadora no puede eliminarse, porque tiene información relacionada"}));
            QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador"), 1);
            QCOMPARE(v.caja("txtNomIPS")->text(), QStringLiteral("HOSPITAL"));
            // The log must be empty altogether: a refused delete leaves no line, and neither did
            // the look-up or the choice before it.
            QCOMPARE(contar("SELECT COUNT(*) FROM tblTransacciones_Usrs"), 0);
        }
    }

    // Opened from the appointments window (whose option is in force), the buttons
    // still follow the institutions' own option.
    void derechos_propios()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        // The flags stand for save, delete and print. The line below gives mnuUsu exactly the
        // opposite ones, so if the window followed the wrong option, all three checks would fail.
        QVERIFY(derechos("mnuIps", false, true, false));
        QVERIFY(derechos("mnuUsu", true, false, true, "99020000000000"));
        gOpcionMenu = QStringLiteral("mnuUsu");
        MensajesGuionados m;
        Ventana v;
        QVERIFY(!v.boton("cmdGrabar")->isEnabled());
        QVERIFY(v.boton("cmdEliminar")->isEnabled());
        QVERIFY(!v.boton("cmdImprimir")->isEnabled());
    }

    // A related-data query that fails stops the delete: nothing is deleted.
    void eliminar_consulta_fallida()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        QVERIFY(prestador("050010000045", "HOSPITAL"));
        QVERIFY(conDerechos());
        // Dropped on purpose, so that the search for related data meets a query error instead of
        // an empty result. The two must not be confused, or an institution in use could be
        // deleted.
        QVERIFY(fijar("DROP TABLE tblRips_Facturas"));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(v.lugar());
        QVERIFY(v.elegirFila("050010000045"));
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        // The question and then the error. A third message would mean that the delete had gone on
        // after the failure.
        QCOMPARE(m.vistos().size(), 2);
        QVERIFY2(m.vistos()[1].texto.startsWith("Ha ocurrido un Error en frmIPS(Info_Relacionada_IPS)"),
                 qPrintable(m.vistos()[1].texto));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblPrestador"), 1);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblTransacciones_Usrs"), 0);
    }

    // The print: place, the answer to the question, and the formula of the state.
    void imprimir_data()
    {
        // The answer decides which institutions are printed: "Yes" leaves only the active ones,
        // "No" takes them all. The closed one appears in the text of the report in the second case
        // alone.
        QTest::addColumn<bool>("activas");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<bool>("inactivaListada");
        QTest::newRow("activas") << true << "ESTADO_IPSS = 'ACTIVAS'" << false;
        QTest::newRow("todas") << false << "ESTADO_IPSS = 'ACTIVAS E INACTIVAS'" << true;
    }
    void imprimir()
    {
        QFETCH(bool, activas);
        QFETCH(QString, estado);
        QFETCH(bool, inactivaListada);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        QVERIFY(prestador("050010000045", "HOSPITAL"));
        // The inactive institution lies in municipality 002, so it also shows that a print for the
        // whole department reaches beyond one municipality.
        QVERIFY(fijar("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
                      "logActiva) VALUES ('057', '05', '002', '050020000001', 'PUESTO CERRADO', ?)", {false}));
        instalarFuenteReportes();
        MensajesGuionados m;
        Ventana v;
        // No municipality is chosen, so the selection must begin with country and department only.
        QVERIFY(v.lugar("ANTIOQUIA", ""));
        m.responder(activas ? Respuesta::Si : Respuesta::No);
        clic(v.boton("cmdImprimir"));
        QCOMPARE(m.textos(), QStringList{"Para imprimir las Instituciones Presione SI: para las Activas y NO:para todas."});
        auto& informe = v.w->informe();
        QVERIFY(informe.archivo().endsWith("rpIPS.rpt"));
        QCOMPARE(informe.formula(1), estado);
        // The space after the equals sign is removed before comparing, so "= '057'" and "='057'"
        // both pass. Only the beginning is fixed, which leaves room for further conditions.
        QVERIFY(informe.formulaSeleccion().replace("= '", "='").startsWith(
            "{tblPrestador.strCodPais} ='057' AND {tblPrestador.strCodDepto} ='05'"));
        const QString t = informe.texto();
        QVERIFY(t.contains("HOSPITAL"));
        // HOSPITAL is expected in both rows, so a missing PUESTO CERRADO cannot be explained by an
        // empty report.
        QCOMPARE(t.contains("PUESTO CERRADO"), inactivaListada);
        if (informe.ventana())
            informe.ventana()->close();
    }
};

// Builds main() around the class. The .moc included after it holds the meta-object code that lets
// Qt Test find the slots by name, and it must be included here because the class lives in a source
// file.
QTEST_MAIN(TstIPS)
#include "tst_frmIPS.moc"
