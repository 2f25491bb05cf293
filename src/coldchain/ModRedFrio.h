#pragma once
// The cold chain's data: the equipment of an institution (tblEquiFrio), its
// temperature readings (tblmeditempint, two a day: morning and afternoon) and the
// month's placeholder rows, the allowed ranges of each temperature type, and the
// rows the charts draw. Nothing here touches a widget. Every statement binds its
// values; a failure leaves Err() set for the calling window's error report.
#include "Conexion.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace vk {

// The institution whose equipment the cold-chain window shows (12 characters).
// The window empties it when it opens, so nothing of an earlier opening is used.
extern QString gCodIPSRedFrio;
// How the criteria window was opened: 1 chart, 2 printed sheet.
extern int gModoCriterios;
// Month ("01".."12") and year chosen in the criteria window.
extern QString gMesGrafica;
extern QString gAnioGrafica;

namespace ModRedFrio {

// Temperature types of tbltipotemp.
inline const QString kTipoRefrigeracion = QStringLiteral("01");
inline const QString kTipoCongelacion = QStringLiteral("02");
inline const QString kNombreRefrigeracion = QStringLiteral("REFRIGERACION");
inline const QString kNombreCongelacion = QStringLiteral("CONGELACION");
// Responsible of a placeholder row.
inline const QString kSinRegistrar = QStringLiteral("SIN REGISTRAR");

// Allowed range of a temperature type, both bounds included.
struct Rango {
    double minimo = 0;
    double maximo = 0;
    QString textoMinimo;
    QString textoMaximo;
    bool contiene(double v) const { return v >= minimo && v <= maximo; }
    QString texto() const { return textoMinimo + QStringLiteral(" a ") + textoMaximo; }  // "2 a 8"
};
// "01" 2 to 8, "02" -25 to -15; nothing for any other code.
std::optional<Rango> RangoTipoTemp(const QString& codTipoTemp);

// A temperature as typed is a number: an optional leading minus, digits and at
// most one point, with at least one digit ("4.5", "-18", "5.", ".5").
bool EsTemperatura(const QString& texto);
// What the temperature boxes let through while typing: the beginnings of such a
// number ("", "-", ".", "-.").
bool EsTemperaturaParcial(const QString& texto);

// A day of February that is no calendar date (29 of a common year, 30, 31)
// becomes the month's last day; any other date is returned unchanged.
QString CorregirDiaFebrero(const QString& dia, const QString& mes, const QString& ano);

// ------------------------------------------------------------------ equipment

struct Equipo {
    QString codigo;
    QString nombre;
    QString codTipoEqui;
    QString nomTipoEqui;
    QString codTipoTemp;
    QString nomTipoTemp;
};

// The institution's equipment whose type and temperature type exist, by name.
QList<Equipo> ListarEquipos(const QString& codIPS, bool* ok);
// An equipment by its code, or the first one of the institution with that name
// (both listed only when their types exist).
std::optional<Equipo> BuscarEquipoPorCodigo(const QString& codIPS, const QString& codigo, bool* ok);
std::optional<Equipo> BuscarEquipoPorNombre(const QString& codIPS, const QString& nombre, bool* ok);
// Whether the institution has an equipment of that code (whatever its types).
bool ExisteEquipo(const QString& codIPS, const QString& codigo, bool* ok);

// Adds the equipment, or changes the one of that code. False on a failure.
bool GrabarEquipo(const QString& codIPS, const Equipo& equipo);

enum class Eliminacion { Eliminado, TieneLecturas, Fallo };
// Deletes the equipment with its month placeholders, in one transaction; refused
// while it has a real reading (one with an hour).
Eliminacion EliminarEquipo(const QString& codIPS, const QString& codigo);

// ------------------------------------------------------------------ readings

// The month's 62 placeholders (days "01" to "31", morning then afternoon, no
// hour, responsible "SIN REGISTRAR") when the equipment has no row in that month;
// nothing otherwise. One transaction. False on a failure.
bool CargarTemperaturasMes(const QString& codIPS, const QString& codEquipo, const QString& ano,
                           const QString& mes);

struct Lectura {
    QString codIPS, codEquipo, ano, mes, dia;
    bool manana = true;  // the shift: true morning, false afternoon
    QString hora, minutos;
    QString actual, ambiente, minima, maxima;
    QString responsable;
    QString observaciones;
};

// The stored row of the date and shift (a reading or a placeholder).
std::optional<Fila> LeerLectura(const QString& codIPS, const QString& codEquipo, const QString& ano,
                                const QString& mes, const QString& dia, bool manana, bool* ok);
// A row of the date and shift holds a real reading (it has an hour).
bool EsLecturaReal(const Fila& fila);

// Writes the reading: a new row, or the row of that date and shift (a placeholder
// or an earlier reading). The ambient temperature is stored as " " when empty;
// the observations only when given, so that a modification without them keeps
// those stored. False on a failure.
bool GrabarLectura(const Lectura& l);

// Years, and months of a year, in which the equipment has rows, in order.
QStringList AniosConLecturas(const QString& codIPS, const QString& codEquipo, bool* ok);
QStringList MesesConLecturas(const QString& codIPS, const QString& codEquipo, const QString& ano, bool* ok);

// One row of the chart query: the day and the value as stored (null for a placeholder).
struct PuntoGrafica {
    QString dia;
    QVariant valor;
};
// The month's rows in chart order: by day, and within a day a row without an hour
// before one with an hour, then by hour and minutes.
QList<PuntoGrafica> LecturasGrafica(const QString& codIPS, const QString& codEquipo, const QString& ano,
                                    const QString& mes, bool* ok);

}  // namespace ModRedFrio
}  // namespace vk
