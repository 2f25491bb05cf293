#include "ModGeneral.h"

#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"

#include <QApplication>

namespace vk {

void Mostrar_Error(const QString& ubicacion)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    gHuboError = true;
    if (Err().clase == ClaseError::TiempoAgotado) {
        gHuboErrorProceso = true;
        MsgBox(QStringLiteral("No ha sido posible establecer comunicación con el equipo donde se encuentra la "
                              "base de datos. \nSolicite al administrador del sistema compactar la base de "
                              "datos y verifique nuevamente."),
               Icono::Critico);
    } else {
        MsgBox(QStringLiteral("Ha ocurrido un Error en ") + ubicacion + QStringLiteral("\n[ ") +
                   Err().descripcion + QStringLiteral(" ]."),
               Icono::Critico, Botones::Aceptar, QStringLiteral("Error"));
    }
    Err().limpiar();
}

}  // namespace vk
