/*
 * Dialog that maintains the regions of one country. Choosing a country reloads the grid; picking a
 * row, or leaving the code box, fills in the name. Saving and deleting look the code up again in
 * the database before writing, and reload the grid once the write is done. The chosen country and
 * region are also kept in the shared gMapa globals, which the constructor clears: printing filters
 * by that country, and the map window opens after the selection and this form's name are set.
 */
#include "frmRegiones.h"

#include "AvisosModulo.h"
#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "MapasGeografia.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ui_frmRegiones.h"

#include <QTableWidget>

namespace vk {

namespace {
const ColumnasGrid kColumnas{{QStringLiteral("Código"), 1000}, {QStringLiteral("Nombre"), 3800}};
}

frmRegiones::frmRegiones(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmRegiones>())
{
    ui->setupUi(this);
    ui->cmbPaises->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui->cmbPaises->setMinimumContentsLength(25);
    prepararCajaCodigo(ui->txtCodReg, 2);
    prepararCajaNombre(ui->txtNomReg, 50, QString());
    instalarColoresFoco({ui->txtCodReg, ui->txtNomReg}, {ui->txtCodReg, ui->txtNomReg});
    alPerderFoco(ui->txtCodReg, [this] { txtCodReg_LostFocus(); });
    prepararGrid(ui->grdRegiones, kColumnas);
    // activated is sent only for the user's own choice, so filling the list further down loads no
    // grid.
    connect(ui->cmbPaises, &QComboBox::activated, this, &frmRegiones::cmbPaises_Elegido);
    // Both signals are needed: clicking the row that is already current sends only cellClicked,
    // while moving with the arrow keys sends only currentCellChanged. The lambdas take just the
    // first argument, the new row, which is -1 when no cell is current.
    connect(ui->grdRegiones, &QTableWidget::cellClicked, this, [this](int f) { filaElegida(f); });
    connect(ui->grdRegiones, &QTableWidget::currentCellChanged, this, [this](int f) { filaElegida(f); });
    alSuprimirEnGrid(ui->grdRegiones, [this] { return derechos_.eliminar; }, [this] { cmdEliminar_Click(); });
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmRegiones::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmRegiones::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmRegiones::cmdImprimir_Click);
    connect(ui->cmdMapa, &QPushButton::clicked, this, &frmRegiones::cmdMapa_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Drop what another window may have left: cmdImprimir_Click reads the country from this
    // global, not from the list.
    gMapaCodPais.clear();
    gMapaCodRegion.clear();
    gMapaFormOrigen.clear();
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPaises);
    derechos_ = aplicarDerechos(gOpcionMenu, this, ui->cmdGrabar, ui->cmdEliminar, ui->cmdImprimir,
                                QStringLiteral("frmRegiones(Form_Load)"));
    adjustSize();
}

frmRegiones::~frmRegiones()
{
    cerrando_ = true;
}

QString frmRegiones::mensajeConDepartamentos()
{
    return QStringLiteral("Esta región no puede ser eliminado porque existen departamentos asociadas a éste. \n"
                          "para poder eliminarla debe ubicarse en la actualización de depatamentos \n"
                          "y eliminar todos los departamentos que estén asociadas a esta región");
}

QString frmRegiones::codPais() const
{
    return ui->cmbPaises->currentIndex() < 0 ? QString() : ui->cmbPaises->currentData().toString();
}

void frmRegiones::cmbPaises_Elegido()
{
    const QString pais = codPais();
    if (pais.isEmpty())
        return;
    gMapaCodPais = pais;
    // The region chosen under the country left behind no longer applies.
    gMapaCodRegion.clear();
    cargarGrid();
}

void frmRegiones::cargarGrid()
{
    QTableWidget* g = ui->grdRegiones;
    // Without the blocker, rebuilding the rows could run filaElegida on a half-filled grid and
    // refill the boxes being cleared.
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, kColumnas);
    ui->txtCodReg->clear();
    ui->txtNomReg->clear();
    gRegistroExiste = false;
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodRegion, strNomRegion FROM tblRegiones WHERE strCodPais = ? ORDER BY strNomRegion"),
        {codPais()}, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmRegiones(CargarGridRegiones)"));
    g->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        ponerCelda(g, r, 0, filas[r].texto(u"strCodRegion"));
        ponerCelda(g, r, 1, filas[r].texto(u"strNomRegion"));
    }
    // No region counts as picked after a reload until the user chooses a row.
    g->setCurrentCell(-1, -1);
}

