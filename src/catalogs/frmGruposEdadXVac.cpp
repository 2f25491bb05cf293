/*
 * Assigns age groups to a vaccine for one of two purposes, the monthly summary or history, and
 * lists, removes and prints those assignments. One row per vaccine and group holds a flag for each
 * purpose, so saving under one purpose carries over the other's flag. The vaccine and the purpose
 * select what the grid shows, and vacunaDelGrid_ remembers whose groups those are, because
 * codVacuna_ can move on when a vaccine is refused. The purpose also decides the rights: saving
 * and deleting ask puedeGrabar and puedeEliminar, which the buttons merely mirror.
 */
#include "frmGruposEdadXVac.h"

#include "ui_frmGruposEdadXVac.h"

#include "AvisosModulo.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "Permisos.h"
#include "RegistrosVacunacion.h"

#include <QSignalBlocker>

namespace vk {

namespace {

// Column positions in grdEdades, in the order of the headings set by CargarGridGruposEdad.
// Clicking and deleting read the group's code from ColCodigo.
enum Col { ColCodigo, ColDescripcion, ColEdadIni, ColEdadFin };

// A bound of a group with its unit, as the age-group window names the units: "2" alone
// could be days, months or years.
QString edadConUnidad(const QString& edad, const QString& unidad)
{
    // Spaces and letter case are evened out first, so a stored letter matches its constant either
    // way.
    const QString u = unidad.trimmed().toUpper();
    const QString nombre = u == kUnidadDias    ? QStringLiteral("Día(s)")
                           : u == kUnidadMeses ? QStringLiteral("Mes(es)")
                           : u == kUnidadAnos  ? QStringLiteral("Año(s)")
                                               : QString();
    // "2" with the months letter gives "2 Mes(es)". An unknown unit leaves "2" as it is, and an
    // empty age stays empty rather than showing a unit alone.
    return nombre.isEmpty() || edad.isEmpty() ? edad : edad + QLatin1Char(' ') + nombre;
}

const QString kCaption = QStringLiteral("Grupos de edad por vacuna");
// Shared by the three places that refuse a vaccine without a schedule: choosing it, switching to
// the summary and saving.
const QString kSinEsquema =
    QStringLiteral("Esta vacuna no tiene esquema, por lo tanto no puede definirse para resumen mensual");

// Names this window and the failing procedure for Mostrar_Error, as in
// "frmGruposEdadXVac(Form_Load)".
QString ubicacion(const char* procedimiento)
{
    return QStringLiteral("frmGruposEdadXVac(") + QLatin1String(procedimiento) + QLatin1Char(')');
}

}  // namespace

// Wires the controls, fills both lists, and fixes the profile's rights before anything can be
// saved. The closing grid load runs with an empty vaccine and so leaves just the headings.
frmGruposEdadXVac::frmGruposEdadXVac(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmGruposEdadXVac>())
{
    ui->setupUi(this);
    connect(ui->cmbVac, &QComboBox::activated, this, &frmGruposEdadXVac::cmbVac_Click);
    connect(ui->cmbGrupoEdad, &QComboBox::activated, this, &frmGruposEdadXVac::cmbGrupoEdad_LostFocus);
    connect(ui->optTipo_0, &QRadioButton::clicked, this, [this] { optTipo_Click(0); });
    connect(ui->optTipo_1, &QRadioButton::clicked, this, [this] { optTipo_Click(1); });
    connect(ui->grdEdades, &QTableWidget::cellClicked, this, &frmGruposEdadXVac::grdEdades_Click);
    // The condition asks puedeEliminar() each time, so this route follows the purpose selected at
    // that moment and not the one at opening.
    alSuprimirEnGrid(ui->grdEdades, [this] { return puedeEliminar(); }, [this] { cmdEliminar_Click(); });
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmGruposEdadXVac::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmGruposEdadXVac::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmGruposEdadXVac::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Opening.
    codVacuna_.clear();
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                ui->cmbVac);
    cargarGrupos();
    // Evaluation stops at the first failure, so a later button may still hold its initial state.
    // The ok && terms below keep such a state from being taken for a right.
    const bool ok = PermisosBoton(gOpcionMenu, this, ui->cmdGrabar, kAccionGrabar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdEliminar, kAccionEliminar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdImprimir, kAccionImprimir);
    if (!ok) {
        Mostrar_Error(ubicacion("Form_Load"));
        ui->cmdImprimir->setEnabled(false);
    }
    // Save and delete follow the profile's rights under "Historia" (selected at
    // opening); the purpose switch governs them from here on.
    derechoGrabar_ = ok && ui->cmdGrabar->isEnabled();
    // PermisosBoton leaves its answer in the button, so it must be read here, before
    // ajustarBotones starts enabling the buttons by purpose. After that the button no longer tells
    // the profile's right.
    derechoEliminar_ = ok && ui->cmdEliminar->isEnabled();
    ui->cmdGrabar->setEnabled(derechoGrabar_);
    ui->cmdEliminar->setEnabled(derechoEliminar_);
    CargarGridGruposEdad(codVacuna_);
}

