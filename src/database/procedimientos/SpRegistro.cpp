// The registry of persons and doses: the person, the responsible adult, the
// extra conglomerates and the dose record.
#include "Ejecucion.h"

namespace vk {

using namespace procedimientos;

namespace {

// ---------------------------------------------------------------- the person

const QList<Parametro> kParamPersona{
    texto("CodPais", 3),       texto("codRegion", 2),   texto("CodDepto", 2),        texto("CodSubReg", 2),
    texto("CodMpio", 3),       texto("CodLocali", 4),   texto("CodArea", 6),         texto("CodAdmin", 6),
    texto("CodTipoUsr", 1),    texto("NumDocAnt", 20),  texto("CodTipoIdAnt", 2),    clave(texto("NumDoc", 20)),
    clave(texto("CodTipoId", 2)),     texto("Nombre1", 20),    texto("Nombre2", 20),        texto("Apellido1", 30),
    texto("Apellido2", 30),    texto("FecNac", 10),     texto("UnidadMediEdad", 1),  entero16("ValorEdad"),
    texto("Sexo", 1),          logico("Embarazada"),    entero16("MesesEmb"),        texto("FUM", 10),
    texto("Zona", 1),          texto("FechIngreso", 10), texto("FechAct", 10),       texto("dirUsu", 50),
    texto("TelsUsu", 20),      logico("UsrActivo"),     texto("CodConglomerado", 6), entero16("CodEtnia"),
    entero16("CodGrupoPob"),   texto("NomPadres", 100), texto("Observaciones", 100),
};

// Every column of the person that the procedures write, in table order
// (NumDocAnt and CodTipoIdAnt only find the row to rewrite).
Campos camposPersona(const Valores& v)
{
    // Writes 33 of the 35 person parameters. Both the insert and the update use this one mapping,
    // so a column added here is written by both. NumDoc and CodTipoId are included, which is what
    // lets an update change the identity itself.
    return campos(v, {
                         {"NumDoc", "strNumDoc"},
                         {"CodTipoId", "strCodTipoId"},
                         {"CodTipoUsr", "strCodTipoUsr"},
                         {"Nombre1", "strNombre1"},
                         {"Nombre2", "strNombre2"},
                         {"Apellido1", "strApellido1"},
                         {"Apellido2", "strApellido2"},
                         {"CodPais", "strCodPais"},
                         {"codRegion", "strCodRegion"},
                         {"CodDepto", "strCodDepto"},
                         {"CodSubReg", "strCodSubReg"},
                         {"CodMpio", "strCodMpio"},
                         {"CodLocali", "strCodLocali"},
                         {"CodArea", "strCodArea"},
                         {"Zona", "strZona"},
                         {"CodAdmin", "strCodAdmin"},
                         {"FecNac", "dtmFecNac"},
                         {"UnidadMediEdad", "strUnidadMediEdad"},
                         {"ValorEdad", "intValorEdad"},
                         {"Sexo", "strSexo"},
                         {"Embarazada", "logEmbarazada"},
                         {"FUM", "dtmFUM"},
                         {"MesesEmb", "intMesesEmb"},
                         {"FechIngreso", "dtmFechIngreso"},
                         {"FechAct", "dtmFechAct"},
                         {"dirUsu", "strDirUsu"},
                         {"TelsUsu", "strTelsUsu"},
                         {"CodConglomerado", "strCodConglomerado"},
                         {"UsrActivo", "logUsrActivo"},
                         {"CodEtnia", "strCodEtnia"},
                         {"CodGrupoPob", "strCodGrupoPob"},
                         {"NomPadres", "strNomPadres"},
                         {"Observaciones", "strObservaciones"},
                     });
}

// NumDocAnt and CodTipoIdAnt are accepted because the parameter list is shared with the update,
// but nothing in this body reads them: a new person has no former row to find.
const Definicion kIngresarUsrVac{
    QStringLiteral("sp_IngresarUsrVac"), kParamPersona, [](Conexion& c, const Valores& v) {
        const Campos f = camposPersona(v);
        return insertar(c, QStringLiteral("tblUsuarios"), f.columnas, f.valores);
    }};

// A change of identity finds the person by the former identity, which is its key.
QList<Parametro> conIdentidadAnterior(QList<Parametro> p)
{
    // The parameter list arrives by value, so marking its entries leaves kParamPersona as it was
    // and the insert keeps treating the former identity as ordinary text. Looping by non-const
    // reference is needed for the change to reach the list that is returned.
    for (Parametro& x : p)
        if (x.nombre == QLatin1String("NumDocAnt") || x.nombre == QLatin1String("CodTipoIdAnt"))
            x.clave = true;
    return p;
}

// Built from kParamPersona while globals are being initialised, so that list must stay defined
// above this line in the same file. NumDoc and CodTipoId remain keys too, which means both the
// former and the new identity are key parameters here.
const Definicion kModificarUsrVac{
    QStringLiteral("sp_ModificarUsrVac"), conIdentidadAnterior(kParamPersona), [](Conexion& c, const Valores& v) {
        const Campos f = camposPersona(v);
        // The new identity is among the values written and the former one is in the condition.
        // With NumDocAnt 100 and NumDoc 200, the row holding 100 is found and becomes 200. When
        // the identity does not change, the caller must still pass it in both pairs, since the row
        // is looked up by the former one alone.
        return actualizar(c, QStringLiteral("tblUsuarios"), f.columnas, f.valores,
                          Condicion()
                              .igual(QStringLiteral("strNumDoc"), v.valor(u"NumDocAnt"))
                              .igual(QStringLiteral("strCodTipoId"), v.valor(u"CodTipoIdAnt")));
    }};

// Only the identity is needed. Its order is number first and type second, the reverse of the
// responsible adult and conglomerate procedures, and both are strings, so a mix-up compiles.
const Definicion kEliminarUsrVac{
    QStringLiteral("sp_EliminarUsrVac"),
    {clave(texto("NumDoc", 20)), clave(texto("CodTipoId", 2))},
    [](Conexion& c, const Valores& v) {
        // The responsible adult and the extra conglomerates have no meaning without
        // the person and go with it; doses and contraindications keep the person
        // (the references refuse the delete).
        const Condicion persona = Condicion()
                                      .igual(QStringLiteral("strCodTipoId"), v.valor(u"CodTipoId"))
                                      .igual(QStringLiteral("strNumDoc"), v.valor(u"NumDoc"));
        // Dependent rows go first, so that they no longer point to the person when its own row is
        // deleted. The && chain stops at the first false: if the responsible adult cannot be
        // deleted, neither the conglomerates nor the person are attempted. One condition serves
        // the three tables because they name the identity columns alike.
        return eliminar(c, QStringLiteral("tblUsuarios_Resp"), persona) &&
               eliminar(c, QStringLiteral("tblUsuarios_Conglo"), persona) &&
               eliminarFila(c, QStringLiteral("tblUsuarios"), persona);
    }};

// ---------------------------------------------------------------- the dose record

const QList<Parametro> kParamHistoria{
    texto("strCodprestador", 12),
    clave(texto("strNumDoc", 20)),
    clave(texto("strCodtipoid", 2)),
    texto("strCodadmin", 6),
    entero16("intValorEdad"),
    texto("strUnidadMediEdad", 1),
    logico("logEmbarazada"),
    texto("strNumfactura", 20),
    texto("strCodTipoUsr", 1),
    texto("strFechaVacuna", 10),
    texto("strCodproc", 8),
    clave(texto("strCodVacuna", 6)),
    clave(texto("strCodtipoapli", 1)),
    entero16("intValorapli"),
    texto("strNomVacunador", 50),
    texto("strCodVacunador", 15),
    texto("strCodVia", 2),
    texto("strCodSitioAplicacion", 5),
    texto("strCodproducto", 11),
    texto("strCodLote", 15),
    texto("strNomLab", 50),
    texto("strCodBiol", 11),
    logico("logAplic"),
    texto("strCodAmbito", 1),
    texto("strNumAutorizacion", 15),
    texto("dblValorProcedimiento", 15),
    texto("strObservaciones", 100),
    texto("strLoteJer", 15),
    texto("strCodLabJer", 15),
    texto("strNomLabJer", 50),
    texto("strSectorJer", 1),
    texto("strSectorBiol", 1),
    entero16("CodEtnia"),
    entero16("CodGrupoPob"),
    texto("CodConglomerado", 6),
};

// These five columns together identify a dose: person, vaccine, application type and application
// value. camposHistoria uses the list to leave them out of an update, and kModificarHistoria uses
// it to build the condition. The names must match kParamHistoria exactly, case included, or the
// column would be treated as ordinary data.
const char* const kClaveHistoria[] = {"strNumDoc", "strCodtipoid", "strCodVacuna", "strCodtipoapli", "intValorapli"};

// The columns of the dose, one per parameter and with its name, except the
// procedure value, which travels as text and is stored as a number.
bool camposHistoria(const Valores& v, bool conClave, Campos& f)
{
    // Walking the parameter list instead of a table of pairs means a parameter added to
    // kParamHistoria becomes a column by itself, so its name must be a real column of
    // tblHistoria_Vac or be handled as an exception below. With conClave true all 35 are
    // collected; with false, 30.
    for (const Parametro& p : kParamHistoria) {
        bool esClave = false;
        for (const char* k : kClaveHistoria)
            esClave = esClave || p.nombre == QLatin1String(k);
        // An update skips the key because the condition already fixes those five values; an insert
        // needs them in the row.
        if (esClave && !conClave)
            continue;
        // The check by name must come before the general branch, which would otherwise store the
        // amount as the text it arrived in.
        if (p.nombre == QLatin1String("dblValorProcedimiento")) {
            QString canonico;
            // Text that cannot be read as a decimal ends the whole collection. The fields gathered
            // so far stay in f, so a caller must not use f after a false; both callers stop before
            // touching the table.
            if (!decimalCanonico(v.texto(p.nombre), p.nombre, 0, canonico))
                return false;
            f.agregar(p.nombre, canonico.toDouble());
        } else if (p.nombre == QLatin1String("CodEtnia") || p.nombre == QLatin1String("CodGrupoPob") ||
                   p.nombre == QLatin1String("CodConglomerado")) {
            // These three parameters lack the prefix their columns carry, so CodEtnia is written
            // to strCodEtnia. The prefix is str even for the two that are 16-bit integers; the
            // value keeps its own type.
            f.agregar(QStringLiteral("str") + p.nombre, v.valor(p.nombre));
        } else {
            f.agregar(p.nombre, v.valor(p.nombre));
        }
    }
    return true;
}

const Definicion kIngresarHistoria{
    QStringLiteral("sp_IngresarHistoria"), kParamHistoria, [](Conexion& c, const Valores& v) {
        Campos f;
        // The order of the && matters: camposHistoria fills f, and insertar reads it only when
        // that succeeded. A bad procedure value therefore leaves the table untouched and the
        // procedure returns false.
        return camposHistoria(v, true, f) && insertar(c, QStringLiteral("tblHistoria_Vac"), f.columnas, f.valores);
    }};

// Takes the same full parameter list as the insert and rewrites every column outside the key, so
// the caller has to pass the complete dose record and not just what changed.
const Definicion kModificarHistoria{
    QStringLiteral("sp_ModificarHistoria"), kParamHistoria, [](Conexion& c, const Valores& v) {
        Campos f;
        if (!camposHistoria(v, false, f))
            return false;
        Condicion donde;
        // The condition is made of the key as passed in, and there is no former key as there is
        // for the person. Passing intValorapli 2 looks for the dose with value 2; it does not
        // renumber the dose with value 1. Moving a dose to another key takes a different
        // procedure.
        for (const char* k : kClaveHistoria)
            donde.igual(QString::fromLatin1(k), v.valor(QString::fromLatin1(k)));
        return actualizar(c, QStringLiteral("tblHistoria_Vac"), f.columnas, f.valores, donde);
    }};

// Uses two of the five key columns, so it removes the person's doses for all vaccines and
// applications. The person's own row is not touched.
const Definicion kEliminarHistoriaCompleta{
    QStringLiteral("sp_EliminarHistoriaCompleta"),
    {clave(texto("strNumDoc", 20)), clave(texto("strCodtipoid", 2))},
    [](Conexion& c, const Valores& v) {
        return eliminar(c, QStringLiteral("tblHistoria_Vac"),
                        Condicion()
                            .igual(QStringLiteral("strNumDoc"), v.valor(u"strNumDoc"))
                            .igual(QStringLiteral("strCodTipoId"), v.valor(u"strCodtipoid")));
    }};

// ---------------------------------------------------------------- responsible adult and conglomerates

const QList<Parametro> kParamResp{
    clave(texto("CodTipoId", 2)), clave(texto("NumDoc", 20)), texto("CodTipoId_Resp", 2), texto("NumDoc_Resp", 20),
    texto("Nombre1", 20),   texto("Nombre2", 20),   texto("Apellido1", 30),     texto("Apellido2", 30),
    texto("CodParentesco", 2), texto("Email", 100), entero16("Etnia"),          logico("Deplazazado"),
};

// Holds what may change about the responsible adult; the identity of the person in their charge is
// kept apart in claveResp. The _Resp suffix is on the identity and name columns only, so
// CodParentesco, Email and Etnia must not gain it.
Campos camposResp(const Valores& v)
{
    return campos(v, {
                         {"CodTipoId_Resp", "strCodTipoId_Resp"},
                         {"NumDoc_Resp", "strNumDoc_Resp"},
                         {"Nombre1", "strNombre1_Resp"},
                         {"Nombre2", "strNombre2_Resp"},
                         {"Apellido1", "strApellido1_Resp"},
                         {"Apellido2", "strApellido2_Resp"},
                         {"CodParentesco", "strCodParentesco"},
                         {"Email", "strEmail"},
                         {"Etnia", "strEtnia"},
                         {"Deplazazado", "logDesplazado"},
                     });
}

// Names the person, not the adult: CodTipoId and NumDoc belong to the vaccinated person, while the
// adult's own document travels as CodTipoId_Resp and NumDoc_Resp among the ordinary fields.
// Replacing the adult is thus an update of the same row.
Campos claveResp(const Valores& v)
{
    return campos(v, {{"CodTipoId", "strCodTipoId"}, {"NumDoc", "strNumDoc"}});
}

// Key and fields are handed over separately, in that order, and both are Campos, so the compiler
// would not notice them exchanged. The two sets together cover the twelve parameters.
const Definicion kIngresarResp{
    QStringLiteral("sp_Ingresar_Resp"), kParamResp, [](Conexion& c, const Valores& v) {
        return insertarFila(c, QStringLiteral("tblUsuarios_Resp"), claveResp(v), camposResp(v));
    }};

// Finds the row by the person's identity and rewrites the ten fields of camposResp. The identity
// itself cannot be changed through this procedure.
const Definicion kModificarResp{
    QStringLiteral("sp_Modificar_Resp"), kParamResp, [](Conexion& c, const Valores& v) {
        return actualizarFila(c, QStringLiteral("tblUsuarios_Resp"), claveResp(v), camposResp(v));
    }};

// All three parameters are keys: the row is nothing but the link between a person and a
// conglomerate. That is why this table has an insert and a delete here but no update.
const QList<Parametro> kParamConglo{clave(texto("TipoId", 2)), clave(texto("NumDoc", 20)),
                                    clave(texto("CodConglo", 6))};

const Definicion kIngresarConglo{
    QStringLiteral("sp_Ingresar_ConglomeradoXUsr"), kParamConglo, [](Conexion& c, const Valores& v) {
        const Campos f = campos(v, {{"TipoId", "strCodTipoId"}, {"NumDoc", "strNumDoc"}, {"CodConglo", "strCodConglomerado"}});
        return insertar(c, QStringLiteral("tblUsuarios_Conglo"), f.columnas, f.valores);
    }};

const Definicion kEliminarConglo{
    QStringLiteral("sp_Eliminar_ConglomeradoXUsr"), kParamConglo, [](Conexion& c, const Valores& v) {
        // The conglomerate code in the condition limits the delete to a single link. Without it
        // the person's other conglomerates would go too, which is what kEliminarUsrVac does on
        // purpose.
        return eliminarFila(c, QStringLiteral("tblUsuarios_Conglo"),
                        Condicion()
                            .igual(QStringLiteral("strCodTipoId"), v.valor(u"TipoId"))
                            .igual(QStringLiteral("strNumDoc"), v.valor(u"NumDoc"))
                            .igual(QStringLiteral("strCodConglomerado"), v.valor(u"CodConglo")));
    }};

}  // namespace

// A definition has to be added to this list to be registered; the typed functions below do not
// depend on it, since they pass their definition directly.
void procedimientos::definicionesRegistro(QList<const Definicion*>& d)
{
    d << &kIngresarUsrVac << &kModificarUsrVac << &kEliminarUsrVac << &kIngresarHistoria << &kModificarHistoria
      << &kEliminarHistoriaCompleta << &kIngresarResp << &kModificarResp << &kIngresarConglo << &kEliminarConglo;
}

// ---------------------------------------------------------------- typed entry points

bool sp_IngresarUsrVac(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                       const QString& CodSubReg, const QString& CodMpio, const QString& CodLocali,
                       const QString& CodArea, const QString& CodAdmin, const QString& CodTipoUsr,
                       const QString& NumDocAnt, const QString& CodTipoIdAnt, const QString& NumDoc,
                       const QString& CodTipoId, const QString& Nombre1, const QString& Nombre2,
                       const QString& Apellido1, const QString& Apellido2, const QString& FecNac,
                       const QString& UnidadMediEdad, int ValorEdad, const QString& Sexo, bool Embarazada,
                       int MesesEmb, const QString& FUM, const QString& Zona, const QString& FechIngreso,
                       const QString& FechAct, const QString& dirUsu, const QString& TelsUsu, bool UsrActivo,
                       const QString& CodConglomerado, int CodEtnia, int CodGrupoPob, const QString& NomPadres,
                       const QString& Observaciones)
{
    // The 35 values must stay in the order of kParamPersona, not in that of camposPersona, which
    // follows the table. Long runs are plain strings, so a shifted value is noticed by neither the
    // compiler nor the reader.
    return ejecutar(kIngresarUsrVac,
                    {CodPais,   codRegion,   CodDepto,  CodSubReg,   CodMpio,    CodLocali, CodArea,
                     CodAdmin,  CodTipoUsr,  NumDocAnt, CodTipoIdAnt, NumDoc,    CodTipoId, Nombre1,
                     Nombre2,   Apellido1,   Apellido2, FecNac,      UnidadMediEdad, ValorEdad, Sexo,
                     Embarazada, MesesEmb,   FUM,       Zona,        FechIngreso, FechAct,  dirUsu,
                     TelsUsu,   UsrActivo,   CodConglomerado, CodEtnia, CodGrupoPob, NomPadres, Observaciones});
}

// Same signature as sp_IngresarUsrVac, but NumDocAnt and CodTipoIdAnt decide here which row is
// rewritten.
bool sp_ModificarUsrVac(const QString& CodPais, const QString& codRegion, const QString& CodDepto,
                        const QString& CodSubReg, const QString& CodMpio, const QString& CodLocali,
                        const QString& CodArea, const QString& CodAdmin, const QString& CodTipoUsr,
                        const QString& NumDocAnt, const QString& CodTipoIdAnt, const QString& NumDoc,
                        const QString& CodTipoId, const QString& Nombre1, const QString& Nombre2,
                        const QString& Apellido1, const QString& Apellido2, const QString& FecNac,
                        const QString& UnidadMediEdad, int ValorEdad, const QString& Sexo, bool Embarazada,
                        int MesesEmb, const QString& FUM, const QString& Zona, const QString& FechIngreso,
                        const QString& FechAct, const QString& dirUsu, const QString& TelsUsu, bool UsrActivo,
                        const QString& CodConglomerado, int CodEtnia, int CodGrupoPob, const QString& NomPadres,
                        const QString& Observaciones)
{
    return ejecutar(kModificarUsrVac,
                    {CodPais,   codRegion,   CodDepto,  CodSubReg,   CodMpio,    CodLocali, CodArea,
                     CodAdmin,  CodTipoUsr,  NumDocAnt, CodTipoIdAnt, NumDoc,    CodTipoId, Nombre1,
                     Nombre2,   Apellido1,   Apellido2, FecNac,      UnidadMediEdad, ValorEdad, Sexo,
                     Embarazada, MesesEmb,   FUM,       Zona,        FechIngreso, FechAct,  dirUsu,
                     TelsUsu,   UsrActivo,   CodConglomerado, CodEtnia, CodGrupoPob, NomPadres, Observaciones});
}

bool sp_EliminarUsrVac(const QString& NumDoc, const QString& CodTipoId)
{
    return ejecutar(kEliminarUsrVac, {NumDoc, CodTipoId});
}

// dblValorProcedimiento is a string in spite of its prefix; camposHistoria turns it into a number.
// A false result can therefore mean that this text was not a valid decimal, before any insert was
// tried.
bool sp_IngresarHistoria(const QString& strCodprestador, const QString& strNumDoc, const QString& strCodtipoid,
                         const QString& strCodadmin, int intValorEdad, const QString& strUnidadMediEdad,
                         bool logEmbarazada, const QString& strNumfactura, const QString& strCodTipoUsr,
                         const QString& strFechaVacuna, const QString& strCodproc, const QString& strCodVacuna,
                         const QString& strCodtipoapli, int intValorapli, const QString& strNomVacunador,
                         const QString& strCodVacunador, const QString& strCodVia,
                         const QString& strCodSitioAplicacion, const QString& strCodproducto,
                         const QString& strCodLote, const QString& strNomLab, const QString& strCodBiol,
                         bool logAplic, const QString& strCodAmbito, const QString& strNumAutorizacion,
                         const QString& dblValorProcedimiento, const QString& strObservaciones,
                         const QString& strLoteJer, const QString& strCodLabJer, const QString& strNomLabJer,
                         const QString& strSectorJer, const QString& strSectorBiol, int CodEtnia, int CodGrupoPob,
                         const QString& CodConglomerado)
{
    return ejecutar(kIngresarHistoria,
                    {strCodprestador, strNumDoc, strCodtipoid, strCodadmin, intValorEdad, strUnidadMediEdad,
                     logEmbarazada, strNumfactura, strCodTipoUsr, strFechaVacuna, strCodproc, strCodVacuna,
                     strCodtipoapli, intValorapli, strNomVacunador, strCodVacunador, strCodVia,
                     strCodSitioAplicacion, strCodproducto, strCodLote, strNomLab, strCodBiol, logAplic,
                     strCodAmbito, strNumAutorizacion, dblValorProcedimiento, strObservaciones, strLoteJer,
                     strCodLabJer, strNomLabJer, strSectorJer, strSectorBiol, CodEtnia, CodGrupoPob,
                     CodConglomerado});
}

bool sp_ModificarHistoria(const QString& strCodprestador, const QString& strNumDoc, const QString& strCodtipoid,
                          const QString& strCodadmin, int intValorEdad, const QString& strUnidadMediEdad,
                          bool logEmbarazada, const QString& strNumfactura, const QString& strCodTipoUsr,
                          const QString& strFechaVacuna, const QString& strCodproc, const QString& strCodVacuna,
                          const QString& strCodtipoapli, int intValorapli, const QString& strNomVacunador,
                          const QString& strCodVacunador, const QString& strCodVia,
                          const QString& strCodSitioAplicacion, const QString& strCodproducto,
                          const QString& strCodLote, const QString& strNomLab, const QString& strCodBiol,
                          bool logAplic, const QString& strCodAmbito, const QString& strNumAutorizacion,
                          const QString& dblValorProcedimiento, const QString& strObservaciones,
                          const QString& strLoteJer, const QString& strCodLabJer, const QString& strNomLabJer,
                          const QString& strSectorJer, const QString& strSectorBiol, int CodEtnia, int CodGrupoPob,
                          const QString& CodConglomerado)
{
    // Same value order as the insert, because both definitions share kParamHistoria. A change to
    // that list has to be carried into both calls and both signatures.
    return ejecutar(kModificarHistoria,
                    {strCodprestador, strNumDoc, strCodtipoid, strCodadmin, intValorEdad, strUnidadMediEdad,
                     logEmbarazada, strNumfactura, strCodTipoUsr, strFechaVacuna, strCodproc, strCodVacuna,
                     strCodtipoapli, intValorapli, strNomVacunador, strCodVacunador, strCodVia,
                     strCodSitioAplicacion, strCodproducto, strCodLote, strNomLab, strCodBiol, logAplic,
                     strCodAmbito, strNumAutorizacion, dblValorProcedimiento, strObservaciones, strLoteJer,
                     strCodLabJer, strNomLabJer, strSectorJer, strSectorBiol, CodEtnia, CodGrupoPob,
                     CodConglomerado});
}

bool sp_EliminarHistoriaCompleta(const QString& strNumDoc, const QString& strCodtipoid)
{
    // The number goes before the type, as in sp_EliminarUsrVac.
    return ejecutar(kEliminarHistoriaCompleta, {strNumDoc, strCodtipoid});
}

bool sp_Ingresar_Resp(const QString& CodTipoId, const QString& NumDoc, const QString& CodTipoId_Resp,
                      const QString& NumDoc_Resp, const QString& Nombre1, const QString& Nombre2,
                      const QString& Apellido1, const QString& Apellido2, const QString& CodParentesco,
                      const QString& Email, int Etnia, bool Deplazazado)
{
    // Type before number, for the person and for the adult alike. The person's pair comes first;
    // exchanging the two pairs would compile and file the row under the adult's document.
    return ejecutar(kIngresarResp, {CodTipoId, NumDoc, CodTipoId_Resp, NumDoc_Resp, Nombre1, Nombre2, Apellido1,
                                    Apellido2, CodParentesco, Email, Etnia, Deplazazado});
}

bool sp_Modificar_Resp(const QString& CodTipoId, const QString& NumDoc, const QString& CodTipoId_Resp,
                       const QString& NumDoc_Resp, const QString& Nombre1, const QString& Nombre2,
                       const QString& Apellido1, const QString& Apellido2, const QString& CodParentesco,
                       const QString& Email, int Etnia, bool Deplazazado)
{
    return ejecutar(kModificarResp, {CodTipoId, NumDoc, CodTipoId_Resp, NumDoc_Resp, Nombre1, Nombre2, Apellido1,
                                     Apellido2, CodParentesco, Email, Etnia, Deplazazado});
}

bool sp_Ingresar_ConglomeradoXUsr(const QString& TipoId, const QString& NumDoc, const QString& CodConglo)
{
    return ejecutar(kIngresarConglo, {TipoId, NumDoc, CodConglo});
}

bool sp_Eliminar_ConglomeradoXUsr(const QString& TipoId, const QString& NumDoc, const QString& CodConglo)
{
    // The same three values that created the link, in the same order, remove it.
    return ejecutar(kEliminarConglo, {TipoId, NumDoc, CodConglo});
}

}  // namespace vk
