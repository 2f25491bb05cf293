#pragma once
// What the table export window does once its boxes are read: the person
// conditions, the proposed file name, the checks before the save dialog and the
// export run itself (statement of the table, writer, action log, the regimes file
// after the insurers). Free of widgets: the window fills a SeleccionExportacion
// and shows what comes back.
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
    Escrito,       // the file was written (Exportar announced it)
    SinRegistros,  // "No existen registros para exportar" was shown
    Rechazado,     // a check refused: the Rechazo was shown and the focus goes to its control
    Fallo          // a failure, already reported
};

// The export run into `ruta`. Shows its own messages. `rechazo` receives the
// refused check.
Resultado EjecutarExportacion(const SeleccionExportacion& s, const QString& ruta, Rechazo* rechazo = nullptr);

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
