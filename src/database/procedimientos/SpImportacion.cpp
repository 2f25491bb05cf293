// The transfer of a user's staged import rows into the registry and the summaries:
// persons, doses, and the four monthly summaries. Each pair is a replace, which
// gives every stored row whose key a staged row of the user repeats that row's
// values, and an insert, which adds the staged rows whose key is not stored.
// Neither deletes staged rows; stored rows without a staged twin stay. Run one
// after the other they leave the registry as the staged rows say, and a second
// run on the same staged rows changes nothing.
//
// The caller has refused, before these run, the staged rows that repeat a key
// among themselves: with two twins the replace would take either, and the insert
// would break the key.
#include "Dialecto.h"
#include "Ejecucion.h"
#include "Esquema.h"
#include "TablasImportacion.h"

#include <array>

namespace vk {

using namespace procedimientos;
using namespace TablasImportacion;

namespace {

// The staged columns of a staging table (its permanent table's, without the user tag
// and the file's line number).
QStringList columnasStaging(const QString& tabla)
{
    QStringList r;
    if (const Tabla* t = buscarTabla(importDe(tabla)))
        for (const Columna& c : t->columnas())
            if (c.nombre.compare(QLatin1String("strGUI"), Qt::CaseInsensitive) != 0 &&
                c.nombre.compare(kLineaArchivo, Qt::CaseInsensitive) != 0)
                r.append(c.nombre);
    return r;
}

// How one key column of a stored row r is matched with the staged row s.
enum class Comparacion {
    Igual,         // r.c = s.c
    Institucion,   // no institution (NULL, '' or blanks) on either side counts as empty
    NuloComoValor  // a code the import lets through empty: NULL matches NULL
};
struct ColumnaClave {
    QString columna;
    Comparacion comparacion = Comparacion::Igual;
};

QString mismaFila(const QString& r, const QString& s, const QList<ColumnaClave>& clave)
{
    QStringList p;
    for (const ColumnaClave& k : clave)
        switch (k.comparacion) {
        case Comparacion::Igual: p << QStringLiteral("%1.%3 = %2.%3").arg(r, s, k.columna); break;
        case Comparacion::Institucion:
            // The stored side as the summaries' unique index holds it.
            p << QStringLiteral("COALESCE(%1.%3, '') = COALESCE(TRIM(%2.%3), '')").arg(r, s, k.columna);
            break;
        case Comparacion::NuloComoValor:
            p << QStringLiteral("%1.%3 IS NOT DISTINCT FROM %2.%3").arg(r, s, k.columna);
            break;
        }
    return p.join(QStringLiteral(" AND "));
}

// The staged value as it is stored: no institution is NULL in the summaries.
QString valorStaged(const QString& s, const QString& columna, const QList<ColumnaClave>& clave)
{
    for (const ColumnaClave& k : clave)
        if (k.comparacion == Comparacion::Institucion && k.columna.compare(columna, Qt::CaseInsensitive) == 0)
            return QStringLiteral("NULLIF(TRIM(%1.%2), '')").arg(s, columna);
    return s + QLatin1Char('.') + columna;
}

// The replace and the insert of one table; the user's staged rows are those of
// `filtro` (over alias s, its values bound first).
struct Transferencia {
    QString reemplazar, insertar;
};

Transferencia transferencia(const QString& tabla, const QList<ColumnaClave>& clave, const QStringList& asignadas,
                            const QString& filtro)
{
    const QString staging = importDe(tabla);
    QStringList asignaciones;
    for (const QString& c : asignadas)
        asignaciones << QStringLiteral("%1 = s.%1").arg(c);
    Transferencia t;
    t.reemplazar = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + asignaciones.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM ") + staging + QStringLiteral(" s WHERE ") + filtro + QStringLiteral(" AND ") +
                   mismaFila(tabla, QStringLiteral("s"), clave);
    const QStringList columnas = columnasStaging(tabla);
    QStringList origen;
    for (const QString& c : columnas)
        origen << valorStaged(QStringLiteral("s"), c, clave);
    t.insertar = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
                 QStringLiteral(") SELECT ") + origen.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + staging +
                 QStringLiteral(" s WHERE ") + filtro + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + tabla +
                 QStringLiteral(" r WHERE ") + mismaFila(QStringLiteral("r"), QStringLiteral("s"), clave) +
                 QStringLiteral(")");
    return t;
}

// Runs a transfer statement (staged rows against the stored ones by key). On the
// server a target that was empty or small when last analysed is planned as a
// scan of the whole target per staged row; the rows the statement itself writes
// then lengthen every later scan, and an import into an emptied table turns
// quadratic (half a million doses took over half an hour). The key's index is
// right at every size, so sequential scans are set aside for these statements
// alone (SET LOCAL, inside a transaction of their own where none is open).
bool porIndice(Conexion& c, const std::function<bool()>& trabajo)
{
    return sinMetodoDePlan(c, "enable_seqscan", trabajo);
}

bool transferir(Conexion& c, const QString& sql, const QVariantList& valores)
{
    return porIndice(c, [&] { return c.ejecutar(sql, valores); });
}

QStringList menos(const QStringList& todas, const QStringList& fuera)
{
    QStringList r;
    for (const QString& c : todas)
        if (!fuera.contains(c, Qt::CaseInsensitive))
            r << c;
    return r;
}

QList<ColumnaClave> claveSimple(const QStringList& columnas)
{
    QList<ColumnaClave> r;
    for (const QString& c : columnas)
        r << ColumnaClave{c, Comparacion::Igual};
    return r;
}

const QString kDelUsuario = QStringLiteral("s.strGUI = ?");

// ---------------------------------------------------------------- persons

const QStringList kClavePersona{"strCodTipoId", "strNumDoc"};

enum class ModoPersonas { SinConglomerado, Todos, SeguridadSocial };

const Transferencia& personas(ModoPersonas modo)
{
    static const std::array<Transferencia, 3> todas = [] {
        const QStringList columnas = columnasStaging(kUsuarios);
        const QStringList resto = menos(columnas, kClavePersona);
        return std::array<Transferencia, 3>{
            transferencia(kUsuarios, claveSimple(kClavePersona), menos(resto, {"strCodConglomerado"}), kDelUsuario),
            transferencia(kUsuarios, claveSimple(kClavePersona), resto, kDelUsuario),
            transferencia(kUsuarios, claveSimple(kClavePersona), {"strCodTipoUsr", "strCodAdmin"}, kDelUsuario)};
    }();
    return todas[int(modo)];
}

const QList<Parametro> kParamUsuario{texto("Usuario", 50)};

const Definicion kReemplazarUsrsSinConglomerado{
    QStringLiteral("sp_ReemplazarUsrs_import_SinConglomerado"), kParamUsuario,
    [](Conexion& c, const Valores& v) {
        return transferir(c, personas(ModoPersonas::SinConglomerado).reemplazar, {v.valor(u"Usuario")});
    },
    true};
const Definicion kReemplazarUsrsTodos{
    QStringLiteral("sp_ReemplazarUsrsTodos_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) { return transferir(c, personas(ModoPersonas::Todos).reemplazar, {v.valor(u"Usuario")}); },
    true};
const Definicion kReemplazarUsrsSegSoc{
    QStringLiteral("sp_ReemplazarUsrsSegSoc_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) {
        return transferir(c, personas(ModoPersonas::SeguridadSocial).reemplazar, {v.valor(u"Usuario")});
    },
    true};
const Definicion kInsertarUsrs{
    QStringLiteral("sp_InsertarUsrs_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) { return transferir(c, personas(ModoPersonas::Todos).insertar, {v.valor(u"Usuario")}); },
    true};

// ---------------------------------------------------------------- doses

const QStringList kClaveDosis{"strNumDoc", "strCodTipoId", "strCodVacuna", "strCodTipoApli", "intValorApli"};

const Transferencia& historias()
{
    static const Transferencia t = transferencia(kHistoria, claveSimple(kClaveDosis),
                                                 menos(columnasStaging(kHistoria), kClaveDosis), kDelUsuario);
    return t;
}

const Definicion kReemplazarHis{
    QStringLiteral("sp_ReemplazarHis_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) { return transferir(c, historias().reemplazar, {v.valor(u"Usuario")}); }, true};
const Definicion kInsertarHis{
    QStringLiteral("sp_InsertarHis_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) { return transferir(c, historias().insertar, {v.valor(u"Usuario")}); }, true};

// ---------------------------------------------------------------- applied-dose summary

// The key of a dose-summary row without the institution, which each level
// compares in its own way. Ethnicity, population group and sector may be empty
// (NULL): there NULL matches NULL. They come last in the summary's unique index,
// so a staged row still finds its stored row through the index; an empty
// insurer or regime is staged as '' by the import, so it compares as it is.
const QList<ColumnaClave> kClaveResumenSinInstitucion{
    {"strCodPais"},        {"strCodRegion"},      {"strCodDepto"},       {"strCodSubReg"},
    {"strCodMpio"},        {"strCodAdmin"},
    {"strCodTipoUsr"},     {"intAñoResVac"},      {"intMesResVac"},
    {"strCodPais_Usrs"},   {"strCodDepto_Usrs"},  {"strCodMpio_Usrs"},   {"strCodVacuna"},
    {"strCodTipoApli"},    {"intNumApli"},        {"strCodGredad"},      {"logAutomatico"},
    {"strCodRegion_Usrs"}, {"strCodSubReg_Usrs"}, {"strCodEtnia", Comparacion::NuloComoValor},
    {"strCodGrupoPob", Comparacion::NuloComoValor}, {"strSector", Comparacion::NuloComoValor},
};

QString sinInstitucionEn(const QString& alias)
{
    return QStringLiteral("(%1.strCodPrestador IS NULL OR TRIM(%1.strCodPrestador) = '')").arg(alias);
}

// The staged row `i` stands for the permanent row `r`.
QString mismaClaveResumen(const Dialecto& d, const QString& r, const QString& i, bool conInstitucion)
{
    QString s = mismaFila(r, i, kClaveResumenSinInstitucion) + QStringLiteral(" AND ");
    if (conInstitucion)
        // The stored institution as the summary's unique index holds it, so that a
        // staged row finds its stored row in one look-up of that index and not by
        // reading every row of the institution's month. The staged row names an
        // institution here, so a stored NULL matches it neither way.
        s += QStringLiteral("COALESCE(%1.strCodPrestador, '') = %2")
                 .arg(r, d.sinAfinidad(i + QStringLiteral(".strCodPrestador")));
    else
        s += sinInstitucionEn(r);
    return s;
}

// The user's staged rows of the period at that level: user, first and last year,
// first and last year*100+month (five values bound).
QString stagedDelPeriodo(const QString& i, bool conInstitucion)
{
    QString s = QStringLiteral("%1.strGUI = ? AND %1.intAñoResVac BETWEEN ? AND ? AND "
                               "%1.intAñoResVac * 100 + %1.intMesResVac BETWEEN ? AND ? AND ")
                    .arg(i);
    s += conInstitucion ? QStringLiteral("NOT ") + sinInstitucionEn(i) : sinInstitucionEn(i);
    return s;
}

Transferencia transferenciaDosis(const Dialecto& d, bool conInstitucion)
{
    Transferencia s;
    // Driven by the staged rows, each finding its stored row through the key's index.
    s.reemplazar = QStringLiteral("UPDATE ") + kDosis +
                   QStringLiteral(" SET lngTotAplicadas = i.lngTotAplicadas FROM ") + importDe(kDosis) +
                   QStringLiteral(" i WHERE ") + stagedDelPeriodo(QStringLiteral("i"), conInstitucion) +
                   QStringLiteral(" AND ") + mismaClaveResumen(d, kDosis, QStringLiteral("i"), conInstitucion);

    QStringList columnas;
    for (const ColumnaClave& k : kClaveResumenSinInstitucion)
        columnas << k.columna;
    columnas.insert(5, QStringLiteral("strCodPrestador"));
    columnas << QStringLiteral("lngTotAplicadas");
    QStringList origen;
    for (const QString& c : columnas)
        origen << (c == QLatin1String("strCodPrestador") && !conInstitucion ? QStringLiteral("NULL")
                                                                             : QStringLiteral("i.") + c);
    s.insertar = QStringLiteral("INSERT INTO ") + kDosis + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
                 QStringLiteral(") SELECT ") + origen.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                 importDe(kDosis) + QStringLiteral(" i WHERE ") + stagedDelPeriodo(QStringLiteral("i"), conInstitucion) +
                 QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + kDosis + QStringLiteral(" r WHERE ") +
                 mismaClaveResumen(d, QStringLiteral("r"), QStringLiteral("i"), conInstitucion) + QStringLiteral(")");
    return s;
}

const Transferencia& dosis(const Conexion& c, bool conInstitucion)
{
    static const Transferencia porMotor[2][2] = {
        {transferenciaDosis(Dialecto(kMotorEscritorio), false), transferenciaDosis(Dialecto(kMotorEscritorio), true)},
        {transferenciaDosis(Dialecto(kMotorServidor), false), transferenciaDosis(Dialecto(kMotorServidor), true)},
    };
    return porMotor[c.esServidor() ? 1 : 0][conInstitucion ? 1 : 0];
}

QVariantList periodo(const Valores& v)
{
    const int anoIni = v.entero(u"AñoIni"), anoFin = v.entero(u"AñoFin");
    return {v.valor(u"Usuario"), anoIni, anoFin, anoIni * 100 + v.entero(u"MesIni"), anoFin * 100 + v.entero(u"MesFin")};
}

const QList<Parametro> kParamPeriodo{texto("Usuario", 50), entero("AñoIni"), entero("AñoFin"), entero("MesIni"),
                                     entero("MesFin")};

const Definicion kReemplazarDosis{
    QStringLiteral("sp_ReemplazarDosis_import"), kParamPeriodo,
    [](Conexion& c, const Valores& v) { return transferir(c, dosis(c, true).reemplazar, periodo(v)); }, true};
const Definicion kInsertarDosis{
    QStringLiteral("sp_InsertarDosis_import"), kParamPeriodo,
    [](Conexion& c, const Valores& v) { return transferir(c, dosis(c, true).insertar, periodo(v)); }, true};
const Definicion kReemplazarDosisMpio{
    QStringLiteral("sp_ReemplazarDosis_import_mpio"), kParamPeriodo,
    [](Conexion& c, const Valores& v) { return transferir(c, dosis(c, false).reemplazar, periodo(v)); }, true};
const Definicion kInsertarDosisMpio{
    QStringLiteral("sp_InsertarDosis_import_mpio"), kParamPeriodo,
    [](Conexion& c, const Valores& v) { return transferir(c, dosis(c, false).insertar, periodo(v)); }, true};

// ---------------------------------------------------------------- movement and completed schedules

// The movement summaries' key (their unique index). The closed flag is not a
// total: the files always carry it false, and a stored row keeps its own.
const Transferencia& movimiento(const QString& tabla)
{
    const auto hacer = [](const QString& t, const QString& sufijo, const QString& producto) {
        const QList<ColumnaClave> clave{{"strCodPrestador", Comparacion::Institucion},
                                        {QStringLiteral("intAñoRes") + sufijo},
                                        {QStringLiteral("intMesRes") + sufijo},
                                        {QStringLiteral("strCod") + producto},
                                        {QStringLiteral("strTipo") + producto},
                                        {"logAutomatico"},
                                        {"strCodPais"},
                                        {"strCodRegion"},
                                        {"strCodDepto"},
                                        {"strCodSubReg"},
                                        {"strCodMpio"}};
        return transferencia(t, clave,
                             {"lngSaldo_Ant", "lngEntradas", "lngDistribuidas", "lngAplicadas", "lngPerdidas",
                              "lngSaldo_Act"},
                             kDelUsuario);
    };
    static const Transferencia biol = hacer(kBiol, QStringLiteral("Biol"), QStringLiteral("Biol"));
    static const Transferencia jer = hacer(kJer, QStringLiteral("Jer"), QStringLiteral("Jer"));
    return tabla == kBiol ? biol : jer;
}

const Transferencia& esquemasTerminados()
{
    static const Transferencia t = [] {
        QList<ColumnaClave> clave;
        for (const QString& c : menos(columnasStaging(kEsqTer), {"lngTotal"})) {
            Comparacion k = Comparacion::Igual;
            if (c == QLatin1String("strCodPrestador"))
                k = Comparacion::Institucion;
            else if (c == QLatin1String("strCodTipoUsr") || c == QLatin1String("strCodAdmin") ||
                     c == QLatin1String("strCodEtnia") || c == QLatin1String("strCodGrupoPob"))
                k = Comparacion::NuloComoValor;
            clave << ColumnaClave{c, k};
        }
        return transferencia(kEsqTer, clave, {"lngTotal"}, kDelUsuario);
    }();
    return t;
}

const Definicion kReemplazarBiol{
    QStringLiteral("sp_ReemplazarBiol_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) { return transferir(c, movimiento(kBiol).reemplazar, {v.valor(u"Usuario")}); }, true};
const Definicion kInsertarBiol{
    QStringLiteral("sp_InsertarBiol_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) { return transferir(c, movimiento(kBiol).insertar, {v.valor(u"Usuario")}); }, true};
const Definicion kReemplazarJer{
    QStringLiteral("sp_ReemplazarJer_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) { return transferir(c, movimiento(kJer).reemplazar, {v.valor(u"Usuario")}); }, true};
const Definicion kInsertarJer{
    QStringLiteral("sp_InsertarJer_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) { return transferir(c, movimiento(kJer).insertar, {v.valor(u"Usuario")}); }, true};
const Definicion kReemplazarEsq{
    QStringLiteral("sp_ReemplazarEsq_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) { return transferir(c, esquemasTerminados().reemplazar, {v.valor(u"Usuario")}); },
    true};
const Definicion kInsertarEsq{
    QStringLiteral("sp_InsertarEsq_import"), kParamUsuario,
    [](Conexion& c, const Valores& v) { return transferir(c, esquemasTerminados().insertar, {v.valor(u"Usuario")}); },
    true};

}  // namespace

void procedimientos::definicionesImportacion(QList<const Definicion*>& d)
{
    d << &kReemplazarUsrsSinConglomerado << &kReemplazarUsrsTodos << &kReemplazarUsrsSegSoc << &kInsertarUsrs
      << &kReemplazarHis << &kInsertarHis << &kReemplazarDosis << &kInsertarDosis << &kReemplazarDosisMpio
      << &kInsertarDosisMpio << &kReemplazarBiol << &kInsertarBiol << &kReemplazarJer << &kInsertarJer
      << &kReemplazarEsq << &kInsertarEsq;
}

// ---------------------------------------------------------------- typed entry points

#define VK_IMPORT_USUARIO(nombre, def) \
    bool nombre(const QString& Usuario) { return ejecutar(def, {Usuario}); }
VK_IMPORT_USUARIO(sp_ReemplazarUsrs_import_SinConglomerado, kReemplazarUsrsSinConglomerado)
VK_IMPORT_USUARIO(sp_ReemplazarUsrsTodos_import, kReemplazarUsrsTodos)
VK_IMPORT_USUARIO(sp_ReemplazarUsrsSegSoc_import, kReemplazarUsrsSegSoc)
VK_IMPORT_USUARIO(sp_InsertarUsrs_import, kInsertarUsrs)
VK_IMPORT_USUARIO(sp_ReemplazarHis_import, kReemplazarHis)
VK_IMPORT_USUARIO(sp_InsertarHis_import, kInsertarHis)
VK_IMPORT_USUARIO(sp_ReemplazarBiol_import, kReemplazarBiol)
VK_IMPORT_USUARIO(sp_InsertarBiol_import, kInsertarBiol)
VK_IMPORT_USUARIO(sp_ReemplazarJer_import, kReemplazarJer)
VK_IMPORT_USUARIO(sp_InsertarJer_import, kInsertarJer)
VK_IMPORT_USUARIO(sp_ReemplazarEsq_import, kReemplazarEsq)
VK_IMPORT_USUARIO(sp_InsertarEsq_import, kInsertarEsq)
#undef VK_IMPORT_USUARIO

#define VK_IMPORT_PERIODO(nombre, def)                                                              \
    bool nombre(const QString& Usuario, int AnoIni, int AnoFin, int MesIni, int MesFin)             \
    {                                                                                               \
        return ejecutar(def, {Usuario, AnoIni, AnoFin, MesIni, MesFin});                            \
    }
VK_IMPORT_PERIODO(sp_ReemplazarDosis_import, kReemplazarDosis)
VK_IMPORT_PERIODO(sp_InsertarDosis_import, kInsertarDosis)
VK_IMPORT_PERIODO(sp_ReemplazarDosis_import_mpio, kReemplazarDosisMpio)
VK_IMPORT_PERIODO(sp_InsertarDosis_import_mpio, kInsertarDosisMpio)
#undef VK_IMPORT_PERIODO

bool transferirDosisImport(const QString& Usuario, int AnoIni, int AnoFin, int MesIni, int MesFin,
                           bool conInstitucion)
{
    if (Usuario.size() > 50)
        return rechazar(QStringLiteral("El valor del parámetro Usuario excede su tamaño (50 caracteres)"));
    const QVariantList p{Usuario, AnoIni, AnoFin, AnoIni * 100 + MesIni, AnoFin * 100 + MesFin};
    const Transferencia& t = dosis(gConexion, conInstitucion);
    // The replace changes totals only, never a key, so the insert finds the same
    // keys missing whether it runs after the replace or beside it in one statement.
    return porIndice(gConexion, [&] { return Dialecto::ejecutarJuntas(t.reemplazar, p, t.insertar, p); });
}

}  // namespace vk
