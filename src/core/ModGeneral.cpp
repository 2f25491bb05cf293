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
QList<MensajeRetenido>& retenidos()
{
    static QList<MensajeRetenido> r;
    return r;
}
quint64 sesionRetenidos = 0;

void mostrarRetenidos()
{
    // Shown one by one from a copy: a box's event loop may start another transaction.
    const QList<MensajeRetenido> lista = retenidos();
    retenidos().clear();
    for (const MensajeRetenido& m : lista)
        MsgBox(m.texto, m.icono, Botones::Aceptar, m.titulo);
}

bool retener(MensajeRetenido m)
{
    if (gConexion.profundidadTransaccion() <= 0)
        return false;
    // Kept messages of a connection that was closed meanwhile have no transaction to wait for.
    if (sesionRetenidos != gConexion.sesion())
        retenidos().clear();
    sesionRetenidos = gConexion.sesion();
    gConexion.alTerminarTransaccion(mostrarRetenidos);
    retenidos().append(std::move(m));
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
    QList<MensajeRetenido>& lista = retenidos();
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (!lista[i].ubicacion.isEmpty()) {
            FalloRetenido f{lista[i].ubicacion, lista[i].error};
            lista.removeAt(i);
            return f;
        }
    return std::nullopt;
}

}  // namespace vk
