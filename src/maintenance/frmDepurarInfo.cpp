/*
 * Runs the purges of old or inactive data: a dialog gathers place, insurer, supply and period for
 * one purge type, and a runner carries out the steps of that type. The type is taken from
 * gTipoDepuracion when the dialog is built and decides which boxes show, which are required and
 * how they are compared. Picking in a list reloads the one that depends on it, and leaving a
 * period box checks and pads it. "Continuar" repeats those checks, packs the visible choices into
 * a SolicitudDepuracion and hands it to DepurarInformacion. Visibility is therefore part of the
 * logic: a hidden box contributes an empty value to the request.
 */
#include "frmDepurarInfo.h"
#include "ui_frmDepurarInfo.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Consultas.h"
#include "DialogoRespaldo.h"
#include "Globales.h"
#include "ListasDepuracion.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "Rutas.h"

#include <QAbstractItemView>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <optional>

namespace vk {

namespace {

// An empty string stands for "nothing chosen", and the rest of the window relies on it: a list at
// index -1 yields no code instead of stale data.
QString codigoDe(const QComboBox* lista)
{
    return lista->currentIndex() >= 0 ? lista->currentData().toString() : QString();
}

}  // namespace

// Asks for confirmation, then runs the steps in order until one says it is the last, the user
// picks no backup file, or the steps run out. The result is what the latest step run reported in
// `depurado`; a refused question returns false before any step is built.
bool DepurarInformacion(const SolicitudDepuracion& s, QWidget* padre, QProgressBar* barra)
{
    // The bar shows while the run lasts, whichever way it ends.
    struct Ocultar {
        // May be null: the destructor then has nothing to hide, so a caller can run a purge
        // without a bar.
        QProgressBar* barra;
        ~Ocultar()
        {
            if (barra)
                barra->setVisible(false);
        }
    } ocultar{barra};
    // The initial notices come only after a yes, so a user who declines sees the question and
    // nothing else.
    if (MsgBox(PreguntaDepuracion(s), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return false;
    for (const AvisoDepuracion& a : AvisosInicialesDepuracion(s))
        MsgBox(a.texto, a.icono);
    // Carries the backup files between steps: a path chosen after one step is stored here under
    // the name the step gave, and the next step receives it in `correr`.
    RutasRespaldo rutas;
    bool depurado = false;
    const Avance avance = avanceEnBarra(barra);
    for (const EtapaDepuracion& etapa : EtapasDepuracion(s, avance)) {
        // Each step (a count, a backup, the purge itself) works on the long job's
        // worker while the window shows its bar, moving without a count until a
        // backup counts its rows; its messages come after it. Between steps the run
        // waits on the user (its messages, a backup's file): no bar then. The step's
        // own last act hides it, before the box of a failure the step reported from
        // inside its job, which the job keeps for its end.
        const PasoDepuracion p = TrabajoLargoConFinal(ocultarAlFinal(barra), [&] {
            informarSinCuenta(avance);
            return etapa.correr(rutas);
        });
        // Shown here, after the job has returned, and ahead of the step's failure, so the user
        // reads what the step had to say before the error.
        for (const AvisoDepuracion& a : p.avisos)
            MsgBox(a.texto, a.icono);
        // Mostrar_Error is given only the location, so the error has to be put in Err() first. A
        // failure does not stop the loop by itself; the step's `fin` does.
        if (p.fallo) {
            Err() = p.fallo->error;
            Mostrar_Error(p.fallo->ubicacion);
        }
        // Overwritten at each step, not accumulated: a later step that reports false replaces an
        // earlier true.
        depurado = p.depurado;
        if (p.fin)
            break;
        // A step that names a backup is followed by the choice of its file, before the next step
        // runs. An empty path means the user gave none, and the run stops there without starting
        // that next step.
        if (!p.respaldo.isEmpty()) {
            const QString ruta = ElegirArchivoRespaldo(padre, p.respaldo);
            if (ruta.isEmpty())
                break;
            rutas.elegir(p.respaldo, ruta);
        }
    }
    return depurado;
}

frmDepurarInfo::frmDepurarInfo(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmDepurarInfo>())
{
    ui->setupUi(this);
    // Copied once, so a later change of the global does not alter a window that is already laid
    // out for its type.
    mTipo = gTipoDepuracion;
    // The event filter is what gives these boxes their Enter key and their check on losing the
    // focus; a new period box must be added here to get both.
    for (QLineEdit* c : {ui->txtAno1, ui->txtMes1, ui->txtDia1, ui->txtAno2, ui->txtMes2, ui->txtDia2}) {
        instalarSoloNumeros(c);
        c->installEventFilter(this);
    }
    // These two lists are filtered for the Delete key, which clears the choice.
    ui->cmbRegimen->installEventFilter(this);
    ui->cmbEPS->installEventFilter(this);
    // The bar shows only while a step works: the window keeps its room meanwhile,
    // so that neither its size nor its buttons move when it shows or hides.
    ui->prgAvance->hide();
    reservarLugarBarra(ui->prgAvance);
    // What the purge of passive persons will take and where its backups go, said
    // before its question (which names neither).
    lblPasivos_ = new QLabel(this);
    lblPasivos_->setObjectName(QStringLiteral("lblPasivos"));
    lblPasivos_->setWordWrap(true);
    lblPasivos_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblPasivos_->setMinimumWidth(480);
    lblPasivos_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPasivos_->hide();
    ui->layPrincipal->insertWidget(0, lblPasivos_);
    // The place list being chosen in stands out, as in the program's other windows.
    instalarColoresFoco({ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIps},
                        {ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIps});

    // `activated` fires when the user picks, not when code changes the index. Lists filled by code
    // therefore do not set off these slots, and whoever fills them must load the dependent lists
    // too.
    connect(ui->cmbPaises, &QComboBox::activated, this, &frmDepurarInfo::cmbPaises_Elegido);
    connect(ui->cmbDeptos, &QComboBox::activated, this, &frmDepurarInfo::cmbDeptos_Elegido);
    connect(ui->cmbMpios, &QComboBox::activated, this, &frmDepurarInfo::cmbMpios_Elegido);
    connect(ui->cmbIps, &QComboBox::activated, this, &frmDepurarInfo::cmbIps_Elegido);
    connect(ui->cmbRegimen, &QComboBox::activated, this, &frmDepurarInfo::cmbRegimen_Elegido);
    connect(ui->cmbInsumo, &QComboBox::activated, this, &frmDepurarInfo::cmbInsumo_Elegido);
    // `clicked` is likewise silent on setChecked: the option that disponer() checks does not run
    // optTipoResumen_Click, so disponer() has to set the matching state itself.
    connect(ui->optSector_0, &QRadioButton::clicked, this, [this] { optSector_Click(0); });
    connect(ui->optSector_1, &QRadioButton::clicked, this, [this] { optSector_Click(1); });
    connect(ui->optTipoResumen_0, &QRadioButton::clicked, this, [this] { optTipoResumen_Click(0); });
    connect(ui->optTipoResumen_1, &QRadioButton::clicked, this, [this] { optTipoResumen_Click(1); });
    // A box full of digits hands over to the next one.
    const QList<QPair<QLineEdit*, std::function<QWidget*()>>> siguientes{
        {ui->txtAno1, [this]() -> QWidget* { return mTipo == 6 ? ui->txtAno2 : ui->txtMes1; }},
        {ui->txtMes1, [this]() -> QWidget* {
             // Without day boxes the initial month goes straight to the final month, passing over
             // the final year: the types with months but no days copy that year from the initial
             // one and disable it.
             return !ui->txtDia1->isHidden() ? ui->txtDia1 : (!ui->txtAno2->isHidden() ? ui->txtMes2 : nullptr);
         }},
        {ui->txtDia1, [this]() -> QWidget* { return ui->txtAno2; }},
        {ui->txtAno2, [this]() -> QWidget* { return mTipo == 6 ? static_cast<QWidget*>(ui->cmdContinuar) : ui->txtMes2; }},
        {ui->txtMes2, [this]() -> QWidget* {
             return !ui->txtDia2->isHidden() ? static_cast<QWidget*>(ui->txtDia2) : ui->cmdContinuar;
         }},
        {ui->txtDia2, [this]() -> QWidget* { return ui->cmdContinuar; }},
    };
    // `textEdited` reports typing only, so the padding that caja_LostFocus writes with setText
    // does not make the focus jump.
    for (const auto& [caja, destino] : siguientes)
        connect(caja, &QLineEdit::textEdited, this, [caja, destino](const QString& t) {
            // The destination is worked out at this moment, not when connecting, because
            // disponer() runs later and the final year can be disabled while the window is in use.
            // Moving the focus also makes the box being left go through caja_LostFocus.
            if (t.size() >= caja->maxLength())
                if (QWidget* w = destino(); w && w->isEnabled() && !w->isHidden())
                    w->setFocus(Qt::TabFocusReason);
        });
    connect(ui->cmdContinuar, &QPushButton::clicked, this, &frmDepurarInfo::cmdContinuar_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    Form_Load();
}

// Defined here, where the Ui class is complete, because unique_ptr needs the full type to delete
// it.
frmDepurarInfo::~frmDepurarInfo() = default;

// ---------------------------------------------------------------- opening and layout

void frmDepurarInfo::Form_Load()
{
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                ui->cmbRegimen);
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPaises,
                gNomPais);
    // Filtered by the country selected in cmbPaises, so the country list must be filled first.
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), codigoDe(ui->cmbPaises)}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDeptos);
    disponer();
    // The place is read out of the institution code itself: two characters of department, then
    // three of municipality. A code beginning 05001 gives department 05 and municipality 001. The
    // country is fixed.
    if (!gCodIPSUsuario.isEmpty()) {
        const QString pais = QStringLiteral("057");
        const QString depto = gCodIPSUsuario.mid(0, 2), mpio = gCodIPSUsuario.mid(2, 3);
        PredeterminarIPSUsuario(ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios, ui->cmbIps, pais, depto, mpio,
                                gCodIPSUsuario);
        // Loaded directly because cmbIps_Elegido answers only to a pick by the user, and here the
        // institution is set by code.
        CargarComboWHERE(QStringLiteral("tblEquiFrio"), {{QStringLiteral("strCodPrestador"), gCodIPSUsuario}},
                         QStringLiteral("strNomEquipo"), QStringLiteral("strCodEquipo"), ui->cmbEquipo);
    }
}

