/*
 * Builds the work tables behind the summary reports: doses applied (41), movement of biologicals
 * and syringes (43, 44), finished schedules (47), and institutions or municipalities without a
 * summary for a month (451 to 464). The registry at the end picks a builder, which first reads the
 * period or month from the request and then hands a body to construir, where it runs in one
 * transaction. A body puts SQL text and its value list together side by side, so values have to be
 * pushed in the order of their ? marks. Shared between builds are the statement counter, the
 * record of private tables already made and the totals of the last successful listing of missing
 * summaries.
 */
#include "ResumenesReportes.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "TablasTrabajo.h"

#include <functional>

namespace vk::ModReportes {

namespace {

// ------------------------------------------------------------------ statements

int& falloEn()
{
    // Number of the statement a test wants to fail, counted from 1 within a build. Zero, the
    // starting value, leaves the switch off. construir does not reset it, so a setting holds for
    // later builds until fijarFalloEnSentencia changes it.
    static int n = 0;
    return n;
}

// Statements asked for since construir last set the count to 0. A statement that is made to fail
// is counted as well, so after a provoked failure the count is that statement's own number.
int& sentencias()
{
    static int n = 0;
    return n;
}

// Every statement of a build goes through here, so a test can make any one fail.
bool fallaAhora()
{
    // Counting comes before the comparison, so the first statement is number 1: with falloEn at 3,
    // two statements run and the third fails. The class Otro keeps a provoked failure from being
    // answered as the time-out notice in construir.
    ++sentencias();
    if (falloEn() > 0 && sentencias() == falloEn()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("fallo provocado en la sentencia %1").arg(sentencias()));
        return true;
    }
    return false;
}

bool ejecutar(const QString& sql, const QVariantList& v = {})
{
    // The switch is asked first; when it trips, the && skips the connection and the statement is
    // not sent. A caller therefore sees a provoked failure just as it sees a real one, as false
    // with the reason in Err().
    return !fallaAhora() && gConexion.ejecutar(sql, v);
}

bool consultar(const QString& sql, const QVariantList& v, Filas& filas)
{
    if (fallaAhora())
        return false;
    // Success is read from ok and not from the rows: a query that finds nothing still succeeds,
    // with filas empty.
    bool ok = false;
    filas = gConexion.consultar(sql, v, &ok);
    return ok;
}

bool contar(const QString& sql, const QVariantList& v, int& n)
{
    Filas f;
    if (!consultar(sql, v, f))
        return false;
    // A result without rows counts as 0. When the query fails the function has already returned,
    // and n keeps the value it had.
    n = f.isEmpty() ? 0 : int(f.first().entero(0));
    return true;
}

// The private work tables this connection has made, with their columns: a table
// made in an earlier build of the session is emptied, not made again (making it
// costs the server a round of catalogue writes per build, more than the rows). A
// build that fails drops them all after its rollback, which would otherwise bring
// back an earlier run's rows (the emptying undone, or a table not reached yet).
struct TablaHecha {
    // Session of the connection in which the table was made. A temporary table ends with its
    // session, so another number in gConexion.sesion() means this record is stale and the table
    // has to be created again.
    quint64 sesion = 0;
    // The whole column list as SQL text. Comparing it tells apart two reports that share a table
    // name: tmp_ResumenVac_Final has one set of columns in dosisAplicadas and another in
    // dosisDetallado, so going from one to the other makes the table anew.
    QString columnas;
    // Times the table has been emptied since it was made, counted on the server database only; it
    // decides when a truncation is due.
    int vaciados = 0;
};

QHash<QString, TablaHecha>& tablasHechas()
{
    static QHash<QString, TablaHecha> h;
    return h;
}

// Names of the tables the current build has asked for, noted before each one is touched. Through
// this list construir can also drop a table that failed before tablasHechas had a record of it.
QStringList& tablasDeLaConstruccion()
{
    static QStringList l;
    return l;
}

// The server never vacuums a temporary table: the space of the rows deleted is
// reused only after a truncation, every so many builds.
constexpr int kVaciadosPorTruncado = 64;

// Leaves an empty private table with the given columns, by emptying the one already there or by
// making it. The INSERT statements that fill these tables name no columns, so the order of
// columnas must match the order of the SELECT list in the caller; change both together.
bool rehacerTabla(const QString& tabla, const QList<std::pair<const char*, std::pair<TipoColumna, int>>>& columnas)
{
    const Dialecto d = Dialecto::de();
    QStringList cols;
    for (const auto& [nombre, tipo] : columnas)
        cols << QString::fromUtf8(nombre) + QLatin1Char(' ') + d.tipoColumna(tipo.first, tipo.second);
    const QString definicion = cols.join(QStringLiteral(", "));
    tablasDeLaConstruccion() << tabla;
    auto it = tablasHechas().find(tabla);
    // Emptying is enough only when the record belongs to this session, the columns are the same
    // and the table is still registered as one of the session's work tables. If one of these
    // fails, the table is dropped and created below.
    if (it != tablasHechas().end() && it->sesion == gConexion.sesion() && it->columnas == definicion &&
        esTablaTrabajoDeSesion(tabla)) {
        // The counter goes up before the remainder is taken, so emptyings 64, 128 and so on
        // truncate and those between delete. Away from the server the && stops early: the counter
        // stays as it is and the rows are deleted.
        const bool truncar = gConexion.esServidor() && ++it->vaciados % kVaciadosPorTruncado == 0;
        return ejecutar((truncar ? QStringLiteral("TRUNCATE ") : QStringLiteral("DELETE FROM ")) + tablaPrivada(tabla));
    }
    if (!ejecutar(QStringLiteral("DROP TABLE IF EXISTS ") + tablaPrivada(tabla)))
        return false;
    if (!ejecutar(QStringLiteral("CREATE TEMPORARY TABLE ") + tabla + QStringLiteral(" (") + definicion +
                  QLatin1Char(')')))
        return false;
    // Recorded only once the creation has worked, so a failed CREATE leaves no entry that a later
    // build would take for a usable table. The count of emptyings starts again at 0.
    tablasHechas().insert(tabla, {gConexion.sesion(), definicion, 0});
    return registrarTablaTrabajo(tabla);
}

constexpr std::pair<TipoColumna, int> txt(int n)
{
    return {TipoColumna::Texto, n};
}
constexpr std::pair<TipoColumna, int> largo()
{
    return {TipoColumna::Largo, 0};
}

const QString kSinComunicacion = QStringLiteral(
    "No ha sido posible establecer comunicación con el equipo donde se encuentra la base de datos. Inténtelo mas "
    "tarde");

// One build: one transaction, rolled back whole on a failure, which is then
// reported with the procedure's location, or answered as the time-out notice of
// the doses-applied summary for the launcher to show.
SalidaConstructor construir(const char* procedimiento, bool avisoTiempo, const std::function<bool()>& cuerpo)
{
    // Both are per build: the counter so that a test's statement number is counted from the start
    // of this build, the list so that it names this build's tables alone.
    sentencias() = 0;
    tablasDeLaConstruccion().clear();
    bool ok = false;
    {
        Transaccion tx;
        // The chain stops at the first false: the body runs only in a transaction that has begun,
        // and the commit is tried only after a body that returned true. A commit that fails is
        // treated like any other failure.
        ok = tx.iniciada() && cuerpo() && tx.confirmar();
        if (!ok) {
            // The error is copied before the rollback and the drops, which are database work of
            // their own and could replace it. It is put back afterwards, because the time-out test
            // and Mostrar_Error below both read Err().
            const ErrorActual e = Err();
            tx.revertir();
            // keys() gives a copy, which the loop below needs because it removes entries from the
            // hash while it runs. The list takes in tables of earlier builds and adds those of
            // this build that have no record yet.
            QStringList tablas = tablasHechas().keys();
            for (const QString& t : std::as_const(tablasDeLaConstruccion()))
                if (!tablas.contains(t))
                    tablas << t;
            for (const QString& t : std::as_const(tablas)) {
                soltarTablaPrivada(t);
                tablasHechas().remove(t);
            }
            Err() = e;
        }
    }
    if (ok)
        return ResultadoConstructor::Exito;
    // Only the two builders of report 41 pass avisoTiempo. For them a time-out clears the error
    // and travels back as a message; for the others it goes to Mostrar_Error like any other
    // failure.
    if (avisoTiempo && Err().clase == ClaseError::TiempoAgotado) {
        gHuboError = true;
        Err().limpiar();
        return {ResultadoConstructor::FalloInformado, {kSinComunicacion, Icono::Critico}};
    }
    Mostrar_Error(QStringLiteral("frmConfig_Reportes(") + QString::fromUtf8(procedimiento) + QLatin1Char(')'));
    return ResultadoConstructor::FalloInformado;
}

// ------------------------------------------------------------------ the period

struct Periodo {
    int anoIni = 0, mesIni = 0, anoFin = 0, mesFin = 0;
    // Year and month as one number that sorts in time order: November 2023 gives 202311 and
    // February 2024 gives 202402, so a single BETWEEN covers a span over the turn of the year.
    // Comparing the months alone would look for 11 to 2 and find nothing.
    int desde() const { return anoIni * 100 + mesIni; }
    int hasta() const { return anoFin * 100 + mesFin; }
    bool unMes() const { return mesIni == mesFin; }
};

// Surrounding blanks are dropped and leading zeros do no harm, so " 07 " gives 7. Empty text,
// "3.5" and a number too large for int give no value, which the callers turn into a message or a
// refusal.
std::optional<int> entero(const QString& t)
{
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The four boxes as whole numbers, or the message of the first that is none.
std::optional<Periodo> leerPeriodo(const PeticionReporte& p, QString& mensaje)
{
    Periodo r;
    const QList<std::tuple<QString, int*, const char*>> cajas{
        {p.anoRes, &r.anoIni, "Debe suministrar el año inicial para el resumen"},
        {p.mesRes, &r.mesIni, "Debe suministrar el mes inicial para el resumen"},
        {p.anoResHasta, &r.anoFin, "Debe suministrar el año final para el resumen"},
        {p.mesResHasta, &r.mesFin, "Debe suministrar el mes final para el resumen"},
    };
    // The order of the list is the order of the checks, so with both years blank the message is
    // about the initial one. The period is handed back only when all four boxes are numbers; a
    // half-filled one does not leave the function.
    for (const auto& [texto, destino, aviso] : cajas) {
        const auto n = entero(texto);
        if (!n) {
            mensaje = QString::fromUtf8(aviso);
            return std::nullopt;
        }
        *destino = *n;
    }
    return r;
}

// Also answers for the single month of reports 451 to 464. No transaction has been opened at this
// point, so there is nothing to roll back, and the work tables keep what they held.
SalidaConstructor rechazarPeriodo(const QString& mensaje)
{
    gHuboError = true;
    return {ResultadoConstructor::FalloInformado, {mensaje, Icono::Critico}};
}

// A builder over the summaries of a period: the period's boxes refuse the
// request before anything is built.
template <typename Cuerpo>
SalidaConstructor construirEnPeriodo(const PeticionReporte& p, const char* procedimiento, bool avisoTiempo,
                                     Cuerpo cuerpo)
{
    QString mensaje;
    const auto per = leerPeriodo(p, mensaje);
    if (!per)
        return rechazarPeriodo(mensaje);
    // The body gets the period already read, by reference to a local. That holds because construir
    // calls it before returning; a body kept for later would outlive the period.
    return construir(procedimiento, avisoTiempo, [&] { return cuerpo(*per); });
}

// The kind of summary rows: "Manual" the typed ones, "Automático" the automatic ones.
QString clase(const PeticionReporte& p, const QString& tabla)
{
    // The text begins with AND, so it must follow an existing WHERE condition. It carries no ?
    // mark and can be put in without a matching value. Any tipoResumen other than 1 or 2 adds
    // nothing, and both kinds of rows count.
    if (p.tipoResumen == 1)
        return QStringLiteral(" AND ") + tabla + QStringLiteral(".logAutomatico = ") + Dialecto::de().falso();
    if (p.tipoResumen == 2)
        return QStringLiteral(" AND ") + tabla + QStringLiteral(".logAutomatico = ") + Dialecto::de().verdadero();
    return {};
}

// Anything but "O" or "P", an empty text included, becomes "A", which the statements read as no
// condition on the sector. Callers compare with "A" through this function, so an unexpected value
// does not end up as a filter that matches nothing.
QString sectorDe(const PeticionReporte& p)
{
    return p.sector == QLatin1String("O") || p.sector == QLatin1String("P") ? p.sector : QStringLiteral("A");
}

// Kept between builds. The listings of missing summaries write here only after success, so a
// failed build leaves the earlier figures. Institutions and municipalities have separate members,
// and a run of one kind does not touch those of the other.
TotalesSinResumen& totales()
{
    static TotalesSinResumen t;
    return t;
}

// ------------------------------------------------------------------ 41

// The residence levels of the cascade that the request gives (region first).
QStringList nivelesResidencia(const PeticionReporte& p)
{
    QStringList n;
    // A chosen institution replaces the residence levels altogether. Otherwise the list ends at
    // the first empty level: region and department without a subregion give two columns, even if a
    // municipality is filled in. The "R" cascade in Filtros_Resumenes stops at the same place; if
    // only one of them changed, rows would be filtered by a level they do not show.
    if (!p.ips.isEmpty() || p.region.isEmpty())
        return n;
    n << QStringLiteral("strCodRegion_Usrs");
    if (p.depto.isEmpty())
        return n;
    n << QStringLiteral("strCodDepto_Usrs");
    if (p.subReg.isEmpty())
        return n;
    n << QStringLiteral("strCodSubReg_Usrs");
    if (!p.mpio.isEmpty())
        n << QStringLiteral("strCodMpio_Usrs");
    return n;
}

bool dosisAplicadas(const PeticionReporte& p, const Periodo& per)
{
    const QString t = QStringLiteral("tblResumenVacXVac");
    const QString u = p.usuario;
    // Rows in the two rpt_ tables belong to the user in strGUI, so only the requester's own are
    // cleared. Without this step the new rows would join those of the last run and the sums taken
    // further down would count both.
    if (!ejecutar(QStringLiteral("DELETE FROM rpt_ResumenVac WHERE strGUI = ?"), {u}) ||
        !ejecutar(QStringLiteral("DELETE FROM rpt_TitulosResumen WHERE strGUI = ?"), {u}))
        return false;

    // The place columns: the institution alone, or the residence levels given
    // (empty text below them); the same columns group the rows.
    const QStringList niveles = nivelesResidencia(p);
    // The two lists grow together but not alike. With a region and a department only, lugar holds
    // two column names and three empty texts, to fill the five place columns of the INSERT, while
    // grupo gets the real columns alone, since a constant needs no grouping.
    QStringList lugar, grupo{t + QStringLiteral(".strCodPais_Usrs")};
    for (const char* c : {"strCodRegion_Usrs", "strCodDepto_Usrs", "strCodSubReg_Usrs", "strCodMpio_Usrs"}) {
        const QString col = QString::fromUtf8(c);
        if (niveles.contains(col)) {
            lugar << t + QLatin1Char('.') + col;
            grupo << t + QLatin1Char('.') + col;
        } else {
            lugar << QStringLiteral("''");
        }
    }
    if (!p.ips.isEmpty()) {
        lugar << t + QStringLiteral(".strCodPrestador");
        grupo << t + QStringLiteral(".strCodPrestador");
    } else {
        lugar << QStringLiteral("''");
    }
    grupo << t + QStringLiteral(".intAñoResVac");
    if (per.unMes())
        grupo << t + QStringLiteral(".intMesResVac");
    grupo << t + QStringLiteral(".strCodVacuna") << QStringLiteral("tblVacunas.strNomVacuna")
          << t + QStringLiteral(".strCodGredad") << QStringLiteral("tblGruposEdad_Todos.strNomGrupoEdad")
          << t + QStringLiteral(".strCodTipoApli") << t + QStringLiteral(".intNumApli");

    // The join to tblGruposEdadXVac matches vaccine and age group together, so only pairs marked
    // logResumen are summed; an age group marked for one vaccine does not let in the same group of
    // another. The text ends inside the WHERE, ready for the filter to append its AND conditions.
    QString sql = QStringLiteral(
                      "INSERT INTO rpt_ResumenVac (strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, "
                      "strCodSubReg_Usrs, strCodMpio_Usrs, strCodPrestador, intAñoResVac, intMesResVac, strCodvacuna, "
                      "strNomvacuna, strCodGredad, strNomGrupoEdad, strCodTipoapli, intNumApli, SumaDelngTotAplicadas, "
                      "strGUI) SELECT ") +
                  t + QStringLiteral(".strCodPais_Usrs, ") + lugar.join(QStringLiteral(", ")) + QStringLiteral(", ") + t +
                  QStringLiteral(".intAñoResVac, ") +
                  (per.unMes() ? t + QStringLiteral(".intMesResVac, ") : QStringLiteral("0, ")) + t +
                  QStringLiteral(".strCodVacuna, tblVacunas.strNomVacuna, ") + t +
                  QStringLiteral(".strCodGredad, tblGruposEdad_Todos.strNomGrupoEdad, ") + t +
                  QStringLiteral(".strCodTipoApli, ") + t + QStringLiteral(".intNumApli, SUM(") + t +
                  QStringLiteral(".lngTotAplicadas), ? FROM ") + t +
                  QStringLiteral(" INNER JOIN tblGruposEdadXVac ON ") + t +
                  QStringLiteral(".strCodVacuna = tblGruposEdadXVac.strCodVacuna AND ") + t +
                  QStringLiteral(".strCodGredad = tblGruposEdadXVac.strCodGrupoEdad INNER JOIN tblGruposEdad_Todos ON "
                                 "tblGruposEdadXVac.strCodGrupoEdad = tblGruposEdad_Todos.strCodGrupoEdad "
                                 "INNER JOIN tblVacunas ON ") +
                  t + QStringLiteral(".strCodVacuna = tblVacunas.strCodVacuna WHERE tblGruposEdadXVac.logResumen = ") +
                  Dialecto::de().verdadero() + QStringLiteral(" AND ") + t + QStringLiteral(".strCodPais_Usrs = ?") +
                  clase(p, t);
    QVariantList v{u, p.pais};
    // The filter answers a box it cannot read with a message. Turning it into an error and
    // returning false makes construir roll back, which also brings back the user's rows deleted
    // above.
    if (const auto error = Filtros_Resumenes(filtroDe(p, t), sql, v)) {
        Err().fijar(ClaseError::ValorInvalido, *error);
        return false;
    }
    sql += QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", "));
    if (!ejecutar(sql, v))
        return false;

