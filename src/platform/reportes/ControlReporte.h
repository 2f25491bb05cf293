#pragma once
// The report control that every window with a print button holds (`crpInforme`):
// the report file, the selection, the numbered formulas ("NAME = 'value'"), the
// connection text, the title, the paper and the display properties, and the actions
// that run the report into the preview window, print it, write it as PDF or as text.
//
//   vk::ControlReporte crpInforme;
//   crpInforme.fijarFormula(0, vk::ControlReporte::formulaVersion());
//   crpInforme.fijarArchivo(carpeta + "\\rpvacunas.rpt");
//   crpInforme.fijarCadenaConexion(gCadenaConexion);
//   crpInforme.fijarPropiedad(34, true);
//   crpInforme.fijarPropiedad(67, 2);
//   if (!crpInforme.ejecutar(1, this)) Mostrar_Error("frmVacunas(cmdImprimir_Click)");
#include "FuenteDatosReporte.h"
#include "MaquetaReporte.h"
#include "SeleccionReporte.h"
#include "VentanaReporte.h"

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace vk {

class ControlReporte {
public:
    using Papel = reportes::Papel;

    // Run action 1: the report runs into its preview window.
    static constexpr int kAccionVistaPrevia = 1;
    // Display properties the print buttons set: 34 (true: the preview shows its
    // buttons) and 67 (the preview window's state: 0 normal, 1 minimised, 2 maximised).
    static constexpr int kPropiedadControles = 34;
    static constexpr int kPropiedadEstadoVentana = 67;
    static constexpr int kPropiedadTitulo = 111;

    ControlReporte();
    ~ControlReporte();
    ControlReporte(const ControlReporte&) = delete;
    ControlReporte& operator=(const ControlReporte&) = delete;

    // ------------------------------------------------------------ settings
    // The report file as the windows name it; only its file name is used, looked up
    // in the report folder (the same definitions serve both engines).
    void fijarArchivo(const QString& ruta) { archivo_ = ruta; }
    const QString& archivo() const { return archivo_; }

    reportes::Seleccion& seleccion() { return seleccion_; }
    const reportes::Seleccion& seleccion() const { return seleccion_; }
    // The selection in the report tool's formula text (empty: every record).
    QString formulaSeleccion() const { return seleccion_.formula(); }

    // Formula slot i holds one assignment ("NAME = 'value'") or the empty text.
    void fijarFormula(int i, const QString& asignacion);
    QString formula(int i) const { return formulas_.value(i); }
    // Empties slots desde to hasta (inclusive); the others keep their texts.
    void limpiarFormulas(int desde, int hasta);
    const QMap<int, QString>& formulas() const { return formulas_; }

    void fijarCadenaConexion(const QString& c) { cadenaConexion_ = c; }
    const QString& cadenaConexion() const { return cadenaConexion_; }
    // The report's title setting (also the extra text some reports are given).
    void fijarTitulo(const QString& t) { titulo_ = t; }
    const QString& titulo() const { return titulo_; }
    void fijarPapel(Papel p) { papel_ = p; }
    Papel papel() const { return papel_; }
    // Numbered properties; 111 is the title.
    void fijarPropiedad(int id, const QVariant& valor);
    QVariant propiedad(int id) const;

    // The login whose rows of the per-user work tables the report shows; by default
    // the session's user.
    void fijarUsuario(const QString& u)
    {
        usuario_ = u;
        usuarioFijado_ = true;
    }
    QString usuario() const;
    static void fijarUsuarioSesion(const QString& u);
    static QString usuarioSesion();

    // Where rows come from (default: reportes::fuenteReportes()) and where the
    // definitions are (default: the report folder). Not owned.
    void fijarFuente(reportes::FuenteDatosReporte* f) { fuente_ = f; }
    void fijarCarpeta(const QString& carpeta) { carpeta_ = carpeta; }

    // "VERSION = 'VAKELOR 2.7.5 (2014.03.06)'", the formula every report prints.
    static QString formulaVersion();
    // "No existen registros con los criterios seleccionados"
    static QString mensajeSinDatos();

    // ------------------------------------------------------------ actions
    // Runs the action (1: the preview window). False on failure, with Err() set for
    // the caller's error report. When the report has no rows the no-data message is
    // shown and nothing opens; that is no failure (see sinDatos()).
    bool ejecutar(int accion = kAccionVistaPrevia, QWidget* padre = nullptr);
    // Opens the preview window (not modal, deleted when closed); nullptr when nothing opened.
    reportes::VentanaReporte* vistaPrevia(QWidget* padre = nullptr);
    // Asks for the printer through the dialog service and prints.
    bool imprimir(QWidget* padre = nullptr);
    // Writes the report as PDF, page by page as they are laid out; `alTerminarPagina`
    // is told the number of each page once it is written.
    bool escribirPdf(const QString& ruta, const std::function<void(int)>& alTerminarPagina = {});
    // The report's pages as text (see reportes::textoDePaginas).
    QString texto(bool* ok = nullptr);
    QList<reportes::PaginaReporte> paginas(bool* ok = nullptr);

    // The last run found no rows (and said so).
    bool sinDatos() const { return sinDatos_; }
    // The preview window of the last run, while it is open.
    reportes::VentanaReporte* ventana() const { return ventana_; }

private:
    // Lays out the report, handing each page on; false on failure (Err() set).
    bool generar(const std::function<bool(reportes::PaginaReporte&&)>& pagina, bool* horizontal, QString* titulo);
    QString archivo_;
    reportes::Seleccion seleccion_;
    QMap<int, QString> formulas_;
    QString cadenaConexion_;
    QString titulo_;
    Papel papel_ = Papel::Carta;
    QMap<int, QVariant> propiedades_;
    QString usuario_;
    bool usuarioFijado_ = false;
    reportes::FuenteDatosReporte* fuente_ = nullptr;
    QString carpeta_;
    bool sinDatos_ = false;
    QPointer<reportes::VentanaReporte> ventana_;
};

}  // namespace vk
