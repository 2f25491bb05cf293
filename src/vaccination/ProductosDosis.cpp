/*
 * Runs the parameterised queries behind the dose-entry lists and the route and site checks, on the
 * shared gConexion. Two of the list loaders go through llenar, which empties a list, queries and
 * refills it; the two yes/no checks go through existe. A failed query is reported through
 * Mostrar_Error, after which a check answers false and a name lookup gives "", the same results as
 * when no row is found. The application-type loader also leaves its three counts in globals.
 */
#include "ProductosDosis.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "ModGeneral.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace vk::ModUsrVacunacion {

namespace {

// Signals are blocked so that no handler reacts to a half-emptied list. The block ends with this
// function, so a caller that adds items afterwards needs a blocker of its own.
void vaciar(QComboBox* lista)
{
    const QSignalBlocker b(lista);
    lista->clear();
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(QString());
}

// Fills the list from the rows as far as they were read; reports a failure.
bool llenar(QComboBox* lista, const QString& sql, const QVariantList& valores, QStringView nombre,
            QStringView codigo, const char* ubicacion)
{
    // Emptied before the query: after a failure the list is empty instead of still offering the
    // items of an earlier vaccine.
    vaciar(lista);
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, valores, &ok);
    if (!ok) {
        Mostrar_Error(QString::fromLatin1(ubicacion));
        return false;
    }
    const QSignalBlocker b(lista);
    for (const Fila& f : filas)
        lista->addItem(f.texto(nombre), f.texto(codigo));
    // Qt selects the first item added to an empty list. Without this reset the list would show a
    // choice that nobody made, and the blocked signals would have hidden it from the window.
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(QString());
    return true;
}

bool existe(const QString& sql, const QVariantList& valores, const char* ubicacion)
{
    bool ok = true;
    const auto f = gConexion.primeraFila(sql, valores, &ok);
    if (!ok) {
        Mostrar_Error(QString::fromLatin1(ubicacion));
        return false;
    }
    // A false result therefore means no matching row or a failed query; only the failure has been
    // reported by then.
    return f.has_value();
}

}  // namespace

bool CargarVacunasPpales(QComboBox* lista)
{
    return llenar(lista,
                  QStringLiteral("SELECT strCodVacuna, strNomVacuna FROM tblVacunas WHERE logppal = ?"
                                 " ORDER BY strNomVacuna"),
                  {true}, u"strNomVacuna", u"strCodVacuna", "ModUsrVacunacion(CargarVacunasPpales)");
}

bool CargarComboBiol(const QString& codVacuna, QComboBox* lista)
{
    return llenar(lista,
                  QStringLiteral("SELECT b.strCodBiol, b.strNomBiol FROM tblVacunaXBiol x"
                                 " INNER JOIN tblBiologicos b ON x.strCodBiol = b.strCodBiol WHERE x.strCodVacuna = ?"),
                  {codVacuna}, u"strNomBiol", u"strCodBiol", "ModUsrVacunacion(CargarComboBiol)");
}

bool CargarComboTipoAplicacion(const QString& codVacuna, QComboBox* lista)
{
    // Zeroed before the query, so that a failure does not leave the counts of the previous vaccine
    // behind.
    gVacCantAdicionales = gVacCantDosis = gVacCantRefuerzos = 0;
    vaciar(lista);
    bool ok = true;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT intCantAdi, intCantidosis, intCantiref FROM tblVacunas WHERE strCodVacuna = ?"),
        {codVacuna}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(CargarComboTipoAplicacion)"));
        return false;
    }
    // An unknown vaccine is not a failure: the list stays empty and the caller gets true.
    if (!f)
        return true;
    gVacCantAdicionales = int(f->entero(u"intCantAdi"));
    gVacCantDosis = int(f->entero(u"intCantidosis"));
    gVacCantRefuerzos = int(f->entero(u"intCantiref"));
    const QSignalBlocker b(lista);
    // One item per kind, however many applications it has: counts of 1, 3 and 0 give "R. NACIDO"
    // and "DOSIS" and no booster item.
    if (gVacCantAdicionales > 0)
        lista->addItem(QStringLiteral("R. NACIDO"), QStringLiteral("A"));
    if (gVacCantDosis > 0)
        lista->addItem(QStringLiteral("DOSIS"), QStringLiteral("D"));
    if (gVacCantRefuerzos > 0)
        lista->addItem(QStringLiteral("REFUERZO"), QStringLiteral("R"));
    lista->setCurrentIndex(-1);
    return true;
}

bool Via_Correcta(const QString& codBiol, const QString& codVia)
{
    return existe(QStringLiteral("SELECT strCodVia FROM tblViasAplicacionVac WHERE strCodVacuna = ? AND strCodVia = ?"),
                  {codBiol, codVia}, "ModUsrVacunacion(Via_Correcta)");
}

bool Sitio_Correcto(const QString& codVia, const QString& codSitio)
{
    return existe(QStringLiteral("SELECT strCodSitio FROM tblSitiosXVia WHERE strCodVia = ? AND strCodSitio = ?"),
                  {codVia, codSitio}, "ModUsrVacunacion(Sitio_Correcto)");
}

QString TraerViaPredeterminada(const QString& codBiol)
{
    bool ok = true;
    // The inner join drops a default whose code is not in tblVias, so that case ends as "" just
    // like having no default.
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT v.strNomVia FROM tbl_Pred_ViasXBiol p INNER JOIN tblVias v ON v.strCodVia = p.strCodVia"
                       " WHERE p.strCodBiol = ?"),
        {codBiol}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModGeneral(CargaDatos)"));
        return QString();
    }
    return f ? f->texto(u"strNomVia") : QString();
}

QString TraerSitioPredeterminado(const QString& codVia)
{
    bool ok = true;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT s.strNomSitio FROM tbl_Pred_SitiosXVias p"
                       " INNER JOIN tblSitios s ON s.strCodSitio = p.strCodSitio WHERE p.strCodVia = ?"),
        {codVia}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModGeneral(CargaDatos)"));
        return QString();
    }
    return f ? f->texto(u"strNomSitio") : QString();
}

}  // namespace vk::ModUsrVacunacion
