/*
 * Lays out a report's rows as pages of elements placed in points, and then paints those pages on a
 * device or lists their texts. Rows come in one at a time through agregar: without a chart each is
 * placed at once, while a report with a chart retains them until terminar draws the chart and
 * places the rows under it. Estado carries what lasts between rows: the open page and its height
 * in use, the group keys and the running totals. A page goes to the emitter when it is closed, so
 * terminar has to be called for the last totals and the last page to come out. Texts are measured
 * at 72 dpi, which keeps the layout free of the output device; pintarPagina does the scaling.
 */
#include "MaquetaReporte.h"

#include <QDate>

#include "Formatos.h"

#include <QFont>
#include <QImage>
#include <QFontMetricsF>
#include <QHash>
#include <QMap>
#include <QPaintDevice>
#include <QPainter>
#include <QPageSize>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>

namespace vk::reportes {

namespace {

constexpr double kMargen = 36;  // half an inch

// A rough half of the letter size for each character, 4 points at size 8. Only the chart uses it,
// to space its category labels and its legend; the columns are measured with real font metrics.
double anchoCaracter(double letra)
{
    return letra * 0.5;
}

// Reads a value as yes or no. *esLogico comes back false when it is neither, and the result then
// means nothing: the caller prints the value's own text.
bool valorLogico(const QVariant& v, bool* esLogico)
{
    *esLogico = true;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Text is matched against a fixed list and not converted to a number, so the text "2" is not
    // logical although the number 2 counts as true.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("t") || s == QLatin1String("-1") || s == QLatin1String("1"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("f") || s == QLatin1String("0"))
            return false;
        *esLogico = false;
        return false;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) {
        *esLogico = false;
        return false;
    }
    return d != 0;
}

// How many lines a heading takes when wrapped on words to a width; `medir` gives
// the width of a text in the heading's font.
template <typename Medir>
int lineasDe(const QString& texto, double ancho, Medir&& medir)
{
    // Starts at one, so that an empty heading still takes a line.
    int lineas = 1;
    double actual = 0;
    const double blanco = medir(QStringLiteral(" "));
    for (const QString& palabra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const double w = medir(palabra);
        // With 50 points of width, a blank of 2 and words of 30, 20 and 10, the second word would
        // reach 52 and opens line two, where the third fits at 32: two lines. The test on actual
        // keeps a first word wider than the column from counting an empty line before it; such a
        // word is not broken here.
        if (actual > 0 && actual + blanco + w > ancho) {
            ++lineas;
            actual = w;
        } else {
            actual += (actual > 0 ? blanco : 0) + w;
        }
    }
    return lineas;
}

const QImage& superficie72()
{
    // Measured on a 72 dpi surface, so that one unit is one point.
    static const QImage superficie = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // 72 dots to the inch are 2834.6 to the metre, and the image takes whole numbers: 2835.
        i.setDotsPerMeterX(qRound(72 / 0.0254));
        i.setDotsPerMeterY(qRound(72 / 0.0254));
        return i;
    }();
    return superficie;
}

// The widths of the texts already measured in each font of the reports (size and
// weight), for the whole run: the fonts never change while the program runs, and
// a report repeats its texts (its column titles and captions at every request, the
// same names row after row). Only widths are kept, never a font.
using AnchosFuente = QHash<QString, double>;
AnchosFuente& anchosDe(double letra, bool negrita)
{
    // One table for each thread, so no lock is needed. Nodes of a std::map stay where they are
    // when others are added, which lets a Medidas keep a reference to its entry; for the same
    // reason a Medidas must stay on the thread that made it.
    thread_local std::map<std::pair<double, bool>, AnchosFuente> anchos;
    return anchos[{letra, negrita}];
}

// Widths of texts in one font while one report is laid out: shaping a text to
// measure it is most of the cost of a printed row, so each text is shaped once.
// The widths are those anchoTexto gives.
class Medidas {
public:
    Medidas(double letra, bool negrita)
        : medidas_(fuenteReporte(letra, negrita), &superficie72()), anchos_(anchosDe(letra, negrita))
    {
    }

    // Looks the text up first and shapes it only on a miss. Once the table is full, new texts are
    // still measured but no longer remembered.
    double ancho(const QString& t)
    {
        const auto it = anchos_.constFind(t);
        if (it != anchos_.constEnd())
            return *it;
        const double w = medidas_.horizontalAdvance(t);
        // values all different (a list of names) would only fill it
        if (anchos_.size() < kGuardados)
            anchos_.insert(t, w);
        return w;
    }
    double avance(QChar c) const { return medidas_.horizontalAdvance(c); }

private:
    // The limit on texts kept for one font, shared by the reports laid out on the same thread.
    static constexpr qsizetype kGuardados = 50000;
    QFontMetricsF medidas_;
    AnchosFuente& anchos_;
};

// The detail font, with what it takes to tell quickly whether a value fits its
// column: most values fit with room to spare. A text whose characters' advances
// add up to less than the room surely fits and is not shaped; any other is
// measured whole.
class Medidor {
public:
    Medidor(double letra, bool negrita) : medidas_(letra, negrita), anchoW_(medidas_.avance(QLatin1Char('W'))) {}

    double ancho(const QString& t) { return medidas_.ancho(t); }
    double anchoW() const { return anchoW_; }  // the narrowest a column is taken to be

    // Answers from the sum of the single advances when that is enough. When the sum passes the
    // room the answer is not yet no, since shaping may draw letters closer together: the whole
    // text is then measured and decides.
    bool cabe(const QString& t, double util)
    {
        double suma = 0;
        for (const QChar c : t) {
            const char16_t u = c.unicode();
            if (u < 0x20 || u >= kLatinos)  // beyond Latin: measured as shaped
                return ancho(t) <= util;
            // Zero marks a character not measured yet. The added 0.01 keeps a character without
            // advance from being measured again and errs on the wide side: ten characters of 4
            // points add up to 40.1, so a room of 40 is left to the full measurement.
            double& a = avances_[u];
            if (a == 0)
                a = medidas_.avance(c) + 0.01;
            suma += a;
            if (suma > util)
                return ancho(t) <= util;
        }
        return true;
    }

private:
    // The table covers the code units from 0x20 up to but not including this one; control
    // characters and everything above go to the full measurement.
    static constexpr char16_t kLatinos = 0x250;
    // Must stay declared before anchoW_, whose first value is measured with it.
    Medidas medidas_;
    double anchoW_;
    std::array<double, kLatinos> avances_{};
};

