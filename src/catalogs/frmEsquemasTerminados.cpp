/*
 * Adds, removes and prints the vaccine applications that make up a schedule definition of an age
 * group. The choices form a chain: the group fills the vaccines, the vaccine the types and the
 * type the numbers, and each step keeps in a member the code that later steps read. The two
 * options pick the kind, which decides the flag column that the grid query and the report filter
 * on. A click on a grid row replays the chain from the row's cells. Saving looks the codes up
 * again from the lists and checks the application before ActualizarEsquemaTer writes it, while
 * removal works from the selected grid row and grupoDelGrid_.
 */
#include "frmEsquemasTerminados.h"

#include "ui_frmEsquemasTerminados.h"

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

// Column positions in grdEsquemas. They must keep the order of the headings in TitulosGridVacunas,
// since filling, clicking and removing all address cells through them.
enum Col { ColVacuna, ColTipo, ColNumero };

// Builds the place name passed to Mostrar_Error: "Form_Load" gives
// "frmEsquemasTerminados(Form_Load)".
QString ubicacion(const char* procedimiento)
{
    return QStringLiteral("frmEsquemasTerminados(") + QLatin1String(procedimiento) + QLatin1Char(')');
}

// Sorts a freshly filled list and leaves it with no choice, so cmdGrabar_Click can tell from an
// index of -1 that the user has not chosen yet. The blocker keeps the list's own signals quiet
// meanwhile.
void ordenarLista(QComboBox* lista)
{
    const QSignalBlocker b(lista);
    lista->model()->sort(0);
    lista->setCurrentIndex(-1);
}

}  // namespace

// Wires the controls, then loads the groups and the button rights, and ends with an empty titled
// grid. No group is chosen yet, so there are no definitions to list.
frmEsquemasTerminados::frmEsquemasTerminados(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmEsquemasTerminados>())
{
    ui->setupUi(this);
    // QComboBox::activated comes from the user's choice and not from setCurrentIndex. Code that
    // sets a list itself, as grdEsquemas_Click does, must therefore call the handler by hand.
    connect(ui->cmbGrupoEdad, &QComboBox::activated, this, &frmEsquemasTerminados::cmbGrupoEdad_Click);
    connect(ui->cmbVac, &QComboBox::activated, this, &frmEsquemasTerminados::cmbVac_LostFocus);
    connect(ui->cmbTipoApli, &QComboBox::activated, this, &frmEsquemasTerminados::cmbTipoApli_LostFocus);
    connect(ui->optTipo_0, &QRadioButton::clicked, this, [this] { optTipo_Click(0); });
    connect(ui->optTipo_1, &QRadioButton::clicked, this, [this] { optTipo_Click(1); });
    connect(ui->grdEsquemas, &QTableWidget::cellClicked, this, &frmEsquemasTerminados::grdEsquemas_Click);
    // The condition is evaluated when it is called, so this route to cmdEliminar_Click follows the
    // button's current state, including a change made by optTipo_Click.
    alSuprimirEnGrid(ui->grdEsquemas, [this] { return ui->cmdEliminar->isEnabled(); },
                     [this] { cmdEliminar_Click(); });
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmEsquemasTerminados::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmEsquemasTerminados::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmEsquemasTerminados::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    tabla_ = gTabla;
    CargarCombo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                QStringLiteral("strNomGrupoEdad"), ui->cmbGrupoEdad);
    // The && chain stops at the first check that fails, so the later buttons may not have been
    // looked at. That is why a failure turns off all three below.
    const bool ok = PermisosBoton(gOpcionMenu, this, ui->cmdGrabar, kAccionGrabar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdEliminar, kAccionEliminar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdImprimir, kAccionImprimir);
    if (!ok) {
        Mostrar_Error(ubicacion("Form_Load"));
        ui->cmdGrabar->setEnabled(false);
        ui->cmdEliminar->setEnabled(false);
        ui->cmdImprimir->setEnabled(false);
    }
    TitulosGridVacunas();
}

// Defined here, where ui_frmEsquemasTerminados.h makes the Ui class complete. The header only
// declares that class, and unique_ptr needs the full type to delete it.
frmEsquemasTerminados::~frmEsquemasTerminados() = default;

