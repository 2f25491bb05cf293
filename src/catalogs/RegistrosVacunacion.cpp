/*
 * Holds the rules of vaccine schedules and age groups and reads their rows from the database. The
 * rules work on values passed in and keep no state; the Leer functions query through the shared
 * gConexion and pass each row to a converter that fills a plain record. Type and unit codes are
 * first turned into ranks, and the ordering and window rules compare those ranks. The vaccine's
 * counts then decide which application opens the schedule and which number comes next.
 */
#include "RegistrosVacunacion.h"

#include "GlobalesServicios.h"

#include <algorithm>

namespace vk {

// ------------------------------------------------------------------ application types

int ordenTipoApli(const QString& tipo)
{
    if (tipo == kTipoAdicional)
        return 0;
    if (tipo == kTipoDosis)
        return 1;
    if (tipo == kTipoRefuerzo)
        return 2;
    // Unknown types share one rank, so among themselves antesEnEsquema orders them by number
    // alone.
    return 3;
}

QString nombreTipoApli(const QString& tipo)
{
    if (tipo == kTipoAdicional)
        return QStringLiteral("R. NACIDO");
    if (tipo == kTipoDosis)
        return QStringLiteral("DOSIS");
    if (tipo == kTipoRefuerzo)
        return QStringLiteral("REFUERZO");
    return {};
}

QString nombreTipoApliEsquema(const QString& tipo)
{
    // Only the newborn name differs, by its missing blank; tipoApliDeNombre reads both spellings
    // back.
    return tipo == kTipoAdicional ? QStringLiteral("R.NACIDO") : nombreTipoApli(tipo);
}

QString tipoApliDeNombre(const QString& nombre)
{
    // Trimmed and upper-cased first, so " dosis " still gives "D".
    const QString n = nombre.trimmed().toUpper();
    if (n == QLatin1String("R. NACIDO") || n == QLatin1String("R.NACIDO"))
        return kTipoAdicional;
    if (n == QLatin1String("DOSIS"))
        return kTipoDosis;
    if (n == QLatin1String("REFUERZO"))
        return kTipoRefuerzo;
    return {};
}

// ------------------------------------------------------------------ age units

QString nombreUnidad(const QString& letra)
{
    if (letra == kUnidadDias)
        return QStringLiteral("Día(s)");
    if (letra == kUnidadMeses)
        return QStringLiteral("Mes(es)");
    if (letra == kUnidadAnos)
        return QStringLiteral("Año(s)");
    return {};
}

QString letraDeNombreUnidad(const QString& nombre)
{
    // The text must equal the one from nombreUnidad exactly; unlike in tipoApliDeNombre, case and
    // outer blanks count.
    for (const QString& l : {kUnidadDias, kUnidadMeses, kUnidadAnos})
        if (nombre == nombreUnidad(l))
            return l;
    return {};
}

int rangoUnidad(const QString& letra)
{
    if (letra == kUnidadDias)
        return 0;
    if (letra == kUnidadMeses)
        return 1;
    if (letra == kUnidadAnos)
        return 2;
    return -1;
}

std::optional<qint64> edadEnDias(qint64 valor, const QString& letra)
{
    // The cases are the ranks of rangoUnidad, so a change there must be repeated here. 12 months
    // give 360 days and 1 year gives 365, so the two are not equal in later comparisons.
    switch (rangoUnidad(letra)) {
    case 0: return valor;
    case 1: return valor * 30;
    case 2: return valor * 365;
    default: return std::nullopt;
    }
}

// ------------------------------------------------------------------ the vaccine

int CuentasAplicaciones::de(const QString& tipo) const
{
    if (tipo == kTipoAdicional)
        return adicionales;
    if (tipo == kTipoDosis)
        return dosis;
    if (tipo == kTipoRefuerzo)
        return refuerzos;
    // An unknown type counts as 0, which makes tiene() false for it.
    return 0;
}

QStringList CuentasAplicaciones::tipos() const
{
    QStringList t;
    // The order of this list is the order of the result and must agree with ordenTipoApli. Counts
    // of 1 additional, 0 doses and 2 boosters give "A", "R".
    for (const QString& tipo : {kTipoAdicional, kTipoDosis, kTipoRefuerzo})
        if (tiene(tipo))
            t.append(tipo);
    return t;
}

// ------------------------------------------------------------------ the schedule

bool antesEnEsquema(const QString& tipoA, int numeroA, const QString& tipoB, int numeroB)
{
    const int a = ordenTipoApli(tipoA);
    const int b = ordenTipoApli(tipoB);
    // The number decides only within one rank: "A" 5 comes before "D" 1, and "D" 1 before "D" 2.
    return a != b ? a < b : numeroA < numeroB;
}

void ordenarEsquema(QList<EntradaEsquemaVac>& entradas)
{
    // The sort is stable, so entries with equal type and number keep the order they came in.
    std::stable_sort(entradas.begin(), entradas.end(), [](const EntradaEsquemaVac& a, const EntradaEsquemaVac& b) {
        return antesEnEsquema(a.strCodTipoApli, a.intValorApli, b.strCodTipoApli, b.intValorApli);
    });
}

bool esPrimeraAplicacion(const CuentasAplicaciones& cuentas, const QString& tipo, int numero)
{
    if (numero != 1)
        return false;
    // Nothing precedes "A", so its own count is not consulted. The types below are first only when
    // the counts of those before them are 0: with 0 additional and 3 doses, "D" 1 is first and "R"
    // 1 is not.
    if (tipo == kTipoAdicional)
        return true;
    if (tipo == kTipoDosis)
        return cuentas.adicionales == 0;
    if (tipo == kTipoRefuerzo)
        return cuentas.adicionales == 0 && cuentas.dosis == 0;
    return false;
}

PropuestaNumero proponerNumeroAplicacion(const CuentasAplicaciones& cuentas, const QString& tipo, int ultimoNumero)
{
    PropuestaNumero p;
    // No entry of this type yet. Number 1 still carries an interval when another type comes before
    // it: with 1 additional application, "D" 1 is counted from that one.
    if (ultimoNumero <= 0) {
        p.numero = 1;
        p.nueva = true;
        p.conIntervalo = !esPrimeraAplicacion(cuentas, tipo, 1);
    } else if (ultimoNumero == cuentas.de(tipo)) {
        // The type is full, so its last number is offered again as an existing entry and nueva
        // stays false. With 3 doses, a last number of 3 gives 3 here, while 2 gives a new 3 with
        // an interval below.
        p.numero = ultimoNumero;
        p.completo = true;
    } else {
        p.numero = ultimoNumero + 1;
        p.nueva = true;
        p.conIntervalo = true;
    }
    return p;
}

ReglaVentanaEdad validarVentanaEdad(int edadIni, const QString& unidadIni, int edadFin, const QString& unidadFin)
{
    const int ri = rangoUnidad(unidadIni);
    const int rf = rangoUnidad(unidadFin);
    // Without two known units there is nothing to compare, so the window passes; a required unit
    // has to be checked by the caller.
    if (ri < 0 || rf < 0)
        return ReglaVentanaEdad::Valida;
    if (ri == rf)
        return edadIni > edadFin ? ReglaVentanaEdad::InicialMayor : ReglaVentanaEdad::Valida;
    // Different units are compared by rank alone, whatever the ages: 40 days to 1 month passes,
    // while 1 month to 40 days gives UnidadesIlogicas. Only entradaCabeEnGrupo converts ages to
    // days.
    return ri > rf ? ReglaVentanaEdad::UnidadesIlogicas : ReglaVentanaEdad::Valida;
}

// ------------------------------------------------------------------ age groups

bool edadGrupoEnRango(int edad, const QString& unidad)
{
    if (unidad == kUnidadDias)
        return edad >= 1 && edad <= 29;
    if (unidad == kUnidadMeses)
        return edad >= 1 && edad <= 12;
    // Years and unknown units have no limits here, so 0 passes, while 0 days or 0 months is
    // refused above.
    return true;
}

QString generoGrupo(bool femenino, bool masculino)
{
    // Both boxes are tested before either one alone; otherwise "A" could not be reached.
    if (femenino && masculino)
        return QStringLiteral("A");
    if (femenino)
        return QStringLiteral("F");
    if (masculino)
        return QStringLiteral("M");
    return {};
}

QString embarazoGrupo(bool gestantes, bool noGestantes)
{
    if (gestantes && noGestantes)
        return QStringLiteral("A");
    if (gestantes)
        return QStringLiteral("S");
    if (noGestantes)
        return QStringLiteral("N");
    return {};
}

// ------------------------------------------------------------------ schedule definitions

bool entradaCabeEnGrupo(const EntradaEsquemaVac& entrada, int grupoEdadIni, const QString& grupoUnidadIni,
                        int grupoEdadFin, const QString& grupoUnidadFin)
{
    // Both ranges in one unit (days; a month is 30, a year 365), so every pair of
    // units is compared by what the ages mean, not by their numbers: a window of
    // 2 to 11 months does not cover a group of 10 to 49 years.
    const auto ini = edadEnDias(entrada.intEdad_I, entrada.strMedida_Edad_I);
    const auto fin = edadEnDias(entrada.intEdad_F, entrada.strMedida_Edad_F);
    // A group side without a unit borrows the unit of the other side: 10 with no unit to 49 "A" is
    // read as 3650 to 17885 days.
    const auto gIni = edadEnDias(grupoEdadIni, grupoUnidadIni.isEmpty() ? grupoUnidadFin : grupoUnidadIni);
    const auto gFin = edadEnDias(grupoEdadFin, grupoUnidadFin.isEmpty() ? grupoUnidadIni : grupoUnidadFin);
    // An unknown unit in the entry, or a group with no usable unit on either side, means the entry
    // does not fit.
    if (!ini || !fin || !gIni || !gFin)
        return false;
    // Equal limits fit. A window of 0 to 12 months ends at day 360, so it does not cover a group
    // that ends at 1 year, day 365.
    return *ini <= *gIni && *fin >= *gFin;
}

// ------------------------------------------------------------------ readers

RegistroVacuna registroVacunaDeFila(const Fila& f)
{
    RegistroVacuna v;
    v.strCodVacuna = f.texto(u"strCodVacuna");
    v.strNomVacuna = f.texto(u"strNomVacuna");
    v.cuentas.dosis = int(f.entero(u"intCantidosis"));
    v.cuentas.refuerzos = int(f.entero(u"intCantiref"));
    v.cuentas.adicionales = int(f.entero(u"intCantAdi"));
    v.logAplienbar = f.logico(u"logAplienbar");
    v.strObserva = f.texto(u"strObserva");
    v.logKEV = f.logico(u"logKEV");
    v.intFactorPerdida = f.real(u"intFactorPerdida");
    // Trimmed so that a type stored as a blank reads as "" and a padded one still equals the
    // one-letter constants.
    v.strTipoApli_desde = f.texto(u"strTipoApli_desde").trimmed();
    v.intNumApli_desde = int(f.entero(u"intNumApli_desde"));
    v.strTipoApli_hasta = f.texto(u"strTipoApli_hasta").trimmed();
    v.intNumApli_hasta = int(f.entero(u"intNumApli_hasta"));
    v.strCodInsumo = f.texto(u"strCodInsumo").trimmed();
    // This column comes from the join with tblInsumos, not from tblVacunas, so a row read without
    // the join leaves the name empty.
    if (f.tiene(u"strNomInsumo"))
        v.strNomInsumo = f.texto(u"strNomInsumo");
    v.logPpal = f.logico(u"logPpal");
    return v;
}

EntradaEsquemaVac entradaEsquemaDeFila(const Fila& f)
{
    EntradaEsquemaVac e;
    e.strCodVacuna = f.texto(u"strCodVacuna");
    e.strCodTipoApli = f.texto(u"strCodTipoApli");
    e.intValorApli = int(f.entero(u"intValorApli"));
    e.intIntervalo = int(f.entero(u"intIntervalo"));
    e.strMedida_Intervalo = f.texto(u"strMedida_Intervalo");
    e.intEdad_I = int(f.entero(u"intEdad_I"));
    e.strMedida_Edad_I = f.texto(u"strMedida_Edad_I");
    e.intEdad_F = int(f.entero(u"intEdad_F"));
    e.strMedida_Edad_F = f.texto(u"strMedida_Edad_F");
    return e;
}

RegistroGrupoEdad grupoEdadDeFila(const Fila& f)
{
    RegistroGrupoEdad g;
    g.strCodGrupoEdad = f.texto(u"strCodGrupoEdad");
    g.strNomGrupoEdad = f.texto(u"strNomGrupoEdad");
    g.intEdadIni = int(f.entero(u"intEdadIni"));
    g.strMediEdad_I = f.texto(u"strMediEdad_I");
    g.intEdadFin = int(f.entero(u"intEdadFin"));
    g.strMediEdad_F = f.texto(u"strMediEdad_F");
    g.strGenero = f.texto(u"strGenero");
    g.strEmbarazadas = f.texto(u"strEmbarazadas");  // Null reads as no condition
    return g;
}

std::optional<RegistroVacuna> LeerRegistroVacuna(const QString& codVacuna, bool* ok)
{
    bool bien = true;
    // The LEFT JOIN keeps the vaccine in the result when no supply has its code; an inner join
    // would make it look missing.
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT v.*, i.strNomInsumo FROM tblVacunas v LEFT JOIN tblInsumos i "
                       "ON i.strCodInsumo = v.strCodInsumo WHERE v.strCodVacuna = ?"),
        {codVacuna}, &bien);
    // An empty result has two meanings, told apart only here: *ok true means no such vaccine,
    // false a failed query. A caller that passes null cannot tell them apart.
    if (ok)
        *ok = bien;
    if (!f)
        return std::nullopt;
    return registroVacunaDeFila(*f);
}