// Placed in this unit because deleting through the unique_ptr needs the complete Ui class, which
// the header only forward-declares.
frmGruposEdadXVac::~frmGruposEdadXVac() = default;

// False means history or no option at all. Saving tests the options separately for that reason.
bool frmGruposEdadXVac::paraResumen() const
{
    return ui->optTipo_0->isChecked();
}

// The monthly-summary groups are the superuser's to change; the others follow
// the profile's rights. Save and delete ask this themselves, whatever state a
// refused switch of purpose left the buttons in.
bool frmGruposEdadXVac::puedeGrabar() const
{
    return paraResumen() ? gSuperUsuario : derechoGrabar_;
}

bool frmGruposEdadXVac::puedeEliminar() const
{
    return paraResumen() ? gSuperUsuario : derechoEliminar_;
}

// Brings both buttons in line with the selected purpose. It has to run after the radio button has
// changed, since the two rights read it.
void frmGruposEdadXVac::ajustarBotones()
{
    ui->cmdGrabar->setEnabled(puedeGrabar());
    ui->cmdEliminar->setEnabled(puedeEliminar());
}

// Gives the message before the focus moves to the control in question; foco may be null when there
// is none to point to.
void frmGruposEdadXVac::rechazar(const QString& mensaje, QWidget* foco)
{
    MsgBox(mensaje, Icono::Critico);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

// The list holds every age group whatever the vaccine or purpose: a refill keeps
// the group the user chose, so that a switch of purpose or of vaccine does not
// take it away before the save.
void frmGruposEdadXVac::cargarGrupos()
{
    // Taken before CargarCombo refills the list, because the text would be gone afterwards. With
    // no selection it is empty, so no group is asked for.
    const QString elegido = ui->cmbGrupoEdad->currentIndex() >= 0 ? ui->cmbGrupoEdad->currentText() : QString();
    CargarCombo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                QStringLiteral("strNomGrupoEdad"), ui->cmbGrupoEdad, elegido);
}

// ----------------------------------------------------------------- choices

void frmGruposEdadXVac::cmbVac_Click()
{
    // The vaccine's code is stored before the schedule check. When the summary refuses the
    // vaccine, codVacuna_ is already the new one while the grid still lists the previous one,
    // which is the case vacunaDelGrid_ exists for.
    if (ui->cmbVac->currentIndex() < 0)
        return;
    codVacuna_ = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strcodvacuna"),
                             {{QStringLiteral("strNomVacuna"), ui->cmbVac->currentText()}});
    if (paraResumen() && !TieneEsquema(codVacuna_))
        return rechazar(kSinEsquema, nullptr);
    // Reached when the vaccine is accepted. The groups are refilled here because a delete leaves
    // that list empty.
    cargarGrupos();
    CargarGridGruposEdad(codVacuna_);
}

