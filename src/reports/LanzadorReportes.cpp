/*
 * Runs a report request from its checks to the preview. lanzarReporte refuses incomplete requests,
 * empties the user's rows in the shared work tables, runs the builder that fills them when the
 * report has one, adjusts the report control and opens the preview after asking about paper. The
 * builders and adjustments live in registries keyed by report number and filled on first use.
 * Adjustments speak to the user through two shared slots that ajustarReporte clears and
 * lanzarReporte empties. The work rows are deleted again however the run ends.
 */
#include "LanzadorReportes.h"

#include "AjustesReportes.h"
#include "CoberturasReportes.h"
#include "ProgramaRiesgoReportes.h"
#include "ResumenesReportes.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "MovimientoMensual.h"
#include "Progreso.h"
#include "PoblacionVacunada.h"
#include "reportes/ControlReporte.h"
#include "reportes/VentanaReporte.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace vk {

namespace {

// The shared tables the registered builders have named, first named first: a
// table stays once named, so rows of a builder taken away are still emptied.
QStringList& tablasNombradas()
{
    static QStringList t;
    return t;
}

// Names are compared without case, so a table spelled two ways is still listed, and emptied, once.
void nombrarTablas(const QStringList& tablas)
{
    for (const QString& t : tablas)
        if (!tablasNombradas().contains(t, Qt::CaseInsensitive))
            tablasNombradas().append(t);
}

RegistroConstructores& constructores()
{
    static RegistroConstructores c;
    // Runs once, on the first call. Every access to the registry goes through this function, so
    // the program's own builders are in place before any is added, replaced or removed.
    static const bool iniciado = [] {
        RegistroConstructores r = ModReportes::constructoresResumenes();
        ModReportes::registrarConstructoresCoberturas(r);
        ModReportes::registrarListasPoblacion(r);
        ModReportes::registrarConstructoresProgramaRiesgo(r);
        // The keys are sorted so that the order of the table names follows the report numbers and
        // not the registry's own key order.
        QList<int> numeros = r.keys();
        std::sort(numeros.begin(), numeros.end());
        for (int n : numeros) {
            nombrarTablas(r.value(n).tablasCompartidas);
            c.insert(n, r.value(n));
        }
        return true;
    }();
    Q_UNUSED(iniciado);
    return c;
}

// Starts from ajustesIniciales on first use; later registrations and removals change this same
// copy.
QHash<int, AjustesReporte>& ajustes()
{
    static QHash<int, AjustesReporte> a = ajustesIniciales();
    return a;
}

std::optional<Rechazo> rechazo(const QString& texto, const QString& control = {})
{
    return Rechazo{texto, control, QString()};
}

// The date boxes, first empty one first; wording A, B or C.
std::optional<Rechazo> fechas(const PeticionReporte& p, char redaccion)
{
    // Only A writes "día" with its accent and only C adds the tail, which leaves B with neither.
    const QString dia = redaccion == 'A' ? QStringLiteral("día") : QStringLiteral("dia");
    const QString cola = redaccion == 'C' ? QStringLiteral(" para el reporte") : QString();
    const QList<std::tuple<QString, QString, QString>> cajas{
        {p.diaIni, QStringLiteral("txtDia_Ini"), QStringLiteral("Debe suministrar el ") + dia + QStringLiteral(" inicial")},
        {p.mesIni, QStringLiteral("txtMes_Ini"), QStringLiteral("Debe suministrar el mes inicial")},
        {p.anoIni, QStringLiteral("txtAño_Ini"), QStringLiteral("Debe suministrar el año inicial")},
        {p.diaFin, QStringLiteral("txtDia_Fin"), QStringLiteral("Debe suministrar el ") + dia + QStringLiteral(" final")},
        {p.mesFin, QStringLiteral("txtMes_Fin"), QStringLiteral("Debe suministrar el mes final")},
        {p.anoFin, QStringLiteral("txtAño_Fin"), QStringLiteral("Debe suministrar el año final")},
    };
    // The boxes are tested in the order listed, start before end and day before year, and the
    // control of the first empty one goes along so the window can place the focus.
    for (const auto& [valor, control, texto] : cajas)
        if (valor.isEmpty())
            return rechazo(texto + cola, control);
    return std::nullopt;
}

// The summary period: the four boxes, then the (year, month) order.
std::optional<Rechazo> periodoResumen(const PeticionReporte& p, bool redaccionResumen)
{
    const QString cola = redaccionResumen ? QStringLiteral(" para el resumen") : QStringLiteral(" para el reporte");
    const QList<std::tuple<QString, QString, QString>> cajas{
        {p.anoRes, QStringLiteral("txtAño_Res"), QStringLiteral("Debe suministrar el año inicial")},
        {p.mesRes, QStringLiteral("txtMes_Res"), QStringLiteral("Debe suministrar el mes inicial")},
        {p.anoResHasta, QStringLiteral("txtAño_Res_Hasta"), QStringLiteral("Debe suministrar el año final")},
        {p.mesResHasta, QStringLiteral("txtMes_Res_Hasta"), QStringLiteral("Debe suministrar el mes final")},
    };
    for (const auto& [valor, control, texto] : cajas)
        if (valor.isEmpty())
            return rechazo(texto + cola, control);
    // a start later than the end is refused, the years compared too
    const int desde = p.anoRes.toInt() * 100 + p.mesRes.toInt();
    const int hasta = p.anoResHasta.toInt() * 100 + p.mesResHasta.toInt();
    // Year and month are joined into one number: 2023/11 to 2024/2 is 202311 to 202402 and passes,
    // though month 11 is later than month 2. Equal months pass too. Text that is not a number
    // counts as 0.
    if (desde > hasta)
        return rechazo(QStringLiteral("El mes inicial debe ser menor o igual que el mes final"),
                       QStringLiteral("txtMes_Res"));
    return std::nullopt;
}

// Each pair is a list's name and the message for it. The first list that shows no value stops the
// test, so the order of the pairs is the order in which the user is asked.
std::optional<Rechazo> listas(const PeticionReporte& p,
                              const QList<std::pair<const char*, const char*>>& pruebas)
{
    for (const auto& [lista, texto] : pruebas)
        if (!p.muestra(QString::fromUtf8(lista)))
            return rechazo(QString::fromUtf8(texto), QString::fromUtf8(lista));
    return std::nullopt;
}

// A request locked to the user's institution needs none of the three lists.
std::optional<Rechazo> institucion(const PeticionReporte& p)
{
    if (p.bloqueado)
        return std::nullopt;
    return listas(p, {{"cmbDepto", "Debe seleccionar un departamento"},
                      {"cmbMpio", "Debe seleccionar un municipio"},
                      {"cmbIPS", "Debe seleccionar una prestadora"}});
}

// The detail option decides how far down the lists must be filled. Returning nothing means that
// the request may go on.
std::optional<Rechazo> nivelDetalle(const PeticionReporte& p)
{
    const int o = p.formaEvalua;
    if (p.numero == 41) {
        if (o == 0)
            return std::nullopt;
        // The tests add up as the option grows: 3 and 4 ask for the department, 5 adds the
        // subregion, 6 the municipality. Option 6 therefore passes through all three before the
        // vaccine and the age group, which every option but 0 needs.
        if (o >= 3 && o <= 6)
            if (auto r = listas(p, {{"cmbDepto", "Debe seleccionar el departamento"}}))
                return r;
        if (o >= 5 && o <= 6)
            if (auto r = listas(p, {{"cmbSubReg", "Debe seleccionar la subregion"}}))
                return r;
        if (o == 6)
            if (auto r = listas(p, {{"cmbMpio", "Debe seleccionar el municipio"}}))
                return r;
        return listas(p, {{"cmbVac", "Debe seleccionar la vacuna"},
                          {"cmbGrupoEdad_Ter", "Debe seleccionar el grupo de edad"}});
    }
    // Only options 1 and 2 have something to check. The lock waives the department and the
    // municipality, but never the biological or syringe list.
    if (p.numero == 43 || p.numero == 44) {
        if (o != 1 && o != 2)
            return std::nullopt;
        if (!p.bloqueado)
            if (auto r = listas(p, {{"cmbDepto", "Debe seleccionar el departamento"}}))
                return r;
        if (auto r = listas(p, {{"cmbBiol", p.numero == 43 ? "Debe seleccionar el biológico"
                                                           : "Debe seleccionar la Jeringa"}}))
            return r;
        if (o == 2 && !p.bloqueado)
            return listas(p, {{"cmbMpio", "Debe seleccionar el municipio"}});
        return std::nullopt;
    }
    if (p.numero == 81) {
        if (o == 0)
            return std::nullopt;
        // Unlike report 41 these do not add up: option 5 asks for the subregion without asking for
        // the department.
        if ((o == 3 || o == 4) && !p.muestra(QStringLiteral("cmbDepto")))
            return rechazo(QStringLiteral("Debe seleccionar el departamento"), QStringLiteral("cmbDepto"));
        if (o == 5 && !p.muestra(QStringLiteral("cmbSubReg")))
            return rechazo(QStringLiteral("Debe seleccionar la subregion"), QStringLiteral("cmbSubReg"));
        return listas(p, {{"cmbVac", "Debe seleccionar la vacuna"},
                          {"cmbGrupoEdad_Ter", "Debe seleccionar el grupo de edad"},
                          {"cmbTipoAplic", "Debe seleccionar el tipo de aplicación"},
                          {"cmbNumAplic", "Debe seleccionar el número de aplicación"}});
    }
    return std::nullopt;
}

// formaRep 1 needs a department and formaRep 0 a coverage type, where a negative cob means that
// none is marked. Report 88 then asks for its two lists in either form.
std::optional<Rechazo> formasRiesgo(const PeticionReporte& p)
{
    if (p.formaRep == 1)
        if (auto r = listas(p, {{"cmbDepto", "Debe seleccionar el departamento"}}))
            return r;
    if (p.formaRep == 0 && p.cob < 0)
        return rechazo(QStringLiteral("Debe seleccionar el tipo de cobertura "), QStringLiteral("optCob_0"));
    if (p.numero == 88)
        return listas(p, {{"cmbVac", "Debe seleccionar la vacuna"}, {"cmbGEdadProg", "Debe seleccionar el grupo de edad"}});
    return std::nullopt;
}

}  // namespace

