#pragma once
// The files of the periodic-export window: service records (AP, US, AF and their
// control file CT), the monthly-summary exchange files (VAC, SAL, JER, ETM), the
// institutions file, the two supplies files and the two cold-chain files. Each is
// a query of the window's selection written by the common writer: Windows-1252,
// CR LF, no header, in a fixed row order so that the same data gives the same
// bytes on either engine. The window asks for the paths; nothing here shows a
// dialog or a message: what a job has to say goes to the AvisosModulo it is
// given, which the window shows once the job is over.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vk {
class AvisosModulo;
}

namespace vk::ExportacionesPeriodicas {

// What the window's boxes and lists hold at the moment of the export. A code is
// that of the entry chosen now (empty when the list shows nothing); `hay…` says
// whether the list shows a text.
struct Seleccion {
    QString pais, depto, mpio, ips;
    bool hayMpio = false, hayIps = false;
    // Service records: the regime and insurer filters, each applied when its list
    // shows a text (the insurer of AP and US only together with a regime).
    QString regimen, admin;
    bool hayRegimen = false, hayAdmin = false;
    // The period: RIPS the final year and month boxes, the summaries the period boxes.
    QString ano, mes;
    // Cold chain: the readings from `desde` to `hasta`, both included, when both are valid.
    QDate desde, hasta;
    // The day of the export (the control rows' remission date).
    QDate hoy;
    // Ministry summary: the vaccine (code and name as listed) and the sector "O" or "P".
    QString vacuna, nomVacuna, sector;
};

// A statement with its bound values.
struct Consulta {
    QString sql;
    QVariantList valores;
};

enum class Resultado {
    Escrito,  // the file is complete under its name
    Vacio,    // the query found no row: no file (its message is in the avisos)
    Fallo     // reported; nothing under the file's name
};

// ---------------------------------------------------------------- the writer

// Writes the rows of `c` to `ruta` through the common writer, with no table
// layout: commas only between values for the service records (`rips`), after every
// value otherwise; the writer's count message in `avisos`. False after a reported
// failure.
bool Generar_Plano(const Consulta& c, const QString& ruta, bool rips, AvisosModulo& avisos);

// Puts a file written under a work name (while a transaction held its rows) under
// `ruta` whole, once that transaction has ended: an earlier file of that name is
// replaced only by the complete file, never left half-written or removed. Then
// announces the `filas` in `avisos` as the writer does. False after a reported
// failure ("ModBaseDatos(Exportar)"), the earlier file as it was.
bool Publicar_Plano(const QString& temporal, qint32 filas, const QString& ruta, AvisosModulo& avisos);

// ---------------------------------------------------------------- service records

// The file code of a service-record file (1 AP, 2 US, 3 AF, 4 CT) and the name
// it is written under: code + year + month + ".txt".
QString codigoRips(int numArchivo, const Seleccion& s);
QString nombreRips(int numArchivo, const Seleccion& s);
// The remission date of the control rows: today as dd/MM/yyyy.
QString fechaRemision(const Seleccion& s);

Consulta consultaRips(int numArchivo, const Seleccion& s);
// Writes one service-record file; after AP the action-log line. The count is in
// ModBaseDatos::gRegistrosExportados, its message in `avisos`.
bool Exportar_Rips(int numArchivo, const Seleccion& s, const QString& ruta, AvisosModulo& avisos);
// Records (inserts or updates) the control row of the file just written with its count.
bool Generar_Rip_Control(int numArchivo, const Seleccion& s, qint32 registros);
// Removes the control rows of this run (institution, today, the three file codes)
// and nothing else.
bool BorrarControlCorrida(const Seleccion& s);

// A service-record file written in this run and its line count.
struct ConteoRips {
    int numArchivo = 0;  // 1 AP, 2 US, 3 AF
    qint32 registros = 0;
};
// Ends a run of the service-record files, once its last dialog is answered, in
// one transaction: the control row of each file `escritos` names, the control
// file CT read from them into `rutaControl` (none when it is empty), and the
// run's control rows removed. CT takes its name only once the commit has held,
// then the writer's count message goes to `avisos`. A failure is reported after
// the rollback: the control table as it was, and under `rutaControl` nothing, or
// an earlier file of that name whole.
bool Terminar_Rips(const Seleccion& s, const QList<ConteoRips>& escritos, const QString& rutaControl,
                   AvisosModulo& avisos);

// ---------------------------------------------------------------- summaries, institutions, supplies

// `tabla` is one of "tblResumenVacxVac", "tblResumen_MovixBiol", "tblResumen_MovixJer",
// "tblResumen_EsqTer", "tblPrestador", "tblKardeencabeinst", "tblKardMoviInst".
Consulta consultaResumen(const QString& tabla, const Seleccion& s);
// The empty case of the four summaries has its message; the others none. The
// messages go to `avisos`.
Resultado Exportar_Resumen(const QString& tabla, const Seleccion& s, const QString& ruta, AvisosModulo& avisos);

// The name the window proposes for a summary file: prefix + month + year + "_" + codes + ".txt".
QString nombreResumen(const QString& prefijo, const Seleccion& s);

// ---------------------------------------------------------------- cold chain

// `tabla` is "tblEquiFrio" or "tblmeditempint".
Consulta consultaRedFrio(const QString& tabla, const Seleccion& s);
// The empty case and the count message go to `avisos`.
Resultado Exportar_RedFrio(const QString& tabla, const Seleccion& s, const QString& ruta, AvisosModulo& avisos);

// ---------------------------------------------------------------- ministry summary

// Builds the user's rows of tblResumenMinisterio for the month, vaccine, sector and
// department of residence: one row per municipality, age group and application,
// with the doses of each regime (1-5), ethnicity (1-6) and population group
// (1-5, 7-9, 12-15), 0 where none. Vacio (its message in `avisos`) when the month
// has no dose of the vaccine; Fallo reported.
Resultado Construir_Resumen_Ministerio(const Seleccion& s, AvisosModulo& avisos);
// The user's rows of the vaccine and sector, in the file's order.
Consulta consultaMinisterio(const Seleccion& s);
QString nombreMinisterio(const Seleccion& s);
// Removes the user's rows (of every vaccine) and the rows of no user.
bool BorrarResumenMinisterio();

// ---------------------------------------------------------------- stock balance

// The stock-balance file: "SAL" + year + month + "_" + department + ".txt".
QString nombreSaldos(const Seleccion& s);
// Whether the department has movement of biologicals in the month; Vacio puts
// the movement file's empty message in `avisos`; Fallo reported.
Resultado haySaldos(const Seleccion& s, AvisosModulo& avisos);
// Empties _KEV1_SALDOS and fills it for the department and month (one row per
// subregion and municipality with movement; each stock cell the sum over the
// group's biologicals and both sectors) and reads it back into a work file, all in
// one transaction that keeps other runs out; after the commit the work file is
// published under `ruta` (Publicar_Plano), with the count message in `avisos`. A
// failure before the commit leaves the table as the last run left it; any failure
// leaves `ruta` as it was (an earlier file of that name whole, or nothing).
bool Exportar_Saldos(const Seleccion& s, const QString& ruta, AvisosModulo& avisos);
// The grouped SELECT that counts the stock rows (what the export inserts).
Consulta consultaSaldos(const Seleccion& s);

}  // namespace vk::ExportacionesPeriodicas
