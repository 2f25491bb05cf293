/*
 * Edits the vaccination schedule of one vaccine, where an entry holds an application type and
 * number, an interval and an age window. Choosing a type proposes a number within the vaccine's
 * counts and loads the entry if that number is already stored; clicking a grid row fills the same
 * fields from the grid. Save and delete both go through ActualizarEsquemaVac, then reload the
 * grid, empty the form and call alGrabar_. codTipoApli_ carries the chosen type between these
 * steps and has to agree with the combo when saving. The limits come from the gVacCant* globals,
 * which must describe the same vaccine while the window is open.
 */
#include "frmEsquemaVac.h"

#include "ui_frmEsquemaVac.h"

#include "AvisosModulo.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "ListasVacunas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "Permisos.h"
#include "RegistrosVacunacion.h"

#include <QSignalBlocker>
#include <QStandardItemModel>
#include <algorithm>

namespace vk {

namespace {

// Doubles as the value put in gAsoTablaRel, and is compared with it again before that global is
// cleared.
const QString kTablaEsquemas = QStringLiteral("tblEsquemasVac");

// The order must match the header list in CargarGridEsquemas. The four unit columns belong to the
// value on their left; three of them have a blank header and sit beside the interval and the two
// ages.
enum Col { ColTipo, ColNumero, ColIntervalo, ColMedidaIntervalo, ColEdadIni, ColMedidaIni, ColEdadFin, ColMedidaFin };

// Builds the place named in an error message, for example "frmEsquemaVac(Form_Load)".
QString ubicacion(const char* procedimiento)
{
    return QStringLiteral("frmEsquemaVac(") + QLatin1String(procedimiento) + QLatin1Char(')');
}

// Read from the globals at each call, so the limits follow their present values. The braces fill
// the result by position: additionals, doses, boosters.
CuentasAplicaciones cuentasVacuna()
{
    return {gVacCantAdicionales, gVacCantDosis, gVacCantRefuerzos};
}

}  // namespace

// The vaccine code stays the same for the life of the window. alGrabar is run after a save or a
// delete and may be empty.
frmEsquemaVac::frmEsquemaVac(const QString& codVacuna, const QString& nomVacuna, std::function<void()> alGrabar,
                             QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmEsquemaVac>()), alGrabar_(std::move(alGrabar))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    for (QLineEdit* caja : {ui->txtIntervalo, ui->txtEdadInicial, ui->txtEdadFinal})
        instalarReglaTeclas(caja, ReglaTeclas::DigitosYMenos);
    // An interval left blank loses its unit too, so that no unit stays marked without a number.
    alPerderFoco(ui->txtIntervalo, [this] {
        if (ui->txtIntervalo->text().isEmpty())
            desmarcarOpciones({ui->optDias_Intervalo, ui->optMeses_Intervalo, ui->optAnos_Intervalo});
    });
    // The unit buttons report only a change of unit. Typing 75 with days already marked would go
    // unnoticed, so the check is repeated when the box loses the focus.
    alPerderFoco(ui->txtEdadInicial, [this] {
        if (ui->optDias_Inicial->isChecked())
            reglaEdad(true, kUnidadDias);
    });
    // toggled fires both for the button going off and for the one coming on; only the latter is
    // checked. It also fires when code marks a button, so loading an entry runs reglaEdad as well.
    const auto regla = [this](QRadioButton* opcion, bool inicial, const QString& unidad) {
        connect(opcion, &QRadioButton::toggled, this, [this, inicial, unidad](bool activa) {
            if (activa)
                reglaEdad(inicial, unidad);
        });
    };
    regla(ui->optDias_Inicial, true, kUnidadDias);
    regla(ui->optMeses_Inicial, true, kUnidadMeses);
    regla(ui->optAnos_Inicial, true, kUnidadAnos);
    regla(ui->optDias_Final, false, kUnidadDias);
    regla(ui->optMeses_Final, false, kUnidadMeses);
    regla(ui->optAnos_Final, false, kUnidadAnos);

