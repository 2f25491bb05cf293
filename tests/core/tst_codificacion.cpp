// The text scrambler over Windows-1252, and the engine file that keeps the server
// login with it.
#include "ArchivoMotor.h"
#include "Codificacion.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vk;

namespace {

// Every letter, digit and the blank that Windows-1252 has.
QString letrasDigitosYBlanco()
{
    QString s(QStringLiteral(" "));
    for (int codigo = 0; codigo < 256; ++codigo) {
        // isLetterOrNumber() goes by Unicode category, so the list also takes accented letters and
        // signs such as ½ and ², but not the blank, which is why that one is put in by hand above.
        const QChar c = caracterWindows1252(codigo);
        if (c.isLetterOrNumber())
            s.append(c);
    }
    return s;
}

// Mode 0600: the owner reads and writes, nobody else does anything.
bool soloDueno(const QString& ruta)
{
    const QFileDevice::Permissions p = QFileInfo(ruta).permissions();
    // The bits are tested by mask and not against one whole value, since Qt can also report the
    // ReadUser and WriteUser bits of the current user.
    const QFileDevice::Permissions otros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (p & otros) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner) &&
           !(p & QFileDevice::ExeOwner);
}

}  // namespace

// The first tests fix the scrambler alone and the later ones the engine file built on it. A change
// to the shift rule shows in both, because the expected file contents are spelled out byte by
// byte.
class TstCodificacion : public QObject {
    Q_OBJECT
private slots:
    void juegoDeCaracteresCompleto()
    {
        // Each of the 256 codes has its own character, and back.
        QByteArray todos;
        for (int i = 0; i < 256; ++i)
            todos.append(char(i));
        // Windows-1252 leaves a few codes undefined, 0x81 among them. They too need a distinct
        // character here, or the 256 bytes would not all come back.
        const QString texto = desdeWindows1252(todos);
        QCOMPARE(texto.size(), 256);
        QCOMPARE(aWindows1252(texto), todos);
        QCOMPARE(codigoWindows1252(QChar(0x20AC)), 0x80);  // euro sign
        QCOMPARE(codigoWindows1252(u'ñ'), 0xF1);
        QCOMPARE(codigoWindows1252(QChar(0x0151)), -1);     // not in the set
        QCOMPARE(aWindows1252(QStringLiteral("a\u0151")), QByteArray("a?"));
    }

    void letrasDigitosYBlancoVuelven()
    {
        const QString todas = letrasDigitosYBlanco();
        QVERIFY(todas.contains(u'Ñ') && todas.contains(u'ü') && todas.contains(QChar(0x0192)) && todas.contains(u'9'));
        const QString cifrado = Codificar(todas);
        QCOMPARE(cifrado.size(), todas.size());
        QCOMPARE(Decodificar(cifrado), todas);
        // Each character alone too: nothing depends on its neighbours.
        for (QChar c : todas) {
            const QString cc = Codificar(QString(c));
            // A comma separates the fields of the engine file and double quotes enclose its line,
            // so no letter, digit or blank may turn into one of these.
            QVERIFY2(!QStringLiteral(",\"'\r\n").contains(cc.at(0)),
                     qPrintable(QStringLiteral("%1 se vuelve %2").arg(c).arg(cc)));
            QCOMPARE(Decodificar(cc), QString(c));
            QVERIFY(esCodificable(QString(c)));
        }
    }

    void reglaDelDesplazamiento_data()
    {
        QTest::addColumn<QString>("plano");
        QTest::addColumn<QString>("cifrado");
        QTest::newRow("vacío") << QString() << QString();
        // The codes in this row go up by one: z (0x7A) becomes { (0x7B) and the blank (0x20)
        // becomes ! (0x21). Those in the next row go down by one: ñ (0xF1) becomes ð (0xF0).
        QTest::newRow("bajos suben") << QStringLiteral("Az 09") << QStringLiteral("B{!1:");
        QTest::newRow("altos bajan") << QStringLiteral("ñÑé") << QStringLiteral("ðÐè");
        // Left unchanged both ways, which does not make it acceptable: noCodificables() has
        // esCodificable() refuse the same character.
        QTest::newRow("fuera del juego") << QStringLiteral("\u0151") << QStringLiteral("\u0151");
    }
    void reglaDelDesplazamiento()
    {
        QFETCH(QString, plano);
        QFETCH(QString, cifrado);
        QCOMPARE(Codificar(plano), cifrado);
        QCOMPARE(Decodificar(cifrado), plano);
    }

