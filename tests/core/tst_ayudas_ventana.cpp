// Window helpers: text selection, the digit filter, row highlighting and the
// institution preset of a user bound to one institution.
#include "AyudasVentana.h"
#include "FixturasServicios.h"
#include "Globales.h"
#include "MensajesGuionados.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QPixmap>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace vk;
using namespace vk::prueba;

// Runs the window helpers against real Qt widgets and compares what the widgets show afterwards.
// The text, key, date and colour tests need no database; the two institution tests open one for
// each engine and load the catalogue fixture before calling the helper. Functions ending in _data
// supply the rows that the slot of the same base name fetches. Column widths are partly settled by
// queued events, so those tests either call the helper directly, pump events or poll until the
// width arrives. Globals are reset before each row and the connection is closed after it, so rows
// do not depend on one another.
class TstAyudasVentana : public QObject {
    Q_OBJECT
    BaseDatosPrueba bd;

    // The cell must hold an item, since item() gives null for an empty position. A cell that was
    // never painted reports the default brush colour, which is why the untouched cells in
    // resaltarFila are checked by brush style instead.
    static QColor fondo(QTableWidget& g, int f, int c) { return g.item(f, c)->background().color(); }

private slots:
    // QtTest calls this before each data row as well as each plain test, so one row cannot inherit
    // globals changed by the previous one.
    void init() { ReiniciarGlobales(); }
    // Also runs after a row that failed midway, so the next engine row starts with the shared
    // connection closed.
    void cleanup() { gConexion.cerrar(); }

    void seleccionarTexto()
    {
        QLineEdit caja(QStringLiteral("D'ALEMAN"));
        // The cursor is put in the middle so that a selection running from the cursor to the end
        // would fail: it would start at 3, not 0.
        caja.setCursorPosition(3);
        SeleccionarTexto(&caja);
        QCOMPARE(caja.selectionStart(), 0);
        QCOMPARE(caja.selectedText(), QStringLiteral("D'ALEMAN"));
        QComboBox lista;
        lista.setEditable(true);
        // The text is typed into the inner line edit and matches no list entry, so the helper has
        // to select in that editor rather than work from an item.
        lista.setEditText(QStringLiteral("MEDELLIN"));
        SeleccionarTexto(&lista);
        QCOMPARE(lista.lineEdit()->selectedText(), QStringLiteral("MEDELLIN"));
        SeleccionarTexto(nullptr);  // nothing to do
    }

    void soloNumeros_data()
    {
        QTest::addColumn<int>("tecla");
        // The expected result is the key itself when it is accepted and 0 when it is swallowed.
        QTest::addColumn<int>("resultado");
        QTest::newRow("0") << int('0') << int('0');
        QTest::newRow("9") << int('9') << int('9');
        // Code 8 is backspace, which has to pass the filter or a typed digit could not be erased;
        // cajaSoloNumeros checks the same thing through a real key press.
        QTest::newRow("retroceso") << 8 << 8;
        QTest::newRow("barra") << 124 << 0;
        QTest::newRow("letra") << int('a') << 0;
        QTest::newRow("coma") << int(',') << 0;
        QTest::newRow("menos") << int('-') << 0;
        QTest::newRow("espacio") << 32 << 0;
    }
    void soloNumeros()
    {
        QFETCH(int, tecla);
        QFETCH(int, resultado);
        QCOMPARE(SoloNumeros(tecla), resultado);
    }

