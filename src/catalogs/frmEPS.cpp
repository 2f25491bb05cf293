/*
 * Keeps the insurers of a country and, in a second window, the regimes linked to one insurer. In
 * the first window CodPaisEPS is the country in force: the grid, the lookups, the writes and the
 * report go by it together with the code typed in the box. Leaving the code box or choosing a row
 * brings the stored name, and the save looks the code up again to decide between insert and
 * update. The regimes window is opened through a replaceable function and receives the country,
 * code and name of the insurer, which stay fixed while it is open.
 */
#include "frmEPS.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "NombresSql.h"
#include "ui_frmEPS.h"
#include "ui_frmRegimenesXEps.h"

#include <QTableWidget>

namespace vk {

namespace {

// Used by the constructor and by cargarGrid, so the headings are the same before and after a load.
// Column 0 must stay the code: filaElegida and cmdRegimen_Click read it from there.
const ColumnasGrid kColumnas{{QStringLiteral("Codigo"), 1000}, {QStringLiteral("Nombre"), 4500}};

// The rows that keep an insurer, in the order they are looked for, with the words of
// each refusal.
const QList<QPair<const char*, const char*>> kDependientes{
    {"tblRegimenXEps",
     "Esta administradora tiene regimenes asociados, primero debe eliminar los regímenes de esta"},
    {"tblPoblacion", "Esta administradora tiene registros de poblacion asociados, primero debe eliminar los "
                     "registros de poblacion de esta"},
    {"tblProgramacion", "Esta administradora tiene registros de programacion asociados, primero debe eliminar los "
                        "registros de programacion de esta"},
    {"tblUsuarios", "Esta administradora tiene usuarios asociados, primero debe cambiar la administradora de los "
                    "usuarios asociados a esta"},
    {"tblResumenVacXVac", "Esta administradora tiene resumenes mensuales de dosis aplicadas asociados, primero debe "
                          "eliminar los resumenes mensuales asociados a esta"}};

// Holds the function that opens the regimes window. It returns a reference to one static object,
// so a replacement made through establecerAbridorRegimenes serves every frmEPS. The default runs
// the window modally and comes back when it is closed.
frmEPS::AbridorRegimenes& abridorRegimenes()
{
    static frmEPS::AbridorRegimenes a = [](QWidget* padre, const QString& pais, const QString& codigo,
                                           const QString& nombre) {
        frmRegimenesXEps w(pais, codigo, nombre, padre);
        w.exec();
    };
    return a;
}

}  // namespace

// Prepares the controls, loads the initial country's insurers and then applies the user's rights
// to the three buttons.
frmEPS::frmEPS(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmEPS>())
{
    ui->setupUi(this);
    ui->cmbPaises->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui->cmbPaises->setMinimumContentsLength(25);
    prepararCajaNombre(ui->txtCodEPS, 6, QString());
    prepararCajaNombre(ui->txtNomEPS, 50, QString());
    instalarColoresFoco({ui->txtCodEPS, ui->txtNomEPS}, {ui->txtCodEPS, ui->txtNomEPS});
    // Closing the window also takes the focus from the code box. The flag avoids a lookup, and a
    // possible error message, while the window is going away.
    alPerderFoco(ui->txtCodEPS, [this] {
        if (!cerrando_)
            txtCodEPS_LostFocus();
    });
    prepararGrid(ui->grdEPS, kColumnas);
    // The click covers a row that is already current, and the change of cell covers movement with
    // the keyboard. When both arrive for one click the second only repeats the first.
    connect(ui->grdEPS, &QTableWidget::cellClicked, this, [this](int f) { filaElegida(f); });
    connect(ui->grdEPS, &QTableWidget::currentCellChanged, this, [this](int f) { filaElegida(f); });
    // The right is read when the key is pressed, not now: derechos_ gets its value further down.
    alSuprimirEnGrid(ui->grdEPS, [this] { return derechos_.eliminar; }, [this] { cmdEliminar_Click(); });
    connect(ui->cmbPaises, &QComboBox::activated, this, &frmEPS::paisElegido);
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmEPS::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmEPS::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmEPS::cmdImprimir_Click);
    connect(ui->cmdRegimen, &QPushButton::clicked, this, &frmEPS::cmdRegimen_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPaises);
    ui->cmbPaises->setCurrentIndex(ui->cmbPaises->findText(gNomPais));
    // Has to be set before cargarGrid, whose query takes it. It comes from the global and not from
    // the list, so the grid is loaded even when gNomPais is not found among the countries; in that
    // case saving still asks for one.
    CodPaisEPS = gCodPais;
    cargarGrid();
    derechos_ = aplicarDerechos(gOpcionMenu, this, ui->cmdGrabar, ui->cmdEliminar, ui->cmdImprimir,
                                QStringLiteral("frmEPS(Form_Load)"));
    gRegistroExiste = false;
}

