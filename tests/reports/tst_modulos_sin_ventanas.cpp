// The builders and services of the folders listed below are plain functions over
// a request: they return their outcome and the
// window (or the report launcher, which opens the preview for the report window)
// shows it. This reads their sources and fails when one of them includes a
// widget header, takes a widget, moves the cursor or calls the message service.
// Mostrar_Error, the one error reporter, is not the message service: a builder
// reports its failures through it, and it keeps them until the transaction is over.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

struct Carpeta {
    const char* nombre;
    // files of the folder that are not windows yet still show something, on their
    // way to returning it (each one a debt, taken off as it is paid)
    QStringList pendientes;
    // list loaders: they fill the list they are given (so they take it and
    // include its header) and show nothing
    QStringList cargadores = {};
    // parts of a window: files whose job is to drive a window's boxes, grids and
    // keys, or to show what a job handed back; they may show, as windows do
    QStringList partesVentana = {};
};

// A new folder comes under the rule by being listed here.
const QList<Carpeta>& carpetas()
{
    static const QList<Carpeta> c{
        {"reports", {}},
        {"maps", {}},
        {"exchange", {}},
        {"maintenance", {}, {QStringLiteral("ListasDepuracion.cpp"), QStringLiteral("ListasDepuracion.h")}},
        {"supplies", {}, {QStringLiteral("ListasKardex.cpp"), QStringLiteral("ListasKardex.h")}},
        {"summaries", {}},
        // the typing of figures into the population and programming grids
        {"programming", {}, {}, {QStringLiteral("GridProgramacion.cpp"), QStringLiteral("GridProgramacion.h")}},
        // the month-criteria window of the temperature chart and sheet
        {"coldchain", {}, {}, {QStringLiteral("Frmcriterios.cpp"), QStringLiteral("Frmcriterios.h")}},
        {"catalogs",
         {},
         {QStringLiteral("ListasVacunas.cpp"), QStringLiteral("ListasVacunas.h")},
         {// the boxes, grids, focus colours and button rights the catalogue windows share
          QStringLiteral("AyudasGeografia.cpp"), QStringLiteral("AyudasGeografia.h"),
          QStringLiteral("AyudasVentanasVacunas.cpp"), QStringLiteral("AyudasVentanasVacunas.h"),
          // the geography lists of a window: it loads, empties, chooses in and locks them
          QStringLiteral("CascadaGeografica.cpp"), QStringLiteral("CascadaGeografica.h"),
          // the box a catalogue window shows after a save or a delete of its own
          QStringLiteral("MensajesCatalogos.cpp"), QStringLiteral("MensajesCatalogos.h"),
          // the base window of the code/name catalogues
          QStringLiteral("VentanaCodigoNombre.cpp"), QStringLiteral("VentanaCodigoNombre.h"),
          // the openers of the catalogue, vaccine and map windows, and what they are opened with
          QStringLiteral("DescriptoresCatalogos.cpp"), QStringLiteral("DescriptoresCatalogos.h"),
          QStringLiteral("VentanasVacunas.cpp"), QStringLiteral("VentanasVacunas.h"),
          QStringLiteral("MapasGeografia.cpp"), QStringLiteral("MapasGeografia.h")}},
        {"security",
         {},
         {},
         {// the period's day, month and year boxes of the log viewers
          QStringLiteral("CajasFecha.cpp"), QStringLiteral("CajasFecha.h"),
          // the save dialog in which the user names a backup file
          QStringLiteral("DialogoRespaldo.cpp"), QStringLiteral("DialogoRespaldo.h")}},
        {"vaccination",
         {},
         {QStringLiteral("ProductosDosis.cpp"), QStringLiteral("ProductosDosis.h")},
         {// the vaccination window's parts: the dose entry, the person record, the
          // card's grids and clicks, the typing rules of its boxes and its interface to them
          QStringLiteral("GridsCarnet.cpp"), QStringLiteral("ClicsCarnet.cpp"), QStringLiteral("EntradaDosis.cpp"),
          QStringLiteral("EntradaDosis.h"),
          QStringLiteral("EntradaDosisPanel.cpp"), QStringLiteral("FichaPersonaBusqueda.cpp"),
          QStringLiteral("FichaPersonaCampos.cpp"), QStringLiteral("FichaPersonaCarga.cpp"),
          QStringLiteral("FichaPersonaGrabar.cpp"), QStringLiteral("FichaPersonaNacimiento.cpp"),
          QStringLiteral("FichaPersonaResidencia.cpp"), QStringLiteral("TeclasUsuarios.h"),
          QStringLiteral("VentanaVacunacion.h")}},
        {"core",
         {},
         {QStringLiteral("Listas.cpp"), QStringLiteral("Listas.h")},
         {// the shared window helpers: boxes, grids, date boxes, the batch windows' period
          // and place boxes, and the buttons and menu items set from the profile's rights
          QStringLiteral("AyudasVentana.cpp"), QStringLiteral("AyudasVentana.h"),
          QStringLiteral("VentanasLote.cpp"), QStringLiteral("VentanasLote.h"), QStringLiteral("Permisos.cpp"),
          QStringLiteral("Permisos.h"),
          // what the windows' event filters ask before they run: whether the control or
          // its window is being destroyed
          QStringLiteral("VigiaDestruccion.cpp"), QStringLiteral("VigiaDestruccion.h"),
          // the start routine: it opens the data-source, installation, login and main
          // windows in turn and says why the program cannot go on
          QStringLiteral("Arranque.cpp"),
          // the window that waits while a connection to the server opens, and lets the user cancel it
          QStringLiteral("VentanaConexion.cpp"), QStringLiteral("VentanaConexion.h"),
          // the opener of the summary audit window, over the window it is given
          QStringLiteral("AbridorAuditoria.cpp"), QStringLiteral("AbridorAuditoria.h"),
          // the program's message reporters, which windows call to show what jobs met
          QStringLiteral("ModGeneral.cpp"), QStringLiteral("ModGeneral.h"), QStringLiteral("AvisosModulo.cpp"),
          QStringLiteral("AvisosModulo.h")}},
    };
    return c;
}

