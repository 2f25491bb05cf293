// The movement-types catalogue on both engines: add, change, delete, and the
// reserved types that keep their meaning.
#include "DescriptoresCatalogos.h"
#include "FixturaCatalogos.h"
#include "MensajesGuionados.h"
#include "VentanaPrueba.h"
#include "frmTiposMovto.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

namespace {

// The base class opens the window first, so w can be searched in the constructor body. The
// pointers are borrowed from that window and are valid only while this object lives.
struct Tipos : CatalogoAbierto {
    QTableWidget* grid = nullptr;
    QLineEdit *cod = nullptr, *nom = nullptr;
    QComboBox *forma = nullptr, *concepto = nullptr, *opera = nullptr;
    QCheckBox* mostrar = nullptr;

    explicit Tipos(const QString& opcion) : CatalogoAbierto(opcion)
    {
        grid = control<QTableWidget>(w.get(), "grdTiposMovto");
        cod = control<QLineEdit>(w.get(), "txtCodTipoMov");
        nom = control<QLineEdit>(w.get(), "txtNomTipoMov");
        forma = control<QComboBox>(w.get(), "cmbFormaOperacion");
        concepto = control<QComboBox>(w.get(), "cmbConcepto");
        opera = control<QComboBox>(w.get(), "cmbOperaConcepto");
        mostrar = control<QCheckBox>(w.get(), "chkMostrar");
    }
    // Chooses the three combos by their stored letter, not by their visible text. findData() gives
    // -1 for a letter that is not offered, and that leaves the combo with nothing chosen.
    void sentido(const QString& f, const QString& c, const QString& o) const
    {
        forma->setCurrentIndex(forma->findData(f));
        concepto->setCurrentIndex(concepto->findData(c));
        opera->setCurrentIndex(opera->findData(o));
    }
    // The code must be listed: filaDe() gives -1 for a missing one, and the call would then leave
    // no current cell.
    void elegirFila(const QString& codigo) const { grid->setCurrentCell(filaDe(grid, codigo), 0); }
};

// Joins the three stored letters in the order in which sentido() takes them, so S, E, S reads
// "SES". A type that is not in the table gives an empty string, which the tests use to check that
// nothing was stored.
QString sentidoGuardado(const QString& codigo)
{
    const auto f = gConexion.primeraFila(
        "SELECT strFormaOperacion, strConcepto, strOperaConcepto FROM tblTiposMovto WHERE strcodTipoMov = ?", {codigo});
    return f ? f->texto(u"strFormaOperacion") + f->texto(u"strConcepto") + f->texto(u"strOperaConcepto") : QString();
}

}  // namespace

// The tests drive the window through Tipos and then read the table directly with
// sentidoGuardado(), so a grid that looks right cannot hide a wrong row.
class TstTiposMovto : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

