// Every catalogue window's save and delete reached through their underlined
// letter (Alt+key), with the focus still in the box typed last: no focus event
// runs, so each action must check and look up what the boxes hold by itself.
// An invalid or reserved value is refused with the window's message and nothing
// is written.
#include "DescriptoresCatalogos.h"
#include "FixturaVacunas.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "frmEsquemaVac.h"
#include "frmEsquemasTerminados.h"
#include "frmGruposEdadXVac.h"
#include "frmGruposEdad_todos.h"
#include "frmVacunas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>

using namespace vk;
using namespace vk::prueba;

namespace {

// Walks the catalogue descriptors in order and stops at the first entry that opens the association
// window. controlPrimeraAsociacion() runs the same search, and the two must stay alike: one gives
// the window to open, the other the title and table expected of that same window.
const DescriptorAsociacion& primeraAsociacion()
{
    for (const EntradaCatalogo& e : descriptoresCatalogos())
        if (e.ventana == VentanaCatalogo::AsociacionTablas)
            return e.asociacion;
    // Static because the function returns a reference: a plain local would be gone by the time the
    // caller read titulo1 or tablaRel.
    static const DescriptorAsociacion vacia;
    return vacia;
}

// Gives the control name that catalogo() needs to open the window described by
// primeraAsociacion().
QString controlPrimeraAsociacion()
{
    for (const EntradaCatalogo& e : descriptoresCatalogos())
        if (e.ventana == VentanaCatalogo::AsociacionTablas)
            return e.control;
    return {};
}

// Looks a line edit up by its object name. The name is read as Latin-1, which suits the plain
// ASCII names used here.
QLineEdit* caja(QWidget* w, const char* n) { return control<QLineEdit>(w, QString::fromLatin1(n)); }

// Types `texto` into a box and leaves the focus there.
void teclearEn(QWidget* w, const char* n, const QString& texto) { escribir(caja(w, n), texto); }

// One refused action, as data for rechazosPorAtajo(): open a window, fill it, fire one button by
// its shortcut, then compare the messages and the table. A new refusal needs only a new entry in
// casos().
struct Caso {
    // Becomes part of the QTest row name, so two cases must not share it. Some names carry
    // accents, hence the fromUtf8() where it is read.
    const char* nombre;
    // A factory and not a window, because the list is built while QTest collects its rows, before
    // the test body has opened a database. The caller owns the dialog it returns.
    std::function<std::unique_ptr<QDialog>()> abrir;
    // Runs once the window is shown and active. The box typed last keeps the focus, so the order
    // of the calls inside is part of the case.
    std::function<void(QDialog*)> llenar;
    // Object name of the button whose shortcut is pressed.
    const char* boton;
    // Called only after the action has run, so a text put together from a descriptor is read at
    // that moment.
    std::function<QString()> mensaje;  // empty: the action says nothing
    // Its contents are compared whole, before the window opens and after the action.
    QString tabla;                     // what must stay as it was
};

// Opens a window from its menu control name. A null result is stopped by the QVERIFY(w) in
// rechazosPorAtajo().
std::unique_ptr<QDialog> catalogo(const QString& control)
{
    return crearVentanaCatalogo(control);
}

// The position in this list is what travels in the "caso" column, so rechazosPorAtajo_data() and
// rechazosPorAtajo() must both read this same list.
const QList<Caso>& casos()
{
    // Built once, on the first call, and kept: the test body holds a reference to one of its
    // elements. The lambdas run later, but the tablaRel values of the association cases are read
    // right here.
    static const QList<Caso> lista{
        // The vaccine window: a code typed over a loaded vaccine names no vaccine.
        {"vacunas grabar sin nombre", [] { return std::make_unique<frmVacunas>(); },
         [](QDialog* w) {
             // The name is emptied first and the code typed last, so the focus rests in the code
             // box when the save fires.
             teclearEn(w, "txtNomVac", QString());
             teclearEn(w, "txtCodVac", QStringLiteral("ZZ"));
         },
         "cmdGrabar", [] { return QStringLiteral("Debe suministrar el nombre de la vacuna"); },
         QStringLiteral("tblVacunas")},
        {"vacunas eliminar código inexistente", [] { return std::make_unique<frmVacunas>(); },
         [](QDialog* w) {
             // DPT is loaded from the grid before ZZ is typed over its code. The delete has to go
             // by ZZ, which names nothing; if it went by the row still loaded, the queued Yes
             // would let it remove DPT.
             auto* g = control<QTableWidget>(w, QStringLiteral("grdVacunas"));
             clicCelda(g, filaDe(g, QStringLiteral("DPT")));
             teclearEn(w, "txtCodVac", QStringLiteral("ZZ"));
         },
         "cmdEliminar", [] { return QStringLiteral("Debe seleccionar la vacuna que desea eliminar "); },
         QStringLiteral("tblVacunas")},
        // Age groups: a month count out of its range; a code typed over a chosen row.
        {"grupos de edad grabar meses fuera de rango", [] { return std::make_unique<frmGruposEdad_todos>(); },
         [](QDialog* w) {
             // The other fields are filled so that the refusal can only be about the months. The
             // end, 14, stays above the start, 13, so the two are in order, and the start is typed
             // last to be the box that never loses the focus.
             teclearEn(w, "txtCodigo", QStringLiteral("G9"));
             teclearEn(w, "txtDescrip", QStringLiteral("FUERA"));
             control<QRadioButton>(w, QStringLiteral("optMediEdad_Ini_1"))->click();
             control<QCheckBox>(w, QStringLiteral("chkF"))->setChecked(true);
             teclearEn(w, "txtMax", QStringLiteral("14"));
             teclearEn(w, "txtMin", QStringLiteral("13"));
         },
         "cmdGrabar", [] { return QStringLiteral("La edad en meses debe estar entre 1 y 12"); },
         QStringLiteral("tblGruposEdad_Todos")},
        {"grupos de edad eliminar código inexistente", [] { return std::make_unique<frmGruposEdad_todos>(); },
         [](QDialog* w) {
             auto* g = control<QTableWidget>(w, QStringLiteral("grdEdades"));
             // Row 0 exists because datos() adds the group G14. Which group it is does not matter,
             // since the code typed next replaces the choice.
             clicCelda(g, 0);
             teclearEn(w, "txtCodigo", QStringLiteral("NOEXISTE"));
         },
         "cmdEliminar", [] { return QStringLiteral("Debe seleccionar el grupo de edad que desea eliminar"); },
         QStringLiteral("tblGruposEdad_Todos")},
        {"grupos por vacuna grabar sin grupo", [] { return std::make_unique<frmGruposEdadXVac>(); },
         [](QDialog* w) { elegirComoUsuario(control<QComboBox>(w, QStringLiteral("cmbVac")), QStringLiteral("DPT")); },
         "cmdGrabar", [] { return QStringLiteral("Debe seleccionar el grupo de edad"); },
         QStringLiteral("tblGruposEdadXVac")},
        {"grupos por vacuna eliminar sin fila", [] { return std::make_unique<frmGruposEdadXVac>(); },
         [](QDialog* w) { elegirComoUsuario(control<QComboBox>(w, QStringLiteral("cmbVac")), QStringLiteral("DPT")); },
         "cmdEliminar", [] { return QString(); }, QStringLiteral("tblGruposEdadXVac")},
        {"esquemas terminados adicionar sin grupo", [] { return std::make_unique<frmEsquemasTerminados>(); },
         [](QDialog*) {}, "cmdGrabar", [] { return QStringLiteral("Debe seleccionar el grupo de edad"); },
         QStringLiteral("tblEsquemasTer")},
        {"esquemas terminados eliminar sin fila", [] { return std::make_unique<frmEsquemasTerminados>(); },
         [](QDialog*) {}, "cmdEliminar",
         [] { return QStringLiteral("Debe seleccionar la vacuna que desea eliminar del esquema terminado"); },
         QStringLiteral("tblEsquemasTer")},
        {"esquema de vacuna grabar sin tipo",
         [] { return std::make_unique<frmEsquemaVac>(QStringLiteral("DPT"), QStringLiteral("DPT"), nullptr); },
         [](QDialog* w) { teclearEn(w, "txtEdadInicial", QStringLiteral("2")); }, "cmdGrabar",
         [] { return QStringLiteral("Debe seleccionar el tipo de aplicación"); }, QStringLiteral("tblEsquemasVac")},
        {"esquema de vacuna eliminar sin fila",
         [] { return std::make_unique<frmEsquemaVac>(QStringLiteral("DPT"), QStringLiteral("DPT"), nullptr); },
         [](QDialog*) {}, "cmdEliminar", [] { return QStringLiteral("Debe seleccionar el esquema de desea eliminar"); },
         QStringLiteral("tblEsquemasVac")},
        // Code and name windows.
        {"vías grabar sin nombre", [] { return catalogo(QStringLiteral("mnuVa")); },
         [](QDialog* w) {
             // Same order as in the vaccine window: the name is emptied, then the code is typed
             // and keeps the focus. The route added by datos() is Q9, not 9.
             teclearEn(w, "txtNom", QString());
             teclearEn(w, "txtCod", QStringLiteral("9"));
         },
         "cmdGrabar", [] { return QStringLiteral("Debe digitar el nombre"); }, QStringLiteral("tblVias")},
        {"vías eliminar código inexistente", [] { return catalogo(QStringLiteral("mnuVa")); },
         [](QDialog* w) { teclearEn(w, "txtCod", QStringLiteral("9")); }, "cmdEliminar",
         [] { return QStringLiteral("Debe seleccionar el registro que desea eliminar"); },
         QStringLiteral("tblVias")},
        {"biológicos eliminar código inexistente", [] { return catalogo(QStringLiteral("mnuBiol")); },
         [](QDialog* w) { teclearEn(w, "txtCod", QStringLiteral("ZZ")); }, "cmdEliminar",
         [] { return QStringLiteral("Debe seleccionar el registro que desea eliminar"); },
         QStringLiteral("tblBiologicos")},
        {"casas productoras eliminar código inexistente", [] { return catalogo(QStringLiteral("mnuLab")); },
         [](QDialog* w) { teclearEn(w, "txtCod", QStringLiteral("ZZ")); }, "cmdEliminar",
         [] { return QStringLiteral("Debe seleccionar el registro que desea eliminar"); },
         QStringLiteral("tblLaboratorios")},
        // Movement types the program relies on keep their meaning and stay.
        {"tipos de movimiento grabar reservado", [] { return catalogo(QStringLiteral("mnuTiposMovi")); },
         [](QDialog* w) {
             // Type 94 adds to the lot and takes from the applied doses: the opposite here.
             const std::pair<const char*, const char*> sentido[] = {
                 {"cmbFormaOperacion", "R"}, {"cmbConcepto", "E"}, {"cmbOperaConcepto", "S"}};
             // The combos are set through the code stored in each item, not its visible text.
             // findData() gives -1 for a code it does not hold, which would leave that combo
             // without a choice.
             for (const auto& [n, codigo] : sentido) {
                 auto* l = control<QComboBox>(w, QString::fromLatin1(n));
                 l->setCurrentIndex(l->findData(QString::fromLatin1(codigo)));
             }
             teclearEn(w, "txtNomTipoMov", QStringLiteral("OTRO SENTIDO"));
             // Typed last, so the reserved code sits in a box that has not been left while the
             // three combos already hold the opposite meaning.
             teclearEn(w, "txtCodTipoMov", QStringLiteral("94"));
         },
         "cmdGrabar",
         [] {
             // The text names the typed code, so this literal must change together with the "94"
             // typed above.
             return QStringLiteral("El tipo de movimiento 94 es propio del sistema: no se pueden cambiar su efecto en "
                                   "el saldo ni su concepto");
         },
         QStringLiteral("tblTiposMovto")},
        {"tipos de movimiento eliminar reservado", [] { return catalogo(QStringLiteral("mnuTiposMovi")); },
         [](QDialog* w) { teclearEn(w, "txtCodTipoMov", QStringLiteral("00")); }, "cmdEliminar",
         [] { return QStringLiteral("El tipo de movimiento 00 es propio del sistema y no se puede eliminar"); },
         QStringLiteral("tblTiposMovto")},
        // Associations: nothing chosen.
        {"asociación adicionar sin dueña", [] { return catalogo(controlPrimeraAsociacion()); }, [](QDialog*) {},
         "cmdIngresar", [] { return QStringLiteral("debe seleccionar la ") + primeraAsociacion().titulo1; },
         primeraAsociacion().tablaRel},
        {"asociación eliminar sin fila", [] { return catalogo(controlPrimeraAsociacion()); }, [](QDialog*) {},
         "cmdEliminar", [] { return QStringLiteral("debe seleccionar la asociación que desea eliminar"); },
         primeraAsociacion().tablaRel},
    };
    return lista;
}

// Rows the cases start from. The && chain stops at the first insert that fails, and the callers'
// QVERIFY then ends the test. DPT and G14 are created before the rows that refer to them.
bool datos()
{
    return vacunaConCuentas("DPT", "DPT", 3, 1, 0) && vacunaConCuentas("VPH", "PAPILOMA", 2, 0, 0) &&
           entradaEsquema("DPT", "D", 1, 0, " ", 2, "M", 11, "M") &&
           grupoEdad("G14", "DE 1 A 4 AÑOS", 1, 4, "A", "A", "A") && grupoVacuna("DPT", "G14", false, true) &&
           esquemaTer("G14", "DPT", "D", 1, true, false) &&
           fijar("INSERT INTO tblVias (strcodVia, strNomVia) VALUES (?, ?)", {"Q9", "VIA DE PRUEBA"}) &&
           fijar("INSERT INTO tblLaboratorios (strCodLab, strNomLab) VALUES (?, ?)", {"L1", "LABORATORIO UNO"});
}

}  // namespace

