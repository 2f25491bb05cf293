/*
 * Runs the upkeep of the vaccination tables: adequate-schedule flags, the monthly summary of
 * completed schedules, merging of duplicated persons, correction of inconsistent dates and the
 * recount of applied doses. Statements go through the shared gConexion, and those that belong
 * together sit in a Transaccion. The schedule runs share aplicacionFaltante, which decides in SQL
 * whether a dose is missing. For duplicates, Pasar_Vacunas and Pasar_Contraindicaciones come
 * before EliminarDuplicado, which refuses while the person still has something the other lacks.
 * The schedule runs and the recount report their own outcome through Mostrar_Error and
 * AvisosModulo; the duplicate and date functions just return it.
 */
#include "ModCorrecciones.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "Consultas.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "RutaDosis.h"
#include "Transacciones.h"
#include "UsuarioVacunacion.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>

#include <tuple>

namespace vk::ModCorrecciones {

namespace {

// A schedule application of the group (alias e) that the person (alias `persona`)
// has no dose of.
QString aplicacionFaltante(const QString& persona, const QString& bandera)
{
    // Carries one placeholder, the group's code, which must be bound at the point where this text
    // lands in the statement. The flag column picks the schedule: logHistoria for the adequate
    // one, logResumen for the summary one. A dose counts when vaccine, type and number all match,
    // whatever its date.
    return QStringLiteral("EXISTS (SELECT 1 FROM tblEsquemasTer e WHERE e.strCodGrupoEdad = ? AND e.") + bandera +
           QStringLiteral(" = TRUE AND NOT EXISTS (SELECT 1 FROM tblHistoria_Vac h WHERE h.strNumDoc = ") + persona +
           QStringLiteral(".strNumDoc AND h.strCodTipoId = ") + persona +
           QStringLiteral(".strCodTipoId AND h.strCodVacuna = e.strCodvacuna AND h.strCodTipoApli = e.strCodTipoApli"
                          " AND h.intValorApli = e.intValorApli))");
}

}  // namespace

const QString kSinEsquemasAdecuados = QStringLiteral(
    "No se actualizó ningún esquema adecuado: no hay esquemas adecuados definidos. Defínalos en "
    "Tablas / Vacunación / Esquemas terminados para la edad, con la opción Historia: las vacunas que "
    "completan el esquema de cada grupo de edad.");
const QString kGrupoSinEsquemaAdecuado = QStringLiteral(
    "No se actualizó ningún esquema adecuado: el grupo de edad seleccionado no tiene esquema adecuado "
    "definido. Defínalo en Tablas / Vacunación / Esquemas terminados para la edad, con la opción Historia.");

// ------------------------------------------------------------------ adequate schedules

bool Verificar_Esquemas_Completos(const QString& grupo, const Avance& avance, const QString& pais,
                                  const QString& depto, const QString& mpio, ResultadoVerificacion& resultado,
                                  AvisosModulo& avisos)
{
    // Each age group has a transaction of its own, so a failure in the third group leaves the
    // first two updated and listed in resultado.grupos. The poblacion and completos of the result
    // itself are those of the last group done, not sums.
    const QString ubicacion = QStringLiteral("ModBaseDatos(Verificar_Esquemas_Completos)");
    resultado = {};
    // The schedule table has a row for each application, so the join repeats a group; the GROUP BY
    // added below brings it back to one row per group.
    QString sql = QStringLiteral(
        "SELECT e.strCodGrupoEdad, g.intEdadIni, g.intEdadFin, g.strGenero, g.strEmbarazadas, g.strMediEdad_I,"
        " g.strMediEdad_F, g.strNomGrupoEdad FROM tblEsquemasTer e INNER JOIN tblGruposEdad_Todos g"
        " ON e.strCodGrupoEdad = g.strCodGrupoEdad WHERE e.logHistoria = TRUE");
    QVariantList v;
    if (grupo.isEmpty()) {
        // A run over the whole table leaves group '0114' out; it is worked out just when its code
        // is passed.
        sql += QStringLiteral(" AND e.strCodGrupoEdad <> '0114'");
    } else {
        sql += QStringLiteral(" AND e.strCodGrupoEdad = ?");
        v << grupo;
    }
    sql += QStringLiteral(" GROUP BY e.strCodGrupoEdad, g.intEdadIni, g.intEdadFin, g.strGenero, g.strEmbarazadas,"
                          " g.strMediEdad_I, g.strMediEdad_F, g.strNomGrupoEdad ORDER BY g.strNomGrupoEdad");
    bool ok = true;
    const Filas grupos = gConexion.consultar(sql, v, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    // With no adequate schedule defined the run would count nobody and leave report 14
    // without a run to show: the user learns what is missing and where it is typed.
    if (grupos.isEmpty()) {
        avisos.informar(grupo.isEmpty() ? kSinEsquemasAdecuados : kGrupoSinEsquemaAdecuado, Icono::Exclamacion);
        return false;
    }
    // The clock is read once, so the rows of a long run share one date and time even when it
    // passes midnight.
    const QDateTime ahora = QDateTime::currentDateTime();
    const QString fecha = ahora.toString(QStringLiteral("yyyy/MM/dd"));
    const QString hora = ahora.toString(QStringLiteral("H:mm"));
    Progreso progreso(avance);
    progreso.iniciar(int(grupos.size()), QStringLiteral("Grupo %v de %m %p%"));
    int k = 0;
    for (const Fila& g : grupos) {
        const QString codigo = g.texto(u"strCodGrupoEdad");
        Transaccion tx;
        // Rolls back first and reports afterwards, and returns false so that the failing step can
        // leave the function in one statement.
        const auto fallo = [&] {
            tx.revertir();
            Mostrar_Error(ubicacion);
            return false;
        };
        if (!tx.iniciada())
            return fallo();
        // The group's summary row, emptied for this run.
        const qint64 hay =
            gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM rpt_EsquemasAdecuados WHERE CODIGO_GRUPOEDAD = ?"),
                              {codigo}, &ok)
                .toLongLong();
        if (!ok)
            return fallo();
        // A first run inserts the group's row with zero counts. Later runs set the old row back to
        // zero, because the population is written below only when it is above 0 and an emptied
        // group would otherwise keep its former figure.
        if (hay == 0) {
            if (!gConexion.ejecutar(
                    QStringLiteral("INSERT INTO rpt_EsquemasAdecuados (CODIGO_GRUPOEDAD, NOMBRE_GRUPOEDAD, EDAD_INI,"
                                   " UNI_EDAD_INI, EDAD_FIN, UNI_EDAD_FIN, Genero, Embarazadas, POBLACION, VACUNADOS,"
                                   " FECHA_EJECUCION, HORA_EJECUCION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)"),
                    {codigo, g.valor(u"strNomGrupoEdad"), g.valor(u"intEdadIni"), g.valor(u"strMediEdad_I"),
                     g.valor(u"intEdadFin"), g.valor(u"strMediEdad_F"), g.valor(u"strGenero"),
                     g.valor(u"strEmbarazadas"), fecha, hora}))
                return fallo();
        } else if (!gConexion.ejecutar(QStringLiteral("UPDATE rpt_EsquemasAdecuados SET POBLACION = 0, VACUNADOS = 0,"
                                                      " FECHA_EJECUCION = ? WHERE CODIGO_GRUPOEDAD = ?"),
                                       {fecha, codigo}))
            return fallo();

        // The persons of the group.
        QVariantList vp;
        // Builds the condition that both the UPDATE and the count use. Its values go into vp in
        // the order of the placeholders, so a new condition needs its text and its value added at
        // the same point. Ages are compared as stored, number and unit: a group of 1 to 4 years
        // takes 1, 2, 3 and 4 in that unit.
        QString cond = QStringLiteral(" WHERE tblUsuarios.intValorEdad >= ?");
        vp << g.entero(u"intEdadIni");
        const QString uI = g.texto(u"strMediEdad_I"), uF = g.texto(u"strMediEdad_F");
        // A unit other than "A", "M" or "D" adds no condition, so the age number alone decides.
        if (uI == QLatin1String("A") || uI == QLatin1String("M") || uI == QLatin1String("D")) {
            cond += QStringLiteral(" AND tblUsuarios.strUnidadMediEdad = ?");
            vp << ModUsrVacunacion::CodigoUnidad(uI);
        }
        cond += QStringLiteral(" AND tblUsuarios.intValorEdad <= ?");
        vp << g.entero(u"intEdadFin");
        if (uF == QLatin1String("A") || uF == QLatin1String("M") || uF == QLatin1String("D")) {
            cond += QStringLiteral(" AND tblUsuarios.strUnidadMediEdad = ?");
            vp << ModUsrVacunacion::CodigoUnidad(uF);
        }
        const QString sexo = g.texto(u"strGenero"), emb = g.texto(u"strEmbarazadas");
        // Pregnancy narrows the group only when its gender is "F" and the mark is "S" or "N";
        // another mark takes women of both kinds. Gender "A" adds no condition on sex.
        if (sexo == QLatin1String("F") && emb == QLatin1String("S"))
            cond += QStringLiteral(" AND tblUsuarios.logEmbarazada = TRUE");
        else if (sexo == QLatin1String("F") && emb == QLatin1String("N"))
            cond += QStringLiteral(" AND tblUsuarios.logEmbarazada = FALSE");
        if (sexo != QLatin1String("A")) {
            cond += QStringLiteral(" AND tblUsuarios.strSexo = ?");
            vp << sexo;
        }
        cond += QStringLiteral(" AND tblUsuarios.logUsrActivo = TRUE");
        cond += ModUsrVacunacion::FiltroLugar(QStringLiteral("tblUsuarios"), pais, depto, mpio, vp);

        // Complete: no application of the schedule without a dose of it.
        QVariantList vu{codigo};
        // The group's code comes first because its placeholder stands in the CASE of the SET,
        // ahead of the WHERE. vp stays as it is for the count below.
        vu << vp;
        // Writes TRUE or FALSE for the whole group, so a person who no longer meets the schedule
        // loses the flag. If the schedule asks for D1, D2 and D3, someone with D1 and D2 gets
        // FALSE, and TRUE once D3 is recorded.
        if (!gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET logEsquemaCompleto = CASE WHEN ") +
                                    aplicacionFaltante(QStringLiteral("tblUsuarios"), QStringLiteral("logHistoria")) +
                                    QStringLiteral(" THEN FALSE ELSE TRUE END") + cond,
                                vu))
            return fallo();
        // Counts with the same condition and inside the same transaction, so it reads the flags
        // just written.
        const std::optional<Fila> c = gConexion.primeraFila(
            QStringLiteral("SELECT COUNT(*) AS P, SUM(CASE WHEN tblUsuarios.logEsquemaCompleto = TRUE THEN 1 ELSE 0"
                           " END) AS C FROM tblUsuarios") +
                cond,
            vp, &ok);
        if (!ok || !c)
            return fallo();
        const qint64 poblacion = c->entero(u"P"), completos = c->entero(u"C");
        // With nobody in the group the row keeps the 0 set above.
        if (poblacion > 0 &&
            !gConexion.ejecutar(QStringLiteral("UPDATE rpt_EsquemasAdecuados SET POBLACION = ?, FECHA_EJECUCION = ?,"
                                               " HORA_EJECUCION = ? WHERE CODIGO_GRUPOEDAD = ?"),
                                {poblacion, fecha, hora, codigo}))
            return fallo();
        if (!gConexion.ejecutar(
                QStringLiteral("UPDATE rpt_EsquemasAdecuados SET VACUNADOS = ? WHERE CODIGO_GRUPOEDAD = ?"),
                {completos, codigo}))
            return fallo();
        if (!tx.confirmar())
            return fallo();
        // Filled in after the commit, so the result lists no group whose figures were rolled back.
        resultado.poblacion = poblacion;
        resultado.completos = completos;
        resultado.grupos.append({codigo, g.texto(u"strNomGrupoEdad"), poblacion, completos});
        progreso.fijar(++k);
    }
    progreso.terminar();
    // There is no WHERE: the rows of groups outside this run get its date and time too. It runs
    // after the groups' transactions, so if it fails the function returns false with their counts
    // already stored.
    if (!gConexion.ejecutar(
            QStringLiteral("UPDATE rpt_EsquemasAdecuados SET FECHA_EJECUCION = ?, HORA_EJECUCION = ?"),
            {fecha, hora})) {
        Mostrar_Error(ubicacion);
        return false;
    }
    avisos.informar(QStringLiteral("Actualización de esquemas adecuados exitosa"), Icono::Informacion);
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ACTUALIZO ESQUEMAS ADECUADOS "));
    return true;
}