// Starts from one common layout and lets each type show or hide what differs. What is hidden here
// also changes the request: solicitud() leaves out hidden lists, boxes and frames, so hiding a
// control is enough to keep its value from reaching the purge.
void frmDepurarInfo::disponer()
{
    const QString base = QStringLiteral("Depurar información");
    auto mostrar = [](std::initializer_list<QWidget*> ws, bool v) {
        for (QWidget* w : ws)
            w->setVisible(v);
    };
    // As designed: location and period; insurance, sector, type, equipment and lot hidden.
    ui->fraEPS->hide();
    ui->fraSector->hide();
    ui->fraTipoResumen->hide();
    mostrar({ui->lblEquipo, ui->cmbEquipo, ui->lblLote, ui->cmbLote, ui->lblInsumo, ui->cmbInsumo}, false);
    ui->optTipoResumen_0->setChecked(true);
    // Hides the day boxes for the types that work by whole months or years; their dates then reach
    // the request with an empty day.
    const auto sinDias = [&] { mostrar({ui->lblDiaTit1, ui->lblDiaTit2, ui->txtDia1, ui->txtDia2}, false); };
    switch (mTipo) {
    case 2:
        setWindowTitle(base + QStringLiteral(" de usuarios pasivos"));
        // With neither place nor period to choose, the label with the count is the content of this
        // type, and its "Continuar" path skips the place and period checks.
        ui->fraMpio->hide();
        ui->fraPeriodo->hide();
        lblPasivos_->show();
        describirPasivos(QStringLiteral("frmDepurarInfo(Form_Load)"));
        break;
    case 4:
        setWindowTitle(base + QStringLiteral(" de red de frio (temperaturas)"));
        mostrar({ui->lblEquipo, ui->cmbEquipo}, true);
        break;
    case 5:
    case 99:
        setWindowTitle(base + (mTipo == 5 ? QStringLiteral(" de insumos con SALDOS = 0")
                                          : QStringLiteral(" - Inicializar Kardex")));
        // The sector comes first in use: choosing it loads the supplies, and choosing a supply
        // loads its lots.
        ui->fraSector->show();
        mostrar({ui->lblInsumo, ui->cmbInsumo, ui->lblLote, ui->cmbLote}, true);
        if (mTipo == 5) {
            ui->lblInsumo->setText(QStringLiteral("Insumos con saldos = 0"));
            ui->lblLote->setText(QStringLiteral("Lotes con saldos = 0"));
        }
        ui->fraPeriodo->hide();
        break;
    case 6:
        setWindowTitle(base + QStringLiteral(" de programación"));
        // Hidden even though Form_Load may preselect the user's institution: the request then
        // carries no institution and covers the municipality by its codes.
        mostrar({ui->lblIps, ui->cmbIps}, false);
        mostrar({ui->lblMesTit1, ui->lblMesTit2, ui->txtMes1, ui->txtMes2}, false);
        sinDias();
        break;
    case 7:
        setWindowTitle(QStringLiteral("Depurar citas"));
        ui->fraTipoResumen->show();
        ui->fraTipoResumen->setTitle(QStringLiteral("Tipo Citas"));
        ui->optTipoResumen_0->setText(QStringLiteral("Cumplidas"));
        ui->optTipoResumen_1->setText(QStringLiteral("InCumplidas"));
        ui->fraPeriodo->setTitle(QStringLiteral("Asiganadas..."));
        // The type of appointments comes before the period it enables.
        ui->layPrincipal->removeWidget(ui->fraTipoResumen);
        // The position is looked up after the removal, since taking the frame out can shift the
        // indexes; inserting at the period's own index puts it just before.
        ui->layPrincipal->insertWidget(ui->layPrincipal->indexOf(ui->fraPeriodo), ui->fraTipoResumen);
        // Matches option 0, which is checked on opening; optTipoResumen_Click enables the period
        // when option 1 is picked.
        ui->fraPeriodo->setEnabled(false);
        break;
    case 10:
        setWindowTitle(QStringLiteral("Depurar Rips (Procedimientos, Facturas)"));
        ui->fraEPS->show();
        break;
    case 11:
    case 15:
        setWindowTitle(base + (mTipo == 11 ? QStringLiteral(" de dosis aplicadas") : QStringLiteral(" de esquemas terminados")));
        ui->fraEPS->show();
        ui->fraTipoResumen->show();
        sinDias();
        break;
    case 13:
    case 14:
        setWindowTitle(base + (mTipo == 13 ? QStringLiteral(" de movimiento de biológicos")
                                           : QStringLiteral(" de movimiento de jeringas")));
        ui->fraSector->show();
        ui->fraTipoResumen->show();
        sinDias();
        break;
    default:
        setWindowTitle(base);
    }
    // The period boxes never look disabled while they can be typed into.
    adjustSize();
}

