#pragma once
// The program's forced regional formats: currency "$", thousands ",", decimal ".",
// two decimals, date separator "/", short date "dd/MM/yyyy", list separator ",".
// They apply inside the program only; the user's system settings are never touched.
#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

namespace vk {

QLocale localePrograma();
// Makes the forced formats the default of every Qt widget of this process.
bool ConfigurarRegional();
// Qt's own texts (standard buttons, file and print dialogs, the context menu of a
// text box) in Spanish: Qt's Spanish catalogue from Qt's translations folder, or
// from "translations" beside the program. False when none is found (Qt's texts
// then stay in English). Loaded once per process.
bool CargarTraduccionesQt();
// Text of scripts that do not need shaping (Latin, the program's own) is laid out
// from the font's advances and kerning, without the shaping engine: ligatures and
// other typographic refinements are cosmetic there, and shaping every text given to
// a box or a grid cell is the largest single cost of filling a window. Scripts that
// need shaping to be legible are still shaped. Applies to the application's font.
void ConfigurarDibujoTexto();
// When no zone is named in TZ, the C library looks at the system's zone file again
// at every conversion to local time (today's date read anywhere costs a file status
// call); naming that same file once spares it. The zone is the system's as before;
// a change of the system's zone is seen at the next start. Does nothing where TZ is
// set or the system keeps no such file. Call before the first window.
void FijarZonaHoraria();

QString formatoMoneda(double valor);        // "$1,234.50"
QString formatoNumero(double valor, int decimales = 2);  // "1,234.50"
QString formatoFechaCorta(const QDate& fecha);  // "05/03/2014"
// A number as the program's files carry it, whatever the regional formats: plain
// decimal with "." as decimal point, no thousands separator, no exponent, no
// trailing zeros, the shortest digits that read back as the same number (1500,
// 200000, 1234.5, 0.0001); "0" for zero (of either sign) and for what is no number.
QString numeroPlano(double valor);
// Reads a number typed or stored as text: "." as decimal point, surrounding blanks
// ignored, an empty text read as 0. False for what is no finite number ("abc",
// "1,5", "inf", "nan"): an infinite or undefined amount would make every sum and
// comparison with it wrong, and could never be stored back.
bool leerNumeroPlano(const QString& texto, double& x);
// The text of a value in the program's plain files (exports, backups) for the kinds
// every such file writes alike: a boolean "1"/"0", an integer in decimal, a real as
// numeroPlano (200000, not the variant's own "2e+05"). Nothing for a null value or
// one of another kind (text, dates), which each file writes its own way.
std::optional<QString> textoPlanoNumeroOLogico(const QVariant& v);
inline constexpr QChar kSeparadorLista = u',';
inline constexpr QChar kSeparadorFecha = u'/';

}  // namespace vk
