/*
 * Replaces a user's password once the current one has been proved. The constructor fills the user
 * box from gUsuario, and the save slot reads the name back from that box for both the query and
 * the update. The checks run from cheap to costly: box contents first, then the stored value, then
 * hashing and writing. Any failure returns early, so the transaction entry is reached only after
 * the update has succeeded.
 */
#include "frmCambiarContrasena.h"

#include "ui_frmCambiarContrasena.h"

#include "Claves.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Transacciones.h"

namespace vk {

namespace {
const QString kUbicacion = QStringLiteral("frmCambiarContraseña(cmdGrabar_Click)");
}

frmCambiarContrasena::frmCambiarContrasena(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmCambiarContrasena>())
{
    ui->setupUi(this);
    ui->txtUsuario->setText(gUsuario);
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmCambiarContrasena::cmdGrabar_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
frmCambiarContrasena::~frmCambiarContrasena() = default;

void frmCambiarContrasena::cmdGrabar_Click()
{
    // Returns void, so a check can report and leave the slot in one return statement. The focus
    // moves after MsgBox returns, to the box that needs correcting.
    const auto rechazar = [](const QString& texto, QLineEdit* caja, const QString& titulo = QString()) {
        MsgBox(texto, Icono::Critico, Botones::Aceptar, titulo);
        caja->setFocus();
    };
    const QString actual = ui->txtClaveActual->text();
    const QString nueva = ui->txtClaveNueva->text();
    const QString confirmada = ui->txtClaveNuevaConfirmada->text();
    if (actual.isEmpty())
        return rechazar(QStringLiteral("Debe registrar la contraseña actual"), ui->txtClaveActual);
    if (nueva.isEmpty())
        return rechazar(QStringLiteral("Debe registrar la nueva contraseña"), ui->txtClaveNueva);
    if (confirmada.isEmpty())
        return rechazar(QStringLiteral("Debe confirmar la nueva contraseña"), ui->txtClaveNuevaConfirmada);
    if (confirmada != nueva)
        return rechazar(QStringLiteral("La nueva contraseña no coincide con la confirmada"),
                        ui->txtClaveNuevaConfirmada);
    // Five characters such as "abcde" are refused and six pass.
    if (nueva.size() < 6)
        return rechazar(QStringLiteral("Por seguridad la contraseña debe tener de 6 a 10 caracteres"),
                        ui->txtClaveNueva);

    const QString usuario = ui->txtUsuario->text();
    // Tells a failed query apart from one that found no row, which would otherwise both arrive as
    // an empty fila.
    bool ok = true;
    const auto fila =
        gConexion.primeraFila(QStringLiteral("SELECT Clave FROM Usuarios WHERE NombreUsuario = ?"), {usuario}, &ok);
    if (!ok) {
        Mostrar_Error(kUbicacion);
        return;
    }
    // The test for a missing row must come first, since fila is dereferenced right after it. An
    // unknown user and a wrong password give the same message.
    if (!fila || !VerificarClave(fila->texto(u"Clave"), actual))
        return rechazar(QStringLiteral("La clave actual es incorrecta"), ui->txtClaveActual,
                        QStringLiteral("VERIFIQUE"));

    // An empty hash means failure. The error is set by hand because no database call has failed at
    // this point and Mostrar_Error follows.
    const QString hash = HashClave(nueva);
    if (hash.isEmpty())
        Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible proteger la nueva contraseña"));
    // The short circuit keeps an empty hash from ever reaching the UPDATE.
    if (hash.isEmpty() ||
        !gConexion.ejecutar(QStringLiteral("UPDATE Usuarios SET Clave = ? WHERE NombreUsuario = ?"), {hash, usuario})) {
        Mostrar_Error(kUbicacion);
        return;
    }
    MsgBox(QStringLiteral("Cambio de clave exitoso"), Icono::Informacion);
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("CAMBIO SU CONTRASEÑA "));
}

}  // namespace vk
