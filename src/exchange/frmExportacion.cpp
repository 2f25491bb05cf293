/*
 * Drives the dialog that picks which records of a table are exported to a text file and then runs
 * the export. The global gTablaImpExp names the table: Form_Load shapes the window by it, and the
 * two history options change it later. Choices are not read from the lists at export time but kept
 * as codes in two place cascades (residence and application), in members and in shared globals.
 * Command1_Click ties this together: asentar() brings the stored codes up to date, seleccion()
 * copies them into one structure, the selection is checked, a path is asked for, and
 * cmdExport_Click writes. seleccion() must therefore come after asentar(), or it returns codes
 * older than what the window shows.
 */
#include "frmExportacion.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "Progreso.h"
#include "VentanasLote.h"
#include "ui_frmExportacion.h"

#include <QKeyEvent>
#include <QTableWidget>

namespace vk {

using namespace ModExportacionTablas;

namespace {

// Gives the place label handed to Mostrar_Error: "cmdBuscar_Click" becomes
// "frmExportacion(cmdBuscar_Click)".
QString ubicacion(const char* procedimiento)
{
    return QStringLiteral("frmExportacion(%1)").arg(QLatin1String(procedimiento));
}

// The code travels as the item's data, the name as its text. With no item selected (index -1) the
// result is an empty string.
QString codigoDe(const QComboBox* lista)
{
    return lista->currentIndex() >= 0 ? lista->currentData().toString() : QString();
}

// Goes by the text, not the index or the visibility: a selected blank item counts as no choice,
// and a hidden list that still holds a text counts as one.
bool muestra(const QComboBox* lista)
{
    return !lista->currentText().isEmpty();
}

// Keeps "no choice" apart from "a choice without a code": nullopt when the list shows nothing,
// otherwise the given code, even when that code is empty.
std::optional<QString> siMuestra(const QComboBox* lista, const QString& codigo)
{
    if (!muestra(lista))
        return std::nullopt;
    return codigo;
}

// The blocker silences the list only until this function returns, so code watching its index does
// not react to the emptying.
void vaciar(QComboBox* lista)
{
    const QSignalBlocker b(lista);
    lista->clear();
}

void negrita(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The comparison is exact and case-sensitive; "tblcaractpais" and "tblCaractPais" would be two
// different tables here.
bool es(const QString& t, const char* nombre)
{
    return t == QLatin1String(nombre);
}

// Pads one character only: "3" gives "03", while "12" and an empty text come back as they are.
QString dosDigitos(const QString& t)
{
    return t.size() == 1 ? QStringLiteral("0") + t : t;
}

}  // namespace

// The order matters: the cascades must know their lists and the table-dependent widgets must be
// hidden before Form_Load, which loads the lists and mostly shows just what the current table
// needs.
frmExportacion::frmExportacion(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmExportacion>())
{
    ui->setupUi(this);
    // Without this a long name in a list would set the list's width and stretch the window; each
    // list now asks for room for 28 characters whatever it holds.
    for (QComboBox* l : findChildren<QComboBox*>()) {
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->setMinimumContentsLength(28);
    }
    // Both places take the item chosen in a list left and load the list just below
    // it; nothing is forgotten and no list is emptied.
    using N = NivelGeo;
    const auto baja = [](std::optional<N> debajo, QList<N> filtro) {
        CascadaGeografica::Salida r{CascadaGeografica::CodigoDe::Elegido, {}, false, false, {}, {}};
        if (debajo)
            r.recarga.append({*debajo, std::move(filtro)});
        return r;
    };
    // Both cascades share country, department and municipality and differ only in the last level.
    // Each level reloads the next one filtered by all levels above it: choosing a department
    // reloads the municipalities by country and department.
    const auto preparar = [&baja](CascadaGeografica& geo, std::array<QComboBox*, 3> lugar, N ultimo, QComboBox* lista) {
        geo.mostrar(N::Pais, lugar[0]);
        geo.mostrar(N::Depto, lugar[1]);
        geo.mostrar(N::Mpio, lugar[2]);
        geo.mostrar(ultimo, lista);
        geo.reglas(N::Pais, baja(N::Depto, {N::Pais}));
        geo.reglas(N::Depto, baja(N::Mpio, {N::Pais, N::Depto}));
        geo.reglas(N::Mpio, baja(ultimo, {N::Pais, N::Depto, N::Mpio}));
    };
    preparar(residencia_, {ui->cmbPaises, ui->cmbDepto, ui->cmbMpio}, N::Locali, ui->cmbLocali);
    preparar(aplicacion_, {ui->cmbPais_Aplic, ui->cmbDepto_Aplic, ui->cmbMpio_Aplic}, N::IPS, ui->cmbIPS);
    // The last level of this cascade has nothing below it, so its rule reloads nothing.
    aplicacion_.reglas(N::IPS, baja(std::nullopt, {}));
    // The columns stand in the order of the SELECT in cmdBuscar_Click, which fills them by
    // position. grdUsr_Click reads the document type from column 4, so a change of order has to be
    // made in all three places.
    prepararGrid(ui->grdUsr, {{QStringLiteral("Apellido1"), 1250},
                              {QStringLiteral("Apellido2"), 1250},
                              {QStringLiteral("Nombre1"), 1250},
                              {QStringLiteral("Nombre2"), 1250},
                              {QStringLiteral("TipoDoc"), 800}});

    // clicked comes from the user, not from setChecked. The initial setChecked calls below thus do
    // not run optUsrHis_Click(0), which would overwrite gTablaImpExp before Form_Load reads it.
    connect(ui->optUsrHis_0, &QRadioButton::clicked, this, [this] { optUsrHis_Click(0); });
    connect(ui->optUsrHis_1, &QRadioButton::clicked, this, [this] { optUsrHis_Click(1); });
    connect(ui->optUsrs_0, &QRadioButton::clicked, this, [this] { optUsrs_Click(0); });
    connect(ui->optUsrs_1, &QRadioButton::clicked, this, [this] { optUsrs_Click(1); });
    connect(ui->optOFI, &QRadioButton::clicked, this, &frmExportacion::optOFI_Click);
    connect(ui->optAFI, &QRadioButton::clicked, this, &frmExportacion::optAFI_Click);
    // activated fires when the user picks an item, not when code fills a list or sets its index,
    // so loading the lists in Form_Load starts none of these handlers.
    connect(ui->cmbPaises, &QComboBox::activated, this, &frmExportacion::cmbPaises_LostFocus);
    connect(ui->cmbDepto, &QComboBox::activated, this, &frmExportacion::cmbDepto_LostFocus);
    connect(ui->cmbMpio, &QComboBox::activated, this, &frmExportacion::cmbMpio_LostFocus);
    connect(ui->cmbLocali, &QComboBox::activated, this, &frmExportacion::cmbLocali_LostFocus);
    // The click part empties the insurers first and the second part loads those of the new user
    // type; the other way round the list would end up empty.
    connect(ui->cmbTipoUsuario, &QComboBox::activated, this, [this] {
        cmbTipoUsuario_Click();
        cmbTipoUsuario_LostFocus();
    });
    connect(ui->cmbEPS, &QComboBox::activated, this, &frmExportacion::cmbEPS_LostFocus);
    connect(ui->cmbEtnia, &QComboBox::activated, this, &frmExportacion::cmbEtnia_LostFocus);
    connect(ui->cmbGrupoPob, &QComboBox::activated, this, &frmExportacion::cmbGrupoPob_LostFocus);
    connect(ui->cmbConglomerado, &QComboBox::activated, this, &frmExportacion::cmbConglomerado_LostFocus);
    connect(ui->cmbGrupoEdad, &QComboBox::activated, this, &frmExportacion::cmbGrupoEdad_LostFocus);
    connect(ui->cmbVacuna, &QComboBox::activated, this, &frmExportacion::cmbVacuna_LostFocus);
    connect(ui->cmbPais_Aplic, &QComboBox::activated, this, &frmExportacion::cmbPais_Aplic_LostFocus);
    connect(ui->cmbDepto_Aplic, &QComboBox::activated, this, &frmExportacion::cmbDepto_Aplic_LostFocus);
    connect(ui->cmbMpio_Aplic, &QComboBox::activated, this, &frmExportacion::cmbMpio_Aplic_LostFocus);
    connect(ui->cmbIPS, &QComboBox::activated, this, &frmExportacion::cmbIPS_LostFocus);
    connect(ui->Command1, &QPushButton::clicked, this, &frmExportacion::Command1_Click);
    connect(ui->cmdExport, &QPushButton::clicked, this, &frmExportacion::cmdExport_Click);
    connect(ui->cmdBuscar, &QPushButton::clicked, this, &frmExportacion::cmdBuscar_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmExportacion::cmdCerrar_Click);
    connect(ui->grdUsr, &QTableWidget::cellClicked, this, &frmExportacion::grdUsr_Click);
    // Lets eventFilter treat Enter on a row of the table like a click on it.
    ui->grdUsr->installEventFilter(this);
    for (QLineEdit* c : {ui->txtDia_I, ui->txtMes_I, ui->txtAno_I, ui->txtDia_F, ui->txtMes_F, ui->txtAno_F,
                         ui->txtDia_I_Vac, ui->txtMes_I_Vac, ui->txtAno_I_Vac, ui->txtDia_F_Vac, ui->txtMes_F_Vac,
                         ui->txtAno_F_Vac, ui->txtAno, ui->txtAnoIni})
        c->installEventFilter(this);

    // The state before the layout of the table.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->lblLocali, ui->cmbLocali, ui->lblEtnia, ui->cmbEtnia, ui->lblGrupoPob, ui->cmbGrupoPob,
             ui->lblConglomerado, ui->cmbConglomerado, ui->fraOpcionUsrHis, ui->fraOpcion, ui->fraUsr,
             ui->fraFechas, ui->fraTipoPob, ui->fraGrupoEdad, ui->fraZona, ui->lblVacuna, ui->cmbVacuna,
             ui->lblAnoIni, ui->txtAnoIni, ui->lblAno, ui->txtAno, ui->lblArchivo, ui->txtFileName, ui->cmdExport})
        w->setVisible(false);
    // The place of application stays disabled until the vaccination history is chosen in
    // optUsrHis_Click(1).
    ui->fraIPS->setEnabled(false);
    // The box only displays the path; Command1_Click fills it and cmdExport_Click reads it.
    ui->txtFileName->setEnabled(false);
    // The run's bar shows in its own room: the window keeps its size through a run.
    reservarLugarBarra(ui->ProgressBar1);
    ui->optUsrHis_0->setChecked(true);
    ui->optUsrs_0->setChecked(true);
    Form_Load();
}

