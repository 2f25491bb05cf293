// The windows of the duplicated persons, of the inconsistent dates and of the
// applied-dose recount, driven as a user does.
#include "BaseDatosPrueba.h"
#include "FixturaCorrecciones.h"
#include "MensajesGuionados.h"
#include "frmDuplicidades.h"
#include "frmInconsistenciasHistorias.h"
#include "frmRecalcularDosisAplicadas.h"
#include "reportes/VentanaReporte.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <functional>
#include <utility>

using namespace vk;
using namespace vk::prueba;

namespace {

// Compared as a whole string, so the space before the line break and the unaccented words are part
// of what must match.
const QString kInicio = QStringLiteral("Se buscaran todos los usuarios duplicados por Nombres y Fecha de Nacimiento. \n"
                                       "Presione tecla para iniciar la busqueda");
// The copy test expects this twice in a row after ">>", and once after a successful delete.
const QString kRecargar = QStringLiteral("Presione tecla para Cargar las duplicidades");

// True only for exactly one row with this description: a missing entry fails, and so does one
// written twice. The match is on the full text, including the trailing space the delete's entry
// ends with.
bool registrada(const QString& descripcion)
{
    return contar("SELECT COUNT(*) FROM tblTransacciones_Usrs WHERE strDescripcion = ?", {descripcion}) == 1;
}

// The scripted messages, but before the first question is answered `alPreguntar`
// runs: what another workstation does while the user reads it.
class MensajesConOtroPuesto : public MensajesGuionados {
public:
    // Left empty, the class behaves like its base. A test assigns it once the window is open, so
    // the messages of the opening cannot set it off.
    std::function<void()> alPreguntar;
    // Runs the hook first and then hands the message to the script, so the text is still recorded
    // and the answer still comes from what the test queued with `responder`.
    Respuesta mostrar(const QString& texto, Icono icono, Botones botones, const QString& titulo) override
    {
        // A message with only an Accept button is no question and leaves the hook waiting.
        // std::exchange empties the member before the call, so the hook runs once, even if another
        // question appears while it is running.
        if (botones != Botones::Aceptar && alPreguntar)
            std::exchange(alPreguntar, {})();
        return MensajesGuionados::mostrar(texto, icono, botones, titulo);
    }
};

// Closes the report window a print opened, so it does not stay on screen into the next steps.
void cerrarReporte(ControlReporte& c)
{
    // Without a report window the pointer is null and there is nothing to close.
    if (c.ventana())
        c.ventana()->close();
}

}  // namespace

