// The dose tab of the vaccination window on a small fixture: the vaccine and date
// checks with the proposal, the sector options and closed months, the lot grid and
// the lot choice, the place of application and the registration through the dose
// road, by mouse and by keyboard.
#include "AyudasVentanasVacunas.h"
#include "BaseDatosPrueba.h"
#include "Fechas.h"
#include "FixturaDosis.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "MensajesGuionados.h"
#include "MovimientoMensual.h"
#include "ProductosDosis.h"
#include "VentanaPrueba.h"
#include "frmUsuarios.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <QTimer>

using namespace vk;
using namespace vk::prueba;

namespace {

const QString kDoc = QStringLiteral("500");

QString hoy()
{
    return textoFecha(QDate::currentDate());
}

QString dosCifras(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Every filled cell of the grid fits its column once the window's events ran (the
// cells are put in one block and the columns must still follow them).
bool celdasCaben(QTableWidget* g)
{
    QCoreApplication::processEvents();
    bool hay = false;
    for (int f = 0; f < g->rowCount(); ++f)
        for (int c = 0; c < g->columnCount(); ++c)
            if (const QTableWidgetItem* i = g->item(f, c); i && !i->text().isEmpty()) {
                hay = true;
                if (g->columnWidth(c) < g->fontMetrics().horizontalAdvance(i->text()))
                    return false;
            }
    return hay;
}

// Person CC 500, a woman two months and five days old (pregnant when asked: the
// pregnancy test of the vaccine list must then refuse).
bool persona(bool embarazada = false, const QString& sexo = QStringLiteral("F"))
{
    const QString nac = textoFecha(QDate::currentDate().addMonths(-2).addDays(-5));
    return fijar(QStringLiteral("INSERT INTO tblEntidadesAdmin (strCodPais, strCodAdmin, strNomAdmin)"
                                " VALUES ('057', 'EPS001', 'SALUD UNO')")) &&
           fijar(QStringLiteral("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr)"
                                " VALUES ('057', 'EPS001', '2')")) &&
           fijar(QStringLiteral(
                     "INSERT INTO tblUsuarios (strNumDoc, strCodTipoId, strCodTipoUsr, strNombre1, strApellido1,"
                     " strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strZona, strCodAdmin,"
                     " dtmFecNac, strUnidadMediEdad, intValorEdad, strSexo, logEmbarazada, intMesesEmb,"
                     " logUsrActivo, strCodEtnia, strCodGrupoPob) VALUES (?, 'CC', '2', 'ANA', 'PEREZ', '057', '01',"
                     " '05', '01', '001', 'U', 'EPS001', ?, '2', 2, ?, ?, ?, ?, 6, 5)"),
                 {kDoc, nac, sexo, embarazada, embarazada ? 3 : 0, true});
}

// Two institutions (the first with a tax number), the vaccines PENTAVALENTE (three
// doses from two months), HEPATITIS B (its first dose from three months), SIN
// ESQUEMA and SIN RESUMEN; the biologicals MONO PENTA (PENTAVALENTE alone) and
// PENTAVALENTE (both vaccines); lots of MONO PENTA in both sectors, one of them at
// 0 and one closing adjustment; a route and a site with their defaults, a
// vaccinator, a laboratory and the default procedure setting.
bool escenario()
{
    gSuperUsuario = true;
    gNombreUsuario = QStringLiteral("OPERADORA");
    return instituciones() && fijar(QStringLiteral("UPDATE tblPrestador SET logActiva = ?"), {true}) &&
           vacunaConCuentas("VPEN", "PENTAVALENTE", 3, 0, 0) &&
           entradaEsquema("VPEN", "D", 1, 0, " ", 2, "M", 11, "M") &&
           entradaEsquema("VPEN", "D", 2, 2, "M", 4, "M", 11, "M") &&
           entradaEsquema("VPEN", "D", 3, 2, "M", 6, "M", 11, "M") && vacunaConCuentas("VHB", "HEPATITIS B", 1, 0, 0) &&
           entradaEsquema("VHB", "D", 1, 0, " ", 3, "M", 11, "M") && vacunaConCuentas("VSIN", "SIN ESQUEMA", 1, 0, 0) &&
           vacunaConCuentas("VNOR", "SIN RESUMEN", 1, 0, 0) &&
           entradaEsquema("VNOR", "D", 1, 0, " ", 0, "D", 99, "A") &&
           biologico("BMONO", "MONO PENTA", {{"VPEN", true}}, "993103") &&
           biologico("BPENTA", "PENTAVALENTE", {{"VPEN", true}, {"VHB", true}}, "993102") &&
           grupoEdad("G000", "MENORES DE UN AÑO", 0, 0, "A", "A", "A") && grupoVacuna("VPEN", "G000", true, false) &&
           grupoVacuna("VHB", "G000", true, false) && grupoVacuna("VNOR", "G000", false, false) &&
           grupoEdad("G011", "0 A 11 MESES", 0, 11, "M", "A", "A") && esquemaTer("G011", "VPEN", "D", 1, true, false) &&
           lote("BMONO", "L2", "B", "O", 10, 1000, 20, 5) && lote("BMONO", "L1", "B", "O", 10, 1000, 20, 5) &&
           lote("BMONO", "L0", "B", "O", 0, 1000, 20, 5) && lote("BMONO", "AJ_CIERRE1", "B", "O", 5, 1000, 20, 5) &&
           lote("BMONO", "LP", "B", "P", 0, 1000, 20, 5) && lote("BPENTA", "LX", "B", "O", 4, 1000, 4, 0) &&
           fijar(QStringLiteral("UPDATE tblKardeencabeinst SET dtmFechaVenc = '2029/06/30' WHERE strNroLote = 'L1'")) &&
           fijar(QStringLiteral("INSERT INTO tblLaboratorios (strCodLab, strNomLab) VALUES ('LAB01', 'LABORATORIO')")) &&
           fijar(QStringLiteral("INSERT INTO tblVias (strCodVia, strNomVia) VALUES ('IM', 'INTRAMUSCULAR')")) &&
           fijar(QStringLiteral("INSERT INTO tblVias (strCodVia, strNomVia) VALUES ('SC', 'SUBCUTANEA')")) &&
           fijar(QStringLiteral("INSERT INTO tblSitios (strCodSitio, strNomSitio) VALUES ('MSI', 'MUSLO IZQUIERDO')")) &&
           fijar(QStringLiteral("INSERT INTO tblViasAplicacionVac (strCodVacuna, strCodVia) VALUES ('BMONO', 'IM')")) &&
           fijar(QStringLiteral("INSERT INTO tblSitiosXVia (strCodVia, strCodSitio) VALUES ('IM', 'MSI')")) &&
           fijar(QStringLiteral("INSERT INTO tbl_Pred_ViasXBiol (strCodBiol, strCodVia) VALUES ('BMONO', 'IM')")) &&
           fijar(QStringLiteral("INSERT INTO tbl_Pred_ViasXBiol (strCodBiol, strCodVia) VALUES ('BPENTA', 'SC')")) &&
           fijar(QStringLiteral("INSERT INTO tbl_Pred_SitiosXVias (strCodVia, strCodSitio) VALUES ('IM', 'MSI')")) &&
           fijar(QStringLiteral("INSERT INTO tblVacunadores (strCodPrestador, strCodVacunador, strNomVacunador)"
                                " VALUES (?, 'V1', 'VACUNADORA UNO')"),
                 {kIps}) &&
           fijar(QStringLiteral("DELETE FROM tblAmbitosProc")) &&
           fijar(QStringLiteral("INSERT INTO tblAmbitosProc (strCodAmbito, strNomAmbito, logPredeterminado)"
                                " VALUES ('1', 'AMBULATORIO', ?)"),
                 {true}) &&
           fijar(QStringLiteral("INSERT INTO tblAmbitosProc (strCodAmbito, strNomAmbito, logPredeterminado)"
                                " VALUES ('2', 'HOSPITALARIO', ?)"),
                 {false});
}

void sesion()
{
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    gMotorBD = QString(QLatin1Char(gConexion.motor()));
    gVerdadero = gConexion.verdadero();
    gFalso = gConexion.falso();
    gSuperUsuario = true;
    gUsuario = QStringLiteral("LUIS");
    gNombreUsuario = QStringLiteral("LUIS PEREZ");
    gCodPerfil = QStringLiteral("09");
    gCodPais = QStringLiteral("057");
    gNomPais = QStringLiteral("COLOMBIA");
    gInstitucion = QStringLiteral("HOSPITAL DE PRUEBA");
    gCodIPSUsuario = kIps;  // the place of application is preset on entering the tab
}

struct Ventana {
    std::unique_ptr<frmUsuarios> w;
    Ventana()
    {
        establecerAbridorVacunacion(Companera::Buscar, [](frmUsuarios&) {});
        w = std::make_unique<frmUsuarios>();
        w->show();
        QApplication::setActiveWindow(w.get());
        (void)QTest::qWaitForWindowActive(w.get());
    }
    ~Ventana() { establecerAbridorVacunacion(Companera::Buscar, {}); }
    frmUsuarios* operator->() const { return w.get(); }
    template <class T>
    T* c(const char* n) const
    {
        return control<T>(w.get(), QLatin1String(n));
    }
    QLineEdit* e(const char* n) const { return c<QLineEdit>(n); }
    QComboBox* l(const char* n) const { return c<QComboBox>(n); }
    QPushButton* b(const char* n) const { return c<QPushButton>(n); }
    QRadioButton* o(const char* n) const { return c<QRadioButton>(n); }
    QTableWidget* g(const char* n) const { return c<QTableWidget>(n); }
    // The person loaded, the dose tab entered and an entry opened.
    void abrirEntrada()
    {
        w->TraerDatosUsuario(kDoc, QStringLiteral("CC"));
        w->establecerUsuarioCargado(true);
        c<QTabWidget>("SSTabUsr")->setCurrentIndex(1);
        clic(b("cmdIngre"));
    }
    // The user picks a vaccine and leaves the list.
    void vacuna(const QString& nombre)
    {
        QComboBox* lista = l("cmbVacuna_Aplic");
        lista->setFocus(Qt::TabFocusReason);
        QVERIFY2(elegir(lista, nombre), qPrintable(nombre));
        b("cmdAceptar")->setFocus(Qt::TabFocusReason);
    }
    // The user types a date and leaves the year box.
    void fecha(const QString& dia, const QString& mes, const QString& ano)
    {
        // The boxes hold the date when the one with the focus is left.
        if (!e("txtDia_Aplica")->hasFocus() && !e("txtMes_Aplica")->hasFocus())
            e("txtAno_Aplica")->setFocus(Qt::TabFocusReason);
        e("txtDia_Aplica")->setText(dia);
        e("txtMes_Aplica")->setText(mes);
        e("txtAno_Aplica")->setText(ano);
        b("cmdAceptar")->setFocus(Qt::TabFocusReason);
    }
    void fechaHoy()
    {
        const QDate h = QDate::currentDate();
        fecha(QStringLiteral("%1").arg(h.day(), 2, 10, QLatin1Char('0')),
              QStringLiteral("%1").arg(h.month(), 2, 10, QLatin1Char('0')), QString::number(h.year()));
    }
    // Month and year boxes hold that month; no box is left, so nothing is checked yet.
    void mesEnCajas(const QDate& mes)
    {
        e("txtMes_Aplica")->setText(dosCifras(mes.month()));
        e("txtAno_Aplica")->setText(QString::number(mes.year()));
    }
    void marcar(const char* opcion)
    {
        QRadioButton* op = o(opcion);
        QTest::mouseClick(op, Qt::LeftButton, {}, QPoint(6, op->height() / 2));
    }
    QStringList columna(const char* grid, int col) const
    {
        QStringList r;
        for (int i = 0; i < g(grid)->rowCount(); ++i)
            r << celda(g(grid), i, col);
        return r;
    }
    // The lot of that number is chosen with a click on its row.
    void elegirLote(const QString& numero)
    {
        QTableWidget* grid = g("grdLotes");
        for (int i = 0; i < grid->rowCount(); ++i)
            if (celda(grid, i, 2) == numero) {
                clicCelda(grid, i, 0);
                return;
            }
        QFAIL(qPrintable(QStringLiteral("sin lote ") + numero));
    }
};

QString ultimo(const MensajesGuionados& m)
{
    return m.ultimo() ? m.ultimo()->texto : QString();
}

// The syringe J01 that MONO PENTA needs (its lots are not prefilled), with a lot in
// stock in the official sector.
bool jeringaDeMono()
{
    return jeringa("J01", "JERINGA 1 ML") &&
           fijar("INSERT INTO tblJeringasXBiol (strCodBiol, strCodInsumo) VALUES ('BMONO', 'J01')") &&
           lote("J01", "LJ1", "J", "O", 20, 100, 20, 0);
}

// An automatic row of the month's movement summary of the first institution, for the
// biologicals ("B", of MONO PENTA) or the syringes ("J", of J01).
bool resumenMovimiento(const QString& tipo, const QString& sector, const QDate& mes, bool cerrado)
{
    const bool biol = tipo == QLatin1String("B");
    return fijar(QStringLiteral("INSERT INTO %1 (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio,"
                                " strCodPrestador, %2, %3, %4, %5, logAutomatico, logCerrado) VALUES ('057', '01', '05',"
                                " '01', '001', ?, ?, ?, ?, ?, ?, ?)")
                     .arg(biol ? "tblResumen_MoviXBiol" : "tblResumen_MoviXJer", biol ? "intAñoResBiol" : "intAñoResJer",
                          biol ? "intMesResBiol" : "intMesResJer", biol ? "strCodBiol" : "strCodJer",
                          biol ? "strTipoBiol" : "strTipoJer"),
                 {kIps, mes.year(), mes.month(), biol ? "BMONO" : "J01", sector, true, cerrado});
}

// Types the text key by key, accented letters too.
void teclear(QWidget* w, const QString& texto)
{
    for (const QChar c : texto)
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, c, Qt::NoModifier);
}

bool sinResumenes()
{
    return fijar("DELETE FROM tblResumen_MoviXBiol") && fijar("DELETE FROM tblResumen_MoviXJer");
}

qint64 n(const QString& sql, const QVariantList& v = {})
{
    return gConexion.escalar(sql, v).toLongLong();
}

}  // namespace

