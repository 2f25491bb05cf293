/*
 * Runs the window of one person, with tabs for the record, the dose entry, the vaccination history
 * and the contraindications. FichaPersona handles the record, EntradaDosis the dose and
 * PestanaHistoria the card, while the window itself keeps the mode, the navigation and the rights.
 * They meet in registro_, which registro() refreshes from the widgets before handing it out.
 * intModo is 0 at rest, 1 while a person is entered and 2 while one is modified; gUsrModificado
 * tells whether a person is loaded, and both decide what tabs and buttons allow. Companion windows
 * open through abrir(), with openers registered from outside.
 */
#include "frmUsuarios.h"
#include "ui_frmUsuarios.h"

#include "frmUsuarios_Conglo.h"
#include "frmUsuarios_Resp.h"
#include "ClicsCarnet.h"
#include "frmUsuariosAyudas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "Permisos.h"
#include "Progreso.h"
#include "RutaDosis.h"
#include "TeclasUsuarios.h"
#include "ProductosDosis.h"
#include "UsuarioVacunacion.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <array>

namespace vk {

namespace mu = ModUsrVacunacion;
using namespace usuarios;

namespace {

// Process codes under which derecho and PermisosBotonXProceso look up the rights of the dose,
// history and contraindication buttons.
const QString kProcDosis = QStringLiteral("01010200000000");
const QString kProcHistoria = QStringLiteral("01010300000000");
const QString kProcContra = QStringLiteral("01010400000000");

// Everything of a tab but its row of buttons goes into a scroll area, so that the
// frames a dose entry shows scroll inside the tab instead of growing the window
// past the screen, and the buttons stay in sight.
void desplazarSobreBotones(QWidget* pestana)
{
    auto* lay = qobject_cast<QBoxLayout*>(pestana->layout());
    // The row of buttons has to be the last item of a box layout. A tab with another kind of
    // layout, or with fewer than two items, is left as it is.
    if (!lay || lay->count() < 2)
        return;
    auto* area = new QScrollArea(pestana);
    area->setObjectName(pestana->objectName() + QStringLiteral("_desplazable"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* contenido = new QWidget(area);
    contenido->setObjectName(pestana->objectName() + QStringLiteral("_contenido"));
    auto* lc = new QVBoxLayout(contenido);
    lc->setContentsMargins(0, 0, 0, 0);
    // Takes from the front until one item is left, so the order is kept and the buttons stay
    // behind. Of four items, the first three move.
    while (lay->count() > 1) {
        QLayoutItem* it = lay->takeAt(0);
        if (QWidget* w = it->widget()) {
            // The item is a mere wrapper around the widget: deleting it leaves the widget alive,
            // and addWidget makes a new wrapper and a new parent for it.
            delete it;
            lc->addWidget(w);
        } else if (QLayout* l = it->layout()) {
            // A nested layout is its own layout item, so it moves whole and must not be deleted
            // here.
            lc->addLayout(l);
        } else {
            lc->addItem(it);
        }
    }
    // The scroll area takes ownership of contenido, whose layout has to be in place by this point.
    area->setWidget(contenido);
    // The stretch of 1 gives the spare height to the scroll area, so the buttons below keep their
    // own height.
    lay->insertWidget(0, area, 1);
}

// Question of the record's cancel button and of reject(). The File menu uses kSalirMenu, and the
// close buttons of the other tabs use kSalirOtros.
const QString kSalir = QStringLiteral("¿Está seguro de salir de la actualización ? es posible que pierda datos no grabados.");
const QString kSalirMenu =
    QStringLiteral("¿ Está seguro de salir de la actualización ? es posible que pierda datos no grabados.");
const QString kSalirOtros =
    QStringLiteral("¿Está seguro de salir de la actualización ? Es posible que pierda datos no grabados.");
const QString kTerminar = QStringLiteral("Primero debe terminar o cancelar la operacion que está realizando");









}  // namespace

// ------------------------------------------------------------------ openers

// The openers are kept with those of the window's parts; only the window runs them,
// and with itself, so the interface they get is this window.
void establecerAbridorVacunacion(Companera companera, AbridorCompanera abridor)
{
    // An empty opener is passed on empty, which withdraws the window. Wrapped in the lambda below
    // it would become a callable with nothing to call.
    if (!abridor) {
        establecerAbridorParte(companera, {});
        return;
    }
    // static_cast checks nothing at run time, so it holds as long as the argument is a
    // frmUsuarios, which is what abrir passes.
    establecerAbridorParte(companera, [abridor = std::move(abridor)](VentanaVacunacion& v) {
        abridor(static_cast<frmUsuarios&>(v));
    });
}

// ------------------------------------------------------------------ load

frmUsuarios::frmUsuarios(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmUsuarios>())
{
    // The order counts: setupUi creates the widgets that the parts receive by reference, ficha_ is
    // used by instalarReglasCampos and prepararDiseno, and Form_Load comes last because it sets
    // start values over all of this and builds entrada_.
    ui->setupUi(this);
    ficha_ = std::make_unique<FichaPersona>(*this, *ui, registro_);
    historia_ = std::make_unique<PestanaHistoria>(*this, ui->grdCarnet, ui->grdNOKEV, ui->txtNomUsr_1);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    crearMenuYBarra();
    conectarBotones();
    instalarReglasCampos();
    prepararDiseno();
    Form_Load();
}

void frmUsuarios::crearMenuYBarra()
{
    // File menu and toolbar above the tabs. "&Archivo" is in sight on every tab, so
    // no caption of a tab underlines its A (the contraindications' close is "&Cerrar").
    menu_ = new QMenuBar(this);
    QMenu* archivo = menu_->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("mnuArchivo"));
    mnuImportar_ = archivo->addAction(QStringLiteral("I&mportar"), this, &frmUsuarios::mnuImportar_Click);
    mnuImportar_->setObjectName(QStringLiteral("mnuImportar"));
    mnuImprimir_ = archivo->addAction(QStringLiteral("&Imprimir"), this, &frmUsuarios::mnuImprimir_Click);
    mnuImprimir_->setObjectName(QStringLiteral("mnuImprimir"));
    mnuSalir_ = archivo->addAction(QStringLiteral("&Salir"), this, &frmUsuarios::mnuSalir_Click);
    mnuSalir_->setObjectName(QStringLiteral("mnuSalir"));
    // The openers are asked while the window is being built, here and in AplicarPermisos. One
    // registered later does not enable its control by itself, so registration belongs before
    // construction.
    mnuImportar_->setEnabled(hayAbridorVacunacion(Companera::Importar));
    layout()->setMenuBar(menu_);

    Toolbar1_ = new QToolBar(this);
    Toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The numbers are the ones Toolbar1_ButtonClick switches on, so a change here needs the same
    // change there. No button carries 2; a separator goes in before 3.
    const struct {
        int boton;
        const char* nombre;
        const char* texto;
        QStyle::StandardPixmap icono;
    } botones[] = {{1, "tlbBuscar", "Buscar", QStyle::SP_FileDialogContentsView},
                   {3, "tlbIngresar", "Ingresar", QStyle::SP_FileDialogNewFolder},
                   {4, "tlbModificar", "Modificar", QStyle::SP_FileDialogDetailedView},
                   {5, "tlbEliminar", "Eliminar", QStyle::SP_TrashIcon},
                   {6, "tlbImprimir", "Imprimir", QStyle::SP_DialogSaveButton},
                   {7, "tlbCitas", "Citas", QStyle::SP_FileDialogInfoView}};
    for (const auto& b : botones) {
        if (b.boton == 3)
            Toolbar1_->addSeparator();
        QAction* a = Toolbar1_->addAction(style()->standardIcon(b.icono), QString::fromUtf8(b.texto));
        a->setObjectName(QLatin1String(b.nombre));
        // Copied so that the lambda captures a plain number: b refers to a local array that is
        // gone by the time of a click.
        const int n = b.boton;
        connect(a, &QAction::triggered, this, [this, n] { Toolbar1_ButtonClick(n); });
    }
    // Index 0 puts the toolbar above the tabs. The cast relies on the dialog's own layout being a
    // box layout.
    static_cast<QBoxLayout*>(layout())->insertWidget(0, Toolbar1_);
}

void frmUsuarios::conectarBotones()
{
    // Buttons
    connect(ui->cmdBuscar, &QPushButton::clicked, this, &frmUsuarios::cmdBuscar_Click);
    connect(ui->cmdIngresar, &QPushButton::clicked, this, &frmUsuarios::cmdIngresar_Click);
    connect(ui->cmdModificar, &QPushButton::clicked, this, &frmUsuarios::cmdModificar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmUsuarios::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmUsuarios::cmdImprimir_Click);
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmUsuarios::cmdGrabar_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &frmUsuarios::cmdCancelar_Click);
    connect(ui->cmdDatosResp, &QPushButton::clicked, this, &frmUsuarios::cmdDatosResp_Click);
    connect(ui->cmdAdicionarConglomerado, &QPushButton::clicked, this, &frmUsuarios::cmdAdicionarConglomerado_Click);
    connect(ui->cmdIngre, &QPushButton::clicked, this, &frmUsuarios::cmdIngre_Click);
    connect(ui->cmdCancelar_R, &QPushButton::clicked, this, &frmUsuarios::cmdCancelar_R_Click);
    connect(ui->cmdCancelar_Historia, &QPushButton::clicked, this, &frmUsuarios::cmdCancelar_Historia_Click);
    connect(ui->cmdCancelar_Contra, &QPushButton::clicked, this, &frmUsuarios::cmdCancelar_Contra_Click);
    // The copies are brought into the tab before the name is tested, since a pending copy would
    // make a loaded person look absent.
    connect(ui->cmdVerVac, &QPushButton::clicked, this, [this] {
        mostrarCopias(0);
        if (!ui->txtNomUsr_0->text().isEmpty())
            abrir(Companera::VacSugeridas);
    });
    // The list is read again after abrir returns, so that a vaccinator added in that window can be
    // chosen. It is limited to the institution held in gCodIPS_R.
    connect(ui->cmdCrearVacunador, &QPushButton::clicked, this, [this] {
        abrir(Companera::Vacunadores);
        CargarComboWHERE(QStringLiteral("tblVacunadores"), {{QStringLiteral("strCodPrestador"), registro_.dosis.gCodIPS_R}},
                         QStringLiteral("strNomVacunador"), QStringLiteral("strCodVacunador"), ui->cmbVacunador);
    });
    connect(ui->cmdAdi_H, &QPushButton::clicked, this, [this] {
        if (!derecho(kProcHistoria, kAccionGrabar))
            return;
        // The three values are set before the window opens, so nothing left in them by an earlier
        // dose carries over to this one.
        registro_.dosis.gAplicacionHistorica = false;
        registro_.dosis.gAplicacionConLote = false;
        registro_.dosis.gModoAplicacion = 1;
        abrir(Companera::DetallesHistoria);
    });
    connect(ui->cmdCopiarDpts, &QPushButton::clicked, this, [this] { abrir(Companera::CopiaAplicaciones); });
    connect(ui->cmdEli_Historia, &QPushButton::clicked, this, [this] {
        if (derecho(kProcHistoria, kAccionEliminar))
            abrir(Companera::EliminarHistoria);
    });
    connect(ui->cmdCarnet, &QPushButton::clicked, this, [this] { abrir(Companera::VerHistoria); });
    connect(ui->cmdVerCarnet, &QPushButton::clicked, this, [this] { abrir(Companera::VerCarnet); });
    // The right is asked again at the click, on top of the disabled state that AplicarPermisos may
    // have given the button.
    connect(ui->cmdAdi_Contra, &QPushButton::clicked, this, [this] {
        if (derecho(kProcContra, kAccionGrabar))
            cmdAdi_Contra_Click();
    });
    connect(ui->cmdEli_Contra, &QPushButton::clicked, this, [this] {
        if (derecho(kProcContra, kAccionEliminar))
            cmdEli_Contra_Click();
    });
    // currentChanged also fires when code changes the tab. SSTabUsr_Click relies on that to go
    // back to tab 0, and the routines that want a silent change use a QSignalBlocker.
    connect(ui->SSTabUsr, &QTabWidget::currentChanged, this, &frmUsuarios::SSTabUsr_Click);
    // A date of the card opens the detail of its dose.
    conectarCarnet(
        ui->grdCarnet, ui->grdNOKEV, this, [this]() -> RegistroVacunacionActual& { return registro(); },
        [this] { abrir(Companera::DetallesHistoria); });
}

// The record's typing rules and checks, and the buttons' own behaviour.
void frmUsuarios::instalarReglasCampos()
{
    ficha_->instalarReglasCampos();
    // Enter does not move the focus nor press a button in this window.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        // A push button in a QDialog is autoDefault from the start, so both flags are cleared.
        // Buttons created after this loop are not reached.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Filled only through "...": it looks like what it is, a box nobody types into.
    ui->txtNomPadres->setReadOnly(true);
    {
        QPalette p = ui->txtNomPadres->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        ui->txtNomPadres->setPalette(p);
    }
}

void frmUsuarios::prepararDiseno()
{
    // Design state
    ui->fraActivo->layout()->setContentsMargins(0, 0, 0, 0);
    for (QTableWidget* g : {ui->grdCarnet, ui->grdNOKEV, ui->grdContraI})
        g->horizontalHeader()->setStretchLastSection(true);
    // From here on the window takes its state of rest: no save button and a locked record frame.
    // cmdCancelar_Click brings both back when an entry is cancelled.
    ui->cmdGrabar->hide();
    ui->fraInfoUsr->setEnabled(false);
    ui->cmdDatosResp->setEnabled(false);
    ui->txtConsecutivo->hide();
    ui->lblConsecutivo->hide();
    ui->cmdAceptar->hide();
    ui->fraAplica->hide();
    // setChecked emits no clicked signal, so the handler's work for this choice is run by the
    // direct call that follows.
    ui->optNO->setChecked(true);
    ficha_->optNO_Click();
}

void frmUsuarios::Form_Load()
{
    // Form_Load
    ui->cmdCopiarDpts->setEnabled(true);
    PacienteActual& p = registro_.paciente;
    p.gCodTipoIdAnt.clear();
    p.gNumDocAnt.clear();
    p.gCodAdminAnt.clear();
    p.gUsrZona.clear();
    p.gAntDepto.clear();
    p.gAntDepto_R.clear();
    p.gAntMpio.clear();
    p.gAntMpio_R.clear();
    p.gAntLocali.clear();
    p.gAntArea.clear();
    setWindowTitle(QStringLiteral("Vacunación - ") + gInstitucion);
    {
        // Without the blocker, a change to tab 0 would run SSTabUsr_Click before intModo and
        // gUsrModificado have their start values.
        const QSignalBlocker b(ui->SSTabUsr);
        ui->SSTabUsr->setCurrentIndex(0);
    }
    intModo = 0;
    p.gUsrModificado = false;
    gVacCantDosis = 0;
    gVacCantRefuerzos = 0;
    registro_.dosis.gAplObservaciones.clear();
    gCodZona.clear();
    p.gCodTipoUsr.clear();
    p.gCodAdmin.clear();
    ui->txtVrProc->setText(QStringLiteral("0"));
    ui->txtNumFac->clear();
    const QDate hoy = QDate::currentDate();
    // Day and month are padded to two digits, so the 7th of March shows as "07" and "03".
    ui->txtDia_Aplica->setText(QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    ui->txtMes_Aplica->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    ui->txtAno_Aplica->setText(QString::number(hoy.year()));
    // Both country codes come before CargarCombos, which filters the departments of the
    // institution by gCodPais_R.
    p.gUsrCodPais = gCodPais;
    registro_.dosis.gCodPais_R = gCodPais;
    CargarCombos();
    LlenarCombosXDefecto();
    p.gUsrCodRegion.clear();
    p.gUsrCodSubReg.clear();
    mostrarNombre(ui->cmbPais_R, TraerNombre(QStringLiteral("tblPaises"), QStringLiteral("strNomPais"),
                                             {{QStringLiteral("strCodPais"), registro_.dosis.gCodPais_R}}));
    vaciarLista(ui->cmbIPS_R);
    vaciarLista(ui->cmbCodIps_R);
    prepararGrid(ui->grdContraI, {{QStringLiteral("Evento"), 9000}});
    dejarFilaVacia(ui->grdContraI);
    AplicarPermisos();
    // Code and name are set separately and must stay a pair: 6 with OTRAS ETNIAS and 5 with OTRO
    // GRUPO POBLACIONAL. cmdIngresar_Click repeats the same pairs.
    p.gCodEtnia = 6;
    p.gCodGrupoPob = 5;
    mostrarNombre(ui->cmbEtnia, QStringLiteral("OTRAS ETNIAS"));
    mostrarNombre(ui->cmbGrupoPob, QStringLiteral("OTRO GRUPO POBLACIONAL"));
    RefrescarBotonesAplicacion();
    tabAnterior_ = 0;
    // registro() and reject() use entrada_ without testing it, so nothing that leads to them may
    // run before this line.
    entrada_ = new EntradaDosis(*this, *ui, registro_);
    iniciarPestanaContra();
    for (QWidget* pestana : {ui->tab0, ui->tab1, ui->tab2, ui->tab3})
        desplazarSobreBotones(pestana);
    // The box that takes the focus (by the keyboard, or moved there by a check) is
    // scrolled into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        // focusChanged is a signal of the whole application. A lost focus gives a null widget, and
        // boxes of other windows are not this window's concern.
        if (!ahora || ahora->window() != this)
            return;
        // Climbs from the focused box to its nearest scroll area. A widget outside such an area,
        // like the row of buttons, reaches the window and nothing scrolls.
        for (QWidget* w = ahora->parentWidget(); w && w != this; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(ahora);
                return;
            }
    });
}

