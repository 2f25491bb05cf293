/*
 * Lists four kinds of inconsistency found in the annex data and prints the list on screen. The
 * source and kind options clear the grid; a query then fills it and keeps its SQL and values in
 * lista_, with listaCargada_ telling whether they match what is shown. Printing and the click for
 * duplicate details both refuse to work until that flag is set. The department and municipality
 * lists lead to the institution whose code restricts the query, while rejected lines are searched
 * by institution name from a separate list.
 */
#include "frmReporteInconsistenciasAnexos2.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "NombresSql.h"
#include "Progreso.h"
#include "ui_frmReporteInconsistenciasAnexos2.h"
#include "TrabajoLargo.h"

#include <QTableWidget>

namespace vk {

using namespace ModImportacion;

namespace {

QString ubicacion(const char* procedimiento)
{
    return QStringLiteral("frmReporteInconsistenciasAnexos2(%1)").arg(QLatin1String(procedimiento));
}

// A code counts only when the list shows a text and has an entry selected. Otherwise the result is
// empty, which is also what the query receives when no institution restricts it.
QString codigoDe(const QComboBox* lista)
{
    return !lista->currentText().isEmpty() && lista->currentIndex() >= 0 ? lista->currentData().toString() : QString();
}

void vaciar(QComboBox* lista)
{
    const QSignalBlocker b(lista);
    lista->clear();
}

// Binds the rows to the grid: the result's column names as headers.
void llenar(QTableWidget* grid, const Filas& filas)
{
    // The headers come from the first row, so an empty result gives no columns to build and the
    // grid is left as it was. Callers deal with the empty case themselves before or after
    // clearing.
    if (filas.isEmpty())
        return;
    // The kinds of query return different columns, so the grid is rebuilt from the result each
    // time. The width of 800 is just a starting value until AjustarColumnasGrid runs on the filled
    // cells.
    ColumnasGrid columnas;
    for (int k = 0; k < filas.first().columnas(); ++k)
        columnas << qMakePair(filas.first().nombreColumna(k), 800);
    prepararGrid(grid, columnas);
    grid->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i)
        for (int k = 0; k < filas[i].columnas(); ++k)
            ponerCelda(grid, i, k, filas[i].texto(k));
    AjustarColumnasGrid(grid);
}

}  // namespace

frmReporteInconsistenciasAnexos2::frmReporteInconsistenciasAnexos2(QWidget* padre)
    : QDialog(padre), ui(std::make_unique<Ui::frmReporteInconsistenciasAnexos2>())
{
    ui->setupUi(this);
    // The width follows a fixed number of characters instead of the longest entry, so loading long
    // names does not stretch the window.
    for (QComboBox* l : {ui->cmbDpto, ui->cmbMpio})
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon), l->setMinimumContentsLength(25);
    for (QComboBox* l : {ui->cmbIPS, ui->cmbIPS_2})
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon), l->setMinimumContentsLength(50);
    connect(ui->optOpcionFuente_0, &QRadioButton::clicked, this, [this] { optOpcionFuente_Click(0); });
    connect(ui->optOpcionFuente_1, &QRadioButton::clicked, this, [this] { optOpcionFuente_Click(1); });
    const QList<QRadioButton*> tipos{ui->optOpcion_0, ui->optOpcion_1, ui->optOpcion_2, ui->optOpcion_3};
    for (int i = 0; i < tipos.size(); ++i)
        connect(tipos[i], &QRadioButton::clicked, this, [this, i] { optOpcion_Click(i); });
    // activated fires for the user's choice and not for changes made by code, so the clear and
    // setCurrentIndex(-1) calls in the loaders below do not set off another round of loading.
    connect(ui->cmbDpto, &QComboBox::activated, this, &frmReporteInconsistenciasAnexos2::cmbDpto_LostFocus);
    connect(ui->cmbMpio, &QComboBox::activated, this, &frmReporteInconsistenciasAnexos2::cmbMpio_LostFocus);
    connect(ui->grdDatos, &QTableWidget::cellClicked, this, &frmReporteInconsistenciasAnexos2::grdDatos_Click);
    connect(ui->cmdConsultar, &QPushButton::clicked, this, &frmReporteInconsistenciasAnexos2::cmdConsultar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmReporteInconsistenciasAnexos2::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmReporteInconsistenciasAnexos2::cmdCerrar_Click);

    ui->fraIPS->setVisible(false);
    ui->cmdImprimir->setEnabled(false);
    prepararGrid(ui->grdDetalles, {});
    // Runs before the lists load, so the early returns below still leave a window with an empty
    // grid and nothing to print.
    limpiarGrid();
    const bool cargadas = CargarCombo(QStringLiteral("tblDeptos"), QStringLiteral("strCodDepto"),
                                      QStringLiteral("strNomDepto"), ui->cmbDpto);
    if (!cargadas) {
        Mostrar_Error(ubicacion("Form_Load"));
        return;
    }
    ui->cmbDpto->setCurrentIndex(-1);
    QStringList nombres;
    // The names read before a failure are still added, and the error is shown afterwards.
    const bool leidas = IPS_Importadas(nombres);
    ui->cmbIPS_2->addItems(nombres);
    if (!leidas) {
        Mostrar_Error(UbicacionFalloAnexo2());
        return;
    }
    // Sorting goes through the model because the names are added in the order they were read. The
    // selection is cleared last so that the user must pick a name; cmdConsultar_Click relies on an
    // empty text to detect that none was picked.
    ui->cmbIPS_2->model()->sort(0);
    ui->cmbIPS_2->setCurrentIndex(-1);
}

