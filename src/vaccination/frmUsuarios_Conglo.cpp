/*
 * Lists, adds, removes and prints the extra conglomerates linked to one person in
 * tblUsuarios_Conglo. Opening the window fills the list of candidates and the grid of recorded
 * links. Adding and deleting each ask first, run their procedure and then read the grid again, so
 * the grid follows the table and not the user's request. The filled rows of that grid are what
 * printing and closing count to decide whether they have work to do. The person is held by
 * reference and read again at each action, so it must outlive the window.
 */
#include "frmUsuarios_Conglo.h"
#include "ui_frmUsuarios_Conglo.h"

#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "RegistroVacunacion.h"
#include "Rutas.h"
#include "procedimientos/Procedimientos.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace vk {

frmUsuarios_Conglo::frmUsuarios_Conglo(const PacienteActual& persona, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUsuarios_Conglo>()), persona_(persona)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Disabling a frame disables the widgets inside it, so the person's data there can be read but
    // not edited.
    ui->fraUsuario->setEnabled(false);
    ui->grdConglomerados->horizontalHeader()->setStretchLastSection(true);
    connect(ui->cmdAdicionar, &QPushButton::clicked, this, &frmUsuarios_Conglo::cmdAdicionar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmUsuarios_Conglo::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmUsuarios_Conglo::cmdImprimir_Click);
    // accept() ends in done(), so this button also goes through the write made on closing.
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    alPerderFoco(ui->cmbConglomerado, [this] { cmbConglomerado_LostFocus(); });

    ui->txtDoc_Usr->setText(persona_.gCodTipoId + QLatin1Char('-') + persona_.txtDocIdentidad);
    ui->txtNom_Usr->setText(persona_.txtApellido1 + QLatin1Char(' ') + persona_.txtApellido2 + QLatin1Char(' ') +
                            persona_.txtNombre1 + QLatin1Char(' ') + persona_.txtNombre2);
    // Every conglomerate but the person's main one.
    bool ok = true;
    // Leaving out the main conglomerate means it cannot be picked here as an extra one.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCod, strNom FROM tblConglomerados WHERE strCod <> ? ORDER BY strNom"),
        {persona_.gCodConglomerado}, &ok);
    // A failed read is reported but does not stop the opening: the recorded links are still loaded
    // below.
    if (!ok)
        Mostrar_Error(QStringLiteral("frmUsuarios_Conglo(Form_Load)"));
    // The code travels as the item's data behind the name, and it is the code that gets saved.
    for (const Fila& f : filas)
        ui->cmbConglomerado->addItem(f.texto(u"strNom"), f.texto(u"strCod"));
    // A combo box selects its first item as it is filled. Without this reset, that item would pass
    // the empty check when adding though nobody chose it.
    ui->cmbConglomerado->setCurrentIndex(-1);
    CargarGrid();
}

frmUsuarios_Conglo::~frmUsuarios_Conglo() = default;

// Rebuilds the grid from the table. It runs at opening and after an add or delete, also after one
// that failed.
void frmUsuarios_Conglo::CargarGrid()
{
    prepararGrid(ui->grdConglomerados, {{QStringLiteral("Codigo"), 800}, {QStringLiteral("Nombre"), 5000}});
    MsgBox(QStringLiteral("Cargando conglomerados asociados al usuario actual"), Icono::Informacion);
    bool ok = true;
    // The inner join brings the name, so a link appears, and is counted by extras(), just when its
    // code exists in tblConglomerados.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT tblUsuarios_Conglo.strCodConglomerado AS Codigo, tblConglomerados.strNom AS Nombre"
                       " FROM tblUsuarios_Conglo INNER JOIN tblConglomerados"
                       " ON tblUsuarios_Conglo.strCodConglomerado = tblConglomerados.strCod"
                       " WHERE tblUsuarios_Conglo.strCodTipoId = ? AND tblUsuarios_Conglo.strNumDoc = ?"),
        {persona_.gCodTipoId, persona_.txtDocIdentidad}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios_conglo(CargarGrid)"));
        dejarFilaVacia(ui->grdConglomerados);
        return;
    }
    ui->grdConglomerados->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        ponerCelda(ui->grdConglomerados, i, 0, filas[i].texto(u"Codigo"));
        ponerCelda(ui->grdConglomerados, i, 1, filas[i].texto(u"Nombre"));
    }
    dejarFilaVacia(ui->grdConglomerados);
    ui->grdConglomerados->setCurrentCell(0, 0);
}

// Counts rows with a code instead of using the row count, because a blank row is no link: codes
// "01", "02" and a blank row give 2.
int frmUsuarios_Conglo::extras() const
{
    int n = 0;
    for (int i = 0; i < ui->grdConglomerados->rowCount(); ++i)
        if (!textoCelda(ui->grdConglomerados, i, 0).isEmpty())
            ++n;
    return n;
}

void frmUsuarios_Conglo::cmbConglomerado_LostFocus()
{
    // Clearing first means that an empty selection gives an empty code, not the one left by an
    // earlier add or delete.
    codConglo_.clear();
    if (ui->cmbConglomerado->currentIndex() >= 0)
        codConglo_ = ui->cmbConglomerado->currentData().toString();
}

