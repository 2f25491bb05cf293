/*
 * Lets the user replace one code by another, either in a catalogue (homologation) or in the
 * persons who carry it (mass change). Each option button has a row in a table of modes, and that
 * row decides which controls show, where the current codes come from, what is checked and how the
 * confirmation reads. Choosing an option writes the global gModoHomologacion, which later steps
 * read to find their row again. Lists act when an item is chosen or when they lose focus, but only
 * once for each new text; they feed the place cascade and the codes kept in m_. The button then
 * looks the codes up again, checks the choices, asks, and hands a filled request to the worker.
 */
#include "frmCambiarDatosAdmin.h"

#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ModHomologacion.h"
#include "Progreso.h"
#include "Transacciones.h"
#include "ui_frmCambiarDatosAdmin.h"
#include "TrabajoLargo.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace vk {

namespace {

// The mode table holds plain UTF-8 literals for captions, table names and control names alike;
// this turns them into QString where they are used.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

const QString kUbicacionClic = QStringLiteral("frmCambiarDatosAdmin(cmdReemplazar_click)");
// The insurer lists of the mass change always show the insurers of this country.
const QString kPaisAseguradoras = QStringLiteral("057");

void vaciar(QComboBox* lista)
{
    // Blocked so that emptying a list from code is not taken by connected slots for a change made
    // by the user.
    const QSignalBlocker b(lista);
    lista->clear();
}

}  // namespace

// ------------------------------------------------------------------ the modes

enum class frmCambiarDatosAdmin::Actuales {
    Ninguno,              // no list of current codes (regime and insurer, conglomerates)
    Catalogo,             // every code of a table, loaded when the option is chosen
    LocalidadesLugar,     // the localities of the municipality, once it is left
    AreasLocalidad,       // the areas of the locality, once it is left
    LocalidadesUsuarios,  // the locality codes persons of the municipality carry
    AreasUsuarios,        // the area codes persons of the locality carry
};

// Tells nombreDe where to look a code's name up: the mode's own table, the localities of the
// place, or the areas of the locality. Ninguna means the mode shows no name there.
enum class frmCambiarDatosAdmin::Fuente { Ninguna, Catalogo, Localidad, Area };

// One row of the mode table. The form reads most of its differences between options from here, so
// a new option is mainly a new row; the few rules tied to a single mode are tested by its number
// in comprobar, releerCodigos, cmbEps_Click and cmdReemplazar_Click.
struct frmCambiarDatosAdmin::Modo {
    int modo;             // gModoHomologacion
    const char* opcion;   // its option button
    bool masivo;          // an option of the mass change, else of the homologation
    const char* titulo;
    bool reiniciaLugar;   // choosing it starts the place anew
    QList<const char*> vistos, ocultos;
    QList<QPair<const char*, const char*>> textos;  // of labels and frames
    int longitud;         // of the new code typed (0: none typed)
    int longitudMinima;   // the new code is refused when shorter (0: any)
    QList<const char*> tabulacion;
    const char* foco;     // null: the focus stays where it is
    Actuales actuales;
    // Null in the rows whose codes are not Catalogo; cargarActuales and nombreDe read them only
    // for that case.
    const char* tabla, *columnaCodigo, *columnaNombre;  // the table of Actuales::Catalogo
    Fuente nombreActual, nombreNuevo;                   // shown beside a current or new code chosen
    // The confirmation: what a homologated code is, or the mass change's warning
    // and of whom the persons are.
    const char* cosa;
    // Filled in the mass change rows and null in the homologations, the reverse of cosa;
    // confirmacion picks by masivo, so a row must fill the side its flag names.
    const char* aviso;
    const char* asociados;

    // Its codes are of a place: the country, department and municipality are needed.
    bool enLugar() const
    {
        // These four split in two halves, deAreas() and deLocalidades(). A new place-bound value
        // of Actuales must be added here and to one of the halves, or its place is not checked and
        // its codes are not listed.
        return actuales == Actuales::LocalidadesLugar || actuales == Actuales::AreasLocalidad ||
               actuales == Actuales::LocalidadesUsuarios || actuales == Actuales::AreasUsuarios;
    }
    // Its codes are of a locality: the municipality left lists its localities.
    bool deAreas() const { return actuales == Actuales::AreasLocalidad || actuales == Actuales::AreasUsuarios; }
    // The municipality left lists the current codes.
    bool deLocalidades() const
    {
        return actuales == Actuales::LocalidadesLugar || actuales == Actuales::LocalidadesUsuarios;
    }
};


