// The replacement of a name value in every person that holds it.
#include "frmReemplazar.h"
#include "ui_frmReemplazar.h"

#include "AyudasVentanasVacunas.h"
#include "BusquedaUsuarios.h"
#include "ModGeneral.h"
#include "Mensajes.h"

#include <QApplication>

namespace vk {

frmReemplazar::frmReemplazar(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmReemplazar>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    for (QLineEdit* c : {ui->txtTexto_Anterior, ui->txtTexto_Nuevo})
        instalarReglaTeclas(c, ReglaTeclas::Mayusculas);
    // Sizes both boxes for 24 letters M in their own font. This is a minimum width on screen, not
    // a limit on the text.
    for (QLineEdit* c : {ui->txtTexto_Anterior, ui->txtTexto_Nuevo})
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QString(24, QLatin1Char('M'))));
    // Room for the whole caption.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 160);
    ui->cmdReemplazar->setDefault(true);
    // An autoDefault button becomes the default one when it takes the focus; without this, Enter
    // on the close button's neighbours could change its meaning.
    ui->cmdCerrar->setAutoDefault(false);
    connect(ui->cmdReemplazar, &QPushButton::clicked, this, &frmReemplazar::cmdReemplazar_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
}

// Defined here because the header only declares Ui::frmReemplazar, and unique_ptr needs the full
// type to delete it.
frmReemplazar::~frmReemplazar() = default;

void frmReemplazar::cmdReemplazar_Click()
{
    // The position in this list is the field number handed to ReemplazarNombre, so its order must
    // match the numbering used there.
    const QList<QRadioButton*> opciones{ui->optCampo_0, ui->optCampo_1, ui->optCampo_2, ui->optCampo_3};
    int opcion = -1;
    for (int i = 0; i < opciones.size() && opcion < 0; ++i)
        if (opciones[i]->isChecked())
            opcion = i;
    if (opcion < 0) {
        MsgBox(QStringLiteral("Debe seleccionar el campo al que va a reemplazar su contenido"), Icono::Critico);
        ui->optCampo_0->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Names are stored in upper case, whatever reached the boxes.
    const QString anterior = ui->txtTexto_Anterior->text().toUpper();
    const QString nuevo = ui->txtTexto_Nuevo->text().toUpper();
    // One empty box is accepted: "ANA" with an empty new text goes on, and so does an empty old
    // text with "ANA" as the new one.
    if (anterior.isEmpty() && nuevo.isEmpty()) {
        MsgBox(QStringLiteral("Debe digitar el texto a reemplazar y/o el texto nuevo"), Icono::Critico);
        ui->txtTexto_Anterior->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (MsgBox(QStringLiteral("¿ Está seguro de realizar la actualización ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    qint64 cuenta = 0;
    bool ok;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ok = ModBusquedaUsr::ReemplazarNombre(opcion, anterior, nuevo, cuenta);
        // Restored before the messages below, so none of them appears under the wait cursor.
        QApplication::restoreOverrideCursor();
    }
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmReemplazar(cmdReemplazar_click)"));
        return;
    }
    if (cuenta > 0)
        MsgBox(opcion == 3 ? QStringLiteral("Se remplazaron ") + QString::number(cuenta) + QStringLiteral(" registros ")
                           : QStringLiteral("Se reemplazaron ") + QString::number(cuenta) + QStringLiteral(" coincidencias "),
               Icono::Informacion);
    else
        MsgBox(QStringLiteral("No existe ninguna coincidencia "), Icono::Critico);
    // Reached after a run without error, even with no match. A refused question or a failed run
    // keeps both texts for another try.
    ui->txtTexto_Anterior->clear();
    ui->txtTexto_Nuevo->clear();
}

}  // namespace vk