// Covers a window destroyed without having passed through done().
frmEPS::~frmEPS()
{
    cerrando_ = true;
}

// Accepting and rejecting both end here. The flag goes up before the base class hides the window,
// since hiding it is what moves the focus.
void frmEPS::done(int r)
{
    cerrando_ = true;
    QDialog::done(r);
}

// Changes the opener for all the windows, also those already open. An empty function is accepted
// and makes cmdRegimen_Click open nothing.
void frmEPS::establecerAbridorRegimenes(AbridorRegimenes abridor)
{
    abridorRegimenes() = std::move(abridor);
}

// Changes the country in force and reloads the grid. The code and name boxes keep their text, and
// the next lookup searches that code in the new country.
void frmEPS::paisElegido()
{
    if (ui->cmbPaises->currentIndex() < 0)
        return;
    CodPaisEPS = ui->cmbPaises->currentData().toString();
    cargarGrid();
}

void frmEPS::cargarGrid()
{
    QTableWidget* g = ui->grdEPS;
    // Without this, replacing the rows would send currentCellChanged, and filaElegida would change
    // the boxes during the load.
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, kColumnas);
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodAdmin, strNomAdmin FROM tblEntidadesAdmin WHERE strCodPais = ? ORDER BY strNomAdmin"),
        {CodPaisEPS}, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmEPS(CargarGridEPS)"));
    g->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        ponerCelda(g, r, 0, filas[r].texto(u"strCodAdmin"));
        ponerCelda(g, r, 1, filas[r].texto(u"strNomAdmin"));
    }
    // Leaves no row current; cmdRegimen_Click depends on it to ask for a choice after each load.
    g->setCurrentCell(-1, -1);
}

// A row with a code fills both boxes and marks the record as existing; the lack of one clears the
// boxes and the mark.
void frmEPS::filaElegida(int fila)
{
    const QString codigo = textoCelda(ui->grdEPS, fila, 0);
    if (fila < 0 || codigo.isEmpty()) {
        gRegistroExiste = false;
        ui->txtCodEPS->clear();
        ui->txtNomEPS->clear();
        return;
    }
    gRegistroExiste = true;
    ui->txtCodEPS->setText(codigo);
    ui->txtNomEPS->setText(textoCelda(ui->grdEPS, fila, 1));
}

// Looks an insurer up by country and code. False means either that it is not there or that the
// query failed, so callers start ok at true and test it before they trust the answer. nombre may
// be null and is written only when the row is found.
bool frmEPS::existe(const QString& codigo, QString* nombre, bool* ok) const
{
    const auto f = BuscarDato(QStringLiteral("tblEntidadesAdmin"),
                              {{QStringLiteral("strCodPais"), CodPaisEPS}, {QStringLiteral("strCodAdmin"), codigo}}, ok);
    if (f && nombre)
        *nombre = f->texto(u"strNomAdmin");
    return f.has_value();
}

