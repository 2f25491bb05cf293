#pragma once
// The user-action log: one row of tblTransacciones_Usrs per action a user takes.
#include <QDateTime>
#include <QString>

namespace vk {

class AvisosModulo;

// Appends ("yyyy/MM/dd", "HH:mm:ss", display name ≤ 50, action ≤ 200) to the
// action log. Nothing is written while the built-in superuser is logged in
// (gSuperUsuario). A general failure of the database is passed over without a
// message (it goes to the diagnostic log); any other failure is reported as
// "ModBaseDatos(AdicionarTransaccion_Usr)". The caller goes on in every case;
// the result only says whether the row is there (true also when skipped).
bool AdicionarTransaccion_Usr(const QString& nombreUsuario, const QString& descripcion);
// The same for a job that shows nothing: the failure goes to `avisos`, behind the
// messages the job has met before it.
bool AdicionarTransaccion_Usr(const QString& nombreUsuario, const QString& descripcion, AvisosModulo& avisos);

// Date and time texts of a log row.
QString fechaTransaccion(const QDateTime& momento);  // "yyyy/MM/dd"
QString horaTransaccion(const QDateTime& momento);   // "HH:mm:ss", 24-hour

}  // namespace vk
