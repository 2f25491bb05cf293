/*
 * Maintains the vaccinators of one health institution, reached through four linked lists: country,
 * department, municipality and institution. The institution's code is kept in the global
 * gCodIPSVacunador, which has to be set before the grid is loaded or a code is looked up. A row
 * picked in the grid or a known code typed in the box fills the same fields, while saving and
 * deleting search the database again instead of relying on what was found earlier. After a
 * successful write the grid, the boxes and the two catalogue lists are refreshed.
 */
#include "frmVacunadores.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "DescriptoresCatalogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesCatalogos.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ui_frmVacunadores.h"

#include <QTableWidget>

namespace vk {

namespace {
// The column order is shared by cargarGrid, which writes the cells, and filaElegida, which reads
// them back by number.
const ColumnasGrid kColumnas{{QStringLiteral("Código"), 1000},
                             {QStringLiteral("Nombre"), 3000},
                             {QStringLiteral("Cargo"), 2500},
                             {QStringLiteral("TipoEducación"), 3000}};
}  // namespace

// Wires the controls, loads the lists, completes stored rows that lack a job or education code,
// and applies the rights. If the user belongs to an institution, the window opens directly on its
// vaccinators.
frmVacunadores::frmVacunadores(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmVacunadores>())
{
    ui->setupUi(this);
    // The order gives the indexes 0 to 3 used by listaElegida, codigoLista and faltaLugar; the
    // four places must agree.
    const QList<QComboBox*> listas{ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS};
    for (int i = 0; i < listas.size(); ++i) {
        listas[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        listas[i]->setMinimumContentsLength(30);
        // Raised by the user's choice and not by selections made in code, so the defaults set
        // further down do not run the cascade.
        connect(listas[i], &QComboBox::activated, this, [this, i] { listaElegida(i); });
    }
    for (QComboBox* l : {ui->cmbCargos, ui->cmbTiposEdu}) {
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->setMinimumContentsLength(30);
    }
    prepararCajaNombre(ui->txtCodVacunador, 15);
    prepararCajaNombre(ui->txtNomVacunador, 35);
    instalarColoresFoco({ui->txtCodVacunador, ui->txtNomVacunador}, {ui->txtCodVacunador, ui->txtNomVacunador});
    // The flag is read when the focus leaves, not when the handler is installed, so a window being
    // closed makes no lookup.
    alPerderFoco(ui->txtCodVacunador, [this] {
        if (!cerrando_)
            txtCodVacunador_LostFocus();
    });
    prepararGrid(ui->grdVacunadores, kColumnas);
    // Two signals lead to the same method: a click on the cell already current, and a change of
    // current cell by keyboard or mouse.
    connect(ui->grdVacunadores, &QTableWidget::cellClicked, this, [this](int f) { filaElegida(f); });
    connect(ui->grdVacunadores, &QTableWidget::currentCellChanged, this, [this](int f) { filaElegida(f); });
    alSuprimirEnGrid(ui->grdVacunadores, [this] { return derechos_.eliminar; }, [this] { cmdEliminar_Click(); });
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmVacunadores::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmVacunadores::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmVacunadores::cmdImprimir_Click);
    connect(ui->cmdCargos, &QPushButton::clicked, this,
            [this] { abrirVentanaCatalogo(QStringLiteral("frmVacunadores.cmdCargos"), this); });
    connect(ui->cmdTiposEdu, &QPushButton::clicked, this,
            [this] { abrirVentanaCatalogo(QStringLiteral("frmVacunadores.cmdTiposEdu"), this); });
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Load. No institution is shown yet: nothing is looked up or deleted for one
    // chosen in an earlier opening.
    gCodIPSVacunador.clear();
    gRegistroExiste = false;
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPaises);
    // When the country's name is not in the list, findText gives -1 and nothing is selected; the
    // departments are then not loaded.
    ui->cmbPaises->setCurrentIndex(ui->cmbPaises->findText(gNomPais));
    cargarCatalogos();
    if (ui->cmbPaises->currentIndex() >= 0)
        CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), codigoLista(0)}},
                         QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDeptos);
    // Vaccinators stored without a job title or education type get the codes that
    // stand for none.
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblVacunadores SET strCodCargo = '000' WHERE strCodCargo IS NULL OR "
                                           "strCodCargo = ''")) ||
        !gConexion.ejecutar(QStringLiteral("UPDATE tblVacunadores SET strCodTipoEdu = '0000' WHERE strCodTipoEdu IS "
                                           "NULL OR strCodTipoEdu = ''")))
        Mostrar_Error(QStringLiteral("frmVacunadores(Form_Load)"));
    derechos_ = aplicarDerechos(opcionMenu(), this, ui->cmdGrabar, ui->cmdEliminar, ui->cmdImprimir,
                                QStringLiteral("frmVacunadores(Form_Load)"));
    // Department and municipality are cut from the front of the user's institution code: with
    // "0500112345", left(2) gives "05" and mid(2, 3) gives "001", while the whole code selects the
    // institution.
    if (!gCodIPSUsuario.isEmpty()) {
        // Set before cargarGrid, which takes the institution from this global and not from the
        // list. The explicit load is needed because selecting in code does not run listaElegida.
        gCodIPSVacunador = gCodIPSUsuario;
        PredeterminarIPSUsuario(ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS, QStringLiteral("057"),
                                gCodIPSUsuario.left(2), gCodIPSUsuario.mid(2, 3), gCodIPSUsuario);
        cargarGrid();
    }
}

