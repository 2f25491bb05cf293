// Security and logs: system accounts, profiles, processes, the rights of each
// profile on each process, the user-action log and the identification-change log.
#include "Esquema.h"

namespace vk::esquema {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

void tablasSeguridad(QList<Tabla>& t)
{
    t.append(Tabla(s("tblPerfiles"))
                 .texto(s("strCodPerfil"), 3, true)
                 .texto(s("strNomPerfil"), 50)
                 .logico(s("logAdmin"), false, s("FALSE"))
                 .logico(s("logSuper"), false, s("FALSE"))
                 .pk({s("strCodPerfil")})
                 .indice({s("strNomPerfil")}));

    t.append(Tabla(s("tblProcesos"))
                 .texto(s("strCodProceso"), 14, true)
                 .texto(s("strNomProceso"), 100)
                 .texto(s("strNomOpion_Menu"), 50)
                 .logico(s("logSolo_Admin"), false, s("FALSE"))
                 .logico(s("logSolo_Super"), false, s("FALSE"))
                 .logico(s("logReporte"), false, s("FALSE"))
                 .logico(s("logActualizar"), false, s("FALSE"))
                 .logico(s("logEliminar"), false, s("FALSE"))
                 .pk({s("strCodProceso")})
                 .indice({s("strNomProceso")})
                 .indice({s("strNomOpion_Menu")}));

    t.append(Tabla(s("tblProcesosXPerfil"))
                 .texto(s("strCodPerfil"), 3, true)
                 .texto(s("strCodProceso"), 14, true)
                 .logico(s("logAbrir"), false, s("FALSE"))
                 .logico(s("logActualizar"), false, s("FALSE"))
                 .logico(s("logEliminar"), false, s("FALSE"))
                 .logico(s("logImprimir"), false, s("FALSE"))
                 .pk({s("strCodPerfil"), s("strCodProceso")})
                 .fk({s("strCodPerfil")}, s("tblPerfiles"), {s("strCodPerfil")})
                 .fk({s("strCodProceso")}, s("tblProcesos"), {s("strCodProceso")})
                 .indice({s("strCodProceso")}));

    // Clave holds an Argon2id hash in its encoded form (up to 128 characters),
    // never the password itself. strCodIPS is '' or NULL for an account bound to
    // no institution, so it carries no reference; the institution delete guard
    // checks it by code. The holder of an on-line claim (workstation, its process
    // and, on the server, the server connection) lets a later login tell a claim
    // left by a program that ended without giving it back.
    t.append(Tabla(s("Usuarios"))
                 .texto(s("Clave"), 128)
                 .texto(s("NombreUsuario"), 10, true)
                 .texto(s("NombreCompleto"), 50)
                 .logico(s("Inicio"), false, s("FALSE"))
                 .texto(s("strCodPerfil"), 3)
                 .logico(s("logEnLinea"), false, s("FALSE"))
                 .texto(s("strCodIPS"), 12)
                 .texto(s("strEquipoEnLinea"), 100)
                 .largo(s("intProcesoEnLinea"))
                 .largo(s("intConexionEnLinea"))
                 .pk({s("NombreUsuario")})
                 .fk({s("strCodPerfil")}, s("tblPerfiles"), {s("strCodPerfil")})
                 .indice({s("strCodPerfil")})
                 .indice({s("strCodIPS")}));

    // The passwords of the two built-in accounts of the login, one row per account
    // ("SUPERUSUARIO", "INSTITUCION"; their names are installation settings). Kept with
    // the data, so that every workstation on the database checks the same ones. strClave
    // holds an Argon2id hash in its encoded form, never the password itself. The
    // program reads, sets and changes them, and never deletes a row.
    t.append(Tabla(s("tblClavesIncorporadas"))
                 .texto(s("strCuenta"), 20, true)
                 .texto(s("strClave"), 128)
                 .pk({s("strCuenta")})
                 .privilegios(s("SELECT, INSERT, UPDATE")));

    // The database administrator's authorization to set the built-in passwords again
    // on an installed database that holds none and whose installing workstation no
    // longer keeps them: any row (strAutorizadoPor says who gave it). The program only
    // reads it and deletes it once the passwords are set, never writes one: a row here
    // is an act of whoever administers the database, which no login of the program
    // can perform (on the server the program's roles get SELECT and DELETE on it only).
    t.append(Tabla(s("tblAutorizacionClaves"))
                 .texto(s("strAutorizadoPor"), 50)
                 .privilegios(s("SELECT, DELETE")));

    // No key: identical rows are deleted together by the log viewer.
    t.append(Tabla(s("tblTransacciones_Usrs"))
                 .texto(s("dtmFecha"), 10)
                 .texto(s("dtmHora"), 8)
                 .texto(s("strNomUsr"), 50)
                 .texto(s("strDescripcion"), 200)
                 .indice({s("strNomUsr"), s("dtmFecha")}));

    // A change of identification is recorded once. strGUI here is the login of
    // the user who made the change, not a work-table tag.
    t.append(Tabla(s("tblCambios_Id_Usr"))
                 .texto(s("strNumDoc_Ant"), 20, true)
                 .texto(s("strCodTipoId_Ant"), 2, true)
                 .texto(s("strNumDoc_Nuevo"), 20, true)
                 .texto(s("strCodTipoId_Nuevo"), 2, true)
                 .texto(s("strFecha_Cambio"), 10)
                 .texto(s("strGUI"), 50)
                 .indice({s("strNumDoc_Ant"), s("strCodTipoId_Ant"), s("strNumDoc_Nuevo"), s("strCodTipoId_Nuevo")},
                         true));
}

}  // namespace vk::esquema
