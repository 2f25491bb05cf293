/*
 * Maps a menu item's name to its window and sets the global parameters before building it, so a
 * constructor that reads them finds the values of its own item. Names match in upper or lower
 * case, and an unknown one yields no window and leaves the globals unchanged.
 */
#include "VentanasVacunas.h"

#include "Globales.h"
#include "frmEsquemasTerminados.h"
#include "frmGruposEdadXVac.h"
#include "frmGruposEdad_todos.h"
#include "frmVacunas.h"

namespace vk {

namespace {

bool es(const QString& control, const char* nombre)
{
    return control.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::unique_ptr<QDialog> crearVentanaVacunas(const QString& control, QWidget* padre)
{
    if (es(control, "mnuVacu")) {
        gOpcionMenu = QStringLiteral("mnuVacu");
        return std::make_unique<frmVacunas>(padre);
    }
    if (es(control, "mnuEsqTerEdad")) {
        gOpcionMenu = QStringLiteral("mnuEsqTerEdad");
        gTabla = QStringLiteral("tblEsquemasTer");
        return std::make_unique<frmEsquemasTerminados>(padre);
    }
    if (es(control, "mnuGEG")) {
        gOpcionMenu = QStringLiteral("mnuGEG");
        return std::make_unique<frmGruposEdad_todos>(padre);
    }
    if (es(control, "mnuGrupE")) {
        gOpcionMenu = QStringLiteral("mnuGrupE");
        return std::make_unique<frmGruposEdadXVac>(padre);
    }
    return nullptr;
}

bool abrirVentanaVacunas(const QString& control, QWidget* padre)
{
    auto ventana = crearVentanaVacunas(control, padre);
    if (!ventana)
        return false;
    // Blocks until the window closes. Its result is dropped, so true means that the window was
    // shown, not accepted.
    ventana->exec();
    return true;
}

}  // namespace vk