// Defined here because the unique_ptr needs the complete Ui::frmExportacion to delete it, and
// ui_frmExportacion.h is included in this source.
frmExportacion::~frmExportacion() = default;

// Hiding does not drop a choice, since seleccion() goes by the text a list holds. optOFI_Click
// therefore also reloads the user types and empties the insurers.
void frmExportacion::ocultarRegimenYEps()
{
    for (QWidget* w : {static_cast<QWidget*>(ui->lblTipoUsr), static_cast<QWidget*>(ui->cmbTipoUsuario),
                       static_cast<QWidget*>(ui->lblEPS), static_cast<QWidget*>(ui->cmbEPS)})
        w->setVisible(false);
}

// Loads the catalogues first and then shapes the window for the table in gTablaImpExp. A table
// that matches no branch keeps the layout the constructor left.
void frmExportacion::Form_Load()
{
    mCodVacuna.clear();
    ui->ProgressBar1->setVisible(false);
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"),
                ui->cmbPaises, gNomPais);
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"),
                ui->cmbPais_Aplic, gNomPais);
    // Reads back the code of the country the list really ended up showing; it is empty when none
    // is selected. Both cascades start from that same country.
    gCodPais = codigoDe(ui->cmbPaises);
    residencia_.fijar(NivelGeo::Pais, gCodPais);
    aplicacion_.fijar(NivelGeo::Pais, gCodPais);
    // gCodPais changes as soon as the user picks another country, so the starting one is kept
    // apart for the country points in seleccion(). If the list gave no code, gCodPaisInst takes
    // its place.
    codPaisInstalacion_ = gCodPais.isEmpty() ? gCodPaisInst : gCodPais;
    // The country was set by code, which fires no activated signal, so the departments below it
    // have to be loaded explicitly.
    aplicacion_.cargar(NivelGeo::Depto, {NivelGeo::Pais});
    // Zero stands for "none chosen" in these two numeric codes, as in their LostFocus handlers.
    mCodEtnia = 0;
    mCodGrupoPob = 0;
    mCodConglomerado.clear();
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                ui->cmbTipoUsuario);
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"),
                ui->cmbVacuna);
    CargarCombo(QStringLiteral("tblGruposEdad_Todos"), QStringLiteral("strCodGrupoEdad"),
                QStringLiteral("strNomGrupoEdad"), ui->cmbGrupoEdad);
    CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"),
                ui->cmbEtnia);
    CargarCombo(QStringLiteral("tblGruposPoblacionales"), QStringLiteral("strCodGrupoPob"),
                QStringLiteral("strNomGrupoPob"), ui->cmbGrupoPob);
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                ui->cmbConglomerado);

    const QString& t = gTablaImpExp;
    // The persons and their vaccination history share one layout; only the titles and the
    // application frame differ, and those are set here for tblUsuarios and again whenever the user
    // switches in optUsrHis_Click.
    if (es(t, "tblUsuarios") || es(t, "tblHistoria_Vac")) {
        for (QWidget* w : std::initializer_list<QWidget*>{ui->lblEtnia, ui->cmbEtnia, ui->lblGrupoPob,
                                                          ui->cmbGrupoPob, ui->lblConglomerado,
                                                          ui->cmbConglomerado, ui->fraGrupoEdad, ui->fraOpcion,
                                                          ui->lblLocali, ui->cmbLocali})
            w->setVisible(true);
        if (es(t, "tblUsuarios")) {
            ui->fraUbicacion->setTitle(QStringLiteral("Lugar de residencia y otras características"));
            ui->fraOpcion->setTitle(QStringLiteral("Usuarios a exportar"));
            ui->fraFechas->setTitle(QStringLiteral("Usuarios ingresados o actualizados "));
            ui->fraIPS->setEnabled(false);
        }
        ui->grdUsr->setRowCount(0);
    } else if (es(t, "tblUsuarios_Resp")) {
        for (QWidget* w : std::initializer_list<QWidget*>{ui->lblEtnia, ui->cmbEtnia, ui->lblGrupoPob,
                                                          ui->cmbGrupoPob, ui->lblConglomerado,
                                                          ui->cmbConglomerado, ui->fraGrupoEdad})
            w->setVisible(true);
    } else if (es(t, "tblLocalidades") || es(t, "tblAreas")) {
        ui->fraIPS->setVisible(false);
        ocultarRegimenYEps();
        // An area lies inside a locality, so the locality can narrow the areas. For tblLocalidades
        // the list would offer the very level being exported and stays hidden.
        ui->lblLocali->setVisible(es(t, "tblAreas"));
        ui->cmbLocali->setVisible(es(t, "tblAreas"));
    } else if (es(t, "tblPoblacion") || es(t, "tblProgramacion")) {
        ui->fraIPS->setVisible(false);
        negrita(ui->lblpais);
        negrita(ui->lblDepto);
        negrita(ui->lblTipoUsr);
        ocultarRegimenYEps();
        ui->fraTipoPob->setTitle(es(t, "tblPoblacion") ? QStringLiteral("Tipo de población")
                                                       : QStringLiteral("Tipo de programación"));
        ui->fraTipoPob->setVisible(true);
        ui->lblAno->setVisible(true);
        ui->txtAno->setVisible(true);
    } else if (es(t, "tblCoberturas_Prog")) {
        ui->fraIPS->setVisible(false);
        ocultarRegimenYEps();
        for (QWidget* w : std::initializer_list<QWidget*>{ui->lblVacuna, ui->cmbVacuna, ui->lblAnoIni,
                                                          ui->txtAnoIni, ui->lblAno, ui->txtAno})
            w->setVisible(true);
        // The same year box serves two layouts: a single year for population and programming, and
        // here the end of a range that starts in txtAnoIni.
        ui->lblAnoIni->setText(QStringLiteral("Año Inicial"));
        ui->lblAno->setText(QStringLiteral("Año Final"));
        negrita(ui->lblAnoIni);
        negrita(ui->lblAno);
        negrita(ui->lblpais);
        // Each call puts its second widget right after its first, so the pairs have to form one
        // unbroken chain: country, department, municipality, vaccine, first year, last year,
        // export, close.
        QWidget::setTabOrder(ui->cmbPaises, ui->cmbDepto);
        QWidget::setTabOrder(ui->cmbDepto, ui->cmbMpio);
        QWidget::setTabOrder(ui->cmbMpio, ui->cmbVacuna);
        QWidget::setTabOrder(ui->cmbVacuna, ui->txtAnoIni);
        QWidget::setTabOrder(ui->txtAnoIni, ui->txtAno);
        QWidget::setTabOrder(ui->txtAno, ui->Command1);
        QWidget::setTabOrder(ui->Command1, ui->cmdCerrar);
    } else if (EsTablaPuntos(t)) {
        ui->fraIPS->setVisible(false);
        ui->fraUsr->setVisible(false);
        ocultarRegimenYEps();
        // The lists a level's point needs: the place's parents as deep as the level.
        const bool pais = es(t, "tblcaractpais");
        // A level shows its parents but not itself. For tblcaractmpio only the department appears;
        // for tblcaractarea department, municipality and locality all do.
        const bool depto = es(t, "tblcaractsubreg") || es(t, "tblcaractmpio") || es(t, "tblcaractlocali") ||
                           es(t, "tblcaractarea");
        const bool mpio = es(t, "tblcaractlocali") || es(t, "tblcaractarea");
        const bool locali = es(t, "tblcaractarea");
        // Hiding the frame for tblcaractpais is also a signal: seleccion() sees it hidden and
        // takes the installation's country instead of the one in the list.
        ui->fraUbicacion->setVisible(!pais);
        ui->lblDepto->setVisible(depto);
        ui->cmbDepto->setVisible(depto);
        ui->lblMpio->setVisible(mpio);
        ui->cmbMpio->setVisible(mpio);
        ui->lblLocali->setVisible(locali);
        ui->cmbLocali->setVisible(locali);
    } else if (es(t, "tblEntidadesAdmin")) {
        // Only the place lists are hidden; a country already shown in cmbPaises still reaches the
        // selection through seleccion().
        for (QWidget* w : std::initializer_list<QWidget*>{ui->lblpais, ui->cmbPaises, ui->lblDepto, ui->cmbDepto,
                                                          ui->lblMpio, ui->cmbMpio, ui->lblLocali, ui->cmbLocali})
            w->setVisible(false);
        ocultarRegimenYEps();
    }
    ui->cmbPaises->setFocus();
    // Has to follow all the showing and hiding above, so that the window fits the widgets that
    // remain.
    adjustSize();
}

