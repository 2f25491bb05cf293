// The monthly dose summary and the adequate and completed schedules of a dose.
#include "RutaDosis.h"

#include "Conexion.h"
#include "ErrorActual.h"
#include "procedimientos/Procedimientos.h"

namespace vk::ModUsrVacunacion {

namespace {

// Records where a failure happened and returns false, so a caller can report and leave in one
// statement. Only the first location is kept: when an inner function has already written its name,
// the outer ones that call this on the way up don't replace it.
bool fallo(const char* procedimiento)
{
    if (gUbicacionFallo.isEmpty())
        gUbicacionFallo = QStringLiteral("ModUsrVacunacion(%1)").arg(QLatin1String(procedimiento));
    return false;
}

const QString kSinAdministradora = QStringLiteral("EPS000");

// Adds one "column = ?" to the condition and its value to the list in the same call, so
// placeholders and values stay in the same order. The AND is written only when the text already
// has something in it. Column names go through fromUtf8 because some carry an ñ, as in
// intAñoResVac.
void igual(QString& sql, QVariantList& valores, const char* columna, const QVariant& valor)
{
    if (!sql.isEmpty())
        sql += QStringLiteral(" AND ");
    sql += QString::fromUtf8(columna) + QStringLiteral(" = ?");
    // Text keys are stored as '' when empty, never NULL.
    valores.append(valor.typeId() == QMetaType::QString && valor.toString().isNull() ? QVariant(QStringLiteral(""))
                                                                                   : valor);
}

// The row without institution is stored with none: NULL, or blanks from older data.
void institucion(QString& sql, QVariantList& valores, const QString& ips)
{
    // Both branches here add no value or exactly one, matching their placeholders. The first
    // starts with AND unconditionally, so this must be called after at least one igual on the same
    // text; both condition builders call it after the municipality.
    if (ips.isEmpty() || ips == QLatin1String(" "))
        sql += QStringLiteral(" AND (strCodPrestador IS NULL OR TRIM(strCodPrestador) = '')");
    else
        igual(sql, valores, "strCodPrestador", ips);
}

}  // namespace

// ------------------------------------------------------------------ monthly dose summary

QString CondicionResumenXVac(const ClaveResumenXVac& k, QVariantList& valores)
{
    // Builds the WHERE text for one row of tblResumenVacXVac and appends its values to the list.
    // Values already in the list stay in front, so a statement with placeholders before the WHERE
    // must append theirs first.
    QString sql;
    igual(sql, valores, "strCodPais", k.pais);
    igual(sql, valores, "strCodRegion", k.region);
    igual(sql, valores, "strCodDepto", k.depto);
    igual(sql, valores, "strCodSubReg", k.subReg);
    igual(sql, valores, "strCodMpio", k.mpio);
    institucion(sql, valores, k.ips);
    igual(sql, valores, "strCodAdmin", k.admin);
    igual(sql, valores, "strCodTipoUsr", k.regimen);
    igual(sql, valores, "intAñoResVac", k.ano);
    igual(sql, valores, "intMesResVac", k.mes);
    igual(sql, valores, "strCodPais_Usrs", k.paisUsr);
    igual(sql, valores, "strCodRegion_Usrs", k.regionUsr);
    igual(sql, valores, "strCodDepto_Usrs", k.deptoUsr);
    igual(sql, valores, "strCodSubReg_Usrs", k.subRegUsr);
    igual(sql, valores, "strCodMpio_Usrs", k.mpioUsr);
    igual(sql, valores, "strCodEtnia", k.etnia);
    igual(sql, valores, "strCodGrupoPob", k.grupoPob);
    igual(sql, valores, "strSector", k.sector);
    igual(sql, valores, "strCodVacuna", k.codVacuna);
    // An empty application type leaves out type, number and age group together, and the condition
    // then matches the rows of all of them for that vaccine and month. A caller that wants a
    // single row must fill in the type.
    if (!k.tipoApli.isEmpty()) {
        igual(sql, valores, "strCodTipoApli", k.tipoApli);
        igual(sql, valores, "intNumApli", k.numApli);
        igual(sql, valores, "strCodGredad", k.grupoEdad);
    }
    // -1 asks for the rows marked automatic and 0 for those not marked; any other number leaves
    // the mark out and both kinds match.
    if (k.automatico == -1 || k.automatico == 0)
        igual(sql, valores, "logAutomatico", k.automatico == -1);
    return sql;
}

// Reduces sex and pregnancy to the codes the age group search expects. A girl of 9 years or a baby
// of 11 months gives "A" and "A"; a pregnant woman of 25 gives "F" and "S"; a man of 25 gives "M"
// and an empty pregnancy, which adds no pregnancy filter later.
void SexoEmbarazoResumen(int edad, const QString& unidad, bool mujer, bool embarazada, QString& sexo,
                         QString& embarazo)
{
    if (LetraUnidad(unidad) != QLatin1String("A") || edad < 10 || edad > 49) {
        sexo = embarazo = QStringLiteral("A");
        return;
    }
    sexo = mujer ? QStringLiteral("F") : QStringLiteral("M");
    embarazo = mujer ? (embarazada ? QStringLiteral("S") : QStringLiteral("N")) : QString();
}

// Looks for the monthly summary age group of one vaccine. An empty result means either no group or
// a failed query, and only ok tells them apart; ok may be null when the caller doesn't need that.
QString TraerCodigoGrupoEdad_SegunVacuna(int edad, const QString& unidad, const QString& sexo,
                                         const QString& embarazo, const QString& codVacuna, bool* ok)
{
    QString sql = QStringLiteral(
        "SELECT tblGruposEdadXVac.strCodGrupoEdad FROM tblGruposEdad_Todos INNER JOIN tblGruposEdadXVac"
        " ON tblGruposEdad_Todos.strCodGrupoEdad = tblGruposEdadXVac.strCodGrupoEdad"
        " WHERE tblGruposEdadXVac.strCodVacuna = ? AND tblGruposEdadXVac.logResumen = ?");
    QVariantList valores{codVacuna, true};
    // Ages in years must fall inside the group, both ends included. Ages in months or days are
    // looked up in the groups from 0 to 0 without using the number: 8 months and 20 days reach the
    // same groups.
    if (LetraUnidad(unidad) == QLatin1String("A")) {
        sql += QStringLiteral(" AND tblGruposEdad_Todos.intEdadIni <= ? AND tblGruposEdad_Todos.intEdadFin >= ?");
        valores << edad << edad;
    } else {
        sql += QStringLiteral(" AND tblGruposEdad_Todos.intEdadIni = 0 AND tblGruposEdad_Todos.intEdadFin = 0");
    }
    // Groups marked 'A' accept either sex, so they are admitted beside the exact one. For a woman
    // of 30 who is not pregnant the filters become strGenero IN ('F', 'A') and strEmbarazadas IN
    // ('N', 'A'). With sex "A" neither filter is added. Each value is appended right after its
    // text to keep the placeholder order.
    if (sexo == QLatin1String("F") || sexo == QLatin1String("M")) {
        sql += QStringLiteral(" AND tblGruposEdad_Todos.strGenero IN (?, 'A')");
        valores << sexo;
        if (sexo == QLatin1String("F") && (embarazo == QLatin1String("S") || embarazo == QLatin1String("N"))) {
            sql += QStringLiteral(" AND tblGruposEdad_Todos.strEmbarazadas IN (?, 'A')");
            valores << embarazo;
        }
    }
    sql += QStringLiteral(" ORDER BY tblGruposEdadXVac.strCodGrupoEdad");
    bool bien = true;
    const QVariant grupo = gConexion.escalar(sql, valores, &bien);
    if (ok)
        *ok = bien;
    if (!bien)
        fallo("TraerCodigoGrupoEdad_SegunVacuna");
    return bien ? grupo.toString() : QString();
}

// Gives the summary vaccine stored for a biological. Missing biological, blank code and failed
// query all return an empty text; the failed query also leaves its location in gUbicacionFallo.
QString TraerCodVacunaResumen(const QString& codBiol)
{
    bool ok = true;
    const QVariant v = gConexion.escalar(QStringLiteral("SELECT strCodVacResumen FROM tblBiologicos WHERE strCodBiol = ?"),
                                         {codBiol}, &ok);
    if (!ok)
        fallo("TraerCodVacunaResumen");
    return ok ? v.toString().trimmed() : QString();
}

// Assembles the full key of the row a dose counts on: place and institution from the dose,
// residence, regime, insurer and groups from the person, the rest from the arguments. Year and
// month are taken as given, not worked out from the application date.
ClaveResumenXVac ClaveResumenDosis(const RegistroVacunacionActual& r, const QString& codVacuna,
                                   const QString& tipoApli, int numApli, const QString& grupoEdad, int ano, int mes,
                                   const QString& sector)
{
    const PacienteActual& p = r.paciente;
    const DosisActual& d = r.dosis;
    ClaveResumenXVac k;
    k.pais = d.gCodPais_R;
    k.region = d.gCodRegion_R;
    k.depto = d.gCodDepto_R;
    k.subReg = d.gCodSubReg_R;
    k.mpio = d.gCodMpio_R;
    k.ips = d.gCodIPS_R;
    // A blank insurer is replaced by a fixed code, so doses of people without insurer gather on
    // one row instead of under an empty key. Code that builds a key by other means has to make the
    // same substitution to find that row.
    k.admin = p.gCodAdmin.trimmed().isEmpty() ? kSinAdministradora : p.gCodAdmin;
    k.regimen = p.gCodTipoUsr;
    k.ano = ano;
    k.mes = mes;
    k.paisUsr = p.gUsrCodPais;
    k.regionUsr = p.gUsrCodRegion;
    k.deptoUsr = p.gUsrCodDepto;
    k.subRegUsr = p.gUsrCodSubReg;
    k.mpioUsr = p.gUsrCodMpio;
    k.codVacuna = codVacuna;
    k.tipoApli = tipoApli;
    k.numApli = numApli;
    k.grupoEdad = grupoEdad;
    k.etnia = p.gCodEtnia;
    k.grupoPob = p.gCodGrupoPob;
    k.sector = sector;
    // Marks the key as automatic, matching the true that sumarDosis passes when it inserts the
    // row.
    k.automatico = -1;
    return k;
}

namespace {

// Appends the vaccines of the biological that are flagged for the monthly summary. One biological
// can give several, and each is counted on its own row. An empty list with a true result means
// none is flagged.
bool vacunasResumen(const QString& codBiol, QStringList& vacunas)
{
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodVacuna FROM tblVacunaXBiol WHERE strCodBiol = ? AND logResumen = ?"
                       " ORDER BY strCodVacuna"),
        {codBiol, true}, &ok);
    for (const Fila& f : filas)
        vacunas.append(f.texto(u"strCodVacuna"));
    return ok;
}

