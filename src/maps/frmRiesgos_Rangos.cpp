/*
 * Lists the coverage ranges in a grid and lets the user save, delete or print them. Four lists
 * filled in cascade (vaccine, age group, kind of application, number) name one range; a click on
 * the grid fills the same lists from a row. Saving and deleting both read the lists through
 * rangoElegido, look up whether that range exists, pass the work to ActualizarRangoCobXVac, then
 * reload the grid and empty the lists. Errors of the database helpers are read from the global
 * gHuboError, which is therefore reset before the calls it is to judge.
 */
#include "frmRiesgos_Rangos.h"

#include "ui_frmRiesgos_Rangos.h"

#include "AvisosModulo.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "Permisos.h"
#include "frmRiesgos_Colores.h"

#include <QSignalBlocker>

namespace vk {

namespace {

// The menu option under which the rights to save, delete and print are asked.
const QString kOpcion = QStringLiteral("mnuRangos");

// The order must match the headings given to prepararGrid in CargarGridRangos.
enum Col { ColVacuna, ColGrupo, ColAplicacion, ColTipo };

// The place of an error for Mostrar_Error: "Form_Load" gives "frmRiesgos_Rangos(Form_Load)".
QString ubicacion(const char* procedimiento)
{
    return QStringLiteral("frmRiesgos_Rangos(") + QLatin1String(procedimiento) + QLatin1Char(')');
}

// From the stored letter to the word shown. Each word begins with its own letter, and
// grdRangos_Click relies on that to get the letter back. An unknown letter gives an empty text.
QString palabraTipo(const QString& letra)
{
    if (letra == QLatin1String("A"))
        return QStringLiteral("ADICIONAL");
    if (letra == QLatin1String("D"))
        return QStringLiteral("DOSIS");
    if (letra == QLatin1String("R"))
        return QStringLiteral("REFUERZO");
    return {};
}

// The inverse of palabraTipo, for the word chosen in the list; any other text, an empty one
// included, gives an empty letter.
QString letraTipo(const QString& palabra)
{
    if (palabra == QLatin1String("ADICIONAL"))
        return QStringLiteral("A");
    if (palabra == QLatin1String("DOSIS"))
        return QStringLiteral("D");
    if (palabra == QLatin1String("REFUERZO"))
        return QStringLiteral("R");
    return {};
}

}  // namespace

frmRiesgos_Rangos::frmRiesgos_Rangos(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmRiesgos_Rangos>())
{
    ui->setupUi(this);
    // a choice made by mouse or keyboard cascades at once, as leaving the list did
    connect(ui->cmbVac, &QComboBox::activated, this, &frmRiesgos_Rangos::cmbVac_LostFocus);
    // The activated signal comes from the user's choice, not from setCurrentIndex, so
    // LimpiarCampos and grdRangos_Click can set the lists without starting the cascade.
    connect(ui->cmbGrupoEdad, &QComboBox::activated, this, &frmRiesgos_Rangos::cmbGrupoEdad_LostFocus);
    connect(ui->cmbTipoAplic, &QComboBox::activated, this, &frmRiesgos_Rangos::cmbTipoAplic_LostFocus);
    connect(ui->grdRangos, &QTableWidget::cellClicked, this, &frmRiesgos_Rangos::grdRangos_Click);
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmRiesgos_Rangos::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmRiesgos_Rangos::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmRiesgos_Rangos::cmdImprimir_Click);
    connect(ui->cmdColores, &QPushButton::clicked, this, &frmRiesgos_Rangos::cmdColores_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Form_Load
    gHuboError = false;
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                ui->cmbVac);
    pintarColores();
    CargarGridRangos();
    // The first check that fails skips those after it, which leaves their buttons undecided; that
    // is why all three are disabled below.
    const bool ok = PermisosBoton(kOpcion, this, ui->cmdGrabar, kAccionGrabar) &&
                    PermisosBoton(kOpcion, this, ui->cmdEliminar, kAccionEliminar) &&
                    PermisosBoton(kOpcion, this, ui->cmdImprimir, kAccionImprimir);
    if (!ok) {
        Mostrar_Error(ubicacion("Form_Load"));
        ui->cmdGrabar->setEnabled(false);
        ui->cmdEliminar->setEnabled(false);
        ui->cmdImprimir->setEnabled(false);
    }
    // The rights are what the buttons show once the permissions are applied. The slots test these
    // copies because they are public and can be called without a click on the button.
    derechoGrabar_ = ui->cmdGrabar->isEnabled();
    derechoEliminar_ = ui->cmdEliminar->isEnabled();
    derechoImprimir_ = ui->cmdImprimir->isEnabled();
}