frmUsuarios::~frmUsuarios() = default;

void frmUsuarios::CargarCombos()
{
    CursorEspera espera;
    CargarCombo(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strCodTipoId"), QStringLiteral("strDescripcion"),
                ui->cmbTipoDoc);
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                ui->cmbTipoUsuario);
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPais);
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPais_R);
    // Two department lists with two filters: the person's goes by gCodPais and the institution's
    // by gCodPais_R. They are equal at the start but belong to different places.
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), registro_.dosis.gCodPais_R}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto_R);
    mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                ui->cmbConglomerado);
    CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"), ui->cmbEtnia);
    CargarCombo(QStringLiteral("tblGruposPoblacionales"), QStringLiteral("strCodGrupoPob"),
                QStringLiteral("strNomGrupoPob"), ui->cmbGrupoPob);
}

void frmUsuarios::LlenarCombosXDefecto()
{
    // The names shown here and the codes stored below must describe the same country, since
    // nothing in this method derives one from the other.
    mostrarNombre(ui->cmbPais, gNomPais);
    mostrarNombre(ui->cmbPais_R, gNomPais);
    ficha_->fijarPaisAnterior(gNomPais);
    registro_.dosis.gCodPais_R = gCodPais;
    registro_.paciente.gUsrCodPais = gCodPais;
}