// One dose more on the row of the key, in one statement; the row is created with 1
// when missing. Another workstation that creates it first makes the insert meet its
// key: the dose is then added to that row.
bool sumarDosis(const ClaveResumenXVac& k)
{
    QVariantList valores;
    const QString sql = QStringLiteral("UPDATE tblResumenVacXVac SET lngTotAplicadas = COALESCE(lngTotAplicadas, 0) + 1"
                                       " WHERE ") +
                        CondicionResumenXVac(k, valores);
    // The addition is done by the database on the stored value, so two workstations adding at the
    // same time both count. Zero affected rows means the row doesn't exist yet, which is what
    // leads to the insert.
    qint64 afectadas = 0;
    if (!gConexion.ejecutar(sql, valores, &afectadas))
        return false;
    if (afectadas > 0)
        return true;
    if (sp_IngresarResumenDosis(k.pais, k.region, k.depto, k.subReg, k.mpio, k.ips, k.admin, k.regimen, k.ano,
                                k.mes, k.paisUsr, k.deptoUsr, k.mpioUsr, k.codVacuna, k.tipoApli, k.numApli,
                                k.grupoEdad, 1, true, k.regionUsr, k.subRegUsr, QString::number(k.etnia),
                                QString::number(k.grupoPob), k.sector))
        return true;
    // Only a constraint error is taken as the row having appeared in the meantime; any other error
    // goes back to the caller with its details intact.
    if (Err().clase != ClaseError::Restriccion)
        return false;
    // The expected error is cleared before the retry, so a dose that ends up counted doesn't leave
    // an error behind. The same statement and values serve again because the key hasn't changed.
    Err().limpiar();
    if (!gConexion.ejecutar(sql, valores, &afectadas))
        return false;
    // The insert was refused and yet no row matches the key, so the constraint was not about this
    // row. The statement itself succeeded and set no error, hence the explicit one for the caller
    // to show.
    if (afectadas == 0) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No se pudo sumar la dosis al resumen mensual"));
        return false;
    }
    return true;
}

}  // namespace

