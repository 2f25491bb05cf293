/*
 * Keeps an in-memory list of work-table names and creates or drops the temporary tables behind
 * them through gConexion. rehacerTabla adds a name only after its statements succeed, and
 * soltarTablaPrivada removes one only after its drop does, so a failure leaves the list as it was.
 * Names are listed trimmed and without a prefix and compared without regard to letter case, while
 * the SQL uses the name from tablaPrivada.
 */
#include "TablasTrabajo.h"

#include "Conexion.h"
#include "Dialecto.h"

namespace vk {

namespace {

QStringList& tablas()
{
    static QStringList t;
    return t;
}

qsizetype posicion(const QString& tabla)
{
    const QStringList& t = tablas();
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].compare(tabla, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

}  // namespace

bool registrarTablaTrabajo(const QString& tabla)
{
    if (!tabla.trimmed().isEmpty() && posicion(tabla.trimmed()) < 0)
        tablas().append(tabla.trimmed());
    return true;
}

void olvidarTablaTrabajo(const QString& tabla)
{
    const qsizetype i = posicion(tabla.trimmed());
    if (i >= 0)
        tablas().removeAt(i);
}

bool esTablaTrabajoDeSesion(const QString& tabla)
{
    return posicion(tabla.trimmed()) >= 0;
}

QStringList tablasTrabajoSesion()
{
    return tablas();
}

void reiniciarTablasTrabajoSesion()
{
    tablas().clear();
}

QString tablaPrivada(const QString& tabla)
{
    return (gConexion.esServidor() ? QStringLiteral("pg_temp.") : QStringLiteral("temp.")) + tabla;
}

bool soltarTablaPrivada(const QString& tabla)
{
    if (!gConexion.ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + tablaPrivada(tabla)))
        return false;
    olvidarTablaTrabajo(tabla);
    return true;
}

bool rehacerTabla(const QString& tabla, const QList<ColumnaTrabajo>& columnas)
{
    const QString t = tablaPrivada(tabla);
    const Dialecto d = Dialecto::de();
    QStringList defs;
    for (const ColumnaTrabajo& c : columnas)
        defs << c.nombre + QLatin1Char(' ') + d.tipoColumna(c.tipo, c.largo);
    // The || stops at the first failure, so CREATE never runs after a failed DROP. The prefix in t
    // keeps the DROP away from a permanent table of the same name.
    if (!gConexion.ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + t) ||
        !gConexion.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE ") + t + QStringLiteral(" (") +
                            defs.join(QStringLiteral(", ")) + QLatin1Char(')')))
        return false;
    return registrarTablaTrabajo(tabla);
}

}  // namespace vk
