/*
 * Edits the minimum quantities of biologicals and syringes at one institution. Four lists narrow
 * the place from country to institution, and the global gTipoInsumo ("B" or "J") says which kind
 * of supply the grid, the save and the delete work on. Choosing an institution or marking a kind
 * reloads the grid; choosing a row copies its supply and minimums into the lower controls, and
 * choosing a supply looks its minimums up in the table. Saving and deleting go through
 * ActualizarCantidadesMin, and after a successful write the lists and the grid are loaded again
 * and the boxes return to 0.
 */
#include "frmCantiMinXIPS.h"

#include "AvisosModulo.h"
#include "AyudasGeografia.h"
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesCatalogos.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ui_frmCantiMinXIPS.h"

#include <QTableWidget>

namespace vk {

namespace {

// The heading of the first column follows the kind. Another value, such as the empty string the
// constructor passes, leaves that heading blank while no kind is marked.
ColumnasGrid columnas(const QString& tipo)
{
    const QString t = tipo == QLatin1String("B")   ? QStringLiteral("Biológico")
                      : tipo == QLatin1String("J") ? QStringLiteral("Jeringa")
                                                   : QString();
    return {{t, 3500}, {QStringLiteral("Cant.Min.Oficial"), 1500}, {QStringLiteral("Cant.Min.NoOficial"), 1500}};
}

// A minimum as typed: digits with an optional leading "-"; an empty box is 0.
bool leerMinimo(const QString& texto, qint64* valor)
{
    // A box holding only spaces counts as empty, so it gives 0 and not a conversion error.
    if (texto.trimmed().isEmpty()) {
        *valor = 0;
        return true;
    }
    // The whole text has to be a number: "-12" gives -12, while "-" or "1-2" fails even though it
    // holds only digits and minus signs. The caller has to test the result before it uses the
    // value.
    bool ok = false;
    *valor = texto.trimmed().toLongLong(&ok);
    return ok;
}

}  // namespace

// Connects the controls first and loads the lists afterwards. The list handlers hang on activated,
// which Qt sends only for a choice by the user, so setting an index from code does not start the
// cascade and the departments of the initial country have to be loaded explicitly.
frmCantiMinXIPS::frmCantiMinXIPS(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmCantiMinXIPS>())
{
    ui->setupUi(this);
    const QList<QComboBox*> listas{ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS};
    // The position in this list is the number that listaElegida and codigoLista take, so the order
    // country, department, municipality, institution must be the same in the three places.
    for (int i = 0; i < listas.size(); ++i)
        connect(listas[i], &QComboBox::activated, this, [this, i] { listaElegida(i); });
    for (QComboBox* l : {ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS, ui->cmbBiol, ui->cmbJer}) {
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->setMinimumContentsLength(30);
    }
    // insumoElegido finds out through sender() which of the two lists was used, so it has to be
    // reached by these signals and not by a plain call.
    connect(ui->cmbBiol, &QComboBox::activated, this, &frmCantiMinXIPS::insumoElegido);
    connect(ui->cmbJer, &QComboBox::activated, this, &frmCantiMinXIPS::insumoElegido);
    connect(ui->optBiol, &QRadioButton::clicked, this, [this] { tipoElegido(QStringLiteral("B")); });
    connect(ui->optJer, &QRadioButton::clicked, this, [this] { tipoElegido(QStringLiteral("J")); });
    for (QLineEdit* c : {ui->txtCantMin_Ofi, ui->txtCantMin_Pri}) {
        // Eight characters keep the value between -9999999 and 99999999, far inside the range of
        // the qint64 it is read into.
        c->setMaxLength(8);
        c->setAlignment(Qt::AlignRight);
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
        instalarReglaTeclas(c, ReglaTeclas::DigitosYMenos);
        alTomarFoco(c, [c] { SeleccionarTexto(c); });
        // A box left empty shows 0 again, the same value leerMinimo would give it.
        alPerderFoco(c, [c] {
            if (c->text().isEmpty())
                c->setText(QStringLiteral("0"));
        });
        c->setText(QStringLiteral("0"));
    }
    instalarColoresFoco({ui->txtCantMin_Ofi, ui->txtCantMin_Pri}, {ui->txtCantMin_Ofi, ui->txtCantMin_Pri});
    prepararGrid(ui->grdCantidades, columnas(QString()));
    // Both signals are needed: moving with the keyboard sends only currentCellChanged, and
    // clicking the cell that is already current sends only cellClicked. A click on another cell
    // runs filaElegida twice, which just fills the same values again.
    connect(ui->grdCantidades, &QTableWidget::cellClicked, this, [this](int f) { filaElegida(f); });
    connect(ui->grdCantidades, &QTableWidget::currentCellChanged, this, [this](int f) { filaElegida(f); });
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmCantiMinXIPS::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmCantiMinXIPS::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmCantiMinXIPS::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Load: biologicals, no kind marked yet, both supply lists in view.
    gTipoInsumo = QStringLiteral("B");
    cargarInsumos();
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPaises);
    // findText gives -1 when the country is not in the list; no country is then chosen and the
    // departments are not loaded.
    ui->cmbPaises->setCurrentIndex(ui->cmbPaises->findText(gNomPais));
    if (ui->cmbPaises->currentIndex() >= 0)
        CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), codigoLista(0)}},
                         QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDeptos);
    // The department and municipality are cut from the front of the institution code: a code
    // beginning "05001" gives "05" and "001".
    if (!gCodIPSUsuario.isEmpty())
        PredeterminarIPSUsuario(ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS, QStringLiteral("057"),
                                gCodIPSUsuario.left(2), gCodIPSUsuario.mid(2, 3), gCodIPSUsuario);
}

