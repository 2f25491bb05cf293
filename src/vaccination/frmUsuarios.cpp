#include "frmUsuarios.h"
#include "ui_frmUsuarios.h"

#include "frmUsuarios_Conglo.h"
#include "frmUsuarios_Resp.h"
#include "frmUsuariosHistoria.h"

#include "AyudasVentana.h"
#include "CargaPersona.h"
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
#include "Transacciones.h"
#include "ProductosDosis.h"
#include "UsuarioVacunacion.h"
#include "procedimientos/Procedimientos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QToolBar>
#include <array>

namespace vk {

namespace mu = ModUsrVacunacion;

// ------------------------------------------------------------------ openers

namespace {

QHash<int, AbridorCompanera>& abridores()
{
    static QHash<int, AbridorCompanera> a;
    return a;
}

const QString kProcUsuario = QStringLiteral("01010100000000");
const QString kProcDosis = QStringLiteral("01010200000000");
const QString kProcHistoria = QStringLiteral("01010300000000");
const QString kProcContra = QStringLiteral("01010400000000");

// Everything of a tab but its row of buttons goes into a scroll area, so that the
// frames a dose entry shows scroll inside the tab instead of growing the window
// past the screen, and the buttons stay in sight.
void desplazarSobreBotones(QWidget* pestana)
{
    auto* lay = qobject_cast<QBoxLayout*>(pestana->layout());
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
    while (lay->count() > 1) {
        QLayoutItem* it = lay->takeAt(0);
        if (QWidget* w = it->widget()) {
            delete it;
            lc->addWidget(w);
        } else if (QLayout* l = it->layout()) {
            lc->addLayout(l);
        } else {
            lc->addItem(it);
        }
    }
    area->setWidget(contenido);
    lay->insertWidget(0, area, 1);
}

const QString kSalir = QStringLiteral("¿Está seguro de salir de la actualización ? es posible que pierda datos no grabados.");
const QString kSalirMenu =
    QStringLiteral("¿ Está seguro de salir de la actualización ? es posible que pierda datos no grabados.");
const QString kSalirOtros =
    QStringLiteral("¿Está seguro de salir de la actualización ? Es posible que pierda datos no grabados.");
const QString kTerminar = QStringLiteral("Primero debe terminar o cancelar la operacion que está realizando");

void critico(const QString& texto, const QString& titulo = QString())
{
    MsgBox(texto, Icono::Critico, Botones::Aceptar, titulo);
}
bool pregunta(const QString& texto, const QString& titulo = QString())
{
    return MsgBox(texto, Icono::Ninguno, Botones::SiNo, titulo) == Respuesta::Si;
}

QString dosDigitos(const QString& s)
{
    return s.size() == 1 ? QStringLiteral("0") + s : s;
}

QString textoUnidad(const QString& unidad)
{
    return unidad == QLatin1String("1")   ? QStringLiteral("Año(s)")
           : unidad == QLatin1String("2") ? QStringLiteral("Mes(es)")
                                          : QStringLiteral("Día(s)");
}

QString unidadDeTexto(const QString& texto)
{
    if (texto == QStringLiteral("Año(s)"))
        return QStringLiteral("1");
    if (texto == QLatin1String("Mes(es)"))
        return QStringLiteral("2");
    if (texto == QStringLiteral("Día(s)"))
        return QStringLiteral("3");
    return QString();
}

// Runs `accion` on the Delete key.
class FiltroTeclaSuprimir : public QObject {
public:
    FiltroTeclaSuprimir(QWidget* control, std::function<void()> accion) : QObject(control), accion_(std::move(accion))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
            accion_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> accion_;
};

// A box's text is laid out again at every setText, even to the text it holds.
void ponerTexto(QLineEdit* caja, const QString& texto)
{
    if (caja->text() != texto)
        caja->setText(texto);
}

// Chooses the entry showing `nombre`; false when the list has none.
bool mostrarNombre(QComboBox* lista, const QString& nombre)
{
    const int i = lista->findText(nombre);
    if (i < 0)
        return false;
    // An entry already chosen and shown as it is named is left alone: choosing it again
    // changes nothing but still measures the list's line edit again.
    if (lista->currentIndex() != i || lista->currentText() != nombre)
        lista->setCurrentIndex(i);
    return true;
}

void vaciarLista(QComboBox* lista)
{
    const QSignalBlocker b(lista);
    lista->clear();
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(QString());
}

}  // namespace

void establecerAbridorVacunacion(Companera companera, AbridorCompanera abridor)
{
    if (abridor)
        abridores().insert(int(companera), std::move(abridor));
    else
        abridores().remove(int(companera));
}

bool hayAbridorVacunacion(Companera companera)
{
    return abridores().contains(int(companera));
}

// ------------------------------------------------------------------ load

frmUsuarios::frmUsuarios(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmUsuarios>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    crearMenuYBarra();
    conectarBotones();
    instalarReglasCampos();
    prepararDiseno();
    Form_Load();
}

void frmUsuarios::crearMenuYBarra()
{
    // File menu and toolbar above the tabs.
    menu_ = new QMenuBar(this);
    QMenu* archivo = menu_->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("mnuArchivo"));
    mnuImportar_ = archivo->addAction(QStringLiteral("I&mportar"), this, &frmUsuarios::mnuImportar_Click);
    mnuImportar_->setObjectName(QStringLiteral("mnuImportar"));
    mnuImprimir_ = archivo->addAction(QStringLiteral("&Imprimir"), this, &frmUsuarios::mnuImprimir_Click);
    mnuImprimir_->setObjectName(QStringLiteral("mnuImprimir"));
    mnuSalir_ = archivo->addAction(QStringLiteral("&Salir"), this, &frmUsuarios::mnuSalir_Click);
    mnuSalir_->setObjectName(QStringLiteral("mnuSalir"));
    mnuImportar_->setEnabled(hayAbridorVacunacion(Companera::Importar));
    layout()->setMenuBar(menu_);

    Toolbar1_ = new QToolBar(this);
    Toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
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
        const int n = b.boton;
        connect(a, &QAction::triggered, this, [this, n] { Toolbar1_ButtonClick(n); });
    }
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
    connect(ui->cmdVerVac, &QPushButton::clicked, this, [this] {
        mostrarCopias(0);
        if (!ui->txtNomUsr_0->text().isEmpty())
            abrir(Companera::VacSugeridas);
    });
    connect(ui->cmdCrearVacunador, &QPushButton::clicked, this, [this] {
        abrir(Companera::Vacunadores);
        CargarComboWHERE(QStringLiteral("tblVacunadores"), {{QStringLiteral("strCodPrestador"), registro_.dosis.gCodIPS_R}},
                         QStringLiteral("strNomVacunador"), QStringLiteral("strCodVacunador"), ui->cmbVacunador);
    });
    connect(ui->cmdAdi_H, &QPushButton::clicked, this, [this] {
        if (!derecho(kProcHistoria, kAccionGrabar))
            return;
        registro_.dosis.gAplicacionHistorica = false;
        registro_.dosis.gAplicacionConLote = false;
        registro_.dosis.gModoAplicacion = 1;
        abrir(Companera::DetallesHistoria);
    });
    connect(ui->cmdCopiarDpts, &QPushButton::clicked, this, [this] { abrir(Companera::CopiaAplicaciones); });
    connect(ui->cmdAceptar, &QPushButton::clicked, this, &frmUsuarios::cmdAceptar_Click);
    connect(ui->cmdEli_Historia, &QPushButton::clicked, this, [this] {
        if (derecho(kProcHistoria, kAccionEliminar))
            abrir(Companera::EliminarHistoria);
    });
    connect(ui->cmdCarnet, &QPushButton::clicked, this, [this] { abrir(Companera::VerHistoria); });
    connect(ui->cmdVerCarnet, &QPushButton::clicked, this, [this] { abrir(Companera::VerCarnet); });
    connect(ui->cmdAdi_Contra, &QPushButton::clicked, this, [this] {
        if (derecho(kProcContra, kAccionGrabar))
            cmdAdi_Contra_Click();
    });
    connect(ui->cmdEli_Contra, &QPushButton::clicked, this, [this] {
        if (derecho(kProcContra, kAccionEliminar))
            cmdEli_Contra_Click();
    });
    connect(ui->SSTabUsr, &QTabWidget::currentChanged, this, &frmUsuarios::SSTabUsr_Click);
    // A date of the card opens the detail of its dose.
    conectarCarnet(*this, [this] { abrir(Companera::DetallesHistoria); });
}