// ------------------------------------------------------------------ options

void frmExportacion::optUsrHis_Click(int indice)
{
    // Switching the option rewrites the global gTablaImpExp, which seleccion() reads later. The
    // lists are not reloaded, so filters already chosen carry over to the other table.
    ui->fraOpcionUsrHis->setVisible(true);
    ui->fraUbicacion->setTitle(QStringLiteral("Lugar de residencia y otras características"));
    if (indice == 0) {
        gTablaImpExp = QStringLiteral("tblUsuarios");
        ui->fraOpcion->setTitle(QStringLiteral("Usuarios a exportar"));
        ui->fraFechas->setTitle(QStringLiteral("Usuarios ingresados o actualizados "));
        ui->fraIPS->setEnabled(false);
        setWindowTitle(QStringLiteral("Exportación de Usuarios activos"));
    } else {
        gTablaImpExp = QStringLiteral("tblHistoria_Vac");
        ui->fraIPS->setTitle(QStringLiteral("Lugar de aplicacion de vacunas"));
        ui->fraOpcion->setTitle(QStringLiteral("Historias de usuarios..."));
        ui->fraFechas->setTitle(QStringLiteral("Historias de usuarios ingresados o actualizados "));
        setWindowTitle(QStringLiteral("Exportación de Historias de Usuarios activos"));
        ui->fraIPS->setEnabled(true);
        // The date range makes no sense for a single person, so it appears only while optUsrs_1 is
        // not checked, in step with optUsrs_Click.
        ui->fraFechas->setVisible(!ui->optUsrs_1->isChecked());
    }
}