// Defined here, where the Ui class is complete: the header only declares it, and unique_ptr needs
// the whole type to delete it.
frmRiesgos_Rangos::~frmRiesgos_Rangos() = default;

// Paints the four sample boxes; called at opening and again after the colours are saved.
void frmRiesgos_Rangos::pintarColores()
{
    QLineEdit* cajas[] = {ui->txtColor_Ideal, ui->txtColor_Util, ui->txtColor_Riesgo, ui->txtColor_Critico};
    const auto c = CargarColores();
    const QColor colores[] = {c ? c->ideal : QColor(), c ? c->util : QColor(), c ? c->riesgo : QColor(),
                              c ? c->critico : QColor()};
    for (int i = 0; i < 4; ++i) {
        // Starting from the style's own palette brings a class without a colour back to the normal
        // background instead of keeping the one painted before.
        QPalette p = cajas[i]->style()->standardPalette();
        if (colores[i].isValid())
            p.setColor(QPalette::Base, colores[i]);
        cajas[i]->setPalette(p);
    }
}

// ----------------------------------------------------------------- lists

void frmRiesgos_Rangos::cmbVac_LostFocus()
{
    if (ui->cmbVac->currentIndex() < 0)
        return;
    // The code is kept because the lists of kinds and numbers are loaded by it later, when the
    // vaccine's name is no longer looked up.
    codVacuna_ = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"),
                             {{QStringLiteral("strNomVacuna"), ui->cmbVac->currentText()}});
    CargarGruposEdad(ui->cmbGrupoEdad, codVacuna_);
    CargarTiposAplicacionXVac(ui->cmbTipoAplic, codVacuna_);
    // The numbers belong to a vaccine and a kind. Left in place, a number of the former vaccine
    // could be saved with the new one; empty, rangoElegido refuses until a kind is chosen again.
    ui->cmbNumAplic->clear();
}

void frmRiesgos_Rangos::cmbGrupoEdad_LostFocus()
{
    if (ui->cmbGrupoEdad->currentIndex() < 0)
        return;
    codGrupo_ = TraerCodigo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                            {{QStringLiteral("strNomGrupoEdad"), ui->cmbGrupoEdad->currentText()}});
    // The kinds are asked for by vaccine alone, so the new group does not narrow them; the number
    // has to be chosen again through the kind.
    CargarTiposAplicacionXVac(ui->cmbTipoAplic, codVacuna_);
    ui->cmbNumAplic->clear();
}

void frmRiesgos_Rangos::cmbTipoAplic_LostFocus()
{
    if (ui->cmbTipoAplic->currentIndex() < 0)
        return;
    CargarNumerosAplicacionXVac(ui->cmbNumAplic, codVacuna_, letraTipo(ui->cmbTipoAplic->currentText()));
}

// Empties the choice but not the two range check boxes, which keep their state for the next range.
void frmRiesgos_Rangos::LimpiarCampos()
{
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                ui->cmbVac);
    ui->cmbVac->setCurrentIndex(-1);
    ui->cmbGrupoEdad->clear();
    ui->cmbTipoAplic->clear();
    ui->cmbNumAplic->clear();
}

// ----------------------------------------------------------------- grid

void frmRiesgos_Rangos::CargarGridRangos()
{
    QTableWidget* g = ui->grdRangos;
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, {{QStringLiteral("Vacuna"), 3000},
                     {QStringLiteral("Grupo edad"), 2500},
                     {QStringLiteral("Aplicación"), 1000},
                     {QStringLiteral("Tipo"), 800}});
    bool ok = true;
    // The joins decide what is listed: a range whose vaccine is missing from tblVacunas still gets
    // a row, while one whose group is missing from tblGruposEdad_Todos gets none. The columns are
    // read below by position, 0 for the vaccine's code to 6 for the group's, so a change in their
    // order must be followed there.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT r.strcodVacuna, v.strNomVacuna, g.strNomGrupoEdad, r.strCodTipoapli, r.intNumApli, "
                       "r.strTipo, r.strCodGrupoEdad FROM (tblRiesgos_Rangos r LEFT JOIN tblVacunas v "
                       "ON r.strcodVacuna = v.strCodVacuna) INNER JOIN tblGruposEdad_Todos g "
                       "ON r.strCodGrupoEdad = g.strCodGrupoEdad "
                       "ORDER BY v.strNomVacuna, g.strNomGrupoEdad, r.strCodTipoapli, r.intNumApli"),
        {}, &ok);
    if (!ok) {
        dejarFilaVacia(g);
        Mostrar_Error(ubicacion("CargarGridRangos"));
        return;
    }
    g->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        // a range keeps its codes beside its texts
        const QString nombreVac = f.texto(1).isEmpty() ? f.texto(0) : f.texto(1);
        ponerCelda(g, i, ColVacuna, nombreVac, f.texto(0));
        ponerCelda(g, i, ColGrupo, f.texto(2), f.texto(6));
        const QString palabra = palabraTipo(f.texto(3));
        // Letter "D" and number 2 show as "DOSIS 2". grdRangos_Click takes this text apart again,
        // so the word, one space and the number must stay in this form.
        ponerCelda(g, i, ColAplicacion, palabra.isEmpty() ? QString() : palabra + QLatin1Char(' ') + f.texto(4),
                   f.entero(4));
        const QString tipo = f.texto(5);
        ponerCelda(g, i, ColTipo,
                   tipo == QLatin1String("A") || tipo == QLatin1String("H") || tipo == QLatin1String("R") ? tipo
                                                                                                            : QString());
    }
    dejarFilaVacia(g);
}

