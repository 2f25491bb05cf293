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

#include <QCoreApplication>
#include <algorithm>
#include <QRadioButton>

namespace vk {

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

const QString kUbicacionClic = QStringLiteral("frmCambiarDatosAdmin(cmdReemplazar_click)");
// The insurer lists of the mass change always show the insurers of this country.
const QString kPaisAseguradoras = QStringLiteral("057");

void vaciar(QComboBox* lista)
{
    const QSignalBlocker b(lista);
    lista->clear();
}

}  // namespace

frmCambiarDatosAdmin::frmCambiarDatosAdmin(QWidget* padre)
    : QDialog(padre), ui(std::make_unique<Ui::frmCambiarDatosAdmin>())
{
    ui->setupUi(this);
    const QList<QRadioButton*> homologar{ui->opt_Homologar_0, ui->opt_Homologar_1, ui->opt_Homologar_2,
                                         ui->opt_Homologar_3, ui->opt_Homologar_4};
    for (int i = 0; i < homologar.size(); ++i)
        connect(homologar[i], &QRadioButton::toggled, this, [this, i](bool si) {
            if (si)
                opt_Homologar_Click(i);
        });
    const QList<QPair<QRadioButton*, int>> masivo{
        {ui->opt_CambioMasivo_0, 0}, {ui->opt_CambioMasivo_1, 1}, {ui->opt_CambioMasivo_2, 2}, {ui->opt_CambioMasivo_4, 4}};
    for (const auto& [b, i] : masivo)
        connect(b, &QRadioButton::toggled, this, [this, i = i](bool si) {
            if (si)
                opt_CambioMasivo_Click(i);
        });

    for (QComboBox* l : findChildren<QComboBox*>()) {
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->setMinimumContentsLength(l == ui->cmbEps || l == ui->cmbCodLocali_Nuevo ? 14 : 28);
    }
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
    connect(ui->cmbEps, &QComboBox::activated, this, [this] { cmbEps_Click(); });
    connect(ui->cmbCodLocali_Nuevo, &QComboBox::activated, this, [this] { cmbCodLocali_Nuevo_Click(); });

    ui->txtCodNuevo->setMaxLength(6);
    instalarReglaTeclas(ui->txtCodNuevo, ReglaTeclas::Mayusculas);
    instalarColoresFoco({ui->txtCodNuevo}, {ui->txtCodNuevo});
    ui->lblProgreso->setVisible(false);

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
    const bool homologa = gModoHomologacion != 99;
    ui->fra_Homologar->setVisible(homologa);
    ui->fra_CambioMasivo->setVisible(!homologa);
    setWindowTitle(homologa ? s("Homologar Códigos") : s("Cambio masivo en datos de usuarios"));
    ui->cmdReemplazar->setText(homologa ? s("&Homologar") : s("&Reemplazar"));
    ui->cmdReemplazar->setEnabled(false);
}

frmCambiarDatosAdmin::~frmCambiarDatosAdmin()
{
    cerrando_ = true;
}

// ------------------------------------------------------------------ choices

void frmCambiarDatosAdmin::alElegir(QComboBox* lista, void (frmCambiarDatosAdmin::*paso)())
{
    const auto correr = [this, lista, paso] {
        if (cerrando_ || !cambioDesdeUltimo(lista))
            return;
        (this->*paso)();
    };
    connect(lista, &QComboBox::activated, this, correr);
    alPerderFoco(lista, correr);
}

bool frmCambiarDatosAdmin::cambioDesdeUltimo(QComboBox* lista)
{
    const QString texto = lista->currentText();
    const auto it = ultimo_.constFind(lista);
    if (it != ultimo_.constEnd() && *it == texto)
        return false;
    ultimo_.insert(lista, texto);
    return true;
}

void frmCambiarDatosAdmin::fijarModo(int modo, const char* titulo)
{
    gModoHomologacion = modo;
    setWindowTitle(s(titulo));
}

