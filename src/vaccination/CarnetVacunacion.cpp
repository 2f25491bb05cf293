// The vaccination card as data: its layout and the person's doses, read from the
// database. The grids that show it are written in GridsCarnet.cpp.
#include "CarnetVacunacion.h"

#include "Conexion.h"
#include "ErrorActual.h"

namespace vk::ModUsrVacunacion {

namespace {

// Packs row and column into one hash key. Going through quint32 first keeps a negative column from
// spreading its sign bits into the row half. Row 2, column 3 gives 2 * 4294967296 + 3 =
// 8589934595.
quint64 clave(int fila, int columna)
{
    return (quint64(quint32(fila)) << 32) | quint32(columna);
}


}  // namespace

std::optional<CeldaCarnet> Carnet::celda(int fila, int columna) const
{
    const auto it = celdas.constFind(clave(fila, columna));
    if (it == celdas.constEnd())
        return std::nullopt;
    return *it;
}

// Numbers start at 1 because column 0 holds the name, and each kind begins after all the columns
// of the kinds before it. With na 1, nd 3 and nr 2, dose 2 lands in column 1 + 2 = 3 and booster 1
// in column 1 + 3 + 1 = 5. The order here must stay the one in which LeerDisposicionCarnet appends
// its columns.
std::optional<int> Carnet::columnaDe(const AplicacionCarnet& a) const
{
    if (a.numero < 1)
        return std::nullopt;
    if (a.tipo == QLatin1String("A") && a.numero <= na)
        return a.numero;
    if (a.tipo == QLatin1String("D") && a.numero <= nd)
        return na + a.numero;
    if (a.tipo == QLatin1String("R") && a.numero <= nr)
        return na + nd + a.numero;
    return std::nullopt;
}

QString TituloCarnet(bool kev)
{
    return kev ? QStringLiteral("Vacunas KEV ") : QStringLiteral("Vacunas COMPLEMENTARIAS ");
}

QString FechaCarnet(const QString& f)
{
    // The cuts go by position, so a shorter text is returned untouched. "2024/03/09" becomes
    // "09/03/2024", and whatever follows the tenth character is dropped.
    if (f.size() < 10)
        return f;
    return f.mid(8, 2) + QLatin1Char('/') + f.mid(5, 2) + QLatin1Char('/') + f.left(4);
}

bool LeerDisposicionCarnet(bool kev, Carnet& c)
{
    c = Carnet();
    bool ok = true;
    const std::optional<Fila> maximos = gConexion.primeraFila(
        QStringLiteral("SELECT MAX(intCantAdi) AS NA, MAX(intCantidosis) AS ND, MAX(intCantiref) AS NR"
                       " FROM tblVacunas WHERE logKEV = ? AND logPpal = ?"),
        {kev, true}, &ok);
    if (!ok)
        return false;
    const Filas vacunas = gConexion.consultar(
        QStringLiteral("SELECT strCodVacuna, strNomVacuna FROM tblVacunas WHERE logKEV = ? AND logPpal = ?"
                       " ORDER BY strNomVacuna, strCodVacuna"),
        {kev, true}, &ok);
    if (!ok)
        return false;
    // A grid without vaccines is a success, left with no title and no columns; LeerCarnet
    // recognises it through vacio().
    if (vacunas.isEmpty())
        return true;
    if (maximos) {
        // A negative count would shift the offsets of columnaDe to the left, so it is taken as 0.
        c.na = int(std::max<qint64>(0, maximos->entero(u"NA")));
        c.nd = int(std::max<qint64>(0, maximos->entero(u"ND")));
        c.nr = int(std::max<qint64>(0, maximos->entero(u"NR")));
    }
    c.titulos << TituloCarnet(kev);
    // The empty application fills position 0, so that an index in columnas equals the column
    // number columnaDe gives.
    c.columnas << AplicacionCarnet();
    for (int n = 1; n <= c.na; ++n) {
        c.titulos << QStringLiteral("R.Nacido");
        c.columnas << AplicacionCarnet{QStringLiteral("A"), n};
    }
    for (int n = 1; n <= c.nd; ++n) {
        c.titulos << QStringLiteral("%1a. Dosis ").arg(n);
        c.columnas << AplicacionCarnet{QStringLiteral("D"), n};
    }
    for (int n = 1; n <= c.nr; ++n) {
        c.titulos << QStringLiteral("%1o. Refuerzo ").arg(n);
        c.columnas << AplicacionCarnet{QStringLiteral("R"), n};
    }
    // One row per name: the first vaccine of a name keeps the row.
    for (const Fila& f : vacunas) {
        const QString nombre = f.texto(u"strNomVacuna");
        // Looking at the last row is enough because the query sorts by name; the code as second
        // sort key decides which vaccine comes first.
        if (!c.vacunas.isEmpty() && c.vacunas.last() == nombre)
            continue;
        c.vacunas << nombre;
        c.codigos << f.texto(u"strCodVacuna");
    }
    return true;
}

bool LeerCarnet(const QString& numDoc, const QString& tipoId, bool kev, Carnet& c)
{
    // The layout comes first: the doses are placed by its row names and column counts.
    if (!LeerDisposicionCarnet(kev, c))
        return false;
    if (c.vacio())
        return true;
    bool ok = true;
    const Filas dosis = gConexion.consultar(
        QStringLiteral("SELECT h.strCodVacuna, v.strNomVacuna, h.strFechaVacuna, h.strCodTipoApli, h.intValorApli"
                       " FROM (tblHistoria_Vac h INNER JOIN tblVacunas v ON h.strCodVacuna = v.strCodVacuna)"
                       " INNER JOIN tblTipoApli t ON h.strCodTipoApli = t.strCodTipoapli"
                       " WHERE h.strNumDoc = ? AND h.strCodTipoId = ? AND v.logKEV = ? AND v.logPpal = ?"
                       " ORDER BY v.strNomVacuna, h.strCodTipoApli, h.intValorApli"),
        {numDoc, tipoId, kev, true}, &ok);
    if (!ok)
        return false;
    for (const Fila& d : dosis) {
        // The row is found by name, not by code, so a dose of any vaccine sharing the name reaches
        // it.
        const int fila = int(c.vacunas.indexOf(d.texto(u"strNomVacuna")));
        // columnaDe compares the type exactly, so a stored "d " has to become "D" here.
        const std::optional<int> columna =
            c.columnaDe({d.texto(u"strCodTipoApli").trimmed().toUpper(), int(d.entero(u"intValorApli"))});
        // A dose whose name has no row, or whose number exceeds the columns of its kind, is left
        // off the card without failing the read.
        if (fila < 0 || !columna)
            continue;
        // Two vaccines of one name share the row; in one cell the dose read later stays.
        c.celdas.insert(clave(fila, *columna),
                        {FechaCarnet(d.texto(u"strFechaVacuna")), d.texto(u"strCodVacuna")});
    }
    return true;
}

}  // namespace vk::ModUsrVacunacion