frmCantiMinXIPS::~frmCantiMinXIPS() = default;

// Code of the entry chosen in list i: 0 country, 1 department, 2 municipality, 3 institution. It
// gives an empty string when nothing is chosen. The index is not checked, so i must stay between 0
// and 3.
QString frmCantiMinXIPS::codigoLista(int i) const
{
    const QComboBox* l = QList<QComboBox*>{ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS}[i];
    return l->currentIndex() < 0 ? QString() : l->currentData().toString();
}

// Moves the cascade one step: the list below the one used is loaded and those further down are
// emptied, so that no code from the former place remains selectable.
void frmCantiMinXIPS::listaElegida(int i)
{
    const QString codigo = codigoLista(i);
    if (codigo.isEmpty())
        return;
    if (i < 3)
        prepararGrid(ui->grdCantidades, columnas(gTipoInsumo));  // the institution shown is gone
    switch (i) {
    case 0:
        CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), codigo}},
                         QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDeptos);
        ui->cmbMpios->clear();
        ui->cmbIPS->clear();
        break;
    // The municipality query filters by country and department together, hence the country is read
    // again from list 0.
    case 1:
        CargarComboWHERE(QStringLiteral("tblMpios"),
                         {{QStringLiteral("strCodPais"), codigoLista(0)}, {QStringLiteral("strCodDepto"), codigo}},
                         QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpios);
        ui->cmbIPS->clear();
        break;
    case 2:
        CargarPrestadoras(codigoLista(0), codigoLista(1), codigo, ui->cmbIPS);
        break;
    // Only the institution (3) gets here; it is the last level, so there is no list to load and
    // the grid is filled instead.
    default:
        cargarGrid();
        break;
    }
}

// The supply list of the kind in force. A value other than "J" falls to the biologicals.
QComboBox* frmCantiMinXIPS::listaInsumos() const
{
    return gTipoInsumo == QLatin1String("J") ? ui->cmbJer : ui->cmbBiol;
}

// Loads the two lists whatever the kind, which is why tipoElegido only has to show one and hide
// the other.
void frmCantiMinXIPS::cargarInsumos()
{
    CargarCombo(QStringLiteral("tblBiologicos"), QStringLiteral("strCodBiol"), QStringLiteral("strNomBiol"), ui->cmbBiol);
    CargarCombo(QStringLiteral("tblInsumos"), QStringLiteral("strCodInsumo"), QStringLiteral("strNomInsumo"), ui->cmbJer);
}

void frmCantiMinXIPS::tipoElegido(const QString& tipo)
{
    // Set before cargarGrid, which reads the global for its headings, its query and its filter.
    gTipoInsumo = tipo;
    const bool biol = tipo == QLatin1String("B");
    ui->cmbBiol->setVisible(biol);
    ui->lblBiol->setVisible(biol);
    ui->cmbJer->setVisible(!biol);
    ui->lblJer->setVisible(!biol);
    cargarGrid();
}

