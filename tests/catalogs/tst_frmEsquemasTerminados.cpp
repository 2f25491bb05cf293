// The adequate and completed schedule definitions window: entries that fit the
// group's range (compared in one unit), a duplicate add, the removal of the
// selected row, the superuser's rights by the installation's account name and the
// print.
#include "FixturaVacunas.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "ConsultaReporte.h"
#include "GlobalesCatalogos.h"
#include "Rutas.h"
#include "frmEsquemasTerminados.h"
#include "reportes/VentanaReporte.h"

#include <QPushButton>
#include <QRadioButton>

using namespace vk;
using namespace vk::prueba;

namespace {

// Both texts are compared whole with what the window shows, so a change of wording or accent there
// has to be made here too.
const QString kFueraDeRango = QStringLiteral(
    "No es posible adicionar esta vacuna con este tipo y numero de aplicación, pues el rango de edad no corresponde "
    "al seleccionado");
const QString kPregunta =
    QStringLiteral("Está seguro de adicionar esta vacuna al esquema terminado de este grupo de edad ?");

struct Ventana : VentanaAbierta<frmEsquemasTerminados> {
    QRadioButton* resumen() { return control<QRadioButton>(&w, "optTipo_0"); }
    QRadioButton* historia() { return control<QRadioButton>(&w, "optTipo_1"); }
    QTableWidget* grid() { return control<QTableWidget>(&w, "grdEsquemas"); }
    // Picks a group, vaccine, type and number as the user does.
    bool elegirAplicacion(const QString& grupo, const QString& vacuna, const QString& tipo, const QString& numero)
    {
        // An empty group skips this step and keeps the group already chosen in the window, which
        // later calls use to add a second application to the same group.
        if (!grupo.isEmpty() && !elegirComoUsuario(lista("cmbGrupoEdad"), grupo))
            return false;
        // The order matters: the type list is filled for the chosen vaccine and the number list
        // for the chosen type. The chain stops at the first choice that fails.
        return elegirComoUsuario(lista("cmbVac"), vacuna) && elegirComoUsuario(lista("cmbTipoApli"), tipo) &&
               elegirComoUsuario(lista("cmbNumAplic"), numero);
    }
};

// One row of tblEsquemasTer reduced to its flags. A missing row gives three false values, so
// existe is what tells it from a row with both flags off.
struct FilaTer {
    bool existe = false;
    bool historia = false;
    bool resumen = false;
};

// Reads the table directly instead of the grid, so the checks see what was stored. Group, vaccine,
// type and number together pick out one application; the two definitions are flags on that row,
// not separate rows.
FilaTer fila(const QString& grupo, const QString& vac, const QString& tipo, int numero)
{
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblEsquemasTer WHERE strCodGrupoEdad = ? AND "
                                                        "strCodvacuna = ? AND strCodTipoApli = ? AND intValorApli = ?"),
                                         {grupo, vac, tipo, numero});
    if (!f)
        return {};
    // The values follow the order of the fields in FilaTer: existe, historia, resumen. All three
    // are bool, so swapping two would still compile and silently reverse the checks.
    return {true, f->logico(u"logHistoria"), f->logico(u"logResumen")};
}

// SRP: windows in years; DPT: windows in months. Groups: 1 to 4 years, 6 to 11 months.
bool fixture()
{
    // Each entry ends with its age range as number and unit pairs: SRP dose 1 covers 0 to 5 years,
    // dose 2 covers 5 to 6 years, DPT dose 1 covers 2 to 11 months and its booster 18 months to 5
    // years. The first insertion that fails ends the chain, and the false result stops the calling
    // test in its QVERIFY.
    return vacunaConCuentas("SRP", "SARAMPION", 2, 0, 0) && vacunaConCuentas("DPT", "DPT", 3, 1, 0) &&
           entradaEsquema("SRP", "D", 1, 0, " ", 0, "A", 5, "A") &&
           entradaEsquema("SRP", "D", 2, 1, "A", 5, "A", 6, "A") &&
           entradaEsquema("DPT", "D", 1, 0, " ", 2, "M", 11, "M") &&
           entradaEsquema("DPT", "R", 1, 1, "A", 18, "M", 5, "A") &&
           grupoEdad("G14", "DE 1 A 4 AÑOS", 1, 4, "A", "A", "A") &&
           grupoEdad("G611", "DE 6 A 11 MESES", 6, 11, "M", "A", "A");
}

}  // namespace