// Completes the name from the code typed. The mark is lowered first so that an empty code also
// leaves it false.
void frmEPS::txtCodEPS_LostFocus()
{
    gRegistroExiste = false;
    const QString codigo = ui->txtCodEPS->text().trimmed();
    if (codigo.isEmpty()) {
        ui->txtNomEPS->clear();
        return;
    }
    QString nombre;
    bool ok = true;
    gRegistroExiste = existe(codigo, &nombre, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmEPS(txtCodEPS_LostFocus)"));
    // A code that is not stored blanks the name, so for a new insurer the name is typed after the
    // code.
    ui->txtNomEPS->setText(gRegistroExiste ? nombre : QString());
}

void frmEPS::cmdGrabar_Click()
{
    // Repeated here because the method can also be reached without the button.
    if (!derechos_.grabar)
        return;
    // Shows the message and puts the focus on the control to be completed. It returns nothing,
    // which lets the checks below use it directly in their return.
    auto falta = [](QWidget* foco, const QString& texto) {
        MsgBox(texto, Icono::Critico);
        foco->setFocus();
    };
    const QString codigo = ui->txtCodEPS->text().trimmed();
    const QString nombre = ui->txtNomEPS->text().trimmed();
    if (ui->cmbPaises->currentIndex() < 0)
        return falta(ui->cmbPaises, QStringLiteral("Debe seleccionar el pais"));
    if (codigo.isEmpty())
        return falta(ui->txtCodEPS, QStringLiteral("Debe suministrar el codigo de la administradora"));
    if (nombre.isEmpty())
        return falta(ui->txtNomEPS, QStringLiteral("Debe suministrar el nombre de la administradora"));
    bool ok = true;
    // Asked of the table again and not taken from gRegistroExiste, a global that only reflects the
    // last row or focus change.
    const bool guardada = existe(codigo, nullptr, &ok);
    // After a failed query guardada is false as well; without this exit a stored insurer would be
    // sent as an insert.
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmEPS(cmdGrabar_Click)"));
    AvisosModulo avisos;
    const ResultadoEscritura r =
        ActualizarEPS(CodPaisEPS, codigo, nombre, guardada ? kOpcionModificar : kOpcionIngresar, avisos);
    MostrarAvisos(avisos);
    if (r != ResultadoEscritura::Hecha)
        return;  // what was typed stays
    ui->txtCodEPS->clear();
    ui->txtNomEPS->clear();
    cargarGrid();
    // Back to the code box, ready for the next insurer.
    ui->txtCodEPS->setFocus();
}

// Deletes the insurer in the code box, whether it was typed or came from a row. The steps are the
// lookup, a check of dependent rows, the question, and then the same check and the delete within
// one transaction.
void frmEPS::cmdEliminar_Click()
{
    if (!derechos_.eliminar)
        return;
    if (ui->cmbPaises->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar el pais"), Icono::Critico);
        ui->cmbPaises->setFocus();
        return;
    }
    const QString codigo = ui->txtCodEPS->text().trimmed();
    // The insurer named in the box now, looked up again.
    bool ok = true;
    // With an empty code the query is skipped and ok stays true, so the user gets the request to
    // select an insurer and not an error.
    gRegistroExiste = !codigo.isEmpty() && existe(codigo, nullptr, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmEPS(cmdEliminar_Click)"));
    if (!gRegistroExiste) {
        MsgBox(QStringLiteral("Debe seleccionar la Administradora que desea eliminar"), Icono::Critico);
        ui->txtCodEPS->setFocus();
        return;
    }
    // Rows that still name the insurer refuse the delete: looked at before the question,
    // and again, with the delete, inside the transaction (the question is never asked
    // with one open). A refusal met inside it is shown once it is rolled back.
    const auto sinDependientes = [&]() {
        // Stops at the first table that holds a row, so one reason is given at a time, in the
        // order of the list. It returns false for a dependent row and for a failed query alike,
        // having reported it already; the callers only have to leave.
        for (const auto& [tabla, mensaje] : kDependientes) {
            // A table this installation does not have yet holds nothing of the insurer.
            const auto t = tablaRegistrada(QLatin1String(tabla));
            if (!t) {
                // The failed search for the table leaves its error recorded; it is cleared so that
                // it does not surface in a later message.
                Err().limpiar();
                continue;
            }
            // A table name cannot be a bound parameter, so it is placed in the text, taken from
            // the registry's answer; the code goes as a parameter. One row is enough to refuse,
            // hence the limit.
            const Filas f = gConexion.consultar(
                QStringLiteral("SELECT strCodAdmin FROM %1 WHERE strCodAdmin = ? LIMIT 1").arg(*t), {codigo}, &ok);
            if (!ok) {
                Mostrar_Error(QStringLiteral("frmEPS(cmdEliminar_Click)"));
                return false;
            }
            if (!f.isEmpty()) {
                Avisar(QString::fromUtf8(mensaje), Icono::Critico);
                return false;
            }
        }
        return true;
    };
    // First pass, outside a transaction: it spares the user a question whose answer could not be
    // carried out.
    if (!sinDependientes())
        return;
    if (MsgBox(QStringLiteral("Esta seguro de eliminar esta administradora ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    Transaccion tx;
    // Second pass: catches rows that were added while the question was on the screen. Returning
    // from here leaves the transaction unconfirmed.
    if (!sinDependientes())
        return;
    // The delete's message comes once it is committed.
    AvisosModulo avisos;
    if (ActualizarEPS(CodPaisEPS, codigo, ui->txtNomEPS->text().trimmed(), kOpcionEliminar, avisos) !=
        ResultadoEscritura::Hecha)
        return;
    // The grid and the boxes are touched only after the commit, so if it fails they still show the
    // insurer.
    if (!tx.confirmar())
        return Mostrar_Error(QStringLiteral("frmEPS(cmdEliminar_Click)"));
    MostrarAvisos(avisos);
    cargarGrid();
    ui->txtCodEPS->clear();
    ui->txtNomEPS->clear();
}

void frmEPS::cmdImprimir_Click()
{
    if (!derechos_.imprimir)
        return;
    using namespace reportes;
    prepararInforme(crpInforme_, QStringLiteral("rpEPS.rpt"));
    // The report follows the country in force, like the grid; with no country code the filter is
    // left out.
    if (!CodPaisEPS.isEmpty())
        crpInforme_.seleccion().agregar(
            igual(campo(QStringLiteral("tblEntidadesAdmin"), QStringLiteral("strCodPais")), texto(CodPaisEPS)));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmEPS(cmdimprimir_click)"));
}

void frmEPS::cmdRegimen_Click()
{
    const QString codigo = ui->txtCodEPS->text().trimmed();
    // Asks for a code in the box and also for a current row in the grid. A load leaves no row
    // current, so typing a code is not enough to open the regimes.
    if (codigo.isEmpty() || textoCelda(ui->grdEPS, ui->grdEPS->currentRow(), 0).isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar la administradora "), Icono::Critico);
        ui->grdEPS->setFocus();
        return;
    }
    if (abridorRegimenes())
        abridorRegimenes()(this, CodPaisEPS, codigo, ui->txtNomEPS->text().trimmed());
}

// ------------------------------------------------------------------ regimes

const QStringList& frmRegimenesXEps::sinSubsidiado()
{
    // Insurer codes that frmRegimenesXEps::cmdGrabar_Click refuses to link to regime "2". The list
    // is built on first use and shared from then on.
    static const QStringList l{QStringLiteral("EPS003"), QStringLiteral("EPS002"), QStringLiteral("EPS009"),
                               QStringLiteral("EPS014"), QStringLiteral("EPS016"), QStringLiteral("EPS026"),
                               QStringLiteral("EPS033")};
    return l;
}

// Keeps the country and code of the insurer for its queries; the name is only added to the end of
// the window title.
frmRegimenesXEps::frmRegimenesXEps(const QString& codPais, const QString& codAdmin, const QString& nomAdmin,
                                   QWidget* padre)
    : QDialog(padre), ui(std::make_unique<Ui::frmRegimenesXEps>()), CodPaisAdmin(codPais), CodAdmin(codAdmin)
{
    ui->setupUi(this);
    setWindowTitle(windowTitle() + nomAdmin);
    ui->cmbRegimenes->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui->cmbRegimenes->setMinimumContentsLength(25);
    prepararGrid(ui->grdRegimenes, {{QStringLiteral("Régimen"), 4500}});
    connect(ui->grdRegimenes, &QTableWidget::currentCellChanged, this,
            [this] { ResaltarFilaGrid(ui->grdRegimenes); });
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmRegimenesXEps::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmRegimenesXEps::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmRegimenesXEps::cmdImprimir_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    cargarRegimenes();
    cargarGrid();
}

frmRegimenesXEps::~frmRegimenesXEps() = default;

void frmRegimenesXEps::cargarRegimenes()
{
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                ui->cmbRegimenes);
}

// Lists the regimes linked to the insurer, by name. The inner join leaves out a link whose regime
// is not in tblTiposUsuario.
void frmRegimenesXEps::cargarGrid()
{
    QTableWidget* g = ui->grdRegimenes;
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, {{QStringLiteral("Régimen"), 4500}});
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT t.strCodTipoUsr, t.strNomTipoUsr FROM tblTiposUsuario t INNER JOIN tblRegimenXEps r "
                       "ON r.strCodTipoUsr = t.strCodTipoUsr WHERE r.strCodPais = ? AND r.strCodAdmin = ? "
                       "ORDER BY t.strNomTipoUsr"),
        {CodPaisAdmin, CodAdmin}, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmRegimenesXEps(CargarGridRegimenes)"));
    g->setRowCount(int(filas.size()));
    // The cell shows the name and carries the regime code as its data, which cmdEliminar_Click
    // uses as the key.
    for (int r = 0; r < filas.size(); ++r)
        ponerCelda(g, r, 0, filas[r].texto(u"strNomTipoUsr"), filas[r].texto(u"strCodTipoUsr"));
    g->setCurrentCell(-1, -1);
}

// Links the chosen regime to the insurer. The checks that need no query come first, and the
// transaction opens only when they pass.
void frmRegimenesXEps::cmdGrabar_Click()
{
    if (ui->cmbRegimenes->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar el regimen"), Icono::Critico);
        ui->cmbRegimenes->setFocus();
        return;
    }
    const QString regimen = ui->cmbRegimenes->currentData().toString();
    // "EPS003" with regime "2" stops here, while "EPS003" with another regime, or a code outside
    // the list with "2", goes on to the duplicate test.
    if (sinSubsidiado().contains(CodAdmin) && regimen == QLatin1String("2")) {
        MsgBox(QStringLiteral("Esta administradora no debe asociarse al regímen Subsidiado, porque ya existe la "
                              "administradora relacionada "),
               Icono::Critico);
        ui->cmbRegimenes->setFocus();
        return;
    }
    // The duplicate test and the insert see the same rows.
    Transaccion tx;
    bool ok = true;
    const Filas f = gConexion.consultar(QStringLiteral("SELECT strCodPais FROM tblRegimenXEps WHERE strCodPais = ? AND "
                                                       "strCodAdmin = ? AND strCodTipoUsr = ?"),
                                        {CodPaisAdmin, CodAdmin, regimen}, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmRegimenesXEps(cmdGrabar_Click)"));
    if (!f.isEmpty()) {
        // The transaction is still open here, so the notice goes through Avisar and not through
        // MsgBox. Nothing has been written, and the return ends the transaction without a commit.
        Avisar(QStringLiteral("Este regimen ya está asociado a la administradora seleccionada"), Icono::Critico);
        ui->cmbRegimenes->setFocus();
        return;
    }
    // The commit is tried only if the insert worked; a failure of either one gives the same error
    // and skips the success message.
    if (!gConexion.ejecutar(
            QStringLiteral("INSERT INTO tblRegimenXEps (strCodPais, strCodAdmin, strCodTipoUsr) VALUES (?, ?, ?)"),
            {CodPaisAdmin, CodAdmin, regimen}) ||
        !tx.confirmar())
        return Mostrar_Error(QStringLiteral("frmRegimenesXEps(cmdGrabar_Click)"));
    MsgBox(QStringLiteral("Regimen asociado exitosamente a la administradora"), Icono::Informacion);
    cargarRegimenes();
    cargarGrid();
}

void frmRegimenesXEps::cmdEliminar_Click()
{
    QTableWidget* g = ui->grdRegimenes;
    // The regime removed is the one of the row chosen in the grid.
    const QString regimen = datoCelda(g, g->currentRow(), 0).toString();
    // With no row chosen it does nothing; the list of regimes above the grid does not count as a
    // choice for deleting.
    if (g->currentRow() < 0 || regimen.isEmpty())
        return;
    if (MsgBox(QStringLiteral("Está seguro de eliminar este regimen ?"), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    // The three columns together identify the link, so the other regimes of the insurer stay. It
    // is a single statement, with no check before it that would have to share a transaction.
    if (!gConexion.ejecutar(
            QStringLiteral("DELETE FROM tblRegimenXEps WHERE strCodPais = ? AND strCodAdmin = ? AND strCodTipoUsr = ?"),
            {CodPaisAdmin, CodAdmin, regimen}))
        return Mostrar_Error(QStringLiteral("frmRegimenesXEps(cmdEliminar_Click)"));
    MsgBox(QStringLiteral("Régimen eliminado exitosamente de la Administradora actual"), Icono::Informacion);
    cargarRegimenes();
    cargarGrid();
}

void frmRegimenesXEps::cmdImprimir_Click()
{
    MsgBox(QStringLiteral("Proceso en desarrollo"), Icono::Informacion);
}

}  // namespace vk