// Windows may show; so may the launcher, which opens the report window's preview,
// and the files a folder names as parts of a window.
// A module named like a window is still a module: it is on the pending list or
// clean, never skipped.
bool esVentana(const QString& archivo, const Carpeta& carpeta)
{
    if (carpeta.pendientes.contains(archivo))
        return false;
    if (carpeta.partesVentana.contains(archivo))
        return true;
    return archivo.startsWith(QLatin1String("frm")) || archivo.startsWith(QLatin1String("LanzadorReportes."));
}

// The source without its comments and string literals, line breaks kept, so that
// a comment or a message text naming a widget does not count and lines stay put.
QString codigo(const QString& fuente)
{
    QString s;
    s.reserve(fuente.size());
    enum { Codigo, Linea, Bloque, Cadena, Caracter } estado = Codigo;
    for (qsizetype i = 0; i < fuente.size(); ++i) {
        const QChar c = fuente[i];
        const QChar sig = i + 1 < fuente.size() ? fuente[i + 1] : QChar();
        switch (estado) {
        case Codigo:
            if (c == u'/' && sig == u'/') {
                estado = Linea;
                ++i;
            } else if (c == u'/' && sig == u'*') {
                estado = Bloque;
                ++i;
            } else if (c == u'"') {
                estado = Cadena;
                s += c;
            } else if (c == u'\'') {
                estado = Caracter;
                s += c;
            } else {
                s += c;
            }
            break;
        case Linea:
            if (c == u'\n') {
                estado = Codigo;
                s += c;
            }
            break;
        case Bloque:
            if (c == u'*' && sig == u'/') {
                estado = Codigo;
                ++i;
            } else if (c == u'\n') {
                s += c;
            }
            break;
        case Cadena:
        case Caracter:
            if (c == u'\\') {
                ++i;
            } else if (c == (estado == Cadena ? u'"' : u'\'')) {
                estado = Codigo;
                s += c;
            } else if (c == u'\n') {
                s += c;
            }
            break;
        }
    }
    return s;
}