// Qt Test runs the private slots in the order declared, once for each row that the matching _data
// function supplies. init() and cleanup() surround each of those runs, so no row relies on the
// state left by another.
class TstFrmEsquemasTerminados : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        prepararVentana(QStringLiteral("mnuEsqTerEdad"));
        // The window removes rows only when this global names its table. quitaLaFilaElegida
        // changes it on purpose, so it is set again before each run.
        gTabla = QStringLiteral("tblEsquemasTer");
    }
    // Qt Test calls this even when a check has failed and left the test early, so the shared
    // connection does not stay open for the next row.
    void cleanup() { gConexion.cerrar(); }

    void entradasQueCabenEnElGrupo_data();
    void entradasQueCabenEnElGrupo();
    void adicionRepetidaYOtraDefinicion_data() { VK_DATOS_MOTORES(); }
    void adicionRepetidaYOtraDefinicion();
    void reglasDeAdicionar_data() { VK_DATOS_MOTORES(); }
    void reglasDeAdicionar();
    void quitaLaFilaElegida_data() { VK_DATOS_MOTORES(); }
    void quitaLaFilaElegida();
    // Has no data function, so it runs once and opens the desktop engine itself.
    void superusuarioDeLaInstalacion();
    void imprimir_data() { VK_DATOS_MOTORES(); }
    void imprimir();
};

void TstFrmEsquemasTerminados::entradasQueCabenEnElGrupo_data()
{
    QTest::addColumn<char>("motor");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("vacuna");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("cabe");
    // Repeats the cases for both engines. The prefix keeps the row names distinct, so a failure
    // shows which engine it came from.
    for (const auto& [prefijo, motor] : {std::pair{"A ", kMotorEscritorio}, std::pair{"S ", kMotorServidor}}) {
        const auto caso = [&](const char* nombre, const char* g, const char* v, const char* t, const char* n, bool c) {
            QTest::newRow(qPrintable(QString::fromUtf8(prefijo) + QString::fromUtf8(nombre)))
                << motor << QString::fromUtf8(g) << QString::fromUtf8(v) << QString::fromUtf8(t)
                << QString::fromUtf8(n) << c;
        };
        // An entry fits when it covers the whole group: 1 to 4 years is days 365 to 1460, inside 0
        // to 1825.
        caso("0-5 años en 1-4 años", "DE 1 A 4 AÑOS", "SARAMPION", "DOSIS", "1", true);
        // The entry starts at day 1825, after the group has ended at day 1460.
        caso("5-6 años en 1-4 años", "DE 1 A 4 AÑOS", "SARAMPION", "DOSIS", "2", false);
        // Every unit is compared by what it means: months of 30 days, years of 365.
        caso("2-11 meses en 1-4 años", "DE 1 A 4 AÑOS", "DPT", "DOSIS", "1", false);
        caso("2-11 meses en 10-49 años", "DE 10 A 49 AÑOS", "DPT", "DOSIS", "1", false);
        // The group is days 180 to 330 and the entry days 60 to 330. The upper ends are equal, so
        // the limits count as inside.
        caso("2-11 meses en 6-11 meses", "DE 6 A 11 MESES", "DPT", "DOSIS", "1", true);
        // Overlapping is not enough: the entry starts at day 540 and the group at day 365, so the
        // youngest of the group are left out.
        caso("18 meses-5 años en 1-4 años", "DE 1 A 4 AÑOS", "DPT", "REFUERZO", "1", false);
        // The same entry fits here, as the group's days 730 to 1460 lie between 540 and 1825.
        caso("18 meses-5 años en 2-4 años", "DE 2 A 4 AÑOS", "DPT", "REFUERZO", "1", true);
        caso("0-400 días en 6-11 meses", "DE 6 A 11 MESES", "DPT", "DOSIS", "2", true);
        // Comparing bare numbers would accept this, since 1 and 4 lie between 0 and 400. In days
        // the group ends at 1460, far beyond 400.
        caso("0-400 días en 1-4 años", "DE 1 A 4 AÑOS", "DPT", "DOSIS", "2", false);
        // 6 to 11 months lies inside 0 to 5 years, though 11 is more than 5.
        caso("0-5 años en 6-11 meses", "DE 6 A 11 MESES", "SARAMPION", "DOSIS", "1", true);
        caso("5-6 años en 6-11 meses", "DE 6 A 11 MESES", "SARAMPION", "DOSIS", "2", false);
    }
}

