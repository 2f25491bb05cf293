#pragma once
// Typing rules of the vaccination window's boxes and typed lists, shared by its
// person and dose tabs.
#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QString>
#include <QWidget>

namespace vk {

class FiltroTeclas : public QObject {
public:
    enum Regla {
        Mayusculas = 1,
        SinBlanco = 2,
        SinComa = 4,
        SinTildes = 8,
        Digitos = 16,
        Menos = 32,
        SinComillas = 64,  // the apostrophe and the back quote
        SinEnter = 128     // a text of several lines that still takes no line break
    };
    FiltroTeclas(QWidget* control, int reglas) : QObject(control), reglas_(reglas) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if ((reglas_ & SinEnter) && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            return true;
        if (k->text().isEmpty() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QChar c = k->text().at(0);
        if (c.unicode() < 32)
            return false;  // backspace, Enter, Tab
        static const QString tildes = QStringLiteral("áéíóúÁÉÍÓÚ");
        // The bar separates the fields of the exchange files: no box takes it.
        bool refusada = c == QLatin1Char('|');
        if (reglas_ & Digitos)
            refusada = refusada || !(c.isDigit() || ((reglas_ & Menos) && c == QLatin1Char('-')));
        if ((reglas_ & SinBlanco) && c == QLatin1Char(' '))
            refusada = true;
        if ((reglas_ & SinComa) && c == QLatin1Char(','))
            refusada = true;
        if ((reglas_ & SinTildes) && tildes.contains(c))
            refusada = true;
        if ((reglas_ & SinComillas) && (c == QLatin1Char('\'') || c == QLatin1Char('`')))
            refusada = true;
        if (refusada)
            return true;
        if ((reglas_ & Mayusculas) && c.isLower()) {
            QKeyEvent mayuscula(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper());
            QApplication::sendEvent(o, &mayuscula);
            return true;
        }
        return false;
    }

private:
    int reglas_;
};

}  // namespace vk
