#include "Formatos.h"

namespace vk {

QLocale localePrograma()
{
    QLocale l(QLocale::English, QLocale::UnitedStates);
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l;
}

bool ConfigurarRegional()
{
    QLocale::setDefault(localePrograma());
    return true;
}

QString formatoNumero(double valor, int decimales)
{
    return localePrograma().toString(valor, 'f', decimales);
}

QString formatoMoneda(double valor)
{
    if (valor < 0)
        return QStringLiteral("-$") + formatoNumero(-valor, 2);
    return QStringLiteral("$") + formatoNumero(valor, 2);
}

QString formatoFechaCorta(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace vk
