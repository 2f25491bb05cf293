// The minimum-stock window on both engines: minimums inserted with current
// quantities 0, later saves changing only the minimums, the supply taken from the
// list of the kind in force, the delete by key, a bound user's fixed institution,
// and the print's selection and place formulas.
#include "ConsultaReporte.h"
#include "FixturaGeografia.h"
#include "MensajesGuionados.h"
#include "frmCantiMinXIPS.h"
#include "reportes/VentanaReporte.h"

#include <QRadioButton>

using namespace vk;
using namespace vk::prueba;

namespace {

// These tests drive the real window through its widgets, with keys and clicks, and then compare
// the boxes it showed, its grid and the rows in the table. The wrapper below opens the window and
// finds its controls by name. Each test opens an engine, seeds places, supplies and an
// institution, starts recording the message boxes, and only then builds the window. Global
// settings such as the country or the user's institution must therefore be in place before that
// last step.
struct Ventana {
    std::unique_ptr<frmCantiMinXIPS> w;
    QTableWidget* grid = nullptr;
    Ventana() : w(std::make_unique<frmCantiMinXIPS>())
    {
        w->show();
        w->activateWindow();
        // Shortcuts sent to a window that isn't active can be lost. A timeout here only warns, so
        // a later check is what fails.
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("la ventana no quedó activa");
        grid = control<QTableWidget>(w.get(), "grdCantidades");
    }
    QLineEdit* caja(const char* n) const { return control<QLineEdit>(w.get(), QLatin1String(n)); }
    QComboBox* lista(const char* n) const { return control<QComboBox>(w.get(), QLatin1String(n)); }
    QPushButton* boton(const char* n) const { return control<QPushButton>(w.get(), QLatin1String(n)); }
    void marcar(const char* n) const
    {
        auto* o = control<QRadioButton>(w.get(), QLatin1String(n));
        // The click lands near the left edge, on the button's indicator: the default target is the
        // widget's centre, which can fall beyond the label, where a radio button ignores clicks.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    }
    // Goes from the widest place to the narrowest and stops at the first list that lacks its
    // entry, returning false for the caller's QVERIFY.
    bool institucion() const
    {
        return elegirConTeclado(lista("cmbDeptos"), "ANTIOQUIA") && elegirConTeclado(lista("cmbMpios"), "MEDELLIN") &&
               elegirConTeclado(lista("cmbIPS"), "HOSPITAL");
    }
    // Takes text, not numbers, so that a test can also leave a box empty or type a lone minus
    // sign.
    void minimos(const QString& ofi, const QString& pri) const
    {
        escribir(caja("txtCantMin_Ofi"), ofi);
        escribir(caja("txtCantMin_Pri"), pri);
    }
};

// One supply of each kind: B1 is offered by the biologicals' list, J1 by the syringes'.
bool insumos()
{
    return fijar("INSERT INTO tblBiologicos (strCodBiol, strNomBiol) VALUES ('B1', 'BCG')") &&
           fijar("INSERT INTO tblInsumos (strCodInsumo, strNomInsumo, strTipoInsumo) VALUES ('J1', 'JERINGA 1CC', 'J')");
}

}  // namespace

class TstCantiMin : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init()
    {
        reiniciarTodo();
        gCodPais = QStringLiteral("057");
        gNomPais = QStringLiteral("COLOMBIA");
    }
    // Qt Test runs this after every data row, even one that failed halfway, so the next row can
    // open its own engine.
    void cleanup() { gConexion.cerrar(); }

