/*
 * Lets the user pick a year and a month among those stored for one equipment, then opens a chart
 * or prints a sheet. gModoCriterios must be set before construction, because it decides the title
 * there and the action later. The years are loaded once by the constructor and the months again at
 * each change of year. The choice is published in gMesGrafica and gAnioGrafica, from which the
 * report builds its selection.
 */
#include "Frmcriterios.h"
#include "ui_Frmcriterios.h"

#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Rutas.h"
#include "frmgraf.h"

#include <QFontMetrics>

namespace vk {

Frmcriterios::Frmcriterios(const EquipoGrafica& equipo, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Frmcriterios>()), equipo_(equipo)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    if (gModoCriterios == 1)
        setWindowTitle(QStringLiteral("Seleccione el año y mes a graficar"));
    else if (gModoCriterios == 2)
        setWindowTitle(QStringLiteral("Seleccione el año y mes a imprimir"));
    // Wide enough for its caption, which the title bar would otherwise cut short.
    QFont negrita = font();
    negrita.setBold(true);
    setMinimumWidth(QFontMetrics(negrita).horizontalAdvance(windowTitle()) + 140);
    // The months follow the year chosen, whether by the mouse or the keyboard.
    connect(ui->Cmbano, &QComboBox::currentIndexChanged, this, [this] { llenames(); });
    // Losing the focus fills the months a second time. That does not disturb the user, because
    // llenames puts the chosen month back.
    alPerderFoco(ui->Cmbano, [this] { llenames(); });
    connect(ui->CmdGRAF, &QPushButton::clicked, this, &Frmcriterios::CmdGRAF_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    llenaano();
}

Frmcriterios::~Frmcriterios() = default;

// On a failed query the error is shown and the boxes are still reset, so no choice from before
// remains.
void Frmcriterios::llenaano()
{
    bool ok = true;
    const QStringList anos = ModRedFrio::AniosConLecturas(equipo_.codIPS, equipo_.codEquipo, &ok);
    if (!ok)
        Mostrar_Error(QStringLiteral("frmCriterios(llenaaño)"));
    // Adding items to an empty combo box selects the first one and emits currentIndexChanged.
    // Without the blocker llenames would query the months of a year nobody chose. The month box is
    // cleared by hand below for the same reason: the blocked signal does not do it.
    const QSignalBlocker b(ui->Cmbano);
    ui->Cmbano->clear();
    ui->Cmbano->addItems(anos);
    ui->Cmbano->setCurrentIndex(-1);
    ui->Cmbmes->clear();
}

void Frmcriterios::llenames()
{
    const QString ano = ui->Cmbano->currentText();
    // Read before the box is cleared, since clearing loses it.
    const QString antes = ui->Cmbmes->currentText();
    ui->Cmbmes->clear();
    if (ano.isEmpty())
        return;
    bool ok = true;
    ui->Cmbmes->addItems(ModRedFrio::MesesConLecturas(equipo_.codIPS, equipo_.codEquipo, ano, &ok));
    if (!ok)
        Mostrar_Error(QStringLiteral("frmCriterios(llenames)"));
    // findText gives -1 when the new year lacks the month, which leaves the box without a
    // selection. With "03" chosen, a year that has "03" keeps it, and a year with only "05" and
    // "06" makes the user choose again.
    ui->Cmbmes->setCurrentIndex(ui->Cmbmes->findText(antes));
}

void Frmcriterios::CmdGRAF_Click()
{
    if (ui->Cmbano->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar el año"), Icono::Critico);
        ui->Cmbano->setFocus();
        return;
    }
    if (ui->Cmbmes->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar el mes"), Icono::Critico);
        ui->Cmbmes->setFocus();
        return;
    }
    // Both globals must be written before the branches below, because ReporteTemperaturas takes
    // its year and month from them and not from the boxes.
    gMesGrafica = ui->Cmbmes->currentText();
    gAnioGrafica = ui->Cmbano->currentText();
    if (gModoCriterios == 1) {
        // The chart class is chosen by the name of the temperature type, not by its code. A name
        // other than these two opens no chart.
        if (equipo_.nomTipoTemp == ModRedFrio::kNombreRefrigeracion) {
            frmgraf g(equipo_, gAnioGrafica, gMesGrafica, this);
            presentarRedFrio(g);
        } else if (equipo_.nomTipoTemp == ModRedFrio::kNombreCongelacion) {
            frmgrafcon g(equipo_, gAnioGrafica, gMesGrafica, this);
            presentarRedFrio(g);
        }
    } else if (gModoCriterios == 2) {
        ReporteTemperaturas();
    }
}

// Prints the readings of the published month by joining six conditions with "and" into the
// report's selection. It must run after CmdGRAF_Click has stored the year and month.
void Frmcriterios::ReporteTemperaturas()
{
    using namespace reportes;
    const QString t = QStringLiteral("tblmeditempint");
    ControlReporte& c = crpInforme_;
    // The control is a member and serves each print of this window, so formulas of an earlier
    // print are cleared before the new ones are set.
    c.limpiarFormulas(0, 9);
    // Only the recorded readings: the month's placeholders have no hour.
    Expresion e = igual(campo(t, QStringLiteral("strcodequipo")), texto(equipo_.codEquipo), QStringLiteral(" ="));
    e = reportes::y(e, igual(campo(t, QStringLiteral("strcodprestador")), texto(equipo_.codIPS), QStringLiteral(" =")));
    e = reportes::y(e, igual(campo(t, QStringLiteral("strañotemp")), texto(gAnioGrafica), QStringLiteral(" =")));
    e = reportes::y(e, igual(campo(t, QStringLiteral("strmestemp")), texto(gMesGrafica), QStringLiteral(" =")));
    e = reportes::y(e, no(esNulo(campo(t, QStringLiteral("strhoratemp")))));
    e = reportes::y(e, no(esNulo(campo(t, QStringLiteral("strminutemp")))));
    c.seleccion().fijar(e);
    c.fijarFormula(0, ControlReporte::formulaVersion());
    c.fijarFormula(1, QStringLiteral("PAIS = '") + equipo_.pais + QLatin1Char('\''));
    c.fijarFormula(2, QStringLiteral("DPTO = '") + equipo_.depto + QLatin1Char('\''));
    c.fijarFormula(3, QStringLiteral("MPIO = '") + equipo_.mpio + QLatin1Char('\''));
    c.fijarFormula(4, QStringLiteral("IPS = '") + equipo_.ips + QLatin1Char('\''));
    // An empty gCarpetaReportes falls back to the folder "Reportes" under the resources folder.
    const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
    c.fijarArchivo(unirRuta(unirRuta(carpetaRecursos(), carpeta), QStringLiteral("rptemperaturas.rpt")));
    c.fijarCadenaConexion(gCadenaConexion);
    c.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    if (!c.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmCriterios(ReporteTemperaturas)"));
}

}  // namespace vk