    void noCodificables_data()
    {
        QTest::addColumn<QString>("texto");
        // Going up by one turns + (0x2B) into a comma (0x2C), & (0x26) into an apostrophe (0x27)
        // and ! (0x21) into double quotes (0x22).
        QTest::newRow("más se vuelve coma") << QStringLiteral("a+b");
        QTest::newRow("y se vuelve comilla") << QStringLiteral("a&b");
        QTest::newRow("admiración se vuelve comillas") << QStringLiteral("a!b");
        QTest::newRow("fuera de Windows-1252") << QStringLiteral("\u0151");
    }
    void noCodificables()
    {
        QFETCH(QString, texto);
        QVERIFY(!esCodificable(texto));
    }

    // ---------------------------------------------------------------- engine file

    void archivoMotorIdaYVuelta_data()
    {
        QTest::addColumn<char>("motor");
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QByteArray>("contenido");
        QTest::newRow("escritorio") << 'A' << QString() << QString() << QByteArray("\"A\"\r\n");
        QTest::newRow("servidor") << 'S' << QStringLiteral("sa") << QStringLiteral("Clave 1")
                                  << QByteArray("\"S,tb,Dmbwf!2\"\r\n");
        // An empty password still leaves its comma behind: that comma is what tells this line from
        // the damaged "S,tb" in archivoMotorDanado_data().
        QTest::newRow("servidor sin clave") << 'S' << QStringLiteral("postgres") << QString()
                                            << QByteArray("\"S,qptuhsft,\"\r\n");
        // The password is the last field: a comma or quotes in its scrambled form do no harm.
        QTest::newRow("clave con signos") << 'S' << QStringLiteral("vakelor") << QStringLiteral("a+b&c!d,\"ñ")
                                          << QByteArray("\"S,wblfmps,b,c'd\"e-#\xF0\"\r\n");
    }
    void archivoMotorIdaYVuelta()
    {
        QFETCH(char, motor);
        QFETCH(QString, usuario);
        QFETCH(QString, clave);
        QFETCH(QByteArray, contenido);
        QTemporaryDir dir;
        // The folder Datos does not exist yet in the new temporary directory, so the write has to
        // create it.
        const QString ruta = dir.filePath(QStringLiteral("Datos/Motor_BD.ini"));
        const ConfiguracionMotor c{motor, usuario, clave};
        QVERIFY(escribirArchivoMotor(c, ruta));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), contenido);
        QVERIFY(soloDueno(ruta));
        const auto leido = leerArchivoMotor(ruta);
        QVERIFY(leido.has_value());
        QCOMPARE(leido->motor, motor);
        QCOMPARE(leido->usuario, usuario);
        QCOMPARE(leido->clave, clave);
    }

    void archivoMotorReescritoSoloDueno()
    {
        // A file left readable by everyone takes the owner-only mode when rewritten.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Motor_BD.ini"));
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\"A\"");
        f.close();
        // The mode is set outright so that the starting point does not depend on the umask of
        // whoever runs the test.
        QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
        QVERIFY(escribirArchivoMotor({kMotorServidor, QStringLiteral("sa"), QStringLiteral("x")}, ruta));
        QVERIFY(soloDueno(ruta));
    }

    void archivoMotorDanado_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::newRow("vacío") << QByteArray();
        QTest::newRow("sin comillas") << QByteArray("A");
        QTest::newRow("motor desconocido") << QByteArray("\"X\"");
        QTest::newRow("servidor sin usuario") << QByteArray("\"S\"");
        QTest::newRow("servidor usuario vacío") << QByteArray("\"S,,abc\"");
        QTest::newRow("servidor sin separador") << QByteArray("\"S,tb\"");
        // The length is given because the data starts with a zero byte: without it the array would
        // be empty and repeat the first row.
        QTest::newRow("basura") << QByteArray("\x00\xff\x10garbage\"", 11);
    }
    void archivoMotorDanado()
    {
        QFETCH(QByteArray, contenido);
        QVERIFY(!interpretarArchivoMotor(contenido).has_value());
    }

    void usuarioNoGuardable()
    {
        // A user whose scrambled form holds a comma could not be read back: it is refused.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("Motor_BD.ini"));
        // a+b would be written as b,c and the whole line as "S,b,c,y". As the password takes all
        // that follows the second comma, reading it would give the user a and the password b+x.
        QVERIFY(!escribirArchivoMotor({kMotorServidor, QStringLiteral("a+b"), QStringLiteral("x")}, ruta));
        // Nothing may be left on disk, not even an empty file, which would read as damaged.
        QVERIFY(!QFileInfo::exists(ruta));
    }
};

QTEST_GUILESS_MAIN(TstCodificacion)
#include "tst_codificacion.moc"