// Composes the notice for a dose left out of the summary; it changes no data. Without a name the
// vaccine code is used, so the message still says which vaccine it was.
QString DosisSinGrupoResumen(const QString& codVacuna, int edad, const QString& unidad)
{
    bool ok = true;
    QString nombre =
        gConexion.escalar(QStringLiteral("SELECT strNomVacuna FROM tblVacunas WHERE strCodVacuna = ?"), {codVacuna}, &ok)
            .toString()
            .trimmed();
    if (nombre.isEmpty())
        nombre = codVacuna.trimmed();
    // The unit agrees with the number: 1 with "A" reads "1 año", 3 with "M" reads "3 meses". Any
    // letter other than "A" and "M" is worded as days.
    const QString letra = LetraUnidad(unidad);
    const bool una = edad == 1;
    const QString medida = letra == QLatin1String("A")   ? (una ? QStringLiteral("año") : QStringLiteral("años"))
                           : letra == QLatin1String("M") ? (una ? QStringLiteral("mes") : QStringLiteral("meses"))
                                                         : (una ? QStringLiteral("día") : QStringLiteral("días"));
    return QStringLiteral("La dosis de %1 a la edad de %2 %3 no se contó en el resumen mensual de dosis aplicadas: "
                          "la vacuna no tiene un grupo de edad del resumen mensual para esa edad. Un menor de un año "
                          "se cuenta en un grupo de edad de 0 a 0; los demás, en el grupo que contenga su edad en años "
                          "(Tablas / Evaluación / Grupos de edad por vacuna, con Resumen mensual).")
        .arg(nombre)
        .arg(edad)
        .arg(medida);
}