class TstAtajos : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this after each data row, failed ones included, so the shared connection never
    // stays open on one engine when the next row opens another.
    void cleanup() { gConexion.cerrar(); }

    // Crosses the engines with the cases: 2 engines by 18 cases give 36 rows, each named by the
    // engine letter and the case name.
    void rechazosPorAtajo_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<int>("caso");
        for (const char motor : {kMotorEscritorio, kMotorServidor})
            for (int i = 0; i < casos().size(); ++i)
                QTest::newRow(qPrintable(QString(QLatin1Char(motor)) + u' ' + QString::fromUtf8(casos()[i].nombre)))
                    << motor << i;
    }
    void rechazosPorAtajo()
    {
        QFETCH(int, caso);
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        prepararVentana(QString());
        // A global that outlives the row, so it is set here, before the window is opened.
        gNivelAcceso = QStringLiteral("S");
        QVERIFY(datos());
        const Caso& c = casos()[caso];
        MensajesGuionados m;
        // A question that should not appear fails the row in two ways: its text joins m.textos(),
        // and the Yes lets the write reach the table.
        for (int i = 0; i < 3; ++i)
            m.responder(Respuesta::Si);  // were the action to ask, it would be answered Yes
        // Taken after datos() and before the window is built, so a write made while opening or
        // filling it would count as a change too.
        const QStringList antes = instantanea(c.tabla);
        // The transaction log is counted as well, because a refused action must not leave an entry
        // there either.
        const int transacciones = contar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs"));
        std::unique_ptr<QDialog> w = c.abrir();
        QVERIFY(w);
        w->show();
        // Qt delivers a shortcut only to the active window, so filling and firing have to wait for
        // this.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        c.llenar(w.get());
        // Drops whatever was shown while the boxes were being filled; the comparison below must
        // see the action's messages alone.
        m.limpiar();
        auto* boton = control<QPushButton>(w.get(), QString::fromLatin1(c.boton));
        QVERIFY(boton);
        // A disabled button, or one without a shortcut, would ignore the key. The case that
        // expects silence would then pass without its action having run.
        QVERIFY(boton->isEnabled());
        QVERIFY(!boton->shortcut().isEmpty());
        atajo(w.get(), boton);
        const QString esperado = c.mensaje();
        // Used by "grupos por vacuna eliminar sin fila", the case whose expected text is empty.
        if (esperado.isEmpty()) {
            QVERIFY2(m.textos().isEmpty(), qPrintable(m.textos().join(u'|')));
        } else {
            // Compares the whole list, so a second message or a question before the refusal fails
            // too. It also guarantees that ultimo() has a message to return.
            QCOMPARE(m.textos(), QStringList{esperado});
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
        }
        QCOMPARE(instantanea(c.tabla), antes);
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs")), transacciones);
    }

    // The delete of a code-and-name window takes the row the typed code names,
    // without the code box having been left.
    void eliminarPorCodigoEscrito_data() { VK_DATOS_MOTORES(); }
    // The counterpart of "vías eliminar código inexistente": same window and same button, but Q9
    // exists, so the delete must go through. No grid row is clicked; the typed code is the sole
    // clue to the row.
    void eliminarPorCodigoEscrito()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        prepararVentana(QString());
        QVERIFY(datos());
        MensajesGuionados m;
        std::unique_ptr<QDialog> w = catalogo(QStringLiteral("mnuVa"));
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        teclearEn(w.get(), "txtCod", QStringLiteral("Q9"));
        // Queued before the shortcut, because the question comes up while the action is running.
        m.responder(Respuesta::Si);
        atajo(w.get(), control<QPushButton>(w.get(), QStringLiteral("cmdEliminar")));
        // The order matters: the question first, then the notice that the row is gone. The extra
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(m.textos(), (QStringList{kPreguntaEliminar, kEliminado}));
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM tblVias WHERE strcodVia = ?"), {"Q9"}), 0);
    }

    // An initial age of 0 closes the group at 0, also when the save comes by its
    // shortcut straight from the initial age box.
    void edadInicialCeroPorAtajo_data() { VK_DATOS_MOTORES(); }
    void edadInicialCeroPorAtajo()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        prepararVentana(QString());
        gNivelAcceso = QStringLiteral("S");
        MensajesGuionados m;
        VentanaAbierta<frmGruposEdad_todos> v;
        teclearEn(&v.w, "txtCodigo", QStringLiteral("G0"));
        teclearEn(&v.w, "txtDescrip", QStringLiteral("MENORES DE UN AÑO"));
        v.opcion("optMediEdad_Ini_2")->click();
        v.marca("chkF")->setChecked(true);
        v.marca("chkM")->setChecked(true);
        // The start is first left with a valid 1, then the end gets 5, and last the start becomes
        // 0 with the focus still in it. When the save fires the boxes hold 0 and 5, and the save
        // itself has to turn that into 0 and 0.
        teclearEn(&v.w, "txtMin", QStringLiteral("1"));
        // Tab makes the focus leave the box while it holds 1, so whatever the window does on
        // leaving it has been done for 1 and not for 0.
        QTest::keyClick(v.caja("txtMin"), Qt::Key_Tab);
        teclearEn(&v.w, "txtMax", QStringLiteral("5"));
        teclearEn(&v.w, "txtMin", QStringLiteral("0"));
        atajo(&v.w, v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        const auto f = gConexion.primeraFila(
            QStringLiteral("SELECT intEdadIni, intEdadFin FROM tblGruposEdad_Todos WHERE strCodGrupoEdad = ?"), {"G0"});
        // primeraFila() may return no row, so this must come before the two reads through f.
        QVERIFY(f.has_value());
        QCOMPARE(f->entero(u"intEdadIni"), 0);
        // The 5 typed as the end must not reach the table.
        QCOMPARE(f->entero(u"intEdadFin"), 0);
    }
};

// Supplies main(). The class is declared in this .cpp, so the .moc include below is needed for its
// Q_OBJECT code.
QTEST_MAIN(TstAtajos)
#include "tst_atajos.moc"