    // activated is emitted for a choice by the user and not for setCurrentIndex, so refilling the
    // combo does not start a number proposal.
    connect(ui->cmbTipoApli, &QComboBox::activated, this, [this] { cmbTipoApli_LostFocus(); });
    connect(ui->grdEsquemas, &QTableWidget::cellClicked, this, [this](int fila, int) { grdEsquemas_Click(fila); });
    // The right is read through a lambda when the key is pressed, because derechoEliminar_ gets
    // its value further down in this constructor.
    alSuprimirEnGrid(ui->grdEsquemas, [this] { return derechoEliminar_; }, [this] { cmdEliminar_Click(); });
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmEsquemaVac::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmEsquemaVac::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmEsquemaVac::cmdImprimir_Click);
    connect(ui->cmdImprimirTodos, &QPushButton::clicked, this, &frmEsquemaVac::cmdImprimirTodos_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    mCodVacuna = codVacuna;
    if (!CargarComboTipoAplicacion(mCodVacuna, ui->cmbTipoApli))
        Mostrar_Error(ubicacion("Form_Load"));
    // Sorting comes before the index is reset, so the window opens with no type chosen.
    ui->cmbTipoApli->model()->sort(0);
    ui->cmbTipoApli->setCurrentIndex(-1);
    ui->txtNomVacuna->setText(nomVacuna);
    CargarGridEsquemas();
    mNumApliPropuesto = 0;

    // The rights of the schedule opened from the vaccine window (the built-in
    // institution account keeps save and delete whatever its profile says).
    gAsoTablaRel = kTablaEsquemas;
    // Marks the global key as set by this window, which soltarAsociacion needs in order to clear
    // it.
    asociacionPropia_ = true;
    // The chain stops at the first call that fails, leaving the later buttons unchecked; that is
    // why a failure disables all three below.
    const bool ok = PermisosBoton(gOpcionMenu, this, ui->cmdGrabar, kAccionGrabar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdEliminar, kAccionEliminar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdImprimir, kAccionImprimir);
    if (!ok) {
        Mostrar_Error(ubicacion("Form_Load"));
        ui->cmdGrabar->setEnabled(false);
        ui->cmdEliminar->setEnabled(false);
        ui->cmdImprimir->setEnabled(false);
    } else if (gOpcionMenu.compare(QStringLiteral("mnuVacu"), Qt::CaseInsensitive) == 0 && esCuentaInstitucion()) {
        ui->cmdGrabar->setEnabled(true);
        ui->cmdEliminar->setEnabled(true);
    }
    // Taken after the exception for the institution account, so that it is included. The save and
    // delete handlers test these copies.
    derechoGrabar_ = ui->cmdGrabar->isEnabled();
    derechoEliminar_ = ui->cmdEliminar->isEnabled();
}

frmEsquemaVac::~frmEsquemaVac()
{
    // Covers a window destroyed without passing through done(). After done() the flag is already
    // false and this does nothing.
    soltarAsociacion();
}

// QDialog brings accept(), reject() and the close button here, so the state of the entry is
// dropped whichever way the window is closed.
void frmEsquemaVac::done(int resultado)
{
    mNumApliPropuesto = 0;
    mTieneEsquema = false;
    mMedidaEdadI.clear();
    mMedidaEdadF.clear();
    medidaIntervalo_.clear();
    codTipoApli_.clear();
    soltarAsociacion();
    QDialog::done(resultado);
}

// Clears the global only if this window set it and it still holds this table's name; a key put
// there since by other code is left alone. The flag makes a second call harmless.
void frmEsquemaVac::soltarAsociacion()
{
    // The association key is the schedule's only while the window is open.
    if (asociacionPropia_ && gAsoTablaRel == kTablaEsquemas)
        gAsoTablaRel.clear();
    asociacionPropia_ = false;
}

