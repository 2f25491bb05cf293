/*
 * Keeps the list of vaccines tied to one municipality in tblMpios_Riesgo. The five-part key is
 * captured when the window is built, and the list, add, remove and print steps filter by it.
 * Adding and removing both end by reloading the combo and the grid from the database, so the
 * screen shows stored rows and not a local copy. The grid carries each vaccine's code as cell data
 * behind the visible name, and removal depends on that hidden code.
 */
#include "frmMpios_Riesgo.h"

#include "ui_frmMpios_Riesgo.h"

#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesCatalogos.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "MapasGeografia.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"

#include <QShortcut>
#include <QSignalBlocker>

namespace vk {

namespace {

QString ubicacion(const char* procedimiento)
{
    return QStringLiteral("frmMpios_Riesgo(") + QLatin1String(procedimiento) + QLatin1Char(')');
}

// Five placeholders in the order that clave() fills them; a change to one needs the same change in
// the other. Callers append the vaccine condition last, so its value goes at the end of the list.
const QString kClave = QStringLiteral("strCodPais = ? AND strCodRegion = ? AND strCodDepto = ? AND strCodSubReg = ? "
                                      "AND strCodMpio = ?");

}  // namespace

void instalarRiesgosMpio()
{
    // Each call builds a new window on the stack, and exec() holds the caller until it closes.
    establecerAbridorRiesgosMpio([](QWidget* padre, const QString& codMpio, const QString& nomMpio) {
        frmMpios_Riesgo w(codMpio, nomMpio, padre);
        w.exec();
    });
}

// The key parts are copied here, so a later change of the geography selection does not move an
// open window to another municipality.
frmMpios_Riesgo::frmMpios_Riesgo(const QString& codMpio, const QString& nomMpio, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMpios_Riesgo>()), pais_(gGeoCodPais), region_(gGeoCodRegion),
      depto_(gGeoCodDepto), subReg_(gGeoCodSubReg), mpio_(codMpio)
{
    ui->setupUi(this);
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmMpios_Riesgo::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmMpios_Riesgo::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmMpios_Riesgo::cmdImprimir_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // The grid's delete action takes the same path as the button, confirmation included.
    alSuprimirEnGrid(ui->grdVacunas, [] { return true; }, [this] { cmdEliminar_Click(); });

    // Form_Load
    gMapaCodMpio = codMpio;
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + nomMpio);
    cargarVacunas();
    CargarGridVacunas();
}

frmMpios_Riesgo::~frmMpios_Riesgo() = default;

QVariantList frmMpios_Riesgo::clave() const
{
    return {pais_, region_, depto_, subReg_, mpio_};
}

void frmMpios_Riesgo::cargarVacunas()
{
    gHuboError = false;
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                ui->cmbVac);
    // With no entry selected, the index test in cmdGrabar_Click refuses a save until the user
    // picks a vaccine, also right after a successful one.
    ui->cmbVac->setCurrentIndex(-1);
}

void frmMpios_Riesgo::CargarGridVacunas()
{
    QTableWidget* g = ui->grdVacunas;
    // Silences the grid's signals while it is refilled; the destructor restores them on the early
    // return as well.
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, {{QStringLiteral("Vacuna"), 3500}});
    bool ok = true;
    // The joined query needs the alias on each key column. The text before kClave supplies the
    // first "r." and the replace adds the other four, giving "r.strCodPais = ? AND r.strCodRegion
    // = ?" and so on.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT v.strNomVacuna AS Vacuna, r.strCodvacuna FROM tblMpios_Riesgo r INNER JOIN tblVacunas v "
                       "ON r.strCodvacuna = v.strCodVacuna WHERE r.") +
            QString(kClave).replace(QStringLiteral(" AND "), QStringLiteral(" AND r.")) +
            QStringLiteral(" ORDER BY v.strNomVacuna"),
        clave(), &ok);
    if (!ok) {
        dejarFilaVacia(g);
        Mostrar_Error(ubicacion("CargarGridVacunas"));
        return;
    }
    g->setRowCount(int(filas.size()));
    // Column 0 shows the name and carries strCodvacuna as its data, which cmdEliminar_Click reads
    // back.
    for (int i = 0; i < filas.size(); ++i)
        ponerCelda(g, i, 0, filas[i].texto(0), filas[i].texto(1));
    dejarFilaVacia(g);
}