// ---------------------------------------------------------------- lists

void frmDepurarInfo::cmbPaises_Elegido()
{
    // A blank choice leaves the lists below as they are.
    if (ui->cmbPaises->currentText().isEmpty())
        return;
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), codigoDe(ui->cmbPaises)}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDeptos);
    // The municipalities belonged to the previous department, and the reload above has replaced
    // the departments.
    ui->cmbMpios->clear();
}

void frmDepurarInfo::cmbDeptos_Elegido()
{
    if (ui->cmbDeptos->currentText().isEmpty())
        return;
    // Filters by country as well as department, so equal department codes in two countries do not
    // mix.
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), codigoDe(ui->cmbPaises)},
                      {QStringLiteral("strCodDepto"), codigoDe(ui->cmbDeptos)}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpios);
}

void frmDepurarInfo::cmbMpios_Elegido()
{
    if (ui->cmbMpios->currentText().isEmpty())
        return;
    CargarComboWHERE(QStringLiteral("tblPrestador"),
                     {{QStringLiteral("strCodPais"), codigoDe(ui->cmbPaises)},
                      {QStringLiteral("strCodDepto"), codigoDe(ui->cmbDeptos)},
                      {QStringLiteral("strCodMpio"), codigoDe(ui->cmbMpios)}},
                     QStringLiteral("strNomPrestador"), QStringLiteral("strCodPrestador"), ui->cmbIps);
}

