/*
 * Builds the starting access-control data: the process list, the four starting profiles, the level
 * each profile gets on a process, and the database rows that hold them. The table kProcesos is
 * expanded into ProcesoInicial records, from which nivelSubproceso and nivelesIniciales derive a
 * level of 1 to 3, or none. DatosInicialesSeguridad then writes profiles, processes, rights and
 * one account in a single transaction, inserting only rows whose key is missing, so it can run
 * again on a database already filled. The lists and levels live in function-level statics,
 * computed on first use and shared by later calls. The digits of a process code decide its menu
 * and group, so changing a code also changes the rights derived from it.
 */
#include "DatosSeguridad.h"

#include "Conexion.h"
#include "ErrorActual.h"

#include <QHash>

namespace vk {

namespace {

// Kinds of process, which set the actions a profile may be granted on it.
enum Clase {
    // Leaves the report, administrator, update and delete flags false, so the highest level is 1.
    // The exports use it because they save nothing in the program's own terms of access.
    Ver,        // opens and prints only
    // Sets the update flag without the delete flag, for a highest level of 2.
    Grabar,     // also saves
    // Sets both the update and the delete flag, for a highest level of 3.
    Completo,   // saves and deletes
    // Has level 1 like Ver; the difference is the report flag, which is stored with the process
    // and which nivelMaximo tests first.
    Reporte,    // a report
    // Carries the same update and delete flags as Completo, so its highest level is also 3. What
    // sets it apart is soloAdmin, which makes nivelSubproceso refuse it to profiles other than 00
    // and 01.
    Admin,      // administration of access, reserved to administrator profiles
};

// A source row of the table below, in plain C strings so that the table is constant data;
// construirProcesos turns it into the Qt record the rest of the code uses.
struct Fila {
    // Fourteen digits, unique in the table. The rights are keyed by this code: a repeated one
    // would overwrite the level of the first in nivelesIniciales, and its process row would be
    // skipped as already present.
    const char* codigo;
    // The text shown for the process. It holds accented letters and is decoded as UTF-8, so the
    // source has to stay in that encoding.
    const char* nombre;
    // Name of the menu item, or an empty string where the row has none, which reaches the database
    // as NULL. nivelSubproceso compares one of these names, mnuCambiarClave, so renaming it here
    // alone would take that process away from the profiles that get it by name.
    const char* menu;
    // The one place where the actions of a process are chosen; its flags and its highest level all
    // follow from it.
    Clase clase;
};

// One process per menu item of the main window, grouped under the first-level
// process of its menu (digits 1-2: 01 tasks, 02 catalogues, 03 reports,
// 04 utilities, 05 system; digits 3-4 the group; digits 5-6 the item). The codes
// the toolbar and the task windows test are fixed; the others follow menu order.
const Fila kProcesos[] = {
    // Tasks
    {"01010000000000", "Vacunación", "", Completo},
    {"01010100000000", "Vacunación: datos del usuario", "mnuUsu", Completo},
    {"01010200000000", "Vacunación: registro de dosis", "", Grabar},
    {"01010300000000", "Vacunación: historia de vacunación", "", Completo},
    {"01010400000000", "Vacunación: contraindicaciones", "", Completo},
    {"01030000000000", "Resúmenes mensuales", "", Completo},
    {"01030100000000", "Resúmenes mensuales: dosis aplicadas", "mnuDiario", Completo},
    {"01030200000000", "Resúmenes mensuales: movimiento de biológicos", "", Completo},
    {"01030300000000", "Resúmenes mensuales: movimiento de jeringas", "", Completo},
    {"01030400000000", "Resúmenes mensuales: esquemas terminados", "", Completo},
    {"01040000000000", "Red de frío", "", Completo},
    {"01040100000000", "Red de frío: equipos", "mnuCF", Completo},
    {"01040200000000", "Red de frío: temperaturas", "", Grabar},
    {"01050000000000", "Movimiento de insumos", "", Completo},
    {"01050100000000", "Kárdex", "mnuKard", Completo},
    {"01050200000000", "Cierre de mes", "mnuCierreMes", Completo},
    {"01060000000000", "Población y programación", "", Completo},
    {"01060100000000", "Población oficial", "mnuProg", Completo},
    {"01060200000000", "Población afiliada", "", Completo},
    {"01060300000000", "Programación oficial", "", Completo},
    {"01060400000000", "Programación afiliada", "", Completo},
    {"01060500000000", "Series cronológicas", "mnuActCob", Completo},

    // Catalogues
    {"02010000000000", "Tablas de usuarios de vacunación", "", Completo},
    {"02010100000000", "Tipos de identificación", "mnuTiposID", Completo},
    {"02010200000000", "Regímenes", "mnuTiposUsr", Completo},
    {"02010300000000", "Pertenencias étnicas", "mnuEtnias", Completo},
    {"02010400000000", "Grupos poblacionales", "mnuGruposPob", Completo},
    {"02010500000000", "Conglomerados", "mnuConglo", Completo},
    {"02010600000000", "Parentescos", "mnuParentescos", Completo},
    {"02020000000000", "Ubicación geográfica", "", Completo},
    {"02020100000000", "Países", "mnuPaises", Completo},
    {"02020200000000", "Regiones", "mnuRegiones", Completo},
    {"02020300000000", "Departamentos", "mnuDeptos", Completo},
    {"02020400000000", "Subregiones", "mnuSubReg", Completo},
    {"02020500000000", "Municipios", "mnuMpios", Completo},
    {"02020600000000", "Localidades", "mnuLocali", Completo},
    {"02020700000000", "Areas", "mnuAreas", Completo},
    {"02020800000000", "Tipos de localidades", "mnuTiposLocali", Completo},
    {"02030000000000", "Seguridad social", "", Completo},
    {"02030100000000", "Entidades administradoras de salud", "mnuEPS", Completo},
    {"02030200000000", "Instituciones prestadoras de servicios de salud", "mnuIPS", Completo},
    {"02040000000000", "Tablas de vacunación", "", Completo},
    {"02040100000000", "Vacunas", "mnuVacu", Completo},
    {"02040200000000", "Biológicos (medicamentos)", "mnuBiol", Completo},
    {"02040300000000", "Vacunas por biológico", "mnuVacXBiol", Completo},
    {"02040400000000", "Jeringas por biológicos", "mnuAsoJerBiol", Completo},
    {"02040500000000", "Procedimientos", "mnuProcedimientos", Completo},
    {"02040600000000", "Procedimientos por biológico", "mnuProcXvac", Completo},
    {"02040700000000", "Ambitos de realización de procedimientos", "mnuAmbitos", Completo},
    {"02040800000000", "Diagnósticos", "mnuDiag", Completo},
    {"02040900000000", "Diagnósticos por procedimientos", "mnuDiagXProc", Completo},
    {"02041000000000", "Vías de aplicación", "mnuVa", Completo},
    {"02041100000000", "Sitios de aplicación", "mnuSVa", Completo},
    {"02041200000000", "Vías de aplicación por biológico", "mnuViasV", Completo},
    {"02041300000000", "Sitios de aplicación por vía", "mnuSV", Completo},
    {"02041400000000", "Vacunadores", "mnuVacunadores", Completo},
    {"02041500000000", "Eventos que contraindican la vacunación", "mnuContra", Completo},
    {"02041600000000", "Biológicos por contraindicaciones", "mnuAsoContraBiol", Completo},
    {"02041700000000", "Esquemas terminados para la edad", "mnuEsqTerEdad", Completo},
    {"02050000000000", "Tablas de insumos", "", Completo},
    {"02050100000000", "Tipos de presentación de insumos", "mnuTiposPresen", Completo},
    {"02050200000000", "Formas de insumos", "mnuFormasI", Completo},
    {"02050300000000", "Tipos de movimiento", "mnuTiposMovi", Completo},
    {"02050400000000", "Jeringas", "mnuJerin", Completo},
    {"02050500000000", "Cantidades mínimas", "mnuCantMinJer", Completo},
    {"02050600000000", "Casas productoras", "mnuLab", Completo},
    {"02060000000000", "Tablas de red de frío", "", Completo},
    {"02060100000000", "Tipos de equipos", "mnuTiposEqui", Completo},
    {"02070000000000", "Tablas de evaluación", "", Completo},
    {"02070100000000", "Grupos de edad", "mnuGEG", Completo},
    {"02070200000000", "Grupos de edad por vacuna", "mnuGrupE", Completo},
    {"02070300000000", "Rangos de cobertura por vacuna", "mnuRangos", Completo},

    // Reports
    {"03010000000000", "Reportes de vacunación", "", Reporte},
    {"03010100000000", "Reporte de usuarios", "mnuUT", Reporte},
    {"03010200000000", "Reporte de coberturas por vacuna", "mnuCober", Reporte},
    {"03010300000000", "Reporte de esquemas adecuados para la edad", "mnuEsqueTer", Reporte},
    {"03010400000000", "Reporte de población activa", "mnuPoH", Reporte},
    {"03010500000000", "Reporte de población sin vacunar", "mnuPobSinVac", Reporte},
    {"03010600000000", "Reporte de población vacunada", "mnuPoVacu", Reporte},
    {"03010700000000", "Reporte de gestantes", "mnuEmba", Reporte},
    {"03010800000000", "Reporte de vacunados por biológico específico", "mnuVacuXLote", Reporte},
    {"03010900000000", "Reporte de registro de vacunación", "mnuRIPS", Reporte},
    {"03011000000000", "Reporte de citas", "mnuCitas", Reporte},
    {"03011100000000", "Reporte de responsables de usuarios", "mnuRepResp", Reporte},
    {"03020000000000", "Reportes de contraindicaciones", "", Reporte},
    {"03020100000000", "Reporte de contraindicaciones registradas", "mnuContrai", Reporte},
    {"03040000000000", "Reportes de resúmenes mensuales", "", Reporte},
    {"03040100000000", "Reporte de dosis aplicadas", "mnuConsol", Reporte},
    {"03040200000000", "Reporte de movimiento de biológicos", "mnuResxBiol", Reporte},
    {"03040300000000", "Reporte de movimiento de jeringas", "mnuResJer", Reporte},
    {"03040400000000", "Reporte de esquemas terminados", "mnuResEsqTer", Reporte},
    {"03040500000000", "Reporte de instituciones sin resumen mensual", "mnuInstSinRes", Reporte},
    {"03040600000000", "Reporte de municipios sin resumen mensual", "mnuMpiosSinRes", Reporte},
    {"03040700000000", "Auditoría de resúmenes", "mnuAuditoria", Reporte},
    {"03050000000000", "Reportes de insumos", "", Reporte},
    {"03050100000000", "Reporte de kárdex", "mnuKardex", Reporte},
    {"03050200000000", "Reporte de inventario", "mnuInven", Reporte},
    {"03050300000000", "Reporte de insumos por vencerse", "mnuBiolPorVencer", Reporte},
    {"03050400000000", "Reporte de insumos vs mínimo", "mnuBiolMin", Reporte},
    {"03060000000000", "Reportes de población", "", Reporte},
    {"03060100000000", "Reporte de población oficial", "mnuPobl", Reporte},
    {"03060200000000", "Reporte de población afiliada", "mnuPobla_Afi", Reporte},
    {"03060300000000", "Reporte de municipios sin población oficial", "mnuMpiosSinPobOfi", Reporte},
    {"03060400000000", "Reporte de municipios sin población afiliada", "mnuMpiosSinPobAfi", Reporte},
    {"03070000000000", "Reportes de programación", "", Reporte},
    {"03070100000000", "Reporte de programación oficial", "mnuProgra", Reporte},
    {"03070200000000", "Reporte de programación afiliada", "mnuProgAfil", Reporte},
    {"03070300000000", "Reporte de municipios sin programación oficial", "mnuMpiosSinProgOfi", Reporte},
    {"03070400000000", "Reporte de municipios sin programación afiliada", "mnuMpiosSinProgAfi", Reporte},
    {"03080000000000", "Reportes de anexos técnicos", "", Reporte},
    {"03080100000000", "Reporte de inconsistencias de anexos 2", "mnuRepA2", Reporte},
    {"03090000000000", "Reportes de evaluación", "", Reporte},
    {"03090100000000", "Reporte de coberturas programáticas", "mnuCobProg", Reporte},
    {"03090200000000", "Reporte de continuidad vs deserción", "mnuConti_desercion", Reporte},
    {"03090300000000", "Reporte de manejo de insumos", "mnuManejoInsu", Reporte},
    {"03090400000000", "Reporte de evaluación de riesgos detallado", "mnuRiesgos", Reporte},
    {"03090500000000", "Reporte de evaluación de riesgos resumido", "mnuRescob", Reporte},
    {"03090600000000", "Reporte de series cronológicas", "mnuSeries", Reporte},

    // Utilities
    {"04010000000000", "Compactar base de datos", "mnuCompactar", Ver},
    {"04030000000000", "Importar", "", Grabar},
    {"04030100000000", "Importar usuarios e historias", "mnuImpUsu", Grabar},
    {"04030200000000", "Importar responsables de usuarios", "mnuImpRespU", Grabar},
    {"04030300000000", "Importar población", "mnuPobla", Grabar},
    {"04030400000000", "Importar resúmenes mensuales", "mnuImpResumen", Grabar},
    {"04030500000000", "Importar programación", "mnuImpProgra", Grabar},
    {"04030600000000", "Importar localidades", "mnuImpLocal", Grabar},
    {"04030700000000", "Importar areas", "mnuImpAreas", Grabar},
    {"04030800000000", "Importar puntos de mapas de países", "mnupm_p", Grabar},
    {"04030900000000", "Importar puntos de mapas de regiones", "mnupm_r", Grabar},
    {"04031000000000", "Importar puntos de mapas de departamentos", "mnupm_d", Grabar},
    {"04031100000000", "Importar puntos de mapas de subregiones", "mnupm_s", Grabar},
    {"04031200000000", "Importar puntos de mapas de municipios", "mnupm_m", Grabar},
    {"04031300000000", "Importar puntos de mapas de localidades", "mnupm_l", Grabar},
    {"04031400000000", "Importar puntos de mapas de areas", "mnupm_a", Grabar},
    {"04031500000000", "Importar equipos de red de frío", "mnuImpRFEq", Grabar},
    {"04031600000000", "Importar temperaturas de red de frío", "mnuImpRFTemp", Grabar},
    {"04031700000000", "Importar prestadoras (IPS)", "mnuImpIPS", Grabar},
    {"04031800000000", "Importar encabezados de movimiento de insumos", "mnuImpEncab", Grabar},
    {"04031900000000", "Importar movimiento de insumos", "mnuImpMvto", Grabar},
    {"04032000000000", "Importar series cronológicas", "mnuImSeries", Grabar},
    {"04032100000000", "Importar anexo técnico 2", "mnuImportarAnexo2", Grabar},
    {"04040000000000", "Exportar", "", Ver},
    {"04040100000000", "Exportar usuarios e historias", "mnuexporusr", Ver},
    {"04040200000000", "Exportar responsables de usuarios", "mnuExpRespU", Ver},
    {"04040300000000", "Exportar población", "mnuExpPob", Ver},
    {"04040400000000", "Exportar resúmenes mensuales", "mnuRM", Ver},
    {"04040500000000", "Exportar programación", "mnuExpProg", Ver},
    {"04040600000000", "Exportar localidades", "mnuExpLocali", Ver},
    {"04040700000000", "Exportar areas", "mnuExpAreas", Ver},
    {"04040800000000", "Exportar puntos de mapas de países", "mnuepm_p", Ver},
    {"04040900000000", "Exportar puntos de mapas de regiones", "mnuepm_r", Ver},
    {"04041000000000", "Exportar puntos de mapas de departamentos", "mnuepm_d", Ver},
    {"04041100000000", "Exportar puntos de mapas de subregiones", "mnuepm_s", Ver},
    {"04041200000000", "Exportar puntos de mapas de municipios", "mnuepm_m", Ver},
    {"04041300000000", "Exportar puntos de mapas de localidades", "mnuepm_L", Ver},
    {"04041400000000", "Exportar puntos de mapas de areas", "mnuepm_a", Ver},
    {"04041500000000", "Exportar red de frío", "mnuExpRF", Ver},
    {"04041600000000", "Exportar prestadores (IPS)", "mnuExpIPS", Ver},
    {"04041700000000", "Exportar movimiento de insumos", "mnuExpMI", Ver},
    {"04041800000000", "Exportar RIPS", "mnuexporrips", Ver},
    {"04041900000000", "Exportar series cronológicas", "mnuExpSeries", Ver},
    {"04042000000000", "Exportar resúmenes REDUREVAZ", "mnuExpResP1", Ver},
    {"04042100000000", "Exportar anexo técnico 2", "mnuExportarAnexo2", Ver},
    {"04050000000000", "Actualizaciones en lote", "", Grabar},
    {"04050100000000", "Actualizar edades y esquemas adecuados", "mnuActEDA", Grabar},
    {"04050200000000", "Copiar aplicaciones", "mnuCopiaAplic", Grabar},
    {"04060000000000", "Depurar información", "", Completo},
    {"04060100000000", "Depurar duplicidades en usuarios", "mnuDepDupli", Completo},
    {"04060200000000", "Depurar usuarios pasivos", "mnuDepUsPas", Completo},
    {"04060300000000", "Cambios de identificación", "mnuCamID", Completo},
    {"04060400000000", "Depurar citas", "mnuDepCitas", Completo},
    {"04060500000000", "Corregir fechas inconsistentes", "mnuCorregirFechasVac", Completo},
    {"04060600000000", "Depurar resúmenes de dosis aplicadas", "mnuDepResXVac", Completo},
    {"04060700000000", "Depurar resúmenes de movimiento de biológicos", "mnuDepResMoviBiol", Completo},
    {"04060800000000", "Depurar resúmenes de movimiento de jeringas", "mnuDepResMovJer", Completo},
    {"04060900000000", "Depurar resúmenes de esquemas terminados", "mnuDepResEsqTer", Completo},
    {"04061000000000", "Depurar red de frío (temperaturas)", "mnuDepRF", Completo},
    {"04061100000000", "Depurar insumos con saldos en cero", "mnuDepMovInsu", Completo},
    {"04061200000000", "Inicializar kárdex", "mnuDepInfoIPS", Completo},
    {"04061300000000", "Depurar programación", "mnuDepProg", Completo},
    {"04061400000000", "Depurar RIPS", "mnuDepRips", Completo},
    {"04061500000000", "Depurar información temporal", "mnuEliTempo", Completo},
    {"04061600000000", "Depurar usuarios sin historias", "mnuDepUsrsSinHist", Completo},
    {"04070000000000", "Homologación y cambios masivos", "", Grabar},
    {"04070100000000", "Homologar códigos", "mnuHomCod", Grabar},
    {"04070200000000", "Cambio masivo en datos de usuarios", "mnuCamMas", Grabar},
    {"04080000000000", "RIPS de procedimientos", "", Grabar},
    {"04080100000000", "Ajustar RIPS procedimientos", "mnuAjustesRips", Grabar},
    {"04080200000000", "Recuperar RIPS procedimientos", "mnuRecuRips", Grabar},
    {"04090000000000", "Recálculo de kárdex", "", Grabar},
    {"04090100000000", "Recalcular kárdex", "mnuReKardex", Grabar},
    {"04090200000000", "Recalcular dosis aplicadas", "mnuRecalDosis", Grabar},
    {"04100000000000", "Ver transacciones", "mnuTransac", Completo},

    // System
    {"05010000000000", "Seguridad", "", Grabar},
    {"05010100000000", "Perfiles de acceso", "mnuSegPerfiles", Admin},
    {"05010200000000", "Procesos por perfil", "mnuSegProc", Admin},
    {"05010300000000", "Usuarios del sistema", "mnuSegUsr", Admin},
    {"05010400000000", "Cambiar mi contraseña", "mnuCambiarClave", Grabar},
};

// Expands the table in its own order, which is also the order the processes are inserted in. The
// flags are derived from the class instead of being written row by row, so no row can allow
// deleting without allowing saving.
QList<ProcesoInicial> construirProcesos()
{
    QList<ProcesoInicial> lista;
    for (const Fila& f : kProcesos) {
        ProcesoInicial p;
        // Codes and menu names are plain ASCII, for which Latin-1 decoding is exact; the name on
        // the next line needs UTF-8 for its accents.
        p.codigo = QString::fromLatin1(f.codigo);
        p.nombre = QString::fromUtf8(f.nombre);
        p.opcionMenu = QString::fromLatin1(f.menu);
        p.reporte = f.clase == Reporte;
        p.soloAdmin = f.clase == Admin;
        // The classes listed here include both of those that set eliminar below. That inclusion is
        // what lets a single number stand for the rights: level 3 implies level 2, and level 2
        // implies level 1.
        p.actualizar = f.clase == Grabar || f.clase == Completo || f.clase == Admin;
        p.eliminar = f.clase == Completo || f.clase == Admin;
        lista.append(p);
    }
    return lista;
}

// The highest level a process offers: reports and processes without actions 1,
// processes that save 2, processes that also delete 3.
int nivelMaximo(const ProcesoInicial& p)
{
    // A report stops at 1 before the other flags are looked at, so it would stay at 1 even if its
    // class came to set them.
    if (p.reporte)
        return 1;
    // Tested before actualizar because a process that deletes also saves: the other way round, a
    // Completo process such as 02010100000000 would stop at 2 and no profile would get its delete
    // right.
    if (p.eliminar)
        return 3;
    return p.actualizar ? 2 : 1;
}

// True for the row that heads a group, where the ten digits after the first four are zeros:
// 01010000000000 is one, 01010100000000 is not. The comparison is with exactly ten characters, so
// a code of another length is not taken as first level.
bool esPrimerNivel(const QString& codigo) { return codigo.mid(4) == QLatin1String("0000000000"); }

// The level a profile gets on a process that is not of the first level.
int nivelSubproceso(const QString& perfil, const ProcesoInicial& p)
{
    // The first two digits, the menu the process belongs to; the daily-work and consultation
    // profiles are decided mostly by it.
    const QString menu = p.codigo.left(2);
    // Comes before the soloAdmin test on purpose: these two profiles are the ones that get the
    // administration processes, at level 3. After that test they would be refused them too.
    if (perfil == QLatin1String("00") || perfil == QLatin1String("01"))
        return nivelMaximo(p);
    // Comes before the rules by menu, so a reserved process stays refused whichever menu it is
    // placed in later.
    if (p.soloAdmin || p.soloSuper)
        return 0;
    // Its code is in menu 05, which the rules below grant to nobody, so without this exception
    // profiles 02 and 03 could not open the change of their own password. The level is 1, although
    // the process itself offers 2, and it also holds for a profile code that is not one of the
    // four.
    if (p.opcionMenu == QLatin1String("mnuCambiarClave"))
        return 1;
    if (perfil == QLatin1String("02")) {
        // Daily work: the tasks in full, the catalogues and reports to read,
        // the exports.
        if (menu == QLatin1String("01"))
            return nivelMaximo(p);
        // Level 1 opens and prints. A catalogue such as 02010100000000 offers 3, yet this profile
        // gets 1 on it.
        if (menu == QLatin1String("02") || menu == QLatin1String("03"))
            return 1;
        // The exports are the only group of the utilities menu this profile gets. The test is on
        // four digits because the menu alone (04) would also let in the imports and the purges.
        if (p.codigo.startsWith(QLatin1String("0404")))
            return 1;
        return 0;
    }
    // Unlike profile 02, the tasks are cut to level 1 here, and the catalogues and exports are
    // refused.
    if (perfil == QLatin1String("03")) {
        // Consultation: the tasks and the reports, to read only.
        if (menu == QLatin1String("01") || menu == QLatin1String("03"))
            return 1;
        return 0;
    }
    // A profile code not known here gets nothing beyond the password change granted above.
    return 0;
}

// Computes a profile's levels once, as process code to "1", "2" or "3"; a process without access
// has no entry. The result refers to an entry inside the cache, and adding another profile may
// move the entries, so it should be used at once, as nivelInicial does, and not kept.
const QHash<QString, QString>& nivelesIniciales(const QString& perfil)
{
    static QHash<QString, QHash<QString, QString>> cache;
    auto it = cache.find(perfil);
    if (it != cache.end())
        return *it;
    // The levels are constants of the program and do not read the database, so a cached result
    // needs no refreshing when the stored rights change.
    QHash<QString, QString> niveles;
    // Highest level granted so far within each group, keyed by the first four digits; a group with
    // nothing granted is absent and reads as 0.
    QHash<QString, int> maximoGrupo;
    // Records that a group has items even when the profile gets none of them, which maximoGrupo
    // cannot tell apart from a group that has no items at all.
    QHash<QString, bool> grupoConHijos;
    // The items go first, in a pass of their own, because the table lists the head of a group
    // before its items: in a single pass the group's highest level would still be 0 when its head
    // is reached.
    for (const ProcesoInicial& p : procesosIniciales()) {
        if (esPrimerNivel(p.codigo))
            continue;
        const int n = nivelSubproceso(perfil, p);
        grupoConHijos[p.codigo.left(4)] = true;
        // Level 0 is left out instead of stored as "0", so that an empty answer is the only form
        // of no access that callers have to test.
        if (n > 0) {
            niveles.insert(p.codigo, QString::number(n));
            maximoGrupo[p.codigo.left(4)] = qMax(maximoGrupo.value(p.codigo.left(4)), n);
        }
    }
    // Second pass, for the heads of groups. For profile 02, group 0501 has three items refused and
    // the password change at 1, so its head gets 1; group 0403 has every item refused, so its head
    // gets no entry and the whole group stays closed.
    for (const ProcesoInicial& p : procesosIniciales()) {
        if (!esPrimerNivel(p.codigo))
            continue;
        const QString grupo = p.codigo.left(4);
        // The level of the items is taken as it is, without limiting it to what the head's own
        // class offers: for profile 00 the head 05010000000000 is Grabar (2), but its
        // administration items give 3, and 3 is what it gets. Heads without items, such as
        // 04010000000000 and 04100000000000, stay at 0 except for profiles 00 and 01.
        int n = 0;
        if (grupoConHijos.value(grupo))
            n = maximoGrupo.value(grupo);  // a first-level process takes the highest level of its own
        else if (perfil == QLatin1String("00") || perfil == QLatin1String("01"))
            n = nivelMaximo(p);  // a first-level process that stands alone
        if (n > 0)
            niveles.insert(p.codigo, QString::number(n));
    }
    // insert returns an iterator to the entry just stored, so what is returned is the cached copy
    // and not the local one, which ends here.
    return *cache.insert(perfil, niveles);
}

}  // namespace

// The list is built on the first call and the same object is returned from then on, so the
// reference stays valid while the program runs.
const QList<ProcesoInicial>& procesosIniciales()
{
    static const QList<ProcesoInicial> lista = construirProcesos();
    return lista;
}

// The fields are code, name, administrator and super, in that order. The last is false in all
// four. The codes are also written as literals in nivelSubproceso and nivelesIniciales, so a
// profile added here gets only the password change and its group until rules are added there.
const QList<PerfilInicial>& perfilesIniciales()
{
    static const QList<PerfilInicial> lista{
        {QStringLiteral("00"), QStringLiteral("ADMINISTRADOR IPS"), true, false},
        {QStringLiteral("01"), QStringLiteral("ADMINISTRADOR"), true, false},
        {QStringLiteral("02"), QStringLiteral("OPERADOR"), false, false},
        {QStringLiteral("03"), QStringLiteral("CONSULTA"), false, false},
    };
    return lista;
}

// Level of a profile on a process, as "1", "2" or "3", or an empty string when it has none or the
// process code is unknown. For 01010100000000, profile 02 gets "3" and profile 03 gets "1"; for
// 02010100000000, profile 03 gets an empty string.
QString nivelInicial(const QString& codPerfil, const QString& codProceso)
{
    return nivelesIniciales(codPerfil).value(codProceso);
}

// Inserts what is missing and leaves existing rows as they are, including names and flags changed
// since. A right whose row was deleted counts as missing, so another run inserts it again; to keep
// a right withdrawn across runs, its row has to stay with the flags turned off. Returns true only
// when every read and insert succeeded and the transaction was confirmed.
bool DatosInicialesSeguridad(Conexion& c)
{
    Transaccion tx(c);
    if (!tx.iniciada())
        return false;
    // Falls to false at the first failed read and stays there, because existe can only answer
    // whether there is a row.
    bool ok = true;
    // Whether the query finds a row. A failed read also comes back without one, so callers test ok
    // before inserting; otherwise an unreadable table would be taken for an empty one.
    const auto existe = [&](const QString& sql, const QVariantList& v) {
        bool bien = true;
        const bool hay = c.primeraFila(sql, v, &bien).has_value();
        ok = ok && bien;
        return hay;
    };

    // Profiles and processes are written before the rights, so that each row of tblProcesosXPerfil
    // names a profile and a process already present.
    for (const PerfilInicial& p : perfilesIniciales()) {
        if (existe(QStringLiteral("SELECT strCodPerfil FROM tblPerfiles WHERE strCodPerfil = ?"), {p.codigo}))
            continue;
        // The ok test runs first and stops the insert when the lookup just above failed. Returning
        // here leaves the transaction unconfirmed.
        if (!ok || !c.ejecutar(QStringLiteral("INSERT INTO tblPerfiles (strCodPerfil, strNomPerfil, logAdmin, "
                                              "logSuper) VALUES (?, ?, ?, ?)"),
                               {p.codigo, p.nombre, p.admin, p.super}))
            return false;
    }

    for (const ProcesoInicial& p : procesosIniciales()) {
        if (existe(QStringLiteral("SELECT strCodProceso FROM tblProcesos WHERE strCodProceso = ?"), {p.codigo}))
            continue;
        // A process without a menu item stores NULL, typed as a string, instead of an empty text,
        // so a search for such rows has to use IS NULL.
        if (!ok || !c.ejecutar(QStringLiteral("INSERT INTO tblProcesos (strCodProceso, strNomProceso, "
                                              "strNomOpion_Menu, logSolo_Admin, logSolo_Super, logReporte, "
                                              "logActualizar, logEliminar) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               {p.codigo, p.nombre,
                                p.opcionMenu.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : p.opcionMenu,
                                p.soloAdmin, p.soloSuper, p.reporte, p.actualizar, p.eliminar}))
            return false;
    }

    // Goes through every pair of profile and process. The rights depend on the profile's code
    // alone: a profile already stored under code 02 gets the rights of 02 whatever its name and
    // flags are now.
    for (const PerfilInicial& perfil : perfilesIniciales()) {
        for (const ProcesoInicial& p : procesosIniciales()) {
            const QString nivel = nivelInicial(perfil.codigo, p.codigo);
            // No level means no row at all, not a row with everything turned off.
            if (nivel.isEmpty())
                continue;
            if (existe(QStringLiteral("SELECT strCodProceso FROM tblProcesosXPerfil WHERE strCodPerfil = ? "
                                      "AND strCodProceso = ?"),
                       {perfil.codigo, p.codigo}))
                continue;
            // Turns the level into flags. Opening and printing come with any level, saving from 2
            // and deleting from 3: level 2 gives open, save and print, and level 1 gives open and
            // print.
            const int n = nivel.toInt();
            if (!ok || !c.ejecutar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, "
                                                  "logAbrir, logActualizar, logEliminar, logImprimir) "
                                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                                   {perfil.codigo, p.codigo, true, n >= 2, n >= 3, true}))
                return false;
        }
    }

    // The installation's initial account: an administrator with no password yet.
    if (!existe(QStringLiteral("SELECT NombreUsuario FROM Usuarios WHERE NombreUsuario = ?"),
                {QStringLiteral("VAKELOR")})) {
        // Reached only when no account has this name, so one already there keeps its password,
        // profile and institution. The password and the institution go in as NULL, and code 01 is
        // a profile the first loop has made sure exists.
        if (!ok || !c.ejecutar(QStringLiteral("INSERT INTO Usuarios (Clave, NombreUsuario, NombreCompleto, Inicio, "
                                              "strCodPerfil, logEnLinea, strCodIPS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                               {QVariant(QMetaType::fromType<QString>()), QStringLiteral("VAKELOR"),
                                QStringLiteral("ADMINISTRADOR VAKELOR"), false, QStringLiteral("01"), false,
                                QVariant(QMetaType::fromType<QString>())}))
            return false;
    }
    // A read that failed without an insert after it is caught here, and in that case confirmar is
    // not called. Otherwise the answer is that of the commit itself.
    return ok && tx.confirmar();
}

// The same work on the program's shared connection.
bool DatosInicialesSeguridad() { return DatosInicialesSeguridad(gConexion); }

}  // namespace vk