private slots:
    void init() { reiniciarTodo(); }
    void cleanup() { gConexion.cerrar(); }

    void agregarCambiarEliminar_data() { VK_DATOS_MOTORES(); }
    void agregarCambiarEliminar()
    {
        VK_ABRIR_MOTOR(bd);
        QVERIFY(derechos("mnuTiposMovi", true, true, true));
        MensajesGuionados m;
        Tipos t("mnuTiposMovi");
        QCOMPARE(t.w->windowTitle(), QStringLiteral("Tipos de movimiento"));
        QCOMPARE(t.cod->maxLength(), 2);
        QCOMPARE(t.nom->maxLength(), 50);
        // Six types are there before the test adds its own.
        QCOMPARE(t.grid->rowCount(), 6);

        escribir(t.cod, "10");
        escribir(t.nom, "entrada por compra");
        // The effect has not been chosen yet, so this save is refused. The code and name stay in
        // their boxes, and the next save needs only the missing choices.
        clic(t.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{"Debe seleccionar si el movimiento suma o resta al saldo del lote"});
        m.limpiar();
        t.sentido("S", "E", "S");
        t.mostrar->setChecked(true);
        clic(t.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(sentidoGuardado("10"), QStringLiteral("SES"));
        QCOMPARE(contar("SELECT COUNT(*) FROM tblTiposMovto WHERE strcodTipoMov = '10' AND logMostrar = ?", {true}), 1);
        const int fila = filaDe(t.grid, "10");
        QCOMPARE(t.grid->item(fila, 1)->text(), QStringLiteral("ENTRADA POR COMPRA"));
        // The grid shows words for the stored letters: S appears as SUMA and the concept E as
        // ENTRADAS.
        QCOMPARE(t.grid->item(fila, 2)->text(), QStringLiteral("SUMA"));
        QCOMPARE(t.grid->item(fila, 3)->text(), QStringLiteral("ENTRADAS"));
        QCOMPARE(t.grid->item(fila, 5)->text(), QStringLiteral("SI"));
        // A save also empties the effect, so the next type cannot take over the previous one's
        // choice by accident.
        QCOMPARE(t.forma->currentIndex(), -1);

        // Change an ordinary type, then delete it.
        t.elegirFila("10");
        QCOMPARE(t.concepto->currentData().toString(), QStringLiteral("E"));
        QVERIFY(t.mostrar->isChecked());
        // Changes the first two letters and keeps the third, so "SES" must become "RPS" in the
        // table.
        t.sentido("R", "P", "S");
        m.limpiar();
        clic(t.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(sentidoGuardado("10"), QStringLiteral("RPS"));
        t.elegirFila("10");
        m.limpiar();
        m.responder(Respuesta::Si);
        clic(t.boton("cmdEliminar"));
        QCOMPARE(m.textos(), (QStringList{kPreguntaEliminar, kEliminado}));
        // filaDe() returns -1 once the code is no longer listed.
        QCOMPARE(filaDe(t.grid, "10"), -1);
    }

    // The types the program writes itself cannot be deleted nor change their
    // effect; their name and whether the kardex offers them may change.
    void reservados_data()
    {
        // The engine column is filled by hand here because each engine is crossed with four
        // reserved codes, which gives eight rows.
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("sentido");
        for (const char motor : {kMotorEscritorio, kMotorServidor}) {
            // Turns the engine letter into a one-character byte array so that + joins text; a
            // plain char added to a literal would move the pointer instead.
            const QByteArray m(1, motor);
            // The last value holds the letters in sentidoGuardado() order: "RAS" is form R,
            // concept A and operation S.
            QTest::newRow(m + " 00 aplicacion") << motor << "00" << "RAS";
            QTest::newRow(m + " 94 devolucion") << motor << "94" << "SAR";
            QTest::newRow(m + " 81 saldo entradas") << motor << "81" << "SES";
            QTest::newRow(m + " 84 saldo perdidas") << motor << "84" << "RPS";
        }
    }
    void reservados()
    {
        VK_ABRIR_MOTOR(bd);
        QFETCH(QString, codigo);
        QFETCH(QString, sentido);
        // All three rights are granted, so the refusals below come from the type being reserved
        // and not from a missing right.
        QVERIFY(derechos("mnuTiposMovi", true, true, true));
        MensajesGuionados m;
        Tipos t("mnuTiposMovi");
        t.elegirFila(codigo);
        QCOMPARE(t.cod->text(), codigo);
        // The question should never appear. The "Si" is queued so that, if the protection were
        // lost, the delete would go through and the checks below would fail.
        m.responder(Respuesta::Si);
        clic(t.boton("cmdEliminar"));
        t.grid->setFocus();
        // The Delete key is a second way to the same action and must give the same refusal, hence
        // the message twice in the list.
        QTest::keyClick(t.grid, Qt::Key_Delete);
        const QString noEliminar = "El tipo de movimiento " + codigo + " es propio del sistema y no se puede eliminar";
        QCOMPARE(m.textos(), (QStringList{noEliminar, noEliminar}));
        QCOMPARE(m.vistos()[0].icono, Icono::Critico);
        QCOMPARE(sentidoGuardado(codigo), sentido);

        // Another effect is refused.
        m.limpiar();
        // Flips only the first letter and keeps the other two: "SAR" is tried as R, A, R. A change
        // of the balance effect alone must be enough for a refusal.
        t.sentido(sentido[0] == 'S' ? "R" : "S", QString(sentido[1]), QString(sentido[2]));
        clic(t.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{"El tipo de movimiento " + codigo +
                                         " es propio del sistema: no se pueden cambiar su efecto en el saldo ni su "
                                         "concepto"});
        QCOMPARE(sentidoGuardado(codigo), sentido);

        // Its name and the kardex flag may change.
        m.limpiar();
        // The combos still hold the refused effect, so the original one is put back before the
        // permitted changes are tried.
        t.sentido(QString(sentido[0]), QString(sentido[1]), QString(sentido[2]));
        escribir(t.nom, "NOMBRE NUEVO");
        t.mostrar->setChecked(true);
        clic(t.boton("cmdGrabar"));
        QCOMPARE(m.textos(), QStringList{kExito});
        QCOMPARE(gConexion.escalar("SELECT strNomTipoMov FROM tblTiposMovto WHERE strcodTipoMov = ?", {codigo}).toString(),
                 QStringLiteral("NOMBRE NUEVO"));

        // A reserved type missing from the database comes back only with its meaning.
        QVERIFY(fijar("DELETE FROM tblTiposMovto WHERE strcodTipoMov = ?", {codigo}));
        m.limpiar();
        escribir(t.cod, codigo);
        escribir(t.nom, "OTRO");
        t.sentido(sentido[0] == 'S' ? "R" : "S", QString(sentido[1]), QString(sentido[2]));
        clic(t.boton("cmdGrabar"));
        // One message and no stored row: the rule also holds when the type is added, not only when
        // it is changed.
        QCOMPARE(m.vistos().size(), 1);
        QCOMPARE(sentidoGuardado(codigo), QString());
        t.sentido(QString(sentido[0]), QString(sentido[1]), QString(sentido[2]));
        clic(t.boton("cmdGrabar"));
        // The list was not cleared after the refusal, so only its last message belongs to this
        // save.
        QCOMPARE(m.textos().last(), kExito);
        QCOMPARE(sentidoGuardado(codigo), sentido);
    }

    // Opened from the kardex, the window works under its own option and rights,
    // not the kardex's.
    void desdeKardex_data() { VK_DATOS_MOTORES(); }
    void desdeKardex()
    {
        VK_ABRIR_MOTOR(bd);
        // The flags go to save, delete and print in that order, as the three button checks below
        // show. Only delete is granted.
        QVERIFY(derechos("mnuTiposMovi", false, true, false));
        // Starts from a different option so that the comparison after opening proves the window
        // set its own.
        gOpcionMenu = QStringLiteral("mnuKard");
        // The key names the kardex button that opens the window instead of a menu item.
        Tipos t("frmInsumos.cmdVerTiposMovto");
        QCOMPARE(gOpcionMenu, QStringLiteral("mnuTiposMovi"));
        QVERIFY(!t.boton("cmdGrabar")->isEnabled());
        QVERIFY(t.boton("cmdEliminar")->isEnabled());
        QVERIFY(!t.boton("cmdImprimir")->isEnabled());
    }
};

QTEST_MAIN(TstTiposMovto)
#include "tst_tipos_movto.moc"
