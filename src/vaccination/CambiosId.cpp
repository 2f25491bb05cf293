// The identification-change log and the description lookup of reference tables.
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Fechas.h"
#include "Globales.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"

namespace vk::ModUsrVacunacion {

// Stamps the change with the computer's current date and leaves everything else to the dated
// overload, which a caller can use to give another day.
bool Adicionar_Cambio_Id(const QString& numDocAnt, const QString& tipoIdAnt, const QString& numDocNuevo,
                         const QString& tipoIdNuevo)
{
    return Adicionar_Cambio_Id(numDocAnt, tipoIdAnt, numDocNuevo, tipoIdNuevo, QDate::currentDate());
}

bool Adicionar_Cambio_Id(const QString& numDocAnt, const QString& tipoIdAnt, const QString& numDocNuevo,
                         const QString& tipoIdNuevo, const QDate& hoy)
{
    // A change is identified by the four identification columns: it is recorded once,
    // with the date and user of its first recording.
    const QVariantList cambio{numDocAnt, tipoIdAnt, numDocNuevo, tipoIdNuevo};
    bool ok = true;
    // COUNT(*) gives a row even when nothing matches, so 0 means "not recorded yet" and a failure
    // shows only in `ok`.
    const QVariant existe = gConexion.escalar(
        QStringLiteral("SELECT COUNT(*) FROM tblCambios_Id_Usr WHERE strNumDoc_Ant = ? AND strCodTipoId_Ant = ?"
                       " AND strNumDoc_Nuevo = ? AND strCodTipoId_Nuevo = ?"),
        cambio, &ok);
    // A change from A to B recorded twice counts 1 the second time: nothing is inserted and the
    // result is still true. Going back from B to A is another change, since the old and new
    // columns trade values, and gets its own row.
    if (ok && existe.toLongLong() == 0)
        ok = gConexion.ejecutar(
            QStringLiteral("INSERT INTO tblCambios_Id_Usr (strNumDoc_Ant, strCodTipoId_Ant, strNumDoc_Nuevo,"
                           " strCodTipoId_Nuevo, strFecha_Cambio, strGUI) VALUES (?, ?, ?, ?, ?, ?)"),
            cambio + QVariantList{textoFecha(hoy), gUsuario});
    // One report serves both statements, because a failed count skips the insert and leaves `ok`
    // false.
    if (!ok)
        Mostrar_Error(QStringLiteral("frmUsuarios(Adicionar_Cambio_Id)"));
    return ok;
}

// Empty text comes back on unknown names, a failed statement, a missing code or a NULL
// description; only the missing code is silent.
QString TraerDescripcion(const QString& tabla, const QString& columnaDescripcion, const QString& columnaClave,
                         int clave)
{
    const QString ubicacion = QStringLiteral("ModUsrVacunacion(TraerDescripcion)");
    // Names go into the statement text, so they must be names the schema defines.
    const Tabla* t = buscarTabla(tabla);
    // An unknown table leaves both pointers null, so it ends in the same branch as an unknown
    // column.
    const Columna* descripcion = t ? t->columna(columnaDescripcion) : nullptr;
    const Columna* llave = t ? t->columna(columnaClave) : nullptr;
    if (!descripcion || !llave) {
        Err().fijar(ClaseError::TablaInexistente,
                    QStringLiteral("%1.%2 / %1.%3 no es una columna de la base de datos")
                        .arg(tabla, columnaDescripcion, columnaClave));
        Mostrar_Error(ubicacion);
        return QString();
    }
    bool ok = true;
    // The names written are the schema's own, not the caller's text, and the code is bound. The
    // alias lets the result be read under one name for every table.
    const std::optional<Fila> f =
        gConexion.primeraFila(QStringLiteral("SELECT ") + descripcion->nombre + QStringLiteral(" AS DESCRIPCION FROM ") +
                                  t->nombre() + QStringLiteral(" WHERE ") + llave->nombre + QStringLiteral(" = ?"),
                              {clave}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return QString();
    }
    if (!f)
        return QString();
    // The statement succeeded here, so the error has to be set by hand before it is shown.
    if (f->esNulo(u"DESCRIPCION")) {
        Err().fijar(ClaseError::Otro, QStringLiteral("La descripción del código %1 en %2 está vacía").arg(clave).arg(tabla));
        Mostrar_Error(ubicacion);
        return QString();
    }
    return f->texto(u"DESCRIPCION");
}

}  // namespace vk::ModUsrVacunacion
