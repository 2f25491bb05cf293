/*
 * Builds and runs the SQL that reads, saves and deletes map points, and finds which point of a
 * loaded list lies under a pair of coordinates. The constants in kNiveles and kClave drive it: a
 * table name gives a level, the level gives the number of key columns, and codes and numbers
 * travel as bound values. Reads go through leerPuntos; the writes first need the complete key from
 * claveCompleta. An empty read still counts as ok and carries a message, so callers must not take
 * a message for a failure.
 */
#include "ModMapas.h"

#include "Conexion.h"
#include "ModGeneral.h"

#include <cmath>

namespace vk::ModMapas {

namespace {

// Ties a level's point table to the geography table that holds its places' names. The strings are
// put into the SQL text itself, so they have to stay constants.
struct Nivel {
    const char* tablaPuntos;
    const char* tablaGeografia;
    const char* columnaNombre;
};

// In key order: the level of a table is its position + 1.
constexpr Nivel kNiveles[] = {
    {"tblcaractpais", "tblPaises", "strNomPais"},         {"tblcaractreg", "tblRegiones", "strNomRegion"},
    {"tblcaractdepto", "tblDeptos", "strNomDepto"},       {"tblcaractsubreg", "tblSubReg", "strNomSubReg"},
    {"tblcaractmpio", "tblMpios", "strNomMpio"},          {"tblcaractlocali", "tblLocalidades", "strNomLocali"},
    {"tblcaractarea", "tblAreas", "strNomArea"},
};

// The first `nivel` columns are the key of a level, in the same order as codigosDe. tblcaractmpio
// is entry 4, so level 5, and its key runs from strCodPais to strCodMpio. Changing one order
// without the other would compare codes with the wrong columns.
const char* const kClave[] = {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg",
                              "strCodMpio", "strCodLocali", "strCodArea"};

// 0 for a table that is not a point table.
int nivelDe(const QString& tablaPuntos)
{
    for (int i = 0; i < 7; ++i)
        if (tablaPuntos.compare(QLatin1String(kNiveles[i].tablaPuntos), Qt::CaseInsensitive) == 0)
            return i + 1;
    // Levels start at 1 so that 0 can mean "no table"; it must be tested before kNiveles[nivel -
    // 1] is read.
    return 0;
}

QStringList codigosDe(const SeleccionMapa& s)
{
    return {s.pais, s.region, s.depto, s.subReg, s.mpio, s.locali, s.area};
}

// The key of the item down to `nivel`, or nothing when a code of it is empty.
std::optional<QStringList> claveCompleta(const SeleccionMapa& s, int nivel)
{
    // mid() returns a copy, so the trimming below leaves the selection untouched.
    QStringList c = codigosDe(s).mid(0, nivel);
    for (QString& v : c) {
        v = v.trimmed();
        if (v.isEmpty())
            return std::nullopt;
    }
    return c;
}

// The points of `nivel` whose first codes equal `codigos` (as many as given),
// with the names of their places, under the extra condition `mas`.
bool leerPuntos(int nivel, const QStringList& codigos, const QString& mas, const QVariantList& masValores,
                PuntosMapa& puntos)
{
    // Needs a level from 1 to 7. For level 2 the columns read are strCodPais, strCodRegion, the
    // two coordinates, the size and strNomRegion.
    const Nivel& n = kNiveles[nivel - 1];
    QStringList cols, union_;
    for (int i = 0; i < nivel; ++i) {
        cols << QStringLiteral("p.%1").arg(QLatin1String(kClave[i]));
        union_ << QStringLiteral("g.%1 = p.%1").arg(QLatin1String(kClave[i]));
    }
    // A LEFT JOIN keeps a point whose place has no row in the geography table; an inner join would
    // drop it from the map.
    QString sql = QStringLiteral("SELECT %1, p.strcoordX, p.strcoordY, p.strtampunto, g.%2 FROM %3 p "
                                 "LEFT JOIN %4 g ON %5")
                      .arg(cols.join(QStringLiteral(", ")), QLatin1String(n.columnaNombre),
                           QLatin1String(n.tablaPuntos), QLatin1String(n.tablaGeografia),
                           union_.join(QStringLiteral(" AND ")));
    QStringList donde;
    QVariantList valores;
    // With no codes and no extra condition there is no WHERE, and every point of the level is
    // read.
    for (int i = 0; i < codigos.size(); ++i) {
        donde << QStringLiteral("p.%1 = ?").arg(QLatin1String(kClave[i]));
        valores << codigos[i];
    }
    // The values of `mas` go after the codes because its placeholders come after theirs in the
    // statement.
    if (!mas.isEmpty()) {
        donde << mas;
        valores << masValores;
    }
    if (!donde.isEmpty())
        sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY ") + cols.join(QStringLiteral(", "));
    return gConexion.recorrer(sql, valores, [&](const Fila& f) {
        // The key fills columns 0 to nivel - 1, so X, Y, size and name follow at nivel, +1, +2 and
        // +3.
        const auto x = enteroPunto(f.texto(nivel));
        const auto y = enteroPunto(f.texto(nivel + 1));
        const auto t = enteroPunto(f.texto(nivel + 2));
        if (!x || !y || !t)
            return true;  // a point that cannot be placed is left out; the rest are drawn
        PuntoMapa p;
        for (int i = 0; i < nivel; ++i)
            p.codigos << f.texto(i);
        p.nombre = f.texto(nivel + 3);
        p.x = *x;
        p.y = *y;
        p.tam = *t;
        puntos.append(p);
        return true;
    });
}

// Not ok and without a message: the window has nothing to show, and any error has gone to Err() or
// the reporter.
const SalidaPuntos kFallo{};

SalidaPuntos hecho(const QString& texto, Icono icono = Icono::Ninguno)
{
    return {true, AvisoMapa{texto, icono}};
}

SalidaPuntos sinPuntos()
{
    return hecho(QStringLiteral(" No hay puntos registrados"));
}

}  // namespace

QString tablaPuntosDe(const QString& tablaGeografia)
{
    for (const Nivel& n : kNiveles)
        if (tablaGeografia.compare(QLatin1String(n.tablaGeografia), Qt::CaseInsensitive) == 0)
            return QLatin1String(n.tablaPuntos);
    return {};
}

QString tablaGeografiaDe(const QString& tablaPuntos)
{
    const int n = nivelDe(tablaPuntos);
    return n ? QString::fromLatin1(kNiveles[n - 1].tablaGeografia) : QString();
}

std::optional<int> enteroPunto(const QString& texto)
{
    // " 120 " gives 120; "12.5", "1-2", an empty text and "40000" give nothing.
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok || v < -32768 || v > 32767)
        return std::nullopt;
    return v;
}

