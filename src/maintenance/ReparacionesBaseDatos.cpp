#include "ReparacionesBaseDatos.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ModGeneral.h"
#include "procedimientos/Procedimientos.h"
#include "Transacciones.h"

#include <QStringList>

namespace vk {

namespace {

const QStringList kCelda{
    "strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodPrestador",
    "strCodAdmin", "strCodTipoUsr", "intAñoResVac", "intMesResVac", "strCodPais_Usrs", "strCodDepto_Usrs",
    "strCodMpio_Usrs", "strCodVacuna", "strCodTipoApli", "intNumApli", "strCodGredad", "logAutomatico",
    "strCodRegion_Usrs", "strCodSubReg_Usrs", "strCodEtnia", "strCodGrupoPob", "strSector"};

const QString kUnicos = QStringLiteral("tblResumenVacxVac_unicos");
const QString kClaves = QStringLiteral("tmp_ResumenVacxVac_claves");

const QString kFaltanValores = QStringLiteral(
    "(r.strSector IS NULL OR r.strSector = '' OR r.strCodEtnia IS NULL OR r.strCodEtnia = 0 OR"
    " r.strCodGrupoPob IS NULL OR r.strCodGrupoPob = 0)");

// The column of row r with its default when it lacks one.
QString normal(const QString& c)
{
    if (c == QLatin1String("strSector"))
        return QStringLiteral("CASE WHEN r.strSector IS NULL OR r.strSector = '' THEN 'O' ELSE r.strSector END");
    if (c == QLatin1String("strCodEtnia"))
        return QStringLiteral("CASE WHEN r.strCodEtnia IS NULL OR r.strCodEtnia = 0 THEN 6 ELSE r.strCodEtnia END");
    if (c == QLatin1String("strCodGrupoPob"))
        return QStringLiteral(
            "CASE WHEN r.strCodGrupoPob IS NULL OR r.strCodGrupoPob = 0 THEN 5 ELSE r.strCodGrupoPob END");
    return QStringLiteral("r.") + c;
}

QString listaNormal(bool conNombres)
{
    QStringList l;
    for (const QString& c : kCelda)
        l << (conNombres ? normal(c) + QStringLiteral(" AS ") + c : normal(c));
    return l.join(QStringLiteral(", "));
}

// The cell of a row as a list of plain values that are equal exactly where the
// cells are, NULL matching NULL: a column that may be NULL gives its value with
// NULL read as an empty value of its type, and whether it was NULL. `alias` is a
// work table holding normalised cells; empty, the normalised row r. A list of
// equalities is what both engines hash or look up once; a null-safe comparison of
// every column made each summary row visit every repeated cell.
QString claveCelda(const QString& alias)
{
    static const QStringList enteros{"intAñoResVac", "intMesResVac", "intNumApli"};
    QStringList l;
    for (const QString& c : kCelda) {
        const QString v = alias.isEmpty() ? normal(c) : alias + QLatin1Char('.') + c;
        if (c == QLatin1String("strSector") || c == QLatin1String("strCodEtnia") ||
            c == QLatin1String("strCodGrupoPob")) {
            l << v;  // never NULL once normalised
            continue;
        }
        const QString vacio = c == QLatin1String("logAutomatico") ? QStringLiteral("FALSE")
                              : enteros.contains(c)               ? QStringLiteral("0")
                                                                  : QStringLiteral("''");
        l << QStringLiteral("COALESCE(%1, %2)").arg(v, vacio) << QStringLiteral("(%1 IS NULL)").arg(v);
    }
    return l.join(QStringLiteral(", "));
}

// The normalised row r has the cell of a row of the work table `tabla`.
QString celdaEn(const QString& tabla)
{
    return QStringLiteral("(") + claveCelda(QString()) + QStringLiteral(") IN (SELECT ") +
           claveCelda(QStringLiteral("w")) + QStringLiteral(" FROM ") + tabla + QStringLiteral(" w)");
}

bool fusionar(int ano, int mes, const QString& vacuna)
{
    QString alcance = QStringLiteral("r.intAñoResVac = ?");
    QVariantList v{ano};
    if (mes > 0) {
        alcance += QStringLiteral(" AND r.intMesResVac = ?");
        v << mes;
    }
    if (!vacuna.isEmpty()) {
        alcance += QStringLiteral(" AND r.strCodVacuna = ?");
        v << vacuna;
    }
    if (!gConexion.ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + kUnicos) ||
        !gConexion.ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + kClaves))
        return false;
    bool ok = true;
    const qint64 faltan = gConexion
                              .escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumenVacXVac r WHERE ") + kFaltanValores,
                                       {}, &ok)
                              .toLongLong();
    if (!ok)
        return false;
    // The rows of the run: those of the year asked, those lacking a default, and
    // the rows whose cell those will take once they have their defaults.
    QString seleccion = QStringLiteral("(") + alcance + QStringLiteral(" OR ") + kFaltanValores;
    if (faltan > 0) {
        if (!gConexion.ejecutar(QStringLiteral("CREATE TEMP TABLE ") + kClaves + QStringLiteral(" AS SELECT DISTINCT ") +
                                listaNormal(true) + QStringLiteral(" FROM tblResumenVacXVac r WHERE ") +
                                kFaltanValores))
            return false;
        seleccion += QStringLiteral(" OR ") + celdaEn(kClaves);
    }
    seleccion += QStringLiteral(")");
    QVariantList vs = v;
    if (!gConexion.ejecutar(QStringLiteral("CREATE TEMP TABLE ") + kUnicos + QStringLiteral(" AS SELECT ") +
                                listaNormal(true) +
                                QStringLiteral(", MAX(r.lngTotAplicadas) AS SumlngTotAplicadas, COUNT(*) AS Total"
                                               " FROM tblResumenVacXVac r WHERE ") +
                                seleccion + QStringLiteral(" GROUP BY ") + listaNormal(false) +
                                QStringLiteral(" HAVING COUNT(*) > 1 OR MAX(CASE WHEN ") + kFaltanValores +
                                QStringLiteral(" THEN 1 ELSE 0 END) = 1"),
                            vs))
        return false;
    const auto filas = gConexion.primeraFila(
        QStringLiteral("SELECT COUNT(*) AS CELDAS, SUM(Total) AS FILAS FROM ") + kUnicos, {}, &ok);
    if (!ok || !filas)
        return false;
    const qint64 celdas = filas->entero(u"CELDAS"), esperadas = filas->entero(u"FILAS");
    if (celdas > 0) {
        qint64 borradas = 0;
        if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblResumenVacXVac AS r WHERE ") + seleccion +
                                    QStringLiteral(" AND ") + celdaEn(kUnicos),
                                v, &borradas))
            return false;
        if (borradas != esperadas) {
            Err().fijar(ClaseError::Otro,
                        QStringLiteral("Se eliminarían %1 filas del resumen y se esperaban %2").arg(borradas).arg(esperadas));
            return false;
        }
        const QString columnas = kCelda.join(QStringLiteral(", "));
        if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tblResumenVacXVac (") + columnas +
                                QStringLiteral(", lngTotAplicadas) SELECT ") + columnas +
                                QStringLiteral(", SumlngTotAplicadas FROM ") + kUnicos))
            return false;
    }
    return gConexion.ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + kUnicos) &&
           gConexion.ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + kClaves);
}

}  // namespace

FusionResumen Depurar_ResumenVacXVac(int ano, int mes, const QString& vacuna)
{
    FusionResumen r;
    ErrorActual error;
    {
        Transaccion t;
        r.ok = t.iniciada() && fusionar(ano, mes, vacuna) && t.confirmar();
        if (!r.ok)
            error = Err();
    }
    if (r.ok)
        return r;
    gHuboErrorProceso = true;
    r.error = QStringLiteral("Error ") + QString::number(error.numero) + QLatin1Char(':') + error.descripcion;
    Err().limpiar();
    return r;
}

bool Eliminar_Registros_Inconsistentes(const QString& procedimiento)
{
    if (procedimientos::ejecutarProcedimiento(procedimiento, {}))
        return true;
    Mostrar_Error(QStringLiteral("ModBaseDatos(Eliminar_Registros_Inconsistentes)"));
    return false;
}

}  // namespace vk