// Typing rules, date boxes that move on when full, focus colours and the checks of
// each box.
void frmUsuarios::instalarReglasCampos()
{
    // Typing rules
    using F = FiltroTeclas;
    new F(ui->txtNombre1, F::Mayusculas | F::SinBlanco | F::SinComa | F::SinTildes);
    new F(ui->txtApellido1, F::Mayusculas | F::SinBlanco | F::SinComa | F::SinTildes);
    new F(ui->txtNombre2, F::Mayusculas | F::SinComa | F::SinTildes);
    new F(ui->txtApellido2, F::Mayusculas | F::SinComa | F::SinTildes);
    new F(ui->txtDireccion, F::Mayusculas | F::SinComa);
    new F(ui->txtTelefono, F::SinComa);
    new F(ui->txtDocIdentidad, F::Digitos);
    for (QComboBox* l : {ui->cmbTipoDoc, ui->cmbPais, ui->cmbDepto, ui->cmbMpio, ui->cmbLocali, ui->cmbArea,
                         ui->cmbTipoUsuario, ui->cmbEPS})
        new F(l, F::Mayusculas | F::SinTildes);
    for (QLineEdit* c : {ui->txtDia_Nac, ui->txtMes_Nac, ui->txtAno_Nac, ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM,
                         ui->txtMesesEmb})
        new F(c, F::Digitos | F::Menos);
    new F(ui->txtObserva, F::SinComa | F::SinComillas | F::SinTildes | F::SinEnter);
    // The date boxes move on when full.
    const auto avanzar = [this](QLineEdit* caja, QWidget* siguiente) {
        connect(caja, &QLineEdit::textEdited, this, [caja, siguiente] {
            if (caja->text().size() >= caja->maxLength())
                siguiente->setFocus(Qt::TabFocusReason);
        });
    };
    avanzar(ui->txtDia_Nac, ui->txtMes_Nac);
    avanzar(ui->txtMes_Nac, ui->txtAno_Nac);
    avanzar(ui->txtAno_Nac, ui->optM);
    avanzar(ui->txtDia_FUM, ui->txtMes_FUM);
    avanzar(ui->txtMes_FUM, ui->txtAno_FUM);
    avanzar(ui->txtAno_FUM, ui->txtMesesEmb);

    // Focus colours and handlers
    QList<QWidget*> campos{ui->cmbTipoDoc,   ui->txtDocIdentidad, ui->txtNombre1,  ui->txtNombre2,   ui->txtApellido1,
                           ui->txtApellido2, ui->txtDia_Nac,      ui->txtMes_Nac,  ui->txtAno_Nac,   ui->txtDia_FUM,
                           ui->txtMes_FUM,   ui->txtAno_FUM,      ui->txtMesesEmb, ui->cmbPais,      ui->cmbDepto,
                           ui->cmbMpio,      ui->cmbLocali,       ui->cmbArea,     ui->txtDireccion, ui->txtTelefono,
                           ui->cmbTipoUsuario, ui->cmbEPS,        ui->cmbEtnia,    ui->cmbGrupoPob,  ui->cmbConglomerado};
    instalarColoresFoco(campos, campos);
    for (QLineEdit* c : {ui->txtDocIdentidad, ui->txtNombre1, ui->txtNombre2, ui->txtApellido1, ui->txtApellido2,
                         ui->txtDia_Nac, ui->txtMes_Nac, ui->txtAno_Nac, ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM,
                         ui->txtDireccion, ui->txtTelefono})
        alTomarFoco(c, [c] { SeleccionarTexto(c); });
    alTomarFoco(ui->cmbTipoDoc, [this] { cmbTipoDoc_GotFocus(); });
    alPerderFoco(ui->cmbTipoDoc, [this] { cmbTipoDoc_LostFocus(); });
    alTomarFoco(ui->txtDocIdentidad, [this] { txtDocIdentidad_GotFocus(); });
    alPerderFoco(ui->txtDocIdentidad, [this] { txtDocIdentidad_LostFocus(); });
    for (QLineEdit* c : {ui->txtNombre1, ui->txtNombre2, ui->txtApellido1, ui->txtApellido2})
        alPerderFoco(c, [c] { c->setText(c->text().trimmed()); });
    alTomarFoco(ui->cmbPais, [this] { gAntPais = ui->cmbPais->currentText(); });
    alPerderFoco(ui->cmbPais, [this] { cmbPais_LostFocus(); });
    alTomarFoco(ui->cmbDepto, [this] { cmbDepto_GotFocus(); });
    alPerderFoco(ui->cmbDepto, [this] { cmbDepto_LostFocus(); });
    alTomarFoco(ui->cmbMpio, [this] { cmbMpio_GotFocus(); });
    alPerderFoco(ui->cmbMpio, [this] { cmbMpio_LostFocus(); });
    // Another municipality clears the zone at once, not when the list is left: a zone marked
    // before the municipality was chosen must not stay painted while the record holds none.
    connect(ui->cmbMpio, &QComboBox::activated, this, [this] { cmbMpio_LostFocus(); });
    connect(ui->cmbMpio->lineEdit(), &QLineEdit::textEdited, this, [this] { cmbMpio_LostFocus(); });
    connect(ui->optUrbana, &QRadioButton::clicked, this, [this] { zona_Click(QStringLiteral("U")); });
    connect(ui->optRural, &QRadioButton::clicked, this, [this] { zona_Click(QStringLiteral("R")); });
    alTomarFoco(ui->cmbLocali, [this] { cmbLocali_GotFocus(); });
    alPerderFoco(ui->cmbLocali, [this] { cmbLocali_LostFocus(); });
    alTomarFoco(ui->cmbArea, [this] { cmbArea_GotFocus(); });
    alPerderFoco(ui->cmbArea, [this] { cmbArea_LostFocus(); });
    alTomarFoco(ui->cmbTipoUsuario, [this] { cmbTipoUsuario_GotFocus(); });
    alPerderFoco(ui->cmbTipoUsuario, [this] { cmbTipoUsuario_LostFocus(); });
    alPerderFoco(ui->cmbEPS, [this] { cmbEPS_LostFocus(); });
    alPerderFoco(ui->cmbEtnia, [this] { cmbEtnia_LostFocus(); });
    alPerderFoco(ui->cmbGrupoPob, [this] { cmbGrupoPob_LostFocus(); });
    alPerderFoco(ui->cmbConglomerado, [this] { cmbConglomerado_LostFocus(); });
    new FiltroTeclaSuprimir(ui->cmbConglomerado, [this] { cmbConglomerado_Suprimir(); });
    alPerderFoco(ui->txtDia_Nac, [this] { FechaNac_LostFocus(CajaNac::Dia); });
    alPerderFoco(ui->txtMes_Nac, [this] { FechaNac_LostFocus(CajaNac::Mes); });
    alPerderFoco(ui->txtAno_Nac, [this] { FechaNac_LostFocus(CajaNac::Ano); });
    alPerderFoco(ui->txtDia_FUM, [this] { FechaFum_LostFocus(CajaFum::Dia); });
    alPerderFoco(ui->txtMes_FUM, [this] { FechaFum_LostFocus(CajaFum::Mes); });
    alPerderFoco(ui->txtAno_FUM, [this] { FechaFum_LostFocus(CajaFum::Ano); });
    alTomarFoco(ui->txtMesesEmb, [this] { txtMesesEmb_GotFocus(); });
    alPerderFoco(ui->txtMesesEmb, [this] { txtMesesEmb_LostFocus(); });
    connect(ui->optM, &QRadioButton::clicked, this, &frmUsuarios::optM_Click);
    connect(ui->optF, &QRadioButton::clicked, this, &frmUsuarios::optF_Click);
    connect(ui->optNO, &QRadioButton::clicked, this, &frmUsuarios::optNO_Click);
    connect(ui->optSI, &QRadioButton::clicked, this, &frmUsuarios::optSI_Click);
    // Enter does not move the focus nor press a button in this window.
    for (QPushButton* b : findChildren<QPushButton*>()) {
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
    ui->cmdGrabar->hide();
    ui->fraInfoUsr->setEnabled(false);
    ui->cmdDatosResp->setEnabled(false);
    ui->txtConsecutivo->hide();
    ui->lblConsecutivo->hide();
    ui->cmdAceptar->hide();
    ui->fraAplica->hide();
    ui->optNO->setChecked(true);
    optNO_Click();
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
        const QSignalBlocker b(ui->SSTabUsr);
        ui->SSTabUsr->setCurrentIndex(0);
    }
    intModo = 0;
    logAplicacionEnCurso = false;
    p.gUsrModificado = false;
    gVacCantDosis = 0;
    gVacCantRefuerzos = 0;
    intMesesEmbUsr = 0;
    registro_.dosis.gAplObservaciones.clear();
    gCodZona.clear();
    p.gCodTipoUsr.clear();
    p.gCodAdmin.clear();
    ui->txtVrProc->setText(QStringLiteral("0"));
    ui->txtNumFac->clear();
    const QDate hoy = QDate::currentDate();
    ui->txtDia_Aplica->setText(QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    ui->txtMes_Aplica->setText(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
    ui->txtAno_Aplica->setText(QString::number(hoy.year()));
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
    p.gCodEtnia = 6;
    p.gCodGrupoPob = 5;
    mostrarNombre(ui->cmbEtnia, QStringLiteral("OTRAS ETNIAS"));
    mostrarNombre(ui->cmbGrupoPob, QStringLiteral("OTRO GRUPO POBLACIONAL"));
    RefrescarBotonesAplicacion();
    tabAnterior_ = 0;
    iniciarPestanaDosis();
    iniciarPestanaContra();
    for (QWidget* pestana : {ui->tab0, ui->tab1, ui->tab2, ui->tab3})
        desplazarSobreBotones(pestana);
    // The box that takes the focus (by the keyboard, or moved there by a check) is
    // scrolled into sight.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (!ahora || ahora->window() != this)
            return;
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
    mostrarNombre(ui->cmbPais, gNomPais);
    mostrarNombre(ui->cmbPais_R, gNomPais);
    gAntPais = gNomPais;
    registro_.dosis.gCodPais_R = gCodPais;
    registro_.paciente.gUsrCodPais = gCodPais;
}

bool frmUsuarios::derecho(const QString& proceso, const QString& accion) const
{
    if (gSuperUsuario)
        return true;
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
        PermisosBotonXProceso(g.proceso, this, g.boton, g.accion);
        if (g.companera && !hayAbridorVacunacion(*g.companera))
            g.boton->setEnabled(false);
    }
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
    ui->cmdCopiarDpts->setEnabled(ui->cmdCopiarDpts->isEnabled() && hayAbridorVacunacion(Companera::CopiaAplicaciones));
}

void frmUsuarios::abrir(Companera c)
{
    const auto it = abridores().constFind(int(c));
    if (it != abridores().constEnd() && *it) {
        const AbridorCompanera abridor = *it;  // the opener may replace itself
        abridor(*this);
        return;
    }
    // The responsible-adult and conglomerate windows are this part's own.
    if (c == Companera::DatosResp) {
        frmUsuarios_Resp w(registro().paciente, this);
        w.exec();
    } else if (c == Companera::Conglomerados) {
        frmUsuarios_Conglo w(registro().paciente, this);
        w.exec();
    }
}

void frmUsuarios::establecerUsuarioCargado(bool cargado)
{
    registro_.paciente.gUsrModificado = cargado;
}

RegistroVacunacionActual& frmUsuarios::registro()
{
    PacienteActual& p = registro_.paciente;
    p.cmbTipoDoc = ui->cmbTipoDoc->currentText();
    p.cmbCodTipoDoc = codigoTipoMostrado();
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
    d.strNitIPS = strNitIPS;
    d.cmbVacuna_Aplic = ui->cmbVacuna_Aplic->currentText();
    d.cmbCodVacuna = ui->cmbVacuna_Aplic->currentData().toString();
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
    const std::array<QLineEdit*, 3> ids{ui->txtIdUsr_0, ui->txtIdUsr_1, ui->txtIdUsr_2};
    const std::array<QLineEdit*, 3> noms{ui->txtNomUsr_0, ui->txtNomUsr_1, ui->txtNomUsr_2};
    const std::array<QLineEdit*, 3> edades{ui->txtEdadUsr_0, ui->txtEdadUsr_1, ui->txtEdadUsr_2};
    const std::array<QLineEdit*, 3> sexos{ui->txtSexoUsr_0, ui->txtSexoUsr_1, ui->txtSexoUsr_2};
    const std::array<QLineEdit*, 3> meses{ui->txtMesesE_0, ui->txtMesesE_1, ui->txtMesesE_2};
    const std::array<QLabel*, 3> lblMeses{ui->lblMesesE_0, ui->lblMesesE_1, ui->lblMesesE_2};
    const std::array<QRadioButton*, 3> si{ui->optSI_R_0, ui->optSI_R_1, ui->optSI_R_2};
    const std::array<QRadioButton*, 3> no{ui->optNO_R_0, ui->optNO_R_1, ui->optNO_R_2};
    for (int i = 0; i < 3; ++i) {
        noms[i]->setText(ui->txtNombre1->text() + QLatin1Char(' ') + ui->txtNombre2->text() + QLatin1Char(' ') +
                         ui->txtApellido1->text() + QLatin1Char(' ') + ui->txtApellido2->text());
        edades[i]->setText(ui->txtEdad->text());
        ids[i]->setText(registro_.paciente.gCodTipoId + QLatin1Char(' ') + ui->txtDocIdentidad->text());
        if (ui->optM->isChecked()) {
            sexos[i]->setText(QStringLiteral("Masculino"));
        } else if (ui->optF->isChecked()) {
            sexos[i]->setText(QStringLiteral("Femenino"));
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
    for (QWidget* b : {ui->cmdBuscar, ui->cmdIngresar, ui->cmdModificar, ui->cmdEliminar, ui->cmdImprimir})
        b->show();
    ui->fraActivo->layout()->setContentsMargins(0, 0, 0, 0);
    for (QTableWidget* g : {ui->grdCarnet, ui->grdNOKEV, ui->grdContraI})
        g->horizontalHeader()->setStretchLastSection(true);
    ui->cmdGrabar->hide();
}

void frmUsuarios::LimpiarCamposUsr()
{
    PacienteActual& p = registro_.paciente;
    actualizarCopias();
    for (QLineEdit* c : {ui->txtIdUsr_0, ui->txtIdUsr_1, ui->txtIdUsr_2, ui->txtNombre1, ui->txtNombre2,
                         ui->txtApellido1, ui->txtApellido2, ui->txtDireccion, ui->txtTelefono, ui->txtDia_Nac,
                         ui->txtMes_Nac, ui->txtAno_Nac, ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM, ui->txtEdad,
                         ui->txtMesesEmb, ui->txtTrimestre})
        c->clear();
    vaciarLista(ui->cmbLocali);
    vaciarLista(ui->cmbArea);
    vaciarLista(ui->cmbEPS);
    desmarcarOpciones({ui->optM, ui->optF});
    p.gCodTipoUsr.clear();
    p.gCodAdmin.clear();
    p.gCodConglomerado.clear();
    ui->lbl_MediEdad->hide();
    mostrarNombre(ui->cmbPais, gNomPais);
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                ui->cmbConglomerado);
    ui->optNO->setChecked(true);
    ui->fraSexo->setEnabled(true);
}

void frmUsuarios::LimpiarCamposRegVac()
{
    mostrarCopias(0);
    for (QLineEdit* c : {ui->txtNomUsr_0, ui->txtEdadUsr_0, ui->txtSexoUsr_0, ui->txtMesesE_0})
        c->clear();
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

void frmUsuarios::TraerProximoConsecutivo()
{
    CursorEspera espera;
    bool ok = true;
    const QVariant total = gConexion.escalar(QStringLiteral("SELECT COUNT(strNumDoc) AS TOTALUSRS FROM tblUsuarios"), {}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(TraerProximoConsecutivo)"));
        return;
    }
    dblProximoConsecutivo = total.toDouble() + 1;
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
        const QSignalBlocker b(ui->SSTabUsr);
        ui->SSTabUsr->setCurrentIndex(0);
        tabAnterior_ = 0;
    }
    p.gUsrModificado = false;
    logCambioNumDoc = false;
    logCambioTipoId = false;
    ui->txtMesesEmb->setText(QStringLiteral("0"));
}

// ------------------------------------------------------------------ record states

void frmUsuarios::cmdIngresar_Click()
{
    if (!derecho(kProcUsuario, kAccionGrabar))
        return;
    PacienteActual& p = registro_.paciente;
    intModo = 1;
    TraerProximoConsecutivo();
    LimpiarPersonaParaBuscar();
    ui->lblConsecutivo->show();
    ui->txtConsecutivo->show();
    Ubicar_cmdGrabar();
    Ocultar_OtrosBotones();
    LimpiarCamposUsr();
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
    ui->txtConsecutivo->setText(QString::number(qint64(dblProximoConsecutivo)));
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
    logCambioNumDoc = false;
    logCambioTipoId = false;
    p.gNumDocAnt = ui->txtDocIdentidad->text();
    p.gCodTipoIdAnt = p.gCodTipoId;
    if (!p.gUsrModificado) {
        critico(QStringLiteral("Primero debe buscar el usuario que desea modificar"));
        abrir(Companera::Buscar);
        return;
    }
    if (!derecho(kProcUsuario, kAccionGrabar))
        return;
    intModo = 2;
    ui->cmdDatosResp->setEnabled(true);
    Ubicar_cmdGrabar();
    Ocultar_OtrosBotones();
    ui->fraInfoUsr->setEnabled(true);
    ui->fraActivo->setEnabled(true);
    ui->cmdAdicionarConglomerado->setEnabled(true);
    ui->txtConsecutivo->setEnabled(false);
    ui->cmbTipoDoc->setFocus(Qt::OtherFocusReason);
}

void frmUsuarios::cmdBuscar_Click()
{
    LimpiarPersonaParaBuscar();
    abrir(Companera::Buscar);
}

void frmUsuarios::cmdCancelar_Click()
{
    if (intModo != 0) {
        Mostrar_OtrosBotones();
        ui->cmdCancelar->setText(QStringLiteral("&Cerrar"));
        ui->fraInfoUsr->setEnabled(false);
        ui->fraActivo->setEnabled(false);
        intModo = 0;
        ui->cmdDatosResp->setEnabled(false);
        ui->cmdAdicionarConglomerado->setEnabled(false);
        // A confirmed identity change ends with the edit.
        logCambioNumDoc = false;
        logCambioTipoId = false;
        return;
    }
    if (!pregunta(kSalir))
        return;
    registro_.paciente.gUsrModificado = false;
    ui->chk_UsrActivo->hide();
    accept();
}

void frmUsuarios::reject()
{
    // The Escape that closes a list's popup is the popup's own.
    if (QApplication::activePopupWidget())
        return;
    // A person being entered or modified, or a dose being entered, is not thrown away
    // without the question the window's cancel asks before leaving.
    if (intModo != 0 || logAplicacionEnCurso) {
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
        if (!pregunta(kSalirMenu))
            return;
        registro_.paciente.gUsrModificado = false;
        ui->chk_UsrActivo->hide();
    }
    accept();
}

void frmUsuarios::cmdCancelar_Historia_Click()
{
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
    gTablaImpExp = QStringLiteral("tblUsuarios_import");
    abrir(Companera::Importar);
}

// ------------------------------------------------------------------ dose entry states

void frmUsuarios::cmdIngre_Click()
{
    DosisActual& d = registro_.dosis;
    d.gModoAplicacion = 1;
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
    for (const auto& r : requeridos)
        if (r.lista->currentText().isEmpty()) {
            critico(QString::fromUtf8(r.texto));
            r.lista->setFocus(Qt::OtherFocusReason);
            return;
        }
    logAplicacionEnCurso = true;
    ui->fraAplica->show();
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
    if (logAplicacionEnCurso) {
        cerrarEntradaDosis();
        mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
        CargarComboWHERE(QStringLiteral("tblVacunadores"), {{QStringLiteral("strCodPrestador"), registro_.dosis.gCodIPS_R}},
                         QStringLiteral("strNomVacunador"), QStringLiteral("strCodVacunador"), ui->cmbVacunador);
        logAplicacionEnCurso = false;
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
        if (!cargado && t >= 1) {
            Toolbar1_->show();
            abrir(Companera::Buscar);
        }
        return;
    }
    tabAnterior_ = t;
    if (t == 1) {
        if (!gCodIPSUsuario.isEmpty()) {
            DosisActual& d = registro_.dosis;
            d.gCodPais_R = QStringLiteral("057");
            d.gCodDepto_R = gCodIPSUsuario.mid(0, 2);
            d.gCodRegion_R = TraerRegion_deDepto(d.gCodPais_R, d.gCodDepto_R);
            d.gCodMpio_R = gCodIPSUsuario.mid(2, 3);
            d.gCodSubReg_R = TraerSubRegion_deMpio(d.gCodPais_R, d.gCodRegion_R, d.gCodDepto_R, d.gCodMpio_R);
            d.gCodIPS_R = gCodIPSUsuario;
            strNitIPS = Traer_Nit_IPS(d.gCodIPS_R);
            PredeterminarIPSUsuario(ui->cmbPais_R, ui->cmbDepto_R, ui->cmbMpio_R, ui->cmbIPS_R, d.gCodPais_R,
                                    d.gCodDepto_R, d.gCodMpio_R, d.gCodIPS_R);
            CargarComboWHERE(QStringLiteral("tblVacunadores"), {{QStringLiteral("strCodPrestador"), d.gCodIPS_R}},
                             QStringLiteral("strNomVacunador"), QStringLiteral("strCodVacunador"), ui->cmbVacunador);
        }
        Toolbar1_->hide();
    } else if (t == 0 || t == 2) {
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
    if (tab == 0 && intModo != 0) {
        critico(kTerminar);
        return;
    }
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
        if (tab == 0)
            cmdBuscar_Click();
        else
            abrir(Companera::Buscar);
        break;
    case 3:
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
        if (tab == 0 || tab == 2)
            citas();
        break;
    default:
        break;
    }
}

void frmUsuarios::mnuImprimir_Click()
{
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

// ------------------------------------------------------------------ identification

QString frmUsuarios::codigoTipoMostrado() const
{
    const QString nombre = ui->cmbTipoDoc->currentText();
    if (nombre.isEmpty())
        return QString();
    const int i = ui->cmbTipoDoc->findText(nombre);
    if (i >= 0)
        return ui->cmbTipoDoc->itemData(i).toString();
    return TraerCodigo(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strCodTipoId"),
                       {{QStringLiteral("strDescripcion"), nombre}});
}

void frmUsuarios::mostrarTipo(const QString& codigo)
{
    const QString nombre = TraerNombre(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strDescripcion"),
                                       {{QStringLiteral("strCodTipoId"), codigo}});
    if (!mostrarNombre(ui->cmbTipoDoc, nombre) && ui->cmbTipoDoc->isEditable())
        ui->cmbTipoDoc->setEditText(nombre);
}

void frmUsuarios::cmbTipoDoc_GotFocus()
{
    PacienteActual& p = registro_.paciente;
    p.gCodTipoId = codigoTipoMostrado();
    // Once a change is confirmed, the previous identity stays until the save or the cancel.
    if (!logCambioTipoId)
        p.gCodTipoIdAnt = p.gCodTipoId;
}

void frmUsuarios::cmbTipoDoc_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    if (ui->cmbTipoDoc->currentText().isEmpty())
        return;
    p.gCodTipoId = codigoTipoMostrado();
    if (p.gCodTipoId != p.gCodTipoIdAnt && intModo == 2) {
        if (logCambioTipoId)
            return;
        if (pregunta(QStringLiteral("Usted está intentando cambiar el tipo de documento de identidad del usuario "
                                    "actual. \nEsta acción modifica la información del usuario en todas las tablas de "
                                    "la base de datos. \nEstá seguro de realizar este cambio ?"))) {
            logCambioTipoId = true;
        } else {
            logCambioTipoId = false;
            mostrarTipo(p.gCodTipoIdAnt);
            p.gCodTipoId = p.gCodTipoIdAnt;
        }
    } else {
        if (intModo == 2)
            logCambioTipoId = false;  // back to the previous type
        p.gCodTipoIdAnt = p.gCodTipoId;
    }
}

void frmUsuarios::txtDocIdentidad_GotFocus()
{
    if (!logCambioNumDoc)
        registro_.paciente.gNumDocAnt = ui->txtDocIdentidad->text();
}

void frmUsuarios::txtDocIdentidad_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->txtDocIdentidad->text();
    if (ui->cmbTipoDoc->currentText().isEmpty() || texto.isEmpty())
        return;
    if (texto != p.gNumDocAnt && intModo == 2) {
        if (!logCambioNumDoc) {
            if (pregunta(QStringLiteral("Usted está intentando cambiar el numero del documento de identidad del "
                                        "usuario actual. \nEsta acción modifica la información del usuario en todas "
                                        "las tablas de la base de datos. \nEstá seguro de este cambio ?"))) {
                logCambioNumDoc = true;
            } else {
                logCambioNumDoc = false;
                ui->txtDocIdentidad->setText(p.gNumDocAnt);
            }
        }
    } else {
        if (intModo == 2)
            logCambioNumDoc = false;
        p.gNumDocAnt = texto;
    }
    const QString numero = ui->txtDocIdentidad->text();
    const bool existe = ExisteDato(QStringLiteral("tblUsuarios"), {{QStringLiteral("strNumDoc"), numero},
                                                                    {QStringLiteral("strCodTipoId"), p.gCodTipoId}});
    if (gHuboError && !existe) {
        gHuboError = false;
        return;
    }
    if (existe) {
        const bool otro = (numero != p.gNumDocAnt && intModo == 2) || p.gCodTipoId != p.gCodTipoIdAnt;
        if (intModo == 1) {
            p.gUsrModificado = true;
            intModo = 0;
            logCambioNumDoc = false;
            logCambioTipoId = false;
            critico(QStringLiteral("Verifique... Esta intentando ingresar un usuario que YA existe."));
            TraerDatosUsuario(numero, p.gCodTipoId);
            ui->lblConsecutivo->hide();
            ui->txtConsecutivo->hide();
            Mostrar_OtrosBotones();
            ui->cmdCancelar->setText(QStringLiteral("&Cerrar"));
            ui->fraInfoUsr->setEnabled(false);
            ui->fraActivo->setEnabled(false);
        } else if (otro) {
            intModo = 2;
            logCambioNumDoc = false;
            logCambioTipoId = false;
            critico(QStringLiteral("Verifique... Esta intentando modificar el tipo y/o el numero de documento por el de "
                                   "otro usuario que YA existe."));
            if (pregunta(QStringLiteral("Desea visualizar los datos del otro usuario que YA existe con este tipo y "
                                        "numero de documento?"),
                         QStringLiteral("VERIFIQUE"))) {
                TraerDatosUsuario(numero, p.gCodTipoId);
                p.gNumDocAnt = ui->txtDocIdentidad->text();
                p.gCodTipoIdAnt = p.gCodTipoId;
            } else {
                MsgBox(QStringLiteral("Por favor verifique bien los datos a modificar"), Icono::Informacion);
                // The person being modified keeps its own identity.
                ui->txtDocIdentidad->setText(p.gNumDocAnt);
                mostrarTipo(p.gCodTipoIdAnt);
                p.gCodTipoId = p.gCodTipoIdAnt;
            }
            ui->txtDocIdentidad->setFocus(Qt::OtherFocusReason);
        }
    } else if (intModo == 1 && !logCambioNumDoc && !logCambioTipoId) {
        LimpiarCamposUsr();
        CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                    ui->cmbTipoUsuario);
        TraerProximoConsecutivo();
    }
}