// ------------------------------------------------------------------ completed-schedule summary

ResultadoResumen Actualizar_ResumenEsqTer(const PeticionResumenEsqTer& p, qint64& completos, AvisosModulo& avisos,
                                          const Avance& avance)
{
    // Works in four steps: check that the month has procedures, register the persons who completed
    // the schedule, delete the automatic summary rows and write them again from the register. The
    // check stays outside the transaction, as it writes nothing. completos is 0 unless the run
    // ends in Hecho.
    const QString ubicacion = QStringLiteral("ModBaseDatos(Actualizar_ResumenEsqTer)");
    completos = 0;
    const Dialecto d = Dialecto::de();
    Progreso progreso(avance);
    bool ok = true;
    const std::optional<Fila> g = gConexion.primeraFila(
        QStringLiteral("SELECT intEdadIni, intEdadFin, strMediEdad_I, strMediEdad_F, strGenero, strEmbarazadas"
                       " FROM tblGruposEdad_Todos WHERE strCodGrupoEdad = ?"),
        {p.grupo}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return ResultadoResumen::Fallo;
    }
    // A group that is not found raises no error: the ages stay 0 and the texts empty. Group "0000"
    // does not use these ages, since its condition below is fixed.
    int ini = 0, fin = 0;
    QString uI, uF, sexo, emb;
    if (g) {
        ini = int(g->entero(u"intEdadIni"));
        fin = int(g->entero(u"intEdadFin"));
        uI = ModUsrVacunacion::CodigoUnidad(g->texto(u"strMediEdad_I"));
        uF = ModUsrVacunacion::CodigoUnidad(g->texto(u"strMediEdad_F"));
        sexo = g->texto(u"strGenero");
        emb = g->texto(u"strEmbarazadas");
    }
    // The numbers serve the integer columns of the register and the summary. The texts are still
    // needed to compare dates, and there the month must have two digits.
    const int ano = p.ano.toInt(), mes = p.mes.toInt();

    // The procedures of the month that count for the group (alias p), joined to the
    // group's summary schedule (alias s).
    QVariantList vs;
    // The join keeps a procedure only if its vaccine, type and number belong to the group's
    // summary schedule. This text is used twice, in the count and in the INSERT, and vs must
    // follow its placeholders in order.
    QString desde = QStringLiteral(
        " FROM tblRips_Procedim p INNER JOIN tblEsquemasTer s ON p.NumAplic = s.intValorApli"
        " AND p.TipoAplic = s.strCodTipoApli AND p.CodVac = s.strCodvacuna"
        " WHERE s.strCodGrupoEdad = ? AND s.logResumen = TRUE AND ");
    vs << p.grupo;
    // Procedure dates carry the month before the year: characters 4 to 10 of "15/03/2024" are
    // "03/2024", which is what mes and ano are joined into. A month passed as "3" would match
    // nothing.
    desde += d.subcadena(QStringLiteral("p.strFechaProc"), 4, 7) + QStringLiteral(" = ?");
    vs << p.mes + QStringLiteral("/") + p.ano;
    // Units "2" and "3" are months and days, so this group takes children under the first year
    // count whatever the number. The other groups compare both ends of their range.
    if (p.grupo == QLatin1String("0000")) {
        desde += QStringLiteral(" AND p.strUnidadMediEdad IN ('2', '3')");
    } else {
        desde += QStringLiteral(" AND p.intValorEdad >= ? AND p.strUnidadMediEdad = ? AND p.intValorEdad <= ?"
                                " AND p.strUnidadMediEdad = ?");
        vs << ini << uI << fin << uF;
    }
    if (sexo == QLatin1String("F") && emb == QLatin1String("S"))
        desde += QStringLiteral(" AND p.logEmbarazada = TRUE");
    else if (sexo == QLatin1String("F") && emb == QLatin1String("N"))
        desde += QStringLiteral(" AND p.logEmbarazada = FALSE");
    // Filters of the run, applied alike to the procedures (p), the recorded persons
    // (x) and the summary rows (r).
    const auto filtros = [&](const char* regimen, const char* eps, const char* etnia, const char* grupoPob,
                             QVariantList& v) {
        // Returns the text of the filters and appends their values to v, so it must be called when
        // v already holds the values of the placeholders before it. An empty regimen or a 0 means
        // no filter, and the eps is looked at only together with a regimen. Column names are
        // literals of this function; the user's values are bound.
        QString f;
        if (!p.regimen.isEmpty()) {
            f += QStringLiteral(" AND ") + QLatin1String(regimen) + QStringLiteral(" = ?");
            v << p.regimen;
            if (!p.eps.isEmpty()) {
                f += QStringLiteral(" AND ") + QLatin1String(eps) + QStringLiteral(" = ?");
                v << p.eps;
            }
        }
        if (p.etnia != 0) {
            f += QStringLiteral(" AND ") + QLatin1String(etnia) + QStringLiteral(" = ?");
            v << p.etnia;
        }
        if (p.grupoPob != 0) {
            f += QStringLiteral(" AND ") + QLatin1String(grupoPob) + QStringLiteral(" = ?");
            v << p.grupoPob;
        }
        return f;
    };
    desde += filtros("p.strCodTipoUsr", "p.strCodAdmin", "p.strCodEtnia", "p.strCodGrupoPob", vs);

    const qint64 procedimientos =
        gConexion.escalar(QStringLiteral("SELECT COUNT(*)") + desde, vs, &ok).toLongLong();
    if (!ok) {
        Mostrar_Error(ubicacion);
        return ResultadoResumen::Fallo;
    }
    // Leaves before anything is written, so a month without procedures keeps the summary it had.
    if (procedimientos == 0) {
        avisos.informar(QStringLiteral("No existen registros de vacunas en el año y mes seleccionado"), Icono::Critico);
        return ResultadoResumen::SinRegistros;
    }

    Transaccion tx;
    // Also empties gUbicacionFallo. The summary procedure called below belongs to the module that
    // owns it, and a location left there would hide the place of the next failure, because the
    // first one written stays.
    const auto fallo = [&] {
        tx.revertir();
        ModUsrVacunacion::gUbicacionFallo.clear();
        Mostrar_Error(ubicacion);
        return ResultadoResumen::Fallo;
    };
    if (!tx.iniciada())
        return fallo();
    progreso.iniciar(3);

    // Record once per age group every candidate who completed the group's summary
    // schedule and had a dose applied by the institution in the month.
    QVariantList vi{p.ips, p.grupo, ano, mes};
    // The order follows the statement: four values for the SELECT list, those of the procedure
    // conditions, then the group for the missing-application test, the institution and month for
    // the applied dose, and the group again for the register.
    vi << vs;
    vi << p.grupo << p.ips << p.ano + QStringLiteral("/") + p.mes << p.grupo;
    // Grouping by document makes one row of a person with several procedures in the month; MIN
    // picks one code for regimen, insurer, ethnic group and population group. The test on the
    // register has no year, month or institution: someone registered for this group in March is
    // not registered again by the April run. Dose dates start with the year, so their first 7
    // characters are compared with "2024/03".
    const QString registrar =
        QStringLiteral("INSERT INTO tblEsqTerResumenXUsr (strCodIps, strCodRegimen, strCodAdmin, strCodEtnia,"
                       " strCodGrupoPob, strNumDoc, strCodTipoId, strCodGEdad, intAño, intMes)"
                       " SELECT ?, MIN(p.strCodTipoUsr), MIN(p.strCodAdmin), MIN(p.strCodEtnia), MIN(p.strCodGrupoPob),"
                       " p.strNumDoc, p.strCodTipoId, ?, ?, ?") +
        desde + QStringLiteral(" AND NOT ") + aplicacionFaltante(QStringLiteral("p"), QStringLiteral("logResumen")) +
        QStringLiteral(" AND EXISTS (SELECT 1 FROM tblHistoria_Vac a WHERE a.strNumDoc = p.strNumDoc"
                       " AND a.strCodTipoId = p.strCodTipoId AND a.logAplic = TRUE AND a.strCodPrestador = ? AND ") +
        d.subcadena(QStringLiteral("a.strFechaVacuna"), 1, 7) +
        QStringLiteral(" = ?) AND NOT EXISTS (SELECT 1 FROM tblEsqTerResumenXUsr x WHERE x.strNumDoc = p.strNumDoc"
                       " AND x.strCodTipoId = p.strCodTipoId AND x.strCodGEdad = ?)"
                       " GROUP BY p.strNumDoc, p.strCodTipoId");
    if (!gConexion.ejecutar(registrar, vi))
        return fallo();
    progreso.fijar(1);

    // The institution's geography.
    ModUsrVacunacion::ClaveResumenEsqTer k;
    const std::optional<Fila> ips = gConexion.primeraFila(
        QStringLiteral("SELECT strCodPais, strCodDepto, strCodMpio FROM tblPrestador WHERE strCodPrestador = ?"),
        {p.ips}, &ok);
    if (!ok)
        return fallo();
    // An institution that is not found leaves its place blank in the key and the run goes on. The
    // subregion is looked up just when the department has a region.
    if (ips) {
        k.pais = ips->texto(u"strCodPais");
        k.depto = ips->texto(u"strCodDepto");
        k.mpio = ips->texto(u"strCodMpio");
        k.region = gConexion
                       .escalar(QStringLiteral("SELECT strCodRegion FROM tblDeptos WHERE strCodPais = ? AND strCodDepto = ?"),
                                {k.pais, k.depto}, &ok)
                       .toString();
        if (!ok)
            return fallo();
        if (!k.region.isEmpty()) {
            k.subReg = gConexion
                           .escalar(QStringLiteral("SELECT strCodSubReg FROM tblMpios WHERE strCodPais = ?"
                                                   " AND strCodDepto = ? AND strCodMpio = ?"),
                                    {k.pais, k.depto, k.mpio}, &ok)
                           .toString();
            if (!ok)
                return fallo();
        }
    }

    // The automatic rows of the run's keys go first, so that a key that no longer
    // comes out of the count keeps no stale total; typed rows stay.
    QVariantList vb{p.ips, p.grupo, ano, mes};
    // Uses the same filters as the recount below. With wider ones, rows would be deleted that the
    // recount does not bring back.
    const QString borrar = QStringLiteral("DELETE FROM tblResumen_EsqTer WHERE strCodPrestador = ? AND strCodGredad = ?"
                                          " AND intAño = ? AND intMes = ? AND logAutomatico = TRUE") +
                           filtros("strCodTipoUsr", "strCodAdmin", "strCodEtnia", "strCodGrupoPob", vb);
    if (!gConexion.ejecutar(borrar, vb))
        return fallo();
    progreso.fijar(2);

    // These four match the fixed conditions of the query; filtros adds its own values behind them
    // while the text is being put together.
    QVariantList vc{ano, mes, p.grupo, p.ips};
    // Counts registered persons by where they live now and by the codes kept at registration. The
    // month's rows from earlier runs are counted as well, so repeating a run gives the full total
    // and not just the newly registered.
    const QString contar =
        QStringLiteral("SELECT u.strCodPais, u.strCodRegion, u.strCodDepto, u.strCodSubReg, u.strCodMpio,"
                       " x.strCodRegimen, x.strCodAdmin, x.strCodEtnia, x.strCodGrupoPob, COUNT(*) AS Total"
                       " FROM tblEsqTerResumenXUsr x INNER JOIN tblUsuarios u ON x.strNumDoc = u.strNumDoc"
                       " AND x.strCodTipoId = u.strCodTipoId WHERE x.intAño = ? AND x.intMes = ? AND x.strCodGEdad = ?"
                       " AND x.strCodIps = ?") +
        filtros("x.strCodRegimen", "x.strCodAdmin", "x.strCodEtnia", "x.strCodGrupoPob", vc) +
        QStringLiteral(" GROUP BY u.strCodPais, u.strCodRegion, u.strCodDepto, u.strCodSubReg, u.strCodMpio,"
                       " x.strCodRegimen, x.strCodAdmin, x.strCodEtnia, x.strCodGrupoPob");
    const Filas cuentas = gConexion.consultar(contar, vc, &ok);
    if (!ok)
        return fallo();
    qint64 total = 0;
    // One key object serves the whole loop. The place of the institution was set once above; the
    // fields that change from row to row are all assigned here, so nothing is carried over from
    // the previous one.
    for (const Fila& f : cuentas) {
        k.ips = p.ips;
        k.paisUsr = f.texto(u"strCodPais");
        k.regionUsr = f.texto(u"strCodRegion");
        k.deptoUsr = f.texto(u"strCodDepto");
        k.subRegUsr = f.texto(u"strCodSubReg");
        k.mpioUsr = f.texto(u"strCodMpio");
        k.regimen = f.texto(u"strCodRegimen");
        k.admin = f.texto(u"strCodAdmin");
        k.etnia = int(f.entero(u"strCodEtnia"));
        k.grupoPob = int(f.entero(u"strCodGrupoPob"));
        k.grupoEdad = p.grupo;
        k.ano = ano;
        k.mes = mes;
        const qint64 n = f.entero(u"Total");
        if (!ModUsrVacunacion::Actualizar_Resumen_EsquemasTer(k, n, false))
            return fallo();
        total += n;
    }
    if (!tx.confirmar())
        return fallo();
    progreso.terminar();
    // Handed over after the commit; after a rollback the caller still sees 0.
    completos = total;
    return ResultadoResumen::Hecho;
}