void TstFrmEsquemasTerminados::entradasQueCabenEnElGrupo()
{
    QFETCH(QString, grupo);
    QFETCH(QString, vacuna);
    QFETCH(QString, tipo);
    QFETCH(QString, numero);
    QFETCH(bool, cabe);
    // Locals are destroyed in reverse order, so the window goes first, then the scripted messages,
    // then the database it works on.
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    // This second DPT dose stays out of fixture() because reglasDeAdicionar expects number 1 to be
    // the only one offered for DPT and DOSIS.
    QVERIFY(entradaEsquema("DPT", "D", 2, 1, "M", 0, "D", 400, "D"));
    QVERIFY(grupoEdad("G24", "DE 2 A 4 AÑOS", 2, 4, "A", "A", "A"));
    QVERIFY(grupoEdad("G49", "DE 10 A 49 AÑOS", 10, 49, "A", "F", "A"));
    MensajesGuionados msj;
    Ventana v;
    QVERIFY(v.elegirAplicacion(grupo, vacuna, tipo, numero));
    // The answer is queued before the click because the question comes up while the click is being
    // handled. It is queued for refused cases too, where it must remain unused.
    msj.responder(Respuesta::Si);
    clic(v.boton("cmdGrabar"));
    // The 10 to 49 years group falls through to G14 here. That has no effect while its only case
    // is refused, since the codes are read just for entries that fit; a fitting case for G49 would
    // need its own branch.
    const QString codGrupo = grupo.contains("MESES") ? "G611" : grupo.contains("DE 2 A") ? "G24" : "G14";
    const QString codVac = vacuna == "DPT" ? "DPT" : "SRP";
    if (cabe) {
        QCOMPARE(msj.textos(), (QStringList{kPregunta, "Actualización exitosa"}));
        // "Resumen mensual" is selected at opening: the completed schedule.
        const FilaTer f = fila(codGrupo, codVac, tipo == "DOSIS" ? "D" : "R", numero.toInt());
        QVERIFY(f.existe && f.resumen && !f.historia);
        QCOMPARE(columna(v.grid(), 0), QStringList{vacuna});
        QCOMPARE(celda(v.grid(), 0, 1), tipo);
        // Lists of types and numbers are cleared after the add.
        QCOMPARE(v.lista("cmbTipoApli")->count(), 0);
    } else {
        QCOMPARE(msj.textos(), QStringList{kFueraDeRango});
        QCOMPARE(msj.ultimo()->icono, Icono::Critico);
        QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblEsquemasTer").toInt(), 0);
        // The queued Yes is still there, which shows the range is checked before the question and
        // not after it.
        QCOMPARE(msj.respuestasPendientes(), 1);
    }
}

void TstFrmEsquemasTerminados::adicionRepetidaYOtraDefinicion()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    // The row starts with only the completed flag on, the definition selected when the window
    // opens, so adding it again is a duplicate.
    QVERIFY(esquemaTer("G14", "SRP", "D", 1, false, true));
    MensajesGuionados msj;
    Ventana v;
    QVERIFY(v.elegirAplicacion("DE 1 A 4 AÑOS", "SARAMPION", "DOSIS", "1"));
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(),
             QStringList{"Esta vacuna con este tipo y numero de aplicación ya existe en el esquema de este grupo de edad"});
    QCOMPARE(msj.ultimo()->icono, Icono::Critico);

    // The same application for the other definition sets its flag on the same row.
    msj.limpiar();
    v.historia()->click();
    QCOMPARE(v.w.windowTitle(), QStringLiteral("Esquemas adecuados para la edad "));
    QCOMPARE(v.w.tipoEsquema(), QStringLiteral("H"));
    // A grid without entries still has one blank row, so the expected column is one empty string
    // and not an empty list.
    QCOMPARE(columna(v.grid(), 0), QStringList{""});
    QVERIFY(v.elegirAplicacion("", "SARAMPION", "DOSIS", "1"));
    msj.responder(Respuesta::Si);
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), (QStringList{kPregunta, "Actualización exitosa"}));
    const FilaTer f = fila("G14", "SRP", "D", 1);
    QVERIFY(f.historia && f.resumen);
    // One row in total shows that the second definition updated the existing row instead of
    // inserting another.
    QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblEsquemasTer").toInt(), 1);
    QCOMPARE(columna(v.grid(), 0), QStringList{"SARAMPION"});
}