// Index 1 means one person: the search frame replaces the place and date filters. Those are hidden
// but keep their values, and the selection's uno field tells the export which mode applies.
void frmExportacion::optUsrs_Click(int indice)
{
    const bool uno = indice == 1;
    ui->fraUbicacion->setVisible(!uno);
    ui->fraFechas->setVisible(!uno);
    ui->fraUsr->setVisible(uno);
    if (uno)
        ui->txtDoc->setFocus();
}

// Official population has no user type or insurer to choose. Emptying the insurers makes
// siMuestra() return nullopt for them, so an earlier choice does not filter the export.
void frmExportacion::optOFI_Click()
{
    ocultarRegimenYEps();
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                ui->cmbTipoUsuario);
    vaciar(ui->cmbEPS);
}

// Only shows the lists; the insurers are filled when a country or a user type is picked.
void frmExportacion::optAFI_Click()
{
    for (QWidget* w : {static_cast<QWidget*>(ui->lblTipoUsr), static_cast<QWidget*>(ui->cmbTipoUsuario),
                       static_cast<QWidget*>(ui->lblEPS), static_cast<QWidget*>(ui->cmbEPS)})
        w->setVisible(true);
}

// Reached by a mouse click and, through eventFilter, by Enter. It takes the document type of the
// row and goes straight on to the export, because number and type together single out the person.
void frmExportacion::grdUsr_Click()
{
    QTableWidget* g = ui->grdUsr;
    ResaltarFilaGrid3(g);
    // Cleared before the early returns, so that a click without a row or on a row without a type
    // does not leave the type of the person picked before.
    mCodTipoId.clear();
    const int fila = g->currentRow();
    if (fila < 0)
        return;
    g->setCurrentCell(fila, 4);
    const QString tipo = textoCelda(g, fila, 4);
    if (tipo.isEmpty())
        return;
    mCodTipoId = tipo;
    Command1_Click();
}

// Finds the user type's code from the name shown in the list. gCodTipoUsr stays empty when the
// query fails or nothing matches; with several matches the first one counts.
void frmExportacion::TIPOESUAEXPORT()
{
    gCodTipoUsr.clear();
    const auto filas =
        CargaDatos(QStringLiteral("tblTiposUsuario"), QStringLiteral("strNomTipoUsr"), ui->cmbTipoUsuario->currentText());
    if (!filas) {
        Mostrar_Error(ubicacion("TIPOESUAEXPORT"));
        return;
    }
    if (!filas->isEmpty())
        gCodTipoUsr = filas->first().texto(QStringLiteral("strCodTipoUsr"));
}

// ------------------------------------------------------------------ the lists