// Adds one dose to the summary for each flagged vaccine of the biological. False means a database
// failure; a vaccine that can't be counted is a notice in avisos and still true. Rows raised for
// earlier vaccines are not taken back here when a later one fails, so that depends on the
// transaction around the call.
bool Actualizar_ResumenXVac(const RegistroVacunacionActual& r, const QString& tipoApli, int numApli, int ano,
                            int mes, const QString& sector, QStringList& avisos)
{
    QStringList vacunas;
    if (!vacunasResumen(r.dosis.gAplCodBiolReg, vacunas))
        return fallo("Actualizar_ResumenXVac");
    if (vacunas.isEmpty()) {
        avisos.append(QStringLiteral("No existen vacunas asociadas al biologico seleccionado para RESUMEN  MENSUAL"));
        return true;
    }
    // The age at the date of application; sex and pregnancy only from 10 to 49 years.
    const int edad = r.dosis.gEdadResumen;
    const QString unidad = r.dosis.gUnidadEdadResumen;
    QString sexo, embarazo;
    // Pregnancy counts only together with optF, so a "SI" still marked for a man has no effect.
    SexoEmbarazoResumen(edad, unidad, r.paciente.optF, r.paciente.optF && r.paciente.optSI, sexo, embarazo);
    for (const QString& v : vacunas) {
        // A vaccine whose age rule rejects this dose is passed over without a notice, and the
        // other vaccines of the biological are still tried.
        if (!Edad_Permitida(v, edad, unidad, numApli, tipoApli))
            continue;
        bool ok = true;
        const QString grupo = TraerCodigoGrupoEdad_SegunVacuna(edad, unidad, sexo, embarazo, v, &ok);
        // The search has already recorded its own location, so plain false is enough.
        if (!ok)
            return false;
        if (grupo.isEmpty()) {
            // Not counted: said after the commit, or the summary stays empty with no word of why.
            avisos.append(DosisSinGrupoResumen(v, edad, unidad));
            continue;
        }
        if (!sumarDosis(ClaveResumenDosis(r, v, tipoApli, numApli, grupo, ano, mes, sector)))
            return fallo("Actualizar_ResumenXVac");
    }
    return true;
}

