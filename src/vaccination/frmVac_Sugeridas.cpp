/*
 * Works out which vaccines to suggest for the loaded person and shows them in two grids, one for
 * the programme and one for the complementary vaccines. The calculation runs once, as the window
 * opens; later actions work on its result and on the grid rows. A double click or Enter on a row
 * offers an appointment window preset with that dose. Printing copies the rows into
 * rpt_Vacunas_Sug under the current user, previews the report over them and deletes them again.
 */
#include "frmVac_Sugeridas.h"
#include "ui_frmVac_Sugeridas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "Rutas.h"
#include "frmCitas.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>

namespace vk {

namespace {

// A static inside a function is built on first use, so the opener can be installed at any moment,
// even while other statics are being set up. All the windows share it.
frmVac_Sugeridas::MostrarCitas& mostrarCitas()
{
    static frmVac_Sugeridas::MostrarCitas m;
    return m;
}

const QString kTabla = QStringLiteral("rpt_Vacunas_Sug");

// Enter on a row of a grid does what a double click does.
class EnterEnGrid : public QObject {
public:
    EnterEnGrid(QTableWidget* grid, std::function<void(int)> accion)
        : QObject(grid), grid_(grid), accion_(std::move(accion))
    {
        grid->installEventFilter(this);
    }
    // Returning true consumes Enter, so neither the grid nor the dialog's default button acts on
    // it as well.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == grid_ && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // currentRow() may be -1 when no cell is current; grid_DblClick() ignores negative
                // rows.
                accion_(grid_->currentRow());
                return true;
            }
        }
        return false;
    }

private:
    QTableWidget* grid_;
    std::function<void(int)> accion_;
};

// "Año(s)", "Mes(es)", "Día(s)": the unit letter "A", "M", "D".
QString letraUnidad(const QString& caption)
{
    // "Mes(es)" gives "M". An empty caption, or one with another initial, gives an empty unit.
    const QString l = caption.left(1).toUpper();
    return l == QLatin1String("A") || l == QLatin1String("M") || l == QLatin1String("D") ? l : QString();
}

}  // namespace

void frmVac_Sugeridas::fijarMostrarCitas(MostrarCitas m)
{
    // Passing an empty function brings back the default, which is to run the appointments window
    // as a modal dialog.
    mostrarCitas() = std::move(m);
}