void frmExportacion::cmbPaises_LostFocus()
{
    // Nothing more happens when the cascade takes no country from the list.
    if (!residencia_.tomar(NivelGeo::Pais))
        return;
    gCodPais = residencia_.codigo(NivelGeo::Pais);
    // A country without a code keeps the previous gMapaCodPais and the lists below as they are,
    // since nothing could be looked up with it.
    if (gCodPais.isEmpty())
        return;
    // This global, not gCodPais, is what the locality and insurer lookups and seleccion() use.
    gMapaCodPais = gCodPais;
    residencia_.recargarDebajo(NivelGeo::Pais);
    // All insurers of the country, whatever their regime; choosing a user type afterwards narrows
    // the list in cmbTipoUsuario_LostFocus.
    CargarComboWHERE(QStringLiteral("tblEntidadesAdmin"), {{QStringLiteral("strCodPais"), gCodPais}},
                     QStringLiteral("strNomAdmin"), QStringLiteral("strCodAdmin"), ui->cmbEPS);
}

void frmExportacion::cmbDepto_LostFocus()
{
    // The cascade applies the rule set in the constructor, which reloads the municipalities. The
    // globals are updated only if it accepts the department.
    if (!residencia_.salir(NivelGeo::Depto))
        return;
    gCodDepto = residencia_.codigo(NivelGeo::Depto);
    gMapaCodDepto = gCodDepto;
}

void frmExportacion::cmbMpio_LostFocus()
{
    residencia_.salir(NivelGeo::Mpio);
}

// The code is looked up by name in the database, so country, department and municipality must
// already be settled when this runs; asentar() keeps that order.
void frmExportacion::cmbLocali_LostFocus()
{
    if (!muestra(ui->cmbLocali))
        return;
    gCodLocali = TraerCodigoLocali(gMapaCodPais, gMapaCodDepto, residencia_.codigo(NivelGeo::Mpio),
                                   ui->cmbLocali->currentText());
}

// A locality's name is searched within its country, department and municipality, as the same name
// may occur in several. Values are bound, so an apostrophe in a name does no harm. An empty result
// means either no such row or a failed query; the failure is also reported.
QString frmExportacion::TraerCodigoLocali(const QString& pais, const QString& depto, const QString& mpio,
                                          const QString& nombre)
{
    bool ok = true;
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT strCodLocali FROM tblLocalidades WHERE strCodPais = ? "
                                                        "AND strCodDepto = ? AND strCodMpio = ? AND strNomLocali = ?"),
                                         {pais, depto, mpio, nombre}, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("TraerCodigoLocali"));
        return {};
    }
    return f ? f->texto(0) : QString();
}

void frmExportacion::cmbTipoUsuario_Click()
{
    vaciar(ui->cmbEPS);
}

void frmExportacion::cmbTipoUsuario_LostFocus()
{
    if (!muestra(ui->cmbTipoUsuario))
        return;
    mCodRegimen = codigoDe(ui->cmbTipoUsuario);
    CargarEPS_SegunRegimen(gMapaCodPais, mCodRegimen, ui->cmbEPS);
}

// With no insurer shown the old gCodAdmin stays, which has no effect on the export because
// siMuestra() then returns nullopt.
void frmExportacion::cmbEPS_LostFocus()
{
    if (muestra(ui->cmbEPS))
        gCodAdmin = codigoDe(ui->cmbEPS);
}

// Reset first, so emptying the list takes the choice back. A code that is not a number also ends
// as 0, as toInt() gives.
void frmExportacion::cmbEtnia_LostFocus()
{
    mCodEtnia = 0;
    if (muestra(ui->cmbEtnia))
        mCodEtnia = codigoDe(ui->cmbEtnia).toInt();
}

void frmExportacion::cmbGrupoPob_LostFocus()
{
    mCodGrupoPob = 0;
    if (muestra(ui->cmbGrupoPob))
        mCodGrupoPob = codigoDe(ui->cmbGrupoPob).toInt();
}

void frmExportacion::cmbConglomerado_LostFocus()
{
    mCodConglomerado.clear();
    if (muestra(ui->cmbConglomerado))
        mCodConglomerado = codigoDe(ui->cmbConglomerado);
}

void frmExportacion::cmbGrupoEdad_LostFocus()
{
    if (!muestra(ui->cmbGrupoEdad))
        return;
    mCodGrupoEdad = codigoDe(ui->cmbGrupoEdad);
    // seleccion() reads the age limits from these globals. They are reset before the lookup so
    // that nothing of the group chosen before remains if the lookup sets nothing.
    gEdadIniGrupo = QStringLiteral("0");
    gEdadFinGrupo = QStringLiteral("0");
    gEdadIniVar.clear();
    gEdadFinVar.clear();
    int ini = 0, fin = 0;
    QString uIni, uFin;
    TraerEdadIniYFin(ui->cmbGrupoEdad->currentText(), ini, fin, uIni, uFin);
    // The age-group table's units as the persons table writes them.
    gEdadIniVar = ModUsrVacunacion::CodigoUnidad(gEdadIniVar);
    gEdadFinVar = ModUsrVacunacion::CodigoUnidad(gEdadFinVar);
    // The sex and pregnancy conditions are kept in a second pair of globals as well; seleccion()
    // looks at both pairs.
    gGeneroGrupoEdadRep = gGeneroGrupoEdad;
    gEmbarazoGrupoEdadRep = gEmbarazoGrupoEdad;
}

void frmExportacion::cmbVacuna_LostFocus()
{
    if (muestra(ui->cmbVacuna))
        mCodVacuna = codigoDe(ui->cmbVacuna);
}

void frmExportacion::cmbPais_Aplic_LostFocus()
{
    // a country without a code loads nothing
    if (aplicacion_.tomar(NivelGeo::Pais) && !aplicacion_.codigo(NivelGeo::Pais).isEmpty())
        aplicacion_.recargarDebajo(NivelGeo::Pais);
}

void frmExportacion::cmbDepto_Aplic_LostFocus()
{
    aplicacion_.salir(NivelGeo::Depto);
}

void frmExportacion::cmbMpio_Aplic_LostFocus()
{
    aplicacion_.salir(NivelGeo::Mpio);
}

