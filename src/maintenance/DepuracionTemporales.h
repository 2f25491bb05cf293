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
// end, in place of the success message. A step that meets the user's Cancelar or a
// lost connection ends the run there: no other step is tried, nor the question
// between the two parts, and the closing message says where it stopped and whether
// that step was done, cannot be known to be, or was not. The main window asks the
// questions and shows the messages; the run shows nothing.
#include "DepuradorResumen.h"
#include "ErrorActual.h"
#include "Mensajes.h"
#include "ModGeneral.h"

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
    // Whether a cancel or a lost connection ended the run (the second part then does
    // nothing), and the failure that ended it, for the window to report once the job
    // is over.
    bool detenida() const { return como_ != Interrupcion::Ninguna; }
    const ErrorActual& errorDetencion() const { return errorDetencion_; }
    // The closing message: the failed steps, or the success.
    QString mensaje() const;
    Icono icono() const;
    // Whether compaction is offered after a run that went through (desktop engine).
    bool ofrecerCompactacion() const { return escritorio_ && fallidos_.isEmpty() && !detenida(); }

private:
    void sql(const QString& paso, const QString& sentencia, const QVariantList& valores = {});
    void procedimiento(const QString& nombre);
    void fallo(const QString& paso);
    // After a step failed (Err() as it left it, `perdidaAntes`: the connection was
    // lost already when the step began, `suelta`: the step was one statement of its
    // own, outside any transaction): true, with the run stopped there, when a cancel
    // or a loss ended it.
    bool detener(const QString& paso, bool perdidaAntes, bool suelta);

    bool escritorio_ = false;
    QStringList fallidos_;
    Interrupcion como_ = Interrupcion::Ninguna;
    QString pasoDetenido_;
    // The step where the run stopped may have been done by the server.
    bool pasoSinSaber_ = false;
    ErrorActual errorDetencion_;
};

}  // namespace vk