bool frmUsuarios::derecho(const QString& proceso, const QString& accion) const
{
    if (gSuperUsuario)
        return true;
    // The answer may be missing, and a missing answer counts as a refusal, the same as an explicit
    // false. Superusers have already passed without a lookup.
    const std::optional<bool> d = DerechoPerfil(gCodPerfil, proceso, accion);
    return d && *d;
}

void frmUsuarios::AplicarPermisos()
{
    // Rights, then the openers: a button whose action is not provided stays disabled.
    const struct {
        const QString& proceso;
        QPushButton* boton;
        const QString& accion;
        std::optional<Companera> companera;
    } gated[] = {
        {kProcUsuario, ui->cmdIngresar, kAccionGrabar, std::nullopt},
        {kProcUsuario, ui->cmdModificar, kAccionGrabar, std::nullopt},
        {kProcUsuario, ui->cmdEliminar, kAccionEliminar, std::nullopt},
        {kProcUsuario, ui->cmdImprimir, kAccionImprimir, Companera::ImprimirUsuario},
        {kProcDosis, ui->cmdIngre, kAccionGrabar, std::nullopt},
        {kProcHistoria, ui->cmdAdi_H, kAccionGrabar, Companera::DetallesHistoria},
        {kProcHistoria, ui->cmdEli_Historia, kAccionEliminar, Companera::EliminarHistoria},
        {kProcContra, ui->cmdAdi_Contra, kAccionGrabar, std::nullopt},
        {kProcContra, ui->cmdEli_Contra, kAccionEliminar, std::nullopt},
    };
    for (const auto& g : gated) {
        // The right is settled first. The opener test after it can only switch the button off, so
        // a button that needs a companion window has to pass both tests.
        PermisosBotonXProceso(g.proceso, this, g.boton, g.accion);
        if (g.companera && !hayAbridorVacunacion(*g.companera))
            g.boton->setEnabled(false);
    }
    // These buttons depend on their opener alone; no right of the profile is looked up for them
    // here.
    const auto segun = [](QWidget* w, Companera c) { w->setEnabled(hayAbridorVacunacion(c)); };
    segun(ui->cmdBuscar, Companera::Buscar);
    segun(ui->cmdVerVac, Companera::VacSugeridas);
    segun(ui->cmdCrearVacunador, Companera::Vacunadores);
    segun(ui->cmdCarnet, Companera::VerHistoria);
    segun(ui->cmdVerCarnet, Companera::VerCarnet);
    ui->cmdDatosResp->setEnabled(false);  // enabled while the loaded person is modified
}

