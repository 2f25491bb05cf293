#pragma once
// Dates are kept and exchanged as text. These read and write them without the
// locale: the stored form "yyyy/MM/dd" and the program's short form "dd/MM/yyyy".
#include <QDate>
#include <QString>

namespace vk {

// Reads "yyyy/MM/dd" (one-digit month or day accepted) or "dd/MM/yyyy", with "/" or
// "-" between the parts. Any other text, or an impossible date, gives an invalid QDate.
QDate leerFecha(const QString& texto);
// "yyyy/MM/dd"; empty for an invalid date.
QString textoFecha(const QDate& fecha);
// Today's local date, as QDate::currentDate(). The day found is kept until the clock
// leaves it (or the time zone setting changes): the dose entry asks at every check, and
// each asking of the system converts the clock to local time.
QDate fechaHoy();
// Joins year, month and day boxes as "yyyy/MM/dd", padding month and day to two digits.
QString unirFecha(const QString& ano, const QString& mes, const QString& dia);

}  // namespace vk
