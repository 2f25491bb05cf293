// The search window of the vaccination window.
#include "frmBuscarUsr.h"
#include "ui_frmBuscarUsr.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "BusquedaUsuarios.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "Rutas.h"
#include "frmReemplazar.h"
#include "frmUsuarios.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QProgressBar>

namespace vk {

namespace bu = ModBusquedaUsr;

namespace {

const QString kUbicacionBuscar = QStringLiteral("frmBuscarUsr(cmdBuscar_click)");

void critico(const QString& texto)
{
    MsgBox(texto, Icono::Critico);
}

// Pads a single character with a zero: "7" becomes "07", while "12" and an empty text come back
// unchanged.
QString dosDigitos(const QString& s)
{
    return s.size() == 1 ? QStringLiteral("0") + s : s;
}

// Names: upper case, "*" refused.
class FiltroNombres : public QObject {
public:
    // The box is the filter's parent, so the filter is destroyed with it and callers need not keep
    // the pointer.
    explicit FiltroNombres(QLineEdit* caja) : QObject(caja) { caja->installEventFilter(this); }

protected:
    // Returning true swallows the key before the box sees it; returning false lets the box handle
    // it as usual.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Keys without printable text, such as arrows, Backspace and Enter, and Ctrl or Alt
        // shortcuts go through untouched, so editing and pasting keep working.
        if (k->text().isEmpty() || k->text().at(0).unicode() < 32 ||
            (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const QChar c = k->text().at(0);
        if (c == QLatin1Char('*'))
            return true;
        if (c.isLower()) {
            // The lower-case key is replaced by a new event carrying the upper-case text. That
            // event passes through this same filter, where its character is no longer lower case,
            // and so reaches the box.
            QKeyEvent mayuscula(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper());
            QCoreApplication::sendEvent(o, &mayuscula);
            return true;
        }
        return false;
    }
};

// The grid's columns: the 34 of the search; only the first nine are shown.
const bu::TextosBusqueda textos(const Ui::frmBuscarUsr& ui)
{
    // The result is a snapshot: a box changed afterwards is not reflected, so a caller that edits
    // a box must call this again. No selected document type gives an empty text.
    bu::TextosBusqueda t;
    t.apellidos = ui.txtApellidos->text();
    t.nombres = ui.txtNombres->text();
    t.documento = ui.txtDoc->text();
    t.dia = ui.txtDia_Nac->text();
    t.mes = ui.txtMes_Nac->text();
    t.ano = ui.txtAno_Nac->text();
    t.tipoMostrado = ui.cmbTipoDoc->currentIndex() >= 0 ? ui.cmbTipoDoc->currentText() : QString();
    return t;
}

// Holds the wait cursor and the busy bar for the length of a scope, so an early return from the
// search also restores both.
class EsperaBusqueda {
public:
    explicit EsperaBusqueda(QProgressBar* b) : barra_(b)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        barra_->show();
        // The query that follows blocks the window, so the bar has to be painted first. User input
        // is left out of this round of events, which keeps a second click from starting another
        // search here. When the call returns false, the bar is repainted directly.
        if (!procesarEventosFueraDeTransaccion(QEventLoop::ExcludeUserInputEvents))
            repintarAhora(barra_);
    }
    ~EsperaBusqueda()
    {
        barra_->hide();
        QApplication::restoreOverrideCursor();
    }

private:
    QProgressBar* barra_;
};

}  // namespace

frmBuscarUsr::frmBuscarUsr(frmUsuarios* vacunacion, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmBuscarUsr>()), vacunacion_(vacunacion)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // A busy bar while a search runs.
    Animation1 = new QProgressBar(this);
    Animation1->setObjectName(QStringLiteral("Animation1"));
    // A minimum and maximum of 0 put a QProgressBar in its busy mode, since the length of a query
    // is not known beforehand.
    Animation1->setRange(0, 0);
    Animation1->setTextVisible(false);
    Animation1->setMaximumWidth(160);
    Animation1->hide();
    ui->layRegs->insertWidget(0, Animation1);