// Takes one dose off the row of the key. A biological no longer flagged for this vaccine is left
// alone and reported as success, as is a row that is missing or already at zero, since affected
// rows are not checked.
bool Descontar_ResumenXVac(const ClaveResumenXVac& clave, const QString& codBiol)
{
    bool ok = true;
    const QVariant hay = gConexion.escalar(
        QStringLiteral("SELECT COUNT(*) FROM tblVacunaXBiol WHERE strCodBiol = ? AND logResumen = ?"
                       " AND strCodVacuna = ?"),
        {codBiol, true, clave.codVacuna}, &ok);
    if (!ok)
        return fallo("Descontar_ResumenXVac");
    if (hay.toLongLong() == 0)
        return true;
    // The key is adjusted on a copy; the caller's stays as it was.
    ClaveResumenXVac k = clave;
    // A newborn dose of this vaccine is stored as a dose and counted as newborn.
    if (k.codVacuna == QLatin1String("BA1374") && k.grupoEdad == QLatin1String("0000") &&
        k.tipoApli == QLatin1String("D"))
        k.tipoApli = QStringLiteral("A");
    k.automatico = -1;
    // The lngTotAplicadas > 0 test travels in the same statement as the subtraction, so the total
    // can't go below zero even when two workstations subtract together.
    QVariantList valores;
    const QString sql = QStringLiteral("UPDATE tblResumenVacXVac SET lngTotAplicadas = lngTotAplicadas - 1 WHERE ") +
                        CondicionResumenXVac(k, valores) + QStringLiteral(" AND lngTotAplicadas > 0");
    if (!gConexion.ejecutar(sql, valores))
        return fallo("Descontar_ResumenXVac");
    return true;
}

// ------------------------------------------------------------------ completed schedules

bool GrupoEdadCalifica(const QString& genero, const QString& embarazadas, int edadIni, int edadFin, int edad,
                       const QString& sexo, const QString& embarazo)
{
    if (edad < edadIni || edad > edadFin)
        return false;
    if (genero == QLatin1String("A"))
        return true;
    if (genero == QLatin1String("M"))
        return sexo == QLatin1String("M");
    if (genero != QLatin1String("F") || sexo != QLatin1String("F"))
        return false;
    if (embarazadas == QLatin1String("A"))
        return true;
    if (embarazadas == QLatin1String("S") || embarazadas == QLatin1String("N"))
        return embarazo == embarazadas;
    return false;
}

