/*
 * Turns names and codes from the vaccination tables into the single values callers need, and
 * computes the days of a month. Most look-ups pass their SQL and bound values to primerTexto,
 * which runs the query, reports a failure and hands back one column, plus the whole row when the
 * caller asks for it. The vaccine look-up instead goes through a positional cursor read that fills
 * a DatosVacuna. Several functions also leave what they found in program-wide globals, so a call
 * can change state that outlives its return value.
 */
#include "Consultas.h"

#include "Conexion.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "ModGeneral.h"

#include <QDate>

namespace vk {

namespace {

// The first column `columna` of the first row, "" when none; a failure is
// reported under `ubicacion`.
QString primerTexto(const QString& sql, const QVariantList& valores, QStringView columna, const QString& ubicacion,
                    std::optional<Fila>* fila = nullptr)
{
    // The statement goes into gSQL before it runs, so on a failure it is already there when
    // Mostrar_Error is called.
    gSQL = sql;
    bool ok = true;
    // ok separates a failed query, which is reported, from one that ran and found no row, which
    // silently gives an empty text.
    const auto f = gConexion.primeraFila(sql, valores, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return {};
    }
    // Written only after a query that ran. On a failure the caller's optional keeps what it held,
    // so callers start with an empty one, and their test of it then covers both the miss and the
    // failure.
    if (fila)
        *fila = f;
    // A row whose column holds an empty text gives the same answer as no row; a caller that must
    // tell them apart tests the row taken through fila.
    return f ? f->texto(columna) : QString();
}

}  // namespace

// Reports nothing and touches no vaccine globals itself: the outcome goes to ok, and the caller
// decides whether to show an error.
std::optional<DatosVacuna> LeerVacuna(const QString& nombreVacuna, bool* ok)
{
    // The columns the vaccine's data holds, read in place by position (a vaccine is
    // read at every choice in the dose entry).
    std::optional<DatosVacuna> r;
    // The positions 0 to 15 used below follow the order of this SELECT list, so a column added in
    // the middle shifts every later index. The LEFT JOIN keeps a vaccine whose strCodInsumo
    // matches no row of tblInsumos; an inner join would make it look nonexistent.
    const bool bien = gConexion.recorrerCursor(
        QStringLiteral("SELECT v.strCodVacuna, v.strNomVacuna, v.intCantidosis, v.intCantiref, v.intCantAdi,"
                       " v.logAplienbar, v.intFactorPerdida, v.strTipoApli_desde, v.intNumApli_desde,"
                       " v.strTipoApli_hasta, v.intNumApli_hasta, v.strCodInsumo, i.strNomInsumo, v.logKEV,"
                       " v.intEdadMin, v.intEdadMax FROM tblVacunas v"
                       " LEFT JOIN tblInsumos i ON i.strCodInsumo = v.strCodInsumo"
                       " WHERE v.strNomVacuna = ? ORDER BY v.strCodVacuna"),
        {nombreVacuna}, [&r](const FilaCursor& f) {
            DatosVacuna& d = r.emplace();
            d.codigo = f.texto(0);
            d.nombre = f.texto(1);
            d.cantDosis = int(f.entero(2));
            d.cantRefuerzos = int(f.entero(3));
            d.cantAdicionales = int(f.entero(4));
            d.aplicaEmbarazo = f.logico(5);
            d.factorPerdida = f.real(6);
            d.tipoApliIni = f.texto(7);
            d.numApliIni = int(f.entero(8));
            d.tipoApliFin = f.texto(9);
            d.numApliFin = int(f.entero(10));
            d.codInsumo = f.texto(11);
            d.nomInsumo = f.texto(12);
            d.kev = f.logico(13);
            d.edadMin = int(f.entero(14));
            d.edadMax = int(f.entero(15));
            return false;
        });
    if (ok)
        *ok = bien;
    // The callback may have filled r before the read failed; dropping it keeps a failure from
    // passing as a found vaccine.
    if (!bien)
        r.reset();
    return r;
}

QString TraerCodigoVacuna(const QString& nombreVacuna)
{
    bool ok = true;
    const auto d = LeerVacuna(nombreVacuna, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModGeneral(TraerCodigoVacuna)"));
        return {};
    }
    if (!d)
        return {};
    // Reached only with a vaccine found, so the globals change as one set and describe the same
    // vaccine. The supply code, the kev flag and the age limits are not copied; a caller that
    // needs them uses LeerVacuna.
    gVacCantDosis = d->cantDosis;
    gVacCantRefuerzos = d->cantRefuerzos;
    gVacCantAdicionales = d->cantAdicionales;
    gVacunaAplicaEmbarazo = d->aplicaEmbarazo;
    gVacFactorPerdida = d->factorPerdida;
    gVacTipoApliIni = d->tipoApliIni;
    gVacNumApliIni = d->numApliIni;
    gVacTipoApliFin = d->tipoApliFin;
    gVacNumApliFin = d->numApliFin;
    gVacNomInsumo = d->nomInsumo;
    return d->codigo;
}

QString TraerCodigoBiologico(const QString& nombreBiologico)
{
    std::optional<Fila> f;
    const QString codigo = primerTexto(QStringLiteral("SELECT strCodBiol, logInyectada FROM tblBiologicos "
                                                      "WHERE strNomBiol = ? ORDER BY strCodBiol"),
                                       {nombreBiologico}, u"strCodBiol",
                                       QStringLiteral("ModGeneral(TraerCodigoBiologico)"), &f);
    // Tests the row, not the code, so gBiolPrellenado keeps its earlier value after a miss or a
    // failure.
    if (f)
        gBiolPrellenado = f->logico(u"logInyectada");
    return codigo;
}

// When a biological has several procedures, the ordering makes the lowest code the answer.
QString TraerCodigoProcXBiol(const QString& codBiologico)
{
    return primerTexto(
        QStringLiteral("SELECT strCodProc FROM tblProcedimXBiol WHERE strCodBiol = ? ORDER BY strCodProc"),
        {codBiologico}, u"strCodProc", QStringLiteral("ModGeneral (TraerCodigoProcXBiol)"));
}

QString Traer_Nit_IPS(const QString& codPrestador)
{
    return primerTexto(QStringLiteral("SELECT strNumId FROM tblPrestador WHERE strCodPrestador = ?"),
                       {codPrestador}, u"strNumId", QStringLiteral("ModGeneral(Traer_Nit_IPS)"));
}

QString TraerRegion_deDepto(const QString& pais, const QString& depto)
{
    return primerTexto(
        QStringLiteral("SELECT strCodRegion FROM tblDeptos WHERE strCodPais = ? AND strCodDepto = ?"),
        {pais, depto}, u"strCodRegion", QStringLiteral("ModGeneral(TraerRegion_deDepto)"));
}

// The region is part of the match, so the caller must have it first; TraerRegion_deDepto and
// TraerCodigoDeptoActual both supply it.
QString TraerSubRegion_deMpio(const QString& pais, const QString& region, const QString& depto,
                              const QString& mpio)
{
    return primerTexto(QStringLiteral("SELECT strCodSubReg FROM tblMpios WHERE strCodPais = ? "
                                      "AND strCodRegion = ? AND strCodDepto = ? AND strCodMpio = ?"),
                       {pais, region, depto, mpio}, u"strCodSubReg",
                       QStringLiteral("ModGeneral(TraerSubRegion_deMpio)"));
}

QString TraerCodigoDeptoActual(const QString& pais, QString& region, const QString& nombreDepto)
{
    std::optional<Fila> f;
    const QString codigo = primerTexto(QStringLiteral("SELECT strCodDepto, strCodRegion FROM tblDeptos "
                                                      "WHERE strCodPais = ? AND strNomDepto = ? "
                                                      "ORDER BY strCodDepto"),
                                       {pais, nombreDepto}, u"strCodDepto",
                                       QStringLiteral("ModGeneral(TraerCodigoDeptoActual)"), &f);
    if (f) {
        region = f->texto(u"strCodRegion");
        gCodDeptoInst = codigo;
    }
    return codigo;
}

// Country and department are codes and only the municipality is a name; the department keeps apart
// municipalities that share a name.
QString TraerCodigoMpioActual(QString& subReg, const QString& pais, const QString& depto,
                              const QString& nombreMpio)
{
    std::optional<Fila> f;
    const QString codigo = primerTexto(QStringLiteral("SELECT strCodMpio, strCodSubReg FROM tblMpios "
                                                      "WHERE strCodPais = ? AND strCodDepto = ? AND strNomMpio = ? "
                                                      "ORDER BY strCodMpio"),
                                       {pais, depto, nombreMpio}, u"strCodMpio",
                                       QStringLiteral("ModGeneral(TraerCodigoMpioActual)"), &f);
    if (f) {
        subReg = f->texto(u"strCodSubReg");
        gCodMpioInst = codigo;
    }
    return codigo;
}

bool TraerEdadIniYFin(const QString& nombreGrupo, int& edadIni, int& edadFin, QString& unidadIni,
                      QString& unidadFin)
{
    // Cleared before the query so that neither a miss nor a null strEmbarazadas leaves the
    // previous group's condition behind. The other age-group globals are not cleared and keep the
    // last group found.
    gEmbarazoGrupoEdad.clear();
    std::optional<Fila> f;
    // The returned code is ignored because everything needed is read from the row in f.
    primerTexto(QStringLiteral("SELECT * FROM tblGruposEdad_Todos WHERE strNomGrupoEdad = ? "
                               "ORDER BY strCodGrupoEdad"),
                {nombreGrupo}, u"strCodGrupoEdad", QStringLiteral("ModGeneral(TraerEdadIniYFin)"), &f);
    if (!f)
        return false;
    edadIni = int(f->entero(u"intEdadIni"));
    edadFin = int(f->entero(u"intEdadFin"));
    unidadIni = f->texto(u"strMediEdad_I");
    unidadFin = f->texto(u"strMediEdad_F");
    gCodGrupoEdadComp = f->texto(u"strCodGrupoEdad");
    // The global limits are texts, unlike the int outputs: a limit of 5 is stored as "5".
    gEdadIniGrupo = QString::number(edadIni);
    gEdadFinGrupo = QString::number(edadFin);
    gEdadIniVar = unidadIni;
    gEdadFinVar = unidadFin;
    gGeneroGrupoEdad = f->texto(u"strGenero");
    if (!f->esNulo(u"strEmbarazadas"))
        gEmbarazoGrupoEdad = f->texto(u"strEmbarazadas");
    return true;
}

bool TraerGeneroYEmbarazo(const QString& nombreGrupo, QString& sexo, QString& embarazo)
{
    sexo.clear();
    embarazo.clear();
    std::optional<Fila> f;
    primerTexto(QStringLiteral("SELECT strGenero, strEmbarazadas FROM tblGruposEdad_Todos "
                               "WHERE strNomGrupoEdad = ? ORDER BY strCodGrupoEdad"),
                {nombreGrupo}, u"strGenero", QStringLiteral("ModGeneral(TraerGeneroYEmbarazo)"), &f);
    if (f) {
        sexo = f->texto(u"strGenero");
        if (!f->esNulo(u"strEmbarazadas"))
            embarazo = f->texto(u"strEmbarazadas");
    }
    // Assigned on every path, so a miss or a failure empties both globals. They are separate from
    // the ones TraerEdadIniYFin sets, so the two functions do not overwrite each other's group.
    gGeneroGrupoEdadRep = sexo;
    gEmbarazoGrupoEdadRep = embarazo;
    return f.has_value();
}

QString TraerCodigoGrupoEdad_Completa(int edadIni, const QString& unidadIni, int edadFin, const QString& unidadFin,
                                      QString& sexo, QString& embarazo)
{
    // The comparisons are exact, trailing spaces and closing parenthesis included. Other texts
    // pass unchanged, so letters converted by an earlier call can be passed in again. For example,
    // "Femenino " with "NoEmb.)" leaves "F" and "N" in the caller's variables and searches with
    // six conditions.
    if (sexo == QLatin1String("Femenino "))
        sexo = QStringLiteral("F");
    else if (sexo == QLatin1String("Masculino") || sexo == QLatin1String("Masculino "))
        sexo = QStringLiteral("M");
    else if (sexo == QLatin1String("Masculino y Femenino "))
        sexo = QStringLiteral("A");
    if (embarazo == QLatin1String("Emb.)"))
        embarazo = QStringLiteral("S");
    else if (embarazo == QLatin1String("NoEmb.)"))
        embarazo = QStringLiteral("N");
    else if (embarazo == QLatin1String("Emb. y NoEmb.)"))
        embarazo = QStringLiteral("A");

    QString sql = QStringLiteral("SELECT strCodGrupoEdad FROM tblGruposEdad_Todos WHERE intEdadIni = ? "
                                 "AND strMediEdad_I = ? AND intEdadFin = ? AND strMediEdad_F = ? AND strGenero = ?");
    QVariantList valores{edadIni, unidadIni, edadFin, unidadFin, sexo};
    // The placeholder and its value are added together to keep the two lists in step, and before
    // ORDER BY, which must close the statement. Without this condition groups of any pregnancy
    // value qualify, and the lowest code wins.
    if (!embarazo.isEmpty() && embarazo != QLatin1String("A")) {
        sql += QStringLiteral(" AND strEmbarazadas = ?");
        valores.append(embarazo);
    }
    sql += QStringLiteral(" ORDER BY strCodGrupoEdad");
    return primerTexto(sql, valores, u"strCodGrupoEdad",
                       QStringLiteral("ModGeneral(TraerCodigoGrupoEdad_Completa)"));
}

// A failed query also answers false, after its error has been reported.
bool TieneEsquema(const QString& codVacuna)
{
    std::optional<Fila> f;
    primerTexto(QStringLiteral("SELECT strCodVacuna FROM tblEsquemasVac WHERE strCodVacuna = ?"), {codVacuna},
                u"strCodVacuna", QStringLiteral("ModGeneral(TieneEsquema)"), &f);
    return f.has_value();
}

QString TraerDiasMes(const QString& mes, const QString& ano)
{
    if (mes.isEmpty() || ano.isEmpty())
        return {};
    static const QStringList treintaYUno = {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05"),
                                            QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("10"),
                                            QStringLiteral("12")};
    static const QStringList treinta = {QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("09"),
                                        QStringLiteral("11")};
    if (treintaYUno.contains(mes))
        return QStringLiteral("31");
    if (treinta.contains(mes))
        return QStringLiteral("30");
    // Only February depends on the year: "2024" gives "29", while "1900" gives "28" because a
    // century year is leap only when divisible by 400.
    if (mes == QLatin1String("02"))
        return QDate::isLeapYear(ano.trimmed().toInt()) ? QStringLiteral("29") : QStringLiteral("28");
    return {};
}

}  // namespace vk