// Keeps the code of the chosen group. cmdGrabar_Click also calls it to bring codGrupo_ in line
// with the list just before saving.
void frmGruposEdadXVac::cmbGrupoEdad_LostFocus()
{
    if (ui->cmbGrupoEdad->currentIndex() < 0)
        return;
    const QString nombre = ui->cmbGrupoEdad->currentText();
    codGrupo_ = TraerCodigo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                            {{QStringLiteral("strNomGrupoEdad"), nombre}});
    // The ages go into locals and are dropped on return. What outlives the call is codGrupo_ and
    // the report's pregnancy condition.
    int ini = 0, fin = 0;
    QString unidadIni, unidadFin;
    TraerEdadIniYFin(nombre, ini, fin, unidadIni, unidadFin);
    gEmbarazoGrupoEdadRep = gEmbarazoGrupoEdad;
}

// Index 1 is history, which asks for no schedule, so it reloads at once. Index 0 is the summary,
// which needs one.
void frmGruposEdadXVac::optTipo_Click(int indice)
{
    if (indice == 1) {
        setWindowTitle(kCaption + QStringLiteral(" - historia"));
        CargarGridGruposEdad(codVacuna_);
        ajustarBotones();
        return;
    }
    setWindowTitle(kCaption + QStringLiteral(" - resumen mensual"));
    // The buttons follow the purpose now selected, also when its vaccine is refused.
    ajustarBotones();
    // With no vaccine chosen yet there is nothing to check or list, so switching just changes the
    // title and the buttons.
    if (!codVacuna_.isEmpty()) {
        if (!TieneEsquema(codVacuna_))
            return rechazar(kSinEsquema, nullptr);
        cargarGrupos();
        CargarGridGruposEdad(codVacuna_);
    }
}

// ----------------------------------------------------------------- grid

void frmGruposEdadXVac::CargarGridGruposEdad(const QString& codVacuna)
{
    QTableWidget* g = ui->grdEdades;
    const QSignalBlocker bloqueo(g);
    // Set ahead of every return, together with the clearing of the grid, so it matches the rows
    // shown. cmdEliminar_Click deletes from this vaccine.
    vacunaDelGrid_ = codVacuna;
    prepararGrid(g, {{QStringLiteral("Código"), 1000},
                     {QStringLiteral("Descripción"), 3500},
                     {QStringLiteral("Edad_Inicial"), 1000},
                     {QStringLiteral("Edad_Final"), 1000}});
    if (codVacuna.isEmpty()) {
        dejarFilaVacia(g);
        return;
    }
    // The flag column is one of two literals and is inserted with %1, because a column name cannot
    // be bound. The vaccine code and the flag's value are bound.
    const QString bandera = paraResumen() ? QStringLiteral("logResumen") : QStringLiteral("logOtrosProp");
    bool ok = true;
    // The assignment table supplies the pairs, and the name, ages and units come from the group
    // table. A changed group therefore shows its new ages here without touching the assignments.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT tblGruposEdadXVac.strCodGrupoEdad AS Codigo, "
                       "tblGruposEdad_Todos.strNomGrupoEdad AS Descripcion, "
                       "tblGruposEdad_Todos.intEdadIni AS Edad_Inicial, tblGruposEdad_Todos.intEdadFin AS Edad_Final, "
                       "tblGruposEdad_Todos.strMediEdad_I, tblGruposEdad_Todos.strMediEdad_F "
                       "FROM (tblVacunas INNER JOIN tblGruposEdadXVac "
                       "ON tblVacunas.strCodVacuna = tblGruposEdadXVac.strCodVacuna) "
                       "INNER JOIN tblGruposEdad_Todos "
                       "ON tblGruposEdadXVac.strCodGrupoEdad = tblGruposEdad_Todos.strCodGrupoEdad "
                       "WHERE tblGruposEdadXVac.strCodVacuna = ? AND tblGruposEdadXVac.%1 = ? "
                       "ORDER BY tblGruposEdad_Todos.strNomGrupoEdad")
            .arg(bandera),
        {codVacuna, true}, &ok);
    if (!ok) {
        dejarFilaVacia(g);
        Mostrar_Error(ubicacion("CargarGridGruposEdad"));
        return;
    }
    // The rows are created before the cells are written, as ponerCelda addresses them by index.
    // With no assignments this gives zero rows.
    g->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        ponerCelda(g, i, ColCodigo, filas[i].texto(u"Codigo"));
        ponerCelda(g, i, ColDescripcion, filas[i].texto(u"Descripcion"));
        ponerCelda(g, i, ColEdadIni, edadConUnidad(filas[i].texto(u"Edad_Inicial"), filas[i].texto(u"strMediEdad_I")));
        ponerCelda(g, i, ColEdadFin, edadConUnidad(filas[i].texto(u"Edad_Final"), filas[i].texto(u"strMediEdad_F")));
    }
    dejarFilaVacia(g);
}

