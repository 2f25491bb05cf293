/*
 * Lists groups of persons who share names and birth date, shows the persons of the clicked group
 * with the doses and contraindications of the first two, and lets the user copy between those two,
 * delete one of them or print the list. The window does the display and the questions, while the
 * searches, copies and deletes are calls into ModCorrecciones. Control runs from InicializarGrids
 * to CargarGrupos, then by a click to CargarPersonas, which stores the keys of the pair in
 * strTipoDoc1, strNumDoc1, strTipoDoc2 and strNumDoc2. Copying and deleting work from those keys
 * and do nothing while either number is empty. After a delete or a copy everything is loaded
 * again, so a group must be clicked anew.
 */
#include "frmDuplicidades.h"

#include "AyudasVentana.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "Rutas.h"
#include "Transacciones.h"
#include "reportes/ControlReporte.h"
#include "TrabajoLargo.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vk {

namespace {

// Shown just before InicializarGrids runs again after a delete or a copy, since that reload
// empties the grids and the chosen pair.
const QString kRecargar = QStringLiteral("Presione tecla para Cargar las duplicidades");

// Builds a read-only grid with one more column than the names given: column 0 has no heading and
// holds the selection mark, so data starts at column 1. With the four names of grdDupli_det the
// grid gets five columns, and NUMDOC is column 2. The object name must be Latin-1 text.
QTableWidget* grid(QWidget* padre, const char* nombre, const QStringList& columnas)
{
    auto* g = new QTableWidget(padre);
    g->setObjectName(QLatin1String(nombre));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->setColumnCount(int(columnas.size()) + 1);
    g->setHorizontalHeaderLabels(QStringList{QString()} + columnas);
    g->setRowCount(1);
    AjustarColumnasGrid(g, {16});
    return g;
}

// Leaves one blank row rather than none. Callers therefore recognise a grid without data by an
// empty cell at row 0, column 1, not by its row count.
void limpiar(QTableWidget* g)
{
    g->clearContents();
    g->setRowCount(1);
}

// A cell that was never filled, or was emptied by limpiar, has no item at all, so the null pointer
// is turned into an empty string here and callers need only test for empty text.
QString texto(QTableWidget* g, int fila, int columna)
{
    const QTableWidgetItem* i = g->item(fila, columna);
    return i ? i->text() : QString();
}

// The grid takes ownership of the new item and deletes the one it replaces, so writing the same
// cell again leaks nothing. The cell must lie within the current row count, so callers set the row
// count first.
void poner(QTableWidget* g, int fila, int columna, const QString& t)
{
    g->setItem(fila, columna, new QTableWidgetItem(t));
}

}  // namespace

