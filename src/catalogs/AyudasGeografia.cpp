/*
 * Limits what text boxes accept, typed or pasted, and turns the rights behind a menu option into
 * enabled or disabled buttons. The validators and the upper-case connection belong to the box, so
 * they go when it is destroyed. Nothing is remembered here between calls.
 */
#include "AyudasGeografia.h"

#include "AyudasVentanasVacunas.h"
#include "ModGeneral.h"
#include "Permisos.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace vk {

void prepararCajaCodigo(QLineEdit* caja, int longitud)
{
    caja->setMaxLength(longitud);
    instalarReglaTeclas(caja, ReglaTeclas::DigitosYMenos);
    caja->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), caja));
}

void prepararCajaNumerica(QLineEdit* caja, int longitud)
{
    caja->setMaxLength(longitud);
    caja->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), caja));
}

void prepararCajaNombre(QLineEdit* caja, int longitud, const QString& rechazados)
{
    caja->setMaxLength(longitud);
    // With nothing to refuse, the pattern would be "[^]*", which is not a valid expression, so no
    // validator is set.
    if (!rechazados.isEmpty())
        caja->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[^") + QRegularExpression::escape(rechazados) + QStringLiteral("]*")),
            caja));
    QObject::connect(caja, &QLineEdit::textEdited, caja, [caja](const QString& texto) {
        const QString m = texto.toUpper();
        if (m == texto)
            return;
        // setText moves the cursor to the end, so the position is restored for letters typed
        // mid-text. It does not emit textEdited, so this slot is not re-entered.
        const int p = caja->cursorPosition();
        caja->setText(m);
        caja->setCursorPosition(p);
    });
}

DerechosVentana aplicarDerechos(const QString& opcionMenu, QWidget* ventana, QPushButton* grabar,
                                QPushButton* eliminar, QPushButton* imprimir, const QString& ubicacion)
{
    DerechosVentana d;
    // After the first failed check the && chain asks no more, and the three rights come out false.
    bool ok = true;
    if (grabar)
        ok = ok && PermisosBoton(opcionMenu, ventana, grabar, kAccionGrabar);
    if (eliminar)
        ok = ok && PermisosBoton(opcionMenu, ventana, eliminar, kAccionEliminar);
    if (imprimir)
        ok = ok && PermisosBoton(opcionMenu, ventana, imprimir, kAccionImprimir);
    if (!ok)
        Mostrar_Error(ubicacion);
    d.grabar = ok && grabar && grabar->isEnabled();
    d.eliminar = ok && eliminar && eliminar->isEnabled();
    d.imprimir = ok && imprimir && imprimir->isEnabled();
    for (auto [b, v] : {std::pair{grabar, d.grabar}, std::pair{eliminar, d.eliminar}, std::pair{imprimir, d.imprimir}})
        if (b)
            b->setEnabled(v);
    return d;
}

}  // namespace vk
