#pragma once
// The first half of a flat-file import: the comma-separated lines of an exchange
// file loaded into their table (or into its staging table for persons, doses and
// the four monthly summaries), line by line, each line ending loaded, replaced,
// skipped or rejected with its reason; then the staged rows handed to the checks
// and transfer of ModImportacion. One run is one transaction: a structure error or
// any failure leaves every table as it was. Nothing here shows a message; the
// window shows what the run returns once the transaction has ended.
#include "Mensajes.h"
#include "ModImportacion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vk::ModImportacionTablas {

// Lines of the last file read.
extern qint32 gLineasLeidas;

// ---------------------------------------------------------------- reading

// The text of a file's bytes: UTF-8 when they are valid UTF-8 (or begin with its
// byte-order mark), Windows-1252 otherwise.
QString DecodificarArchivo(const QByteArray& bytes);
// The lines of a text: each ends at CR LF, CR or LF; a last line without an end counts.
QStringList LineasDe(const QString& texto);
// The fields of a line: split at every comma (the format has no quoting).
QStringList CamposDe(const QString& linea);

// ---------------------------------------------------------------- targets

enum class Regla {
    Insertar,      // insert; a stored key is rejected
    Poblacion,     // update the row of the same key, else insert
    Programacion,  // the same, for programming
    Puntos,        // the same, for the point of a place
    Equipos,       // cold-chain equipment: institution checked, then update or insert
    Lecturas       // cold-chain readings: the same; a reading without an hour is skipped
};
enum class Disposicion { Resumenes, Reemplazos, Otros };

struct DestinoImportacion {
    QString tabla;      // the permanent table ("tblUsuarios" for its staging one too)
    QString receptora;  // the table that receives the lines
    bool escalonada = false;  // a staging table, checked and moved by ModImportacion
    int posicionForzada = -1;  // the summaries' logAutomatico, forced to "0"
    bool kardex = false;       // headers: presentation and form "00" when empty
    Regla regla = Regla::Insertar;
    Disposicion disposicion = Disposicion::Otros;
    QString titulo;  // "Seleccione el archivo de " + the kind
    QString filtro;  // the file dialog's filter
};
// The settings of a target, by the permanent or the staging name; `mes` and `ano`
// as typed, for the summaries' file filter.
DestinoImportacion DestinoDe(const QString& tabla, const QString& mes = {}, const QString& ano = {});

// ---------------------------------------------------------------- the run

struct OpcionesImportacion {
    int modoReemplazo = 1;             // persons: 1, 2 or 3 (ActualizartblUsuarios)
    bool reemplazarHistorias = false;  // doses: replace recorded applications
    int ano = 0;                       // summaries: the period
    int mes = 0;
};

// A message met on the way, shown only once the run has been confirmed.
struct AvisoImportacion {
    QString texto;
    Icono icono = Icono::Ninguno;
    bool operator==(const AvisoImportacion&) const = default;
};

struct ResultadoImportacion {
    enum class Estado { Hecho, Estructura, Fallo };
    Estado estado = Estado::Fallo;
    qint64 leidas = 0;        // lines of the file (skipped ones included)
    qint64 omitidas = 0;      // empty, "," or a reading without an hour
    qint64 nuevas = 0;        // lines that inserted a row
    qint64 reemplazadas = 0;  // lines that updated a row
    qint64 rechazadas = 0;    // the user's rejected lines after the run
    qint64 enCero = 0;        // summaries: all-zero rows dropped by the transfer
    QList<AvisoImportacion> avisos;  // messages met on the way, for after the commit
    QString ubicacion;        // where a failure happened (Err() holds why)
    qint64 importadas() const { return leidas - omitidas - rechazadas - enCero; }
};

// Loads `lineas` for `destino` and runs its after-steps, all in one transaction.
ResultadoImportacion ImportarLineas(const DestinoImportacion& destino, const QStringList& lineas,
                                    const OpcionesImportacion& opciones = {},
                                    ModImportacion::VentanaImportacion* ventana = nullptr);

// The results message of a run ("Resultados importación").
QString MensajeResultado(const DestinoImportacion& destino, const ResultadoImportacion& r);

extern const char* const kMotivoEstructura;  // a value that does not fit, or a stored key
extern const char* const kMotivoRelacion;    // a reference the row breaks
QString MensajeEstructura();                 // the structure error ("VERIFIQUE")

}  // namespace vk::ModImportacionTablas
