/*
 * Presents the news of the running version and records in the database that it was shown. A caller
 * that wants it only once asks pendiente() first; building the window is what sets the flag,
 * before the window itself is displayed.
 */
#include "frmLoNuevo.h"

#include "ui_frmLoNuevo.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Version.h"

namespace vk {

frmLoNuevo::frmLoNuevo(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmLoNuevo>())
{
    ui->setupUi(this);
    const QString novedades = QStringLiteral("Novedades Versión ") + versionPrograma() + QLatin1Char('.');
    setWindowTitle(novedades);
    ui->lblConsultar->setText(QStringLiteral("Puede volver a consultar esta información desde el menú Ayudas/") +
                              novedades);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmLoNuevo::cmdCerrar_Click);

    // Runs inside the constructor, so this notice comes before the window appears.
    MsgBox(QStringLiteral("Por favor lea ATENTAMENTE la siguiente información, para que conozca las novedades de "
                          "la versión ") +
               versionPrograma(),
           Icono::Informacion);
    // Seen once: the flag is shared by every user of the database.
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET logNoMostrarNew = ?"), {true}))
        Mostrar_Error(QStringLiteral("frmLoNuevo(Form_Load)"));
}

frmLoNuevo::~frmLoNuevo() = default;

bool frmLoNuevo::pendiente()
{
    bool ok = true;
    const auto fila = gConexion.primeraFila(QStringLiteral("SELECT logNoMostrarNew FROM tblEntornoSis"), {}, &ok);
    if (!ok) {
        // Drops the error left by the failed read, since this method reports nothing.
        Err().limpiar();
        return false;
    }
    return fila && (fila->esNulo(u"logNoMostrarNew") || !fila->logico(u"logNoMostrarNew"));
}

void frmLoNuevo::cmdCerrar_Click()
{
    accept();
}

}  // namespace vk