// The list is built once and never changed, which matters because the constructor's slots keep
// references to its elements. The order matters too: confirmacion falls back on the last row, so
// the conglomerates must stay at the end.
const QList<frmCambiarDatosAdmin::Modo>& frmCambiarDatosAdmin::modos()
{
    using A = Actuales;
    using F = Fuente;
    static const QList<const char*> locali{"lbl_Locali", "cmbLocali"};
    // What the two mass changes of a place show; the new code is chosen from cmbCodLocali_Nuevo
    // there, not typed.
    static const QList<const char*> enUso{"fraUbicacion", "fraDatos",  "lbl_Usuarios", "lbl_Localidades",
                                   "cmbCodLocali_Nuevo", "txtNom", "lblNomNuevo", "txtNomNuevo"};
    static const QList<const char*> sinConvenio{"fraConvenios", "fraConglomerado", "lbl_Nom", "cmbRegimen", "cmbEps_nueva"};
    // Visibility carries over from the option chosen before, so a row must also hide what another
    // row may have shown. The mass change of localities hides lbl_Locali and cmbLocali, for
    // instance, because the one of areas shows them.
    static const QList<Modo> k{
        {kHomAdministradoras, "opt_Homologar_0", false, "Homologar Códigos de Administradoras", false,
         {}, {"fraUbicacion"}, {}, 6, 0, {"cmbEps", "txtCodNuevo"}, "cmbEps",
         A::Catalogo, "tblEntidadesAdmin", "strCodAdmin", "strNomAdmin", F::Catalogo, F::Ninguna,
         "la Administradora ", nullptr, nullptr},
        {kHomPrestadoras, "opt_Homologar_1", false, "Homologar Códigos de Prestadoras", false,
         {}, {"fraUbicacion"}, {}, 12, 12, {"cmbEps", "txtCodNuevo"}, "cmbEps",
         A::Catalogo, "tblPrestador", "strCodPrestador", "strNomPrestador", F::Catalogo, F::Ninguna,
         "la Prestadora ", nullptr, nullptr},
        {kHomLocalidades, "opt_Homologar_2", false, "Homologar Códigos de Localidades", true,
         {"fraUbicacion"}, locali, {}, 4, 0, {"cmbPais", "cmbDepto", "cmbMpio", "cmbEps", "txtCodNuevo"}, "cmbPais",
         A::LocalidadesLugar, nullptr, nullptr, nullptr, F::Localidad, F::Ninguna,
         "la Localidad ", nullptr, nullptr},
        {kHomAreas, "opt_Homologar_3", false, "Homologar Códigos de Areas", true,
         QList<const char*>{"fraUbicacion"} + locali, {}, {}, 6, 0,
         {"cmbPais", "cmbDepto", "cmbMpio", "cmbLocali", "cmbEps", "txtCodNuevo"}, "cmbPais",
         A::AreasLocalidad, nullptr, nullptr, nullptr, F::Area, F::Ninguna, "el Area ", nullptr, nullptr},
        // The syringe codes (the loader keeps tblInsumos to syringes), in code order.
        {kHomJeringas, "opt_Homologar_4", false, "Homologar Códigos de Jeringas", false,
         {}, {"fraUbicacion"}, {}, 11, 11, {"cmbEps", "txtCodNuevo"}, "cmbEps",
         A::Catalogo, "tblInsumos", "strCodInsumo", "strNomInsumo", F::Catalogo, F::Ninguna,
         "la Jeringa ", nullptr, nullptr},
        {kMasivoAdministradora, "opt_CambioMasivo_0", true, "Cambio masivo de Administradora", true,
         {"fraConvenios"},
         {"fraUbicacion", "fraDatos", "fraConglomerado", "lblConvenio_ant", "cmbConvenio_ant", "lblConvenio_act",
          "cmbConvenio_act"},
         {{"fraConvenio_actual", "Administradora actual"}, {"fraConvenio_nuevo", "Administradora nueva"}}, 0, 0, {},
         nullptr, A::Ninguno, nullptr, nullptr, nullptr, F::Ninguna, F::Ninguna, nullptr,
         "Se cambiará el código de la ADMINISTRADORA actual por el nuevo código, ",
         "a TODOS LOS USUARIOS que estan asociados a esta. "},
        {kMasivoLocalidad, "opt_CambioMasivo_1", true, "Cambio masivo de Localidad", true,
         enUso, sinConvenio + locali,
         {{"lbl_Localidades", "de Localidades"}, {"lbl_Actual", "Locali. actual"}, {"lbl_Nuevo", "Locali. nueva"}}, 0, 0,
         {"cmbPais", "cmbDepto", "cmbMpio", "cmbEps", "cmbCodLocali_Nuevo"}, "cmbPais",
         A::LocalidadesUsuarios, nullptr, nullptr, nullptr, F::Localidad, F::Localidad, nullptr,
         "Se cambiará el código de la LOCALIDAD actual por el nuevo código, ",
         "a TODOS LOS USUARIOS que estan asociados a esta. "},
        // A current area shows no name; the new one does.
        {kMasivoArea, "opt_CambioMasivo_2", true, "Cambio masivo de Area", true,
         enUso + locali, sinConvenio,
         {{"lbl_Localidades", "de Areas"}, {"lbl_Actual", "Area actual"}, {"lbl_Nuevo", "Area nueva"}}, 0, 0,
         {"cmbPais", "cmbDepto", "cmbMpio", "cmbLocali", "cmbEps", "cmbCodLocali_Nuevo"}, "cmbPais",
         A::AreasUsuarios, nullptr, nullptr, nullptr, F::Ninguna, F::Area, nullptr,
         "Se cambiará el código del AREA actual por el nuevo código, ",
         "a TODOS LOS USUARIOS que estan asociados a esta. "},
        {kMasivoConglomerado, "opt_CambioMasivo_4", true, "Cambio masivo de Conglomerados", true,
         {"fraConglomerado"}, {"fraConvenios", "fraUbicacion", "fraDatos"}, {}, 0, 0, {}, nullptr,
         A::Ninguno, nullptr, nullptr, nullptr, F::Ninguna, F::Ninguna, nullptr,
         "Se cambiará el código del CONGLOMERADO actual por el nuevo código, ",
         "a TODOS LOS USUARIOS que estan asociados a este. "},
    };
    return k;
}

const frmCambiarDatosAdmin::Modo* frmCambiarDatosAdmin::modoActual()
{
    // Matches by the global's value, so the answer changes as soon as elegirModo writes it. Null
    // when no row has that value, which callers must allow for.
    for (const Modo& m : modos())
        if (m.modo == gModoHomologacion)
            return &m;
    return nullptr;
}

