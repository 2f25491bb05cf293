#pragma once
// What the geography, insurer, institution, vaccinator and minimum-stock windows
// share: their code and name boxes, and the save, delete and print buttons under
// the rights of a menu option.
#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace vk {

// A code box: digits and "-" only (typed or pasted), up to `longitud` characters;
// the code is stored as typed.
void prepararCajaCodigo(QLineEdit* caja, int longitud);
// A box of digits only.
void prepararCajaNumerica(QLineEdit* caja, int longitud);
// A name box: typed letters turn to upper case, the characters of `rechazados`
// never enter; up to `longitud` characters.
void prepararCajaNombre(QLineEdit* caja, int longitud, const QString& rechazados = QStringLiteral("|,"));

// The rights a window found at its load; each action asks again before it runs.
struct DerechosVentana {
    bool grabar = false;
    bool eliminar = false;
    bool imprimir = false;
};
// Enables the buttons given (any may be null) by the rights of `opcionMenu`;
// a failure of the check is reported with `ubicacion` and leaves them disabled.
DerechosVentana aplicarDerechos(const QString& opcionMenu, QWidget* ventana, QPushButton* grabar,
                                QPushButton* eliminar, QPushButton* imprimir, const QString& ubicacion);

}  // namespace vk