// ------------------------------------------------------------------ residence, regime, classification

void frmUsuarios::cmbPais_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->cmbPais->currentText();
    if (texto != gAntPais) {
        for (QComboBox* l : {ui->cmbDepto, ui->cmbMpio, ui->cmbLocali, ui->cmbArea})
            vaciarLista(l);
        p.gUsrCodDepto.clear();
        p.gUsrCodMpio.clear();
        p.gUsrCodLocali.clear();
        p.gCodArea.clear();
    }
    if (!texto.isEmpty())
        p.gUsrCodPais = TraerCodigo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"),
                                    {{QStringLiteral("strNomPais"), texto}});
}

void frmUsuarios::cmbDepto_GotFocus()
{
    PacienteActual& p = registro_.paciente;
    p.gAntDepto = ui->cmbDepto->currentText();
    if (ui->cmbPais->currentText() == gAntPais)
        return;
    vaciarLista(ui->cmbDepto);
    p.gUsrCodDepto.clear();
    if (!p.gUsrCodPais.isEmpty() && !ui->cmbPais->currentText().isEmpty())
        CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), p.gUsrCodPais}},
                         QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    gAntPais = ui->cmbPais->currentText();
}

void frmUsuarios::cmbDepto_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->cmbDepto->currentText();
    if (texto != p.gAntDepto) {
        for (QComboBox* l : {ui->cmbMpio, ui->cmbLocali, ui->cmbArea})
            vaciarLista(l);
        p.gUsrCodMpio.clear();
        p.gUsrCodLocali.clear();
        p.gCodArea.clear();
    }
    if (!texto.isEmpty()) {
        p.gUsrCodRegion.clear();
        p.gUsrCodDepto = TraerCodigoDeptoActual(p.gUsrCodPais, p.gUsrCodRegion, texto);
    }
}