void frmRegiones::filaElegida(int fila)
{
    const QString codigo = textoCelda(ui->grdRegiones, fila, 0);
    // Row -1 or an empty code means nothing is selected; the flag goes down but the boxes keep
    // their text.
    if (fila < 0 || codigo.isEmpty()) {
        gRegistroExiste = false;
        return;
    }
    gRegistroExiste = true;
    ui->txtCodReg->setText(codigo);
    ui->txtNomReg->setText(textoCelda(ui->grdRegiones, fila, 1));
    gMapaCodRegion = codigo;
}

// Matches country and region code together. With no country or an empty code it returns false and
// leaves ok true, so callers must test ok to tell a missing region from a failed query. nombre may
// be null and is written only when the region is found.
bool frmRegiones::existeRegion(const QString& codigo, QString* nombre, bool* ok) const
{
    *ok = true;
    if (codPais().isEmpty() || codigo.isEmpty())
        return false;
    const auto f = BuscarDato(QStringLiteral("tblRegiones"),
                              {{QStringLiteral("strCodPais"), codPais()}, {QStringLiteral("strCodRegion"), codigo}}, ok);
    if (f && nombre)
        *nombre = f->texto(u"strNomRegion");
    return f.has_value();
}

void frmRegiones::txtCodReg_LostFocus()
{
    // Closing the dialog can take the focus from the code box, which would otherwise start a
    // lookup while the window goes away.
    if (cerrando_)
        return;
    gRegistroExiste = false;
    const QString codigo = ui->txtCodReg->text().trimmed();
    if (codigo.isEmpty())
        return;
    QString nombre;
    bool ok = true;
    if (existeRegion(codigo, &nombre, &ok)) {
        gRegistroExiste = true;
        ui->txtNomReg->setText(nombre);
    } else if (ok) {
        // An unused code empties the name, so the name of the region shown before is not saved
        // under the new code by mistake: cmdGrabar_Click refuses an empty name.
        ui->txtNomReg->clear();
    } else {
        Mostrar_Error(QStringLiteral("frmRegiones(txtCodReg_LostFocus)"));
    }
}