// Any state other than the first option checked counts as history, including neither option
// checked. cmdGrabar_Click rules out that last case before it uses the result.
QString frmEsquemasTerminados::tipoEsquema() const
{
    return ui->optTipo_0->isChecked() ? kEsquemaResumen : kEsquemaHistoria;
}

// Shows the message first and moves the focus afterwards, to the control the user has to correct.
// A null foco leaves the focus alone, for refusals that no single control can settle.
void frmEsquemasTerminados::rechazar(const QString& mensaje, QWidget* foco)
{
    MsgBox(mensaje, Icono::Critico);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- lists

void frmEsquemasTerminados::recargarVacunas()
{
    // The refill drops the selection, so the remembered code is dropped with it. Otherwise
    // codVacuna_ would name a vaccine that the list no longer shows.
    CargarVacunasConEsquema(ui->cmbVac);
    ordenarLista(ui->cmbVac);
    codVacuna_.clear();
}

// Empties the two lists that depend on the vaccine, together with the type code. Callers pair it
// with a refill or clearing of the vaccine list.
void frmEsquemasTerminados::limpiarTiposYNumeros()
{
    ui->cmbTipoApli->clear();
    ui->cmbNumAplic->clear();
    codTipoApli_.clear();
}

// Start of the chain: keeps the group's code and ages, then resets everything below it and lists
// the group's definitions. The ages stay in members, but cmdGrabar_Click reads them again before
// it compares.
void frmEsquemasTerminados::cmbGrupoEdad_Click()
{
    const QString nombre = ui->cmbGrupoEdad->currentText();
    if (ui->cmbGrupoEdad->currentIndex() < 0 || nombre.isEmpty())
        return;
    codGrupo_ = TraerCodigo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                            {{QStringLiteral("strNomGrupoEdad"), nombre}});
    TraerEdadIniYFin(nombre, edadIni_, edadFin_, unidadIni_, unidadFin_);
    // The report filters take the group's sex and pregnancy condition.
    gGeneroGrupoEdadRep = gGeneroGrupoEdad;
    gEmbarazoGrupoEdadRep = gEmbarazoGrupoEdad;
    recargarVacunas();
    limpiarTiposYNumeros();
    CargarGridVacunasEsquema(tipoEsquema(), codGrupo_);
}

// Runs after the radio button has changed, so tipoEsquema() already gives the new kind and the
// grid is reloaded for it. The group and the chosen lists stay as they are.
void frmEsquemasTerminados::optTipo_Click(int indice)
{
    // Adding to and removing from the definitions is the built-in superuser's,
    // named by the installation's settings.
    const bool superusuario = esCuentaSuperusuario(gUsuario);
    ui->cmdGrabar->setEnabled(superusuario);
    ui->cmdEliminar->setEnabled(superusuario);
    setWindowTitle(indice == 0 ? QStringLiteral("Esquemas terminados para la edad ")
                               : QStringLiteral("Esquemas adecuados para la edad "));
    CargarGridVacunasEsquema(tipoEsquema(), codGrupo_);
}

// Second step of the chain. The code has to be looked up before the types are loaded, because the
// loader receives codVacuna_. The numbers and the type code of the previous vaccine are cleared,
// as they need not exist for this one.
void frmEsquemasTerminados::cmbVac_LostFocus()
{
    const QString nombre = ui->cmbVac->currentText();
    if (nombre.isEmpty())
        return;
    codVacuna_ = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"),
                             {{QStringLiteral("strNomVacuna"), nombre}});
    CargarTiposAplicacionConEsquema(codVacuna_, ui->cmbTipoApli);
    ordenarLista(ui->cmbTipoApli);
    ui->cmbNumAplic->clear();
    codTipoApli_.clear();
}

// Last step of the chain. It reads codVacuna_, so cmbVac_LostFocus must have run for the vaccine
// now shown.
void frmEsquemasTerminados::cmbTipoApli_LostFocus()
{
    const QString nombre = ui->cmbTipoApli->currentText();
    if (nombre.isEmpty())
        return;
    codTipoApli_ = tipoApliDeNombre(nombre);
    CargarNumerosAplicacionConEsquema(codVacuna_, codTipoApli_, ui->cmbNumAplic);
    ordenarLista(ui->cmbNumAplic);
}

