#pragma once
// What a new database needs before anyone can log in: the profiles, one process
// per menu item of the main window (with the first-level processes that group
// them), the rights of each profile, and the installation's initial account.
#include <QList>
#include <QString>

namespace vk {

class Conexion;

struct ProcesoInicial {
    QString codigo;      // 14 digits; digits 1-4 the first-level process
    QString nombre;      // unique, shown in the processes window
    QString opcionMenu;  // control name of the menu item, empty for none
    bool soloAdmin = false;
    bool soloSuper = false;
    bool reporte = false;
    bool actualizar = false;
    bool eliminar = false;
};

struct PerfilInicial {
    QString codigo;
    QString nombre;
    bool admin = false;
    bool super = false;
};

// The processes of every menu item, in code order.
const QList<ProcesoInicial>& procesosIniciales();
// Profiles "00" (built-in institution account), "01" (administrator), "02", "03".
const QList<PerfilInicial>& perfilesIniciales();
// The level ("1", "2", "3" or empty) a new database gives the profile on the process.
QString nivelInicial(const QString& codPerfil, const QString& codProceso);

// Writes the profiles, processes, rights and the initial account "VAKELOR"
// (administrator profile, no password until the superuser gives it one) into the
// database, in one transaction. Rows that exist already are left as they are, so
// it may run again on a database that has some of them. Call it right after the
// schema of a new database is created. On failure Err() holds the reason.
bool DatosInicialesSeguridad(Conexion& c);
bool DatosInicialesSeguridad();

}  // namespace vk
