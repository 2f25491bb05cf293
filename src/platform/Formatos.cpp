/*
 * Turns numbers, money, dates and variants into text, reads plain numbers back, and sets up Qt's
 * locale, font and translators and the process's time zone. Text for the screen takes its
 * separators from the one fixed locale that localePrograma builds, and formatoMoneda builds on
 * formatoNumero. Text for files goes through numeroPlano and is read by leerNumeroPlano, both free
 * of the default locale. The translators and the font belong to the application object, so it must
 * exist before they are set.
 */
#include "Formatos.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <cmath>
#include <ctime>

namespace vk {

QLocale localePrograma()
{
    QLocale l(QLocale::English, QLocale::UnitedStates);
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l;
}

bool ConfigurarRegional()
{
    // Reaches only the default QLocale objects made after this call; the format functions below
    // name their locale themselves and do not depend on it.
    QLocale::setDefault(localePrograma());
    return true;
}

void ConfigurarDibujoTexto()
{
    QFont fuente = QApplication::font();
    // Added to the strategy already there, so the font's other preferences stay.
    fuente.setStyleStrategy(QFont::StyleStrategy(fuente.styleStrategy() | QFont::PreferNoShaping));
    QApplication::setFont(fuente);
}

void FijarZonaHoraria()
{
#if defined(Q_OS_LINUX)
    static const char kArchivoZona[] = "/etc/localtime";
    // An empty TZ counts as set too and is left alone.
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QString::fromLatin1(kArchivoZona)))
        return;
    // The leading colon tells the C library that a file name follows, not a zone rule; tzset makes
    // it take the new value now.
    qputenv("TZ", QByteArray(":") + kArchivoZona);
    tzset();
#endif
}

namespace {

// Words of Qt's own dialogs that its Spanish catalogue of this Qt version lacks: the
// kinds of entry of the file dialog and a few buttons of the platform's dialogs.
class TraduccionesFaltantes final : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No catalogue is loaded into this translator, so the base class would call it empty, and
    // installTranslator answers false for an empty one.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* = nullptr, int = -1) const override
    {
        static const struct {
            const char* contexto;
            const char* texto;
            const char* traduccion;
        } kFaltantes[] = {
            {"QAbstractFileIconProvider", "Folder", "Carpeta"},
            {"QAbstractFileIconProvider", "File Folder", "Carpeta"},
            {"QAbstractFileIconProvider", "Drive", "Unidad"},
            {"QAbstractFileIconProvider", "File", "Archivo"},
            {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
            {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
            {"QAbstractFileIconProvider", "Alias", "Alias"},
            {"QPlatformTheme", "&Save", "&Guardar"},
            {"QPlatformTheme", "&Open", "&Abrir"},
            {"QPlatformTheme", "Don't Save", "No guardar"},
            {"QPlatformTheme", "Close without Saving", "Cerrar sin guardar"},
            {"QFileDialog", "Computer", "Equipo"},
            {"QCalendarWidget", "Today", "Hoy"},
        };
        if (!contexto || !texto)
            return QString();
        for (const auto& f : kFaltantes)
            if (qstrcmp(f.contexto, contexto) == 0 && qstrcmp(f.texto, texto) == 0)
                return QString::fromUtf8(f.traduccion);
        // A null text sends Qt on to the translator installed before this one, the catalogue.
        return QString();
    }
};

}  // namespace

bool CargarTraduccionesQt()
{
    // Set only on success: a call that came before the application object, or found no catalogue,
    // can be repeated, while one after a success installs nothing twice.
    static bool cargada = false;
    if (cargada)
        return true;
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    const QStringList carpetas{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
    // "qt_es" gathers every Qt module's catalogue; "qtbase_es" alone covers the
    // dialogs and widgets the program uses.
    for (const QString& carpeta : carpetas) {
        for (const char* catalogo : {"qt_es", "qtbase_es"}) {
            auto* traductor = new QTranslator(app);
            if (traductor->load(QString::fromLatin1(catalogo), carpeta) && QCoreApplication::installTranslator(traductor)) {
                // Installed last, so asked first; it answers only what the catalogue lacks.
                QCoreApplication::installTranslator(new TraduccionesFaltantes(app));
                cargada = true;
                return true;
            }
            delete traductor;
        }
    }
    return false;
}

QString formatoNumero(double valor, int decimales)
{
    return localePrograma().toString(valor, 'f', decimales);
}

QString formatoMoneda(double valor)
{
    // The sign goes before the symbol, so the amount is formatted as positive: -1234.5 gives
    // "-$1,234.50".
    if (valor < 0)
        return QStringLiteral("-$") + formatoNumero(-valor, 2);
    return QStringLiteral("$") + formatoNumero(valor, 2);
}

QString numeroPlano(double valor)
{
    // Without this test -0.0 would be written "-0" and an infinity "inf", a text leerNumeroPlano
    // refuses.
    if (valor == 0 || !std::isfinite(valor))
        return QStringLiteral("0");
    return QString::number(valor, 'f', QLocale::FloatingPointShortest);
}

bool leerNumeroPlano(const QString& texto, double& x)
{
    const QString s = texto.trimmed();
    if (s.isEmpty()) {
        x = 0;
        return true;
    }
    bool ok = false;
    // `x` is written even when the answer is false ("abc" leaves 0 in it, "inf" an infinity), so
    // the caller must check the result before using it.
    x = QLocale::c().toDouble(s, &ok);
    return ok && std::isfinite(x);
}

std::optional<QString> textoPlanoNumeroOLogico(const QVariant& v)
{
    // A null database value can still carry a type; without this test a null integer would be
    // written as "0" and could not be told from a real zero.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // A real or currency value arrives as a double from either engine (the server
    // also sends its NUMERIC that way).
    case QMetaType::Double:
    case QMetaType::Float: return numeroPlano(v.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return QString::number(v.toLongLong());
    default: return std::nullopt;
    }
}

QString formatoFechaCorta(const QDate& fecha)
{
    // A default QDate is invalid and gives an empty text.
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace vk