void frmCambiarDatosAdmin::opt_Homologar_Click(int indice)
{
    ui->cmdReemplazar->setEnabled(true);
    ui->txtNom->clear();
    ui->txtCodNuevo->clear();
    vaciar(ui->cmbEps);
    olvidar(ui->cmbEps);
    ui->fraDatos->setVisible(true);
    ui->lbl_Actual->setText(s("Código actual"));
    ui->lbl_Nuevo->setText(s("Reemplazarlo por"));
    ui->txtCodNuevo->setVisible(true);
    const bool lugar = indice == 2 || indice == 3;
    ui->fraUbicacion->setVisible(lugar);
    if (lugar) {
        for (QComboBox* l : {ui->cmbDepto, ui->cmbMpio, ui->cmbLocali}) {
            vaciar(l);
            olvidar(l);
        }
        m_.pais.clear();
        m_.depto.clear();
        m_.mpio.clear();
        m_.locali.clear();
        CargarCombo(s("tblPaises"), s("strCodPais"), s("strNomPais"), ui->cmbPais);
        olvidar(ui->cmbPais);
        setTabOrder(ui->cmbPais, ui->cmbDepto);
        setTabOrder(ui->cmbDepto, ui->cmbMpio);
    }
    switch (indice) {
    case 0:
        fijarModo(kHomAdministradoras, "Homologar Códigos de Administradoras");
        CargarCombo(s("tblEntidadesAdmin"), s("strCodAdmin"), s("strCodAdmin"), ui->cmbEps);
        ui->txtCodNuevo->setMaxLength(6);
        break;
    case 1:
        fijarModo(kHomPrestadoras, "Homologar Códigos de Prestadoras");
        CargarCombo(s("tblPrestador"), s("strCodPrestador"), s("strCodPrestador"), ui->cmbEps);
        ui->txtCodNuevo->setMaxLength(12);
        break;
    case 2:
        fijarModo(kHomLocalidades, "Homologar Códigos de Localidades");
        ui->txtCodNuevo->setMaxLength(4);
        ui->lbl_Locali->setVisible(false);
        ui->cmbLocali->setVisible(false);
        setTabOrder(ui->cmbMpio, ui->cmbEps);
        break;
    case 3:
        fijarModo(kHomAreas, "Homologar Códigos de Areas");
        ui->txtCodNuevo->setMaxLength(6);
        ui->lbl_Locali->setVisible(true);
        ui->cmbLocali->setVisible(true);
        setTabOrder(ui->cmbMpio, ui->cmbLocali);
        setTabOrder(ui->cmbLocali, ui->cmbEps);
        break;
    case 4:
        fijarModo(kHomJeringas, "Homologar Códigos de Jeringas");
        // The syringe codes (the loader keeps tblInsumos to syringes), in code order.
        CargarCombo(s("tblInsumos"), s("strCodInsumo"), s("strCodInsumo"), ui->cmbEps);
        ui->txtCodNuevo->setMaxLength(11);
        break;
    }
    setTabOrder(ui->cmbEps, ui->txtCodNuevo);
    (lugar ? ui->cmbPais : ui->cmbEps)->setFocus();
}