// ==================================================================== registries

void registrarConstructor(int numero, ConstructorReporte constructor, const QStringList& tablasCompartidas)
{
    // An existing builder of the same number is replaced, one of the program's own included. The
    // tables of the replaced one stay named and go on being emptied.
    RegistroConstructores& c = constructores();
    nombrarTablas(tablasCompartidas);
    c.insert(numero, {std::move(constructor), tablasCompartidas});
}

void quitarConstructor(int numero)
{
    constructores().remove(numero);
}

QList<int> numerosConConstructor()
{
    QList<int> n = constructores().keys();
    std::sort(n.begin(), n.end());
    return n;
}

QStringList tablasTrabajoCompartidas()
{
    constructores();  // the builders of the program have named theirs
    return tablasNombradas();
}

void registrarAjustes(int numero, AjustesReporte a)
{
    ajustes().insert(numero, std::move(a));
}

void quitarAjustes(int numero)
{
    ajustes().remove(numero);
}

// Tells whether the request must run a builder before the report engine. A number accepted here
// without a registered builder ends in lanzarReporte as not executable, so a new builder needs its
// number in this switch as well as in the registry.
bool llevaConstructor(const PeticionReporte& p)
{
    switch (p.numero) {
    case 12: case 121: case 13: case 131: case 14: case 16: case 17: case 41: case 47: case 81: case 83: case 84:
    case 89:
    case 451: case 453: case 454: case 455: case 461: case 462: case 463: case 464:
        return true;
    case 43: case 44:
        // The same report can go with or without a builder according to the chosen option; an
        // option outside these goes straight to the adjustment.
        return (p.formaEvalua >= 0 && p.formaEvalua <= 2) || p.formaEvalua == 7;
    case 88: case 92: case 93:
        return p.formaRep == 0 || p.formaRep == 1;
    default:
        return false;
    }
}