void frmUsuarios::cmbMpio_GotFocus()
{
    PacienteActual& p = registro_.paciente;
    p.gAntMpio = ui->cmbMpio->currentText();
    if (ui->cmbDepto->currentText() == p.gAntDepto && ui->cmbMpio->count() > 0)
        return;
    vaciarLista(ui->cmbMpio);
    p.gUsrCodMpio.clear();
    if (!p.gUsrCodDepto.isEmpty() && !p.gUsrCodPais.isEmpty() && !ui->cmbDepto->currentText().isEmpty())
        CargarComboWHERE(QStringLiteral("tblMpios"),
                         {{QStringLiteral("strCodPais"), p.gUsrCodPais}, {QStringLiteral("strCodDepto"), p.gUsrCodDepto}},
                         QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio);
    p.gAntDepto = ui->cmbDepto->currentText();
}

void frmUsuarios::cmbMpio_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->cmbMpio->currentText();
    if (texto != p.gAntMpio) {
        desmarcarOpciones({ui->optUrbana, ui->optRural});
        vaciarLista(ui->cmbLocali);
        vaciarLista(ui->cmbArea);
        p.gUsrCodLocali.clear();
        p.gCodArea.clear();
    }
    if (!texto.isEmpty()) {
        p.gUsrCodSubReg.clear();
        p.gUsrCodMpio = TraerCodigoMpioActual(p.gUsrCodSubReg, p.gUsrCodPais, p.gUsrCodDepto, texto);
    }
    p.gAntMpio = texto;
}

void frmUsuarios::zona_Click(const QString& zona)
{
    PacienteActual& p = registro_.paciente;
    p.gUsrCodLocali.clear();
    p.gCodArea.clear();
    vaciarLista(ui->cmbArea);
    Cargar_Localidades_Segun_Zona(ui->cmbLocali, p.gUsrCodPais, p.gUsrCodDepto, p.gUsrCodMpio, zona);
}

void frmUsuarios::cmbLocali_GotFocus()
{
    registro_.paciente.gAntLocali = ui->cmbLocali->currentText();
}

void frmUsuarios::cmbLocali_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->cmbLocali->currentText();
    if (texto != p.gAntLocali) {
        vaciarLista(ui->cmbArea);
        p.gCodArea.clear();
    }
    if (!texto.isEmpty())
        p.gUsrCodLocali = TraerCodigo(QStringLiteral("tblLocalidades"), QStringLiteral("strCodLocali"),
                                      {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                       {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                                       {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                                       {QStringLiteral("strCodSubReg"), p.gUsrCodSubReg},
                                       {QStringLiteral("strCodMpio"), p.gUsrCodMpio},
                                       {QStringLiteral("strNomLocali"), texto}});
}

void frmUsuarios::cmbArea_GotFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString locali = ui->cmbLocali->currentText();
    Condiciones c{{QStringLiteral("strCodPais"), p.gUsrCodPais},
                  {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                  {QStringLiteral("strCodMpio"), p.gUsrCodMpio}};
    if (locali != p.gAntLocali) {
        vaciarLista(ui->cmbArea);
        p.gCodArea.clear();
        c.append({QStringLiteral("strCodLocali"), p.gUsrCodLocali});
        CargarComboWHERE(QStringLiteral("tblAreas"), c, QStringLiteral("strNomArea"), QStringLiteral("strCodArea"),
                         ui->cmbArea);
        p.gAntLocali = locali;
    } else if (locali.isEmpty() && ui->cmbArea->count() == 0) {
        CargarComboWHERE(QStringLiteral("tblAreas"), c, QStringLiteral("strNomArea"), QStringLiteral("strCodArea"),
                         ui->cmbArea);
    }
}

void frmUsuarios::cmbArea_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString area = ui->cmbArea->currentText();
    if (area.isEmpty())
        return;
    const Condiciones lugar{{QStringLiteral("strCodPais"), p.gUsrCodPais},
                            {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                            {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                            {QStringLiteral("strCodSubReg"), p.gUsrCodSubReg},
                            {QStringLiteral("strCodMpio"), p.gUsrCodMpio}};
    if (ui->cmbLocali->currentText().isEmpty()) {
        p.gUsrCodLocali = TraerCodigo(QStringLiteral("tblAreas"), QStringLiteral("strCodLocali"),
                                      lugar + Condiciones{{QStringLiteral("strNomArea"), area}});
        const QString tipo = TraerCodigo(QStringLiteral("tblLocalidades"), QStringLiteral("strCodTipolocal"),
                                         lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali}});
        CargarComboWHERE(QStringLiteral("tblLocalidades"), lugar + Condiciones{{QStringLiteral("strCodTipolocal"), tipo}},
                         QStringLiteral("strNomLocali"), QStringLiteral("strCodLocali"), ui->cmbLocali);
        const QString nombre = TraerNombre(QStringLiteral("tblLocalidades"), QStringLiteral("strNomLocali"),
                                           lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali}});
        mostrarNombre(ui->cmbLocali, nombre);
        p.gAntLocali = nombre;
    }
    p.gCodArea = TraerCodigo(QStringLiteral("tblAreas"), QStringLiteral("strCodArea"),
                             lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali},
                                                 {QStringLiteral("strNomArea"), area}});
}

void frmUsuarios::cmbTipoUsuario_GotFocus()
{
    registro_.paciente.gAntTipoUsuario = ui->cmbTipoUsuario->currentText();
}

void frmUsuarios::cmbTipoUsuario_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    const QString texto = ui->cmbTipoUsuario->currentText();
    if (texto.isEmpty())
        return;
    p.gCodTipoUsr = TraerCodigo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"),
                                {{QStringLiteral("strNomTipoUsr"), texto}});
    if (texto == p.gAntTipoUsuario)
        return;
    vaciarLista(ui->cmbEPS);
    if (!ui->cmbPais->currentText().isEmpty()) {
        gEpsMarcadaRegimen = false;
        CargarEPS_SegunRegimen(p.gUsrCodPais, p.gCodTipoUsr, ui->cmbEPS);
    }
    p.gAntTipoUsuario = texto;
}

void frmUsuarios::cmbEPS_LostFocus()
{
    const QString texto = ui->cmbEPS->currentText();
    if (!texto.isEmpty())
        registro_.paciente.gCodAdmin = TraerCodigo(QStringLiteral("tblEntidadesAdmin"), QStringLiteral("strCodAdmin"),
                                                   {{QStringLiteral("strNomAdmin"), texto}});
}

void frmUsuarios::cmbEtnia_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    p.gCodEtnia = 0;
    if (ui->cmbEtnia->currentIndex() >= 0)
        p.gCodEtnia = ui->cmbEtnia->currentData().toInt();
}

void frmUsuarios::cmbGrupoPob_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    p.gCodGrupoPob = 0;
    if (ui->cmbGrupoPob->currentIndex() >= 0)
        p.gCodGrupoPob = ui->cmbGrupoPob->currentData().toInt();
}