void TstFrmEsquemasTerminados::reglasDeAdicionar()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    MensajesGuionados msj;
    Ventana v;
    QVERIFY(v.resumen()->isChecked());
    QCOMPARE(v.boton("cmdGrabar")->text(), QStringLiteral("&Adicionar"));
    // Save is pressed after each choice. Each press stops at the first thing missing, so the four
    // messages add up in the order group, vaccine, type, number.
    clic(v.boton("cmdGrabar"));
    QVERIFY(elegirComoUsuario(v.lista("cmbGrupoEdad"), "DE 1 A 4 AÑOS"));
    QCOMPARE(textosLista(v.lista("cmbVac")), (QStringList{"DPT", "SARAMPION"}));
    clic(v.boton("cmdGrabar"));
    QVERIFY(elegirComoUsuario(v.lista("cmbVac"), "DPT"));
    QCOMPARE(textosLista(v.lista("cmbTipoApli")), (QStringList{"DOSIS", "REFUERZO"}));
    clic(v.boton("cmdGrabar"));
    QVERIFY(elegirComoUsuario(v.lista("cmbTipoApli"), "DOSIS"));
    QCOMPARE(textosLista(v.lista("cmbNumAplic")), QStringList{"1"});
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), (QStringList{"Debe seleccionar el grupo de edad", "Debe seleccionar la vacuna",
                                        "Debe seleccionar el tipo de aplicación",
                                        "Debe seleccionar el número de aplicación"}));

    // The schedule entry gone meanwhile: refused.
    msj.limpiar();
    QVERIFY(elegirComoUsuario(v.lista("cmbNumAplic"), "1"));
    // Deleted behind the window's back: the lists still offer the dose, so the refusal can only
    // come from looking the entry up again when saving.
    QVERIFY(fijar("DELETE FROM tblEsquemasVac WHERE strCodVacuna = 'DPT' AND strCodTipoApli = 'D'"));
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"No existen registros de esquema para el tipo y numero de aplicación "
                                       "seleccionado con esta vacuna"});

    // Answering No adds nothing.
    msj.limpiar();
    QVERIFY(v.elegirAplicacion("", "SARAMPION", "DOSIS", "1"));
    msj.responder(Respuesta::No);
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{kPregunta});
    QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblEsquemasTer").toInt(), 0);
}

void TstFrmEsquemasTerminados::quitaLaFilaElegida()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    // SARAMPION belongs to both definitions and DPT only to the completed one, so removing the
    // first must clear one flag and leave the row in place.
    QVERIFY(esquemaTer("G14", "SRP", "D", 1, true, true));
    QVERIFY(esquemaTer("G14", "DPT", "D", 1, false, true));
    MensajesGuionados msj;
    Ventana v;
    QVERIFY(elegirComoUsuario(v.lista("cmbGrupoEdad"), "DE 1 A 4 AÑOS"));
    QCOMPARE(columna(v.grid(), 0), (QStringList{"DPT", "SARAMPION"}));
    // Right after choosing the group nothing is selected.
    clic(v.boton("cmdEliminar"));
    QCOMPARE(msj.textos(), QStringList{"Debe seleccionar la vacuna que desea eliminar del esquema terminado"});

    // A click shows the row in the lists.
    msj.limpiar();
    // Row 1 is SARAMPION because the grid lists DPT first, as checked above.
    clicCelda(v.grid(), 1, 0);
    QCOMPARE(v.lista("cmbVac")->currentText(), QStringLiteral("SARAMPION"));
    QCOMPARE(v.lista("cmbTipoApli")->currentText(), QStringLiteral("DOSIS"));
    QCOMPARE(v.lista("cmbNumAplic")->currentText(), QStringLiteral("1"));
    // Another choice in the lists does not change what is removed: the selected row.
    QVERIFY(elegirComoUsuario(v.lista("cmbVac"), "DPT"));
    msj.responder(Respuesta::Si);
    clic(v.boton("cmdEliminar"));
    QCOMPARE(msj.textos(), (QStringList{"¿ Está seguro de eliminar esta vacuna del esquema terminado ?",
                                        "Eliminación exitosa"}));
    // Out of the completed schedule; the adequate one keeps it.
    FilaTer f = fila("G14", "SRP", "D", 1);
    QVERIFY(f.existe && f.historia && !f.resumen);
    QVERIFY(fila("G14", "DPT", "D", 1).resumen);
    QCOMPARE(columna(v.grid(), 0), QStringList{"DPT"});

    // Opened for another table, the window removes nothing.
    gTabla = QStringLiteral("otra");
    Ventana otra;
    QVERIFY(elegirComoUsuario(otra.lista("cmbGrupoEdad"), "DE 1 A 4 AÑOS"));
    clicCelda(otra.grid(), 0, 0);
    // With a Yes waiting, the row cannot survive merely because a question went unanswered.
    msj.responder(Respuesta::Si);
    clic(otra.boton("cmdEliminar"));
    QVERIFY(fila("G14", "DPT", "D", 1).resumen);
}