// Covers a window destroyed without passing through done: its boxes can still lose the focus while
// they are being taken down.
frmVacunadores::~frmVacunadores()
{
    cerrando_ = true;
}

void frmVacunadores::done(int r)
{
    // Raised before the base class hides the window, which is what moves the focus out of the code
    // box.
    cerrando_ = true;
    QDialog::done(r);
}

// The index has to be 0 to 3, in the order country, department, municipality, institution. An
// empty string means nothing is chosen.
QString frmVacunadores::codigoLista(int i) const
{
    const QComboBox* l = QList<QComboBox*>{ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS}[i];
    return l->currentIndex() < 0 ? QString() : l->currentData().toString();
}

// Reading both tables again also brings in job titles and education types added since the last
// load.
void frmVacunadores::cargarCatalogos()
{
    CargarCombo(QStringLiteral("tblCargosPersonalVac"), QStringLiteral("strCodCargo"), QStringLiteral("strNomCargo"),
                ui->cmbCargos);
    CargarCombo(QStringLiteral("tblTiposEducacion"), QStringLiteral("strCodTipoEdu"), QStringLiteral("strNomTipoEdu"),
                ui->cmbTiposEdu);
}

// Empties only the two boxes. Callers that also want the job and education lists renewed call
// cargarCatalogos next.
void frmVacunadores::limpiar()
{
    ui->txtCodVacunador->clear();
    ui->txtNomVacunador->clear();
}

// Each choice reloads the list just below and empties those further down, so a municipality or
// institution of another place cannot stay selected.
void frmVacunadores::listaElegida(int i)
{
    const QString codigo = codigoLista(i);
    if (codigo.isEmpty())
        return;
    // Indexes 0 to 2 are places above the institution; choosing one makes the current institution
    // invalid until another is picked.
    if (i < 3) {
        // Another place: its lists below, the boxes, the institution and its
        // vaccinators no longer apply.
        gCodIPSVacunador.clear();
        gRegistroExiste = false;
        prepararGrid(ui->grdVacunadores, kColumnas);
        limpiar();
    }
    switch (i) {
    case 0:
        CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), codigo}},
                         QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDeptos);
        // The municipalities depend on a department that has not been chosen yet, and the
        // institutions on a municipality.
        ui->cmbMpios->clear();
        ui->cmbIPS->clear();
        break;
    case 1:
        CargarComboWHERE(QStringLiteral("tblMpios"),
                         {{QStringLiteral("strCodPais"), codigoLista(0)}, {QStringLiteral("strCodDepto"), codigo}},
                         QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpios);
        ui->cmbIPS->clear();
        break;
    case 2:
        CargarPrestadoras(codigoLista(0), codigoLista(1), codigo, ui->cmbIPS);
        break;
    default:
        // The global goes first because cargarGrid filters by it.
        gCodIPSVacunador = codigo;
        cargarGrid();
        break;
    }
}

// Lists the vaccinators of the institution held in the global, ordered by name; with no
// institution the grid is left empty.
void frmVacunadores::cargarGrid()
{
    QTableWidget* g = ui->grdVacunadores;
    // Keeps the rebuild from raising currentCellChanged, which would run filaElegida on
    // half-filled rows.
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, kColumnas);
    if (gCodIPSVacunador.isEmpty())
        return;
    bool ok = true;
    // The left joins keep a vaccinator whose job or education code has no row in its catalogue;
    // the name in that column is then empty.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT v.strCodVacunador, v.strNomVacunador, c.strNomCargo, t.strNomTipoEdu, v.strCodCargo, "
                       "v.strCodTipoEdu FROM tblVacunadores v LEFT JOIN tblCargosPersonalVac c ON c.strCodCargo = "
                       "v.strCodCargo LEFT JOIN tblTiposEducacion t ON t.strCodTipoEdu = v.strCodTipoEdu "
                       "WHERE v.strCodPrestador = ? ORDER BY v.strNomVacunador"),
        {gCodIPSVacunador}, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmVacunadores(CargarGridVacunadores)"));
    g->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        const Fila& f = filas[r];
        ponerCelda(g, r, 0, f.texto(u"strCodVacunador"));
        ponerCelda(g, r, 1, f.texto(u"strNomVacunador"));
        // The cell shows the name and carries the code as data, so filaElegida can select the job
        // by code and not by a name that might be repeated. The next column does the same.
        ponerCelda(g, r, 2, f.texto(u"strNomCargo"), f.texto(u"strCodCargo"));
        ponerCelda(g, r, 3, f.texto(u"strNomTipoEdu"), f.texto(u"strCodTipoEdu"));
    }
    // Leaves no row current, so choosing the first row counts as a change.
    g->setCurrentCell(-1, -1);
}