// Finds the age group used for the history of completed schedules. Both ends of the group must be
// in the person's own unit: 18 months is compared only with groups in months, never converted to 1
// year. As in the vaccine search, ok separates a failure from no group.
QString TraerCodigoGrupoEdadUnico(int edad, const QString& unidad, const QString& sexo, const QString& embarazo,
                                  bool* ok)
{
    const QString letra = LetraUnidad(unidad);
    bool bien = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT g.strCodGrupoEdad, g.intEdadIni, g.intEdadFin, g.strGenero, g.strEmbarazadas"
                       " FROM tblEsquemasTer e INNER JOIN tblGruposEdad_Todos g ON e.strCodGrupoEdad = g.strCodGrupoEdad"
                       " WHERE g.strMediEdad_I = ? AND g.strMediEdad_F = ? AND e.logHistoria = ?"
                       " GROUP BY g.strCodGrupoEdad, g.intEdadIni, g.intEdadFin, g.strGenero, g.strEmbarazadas"
                       " ORDER BY g.strCodGrupoEdad"),
        {letra, letra, true}, &bien);
    if (ok)
        *ok = bien;
    if (!bien) {
        fallo("TraerCodigoGrupoEdadUnico");
        return QString();
    }
    // The first group that qualifies wins, and the rows come ordered by code, so overlapping
    // groups resolve to the lowest code each time.
    for (const Fila& f : filas)
        if (GrupoEdadCalifica(f.texto(u"strGenero"), f.texto(u"strEmbarazadas"), int(f.entero(u"intEdadIni")),
                              int(f.entero(u"intEdadFin")), edad, sexo, embarazo))
            return f.texto(u"strCodGrupoEdad");
    return QString();
}

// Counterpart of CondicionResumenXVac for tblResumen_EsqTer. Nothing is optional here: the age
// group is part of every condition and only automatic rows match.
QString CondicionResumenEsqTer(const ClaveResumenEsqTer& k, QVariantList& valores)
{
    QString sql;
    igual(sql, valores, "strCodPais", k.pais);
    igual(sql, valores, "strCodRegion", k.region);
    igual(sql, valores, "strCodDepto", k.depto);
    igual(sql, valores, "strCodSubReg", k.subReg);
    igual(sql, valores, "strCodMpio", k.mpio);
    institucion(sql, valores, k.ips);
    igual(sql, valores, "strCodTipoUsr", k.regimen);
    igual(sql, valores, "strCodAdmin", k.admin);
    igual(sql, valores, "intAño", k.ano);
    igual(sql, valores, "intMes", k.mes);
    igual(sql, valores, "strCodPais_Usrs", k.paisUsr);
    igual(sql, valores, "strCodRegion_Usrs", k.regionUsr);
    igual(sql, valores, "strCodDepto_Usrs", k.deptoUsr);
    igual(sql, valores, "strCodSubReg_Usrs", k.subRegUsr);
    igual(sql, valores, "strCodMpio_Usrs", k.mpioUsr);
    igual(sql, valores, "strCodGredad", k.grupoEdad);
    igual(sql, valores, "logAutomatico", true);
    igual(sql, valores, "strCodEtnia", k.etnia);
    igual(sql, valores, "strCodGrupoPob", k.grupoPob);
    return sql;
}

// Changes the total of one row, or creates it. On a row holding 4, sumar gives 5 and ignores
// total; without sumar a total of 9 replaces the 4. When the row has to be created, total is
// stored in both modes, so a caller that adds must also pass the starting count.
bool Actualizar_Resumen_EsquemasTer(const ClaveResumenEsqTer& k, qint64 total, bool sumar)
{
    QVariantList valores;
    const QString asignacion =
        sumar ? QStringLiteral("lngTotal = COALESCE(lngTotal, 0) + 1") : QStringLiteral("lngTotal = ?");
    // This placeholder stands in the SET part, before those of the WHERE, so its value must enter
    // the list before the condition is built.
    if (!sumar)
        valores.append(total);
    const QString sql =
        QStringLiteral("UPDATE tblResumen_EsqTer SET ") + asignacion + QStringLiteral(" WHERE ") +
        CondicionResumenEsqTer(k, valores);
    qint64 afectadas = 0;
    if (!gConexion.ejecutar(sql, valores, &afectadas))
        return fallo("Actualizar_Resumen_EsquemasTer");
    if (afectadas > 0)
        return true;
    if (sp_IngresarResumenEsqTer(k.pais, k.region, k.depto, k.subReg, k.mpio, k.ips, k.regimen, k.admin, k.ano,
                                 k.mes, k.paisUsr, k.regionUsr, k.deptoUsr, k.subRegUsr, k.mpioUsr, k.grupoEdad,
                                 int(total), true, k.etnia, k.grupoPob))
        return true;
    // Another workstation made the row first: the change goes to that row.
    if (Err().clase == ClaseError::Restriccion) {
        Err().limpiar();
        if (gConexion.ejecutar(sql, valores, &afectadas) && afectadas > 0)
            return true;
    }
    return fallo("Actualizar_Resumen_EsquemasTer");
}

