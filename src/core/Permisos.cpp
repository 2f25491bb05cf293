/*
 * Turns the rights stored in tblProcesosXPerfil into enabled or disabled buttons and menu items. A
 * button check goes from the menu option to its process, then to the profile's row for that
 * process, and there reads the column that the action letter selects. The menu check works on sets
 * of lower-case names compared with each action's objectName. Both depend on the session globals
 * gSuperUsuario and gCodPerfil, and the vaccine rules also on gAsoTablaRel, so these must be set
 * before the calls. The superuser is let through before any query runs.
 */
#include "Permisos.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Mensajes.h"
#include "ModGeneral.h"

#include <QAction>
#include <QSet>
#include <QWidget>

namespace vk {

namespace {

const QString kOpcionVacunas = QStringLiteral("mnuVacu");

// The right column of an action letter, or empty for an unknown letter.
QString columnaDerecho(const QString& accion)
{
    if (accion == kAccionGrabar)
        return QStringLiteral("logActualizar");
    if (accion == kAccionEliminar)
        return QStringLiteral("logEliminar");
    if (accion == kAccionImprimir)
        return QStringLiteral("logImprimir");
    // Callers test for the empty name before they read the row, so an unknown letter counts as no
    // right.
    return {};
}

// A null window or a child that is not found is passed over, so the fixed rules can name buttons
// that a given window lacks.
void habilitarHijo(QWidget* ventana, const char* nombre, bool habilitar)
{
    if (!ventana)
        return;
    if (QWidget* w = ventana->findChild<QWidget*>(QString::fromLatin1(nombre)))
        w->setEnabled(habilitar);
}

// The process of a menu item; letter case is ignored ("mnuIps" finds "mnuIPS").
std::optional<QString> procesoDeOpcion(const QString& opcionMenu, bool* ok)
{
    // The order makes the choice repeatable when several processes share one menu option: the
    // lowest code wins.
    const auto fila = gConexion.primeraFila(
        QStringLiteral("SELECT strCodProceso FROM tblProcesos WHERE UPPER(strNomOpion_Menu) = UPPER(?) "
                       "ORDER BY strCodProceso"),
        {opcionMenu}, ok);
    // Nothing comes back both for a failed query and for an option with no process; only ok tells
    // the two apart.
    if (!fila)
        return std::nullopt;
    return fila->texto(u"strCodProceso");
}

}  // namespace

// Keeps three outcomes apart: nothing for a failed query, false for a missing row, an unknown
// letter or a right not granted, and true for a granted one. Callers must test the optional itself
// before its value.
std::optional<bool> DerechoPerfil(const QString& codPerfil, const QString& codProceso, const QString& accion)
{
    bool ok = true;
    const auto fila = gConexion.primeraFila(
        QStringLiteral("SELECT * FROM tblProcesosXPerfil WHERE strCodPerfil = ? AND strCodProceso = ?"),
        {codPerfil, codProceso}, &ok);
    if (!ok)
        return std::nullopt;
    const QString columna = columnaDerecho(accion);
    return fila && !columna.isEmpty() && fila->logico(columna);
}

bool PermisosBoton(const QString& opcionMenu, QWidget* ventana, QWidget* boton, const QString& accion)
{
    // Disabled before anything is looked up, so an early return leaves the button off unless a
    // fixed rule below has turned it on.
    if (boton)
        boton->setEnabled(false);
    if (gSuperUsuario) {
        if (boton)
            boton->setEnabled(true);
        return true;
    }
    const bool esVacunas = opcionMenu.compare(kOpcionVacunas, Qt::CaseInsensitive) == 0;
    // Vaccine pairs are read-only for everyone but the superuser.
    const bool paresSoloLectura =
        esVacunas && gAsoTablaRel.compare(QStringLiteral("tblVacXVac"), Qt::CaseInsensitive) == 0;
    // The final step sets the button from the profile's right and would undo the disabling done
    // just below, so it asks this again. With cmdEliminar, "El" and logEliminar true, the button
    // still ends disabled.
    auto bloqueado = [&](QWidget* w) {
        return paresSoloLectura && w && ventana &&
               (w == ventana->findChild<QWidget*>(QStringLiteral("cmdIngresar")) ||
                w == ventana->findChild<QWidget*>(QStringLiteral("cmdEliminar")));
    };
    if (paresSoloLectura) {
        habilitarHijo(ventana, "cmdIngresar", false);
        habilitarHijo(ventana, "cmdEliminar", false);
    }
    // This enabling is final for the checked button only when the profile has no row for the
    // process; with a row, the last step sets that button again from the right.
    if (esVacunas && gAsoTablaRel.compare(QStringLiteral("tblEsquemasVac"), Qt::CaseInsensitive) == 0 &&
        esCuentaInstitucion()) {
        habilitarHijo(ventana, "cmdGrabar", true);
        habilitarHijo(ventana, "cmdEliminar", true);
    }

    bool ok = true;
    const auto proceso = procesoDeOpcion(opcionMenu, &ok);
    if (!ok)
        return false;
    if (!proceso)
        return true;  // no process: the button stays as the rules above left it
    const auto fila = gConexion.primeraFila(
        QStringLiteral("SELECT * FROM tblProcesosXPerfil WHERE strCodPerfil = ? AND strCodProceso = ?"),
        {gCodPerfil, *proceso}, &ok);
    if (!ok)
        return false;
    if (!fila || !boton)
        return true;
    const QString columna = columnaDerecho(accion);
    // Three conditions must hold together: a known letter, the right granted in the row, and no
    // block from the vaccine pairs rule.
    boton->setEnabled(!columna.isEmpty() && fila->logico(columna) && !bloqueado(boton));
    return true;
}

bool PermisosBotonXProceso(const QString& codProceso, QWidget* /*ventana*/, QWidget* boton, const QString& accion)
{
    if (boton)
        boton->setEnabled(false);
    if (gSuperUsuario) {
        if (boton)
            boton->setEnabled(true);
        return true;
    }
    // On a failure the button is already disabled, and false tells the caller to look at Err().
    const auto derecho = DerechoPerfil(gCodPerfil, codProceso, accion);
    if (!derecho)
        return false;
    if (boton)
        boton->setEnabled(*derecho);
    return true;
}

const QStringList& menusSiempreHabilitados()
{
    // Built once, at the first call. Letter case does not matter here, since the menu check lowers
    // both sides before comparing.
    static const QStringList menus = {
        // headers
        QStringLiteral("mnuActualizacion"), QStringLiteral("mnuInsu"), QStringLiteral("mnuSalir"),
        QStringLiteral("mnuTablas"), QStringLiteral("mnuUsuVac"), QStringLiteral("mnuUbicacion"),
        QStringLiteral("mnuSegSocial"), QStringLiteral("mnuVacunacion"), QStringLiteral("mnuBiolo"),
        QStringLiteral("mnuProcedi"), QStringLiteral("mnuAplic"), QStringLiteral("mnuCCC"),
        QStringLiteral("mnuInsumos"), QStringLiteral("mnuEvalua"), QStringLiteral("mnuReportes"),
        QStringLiteral("mnuVac"), QStringLiteral("mnuRepIns"), QStringLiteral("mnuRePo"), QStringLiteral("mnuRProg"),
        QStringLiteral("mnuEval"), QStringLiteral("mnuEvaRie"), QStringLiteral("mnuUtiles"),
        QStringLiteral("mnuimpp"), QStringLiteral("mnuimppm"), QStringLiteral("mnuImRF"),
        QStringLiteral("mnuImMovInsu"), QStringLiteral("mnuExportar"), QStringLiteral("mnupmexp"),
        QStringLiteral("mnuDepura"), QStringLiteral("mnuDepRes"), QStringLiteral("mnuUsr_Sis"),
        QStringLiteral("mnuSeguri"), QStringLiteral("mnuAyu"),
        // help items
        QStringLiteral("mnuConteIndi"), QStringLiteral("mnuKevWeb"), QStringLiteral("mnuEnfInmu"),
        QStringLiteral("mnuProto"), QStringLiteral("mnuLoNuevo"), QStringLiteral("mnuActVer"),
        QStringLiteral("mnuAcerca")};
    return menus;
}

std::optional<QStringList> OpcionesMenuPerfil(const QString& codPerfil)
{
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT p.strNomOpion_Menu FROM tblProcesosXPerfil x "
                       "INNER JOIN tblProcesos p ON p.strCodProceso = x.strCodProceso "
                       "WHERE x.strCodPerfil = ? AND x.logAbrir = ? ORDER BY p.strCodProceso"),
        {codPerfil, true}, &ok);
    if (!ok)
        return std::nullopt;
    QStringList r;
    // Processes without a menu option are left out; an empty name in the list would match any
    // action that has no objectName.
    for (const Fila& f : filas)
        if (!f.texto(u"strNomOpion_Menu").isEmpty())
            r.append(f.texto(u"strNomOpion_Menu"));
    return r;
}

