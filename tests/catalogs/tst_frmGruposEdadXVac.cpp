// The age groups per vaccine window: both purposes on one row, the schedule test
// of the monthly summary (also in the save), the rights of each purpose, the
// delete of the selected row and the print.
#include "FixturaVacunas.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"

#include "ConsultaReporte.h"
#include "GlobalesCatalogos.h"
#include "frmGruposEdadXVac.h"
#include "reportes/VentanaReporte.h"

#include <QPushButton>
#include <QRadioButton>

using namespace vk;
using namespace vk::prueba;

namespace {

struct Ventana : VentanaAbierta<frmGruposEdadXVac> {
    QComboBox* vacunas() { return control<QComboBox>(&w, "cmbVac"); }
    QComboBox* grupos() { return control<QComboBox>(&w, "cmbGrupoEdad"); }
    QRadioButton* resumen() { return control<QRadioButton>(&w, "optTipo_0"); }
    QRadioButton* historia() { return control<QRadioButton>(&w, "optTipo_1"); }
    QTableWidget* grid() { return control<QTableWidget>(&w, "grdEdades"); }
    QStringList codigos() { return columna(grid(), 0); }
};

struct Banderas {
    bool existe = false;
    bool resumen = false;
    bool historia = false;
};

Banderas par(const QString& vac, const QString& grupo)
{
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT * FROM tblGruposEdadXVac WHERE strCodVacuna = ? AND strCodGrupoEdad = ?"), {vac, grupo});
    if (!f)
        return {};
    return {true, f->logico(u"logResumen"), f->logico(u"logOtrosProp")};
}

// DPT has a schedule, VPH none.
bool fixture()
{
    return vacunaConCuentas("DPT", "DPT", 3, 1, 0) && vacunaConCuentas("VPH", "PAPILOMA", 2, 0, 0) &&
           entradaEsquema("DPT", "D", 1, 0, " ", 2, "M", 6, "A") &&
           grupoEdad("G01", "MENORES DE UN AÑO", 0, 0, "A", "A", QVariant()) &&
           grupoEdad("G02", "DE 1 A 4 AÑOS", 1, 4, "A", "A", "A") &&
           grupoEdad("G03", "MUJERES DE 10 A 49", 10, 49, "A", "F", "N");
}

}  // namespace

class TstFrmGruposEdadXVac : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararVentana(QStringLiteral("mnuGrupE")); }
    void cleanup() { gConexion.cerrar(); }

    void ambosPropositosEnUnaFila_data() { VK_DATOS_MOTORES(); }
    void ambosPropositosEnUnaFila();
    void vacunaSinEsquema_data() { VK_DATOS_MOTORES(); }
    void vacunaSinEsquema();
    void derechosSegunProposito_data() { VK_DATOS_MOTORES(); }
    void derechosSegunProposito();
    void resumenSoloDelSuperusuario_data() { VK_DATOS_MOTORES(); }
    void resumenSoloDelSuperusuario();
    void eliminaLaFilaElegida_data() { VK_DATOS_MOTORES(); }
    void eliminaLaFilaElegida();
    void imprimir_data() { VK_DATOS_MOTORES(); }
    void imprimir();
    void grupoElegidoSeQueda_data() { VK_DATOS_MOTORES(); }
    void grupoElegidoSeQueda();
};