void frmUsuarios::RefrescarBotonesAplicacion()
{
    // This can only switch the button off: it stays enabled if it already was and an opener
    // exists. Form_Load therefore enables it before the call.
    ui->cmdCopiarDpts->setEnabled(ui->cmdCopiarDpts->isEnabled() && hayAbridorVacunacion(Companera::CopiaAplicaciones));
}

void frmUsuarios::abrir(Companera c)
{
    // A copy: the opener may replace itself.
    if (const AbridorParte abridor = abridorVacunacion(c)) {
        // A registered opener goes first, so it also replaces the two built-in windows below. For
        // any other companion without an opener, the call does nothing.
        abridor(*this);
        return;
    }
    // The responsible-adult and conglomerate windows are this part's own.
    if (c == Companera::DatosResp) {
        // registro() brings the widgets' current values into the record before the window gets it,
        // and the modal exec holds this method until the window is closed.
        frmUsuarios_Resp w(registro().paciente, this);
        w.exec();
    } else if (c == Companera::Conglomerados) {
        frmUsuarios_Conglo w(registro().paciente, this);
        w.exec();
    }
}

void frmUsuarios::establecerUsuarioCargado(bool cargado)
{
    // In this window gUsrModificado means that a person is loaded, not that something was changed:
    // the tab guard, the modify button and the appointments button read it that way.
    registro_.paciente.gUsrModificado = cargado;
}

RegistroVacunacionActual& frmUsuarios::registro()
{
    // Copies what the widgets show into registro_ and returns that same object, not a snapshot.
    // Code that reads registro_ directly gets the typed values as they were at the last call, so
    // whoever needs current ones has to come through here.
    PacienteActual& p = registro_.paciente;
    p.cmbTipoDoc = ui->cmbTipoDoc->currentText();
    p.cmbCodTipoDoc = ficha_->codigoTipoMostrado();
    p.txtDocIdentidad = ui->txtDocIdentidad->text();
    p.txtNombre1 = ui->txtNombre1->text();
    p.txtNombre2 = ui->txtNombre2->text();
    p.txtApellido1 = ui->txtApellido1->text();
    p.txtApellido2 = ui->txtApellido2->text();
    p.txtDia_Nac = ui->txtDia_Nac->text();
    p.txtMes_Nac = ui->txtMes_Nac->text();
    p.txtAno_Nac = ui->txtAno_Nac->text();
    p.txtEdad = ui->txtEdad->text();
    p.lbl_MediEdad = ui->lbl_MediEdad->text();
    p.optM = ui->optM->isChecked();
    p.optF = ui->optF->isChecked();
    p.txtNomPadres = ui->txtNomPadres->text();
    p.txtObserva = ui->txtObserva->toPlainText();
    p.optSI = ui->optSI->isChecked();
    p.optNO = ui->optNO->isChecked();
    p.txtDia_FUM = ui->txtDia_FUM->text();
    p.txtMes_FUM = ui->txtMes_FUM->text();
    p.txtAno_FUM = ui->txtAno_FUM->text();
    p.txtMesesEmb = ui->txtMesesEmb->text();
    p.txtTrimestre = ui->txtTrimestre->text();
    p.cmbPais = ui->cmbPais->currentText();
    p.cmbDepto = ui->cmbDepto->currentText();
    p.cmbMpio = ui->cmbMpio->currentText();
    p.cmbCodMpio = ui->cmbMpio->currentData().toString();
    p.cmbLocali = ui->cmbLocali->currentText();
    p.cmbCodLocali = ui->cmbLocali->currentData().toString();
    p.cmbArea = ui->cmbArea->currentText();
    p.cmbCodArea = ui->cmbArea->currentData().toString();
    p.optUrbana = ui->optUrbana->isChecked();
    p.optRural = ui->optRural->isChecked();
    p.txtDireccion = ui->txtDireccion->text();
    p.txtTelefono = ui->txtTelefono->text();
    p.cmbTipoUsuario = ui->cmbTipoUsuario->currentText();
    p.cmbEPS = ui->cmbEPS->currentText();
    p.cmbCodEPS = ui->cmbEPS->currentData().toString();
    p.cmbConglomerado = ui->cmbConglomerado->currentText();
    p.cmbCodConglomerado = ui->cmbConglomerado->currentData().toString();
    p.cmbEtnia = ui->cmbEtnia->currentText();
    p.cmbGrupoPob = ui->cmbGrupoPob->currentText();
    p.optEsquema = {ui->optEsquema_0->isChecked(), ui->optEsquema_1->isChecked()};
    p.chk_UsrActivo = ui->chk_UsrActivo->isChecked();
    p.txtFechaIng = ui->txtFechaIng->text();
    p.txtFechaAct = ui->txtFechaAct->text();
    const std::array<QLineEdit*, 3> meses{ui->txtMesesE_0, ui->txtMesesE_1, ui->txtMesesE_2};
    const std::array<QRadioButton*, 3> si{ui->optSI_R_0, ui->optSI_R_1, ui->optSI_R_2};
    const std::array<QRadioButton*, 3> no{ui->optNO_R_0, ui->optNO_R_1, ui->optNO_R_2};
    for (int i = 0; i < 3; ++i) {
        // A tab out of view may still have its copies pending: they are the person's values.
        const bool pendiente = copiaPendiente_[size_t(i)];
        const CajasCopia c = cajasCopia(i);
        // While a copy is pending, the four identity values come from copias_ and not from the
        // tab's boxes. Months and yes/no have no pending copy and are read from the widgets either
        // way.
        p.txtIdUsr[i] = pendiente ? copias_.id : c.id->text();
        p.txtNomUsr[i] = pendiente ? copias_.nombre : c.nombre->text();
        p.txtEdadUsr[i] = pendiente ? copias_.edad : c.edad->text();
        p.txtSexoUsr[i] = pendiente ? copias_.sexo : c.sexo->text();
        p.txtMesesE[i] = meses[i]->text();
        p.optSI_R[i] = si[i]->isChecked();
        p.optNO_R[i] = no[i]->isChecked();
    }
    p.lblMedi_Edad_R = ui->lblMedi_Edad_R->text();
    p.lblMedi_Edad_H = ui->lblMedi_Edad_H->text();
    p.lblMedi_Edad = ui->lblMedi_Edad->text();
    DosisActual& d = registro_.dosis;
    d.cmbDepto_R = ui->cmbDepto_R->currentText();
    d.cmbMpio_R = ui->cmbMpio_R->currentText();
    d.cmbIPS_R = ui->cmbIPS_R->currentText();
    d.strNitIPS = entrada_->nitIPS();
    d.cmbVacuna_Aplic = ui->cmbVacuna_Aplic->currentText();
    d.cmbCodVacuna = ui->cmbVacuna_Aplic->currentData().toString();
    // isVisible also depends on the parents, so this is false while another tab is in front, even
    // if the dose entry has shown the frame.
    d.fraAplica = ui->fraAplica->isVisible();
    d.txtNumFac = ui->txtNumFac->text();
    d.txtVrProc = ui->txtVrProc->text();
    d.cmbVacunador = ui->cmbVacunador->currentText();
    d.cmbAmbito = ui->cmbAmbito->currentText();
    d.cmbCodAmbito = ui->cmbAmbito->currentData().toString();
    d.txtDia_Aplica = ui->txtDia_Aplica->text();
    d.txtMes_Aplica = ui->txtMes_Aplica->text();
    d.txtAno_Aplica = ui->txtAno_Aplica->text();
    d.txtDosis_R = ui->txtDosis_R->text();
    d.lbl_Dosis = ui->lbl_Dosis->text();
    return registro_;
}