void frmCambiarDatosAdmin::opt_CambioMasivo_Click(int indice)
{
    ui->cmdReemplazar->setEnabled(true);
    ui->txtNom->clear();
    ui->txtCodNuevo->clear();
    ui->txtNomNuevo->clear();
    for (QComboBox* l : {ui->cmbEps, ui->cmbCodLocali_Nuevo, ui->cmbDepto, ui->cmbMpio, ui->cmbLocali}) {
        vaciar(l);
        olvidar(l);
    }
    m_.pais.clear();
    m_.depto.clear();
    m_.mpio.clear();
    m_.locali.clear();
    CargarCombo(s("tblPaises"), s("strCodPais"), s("strNomPais"), ui->cmbPais);
    olvidar(ui->cmbPais);
    ui->txtCodNuevo->setVisible(false);
    if (indice == 1 || indice == 2) {
        ui->fraConvenios->setVisible(false);
        ui->fraUbicacion->setVisible(true);
        ui->fraDatos->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{ui->lbl_Usuarios, ui->lbl_Localidades, ui->cmbCodLocali_Nuevo,
                                                          ui->txtNom, ui->lblNomNuevo, ui->txtNomNuevo, ui->lbl_Locali})
            w->setVisible(true);
        for (QWidget* w : std::initializer_list<QWidget*>{ui->lbl_Nom, ui->cmbRegimen, ui->cmbEps_nueva})
            w->setVisible(false);
        setTabOrder(ui->cmbPais, ui->cmbDepto);
        setTabOrder(ui->cmbDepto, ui->cmbMpio);
    } else if (indice == 0) {
        ui->fraConvenios->setVisible(true);
        ui->fraUbicacion->setVisible(false);
        ui->fraDatos->setVisible(false);
    }
    switch (indice) {
    case 0:
        fijarModo(kMasivoAdministradora, "Cambio masivo de Administradora");
        ui->fraConglomerado->setVisible(false);
        ui->fraConvenio_actual->setTitle(s("Administradora actual"));
        ui->fraConvenio_nuevo->setTitle(s("Administradora nueva"));
        for (QWidget* w : std::initializer_list<QWidget*>{ui->lblConvenio_ant, ui->cmbConvenio_ant,
                                                          ui->lblConvenio_act, ui->cmbConvenio_act})
            w->setVisible(false);
        break;
    case 1:
        fijarModo(kMasivoLocalidad, "Cambio masivo de Localidad");
        ui->fraConglomerado->setVisible(false);
        ui->lbl_Localidades->setText(s("de Localidades"));
        ui->lbl_Locali->setVisible(false);
        ui->cmbLocali->setVisible(false);
        ui->lbl_Actual->setText(s("Locali. actual"));
        ui->lbl_Nuevo->setText(s("Locali. nueva"));
        setTabOrder(ui->cmbMpio, ui->cmbEps);
        setTabOrder(ui->cmbEps, ui->cmbCodLocali_Nuevo);
        ui->cmbPais->setFocus();
        break;
    case 2:
        fijarModo(kMasivoArea, "Cambio masivo de Area");
        ui->fraConglomerado->setVisible(false);
        ui->lbl_Localidades->setText(s("de Areas"));
        ui->lbl_Locali->setVisible(true);
        ui->cmbLocali->setVisible(true);
        ui->lbl_Actual->setText(s("Area actual"));
        ui->lbl_Nuevo->setText(s("Area nueva"));
        setTabOrder(ui->cmbMpio, ui->cmbLocali);
        setTabOrder(ui->cmbLocali, ui->cmbEps);
        setTabOrder(ui->cmbEps, ui->cmbCodLocali_Nuevo);
        ui->cmbPais->setFocus();
        break;
    case 4:
        fijarModo(kMasivoConglomerado, "Cambio masivo de Conglomerados");
        ui->fraConvenios->setVisible(false);
        ui->fraUbicacion->setVisible(false);
        ui->fraDatos->setVisible(false);
        ui->fraConglomerado->setVisible(true);
        break;
    }
}

void frmCambiarDatosAdmin::cmbPais_LostFocus()
{
    if (ui->cmbPais->currentText().isEmpty())
        return;
    m_.pais = TraerCodigo(s("tblPaises"), s("strCodPais"), {{s("strNomPais"), ui->cmbPais->currentText()}});
    vaciar(ui->cmbMpio);
    olvidar(ui->cmbMpio);
    CargarComboWHERE(s("tblDeptos"), {{s("strCodPais"), m_.pais}}, s("strNomDepto"), s("strCodDepto"), ui->cmbDepto);
    olvidar(ui->cmbDepto);
}

void frmCambiarDatosAdmin::cmbDepto_LostFocus()
{
    if (ui->cmbDepto->currentText().isEmpty())
        return;
    m_.depto = TraerCodigo(s("tblDeptos"), s("strCodDepto"),
                           {{s("strCodPais"), m_.pais}, {s("strNomDepto"), ui->cmbDepto->currentText()}});
    CargarComboWHERE(s("tblMpios"), {{s("strCodPais"), m_.pais}, {s("strCodDepto"), m_.depto}}, s("strNomMpio"),
                     s("strCodMpio"), ui->cmbMpio);
    olvidar(ui->cmbMpio);
}