void TstFrmGruposEdadXVac::ambosPropositosEnUnaFila()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    MensajesGuionados msj;
    Ventana v;
    QCOMPARE(v.w.windowTitle(), QStringLiteral("Grupos de edad por vacuna"));
    QVERIFY(v.historia()->isChecked());
    QVERIFY(v.boton("cmdGrabar")->isEnabled());
    QCOMPARE(v.boton("cmdGrabar")->text(), QStringLiteral("&Actualizar"));
    QCOMPARE(v.codigos(), QStringList{""});

    QVERIFY(elegirComoUsuario(v.vacunas(), "DPT"));
    QVERIFY(elegirComoUsuario(v.grupos(), "DE 1 A 4 AÑOS"));
    QCOMPARE(gEmbarazoGrupoEdadRep, QStringLiteral("A"));
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    Banderas b = par("DPT", "G02");
    QVERIFY(b.existe && b.historia && !b.resumen);
    QCOMPARE(v.codigos(), QStringList{"G02"});
    QCOMPARE(celda(v.grid(), 0, 1), QStringLiteral("DE 1 A 4 AÑOS"));
    // Each bound with its unit: a bare 1 could be days, months or years.
    QCOMPARE(celda(v.grid(), 0, 2), QStringLiteral("1 Año(s)"));
    QCOMPARE(celda(v.grid(), 0, 3), QStringLiteral("4 Año(s)"));

    // Under the monthly summary the group is not listed, until it is saved there too.
    v.resumen()->click();
    QCOMPARE(v.w.windowTitle(), QStringLiteral("Grupos de edad por vacuna - resumen mensual"));
    QCOMPARE(v.codigos(), QStringList{""});
    QVERIFY(elegirComoUsuario(v.grupos(), "DE 1 A 4 AÑOS"));
    clic(v.boton("cmdGrabar"));
    b = par("DPT", "G02");
    QVERIFY(b.existe && b.historia && b.resumen);
    QCOMPARE(gConexion.escalar("SELECT COUNT(*) FROM tblGruposEdadXVac").toInt(), 1);
    QCOMPARE(v.codigos(), QStringList{"G02"});
    v.historia()->click();
    QCOMPARE(v.w.windowTitle(), QStringLiteral("Grupos de edad por vacuna - historia"));
    QCOMPARE(v.codigos(), QStringList{"G02"});

    // Deleting under one purpose leaves the other; under both, the row goes.
    msj.limpiar();
    v.resumen()->click();
    clicCelda(v.grid(), 0);
    msj.responder(Respuesta::No);
    clic(v.boton("cmdEliminar"));
    QCOMPARE(msj.textos(), QStringList{"¿ Está seguro de eliminar este grupo de edad de esta vacuna ?"});
    QCOMPARE(msj.ultimo()->titulo, QStringLiteral("CUIDADO"));
    QVERIFY(par("DPT", "G02").resumen);
    msj.responder(Respuesta::Si);
    clic(v.boton("cmdEliminar"));
    QCOMPARE(msj.ultimo()->texto, QStringLiteral("Eliminación exitosa"));
    b = par("DPT", "G02");
    QVERIFY(b.existe && b.historia && !b.resumen);
    QCOMPARE(v.grupos()->count(), 0);
    // The group list is empty after a delete.
    msj.limpiar();
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{"Debe seleccionar el grupo de edad"});

    v.historia()->click();
    clicCelda(v.grid(), 0);
    msj.responder(Respuesta::Si);
    clic(v.boton("cmdEliminar"));
    QVERIFY(!par("DPT", "G02").existe);
    // With no row selected the delete does nothing and says nothing.
    msj.limpiar();
    clic(v.boton("cmdEliminar"));
    QVERIFY(msj.vistos().isEmpty());
}

void TstFrmGruposEdadXVac::vacunaSinEsquema()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    QVERIFY(grupoVacuna("DPT", "G01", true, true));
    MensajesGuionados msj;
    Ventana v;
    const QString sinEsquema =
        QStringLiteral("Esta vacuna no tiene esquema, por lo tanto no puede definirse para resumen mensual");
    // Under "Historia" a vaccine without schedule is accepted; switching to the
    // summary refuses it and leaves the buttons as they were.
    QVERIFY(elegirComoUsuario(v.vacunas(), "PAPILOMA"));
    v.resumen()->click();
    QCOMPARE(msj.textos(), QStringList{sinEsquema});
    QCOMPARE(msj.ultimo()->icono, Icono::Critico);
    QVERIFY(v.boton("cmdGrabar")->isEnabled());

    // Under the summary: the grid keeps the previous vaccine's groups ...
    msj.limpiar();
    QVERIFY(elegirComoUsuario(v.vacunas(), "DPT"));
    QCOMPARE(v.codigos(), QStringList{"G01"});
    QVERIFY(elegirComoUsuario(v.vacunas(), "PAPILOMA"));
    QCOMPARE(msj.textos(), QStringList{sinEsquema});
    QCOMPARE(v.codigos(), QStringList{"G01"});
    // ... and the save refuses the vaccine as well.
    msj.limpiar();
    QVERIFY(elegirComoUsuario(v.grupos(), "MUJERES DE 10 A 49"));
    clic(v.boton("cmdGrabar"));
    QCOMPARE(msj.textos(), QStringList{sinEsquema});
    QVERIFY(!par("VPH", "G03").existe);
}