// ------------------------------------------------------------------ window routines

void frmUsuarios::PasarDatosID_OtrosTab()
{
    actualizarCopias();
    // The lists below share one index: 0 is the dose tab, 1 the history and 2 the
    // contraindications, which is also the number mostrarCopias takes.
    const std::array<QLineEdit*, 3> ids{ui->txtIdUsr_0, ui->txtIdUsr_1, ui->txtIdUsr_2};
    const std::array<QLineEdit*, 3> noms{ui->txtNomUsr_0, ui->txtNomUsr_1, ui->txtNomUsr_2};
    const std::array<QLineEdit*, 3> edades{ui->txtEdadUsr_0, ui->txtEdadUsr_1, ui->txtEdadUsr_2};
    const std::array<QLineEdit*, 3> sexos{ui->txtSexoUsr_0, ui->txtSexoUsr_1, ui->txtSexoUsr_2};
    const std::array<QLineEdit*, 3> meses{ui->txtMesesE_0, ui->txtMesesE_1, ui->txtMesesE_2};
    const std::array<QLabel*, 3> lblMeses{ui->lblMesesE_0, ui->lblMesesE_1, ui->lblMesesE_2};
    const std::array<QRadioButton*, 3> si{ui->optSI_R_0, ui->optSI_R_1, ui->optSI_R_2};
    const std::array<QRadioButton*, 3> no{ui->optNO_R_0, ui->optNO_R_1, ui->optNO_R_2};
    for (int i = 0; i < 3; ++i) {
        // The separators stay when a part is empty: ANA and RUIZ without second names give two
        // spaces between them and one at the end. The box is thus not empty after this call; the
        // clearing routines are what make it empty again.
        noms[i]->setText(ui->txtNombre1->text() + QLatin1Char(' ') + ui->txtNombre2->text() + QLatin1Char(' ') +
                         ui->txtApellido1->text() + QLatin1Char(' ') + ui->txtApellido2->text());
        edades[i]->setText(ui->txtEdad->text());
        ids[i]->setText(registro_.paciente.gCodTipoId + QLatin1Char(' ') + ui->txtDocIdentidad->text());
        if (ui->optM->isChecked()) {
            sexos[i]->setText(QStringLiteral("Masculino"));
        } else if (ui->optF->isChecked()) {
            sexos[i]->setText(QStringLiteral("Femenino"));
            // Pregnancy is read for a female person: yes copies the months typed in the record,
            // and no writes "0". The month boxes and labels of the three tabs are shown or hidden
            // together.
            if (ui->optSI->isChecked()) {
                si[i]->setChecked(true);
                meses[i]->setText(ui->txtMesesEmb->text());
                for (int j = 0; j < 3; ++j) {
                    lblMeses[j]->show();
                    meses[j]->show();
                }
            } else {
                no[i]->setChecked(true);
                meses[i]->setText(QStringLiteral("0"));
                for (int j = 0; j < 3; ++j) {
                    lblMeses[j]->hide();
                    meses[j]->hide();
                }
            }
        }
    }
    for (QLabel* l : {ui->lblMedi_Edad_R, ui->lblMedi_Edad_H, ui->lblMedi_Edad})
        l->setText(ui->lbl_MediEdad->text());
}

void frmUsuarios::Ubicar_cmdGrabar()
{
    // Marks an entry under way: the save button appears and the close button turns into cancel,
    // which matches the two roles of cmdCancelar_Click.
    ui->cmdGrabar->show();
    ui->cmdCancelar->setText(QStringLiteral("&Cancelar"));
}

void frmUsuarios::Ocultar_OtrosBotones()
{
    for (QWidget* b : {ui->cmdBuscar, ui->cmdIngresar, ui->cmdModificar, ui->cmdEliminar, ui->cmdImprimir})
        b->hide();
}

void frmUsuarios::Mostrar_OtrosBotones()
{
    // The buttons come back before the focus does, since a hidden button cannot hold it.
    for (QWidget* b : {ui->cmdBuscar, ui->cmdIngresar, ui->cmdModificar, ui->cmdEliminar, ui->cmdImprimir})
        b->show();
    // The entry of a person ends (cancelled, saved or refused) and its boxes close; a
    // closed box keeps no focus, so it goes back to the button that began the entry,
    // where the keyboard goes on.
    if (inicioEntrada_ && inicioEntrada_->isEnabled())
        inicioEntrada_->setFocus(Qt::OtherFocusReason);
    // Forgotten after use, so that a later call with no entry begun does not move the focus.
    inicioEntrada_ = nullptr;
    ui->fraActivo->layout()->setContentsMargins(0, 0, 0, 0);
    for (QTableWidget* g : {ui->grdCarnet, ui->grdNOKEV, ui->grdContraI})
        g->horizontalHeader()->setStretchLastSection(true);
    ui->cmdGrabar->hide();
}