    // The applications of the schedules of the vaccines found, in schedule order:
    // the first fifteen are the dose columns.
    Filas apl;
    // GROUP BY leaves one entry for an application that several vaccines share: two vaccines with
    // D1 and D2 give two columns, not four. When no row was found the list is empty and columnas
    // is 0; the pivot, which would have nothing to assign, and the title row are then skipped.
    if (!consultar(QStringLiteral("SELECT strCodTipoApli, intValorApli FROM tblEsquemasVac WHERE strCodVacuna IN "
                                  "(SELECT strCodvacuna FROM rpt_ResumenVac WHERE strGUI = ?) "
                                  "GROUP BY strCodTipoApli, intValorApli ORDER BY strCodTipoApli, intValorApli"),
                   {u}, apl))
        return false;
    // An application past the fifteenth gets no column, but its doses stay in
    // SumaDelngTotAplicadas. The total of a row can therefore be larger than the sum of its
    // printed columns.
    const int columnas = int(std::min<qsizetype>(apl.size(), 15));
    QVariantList titulos;
    for (int k = 0; k < 15; ++k)
        titulos << (k < columnas ? tituloAplicacion(apl[k].texto(0), int(apl[k].entero(1)), k + 1) : QString());

    // The pivot: every row of a place, year, month, vaccine and age group holds in
    // APLICk the doses of the group's application at dose position k, so the
    // group's applications stand side by side on each of its rows. A position the
    // group lacks keeps the column's starting 0.
    if (columnas > 0) {
        static const QStringList claves{"strCodPais_Usrs", "strCodRegion_Usrs", "strCodDepto_Usrs", "strCodSubReg_Usrs",
                                        "strCodMpio_Usrs", "strCodPrestador", "intAñoResVac", "intMesResVac",
                                        "strCodvacuna", "strCodGredad"};
        QStringList dosisDe, asignaciones, enlace;
        QVariantList va;
        for (int k = 0; k < columnas; ++k) {
            const QString col = QStringLiteral("APLIC%1").arg(k + 1);
            // The CASE is NULL for the other applications and MAX passes over NULL, so d2 is the
            // total of the second application in the group. A group without it gets NULL, which
            // the COALESCE in the assignment turns into the value the column already has.
            dosisDe << QStringLiteral("MAX(CASE WHEN strCodTipoapli = ? AND intNumApli = ? THEN SumaDelngTotAplicadas "
                                      "END) AS d") +
                           QString::number(k + 1);
            va << apl[k].texto(0) << apl[k].entero(1);
            asignaciones << col + QStringLiteral(" = COALESCE(g.d") + QString::number(k + 1) + QStringLiteral(", ") + col +
                                QLatin1Char(')');
        }
        for (const QString& c : claves)
            enlace << QStringLiteral("g.") + c + QStringLiteral(" = rpt_ResumenVac.") + c;
        const QString grupos = QStringLiteral("(SELECT ") + claves.join(QStringLiteral(", ")) + QStringLiteral(", ") +
                               dosisDe.join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM rpt_ResumenVac WHERE strGUI = ? GROUP BY ") +
                               claves.join(QStringLiteral(", ")) + QStringLiteral(") g");
        // Completes the values in the order of the marks: a type and a number for each column, the
        // user for the inner WHERE, and the user again for the outer condition. The inner one
        // keeps other users' doses out of the maxima, the outer one keeps their rows from being
        // updated.
        va << u << u;
        if (!ejecutar(Dialecto::de().actualizarConJoin(QStringLiteral("rpt_ResumenVac"),
                                                        asignaciones.join(QStringLiteral(", ")), grupos,
                                                        enlace.join(QStringLiteral(" AND ")) +
                                                            QStringLiteral(" AND rpt_ResumenVac.strGUI = ?")),
                      va))
            return false;
    }
    if (columnas > 0) {
        QStringList cols, marcas;
        for (int k = 1; k <= 15; ++k) {
            cols << QStringLiteral("E%1").arg(k);
            marcas << QStringLiteral("?");
        }
        if (!ejecutar(QStringLiteral("INSERT INTO rpt_TitulosResumen (") + cols.join(QStringLiteral(", ")) +
                          QStringLiteral(", strGUI) VALUES (") + marcas.join(QStringLiteral(", ")) +
                          QStringLiteral(", ?)"),
                      QVariantList(titulos) << u))
            return false;
    }