void TstFrmGruposEdadXVac::derechosSegunProposito()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    QVERIFY(grupoVacuna("DPT", "G01", false, true));
    QVERIFY(conDerechos("mnuGrupE", true, true, false));
    MensajesGuionados msj;
    {
        Ventana v;
        QVERIFY(v.boton("cmdGrabar")->isEnabled());
        QVERIFY(!v.boton("cmdImprimir")->isEnabled());
        v.resumen()->click();
        QVERIFY(!v.boton("cmdGrabar")->isEnabled());
        QVERIFY(!v.boton("cmdEliminar")->isEnabled());
        v.historia()->click();
        QVERIFY(v.boton("cmdGrabar")->isEnabled());
        QVERIFY(v.boton("cmdEliminar")->isEnabled());
    }
    // A profile without save and delete rights keeps them off under "Historia" too,
    // and its Delete key deletes nothing.
    QVERIFY(fijar("UPDATE tblProcesosXPerfil SET logActualizar = ?, logEliminar = ?", {false, false}));
    Ventana v;
    QVERIFY(!v.boton("cmdGrabar")->isEnabled());
    QVERIFY(!v.boton("cmdEliminar")->isEnabled());
    QVERIFY(elegirComoUsuario(v.vacunas(), "DPT"));
    clicCelda(v.grid(), 0);
    msj.responder(Respuesta::Si);
    pulsarSuprimir(v.grid());
    QVERIFY(msj.vistos().isEmpty());
    QVERIFY(par("DPT", "G01").existe);
}

// A user with the profile's save and delete rights, not the superuser: a refused
// switch to "Resumen mensual" (a vaccine without schedule current) must not leave
// save and delete open for the monthly-summary groups, by button, shortcut or key.
void TstFrmGruposEdadXVac::resumenSoloDelSuperusuario()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    QVERIFY(grupoVacuna("DPT", "G01", true, false));
    QVERIFY(conDerechos("mnuGrupE", true, true, false));
    MensajesGuionados msj;
    Ventana v;
    QVERIFY(elegirComoUsuario(v.vacunas(), "PAPILOMA"));
    v.resumen()->click();
    QCOMPARE(msj.textos(), QStringList{"Esta vacuna no tiene esquema, por lo tanto no puede definirse para resumen mensual"});
    msj.limpiar();
    QVERIFY(elegirComoUsuario(v.vacunas(), "DPT"));
    QCOMPARE(v.codigos(), QStringList{"G01"});
    QVERIFY(elegirComoUsuario(v.grupos(), "DE 1 A 4 AÑOS"));
    atajo(&v.w, Qt::Key_A);
    // Whatever state the button is in, the save asks the right itself.
    v.boton("cmdGrabar")->setEnabled(true);
    clic(v.boton("cmdGrabar"));
    QVERIFY(!par("DPT", "G02").existe);
    QVERIFY(msj.vistos().isEmpty());
    // The delete, by shortcut, by button and by the Delete key.
    clicCelda(v.grid(), 0);
    msj.responder(Respuesta::Si);
    atajo(&v.w, Qt::Key_E);
    v.boton("cmdEliminar")->setEnabled(true);
    clic(v.boton("cmdEliminar"));
    pulsarSuprimir(v.grid());
    QVERIFY(par("DPT", "G01").resumen);
    QVERIFY(msj.vistos().isEmpty());
    // Under "Historia" the profile's rights hold.
    v.historia()->click();
    QVERIFY(v.boton("cmdGrabar")->isEnabled());
    QVERIFY(elegirComoUsuario(v.grupos(), "DE 1 A 4 AÑOS"));
    atajo(&v.w, Qt::Key_A);
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    const Banderas b = par("DPT", "G02");
    QVERIFY(b.existe && b.historia && !b.resumen);
}

void TstFrmGruposEdadXVac::eliminaLaFilaElegida()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    QVERIFY(grupoVacuna("DPT", "G01", false, true));
    QVERIFY(grupoVacuna("DPT", "G02", false, true));
    MensajesGuionados msj;
    Ventana v;
    QVERIFY(elegirComoUsuario(v.vacunas(), "DPT"));
    QCOMPARE(v.codigos(), (QStringList{"G02", "G01"}));  // by name
    clicCelda(v.grid(), 0, 1);
    QCOMPARE(v.grupos()->currentText(), QStringLiteral("DE 1 A 4 AÑOS"));
    QCOMPARE(v.w.codigoGrupo(), QStringLiteral("G02"));
    // Another group picked in the list does not change the row the delete acts on.
    QVERIFY(elegirComoUsuario(v.grupos(), "MENORES DE UN AÑO"));
    msj.responder(Respuesta::Si);
    pulsarSuprimir(v.grid());
    QCOMPARE(msj.ultimo()->texto, QStringLiteral("Eliminación exitosa"));
    QVERIFY(!par("DPT", "G02").existe);
    QVERIFY(par("DPT", "G01").existe);
}

