/*
 * Builds the version texts from the constants of Version.h.
 */
#include "Version.h"

namespace vk {

QString versionPrograma()
{
    return QStringLiteral("%1.%2.%3").arg(kVersionMayor).arg(kVersionMenor).arg(kVersionRevision);
}

QString fechaVersionConPuntos()
{
    const QString f = QString::fromLatin1(kFechaVersion);
    // The parts are cut by position, so kFechaVersion must keep its two-digit month and day:
    // "2014/03/06" gives 2014, 03 and 06.
    return f.mid(0, 4) + QLatin1Char('.') + f.mid(5, 2) + QLatin1Char('.') + f.mid(8, 2);
}

QString textoVersionReporte()
{
    return QStringLiteral("VAKELOR ") + versionPrograma() + QStringLiteral(" (") +
           fechaVersionConPuntos() + QLatin1Char(')');
}

}  // namespace vk
