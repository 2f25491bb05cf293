#pragma once
// The typing of figures into a read-only grid through a small edit box, as the
// population and programming grids take them: a digit on a value cell opens the
// box over the cell holding that digit, Enter accepts, leaving the box drops
// what was typed. The window decides which cells take typing and what an
// accepted figure does.
#include "VigiaDestruccion.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QTableWidget;

namespace vk {

// Background of the cells whose value comes from elsewhere (totals, computed
// and locked cells): the grey of the original's scroll bars.
inline const QColor kGrisCeldaFija = QColor(0xD4, 0xD0, 0xC8);

QString textoCeldaProg(const QTableWidget* g, int fila, int columna);
// Writes a cell (read-only item), grey when `fija`.
void ponerCeldaProg(QTableWidget* g, int fila, int columna, const QString& texto, bool fija = false);
bool celdaFija(const QTableWidget* g, int fila, int columna);

class EntradaCelda : public QObject {
public:
    // `empezar` (row, column, key text) answers whether the box opens;
    // `aceptar` (row, column, text) is run on Enter; `antesDeTecla` runs first on
    // every key typed into the box and may refuse it (the box then closes).
    EntradaCelda(QTableWidget* grid, QLineEdit* caja, std::function<bool(int, int, const QString&)> empezar,
                 std::function<void(int, int, const QString&)> aceptar, std::function<bool()> antesDeTecla);

    bool abierta() const;
    int fila() const { return fila_; }
    int columna() const { return columna_; }
    void cerrar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abrir(int fila, int columna, const QString& tecla);
    QTableWidget* grid_;
    QLineEdit* caja_;
    std::function<bool(int, int, const QString&)> empezar_;
    std::function<void(int, int, const QString&)> aceptar_;
    std::function<bool()> antesDeTecla_;
    int fila_ = -1, columna_ = -1;
    // The open box of a window being destroyed loses the focus as it goes: nothing of
    // it is closed or written then.
    VigiaDestruccion vigia_;
};

}  // namespace vk
