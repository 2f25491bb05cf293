#include "ExportacionTablas.h"

#include "AvisosModulo.h"
#include "Codificacion.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "EscritorArchivo.h"
#include "Formatos.h"
#include "Globales.h"
#include "ModGeneral.h"

#include <QDir>
#include <algorithm>

namespace vk::ModBaseDatos {

qint32 gRegistrosExportados = 0;

namespace {

// What an empty value becomes in the layouts that other installations load into
// columns that refuse an empty code.
struct ValorPorDefecto {
    const char* tabla;
    int posicion;
    const char* valor;
};

constexpr ValorPorDefecto kPorDefecto[] = {
    {"tblUsuarios", 29, "6"},           {"tblUsuarios", 30, "5"},
    {"tblHistoria_Vac", 25, "0"},       {"tblHistoria_Vac", 32, "6"},
    {"tblHistoria_Vac", 33, "5"},       {"tblResumenVacXVac", 6, "EPS000"},
    {"tblResumenVacXVac", 7, "5"},      {"tblResumenVacXVac", 21, "6"},
    {"tblResumenVacXVac", 22, "5"},     {"tblResumen_EsqTer", 6, "5"},
    {"tblResumen_EsqTer", 7, "EPS000"}, {"tblResumen_EsqTer", 18, "6"},
    {"tblResumen_EsqTer", 19, "5"},
};

// The defaults of one layout by position; empty text where the position has none.
QStringList defaultsDe(const QString& tabla)
{
    QStringList d;
    if (tabla.isEmpty())
        return d;
    for (const ValorPorDefecto& p : kPorDefecto) {
        if (tabla != QLatin1String(p.tabla))
            continue;
        if (d.size() <= p.posicion)
            d.resize(p.posicion + 1);
        d[p.posicion] = QString::fromLatin1(p.valor);
    }
    return d;
}

// A text as the line carries it: a comma, CR or LF becomes one blank (the format has
// no quoting, so the reader would split the value there), and a character outside the
// basic plane counts as one character, which the code page lacks.
QString textoPlano(const QString& v)
{
    // Most values hold none of these: shared as they are, with no copy.
    const bool limpio = std::none_of(v.cbegin(), v.cend(), [](QChar c) {
        return c == u',' || c == u'\r' || c == u'\n' || c.isSurrogate();
    });
    if (limpio)
        return v;
    QString r;
    r.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (c == u',' || c == u'\r' || c == u'\n') {
            r += u' ';
        } else if (c.isHighSurrogate() && i + 1 < v.size() && v.at(i + 1).isLowSurrogate()) {
            r += u'?';
            ++i;
        } else {
            r += c;
        }
    }
    return r;
}

// The text of one value, before the separator; `porDefecto` is the column's default ("" for none).
QString valorPlano(const QVariant& v, const QString& porDefecto)
{
    const auto vacio = [&] { return porDefecto.isEmpty() ? QStringLiteral(" ") : porDefecto; };
    if (v.isNull() || !v.isValid())
        return vacio();
    if (const auto plano = textoPlanoNumeroOLogico(v))
        return *plano;
    if (v.typeId() == QMetaType::QDate)
        return formatoFechaCorta(v.toDate());
    const QString t = v.toString();
    if (t == QLatin1String("Falso"))
        return QStringLiteral("0");
    if (t == QLatin1String("Verdadero"))
        return QStringLiteral("1");
    if (t.isEmpty() || t == QLatin1String(" "))
        return vacio();
    return textoPlano(t);
}

}  // namespace

bool EscribirPlano(QIODevice& destino, const QString& tabla, const QString& sql, const QVariantList& valores,
                   bool codificar, FinDeLinea fin, qint32& filas, AvisosModulo* avisos)
{
    filas = 0;
    const QStringList porDefecto = defaultsDe(tabla);
    const bool comaFinal = fin == FinDeLinea::ConComa;
    bool escrito = true;
    QString linea;
    const bool leido = gConexion.recorrer(sql, valores, [&](const Fila& f) {
        linea.clear();
        const int n = f.columnas();
        for (int i = 0; i < n; ++i) {
            const QString v = valorPlano(f.valor(i), i < porDefecto.size() ? porDefecto.at(i) : QString());
            linea += codificar ? Codificar(v) : v;
            if (comaFinal || i < n - 1)
                linea += u',';
        }
        linea += QStringLiteral("\r\n");
        const QByteArray bytes = aWindows1252(linea);
        if (destino.write(bytes) != bytes.size()) {
            escrito = false;
            return false;
        }
        ++filas;
        return true;
    });
    if (leido && !escrito)
        Err().fijar(ClaseError::Otro, destino.errorString());
    if (!leido || !escrito) {
        FallarEn(avisos, QStringLiteral("ModBaseDatos(Exportar)"));
        return false;
    }
    return true;
}

QString TextoExportados(qint32 filas, const QString& ruta)
{
    return QStringLiteral("Se exportaron ") + QString::number(filas) + QStringLiteral(" registros. \n") +
           QStringLiteral("en el archivo plano ") + QDir::toNativeSeparators(ruta);
}

void AnunciarPlano(qint32 filas, const QString& ruta, AvisosModulo& avisos)
{
    if (filas > 0)
        avisos.informar(TextoExportados(filas, ruta), Icono::Informacion);
    else
        avisos.informar(QStringLiteral("El archivo plano ") + QDir::toNativeSeparators(ruta) +
                        QStringLiteral(" Se generó vacío."));
}

bool BorrarTrabajoExportar()
{
    return gConexion.ejecutar(QStringLiteral("DELETE FROM rpt_Usuarios_exportar WHERE strGUI = ?"), {gUsuario});
}

bool Exportar(const QString& tabla, const QString& sql, const QVariantList& valores, const QString& ruta,
              bool codificar, AvisosModulo* avisos, FinDeLinea fin)
{
    gRegistrosExportados = 0;
    const auto fallar = [&] {
        gRegistrosExportados = 0;
        FallarEn(avisos, QStringLiteral("ModBaseDatos(Exportar)"));
        return false;
    };

    // Written beside the path; it takes the path's place only when complete.
    EscritorArchivo archivo(ruta);
    if (!archivo.abrir()) {
        Err().fijar(ClaseError::Otro, archivo.errorString());
        return fallar();
    }
    qint32 filas = 0;
    if (!EscribirPlano(archivo, tabla, sql, valores, codificar, fin, filas, avisos))
        return false;  // reported; the unfinished file is discarded with `archivo`
    if (!archivo.confirmar()) {
        Err().fijar(ClaseError::Otro, archivo.errorString());
        return fallar();
    }
    gRegistrosExportados = filas;

    if (avisos)
        AnunciarPlano(filas, ruta, *avisos);
    // The persons chosen for this file were the user's work rows of this export.
    if (!BorrarTrabajoExportar())
        return fallar();
    return true;
}

}  // namespace vk::ModBaseDatos