frmCambiarDatosAdmin::frmCambiarDatosAdmin(QWidget* padre)
    : QDialog(padre), ui(std::make_unique<Ui::frmCambiarDatosAdmin>())
{
    ui->setupUi(this);
    for (const Modo& m : modos()) {
        // The row's option name must be the object name of a radio button in the form; a misspelt
        // one would give null here.
        auto* b = findChild<QRadioButton*>(s(m.opcion));
        // Switching options fires toggled twice, once for the button going off and once for the
        // one going on; only the latter selects a mode.
        connect(b, &QRadioButton::toggled, this, [this, &m](bool si) {
            if (si)
                elegirModo(m);
        });
    }

    for (QComboBox* l : findChildren<QComboBox*>()) {
        // The width follows the minimum length set below instead of the longest item, so loading
        // long names does not widen the window. Lists of codes get room for 14 characters, lists
        // of names for 28.
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->setMinimumContentsLength(l == ui->cmbEps || l == ui->cmbCodLocali_Nuevo ? 14 : 28);
    }

    // The place: the country and department found by the name their list shows, the
    // municipality and locality by the item chosen. Leaving a level forgets nothing
    // and empties only the municipality list when the country is left; the
    // localities are loaded only in the modes of areas (elegirModo).
    using N = NivelGeo;
    using Salida = CascadaGeografica::Salida;
    using CodigoDe = CascadaGeografica::CodigoDe;
    geo_.mostrar(N::Pais, ui->cmbPais);
    geo_.mostrar(N::Depto, ui->cmbDepto);
    geo_.mostrar(N::Mpio, ui->cmbMpio);
    geo_.mostrar(N::Locali, ui->cmbLocali);
    geo_.reglas(N::Pais, Salida{CodigoDe::Nombre, {}, false, false, {{N::Depto, {N::Pais}}}, {N::Mpio}});
    geo_.reglas(N::Depto, Salida{CodigoDe::Nombre, {N::Pais}, false, false, {{N::Mpio, {N::Pais, N::Depto}}}, {}});
    // Only a starting rule: elegirModo replaces it for each option, adding the reload of
    // localities in the modes of areas.
    geo_.reglas(N::Mpio, Salida{CodigoDe::Elegido, {}, false, false, {}, {}});
    geo_.reglas(N::Locali, Salida{CodigoDe::Elegido, {}, false, false, {}, {}});
    // What the cascade loaded or emptied counts as acted on: nothing is left to do
    // for a list that shows nothing.
    geo_.alTocar([this](QComboBox* c) { ultimo_.insert(c, c->currentText()); });

    alElegir(ui->cmbPais, &frmCambiarDatosAdmin::cmbPais_LostFocus);
    alElegir(ui->cmbDepto, &frmCambiarDatosAdmin::cmbDepto_LostFocus);
    alElegir(ui->cmbMpio, &frmCambiarDatosAdmin::cmbMpio_LostFocus);
    alElegir(ui->cmbLocali, &frmCambiarDatosAdmin::cmbLocali_LostFocus);
    alElegir(ui->cmbRegimen_Convenio_ant, &frmCambiarDatosAdmin::cmbRegimen_Convenio_ant_LostFocus);
    alElegir(ui->cmbEps_Convenio_ant, &frmCambiarDatosAdmin::cmbEps_Convenio_ant_LostFocus);
    alElegir(ui->cmbRegimen_Convenio_act, &frmCambiarDatosAdmin::cmbRegimen_Convenio_act_LostFocus);
    alElegir(ui->cmbEps_Convenio_act, &frmCambiarDatosAdmin::cmbEps_Convenio_act_LostFocus);
    alElegir(ui->cmbConglom_Anterior, &frmCambiarDatosAdmin::cmbConglom_Anterior_LostFocus);
    alElegir(ui->cmbConglom_Nuevo, &frmCambiarDatosAdmin::cmbConglom_Nuevo_LostFocus);
    // These two are connected directly, without the check for a repeated text: choosing the same
    // code again clears the boxes and looks its name up again.
    connect(ui->cmbEps, &QComboBox::activated, this, [this] { cmbEps_Click(); });
    connect(ui->cmbCodLocali_Nuevo, &QComboBox::activated, this, [this] { cmbCodLocali_Nuevo_Click(); });

    // A starting limit; each homologation sets its own length when it is chosen.
    ui->txtCodNuevo->setMaxLength(6);
    instalarReglaTeclas(ui->txtCodNuevo, ReglaTeclas::Mayusculas);
    instalarColoresFoco({ui->txtCodNuevo}, {ui->txtCodNuevo});
    // The caption shows only while a run works, with the table it rewrites: the
    // window keeps its line meanwhile, so that its buttons stay where they are.
    ui->lblProgreso->setVisible(false);
    reservarLugarRotulo(ui->lblProgreso);

    connect(ui->cmdReemplazar, &QPushButton::clicked, this, &frmCambiarDatosAdmin::cmdReemplazar_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->fraUbicacion, ui->fraDatos, ui->fraConvenios, ui->fraConglomerado, ui->lbl_Locali, ui->cmbLocali,
             ui->lbl_Usuarios, ui->cmbCodLocali_Nuevo, ui->lbl_Localidades, ui->lblNomNuevo, ui->txtNomNuevo,
             ui->cmbRegimen, ui->cmbEps_nueva})
        w->setVisible(false);
    CargarCombo(s("tblTiposUsuario"), s("strCodTipoUsr"), s("strNomTipoUsr"), ui->cmbRegimen_Convenio_ant);
    CargarCombo(s("tblTiposUsuario"), s("strCodTipoUsr"), s("strNomTipoUsr"), ui->cmbRegimen_Convenio_act);
    CargarCombo(s("tblConglomerados"), s("strCod"), s("strNom"), ui->cmbConglom_Anterior);
    CargarCombo(s("tblConglomerados"), s("strCod"), s("strNom"), ui->cmbConglom_Nuevo);
    // The caller sets the global before it creates the window: 99 opens it with the mass change
    // options, any other value with the homologation options. Once an option is chosen the global
    // holds that option's number instead.
    const bool homologa = gModoHomologacion != 99;
    ui->fra_Homologar->setVisible(homologa);
    ui->fra_CambioMasivo->setVisible(!homologa);
    setWindowTitle(homologa ? s("Homologar Códigos") : s("Cambio masivo en datos de usuarios"));
    ui->cmdReemplazar->setText(homologa ? s("&Homologar") : s("&Reemplazar"));
    // Stays off until elegirModo runs. This matters because comprobar lets a run through when
    // there is no current mode.
    ui->cmdReemplazar->setEnabled(false);
}

frmCambiarDatosAdmin::~frmCambiarDatosAdmin()
{
    // A list may still lose focus while the window is coming down; the flag makes the steps
    // installed by alElegir return at once.
    cerrando_ = true;
}

frmCambiarDatosAdmin::Codigos frmCambiarDatosAdmin::codigos() const
{
    // m_ supplies the regimes, insurers and conglomerates; the place always comes from the
    // cascade, which overwrites whatever place m_ carries.
    Codigos c = m_;
    c.pais = geo_.codigo(NivelGeo::Pais);
    c.depto = geo_.codigo(NivelGeo::Depto);
    c.mpio = geo_.codigo(NivelGeo::Mpio);
    c.locali = geo_.codigo(NivelGeo::Locali);
    return c;
}

