// Service records (RIPS): the procedure row of a dose, the person's user row and
// the invoice row.
#include "Ejecucion.h"

#include "ErrorActual.h"
#include "Esquema.h"

namespace vk {

using namespace procedimientos;

namespace {

// The diagnosis codes take the width of the diagnosis catalogue (5), so that
// the main diagnosis copied from it always fits.
const Definicion kIngresarRipsProc{
    QStringLiteral("sp_Ingresar_RipsProc"),
    {texto("NumFactura", 20),     clave(texto("CodPrestador", 12)), clave(texto("TipoDoc", 2)), clave(texto("NumDoc", 20)),
     texto("FechaProc", 10),      texto("NumAutori", 15),       texto("CodProc", 8),       texto("CodAmbito", 1),
     texto("FinalidadProc", 1),   texto("CodPersonaAtiende", 1), texto("CodDiagPpal", 5),  texto("CodDiagRela", 5),
     texto("CodComplica", 5),     texto("FormaRealizacion", 1), texto("ValorProcedimiento", 15), texto("CODVAC", 6),
     texto("TIPOAPLIC", 1),       entero16("NUMAPLIC"),         texto("CodBiol", 11),      entero16("ValorEdad"),
     texto("UnidadMediEdad", 1),  texto("Codadmin", 6),         texto("CodTipoUsr", 1),    texto("Sexo", 1),
     logico("Embarazada"),        texto("CodConglomerado", 6),  texto("NomVacunador", 50), texto("CodEtnia", 2),
     texto("CodGrupoPob", 2)},
    [](Conexion& c, const Valores& v) {
        // Both codes come in as text but reach their columns as integers, so leading zeros are not
        // kept: a text '06' would be stored as 6. The locals start at 0, but that 0 is not used as
        // a default, because a refused text ends the procedure at the test below.
        int etnia = 0, grupo = 0;
        QString valor;
        // The three conversions run before any row is built, and the first one refused returns
        // false with nothing inserted. The limit of 15 given for the value is the width its
        // parameter declares.
        if (!numeroDeTexto(v.texto(u"CodEtnia"), QStringLiteral("CodEtnia"), etnia) ||
            !numeroDeTexto(v.texto(u"CodGrupoPob"), QStringLiteral("CodGrupoPob"), grupo) ||
            !decimalCanonico(v.texto(u"ValorProcedimiento"), QStringLiteral("ValorProcedimiento"), 15, valor))
            return false;
        // Pairs each parameter with its column in tblRips_Procedim. ValorProcedimiento, CodEtnia
        // and CodGrupoPob are left out on purpose: their converted forms are added after this
        // list, and pairing them here as well would name those columns twice in one insert.
        Campos f = campos(v, {
                                 {"NumFactura", "strNumFactura"},
                                 {"CodPrestador", "strCodPrestador"},
                                 {"TipoDoc", "strCodTipoId"},
                                 {"NumDoc", "strNumDoc"},
                                 {"FechaProc", "strFechaProc"},
                                 {"NumAutori", "strNumAutori"},
                                 {"CodProc", "strCodProc"},
                                 {"CodAmbito", "strCodAmbito"},
                                 {"FinalidadProc", "strFinalidadProc"},
                                 {"CodPersonaAtiende", "strCodPersonaAtiende"},
                                 {"CodDiagPpal", "strCodDiagPpal"},
                                 {"CodDiagRela", "strCodDiagRela"},
                                 {"CodComplica", "strCodComplica"},
                                 {"FormaRealizacion", "strFormaRealizacion"},
                                 {"CODVAC", "CodVac"},
                                 {"TIPOAPLIC", "TipoAplic"},
                                 {"NUMAPLIC", "NumAplic"},
                                 {"CodBiol", "CodBiol"},
                                 {"ValorEdad", "intValorEdad"},
                                 {"UnidadMediEdad", "strUnidadMediEdad"},
                                 {"Codadmin", "strCodAdmin"},
                                 {"CodTipoUsr", "strCodTipoUsr"},
                                 {"Sexo", "strSexo"},
                                 {"Embarazada", "logEmbarazada"},
                                 {"CodConglomerado", "strCodConglomerado"},
                                 {"NomVacunador", "strNomVacunador"},
                             });
        // The converted text is stored, not the text received. The column is text, and the
        // adjustment of service records compares it with '0' character by character and later sums
        // it as numbers, so the form written here matters there.
        f.agregar(QStringLiteral("strValorProcedimiento"), valor);
        f.agregar(QStringLiteral("strCodEtnia"), etnia);
        f.agregar(QStringLiteral("strCodGrupoPob"), grupo);
        // The row goes in whole, with no key set apart, unlike the user row below: a person can
        // have many procedure rows.
        return insertar(c, QStringLiteral("tblRips_Procedim"), f.columnas, f.valores);
    }};

// The regime may come with two characters and the zone with three (one caller
// declares them so); both are stored as one, and a longer value is refused.
const QList<Parametro> kParamRipsUsr{
    clave(texto("TipoDoc", 2)), clave(texto("NumDoc", 20)), texto("Codadmin", 6), texto("Regimen", 2, 1),
    texto("Apellido1", 30), texto("Apellido2", 30), texto("Nombre1", 20), texto("Nombre2", 20),
    entero16("ValorEdad"), texto("UniEdad", 1),   texto("Sexo", 1),     texto("CodDpto", 2),
    texto("CodMpio", 3),   texto("Zona", 3, 1),
};

// The data columns of a person's row, shared by the insert and the update so that both write the
// same set. The document type and number are kept out because claveRipsUsr supplies them; a column
// added here takes effect in both procedures at once.
Campos camposRipsUsr(const Valores& v)
{
    return campos(v, {
                         {"Codadmin", "strCodAdmin"},
                         {"Regimen", "strCodTipoUsr"},
                         {"Apellido1", "strApellido1"},
                         {"Apellido2", "strApellido2"},
                         {"Nombre1", "strNombre1"},
                         {"Nombre2", "strNombre2"},
                         {"ValorEdad", "intValorEdad"},
                         {"UniEdad", "strUnidadMediEdad"},
                         {"Sexo", "strSexo"},
                         {"CodDpto", "strCodDepto"},
                         {"CodMpio", "strCodMpio"},
                         {"Zona", "strZona"},
                     });
}

// A person is identified by document type and number together. Insurer and regime are plain data,
// so a change of either updates the same row instead of pointing to another one.
Campos claveRipsUsr(const Valores& v)
{
    return campos(v, {{"TipoDoc", "strCodTipoId"}, {"NumDoc", "strNumDoc"}});
}

// Reads kParamRipsUsr while it is being built. Constants of one file are initialised from top to
// bottom, so that list has to stay above the two definitions that use it.
const Definicion kIngresarRipsUsr{
    QStringLiteral("sp_Ingresar_RipsUsr"), kParamRipsUsr, [](Conexion& c, const Valores& v) {
        return insertarFila(c, QStringLiteral("tblRips_Usuarios"), claveRipsUsr(v), camposRipsUsr(v));
    }};

// Takes the same parameters, key and data columns as the insert, and differs only in calling
// actualizarFila. A parameter added for one of the two procedures therefore has to be accepted by
// the wrapper functions of both.
const Definicion kModificarUsrRips{
    QStringLiteral("sp_ModificarUsr_Rips"), kParamRipsUsr, [](Conexion& c, const Valores& v) {
        return actualizarFila(c, QStringLiteral("tblRips_Usuarios"), claveRipsUsr(v), camposRipsUsr(v));
    }};

// The order here is a contract with the table: parameter i goes to the i-th column of
// tblRips_Facturas, not counting an autonumber column. Moving or inserting an entry shifts the
// values after it into other columns.
const QList<Parametro> kParamRipsFac{
    clave(texto("CodIPS", 12)), texto("NomIPS", 60), texto("TipoId", 2),      texto("Nit", 20),
    clave(texto("NumFac", 20)),    texto("FechaFac", 10),   texto("FechaIni", 10),   texto("FechaFin", 10),
    texto("CodEps", 6),     texto("NomEps", 30),     texto("PlanBenef", 30),  texto("NumPoliza", 10),
    texto("VrPagoComp", 15), texto("VrComision", 15), texto("VrDescto", 15),  texto("NetoPagar", 15),
};

// The invoice takes its parameters column for column; the columns other than the
// institution, number, date, insurer and net amount are named by the schema only.
const Definicion kIngresarRipsFac{
    QStringLiteral("sp_Ingresar_RipsFac"), kParamRipsFac, [](Conexion& c, const Valores& v) {
        const QString nombre = QStringLiteral("tblRips_Facturas");
        // A table missing from the schema gives a null pointer. The list of columns then stays
        // empty, and the count test below refuses the insert instead of building a statement
        // without columns.
        const Tabla* t = buscarTabla(nombre);
        QStringList columnas;
        // Autonumber columns are skipped because the database fills them, so positions count from
        // the first column the program writes.
        if (t)
            for (const Columna& col : t->columnas())
                if (col.tipo != TipoColumna::Autonumerico)
                    columnas.append(col.nombre);
        // Tests the index before reading the name, so a table with fewer columns than expected
        // gives false instead of a read past the end of the list. Case is ignored in the
        // comparison.
        auto es = [&](int i, const char* esperada) {
            return i < columnas.size() && columnas[i].compare(QLatin1String(esperada), Qt::CaseInsensitive) == 0;
        };
        // Guards the pairing by position. The count must be equal, and five anchors must sit where
        // their parameters do: 0 CodIPS, 4 NumFac, 5 FechaFac, 8 CodEps and 15 NetoPagar. A column
        // inserted at position 2, for instance, would move strNumFac to 5 and be refused.
        if (columnas.size() != kParamRipsFac.size() || !es(0, "strCodIPS") || !es(4, "strNumFac") ||
            !es(5, "strFechaFac") || !es(8, "strCodAdmin") || !es(15, "strNetoAPagar")) {
            // No statement has run at this point, so the reason for the failure has to be set by
            // hand before returning false.
            Err().fijar(ClaseError::TablaInexistente,
                        QStringLiteral("La tabla %1 no tiene las columnas de la factura").arg(nombre));
            return false;
        }
        QString neto;
        // The net amount is the only one of the four amounts that is converted; payment,
        // commission and discount are passed on as received.
        if (!decimalCanonico(v.texto(u"NetoPagar"), QStringLiteral("NetoPagar"), 15, neto))
            return false;
        // Walks the parameters in their declared order, the order in which the columns were
        // gathered, so both lists stay aligned. Only NetoPagar is replaced, by its converted text.
        QVariantList valores;
        for (const Parametro& p : kParamRipsFac)
            valores.append(p.nombre == QLatin1String("NetoPagar") ? QVariant(neto) : v.valor(p.nombre));
        return insertar(c, nombre, columnas, valores);
    }};

}  // namespace

// Hands out pointers, not copies. They stay valid because the definitions are constants at
// namespace level that live as long as the program. A new definition in this file has to be
// appended here to be part of the list.
void procedimientos::definicionesRips(QList<const Definicion*>& d)
{
    d << &kIngresarRipsProc << &kIngresarRipsUsr << &kModificarUsrRips << &kIngresarRipsFac;
}

bool sp_Ingresar_RipsProc(const QString& NumFactura, const QString& CodPrestador, const QString& TipoDoc,
                          const QString& NumDoc, const QString& FechaProc, const QString& NumAutori,
                          const QString& CodProc, const QString& CodAmbito, const QString& FinalidadProc,
                          const QString& CodPersonaAtiende, const QString& CodDiagPpal, const QString& CodDiagRela,
                          const QString& CodComplica, const QString& FormaRealizacion,
                          const QString& ValorProcedimiento, const QString& CODVAC, const QString& TIPOAPLIC,
                          int NUMAPLIC, const QString& CodBiol, int ValorEdad, const QString& UnidadMediEdad,
                          const QString& Codadmin, const QString& CodTipoUsr, const QString& Sexo, bool Embarazada,
                          const QString& CodConglomerado, const QString& NomVacunador, const QString& CodEtnia,
                          const QString& CodGrupoPob)
{
    // The values are matched by position with the 29 parameters of the definition. Nearly all of
    // them are QString, so the compiler would not notice two swapped arguments; a change of order
    // has to be made in the definition, the signature and this list together.
    return ejecutar(kIngresarRipsProc,
                    {NumFactura, CodPrestador, TipoDoc, NumDoc, FechaProc, NumAutori, CodProc, CodAmbito,
                     FinalidadProc, CodPersonaAtiende, CodDiagPpal, CodDiagRela, CodComplica, FormaRealizacion,
                     ValorProcedimiento, CODVAC, TIPOAPLIC, NUMAPLIC, CodBiol, ValorEdad, UnidadMediEdad, Codadmin,
                     CodTipoUsr, Sexo, Embarazada, CodConglomerado, NomVacunador, CodEtnia, CodGrupoPob});
}

bool sp_Ingresar_RipsUsr(const QString& TipoDoc, const QString& NumDoc, const QString& Codadmin,
                         const QString& Regimen, const QString& Apellido1, const QString& Apellido2,
                         const QString& Nombre1, const QString& Nombre2, int ValorEdad, const QString& UniEdad,
                         const QString& Sexo, const QString& CodDpto, const QString& CodMpio, const QString& Zona)
{
    // Fourteen values in the order of kParamRipsUsr, the document type and number first, since
    // those two form the key.
    return ejecutar(kIngresarRipsUsr, {TipoDoc, NumDoc, Codadmin, Regimen, Apellido1, Apellido2, Nombre1, Nombre2,
                                       ValorEdad, UniEdad, Sexo, CodDpto, CodMpio, Zona});
}

bool sp_ModificarUsr_Rips(const QString& TipoDoc, const QString& NumDoc, const QString& Codadmin,
                          const QString& Regimen, const QString& Apellido1, const QString& Apellido2,
                          const QString& Nombre1, const QString& Nombre2, int ValorEdad, const QString& UniEdad,
                          const QString& Sexo, const QString& CodDpto, const QString& CodMpio, const QString& Zona)
{
    // The same fourteen values as the insert. Type and number select the row to change, so this
    // call cannot correct a wrongly entered document: it would look for the new one.
    return ejecutar(kModificarUsrRips, {TipoDoc, NumDoc, Codadmin, Regimen, Apellido1, Apellido2, Nombre1, Nombre2,
                                        ValorEdad, UniEdad, Sexo, CodDpto, CodMpio, Zona});
}

bool sp_Ingresar_RipsFac(const QString& CodIPS, const QString& NomIPS, const QString& TipoId, const QString& Nit,
                         const QString& NumFac, const QString& FechaFac, const QString& FechaIni,
                         const QString& FechaFin, const QString& CodEps, const QString& NomEps,
                         const QString& PlanBenef, const QString& NumPoliza, const QString& VrPagoComp,
                         const QString& VrComision, const QString& VrDescto, const QString& NetoPagar)
{
    // These sixteen values go by position to the parameters and from there to the columns, so
    // their order here finally decides which column each text lands in.
    return ejecutar(kIngresarRipsFac, {CodIPS, NomIPS, TipoId, Nit, NumFac, FechaFac, FechaIni, FechaFin, CodEps,
                                       NomEps, PlanBenef, NumPoliza, VrPagoComp, VrComision, VrDescto, NetoPagar});
}

}  // namespace vk
