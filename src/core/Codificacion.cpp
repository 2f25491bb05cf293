#include "Codificacion.h"

#include <array>

namespace vk {

namespace {

// Characters of the codes 0x80-0x9F; the rest of the set matches Latin-1.
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool esLetraDigitoOBlanco(int codigo)
{
    const QChar c = caracterWindows1252(codigo);
    return c == u' ' || c.isLetterOrNumber();
}

}  // namespace

int codigoWindows1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kAltos.size()); ++i)
        if (kAltos[i] == u)
            return 0x80 + i;
    return -1;
}

QChar caracterWindows1252(int codigo)
{
    if (codigo >= 0x80 && codigo < 0xA0)
        return QChar(kAltos[codigo - 0x80]);
    return QChar(char16_t(codigo & 0xFF));
}

QByteArray aWindows1252(const QString& texto)
{
    QByteArray b;
    b.reserve(texto.size());
    for (QChar c : texto) {
        const int codigo = codigoWindows1252(c);
        b.append(codigo < 0 ? '?' : char(codigo));
    }
    return b;
}

QString izquierdaEntera(const QString& texto, qsizetype n)
{
    if (n >= texto.size())
        return texto;
    if (n <= 0)
        return QString();
    return texto.left(texto.at(n - 1).isHighSurrogate() && texto.at(n).isLowSurrogate() ? n - 1 : n);
}

QString desdeWindows1252(const QByteArray& bytes)
{
    QString s;
    s.reserve(bytes.size());
    for (char b : bytes)
        s.append(caracterWindows1252(uchar(b)));
    return s;
}

QString Codificar(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const int codigo = codigoWindows1252(c);
        if (codigo < 0)
            r.append(c);
        else if (codigo < 128)
            r.append(caracterWindows1252(codigo + kDesplazamientoCodificar));
        else
            r.append(caracterWindows1252(codigo - kDesplazamientoCodificar));
    }
    return r;
}

QString Decodificar(const QString& texto)
{
    constexpr int k = kDesplazamientoCodificar;
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const int e = codigoWindows1252(c);
        if (e < 0) {
            r.append(c);
            continue;
        }
        // A code may come from a low character moved up or a high one moved down;
        // the two ranges overlap on a few codes, where a letter, digit or blank
        // wins, and then the low character.
        const int bajo = e - k, alto = e + k;
        const bool hayBajo = bajo >= 0 && bajo < 128;
        const bool hayAlto = alto >= 128 && alto <= 255;
        int d = e;
        if (hayBajo && hayAlto)
            d = (!esLetraDigitoOBlanco(bajo) && esLetraDigitoOBlanco(alto)) ? alto : bajo;
        else if (hayBajo)
            d = bajo;
        else if (hayAlto)
            d = alto;
        r.append(caracterWindows1252(d));
    }
    return r;
}

bool esCodificable(const QString& texto)
{
    const QString cifrado = Codificar(texto);
    for (QChar c : cifrado)
        if (c == u',' || c == u'"' || c == u'\'' || c == u'\r' || c == u'\n')
            return false;
    return Decodificar(desdeWindows1252(aWindows1252(cifrado))) == texto;
}

}  // namespace vk