// Holds at most one notice: a second detenerConAviso in the same adjustment replaces the first.
// lanzarReporte takes it out after the adjustment and stops the request there.
static std::optional<Rechazo>& avisoDeAjustes()
{
    static std::optional<Rechazo> aviso;
    return aviso;
}

void detenerConAviso(const QString& texto, const QString& titulo)
{
    avisoDeAjustes() = Rechazo{texto, QString(), titulo};
}

// Keeps every message in the order given. These do not stop the report, unlike the single notice
// of detenerConAviso.
static QList<AvisoReporte>& mensajesDeAjustes()
{
    static QList<AvisoReporte> m;
    return m;
}

void avisarConAjustes(const AvisoReporte& aviso)
{
    mensajesDeAjustes().append(aviso);
}

// Gives a reference to the live list, which the next ajustarReporte clears and lanzarReporte
// empties before showing the messages. Copy it to keep it longer.
const QList<AvisoReporte>& avisosDeAjustes()
{
    return mensajesDeAjustes();
}

// False means that the number has no adjustment; the control has been emptied all the same. A true
// result does not mean the report can run, since the adjustment may have left a notice or no file.
bool ajustarReporte(const PeticionReporte& p, ControlReporte& c)
{
    avisoDeAjustes().reset();
    mensajesDeAjustes().clear();
    // every request starts from an empty control: nothing of the last one remains
    c.fijarArchivo(QString());
    c.seleccion().limpiar();
    c.limpiarFormulas(0, 99);
    c.fijarTitulo(QString());
    // Has to follow the clearing of formulas 0 to 99, which would wipe it.
    c.fijarFormula(0, ControlReporte::formulaVersion());
    const auto it = ajustes().constFind(p.numero);
    if (it == ajustes().constEnd())
        return false;
    it.value()(p, c);
    return true;
}

