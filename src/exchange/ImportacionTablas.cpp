#include "ImportacionTablas.h"

#include "Codificacion.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "Mantenimiento.h"
#include "ModGeneral.h"
#include "ServiciosDominio.h"
#include "Transacciones.h"
#include "UsuarioVacunacion.h"
#include "procedimientos/TablasImportacion.h"

#include <QStringDecoder>
#include <optional>

namespace vk::ModImportacionTablas {

qint32 gLineasLeidas = 0;

const char* const kMotivoEstructura =
    "Registro duplicado o La estructura de este registro es incorrecta o No coinciden los tipos de datos";
const char* const kMotivoRelacion = "Posiblemente existen datos no relacionados";

QString MensajeEstructura()
{
    return QStringLiteral("El archivo plano que está intentando importar, no contiene la estructura adecuada\n"
                          "Recuerde que a partir de la versión 2.7.0. cambiaron las estructuras para importar: \n"
                          "Usuarios, Historias y Resumenes mensuales de Dosis aplicadas y Esquemas terminados");
}

// ---------------------------------------------------------------- reading

QString DecodificarArchivo(const QByteArray& bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (!utf8.hasError())
        return texto;
    return desdeWindows1252(bytes);
}

QStringList LineasDe(const QString& texto)
{
    QStringList lineas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lineas << texto.mid(inicio, i - inicio);
        if (c == u'\r' && i + 1 < n && texto.at(i + 1) == u'\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        lineas << texto.mid(inicio);
    return lineas;
}

QStringList CamposDe(const QString& linea)
{
    return linea.split(QLatin1Char(','));
}

// ---------------------------------------------------------------- targets

namespace {

QString filtroDe(const QString& prefijoTxt, const QString& prefijoCsv)
{
    return QStringLiteral("Archivos de texto (%1*.txt);;Todos los archivos (*.*);;CSV(delimitado por comas) (%2*.csv)")
        .arg(prefijoTxt, prefijoCsv);
}

struct Definicion {
    const char* tabla;
    const char* titulo;
    const char* txt;  // file-name prefixes of the filter; nullptr: the common filter
    const char* csv;
    Regla regla;
};

const Definicion kDefiniciones[] = {
    {"tblUsuarios", "usuarios ", "U", "U", Regla::Insertar},
    {"tblUsuarios_Resp", "Responsables de usuarios ", "RU", "RU", Regla::Insertar},
    {"tblHistoria_Vac", "historias ", "H", "H", Regla::Insertar},
    {"tblResumenVacXVac", "dosis aplicadas", nullptr, nullptr, Regla::Insertar},
    {"tblResumen_MoviXBiol", "movimiento por biológicos", nullptr, nullptr, Regla::Insertar},
    {"tblResumen_MoviXJer", "movimiento por Jeringas", nullptr, nullptr, Regla::Insertar},
    {"tblResumen_EsqTer", "Esquemas terminados", nullptr, nullptr, Regla::Insertar},
    {"tblPoblacion", "población", "PO", "P", Regla::Poblacion},
    {"tblProgramacion", "programación", "PR", "PP", Regla::Programacion},
    {"tblLocalidades", "localidades", "L", "L", Regla::Insertar},
    {"tblAreas", "areas", "A", "A", Regla::Insertar},
    {"tblcaractpais", "puntos de paises", nullptr, nullptr, Regla::Puntos},
    {"tblcaractreg", "puntos de regiones", nullptr, nullptr, Regla::Puntos},
    {"tblcaractdepto", "puntos de departamentos", nullptr, nullptr, Regla::Puntos},
    {"tblcaractsubreg", "puntos de subregiones", nullptr, nullptr, Regla::Puntos},
    {"tblcaractmpio", "puntos de municipios", nullptr, nullptr, Regla::Puntos},
    {"tblcaractlocali", "puntos de localidades", nullptr, nullptr, Regla::Puntos},
    {"tblcaractarea", "puntos de areas", nullptr, nullptr, Regla::Puntos},
    {"tblEquiFrio", "equipos de red de frío", nullptr, nullptr, Regla::Equipos},
    {"tblmeditempint", "temperaturas de red de frío", nullptr, nullptr, Regla::Lecturas},
    {"tblPrestador", "IPS", nullptr, nullptr, Regla::Insertar},
    {"tblCoberturas_Prog", "Series cronológicas", nullptr, nullptr, Regla::Insertar},
    {"tblKardeencabeinst", "encabezados de insumos", nullptr, nullptr, Regla::Insertar},
    {"tblKardMoviInst", "movimientos de insumos", nullptr, nullptr, Regla::Insertar},
    {"tblProcesos", "Procesos", nullptr, nullptr, Regla::Insertar},
    {"tblProcesosXPerfil", "Procesos x Perfil", nullptr, nullptr, Regla::Insertar},
    {"tblEntidadesAdmin", "Administradoras", nullptr, nullptr, Regla::Insertar},
    {"tblRegimenXEPS", "Regimenes x Administradora", nullptr, nullptr, Regla::Insertar},
};

// The staged summaries: file prefix and the position of logAutomatico.
struct Resumen {
    const char* tabla;
    const char* prefijo;
    int forzada;
};
const Resumen kResumenes[] = {{"tblResumenVacXVac", "VAC", 18},
                              {"tblResumen_MoviXBiol", "SAL", 16},
                              {"tblResumen_MoviXJer", "JER", 16},
                              {"tblResumen_EsqTer", "ETM", 17}};

bool tieneEscalonada(const QString& t)
{
    return t == QLatin1String("tblUsuarios") || t == QLatin1String("tblHistoria_Vac") ||
           t == QLatin1String("tblResumenVacXVac") || t == QLatin1String("tblResumen_MoviXBiol") ||
           t == QLatin1String("tblResumen_MoviXJer") || t == QLatin1String("tblResumen_EsqTer");
}

}  // namespace

DestinoImportacion DestinoDe(const QString& tabla, const QString& mes, const QString& ano)
{
    DestinoImportacion d;
    d.tabla = tabla.endsWith(QLatin1String("_import")) ? tabla.chopped(7) : tabla;
    d.escalonada = tieneEscalonada(d.tabla);
    d.receptora = d.escalonada ? d.tabla + QStringLiteral("_import") : d.tabla;
    d.kardex = d.tabla == QLatin1String("tblKardeencabeinst");
    d.titulo = QStringLiteral("Seleccione el archivo de ");
    d.filtro = filtroDe(QString(), QString());
    for (const Definicion& x : kDefiniciones) {
        if (d.tabla != QLatin1String(x.tabla))
            continue;
        d.regla = x.regla;
        d.titulo += QString::fromUtf8(x.titulo);
        if (x.txt)
            d.filtro = filtroDe(QString::fromLatin1(x.txt), QString::fromLatin1(x.csv));
    }
    if (d.tabla == QLatin1String("tblPoblacion")) {
        d.titulo = QStringLiteral("población");
        d.filtro = QStringLiteral("Archivos de texto (PO*.txt PA*.txt);;Todos los archivos (*.*);;"
                                  "CSV(delimitado por comas) (P*.csv)");
    }
    for (const Resumen& r : kResumenes)
        if (d.tabla == QLatin1String(r.tabla)) {
            d.posicionForzada = r.forzada;
            d.disposicion = Disposicion::Resumenes;
            const QString p = QString::fromLatin1(r.prefijo) + mes + ano;
            d.filtro = filtroDe(p, p);
        }
    if (d.regla == Regla::Poblacion || d.regla == Regla::Programacion || d.regla == Regla::Puntos)
        d.disposicion = Disposicion::Reemplazos;
    return d;
}

// ---------------------------------------------------------------- the run

namespace {

bool esTexto(const Columna& c)
{
    return c.tipo == TipoColumna::Texto || c.tipo == TipoColumna::Memo;
}

bool tieneControl(const QString& v)
{
    for (const QChar c : v)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// A field as its column takes it: a text as it stands; a number or a boolean empty
// or blank as NULL; nothing when the value does not fit the column.
std::optional<QVariant> valorDe(const Columna& c, const QString& campo)
{
    if (esTexto(c)) {
        if (tieneControl(campo) || (c.tipo == TipoColumna::Texto && c.largo > 0 && campo.size() > c.largo))
            return std::nullopt;
        return QVariant(campo);
    }
    const QString t = campo.trimmed();
    if (t.isEmpty())
        return QVariant();
    bool ok = false;
    switch (c.tipo) {
    case TipoColumna::Entero:
    case TipoColumna::Largo: {
        const qlonglong n = t.toLongLong(&ok);
        const qlonglong limite = c.tipo == TipoColumna::Entero ? 32767 : 2147483647LL;
        if (!ok || n > limite || n < -limite - 1)
            return std::nullopt;
        return QVariant(n);
    }
    case TipoColumna::Real:
    case TipoColumna::Moneda: {
        const double d = t.toDouble(&ok);
        if (!ok || !qIsFinite(d))
            return std::nullopt;
        return QVariant(d);
    }
    case TipoColumna::Logico:
        if (t == QLatin1String("0"))
            return QVariant(false);
        if (t == QLatin1String("1"))
            return QVariant(true);
        return std::nullopt;
    default: return QVariant(t);
    }
}

// A staged value kept until its bulk load: a text as a place in its line's UTF-8
// bytes, a whole number (a yes/no as 1 or 0), a real number, NULL, or the user tag.
struct ValorEscalonado {
    enum Tipo : quint8 { Nulo, Texto, Entero, Real, Etiqueta };
    union {
        qint64 n = 0;  // Entero: the number; Texto: where it starts in the line
        double real;   // Real
    };
    qint32 largo = 0;  // Texto: its bytes
    Tipo tipo = Nulo;
};

bool esEspacio(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The characters of a UTF-8 text as a QString counts them (two for one outside the
// basic plane).
qsizetype largoUtf16(QByteArrayView v)
{
    qsizetype n = 0;
    for (const char c : v) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80)
            n += b >= 0xF0 ? 2 : 1;
    }
    return n;
}

// A field, read in place from the line's UTF-8 bytes, as its column takes it: what
// valorDe gives for the same field as a text. Nothing when the value does not fit
// the column.
std::optional<ValorEscalonado> valorEnSitio(const Columna& c, QByteArrayView campo, qsizetype inicio)
{
    ValorEscalonado v;
    if (esTexto(c)) {
        // UTF-8 never holds a byte below 0x80 inside a longer character: the control
        // characters are found byte by byte.
        for (const char b : campo)
            if (static_cast<unsigned char>(b) < 0x20 || b == 0x7F)
                return std::nullopt;
        if (c.tipo == TipoColumna::Texto && c.largo > 0 && campo.size() > c.largo && largoUtf16(campo) > c.largo)
            return std::nullopt;
        v.tipo = ValorEscalonado::Texto;
        v.n = inicio;
        v.largo = qint32(campo.size());
        return v;
    }
    for (const char b : campo)
        if (static_cast<unsigned char>(b) >= 0x80) {
            // Beyond ASCII (a blank of another kind, a digit of another script): read as text.
            const std::optional<QVariant> x = valorDe(c, QString::fromUtf8(campo));
            if (!x)
                return std::nullopt;
            if (x->typeId() == QMetaType::Double) {
                v.tipo = ValorEscalonado::Real;
                v.real = x->toDouble();
            } else if (!x->isNull()) {
                v.tipo = ValorEscalonado::Entero;
                v.n = x->typeId() == QMetaType::Bool ? (x->toBool() ? 1 : 0) : x->toLongLong();
            }
            return v;
        }
    qsizetype a = 0, z = campo.size();
    while (a < z && esEspacio(campo[a]))
        ++a;
    while (z > a && esEspacio(campo[z - 1]))
        --z;
    const QByteArrayView t = campo.sliced(a, z - a);
    if (t.isEmpty())
        return v;
    v.tipo = ValorEscalonado::Entero;
    switch (c.tipo) {
    case TipoColumna::Entero:
    case TipoColumna::Largo: {
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        const qlonglong limite = c.tipo == TipoColumna::Entero ? 32767 : 2147483647LL;
        if (!ok || n > limite || n < -limite - 1)
            return std::nullopt;
        v.n = n;
        return v;
    }
    case TipoColumna::Real:
    case TipoColumna::Moneda: {
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok || !qIsFinite(d))
            return std::nullopt;
        v.tipo = ValorEscalonado::Real;
        v.real = d;
        return v;
    }
    case TipoColumna::Logico:
        if (t == "0" || t == "1") {
            v.n = t == "1" ? 1 : 0;
            return v;
        }
        return std::nullopt;
    default: return std::nullopt;
    }
}

// The first 100 characters of a line (never half of one), control characters as blanks.
QString textoRechazo(const QString& linea)
{
    QString r = izquierdaEntera(linea, 100);
    for (QChar& c : r)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    return r;
}

QString fechaSinCeros(const QDate& f)
{
    return QStringLiteral("%1/%2/%3").arg(f.year()).arg(f.month()).arg(f.day());
}

// The key positions of a replacing or checked target (fields of the line).
QList<int> clave(const DestinoImportacion& d, int columnas)
{
    switch (d.regla) {
    case Regla::Poblacion: return {0, 1, 2, 3, 4, 5, 6, 7, 12, 13};
    case Regla::Programacion: return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    case Regla::Puntos: {
        QList<int> k;
        for (int i = 0; i < columnas - 3; ++i)
            k << i;
        return k;
    }
    case Regla::Equipos: return {0, 1};
    case Regla::Lecturas: return {0, 1, 2, 3, 4, 11};
    case Regla::Insertar:
        // Movements have no unique key of their own: the same consecutive of the same
        // lot is the same movement.
        if (d.tabla == QLatin1String("tblKardMoviInst"))
            return {0, 1, 2, 13, 11};
        return {};
    }
    return {};
}

// "col = ?" for a key column; texts of blanks equal the empty text and NULL.
QString condicionClave(const Columna& c, const QVariant& v, QVariantList& valores)
{
    if (esTexto(c)) {
        valores << v.toString().trimmed();
        return QStringLiteral("COALESCE(TRIM(") + c.nombre + QStringLiteral("), '') = ?");
    }
    if (v.isNull())
        return c.nombre + QStringLiteral(" IS NULL");
    valores << v;
    return c.nombre + QStringLiteral(" = ?");
}

bool grave(ClaseError c)
{
    return c == ClaseError::TiempoAgotado || c == ClaseError::Bloqueo || c == ClaseError::TablaInexistente ||
           c == ClaseError::LoginFallido || c == ClaseError::ConexionPerdida;
}

class Corrida {
public:
    Corrida(const DestinoImportacion& d, const OpcionesImportacion& o, ModImportacion::VentanaImportacion* v)
        : d_(d), o_(o), v_(v)
    {
    }

    ResultadoImportacion ejecutar(const QStringList& lineas);

private:
    bool preparar();
    bool rechazar(const QString& linea, const char* motivo);
    // One line; false on a failure of the run (not of the line).
    bool cargar(const QString& linea);
    // The same for a line of a staging table that goes to the bulk path value by value.
    bool cargarEnSitio(const QString& linea);
    bool relacionesPresentes(const QVariantList& valores, bool& presentes);
    // Writes the staged rows kept so far in one bulk load.
    bool escalonarPendientes();
    bool despues();
    ResultadoImportacion fallo(const QString& ubicacion)
    {
        r_.estado = ResultadoImportacion::Estado::Fallo;
        r_.ubicacion = ubicacion;
        r_.avisos.clear();  // nothing of the run stays, nor what it would have said
        return r_;
    }

    const DestinoImportacion& d_;
    const OpcionesImportacion& o_;
    ModImportacion::VentanaImportacion* v_;
    // The run's date, read once from the import's clock (which tests fix): the
    // rejected lines carry it and the staged persons' ages and pregnancies are
    // reckoned at it.
    QDate hoy_;
    ResultadoImportacion r_;
    QList<Columna> columnas_;
    const Tabla* tabla_ = nullptr;
    QString insertar_;
    QStringList nombres_;
    // Checked rows of a staging table not yet written: a staging table has no key
    // nor reference, so no later line depends on them and they go in bulk (one
    // COPY on the server instead of a round trip per line).
    QList<QVariantList> pendientes_;
    // Where no staged value needs a variant (the staging tables of persons, doses and
    // summaries: texts and numbers), the checked lines are kept as their UTF-8 bytes
    // with the places of their values, and handed to the bulk path by value.
    bool enSitio_ = false;
    QList<QByteArray> lineasPendientes_;
    std::vector<ValorEscalonado> valoresPendientes_;
    QByteArray etiqueta_;
    QList<bool> referencia_;  // the column is part of a reference to another table
    bool estructura_ = false;
    // The number of the file's line being read (the first is 1): a staged row keeps
    // it after its tag, and a refused line carries it, so that the rejected lines
    // are listed in the file's order.
    qint64 numeroLinea_ = 0;
    bool conLinea_ = false;  // the staging table has the line-number column
    QList<qint64> numerosPendientes_;
};

const QString kUbicacion = QStringLiteral("frmImpusuarios(cmdImport_click)");

// Staged rows written per bulk load: few enough to keep the run's memory small.
constexpr qsizetype kLoteEscalonado = 20000;

bool Corrida::preparar()
{
    tabla_ = buscarTabla(d_.receptora);
    if (!tabla_) {
        Err().fijar(ClaseError::TablaInexistente, QStringLiteral("No existe la tabla ") + d_.receptora);
        return false;
    }
    QStringList nombres, marcas;
    for (const Columna& c : tabla_->columnas()) {
        if (c.tipo == TipoColumna::Autonumerico)
            continue;
        if (d_.escalonada && c.nombre.compare(TablasImportacion::kLineaArchivo, Qt::CaseInsensitive) == 0) {
            conLinea_ = true;  // not a field of the line: written after the row's own values
            continue;
        }
        columnas_ << c;
        nombres << c.nombre;
        nombres_ << c.nombre;
        marcas << QStringLiteral("?");
    }
    for (const Columna& c : columnas_) {
        bool es = false;
        for (const ClaveForanea& fk : tabla_->foraneas())
            es = es || fk.columnas.contains(c.nombre, Qt::CaseInsensitive);
        referencia_ << es;
    }
    if (conLinea_)
        nombres_ << TablasImportacion::kLineaArchivo;
    insertar_ = QStringLiteral("INSERT INTO ") + d_.receptora + QStringLiteral(" (") + nombres.join(u',') +
                QStringLiteral(") VALUES (") + marcas.join(u',') + QLatin1Char(')');
    const int n = int(columnas_.size());
    enSitio_ = d_.escalonada && !d_.kardex && d_.regla == Regla::Insertar && tabla_->foraneas().isEmpty() &&
               clave(d_, n).isEmpty() && n > 0;
    for (int i = 0; enSitio_ && i < n; ++i) {
        const TipoColumna t = columnas_[i].tipo;
        enSitio_ = t == TipoColumna::Texto || t == TipoColumna::Memo || t == TipoColumna::Entero ||
                   t == TipoColumna::Largo || t == TipoColumna::Logico || t == TipoColumna::Real ||
                   t == TipoColumna::Moneda;
    }
    // The forced field is the "0" of a yes/no or a number.
    if (enSitio_ && d_.posicionForzada >= 0)
        enSitio_ = d_.posicionForzada < n && !esTexto(columnas_[d_.posicionForzada]);
    etiqueta_ = gUsuario.toUtf8();
    // The tag is judged as a field once: a tag its column does not take refuses every
    // line, as the line by line path does.
    if (enSitio_)
        enSitio_ = valorEnSitio(columnas_[n - 1], etiqueta_, 0).has_value();
    return true;
}

bool Corrida::rechazar(const QString& linea, const char* motivo)
{
    return gConexion.ejecutar(QStringLiteral("INSERT INTO tbl_ErroresImportacion (strRegistro, strMotivoRechazo, "
                                             "strFechaImportacion, strGUI, lngLinea) VALUES (?, ?, ?, ?, ?)"),
                              {textoRechazo(linea), QString::fromUtf8(motivo), fechaSinCeros(hoy_), gUsuario,
                               numeroLinea_});
}

bool Corrida::relacionesPresentes(const QVariantList& valores, bool& presentes)
{
    presentes = true;
    for (const ClaveForanea& fk : tabla_->foraneas()) {
        QStringList condiciones;
        QVariantList v;
        bool completa = true;
        for (int i = 0; i < fk.columnas.size(); ++i) {
            int pos = -1;
            for (int j = 0; j < columnas_.size(); ++j)
                if (columnas_[j].nombre.compare(fk.columnas[i], Qt::CaseInsensitive) == 0)
                    pos = j;
            if (pos < 0 || valores[pos].isNull()) {
                completa = false;
                break;
            }
            condiciones << fk.columnasRef[i] + QStringLiteral(" = ?");
            v << valores[pos];
        }
        if (!completa)
            continue;
        bool ok = true;
        const QVariant n = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + fk.tablaRef +
                                                 QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND ")),
                                             v, &ok);
        if (!ok)
            return false;
        if (n.toLongLong() == 0) {
            presentes = false;
            return true;
        }
    }
    return true;
}

bool Corrida::cargar(const QString& linea)
{
    if (linea.isEmpty() || linea == QLatin1String(",")) {
        ++r_.omitidas;
        return true;
    }
    if (enSitio_)
        return cargarEnSitio(linea);
    QStringList campos = CamposDe(linea);
    const int n = int(columnas_.size());
    if (campos.size() < n) {
        estructura_ = true;
        return false;
    }
    if (d_.escalonada)
        campos[n - 1] = gUsuario;  // the staging tables end with the user tag
    if (d_.posicionForzada >= 0)
        campos[d_.posicionForzada] = QStringLiteral("0");
    if (d_.kardex)
        // An empty presentation or form is the catalogue's "00" (no data).
        for (int i = 0; i < n; ++i)
            if (campos[i].isEmpty() && (columnas_[i].nombre == QLatin1String("strCodPresen") ||
                                        columnas_[i].nombre == QLatin1String("strCodformaprod")))
                campos[i] = QStringLiteral("00");

    QVariantList valores;
    for (int i = 0; i < n; ++i) {
        const auto v = valorDe(columnas_[i], campos[i]);
        if (!v)
            return rechazar(linea, kMotivoEstructura);
        // A code of blanks names no row: the writer writes an empty code as one blank.
        // Kept as a blank it would name a catalogue row that no catalogue holds (a
        // kardex header's presentation or form among them), and the line would be
        // rejected as unrelated, or refused by the reference.
        if (referencia_[i] && v->typeId() == QMetaType::QString && v->toString().trimmed().isEmpty())
            valores << QVariant();
        else
            valores << *v;
    }
    if (d_.regla == Regla::Lecturas && campos[5].trimmed().isEmpty()) {
        // A reading without an hour only holds the place of a day with no reading.
        ++r_.omitidas;
        return true;
    }
    if (d_.regla == Regla::Equipos || d_.regla == Regla::Lecturas) {
        bool ok = true;
        const QVariant hay = gConexion.escalar(
            QStringLiteral("SELECT COUNT(*) FROM tblPrestador WHERE strCodPrestador = ?"), {campos[1]}, &ok);
        if (!ok)
            return false;
        if (hay.toLongLong() == 0)
            return ModImportacion::Insertar_Rechazado_Resumen(linea, QStringLiteral("IPS"), campos[1], numeroLinea_);
    }
    bool presentes = true;
    if (!relacionesPresentes(valores, presentes))
        return false;
    if (!presentes)
        return rechazar(linea, kMotivoRelacion);

    // The row of the same key, for the replacing targets and the movements.
    const QList<int> k = clave(d_, n);
    bool existe = false;
    QString donde;
    QVariantList valoresDonde;
    if (!k.isEmpty()) {
        QStringList conds;
        for (int i : k)
            conds << condicionClave(columnas_[i], valores[i], valoresDonde);
        donde = QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
        bool ok = true;
        existe = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + d_.receptora + donde, valoresDonde, &ok)
                     .toLongLong() > 0;
        if (!ok)
            return false;
        if (existe && d_.regla == Regla::Insertar)
            return rechazar(linea, kMotivoEstructura);
    }

    // A staging table has no key nor reference and the values were checked, so a
    // failure there is the run's and rolls all of it back: its rows go in bulk.
    if (d_.escalonada) {
        if (conLinea_)
            valores << numeroLinea_;
        pendientes_ << valores;
        ++r_.nuevas;
        return pendientes_.size() < kLoteEscalonado || escalonarPendientes();
    }
    // A savepoint: a line's own failure leaves the run going.
    Transaccion punto;
    if (!punto.iniciada())
        return false;
    bool hecho = false;
    if (existe) {
        QStringList asignaciones;
        QVariantList v;
        for (int i = 0; i < n; ++i)
            if (!k.contains(i)) {
                asignaciones << columnas_[i].nombre + QStringLiteral(" = ?");
                v << valores[i];
            }
        hecho = asignaciones.isEmpty() ||
                gConexion.ejecutar(QStringLiteral("UPDATE ") + d_.receptora + QStringLiteral(" SET ") +
                                       asignaciones.join(QStringLiteral(", ")) + donde,
                                   v + valoresDonde);
    } else {
        hecho = gConexion.ejecutar(insertar_, valores);
    }
    if (hecho && d_.regla == Regla::Poblacion && campos[7].trimmed() == QLatin1String("0")) {
        // The under-one population is also the programming of every vaccine of that age.
        qlonglong personas = 0;
        for (int i = 8; i <= 11; ++i)
            personas += valores[i].toLongLong();
        hecho = GrabarPobMenor1AnoEnProgramacion(campos[0], int(personas), campos[1], campos[2], campos[3],
                                                 campos[4], campos[5], campos[6], campos[12], campos[13]);
    }
    if (!hecho) {
        const ClaseError clase = Err().clase;
        // The programming service keeps its report while the run's transaction is open:
        // the line's failure is its rejection, not a message after the run.
        TomarFalloRetenido();
        punto.revertir();
        if (grave(clase))
            return false;
        return rechazar(linea, kMotivoEstructura);
    }
    if (!punto.confirmar())
        return false;
    if (existe)
        ++r_.reemplazadas;
    else
        ++r_.nuevas;
    return true;
}

bool Corrida::cargarEnSitio(const QString& linea)
{
    const int n = int(columnas_.size());
    QByteArray utf8 = linea.toUtf8();
    const qsizetype base = valoresPendientes_.size();
    valoresPendientes_.resize(size_t(base) + size_t(n));
    ValorEscalonado* valores = valoresPendientes_.data() + base;
    const auto descartar = [&] { valoresPendientes_.resize(size_t(base)); };
    qsizetype inicio = 0;
    int i = 0;
    for (; i < n && inicio <= utf8.size(); ++i) {
        qsizetype fin = utf8.indexOf(',', inicio);
        if (fin < 0)
            fin = utf8.size();
        const QByteArrayView campo(utf8.constData() + inicio, fin - inicio);
        if (i == n - 1) {
            valores[i].tipo = ValorEscalonado::Etiqueta;  // the staging tables end with the user tag
        } else {
            const std::optional<ValorEscalonado> v =
                valorEnSitio(columnas_[i], i == d_.posicionForzada ? QByteArrayView("0") : campo, inicio);
            if (!v) {
                // The rest of the line is still to be split: too few fields is the file's structure.
                qsizetype resto = fin;
                for (int j = i + 1; j < n; ++j) {
                    if (resto >= utf8.size()) {
                        descartar();
                        estructura_ = true;
                        return false;
                    }
                    resto = utf8.indexOf(',', resto + 1);
                    if (resto < 0)
                        resto = utf8.size();
                }
                descartar();
                return rechazar(linea, kMotivoEstructura);
            }
            valores[i] = *v;
        }
        inicio = fin + 1;
    }
    if (i < n) {
        descartar();
        estructura_ = true;
        return false;
    }
    lineasPendientes_ << std::move(utf8);
    numerosPendientes_ << numeroLinea_;
    ++r_.nuevas;
    return lineasPendientes_.size() < kLoteEscalonado || escalonarPendientes();
}

bool Corrida::escalonarPendientes()
{
    if (enSitio_) {
        if (lineasPendientes_.isEmpty())
            return true;
        const int n = int(columnas_.size());
        qsizetype fila = 0;
        const auto fuente = [&](FilaCarga& f) {
            if (fila >= lineasPendientes_.size())
                return false;
            const char* linea = lineasPendientes_[fila].constData();
            const ValorEscalonado* v = valoresPendientes_.data() + fila * n;
            for (int i = 0; i < n; ++i)
                switch (v[i].tipo) {
                case ValorEscalonado::Nulo: f.nulo(); break;
                case ValorEscalonado::Texto: f.texto(QByteArrayView(linea + v[i].n, v[i].largo)); break;
                case ValorEscalonado::Entero: f.entero(v[i].n); break;
                case ValorEscalonado::Real: f.real(v[i].real); break;
                case ValorEscalonado::Etiqueta: f.texto(etiqueta_); break;
                }
            if (conLinea_)
                f.entero(numerosPendientes_[fila]);
            ++fila;
            return true;
        };
        // The values were checked: a failure here is the run's, and rolls it back.
        const bool ok = gConexion.cargarFilas(d_.receptora, nombres_, fuente);
        lineasPendientes_.clear();
        valoresPendientes_.clear();
        numerosPendientes_.clear();
        return ok;
    }
    if (pendientes_.isEmpty())
        return true;
    // The values were checked: a failure here is the run's, and rolls it back.
    const bool ok = gConexion.insertarFilas(d_.receptora, nombres_, pendientes_);
    pendientes_.clear();
    return ok;
}

bool Corrida::despues()
{
    using namespace ModImportacion;
    const QString t = d_.tabla;
    const auto etiquetar = [&] {
        // Only rows nobody tagged: another user's staged rows stay theirs.
        return gConexion.ejecutar(QStringLiteral("UPDATE ") + d_.receptora +
                                      QStringLiteral(" SET strGUI = ? WHERE strGUI IS NULL OR strGUI = ''"),
                                  {gUsuario});
    };
    if (t == QLatin1String("tblUsuarios")) {
        long omitidos = 0;
        if (!etiquetar() || !borrarfechmalas(omitidos, v_))
            return false;
        if (omitidos > 0)
            r_.avisos << AvisoImportacion{MensajeFechasMalas(omitidos)};
        if (v_)
            v_->fijarTitulo(QStringLiteral("Actualizando edades y embarazos..."));
        // Only this user's staged persons: another run's rows are neither changed nor locked.
        // Each update shows its dates on the window's bar.
        QString aviso;
        const Avance avance = v_ ? v_->avanceBarra() : Avance();
        if (!ModUsrVacunacion::ActualizarEdades(avance, d_.receptora, {}, {}, {}, hoy_, gUsuario, &aviso) ||
            !ModUsrVacunacion::ActualizarEmbarazos(avance, d_.receptora, {}, {}, {}, hoy_, gUsuario))
            return false;
        if (!aviso.isEmpty())
            r_.avisos << AvisoImportacion{aviso, Icono::Informacion};
        // The checks and the move that follow have no count (a few statements over
        // every staged person, most of a large run): the bar moves without one, and
        // changes before the caption does.
        if (v_) {
            informarSinCuenta(avance);
            v_->fijarTitulo(QStringLiteral("Actualizando información..."));
        }
        return ActualizartblUsuarios(o_.modoReemplazo, v_);
    }
    if (t == QLatin1String("tblHistoria_Vac")) {
        if (v_)
            v_->fijarTitulo(QStringLiteral("Transfiriendo información..."));
        return etiquetar() && Insertar_Historias(o_.reemplazarHistorias, v_);
    }
    if (d_.disposicion == Disposicion::Resumenes) {
        gRegistrosResumen = 0;
        if (!Transferir_Resumen(t, o_.ano, o_.ano, o_.mes, o_.mes, v_))
            return false;
        r_.enCero = gRegistrosResumen;
    }
    return true;
}

ResultadoImportacion Corrida::ejecutar(const QStringList& lineas)
{
    r_.leidas = lineas.size();
    gLineasLeidas = qint32(lineas.size());
    hoy_ = ModImportacion::fechaActual();
    Err().limpiar();
    if (!preparar())
        return fallo(kUbicacion);
    Transaccion tx;
    if (!tx.iniciada())
        return fallo(kUbicacion);
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tbl_ErroresImportacion WHERE strGUI = ?"), {gUsuario}) ||
        (d_.escalonada &&
         !gConexion.ejecutar(QStringLiteral("DELETE FROM ") + d_.receptora + QStringLiteral(" WHERE strGUI = ?"),
                             {gUsuario})))
        return fallo(kUbicacion);
    qint64 numero = 0;
    for (const QString& linea : lineas) {
        numeroLinea_ = ++numero;
        if (v_ && (numero % 1000 == 0 || numero == r_.leidas))
            v_->fijarTitulo(QStringLiteral(" Leyendo el registro # ") + QString::number(numero));
        if (!cargar(linea)) {
            tx.revertir();
            if (estructura_) {
                Err().limpiar();
                r_.estado = ResultadoImportacion::Estado::Estructura;
                return r_;
            }
            return fallo(kUbicacion);
        }
    }
    if (!escalonarPendientes()) {
        tx.revertir();
        return fallo(kUbicacion);
    }
    ModImportacion::LimpiarUbicacionFallo();
    if (!despues()) {
        // A step that kept its report while the transaction was open (the age and
        // pregnancy updates) is reported once, by the window, under its own location.
        QString donde = ModImportacion::UbicacionFallo();
        ErrorActual error = Err();
        if (const std::optional<FalloRetenido> f = TomarFalloRetenido()) {
            donde = f->ubicacion;
            if (f->error.hay())
                error = f->error;
        }
        tx.revertir();
        Err() = error;
        return fallo(donde.isEmpty() ? kUbicacion : donde);
    }
    // The log line is part of the run: without it nothing of the run stays.
    if (!AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("REALIZO IMPORTACION DE ") + d_.tabla)) {
        // Its report was kept while the transaction is open: it is the run's
        // failure, which the window reports once, not the rollback.
        if (const std::optional<FalloRetenido> f = TomarFalloRetenido(); f && f->error.hay())
            Err() = f->error;
        if (!Err().hay())
            Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible registrar la importación en las "
                                                         "transacciones del usuario"));
        const ErrorActual e = Err();
        tx.revertir();
        Err() = e;
        return fallo(QStringLiteral("ModBaseDatos(AdicionarTransaccion_Usr)"));
    }
    bool ok = true;
    r_.rechazadas =
        gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tbl_ErroresImportacion WHERE strGUI = ?"), {gUsuario}, &ok)
            .toLongLong();
    if (!ok || (d_.escalonada && !gConexion.ejecutar(QStringLiteral("DELETE FROM ") + d_.receptora +
                                                         QStringLiteral(" WHERE strGUI = ?"),
                                                     {gUsuario}))) {
        tx.revertir();
        return fallo(kUbicacion);
    }
    if (!tx.confirmar())
        return fallo(kUbicacion);
    r_.estado = ResultadoImportacion::Estado::Hecho;
    return r_;
}

}  // namespace