// ------------------------------------------------------------------ duplicated persons

namespace {

// Persons are taken as duplicates when both surnames, both names and the birth date agree. GROUP
// BY puts nulls together, so two persons without a second name can still match. COUNT over the
// first surname skips nulls, so persons without one form no group.
const QString kGruposDuplicados = QStringLiteral(
    "SELECT strApellido1 AS APELLIDO1, strApellido2 AS APELLIDO2, strNombre1 AS NOMBRE1, strNombre2 AS NOMBRE2,"
    " dtmFecNac AS FECHA_NAC, COUNT(strApellido1) AS REGS FROM tblUsuarios"
    " GROUP BY strApellido1, strApellido2, strNombre1, strNombre2, dtmFecNac HAVING COUNT(strApellido1) >= 2");

// Kept apart from the query because LlenarTmpDupli uses that as a subquery, where an order has no
// use.
const QString kOrdenGrupos =
    QStringLiteral(" ORDER BY strApellido1, strApellido2, strNombre1, strNombre2, dtmFecNac");

// In SQL a comparison with NULL is never true, so a null needs IS NULL and binds no value. The
// first condition opens with WHERE and later ones with AND, told apart by whether the text is
// still empty. A group with no second name gives "strNombre2 IS NULL".
void igualNulo(QString& sql, QVariantList& v, const char* columna, const QVariant& valor)
{
    sql += sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
    if (valor.isNull()) {
        sql += QLatin1String(columna) + QStringLiteral(" IS NULL");
    } else {
        sql += QLatin1String(columna) + QStringLiteral(" = ?");
        v << valor;
    }
}

}  // namespace

