// The kardex writers: one lot header, one movement. Neither recomputes a balance:
// the callers pass the balances they worked out.
#include "Ejecucion.h"

namespace vk {

using namespace procedimientos;

namespace {

// The braces give the procedure name, its parameters and the body to run. Parameter order matters
// because sp_Ingresar_KardexEncab supplies bare values by position; the body then reads them by
// name. The number in each texto is that parameter's width, so 10 leaves room for a date such as
// 2024-01-31 travelling as text.
const Definicion kIngresarKardexEncab{
    QStringLiteral("sp_Ingresar_KardexEncab"),
    {clave(texto("CodIps", 12)), clave(texto("CodProd", 11)), texto("CodPresen", 4), entero("CantiPresen"),
     texto("CodForma", 4), clave(texto("NumLote", 15)), texto("TipoInsu", 1), logico("Prellenado"), texto("CodLab", 15), texto("FechaVenc", 10),
     texto("FechaRecep", 10), moneda("ValorUni"), texto("Sector", 1), entero("CantiActual")},
    [](Conexion& c, const Valores& v) {
        // Each pair is parameter name, then column name. All fourteen parameters are stored, so a
        // new one needs an entry here, in the list above and in the typed function.
        const Campos f = campos(v, {
                                       {"CodIps", "strCodPrestador"},
                                       {"CodProd", "strCodProducto"},
                                       {"CodPresen", "strCodPresen"},
                                       {"CantiPresen", "intCantiPresen"},
                                       {"CodForma", "strCodformaprod"},
                                       {"NumLote", "strNroLote"},
                                       {"TipoInsu", "strTipoInsumo"},
                                       {"Prellenado", "logBiolPrell"},
                                       {"CodLab", "strCodlab"},
                                       {"FechaVenc", "dtmFechaVenc"},
                                       {"FechaRecep", "dtmFechaRecep"},
                                       {"ValorUni", "intValorUni"},
                                       {"Sector", "strSector"},
                                       {"CantiActual", "lngCantiActual"},
                                   });
        return insertar(c, QStringLiteral("tblKardeencabeinst"), f.columnas, f.valores);
    }};

// Same shape as the header definition, but the key parameters differ: the movement type is one of
// them here. SaldoUni is declared real while CantiUni is a whole number, so the balance may carry
// a fraction that the moved quantity cannot.
const Definicion kIngresarKardexMov{
    QStringLiteral("sp_Ingresar_KardexMov"),
    {clave(texto("CodIps", 12)), clave(texto("CodProd", 11)), clave(texto("NumLote", 15)), texto("CodLab", 15),
     texto("FechaMov", 10), clave(texto("CodTipoMov", 2)), entero("CantiUni"), moneda("ValorUni"), real("SaldoUni"), moneda("SaldoVr"),
     texto("UsuarioMov", 50), entero("Consec"), texto("Obs", 200), texto("Sector", 1), texto("FechaSistema", 10)},
    [](Conexion& c, const Valores& v) {
        // The two kardex tables do not share column names, so these pairs cannot be copied from
        // the header: CodProd goes to strCodProd here but to strCodProducto there.
        const Campos f = campos(v, {
                                       {"CodIps", "strCodPrestador"},
                                       {"CodProd", "strCodProd"},
                                       {"NumLote", "strNroLote"},
                                       {"CodLab", "strCodLab"},
                                       {"FechaMov", "strFechamov"},
                                       {"CodTipoMov", "strCodTipomovi"},
                                       {"CantiUni", "lngCantiuni"},
                                       {"ValorUni", "lngValorUni"},
                                       {"SaldoUni", "lngSaldoUni"},
                                       {"SaldoVr", "lngSaldoValor"},
                                       {"UsuarioMov", "strPersonaMovi"},
                                       {"Consec", "lngConsecutivo"},
                                       {"Obs", "strObservaciones"},
                                       {"Sector", "strSector"},
                                       {"FechaSistema", "dtmFechaSistema"},
                                   });
        // A plain insert: the lot header and its CantiActual are not touched here, so a caller
        // that wants them to agree has to update the header itself.
        return insertar(c, QStringLiteral("tblKardMoviInst"), f.columnas, f.valores);
    }};

}  // namespace

// Hands out pointers, not copies. The definitions have static storage, so the pointers stay valid
// while the program runs, but the list must not be used before this file's globals are
// constructed.
void procedimientos::definicionesKardex(QList<const Definicion*>& d)
{
    d << &kIngresarKardexEncab << &kIngresarKardexMov;
}

bool sp_Ingresar_KardexEncab(const QString& CodIps, const QString& CodProd, const QString& CodPresen,
                             int CantiPresen, const QString& CodForma, const QString& NumLote,
                             const QString& TipoInsu, bool Prellenado, const QString& CodLab,
                             const QString& FechaVenc, const QString& FechaRecep, double ValorUni,
                             const QString& Sector, int CantiActual)
{
    // Values follow the parameter list of kIngresarKardexEncab one for one. Most are QString, so
    // swapping two neighbours such as CodForma and NumLote would still compile and store each in
    // the other's column.
    return ejecutar(kIngresarKardexEncab, {CodIps, CodProd, CodPresen, CantiPresen, CodForma, NumLote, TipoInsu,
                                           Prellenado, CodLab, FechaVenc, FechaRecep, ValorUni, Sector, CantiActual});
}

bool sp_Ingresar_KardexMov(const QString& CodIps, const QString& CodProd, const QString& NumLote,
                           const QString& CodLab, const QString& FechaMov, const QString& CodTipoMov, int CantiUni,
                           double ValorUni, double SaldoUni, double SaldoVr, const QString& UsuarioMov, int Consec,
                           const QString& Obs, const QString& Sector, const QString& FechaSistema)
{
    // ValorUni, SaldoUni and SaldoVr are three doubles in a row: the compiler cannot catch an
    // exchange, and only this order keeps unit value, unit balance and value balance in their own
    // columns.
    return ejecutar(kIngresarKardexMov, {CodIps, CodProd, NumLote, CodLab, FechaMov, CodTipoMov, CantiUni, ValorUni,
                                         SaldoUni, SaldoVr, UsuarioMov, Consec, Obs, Sector, FechaSistema});
}

}  // namespace vk
