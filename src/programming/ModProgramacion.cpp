/*
 * Stores and reads head counts by place, year and kind: the population by single age, the
 * programming by vaccine, and the coverage series drawn from the programming. The condition
 * helpers return a WHERE text and append its values to the caller's list, so text and values must
 * be joined in the same order. Saves of several rows run inside a Transaccion and return before
 * confirmar() at the first failure. GenerarSerie() turns official programming into series rows,
 * then fills in the vaccinated through a work table. The lists of municipalities without data live
 * in temporary tables, which listasHechas() tracks by session.
 */
#include "ModProgramacion.h"

#include "Dialecto.h"
#include "ErrorActual.h"
#include "procedimientos/Procedimientos.h"
#include "ServiciosDominio.h"
#include "TablasTrabajo.h"

#include <QHash>

namespace vk {

namespace {

const QString kPoblacion = QStringLiteral("tblPoblacion");

// The place and year condition of a population or programming set (without
// the kind column, which differs between the two tables).
QString condicionLugar(const ConjuntoProg& c, QVariantList& v)
{
    // Six values for the six placeholders below, in the same order: a column added to one must be
    // added at the same position in the other.
    v << c.lugar.pais << c.lugar.region << c.lugar.depto << c.lugar.subReg << c.lugar.mpio << c.ano;
    return QStringLiteral(" AND strCodPais = ? AND strCodRegion = ? AND strCodDepto = ? AND strCodSubReg = ?"
                          " AND strCodMpio = ? AND strAñoPob = ?");
}

// The regime and insurer condition of an affiliated set; nothing for the
// official one (its rows all carry the official regime and insurer).
QString condicionAfiliado(const ConjuntoProg& c, QVariantList& v)
{
    if (c.tipo == QLatin1String("O"))
        return {};
    v << c.regimen << c.admin;
    return QStringLiteral(" AND strCodtipousr = ? AND strCodAdmin = ?");
}

// v may already hold values for placeholders that stand earlier in the statement; these are
// appended behind them. An affiliated set adds nine: kind, country, region, department, subregion,
// municipality, year, regime, insurer. An official set stops at the year, with seven.
QString condicionConjuntoPoblacion(const ConjuntoProg& c, QVariantList& v)
{
    v << c.tipo;
    // One statement after the other: the values must follow the placeholders' order.
    QString sql = QStringLiteral(" WHERE strTipoPoblacion = ?");
    sql += condicionLugar(c, v);
    sql += condicionAfiliado(c, v);
    return sql;
}

// Same order of values as the population condition; only the kind column has another name here.
QString condicionConjuntoProgramacion(const ConjuntoProg& c, QVariantList& v)
{
    v << c.tipo;
    QString sql = QStringLiteral(" WHERE strTipoProg = ?");
    sql += condicionLugar(c, v);
    sql += condicionAfiliado(c, v);
    return sql;
}

}  // namespace

// ------------------------------------------------------------------ population

std::optional<PoblacionLeida> LeerPoblacion(const ConjuntoProg& c)
{
    // std::nullopt stands for a failed query, while a set without rows gives a value with hayFilas
    // false. Callers must keep the two apart, or a database error would look like an empty
    // population.
    QVariantList v;
    const QString sql = QStringLiteral("SELECT strEdadSimp, intTotHCab, intTotHResto, intTotMCab, intTotMResto, "
                                       "intGestantes FROM tblPoblacion") +
                        condicionConjuntoPoblacion(c, v) + QStringLiteral(" ORDER BY strEdadSimp");
    bool ok = false;
    const Filas filas = gConexion.consultar(sql, v, &ok);
    if (!ok)
        return std::nullopt;
    PoblacionLeida p;
    p.hayFilas = !filas.isEmpty();
    bool primera = true;
    for (const Fila& f : filas) {
        if (primera) {
            // GrabarPoblacion() writes the same intGestantes on the row of each age, so one row is
            // enough and adding them up would multiply the figure. It is taken before the age
            // check, so a first row with an age out of range still supplies it.
            p.gestantes = f.entero(u"intGestantes");
            primera = false;
        }
        // The age is the index into the array, so a row outside 0 to kEdadMaxima is passed over,
        // though it still counts for hayFilas. An age without a row keeps the figures
        // PoblacionLeida starts with.
        const qint64 edad = f.entero(u"strEdadSimp");
        if (edad < 0 || edad > kEdadMaxima)
            continue;
        CifrasEdad& e = p.edades[size_t(edad)];
        e.hCab = f.entero(u"intTotHCab");
        e.mCab = f.entero(u"intTotMCab");
        e.hRes = f.entero(u"intTotHResto");
        e.mRes = f.entero(u"intTotMResto");
    }
    return p;
}

// Writes a row for each age from 0 to kEdadMaxima, zeros included, then copies the under-one total
// into the programming, all in one transaction. copiaFallida may be null; it becomes true only
// when that copy failed, which lets the caller tell it from a failure in the population rows or in
// the final confirmation.
bool GrabarPoblacion(const ConjuntoProg& c, const std::array<CifrasEdad, kEdadMaxima + 1>& edades, qint64 gestantes,
                     bool* copiaFallida)
{
    if (copiaFallida)
        *copiaFallida = false;
    Transaccion tx;
    if (!tx.iniciada())
        return false;
    const QString regimen = c.regimenGuardado();
    const QString admin = c.adminGuardado();
    for (int edad = 0; edad <= kEdadMaxima; ++edad) {
        const CifrasEdad& e = edades[size_t(edad)];
        // Ten values in an order that serves both statements: they close the UPDATE, as its WHERE
        // values, and open the INSERT, as its first ten columns. The five figures go in front of
        // them or behind them accordingly.
        const QVariantList clave{c.tipo,       c.lugar.pais, c.lugar.region, c.lugar.depto, c.lugar.subReg,
                                 c.lugar.mpio, c.ano,        edad,           regimen,       admin};
        // An UPDATE that reaches no row means the age is not stored yet, so the INSERT follows.
        // Saving a set again therefore updates its rows instead of doubling them.
        qint64 cambiadas = 0;
        if (!gConexion.ejecutar(
                QStringLiteral("UPDATE tblPoblacion SET intTotHCab = ?, intTotHResto = ?, intTotMCab = ?, "
                               "intTotMResto = ?, intGestantes = ? WHERE strTipoPoblacion = ? AND strCodPais = ? "
                               "AND strCodRegion = ? AND strCodDepto = ? AND strCodSubReg = ? AND strCodMpio = ? "
                               "AND strAñoPob = ? AND strEdadSimp = ? AND strCodtipousr = ? AND strCodAdmin = ?"),
                QVariantList{e.hCab, e.hRes, e.mCab, e.mRes, gestantes} + clave, &cambiadas))
            return false;
        if (cambiadas == 0 &&
            !gConexion.ejecutar(
                QStringLiteral("INSERT INTO tblPoblacion (strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, "
                               "strCodSubReg, strCodMpio, strAñoPob, strEdadSimp, strCodtipousr, strCodAdmin, "
                               "intTotHCab, intTotHResto, intTotMCab, intTotMResto, intGestantes) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                clave + QVariantList{e.hCab, e.hRes, e.mCab, e.mRes, gestantes}))
            return false;
    }
    // Index 0 is the age under one year. The copy runs before confirmar(), so that the population
    // is not confirmed without the programming figure that depends on it.
    const qint64 menores = edades[0].total();
    if (!GrabarPobMenor1AnoEnProgramacion(c.tipo, int(menores), c.lugar.pais, c.lugar.region, c.lugar.depto,
                                          c.lugar.subReg, c.lugar.mpio, c.ano, regimen, admin)) {
        if (copiaFallida)
            *copiaFallida = true;
        return false;
    }
    return tx.confirmar();
}

// -1 marks a failed query, so a caller has to test for it before reading the result as a count; 0
// means that the set has no programming.
qint64 ContarProgramacion(const ConjuntoProg& c)
{
    QVariantList v;
    bool ok = false;
    const QVariant n = gConexion.escalar(QStringLiteral("SELECT COUNT(1) AS TOTAL_REGS FROM tblProgramacion") +
                                             condicionConjuntoProgramacion(c, v),
                                         v, &ok);
    return ok ? n.toLongLong() : -1;
}

// Removes the programming of the set, for all its vaccines, together with its population. The &&
// chain stops at the first failure and then does not reach confirmar(), so one is not removed
// without the other.
bool EliminarPoblacion(const ConjuntoProg& c)
{
    Transaccion tx;
    if (!tx.iniciada())
        return false;
    // Each DELETE needs its own list: the helpers append, so a shared one would hand the second
    // statement the values of both.
    QVariantList vp, vb;
    return gConexion.ejecutar(QStringLiteral("DELETE FROM tblProgramacion") + condicionConjuntoProgramacion(c, vp),
                              vp) &&
           gConexion.ejecutar(QStringLiteral("DELETE FROM tblPoblacion") + condicionConjuntoPoblacion(c, vb), vb) &&
           tx.confirmar();
}

// False means either no rows or a failed query, and *ok tells which. The statement is limited to
// one row because only its presence matters.
bool ExistePoblacion(const ConjuntoProg& c, bool* ok)
{
    QVariantList v;
    const QString sql = QStringLiteral("SELECT 1 FROM tblPoblacion") + condicionConjuntoPoblacion(c, v);
    const auto f = gConexion.primeraFila(Dialecto::de().limitar(sql, 1), v, ok);
    return f.has_value();
}

// ------------------------------------------------------------------ programming

std::optional<QList<GrupoProg>> GruposProgramacion(const QString& codVacuna)
{
    // Only the groups marked logResumen for this vaccine are taken, and the inner joins leave out
    // a group whose code is not in tblGruposEdad_Todos. An empty list is a valid answer; a failed
    // query gives std::nullopt.
    bool ok = false;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT tblGruposEdadXVac.strCodGrupoEdad, tblGruposEdad_Todos.strNomGrupoEdad "
                       "FROM (tblVacunas INNER JOIN tblGruposEdadXVac "
                       "ON tblVacunas.strCodVacuna = tblGruposEdadXVac.strCodVacuna) "
                       "INNER JOIN tblGruposEdad_Todos "
                       "ON tblGruposEdadXVac.strCodGrupoEdad = tblGruposEdad_Todos.strCodGrupoEdad "
                       "WHERE tblGruposEdadXVac.strCodVacuna = ? AND tblGruposEdadXVac.logResumen = ? "
                       "ORDER BY tblGruposEdad_Todos.strNomGrupoEdad"),
        {codVacuna, true}, &ok);
    if (!ok)
        return std::nullopt;
    QList<GrupoProg> g;
    for (const Fila& f : filas)
        g.append({f.texto(u"strCodGrupoEdad"), f.texto(u"strNomGrupoEdad")});
    return g;
}

// Lists the applications of a vaccine from the first to the last, in the order additional (A),
// dose (D), booster (R): m counts them, then the loop numbers them. From A1 to R2, with one
// additional, three doses and two boosters, m = (1 - 1 + 1) + 3 + 2 = 6, which gives A1, D1, D2,
// D3, R1, R2.
QList<AplicacionProg> AplicacionesProgramadas(const DatosVacuna& v)
{
    const QString ini = v.tipoApliIni, fin = v.tipoApliFin;
    int m = 0;
    if (ini.isEmpty())
        return {};
    if (ini == fin)
        m = v.numApliFin - v.numApliIni + 1;
    else if (ini == QLatin1String("A") && fin == QLatin1String("D"))
        m = (v.cantAdicionales - v.numApliIni + 1) + v.numApliFin;
    else if (ini == QLatin1String("A") && fin == QLatin1String("R"))
        m = (v.cantAdicionales - v.numApliIni + 1) + v.cantDosis + v.numApliFin;
    else if (ini == QLatin1String("D") && fin == QLatin1String("R"))
        m = (v.cantDosis - v.numApliIni + 1) + v.numApliFin;
    // m stays 0 for a pair of types against that order, such as D to A, and falls to 0 or below
    // when the last number lies before the first of the same type. Both give an empty list.
    if (m <= 0)
        return {};
    QList<AplicacionProg> l;
    int k = v.numApliIni;
    QString tipo = ini;
    for (int i = 0; i < m; ++i) {
        AplicacionProg a;
        a.tipo = tipo;
        a.numero = k;
        if (tipo == QLatin1String("A"))
            a.titulo = QString::number(k) + QStringLiteral("a. Adicional");
        else if (tipo == QLatin1String("D"))
            a.titulo = QString::number(k) + QStringLiteral("a. Dosis");
        else if (tipo == QLatin1String("R"))
            a.titulo = QString::number(k) + QStringLiteral("o. Refuerzo");
        l.append(a);
        // The number starts again at 1 when the type changes: with two additionals, a range that
        // begins at A2 goes on with D1. A booster number does not rise past cantRefuerzos.
        if (tipo == QLatin1String("A") && k >= v.cantAdicionales) {
            tipo = QStringLiteral("D");
            k = 1;
        } else if (tipo == QLatin1String("D") && k >= v.cantDosis) {
            tipo = QStringLiteral("R");
            k = 1;
        } else if (!(tipo == QLatin1String("R") && k >= v.cantRefuerzos)) {
            ++k;
        }
    }
    return l;
}

std::optional<QList<CeldaProg>> LeerProgramacion(const ConjuntoProg& c, const QString& codVacuna)
{
    QVariantList v;
    QString sql = QStringLiteral("SELECT strCodGrupoEdad, strCodTipoApli, intValorApli, intNroPersonas "
                                 "FROM tblProgramacion") +
                  condicionConjuntoProgramacion(c, v) + QStringLiteral(" AND strCodVacuna = ?");
    // The vaccine's placeholder stands after the condition of the set, so its value must join v
    // last.
    v << codVacuna;
    sql += QStringLiteral(" ORDER BY strCodGrupoEdad, strCodTipoApli, intValorApli");
    bool ok = false;
    const Filas filas = gConexion.consultar(sql, v, &ok);
    if (!ok)
        return std::nullopt;
    QList<CeldaProg> l;
    for (const Fila& f : filas)
        l.append({f.texto(u"strCodGrupoEdad"), f.texto(u"strCodTipoApli"), int(f.entero(u"intValorApli")),
                  f.entero(u"intNroPersonas")});
    return l;
}

// Touches only the cells in the list: those stored earlier and absent from it stay as they are,
// and it takes EliminarProgramacion() to remove them. An empty list writes nothing and just
// confirms the transaction.
bool GrabarProgramacion(const ConjuntoProg& c, const QString& codVacuna, const QList<CeldaProg>& celdas)
{
    Transaccion tx;
    if (!tx.iniciada())
        return false;
    for (const CeldaProg& k : celdas) {
        // Thirteen values, in the order of the UPDATE's WHERE and of the INSERT's first thirteen
        // columns. The number of persons goes in front for the first and behind for the second.
        const QVariantList clave{c.tipo,        c.lugar.pais, c.lugar.region, c.lugar.depto,
                                 c.lugar.subReg, c.lugar.mpio, c.ano,          codVacuna,
                                 k.grupo,        k.tipo,       k.numero,       c.regimenGuardado(),
                                 c.adminGuardado()};
        qint64 cambiadas = 0;
        if (!gConexion.ejecutar(
                QStringLiteral("UPDATE tblProgramacion SET intNroPersonas = ? WHERE strTipoProg = ? AND strCodPais = ? "
                               "AND strCodRegion = ? AND strCodDepto = ? AND strCodSubReg = ? AND strCodMpio = ? "
                               "AND strAñoPob = ? AND strCodVacuna = ? AND strCodGrupoEdad = ? AND strCodTipoApli = ? "
                               "AND intValorApli = ? AND strCodtipousr = ? AND strCodAdmin = ?"),
                QVariantList{k.personas} + clave, &cambiadas))
            return false;
        if (cambiadas == 0 &&
            !gConexion.ejecutar(
                QStringLiteral("INSERT INTO tblProgramacion (strTipoProg, strCodPais, strCodRegion, strCodDepto, "
                               "strCodSubReg, strCodMpio, strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli, "
                               "intValorApli, strCodtipousr, strCodAdmin, intNroPersonas) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                clave + QVariantList{k.personas}))
            return false;
    }
    return tx.confirmar();
}

// Removes one vaccine from the set; its other vaccines and its population stay. A set that has no
// rows for the vaccine is not a failure, since a DELETE that finds nothing still succeeds.
bool EliminarProgramacion(const ConjuntoProg& c, const QString& codVacuna)
{
    QVariantList v;
    const QString sql = QStringLiteral("DELETE FROM tblProgramacion") + condicionConjuntoProgramacion(c, v) +
                        QStringLiteral(" AND strCodVacuna = ?");
    v << codVacuna;
    return gConexion.ejecutar(sql, v);
}

// ------------------------------------------------------------------ coverage series

namespace {

// Ten values that name one row of the series. The columns are not called as in the programming
// table: the year is strAño here, not strAñoPob, and the application type is strTipoapli, not
// strCodTipoApli.
QString condicionCobertura(const ClaveCobertura& k, QVariantList& v)
{
    v << k.lugar.pais << k.lugar.region << k.lugar.depto << k.lugar.subReg << k.lugar.mpio << k.ano << k.vacuna
      << k.tipo << k.numero << k.grupo;
    return QStringLiteral(" WHERE strCodPais = ? AND strCodRegion = ? AND strCodDepto = ? AND strCodSubReg = ? "
                          "AND strCodMpio = ? AND strAño = ? AND strCodVacuna = ? AND strTipoapli = ? "
                          "AND intNumApli = ? AND strCodGredad = ?");
}

}  // namespace

// std::nullopt covers both a missing row and a failed query; *ok tells which it was.
std::optional<FilaCobertura> LeerCobertura(const ClaveCobertura& k, bool* ok)
{
    QVariantList v;
    const QString sql =
        QStringLiteral("SELECT lngPoblacion, lngVacunados, logAutomatico FROM tblCoberturas_Prog") +
        condicionCobertura(k, v);
    const auto f = gConexion.primeraFila(sql, v, ok);
    if (!f)
        return std::nullopt;
    return FilaCobertura{f->entero(u"lngPoblacion"), f->entero(u"lngVacunados"), f->logico(u"logAutomatico")};
}

// opcion 1 inserts, 2 updates and any other value deletes the row, so a caller must pass exactly 1
// or 2 to keep it. A row inserted here has logAutomatico false, unlike those of GenerarSerie(),
// and an update leaves that flag alone.
bool EscribirCobertura(const ClaveCobertura& k, qint64 poblacion, qint64 vacunados, int opcion)
{
    if (opcion == 1)
        return gConexion.ejecutar(
            QStringLiteral("INSERT INTO tblCoberturas_Prog (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                           "strCodMpio, strAño, strCodVacuna, strTipoapli, intNumApli, strCodGredad, lngPoblacion, "
                           "lngVacunados, logAutomatico) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {k.lugar.pais, k.lugar.region, k.lugar.depto, k.lugar.subReg, k.lugar.mpio, k.ano, k.vacuna, k.tipo,
             k.numero, k.grupo, poblacion, vacunados, false});
    QVariantList v;
    if (opcion == 2) {
        // SET comes before WHERE in the statement, so both figures must be in v before the
        // condition adds its ten values.
        v << poblacion << vacunados;
        const QString sql = QStringLiteral("UPDATE tblCoberturas_Prog SET lngPoblacion = ?, lngVacunados = ?");
        return gConexion.ejecutar(sql + condicionCobertura(k, v), v);
    }
    return gConexion.ejecutar(QStringLiteral("DELETE FROM tblCoberturas_Prog") + condicionCobertura(k, v), v);
}

// Goes by country, department, municipality and year only, whatever the region, subregion or
// vaccine. As the answer is false on a failed query too, *ok has to be read first.
bool ExisteSerie(const QString& pais, const QString& depto, const QString& mpio, const QString& ano, bool* ok)
{
    const auto f = gConexion.primeraFila(
        Dialecto::de().limitar(QStringLiteral("SELECT 1 FROM tblCoberturas_Prog WHERE strCodPais = ? "
                                              "AND strCodDepto = ? AND strCodMpio = ? AND strAño = ?"),
                               1),
        {pais, depto, mpio, ano}, ok);
    return f.has_value();
}

// Looks for the same official rows that GenerarSerie() copies, so false with *ok true means that
// it would find nothing to insert.
bool ExisteProgramacionOficial(const QString& pais, const QString& depto, const QString& mpio, const QString& ano,
                               bool* ok)
{
    const auto f = gConexion.primeraFila(
        Dialecto::de().limitar(QStringLiteral("SELECT 1 FROM tblProgramacion WHERE strCodPais = ? "
                                              "AND strCodDepto = ? AND strCodMpio = ? AND strTipoProg = 'O' "
                                              "AND strAñoPob = ?"),
                               1),
        {pais, depto, mpio, ano}, ok);
    return f.has_value();
}

namespace {

// The lists of municipalities without data that this program made, each with the
// session of the connection it was made in.
QHash<QString, quint64>& listasHechas()
{
    // Lives as long as the program and so outlasts a connection, which is why the session is kept
    // with each name. A name that is not in it reads as session 0.
    static QHash<QString, quint64> hechas;
    return hechas;
}

}  // namespace

// The records are cleared only after the drop has succeeded. If the name stayed in listasHechas(),
// construirLista() would take the list for made in this session and write into a table that is
// gone.
bool EliminarTablaTrabajo(const QString& tabla)
{
    if (!gConexion.eliminarTablaSiExiste(tabla))
        return false;
    // A list of municipalities of this connection answers to the same name.
    listasHechas().remove(tabla);
    olvidarTablaTrabajo(tabla);
    return true;
}

// Copies the official programming of a municipality and year into the coverage series, then sets
// the vaccinated from tblResumenVacXVac. SinPoblacion and SinVacunados are confirmed outcomes,
// with the work done up to that point kept; Fallida means that the transaction was not confirmed,
// or was not even begun.
ResultadoSerie GenerarSerie(const QString& pais, const QString& depto, const QString& mpio, const QString& ano,
                            bool borrarAntes)
{
    bool esNumero = false;
    // The year is text in the programming and series tables but is compared as a number in
    // tblResumenVacXVac, so it has to convert. Tested before the transaction, a year such as
    // "20x4" touches no table.
    const int anoNumero = ano.toInt(&esNumero);
    if (!esNumero) {
        Err().fijar(ClaseError::ValorInvalido, QStringLiteral("El año no es un número: ") + ano);
        return ResultadoSerie::Fallida;
    }
    Transaccion tx;
    if (!tx.iniciada())
        return ResultadoSerie::Fallida;
    if (borrarAntes && !sp_SeriesCrono_Eliminar(pais, depto, mpio, ano))
        return ResultadoSerie::Fallida;
    // Generated rows are locked in the window and start with no one vaccinated.
    if (!gConexion.ejecutar(
            QStringLiteral("INSERT INTO tblCoberturas_Prog (strCodPais, strCodRegion, strCodDepto, strCodSubReg, "
                           "strCodMpio, strAño, strCodVacuna, strTipoapli, intNumApli, strCodGredad, lngPoblacion, "
                           "lngVacunados, logAutomatico) "
                           "SELECT strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strAñoPob, "
                           "strCodVacuna, strCodTipoApli, intValorApli, strCodGrupoEdad, SUM(intNroPersonas), 0, ? "
                           "FROM tblProgramacion WHERE strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? "
                           "AND strTipoProg = 'O' AND strAñoPob = ? "
                           "GROUP BY strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strAñoPob, "
                           "strCodVacuna, strCodTipoApli, intValorApli, strCodGrupoEdad"),
            {true, pais, depto, mpio, ano}))
        return ResultadoSerie::Fallida;
    bool ok = false;
    // The INSERT succeeds even when it copies no row, so the table itself is asked. With
    // borrarAntes false, rows that were there before count as well.
    const bool hay = ExisteSerie(pais, depto, mpio, ano, &ok);
    if (!ok)
        return ResultadoSerie::Fallida;
    // Confirmed although there is nothing to show, so that the removal asked for through
    // borrarAntes holds.
    if (!hay)
        return tx.confirmar() ? ResultadoSerie::SinPoblacion : ResultadoSerie::Fallida;

    const QString tabla = QStringLiteral("tmp_Vacunados");
    const Dialecto d = Dialecto::de();
    // The table may be left over from an earlier call with the figures of another place, and
    // creating it from a SELECT needs the name to be free.
    if (!EliminarTablaTrabajo(tabla))
        return ResultadoSerie::Fallida;
    // Turned into text so that AÑO can be compared with strAño in the update further down. The
    // same expression has to stand in the SELECT and in the GROUP BY.
    const QString ano4 = d.comoTexto(QStringLiteral("intAñoResVac"));
    if (!Dialecto::crearTablaDesde(
            tabla,
            QStringLiteral("SELECT strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, ") + ano4 +
                QStringLiteral(" AS AÑO, strCodVacuna, strCodTipoApli, intNumApli, strCodGredad, "
                               "SUM(lngTotAplicadas) AS SumaDelngTotAplicadas FROM tblResumenVacXVac "
                               "WHERE strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? AND intAñoResVac = ? "
                               "AND logAutomatico = ? "
                               "GROUP BY strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, ") +
                ano4 + QStringLiteral(", strCodVacuna, strCodTipoApli, intNumApli, strCodGredad"),
            {pais, depto, mpio, anoNumero, false}))
        return ResultadoSerie::Fallida;
    const auto alguno = gConexion.primeraFila(QStringLiteral("SELECT 1 FROM ") + tabla, {}, &ok);
    if (!ok)
        return ResultadoSerie::Fallida;
    // With no applications in the summary the update would change nothing. The series just made is
    // kept, with its vaccinated at 0.
    if (!alguno)
        return tx.confirmar() ? ResultadoSerie::SinVacunados : ResultadoSerie::Fallida;
    // The join covers all ten columns of a series row's key, so that a sum reaches only the row of
    // its own vaccine, application and age group. A new row without a sum keeps its 0, and a sum
    // without a series row is not added. The four values at the end hold the update to this
    // municipality and year.
    const QString sql = d.actualizarConJoin(
        QStringLiteral("tblCoberturas_Prog"), QStringLiteral("lngVacunados = t.SumaDelngTotAplicadas"),
        tabla + QStringLiteral(" t"),
        QStringLiteral("tblCoberturas_Prog.strAño = t.AÑO AND tblCoberturas_Prog.strCodGredad = t.strCodGredad "
                       "AND tblCoberturas_Prog.intNumApli = t.intNumApli "
                       "AND tblCoberturas_Prog.strTipoapli = t.strCodTipoApli "
                       "AND tblCoberturas_Prog.strCodVacuna = t.strCodVacuna "
                       "AND tblCoberturas_Prog.strCodMpio = t.strCodMpio "
                       "AND tblCoberturas_Prog.strCodSubReg = t.strCodSubReg "
                       "AND tblCoberturas_Prog.strCodDepto = t.strCodDepto "
                       "AND tblCoberturas_Prog.strCodRegion = t.strCodRegion "
                       "AND tblCoberturas_Prog.strCodPais = t.strCodPais "
                       "AND tblCoberturas_Prog.strCodPais = ? AND tblCoberturas_Prog.strCodDepto = ? "
                       "AND tblCoberturas_Prog.strCodMpio = ? AND tblCoberturas_Prog.strAño = ?"));
    if (!gConexion.ejecutar(sql, {pais, depto, mpio, ano}))
        return ResultadoSerie::Fallida;
    return tx.confirmar() ? ResultadoSerie::Exitosa : ResultadoSerie::Fallida;
}

// ------------------------------------------------------------------ municipalities without data

namespace {

// Compared with a count kept for each list name, on the server only.
constexpr int kConstruccionesPorTruncado = 50;

// The list's columns: the municipality, the filter texts and both counts.
QStringList columnasLista(bool programacion)
{
    // The INSERT in construirLista() names no columns, so the order and number here must match its
    // SELECT: 14 columns for the population list, 15 for the programming list, which has VACUNA as
    // well.
    const Dialecto d = Dialecto::de();
    const QString texto = d.tipoColumna(TipoColumna::Memo);
    const QString entero = d.tipoColumna(TipoColumna::Largo);
    QStringList columnas;
    for (const char* c : {"strCodPais", "strCodRegion", "strCodDepto", "strNomDepto", "strCodSubReg", "strCodMpio",
                          "strNomMpio"})
        columnas << QString::fromLatin1(c) + QLatin1Char(' ') + texto;
    columnas << QStringLiteral("PAIS VARCHAR(60)") << QStringLiteral("AÑO VARCHAR(10)")
             << QStringLiteral("REGIMEN VARCHAR(60)") << QStringLiteral("EPS VARCHAR(60)");
    if (programacion)
        columnas << QStringLiteral("VACUNA VARCHAR(60)") << QStringLiteral("TIPO_PROGRAMACION VARCHAR(10)");
    else
        columnas << QStringLiteral("TIPO_POBLACION VARCHAR(10)");
    columnas << QStringLiteral("DEBEN_INFORMAR ") + entero << QStringLiteral("INFORMARON ") + entero;
    return columnas;
}

// Writes the list of the municipalities of the country (or department) for which
// `conDatos` (a condition on the rows `p` of the data table, with `vc` its
// values) finds no row, with the filter texts and both counts on every row.
//
// The list table is made once per connection and emptied on each build: making
// and dropping it every time cost the server a round of catalogue writes per
// report, more than the list itself. Each municipality of the catalogue is
// probed once through the data table's key (kind, place, year first); the
// figures are never summed. That is the same answer as "no group of rows whose
// sum is above zero" because the figures are head counts and never negative
// (the grids take digits only): a group sums above zero exactly when one of
// its rows holds a figure above zero.
bool construirLista(const FiltrosMpiosSin& f, const QString& tablaDatos, const QString& conDatos,
                    const QVariantList& vc, const QString& lista, bool programacion)
{
    // The SQL uses this private name, while listasHechas() and the register of work tables go by
    // the plain one in lista.
    const QString tabla = tablaPrivada(lista);
    // Made once per session: asking the server again on every build would cost
    // a round trip of its own.
    if (listasHechas().value(lista) != gConexion.sesion()) {
        if (!gConexion.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS ") + tabla + QStringLiteral(" (") +
                                columnasLista(programacion).join(QStringLiteral(", ")) + QLatin1Char(')')))
            return false;
        registrarTablaTrabajo(lista);
        // Noted only after the CREATE has succeeded, so a failed one is tried again on the next
        // build. After a reconnection the session differs and the table is made anew, since a
        // temporary table ends with its connection.
        listasHechas().insert(lista, gConexion.sesion());
    }

    // The values follow the placeholders through the finished text: first those of conDatos,
    // inside the EXISTS, then the place in the WHERE of m, and last the filter texts in the SELECT
    // of the INSERT. Moving a part of the statement means moving its values too.
    QVariantList v = vc;
    v << f.pais;
    QString lugar = QStringLiteral(" WHERE strCodPais = ?");
    if (f.conDepto) {
        lugar += QStringLiteral(" AND strCodRegion = ? AND strCodDepto = ?");
        v << f.region << f.depto;
    }
    // A filter left empty is written as 50 spaces, which fits the VARCHAR(60) columns. The country
    // text and the year go in as they come.
    const QString blancos(50, QLatin1Char(' '));
    auto textoDe = [&](const QString& t) { return t.isEmpty() ? blancos : t; };
    v << f.textoPais << f.ano << textoDe(f.textoRegimen) << textoDe(f.textoEps);
    QString valores = QStringLiteral("?, ?, ?, ?, ");
    if (programacion) {
        valores += QStringLiteral("?, ");
        v << textoDe(f.textoVacuna);
    }
    // The kind comes after the vaccine, if there is one, as in columnasLista(). The ids 75
    // (population) and 77 (programming) are the official lists; others are labelled AFILIADA.
    valores += QStringLiteral("?, ");
    v << ((f.id == 75 || f.id == 77) ? QStringLiteral("OFICIAL") : QStringLiteral("AFILIADA"));

    // `m`: the municipalities that should report, each with whether it did; both
    // counts are read from it (municipalities, not rows: one with several
    // vaccines, regimes or insurers counts once) and the list is those that did not.
    const bool servidor = gConexion.esServidor();
    QString sql = QStringLiteral("WITH ");
    if (servidor) {
        // The old rows go in the same statement, one round trip. The server never
        // vacuums a temporary table, so the space of the rows deleted is not
        // reused and the table would grow by a page or so per build; every so
        // many builds it is truncated instead (a new file and a catalogue write,
        // and the statement planned again: too dear for every build).
        static QHash<QString, int> construcciones;
        // The count rises before the test: builds 1 to 49 delete the old rows within the main
        // statement, build 50 truncates, and so does build 100. The truncation must come first, as
        // a statement of its own, because the INSERT that follows then has no DELETE part.
        if (++construcciones[lista] % kConstruccionesPorTruncado == 0) {
            if (!gConexion.ejecutar(QStringLiteral("TRUNCATE ") + tabla))
                return false;
        } else {
            // The parts of one statement see the table as it was at its start, so this DELETE
            // takes the old rows and not those the INSERT adds.
            sql += QStringLiteral("vaciado AS (DELETE FROM ") + tabla + QStringLiteral("), ");
        }
    }
    // With 10 municipalities in the department and 7 that reported, the list gets 3 rows, each
    // holding 10 and 7. If all reported there are no rows, and so no counts to read either. The
    // counts come from m alone, so a municipality whose department is not in tblDeptos is counted
    // but not listed.
    sql += QStringLiteral("m AS (SELECT strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strNomMpio, "
                          "CASE WHEN EXISTS (SELECT 1 FROM ") +
           tablaDatos +
           QStringLiteral(" p WHERE p.strCodPais = tblMpios.strCodPais AND p.strCodRegion = tblMpios.strCodRegion "
                          "AND p.strCodDepto = tblMpios.strCodDepto AND p.strCodSubReg = tblMpios.strCodSubReg "
                          "AND p.strCodMpio = tblMpios.strCodMpio AND ") +
           conDatos + QStringLiteral(") THEN 1 ELSE 0 END AS informo FROM tblMpios") + lugar +
           QStringLiteral(") INSERT INTO ") + tabla +
           QStringLiteral(" SELECT m.strCodPais, m.strCodRegion, m.strCodDepto, tblDeptos.strNomDepto, m.strCodSubReg, "
                          "m.strCodMpio, m.strNomMpio, ") +
           valores +
           QStringLiteral("(SELECT COUNT(1) FROM m), (SELECT COUNT(1) FROM m WHERE informo = 1) "
                          "FROM tblDeptos INNER JOIN m ON tblDeptos.strCodPais = m.strCodPais "
                          "AND tblDeptos.strCodRegion = m.strCodRegion AND tblDeptos.strCodDepto = m.strCodDepto "
                          "WHERE m.informo = 0 ORDER BY tblDeptos.strNomDepto, m.strNomMpio");
    if (servidor)
        return gConexion.ejecutar(sql, v);
    // The desktop engine empties the list in a statement of its own, in one
    // transaction with the new rows: a failure leaves the list as it was.
    Transaccion tx;
    return tx.iniciada() && gConexion.ejecutar(QStringLiteral("DELETE FROM ") + tabla) &&
           gConexion.ejecutar(sql, v) && tx.confirmar();
}

}  // namespace

// Drops the table itself, so the next build has to create it again. The name is forgotten only
// after the drop has succeeded; otherwise that build would skip the CREATE.
bool EliminarMpiosSinDatos(const QString& tabla)
{
    if (!gConexion.eliminarTablaSiExiste(tablaPrivada(tabla)))
        return false;
    listasHechas().remove(tabla);
    olvidarTablaTrabajo(tabla);
    return true;
}

// Removes the rows but keeps the table and its entry in listasHechas(), so the next build can go
// straight to filling it. The table must exist in this connection, or the DELETE fails.
bool VaciarMpiosSinDatos(const QString& tabla)
{
    return gConexion.ejecutar(QStringLiteral("DELETE FROM ") + tablaPrivada(tabla));
}

// Lists the municipalities with no population for the year: official for id 75, affiliated
// otherwise. Id 76 narrows the test to one regime and insurer, so a municipality that reported
// only for another insurer is still listed.
bool ConstruirMpiosSinPoblacion(const FiltrosMpiosSin& f)
{
    QVariantList v{f.id == 75 ? QStringLiteral("O") : QStringLiteral("A"), f.ano};
    QString con = QStringLiteral("p.strTipoPoblacion = ? AND p.strAñoPob = ?");
    if (f.id == 76) {
        con += QStringLiteral(" AND p.strCodtipousr = ? AND p.strCodAdmin = ?");
        v << f.regimen << f.admin;
    }
    // GrabarPoblacion() stores rows of zeros too, so the presence of a row proves nothing: a
    // municipality saved with 0 at each age counts as not having reported.
    con += QStringLiteral(" AND (p.intTotHCab > 0 OR p.intTotHResto > 0 OR p.intTotMCab > 0 OR p.intTotMResto > 0)");
    return construirLista(f, QStringLiteral("tblPoblacion"), con, v, QStringLiteral("tmp_Mpios_SinPoblacion"), false);
}

// Lists the municipalities with no programming for the year: official for id 77, affiliated
// otherwise. Unlike the population list, its filters depend on the texts chosen and not on the id.
bool ConstruirMpiosSinProgramacion(const FiltrosMpiosSin& f)
{
    QVariantList v{f.id == 77 ? QStringLiteral("O") : QStringLiteral("A"), f.ano};
    QString con = QStringLiteral("p.strTipoProg = ? AND p.strAñoPob = ?");
    // The text decides whether the filter applies and the code supplies the value. With no vaccine
    // text, a figure for any one vaccine is enough to count as reported.
    if (!f.textoVacuna.isEmpty()) {
        con += QStringLiteral(" AND p.strCodVacuna = ?");
        v << f.vacuna;
    }
    // The insurer is looked at only inside a regime: with textoEps filled and textoRegimen empty,
    // neither narrows the test, although the insurer's text still appears in the EPS column.
    if (!f.textoRegimen.isEmpty()) {
        con += QStringLiteral(" AND p.strCodtipousr = ?");
        v << f.regimen;
        if (!f.textoEps.isEmpty()) {
            con += QStringLiteral(" AND p.strCodAdmin = ?");
            v << f.admin;
        }
    }
    // A cell saved as 0 does not count as programming, as with the population figures.
    con += QStringLiteral(" AND p.intNroPersonas > 0");
    return construirLista(f, QStringLiteral("tblProgramacion"), con, v, QStringLiteral("tmp_Mpios_SinProgramacion"),
                          true);
}

}  // namespace vk