void frmUsuarios_Conglo::cmdAdicionar_Click()
{
    // The code of what the list shows now (Enter fires no focus change).
    cmbConglomerado_LostFocus();
    if (ui->cmbConglomerado->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar el conglomerado"), Icono::Critico);
        ui->cmbConglomerado->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (MsgBox(QStringLiteral("Esta seguro de adicionar este conglomerado ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    bool ok = true;
    // Looks for this exact link first, so that choosing a conglomerate twice ends in a message and
    // not in a second insert.
    const QVariant hay = gConexion.escalar(
        QStringLiteral("SELECT COUNT(*) FROM tblUsuarios_Conglo WHERE strCodTipoId = ? AND strNumDoc = ?"
                       " AND strCodConglomerado = ?"),
        {persona_.gCodTipoId, persona_.txtDocIdentidad, codConglo_}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios_Conglo(cmdAdicionar_Click)"));
        return;
    }
    if (hay.toLongLong() > 0) {
        MsgBox(QStringLiteral("Este conglomerado ya esta asociado al usuario"), Icono::Critico);
        ui->cmbConglomerado->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (sp_Ingresar_ConglomeradoXUsr(persona_.gCodTipoId, persona_.txtDocIdentidad, codConglo_))
        MsgBox(QStringLiteral("Conglomerado asociado exitosamente"), Icono::Informacion);
    else
        Mostrar_Error(QStringLiteral("frmUsuarios_Conglo(Ejecutar_SP_Conglomerado)"));
    CargarGrid();
}

void frmUsuarios_Conglo::cmdEliminar_Click()
{
    QTableWidget* g = ui->grdConglomerados;
    if (g->rowCount() == 0)
        return;
    // currentRow() is -1 when no cell is current; qMax turns that into row 0, so the first row is
    // then proposed.
    const int fila = qMax(0, g->currentRow());
    // An empty name marks a blank row, which has nothing to delete.
    const QString nombre = textoCelda(g, fila, 1);
    if (nombre.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar un conglomerado para eliminar"), Icono::Critico);
        return;
    }
    if (MsgBox(QStringLiteral("¿ Esta seguro de eliminar el conglomerado ") + nombre + QStringLiteral(" ?"),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    // The code comes from the grid row, not from the list. It overwrites the code of the last
    // choice there, one more reason why adding reads the list again.
    codConglo_ = textoCelda(g, fila, 0);
    if (sp_Eliminar_ConglomeradoXUsr(persona_.gCodTipoId, persona_.txtDocIdentidad, codConglo_))
        MsgBox(QStringLiteral("Conglomerado eliminado exitosamente"), Icono::Informacion);
    else
        Mostrar_Error(QStringLiteral("frmUsuarios_Conglo(Ejecutar_SP_Conglomerado)"));
    CargarGrid();
}

void frmUsuarios_Conglo::cmdImprimir_Click()
{
    if (extras() == 0) {
        MsgBox(QStringLiteral("No existen conglomerados adicionales para este usuario"), Icono::Critico);
        return;
    }
    using namespace reportes;
    // With no folder configured, the report is looked for in "Reportes" under the resources
    // folder.
    const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
    // The same report control serves each print, so the formulas and selection of the previous run
    // are cleared before new ones are set.
    crpInforme_.limpiarFormulas(0, 9);
    crpInforme_.seleccion().limpiar();
    crpInforme_.fijarFormula(0, ControlReporte::formulaVersion());
    // The report receives the heading as text formulas; type CC and number 123 arrive as Docusr =
    // 'CC-123'.
    crpInforme_.fijarFormula(1, QStringLiteral("Docusr = '") + ui->txtDoc_Usr->text() + QLatin1Char('\''));
    crpInforme_.fijarFormula(2, QStringLiteral("Nomusr = '") + ui->txtNom_Usr->text() + QLatin1Char('\''));
    crpInforme_.fijarCadenaConexion(gCadenaConexion);
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    crpInforme_.fijarArchivo(unirRuta(unirRuta(carpetaRecursos(), carpeta), QStringLiteral("rpconglomeradosxUsr.rpt")));
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    // Only this person's rows (the report file alone would list every person's).
    const QString t = QStringLiteral("tblUsuarios_Conglo");
    Seleccion& s = crpInforme_.seleccion();
    // The type starts the selection and the number is added to it. Both are needed, since a person
    // is identified by the pair.
    s.fijar(igual(campo(t, QStringLiteral("strCodTipoId")), texto(persona_.gCodTipoId)).conBlancos(QStringLiteral(" ")));
    s.agregar(igual(campo(t, QStringLiteral("strNumDoc")), texto(persona_.txtDocIdentidad)));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmUsuarios_Conglo(cmdImprimir_click)"));
}

void frmUsuarios_Conglo::keyPressEvent(QKeyEvent* e)
{
    // Esc presses the print button.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the key and returning keeps it from QDialog, which would close the window on
        // Esc.
        e->accept();
        cmdImprimir_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Accepting, rejecting and closing by the title bar all end in done(), so the write is placed here
// once instead of in each of them.
void frmUsuarios_Conglo::done(int r)
{
    // With two extra conglomerates or more the main one is written to the person.
    if (!cerrado_) {
        // Set before the write, so a second call to done() neither repeats the update nor its
        // error message.
        cerrado_ = true;
        // With one extra link nothing is written; with two, the main code held in persona_ goes to
        // tblUsuarios. A failure is reported and the window still closes.
        if (extras() >= 2 &&
            !gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET strCodConglomerado = ? WHERE strCodTipoId = ?"
                                               " AND strNumDoc = ?"),
                                {persona_.gCodConglomerado, persona_.gCodTipoId, persona_.txtDocIdentidad}))
            Mostrar_Error(QStringLiteral("frmUsuarios_Conglo(Form_Unload)"));
    }
    QDialog::done(r);
}

}  // namespace vk
