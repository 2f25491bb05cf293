/*
 * Adds one boolean, shown as a pair of yes/no buttons, to the code and name window of its base
 * class, which reaches it through the overrides below.
 */
#include "frmTablas_SN.h"

#include "ui_frmTablas_SN.h"

namespace vk {

frmTablas_SN::frmTablas_SN(const DescriptorTabla& d, QWidget* padre)
    : VentanaCodigoNombre(d, padre), ui(std::make_unique<Ui::frmTablas_SN>())
{
    ui->setupUi(this);
    ui->fraSN->setTitle(d_.tituloMarco);
    ui->optNo->setChecked(true);
    // setupUi must run first, as it creates these widgets; called from this constructor body,
    // iniciar already sees this class's overrides.
    iniciar({ui->grdTablas, ui->txtCod, ui->txtNom, ui->cmdGrabar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdCerrar});
}

frmTablas_SN::~frmTablas_SN() = default;

QVariantList frmTablas_SN::valoresExtra() const
{
    return {ui->optSi->isChecked()};
}

void frmTablas_SN::mostrarExtra(const Fila& f)
{
    const bool si = f.logico(d_.campo3);
    ui->optSi->setChecked(si);
    ui->optNo->setChecked(!si);
}

void frmTablas_SN::limpiarExtra()
{
    ui->optNo->setChecked(true);
}

QList<int> frmTablas_SN::anchosGrid() const
{
    // This window's own widths (twips): code 1200, name 3000, yes/no 1000.
    return {twipsAPixeles(1200), twipsAPixeles(3000), twipsAPixeles(1000)};
}

QString frmTablas_SN::textoExtra(int, const Fila& f) const
{
    return f.logico(d_.campo3) ? QStringLiteral("SI") : QStringLiteral("NO");
}

}  // namespace vk
