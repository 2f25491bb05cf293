#pragma once
// What the batch windows share: the year and month boxes of a period with their
// checks, the place frame of the recount windows, the main window's message label
// that a batch run hides, and the refusal of a process that must run alone.
#include "VigiaDestruccion.h"

#include <QObject>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QWidget;

namespace vk {

// The year and month boxes of a batch window's period. Their checks run when the
// focus leaves a box (the refusal, then the focus back in the box) and again, through
// comprobar(), when the window's action runs: a shortcut or Enter moves no focus.
// With `hastaHoy` a year, or a month of the current year, after today is refused too.
class CajasPeriodo : public QObject {
public:
    CajasPeriodo(QLineEdit* ano, QLineEdit* mes, bool hastaHoy);
    // An empty box passes; a refusal is shown (critical icon) and false returned.
    bool anoValido() const;
    // A single digit becomes two ("7" -> "07") before the check.
    bool mesValido() const;
    // The year, then the month; the box refused takes the focus.
    bool comprobar() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* ano_;
    QLineEdit* mes_;
    bool hastaHoy_;
    // A box whose window is being destroyed checks nothing as it loses the focus.
    VigiaDestruccion vigiaAno_;
    VigiaDestruccion vigiaMes_;
};

// The place frame of the recount windows: the country, department, municipality and
// institution lists in one form, named cmbPais, cmbDepto, cmbMpio and cmbIps.
QGroupBox* marcoLugarPrestadora(QWidget* padre, QComboBox*& pais, QComboBox*& depto, QComboBox*& mpio,
                                QComboBox*& ips);

// The main window's message label lblMensajes hidden, when the main window is shown
// (a batch run started from the login comes before it is).
void OcultarMensajesPrincipal();

// Shows TextoUsuariosEnLinea(proceso) (critical icon, default title): the refusal of
// a process that must run alone while other users are on line.
void MensajeUsuariosEnLinea(const QString& proceso = QString());

// The bar of the main window's status bar, while that window is shown; null before
// it is (a batch run offered by the login) and in a program without it.
QProgressBar* BarraEstadoPrincipal();

// The compaction as the windows offer it (CompactarBaseDatos, Mantenimiento.h): refused
// while other users are on line; on the desktop engine, with `preguntar`, the user may
// skip it ("¿ Desea OMITIRLO en este momento ?") and is told when it is done. It takes
// minutes on a large file and counts nothing: while it runs, under the wait cursor,
// `barra` moves as a busy bar (the calling window's own; without one, the main
// window's status bar's), and it is put back before the compaction's messages, which
// come after it. True when the database was compacted.
bool Compactar_BD(bool preguntar, QProgressBar* barra = nullptr);

}  // namespace vk