    // One row per place, year, month, vaccine and age group: each application's
    // doses in its column, the group's whole total beside them, the titles on every row.
    QList<std::pair<const char*, std::pair<TipoColumna, int>>> def{
        {"strCodPais_Usrs", txt(3)}, {"strCodRegion_Usrs", txt(2)}, {"strCodDepto_Usrs", txt(2)},
        {"strCodSubReg_Usrs", txt(2)}, {"strCodMpio_Usrs", txt(3)}, {"strCodPrestador", txt(12)},
        {"intAñoResVac", largo()}, {"intMesResVac", largo()}, {"strCodvacuna", txt(6)}, {"strNomvacuna", txt(50)},
        {"strCodGredad", txt(4)}, {"strNomGrupoEdad", txt(50)}, {"SumaDelngTotAplicadas", largo()}};
    // def stores bare pointers to the names, so the bytes must live until rehacerTabla has read
    // them. The static list sees to that; pointers into temporary arrays made in the loops would
    // dangle.
    static const QList<QByteArray> aplic = [] {
        QList<QByteArray> l;
        for (int k = 1; k <= 15; ++k)
            l << QByteArray("APLIC") + QByteArray::number(k);
        for (int k = 1; k <= 15; ++k)
            l << QByteArray("E") + QByteArray::number(k);
        return l;
    }();
    for (int k = 0; k < 15; ++k)
        def.append({aplic[k].constData(), largo()});
    for (int k = 15; k < 30; ++k)
        def.append({aplic[k].constData(), txt(15)});
    def.append({"strGUI", txt(50)});
    const QString fin = QStringLiteral("tmp_ResumenVac_Final");
    if (!rehacerTabla(fin, def))
        return false;
    const QString claves = QStringLiteral(
        "strCodPais_Usrs, strCodRegion_Usrs, strCodDepto_Usrs, strCodSubReg_Usrs, strCodMpio_Usrs, strCodPrestador, "
        "intAñoResVac, intMesResVac, strCodvacuna, strNomvacuna, strCodGredad, strNomGrupoEdad");
    // Reads the user's rpt_ rows, one per application, and groups them by everything except the
    // application. If D1 has 40 doses and D2 has 25, the two rows become one with 40 and 25 in
    // their columns and 65 as the total.
    QString ins = QStringLiteral("INSERT INTO ") + fin + QStringLiteral(" SELECT ") + claves +
                  QStringLiteral(", SUM(SumaDelngTotAplicadas)");
    QVariantList vi;
    for (int k = 0; k < 15; ++k) {
        if (k < columnas) {
            ins += QStringLiteral(", SUM(CASE WHEN strCodTipoapli = ? AND intNumApli = ? THEN SumaDelngTotAplicadas "
                                  "ELSE 0 END)");
            vi << apl[k].texto(0) << apl[k].entero(1);
        } else {
            ins += QStringLiteral(", NULL");  // a column without a title prints empty
        }
    }
    for (int k = 0; k < 15; ++k)
        ins += QStringLiteral(", ?");
    // After the pairs for the dose columns come the fifteen titles and the user stored in strGUI;
    // the user for the WHERE is added below. Unused title positions hold a null text, so there are
    // fifteen values whatever columnas is.
    vi << titulos << u;
    ins += QStringLiteral(", ? FROM rpt_ResumenVac WHERE strGUI = ? GROUP BY ") + claves;
    vi << u;
    return ejecutar(ins, vi);
}