// Each rule: what it forbids, as the report names it, and its pattern over the code.
struct Regla {
    const char* nombre;
    QRegularExpression patron;
};

const QList<Regla>& reglas()
{
    static const QList<Regla> r{
        // the include's name is a string literal, whose text the code keeps only for includes
        {"widget header",
         QRegularExpression(QStringLiteral(
             R"(^\s*#\s*include\s*<(QtWidgets/)?(QtWidgets|QWidget|QMessageBox|QProgressBar|QCursor|QGuiApplication|)"
             R"(QApplication|QFileDialog|QInputDialog|QDialog|QComboBox|QListWidget|QLineEdit|QLabel|QPushButton|)"
             R"(QTableWidget|QTreeWidget|QCheckBox|QRadioButton|QAbstractButton|QMainWindow)>)"),
                            QRegularExpression::MultilineOption)},
        {"dialog service header",
         QRegularExpression(QStringLiteral(R"(^\s*#\s*include\s*"Dialogos\.h")"), QRegularExpression::MultilineOption)},
        {"message service", QRegularExpression(QStringLiteral(R"(\b(MsgBox|Avisar|servicioDialogos)\s*\()"))},
        {"cursor", QRegularExpression(QStringLiteral(R"(\b(CursorEspera|QCursor|setOverrideCursor|restoreOverrideCursor)\b)"))},
        {"widget parameter or global",
         QRegularExpression(QStringLiteral(
             R"(\b(QWidget|QProgressBar|QComboBox|QListWidget|QLineEdit|QLabel|QDialog|QMessageBox)\s*[*&])"))},
    };
    return r;
}

// The include lines keep their names: put them back over the code without literals.
QString conIncludes(const QString& fuente, const QString& sinLiterales)
{
    QStringList lineas = sinLiterales.split(QLatin1Char('\n'));
    const QStringList originales = fuente.split(QLatin1Char('\n'));
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\b)"));
    for (qsizetype i = 0; i < lineas.size() && i < originales.size(); ++i)
        if (include.match(lineas[i]).hasMatch())
            lineas[i] = originales[i];
    return lineas.join(QLatin1Char('\n'));
}

// "file:line: rule" for every breach of the text; a list loader may take its
// list and include its header.
QStringList faltas(const QString& archivo, const QString& fuente, bool cargador = false)
{
    const QString texto = conIncludes(fuente, codigo(fuente));
    QStringList f;
    for (const Regla& r : reglas()) {
        if (cargador && (qstrcmp(r.nombre, "widget header") == 0 || qstrcmp(r.nombre, "widget parameter or global") == 0))
            continue;
        auto it = r.patron.globalMatch(texto);
        while (it.hasNext()) {
            const auto m = it.next();
            const int linea = int(texto.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
            f << archivo + QLatin1Char(':') + QString::number(linea) + QStringLiteral(": ") +
                     QString::fromUtf8(r.nombre) + QStringLiteral(" (") + m.captured().trimmed() + QLatin1Char(')');
        }
    }
    return f;
}

}  // namespace