    QFont negrita = ui->txtDia_Nac->font();
    negrita.setBold(true);
    for (QLineEdit* c : {ui->txtDia_Nac, ui->txtMes_Nac, ui->txtAno_Nac, ui->txtRegs})
        c->setFont(negrita);
    // The widths are measured after the bold font is set, because bold digits can be wider. Four
    // zeros plus 16 pixels leave room for two digits and the frame.
    for (QLineEdit* c : {ui->txtDia_Nac, ui->txtMes_Nac})
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    ui->txtAno_Nac->setFixedWidth(ui->txtAno_Nac->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    ui->txtRegs->setFixedWidth(ui->txtRegs->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    ui->Label10->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    // The instruction takes the room the buttons leave, on as many lines as it needs.
    ui->layPie->setStretch(0, 1);
    ui->Label10->setMinimumHeight(ui->Label10->fontMetrics().lineSpacing() * 4);
    // The window's own size (12210 by 8325 twips) is also its least.
    setMinimumSize(814, 555);
    // Enter in a box runs the search. The other buttons lose autoDefault because QDialog would
    // otherwise make one of them the default as soon as it took the focus.
    ui->cmdBuscar->setDefault(true);
    ui->cmdBuscar->setAutoDefault(true);
    for (QPushButton* b : {ui->cmdReemplazar, ui->cmdImprimir, ui->cmdCancelar})
        b->setAutoDefault(false);

    new FiltroNombres(ui->txtApellidos);
    new FiltroNombres(ui->txtNombres);
    for (QLineEdit* c : {ui->txtDoc, ui->txtDia_Nac, ui->txtMes_Nac, ui->txtAno_Nac})
        instalarReglaTeclas(c, ReglaTeclas::DigitosYMenos);
    // A full date box moves the focus on.
    const auto avanzar = [](QLineEdit* caja, QWidget* siguiente) {
        // textEdited fires for the user's typing and not for setText, so padding or clearing a
        // date box from code does not move the focus.
        QObject::connect(caja, &QLineEdit::textEdited, caja, [caja, siguiente](const QString& t) {
            if (t.size() >= caja->maxLength())
                siguiente->setFocus(Qt::TabFocusReason);
        });
    };
    avanzar(ui->txtDia_Nac, ui->txtMes_Nac);
    avanzar(ui->txtMes_Nac, ui->txtAno_Nac);
    avanzar(ui->txtAno_Nac, ui->cmdBuscar);

    const QList<QWidget*> criterios{ui->txtApellidos, ui->txtNombres, ui->txtDoc,    ui->txtDia_Nac,
                                    ui->txtMes_Nac,   ui->txtAno_Nac,  ui->cmbTipoDoc};
    instalarColoresFoco(criterios, criterios);
    // Entering a criterion empties the others, which is how the window keeps to one criterion at a
    // time.
    for (QWidget* c : criterios)
        alTomarFoco(c, [this, c] { criterioTomaFoco(c); });
    // Leaving the box with text in it records the criterion; cmdBuscar_Click decides it again from
    // the boxes before searching.
    alPerderFoco(ui->txtApellidos, [this] {
        if (!ui->txtApellidos->text().isEmpty())
            CriterioBusqueda = bu::kApellidos;
    });
    alPerderFoco(ui->txtDoc, [this] {
        if (!ui->txtDoc->text().isEmpty())
            CriterioBusqueda = bu::kDocumento;
    });
    alPerderFoco(ui->txtDia_Nac, [this] { comprobarDia(); });
    alPerderFoco(ui->txtMes_Nac, [this] { comprobarMes(); });
    alPerderFoco(ui->txtAno_Nac, [this] { comprobarAno(); });
    alPerderFoco(ui->cmbTipoDoc, [this] { cmbTipoDoc_LostFocus(); });
    // Choosing an item fetches its code at once, without waiting for the list to lose the focus.
    connect(ui->cmbTipoDoc, qOverload<int>(&QComboBox::activated), this, [this](int) { cmbTipoDoc_LostFocus(); });

    connect(ui->cmdBuscar, &QPushButton::clicked, this, &frmBuscarUsr::cmdBuscar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmBuscarUsr::cmdImprimir_Click);
    connect(ui->cmdReemplazar, &QPushButton::clicked, this, &frmBuscarUsr::cmdReemplazar_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->grdUsuarios, &QTableWidget::cellDoubleClicked, this, [this](int, int) { grdUsuarios_DblClick(); });
    // The grid would consume the "S" key itself, so the dialog listens to the grid's events and
    // handles the key in eventFilter.
    ui->grdUsuarios->installEventFilter(this);

    // The grid is prepared here before anything else touches its header items, which TitulosGrid
    // dereferences without a test.
    LimpiarGrid();
    CargarTipos();
    ui->lblRegs->hide();
    ui->txtRegs->hide();
    ui->cmdImprimir->setEnabled(false);
    ui->txtApellidos->setFocus(Qt::OtherFocusReason);
}

frmBuscarUsr::~frmBuscarUsr() = default;

void frmBuscarUsr::CargarTipos()
{
    // The combo's signals stay blocked while it is refilled, so no slot reacts to the passing
    // selections.
    const QSignalBlocker b(ui->cmbTipoDoc);
    CargarCombo(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strCodTipoId"),
                QStringLiteral("strDescripcion"), ui->cmbTipoDoc);
    // Index -1 means that no type is chosen, the state that textos and cmbTipoDoc_LostFocus test
    // for.
    ui->cmbTipoDoc->setCurrentIndex(-1);
}

void frmBuscarUsr::TitulosGrid()
{
    QTableWidget* g = ui->grdUsuarios;
    const QStringList titulos{QStringLiteral("1°Apellido"), QStringLiteral("2°Apellido"), QStringLiteral("1°Nombre"),
                              QStringLiteral("2°Nombre"),   QStringLiteral("Tipo Doc"),   QStringLiteral("Documento"),
                              QStringLiteral("Edad"),       QString()};
    // Needs the header items to exist already. Eight titles cover columns 0 to 7; the ninth column
    // gets its title from cmdBuscar_Click after a search.
    for (int i = 0; i < titulos.size(); ++i)
        g->horizontalHeaderItem(i)->setText(titulos[i]);
    // Columns from index 9 on stay in the grid but hidden: grdUsuarios_DblClick still reads them
    // to load the person.
    for (int i = 9; i < g->columnCount(); ++i)
        g->setColumnHidden(i, true);
}

void frmBuscarUsr::LimpiarGrid()
{
    ColumnasGrid columnas;
    const QList<int> anchos{1600, 1600, 1600, 1600, 800, 1600, 500, 800, 1000};
    // There is one column per search column. The first nine have a width of their own and the rest
    // get 0: index 8 takes 1000, index 9 takes 0.
    for (int i = 0; i < bu::ColumnasBusqueda().size(); ++i)
        columnas.append({QString(), i < anchos.size() ? anchos[i] : 0});
    prepararGrid(ui->grdUsuarios, columnas);
    // One blank row remains in a cleared grid, so code that walks the rows has to tell it from a
    // person.
    ui->grdUsuarios->setRowCount(1);
    TitulosGrid();
}

void frmBuscarUsr::criterioTomaFoco(QWidget* control)
{
    // While results are being written, a focus change must not empty the grid or the criterion
    // that produced them.
    if (buscando_)
        return;
    CodTipoIdBusqueda.clear();
    // The three date boxes count as one criterion: entering the month clears surnames, names and
    // document but keeps the day and the year.
    const bool fecha = control == ui->txtDia_Nac || control == ui->txtMes_Nac || control == ui->txtAno_Nac;
    QList<QLineEdit*> vaciar;
    if (control != ui->txtApellidos)
        vaciar << ui->txtApellidos;
    if (control != ui->txtNombres)
        vaciar << ui->txtNombres;
    if (control != ui->txtDoc)
        vaciar << ui->txtDoc;
    if (!fecha)
        vaciar << ui->txtDia_Nac << ui->txtMes_Nac << ui->txtAno_Nac;
    for (QLineEdit* c : vaciar)
        c->clear();
    // Reloading the types also drops the selected one, whichever control took the focus, in step
    // with the code cleared above.
    CargarTipos();
    LimpiarGrid();
    ui->lblRegs->hide();
    ui->txtRegs->hide();
    // A cleared list has nothing to print.
    ui->cmdImprimir->setEnabled(false);
}

bool frmBuscarUsr::comprobarDia()
{
    QLineEdit* c = ui->txtDia_Nac;
    // An empty day is valid, since a search may use only part of a date; DecidirCriterio works out
    // which parts count.
    if (c->text().isEmpty())
        return true;
    c->setText(dosDigitos(c->text()));
    // The key rule also lets a minus through, so the text may fail to convert or be negative; both
    // are refused. "0" is padded to "00", read as 0 and refused too.
    const std::optional<int> v = enteroDeCaja(c->text());
    if (!v || *v < 1 || *v > 31) {
        critico(QStringLiteral("El dia debe estar entre 1 y 31"));
        c->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool frmBuscarUsr::comprobarMes()
{
    QLineEdit* c = ui->txtMes_Nac;
    if (c->text().isEmpty())
        return true;
    c->setText(dosDigitos(c->text()));
    const std::optional<int> v = enteroDeCaja(c->text());
    // Same steps as for the day: "3" becomes "03" and passes, "13" is refused and the focus
    // returns to the box.
    if (!v || *v < 1 || *v > 12) {
        critico(QStringLiteral("El Mes debe estar entre 1 y 12"));
        c->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool frmBuscarUsr::comprobarAno()
{
    QLineEdit* c = ui->txtAno_Nac;
    if (c->text().isEmpty())
        return true;
    const std::optional<int> v = enteroDeCaja(c->text());
    // Length and value are both tested: "85" is too short, while "-123" has four characters but is
    // negative. The year is not padded, as a short one would be ambiguous.
    if (c->text().size() < 4 || !v || *v < 0) {
        critico(QStringLiteral("El año de nacimiento debe contener cuatro digitos"));
        c->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The limit is the workstation's current year, which is itself accepted.
    if (*v > QDate::currentDate().year()) {
        critico(QStringLiteral("El año de Nacimiento debe ser menor o igual al año Actual"));
        c->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmBuscarUsr::cmbTipoDoc_LostFocus()
{
    if (ui->cmbTipoDoc->currentIndex() < 0)
        return;
    // The list shows descriptions but the query needs the code, so it is looked up by the text
    // shown. Without a selection the earlier code is left alone.
    CodTipoIdBusqueda = TraerCodigo(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strCodTipoId"),
                                    {{QStringLiteral("strDescripcion"), ui->cmbTipoDoc->currentText()}});
}

// Decides the criterion from the boxes, validates it, builds the query, runs it and fills the
// grid. Each refusal returns before the grid is touched, so the previous list stays on screen.
void frmBuscarUsr::cmdBuscar_Click()
{
    // Enter fires no focus event: the checks of the boxes run again here, on what
    // they hold now.
    for (QLineEdit* c : {ui->txtDia_Nac, ui->txtMes_Nac})
        c->setText(dosDigitos(c->text()));
    bu::TextosBusqueda t = textos(*ui);
    bool silencio = false;
    // A silent refusal returns before CriterioBusqueda is assigned, so the criterion of the last
    // search survives for the report heading.
    const int criterio = bu::DecidirCriterio(t, &silencio);
    if (silencio)
        return;
    CriterioBusqueda = criterio;
    if (criterio == bu::kNinguno)
        return;
    // The range test relies on the date criteria having consecutive constants from kFechaCompleta
    // to kAno. The checks stop at the first one that fails, so a single message appears.
    if (criterio >= bu::kFechaCompleta && criterio <= bu::kAno &&
        !(comprobarDia() && comprobarMes() && comprobarAno()))
        return;
    // The type's code must be current before the query is built, and Enter may arrive without the
    // list having lost the focus.
    if (criterio == bu::kTipoDocumento)
        cmbTipoDoc_LostFocus();

    // "*" alone lists every person, after the question.
    bool todos = false;
    if (criterio == bu::kApellidos || criterio == bu::kNombres) {
        QLineEdit* caja = criterio == bu::kApellidos ? ui->txtApellidos : ui->txtNombres;
        if (caja->text() == QLatin1String("*")) {
            if (MsgBox(QStringLiteral("La búsqueda de todos los usuarios en la base de datos puede tardar MUCHO. Esto "
                                      "se encuentra en proporción directa con la configuración de su computador y con "
                                      "el número de usuarios registrados. ¿Desea ejecutar la búsqueda?"),
                       Icono::Ninguno, Botones::SiNo) != Respuesta::Si) {
                ui->txtApellidos->clear();
                return;
            }
            todos = true;
        } else {
            // Surrounding spaces would become part of the search text. The snapshot was taken
            // before the trim, so it has to be taken again.
            caja->setText(caja->text().trimmed());
            t = textos(*ui);
        }
    }
    const bu::ConsultaBusqueda c = bu::ArmarConsultaBusqueda(criterio, t, CodTipoIdBusqueda, todos, Dialecto::de());
    // An empty statement means there is nothing to run for these texts; the search ends without a
    // message.
    if (c.sql.isEmpty()) {
        ui->txtApellidos->clear();
        return;
    }
    Filas filas;
    {
        // The inner block ends the wait as soon as the query has returned, before the grid is
        // filled and before the message about an empty result.
        EsperaBusqueda espera(Animation1);
        bool ok = true;
        filas = gConexion.consultar(c.sql, c.valores, &ok);
        if (!ok) {
            Mostrar_Error(QStringLiteral("frmBuscarUsr(InicieConjuntoDeRegistros)"));
            ui->txtApellidos->clear();
            return;
        }
    }
    // From here until the grid is complete, criterioTomaFoco returns at once and cannot clear what
    // is being written.
    buscando_ = true;
    QTableWidget* g = ui->grdUsuarios;
    // Painting is suspended so that a long list does not redraw cell by cell; it must be turned on
    // again below or the grid stays frozen.
    g->setUpdatesEnabled(false);
    LimpiarGrid();
    g->setRowCount(int(filas.size()));
    // An empty value shows empty on both engines (a null number is no 0).
    for (int f = 0; f < filas.size(); ++f)
        for (int k = 0; k < filas[f].columnas(); ++k) {
            const QVariant& v = filas[f].valores()[k];
            ponerCelda(g, f, k, v.isNull() ? QString() : v.toString());
        }
    TitulosGrid();
    // Written after TitulosGrid, which sets this ninth header to nothing only through
    // LimpiarGrid's preparation and does not name it itself.
    g->horizontalHeaderItem(8)->setText(QStringLiteral("FechaNac"));
    g->setUpdatesEnabled(true);
    buscando_ = false;
    if (filas.isEmpty()) {
        ui->cmdImprimir->setEnabled(false);
        MsgBox(QStringLiteral("No existen usuarios con este criterio"), Icono::Informacion);
        ui->txtApellidos->setFocus(Qt::OtherFocusReason);
        // Called directly because setFocus raises no focus event when the box already has the
        // focus. It spares the surnames box, which is therefore cleared separately on the next
        // line.
        criterioTomaFoco(ui->txtApellidos);
        ui->txtApellidos->clear();
        ui->lblRegs->hide();
        ui->txtRegs->hide();
        return;
    }
    ui->cmdImprimir->setEnabled(true);
    ui->txtRegs->setText(QString::number(filas.size()));
    ui->lblRegs->show();
    ui->txtRegs->show();
    // Making the first person current lets "S" load that person straight from the keyboard.
    g->setCurrentCell(0, 0);
    g->setFocus(Qt::OtherFocusReason);
}

void frmBuscarUsr::grdUsuarios_DblClick()
{
    QTableWidget* g = ui->grdUsuarios;
    const int fila = g->currentRow();
    // Row -1 means the grid has no current cell, and without a vaccination window there is nobody
    // to receive the person.
    if (fila < 0 || !vacunacion_)
        return;
    QStringList celdas;
    // Hidden columns are included and the order is that of the search query, so the receiver
    // depends on the column positions.
    for (int k = 0; k < g->columnCount(); ++k)
        celdas << textoCelda(g, fila, k);
    // The window closes only when the person was really loaded; with another outcome it stays open
    // for a different choice.
    if (vacunacion_->CargarUsuarioBuscado(celdas) == frmUsuarios::CargaBuscado::Cargado)
        accept();
}

bool frmBuscarUsr::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->grdUsuarios && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Shift is allowed, so "s" and "S" both work. Consuming the key also keeps the table's own
        // type-ahead search from moving the current row.
        if (k->key() == Qt::Key_S && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            grdUsuarios_DblClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmBuscarUsr::keyPressEvent(QKeyEvent* e)
{
    // Esc presses "&Imprimir" (when it can be pressed), not "&Cerrar".
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Accepting and returning here keeps the key from QDialog, which would close the window on
        // Esc.
        e->accept();
        if (ui->cmdImprimir->isEnabled())
            ui->cmdImprimir->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmBuscarUsr::cmdReemplazar_Click()
{
    TitulosGrid();
    frmReemplazar r(this);
    r.exec();
}

// The report reads a database table, not the grid: the rows are saved under the current user, the
// preview runs on them, and they are deleted again whether or not the user agrees to see it.
void frmBuscarUsr::cmdImprimir_Click()
{
    const QString ubicacion = QStringLiteral("frmBuscarUsr(cmdImprimir_click)");
    QTableWidget* g = ui->grdUsuarios;
    QList<bu::FilaReporteBusqueda> filas;
    for (int f = 0; f < g->rowCount(); ++f) {
        bu::FilaReporteBusqueda r;
        r.apellido1 = textoCelda(g, f, 0);
        r.apellido2 = textoCelda(g, f, 1);
        r.nombre1 = textoCelda(g, f, 2);
        r.nombre2 = textoCelda(g, f, 3);
        r.tipoId = textoCelda(g, f, 4);
        r.numDoc = textoCelda(g, f, 5);
        r.edad = textoCelda(g, f, 6);
        r.unidad = textoCelda(g, f, 7);
        r.fechaNac = textoCelda(g, f, 8);
        // A cleared grid's empty row is nobody.
        if (!r.numDoc.isEmpty())
            filas.append(r);
    }
    if (filas.isEmpty())
        return;
    if (!bu::GrabarBusquedaUsrs(filas, gUsuario)) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (MsgBox(QStringLiteral("Está seguro de visualizar el reporte?"), Icono::Ninguno, Botones::SiNo) ==
        Respuesta::Si) {
        using namespace reportes;
        ControlReporte& c = crpInforme;
        const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
        // The report control is a member reused between prints, so formulas and selection of the
        // previous run are emptied first.
        c.limpiarFormulas(0, 9);
        c.seleccion().limpiar();
        c.fijarFormula(0, ControlReporte::formulaVersion());
        c.fijarFormula(1, QStringLiteral("INSTITUCION= '") + gInstitucion + QLatin1Char('\''));
        const QString criterio = bu::FormulaCriterio(CriterioBusqueda, textos(*ui));
        if (!criterio.isEmpty())
            c.fijarFormula(2, criterio);
        // The work table can hold rows of several users, so the selection keeps this user's rows
        // alone.
        c.seleccion().fijar(igual(campo(QStringLiteral("rpt_BusquedaUsrs"), QStringLiteral("strGUI")), texto(gUsuario)));
        c.fijarArchivo(unirRuta(unirRuta(carpetaRecursos(), carpeta), QStringLiteral("rpBusquedaUsrs.rpt")));
        c.fijarCadenaConexion(gCadenaConexion);
        c.fijarUsuario(gUsuario);
        c.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
        const bool ok = c.ejecutar(ControlReporte::kAccionVistaPrevia, this);
        // The deletion is done before the results are tested, so a failed preview still removes
        // its rows. Either failure is reported once.
        const bool borrado = bu::BorrarBusquedaUsrs(gUsuario);
        if (!ok || !borrado)
            Mostrar_Error(ubicacion);
        return;
    }
    // The rows were saved before the question was asked, so a refusal has to delete them as well.
    if (!bu::BorrarBusquedaUsrs(gUsuario))
        Mostrar_Error(ubicacion);
}

void instalarBusquedaUsuarios()
{
    // The vaccination window is passed twice, as the receiver of the chosen person and as the
    // parent. The dialog lives on the stack and is gone when exec returns.
    establecerAbridorVacunacion(Companera::Buscar, [](frmUsuarios& w) {
        frmBuscarUsr b(&w, &w);
        b.exec();
    });
}

}  // namespace vk