// The detail levels: one row per place unit (with regime and insurer at level 7),
// each application of the vaccine's schedule in its column. Levels 3 to 5 are the
// residence of the persons vaccinated, 6 and 7 the vaccinating institution; the
// columns a level leaves out hold blanks.
bool dosisDetallado(const PeticionReporte& p)
{
    const QString t = QStringLiteral("tblResumenVacXVac");
    const int nivel = p.formaEvalua;
    const bool institucion = nivel >= 6;
    QList<std::pair<const char*, std::pair<TipoColumna, int>>> def{
        {"strCodPais_Usrs", txt(3)}, {"strCodRegion_Usrs", txt(2)}, {"strCodDepto_Usrs", txt(2)},
        {"strCodSubReg_Usrs", txt(2)}, {"strCodmpio_Usrs", txt(3)}, {"strCodPrestador", txt(12)},
        {"strCodtipousr", txt(1)}, {"strCodAdmin", txt(6)}, {"SumaDelngTotAplicadas", largo()}};
    static const QList<QByteArray> nombres = [] {
        QList<QByteArray> l;
        for (int k = 1; k <= 15; ++k)
            l << QByteArray("APLIC") + QByteArray::number(k);
        for (int k = 1; k <= 15; ++k)
            l << QByteArray("NOMAPLIC") + QByteArray::number(k);
        return l;
    }();
    for (int k = 0; k < 15; ++k)
        def.append({nombres[k].constData(), largo()});
    for (int k = 15; k < 30; ++k)
        def.append({nombres[k].constData(), txt(15)});
    const QString fin = QStringLiteral("tmp_ResumenVac_Final");
    if (!rehacerTabla(fin, def))
        return false;

    // the titles: the reported vaccine's schedule, in order
    Filas apl;
    if (!consultar(QStringLiteral("SELECT strCodTipoApli, intValorApli FROM tblEsquemasVac WHERE strCodVacuna = ? "
                                  "ORDER BY strCodTipoApli, intValorApli"),
                   {p.vacuna}, apl))
        return false;
    // The schedule of the one requested vaccine sets the columns, so they come out the same
    // whichever doses were found. Entries past the fifteenth have no column but still count in the
    // row's total.
    const int columnas = int(std::min<qsizetype>(apl.size(), 15));

    auto col = [&](const char* c) { return t + QLatin1Char('.') + QString::fromUtf8(c); };
    QStringList lugar, grupo;
    QVariantList v;
    auto clave = [&](const char* c) {
        lugar << col(c);
        grupo << col(c);
    };
    // Fills a column that the level leaves out with as many blanks as the column is wide. The
    // value goes into v at once and the mark into lugar, so these calls and those of clave must
    // follow the order of the table's columns. A constant does not go into grupo.
    auto blancos = [&](int n) {
        lugar << QStringLiteral("?");
        v << QString(n, QLatin1Char(' '));
    };
    if (institucion) {
        for (const char* c : {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodPrestador"})
            clave(c);
        if (nivel == 7) {
            clave("strCodTipoUsr");
            clave("strCodAdmin");
        } else {
            blancos(1);
            blancos(6);
        }
    } else {
        clave("strCodPais_Usrs");
        clave("strCodRegion_Usrs");
        clave("strCodDepto_Usrs");
        // Level 1 ends at the department, level 3 at the subregion, and levels 2, 4 and 5 go down
        // to the municipality. Since grupo gets only the columns added by clave, the same choice
        // decides how far the doses are summed together.
        if (nivel == 1)
            blancos(2);
        else
            clave("strCodSubReg_Usrs");
        if (nivel == 1 || nivel == 3)
            blancos(3);
        else
            clave("strCodMpio_Usrs");
        blancos(12);
        blancos(1);
        blancos(6);
    }
    QString sql = QStringLiteral("INSERT INTO ") + fin + QStringLiteral(" SELECT ") + lugar.join(QStringLiteral(", ")) +
                  QStringLiteral(", SUM(") + col("lngTotAplicadas") + QLatin1Char(')');
    for (int k = 0; k < 15; ++k) {
        if (k < columnas) {
            // Each column sums one application only, and a unit without it shows 0, while a
            // position past the end of the schedule is NULL. Type and number are pushed here,
            // after the blanks of the place columns and before the titles, as the marks stand in
            // the text.
            sql += QStringLiteral(", SUM(CASE WHEN ") + col("strCodTipoApli") + QStringLiteral(" = ? AND ") +
                   col("intNumApli") + QStringLiteral(" = ? THEN ") + col("lngTotAplicadas") + QStringLiteral(" ELSE 0 END)");
            v << apl[k].texto(0) << apl[k].entero(1);
        } else {
            sql += QStringLiteral(", NULL");
        }
    }
    for (int k = 0; k < 15; ++k) {
        sql += QStringLiteral(", ?");
        v << (k < columnas ? tituloAplicacion(apl[k].texto(0), int(apl[k].entero(1)), k + 1) : QString());
    }
    // the country of the key: the residence's, or the institution's at levels 6 and 7
    sql += QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE ") +
           col(institucion ? "strCodPais" : "strCodPais_Usrs") + QStringLiteral(" = ?") + clase(p, t);
    v << p.pais;
    if (const auto error = Filtros_Resumenes(filtroDe(p, t), sql, v)) {
        Err().fijar(ClaseError::ValorInvalido, *error);
        return false;
    }
    sql += QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", "));
    return ejecutar(sql, v);
}

// ------------------------------------------------------------------ 43, 44

struct Movimiento {
    // These are names of tables and columns, joined into the SQL as they stand, so they must come
    // from fixed text as in movimientoDe and not from the request. trabajo holds rows marked by
    // strGUI; detalle and porAdministradora are private tables, each made by its own detailed
    // form.
    QString tabla, ano, mes, codigo, sector, catalogo, codCatalogo, nombre, trabajo, colCodigo, colNombre, detalle,
        porAdministradora;
};

Movimiento movimientoDe(int numero)
{
    // Number 44 gives the syringes and any other number the biologicals. The members are filled by
    // position and are all QString, so a member put into the middle of Movimiento would shift the
    // rest without a compile error; add it to both lists in the same place.
    if (numero == 44)
        return {QStringLiteral("tblResumen_MoviXJer"), QStringLiteral("intAñoResJer"), QStringLiteral("intMesResJer"),
                QStringLiteral("strCodJer"), QStringLiteral("strTipoJer"), QStringLiteral("tblInsumos"),
                QStringLiteral("strCodInsumo"), QStringLiteral("strNomInsumo"), QStringLiteral("rpt_ResumenJer"),
                QStringLiteral("strCodJer"), QStringLiteral("strNomInsumo"), QStringLiteral("tmp_ResumenxJer"),
                QStringLiteral("tmp_ResumenxJer_Eps")};
    return {QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("intAñoResBiol"), QStringLiteral("intMesResBiol"),
            QStringLiteral("strCodBiol"), QStringLiteral("strTipoBiol"), QStringLiteral("tblBiologicos"),
            QStringLiteral("strCodBiol"), QStringLiteral("strNomBiol"), QStringLiteral("rpt_ResumenBiol"),
            QStringLiteral("strCodBiol"), QStringLiteral("strNomBiol"), QStringLiteral("tmp_ResumenxBiol"),
            QStringLiteral("tmp_ResumenxBiol_Eps")};
}

// The six quantities of a period: the first month's previous balance, the sums of
// the movements, the last month's final balance.
QString cantidades(const Movimiento& m, const Periodo& per, QVariantList& v)
{
    // Balances are states and not movements: summed over January to March, the same stock would
    // count three times. The CASE takes the previous balance from the rows of 202401 alone and the
    // final one from those of 202403, and a month without rows gives 0. Two values are pushed
    // here, so call it once the earlier marks have theirs and before the later ones get any.
    const QString t = m.tabla;
    const QString mesDe = t + QLatin1Char('.') + m.ano + QStringLiteral(" * 100 + ") + t + QLatin1Char('.') + m.mes;
    v << per.desde() << per.hasta();
    return QStringLiteral("SUM(CASE WHEN ") + mesDe + QStringLiteral(" = ? THEN ") + t +
           QStringLiteral(".lngSaldo_Ant ELSE 0 END), SUM(") + t + QStringLiteral(".lngEntradas), SUM(") + t +
           QStringLiteral(".lngDistribuidas), SUM(") + t + QStringLiteral(".lngAplicadas), SUM(") + t +
           QStringLiteral(".lngPerdidas), SUM(CASE WHEN ") + mesDe + QStringLiteral(" = ? THEN ") + t +
           QStringLiteral(".lngSaldo_Act ELSE 0 END)");
}

// FROM, the period, the kind of rows and the sector.
QString desdeMovimiento(const Movimiento& m, const PeticionReporte& p, const Periodo& per, QVariantList& v)
{
    const QString t = m.tabla;
    QString s = QStringLiteral(" FROM ") + t + QStringLiteral(" INNER JOIN ") + m.catalogo + QStringLiteral(" ON ") + t +
                QLatin1Char('.') + m.codigo + QStringLiteral(" = ") + m.catalogo + QLatin1Char('.') + m.codCatalogo +
                QStringLiteral(" WHERE ") + t + QLatin1Char('.') + m.ano + QStringLiteral(" >= ? AND ") + t +
                QLatin1Char('.') + m.ano + QStringLiteral(" <= ? AND ") + t + QLatin1Char('.') + m.ano +
                QStringLiteral(" * 100 + ") + t + QLatin1Char('.') + m.mes + QStringLiteral(" BETWEEN ? AND ?") +
                clase(p, t);
    // Four values for four marks. From November 2023 to February 2024 the year limits admit all of
    // both years, and the BETWEEN on 202311 and 202402 cuts that down to four months. clase and
    // the join add no marks, so nothing comes between these values and that of the sector.
    v << per.anoIni << per.anoFin << per.desde() << per.hasta();
    if (sectorDe(p) != QLatin1String("A")) {
        s += QStringLiteral(" AND ") + t + QLatin1Char('.') + m.sector + QStringLiteral(" = ?");
        v << p.sector;
    }
    return s;
}

