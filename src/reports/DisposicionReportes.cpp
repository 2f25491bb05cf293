/*
 * Describes, for a report number, how the controls of the report request window are arranged: the
 * geography groups, the grid cells, the keyboard order, and the captions, bold labels and hidden
 * controls that differ per report. It only produces names and positions as a value; no widget is
 * touched here. disposicionReporte picks a branch by number, builds the common part through base,
 * then adds the report's own exceptions and finally what every report shares. The small helpers
 * keep the tables short, and the constant geography lists are shared by several branches, so
 * editing one changes each report that uses it.
 */
#include "DisposicionReportes.h"

#include <initializer_list>

namespace vk {

namespace {

using Celdas = QList<CeldaDisposicion>;

// Decodes the names as UTF-8 because some, such as "txtAño_Ini", hold a letter outside ASCII. The
// source must stay in that encoding, or these names would no longer equal the same names written
// elsewhere.
QStringList L(std::initializer_list<const char*> nombres)
{
    QStringList l;
    for (const char* n : nombres)
        l << QString::fromUtf8(n);
    return l;
}

// Rows and columns count from 0 and the spans default to one cell: C("fraInstitucion", 0, 0, 3)
// fills rows 0 to 2 of column 0. The values are passed by position, so their order must follow the
// members of CeldaDisposicion.
CeldaDisposicion C(const char* nombre, int fila, int columna, int filas = 1, int columnas = 1, bool oculta = false)
{
    return {QString::fromUtf8(nombre), fila, columna, filas, columnas, oculta};
}

// The same cell with `oculta` set: the layout still records where the control goes, but marks it
// as hidden.
CeldaDisposicion H(const char* nombre, int fila, int columna, int filas = 1, int columnas = 1)
{
    return C(nombre, fila, columna, filas, columnas, true);
}

// The keyboard orders the layouts start from.
QStringList tabulacion(int juego)
{
    // The sets hold 12, 11, 12 and 4 names, and the calls below pass those sizes as the position
    // from which to append. Adding or removing a name here therefore means revising the positions
    // of the reports that use the set. An unknown set gives an empty order.
    switch (juego) {
    case 1:
        return L({"cmbPais", "cmbDepto", "cmbMpio", "optUrbana", "optRural", "cmbLocali", "cmbArea", "cmbRegimen",
                  "cmbEPS", "cmbEtnia", "cmbGrupoPob", "cmbConglomerado"});
    case 2:
        return L({"cmbPais", "cmbRegiones", "cmbDepto", "cmbSubReg", "cmbMpio", "optUrbana", "optRural", "cmbLocali",
                  "cmbArea", "cmbRegimen", "cmbEPS"});
    case 3:
        return L({"cmbPais", "cmbRegiones", "cmbDepto", "cmbSubReg", "cmbMpio", "cmbIPS", "cmbRegimen", "cmbEPS",
                  "txtAño_Res", "txtMes_Res", "txtAño_Res_Hasta", "txtMes_Res_Hasta"});
    case 4:
        return L({"cmbPais", "cmbRegiones", "cmbDepto", "cmbSubReg"});
    default:
        return {};
    }
}

// A set, then the report's own positions: each control given a position moves
// the ones behind it one place on.
QStringList tabulacion(int juego, int pos, std::initializer_list<const char*> luego)
{
    // Position 12 on set 1 appends after "cmbConglomerado". Position 9 with "cmbEtnia",
    // "cmbGrupoPob" and "cmbConglomerado" first puts these three back at 9, 10 and 11, where they
    // already stood, and the next names follow from 12.
    QStringList l = tabulacion(juego);
    for (const char* n : luego) {
        const QString s = QString::fromUtf8(n);
        // Taking the name out before inserting it keeps every control in the order once, even when
        // the set already had it.
        l.removeAll(s);
        // Removing a name shortens the list, so the position may then lie past its end; the clamp
        // turns that into an append. The cast gives qMin two arguments of the same type whatever
        // integer type size() returns.
        l.insert(qMin(pos, int(l.size())), s);
        ++pos;
    }
    return l;
}

// The person and population lists: the geography without region and subregion,
// social security with ethnicity, population group and conglomerate beside it.
const QList<QStringList> kGeoPersonas{L({"cmbPais", "cmbDepto", "cmbMpio"}), L({"fraZona", "cmbLocali", "cmbArea"})};
// The geography names the frame "fraZona", while the keyboard orders name the options "optUrbana"
// and "optRural". These lists are built during start-up, so disposicionReporte must not be called
// from the initialiser of a global in another source file.
const QList<QStringList> kGeoDiseno{L({"cmbPais", "cmbRegiones", "cmbDepto", "cmbSubReg"}),
                                    L({"cmbMpio", "fraZona", "cmbLocali", "cmbArea"})};
const QList<QStringList> kGeoResumen{L({"cmbPais", "cmbRegiones", "cmbDepto", "cmbSubReg", "cmbMpio"}), L({"cmbIPS"})};
const QList<QStringList> kGeoInsumos{L({"cmbPais", "cmbDepto"}), L({"cmbMpio", "cmbIPS"})};
// A single group without municipality; report 91 needs one and so spells out its own geography.
const QList<QStringList> kGeoEvaluacion{L({"cmbPais", "cmbRegiones", "cmbDepto", "cmbSubReg"})};

// The common block fills rows 0 to 2 of columns 0 and 1. A report's own cells must therefore start
// at column 2 or at row 3, unless they are hidden ones meant to take the place of a common frame.
Celdas personas(const Celdas& propias)
{
    Celdas c{C("fraInstitucion", 0, 0, 3), C("fraEtnia", 0, 1), C("fraGrupoPob", 1, 1), C("fraConglomerado", 2, 1)};
    return c + propias;
}

// Captions, bold labels, hidden controls and the two flags keep their defaults, for the caller to
// fill in afterwards.
DisposicionReporte base(const QList<QStringList>& geo, const Celdas& celdas, const QStringList& tabs)
{
    DisposicionReporte d;
    d.geografia = geo;
    d.celdas = celdas;
    d.tabulacion = tabs;
    return d;
}

}  // namespace

// Matches whole numbers, not families: 19 and 193 are listed one by one, and any number not listed
// answers false. Each number listed also has its own branch in disposicionReporte, so the default
// layout never carries the flag.
bool reporteConBloqueo(int numero)
{
    switch (numero) {
    case 19: case 20: case 43: case 44: case 47: case 61: case 62: case 63: case 64: case 84: case 193:
        return true;
    default:
        return false;
    }
}

// Each branch assigns `d` as a whole through base, so captions, bold labels and hidden controls
// have to be added after that assignment; anything set earlier would be lost. Any number without a
// branch gets the default design layout.
DisposicionReporte disposicionReporte(int numero)
{
    DisposicionReporte d;
    const QStringList negritasGeo = L({"lblPais"});
    switch (numero) {
    case 11: case 111: case 112: case 113: case 114: case 21:
        d = base(kGeoPersonas,
                 personas({C("fraPeriodo", 0, 2, 2), C("fraGrupoEdad", 2, 2), C("fraTipoUsr", 3, 0, 1, 2),
                           C("fraUsrActivos", 3, 2)}),
                 tabulacion(1, 9, {"cmbEtnia", "cmbGrupoPob", "cmbConglomerado", "txtDia_Ini", "txtMes_Ini",
                                "txtAño_Ini", "txtDia_Fin", "txtMes_Fin", "txtAño_Fin", "cmbGrupoEdad"}));
        d.titulos[QStringLiteral("fraPeriodo")] = QStringLiteral("Nacidos en...");
        d.ocultas << QStringLiteral("optTipoU_3");
        break;
    // "fraMapa" has exactly the cells of "fraInstitucion" (column 0, rows 0 to 2), so the hidden
    // mark is what keeps the two from overlapping. The row 3 frames and "fraForma" are hidden too,
    // yet their controls already have their place in the keyboard order.
    case 12: case 13: case 121: case 131:
        d = base(kGeoPersonas,
                 personas({C("fraDetalles", 0, 2), H("fraForma", 1, 2), H("fraVacuna", 3, 0), H("fraGrupoEdad_Ter", 3, 1),
                           H("fraAplic", 3, 2), H("fraMapa", 0, 0, 3)}),
                 tabulacion(1, 9, {"cmbEtnia", "cmbGrupoPob", "cmbConglomerado", "optDetalle", "optResumen", "optMapa",
                                "cmbVac", "cmbGrupoEdad_Ter", "cmbTipoAplic", "cmbNumAplic", "cmbVac_Mapa",
                                "cmbGEdad_Mapa"}));
        // Replacing the cells drops the detail, form and map frames, the hidden ones included. The
        // keyboard order is emptied with them because it names controls of those frames; the
        // geography of the group stays.
        if (numero == 131) {
            // opened as 131 it shows the person lists' common block alone
            d.celdas = personas({});
            d.tabulacion.clear();
        }
        break;
    case 14:
        d = base(kGeoPersonas, personas({C("fraMapaEsq", 0, 2), C("fraGrupoEdad_Ter", 1, 2, 2)}),
                 tabulacion(1, 12, {"optFormaRep_0", "optFormaRep_1", "cmbGrupoEdad_Ter"}));
        d.titulos[QStringLiteral("optFormaRep_0")] = QStringLiteral("Totales");
        d.titulos[QStringLiteral("optFormaRep_1")] = QStringLiteral("Mapa");
        break;
    case 15:
        d = base(kGeoPersonas, personas({C("fraGrupoEdad", 0, 2)}), tabulacion(1, 12, {"cmbGrupoEdad"}));
        break;
    case 16: case 17:
        d = base(kGeoPersonas, personas({C("fraVacuna", 0, 2), C("fraGrupoEdadXVac", 1, 2)}),
                 tabulacion(1, 12, {"cmbVac", "cmbGrupoEdadXVac"}));
        d.negritas << QStringLiteral("fraVacuna") << QStringLiteral("fraGrupoEdadXVac");
        break;
    case 18:
        d = base(kGeoPersonas, personas({C("fraMesesEmb", 0, 2)}), tabulacion(1, 12, {"txtMesesEmb"}));
        break;
    // No shared set fits here: set 1 has the zone, locality and area, which this geography leaves
    // out, and lacks "cmbIPS". The order is therefore written in full.
    case 19:
        d = base({L({"cmbPais", "cmbDepto", "cmbMpio"}), L({"cmbIPS"})},
                 personas({C("fraPeriodo", 0, 2, 2), C("cmbBiol", 2, 2), C("fraGrupoEdad", 3, 0), C("fraVacuna", 3, 1),
                           C("fraAplic", 3, 2), C("cmbVacunador", 4, 0)}),
                 L({"cmbPais", "cmbDepto", "cmbMpio", "cmbIPS", "cmbRegimen", "cmbEPS", "cmbEtnia", "cmbGrupoPob",
                    "cmbConglomerado", "txtDia_Ini", "txtMes_Ini", "txtAño_Ini", "txtDia_Fin", "txtMes_Fin",
                    "txtAño_Fin", "cmbBiol", "cmbGrupoEdad", "cmbVac", "cmbTipoAplic", "cmbNumAplic"}));
        d.titulos[QStringLiteral("lblIPS")] = QStringLiteral("Institución Prestadora");
        d.negritas << QStringLiteral("lblDepto") << QStringLiteral("lblMpio") << QStringLiteral("lblIPS");
        break;
    case 20:
        d = base({L({"cmbPais", "cmbDepto", "cmbMpio", "cmbIPS"}), L({"fraZona", "cmbLocali", "cmbArea"})},
                 personas({C("fraPeriodo", 0, 2, 2), C("fraVacuna", 2, 2), C("fraTipoUsr", 3, 0, 1, 2),
                           C("fraGrupoEdad", 3, 2)}),
                 tabulacion(1, 12, {"txtDia_Ini", "txtMes_Ini", "txtAño_Ini", "txtDia_Fin", "txtMes_Fin", "txtAño_Fin",
                                "cmbVac", "cmbGrupoEdad"}));
        d.titulos[QStringLiteral("lblIPS")] = QStringLiteral("Institución Prestadora");
        // The user type frame serves here as the appointment filter, with options 0 to 3
        // recaptioned and option 4 hidden. The control names do not change, so what "optTipoU_1"
        // means depends on the report number. Reports 11, 111 to 114 and 21 hide option 3 instead.
        d.titulos[QStringLiteral("fraTipoUsr")] = QStringLiteral("Tipo Citas");
        d.titulos[QStringLiteral("optTipoU_0")] = QStringLiteral("Todas");
        d.titulos[QStringLiteral("optTipoU_1")] = QStringLiteral("Pendientes");
        d.titulos[QStringLiteral("optTipoU_2")] = QStringLiteral("Cumplidas");
        d.titulos[QStringLiteral("optTipoU_3")] = QStringLiteral("Incumplidas");
        d.ocultas << QStringLiteral("optTipoU_4");
        break;
    // "cmbIPS2" is a separate control from the "cmbIPS" of the geography in other reports, with
    // its own label "lblIPS2". It stands in the grid, so it follows the period fields in the
    // keyboard order.
    case 193:
        d = base(kGeoPersonas,
                 personas({C("fraPeriodo", 0, 2, 2), C("fraVacunadosPor", 2, 2), C("cmbIPS2", 3, 0, 1, 2),
                           C("cmbBiol", 3, 2), C("cmbVacunador", 4, 0, 1, 2), C("cmbLotes", 4, 2)}),
                 tabulacion(1, 12, {"txtDia_Ini", "txtMes_Ini", "txtAño_Ini", "txtDia_Fin", "txtMes_Fin", "txtAño_Fin",
                                "cmbIPS2", "cmbBiol", "cmbVacunador", "cmbLotes"}));
        d.negritas << QStringLiteral("fraPeriodo") << QStringLiteral("lblBiol");
        d.titulos[QStringLiteral("lblIPS2")] = QStringLiteral("Institución Prestadora");
        break;
    case 22:
        d = base(kGeoDiseno, {C("fraInstitucion", 0, 0), C("cmbContrain", 0, 1, 1, 2)}, tabulacion(2, 11, {"cmbContrain"}));
        break;
    case 41:
        d = base(kGeoResumen,
                 {C("fraInstitucion", 0, 0, 3), C("fraPeriodo_Resumen", 0, 1, 3), C("fraTipoResumen", 0, 2),
                  C("fraOfi_Pri", 1, 2), C("fraVacuna", 2, 2), C("fraEtnia", 3, 0, 1, 2), C("fraGrupoPob", 3, 2),
                  C("fraFormaEvaluacion", 4, 0, 1, 3), H("fraGrupoEdad_Ter", 5, 2)},
                 tabulacion(3, 12, {"cmbVac"}));
        // "fraOfi_Pri" is reused under a different caption in reports 41, 43, 44, 61 to 64 and 84.
        // Only here are its two options recaptioned as well.
        d.titulos[QStringLiteral("fraOfi_Pri")] = QStringLiteral("Tipo Vacuna");
        d.titulos[QStringLiteral("optOfi")] = QStringLiteral("KEV");
        d.titulos[QStringLiteral("optPri")] = QStringLiteral("NO KEV");
        d.ocultas << QStringLiteral("optFormaEvalua_1") << QStringLiteral("optFormaEvalua_2");
        break;
    case 43: case 44:
        // The empty list adds nothing, so the keyboard order is set 3 as it stands. "cmbBiol" is
        // hidden but keeps the cell under "fraOfi_Pri", beside the second row of the period frame.
        d = base(kGeoResumen,
                 {C("fraPeriodo_Resumen", 0, 0, 2), C("fraOfi_Pri", 0, 1), C("fraTipoResumen", 0, 2),
                  H("cmbBiol", 1, 1), C("fraFormaEvaluacion", 2, 0, 1, 3)},
                 tabulacion(3, 12, {}));
        d.titulos[QStringLiteral("fraOfi_Pri")] =
            numero == 43 ? QStringLiteral("Tipo de Biológicos") : QStringLiteral("Tipo de Jeringas");
        d.titulos[QStringLiteral("optFormaEvalua_1")] = QStringLiteral("Detallado Municipios por Departamento");
        d.titulos[QStringLiteral("optFormaEvalua_2")] = QStringLiteral("Detallado Prestadoras por Municipio");
        // Hides "optFormaEvalua_3" to "optFormaEvalua_6", leaving options 1 and 2, which were just
        // given their captions, in view.
        for (int i = 3; i <= 6; ++i)
            d.ocultas << QStringLiteral("optFormaEvalua_%1").arg(i);
        break;
    case 47:
        d = base(kGeoResumen,
                 {C("fraInstitucion", 0, 0), C("fraPeriodo_Resumen", 0, 1), C("fraTipoResumen", 0, 2),
                  C("fraEtnia", 1, 0, 1, 2), C("fraGrupoPob", 1, 2)},
                 tabulacion(3, 12, {}));
        break;
    // Year and month belong to the geography group here, so "fraTipoR" is the only cell of the
    // grid. The family of 46 has the same form without the municipality.
    case 45: case 451: case 453: case 454: case 455:
        d = base({L({"cmbPais", "cmbDepto", "cmbMpio", "txtAño_Prog", "txtMes"})}, {C("fraTipoR", 0, 0)},
                 L({"cmbPais", "cmbDepto", "cmbMpio", "txtAño_Prog", "txtMes"}));
        d.negritas << QStringLiteral("lblAño_Prog") << QStringLiteral("lblMes") << QStringLiteral("fraTipoR");
        break;
    case 46: case 461: case 462: case 463: case 464:
        d = base({L({"cmbPais", "cmbDepto", "txtAño_Prog", "txtMes"})}, {C("fraTipoR", 0, 0)},
                 L({"cmbPais", "cmbDepto", "txtAño_Prog", "txtMes"}));
        d.negritas << QStringLiteral("lblAño_Prog") << QStringLiteral("lblMes") << QStringLiteral("fraTipoR");
        break;
    case 51:
        // the place alone, in a frame without caption
        d = base(kGeoInsumos, {}, {});
        // Stores an empty caption on purpose: an entry with no text differs from having no entry,
        // which would leave the frame's own caption alone.
        d.titulos[QStringLiteral("fraGeografica")] = QString();
        d.negritas << QStringLiteral("lblDepto");
        break;
    case 61: case 62: case 63: case 64: {
        // This is the complete form for 62. Report 61 adds to it, while 63 and 64 replace it.
        Celdas c{C("fraBiolJer", 0, 0), C("cmbBiol", 0, 1), C("fraOfi_Pri", 1, 0), C("cmbLotes", 1, 1)};
        QStringList t = L({"cmbPais", "cmbDepto", "cmbMpio", "cmbIPS", "optTipoInsu_0", "optTipoInsu_1", "cmbBiol",
                           "optOfi", "optPri", "cmbLotes"});
        if (numero == 61) {
            c << C("fraPeriodo", 2, 0) << C("fraConcepto", 2, 1) << C("fraTipoMvto", 3, 0) << C("fraTipoKardex", 3, 1);
            t << L({"txtDia_Ini", "txtMes_Ini", "txtAño_Ini", "txtDia_Fin", "txtMes_Fin", "txtAño_Fin"});
        } else if (numero >= 63) {
            // Both lists are replaced together, so that "cmbBiol" and "cmbLotes" leave the grid
            // and the keyboard order alike. A control dropped from just one of them would be out
            // of step with the other.
            c = {C("fraBiolJer", 0, 0), C("fraOfi_Pri", 0, 1)};
            t = L({"cmbPais", "cmbDepto", "cmbMpio", "cmbIPS", "optTipoInsu_0", "optTipoInsu_1", "optOfi", "optPri"});
        }
        d = base(kGeoInsumos, c, t);
        // These captions are set for all four reports, even where the control has no cell, as with
        // "fraPeriodo" in 62, 63 and 64.
        d.titulos[QStringLiteral("lblBiol")] = QStringLiteral("Insumo");
        d.titulos[QStringLiteral("fraOfi_Pri")] = QStringLiteral("Procedencia");
        d.titulos[QStringLiteral("fraPeriodo")] = QStringLiteral("Período (dd/mm/aaaa)");
        d.titulos[QStringLiteral("lblFecNacim")] = QStringLiteral("Desde");
        d.titulos[QStringLiteral("Label3")] = QStringLiteral("Hasta");
        d.negritas << QStringLiteral("fraPeriodo") << QStringLiteral("lblDepto") << QStringLiteral("lblMpio")
                   << QStringLiteral("lblIPS");
        break;
    }
    case 81:
        d = base({L({"cmbPais", "cmbDepto", "cmbSubReg", "cmbMpio"})},
                 {C("fraInstitucion", 0, 0, 2), C("fraPeriodo_Resumen", 0, 1, 2), C("fraVacuna", 0, 2),
                  H("fraGrupoEdad_Ter", 1, 2), H("fraAplic", 2, 2), C("fraFormaEvaluacion", 3, 0, 1, 3)},
                 tabulacion(3, 12, {"optFormaRep_0", "optFormaRep_1"}));
        // Options 3 to 5 stay in view here, unlike in reports 43 and 44, which hide 3 to 6.
        for (int i : {1, 2, 6})
            d.ocultas << QStringLiteral("optFormaEvalua_%1").arg(i);
        break;
    case 83:
        d = base({L({"cmbPais", "cmbDepto", "cmbMpio", "cmbIPS"})},
                 {C("fraInstitucion", 0, 0), C("fraPeriodo_Resumen", 0, 1)}, tabulacion(3, 12, {}));
        break;
    case 84:
        d = base({L({"cmbPais", "cmbRegiones", "cmbDepto", "cmbSubReg"}), L({"cmbMpio", "cmbIPS"})},
                 {C("fraPeriodo_Resumen", 0, 0), C("fraOfi_Pri", 0, 1)}, tabulacion(3, 12, {"optOfi", "optPri"}));
        d.titulos[QStringLiteral("fraOfi_Pri")] = QStringLiteral("Tipo de insumos");
        break;
    case 88:
        d = base(kGeoEvaluacion,
                 {C("fraPeriodo_Resumen", 0, 0), C("fraRiesgos", 0, 1), C("fraVacuna", 0, 2), C("cmbGEdadProg", 1, 2),
                  C("fraMapaEsq", 1, 0)},
                 // the class options in the order they stand, from the lowest risk to the highest
                 tabulacion(4, 4, {"txtAño_Res", "txtMes_Res", "txtAño_Res_Hasta", "txtMes_Res_Hasta", "optCob_0",
                                "optCob_2", "optCob_1", "optCob_3", "cmbVac", "cmbGEdadProg", "optFormaRep_0",
                                "optFormaRep_1"}));
        d.titulos[QStringLiteral("fraVacuna")] = QStringLiteral("Vacunas Programadas");
        d.titulos[QStringLiteral("optFormaRep_1")] = QStringLiteral("Mapa");
        // The suffix is not the rank: "optCob_2" is the low risk and "optCob_1" the high one. Code
        // that reads the chosen option must go by these captions and not by numeric order.
        d.titulos[QStringLiteral("optCob_0")] = QStringLiteral("Utiles");
        d.titulos[QStringLiteral("optCob_2")] = QStringLiteral("Bajo Riesgo");
        d.titulos[QStringLiteral("optCob_1")] = QStringLiteral("Alto Riesgo");
        d.titulos[QStringLiteral("optCob_3")] = QStringLiteral("Criticas");
        d.negritas << QStringLiteral("lblGEdadProg") << QStringLiteral("fraRiesgos");
        break;
    case 89:
        // "fraVac" takes the whole width of row 1. The keyboard goes from the list "lstVac_Disp"
        // through the four buttons to "lstVac_Sel".
        d = base(kGeoEvaluacion,
                 {C("fraPeriodo_Resumen", 0, 0), C("fraCob", 0, 1), C("cmbGEdadProg", 0, 2), C("fraVac", 1, 0, 1, 3)},
                 tabulacion(4, 4, {"txtAño_Res", "txtMes_Res", "txtAño_Res_Hasta", "txtMes_Res_Hasta", "optCob_Res_0",
                                "optCob_Res_1", "optCob_Res_2", "optCob_Res_3", "cmbGEdadProg", "lstVac_Disp",
                                "cmdAdi1_Vac", "cmdAdiT_Vac", "cmdEli1_Vac", "cmdEliT_Vac", "lstVac_Sel"}));
        d.titulos[QStringLiteral("fraVac")] = QStringLiteral("Vacunas Programadas");
        d.titulos[QStringLiteral("optCob_Res_3")] = QStringLiteral("Criticas");
        d.negritas << QStringLiteral("lblGEdadProg");
        break;
    case 91:
        // Set 4 ends at the subregion, so "cmbMpio" is inserted at position 4, right after it and
        // before the period fields.
        d = base({L({"cmbPais", "cmbRegiones", "cmbDepto", "cmbSubReg"}), L({"cmbMpio"})},
                 {C("fraPeriodo_Resumen", 0, 0), C("fraVacuna", 0, 1)},
                 tabulacion(4, 4, {"cmbMpio", "txtAño_Res", "txtMes_Res", "txtAño_Res_Hasta", "txtMes_Res_Hasta", "cmbVac"}));
        break;
    default:
        d = base(kGeoDiseno, {C("fraInstitucion", 0, 0)}, {});
        // Only this branch sets `deDiseno`, so the flag tells a caller that the number has no
        // layout of its own. The keyboard order is empty here.
        d.deDiseno = true;
        break;
    }
    // Added after the switch because every branch overwrites `d`; placed before it, the bold
    // "lblPais" and the flag below would be lost.
    d.negritas << negritasGeo;
    d.bloqueo = reporteConBloqueo(numero);
    return d;
}

}  // namespace vk
