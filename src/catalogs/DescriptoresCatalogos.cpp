/*
 * Keeps one table of catalogue entries and turns a control's name into the window that edits that
 * catalogue. Small builder functions fill each entry from literals, and the whole list is built
 * once, on first use, then shared read-only. Opening a window looks its entry up by control name,
 * stores the entry's menu option in the global gOpcionMenu and constructs the dialog its window
 * kind calls for. Geography windows come instead from a factory that has to be registered
 * beforehand; without one they are not created and the option is left as it was.
 */
#include "DescriptoresCatalogos.h"

#include "Globales.h"
#include "frmAsociacionTablas.h"
#include "frmLaboratorios.h"
#include "frmTablas_SN.h"
#include "frmTiposMovto.h"
#include "frmVarias_Tablas.h"

namespace vk {

namespace {

// The literals hold accented text such as "País" or "Región", so they are decoded explicitly as
// UTF-8. The result is a copy, and nothing built from it keeps the pointer.
QString t(const char* s)
{
    return QString::fromUtf8(s);
}

}  // namespace

// The callers fill CodigoNombre by position: table, code column, name column, code length, name
// length, code width, name width, title, report. The four numbers stand side by side, so two
// swapped ones still compile. For {..., 2, 50, 700, 4800, ...} codes take 2 characters, names 50,
// and the columns are 700 and 4800 wide. Third field, filter, frame title and procedures are not
// touched here; callers that need them set them on the result.
DescriptorTabla codigoNombre(const CodigoNombre& c)
{
    DescriptorTabla d;
    d.tabla = t(c.tabla);
    d.campoCodigo = t(c.codigo);
    d.campoNombre = t(c.nombre);
    d.longCod = c.longCod;
    d.longNom = c.longNom;
    d.anchoColCod = c.anchoCod;
    d.anchoColNom = c.anchoNom;
    d.titulo = t(c.titulo);
    d.reporte = t(c.reporte);
    return d;
}

namespace {

// The option is passed apart from the control because the two can differ: the button
// "frmVacunadores.cmdCargos" works under "mnuVacunadores". The descriptor is copied, so one
// descriptor can serve several entries.
EntradaCatalogo varias(const char* control, const char* caption, const char* opcion, const DescriptorTabla& d)
{
    EntradaCatalogo e;
    e.control = t(control);
    e.caption = t(caption);
    e.opcionMenu = t(opcion);
    e.ventana = VentanaCatalogo::VariasTablas;
    e.tabla = d;
    return e;
}

// Takes the descriptor by value, so it can wrap codigoNombre directly and returns the completed
// copy. The suffix must match the ending shared by the three procedures: "TipoLoc" gives
// sp_IngresarTipoLoc, sp_ModificarTipoLoc and sp_EliminarTipoLoc.
DescriptorTabla conProcedimientos(DescriptorTabla d, const char* sufijo)
{
    d.spIngresar = QStringLiteral("sp_Ingresar") + t(sufijo);
    d.spModificar = QStringLiteral("sp_Modificar") + t(sufijo);
    d.spEliminar = QStringLiteral("sp_Eliminar") + t(sufijo);
    return d;
}

// Entry for a table with a third column besides code and name, such as loginyectada under the
// frame title "Inyectable ?". The control doubles as the menu option, so a button that works under
// another option cannot be described with it.
EntradaCatalogo siNo(const char* control, const char* caption, const char* tabla, const char* codigo,
                     const char* nombre, const char* campo3, int longCod, int longNom, const char* titulo,
                     const char* marco, const char* reporte)
{
    EntradaCatalogo e;
    e.control = t(control);
    e.caption = t(caption);
    e.opcionMenu = t(control);
    e.ventana = VentanaCatalogo::TablasSN;
    // Both column widths are passed as 0, since this builder takes none from its callers.
    e.tabla = codigoNombre({tabla, codigo, nombre, longCod, longNom, 0, 0, titulo, reporte});
    e.tabla.campo3 = t(campo3);
    e.tabla.tituloMarco = t(marco);
    return e;
}

// One side of an association: its table, code column, name column and the singular title shown for
// it. It holds bare pointers, which is fine for string literals; asociacion copies them into
// strings.
struct Lado {
    const char* tabla;
    const char* codigo;
    const char* nombre;
    const char* titulo;
};

// The order of the sides matters: `duena` fills the fields ending in 1 and `asociada` those ending
// in 2. In the same way `rel1` is the column of `tablaRel` with the owner's code and `rel2` the
// one with the associated code. Swapping the sides without swapping the columns would pair each
// table with the other's code.
EntradaCatalogo asociacion(const char* control, const char* caption, const char* opcion, const char* titulo,
                           const Lado& duena, const Lado& asociada, const char* tablaRel, const char* rel1,
                           const char* rel2, const char* reporte)
{
    EntradaCatalogo e;
    e.control = t(control);
    e.caption = t(caption);
    e.opcionMenu = t(opcion);
    e.ventana = VentanaCatalogo::AsociacionTablas;
    DescriptorAsociacion& a = e.asociacion;
    a.tabla1 = t(duena.tabla);
    a.campoCod1 = t(duena.codigo);
    a.campoNom1 = t(duena.nombre);
    a.titulo1 = t(duena.titulo);
    a.tabla2 = t(asociada.tabla);
    a.campoCod2 = t(asociada.codigo);
    a.campoNom2 = t(asociada.nombre);
    a.titulo2 = t(asociada.titulo);
    a.tablaRel = t(tablaRel);
    a.campoRel1 = t(rel1);
    a.campoRel2 = t(rel2);
    a.titulo = t(titulo);
    a.reporte = t(reporte);
    return e;
}

// Like siNo, uses the control as menu option too. `listas` names the levels whose lists the window
// shows above the catalogue's own table, and `reubicacion` may be empty, as it is for the areas.
EntradaCatalogo geografia(const char* control, const char* caption, const char* titulo, const char* tabla,
                          const char* codigo, const char* nombre, int longCod, const QStringList& listas, bool riesgos,
                          const QList<int>& reubicacion)
{
    EntradaCatalogo e;
    e.control = t(control);
    e.caption = t(caption);
    e.opcionMenu = t(control);
    e.ventana = VentanaCatalogo::UbicacionGeografica;
    DescriptorGeografia& g = e.geografia;
    g.tabla = t(tabla);
    g.campoCodigo = t(codigo);
    g.campoNombre = t(nombre);
    g.titulo = t(titulo);
    g.longCod = longCod;
    g.listasVisibles = listas;
    g.riesgos = riesgos;
    g.reubicacion = reubicacion;
    return e;
}

// For windows that need no table description: the entry carries just its identity and kind, and
// the window is later constructed from its parent alone.
EntradaCatalogo dedicada(const char* control, const char* caption, const char* opcion, VentanaCatalogo v)
{
    EntradaCatalogo e;
    e.control = t(control);
    e.caption = t(caption);
    e.opcionMenu = t(opcion);
    e.ventana = v;
    return e;
}

// Control names must stay unique even ignoring case, because the look-up returns the first match
// and a later duplicate could never be reached.
QList<EntradaCatalogo> construir()
{
    // These sides appear in several associations. The biological is the owner for vaccines,
    // syringes, procedures and routes, but the associated side for contraindications, so its
    // position in each call decides its role.
    const Lado biologico{"tblBiologicos", "strcodBiol", "strNomBiol", "Biológico"};
    const Lado procedimiento{"tblProcedimientos", "strcodProc", "strNomProc", "Procedimiento"};
    const Lado via{"tblVias", "strcodVia", "strNomVia", "Vía"};

    DescriptorTabla tiposLocalidad =
        conProcedimientos(codigoNombre({"TblTipolocalidad", "strCodTipolocal", "strNomTipolocali", 2, 50, 700, 3500,
                                        "Tipos de localidades", "rptiposlocali.rpt"}),
                          "TipoLoc");
    // codigoNombre has no place for a third column, so it is added afterwards; this is why the
    // descriptor is not const.
    tiposLocalidad.campo3 = QStringLiteral("strZona");
    DescriptorTabla jeringas = codigoNombre(
        {"tblInsumos", "strCodInsumo", "strNominsumo", 11, 40, 2000, 3500, "Jeringas", "rpjeringas.rpt"});
    // Syringes share tblInsumos with other supplies, so the descriptor carries a column and value
    // that tell them apart: strTipoInsumo equal to "J".
    jeringas.filtroColumna = QStringLiteral("strTipoInsumo");
    jeringas.filtroValor = QStringLiteral("J");
    // Used twice below, for the menu entry and for the button of frmRedFrio, so both describe the
    // same table and procedures.
    const DescriptorTabla tiposEquipos = conProcedimientos(
        codigoNombre({"tblTiposEquipos", "strCodTipoEqui", "strNomTipoEqui", 2, 50, 1500, 3400, "Tipos de equipos",
                      "rptiposequipos.rpt"}),
        "TipoEquipo");

    QList<EntradaCatalogo> l;
    // "&Tablas" > "&Usuarios de vacunación"
    l << varias("mnuTiposID", "Tipos de &identificación", "mnuTiposID",
                codigoNombre({"tblTiposIdentificacion", "strCodTipoId", "strDescripcion", 2, 50, 700, 4800,
                              "Tipos de identificación", "rptiposid.rpt"}));
    l << varias("mnuTiposUsr", "&Regímenes", "mnuTiposUsr",
                codigoNombre({"tblTiposUsuario", "strCodtipousr", "strNomtipousr", 1, 50, 1000, 4800, "Regímenes",
                              "rpregimenes.rpt"}));
    l << varias("mnuEtnias", "Pertenencias &Etnicas", "mnuEtnias",
                codigoNombre({"tblEtnias", "strCodEtnia", "strNomEtnia", 2, 100, 700, 6000, "Pertenencias Etnicas",
                              "rpetnias.rpt"}));
    l << varias("mnuGruposPob", "&Grupos Poblacionales", "mnuGruposPob",
                codigoNombre({"tblGruposPoblacionales", "strCodGrupoPob", "strNomGrupoPob", 2, 100, 700, 6000,
                              "Grupos Poblacionales", "rpgrupospob.rpt"}));
    l << varias("mnuConglo", "&Conglomerados", "mnuConglo",
                codigoNombre({"tblConglomerados", "strCod", "strNom", 6, 50, 1000, 4600, "Conglomerados",
                              "rpconglomerados.rpt"}));
    l << varias("mnuParentescos", "&Parentescos", "mnuParentescos",
                codigoNombre({"tblTiposParentesco", "strCodParentesco", "strNomParentesco", 2, 100, 1000, 4600,
                              "Parentescos", "rpparentescos.rpt"}));
    // "Ubicación &geográfica"
    l << varias("mnuPaises", "&Países", "mnuPaises",
                codigoNombre({"tblPaises", "strCodPais", "strNomPais", 3, 50, 700, 3500, "Paises", "rppaises.rpt"}));
    // Ordered from the widest level down, since each geography catalogue takes a prefix of it. A
    // new level must go in its hierarchical place, and the mid() lengths below then need checking.
    const QStringList niveles{t("País"), t("Región"), t("Departamento"), t("SubRegión"), t("Municipio"),
                              t("Barrio - Vereda")};
    // mid(0, 2) gives País and Región, the levels above a department. Subregions take three names,
    // adding Departamento, and municipalities four, adding SubRegión.
    l << geografia("mnuDeptos", "&Departamentos", "Departamentos", "tblDeptos", "strCodDepto", "strNomDepto", 2,
                   niveles.mid(0, 2), false, {1295, 1815, 2600, 2295, 5625, 4700});
    l << geografia("mnuSubReg", "&SubRegiones", "Subregiones", "tblSubReg", "strCodSubReg", "strNomSubReg", 2,
                   niveles.mid(0, 3), false, {1595, 2115, 2900, 2595, 5925, 5000});
    // Of the four geography entries this is the one with `riesgos` on.
    l << geografia("mnuMpios", "&Municipios", "Municipios", "tblMpios", "strCodMpio", "strNomMpio", 3,
                   niveles.mid(0, 4), true, {1995, 2415, 3200, 2895, 6225, 5300});
    // Areas hang below the neighbourhood level, so they take all six names.
    l << geografia("mnuAreas", "&Areas", "Areas", "tblAreas", "strCodArea", "strNomArea", 6, niveles, false, {});
    l << varias("mnuTiposLocali", "&Tipos de localidades", "mnuTiposLocali", tiposLocalidad);
    // "&Vacunación"
    l << siNo("mnuBiol", "&Biológicos (medicamentos)", "tblBiologicos", "strCodBiol", "strNomBiol", "loginyectada",
              11, 40, "Biológicos (medicamentos)", "Inyectable ?", "rpbiologicos.rpt");
    l << asociacion("mnuVacXBiol", "&Vacunas por Biológico", "mnuVacXBiol", "Vacunas contenidas en los biologicos",
                    biologico, {"tblVacunas", "strcodVacuna", "strNomVacuna", "Vacuna"}, "tblvacunaxBiol",
                    "strcodBiol", "strcodVacuna", "rpvacxbiol.rpt");
    l << asociacion("mnuAsoJerBiol", "&Jeringas por biológicos", "mnuAsoJerBiol", "Jeringas por Biológicos",
                    biologico, {"tblInsumos", "strcodInsumo", "strNomInsumo", "Jeringa"}, "tblJeringasXBiol",
                    "strcodBiol", "strcodInsumo", "rpjerxbiol.rpt");
    l << varias("mnuProcedimientos", "&Procedimientos", "mnuProcedimientos",
                codigoNombre({"tblProcedimientos", "strCodproc", "strNomproc", 8, 255, 800, 6200, "Procedimientos",
                              "rpprocedimientos.rpt"}));
    // Control and option differ here in the case of one letter. The look-up ignores case, but
    // gOpcionMenu receives the option exactly as spelled in the third argument.
    l << asociacion("mnuProcXvac", "Pro&cedimientos por biológico", "mnuProcXVac", "Procedimientos por Biológicos",
                    biologico, procedimiento, "tblProcedimXBiol", "strcodBiol", "strcodProc", "rpprocxbiol.rpt");
    l << siNo("mnuAmbitos", "A&mbitos de realización de procedimientos", "tblAmbitosProc", "strCodAmbito",
              "strNomAmbito", "logPredeterminado", 1, 50, "Ambitos de realización de procedimientos",
              "Predeterminado", "rpambitos.rpt");
    l << varias("mnuDiag", "&Diagnósticos", "mnuDiag",
                codigoNombre({"tblDiagnosticos", "strCodDiagnostico", "strNomDiagnostico", 5, 255, 700, 6500,
                              "Diagnósticos", "rpdiagnosticos.rpt"}));
    l << asociacion("mnuDiagXProc", "Di&agnósticos por Procedimientos", "mnuDiagXProc",
                    "Diagnósticos por Procedimiento", procedimiento,
                    {"tblDiagnosticos", "strcodDiagnostico", "strNomDiagnostico", "Diagnóstico"},
                    "tblDiagnosticosXProcedim", "strcodProc", "strcodDiagnostico", "rpdiagxproc.rpt");
    l << varias("mnuVa", "Vías &de aplicación", "mnuVa",
                codigoNombre({"tblVias", "strcodVia", "strNomVia", 2, 50, 1500, 3500, "Vías de aplicación",
                              "rpvias.rpt"}));
    l << varias("mnuSVa", "&Sitios de aplicación", "mnuSVa",
                codigoNombre({"tblSitios", "strcodSitio", "strNomSitio", 5, 50, 1500, 3500, "Sitios de aplicación",
                              "rpsitios.rpt"}));
    // The column strCodVacuna of tblViasAplicacionVac holds the biological's code.
    l << asociacion("mnuViasV", "Vías de apli&cación por biológico", "mnuViasV", "Asociación de Vías por Biológicos",
                    biologico, via, "tblViasAplicacionVac", "strcodVacuna", "strcodVia", "rpviasxbiol.rpt");
    l << asociacion("mnuSV", "Si&tios de aplicación por vía", "mnuSV", "Asociación de Sitios por Vías", via,
                    {"tblSitios", "strcodSitio", "strNomSitio", "Sitio"}, "tblSitiosXVia", "strcodVia",
                    "strcodSitio", "rpsitiosxvia.rpt");
    l << varias("mnuContra", "&Eventos", "mnuContra",
                codigoNombre({"Tbleventcontra", "strCodEvento", "strNomEvento", 4, 50, 1000, 4500,
                              "Eventos que contraindican la vacunación", "rpeventos.rpt"}));
    l << asociacion("mnuAsoContraBiol", "&Biológicos por contraindicaciones", "mnuAsoContraBiol",
                    "Biológicos por Contraindicaciones",
                    {"tblEventContra", "strcodEvento", "strnomevento", "Contraindicación"}, biologico,
                    "tblBiologicosXContrain", "strcodEvento", "strcodBiol", "rpbiolxcontra.rpt");
    // "&Insumos"
    l << varias("mnuTiposPresen", "Tipos de &presentación de insumos", "mnuTiposPresen",
                codigoNombre({"tblTiposPresentacionBiol", "strcodpresent", "strNompresent", 2, 50, 1500, 3500,
                              "Tipos de presentación de insumos", "rptipospresent.rpt"}));
    l << varias("mnuFormasI", "&Formas de insumos", "mnuFormasI",
                codigoNombre({"tblFormasInsumos", "strCodForma", "strNomForma", 2, 50, 1500, 3500,
                              "Formas de insumos", "rpformasinsumos.rpt"}));
    l << dedicada("mnuTiposMovi", "Tipos de &movimiento", "mnuTiposMovi", VentanaCatalogo::TiposMovto);
    l << varias("mnuJerin", "&Jeringas", "mnuJerin", jeringas);
    l << dedicada("mnuLab", "&Casas productoras", "mnuLab", VentanaCatalogo::Laboratorios);
    // Directly under "&Tablas"
    l << varias("mnuTiposEqui", "&Tipos de equipos", "mnuTiposEqui", tiposEquipos);
    // "&Sistema" > "&Seguridad"
    l << varias("mnuSegPerfiles", "&Perfiles de acceso", "mnuSegPerfiles",
                codigoNombre({"tblPerfiles", "strCodPerfil", "strNomPerfil", 3, 50, 700, 4800, "Perfiles de acceso",
                              "rpperfiles.rpt"}));

    // Buttons of task windows.
    l << asociacion("frmVacunas.cmdAsociacionVacs", "&Asociación vacunas", "mnuVacu",
                    "Vacunas Origen asociadas a las vacunas Destino",
                    {"tblVacunas", "strCodVacuna", "strNomVacuna", "Vacuna Destino"},
                    {"tblVacunas", "strCodVacuna", "strNomVacuna", "Vacuna Origen"}, "tblVacXVac", "strCodVacDestino",
                    "strCodVacOrigen", "rpvacxvac.rpt");
    l << varias("frmVacunadores.cmdCargos", "C&argos...", "mnuVacunadores",
                conProcedimientos(codigoNombre({"tblCargosPersonalVac", "strCodCargo", "strNomCargo", 3, 50, 1500,
                                                3500, "Cargos de vacunadores", "rpcargosvac.rpt"}),
                                  "Cargo"));
    // Both catalogues of the vaccinators window follow the vaccinators' option,
    // whichever window opened it.
    l << varias("frmVacunadores.cmdTiposEdu", "&Tipos educación...", "mnuVacunadores",
                conProcedimientos(codigoNombre({"tblTiposEducacion", "strCodTipoEdu", "strNomTipoEdu", 4, 50, 1500,
                                                3500, "Tipos de educación", "rptiposedu.rpt"}),
                                  "TipoEdu"));
    // Repeats the menu's descriptor under another control name, and with the menu's option, so
    // gOpcionMenu ends up the same from either place.
    l << varias("frmRedFrio.cmdTiposEquipos", "...", "mnuTiposEqui", tiposEquipos);
    // From the kardex the catalogue works under its own option, as from the menu.
    l << dedicada("frmInsumos.cmdVerTiposMovto", "Ver &Tipos de Movimiento...", "mnuTiposMovi",
                  VentanaCatalogo::TiposMovto);
    return l;
}

// Holds the factory in a function-local static, returned by reference so that the setter can write
// to it. It exists from the first call on, whatever the order in which other globals are
// initialised, and starts empty.
FabricaVentanaCatalogo& fabricaGeografia()
{
    static FabricaVentanaCatalogo fabrica;
    return fabrica;
}

}  // namespace

// Call it before opening a geography catalogue. A later call replaces the earlier factory, and an
// empty one makes those windows unavailable again.
void establecerFabricaGeografia(FabricaVentanaCatalogo fabrica)
{
    fabricaGeografia() = std::move(fabrica);
}

// The list is built on the first call and never changes afterwards, so references and pointers to
// its entries stay valid while the program runs.
const QList<EntradaCatalogo>& descriptoresCatalogos()
{
    static const QList<EntradaCatalogo> lista = construir();
    return lista;
}

// Spaces around the requested name and differences of case are ignored: " MNUETNIAS " finds
// "mnuEtnias". The pointer belongs to the shared list and must not be deleted; it is null when no
// entry matches, an empty name included.
const EntradaCatalogo* buscarDescriptorCatalogo(const QString& control)
{
    for (const EntradaCatalogo& e : descriptoresCatalogos())
        if (e.control.compare(control.trimmed(), Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// Returns null for an unknown control or a geography catalogue without a factory. Otherwise the
// caller owns the dialog, which has not been shown yet.
std::unique_ptr<QDialog> crearVentanaCatalogo(const QString& control, QWidget* padre)
{
    const EntradaCatalogo* e = buscarDescriptorCatalogo(control);
    // Checked before anything changes, so a refused request leaves gOpcionMenu alone and the empty
    // factory is never called.
    if (!e || (e->ventana == VentanaCatalogo::UbicacionGeografica && !fabricaGeografia()))
        return nullptr;
    // Set before the window is constructed, so that a constructor reading the global already finds
    // the new option. It is not put back when the window closes.
    if (!e->opcionMenu.isEmpty())
        gOpcionMenu = e->opcionMenu;
    switch (e->ventana) {
    case VentanaCatalogo::VariasTablas: return std::make_unique<frmVarias_Tablas>(e->tabla, padre);
    case VentanaCatalogo::TablasSN: return std::make_unique<frmTablas_SN>(e->tabla, padre);
    case VentanaCatalogo::AsociacionTablas: return std::make_unique<frmAsociacionTablas>(e->asociacion, padre);
    case VentanaCatalogo::TiposMovto: return std::make_unique<frmTiposMovto>(padre);
    case VentanaCatalogo::Laboratorios: return std::make_unique<frmLaboratorios>(padre);
    // The factory receives the whole entry, not just its geography part as the other kinds receive
    // theirs, and its result is passed on as it comes, null included.
    case VentanaCatalogo::UbicacionGeografica: return fabricaGeografia()(*e, padre);
    }
    // Reached only if `ventana` holds a value outside the cases above; it has no default label, so
    // compilers can warn when a new kind is left out.
    return nullptr;
}

// Blocks until the dialog closes. True means that the window was opened, not that the user
// accepted it, since the result of exec() is dropped. The dialog is destroyed on return, and Qt
// then detaches it from its parent.
bool abrirVentanaCatalogo(const QString& control, QWidget* padre)
{
    auto ventana = crearVentanaCatalogo(control, padre);
    if (!ventana)
        return false;
    ventana->exec();
    return true;
}

// A pixel is 15 twips at 96 dots per inch (1440 / 96). Adding 7 before the integer division rounds
// to the nearest pixel: 22 gives 29 / 15 = 1, 23 gives 30 / 15 = 2, and 1295 gives 1302 / 15 = 86.
// The rounding is meant for zero and positive measures, as the division truncates towards zero.
int twipsAPixeles(int twips)
{
    return (twips + 7) / 15;
}

}  // namespace vk
