#pragma once
// The purge of temporary data (Utilidades > Depurar información > Temporales):
// drops this run's work tables, lets the clean-up procedures remove inconsistent
// registry and summary rows, empties the shared staging, report and work tables,
// optionally removes the all-zero movement summaries, removes movement summaries
// of an impossible period, merges duplicated dose summaries (desktop engine),
// empties the ministry summary table and, on the desktop engine, offers compaction.
//
// It empties tables that every user shares, so it runs only when nobody else is
// on line in any institution. Each step that fails is passed over and named at the
// end, in place of the success message. The main window asks the questions and
// shows the messages; the run shows nothing.
#include "DepuradorResumen.h"
#include "Mensajes.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace vk {

// The tables emptied whole, in the order they are emptied.
const QStringList& tablasVaciadasDepuracion();

// The question the window asks before the run, and the one between its two parts.
QString PreguntaDepuracionTemporales();
QString PreguntaResumenesEnCero();
inline const QString kUbicacionTemporalesEnLinea = QStringLiteral("frmMain(mnuEliTempo_Click)");

// One run, in the two parts around the question of the all-zero summaries; it
// shows nothing, and the window shows its closing message.
class DepuracionTemporales {
public:
    DepuracionTemporales();
    // The work tables, the clean-up procedures and the tables emptied whole.
    void primeraParte();
    // The all-zero movement summaries when `ceros`, then the rest.
    void segundaParte(bool ceros);
    // The steps that failed, each "- step [ why ]" (empty when it ran through).
    const QStringList& fallidos() const { return fallidos_; }
    // The closing message: the failed steps, or the success.
    QString mensaje() const;
    Icono icono() const;
    // Whether compaction is offered after a run that went through (desktop engine).
    bool ofrecerCompactacion() const { return escritorio_ && fallidos_.isEmpty(); }

private:
    void sql(const QString& paso, const QString& sentencia, const QVariantList& valores = {});
    void procedimiento(const QString& nombre);
    void fallo(const QString& paso);

    bool escritorio_ = false;
    QStringList fallidos_;
};

}  // namespace vk
