/*
 * Reads a vaccine's record and turns its counts into three globals and the items of a combo box.
 */
#include "ListasVacunas.h"

#include "GlobalesServicios.h"
#include "RegistrosVacunacion.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace vk {

bool CargarComboTipoAplicacion(const QString& codVacuna, QComboBox* lista)
{
    // Zeroed before the read, so a failed read or an unknown code leaves no counts of an earlier
    // vaccine.
    gVacCantAdicionales = 0;
    gVacCantDosis = 0;
    gVacCantRefuerzos = 0;
    const QSignalBlocker bloqueo(lista);
    lista->clear();
    bool ok = true;
    const auto v = LeerRegistroVacuna(codVacuna, &ok);
    if (!ok)
        return false;
    if (v) {
        gVacCantAdicionales = v->cuentas.adicionales;
        gVacCantDosis = v->cuentas.dosis;
        gVacCantRefuerzos = v->cuentas.refuerzos;
        for (const QString& tipo : v->cuentas.tipos())
            lista->addItem(nombreTipoApli(tipo), tipo);
    }
    // Qt selects the first item added to an empty combo, so the choice is undone here.
    lista->setCurrentIndex(-1);
    return true;
}

}  // namespace vk