class tst_modulos_sin_ventanas : public QObject {
    Q_OBJECT

private slots:
    // The reader itself: what counts and what does not.
    void reconoce_data()
    {
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QStringList>("reglas");
        const QStringList nada;
        QTest::newRow("message box") << "void f() { MsgBox(texto, Icono::Critico); }" << QStringList{"message service"};
        QTest::newRow("message kept for the commit") << "Avisar(QStringLiteral(\"Se exportaron\"));"
                                                     << QStringList{"message service"};
        QTest::newRow("dialog service") << "auto& d = servicioDialogos ();" << QStringList{"message service"};
        QTest::newRow("widget header") << "#include <QMessageBox>\n" << QStringList{"widget header"};
        QTest::newRow("widget header, module form") << "#  include <QtWidgets/QProgressBar>\n"
                                                    << QStringList{"widget header"};
        QTest::newRow("cursor header and call")
            << "#include <QGuiApplication>\nvoid f() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }"
            << QStringList{"widget header", "cursor"};
        QTest::newRow("wait cursor") << "void f() { CursorEspera espera; }" << QStringList{"cursor"};
        QTest::newRow("dialog header") << "#include \"Dialogos.h\"\n" << QStringList{"dialog service header"};
        QTest::newRow("widget parameter") << "bool Depurar(const Peticion& p, QProgressBar* barra);"
                                          << QStringList{"widget parameter or global"};
        QTest::newRow("widget reference") << "void llenar(QComboBox& lista);" << QStringList{"widget parameter or global"};
        QTest::newRow("in a comment") << "// MsgBox(texto) was here; QWidget* too\n/* CursorEspera */" << nada;
        QTest::newRow("in a message text") << "const QString t = \"MsgBox(\\\"x\\\") QWidget* \";" << nada;
        QTest::newRow("a longer name") << "void MostrarMsgBox2(); SalidaMsgBox(x); int QWidgetCount;" << nada;
        QTest::newRow("error reporter and message data")
            << "#include \"Mensajes.h\"\nvoid f() { Mostrar_Error(ubicacion); AvisoReporte a{t, Icono::Critico}; }"
            << nada;
    }
    void reconoce()
    {
        QFETCH(QString, fuente);
        QFETCH(QStringList, reglas);
        const QStringList f = faltas(QStringLiteral("x.cpp"), fuente);
        QStringList halladas;
        for (const QString& x : f)
            halladas << x.section(QStringLiteral(": "), 1).section(QStringLiteral(" ("), 0, 0);
        QCOMPARE(halladas, reglas);
    }

    // A list loader takes its list, and still shows nothing.
    void cargadorDeListas()
    {
        const QString fuente = QStringLiteral("#include <QComboBox>\nvoid Llenar(QComboBox* lista);\n");
        QCOMPARE(faltas(QStringLiteral("x.cpp"), fuente, true), QStringList());
        QCOMPARE(faltas(QStringLiteral("x.cpp"), fuente).size(), 2);
        QCOMPARE(faltas(QStringLiteral("x.cpp"), fuente + QStringLiteral("void f() { MsgBox(t); }"), true),
                 QStringList{QStringLiteral("x.cpp:3: message service (MsgBox()")});
    }

    void lineaDeLaFalta()
    {
        const QStringList f = faltas(QStringLiteral("x.cpp"), QStringLiteral("// a\n/* b\nc */\nint x;\nMsgBox(t);\n"));
        QCOMPARE(f, QStringList{QStringLiteral("x.cpp:5: message service (MsgBox()")});
    }

    // Every builder and service of the folders, the pending ones aside.
    void modulos_data()
    {
        QTest::addColumn<QString>("carpeta");
        for (const Carpeta& c : carpetas())
            QTest::newRow(c.nombre) << QString::fromUtf8(c.nombre);
    }
    void modulos()
    {
        QFETCH(QString, carpeta);
        const Carpeta* c = nullptr;
        for (const Carpeta& x : carpetas())
            if (carpeta == QLatin1String(x.nombre))
                c = &x;
        QVERIFY(c);
        const QDir dir(QStringLiteral(VK_RAIZ_FUENTES) + QLatin1Char('/') + carpeta);
        QVERIFY2(dir.exists(), qPrintable(dir.path()));
        const QStringList archivos = dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDir::Name);
        QVERIFY(!archivos.isEmpty());
        for (const QString& p : c->pendientes + c->cargadores + c->partesVentana)
            QVERIFY2(archivos.contains(p), qPrintable(QStringLiteral("a listed file that is not there: ") + p));
        QStringList f;
        int revisados = 0;
        for (const QString& a : archivos) {
            if (esVentana(a, *c) || c->pendientes.contains(a))
                continue;
            QFile archivo(dir.filePath(a));
            QVERIFY2(archivo.open(QIODevice::ReadOnly), qPrintable(archivo.fileName()));
            f << faltas(carpeta + QLatin1Char('/') + a, QString::fromUtf8(archivo.readAll()), c->cargadores.contains(a));
            ++revisados;
        }
        QVERIFY(revisados > 0);
        QVERIFY2(f.isEmpty(), qPrintable(f.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(tst_modulos_sin_ventanas)
#include "tst_modulos_sin_ventanas.moc"