// A value cut into the lines it takes in a column: wrapped on blanks, and a word
// wider than the column broken where it reaches the edge, so that every character
// is printed.
void partirEnLineas(const QString& texto, double ancho, Medidor& medidor, QStringList& lineas)
{
    // The caller passes the same list row after row, so what the previous row left has to go
    // first.
    lineas.clear();
    // A column narrower than a W is treated as being that wide.
    const double util = std::max(ancho, medidor.anchoW());
    // A text that fits is kept as it is, repeated blanks included; only a text that is wrapped
    // loses them. An empty text also ends here and gives one empty line.
    if (medidor.cabe(texto, util)) {
        lineas.append(texto);
        return;
    }
    QString actual;
    const auto cabe = [&](const QString& t) { return medidor.cabe(t, util); };
    for (QString palabra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString junta = actual.isEmpty() ? palabra : actual + QLatin1Char(' ') + palabra;
        if (cabe(junta)) {
            actual = junta;
            continue;
        }
        // The word does not fit after what the line holds, so the line is closed and the word
        // starts the next one.
        if (!actual.isEmpty())
            lineas.append(actual);
        actual.clear();
        // Cuts the longest beginning that fits, one character at the least, until the rest fits.
        // With 10 points for each character and a room of 35, a word of ten characters gives
        // pieces of 3, 3 and 3, and the last character opens a line that the next word may join.
        while (!cabe(palabra)) {
            int n = int(palabra.size()) - 1;
            while (n > 1 && !cabe(palabra.left(n)))
                --n;
            lineas.append(palabra.left(n));
            palabra = palabra.mid(n);
        }
        actual = palabra;
    }
    // A text of nothing but blanks, too wide for the column, yields no words; it still gives one
    // empty line, so that a cell has at least one.
    if (!actual.isEmpty() || lineas.isEmpty())
        lineas.append(actual);
}

// Whether a text is nothing but blanks (what trimmed().isEmpty() says, without the copy).
bool enBlanco(const QString& t)
{
    // An empty text counts as blank too.
    for (const QChar c : t)
        if (!c.isSpace())
            return false;
    return true;
}

QString numeroSinCeros(double d)
{
    // Whole numbers below 1e15 go through an integer and so print without an exponent: 12.0 gives
    // "12". The finite test comes first because infinity and NaN have no integer to be converted
    // to.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 prints as 0.3.
    return QString::number(d, 'g', 15);
}

// A value shown without a format: booleans as SI/NO, reals without trailing zeros.
QString textoSinFormato(const QVariant& v)
{
    switch (v.typeId()) {
    // The type has just been checked, so the string inside the variant can be read directly
    // without a conversion.
    case QMetaType::QString:
        return *static_cast<const QString*>(v.constData());
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("SI") : QStringLiteral("NO");
    case QMetaType::Double:
    case QMetaType::Float:
        return numeroSinCeros(v.toDouble());
    default:
        return v.toString();
    }
}

const QList<QColor>& coloresSeries()
{
    // Series take the colours in order and start again after the last, so a seventh series has the
    // colour of the first. The chart's legend picks them by the same rule and must go on doing so.
    static const QList<QColor> c = {QColor(31, 119, 180), QColor(214, 39, 40), QColor(44, 160, 44),
                                    QColor(255, 127, 14), QColor(148, 103, 189), QColor(140, 86, 75)};
    return c;
}

}  // namespace

// Both the measuring and the painting take their fonts from here, which is what makes the measured
// widths hold on paper. The width tables are kept by size and weight alone, so anything else that
// varied between fonts would have to become part of their key.
QFont fuenteReporte(double letra, bool negrita)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(letra);
    f.setBold(negrita);
    return f;
}

double anchoTexto(const QString& texto, double letra, bool negrita)
{
    // Metrics are not kept between calls: fonts must not outlive the application.
    return QFontMetricsF(fuenteReporte(letra, negrita), &superficie72()).horizontalAdvance(texto);
}

QString nombrePapel(Papel p)
{
    return p == Papel::Oficio ? QStringLiteral("OFICIO") : QStringLiteral("CARTA");
}

// In points: letter is 612 by 792 and legal 612 by 1008; lying down, letter becomes 792 by 612.
QSizeF tamanoPapel(Papel p, bool horizontal)
{
    const QSizeF s = QPageSize(p == Papel::Oficio ? QPageSize::Legal : QPageSize::Letter).size(QPageSize::Point);
    return horizontal ? s.transposed() : s;
}

// Splits an assignment such as PAIS='X' into the name PAIS and the value X. The outputs are
// written only on success, and a false result leaves them untouched.
bool separarFormula(const QString& asignacion, QString* nombre, QString* valor)
{
    // The first equals sign divides, so the value may hold others. The test that follows refuses
    // both a text without one and a text that begins with it.
    const int igual = asignacion.indexOf(QLatin1Char('='));
    if (igual <= 0)
        return false;
    const QString n = asignacion.left(igual).trimmed();
    if (n.isEmpty() || !esIdentificador(n))
        return false;
    QString v = asignacion.mid(igual + 1).trimmed();
    // Takes off one pair of matching quotes. The size test keeps a lone quote from being taken for
    // both the opening and the closing one.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
        v = v.mid(1, v.size() - 2);
    else if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    *nombre = n;
    *valor = v;
    return true;
}

// Turns a value into the text a cell prints. The built-in formats are tried before the maps, so a
// map with the name of one of them is not reached. The comparison is exact, so the format must
// come in the lower case the maps are keyed by.
QString formatearValor(const QVariant& v, const QString& formato, const QHash<QString, QHash<QString, QString>>& mapas)
{
    // A null gives an empty text under every format, and that is how evaluar later tells that a
    // line has no value to show.
    if (!v.isValid() || v.isNull())
        return {};
    if (formato.isEmpty())
        return textoSinFormato(v);
    if (formato == QLatin1String("sino")) {
        bool esLogico;
        const bool b = valorLogico(v, &esLogico);
        return esLogico ? (b ? QStringLiteral("SI") : QStringLiteral("NO")) : v.toString();
    }
    // Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. As in the other numeric
    // formats, a value that is no number is printed as it came.
    if (formato == QLatin1String("entero")) {
        bool ok;
        const double d = v.toDouble(&ok);
        return ok ? QString::number(qint64(std::llround(d))) : v.toString();
    }
    if (formato == QLatin1String("numero")) {
        bool ok;
        const double d = v.toDouble(&ok);
        return ok ? formatoNumero(d, 2) : v.toString();
    }
    if (formato == QLatin1String("moneda")) {
        bool ok;
        const double d = v.toDouble(&ok);
        return ok ? formatoMoneda(d) : v.toString();
    }
    if (formato == QLatin1String("dias")) {
        // a year/month/day text: the days from the printing day to it (negative once past)
        const QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("yyyy/MM/dd"));
        // Counted from the system's current day and not from datos.fecha: three days ahead gives
        // 3, two days past gives -2. A text that is no such date prints nothing.
        return d.isValid() ? QString::number(QDate::currentDate().daysTo(d)) : QString();
    }
    // A code absent from the map is printed itself, so that a new code in the data still shows.
    const auto it = mapas.constFind(formato);
    if (it != mapas.constEnd()) {
        const QString codigo = v.toString().trimmed();
        return it->value(codigo, codigo);
    }
    // An unknown format name does not fail: the value is shown as if it had none.
    return textoSinFormato(v);
}

// ------------------------------------------------------------------ Paginador

