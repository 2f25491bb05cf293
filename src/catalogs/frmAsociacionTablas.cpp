/*
 * Edits the links between two catalogues: the first combo picks the owner, the grid lists the
 * codes linked to it in the relation table, and the second combo supplies the code to add. The
 * constructor resolves names, fills the combos and reads the rights; cargarGrid runs again when
 * the owner changes and after a successful add, delete or change of default. Two relations also
 * keep a default per owner in a separate table, and one shows a super user two flags per link.
 * While open, the window keeps its relation's name in gAsoTablaRel.
 */
#include "frmAsociacionTablas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mensajes.h"
#include "MensajesCatalogos.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "NombresSql.h"
#include "Permisos.h"
#include "ui_frmAsociacionTablas.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace vk {

namespace {
// The two flags of a link are kept as item data on its code cell, so choosing a row shows them
// without a query.
constexpr int kRolResumen = Qt::UserRole + 1;
constexpr int kRolHistoria = Qt::UserRole + 2;
}  // namespace

frmAsociacionTablas::frmAsociacionTablas(const DescriptorAsociacion& d, QWidget* padre)
    : QDialog(padre), ui(std::make_unique<Ui::frmAsociacionTablas>()), d_(d)
{
    ui->setupUi(this);
    setWindowTitle(d_.titulo);
    // The association in force while the window is open (rights, list filters).
    gAsoTablaRel = d_.tablaRel;
    // Records that this window set the global, so that soltarAsociacion releases it once only.
    asociacionPropia_ = true;

    ui->lblTitulo1->setText(d_.titulo1);
    ui->lblTitulo2->setText(d_.titulo2);
    // The kind set here decides whether the grid gets its third column and which table a double
    // click writes to.
    if (esRelacion("tblViasAplicacionVac"))
        predeterminado_ = Predeterminado::ViaDeBiologico;
    else if (esRelacion("tblSitiosXVia"))
        predeterminado_ = Predeterminado::SitioDeVia;
    ui->lblPredeterminar->setVisible(esRelacion("tblViasAplicacionVac"));
    // cargarGrid selects logResumen and logHistoria only when this is true, so no other relation
    // table is asked for those columns.
    conMarcas_ = gSuperUsuario && esRelacion("tblvacunaxBiol");
    ui->fraResumenHistoria->setVisible(conMarcas_);
    // Stays disabled until a row is chosen, when mostrarMarcas enables it.
    ui->fraResumenHistoria->setEnabled(false);

    // Each name is looked up only if the one before it was found, so nom2 has a value only when
    // all six are known. The members are then set together, and an empty rel_ tells the other
    // methods that the relation cannot be used.
    const auto rel = tablaRegistrada(d_.tablaRel);
    const auto rel1 = rel ? columnaRegistrada(*rel, d_.campoRel1) : std::nullopt;
    const auto rel2 = rel1 ? columnaRegistrada(*rel, d_.campoRel2) : std::nullopt;
    const auto tabla2 = rel2 ? tablaRegistrada(d_.tabla2) : std::nullopt;
    const auto cod2 = tabla2 ? columnaRegistrada(*tabla2, d_.campoCod2) : std::nullopt;
    const auto nom2 = cod2 ? columnaRegistrada(*tabla2, d_.campoNom2) : std::nullopt;
    if (nom2) {
        rel_ = *rel;
        rel1_ = *rel1;
        rel2_ = *rel2;
        tabla2_ = *tabla2;
        cod2_ = *cod2;
        nom2_ = *nom2;
    } else {
        Mostrar_Error(QStringLiteral("frmAsociacionTablas(Form_Load)"));
    }

    QTableWidget* g = ui->grdAsociacion;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // The Delete key deletes only for a user who holds the delete right.
    alSuprimirEnGrid(g, [this] { return derechoEliminar_; }, [this] { cmdEliminar_Click(); });
    connect(g, &QTableWidget::currentCellChanged, this, [this](int fila) { mostrarMarcas(fila); });
    connect(g, &QTableWidget::cellDoubleClicked, this, [this](int fila) { grdAsociacion_DblClick(fila); });

    // Both combos are filled before currentIndexChanged is connected, so filling them does not
    // reload the grid. The first load is the last step of the constructor, once the rights are
    // known.
    CargarCombo(d_.tabla1, d_.campoCod1, d_.campoNom1, ui->cmbTabla1);
    CargarCombo(d_.tabla2, d_.campoCod2, d_.campoNom2, ui->cmbTabla2);
    connect(ui->cmbTabla1, &QComboBox::currentIndexChanged, this, [this] { cargarGrid(); });

    connect(ui->cmdIngresar, &QPushButton::clicked, this, &frmAsociacionTablas::cmdIngresar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmAsociacionTablas::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmAsociacionTablas::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // clicked comes from the user and not from setChecked, so showing the flags of a row never
    // writes them back.
    connect(ui->chkResumen, &QCheckBox::clicked, this, [this](bool v) { marcar(QStringLiteral("logResumen"), v); });
    connect(ui->chkHistoria, &QCheckBox::clicked, this, [this](bool v) { marcar(QStringLiteral("logHistoria"), v); });

    // An empty rel_ ends the chain before the first rights call, and the three rights are then
    // false.
    const bool ok = !rel_.isEmpty() && PermisosBoton(gOpcionMenu, this, ui->cmdIngresar, kAccionGrabar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdEliminar, kAccionEliminar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdImprimir, kAccionImprimir);
    if (!rel_.isEmpty() && !ok)
        Mostrar_Error(QStringLiteral("frmAsociacionTablas(Form_Load)"));
    derechoIngresar_ = ok && ui->cmdIngresar->isEnabled();
    derechoEliminar_ = ok && ui->cmdEliminar->isEnabled();
    derechoImprimir_ = ok && ui->cmdImprimir->isEnabled();
    ui->cmdIngresar->setEnabled(derechoIngresar_);
    ui->cmdEliminar->setEnabled(derechoEliminar_);
    ui->cmdImprimir->setEnabled(derechoImprimir_);
    cargarGrid();
}

// Covers a window destroyed without having been closed. After done, the call finds the flag
// lowered and does nothing.
frmAsociacionTablas::~frmAsociacionTablas()
{
    soltarAsociacion();
}

// QDialog sends accept, reject and the closing of a visible window through here, so the global is
// released on closing even if the object lives on.
void frmAsociacionTablas::done(int resultado)
{
    soltarAsociacion();
    QDialog::done(resultado);
}

// Clears the global only while it still holds this window's relation, so a different name set in
// the meantime is kept.
void frmAsociacionTablas::soltarAsociacion()
{
    if (asociacionPropia_ && gAsoTablaRel == d_.tablaRel)
        gAsoTablaRel.clear();
    asociacionPropia_ = false;
}

bool frmAsociacionTablas::esRelacion(const char* tabla) const
{
    return d_.tablaRel.compare(QLatin1String(tabla), Qt::CaseInsensitive) == 0;
}

// An empty string means that no owner is chosen; cargarGrid then lists nothing and a delete asks
// for a selection.
QString frmAsociacionTablas::codigoDuena() const
{
    return ui->cmbTabla1->currentIndex() < 0 ? QString() : ui->cmbTabla1->currentData().toString();
}

// Column 0 holds the linked code as text. A row without an item gives an empty string, which
// callers treat as nothing chosen.
QString frmAsociacionTablas::codigoFila(int fila) const
{
    const QTableWidgetItem* item = ui->grdAsociacion->item(fila, 0);
    return item ? item->text() : QString();
}

void frmAsociacionTablas::cargarGrid()
{
    QTableWidget* g = ui->grdAsociacion;
    // Keeps currentCellChanged from running mostrarMarcas while the rows are being replaced.
    const QSignalBlocker bloqueo(g);
    g->clearContents();
    g->setRowCount(0);
    QStringList titulos{QStringLiteral("Código"), QStringLiteral("Nombre")};
    if (predeterminado_ != Predeterminado::Ninguno)
        titulos.append(QStringLiteral("Predeterminada"));
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    AjustarColumnasGrid(g, {twipsAPixeles(1500), twipsAPixeles(4500)});
    // Because signals are blocked, mostrarMarcas does not hear that the selection is gone, so the
    // frame is disabled here directly.
    ui->fraResumenHistoria->setEnabled(false);
    const QString duena = codigoDuena();
    if (rel_.isEmpty() || duena.isEmpty())
        return;

    QString sql = QStringLiteral("SELECT r.%1 AS CODIGO, t.%2 AS NOMBRE").arg(rel2_, nom2_);
    if (conMarcas_)
        sql += QStringLiteral(", r.logResumen AS RESUMEN, r.logHistoria AS HISTORIA");
    // The left join keeps a link whose code is absent from the second table: it is listed without
    // a name and can still be chosen and deleted. Links with equal names are ordered by code,
    // which keeps their order steady between loads.
    sql += QStringLiteral(" FROM %1 r LEFT JOIN %2 t ON t.%3 = r.%4 WHERE r.%5 = ? ORDER BY t.%6, r.%4")
               .arg(rel_, tabla2_, cod2_, rel2_, rel1_, nom2_);
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, {valorParaColumna(rel_, rel1_, duena)}, &ok);
    // Stays empty for relations without a default. An empty value marks no row, as the comparison
    // below tests for it first.
    QString predeterminada;
    if (ok && predeterminado_ != Predeterminado::Ninguno) {
        const QString consulta = predeterminado_ == Predeterminado::ViaDeBiologico
                                     ? QStringLiteral("SELECT strCodVia FROM tbl_Pred_ViasXBiol WHERE strCodBiol = ?")
                                     : QStringLiteral("SELECT strCodSitio FROM tbl_Pred_SitiosXVias WHERE strCodVia = ?");
        predeterminada = gConexion.escalar(consulta, {duena}, &ok).toString();
    }
    // Both queries share ok, and the second runs only if the first succeeded. A failure in either
    // leaves the grid empty instead of listing links without their default.
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmAsociacionTablas(CargarGrid)"));
        return;
    }
    g->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        auto* codigo = new QTableWidgetItem(f.texto(u"CODIGO"));
        if (conMarcas_) {
            codigo->setData(kRolResumen, f.logico(u"RESUMEN"));
            codigo->setData(kRolHistoria, f.logico(u"HISTORIA"));
        }
        g->setItem(i, 0, codigo);
        g->setItem(i, 1, new QTableWidgetItem(f.texto(u"NOMBRE")));
        if (predeterminado_ != Predeterminado::Ninguno)
            g->setItem(i, 2,
                       new QTableWidgetItem(!predeterminada.isEmpty() && codigo->text() == predeterminada
                                                ? QStringLiteral("SI")
                                                : QString()));
    }
    // After a load no row is current, so a delete or a change of flag needs a new choice.
    g->setCurrentCell(-1, -1);
}