    void fechaEnCajas_data()
    {
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("mes");
        QTest::addColumn<QString>("ano");
        // The enum travels as an int, so no metatype has to be registered for it.
        QTest::addColumn<int>("fallo");
        QTest::newRow("valida") << "6" << "03" << "2014" << int(FalloFecha::Ninguno);
        // The fixed current day itself is still valid; the row for the 16th is the first day
        // refused, which pins the limit on both sides.
        QTest::newRow("hoy") << "15" << "6" << "2014" << int(FalloFecha::Ninguno);
        QTest::newRow("dia 0") << "0" << "03" << "2014" << int(FalloFecha::Dia);
        QTest::newRow("dia 32") << "32" << "03" << "2014" << int(FalloFecha::Dia);
        QTest::newRow("dia vacio") << "" << "03" << "2014" << int(FalloFecha::Dia);
        QTest::newRow("dia con letra") << "1a" << "03" << "2014" << int(FalloFecha::Dia);
        QTest::newRow("mes 13") << "1" << "13" << "2014" << int(FalloFecha::Mes);
        QTest::newRow("mes 0") << "1" << "00" << "2014" << int(FalloFecha::Mes);
        QTest::newRow("año de dos cifras") << "1" << "03" << "14" << int(FalloFecha::Ano);
        // The third character from the end is a capital letter O, not a zero, so the year has four
        // characters but is not a number.
        QTest::newRow("año con letra") << "1" << "03" << "2O14" << int(FalloFecha::Ano);
        QTest::newRow("mañana") << "16" << "06" << "2014" << int(FalloFecha::Futura);
        QTest::newRow("otro año") << "01" << "01" << "2015" << int(FalloFecha::Futura);
    }
    void fechaEnCajas()
    {
        QFETCH(QString, dia);
        QFETCH(QString, mes);
        QFETCH(QString, ano);
        QFETCH(int, fallo);
        // A fixed current day keeps the rows for today and tomorrow true whatever the clock of the
        // machine says.
        const QDate hoy(2014, 6, 15);
        // The plain check is tested first for the exact failure, then ValidarCajasFecha for the
        // yes or no answer and the message that goes with it.
        QCOMPARE(int(ComprobarCajasFecha(dia, mes, ano, hoy)), fallo);
        MensajesGuionados msg;
        // Just the future-date text is set here; the day and month messages expected below come
        // from the defaults.
        TextosFecha textos;
        textos.futura = QStringLiteral("La fecha no puede ser mayor a la actual");
        QCOMPARE(ValidarCajasFecha(dia, mes, ano, textos, hoy), fallo == int(FalloFecha::Ninguno));
        // A bad year falls through to the empty string: with "14" or "2O14" validation returns
        // false yet shows no message. A valid date also ends here, but with a true result.
        const QString esperado = fallo == int(FalloFecha::Dia)      ? QStringLiteral("El día debe estar entre 1 y 31")
                                 : fallo == int(FalloFecha::Mes)    ? QStringLiteral("El Mes debe estar entre 1 y 12")
                                 : fallo == int(FalloFecha::Futura) ? textos.futura
                                                                    : QString();
        if (esperado.isEmpty()) {
            QVERIFY(msg.vistos().isEmpty());
        } else {
            // The count is checked before ultimo() is dereferenced, and it also proves that one
            // failure does not raise several messages.
            QCOMPARE(msg.vistos().size(), 1);
            QCOMPARE(msg.ultimo()->texto, esperado);
            QCOMPARE(msg.ultimo()->icono, Icono::Critico);
        }
    }

    void cajaSoloNumeros()
    {
        QLineEdit caja;
        instalarSoloNumeros(&caja);
        // Of the six keys typed, the letter, the bar and the comma are dropped one by one while
        // the digits around them stay, leaving 123.
        QTest::keyClicks(&caja, QStringLiteral("1a2|3,"));
        QCOMPARE(caja.text(), QStringLiteral("123"));
        QTest::keyClick(&caja, Qt::Key_Backspace);
        QCOMPARE(caja.text(), QStringLiteral("12"));
    }

