#include "AyudasVentanasVacunas.h"

#include "AyudasVentana.h"
#include "DescriptoresCatalogos.h"
#include "ErrorActual.h"
#include "VigiaDestruccion.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <memory>

namespace vk {

namespace {

// Reacts to the events of one control; parented to it, so it goes with it. Once the
// control or its window has begun to be destroyed the reaction no longer runs: the
// window's destructor has freed what the reactions use, and the events still to come
// (the dialog hiding itself, the focus cleared as each control goes) are no user's.
class FiltroEventos : public QObject {
public:
    using Reaccion = std::function<bool(QObject*, QEvent*)>;
    FiltroEventos(QWidget* control, Reaccion r) : QObject(control), vigia_(control), reaccion_(std::move(r))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        return vigia_.puedeAtender(evento) && reaccion_(objeto, evento);
    }

private:
    VigiaDestruccion vigia_;
    Reaccion reaccion_;
};

quint64 manejadoresFoco = 0;

bool esFocoDeVerdad(QEvent* evento)
{
    const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
}

void pintarFondo(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    // A list one cannot type into is drawn as a button: without its button colour
    // the focus colour would not show on it.
    if (auto* lista = qobject_cast<QComboBox*>(w); lista && !lista->isEditable())
        p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

}  // namespace

// ------------------------------------------------------------------ grids

void prepararGrid(QTableWidget* grid, const ColumnasGrid& columnas)
{
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(int(columnas.size()));
    QStringList titulos;
    for (const auto& c : columnas)
        titulos.append(c.first);
    grid->setHorizontalHeaderLabels(titulos);
    QList<int> minimos;
    for (const auto& c : columnas)
        minimos.append(twipsAPixeles(c.second));
    AjustarColumnasGrid(grid, minimos);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

void dejarFilaVacia(QTableWidget* grid)
{
    if (grid->rowCount() == 0)
        grid->setRowCount(1);
}

QString textoCelda(const QTableWidget* grid, int fila, int columna)
{
    const QTableWidgetItem* item = fila >= 0 && columna >= 0 ? grid->item(fila, columna) : nullptr;
    return item ? item->text() : QString();
}

void ponerCelda(QTableWidget* grid, int fila, int columna, const QString& texto, const QVariant& dato)
{
    auto* item = new QTableWidgetItem(texto);
    if (dato.isValid())
        item->setData(Qt::UserRole, dato);
    grid->setItem(fila, columna, item);
}

QVariant datoCelda(const QTableWidget* grid, int fila, int columna)
{
    const QTableWidgetItem* item = fila >= 0 && columna >= 0 ? grid->item(fila, columna) : nullptr;
    return item ? item->data(Qt::UserRole) : QVariant();
}

void alSuprimirEnGrid(QTableWidget* grid, std::function<bool()> permitido, std::function<void()> accion)
{
    new FiltroEventos(grid, [grid, permitido = std::move(permitido), accion = std::move(accion)](QObject* o,
                                                                                                  QEvent* e) {
        if (o != grid || e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Delete)
            return false;
        if (permitido())
            accion();
        return true;
    });
}

// ------------------------------------------------------------------ typing rules

void instalarReglaTeclas(QLineEdit* caja, ReglaTeclas regla, std::function<bool()> puntoPermitido,
                         std::function<void()> puntoTomado)
{
    new FiltroEventos(caja, [caja, regla, puntoPermitido = std::move(puntoPermitido),
                             puntoTomado = std::move(puntoTomado)](QObject* o, QEvent* e) {
        if (o != caja || e->type() != QEvent::KeyPress)
            return false;
        auto* tecla = static_cast<QKeyEvent*>(e);
        const QString t = tecla->text();
        if (t.size() != 1 || !t.at(0).isPrint())
            return false;  // editing and cursor keys
        const QChar c = t.at(0);
        switch (regla) {
        case ReglaTeclas::Mayusculas:
            if (t.toUpper() != t) {
                caja->insert(t.toUpper());
                return true;
            }
            return false;
        case ReglaTeclas::DigitosYMenos:
            return !(c.isDigit() || c == u'-');
        case ReglaTeclas::DigitosPuntoMenos:
            if (c == u'.') {
                if (puntoPermitido && !puntoPermitido())
                    return true;
                if (puntoTomado)
                    puntoTomado();
                return false;
            }
            return !(c.isDigit() || c == u'-');
        case ReglaTeclas::SinSeparadores:
            return c == u'\'' || c == u',' || c == QChar(96) || c == QChar(124);
        }
        return false;
    });
}

// ------------------------------------------------------------------ focus colours

QColor colorSinFoco()
{
    return kColorCajaSinFoco;
}

QColor colorConFoco()
{
    return kColorCajaConFoco;
}

void instalarColoresFoco(const QList<QWidget*>& controles, const QList<QWidget*>& inicialmenteSinFoco)
{
    for (QWidget* w : inicialmenteSinFoco)
        pintarFondo(w, colorSinFoco());
    // A focus moved while the window was in the background (behind a message box)
    // reaches the control only when the window comes back, as a window activation:
    // the control that gets the focus takes the colour, whatever the reason, and any
    // other that kept it loses it. Only a focus lost as the window goes to the
    // background keeps the colour where it is.
    auto grupo = std::make_shared<QList<QPointer<QWidget>>>();
    for (QWidget* w : controles)
        grupo->append(w);
    for (QWidget* w : controles) {
        new FiltroEventos(w, [w, grupo](QObject* o, QEvent* e) {
            if (o != w || (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut))
                return false;
            if (e->type() == QEvent::FocusIn) {
                for (const QPointer<QWidget>& otro : *grupo)
                    if (otro && otro != w && !otro->hasFocus() &&
                        otro->palette().color(QPalette::Base) == colorConFoco())
                        pintarFondo(otro, colorSinFoco());
                pintarFondo(w, colorConFoco());
            } else if (esFocoDeVerdad(e)) {
                pintarFondo(w, colorSinFoco());
            }
            return false;
        });
    }
}

void alPerderFoco(QWidget* control, std::function<void()> accion)
{
    auto* f = new FiltroEventos(control, [control, accion = std::move(accion)](QObject* o, QEvent* e) {
        if (o == control && e->type() == QEvent::FocusOut && esFocoDeVerdad(e)) {
            ++manejadoresFoco;
            accion();
        }
        return false;
    });
    f->setObjectName(QLatin1String(kNombreManejadorFoco));
}

void alTomarFoco(QWidget* control, std::function<void()> accion)
{
    auto* f = new FiltroEventos(control, [control, accion = std::move(accion)](QObject* o, QEvent* e) {
        if (o == control && e->type() == QEvent::FocusIn && esFocoDeVerdad(e)) {
            ++manejadoresFoco;
            accion();
        }
        return false;
    });
    f->setObjectName(QLatin1String(kNombreManejadorFoco));
}

quint64 manejadoresFocoEjecutados()
{
    return manejadoresFoco;
}

// ------------------------------------------------------------------ options

void desmarcarOpciones(const QList<QAbstractButton*>& opciones)
{
    for (QAbstractButton* b : opciones) {
        const bool exclusiva = b->autoExclusive();
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(exclusiva);
    }
}

// ------------------------------------------------------------------ numbers

std::optional<int> enteroDeCaja(const QString& texto)
{
    bool ok = false;
    const short n = texto.trimmed().toShort(&ok);
    if (!ok) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No coinciden los tipos: '%1' no es un número entero").arg(texto),
                    13);
        return std::nullopt;
    }
    return int(n);
}

std::optional<double> realDeCaja(const QString& texto)
{
    bool ok = false;
    const double n = texto.trimmed().toDouble(&ok);
    if (!ok) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No coinciden los tipos: '%1' no es un número").arg(texto), 13);
        return std::nullopt;
    }
    return n;
}

}  // namespace vk
