/*
 * Six line edits take a period's start and end dates, and one event filter drives them all: key
 * presses are sifted there, and gaining or losing the focus recolours the box. Leaving a box and
 * calling revisar both end in alSalir, which pads, checks and reports. The two paths share
 * rechazada_ and textoRechazado_, so a refusal reported as the focus left is not repeated by the
 * revisar that follows.
 */
#include "CajasFecha.h"

#include "AyudasVentana.h"
#include "Mensajes.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

namespace vk {

namespace {

// The order must match the initializer of cajas_, the messages in alSalir and the focus path,
// which ends at AnoFin.
enum { Dia, Mes, Ano, DiaFin, MesFin, AnoFin };

const QColor& kColorFuera = kColorCajaSinFoco;

void colorear(QLineEdit* caja, const QColor& color)
{
    QPalette p = caja->palette();
    p.setColor(QPalette::Base, color);
    caja->setPalette(p);
}

}  // namespace

CajasFecha::CajasFecha(QLineEdit* dia, QLineEdit* mes, QLineEdit* ano, QLineEdit* diaFin, QLineEdit* mesFin,
                       QLineEdit* anoFin, const Opciones& opciones, QObject* parent)
    : QObject(parent), cajas_{dia, mes, ano, diaFin, mesFin, anoFin}, opciones_(opciones)
{
    for (int i = 0; i < 6; ++i) {
        cajas_[i]->setMaxLength(i == Ano || i == AnoFin ? 4 : 2);
        cajas_[i]->setAlignment(Qt::AlignCenter);
        QFont f = cajas_[i]->font();
        f.setBold(true);
        cajas_[i]->setFont(f);
        colorear(cajas_[i], kColorFuera);
        cajas_[i]->installEventFilter(this);
        vigias_.emplace_back(cajas_[i]);
    }
}

// Nothing is padded or checked here: a day still being typed gives "2024/03/5", and three empty
// boxes give "//".
QString CajasFecha::fechaInicial() const
{
    return cajas_[Ano]->text() + QLatin1Char('/') + cajas_[Mes]->text() + QLatin1Char('/') + cajas_[Dia]->text();
}

QString CajasFecha::fechaFinal() const
{
    return cajas_[AnoFin]->text() + QLatin1Char('/') + cajas_[MesFin]->text() + QLatin1Char('/') +
           cajas_[DiaFin]->text();
}

void CajasFecha::limpiar()
{
    for (QLineEdit* c : cajas_)
        c->clear();
}

void CajasFecha::limpiarFinal()
{
    cajas_[DiaFin]->clear();
    cajas_[MesFin]->clear();
    cajas_[AnoFin]->clear();
}

bool CajasFecha::todasLlenas() const
{
    for (QLineEdit* c : cajas_)
        if (c->text().isEmpty())
            return false;
    return true;
}

bool CajasFecha::eventFilter(QObject* objeto, QEvent* evento)
{
    int i = -1;
    for (int k = 0; k < 6; ++k)
        if (static_cast<QObject*>(cajas_[k]) == objeto)
            i = k;
    // vigias_ is filled in the same loop as the filters, so index i is the same box in both
    // arrays.
    if (i < 0 || !vigias_[size_t(i)].puedeAtender(evento))
        return QObject::eventFilter(objeto, evento);
    QLineEdit* caja = cajas_[i];

    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString t = tecla->text();
        // Editing and navigation keys carry no printable text and must reach the line edit;
        // returning true further down swallows a key instead.
        if (tecla->key() == Qt::Key_Backspace || t.isEmpty() || !t.at(0).isPrint())
            return false;
        if (!(t.size() == 1 && (t.at(0).isDigit() || t == QLatin1String("-"))))
            return true;
        // An accepted key that fills the box moves the focus on.
        if (caja->text().size() == caja->maxLength() - 1 && !caja->hasSelectedText()) {
            // The text goes in before the focus moves, because setFocus triggers the FocusOut
            // check, which must see the full box. With "1" in the day box, typing 2 gives "12" and
            // moves to the month; a selection is excluded since the key would replace it.
            caja->insert(t);
            QWidget* siguiente = i < AnoFin ? cajas_[i + 1] : opciones_.siguiente;
            if (siguiente)
                siguiente->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    }
    if (evento->type() == QEvent::FocusIn) {
        if (!opciones_.soloDiaInicialBlanco || i == Dia)
            colorear(caja, kColorCajaConFoco);
        return false;
    }
    if (evento->type() == QEvent::FocusOut) {
        colorear(caja, kColorFuera);
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        // Switching windows or opening a popup doesn't count as leaving the box, so no message
        // appears then.
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason && !alSalir(caja)) {
            rechazada_ = caja;
            // Read after alSalir, which may have padded it: a refused "0" is remembered as "00",
            // the text revisar will find.
            textoRechazado_ = caja->text();
        }
        return false;
    }
    return QObject::eventFilter(objeto, evento);
}

bool CajasFecha::revisar()
{
    QLineEdit* const yaDicha = rechazada_;
    const QString textoDicho = textoRechazado_;
    // The refusal is good for one silent answer; a second call with the same text shows the
    // message again.
    rechazada_ = nullptr;
    for (QLineEdit* c : cajas_) {
        if (c == yaDicha && c->text() == textoDicho)
            return false;
        if (!alSalir(c))
            return false;
    }
    return true;
}

// Expects one of the six boxes, as the search has no other end. An empty box passes, so callers
// needing every date part also ask todasLlenas.
bool CajasFecha::alSalir(QLineEdit* caja)
{
    int i = 0;
    while (cajas_[i] != caja)
        ++i;
    QString mensaje;
    if (i == Ano || i == AnoFin) {
        const QString t = caja->text();
        if ((i == Ano || opciones_.revisarAnoFinal) && !t.isEmpty() && t.size() < 4)
            mensaje = i == Ano ? QStringLiteral("El año inicial debe contener 4 digitos")
                               : QStringLiteral("El año final debe contener 4 digitos");
    } else {
        QString t = caja->text();
        if (t.isEmpty())
            return true;
        // "7" becomes "07", while a lone "-" stays as it is and fails the conversion below.
        if (t.size() == 1 && t.at(0).isDigit())
            caja->setText(t = QLatin1Char('0') + t);
        bool numero = false;
        const int valor = t.toInt(&numero);
        // A box holding no number (a lone minus sign) is as wrong as a zero.
        if (!numero || valor <= 0) {
            // Indexed by box; the empty entry holds the place of Ano, which takes the other
            // branch.
            static const char* const textos[] = {"El dia inicial debe ser mayor que cero",
                                                 "El mes inicial debe ser mayor que cero", "",
                                                 "El dia final debe ser mayor que cero",
                                                 "El mes final debe ser mayor que cero"};
            mensaje = QString::fromUtf8(textos[i]);
        }
    }
    if (mensaje.isEmpty())
        return true;
    MsgBox(mensaje, Icono::Critico);
    caja->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace vk
