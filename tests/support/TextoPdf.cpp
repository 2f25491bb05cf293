/*
 * Pulls the text out of a PDF by pattern matching over its raw bytes, not by following the
 * cross-reference table. leerPdf first has objetos index the numbered objects with their streams
 * inflated, then goes from each page's dictionary to its resources, fonts and contents through
 * referencia. mapaUnicode turns a font's character map into a table from glyph code to text, which
 * leerPdf applies to the hex strings in the page's contents. A link that cannot be followed yields
 * an empty Objeto, so the page comes out with less text and no error is raised.
 */
#include "TextoPdf.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>

namespace vk::prueba {

namespace {

struct Objeto {
    QByteArray diccionario;
    QByteArray flujo;  // decoded stream, if any
};

QByteArray inflar(const QByteArray& datos)
{
    // qUncompress wants the expected size first; it grows the buffer when short.
    QByteArray conTamano(4, '\0');
    // The size prefix is four bytes, big-endian: 100 bytes of data announce 1824, written 00 00 07
    // 20.
    qToBigEndian<quint32>(quint32(datos.size() * 8 + 1024), conTamano.data());
    conTamano += datos;
    return qUncompress(conTamano);
}

// Indexes objects by number; when a number occurs twice, the later one in the file replaces the
// earlier.
QHash<int, Objeto> objetos(const QByteArray& pdf)
{
    QHash<int, Objeto> r;
    static const QRegularExpression inicio(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\s"));
    const QString texto = QString::fromLatin1(pdf);  // one character per byte
    auto it = inicio.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        // Offsets found in the Latin-1 text index the bytes of pdf directly, since both have the
        // same length.
        const qsizetype cuerpo = m.capturedEnd();
        const qsizetype fin = pdf.indexOf("endobj", cuerpo);
        if (fin < 0)
            break;
        const QByteArray contenido = pdf.mid(cuerpo, fin - cuerpo);
        Objeto o;
        const qsizetype flujo = contenido.indexOf("stream");
        const qsizetype finFlujo = contenido.lastIndexOf("endstream");
        // "endstream" itself contains "stream", so the end must lie after the first match for
        // there to be a stream.
        if (flujo >= 0 && finFlujo > flujo) {
            o.diccionario = contenido.left(flujo);
            // The data begins after the six letters of the keyword and its line break, which must
            // not reach the decompressor.
            qsizetype d = flujo + 6;
            if (contenido.mid(d, 2) == "\r\n")
                d += 2;
            else if (contenido[d] == '\n')
                d += 1;
            QByteArray datos = contenido.mid(d, finFlujo - d);
            if (datos.endsWith('\n'))
                datos.chop(1);
            o.flujo = o.diccionario.contains("/FlateDecode") ? inflar(datos) : datos;
        } else {
            o.diccionario = contenido;
        }
        r.insert(m.captured(1).toInt(), o);
    }
    return r;
}

// Number of the object that the key refers to: "/Contents 12 0 R" gives 12. Without such a
// reference it gives -1, a key objetos never stores, so a lookup with it returns an empty Objeto.
int referencia(const QByteArray& dic, const char* clave)
{
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+) 0 R").arg(QLatin1String(clave)));
    const auto m = re.match(QString::fromLatin1(dic));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Each two bytes, high byte first, make one UTF-16 unit: "00660069" becomes "fi". An odd last byte
// is dropped.
QString utf16(const QByteArray& hex)
{
    const QByteArray b = QByteArray::fromHex(hex);
    QString s;
    for (int i = 0; i + 1 < b.size(); i += 2)
        s += QChar(ushort((uchar(b[i]) << 8) | uchar(b[i + 1])));
    return s;
}

QHash<QByteArray, QString> mapaUnicode(const QByteArray& cmap)
{
    QHash<QByteArray, QString> r;
    // Keys are four uppercase hex digits, 42 giving "002A", the form in which leerPdf cuts its
    // glyph codes.
    auto clave = [](uint g) { return QByteArray::number(g, 16).toUpper().rightJustified(4, '0'); };
    // The writer maps the blank to a tab; a reader sees a blank.
    auto texto = [](const QString& hex) {
        QString t = utf16(hex.toLatin1());
        t.replace(QLatin1Char('\t'), QLatin1Char(' '));
        return t;
    };
    static const QRegularExpression bloques(QStringLiteral("beginbf(char|range)(.*?)endbf\\1"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression par(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    // The third group holds a list with one text per glyph, the fourth a single starting text.
    static const QRegularExpression rango(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:\\[([^\\]]*)\\]|<([0-9A-Fa-f]+)>)"));
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    auto it = bloques.globalMatch(QString::fromLatin1(cmap));
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(1) == QLatin1String("char")) {
            auto jt = par.globalMatch(m.captured(2));
            while (jt.hasNext()) {
                const auto p = jt.next();
                r.insert(clave(p.captured(1).toUInt(nullptr, 16)), texto(p.captured(2)));
            }
            continue;
        }
        auto jt = rango.globalMatch(m.captured(2));
        while (jt.hasNext()) {
            const auto p = jt.next();
            const uint a = p.captured(1).toUInt(nullptr, 16), b = p.captured(2).toUInt(nullptr, 16);
            if (!p.captured(3).isNull() && !p.captured(3).isEmpty()) {
                auto kt = hex.globalMatch(p.captured(3));
                // Stops at the shorter of the range and the list.
                for (uint g = a; g <= b && kt.hasNext(); ++g)
                    r.insert(clave(g), texto(kt.next().captured(1)));
            } else {
                const QString base = texto(p.captured(4));
                // Texts count up from the base: <0003> <0005> <0041> maps 0003 to A, 0004 to B and
                // 0005 to C. The check for an empty base also guards base[0].
                for (uint g = a; g <= b && !base.isEmpty(); ++g)
                    r.insert(clave(g), QString(QChar(char16_t(base[0].unicode() + (g - a)))));
            }
        }
    }
    return r;
}

}  // namespace

QList<PaginaPdf> leerPdf(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QHash<int, Objeto> objs = objetos(f.readAll());

    // The pages, in the order of the page tree's Kids.
    QList<int> paginas;
    for (auto it = objs.cbegin(); it != objs.cend(); ++it) {
        // The final "s" tells a tree node from a page, whose type is "/Type /Page".
        if (!it->diccionario.contains("/Type /Pages"))
            continue;
        static const QRegularExpression kid(QStringLiteral("(\\d+) 0 R"));
        const QByteArray d = it->diccionario;
        // Cut at the closing bracket so that other references in the node, such as its parent, are
        // not taken for pages.
        const QByteArray kids = d.mid(d.indexOf("/Kids"), d.indexOf(']', d.indexOf("/Kids")) - d.indexOf("/Kids"));
        auto jt = kid.globalMatch(QString::fromLatin1(kids));
        while (jt.hasNext())
            paginas.append(jt.next().captured(1).toInt());
    }

    QList<PaginaPdf> r;
    static const QRegularExpression caja(QStringLiteral("/MediaBox\\s*\\[\\s*[-\\d.]+\\s+[-\\d.]+\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    static const QRegularExpression fuenteRes(QStringLiteral("/(\\w+)\\s+(\\d+) 0 R"));
    // The first group is set only for a font choice and the second only for a hex string, which is
    // how the loop below tells them apart.
    static const QRegularExpression fichas(QStringLiteral("BT|ET|/(\\w+)\\s+[-\\d.]+\\s+Tf|<([0-9A-Fa-f]*)>"));
    for (int num : paginas) {
        const Objeto pag = objs.value(num);
        PaginaPdf p;
        const auto mc = caja.match(QString::fromLatin1(pag.diccionario));
        if (mc.hasMatch())
            p.tamano = QSizeF(mc.captured(1).toDouble(), mc.captured(2).toDouble());
        // Fonts of the page and their character maps.
        QHash<QString, QHash<QByteArray, QString>> fuentes;
        const QByteArray recursos = objs.value(referencia(pag.diccionario, "Resources")).diccionario;
        const qsizetype iFont = recursos.indexOf("/Font");
        if (iFont >= 0) {
            const QByteArray dic = recursos.mid(iFont, recursos.indexOf(">>", iFont) - iFont);
            auto jt = fuenteRes.globalMatch(QString::fromLatin1(dic));
            while (jt.hasNext()) {
                const auto m = jt.next();
                const Objeto fuente = objs.value(m.captured(2).toInt());
                fuentes.insert(m.captured(1), mapaUnicode(objs.value(referencia(fuente.diccionario, "ToUnicode")).flujo));
            }
        }
        const QByteArray contenido = objs.value(referencia(pag.diccionario, "Contents")).flujo;
        QString actual;
        // Kept outside the text blocks, so a font chosen earlier still holds in a later block that
        // names none.
        QString fuente;
        auto jt = fichas.globalMatch(QString::fromLatin1(contenido));
        while (jt.hasNext()) {
            const auto m = jt.next();
            const QString t = m.captured(0);
            if (t == QLatin1String("BT")) {
                actual.clear();
            } else if (t == QLatin1String("ET")) {
                // Ligature glyphs ("ﬁ") read as their letters.
                if (!actual.isEmpty())
                    p.textos.append(actual.normalized(QString::NormalizationForm_KC));
                actual.clear();
            } else if (!m.captured(1).isEmpty()) {
                fuente = m.captured(1);
            } else {
                const QByteArray hex = m.captured(2).toUpper().toLatin1();
                const auto& mapa = fuentes[fuente];
                // Four digits are one glyph: "0003002A" looks up "0003" and then "002A". A code
                // missing from the map adds nothing.
                for (int i = 0; i + 4 <= hex.size(); i += 4)
                    actual += mapa.value(hex.mid(i, 4));
            }
        }
        // A page without text is added too, keeping the list's positions in step with paginas.
        r.append(p);
    }
    return r;
}

}  // namespace vk::prueba