SalidaPuntos puntoarea(const QString& tablaPuntos, const SeleccionMapa& s, PuntosMapa& puntos)
{
    // Emptied before any check, so an unknown table does not leave the caller with earlier points.
    puntos.clear();
    const int nivel = nivelDe(tablaPuntos);
    if (!nivel) {
        Err().fijar(ClaseError::Otro, QStringLiteral("Tabla de puntos desconocida: ") + tablaPuntos);
        return kFallo;
    }
    QStringList codigos;
    // Stops at the first gap instead of refusing it, unlike claveCompleta: with a country, no
    // region and a department, only the country filters.
    for (const QString& c : codigosDe(s).mid(0, nivel)) {
        if (c.trimmed().isEmpty())
            break;
        codigos << c.trimmed();
    }
    if (!leerPuntos(nivel, codigos, {}, {}, puntos))
        return kFallo;
    if (puntos.isEmpty())
        return sinPuntos();
    return {true, std::nullopt};
}

SalidaPuntos puntolocali(const SeleccionMapa& s, PuntosMapa& puntos, bool* reemplazar)
{
    PuntosMapa leidos;
    bool ok;
    const bool unaLocalidad = !s.locali.trimmed().isEmpty();
    if (unaLocalidad) {
        // An incomplete key counts as an empty read, not a failure: no query runs and the answer
        // is the "no points" message.
        const auto clave = claveCompleta(s, 6);
        ok = !clave || leerPuntos(6, *clave, {}, {}, leidos);
    } else {
        const auto clave = claveCompleta(s, 5);
        // Five codes filter a level 6 table, so the rows are all localities of the municipality.
        // The outer parentheses matter: the condition is joined with AND, and a bare OR would let
        // in other municipalities.
        ok = !clave || leerPuntos(6, *clave,
                                  QStringLiteral("(g.strCodTipoLocal = ? OR (p.strCodLocali = ? AND "
                                                 "g.strCodTipoLocal = ?))"),
                                  {QStringLiteral("V"), QStringLiteral("0000"), QStringLiteral("B")}, leidos);
    }
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModMapas(puntolocali)"));
        return kFallo;
    }
    // Set even when nothing was found, but left alone after a failed query.
    if (reemplazar)
        *reemplazar = !unaLocalidad;
    if (leidos.isEmpty())
        return sinPuntos();
    if (unaLocalidad)
        puntos.append(leidos.first());
    else
        puntos = leidos;
    return {true, std::nullopt};
}