// ==================================================================== checks

std::optional<Rechazo> comprobarPeticion(const PeticionReporte& p)
{
    // the period's order, for every report
    const QString ini = p.fechaIni();
    const QString fin = p.fechaFin();
    // The dates are compared as text, so fechaIni and fechaFin must give a form that sorts by
    // date. Without a start there is no check.
    if (!ini.isEmpty() && ini > fin)
        return rechazo(QStringLiteral("La fecha inicial debe ser menor o igual a la fecha final"),
                       QStringLiteral("txtDia_Ini"));
    // A country code carried by the request is enough even when the list shows nothing.
    if (!p.muestra(QStringLiteral("cmbPais")) && p.pais.isEmpty())
        return rechazo(QStringLiteral("Debe seleccionar el país"));
    // Each case returns the first refusal it finds, so the order of the calls is the order in
    // which the user is asked. Numbers without a case have only the two checks above.
    switch (p.numero) {
    case 121: {
        if (auto r = listas(p, {{"cmbDepto", "Debe seleccionar el departamento"}}))
            return r;
        // The department is needed for every forma; forma 2 adds the municipality.
        if (p.forma == 2)
            if (auto r = listas(p, {{"cmbMpio", "Debe seleccionar el municipio"}}))
                return r;
        return listas(p, {{"cmbVac", "Debe seleccionar la vacuna"},
                          {"cmbGrupoEdad_Ter", "Debe seleccionar el grupo de edad"},
                          {"cmbTipoAplic", "Debe seleccionar el tipo de aplicación"},
                          {"cmbNumAplic", "Debe seleccionar el numero de aplicación"}});
    }
    case 131:
        return listas(p, {{"cmbVac_Mapa", "Debe seleccionar la vacuna"},
                          {"cmbGEdad_Mapa", "Debe seleccionar el grupo de edad"}});
    case 14:
        if (p.formaRep == 1)
            return listas(p, {{"cmbGrupoEdad_Ter", "Debe seleccionar el grupo de edad "}});
        return std::nullopt;
    case 16: case 17:
        return listas(p, {{"cmbVac", "Debe seleccionar la vacuna"},
                          {"cmbGrupoEdadXVac", "Debe seleccionar el grupo de edad"}});
    case 18:
        // The box is optional: left empty it passes, but "0", "10" or letters are refused. Blanks
        // around the number are allowed.
        if (!p.mesesEmb.isEmpty()) {
            bool ok = false;
            const int m = p.mesesEmb.trimmed().toInt(&ok);
            if (!ok || m < 1 || m > 9)
                return rechazo(QStringLiteral("Los meses de embarazo deben estar entre 1 y 9"),
                               QStringLiteral("txtMesesEmb"));
        }
        return std::nullopt;
    case 19:
        if (!p.bloqueado)
            if (auto r = listas(p, {{"cmbDepto", "Dede seleccionar el departamento"},
                                    {"cmbMpio", "Dede seleccionar el municipio"},
                                    {"cmbIPS", "Dede seleccionar la prestadora"}}))
                return r;
        return fechas(p, 'B');
    case 20:
        if (p.tipoU < 0 || p.tipoU > 3)
            return rechazo(QStringLiteral("Debe especificar el tipo de Citas"));
        return std::nullopt;
    case 41:
        // The period goes before the detail level, so an empty date box is reported before a
        // missing list.
        if (auto r = periodoResumen(p, true))
            return r;
        return nivelDetalle(p);
    case 42: case 43: case 44: case 47:
        // 43 and 44 test their closed month before the detail level (comprobarMesCerrado)
        return periodoResumen(p, true);
    // These two are refused whatever else the request holds, because a type of summary has to be
    // chosen first.
    case 45: case 46:
        return rechazo(QStringLiteral("Debe seleccionar el tipo de resumen"));
    case 451: case 453: case 454: case 455: case 461: case 462: case 463: case 464:
        if (p.anoProg.isEmpty())
            return rechazo(QStringLiteral("Debe suministrar el año "), QStringLiteral("txtAño_Prog"));
        if (p.mes.isEmpty())
            return rechazo(QStringLiteral("Debe suministrar el mes "), QStringLiteral("txtMes"));
        return std::nullopt;
    case 51:
        return listas(p, {{"cmbDepto", "Debe seleccionar un departamento"}});
    case 61:
        if (auto r = institucion(p))
            return r;
        return fechas(p, 'C');
    case 62: case 63: case 64:
        return institucion(p);
    case 81:
        // In this form report 81 asks for the two map lists and no period. In any other form it
        // falls through to the period check shared with the reports below.
        if (p.formaRep == 1)
            return listas(p, {{"cmbVac_Mapa", "Debe seleccionar la vacuna"},
                              {"cmbGEdad_Mapa", "Debe seleccionar el grupo de edad"}});
        [[fallthrough]];
    case 83: case 84: case 88: case 89:
        if (auto r = periodoResumen(p, false))
            return r;
        // Reports 83 and 84 are done once the period is right; the other three add their own
        // tests.
        if (p.numero == 81)
            return nivelDetalle(p);
        if (p.numero == 88)
            return formasRiesgo(p);
        if (p.numero == 89) {
            if (p.vacunasSel.isEmpty())
                return rechazo(QStringLiteral("Debe seleccionar la(s) vacuna(s) para la evaluación"),
                               QStringLiteral("lstVac_Disp"));
            if (p.cobRes < 0)
                return rechazo(QStringLiteral("Debe seleccionar la(s) cobertura(s) para la evaluación"));
        }
        return std::nullopt;
    case 91:
        // Only the two year boxes must be filled; neither the months nor the order of the years is
        // checked here.
        if (p.anoRes.isEmpty())
            return rechazo(QStringLiteral("Debe suministrar el año inicial para el reporte"), QStringLiteral("txtAño_Res"));
        if (p.anoResHasta.isEmpty())
            return rechazo(QStringLiteral("Debe suministrar el año final para el reporte"),
                           QStringLiteral("txtAño_Res_Hasta"));
        return listas(p, {{"cmbVac", "Debe seleccionar la vacuna"}});
    case 112: case 113:
        return fechas(p, 'A');
    case 193:
        if (auto r = listas(p, {{"cmbBiol", "Debe seleccionar el biológico"}}))
            return r;
        return fechas(p, 'A');
    default:
        return std::nullopt;
    }
}