class TstFrmUsuariosDosis : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        ReiniciarGlobales();
        gConexion.cerrar();
    }

    // The product look-ups of dose entry on one small catalogue.
    void consultasDeProducto_data() { VK_DATOS_MOTORES(); }
    void consultasDeProducto()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        VacunaPrueba oculta;
        oculta.codigo = QStringLiteral("VOCU");
        oculta.nombre = QStringLiteral("OCULTA");
        oculta.ppal = false;
        QVERIFY(vacuna(oculta));
        QVERIFY(vacunaConCuentas("VDR", "DOSIS Y REFUERZO", 3, 1, 0));
        QComboBox lista, tipos;
        for (int vez = 0; vez < 2; ++vez)
            QVERIFY(ModUsrVacunacion::CargarVacunasPpales(&lista));
        QCOMPARE(textosLista(&lista), QStringList({"DOSIS Y REFUERZO", "HEPATITIS B", "PENTAVALENTE", "SIN ESQUEMA",
                                                   "SIN RESUMEN"}));
        QCOMPARE(lista.itemData(2).toString(), QStringLiteral("VPEN"));
        QVERIFY(ModUsrVacunacion::CargarComboTipoAplicacion("VDR", &tipos));
        QCOMPARE(textosLista(&tipos), QStringList({"DOSIS", "REFUERZO"}));
        QCOMPARE(gVacCantDosis, 3);
        QVERIFY(ModUsrVacunacion::CargarComboTipoAplicacion("NOHAY", &tipos));
        QCOMPARE(tipos.count(), 0);
        QCOMPARE(gVacCantDosis + gVacCantRefuerzos + gVacCantAdicionales, 0);
        QVERIFY(ModUsrVacunacion::CargarComboBiol("VHB", &lista));
        QCOMPARE(textosLista(&lista), QStringList({"PENTAVALENTE"}));
        const struct {
            bool obtenido, esperado;
        } casos[] = {
            {ModUsrVacunacion::Via_Correcta("BMONO", "IM"), true},
            {ModUsrVacunacion::Via_Correcta("BMONO", "SC"), false},
            {ModUsrVacunacion::Via_Correcta("BMONO", ""), false},
            {ModUsrVacunacion::Sitio_Correcto("IM", "MSI"), true},
            {ModUsrVacunacion::Sitio_Correcto("SC", "MSI"), false},
        };
        for (const auto& c : casos)
            QCOMPARE(c.obtenido, c.esperado);
        QCOMPARE(ModUsrVacunacion::TraerViaPredeterminada("BMONO"), QStringLiteral("INTRAMUSCULAR"));
        QCOMPARE(ModUsrVacunacion::TraerViaPredeterminada("BNADA"), QString());
        QCOMPARE(ModUsrVacunacion::TraerViaPredeterminada("BPENTA"), QStringLiteral("SUBCUTANEA"));
        QCOMPARE(ModUsrVacunacion::TraerSitioPredeterminado("IM"), QStringLiteral("MUSLO IZQUIERDO"));
    }

    // The application panel: what showing, hiding and resetting do.
    void panelDeAplicacion()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        QCOMPARE(v.l("cmbAmbito")->currentText(), QStringLiteral("AMBULATORIO"));
        QCOMPARE(v->registro().dosis.gCodAmbito, QStringLiteral("1"));
        v->entradaDosis().OcultarPanelAplicacion();
        v->entradaDosis().MostrarPanelAplicacion();
        for (const char* n : {"txtDia_Aplica", "txtMes_Aplica", "txtAno_Aplica", "fraBiologicos", "fraJeringas",
                              "cmbVia", "cmbVacunador", "cmbAmbito", "txtNumFac", "txtVrProc", "grdDosis", "grdLotes"})
            QVERIFY2(!v.c<QWidget>(n)->isHidden(), n);
        QVERIFY(v.c<QWidget>("lbl_Dosis")->isHidden());
        QVERIFY(v.c<QWidget>("txtDosis_R")->isHidden());
        // A reset keeps value, invoice, vaccinator and dates; grids back to their titles, no sector.
        v.e("txtNumFac")->setText("F-9");
        v.e("txtVrProc")->setText("1.5");
        v.e("txtDia_Aplica")->setText("03");
        v.o("optOficial_B")->setChecked(true);
        QVERIFY(fijar("UPDATE tblAmbitosProc SET logPredeterminado = ?", {false}));
        v->entradaDosis().InicializarPanelAplicacion();
        QCOMPARE(v.e("txtNumFac")->text(), QStringLiteral("F-9"));
        QCOMPARE(v.e("txtVrProc")->text(), QStringLiteral("1.5"));
        QCOMPARE(v.e("txtDia_Aplica")->text(), QStringLiteral("03"));
        QVERIFY(!v.o("optOficial_B")->isChecked() && !v.o("optPrivado_B")->isChecked());
        QCOMPARE(v.g("grdLotes")->rowCount(), 1);
        QCOMPARE(v.g("grdLotes")->horizontalHeaderItem(0)->text(), QStringLiteral("Biológico"));
        QCOMPARE(v.g("grdJeringas")->horizontalHeaderItem(0)->text(), QStringLiteral("Jeringa"));
        QCOMPARE(v.g("grdDosis")->horizontalHeaderItem(1)->text(), QStringLiteral("dd/mm/aaaa"));
        // Without a default setting the list shows no choice and the code stays.
        QCOMPARE(v.l("cmbAmbito")->currentIndex(), -1);
        QCOMPARE(v->registro().dosis.gCodAmbito, QStringLiteral("1"));
        // With a default again, every reset shows it and takes its code, whatever the list
        // showed before: another setting, the default's text edited, a text of no entry, the
        // default itself.
        QVERIFY(fijar("UPDATE tblAmbitosProc SET logPredeterminado = ? WHERE strCodAmbito = '1'", {true}));
        QComboBox* ambito = v.l("cmbAmbito");
        const std::function<void()> antes[] = {
            [&] { ambito->setCurrentIndex(ambito->findText("HOSPITALARIO")); },
            [&] {
                ambito->setCurrentIndex(ambito->findText("AMBULATORIO"));
                if (ambito->lineEdit()) {
                    ambito->lineEdit()->setFocus(Qt::TabFocusReason);
                    ambito->lineEdit()->end(false);
                    QTest::keyClick(ambito->lineEdit(), Qt::Key_Backspace);
                }
            },
            [&] {
                ambito->setCurrentIndex(-1);
                if (ambito->lineEdit())
                    ambito->lineEdit()->setText("OTRO");
            },
            [&] { ambito->setCurrentIndex(ambito->findText("AMBULATORIO")); },
        };
        for (const auto& a : antes) {
            a();
            v->registro().dosis.gCodAmbito = QStringLiteral("2");
            v->entradaDosis().InicializarPanelAplicacion();
            QCOMPARE(ambito->currentText(), QStringLiteral("AMBULATORIO"));
            QCOMPARE(ambito->currentIndex(), ambito->findText("AMBULATORIO"));
            QCOMPARE(ambito->count(), 2);
            QCOMPARE(v->registro().dosis.gCodAmbito, QStringLiteral("1"));
        }
        // The procedure value takes one point only and an empty box becomes "0".
        v.e("txtVrProc")->clear();
        v.e("txtVrProc")->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(v.e("txtVrProc"), "1.5.x");
        QCOMPARE(v.e("txtVrProc")->text(), QStringLiteral("1.5"));
        v.e("txtVrProc")->clear();
        v.e("txtNumFac")->setFocus(Qt::TabFocusReason);
        QCOMPARE(v.e("txtVrProc")->text(), QStringLiteral("0"));
        QVERIFY(m.vistos().isEmpty());
    }

    // The refusals of the vaccine list, each with its message, and the previous applications.
    void eleccionDeVacuna_data() { VK_DATOS_MOTORES(); }
    void eleccionDeVacuna()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona(true));
        QVERIFY(fijar("INSERT INTO tblHistoria_Vac (strNumDoc, strCodTipoId, strCodVacuna, strCodTipoApli, intValorApli,"
                      " strFechaVacuna) VALUES (?, 'CC', 'VNOR', 'D', 1, '2020/01/02')",
                      {kDoc}));
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        QVERIFY(!v.c<QWidget>("fraAplica")->isHidden());
        QVERIFY(v.c<QWidget>("fraBiologicos")->isHidden());
        v.vacuna("SIN ESQUEMA");
        QCOMPARE(ultimo(m), QStringLiteral("Esta vacuna no tiene registrado el esquema, imposible aplicarla"));
        QCOMPARE(m.ultimo()->icono, Icono::Critico);
        QCOMPARE(v.l("cmbVacuna_Aplic")->currentIndex(), -1);
        v.vacuna("PENTAVALENTE");
        QCOMPARE(ultimo(m), QStringLiteral("Esta vacuna no debe ser administrada en personas embarazadas "));
        QVERIFY(v->registro().dosis.gAplCodVacunaReg.isEmpty());
        // The entry was closed and opened again: dates preset to today.
        QVERIFY(!v.b("cmdAceptar")->isHidden());
        QCOMPARE(v.e("txtAno_Aplica")->text(), QString::number(QDate::currentDate().year()));
        QVERIFY(fijar("UPDATE tblVacunas SET logAplienbar = ? WHERE strCodVacuna = 'VNOR'", {true}));
        v.vacuna("SIN RESUMEN");
        QCOMPARE(ultimo(m), QStringLiteral("Esta vacuna no hace parte del resumen mensual de dosis aplicadas, "
                                                   "por lo tanto no se puede registrar por aplicación."));
        QVERIFY(fijar("UPDATE tblGruposEdadXVac SET logResumen = ? WHERE strCodVacuna = 'VNOR'", {true}));
        m.limpiar();
        v.vacuna("SIN RESUMEN");
        QCOMPARE(ultimo(m), QStringLiteral("Este usuario ya tiene el esquema completo con esta vacuna"));
        QCOMPARE(v.columna("grdDosis", 0), QStringList{"1a. Dosis"});
        QCOMPARE(v.columna("grdDosis", 1), QStringList{"02/01/2020"});
        QVERIFY(celdasCaben(v.g("grdDosis")));
    }

    // With a vaccine chosen and its lots shown, the window still fits the smallest screen
    // (1366 x 768) with every button of the entry inside it; what does not fit scrolls.
    void cabeEnPantallaConVacunaElegida()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        QVERIFY(fijar("UPDATE tblKardeencabeinst SET logBiolPrell = ? WHERE strNroLote = 'L1'", {true}));
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        v.marcar("optOficial_B");
        QVERIFY(!v.c<QWidget>("fraBiologicos")->isHidden());
        QTest::qWait(20);
        const QSize marco = v->frameGeometry().size();
        QVERIFY2(marco.width() <= 1366 && marco.height() <= 768,
                 qPrintable(QStringLiteral("%1 x %2").arg(marco.width()).arg(marco.height())));
        const QRect pantalla(0, 0, 1366, 768);
        for (const char* n : {"cmdIngre", "cmdAceptar", "cmdVerVac", "cmdCancelar_R"}) {
            QPushButton* b = v.b(n);
            if (b->isHidden())
                continue;
            const QRect r(b->mapTo(v.w.get(), QPoint(0, 0)), b->size());
            QVERIFY2(v->rect().contains(r) && pantalla.contains(r.translated(v->geometry().topLeft())), n);
        }
        // The lot grid, below what fits, is reached by scrolling; the keyboard brings it into view.
        v.g("grdLotes")->setFocus(Qt::TabFocusReason);
        QTest::qWait(20);
        const QRect lotes(v.g("grdLotes")->mapTo(v.w.get(), QPoint(0, 0)), QSize(10, 10));
        QVERIFY(v->rect().contains(lotes));
        // The entry is saved with Alt+B from there.
        QVERIFY(elegir(v.l("cmbVacunador"), "VACUNADORA UNO"));
        v.elegirLote("L1");
        m.responder(Respuesta::No);
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos().value(0), QStringLiteral("¿ Están correctos los datos ?"));
    }

    // A vaccine chosen with the mouse in the open list is checked at once: the dose
    // panel shows and the date takes the focus, with no Tab. A refusal is said once.
    // The arrow keys only move through the list: its checks wait until it is left.
    void vacunaElegidaConElRaton_data() { VK_DATOS_MOTORES(); }
    void vacunaElegidaConElRaton()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        QComboBox* lista = v.l("cmbVacuna_Aplic");
        const auto conRaton = [&](const QString& nombre) {
            lista->setFocus(Qt::MouseFocusReason);
            lista->showPopup();
            QAbstractItemView* vista = lista->view();
            QTRY_VERIFY(vista->isVisible());
            const QModelIndex i = vista->model()->index(lista->findText(nombre), 0);
            vista->scrollTo(i);
            QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(i).center());
            QTRY_VERIFY(!vista->isVisible());
            // The window is active again once the list closes (the test platform does
            // not give the activation back by itself).
            QApplication::setActiveWindow(v.w.get());
            QCoreApplication::processEvents();
        };
        conRaton(QStringLiteral("SIN ESQUEMA"));
        QCOMPARE(m.textos(), QStringList{"Esta vacuna no tiene registrado el esquema, imposible aplicarla"});
        m.limpiar();
        conRaton(QStringLiteral("PENTAVALENTE"));
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v->registro().dosis.gAplCodVacunaReg, QStringLiteral("VPEN"));
        QVERIFY(!v.c<QWidget>("fraBiologicos")->isHidden());
        QTRY_VERIFY(v.e("txtDia_Aplica")->hasFocus());
        // Leaving the list right after does not check (nor reset) the vaccine again.
        v.g("grdDosis")->setFocus(Qt::TabFocusReason);
        QVERIFY(m.vistos().isEmpty());
        QCOMPARE(v->registro().dosis.gAplCodVacunaReg, QStringLiteral("VPEN"));

        // From the keyboard: passing over a refused vaccine says nothing; Tab checks the one shown.
        lista->setFocus(Qt::TabFocusReason);
        lista->setCurrentIndex(-1);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(lista, Qt::Key_Down);
        QCOMPARE(lista->currentText(), QStringLiteral("SIN ESQUEMA"));
        QTest::keyClick(lista, Qt::Key_Up);
        QVERIFY(m.vistos().isEmpty());
        QTest::keyClick(lista, Qt::Key_Tab);
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v->registro().dosis.gAplCodVacunaReg, QStringLiteral("VPEN"));
        QVERIFY(!v.c<QWidget>("fraBiologicos")->isHidden());
    }

    // The vaccine list shows each name whole, and the "Sexo" frame is as tall as its
    // options, at the window's own size and at the smallest screen's.
    void nombresYMarcosALaMedida()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        Ventana v;
        const QSize tamanos[] = {v->size(), QSize(1366, 740)};
        for (const QSize& tam : tamanos) {
            v->resize(tam);
            QTest::qWait(20);
            for (const char* marco : {"fraSexo", "fraEmbarazada"}) {
                QWidget* f = v.c<QWidget>(marco);
                QVERIFY2(f->height() <= f->sizeHint().height(),
                         qPrintable(QStringLiteral("%1: %2 > %3").arg(marco).arg(f->height()).arg(f->sizeHint().height())));
            }
        }
        v.abrirEntrada();
        QComboBox* lista = v.l("cmbVacuna_Aplic");
        for (const QSize& tam : tamanos) {
            v->resize(tam);
            QTest::qWait(20);
            for (int i = 0; i < lista->count(); ++i) {
                lista->setCurrentIndex(i);
                QLineEdit* texto = lista->lineEdit();
                const int ancho = texto->fontMetrics().horizontalAdvance(lista->itemText(i));
                QVERIFY2(ancho <= texto->width() - 4, qPrintable(QStringLiteral("%1: %2 > %3")
                                                                      .arg(lista->itemText(i))
                                                                      .arg(ancho)
                                                                      .arg(texto->width() - 4)));
            }
        }
        lista->setCurrentIndex(-1);
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
    }

    // The date left by a click on the biological's "Oficial" shows the dose proposal;
    // nothing under the pointer moves, so the click lands on "Oficial".
    void ofrecerDosisNoMueveLasOpciones()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        v.vacuna("PENTAVALENTE");
        // The date typed anew (the entry opened with today's), the year last.
        for (const char* caja : {"txtDia_Aplica", "txtMes_Aplica", "txtAno_Aplica"})
            v.e(caja)->clear();
        const QDate h = QDate::currentDate();
        v.e("txtDia_Aplica")->setText(dosCifras(h.day()));
        v.e("txtMes_Aplica")->setText(dosCifras(h.month()));
        v.e("txtAno_Aplica")->setFocus(Qt::TabFocusReason);
        v.e("txtAno_Aplica")->setText(QString::number(h.year()));
        QTest::qWait(20);
        QVERIFY(v.c<QWidget>("txtDosis_R")->isHidden());
        QRadioButton* oficial = v.o("optOficial_B");
        // The options in view, as the user sees them before clicking.
        for (QWidget* w = oficial->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w))
                area->ensureWidgetVisible(oficial, 50, 50);
        QTest::qWait(20);
        const QPoint punto = oficial->mapTo(v.w.get(), QPoint(6, oficial->height() / 2));
        QTest::mousePress(oficial, Qt::LeftButton, {}, QPoint(6, oficial->height() / 2));
        QTest::qWait(20);
        QVERIFY(!v.c<QWidget>("txtDosis_R")->isHidden());
        QCOMPARE(v->childAt(punto), static_cast<QWidget*>(oficial));
        QTest::mouseRelease(oficial, Qt::LeftButton, {}, QPoint(6, oficial->height() / 2));
        QVERIFY(oficial->isChecked());
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v.columna("grdLotes", 2), QStringList({"L1", "L2", "LX"}));
    }

    // While a syringe is needed and its grid offers no lot, the frame says where a
    // syringe and its lot come from; the messages keep their texts. A lot in stock
    // takes the hint away; a prefilled lot never shows it.
    void ayudaDeJeringas_data() { VK_DATOS_MOTORES(); }
    void ayudaDeJeringas()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        QVERIFY(fijar("UPDATE tblKardeencabeinst SET logBiolPrell = ? WHERE strNroLote = 'L2'", {true}));
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        v.marcar("optOficial_B");
        QLabel* ayuda = v.c<QLabel>("lblAyudaJeringas");
        QVERIFY(ayuda);
        QVERIFY(ayuda->isHidden());
        // The lot chosen from the keyboard.
        QTableWidget* lotes = v.g("grdLotes");
        lotes->setFocus(Qt::TabFocusReason);
        lotes->setCurrentCell(v.columna("grdLotes", 2).indexOf("L1"), 0);
        QTest::keyClick(lotes, Qt::Key_S);
        QCOMPARE(v.e("txtLoteBiol")->text(), QStringLiteral("L1"));
        QVERIFY(v.c<QGroupBox>("fraJeringas")->isEnabled());
        QVERIFY(!ayuda->isHidden());
        for (const char* t : {"Tablas › Insumos › Jeringas", "Jeringas por biológicos", "Kárdex"})
            QVERIFY2(ayuda->text().contains(QString::fromUtf8(t)), t);
        m.limpiar();
        v.marcar("optOficial_J");
        QCOMPARE(m.textos(), QStringList{"No es posible cargar jeringas del sector OFICIAL. \nVerifique las posibles "
                                         "causas: \n1. No ha seleccionado una prestadora. \n2. La prestadora seleccionada "
                                         "no tiene existencia de jeringas OFICIALES.\n3. El biológico seleccionado no tiene "
                                         "jeringas asociadas."});
        QVERIFY(!ayuda->isHidden());
        QVERIFY(jeringaDeMono());
        m.limpiar();
        v.marcar("optOficial_J");
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v.columna("grdJeringas", 2), QStringList{"LJ1"});
        QVERIFY(ayuda->isHidden());
        v.marcar("optOficial_B");
        v.elegirLote("L2");
        QVERIFY(!v.c<QGroupBox>("fraJeringas")->isEnabled());
        QVERIFY(ayuda->isHidden());
    }

    // A man with "SI" left set is no pregnant person; the previous applications grid is empty.
    void hombreConSiNoEsEmbarazada()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona(true, QStringLiteral("M")));
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        v.c<QRadioButton>("optSI")->setChecked(true);
        v.vacuna("PENTAVALENTE");
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v->registro().dosis.gAplCodVacunaReg, QStringLiteral("VPEN"));
        QCOMPARE(v.g("grdDosis")->rowCount(), 1);
        QCOMPARE(celda(v.g("grdDosis"), 0, 1), QString());
        QVERIFY(!v.c<QWidget>("fraBiologicos")->isHidden());
    }

    // The application date: a table of refusals, the birth date itself, the proposal.
    void fechaDeAplicacion()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        v.vacuna("PENTAVALENTE");
        const QDate manana = QDate::currentDate().addDays(1);
        const QDate nac = QDate::currentDate().addMonths(-2).addDays(-5);
        const QDate antesNac = nac.addDays(-1);
        const auto dd = [](int x) { return QStringLiteral("%1").arg(x, 2, 10, QLatin1Char('0')); };
        const struct {
            QString dia, mes, ano, mensaje;
            bool vaciadas;
        } casos[] = {
            {"31", "02", "2024", "La fecha de aplicacion de la vacuna es incorrecta. Verifique", false},
            {dd(manana.day()), dd(manana.month()), QString::number(manana.year()),
             "La Fecha de aplicación debe ser menor o igual a la fecha actual", true},
            {dd(antesNac.day()), dd(antesNac.month()), QString::number(antesNac.year()),
             "La fecha de aplicación de la vacuna no debe ser menor que la fecha de nacimiento", true},
        };
        for (const auto& c : casos) {
            m.limpiar();
            v.fecha(c.dia, c.mes, c.ano);
            QCOMPARE(m.textos().join('|'), c.mensaje);
            QCOMPARE(v.e("txtDia_Aplica")->text().isEmpty(), c.vaciadas);
        }
        // Day box rules
        m.limpiar();
        v.e("txtDia_Aplica")->setFocus(Qt::TabFocusReason);
        v.e("txtDia_Aplica")->setText("32");
        v.b("cmdAceptar")->setFocus(Qt::TabFocusReason);
        QCOMPARE(ultimo(m), QStringLiteral("El día debe estar entre 1 y 31"));
        // The birth date itself is accepted, but no dose fits at zero months: the panel hides.
        m.limpiar();
        v.fecha(dd(nac.day()), dd(nac.month()), QString::number(nac.year()));
        QVERIFY(!m.textos().contains("La fecha de aplicación de la vacuna no debe ser menor que la fecha de nacimiento"));
        QVERIFY(!m.vistos().isEmpty());  // the proposal said why nothing fits
        QVERIFY(v.c<QWidget>("fraBiologicos")->isHidden());
        QCOMPARE(v.l("cmbVacuna_Aplic")->currentIndex(), -1);
        // Today: "Dosis" 1 proposed.
        v.vacuna("PENTAVALENTE");
        m.limpiar();
        v.fechaHoy();
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v.c<QLabel>("lbl_Dosis")->text(), QStringLiteral("Dosis"));
        QCOMPARE(v.e("txtDosis_R")->text(), QStringLiteral("1"));
        QVERIFY(!v.e("txtDosis_R")->isHidden());
        // The proposal reads the birth date and the person's document as the boxes hold them
        // at that moment: a person a month old is too young for the first dose, and the
        // grid and the proposal look up the document typed.
        const QDate unMes = QDate::currentDate().addMonths(-1);
        v.e("txtDia_Nac")->setText(dd(unMes.day()));
        v.e("txtMes_Nac")->setText(dd(unMes.month()));
        v.e("txtAno_Nac")->setText(QString::number(unMes.year()));
        v.vacuna("PENTAVALENTE");
        m.limpiar();
        v.fechaHoy();
        QVERIFY(!m.vistos().isEmpty());
        QVERIFY(v.e("txtDosis_R")->isHidden());
        QCOMPARE(v->registro().dosis.gAplNumApli, 0);
        v.e("txtDia_Nac")->setText(dd(nac.day()));
        v.e("txtMes_Nac")->setText(dd(nac.month()));
        v.e("txtAno_Nac")->setText(QString::number(nac.year()));
        v.vacuna("PENTAVALENTE");
        m.limpiar();
        v.fechaHoy();
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v.e("txtDosis_R")->text(), QStringLiteral("1"));
    }

    // Lot grid and lot choice; sector options and closed months.
    void lotesYSectores_data() { VK_DATOS_MOTORES(); }
    void lotesYSectores()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        m.limpiar();
        // The grid's views are told of every cell put (however many at a time).
        QSignalSpy cambios(v.g("grdLotes")->model(), &QAbstractItemModel::dataChanged);
        v.marcar("optOficial_B");
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        for (int f = 0; f < v.g("grdLotes")->rowCount(); ++f)
            for (int c = 0; c < v.g("grdLotes")->columnCount(); ++c) {
                bool dicho = false;
                for (const QList<QVariant>& a : std::as_const(cambios)) {
                    const auto desde = a[0].value<QModelIndex>(), hasta = a[1].value<QModelIndex>();
                    dicho = dicho || (desde.row() <= f && f <= hasta.row() && desde.column() <= c && c <= hasta.column());
                }
                QVERIFY2(dicho, qPrintable(QStringLiteral("%1,%2").arg(f).arg(c)));
            }
        // Stock above 0 only, no closing adjustment, earliest expiry first, grouped by biological.
        QCOMPARE(v.columna("grdLotes", 2), QStringList({"L1", "L2", "LX"}));
        QCOMPARE(v.columna("grdLotes", 0), QStringList({"MONO PENTA", "MONO PENTA", "PENTAVALENTE"}));
        QCOMPARE(celda(v.g("grdLotes"), 0, 4), QStringLiteral("2029/06/30"));
        QVERIFY(celdasCaben(v.g("grdLotes")));
        // The biological of two vaccines: the one outside its age window is named.
        m.limpiar();
        v.elegirLote("LX");
        QCOMPARE(m.textos(), QStringList{"La vacuna HEPATITIS B Contenida en este Biológico, no permite aplicar Dosis 1 "
                                         "para la edad de este usuario. Debe seleccionar otro Biológico."});
        QVERIFY(v->registro().dosis.gAplCodBiolReg.isEmpty());
        QVERIFY(v->registro().dosis.gAplCodLote.isEmpty());
        // A good lot: route and site preset; no syringe frame for a lot with no syringe association.
        m.limpiar();
        v.elegirLote("L1");
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v.e("txtLoteBiol")->text(), QStringLiteral("L1"));
        QCOMPARE(v.l("cmbVia")->currentText(), QStringLiteral("INTRAMUSCULAR"));
        QCOMPARE(v.l("cmbSitioAplica")->currentText(), QStringLiteral("MUSLO IZQUIERDO"));
        QCOMPARE(v->registro().dosis.gAplCodLab, QStringLiteral("LAB01"));
        QVERIFY(v.c<QGroupBox>("fraJeringas")->isEnabled());  // injectable, not prefilled
        // Expiry: the expiry day itself is accepted, the day after refused.
        QVERIFY(fijar("UPDATE tblKardeencabeinst SET dtmFechaVenc = ? WHERE strNroLote = 'L1'", {hoy()}));
        v.marcar("optOficial_B");
        m.limpiar();
        v.elegirLote("L1");
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QVERIFY(fijar("UPDATE tblKardeencabeinst SET dtmFechaVenc = ? WHERE strNroLote = 'L1'",
                      {textoFecha(QDate::currentDate().addDays(-1))}));
        v.marcar("optOficial_B");
        m.limpiar();
        v.elegirLote("L1");
        QCOMPARE(m.textos(), QStringList{"Este biológico se encuentra vencido, por lo tanto NO debe ser administrado"});
        QVERIFY(v->registro().dosis.gAplCodLote.isEmpty());
        // The non-official sector holds only a lot at 0.
        m.limpiar();
        v.marcar("optPrivado_B");
        QCOMPARE(m.textos(), QStringList{"No es posible cargar biológicos del sector NO OFICIAL. \nTodos los lotes se "
                                         "encuentran en CERO."});
        QVERIFY(!v.o("optPrivado_B")->isChecked());

        // Closed months: the last closed month is refused by every option.
        const QDate h = QDate::currentDate();
        const QDate previo = h.addMonths(-1);
        for (const QDate& mes : {previo, h})
            QVERIFY(fijar(QStringLiteral("INSERT INTO tblResumen_MoviXBiol (strCodPais, strCodRegion, strCodDepto,"
                                         " strCodSubReg, strCodMpio, strCodPrestador, intAñoResBiol, intMesResBiol,"
                                         " strCodBiol, strTipoBiol, logAutomatico, logCerrado) VALUES ('057', '01', '05',"
                                         " '01', '001', ?, ?, ?, 'BMONO', 'P', ?, ?)"),
                          {kIps, mes.year(), mes.month(), true, true}));
        m.limpiar();
        v.marcar("optPrivado_B");
        QCOMPARE(m.textos(), QStringList{"No es posible aplicar vacunas en este mes, pues se encuentra cerrado"});
        // The previous month open with rows: its own message.
        QVERIFY(fijar("UPDATE tblResumen_MoviXBiol SET logCerrado = ?", {false}));
        m.limpiar();
        v.marcar("optPrivado_B");
        QCOMPARE(m.textos(), QStringList{"No es posible aplicar vacunas en este mes, porque el movimiento de Biologicos No "
                                         "oficial del mes anterior no se encuentra cerrado"});
        // Only the current month, closed and without a previous summary: refused as the last closed month.
        QVERIFY(fijar("DELETE FROM tblResumen_MoviXBiol WHERE intMesResBiol = ?", {previo.month()}));
        QVERIFY(fijar("UPDATE tblResumen_MoviXBiol SET logCerrado = ?", {true}));
        m.limpiar();
        v.marcar("optPrivado_B");
        QCOMPARE(m.textos(), QStringList{"No es permitido registrar vacunas de meses anteriores al ultimo mes cerrado."});
    }

    // A failing month check refuses the option; the check itself tells a failure from an open month.
    void mesQueNoSePuedeLeer()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        bool filas = false, correcto = true;
        QVERIFY(!MesCerrado("", "", "", "", "", kIps, "B", "O", "2024", "03", filas, &correcto));
        QVERIFY(correcto);
        Ventana v;
        v.abrirEntrada();
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        QVERIFY(fijar("DROP TABLE tblResumen_MoviXBiol"));
        QVERIFY(!MesCerrado("", "", "", "", "", kIps, "B", "O", "2024", "03", filas, &correcto));
        QVERIFY(!correcto);
        m.limpiar();
        v.marcar("optOficial_B");
        QCOMPARE(m.vistos().size(), 1);
        QVERIFY(ultimo(m).startsWith("Ha ocurrido un Error en ModGeneral(MesCerrado)"));
        QCOMPARE(v.g("grdLotes")->rowCount(), 1);
        QCOMPARE(celda(v.g("grdLotes"), 0, 0), QString());
    }

    // One dose end to end, by keyboard; the checks in order; a lot chosen for another vaccine; a road failure.
    void registro_data() { VK_DATOS_MOTORES(); }
    void registro()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        // No vaccine yet: check 5.
        m.limpiar();
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la vacuna"});
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        v.marcar("optOficial_B");
        m.limpiar();
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el lote del cual va a aplicar el biológico"});
        v.elegirLote("L1");
        QVERIFY(fijar("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES ('J1', 'JER', 'J')"));
        // The syringe frame is open: check 12.
        m.limpiar();
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el lote de la jeringa que va a utilizar"});
        QVERIFY(fijar("UPDATE tblKardeencabeinst SET logBiolPrell = ? WHERE strNroLote = 'L1'", {true}));
        v.marcar("optOficial_B");
        v.elegirLote("L1");
        QVERIFY(!v.c<QGroupBox>("fraJeringas")->isEnabled());
        m.limpiar();
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el vacunador"});
        QVERIFY(elegir(v.l("cmbVacunador"), "VACUNADORA UNO"));
        // The vaccine changed without leaving the list: the lot is forgotten, nothing written.
        QVERIFY(elegir(v.l("cmbVacuna_Aplic"), "HEPATITIS B"));
        m.limpiar();
        atajo(v.w.get(), Qt::Key_B);
        QVERIFY(!m.textos().isEmpty());
        QCOMPARE(n("SELECT COUNT(*) FROM tblHistoria_Vac"), 0);
        QVERIFY(v->registro().dosis.gAplCodLote.isEmpty());
        // Back to PENTAVALENTE, chosen again.
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        v.marcar("optOficial_B");
        v.elegirLote("L1");
        QVERIFY(elegir(v.l("cmbVacunador"), "VACUNADORA UNO"));
        // Then the vaccine changed and its date given: the lot message, nothing written.
        v.vacuna("SIN RESUMEN");
        QVERIFY(fijar("UPDATE tblGruposEdadXVac SET logResumen = ? WHERE strCodVacuna = 'VNOR'", {true}));
        v.vacuna("SIN RESUMEN");
        v.fechaHoy();
        QVERIFY(elegir(v.l("cmbVacunador"), "VACUNADORA UNO"));
        m.limpiar();
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el lote del cual va a aplicar el biológico"});
        QCOMPARE(n("SELECT COUNT(*) FROM tblHistoria_Vac"), 0);

        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        v.marcar("optOficial_B");
        v.elegirLote("L1");
        QVERIFY(elegir(v.l("cmbVacunador"), "VACUNADORA UNO"));
        // No at the confirmation writes nothing and keeps the entry.
        m.limpiar();
        m.responder(Respuesta::No);
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos(), QStringList{"¿ Están correctos los datos ?"});
        QCOMPARE(n("SELECT COUNT(*) FROM tblHistoria_Vac"), 0);
        QCOMPARE(v.e("txtLoteBiol")->text(), QStringLiteral("L1"));
        // The road fails: its error only, nothing written, every box as typed.
        QVERIFY(rechazarEscrituras("tblHistoria_Vac"));
        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.vistos().size(), 2);
        QVERIFY(ultimo(m).startsWith("Ha ocurrido un Error en "));
        QCOMPARE(n("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'L1'"), 10);
        QCOMPARE(v.e("txtLoteBiol")->text(), QStringLiteral("L1"));
        QCOMPARE(v.l("cmbVacuna_Aplic")->currentText(), QStringLiteral("PENTAVALENTE"));
        QCOMPARE(v.e("txtDosis_R")->text(), QStringLiteral("1"));
        QVERIFY(!v.b("cmdAceptar")->isHidden());
        // Writes allowed again: the dose goes through.
        if (gConexion.esServidor())
            QVERIFY(fijar("DROP TRIGGER vk_rechazo ON tblHistoria_Vac"));
        else
            QVERIFY(fijar("DROP TRIGGER vk_rechazo_i") && fijar("DROP TRIGGER vk_rechazo_u"));
        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos(), QStringList({"¿ Están correctos los datos ?", "Aplicación registrada exitosamente",
                                          "Transacción exitosa."}));
        QCOMPARE(n("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna = 'VPEN' AND strCodTipoApli = 'D'"
                   " AND intValorApli = 1 AND strFechaVacuna = ?",
                   {hoy()}),
                 1);
        QCOMPARE(n("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'L1'"), 9);
        // Reset: the entry closed, nothing chosen.
        QVERIFY(v.b("cmdAceptar")->isHidden());
        QVERIFY(!v.b("cmdIngre")->isHidden());
        QCOMPARE(v.l("cmbVacuna_Aplic")->currentIndex(), -1);
        QVERIFY(v->registro().dosis.gAplCodLote.isEmpty());
        QVERIFY(v->registro().dosis.gAplCodVacunaReg.isEmpty());
        QCOMPARE(v.b("cmdCancelar_R")->text(), QStringLiteral("&Cerrar"));
    }

    // An injectable lot that is not prefilled: the syringe grid of its sector, the
    // syringe chosen with the "S" key, and both discharged by the registration.
    // The vaccine's only summary group is of 1 to 11 months, where the summary never counts
    // a child under one year: the dose saved from the keyboard is followed, after the
    // commit and before the success messages, by which vaccine at which age was left out.
    void dosisFueraDelResumen_data() { VK_DATOS_MOTORES(); }
    void dosisFueraDelResumen()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        QVERIFY(fijar("DELETE FROM tblGruposEdadXVac WHERE strCodVacuna = 'VPEN'") &&
                grupoEdad("G111", "DE 1 A 11 MESES", 1, 11, "M", "A", "A") && grupoVacuna("VPEN", "G111", true, false) &&
                fijar("UPDATE tblKardeencabeinst SET logBiolPrell = ? WHERE strNroLote = 'L1'", {true}));
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        v.marcar("optOficial_B");
        v.elegirLote("L1");
        QVERIFY(elegir(v.l("cmbVacunador"), "VACUNADORA UNO"));
        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos().size(), 4);
        QCOMPARE(m.textos().value(0), QStringLiteral("¿ Están correctos los datos ?"));
        QVERIFY2(m.textos().value(1).startsWith(QStringLiteral("La dosis de PENTAVALENTE a la edad de ")),
                 qPrintable(m.textos().value(1)));
        QVERIFY(m.textos().value(1).contains(QStringLiteral("no se contó en el resumen mensual")));
        QCOMPARE(m.textos().mid(2), QStringList({"Aplicación registrada exitosamente", "Transacción exitosa."}));
        QCOMPARE(n("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna = 'VPEN'"), 1);
        QCOMPARE(n("SELECT COUNT(*) FROM tblResumenVacXVac"), 0);
    }

    void dosisConJeringa_data() { VK_DATOS_MOTORES(); }
    void dosisConJeringa()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        QVERIFY(jeringa("J01", "JERINGA 1 ML") &&
                fijar("INSERT INTO tblJeringasXBiol (strCodBiol, strCodInsumo) VALUES ('BMONO', 'J01')") &&
                lote("J01", "LJ1", "J", "O", 20, 100, 20, 0) && lote("J01", "LJ0", "J", "O", 0, 100, 20, 0));
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        v.marcar("optOficial_B");
        v.elegirLote("L1");
        QVERIFY(v.c<QGroupBox>("fraJeringas")->isEnabled());
        m.limpiar();
        v.marcar("optOficial_J");
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v.columna("grdJeringas", 2), QStringList{"LJ1"});
        QTableWidget* g = v.g("grdJeringas");
        g->setFocus(Qt::TabFocusReason);
        g->setCurrentCell(0, 0);
        QTest::keyClick(g, Qt::Key_S);
        QCOMPARE(v.e("txtLoteJer")->text(), QStringLiteral("LJ1"));
        QCOMPARE(v->registro().dosis.gCodJeringa, QStringLiteral("J01"));
        QVERIFY(elegir(v.l("cmbVacunador"), "VACUNADORA UNO"));
        m.limpiar();
        m.responder(Respuesta::Si);
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos(), QStringList({"¿ Están correctos los datos ?", "Aplicación registrada exitosamente",
                                          "Transacción exitosa."}));
        QCOMPARE(n("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'LJ1'"), 19);
        QCOMPARE(n("SELECT lngCantiActual FROM tblKardeencabeinst WHERE strNroLote = 'L1'"), 9);
        QVERIFY(v->registro().dosis.strLoteJeringa.isEmpty());
    }

    // Contraindications: add, a repeat refused, delete; read by type and number; the
    // warning and the list when a contraindicated biological's lot is chosen.
    void contraindicaciones_data() { VK_DATOS_MOTORES(); }
    void contraindicaciones()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        QVERIFY(fijar("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E1', 'ALERGIA')"));
        QVERIFY(fijar("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E2', 'CONVULSION')"));
        QVERIFY(fijar("INSERT INTO tblEventContra (strCodEvento, strNomEvento) VALUES ('E3', 'OTRO')"));
        QVERIFY(fijar("INSERT INTO tblBiologicosXContrain (strCodBiol, strCodEvento) VALUES ('BMONO', 'E1')"));
        // Another person under the same number: never listed for CC 500.
        QVERIFY(personaRegistro("TI", kDoc, "2010/01/01", "M", "2", 5));
        QVERIFY(fijar("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento, strCodTipoContraI)"
                      " VALUES (?, 'TI', 'E2', 'C')",
                      {kDoc}));
        MensajesGuionados m;
        Ventana v;
        QCOMPARE(textosLista(v.l("cmbContra")), QStringList{"ALERGIA"});  // linked to a biological
        v->TraerDatosUsuario(kDoc, QStringLiteral("CC"));
        v->establecerUsuarioCargado(true);
        v.c<QTabWidget>("SSTabUsr")->setCurrentIndex(3);
        QCOMPARE(celda(v.g("grdContraI"), 0, 0), QString());
        QVERIFY(elegir(v.l("cmbContra"), "ALERGIA"));
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Actualización exitosa"});
        QCOMPARE(n("SELECT COUNT(*) FROM tblContrainPreca WHERE strNumDoc = ? AND strCodTipoId = 'CC'", {kDoc}), 1);
        QCOMPARE(v.columna("grdContraI", 0), QStringList{"ALERGIA"});
        // Nothing chosen since the add.
        v.g("grdContraI")->setFocus(Qt::TabFocusReason);
        m.limpiar();
        atajo(v.w.get(), Qt::Key_L);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el registro a eliminar"});
        // The whole catalogue after an add.
        QCOMPARE(textosLista(v.l("cmbContra")), QStringList({"ALERGIA", "CONVULSION", "OTRO"}));
        QVERIFY(elegir(v.l("cmbContra"), "ALERGIA"));
        m.limpiar();
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{"Este Usuario ya tiene registrada esta contraindicación"});
        QCOMPARE(n("SELECT COUNT(*) FROM tblContrainPreca"), 2);

        // The lot of a contraindicated biological: the warning, the list, and the lot chosen all the same.
        v.c<QTabWidget>("SSTabUsr")->setCurrentIndex(1);
        clic(v.b("cmdIngre"));
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        v.marcar("optOficial_B");
        QStringList listados;
        QTimer::singleShot(0, [&listados] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            auto* g = d->findChild<QTableWidget*>("grdContraI");
            for (int i = 0; g && i < g->rowCount(); ++i)
                listados << celda(g, i, 1);
            d->accept();
        });
        m.limpiar();
        v.elegirLote("L1");
        QCOMPARE(m.textos(), QStringList{"Este Biologico es CONTRAINDICADO para este usuario"});
        QCOMPARE(m.ultimo()->titulo, QStringLiteral("CUIDADO"));
        QCOMPARE(listados, QStringList{"ALERGIA"});
        QCOMPARE(v.e("txtLoteBiol")->text(), QStringLiteral("L1"));
        clic(v.b("cmdCancelar_R"));
        QApplication::setActiveWindow(v.w.get());  // back from the modal list
        QVERIFY(QTest::qWaitForWindowActive(v.w.get()));

        // Delete: nothing chosen, No, then Yes by the Delete key.
        v.c<QTabWidget>("SSTabUsr")->setCurrentIndex(3);
        QCOMPARE(v.c<QTabWidget>("SSTabUsr")->currentIndex(), 3);
        v.g("grdContraI")->setFocus(Qt::TabFocusReason);
        clicCelda(v.g("grdContraI"), 0);
        QCOMPARE(v.g("grdContraI")->currentRow(), 0);
        QVERIFY(v.b("cmdEli_Contra")->isVisible());
        QVERIFY(v.b("cmdEli_Contra")->isEnabled());
        m.limpiar();
        m.responder(Respuesta::No);
        atajo(v.w.get(), Qt::Key_L);
        QCOMPARE(m.textos(), QStringList{"¿Está seguro de eliminar esta contraindicación ?"});
        QCOMPARE(n("SELECT COUNT(*) FROM tblContrainPreca"), 2);
        clicCelda(v.g("grdContraI"), 0);
        m.limpiar();
        m.responder(Respuesta::Si);
        pulsarSuprimir(v.g("grdContraI"));
        QCOMPARE(m.textos(), QStringList({"¿Está seguro de eliminar esta contraindicación ?", "Eliminación exitosa"}));
        QCOMPARE(n("SELECT COUNT(*) FROM tblContrainPreca WHERE strCodTipoId = 'CC'"), 0);
        QCOMPARE(n("SELECT COUNT(*) FROM tblContrainPreca WHERE strCodTipoId = 'TI'"), 1);
        QCOMPARE(celda(v.g("grdContraI"), 0, 0), QString());
    }

    // The place of application: the bound-user preset at every entry, the cascade, the tax number.
    void lugarDeAplicacion()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        QVERIFY(fijar("UPDATE tblPrestador SET logInformanVac = ?", {true}));
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        QCOMPARE(v.l("cmbIPS_R")->currentText(), QStringLiteral("HOSPITAL DE PRUEBA"));
        QCOMPARE(v->registro().dosis.gCodIPS_R, kIps);
        QCOMPARE(v.l("cmbVacunador")->count(), 1);
        // A user bound to no institution chooses freely.
        gCodIPSUsuario.clear();
        for (QComboBox* l : {v.l("cmbPais_R"), v.l("cmbDepto_R"), v.l("cmbMpio_R"), v.l("cmbIPS_R")})
            l->setEnabled(true);
        QComboBox* ips = v.l("cmbIPS_R");
        QComboBox* mpio = v.l("cmbMpio_R");
        const QString municipio = mpio->currentText();
        mpio->setCurrentIndex(-1);
        mpio->setEditText(QString());
        mpio->setFocus(Qt::TabFocusReason);
        QVERIFY(elegir(mpio, municipio));
        // A changed municipality: the institutions that report vaccinations, by name, active or not.
        QVERIFY(fijar("UPDATE tblPrestador SET logActiva = ? WHERE strCodPrestador = ?", {false, kOtraIps}));
        ips->setFocus(Qt::TabFocusReason);
        QCOMPARE(textosLista(ips), QStringList({"CENTRO DE SALUD", "HOSPITAL DE PRUEBA"}));
        QVERIFY(elegir(ips, "CENTRO DE SALUD"));
        m.limpiar();
        v.b("cmdAceptar")->setFocus(Qt::TabFocusReason);
        QCOMPARE(m.textos(), QStringList{"Para registrar vacunas de esta prestadora debe actualizar el NIT.\nTablas/"
                                         "Seguridad Social/Instituciones Prestadoras de Servicios de Salud"});
        QCOMPARE(m.ultimo()->icono, Icono::Ninguno);
        QCOMPARE(v->registro().dosis.gCodIPS_R, kOtraIps);
        QCOMPARE(v.e("txtCodIPS_R")->text(), QString());
        QCOMPARE(v.l("cmbVacunador")->count(), 1);  // kept
    }

    // The registration refuses a date before the reception of the chosen biological lot,
    // then of the chosen syringe lot, emptying the date boxes; the reception day itself passes.
    void fechaDeRecepcionDeLosLotes_data() { VK_DATOS_MOTORES(); }
    void fechaDeRecepcionDeLosLotes()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        QVERIFY(jeringaDeMono());
        const QDate h = QDate::currentDate();
        const QString ayer = textoFecha(h.addDays(-1));
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        const auto fechaDe = [&v](const QDate& f) {
            v.fecha(dosCifras(f.day()), dosCifras(f.month()), QString::number(f.year()));
        };
        // The lot, then the syringe, chosen for today; `recibidoAyer` is the lot received yesterday.
        const auto elegirLotes = [&](const char* recibidoAyer) {
            QVERIFY(fijar("UPDATE tblKardeencabeinst SET dtmFechaRecep = '2024/01/02'"));
            QVERIFY(fijar("UPDATE tblKardeencabeinst SET dtmFechaRecep = ? WHERE strNroLote = ?", {ayer, recibidoAyer}));
            v.fechaHoy();
            v.marcar("optOficial_B");
            v.elegirLote("L1");
            v.marcar("optOficial_J");
            QTableWidget* g = v.g("grdJeringas");
            g->setFocus(Qt::TabFocusReason);
            g->setCurrentCell(0, 0);
            QTest::keyClick(g, Qt::Key_S);
            QCOMPARE(v.e("txtLoteJer")->text(), QStringLiteral("LJ1"));
            QVERIFY(elegir(v.l("cmbVacunador"), "VACUNADORA UNO"));
        };
        v.vacuna("PENTAVALENTE");
        const struct {
            const char* recibidoAyer;
            QString mensaje;
        } casos[] = {
            {"L1", "la fecha de aplicación de la vacuna, no debe ser menor que la fecha de ingreso del lote del Biologico "
                   "seleccionado"},
            {"LJ1", "la fecha de aplicación de la vacuna, no debe ser menor que la fecha de ingreso del lote de la "
                    "Jeringa seleccionado"},
        };
        for (const auto& c : casos) {
            elegirLotes(c.recibidoAyer);
            // Two days ago: still a dose 1 for the person's age, but before the reception.
            fechaDe(h.addDays(-2));
            QCOMPARE(v.e("txtDosis_R")->text(), QStringLiteral("1"));
            m.limpiar();
            atajo(v.w.get(), Qt::Key_B);
            QCOMPARE(m.textos(), QStringList{c.mensaje});
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
            for (const char* caja : {"txtDia_Aplica", "txtMes_Aplica", "txtAno_Aplica"})
                QVERIFY2(v.e(caja)->text().isEmpty(), caja);
            QVERIFY(v.e("txtDia_Aplica")->hasFocus());
            QCOMPARE(v.e("txtLoteBiol")->text(), QStringLiteral("L1"));
            QCOMPARE(n("SELECT COUNT(*) FROM tblHistoria_Vac"), 0);
            // The reception day itself reaches the confirmation.
            fechaDe(h.addDays(-1));
            m.limpiar();
            m.responder(Respuesta::No);
            atajo(v.w.get(), Qt::Key_B);
            QCOMPARE(m.textos(), QStringList{"¿ Están correctos los datos ?"});
        }
        QCOMPARE(n("SELECT COUNT(*) FROM tblHistoria_Vac"), 0);
    }

    // Each sector option's three refusals, with its own kind and sector: the previous
    // month open, the month closed, and a past month without movement.
    void mensajesDeLasOpciones_data() { VK_DATOS_MOTORES(); }
    void mensajesDeLasOpciones()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        QVERIFY(jeringaDeMono());
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        v.marcar("optOficial_B");
        v.elegirLote("L1");
        QVERIFY(v.c<QGroupBox>("fraJeringas")->isEnabled());
        const QDate h = QDate::currentDate();
        const QDate pasado = h.addMonths(-2);
        const QString mm = dosCifras(pasado.month()), aaaa = QString::number(pasado.year());
        // The syringe options first: a biological option starts the lot choice over.
        const struct {
            const char* opcion;
            QString tipo, sector, previo, cerrado, sinMovimiento;
        } casos[] = {
            {"optOficial_J", "J", "O",
             "No es posible aplicar vacunas en este mes, porque el movimiento de Jeringas oficial del mes anterior no se "
             "encuentra cerrado",
             "No es posible aplicar vacunas en este mes, porque se encuentra cerrado",
             "En el mes " + mm + " del año & " + aaaa + " No existe movimiento de JERINGAS OFICIALES. "},
            {"optPrivado_J", "J", "P",
             "No es posible aplicar vacunas en este mes, porque el movimiento de Jeringas No oficial del mes anterior no "
             "se encuentra cerrado",
             "No es posible aplicar vacunas en este mes, pues se encuentra cerrado",
             "En el mes " + mm + " del año & " + aaaa + " No existe movimiento de JERINGAS NO OFICIALES "},
            {"optOficial_B", "B", "O",
             "No es posible aplicar vacunas en este mes, porque el movimiento de Biologicos Oficial del mes anterior no se "
             "encuentra cerrado",
             "No es posible aplicar vacunas en este mes, porque se encuentra cerrado",
             "En el mes " + mm + " del año " + aaaa + " No existe movimiento de BIOLOGICOS OFICIALES."},
            {"optPrivado_B", "B", "P",
             "No es posible aplicar vacunas en este mes, porque el movimiento de Biologicos No oficial del mes anterior no "
             "se encuentra cerrado",
             "No es posible aplicar vacunas en este mes, pues se encuentra cerrado",
             "En el mes " + mm + " del año " + aaaa + " No existe movimiento de BIOLOGICOS NO OFICIALES."},
        };
        for (const auto& c : casos) {
            const QString otroSector = c.sector == QLatin1String("O") ? QStringLiteral("P") : QStringLiteral("O");
            const QString otroTipo = c.tipo == QLatin1String("B") ? QStringLiteral("J") : QStringLiteral("B");
            QVERIFY(sinResumenes());
            v.mesEnCajas(h);
            // The previous month open: only rows of the option's own kind and sector count.
            QVERIFY(resumenMovimiento(c.tipo, otroSector, h.addMonths(-1), false));
            QVERIFY(resumenMovimiento(otroTipo, c.sector, h.addMonths(-1), false));
            QVERIFY(resumenMovimiento(c.tipo, c.sector, h.addMonths(-1), false));
            m.limpiar();
            v.marcar(c.opcion);
            QCOMPARE(m.textos(), QStringList{c.previo});
            QCOMPARE(m.ultimo()->icono, Icono::Critico);
            // Closed, and the month itself closed.
            QVERIFY(fijar("UPDATE tblResumen_MoviXBiol SET logCerrado = ?", {true}));
            QVERIFY(fijar("UPDATE tblResumen_MoviXJer SET logCerrado = ?", {true}));
            QVERIFY(resumenMovimiento(c.tipo, c.sector, h, true));
            m.limpiar();
            v.marcar(c.opcion);
            QCOMPARE(m.textos(), QStringList{c.cerrado});
            // A past month without movement, after a closed one: the month box takes the focus.
            QVERIFY(resumenMovimiento(c.tipo, c.sector, pasado.addMonths(-1), true));
            v.mesEnCajas(pasado);
            m.limpiar();
            v.marcar(c.opcion);
            QCOMPARE(m.textos(), QStringList{c.sinMovimiento});
            QVERIFY(v.e("txtMes_Aplica")->hasFocus());
            QCOMPARE(celda(v.g(c.tipo == QLatin1String("B") ? "grdLotes" : "grdJeringas"), 0, 0), QString());
        }
    }

    // The previous month of January is December of the year before; a month without
    // movement is told by year and month, not by the month alone.
    void mesAnteriorYMesSinMovimiento_data() { VK_DATOS_MOTORES(); }
    void mesAnteriorYMesSinMovimiento()
    {
        BaseDatosPrueba bd;
        VK_ABRIR_MOTOR(bd);
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        const QDate h = QDate::currentDate();
        const QDate enero(h.year(), 1, 1);
        // December before January open: refused.
        QVERIFY(resumenMovimiento("B", "O", enero.addMonths(-1), false));
        QVERIFY(resumenMovimiento("B", "O", enero, false));
        v.mesEnCajas(enero);
        m.limpiar();
        v.marcar("optOficial_B");
        QCOMPARE(m.textos(), QStringList{"No es posible aplicar vacunas en este mes, porque el movimiento de Biologicos "
                                         "Oficial del mes anterior no se encuentra cerrado"});
        // December closed: January, open with movement, loads its lots.
        QVERIFY(fijar("UPDATE tblResumen_MoviXBiol SET logCerrado = ? WHERE intMesResBiol = 12", {true}));
        m.limpiar();
        v.marcar("optOficial_B");
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v.columna("grdLotes", 2), QStringList({"L1", "L2", "LX"}));

        // This month a year ago, without movement after a closed month: refused.
        QVERIFY(sinResumenes());
        const QDate haceUnAno = h.addYears(-1);
        QVERIFY(resumenMovimiento("B", "O", haceUnAno.addMonths(-1), true));
        v.mesEnCajas(haceUnAno);
        m.limpiar();
        v.marcar("optOficial_B");
        QCOMPARE(m.textos(), QStringList{"En el mes " + dosCifras(h.month()) + " del año " +
                                         QString::number(haceUnAno.year()) +
                                         " No existe movimiento de BIOLOGICOS OFICIALES."});
        QCOMPARE(celda(v.g("grdLotes"), 0, 0), QString());
        // The current month without movement yet is this month's first dose: its lots load.
        QVERIFY(sinResumenes());
        QVERIFY(resumenMovimiento("B", "O", h.addMonths(-1), true));
        v.mesEnCajas(h);
        m.limpiar();
        v.marcar("optOficial_B");
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QCOMPARE(v.columna("grdLotes", 2), QStringList({"L1", "L2", "LX"}));
    }

    // A user bound to no institution: changing the country empties the lower lists and
    // offers the new country's departments; the code box keeps its code; a list left
    // unchanged keeps the lists below it.
    void cascadaDelPais()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        gCodIPSUsuario.clear();
        QVERIFY(escenario());
        QVERIFY(persona());
        QVERIFY(fijar("UPDATE tblPrestador SET logInformanVac = ?", {true}));
        QVERIFY(fijar("INSERT INTO tblPaises (strCodPais, strNomPais) VALUES ('058', 'VENEZUELA')"));
        QVERIFY(fijar("INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) VALUES ('058', '01', 'OCCIDENTE')"));
        for (const auto& [codigo, nombre] : {std::pair{"02", "ZULIA"}, std::pair{"01", "TACHIRA"}})
            QVERIFY(fijar("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto)"
                          " VALUES ('058', '01', ?, ?)",
                          {codigo, nombre}));
        MensajesGuionados m;
        Ventana v;
        v->TraerDatosUsuario(kDoc, QStringLiteral("CC"));
        v->establecerUsuarioCargado(true);
        v.c<QTabWidget>("SSTabUsr")->setCurrentIndex(1);
        QComboBox* pais = v.l("cmbPais_R");
        QComboBox* depto = v.l("cmbDepto_R");
        QComboBox* mpio = v.l("cmbMpio_R");
        QComboBox* ips = v.l("cmbIPS_R");
        QVERIFY(pais->isEnabled());
        QCOMPARE(pais->currentText(), QStringLiteral("COLOMBIA"));
        QCOMPARE(textosLista(depto), QStringList{"ANTIOQUIA"});
        // The place chosen list by list, each one left for the next.
        QComboBox* codigo = v.l("cmbCodIps_R");
        const auto escoger = [](QComboBox* lista, const QString& texto, QWidget* siguiente, bool deNuevo = true) {
            if (deNuevo) {
                lista->setCurrentIndex(-1);
                lista->setEditText(QString());
            }
            lista->setFocus(Qt::TabFocusReason);
            const bool hay = elegir(lista, texto);
            siguiente->setFocus(Qt::TabFocusReason);
            return hay && siguiente->hasFocus();
        };
        QVERIFY(escoger(depto, "ANTIOQUIA", mpio));
        QCOMPARE(textosLista(mpio), QStringList{"MEDELLIN"});
        QVERIFY(escoger(mpio, "MEDELLIN", ips));
        QVERIFY(escoger(ips, "HOSPITAL DE PRUEBA", codigo, false));
        QCOMPARE(v.e("txtCodIPS_R")->text(), kIps);
        QCOMPARE(codigo->currentText(), kIps);
        // The record holds the place's codes, with the region and subregion the department
        // and the municipality give: the dose road writes them.
        const DosisActual& d = v->registro().dosis;
        QCOMPARE(QStringList({d.gCodPais_R, d.gCodRegion_R, d.gCodDepto_R, d.gCodSubReg_R, d.gCodMpio_R, d.gCodIPS_R}),
                 QStringList({"057", "01", "05", "01", "001", kIps}));
        clic(v.b("cmdIngre"));
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
        QVERIFY(!v.b("cmdAceptar")->isHidden());
        // Left without a change: nothing below is touched.
        QVERIFY(escoger(pais, "COLOMBIA", depto, false));
        QCOMPARE(depto->currentText(), QStringLiteral("ANTIOQUIA"));
        QCOMPARE(ips->currentText(), QStringLiteral("HOSPITAL DE PRUEBA"));
        // Another country.
        QVERIFY(escoger(pais, "VENEZUELA", v.l("cmbVacuna_Aplic")));
        QCOMPARE(v->registro().dosis.gCodPais_R, QStringLiteral("058"));
        QCOMPARE(textosLista(depto), QStringList({"TACHIRA", "ZULIA"}));
        QCOMPARE(depto->currentText(), QString());
        QCOMPARE(mpio->count(), 0);
        QCOMPARE(mpio->currentText(), QString());
        QCOMPARE(ips->count(), 0);
        QCOMPARE(ips->currentText(), QString());
        QCOMPARE(codigo->currentText(), kIps);
        QVERIFY(m.vistos().isEmpty());
        // The registration stops at the empty department.
        atajo(v.w.get(), Qt::Key_B);
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar el departamento"});
        QVERIFY(depto->hasFocus());
    }

    // What each box of the dose tab and the observations take from the keyboard.
    void teclasDeLasCajas()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        for (const char* lista : {"cmbPais_R", "cmbDepto_R", "cmbMpio_R", "cmbIPS_R"})
            v.l(lista)->setEnabled(true);
        v.vacuna("PENTAVALENTE");
        const struct {
            const char* caja;
            QString tecleado, queda;
        } casos[] = {
            // Names in capitals; accented vowels and the bar dropped.
            {"cmbVia", "intramúscular", "INTRAMSCULAR"},
            {"cmbSitioAplica", "muslo izq|uierdo", "MUSLO IZQUIERDO"},
            {"cmbVacunador", "VacunadorÁ 1", "VACUNADOR 1"},
            {"cmbPais_R", "colómbia", "COLMBIA"},
            {"cmbDepto_R", "antioquia", "ANTIOQUIA"},
            {"cmbMpio_R", "medellín", "MEDELLN"},
            {"cmbIPS_R", "hospital, é", "HOSPITAL, "},
            // The institution code: digits and the dash only.
            {"cmbCodIps_R", "05a0-1|x 9", "050-19"},
        };
        for (const auto& c : casos) {
            QComboBox* lista = v.l(c.caja);
            lista->setEditText(QString());
            teclear(lista, c.tecleado);
            QCOMPARE(lista->currentText(), c.queda);
        }
        // The observations: no separators, quotes, accents or line breaks; lower case stays.
        v.c<QTabWidget>("SSTabUsr")->setCurrentIndex(0);
        clic(v.b("cmdModificar"));
        auto* obs = v.c<QPlainTextEdit>("txtObserva");
        obs->clear();
        teclear(obs, QStringLiteral("alérgica, a 'x` |ok"));
        QTest::keyClick(obs, Qt::Key_Return);
        QTest::keyClick(obs, Qt::Key_Enter);
        QTest::keyClicks(obs, QStringLiteral("Fin"));
        QCOMPARE(obs->toPlainText(), QStringLiteral("alrgica a x okFin"));
        QVERIFY(m.vistos().isEmpty());
    }

    // Only the dose field being filled stands out; the route and site keep their colour
    // until another of the dose fields takes the focus.
    void coloresDeLasCajas()
    {
        BaseDatosPrueba bd;
        QVERIFY(bd.abrir(kMotorEscritorio));
        sesion();
        QVERIFY(escenario());
        QVERIFY(persona());
        MensajesGuionados m;
        Ventana v;
        v.abrirEntrada();
        for (const char* lista : {"cmbPais_R", "cmbDepto_R", "cmbMpio_R", "cmbIPS_R"})
            v.l(lista)->setEnabled(true);
        v.vacuna("PENTAVALENTE");
        v.fechaHoy();
        const auto fondo = [&v](const char* caja) { return v.c<QWidget>(caja)->palette().color(QPalette::Base); };
        const struct {
            const char* foco;
            QStringList conColor;  // every other field checked has the plain colour
        } pasos[] = {
            {"txtDia_Aplica", {"txtDia_Aplica"}},
            {"cmbVia", {"cmbVia"}},
            {"txtVrProc", {"cmbVia", "txtVrProc"}},
            {"cmbSitioAplica", {"cmbSitioAplica"}},
            {"cmbPais_R", {"cmbSitioAplica", "cmbPais_R"}},
            {"txtMes_Aplica", {"txtMes_Aplica"}},
            {"cmbAmbito", {"cmbAmbito"}},
            {"cmbVacunador", {"cmbVacunador"}},
            {"txtNumFac", {"txtNumFac"}},
            {"cmbMpio_R", {"cmbMpio_R"}},
        };
        const char* cajas[] = {"cmbPais_R",    "cmbDepto_R",    "cmbMpio_R",         "cmbIPS_R",     "cmbVacuna_Aplic",
                               "cmbVia",       "cmbSitioAplica", "cmbVacunador",     "txtDia_Aplica", "txtMes_Aplica",
                               "txtAno_Aplica", "cmbAmbito",     "txtVrProc",        "txtNumFac"};
        for (const auto& p : pasos) {
            v.c<QWidget>(p.foco)->setFocus(Qt::TabFocusReason);
            QVERIFY2(v.c<QWidget>(p.foco)->hasFocus(), p.foco);
            for (const char* caja : cajas)
                QVERIFY2(fondo(caja) == (p.conColor.contains(QLatin1String(caja)) ? colorConFoco() : colorSinFoco()),
                         qPrintable(QStringLiteral("%1 con el foco en %2").arg(caja, p.foco)));
        }
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join('|')));
    }
};

QTEST_MAIN(TstFrmUsuariosDosis)
#include "tst_frmUsuariosDosis.moc"