// The place unit of a summary report: as far down as the lists go (an
// institution only within a municipality, a municipality or subregion only within
// a department). Column names of the summary, with their values.
void unidadLugar(const PeticionReporte& p, QStringList& niveles, QVariantList& valores)
{
    // The two lists run in parallel and start with the country. Callers write one condition per
    // name and then push the values in the same order; esquemasTerminados relies on the country
    // being at index 0 when it skips it.
    niveles = QStringList{QStringLiteral("strCodPais")};
    valores = QVariantList{p.pais};
    // a bound user: its institution, whatever place its code spells
    if (p.bloqueado && !p.ips.isEmpty()) {
        niveles << QStringLiteral("strCodPrestador");
        valores << p.ips;
        return;
    }
    auto nivel = [&](const char* col, const QString& valor) {
        niveles << QString::fromUtf8(col);
        valores << valor;
    };
    // With a department and an institution but no municipality, the unit ends at the department or
    // subregion and the institution is passed over. movimientoPorAdministradora adds it back for
    // its own rows; the consolidated movement does not.
    if (!p.depto.isEmpty()) {
        nivel("strCodRegion", p.region);
        nivel("strCodDepto", p.depto);
        if (!p.mpio.isEmpty()) {
            nivel("strCodSubReg", p.subReg);
            nivel("strCodMpio", p.mpio);
            if (!p.ips.isEmpty())
                nivel("strCodPrestador", p.ips);
        } else if (!p.subReg.isEmpty()) {
            nivel("strCodSubReg", p.subReg);
        }
    } else if (!p.region.isEmpty()) {
        nivel("strCodRegion", p.region);
    }
}

bool movimientoConsolidado(const PeticionReporte& p, const Periodo& per)
{
    const Movimiento m = movimientoDe(p.numero);
    const QString t = m.tabla;
    if (!ejecutar(QStringLiteral("DELETE FROM ") + m.trabajo + QStringLiteral(" WHERE strGUI = ?"), {p.usuario}))
        return false;
    QStringList niveles;
    QVariantList vLugar;
    unidadLugar(p, niveles, vLugar);
    QStringList select, grupo;
    for (const char* c : {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio", "strCodPrestador"}) {
        const QString col = QString::fromUtf8(c);
        if (niveles.contains(col)) {
            select << t + QLatin1Char('.') + col;
            grupo << t + QLatin1Char('.') + col;
        } else {
            select << QStringLiteral("''");
        }
    }
    // Product code and name must stay the last two entries of grupo, because the SELECT list below
    // takes them with mid(size - 2). A column appended after them would land in their place in the
    // work table.
    grupo << t + QLatin1Char('.') + m.codigo << m.catalogo + QLatin1Char('.') + m.nombre;
    QVariantList v;
    QString sql = QStringLiteral("INSERT INTO ") + m.trabajo +
                  QStringLiteral(" (strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodPrestador, ") +
                  m.colCodigo + QStringLiteral(", ") + m.colNombre +
                  QStringLiteral(", SumaDelngSaldo_Ant, SumaDelngEntradas, SumaDelngDistribuidas, SumaDelngAplicadas, "
                                 "SumaDelngPerdidas, SumaDelngSaldo_Act, AÑO, MES_INI, MES_FIN, strGUI) SELECT ") +
                  select.join(QStringLiteral(", ")) + QStringLiteral(", ") + grupo.mid(grupo.size() - 2).join(QStringLiteral(", ")) +
                  QStringLiteral(", ") + cantidades(m, per, v) + QStringLiteral(", ?, ?, ?, ?");
    v << per.anoIni << per.mesIni << per.mesFin << p.usuario;
    sql += desdeMovimiento(m, p, per, v);
    for (int i = 0; i < niveles.size(); ++i)
        sql += QStringLiteral(" AND ") + t + QLatin1Char('.') + niveles[i] + QStringLiteral(" = ?");
    // The place values go in after those of desdeMovimiento, because the conditions written by the
    // loop follow its text. The loop adds one mark for each name in niveles, and vLugar has one
    // value for each.
    v << vLugar;
    sql += QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", "));
    return ejecutar(sql, v);
}

bool movimientoDetallado(const PeticionReporte& p, const Periodo& per)
{
    const Movimiento m = movimientoDe(p.numero);
    const QString t = m.tabla;
    QList<std::pair<const char*, std::pair<TipoColumna, int>>> def{
        {"strCodPais", txt(3)}, {"strCodRegion", txt(2)}, {"strCodDepto", txt(2)}, {"strCodSubReg", txt(2)},
        {"strCodMpio", txt(3)}, {"strCodPrestador", txt(12)}};
    // def keeps only pointers, so the converted names need variables that live until rehacerTabla
    // returns. Calling toUtf8() inside append would leave pointers to freed bytes.
    const QByteArray cod = m.colCodigo.toUtf8(), nom = m.colNombre.toUtf8(), sec = m.sector.toUtf8();
    def.append({cod.constData(), txt(11)});
    def.append({nom.constData(), txt(200)});
    def.append({sec.constData(), txt(1)});
    for (const char* c : {"SumaDelngSaldo_Ant", "SumaDelngEntradas", "SumaDelngDistribuidas", "SumaDelngAplicadas",
                          "SumaDelngPerdidas", "SumaDelngSaldo_Act", "AÑO", "MES_INI", "MES_FIN"})
        def.append({c, largo()});
    if (!rehacerTabla(m.detalle, def))
        return false;

    // Per institution of the municipality, or per municipality of the subregion or
    // department; a user bound to an institution sees only its own.
    const bool porIps = !p.mpio.isEmpty();
    QStringList grupo;
    for (const char* c : {"strCodPais", "strCodRegion", "strCodDepto", "strCodSubReg", "strCodMpio"})
        grupo << t + QLatin1Char('.') + QString::fromUtf8(c);
    if (porIps)
        grupo << t + QStringLiteral(".strCodPrestador");
    QVariantList v;
    QString sql = QStringLiteral("INSERT INTO ") + m.detalle + QStringLiteral(" SELECT ") +
                  grupo.join(QStringLiteral(", ")) + (porIps ? QString() : QStringLiteral(", ?")) +
                  QStringLiteral(", ") + t + QLatin1Char('.') + m.codigo + QStringLiteral(", ") + m.catalogo +
                  QLatin1Char('.') + m.nombre + QStringLiteral(", ?, ");
    // The first values follow the SELECT list: the blanks only if their mark was written, then the
    // sector. cantidades pushes the next two, so moving these lines below it would put a sector
    // where a month is expected.
    if (!porIps)
        v << QString(12, QLatin1Char(' '));
    v << (sectorDe(p) == QLatin1String("A") ? QStringLiteral("") : p.sector);  // empty text, not NULL
    sql += cantidades(m, per, v) + QStringLiteral(", ?, ?, ?");
    v << per.anoIni << per.mesIni << per.mesFin;
    sql += desdeMovimiento(m, p, per, v);
    sql += QStringLiteral(" AND ") + t + QLatin1Char('.') + m.codigo + QStringLiteral(" = ? AND ") + t +
           QStringLiteral(".strCodPais = ? AND ") + t + QStringLiteral(".strCodRegion = ? AND ") + t +
           QStringLiteral(".strCodDepto = ?");
    // The product condition is set in every case here, so the request must name one: an empty
    // p.biol would look for an empty code. In movimientoPorAdministradora an empty one lifts the
    // condition instead.
    v << p.biol << p.pais << p.region << p.depto;
    if (porIps || !p.subReg.isEmpty()) {
        sql += QStringLiteral(" AND ") + t + QStringLiteral(".strCodSubReg = ?");
        v << p.subReg;
    }
    if (porIps) {
        sql += QStringLiteral(" AND ") + t + QStringLiteral(".strCodMpio = ?");
        v << p.mpio;
    }
    if (p.bloqueado && !p.ips.isEmpty()) {
        sql += QStringLiteral(" AND ") + t + QStringLiteral(".strCodPrestador = ?");
        v << p.ips;
    }
    sql += QStringLiteral(" GROUP BY ") + grupo.join(QStringLiteral(", ")) + QStringLiteral(", ") + t +
           QLatin1Char('.') + m.codigo + QStringLiteral(", ") + m.catalogo + QLatin1Char('.') + m.nombre;
    return ejecutar(sql, v);
}

