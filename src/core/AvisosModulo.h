#pragma once
// What a job that shows nothing met on its way, handed back to the window that
// called it, which shows it once the job is over: the messages of one button, and
// a failure met after one of them, in the order the job met them. A failure with
// nothing before it to show is reported at once, as Mostrar_Error always does, so
// the user sees the same boxes in the same order as when the job showed them.
#include "ModGeneral.h"
#include "Progreso.h"
#include "TrabajoLargo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vk {

struct AvisoModulo {
    QString texto;
    Icono icono = Icono::Ninguno;
    QString titulo;  // "" = the program's
    // A failure (where and why), reported by Mostrar_Error in its turn; the text,
    // icon and title are then Mostrar_Error's.
    std::optional<FalloRetenido> fallo;
};

class AvisosModulo {
public:
    // A message of one button.
    void informar(const QString& texto, Icono icono = Icono::Ninguno, const QString& titulo = QString());
    // The failure of Err() at `ubicacion`. Reported now when nothing waits to be
    // shown before it (or a transaction is open, whose end shows it); otherwise
    // kept behind the waiting messages, with gHuboError (and, for a time-out,
    // gHuboErrorProceso) raised and Err() cleared as Mostrar_Error would.
    void fallar(const QString& ubicacion);
    const QList<AvisoModulo>& lista() const { return lista_; }
    bool vacio() const { return lista_.isEmpty(); }
    // The messages' texts and each kept failure's location, in order.
    QStringList textos() const;

private:
    QList<AvisoModulo> lista_;
};

// Where a job may or may not have a window to hand its failures to: through
// `avisos` when there is one, else Mostrar_Error.
void FallarEn(AvisosModulo* avisos, const QString& ubicacion);

// Shows what the job handed back, in order: each message in its box, each kept
// failure through Mostrar_Error. For windows, once the job is over.
void MostrarAvisos(const AvisosModulo& avisos);

// For windows: runs `trabajo(avisos)` as a long job (on its worker, under the wait
// cursor, the window served meanwhile), then, with the cursor back, shows what it
// handed back; returns what the job returned.
template <class Trabajo>
auto EjecutarConEspera(Trabajo&& trabajo)
{
    AvisosModulo avisos;
    auto r = TrabajoLargo([&] { return trabajo(avisos); });
    MostrarAvisos(avisos);
    return r;
}

}  // namespace vk
