/*
 * Turns the choices of the export window into one SQL statement with bound values, runs it into a
 * text file and reports the outcome. The selection is read and never changed; its conditions are
 * appended piece by piece to a Sentencia, whose text and values must stay in step. For dose
 * histories the chosen persons are first staged in rpt_Usuarios_exportar under the user's login,
 * and the statement then joins to those rows, so staging has to come before the build. A refusal
 * travels back as a Rechazo with the control to focus, while other failures leave their text in
 * Err().
 */
#include "ExportacionProceso.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "ExportacionTablas.h"
#include "Globales.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "Transacciones.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace vk::ModExportacionTablas {

// The columns of the dose file, in the order they are selected. The size is written out, so it has
// to change with the list: a size larger than the list would leave null entries, and historias
// would build a column name with nothing after the dot.
const char* const kColumnasHistorias[35] = {
    "strCodprestador", "strNumDoc",        "strCodtipoid",   "strCodadmin",         "intValorEdad",
    "strUnidadMediEdad", "logEmbarazada",  "strNumfactura",  "strCodTipoUsr",       "strFechaVacuna",
    "strCodproc",      "strCodVacuna",     "strCodtipoapli", "intValorapli",        "strNomVacunador",
    "strCodVacunador", "strCodVia",        "strCodSitioAplicacion", "strCodproducto", "strCodLote",
    "strNomLab",       "strCodBiol",       "logAplic",       "strCodAmbito",        "strNumAutorizacion",
    "dblValorProcedimiento", "strObservaciones", "strLoteJer", "strCodLabJer",      "strNomLabJer",
    "strSectorJer",    "strSectorBioL",    "strCodEtnia",    "strCodGrupoPob",      "strCodConglomerado"};