frmReporteInconsistenciasAnexos2::~frmReporteInconsistenciasAnexos2() = default;

// The three explicit options are tested in turn and everything else counts as duplicates, so
// option 0 is also the answer when no button is checked.
TipoInconsistencia frmReporteInconsistenciasAnexos2::tipo() const
{
    if (ui->optOpcion_1->isChecked())
        return TipoInconsistencia::SinHistoria;
    if (ui->optOpcion_2->isChecked())
        return TipoInconsistencia::FechaAntesNacimiento;
    if (ui->optOpcion_3->isChecked())
        return TipoInconsistencia::Rechazados;
    return TipoInconsistencia::Duplicados;
}

bool frmReporteInconsistenciasAnexos2::importado() const { return ui->optOpcionFuente_1->isChecked(); }

// Dropping listaCargada_ is what disables printing and the detail click until the next successful
// query. The blank row left in the grid is why grdDatos_Click also tests for an empty first cell.
void frmReporteInconsistenciasAnexos2::limpiarGrid()
{
    listaCargada_ = false;
    prepararGrid(ui->grdDatos, {});
    ui->grdDatos->setRowCount(0);
    dejarFilaVacia(ui->grdDatos);
}

// ------------------------------------------------------------------ lists

void frmReporteInconsistenciasAnexos2::cmbDpto_LostFocus()
{
    if (ui->cmbDpto->currentText().isEmpty())
        return;
    // The code is kept in a member because cmbMpio_LostFocus needs it for its own queries. The
    // institutions are cleared too, since they belonged to the previous department and would
    // otherwise still restrict the next query.
    mCodDepto = codigoDe(ui->cmbDpto);
    vaciar(ui->cmbMpio);
    vaciar(ui->cmbIPS);
    if (!CargarComboWHERE(QStringLiteral("tblMpios"),
                          {{QStringLiteral("strCodPais"), QStringLiteral("057")},
                           {QStringLiteral("strCodDepto"), mCodDepto}},
                          QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio))
        Mostrar_Error(ubicacion("cmbDpto_LostFocus"));
    ui->cmbMpio->setCurrentIndex(-1);
}

void frmReporteInconsistenciasAnexos2::cmbMpio_LostFocus()
{
    if (ui->cmbMpio->currentText().isEmpty())
        return;
    // The look-up by name also leaves the municipality as the installation's current one.
    QString subRegion;
    // The municipality is found by its name within mCodDepto, so a department must have been
    // handled first. The resulting code feeds the institution query below.
    mCodMpio = TraerCodigoMpioActual(subRegion, QStringLiteral("057"), mCodDepto, ui->cmbMpio->currentText());
    vaciar(ui->cmbIPS);
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodPrestador, strNomPrestador FROM tblPrestador WHERE strCodPais = '057' AND "
                       "strCodDepto = ? AND strCodMpio = ? AND logInformanVac = ") +
            gConexion.verdadero() + QStringLiteral("ORDER BY strNomPrestador"),
        {mCodDepto, mCodMpio}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("cmbMpio_LostFocus"));
        return;
    }
    const QSignalBlocker b(ui->cmbIPS);
    // The name is displayed and the code travels as the entry's data, which codigoDe reads back
    // when the query is launched.
    for (const Fila& f : filas)
        ui->cmbIPS->addItem(f.texto(1), f.texto(0));
    ui->cmbIPS->setCurrentIndex(-1);
}

// ------------------------------------------------------------------ options

void frmReporteInconsistenciasAnexos2::optOpcionFuente_Click(int indice)
{
    limpiarGrid();
    // Rejected lines exist just for the imported source (index 1), so the option is disabled for
    // the generated one.
    ui->optOpcion_3->setEnabled(indice == 1);
}