// Callers write "return rechazar(...)" to show the message and leave in one statement. A null foco
// leaves the focus where it is.
void frmEsquemaVac::rechazar(const QString& mensaje, QWidget* foco)
{
    MsgBox(mensaje, Icono::Critico);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- units

QString frmEsquemaVac::unidadElegida(QRadioButton* dias, QRadioButton* meses, QRadioButton* anos) const
{
    // Returns an empty string when no button is marked, which the save takes as "unit not chosen".
    if (dias->isChecked())
        return kUnidadDias;
    if (meses->isChecked())
        return kUnidadMeses;
    if (anos->isChecked())
        return kUnidadAnos;
    return {};
}

// An empty or unknown letter marks nothing and leaves the buttons as they were, so the fields are
// cleared before an entry is loaded.
void frmEsquemaVac::elegirUnidad(const QString& letra, QRadioButton* dias, QRadioButton* meses, QRadioButton* anos)
{
    if (letra == kUnidadDias)
        dias->setChecked(true);
    else if (letra == kUnidadMeses)
        meses->setChecked(true);
    else if (letra == kUnidadAnos)
        anos->setChecked(true);
}

// Warns about an age too large for its unit and selects the text, without changing it. The limit
// in days depends on the box: 45 days passes as an initial age but draws the message as a final
// one. Months stop at 11 for both, and years have no limit here.
void frmEsquemaVac::reglaEdad(bool inicial, const QString& unidad)
{
    QLineEdit* caja = inicial ? ui->txtEdadInicial : ui->txtEdadFinal;
    if (caja->text().isEmpty())
        return;
    const int edad = caja->text().toInt();
    QString mensaje;
    if (inicial && unidad == kUnidadDias && edad > 60)
        mensaje = QStringLiteral("Para este numero de Dias, Ya debe especificar la medida de edad en meses");
    else if (!inicial && unidad == kUnidadDias && edad > 29)
        mensaje = QStringLiteral("Los días deben estar entre 1 y 29");
    else if (unidad == kUnidadMeses && edad > 11)
        mensaje = QStringLiteral("Los meses deben estar entre 1 y 11");
    if (!mensaje.isEmpty()) {
        MsgBox(mensaje, Icono::Critico);
        caja->setFocus(Qt::OtherFocusReason);
        caja->selectAll();
    }
    // Runs whatever the result above, since a new unit can also upset the order of the two ages.
    ValidarEdades();
}

// While either age is blank there is nothing to compare and the result is true, so a half-filled
// form raises no message. The save calls it after making sure that both ages and both units are
// present, and stops on false.
bool frmEsquemaVac::ValidarEdades()
{
    if (ui->txtEdadInicial->text().isEmpty() || ui->txtEdadFinal->text().isEmpty())
        return true;
    const ReglaVentanaEdad r = validarVentanaEdad(
        ui->txtEdadInicial->text().toInt(), unidadElegida(ui->optDias_Inicial, ui->optMeses_Inicial, ui->optAnos_Inicial),
        ui->txtEdadFinal->text().toInt(), unidadElegida(ui->optDias_Final, ui->optMeses_Final, ui->optAnos_Final));
    if (r == ReglaVentanaEdad::Valida)
        return true;
    MsgBox(r == ReglaVentanaEdad::InicialMayor
               ? QStringLiteral("La edad inicial debe ser menor que la edad final")
               : QStringLiteral("Verifique. No existe lógica en las unidades de medida de las edades"),
           Icono::Critico);
    // The focus goes to the initial age even when it was the final one that changed.
    ui->txtEdadInicial->setFocus(Qt::OtherFocusReason);
    ui->txtEdadInicial->selectAll();
    return false;
}

// ----------------------------------------------------------------- grid

void frmEsquemaVac::CargarGridEsquemas()
{
    QTableWidget* g = ui->grdEsquemas;
    const QSignalBlocker bloqueo(g);
    // Same order as the Col enumeration.
    prepararGrid(g, {{QStringLiteral("Tipo Aplic."), 1000},
                     {QStringLiteral("Nro.Aplic."), 800},
                     {QStringLiteral("Intervalo"), 800},
                     {QString(), 800},
                     {QStringLiteral("Edad Inicial"), 1000},
                     {QString(), 800},
                     {QStringLiteral("Edad Final"), 1000},
                     {QString(), 800}});
    bool ok = true;
    Filas filas = gConexion.consultar(
        QStringLiteral("SELECT tblVacunas.strNomVacuna, tblTipoApli.strnomtipo, tblEsquemasVac.strCodTipoApli, "
                       "tblEsquemasVac.intValorApli, tblEsquemasVac.intIntervalo, tblEsquemasVac.strMedida_Intervalo, "
                       "tblEsquemasVac.intEdad_I, tblEsquemasVac.strMedida_Edad_I, tblEsquemasVac.intEdad_F, "
                       "tblEsquemasVac.strMedida_Edad_F "
                       "FROM (tblEsquemasVac INNER JOIN tblVacunas ON tblEsquemasVac.strCodVacuna = "
                       "tblVacunas.strCodVacuna) INNER JOIN tblTipoApli ON tblEsquemasVac.strCodTipoApli = "
                       "tblTipoApli.strCodTipoapli WHERE tblEsquemasVac.strCodVacuna = ?"),
        {mCodVacuna}, &ok);
    // A failed query still leaves a usable grid, with no entries in it.
    if (!ok) {
        dejarFilaVacia(g);
        Mostrar_Error(ubicacion("CargarGridEsquemas"));
        return;
    }
    // By type name, then number, the same on both engines whatever the server's collation.
    std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
        // The number is compared as an integer, so within one type 2 comes before 10, which a text
        // comparison would reverse.
        const int c = a.texto(u"strnomtipo").compare(b.texto(u"strnomtipo"));
        return c != 0 ? c < 0 : a.entero(u"intValorApli") < b.entero(u"intValorApli");
    });
    g->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        // A null interval shows two blank cells, while a stored 0 shows as "0". The blank unit is
        // what makes a click on the row disable the interval frame.
        const bool conIntervalo = !f.esNulo(u"intIntervalo");
        // The type code travels with the cell behind the visible name; grdEsquemas_Click reads it
        // back with datoCelda.
        ponerCelda(g, i, ColTipo, f.texto(u"strnomtipo"), f.texto(u"strCodTipoApli"));
        ponerCelda(g, i, ColNumero, QString::number(f.entero(u"intValorApli")));
        ponerCelda(g, i, ColIntervalo, conIntervalo ? QString::number(f.entero(u"intIntervalo")) : QString());
        ponerCelda(g, i, ColMedidaIntervalo, conIntervalo ? nombreUnidad(f.texto(u"strMedida_Intervalo")) : QString());
        ponerCelda(g, i, ColEdadIni, f.texto(u"intEdad_I"));
        // The grid shows the unit's name, and a click turns it back into its letter with
        // letraDeNombreUnidad, so the two conversions must stay in step.
        ponerCelda(g, i, ColMedidaIni, nombreUnidad(f.texto(u"strMedida_Edad_I")));
        ponerCelda(g, i, ColEdadFin, f.texto(u"intEdad_F"));
        ponerCelda(g, i, ColMedidaFin, nombreUnidad(f.texto(u"strMedida_Edad_F")));
    }
    dejarFilaVacia(g);
}

