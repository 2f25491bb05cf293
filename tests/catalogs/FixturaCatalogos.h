#pragma once
// Small builders for the catalogue tests: rows written with bound values straight
// into a fresh database, the rights of a test profile, and grid helpers.
#include "BaseDatosPrueba.h"
#include "Conexion.h"
#include "DescriptoresCatalogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesCatalogos.h"
#include "GlobalesServicios.h"
#include "VentanaPrueba.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace vk::prueba {

// What the catalogue windows say after a save and a delete, and their delete question.
inline const QString kExito = QStringLiteral("Actualización exitosa");
inline const QString kEliminado = QStringLiteral("Eliminación exitosa");
inline const QString kPreguntaEliminar = QStringLiteral("¿ Desea eliminar este registro ?");

inline bool fijar(const QString& sql, const QVariantList& valores = {})
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    qWarning("fixture: %s -> %s", qPrintable(sql), qPrintable(Err().descripcion));
    return false;
}

inline int contar(const QString& sql, const QVariantList& valores = {})
{
    bool ok = true;
    const QVariant v = gConexion.escalar(sql, valores, &ok);
    return ok ? v.toInt() : -1;
}

inline void reiniciarTodo()
{
    ReiniciarGlobales();
    ReiniciarGlobalesServicios();
    ReiniciarGlobalesCatalogos();
    Err().limpiar();
}

// A place: region "01" of country "057", department "05", subregion "01",
// municipality "001", locality "0001" (type "B").
inline bool geografia()
{
    return fijar("INSERT INTO tblRegiones (strCodPais, strCodRegion, strNomRegion) VALUES (?, ?, ?)",
                 {"057", "01", "ANDINA"}) &&
           fijar("INSERT INTO tblDeptos (strCodPais, strCodRegion, strCodDepto, strNomDepto) VALUES (?, ?, ?, ?)",
                 {"057", "01", "05", "ANTIOQUIA"}) &&
           fijar("INSERT INTO tblSubReg (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strNomSubReg) "
                 "VALUES (?, ?, ?, ?, ?)",
                 {"057", "01", "05", "01", "VALLE DE ABURRA"}) &&
           fijar("INSERT INTO tblMpios (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio) "
                 "VALUES (?, ?, ?, ?, ?, ?)",
                 {"057", "01", "05", "01", "001", "MEDELLIN"}) &&
           fijar("INSERT INTO tblLocalidades (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                 "strCodLocali, strNomLocali, strCodTipoLocal) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                 {"057", "01", "05", "01", "001", "0001", "CENTRO", "B"});
}

// An institution of that place.
inline bool prestador(const QString& codigo, const QString& nombre)
{
    return fijar("INSERT INTO tblPrestador (strCodPais, strCodDepto, strCodMpio, strCodPrestador, strNomPrestador, "
                 "logActiva) VALUES (?, ?, ?, ?, ?, ?)",
                 {"057", "05", "001", codigo, nombre, true});
}

inline bool vacuna(const QString& codigo, const QString& nombre)
{
    return fijar("INSERT INTO tblVacunas (strCodVacuna, strNomVacuna) VALUES (?, ?)", {codigo, nombre});
}

inline bool grupoEdad(const QString& codigo, const QString& nombre)
{
    return fijar("INSERT INTO tblGruposEdad_Todos (strCodGrupoEdad, strNomGrupoEdad, intEdadIni, intEdadFin, "
                 "strMediEdad_I, strMediEdad_F, strGenero) VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {codigo, nombre, 0, 11, "M", "M", "A"});
}

// Profile "T01" with the rights given on the process of a menu option.
inline bool derechos(const QString& opcionMenu, bool grabar, bool eliminar, bool imprimir,
                     const QString& proceso = QStringLiteral("99010000000000"))
{
    gSuperUsuario = false;
    gCodPerfil = QStringLiteral("T01");
    return (contar("SELECT COUNT(*) FROM tblPerfiles WHERE strCodPerfil = ?", {"T01"}) > 0 ||
            fijar("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil) VALUES (?, ?)", {"T01", "PRUEBA"})) &&
           fijar("INSERT INTO tblProcesos (strCodProceso, strNomProceso, strNomOpion_Menu) VALUES (?, ?, ?)",
                 {proceso, "PROCESO DE PRUEBA", opcionMenu}) &&
           fijar("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, logAbrir, logActualizar, logEliminar, "
                 "logImprimir) VALUES (?, ?, ?, ?, ?, ?)",
                 {"T01", proceso, true, grabar, eliminar, imprimir});
}

// The texts of one column of a grid, top to bottom.
inline QStringList columna(const QTableWidget* grid, int col)
{
    QStringList r;
    for (int i = 0; i < grid->rowCount(); ++i)
        r.append(grid->item(i, col) ? grid->item(i, col)->text() : QString());
    return r;
}

// The row of a grid whose first column holds `codigo`, or -1.
inline int filaDe(const QTableWidget* grid, const QString& codigo)
{
    return int(columna(grid, 0).indexOf(codigo));
}

// A catalogue window opened as its menu item opens it, and shown.
struct CatalogoAbierto {
    std::unique_ptr<QDialog> w;

    explicit CatalogoAbierto(const QString& opcion) : w(crearVentanaCatalogo(opcion))
    {
        if (w)
            w->show();
    }
    QPushButton* boton(const char* nombre) const
    {
        return control<QPushButton>(w.get(), QString::fromLatin1(nombre));
    }
};

}  // namespace vk::prueba
