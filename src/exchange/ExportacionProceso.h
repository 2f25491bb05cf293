#pragma once
// What the table export window does once its boxes are read: the person
// conditions, the proposed file name, the checks before the save dialog and the
// export run itself (statement of the table, writer, action log, the regimes file
// after the insurers). Free of widgets: the window fills a SeleccionExportacion
// and shows what comes back, and asks the one question of a run (whether the
// regimes file replaces one of its name) between its two steps.
#include "AvisosModulo.h"

#include <QString>
#include <QVariantList>
#include <optional>

namespace vk::ModExportacionTablas {

enum class TipoPoblacion { Ninguno, Oficial, Afiliada };

// The window's choices. A list that shows a name holds a value (its code, which
// may be empty when the name was not found); a list that shows nothing holds none
// and adds no condition.
struct SeleccionExportacion {
    QString tabla;  // gTablaImpExp
    bool uno = false;  // "Uno": one person, by document
    QString numDoc;    // txtDoc
    QString tipoId;    // the document type picked in the grid
    TipoPoblacion tipoPoblacion = TipoPoblacion::Ninguno;
    QString ano;     // txtAño
    QString anoIni;  // txtAñoIni

    // Residence and the other person filters.
    std::optional<QString> pais, depto, mpio, locali;
    std::optional<QString> regimen, eps;
    std::optional<int> etnia, grupoPob;
    std::optional<QString> conglomerado;
    std::optional<QString> vacuna;
    // Range of entry or update and vaccination range, "yyyy/MM/dd", empty when incomplete.
    QString fechaIni, fechaFin, fechaIniVac, fechaFinVac;
    // Place of application.
    std::optional<QString> deptoAplic, mpioAplic, ips;

    // Age group: empty code = no age, sex or pregnancy condition. Units as the
    // age-group table holds them ("A", "M", "D") or as the persons table ("1", "2", "3").
    QString codGrupoEdad;
    int edadIni = 0;
    int edadFin = 0;
    QString unidadIni, unidadFin;
    QString genero;    // "F", "M", anything else both
    QString embarazo;  // "S", "N", anything else either
};

// A statement with its bound values.
struct Sentencia {
    QString sql;
    QVariantList valores;
};

// A refused choice: the message (critical icon) and the control that takes the focus.
struct Rechazo {
    QString texto;
    QString foco;
};

// Appends " WHERE ..." over tblUsuarios: active persons of the residence country,
// the department chain, regime, insurer, ethnicity, population group, cluster and
// the range of entry or update.
void Filtros_Usuarios_Exportar(const SeleccionExportacion& s, Sentencia& st);
// Appends the age-group, sex and pregnancy conditions (each begins with AND).
void Filtrar_GrupoEdad(const SeleccionExportacion& s, Sentencia& st);

// The table's prefix in the proposed file name ("" for the coverage series and the map points).
QString PrefijoTabla(const QString& tabla, TipoPoblacion tipo);
bool EsTablaPuntos(const QString& tabla);
// The proposed file name; `anterior` when the choices give none (no country chosen).
QString NombreArchivoPropuesto(const SeleccionExportacion& s, const QString& anterior);

// The checks before the save dialog, in the window's order; none when they pass.
std::optional<Rechazo> ComprobarAntesDeGuardar(const SeleccionExportacion& s);

enum class Resultado {
    Escrito,       // the file was written (the count message is in the avisos)
    SinRegistros,  // "No existen registros para exportar", in the avisos
    Rechazado,     // a check refused: its text is in the avisos and the focus goes to its control
    Fallo          // a failure, reported (or kept in the avisos behind a message before it)
};

// What a run hands back for the window to show once it is over.
struct SalidaExportacion {
    Resultado resultado = Resultado::Fallo;
    AvisosModulo avisos;  // the messages, in the order the run met them
    Rechazo rechazo;      // Rechazado: the refused check
    // The insurers written, with regimes to follow: where their file goes (beside
    // the insurers' file), for ExportarRegimenes; empty otherwise.
    QString rutaRegimenes;
};

// The export run into `ruta`.
SalidaExportacion EjecutarExportacion(const SeleccionExportacion& s, const QString& ruta);

// The question (Yes/No) to ask, once the insurers' messages are shown and before
// anything more is written, when a file already stands at `rutaRegimenes`; none
// when there is none: the file is then written without asking.
std::optional<AvisoModulo> PreguntaReemplazoRegimenes(const QString& rutaRegimenes);
// Writes the regimes file of every insurer at `rutaRegimenes`; its count message,
// or its failure, in `avisos`.
bool ExportarRegimenes(const QString& rutaRegimenes, AvisosModulo& avisos);

// The statement of the table for the choices (after the staging of the persons of
// a histories export); a refused check or an invalid date instead.
struct SentenciaTabla {
    std::optional<Sentencia> sentencia;
    std::optional<Rechazo> rechazo;
    bool fechaInvalida = false;
};
SentenciaTabla ConstruirSentencia(const SeleccionExportacion& s);

// The 35 columns of the histories file, in order.
extern const char* const kColumnasHistorias[35];

}  // namespace vk::ModExportacionTablas