// Each test builds its message script before its window, because opening a window may already show
// messages. Locals die in reverse order, so the window also goes first and never outlives the
// script that answers it. The database object is a member, shared by the tests and opened by
// `init`.
class TstFrmCorrecciones : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    // Qt Test calls this slot before each test function; if a check here fails, that function is
    // not run.
    void init()
    {
        reiniciarTodo();
        // These values come back in the expectations: '057' is the country looked up in the
        // recount tests, OPERARIA is the strGUI that marks the user's rows in the print tables,
        // and HOSPITAL DE PRUEBA must appear in the report's INSTITUCION formula.
        gCodPais = QStringLiteral("057");
        gNombreUsuario = QStringLiteral("OPERARIA");
        gUsuario = QStringLiteral("OPERARIA");
        gInstitucion = QStringLiteral("HOSPITAL DE PRUEBA");
        instalarFuenteReportes();
        ControlReporte::fijarUsuarioSesion(gUsuario);
        // No test here has a _data function, so each runs once, on this engine.
        QVERIFY(bd.abrir(kMotorEscritorio));
        // The chain stops at the first part that fails, so later parts are not inserted on top of
        // an incomplete base.
        QVERIFY(instituciones() && mpioDos() && vacunasCorreccion());
    }

    // ------------------------------------------------------------ duplicated persons

    void sinDuplicados()
    {
        // A single person cannot be anyone's duplicate, so the search must come back empty.
        QVERIFY(persona(personaNum("1")));
        MensajesGuionados m;
        VentanaAbierta<frmDuplicidades> v;
        // Both messages are there without a click: the search runs as part of opening the window.
        QCOMPARE(m.textos(), (QStringList{kInicio, "No existen duplicidades en su base de datos."}));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("FELICITACIONES"));
        QCOMPARE(m.ultimo()->icono, Icono::Informacion);
    }

    // Five persons make two groups: 1, 2 and 3 with the same default data, and 4 and 5 with a
    // changed surname and no second name. The first covers the limit of two persons, the second
    // the values that are awkward in a query.
    void tresVeces()
    {
        for (const char* n : {"1", "2", "3"})
            QVERIFY(persona(personaNum(n)));
        // Both persons get the same changes, so they still match each other but no longer match
        // the first three. An apostrophe ends a text literal early when it is pasted into SQL, and
        // a comparison with = never matches a null, so each needs care when the group's persons
        // are looked up.
        PersonaCorreccion a = personaNum("4"), b = personaNum("5");
        a.apellido1 = b.apellido1 = "O'NEILL";
        a.nombre2 = b.nombre2 = QVariant();
        QVERIFY(persona(a) && persona(b));
        MensajesGuionados m;
        VentanaAbierta<frmDuplicidades> v;
        // The label counts groups and not persons: five persons give 2.
        QCOMPARE(v.w.lblNumDupli->text(), QStringLiteral("Numero de Duplicidades: 2"));
        // The group with an apostrophe and a null second name loads its persons.
        const int oneill = celda(v.w.grdDupli, 0, 1) == "O'NEILL" ? 0 : 1;
        // The row was found by its surname, so the test does not depend on the order in which the
        // groups are listed.
        clicCelda(v.w.grdDupli, oneill, 1);
        QCOMPARE(v.w.grdDupli_det->rowCount(), 2);
        // Column 0 holds the mark of the chosen row.
        QCOMPARE(celda(v.w.grdDupli, oneill, 0), QStringLiteral("*"));
        m.limpiar();
        // With two groups the rows are 0 and 1, so 1 - oneill is the other one whichever came
        // first.
        clicCelda(v.w.grdDupli, 1 - oneill, 1);
        QCOMPARE(m.textos(), QStringList{"Este usuario existe 3 Veces, por ahora solo podra depurar los dos primeros"});
        // All three persons are listed, although only the first two can be worked on.
        QCOMPARE(v.w.grdDupli_det->rowCount(), 3);
        QCOMPARE(v.w.fraVacunas1->title(), QStringLiteral("Informacion registrada de RC-1"));
        m.limpiar();
        // Row 2 is the third person. Its click must be refused and, as checked below, leave no
        // mark in column 0.
        clicCelda(v.w.grdDupli_det, 2, 1);
        QCOMPARE(m.textos(), QStringList{"Por ahora este registro no se puede eliminar, porque solo esta visible la "
                                         "información relacionada con los dos primeros registros"});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(celda(v.w.grdDupli_det, 2, 0), QString());

        // The print: the user's rows of the grouped query and the three formulas.
        QVERIFY(fijar("INSERT INTO tmp_Dupli (APELLIDO1, CANT, strGUI) VALUES ('AJENO', 2, 'OTRO')"));
        m.limpiar();
        clic(v.w.cmdImprimir);
        QVERIFY2(m.textos() == QStringList{"Presione tecla para visualizar el reporte"}, qPrintable(m.textos().join("|")));
        // One row for each group. The other user's row must survive the print, and its surname
        // must not reach the report text.
        QCOMPARE(contar("SELECT COUNT(*) FROM tmp_Dupli WHERE strGUI = 'OPERARIA'"), 2);
        QCOMPARE(contar("SELECT COUNT(*) FROM tmp_Dupli WHERE strGUI = 'OTRO'"), 1);
        QVERIFY(v.w.crpInforme.archivo().endsWith("rpDuplicidades.rpt"));
        QCOMPARE(v.w.crpInforme.formula(1), QStringLiteral("INSTITUCION = 'HOSPITAL DE PRUEBA'"));
        QCOMPARE(v.w.crpInforme.formula(2),
                 QStringLiteral("TITULO_FUENTE_DUPLICIDAD = 'DUPLICIDADES EN USUARIOS DE VACUNACION'"));
        // Only the start is compared, so a change of version number does not break the test.
        QVERIFY(v.w.crpInforme.formula(0).startsWith("VERSION = 'VAKELOR "));
        const QString texto = v.w.crpInforme.texto();
        QVERIFY2(texto.contains("O'NEILL") && !texto.contains("AJENO"), qPrintable(texto));
        cerrarReporte(v.w.crpInforme);
    }

    // ">>" then Delete on the first person, from the keyboard.
    void copiarYEliminar()
    {
        // Person 1 has doses 1 and 2 and a contraindication; person 2 has only dose 2, on another
        // day. The test goes through the refusal, the copy, and the delete that the copy makes
        // possible.
        PersonaCorreccion d = personaNum("1"), s = personaNum("2");
        QVERIFY(persona(d) && persona(s));
        QVERIFY(dosisDe("RC", "1", "VI0703", 1, "2014/01/01") && dosisDe("RC", "1", "VI0703", 2, "2014/03/01"));
        // Same dose number as one of person 1, but a day later: the copy must recognise it by its
        // number and not add it again.
        QVERIFY(dosisDe("RC", "2", "VI0703", 2, "2014/03/02"));
        QVERIFY(fijar("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento) VALUES ('1', 'RC', 'E001')"));
        MensajesGuionados m;
        VentanaAbierta<frmDuplicidades> v;
        clicCelda(v.w.grdDupli, 0, 1);
        QVERIFY(v.w.cmdAditodo->isEnabled());
        QCOMPARE(v.w.grdHistoria1->rowCount(), 2);
        // Delete before the copy: refused, nothing changes.
        const QStringList antes = instantanea("tblHistoria_Vac");
        m.limpiar();
        // Only the current cell is moved, without a click, so the Delete key acts on the row
        // reached from the keyboard.
        v.w.grdDupli_det->setCurrentCell(0, 1);
        pulsarSuprimir(v.w.grdDupli_det);
        // No answer was queued, as the refusal must come before any question is asked.
        QCOMPARE(m.textos(), QStringList{"El usuario RC 1 tiene vacunas o contraindicaciones que el otro usuario no "
                                         "tiene. Cópielas primero con >> o <<."});
        QCOMPARE(instantanea("tblHistoria_Vac"), antes);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios"), 2);

        m.limpiar();
        // The answer is queued before the click, because the question is shown and answered while
        // the click is still being handled.
        m.responder(Respuesta::Si);
        clic(v.w.cmdAditodo);
        QVERIFY(m.textos().first().startsWith("Toda la información del usuario RC 1 Se copiará al usuario RC 2\n"));
        // The first message is the question, checked above by its beginning, so the comparison
        // starts at the second.
        QCOMPARE(m.textos().mid(1), (QStringList{kRecargar, kRecargar}));
        // Person 2 had dose 2 and receives dose 1, which makes 2 rows; copying both without
        // looking would give 3.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '2'"), 2);
        QCOMPARE(contar("SELECT COUNT(*) FROM tblContrainPreca WHERE strNumDoc = '2'"), 1);
        QCOMPARE(v.w.grdDupli_det->rowCount(), 1);  // back to the list of groups

        // The copy reloaded the list of groups, so the group has to be chosen again before its
        // persons can be deleted.
        clicCelda(v.w.grdDupli, 0, 1);
        m.limpiar();
        m.responder(Respuesta::Si);
        v.w.grdDupli_det->setCurrentCell(0, 1);
        pulsarSuprimir(v.w.grdDupli_det);
        // Now person 2 lacks nothing, so the refusal gives way to the question, which names both
        // kinds of records. After the delete one person is left, hence the last message.
        QCOMPARE(m.textos(), (QStringList{"Este usuario tiene aplicaciones de vacunas y Contraindicaciones registradas. "
                                          "¿ Eliminar de todas maneras ?",
                                          "Usuario RC 1 Eliminado exitosamente.", kRecargar,
                                          "No existen duplicidades en su base de datos."}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios WHERE strNumDoc = '1'"), 0);
        // Deleting person 1 must not take the copied doses away from person 2.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '2'"), 2);
        QVERIFY(registrada("ELIMINO INFORMACION DEL USUARIO RC 1 POR DUPLICIDAD "));
    }

    // While the delete's question waits, another workstation records for person 1 a
    // dose that person 2 lacks: the delete refuses with the window's message (after
    // its rollback) and every table stays as the other workstation left it.
    void eliminarTrasDosisDeOtroPuesto()
    {
        QVERIFY(persona(personaNum("1")) && persona(personaNum("2")));
        // Both persons have dose 1, so nothing is missing when Delete is pressed and the window
        // gets as far as its question.
        QVERIFY(dosisDe("RC", "1", "VI0703", 1, "2014/01/01") && dosisDe("RC", "2", "VI0703", 1, "2014/01/02"));
        const QStringList tablas{"tblHistoria_Vac", "tblContrainPreca", "tblUsuarios", "tblCitas",
                                 "tblTransacciones_Usrs"};
        // Filled inside the hook, after the other workstation's insert, so the final comparison is
        // against that state and not against the one the test began with.
        QList<QStringList> antes;
        MensajesConOtroPuesto m;
        VentanaAbierta<frmDuplicidades> v;
        clicCelda(v.w.grdDupli, 0, 1);
        m.alPreguntar = [&] {
            // A connection of its own makes the insert come from outside the window's connection,
            // as from another workstation.
            Conexion otra;
            QVERIFY(bd.abrirOtra(otra));
            QVERIFY(otra.ejecutar("INSERT INTO tblHistoria_Vac (strCodPrestador, strNumDoc, strCodTipoId, strCodVacuna,"
                                  " strCodTipoApli, intValorApli, strFechaVacuna, logAplic, strCodBiol) VALUES"
                                  " (?, '1', 'RC', 'VI0703', 'D', 2, '2014/03/01', FALSE, 'B1')",
                                  {kIps}));
            otra.cerrar();
            for (const QString& t : tablas)
                antes << instantanea(t);
        };
        m.limpiar();
        m.responder(Respuesta::Si);
        v.w.grdDupli_det->setCurrentCell(0, 1);
        pulsarSuprimir(v.w.grdDupli_det);
        // The question still comes first, so the refusal that follows proves that the missing
        // doses are looked for again after the Yes.
        QCOMPARE(m.textos(), (QStringList{"Este usuario tiene aplicaciones de vacunas registradas. ¿ Eliminar de todas "
                                          "maneras ?",
                                          "El usuario RC 1 tiene vacunas o contraindicaciones que el otro usuario no "
                                          "tiene. Cópielas primero con >> o <<."}));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // Proves that the hook ran to its end, and keeps the index below within the list.
        QCOMPARE(antes.size(), tablas.size());
        for (int i = 0; i < tablas.size(); ++i)
            QCOMPARE(instantanea(tablas[i]), antes[i]);
        // The dose from the start and the one added during the question: 1 + 1 = 2.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strNumDoc = '1'"), 2);
    }

    // A failing delete is rolled back and reported; no success follows.
    void eliminarFallido()
    {
        QVERIFY(persona(personaNum("1")) && persona(personaNum("2")));
        // Neither person has doses or contraindications, so no earlier refusal can hide the
        // failure this prepares in the delete itself.
        QVERIFY(rechazar("tblUsuarios", "DELETE"));
        MensajesGuionados m;
        VentanaAbierta<frmDuplicidades> v;
        clicCelda(v.w.grdDupli, 0, 1);
        m.limpiar();
        m.responder(Respuesta::Si);
        // Row 1 is the second person; the other delete tests use the first.
        v.w.grdDupli_det->setCurrentCell(1, 1);
        pulsarSuprimir(v.w.grdDupli_det);
        QCOMPARE(m.vistos().size(), 2);
        // Only the beginning is compared, since the rest depends on the error reported.
        QVERIFY(m.ultimo()->texto.startsWith("Ha ocurrido un Error en frmDuplicidades(grdDupli_det_KeyDown)"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblUsuarios"), 2);
        // The log must not speak of a delete that was undone.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblTransacciones_Usrs"), 0);
    }

    // ------------------------------------------------------------ inconsistent dates

    void fechasInconsistentes()
    {
        QVERIFY(persona(personaNum("1")));  // born 2013/10/01
        // One dose without a date and one whose month and day lack their zero: neither has the
        // form 2013/05/07, so both must be listed.
        QVERIFY(dosisDe("RC", "1", "VI0703", 1, "", false, kIps, "B1"));
        QVERIFY(dosisDe("RC", "1", "VI0703", 2, "2013/5/7", false, kIps, "B1"));
        MensajesGuionados m;
        VentanaAbierta<frmInconsistenciasHistorias> v;
        // This option only announces itself as in development; the test then goes back to option 0
        // for the real list.
        clic(v.w.optInconsis[2]);
        clic(v.w.cmdConsultar);
        QCOMPARE(m.textos(), QStringList{"Proceso en desarrollo"});
        clic(v.w.optInconsis[0]);
        m.limpiar();
        // Nothing selected.
        clic(v.w.cmdGrabar);
        QCOMPARE(m.textos(), QStringList{"No ha seleccionado ningún registro para actualizar"});
        clic(v.w.cmdConsultar);
        QCOMPARE(v.w.txtNumRegs->text(), QStringLiteral("2"));
        QVERIFY(v.w.cmdReporte->isEnabled());
        const int fila = celda(v.w.grdInconsistencias, 0, 10).isEmpty() ? 1 : 0;  // the "2013/5/7" row
        clicCelda(v.w.grdInconsistencias, fila, 1);
        // The stored text is shown as it is, without being put in order.
        QCOMPARE(v.w.txtFecha->text(), QStringLiteral("2013/5/7"));
        // The cases follow the order of the checks, and each gets past those before it. In
        // 2013/02/31 month and day are within their ranges but the day does not exist; 2013/09/30
        // exists but is one day before the birth on 2013/10/01. A "-" counts as a month out of
        // range, not as a missing one.
        const struct {
            const char *ano, *mes, *dia, *mensaje;
        } casos[] = {
            {"", "", "", "Debe registrar el año "},
            {"2014", "", "", "Debe registrar el mes "},
            {"2014", "13", "", "El mes debe estar entre 1 y 12"},
            {"2014", "-", "", "El mes debe estar entre 1 y 12"},
            {"2014", "05", "", "Debe registrar el día "},
            {"2014", "05", "32", "El día debe estar entre 1 y 31"},
            {"2014", "05", "00", "El día debe estar entre 1 y 31"},
            {"2013", "02", "31", "La fecha digitada no es válida"},
            {"2013", "09", "30", "La fecha de vacunación debe ser mayor o igual que la fecha de nacimiento del usuario"},
        };
        // All three boxes are written on each turn, so nothing stays from the previous case, and
        // the chosen row must outlast every refusal. setText does not go through a validator, so
        // even "-" reaches the window's own checks.
        for (const auto& c : casos) {
            v.w.txtAno->setText(c.ano);
            v.w.txtMes->setText(c.mes);
            v.w.txtDia->setText(c.dia);
            m.limpiar();
            atajo(&v.w, Qt::Key_A);
            // Exactly one message: the checks stop at the first that fails.
            QCOMPARE(m.textos(), QStringList{QString::fromUtf8(c.mensaje)});
        }
        const QStringList antes = instantanea("tblHistoria_Vac");
        QCOMPARE(instantanea("tblHistoria_Vac"), antes);
        // Month and day are typed without zeros on purpose; the stored date must be 2014/05/07.
        v.w.txtAno->setText("2014");
        v.w.txtMes->setText("5");
        v.w.txtDia->setText("7");
        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(&v.w, Qt::Key_A);
        QCOMPARE(m.textos(), (QStringList{"¿ Está seguro que la nueva fecha de vacunación es la correcta ?",
                                          "Actualización exitosa"}));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strFechaVacuna = '2014/05/07'"), 1);
        // The list was loaded again: of the 2 rows, only the dose without a date remains, and the
        // details of the corrected one are cleared.
        QCOMPARE(v.w.txtNumRegs->text(), QStringLiteral("1"));
        QVERIFY(v.w.txtUsuario->text().isEmpty());

        // The print of the list.
        m.limpiar();
        clic(v.w.cmdReporte);
        // Only the row still listed is printed, under the user's own mark.
        QCOMPARE(contar("SELECT COUNT(*) FROM tmp_Inconsistencias WHERE strGUI = 'OPERARIA'"), 1);
        QVERIFY(v.w.crpInforme.archivo().endsWith("rpInconsistenciasVacunas.rpt"));
        QCOMPARE(v.w.crpInforme.formula(2), QStringLiteral("TIPO = 'FORMATO FECHA'"));
        QCOMPARE(v.w.crpInforme.formula(3), QStringLiteral("IPS = ' '"));
        QVERIFY(v.w.crpInforme.texto().contains("PEREZ GOMEZ ANA MARIA"));
        cerrarReporte(v.w.crpInforme);
    }

    // Corrects a birth date instead of a dose date. Choosing the table option loads the list by
    // itself, without the query button.
    void fechasNacimiento()
    {
        PersonaCorreccion p = personaNum("1");
        p.nacimiento = "2013/1/5";
        QVERIFY(persona(p));
        MensajesGuionados m;
        VentanaAbierta<frmInconsistenciasHistorias> v;
        clic(v.w.optTabla[1]);
        QCOMPARE(v.w.txtNumRegs->text(), QStringLiteral("1"));
        clicCelda(v.w.grdInconsistencias, 0, 1);
        // A switch of table leaves the boxes: the correction is refused then.
        clic(v.w.optTabla[0]);
        // A valid date is typed so that the refusal can only come from the lost selection.
        v.w.txtAno->setText("2013");
        v.w.txtMes->setText("01");
        v.w.txtDia->setText("05");
        m.limpiar();
        clic(v.w.cmdGrabar);
        QCOMPARE(m.textos(), QStringList{"No ha seleccionado ningún registro para actualizar"});
        clic(v.w.optTabla[1]);
        clicCelda(v.w.grdInconsistencias, 0, 1);
        v.w.txtAno->setText("2013");
        v.w.txtMes->setText("01");
        v.w.txtDia->setText("05");
        m.limpiar();
        // Printing between choosing and saving must lose neither the chosen row nor the typed
        // date, as the save below relies on both.
        clic(v.w.cmdReporte);
        QCOMPARE(v.w.crpInforme.formula(2), QStringLiteral("TIPO = 'FORMATO FECHA'"));
        // The report shows the date as stored, before its correction.
        QVERIFY(v.w.crpInforme.texto().contains("2013/1/5"));
        cerrarReporte(v.w.crpInforme);
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(v.w.cmdGrabar);
        // Takes just the second message: the first is the question, and the last is compared
        // further down.
        QCOMPARE(m.textos().mid(1, 1), QStringList{"Actualización exitosa"});
        QCOMPARE(texto1("SELECT dtmFecNac FROM tblUsuarios"), QStringLiteral("2013/01/05"));
        // The birth-date list is loaded again: nothing left.
        QCOMPARE(m.textos().last(),
                 QStringLiteral("No existen registros con fechas de nacimiento inconsistentes, con los criterios "
                                "especificados"));
    }

    // ------------------------------------------------------------ applied-dose recount

    void recalcularLugar()
    {
        QVERIFY(fijar("UPDATE tblPrestador SET logActiva = TRUE"));
        MensajesGuionados m;
        VentanaAbierta<frmRecalcularDosisAplicadas> v;
        // Leaves the country without a choice, whatever the window opened with, so that the first
        // check of the chain is the one that answers.
        v.w.cmbPais->setCurrentIndex(-1);
        // Presses the shortcut and demands a single message, so each missing value must stop the
        // checks before the next one is looked at.
        const auto pulsar = [&](const QString& esperado) {
            m.limpiar();
            atajo(&v.w, Qt::Key_I);
            QCOMPARE(m.textos(), QStringList{esperado});
        };
        // From here each step fills in just what the last message asked for: country, department,
        // municipality, provider, year and month. A check out of order would show another text and
        // fail.
        pulsar("Debe seleccionar el pais");
        QVERIFY(elegirComoUsuario(v.w.cmbPais, texto1("SELECT strNomPais FROM tblPaises WHERE strCodPais = '057'")));
        pulsar("Debe seleccionar el departamento");
        QVERIFY(elegirComoUsuario(v.w.cmbDepto, "ANTIOQUIA"));
        pulsar("Debe seleccionar el municipio");
        QVERIFY(elegirComoUsuario(v.w.cmbMpio, "MEDELLIN"));
        pulsar("Debe seleccionar la prestadora");
        QVERIFY(elegirComoUsuario(v.w.cmbIps, "HOSPITAL DE PRUEBA"));
        pulsar("Debe registrar el año");
        v.w.txtAno->setText("2014");
        pulsar("Debe registrar el mes");
        v.w.txtMes->setText("3");
        m.responder(Respuesta::No);
        atajo(&v.w, Qt::Key_I);
        // The month is completed to two digits before the question, and stays so after the No.
        QCOMPARE(v.w.txtMes->text(), QStringLiteral("03"));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("Recalcular Dosis Aplicadas"));
    }

    // Before the recount: the refusal while another user is on line, and the question,
    // whose No leaves everything as it was. After it: what the recount handed back.
    void recalcularPreguntaYMensajes()
    {
        QVERIFY(fijar("UPDATE tblPrestador SET logActiva = TRUE"));
        Procedimiento p;
        p.num = QStringLiteral("1");
        p.vac = QStringLiteral("DPT001");
        // Born on 2013/10/01, the person is five months old in March 2014, inside the group of 0
        // to 11 months.
        QVERIFY(persona(personaNum("1")) && procedimiento(p) &&
                grupoEdad("0000", "MENORES DE UN AÑO", 0, 11, "M", "A", "A"));
        // An automatic total of 9 stands against a single service record, so a real recount can be
        // told from a total left untouched.
        QVERIFY(fijar("INSERT INTO tblResumenVacXVac (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strCodAdmin,"
                      " strCodTipoUsr, intAñoResVac, intMesResVac, strCodMpio_Usrs, strCodVacuna, strCodTipoApli,"
                      " intNumApli, strCodGredad, lngTotAplicadas, logAutomatico) VALUES ('057', '05', '001', ?,"
                      " 'EPS000', '2', 2014, 3, '001', 'DPT001', 'D', 1, '0000', 9, ?)",
                      {kIps, true}));
        const QStringList antes = instantanea("tblResumenVacXVac");
        MensajesGuionados m;
        VentanaAbierta<frmRecalcularDosisAplicadas> v;
        QVERIFY(elegirComoUsuario(v.w.cmbPais, texto1("SELECT strNomPais FROM tblPaises WHERE strCodPais = '057'")));
        QVERIFY(elegirComoUsuario(v.w.cmbDepto, "ANTIOQUIA"));
        QVERIFY(elegirComoUsuario(v.w.cmbMpio, "MEDELLIN"));
        QVERIFY(elegirComoUsuario(v.w.cmbIps, "HOSPITAL DE PRUEBA"));
        v.w.txtAno->setText("2014");
        v.w.txtMes->setText("03");

        QVERIFY(fijar("INSERT INTO Usuarios (NombreUsuario, logEnLinea) VALUES ('OTRA', ?)", {true}));
        // No answer is queued: with another user on line the refusal must come before the
        // question.
        atajo(&v.w, Qt::Key_I);
        QCOMPARE(m.textos(), QStringList{"En este momento no es conveniente realizar el proceso de recalcular Dosis "
                                         "aplicadas\nPorque hay mas usuarios en línea. Inténtelo mas tarde."});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // With nobody else on line, the same shortcut now gets as far as the question.
        QVERIFY(fijar("DELETE FROM Usuarios WHERE NombreUsuario = 'OTRA'"));
        QCOMPARE(instantanea("tblResumenVacXVac"), antes);

        m.limpiar();
        m.responder(Respuesta::No);
        atajo(&v.w, Qt::Key_I);
        QCOMPARE(m.vistos().size(), 1);
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("Recalcular Dosis Aplicadas"));
        QCOMPARE(m.ultimo()->botones, Botones::SiNo);
        // The period in the text is built from the year and the two-digit month, 2014/03.
        QVERIFY(m.ultimo()->texto.startsWith("Se recalcularán todas las dosis aplicadas automáticas de la "
                                             "prestadora seleccionada en el Período 2014/03\n"));
        QCOMPARE(instantanea("tblResumenVacXVac"), antes);

        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(&v.w, Qt::Key_I);
        QCOMPARE(m.textos().size(), 2);
        QCOMPARE(m.textos().last(), QStringLiteral("Dosis aplicadas recalculadas exitosamente"));
        QCOMPARE(m.ultimo()->icono, Icono::Informacion);
        // Here `contar` reads the total itself and not a number of rows: it goes from 9 to 1.
        QCOMPARE(contar("SELECT lngTotAplicadas FROM tblResumenVacXVac WHERE strCodPrestador = ?", {kIps}), 1);

        // A month without service records.
        v.w.txtMes->setText("04");
        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(&v.w, Qt::Key_I);
        QCOMPARE(m.textos().size(), 2);
        QCOMPARE(m.ultimo()->texto,
                 QStringLiteral("No existen registros de dosis aplicadas de esta prestadora y en este periodo"));
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // A message waits for the user, so one shown within a transaction would keep it open, with
        // its locks, until somebody answers.
        QVERIFY(m.mostradosEnTransaccion().isEmpty());
    }
};

// Supplies the main function with its QApplication, which the windows need. The .moc is included
// at the end because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TstFrmCorrecciones)
#include "tst_frmCorrecciones.moc"