Condiciones frmCambiarDatosAdmin::lugar() const
{
    // The three conditions shared by the lookups of localities and areas, which add the locality
    // or area code to them. The codes are those the cascade holds, so the place lists must have
    // been acted on first.
    return {{s("strCodPais"), geo_.codigo(NivelGeo::Pais)},
            {s("strCodDepto"), geo_.codigo(NivelGeo::Depto)},
            {s("strCodMpio"), geo_.codigo(NivelGeo::Mpio)}};
}

// ------------------------------------------------------------------ choices

void frmCambiarDatosAdmin::alElegir(QComboBox* lista, void (frmCambiarDatosAdmin::*paso)())
{
    // One step serves both signals. Picking a department with the mouse runs it through activated;
    // when the list later loses focus the text is still the same and nothing runs. Picking with
    // the keyboard and leaving is covered in the same way.
    const auto correr = [this, lista, paso] {
        if (cerrando_ || !cambioDesdeUltimo(lista))
            return;
        (this->*paso)();
    };
    // The signal's index argument is dropped, since the step reads the list itself.
    connect(lista, &QComboBox::activated, this, correr);
    alPerderFoco(lista, correr);
}

bool frmCambiarDatosAdmin::cambioDesdeUltimo(QComboBox* lista)
{
    // Compares the shown text, not the index, because a reloaded list can show another item at the
    // same index. A list with no record counts as changed. Asking also records the text, so a
    // second call with nothing new in between answers false.
    const QString texto = lista->currentText();
    const auto it = ultimo_.constFind(lista);
    if (it != ultimo_.constEnd() && *it == texto)
        return false;
    ultimo_.insert(lista, texto);
    return true;
}

void frmCambiarDatosAdmin::elegirModo(const Modo& modo)
{
    using N = NivelGeo;
    // Safe to repeat at each choice; from here on there is a row for comprobar to check against.
    ui->cmdReemplazar->setEnabled(true);
    ui->txtNom->clear();
    ui->txtCodNuevo->clear();
    ui->txtNomNuevo->clear();
    // Both code lists belong to the option left behind. They are emptied and their last text is
    // forgotten, so that a code of the old mode cannot be sent with the new one.
    for (QComboBox* l : {ui->cmbEps, ui->cmbCodLocali_Nuevo}) {
        vaciar(l);
        olvidar(l);
    }
    if (modo.reiniciaLugar) {
        // Order matters: the cascade's callback records each list it empties or loads as already
        // acted on, so olvidar has to come after vaciar, and again after the countries are loaded.
        // Otherwise choosing the same text as before could be ignored.
        geo_.vaciar({N::Depto, N::Mpio, N::Locali});
        for (QComboBox* l : {ui->cmbDepto, ui->cmbMpio, ui->cmbLocali})
            olvidar(l);
        geo_.olvidarDesde(N::Pais);
        geo_.cargar(N::Pais);
        olvidar(ui->cmbPais);
    }
    // Written before the focus moves at the end of this method, because a list losing focus then
    // runs steps that ask modoActual() which mode is in force.
    gModoHomologacion = modo.modo;
    setWindowTitle(s(modo.titulo));
    // Only the modes of areas list the localities of the municipality left.
    geo_.reglas(N::Mpio, CascadaGeografica::Salida{
                             CascadaGeografica::CodigoDe::Elegido, {}, false, false,
                             modo.deAreas() ? QList<CascadaGeografica::Recarga>{{N::Locali, {N::Pais, N::Depto, N::Mpio}, true}}
                                                    : QList<CascadaGeografica::Recarga>{},
                             {}});

    const auto control = [this](const char* nombre) { return findChild<QWidget*>(s(nombre)); };
    // A mass change takes its new code from a list, so the typing box goes away. A homologation
    // shows the box and the general captions. The row's own lists are applied after this and have
    // the last word, as when the change of insurer hides fraDatos.
    if (modo.masivo) {
        ui->txtCodNuevo->setVisible(false);
    } else {
        ui->fraDatos->setVisible(true);
        ui->lbl_Actual->setText(s("Código actual"));
        ui->lbl_Nuevo->setText(s("Reemplazarlo por"));
        ui->txtCodNuevo->setVisible(true);
    }
    // Each name must be the object name of a control in the form, since the result is used without
    // a check.
    for (const char* n : modo.vistos)
        control(n)->setVisible(true);
    for (const char* n : modo.ocultos)
        control(n)->setVisible(false);
    // A row may name only group boxes and labels here: a frame gets its title set, and whatever is
    // not a group box is treated as a label.
    for (const auto& [n, texto] : modo.textos) {
        QWidget* w = control(n);
        if (auto* marco = qobject_cast<QGroupBox*>(w))
            marco->setTitle(s(texto));
        else
            qobject_cast<QLabel*>(w)->setText(s(texto));
    }
    // A row with 0 leaves the earlier limit in place, which has no effect because the rows with 0
    // are mass changes and hide the box.
    if (modo.longitud > 0)
        ui->txtCodNuevo->setMaxLength(modo.longitud);
    // Catalogue codes do not depend on a place and can be listed at once. The other modes wait
    // until the municipality or the locality has been left.
    if (modo.actuales == Actuales::Catalogo)
        cargarActuales(modo);
    // Links each control to the one before it, so n names make n - 1 links: the six of the
    // homologation of areas make five. An empty list keeps the order as it was.
    for (int i = 1; i < modo.tabulacion.size(); ++i)
        setTabOrder(control(modo.tabulacion[i - 1]), control(modo.tabulacion[i]));
    // Last, once the control is visible and filled; an invisible control cannot take the focus.
    if (modo.foco)
        control(modo.foco)->setFocus();
}

void frmCambiarDatosAdmin::cmbPais_LostFocus()
{
    // The cascade's rule does the work: it takes the country's code, reloads the departments for
    // it and empties the municipalities, which belonged to the country before.
    geo_.salir(NivelGeo::Pais);
}

void frmCambiarDatosAdmin::cmbDepto_LostFocus()
{
    // Reloads the municipalities with the country and department codes; no current codes are
    // listed yet in any mode.
    geo_.salir(NivelGeo::Depto);
}