// Adds the vaccine the list shows.
void frmMpios_Riesgo::cmdGrabar_Click()
{
    if (ui->cmbVac->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar la vacuna"), Icono::Critico);
        ui->cmbVac->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The combo gives a name but the table stores a code, so the code is looked up by name; an
    // empty result ends the save without a message.
    const QString vacuna = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"),
                                       {{QStringLiteral("strNomVacuna"), ui->cmbVac->currentText()}});
    if (vacuna.isEmpty())
        return;
    QVariantList v = clave();
    v << vacuna;
    bool ok = true;
    // Looks for the same key plus vaccine first, so that a duplicate gets its own message and not
    // a database error.
    const auto hay = gConexion.primeraFila(
        QStringLiteral("SELECT strCodvacuna FROM tblMpios_Riesgo WHERE ") + kClave + QStringLiteral(" AND strCodvacuna = ?"),
        v, &ok);
    if (ok && hay) {
        MsgBox(QStringLiteral("Esta vacuna ya está asociada al municipio seleccionado"), Icono::Critico);
        ui->cmbVac->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A failed duplicate check also lands here: !ok short-circuits, so nothing is inserted while
    // it is unknown whether the row exists. The values in v follow the column order, the vaccine
    // last.
    if (!ok || !gConexion.ejecutar(QStringLiteral("INSERT INTO tblMpios_Riesgo (strCodPais, strCodRegion, strCodDepto, "
                                                  "strCodSubReg, strCodMpio, strCodvacuna) VALUES (?, ?, ?, ?, ?, ?)"),
                                   v)) {
        Mostrar_Error(ubicacion("cmdGrabar_Click"));
        return;
    }
    MsgBox(QStringLiteral("Vacuna asociada exitosamente al municipio actual"), Icono::Informacion);
    cargarVacunas();
    CargarGridVacunas();
}

// Removes the vaccine of the selected row.
void frmMpios_Riesgo::cmdEliminar_Click()
{
    QTableWidget* g = ui->grdVacunas;
    const int fila = g->currentRow();
    const QString vacuna = datoCelda(g, fila, 0).toString();
    // Covers no current row and a row without a name or code, such as a blank one.
    if (fila < 0 || textoCelda(g, fila, 0).isEmpty() || vacuna.isEmpty())
        return;
    if (MsgBox(QStringLiteral("Está seguro de eliminar esta vacuna ?"), Icono::Pregunta, Botones::SiNo) !=
        Respuesta::Si)
        return;
    QVariantList v = clave();
    v << vacuna;
    qint64 borradas = 0;
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblMpios_Riesgo WHERE ") + kClave +
                                QStringLiteral(" AND strCodvacuna = ?"),
                            v, &borradas)) {
        Mostrar_Error(ubicacion("cmdEliminar_Click"));
        return;
    }
    // Zero deleted rows is not an error: the message is skipped, and the reload below brings the
    // grid up to date.
    if (borradas > 0)
        MsgBox(QStringLiteral("Vacuna eliminada exitosamente al municipio actual"), Icono::Informacion);
    cargarVacunas();
    CargarGridVacunas();
}

// Prints the municipality's vaccines at risk, the municipality named by its whole key.
void frmMpios_Riesgo::cmdImprimir_Click()
{
    using namespace reportes;
    prepararInforme(crpInforme_, QStringLiteral("rpRiesgos_Mpio.rpt"));
    const QString columnas[] = {QStringLiteral("strCodPais"), QStringLiteral("strCodRegion"),
                                QStringLiteral("strCodDepto"), QStringLiteral("strCodSubReg"),
                                QStringLiteral("strCodMpio")};
    const QString valores[] = {pais_, region_, depto_, subReg_, mpio_};
    // The first condition starts the expression and the loop joins the other four with "and", so
    // columnas and valores must stay in step.
    Expresion e = igual(campo(QStringLiteral("tblMpios_Riesgo"), columnas[0]), texto(valores[0]), QStringLiteral(" ="));
    for (int i = 1; i < 5; ++i)
        e = reportes::y(e, igual(campo(QStringLiteral("tblMpios_Riesgo"), columnas[i]), texto(valores[i]), QStringLiteral(" =")));
    crpInforme_.seleccion().fijar(e);
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion("cmdImprimir_click"));
}

}  // namespace vk
