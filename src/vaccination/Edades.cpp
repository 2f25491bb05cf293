// Ages, unit conversions and captions.
#include "ErrorActual.h"
#include "Fechas.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"

namespace vk::ModUsrVacunacion {

// The result pair of CalcularEdad: the value here, its unit below as "1" for years, "2" for months
// and "3" for days. Zero with an empty unit means the last call found no age, so read the two
// together and after a true return.
int gEdadCalculada = 0;
QString gUnidadEdadCalculada;

// Text that is no numeric code comes back unchanged, so a caller may pass "2" or "M" and get "M"
// from both.
QString LetraUnidad(const QString& unidad)
{
    if (unidad == QLatin1String("1"))
        return QStringLiteral("A");
    if (unidad == QLatin1String("2"))
        return QStringLiteral("M");
    if (unidad == QLatin1String("3"))
        return QStringLiteral("D");
    return unidad;
}

QString CodigoUnidad(const QString& unidad)
{
    if (unidad == QLatin1String("A"))
        return QStringLiteral("1");
    if (unidad == QLatin1String("M"))
        return QStringLiteral("2");
    if (unidad == QLatin1String("D"))
        return QStringLiteral("3");
    return unidad;
}

// Goes through LetraUnidad first, so both "1" and "A" give a caption here; TextoUnidadIntervalo
// below knows the letters alone.
QString TextoUnidadEdad(const QString& unidad)
{
    const QString u = LetraUnidad(unidad);
    if (u == QLatin1String("A"))
        return QStringLiteral("Año(s)");
    if (u == QLatin1String("M"))
        return QStringLiteral("Mes(es)");
    if (u == QLatin1String("D"))
        return QStringLiteral("Día(s)");
    return QString();
}

QString TextoUnidadIntervalo(const QString& unidad)
{
    if (unidad == QLatin1String("A"))
        return QStringLiteral("año(s)");
    if (unidad == QLatin1String("M"))
        return QStringLiteral("mes(es)");
    if (unidad == QLatin1String("D"))
        return QStringLiteral("día(s)");
    return QString();
}

QString TextoTipoApli(const QString& tipo)
{
    if (tipo == QLatin1String("A"))
        return QStringLiteral("R.Nacido");
    if (tipo == QLatin1String("D"))
        return QStringLiteral("Dosis");
    if (tipo == QLatin1String("R"))
        return QStringLiteral("Refuerzo");
    return QString();
}

// Works by position on "yyyy/MM/dd": "2023/04/31" becomes "2023/04/30" and "2023/02/30" becomes
// "2023/02/28". A month with 31 days is left untouched, with false.
bool CorregirDiaImposible(QString& fechaNacimiento)
{
    if (leerFecha(fechaNacimiento).isValid() || fechaNacimiento.size() < 7)
        return false;
    const QString mes = fechaNacimiento.mid(5, 2);
    QString mesYDia;
    if (mes == QLatin1String("02"))
        mesYDia = QStringLiteral("02/28");  // also in leap years: the 29th is valid and never gets here
    else if (mes == QLatin1String("04") || mes == QLatin1String("06") || mes == QLatin1String("09") ||
             mes == QLatin1String("11"))
        mesYDia = mes + QStringLiteral("/30");
    else
        return false;
    fechaNacimiento = fechaNacimiento.left(4) + QLatin1Char('/') + mesYDia;
    return true;
}

std::optional<Edad> EdadEntre(const QDate& nacimiento, const QDate& referencia)
{
    if (!nacimiento.isValid() || !referencia.isValid() || referencia < nacimiento)
        return std::nullopt;
    const int mb = nacimiento.month(), db = nacimiento.day();
    const int mr = referencia.month(), dr = referencia.day();
    // Birth 2020/05/20 and reference 2021/03/10: one calendar year apart, but March is before May,
    // so 0 completed years. Months are 12 + 3 - 5 = 10, less one because day 10 is before day 20:
    // the result is 9 with unit "2".
    const int anosLimite = referencia.year() - nacimiento.year();
    const int mesesLimite = 12 * anosLimite + mr - mb;
    // Completed years: the birthday of the reference year has been reached.
    const int anos = anosLimite - ((mr < mb || (mr == mb && dr < db)) ? 1 : 0);
    if (anos >= 1)
        return Edad{anos, QStringLiteral("1")};
    // Completed months: the day of the month of birth has been reached.
    const int meses = mesesLimite - (dr < db ? 1 : 0);
    if (meses >= 1)
        return Edad{meses, QStringLiteral("2")};
    // Below one completed month: days, and a newborn counts one day.
    const int dias = int(nacimiento.daysTo(referencia));
    return Edad{dias == 0 ? 1 : dias, QStringLiteral("3")};
}

bool CalcularEdad(QString& fechaNacimiento, const QString& fechaReferencia)
{
    // A repaired birth date is written back into the caller's text; the reference date is not
    // repaired.
    QDate nacimiento = leerFecha(fechaNacimiento);
    if (!nacimiento.isValid() && CorregirDiaImposible(fechaNacimiento))
        nacimiento = leerFecha(fechaNacimiento);
    const QDate referencia = leerFecha(fechaReferencia);
    // Reset before the checks, so a call that fails cannot leave the age of the previous person
    // behind.
    gEdadCalculada = 0;
    gUnidadEdadCalculada.clear();
    if (!nacimiento.isValid() || !referencia.isValid()) {
        Err().fijar(ClaseError::Otro,
                    QStringLiteral("La fecha «%1» no es una fecha válida")
                        .arg(nacimiento.isValid() ? fechaReferencia : fechaNacimiento));
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(CalcularEdad)"));
        return false;
    }
    const std::optional<Edad> edad = EdadEntre(nacimiento, referencia);
    // A reference before the birth ends here without a message, with the globals at zero and
    // empty.
    if (!edad)
        return false;
    gEdadCalculada = edad->valor;
    gUnidadEdadCalculada = edad->unidad;
    return true;
}

}  // namespace vk::ModUsrVacunacion