ResultadoImportacion ImportarLineas(const DestinoImportacion& destino, const QStringList& lineas,
                                    const OpcionesImportacion& opciones, ModImportacion::VentanaImportacion* ventana)
{
    // The statement time-out is lifted while the run works and given back, 60
    // seconds, however the run ends: an exception out of it too.
    struct SinTiempoEspera {
        SinTiempoEspera() { AmpliarTiempoEspera(0); }
        ~SinTiempoEspera() { AmpliarTiempoEspera(60); }
        SinTiempoEspera(const SinTiempoEspera&) = delete;
        SinTiempoEspera& operator=(const SinTiempoEspera&) = delete;
    } sinTiempoEspera;
    Corrida c(destino, opciones, ventana);
    return c.ejecutar(lineas);
}

QString MensajeResultado(const DestinoImportacion& d, const ResultadoImportacion& r)
{
    const QString n = QStringLiteral("\n");
    switch (d.disposicion) {
    case Disposicion::Resumenes:
        return QStringLiteral("Registros en el archivo plano       -> ") + QString::number(r.leidas) + n + QStringLiteral(" ") +
               n + QStringLiteral("Registros IMPORTADOS               -> ") + QString::number(r.importadas()) + n +
               QStringLiteral(" ") + n + QStringLiteral("Registros con totales EN CERO     -> ") +
               QString::number(r.enCero) + n + QStringLiteral(" ") + n +
               QStringLiteral("Registros RECHAZADOS               -> ") + QString::number(r.rechazadas);
    case Disposicion::Reemplazos:
        return QStringLiteral("Registros en el archivo plano    -> ") + QString::number(r.leidas) + n + QStringLiteral(" ") +
               n + QStringLiteral("Registros IMPORTADOS             -> ") + QString::number(r.importadas()) + n +
               QStringLiteral("Registros NUEVOS                 -> ") + QString::number(r.nuevas) + n +
               QStringLiteral("Registros REEMPLAZOS             -> ") + QString::number(r.reemplazadas) + n +
               QStringLiteral("Registros RECHAZADOS             -> ") + QString::number(r.rechazadas);
    case Disposicion::Otros: break;
    }
    return QStringLiteral("Registros en el archivo plano    -> ") + QString::number(r.leidas) + n + QStringLiteral(" ") + n +
           QStringLiteral("Registros IMPORTADOS             -> ") + QString::number(r.importadas()) + n +
           QStringLiteral(" ") + n + QStringLiteral("Registros RECHAZADOS             -> ") +
           QString::number(r.rechazadas);
}

}  // namespace vk::ModImportacionTablas