void frmAsociacionTablas::cmdIngresar_Click()
{
    if (!derechoIngresar_ || rel_.isEmpty())
        return;
    if (ui->cmbTabla1->currentIndex() < 0) {
        MsgBox(QStringLiteral("debe seleccionar la ") + d_.titulo1, Icono::Critico);
        ui->cmbTabla1->setFocus();
        return;
    }
    if (ui->cmbTabla2->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar el ") + d_.titulo2, Icono::Critico);
        ui->cmbTabla2->setFocus();
        return;
    }
    // Owner first, linked code second. The look-up and the insert both name rel1_ before rel2_, so
    // the same list serves both; a change of order in one statement must be made in the other too.
    const QVariantList par{valorParaColumna(rel_, rel1_, codigoDuena()),
                           valorParaColumna(rel_, rel2_, ui->cmbTabla2->currentData())};
    const QString ubicacion = QStringLiteral("frmAsociacionTablas(cmdIngresar_Click)");
    bool ok = true;
    const auto existe = gConexion.primeraFila(
        QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? AND %3 = ?").arg(rel1_, rel_, rel2_), par, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    // A pair that is already linked gets its own message and no insert is tried.
    if (existe) {
        MsgBox(QStringLiteral("Esta asociación ya existe"), Icono::Critico, Botones::Aceptar, QStringLiteral("VERIFIQUE"));
        return;
    }
    if (!gConexion.ejecutar(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(rel_, rel1_, rel2_), par)) {
        Mostrar_Error(ubicacion);
        return;
    }
    cargarGrid();
}

void frmAsociacionTablas::cmdEliminar_Click()
{
    if (!derechoEliminar_ || rel_.isEmpty())
        return;
    // What is deleted is the link of the grid's current row; the choice in the second combo plays
    // no part.
    const int fila = ui->grdAsociacion->currentRow();
    const QString asociada = fila < 0 ? QString() : codigoFila(fila);
    if (codigoDuena().isEmpty() || asociada.isEmpty()) {
        MsgBox(QStringLiteral("debe seleccionar la asociación que desea eliminar"), Icono::Critico);
        return;
    }
    if (MsgBox(QStringLiteral("Esta seguro de eliminar esta asociación ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(rel_, rel1_, rel2_),
                            {valorParaColumna(rel_, rel1_, codigoDuena()), valorParaColumna(rel_, rel2_, asociada)})) {
        Mostrar_Error(QStringLiteral("frmAsociacionTablas(cmdEliminar_Click)"));
        return;
    }
    cargarGrid();
}

void frmAsociacionTablas::cmdImprimir_Click()
{
    if (!derechoImprimir_)
        return;
    prepararInforme(crpInforme_, d_.reporte);
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmAsociacionTablas(cmdImprimir_Click)"));
}

// Makes the double-clicked link the default of its owner. As this writes to the database it needs
// the right that enables cmdIngresar, and relations without a default ignore the double click.
void frmAsociacionTablas::grdAsociacion_DblClick(int fila)
{
    if (predeterminado_ == Predeterminado::Ninguno || !derechoIngresar_ || fila < 0)
        return;
    const QString duena = codigoDuena();
    const QString asociada = codigoFila(fila);
    if (duena.isEmpty() || asociada.isEmpty())
        return;
    // strCodVia changes its role between the two tables: it is the linked code where strCodBiol is
    // the owner, and the owner where strCodSitio is the linked code.
    const bool via = predeterminado_ == Predeterminado::ViaDeBiologico;
    const QString tabla = via ? QStringLiteral("tbl_Pred_ViasXBiol") : QStringLiteral("tbl_Pred_SitiosXVias");
    const QString columnaDuena = via ? QStringLiteral("strCodBiol") : QStringLiteral("strCodVia");
    const QString columnaAsociada = via ? QStringLiteral("strCodVia") : QStringLiteral("strCodSitio");
    // The owner's default is replaced by the link chosen.
    bool ok = false;
    {
        // The block sets the life of the transaction. ok is true only if the delete, the insert
        // and confirmar all succeed; a failure skips the remaining steps, and tx has ended before
        // a message is shown or the grid reloaded.
        Transaccion tx;
        ok = gConexion.ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, columnaDuena), {duena}) &&
             gConexion.ejecutar(
                 QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(tabla, columnaDuena, columnaAsociada),
                 {duena, asociada}) &&
             tx.confirmar();
    }
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmAsociacionTablas(grdAsociacion_DblClick)"));
        return;
    }
    MostrarMensajeActualizacion(kOpcionModificar);
    cargarGrid();
}

