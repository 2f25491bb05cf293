// The annex window: its lists, refusals, questions and messages, each option's run
// through the keyboard, the listing of rejected rows and its print.
#include "BaseDatosPrueba.h"
#include "ErrorActual.h"
#include "FixturaAnexo2.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "ConsultaReporte.h"
#include "frmExportarAnexo2.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace vk;
using namespace vk::prueba;

namespace {

// Gives the entries as shown, in list order. Comparing the result with a QStringList therefore
// checks content, count and order in one go.
QStringList textos(const QComboBox* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->itemText(i);
    return r;
}

// The user picks an entry, as with the mouse or the arrow keys.
bool escoger(QComboBox* l, const QString& texto)
{
    // findText matches the whole text with case by default, so a caller must pass the entry
    // exactly as displayed, accents included.
    const int i = l->findText(texto);
    if (i < 0) {
        // The warning names the list and the entry, because the caller's QVERIFY would otherwise
        // report just a false result.
        qWarning("La lista %s no tiene '%s'", qPrintable(l->objectName()), qPrintable(texto));
        return false;
    }
    // The list takes the focus first, as it would under a real pick, so focus-dependent handling
    // in the window sees the same sequence.
    l->setFocus();
    l->setCurrentIndex(i);
    // setCurrentIndex from code does not emit activated, which Qt keeps for user interaction. It
    // is emitted by hand so that handlers connected to that signal run; index i is already current
    // by then.
    emit l->activated(i);
    return true;
}

// A click on the option's circle (a wide option's centre may lie past its text).
void marcar(QRadioButton* o)
{
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
}

// Delete on a focused list is the gesture for clearing a choice. Callers then expect the stored
// code to return to its starting value and the lists that depend on this one to be emptied.
void suprimir(QComboBox* l)
{
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Delete);
}

// Shared tail of several confirmation questions; tests append it to the part that names the
// operation. These texts are compared character for character, so spacing, accents and line breaks
// matter.
const QString kSeguro = QStringLiteral("¿Está seguro de realizarlo en este momento?");
// First question of a build, asked before the one that names the age group. Its double space is
// part of the expected text.
const QString kRecomienda = QStringLiteral("Para  Generar información general del anexo tecnico #2 se recomienda tener "
                                           "las edades actualizadas. Esta seguro de realizar el proceso en este momento ?");
// The question is about keeping rows: No clears the earlier findings before the build. Tests that
// want a fresh error table answer No here.
const QString kErrores = QStringLiteral("Desea CONSERVAR los registros de ERRORES que puedan existir del AnexoTecnico2, "
                                        "antes de iniciar este proceso ?");
// Same sense as the question about errors, but for the annex rows: Yes leaves the existing rows in
// place, No starts from an empty annex.
const QString kAnexo = QStringLiteral("Desea CONSERVAR los registros que puedan existir en el AnexoTecnico2, antes de "
                                      "iniciar este proceso ?");
// The sense is inverted: it asks whether to SKIP the compaction. Yes ends the run without
// compacting, and No starts the compaction.
const QString kCompactar = QStringLiteral("Se compactará su base de datos para eliminar espacios inutilizados.\n"
                                          "Este proceso toma varios minutos.\n¿ Desea OMITIRLO en este momento ?");

}  // namespace

// Qt Test runs the private slots in declaration order on one instance, so bd is shared, and each
// test that uses the database opens it again before preparing its data. Within a test the scripted
// messages are created before the window: they can then catch what its constructor shows, and they
// are destroyed after it.
class TstFrmExportarAnexo2 : public QObject {
    Q_OBJECT

    BaseDatosPrueba bd;

    // Prepares the place data, five persons, one vaccine and one dose. It returns bool because
    // QVERIFY leaves a function with a plain return and cannot be used here; callers wrap the call
    // in QVERIFY instead.
    bool escenario()
    {
        if (!lugarAnexo())
            return false;
        // Sets just the four values the tests depend on; the remaining fields keep the defaults of
        // PersonaAnexo.
        const auto p = [](const char* tipo, const char* numero, int edad, const char* unidad) {
            PersonaAnexo x;
            x.tipo = QString::fromLatin1(tipo);
            x.numero = QString::fromLatin1(numero);
            x.edad = edad;
            x.unidad = QString::fromLatin1(unidad);
            return persona(x);
        };
        // The data yields fixed counts. In the band of 1 to 2 years, 10000001 and 10000002 are
        // accepted while RC 123 and NU 5 are rejected. The person aged 40 falls outside the band
        // and appears when no age type is chosen, raising the accepted rows from 2 to 3. The &&
        // chain stops at the first insertion that fails.
        return p("RC", "10000001", 1, "1") && p("RC", "10000002", 2, "1") && p("RC", "123", 2, "1") &&
               p("NU", "5", 1, "1") && p("RC", "10000003", 40, "1") && vacunas({"BA1374"}) &&
               dosis("RC", "10000001", "BA1374", "D", 1, "2013/05/07");
    }

    // Starts the run with Alt+I, as a user does from wherever the focus is.
    void iniciar(frmExportarAnexo2& w) { atajo(&w, control<QPushButton>(&w, "cmdVerificar")); }

private slots:
    // Runs once before the tests. The fonts have to be in place before the test that renders the
    // report and reads its text.
    void initTestCase() { instalarFuenteReportes(); }