// Leaves the type and the application number alone; callers that want those emptied do it
// themselves.
void frmEsquemaVac::LimpiarCamposEsquema()
{
    ui->txtIntervalo->clear();
    ui->txtEdadInicial->clear();
    ui->txtEdadFinal->clear();
    desmarcarOpciones({ui->optDias_Intervalo, ui->optMeses_Intervalo, ui->optAnos_Intervalo, ui->optDias_Inicial,
                       ui->optMeses_Inicial, ui->optAnos_Inicial, ui->optDias_Final, ui->optMeses_Final,
                       ui->optAnos_Final});
}

// Fills the combo from the whole type table, unlike CargarComboTipoAplicacion, which is given the
// vaccine. No type is left selected.
void frmEsquemaVac::recargarTodosLosTipos()
{
    CargarCombo(QStringLiteral("tblTipoApli"), QStringLiteral("strCodTipoapli"), QStringLiteral("strnomtipo"),
                ui->cmbTipoApli);
    ui->cmbTipoApli->setCurrentIndex(-1);
}

// Fills the form from the cells of the row, without reading the entry from the database again. A
// row with no type name counts as no entry.
void frmEsquemaVac::grdEsquemas_Click(int fila)
{
    QTableWidget* g = ui->grdEsquemas;
    LimpiarCamposEsquema();
    const QString tipoNombre = textoCelda(g, fila, ColTipo);
    if (tipoNombre.isEmpty()) {
        // No entry there: no type chosen (the vaccine's types stay in the list).
        ui->txtNumApli->clear();
        ui->fraIntervalo->setEnabled(false);
        ui->cmbTipoApli->setCurrentIndex(-1);
        codTipoApli_.clear();
        return;
    }
    // cmdEliminar_Click looks at the current row to decide whether an entry is selected.
    g->setCurrentCell(fila, ColTipo);
    if (!CargarComboTipoAplicacion(mCodVacuna, ui->cmbTipoApli))
        Mostrar_Error(ubicacion("grdEsquemas_Click"));
    ui->cmbTipoApli->model()->sort(0);
    // If the name is not in the list, findText gives -1 and the combo stays without a choice,
    // which the save refuses.
    ui->cmbTipoApli->setCurrentIndex(ui->cmbTipoApli->findText(tipoNombre));
    // The row's own type code, whatever the type table calls it.
    codTipoApli_ = datoCelda(g, fila, ColTipo).toString();

    ui->txtNumApli->setText(textoCelda(g, fila, ColNumero));
    ui->txtIntervalo->setText(textoCelda(g, fila, ColIntervalo));
    const QString medidaIntervalo = letraDeNombreUnidad(textoCelda(g, fila, ColMedidaIntervalo));
    if (!medidaIntervalo.isEmpty()) {
        elegirUnidad(medidaIntervalo, ui->optDias_Intervalo, ui->optMeses_Intervalo, ui->optAnos_Intervalo);
        medidaIntervalo_ = medidaIntervalo;
        // The state of this frame is what tells the save whether an interval is required.
        ui->fraIntervalo->setEnabled(true);
    } else {
        ui->fraIntervalo->setEnabled(false);
    }
    // The text goes in before its unit because marking the button runs reglaEdad on the box. The
    // final age is still blank at this point, so the age window is not compared until the final
    // unit is marked.
    ui->txtEdadInicial->setText(textoCelda(g, fila, ColEdadIni));
    const QString medidaIni = letraDeNombreUnidad(textoCelda(g, fila, ColMedidaIni));
    if (!medidaIni.isEmpty()) {
        mMedidaEdadI = medidaIni;
        elegirUnidad(medidaIni, ui->optDias_Inicial, ui->optMeses_Inicial, ui->optAnos_Inicial);
    }
    ui->txtEdadFinal->setText(textoCelda(g, fila, ColEdadFin));
    const QString medidaFin = letraDeNombreUnidad(textoCelda(g, fila, ColMedidaFin));
    if (!medidaFin.isEmpty()) {
        mMedidaEdadF = medidaFin;
        elegirUnidad(medidaFin, ui->optDias_Final, ui->optMeses_Final, ui->optAnos_Final);
    }
    g->setCurrentCell(fila, ColTipo);
}