// Subtracts one, never below zero. A missing row or one at zero changes nothing and still returns
// true.
bool Disminuir_Resumen_EsquemasTer(const ClaveResumenEsqTer& k)
{
    QVariantList valores;
    const QString sql = QStringLiteral("UPDATE tblResumen_EsqTer SET lngTotal = lngTotal - 1 WHERE ") +
                        CondicionResumenEsqTer(k, valores) + QStringLiteral(" AND lngTotal > 0");
    if (!gConexion.ejecutar(sql, valores))
        return fallo("Disminuir_Resumen_EsquemasTer");
    return true;
}

bool Actualizar_UsrsEsqCompleto(PacienteActual& p, const QString& numDoc, const QString& tipoDoc, bool completo)
{
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET logEsquemaCompleto = ? WHERE strNumDoc = ?"
                                           " AND strCodTipoId = ?"),
                            {completo, numDoc, tipoDoc}))
        return fallo("Actualizar_UsrsEsqCompleto");
    // The two options are updated only after the database accepted the change, and are kept
    // opposite: true gives {true, false}, "SI" on and "NO" off.
    p.optEsquema = {completo, !completo};
    return true;
}

namespace {

// The place of an institution: its country, department and municipality, with the
// municipality's region and subregion.
bool lugarInstitucion(const QString& ips, ClaveResumenEsqTer& k)
{
    bool ok = true;
    const std::optional<Fila> f = gConexion.primeraFila(
        QStringLiteral("SELECT p.strCodPais, m.strCodRegion, p.strCodDepto, m.strCodSubReg, p.strCodMpio"
                       " FROM tblPrestador p LEFT JOIN tblMpios m ON m.strCodPais = p.strCodPais"
                       " AND m.strCodDepto = p.strCodDepto AND m.strCodMpio = p.strCodMpio"
                       " WHERE p.strCodPrestador = ?"),
        {ips}, &ok);
    if (f) {
        k.pais = f->texto(u"strCodPais");
        k.region = f->texto(u"strCodRegion");
        k.depto = f->texto(u"strCodDepto");
        k.subReg = f->texto(u"strCodSubReg");
        k.mpio = f->texto(u"strCodMpio");
    }
    return ok;
}

}  // namespace