// Empties the grid and fills it with the rows of the institution and kind in force. Without an
// institution, or when the query fails, only the headings remain.
void frmCantiMinXIPS::cargarGrid()
{
    QTableWidget* g = ui->grdCantidades;
    // Keeps currentCellChanged from reaching filaElegida while the rows are replaced. For the same
    // reason a reload does not touch the quantity boxes; the callers that want them at 0 set them
    // themselves.
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, columnas(gTipoInsumo));
    const QString ips = codigoLista(3);
    if (ips.isEmpty())
        return;
    const bool biol = gTipoInsumo == QLatin1String("B");
    // The kind decides which catalogue gives the name. The inner join leaves out a row whose code
    // is not in that catalogue.
    const QString sql =
        biol ? QStringLiteral("SELECT c.strCodInsumo, b.strNomBiol AS NOMBRE, c.lngCantMinima_Ofi, c.lngCantMinima_Pri "
                              "FROM tblInsumos_CantiMinXIPS c INNER JOIN tblBiologicos b ON b.strCodBiol = c.strCodInsumo "
                              "WHERE c.strTipoInsumo = ? AND c.strCodPrestador = ? ORDER BY b.strNomBiol")
             : QStringLiteral("SELECT c.strCodInsumo, i.strNomInsumo AS NOMBRE, c.lngCantMinima_Ofi, c.lngCantMinima_Pri "
                              "FROM tblInsumos_CantiMinXIPS c INNER JOIN tblInsumos i ON i.strCodInsumo = c.strCodInsumo "
                              "WHERE c.strTipoInsumo = ? AND c.strCodPrestador = ? ORDER BY i.strNomInsumo");
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, {gTipoInsumo, ips}, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmCantiMinXIPS(CargarGridCantidades)"));
    g->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        // The name is what the user sees; the supply code travels as the data of the same cell.
        // filaElegida and cmdEliminar_Click read it from column 0, so it has to stay there.
        ponerCelda(g, r, 0, filas[r].texto(u"NOMBRE"), filas[r].texto(u"strCodInsumo"));
        ponerCelda(g, r, 1, filas[r].texto(u"lngCantMinima_Ofi"));
        ponerCelda(g, r, 2, filas[r].texto(u"lngCantMinima_Pri"));
    }
    // No row is current after a load, so the delete button does nothing until the user picks one.
    g->setCurrentCell(-1, -1);
}

// Shows the stored minimums of the supply just chosen, or 0 and 0 when the institution has no row
// for it. The kind comes from the list used, because both lists are in view until a kind is
// marked.
void frmCantiMinXIPS::insumoElegido()
{
    QComboBox* l = qobject_cast<QComboBox*>(sender());
    const QString tipo = l == ui->cmbJer ? QStringLiteral("J") : QStringLiteral("B");
    if (!l || l->currentIndex() < 0)
        return;
    bool ok = true;
    const auto f = BuscarDato(QStringLiteral("tblInsumos_CantiMinXIPS"),
                              {{QStringLiteral("strCodPrestador"), codigoLista(3)},
                               {QStringLiteral("strCodInsumo"), l->currentData().toString()},
                               {QStringLiteral("strTipoInsumo"), tipo}},
                              &ok);
    ui->txtCantMin_Ofi->setText(f ? f->texto(u"lngCantMinima_Ofi") : QStringLiteral("0"));
    ui->txtCantMin_Pri->setText(f ? f->texto(u"lngCantMinima_Pri") : QStringLiteral("0"));
    if (!ok)
        Mostrar_Error(QStringLiteral("frmCantiMinXIPS(TraerCantidadesMin)"));
}

// Brings the row into the supply list and the boxes, taking the quantities from the cells without
// another query. With no row, or one without a code, it reloads the supply lists and puts both
// boxes at 0.
void frmCantiMinXIPS::filaElegida(int fila)
{
    QTableWidget* g = ui->grdCantidades;
    const QString codigo = datoCelda(g, fila, 0).toString();
    if (fila < 0 || codigo.isEmpty()) {
        cargarInsumos();
        ui->txtCantMin_Ofi->setText(QStringLiteral("0"));
        ui->txtCantMin_Pri->setText(QStringLiteral("0"));
        return;
    }
    elegirCodigo(listaInsumos(), codigo);
    ui->txtCantMin_Ofi->setText(textoCelda(g, fila, 1));
    ui->txtCantMin_Pri->setText(textoCelda(g, fila, 2));
}

// True when a level of the place is not chosen. It stops at the first one missing, from the
// country down, says so and puts the focus there; impresion only changes the wording.
bool frmCantiMinXIPS::faltaLugar(bool impresion)
{
    static const char* const mensajes[] = {"Debe seleccionar el país", "Debe seleccionar el departamento",
                                           "Debe seleccionar el municipio", "Debe seleccionar la Institución prestadora"};
    static const char* const impresos[] = {"Debe seleccionar el pais", "Debe seleccionar el departamento",
                                           "Debe seleccionar el municipio", "Debe seleccionar la prestadora"};
    // Both message tables are read with this index, so a level added here needs its text in each
    // of them.
    const QList<QComboBox*> listas{ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIPS};
    for (int i = 0; i < listas.size(); ++i)
        if (listas[i]->currentIndex() < 0) {
            MsgBox(QString::fromUtf8(impresion ? impresos[i] : mensajes[i]), Icono::Critico);
            listas[i]->setFocus();
            return true;
        }
    return false;
}

