/*
 * Edits the access level a profile has on each process. Choosing a profile loads the process
 * catalogue into procesos_ and the saved levels into niveles_; checking a first-level process
 * shows its sub-processes with their levels beside them. Choosing a level changes only the cache
 * and marks the code in cambiados_, and the save button writes the marked codes in one
 * transaction. The flag cargando_ silences the widget signals while code fills the lists, so each
 * stretch that changes them must set it and clear it again.
 */
#include "frmProcesos.h"

#include "ui_frmProcesos.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "InformeSeguridad.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "PlanosMaestros.h"
#include "Progreso.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>

namespace vk {

namespace {

// Listed among the first-level processes even when all its sub-processes are reserved.
const QString kProcesoSolo = QStringLiteral("04100000000000");
// Profiles whose rights cannot be deleted. The list is used both to disable the button and to stop
// the deletion itself.
const QStringList kPerfilesProtegidos{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};

// The first four characters of a code name its group and the rest the position inside it.
// "04100000000000" is first level because ten zeros follow "0410"; "04100100000000" is not. A
// shorter code fails the test.
bool esPrimerNivel(const QString& codigo) { return codigo.mid(4) == QLatin1String("0000000000"); }

// The level a rights row stands for; a combination no level describes is none.
QString nivelDeFila(bool abrir, bool actualizar, bool eliminar, bool imprimir)
{
    // Mirrors the rights cmdContinuar_Click writes, so a saved level reads back unchanged: "2" is
    // stored as open, update and print without delete, and returns here as "2". Opening without
    // printing matches no level and gives empty text. Change both places together.
    if (abrir && imprimir && !actualizar && !eliminar)
        return QStringLiteral("1");
    if (abrir && imprimir && actualizar && !eliminar)
        return QStringLiteral("2");
    if (abrir && imprimir && actualizar && eliminar)
        return QStringLiteral("3");
    return {};
}

}  // namespace

frmProcesos::frmProcesos(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmProcesos>())
{
    ui->setupUi(this);
    ui->grd_Permisos->setColumnCount(2);
    ui->grd_Permisos->setColumnWidth(0, 4);
    ui->grd_Permisos->setColumnWidth(1, 60);
    ui->grd_Permisos->horizontalHeader()->hide();
    ui->grd_Permisos->verticalHeader()->hide();

    // Filling the combo and moving its index also emit this signal, hence the guard.
    connect(ui->cmbPerfil, &QComboBox::currentIndexChanged, this, [this] {
        if (!cargando_)
            cmbPerfil_Click();
    });
    connect(ui->lst_ProcesosDisp, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (!cargando_)
            lst_ProcesosDisp_Click(i);
    });
    // Clicking the name of a process that is already checked changes no check mark, so itemChanged
    // stays silent and this brings its sub-processes back. Comparing with procesoMostrado_ avoids
    // rebuilding the list when the process is already on screen, for instance just after its box
    // was checked.
    connect(ui->lst_ProcesosDisp, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        if (!cargando_ && i->checkState() == Qt::Checked && i->data(Qt::UserRole).toString() != procesoMostrado_)
            lst_ProcesosDisp_Click(i);
    });
    connect(ui->lst_SubProcesosDisp, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (!cargando_)
            lst_SubProcesosDisp_Click(i);
    });
    // Lets the user return to a checked sub-process and change its level without unchecking it
    // first.
    connect(ui->lst_SubProcesosDisp, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        if (!cargando_ && i->checkState() == Qt::Checked)
            lst_SubProcesosDisp_Click(i);
    });
    QRadioButton* opciones[] = {ui->opt_Nivel_0, ui->opt_Nivel_1, ui->opt_Nivel_2};
    // The index 0 to 2 is passed on and becomes level 1 to 3. The signal also fires for the button
    // being switched off, which the si test drops.
    for (int i = 0; i < 3; ++i)
        connect(opciones[i], &QRadioButton::toggled, this, [this, i](bool si) {
            if (si && !cargando_)
                opt_Nivel_Click(i);
        });
    connect(ui->cmdContinuar, &QPushButton::clicked, this, &frmProcesos::cmdContinuar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmProcesos::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmProcesos::cmdImprimir_Click);
    connect(ui->cmdExportar, &QPushButton::clicked, this, &frmProcesos::cmdExportar_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    ui->cmdExportar->setVisible(gSuperUsuario);
    ui->lst_ProcesosDisp->clear();
    ui->lst_SubProcesosDisp->clear();
    limpiarNiveles();
    perfilAdmin_ = false;
    // Only the superuser sees the administrator profiles and the built-in
    // institution account's profile.
    QString sql = QStringLiteral("SELECT strCodPerfil, strNomPerfil, logAdmin, logSuper FROM tblPerfiles ");
    QVariantList valores;
    // NULL is admitted explicitly because in SQL a comparison with NULL is not true, so profiles
    // with no logAdmin value would otherwise disappear from the list.
    if (!gSuperUsuario) {
        sql += QStringLiteral("WHERE (logAdmin = ? OR logAdmin IS NULL) AND strCodPerfil <> ? ");
        valores = {false, QStringLiteral("00")};
    }
    sql += QStringLiteral("ORDER BY strNomPerfil");
    bool ok = true;
    const Filas perfiles = gConexion.consultar(sql, valores, &ok);
    if (!ok)
        Mostrar_Error(QStringLiteral("frmProcesos(Form_Load)"));
    // An empty combo selects the first item added to it. Without the guard that would load a
    // profile nobody chose; the index is then put back to -1.
    cargando_ = true;
    ui->cmbPerfil->clear();
    for (const Fila& f : perfiles)
        ui->cmbPerfil->addItem(f.texto(u"strNomPerfil"), f.texto(u"strCodPerfil"));
    ui->cmbPerfil->setCurrentIndex(-1);
    cargando_ = false;

    // Nothing can be granted until a profile is chosen; cmbPerfil_Click opens the process frame.
    ui->fraProcesos->setEnabled(false);
    ui->fraPermisos->setEnabled(false);
    ui->cmdEliminar->setEnabled(false);
    alinearNivelesConSubprocesos();
}

