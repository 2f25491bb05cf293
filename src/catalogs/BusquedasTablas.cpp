// The generic look-ups of the reference-table engine.
#include "ModActuali_tblBasicas.h"

#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "GlobalesCatalogos.h"
#include "ModGeneral.h"

#include <vector>

namespace vk {

namespace {

bool mismoNombre(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The WHERE clause of a look-up and its values. `posible` is false when a value
// cannot equal its column (a number column given a text that is no number), so the
// look-up answers "none" on both engines without asking the database.
struct Donde {
    QString sql;
    QVariantList valores;
    bool posible = true;
    const Tabla* tabla = nullptr;
    QList<const Columna*> columnas;  // of the conditions used, in order
};

QVariant valorComparable(const Columna& c, const QVariant& valor, bool& posible)
{
    const QVariant dato = valor.isValid() && !valor.isNull() ? valor : QVariant(QString());
    const QVariant v = valorParaColumna(c, dato);
    switch (c.tipo) {
    case TipoColumna::Entero:
    case TipoColumna::Largo:
    case TipoColumna::Autonumerico:
    case TipoColumna::Real:
    case TipoColumna::Moneda:
    case TipoColumna::Logico:
        if (v.typeId() == QMetaType::QString)
            posible = false;
        break;
    case TipoColumna::Texto:
    case TipoColumna::Memo:
        break;
    }
    return v;
}

// The conditions end at the first one whose column is empty; at least one is needed.
std::optional<Donde> condicionesSql(const QString& tabla, const Condiciones& condiciones)
{
    const Tabla* t = buscarTabla(tabla);
    if (!t) {
        tablaRegistrada(tabla);
        return std::nullopt;
    }
    Donde d;
    d.tabla = t;
    QStringList partes;
    for (const Condicion& c : condiciones) {
        if (c.columna.trimmed().isEmpty())
            break;
        const auto col = columnaRegistrada(tabla, c.columna);
        if (!col)
            return std::nullopt;
        partes.append(*col + QStringLiteral(" = ?"));
        d.columnas.append(t->columna(*col));
        d.valores.append(valorComparable(*d.columnas.last(), c.valor, d.posible));
    }
    if (partes.isEmpty()) {
        Err().fijar(ClaseError::Sintaxis, QStringLiteral("La búsqueda en %1 no tiene condición").arg(tabla));
        return std::nullopt;
    }
    d.sql = QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
    return d;
}

// SELECT <columna> AS <alias>[, extra] FROM tabla WHERE …: the first row's first
// (and, with `extra`, second) value, or nothing when no row comes.
// A window asks the same few look-ups by code over and over (a person's load asks
// eight): the statement written for a table, column and condition columns as the
// caller names them is kept, with the columns its values are converted for. Only
// names found in the schema are kept; any other is checked (and refused) each time.
// The kept statements are found by comparing the names asked for (no key is built),
// and the row is read in place by position.
struct LecturaEscrita {
    QString tablaPedida, columnaPedida, alias, extra;
    QStringList condicionesPedidas;
    QString sql;
    const Tabla* tabla = nullptr;
    QList<const Columna*> columnas;
};

struct Leido {
    QString primero, segundo;
};

std::optional<Leido> leerValor(const QString& tabla, const QString& columna, const QString& alias,
                               const QString& extra, const Condiciones& condiciones, bool& ok)
{
    ok = false;
    thread_local std::vector<LecturaEscrita> escritas;
    qsizetype usadas = 0;
    while (usadas < condiciones.size() && !condiciones[usadas].columna.trimmed().isEmpty())
        ++usadas;
    const LecturaEscrita* e = nullptr;
    for (const LecturaEscrita& k : escritas) {
        if (k.condicionesPedidas.size() != usadas || k.tablaPedida != tabla || k.columnaPedida != columna ||
            k.alias != alias || k.extra != extra)
            continue;
        qsizetype i = 0;
        while (i < usadas && k.condicionesPedidas[i] == condiciones[i].columna)
            ++i;
        if (i == usadas) {
            e = &k;
            break;
        }
    }
    if (!e) {
        const auto t = tablaRegistrada(tabla);
        const auto col = t ? columnaRegistrada(*t, columna) : std::nullopt;
        if (!col)
            return std::nullopt;
        const auto d = condicionesSql(*t, condiciones);
        if (!d)
            return std::nullopt;
        QStringList pedidas;
        for (qsizetype i = 0; i < usadas; ++i)
            pedidas.append(condiciones[i].columna);
        escritas.push_back({tabla, columna, alias, extra, pedidas,
                            QStringLiteral("SELECT ") + *col + QStringLiteral(" AS ") + alias + extra +
                                QStringLiteral(" FROM ") + *t + d->sql,
                            d->tabla, d->columnas});
        e = &escritas.back();
    }
    QVariantList valores;
    valores.reserve(usadas);
    bool posible = true;
    for (qsizetype i = 0; i < usadas; ++i)
        valores.append(valorComparable(*e->columnas[i], condiciones[i].valor, posible));
    gSQL = e->sql;
    ok = true;
    if (!posible)
        return std::nullopt;
    std::optional<Leido> leido;
    const bool dos = !extra.isEmpty();
    ok = gConexion.recorrerCursor(e->sql, valores, [&](const FilaCursor& f) {
        leido = Leido{f.texto(0), dos ? f.texto(1) : QString()};
        return false;
    });
    return ok ? leido : std::nullopt;
}

}  // namespace

QString TraerCodigo(const QString& tabla, const QString& columnaCodigo, const Condiciones& condiciones)
{
    bool ok = false;
    const auto f = leerValor(tabla, columnaCodigo, QStringLiteral("CODIGO"), {}, condiciones, ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModActualizar_tblBasicas(TraerCodigo)"));
        return {};
    }
    return f ? f->primero : QString();
}

QString TraerNombre(const QString& tabla, const QString& columnaNombre, const Condiciones& condiciones)
{
    gCodZona.clear();
    const bool localidades = mismoNombre(tabla.trimmed(), "tblLocalidades");
    bool ok = false;
    const auto f = leerValor(tabla, columnaNombre, QStringLiteral("NOMBRE"),
                             localidades ? QStringLiteral(", strCodTipoLocal AS TIPOLOCAL") : QString(),
                             condiciones, ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModActualizar_tblBasicas(TraerNombre)"));
        return {};
    }
    if (!f)
        return {};
    if (localidades)
        gCodTipoLocal = f->segundo;
    return f->primero;
}

std::optional<Fila> BuscarDato(const QString& tabla, const Condiciones& condiciones, bool* ok)
{
    bool bien = false;
    std::optional<Fila> fila;
    if (const auto t = tablaRegistrada(tabla)) {
        if (const auto d = condicionesSql(*t, condiciones)) {
            const QString sql = QStringLiteral("SELECT * FROM ") + *t + d->sql;
            gSQL = sql;
            bien = true;
            if (d->posible)
                fila = gConexion.primeraFila(sql, d->valores, &bien);
        }
    }
    if (ok)
        *ok = bien;
    return bien ? fila : std::nullopt;
}

bool ExisteDato(const QString& tabla, const Condiciones& condiciones)
{
    bool ok = false;
    const auto f = BuscarDato(tabla, condiciones, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModActualizar_tblBasicas(ExisteDato)"));
        return false;
    }
    if (!f)
        return false;
    TraerDatosRegistro(tabla.trimmed(), *f);
    return true;
}

void TraerDatosRegistro(const QString& tabla, const Fila& fila)
{
    auto codigoNombre = [&](QStringView codigo, QStringView nombre) {
        gDatoCodigo = fila.texto(codigo);
        gDatoNombre = fila.texto(nombre);
    };
    if (mismoNombre(tabla, "Usuarios")) {
        // The stored password (a hash) stays in the database.
        gDatoCodigo.clear();
        gDatoNombre = fila.texto(u"NombreUsuario");
        gDatoAdicional1 = fila.texto(u"NombreCompleto");
        gDatoAdicional2 = fila.texto(u"strCodPerfil");
    } else if (mismoNombre(tabla, "tblGruposEdadXVac")) {
        gDatoCodigo = fila.logico(u"logResumen") ? QStringLiteral("True") : QStringLiteral("False");
        gDatoNombre = fila.logico(u"logOtrosProp") ? QStringLiteral("True") : QStringLiteral("False");
    } else if (mismoNombre(tabla, "tblRegiones")) {
        codigoNombre(u"strCodRegion", u"strNomRegion");
    } else if (mismoNombre(tabla, "tblDeptos")) {
        codigoNombre(u"strCodDepto", u"strNomDepto");
    } else if (mismoNombre(tabla, "tblSubReg")) {
        codigoNombre(u"strCodSubReg", u"strNomSubReg");
    } else if (mismoNombre(tabla, "tblMpios")) {
        codigoNombre(u"strCodMpio", u"strNomMpio");
    } else if (mismoNombre(tabla, "tblAreas")) {
        codigoNombre(u"strCodArea", u"strNomArea");
    } else if (mismoNombre(tabla, "tblLocalidades")) {
        codigoNombre(u"strCodLocali", u"strNomLocali");
        gDatoAdicional1 = fila.texto(u"strCodTipolocal");
    } else if (mismoNombre(tabla, "tblEntidadesAdmin")) {
        codigoNombre(u"strCodAdmin", u"strNomAdmin");
    }
}

bool ExisteEsquemaVac(const QString& codVacuna, const QString& tipoApli, int numero, EdadesEsquema* edades)
{
    bool ok = true;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT intEdad_I, strMedida_Edad_I, intEdad_F, strMedida_Edad_F FROM tblEsquemasVac "
                       "WHERE strCodVacuna = ? AND strCodTipoApli = ? AND intValorApli = ?"),
        {codVacuna, tipoApli, numero}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModActualizar_tblBasicas(ExisteEsquemaVac)"));
        return false;
    }
    if (!f)
        return false;
    if (edades) {
        edades->edadIni = int(f->entero(u"intEdad_I"));
        edades->medidaIni = f->texto(u"strMedida_Edad_I");
        edades->edadFin = int(f->entero(u"intEdad_F"));
        edades->medidaFin = f->texto(u"strMedida_Edad_F");
    }
    return true;
}

bool ExisteRangoRiesgo(const QString& codVacuna, const QString& codGrupoEdad, const QString& tipoApli, int numero)
{
    bool ok = true;
    const auto f = gConexion.primeraFila(
        QStringLiteral("SELECT strcodVacuna FROM tblRiesgos_Rangos WHERE strcodVacuna = ? AND strCodGrupoEdad = ? "
                       "AND strCodTipoapli = ? AND intNumApli = ?"),
        {codVacuna, codGrupoEdad, tipoApli, numero}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModActualizar_tblBasicas(ExisteRangoRiesgo)"));
        return false;
    }
    return f.has_value();
}

}  // namespace vk
