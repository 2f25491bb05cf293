// The vaccination card grids.
#include "CarnetVacunacion.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "ModGeneral.h"

#include <QColor>
#include <QHeaderView>
#include <QTableWidget>

namespace vk::ModUsrVacunacion {

namespace {

// Each grid keeps the application of each of its columns here, by position.
constexpr int kRolAplicacion = Qt::UserRole + 1;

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
    if (vacunas.isEmpty())
        return true;
    if (maximos) {
        c.na = int(std::max<qint64>(0, maximos->entero(u"NA")));
        c.nd = int(std::max<qint64>(0, maximos->entero(u"ND")));
        c.nr = int(std::max<qint64>(0, maximos->entero(u"NR")));
    }
    c.titulos << TituloCarnet(kev);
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
        if (!c.vacunas.isEmpty() && c.vacunas.last() == nombre)
            continue;
        c.vacunas << nombre;
        c.codigos << f.texto(u"strCodVacuna");
    }
    return true;
}

bool LeerCarnet(const QString& numDoc, const QString& tipoId, bool kev, Carnet& c)
{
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
        const int fila = int(c.vacunas.indexOf(d.texto(u"strNomVacuna")));
        const std::optional<int> columna =
            c.columnaDe({d.texto(u"strCodTipoApli").trimmed().toUpper(), int(d.entero(u"intValorApli"))});
        if (fila < 0 || !columna)
            continue;
        // Two vaccines of one name share the row; in one cell the dose read later stays.
        c.celdas.insert(clave(fila, *columna),
                        {FechaCarnet(d.texto(u"strFechaVacuna")), d.texto(u"strCodVacuna")});
    }
    return true;
}

void MostrarCarnet(const Carnet& c, bool kev, QTableWidget* grid)
{
    if (c.vacio()) {
        // Empty, the grid still says which card it is: a header without a title reads as a fault.
        prepararGrid(grid, {{TituloCarnet(kev), 2500}});
        grid->setRowCount(1);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        return;
    }
    ColumnasGrid columnas;
    for (int i = 0; i < c.titulos.size(); ++i) {
        const AplicacionCarnet& a = c.columnas[i];
        columnas.append({c.titulos[i], a.tipo.isEmpty() ? 2500 : a.tipo == QLatin1String("R") ? 1200 : 1000});
    }
    prepararGrid(grid, columnas);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    for (int i = 0; i < c.columnas.size(); ++i) {
        QTableWidgetItem* h = grid->horizontalHeaderItem(i);
        if (h && !c.columnas[i].tipo.isEmpty())
            h->setData(kRolAplicacion, QStringLiteral("%1%2").arg(c.columnas[i].tipo).arg(c.columnas[i].numero));
    }
    grid->setRowCount(int(c.vacunas.size()));
    for (int fila = 0; fila < c.vacunas.size(); ++fila) {
        ponerCelda(grid, fila, 0, c.vacunas[fila], c.codigos[fila]);
        grid->item(fila, 0)->setBackground(Qt::white);
    }
    for (auto it = c.celdas.constBegin(); it != c.celdas.constEnd(); ++it)
        ponerCelda(grid, int(it.key() >> 32), int(it.key() & 0xFFFFFFFFu), it->fecha, it->codVacuna);
}

bool PintarGridsHistoria(bool kev, QTableWidget* grid)
{
    Carnet c;
    const bool ok = LeerDisposicionCarnet(kev, c);
    MostrarCarnet(ok ? c : Carnet(), kev, grid);
    if (!ok)
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(PintarGridsHistoria)"));
    return ok;
}

bool LlenarGridCarnet(const QString& numDoc, const QString& tipoId, bool kev, QTableWidget* grid)
{
    Carnet c;
    if (!LeerCarnet(numDoc, tipoId, kev, c)) {
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(LlenarGridCarnet)"));
        return false;
    }
    MostrarCarnet(c, kev, grid);
    return true;
}

std::optional<AplicacionCarnet> AplicacionDeColumna(const QTableWidget* grid, int columna)
{
    const QTableWidgetItem* h = columna >= 0 ? grid->horizontalHeaderItem(columna) : nullptr;
    const QString a = h ? h->data(kRolAplicacion).toString() : QString();
    if (a.size() < 2)
        return std::nullopt;
    return AplicacionCarnet{a.left(1), a.mid(1).toInt()};
}

QString VacunaDeCelda(const QTableWidget* grid, int fila, int columna)
{
    if (textoCelda(grid, fila, columna).isEmpty())
        return QString();
    return datoCelda(grid, fila, columna).toString();
}

}  // namespace vk::ModUsrVacunacion
