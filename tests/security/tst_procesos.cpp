// Rights per profile: which profiles and processes the window offers, the levels
// each process allows, a first-level process taking the highest level of its
// sub-processes, a save that writes only what changed, the save refusals and the
// delete of every right of a profile.
#include "FixturaSeguridad.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "ConsultaReporte.h"
#include "PlanosMaestros.h"
#include "frmProcesos.h"
#include "reportes/VentanaReporte.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

using namespace vk;
using namespace vk::prueba;

namespace {

// Holds one live frmProcesos and drives it through its named controls. The window is destroyed
// with the struct, so a test that needs two windows in turn puts the first in its own block. The
// accessors look a control up at each call and keep no pointer.
struct Ventana {
    frmProcesos w;
    // Waiting for the active window matters because the tests read visibility and send mouse
    // clicks. A QVERIFY that fails here ends the constructor; the calling test is marked as failed
    // but goes on to its next statement.
    Ventana()
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    QComboBox* perfiles() { return control<QComboBox>(&w, QStringLiteral("cmbPerfil")); }
    QListWidget* procesos() { return control<QListWidget>(&w, QStringLiteral("lst_ProcesosDisp")); }
    QListWidget* subprocesos() { return control<QListWidget>(&w, QStringLiteral("lst_SubProcesosDisp")); }
    QTableWidget* niveles() { return control<QTableWidget>(&w, QStringLiteral("grd_Permisos")); }
    QRadioButton* opcion(int i) { return control<QRadioButton>(&w, QStringLiteral("opt_Nivel_%1").arg(i)); }
    void boton(const char* n) { clic(control<QPushButton>(&w, QString::fromLatin1(n))); }
    // Keeps the order of the rows, so comparing its result with a list checks the sequence as well
    // as the content.
    static QStringList textos(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r.append(l->item(i)->text());
        return r;
    }
    // Matches the whole text, not a part of it. Returns null when no row matches and the first one
    // when several do, so a caller that uses the pointer directly needs a text known to be listed.
    QListWidgetItem* item(QListWidget* l, const QString& texto)
    {
        const auto hallados = l->findItems(texto, Qt::MatchExactly);
        return hallados.isEmpty() ? nullptr : hallados.first();
    }
    // Checks a process of the first level, as the user does in its check box.
    void marcarProceso(const QString& nombre)
    {
        QListWidgetItem* i = item(procesos(), nombre);
        QVERIFY2(i, qPrintable(nombre));
        // Goes through the item and not the mouse, so it works on a row scrolled out of view. The
        // list signals the change before this returns, but an item that is already checked signals
        // nothing.
        i->setCheckState(Qt::Checked);
    }
    void clicSubproceso(const QString& nombre)
    {
        QListWidgetItem* i = item(subprocesos(), nombre);
        QVERIFY2(i, qPrintable(nombre));
        // visualItemRect is given in viewport coordinates, hence the click goes to the viewport
        // and not to the list itself. Aiming at the centre selects the row and keeps away from its
        // check box. The row must be in view for the click to reach it.
        QTest::mouseClick(subprocesos()->viewport(), Qt::LeftButton, {},
                          subprocesos()->visualItemRect(i).center());
    }
    // Relies on the list and the grid keeping the same row order: the row found in the list is
    // read in column 1 of the grid. An empty result stands for a blank cell, a missing cell or a
    // name that is not listed, because an unlisted name gives row -1, which has no cell.
    QString nivelMostrado(const QString& sub)
    {
        const int fila = subprocesos()->row(item(subprocesos(), sub));
        const QTableWidgetItem* c = niveles()->item(fila, 1);
        return c ? c->text() : QString();
    }
    // The options count from 0 and the levels from 1: option 0 gives level 1 and option 2 gives
    // level 3. A process that stops at level 2 therefore reads as true, true, false.
    QList<bool> opcionesHabilitadas() { return {opcion(0)->isEnabled(), opcion(1)->isEnabled(), opcion(2)->isEnabled()}; }
};

// Reads the stored rights straight from the table, past anything the window caches. The letters
// stand for open, update, delete and print, in that order: level 1 is TFFT, level 2 is TTFT and
// level 3 is TTTT. A missing row gives "ninguno", which keeps it apart from a row with every right
// off, FFFF.
QString derecho(const QString& perfil, const QString& proceso)
{
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblProcesosXPerfil WHERE strCodPerfil = ? AND "
                                                        "strCodProceso = ?"),
                                         {perfil, proceso});
    if (!f)
        return QStringLiteral("ninguno");
    QString r;
    for (const char16_t* c : {u"logAbrir", u"logActualizar", u"logEliminar", u"logImprimir"})
        r += f->logico(c) ? QLatin1Char('T') : QLatin1Char('F');
    return r;
}

}  // namespace