void frmDepurarInfo::cmbIps_Elegido()
{
    if (ui->cmbIps->currentText().isEmpty())
        return;
    CargarComboWHERE(QStringLiteral("tblEquiFrio"), {{QStringLiteral("strCodPrestador"), codigoDe(ui->cmbIps)}},
                     QStringLiteral("strNomEquipo"), QStringLiteral("strCodEquipo"), ui->cmbEquipo);
}

void frmDepurarInfo::cmbRegimen_Elegido()
{
    if (ui->cmbRegimen->currentText().isEmpty())
        return;
    // The insurers depend on the country as well as on the regime.
    CargarEPS_SegunRegimen(codigoDe(ui->cmbPaises), codigoDe(ui->cmbRegimen), ui->cmbEPS);
    // Leaves no insurer selected, so codEPS goes out empty unless the user picks one on purpose.
    ui->cmbEPS->setCurrentIndex(-1);
}

void frmDepurarInfo::optSector_Click(int indice)
{
    // The lots belonged to a supply of the sector chosen before, so they go before the new
    // supplies are loaded.
    ui->cmbLote->clear();
    if (mTipo != 5 && mTipo != 99)
        return;
    // The letters must agree with those of sectorElegido(), which later filters the lots and fills
    // the request.
    Cargar_Insumos(ui->cmbInsumo, indice == 0 ? QStringLiteral("O") : QStringLiteral("P"), mTipo == 5);
}