// ----------------------------------------------------------------- number proposal

void frmEsquemaVac::cmbTipoApli_LostFocus()
{
    // Reset first, so that an early exit does not leave the proposal of the previous type.
    mNumApliPropuesto = 0;
    LimpiarCamposEsquema();
    if (ui->txtNomVacuna->text().isEmpty() || ui->cmbTipoApli->currentIndex() < 0)
        return;
    codTipoApli_ = TraerCodigo(QStringLiteral("tblTipoApli"), QStringLiteral("strCodTipoapli"),
                               {{QStringLiteral("strnomtipo"), ui->cmbTipoApli->currentText()}});
    if (codTipoApli_.isEmpty())
        return;
    const CuentasAplicaciones cuentas = cuentasVacuna();
    // The vaccine has no applications of this type: the choice is undone and the combo goes back
    // to the full list of types.
    if (!cuentas.tiene(codTipoApli_)) {
        const QString mensaje = codTipoApli_ == kTipoAdicional ? QStringLiteral("Esta vacuna no requiere adicionales")
                                : codTipoApli_ == kTipoDosis   ? QStringLiteral("Esta vacuna no requiere dosis")
                                                               : QStringLiteral("Esta vacuna no requiere refuerzos");
        ui->txtNumApli->clear();
        MsgBox(mensaje, Icono::Critico);
        recargarTodosLosTipos();
        codTipoApli_.clear();
        LimpiarCamposEsquema();
        ui->cmbTipoApli->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Kept for the save, which refuses an interval of zero when this is true.
    mTieneEsquema = TieneEsquema(mCodVacuna);
    bool ok = true;
    // MAX over no rows gives NULL, which is passed on below as 0: nothing registered yet for this
    // type.
    const auto ultima = gConexion.escalar(
        QStringLiteral("SELECT MAX(intValorApli) FROM tblEsquemasVac WHERE strCodVacuna = ? AND strCodTipoApli = ?"),
        {mCodVacuna, codTipoApli_}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("cmbTipoApli_LostFocus"));
        return;
    }
    const PropuestaNumero p = proponerNumeroAplicacion(cuentas, codTipoApli_, ultima.isNull() ? 0 : ultima.toInt());
    ui->txtNumApli->setText(QString::number(p.numero));
    mNumApliPropuesto = p.numero;
    // When the type is complete the number is still shown, and the interval frame keeps the state
    // it had.
    if (p.completo) {
        MsgBox(codTipoApli_ == kTipoAdicional ? QStringLiteral("Esta vacuna ya tiene registradas todas las adicionales")
               : codTipoApli_ == kTipoDosis   ? QStringLiteral("Esta vacuna ya tiene registradas todas las dosis")
                                              : QStringLiteral("Esta vacuna ya tiene registrados todos los refuerzos"),
               Icono::Critico);
    } else {
        ui->fraIntervalo->setEnabled(p.conIntervalo);
    }
    // Called directly to look up the proposed number. The box and mNumApliPropuesto hold the same
    // value here, so the check against the proposal lets it through.
    txtNumApli_LostFocus();
}