QString ConsultaGruposDuplicados()
{
    return kGruposDuplicados;
}

bool CargarGruposDuplicados(QList<GrupoDuplicado>& grupos)
{
    grupos.clear();
    // The values are kept as QVariant and not as text, so that a null survives until
    // CargarPersonasGrupo searches with it.
    return gConexion.recorrer(kGruposDuplicados + kOrdenGrupos, {}, [&](const Fila& f) {
        GrupoDuplicado g;
        g.apellido1 = f.valor(u"APELLIDO1");
        g.apellido2 = f.valor(u"APELLIDO2");
        g.nombre1 = f.valor(u"NOMBRE1");
        g.nombre2 = f.valor(u"NOMBRE2");
        g.fechaNac = f.valor(u"FECHA_NAC");
        g.regs = f.entero(u"REGS");
        grupos.append(g);
        return true;
    });
}

bool CargarPersonasGrupo(const GrupoDuplicado& g, QList<PersonaDuplicada>& personas)
{
    personas.clear();
    QString cond;
    QVariantList v;
    // These five columns are the ones the groups are formed by. If one is added to or dropped from
    // kGruposDuplicados, it has to change here too, or the persons found no longer add up to REGS.
    igualNulo(cond, v, "strApellido1", g.apellido1);
    igualNulo(cond, v, "strApellido2", g.apellido2);
    igualNulo(cond, v, "strNombre1", g.nombre1);
    igualNulo(cond, v, "strNombre2", g.nombre2);
    igualNulo(cond, v, "dtmFecNac", g.fechaNac);
    return gConexion.recorrer(
        QStringLiteral("SELECT strCodTipoId AS TIPODOC, strNumDoc AS NUMDOC, strDirUsu AS DIRECCION,"
                       " strTelsUsu AS TELEFONO FROM tblUsuarios") +
            cond +
            QStringLiteral(" ORDER BY strApellido1, strApellido2, strNombre1, strNombre2, strCodTipoId, strNumDoc"),
        v, [&](const Fila& f) {
            personas.append({f.texto(u"TIPODOC"), f.texto(u"NUMDOC"), f.texto(u"DIRECCION"), f.texto(u"TELEFONO")});
            return true;
        });
}

