// The action log, the age groups of a vaccine, the risk ranges, the coverage
// series and the code/name catalogues of the generic windows.
#include "Ejecucion.h"

namespace vk {

using namespace procedimientos;

namespace {

// Defines the writers behind the transaction log, the vaccine age groups, the risk ranges, the
// coverage series and four small catalogues. Each one is a Definicion: a procedure name, its
// declared parameters and a lambda that turns the named values into one or two table writes. The
// public functions at the end pass their arguments to ejecutar as a list in the order the
// parameters are declared, so the two orders must change together. definicionesCatalogos adds
// pointers to the same definitions to the caller's list. The catalogues share one builder,
// escritores, which derives three definitions from a row of table and column names.
const Definicion kIngresarTransaccion{
    QStringLiteral("sp_IngresarTransaccion"),
    {texto("dtmFecha", 10), texto("dtmHora", 8), texto("strNomUsr", 50), texto("strDescripcion", 200)},
    [](Conexion& c, const Valores& v) {
        const Campos f = campos(v, {{"dtmFecha", "dtmFecha"},
                                    {"dtmHora", "dtmHora"},
                                    {"strNomUsr", "strNomUsr"},
                                    {"strDescripcion", "strDescripcion"}});
        return insertar(c, QStringLiteral("tblTransacciones_Usrs"), f.columnas, f.valores);
    }};

// Used by the default branches: it passes the message to rechazar and returns that result as the
// procedure's own, so an unlisted Opc reaches no table.
bool opcionDesconocida(const QString& procedimiento, int opc)
{
    return rechazar(QStringLiteral("La opción %1 de %2 no existe").arg(opc).arg(procedimiento));
}

// Opc picks the operation on one vaccine and age group pair: 1 adds it with both flags, 2
// overwrites both flags, 3 clears flags and may remove the row. The flags mean different things by
// case: in 1 and 2 they are the values to store, in 3 they mark which stored flags to clear.
const Definicion kActualizarGrupoEdadXVac{
    QStringLiteral("sp_ActualizarGrupoEdadXVac"),
    {clave(texto("CodVac", 6)), clave(texto("GrEdad", 4)), logico("Resumen"), logico("OtrosProp"), entero("Opc")},
    [](Conexion& c, const Valores& v) {
        const QString tabla = QStringLiteral("tblGruposEdadXVac");
        const Condicion par = Condicion()
                                  .igual(QStringLiteral("strCodVacuna"), v.valor(u"CodVac"))
                                  .igual(QStringLiteral("strCodGrupoEdad"), v.valor(u"GrEdad"));
        // The order matters: the value lists of cases 1 and 2 give Resumen before OtrosProp, and
        // case 3 picks the columns by index.
        const QStringList banderas{QStringLiteral("logResumen"), QStringLiteral("logOtrosProp")};
        switch (v.entero(u"Opc")) {
        case 1:
            return insertar(c, tabla, QStringList{QStringLiteral("strCodVacuna"), QStringLiteral("strCodGrupoEdad")} + banderas,
                            {v.valor(u"CodVac"), v.valor(u"GrEdad"), v.valor(u"Resumen"), v.valor(u"OtrosProp")});
        case 2:
            return actualizar(c, tabla, banderas, {v.valor(u"Resumen"), v.valor(u"OtrosProp")}, par);
        case 3: {
            // Clears the flags given as true; the pair goes once neither is left.
            QStringList quitar;
            if (v.logico(u"Resumen"))
                quitar.append(banderas[0]);
            if (v.logico(u"OtrosProp"))
                quitar.append(banderas[1]);
            // With both flags given as false there is no column to set, so the update is skipped
            // and only the delete below runs. A failed update returns here, before anything is
            // deleted.
            if (!quitar.isEmpty() &&
                !actualizar(c, tabla, quitar, QVariantList(quitar.size(), QVariant(false)), par, false))
                return false;
            // igual changes the condition it is called on, so the flag tests go on a copy of par.
            // For a stored row with both flags true, a call with Resumen true and OtrosProp false
            // sets logResumen to false; logOtrosProp is still true, so the delete does not match
            // and the row stays. A second call with OtrosProp true clears the other flag and the
            // row goes.
            Condicion vacio = par;
            vacio.igual(banderas[0], false).igual(banderas[1], false);
            return eliminar(c, tabla, vacio);
        }
        default:
            return opcionDesconocida(QStringLiteral("sp_ActualizarGrupoEdadXVac"), v.entero(u"Opc"));
        }
    }};

// Vaccine, age group, application type and application number together pick the range; TipoReg is
// the only value stored beside them. Opc 2 can therefore change just strTipo, and Opc 3 ignores
// TipoReg although the caller still passes it.
const Definicion kActualizarRangoRiesgo{
    QStringLiteral("sp_ActualizarRangoRiesgo"),
    {entero("Opc"), clave(texto("CodVac", 6)), clave(texto("CodGEdad", 4)), clave(texto("TipoApli", 1)),
     entero16("NumApli"), texto("TipoReg", 1)},
    [](Conexion& c, const Valores& v) {
        const QString tabla = QStringLiteral("tblRiesgos_Rangos");
        const Condicion rango = Condicion()
                                    .igual(QStringLiteral("strcodVacuna"), v.valor(u"CodVac"))
                                    .igual(QStringLiteral("strCodGrupoEdad"), v.valor(u"CodGEdad"))
                                    .igual(QStringLiteral("strCodTipoapli"), v.valor(u"TipoApli"))
                                    .igual(QStringLiteral("intNumApli"), v.valor(u"NumApli"));
        switch (v.entero(u"Opc")) {
        case 1: {
            // Each pair names the parameter first and its column second; here the two differ, so
            // swapping them would look up the wrong names.
            const Campos f = campos(v, {{"CodVac", "strcodVacuna"},
                                        {"CodGEdad", "strCodGrupoEdad"},
                                        {"TipoApli", "strCodTipoapli"},
                                        {"NumApli", "intNumApli"},
                                        {"TipoReg", "strTipo"}});
            return insertar(c, tabla, f.columnas, f.valores);
        }
        case 2: return actualizar(c, tabla, {QStringLiteral("strTipo")}, {v.valor(u"TipoReg")}, rango);
        case 3: return eliminar(c, tabla, rango);
        default: return opcionDesconocida(QStringLiteral("sp_ActualizarRangoRiesgo"), v.entero(u"Opc"));
        }
    }};

// Each value is declared with its own length.
const Definicion kSeriesCronoEliminar{
    QStringLiteral("sp_SeriesCrono_Eliminar"),
    {clave(texto("CodPais", 0)), clave(texto("CodDepto", 0)), clave(texto("CodMpio", 0)), clave(texto("Año", 0))},
    [](Conexion& c, const Valores& v) {
        // The four conditions apply together, so the delete is confined to one year of one
        // municipality.
        return eliminar(c, QStringLiteral("tblCoberturas_Prog"),
                        Condicion()
                            .igual(QStringLiteral("strCodPais"), v.valor(u"CodPais"))
                            .igual(QStringLiteral("strCodDepto"), v.valor(u"CodDepto"))
                            .igual(QStringLiteral("strCodMpio"), v.valor(u"CodMpio"))
                            .igual(QStringLiteral("strAño"), v.valor(u"Año")));
    }};

// ---------------------------------------------------------------- code/name catalogues

struct Catalogo {
    QString sufijo, tabla, codigo;
    int largoCodigo;
    QString nombre;
    int largoNombre;
    QString tercera = {};  // a third column written with the name
    // Null means the catalogue has only code and name; escritores tests this pointer, not tercera,
    // to decide whether the third column exists.
    const char* parametroTercera = nullptr;
    int largoTercera = 0;
};

// Three writers per catalogue: insert (code, name[, third]), change the name[,
// third] of a code, delete a code (refused by the references while in use).
struct Escritores {
    Definicion ingresar, modificar, eliminar;
};

// Builds the three definitions of a catalogue. For the suffix TipoLoc they are named
// sp_IngresarTipoLoc, sp_ModificarTipoLoc and sp_EliminarTipoLoc. The lambdas capture by value
// because they outlive this call, while cat refers to a temporary of the caller and the other
// captures are locals.
Escritores escritores(const Catalogo& cat)
{
    // Insert and change share this list, so both take code, name and then the third value, if
    // there is one.
    QList<Parametro> datos{clave(texto("Codigo", cat.largoCodigo)), texto("Nombre", cat.largoNombre)};
    QStringList columnas{cat.nombre};
    if (cat.parametroTercera) {
        datos.append(texto(cat.parametroTercera, cat.largoTercera));
        columnas.append(cat.tercera);
    }
    const QString tercero = cat.parametroTercera ? QString::fromLatin1(cat.parametroTercera) : QString();
    // Returns the values in the same order as columnas; a column added to one must be added to the
    // other, or values would land under the wrong names.
    auto valoresDatos = [tercero](const Valores& v) {
        QVariantList r{v.valor(u"Nombre")};
        if (!tercero.isEmpty())
            r.append(v.valor(tercero));
        return r;
    };
    Escritores e;
    e.ingresar = {QStringLiteral("sp_Ingresar") + cat.sufijo, datos,
                  [cat, columnas, valoresDatos](Conexion& c, const Valores& v) {
                      return insertar(c, cat.tabla, QStringList{cat.codigo} + columnas,
                                      QVariantList{v.valor(u"Codigo")} + valoresDatos(v));
                  }};
    // The code serves only to find the row and is not among the columns set, so a code cannot be
    // renamed through this writer.
    e.modificar = {QStringLiteral("sp_Modificar") + cat.sufijo, datos,
                   [cat, columnas, valoresDatos](Conexion& c, const Valores& v) {
                       return actualizar(c, cat.tabla, columnas, valoresDatos(v),
                                         Condicion().igual(cat.codigo, v.valor(u"Codigo")));
                   }};
    e.eliminar = {QStringLiteral("sp_Eliminar") + cat.sufijo, {clave(texto("Codigo", cat.largoCodigo))},
                  [cat](Conexion& c, const Valores& v) {
                      return eliminarFila(c, cat.tabla, Condicion().igual(cat.codigo, v.valor(u"Codigo")));
                  }};
    return e;
}

// The only catalogue here with a third column: strZona, filled from the parameter Zona, one
// character long. The ones below leave out the last three fields and take their defaults, which
// gives them two-column writers.
const Escritores kTipoLoc = escritores({"TipoLoc", "TblTipolocalidad", "strCodTipolocal", 2, "strNomTipolocali", 50,
                                        "strZona", "Zona", 1});
const Escritores kCargo = escritores({"Cargo", "tblCargosPersonalVac", "strCodCargo", 3, "strNomCargo", 50});
const Escritores kTipoEdu = escritores({"TipoEdu", "tblTiposEducacion", "strCodTipoEdu", 4, "strNomTipoEdu", 50});
const Escritores kTipoEquipo =
    escritores({"TipoEquipo", "tblTiposEquipos", "strCodTipoEqui", 2, "strNomTipoEqui", 50});

}  // namespace

void procedimientos::definicionesCatalogos(QList<const Definicion*>& d)
{
    d << &kIngresarTransaccion << &kActualizarGrupoEdadXVac << &kActualizarRangoRiesgo << &kSeriesCronoEliminar;
    // The loop goes over pointers so that the addresses stored are those of the namespace
    // constants, which last as long as the program; looping over copies would leave dangling
    // pointers in the list. A new catalogue has to be added here as well as given its functions
    // below.
    for (const Escritores* e : {&kTipoLoc, &kCargo, &kTipoEdu, &kTipoEquipo})
        d << &e->ingresar << &e->modificar << &e->eliminar;
}

bool sp_IngresarTransaccion(const QString& dtmFecha, const QString& dtmHora, const QString& strNomUsr,
                            const QString& strDescripcion)
{
    return ejecutar(kIngresarTransaccion, {dtmFecha, dtmHora, strNomUsr, strDescripcion});
}

// Opc comes last here but first in sp_ActualizarRangoRiesgo, each matching its own definition.
bool sp_ActualizarGrupoEdadXVac(const QString& CodVac, const QString& GrEdad, bool Resumen, bool OtrosProp, int Opc)
{
    return ejecutar(kActualizarGrupoEdadXVac, {CodVac, GrEdad, Resumen, OtrosProp, Opc});
}

bool sp_ActualizarRangoRiesgo(int Opc, const QString& CodVac, const QString& CodGEdad, const QString& TipoApli,
                              int NumApli, const QString& TipoReg)
{
    return ejecutar(kActualizarRangoRiesgo, {Opc, CodVac, CodGEdad, TipoApli, NumApli, TipoReg});
}

// Ano reaches the parameter declared as Año by its place in the list, not by its name.
bool sp_SeriesCrono_Eliminar(const QString& CodPais, const QString& CodDepto, const QString& CodMpio,
                             const QString& Ano)
{
    return ejecutar(kSeriesCronoEliminar, {CodPais, CodDepto, CodMpio, Ano});
}

bool sp_IngresarTipoLoc(const QString& Codigo, const QString& Nombre, const QString& Zona)
{
    return ejecutar(kTipoLoc.ingresar, {Codigo, Nombre, Zona});
}
bool sp_ModificarTipoLoc(const QString& Codigo, const QString& Nombre, const QString& Zona)
{
    return ejecutar(kTipoLoc.modificar, {Codigo, Nombre, Zona});
}
bool sp_EliminarTipoLoc(const QString& Codigo) { return ejecutar(kTipoLoc.eliminar, {Codigo}); }

bool sp_IngresarCargo(const QString& Codigo, const QString& Nombre)
{
    return ejecutar(kCargo.ingresar, {Codigo, Nombre});
}
bool sp_ModificarCargo(const QString& Codigo, const QString& Nombre)
{
    return ejecutar(kCargo.modificar, {Codigo, Nombre});
}
bool sp_EliminarCargo(const QString& Codigo) { return ejecutar(kCargo.eliminar, {Codigo}); }

bool sp_IngresarTipoEdu(const QString& Codigo, const QString& Nombre)
{
    return ejecutar(kTipoEdu.ingresar, {Codigo, Nombre});
}
bool sp_ModificarTipoEdu(const QString& Codigo, const QString& Nombre)
{
    return ejecutar(kTipoEdu.modificar, {Codigo, Nombre});
}
bool sp_EliminarTipoEdu(const QString& Codigo) { return ejecutar(kTipoEdu.eliminar, {Codigo}); }

bool sp_IngresarTipoEquipo(const QString& Codigo, const QString& Nombre)
{
    return ejecutar(kTipoEquipo.ingresar, {Codigo, Nombre});
}
bool sp_ModificarTipoEquipo(const QString& Codigo, const QString& Nombre)
{
    return ejecutar(kTipoEquipo.modificar, {Codigo, Nombre});
}
bool sp_EliminarTipoEquipo(const QString& Codigo)
{
    return ejecutar(kTipoEquipo.eliminar, {Codigo});
}

}  // namespace vk