void frmRiesgos_Rangos::grdRangos_Click(int fila, int columna)
{
    QTableWidget* g = ui->grdRangos;
    // An empty cell clears the fields even when the rest of its row is filled.
    if (textoCelda(g, fila, columna).isEmpty() || textoCelda(g, fila, ColVacuna).isEmpty()) {
        LimpiarCampos();
        return;
    }
    // vaccine, then its groups and kinds
    const int iv = ui->cmbVac->findText(textoCelda(g, fila, ColVacuna));
    // A vaccine shown by its code for want of a name may not be in the list; the fields then stay
    // as they were.
    if (iv < 0)
        return;
    ui->cmbVac->setCurrentIndex(iv);
    // Taken from the cell, where CargarGridRangos put it, and needed before the dependent lists
    // are loaded.
    codVacuna_ = datoCelda(g, fila, ColVacuna).toString();
    CargarGruposEdad(ui->cmbGrupoEdad, codVacuna_);
    CargarTiposAplicacionXVac(ui->cmbTipoAplic, codVacuna_);
    ui->cmbNumAplic->clear();
    // the group, when the vaccine still uses it
    codGrupo_ = datoCelda(g, fila, ColGrupo).toString();
    const int ig = ui->cmbGrupoEdad->findText(textoCelda(g, fila, ColGrupo));
    // A group not found gives -1, which leaves none selected, and a save or delete then asks for
    // one.
    ui->cmbGrupoEdad->setCurrentIndex(ig);
    // kind and range kind
    const QString aplicacion = textoCelda(g, fila, ColAplicacion);
    const QString letra = aplicacion.left(1);
    const int it = ui->cmbTipoAplic->findText(palabraTipo(letra));
    if (it < 0)
        return;
    ui->cmbTipoAplic->setCurrentIndex(it);
    const QString tipo = textoCelda(g, fila, ColTipo);
    // The inverse of the choice in cmdGrabar_Click: "A" ticks both boxes, "H" the first, "R" the
    // second. An empty type leaves them as they are.
    if (tipo == QLatin1String("A")) {
        ui->chkTipo_0->setChecked(true);
        ui->chkTipo_1->setChecked(true);
    } else if (tipo == QLatin1String("H")) {
        ui->chkTipo_0->setChecked(true);
        ui->chkTipo_1->setChecked(false);
    } else if (tipo == QLatin1String("R")) {
        ui->chkTipo_0->setChecked(false);
        ui->chkTipo_1->setChecked(true);
    }
    CargarNumerosAplicacionXVac(ui->cmbNumAplic, codVacuna_, letra);
    // "DOSIS 2" gives "2", the part after the space. The list must be loaded first, since the
    // number is searched for in it.
    ui->cmbNumAplic->setCurrentIndex(ui->cmbNumAplic->findText(aplicacion.section(QLatin1Char(' '), 1)));
}

// ----------------------------------------------------------------- save and delete

bool frmRiesgos_Rangos::rangoElegido(Rango& r)
{
    // Shows the message, moves the focus to the list at fault and returns false, so that each test
    // can refuse in one statement. The tests follow the order of the cascade and stop at the first
    // list without a choice.
    auto rechazar = [](const QString& mensaje, QWidget* foco) {
        MsgBox(mensaje, Icono::Critico);
        foco->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (ui->cmbVac->currentIndex() < 0)
        return rechazar(QStringLiteral("Debe seleccionar la vacuna"), ui->cmbVac);
    if (ui->cmbGrupoEdad->currentIndex() < 0)
        return rechazar(QStringLiteral("Debe seleccionar el grupo de edad"), ui->cmbGrupoEdad);
    if (ui->cmbTipoAplic->currentIndex() < 0)
        return rechazar(QStringLiteral("Debe seleccionar el tipo de aplicación"), ui->cmbTipoAplic);
    if (ui->cmbNumAplic->currentIndex() < 0)
        return rechazar(QStringLiteral("Debe seleccionar el número de aplicación"), ui->cmbNumAplic);
    // the range is the one the lists show now, however they were reached
    r.vacuna = TraerCodigo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"),
                           {{QStringLiteral("strNomVacuna"), ui->cmbVac->currentText()}});
    r.grupo = TraerCodigo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                          {{QStringLiteral("strNomGrupoEdad"), ui->cmbGrupoEdad->currentText()}});
    r.tipo = letraTipo(ui->cmbTipoAplic->currentText());
    r.numero = ui->cmbNumAplic->currentText().toInt();
    codVacuna_ = r.vacuna;
    codGrupo_ = r.grupo;
    // A name for which no code comes back makes the range invalid, so nothing is saved or deleted
    // under an empty code.
    return !r.vacuna.isEmpty() && !r.grupo.isEmpty();
}