namespace {

const QString kUbicacionRun = QStringLiteral("frmExportacion(cmdExport_clik)");

// For literals with accents or ñ, which are UTF-8 here; read as Latin-1 they would come out
// garbled, and a column such as strAñoPob would not be found.
QString L(const char* s)
{
    return QString::fromUtf8(s);
}

// Exact comparison, case included: "tblusuarios" is not "tblUsuarios".
bool es(const QString& tabla, const char* nombre)
{
    return tabla == QLatin1String(nombre);
}

// The rows of every file come in key order, so that one database gives the same
// bytes on either engine and on every run.
QString ordenDe(const QString& tabla)
{
    // Keys are matched with case. The two joined selections, histories and responsible persons,
    // carry qualified names because their joins hold the same column names in both tables.
    static const QHash<QString, QString> orden{
        {"tblUsuarios", "strNumDoc, strCodTipoId"},
        {"tblUsuarios_Resp", "tblUsuarios_Resp.strNumDoc, tblUsuarios_Resp.strCodTipoId"},
        {"tblHistoria_Vac", "tblHistoria_Vac.strNumDoc, tblHistoria_Vac.strCodTipoId, tblHistoria_Vac.strCodVacuna, "
                            "tblHistoria_Vac.strCodTipoApli, tblHistoria_Vac.intValorApli"},
        {"tblLocalidades", "strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali"},
        {"tblAreas", "strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strCodLocali, strCodArea"},
        {"tblPoblacion", L("strTipoPoblacion, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                           "strAñoPob, strEdadSimp, strCodtipousr, strCodAdmin")},
        {"tblProgramacion", L("strTipoProg, strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, "
                              "strAñoPob, strCodVacuna, strCodGrupoEdad, strCodTipoApli, intValorApli, strCodtipousr, "
                              "strCodAdmin")},
        {"tblCoberturas_Prog", L("strCodPais, strCodRegion, strCodDepto, strCodSubReg, strCodMpio, strAño, "
                                 "strCodVacuna, strTipoapli, intNumApli, strCodGredad")},
        {"tblcaractpais", "strcodpais"},
        {"tblcaractreg", "strcodpais, strcodRegion"},
        {"tblcaractdepto", "strcodpais, strcodRegion, strcoddepto"},
        {"tblcaractsubreg", "strcodpais, strcodRegion, strcoddepto, strcodsubreg"},
        {"tblcaractmpio", "strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio"},
        {"tblcaractlocali", "strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio, strcodlocali"},
        {"tblcaractarea", "strcodpais, strcodRegion, strcoddepto, strcodsubreg, strcodmpio, strcodlocali, strCodArea"},
        {"tblEntidadesAdmin", "strCodPais, strCodAdmin"},
    };
    // A table that is not in the list gives an empty text, which ConstruirSentencia takes as "no
    // ORDER BY".
    return orden.value(tabla);
}

// Text and value go in together so that the nth placeholder always meets the nth value. The text
// must hold exactly one "?"; pieces with none or several are added by hand.
void agregar(Sentencia& st, const QString& texto, const QVariant& valor)
{
    st.sql += texto;
    st.valores << valor;
}

// " AND col = ?" for the department chain of a place table; `hondura` caps how
// deep the table's own lists go (1 department, 2 municipality, 3 locality).
void cadenaLugar(const SeleccionExportacion& s, Sentencia& st, int hondura, const QString& prefijo = {})
{
    // The chain stops at the first level that is not chosen, so a municipality without its
    // department adds nothing, because its code means something only inside that department. With
    // hondura 2, department "05", municipality "001" and a locality chosen, two conditions are
    // added and the locality is left out.
    if (hondura < 1 || !s.depto)
        return;
    agregar(st, QStringLiteral(" AND ") + prefijo + QStringLiteral("strCodDepto = ?"), *s.depto);
    if (hondura < 2 || !s.mpio)
        return;
    agregar(st, QStringLiteral(" AND ") + prefijo + QStringLiteral("strCodMpio = ?"), *s.mpio);
    if (hondura < 3 || !s.locali)
        return;
    agregar(st, QStringLiteral(" AND ") + prefijo + QStringLiteral("strCodLocali = ?"), *s.locali);
}

// The date-order check of a range: none when a bound is empty or the start is not after the end.
enum class Orden { Bien, Invertido, NoEsFecha };
// Equal dates are in order: 2024/05/10 to 2024/05/10 gives Bien. The text must match yyyy/MM/dd
// and exist in the calendar, so 2024/02/30 gives NoEsFecha.
Orden ordenFechas(const QString& ini, const QString& fin)
{
    if (ini.isEmpty() || fin.isEmpty())
        return Orden::Bien;
    const QDate a = QDate::fromString(ini, QStringLiteral("yyyy/MM/dd"));
    const QDate b = QDate::fromString(fin, QStringLiteral("yyyy/MM/dd"));
    if (!a.isValid() || !b.isValid()) {
        // Names the first bound that fails: the start if it is bad, even when both are, otherwise
        // the end. The text stays in Err() until EjecutarExportacion shows it.
        Err().fijar(ClaseError::Otro, QStringLiteral("La fecha ") + (a.isValid() ? fin : ini) +
                                          QStringLiteral(" no es una fecha válida"));
        return Orden::NoEsFecha;
    }
    return a > b ? Orden::Invertido : Orden::Bien;
}

// On false, r already tells why, either as a refusal with its focus or as fechaInvalida with the
// text in Err(). The caller returns r at once without a sentence.
bool comprobarOrden(const QString& ini, const QString& fin, const QString& foco, SentenciaTabla& r)
{
    switch (ordenFechas(ini, fin)) {
    case Orden::Bien: return true;
    case Orden::Invertido:
        r.rechazo = Rechazo{QStringLiteral("La fecha inicial debe ser menor que la fecha final"), foco};
        return false;
    case Orden::NoEsFecha: r.fechaInvalida = true; return false;
    }
    return true;
}

bool poblacionOProgramacion(const QString& t)
{
    return es(t, "tblPoblacion") || es(t, "tblProgramacion");
}

// How deep cadenaLugar may go for a point table. The value follows the place columns the table
// has: tblcaractarea reaches the locality (3), while tblcaractpais, tblcaractreg and
// tblcaractdepto give 0 and are filtered by country alone.
int honduraPuntos(const QString& t)
{
    if (es(t, "tblcaractsubreg") || es(t, "tblcaractmpio"))
        return 1;
    if (es(t, "tblcaractlocali"))
        return 2;
    if (es(t, "tblcaractarea"))
        return 3;
    return 0;
}

// Population and programming: the checks of the run, then the statement.
SentenciaTabla poblacion(const SeleccionExportacion& s)
{
    SentenciaTabla r;
    const bool pob = es(s.tabla, "tblPoblacion");
    if (s.tipoPoblacion == TipoPoblacion::Ninguno) {
        r.rechazo = Rechazo{pob ? L("Debe especificar el tipo de población a exportar")
                                : L("Debe especificar el tipo de peogramación a exportar"),
                            QStringLiteral("optOFI")};
        return r;
    }
    const bool afiliada = s.tipoPoblacion == TipoPoblacion::Afiliada;
    if (afiliada && !s.regimen) {
        r.rechazo = Rechazo{L("Debe seleccionar el régimen"), QStringLiteral("cmbTipoUsuario")};
        return r;
    }
    if (afiliada && !s.eps) {
        r.rechazo = Rechazo{L("Debe seleccionar la administradora"), QStringLiteral("cmbEPS")};
        return r;
    }
    if (s.ano.isEmpty()) {
        r.rechazo = Rechazo{pob ? L("Debe suministrar el año de la población a exportar")
                                : L("Debe suministrar el año de la programación a exportar"),
                            QStringLiteral("txtAno")};
        return r;
    }
    Sentencia st;
    st.sql = QStringLiteral("SELECT * FROM ") + s.tabla + QStringLiteral(" WHERE strCodPais = ?");
    // A missing country is bound as a null string instead of dropping the condition, so it does
    // not widen the selection to all countries.
    st.valores << s.pais.value_or(QString());
    cadenaLugar(s, st, 2);
    agregar(st, L(" AND strAñoPob = ?"), s.ano);
    const QString tipo = pob ? QStringLiteral("strTipoPoblacion") : QStringLiteral("strTipoProg");
    // Ninguno was refused at the top, so whatever is not affiliated goes as "O". Affiliated
    // population of 2024 thus ends in strAñoPob = "2024", strTipoPoblacion = "A" and the insurer's
    // code.
    agregar(st, QStringLiteral(" AND ") + tipo + QStringLiteral(" = ?"),
            afiliada ? QStringLiteral("A") : QStringLiteral("O"));
    if (afiliada)
        agregar(st, QStringLiteral(" AND strCodAdmin = ?"), *s.eps);
    r.sentencia = st;
    return r;
}

// Selects doses through the staged persons, so the rows of rpt_Usuarios_exportar must be up to
// date before the statement runs. Person filters such as age, regime or ethnicity do not appear
// here: staging has applied them already.
SentenciaTabla historias(const SeleccionExportacion& s)
{
    SentenciaTabla r;
    const Dialecto d = Dialecto::de();
    Sentencia st;
    QStringList columnas;
    // Each column is qualified because the joined table repeats some of the names, strNumDoc among
    // them, and a bare name would be ambiguous.
    for (const char* c : kColumnasHistorias)
        columnas << QStringLiteral("tblHistoria_Vac.") + QLatin1String(c);
    st.sql = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM tblHistoria_Vac INNER JOIN rpt_Usuarios_exportar ON "
                            "tblHistoria_Vac.strNumDoc = rpt_Usuarios_exportar.strNumDoc "
                            "AND tblHistoria_Vac.strCodtipoid = rpt_Usuarios_exportar.strCodTipoId");
    if (s.uno) {
        agregar(st, QStringLiteral(" WHERE tblHistoria_Vac.strNumDoc = ?"), s.numDoc);
        agregar(st, QStringLiteral(" AND tblHistoria_Vac.strCodTipoId = ?"), s.tipoId);
    } else {
        agregar(st, QStringLiteral(" WHERE rpt_Usuarios_exportar.strCodPais = ?"), s.pais.value_or(QString()));
        cadenaLugar(s, st, 3, QStringLiteral("rpt_Usuarios_exportar."));
        if (s.eps)
            agregar(st, QStringLiteral(" AND tblHistoria_Vac.strCodAdmin = ?"), *s.eps);
        // Checks the order of the registry dates without adding a condition: the staging filter
        // has already used them to choose the persons.
        if (!comprobarOrden(s.fechaIni, s.fechaFin, QStringLiteral("txtDia_I"), r))
            return r;
        // The vaccination range counts only with both bounds, and both days are included. Dates
        // written yyyy/MM/dd sort as text in calendar order, so plain comparisons are enough.
        if (!s.fechaIniVac.isEmpty() && !s.fechaFinVac.isEmpty()) {
            if (!comprobarOrden(s.fechaIniVac, s.fechaFinVac, QStringLiteral("txtDia_I_Vac"), r))
                return r;
            agregar(st, QStringLiteral(" AND tblHistoria_Vac.strFechaVacuna >= ?"), s.fechaIniVac);
            agregar(st, QStringLiteral(" AND tblHistoria_Vac.strFechaVacuna <= ?"), s.fechaFinVac);
        }
    }
    // Place of application: an institution's code begins with its department's
    // two characters and its municipality's three.
    if (s.deptoAplic) {
        // With an institution code "0500112345", characters 1 and 2 give department "05" and
        // characters 3 to 5 give municipality "001". As in cadenaLugar, the inner levels are
        // looked at only when the outer one is chosen.
        agregar(st, QStringLiteral(" AND ") + d.subcadena(QStringLiteral("tblHistoria_Vac.strCodprestador"), 1, 2) +
                        QStringLiteral(" = ?"),
                *s.deptoAplic);
        if (s.mpioAplic) {
            agregar(st,
                    QStringLiteral(" AND ") + d.subcadena(QStringLiteral("tblHistoria_Vac.strCodprestador"), 3, 3) +
                        QStringLiteral(" = ?"),
                    *s.mpioAplic);
            if (s.ips)
                agregar(st, QStringLiteral(" AND tblHistoria_Vac.strCodprestador = ?"), *s.ips);
        }
    }
    // The staging table is shared by the users; without this condition the doses of persons staged
    // by someone else would enter the file. It applies to a single person too.
    agregar(st, QStringLiteral(" AND rpt_Usuarios_exportar.strGUI = ?"), gUsuario);
    r.sentencia = st;
    return r;
}

// Shows the error itself, so a caller that gets false ends the run without reporting it again.
bool ejecutarOFallar(const QString& sql, const QVariantList& valores)
{
    if (gConexion.ejecutar(sql, valores))
        return true;
    Mostrar_Error(kUbicacionRun);
    return false;
}

}  // namespace

// Opens the WHERE, so the statement so far must end in its FROM part and later pieces must begin
// with " AND ". The columns are qualified because the same filters serve the plain registry, the
// staging insert and the join with the responsible persons.
void Filtros_Usuarios_Exportar(const SeleccionExportacion& s, Sentencia& st)
{
    // The dialect's literal for true is joined into the text, not bound, so it takes no place
    // among the values.
    st.sql += QStringLiteral(" WHERE tblUsuarios.logUsrActivo = ") + Dialecto::de().verdadero();
    agregar(st, QStringLiteral(" AND tblUsuarios.strCodPais = ?"), s.pais.value_or(QString()));
    cadenaLugar(s, st, 3, QStringLiteral("tblUsuarios."));
    if (s.regimen)
        agregar(st, QStringLiteral(" AND tblUsuarios.strCodTipoUsr = ?"), *s.regimen);
    if (s.eps)
        agregar(st, QStringLiteral(" AND tblUsuarios.strCodAdmin = ?"), *s.eps);
    if (s.etnia)
        agregar(st, QStringLiteral(" AND tblUsuarios.strCodEtnia = ?"), *s.etnia);
    if (s.grupoPob)
        agregar(st, QStringLiteral(" AND tblUsuarios.strCodGrupoPob = ?"), *s.grupoPob);
    if (s.conglomerado)
        agregar(st, QStringLiteral(" AND tblUsuarios.strCodConglomerado = ?"), *s.conglomerado);
    if (!s.fechaIni.isEmpty() && !s.fechaFin.isEmpty()) {
        // A person enters when either the admission or the update date falls in the range. The
        // outer parentheses keep the OR from escaping the other filters. The range is bound twice:
        // start, end, start, end.
        st.sql += QStringLiteral(" AND ((tblUsuarios.dtmFechIngreso >= ? AND tblUsuarios.dtmFechIngreso <= ?)"
                                 " OR (tblUsuarios.dtmFechAct >= ? AND tblUsuarios.dtmFechAct <= ?))");
        st.valores << s.fechaIni << s.fechaFin << s.fechaIni << s.fechaFin;
    }
}

void Filtrar_GrupoEdad(const SeleccionExportacion& s, Sentencia& st)
{
    // Without an age group the sex and pregnancy choices are skipped as well, since they are
    // handled below this return.
    if (s.codGrupoEdad.isEmpty())
        return;
    if (s.codGrupoEdad != QLatin1String("0000")) {
        agregar(st, QStringLiteral(" AND tblUsuarios.intValorEdad >= ?"), s.edadIni);
        agregar(st, QStringLiteral(" AND tblUsuarios.strUnidadMediEdad = ?"), ModUsrVacunacion::CodigoUnidad(s.unidadIni));
        agregar(st, QStringLiteral(" AND tblUsuarios.intValorEdad <= ?"), s.edadFin);
        agregar(st, QStringLiteral(" AND tblUsuarios.strUnidadMediEdad = ?"), ModUsrVacunacion::CodigoUnidad(s.unidadFin));
    } else {
        // Group "0000" ignores the age value and takes whoever is counted in months ('2') or days
        // ('3'), that is, those not yet counted in years.
        st.sql += QStringLiteral(" AND (tblUsuarios.strUnidadMediEdad = '2' OR tblUsuarios.strUnidadMediEdad = '3')");
    }
    const Dialecto d = Dialecto::de();
    if (s.genero == QLatin1String("F")) {
        st.sql += QStringLiteral(" AND tblUsuarios.strSexo = 'F'");
        // Pregnancy is looked at only for "F"; a value other than "S" or "N" leaves both kinds in.
        if (s.embarazo == QLatin1String("S"))
            st.sql += QStringLiteral(" AND tblUsuarios.logEmbarazada = ") + d.verdadero();
        else if (s.embarazo == QLatin1String("N"))
            st.sql += QStringLiteral(" AND tblUsuarios.logEmbarazada = ") + d.falso();
    } else if (s.genero == QLatin1String("M")) {
        st.sql += QStringLiteral(" AND tblUsuarios.strSexo = 'M'");
    }
}

// Population and programming need their type to have a prefix and give an empty one for Ninguno.
// Tables without a prefix of their own, such as the point tables, also give an empty text, and
// their proposed name then starts with the country.
QString PrefijoTabla(const QString& tabla, TipoPoblacion tipo)
{
    const bool afi = tipo == TipoPoblacion::Afiliada;
    if (es(tabla, "tblUsuarios"))
        return QStringLiteral("U");
    if (es(tabla, "tblUsuarios_Resp"))
        return QStringLiteral("RU");
    if (es(tabla, "tblHistoria_Vac"))
        return QStringLiteral("H");
    if (es(tabla, "tblLocalidades"))
        return QStringLiteral("L");
    if (es(tabla, "tblAreas"))
        return QStringLiteral("A");
    if (es(tabla, "tblPoblacion"))
        return afi ? QStringLiteral("PA") : tipo == TipoPoblacion::Oficial ? QStringLiteral("PO") : QString();
    if (es(tabla, "tblProgramacion"))
        return afi ? QStringLiteral("PRA") : tipo == TipoPoblacion::Oficial ? QStringLiteral("PRO") : QString();
    if (es(tabla, "tblEntidadesAdmin"))
        return QStringLiteral("AD");
    return {};
}

bool EsTablaPuntos(const QString& tabla)
{
    // Covers the whole tblcaract family by its beginning, so another table with that prefix would
    // be exported too, by country alone until honduraPuntos knows it and without an order until
    // ordenDe does.
    return tabla.startsWith(QLatin1String("tblcaract"));
}

// A person "123" of type "CC" gives "U123CC.txt". Registry with country "CO", department "05",
// municipality "001", locality "12", regime "1" and insurer "E01" gives "UCO05001L12R1E01.txt".
QString NombreArchivoPropuesto(const SeleccionExportacion& s, const QString& anterior)
{
    const QString prefijo = PrefijoTabla(s.tabla, s.tipoPoblacion);
    if (s.uno)
        return prefijo + s.numDoc + s.tipoId + QStringLiteral(".txt");
    // Without a country there is nothing to build from, so the name already proposed stays as it
    // was.
    if (!s.pais)
        return anterior;
    QString n = prefijo + *s.pais;
    if (s.depto) {
        n += *s.depto;
        if (s.mpio) {
            n += *s.mpio;
            if (s.locali)
                n += QStringLiteral("L") + *s.locali;
        }
    }
    if (s.regimen) {
        n += QStringLiteral("R") + *s.regimen;
        // The insurer enters the name only behind its regime, even though the statements filter by
        // insurer on its own.
        if (s.eps)
            n += *s.eps;
    }
    if (poblacionOProgramacion(s.tabla))
        n += QStringLiteral("_") + s.ano;
    return n + QStringLiteral(".txt");
}

// Runs on the selection alone, without touching the database, and returns the first problem found
// or nothing. It does not replace the checks made while the statement is built: a missing insurer
// or an inverted date range is refused only there.
std::optional<Rechazo> ComprobarAntesDeGuardar(const SeleccionExportacion& s)
{
    if (!s.uno && poblacionOProgramacion(s.tabla)) {
        if (s.tipoPoblacion == TipoPoblacion::Ninguno)
            return Rechazo{es(s.tabla, "tblPoblacion") ? L("Debe seleccionar el tipo de poblaciòn")
                                                       : L("Debe seleccionar el tipo de programación"),
                           QStringLiteral("optOFI")};
        if (!s.pais)
            return Rechazo{L("Debe seleccionar el país"), QStringLiteral("cmbPaises")};
        if (!s.depto)
            return Rechazo{L("Debe seleccionar el departamento"), QStringLiteral("cmbDepto")};
        if (s.tipoPoblacion == TipoPoblacion::Afiliada && !s.regimen)
            return Rechazo{L("Debe seleccionar el régimen"), QStringLiteral("cmbTipoUsuario")};
    }
    // Histories are chosen through the persons of a residence country.
    if (!s.uno && es(s.tabla, "tblHistoria_Vac") && !s.pais)
        return Rechazo{L("Debe seleccionar el país"), QStringLiteral("cmbPaises")};
    if (poblacionOProgramacion(s.tabla) && s.ano.isEmpty())
        return Rechazo{L("Debe suministrar el año "), QStringLiteral("txtAno")};
    if (es(s.tabla, "tblCoberturas_Prog")) {
        if (s.anoIni.isEmpty())
            return Rechazo{L("Debe suministrar el año inicial"), QStringLiteral("txtAnoIni")};
        if (s.ano.isEmpty())
            return Rechazo{L("Debe suministrar el año final"), QStringLiteral("txtAno")};
    }
    return std::nullopt;
}

// A result with a sentence can be run. Without one it holds either a refusal to show or a failure
// whose text is in Err(), and the caller must look at the refusal first.
SentenciaTabla ConstruirSentencia(const SeleccionExportacion& s)
{
    SentenciaTabla r;
    Sentencia st;
    const QString& t = s.tabla;
    if (es(t, "tblUsuarios")) {
        st.sql = QStringLiteral("SELECT * FROM tblUsuarios");
        if (s.uno) {
            agregar(st, QStringLiteral(" WHERE strNumDoc = ?"), s.numDoc);
            agregar(st, QStringLiteral(" AND strCodTipoId = ?"), s.tipoId);
        } else if (s.pais) {
            // With neither a single person nor a country, no condition is added and the whole
            // registry is selected, inactive persons included, because the active condition comes
            // with these filters.
            Filtros_Usuarios_Exportar(s, st);
            if (!comprobarOrden(s.fechaIni, s.fechaFin, QStringLiteral("txtDia_I"), r))
                return r;
            Filtrar_GrupoEdad(s, st);
        }
    } else if (es(t, "tblHistoria_Vac")) {
        r = historias(s);
        // The partial builder has already put its refusal or failure into r, so r is passed on as
        // it is.
        if (!r.sentencia)
            return r;
        st = *r.sentencia;
    } else if (es(t, "tblUsuarios_Resp")) {
        st.sql = QStringLiteral(
            "SELECT tblUsuarios_Resp.strCodTipoId, tblUsuarios_Resp.strNumDoc, tblUsuarios_Resp.strCodTipoId_Resp, "
            "tblUsuarios_Resp.strNumDoc_Resp, tblUsuarios_Resp.strNombre1_Resp, tblUsuarios_Resp.strNombre2_Resp, "
            "tblUsuarios_Resp.strApellido1_Resp, tblUsuarios_Resp.strApellido2_Resp, tblUsuarios_Resp.strCodParentesco"
            " FROM tblUsuarios INNER JOIN tblUsuarios_Resp ON tblUsuarios.strCodTipoId = tblUsuarios_Resp.strCodTipoId"
            " AND tblUsuarios.strNumDoc = tblUsuarios_Resp.strNumDoc");
        // The conditions fall on the person, not on the responsible one; that is why tblUsuarios
        // is joined although none of its columns is selected.
        Filtros_Usuarios_Exportar(s, st);
        if (!comprobarOrden(s.fechaIni, s.fechaFin, QStringLiteral("txtDia_I"), r))
            return r;
        Filtrar_GrupoEdad(s, st);
    } else if (es(t, "tblLocalidades") || es(t, "tblAreas") || EsTablaPuntos(t) || es(t, "tblCoberturas_Prog")) {
        st.sql = QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" WHERE strCodPais = ?");
        st.valores << s.pais.value_or(QString());
        // Localities and coverages stop at the municipality, areas go down to the locality, and
        // point tables follow honduraPuntos.
        const int hondura = es(t, "tblLocalidades") || es(t, "tblCoberturas_Prog") ? 2
                            : es(t, "tblAreas")                                  ? 3
                                                                                 : honduraPuntos(t);
        cadenaLugar(s, st, hondura);
        if (es(t, "tblCoberturas_Prog")) {
            // Both years are included: 2022 to 2024 takes three years.
            agregar(st, L(" AND strAño >= ?"), s.anoIni);
            agregar(st, L(" AND strAño <= ?"), s.ano);
            if (s.vacuna)
                agregar(st, QStringLiteral(" AND strCodVacuna = ?"), *s.vacuna);
        }
    } else if (poblacionOProgramacion(t)) {
        r = poblacion(s);
        if (!r.sentencia)
            return r;
        st = *r.sentencia;
    } else if (es(t, "tblEntidadesAdmin")) {
        // Every insurer: the regimes of each one follow in their own file.
        st.sql = QStringLiteral("SELECT * FROM tblEntidadesAdmin");
    } else {
        Err().fijar(ClaseError::Otro, QStringLiteral("La tabla ") + t + QStringLiteral(" no se exporta"));
        // The flag serves here as the general mark of a failure described in Err(), though no date
        // is involved.
        r.fechaInvalida = true;
        return r;
    }
    const QString orden = ordenDe(t);
    // The order must stay the last text of the statement: EjecutarExportacion removes it from the
    // end for its test of existence.
    if (!orden.isEmpty())
        st.sql += QStringLiteral(" ORDER BY ") + orden;
    r.sentencia = st;
    return r;
}

