// The fuzzing entry points in every build: each committed seed file, then a fixed
// table of damaged copies of each (fields missing and added, quotes, NUL and other
// control bytes, overlong values, bad numbers and dates, invalid UTF-8, UTF-16, mixed
// line ends), from a fixed seed so that every run feeds the same inputs. A broken
// promise aborts inside the entry point and fails the test.
//
//   semillas_importacion [--anexo2] folder [copies]
//
// The exchange import by default, whose seeds name their target on the first line;
// with --anexo2 the annex import, whose seeds are plain annex files: each is fed
// once under every merge option and its damaged copies under one drawn at random.
#include "EntradaAnexo2.h"
#include "EntradaImportacion.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdio>

namespace {

// What a file's fields look like: the separator, and the dates as each layout writes them.
struct Forma {
    char separador;
    const char* ano;  // a year its files hold
    const char* mes;  // a month between its date separators
    const char* mesMalo;
};
const Forma kImportacion{',', "2013", "/03/", "/13/"};
const Forma kAnexo2{'\t', "2012", "-12-", "-13-"};

QByteArray danar(QByteArray cuerpo, QRandomGenerator& azar, const Forma& forma)
{
    const char s = forma.separador;
    const auto lugar = [&] { return int(azar.bounded(int(cuerpo.size()) + 1)); };
    switch (azar.bounded(14)) {
    case 0: {  // a field less
        const qsizetype i = cuerpo.indexOf(s, azar.bounded(int(cuerpo.size()) + 1));
        if (i >= 0)
            cuerpo.remove(i, 1);
        break;
    }
    case 1: cuerpo.insert(lugar(), s); break;  // a field more
    case 2: cuerpo.insert(lugar(), QByteArray(1, '\0')); break;
    case 3: cuerpo.insert(lugar(), QByteArray(int(azar.bounded(1, 400)), 'X')); break;
    case 4: {  // bad numbers and dates
        const QByteArray ano(forma.ano);
        cuerpo.replace(ano, QByteArray(ano).replace('0', 'O'));
        cuerpo.replace(QByteArray(1, s) + "1" + QByteArray(1, s), QByteArray(1, s) + "1e999" + QByteArray(1, s));
        cuerpo.replace(forma.mes, forma.mesMalo);
        break;
    }
    case 5: cuerpo.insert(lugar(), "\"'\""); break;
    case 6: cuerpo.insert(lugar(), "\xC3"); break;  // invalid UTF-8
    case 7: cuerpo.insert(lugar(), "\xEF\xBB\xBF\x01\x7F"); break;
    case 8: cuerpo = cuerpo.left(lugar()); break;  // cut short
    case 9: {  // the whole file as UTF-16
        const QString texto = QStringDecoder(QStringDecoder::Utf8).decode(cuerpo);
        cuerpo = QStringEncoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom).encode(texto);
        break;
    }
    case 10:  // line ends mixed
        cuerpo.replace("\r\n", azar.bounded(2) ? QByteArray("\r") : QByteArray("\n\n"));
        break;
    case 11: cuerpo[azar.bounded(int(qMax<qsizetype>(cuerpo.size(), 1)))] = char(azar.bounded(256)); break;
    case 12: cuerpo += cuerpo; break;  // every line twice
    default: break;
    }
    return cuerpo;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool anexo2 = argc > 1 && QByteArray(argv[1]) == "--anexo2";
    if (anexo2) {
        --argc;
        ++argv;
    }
    const QString carpeta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("semillas");
    const int vueltas = argc > 2 ? QByteArray(argv[2]).toInt() : 60;
    const Forma& forma = anexo2 ? kAnexo2 : kImportacion;
    const auto probar = [&](const QByteArray& entrada) {
        const auto* datos = reinterpret_cast<const uint8_t*>(entrada.constData());
        if (anexo2)
            vk::fuzz::ProbarEntradaAnexo2(datos, size_t(entrada.size()));
        else
            vk::fuzz::ProbarEntradaImportacion(datos, size_t(entrada.size()));
    };
    const QStringList opciones = vk::fuzz::opcionesAnexo2();
    const QFileInfoList archivos = QDir(carpeta).entryInfoList(QDir::Files, QDir::Name);
    if (archivos.isEmpty()) {
        std::fprintf(stderr, "no hay semillas en %s\n", qPrintable(carpeta));
        return 1;
    }
    QRandomGenerator azar(20140306);
    int entradas = 0;
    for (const QFileInfo& a : archivos) {
        QFile f(a.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "no se pudo leer %s\n", qPrintable(a.filePath()));
            return 1;
        }
        const QByteArray semilla = f.readAll();
        // The import's seeds name their target on the first line; an annex seed is
        // all file, and gets an option line of its own.
        const qsizetype fin = anexo2 ? -1 : semilla.indexOf('\n');
        const QByteArray cabeza = fin >= 0 ? semilla.left(fin + 1) : QByteArray();
        const QByteArray cuerpo = fin >= 0 ? semilla.mid(fin + 1) : semilla;
        const auto opcion = [&](qsizetype i) { return opciones.at(i).toLatin1() + '\n'; };
        if (anexo2) {
            for (qsizetype i = 0; i < opciones.size(); ++i) {
                probar(opcion(i) + semilla);
                ++entradas;
            }
        } else {
            probar(semilla);
            ++entradas;
        }
        for (int i = 0; i < vueltas; ++i) {
            QByteArray d = cuerpo;
            for (int k = int(azar.bounded(1, 4)); k > 0; --k)
                d = danar(d, azar, forma);
            probar((anexo2 ? opcion(azar.bounded(int(opciones.size()))) : cabeza) + d);
            ++entradas;
        }
    }
    std::printf("%d entradas sin promesas rotas\n", entradas);
    return 0;
}