bool LlenarTmpDupli(const QString& usuario)
{
    // Rows are marked with the user, so one user's list does not disturb another's. Deleting and
    // filling share a transaction: if the INSERT fails, the early return leaves the previous list
    // in place.
    Transaccion tx;
    if (!tx.iniciada() || !gConexion.ejecutar(QStringLiteral("DELETE FROM tmp_Dupli WHERE strGUI = ?"), {usuario}) ||
        !gConexion.ejecutar(QStringLiteral("INSERT INTO tmp_Dupli (APELLIDO1, APELLIDO2, NOMBRE1, NOMBRE2, FECHA_NAC,"
                                           " CANT, strGUI) SELECT APELLIDO1, APELLIDO2, NOMBRE1, NOMBRE2, FECHA_NAC,"
                                           " REGS, ? FROM (") +
                                kGruposDuplicados + QStringLiteral(") d"),
                            {usuario}))
        return false;
    return tx.confirmar();
}

bool Pasar_Vacunas(const QString& tipoOrigen, const QString& numOrigen, const QString& tipoDestino,
                   const QString& numDestino, qint64* copiadas)
{
    // The column list comes from the schema definition, so a column added there is copied without
    // a change here. The document number and type are taken from the destination's person row and
    // the rest from the source dose.
    const Tabla* t = buscarTabla(QStringLiteral("tblHistoria_Vac"));
    QStringList columnas, valores;
    for (const Columna& c : t->columnas()) {
        columnas << c.nombre;
        if (c.nombre.compare(QLatin1String("strNumDoc"), Qt::CaseInsensitive) == 0)
            valores << QStringLiteral("o.strNumDoc");
        else if (c.nombre.compare(QLatin1String("strCodTipoId"), Qt::CaseInsensitive) == 0)
            valores << QStringLiteral("o.strCodTipoId");
        else
            valores << QStringLiteral("s.") + c.nombre;
    }
    // Copies and does not move: the source keeps its doses. An application the destination already
    // has, by vaccine, type and number, is left as it is there. If the source has D1 and D2 and
    // the destination D1, just D2 is inserted. A destination missing from tblUsuarios gets
    // nothing, as the join finds no row.
    return gConexion.ejecutar(
        QStringLiteral("INSERT INTO tblHistoria_Vac (") + columnas.join(QStringLiteral(", ")) +
            QStringLiteral(") SELECT ") + valores.join(QStringLiteral(", ")) +
            // The destination's document comes from its person row, so that both
            // engines read it with the column's own type.
            QStringLiteral(" FROM tblHistoria_Vac s INNER JOIN tblUsuarios o ON o.strNumDoc = ?1 AND o.strCodTipoId = ?2"
                           " WHERE s.strNumDoc = ?3 AND s.strCodTipoId = ?4 AND NOT EXISTS"
                           " (SELECT 1 FROM tblHistoria_Vac d WHERE d.strNumDoc = ?1 AND d.strCodTipoId = ?2"
                           " AND d.strCodVacuna = s.strCodVacuna AND d.strCodTipoApli = s.strCodTipoApli"
                           " AND d.intValorApli = s.intValorApli)"),
        {numDestino, tipoDestino, numOrigen, tipoOrigen}, copiadas);
}

bool Pasar_Contraindicaciones(const QString& tipoOrigen, const QString& numOrigen, const QString& tipoDestino,
                              const QString& numDestino, qint64* copiadas)
{
    // Same pattern as Pasar_Vacunas, but two contraindications are equal when the event is the
    // same. If the destination has that event under another strCodTipoContraI, its own row stays
    // and none is added.
    return gConexion.ejecutar(
        QStringLiteral("INSERT INTO tblContrainPreca (strNumDoc, strCodTipoId, strCodEvento, strCodTipoContraI)"
                       " SELECT o.strNumDoc, o.strCodTipoId, s.strCodEvento, s.strCodTipoContraI FROM tblContrainPreca s"
                       " INNER JOIN tblUsuarios o ON o.strNumDoc = ?1 AND o.strCodTipoId = ?2"
                       " WHERE s.strNumDoc = ?3 AND s.strCodTipoId = ?4 AND NOT EXISTS (SELECT 1 FROM tblContrainPreca d"
                       " WHERE d.strNumDoc = ?1 AND d.strCodTipoId = ?2 AND d.strCodEvento = s.strCodEvento)"),
        {numDestino, tipoDestino, numOrigen, tipoOrigen}, copiadas);
}

bool TieneLoQueElOtroNo(const QString& tipo, const QString& num, const QString& tipoOtro, const QString& numOtro,
                        bool& tiene)
{
    bool ok = true;
    // Adds two counts: doses and contraindications the other person lacks. They are compared by
    // the same keys as in Pasar_Vacunas and Pasar_Contraindicaciones, so once both copies are done
    // the sum is 0. Two missing doses and one missing event give 3, so tiene is true.
    const QVariant v = gConexion.escalar(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM tblHistoria_Vac s WHERE s.strNumDoc = ?1 AND s.strCodTipoId = ?2"
                       " AND NOT EXISTS (SELECT 1 FROM tblHistoria_Vac o WHERE o.strNumDoc = ?3 AND o.strCodTipoId = ?4"
                       " AND o.strCodVacuna = s.strCodVacuna AND o.strCodTipoApli = s.strCodTipoApli"
                       " AND o.intValorApli = s.intValorApli))"
                       " + (SELECT COUNT(*) FROM tblContrainPreca s WHERE s.strNumDoc = ?1 AND s.strCodTipoId = ?2"
                       " AND NOT EXISTS (SELECT 1 FROM tblContrainPreca o WHERE o.strNumDoc = ?3"
                       " AND o.strCodTipoId = ?4 AND o.strCodEvento = s.strCodEvento))"),
        {num, tipo, numOtro, tipoOtro}, &ok);
    // After a failed query tiene is false as well, so the return value must be looked at first.
    tiene = ok && v.toLongLong() > 0;
    return ok;
}

