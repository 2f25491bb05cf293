// The responsible-adult and extra-conglomerate windows of the vaccination window.
#include "BaseDatosPrueba.h"
#include "ConsultaReporte.h"
#include "ErrorActual.h"
#include "GeografiaPrueba.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "RegistroVacunacion.h"
#include "VentanaPrueba.h"
#include "frmUsuarios_Conglo.h"
#include "frmUsuarios_Resp.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QKeyEvent>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// Runs one statement on the global connection. A failure is logged with its SQL and the
// description in Err(), so a broken fixture names the statement and not just a failed QVERIFY.
bool sql(const QString& s, const QVariantList& v = {})
{
    if (!gConexion.ejecutar(s, v)) {
        qWarning("%s -> %s", qPrintable(s), qPrintable(Err().descripcion));
        return false;
    }
    return true;
}

// The scalar is converted with toLongLong(), which gives 0 for a value that cannot be read as a
// number.
qint64 contar(const QString& s, const QVariantList& v = {})
{
    return gConexion.escalar(s, v).toLongLong();
}

// Types a text key by key, accented letters included (the test library's own typing
// knows only ASCII).
void teclear(QWidget* w, const QString& texto)
{
    // One key press is sent per character, because the name boxes filter and convert while the
    // user types; setText() would not send key events.
    for (const QChar c : texto) {
        // For ASCII letters Qt's key code is the upper-case character: 'a' becomes 65, which is
        // Qt::Key_A. 'í' is 237, so it goes out as Key_unknown and the box sees it through the
        // event's text alone.
        const int tecla = c.unicode() < 128 ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent tecleo(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        // sendEvent() delivers at once and does not take ownership, so the event can live on the
        // stack and the text is up to date on return.
        QApplication::sendEvent(w, &tecleo);
    }
}

// The person handed to both windows, built in memory and not read from the table. Its conglomerate
// is C1 while the row inserted by datos() says C2; the conglomerate test uses that difference to
// see whether closing wrote the person's row.
PacienteActual persona()
{
    PacienteActual p;
    p.gCodTipoId = "RC";
    p.txtDocIdentidad = "1234567890";
    p.txtNombre1 = "LUZ";
    p.txtApellido1 = "ROJAS";
    p.txtApellido2 = "DIAZ";
    p.gCodConglomerado = "C1";
    return p;
}

// Needs an open connection, since the inserts go through gConexion. The && chain stops at the
// first insert that fails and the caller's QVERIFY reports it.
bool datos()
{
    // The reset comes before the two user values, so that they are what the windows find.
    ReiniciarGlobales();
    gUsuario = "LUIS";
    gNombreUsuario = "LUIS PEREZ";
    return municipioDePrueba() &&
           sql("INSERT INTO tblTiposParentesco (strCodParentesco, strNomParentesco) VALUES ('01', 'MADRE')") &&
           sql("INSERT INTO tblTiposParentesco (strCodParentesco, strNomParentesco) VALUES ('02', 'PADRE')") &&
           sql("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C1', 'PRINCIPAL')") &&
           sql("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C2', 'BARRIO DOS')") &&
           sql("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C3', 'BARRIO TRES')") &&
           sql("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1, strCodConglomerado) VALUES "
               "('1234567890', 'RC', 'LUZ', 'ROJAS', 'C2')");
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for its
// namesake. Both tests open the database, load datos() and script the messages before they build a
// window, because the windows read the tables and show messages as they open.
class TstFrmUsuariosResp : public QObject {
    Q_OBJECT
private slots:
    // Called after each row, even when a failed check returned early, so the next row does not
    // inherit globals or an open connection.
    void cleanup()
    {
        ReiniciarGlobales();
        gConexion.cerrar();
    }

    void responsable_data() { VK_DATOS_MOTORES(); }
    void responsable()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        MensajesGuionados m;
        const PacienteActual p = persona();
        {
            // The inner block destroys this window before the second one is built, so what the
            // second shows must come from the database.
            frmUsuarios_Resp w(p);
            w.show();
            QCOMPARE(w.windowTitle(), QStringLiteral("Responsable del usuario actual"));
            QCOMPARE(control<QLineEdit>(&w, "txtDoc_Usr")->text(), QStringLiteral("RC-1234567890"));
            // Surnames come first. The space at the end is part of the expected text: persona()
            // sets no second name.
            QCOMPARE(control<QLineEdit>(&w, "txtNom_Usr")->text(), QStringLiteral("ROJAS DIAZ LUZ "));
            QComboBox* tipos = control<QComboBox>(&w, "cmbTipoDoc_Resp");
            // findText() gives -1 for a missing entry. These four document types must not be
            // offered for a responsible adult.
            for (const char* fuera : {"CERTIFICADO NACIDO VIVO", "REGISTRO CIVIL", "NUMERO UNICO DE IDENTIFICACION",
                                      "MENOR SIN IDENTIFICACION"})
                QCOMPARE(tipos->findText(QLatin1String(fuera)), -1);
            // Guards the loop above, which an empty list would also pass.
            QVERIFY(tipos->findText(QStringLiteral("CEDULA CIUDADANIA")) >= 0);
            QCOMPARE(control<QComboBox>(&w, "cmbEtnia")->currentText(), QStringLiteral("OTRAS ETNIAS"));
            QVERIFY(control<QRadioButton>(&w, "optDesplazado_0")->isChecked());
            // Required fields in order, by Enter.
            QTest::keyClick(&w, Qt::Key_Return);
            // From here each step fills just the field the last message asked for, so the next
            // Enter gets past that check and stops at the following one.
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Debe seleccionar el vínculo"));
            elegir(control<QComboBox>(&w, "cmbVinculo"), QStringLiteral("MADRE"));
            QTest::keyClick(&w, Qt::Key_Return);
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Debe seleccionar el tipo de Documento del responsable"));
            elegir(tipos, QStringLiteral("CEDULA CIUDADANIA"));
            QTest::keyClick(&w, Qt::Key_Return);
            QCOMPARE(m.ultimo()->texto,
                     QStringLiteral("Debe suministrar el numero del documento de identidad del responsable"));
            // Typed as keys so that the box can drop the letter: "43a21" leaves 4321, the number
            // expected later in the stored row.
            QTest::keyClicks(control<QLineEdit>(&w, "txtDocIdentidad_Resp"), QStringLiteral("43a21"));
            QTest::keyClick(&w, Qt::Key_Return);
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Debe suministrar el primer nombre del responsable"));
            // The space and the accented letter are dropped and the rest goes to upper case: m, a,
            // r, a gives MARA.
            teclear(control<QLineEdit>(&w, "txtNombre1_Resp"), QStringLiteral("ma ría"));
            QCOMPARE(control<QLineEdit>(&w, "txtNombre1_Resp")->text(), QStringLiteral("MARA"));
            QTest::keyClick(&w, Qt::Key_Return);
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Debe suministrar el primer apellido del responsable"));
            control<QLineEdit>(&w, "txtApellido1_Resp")->setText(QStringLiteral("DIAZ"));
            // The relationship chosen last, with the focus still on its list.
            control<QComboBox>(&w, "cmbVinculo")->setFocus();
            // Replaces MADRE (01) by PADRE (02), so the stored code shows whether the last choice
            // was taken although the list never lost the focus.
            elegir(control<QComboBox>(&w, "cmbVinculo"), QStringLiteral("PADRE"));
            // The answer is queued before the key, because the question is asked while keyClick()
            // is still running.
            m.responder(Respuesta::Si);
            QTest::keyClick(&w, Qt::Key_Return);
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Transacción exitosa"));
            const auto f = gConexion.primeraFila("SELECT * FROM tblUsuarios_Resp WHERE strCodTipoId = 'RC'");
            QVERIFY(f);
            QCOMPARE(f->texto(u"strCodParentesco"), QStringLiteral("02"));
            QCOMPARE(f->texto(u"strCodTipoId_Resp"), QStringLiteral("CC"));
            QCOMPARE(f->texto(u"strNumDoc_Resp"), QStringLiteral("4321"));
            // The test never touches cmbEtnia, so 6 is what is stored for the preselected OTRAS
            // ETNIAS.
            QCOMPARE(f->entero(u"strEtnia"), 6);
            QVERIFY(!f->logico(u"logDesplazado"));
            // The text is compared whole, including the missing space between "usuario" and RC.
            QCOMPARE(contar("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?",
                            {QStringLiteral("Ingresó datos del responsable del usuarioRC 1234567890")}),
                     1);
            // A second save modifies the row.
            control<QRadioButton>(&w, "optDesplazado_1")->setChecked(true);
            m.responder(Respuesta::Si);
            clic(control<QPushButton>(&w, "cmdGrabar"));
            // Still one row: the second save updated it, and the log line below has its own
            // wording.
            QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios_Resp"), 1);
            QCOMPARE(contar("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?",
                            {QStringLiteral("Actualizó datos del responsable del usuarioRC 1234567890")}),
                     1);
            // Esc does nothing.
            QTest::keyClick(&w, Qt::Key_Escape);
            QVERIFY(w.isVisible());
        }
        // Opening again shows the stored responsible.
        frmUsuarios_Resp w(p);
        // This window is never shown, so the stored values must already be in place when the
        // constructor returns.
        QCOMPARE(control<QComboBox>(&w, "cmbVinculo")->currentText(), QStringLiteral("PADRE"));
        QCOMPARE(control<QComboBox>(&w, "cmbTipoDoc_Resp")->currentText(), QStringLiteral("CEDULA CIUDADANIA"));
        QCOMPARE(control<QLineEdit>(&w, "txtNombre1_Resp")->text(), QStringLiteral("MARA"));
        // The value of the second save; the first one had stored false.
        QVERIFY(control<QRadioButton>(&w, "optDesplazado_1")->isChecked());
        // Checked last so that it covers the questions of both windows.
        QVERIFY(m.sinRespuesta().isEmpty());
    }

    void conglomerados_data() { VK_DATOS_MOTORES(); }
    // Three windows work in turn on one database: the first leaves one extra conglomerate, the
    // second adds another and closes, the third deletes it. Each block relies on the rows left by
    // the one before.
    void conglomerados()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        QVERIFY(datos());
        MensajesGuionados m;
        const PacienteActual p = persona();
        const QString cargando = QStringLiteral("Cargando conglomerados asociados al usuario actual");
        {
            frmUsuarios_Conglo w(p);
            w.show();
            // The whole list is compared, so opening must show this message and no other.
            QCOMPARE(m.textos(), QStringList{cargando});
            QComboBox* lista = control<QComboBox>(&w, "cmbConglomerado");
            QCOMPARE(lista->findText(QStringLiteral("PRINCIPAL")), -1);  // the main one is not offered
            QTableWidget* grid = control<QTableWidget>(&w, "grdConglomerados");
            // Nothing is selected yet, so the delete, Esc and Enter stop at their own messages
            // without asking for confirmation.
            clic(control<QPushButton>(&w, "cmdEliminar"));
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Debe seleccionar un conglomerado para eliminar"));
            QTest::keyClick(&w, Qt::Key_Escape);
            QCOMPARE(m.ultimo()->texto, QStringLiteral("No existen conglomerados adicionales para este usuario"));
            QTest::keyClick(&w, Qt::Key_Return);
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Debe seleccionar el conglomerado"));
            // Add by Enter with the list still focused.
            lista->setFocus();
            elegir(lista, QStringLiteral("BARRIO DOS"));
            m.responder(Respuesta::Si);
            QTest::keyClick(&w, Qt::Key_Return);
            // Searched among the messages seen, because the reload after the insert shows the
            // loading message last.
            QVERIFY(m.vio(QStringLiteral("Conglomerado asociado exitosamente")));
            QCOMPARE(m.ultimo()->texto, cargando);
            QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("C2"));
            m.responder(Respuesta::Si);
            QTest::keyClick(&w, Qt::Key_Return);
            QCOMPARE(m.ultimo()->texto, QStringLiteral("Este conglomerado ya esta asociado al usuario"));
            // The repeated C2 was refused, so the table still holds the single row.
            QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios_Conglo"), 1);
            clic(control<QPushButton>(&w, "cmdCerrar"));
        }
        // One extra conglomerate: closing writes nothing.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strCodConglomerado = 'C2'"), 1);
        {
            frmUsuarios_Conglo w(p);
            elegir(control<QComboBox>(&w, "cmbConglomerado"), QStringLiteral("BARRIO TRES"));
            m.responder(Respuesta::Si);
            clic(control<QPushButton>(&w, "cmdAdicionar"));
            QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios_Conglo"), 2);
            // The print lists this person's extra conglomerates only.
            QVERIFY(sql("INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strNombre1, strApellido1) VALUES ('9', 'CC', "
                        "'OTRA', 'PERSONA')"));
            // C4 belongs to the other person alone, so its name in the printed text would mean the
            // selection did not filter.
            QVERIFY(sql("INSERT INTO tblConglomerados (strCod, strNom) VALUES ('C4', 'BARRIO AJENO')"));
            QVERIFY(sql("INSERT INTO tblUsuarios_Conglo (strCodTipoId, strNumDoc, strCodConglomerado) VALUES ('CC', '9', 'C4')"));
            instalarFuenteReportes();
            w.cmdImprimir_Click();
            // The formula is compared exactly, leading space included.
            QCOMPARE(w.informe().formulaSeleccion(),
                     QStringLiteral(" {tblUsuarios_Conglo.strCodTipoId} = 'RC' AND {tblUsuarios_Conglo.strNumDoc} = "
                                    "'1234567890'"));
            bool ok = false;
            const QString informe = w.informe().texto(&ok);
            // On failure the error and the text obtained so far are printed together.
            QVERIFY2(ok, qPrintable(Err().descripcion + informe));
            QVERIFY(informe.contains(QStringLiteral("BARRIO DOS")));
            QVERIFY(informe.contains(QStringLiteral("BARRIO TRES")));
            QVERIFY(!informe.contains(QStringLiteral("BARRIO AJENO")));
            QVERIFY(informe.contains(QStringLiteral("RC-1234567890")));
            w.show();
            w.close();  // the close box
        }
        // With two extra conglomerates, closing does write: the person's row goes from the C2 of
        // datos() to the C1 held by persona().
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strCodConglomerado = 'C1'"), 1);
        {
            frmUsuarios_Conglo w(p);
            QTableWidget* grid = control<QTableWidget>(&w, "grdConglomerados");
            // The order of the two rows is not assumed; column 1 holds the name, and BARRIO TRES
            // is looked for in row 0, else taken from row 1.
            const int fila = grid->item(0, 1)->text() == QLatin1String("BARRIO TRES") ? 0 : 1;
            grid->setCurrentCell(fila, 0);
            m.responder(Respuesta::Si);
            clic(control<QPushButton>(&w, "cmdEliminar"));
            QVERIFY(m.vio(QStringLiteral("¿ Esta seguro de eliminar el conglomerado BARRIO TRES ?")));
            QVERIFY(m.vio(QStringLiteral("Conglomerado eliminado exitosamente")));
            // C3 is the code of BARRIO TRES, the conglomerate named in the question.
            QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios_Conglo WHERE strCodConglomerado = 'C3'"), 0);
        }
        QVERIFY(m.sinRespuesta().isEmpty());
    }
};

// Creates the application object that widgets need and runs the slots. The moc output is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstFrmUsuariosResp)
#include "tst_frmUsuarios_Resp.moc"