// ----------------------------------------------------------------- grid

void frmEsquemasTerminados::TitulosGridVacunas()
{
    // prepararGrid takes each heading with its width, in the order of Col.
    prepararGrid(ui->grdEsquemas, {{QStringLiteral("Vacuna"), 3000},
                                   {QStringLiteral("Tipo Aplic"), 1200},
                                   {QStringLiteral("Num Aplic"), 800}});
    dejarFilaVacia(ui->grdEsquemas);
}

// Lists the applications of one group that carry the flag of the given kind. An empty group leaves
// just the titled grid.
void frmEsquemasTerminados::CargarGridVacunasEsquema(const QString& tipo, const QString& codGrupo)
{
    QTableWidget* g = ui->grdEsquemas;
    const QSignalBlocker bloqueo(g);
    // Recorded before any return, so it names the group of this load even when no rows follow.
    // cmdEliminar_Click removes from this group and not from codGrupo_.
    grupoDelGrid_ = codGrupo;
    TitulosGridVacunas();
    if (codGrupo.isEmpty())
        return;
    // A column name cannot be a bound parameter, so it goes into the text through %1. It is one of
    // these two literals, while the group code is bound.
    const QString bandera = tipo == kEsquemaHistoria ? QStringLiteral("logHistoria") : QStringLiteral("logResumen");
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT tblEsquemasTer.strCodGrupoEdad, tblEsquemasTer.strCodvacuna, tblVacunas.strNomVacuna, "
                       "tblEsquemasTer.strCodTipoApli, tblEsquemasTer.intValorApli "
                       "FROM tblEsquemasTer INNER JOIN tblVacunas "
                       "ON tblEsquemasTer.strCodvacuna = tblVacunas.strCodVacuna "
                       "WHERE tblEsquemasTer.%1 = ? AND tblEsquemasTer.strCodGrupoEdad = ? "
                       "ORDER BY tblVacunas.strNomVacuna, tblEsquemasTer.strCodTipoApli, tblEsquemasTer.intValorApli")
            .arg(bandera),
        {true, codGrupo}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("CargarGridVacunasEsquema"));
        return;
    }
    g->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        const QString tipoApli = f.texto(u"strCodTipoApli");
        // The cell shows the name and carries the code as its data. cmdEliminar_Click reads that
        // code back with datoCelda, so dropping the last argument would break removal. The type
        // cell works the same way, and the number is read back from its text.
        ponerCelda(g, i, ColVacuna, f.texto(u"strNomVacuna"), f.texto(u"strCodvacuna"));
        ponerCelda(g, i, ColTipo, nombreTipoApliEsquema(tipoApli), tipoApli);
        ponerCelda(g, i, ColNumero, QString::number(f.entero(u"intValorApli")));
    }
    dejarFilaVacia(g);
    // Nothing is selected until the user clicks a row.
    g->setCurrentCell(-1, -1);
}

// Copies the clicked application into the lists, or resets them when the clicked cell is empty.
void frmEsquemasTerminados::grdEsquemas_Click(int fila, int columna)
{
    QTableWidget* g = ui->grdEsquemas;
    if (textoCelda(g, fila, columna).isEmpty()) {
        if (!codGrupo_.isEmpty())
            recargarVacunas();
        else
            ui->cmbVac->clear();
        limpiarTiposYNumeros();
        return;
    }
    // The order matters: each handler fills the list that the next line searches. Setting all
    // three indexes first would search lists that still hold another vaccine's types and numbers.
    // findText gives -1 for a missing text, which leaves that list without a choice.
    recargarVacunas();
    ui->cmbVac->setCurrentIndex(ui->cmbVac->findText(textoCelda(g, fila, ColVacuna)));
    cmbVac_LostFocus();
    ui->cmbTipoApli->setCurrentIndex(ui->cmbTipoApli->findText(textoCelda(g, fila, ColTipo)));
    cmbTipoApli_LostFocus();
    ui->cmbNumAplic->setCurrentIndex(ui->cmbNumAplic->findText(textoCelda(g, fila, ColNumero)));
    // Makes the clicked row the current one, which is the row cmdEliminar_Click takes.
    g->setCurrentCell(fila, ColNumero);
}