frmProcesos::~frmProcesos() = default;

// The level of each sub-process is shown in the grid row beside it: both views
// use rows of one height and scroll together, so that no row drifts from its
// level however many sub-processes there are.
void frmProcesos::alinearNivelesConSubprocesos()
{
    QListWidget* lista = ui->lst_SubProcesosDisp;
    QTableWidget* grid = ui->grd_Permisos;
    lista->setUniformItemSizes(true);
    lista->setSpacing(0);
    // Both views must scroll in pixels, because the value of one scroll bar is passed straight to
    // the other.
    lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setTextElideMode(Qt::ElideRight);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The grid's bar is hidden but still holds the position, so the connections below keep
    // working.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Equal frames make the first row of both views start at the same height.
    grid->setFrameShape(lista->frameShape());
    grid->setFrameShadow(lista->frameShadow());
    grid->setLineWidth(lista->lineWidth());
    QHeaderView* filas = grid->verticalHeader();
    // Lets rows become as low as those of the list; a larger minimum from the style would push the
    // two views apart.
    filas->setMinimumSectionSize(1);
    filas->setSectionResizeMode(QHeaderView::Fixed);
    // The two connections do not loop, because setValue emits valueChanged only when the value
    // really changes.
    connect(lista->verticalScrollBar(), &QScrollBar::valueChanged, grid->verticalScrollBar(), &QScrollBar::setValue);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, lista->verticalScrollBar(), &QScrollBar::setValue);
}

// Row heights of the level grid as the sub-process list lays out its rows.
void frmProcesos::igualarAltoFilas()
{
    QListWidget* lista = ui->lst_SubProcesosDisp;
    QTableWidget* grid = ui->grd_Permisos;
    int alto = grid->verticalHeader()->defaultSectionSize();
    if (lista->count() > 0) {
        // Forces the layout now, since items just added may not have a rectangle to measure yet.
        // If the height still comes out as zero, the size hint takes its place.
        lista->doItemsLayout();
        alto = lista->visualItemRect(lista->item(0)).height();
        if (alto <= 0)
            alto = lista->sizeHintForRow(0);
    }
    if (alto <= 0)
        return;
    // The default serves rows added later, and the loop sets the ones already there.
    grid->verticalHeader()->setDefaultSectionSize(alto);
    for (int i = 0; i < grid->rowCount(); ++i)
        grid->setRowHeight(i, alto);
    // New heights can change the scroll range, so the grid is put back at the list's position.
    grid->verticalScrollBar()->setValue(lista->verticalScrollBar()->value());
}