void TstFrmGruposEdadXVac::imprimir()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    QVERIFY(vacunaConCuentas("BCG", "BCG", 1, 0, 0));
    QVERIFY(entradaEsquema("BCG", "D", 1, 0, " ", 0, "D", 11, "M"));
    QVERIFY(grupoVacuna("DPT", "G02", true, false));
    QVERIFY(grupoVacuna("BCG", "G01", true, true));
    QVERIFY(grupoVacuna("DPT", "G03", false, true));
    MensajesGuionados msj;
    Ventana v;
    ControlReporte& r = v.w.informe();
    // No vaccine: every vaccine's groups of the purpose.
    clic(v.boton("cmdImprimir"));
    QVERIFY2(msj.vistos().isEmpty(), qPrintable(msj.textos().join(" | ")));
    QCOMPARE(r.formulaSeleccion(), QStringLiteral("{tblGruposEdadXVac.logOtrosProp} =TRUE"));
    QCOMPARE(r.titulo(), QStringLiteral("HISTORIA"));
    QVERIFY(r.archivo().endsWith("rpGruposEdadxVac.rpt"));
    QCOMPARE(r.formula(0), ControlReporte::formulaVersion());
    QCOMPARE(r.propiedad(67).toInt(), 2);
    QString texto = r.texto();
    QVERIFY(texto.contains("MUJERES DE 10 A 49"));
    QVERIFY(texto.contains("MENORES DE UN AÑO"));
    QVERIFY(!texto.contains("DE 1 A 4"));
    r.ventana()->close();

    v.resumen()->click();
    QVERIFY(elegirComoUsuario(v.vacunas(), "DPT"));
    clic(v.boton("cmdImprimir"));
    QCOMPARE(r.formulaSeleccion(),
             QStringLiteral("{tblGruposEdadXVac.strCodvacuna} ='DPT' AND {tblGruposEdadXVac.logResumen} =TRUE"));
    QCOMPARE(r.titulo(), QStringLiteral("RESUMEN MENSUAL"));
    texto = r.texto();
    QVERIFY(texto.contains("DE 1 A 4"));
    QVERIFY(!texto.contains("MENORES DE UN AÑO"));
    QVERIFY(!texto.contains("MUJERES"));
    r.ventana()->close();
}


// The group chosen stays chosen when the purpose or the vaccine changes: the
// save that follows (by its shortcut) files that group, instead of asking for it.
void TstFrmGruposEdadXVac::grupoElegidoSeQueda()
{
    BaseDatosPrueba bd;
    VK_ABRIR_MOTOR(bd);
    QVERIFY(fixture());
    QVERIFY(vacunaConCuentas("SRP", "TRIPLE VIRAL", 1, 1, 0) && entradaEsquema("SRP", "D", 1, 0, " ", 12, "M", 2, "A"));
    gSuperUsuario = true;
    MensajesGuionados msj;
    Ventana v;
    QVERIFY(elegirComoUsuario(v.vacunas(), "DPT"));
    QVERIFY(elegirComoUsuario(v.grupos(), "DE 1 A 4 AÑOS"));
    clic(v.resumen());
    QCOMPARE(v.grupos()->currentText(), QStringLiteral("DE 1 A 4 AÑOS"));
    atajo(&v.w, Qt::Key_A);
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    QVERIFY(par("DPT", "G02").resumen);

    // Another vaccine keeps the group too.
    msj.limpiar();
    QVERIFY(elegirComoUsuario(v.vacunas(), "TRIPLE VIRAL"));
    QCOMPARE(v.grupos()->currentText(), QStringLiteral("DE 1 A 4 AÑOS"));
    atajo(&v.w, Qt::Key_A);
    QCOMPARE(msj.textos(), QStringList{"Actualización exitosa"});
    QVERIFY(par("SRP", "G02").resumen);
}

QTEST_MAIN(TstFrmGruposEdadXVac)
#include "tst_frmGruposEdadXVac.moc"