QList<EntradaEsquemaVac> LeerEsquemaVacuna(const QString& codVacuna, bool* ok)
{
    bool bien = true;
    const Filas filas = gConexion.consultar(QStringLiteral("SELECT * FROM tblEsquemasVac WHERE strCodVacuna = ? "
                                                           "ORDER BY strCodTipoApli, intValorApli"),
                                            {codVacuna}, &bien);
    if (ok)
        *ok = bien;
    QList<EntradaEsquemaVac> entradas;
    for (const Fila& f : filas)
        entradas.append(entradaEsquemaDeFila(f));
    // Sorted again here, so the final order rests on ordenTipoApli and not on how the database
    // compares text.
    ordenarEsquema(entradas);
    return entradas;
}

std::optional<EsquemaTer> LeerEsquemaTer(const QString& codGrupoEdad, const QString& codVacuna,
                                         const QString& tipoApli, int numero, bool* ok)
{
    bool bien = true;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT * FROM tblEsquemasTer WHERE strCodGrupoEdad = ? AND strCodvacuna = ? "
                       "AND strCodTipoApli = ? AND intValorApli = ?"),
        {codGrupoEdad, codVacuna, tipoApli, numero}, &bien);
    if (ok)
        *ok = bien;
    if (!f)
        return std::nullopt;
    // Finding the row does not say which kind of definition it serves; the two flags do, and
    // EsquemaTer::tiene reads them by kind.
    EsquemaTer e;
    e.strCodGrupoEdad = f->texto(u"strCodGrupoEdad");
    e.strCodvacuna = f->texto(u"strCodvacuna");
    e.strCodTipoApli = f->texto(u"strCodTipoApli");
    e.intValorApli = int(f->entero(u"intValorApli"));
    e.logHistoria = f->logico(u"logHistoria");
    e.logResumen = f->logico(u"logResumen");
    return e;
}

}  // namespace vk