// Checks the number against the vaccine's count, then against the proposal, and only then looks it
// up. With a count of 3 and a proposal of 2, a 4 gets the message and stays in the box, a 3 is put
// back to 2, and a 1 or 2 goes on to the query.
void frmEsquemaVac::txtNumApli_LostFocus()
{
    if (ui->txtNumApli->text().isEmpty() || ui->cmbTipoApli->currentText().isEmpty())
        return;
    const int numero = ui->txtNumApli->text().toInt();
    const int maximo = cuentasVacuna().de(codTipoApli_);
    if (numero > maximo) {
        const QString texto = codTipoApli_ == kTipoAdicional ? QStringLiteral("el número máximo de adicionales es  ")
                              : codTipoApli_ == kTipoDosis   ? QStringLiteral("el número máximo de dosis es  ")
                                                             : QStringLiteral("el número máximo de refuerzos es  ");
        MsgBox(texto + QString::number(maximo), Icono::Critico);
        return;
    }
    if (numero > mNumApliPropuesto) {
        MsgBox(QStringLiteral("Primero Debe suministrar el número de aplicación ") + QString::number(mNumApliPropuesto),
               Icono::Critico);
        ui->txtNumApli->setText(QString::number(mNumApliPropuesto));
        return;
    }
    bool ok = true;
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblEsquemasVac WHERE strCodVacuna = ? AND "
                                                        "strCodTipoApli = ? AND intValorApli = ?"),
                                         {mCodVacuna, codTipoApli_, numero}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("txtNumApli_LostFocus"));
        return;
    }
    // No such entry yet: the fields are emptied for a new one.
    if (!f) {
        LimpiarCamposEsquema();
        return;
    }
    // entero() would hide the difference between a null interval and a zero, so null is tested
    // first and the box is left blank.
    if (!f->esNulo(u"intIntervalo")) {
        ui->txtIntervalo->setText(QString::number(f->entero(u"intIntervalo")));
        elegirUnidad(f->texto(u"strMedida_Intervalo"), ui->optDias_Intervalo, ui->optMeses_Intervalo,
                     ui->optAnos_Intervalo);
    }
    ui->txtEdadInicial->setText(QString::number(f->entero(u"intEdad_I")));
    elegirUnidad(f->texto(u"strMedida_Edad_I"), ui->optDias_Inicial, ui->optMeses_Inicial, ui->optAnos_Inicial);
    ui->txtEdadFinal->setText(QString::number(f->entero(u"intEdad_F")));
    elegirUnidad(f->texto(u"strMedida_Edad_F"), ui->optDias_Final, ui->optMeses_Final, ui->optAnos_Final);
}