void frmCantiMinXIPS::cmdGrabar_Click()
{
    if (faltaLugar(false))
        return;
    // The supply is the one the list of the kind in force shows now.
    QComboBox* lista = listaInsumos();
    if (lista->currentIndex() < 0) {
        MsgBox(gTipoInsumo == QLatin1String("J") ? QStringLiteral("Debe seleccionar la jeringa")
                                                 : QStringLiteral("Debe seleccionar el biológico"),
               Icono::Critico);
        lista->setFocus();
        return;
    }
    const QString ips = codigoLista(3);
    const QString insumo = lista->currentData().toString();
    qint64 ofi = 0, pri = 0;
    // Nothing has been written yet at this point, so text that is not a number ends the save with
    // the error and the boxes as they were.
    if (!leerMinimo(ui->txtCantMin_Ofi->text(), &ofi) || !leerMinimo(ui->txtCantMin_Pri->text(), &pri)) {
        Err().fijar(ClaseError::ValorInvalido, QStringLiteral("Tipos no coinciden"));
        return Mostrar_Error(QStringLiteral("frmCantiMinXIPS(cmdGrabar_Click)"));
    }
    bool ok = true;
    const bool existe = BuscarDato(QStringLiteral("tblInsumos_CantiMinXIPS"),
                                   {{QStringLiteral("strCodPrestador"), ips}, {QStringLiteral("strCodInsumo"), insumo}},
                                   &ok)
                            .has_value();
    // A failed lookup also comes back without a row. Going on would take it for a new supply and
    // choose the insert.
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmCantiMinXIPS(cmdGrabar_Click)"));
    AvisosModulo avisos;
    const ResultadoEscritura r = ActualizarCantidadesMin(ips, insumo, ofi, pri, 0, 0, gTipoInsumo,
                                                         existe ? kOpcionModificar : kOpcionIngresar, avisos);
    MostrarAvisos(avisos);
    if (r != ResultadoEscritura::Hecha)
        return;  // what was typed stays
    cargarInsumos();
    cargarGrid();
    // cargarGrid blocks the grid's signals, so filaElegida does not reset the boxes and it has to
    // be done here.
    ui->txtCantMin_Ofi->setText(QStringLiteral("0"));
    ui->txtCantMin_Pri->setText(QStringLiteral("0"));
}

void frmCantiMinXIPS::cmdEliminar_Click()
{
    QTableWidget* g = ui->grdCantidades;
    // The row deleted is the grid's current one, by its key alone.
    const QString insumo = datoCelda(g, g->currentRow(), 0).toString();
    const QString ips = codigoLista(3);
    // Without a current row, a code or an institution it returns silently, before asking anything.
    if (g->currentRow() < 0 || insumo.isEmpty() || ips.isEmpty())
        return;
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar esta definición de cantidades mínimas ?"), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    AvisosModulo avisos;
    const ResultadoEscritura r = ActualizarCantidadesMin(ips, insumo, 0, 0, 0, 0, gTipoInsumo, kOpcionEliminar, avisos);
    MostrarAvisos(avisos);
    if (r != ResultadoEscritura::Hecha)
        return;
    cargarInsumos();
    cargarGrid();
    ui->txtCantMin_Ofi->setText(QStringLiteral("0"));
    ui->txtCantMin_Pri->setText(QStringLiteral("0"));
}

void frmCantiMinXIPS::cmdImprimir_Click()
{
    // The report prints the names of the four levels, so all of them must be chosen first.
    if (faltaLugar(true))
        return;
    using namespace reportes;
    prepararInforme(crpInforme_, QStringLiteral("rpCantiMinXIPS.rpt"));
    const QString t = QStringLiteral("tblInsumos_CantiMinXIPS");
    crpInforme_.seleccion().agregar(igual(campo(t, QStringLiteral("strCodPrestador")), texto(codigoLista(3))));
    crpInforme_.fijarFormula(1, QStringLiteral("PAIS = '%1'").arg(ui->cmbPaises->currentText()));
    crpInforme_.fijarFormula(2, QStringLiteral("DPTO = '%1'").arg(ui->cmbDeptos->currentText()));
    crpInforme_.fijarFormula(3, QStringLiteral("MPIO = '%1'").arg(ui->cmbMpios->currentText()));
    crpInforme_.fijarFormula(4, QStringLiteral("IPS = '%1'").arg(ui->cmbIPS->currentText()));
    // With neither kind marked the filter is left out and the report covers the biologicals and
    // the syringes of the institution together.
    if (ui->optBiol->isChecked() || ui->optJer->isChecked())
        crpInforme_.seleccion().agregar(igual(campo(t, QStringLiteral("strTipoInsumo")),
                                              texto(ui->optBiol->isChecked() ? QStringLiteral("B") : QStringLiteral("J"))));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmCantiMinXIPS(cmdimprimir_click)"));
}

}  // namespace vk
