#pragma once
// The program's forced regional formats: currency "$", thousands ",", decimal ".",
// two decimals, date separator "/", short date "dd/MM/yyyy", list separator ",".
// They apply inside the program only; the user's system settings are never touched.
#include <QDate>
#include <QLocale>
#include <QString>

namespace vk {

QLocale localePrograma();
// Makes the forced formats the default of every Qt widget of this process.
bool ConfigurarRegional();

QString formatoMoneda(double valor);        // "$1,234.50"
QString formatoNumero(double valor, int decimales = 2);  // "1,234.50"
QString formatoFechaCorta(const QDate& fecha);  // "05/03/2014"
inline constexpr QChar kSeparadorLista = u',';
inline constexpr QChar kSeparadorFecha = u'/';

}  // namespace vk