// "Detallado EPS": one row per insurer and product of the chosen place (down to
// the institution), the product list narrowing it when it holds one. Rows of an
// institution that recorded no insurer make one row of the empty insurer.
bool movimientoPorAdministradora(const PeticionReporte& p, const Periodo& per)
{
    const Movimiento m = movimientoDe(p.numero);
    const QString t = m.tabla;
    QList<std::pair<const char*, std::pair<TipoColumna, int>>> def{{"strCodPais", txt(3)}, {"strCodAdmin", txt(6)}};
    const QByteArray cod = m.colCodigo.toUtf8(), nom = m.colNombre.toUtf8(), sec = m.sector.toUtf8();
    def.append({cod.constData(), txt(11)});
    def.append({nom.constData(), txt(200)});
    def.append({sec.constData(), txt(1)});
    for (const char* c : {"SumaDelngSaldo_Ant", "SumaDelngEntradas", "SumaDelngDistribuidas", "SumaDelngAplicadas",
                          "SumaDelngPerdidas", "SumaDelngSaldo_Act", "AÑO", "MES_INI", "MES_FIN"})
        def.append({c, largo()});
    if (!rehacerTabla(m.porAdministradora, def))
        return false;

    QStringList niveles;
    QVariantList vLugar;
    unidadLugar(p, niveles, vLugar);
    // an institution chosen without its municipality still narrows the rows
    if (!p.ips.isEmpty() && !niveles.contains(QStringLiteral("strCodPrestador"))) {
        niveles << QStringLiteral("strCodPrestador");
        vLugar << p.ips;
    }
    // Rows with a NULL insurer and rows with an empty one fall into the same group. The expression
    // is kept in a variable because SELECT and GROUP BY must use exactly the same one.
    const QString admin = QStringLiteral("COALESCE(") + t + QStringLiteral(".strCodAdmin, '')");
    const QString producto = t + QLatin1Char('.') + m.codigo;
    const QString nombre = m.catalogo + QLatin1Char('.') + m.nombre;
    // Country and sector are constants of the SELECT list and stand before the marks of
    // cantidades, so they are pushed first. The country is pushed again with vLugar, that time as
    // a condition.
    QVariantList v{p.pais};
    v << (sectorDe(p) == QLatin1String("A") ? QStringLiteral("") : p.sector);  // empty text, not NULL
    QString sql = QStringLiteral("INSERT INTO ") + m.porAdministradora + QStringLiteral(" SELECT ?, ") + admin +
                  QStringLiteral(", ") + producto + QStringLiteral(", ") + nombre + QStringLiteral(", ?, ") +
                  cantidades(m, per, v) + QStringLiteral(", ?, ?, ?");
    v << per.anoIni << per.mesIni << per.mesFin;
    sql += desdeMovimiento(m, p, per, v);
    for (const QString& n : niveles)
        sql += QStringLiteral(" AND ") + t + QLatin1Char('.') + n + QStringLiteral(" = ?");
    v << vLugar;
    if (!p.biol.isEmpty()) {
        sql += QStringLiteral(" AND ") + producto + QStringLiteral(" = ?");
        v << p.biol;
    }
    sql += QStringLiteral(" GROUP BY ") + admin + QStringLiteral(", ") + producto + QStringLiteral(", ") + nombre;
    return ejecutar(sql, v);
}

// ------------------------------------------------------------------ 47

bool esquemasTerminados(const PeticionReporte& p, const Periodo& per)
{
    const QString t = QStringLiteral("tblResumen_EsqTer");
    if (!rehacerTabla(QStringLiteral("tmp_ResumenxEsq"),
                      {{"AÑO", largo()}, {"MES_INI", largo()}, {"MES_FIN", largo()}, {"strCodGrupoEdad", txt(4)},
                       {"strNomGrupoEdad", txt(50)}, {"TOTAL", largo()}}))
        return false;
    QString sql = QStringLiteral("INSERT INTO tmp_ResumenxEsq SELECT ?, ?, ?, ") + t +
                  QStringLiteral(".strCodGredad, tblGruposEdad_Todos.strNomGrupoEdad, SUM(") + t +
                  QStringLiteral(".lngTotal) FROM ") + t + QStringLiteral(" INNER JOIN tblGruposEdad_Todos ON ") + t +
                  QStringLiteral(".strCodGredad = tblGruposEdad_Todos.strCodGrupoEdad WHERE ") + t +
                  QStringLiteral(".intAño >= ? AND ") + t + QStringLiteral(".intAño <= ? AND ") + t +
                  QStringLiteral(".intAño * 100 + ") + t + QStringLiteral(".intMes BETWEEN ? AND ? AND ") + t +
                  QStringLiteral(".strCodPais = ?");
    // Three values for the printed period, then the limits and the country. For March to May 2024
    // and country X the list is 2024, 3, 5, 2024, 2024, 202403, 202405, X.
    QVariantList v{per.anoIni, per.mesIni, per.mesFin, per.anoIni, per.anoFin, per.desde(), per.hasta(), p.pais};
    // Writes a condition and pushes its value in one step, so marks and values stay paired
    // whichever of the optional conditions apply. It can be used only while the text still ends in
    // the WHERE, that is, before GROUP BY is added.
    auto y = [&](const char* col, const QVariant& valor) {
        sql += QStringLiteral(" AND ") + t + QLatin1Char('.') + QString::fromUtf8(col) + QStringLiteral(" = ?");
        v << valor;
    };
    QStringList niveles;
    QVariantList vLugar;
    unidadLugar(p, niveles, vLugar);
    for (int i = 1; i < niveles.size(); ++i)  // the country is already there
        y(niveles[i].toUtf8().constData(), vLugar[i]);
    // An insurer narrows the rows only together with a regime; given alone it is passed over, as
    // in Filtros_Resumenes. For ethnic group and population group below, 0 stands for no choice.
    if (!p.tipoUsr.isEmpty()) {
        y("strCodTipoUsr", p.tipoUsr);
        if (!p.admin.isEmpty())
            y("strCodAdmin", p.admin);
    }
    if (p.etnia != 0)
        y("strCodEtnia", p.etnia);
    if (p.grupoPob != 0)
        y("strCodGrupoPob", p.grupoPob);
    sql += clase(p, t) + QStringLiteral(" GROUP BY ") + t +
           QStringLiteral(".strCodGredad, tblGruposEdad_Todos.strNomGrupoEdad");
    return ejecutar(sql, v);
}

// ------------------------------------------------------------------ 451 to 464

struct SinResumen {
    // Table and period columns of one kind of summary, with the label that goes into the TABLA
    // column: one wording for the list of institutions and another for that of municipalities.
    QString tabla, ano, mes, etiquetaIps, etiquetaMpio;
};

SinResumen sinResumenDe(int numero)
{
    // The last digit chooses the kind: 453 gives biologicals, 454 syringes, 455 finished
    // schedules, and 451 falls to the default, the doses applied. Numbers from 461 on do not fit
    // this rule and must go through sinResumenMpioDe.
    switch (numero % 10) {
    case 3:
        return {QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("intAñoResBiol"), QStringLiteral("intMesResBiol"),
                QStringLiteral("MOVIMIENTO DE BIOLOGICOS"), QStringLiteral("MOVIMIENTO DE BIOLOGICOS")};
    case 4:
        return {QStringLiteral("tblResumen_MoviXJer"), QStringLiteral("intAñoResJer"), QStringLiteral("intMesResJer"),
                QStringLiteral("MOVIMIENTO DE JERINGAS"), QStringLiteral("MOVIMIENTO DE JERINGAS  ")};
    case 5:
        return {QStringLiteral("tblResumen_EsqTer"), QStringLiteral("intAño"), QStringLiteral("intMes"),
                QStringLiteral("MOVIMIENTO DE ESQUEMAS TERMINADOS"), QStringLiteral("ESQUEMAS TERMINADOS  ")};
    default:
        return {QStringLiteral("tblResumenVacXVac"), QStringLiteral("intAñoResVac"), QStringLiteral("intMesResVac"),
                QStringLiteral("DOSIS APLICADAS"), QStringLiteral("DOSIS APLICADAS         ")};
    }
}

// 461 to 464 use the same kinds in the same order as 451, 453, 454, 455.
SinResumen sinResumenMpioDe(int numero)
{
    // Needed because the digits do not line up: 463 is the third kind, syringes, and stands for
    // 454, while its own last digit would give biologicals. The clamp keeps the index inside the
    // four entries, so a number outside 461 to 464 takes the nearest end.
    static const int equivalente[] = {451, 453, 454, 455};
    return sinResumenDe(equivalente[std::clamp(numero - 461, 0, 3)]);
}

struct MesElegido {
    int ano = 0, mes = 0;
};

std::optional<MesElegido> leerMes(const PeticionReporte& p, QString& mensaje)
{
    const auto a = entero(p.anoProg);
    if (!a) {
        mensaje = QStringLiteral("Debe suministrar el año ");
        return std::nullopt;
    }
    const auto m = entero(p.mes);
    if (!m) {
        mensaje = QStringLiteral("Debe suministrar el mes ");
        return std::nullopt;
    }
    return MesElegido{*a, *m};
}

// The institutions of the place that must report for the month.
QString esperadas(const PeticionReporte& p, const MesElegido& mes, QVariantList& v)
{
    const Dialecto d = Dialecto::de();
    // Gives conditions without the word WHERE, so the text serves both the count of institutions
    // and the listing; the values in v belong to it and must be pushed at each use. A municipality
    // counts only within a department.
    QString s = QStringLiteral("tblPrestador.strCodPais = ?");
    v << p.pais;
    if (!p.depto.isEmpty()) {
        s += QStringLiteral(" AND tblPrestador.strCodDepto = ?");
        v << p.depto;
        if (!p.mpio.isEmpty()) {
            s += QStringLiteral(" AND tblPrestador.strCodMpio = ?");
            v << p.mpio;
        }
    }
    // An institution is expected when it is marked as reporting and active, has no closing date,
    // and was enabled by the chosen month. An unknown enabling date does not excuse it: empty or
    // NULL counts as enabled.
    s += QStringLiteral(" AND tblPrestador.logInformanVac = ") + d.verdadero() +
         QStringLiteral(" AND tblPrestador.logActiva = ") + d.verdadero() +
         QStringLiteral(" AND (tblPrestador.dtmFechaCierre = '' OR tblPrestador.dtmFechaCierre IS NULL)"
                        " AND (") +
         d.subcadena(QStringLiteral("tblPrestador.dtmFechaHabilitacion"), 1, 7) +
         QStringLiteral(" <= ? OR tblPrestador.dtmFechaHabilitacion = '' OR tblPrestador.dtmFechaHabilitacion IS NULL)");
    // The dates are compared as text, so the month needs its leading zero: for March 2024 the
    // limit is "2024/03", which lets in "2024/03/15" and leaves out "2024/04/01". Written as
    // "2024/3" it would sort after every month of that year that begins with 0 or 1.
    v << QStringLiteral("%1/%2").arg(mes.ano, 4, 10, QLatin1Char('0')).arg(mes.mes, 2, 10, QLatin1Char('0'));
    return s;
}

