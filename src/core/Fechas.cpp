#include "Fechas.h"

#include <QRegularExpression>

#include <QDateTime>

#include <algorithm>
#include <cstdlib>

namespace vk {

namespace {

// The two stored forms in plain ASCII digits, read without the patterns (every proposal
// reads several dates). `partes` gets the three numbers and their lengths; false when the
// text has any other ASCII character or another shape. `ascii` is false when the text
// holds anything outside ASCII: that text is left to the patterns, which also know
// other scripts' digits.
bool partesFecha(QStringView t, int (&valores)[3], qsizetype (&largos)[3], bool& ascii)
{
    ascii = true;
    int parte = 0;
    valores[0] = valores[1] = valores[2] = 0;
    largos[0] = largos[1] = largos[2] = 0;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            ascii = false;
            return false;
        }
        if (u >= '0' && u <= '9') {
            if (++largos[parte] > 4)
                return false;
            valores[parte] = valores[parte] * 10 + (u - '0');
        } else if ((u == '/' || u == '-') && parte < 2 && largos[parte] > 0) {
            ++parte;
        } else {
            return false;
        }
    }
    return parte == 2 && largos[2] > 0;
}

}  // namespace

QDate leerFecha(const QString& texto)
{
    {
        int v[3];
        qsizetype n[3];
        bool ascii = true;
        const bool partes = partesFecha(QStringView(texto).trimmed(), v, n, ascii);
        if (ascii) {
            if (partes && n[0] == 4 && n[1] <= 2 && n[2] <= 2)
                return QDate(v[0], v[1], v[2]);
            if (partes && n[0] <= 2 && n[1] <= 2 && n[2] == 4)
                return QDate(v[2], v[1], v[0]);
            return QDate();
        }
    }
    static const QRegularExpression anoPrimero(QStringLiteral("^(\\d{4})[/-](\\d{1,2})[/-](\\d{1,2})$"));
    static const QRegularExpression diaPrimero(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})$"));
    const QString t = texto.trimmed();
    QRegularExpressionMatch m = anoPrimero.match(t);
    if (m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    m = diaPrimero.match(t);
    if (m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    return QDate();
}

QString textoFecha(const QDate& fecha)
{
    if (!fecha.isValid())
        return QString();
    // Written digit by digit: the dose checks compare dates as these texts at every
    // keystroke, and the general formatter parses its pattern on each call.
    const int a = fecha.year(), m = fecha.month(), d = fecha.day();
    if (a < 1 || a > 9999)
        return fecha.toString(QStringLiteral("yyyy/MM/dd"));
    const char16_t t[10] = {char16_t(u'0' + a / 1000),     char16_t(u'0' + a / 100 % 10), char16_t(u'0' + a / 10 % 10),
                            char16_t(u'0' + a % 10),       u'/',                          char16_t(u'0' + m / 10),
                            char16_t(u'0' + m % 10),       u'/',                          char16_t(u'0' + d / 10),
                            char16_t(u'0' + d % 10)};
    return QString(reinterpret_cast<const QChar*>(t), 10);
}

QDate fechaHoy()
{
    struct Dia {
        QDate fecha;
        qint64 desde = 0, hasta = 0;  // the day's span, in ms since the epoch
        QByteArray zona;
    };
    thread_local Dia d;
    const qint64 ahora = QDateTime::currentMSecsSinceEpoch();
    const char* tz = std::getenv("TZ");
    const QByteArrayView zona = tz ? QByteArrayView(tz) : QByteArrayView();
    if (d.fecha.isValid() && ahora >= d.desde && ahora < d.hasta && zona == QByteArrayView(d.zona) &&
        (tz != nullptr) == !d.zona.isNull())
        return d.fecha;
    const QDateTime momento = QDateTime::fromMSecsSinceEpoch(ahora);
    d.fecha = momento.date();
    d.desde = d.fecha.startOfDay().toMSecsSinceEpoch();
    d.hasta = d.fecha.addDays(1).startOfDay().toMSecsSinceEpoch();
    d.zona = tz ? QByteArray(tz) : QByteArray();
    return d.fecha;
}

QString unirFecha(const QString& ano, const QString& mes, const QString& dia)
{
    // Built in one piece: the dose entry joins its boxes at every check.
    const QStringView a = QStringView(ano).trimmed(), m = QStringView(mes).trimmed(), d = QStringView(dia).trimmed();
    QString r;
    r.reserve(a.size() + std::max<qsizetype>(m.size(), 2) + std::max<qsizetype>(d.size(), 2) + 2);
    r.append(a).append(QLatin1Char('/'));
    for (qsizetype k = m.size(); k < 2; ++k)
        r.append(QLatin1Char('0'));
    r.append(m).append(QLatin1Char('/'));
    for (qsizetype k = d.size(); k < 2; ++k)
        r.append(QLatin1Char('0'));
    return r.append(d);
}

}  // namespace vk