// Shows the chosen vaccinator in the boxes and lists. Row -1 or an empty code means nothing is
// chosen: the existence flag drops, the boxes are emptied and the catalogues reloaded.
void frmVacunadores::filaElegida(int fila)
{
    QTableWidget* g = ui->grdVacunadores;
    const QString codigo = textoCelda(g, fila, 0);
    if (fila < 0 || codigo.isEmpty()) {
        gRegistroExiste = false;
        limpiar();
        cargarCatalogos();
        return;
    }
    gRegistroExiste = true;
    ui->txtCodVacunador->setText(codigo);
    ui->txtNomVacunador->setText(textoCelda(g, fila, 1));
    // If the code is not in the list, the right side clears the selection, so the job of the row
    // seen before does not stay; saving then asks for one. The comma expression yields true only
    // to give || a value. The next line does the same for education.
    elegirCodigo(ui->cmbCargos, datoCelda(g, fila, 2).toString()) || (ui->cmbCargos->setCurrentIndex(-1), true);
    elegirCodigo(ui->cmbTiposEdu, datoCelda(g, fila, 3).toString()) || (ui->cmbTiposEdu->setCurrentIndex(-1), true);
}

void frmVacunadores::txtCodVacunador_LostFocus()
{
    // Lowered first, so each early return below, a failed lookup included, leaves it false.
    gRegistroExiste = false;
    const QString codigo = ui->txtCodVacunador->text().trimmed();
    if (codigo.isEmpty() || gCodIPSVacunador.isEmpty())
        return;
    bool ok = true;
    // The key is institution plus code, so the same code under another institution is not found
    // here.
    const auto f = BuscarDato(QStringLiteral("tblVacunadores"),
                              {{QStringLiteral("strCodPrestador"), gCodIPSVacunador},
                               {QStringLiteral("strCodVacunador"), codigo}},
                              &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmVacunadores(txtCodVacunador_LostFocus)"));
    // An unknown code stays in its box, and the name and lists are made ready for a new
    // vaccinator.
    if (!f) {
        ui->txtNomVacunador->clear();
        cargarCatalogos();
        return;
    }
    gRegistroExiste = true;
    ui->txtNomVacunador->setText(f->texto(u"strNomVacunador"));
    // findData gives -1 for a code that is not in the list, which leaves it without a selection.
    ui->cmbCargos->setCurrentIndex(ui->cmbCargos->findData(f->texto(u"strCodCargo")));
    ui->cmbTiposEdu->setCurrentIndex(ui->cmbTiposEdu->findData(f->texto(u"strCodTipoEdu")));
}

// Returns true when something is missing, after warning about the first gap from the country down
// and moving the focus there. Printing and saving share it.
bool frmVacunadores::faltaLugar()
{
    static const char* const mensajes[] = {"Debe seleccionar el país", "Debe seleccionar el departamento",
                                           "Debe seleccionar el municipio", "Debe seleccionar la prestadora"};
    const QList<QComboBox*> listas{ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS};
    for (int i = 0; i < listas.size(); ++i)
        if (listas[i]->currentIndex() < 0) {
            // The texts are plain char literals with accents, so they are read as UTF-8.
            MsgBox(QString::fromUtf8(mensajes[i]), Icono::Critico);
            listas[i]->setFocus();
            return true;
        }
    return false;
}

// The right is tested before the places, so a user without it sees no warning. The boxes and the
// two lists are then checked in screen order, the first gap ending the save with the focus on it.
void frmVacunadores::cmdGrabar_Click()
{
    if (!derechos_.grabar || faltaLugar())
        return;
    auto falta = [](QWidget* foco, const QString& texto) {
        MsgBox(texto, Icono::Critico);
        foco->setFocus();
    };
    const QString codigo = ui->txtCodVacunador->text().trimmed();
    const QString nombre = ui->txtNomVacunador->text().trimmed();
    if (codigo.isEmpty())
        return falta(ui->txtCodVacunador, QStringLiteral("Debe suministrar el codigo del vacunador"));
    if (nombre.isEmpty())
        return falta(ui->txtNomVacunador, QStringLiteral("Debe suministrar el nombre del vacunador"));
    if (ui->cmbCargos->currentIndex() < 0)
        return falta(ui->cmbCargos, QStringLiteral("Debe seleccionar el cargo"));
    if (ui->cmbTiposEdu->currentIndex() < 0)
        return falta(ui->cmbTiposEdu, QStringLiteral("Debe seleccionar el tipo de educación"));
    // The institution shown now is the one the vaccinator belongs to.
    gCodIPSVacunador = codigoLista(3);
    // The database decides here between adding and changing; gRegistroExiste is not used, since
    // the institution has just been taken again from the list.
    bool ok = true;
    const bool existe = BuscarDato(QStringLiteral("tblVacunadores"),
                                   {{QStringLiteral("strCodPrestador"), gCodIPSVacunador},
                                    {QStringLiteral("strCodVacunador"), codigo}},
                                   &ok)
                            .has_value();
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmVacunadores(cmdGrabar_click)"));
    AvisosModulo avisos;
    const ResultadoEscritura r = ActualizarVacunador(codigo, nombre, ui->cmbCargos->currentData().toString(),
                                                     ui->cmbTiposEdu->currentData().toString(), gCodIPSVacunador,
                                                     existe ? kOpcionModificar : kOpcionIngresar, avisos);
    MostrarAvisos(avisos);
    if (r != ResultadoEscritura::Hecha)
        return;  // what was typed stays
    // The new row appears, the boxes are emptied and the focus returns to the code, ready for the
    // next entry.
    cargarGrid();
    limpiar();
    cargarCatalogos();
    ui->txtCodVacunador->setFocus();
}

// Deletes by the code in the box, which may come from a row or be typed, once it is confirmed to
// exist in the institution shown.
void frmVacunadores::cmdEliminar_Click()
{
    if (!derechos_.eliminar)
        return;
    const QString codigo = ui->txtCodVacunador->text().trimmed();
    // The vaccinator of the institution shown now, looked up again.
    const QString ips = codigoLista(3);
    bool ok = true;
    // The conditions are tried from left to right, so the lookup runs only with a code and an
    // institution that is the one the grid was loaded for. If it is skipped, ok stays true and the
    // user gets the message about choosing a vaccinator.
    gRegistroExiste = !codigo.isEmpty() && !ips.isEmpty() && ips == gCodIPSVacunador &&
                      BuscarDato(QStringLiteral("tblVacunadores"),
                                 {{QStringLiteral("strCodPrestador"), ips}, {QStringLiteral("strCodVacunador"), codigo}},
                                 &ok)
                          .has_value();
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmVacunadores(cmdEliminar_click)"));
    if (!gRegistroExiste) {
        MsgBox(QStringLiteral("Debe seleccionar el vacunador que desea eliminar"), Icono::Critico);
        ui->txtCodVacunador->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar este vacunador ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    AvisosModulo avisos;
    // Job and education are passed empty because a deletion names the vaccinator by institution
    // and code.
    const ResultadoEscritura r =
        ActualizarVacunador(codigo, ui->txtNomVacunador->text().trimmed(), {}, {}, ips, kOpcionEliminar, avisos);
    MostrarAvisos(avisos);
    // A failed write leaves the boxes and the grid as they were.
    if (r == ResultadoEscritura::Fallida)
        return;
    cargarGrid();
    limpiar();
    cargarCatalogos();
}

// Prints one institution's vaccinators, which is why the four lists must be chosen.
void frmVacunadores::cmdImprimir_Click()
{
    if (!derechos_.imprimir || faltaLugar())
        return;
    using namespace reportes;
    prepararInforme(crpInforme_, QStringLiteral("rpVacunadores.rpt"));
    const QString p = QStringLiteral("tblPrestador");
    // Country, department and municipality are conditions on the institution's table; the
    // institution itself is matched on the vaccinators' table.
    crpInforme_.seleccion().agregar(igual(campo(p, QStringLiteral("strCodPais")), texto(codigoLista(0))));
    crpInforme_.seleccion().agregar(igual(campo(p, QStringLiteral("strCodDepto")), texto(codigoLista(1))));
    crpInforme_.seleccion().agregar(igual(campo(p, QStringLiteral("strCodMpio")), texto(codigoLista(2))));
    crpInforme_.seleccion().agregar(
        igual(campo(QStringLiteral("tblVacunadores"), QStringLiteral("strCodPrestador")), texto(codigoLista(3))));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmVacunadores(cmdImprimir_click)"));
}

}  // namespace vk