void frmUsuarios::LimpiarCamposRegVac()
{
    // Comes before the clearing: in the other order the copies would be written over the emptied
    // boxes.
    mostrarCopias(0);
    for (QLineEdit* c : {ui->txtNomUsr_0, ui->txtEdadUsr_0, ui->txtSexoUsr_0, ui->txtMesesE_0})
        c->clear();
    // In an exclusive group setChecked(false) does not release the checked radio button, so the
    // pair goes through desmarcarOpciones.
    desmarcarOpciones({ui->optSI_R_0, ui->optNO_R_0});
    ui->lblMedi_Edad_R->setText(QStringLiteral("Año(s)"));
    mostrarNombre(ui->cmbPais_R, gNomPais);
    const QDate hoy = QDate::currentDate();
    ui->txtDia_Aplica->setText(QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    ui->txtMes_Aplica->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    ui->txtAno_Aplica->setText(QString::number(hoy.year()));
    mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
}

void frmUsuarios::LimpiarCamposHistorial()
{
    mostrarCopias(1);
    for (QLineEdit* c : {ui->txtNomUsr_1, ui->txtEdadUsr_1, ui->txtSexoUsr_1})
        c->clear();
    desmarcarOpciones({ui->optSI_R_1, ui->optNO_R_1});
    for (QTableWidget* g : {ui->grdCarnet, ui->grdNOKEV}) {
        // Zero rows drops the old cells with their contents; the one row added next leaves the
        // grid with a blank line.
        g->setRowCount(0);
        g->setRowCount(1);
    }
    ui->lblMedi_Edad_H->setText(QStringLiteral("Año(s)"));
    ui->txtMesesE_1->setText(QStringLiteral("0"));
}

void frmUsuarios::LimpiarCamposContraI()
{
    mostrarCopias(2);
    for (QLineEdit* c : {ui->txtNomUsr_2, ui->txtEdadUsr_2, ui->txtSexoUsr_2})
        c->clear();
    desmarcarOpciones({ui->optSI_R_2, ui->optNO_R_2});
    ui->grdContraI->setRowCount(0);
    dejarFilaVacia(ui->grdContraI);
    ui->lblMedi_Edad->setText(QStringLiteral("Año(s)"));
    ui->txtMesesE_2->setText(QStringLiteral("0"));
    CargarCombo(QStringLiteral("tblEventContra"), QStringLiteral("strCodEvento"), QStringLiteral("strNomEvento"),
                ui->cmbContra);
}


// The globals that "&Ingresar" and "B&uscar" empty.
void frmUsuarios::LimpiarPersonaParaBuscar()
{
    PacienteActual& p = registro_.paciente;
    for (QString* s : {&p.gCodTipoIdAnt, &p.gCodTipoId, &p.gNumDocAnt, &p.gUsrZona, &p.gUsrCodLocali, &p.gAntLocali,
                       &p.gCodArea, &p.gAntArea, &p.gCodTipoUsr, &p.gAntTipoUsuario, &p.gCodAdmin, &p.gCodAdminAnt,
                       &p.gCodConglomerado})
        s->clear();
    gNomDepto.clear();
    gNomMpio.clear();
    gCodZona.clear();
    ui->optEsquema_1->setChecked(true);
    {
        // Goes to the first tab without running SSTabUsr_Click, so tabAnterior_ is brought into
        // line by hand.
        const QSignalBlocker b(ui->SSTabUsr);
        ui->SSTabUsr->setCurrentIndex(0);
        tabAnterior_ = 0;
    }
    // From here no person counts as loaded, and the tab guard refuses the other tabs until one is
    // found.
    p.gUsrModificado = false;
    ficha_->olvidarCambioIdentidad();
    ui->txtMesesEmb->setText(QStringLiteral("0"));
}

// ------------------------------------------------------------------ record states

void frmUsuarios::cmdIngresar_Click()
{
    if (!derecho(kProcUsuario, kAccionGrabar))
        return;
    PacienteActual& p = registro_.paciente;
    // Mode 1, a new person. While it lasts, the toolbar refuses its actions on the record tab, and
    // leaving the window by Escape or the menu asks first.
    intModo = 1;
    // Remembered so that Mostrar_OtrosBotones can give the focus back to this button when the
    // entry ends.
    inicioEntrada_ = ui->cmdIngresar;
    ficha_->TraerProximoConsecutivo();
    // Unloads the previous person first; the four clearing calls below then empty the record and
    // the copies in the other tabs.
    LimpiarPersonaParaBuscar();
    ui->lblConsecutivo->show();
    ui->txtConsecutivo->show();
    Ubicar_cmdGrabar();
    Ocultar_OtrosBotones();
    ficha_->LimpiarCamposUsr();
    LimpiarCamposContraI();
    LimpiarCamposHistorial();
    LimpiarCamposRegVac();
    CargarCombo(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strCodTipoId"), QStringLiteral("strDescripcion"),
                ui->cmbTipoDoc);
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                ui->cmbTipoUsuario);
    ui->fraInfoUsr->setEnabled(true);
    ui->fraActivo->setEnabled(true);
    ui->cmdAdicionarConglomerado->setEnabled(true);
    const QString hoy = textoFecha(QDate::currentDate());
    ui->txtFechaAct->setText(hoy);
    ui->txtFechaIng->setText(hoy);
    ui->lblFechaIng->show();
    ui->txtFechaIng->show();
    ui->txtDocIdentidad->clear();
    ui->cmbTipoDoc->setEnabled(true);
    // The cast picks the integer form of QString::number, which writes plain digits; the
    // floating-point form would show 1234567 as 1.23457e+06.
    ui->txtConsecutivo->setText(QString::number(qint64(ficha_->proximoConsecutivo())));
    registro_.dosis.txtNumFac = QStringLiteral("999");
    ui->chk_UsrActivo->setChecked(true);
    ui->chk_UsrActivo->show();
    CargarComboWHERE(QStringLiteral("tblLocalidades"),
                     {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                      {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                      {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                      {QStringLiteral("strCodSubReg"), p.gUsrCodSubReg},
                      {QStringLiteral("strCodMpio"), p.gUsrCodMpio},
                      {QStringLiteral("strCodTipolocal"), gCodZona}},
                     QStringLiteral("strNomLocali"), QStringLiteral("strCodLocali"), ui->cmbLocali);
    desmarcarOpciones({ui->optUrbana, ui->optRural});
    ui->txtNomPadres->clear();
    ui->txtObserva->clear();
    CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"), ui->cmbEtnia);
    CargarCombo(QStringLiteral("tblGruposPoblacionales"), QStringLiteral("strCodGrupoPob"),
                QStringLiteral("strNomGrupoPob"), ui->cmbGrupoPob);
    mostrarNombre(ui->cmbEtnia, QStringLiteral("OTRAS ETNIAS"));
    mostrarNombre(ui->cmbGrupoPob, QStringLiteral("OTRO GRUPO POBLACIONAL"));
    p.gCodEtnia = 6;
    p.gCodGrupoPob = 5;
    ui->cmbTipoDoc->setFocus(Qt::OtherFocusReason);
}

void frmUsuarios::cmdModificar_Click()
{
    PacienteActual& p = registro_.paciente;
    ui->lblConsecutivo->hide();
    ui->txtConsecutivo->hide();
    ficha_->olvidarCambioIdentidad();
    // Keeps the document and its type as they stand before the edit, because the boxes are about
    // to be opened for changes.
    p.gNumDocAnt = ui->txtDocIdentidad->text();
    p.gCodTipoIdAnt = p.gCodTipoId;
    // Without a loaded person the search opens and the method ends, so after finding someone the
    // user has to press the button again.
    if (!p.gUsrModificado) {
        critico(QStringLiteral("Primero debe buscar el usuario que desea modificar"));
        abrir(Companera::Buscar);
        return;
    }
    if (!derecho(kProcUsuario, kAccionGrabar))
        return;
    // Mode 2, a loaded person being modified. It is set after both refusals above, so neither of
    // them leaves the window in an entry.
    intModo = 2;
    inicioEntrada_ = ui->cmdModificar;
    ui->cmdDatosResp->setEnabled(true);
    Ubicar_cmdGrabar();
    Ocultar_OtrosBotones();
    ui->fraInfoUsr->setEnabled(true);
    ui->fraActivo->setEnabled(true);
    ui->cmdAdicionarConglomerado->setEnabled(true);
    ui->txtConsecutivo->setEnabled(false);
    ui->cmbTipoDoc->setFocus(Qt::OtherFocusReason);
}

void frmUsuarios::cmdGrabar_Click()
{
    ficha_->cmdGrabar_Click();
}

void frmUsuarios::cmdEliminar_Click()
{
    ficha_->cmdEliminar_Click();
}

void frmUsuarios::cmdBuscar_Click()
{
    // The person is unloaded before the search opens, so leaving the search without a choice does
    // not bring the earlier one back by itself.
    LimpiarPersonaParaBuscar();
    abrir(Companera::Buscar);
}

void frmUsuarios::cmdCancelar_Click()
{
    // The button has two roles. During an entry it ends the entry without a question and keeps the
    // window open; at rest it asks and then closes the window.
    if (intModo != 0) {
        Mostrar_OtrosBotones();
        ui->cmdCancelar->setText(QStringLiteral("&Cerrar"));
        ui->fraInfoUsr->setEnabled(false);
        ui->fraActivo->setEnabled(false);
        intModo = 0;
        ui->cmdDatosResp->setEnabled(false);
        ui->cmdAdicionarConglomerado->setEnabled(false);
        // A confirmed identity change ends with the edit.
        ficha_->olvidarCambioIdentidad();
        return;
    }
    if (!pregunta(kSalir))
        return;
    registro_.paciente.gUsrModificado = false;
    ui->chk_UsrActivo->hide();
    accept();
}

// Escape and the close button of the title bar both lead here in a QDialog. A window at rest with
// no dose under way closes without a question.
void frmUsuarios::reject()
{
    // The Escape that closes a list's popup is the popup's own.
    if (QApplication::activePopupWidget())
        return;
    // A person being entered or modified, or a dose being entered, is not thrown away
    // without the question the window's cancel asks before leaving.
    if (intModo != 0 || entrada_->enCurso()) {
        if (!pregunta(kSalir))
            return;
        registro_.paciente.gUsrModificado = false;
        ui->chk_UsrActivo->hide();
    }
    QDialog::reject();
}

void frmUsuarios::mnuSalir_Click()
{
    if (intModo != 0) {
        // accept() does not pass through reject(), so the question has to be asked here and is not
        // asked a second time.
        if (!pregunta(kSalirMenu))
            return;
        registro_.paciente.gUsrModificado = false;
        ui->chk_UsrActivo->hide();
    }
    accept();
}

void frmUsuarios::cmdCancelar_Historia_Click()
{
    // Shows the person's copies before testing the name. With no person in the tab, the button
    // does nothing.
    mostrarCopias(1);
    if (ui->txtNomUsr_1->text().isEmpty())
        return;
    if (pregunta(kSalirOtros))
        accept();
}

void frmUsuarios::cmdCancelar_Contra_Click()
{
    mostrarCopias(2);
    if (ui->txtNomUsr_2->text().isEmpty())
        return;
    if (pregunta(kSalirOtros))
        accept();
}

void frmUsuarios::cmdDatosResp_Click()
{
    // The responsible adult is tied to an identified person, so both the document type and the
    // number must be filled in.
    if (ui->cmbTipoDoc->currentText().isEmpty() || ui->txtDocIdentidad->text().isEmpty())
        return;
    abrir(Companera::DatosResp);
}

void frmUsuarios::cmdAdicionarConglomerado_Click()
{
    if (ui->cmbConglomerado->currentText().isEmpty()) {
        critico(QStringLiteral("Para adicionar otros conglomerados debe tener un conglomerado principal"));
        return;
    }
    abrir(Companera::Conglomerados);
}

void frmUsuarios::cmdImprimir_Click()
{
    if (!derecho(kProcUsuario, kAccionImprimir))
        return;
    abrir(Companera::ImprimirUsuario);
}

void frmUsuarios::mnuImportar_Click()
{
    // The table name travels in a global, so it has to be set before the window opens.
    gTablaImpExp = QStringLiteral("tblUsuarios_import");
    abrir(Companera::Importar);
}

// ------------------------------------------------------------------ dose entry states

void frmUsuarios::cmdIngre_Click()
{
    DosisActual& d = registro_.dosis;
    d.gModoAplicacion = 1;
    // Empties the laboratory, lot and sector values left in the shared record by an earlier dose.
    // This happens even when one of the checks below refuses the entry.
    for (QString* s : {&d.gHisLoteJer, &d.gHisCodLabJer, &d.gHisNomLabJer, &d.gHisSectorJer, &d.gHisSectorBiol})
        s->clear();
    mostrarCopias(0);
    if (ui->txtNomUsr_0->text().isEmpty() || !derecho(kProcDosis, kAccionGrabar))
        return;
    if (!ui->chk_UsrActivo->isChecked()) {
        critico(QStringLiteral("Este usuario se encuentra INACTIVO, por lo tanto no es posible vacunarlo"));
        return;
    }
    const struct {
        QComboBox* lista;
        const char* texto;
    } requeridos[] = {{ui->cmbDepto_R, "Debe seleccionar el departamento"},
                      {ui->cmbMpio_R, "Debe seleccionar el municipio"},
                      {ui->cmbIPS_R, "Debe seleccionar la prestadora"}};
    // Stops at the first empty list, gives its message and puts the focus there. With department
    // and municipality both missing, the user hears of the department first.
    for (const auto& r : requeridos)
        if (r.lista->currentText().isEmpty()) {
            critico(QString::fromUtf8(r.texto));
            r.lista->setFocus(Qt::OtherFocusReason);
            return;
        }
    // From here enCurso() answers true, which reject() and cmdCancelar_R_Click rely on. It comes
    // after the checks so that a refused entry does not count as begun.
    entrada_->marcarEnCurso();
    ui->fraAplica->show();
    // Each new entry starts with today's date, whatever date the previous one left in the boxes.
    const QDate hoy = QDate::currentDate();
    ui->txtDia_Aplica->setText(QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    ui->txtMes_Aplica->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    ui->txtAno_Aplica->setText(QString::number(hoy.year()));
    ui->cmdIngre->hide();
    ui->cmdVerVac->hide();
    ui->cmdAceptar->show();
    ui->cmdCancelar_R->setText(QStringLiteral("&Cancelar"));
    ui->lbl_Biol->show();
    ui->cmbVacuna_Aplic->show();
    ui->cmbVacuna_Aplic->setFocus(Qt::OtherFocusReason);
}

void frmUsuarios::cmdCancelar_R_Click()
{
    mostrarCopias(0);
    if (ui->txtNomUsr_0->text().isEmpty())
        return;
    // Like the record's cancel button, this one has two roles: with a dose under way it drops the
    // entry and restores the buttons that cmdIngre_Click hid; otherwise it asks and closes the
    // window.
    if (entrada_->enCurso()) {
        entrada_->cerrarEntradaDosis();
        mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
        // Fills the list again for the institution in gCodIPS_R, so the next entry starts from a
        // fresh choice.
        CargarComboWHERE(QStringLiteral("tblVacunadores"), {{QStringLiteral("strCodPrestador"), registro_.dosis.gCodIPS_R}},
                         QStringLiteral("strNomVacunador"), QStringLiteral("strCodVacunador"), ui->cmbVacunador);
        ui->cmdIngre->show();
        ui->cmdVerVac->show();
        ui->cmdAceptar->hide();
        ui->cmdCancelar_R->setText(QStringLiteral("&Cerrar"));
        return;
    }
    if (pregunta(kSalirOtros))
        accept();
}

// ------------------------------------------------------------------ tabs, toolbar, File menu

void frmUsuarios::SSTabUsr_Click(int t)
{
    // The tab coming into view shows the person's copies, even while its guard speaks.
    if (t >= 1 && t <= 3)
        mostrarCopias(t - 1);
    const PacienteActual& p = registro_.paciente;
    const bool cargado = p.gUsrModificado;
    const bool inactivo = !ui->chk_UsrActivo->isChecked();
    const bool sinRegimen = ui->cmbTipoUsuario->currentText().isEmpty();
    const bool sinEPS = ui->cmbEPS->currentText().isEmpty();
    // The first condition that holds gives the message, so their order is the priority: inactive
    // person, missing regime, missing EPS, entry under way, nobody loaded. Regime and EPS matter
    // for tabs 1 and 2 alone: at rest, an active person without an EPS is refused on tab 2 but may
    // enter tab 3. Tab 0 matches none of them.
    QString mensaje;
    if (t == 1 && cargado && inactivo)
        mensaje = QStringLiteral("Este usuario se encuentra inactivo, No es posible aplicarle vacunas.");
    else if (t == 1 && cargado && sinRegimen)
        mensaje = QStringLiteral("No se ha seleccionado un Régimen para este usuario, No es posible aplicarle vacunas.");
    else if (t == 1 && cargado && sinEPS)
        mensaje = QStringLiteral("No se ha seleccionado una EPS para este usuario, No es posible aplicarle vacunas.");
    else if (t == 2 && cargado && inactivo)
        mensaje = QStringLiteral("Este usuario se encuentra inactivo, No es posible registrarle vacunas históricas.");
    else if (t == 2 && cargado && sinRegimen)
        mensaje = QStringLiteral(
            "No se ha seleccionado un Régimen para este usuario, No es posible registrar vacunas históricas.");
    else if (t == 2 && cargado && sinEPS)
        mensaje =
            QStringLiteral("No se ha seleccionado una EPS para este usuario, No es posible registrar vacunas históricas.");
    else if (t == 3 && cargado && inactivo)
        mensaje = QStringLiteral("Este usuario se encuentra inactivo, No es posible registrarle contraindicaciones.");
    else if (t != 0 && cargado && intModo != 0)
        mensaje = kTerminar;
    else if (t >= 1 && !cargado)
        mensaje = QStringLiteral("Primero Busque un usuario");
    if (!mensaje.isEmpty()) {
        critico(mensaje);
        ui->SSTabUsr->setCurrentIndex(0);  // runs the guard again for tab 0
        // Uses the state read at the top. A refusal for lack of a person goes on to the search,
        // while the other refusals just return to the record.
        if (!cargado && t >= 1) {
            Toolbar1_->show();
            abrir(Companera::Buscar);
        }
        return;
    }
    tabAnterior_ = t;
    if (t == 1) {
        // The place of application gets its default on entering the dose tab, before the user
        // starts a dose there. The toolbar is hidden meanwhile, as its actions do not apply to
        // this tab.
        entrada_->predeterminarLugar();
        Toolbar1_->hide();
    } else if (t == 0 || t == 2) {
        // The card is loaded again on entering the record or the history, so doses added since the
        // last visit can show up. It needs a loaded person.
        if (cargado)
            abrir(Companera::CargarCarnet);
        Toolbar1_->show();
    }
}

void frmUsuarios::Toolbar1_ButtonClick(int boton)
{
    const int tab = ui->SSTabUsr->currentIndex();
    if (tab == 1)
        return;
    // The record tab alone can hold an entry of a person, so the mode is tested there; it has to
    // be saved or cancelled before the toolbar acts.
    if (tab == 0 && intModo != 0) {
        critico(kTerminar);
        return;
    }
    // Appointments need a loaded person. Without one the search opens, and the user has to press
    // the button again afterwards.
    const auto citas = [this] {
        if (registro_.paciente.gUsrModificado) {
            abrir(Companera::Citas);
            return;
        }
        critico(QStringLiteral("Primero debe buscar el usuario al que desea asignarle cita"));
        abrir(Companera::Buscar);
    };
    switch (boton) {
    case 1:
        // On the record tab the search unloads the person first, through cmdBuscar_Click. From the
        // other tabs it opens directly, and the loaded person is left in place meanwhile.
        if (tab == 0)
            cmdBuscar_Click();
        else
            abrir(Companera::Buscar);
        break;
    case 3:
        // The toolbar follows the enabled state of the matching button, so what AplicarPermisos
        // disabled cannot be reached from here. click() also runs the button's own rights check.
        if (tab == 0 && ui->cmdIngresar->isEnabled())
            cmdIngresar_Click();
        else if (tab == 2 && ui->cmdAdi_H->isEnabled())
            ui->cmdAdi_H->click();
        else if (tab == 3 && ui->cmdAdi_Contra->isEnabled())
            ui->cmdAdi_Contra->click();
        break;
    case 4:
        if (tab == 0 && ui->cmdModificar->isEnabled())
            cmdModificar_Click();
        break;
    case 5:
        if (tab == 0 && ui->cmdEliminar->isEnabled())
            cmdEliminar_Click();
        else if (tab == 2 && ui->cmdEli_Historia->isEnabled())
            ui->cmdEli_Historia->click();
        else if (tab == 3 && ui->cmdEli_Contra->isEnabled())
            ui->cmdEli_Contra->click();
        break;
    case 6:
        // The person's print keeps its print right also from the toolbar.
        if (tab == 0)
            cmdImprimir_Click();
        else if (tab == 2)
            abrir(Companera::VerHistoria);
        break;
    case 7:
        // Appointments answer on the record and the history; on the contraindications tab the
        // button does nothing.
        if (tab == 0 || tab == 2)
            citas();
        break;
    default:
        break;
    }
}

void frmUsuarios::mnuImprimir_Click()
{
    // Goes by the tab in view, as the toolbar does: the record prints through cmdImprimir_Click
    // with its rights check, and the history through VerHistoria. The dose tab has no print.
    switch (ui->SSTabUsr->currentIndex()) {
    case 0:
        cmdImprimir_Click();
        break;
    case 2:
        abrir(Companera::VerHistoria);
        break;
    case 3:
        MsgBox(QStringLiteral("Imprime las contraindicaciones del usuario actual"), Icono::Informacion);
        break;
    default:
        break;
    }
}

}  // namespace vk