void TstFrmEsquemasTerminados::superusuarioDeLaInstalacion()
{
    BaseDatosPrueba bd;
    QVERIFY(bd.abrir(kMotorEscritorio));
    QVERIFY(fixture());
    QVERIFY(esquemaTer("G14", "DPT", "D", 1, false, true));
    QVERIFY(conDerechos("mnuEsqTerEdad", true, true, true, "JEFE"));
    // The setting is in lower case while the rights are set up with JEFE, so the buttons stay
    // enabled only if case is ignored when the names are compared.
    configuracionInstalacion()->setValue("CuentasIncorporadas/Superusuario", "jefe");
    MensajesGuionados msj;
    {
        // The block closes this window before the user changes, so the next one is opened under
        // the new name.
        Ventana v;
        v.historia()->click();
        QVERIFY(v.boton("cmdGrabar")->isEnabled());
        QVERIFY(v.boton("cmdEliminar")->isEnabled());
    }
    // The original name is nobody's once the installation names another account.
    gUsuario = QStringLiteral("SUPVTRQ92");
    Ventana v;
    QVERIFY(v.boton("cmdEliminar")->isEnabled());  // the profile's right, until a kind is picked
    v.resumen()->click();
    QVERIFY(!v.boton("cmdGrabar")->isEnabled());
    QVERIFY(!v.boton("cmdEliminar")->isEnabled());
    // ... and the Delete key then removes nothing either.
    QVERIFY(elegirComoUsuario(v.lista("cmbGrupoEdad"), "DE 1 A 4 AÑOS"));
    clicCelda(v.grid(), 0, 0);
    msj.responder(Respuesta::Si);
    pulsarSuprimir(v.grid());
    // Not even the question may appear, although a Yes is queued for it.
    QVERIFY(msj.vistos().isEmpty());
    QVERIFY(fila("G14", "DPT", "D", 1).existe);
    configuracionInstalacion()->remove("CuentasIncorporadas/Superusuario");
}

void TstFrmEsquemasTerminados::imprimir()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    // One row is only in the adequate definition and the other in both, so each printout must
    // contain one group or vaccine and lack the other.
    QVERIFY(esquemaTer("G14", "SRP", "D", 1, true, false));
    QVERIFY(esquemaTer("G611", "DPT", "D", 1, true, true));
    MensajesGuionados msj;
    Ventana v;
    // Both prints go through this same control, so the second set of checks also shows that the
    // filter, subtitle and title of the first were replaced.
    ControlReporte& r = v.w.informe();
    clic(v.boton("cmdImprimir"));
    QVERIFY2(msj.vistos().isEmpty(), qPrintable(msj.textos().join(" | ")));
    // No group is chosen yet, so the filter holds only the flag of the selected definition and
    // covers every group.
    QCOMPARE(r.formulaSeleccion(), QStringLiteral("{tblEsquemasTer.logResumen} = TRUE"));
    QCOMPARE(r.formula(1), QStringLiteral("SUBTITULO = 'ESQUEMAS TERMINADOS PARA LA EDAD'"));
    QCOMPARE(r.titulo(), QStringLiteral("RESUMEN MENSUAL"));
    QVERIFY(r.archivo().endsWith("rpEsquemasTerminados.rpt"));
    QCOMPARE(r.propiedad(67).toInt(), 2);
    QString texto = r.texto();
    QVERIFY(texto.contains("DE 6 A 11 MESES"));
    QVERIFY(!texto.contains("SARAMPION"));
    r.ventana()->close();

    v.historia()->click();
    QVERIFY(elegirComoUsuario(v.lista("cmbGrupoEdad"), "DE 1 A 4 AÑOS"));
    clic(v.boton("cmdImprimir"));
    QCOMPARE(r.formulaSeleccion(),
             QStringLiteral("{tblEsquemasTer.logHistoria} = TRUE AND  {tblEsquemasTer.strCodGrupoEdad} ='G14'"));
    QCOMPARE(r.formula(1), QStringLiteral("SUBTITULO = 'ESQUEMAS ADECUADOS PARA LA EDAD'"));
    QCOMPARE(r.titulo(), QStringLiteral("HISTORIA"));
    texto = r.texto();
    QVERIFY(texto.contains("SARAMPION"));
    // The 6 to 11 months row has the adequate flag too, so only the group condition in the filter
    // keeps it out.
    QVERIFY(!texto.contains("DE 6 A 11 MESES"));
    r.ventana()->close();
}

// The class is declared in this .cpp with Q_OBJECT, so its generated moc code has to be included
// here for the program to link.
QTEST_MAIN(TstFrmEsquemasTerminados)
#include "tst_frmEsquemasTerminados.moc"