// Carries the clicked group over to the list. An empty cell is ignored and leaves the earlier
// choice alone.
void frmGruposEdadXVac::grdEdades_Click(int fila, int columna)
{
    QTableWidget* g = ui->grdEdades;
    if (textoCelda(g, fila, columna).isEmpty())
        return;
    // Makes this the current row, from which cmdEliminar_Click takes the group.
    g->setCurrentCell(fila, ColCodigo);
    codGrupo_ = textoCelda(g, fila, ColCodigo);
    const QString nombre = TraerNombre(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strNomGrupoEdad"),
                                       {{QStringLiteral("strCodGrupoEdad"), codGrupo_}});
    // The list shows the group when it holds it (it is empty after a delete).
    ui->cmbGrupoEdad->setCurrentIndex(ui->cmbGrupoEdad->findText(nombre));
}

// ----------------------------------------------------------------- save

void frmGruposEdadXVac::cmdGrabar_Click()
{
    // Asks the right itself rather than the button, so a direct call obeys the same rule.
    if (!puedeGrabar())
        return;
    if (ui->cmbVac->currentIndex() < 0)
        return rechazar(QStringLiteral("Debe seleccionar la vacuna"), ui->cmbVac);
    if (ui->cmbGrupoEdad->currentIndex() < 0)
        return rechazar(QStringLiteral("Debe seleccionar el grupo de edad"), ui->cmbGrupoEdad);
    // The pair is the one the lists show now, however they were reached.
    codVacuna_ = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strcodvacuna"),
                             {{QStringLiteral("strNomVacuna"), ui->cmbVac->currentText()}});
    cmbGrupoEdad_LostFocus();
    // Without this, no option checked would make paraResumen() false and the group would be filed
    // under history.
    if (!ui->optTipo_0->isChecked() && !ui->optTipo_1->isChecked())
        return rechazar(QStringLiteral("Debe seleccionar el tipo de aplicación "), nullptr);
    // A vaccine without a schedule has no monthly dose summary to file groups for.
    if (paraResumen() && !TieneEsquema(codVacuna_))
        return rechazar(kSinEsquema, ui->cmbVac);

    bool ok = true;
    // The stored row decides between inserting and modifying, and supplies the flag of the other
    // purpose. A failed search stops the save, since going on would treat an existing row as new.
    const auto guardado = BuscarDato(QStringLiteral("tblGruposEdadXVac"),
                                     {{QStringLiteral("strCodVacuna"), codVacuna_},
                                      {QStringLiteral("strCodGrupoEdad"), codGrupo_}},
                                     &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("cmdGrabar_Click"));
        return;
    }
    // A group already used for the other purpose keeps it.
    bool resumen = paraResumen();
    // Starts with just the selected purpose set. If the stored row has logResumen true and the
    // user saves under history, resumen is read back as true and both flags are written. Without
    // that read, saving one purpose would erase the other.
    bool historia = !paraResumen();
    int opcion = kOpcionIngresar;
    if (guardado) {
        opcion = kOpcionModificar;
        if (paraResumen())
            historia = guardado->logico(u"logOtrosProp");
        else
            resumen = guardado->logico(u"logResumen");
    }
    AvisosModulo avisos;
    // Messages from the update gather in avisos and are shown once it has finished. The grid is
    // then read again, so it shows what the table holds.
    ActualizarGrupoEdadxVac(codVacuna_, codGrupo_, resumen, historia, opcion, avisos);
    MostrarAvisos(avisos);
    CargarGridGruposEdad(codVacuna_);
    ui->cmbVac->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- delete