void frmCambiarDatosAdmin::cmbMpio_LostFocus()
{
    if (ui->cmbMpio->currentText().isEmpty())
        return;
    m_.mpio = ui->cmbMpio->currentData().toString();
    const Condiciones lugar{{s("strCodPais"), m_.pais}, {s("strCodDepto"), m_.depto}, {s("strCodMpio"), m_.mpio}};
    switch (gModoHomologacion) {
    case kHomLocalidades:
        CargarComboWHERE(s("tblLocalidades"), lugar, s("strCodLocali"), s("strCodLocali"), ui->cmbEps);
        olvidar(ui->cmbEps);
        break;
    case kHomAreas:
    case kMasivoArea:
        CargarComboWHERE(s("tblLocalidades"), lugar, s("strNomLocali"), s("strCodLocali"), ui->cmbLocali);
        olvidar(ui->cmbLocali);
        break;
    case kMasivoLocalidad:
        CargarComboLocalidadesUsr();
        break;
    default:
        break;
    }
}

void frmCambiarDatosAdmin::cmbLocali_LostFocus()
{
    if (ui->cmbLocali->currentText().isEmpty())
        return;
    m_.locali = ui->cmbLocali->currentData().toString();
    if (gModoHomologacion == kHomAreas) {
        CargarComboWHERE(s("tblAreas"),
                         {{s("strCodPais"), m_.pais},
                          {s("strCodDepto"), m_.depto},
                          {s("strCodMpio"), m_.mpio},
                          {s("strCodLocali"), m_.locali}},
                         s("strCodArea"), s("strCodArea"), ui->cmbEps);
        olvidar(ui->cmbEps);
    } else if (gModoHomologacion == kMasivoArea) {
        CargarComboAreasUsr();
    }
}

bool frmCambiarDatosAdmin::llenarCodigos(QComboBox* lista, const QString& sql, const QVariantList& valores,
                                          const QString& ubicacion)
{
    vaciar(lista);
    olvidar(lista);
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, valores, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return false;
    }
    const QSignalBlocker b(lista);
    for (const Fila& f : filas)
        lista->addItem(f.texto(0), f.texto(0));
    lista->setCurrentIndex(-1);
    return true;
}

void frmCambiarDatosAdmin::CargarComboLocalidadesUsr()
{
    const QString ubicacion = s("frmCambiarDatosAdmin(CargarComboLocalidadesUsr)");
    const QVariantList lugar{m_.pais, m_.depto, m_.mpio};
    // Persons with no locality add no entry; a code many persons carry is listed once.
    if (!llenarCodigos(ui->cmbEps,
                  s("SELECT strCodLocali FROM tblUsuarios WHERE strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? "
                    "AND strCodLocali IS NOT NULL AND strCodLocali <> '' GROUP BY strCodLocali ORDER BY strCodLocali"),
                  lugar, ubicacion))
        return;
    if (ui->cmbEps->count() == 0) {
        MsgBox(s("No existen localidades asociadas a los usuarios de su base de datos"), Icono::Informacion);
        return;
    }
    llenarCodigos(ui->cmbCodLocali_Nuevo,
                  s("SELECT DISTINCT strCodLocali FROM tblLocalidades WHERE strCodPais = ? AND strCodDepto = ? "
                    "AND strCodMpio = ? ORDER BY strCodLocali"),
                  lugar, ubicacion);
}

