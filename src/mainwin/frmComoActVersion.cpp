/*
 * Shows the update steps in a fixed-size window and puts the configured page address into step 2
 * as it is built.
 */
#include "frmComoActVersion.h"

#include "ui_frmComoActVersion.h"

#include "Presentacion.h"

namespace vk {

frmComoActVersion::frmComoActVersion(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmComoActVersion>())
{
    ui->setupUi(this);
    // A fixed-size window without minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // With no address configured, the step ends in the words that textoDireccionWeb() gives
    // instead of a blank.
    ui->lblPaso_2->setText(QStringLiteral("2. Ingresar a la página ") + textoDireccionWeb(kWebActualizacion));
    ui->lblPaso_2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmComoActVersion::cmdCerrar_Click);
}

frmComoActVersion::~frmComoActVersion() = default;

void frmComoActVersion::cmdCerrar_Click()
{
    accept();
}

}  // namespace vk
