#include "ModGeneral.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "TrabajoLargo.h"

#include <QApplication>
#include <QList>

namespace vk {

namespace {

// What was to be shown while a transaction was open, in the order it came.
struct MensajeRetenido {
    QString texto;
    Icono icono = Icono::Ninguno;
    QString titulo;
    QString ubicacion;  // a failure's location ("" for a warning)
    ErrorActual error;
};

// The messages kept for the end of the shared connection's transaction, and the
// session they belong to. One thread at a time works on them: while a long job
// runs, its worker alone (the interface thread's reports and takes stop at the
// connection's answer that it is the job's); otherwise the interface thread. The
// job's start and end, on the interface thread, order the two.
struct Retenidos {
    QList<MensajeRetenido> lista;
    quint64 sesion = 0;
};
Retenidos& retenidos()
{
    static Retenidos r;
    return r;
}

void mostrarRetenidos()
{
    // Shown one by one from a copy: a box's event loop may start another
    // transaction, and report inside it.
    QList<MensajeRetenido> lista;
    lista.swap(retenidos().lista);
    for (const MensajeRetenido& m : lista)
        MsgBox(m.texto, m.icono, Botones::Aceptar, m.titulo);
}

bool retener(MensajeRetenido m)
{
    // The transaction of a long job running on another thread is not the caller's
    // to wait for: its message is shown (so, kept by the job) as outside one.
    if (gConexion.ocupadaPorOtroHilo() || gConexion.profundidadTransaccion() <= 0)
        return false;
    Retenidos& r = retenidos();
    // Kept messages of a connection that was closed meanwhile have no transaction to wait for.
    if (r.sesion != gConexion.sesion())
        r.lista.clear();
    r.sesion = gConexion.sesion();
    r.lista.append(std::move(m));
    gConexion.alTerminarTransaccion(mostrarRetenidos);
    return true;
}

}  // namespace

void Mostrar_Error(const QString& ubicacion)
{
    // A long job's worker leaves the cursor to the window that waits for it.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && enHiloInterfaz())
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    gHuboError = true;
    MensajeRetenido m;
    if (Err().clase == ClaseError::TiempoAgotado) {
        gHuboErrorProceso = true;
        m.texto = QStringLiteral("No ha sido posible establecer comunicación con el equipo donde se encuentra la "
                                 "base de datos. \nSolicite al administrador del sistema compactar la base de "
                                 "datos y verifique nuevamente.");
        m.icono = Icono::Critico;
    } else {
        m.texto = QStringLiteral("Ha ocurrido un Error en ") + ubicacion + QStringLiteral("\n[ ") +
                  Err().descripcion + QStringLiteral(" ].");
        m.icono = Icono::Critico;
        m.titulo = QStringLiteral("Error");
    }
    m.ubicacion = ubicacion;
    m.error = Err();
    if (retener(m))
        return;  // Err() stays for the caller, who rolls back
    MsgBox(m.texto, m.icono, Botones::Aceptar, m.titulo);
    Err().limpiar();
}

void Avisar(const QString& texto, Icono icono, const QString& titulo)
{
    if (!retener({texto, icono, titulo, QString(), ErrorActual()}))
        MsgBox(texto, icono, Botones::Aceptar, titulo);
}

std::optional<FalloRetenido> TomarFalloRetenido()
{
    // Another thread's long job keeps its failures for itself.
    if (gConexion.ocupadaPorOtroHilo())
        return std::nullopt;
    QList<MensajeRetenido>& lista = retenidos().lista;
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (!lista[i].ubicacion.isEmpty()) {
            FalloRetenido f{lista[i].ubicacion, lista[i].error};
            lista.removeAt(i);
            return f;
        }
    return std::nullopt;
}

}  // namespace vk