// The summary rows of the month in the chosen place (down to the municipality
// for the institutions' report).
QString filasDelMes(const SinResumen& r, const PeticionReporte& p, const MesElegido& mes, bool conMpio,
                    QVariantList& v)
{
    // The place columns here are those without the _Usrs ending, the ones that movement and
    // schedule tables are filtered by too, so one text serves all kinds of summary. The marks run
    // country, department, municipality, year, month, the optional ones left out together with
    // their values.
    const QString t = r.tabla;
    QString s = t + QStringLiteral(".strCodPais = ?");
    v << p.pais;
    if (!p.depto.isEmpty()) {
        s += QStringLiteral(" AND ") + t + QStringLiteral(".strCodDepto = ?");
        v << p.depto;
        if (conMpio && !p.mpio.isEmpty()) {
            s += QStringLiteral(" AND ") + t + QStringLiteral(".strCodMpio = ?");
            v << p.mpio;
        }
    }
    s += QStringLiteral(" AND ") + t + QLatin1Char('.') + r.ano + QStringLiteral(" = ? AND ") + t + QLatin1Char('.') +
         r.mes + QStringLiteral(" = ?");
    v << mes.ano << mes.mes;
    return s;
}

}  // namespace

// ==================================================================== filters

FiltroResumen filtroDe(const PeticionReporte& p, const QString& tabla, QChar modo)
{
    FiltroResumen f;
    f.tabla = tabla;
    f.region = p.region;
    f.depto = p.depto;
    f.subReg = p.subReg;
    f.mpio = p.mpio;
    f.ips = p.ips;
    f.tipoUsr = p.tipoUsr;
    f.admin = p.admin;
    f.grupoEdad = p.grupoEdad.codigo;
    f.vacuna = p.vacuna;
    // Years and months are passed on as the text of the boxes. Filtros_Resumenes turns them into
    // numbers and takes an empty initial box as no limit, so converting them here would lose the
    // difference between empty and unreadable.
    f.anoIni = p.anoRes;
    f.anoFin = p.anoResHasta;
    f.mesIni = p.mesRes;
    f.mesFin = p.mesResHasta;
    f.modo = modo;
    f.etnia = p.etnia;
    f.grupoPob = p.grupoPob;
    f.sector = sectorDe(p);
    return f;
}

std::optional<QString> Filtros_Resumenes(const FiltroResumen& f, QString& sql, QVariantList& valores)
{
    // Text and values are gathered in locals and handed over at the end. The text starts with AND,
    // so the caller's sql must already have a WHERE condition.
    QString s;
    QVariantList v;
    const QString t = f.tabla + QLatin1Char('.');
    auto y = [&](const QString& columna, const QVariant& valor) {
        s += QStringLiteral(" AND ") + t + columna + QStringLiteral(" = ?");
        v << valor;
    };
    // An institution settles the place by itself, and the region to municipality levels are then
    // not looked at. Without one, a mode other than "R" or "I" sets no condition on the place.
    if (!f.ips.isEmpty()) {
        y(QStringLiteral("strCodPrestador"), f.ips);
    } else if (f.modo == QLatin1Char('R') || f.modo == QLatin1Char('I')) {
        // top down; the first level not given ends the cascade
        const QString cola = f.modo == QLatin1Char('R') ? QStringLiteral("_Usrs") : QString();
        // "R" filters by the residence columns, such as strCodDepto_Usrs, and "I" by the same
        // names without the ending. A filled municipality below an empty subregion is not used.
        const QList<std::pair<const char*, QString>> niveles{
            {"strCodRegion", f.region}, {"strCodDepto", f.depto}, {"strCodSubReg", f.subReg}, {"strCodMpio", f.mpio}};
        for (const auto& [col, valor] : niveles) {
            if (valor.isEmpty())
                break;
            y(QString::fromUtf8(col) + cola, valor);
        }
    }
    if (!f.tipoUsr.isEmpty()) {
        y(QStringLiteral("strCodTipoUsr"), f.tipoUsr);
        if (!f.admin.isEmpty())
            y(QStringLiteral("strCodAdmin"), f.admin);
    }
    if (!f.grupoEdad.isEmpty())
        y(QStringLiteral("strCodGredad"), f.grupoEdad);
    if (!f.vacuna.isEmpty())
        y(QStringLiteral("strCodvacuna"), f.vacuna);
    // Without an initial year there is no limit in time, and the months are not read either. With
    // years but no initial month, the span is whole years.
    if (!f.anoIni.isEmpty()) {
        // one span from the first (year, month) to the last; the years alone keep
        // the summary's index in use
        const auto a1 = entero(f.anoIni);
        if (!a1)
            return QStringLiteral("Debe suministrar el año inicial para el resumen");
        const auto a2 = entero(f.anoFin);
        if (!a2)
            return QStringLiteral("Debe suministrar el año final para el resumen");
        s += QStringLiteral(" AND ") + t + QStringLiteral("intAñoResVac >= ? AND ") + t + QStringLiteral("intAñoResVac <= ?");
        v << *a1 << *a2;
        if (!f.mesIni.isEmpty()) {
            const auto m1 = entero(f.mesIni);
            if (!m1)
                return QStringLiteral("Debe suministrar el mes inicial para el resumen");
            const auto m2 = entero(f.mesFin);
            if (!m2)
                return QStringLiteral("Debe suministrar el mes final para el resumen");
            s += QStringLiteral(" AND ") + t + QStringLiteral("intAñoResVac * 100 + ") + t +
                 QStringLiteral("intMesResVac BETWEEN ? AND ?");
            // The arithmetic binds tighter than <<, so this pushes two numbers: November 2023 to
            // February 2024 gives 202311 and 202402.
            v << *a1 * 100 + *m1 << *a2 * 100 + *m2;
        }
    }
    if (f.etnia != 0)
        y(QStringLiteral("strCodEtnia"), f.etnia);
    if (f.grupoPob != 0)
        y(QStringLiteral("strCodGrupoPob"), f.grupoPob);
    if (f.sector != QLatin1String("A") && !f.sector.isEmpty())
        y(QStringLiteral("strSector"), f.sector);
    // Reached only when each box that was read held a number. On the earlier returns sql and
    // valores are still as the caller passed them, so no mark is left without its value.
    sql += s;
    valores << v;
    return std::nullopt;
}

QString tituloAplicacion(const QString& tipo, int numero, int columna)
{
    const QString codigo = tipo + QString::number(numero);
    // The long titles are kept to the first nine columns: dose 2 is "DOSIS 2" in column 9 and "D2"
    // in column 10. The position counts, not the application, so the same application can be
    // titled differently in two reports.
    if (columna > 9)
        return codigo;
    if (tipo == QLatin1String("A"))
        return QStringLiteral("R.NACIDO ");
    if (tipo == QLatin1String("D"))
        return QStringLiteral("DOSIS ") + QString::number(numero);
    // boosters by their first two characters: R1 to R5 (R12 too), not R6 to R9
    if (tipo == QLatin1String("R") && codigo.size() >= 2 && codigo.at(1) >= QLatin1Char('1') &&
        codigo.at(1) <= QLatin1Char('5'))
        return QStringLiteral("REF. ") + QString::number(numero);
    return codigo;
}

// ==================================================================== builders

SalidaConstructor Resumen_DosisAplicadas(const PeticionReporte& p)
{
    return construirEnPeriodo(p, "Resumen_DosisAplicadas", true, [&](const auto& per) { return dosisAplicadas(p, per); });
}

SalidaConstructor Resumen_DosisAplicadas_Detallado(const PeticionReporte& p)
{
    // The period's boxes are checked here; the rows are selected through the request's filter.
    return construirEnPeriodo(p, "Resumen_DosisAplicadas_Detallado", true, [&](const auto&) { return dosisDetallado(p); });
}

SalidaConstructor Resumen_Biologico_Jeringa(const PeticionReporte& p)
{
    return construirEnPeriodo(p, "Resumen_Biologico_Jeringa", false, [&](const auto& per) { return movimientoConsolidado(p, per); });
}

SalidaConstructor Resumen_Biologico_Jeringa_Detallado(const PeticionReporte& p)
{
    return construirEnPeriodo(p, "Resumen_Biologico_Jeringa_Detallado", false, [&](const auto& per) {
        // movimientoDe tells reports 43 and 44 apart by the number in the request, so this choice
        // concerns the form alone: 7 gives rows per insurer, the other detailed forms rows per
        // institution or municipality.
        return p.formaEvalua == 7 ? movimientoPorAdministradora(p, per) : movimientoDetallado(p, per);
    });
}

SalidaConstructor Resumen_EsquemasTer(const PeticionReporte& p)
{
    return construirEnPeriodo(p, "Resumen_EsquemasTer", false, [&](const auto& per) { return esquemasTerminados(p, per); });
}