// The pointer leads into procesos_ and is valid only until that list changes, as in
// Cargar_Procesos. Returns null for an unknown code.
const frmProcesos::Proceso* frmProcesos::proceso(const QString& codigo) const
{
    for (const Proceso& p : procesos_)
        if (p.codigo == codigo)
            return &p;
    return nullptr;
}

// Ends with cargando_ false whatever it was before, so calling it inside a guarded stretch would
// lift the guard too early. Callers run it before they set the flag.
void frmProcesos::limpiarNiveles()
{
    cargando_ = true;
    for (QRadioButton* o : {ui->opt_Nivel_0, ui->opt_Nivel_1, ui->opt_Nivel_2}) {
        // An exclusive radio button that is checked cannot be unchecked by itself, so exclusivity
        // is lifted for a moment.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    cargando_ = false;
}

// Leaves cargando_ false like limpiarNiveles, so it too must be called outside a guarded stretch.
// Forgetting procesoMostrado_ lets a click on the same process load it again.
void frmProcesos::limpiarSubprocesos()
{
    cargando_ = true;
    ui->lst_SubProcesosDisp->clear();
    ui->grd_Permisos->setRowCount(0);
    cargando_ = false;
    procesoMostrado_.clear();
}

void frmProcesos::cmbPerfil_Click()
{
    // Everything held for the previous profile goes first, including levels not yet saved. If the
    // read below fails, codPerfil_ stays empty and both saving and deleting refuse to run.
    perfilAdmin_ = perfilSuper_ = false;
    codPerfil_.clear();
    niveles_.clear();
    cambiados_.clear();
    limpiarSubprocesos();
    ui->grd_Permisos->setRowCount(1);
    const int i = ui->cmbPerfil->currentIndex();
    if (i < 0 || ui->cmbPerfil->currentText().isEmpty())
        return;
    bool ok = true;
    const auto fila = gConexion.primeraFila(
        QStringLiteral("SELECT strCodPerfil, logAdmin, logSuper FROM tblPerfiles WHERE strCodPerfil = ?"),
        {ui->cmbPerfil->itemData(i)}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmProcesos(cmbPerfil_Click)"));
        return;
    }
    if (!fila)
        return;
    codPerfil_ = fila->texto(u"strCodPerfil");
    ui->cmdEliminar->setEnabled(!kPerfilesProtegidos.contains(codPerfil_));
    perfilAdmin_ = fila->logico(u"logAdmin");
    perfilSuper_ = fila->logico(u"logSuper");
    ui->fraProcesos->setEnabled(true);
    Cargar_Procesos();
}

// Rebuilds the catalogue, the process list and the level cache for codPerfil_. It leaves
// cambiados_ alone, so callers must clear that set before calling it.
void frmProcesos::Cargar_Procesos()
{
    cargando_ = true;
    ui->lst_ProcesosDisp->clear();
    cargando_ = false;
    limpiarSubprocesos();
    procesos_.clear();
    niveles_.clear();

    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodProceso, strNomProceso, logSolo_Admin, logSolo_Super, logReporte, logActualizar, "
                       "logEliminar FROM tblProcesos ORDER BY strCodProceso"),
        {}, &ok);
    // Runs only if the catalogue was read, so a single test of ok covers both queries.
    const Filas derechos = ok ? gConexion.consultar(QStringLiteral("SELECT strCodProceso, logAbrir, logActualizar, "
                                                                   "logEliminar, logImprimir FROM tblProcesosXPerfil "
                                                                   "WHERE strCodPerfil = ?"),
                                                    {codPerfil_}, &ok)
                              : Filas{};
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmProcesos(Cargar_Procesos)"));
        return;
    }
    for (const Fila& f : filas)
        procesos_.append({f.texto(u"strCodProceso"), f.texto(u"strNomProceso"), f.logico(u"logSolo_Admin"),
                          f.logico(u"logSolo_Super"), f.logico(u"logReporte"), f.logico(u"logActualizar"),
                          f.logico(u"logEliminar")});
    // A process with no rights row is missing here, and value() later gives empty text for it,
    // meaning no access.
    QHash<QString, QString> nivelGuardado;
    for (const Fila& d : derechos)
        nivelGuardado.insert(d.texto(u"strCodProceso"), nivelDeFila(d.logico(u"logAbrir"), d.logico(u"logActualizar"),
                                                                  d.logico(u"logEliminar"), d.logico(u"logImprimir")));

    // The processes of the first level that have something to grant.
    cargando_ = true;
    for (const Proceso& p : procesos_) {
        if (!esPrimerNivel(p.codigo))
            continue;
        // Reserved first-level processes are offered only to administrator profiles.
        if (!perfilAdmin_ && (p.soloAdmin || p.soloSuper))
            continue;
        // hijos records that the group has sub-processes, listables that at least one is not
        // reserved. A group whose sub-processes are all reserved is left out, except kProcesoSolo.
        bool hijos = false, listables = false;
        for (const Proceso& s : procesos_)
            if (s.codigo != p.codigo && s.codigo.left(4) == p.codigo.left(4)) {
                hijos = true;
                listables = listables || (!s.soloAdmin && !s.soloSuper);
            }
        // A first-level process without sub-processes of its own is granted as its
        // own only sub-process.
        if (listables || !hijos || p.codigo == kProcesoSolo) {
            // Building the item with the list as parent inserts it at once, so the settings that
            // follow emit itemChanged; cargando_ holds those signals back.
            auto* item = new QListWidgetItem(p.nombre, ui->lst_ProcesosDisp);
            item->setData(Qt::UserRole, p.codigo);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    cargando_ = false;

    // The level cache: every process the profile may hold.
    for (const Proceso& p : procesos_) {
        // An administrator-only process stays out of the cache unless the profile is administrator
        // or super. fijarNivel ignores codes that are not in the cache, so such a process is never
        // written.
        if (p.soloAdmin && !perfilAdmin_ && !perfilSuper_)
            continue;
        niveles_.insert(p.codigo, nivelGuardado.value(p.codigo));
    }
}

void frmProcesos::lst_ProcesosDisp_Click(QListWidgetItem* item)
{
    limpiarSubprocesos();
    limpiarNiveles();
    ui->fraPermisos->setEnabled(false);
    // Unchecking a first-level process only empties the view. The levels of its sub-processes stay
    // in the cache and no right is withdrawn.
    if (!item || item->checkState() != Qt::Checked)
        return;
    ui->lst_ProcesosDisp->setCurrentItem(item);
    const QString codigo = item->data(Qt::UserRole).toString();
    procesoMostrado_ = codigo;
    QList<const Proceso*> subprocesos;
    for (const Proceso& s : procesos_)
        if (s.codigo != codigo && s.codigo.left(4) == codigo.left(4) && !s.soloAdmin && !s.soloSuper)
            subprocesos.append(&s);
    // With no sub-process to list, the process stands in as its own single row and takes its level
    // directly.
    if (subprocesos.isEmpty())
        if (const Proceso* propio = proceso(codigo))
            subprocesos.append(propio);

    cargando_ = true;
    ui->grd_Permisos->setRowCount(int(subprocesos.size()));
    for (int i = 0; i < subprocesos.size(); ++i) {
        auto* sub = new QListWidgetItem(subprocesos[i]->nombre, ui->lst_SubProcesosDisp);
        sub->setData(Qt::UserRole, subprocesos[i]->codigo);
        sub->setToolTip(subprocesos[i]->nombre);  // a long name is shortened in its row
        sub->setFlags(sub->flags() | Qt::ItemIsUserCheckable);
        const QString nivel = Nivel_Acceso(subprocesos[i]->codigo);
        // The check mark is derived from the level: a sub-process with any level starts checked,
        // one without starts unchecked.
        sub->setCheckState(nivel.isEmpty() ? Qt::Unchecked : Qt::Checked);
        ui->grd_Permisos->setItem(i, 1, new QTableWidgetItem(nivel));
    }
    // Must come after both views have their rows, since the height is measured on the first list
    // item.
    igualarAltoFilas();
    cargando_ = false;
}

void frmProcesos::lst_SubProcesosDisp_Click(QListWidgetItem* item)
{
    if (!item || ui->lst_SubProcesosDisp->count() == 0)
        return;
    const int fila = ui->lst_SubProcesosDisp->row(item);
    cargando_ = true;
    ui->lst_SubProcesosDisp->setCurrentItem(item);
    cargando_ = false;
    const QString codigo = item->data(Qt::UserRole).toString();
    // Unchecking removes the level from the grid and the cache, and saving then stores the process
    // with no rights. Checking sets no level by itself, so cmdContinuar_Click refuses to save
    // until one is chosen.
    if (item->checkState() != Qt::Checked) {
        ui->fraPermisos->setEnabled(false);
        limpiarNiveles();
        if (QTableWidgetItem* celda = ui->grd_Permisos->item(fila, 1))
            celda->setText(QString());
        fijarNivel(codigo, QString());
        return;
    }
    ui->fraPermisos->setEnabled(true);
    const Proceso* p = proceso(codigo);
    if (!p)
        return;
    ui->opt_Nivel_0->setEnabled(true);
    if (p->reporte) {
        ui->opt_Nivel_1->setEnabled(false);
        ui->opt_Nivel_2->setEnabled(false);
    }
    const bool reservado = p->soloAdmin || p->soloSuper;
    // A reserved process gets the upper levels only when it is administrator-only and the profile
    // is an administrator one; otherwise just level 1 is offered.
    const bool conviene = (perfilAdmin_ && p->soloAdmin) || !reservado;
    if (conviene) {
        // What the process can do sets the levels offered; a process that deletes
        // offers both upper levels.
        ui->opt_Nivel_1->setEnabled(p->actualizar || p->eliminar);
        ui->opt_Nivel_2->setEnabled(p->eliminar);
    } else {
        ui->opt_Nivel_1->setEnabled(false);
        ui->opt_Nivel_2->setEnabled(false);
    }
}

// Applies to the current row of the sub-process list, which lst_SubProcesosDisp_Click sets. Index
// 1, for example, stores level "2".
void frmProcesos::opt_Nivel_Click(int indice)
{
    QListWidgetItem* actual = ui->lst_SubProcesosDisp->currentItem();
    if (!actual) {
        limpiarNiveles();
        return;
    }
    const QString nivel = QString::number(indice + 1);
    const int fila = ui->lst_SubProcesosDisp->row(actual);
    if (!ui->grd_Permisos->item(fila, 1))
        ui->grd_Permisos->setItem(fila, 1, new QTableWidgetItem);
    ui->grd_Permisos->item(fila, 1)->setText(nivel);
    fijarNivel(actual->data(Qt::UserRole).toString(), nivel);
    // The buttons are cleared after each use. toggled fires only on a change, so the same level
    // could not be given to the next sub-process if its button stayed checked.
    limpiarNiveles();
}

// Records a level in the cache, and gives the first-level process the highest
// level of its sub-processes.
void frmProcesos::fijarNivel(const QString& codigo, const QString& nivel)
{
    if (!niveles_.contains(codigo))
        return;
    niveles_[codigo] = nivel;
    cambiados_.insert(codigo);
    // For "04100100000000" the parent is "04100000000000". A first-level code gives itself, and
    // the method stops there.
    const QString padre = codigo.left(4) + QStringLiteral("0000000000");
    if (padre == codigo || !niveles_.contains(padre))
        return;
    // Levels are single digits, so comparing them as text ranks them correctly, with empty text
    // lowest. Sub-processes at "1", "3" and none give the parent "3"; if all are cleared, the
    // parent loses its level too.
    QString maximo;
    for (auto it = niveles_.cbegin(); it != niveles_.cend(); ++it)
        if (it.key() != padre && it.key().left(4) == codigo.left(4) && it.value() > maximo)
            maximo = it.value();
    // The parent is marked as changed only if its level really moved, which spares a needless
    // write.
    if (niveles_.value(padre) != maximo) {
        niveles_[padre] = maximo;
        cambiados_.insert(padre);
    }
}

void frmProcesos::cmdContinuar_Click()
{
    if (codPerfil_.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar el perfil"), Icono::Critico);
        ui->cmbPerfil->setFocus();
        return;
    }
    if (ui->lst_SubProcesosDisp->count() == 0) {
        MsgBox(QStringLiteral("Debe seleccionar los subprocesos para definir sus permisos"), Icono::Critico);
        return;
    }
    // Equal counts mean that each checked row has its level, since unchecking a row empties its
    // cell. Three checked rows with two levels are refused.
    int marcados = 0, conNivel = 0;
    for (int i = 0; i < ui->lst_SubProcesosDisp->count(); ++i) {
        if (ui->lst_SubProcesosDisp->item(i)->checkState() == Qt::Checked)
            ++marcados;
        const QTableWidgetItem* celda = ui->grd_Permisos->item(i, 1);
        if (celda && !celda->text().isEmpty())
            ++conNivel;
    }
    if (marcados != conNivel) {
        MsgBox(QStringLiteral("Debe asignar el nivel de permisos a todos los subprocesos seleccionados"),
               Icono::Critico);
        return;
    }

    {
        // The inner block ends the wait cursor and the transaction object before the success
        // message appears.
        CursorEspera espera;
        Transaccion tx;
        // If the transaction did not start, the loop is skipped and control goes straight to the
        // error branch.
        bool ok = tx.iniciada();
        for (auto it = niveles_.cbegin(); ok && it != niveles_.cend(); ++it) {
            // Writes each code marked since the profile was loaded, including those set under
            // processes shown earlier, not just the rows on screen.
            if (!cambiados_.contains(it.key()))
                continue;
            const int n = it.value().toInt();
            // The order is open, update, delete, print. Level "2" gives true, true, false, true.
            // Empty text converts to 0 and gives four false values, so a withdrawn process keeps a
            // row without rights.
            const QVariantList derechos{n >= 1, n >= 2, n >= 3, n >= 1};
            const auto fila = gConexion.primeraFila(
                QStringLiteral("SELECT strCodProceso FROM tblProcesosXPerfil WHERE strCodPerfil = ? AND "
                               "strCodProceso = ?"),
                {codPerfil_, it.key()}, &ok);
            if (!ok)
                break;
            // The UPDATE takes the two key values last and the INSERT takes them first, which is
            // why the lists are joined in opposite orders.
            if (fila)
                ok = gConexion.ejecutar(QStringLiteral("UPDATE tblProcesosXPerfil SET logAbrir = ?, logActualizar = ?, "
                                                       "logEliminar = ?, logImprimir = ? WHERE strCodPerfil = ? AND "
                                                       "strCodProceso = ?"),
                                        derechos + QVariantList{codPerfil_, it.key()});
            else
                ok = gConexion.ejecutar(QStringLiteral("INSERT INTO tblProcesosXPerfil (strCodPerfil, strCodProceso, "
                                                       "logAbrir, logActualizar, logEliminar, logImprimir) VALUES "
                                                       "(?, ?, ?, ?, ?, ?)"),
                                        QVariantList{codPerfil_, it.key()} + derechos);
        }
        // Commits only if every write succeeded; one failure undoes the whole set.
        ok = ok && tx.confirmar();
        if (!ok) {
            tx.revertir();
            Mostrar_Error(QStringLiteral("frmProcesos(cmdContinuar_Click)"));
            return;
        }
    }
    // Reached only after the commit. After a failure the marks remain, so another attempt writes
    // the same codes again.
    cambiados_.clear();
    MsgBox(QStringLiteral("Actualización exitosa"), Icono::Informacion);
}

// Removes the rights rows of the profile; the profile itself stays in tblPerfiles.
void frmProcesos::cmdEliminar_Click()
{
    if (codPerfil_.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar el perfil"), Icono::Critico);
        ui->cmbPerfil->setFocus();
        return;
    }
    if (kPerfilesProtegidos.contains(codPerfil_))
        return;
    if (MsgBox(QStringLiteral("Tenga en cuenta que todos los usuarios que se encuentren asociados a este perfil \n"
                              "ya no tendrán acceso a ninguno de sus procesos.\n\n"
                              "Esta seguro de eliminar los procesos a este perfil ?"),
               Icono::Ninguno, Botones::SiNo, QStringLiteral("VERIFIQUE")) != Respuesta::Si)
        return;
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblProcesosXPerfil WHERE strCodPerfil = ?"), {codPerfil_})) {
        Mostrar_Error(QStringLiteral("frmProcesos(cmdEliminar_Click)"));
        return;
    }
    MsgBox(QStringLiteral("Eliminación de procesos a este perfil exitosa"), Icono::Informacion);
    // What the window holds follows the table again.
    cambiados_.clear();
    ui->fraPermisos->setEnabled(false);
    limpiarNiveles();
    // codPerfil_ is still set, so the reloaded list shows no levels and new ones can be granted at
    // once; saving them then takes the INSERT branch.
    Cargar_Procesos();
}

void frmProcesos::cmdImprimir_Click()
{
    // Every profile, whatever profile is chosen.
    prepararInformeSeguridad(crpInforme_, QStringLiteral("rpProcesosXPerfiles.rpt"));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmProcesos(cmdImprimir_Click)"));
}

void frmProcesos::cmdExportar_Click()
{
    // The constructor already hides the button from other users; this check also covers a direct
    // call of the slot.
    if (!gSuperUsuario)
        return;
    // The result is always true, so whatever the export has to report must travel through avisos.
    EjecutarConEspera([](AvisosModulo& avisos) {
        ExportarTablasMaestras(avisos);
        return true;
    });
}

}  // namespace vk
