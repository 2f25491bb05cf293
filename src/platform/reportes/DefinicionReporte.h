#pragma once
// A report definition: the text file "rp" + name + ".rpt" in the report folder that
// says what a report reads (tables, joins, fixed filters, order, the user's rows) and
// how it lays it out (header lines with the formulas, caption runs, columns with their
// headings, groups, totals, charts). The format is described in data/Reportes/LEEME.md.
// One set of files serves both database engines.
#include "SeleccionReporte.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace vk::reportes {

enum class Alineacion { Izquierda, Centro, Derecha };

// A text with references: {tabla.columna}, {tabla.columna|formato}, {@FORMULA},
// {#pagina}, {#fecha}, {#titulo}, {#registros}.
struct Plantilla {
    struct Pieza {
        enum class Tipo { Literal, Campo, Formula, Especial };
        Tipo tipo = Tipo::Literal;
        QString texto;    // literal text, "tabla.columna", formula name or special name
        QString formato;  // Campo: "", "sino", "entero", "numero", "moneda" or a map of [mapas]
    };
    QList<Pieza> piezas;

    bool vacia() const { return piezas.isEmpty(); }
    QStringList campos() const;
    QStringList formulas() const;
    // The single field the template shows, when it is nothing else ("" otherwise).
    QString campoUnico() const;
};

struct LeyendaDef {
    QString formula;   // formula name (PAIS, DPTO…)
    QString etiqueta;  // caption printed before its value
};

struct LineaDef {
    Alineacion alineacion = Alineacion::Centro;
    bool negrita = false;
    bool grande = false;
    Plantilla plantilla;          // a line of text…
    QList<LeyendaDef> leyendas;   // …or a run of "Caption: value" for the formulas given
};

struct ColumnaDef {
    QString titulo;
    // A title with {tabla.columna} references (titles that are data, such as the
    // dose columns of a summary): read from the first row of each page.
    Plantilla tituloVariable;
    int ancho = 10;  // in characters; the columns are scaled to the page's width
    Alineacion alineacion = Alineacion::Izquierda;
    Plantilla contenido;
};

struct UnionDef {
    bool izquierda = false;
    // "sin": no join; only the rows that have no matching row in the table are kept,
    // and nothing else may name the table
    bool ausente = false;
    QString tabla;
    QString alias;  // empty: the table's own name
    QList<QPair<QString, QString>> igualdades;  // field = field
    // field = constant: the row of the table joins only where the field holds the
    // value (bound, never written into the statement)
    QList<QPair<QString, QString>> constantes;
};

struct FiltroDef {
    QString campo;
    Operador op = Operador::Igual;
    QString valor;
};

struct GrupoDef {
    QString campo;
    Plantilla encabezado;
};

struct TotalDef {
    QString campo;
    bool cuenta = false;  // count of rows instead of a sum
};

struct GraficoDef {
    struct Serie {
        QString campo;
        QString etiqueta;
    };
    struct Referencia {
        Plantilla valor;  // a number or a {@FORMULA}
        QString etiqueta;
    };
    bool barras = false;
    QString categoria;
    QList<Serie> series;
    std::optional<double> minimo, maximo;
    QList<Referencia> referencias;
    double alto = 300;  // points
    Plantilla titulo;
};

class DefinicionReporte {
public:
    struct TablaLeida {
        QString tabla;
        QString alias;  // empty: referred to by its own name
        QString referencia() const { return alias.isEmpty() ? tabla : alias; }
    };

    // Reads a definition; on failure returns nothing and *error names the file, line and fault.
    static std::optional<DefinicionReporte> desdeTexto(const QString& texto, const QString& nombre,
                                                       QString* error = nullptr);
    static std::optional<DefinicionReporte> cargar(const QString& ruta, QString* error = nullptr);
    // The report folder: "Reportes" under the read-only resources.
    static QString carpetaPorOmision();
    // The definition file of a report file as the windows name it (a full path with
    // either separator, "\rpvacunas.rpt" or "rpvacunas.rpt"): only the file name
    // counts, looked up in `carpeta` without regard to case. "" when there is none.
    static QString buscarArchivo(const QString& archivoReporte, const QString& carpeta = carpetaPorOmision());

    QString nombre;
    QString titulo;
    bool horizontal = false;
    double letra = 8;
    bool saltoPorGrupo = false;
    bool totalRegistros = false;
    // only the group headings and their totals: the rows are summed, not printed
    bool soloTotales = false;

    QString tabla;
    QString aliasTabla;
    QList<UnionDef> uniones;
    QList<FiltroDef> filtros;
    QString campoUsuario;  // the work table's strGUI: only the user's rows are read
    QList<QPair<QString, bool>> orden;  // field, descending

    QHash<QString, QHash<QString, QString>> mapas;  // map name (lower case) -> code -> text
    QList<LineaDef> encabezado;
    QList<LineaDef> pie;
    QList<ColumnaDef> columnas;
    QList<GrupoDef> grupos;
    QList<TotalDef> totales;
    std::optional<GraficoDef> grafico;

    // The tables whose fields the layout and the selection may name (not those of "sin").
    QList<TablaLeida> tablasLeidas() const;
    // Every field the layout reads, in the order the rows carry their values.
    const QStringList& camposLeidos() const { return campos_; }
    int indiceCampo(const QString& campo) const { return indice_.value(campo.toLower(), -1); }

private:
    bool completar(QString* error);
    void registrarCampo(const QString& campo);
    QStringList campos_;
    QHash<QString, int> indice_;
};

}  // namespace vk::reportes