// Only records the code of the institution; there is no list below it to reload.
void frmExportacion::cmbIPS_LostFocus()
{
    aplicacion_.tomar(NivelGeo::IPS);
}

// ------------------------------------------------------------------ dates

// The date of three boxes as "yyyy/MM/dd", empty while a box is empty. The end
// dates take the month's last day for a day of 29 to 31, also in the day box.
void frmExportacion::crearFecha(QLineEdit* dia, QLineEdit* mes, QLineEdit* ano, bool ultimoDia, QString& destino)
{
    // Cleared before the check, so emptying one box removes the whole date instead of leaving the
    // one built earlier.
    destino.clear();
    if (dia->text().isEmpty() || mes->text().isEmpty() || ano->text().isEmpty())
        return;
    // Month and day are padded so that the text sorts like the date: 5, 3 and 2024 give
    // "2024/03/05", which comes before "2024/11/01".
    const QString m = dosDigitos(mes->text());
    const QString d = dia->text();
    // With 31, 2 and 2023 the day box is rewritten to 28 and the date becomes "2023/02/28". A day
    // up to 28 exists in every month and is left alone. The day is read again from the box below,
    // so the corrected one is used.
    if (ultimoDia && (d == QLatin1String("29") || d == QLatin1String("30") || d == QLatin1String("31")))
        dia->setText(TraerDiasMes(m, ano->text()));
    // A day emptied by a month that does not exist leaves a date that is none,
    // which the run reports instead of dropping the range.
    destino = ano->text() + QLatin1Char('/') + m + QLatin1Char('/') + dosDigitos(dia->text());
}

// Passes false: the start day stays exactly as typed.
void frmExportacion::CrearFechaIni()
{
    crearFecha(ui->txtDia_I, ui->txtMes_I, ui->txtAno_I, false, mFechaIni);
}
void frmExportacion::CrearFechaFin()
{
    crearFecha(ui->txtDia_F, ui->txtMes_F, ui->txtAno_F, true, mFechaFin);
}
void frmExportacion::CrearFechaIni_Vac()
{
    crearFecha(ui->txtDia_I_Vac, ui->txtMes_I_Vac, ui->txtAno_I_Vac, true, mFechaIni_Vac);
}
void frmExportacion::CrearFechaFin_vac()
{
    crearFecha(ui->txtDia_F_Vac, ui->txtMes_F_Vac, ui->txtAno_F_Vac, true, mFechaFin_Vac);
}

// Checks the length only, and an empty year passes as "not given". With "24" the user gets the
// message, the focus returns to the box and the caller is told false.
bool frmExportacion::comprobarAno(QLineEdit* caja)
{
    if (caja->text().isEmpty() || caja->text().size() >= 4)
        return true;
    MsgBox(QStringLiteral("El año debe contener cuatro digitos"), Icono::Critico);
    caja->setFocus();
    return false;
}

// Returning true consumes an event, false lets the widget handle it. It serves three ends: Enter
// on the persons table, filtering and advancing keys in the date boxes, and rebuilding a date when
// one of its boxes is left.
bool frmExportacion::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui->grdUsr) {
        if (evento->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            // Consumed after the click is run, so the same Enter does not go on to the table or
            // the dialog's own handling.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                grdUsr_Click();
                return true;
            }
        }
        return QDialog::eventFilter(objeto, evento);
    }
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (!caja)
        return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        const bool borrar = tecla->key() == Qt::Key_Backspace;
        // Accepts Backspace, digits and the hyphen. Keys that bring no printable text, such as Tab
        // or the arrows, are not accepted here but pass through the next test untouched.
        const bool aceptada =
            borrar || (texto.size() == 1 && (texto.at(0).isDigit() || texto.at(0) == QLatin1Char('-')));
        if (!aceptada)
            return !texto.isEmpty() && texto.at(0).isPrint();  // other characters are swallowed
        // The key that fills a box moves on to the next box of its date.
        static const QList<QPair<const char*, const char*>> siguiente{
            {"txtDia_I", "txtMes_I"},         {"txtMes_I", "txtAno_I"},         {"txtAno_I", "txtDia_F"},
            {"txtDia_F", "txtMes_F"},         {"txtMes_F", "txtAno_F"},         {"txtDia_I_Vac", "txtMes_I_Vac"},
            {"txtMes_I_Vac", "txtAno_I_Vac"}, {"txtAno_I_Vac", "txtDia_F_Vac"}, {"txtDia_F_Vac", "txtMes_F_Vac"},
            {"txtMes_F_Vac", "txtAno_F_Vac"}};
        // The text is still the one before this key. In a box of two characters holding "1",
        // typing "2" makes 1 equal 2 - 1, so this is the key that fills it.
        if (caja->text().size() != caja->maxLength() - 1)
            return false;
        for (const auto& par : siguiente) {
            if (caja->objectName() != QLatin1String(par.first))
                continue;
            // The key is delivered by hand before the focus moves, so the digit lands in this box.
            // Calling event() directly does not pass through the filter again, and returning true
            // keeps the digit from being entered twice.
            caja->event(evento);
            if (auto* prox = findChild<QLineEdit*>(QLatin1String(par.second)))
                prox->setFocus(Qt::TabFocusReason);
            return true;
        }
        // The last box of each pair of dates and the single year boxes have no successor, so their
        // key takes the normal way.
        return false;
    }
    // Leaving any of a date's three boxes rebuilds the whole date. The jump to the next box above
    // also comes through here. asentar() repeats the work for a box that still has the focus when
    // the export starts.
    if (evento->type() == QEvent::FocusOut) {
        if (caja == ui->txtDia_I || caja == ui->txtMes_I || caja == ui->txtAno_I)
            CrearFechaIni();
        else if (caja == ui->txtDia_F || caja == ui->txtMes_F || caja == ui->txtAno_F)
            CrearFechaFin();
        else if (caja == ui->txtDia_I_Vac || caja == ui->txtMes_I_Vac || caja == ui->txtAno_I_Vac)
            CrearFechaIni_Vac();
        else if (caja == ui->txtDia_F_Vac || caja == ui->txtMes_F_Vac || caja == ui->txtAno_F_Vac)
            CrearFechaFin_vac();
        else if (caja == ui->txtAno || caja == ui->txtAnoIni) {
            // Only when the focus stays in this window: a message box taking it is no leaving.
            const auto razon = static_cast<QFocusEvent*>(evento)->reason();
            // A year check skipped here is not lost: asentar() makes it for each visible year box
            // before the export.
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                comprobarAno(caja);
        }
    }
    // The loss of focus is not consumed, as the line edit needs it to end its own editing state.
    return QDialog::eventFilter(objeto, evento);
}