SalidaExportacion EjecutarExportacion(const SeleccionExportacion& s, const QString& ruta)
{
    using ModBaseDatos::Exportar;
    using ModBaseDatos::gRegistrosExportados;
    SalidaExportacion salida;
    // Sets the outcome and returns a copy of salida with the notices gathered so far, so that the
    // exits below all leave the same way.
    const auto terminar = [&](Resultado r) {
        salida.resultado = r;
        return salida;
    };
    // Clears an error left by earlier work, which Mostrar_Error could otherwise show as if it
    // belonged to this run.
    Err().limpiar();
    if (es(s.tabla, "tblHistoria_Vac")) {
        // The persons first: the doses are those of the user's staged persons.
        if (!ejecutarOFallar(QStringLiteral("DELETE FROM rpt_Usuarios_exportar WHERE strGUI = ?"), {gUsuario}))
            return terminar(Resultado::Fallo);
        Sentencia st;
        st.sql = QStringLiteral("INSERT INTO rpt_Usuarios_exportar (strNumDoc, strCodTipoId, strCodPais, strCodDepto, "
                                "strCodMpio, strCodLocali, dtmFechAct, strGUI) SELECT strNumDoc, strCodTipoId, "
                                "strCodPais, strCodDepto, strCodMpio, strCodLocali, dtmFechAct, ? FROM tblUsuarios");
        // The login is bound first because its placeholder stands in the SELECT list, before those
        // of the WHERE. Adding it after the filters would shift every value by one place.
        st.valores << gUsuario;
        Filtros_Usuarios_Exportar(s, st);
        Filtrar_GrupoEdad(s, st);
        if (!ejecutarOFallar(st.sql, st.valores))
            return terminar(Resultado::Fallo);
    }
    const SentenciaTabla r = ConstruirSentencia(s);
    // A refusal also comes without a sentence, so it is tested first; in the other order it would
    // be reported as an error with nothing in Err().
    if (r.rechazo) {
        salida.avisos.informar(r.rechazo->texto, Icono::Critico);
        salida.rechazo = *r.rechazo;
        return terminar(Resultado::Rechazado);
    }
    if (!r.sentencia) {
        Mostrar_Error(kUbicacionRun);
        return terminar(Resultado::Fallo);
    }
    const Sentencia& st = *r.sentencia;
    bool ok = true;
    // Whether there is a row at all: the first one answers, without the order (which
    // would read and sort every row before the first) and without counting them all.
    QString existe = st.sql;
    const QString orden = QStringLiteral(" ORDER BY ") + ordenDe(s.tabla);
    // " ORDER BY " alone is 10 characters, so a longer text means the table has an order. For
    // tblcaractpais it is " ORDER BY strcodpais", 20 characters, which are cut from the end. The
    // order holds no placeholder, so the values still fit the shortened statement.
    if (orden.size() > 10 && existe.endsWith(orden))
        existe.chop(orden.size());
    const QVariant hay = gConexion.escalar(QStringLiteral("SELECT 1 FROM (") + existe + QStringLiteral(") vk_x LIMIT 1"),
                                           st.valores, &ok);
    // A failed query and an empty selection both give no value; ok tells them apart and has to be
    // read before hay.
    if (!ok) {
        Mostrar_Error(kUbicacionRun);
        return terminar(Resultado::Fallo);
    }
    if (hay.isNull()) {
        salida.avisos.informar(QStringLiteral("No existen registros para exportar"), Icono::Critico);
        return terminar(Resultado::SinRegistros);
    }
    // The counter is a global shared with ModBaseDatos, so it is set back before the export to
    // keep an earlier run out of it.
    gRegistrosExportados = 0;
    if (!Exportar(s.tabla, st.sql, st.valores, ruta, false, &salida.avisos))
        return terminar(Resultado::Fallo);
    // The export is logged only after Exportar has succeeded; a run that was refused, empty or
    // failed leaves no such entry.
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("REALIZO EXPORTACION DE ") + s.tabla, salida.avisos);
    // The insurers have a second file, which is not written here. When tblRegimenXEps has rows
    // only its path is returned, so the caller can ask about replacing it before calling
    // ExportarRegimenes. For "C:/datos/AD.txt" the path is "C:/datos/REGIMENES_ADMIN.TXT"; without
    // rows it stays empty.
    if (es(s.tabla, "tblEntidadesAdmin")) {
        gRegistrosExportados = 0;
        const QVariant regimenes = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblRegimenXEps"), {}, &ok);
        if (!ok) {
            salida.avisos.fallar(kUbicacionRun);
            // By now the insurers' file is written and logged; Fallo here means that the regimes
            // could not be counted.
            return terminar(Resultado::Fallo);
        }
        // Beside the chosen file, never in whatever folder the process happens to be in.
        if (regimenes.toLongLong() > 0)
            salida.rutaRegimenes = QFileInfo(ruta).dir().filePath(QStringLiteral("REGIMENES_ADMIN.TXT"));
    }
    return terminar(Resultado::Escrito);
}

// Asks nothing itself: it returns the question for the caller to show, or nothing when no file
// would be overwritten.
std::optional<AvisoModulo> PreguntaReemplazoRegimenes(const QString& rutaRegimenes)
{
    if (!QFileInfo::exists(rutaRegimenes))
        return std::nullopt;
    AvisoModulo p;
    p.texto = QStringLiteral("El archivo ") + QDir::toNativeSeparators(rutaRegimenes) +
              L(" ya existe.\n¿ Desea reemplazarlo ?");
    p.icono = Icono::Exclamacion;
    return p;
}

// Writes the file without looking whether it exists, so the replacement question belongs before
// this call. The order is written into the statement because ordenDe does not know this table, and
// the counter starts again from zero, apart from the insurers' count.
bool ExportarRegimenes(const QString& rutaRegimenes, AvisosModulo& avisos)
{
    ModBaseDatos::gRegistrosExportados = 0;
    return ModBaseDatos::Exportar(
        QString(), QStringLiteral("SELECT * FROM tblRegimenXEps ORDER BY strCodPais, strCodAdmin, strCodTipoUsr"), {},
        rutaRegimenes, false, &avisos);
}

}  // namespace vk::ModExportacionTablas