// Builds the widgets, connects them, and then announces and runs the first search, so the message
// and the load happen before the caller gets the window to show.
frmDuplicidades::frmDuplicidades(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmDuplicidades"));
    setWindowTitle(QStringLiteral("Usuarios duplicados por Nombre y Fecha de Nacimiento"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* raiz = new QVBoxLayout(this);
    // The six grids keep room for a few rows each, more than a small screen's height: they scroll
    // together inside the window, and the buttons stay below them in sight.
    auto* contenido = new QWidget;
    // This layout already belongs to contenido, so the widgets added to it move from the dialog,
    // their first parent, to contenido and scroll with it.
    auto* cuerpo = new QVBoxLayout(contenido);
    cuerpo->setContentsMargins(0, 0, 0, 0);
    grdDupli = grid(this, "grdDupli",
                    {"APELLIDO1", "APELLIDO2", "NOMBRE1", "NOMBRE2", "FECHA_NAC", "REGS"});
    lblNumDupli = new QLabel(this);
    lblNumDupli->setObjectName(QStringLiteral("lblNumDupli"));
    cuerpo->addWidget(lblNumDupli);
    cuerpo->addWidget(grdDupli, 2);
    lblUsrSel = new QLabel(this);
    lblUsrSel->setObjectName(QStringLiteral("lblUsrSel"));
    cuerpo->addWidget(lblUsrSel);
    grdDupli_det = grid(this, "grdDupli_det", {"TIPODOC", "NUMDOC", "DIRECCION", "TELEFONO"});
    cuerpo->addWidget(grdDupli_det, 1);
    cuerpo->addWidget(new QLabel(QStringLiteral("Seleccione el registro a eliminar y luego presione la tecla SUPRIMIR."),
                               this));

    auto* paneles = new QHBoxLayout;
    // Builds one side's panel and hands its two grids back through the pointer references, which
    // is how the grid members of that side get their value. The number n only picks the object
    // names: 1 gives grdHistoria1 and grdContra1, any other value the second pair.
    const auto marco = [this](const char* nombre, QTableWidget*& historia, QTableWidget*& contra, int n) {
        auto* f = new QGroupBox(QStringLiteral("Informacion relacionada"), this);
        f->setObjectName(QLatin1String(nombre));
        auto* v = new QVBoxLayout(f);
        v->addWidget(new QLabel(QStringLiteral("Vacunas"), f));
        historia = grid(f, n == 1 ? "grdHistoria1" : "grdHistoria2", {"VACUNA", "TIPO", "NUM", "FECHAVAC"});
        v->addWidget(historia, 2);
        v->addWidget(new QLabel(QStringLiteral("Contraindicaciones"), f));
        contra = grid(f, n == 1 ? "grdContra1" : "grdContra2", {"CONTRAINDICACION"});
        v->addWidget(contra, 1);
        return f;
    };
    fraVacunas1 = marco("fraVacunas1", grdHistoria1, grdContra1, 1);
    fraVacunas2 = marco("fraVacunas2", grdHistoria2, grdContra2, 2);
    auto* medio = new QVBoxLayout;
    cmdAditodo = new QPushButton(QStringLiteral(">>"), this);
    cmdAditodo->setObjectName(QStringLiteral("cmdAditodo"));
    cmdAditodo->setToolTip(QStringLiteral("Copiar las contraindicaciones y las vacunas que tiene registradas el usuario "
                                          "de la izquierda al usuario de la derecha (Si no las tiene)"));
    cmdEliTodo = new QPushButton(QStringLiteral("<<"), this);
    cmdEliTodo->setObjectName(QStringLiteral("cmdEliTodo"));
    cmdEliTodo->setToolTip(QStringLiteral("Copiar las contraindicaciones y las vacunas que tiene registradas el usuario "
                                          "de la derecha al usuario de la izquierda  (Si no las tiene)"));
    // Both stay disabled until CargarPersonas finds doses for the person on the side the button
    // copies from.
    cmdAditodo->setEnabled(false);
    cmdEliTodo->setEnabled(false);
    medio->addStretch();
    medio->addWidget(cmdAditodo);
    medio->addWidget(cmdEliTodo);
    medio->addStretch();
    paneles->addWidget(fraVacunas1, 1);
    paneles->addLayout(medio);
    paneles->addWidget(fraVacunas2, 1);
    cuerpo->addLayout(paneles, 3);

    auto* desplazable = new QScrollArea(this);
    desplazable->setObjectName(QStringLiteral("scrDuplicidades"));
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of contenido, which was created without a parent.
    desplazable->setWidget(contenido);
    raiz->addWidget(desplazable, 1);

    auto* botones = new QHBoxLayout;
    cmdImprimir = new QPushButton(QStringLiteral("&Imprimir listado de duplicidades"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    botones->addStretch();
    botones->addWidget(cmdImprimir);
    botones->addWidget(cmdCerrar);
    raiz->addLayout(botones);
    resize(1000, 700);

    connect(grdDupli, &QTableWidget::cellClicked, this, [this](int f, int) { grdDupli_Click(f); });
    connect(grdDupli_det, &QTableWidget::cellClicked, this, [this](int f, int c) { grdDupli_det_Click(f, c); });
    // The flag is the direction: true copies from the left person to the right one, false the
    // other way.
    connect(cmdAditodo, &QPushButton::clicked, this, [this] { copiar(true); });
    connect(cmdEliTodo, &QPushButton::clicked, this, [this] { copiar(false); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
    // The Delete key goes to the grid that has the focus, so the dialog watches the grid's events
    // to catch it in eventFilter.
    grdDupli_det->installEventFilter(this);

    MsgBox(QStringLiteral("Se buscaran todos los usuarios duplicados por Nombres y Fecha de Nacimiento. \n"
                          "Presione tecla para iniciar la busqueda"),
           Icono::Informacion);
    // Must stay after the creation of the six grids and lblUsrSel, because it uses them all.
    InicializarGrids();
}

frmDuplicidades::~frmDuplicidades() = default;

// Returns the window to its starting state and searches again. It serves the first load as well as
// the reload after a delete or a copy.
void frmDuplicidades::InicializarGrids()
{
    for (QTableWidget* g : {grdDupli, grdDupli_det, grdHistoria1, grdHistoria2, grdContra1, grdContra2})
        limpiar(g);
    lblUsrSel->clear();
    CargarGrupos();
}

// Forgets the chosen pair before loading, so that whatever the search returns, neither a copy nor
// a delete can act on persons picked from the earlier list.
void frmDuplicidades::CargarGrupos()
{
    strTipoDoc1.clear();
    strNumDoc1.clear();
    strTipoDoc2.clear();
    strNumDoc2.clear();
    logHistoria1 = logHistoria2 = logContra1 = logContra2 = false;
    if (!TrabajoLargo([this] { return ModCorrecciones::CargarGruposDuplicados(grupos_); })) {
        // After a failed load the list is emptied, and with it grdDupli_Click rejects every row as
        // out of range.
        grupos_.clear();
        Mostrar_Error(QStringLiteral("frmDuplicidades(CargarDuplicados)"));
        return;
    }
    if (grupos_.isEmpty()) {
        MsgBox(QStringLiteral("No existen duplicidades en su base de datos."), Icono::Informacion, Botones::Aceptar,
               QStringLiteral("FELICITACIONES"));
        return;
    }
    lblNumDupli->setText(QStringLiteral("Numero de Duplicidades: ") + QString::number(grupos_.size()));
    // Row r of the grid stands for grupos_[r], and the click handlers use the row as the index.
    // Sorting the grid or inserting rows would break that match.
    grdDupli->setRowCount(int(grupos_.size()));
    for (int r = 0; r < grupos_.size(); ++r) {
        const ModCorrecciones::GrupoDuplicado& g = grupos_[r];
        const QVariant valores[5] = {g.apellido1, g.apellido2, g.nombre1, g.nombre2, g.fechaNac};
        // The five values fill columns 1 to 5, and the number of records goes to column 6.
        for (int c = 0; c < 5; ++c)
            poner(grdDupli, r, c + 1, valores[c].toString());
        poner(grdDupli, r, 6, QString::number(g.regs));
    }
}

// Rewrites column 0 of every row, so at most one row carries the asterisk. The mark is only for
// the eye: the delete goes by the grid's current row.
void frmDuplicidades::marcar(QTableWidget* grid, int fila)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        poner(grid, r, 0, r == fila ? QStringLiteral("*") : QString());
}

void frmDuplicidades::grdDupli_Click(int fila)
{
    // The blank row left by limpiar can be clicked too. With no groups loaded, row 0 is already
    // outside grupos_ and the click ends here.
    if (fila < 0 || fila >= grupos_.size() || texto(grdDupli, fila, 1).isEmpty())
        return;
    fraVacunas1->setTitle(QStringLiteral("Información registrada de "));
    fraVacunas2->setTitle(QStringLiteral("Información registrada de "));
    // The panels are emptied before the persons are read, because cargarPanel does not clear old
    // cells and a group may fill only one side or none.
    for (QTableWidget* g : {grdHistoria1, grdHistoria2, grdContra1, grdContra2})
        limpiar(g);
    marcar(grdDupli, fila);
    CargarPersonas(fila);
}

// Fills a panel grid with the rows of a query that takes document type and number, in that order.
// Query column c lands in grid column c + 1, so the SELECT list must follow the grid's headings.
// The grid must have been cleared before: an empty result only sets one row, and a failed query
// leaves the grid as it was.
void frmDuplicidades::cargarPanel(QTableWidget* g, const QString& sql, const QString& tipo, const QString& num)
{
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, {tipo, num}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmDuplicidades(CargarDuplicados)"));
        return;
    }
    g->setRowCount(filas.isEmpty() ? 1 : int(filas.size()));
    for (int r = 0; r < filas.size(); ++r)
        for (int c = 0; c < filas[r].columnas(); ++c)
            poner(g, r, c + 1, filas[r].texto(c));
}

// Loads the persons of the group at this row, lists them all, and sets up the panels, keys and
// flags of the first two. The row must be a valid index of grupos_, which grdDupli_Click has
// checked. Keys and flags are cleared first, so a failure or an empty group leaves no pair to act
// on.
void frmDuplicidades::CargarPersonas(int fila)
{
    strTipoDoc1.clear();
    strNumDoc1.clear();
    strTipoDoc2.clear();
    strNumDoc2.clear();
    logHistoria1 = logHistoria2 = logContra1 = logContra2 = false;
    limpiar(grdDupli_det);
    QList<ModCorrecciones::PersonaDuplicada> personas;
    if (!TrabajoLargo([&] { return ModCorrecciones::CargarPersonasGrupo(grupos_[fila], personas); })) {
        Mostrar_Error(QStringLiteral("frmDuplicidades(CargarDuplicados)"));
        return;
    }
    if (personas.isEmpty())
        return;
    // With three persons, for instance, rows 0 to 2 are all listed, but only rows 0 and 1 get a
    // panel and keys. Row 2 is turned away by both the click and the Delete key.
    if (personas.size() > 2)
        MsgBox(QStringLiteral("Este usuario existe ") + QString::number(personas.size()) +
                   QStringLiteral(" Veces, por ahora solo podra depurar los dos primeros"),
               Icono::Informacion);
    grdDupli_det->setRowCount(int(personas.size()));
    for (int r = 0; r < personas.size(); ++r) {
        const ModCorrecciones::PersonaDuplicada& p = personas[r];
        poner(grdDupli_det, r, 1, p.tipoDoc);
        poner(grdDupli_det, r, 2, p.numDoc);
        poner(grdDupli_det, r, 3, p.direccion);
        poner(grdDupli_det, r, 4, p.telefono);
    }
    lblUsrSel->setText(texto(grdDupli, fila, 1) + QStringLiteral(" ") + texto(grdDupli, fila, 2) +
                       QStringLiteral(" ") + texto(grdDupli, fila, 3) + QStringLiteral(" ") +
                       texto(grdDupli, fila, 4));
    // The four columns stand in the order of the headings of grdHistoria1 and grdHistoria2,
    // because cargarPanel places them by position.
    const QString dosis = QStringLiteral(
        "SELECT tblVacunas.strNomVacuna AS VACUNA, tblHistoria_Vac.strCodTipoApli AS TIPO,"
        " tblHistoria_Vac.intValorApli AS NUM, tblHistoria_Vac.strFechaVacuna AS FECHAVAC FROM tblHistoria_Vac"
        " INNER JOIN tblVacunas ON tblHistoria_Vac.strCodVacuna = tblVacunas.strCodVacuna"
        " WHERE tblHistoria_Vac.strCodTipoId = ? AND tblHistoria_Vac.strNumDoc = ?"
        " ORDER BY tblVacunas.strNomVacuna, tblHistoria_Vac.strCodTipoApli, tblHistoria_Vac.intValorApli");
    const QString contra = QStringLiteral(
        "SELECT tblEventContra.strNomEvento AS CONTRAINDICACION FROM tblContrainPreca INNER JOIN tblEventContra"
        " ON tblContrainPreca.strCodEvento = tblEventContra.strCodEvento WHERE tblContrainPreca.strCodTipoId = ?"
        " AND tblContrainPreca.strNumDoc = ? ORDER BY tblEventContra.strNomEvento");
    // Row 0 goes to the left panel and its members, row 1 to the right. If the group returns a
    // single person the second keys stay empty, which blocks copy and delete.
    for (int r = 0; r < 2 && r < personas.size(); ++r) {
        const ModCorrecciones::PersonaDuplicada& p = personas[r];
        QGroupBox* fra = r == 0 ? fraVacunas1 : fraVacunas2;
        QTableWidget* historia = r == 0 ? grdHistoria1 : grdHistoria2;
        QTableWidget* contras = r == 0 ? grdContra1 : grdContra2;
        (r == 0 ? strTipoDoc1 : strTipoDoc2) = p.tipoDoc;
        (r == 0 ? strNumDoc1 : strNumDoc2) = p.numDoc;
        fra->setTitle(QStringLiteral("Informacion registrada de ") + p.tipoDoc + QStringLiteral("-") + p.numDoc);
        // A person without a document number cannot be looked up, so the panel stays blank and the
        // flags false. The empty number stored above also keeps the pair from being copied or
        // deleted.
        if (p.numDoc.isEmpty())
            continue;
        cargarPanel(historia, dosis, p.tipoDoc, p.numDoc);
        // After an empty result the grid still has one row, so the first data cell tells whether
        // there are doses. The answer is kept for the wording of the delete question and also
        // enables the button that copies from this side.
        const bool hayDosis = !texto(historia, 0, 1).isEmpty();
        (r == 0 ? logHistoria1 : logHistoria2) = hayDosis;
        (r == 0 ? cmdAditodo : cmdEliTodo)->setEnabled(hayDosis);
        cargarPanel(contras, contra, p.tipoDoc, p.numDoc);
        (r == 0 ? logContra1 : logContra2) = !texto(contras, 0, 1).isEmpty();
    }
}

// The test is on the clicked cell, not the row: clicking a blank telephone, or column 0 of an
// unmarked row, leaves the mark where it was.
void frmDuplicidades::grdDupli_det_Click(int fila, int columna)
{
    if (texto(grdDupli_det, fila, columna).isEmpty())
        return;
    if (fila >= 2) {
        MsgBox(QStringLiteral("Por ahora este registro no se puede eliminar, porque solo esta visible la información "
                              "relacionada con los dos primeros registros"),
               Icono::Critico);
        return;
    }
    marcar(grdDupli_det, fila);
}

// Takes the Delete key from the detail grid and returns true so the grid does not handle it as
// well. Every other event goes on to the dialog's own filter.
bool frmDuplicidades::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == grdDupli_det && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        grdDupli_det_KeyDown();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Deletes the person of the current row in four steps: pick the pair, refuse if this person holds
// something the other lacks, ask, then delete. Each failure or refusal returns before the reload,
// so the pair stays on screen and the user can copy and try again.
void frmDuplicidades::grdDupli_det_KeyDown()
{
    // The current row can be moved with the keyboard without any click, so the limit to the first
    // two rows is checked again here. With no current cell the row is -1 and nothing happens.
    const int fila = grdDupli_det->currentRow();
    if (fila != 0 && fila != 1)
        return;
    // On row 1, tipo and num come from strTipoDoc2 and strNumDoc2, while tipoOtro and numOtro come
    // from the first person, who is the one that stays.
    const QString tipo = fila == 0 ? strTipoDoc1 : strTipoDoc2, num = fila == 0 ? strNumDoc1 : strNumDoc2;
    const QString tipoOtro = fila == 0 ? strTipoDoc2 : strTipoDoc1, numOtro = fila == 0 ? strNumDoc2 : strNumDoc1;
    // Only a person of a loaded pair.
    if (num.isEmpty() || numOtro.isEmpty())
        return;
    const QString ubicacion = QStringLiteral("frmDuplicidades(grdDupli_det_KeyDown)");
    bool tiene = false;
    // Checked before the question, so the user is not asked to confirm a delete that would be
    // refused.
    if (!ModCorrecciones::TieneLoQueElOtroNo(tipo, num, tipoOtro, numOtro, tiene)) {
        Mostrar_Error(ubicacion);
        return;
    }
    // The delete loses no dose: what the other person lacks is copied first.
    const auto rehusar = [&] {
        MsgBox(QStringLiteral("El usuario ") + tipo + QStringLiteral(" ") + num +
                   QStringLiteral(" tiene vacunas o contraindicaciones que el otro usuario no tiene. Cópielas primero "
                                  "con >> o <<."),
               Icono::Critico);
    };
    if (tiene) {
        rehusar();
        return;
    }
    // These flags date from when the group was loaded and only choose the wording of the question.
    // Whether the delete may go ahead is decided by TieneLoQueElOtroNo and again by
    // EliminarDuplicado.
    const bool dosis = fila == 0 ? logHistoria1 : logHistoria2, contras = fila == 0 ? logContra1 : logContra2;
    const QString pregunta =
        dosis && contras ? QStringLiteral("Este usuario tiene aplicaciones de vacunas y Contraindicaciones registradas. "
                                          "¿ Eliminar de todas maneras ?")
        : dosis          ? QStringLiteral("Este usuario tiene aplicaciones de vacunas registradas. ¿ Eliminar de todas "
                                          "maneras ?")
        : contras        ? QStringLiteral("Este usuario tiene contraindicaciones registradas. ¿ Eliminar de todas "
                                          "maneras ?")
                         : QStringLiteral("¿ Seguro de eliminar este usuario ?");
    if (MsgBox(pregunta, Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    // The delete checks again inside its transaction (a dose may have been recorded
    // for this person meanwhile) and has rolled back when it refuses or fails.
    switch (ModCorrecciones::EliminarDuplicado(tipo, num, tipoOtro, numOtro)) {
    case ModCorrecciones::EliminacionDuplicado::Eliminado:
        break;
    case ModCorrecciones::EliminacionDuplicado::TieneLoQueElOtroNo:
        rehusar();
        return;
    case ModCorrecciones::EliminacionDuplicado::Fallo:
        Mostrar_Error(ubicacion);
        return;
    }
    // Reached only when the delete reported Eliminado, so a refused or failed attempt leaves no
    // such entry.
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ELIMINO INFORMACION DEL USUARIO ") + tipo +
                                                 QStringLiteral(" ") + num + QStringLiteral(" POR DUPLICIDAD "));
    MsgBox(QStringLiteral("Usuario ") + tipo + QStringLiteral(" ") + num + QStringLiteral(" Eliminado exitosamente."),
           Icono::Informacion);
    MsgBox(kRecargar);
    InicializarGrids();
}

// Copies what one person has to the other, doses first and contraindications second, with a reload
// after each copy.
void frmDuplicidades::copiar(bool haciaLaDerecha)
{
    // The two persons as they stood when the button was pressed.
    const QString tipoO = haciaLaDerecha ? strTipoDoc1 : strTipoDoc2, numO = haciaLaDerecha ? strNumDoc1 : strNumDoc2;
    const QString tipoD = haciaLaDerecha ? strTipoDoc2 : strTipoDoc1, numD = haciaLaDerecha ? strNumDoc2 : strNumDoc1;
    // A reload empties the keys without disabling the two buttons, so this test is what stops a
    // press made before another group is chosen.
    if (numO.isEmpty() || numD.isEmpty())
        return;
    const QString destino = tipoD + QStringLiteral(" ") + numD;
    if (MsgBox(QStringLiteral("Toda la información del usuario ") + tipoO + QStringLiteral(" ") + numO +
                   QStringLiteral(" Se copiará al usuario ") + destino +
                   QStringLiteral("\n Las vacunas que NO tenga el usuario ") + destino +
                   QStringLiteral(" Se adicionaran,\n Las vacunas que SI tenga el usuario ") + destino +
                   QStringLiteral(" NO Se reemplazaran.\n \n¿Está seguro de copiar las vacunas ?"),
               Icono::Ninguno, Botones::SiNo) == Respuesta::Si) {
        if (!ModCorrecciones::Pasar_Vacunas(tipoO, numO, tipoD, numD))
            Mostrar_Error(QStringLiteral("frmDuplicidades(Pasar_Vacunas)"));
        MsgBox(kRecargar);
        // This empties the members that hold the pair. The contraindications below can still be
        // copied because the four keys were taken into local variables at the start.
        InicializarGrids();
    }
    if (!ModCorrecciones::Pasar_Contraindicaciones(tipoO, numO, tipoD, numD))
        Mostrar_Error(QStringLiteral("frmDuplicidades(Pasar_Contraindicaciones)"));
    MsgBox(kRecargar);
    InicializarGrids();
}

// Fills the report's data for the current user first, and opens the preview only if that worked,
// so the report is not run after a failed fill.
void frmDuplicidades::cmdImprimir_Click()
{
    const QString ubicacion = QStringLiteral("frmDuplicidades(cmdImprimir_click)");
    if (!ModCorrecciones::LlenarTmpDupli(gUsuario)) {
        Mostrar_Error(ubicacion);
        return;
    }
    MsgBox(QStringLiteral("Presione tecla para visualizar el reporte"));
    // Formulas 0 to 2 are cleared and then set one by one below. A formula added to this report
    // needs the cleared range extended with it.
    crpInforme.limpiarFormulas(0, 2);
    crpInforme.fijarFormula(0, ControlReporte::formulaVersion());
    crpInforme.fijarFormula(1, QStringLiteral("INSTITUCION = '") + gInstitucion + QStringLiteral("'"));
    crpInforme.fijarFormula(2, QStringLiteral("TITULO_FUENTE_DUPLICIDAD = 'DUPLICIDADES EN USUARIOS DE VACUNACION'"));
    crpInforme.fijarArchivo(gCarpetaReportes + QStringLiteral("\\rpDuplicidades.rpt"));
    crpInforme.fijarCadenaConexion(gCadenaConexion);
    crpInforme.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    // The preview gets this dialog as its parent argument, and a false result is reported under
    // the same location text as a failed fill.
    if (!crpInforme.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion);
}

}  // namespace vk