EliminacionDuplicado EliminarDuplicado(const QString& tipo, const QString& num, const QString& tipoOtro,
                                       const QString& numOtro)
{
    // Goes through lock, check, move and delete in one transaction. An early return commits
    // nothing, so the person is either removed completely or left untouched.
    constexpr auto kFallo = EliminacionDuplicado::Fallo;
    Transaccion tx;
    if (!tx.iniciada())
        return kFallo;
    // Here the number goes before the type, the reverse of the parameters: ?1 and ?2 are the
    // person to delete, ?3 and ?4 the one who stays. The lock and the three moves share this list.
    const QVariantList v{num, tipo, numOtro, tipoOtro};
    // A dose or contraindication written for either person takes a share lock on
    // the person's row (its reference): locked here, none can be written until the
    // commit, and none written before escapes the check below. The desktop engine
    // holds its single write lock from the start of the transaction.
    bool ok = true;
    // The rows read are not used; the query is there for its lock. The fixed order makes two
    // simultaneous runs over the same pair lock the rows in the same sequence, so neither waits
    // for the other in a circle.
    gConexion.consultar(Dialecto::de(gConexion).paraActualizar(
                            QStringLiteral("SELECT strNumDoc FROM tblUsuarios WHERE (strNumDoc = ?1 AND strCodTipoId = ?2)"
                                           " OR (strNumDoc = ?3 AND strCodTipoId = ?4)"
                                           " ORDER BY strCodTipoId, strNumDoc")),
                        v, &ok);
    bool tiene = false;
    if (!ok || !TieneLoQueElOtroNo(tipo, num, tipoOtro, numOtro, tiene))
        return kFallo;
    if (tiene)
        return EliminacionDuplicado::TieneLoQueElOtroNo;  // rolled back: nothing was written
    // What the schema would delete with the person moves to the other person,
    // where the other has none of it.
    const QStringList pasos{
        QStringLiteral("UPDATE tblUsuarios_Resp SET strNumDoc = ?3, strCodTipoId = ?4 WHERE strNumDoc = ?1"
                       " AND strCodTipoId = ?2 AND NOT EXISTS (SELECT 1 FROM tblUsuarios_Resp o"
                       " WHERE o.strNumDoc = ?3 AND o.strCodTipoId = ?4)"),
        QStringLiteral("UPDATE tblCitas SET strNumDoc = ?3, strTipoDoc = ?4 WHERE strNumDoc = ?1 AND strTipoDoc = ?2"
                       " AND NOT EXISTS (SELECT 1 FROM tblCitas o WHERE o.strNumDoc = ?3 AND o.strTipoDoc = ?4"
                       " AND o.strCodPais = tblCitas.strCodPais AND o.strCodDepto = tblCitas.strCodDepto"
                       " AND o.strCodMpio = tblCitas.strCodMpio AND o.strCodPrestador = tblCitas.strCodPrestador"
                       " AND o.strCodVacuna = tblCitas.strCodVacuna AND o.strTipoAplic = tblCitas.strTipoAplic"
                       " AND o.intNumApli = tblCitas.intNumApli)"),
        QStringLiteral("UPDATE tblUsuarios_Conglo SET strNumDoc = ?3, strCodTipoId = ?4 WHERE strNumDoc = ?1"
                       " AND strCodTipoId = ?2 AND NOT EXISTS (SELECT 1 FROM tblUsuarios_Conglo o"
                       " WHERE o.strNumDoc = ?3 AND o.strCodTipoId = ?4"
                       " AND o.strCodConglomerado = tblUsuarios_Conglo.strCodConglomerado)"),
    };
    // Must run before the deletes, because what still hangs from the person then goes with the
    // row. Responsible-person data moves only if the other has none; appointments and
    // conglomerates are decided row by row, so one the other already has is not moved.
    for (const QString& sql : pasos)
        if (!gConexion.ejecutar(sql, v))
            return kFallo;
    // The person comes last, since doses and contraindications refer to that row. The check above
    // has made sure that the other person has an equivalent of each one deleted here.
    for (const char* tabla : {"tblContrainPreca", "tblHistoria_Vac", "tblUsuarios"})
        if (!gConexion.ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(tabla) +
                                    QStringLiteral(" WHERE strNumDoc = ? AND strCodTipoId = ?"),
                                {num, tipo}))
            return kFallo;
    return tx.confirmar() ? EliminacionDuplicado::Eliminado : kFallo;
}

// ------------------------------------------------------------------ inconsistent dates

QString ConsultaInconsistenciasVacunas(int tipo, const QString& codPrestador, QVariantList& valores)
{
    // The inner joins leave out doses whose vaccine, person or application type has no row in its
    // table. Only records with logAplic = FALSE are listed.
    QString sql = QStringLiteral(
        "SELECT tblHistoria_Vac.strCodTipoId AS TIPODOC, tblHistoria_Vac.strNumDoc AS NUMDOC,"
        " tblUsuarios.strApellido1 AS APELLIDO1, tblUsuarios.strApellido2 AS APELLIDO2,"
        " tblUsuarios.strNombre1 AS NOMBRE1, tblUsuarios.strNombre2 AS NOMBRE2, tblHistoria_Vac.strCodVacuna AS CODVAC,"
        " tblVacunas.strNomVacuna AS NOMVAC, tblTipoApli.strnomtipo AS TIPOAPLIC,"
        " tblHistoria_Vac.intValorApli AS NUMAPLIC, tblHistoria_Vac.strFechaVacuna AS FECHAVAC,"
        " tblUsuarios.dtmFecNac AS dtmFecNac, tblHistoria_Vac.strCodBiol AS CODBIOL,"
        " tblHistoria_Vac.strCodTipoApli AS CODTIPOAPLI"
        " FROM ((tblHistoria_Vac INNER JOIN tblVacunas ON tblHistoria_Vac.strCodVacuna = tblVacunas.strCodVacuna)"
        " INNER JOIN tblUsuarios ON tblHistoria_Vac.strCodTipoId = tblUsuarios.strCodTipoId"
        " AND tblHistoria_Vac.strNumDoc = tblUsuarios.strNumDoc)"
        " INNER JOIN tblTipoApli ON tblHistoria_Vac.strCodTipoApli = tblTipoApli.strCodTipoapli"
        " WHERE tblHistoria_Vac.logAplic = FALSE");
    // The length test keeps the two lists apart. "2020/5/3" has 8 characters and falls in type 1.
    // Other types take complete dates earlier than the birth: as text with year, month and day in
    // that order, "2019/12/31" sorts before "2020/01/15" as the dates do.
    if (tipo == 1)
        sql += QStringLiteral(" AND LENGTH(tblHistoria_Vac.strFechaVacuna) < 10");
    else
        sql += QStringLiteral(" AND LENGTH(tblHistoria_Vac.strFechaVacuna) = 10"
                              " AND tblHistoria_Vac.strFechaVacuna < tblUsuarios.dtmFecNac");
    if (!codPrestador.isEmpty()) {
        // The value is appended only together with its placeholder, so valores must be empty or
        // hold just what precedes it.
        sql += QStringLiteral(" AND tblHistoria_Vac.strCodPrestador = ?");
        valores << codPrestador;
    }
    sql += QStringLiteral(" ORDER BY tblUsuarios.strApellido1, tblUsuarios.strApellido2, tblUsuarios.strNombre1,"
                          " tblUsuarios.strNombre2, tblVacunas.strNomVacuna, tblTipoApli.strnomtipo,"
                          " tblHistoria_Vac.intValorApli");
    return sql;
}

QString ConsultaInconsistenciasFechaNac()
{
    // Looks for incomplete birth dates by length, ten characters being a full one. LENGTH of a
    // null is null, so a person without a birth date is not listed.
    return QStringLiteral("SELECT strCodTipoId AS TIPODOC, strNumDoc AS NUMDOC, strApellido1 AS APELLIDO1,"
                          " strApellido2 AS APELLIDO2, strNombre1 AS NOMBRE1, strNombre2 AS NOMBRE2,"
                          " dtmFecNac AS FECHA_NAC FROM tblUsuarios WHERE LENGTH(dtmFecNac) < 10"
                          " ORDER BY strApellido1, strApellido2, strNombre1, strNombre2, dtmFecNac");
}

QString ValidarFechaCorregida(const QString& ano, const QString& mes, const QString& dia)
{
    // Text that is not a number becomes 0, which QDate rejects, as it does 2023/02/29. The length
    // is tested apart because QDate accepts the year 20. An empty result means the date is valid.
    const QDate f(ano.toInt(), mes.toInt(), dia.toInt());
    if (!f.isValid() || ano.size() != 4)
        return QStringLiteral("La fecha digitada no es válida");
    return {};
}

bool CorregirFechaVacuna(const QString& tipoDoc, const QString& numDoc, const QString& codBiol,
                         const QString& codTipoApli, int numApli, const QString& fecha)
{
    // The record is found by biological and not by vaccine, so the vaccines of one biological
    // stored with the same type and number are corrected together. The date is written as it
    // comes; ValidarFechaCorregida is for the caller to run first.
    return gConexion.ejecutar(QStringLiteral("UPDATE tblHistoria_Vac SET strFechaVacuna = ? WHERE strCodTipoId = ?"
                                             " AND strNumDoc = ? AND strCodBiol = ? AND strCodTipoApli = ?"
                                             " AND intValorApli = ?"),
                              {fecha, tipoDoc, numDoc, codBiol, codTipoApli, numApli});
}

