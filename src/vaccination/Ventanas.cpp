// Age windows and minimum intervals of the schedule entries.
#include "ErrorActual.h"
#include "Fechas.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"

#include <cmath>

namespace vk::ModUsrVacunacion {

bool EdadEnVentana(const EntradaEsquema& e, int edad, const QString& unidad)
{
    const QString u = LetraUnidad(unidad);
    const bool inicioEnU = e.strMedida_Edad_I == u;
    const bool finEnU = e.strMedida_Edad_F == u;
    // Only the bounds given in the age's own unit are compared; an empty bound never holds.
    if (inicioEnU && finEnU)
        return e.intEdad_I && e.intEdad_F && *e.intEdad_I <= edad && edad <= *e.intEdad_F;
    // With a single bound in the age's unit the other is ignored: in a window of 2 M to 5 A, 4 A
    // passes on the upper bound alone and 1 M fails on the lower.
    if (finEnU)
        return e.intEdad_F && edad <= *e.intEdad_F;
    if (inicioEnU)
        return e.intEdad_I && edad >= *e.intEdad_I;
    // A window from days to years holds every age counted in months.
    return e.strMedida_Edad_I == QLatin1String("D") && e.strMedida_Edad_F == QLatin1String("A") &&
           u == QLatin1String("M");
}

// All three counts are filled, rounded down, while unidad and valor keep the largest unit reached:
// 29 days give 29 D, 364 give 12 M, 400 give 1 A. Here 365 days already make a year, unlike in
// TranscurridoSugeridas.
Transcurrido MedirTranscurrido(const QDate& anterior, const QDate& aplicacion)
{
    Transcurrido t;
    t.dias = anterior.daysTo(aplicacion);
    t.meses = qint64(std::floor(double(t.dias) / 30.0));
    t.anos = qint64(std::floor(double(t.dias) / 365.0));
    if (t.dias >= 365) {
        t.unidad = QStringLiteral("A");
        t.valor = t.anos;
    } else if (t.dias >= 30) {
        t.unidad = QStringLiteral("M");
        t.valor = t.meses;
    } else {
        t.unidad = QStringLiteral("D");
        t.valor = t.dias;
    }
    return t;
}

bool IntervaloCumplido(const EntradaEsquema& e, const QDate& anterior, const QDate& aplicacion)
{
    const Transcurrido t = MedirTranscurrido(anterior, aplicacion);
    // Two doses on one day fail even when the interval is 0.
    if (t.dias == 0)
        return false;
    const QString& i = e.strMedida_Intervalo;
    // Same unit, so whole units are compared: an interval of 2 M holds at 60 days (2 M) but not at
    // 59 (1 M). An entry with no interval value fails.
    if (i == t.unidad)
        return e.intIntervalo && *e.intIntervalo <= t.valor;
    // Elapsed time in a larger unit than the interval's always reaches it.
    if (i == QLatin1String("D"))
        return t.unidad == QLatin1String("M") || t.unidad == QLatin1String("A");
    if (i == QLatin1String("M"))
        return t.unidad == QLatin1String("A");
    // Left here are intervals in years against a shorter elapsed time, as 1 A against 364 days,
    // and units that are none of the three letters.
    return false;
}

bool Edad_Permitida(const QString& codVacuna, int edad, const QString& unidad, int numApli,
                    const QString& tipoApli)
{
    bool ok = true;
    const std::optional<EntradaEsquema> e = CargarEntradaEsquema(codVacuna, tipoApli, numApli, &ok);
    // A failed read and a missing entry both give false, but only the failure is reported.
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(Edad_Permitida)"));
        return false;
    }
    return e && EdadEnVentana(*e, edad, unidad);
}

bool Intervalo_OK(const QString& fechaAnterior, const QString& fechaAplicacion, const QString& codVacuna,
                  const QString& tipoApli, int numApli)
{
    const QString ubicacion = QStringLiteral("ModUsrVacunacion(Intervalo_OK)");
    const QDate anterior = leerFecha(fechaAnterior);
    const QDate aplicacion = leerFecha(fechaAplicacion);
    if (!anterior.isValid() || !aplicacion.isValid()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("La fecha «%1» no es una fecha válida")
                                          .arg(anterior.isValid() ? fechaAplicacion : fechaAnterior));
        Mostrar_Error(ubicacion);
        return false;
    }
    // Answered before the schedule is read, so a same-day dose costs no query.
    if (anterior == aplicacion)
        return false;
    bool ok = true;
    const std::optional<EntradaEsquema> e = CargarEntradaEsquema(codVacuna, tipoApli, numApli, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    return e && IntervaloCumplido(*e, anterior, aplicacion);
}

}  // namespace vk::ModUsrVacunacion