void frmCambiarDatosAdmin::cmbMpio_LostFocus()
{
    const Modo* modo = modoActual();
    // salir stands first in the condition so that the cascade takes the municipality's code in
    // every mode, also when the rest is false. In the modes of areas it is salir that loads the
    // localities, and the current codes wait for cmbLocali.
    if (geo_.salir(NivelGeo::Mpio) && modo && modo->deLocalidades())
        cargarActuales(*modo);
}

void frmCambiarDatosAdmin::cmbLocali_LostFocus()
{
    const Modo* modo = modoActual();
    // Same order as for the municipality: the locality's code must be in the cascade before the
    // areas are queried with it.
    if (geo_.salir(NivelGeo::Locali) && modo && modo->deAreas())
        cargarActuales(*modo);
}

void frmCambiarDatosAdmin::cargarActuales(const Modo& modo)
{
    // Every case fills cmbEps, whatever its name suggests: it is the one list of current codes for
    // all the modes that have one. Also used after a successful run, to show the codes as they now
    // stand.
    switch (modo.actuales) {
    case Actuales::Ninguno: break;
    case Actuales::Catalogo:
        // The code column is passed twice, as code and as text shown, so the list shows codes; the
        // name appears in txtNom once one is chosen.
        CargarCombo(s(modo.tabla), s(modo.columnaCodigo), s(modo.columnaCodigo), ui->cmbEps);
        break;
    case Actuales::LocalidadesLugar:
        CargarComboWHERE(s("tblLocalidades"), lugar(), s("strCodLocali"), s("strCodLocali"), ui->cmbEps);
        break;
    case Actuales::AreasLocalidad:
        // An area is listed by its full place, with the locality added to the three shared
        // conditions.
        CargarComboWHERE(s("tblAreas"), lugar() + Condiciones{{s("strCodLocali"), geo_.codigo(NivelGeo::Locali)}},
                         s("strCodArea"), s("strCodArea"), ui->cmbEps);
        break;
    case Actuales::LocalidadesUsuarios: CargarComboLocalidadesUsr(); break;
    case Actuales::AreasUsuarios: CargarComboAreasUsr(); break;
    }
}