bool CorregirFechaNacimiento(const QString& tipoDoc, const QString& numDoc, const QString& fecha)
{
    // Writes the text unchanged, so month and day need two digits: "2020/05/03" leaves the list of
    // incomplete dates, while "2020/5/3" would still be in it.
    return gConexion.ejecutar(
        QStringLiteral("UPDATE tblUsuarios SET dtmFecNac = ? WHERE strCodTipoId = ? AND strNumDoc = ?"),
        {fecha, tipoDoc, numDoc});
}

bool LlenarTmpInconsistencias(const QString& usuario, const QList<QStringList>& filas)
{
    // The texts are bound by position: a row must bring eight, in the order of the columns from
    // DOC to FECHA_NAC below, and the user is added as the ninth.
    QList<QVariantList> v;
    for (const QStringList& f : filas) {
        QVariantList r;
        for (const QString& s : f)
            r << s;
        r << usuario;
        v << r;
    }
    Transaccion tx;
    // The chain stops at the first step that fails, so the commit is reached only with the old
    // rows deleted and the new ones inserted.
    return tx.iniciada() &&
           gConexion.ejecutar(QStringLiteral("DELETE FROM tmp_Inconsistencias WHERE strGUI = ?"), {usuario}) &&
           gConexion.insertarFilas(QStringLiteral("tmp_Inconsistencias"),
                                   {QStringLiteral("DOC"), QStringLiteral("USUARIO"), QStringLiteral("CODVAC"),
                                    QStringLiteral("NOMVAC"), QStringLiteral("TIPOAPLIC"), QStringLiteral("NUMAPLIC"),
                                    QStringLiteral("FECHAVAC"), QStringLiteral("FECHA_NAC"), QStringLiteral("strGUI")},
                                   v) &&
           tx.confirmar();
}

bool LlenarTmpInconsistenciasFechaNac(const QString& usuario, const QList<QStringList>& filas)
{
    // As in LlenarTmpInconsistencias, but with three texts per row before the user, for DOC,
    // USUARIO and FECHA_NAC.
    QList<QVariantList> v;
    for (const QStringList& f : filas) {
        QVariantList r;
        for (const QString& s : f)
            r << s;
        r << usuario;
        v << r;
    }
    Transaccion tx;
    return tx.iniciada() &&
           gConexion.ejecutar(QStringLiteral("DELETE FROM tmp_InconsistenciasFechaNac WHERE strGUI = ?"), {usuario}) &&
           gConexion.insertarFilas(QStringLiteral("tmp_InconsistenciasFechaNac"),
                                   {QStringLiteral("DOC"), QStringLiteral("USUARIO"), QStringLiteral("FECHA_NAC"),
                                    QStringLiteral("strGUI")},
                                   v) &&
           tx.confirmar();
}

// ------------------------------------------------------------------ applied doses