bool HabilitarMenusXPerfil(const QList<QAction*>& acciones)
{
    return HabilitarMenusXPerfil(acciones, gCodPerfil);
}

bool HabilitarMenusXPerfil(const QList<QAction*>& acciones, const QString& codPerfil)
{
    if (gSuperUsuario) {
        for (QAction* a : acciones)
            if (a)
                a->setEnabled(true);
        return true;
    }
    QSet<QString> siempre;
    for (const QString& m : menusSiempreHabilitados())
        siempre.insert(m.toLower());
    // Sets every item anew, so nothing enabled for an earlier profile survives. It runs before the
    // queries: a failure or an empty profile then leaves just the headers and help items on.
    for (QAction* a : acciones)
        if (a && !a->isSeparator())
            a->setEnabled(siempre.contains(a->objectName().toLower()));

    // A profile with no rows at all is told so; one whose rows open nothing is not.
    bool ok = true;
    // The list of options cannot tell these cases apart, being empty in both, so the rows are
    // counted separately.
    const QVariant filasPerfil = gConexion.escalar(
        QStringLiteral("SELECT COUNT(*) FROM tblProcesosXPerfil WHERE strCodPerfil = ?"), {codPerfil}, &ok);
    // When the count fails the second query is skipped, and both failures reach the same report
    // below.
    const auto opciones = ok ? OpcionesMenuPerfil(codPerfil) : std::nullopt;
    if (!opciones) {
        Mostrar_Error(QStringLiteral("ModGeneral(HabilitarMenusXPerfil)"));
        return false;
    }
    if (filasPerfil.toLongLong() == 0) {
        if (!esCuentaInstitucion())
            MsgBox(QStringLiteral("El perfil del usuario actual no tiene procesos definidos. \n"
                                  " Contactese con el administrador del sistema."),
                   Icono::Critico);
        return false;
    }
    QSet<QString> permitidas;
    for (const QString& o : *opciones)
        permitidas.insert(o.toLower());
    // This pass only enables, adding to what the first pass left; it must come after it or its
    // work would be overwritten.
    for (QAction* a : acciones)
        if (a && !a->isSeparator() && permitidas.contains(a->objectName().toLower()))
            a->setEnabled(true);
    return true;
}

}  // namespace vk