// ------------------------------------------------------------------ search of one person

void frmExportacion::cmdBuscar_Click()
{
    if (ui->txtDoc->text().isEmpty())
        return;
    bool ok = true;
    // One document number can exist under several document types, so all matches are listed,
    // ordered by type, and the user picks one in the table.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strApellido1 AS Apellido1, strApellido2 AS Apellido2, strNombre1 AS Nombre1, "
                       "strNombre2 AS Nombre2, strCodTipoId AS TipoDoc FROM tblUsuarios WHERE strNumDoc = ? "
                       "ORDER BY strCodTipoId"),
        {ui->txtDoc->text()}, &ok);
    gSQL.clear();
    QTableWidget* g = ui->grdUsr;
    // The table is emptied before the failure is tested, so rows of an earlier search cannot be
    // clicked as if they matched the new number.
    g->clearContents();
    g->setRowCount(0);
    if (!ok) {
        Mostrar_Error(ubicacion("cmdBuscar_Click"));
        return;
    }
    // The rows must exist before cells are put in them. No match leaves the table empty without a
    // message.
    g->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i)
        for (int c = 0; c < 5; ++c)
            ponerCelda(g, i, c, filas[i].texto(c));
}

void frmExportacion::cmdCerrar_Click()
{
    close();
}

// ------------------------------------------------------------------ the run

bool frmExportacion::asentar()
{
    // Takes over what the window shows now, since an export can start before a box loses the
    // focus. Place codes come first because the locality lookup further down needs them. The
    // result is false only when a visible year box holds one to three characters.
    residencia_.releer({NivelGeo::Pais, NivelGeo::Depto, NivelGeo::Mpio});
    if (muestra(ui->cmbPaises)) {
        gCodPais = residencia_.codigo(NivelGeo::Pais);
        // As in cmbPaises_LostFocus, a country without a code does not replace the last good one.
        if (!gCodPais.isEmpty())
            gMapaCodPais = gCodPais;
    }
    if (muestra(ui->cmbDepto)) {
        gCodDepto = residencia_.codigo(NivelGeo::Depto);
        gMapaCodDepto = gCodDepto;
    }
    if (muestra(ui->cmbLocali))
        cmbLocali_LostFocus();
    // Only the code is taken. Calling cmbTipoUsuario_LostFocus here would reload the insurers and
    // could lose the one already chosen.
    if (muestra(ui->cmbTipoUsuario))
        mCodRegimen = codigoDe(ui->cmbTipoUsuario);
    cmbEPS_LostFocus();
    cmbEtnia_LostFocus();
    cmbGrupoPob_LostFocus();
    cmbConglomerado_LostFocus();
    cmbGrupoEdad_LostFocus();
    cmbVacuna_LostFocus();
    aplicacion_.releer({NivelGeo::Pais, NivelGeo::Depto, NivelGeo::Mpio, NivelGeo::IPS});
    CrearFechaIni();
    CrearFechaFin();
    CrearFechaIni_Vac();
    CrearFechaFin_vac();
    // Hidden year boxes are not checked, as the user could not correct them. The second box is
    // looked at only if the first passes, so at most one message appears.
    return (!ui->txtAno->isVisible() || comprobarAno(ui->txtAno)) &&
           (!ui->txtAnoIni->isVisible() || comprobarAno(ui->txtAnoIni));
}

// Copies the stored codes and box texts into one structure, so the checks and the writer need no
// access to the window. An optional left at nullopt means that its list shows nothing. It changes
// no state and does not refresh the codes itself.
SeleccionExportacion frmExportacion::seleccion() const
{
    SeleccionExportacion s;
    s.tabla = gTablaImpExp;
    s.uno = ui->optUsrs_1->isChecked();
    s.numDoc = ui->txtDoc->text();
    s.tipoId = mCodTipoId;
    s.tipoPoblacion = ui->optOFI->isChecked()   ? TipoPoblacion::Oficial
                      : ui->optAFI->isChecked() ? TipoPoblacion::Afiliada
                                                : TipoPoblacion::Ninguno;
    s.ano = ui->txtAno->text();
    s.anoIni = ui->txtAnoIni->text();
    // isHidden() tells whether the frame itself was hidden, as Form_Load does for tblcaractpais;
    // isVisible() would also be false merely because the window is not on screen.
    if (EsTablaPuntos(s.tabla) && ui->fraUbicacion->isHidden())
        s.pais = codPaisInstalacion_;  // the country points are those of the installation's country
    else
        s.pais = siMuestra(ui->cmbPaises, gMapaCodPais);
    s.depto = siMuestra(ui->cmbDepto, gMapaCodDepto);
    s.mpio = siMuestra(ui->cmbMpio, residencia_.codigo(NivelGeo::Mpio));
    s.locali = siMuestra(ui->cmbLocali, gCodLocali);
    s.regimen = siMuestra(ui->cmbTipoUsuario, mCodRegimen);
    s.eps = siMuestra(ui->cmbEPS, gCodAdmin);
    // Ethnic group and population group are numbers, so they are set directly instead of through
    // siMuestra(), which carries texts.
    if (muestra(ui->cmbEtnia))
        s.etnia = mCodEtnia;
    if (muestra(ui->cmbGrupoPob))
        s.grupoPob = mCodGrupoPob;
    s.conglomerado = siMuestra(ui->cmbConglomerado, mCodConglomerado);
    s.vacuna = siMuestra(ui->cmbVacuna, mCodVacuna);
    s.fechaIni = mFechaIni;
    s.fechaFin = mFechaFin;
    s.fechaIniVac = mFechaIni_Vac;
    s.fechaFinVac = mFechaFin_Vac;
    s.deptoAplic = siMuestra(ui->cmbDepto_Aplic, aplicacion_.codigo(NivelGeo::Depto));
    s.mpioAplic = siMuestra(ui->cmbMpio_Aplic, aplicacion_.codigo(NivelGeo::Mpio));
    s.ips = siMuestra(ui->cmbIPS, aplicacion_.codigo(NivelGeo::IPS));
    s.codGrupoEdad = mCodGrupoEdad;
    s.edadIni = gEdadIniGrupo.toInt();
    s.edadFin = gEdadFinGrupo.toInt();
    s.unidadIni = gEdadIniVar;
    s.unidadFin = gEdadFinVar;
    // Either global can supply the condition, and F is tested first: "M" in one and "F" in the
    // other gives "F". Any other values give an empty text.
    s.genero = gGeneroGrupoEdad == QLatin1String("F") || gGeneroGrupoEdadRep == QLatin1String("F") ? QStringLiteral("F")
               : gGeneroGrupoEdad == QLatin1String("M") || gGeneroGrupoEdadRep == QLatin1String("M")
                   ? QStringLiteral("M")
                   : QString();
    // Same scheme as for the sex: S in either global wins over N, and with neither the text is
    // empty.
    s.embarazo = gEmbarazoGrupoEdad == QLatin1String("S") || gEmbarazoGrupoEdadRep == QLatin1String("S")
                     ? QStringLiteral("S")
                 : gEmbarazoGrupoEdad == QLatin1String("N") || gEmbarazoGrupoEdadRep == QLatin1String("N")
                     ? QStringLiteral("N")
                     : QString();
    return s;
}