struct Paginador::Estado {
    // Held by reference: the definition must outlive the paginator and must not change meanwhile,
    // because templates and heading lines are looked up below by their address. The report's data,
    // in contrast, is copied.
    const DefinicionReporte& def;
    DatosReporte datos;
    Emisor emitir;
    QSizeF tam;
    double letra;
    double altoFila;
    Medidor medidor;  // the detail rows' font
    // Height of the column headings, worked out once so that every page leaves the same room for
    // them.
    double altoTitulos = 0;
    // Left edge and width of each column in points, by column number.
    QList<double> xCol, wCol;

    PaginaReporte pagina;
    bool abierta = false;
    // Where the next element of the body goes, growing downwards; limite is where the body must
    // stop to leave the foot of the page free.
    double y = 0;
    double limite = 0;
    // Pages started, the open one included; emitidas counts only those handed over.
    int numero = 0;
    int filas = 0;
    int emitidas = 0;
    bool terminado = false;

    QList<QVariantList> retenidas;  // a chart needs every row before it is drawn
    // Becomes true with the first row of a report that has groups; until then the group keys hold
    // nothing to compare with.
    bool hayGrupo = false;
    QVariantList clavesGrupo;
    // The last row summed. A change of group is noticed only when the next group's first row
    // arrives, so the footers and the repeated headings take the group's name from here.
    QVariantList ultimaFila;
    // The row that opens the page: the fields a heading line names (whose card,
    // whose list) are read from it.
    QVariantList filaEnCurso;
    // Totals per group level, and the grand totals last.
    QList<QList<double>> sumas;
    // Rows counted for each group level, with the whole report last, as in sumas.
    QList<int> cuentas;
    // Whether all the values summed so far for each total were whole. It is not reset between
    // groups: after the first fraction, later totals of that field print decimals as well.
    QList<bool> enteros;
    // -1 where no column shows just that field; such a total is summed but has no place to be
    // printed.
    QList<int> columnaTotal;  // column of each total

    // The fields are found by name once per report: the place in the row of each
    // piece of a template (-1 for a piece that is no field), of each group's field
    // and of each total's.
    std::unordered_map<const Plantilla*, QList<int>> lugares;  // references stay valid as it grows
    QList<const QList<int>*> lugaresColumna;
    QList<int> lugarGrupo, lugarTotal;
    // The lines of each cell of the row being laid out, kept from row to row so that
    // a row allocates nothing once the first ones have been laid out.
    QList<QStringList> celdas;
    std::unordered_map<const LineaDef*, QStringList> lineasLeyendas;  // the caption runs, once made
    qsizetype piezasPagina = 0;  // pieces of the last page: room made for as many on the next
    // The fonts of the captions and headings, by size and weight.
    std::map<std::pair<double, bool>, std::unique_ptr<Medidas>> fuentes;

    // Finds the places of a template's fields the first time it is asked for and keeps them under
    // the template's address.
    const QList<int>& lugaresDe(const Plantilla& p)
    {
        auto it = lugares.find(&p);
        if (it == lugares.end()) {
            QList<int> l;
            l.reserve(p.piezas.size());
            for (const Plantilla::Pieza& pieza : p.piezas)
                l.append(pieza.tipo == Plantilla::Pieza::Tipo::Campo ? def.indiceCampo(pieza.texto) : -1);
            it = lugares.emplace(&p, std::move(l)).first;
        }
        return it->second;
    }

    // What anchoTexto gives, each text shaped once per report.
    double anchoDe(const QString& t, double tamLetra, bool negrita)
    {
        std::unique_ptr<Medidas>& m = fuentes[{tamLetra, negrita}];
        if (!m)
            m = std::make_unique<Medidas>(tamLetra, negrita);
        return m->ancho(t);
    }

