#pragma once
// Page layout of a report: rows arrive one at a time and are laid out into pages,
// each page handed on as soon as it is full, so that the first page never waits
// for the last row. A page is a list of drawn pieces in points (1/72 inch); the same
// pages are painted on a printer, a PDF file or the preview, and written as text.
#include "DefinicionReporte.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <functional>

class QFont;
class QPainter;
class QPaintDevice;

namespace vk::reportes {

// Paper the user is asked for: letter "CARTA" or legal "OFICIO".
enum class Papel { Carta, Oficio };
QString nombrePapel(Papel p);
// Page size in points, turned for landscape.
QSizeF tamanoPapel(Papel p, bool horizontal);

struct ElementoPagina {
    enum class Tipo { Texto, Linea, Rectangulo, Polilinea };
    Tipo tipo = Tipo::Texto;
    QRectF rect;  // points; a line goes from topLeft to bottomRight
    QString texto;
    Alineacion alineacion = Alineacion::Izquierda;
    bool negrita = false;
    double letra = 8;
    QPolygonF puntos;
    QColor color = Qt::black;
    QColor relleno;  // rectangles: invalid = not filled
    double grosor = 0.5;
    bool ajustar = false;  // text: wrapped on words inside its rectangle (else cut short with "…")
};

struct PaginaReporte {
    int numero = 0;
    QSizeF tamano;
    QList<ElementoPagina> elementos;
};

// What the templates read besides the row: the formulas handed to the report, the
// title setting and the date of the run.
struct DatosReporte {
    QHash<QString, QString> formulas;  // lower-case name -> value
    QString titulo;
    QDateTime fecha = QDateTime::currentDateTime();
    QString formula(const QString& nombre) const { return formulas.value(nombre.toLower()); }
};

// Splits a formula assignment "NAME = 'value'" (or "NAME = 5") into its name and
// value; false when the text is not an assignment. Only for showing the value.
bool separarFormula(const QString& asignacion, QString* nombre, QString* valor);

// Shows a value of a row as a cell does, with the template's format.
QString formatearValor(const QVariant& v, const QString& formato, const QHash<QString, QHash<QString, QString>>& mapas);

class Paginador {
public:
    using Emisor = std::function<void(PaginaReporte&&)>;
    Paginador(const DefinicionReporte& def, const DatosReporte& datos, Papel papel, Emisor emitir);
    ~Paginador();
    Paginador(const Paginador&) = delete;
    Paginador& operator=(const Paginador&) = delete;

    // One row, with the values of def.camposLeidos() in that order.
    void agregar(const QVariantList& fila);
    // Closes the report: the last totals and the last page. With no rows, nothing is emitted.
    void terminar();
    int filas() const;
    int paginasEmitidas() const;

private:
    struct Estado;
    Estado* e_;
};

// The font the pages are written with, and the width of a text in it, in points.
QFont fuenteReporte(double letra, bool negrita);
double anchoTexto(const QString& texto, double letra, bool negrita);

// Paints one page on a device whose origin is the paper's corner.
void pintarPagina(QPainter& p, const PaginaReporte& pagina, QPaintDevice* dispositivo);
// The text of the pages: one line per printed line, cells separated by " | ",
// each page headed by "--- Página N ---".
QString textoDePaginas(const QList<PaginaReporte>& paginas);

}  // namespace vk::reportes