void frmRegiones::cmdGrabar_Click()
{
    if (!derechos_.grabar)
        return;
    auto falta = [](QWidget* foco, const QString& texto) {
        MsgBox(texto, Icono::Critico);
        foco->setFocus();
    };
    const QString codigo = ui->txtCodReg->text().trimmed();
    const QString nombre = ui->txtNomReg->text().trimmed();
    if (codPais().isEmpty())
        return falta(ui->cmbPaises, QStringLiteral(" Debe seleccionar el pais "));
    if (codigo.isEmpty())
        return falta(ui->txtCodReg, QStringLiteral(" Debe escribir el codigo de la región "));
    if (nombre.isEmpty())
        return falta(ui->txtNomReg, QStringLiteral(" Debe escribir el nombre de la región "));
    bool ok = true;
    // This fresh lookup, not gRegistroExiste, decides between update and insert: if code 05 exists
    // under the country its name is changed, otherwise 05 is added. A failed lookup stops the
    // save, since the choice could not be made.
    const bool existe = existeRegion(codigo, nullptr, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmRegiones(cmdGrabar_Click)"));
    AvisosModulo avisos;
    const ResultadoEscritura r =
        ActualizarTablasGeo(QStringLiteral("tblRegiones"), QStringLiteral("strNomRegion"), nombre, codPais(), codigo,
                            {}, {}, {}, {}, {}, existe ? kOpcionModificar : kOpcionIngresar, avisos);
    MostrarAvisos(avisos);
    if (r == ResultadoEscritura::Hecha)
        cargarGrid();
}

void frmRegiones::cmdEliminar_Click()
{
    if (!derechos_.eliminar)
        return;
    QTableWidget* g = ui->grdRegiones;
    const QString codigo = ui->txtCodReg->text().trimmed();
    // The region is looked up again: a shortcut leaves no focus event behind.
    bool ok = true;
    gRegistroExiste = existeRegion(codigo, nullptr, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmRegiones(cmdEliminar_Click)"));
    if (codPais().isEmpty() || !gRegistroExiste) {
        MsgBox(QStringLiteral(" Debe seleccionar el pais "), Icono::Critico);
        ui->cmbPaises->setFocus();
        return;
    }
    // Typing an existing code is not enough: with row 05 current and 07 in the box the delete is
    // refused, so the highlighted region and the deleted one are the same.
    if (codigo != textoCelda(g, g->currentRow(), 0)) {
        MsgBox(QStringLiteral("Debe seleccionar la región a eliminar en el listado disponible"), Icono::Critico);
        g->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("Esta seguro de eliminar esta región ? "), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    const bool conDeptos =
        VerificarRegistrosRelacionados(QStringLiteral("tblDeptos"), codPais(), codigo, {}, {}, {}, {}, &ok);
    if (!ok)
        return;
    if (conDeptos) {
        MsgBox(mensajeConDepartamentos(), Icono::Critico);
        return;
    }
    AvisosModulo avisos;
    const ResultadoEscritura r = ActualizarTablasGeo(QStringLiteral("tblRegiones"), QStringLiteral("strNomRegion"),
                                                     ui->txtNomReg->text().trimmed(), codPais(), codigo, {}, {}, {},
                                                     {}, {}, kOpcionEliminar, avisos);
    MostrarAvisos(avisos);
    // The write can still report the region in use after the check above found no departments, for
    // instance when one was added in between; the user then gets the same refusal.
    if (r == ResultadoEscritura::EnUso) {
        MsgBox(mensajeConDepartamentos(), Icono::Critico);
        return;
    }
    if (r == ResultadoEscritura::Hecha) {
        gMapaCodRegion.clear();
        cargarGrid();
    }
}

void frmRegiones::cmdImprimir_Click()
{
    if (!derechos_.imprimir)
        return;
    using namespace reportes;
    prepararInforme(crpInforme_, QStringLiteral("rpRegiones.rpt"));
    // With no country chosen, no country condition is added to the report's selection.
    if (!gMapaCodPais.isEmpty())
        crpInforme_.seleccion().agregar(
            igual(campo(QStringLiteral("tblRegiones"), QStringLiteral("strCodPais")), texto(gMapaCodPais)));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmRegiones(cmdImprimir_Click)"));
}

void frmRegiones::cmdMapa_Click()
{
    gTabla = QStringLiteral("tblRegiones");
    if (ui->cmbPaises->currentIndex() < 0) {
        MsgBox(QStringLiteral(" Debe seleccionar un país "));
        return;
    }
    const QString pais = codPais();
    const QString codigo = ui->txtCodReg->text().trimmed();
    bool ok = true;
    // A code not stored under this country is passed on as empty, so the map opens for the country
    // with no region selected.
    const QString propio = existeRegion(codigo, nullptr, &ok) ? codigo : QString();
    const QString imagen = rutaImagenMapa({pais}, QStringLiteral("0000"));
    if (!ok || !imagenMapaLegible(imagen)) {
        Err().limpiar();
        MsgBox(QStringLiteral(" Este Pais no tiene Mapa asociado"));
        return;
    }
    const QString nombre = ui->txtNomReg->text().trimmed();
    const QString titulo = ui->cmbPaises->currentText() + (nombre.isEmpty() ? QString() : QLatin1Char('-') + nombre);
    // The selection and the origin must be set before the call that opens the map, which receives
    // only the picture and the title.
    fijarSeleccionMapa({pais, propio, {}, {}, {}, {}, {}});
    gMapaFormOrigen = QStringLiteral("frmRegiones");
    abrirMapaGeografia(this, imagen, titulo);
}

void frmRegiones::done(int r)
{
    // Accepting and rejecting both end here; the flag goes up first because QDialog::done hides
    // the window and can move the focus.
    cerrando_ = true;
    gMapaCodPais.clear();
    QDialog::done(r);
}

}  // namespace vk
