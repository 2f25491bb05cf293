/*
 * Sets up a code/name window over tblLaboratorios and adds one check of its own to saving, which
 * refuses a name already held under another code. The descriptor goes to the base constructor, and
 * the window is started from this class's own constructor body.
 */
#include "frmLaboratorios.h"

#include "Mensajes.h"
#include "ModGeneral.h"
#include "ui_frmVarias_Tablas.h"

namespace vk {

DescriptorTabla frmLaboratorios::descriptorLaboratorios()
{
    return codigoNombre(
        {"tblLaboratorios", "strCodLab", "strNomLab", 15, 50, 1500, 4500, "Casas productoras", "rplaboratorios.rpt"});
}

frmLaboratorios::frmLaboratorios(QWidget* padre) : frmVarias_Tablas(descriptorLaboratorios(), padre, false)
{
    setObjectName(QStringLiteral("frmLaboratorios"));
    // From this body on, virtual calls reach this class's overrides; during the base constructor
    // they would not.
    iniciarVentana();
}

bool frmLaboratorios::validarGrabar(const QString& codigo, const QString& nombre, const std::optional<Fila>&)
{
    bool ok = true;
    // The code being saved is left out, so storing a producer again under its unchanged name
    // passes.
    const auto otro = gConexion.primeraFila(
        QStringLiteral("SELECT strCodLab FROM tblLaboratorios WHERE strNomLab = ? AND strCodLab <> ?"),
        {nombre, codigo}, &ok);
    // A failed query also gives no row, so it is told apart first; otherwise it would pass as a
    // free name.
    if (!ok) {
        Mostrar_Error(ubicacion("cmdGrabar_Click"));
        return false;
    }
    if (otro) {
        MsgBox(QStringLiteral("Ya existe una casa productora con ese nombre (código %1)").arg(otro->texto(u"strCodLab")),
               Icono::Critico);
        ui->txtNom->setFocus();
        return false;
    }
    return true;
}

}  // namespace vk