frmVac_Sugeridas::frmVac_Sugeridas(RegistroVacunacionActual& registro, QWidget* parent, const QDate& hoy)
    : QDialog(parent), ui(std::make_unique<Ui::frmVac_Sugeridas>()), registro_(registro)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The pregnancy as recorded: shown, not changed here.
    ui->optSI->setEnabled(false);
    ui->optNO->setEnabled(false);
    // Wide enough for the longer of the two words it can show, plus 16 pixels.
    ui->txtSexoUsr->setMinimumWidth(ui->txtSexoUsr->fontMetrics().horizontalAdvance(QStringLiteral("Masculino")) + 16);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmVac_Sugeridas::cmdImprimir_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    for (QTableWidget* g : {ui->grdVacunasKEV, ui->grdVacunasComple}) {
        connect(g, &QTableWidget::cellDoubleClicked, this, [this, g](int fila, int) { grid_DblClick(g, fila); });
        new EnterEnGrid(g, [this, g](int fila) { grid_DblClick(g, fila); });
    }

    // The person as the vaccination window shows it.
    const PacienteActual& p = registro_.paciente;
    // The name shown in the other window comes first. Otherwise it is put together from its parts,
    // and simplified() removes the gaps left by missing ones: "ANA", "", "RUIZ", "" gives "ANA
    // RUIZ".
    QString nombre = p.txtNomUsr[1];
    if (nombre.isEmpty())
        nombre = (p.txtNombre1 + QLatin1Char(' ') + p.txtNombre2 + QLatin1Char(' ') + p.txtApellido1 +
                  QLatin1Char(' ') + p.txtApellido2)
                     .simplified();
    ui->txtNomUsr->setText(nombre);
    ui->txtEdadUsr->setText(p.txtEdad);
    // The default matters beyond the display: the unit letter is taken from this label, so an
    // empty unit counts as years.
    ui->lblEdad->setText(p.lbl_MediEdad.isEmpty() ? QStringLiteral("Año(s)") : p.lbl_MediEdad);
    ui->txtSexoUsr->setText(p.optM ? QStringLiteral("Masculino") : p.optF ? QStringLiteral("Femenino") : QString());
    ui->optSI->setChecked(p.optSI);
    // The screen shows "no" whenever "yes" is not recorded, even if neither is. The calculation
    // gets the difference, because embarazo below is read from the person and stays empty in that
    // case.
    ui->optNO->setChecked(!p.optSI);
    ui->txtMesesE->setText(p.optSI ? p.txtMesesEmb : QString());

    // The suggestions, once, as the window opens.
    ModUsrVacunacion::PersonaSugeridas persona;
    persona.numDoc = p.txtDocIdentidad;
    persona.tipoId = p.gCodTipoId;
    // An empty or non-numeric age becomes 0.
    persona.edad = p.txtEdad.trimmed().toInt();
    persona.unidad = letraUnidad(ui->lblEdad->text());
    persona.sexo = p.optM ? QStringLiteral("M") : p.optF ? QStringLiteral("F") : QString();
    persona.embarazo = p.optNO ? QStringLiteral("N") : p.optSI ? QStringLiteral("S") : QString();
    persona.soloEnEmbarazo = ui->optSI->isChecked();
    // The age is also left in the shared record, outside this window.
    registro_.dosis.gEdadResumen = persona.edad;
    {
        // The wait cursor lasts for this block only, so it covers the calculation and not the
        // filling of the grids.
        CursorEspera espera;
        ModUsrVacunacion::Sugerir_Vacunas(persona, resultado_, hoy);
    }
    LlenarGrid(ui->grdVacunasKEV, resultado_.kev);
    LlenarGrid(ui->grdVacunasComple, resultado_.complementarias);
}

frmVac_Sugeridas::~frmVac_Sugeridas() = default;

void frmVac_Sugeridas::LlenarGrid(QTableWidget* grid, const QList<ModUsrVacunacion::Sugerida>& lista)
{
    prepararGrid(grid, {{QStringLiteral("Vacuna"), 2500}, {QStringLiteral("Nro. aplic."), 900},
                        {QStringLiteral("Tipo aplic."), 1000}});
    // Three suggestions give four rows. The blank one is recognised by its empty name, and both
    // the double click and the print skip it.
    grid->setRowCount(int(lista.size()) + 1);  // one blank row after the last
    for (int i = 0; i < lista.size(); ++i) {
        ponerCelda(grid, i, 0, lista[i].nombreVacuna, lista[i].codVacuna);
        ponerCelda(grid, i, 1, QString::number(lista[i].numero));
        ponerCelda(grid, i, 2, ModUsrVacunacion::TextoTipoApli(lista[i].tipo));
    }
    grid->setCurrentCell(0, 0);
    // Every column in view: the grid is at least as wide as its columns.
    grid->resizeColumnsToContents();
    // Adds both frame edges, the scroll bar and, for each column, the larger of its width and its
    // header's. With a frame of 1, a bar of 17 and columns of 120, 60 and 80 the minimum is 2 + 17
    // + 260 = 279.
    int ancho = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c)
        ancho += std::max(grid->columnWidth(c), grid->horizontalHeader()->sectionSizeHint(c));
    grid->setMinimumWidth(ancho);
}

