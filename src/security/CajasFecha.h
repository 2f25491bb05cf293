#pragma once
// The day, month and year boxes of a period (start and end) in the log viewers:
// digits, the minus sign and backspace only; the focus moves on when a box is
// full; day and month are written with two digits when left and must be above
// zero; a year must have four digits when left (the end year only where asked).
#include "VigiaDestruccion.h"

#include <QObject>
#include <QString>

#include <vector>

class QLineEdit;
class QWidget;

namespace vk {

class CajasFecha : public QObject {
    Q_OBJECT
public:
    struct Opciones {
        QWidget* siguiente = nullptr;   // where the focus goes after the end year
        bool revisarAnoFinal = false;   // the end year is checked too
        bool soloDiaInicialBlanco = false;  // only the start day turns white on focus
    };

    CajasFecha(QLineEdit* dia, QLineEdit* mes, QLineEdit* ano, QLineEdit* diaFin, QLineEdit* mesFin,
               QLineEdit* anoFin, const Opciones& opciones, QObject* parent);

    // "yyyy/MM/dd" from the three boxes of the start or of the end, exactly as typed.
    QString fechaInicial() const;
    QString fechaFinal() const;
    void limpiar();
    void limpiarFinal();
    bool todasLlenas() const;
    // The checks of leaving each box, run on all six as they hold now (a
    // shortcut or Enter leaves no box); false, with its message shown and the
    // focus in the box, at the first that fails.
    bool revisar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool alSalir(QLineEdit* caja);
    QLineEdit* cajas_[6];
    // A box whose window is being destroyed is neither painted nor checked.
    std::vector<VigiaDestruccion> vigias_;
    // The box (and its text) refused when the focus left it just now: a click on
    // a button takes the focus first, and its action must not say it twice.
    QLineEdit* rechazada_ = nullptr;
    QString textoRechazado_;
    Opciones opciones_;
};

}  // namespace vk