void frmRiesgos_Rangos::cmdGrabar_Click()
{
    if (!derechoGrabar_)
        return;
    Rango r;
    if (!rangoElegido(r))
        return;
    const bool historia = ui->chkTipo_0->isChecked(), resumen = ui->chkTipo_1->isChecked();
    if (!historia && !resumen) {
        MsgBox(QStringLiteral("Debe seleccionar el tipo de Rango (Historia o Resumen)"));
        ui->chkTipo_0->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Both boxes give "A", the first alone "H", the second alone "R"; neither was refused above.
    const QString tipoRango = historia && resumen ? QStringLiteral("A") : historia ? QStringLiteral("H")
                                                                                    : QStringLiteral("R");
    // A range is drawn in the class colours of "Colores y Valores...": without them every
    // class of the maps would be black.
    gHuboError = false;
    const auto colores = CargarColores();
    // A failed read ends here, apart from the case below, where the read succeeded but no colours
    // are stored.
    if (gHuboError)
        return;
    if (!colores) {
        MsgBox(kSinColoresRiesgo, Icono::Critico);
        ui->cmdColores->setFocus(Qt::OtherFocusReason);
        return;
    }
    gHuboError = false;
    // A range is known by vaccine, group, kind and number. Its type is not part of that key:
    // saving an "H" range again with both boxes ticked changes the same range to "A" rather than
    // adding another.
    const bool existe = ExisteRangoRiesgo(r.vacuna, r.grupo, r.tipo, r.numero);
    // After a failed lookup the answer cannot be trusted to choose between adding and modifying,
    // so nothing is written.
    if (gHuboError)
        return;
    AvisosModulo avisos;
    ActualizarRangoCobXVac(r.vacuna, r.grupo, r.tipo, r.numero, tipoRango, existe ? kOpcionModificar : kOpcionIngresar,
                           avisos);
    MostrarAvisos(avisos);
    CargarGridRangos();
    LimpiarCampos();
}

void frmRiesgos_Rangos::cmdEliminar_Click()
{
    if (!derechoEliminar_)
        return;
    Rango r;
    if (!rangoElegido(r))
        return;
    // Any answer but yes leaves the range and the fields untouched.
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar este rango ?"), Icono::Pregunta, Botones::SiNo) !=
        Respuesta::Si)
        return;
    gHuboError = false;
    const bool existe = ExisteRangoRiesgo(r.vacuna, r.grupo, r.tipo, r.numero);
    if (gHuboError)
        return;
    if (!existe) {
        MsgBox(QStringLiteral("No existen registros con los criterios seleccionados"), Icono::Informacion);
    } else {
        AvisosModulo avisos;
        // The type is fixed here, whatever the check boxes say; the range is named by the other
        // four values.
        ActualizarRangoCobXVac(r.vacuna, r.grupo, r.tipo, r.numero, QStringLiteral("A"), kOpcionEliminar, avisos);
        MostrarAvisos(avisos);
    }
    // Reloaded even when nothing was found, so a row that is no longer in the table leaves the
    // grid.
    CargarGridRangos();
    LimpiarCampos();
}

// ----------------------------------------------------------------- print and colours

void frmRiesgos_Rangos::cmdImprimir_Click()
{
    if (!derechoImprimir_)
        return;
    // The report is set up anew for each preview, on the member that informe() also gives to
    // callers.
    prepararInforme(crpInforme_, QStringLiteral("rpRangosCobertura.rpt"));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion("cmdImprimir_click"));
}

void frmRiesgos_Rangos::cmdColores_Click()
{
    // Set just while the colours window is open: exec returns when it closes, and the flag is
    // lowered before anything else runs here.
    gColoresDesdeRangos = true;
    frmRiesgos_Colores w(this);
    const bool guardo = w.exec() == QDialog::Accepted;
    gColoresDesdeRangos = false;
    if (guardo)
        pintarColores();
}

}  // namespace vk