// Copies the flags of a row from its item data into the check boxes. With no row, as for -1, both
// are unticked and the frame is disabled.
void frmAsociacionTablas::mostrarMarcas(int fila)
{
    if (!conMarcas_)
        return;
    const QTableWidgetItem* item = fila < 0 ? nullptr : ui->grdAsociacion->item(fila, 0);
    ui->fraResumenHistoria->setEnabled(item != nullptr);
    const QSignalBlocker b1(ui->chkResumen);
    const QSignalBlocker b2(ui->chkHistoria);
    ui->chkResumen->setChecked(item && item->data(kRolResumen).toBool());
    ui->chkHistoria->setChecked(item && item->data(kRolHistoria).toBool());
}

// Writes one flag of the current link at once, without a save button. columna goes into the SQL
// text as it is, so it must be a fixed column name, like the two that the constructor passes.
void frmAsociacionTablas::marcar(const QString& columna, bool valor)
{
    const int fila = ui->grdAsociacion->currentRow();
    QTableWidgetItem* item = fila < 0 ? nullptr : ui->grdAsociacion->item(fila, 0);
    if (!conMarcas_ || !derechoIngresar_ || !item) {
        // The box has already changed its tick when clicked arrives, so a refused change must be
        // undone by showing the stored flags again. The failed update below does the same.
        mostrarMarcas(fila);
        return;
    }
    if (!gConexion.ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ?").arg(rel_, columna, rel1_, rel2_),
                            {valor, valorParaColumna(rel_, rel1_, codigoDuena()),
                             valorParaColumna(rel_, rel2_, item->text())})) {
        Mostrar_Error(QStringLiteral("frmAsociacionTablas(") +
                      (columna == QLatin1String("logResumen") ? QStringLiteral("chkResumen_Click")
                                                              : QStringLiteral("chkHistoria_Click")) +
                      QLatin1Char(')'));
        mostrarMarcas(fila);
        return;
    }
    // Updated only after the database accepted the change, so coming back to this row shows the
    // new flag without a reload. Ticking chkResumen stores true under kRolResumen and leaves
    // kRolHistoria as it was.
    item->setData(columna == QLatin1String("logResumen") ? kRolResumen : kRolHistoria, valor);
}

}  // namespace vk