    // State of a freshly built window: independent lists are filled with nothing selected, and
    // dependent lists are empty.
    void carga()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugarAnexo());
        MensajesGuionados mensajes;
        frmExportarAnexo2 w;
        QCOMPARE(w.windowTitle(),
                 QStringLiteral("Exportación del anexo técnico #2  (para sistema de información KEV Nominal)"));
        QCOMPARE(textos(control<QComboBox>(&w, "cmbIPS")), QStringList{kNombreIps});
        QCOMPARE(textos(control<QComboBox>(&w, "cmbDepto")), (QStringList{"ANTIOQUIA", "ATLANTICO"}));
        QVERIFY(textos(control<QComboBox>(&w, "cmbRegimen")).contains("SUBSIDIADO"));
        QCOMPARE(textos(control<QComboBox>(&w, "cmbEtnia")), (QStringList{"INDIGENA", "OTRAS ETNIAS"}));
        // Index -1 means that no entry is preselected, so a run cannot take a value the user never
        // picked.
        for (const char* n : {"cmbIPS", "cmbDepto", "cmbRegimen", "cmbEtnia"})
            QCOMPARE(control<QComboBox>(&w, n)->currentIndex(), -1);
        // These lists depend on another choice: the department, the regime, the age type or the
        // age unit. They must stay empty until it is made.
        for (const char* n : {"cmbMpio", "cmbEPS", "cmbGrupoEdad", "cmbUniEdad", "cmbEdadSimple"})
            QCOMPARE(control<QComboBox>(&w, n)->count(), 0);
        // No ethnicity is represented by "0", not by an empty string as with the other codes.
        QCOMPARE(w.mCodEtnia, QStringLiteral("0"));
        QVERIFY(!control<QWidget>(&w, "fraRechazados")->isVisible());
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // Walks the lists in one window, checking after each pick or Delete both the stored codes and
    // what happens to the dependent lists.
    void listas()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugarAnexo());
        QVERIFY(sql("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin) VALUES ('057', 'EPS001', "
                    "'SALUD UNO')"));
        // Links the insurer to regime 2. That link is what makes SALUD UNO appear once SUBSIDIADO
        // is chosen below.
        QVERIFY(sql("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES ('057', 'EPS001', '2')"));
        MensajesGuionados mensajes;
        // Held by pointer because the end of the test replaces the window with a second one.
        auto w = std::make_unique<frmExportarAnexo2>();
        w->show();
        auto* ips = control<QComboBox>(w.get(), "cmbIPS");
        auto* depto = control<QComboBox>(w.get(), "cmbDepto");
        auto* mpio = control<QComboBox>(w.get(), "cmbMpio");
        auto* regimen = control<QComboBox>(w.get(), "cmbRegimen");
        auto* eps = control<QComboBox>(w.get(), "cmbEPS");
        auto* etnia = control<QComboBox>(w.get(), "cmbEtnia");
        QVERIFY(escoger(ips, kNombreIps));
        QCOMPARE(w->mCodIPS, kIps);
        // Choosing the IPS also loads its location: department 05 followed by municipality 001.
        QCOMPARE(w->mDptoMpioIPS, QStringLiteral("05001"));
        // A municipality name found in two departments gives the chosen department's code.
        QVERIFY(escoger(depto, "ATLANTICO"));
        QCOMPARE(textos(mpio), QStringList{"MEDELLIN"});
        QVERIFY(escoger(mpio, "MEDELLIN"));
        // MEDELLIN exists under both departments here. Under ATLANTICO the joined code is 08001,
        // and under ANTIOQUIA it is 05001, so a lookup by municipality name alone would fail one
        // of the two checks.
        QCOMPARE(w->codDepto() + w->codMpio(), QStringLiteral("08001"));
        QVERIFY(escoger(depto, "ANTIOQUIA"));
        // Changing the department must drop the old municipality code at once; otherwise 001 from
        // ATLANTICO would be paired with department 05 without the user choosing it.
        QCOMPARE(w->codMpio(), QString());
        QCOMPARE(textos(mpio), (QStringList{"ABEJORRAL", "MEDELLIN"}));
        QCOMPARE(mpio->currentIndex(), -1);
        QVERIFY(escoger(mpio, "MEDELLIN"));
        QCOMPARE(w->codDepto() + w->codMpio(), QStringLiteral("05001"));
        suprimir(mpio);
        QCOMPARE(w->codMpio(), QString());
        // Delete on the municipality removes the choice but leaves its two entries. Delete on the
        // department, just below, empties the municipality list too, since its entries belong to
        // that department.
        QCOMPARE(mpio->count(), 2);
        suprimir(depto);
        QCOMPARE(w->codDepto() + w->codMpio(), QString());
        QCOMPARE(mpio->count(), 0);
        QCOMPARE(depto->currentIndex(), -1);
        QVERIFY(escoger(regimen, "SUBSIDIADO"));
        QCOMPARE(textos(eps), QStringList{"SALUD UNO"});
        QVERIFY(escoger(eps, "SALUD UNO"));
        QCOMPARE(w->mCodRegimen + w->mCodEPS, QStringLiteral("2EPS001"));
        QVERIFY(escoger(regimen, "CONTRIBUTIVO"));
        // An insurer belongs to the regime it was listed under, so moving to another regime
        // discards the insurer code as well.
        QCOMPARE(w->mCodEPS, QString());
        QVERIFY(escoger(regimen, "SUBSIDIADO"));
        QVERIFY(escoger(eps, "SALUD UNO"));
        suprimir(regimen);
        QCOMPARE(w->mCodRegimen + w->mCodEPS, QString());
        QCOMPARE(eps->count(), 0);
        QVERIFY(escoger(etnia, "INDIGENA"));
        QCOMPARE(w->mCodEtnia, QStringLiteral("3"));
        suprimir(etnia);
        // Clearing goes back to "0", the value the window starts with, and not to an empty code.
        QCOMPARE(w->mCodEtnia, QStringLiteral("0"));

        // The age lists.
        auto* banda = control<QComboBox>(w.get(), "cmbGrupoEdad");
        auto* unidad = control<QComboBox>(w.get(), "cmbUniEdad");
        auto* simple = control<QComboBox>(w.get(), "cmbEdadSimple");
        marcar(control<QRadioButton>(w.get(), "optTipoEdad_0"));
        QCOMPARE(banda->count(), 25);
        QCOMPARE(banda->itemText(0), QStringLiteral("Recien nacidos (<=29 dias)"));
        QVERIFY(escoger(banda, "Recien nacidos (<=29 dias)"));
        // Lower limit, upper limit and unit are joined so that one comparison covers the three.
        // The newborn band gives 0 to 29 with unit code 3, which stands for days.
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(w->mEdadIni).arg(w->mEdadFin).arg(w->mTipoEdad),
                 QStringLiteral("0 29 3"));
        QVERIFY(escoger(banda, "Adultos (>=88 años)"));
        // The open band "88 or more" is stored with a closed upper limit of 200, the same figure
        // that ends the simple list of years. Unit code 1 stands for years.
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(w->mEdadIni).arg(w->mEdadFin).arg(w->mTipoEdad),
                 QStringLiteral("88 200 1"));
        marcar(control<QRadioButton>(w.get(), "optTipoEdad_1"));
        // The two age types exclude each other: marking the simple age empties the bands, and
        // marking the band again, further down, empties the unit and simple age lists.
        QCOMPARE(banda->count(), 0);
        QCOMPARE(textos(unidad), (QStringList{"Días", "Meses", "Años"}));
        QVERIFY(escoger(unidad, "Años"));
        QCOMPARE(simple->count(), 200);
        // With 200 entries and "200" at index 199, the last year offered matches the upper limit
        // of the open band.
        QCOMPARE(simple->itemText(199), QStringLiteral("200"));
        QVERIFY(escoger(unidad, "Días"));
        QCOMPARE(simple->count(), 31);
        QVERIFY(escoger(simple, "5"));
        // A simple age is a range with equal limits, 5 to 5. Its unit is already a letter here, D
        // for days, whereas choosing a band stores a digit.
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(w->mEdadIni).arg(w->mEdadFin).arg(w->mTipoEdad),
                 QStringLiteral("5 5 D"));
        QVERIFY(escoger(unidad, "Meses"));
        QCOMPARE(simple->count(), 12);
        // Changing the unit rebuilds the ages and leaves none selected, so the 5 chosen in days
        // does not carry over as 5 months.
        QCOMPARE(simple->currentIndex(), -1);
        marcar(control<QRadioButton>(w.get(), "optTipoEdad_0"));
        QCOMPARE(unidad->count() + simple->count(), 0);

        // Option 1 disables the parameters; closing and reopening starts clean.
        marcar(control<QRadioButton>(w.get(), "optAnexo2_0"));
        QVERIFY(!control<QWidget>(w.get(), "fraAnexo2")->isEnabled());
        clic(control<QPushButton>(w.get(), "cmdCerrar"));
        QVERIFY(!w->isVisible());
        // The new window is built before the old one is destroyed by the assignment. From here on
        // the control pointers fetched above belong to a window that is gone, so controls must be
        // looked up again.
        w = std::make_unique<frmExportarAnexo2>();
        // Joining the four codes and comparing with an empty string proves that none of them
        // survived from the previous window.
        QCOMPARE(w->mCodIPS + w->codDepto() + w->mCodRegimen + w->mTipoEdad, QString());
        QCOMPARE(control<QComboBox>(w.get(), "cmbGrupoEdad")->count(), 0);
        QVERIFY(mensajes.vistos().isEmpty());
    }

    // The option and age type columns hold the zero-based index used in the control names, so the
    // row "2 sin IPS" carries 1 and marks optAnexo2_1. An empty unit skips that pick, and an empty
    // focus name skips the focus check.
    void rechazos_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<bool>("ips");
        QTest::addColumn<int>("tipoEdad");  // -1 none, 0 band, 1 simple
        QTest::addColumn<QString>("unidad");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("foco");
        QTest::newRow("sin opción") << -1 << true << -1 << "" << "Debe seleccionar la opción" << "";
        QTest::newRow("2 sin IPS") << 1 << false << -1 << "" << "Debe seleccionar la IPS responsable de la información"
                                   << "cmbIPS";
        QTest::newRow("3 sin tipo") << 2 << true << -1 << "" << "Debe seleccionar el tipo de edad" << "cmbGrupoEdad";
        QTest::newRow("2 sin rango") << 1 << true << 0 << "" << "Debe seleccionar el rango de edad" << "cmbGrupoEdad";
        // A missing unit and a missing age give the same message and focus. This row leaves the
        // unit unset; the next one sets years but no age.
        QTest::newRow("3 sin unidad") << 2 << true << 1 << "" << "Debe seleccionar la edad simple" << "cmbEdadSimple";
        QTest::newRow("3 sin edad") << 2 << true << 1 << "Años" << "Debe seleccionar la edad simple"
                                    << "cmbEdadSimple";
    }
    void rechazos()
    {
        QFETCH(int, opcion);
        QFETCH(bool, ips);
        QFETCH(int, tipoEdad);
        QFETCH(QString, unidad);
        QFETCH(QString, mensaje);
        QFETCH(QString, foco);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugarAnexo());
        MensajesGuionados mensajes;
        frmExportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (opcion >= 0)
            marcar(control<QRadioButton>(&w, QStringLiteral("optAnexo2_%1").arg(opcion)));
        if (ips)
            QVERIFY(escoger(control<QComboBox>(&w, "cmbIPS"), kNombreIps));
        // The age type is marked before the unit is picked, because the unit list has no entries
        // until the simple age is selected.
        if (tipoEdad >= 0)
            marcar(control<QRadioButton>(&w, QStringLiteral("optTipoEdad_%1").arg(tipoEdad)));
        if (!unidad.isEmpty())
            QVERIFY(escoger(control<QComboBox>(&w, "cmbUniEdad"), unidad));
        iniciar(w);
        // Comparing the whole list shows that the refusal is the sole message: the run stops
        // before asking any confirmation.
        QCOMPARE(mensajes.textos(), QStringList{mensaje});
        QCOMPARE(mensajes.ultimo()->icono, Icono::Critico);
        if (!foco.isEmpty())
            QCOMPARE(QApplication::focusWidget(), control<QWidget>(&w, foco));
        QCOMPARE(valor("SELECT COUNT(*) FROM AnexoTecnico_2"), QStringLiteral("0"));
    }

    // Ages: the run's bar is gone once it is over, before its message, as the
    // build's bar is.
    void opcion1()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        // 99 is a marker: the highest age in the prepared data is 40. If the maximum is still 99
        // the ages were not touched; any other value shows that the run rewrote them.
        QVERIFY(sql("UPDATE tblUsuarios SET intValorEdad = 99"));
        MensajesGuionados mensajes;
        frmExportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto* barra = control<QProgressBar>(&w, "ProgressBar1");
        QStringList conBarra;
        // Called with the text of each message as it is shown. Recording the text rather than a
        // flag lets a failure name the messages that found the bar still visible.
        mensajes.alMostrar = [&](const QString& texto) {
            if (barra->isVisible())
                conBarra << texto;
        };
        marcar(control<QRadioButton>(&w, "optAnexo2_0"));
        // Answers are queued before the run starts, since the questions are raised and answered
        // inside it.
        mensajes.responder(Respuesta::No);
        iniciar(w);
        QCOMPARE(mensajes.textos(), QStringList{"Se actualizaran las edades de todos los usuarios de la base de datos. " +
                                                kSeguro});
        // Answering No must leave the ages as they were, so the marker is still there.
        QCOMPARE(valor("SELECT MAX(intValorEdad) FROM tblUsuarios"), QStringLiteral("99"));
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        iniciar(w);
        QVERIFY(mensajes.vio(QStringLiteral("Actualización de edades exitosa")));
        QVERIFY(valor("SELECT MAX(intValorEdad) FROM tblUsuarios") != QStringLiteral("99"));
        QVERIFY2(conBarra.isEmpty(), qPrintable(conBarra.join(u'\n')));
        // isHidden looks at the bar's own state, so this shows that the run hid the bar and not
        // merely that it is covered by a hidden parent.
        QVERIFY(barra->isHidden());
    }

    // Ages of a registry without persons: the run counts nothing, and its bar, which
    // moved without a count while it looked for birth dates, is gone before its message.
    void opcion1SinPersonas()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        MensajesGuionados mensajes;
        frmExportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto* barra = control<QProgressBar>(&w, "ProgressBar1");
        QStringList conBarra;
        mensajes.alMostrar = [&](const QString& texto) {
            if (barra->isVisible())
                conBarra << texto;
        };
        marcar(control<QRadioButton>(&w, "optAnexo2_0"));
        mensajes.responder(Respuesta::Si);
        iniciar(w);
        QVERIFY(mensajes.vio(QStringLiteral("Actualización de edades exitosa")));
        QVERIFY2(conBarra.isEmpty(), qPrintable(conBarra.join(u'\n')));
        QVERIFY(barra->isHidden());
    }

    // Ages whose update fails while the bar moves without a count: the failure,
    // reported from inside the job and kept for its end, finds the bar already
    // gone, as the run's other messages do.
    void opcion1Fallida()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        QVERIFY(sql("UPDATE tblUsuarios SET intValorEdad = 99"));
        // The rejection comes after the marker has been written, because that statement is itself
        // an UPDATE on tblUsuarios and would be refused too.
        QVERIFY(rechazar(QStringLiteral("tblUsuarios"), QStringLiteral("UPDATE")));
        MensajesGuionados mensajes;
        frmExportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const auto* barra = control<QProgressBar>(&w, "ProgressBar1");
        QStringList conBarra;
        mensajes.alMostrar = [&](const QString& texto) {
            if (barra->isVisible())
                conBarra << texto;
        };
        marcar(control<QRadioButton>(&w, "optAnexo2_0"));
        mensajes.responder(Respuesta::Si);
        iniciar(w);
        // Exactly two messages: the question and the failure. A success message after the failure
        // would make three.
        QCOMPARE(mensajes.textos().size(), 2);
        QVERIFY2(mensajes.textos()[1].startsWith(QStringLiteral("Ha ocurrido un Error en ModUsrVacunacion(ActualizarEdades)")),
                 qPrintable(mensajes.textos()[1]));
        QVERIFY2(conBarra.isEmpty(), qPrintable(conBarra.join(u'\n')));
        QVERIFY(barra->isHidden());
        QCOMPARE(valor("SELECT MAX(intValorEdad) FROM tblUsuarios"), QStringLiteral("99"));
    }

    // Dose dates whose writing fails: the box of the failure finds the bar emptied,
    // as the run's success message does, not standing where the run left it.
    void opcion3Fallida()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        MensajesGuionados mensajes;
        frmExportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        marcar(control<QRadioButton>(&w, "optAnexo2_1"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbIPS"), kNombreIps));
        marcar(control<QRadioButton>(&w, "optTipoEdad_0"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbGrupoEdad"), QStringLiteral("Niños y niñas (1 a 2 años)")));
        // Answers in the order of the questions: go ahead, confirm the group, do not keep errors,
        // do not keep annex rows, skip the compaction. The notices in between take no answer from
        // this list.
        for (Respuesta r : {Respuesta::Si, Respuesta::Si, Respuesta::No, Respuesta::No, Respuesta::Si})
            mensajes.responder(r);
        iniciar(w);
        QCOMPARE(valor("SELECT COUNT(*) FROM AnexoTecnico_2"), QStringLiteral("2"));
        // The rejection is set after the build, so that the build completes and leaves two rows
        // for the next option to update. With an empty annex, that option would stop at its "no
        // records" message and never reach the write.
        QVERIFY(rechazar(QStringLiteral("AnexoTecnico_2"), QStringLiteral("UPDATE")));
        const auto* barra = control<QProgressBar>(&w, "ProgressBar1");
        QStringList conBarraLlena;
        mensajes.alMostrar = [&](const QString& texto) {
            // A maximum of 0 is how QProgressBar shows a busy bar, so it counts as not emptied
            // even when its value is 0. A visible bar at 0 with a real maximum is accepted.
            if (barra->isVisible() && (barra->maximum() == 0 || barra->value() > 0))
                conBarraLlena << texto;
        };
        mensajes.limpiar();
        marcar(control<QRadioButton>(&w, "optAnexo2_2"));
        mensajes.responder(Respuesta::Si);
        clic(control<QPushButton>(&w, "cmdVerificar"));
        QCOMPARE(mensajes.textos().size(), 2);
        QVERIFY2(mensajes.textos()[1].startsWith(
                     QStringLiteral("Ha ocurrido un Error en frmExportarAnexo2(CargarFechas_Vacunas)")),
                 qPrintable(mensajes.textos()[1]));
        QVERIFY2(conBarraLlena.isEmpty(), qPrintable(conBarraLlena.join(u'\n')));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // Options 2, 3 and 4 in order, with a band, on both engines.
    void recorrido_data() { VK_DATOS_MOTORES(); }
    // The steps share one window and build on each other: option 3 completes the rows made by
    // option 2, and option 4 writes them to a file. The IPS and band are chosen once and must
    // persist through the run.
    void recorrido()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(escenario());
        MensajesGuionados mensajes;
        DialogosGuionados dialogos;
        frmExportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        marcar(control<QRadioButton>(&w, "optAnexo2_1"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbIPS"), kNombreIps));
        marcar(control<QRadioButton>(&w, "optTipoEdad_0"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbGrupoEdad"), QStringLiteral("Niños y niñas (1 a 2 años)")));
        for (int i = 0; i < 4; ++i)
            mensajes.responder(i < 2 ? Respuesta::Si : Respuesta::No);
        // The compaction question is expected on the desktop engine alone, so both the queued
        // answer and the expected text depend on this flag.
        const bool escritorio = !gConexion.esServidor();
        if (escritorio)
            mensajes.responder(Respuesta::Si);  // skip the compaction
        iniciar(w);
        QStringList esperados{kRecomienda,
                              "Se construirá el Anexo2 con la información general, para los usuarios del grupo de "
                              "edad seleccionado. " + kSeguro,
                              kErrores,
                              kAnexo,
                              "Presione tecla para iniciar proceso",
                              "Proceso finalizado exitosamente"};
        if (escritorio)
            esperados << kCompactar;
        // Looping to the longer list and reading with value(), which gives an empty string past
        // the end, makes a missing or extra message fail at its own position with its text shown.
        for (int i = 0; i < qMax(esperados.size(), mensajes.textos().size()); ++i)
            QCOMPARE(mensajes.textos().value(i), esperados.value(i));
        // Of the five persons, the one aged 40 is outside the band, RC 123 and NU 5 are rejected,
        // and the other two enter the annex.
        QCOMPARE(valor("SELECT COUNT(*) FROM AnexoTecnico_2"), QStringLiteral("2"));
        // The rejected rows are listed at once.
        auto* marco = control<QGroupBox>(&w, "fraRechazados");
        QVERIFY(marco->isVisible());
        QCOMPARE(marco->title(), QStringLiteral("Registros inconsistentes del proceso actual, que no se exportarán... 2"));
        QCOMPARE(control<QLabel>(&w, "lblmsg3")->text(),
                 QStringLiteral("Registros consistentes del proceso actual, que si se exportarán... 2"));
        auto* grid = control<QTableWidget>(&w, "grdDatos");
        QCOMPARE(grid->rowCount(), 2);
        // The findings list the NU document first and the RC with the short number second, so row
        // 1 carries the length message: 123 has 3 digits where 8, 10 or 11 are accepted.
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("5"));
        QCOMPARE(grid->item(1, 4)->text(),
                 QStringLiteral("Longitud del numero de documento incorrecto para RC (Debe ser de 8, 10, 11)"));
        QVERIFY(control<QPushButton>(&w, "cmdImprimir")->isEnabled());
        // The run leaves the unit as the letter A for years, although choosing a band stores the
        // digit 1. The error table uses the same letter, as the report's selection below shows.
        QCOMPARE(w.mTipoEdad, QStringLiteral("A"));

        // Option 3.
        mensajes.limpiar();
        marcar(control<QRadioButton>(&w, "optAnexo2_2"));
        QVERIFY(control<QRadioButton>(&w, "optAnexo2_2")->isChecked());
        // Moving to another option hides the findings of the build, so they cannot be taken for
        // the result of the new option.
        QVERIFY(!marco->isVisible());
        mensajes.responder(Respuesta::Si);
        iniciar(w);
        QCOMPARE(mensajes.textos(),
                 (QStringList{"Se complementará el Anexo2 con la historia vacunal, para los usuarios del grupo de edad "
                              "seleccionado. " + kSeguro,
                              "Generación de historia vacunal exitosa"}));
        QCOMPARE(control<QLabel>(&w, "lblmsg3")->text(),
                 QStringLiteral("Generación de la historia vacunal del Grupo Niños y niñas (1 a 2 años) exitosa."));
        // The dose stored as 2013/05/07 must appear in the first BCG column with the day first and
        // hyphens.
        QCOMPARE(valor("SELECT BCG_1D FROM AnexoTecnico_2 WHERE NumDocVacunado = '10000001'"),
                 QStringLiteral("07-05-2013"));

        // Option 4: cancelled, then written.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Anexo2.txt"));
        mensajes.limpiar();
        marcar(control<QRadioButton>(&w, "optAnexo2_3"));
        mensajes.responder(Respuesta::Si);
        // An empty path stands for a cancelled dialog. The confirmation question is then the sole
        // message, and no file is left in the directory.
        dialogos.responderRuta(QString());
        iniciar(w);
        QCOMPARE(mensajes.textos().size(), 1);
        QVERIFY(QDir(dir.path()).isEmpty());
        mensajes.limpiar();
        mensajes.responder(Respuesta::Si);
        dialogos.responderRuta(ruta);
        iniciar(w);
        QCOMPARE(dialogos.titulosVistos().last(),
                 QStringLiteral("Seleccione la ruta donde exportará el archivo plano Anexo2.txt"));
        QCOMPARE(mensajes.textos(),
                 (QStringList{"Se creará archivo plano con la estructura del Anexo2 para ser enviado a la DLS. ¿Está "
                              "seguro de exportar el Anexo2, en este momento?",
                              "se exportaron 2 registros en el archivo: " + ruta}));
        QCOMPARE(w.windowTitle(), QStringLiteral("Generando el archivo plano ") + ruta);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Two records give exactly two CRLF pairs. The file is opened without the Text flag so
        // that the line endings are read as written.
        QCOMPARE(f.readAll().count("\r\n"), 2);

        // Option 5 with nothing staged: no dialog, no file.
        mensajes.limpiar();
        marcar(control<QRadioButton>(&w, "optAnexo2_4"));
        mensajes.responder(Respuesta::Si);
        // The count of dialogs is taken before the run; the same count afterwards proves that no
        // path was requested.
        const auto dialogosAntes = dialogos.titulosVistos().size();
        iniciar(w);
        QCOMPARE(mensajes.textos().last(), QStringLiteral("No existen registros para exportar. Ejecute todas las "
                                                          "opciones en el orden sugerido (1,2,3,4)"));
        QCOMPARE(dialogos.titulosVistos().size(), dialogosAntes);
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // The compaction offered after a build, when the user does not skip it, moves the
    // window's own bar as a busy bar for as long as it runs (the window is modal and
    // may cover the main window's); the bar is down under the question and under the
    // box that says the file was compacted.
    void barraDeLaCompactacion()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        MensajesGuionados mensajes;
        frmExportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        marcar(control<QRadioButton>(&w, "optAnexo2_1"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbIPS"), kNombreIps));
        // The watcher is attached before the run, so it can observe the bar from the compaction
        // question to the closing message. Its falta() gives an empty text when nothing expected
        // is missing.
        VigiaCompactacion vigia(control<QProgressBar>(&w, "ProgressBar1"), mensajes, kCompactar);
        for (Respuesta r : {Respuesta::Si, Respuesta::Si, Respuesta::No, Respuesta::No})
            mensajes.responder(r);
        mensajes.responder(Respuesta::No);  // do not skip the compaction
        iniciar(w);
        // This local name hides the helper textos() for the rest of the function.
        const QStringList textos = mensajes.textos();
        // Four questions, the start notice and the success message take positions 0 to 5; the
        // compaction question and its result are 6 and 7.
        QCOMPARE(textos.size(), 8);
        QCOMPARE(textos[5], QStringLiteral("Proceso finalizado exitosamente"));
        QCOMPARE(textos[6], kCompactar);
        QCOMPARE(textos[7], QStringLiteral("La base de datos se compactó con éxito"));
        const QString falta = vigia.falta();
        QVERIFY2(falta.isEmpty(), qPrintable(falta));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // With no age type the build takes everybody; an empty selection says so.
    void todosYVacio()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        MensajesGuionados mensajes;
        frmExportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        marcar(control<QRadioButton>(&w, "optAnexo2_1"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbIPS"), kNombreIps));
        for (Respuesta r : {Respuesta::Si, Respuesta::Si, Respuesta::No, Respuesta::No, Respuesta::Si})
            mensajes.responder(r);
        iniciar(w);
        QCOMPARE(mensajes.textos().value(1), "Se construirá el Anexo2 con la información general, para TODOS los "
                                             "usuarios de la base de datos. NO RECOMENDABLE para bases de datos con "
                                             "ALTO volumen de información. " +
                                                 kSeguro);
        // Without an age filter the person aged 40 joins the two children. The two malformed
        // documents are still left out, so the count is 3 and not 5.
        QCOMPARE(valor("SELECT COUNT(*) FROM AnexoTecnico_2"), QStringLiteral("3"));
        QCOMPARE(w.mProcesados, qint64(3));

        // A band without persons: the clears and findings stay, the message says so.
        mensajes.limpiar();
        marcar(control<QRadioButton>(&w, "optTipoEdad_0"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbGrupoEdad"), QStringLiteral("Adultos (>=88 años)")));
        // This time the third answer clears the errors and the fourth keeps the annex. That is why
        // the three annex rows remain while the error table ends at 0, even though nobody matches
        // the band.
        for (Respuesta r : {Respuesta::Si, Respuesta::Si, Respuesta::No, Respuesta::Si})
            mensajes.responder(r);
        // The rejected rows' frame is showing: Alt+I also names its print button.
        clic(control<QPushButton>(&w, "cmdVerificar"));
        QCOMPARE(mensajes.textos().value(mensajes.textos().size() - 1), QStringLiteral("No existen usuarios con los criterios seleccionados"));
        QCOMPARE(valor("SELECT COUNT(*) FROM AnexoTecnico_2"), QStringLiteral("3"));
        QCOMPARE(valor("SELECT COUNT(*) FROM AnexoTecnico_2_Err"), QStringLiteral("0"));

        // Option 3 over a band without annex rows.
        mensajes.limpiar();
        marcar(control<QRadioButton>(&w, "optAnexo2_2"));
        mensajes.responder(Respuesta::Si);
        // The rejected rows' frame is showing: Alt+I also names its print button.
        clic(control<QPushButton>(&w, "cmdVerificar"));
        QCOMPARE(mensajes.textos().value(mensajes.textos().size() - 1),
                 QStringLiteral("No existen registros en el AnexoTecnico#2, con los criterios seleccioandos"));
        QVERIFY(mensajes.sinRespuesta().isEmpty());
    }

    // A failing build rolls back, reports, and says no success.
    void fallaConstruccion()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(escenario());
        QVERIFY(rechazar(QStringLiteral("AnexoTecnico_2"), QStringLiteral("INSERT")));
        MensajesGuionados mensajes;
        frmExportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        marcar(control<QRadioButton>(&w, "optAnexo2_1"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbIPS"), kNombreIps));
        // Four answers suffice: the failure ends the run before the compaction question, which
        // would need a fifth.
        for (Respuesta r : {Respuesta::Si, Respuesta::Si, Respuesta::No, Respuesta::No})
            mensajes.responder(r);
        iniciar(w);
        QVERIFY(!mensajes.vio(QStringLiteral("Proceso finalizado exitosamente")));
        QVERIFY(mensajes.ultimo()->texto.startsWith(
            QStringLiteral("Ha ocurrido un Error en frmExportarAnexo2(Construir_Anexo2)")));
        // The prepared data would produce findings for two documents. Finding none shows that the
        // failed build does not leave them behind.
        QCOMPARE(valor("SELECT COUNT(*) FROM AnexoTecnico_2_Err"), QStringLiteral("0"));
    }

    void listadoEImpresion()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugarAnexo());
        // Rows go straight into the error table, so the listing is tested without a build: ages 1
        // and 2 in years (unit 1) and 5 in months (unit 2). The age also serves as the document
        // number.
        for (const auto& e : QList<QPair<int, const char*>>{{1, "1"}, {2, "1"}, {5, "2"}})
            QVERIFY(ModUsrVacunacion::Insertar_Errores_Anexo2(kNombreIps, QStringLiteral("RC"),
                                                              QString::number(e.first), QStringLiteral("x"), e.first,
                                                              QString::fromLatin1(e.second), QStringLiteral("05"),
                                                              QStringLiteral("001"), QStringLiteral("2"), {}, 6,
                                                              ModUsrVacunacion::kTablaErroresAnexo));
        MensajesGuionados mensajes;
        frmExportarAnexo2 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        marcar(control<QRadioButton>(&w, "optAnexo2_1"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbIPS"), kNombreIps));
        auto* grid = control<QTableWidget>(&w, "grdDatos");
        // No age type: every row.
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(grid->rowCount(), 3);
        // No build ran in this window, so the count of accepted records stays at 0 although three
        // rejected rows are listed.
        QCOMPARE(w.mProcesados, qint64(0));
        QCOMPARE(control<QLabel>(&w, "lblmsg3")->text(),
                 QStringLiteral("Registros consistentes del proceso actual, que si se exportarán... 0"));
        // Simple age 5 months.
        marcar(control<QRadioButton>(&w, "optTipoEdad_1"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbUniEdad"), "Meses"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbEdadSimple"), "5"));
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(grid->rowCount(), 1);
        // The row inserted with unit 2 is listed with M, the letter for months.
        QCOMPARE(grid->item(0, 3)->text(), QStringLiteral("M"));
        // A band without rows: printing is disabled, the grid keeps its rows.
        marcar(control<QRadioButton>(&w, "optTipoEdad_0"));
        QVERIFY(escoger(control<QComboBox>(&w, "cmbGrupoEdad"), "Adultos (18 a 22 años)"));
        clic(control<QPushButton>(&w, "cmdConsultar"));
        QCOMPARE(mensajes.textos(), QStringList{"No existen registros inconsistentes en este grupo de edad"});
        QVERIFY(!control<QPushButton>(&w, "cmdImprimir")->isEnabled());
        // A band with rows, and its print.
        QVERIFY(escoger(control<QComboBox>(&w, "cmbGrupoEdad"), "Niños y niñas (1 a 2 años)"));
        clic(control<QPushButton>(&w, "cmdConsultar"));
        // The band matches on unit as well as number: ages 1 and 2 in years qualify, and the row
        // of 5 months does not.
        QCOMPARE(grid->rowCount(), 2);
        QVERIFY(escoger(control<QComboBox>(&w, "cmbDepto"), "ANTIOQUIA"));
        clic(control<QPushButton>(&w, "cmdImprimir"));
        ControlReporte& r = w.informe();
        QVERIFY(r.archivo().endsWith(QLatin1String("rpRechazados_Anexo2.rpt")));
        QCOMPARE(r.formula(0), ControlReporte::formulaVersion());
        QCOMPARE(r.formula(1), QStringLiteral("RangoEdad ='Niños y niñas (1 a 2 años)'"));
        QCOMPARE(r.formula(2), QStringLiteral("DptoRes ='ANTIOQUIA'"));
        // Criteria that were not chosen are still passed to the report, as empty text.
        QCOMPARE(r.formula(6), QStringLiteral("Etnia =''"));
        // The selection joins the age limits, the unit letter and the department code. The leading
        // and double spaces are part of the exact comparison.
        QCOMPARE(r.formulaSeleccion(),
                 QStringLiteral(" {AnexoTecnico_2_Err.EDAD} >= 1 AND  {AnexoTecnico_2_Err.EDAD} <= 2 AND  "
                                "{AnexoTecnico_2_Err.TIPOEDAD} ='A' AND  {AnexoTecnico_2_Err.CodDepto} ='05'"));
        bool ok = false;
        const QString texto = r.texto(&ok);
        QVERIFY2(ok, qPrintable(Err().descripcion));
        QVERIFY(texto.contains(QLatin1String("Total registros: 2")));
        // No band but a department: accepted, every age.
        marcar(control<QRadioButton>(&w, "optTipoEdad_1"));
        clic(control<QPushButton>(&w, "cmdImprimir"));
        QCOMPARE(r.formula(1), QStringLiteral("RangoEdad ='TODOS'"));
        QCOMPARE(r.formulaSeleccion(), QStringLiteral(" {AnexoTecnico_2_Err.CodDepto} ='05'"));
        QVERIFY(r.texto(&ok).contains(QLatin1String("Total registros: 3")));
        QVERIFY(ok);
        // The messages were never cleared in this test, so the one counted is the notice about the
        // empty band; the listings with rows and both prints added none.
        QCOMPARE(mensajes.textos().size(), 1);
    }
};

QTEST_MAIN(TstFrmExportarAnexo2)
#include "tst_frmExportarAnexo2.moc"