// Nothing returned lets the report go on. A refusal with an empty text also stops it, but without
// a message box, so callers must tell the two apart.
std::optional<Rechazo> comprobarMesCerrado(const PeticionReporte& p)
{
    if (p.numero != 43 && p.numero != 44)
        return std::nullopt;
    if (p.tipoResumen == 1)  // "Manual": the typed summaries need no closing
        return std::nullopt;
    const QString tipo = p.numero == 43 ? QStringLiteral("B") : QStringLiteral("J");
    const QString clase = p.numero == 43 ? QStringLiteral("BIOLOGICOS") : QStringLiteral("JERINGAS");
    const QString saltos = p.numero == 43 ? QStringLiteral("\n\n") : QStringLiteral("\n");
    // Builds the same text for both sectors, official and not official; clase and saltos are what
    // differ between reports 43 and 44.
    auto mensaje = [&](const QString& sector) {
        return Rechazo{QStringLiteral("No es posible generar el reporte, pues el movimiento de ") + clase + QLatin1Char(' ') +
                           sector + QStringLiteral(" del mes seleccionado NO se encuentra CERRADO.") + saltos +
                           QStringLiteral("si desea revisar los acumulados del movimiento de ") + clase +
                           QLatin1Char(' ') + sector +
                           QStringLiteral(" puede ingresar a la opción CIERRE DE MES, sin necesidad de cerrarlo."),
                       QString(), QStringLiteral("VERIFIQUE")};
    };
    // A check that failed has said so itself, and one that found the summary
    // inconsistent says so as the refusal; the request stops there, with no second
    // message, rather than build on an unknown month.
    const auto fallido = [](const AvisosModulo& avisos) {
        // The first message of the check becomes the refusal; with no message the text stays empty
        // and lanzarReporte stops in silence.
        return avisos.vacio() ? Rechazo() : Rechazo{avisos.lista().first().texto, QString(), QString()};
    };
    bool creado = false;
    bool correcto = true;
    AvisosModulo oficial;
    // Only the first month of the period is tested, through anoRes and mesRes. A closed official
    // month is enough, and the non-official one is then not looked at.
    if (MesCerrado(p.pais, p.region, p.depto, p.subReg, p.mpio, p.ips, tipo, QStringLiteral("O"), p.anoRes, p.mesRes,
                   creado, &correcto, &oficial))
        return std::nullopt;
    // Must come before creado is read: after a failed check the false result says nothing about
    // the month.
    if (!correcto)
        return fallido(oficial);
    // Not closed, but flagged in creado: this refuses at once. Without the flag the question
    // passes to the non-official movement.
    if (creado)
        return mensaje(QStringLiteral("OFICIAL"));
    creado = false;
    AvisosModulo noOficial;
    const bool cerrado = MesCerrado(p.pais, p.region, p.depto, p.subReg, p.mpio, p.ips, tipo, QStringLiteral("P"),
                                    p.anoRes, p.mesRes, creado, &correcto, &noOficial);
    if (!correcto)
        return fallido(noOficial);
    // The report is refused only for a month flagged in creado and still open. When neither
    // movement has the flag, the request goes on.
    if (!cerrado && creado)
        return mensaje(QStringLiteral("NO OFICIAL"));
    return std::nullopt;
}