void frmCambiarDatosAdmin::CargarComboAreasUsr()
{
    const QString ubicacion = s("frmCambiarDatosAdmin(CargarComboAreasUsr)");
    const QVariantList lugar{m_.pais, m_.depto, m_.mpio, m_.locali};
    if (!llenarCodigos(ui->cmbEps,
                  s("SELECT strCodArea FROM tblUsuarios WHERE strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? "
                    "AND strCodLocali = ? AND strCodArea IS NOT NULL AND strCodArea <> '' GROUP BY strCodArea "
                    "ORDER BY strCodArea"),
                  lugar, ubicacion))
        return;
    if (ui->cmbEps->count() == 0) {
        MsgBox(s("Para la localidad seleccionada No existen areas \nasociadas a los usuarios de su base de datos"),
               Icono::Informacion);
        return;
    }
    llenarCodigos(ui->cmbCodLocali_Nuevo,
                  s("SELECT DISTINCT strCodArea FROM tblAreas WHERE strCodPais = ? AND strCodDepto = ? "
                    "AND strCodMpio = ? AND strCodLocali = ? ORDER BY strCodArea"),
                  lugar, ubicacion);
}

void frmCambiarDatosAdmin::cmbEps_Click()
{
    ui->txtCodNuevo->clear();
    ui->txtNom->clear();
    const QString cod = ui->cmbEps->currentText();
    if (cod.isEmpty())
        return;
    const Condiciones lugar{{s("strCodPais"), m_.pais}, {s("strCodDepto"), m_.depto}, {s("strCodMpio"), m_.mpio}};
    switch (gModoHomologacion) {
    case kHomAdministradoras:
        ui->txtNom->setText(TraerNombre(s("tblEntidadesAdmin"), s("strNomAdmin"), {{s("strCodAdmin"), cod}}));
        break;
    case kHomPrestadoras:
        ui->txtNom->setText(TraerNombre(s("tblPrestador"), s("strNomPrestador"), {{s("strCodPrestador"), cod}}));
        // An institution code begins with its department and municipality.
        ui->txtCodNuevo->setText(cod.left(5));
        break;
    case kHomLocalidades:
    case kMasivoLocalidad:
        ui->txtNom->setText(TraerNombre(s("tblLocalidades"), s("strNomLocali"), lugar + Condiciones{{s("strCodLocali"), cod}}));
        break;
    case kHomAreas:
        ui->txtNom->setText(TraerNombre(s("tblAreas"), s("strNomArea"),
                                        lugar + Condiciones{{s("strCodLocali"), m_.locali}, {s("strCodArea"), cod}}));
        break;
    case kHomJeringas:
        ui->txtNom->setText(TraerNombre(s("tblInsumos"), s("strNomInsumo"), {{s("strCodInsumo"), cod}}));
        break;
    default:
        break;
    }
}

void frmCambiarDatosAdmin::cmbCodLocali_Nuevo_Click()
{
    const QString cod = ui->cmbCodLocali_Nuevo->currentText();
    if (cod.isEmpty())
        return;
    const Condiciones lugar{{s("strCodPais"), m_.pais}, {s("strCodDepto"), m_.depto}, {s("strCodMpio"), m_.mpio}};
    if (gModoHomologacion == kMasivoLocalidad)
        ui->txtNomNuevo->setText(
            TraerNombre(s("tblLocalidades"), s("strNomLocali"), lugar + Condiciones{{s("strCodLocali"), cod}}));
    else if (gModoHomologacion == kMasivoArea)
        ui->txtNomNuevo->setText(TraerNombre(
            s("tblAreas"), s("strNomArea"), lugar + Condiciones{{s("strCodLocali"), m_.locali}, {s("strCodArea"), cod}}));
}

void frmCambiarDatosAdmin::cmbRegimen_Convenio_ant_LostFocus()
{
    const QString nombre = ui->cmbRegimen_Convenio_ant->currentText();
    if (nombre.isEmpty())
        return;
    m_.regimenAnterior = TraerCodigo(s("tblTiposUsuario"), s("strCodTipoUsr"), {{s("strNomTipoUsr"), nombre}});
    CargarEPS_SegunRegimen(kPaisAseguradoras, m_.regimenAnterior, ui->cmbEps_Convenio_ant);
    olvidar(ui->cmbEps_Convenio_ant);
    // The new side starts on the old regime; the user may choose another.
    {
        const QSignalBlocker b(ui->cmbRegimen_Convenio_act);
        ui->cmbRegimen_Convenio_act->setCurrentIndex(ui->cmbRegimen_Convenio_act->findText(nombre));
    }
    ultimo_.insert(ui->cmbRegimen_Convenio_act, nombre);
    m_.regimenNuevo = m_.regimenAnterior;
    CargarEPS_SegunRegimen(kPaisAseguradoras, m_.regimenNuevo, ui->cmbEps_Convenio_act);
    olvidar(ui->cmbEps_Convenio_act);
}