// The name is the widget's object name, as the checks return it; a name that no widget here has
// changes nothing.
void frmExportacion::enfocar(const QString& control)
{
    if (QWidget* w = findChild<QWidget*>(control))
        w->setFocus();
}

// Everything that can stop the export comes before the file dialog: incomplete years first, then
// the checks on the selection. It also runs when a person is picked in grdUsr_Click.
void frmExportacion::Command1_Click()
{
    if (!asentar())
        return;
    const SeleccionExportacion s = seleccion();
    // A value here is a refusal, with the message to show and the widget the user has to correct;
    // no value means the export may go on.
    if (const auto r = ComprobarAntesDeGuardar(s)) {
        MsgBox(r->texto, Icono::Critico);
        enfocar(r->foco);
        return;
    }
    ui->txtFileName->setText(NombreArchivoPropuesto(s, ui->txtFileName->text()));
    // For the point tables the dialog opens with the last path chosen in this window, empty the
    // first time; for the others with the name just proposed.
    const QString propuesto = EsTablaPuntos(s.tabla) ? ultimoArchivo_ : ui->txtFileName->text();
    const QString ruta = servicioDialogos().guardarArchivo(this, QStringLiteral("Escriba el Nombre del archivo texto "),
                                                           rutaInicialDialogo(propuesto),
                                                           QStringLiteral("Archivos de texto (*.txt)"));
    // Cancelling the dialog writes nothing; the proposed name stays in the box.
    if (ruta.isEmpty())
        return;
    ultimoArchivo_ = ruta;
    ui->txtFileName->setText(ruta);
    // The path must already be in txtFileName, because cmdExport_Click reads it from there. The
    // compaction below follows whatever the result of the export was.
    cmdExport_Click();
    // The window's own bar moves while the file is compacted.
    if (gMotorBD == QLatin1String("A"))
        Compactar_BD(true, ui->ProgressBar1);
}

void frmExportacion::cmdExport_Click()
{
    const SeleccionExportacion s = seleccion();
    // The bar only says that the run is working: the writer does not count the rows
    // before it reads them (that would read the whole selection twice), so the bar
    // is a busy one, moving for as long as the run lasts. The job's own end puts it
    // down: a failure the run reports from inside it, its messages and the regimes'
    // question wait on the user with no bar moving.
    const QString archivo = ui->txtFileName->text();
    // The job fills this by reference, so it is declared outside the lambda and read only after
    // the bar has finished.
    SalidaExportacion r;
    ejecutarConBarraOcupada(ui->ProgressBar1, [&] { r = EjecutarExportacion(s, archivo); });
    MostrarAvisos(r.avisos);
    // The insurers' regimes follow beside them; a file of that name is replaced
    // only when the user says so, asked before anything more is written.
    if (!r.rutaRegimenes.isEmpty()) {
        // No value means there is nothing to ask and the file is written at once. If there is a
        // question, only a yes writes it; a no leaves the result of the main export as it was.
        const std::optional<AvisoModulo> pregunta = PreguntaReemplazoRegimenes(r.rutaRegimenes);
        if (!pregunta || MsgBox(pregunta->texto, pregunta->icono, Botones::SiNo) == Respuesta::Si) {
            AvisosModulo avisosRegimenes;
            bool escritos = false;
            ejecutarConBarraOcupada(ui->ProgressBar1,
                                    [&] { escritos = ExportarRegimenes(r.rutaRegimenes, avisosRegimenes); });
            MostrarAvisos(avisosRegimenes);
            // The export counts as done only if both files were written, so a failure here also
            // keeps the file name in the box.
            if (!escritos)
                r.resultado = Resultado::Fallo;
        }
    }
    // Success clears the name. A refusal keeps it and moves the focus to the widget concerned, and
    // a failure keeps it too, so the user can try again with the same path.
    if (r.resultado == Resultado::Escrito)
        ui->txtFileName->clear();
    else if (r.resultado == Resultado::Rechazado)
        enfocar(r.rechazo.foco);
}

}  // namespace vk