// ==================================================================== the run

QString preguntaPapel(int numero)
{
    // Only these four numbers ask for OFICIO paper; any other number, a new one included, gets
    // CARTA.
    const bool oficio = numero == 16 || numero == 17 || numero == 19 || numero == 112;
    return QStringLiteral("¿Para generar el reporte en la impresora necesitará papel tamaño ") +
           (oficio ? QStringLiteral("OFICIO") : QStringLiteral("CARTA")) +
           QStringLiteral(", Desea visualizarlo en este momento ?");
}

// Deletes only the rows whose strGUI is the given user, so the work of others in the shared tables
// stays. Returns false if any one table could not be emptied.
bool borrarFilasDeTrabajo(const QString& usuario)
{
    bool ok = true;
    // The delete stands before "&& ok" so that it runs even after an earlier table failed; the
    // other way round, the first failure would skip the remaining tables.
    for (const QString& t : tablasTrabajoCompartidas())
        ok = gConexion.ejecutar(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE strGUI = ?"), {usuario}) &&
             ok;
    return ok;
}

namespace {

// The end of a request: the user's rows of the shared work tables go. When they
// cannot, the names, documents and addresses in them stay readable from every
// workstation until the next request or the exit deletes them, and the user is
// told so: once the request's own preview (if it opened one) has closed, at once
// otherwise, never while a transaction is open.
void terminarPeticion(const QString& usuario, QDialog* vista)
{
    if (borrarFilasDeTrabajo(usuario))
        return;
    Err().limpiar();  // the rows stay for the next clean-up; the request itself is over
    const auto avisar = [] { Avisar(kFilasDeTrabajoQuedaron, Icono::Exclamacion, QStringLiteral("VERIFIQUE")); };
    // With no preview of its own there is no closing to wait for, so the user is told at once.
    if (!vista) {
        avisar();
        return;
    }
    // The dialog is also the context of the connection, so the notice goes away with it if it is
    // destroyed without finishing.
    QObject::connect(vista, &QDialog::finished, vista, [avisar] {
        // A preview still open at the exit closes after the exit's own clean-up, with
        // the connection already closed: nothing is left to say then (a lost one is not closed).
        if (gConexion.abierta() || gConexion.perdida())
            avisar();
    });
}

// The builder run as a request runs it; `avisado` tells whether it handed messages.
ResultadoConstructor correrConstructor(const ConstructorReporte& construir, const PeticionReporte& p, bool& avisado)
{
    // the builder's question is asked here, before it opens any transaction and
    // without the wait cursor; "Sí" runs it again with the answer
    avisado = false;
    // The answer to the question is marked on this copy, so the caller's request keeps its own
    // confirmado.
    PeticionReporte q = p;
    SalidaConstructor salida;
    for (;;) {
        {
            // The inner block ends the wait cursor as soon as the builder returns, before any
            // question or message is shown.
            CursorEspera espera;
            // Cleared before each run, the repeated one included, so an error flagged earlier is
            // not taken for one of this run.
            gHuboError = false;
            salida = construir(q);
        }
        if (!salida.pregunta)
            break;
        const AvisoReporte pregunta = *salida.pregunta;
        // A "No" ends as a reported failure. So does a second question after a "Sí", which means
        // that the builder runs twice at most and the loop cannot go on asking.
        if (q.confirmado || MsgBox(pregunta.texto, pregunta.icono, Botones::SiNo, pregunta.titulo) != Respuesta::Si)
            return ResultadoConstructor::FalloInformado;
        q.confirmado = true;
    }
    // Only the messages of the last run are shown; those of a run that ended in a question were
    // overwritten along with its result.
    for (const AvisoReporte& a : salida.avisos)
        MsgBox(a.texto, a.icono, Botones::Aceptar, a.titulo);
    avisado = !salida.avisos.isEmpty();
    return salida.resultado;
}

}  // namespace

// Runs the builder with its question and messages, but without the checks, the clean-up or the
// failure box of lanzarReporte; those stay with the caller.
ResultadoConstructor ejecutarConstructor(const ConstructorReporte& construir, const PeticionReporte& p)
{
    bool avisado = false;
    return correrConstructor(construir, p, avisado);
}

// Each early return leaves its outcome in desenlace or, for a refusal, the control that should
// take the focus in foco. The checks go first, so a refused request touches no work table.
ResultadoLanzamiento lanzarReporte(const PeticionReporte& p, ControlReporte& control, QWidget* padre)
{
    ResultadoLanzamiento r;
    if (auto x = comprobarPeticion(p)) {
        // Takes off a wait cursor set by the caller, which would otherwise stay over the message
        // box.
        QApplication::restoreOverrideCursor();
        MsgBox(x->texto, Icono::Critico, Botones::Aceptar, x->titulo);
        r.foco = x->control;
        return r;
    }
    if (auto x = comprobarMesCerrado(p)) {
        // An empty text means that there is nothing to add to what the check has said; the request
        // stops just the same.
        if (!x->texto.isEmpty())
            MsgBox(x->texto, Icono::Critico, Botones::Aceptar, x->titulo);
        return r;
    }
    // Runs here and not in comprobarPeticion because for these two an open month is reported
    // before a missing list.
    if (p.numero == 43 || p.numero == 44)
        if (auto x = nivelDetalle(p)) {
            MsgBox(x->texto, Icono::Critico);
            r.foco = x->control;
            return r;
        }
    // the user's last run left nothing behind, but a run cut short might have
    if (!borrarFilasDeTrabajo(p.usuario)) {
        // A run does not start over rows that could not be deleted, since they carry the same user
        // as the new ones.
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(cmdGenerar_Click)"));
        r.desenlace = Desenlace::Error;
        return r;
    }
    // Its destructor does the final clean-up on every return from here on, whether the report was
    // shown, declined or failed. It is created after the first clean-up, so the refusals above do
    // not trigger it. It holds a reference to the control, which must outlive the call.
    struct AlTerminar {
        QString usuario;
        ControlReporte& control;
        // The control's preview when the request began: an earlier request's, maybe
        // still open, which is none of this request's business.
        QPointer<QDialog> anterior;
        ~AlTerminar()
        {
            // The control's window is read again at the end. If it is still the one from the
            // beginning, this request opened none, and null makes any notice appear at once
            // instead of waiting for an earlier preview to close.
            QDialog* propia = control.ventana();
            terminarPeticion(usuario, propia == anterior.data() ? nullptr : propia);
        }
    } alTerminar{p.usuario, control, control.ventana()};

    if (llevaConstructor(p)) {
        const auto it = constructores().constFind(p.numero);
        // The number is expected to have a builder but the registry holds none, for example after
        // quitarConstructor; nothing has been built, so the report engine is not called.
        if (it == constructores().constEnd()) {
            MsgBox(kNoEsPosible, Icono::Critico);
            r.desenlace = Desenlace::NoEjecutable;
            return r;
        }
        bool avisado = false;
        switch (correrConstructor(it.value().construir, p, avisado)) {
        // The general message comes on top of whatever the builder said itself, and also after the
        // user answered "No" to its question.
        case ResultadoConstructor::FalloInformado:
            MsgBox(kNoEsPosible, Icono::Critico);
            r.desenlace = Desenlace::FalloBuilder;
            return r;
        case ResultadoConstructor::SinFilas:
            // a builder that said so in its own words is not repeated
            if (!avisado)
                MsgBox(ControlReporte::mensajeSinDatos(), Icono::Critico);
            r.desenlace = Desenlace::SinFilas;
            return r;
        // The builder has already shown its result, so the report engine must not open a second
        // preview.
        case ResultadoConstructor::Mostrado:
            r.desenlace = Desenlace::Mostrado;
            return r;
        // The rows are ready and control goes on to the report engine below, the same path as for
        // reports without a builder.
        case ResultadoConstructor::Exito:
            break;
        }
    }
    // the report engine call
    const bool ajustado = ajustarReporte(p, control);
    // The list is swapped for an empty one before the first box opens, so the loop runs over its
    // own copy and no message is left to be shown twice.
    for (const AvisoReporte& a : std::exchange(mensajesDeAjustes(), {}))
        MsgBox(a.texto, a.icono, Botones::Aceptar, a.titulo);
    // An adjustment that called detenerConAviso ends the request here, after its other messages,
    // and counts as a report without rows.
    if (const auto aviso = std::exchange(avisoDeAjustes(), std::nullopt)) {
        MsgBox(aviso->texto, Icono::Critico, Botones::Aceptar, aviso->titulo);
        r.desenlace = Desenlace::SinFilas;
        return r;
    }
    // Either the number has no adjustment or the adjustment set no report file; in both cases the
    // engine has nothing to open.
    if (!ajustado || control.archivo().isEmpty()) {
        MsgBox(kNoEsPosible, Icono::Critico);
        r.desenlace = Desenlace::NoEjecutable;
        return r;
    }
    control.fijarCadenaConexion(gCadenaConexion);
    control.fijarUsuario(p.usuario);
    control.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    control.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    // Asked only when everything is ready, so a "No" is recorded as declined and not as a failure;
    // the rows built so far are still deleted on return.
    if (MsgBox(preguntaPapel(p.numero), Icono::Ninguno, Botones::SiNo) != Respuesta::Si) {
        r.desenlace = Desenlace::Declinado;
        return r;
    }
    if (!control.ejecutar(ControlReporte::kAccionVistaPrevia, padre)) {
        Mostrar_Error(QStringLiteral("frmConfig_Reportes(Mostrar_Reporte)"));
        r.desenlace = Desenlace::Error;
        return r;
    }
    // Whether there was data is asked of the control only after a run that succeeded; an empty
    // report is told apart from a normal one just by the outcome.
    r.desenlace = control.sinDatos() ? Desenlace::SinFilas : Desenlace::Ejecutado;
    return r;
}

}  // namespace vk