// Compares the applications the schedule asks for at this age group with those found in the
// person's history. Mode "H" uses the history schedule and stores the answer on the person. Any
// other mode uses the summary schedule and only removes: it takes an incomplete person out of the
// monthly count and never adds a complete one.
bool TerminaEsquema_Edad(PacienteActual& p, const QString& grupoEdad, const QString& numDoc,
                         const QString& tipoDoc, const QString& modo)
{
    const bool historia = modo == QLatin1String("H");
    // The column name can't be a bound value, so it is put into the text; it comes only from these
    // two literals.
    const QString bandera = historia ? QStringLiteral("logHistoria") : QStringLiteral("logResumen");
    bool ok = true;
    const qint64 n =
        gConexion
            .escalar(QStringLiteral("SELECT COUNT(*) FROM tblEsquemasTer WHERE strCodGrupoEdad = ? AND %1 = ?")
                         .arg(bandera),
                     {grupoEdad, true}, &ok)
            .toLongLong();
    if (!ok)
        return fallo("TerminaEsquema_Edad");
    // A group with no schedule stops here. Otherwise 0 found of 0 required would compare as equal,
    // and mode "H" would mark the person complete.
    if (n == 0)
        return true;
    // Counts schedule rows that have a match, not history rows, so a dose recorded twice counts
    // once and m can't be inflated past n. With 5 required and 4 matched, "H" stores false and the
    // other mode goes on to the removal.
    const qint64 m =
        gConexion
            .escalar(QStringLiteral("SELECT COUNT(*) FROM tblEsquemasTer e WHERE e.strCodGrupoEdad = ? AND e.%1 = ?"
                                    " AND EXISTS (SELECT 1 FROM tblHistoria_Vac h WHERE h.strNumDoc = ?"
                                    " AND h.strCodTipoId = ? AND h.strCodVacuna = e.strCodVacuna"
                                    " AND h.strCodTipoApli = e.strCodTipoApli AND h.intValorApli = e.intValorApli)")
                         .arg(bandera),
                     {grupoEdad, true, numDoc, tipoDoc}, &ok)
            .toLongLong();
    if (!ok)
        return fallo("TerminaEsquema_Edad");
    if (historia)
        return Actualizar_UsrsEsqCompleto(p, numDoc, tipoDoc, m == n);
    if (m == n)
        return true;

    // Taken out of the count: from the row the person was counted in.
    const std::optional<Fila> contado = gConexion.primeraFila(
        QStringLiteral("SELECT c.strCodIps, c.strCodRegimen, c.strCodAdmin, c.strCodEtnia, c.strCodGrupoPob,"
                       " c.intAño, c.intMes, u.strCodPais, u.strCodRegion, u.strCodDepto, u.strCodSubReg,"
                       " u.strCodMpio FROM tblEsqTerResumenXUsr c LEFT JOIN tblUsuarios u"
                       " ON u.strNumDoc = c.strNumDoc AND u.strCodTipoId = c.strCodTipoId"
                       " WHERE c.strNumDoc = ? AND c.strCodTipoId = ? AND c.strCodGEdad = ?"),
        {numDoc, tipoDoc, grupoEdad}, &ok);
    if (!ok)
        return fallo("TerminaEsquema_Edad");
    // Someone who was never counted for this group has nothing to subtract.
    if (!contado)
        return true;
    // The key is rebuilt from what was stored when the person was counted: institution, regime,
    // insurer, year and month. Values on the screen may have changed since and would point to
    // another row. The residence is the exception, read from the person's present row in
    // tblUsuarios.
    ClaveResumenEsqTer k;
    k.ips = contado->texto(u"strCodIps");
    if (!lugarInstitucion(k.ips, k))
        return fallo("TerminaEsquema_Edad");
    k.paisUsr = contado->texto(u"strCodPais");
    k.regionUsr = contado->texto(u"strCodRegion");
    k.deptoUsr = contado->texto(u"strCodDepto");
    k.subRegUsr = contado->texto(u"strCodSubReg");
    k.mpioUsr = contado->texto(u"strCodMpio");
    k.grupoEdad = grupoEdad;
    k.etnia = int(contado->entero(u"strCodEtnia"));
    k.grupoPob = int(contado->entero(u"strCodGrupoPob"));
    k.regimen = contado->texto(u"strCodRegimen");
    k.admin = contado->texto(u"strCodAdmin");
    k.ano = int(contado->entero(u"intAño"));
    k.mes = int(contado->entero(u"intMes"));
    if (!Disminuir_Resumen_EsquemasTer(k))
        return false;
    // Removing the record along with the subtraction keeps the two in step: a later call finds no
    // record and returns above, so the same person isn't subtracted twice.
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblEsqTerResumenXUsr WHERE strNumDoc = ? AND strCodTipoId = ?"
                                           " AND strCodGEdad = ?"),
                            {numDoc, tipoDoc, grupoEdad}))
        return fallo("TerminaEsquema_Edad");
    return true;
}

}  // namespace vk::ModUsrVacunacion
