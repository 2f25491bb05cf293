/*
 * Converts age-unit letters to person unit codes and joins the date boxes into period texts,
 * holding no state.
 */
#include "PeticionReporte.h"

namespace vk {

QString unidadEdadPersona(const QString& unidadGrupo)
{
    if (unidadGrupo == QLatin1String("A"))
        return QStringLiteral("1");
    if (unidadGrupo == QLatin1String("M"))
        return QStringLiteral("2");
    if (unidadGrupo == QLatin1String("D"))
        return QStringLiteral("3");
    return unidadGrupo;
}

namespace {
// The period counts only as a whole: with just diaFin empty, fechaIni() is empty too.
bool todas(const PeticionReporte& p)
{
    for (const QString* s : {&p.diaIni, &p.mesIni, &p.anoIni, &p.diaFin, &p.mesFin, &p.anoFin})
        if (s->isEmpty())
            return false;
    return true;
}
}  // namespace

QString PeticionReporte::fechaIni() const
{
    // Boxes are joined exactly as typed: "2024", "3" and "5" give "2024/3/5".
    return todas(*this) ? anoIni + QLatin1Char('/') + mesIni + QLatin1Char('/') + diaIni : QString();
}

QString PeticionReporte::fechaFin() const
{
    return todas(*this) ? anoFin + QLatin1Char('/') + mesFin + QLatin1Char('/') + diaFin : QString();
}

}  // namespace vk