SalidaPuntos grabarpuntoarea(const QString& tablaPuntos, const SeleccionMapa& s, const QString& x, const QString& y,
                             const QString& tam)
{
    const int nivel = nivelDe(tablaPuntos);
    const auto vx = enteroPunto(x), vy = enteroPunto(y), vt = enteroPunto(tam);
    if (!vx || !vy || !vt)
        return {false, AvisoMapa{QStringLiteral("Las coordenas X,Y y el tamaño del punto son campos requeridos"),
                                 Icono::Critico}};
    // The level is tested first, so an unknown table also ends in the return below, before
    // kNiveles is indexed with -1.
    const auto clave = nivel ? claveCompleta(s, nivel) : std::nullopt;
    if (!clave)
        return kFallo;  // the window offers saving only for an item with its whole key
    const QString tabla = QLatin1String(kNiveles[nivel - 1].tablaPuntos);
    QStringList donde, columnas, marcas;
    for (int i = 0; i < nivel; ++i) {
        donde << QStringLiteral("%1 = ?").arg(QLatin1String(kClave[i]));
        columnas << QLatin1String(kClave[i]);
        marcas << QStringLiteral("?");
    }
    // The parsed numbers are written back as text, so a typed "007" is stored as "7".
    const QVariantList punto{QString::number(*vx), QString::number(*vy), QString::number(*vt)};
    qint64 afectadas = 0;
    // Point first and key after, as the placeholders stand in the UPDATE; the INSERT below lists
    // the key first, so the values are rebuilt for it.
    QVariantList valores = punto;
    for (const QString& c : *clave)
        valores << c;
    if (!gConexion.ejecutar(QStringLiteral("UPDATE %1 SET strcoordX = ?, strcoordY = ?, strtampunto = ? WHERE %2")
                                .arg(tabla, donde.join(QStringLiteral(" AND "))),
                            valores, &afectadas)) {
        Mostrar_Error(QStringLiteral("ModMapas(grabarpuntoarea)"));
        return kFallo;
    }
    if (afectadas > 0)
        return hecho(QStringLiteral("Cambios exitosos"));
    // Reached only when the UPDATE ran and reported no row.
    valores.clear();
    for (const QString& c : *clave)
        valores << c;
    valores << punto;
    columnas << QStringLiteral("strcoordX") << QStringLiteral("strcoordY") << QStringLiteral("strtampunto");
    marcas << QStringLiteral("?") << QStringLiteral("?") << QStringLiteral("?");
    if (!gConexion.ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                            valores)) {
        Mostrar_Error(QStringLiteral("ModMapas(grabarpuntoarea)"));
        return kFallo;
    }
    return hecho(QStringLiteral("Punto ingresado exitosamente"));
}

SalidaPuntos EliminarPunto(const QString& tablaPuntos, const SeleccionMapa& s)
{
    const int nivel = nivelDe(tablaPuntos);
    const auto clave = nivel ? claveCompleta(s, nivel) : std::nullopt;
    if (!clave)
        return kFallo;  // without the whole key the delete would reach other items' points
    QStringList donde;
    QVariantList valores;
    for (int i = 0; i < nivel; ++i) {
        donde << QStringLiteral("%1 = ?").arg(QLatin1String(kClave[i]));
        valores << (*clave)[i];
    }
    qint64 afectadas = 0;
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2")
                                .arg(QLatin1String(kNiveles[nivel - 1].tablaPuntos), donde.join(QStringLiteral(" AND "))),
                            valores, &afectadas)) {
        Mostrar_Error(QStringLiteral("ModMapas(EliminarPunto)"));
        return kFallo;
    }
    // Finding no row to delete is still ok, only with another message, so the window reloads in
    // both cases.
    if (afectadas > 0)
        return hecho(QStringLiteral("Punto eliminado exitosamente"), Icono::Informacion);
    return sinPuntos();
}

QString TraerNombrePunto(double x, double y, const PuntosMapa& puntos)
{
    // The first match wins, so where two points overlap the order of the list decides the name.
    for (const PuntoMapa& p : puntos) {
        const double dx = x - p.x, dy = y - p.y;
        const bool cerca = std::abs(dx) <= 20 && std::abs(dy) <= 20;
        // With size 300, an offset of 200 and 200 is inside (80000 <= 90000), and 250 and 200 is
        // outside (102500). The sign is tested because squaring would turn a negative size into a
        // real radius.
        const bool dentro = p.tam >= 0 && dx * dx + dy * dy <= double(p.tam) * p.tam;
        if (cerca || dentro)
            return p.nombre;
    }
    return {};
}

}  // namespace vk::ModMapas