void frmUsuarios::cmbConglomerado_LostFocus()
{
    PacienteActual& p = registro_.paciente;
    p.gCodConglomerado.clear();
    if (ui->cmbConglomerado->currentIndex() >= 0)
        p.gCodConglomerado = ui->cmbConglomerado->currentData().toString();
}

void frmUsuarios::cmbConglomerado_Suprimir()
{
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                ui->cmbConglomerado);
    registro_.paciente.gCodConglomerado.clear();
}

// ------------------------------------------------------------------ birth date, age, pregnancy

namespace {

// A box's whole number; nothing for an empty box or a text that is none (a lone "-").
std::optional<int> numeroCaja(const QLineEdit* caja)
{
    bool ok = false;
    const int n = caja->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

void rellenar(QLineEdit* caja)
{
    if (!caja->text().isEmpty())
        caja->setText(dosDigitos(caja->text()));
}

}  // namespace

void frmUsuarios::FechaNac_LostFocus(CajaNac caja)
{
    QLineEdit* dia = ui->txtDia_Nac;
    QLineEdit* mes = ui->txtMes_Nac;
    QLineEdit* ano = ui->txtAno_Nac;
    const int anoActual = QDate::currentDate().year();
    const auto rehusar = [](QLineEdit* c, const QString& texto) {
        critico(texto);
        c->clear();
        c->setFocus(Qt::OtherFocusReason);
    };
    const auto anoCorto = [&] {
        if (!ano->text().isEmpty() && ano->text().size() < 4) {
            rehusar(ano, QStringLiteral("El año de nacimiento debe contener cuatro dígitos"));
            return true;
        }
        return false;
    };
    QLineEdit* propia = caja == CajaNac::Dia ? dia : caja == CajaNac::Mes ? mes : ano;
    if (propia->text().isEmpty()) {
        ui->txtEdad->setText(QStringLiteral("0"));
        return;
    }
    if (caja == CajaNac::Dia) {
        rellenar(dia);
        const std::optional<int> d = numeroCaja(dia);
        if (!d || *d < 1 || *d > 31)
            return rehusar(dia, QStringLiteral("El día debe estar entre 1 y 31"));
        if (mes->text().isEmpty() || ano->text().isEmpty())
            return;
        if (anoCorto())
            return;
        if (numeroCaja(ano).value_or(0) > anoActual)
            return rehusar(ano, QStringLiteral("El año de Nacimiento debe ser menor o igual al Año Actual"));
    } else if (caja == CajaNac::Mes) {
        rellenar(mes);
        const std::optional<int> m = numeroCaja(mes);
        if (!m || *m < 1 || *m > 12)
            return rehusar(mes, QStringLiteral("El Mes debe estar entre 1 y 12"));
        if (dia->text().isEmpty() || ano->text().isEmpty())
            return;
        if (anoCorto())
            return;
        if (numeroCaja(ano).value_or(0) > anoActual)
            return rehusar(ano, QStringLiteral("El año de Nacimiento debe ser anterior o igual al año actual"));
    } else {
        if (dia->text().isEmpty() || mes->text().isEmpty())
            return;
        if (ano->text().size() < 4 || !numeroCaja(ano))
            return rehusar(ano, QStringLiteral("El año de nacimiento debe contener cuatro dígitos"));
        if (*numeroCaja(ano) > anoActual)
            return rehusar(ano, QStringLiteral("El año de nacimiento debe ser anterior o igual al actual"));
        if (*numeroCaja(ano) < 1900)
            return rehusar(ano, QStringLiteral("El año de nacimiento debe ser mayor a 1900"));
    }
    const std::optional<int> d = numeroCaja(dia);
    const std::optional<int> m = numeroCaja(mes);
    if (!d || !m || !numeroCaja(ano) || *m < 1 || *m > 12 || *d < 1 || *d > 31)
        return;
    CompletarFechaNac(caja);
}

namespace {

// The person's age group for the age, sex and pregnancy letters, and whether the
// person holds every application of that group's adequate schedule: shown in the
// "Esquema adecuado para la edad" options and stored on the person at once. A group
// without adequate-schedule rows leaves the options as they are. A failure is
// reported and the caller goes on.
void evaluarEsquemaAdecuado(Ui::frmUsuarios& ui, PacienteActual& p, int edad, const QString& unidad,
                            const QString& sexo, const QString& embarazo, const QString& numDoc)
{
    mu::gUbicacionFallo.clear();
    bool ok = true;
    p.gCodGrupoEdadUsr = mu::TraerCodigoGrupoEdadUnico(edad, unidad, sexo, embarazo, &ok);
    if (ok && !p.gCodGrupoEdadUsr.isEmpty()) {
        p.optEsquema = {ui.optEsquema_0->isChecked(), ui.optEsquema_1->isChecked()};
        ok = mu::TerminaEsquema_Edad(p, p.gCodGrupoEdadUsr, numDoc, p.gCodTipoId, QStringLiteral("H"));
        if (ok) {
            if (p.optEsquema[0])
                ui.optEsquema_0->setChecked(true);
            else if (p.optEsquema[1])
                ui.optEsquema_1->setChecked(true);
            else
                desmarcarOpciones({ui.optEsquema_0, ui.optEsquema_1});
        }
    }
    if (!ok) {
        Mostrar_Error(mu::gUbicacionFallo.isEmpty() ? QStringLiteral("ModUsrVacunacion(TerminaEsquema_Edad)")
                                                    : mu::gUbicacionFallo);
        mu::gUbicacionFallo.clear();
    }
}

}  // namespace

void frmUsuarios::CompletarFechaNac(CajaNac caja)
{
    const QDate fecha(numeroCaja(ui->txtAno_Nac).value_or(0), numeroCaja(ui->txtMes_Nac).value_or(0),
                      numeroCaja(ui->txtDia_Nac).value_or(0));
    const QDate hoy = QDate::currentDate();
    QString mensaje;
    if (!fecha.isValid())
        mensaje = QStringLiteral("La fecha de nacimiento no es correcta. Verifique");
    else if (fecha > hoy)
        mensaje = caja == CajaNac::Dia
                      ? QStringLiteral("La fecha de nacimiento debe ser menor o igual que la fecha del sistema")
                      : QStringLiteral("La fecha de nacimiento debe ser anterior o igual que la fecha del sistema");
    if (!mensaje.isEmpty()) {
        critico(mensaje);
        ui->txtDia_Nac->clear();
        ui->txtMes_Nac->clear();
        ui->txtAno_Nac->clear();
        ui->txtDia_Nac->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString texto = textoFecha(fecha);
    if (!mu::CalcularEdad(texto, textoFecha(hoy)))
        return;
    ui->txtEdad->setText(QString::number(mu::gEdadCalculada));
    ui->lbl_MediEdad->setText(textoUnidad(mu::gUnidadEdadCalculada));
    ui->lbl_MediEdad->show();
    if (ui->optF->isChecked()) {
        if (puedeEstarEmbarazada()) {
            mostrarEmbarazo(true);
        } else {
            limpiarEmbarazo();
            mostrarEmbarazo(false);
        }
        ui->optNO->setChecked(true);
        optNO_Click();
    }
    // A person being modified gets the group of the new age at once.
    if (intModo == 2) {
        const bool mujer = ui->optF->isChecked();
        const QString sexo = mujer ? QStringLiteral("F") : ui->optM->isChecked() ? QStringLiteral("M") : QString();
        const QString embarazo = mujer && ui->optSI->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        evaluarEsquemaAdecuado(*ui, registro_.paciente, mu::gEdadCalculada, mu::gUnidadEdadCalculada, sexo, embarazo,
                               ui->txtDocIdentidad->text());
    }
}

bool frmUsuarios::puedeEstarEmbarazada() const
{
    return mu::PuedeEstarEmbarazada(ui->optF->isChecked(), ui->txtEdad->text().toInt(),
                                    unidadDeTexto(ui->lbl_MediEdad->text()));
}

void frmUsuarios::mostrarEmbarazo(bool visible)
{
    // The copies in the other tabs' headers follow the record: a man or a child shows
    // no pregnancy anywhere.
    for (QWidget* f : {static_cast<QWidget*>(ui->fraEmbarazada), static_cast<QWidget*>(ui->fraEmbarazo_0),
                       static_cast<QWidget*>(ui->fraEmbarazo_1), static_cast<QWidget*>(ui->fraEmbarazo_2)})
        f->setVisible(visible);
}

void frmUsuarios::limpiarEmbarazo()
{
    for (QLineEdit* c : {ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM, ui->txtMesesEmb, ui->txtTrimestre})
        c->clear();
}

void frmUsuarios::optM_Click()
{
    mostrarEmbarazo(false);
    ui->txtMesesEmb->setText(QStringLiteral("0"));
    ui->txtTrimestre->setText(QStringLiteral("0"));
}

void frmUsuarios::optF_Click()
{
    if (ui->txtEdad->text().isEmpty())
        return;
    if (puedeEstarEmbarazada()) {
        mostrarEmbarazo(true);
    } else {
        limpiarEmbarazo();
        mostrarEmbarazo(false);
    }
    ui->optNO->setChecked(true);
    optNO_Click();
}

void frmUsuarios::optNO_Click()
{
    for (QLineEdit* c : {ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM, ui->txtMesesEmb})
        c->setEnabled(false);
    limpiarEmbarazo();
}

void frmUsuarios::optSI_Click()
{
    if (ui->txtEdad->text().isEmpty())
        return;
    if (!puedeEstarEmbarazada()) {
        mostrarEmbarazo(false);
        limpiarEmbarazo();
        ui->optNO->setChecked(true);
        return;
    }
    mostrarEmbarazo(true);
    for (QWidget* w : {static_cast<QWidget*>(ui->lblFUM), static_cast<QWidget*>(ui->lblMesesEmb),
                       static_cast<QWidget*>(ui->lblTrimestre), static_cast<QWidget*>(ui->txtTrimestre)})
        w->show();
    for (QLineEdit* c : {ui->txtDia_FUM, ui->txtMes_FUM, ui->txtAno_FUM, ui->txtMesesEmb}) {
        c->show();
        c->setEnabled(true);
    }
}

void frmUsuarios::FechaFum_LostFocus(CajaFum caja)
{
    QLineEdit* dia = ui->txtDia_FUM;
    QLineEdit* mes = ui->txtMes_FUM;
    QLineEdit* ano = ui->txtAno_FUM;
    if (caja == CajaFum::Dia && !dia->text().isEmpty()) {
        rellenar(dia);
        if (!numeroCaja(dia) || *numeroCaja(dia) > 31) {
            critico(QStringLiteral("El día de última menstruación debe estar entre 1 y 31"));
            dia->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (caja == CajaFum::Mes && !mes->text().isEmpty()) {
        rellenar(mes);
        if (!numeroCaja(mes) || *numeroCaja(mes) > 12) {
            critico(QStringLiteral("El mes de última menstruación debe estar entre 1 y 12"));
            mes->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (caja == CajaFum::Ano && !ano->text().isEmpty() && (ano->text().size() < 4 || !numeroCaja(ano))) {
        critico(QStringLiteral("El año de última menstruación debe contener cuatro dígitos"));
        ano->clear();
        ano->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (dia->text().isEmpty() || mes->text().isEmpty() || ano->text().isEmpty())
        return;
    const QDate fecha(numeroCaja(ano).value_or(0), numeroCaja(mes).value_or(0), numeroCaja(dia).value_or(0));
    if (!fecha.isValid()) {
        critico(caja == CajaFum::Ano ? QStringLiteral("Verifique la fecha de última menstruación esta incorrecta")
                                     : QStringLiteral("Verifique la fecha de última menstruación Está incorrecta"));
        dia->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (fecha > QDate::currentDate()) {
        critico(caja == CajaFum::Dia
                    ? QStringLiteral("La fecha de última menstruación debe ser anterior o igual a la fecha actual")
                    : QStringLiteral("La fecha de última menstruación debe ser anterior o igual a la fecha Actual"));
        limpiarEmbarazo();
        dia->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (caja == CajaFum::Ano && fecha.year() <= 1899) {
        critico(QStringLiteral("El año de última menstruación debe ser mayor a 1900"));
        ano->clear();
        ano->setFocus(Qt::OtherFocusReason);
        return;
    }
    Calcular_Meses_Emb();
}

void frmUsuarios::Calcular_Meses_Emb()
{
    const QDate fum(numeroCaja(ui->txtAno_FUM).value_or(0), numeroCaja(ui->txtMes_FUM).value_or(0),
                    numeroCaja(ui->txtDia_FUM).value_or(0));
    if (!fum.isValid())
        return;
    const int m = mu::MesesCalendario(fum, QDate::currentDate());
    intMesesEmbUsr = m;
    if (m >= 10) {
        critico(QStringLiteral("Sobrepasa el número máximo de meses de embarazo"));
        limpiarEmbarazo();
        ui->txtDia_FUM->setFocus(Qt::OtherFocusReason);
        return;
    }
    ui->txtTrimestre->setText(QString::number(mu::TrimestreEmbarazo(m)));
    ui->txtMesesEmb->setText(QString::number(m));
    for (QWidget* w : {static_cast<QWidget*>(ui->lblTrimestre), static_cast<QWidget*>(ui->txtTrimestre),
                       static_cast<QWidget*>(ui->lblMesesEmb), static_cast<QWidget*>(ui->txtMesesEmb)})
        w->show();
}

void frmUsuarios::txtMesesEmb_GotFocus()
{
    intMesesEmbAnt = numeroCaja(ui->txtMesesEmb).value_or(0);
    SeleccionarTexto(ui->txtMesesEmb);
}

void frmUsuarios::txtMesesEmb_LostFocus()
{
    const std::optional<int> m = numeroCaja(ui->txtMesesEmb);
    if (!m || *m <= 0 || *m > 9 || *m == intMesesEmbAnt)
        return;
    ui->txtTrimestre->setText(QString::number(mu::TrimestreEmbarazo(*m)));
    const QDate fum = mu::FumDesdeMeses(*m, QDate::currentDate());
    ui->txtDia_FUM->setText(QStringLiteral("%1").arg(fum.day(), 2, 10, QLatin1Char('0')));
    ui->txtMes_FUM->setText(QStringLiteral("%1").arg(fum.month(), 2, 10, QLatin1Char('0')));
    ui->txtAno_FUM->setText(QString::number(fum.year()));
    intMesesEmbAnt = *m;
}

// ------------------------------------------------------------------ save and delete

bool frmUsuarios::RepetirComprobaciones()
{
    PacienteActual& p = registro_.paciente;
    // Identity: a change typed but not yet confirmed is asked about now.
    if (!ui->cmbTipoDoc->currentText().isEmpty() && codigoTipoMostrado() != p.gCodTipoId)
        cmbTipoDoc_LostFocus();
    if (intModo == 2 && ui->txtDocIdentidad->text() != p.gNumDocAnt && !logCambioNumDoc)
        txtDocIdentidad_LostFocus();
    else if (intModo == 1 && !ui->txtDocIdentidad->text().isEmpty() &&
             ExisteDato(QStringLiteral("tblUsuarios"), {{QStringLiteral("strNumDoc"), ui->txtDocIdentidad->text()},
                                                         {QStringLiteral("strCodTipoId"), codigoTipoMostrado()}}))
        txtDocIdentidad_LostFocus();
    if (intModo == 0)
        return false;  // the identity found belongs to a registered person, now shown
    for (QLineEdit* c : {ui->txtNombre1, ui->txtNombre2, ui->txtApellido1, ui->txtApellido2})
        c->setText(c->text().trimmed());
    // A birth date typed in full whose age was never computed.
    if ((ui->txtEdad->text().isEmpty() || ui->txtEdad->text() == QLatin1String("0")) &&
        !ui->txtDia_Nac->text().isEmpty() && !ui->txtMes_Nac->text().isEmpty() && ui->txtAno_Nac->text().size() == 4)
        FechaNac_LostFocus(CajaNac::Ano);
    // Codes from what the lists show.
    if (!ui->cmbPais->currentText().isEmpty())
        p.gUsrCodPais = TraerCodigo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"),
                                    {{QStringLiteral("strNomPais"), ui->cmbPais->currentText()}});
    if (!ui->cmbDepto->currentText().isEmpty()) {
        QString region;
        p.gUsrCodDepto = TraerCodigoDeptoActual(p.gUsrCodPais, region, ui->cmbDepto->currentText());
        p.gUsrCodRegion = region;
    }
    if (!ui->cmbMpio->currentText().isEmpty()) {
        QString subReg;
        p.gUsrCodMpio = TraerCodigoMpioActual(subReg, p.gUsrCodPais, p.gUsrCodDepto, ui->cmbMpio->currentText());
        p.gUsrCodSubReg = subReg;
    }
    if (!ui->cmbLocali->currentText().isEmpty())
        cmbLocali_LostFocus();
    if (!ui->cmbArea->currentText().isEmpty())
        p.gCodArea = TraerCodigo(QStringLiteral("tblAreas"), QStringLiteral("strCodArea"),
                                 {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                  {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                                  {QStringLiteral("strCodMpio"), p.gUsrCodMpio},
                                  {QStringLiteral("strCodLocali"), p.gUsrCodLocali},
                                  {QStringLiteral("strNomArea"), ui->cmbArea->currentText()}});
    if (!ui->cmbTipoUsuario->currentText().isEmpty())
        p.gCodTipoUsr = TraerCodigo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"),
                                    {{QStringLiteral("strNomTipoUsr"), ui->cmbTipoUsuario->currentText()}});
    cmbEtnia_LostFocus();
    cmbGrupoPob_LostFocus();
    cmbConglomerado_LostFocus();
    return true;
}

bool frmUsuarios::CamposRequeridosOK()
{
    PacienteActual& p = registro_.paciente;
    if (!ui->cmbEPS->currentText().isEmpty())
        p.gCodAdmin = TraerCodigo(QStringLiteral("tblEntidadesAdmin"), QStringLiteral("strCodAdmin"),
                                  {{QStringLiteral("strNomAdmin"), ui->cmbEPS->currentText()}});
    const bool mujer = ui->optF->isChecked();
    const bool gestante = mujer && ui->optSI->isChecked();
    const struct {
        bool falla;
        const char* texto;
        QWidget* foco;
    } reglas[] = {
        {ui->cmbTipoDoc->currentText().isEmpty(), "Debe seleccionar el tipo de Documento", ui->cmbTipoDoc},
        {ui->txtDocIdentidad->text().isEmpty(), "Debe suministrar el numero del documento de identidad",
         ui->txtDocIdentidad},
        {ui->txtNombre1->text().isEmpty(), "Debe suministrar el primer nombre", ui->txtNombre1},
        {ui->txtApellido1->text().isEmpty(), "Debe suministrar el primer apellido", ui->txtApellido1},
        {ui->txtEdad->text().isEmpty() || ui->txtEdad->text() == QLatin1String("0"),
         "Debe suministrar la fecha de Nacimiento", ui->txtDia_Nac},
        {!mujer && !ui->optM->isChecked(), "Debe especificar el Sexo ", nullptr},
        {gestante && ui->txtDia_FUM->text().isEmpty(), "Debe suministrar la fecha de inicio de embarazo",
         ui->txtDia_FUM},
        {gestante && ui->txtMes_FUM->text().isEmpty(), "Debe suministrar la fecha de inicio de embarazo",
         ui->txtMes_FUM},
        {gestante && ui->txtAno_FUM->text().isEmpty(), "Debe suministrar la fecha de inicio de embarazo",
         ui->txtAno_FUM},
        {ui->cmbPais->currentText().isEmpty(), "Debe seleccionar el pais de residencia", ui->cmbPais},
        {ui->cmbDepto->currentText().isEmpty(), "Debe seleccionar el Departamento", ui->cmbDepto},
        {ui->cmbMpio->currentText().isEmpty(), "Debe seleccionar el municipio", ui->cmbMpio},
        {!ui->optUrbana->isChecked() && !ui->optRural->isChecked(), "Debe seleccionar la zona", ui->optUrbana},
        {ui->cmbTipoUsuario->currentText().isEmpty(), "Debe seleccionar el régimen", ui->cmbTipoUsuario},
        {ui->cmbEPS->currentText().isEmpty(), "Debe seleccionar una Administradora", ui->cmbEPS},
        {ui->cmbEtnia->currentText().isEmpty(), "Debe seleccionar la pertenencia Etnica", ui->cmbEtnia},
        {ui->cmbGrupoPob->currentText().isEmpty(), "Debe seleccionar el Grupo Poblacional", ui->cmbGrupoPob},
        {mujer && ui->lbl_MediEdad->text() == QStringLiteral("Año(s)") && ui->txtEdad->text().toInt() >= 10 &&
             ui->txtEdad->text().toInt() <= 49 && !ui->optSI->isChecked() && !ui->optNO->isChecked(),
         "debe especificar si se encuentra gestante o no", ui->optSI},
    };
    for (const auto& r : reglas)
        if (r.falla) {
            critico(QString::fromUtf8(r.texto));
            if (r.foco)
                r.foco->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

void frmUsuarios::cmdGrabar_Click()
{
    if (intModo != 1 && intModo != 2)
        return;
    if (!RepetirComprobaciones())
        return;
    if (!CamposRequeridosOK()) {
        gSQL.clear();
        return;
    }
    PacienteActual& p = registro_.paciente;
    const QString unidad = unidadDeTexto(ui->lbl_MediEdad->text());
    if (!unidad.isEmpty())
        gHisMedidaEdad = unidad;
    ui->txtDocIdentidad->setText(ui->txtDocIdentidad->text().trimmed());
    p.gCodTipoId = codigoTipoMostrado();
    const int regla = mu::ReglaIdentificacionFallida(p.gCodTipoId, ui->txtDocIdentidad->text(),
                                                      ui->txtEdad->text().toInt(), gHisMedidaEdad);
    if (regla != 0) {
        critico(mu::MensajeReglaIdentificacion(regla));
        if (mu::ReglaDeTipo(regla)) {
            if (intModo == 2) {
                mostrarTipo(p.gCodTipoIdAnt);
                p.gCodTipoId = p.gCodTipoIdAnt;
                logCambioTipoId = false;
            }
            ui->cmbTipoDoc->setFocus(Qt::OtherFocusReason);
        } else {
            ui->txtDocIdentidad->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (ui->optF->isChecked()) {
        p.gUsrSexo = QStringLiteral("F");
    } else if (ui->optM->isChecked()) {
        p.gUsrSexo = QStringLiteral("M");
        ui->txtDia_FUM->clear();
        ui->txtMes_FUM->clear();
        ui->txtAno_FUM->clear();
    }
    if (ui->optF->isChecked() && ui->optSI->isChecked()) {
        strEmbarazadaUsr = QStringLiteral("True");
        strGestanteUsr = QStringLiteral("S");
        const QDate fum(numeroCaja(ui->txtAno_FUM).value_or(0), numeroCaja(ui->txtMes_FUM).value_or(0),
                        numeroCaja(ui->txtDia_FUM).value_or(0));
        intMesesEmbUsr = fum.isValid() ? int(fum.daysTo(QDate::currentDate()) / 30) : 0;
    } else {
        strEmbarazadaUsr = QStringLiteral("False");
        strGestanteUsr = QStringLiteral("N");
        intMesesEmbUsr = 0;
        ui->txtDia_FUM->clear();
        ui->txtMes_FUM->clear();
        ui->txtAno_FUM->clear();
    }
    ActualizarDatosUsr();
    gSQL.clear();
}

void frmUsuarios::ActualizarDatosUsr()
{
    PacienteActual& p = registro_.paciente;
    const QDate hoy = QDate::currentDate();
    const QString numero = ui->txtDocIdentidad->text();
    const QString fi = ui->txtFechaIng->text();
    mu::DatosPersona d;
    d.CodPais = p.gUsrCodPais;
    d.codRegion = p.gUsrCodRegion;
    d.CodDepto = p.gUsrCodDepto;
    d.CodSubReg = p.gUsrCodSubReg;
    d.CodMpio = p.gUsrCodMpio;
    d.CodLocali = p.gUsrCodLocali;
    d.CodArea = p.gCodArea;
    d.CodAdmin = p.gCodAdmin;
    d.CodTipoUsr = p.gCodTipoUsr;
    d.NumDocAnt = intModo == 1 ? numero : p.gNumDocAnt;
    d.CodTipoIdAnt = intModo == 1 ? p.gCodTipoId : p.gCodTipoIdAnt;
    d.NumDoc = numero;
    d.CodTipoId = p.gCodTipoId;
    d.Nombre1 = ui->txtNombre1->text();
    d.Nombre2 = ui->txtNombre2->text();
    d.Apellido1 = ui->txtApellido1->text();
    d.Apellido2 = ui->txtApellido2->text();
    d.FecNac = ui->txtAno_Nac->text() + QLatin1Char('/') + ui->txtMes_Nac->text() + QLatin1Char('/') +
               ui->txtDia_Nac->text();
    d.UnidadMediEdad = gHisMedidaEdad;
    d.ValorEdad = ui->txtEdad->text().toInt();
    d.Sexo = p.gUsrSexo;
    d.Embarazada = strEmbarazadaUsr == QLatin1String("True");
    d.MesesEmb = d.Embarazada ? intMesesEmbUsr : 0;
    d.FUM = ui->txtAno_FUM->text() + QLatin1Char('/') + ui->txtMes_FUM->text() + QLatin1Char('/') +
            ui->txtDia_FUM->text();
    d.Zona = ui->optUrbana->isChecked() ? QStringLiteral("U") : ui->optRural->isChecked() ? QStringLiteral("R") : QString();
    d.FechIngreso = fi.mid(0, 4) + QLatin1Char('/') + fi.mid(5, 2) + QLatin1Char('/') + fi.mid(8, 2);
    d.FechAct = textoFecha(hoy);
    d.dirUsu = ui->txtDireccion->text();
    d.TelsUsu = ui->txtTelefono->text();
    d.UsrActivo = ui->chk_UsrActivo->isChecked();
    d.CodConglomerado = p.gCodConglomerado;
    d.CodEtnia = p.gCodEtnia;
    d.CodGrupoPob = p.gCodGrupoPob;
    d.NomPadres = ui->txtNomPadres->text();
    d.Observaciones = ui->txtObserva->toPlainText();
    d.unidadEdadCalculada = mu::gUnidadEdadCalculada.isEmpty() ? gHisMedidaEdad : mu::gUnidadEdadCalculada;

    const mu::ResultadoGrabar r = mu::GrabarPersona(d, intModo == 1, logCambioNumDoc, logCambioTipoId);
    if (r == mu::ResultadoGrabar::IdentidadDeOtro) {
        critico(QStringLiteral("No es posible cambiar la identificación a este usuario, \nPorque ya existe otro "
                               "usuario con este mismo Tipo y Numero de Identificación"));
        mostrarTipo(p.gCodTipoIdAnt);
        p.gCodTipoId = p.gCodTipoIdAnt;
        ui->txtDocIdentidad->setText(p.gNumDocAnt.trimmed());
        Mostrar_OtrosBotones();
        ui->cmdCancelar->setText(QStringLiteral("&Cerrar"));
        ui->fraInfoUsr->setEnabled(false);
        ui->fraActivo->setEnabled(false);
        intModo = 0;
        logCambioNumDoc = false;
        logCambioTipoId = false;
        p.gCodTipoIdAnt.clear();
        p.gNumDocAnt.clear();
        return;
    }
    if (r == mu::ResultadoGrabar::Fallo)
        return;  // reported; the window stays in its mode with the entries
    if (intModo == 1) {
        ui->optEsquema_1->setChecked(true);
        MsgBox(QStringLiteral("Usuario adicionado exitosamente"), Icono::Informacion);
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("INGRESO EL USUARIO ") + p.gCodTipoId +
                                                     QLatin1Char(' ') + numero);
    } else {
        MsgBox(QStringLiteral("Usuario modificado exitosamente"), Icono::Informacion);
        logCambioNumDoc = false;
        logCambioTipoId = false;
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("MODIFICO DATOS DEL USUARIO ") + p.gCodTipoId +
                                                     QLatin1Char(' ') + numero);
    }
    PasarDatosID_OtrosTab();
    Mostrar_OtrosBotones();
    p.gUsrModificado = true;
    ui->cmdCancelar->setText(QStringLiteral("&Cerrar"));
    ui->fraInfoUsr->setEnabled(false);
    ui->fraActivo->setEnabled(false);
    intModo = 0;
    ui->txtFechaAct->setText(textoFecha(hoy));
    p.gCodTipoIdAnt.clear();
    p.gNumDocAnt.clear();
}

void frmUsuarios::cmdEliminar_Click()
{
    PacienteActual& p = registro_.paciente;
    ui->lblConsecutivo->hide();
    ui->txtConsecutivo->hide();
    if (!p.gUsrModificado) {
        intModo = 0;
        critico(QStringLiteral("Primero debe buscar el usuario que desea eliminar"));
        abrir(Companera::Buscar);
        return;
    }
    if (!derecho(kProcUsuario, kAccionEliminar))
        return;
    intModo = 3;
    ui->fraInfoUsr->setEnabled(false);
    if (!pregunta(QStringLiteral("Esta seguro de eliminar este usuario ?"))) {
        intModo = 0;
        return;
    }
    const QString numero = ui->txtDocIdentidad->text();
    const QString tipo = p.gCodTipoId;
    const int impedimento = mu::ImpedimentoEliminar(numero, tipo);
    if (impedimento != 0) {
        if (impedimento == 1)
            critico(QStringLiteral("Este usuario no puede eliminarse porque tiene registros de CONTRAINDICACIONES"),
                    QStringLiteral("VERIFIQUE"));
        else if (impedimento == 2)
            critico(QStringLiteral("Este usuario no puede eliminarse porque tiene VACUNAS registradas"),
                    QStringLiteral("VERIFIQUE"));
        intModo = 0;
        return;
    }
    if (!sp_EliminarUsrVac(numero, tipo)) {
        Mostrar_Error(QStringLiteral("frmUsuarios(cmdEliminar_Click)"));
        intModo = 0;
        return;
    }
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ELIMINÓ EL USUARIO ") + tipo + QLatin1Char(' ') + numero);
    LimpiarCamposUsr();
    CargarCombo(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strCodTipoId"), QStringLiteral("strDescripcion"),
                ui->cmbTipoDoc);
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                ui->cmbTipoUsuario);
    ui->txtDocIdentidad->clear();
    p.gUsrModificado = false;
    MsgBox(QStringLiteral("Usuario eliminado exitosamente"), Icono::Informacion);
    cmdCancelar_Click();
    intModo = 0;
    gSQL.clear();
}

// ------------------------------------------------------------------ load of a person

namespace {

// The window's place and insurer lists, as the load of a person fills them.
class ListasVentana final : public ListasPersona {
public:
    explicit ListasVentana(Ui::frmUsuarios& ui) : ui_(ui) {}
    void eps(const QString& pais, const QString& regimen) override { CargarEPS_SegunRegimen(pais, regimen, ui_.cmbEPS); }
    bool preguntar(const QString& texto) override { return pregunta(texto); }
    void deptosSiFalta(const QString& pais, const QString& nombre) override
    {
        if (ui_.cmbDepto->findText(nombre) < 0)
            CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), pais}},
                             QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui_.cmbDepto);
    }
    void municipios(const Condiciones& condiciones, const QString& elegir) override
    {
        CargarComboWHERE(QStringLiteral("tblMpios"), condiciones, QStringLiteral("strNomMpio"),
                         QStringLiteral("strCodMpio"), ui_.cmbMpio, elegir);
    }
    int localidades(const Condiciones& condiciones, const QString& elegir) override
    {
        CargarComboWHERE(QStringLiteral("tblLocalidades"), condiciones, QStringLiteral("strNomLocali"),
                         QStringLiteral("strCodLocali"), ui_.cmbLocali, elegir);
        return ui_.cmbLocali->count();
    }
    int areas(const Condiciones& condiciones, const QString& elegir) override
    {
        CargarComboWHERE(QStringLiteral("tblAreas"), condiciones, QStringLiteral("strNomArea"),
                         QStringLiteral("strCodArea"), ui_.cmbArea, elegir);
        return ui_.cmbArea->count();
    }
    void conglomerados(const QString& elegir) override
    {
        CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                    ui_.cmbConglomerado, elegir);
    }

private:
    Ui::frmUsuarios& ui_;
};

}  // namespace

void frmUsuarios::TraerDatosUsuario(const QString& numDoc, const QString& codTipoId)
{
    PacienteActual& p = registro_.paciente;
    // Emptying the window. The boxes every stored person fills are emptied only when
    // no person comes: laying a box's text out is most of the cost of this load.
    desmarcarOpciones({ui->optEsquema_0, ui->optEsquema_1});
    // The lists of localities, areas and insurers are left as they are until the
    // person's own are read: refilling a list with the entries it holds costs nearly
    // nothing, emptying it first would make every load build them again.
    // The dates and the age get their text once, where the person's is read.
    const auto sinPersona = [this] {
        for (QLineEdit* c : {ui->txtNombre1, ui->txtNombre2, ui->txtApellido1, ui->txtApellido2, ui->txtDireccion,
                             ui->txtTelefono, ui->txtMesesEmb, ui->txtTrimestre, ui->txtFechaAct, ui->txtFechaIng,
                             ui->txtDia_Nac, ui->txtMes_Nac, ui->txtAno_Nac, ui->txtDia_FUM, ui->txtMes_FUM,
                             ui->txtAno_FUM, ui->txtEdad})
            ponerTexto(c, QString());
        for (QComboBox* l : {ui->cmbLocali, ui->cmbArea, ui->cmbEPS})
            vaciarLista(l);
    };
    ui->lbl_MediEdad->hide();
    desmarcarOpciones({ui->optM, ui->optF});
    ui->optNO->setChecked(true);

    ListasVentana listas(*ui);
    const PersonaCargada c = CargarPersona(numDoc, codTipoId, p, listas);
    switch (c.estado) {
    case PersonaCargada::Estado::Fallo:
        sinPersona();
        Mostrar_Error(c.ubicacionFallo);
        return;
    case PersonaCargada::Estado::NoRegistrada:
        sinPersona();
        p.gUsrModificado = false;
        ui->lblFechaIng->hide();
        ui->txtFechaIng->hide();
        return;
    case PersonaCargada::Estado::Detenida:
        sinPersona();
        return;
    case PersonaCargada::Estado::Cargada:
        break;
    }
    mostrarPersona(c);
    // Age group and adequate schedule, for the age at today only: a birth date that
    // gives none leaves the person without a group and both options unselected.
    if (c.edad) {
        const bool mujer = ui->optF->isChecked();
        const QString embarazo = !mujer ? QString() : ui->optSI->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        evaluarEsquemaAdecuado(*ui, p, c.edad->valor, c.edad->unidad, mujer ? QStringLiteral("F") : QStringLiteral("M"),
                               embarazo, numDoc);
    }
    // Vaccine list and the person's summaries on the other tabs
    mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
    const QString id = p.gCodTipoId + QLatin1Char(' ') + ui->txtDocIdentidad->text();
    const QString nombres = QStringList{ui->txtNombre1->text(), ui->txtNombre2->text(), ui->txtApellido1->text(),
                                        ui->txtApellido2->text()}
                                .join(QLatin1Char(' '));
    const QString edadTexto = c.edad ? QString::number(c.edad->valor) : QString();
    const QString unidadTexto = textoUnidad(c.edad ? c.edad->unidad : c.unidadGuardada);
    const QString sexoTexto = c.sexo == QLatin1String("F") ? QStringLiteral("Femenino") : QStringLiteral("Masculino");
    ponerCopias({id, nombres, edadTexto, sexoTexto});
    for (QLabel* l : {ui->lblMedi_Edad_R, ui->lblMedi_Edad_H, ui->lblMedi_Edad})
        l->setText(unidadTexto);
    TraerContraI_Usr(c.numDoc);
    ui->cmdCopiarDpts->setEnabled(hayAbridorVacunacion(Companera::CopiaAplicaciones));
    abrir(Companera::CargarCarnet);
}

void frmUsuarios::mostrarPersona(const PersonaCargada& c)
{
    PacienteActual& p = registro_.paciente;
    // Identification, country, regime and insurer
    if (!c.tipoDoc.isEmpty())
        mostrarNombre(ui->cmbTipoDoc, c.tipoDoc);
    ponerTexto(ui->txtDocIdentidad, c.numDoc);
    p.gNumDocAnt = ui->txtDocIdentidad->text();
    if (!c.pais.isEmpty()) {
        mostrarNombre(ui->cmbPais, c.pais);
        gAntPais = c.pais;
    }
    if (!c.regimen.isEmpty())
        mostrarNombre(ui->cmbTipoUsuario, c.regimen);
    else
        vaciarLista(ui->cmbEPS);
    if (c.nomPadres)
        ponerTexto(ui->txtNomPadres, *c.nomPadres);
    if (c.observaciones && ui->txtObserva->toPlainText() != *c.observaciones)
        ui->txtObserva->setPlainText(*c.observaciones);
    if (!c.eps.isEmpty())
        mostrarNombre(ui->cmbEPS, c.eps);
    if (c.epsSinElegir)
        ui->cmbEPS->setCurrentIndex(-1);
    // Names and birth date
    ponerTexto(ui->txtNombre1, c.nombre1);
    ponerTexto(ui->txtApellido1, c.apellido1);
    ponerTexto(ui->txtNombre2, c.nombre2);
    ponerTexto(ui->txtApellido2, c.apellido2);
    ponerTexto(ui->txtAno_Nac, c.fecNac.mid(0, 4));
    ponerTexto(ui->txtMes_Nac, c.fecNac.mid(5, 2));
    ponerTexto(ui->txtDia_Nac, c.fecNac.mid(8, 2));
    ponerTexto(ui->txtEdad, c.edad ? QString::number(c.edad->valor) : QString());
    if (c.edad) {
        ui->lbl_MediEdad->setText(textoUnidad(c.edad->unidad));
        ui->lbl_MediEdad->show();
    }
    // Sex and pregnancy, as read
    if (c.sexo == QLatin1String("F"))
        ui->optF->setChecked(true);
    else if (c.sexo == QLatin1String("M"))
        ui->optM->setChecked(true);
    const std::array<QRadioButton*, 3> si{ui->optSI_R_0, ui->optSI_R_1, ui->optSI_R_2};
    const std::array<QRadioButton*, 3> no{ui->optNO_R_0, ui->optNO_R_1, ui->optNO_R_2};
    const std::array<QLineEdit*, 3> mesesE{ui->txtMesesE_0, ui->txtMesesE_1, ui->txtMesesE_2};
    if (c.embarazada) {
        ui->optSI->setChecked(true);
        ponerTexto(ui->txtAno_FUM, c.fum.mid(0, 4));
        ponerTexto(ui->txtMes_FUM, c.fum.mid(5, 2));
        ponerTexto(ui->txtDia_FUM, c.fum.mid(8, 2));
        for (int i = 0; i < 3; ++i) {
            si[i]->setChecked(true);
            ponerTexto(mesesE[i], QString::number(c.mesesEmb));
        }
        ponerTexto(ui->txtMesesEmb, QString::number(c.mesesEmb));
    } else {
        for (QLineEdit* caja : {ui->txtAno_FUM, ui->txtMes_FUM, ui->txtDia_FUM})
            ponerTexto(caja, QString());
        ui->optNO->setChecked(true);
        for (int i = 0; i < 3; ++i) {
            no[i]->setChecked(true);
            ponerTexto(mesesE[i], QStringLiteral("0"));
        }
        ponerTexto(ui->txtMesesEmb, QStringLiteral("0"));
    }
    ponerTexto(ui->txtTrimestre, QString::number(mu::TrimestreEmbarazo(c.mesesEmb)));
    mostrarEmbarazo(ui->optF->isChecked() && puedeEstarEmbarazada());
    // Residence
    if (!c.depto.isEmpty())
        mostrarNombre(ui->cmbDepto, c.depto);
    if (!c.mpio.isEmpty())
        mostrarNombre(ui->cmbMpio, c.mpio);
    if (c.zona == QLatin1String("U"))
        ui->optUrbana->setChecked(true);
    else if (c.zona == QLatin1String("R"))
        ui->optRural->setChecked(true);
    if (!c.locali.isEmpty())
        mostrarNombre(ui->cmbLocali, c.locali);
    if (!c.area.isEmpty())
        mostrarNombre(ui->cmbArea, c.area);
    if (!c.hayLocalidad)
        vaciarLista(ui->cmbArea);
    ponerTexto(ui->txtDireccion, c.direccion);
    ponerTexto(ui->txtTelefono, c.telefono);
    ponerTexto(ui->txtFechaAct, c.fechaAct);
    ponerTexto(ui->txtFechaIng, c.fechaIng);
    if (!c.fechaIng.isEmpty()) {
        ui->lblFechaIng->show();
        ui->txtFechaIng->show();
    }
    if (c.activo) {
        ui->chk_UsrActivo->setChecked(*c.activo);
        ui->chk_UsrActivo->show();
    }
    if (!c.conglomerado.isEmpty())
        mostrarNombre(ui->cmbConglomerado, c.conglomerado);
    elegirCodigo(ui->cmbEtnia, QString::number(p.gCodEtnia));
    elegirCodigo(ui->cmbGrupoPob, QString::number(p.gCodGrupoPob));
}

void frmUsuarios::ponerCopias(CopiasPersona copias)
{
    copias_ = std::move(copias);
    copiaPendiente_ = {true, true, true};
    const int t = ui->SSTabUsr->currentIndex();
    if (t >= 1 && t <= 3)
        mostrarCopias(t - 1);
}

void frmUsuarios::mostrarCopias(int n)
{
    if (n < 0 || n > 2 || !copiaPendiente_[size_t(n)])
        return;
    copiaPendiente_[size_t(n)] = false;
    const CajasCopia c = cajasCopia(n);
    ponerTexto(c.id, copias_.id);
    ponerTexto(c.nombre, copias_.nombre);
    ponerTexto(c.edad, copias_.edad);
    ponerTexto(c.sexo, copias_.sexo);
}

frmUsuarios::CajasCopia frmUsuarios::cajasCopia(int n) const
{
    switch (n) {
    case 0: return {ui->txtIdUsr_0, ui->txtNomUsr_0, ui->txtEdadUsr_0, ui->txtSexoUsr_0};
    case 1: return {ui->txtIdUsr_1, ui->txtNomUsr_1, ui->txtEdadUsr_1, ui->txtSexoUsr_1};
    default: return {ui->txtIdUsr_2, ui->txtNomUsr_2, ui->txtEdadUsr_2, ui->txtSexoUsr_2};
    }
}

void frmUsuarios::actualizarCopias()
{
    for (int n = 0; n < 3; ++n)
        mostrarCopias(n);
}

void frmUsuarios::TraerContraI_Usr(const QString& numDoc)
{
    QTableWidget* grid = ui->grdContraI;
    QStringList eventos;
    const bool ok = gConexion.recorrerCursor(
        QStringLiteral("SELECT e.strNomEvento FROM tblContrainPreca c INNER JOIN tblEventContra e"
                       " ON c.strCodEvento = e.strCodEvento WHERE c.strNumDoc = ? AND c.strCodTipoId = ?"
                       " ORDER BY e.strNomEvento"),
        {numDoc, registro_.paciente.gCodTipoId}, [&eventos](const FilaCursor& f) {
            eventos.append(f.texto(0));
            return true;
        });
    // Every load of a person comes here: a grid that has its column only loses its rows.
    const QTableWidgetItem* titulo = grid->horizontalHeaderItem(0);
    const bool preparado = grid->columnCount() == 1 && titulo && titulo->text() == QLatin1String("Evento");
    // Most persons have none, and the grid then already shows just its empty row
    // (nothing in it, nothing chosen): emptying it and adding that row again would
    // leave it exactly so.
    if (ok && eventos.isEmpty() && preparado && grid->rowCount() == 1 && !grid->item(0, 0) &&
        !grid->currentIndex().isValid() && !grid->selectionModel()->hasSelection())
        return;
    if (preparado)
        grid->setRowCount(0);
    else
        prepararGrid(grid, {{QStringLiteral("Evento"), 9000}});
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(TraerContraI_Usr)"));
        return;
    }
    grid->setRowCount(int(eventos.size()));
    for (int i = 0; i < eventos.size(); ++i)
        ponerCelda(grid, i, 0, eventos[i]);
    dejarFilaVacia(grid);
}

}  // namespace vk