void frmDepurarInfo::cmbInsumo_Elegido()
{
    if (ui->cmbInsumo->currentText().isEmpty())
        return;
    const QString sector = sectorElegido();
    // The lots are looked up by sector too, so without one there is no query to make.
    if (sector.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar el Sector"), Icono::Critico);
        return;
    }
    const auto lotes = CargarLotesSaldosCero(ui->cmbLote, codigoDe(ui->cmbIps), codigoDe(ui->cmbInsumo), sector,
                                             mTipo != 99);
    // The result is tested before it is read: a count of zero is announced, while no result at all
    // adds no message here.
    if (lotes && *lotes == 0)
        MsgBox(QStringLiteral("No existen lotes con Saldo = 0, de este insumo"), Icono::Critico);
}

void frmDepurarInfo::optTipoResumen_Click(int indice)
{
    if (mTipo != 7)
        return;
    // Only option 1 of the appointments works on a period; conAno, conMes and conDia in
    // cmdContinuar_Click follow the same rule.
    ui->fraPeriodo->setEnabled(indice == 1);
    // solicitud() reads disabled boxes too, so dates typed under the other option would still
    // travel in the request if they were not cleared.
    if (indice == 0)
        for (QLineEdit* c : {ui->txtAno1, ui->txtMes1, ui->txtDia1, ui->txtAno2, ui->txtMes2, ui->txtDia2})
            c->clear();
}

// Empty when neither button is checked. Type 5 is then turned back in cmdContinuar_Click, while
// type 99 goes on with sector, supply and lot all empty.
QString frmDepurarInfo::sectorElegido() const
{
    if (ui->optSector_0->isChecked())
        return QStringLiteral("O");
    if (ui->optSector_1->isChecked())
        return QStringLiteral("P");
    return QString();
}

// Tied to type 7 because other types use the same pair of buttons with another meaning.
bool frmDepurarInfo::esIncumplidas() const { return mTipo == 7 && ui->optTipoResumen_1->isChecked(); }

// ---------------------------------------------------------------- period boxes

bool frmDepurarInfo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && (objeto == ui->cmbRegimen || objeto == ui->cmbEPS) &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        // Delete takes back the insurer, and in the regime list the regime too.
        if (objeto == ui->cmbRegimen) {
            // Changing the index by code does not fire cmbRegimen_Elegido, so the insurers of the
            // regime are cleared by hand.
            ui->cmbRegimen->setCurrentIndex(-1);
            ui->cmbEPS->clear();
        } else {
            ui->cmbEPS->setCurrentIndex(-1);
        }
        return true;
    }
    if (evento->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(objeto)) {
        // "&Continuar" is the default button: Enter in a period box presses it.
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Returning true consumes the key; passed on, it would reach the dialog, which would press
        // the default button a second time.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ui->cmdContinuar->click();
            return true;
        }
    }
    if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a popup is not leaving the box. This also covers
        // the message box of a rejection, whose opening takes the activation away and would
        // otherwise check the box again.
        if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
            if (auto* caja = qobject_cast<QLineEdit*>(objeto))
                caja_LostFocus(caja);
    }
    return QDialog::eventFilter(objeto, evento);
}