    // Tab still leaves a numeric box for the next one.
    void cajaSoloNumerosTab()
    {
        QWidget ventana;
        // The parent owns both boxes, and their creation order gives the tab order, so otra is the
        // one that follows caja.
        auto* caja = new QLineEdit(&ventana);
        auto* otra = new QLineEdit(&ventana);
        instalarSoloNumeros(caja);
        ventana.show();
        // Focus is granted in an active window; without this wait focusWidget() could still be
        // null when it is compared.
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        caja->setFocus();
        QTest::keyClick(caja, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), otra);
        QCOMPARE(caja->text(), QString());
    }

    void resaltarFila()
    {
        QTableWidget g(3, 2);
        // Cell (2, 0) alone gets an empty text, to serve later as the empty current cell; the
        // others hold an "x".
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 2; ++c)
                g.setItem(f, c, new QTableWidgetItem(f == 2 && c == 0 ? QString() : QStringLiteral("x")));
        // Nothing happens while there is no current cell, or it is empty.
        ResaltarFilaGrid(&g);
        // A new table has no current cell, so the call must leave the brush unset rather than
        // paint the normal colour.
        QCOMPARE(g.item(0, 0)->background().style(), Qt::NoBrush);
        // Row 2 has text in its second column, but the current cell is the empty one, and that is
        // enough for the row to stay unpainted.
        g.setCurrentCell(2, 0);
        ResaltarFilaGrid2(&g);
        QCOMPARE(g.item(2, 1)->background().style(), Qt::NoBrush);

        g.setCurrentCell(1, 1);
        // The current cell is in column 1, yet column 0 is painted too, and the other rows receive
        // the normal colour explicitly.
        ResaltarFilaGrid3(&g);
        QCOMPARE(fondo(g, 1, 0), kColorFilaResaltada);
        QCOMPARE(fondo(g, 1, 1), kColorFilaResaltada);
        QCOMPARE(fondo(g, 0, 0), kColorFilaNormal);
        QCOMPARE(fondo(g, 2, 1), kColorFilaNormal);
        // Another row: the previous one goes back to white.
        g.setCurrentCell(0, 1);
        // A different variant of the helper takes over from the one that painted row 1, so they
        // have to clear each other's highlight.
        ResaltarFilaGrid(&g);
        QCOMPARE(fondo(g, 0, 0), kColorFilaResaltada);
        QCOMPARE(fondo(g, 1, 0), kColorFilaNormal);
        LimpiarColoresGrid(&g);
        QCOMPARE(fondo(g, 0, 1), kColorFilaNormal);
        QCOMPARE(fondo(g, 2, 0), kColorFilaNormal);
    }

    // The four lists are filled, set to the codes given and locked; the
    // selection of each list reaches its own handler.
    // Columns fit their header and their widest cell, the last one takes the room
    // left, and the widths follow the rows and the window.
    // Each column is as wide as the grid's delegate sizes its widest cell: plain texts are
    // measured from the font, anything else by the delegate; a change of font measures again.
    // (The header never makes a column narrower than its least section.)
    void columnasComoElDelegado_data()
    {
        QTest::addColumn<QStringList>("textos");
        // A role of -1 means no extra data; otherwise valor is stored under that role in the
        // second row of the grid.
        QTest::addColumn<int>("papel");
        QTest::addColumn<QVariant>("valor");
        const QStringList textos{QStringLiteral("x"), QStringLiteral("Fecha de aplicación de la dosis"),
                                 QStringLiteral("LOTE 12   "), QStringLiteral("1,000,000"), QString()};
        QTest::newRow("textos") << textos << -1 << QVariant();
        // A last letter that reaches past its advance ("A", "V", "Y"), accented or not:
        // the delegate keeps room for it, or the text wraps onto a second line.
        QTest::newRow("última letra saliente")
            << QStringList{QStringLiteral("E.S.E. HOSPITAL ÑUÑOA"), QStringLiteral("CLÍNICA DEL NIÑO JESÚS DE LA MONTAÑA"),
                           QStringLiteral("VIA AL MAR"), QStringLiteral("TERAPIA Y"), QStringLiteral("CALLE 7 ")}
            << -1 << QVariant();
        // With nothing to measure, the width expected is whichever is larger, the delegate's hint
        // for an empty cell or the header's least section.
        QTest::newRow("celda vacía sola") << QStringList{QString()} << -1 << QVariant();
        QFont negrita;
        negrita.setBold(true);
        negrita.setPointSize(negrita.pointSize() + 6);
        QTest::newRow("letra propia") << textos << int(Qt::FontRole) << QVariant(negrita);
        QPixmap punto(24, 24);
        punto.fill(Qt::red);
        QTest::newRow("icono") << textos << int(Qt::DecorationRole) << QVariant(QIcon(punto));
        QTest::newRow("casilla") << textos << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked));
        // The line break makes the delegate size the text by its longest line, not by the length
        // of the whole string.
        QTest::newRow("dos líneas") << QStringList{QStringLiteral("corta\nuna línea mucho más larga que la otra")}
                                    << -1 << QVariant();
        // A size hint stored in the item replaces the measure of its text, so the delegate answers
        // 300 for that cell whatever it says.
        QTest::newRow("tamaño propio") << textos << int(Qt::SizeHintRole) << QVariant(QSize(300, 20));
    }

    void columnasComoElDelegado()
    {
        QFETCH(QStringList, textos);
        QFETCH(int, papel);
        QFETCH(QVariant, valor);
        QTableWidget g(int(textos.size()), 2);
        // With the header hidden its titles add nothing to the width, and the column can be
        // compared with the delegate's hint alone.
        g.horizontalHeader()->hide();
        for (int f = 0; f < textos.size(); ++f) {
            auto* item = new QTableWidgetItem(textos[f]);
            // One cell alone departs from plain text, so the widest must be found among cells
            // measured in both ways. Lists with a single text have no row 1 and use -1.
            if (papel >= 0 && f == 1)
                item->setData(papel, valor);
            g.setItem(f, 0, item);
        }
        // QTableView declares sizeHintForColumn protected, while the base class has it public; the
        // reference is what makes the call below compile.
        const QAbstractItemView& vista = g;
        // Column 1 is passed as the one that stretches, which leaves column 0 at its measured
        // width. The comparison follows with no event loop turn, so the sizing must be done within
        // the call.
        AjustarColumnasGrid(&g, {}, 1);
        QCOMPARE(g.horizontalHeader()->sectionSize(0),
                 std::max(vista.sizeHintForColumn(0), g.horizontalHeader()->minimumSectionSize()));
        QFont grande = g.font();
        grande.setPointSize(grande.pointSize() + 5);
        g.setFont(grande);
        // After the font change the same grid is sized again; a width remembered from the smaller
        // font would fall short of the delegate's new hint.
        AjustarColumnasGrid(&g, {}, 1);
        QCOMPARE(g.horizontalHeader()->sectionSize(0),
                 std::max(vista.sizeHintForColumn(0), g.horizontalHeader()->minimumSectionSize()));
    }

    void columnasDeGrid()
    {
        // Starting without rows means that the first widths can come from the titles and the given
        // widths, not from cells.
        QTableWidget g(0, 4);
        g.setHorizontalHeaderLabels({QStringLiteral("Nro.Dosis"), QStringLiteral("Fecha"), QStringLiteral("Oculta"),
                                     QStringLiteral("Descripción")});
        g.setColumnHidden(2, true);
        g.resize(700, 300);
        g.show();
        AjustarColumnasGrid(&g, {10, 10, 10, 200});
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QFontMetrics fm(g.horizontalHeader()->font());
        // A hidden section measures 0, so the sums below leave out column 2 and still have to fill
        // the viewport exactly.
        const auto ancho = [&g](int c) { return g.horizontalHeader()->sectionSize(c); };
        const auto viewport = [&g] { return g.viewport()->width(); };
        QVERIFY(ancho(0) >= fm.horizontalAdvance(QStringLiteral("Nro.Dosis")));
        QVERIFY(ancho(3) >= 200);
        QCOMPARE(ancho(0) + ancho(1) + ancho(3), viewport());

        // A title that changes is measured again, in the header's bold font too.
        const QString largo = QStringLiteral("Fecha de aplicación de la dosis");
        g.horizontalHeaderItem(1)->setText(largo);
        // The new measure arrives through the event loop, so the check polls instead of comparing
        // at once.
        QTRY_VERIFY(ancho(1) >= fm.horizontalAdvance(largo));
        const QFont letra = g.horizontalHeader()->font();
        QFont negrita = letra;
        negrita.setBold(true);
        negrita.setPointSize(letra.pointSize() + 4);
        g.horizontalHeader()->setFont(negrita);
        // Adding a row after the font change gives the grid a reason to size its columns again,
        // now with the bold and larger title font.
        g.setRowCount(1);
        QTRY_VERIFY(ancho(1) >= QFontMetrics(negrita).horizontalAdvance(largo));
        g.horizontalHeader()->setFont(letra);
        // The short title and the plain font are restored so that the next widening can come from
        // the date in the cell and not from a leftover wide title.
        g.horizontalHeaderItem(1)->setText(QStringLiteral("Fecha"));
        g.setRowCount(0);

        // A long date and time in a cell widens its column at the next turn of the event loop.
        g.setRowCount(1);
        const QString fecha = QStringLiteral("2026/12/17 23:59:59");
        g.setItem(0, 1, new QTableWidgetItem(fecha));
        g.setItem(0, 3, new QTableWidgetItem(QStringLiteral("x")));
        // Cells are measured with the grid's font, not the header's, which may differ.
        QTRY_VERIFY(ancho(1) >= QFontMetrics(g.font()).horizontalAdvance(fecha));
        QCOMPARE(ancho(0) + ancho(1) + ancho(3), viewport());

        // A wider window gives the room to the stretching column; a narrow one
        // scrolls and cuts nothing.
        const int antes = ancho(3);
        g.resize(900, 300);
        QTRY_COMPARE(ancho(0) + ancho(1) + ancho(3), viewport());
        QVERIFY(ancho(3) > antes);
        g.resize(120, 300);
        // Once the viewport is under 200, column 3 alone no longer fits, so the widths can be kept
        // only by scrolling.
        QTRY_VERIFY(viewport() < 200);
        QVERIFY(ancho(1) >= QFontMetrics(g.font()).horizontalAdvance(fecha));
        QVERIFY(ancho(3) >= 200);

        // Installed again: the settings are replaced, not added to.
        g.resize(700, 300);
        // The second installation drops the given widths and makes column 0 the stretching one in
        // place of the last.
        AjustarColumnasGrid(&g, {}, 0);
        QTRY_COMPARE(ancho(0) + ancho(1) + ancho(3), viewport());
        QVERIFY(ancho(0) > ancho(1) / 2);
        // The object that keeps the columns adjusted is a named child of the grid; two of them
        // would both react to each change and compete over the widths.
        QCOMPARE(g.findChildren<QObject*>(QStringLiteral("AjusteColumnasGrid")).size(), 1);
        // However small the window, a few rows stay in sight.
        QVERIFY(g.minimumHeight() >= g.horizontalHeader()->height() + kFilasVisiblesGrid * g.rowHeight(0));
    }

    // The header of a sized grid measures its titles as a plain header does, at every moment:
    // after a title's text, icon or the header's font changes, before any event runs.
    void titulosComoElEncabezado()
    {
        const QStringList titulos{QStringLiteral("Biológico"), QStringLiteral("Cant."), QStringLiteral("Lote")};
        QTableWidget g(1, 3), simple(1, 3);
        // Both tables get the same changes through this array, while simple is never passed to
        // AjustarColumnasGrid and so stays the reference.
        QTableWidget* ambas[] = {&g, &simple};
        for (QTableWidget* t : ambas)
            t->setHorizontalHeaderLabels(titulos);
        AjustarColumnasGrid(&g);
        QCoreApplication::processEvents();
        // Returns a bool because QCOMPARE inside a lambda would leave the lambda and not the test.
        // The warning names the step and the column, which the QVERIFY outside could not tell.
        const auto iguales = [&](const char* paso) {
            const QHeaderView* a = g.horizontalHeader();
            const QHeaderView* b = simple.horizontalHeader();
            for (int c = 0; c < 3; ++c)
                if (a->sectionSizeHint(c) != b->sectionSizeHint(c)) {
                    qWarning("%s: título %d mide %d, no %d", paso, c, a->sectionSizeHint(c), b->sectionSizeHint(c));
                    return false;
                }
            if (a->sizeHint() != b->sizeHint()) {
                qWarning("%s: el encabezado no mide lo mismo", paso);
                return false;
            }
            return true;
        };
        QVERIFY(iguales("medidos"));
        // A change of rows sizes the columns again; the titles keep their measure.
        g.setRowCount(3);
        // The wide cell goes into the sized grid alone: it may widen the section, but the hint of
        // its title must still equal that of the plain header.
        g.setItem(2, 1, new QTableWidgetItem(QStringLiteral("1,000,000 dosis")));
        QCoreApplication::processEvents();
        simple.setRowCount(3);
        QVERIFY(iguales("filas"));
        const QString largo = QStringLiteral("Fecha de vencimiento del lote");
        for (QTableWidget* t : ambas)
            t->horizontalHeaderItem(1)->setText(largo);
        // Checked before events run and again after them, so a title measure kept from the old
        // text would show here and a wrong new one would show below.
        QVERIFY(iguales("texto cambiado"));
        QCoreApplication::processEvents();
        QVERIFY(iguales("texto medido"));
        // Equal hints do not prove that the column was resized, so the real section width is
        // compared as well.
        QVERIFY(g.horizontalHeader()->sectionSize(1) >= g.horizontalHeader()->sectionSizeHint(1));
        QFont letra = g.horizontalHeader()->font();
        letra.setPointSize(letra.pointSize() + 6);
        for (QTableWidget* t : ambas)
            t->horizontalHeader()->setFont(letra);
        QVERIFY(iguales("letra cambiada"));
        QCoreApplication::processEvents();
        QVERIFY(iguales("letra medida"));
        QPixmap punto(40, 40);
        punto.fill(Qt::red);
        for (QTableWidget* t : ambas)
            t->horizontalHeaderItem(0)->setIcon(QIcon(punto));
        QVERIFY(iguales("icono"));
        QCoreApplication::processEvents();
        QVERIFY(iguales("icono medido"));
        for (QTableWidget* t : ambas) {
            // clear() removes the header items along with the cells but keeps the rows and
            // columns, so the new labels create fresh items. The third title is empty, to cover a
            // section with no text.
            t->clear();
            t->setHorizontalHeaderLabels({QStringLiteral("Nro.Dosis"), QStringLiteral("dd/mm/aaaa"), QString()});
        }
        QVERIFY(iguales("títulos nuevos"));
        QCoreApplication::processEvents();
        QVERIFY(iguales("títulos nuevos medidos"));
    }

    // A box that can be typed into never looks locked, with or without the focus.
    void colorCajasNoEsDeCajaBloqueada()
    {
        QLineEdit bloqueada;
        bloqueada.setEnabled(false);
        // The disabled group is read explicitly, because a palette may give the same role another
        // colour in each state.
        const QColor gris = bloqueada.palette().color(QPalette::Disabled, QPalette::Base);
        const QColor ventana = bloqueada.palette().color(QPalette::Window);
        const QColor normal = QLineEdit().palette().color(QPalette::Active, QPalette::Base);
        // Saturation runs from 0 to 255 and is 0 for a grey. A pale yellow of 255, 255, 224 gives
        // 255 * 31 / 255 = 31 and just passes the limit of 30.
        for (const QColor& c : {kColorCajaSinFoco, kColorCajaConFoco}) {
            QVERIFY(c != gris && c != ventana);
            // Either the plain box colour or a clear tint, never a shade of grey.
            QVERIFY(c == normal || c.hsvSaturation() > 30);
        }
        QVERIFY(kColorCajaSinFoco != kColorCajaConFoco);
    }

    void predeterminarIPSUsuario_data() { VK_DATOS_MOTORES(); }
    void predeterminarIPSUsuario()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        // The catalogues go into the connection just opened, so this has to follow the opening and
        // precede the helper.
        QVERIFY(fixtureCatalogos());
        MensajesGuionados msg;
        QComboBox paises, deptos, mpios, ips;
        // Connected before the first call, so that a change of index during filling would be
        // counted too.
        QSignalSpy eligioIps(&ips, &QComboBox::currentIndexChanged);
        // Town 002 does not have this institution in the fixture: the call still succeeds, but the
        // institution list stays empty with no selection, and all four lists end up locked.
        QVERIFY(PredeterminarIPSUsuario(&paises, &deptos, &mpios, &ips, QStringLiteral("057"), QStringLiteral("05"),
                                        QStringLiteral("002"), QStringLiteral("050010000001")));
        QCOMPARE(paises.currentText(), QStringLiteral("COLOMBIA"));
        QCOMPARE(deptos.currentText(), QStringLiteral("ANTIOQUIA"));
        QCOMPARE(deptos.count(), 2);
        // The codes given are used, not those of the institution's row.
        QCOMPARE(mpios.currentText(), QStringLiteral("SAN JOSE D'LA MONTAÑA"));
        QCOMPARE(ips.count(), 0);
        QCOMPARE(ips.currentIndex(), -1);
        for (QComboBox* l : {&paises, &deptos, &mpios, &ips})
            QVERIFY(!l->isEnabled());

        QComboBox p2, d2, m2, i2;
        // The same institution code with town 001 finds its row, which shows that the institution
        // list is narrowed by the town passed in.
        QVERIFY(PredeterminarIPSUsuario(&p2, &d2, &m2, &i2, QStringLiteral("057"), QStringLiteral("05"),
                                        QStringLiteral("001"), QStringLiteral("050010000001")));
        QCOMPARE(i2.currentText(), QStringLiteral("HOSPITAL D'ORIENTE"));
        QCOMPARE(i2.currentData().toString(), QStringLiteral("050010000001"));
        QCOMPARE(i2.count(), 2);
        QVERIFY(msg.vistos().isEmpty());
        // The first institution box went from no selection to no selection, so it must not have
        // announced a change.
        QCOMPARE(eligioIps.count(), 0);
        // This spy is attached once i2 is filled. Clearing a combo box and inserting its first
        // item can each emit an index change, so a count of one means that filling stays silent
        // and just the final choice is announced.
        QSignalSpy eligio(&i2, &QComboBox::currentIndexChanged);
        QVERIFY(PredeterminarIPSUsuario(&p2, &d2, &m2, &i2, QStringLiteral("057"), QStringLiteral("05"),
                                        QStringLiteral("001"), QStringLiteral("050010000001")));
        QCOMPARE(eligio.count(), 1);
    }

    // An empty or unknown institution changes nothing.
    void predeterminarSinInstitucion_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("codigo");
        // The callback adds two rows for each engine, with the engine's text as a prefix to keep
        // the row names distinct.
        porMotor([](const QByteArray& m, char motor) {
            QTest::newRow(m + "vacia") << motor << QString();
            // The apostrophe checks that the code is looked up as plain text: it must match
            // nothing and not upset the query.
            QTest::newRow(m + "desconocida") << motor << QStringLiteral("05001'0001");
        });
    }
    void predeterminarSinInstitucion()
    {
        VK_ABRIR_MOTOR_SIN_SEMILLA(bd);
        QVERIFY(fixtureCatalogos());
        QFETCH(QString, codigo);
        QComboBox paises, deptos, mpios, ips;
        // Having no institution to preset counts as success, so the caller gets true even though
        // the country, department and town codes are valid and go unused.
        QVERIFY(PredeterminarIPSUsuario(&paises, &deptos, &mpios, &ips, QStringLiteral("057"), QStringLiteral("05"),
                                        QStringLiteral("001"), codigo));
        // The lists must stay as they were created, empty and enabled, so the user can still
        // choose.
        for (QComboBox* l : {&paises, &deptos, &mpios, &ips}) {
            QCOMPARE(l->count(), 0);
            QVERIFY(l->isEnabled());
        }
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The moc include
// after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstAyudasVentana)
#include "tst_ayudas_ventana.moc"