bool frmCambiarDatosAdmin::llenarCodigos(QComboBox* lista, const QString& sql, const QVariantList& valores,
                                          const QString& ubicacion)
{
    // Emptied before the query, so a failure leaves an empty list and not the codes of the place
    // chosen before.
    vaciar(lista);
    olvidar(lista);
    bool ok = true;
    // The query's first column must be the code. Its result and the ok flag are separate: no rows
    // is a success with an empty list, which the callers detect by count().
    const Filas filas = gConexion.consultar(sql, valores, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    // Adding the first item to an empty list makes it the current one. The signals are blocked
    // until the selection is taken away again, so the user starts with nothing chosen.
    const QSignalBlocker b(lista);
    for (const Fila& f : filas)
        lista->addItem(f.texto(0), f.texto(0));
    lista->setCurrentIndex(-1);
    return true;
}

void frmCambiarDatosAdmin::CargarComboLocalidadesUsr()
{
    const QString ubicacion = s("frmCambiarDatosAdmin(CargarComboLocalidadesUsr)");
    // In the order of the three place marks of both queries below, which share these values.
    const QVariantList lugar{geo_.codigo(NivelGeo::Pais), geo_.codigo(NivelGeo::Depto), geo_.codigo(NivelGeo::Mpio)};
    // Persons with no locality add no entry; a code many persons carry is listed once.
    if (!llenarCodigos(ui->cmbEps,
                  s("SELECT strCodLocali FROM tblUsuarios WHERE strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? "
                    "AND strCodLocali IS NOT NULL AND strCodLocali <> '' GROUP BY strCodLocali ORDER BY strCodLocali"),
                  lugar, ubicacion))
        return;
    // No person of the municipality has a code to replace, so the list of new codes is not loaded
    // and comprobar will later refuse the empty current code.
    if (ui->cmbEps->count() == 0) {
        MsgBox(s("No existen localidades asociadas a los usuarios de su base de datos"), Icono::Informacion);
        return;
    }
    // The new codes come from the catalogue, not from the persons: a wrong code that persons carry
    // can be chosen as current, but the replacement has to exist.
    llenarCodigos(ui->cmbCodLocali_Nuevo,
                  s("SELECT DISTINCT strCodLocali FROM tblLocalidades WHERE strCodPais = ? AND strCodDepto = ? "
                    "AND strCodMpio = ? ORDER BY strCodLocali"),
                  lugar, ubicacion);
}

void frmCambiarDatosAdmin::CargarComboAreasUsr()
{
    const QString ubicacion = s("frmCambiarDatosAdmin(CargarComboAreasUsr)");
    // Four values for the four place marks; both queries use them in this order.
    const QVariantList lugar{geo_.codigo(NivelGeo::Pais), geo_.codigo(NivelGeo::Depto), geo_.codigo(NivelGeo::Mpio),
                             geo_.codigo(NivelGeo::Locali)};
    if (!llenarCodigos(ui->cmbEps,
                  s("SELECT strCodArea FROM tblUsuarios WHERE strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? "
                    "AND strCodLocali = ? AND strCodArea IS NOT NULL AND strCodArea <> '' GROUP BY strCodArea "
                    "ORDER BY strCodArea"),
                  lugar, ubicacion))
        return;
    // The same stop as for the localities, here for one locality of the municipality.
    if (ui->cmbEps->count() == 0) {
        MsgBox(s("Para la localidad seleccionada No existen areas \nasociadas a los usuarios de su base de datos"),
               Icono::Informacion);
        return;
    }
    // Only areas registered under this same locality are offered as replacement.
    llenarCodigos(ui->cmbCodLocali_Nuevo,
                  s("SELECT DISTINCT strCodArea FROM tblAreas WHERE strCodPais = ? AND strCodDepto = ? "
                    "AND strCodMpio = ? AND strCodLocali = ? ORDER BY strCodArea"),
                  lugar, ubicacion);
}

QString frmCambiarDatosAdmin::nombreDe(Fuente fuente, const QString& codigo) const
{
    using F = Fuente;
    // The Catalogo case reads the row without testing it. The callers have already made sure that
    // there is a mode and take the source from that same row.
    const Modo* modo = modoActual();
    switch (fuente) {
    case F::Catalogo:
        return TraerNombre(s(modo->tabla), s(modo->columnaNombre), {{s(modo->columnaCodigo), codigo}});
    case F::Localidad:
        // The code is looked up together with its municipality, since the name wanted is the one
        // it has in that place.
        return TraerNombre(s("tblLocalidades"), s("strNomLocali"), lugar() + Condiciones{{s("strCodLocali"), codigo}});
    case F::Area:
        return TraerNombre(s("tblAreas"), s("strNomArea"),
                           lugar() + Condiciones{{s("strCodLocali"), geo_.codigo(NivelGeo::Locali)},
                                                 {s("strCodArea"), codigo}});
    case F::Ninguna: break;
    }
    return {};
}

void frmCambiarDatosAdmin::cmbEps_Click()
{
    // Cleared before any test, so that the name and new code of the item chosen earlier never
    // stand beside another one, also in a mode that shows no name.
    ui->txtCodNuevo->clear();
    ui->txtNom->clear();
    const QString cod = ui->cmbEps->currentText();
    const Modo* modo = modoActual();
    if (cod.isEmpty() || !modo || modo->nombreActual == Fuente::Ninguna)
        return;
    ui->txtNom->setText(nombreDe(modo->nombreActual, cod));
    // An institution code begins with its department and municipality.
    if (modo->modo == kHomPrestadoras)
        ui->txtCodNuevo->setText(cod.left(5));
}

void frmCambiarDatosAdmin::cmbCodLocali_Nuevo_Click()
{
    const QString cod = ui->cmbCodLocali_Nuevo->currentText();
    const Modo* modo = modoActual();
    // The mass change of localities looks among the localities, the one of areas among the areas
    // of the chosen locality.
    if (!cod.isEmpty() && modo && modo->nombreNuevo != Fuente::Ninguna)
        ui->txtNomNuevo->setText(nombreDe(modo->nombreNuevo, cod));
}

void frmCambiarDatosAdmin::cmbRegimen_Convenio_ant_LostFocus()
{
    // With nothing chosen the codes kept earlier stay as they are; comprobar refuses an empty list
    // before they could be used.
    const QString nombre = ui->cmbRegimen_Convenio_ant->currentText();
    if (nombre.isEmpty())
        return;
    // The list is read by its name, and the code is found from that name in the table of user
    // types.
    m_.regimenAnterior = TraerCodigo(s("tblTiposUsuario"), s("strCodTipoUsr"), {{s("strNomTipoUsr"), nombre}});
    CargarEPS_SegunRegimen(kPaisAseguradoras, m_.regimenAnterior, ui->cmbEps_Convenio_ant);
    // The insurers were reloaded, so the text acted on before no longer says anything about this
    // list.
    olvidar(ui->cmbEps_Convenio_ant);
    // The new side starts on the old regime; the user may choose another.
    {
        // Set without signals, since the steps that would follow from a choice are done explicitly
        // below.
        const QSignalBlocker b(ui->cmbRegimen_Convenio_act);
        ui->cmbRegimen_Convenio_act->setCurrentIndex(ui->cmbRegimen_Convenio_act->findText(nombre));
    }
    // Recorded as already acted on. Without this, merely leaving the list would run its step,
    // reload the new insurers and lose the one the user had chosen.
    ultimo_.insert(ui->cmbRegimen_Convenio_act, nombre);
    m_.regimenNuevo = m_.regimenAnterior;
    // Loaded here because the step of the new regime's list does not run for a text set by code.
    CargarEPS_SegunRegimen(kPaisAseguradoras, m_.regimenNuevo, ui->cmbEps_Convenio_act);
    olvidar(ui->cmbEps_Convenio_act);
}

void frmCambiarDatosAdmin::cmbEps_Convenio_ant_LostFocus()
{
    // Has no list below it to reload, so releerCodigos can call this step as it is.
    const QString nombre = ui->cmbEps_Convenio_ant->currentText();
    if (!nombre.isEmpty())
        m_.epsAnterior = TraerCodigo(s("tblEntidadesAdmin"), s("strCodAdmin"), {{s("strNomAdmin"), nombre}});
}

void frmCambiarDatosAdmin::cmbRegimen_Convenio_act_LostFocus()
{
    const QString nombre = ui->cmbRegimen_Convenio_act->currentText();
    if (nombre.isEmpty())
        return;
    // Touches only the new side; the old regime and its insurer keep their codes, so a change
    // between two regimes is possible.
    m_.regimenNuevo = TraerCodigo(s("tblTiposUsuario"), s("strCodTipoUsr"), {{s("strNomTipoUsr"), nombre}});
    CargarEPS_SegunRegimen(kPaisAseguradoras, m_.regimenNuevo, ui->cmbEps_Convenio_act);
    olvidar(ui->cmbEps_Convenio_act);
}

void frmCambiarDatosAdmin::cmbEps_Convenio_act_LostFocus()
{
    const QString nombre = ui->cmbEps_Convenio_act->currentText();
    if (!nombre.isEmpty())
        m_.epsNueva = TraerCodigo(s("tblEntidadesAdmin"), s("strCodAdmin"), {{s("strNomAdmin"), nombre}});
}

void frmCambiarDatosAdmin::cmbConglom_Anterior_LostFocus()
{
    const QString nombre = ui->cmbConglom_Anterior->currentText();
    if (!nombre.isEmpty())
        m_.conglomAnterior = TraerCodigo(s("tblConglomerados"), s("strCod"), {{s("strNom"), nombre}});
}

void frmCambiarDatosAdmin::cmbConglom_Nuevo_LostFocus()
{
    const QString nombre = ui->cmbConglom_Nuevo->currentText();
    if (!nombre.isEmpty())
        m_.conglomNuevo = TraerCodigo(s("tblConglomerados"), s("strCod"), {{s("strNom"), nombre}});
}

// ------------------------------------------------------------------ run

void frmCambiarDatosAdmin::releerCodigos()
{
    // The codes of what the lists show at this moment, looked up again as their
    // own steps do (without reloading the lists below them).
    const int modo = gModoHomologacion;
    // All four levels are read again, also in the modes that use no locality; the lists themselves
    // are not reloaded.
    if (const Modo* m = modoActual(); m && m->enLugar())
        geo_.releer({NivelGeo::Pais, NivelGeo::Depto, NivelGeo::Mpio, NivelGeo::Locali});
    if (modo == kMasivoAdministradora) {
        // The regimes need their own lookup here: their focus steps would reload the insurer lists
        // and drop the insurers already chosen. An empty list leaves its code untouched.
        const auto regimen = [](QComboBox* l, QString& codigo) {
            if (!l->currentText().isEmpty())
                codigo = TraerCodigo(s("tblTiposUsuario"), s("strCodTipoUsr"), {{s("strNomTipoUsr"), l->currentText()}});
        };
        regimen(ui->cmbRegimen_Convenio_ant, m_.regimenAnterior);
        regimen(ui->cmbRegimen_Convenio_act, m_.regimenNuevo);
        // The insurers and conglomerates have nothing below them, so their own steps serve. This
        // also restores the codes in m_ when the user presses the button again after a successful
        // run, which clears them while the lists still show their choice.
        cmbEps_Convenio_ant_LostFocus();
        cmbEps_Convenio_act_LostFocus();
    }
    if (modo == kMasivoConglomerado) {
        cmbConglom_Anterior_LostFocus();
        cmbConglom_Nuevo_LostFocus();
    }
}

bool frmCambiarDatosAdmin::fallarConsulta()
{
    // Raises the process flag and answers false, so that comprobar can return it directly. It
    // shows the database error itself, unlike falla, which tells the user what is missing.
    gHuboErrorProceso = true;
    Mostrar_Error(kUbicacionClic);
    return false;
}

bool frmCambiarDatosAdmin::comprobar()
{
    // Checks run from the widest choice to the narrowest and stop at the first that fails, so the
    // user gets one message at a time, with the focus on the control to correct.
    const Modo* modo = modoActual();
    if (!modo)
        return true;
    const int m = modo->modo;
    // The message box comes first and the focus after it, so that the control has the focus once
    // the box is closed.
    const auto falla = [](QWidget* foco, const QString& texto) {
        MsgBox(texto, Icono::Critico);
        foco->setFocus();
        return false;
    };
    // Empty in the mass changes, where the box is hidden and was cleared when the option was
    // chosen.
    const QString nuevo = ui->txtCodNuevo->text();
    const bool conLugar = modo->enLugar();
    if (conLugar) {
        if (ui->cmbPais->currentText().isEmpty())
            return falla(ui->cmbPais, s("Debe seleccionar el pais"));
        if (ui->cmbDepto->currentText().isEmpty())
            return falla(ui->cmbDepto, s("Debe seleccionar el departamento"));
        if (ui->cmbMpio->currentText().isEmpty())
            return falla(ui->cmbMpio, s("Debe seleccionar el municipio"));
    }
    // The locality is required only for areas; in the modes of localities it is hidden.
    if (modo->deAreas() && ui->cmbLocali->currentText().isEmpty())
        return falla(ui->cmbLocali, s("Debe seleccionar la localidad"));
    // Localities and areas also need a current code: an empty one would rewrite the
    // persons who have none.
    if (modo->actuales != Actuales::Ninguno && ui->cmbEps->currentText().isEmpty())
        return falla(ui->cmbEps, s("Debe seleccionar el código actual"));
    // the homologations type the new code, the mass changes of a place choose it
    if (!modo->masivo && nuevo.isEmpty())
        return falla(ui->txtCodNuevo, s("Debe digitar el nuevo código"));
    // Only the changes of locality and area choose from this list; the insurers and conglomerates
    // have lists of their own, checked below.
    if (modo->masivo && conLugar && ui->cmbCodLocali_Nuevo->currentText().isEmpty())
        return falla(ui->cmbCodLocali_Nuevo, s("Debe seleccionar el nuevo código"));
    // A minimum of 0 lets any length pass, also the empty text of the mass changes. Where the
    // minimum equals the box's limit, 12 for institutions and 11 for syringes, the code must have
    // exactly that length.
    if (nuevo.size() < modo->longitudMinima)
        return falla(ui->txtCodNuevo, s("El nuevo codigo debe contener %1 dígitos").arg(modo->longitudMinima));
    // Both sides need regime and insurer. The same insurer on both sides is not refused here.
    if (m == kMasivoAdministradora) {
        if (ui->cmbRegimen_Convenio_ant->currentText().isEmpty())
            return falla(ui->cmbRegimen_Convenio_ant, s("Debe seleccionar el regimen actual"));
        if (ui->cmbEps_Convenio_ant->currentText().isEmpty())
            return falla(ui->cmbEps_Convenio_ant, s("Debe seleccionar la administradora actual"));
        if (ui->cmbRegimen_Convenio_act->currentText().isEmpty())
            return falla(ui->cmbRegimen_Convenio_act, s("Debe seleccionar el regimen nuevo"));
        if (ui->cmbEps_Convenio_act->currentText().isEmpty())
            return falla(ui->cmbEps_Convenio_act, s("Debe seleccionar la administradora nueva"));
    }
    if (m == kMasivoConglomerado) {
        if (ui->cmbConglom_Anterior->currentText().isEmpty())
            return falla(ui->cmbConglom_Anterior, s("Debe seleccionar el conglomerado actual"));
        if (ui->cmbConglom_Nuevo->currentText().isEmpty())
            return falla(ui->cmbConglom_Nuevo, s("Debe seleccionar el conglomerado nuevo"));
    }
    if (m == kHomPrestadoras) {
        // The place an institution code begins with must exist (whatever the country).
        bool ok = true;
        // The ok flag tells a failed query from a department that does not exist: the first is
        // reported as an error of the database, the second as a mistake in the code typed.
        const auto depto = gConexion.primeraFila(s("SELECT strCodDepto FROM tblDeptos WHERE strCodDepto = ?"),
                                                 {nuevo.left(2)}, &ok);
        if (!ok)
            return fallarConsulta();
        if (!depto)
            return falla(ui->txtCodNuevo, s("Los dos primeros digitos no corresponden a un departamento de la base de datos"));
        // For 050010123401 the department is the first two characters, 05, and the municipality
        // the next three, 001. The municipality is sought within its department because its three
        // digits alone do not tell the place.
        const auto mpio = gConexion.primeraFila(
            s("SELECT strCodMpio FROM tblMpios WHERE strCodDepto = ? AND strCodMpio = ?"), {nuevo.left(2), nuevo.mid(2, 3)},
            &ok);
        if (!ok)
            return fallarConsulta();
        if (!mpio)
            return falla(ui->txtCodNuevo, s("El municipio ") + nuevo.left(5) + s(" no existe en la base de datos"));
    }
    return true;
}

QString frmCambiarDatosAdmin::confirmacion() const
{
    const QString fin = s("Está completamente seguro de realizar este cambio ?");
    const Modo* m = modoActual();
    // A homologation spells out the old code, its name and the new code, taken from what the
    // window shows, so the user confirms exactly what is on screen.
    if (m && !m->masivo)
        return s("Se cambiará el código actual ") + ui->cmbEps->currentText() + s(" de ") + s(m->cosa) + s(" ") +
               ui->txtNom->text() + s("\n") + s("por el nuevo código ") + ui->txtCodNuevo->text() + s("\n") + fin;
    // any other mode is warned of as the conglomerates are
    if (!m)
        m = &modos().back();
    // The mass changes name no codes; the warning says which kind of code changes and that it
    // reaches all the persons who have it.
    return s(m->aviso) + s("\n") + s(m->asociados) + s("\n") + fin;
}

void frmCambiarDatosAdmin::limpiarCajas()
{
    ui->txtNom->clear();
    ui->txtCodNuevo->clear();
    ui->txtNomNuevo->clear();
}

void frmCambiarDatosAdmin::recargar()
{
    // The run has just replaced the current code, so the list must be read again or it would still
    // offer the old one. Does nothing in the modes without a list of current codes.
    if (const Modo* m = modoActual())
        cargarActuales(*m);
}

void frmCambiarDatosAdmin::cmdReemplazar_Click()
{
    // Taken once, so that the request and the steps at the end speak of the same mode.
    const int modo = gModoHomologacion;
    // Before the checks and the request, so that the codes sent belong to what the lists show now
    // and not to an earlier choice.
    releerCodigos();
    if (!comprobar())
        return;
    // Answering no skips the run but still reaches the end of the method, where the boxes are
    // cleared in the modes that use them.
    if (MsgBox(confirmacion(), Icono::Ninguno, Botones::SiNo) == Respuesta::Si) {
        SolicitudHomologacion sol;
        sol.modo = modo;
        sol.actual = ui->cmbEps->currentText();
        // The mass changes of a place choose the new code, the homologations type it. For insurers
        // and conglomerates the codes that count are the pairs copied below from m_.
        sol.nuevo = (modo == kMasivoLocalidad || modo == kMasivoArea) ? ui->cmbCodLocali_Nuevo->currentText()
                                                                       : ui->txtCodNuevo->text();
        sol.pais = geo_.codigo(NivelGeo::Pais);
        sol.depto = geo_.codigo(NivelGeo::Depto);
        sol.mpio = geo_.codigo(NivelGeo::Mpio);
        sol.locali = geo_.codigo(NivelGeo::Locali);
        sol.regimenAnterior = m_.regimenAnterior;
        sol.epsAnterior = m_.epsAnterior;
        sol.regimenNuevo = m_.regimenNuevo;
        sol.epsNueva = m_.epsNueva;
        sol.conglomAnterior = m_.conglomAnterior;
        sol.conglomNuevo = m_.conglomNuevo;

        // Lowered first, so that a flag left by an earlier process is not taken for a failure of
        // this one.
        gHuboErrorProceso = false;
        ui->lblProgreso->setVisible(true);
        // The merge works on the long job's worker; the label shows its table at the window's next turn.
        const ResultadoHomologacion r = TrabajoLargo([&] {
            // Called from the worker for each table, so it must not touch the label directly;
            // enInterfaz passes the change to the window. The text is captured by value, since the
            // local is gone by the time the window shows it, for instance "Actualizando
            // tblUsuarios (3 de 12)".
            return EjecutarHomologacion(sol, [this](const QString& tabla, int paso, int total) {
                const QString texto = s("Actualizando %1 (%2 de %3)").arg(tabla).arg(paso).arg(total);
                enInterfaz([this, texto] { ui->lblProgreso->setText(texto); ui->lblProgreso->repaint(); }, ui->lblProgreso);
            });
        });
        // Hidden again before any message, whether the run went well or not.
        ui->lblProgreso->clear();
        ui->lblProgreso->setVisible(false);
        if (!r.ok) {
            // Nothing changed: the boxes and choices stay for another try.
            gHuboErrorProceso = true;
            // A refusal carries its own text for the user and is shown alone; it is not an error
            // of the database, so Err() is left out of it.
            if (!r.rechazo.isEmpty()) {
                MsgBox(r.rechazo, Icono::Critico);
                return;
            }
            // The failure came back inside the result. It is put in Err() because Mostrar_Error
            // gets only the location and takes the error from there.
            Err() = r.error;
            Mostrar_Error(r.ubicacion);
            MsgBox(s("No fué posible realizar la Actualización"), Icono::Critico);
            return;
        }
        // Built from the request that was run, not from the controls. An empty line means this
        // change is not written to the log.
        const QString linea = lineaBitacoraHomologacion(sol);
        if (!linea.isEmpty())
            AdicionarTransaccion_Usr(gNombreUsuario, linea);
        // Before the success message, so that the list behind it already shows the new state.
        recargar();
        MsgBox(s("Actualización exitosa"), Icono::Informacion);
        limpiarCajas();
        // The codes of this run are dropped so that none of them can reach the next request;
        // releerCodigos finds them again for what the lists still show.
        m_.regimenNuevo.clear();
        m_.regimenAnterior.clear();
        m_.epsNueva.clear();
        m_.epsAnterior.clear();
        m_.conglomAnterior.clear();
        m_.conglomNuevo.clear();
    }
    // These two modes hide fraDatos, so there are no boxes to clear and no list of current codes
    // to give the focus to.
    if (modo == kMasivoAdministradora || modo == kMasivoConglomerado)
        return;
    // Reached after a success and after a no, but not after a failed run, which returned earlier
    // and kept the user's entries.
    limpiarCajas();
    ui->cmbEps->setFocus();
}

}  // namespace vk