SalidaConstructor Instituciones_SinResumen(const PeticionReporte& p)
{
    QString mensaje;
    const auto mes = leerMes(p, mensaje);
    if (!mes)
        return rechazarPeriodo(mensaje);
    const SinResumen r = sinResumenDe(p.numero);
    // Set by the body when the place has no institution that must report. The body then returns
    // true, because this is an answer and not a failure, and the flag selects the message once the
    // transaction is closed.
    bool nadieDebe = false;
    TotalesSinResumen nuevos;
    const SalidaConstructor res = construir("Instituciones_SinResumen", false, [&] {
        // with a summary: each institution once, wherever its rows place it
        QVariantList v;
        const QString delMes = filasDelMes(r, p, *mes, true, v);
        // Counts whoever has rows for the month, also institutions that are not expected to
        // report. The two figures come from different lists, so their difference need not equal
        // the number of institutions listed below.
        if (!contar(QStringLiteral("SELECT COUNT(DISTINCT strCodPrestador) FROM ") + r.tabla + QStringLiteral(" WHERE ") +
                        delMes + QStringLiteral(" AND ") + r.tabla + QStringLiteral(".strCodPrestador <> ''"),
                    v, nuevos.ipsConResumen))
            return false;
        QVariantList ve;
        const QString deben = esperadas(p, *mes, ve);
        if (!contar(QStringLiteral("SELECT COUNT(*) FROM tblPrestador WHERE ") + deben, ve, nuevos.ipsDebenInformar))
            return false;
        if (nuevos.ipsDebenInformar < 1) {
            nadieDebe = true;
            return true;
        }
        if (!rehacerTabla(QStringLiteral("tmp_IPS_SinResumen"),
                          {{"strCodPrestador", txt(12)}, {"strNomprestador", txt(200)}, {"TABLA", txt(40)},
                           {"strCodPais", txt(3)}, {"strCoddepto", txt(2)}, {"COD_MPIO", txt(3)}}))
            return false;
        // the two lists meet on the institution code alone
        QVariantList vl{r.etiquetaIps};
        // The label belongs to the SELECT list and goes first, the values of the expected
        // institutions follow, and those of the subquery come last. The values in ve serve a
        // second time because deben is used in the count and again here.
        vl << ve;
        QVariantList vm;
        const QString conResumen = filasDelMes(r, p, *mes, true, vm);
        vl << vm;
        return ejecutar(QStringLiteral("INSERT INTO tmp_IPS_SinResumen SELECT tblPrestador.strCodPrestador, "
                                       "tblPrestador.strNomPrestador, ?, tblPrestador.strCodPais, tblPrestador.strCodDepto, "
                                       "tblPrestador.strCodMpio FROM tblPrestador WHERE ") +
                            deben + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + r.tabla + QStringLiteral(" WHERE ") +
                            conResumen + QStringLiteral(" AND ") + r.tabla +
                            QStringLiteral(".strCodPrestador = tblPrestador.strCodPrestador) "
                                           "ORDER BY tblPrestador.strNomPrestador"),
                        vl);
    });
    if (res.resultado != ResultadoConstructor::Exito)
        return res;
    // The figures move to the shared totals only after the commit. Counted straight into them, a
    // failure in a later statement would leave new figures beside a listing that was rolled back.
    totales().ipsDebenInformar = nuevos.ipsDebenInformar;
    totales().ipsConResumen = nuevos.ipsConResumen;
    if (nadieDebe)
        return {ResultadoConstructor::Mostrado, {kSinPendientes, Icono::Critico}};
    return res;
}

SalidaConstructor Municipios_SinResumen(const PeticionReporte& p)
{
    QString mensaje;
    const auto mes = leerMes(p, mensaje);
    if (!mes)
        return rechazarPeriodo(mensaje);
    const SinResumen r = sinResumenMpioDe(p.numero);
    TotalesSinResumen nuevos;
    const SalidaConstructor res = construir("Municipios_SinResumen", false, [&] {
        QVariantList v;
        // The false leaves a chosen municipality out of the conditions: this report runs over the
        // municipalities of the department, or of the country when no department is given, and the
        // count must cover the same place as the list.
        const QString delMes = filasDelMes(r, p, *mes, false, v);
        // A municipality is identified by country, department and municipality code together, so
        // the distinct triples are counted in a subquery. The NOT EXISTS below compares the same
        // three columns.
        if (!contar(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT strCodPais, strCodDepto, strCodMpio FROM ") +
                        r.tabla + QStringLiteral(" WHERE ") + delMes + QStringLiteral(") x"),
                    v, nuevos.mpiosConResumen))
            return false;
        QString lugar = QStringLiteral("tblMpios.strCodPais = ?");
        QVariantList vl{p.pais};
        if (!p.depto.isEmpty()) {
            lugar += QStringLiteral(" AND tblMpios.strCodDepto = ?");
            vl << p.depto;
        }
        if (!contar(QStringLiteral("SELECT COUNT(*) FROM tblMpios WHERE ") + lugar, vl, nuevos.mpiosDebenInformar))
            return false;
        // Nothing to list: the work table is not made and the build ends well. The check after
        // construir turns this into SinFilas.
        if (nuevos.mpiosDebenInformar < 1)
            return true;
        if (!rehacerTabla(QStringLiteral("tmp_MPIOS_SinResumen"), {{"strCodPais", txt(3)}, {"strCodDepto", txt(2)},
                                                                    {"COD_MPIO", txt(3)}, {"strNomMpio", txt(100)},
                                                                    {"TABLA", txt(40)}}))
            return false;
        QVariantList vi{r.etiquetaMpio};
        // Follows the text: label, place, then year and month inside the subquery. The subquery
        // needs no place values, because it is tied to the outer row by its three codes.
        vi << vl << mes->ano << mes->mes;
        const QString t = r.tabla;
        return ejecutar(QStringLiteral("INSERT INTO tmp_MPIOS_SinResumen SELECT tblMpios.strCodPais, tblMpios.strCodDepto, "
                                       "tblMpios.strCodMpio, tblMpios.strNomMpio, ? FROM tblMpios WHERE ") +
                            lugar + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + t + QStringLiteral(" WHERE ") + t +
                            QStringLiteral(".strCodPais = tblMpios.strCodPais AND ") + t +
                            QStringLiteral(".strCodDepto = tblMpios.strCodDepto AND ") + t +
                            QStringLiteral(".strCodMpio = tblMpios.strCodMpio AND ") + t + QLatin1Char('.') + r.ano +
                            QStringLiteral(" = ? AND ") + t + QLatin1Char('.') + r.mes +
                            QStringLiteral(" = ?) ORDER BY tblMpios.strCodPais, tblMpios.strCodDepto, tblMpios.strNomMpio"),
                        vi);
    });
    if (res.resultado != ResultadoConstructor::Exito)
        return res;
    totales().mpiosDebenInformar = nuevos.mpiosDebenInformar;
    totales().mpiosConResumen = nuevos.mpiosConResumen;
    // a place without municipalities: nothing to list, and no report over a missing table
    if (nuevos.mpiosDebenInformar < 1)
        return ResultadoConstructor::SinFilas;
    return res;
}

// ==================================================================== registry

RegistroConstructores constructoresResumenes()
{
    RegistroConstructores c;
    // Forms 1 to 7 go to the detailed builder and any other value to the consolidated one. The
    // second member names the rpt_ tables, whose rows are kept per user; reports that fill only
    // private tables give an empty list.
    c.insert(41, {[](const PeticionReporte& p) {
                      return p.formaEvalua >= 1 && p.formaEvalua <= 7 ? Resumen_DosisAplicadas_Detallado(p)
                                                                      : Resumen_DosisAplicadas(p);
                  },
                  {QStringLiteral("rpt_ResumenVac"), QStringLiteral("rpt_TitulosResumen")}});
    for (int n : {43, 44})
        c.insert(n, {[](const PeticionReporte& p) {
                         // Forms 1, 2 and 7 are the detailed ones, and every other value gives the
                         // consolidated table. Form 7 must be listed here to reach the choice made
                         // inside the detailed builder.
                         return p.formaEvalua == 1 || p.formaEvalua == 2 || p.formaEvalua == 7
                                    ? Resumen_Biologico_Jeringa_Detallado(p)
                                    : Resumen_Biologico_Jeringa(p);
                     },
                     {n == 43 ? QStringLiteral("rpt_ResumenBiol") : QStringLiteral("rpt_ResumenJer")}});
    // the rest write only the connection's own tables
    c.insert(47, {Resumen_EsquemasTer, {}});
    for (int n : {451, 453, 454, 455})
        c.insert(n, {Instituciones_SinResumen, {}});
    for (int n : {461, 462, 463, 464})
        c.insert(n, {Municipios_SinResumen, {}});
    return c;
}

// Hands out the stored totals themselves and not a copy, so a reference kept by the caller shows
// new figures after the next successful listing.
const TotalesSinResumen& totalesSinResumen()
{
    return totales();
}

// Meant for tests: n is the statement to fail in each following build, and 0 or a negative number
// turns the failing off. If a build runs fewer than n statements, nothing fails.
void fijarFalloEnSentencia(int n)
{
    falloEn() = n;
}

// After a request refused for its period or month this is still the count of the build before it,
// because the reset happens in construir. A test can run a build once to learn the count and then
// make each statement fail in turn.
int sentenciasUltimaConstruccion()
{
    return sentencias();
}

}  // namespace vk::ModReportes