void frmCambiarDatosAdmin::cmbEps_Convenio_ant_LostFocus()
{
    const QString nombre = ui->cmbEps_Convenio_ant->currentText();
    if (!nombre.isEmpty())
        m_.epsAnterior = TraerCodigo(s("tblEntidadesAdmin"), s("strCodAdmin"), {{s("strNomAdmin"), nombre}});
}

void frmCambiarDatosAdmin::cmbRegimen_Convenio_act_LostFocus()
{
    const QString nombre = ui->cmbRegimen_Convenio_act->currentText();
    if (nombre.isEmpty())
        return;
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
    if (modo == kHomLocalidades || modo == kHomAreas || modo == kMasivoLocalidad || modo == kMasivoArea) {
        if (!ui->cmbPais->currentText().isEmpty())
            m_.pais = TraerCodigo(s("tblPaises"), s("strCodPais"), {{s("strNomPais"), ui->cmbPais->currentText()}});
        if (!ui->cmbDepto->currentText().isEmpty())
            m_.depto = TraerCodigo(s("tblDeptos"), s("strCodDepto"),
                                   {{s("strCodPais"), m_.pais}, {s("strNomDepto"), ui->cmbDepto->currentText()}});
        if (!ui->cmbMpio->currentText().isEmpty())
            m_.mpio = ui->cmbMpio->currentData().toString();
        if (!ui->cmbLocali->currentText().isEmpty())
            m_.locali = ui->cmbLocali->currentData().toString();
    }
    if (modo == kMasivoAdministradora) {
        const auto regimen = [](QComboBox* l, QString& codigo) {
            if (!l->currentText().isEmpty())
                codigo = TraerCodigo(s("tblTiposUsuario"), s("strCodTipoUsr"), {{s("strNomTipoUsr"), l->currentText()}});
        };
        regimen(ui->cmbRegimen_Convenio_ant, m_.regimenAnterior);
        regimen(ui->cmbRegimen_Convenio_act, m_.regimenNuevo);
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
    gHuboErrorProceso = true;
    Mostrar_Error(kUbicacionClic);
    return false;
}

bool frmCambiarDatosAdmin::comprobar()
{
    const int m = gModoHomologacion;
    const auto en = [m](std::initializer_list<int> modos) { return std::find(modos.begin(), modos.end(), m) != modos.end(); };
    const auto falla = [](QWidget* foco, const QString& texto) {
        MsgBox(texto, Icono::Critico);
        foco->setFocus();
        return false;
    };
    const QString nuevo = ui->txtCodNuevo->text();
    if (en({13, 14, 22, 23})) {
        if (ui->cmbPais->currentText().isEmpty())
            return falla(ui->cmbPais, s("Debe seleccionar el pais"));
        if (ui->cmbDepto->currentText().isEmpty())
            return falla(ui->cmbDepto, s("Debe seleccionar el departamento"));
        if (ui->cmbMpio->currentText().isEmpty())
            return falla(ui->cmbMpio, s("Debe seleccionar el municipio"));
    }
    if (en({14, 23}) && ui->cmbLocali->currentText().isEmpty())
        return falla(ui->cmbLocali, s("Debe seleccionar la localidad"));
    // Localities and areas also need a current code: an empty one would rewrite the
    // persons who have none.
    if (en({11, 12, 13, 14, 15, 22, 23}) && ui->cmbEps->currentText().isEmpty())
        return falla(ui->cmbEps, s("Debe seleccionar el código actual"));
    if (en({11, 12, 13, 14, 15}) && nuevo.isEmpty())
        return falla(ui->txtCodNuevo, s("Debe digitar el nuevo código"));
    if (en({22, 23}) && ui->cmbCodLocali_Nuevo->currentText().isEmpty())
        return falla(ui->cmbCodLocali_Nuevo, s("Debe seleccionar el nuevo código"));
    if (m == 12 && nuevo.size() < 12)
        return falla(ui->txtCodNuevo, s("El nuevo codigo debe contener 12 dígitos"));
    if (m == 15 && nuevo.size() < 11)
        return falla(ui->txtCodNuevo, s("El nuevo codigo debe contener 11 dígitos"));
    if (m == 21) {
        if (ui->cmbRegimen_Convenio_ant->currentText().isEmpty())
            return falla(ui->cmbRegimen_Convenio_ant, s("Debe seleccionar el regimen actual"));
        if (ui->cmbEps_Convenio_ant->currentText().isEmpty())
            return falla(ui->cmbEps_Convenio_ant, s("Debe seleccionar la administradora actual"));
        if (ui->cmbRegimen_Convenio_act->currentText().isEmpty())
            return falla(ui->cmbRegimen_Convenio_act, s("Debe seleccionar el regimen nuevo"));
        if (ui->cmbEps_Convenio_act->currentText().isEmpty())
            return falla(ui->cmbEps_Convenio_act, s("Debe seleccionar la administradora nueva"));
    }
    if (m == 25) {
        if (ui->cmbConglom_Anterior->currentText().isEmpty())
            return falla(ui->cmbConglom_Anterior, s("Debe seleccionar el conglomerado actual"));
        if (ui->cmbConglom_Nuevo->currentText().isEmpty())
            return falla(ui->cmbConglom_Nuevo, s("Debe seleccionar el conglomerado nuevo"));
    }
    if (m == 12) {
        // The place an institution code begins with must exist (whatever the country).
        bool ok = true;
        const auto depto = gConexion.primeraFila(s("SELECT strCodDepto FROM tblDeptos WHERE strCodDepto = ?"),
                                                 {nuevo.left(2)}, &ok);
        if (!ok)
            return fallarConsulta();
        if (!depto)
            return falla(ui->txtCodNuevo, s("Los dos primeros digitos no corresponden a un departamento de la base de datos"));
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
    const int m = gModoHomologacion;
    if (m >= 11 && m <= 15) {
        static const char* const k[] = {"la Administradora ", "la Prestadora ", "la Localidad ", "el Area ",
                                        "la Jeringa "};
        return s("Se cambiará el código actual ") + ui->cmbEps->currentText() + s(" de ") + s(k[m - 11]) + s(" ") +
               ui->txtNom->text() + s("\n") + s("por el nuevo código ") + ui->txtCodNuevo->text() + s("\n") + fin;
    }
    QString f;
    QString segunda = s("a TODOS LOS USUARIOS que estan asociados a esta. ");
    switch (m) {
    case 21: f = s("Se cambiará el código de la ADMINISTRADORA actual por el nuevo código, "); break;
    case 22: f = s("Se cambiará el código de la LOCALIDAD actual por el nuevo código, "); break;
    case 23: f = s("Se cambiará el código del AREA actual por el nuevo código, "); break;
    default:
        f = s("Se cambiará el código del CONGLOMERADO actual por el nuevo código, ");
        segunda = s("a TODOS LOS USUARIOS que estan asociados a este. ");
        break;
    }
    return f + s("\n") + segunda + s("\n") + fin;
}

void frmCambiarDatosAdmin::limpiarCajas()
{
    ui->txtNom->clear();
    ui->txtCodNuevo->clear();
    ui->txtNomNuevo->clear();
}

void frmCambiarDatosAdmin::recargar()
{
    const Condiciones lugar{{s("strCodPais"), m_.pais}, {s("strCodDepto"), m_.depto}, {s("strCodMpio"), m_.mpio}};
    switch (gModoHomologacion) {
    case kHomAdministradoras:
        CargarCombo(s("tblEntidadesAdmin"), s("strCodAdmin"), s("strCodAdmin"), ui->cmbEps);
        break;
    case kHomPrestadoras:
        CargarCombo(s("tblPrestador"), s("strCodPrestador"), s("strCodPrestador"), ui->cmbEps);
        break;
    case kHomJeringas:
        CargarCombo(s("tblInsumos"), s("strCodInsumo"), s("strCodInsumo"), ui->cmbEps);
        break;
    case kHomLocalidades:
        CargarComboWHERE(s("tblLocalidades"), lugar, s("strCodLocali"), s("strCodLocali"), ui->cmbEps);
        break;
    case kHomAreas:
        CargarComboWHERE(s("tblAreas"), lugar + Condiciones{{s("strCodLocali"), m_.locali}}, s("strCodArea"),
                         s("strCodArea"), ui->cmbEps);
        break;
    case kMasivoLocalidad:
        CargarComboLocalidadesUsr();
        break;
    case kMasivoArea:
        CargarComboAreasUsr();
        break;
    default:
        break;
    }
    olvidar(ui->cmbEps);
}

void frmCambiarDatosAdmin::cmdReemplazar_Click()
{
    const int modo = gModoHomologacion;
    releerCodigos();
    if (!comprobar())
        return;
    if (MsgBox(confirmacion(), Icono::Ninguno, Botones::SiNo) == Respuesta::Si) {
        SolicitudHomologacion sol;
        sol.modo = modo;
        sol.actual = ui->cmbEps->currentText();
        sol.nuevo = (modo == kMasivoLocalidad || modo == kMasivoArea) ? ui->cmbCodLocali_Nuevo->currentText()
                                                                       : ui->txtCodNuevo->text();
        sol.pais = m_.pais;
        sol.depto = m_.depto;
        sol.mpio = m_.mpio;
        sol.locali = m_.locali;
        sol.regimenAnterior = m_.regimenAnterior;
        sol.epsAnterior = m_.epsAnterior;
        sol.regimenNuevo = m_.regimenNuevo;
        sol.epsNueva = m_.epsNueva;
        sol.conglomAnterior = m_.conglomAnterior;
        sol.conglomNuevo = m_.conglomNuevo;

        gHuboErrorProceso = false;
        ResultadoHomologacion r;
        {
            CursorEspera espera;
            ui->lblProgreso->setVisible(true);
            r = EjecutarHomologacion(sol, [this](const QString& tabla, int paso, int total) {
                ui->lblProgreso->setText(s("Actualizando %1 (%2 de %3)").arg(tabla).arg(paso).arg(total));
                // The merge runs in one transaction: the label paints alone.
                if (!procesarEventosFueraDeTransaccion(QEventLoop::ExcludeUserInputEvents))
                    repintarAhora(ui->lblProgreso);
            });
            ui->lblProgreso->clear();
            ui->lblProgreso->setVisible(false);
        }
        if (!r.ok) {
            // Nothing changed: the boxes and choices stay for another try.
            gHuboErrorProceso = true;
            if (!r.rechazo.isEmpty()) {
                MsgBox(r.rechazo, Icono::Critico);
                return;
            }
            Err() = r.error;
            Mostrar_Error(r.ubicacion);
            MsgBox(s("No fué posible realizar la Actualización"), Icono::Critico);
            return;
        }
        const QString linea = lineaBitacoraHomologacion(sol);
        if (!linea.isEmpty())
            AdicionarTransaccion_Usr(gNombreUsuario, linea);
        recargar();
        MsgBox(s("Actualización exitosa"), Icono::Informacion);
        limpiarCajas();
        m_.regimenNuevo.clear();
        m_.regimenAnterior.clear();
        m_.epsNueva.clear();
        m_.epsAnterior.clear();
        m_.conglomAnterior.clear();
        m_.conglomNuevo.clear();
    }
    if (modo == kMasivoAdministradora || modo == kMasivoConglomerado)
        return;
    limpiarCajas();
    ui->cmbEps->setFocus();
}

}  // namespace vk
