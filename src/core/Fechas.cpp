#include "Fechas.h"

#include <QRegularExpression>

namespace vk {

QDate leerFecha(const QString& texto)
{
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
    return fecha.isValid() ? fecha.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QString unirFecha(const QString& ano, const QString& mes, const QString& dia)
{
    return ano.trimmed() + QLatin1Char('/') + mes.trimmed().rightJustified(2, QLatin1Char('0')) +
           QLatin1Char('/') + dia.trimmed().rightJustified(2, QLatin1Char('0'));
}

}  // namespace vk