// Serves the double click and Enter alike; the blank row and row -1 do nothing.
void frmVac_Sugeridas::grid_DblClick(QTableWidget* grid, int fila)
{
    if (fila < 0)
        return;
    const QString nombre = textoCelda(grid, fila, 0);
    if (nombre.isEmpty())
        return;
    if (MsgBox(QStringLiteral("Desea asignar cita para la vacuna ") + nombre + QStringLiteral(" ? "), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    // The window lives on the stack, so an installed opener may use the reference only until it
    // returns.
    frmCitas citas(registro_, this);
    // The dose is handed over as the grid shows it: vaccine name, text of the application type,
    // and number.
    citas.PresetDosis(nombre, textoCelda(grid, fila, 2), textoCelda(grid, fila, 1).toInt());
    if (mostrarCitas())
        mostrarCitas()(citas);
    else
        citas.exec();
}

bool frmVac_Sugeridas::BorrarFilasReporte()
{
    // Only the current user's rows go, so the rows of a report that another user is printing stay.
    return gConexion.ejecutar(QStringLiteral("DELETE FROM rpt_Vacunas_Sug WHERE strGUI = ?"), {gUsuario});
}

// Replaces this user's rows inside one transaction. The delete comes first so that rows left by an
// earlier run are not printed again, and an early return leaves the transaction unconfirmed.
bool frmVac_Sugeridas::EscribirFilasReporte()
{
    const PacienteActual& p = registro_.paciente;
    Transaccion t;
    if (!t.iniciada() || !BorrarFilasReporte())
        return false;
    // The programme grid first, then the complementary one, each in grid order.
    for (const auto& [grid, bandera] : {std::pair{ui->grdVacunasKEV, 1}, std::pair{ui->grdVacunasComple, 0}})
        for (int i = 0; i < grid->rowCount(); ++i) {
            if (textoCelda(grid, i, 0).isEmpty())
                continue;
            // The flag stored in intGrilla tells the grids apart: 1 for the programme grid, 0 for
            // the complementary one.
            if (!gConexion.ejecutar(
                    QStringLiteral("INSERT INTO rpt_Vacunas_Sug (strNomInst, strNombreCompleto, strNumDoc,"
                                   " strCodTipoId, strNomVacuna, strNomTipoApli, intNumApli, intGrilla, strGUI)"
                                   " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {gNomInstitucion, ui->txtNomUsr->text(), p.txtDocIdentidad, p.gCodTipoId, textoCelda(grid, i, 0),
                     textoCelda(grid, i, 2), textoCelda(grid, i, 1).toInt(), bandera, gUsuario}))
                return false;
        }
    return t.confirmar();
}

void frmVac_Sugeridas::cmdImprimir_Click()
{
    const QString ubicacion = QStringLiteral("frmVac_Sugeridas(cmdImprimir_Click)");
    gConexion.eliminarTablaSiExiste(QStringLiteral("tmp_Vacunas_Sug"));
    // The result is tested and not the grids, which have a blank row even when there is nothing to
    // suggest.
    if (resultado_.kev.isEmpty() && resultado_.complementarias.isEmpty()) {
        MsgBox(QStringLiteral("No existen vacunas sugeridas para imprimir"), Icono::Critico);
        return;
    }
    // The rows are written before the question is asked, so answering no must also reach the
    // delete at the end.
    if (!EscribirFilasReporte()) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (MsgBox(QStringLiteral("Está seguro de visualizar el reporte?"), Icono::Ninguno, Botones::SiNo) ==
        Respuesta::Si) {
        using namespace reportes;
        const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
        crpInforme_.limpiarFormulas(0, 9);
        crpInforme_.fijarFormula(0, ControlReporte::formulaVersion());
        crpInforme_.seleccion().limpiar();
        // Limits the report to the rows just written, which carry the same gUsuario in strGUI.
        crpInforme_.seleccion().fijar(igual(campo(kTabla, QStringLiteral("strGUI")), texto(gUsuario)));
        crpInforme_.fijarArchivo(
            unirRuta(unirRuta(carpetaRecursos(), carpeta), QStringLiteral("rpVacunas_Sugeridas.rpt")));
        crpInforme_.fijarCadenaConexion(gCadenaConexion);
        crpInforme_.fijarUsuario(gUsuario);
        crpInforme_.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
        if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
            Mostrar_Error(ubicacion);
    }
    // The rows were read by the run; none of them stays.
    if (!BorrarFilasReporte())
        Mostrar_Error(ubicacion);
}

}  // namespace vk