    // Settles all that does not depend on the rows: field places, column positions, height of the
    // headings and the column of each total.
    Estado(const DefinicionReporte& d, const DatosReporte& ds, Papel papel, Emisor e)
        : def(d), datos(ds), emitir(std::move(e)), tam(tamanoPapel(papel, d.horizontal)), letra(d.letra),
          altoFila(d.letra * 1.5), medidor(d.letra, false)
    {
        for (const ColumnaDef& c : def.columnas)
            lugaresColumna.append(&lugaresDe(c.contenido));
        for (const GrupoDef& g : def.grupos)
            lugarGrupo.append(def.indiceCampo(g.campo));
        for (const TotalDef& t : def.totales)
            lugarTotal.append(def.indiceCampo(t.campo));
        celdas.resize(def.columnas.size());
        // Upright letter paper leaves 612 - 72 = 540 points.
        const double disponible = tam.width() - 2 * kMargen;
        int caracteres = 0;
        for (const ColumnaDef& c : def.columnas)
            caracteres += c.ancho;
        // The page's width is shared in proportion to the widths in characters, but no
        // column is narrower than the longest word of its heading.
        QList<double> minimos;
        for (const ColumnaDef& c : def.columnas) {
            double m = 0;
            for (const QString& palabra : c.titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (c.tituloVariable.vacia())  // a title read from the rows takes the width given
                    m = std::max(m, anchoDe(palabra, letra, true) + 6);
            minimos.append(m);
            // On 540 points, columns of 10, 20 and 30 characters get 90, 180 and 270.
            wCol.append(caracteres > 0 ? disponible * c.ancho / caracteres : 0);
        }
        // faltante adds up what the narrow columns lack to reach their minimum, holgura what the
        // others have beyond theirs.
        double faltante = 0, holgura = 0;
        for (int i = 0; i < wCol.size(); ++i) {
            if (wCol[i] < minimos[i])
                faltante += minimos[i] - wCol[i];
            else
                holgura += wCol[i] - minimos[i];
        }
        if (faltante > 0 && holgura > 0) {
            // Widths of 40, 200 and 300 with minimums of 60, 100 and 200 lack 20 and have 200 to
            // spare, so f is 0.1 and the result is 60, 190 and 290, still 540 in all. The cap of 1
            // keeps a column from being pushed below its own minimum.
            const double f = std::min(1.0, faltante / holgura);
            for (int i = 0; i < wCol.size(); ++i)
                wCol[i] = wCol[i] < minimos[i] ? minimos[i] : wCol[i] - (wCol[i] - minimos[i]) * f;
        }
        double x = kMargen;
        int lineasTitulo = 1;
        for (int i = 0; i < wCol.size(); ++i) {
            xCol.append(x);
            x += wCol[i];
            // Wrapped to the column less 4 points, the same room encabezadoColumnas gives the
            // heading; the two must change together.
            if (def.columnas[i].tituloVariable.vacia())
                lineasTitulo = std::max(lineasTitulo, lineasDe(def.columnas[i].titulo, wCol[i] - 4,
                                                                [&](const QString& t) { return anchoDe(t, letra, true); }));
            else  // a title read from the rows may take two lines
                lineasTitulo = std::max(lineasTitulo, 2);
        }
        // Two lines at size 8 take 2 * 8 * 1.25 + 2 = 22 points.
        altoTitulos = lineasTitulo * letra * 1.25 + 2;
        for (const TotalDef& t : def.totales) {
            int col = -1;
            // The first column whose content is that field and nothing else takes the total; a
            // column that mixes the field with other text does not count.
            for (int i = 0; i < def.columnas.size() && col < 0; ++i)
                if (def.columnas[i].contenido.campoUnico().compare(t.campo, Qt::CaseInsensitive) == 0)
                    col = i;
            columnaTotal.append(col);
        }
        // One level more than there are groups: the extra one, at index grupos.size(), holds the
        // grand totals.
        for (int i = 0; i <= def.grupos.size(); ++i) {
            sumas.append(QList<double>(def.totales.size(), 0.0));
            cuentas.append(0);
        }
        enteros = QList<bool>(def.totales.size(), true);
        clavesGrupo = QVariantList(def.grupos.size());
    }

    // -------------------------------------------------------------- drawing pieces
    void texto(double x, double yy, double w, double h, const QString& t, Alineacion a, bool negrita, double tamLetra)
    {
        // A blank text adds no element, so a caller may not assume that the last element of the
        // page is its own.
        if (enBlanco(t))
            return;
        ElementoPagina& e = pagina.elementos.emplaceBack();
        e.tipo = ElementoPagina::Tipo::Texto;
        e.rect = QRectF(x, yy, w, h);
        e.texto = t;
        e.alineacion = a;
        e.negrita = negrita;
        e.letra = tamLetra;
    }

    void linea(double x1, double y1, double x2, double y2, double grosor = 0.5, const QColor& color = Qt::black)
    {
        ElementoPagina& e = pagina.elementos.emplaceBack();
        e.tipo = ElementoPagina::Tipo::Linea;
        // The rectangle only carries the two ends of the line, as its top left and bottom right
        // corners; it is no area, and its height is 0 for a horizontal rule.
        e.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        e.grosor = grosor;
        e.color = color;
    }

    // Evaluates a template; *sinValor is true when it refers to something and every
    // formula, field or title it refers to is empty (such a line is left out).
    QString evaluar(const Plantilla& p, const QVariantList* fila, bool* sinValor = nullptr)
    {
        return evaluar(p, lugaresDe(p), fila, sinValor);
    }
    // `lugar` runs parallel to the template's pieces. Without a row, or with a place outside it, a
    // field gives an empty text.
    QString evaluar(const Plantilla& p, const QList<int>& lugar, const QVariantList* fila, bool* sinValor = nullptr)
    {
        // Must give the same as the general loop below, including *sinValor; it only saves joining
        // the pieces.
        if (p.piezas.size() == 1 && p.piezas[0].tipo == Plantilla::Pieza::Tipo::Campo) {
            // the cell that shows one field, most of them
            const int i = lugar[0];
            QString v = fila && i >= 0 && i < fila->size() ? formatearValor(fila->at(i), p.piezas[0].formato, def.mapas)
                                                           : QString();
            if (sinValor)
                *sinValor = enBlanco(v);
            return v;
        }
        QString r;
        bool referencias = false, alguno = false;
        for (qsizetype k = 0; k < p.piezas.size(); ++k) {
            const Plantilla::Pieza& pieza = p.piezas[k];
            QString v;
            switch (pieza.tipo) {
            case Plantilla::Pieza::Tipo::Literal:
                r += pieza.texto;
                continue;
            case Plantilla::Pieza::Tipo::Campo: {
                const int i = lugar[k];
                v = fila && i >= 0 && i < fila->size() ? formatearValor(fila->at(i), pieza.formato, def.mapas) : QString();
                referencias = true;
                break;
            }
            case Plantilla::Pieza::Tipo::Formula:
                v = datos.formula(pieza.texto);
                referencias = true;
                break;
            case Plantilla::Pieza::Tipo::Especial:
                // The page number, the date and the row count do not count as references: a line
                // with only literal text and one of these is kept, while a caption with a single
                // empty formula is dropped.
                if (pieza.texto == QLatin1String("pagina")) {
                    v = QString::number(numero);
                } else if (pieza.texto == QLatin1String("fecha")) {
                    v = datos.fecha.toString(QStringLiteral("dd/MM/yyyy"));
                } else if (pieza.texto == QLatin1String("registros")) {
                    // Rows received so far. It is the full count only on what is laid out after
                    // the last row has come, which with a chart is every page.
                    v = QString::number(filas);
                } else if (pieza.texto == QLatin1String("titulo")) {
                    v = datos.titulo;
                    referencias = true;
                }
                break;
            }
            alguno = alguno || !enBlanco(v);
            r += v;
        }
        // A purely literal template refers to nothing, so it is not reported as lacking a value.
        if (sinValor)
            *sinValor = referencias && !alguno;
        return r;
    }

    // One line for each foot line of the definition, one more for the version and page number, and
    // 6 points around the rule. Two foot lines at size 8 take 3 * 11 + 6 = 39 points. abrirPagina
    // and cerrarPagina both rely on it, so the body ends where the foot begins.
    double alturaPie() const { return (def.pie.size() + 1) * (letra + 3) + 6; }

    // -------------------------------------------------------------- pages
    // "Caption: value" for every formula that has a value, wrapped to the width.
    QStringList lineasDeLeyendas(const LineaDef& l, double ancho)
    {
        QStringList partes;
        for (const LeyendaDef& ley : l.leyendas) {
            const QString v = datos.formula(ley.formula);
            if (!v.trimmed().isEmpty())
                partes.append(ley.etiqueta + QStringLiteral(": ") + v);
        }
        QStringList lineas;
        QString actual;
        // Closes the line being filled; with nothing in it, it adds no empty line.
        auto volcar = [&]() {
            if (actual.isEmpty())
                return;
            lineas.append(actual);
            actual.clear();
        };
        for (const QString& p : partes) {
            // Measured at letra + 1, the size lineaEncabezado prints these lines in. An item wider
            // than the page goes on a line of its own, since an empty line is not closed before
            // it.
            if (!actual.isEmpty() && anchoDe(actual + QStringLiteral("    ") + p, letra + 1, l.negrita) > ancho)
                volcar();
            actual += (actual.isEmpty() ? QString() : QStringLiteral("    ")) + p;
        }
        volcar();
        return lineas;
    }

    void lineaEncabezado(const LineaDef& l)
    {
        const double ancho = tam.width() - 2 * kMargen;
        // A line with captions ignores its template.
        if (!l.leyendas.isEmpty()) {
            // the formulas do not change while a report is laid out: the lines are
            // made for the first page and repeated on the others
            auto it = lineasLeyendas.find(&l);
            if (it == lineasLeyendas.end())
                it = lineasLeyendas.emplace(&l, lineasDeLeyendas(l, ancho)).first;
            for (const QString& t : it->second) {
                texto(kMargen, y, ancho, letra + 4, t, l.alineacion, l.negrita, letra + 1);
                y += letra + 4;
            }
            return;
        }
        bool sinValor = false;
        const QString t = evaluar(l.plantilla, filaEnCurso.isEmpty() ? nullptr : &filaEnCurso, &sinValor);
        // A line left out takes no height: those after it move up.
        if (sinValor || t.trimmed().isEmpty())
            return;
        const double tl = l.grande ? letra + 3 : letra + 1;
        texto(kMargen, y, ancho, tl + 4, t, l.alineacion, l.negrita, tl);
        y += tl + 4;
    }

    void encabezadoColumnas()
    {
        if (def.columnas.isEmpty())
            return;
        const double derecha = tam.width() - kMargen;
        linea(kMargen, y, derecha, y, 0.8);
        for (int i = 0; i < def.columnas.size(); ++i) {
            const ColumnaDef& c = def.columnas[i];
            const QString titulo = c.tituloVariable.vacia()
                                       ? c.titulo
                                       : evaluar(c.tituloVariable, filaEnCurso.isEmpty() ? nullptr : &filaEnCurso);
            texto(xCol[i] + 2, y + 1, wCol[i] - 4, altoTitulos, titulo, c.alineacion, true, letra);
            // Wrapping is set on the element texto has just added. A blank title adds none, hence
            // the comparison before the last element is touched.
            if (!pagina.elementos.isEmpty() && pagina.elementos.last().texto == titulo)
                pagina.elementos.last().ajustar = true;
        }
        y += altoTitulos + 2;
        linea(kMargen, y, derecha, y, 0.8);
        y += 2;
    }

    void abrirPagina(bool conColumnas = true)
    {
        // Counted before the headings are evaluated, so that {#pagina} in them shows this page's
        // own number.
        ++numero;
        pagina = PaginaReporte();
        pagina.numero = numero;
        pagina.tamano = tam;
        pagina.elementos.reserve(piezasPagina);
        abierta = true;
        y = kMargen;
        // Upright letter at size 8 without foot lines: 792 - 36 - 17 = 739.
        limite = tam.height() - kMargen - alturaPie();
        const double ancho = tam.width() - 2 * kMargen;

        const QString institucion = datos.formula(QStringLiteral("INSTITUCION"));
        texto(kMargen, y, ancho * 0.7, letra + 4, institucion, Alineacion::Izquierda, true, letra + 1);
        texto(kMargen + ancho * 0.7, y, ancho * 0.3, letra + 4,
              QStringLiteral("Fecha: ") + datos.fecha.toString(QStringLiteral("dd/MM/yyyy hh:mm")),
              Alineacion::Derecha, false, letra - 1);
        y += letra + 6;
        if (!def.titulo.isEmpty()) {
            texto(kMargen, y, ancho, letra + 9, def.titulo, Alineacion::Centro, true, letra + 5);
            y += letra + 9;
        }
        if (!datos.titulo.trimmed().isEmpty()) {
            texto(kMargen, y, ancho, letra + 6, datos.titulo, Alineacion::Centro, true, letra + 2);
            y += letra + 6;
        }
        for (const LineaDef& l : def.encabezado)
            lineaEncabezado(l);
        y += letra * 0.5;
        // The chart's page is opened without column headings; terminar places them under the
        // chart.
        if (conColumnas)
            encabezadoColumnas();
    }

    void cerrarPagina()
    {
        // Nothing happens without an open page, so closing twice does not emit an empty one.
        if (!abierta)
            return;
        const double ancho = tam.width() - 2 * kMargen;
        // The 6 spare points of alturaPie are used here, 4 above the rule and 2 below it, and the
        // last line then ends at the margin.
        double yp = tam.height() - kMargen - alturaPie() + 4;
        linea(kMargen, yp, kMargen + ancho, yp, 0.5);
        yp += 2;
        for (const LineaDef& l : def.pie) {
            bool sinValor = false;
            // The foot has no row: a field named in it comes out empty, and only formulas and
            // special names give it content.
            const QString t = evaluar(l.plantilla, nullptr, &sinValor);
            if (!sinValor)
                texto(kMargen, yp, ancho, letra + 3, t, l.alineacion, l.negrita, letra);
            // Moves on even when the line was left out, so the lines of the foot keep their place
            // from page to page.
            yp += letra + 3;
        }
        texto(kMargen, yp, ancho * 0.7, letra + 3, datos.formula(QStringLiteral("VERSION")), Alineacion::Izquierda,
              false, letra - 1);
        texto(kMargen + ancho * 0.7, yp, ancho * 0.3, letra + 3, QStringLiteral("Página %1").arg(numero),
              Alineacion::Derecha, false, letra - 1);
        abierta = false;
        ++emitidas;
        // Read before the page is moved away on the next line; the member is then given a fresh
        // page because a moved one may not be relied on.
        piezasPagina = std::max(piezasPagina, pagina.elementos.size());
        emitir(std::move(pagina));
        pagina = PaginaReporte();
    }

    // Makes room for `alto` points, starting a page when the current one is full;
    // the headings of the groups in course (the first `niveles`) are repeated on the new page.
    void asegurar(double alto, int niveles = -1)
    {
        // With no page open, the first one is started without repeating group headings.
        if (!abierta) {
            abrirPagina();
            return;
        }
        if (y + alto <= limite)
            return;
        cerrarPagina();
        abrirPagina();
        // A negative count stands for all the levels; a caller about to print the heading of level
        // n passes n, so that only the groups outside it are repeated.
        if (niveles < 0)
            niveles = int(def.grupos.size());
        niveles = std::min(niveles, nivelesConEncabezado());
        if (hayGrupo && !ultimaFila.isEmpty())
            for (int i = 0; i < niveles; ++i)
                lineaGrupo(i, ultimaFila, true);
    }

    // In a totals-only report the innermost group prints no heading: its total
    // line carries its name.
    int nivelesConEncabezado() const
    {
        return def.soloTotales && !def.grupos.isEmpty() ? int(def.grupos.size()) - 1 : int(def.grupos.size());
    }
    // True for the innermost group of a totals-only report, whose heading and total share one
    // line.
    bool lineaResumen(int nivel) const { return def.soloTotales && nivel == int(def.grupos.size()) - 1; }

    void lineaGrupo(int nivel, const QVariantList& fila, bool continuacion)
    {
        const GrupoDef& g = def.grupos[nivel];
        // Without a heading template the group shows the value of its field, unformatted.
        QString t = g.encabezado.vacia() ? formatearValor(fila.value(lugarGrupo[nivel]), {}, def.mapas)
                                         : evaluar(g.encabezado, &fila);
        if (continuacion)
            t += QStringLiteral(" (continuación)");
        // Each level is indented 10 points, so the third begins at 36 + 20 = 56.
        texto(kMargen + nivel * 10, y, tam.width() - 2 * kMargen - nivel * 10, altoFila + 2, t, Alineacion::Izquierda,
              true, letra + 1);
        y += altoFila + 2;
    }

    // nivel may be grupos.size(), which gives the grand total. Counts and sums of whole values
    // print without decimals, the others with two.
    QString textoTotal(int t, int nivel) const
    {
        const double v = def.totales[t].cuenta ? double(cuentas[nivel]) : sumas[nivel][t];
        return (def.totales[t].cuenta || enteros[t]) ? formatoNumero(v, 0) : formatoNumero(v, 2);
    }

    void lineaTotales(int nivel, const QString& etiqueta, bool regla = true)
    {
        if (def.totales.isEmpty())
            return;
        const double derecha = tam.width() - kMargen;
        int colEtiqueta = -1;
        // The caption starts at the first column that carries no total; if all of them carry one,
        // it is not printed.
        for (int i = 0; i < def.columnas.size() && colEtiqueta < 0; ++i)
            if (!columnaTotal.contains(i))
                colEtiqueta = i;
        // The caption is no value of its column: it takes the room of the columns
        // that print nothing on this line, up to the first total, so that a narrow
        // code column does not cut "TOTAL GENERAL" short. A caption longer than that
        // room goes whole on a line of its own, above its totals.
        double anchoEtiqueta = 0;
        bool aparte = false;
        if (colEtiqueta >= 0) {
            int hasta = colEtiqueta;
            while (hasta + 1 < def.columnas.size() && !columnaTotal.contains(hasta + 1))
                ++hasta;
            anchoEtiqueta = xCol[hasta] + wCol[hasta] - xCol[colEtiqueta];
            // Only a total to the right can be in the way: when the room reaches the last column,
            // the caption stays on the totals' line whatever its length.
            if (hasta + 1 < def.columnas.size() && anchoDe(etiqueta, letra, true) > anchoEtiqueta - 4) {
                aparte = true;
                anchoEtiqueta = derecha - xCol[colEtiqueta];
            }
        }
        // The room for both lines is asked for at once, so a page break cannot part the caption
        // from its totals.
        asegurar((aparte ? 2 : 1) * (altoFila + 2));
        if (regla)
            linea(kMargen, y, derecha, y, 0.3);
        if (colEtiqueta >= 0) {
            texto(xCol[colEtiqueta] + 2, y + 1, anchoEtiqueta - 4, altoFila, etiqueta, Alineacion::Izquierda, true,
                  letra);
            if (aparte)
                y += altoFila + 2;
        }
        for (int t = 0; t < def.totales.size(); ++t) {
            const int c = columnaTotal[t];
            if (c >= 0)
                texto(xCol[c] + 2, y + 1, wCol[c] - 4, altoFila, textoTotal(t, nivel), def.columnas[c].alineacion, true,
                      letra);
        }
        y += altoFila + 2;
    }

    // Closes one group. It has to run before that level's sums are reset and while ultimaFila
    // still holds a row of the group. Without totals it only leaves a small gap.
    void pieGrupo(int nivel)
    {
        if (!def.totales.isEmpty()) {
            const GrupoDef& g = def.grupos[nivel];
            const QString nombre = g.encabezado.vacia()
                                       ? formatearValor(ultimaFila.value(lugarGrupo[nivel]), {}, def.mapas)
                                       : evaluar(g.encabezado, &ultimaFila);
            if (lineaResumen(nivel)) {
                lineaTotales(nivel, nombre.trimmed(), false);
                return;
            }
            lineaTotales(nivel, QStringLiteral("Total ") + nombre.trimmed());
        }
        y += letra * 0.5;
    }

    void procesarFila(const QVariantList& fila)
    {
        // The outermost level whose value changed. All the levels inside it change with it, even
        // where their own value is the same: with region and town as groups, a new region closes
        // and reopens the town too.
        int cambio = -1;
        for (int i = 0; i < def.grupos.size() && cambio < 0; ++i) {
            const QVariant v = fila.value(lugarGrupo[i]);
            if (!hayGrupo || v != clavesGrupo[i])
                cambio = i;
        }
        if (cambio >= 0) {
            if (hayGrupo) {
                // Inner groups close first, so each total comes below the rows and inner totals it
                // adds up.
                for (int n = def.grupos.size() - 1; n >= cambio; --n)
                    pieGrupo(n);
                // Only closes the page; the next element that asks for room opens the new one.
                if (def.saltoPorGrupo && cambio == 0 && abierta) {
                    cerrarPagina();
                }
            }
            hayGrupo = true;
            for (int n = cambio; n < def.grupos.size(); ++n) {
                if (!lineaResumen(n)) {
                    // Room for the heading (altoFila + 2) and a one-line row under it (altoFila),
                    // 26 points at size 8, so that such a row is not parted from its heading.
                    asegurar(2 * altoFila + 2, n);
                    lineaGrupo(n, fila, false);
                }
                // The level starts afresh only now, after pieGrupo has printed the old sums.
                clavesGrupo[n] = fila.value(lugarGrupo[n]);
                sumas[n].fill(0.0);
                cuentas[n] = 0;
            }
        }
        // A value longer than its column goes on as many lines as it needs, and the
        // row grows with it: a report prints every value whole.
        if (def.soloTotales) {
            sumar(fila);
            return;
        }
        int lineas = 1;
        for (int i = 0; i < def.columnas.size(); ++i) {
            partirEnLineas(evaluar(def.columnas[i].contenido, *lugaresColumna[i], &fila), wCol[i] - 4, medidor,
                           celdas[i]);
            lineas = std::max(lineas, int(celdas[i].size()));
        }
        const double interlinea = letra * 1.25;
        // At size 8 a row is 12 points high and each further line adds 10: a cell of three lines
        // makes the row 32.
        const double alto = altoFila + (lineas - 1) * interlinea;
        // Asked for the whole height before anything is placed, so the cells of a row are not
        // split between two pages.
        asegurar(alto);
        for (int i = 0; i < def.columnas.size(); ++i)
            for (int l = 0; l < celdas[i].size(); ++l)
                texto(xCol[i] + 2, y + l * interlinea, wCol[i] - 4, altoFila, celdas[i][l], def.columnas[i].alineacion,
                      false, letra);
        y += alto;
        // Comes last because it replaces ultimaFila, which the page break above still reads to
        // repeat the group headings.
        sumar(fila);
    }

    // Adds the row to every level at once, the grand total included, so nothing has to be carried
    // from an inner group to an outer one when it closes.
    void sumar(const QVariantList& fila)
    {
        for (int n = 0; n <= def.grupos.size(); ++n)
            ++cuentas[n];
        for (int t = 0; t < def.totales.size(); ++t) {
            if (def.totales[t].cuenta)
                continue;
            // A null, or a text that is no number, adds 0.
            const double v = fila.value(lugarTotal[t]).toDouble();
            if (v != std::floor(v))
                enteros[t] = false;
            for (int n = 0; n <= def.grupos.size(); ++n)
                sumas[n][t] += v;
        }
        ultimaFila = fila;
    }

    // -------------------------------------------------------------- chart
    double valorReferencia(const GraficoDef::Referencia& r)
    {
        bool ok = false;
        const double v = evaluar(r.valor, nullptr).trimmed().toDouble(&ok);
        // NaN stands for a reference without a number. It stays in the list so that positions go
        // on matching g.referencias, and it is skipped when drawing.
        return ok ? v : qQNaN();
    }

    void dibujarGrafico()
    {
        const GraficoDef& g = *def.grafico;
        const double ancho = tam.width() - 2 * kMargen;
        const QString titulo = evaluar(g.titulo, nullptr);
        if (!titulo.trimmed().isEmpty()) {
            texto(kMargen, y, ancho, letra + 5, titulo, Alineacion::Centro, true, letra + 2);
            y += letra + 6;
        }
        const int iCat = def.indiceCampo(g.categoria);
        QStringList categorias;
        QList<QList<double>> valores(g.series.size());
        // Each row is one category, in the order received; equal names are not merged.
        for (const QVariantList& f : retenidas) {
            categorias.append(formatearValor(f.value(iCat), {}, def.mapas));
            for (int s = 0; s < g.series.size(); ++s) {
                const QVariant v = f.value(def.indiceCampo(g.series[s].campo));
                // For a null value ok stays false, so it becomes NaN, a gap, and not a zero.
                bool ok = false;
                const double d = v.isNull() ? 0 : v.toDouble(&ok);
                valores[s].append(ok ? d : qQNaN());
            }
        }
        // The limits start crossed, so that the first value sets both; if they are still crossed
        // later, there was nothing to plot and the scale becomes 0 to 1.
        double minimo = std::numeric_limits<double>::max(), maximo = std::numeric_limits<double>::lowest();
        auto considerar = [&](double v) {
            if (std::isnan(v))
                return;
            minimo = std::min(minimo, v);
            maximo = std::max(maximo, v);
        };
        for (const auto& serie : valores)
            for (double v : serie)
                considerar(v);
        QList<double> refs;
        for (const auto& r : g.referencias) {
            refs.append(valorReferencia(r));
            considerar(refs.last());
        }
        // Bars grow from zero, so zero has to be on the scale.
        if (g.barras)
            considerar(0);
        if (minimo > maximo)
            minimo = 0, maximo = 1;
        // Limits fixed by the definition win over those found in the data.
        if (g.minimo)
            minimo = *g.minimo;
        if (g.maximo)
            maximo = *g.maximo;
        // A flat series would divide by zero in yDe: when all the values are 5 the scale runs from
        // 5 to 6.
        if (maximo <= minimo)
            maximo = minimo + 1;

        // Leaves 40 points at the left for the scale's figures and 50 at the right for the
        // captions of the reference lines.
        const double izq = kMargen + 40, der = kMargen + ancho - 50;
        const double arriba = y + 4, abajo = y + g.alto - 4 * letra;
        // Heights grow downwards, hence the subtraction from abajo. On a scale of 0 to 200 drawn
        // between 100 and 300, the value 50 lands at 300 - 0.25 * 200 = 250.
        auto yDe = [&](double v) { return abajo - (v - minimo) / (maximo - minimo) * (abajo - arriba); };
        ElementoPagina marco;
        marco.tipo = ElementoPagina::Tipo::Rectangulo;
        marco.rect = QRectF(QPointF(izq, arriba), QPointF(der, abajo));
        pagina.elementos.append(marco);
        for (int k = 0; k <= 4; ++k) {
            const double v = minimo + (maximo - minimo) * k / 4.0;
            const double yy = yDe(v);
            if (k > 0 && k < 4)
                linea(izq, yy, der, yy, 0.2, QColor(180, 180, 180));
            texto(kMargen, yy - letra / 2 - 1, 38, letra + 2, numeroSinCeros(std::round(v * 100) / 100),
                  Alineacion::Derecha, false, letra - 1);
        }
        const int n = int(categorias.size());
        const double paso = n > 0 ? (der - izq) / n : 0;
        // Allows each label about six characters and skips categories when they would collide: 60
        // of them at size 8 need 60 * 21 = 1260 points, and in a frame of 450 that labels one in
        // three.
        const int cada = std::max(1, int(std::ceil(n * anchoCaracter(letra - 1) * 6 / std::max(1.0, der - izq))));
        for (int i = 0; i < n; i += cada)
            texto(izq + i * paso, abajo + 2, paso * cada, letra + 2, categorias[i], Alineacion::Centro, false, letra - 1);
        for (int s = 0; s < valores.size(); ++s) {
            const QColor color = coloresSeries()[s % coloresSeries().size()];
            if (g.barras) {
                // The bars of a category share 80 per cent of its step, with a tenth free at each
                // side: a step of 50 with two series gives bars of 20 that start at 5 and 25.
                const double anchoBarra = paso * 0.8 / std::max<qsizetype>(1, valores.size());
                for (int i = 0; i < n; ++i) {
                    if (std::isnan(valores[s][i]))
                        continue;
                    ElementoPagina b;
                    b.tipo = ElementoPagina::Tipo::Rectangulo;
                    const double x = izq + i * paso + paso * 0.1 + s * anchoBarra;
                    // The base is zero, or the bottom of the scale when that lies above zero. A
                    // negative value falls below the base, and normalized() puts its corners back
                    // in order.
                    b.rect = QRectF(QPointF(x, yDe(valores[s][i])), QPointF(x + anchoBarra, yDe(std::max(0.0, minimo))))
                                 .normalized();
                    b.color = color;
                    b.relleno = color;
                    pagina.elementos.append(b);
                }
            } else {
                ElementoPagina l;
                l.tipo = ElementoPagina::Tipo::Polilinea;
                l.color = color;
                l.grosor = 1.2;
                for (int i = 0; i < n; ++i) {
                    // A missing value adds no point, so the line runs straight between its
                    // neighbours.
                    if (std::isnan(valores[s][i]))
                        continue;
                    // Held within the scale, so that fixed limits do not let the line leave the
                    // frame.
                    l.puntos.append(QPointF(izq + (i + 0.5) * paso, yDe(std::clamp(valores[s][i], minimo, maximo))));
                }
                pagina.elementos.append(l);
            }
        }
        for (int r = 0; r < refs.size(); ++r) {
            // A reference outside fixed limits is left out and not moved to the edge, where it
            // would show a false value.
            if (std::isnan(refs[r]) || refs[r] < minimo || refs[r] > maximo)
                continue;
            linea(izq, yDe(refs[r]), der, yDe(refs[r]), 1.0, QColor(192, 0, 0));
            texto(der + 2, yDe(refs[r]) - letra / 2 - 1, 48, letra + 2, g.referencias[r].etiqueta, Alineacion::Izquierda,
                  false, letra - 1);
        }
        y = abajo + letra + 6;
        double x = izq;
        for (int s = 0; s < g.series.size(); ++s) {
            const QColor color = coloresSeries()[s % coloresSeries().size()];
            ElementoPagina muestra;
            muestra.tipo = ElementoPagina::Tipo::Rectangulo;
            muestra.rect = QRectF(x, y + 2, 10, letra - 2);
            muestra.color = color;
            muestra.relleno = color;
            pagina.elementos.append(muestra);
            const QString etiqueta = g.series[s].etiqueta.isEmpty() ? g.series[s].campo : g.series[s].etiqueta;
            // The width is estimated from the number of characters, with two to spare, since it
            // only has to keep the legend's items apart.
            const double w = anchoCaracter(letra) * (etiqueta.size() + 2);
            texto(x + 14, y, w, letra + 2, etiqueta, Alineacion::Izquierda, false, letra);
            x += 14 + w + 10;
        }
        // Leaves y below the legend, where terminar goes on with the column headings.
        y += letra + 10;
    }
};

Paginador::Paginador(const DefinicionReporte& def, const DatosReporte& datos, Papel papel, Emisor emitir)
    : e_(new Estado(def, datos, papel, std::move(emitir)))
{
}

Paginador::~Paginador()
{
    // Emits nothing: a page still open is lost unless terminar was called before.
    delete e_;
}

void Paginador::agregar(const QVariantList& fila)
{
    // Rows that come after terminar are ignored and not counted.
    if (e_->terminado)
        return;
    ++e_->filas;
    if (e_->def.grafico) {
        // With a chart, the fields named in the headings come from the first row on every page,
        // since terminar does not change filaEnCurso as it goes through the rows.
        if (e_->retenidas.isEmpty())
            e_->filaEnCurso = fila;
        e_->retenidas.append(fila);
        return;
    }
    // Set before the row is processed, because a page opened meanwhile reads its headings from it.
    e_->filaEnCurso = fila;
    e_->procesarFila(fila);
}

void Paginador::terminar()
{
    Estado& e = *e_;
    // Without rows no page comes out, not even an empty one, and the paginator is not marked as
    // finished. A second call after a real end does nothing.
    if (e.terminado || e.filas == 0)
        return;
    e.terminado = true;
    if (e.def.grafico) {
        e.abrirPagina(false);
        e.dibujarGrafico();
        e.encabezadoColumnas();
        if (!e.def.columnas.isEmpty())
            for (const QVariantList& f : std::as_const(e.retenidas))
                e.procesarFila(f);
        e.retenidas.clear();
    }
    // The last groups have no following row to close them, so it is done here, from the inside
    // out.
    if (e.hayGrupo)
        for (int n = e.def.grupos.size() - 1; n >= 0; --n)
            e.pieGrupo(n);
    // The level after the last group is that of the grand totals. Without totals in the definition
    // this prints nothing.
    e.lineaTotales(int(e.def.grupos.size()), QStringLiteral("TOTAL GENERAL"));
    if (e.def.totalRegistros) {
        e.asegurar(e.altoFila + 2);
        e.texto(kMargen, e.y + 2, e.tam.width() - 2 * kMargen, e.altoFila,
                QStringLiteral("Total registros: %1").arg(e.filas), Alineacion::Izquierda, true, e.letra);
        e.y += e.altoFila + 2;
    }
    e.cerrarPagina();
}

int Paginador::filas() const
{
    return e_->filas;
}

// The open page is not included until it is closed.
int Paginador::paginasEmitidas() const
{
    return e_->emitidas;
}

// ------------------------------------------------------------------ painting

void pintarPagina(QPainter& p, const PaginaReporte& pagina, QPaintDevice* d)
{
    // From points to device units: at 96 dpi the factor is 1.333 and the margin of 36 becomes 48.
    const double sx = d->logicalDpiX() / 72.0;
    const double sy = d->logicalDpiY() / 72.0;
    auto escalar = [&](const QRectF& r) { return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy); };
    struct Letra {
        QFont fuente;
        QFontMetricsF medidas;
    };
    QMap<QPair<int, bool>, Letra*> letras;
    auto letraDe = [&](double tam, bool negrita) -> Letra* {
        // Sizes are told apart to a tenth of a point, which avoids comparing reals as keys.
        const QPair<int, bool> clave(int(tam * 10), negrita);
        auto it = letras.find(clave);
        if (it != letras.end())
            return *it;
        const QFont f = fuenteReporte(tam, negrita);
        // Measured for the device itself, unlike the layout's widths. The entries are allocated
        // here and freed at the end of the function.
        Letra* l = new Letra{f, QFontMetricsF(f, d)};
        letras.insert(clave, l);
        return l;
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const ElementoPagina& e : pagina.elementos) {
        switch (e.tipo) {
        case ElementoPagina::Tipo::Texto: {
            Letra* l = letraDe(e.letra, e.negrita);
            p.setFont(l->fuente);
            p.setPen(e.color);
            const QRectF r = escalar(e.rect);
            int flags = Qt::AlignVCenter | (e.ajustar ? Qt::TextWordWrap : Qt::TextSingleLine);
            flags |= e.alineacion == Alineacion::Centro    ? Qt::AlignHCenter
                     : e.alineacion == Alineacion::Derecha ? Qt::AlignRight
                                                           : Qt::AlignLeft;
            // A text the layout measured to fit may come out a hair wider on the
            // device than on the 72-dpi surface it was measured on: it then takes a
            // little of the margin around its cell rather than losing its end.
            const double holgura = 3 * sx;
            // The flag also serves below as the sign that the text fits and is to be drawn whole;
            // a text that does not fit is shortened with an ellipsis. Wrapped headings are drawn
            // whole as well.
            if (!e.ajustar && l->medidas.horizontalAdvance(e.texto) <= r.width() + holgura)
                flags |= Qt::TextDontClip;
            const QString t = e.ajustar || (flags & Qt::TextDontClip)
                                  ? e.texto
                                  : l->medidas.elidedText(e.texto, Qt::ElideRight, r.width());
            p.drawText(r, flags, t);
            break;
        }
        case ElementoPagina::Tipo::Linea:
            p.setPen(QPen(e.color, e.grosor * sx));
            p.drawLine(QPointF(e.rect.left() * sx, e.rect.top() * sy), QPointF(e.rect.right() * sx, e.rect.bottom() * sy));
            break;
        case ElementoPagina::Tipo::Rectangulo:
            p.setPen(QPen(e.color, e.grosor * sx));
            // A rectangle without a valid fill colour, such as the chart's frame, is drawn as an
            // outline only.
            p.setBrush(e.relleno.isValid() ? QBrush(e.relleno) : Qt::NoBrush);
            p.drawRect(escalar(e.rect));
            // The brush stays set on the painter, so it is taken off before the next element.
            p.setBrush(Qt::NoBrush);
            break;
        case ElementoPagina::Tipo::Polilinea: {
            QPolygonF pts;
            for (const QPointF& q : e.puntos)
                pts.append(QPointF(q.x() * sx, q.y() * sy));
            p.setPen(QPen(e.color, e.grosor * sx));
            p.drawPolyline(pts);
            break;
        }
        }
    }
    p.restore();
    qDeleteAll(letras);
}

QString textoDePaginas(const QList<PaginaReporte>& paginas)
{
    QString r;
    for (const PaginaReporte& pag : paginas) {
        r += QStringLiteral("--- Página %1 ---\n").arg(pag.numero);
        // Groups the texts by their top edge in tenths of a point, so tiny rounding differences do
        // not split a line; the map's order gives the lines from top to bottom.
        QMap<qint64, QList<const ElementoPagina*>> lineas;
        for (const ElementoPagina& e : pag.elementos)
            if (e.tipo == ElementoPagina::Tipo::Texto)
                lineas[qRound64(e.rect.top() * 10)].append(&e);
        for (auto it = lineas.begin(); it != lineas.end(); ++it) {
            QList<const ElementoPagina*> l = it.value();
            // From left to right within the line; texts that start at the same place keep the
            // order in which they were laid out.
            std::stable_sort(l.begin(), l.end(),
                             [](const ElementoPagina* a, const ElementoPagina* b) { return a->rect.left() < b->rect.left(); });
            QStringList textos;
            for (const ElementoPagina* e : l)
                textos.append(e->texto);
            r += textos.join(QStringLiteral(" | ")) + QLatin1Char('\n');
        }
    }
    return r;
}

}  // namespace vk::reportes