void frmGruposEdadXVac::cmdEliminar_Click()
{
    if (!puedeEliminar())
        return;
    QTableWidget* g = ui->grdEdades;
    // currentRow() is -1 when no cell is current. The code then relies on textoCelda giving empty
    // text, and the delete ends without a message.
    const int fila = g->currentRow();
    const QString grupo = textoCelda(g, fila, ColCodigo);
    if (grupo.isEmpty())
        return;
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar este grupo de edad de esta vacuna ?"), Icono::Ninguno,
               Botones::SiNo, QStringLiteral("CUIDADO")) != Respuesta::Si)
        return;
    // The pair removed is the one of the row the user selected.
    // ... of the vaccine whose groups the grid lists.
    codGrupo_ = grupo;
    AvisosModulo avisos;
    // Here the two flags name the purpose to remove, one true and the other false: deleting under
    // the summary passes true, false. The other purpose's stored flag is not looked up as it is
    // when saving.
    ActualizarGrupoEdadxVac(vacunaDelGrid_, codGrupo_, paraResumen(), !paraResumen(), kOpcionEliminar, avisos);
    MostrarAvisos(avisos);
    CargarGridGruposEdad(codVacuna_);
    // Leaves no group to pick by accident. The focus goes to the vaccine list, and choosing a
    // vaccine there fills the groups again through cargarGrupos.
    ui->cmbGrupoEdad->clear();
    ui->cmbVac->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- print

void frmGruposEdadXVac::cmdImprimir_Click()
{
    // Printing has no purpose rule, so the button's state from opening is the whole test.
    if (!ui->cmdImprimir->isEnabled())
        return;
    using namespace reportes;
    prepararInforme(crpInforme_, QStringLiteral("rpGruposEdadxVac.rpt"));
    const bool resumen = ui->optTipo_0->isChecked();
    const bool historia = ui->optTipo_1->isChecked();
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadTitulo, resumen    ? QStringLiteral("RESUMEN MENSUAL")
                                                                 : historia ? QStringLiteral("HISTORIA")
                                                                            : QStringLiteral("RESUMEN MENSUAL E HISTORIA"));
    const Expresion bandera =
        igual(campo(QStringLiteral("tblGruposEdadXVac"), resumen ? QStringLiteral("logResumen") : QStringLiteral("logOtrosProp")),
              logico(true), QStringLiteral(" ="));
    // With a vaccine selected, the report is limited to its groups under the chosen purpose. With
    // none, the flag is the whole condition and the report covers all vaccines. Both branches
    // replace the selection, so nothing from an earlier print is meant to remain.
    if (ui->cmbVac->currentIndex() >= 0)
        crpInforme_.seleccion().fijar(reportes::y(igual(campo(QStringLiteral("tblGruposEdadXVac"), QStringLiteral("strCodvacuna")),
                                              texto(codVacuna_), QStringLiteral(" =")),
                                        bandera));
    else
        crpInforme_.seleccion().fijar(bandera);
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion("cmdImprimir_Click"));
}

}  // namespace vk
