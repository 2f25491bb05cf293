#pragma once
// Small builders for the tests of the common services: rows written with bound
// values straight into a fresh database, and the engine × case tables.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "ErrorActual.h"

#include <QTest>
#include <functional>

namespace vk::prueba {

// Runs one statement of a fixture and fails the test when it fails.
inline bool fijar(const QString& sql, const QVariantList& valores, Conexion& c = gConexion)
{
    if (c.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

// For each engine, the rows that `filas` adds (their names get the engine letter
// in front). The data function adds the column "motor" and its own columns first.
inline void porMotor(const std::function<void(const QByteArray& prefijo, char motor)>& filas)
{
    filas("A ", kMotorEscritorio);
    filas("S ", kMotorServidor);
}

inline bool perfil(const QString& cod, const QString& nombre)
{
    return fijar(QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES (?, ?)"), {cod, nombre});
}

inline bool proceso(const QString& cod, const QString& nombre, const QString& opcionMenu)
{
    return fijar(QStringLiteral("INSERT INTO tblProcesos (strCodProceso, strNomProceso, strNomOpion_Menu) "
                                "VALUES (?, ?, ?)"),
                 {cod, nombre, opcionMenu});
}

inline bool derecho(const QString& perfilCod, const QString& procesoCod, bool abrir, bool actualizar, bool eliminar,
                    bool imprimir)
{
    return fijar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir, "
                                "logActualizar, logEliminar, logImprimir) VALUES (?, ?, ?, ?, ?, ?)"),
                 {perfilCod, procesoCod, abrir, actualizar, eliminar, imprimir});
}

inline bool usuario(const QString& nombre, const QString& perfilCod, const QString& codIPS, bool enLinea,
                    Conexion& c = gConexion)
{
    return fijar(QStringLiteral("INSERT INTO Usuarios (Clave, NombreUsuario, NombreCompleto, strCodPerfil, "
                                "logEnLinea, strCodIPS) VALUES (?, ?, ?, ?, ?, ?)"),
                 {QString(), nombre, nombre, perfilCod, enLinea, codIPS}, c);
}

}  // namespace vk::prueba