    void grabar_data() { VK_DATOS_MOTORES(); }
    void grabar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(lugaresDePrueba());
        QVERIFY(insumos());
        QVERIFY(prestador("050010000045", "HOSPITAL"));
        // Declared before the window, so it is destroyed after it and still catches a box shown
        // while the window closes.
        MensajesGuionados m;
        Ventana v;
        QCOMPARE(v.w->windowTitle(), QStringLiteral("Actualización de cantidades mínimas"));
        QCOMPARE(gTipoInsumo, QStringLiteral("B"));
        QCOMPARE(v.caja("txtCantMin_Ofi")->text(), QStringLiteral("0"));
        QVERIFY(v.institucion());
        v.marcar("optBiol");
        QVERIFY(!v.lista("cmbJer")->isVisible());
        QVERIFY(elegirConTeclado(v.lista("cmbBiol"), "BCG"));
        // A negative minimum is accepted: -5 is typed and -5 is read back below.
        v.minimos("20", "-5");
        atajo(v.w.get(), Qt::Key_G);
        QCOMPARE(m.textos(), QStringList{kExito});
        // Queries again on each call, so every check sees the row as the latest save left it.
        auto fila = [] {
            return gConexion.consultar("SELECT * FROM tblInsumos_CantiMinXIPS WHERE strCodPrestador = '050010000045' "
                                       "AND strCodInsumo = 'B1'");
        };
        QCOMPARE(fila().size(), 1);
        QCOMPARE(fila()[0].valor(u"lngCantMinima_Ofi").toLongLong(), 20);
        QCOMPARE(fila()[0].valor(u"lngCantMinima_Pri").toLongLong(), -5);
        QCOMPARE(fila()[0].valor(u"lngCantiActual_Ofi").toLongLong(), 0);
        QCOMPARE(fila()[0].texto(u"strTipoInsumo"), QStringLiteral("B"));
        QCOMPARE(columna(v.grid, 0), QStringList{"BCG"});
        QCOMPARE(v.caja("txtCantMin_Ofi")->text(), QStringLiteral("0"));
        // The kardex keeps the current quantities: a later save changes the minimums only.
        QVERIFY(fijar("UPDATE tblInsumos_CantiMinXIPS SET lngCantiActual_Ofi = 7, lngCantiActual_Pri = 3"));
        // Choosing a supply that already has a row loads its stored minimums, here the 20 saved
        // above.
        QVERIFY(elegirConTeclado(v.lista("cmbBiol"), "BCG"));
        QCOMPARE(v.caja("txtCantMin_Ofi")->text(), QStringLiteral("20"));
        // An empty box is saved as 0, so the second minimum goes from -5 to 0.
        v.minimos("30", "");
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(fila()[0].valor(u"lngCantMinima_Ofi").toLongLong(), 30);
        QCOMPARE(fila()[0].valor(u"lngCantMinima_Pri").toLongLong(), 0);
        QCOMPARE(fila()[0].valor(u"lngCantiActual_Ofi").toLongLong(), 7);
        QCOMPARE(fila()[0].valor(u"lngCantiActual_Pri").toLongLong(), 3);
        // With the syringes in force the biological chosen before does not count.
        QVERIFY(elegirConTeclado(v.lista("cmbBiol"), "BCG"));
        v.marcar("optJer");
        // Only B1 has been saved so far, so the syringes' grid is empty.
        QCOMPARE(v.grid->rowCount(), 0);
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar la jeringa"});
        QVERIFY(elegirConTeclado(v.lista("cmbJer"), "JERINGA 1CC"));
        v.minimos("100", "50");
        m.limpiar();
        clic(v.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(gConexion.escalar("SELECT strTipoInsumo FROM tblInsumos_CantiMinXIPS WHERE strCodInsumo = 'J1'").toString(),
                 QStringLiteral("J"));
        QCOMPARE(columna(v.grid, 0), QStringList{"JERINGA 1CC"});
        // Delete: the grid's row, after the question.
        m.limpiar();
        // With no row chosen, the delete does nothing and doesn't even ask.
        clic(v.boton("cmdEliminar"));
        QVERIFY(m.vistos().isEmpty());
        v.grid->setCurrentCell(0, 0);
        QCOMPARE(v.caja("txtCantMin_Ofi")->text(), QStringLiteral("100"));
        // The boxes now hold no valid number, and the delete must still find the row.
        v.minimos("-", "-");
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        m.responder(Respuesta::Si);
        clic(v.boton("cmdEliminar"));
        QCOMPARE(m.textos(), (QStringList{"¿ Está seguro de eliminar esta definición de cantidades mínimas ?", kEliminado}));
        // Two rows were saved, B1 and J1; only J1 is gone.
        QCOMPARE(contar("SELECT COUNT(*) FROM tblInsumos_CantiMinXIPS"), 1);
    }