// Checks one period box and writes it in its final form. True means acceptable, and an empty box
// is acceptable here: whether it is required depends on the type and is decided in
// cmdContinuar_Click. False means the user has been told and the focus sent back.
bool frmDepurarInfo::caja_LostFocus(QLineEdit* caja)
{
    const QString t = caja->text();
    if (t.isEmpty())
        return true;
    auto rechazar = [caja](const QString& m) {
        MsgBox(m, Icono::Critico);
        caja->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (caja == ui->txtAno1 || caja == ui->txtAno2) {
        if (t.size() < 4) {
            // An earlier valid year may have locked the final year; with the initial one now
            // incomplete, it is released.
            if (caja == ui->txtAno1)
                ui->txtAno2->setEnabled(true);
            return rechazar(QStringLiteral("El año debe contener cuatro digitos"));
        }
        // For these types the period stays within one year: typing 2023 sets the final year to
        // 2023 and locks it, so only the months can differ.
        if (caja == ui->txtAno1 && (mTipo == 11 || mTipo == 13 || mTipo == 14 || mTipo == 15)) {
            ui->txtAno2->setText(t);
            ui->txtAno2->setEnabled(false);
        }
        return true;
    }
    const int n = t.toInt();
    // Two digits are needed because the dates are later compared as text: "2023/9" would sort
    // after "2023/10", while "2023/09" sorts before it. Text that is not a number becomes 00 and
    // is rejected below.
    caja->setText(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    if (caja == ui->txtMes1 && (n == 0 || n > 12))
        return rechazar(QStringLiteral("El mes inicial debe estar entre 1 y 12"));
    if (caja == ui->txtMes2 && (n == 0 || n > 12))
        return rechazar(QStringLiteral("El mes final debe estar entre 1 y 12"));
    if (caja == ui->txtDia1 && n == 0)
        return rechazar(QStringLiteral("El dia inicial debe ser mayor que cero"));
    if (caja == ui->txtDia2 && n == 0)
        return rechazar(QStringLiteral("El dia final debe ser mayor que cero"));
    return true;
}

// ---------------------------------------------------------------- "&Continuar"

SolicitudDepuracion frmDepurarInfo::solicitud() const
{
    // Collects only what the type shows, so the purge cannot be narrowed by a value the user has
    // no way of seeing.
    SolicitudDepuracion s;
    s.tipo = mTipo;
    // isHidden tells whether the control itself was hidden, not whether its frame was; that is why
    // the insurer and sector frames are tested separately below.
    auto si = [](const QComboBox* l) { return l->isHidden() ? QString() : codigoDe(l); };
    s.codPais = si(ui->cmbPaises);
    s.codDepto = si(ui->cmbDeptos);
    s.codMpio = si(ui->cmbMpios);
    s.codIPS = si(ui->cmbIps);
    s.codEquipo = si(ui->cmbEquipo);
    if (!ui->fraEPS->isHidden()) {
        s.codRegimen = codigoDe(ui->cmbRegimen);
        // An insurer counts only together with its regime.
        s.codEPS = s.codRegimen.isEmpty() ? QString() : codigoDe(ui->cmbEPS);
    }
    if (!ui->fraSector->isHidden())
        s.sector = sectorElegido();
    // Each level depends on the one above: no sector means no supply, and no supply means no lot.
    // The lot is taken from the list's text, not from a code.
    if (mTipo == 5 || mTipo == 99) {
        s.codInsumo = s.sector.isEmpty() ? QString() : codigoDe(ui->cmbInsumo);
        s.lote = s.codInsumo.isEmpty() ? QString() : ui->cmbLote->currentText();
    }
    s.opcionTipo = ui->optTipoResumen_1->isChecked() ? 1 : 0;
    // Disabled boxes are read as well, which the types with a locked final year depend on.
    auto texto = [](const QLineEdit* c) { return c->isHidden() ? QString() : c->text(); };
    s.ano1 = texto(ui->txtAno1);
    s.mes1 = texto(ui->txtMes1);
    s.dia1 = texto(ui->txtDia1);
    s.ano2 = texto(ui->txtAno2);
    s.mes2 = texto(ui->txtMes2);
    s.dia2 = texto(ui->txtDia2);
    return s;
}

// Counts the inactive persons and their doses, writes the result in the label and sets whether
// "Continuar" can be pressed. The return value lets the button tell a failed count from a count of
// zero. `donde` is the caller's name for the error message.
frmDepurarInfo::CuentaPasivos frmDepurarInfo::describirPasivos(const QString& donde)
{
    // A shorter text (after a run, that nobody is left) keeps the room of the one
    // it replaces: the window keeps its size and its buttons their places.
    if (lblPasivos_->isVisible())
        lblPasivos_->setMinimumSize(lblPasivos_->minimumSize().expandedTo(lblPasivos_->size()));
    // Shared by both queries: if the first fails the second is skipped and the failure is kept.
    bool ok = true;
    const qint64 personas =
        gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblUsuarios WHERE logUsrActivo = ?"), {false}, &ok)
            .toLongLong();
    // EXISTS counts a dose once, however many persons match its document.
    const qint64 dosis =
        ok ? gConexion
                 .escalar(QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac h WHERE EXISTS (SELECT 1 FROM tblUsuarios u"
                                         " WHERE u.strCodTipoId = h.strCodTipoId AND u.strNumDoc = h.strNumDoc"
                                         " AND u.logUsrActivo = ?)"),
                          {false}, &ok)
                 .toLongLong()
           : 0;
    if (!ok) {
        // Nothing known, so nothing is offered to delete: the button stays to count
        // again once the database answers.
        lblPasivos_->setText(
            QStringLiteral("No se pudo contar las personas pasivas (inactivas): falló la consulta a la base de datos. "
                           "Sin saber cuántas son no se elimina ninguna.\n\nPulse \"Continuar\" para contarlas de "
                           "nuevo."));
        ui->cmdContinuar->setEnabled(true);
        Mostrar_Error(donde);
        return CuentaPasivos::Fallida;
    }
    // With nobody to purge there is nothing to continue to.
    ui->cmdContinuar->setEnabled(personas > 0);
    const QString carpeta = QDir::toNativeSeparators(carpetaDatos());
    if (personas == 0) {
        lblPasivos_->setText(QStringLiteral("No hay personas pasivas (inactivas) para eliminar."));
        return CuentaPasivos::Nadie;
    }
    // The three values go in a single arg call, so a folder name that contains something like %2
    // is left as it is and not taken for a marker.
    lblPasivos_->setText(
        QStringLiteral("Se eliminarán %1 de la base de datos: las personas marcadas como inactivas, con %2 de su historia "
                       "de vacunación, sus contraindicaciones, responsables, conglomerados y citas.\n\n"
                       "Antes de eliminarlas se respalda cada tabla en un archivo de texto, que se nombra al respaldar; "
                       "la carpeta propuesta es:\n%3")
            .arg(personas == 1 ? QStringLiteral("1 persona") : QStringLiteral("%1 personas").arg(personas),
                 dosis == 1 ? QStringLiteral("1 dosis") : QStringLiteral("%1 dosis").arg(dosis), carpeta));
    return CuentaPasivos::Hay;
}

void frmDepurarInfo::cmdContinuar_Click()
{
    // Handled apart because this type has no place or period for the checks below.
    if (mTipo == 2) {
        // Counted again: other workstations may have changed the persons since the
        // window said how many there were. A count that failed has said so and asks
        // nothing.
        const QString donde = QStringLiteral("frmDepurarInfo(cmdContinuar_Click)");
        switch (describirPasivos(donde)) {
        case CuentaPasivos::Fallida:
            return;
        case CuentaPasivos::Nadie:
            MsgBox(QStringLiteral("No existen usuarios pasivos para depurar."), Icono::Critico);
            return;
        case CuentaPasivos::Hay:
            break;
        }
        DepurarInformacion(solicitud(), this, ui->prgAvance);
        // Runs even if the user declined or the purge stopped halfway: the label shows what is
        // really left, and the button is disabled when that is nobody.
        describirPasivos(donde);
        return;
    }
    // Enter may press the button before a box is left: the boxes are checked and
    // written out as leaving them would.
    for (QLineEdit* c : {ui->txtAno1, ui->txtMes1, ui->txtDia1, ui->txtAno2, ui->txtMes2, ui->txtDia2})
        if (!c->isHidden() && c->isEnabled() && ui->fraPeriodo->isEnabled() && !ui->fraPeriodo->isHidden() &&
            !caja_LostFocus(c))
            return;
    // The final year has to be in place before the required-field checks and solicitud() read it.
    if ((mTipo == 11 || mTipo == 13 || mTipo == 14 || mTipo == 15) && ui->txtAno1->text().size() == 4) {
        ui->txtAno2->setText(ui->txtAno1->text());
        ui->txtAno2->setEnabled(false);
    }
    const bool inc = esIncumplidas();
    // Returns nothing, so `return falla(...)` shows the message, moves the focus and leaves the
    // slot in one statement.
    auto falla = [](const QString& m, QWidget* foco) {
        MsgBox(m, Icono::Critico);
        if (foco)
            foco->setFocus(Qt::OtherFocusReason);
    };
    const int t = mTipo;
    // Which parts of the date the type requires. Type 6 asks for years only, type 11 for years and
    // months, type 10 for full dates; type 7 asks for nothing with option 0 and for full dates
    // with option 1.
    const bool conAno = (t != 5 && t != 7 && t != 99) || inc;
    const bool conMes = t == 4 || t == 10 || t == 11 || t == 13 || t == 14 || t == 15 || inc;
    const bool conDia = t == 4 || t == 10 || inc;
    if (ui->cmbPaises->currentText().isEmpty())
        return falla(QStringLiteral("Debe seleccionar el pais"), ui->cmbPaises);
    if (ui->cmbDeptos->currentText().isEmpty())
        return falla(QStringLiteral("Debe seleccionar el departamento"), ui->cmbDeptos);
    if (ui->cmbMpios->currentText().isEmpty())
        return falla(QStringLiteral("Debe seleccionar el municipio"), ui->cmbMpios);
    // The remaining types accept an empty institution, and type 6 does not even show the list.
    if (ui->cmbIps->currentText().isEmpty() && (t == 4 || t == 5 || t == 7 || t == 10 || t == 99))
        return falla(QStringLiteral("Debe seleccionar la prestadora"), ui->cmbIps);
    if (conAno && ui->txtAno1->text().isEmpty())
        return falla(QStringLiteral("Debe suministrar el año inicial"), ui->txtAno1);
    if (conMes && ui->txtMes1->text().isEmpty())
        return falla(QStringLiteral("Debe suministrar el mes inicial"), ui->txtMes1);
    if (conDia && ui->txtDia1->text().isEmpty())
        return falla(QStringLiteral("Debe suministrar el dia inicial"), ui->txtDia1);
    if (conAno && ui->txtAno2->text().isEmpty())
        return falla(QStringLiteral("Debe suministrar el año final"), ui->txtAno2);
    if (conMes && ui->txtMes2->text().isEmpty())
        return falla(QStringLiteral("Debe suministrar el mes final"), ui->txtMes2);
    if (conDia && ui->txtDia2->text().isEmpty())
        return falla(QStringLiteral("Debe suministrar el dia final"), ui->txtDia2);
    const SolicitudDepuracion s = solicitud();
    // Year first and padded parts make text order the same as date order. Parts that are not shown
    // stay empty on both sides: type 6 compares "2023//" with "2024//", and type 5, with no
    // period, compares "//" with itself and passes.
    const QString fecha1 = s.ano1 + QLatin1Char('/') + s.mes1 + QLatin1Char('/') + s.dia1;
    const QString fecha2 = s.ano2 + QLatin1Char('/') + s.mes2 + QLatin1Char('/') + s.dia2;
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
    if (inc && fecha1 > hoy)
        return falla(QStringLiteral("La fecha inicial debe ser menor o igual que la fecha de hoy"), ui->txtAno1);
    if (inc && fecha2 > hoy)
        return falla(QStringLiteral("La fecha final debe ser menor o igual que la fecha de hoy"), ui->txtAno2);
    // With type 10, 2024/01/15 to 2024/01/10 is rejected here; the year and month check below
    // would let it through, since both are 2024/01.
    if ((t == 4 || t == 5 || t == 6 || t == 10 || t == 15 || inc) && fecha2 < fecha1)
        return falla(QStringLiteral("La fecha final debe ser mayor o igual que la fecha inicial"), ui->txtAno1);
    // Covers the types left out above, such as 11, 13 and 14: 2024/05 to 2024/03 stops here.
    if (((t != 7 && t != 99) || inc) &&
        s.ano2 + QLatin1Char('/') + s.mes2 < s.ano1 + QLatin1Char('/') + s.mes1)
        return falla(QStringLiteral("El periodo final debe ser mayor o igual que el periodo inicial"), ui->txtAno1);
    // Sector, supply and lot are required of type 5 only; type 99 can go on without them. The
    // sector has no single control to send the focus to, hence the null.
    if (t == 5 && s.sector.isEmpty())
        return falla(QStringLiteral("Debe seleccionar el Sector"), nullptr);
    if (t == 5 && ui->cmbInsumo->currentText().isEmpty())
        return falla(QStringLiteral("Debe seleccionar el insumo"), ui->cmbInsumo);
    if (t == 5 && ui->cmbLote->currentText().isEmpty())
        return falla(QStringLiteral("Debe seleccionar el lote"), ui->cmbLote);
    // The window stays open whatever the outcome, so the user can run another purge with other
    // choices.
    DepurarInformacion(s, this, ui->prgAvance);
}

}  // namespace vk
