/*
 * Lets the user type head counts into a grid whose items are not editable, by laying one line edit
 * over the current cell. The free functions read and write cells and keep a fixed mark on the
 * item. EntradaCelda filters the events of both grid and box: a printable key on the grid opens
 * the box if empezar_ agrees, Enter hands the text to aceptar_, and losing the focus discards it.
 * The row and column kept at opening tell aceptar_ which cell is meant.
 */
#include "GridProgramacion.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace vk {

QString textoCeldaProg(const QTableWidget* g, int fila, int columna)
{
    const QTableWidgetItem* it = g->item(fila, columna);
    return it ? it->text() : QString();
}

void ponerCeldaProg(QTableWidget* g, int fila, int columna, const QString& texto, bool fija)
{
    // A new item is made without Qt::ItemIsEditable, so the table's own editor does not open on
    // it; setItem() gives the table its ownership. An item already there keeps its flags.
    QTableWidgetItem* it = g->item(fila, columna);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        g->setItem(fila, columna, it);
    }
    it->setText(texto);
    // Figures read from the right; the titles of the first column from the left.
    it->setTextAlignment(columna == 0 ? (Qt::AlignLeft | Qt::AlignVCenter) : (Qt::AlignRight | Qt::AlignVCenter));
    // celdaFija() goes by this mark and not by the colour, so both must change together.
    it->setData(Qt::UserRole + 1, fija);
    if (fija)
        it->setBackground(kGrisCeldaFija);
    else
        it->setData(Qt::BackgroundRole, QVariant());
}

bool celdaFija(const QTableWidget* g, int fila, int columna)
{
    const QTableWidgetItem* it = g->item(fila, columna);
    return it && it->data(Qt::UserRole + 1).toBool();
}

EntradaCelda::EntradaCelda(QTableWidget* grid, QLineEdit* caja, std::function<bool(int, int, const QString&)> empezar,
                           std::function<void(int, int, const QString&)> aceptar, std::function<bool()> antesDeTecla)
    : QObject(grid),
      grid_(grid),
      caja_(caja),
      empezar_(std::move(empezar)),
      aceptar_(std::move(aceptar)),
      antesDeTecla_(std::move(antesDeTecla)),
      vigia_(caja)
{
    // visualRect() in abrir() gives viewport coordinates, so the box must be a child of the
    // viewport to land on its cell.
    caja_->setParent(grid_->viewport());
    caja_->hide();
    caja_->setAlignment(Qt::AlignRight);
    // Figures are head counts: digits only, whatever way they come in (a paste
    // included), so that no negative or broken figure reaches the tables.
    caja_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), caja_));
    grid_->installEventFilter(this);
    caja_->installEventFilter(this);
}

bool EntradaCelda::abierta() const
{
    return caja_->isVisible();
}

void EntradaCelda::cerrar()
{
    caja_->hide();
    caja_->setText(QStringLiteral("0"));
}

void EntradaCelda::abrir(int fila, int columna, const QString& tecla)
{
    fila_ = fila;
    columna_ = columna;
    caja_->setGeometry(grid_->visualRect(grid_->model()->index(fila, columna)));
    caja_->setText(tecla);
    caja_->show();
    caja_->raise();
    caja_->setFocus(Qt::OtherFocusReason);
    caja_->setCursorPosition(int(tecla.size()));
}

bool EntradaCelda::eventFilter(QObject* o, QEvent* e)
{
    if (!vigia_.puedeAtender(e))
        return false;
    if (o == grid_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        if (t.size() != 1 || !t.at(0).isPrint() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;  // navigation and shortcuts keep working
        // setText() in abrir() is not held back by the validator, so empezar_ has to refuse a
        // first key that is not a digit. The key is consumed even when refused.
        const int f = grid_->currentRow(), c = grid_->currentColumn();
        if (f >= 0 && c >= 0 && empezar_(f, c, t))
            abrir(f, c, t);
        return true;
    }
    if (o == caja_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (antesDeTecla_ && !antesDeTecla_()) {
            cerrar();
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Copied before hiding, since a focus loss while the box still shows runs cerrar(),
            // which puts 0 in its place. The box is hidden before aceptar_ runs, so a dialog
            // opened there does not count as leaving it. The text may be empty after Backspace.
            const QString texto = caja_->text();
            caja_->hide();
            aceptar_(fila_, columna_, texto);
            caja_->setText(QStringLiteral("0"));
            grid_->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left ||
            k->key() == Qt::Key_Right || k->key() == Qt::Key_Home || k->key() == Qt::Key_End)
            return false;
        const QString t = k->text();
        if (t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'))
            return false;
        return true;  // the minus sign, the point, letters, Escape: dropped
    }
    if (o == caja_ && e->type() == QEvent::FocusOut && caja_->isVisible()) {
        // Leaving the box without Enter drops the figure typed.
        cerrar();
    }
    return false;
}

}  // namespace vk