    // The save's checks in order.
    void comprobaciones_data()
    {
        // How far the form is filled: 1 chooses the department, 2 adds the municipality, 3 adds
        // the institution and leaves the supply unchosen.
        QTest::addColumn<int>("paso");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("municipio") << 1 << "Debe seleccionar el municipio";
        QTest::newRow("institución") << 2 << "Debe seleccionar la Institución prestadora";
        QTest::newRow("biológico") << 3 << "Debe seleccionar el biológico";
    }
    void comprobaciones()
    {
        QFETCH(int, paso);
        QFETCH(QString, mensaje);
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        QVERIFY(insumos());
        QVERIFY(prestador("050010000045", "HOSPITAL"));
        MensajesGuionados m;
        Ventana v;
        QVERIFY(elegirConTeclado(v.lista("cmbDeptos"), "ANTIOQUIA"));
        if (paso > 1)
            QVERIFY(elegirConTeclado(v.lista("cmbMpios"), "MEDELLIN"));
        if (paso > 2)
            QVERIFY(elegirConTeclado(v.lista("cmbIPS"), "HOSPITAL"));
        clic(v.boton("cmdGrabar"));
        // Exactly one message: the save stops at the first check that fails.
        QCOMPARE(m.textos(), QStringList{mensaje});
        QCOMPARE(contar("SELECT COUNT(*) FROM tblInsumos_CantiMinXIPS"), 0);
    }

    // A bound user's lists are fixed; the print selects his institution, the kind
    // marked, and names the place.
    void usuario_ligado_imprimir()
    {
        QVERIFY(bd.abrir(kMotorEscritorio));
        QVERIFY(lugaresDePrueba());
        QVERIFY(insumos());
        QVERIFY(prestador("050010000045", "HOSPITAL"));
        QVERIFY(fijar("INSERT INTO tblInsumos_CantiMinXIPS (strCodPrestador, strCodInsumo, lngCantMinima_Ofi, "
                      "lngCantMinima_Pri, lngCantiActual_Ofi, lngCantiActual_Pri, strTipoInsumo) VALUES "
                      "('050010000045', 'B1', 11, 12, 0, 0, 'B'), ('050010000045', 'J1', 21, 22, 0, 0, 'J')"));
        // Set before the window is built, since its lists must already be fixed when it opens.
        gCodIPSUsuario = QStringLiteral("050010000045");
        instalarFuenteReportes();
        MensajesGuionados m;
        Ventana v;
        for (const char* l : {"cmbPaises", "cmbDeptos", "cmbMpios", "cmbIPS"})
            QVERIFY2(!v.lista(l)->isEnabled(), l);
        // No kind is marked yet, so the grid is empty although both rows belong to this
        // institution; the print below then lists both kinds.
        QCOMPARE(v.grid->rowCount(), 0);
        clic(v.boton("cmdImprimir"));
        auto& informe = v.w->informe();
        QVERIFY(informe.archivo().endsWith("rpCantiMinXIPS.rpt"));
        // The replacement evens out the spacing after the equals sign, so either form of the
        // formula matches.
        QCOMPARE(informe.formulaSeleccion().replace("= '", "='"),
                 QStringLiteral("{tblInsumos_CantiMinXIPS.strCodPrestador} ='050010000045'"));
        QCOMPARE(informe.formula(4), QStringLiteral("IPS = 'HOSPITAL'"));
        QCOMPARE(informe.formula(2), QStringLiteral("DPTO = 'ANTIOQUIA'"));
        QString t = informe.texto();
        QVERIFY(t.contains("BCG") && t.contains("JERINGA 1CC"));
        if (informe.ventana())
            informe.ventana()->close();
        v.marcar("optJer");
        QCOMPARE(columna(v.grid, 0), QStringList{"JERINGA 1CC"});
        clic(v.boton("cmdImprimir"));
        t = informe.texto();
        QVERIFY(!t.contains("BCG") && t.contains("JERINGA 1CC"));
        if (informe.ventana())
            informe.ventana()->close();
        // On failure, prints the texts of the unexpected boxes.
        QVERIFY2(m.vistos().isEmpty(), qPrintable(m.textos().join(" | ")));
    }
};

// The test class is declared in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TstCantiMin)
#include "tst_frmCantiMinXIPS.moc"