bool Recalcular_DosisAplicadas(const QString& codIps, int ano, const QString& mes, AvisosModulo& avisos)
{
    // Completes the procedures that lack age or sex, counts those of the institution's month,
    // finds their age group and writes the sums to the summary. The completing has its own
    // transaction and stays done even if the month turns out to be empty. mes is compared as text
    // with characters 4 and 5 of strFechaProc, so March is "03".
    const QString ubicacion = QStringLiteral("frmMain(mnuRecalDosis)");
    bool ok = true;
    const Dialecto d = Dialecto::de();

    // Ages and sexes missing from the service records, from the dose and the person
    // (every institution, every date). The records to complete are found once, as an
    // uncorrelated set: a look-up per record into the same table may be planned over
    // its vaccine index and read thousands of records for each one.
    {
        Transaccion tx;
        // Ties the dose to the procedure row being updated. The same text serves as source of the
        // value and as EXISTS test: without that test, a procedure whose dose is not found would
        // get a null from the empty subquery.
        const QString dosis =
            QStringLiteral(" FROM tblHistoria_Vac h WHERE h.strNumDoc = tblRips_Procedim.strNumDoc"
                           " AND h.strCodTipoId = tblRips_Procedim.strCodTipoId AND h.strCodVacuna = tblRips_Procedim.CodVac"
                           " AND h.strCodTipoApli = tblRips_Procedim.TipoAplic"
                           " AND h.intValorApli = tblRips_Procedim.NumAplic");
        const QString persona = QStringLiteral(" FROM tblUsuarios u WHERE u.strNumDoc = tblRips_Procedim.strNumDoc"
                                               " AND u.strCodTipoId = tblRips_Procedim.strCodTipoId");
        if (!tx.iniciada() ||
            !gConexion.ejecutar(
                QStringLiteral("UPDATE tblRips_Procedim SET intValorEdad = (SELECT h.intValorEdad") + dosis +
                QStringLiteral("), strUnidadMediEdad = (SELECT h.strUnidadMediEdad") + dosis +
                QStringLiteral(") WHERE (strNumDoc, strCodTipoId, CodVac, TipoAplic, NumAplic) IN (SELECT strNumDoc,"
                               " strCodTipoId, CodVac, TipoAplic, NumAplic FROM tblRips_Procedim"
                               " WHERE strUnidadMediEdad IS NULL) AND EXISTS (SELECT 1") + dosis + QStringLiteral(")")) ||
            !gConexion.ejecutar(
                QStringLiteral("UPDATE tblRips_Procedim SET strSexo = (SELECT u.strSexo") + persona +
                QStringLiteral(") WHERE (strNumDoc, strCodTipoId) IN (SELECT strNumDoc, strCodTipoId FROM tblRips_Procedim"
                               " WHERE strSexo IS NULL) AND EXISTS (SELECT 1") + persona + QStringLiteral(")")) ||
            !tx.confirmar()) {
            tx.revertir();
            Mostrar_Error(ubicacion);
            return false;
        }
    }

    // The counts of the institution's procedures of the month.
    const Filas grupos = gConexion.consultar(
        QStringLiteral("SELECT ") + d.subcadena(QStringLiteral("strCodPrestador"), 1, 2) +
            QStringLiteral(" AS CodDpto, ") + d.subcadena(QStringLiteral("strCodPrestador"), 3, 3) +
            QStringLiteral(" AS CodMpio, strCodTipoUsr, strCodAdmin, CodVac, TipoAplic, NumAplic, intValorEdad,"
                           " strUnidadMediEdad, strSexo, logEmbarazada, COUNT(*) AS TOTAL FROM tblRips_Procedim"
                           " WHERE strCodPrestador = ? AND ") +
            d.subcadena(QStringLiteral("strFechaProc"), 7, 4) + QStringLiteral(" = ? AND ") +
            d.subcadena(QStringLiteral("strFechaProc"), 4, 2) +
            QStringLiteral(" = ? GROUP BY ") + d.subcadena(QStringLiteral("strCodPrestador"), 1, 2) +
            QStringLiteral(", ") + d.subcadena(QStringLiteral("strCodPrestador"), 3, 3) +
            QStringLiteral(", strCodTipoUsr, strCodAdmin, CodVac, TipoAplic, NumAplic, intValorEdad,"
                           " strUnidadMediEdad, strSexo, logEmbarazada"),
        {codIps, QString::number(ano), mes}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    if (grupos.isEmpty()) {
        avisos.informar(QStringLiteral("No existen registros de dosis aplicadas de esta prestadora y en este periodo"),
                        Icono::Critico, QStringLiteral("VERIFIQUE"));
        return false;
    }

    // Each count group's age group; the counts of one summary key are added up.
    struct Clave {
        QString depto, mpio, regimen, admin, vacuna, tipo, grupo;
        int numero = 0;
        // QMap needs this order to find equal keys. All eight fields take part; a field left out
        // would add together the counts of different summary rows.
        bool operator<(const Clave& o) const
        {
            return std::tie(depto, mpio, regimen, admin, vacuna, tipo, numero, grupo) <
                   std::tie(o.depto, o.mpio, o.regimen, o.admin, o.vacuna, o.tipo, o.numero, o.grupo);
        }
    };
    QMap<Clave, qint64> sumas;
    // Remembers the group found for an age, sex and pregnancy mark, since the same combination
    // returns for other vaccines, insurers and application numbers.
    QHash<QString, QString> gruposPorEdad;
    for (const Fila& f : grupos) {
        // What could not be completed above has no age group to go to and stays out of the sums.
        if (f.esNulo(u"strSexo") || f.esNulo(u"strUnidadMediEdad"))
            continue;
        const QString unidad = f.texto(u"strUnidadMediEdad");
        QString grupo;
        if (unidad == QLatin1String("1")) {
            QString sexo = f.texto(u"strSexo");
            // A null pregnancy mark is searched as "A", a true one as "S" and a false one as "N".
            QString emb = f.esNulo(u"logEmbarazada") ? QStringLiteral("A")
                          : f.logico(u"logEmbarazada") ? QStringLiteral("S")
                                                       : QStringLiteral("N");
            const int edad = int(f.entero(u"intValorEdad"));
            // The separator keeps the parts from running together; a woman of 25 who is not
            // pregnant gives "25|F|N".
            const QString llave = QString::number(edad) + QLatin1Char('|') + sexo + QLatin1Char('|') + emb;
            if (!gruposPorEdad.contains(llave)) {
                // The look-up signals a failure through this global, so an old true must be
                // cleared or it would end the run. The age goes in as both ends of the range. A
                // look-up without a group is remembered too and not repeated.
                gHuboError = false;
                const QString g = TraerCodigoGrupoEdad_Completa(edad, QStringLiteral("A"), edad, QStringLiteral("A"),
                                                                sexo, emb);
                if (gHuboError)
                    return false;
                gruposPorEdad.insert(llave, g);
            }
            grupo = gruposPorEdad.value(llave);
        } else if (unidad == QLatin1String("2") || unidad == QLatin1String("3")) {
            // Ages in months or days go to one group without a look-up, the same one
            // Actualizar_ResumenEsqTer takes those units for.
            grupo = QStringLiteral("0000");
        }
        if (grupo.isEmpty())
            continue;
        // The values follow the order of declaration in Clave, where the group comes before the
        // number; swapping members there changes what lands here.
        Clave c{f.texto(u"CodDpto"), f.texto(u"CodMpio"), f.texto(u"strCodTipoUsr"), f.texto(u"strCodAdmin"),
                f.texto(u"CodVac"), f.texto(u"TipoAplic"), grupo, int(f.entero(u"NumAplic"))};
        // A new key starts at 0. If ages 2 and 3 fall in the same group with 5 and 7 doses of one
        // application, the key ends with 12.
        sumas[c] += f.entero(u"TOTAL");
    }

    // Each key's sum goes to one automatic row (the first by row identity) and the
    // others of the key hold 0, so that the institution's total is counted once.
    // One statement per batch of keys over the institution-month's rows: a statement
    // per key was planned over the insurer index and read a sixth of the summary for
    // each key. Typed rows and the keys nobody counted this time keep their totals.
    const QString id = d.identidadFila();
    // Has three placeholders, and the outer UPDATE repeats the same conditions with its alias, so
    // the month's values are bound twice.
    const QString mesActual = QStringLiteral(
        "strCodPrestador = ? AND intAñoResVac = ? AND intMesResVac = ? AND logAutomatico = TRUE");
    const QString clave = QStringLiteral(
        "s.depto = r.strCodDepto AND s.mpio = r.strCodMpio AND s.regimen = r.strCodTipoUsr AND s.admin = r.strCodAdmin"
        " AND s.vacuna = r.strCodVacuna AND s.tipo = r.strCodTipoApli AND s.numero = r.intNumApli"
        " AND s.grupo = r.strCodGredad");
    // Builds the statement for a given number of keys, nine placeholders each. The casts give
    // number and total a type, which bound values in a VALUES list do not bring with them. It
    // updates rows and inserts none, so a counted key without an automatic row adds nothing to the
    // summary.
    const auto sentencia = [&](qsizetype claves) {
        QStringList filas;
        for (qsizetype k = 0; k < claves; ++k)
            filas << QStringLiteral("(?, ?, ?, ?, ?, ?, CAST(? AS INTEGER), ?, CAST(? AS BIGINT))");
        return QStringLiteral("WITH s (depto, mpio, regimen, admin, vacuna, tipo, numero, grupo, total) AS (VALUES ") +
               filas.join(QStringLiteral(", ")) + QStringLiteral("), primeras AS (SELECT MIN(") + id +
               QStringLiteral(") AS fila FROM tblResumenVacXVac WHERE ") + mesActual +
               QStringLiteral(" GROUP BY strCodDepto, strCodMpio, strCodTipoUsr, strCodAdmin, strCodVacuna,"
                              " strCodTipoApli, intNumApli, strCodGredad)"
                              " UPDATE tblResumenVacXVac AS r SET lngTotAplicadas = CASE WHEN r.") +
               id + QStringLiteral(" IN (SELECT fila FROM primeras) THEN (SELECT s.total FROM s WHERE ") + clave +
               QStringLiteral(") ELSE 0 END WHERE r.strCodPrestador = ? AND r.intAñoResVac = ? AND r.intMesResVac = ?"
                              " AND r.logAutomatico = TRUE AND EXISTS (SELECT 1 FROM s WHERE ") +
               clave + QLatin1Char(')');
    };
    // Nine values a key: a batch stays below the smallest limit of bound values of
    // the desktop engine's builds (999).
    constexpr qsizetype kClavesPorSentencia = 100;
    // Bound for the first-row search and again for the UPDATE. A full batch therefore binds 100 x
    // 9 + 6 = 906 values.
    const QVariantList mesValores{codIps, ano, mes.toInt()};
    // One transaction covers all the batches, so a failure in the third also undoes the first two.
    Transaccion tx;
    if (!tx.iniciada()) {
        Mostrar_Error(ubicacion);
        return false;
    }
    QVariantList v;
    qsizetype enTanda = 0;
    for (auto i = sumas.cbegin(); i != sumas.cend();) {
        const Clave& c = i.key();
        v << c.depto << c.mpio << c.regimen << c.admin << c.vacuna << c.tipo << c.numero << c.grupo << i.value();
        ++enTanda;
        // Advanced before the test, so that the test can tell whether the key just added was the
        // last. With 250 keys, statements go out after 100, 200 and 250; the last one is built for
        // 50.
        ++i;
        if (enTanda < kClavesPorSentencia && i != sumas.cend())
            continue;
        // The order follows the text: the keys of the VALUES list, then the month for the first
        // rows, then the month for the UPDATE.
        if (!gConexion.ejecutar(sentencia(enTanda), v + mesValores + mesValores)) {
            tx.revertir();
            Mostrar_Error(ubicacion);
            return false;
        }
        // Both are reset together, as the number of keys sets how many placeholders the next
        // statement has.
        v.clear();
        enTanda = 0;
    }
    if (!tx.confirmar()) {
        tx.revertir();
        Mostrar_Error(ubicacion);
        return false;
    }
    avisos.informar(QStringLiteral("Dosis aplicadas recalculadas exitosamente"), Icono::Informacion);
    return true;
}

}  // namespace vk::ModCorrecciones