// Index 3 swaps the institution panel for the list of importing institutions, and index 0 brings
// up the panel of duplicate details. The old rows are dropped first because they belong to another
// kind and tipo() already answers with the new one.
void frmReporteInconsistenciasAnexos2::optOpcion_Click(int indice)
{
    limpiarGrid();
    ui->fraInstitucion->setVisible(indice != 3);
    ui->fraIPS->setVisible(indice == 3);
    ui->fraUsrs->setVisible(indice == 0);
    ui->fraUsrs->setEnabled(indice == 0);
}

// ------------------------------------------------------------------ query

void frmReporteInconsistenciasAnexos2::cmdConsultar_Click()
{
    // Both result panels are hidden first and return only when Consultar_Inconsistencias starts,
    // so a refused or declined query shows no results.
    ui->fraInconsistencias->setVisible(false);
    ui->fraUsrs->setVisible(false);
    if (tipo() == TipoInconsistencia::Rechazados) {
        // This kind has no "everything" query: without a name it stops here, unlike the other
        // kinds, which may run unrestricted after a confirmation.
        if (ui->cmbIPS_2->currentText().isEmpty()) {
            MsgBox(QStringLiteral("Debe seleccionar la IPS responsable de la información importada"), Icono::Critico);
            ui->cmbIPS_2->setFocus();
            return;
        }
        Consultar_Inconsistencias(QString(), ui->cmbIPS_2->currentText());
        return;
    }
    // The institution the list shows now (the department and municipality only narrow it).
    if (!ui->cmbIPS->currentText().isEmpty()) {
        Consultar_Inconsistencias(codigoDe(ui->cmbIPS), QString());
        return;
    }
    if (MsgBox(QStringLiteral("No ha seleccionado una Prestadora, por lo tanto se consultaran todas las "
                              "inconsistencias en la base de datos. ¿Esta seguro de continuar?"),
               Icono::Ninguno, Botones::SiNo, QStringLiteral("Verifique")) != Respuesta::Si)
        return;
    Consultar_Inconsistencias(QString(), QString());
}

// Returns false only when a query fails; finding nothing returns true after its message. An empty
// codIps and nombreIps mean no restriction. Having cleared the grid at the start, each early exit
// leaves listaCargada_ false, so an old list cannot be printed under the new choices.
bool frmReporteInconsistenciasAnexos2::Consultar_Inconsistencias(const QString& codIps, const QString& nombreIps)
{
    ui->fraInconsistencias->setVisible(true);
    if (tipo() == TipoInconsistencia::Duplicados)
        ui->fraUsrs->setVisible(true);
    limpiarGrid();
    const TipoInconsistencia t = tipo();
    const bool dls = importado();
    bool ok = true;
    // Duplicates are preceded by a count of the annex rows, so that "there is no annex at all" can
    // be told apart from "the annex has no duplicates". With a count of 0 the main query is not
    // run.
    if (t == TipoInconsistencia::Duplicados) {
        const ModUsrVacunacion::CondicionSql conteo = ConsultaConteoAnexo2(dls, codIps);
        const qint64 total = gConexion.escalar(conteo.texto, conteo.valores, &ok).toLongLong();
        if (!ok) {
            Mostrar_Error(ubicacion("Consultar_Inconsistencias"));
            return false;
        }
        if (total == 0) {
            ui->cmdImprimir->setEnabled(false);
            MsgBox(dls ? QStringLiteral("En su base de datos No existen Anexos2 consolidados")
                       : QStringLiteral("En su base de datos No existen Anexos2 generados"),
                   Icono::Informacion);
            return true;
        }
    }
    const ModUsrVacunacion::CondicionSql c = ConsultaInconsistenciasAnexo2(t, dls, codIps, nombreIps);
    const Filas filas = gConexion.consultar(c.texto, c.valores, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("Consultar_Inconsistencias"));
        return false;
    }
    if (filas.isEmpty()) {
        switch (t) {
        case TipoInconsistencia::Duplicados:
            MsgBox(QStringLiteral("En su base de datos No existen duplicidades"), Icono::Informacion);
            break;
        case TipoInconsistencia::SinHistoria:
            MsgBox(QStringLiteral("En los anexos2 de su base de datos No existen registros con informacion general, "
                                  "sin historias"),
                   Icono::Informacion);
            break;
        case TipoInconsistencia::FechaAntesNacimiento:
            MsgBox(QStringLiteral("En los anexos2 de su base de datos No existen registros con fechas de vacuna "
                                  "menores a la fecha de nacimiento"),
                   Icono::Informacion);
            break;
        case TipoInconsistencia::Rechazados:
            MsgBox(QStringLiteral("No existen registros rechazados para la IPS seleccionada"), Icono::Critico);
            break;
        }
        return true;
    }
    llenar(ui->grdDatos, filas);
    // The duplicates caption counts the groups listed.
    ui->fraInconsistencias->setTitle(
        (t == TipoInconsistencia::Rechazados ? QStringLiteral("Registros rechazados de la IPS seleccionada... ")
                                             : QStringLiteral("Inconsistencias encontradas... ")) +
        QString::number(filas.size()));
    ui->cmdImprimir->setEnabled(true);
    // The query and its values are kept along with the flag, so printing works on the list shown
    // even if another institution has been picked in the meantime.
    lista_ = c;
    listaCargada_ = true;
    return true;
}