// Each test calls abrir() first, since the connection and the session are globals that the tests
// share. What a test expects rests on the rows of the prepared base plus those it inserts itself.
class TstProcesos : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // Adds the profile 04, DIGITADOR, with no row in tblProcesosXPerfil. The tests need it for two
    // things: a profile that starts without rights, and one beyond 01 to 03, for which the window
    // enables the delete of every right.
    void abrir(char motor = kMotorEscritorio)
    {
        QVERIFY(abrirBaseSeguridad(bd, motor));
        QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil, logAdmin, "
                                                  "logSuper) VALUES (?, ?, ?, ?)"),
                                   {QStringLiteral("04"), QStringLiteral("DIGITADOR"), false, false}));
        sesionDelJefe();
    }

private slots:
    // Qt Test runs this once, after the last test. The connection is global, so it is closed here,
    // while the database object held by the class still exists.
    void cleanupTestCase() { gConexion.cerrar(); }

    void perfilesOfrecidos()
    {
        abrir();
        {
            // The block ends this window before gSuperUsuario changes, so the two windows are each
            // built under one value of the flag.
            Ventana v;
            QStringList nombres;
            for (int i = 0; i < v.perfiles()->count(); ++i)
                nombres.append(v.perfiles()->itemText(i));
            QCOMPARE(nombres, (QStringList{QStringLiteral("CONSULTA"), QStringLiteral("DIGITADOR"),
                                           QStringLiteral("OPERADOR")}));
            QVERIFY(!control<QPushButton>(&v.w, QStringLiteral("cmdExportar"))->isVisible());
            QVERIFY(!control<QGroupBox>(&v.w, QStringLiteral("fraProcesos"))->isEnabled());
            QVERIFY(!control<QPushButton>(&v.w, QStringLiteral("cmdEliminar"))->isEnabled());
            // The delete of every right is not offered for the profiles 01 to 03.
            QVERIFY(elegir(v.perfiles(), QStringLiteral("OPERADOR")));
            QVERIFY(!control<QPushButton>(&v.w, QStringLiteral("cmdEliminar"))->isEnabled());
            QVERIFY(elegir(v.perfiles(), QStringLiteral("DIGITADOR")));
            QVERIFY(control<QPushButton>(&v.w, QStringLiteral("cmdEliminar"))->isEnabled());
        }
        // Set before the window is built, so that it already holds while the window fills its
        // list. The count then goes from the three names above to five, and the export button
        // appears.
        gSuperUsuario = true;
        Ventana v;
        QCOMPARE(v.perfiles()->count(), 5);
        QVERIFY(control<QPushButton>(&v.w, QStringLiteral("cmdExportar"))->isVisible());
    }

    void procesosYNiveles()
    {
        abrir();
        Ventana v;
        QVERIFY(elegir(v.perfiles(), QStringLiteral("OPERADOR")));
        const QStringList lista = Ventana::textos(v.procesos());
        // Processes that stand alone are listed; none reserved to administrators.
        QVERIFY(lista.contains(QStringLiteral("Vacunación")));
        QVERIFY(lista.contains(QStringLiteral("Ver transacciones")));
        QVERIFY(lista.contains(QStringLiteral("Compactar base de datos")));
        QVERIFY(lista.contains(QStringLiteral("Seguridad")));
        // The exact size catches what the checks by name would miss: an extra process, such as one
        // reserved to administrators, that slips into the list.
        QCOMPARE(lista.size(), 30);

        // The sub-processes with their cached levels.
        v.marcarProceso(QStringLiteral("Vacunación"));
        QCOMPARE(Ventana::textos(v.subprocesos()),
                 (QStringList{QStringLiteral("Vacunación: datos del usuario"),
                              QStringLiteral("Vacunación: registro de dosis"),
                              QStringLiteral("Vacunación: historia de vacunación"),
                              QStringLiteral("Vacunación: contraindicaciones")}));
        QCOMPARE(v.nivelMostrado(QStringLiteral("Vacunación: registro de dosis")), QStringLiteral("2"));
        QCOMPARE(v.item(v.subprocesos(), QStringLiteral("Vacunación: registro de dosis"))->checkState(), Qt::Checked);
        // Nivel_Acceso takes a process code. The sub-processes of 01010000000000 share its first
        // four digits and differ in the next two, as 01010200000000 does for the doses. The doses
        // hold level 2, yet the first level answers 3, because it takes the highest of its group.
        QCOMPARE(v.w.Nivel_Acceso(QStringLiteral("01010000000000")), QStringLiteral("3"));

        // The levels each process allows.
        v.clicSubproceso(QStringLiteral("Vacunación: datos del usuario"));
        // The three clicks that follow cover each ceiling: a sub-process that goes up to level 3,
        // one that stops at 2 and one that offers level 1 alone. The options are read after the
        // click because they follow the sub-process last clicked.
        QCOMPARE(v.opcionesHabilitadas(), (QList<bool>{true, true, true}));
        v.clicSubproceso(QStringLiteral("Vacunación: registro de dosis"));
        QCOMPARE(v.opcionesHabilitadas(), (QList<bool>{true, true, false}));
        // Checking another process replaces the list of sub-processes, so the report clicked next
        // is found although the list held those of Vacunación until now.
        v.marcarProceso(QStringLiteral("Reportes de vacunación"));
        v.clicSubproceso(QStringLiteral("Reporte de usuarios"));
        QCOMPARE(v.opcionesHabilitadas(), (QList<bool>{true, false, false}));
        // Only the sub-processes reserved to nobody are listed.
        v.marcarProceso(QStringLiteral("Seguridad"));
        QCOMPARE(Ventana::textos(v.subprocesos()), QStringList{QStringLiteral("Cambiar mi contraseña")});
        // A process that stands alone is its own only sub-process.
        v.marcarProceso(QStringLiteral("Compactar base de datos"));
        QCOMPARE(Ventana::textos(v.subprocesos()), QStringList{QStringLiteral("Compactar base de datos")});
    }

    // Qt Test pairs this with grabarSoloLoCambiado by its name, wherever it stands in the class;
    // renaming one means renaming both. It supplies the motor value that the test fetches, and the
    // test runs once for each row.
    void grabarSoloLoCambiado_data() { VK_DATOS_MOTORES(); }
    // Each level cell lies beside its sub-process row, for every process of the
    // first level, at the top of the list and once it is scrolled to its end.
    void nivelesEnLineaConSubprocesos()
    {
        abrir();
        Ventana v;
        // A low window leaves the lists short of room, so that some process has to scroll. Without
        // that the test would measure only the unscrolled position.
        v.w.resize(700, 380);
        QVERIFY(elegir(v.perfiles(), QStringLiteral("DIGITADOR")));
        QListWidget* subs = v.subprocesos();
        QTableWidget* niveles = v.niveles();
        // Counts the passes measured at the end of a bar that can really move. Where everything
        // fits, maximum() is 0 and both positions are the same, so such passes do not count.
        int conDesplazamiento = 0;
        for (int p = 0; p < v.procesos()->count(); ++p) {
            v.procesos()->item(p)->setCheckState(Qt::Checked);
            // An empty list would let the loop over the rows pass without comparing anything.
            QVERIFY(subs->count() > 0);
            QCOMPARE(niveles->rowCount(), subs->count());
            // Both bars are moved, one after the other, because each must carry the other along.
            // Moving the list alone would not notice a grid that scrolls without its list.
            for (QScrollBar* barra : {subs->verticalScrollBar(), niveles->verticalScrollBar()}) {
                for (const bool alFinal : {false, true}) {
                    barra->setValue(alFinal ? barra->maximum() : 0);
                    // Lets pending layout and scroll events run first; otherwise the positions
                    // read below could be those from before the move.
                    QCoreApplication::processEvents();
                    if (alFinal && barra->maximum() > 0)
                        ++conDesplazamiento;
                    for (int i = 0; i < subs->count(); ++i) {
                        const QRect r = subs->visualItemRect(subs->item(i));
                        // The whole row of the grid, its grid line included.
                        const QRect c(0, niveles->rowViewportPosition(i), 1, niveles->rowHeight(i));
                        // Each viewport has its own origin, so both tops are brought to the
                        // coordinates of the window before they are compared.
                        const int y1 = subs->viewport()->mapTo(&v.w, r.topLeft()).y();
                        const int y2 = niveles->viewport()->mapTo(&v.w, c.topLeft()).y();
                        // The tops may differ by one pixel but the heights must be equal: a
                        // difference of one pixel per row would add up, and ten rows down the
                        // level would stand ten pixels away from its sub-process.
                        QVERIFY2(qAbs(y1 - y2) <= 1 && r.height() == c.height(),
                                 qPrintable(QStringLiteral("%1, fila %2: %3/%4 alto %5/%6")
                                                .arg(v.procesos()->item(p)->text())
                                                .arg(i)
                                                .arg(y1)
                                                .arg(y2)
                                                .arg(r.height())
                                                .arg(c.height())));
                    }
                }
            }
            // Unchecked again so that the next process does not start with this one still marked.
            v.procesos()->item(p)->setCheckState(Qt::Unchecked);
        }
        QVERIFY(conDesplazamiento > 0);  // some process has more rows than fit
    }

    void grabarSoloLoCambiado()
    {
        QFETCH(char, motor);
        // The row for the server engine is skipped, not failed, where no test server is
        // configured; the desktop engine still runs.
        if (motor == kMotorServidor && !hayServidorPrueba())
            QSKIP("VAKELOR_TEST_PG no está definido");
        abrir(motor);
        // A stored combination that no level describes (open without print).
        QVERIFY(gConexion.ejecutar(QStringLiteral("UPDATE tblProcesosXPerfil SET logImprimir = ? WHERE strCodPerfil = "
                                                  "? AND strCodProceso = ?"),
                                   {false, QStringLiteral("02"), QStringLiteral("01010400000000")}));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(elegir(v.perfiles(), QStringLiteral("OPERADOR")));
        v.marcarProceso(QStringLiteral("Vacunación"));
        // Open, update and delete without print fits none of the three levels, so the window shows
        // the row as unchecked. This makes it a good probe: a save that wrote whatever the screen
        // shows would turn it into FFFF.
        QCOMPARE(v.item(v.subprocesos(), QStringLiteral("Vacunación: contraindicaciones"))->checkState(),
                 Qt::Unchecked);
        // Level 1 for the person record; the first level takes the highest level
        // of its sub-processes (still 3 by the history).
        v.clicSubproceso(QStringLiteral("Vacunación: datos del usuario"));
        // The option acts on the sub-process clicked just before, so the order of the two clicks
        // matters.
        v.opcion(0)->click();
        QCOMPARE(v.nivelMostrado(QStringLiteral("Vacunación: datos del usuario")), QStringLiteral("1"));
        QVERIFY(!v.opcion(0)->isChecked());  // the options are cleared for the next one
        QCOMPARE(v.w.Nivel_Acceso(QStringLiteral("01010000000000")), QStringLiteral("3"));
        // The history unchecked: no level; the first level now follows the highest left (2).
        v.item(v.subprocesos(), QStringLiteral("Vacunación: historia de vacunación"))->setCheckState(Qt::Unchecked);
        QCOMPARE(v.nivelMostrado(QStringLiteral("Vacunación: historia de vacunación")), QString());
        // What is left in the group is 1 for the person record, 2 for the doses and nothing for
        // the other two, so the highest is 2.
        QCOMPARE(v.w.Nivel_Acceso(QStringLiteral("01010000000000")), QStringLiteral("2"));
        v.boton("cmdContinuar");
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Actualización exitosa")});
        QCOMPARE(m.ultimo()->icono, Icono::Informacion);
        // The three rows changed on screen: level 1 is stored as TFFT, the unchecked history keeps
        // its row with every right off, and the first level is written with its new level 2,
        // though no one set it by hand.
        QCOMPARE(derecho(QStringLiteral("02"), QStringLiteral("01010100000000")), QStringLiteral("TFFT"));
        QCOMPARE(derecho(QStringLiteral("02"), QStringLiteral("01010300000000")), QStringLiteral("FFFF"));
        QCOMPARE(derecho(QStringLiteral("02"), QStringLiteral("01010000000000")), QStringLiteral("TTFT"));
        // Untouched rows stay as they were, the odd combination too.
        QCOMPARE(derecho(QStringLiteral("02"), QStringLiteral("01010400000000")), QStringLiteral("TTTF"));
        QCOMPARE(derecho(QStringLiteral("02"), QStringLiteral("01010200000000")), QStringLiteral("TTFT"));
        // A process without a row gets one.
        v.marcarProceso(QStringLiteral("Ver transacciones"));
        // This process stands alone, so it appears as its own sub-process and is checked a second
        // time, now in the second list. Option 2 then gives it level 3, stored as TTTT.
        v.item(v.subprocesos(), QStringLiteral("Ver transacciones"))->setCheckState(Qt::Checked);
        v.opcion(2)->click();
        // The messages pile up from one save to the next; without this the list compared below
        // would also hold the first one.
        m.limpiar();
        v.boton("cmdContinuar");
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Actualización exitosa")});
        QCOMPARE(derecho(QStringLiteral("02"), QStringLiteral("04100000000000")), QStringLiteral("TTTT"));
    }

    // The three refusals are met in turn in one window: no profile, no sub-process, no level. Each
    // step mends just the cause of the refusal before it, so each message can be tied to one
    // cause.
    void rechazosAlGrabar()
    {
        abrir();
        MensajesGuionados m;
        Ventana v;
        v.boton("cmdContinuar");
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Debe seleccionar el perfil")});
        m.limpiar();
        QVERIFY(elegir(v.perfiles(), QStringLiteral("DIGITADOR")));
        // DIGITADOR has no stored rights, so choosing it brings no checked sub-process along and
        // the save has nothing to work on.
        v.boton("cmdContinuar");
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Debe seleccionar los subprocesos para definir sus permisos")});
        m.limpiar();
        v.marcarProceso(QStringLiteral("Red de frío"));
        // Checked without choosing an option, which leaves the sub-process selected but with no
        // level.
        v.item(v.subprocesos(), QStringLiteral("Red de frío: equipos"))->setCheckState(Qt::Checked);
        v.boton("cmdContinuar");
        QCOMPARE(m.textos(),
                 QStringList{QStringLiteral("Debe asignar el nivel de permisos a todos los subprocesos seleccionados")});
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        // A refused save must leave the table alone: there is still no row, not even one with
        // every right off.
        QCOMPARE(derecho(QStringLiteral("04"), QStringLiteral("01040100000000")), QStringLiteral("ninguno"));
    }

    void eliminarTodos()
    {
        abrir();
        // Stores the sub-process together with its first level, as a save would, so the delete has
        // rows of both kinds to remove.
        for (const char* p : {"01050100000000", "01050000000000"})
            QVERIFY(gConexion.ejecutar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, "
                                                      "logAbrir, logActualizar, logEliminar, logImprimir) VALUES "
                                                      "(?, ?, ?, ?, ?, ?)"),
                                       {QStringLiteral("04"), QString::fromLatin1(p), true, true, true, true}));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(elegir(v.perfiles(), QStringLiteral("DIGITADOR")));
        v.marcarProceso(QStringLiteral("Movimiento de insumos"));
        QCOMPARE(v.nivelMostrado(QStringLiteral("Kárdex")), QStringLiteral("3"));
        const QString pregunta = QStringLiteral("Tenga en cuenta que todos los usuarios que se encuentren asociados a "
                                                "este perfil \nya no tendrán acceso a ninguno de sus procesos.\n\n"
                                                "Esta seguro de eliminar los procesos a este perfil ?");
        // The answer is lined up before the click, because the question is raised and answered
        // while the click is being handled.
        m.responder(Respuesta::No);
        v.boton("cmdEliminar");
        QCOMPARE(m.textos(), QStringList{pregunta});
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("VERIFIQUE"));
        // Answering No must leave the stored rights as they were.
        QCOMPARE(derecho(QStringLiteral("04"), QStringLiteral("01050100000000")), QStringLiteral("TTTT"));
        m.limpiar();
        m.responder(Respuesta::Si);
        v.boton("cmdEliminar");
        QCOMPARE(m.textos(), (QStringList{pregunta, QStringLiteral("Eliminación de procesos a este perfil exitosa")}));
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesosXPerfil WHERE strCodPerfil = ?"),
                                   {QStringLiteral("04")})
                     .toInt(),
                 0);
        // What the window holds follows: nothing is cached, and a save writes nothing back.
        QCOMPARE(v.w.Nivel_Acceso(QStringLiteral("01050100000000")), QString());
        QCOMPARE(v.subprocesos()->count(), 0);
        v.marcarProceso(QStringLiteral("Movimiento de insumos"));
        QCOMPARE(v.nivelMostrado(QStringLiteral("Kárdex")), QString());
        m.limpiar();
        v.boton("cmdContinuar");
        // The message alone does not prove that anything was written: the save reports success
        // here and the count below still has to be 0. Rights left in the cache would come back as
        // rows at this point.
        QCOMPARE(m.textos(), QStringList{QStringLiteral("Actualización exitosa")});
        QCOMPARE(gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesosXPerfil WHERE strCodPerfil = ?"),
                                   {QStringLiteral("04")})
                     .toInt(),
                 0);
    }

    // The super user's export of the master tables: the window shows what the export
    // met, one message per table written, then its close, once the wait cursor is gone.
    void exportarTablasMaestras()
    {
        abrir();
        // Removes the files of earlier runs, so that the check at the end can be met only by a
        // file written now.
        QDir(carpetaPlanos()).removeRecursively();
        const int procesos = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblProcesos")).toInt();
        // The flag is global and outlives the test, so its value is kept here and put back once
        // the window is gone.
        const bool superUsuario = gSuperUsuario;
        gSuperUsuario = true;
        MensajesGuionados m;
        {
            Ventana v;
            v.boton("cmdExportar");
            // A null override cursor means the wait cursor was taken off. Leaving it on would
            // affect every window of the application, not just this one.
            QVERIFY(!QApplication::overrideCursor());
        }
        gSuperUsuario = superUsuario;
        // More than two messages are required so that there is at least one table between the
        // first message and the closing one, both checked below.
        QVERIFY2(m.textos().size() > 2, qPrintable(m.textos().join(u'|')));
        // The first table written is that of the processes, and its message must give the number
        // of rows counted before the export.
        QCOMPARE(m.textos().first(),
                 QStringLiteral("Se exportaron %1 registros. \nen el archivo plano %2")
                     .arg(procesos)
                     .arg(QDir::toNativeSeparators(rutaPlano(QStringLiteral("Procesos_Kev273.txt")))));
        QCOMPARE(m.textos().last(),
                 QStringLiteral("Generación de Archivos Planos de Tablas Maestras finalizado con exito"));
        for (const MensajeVisto& v : m.vistos())
            QVERIFY2(v.icono == Icono::Informacion, qPrintable(v.texto));
        QVERIFY(QFile::exists(rutaPlano(QStringLiteral("ProcesosXPerfil_Kev273.txt"))));
    }

    void imprimir()
    {
        abrir();
        instalarFuenteReportes();
        MensajesGuionados m;
        Ventana v;
        v.boton("cmdImprimir");
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(u'|')));
        // A reference into the window, valid only while v lives.
        ControlReporte& informe = v.w.informe();
        QVERIFY(informe.archivo().endsWith(QStringLiteral("rpProcesosXPerfiles.rpt")));
        // An empty selection formula means no filter, so the report has to show more than one
        // profile; the two names looked for below confirm it.
        QVERIFY(informe.formulaSeleccion().isEmpty());
        const QString texto = informe.texto();
        QVERIFY(texto.contains(QStringLiteral("OPERADOR")));
        QVERIFY(texto.contains(QStringLiteral("CONSULTA")));
        QVERIFY(texto.contains(QStringLiteral("Reporte de coberturas por vacuna")));
        // The report opens a window of its own, which closing frmProcesos is not relied on to
        // close. The pointer is tested because it can be null.
        if (informe.ventana())
            informe.ventana()->close();
    }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TstProcesos)
#include "tst_procesos.moc"