// ----------------------------------------------------------------- add

void frmEsquemasTerminados::cmdGrabar_Click()
{
    // The slot is public and can be reached without the button, so the right is tested here too.
    if (!ui->cmdGrabar->isEnabled())
        return;
    if (ui->cmbGrupoEdad->currentIndex() < 0 || codGrupo_.isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar el grupo de edad"), ui->cmbGrupoEdad);
    if (ui->cmbVac->currentIndex() < 0)
        return rechazar(QStringLiteral("Debe seleccionar la vacuna"), ui->cmbVac);
    if (ui->cmbTipoApli->currentIndex() < 0)
        return rechazar(QStringLiteral("Debe seleccionar el tipo de aplicación"), ui->cmbTipoApli);
    if (ui->cmbNumAplic->currentIndex() < 0)
        return rechazar(QStringLiteral("Debe seleccionar el número de aplicación"), ui->cmbNumAplic);
    // Needed because tipoEsquema() would read "neither option" as history and file the application
    // there.
    if (!ui->optTipo_0->isChecked() && !ui->optTipo_1->isChecked())
        return rechazar(QStringLiteral("Debe especificar el tipo de esquema "), nullptr);

    // The group (with its ages), vaccine and type are those the lists show now,
    // whichever way they were chosen.
    codGrupo_ = TraerCodigo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                            {{QStringLiteral("strNomGrupoEdad"), ui->cmbGrupoEdad->currentText()}});
    TraerEdadIniYFin(ui->cmbGrupoEdad->currentText(), edadIni_, edadFin_, unidadIni_, unidadFin_);
    codVacuna_ = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"),
                             {{QStringLiteral("strNomVacuna"), ui->cmbVac->currentText()}});
    codTipoApli_ = tipoApliDeNombre(ui->cmbTipoApli->currentText());
    if (codGrupo_.isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar el grupo de edad"), ui->cmbGrupoEdad);

    const QString tipo = tipoEsquema();
    // The number list holds plain numbers as text, so "2" becomes 2 for the bound parameter and
    // for the update.
    const int numero = ui->cmbNumAplic->currentText().toInt();
    bool ok = true;
    // The application must be an entry of the vaccine's own schedule. The row found also supplies
    // the age window compared below. A failed query is told apart from an absent row through ok,
    // so it is reported as an error and not as a missing entry.
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblEsquemasVac WHERE strCodVacuna = ? "
                                                        "AND strCodTipoApli = ? AND intValorApli = ?"),
                                         {codVacuna_, codTipoApli_, numero}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("cmdGrabar"));
        return;
    }
    if (!f)
        return rechazar(QStringLiteral("No existen registros de esquema para el tipo y numero de aplicación "
                                       "seleccionado con esta vacuna"),
                        nullptr);
    // The entry's window is compared with the group's bounds, each with its unit, since the two
    // may be expressed in different units.
    if (!entradaCabeEnGrupo(entradaEsquemaDeFila(*f), edadIni_, unidadIni_, edadFin_, unidadFin_))
        return rechazar(QStringLiteral("No es posible adicionar esta vacuna con este tipo y numero de aplicación, "
                                       "pues el rango de edad no corresponde al seleccionado"),
                        nullptr);
    // One row can serve both kinds through its two flags, so finding it is not enough to refuse.
    // If it belongs just to the history definition, adding it to the summary goes on; adding it to
    // history again is refused.
    const auto presente = LeerEsquemaTer(codGrupo_, codVacuna_, codTipoApli_, numero, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("cmdGrabar"));
        return;
    }
    if (presente && presente->tiene(tipo))
        return rechazar(QStringLiteral("Esta vacuna con este tipo y numero de aplicación ya existe en el esquema de "
                                       "este grupo de edad"),
                        nullptr);
    // Asked after all the checks, so the user confirms an addition that has already passed them.
    if (MsgBox(QStringLiteral("Está seguro de adicionar esta vacuna al esquema terminado de este grupo de edad ?"),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    AvisosModulo avisos;
    ActualizarEsquemaTer(tipo, codGrupo_, codVacuna_, codTipoApli_, numero, kOpcionIngresar, avisos);
    MostrarAvisos(avisos);
    // The reload takes the vaccine, type and number choices away while the group and kind stay.
    // The next application is chosen from the vaccine down.
    recargarVacunas();
    limpiarTiposYNumeros();
    CargarGridVacunasEsquema(tipo, codGrupo_);
}

// ----------------------------------------------------------------- remove

void frmEsquemasTerminados::cmdEliminar_Click()
{
    if (!ui->cmdEliminar->isEnabled())
        return;
    QTableWidget* g = ui->grdEsquemas;
    // A loaded grid has no current cell until a row is clicked, so currentRow() is then -1. The
    // test below relies on textoCelda giving empty text for it.
    const int fila = g->currentRow();
    if (textoCelda(g, fila, ColVacuna).isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar la vacuna que desea eliminar del esquema terminado"),
                        ui->grdEsquemas);
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar esta vacuna del esquema terminado ?"), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    // gTabla was copied at opening, so a later change of the global does not affect this test.
    // Letter case is ignored.
    if (tabla_.compare(QStringLiteral("tblEsquemasTer"), Qt::CaseInsensitive) == 0) {
        // The application removed is the one of the row the user selected, in the
        // group whose definitions the grid lists.
        const QString tipo = tipoEsquema();
        AvisosModulo avisos;
        ActualizarEsquemaTer(tipo, grupoDelGrid_, datoCelda(g, fila, ColVacuna).toString(),
                             datoCelda(g, fila, ColTipo).toString(), textoCelda(g, fila, ColNumero).toInt(),
                             kOpcionEliminar, avisos);
        MostrarAvisos(avisos);
    }
    // Runs whether or not the table matched. The grid is loaded for codGrupo_, the group chosen
    // now.
    recargarVacunas();
    limpiarTiposYNumeros();
    CargarGridVacunasEsquema(tipoEsquema(), codGrupo_);
}

// ----------------------------------------------------------------- print

void frmEsquemasTerminados::cmdImprimir_Click()
{
    if (!ui->cmdImprimir->isEnabled())
        return;
    using namespace reportes;
    // As in tipoEsquema(), anything but the first option prints the history variant. The one flag
    // drives the subtitle, the title and the filter, so they agree.
    const bool resumen = ui->optTipo_0->isChecked();
    prepararInforme(crpInforme_, QStringLiteral("rpEsquemasTerminados.rpt"));
    crpInforme_.fijarFormula(1, resumen ? QStringLiteral("SUBTITULO = 'ESQUEMAS TERMINADOS PARA LA EDAD'")
                                        : QStringLiteral("SUBTITULO = 'ESQUEMAS ADECUADOS PARA LA EDAD'"));
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadTitulo,
                               resumen ? QStringLiteral("RESUMEN MENSUAL") : QStringLiteral("HISTORIA"));
    // The kind is the base condition and the group is joined to it with AND. With a group chosen,
    // the summary report takes rows where logResumen is true and the code equals codGrupo_;
    // without one it covers every group.
    crpInforme_.seleccion().fijar(igual(
        campo(QStringLiteral("tblEsquemasTer"), resumen ? QStringLiteral("logResumen") : QStringLiteral("logHistoria")),
        logico(true), QStringLiteral(" = ")));
    if (ui->cmbGrupoEdad->currentIndex() >= 0 && !codGrupo_.isEmpty())
        crpInforme_.seleccion().agregar(igual(campo(QStringLiteral("tblEsquemasTer"), QStringLiteral("strCodGrupoEdad")),
                                              texto(codGrupo_), QStringLiteral(" =")),
                                        QStringLiteral(" AND  "));
    // Opens a preview. A failure is reported and leaves the window open.
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion("cmdImprimir_Click"));
}

}  // namespace vk