void frmReporteInconsistenciasAnexos2::grdDatos_Click()
{
    // Details exist for duplicates of the imported annex alone; in the other cases a click does
    // nothing.
    if (tipo() != TipoInconsistencia::Duplicados || !importado() || !listaCargada_)
        return;
    const int fila = ui->grdDatos->currentRow();
    if (fila < 0 || textoCelda(ui->grdDatos, fila, 0).isEmpty())
        return;
    QStringList claves;
    // The first five columns of the duplicates query form the key that DetallesDuplicadoAnexo2
    // expects, in this order. Changing the columns of that query means changing this loop and the
    // title below, which shows the first four.
    for (int k = 0; k < 5; ++k)
        claves << textoCelda(ui->grdDatos, fila, k);
    const ModUsrVacunacion::CondicionSql c = DetallesDuplicadoAnexo2(claves);
    bool ok = true;
    const Filas filas = gConexion.consultar(c.texto, c.valores, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("grdDatos_Click"));
        return;
    }
    // No detail rows disables the panel and leaves the detail grid untouched.
    if (filas.isEmpty()) {
        ui->fraUsrs->setEnabled(false);
        return;
    }
    ui->fraUsrs->setVisible(true);
    ui->fraUsrs->setEnabled(true);
    ui->fraUsrs->setTitle(QStringLiteral("Registros duplicados del usuario ") + QLatin1Char(' ') + claves[0] +
                          QLatin1Char(' ') + claves[1] + QLatin1Char(' ') + claves[2] + QLatin1Char(' ') + claves[3]);
    llenar(ui->grdDetalles, filas);
}

// ------------------------------------------------------------------ print

void frmReporteInconsistenciasAnexos2::cmdImprimir_Click()
{
    // Only a list that a query loaded since the last change of kind or source.
    if (!listaCargada_)
        return;
    // Reading the kind again is consistent with lista_, because choosing another option clears
    // listaCargada_ and the test above would have returned.
    const TipoInconsistencia t = tipo();
    // The array is indexed by the numeric value of TipoInconsistencia, so its order must follow
    // the enum: duplicates, persons without history, doses before birth, rejected. A new kind
    // needs an entry here.
    static const char* const archivos[] = {"rpAnexo2_Duplicidades.rpt", "rpAnexo2_UsuariosSinHistorias.rpt",
                                           "rpAnexo2_import_FechaVacMenorFechaNac.rpt",
                                           "rpAnexo2_import_Rechazados.rpt"};
    // The report's table is filled before the report is opened; if that fails, nothing is
    // previewed.
    const bool hecho = TrabajoLargo([&] { return LlenarTablaInconsistencias(t, lista_); });
    if (!hecho) {
        Mostrar_Error(ubicacion("cmdImprimir_Click"));
        return;
    }
    MsgBox(QStringLiteral("Presione tecla para visualizar el reporte"), Icono::Informacion);
    prepararInforme(crpInforme_, QLatin1String(archivos[int(t)]));
    crpInforme_.fijarUsuario(gUsuario);
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    // Only the duplicates report gets this title, which tells the imported annex from the
    // generated one; the other reports receive no formula.
    if (t == TipoInconsistencia::Duplicados)
        crpInforme_.fijarFormula(2, importado()
                                        ? QStringLiteral("TITULO_FUENTE_DUPLICIDAD = 'DUPLICIDADES EN ANEXO2 IMPORTADO'")
                                        : QStringLiteral("TITULO_FUENTE_DUPLICIDAD = 'DUPLICIDADES EN ANEXO2 GENERADO'"));
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion("cmdImprimir_Click"));
}

void frmReporteInconsistenciasAnexos2::cmdCerrar_Click() { reject(); }

}  // namespace vk