// ----------------------------------------------------------------- save

void frmEsquemaVac::cmdGrabar_Click()
{
    // Tests the right as it was when the window loaded, not the present state of the button.
    if (!derechoGrabar_)
        return;
    if (codTipoApli_.isEmpty() || ui->cmbTipoApli->currentIndex() < 0)
        return rechazar(QStringLiteral("Debe seleccionar el tipo de aplicación"), ui->cmbTipoApli);
    // The number was proposed and checked for the type chosen last; a type shown
    // now that is not that one gets its proposal and checks first.
    if (TraerCodigo(QStringLiteral("tblTipoApli"), QStringLiteral("strCodTipoapli"),
                    {{QStringLiteral("strnomtipo"), ui->cmbTipoApli->currentText()}}) != codTipoApli_) {
        cmbTipoApli_LostFocus();
        return;
    }
    // A number over the count is handed to txtNumApli_LostFocus for its message. Text that is not
    // a number passes this test and is stopped by the conversions further down.
    if (const auto n = enteroDeCaja(ui->txtNumApli->text()); n && *n > cuentasVacuna().de(codTipoApli_)) {
        txtNumApli_LostFocus();
        return;
    }
    if (ui->txtNumApli->text().isEmpty())
        return rechazar(QStringLiteral("Debe suministrar el numero de aplicación"), nullptr);
    if (ui->txtEdadInicial->text().isEmpty())
        return rechazar(QStringLiteral("Debe suministrar la edad inicial"), ui->txtEdadInicial);
    const QString unidadIni = unidadElegida(ui->optDias_Inicial, ui->optMeses_Inicial, ui->optAnos_Inicial);
    if (unidadIni.isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar entre días, meses o años para la edad inicial"), nullptr);
    if (ui->txtEdadFinal->text().isEmpty())
        return rechazar(QStringLiteral("Debe suministrar la edad final"), ui->txtEdadFinal);
    const QString unidadFin = unidadElegida(ui->optDias_Final, ui->optMeses_Final, ui->optAnos_Final);
    if (unidadFin.isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar entre días, meses o años para la edad final"), nullptr);
    // Read even if the frame is disabled; an empty result is replaced below by
    // kSinMedidaIntervalo.
    const QString unidadIntervalo =
        unidadElegida(ui->optDias_Intervalo, ui->optMeses_Intervalo, ui->optAnos_Intervalo);
    // Interval and unit are demanded only while the frame is enabled. A zero is accepted when
    // mTieneEsquema is false.
    if (ui->fraIntervalo->isEnabled()) {
        if (ui->txtIntervalo->text().isEmpty())
            return rechazar(QStringLiteral("Debe suministrar el intervalo entre esta dosis y la anterior"),
                            ui->txtIntervalo);
        if (ui->txtIntervalo->text().toInt() == 0 && mTieneEsquema)
            return rechazar(QStringLiteral("Debe suministrar un intervalo mayor a cero, para esta aplicación"),
                            ui->txtIntervalo);
        if (unidadIntervalo.isEmpty())
            return rechazar(QStringLiteral("Debe seleccionar entre días, meses o años para el intervalo"),
                            ui->optDias_Intervalo);
    }
    // An age window that fails its check is not written.
    if (!ValidarEdades())
        return;

    // From here on the members hold what will be written. With the frame disabled and nothing
    // typed, the entry gets an interval of 0 and kSinMedidaIntervalo as its unit.
    medidaIntervalo_ = unidadIntervalo.isEmpty() ? kSinMedidaIntervalo : unidadIntervalo;
    mMedidaEdadI = unidadIni;
    mMedidaEdadF = unidadFin;
    if (ui->txtIntervalo->text().isEmpty())
        ui->txtIntervalo->setText(QStringLiteral("0"));

    // Each conversion runs only if the one before it succeeded, so a value in numero proves that
    // all four are present and may be dereferenced in the call below.
    const auto intervalo = enteroDeCaja(ui->txtIntervalo->text());
    const auto edadIni = intervalo ? enteroDeCaja(ui->txtEdadInicial->text()) : std::nullopt;
    const auto edadFin = edadIni ? enteroDeCaja(ui->txtEdadFinal->text()) : std::nullopt;
    const auto numero = edadFin ? enteroDeCaja(ui->txtNumApli->text()) : std::nullopt;
    if (!numero) {
        Mostrar_Error(ubicacion("cmdGrabar_Click"));
        return;
    }
    // Vaccine, type and number identify the entry: saving a number that already exists changes
    // that entry instead of adding another.
    const int opcion = ExisteEsquemaVac(mCodVacuna, codTipoApli_, *numero) ? kOpcionModificar : kOpcionIngresar;
    AvisosModulo avisos;
    ActualizarEsquemaVac(mCodVacuna, *intervalo, medidaIntervalo_, *edadIni, mMedidaEdadI, *edadFin, mMedidaEdadF,
                         codTipoApli_, *numero, opcion, avisos);
    MostrarAvisos(avisos);

    // The reload does not depend on the notices, so the grid shows what the table holds even if
    // the update reported a problem.
    CargarGridEsquemas();
    recargarTodosLosTipos();
    // With no type code the next save is refused until a type or a row is chosen again.
    codTipoApli_.clear();
    ui->txtNumApli->clear();
    LimpiarCamposEsquema();
    // Calling an empty std::function throws, hence the test.
    if (alGrabar_)
        alGrabar_();
}

// ----------------------------------------------------------------- delete

void frmEsquemaVac::cmdEliminar_Click()
{
    if (!derechoEliminar_)
        return;
    const QTableWidget* g = ui->grdEsquemas;
    // The blank row counts as no selection.
    if (textoCelda(g, g->currentRow(), ColTipo).isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar el esquema de desea eliminar"), ui->grdEsquemas);
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar este esquema ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    // The values come from the form, which the click on the row filled, and not from the grid. The
    // conversions are chained as in the save: numero has a value only if the other three do.
    const auto intervalo = enteroDeCaja(ui->txtIntervalo->text());
    const auto edadIni = intervalo ? enteroDeCaja(ui->txtEdadInicial->text()) : std::nullopt;
    const auto edadFin = edadIni ? enteroDeCaja(ui->txtEdadFinal->text()) : std::nullopt;
    const auto numero = edadFin ? enteroDeCaja(ui->txtNumApli->text()) : std::nullopt;
    if (!numero) {
        Mostrar_Error(ubicacion("cmdEliminar_Click"));
        return;
    }
    AvisosModulo avisos;
    ActualizarEsquemaVac(mCodVacuna, *intervalo, medidaIntervalo_, *edadIni, mMedidaEdadI, *edadFin, mMedidaEdadF,
                         codTipoApli_, *numero, kOpcionEliminar, avisos);
    MostrarAvisos(avisos);
    CargarGridEsquemas();
    recargarTodosLosTipos();
    codTipoApli_.clear();
    ui->txtNumApli->clear();
    LimpiarCamposEsquema();
    ui->cmbTipoApli->setFocus(Qt::OtherFocusReason);
    // The vaccine's name turns red again once its last entry is gone.
    if (alGrabar_)
        alGrabar_();
}

// ----------------------------------------------------------------- print

void frmEsquemaVac::imprimir(bool soloEsta)
{
    prepararInforme(crpInforme_, QStringLiteral("rpesquemas_vac.rpt"));
    if (soloEsta)
        crpInforme_.seleccion().fijar(reportes::igual(reportes::campo(QStringLiteral("tblEsquemasVac"),
                                                                      QStringLiteral("strCodVacuna")),
                                                      reportes::texto(mCodVacuna), QStringLiteral(" =")));
    const bool ok = crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this);
    // The connection string is removed from the control whether or not the report ran, and before
    // any error is shown.
    crpInforme_.fijarCadenaConexion(QString());
    if (!ok)
        Mostrar_Error(QStringLiteral("frmEsquemasVac(cmdImprimir_Click)"));
}

void frmEsquemaVac::cmdImprimir_Click()
{
    // The print right has no member of its own; the enabled state of the button stands for it.
    if (ui->cmdImprimir->isEnabled())
        imprimir(true);
}

void frmEsquemaVac::cmdImprimirTodos_Click()
{
    imprimir(false);
}

}  // namespace vk
