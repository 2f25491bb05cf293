// The search of vaccinated persons, its report rows and the replacement of names.
#include "BusquedaUsuarios.h"

#include "ErrorActual.h"

namespace vk::ModBusquedaUsr {

namespace {

// A box holding nothing but blanks counts as empty.
bool lleno(const QString& s)
{
    return !s.trimmed().isEmpty();
}

// The columns carry the alias u, which the query in ArmarConsultaBusqueda gives to tblUsuarios;
// the two must change together.
const QString kOrden = QStringLiteral(
    " ORDER BY u.strApellido1, u.strApellido2, u.strNombre1, u.strNombre2, u.strCodTipoId, u.strNumDoc");

// "col starts with the text", compared as plain text on both engines. The desktop
// engine compares text byte by byte, so there the prefix is also a range of the
// column's index (what starts with P lies from P up to P followed by the highest
// character); the comparison of the first characters keeps the result exact.
QString empiezaPor(const Dialecto& d, const QString& columna, const QString& prefijo, QVariantList& valores)
{
    QString condicion;
    // For the prefix "PER" the desktop engine gets three conditions and three values: from "PER",
    // below "PER" plus the highest character, and the first three characters equal to "PER". The
    // server gets just the last one.
    if (!d.esServidor()) {
        condicion = columna + QStringLiteral(" >= ? AND ") + columna + QStringLiteral(" < ? AND ");
        valores << prefijo << prefijo + QChar(0xFFFF);
    }
    // Values are added in the order of the question marks in the returned text, and the caller
    // must join the conditions in the order it asked for them.
    valores.append(prefijo);
    return condicion + d.subcadena(columna, 1, int(prefijo.size())) + QStringLiteral(" = ?");
}

}  // namespace

// Picks a single criterion when several boxes are filled. Surnames win, then the document number,
// the birth date, the given names and last the document type: with a document and given names both
// filled, the search goes by document.
int DecidirCriterio(const TextosBusqueda& t, bool* silencio)
{
    if (silencio)
        *silencio = false;
    const bool ape = lleno(t.apellidos), nom = lleno(t.nombres), doc = lleno(t.documento);
    const bool dia = lleno(t.dia), mes = lleno(t.mes), ano = lleno(t.ano);
    // Unlike the other boxes, the type is tested without trimming.
    const bool tipo = !t.tipoMostrado.isEmpty();
    if (!ape && !nom && !doc && !dia && !mes && !ano && !tipo)
        return kNinguno;
    // A day alone or a month alone stops the search at this point, even when surnames or a
    // document are filled. Day and month without a year pass these two tests but match no date
    // criterion below, so given names or the type decide.
    if (dia && !mes && !ano)
        return kNinguno;
    if (mes && !dia && !ano)
        return kNinguno;
    if (ape)
        return kApellidos;
    if (doc)
        return kDocumento;
    // A year such as "98" gives -1 and raises silencio, which lets the caller tell an unfinished
    // year from having no criterion. It matters only when neither surnames nor a document took
    // precedence.
    const auto fecha = [&](int criterio) {
        if (t.ano.size() < 4) {
            if (silencio)
                *silencio = true;
            return -1;
        }
        return criterio;
    };
    if (ano && mes && dia)
        return fecha(kFechaCompleta);
    if (ano && mes && !dia)
        return fecha(kAnoMes);
    if (ano && !mes && !dia)
        return fecha(kAno);
    if (nom)
        return kNombres;
    if (tipo)
        return kTipoDocumento;
    return kNinguno;
}

// Returns two entries in all cases, so callers can read p[0] and p[1] without checking the size.
// "PEREZ GOMEZ DIAZ" gives "PEREZ" and "GOMEZ" and drops the rest; "PEREZ" gives an empty second
// entry.
QStringList PalabrasBusqueda(const QString& texto)
{
    const QString s = texto.trimmed();
    const int blanco = int(s.indexOf(QLatin1Char(' ')));
    if (blanco < 0)
        return {s, QString()};
    const QString primera = s.left(blanco);
    const QString resto = s.mid(blanco + 1);
    const int otro = int(resto.indexOf(QLatin1Char(' ')));
    return {primera, otro < 0 ? resto : resto.left(otro)};
}

// The names follow the order of the SELECT in ArmarConsultaBusqueda, with FechaNac as the alias of
// dtmFecNac and strDescrip coming from the joined table. A column added to one belongs in the
// other at the same position. The list is built once, at the first call.
const QStringList& ColumnasBusqueda()
{
    static const QStringList c{
        QStringLiteral("strApellido1"),   QStringLiteral("strApellido2"),     QStringLiteral("strNombre1"),
        QStringLiteral("strNombre2"),     QStringLiteral("strCodTipoId"),     QStringLiteral("strNumDoc"),
        QStringLiteral("intValorEdad"),   QStringLiteral("strDescrip"),       QStringLiteral("FechaNac"),
        QStringLiteral("strSexo"),        QStringLiteral("logEmbarazada"),    QStringLiteral("dtmFUM"),
        QStringLiteral("intMesesEmb"),    QStringLiteral("strCodPais"),       QStringLiteral("strCodRegion"),
        QStringLiteral("strCodDepto"),    QStringLiteral("strCodSubReg"),     QStringLiteral("strCodMpio"),
        QStringLiteral("strZona"),        QStringLiteral("strCodLocali"),     QStringLiteral("strCodArea"),
        QStringLiteral("strDirUsu"),      QStringLiteral("strTelsUsu"),       QStringLiteral("strCodTipoUsr"),
        QStringLiteral("strCodAdmin"),    QStringLiteral("strCodConglomerado"), QStringLiteral("logUsrActivo"),
        QStringLiteral("dtmFechIngreso"), QStringLiteral("dtmFechAct"),       QStringLiteral("strNomPadres"),
        QStringLiteral("strObservaciones"), QStringLiteral("strCodGrupoPob"), QStringLiteral("strCodEtnia"),
        QStringLiteral("logEsquemaCompleto")};
    return c;
}

ConsultaBusqueda ArmarConsultaBusqueda(int criterio, const TextosBusqueda& t, const QString& codTipoId, bool todos,
                                       const Dialecto& d)
{
    // A person whose age unit has no description is listed all the same, with none.
    QString sql = QStringLiteral(
        "SELECT u.strApellido1, u.strApellido2, u.strNombre1, u.strNombre2, u.strCodTipoId, u.strNumDoc,"
        " u.intValorEdad, m.strDescrip, u.dtmFecNac AS FechaNac, u.strSexo, u.logEmbarazada, u.dtmFUM,"
        " u.intMesesEmb, u.strCodPais, u.strCodRegion, u.strCodDepto, u.strCodSubReg, u.strCodMpio, u.strZona,"
        " u.strCodLocali, u.strCodArea, u.strDirUsu, u.strTelsUsu, u.strCodTipoUsr, u.strCodAdmin,"
        " u.strCodConglomerado, u.logUsrActivo, u.dtmFechIngreso, u.dtmFechAct, u.strNomPadres,"
        " u.strObservaciones, u.strCodGrupoPob, u.strCodEtnia, u.logEsquemaCompleto"
        " FROM tblUsuarios u LEFT JOIN tblUnidadesMedidaEdad m ON u.strUnidadMediEdad = m.strValorUnidad");
    ConsultaBusqueda c;
    QStringList condiciones;
    // The first word is matched to the first column and the second word, if there is one, to the
    // second: "PEREZ GO" finds first surnames starting with PEREZ whose second surname starts with
    // GO. It returns false when the text has no word at all.
    const auto palabras = [&](const QString& texto, const char* col1, const char* col2) {
        const QStringList p = PalabrasBusqueda(texto);
        if (p[0].isEmpty())
            return false;
        condiciones << empiezaPor(d, QLatin1String(col1), p[0], c.valores);
        if (!p[1].isEmpty())
            condiciones << empiezaPor(d, QLatin1String(col2), p[1], c.valores);
        return true;
    };
    switch (criterio) {
    case kApellidos:
    case kNombres:
        if (todos)
            break;
        if (!(criterio == kApellidos ? palabras(t.apellidos, "u.strApellido1", "u.strApellido2")
                                     : palabras(t.nombres, "u.strNombre1", "u.strNombre2")))
            return {};
        break;
    case kDocumento:
        if (t.documento.isEmpty())
            return {};
        condiciones << empiezaPor(d, QStringLiteral("u.strNumDoc"), t.documento, c.valores);
        break;
    case kFechaCompleta:
        condiciones << QStringLiteral("u.dtmFecNac = ?");
        // The parts are joined as received, without padding, and compared for equality with the
        // stored date. Month and day must therefore arrive with two digits, as in "1998/03/07".
        c.valores << t.ano + QLatin1Char('/') + t.mes + QLatin1Char('/') + t.dia;
        break;
    case kAnoMes:
        // Year and month are the first seven characters of the stored "yyyy/MM/dd".
        condiciones << empiezaPor(d, QStringLiteral("u.dtmFecNac"), t.ano + QLatin1Char('/') + t.mes, c.valores);
        break;
    case kAno:
        condiciones << empiezaPor(d, QStringLiteral("u.dtmFecNac"), t.ano, c.valores);
        break;
    case kTipoDocumento:
        // The query needs the code of the document type, not the text shown in the list.
        if (codTipoId.isEmpty())
            return {};
        condiciones << QStringLiteral("u.strCodTipoId = ?");
        c.valores << codTipoId;
        break;
    default:
        return {};
    }
    if (!condiciones.isEmpty())
        sql += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    c.sql = sql + kOrden;
    return c;
}

// ------------------------------------------------------------------ found-persons report

bool BorrarBusquedaUsrs(const QString& usuario)
{
    // The report table is shared, and strGUI marks whose rows they are, so one user's search does
    // not remove another's.
    return gConexion.ejecutar(QStringLiteral("DELETE FROM rpt_BusquedaUsrs WHERE strGUI = ?"), {usuario});
}

// Replaces the user's report rows as one unit: the old rows are deleted and the new ones inserted
// in the same transaction. If any step fails, the rollback keeps the earlier rows. An empty list
// simply leaves the user without rows.
bool GrabarBusquedaUsrs(const QList<FilaReporteBusqueda>& filas, const QString& usuario)
{
    Transaccion tx;
    if (!tx.iniciada())
        return false;
    bool ok = BorrarBusquedaUsrs(usuario);
    for (const FilaReporteBusqueda& f : filas) {
        if (!ok)
            break;
        // An empty part of the name still contributes its blank.
        const QString nombre = f.apellido1 + QLatin1Char(' ') + f.apellido2 + QLatin1Char(' ') + f.nombre1 +
                               QLatin1Char(' ') + f.nombre2;
        ok = gConexion.ejecutar(
            QStringLiteral("INSERT INTO rpt_BusquedaUsrs (strNombreCompleto, strCodTipoId, strNumDoc, strEdad,"
                           " strDescrip, dtmFecNac, strGUI) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {nombre, f.tipoId, f.numDoc, f.edad, f.unidad, f.fechaNac, usuario});
    }
    if (!ok) {
        // The error is copied before the rollback and put back after it, so the caller sees what
        // made the insert fail and not whatever the rollback leaves in Err().
        const ErrorActual e = Err();
        tx.revertir();
        Err() = e;
        return false;
    }
    return tx.confirmar();
}

// Returns the report formula that describes the search, for example CRITERIO= 'CON AÑO/MES DE
// NACIMIENTO 1998/03'. An unknown criterion gives an empty text. For the document type it uses the
// text shown to the user, not its code.
QString FormulaCriterio(int criterio, const TextosBusqueda& t)
{
    QString texto;
    switch (criterio) {
    case kApellidos: texto = QStringLiteral("CON APELLIDOS QUE COMIENZAN POR ") + t.apellidos; break;
    case kDocumento: texto = QStringLiteral("CON NUMEROS DE DOCUMENTO QUE COMIENCEN POR ") + t.documento; break;
    case kFechaCompleta:
        texto = QStringLiteral("CON FECHA DE NACIMIENTO ") + t.ano + QLatin1Char('/') + t.mes + QLatin1Char('/') + t.dia;
        break;
    case kAnoMes: texto = QStringLiteral("CON AÑO/MES DE NACIMIENTO ") + t.ano + QLatin1Char('/') + t.mes; break;
    case kAno: texto = QStringLiteral("CON AÑO DE NACIMIENTO ") + t.ano; break;
    case kNombres: texto = QStringLiteral("CON NOMBRES QUE COMIENCEN POR ") + t.nombres; break;
    case kTipoDocumento: texto = QStringLiteral("CON TIPO DE DOCUMENTO ") + t.tipoMostrado; break;
    default: return QString();
    }
    return QStringLiteral("CRITERIO= '") + texto + QLatin1Char('\'');
}

// ------------------------------------------------------------------ replacement of names

QString ColumnaReemplazo(int opcion)
{
    // A column name cannot be bound as a value, so ReemplazarNombre joins it into the SQL text. It
    // can do so because the name comes from these four fixed entries and never from what the user
    // typed.
    switch (opcion) {
    case 0: return QStringLiteral("strApellido1");
    case 1: return QStringLiteral("strApellido2");
    case 2: return QStringLiteral("strNombre1");
    case 3: return QStringLiteral("strNombre2");
    default: return QString();
    }
}

// Changes one name column wherever its whole value equals anterior; a name that merely contains it
// is left alone. cuenta reports how many persons matched, and it is 0 whenever the method returns
// false.
bool ReemplazarNombre(int opcion, const QString& anterior, const QString& nuevo, qint64& cuenta)
{
    cuenta = 0;
    const QString columna = ColumnaReemplazo(opcion);
    if (columna.isEmpty()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No se eligió el campo que se va a reemplazar"));
        return false;
    }
    Transaccion tx;
    if (!tx.iniciada())
        return false;
    bool ok = true;
    // The count and the update share the transaction and the same condition. If three persons
    // match, cuenta is 3 and the update is aimed at those same rows.
    cuenta = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios WHERE ") + columna + QStringLiteral(" = ?"),
                               {anterior}, &ok)
                 .toLongLong();
    // With no match the update is skipped, and the method still commits and returns true with
    // cuenta at 0, so the caller can tell "nothing found" from a failure.
    if (ok && cuenta > 0)
        ok = gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET ") + columna + QStringLiteral(" = ? WHERE ") +
                                    columna + QStringLiteral(" = ?"),
                                {nuevo, anterior});
    if (!ok) {
        const ErrorActual e = Err();
        tx.revertir();
        Err() = e;
        cuenta = 0;
        return false;
    }
    // Until the commit succeeds nothing has been replaced, so a failed one also sets the count
    // back to 0.
    if (!tx.confirmar()) {
        cuenta = 0;
        return false;
    }
    return true;
}

}  // namespace vk::ModBusquedaUsr
