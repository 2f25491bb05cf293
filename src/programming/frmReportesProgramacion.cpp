/*
 * Runs the filter dialog shared by reports 71 to 78 and turns the user's choices into the report
 * file, formulas and selection held by one report control. The report number is read once, at
 * construction, and decides which groups show, which fields are mandatory and which route the
 * build takes. The codes behind most lists live in the gRepCod globals: the lost-focus handlers
 * write them, a last refresh before generating brings them up to date, and the destructor clears
 * them. Generating goes in a fixed order: refresh the codes, validate, build, ask about the paper,
 * preview, and empty the work table if a list of municipalities was built.
 */
#include "frmReportesProgramacion.h"

#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vk {

using namespace reportes;

namespace {

// The width hint comes from a fixed number of characters, not from the longest entry, so a list
// loaded later with long names does not stretch the dialog.
QComboBox* lista(const QString& nombre)
{
    auto* c = new QComboBox;
    c->setObjectName(nombre);
    c->setMinimumContentsLength(14);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QPushButton* boton(const QString& nombre, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    // Push buttons inside a QDialog are auto-default, so Enter in the year field would press one
    // of them. With this off, a button acts on its own click or shortcut.
    b->setAutoDefault(false);
    return b;
}

// The code is read from the user data of the selected entry, not from its visible text. With no
// selection the result is an empty string.
QString codigoDe(const QComboBox* c)
{
    return c->currentIndex() < 0 ? QString() : c->currentData().toString();
}

// This is the test for "something is chosen" used by the handlers, the validation and the build.
// It looks at the text shown, so an entry with blank text counts as no choice.
bool conTexto(const QComboBox* c)
{
    return !c->currentText().isEmpty();
}

// Puts a value between single quotes after the formula's name: DPTO with the value X gives DPTO =
// 'X', and an empty value gives DPTO = ''.
QString asignacion(const QString& nombre, const QString& valor)
{
    return nombre + QStringLiteral(" = '") + valor + QLatin1Char('\'');
}

}  // namespace

frmReportesProgramacion::frmReportesProgramacion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportesProgramacion"));
    setWindowTitle(QStringLiteral("Reportes Poblacion - Programacion"));
    // Copied once, so the window keeps its own report number even if the global changes while it
    // is open.
    id_ = gTipoReporte;
    auto* raiz = new QVBoxLayout(this);

    fraForma = new QGroupBox(QStringLiteral("Forma del reporte"));
    fraForma->setObjectName(QStringLiteral("fraForma"));
    auto* hf = new QGridLayout(fraForma);
    const QStringList formas{QStringLiteral("Consolidado"), QStringLiteral("Detallado (DeptosXPais) "),
                             QStringLiteral("Detallado (MpiosXPais) "), QStringLiteral("Detallado (SubRegXDpto) "),
                             QStringLiteral("Detallado (MpiosXDpto) ")};
    // The position in this list is the form number that forma() returns and that indexes the
    // titles and report files in generar(), so the three lists must keep the same order. Three
    // options go to a row: option 4 lands in row 1, column 1.
    for (int i = 0; i < formas.size(); ++i) {
        auto* r = new QRadioButton(formas[i]);
        r->setObjectName(QStringLiteral("optForma_%1").arg(i));
        hf->addWidget(r, i / 3, i % 3);
        optForma_.append(r);
        connect(r, &QRadioButton::clicked, this, [this, i] { optForma_Click(i); });
    }
    // setChecked does not emit clicked, so optForma_Click does not run here. It must not, since it
    // uses the combos and groups that are only created further down.
    optForma_[0]->setChecked(true);
    raiz->addWidget(fraForma);

    fraGeografica = new QGroupBox(QStringLiteral("Ubicación geográfica"));
    fraGeografica->setObjectName(QStringLiteral("fraGeografica"));
    auto* gg = new QGridLayout(fraGeografica);
    cmbPais = lista(QStringLiteral("cmbPais"));
    cmbDepto = lista(QStringLiteral("cmbDepto"));
    cmbMpio = lista(QStringLiteral("cmbMpio"));
    txtAno_Prog = new QLineEdit;
    txtAno_Prog->setObjectName(QStringLiteral("txtAño_Prog"));
    txtAno_Prog->setMinimumWidth(txtAno_Prog->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    txtAno_Prog->setMaximumWidth(80);
    lblDepto = new QLabel(QStringLiteral("Departamento"));
    lblDepto->setObjectName(QStringLiteral("lblDepto"));
    lblMpio = new QLabel(QStringLiteral("Municipio"));
    lblMpio->setObjectName(QStringLiteral("lblMpio"));
    auto* lblAno = new QLabel(QStringLiteral("Año"));
    lblAno->setObjectName(QStringLiteral("lblAño_Prog"));
    gg->addWidget(new QLabel(QStringLiteral("País")), 0, 0);
    gg->addWidget(lblDepto, 0, 1);
    gg->addWidget(lblMpio, 0, 2);
    gg->addWidget(lblAno, 0, 3);
    gg->addWidget(cmbPais, 1, 0);
    gg->addWidget(cmbDepto, 1, 1);
    gg->addWidget(cmbMpio, 1, 2);
    gg->addWidget(txtAno_Prog, 1, 3);
    raiz->addWidget(fraGeografica);

    fraInstitucion = new QGroupBox(QStringLiteral("Seguridad social"));
    fraInstitucion->setObjectName(QStringLiteral("fraInstitucion"));
    auto* gi = new QGridLayout(fraInstitucion);
    cmbRegimen = lista(QStringLiteral("cmbRegimen"));
    cmbEPS = lista(QStringLiteral("cmbEPS"));
    gi->addWidget(new QLabel(QStringLiteral("Régimen")), 0, 0);
    gi->addWidget(new QLabel(QStringLiteral("Administradora")), 0, 1);
    gi->addWidget(cmbRegimen, 1, 0);
    gi->addWidget(cmbEPS, 1, 1);
    raiz->addWidget(fraInstitucion);

    auto* abajo = new QHBoxLayout;
    fraVacuna = new QGroupBox(QStringLiteral("Vacuna"));
    fraVacuna->setObjectName(QStringLiteral("fraVacuna"));
    cmbVac = lista(QStringLiteral("cmbVac"));
    (new QHBoxLayout(fraVacuna))->addWidget(cmbVac);
    fraGrupoEdad = new QGroupBox(QStringLiteral("Edad en años"));
    fraGrupoEdad->setObjectName(QStringLiteral("fraGrupoEdad"));
    cmbGEdad = lista(QStringLiteral("cmbGEdad"));
    // Ages are short numbers, so the 14 characters set by lista() are cut to 4 for this list.
    cmbGEdad->setMinimumContentsLength(4);
    (new QHBoxLayout(fraGrupoEdad))->addWidget(cmbGEdad);
    abajo->addWidget(fraVacuna);
    abajo->addWidget(fraGrupoEdad);
    raiz->addLayout(abajo);

    auto* botones = new QHBoxLayout;
    cmdGenerar = boton(QStringLiteral("cmdGenerar"), QStringLiteral("&Generar"));
    cmdConfigurar = boton(QStringLiteral("cmdConfigurar"), QStringLiteral("Seleccionar &impresora..."));
    cmdLimpiar = boton(QStringLiteral("cmdLimpiar"), QStringLiteral("&Limpiar filtros"));
    cmdCerrar = boton(QStringLiteral("cmdCerrar"), QStringLiteral("&Cerrar"));
    botones->addStretch(1);
    for (QPushButton* b : {cmdGenerar, cmdConfigurar, cmdLimpiar, cmdCerrar})
        botones->addWidget(b);
    raiz->addLayout(botones);
    raiz->addStretch(1);

    instalarColoresFoco({txtAno_Prog}, {txtAno_Prog});
    // Codes and dependent lists are refreshed when the user leaves a list, not at each entry
    // passed over. Until then the globals can lag behind what is shown, which is why
    // actualizarCodigos() exists.
    alPerderFoco(cmbPais, [this] { cmbPais_LostFocus(); });
    alPerderFoco(cmbDepto, [this] { cmbDepto_LostFocus(); });
    alPerderFoco(cmbMpio, [this] { cmbMpio_LostFocus(); });
    alPerderFoco(cmbRegimen, [this] { cmbRegimen_LostFocus(); });
    alPerderFoco(cmbEPS, [this] { cmbEPS_LostFocus(); });
    alPerderFoco(cmbVac, [this] { cmbVac_LostFocus(); });
    connect(cmdGenerar, &QPushButton::clicked, this, [this] { cmdGenerar_Click(); });
    connect(cmdConfigurar, &QPushButton::clicked, this, [this] { cmdConfigurar_Click(); });
    connect(cmdLimpiar, &QPushButton::clicked, this, [this] { cmdLimpiar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });

    // Load.
    cargarEdades();
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), cmbPais);
    cmbPais->setCurrentIndex(cmbPais->findText(gNomPais));
    // The country code comes from gCodPais and not from the list, so the departments are loaded
    // for it even when findText gives -1 and leaves the list without a selection.
    gRepCodPais = gCodPais;
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gRepCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                cmbRegimen);
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"), cmbVac);
    // Goes last, because it sizes the window to what stays visible and so needs the widgets
    // created and the lists filled.
    disponer();
}

frmReportesProgramacion::~frmReportesProgramacion()
{
    // No filter of this window is left behind for the next report.
    gRepCodPais.clear();
    gRepCodRegion.clear();
    gRepCodDepto.clear();
    gRepCodSubReg.clear();
    gRepCodMpio.clear();
    gRepCodTipoUsr.clear();
    gRepCodAdmin.clear();
}

// Entries run from 0 to kEdadMaxima, both included, and none is selected at first. That keeps "no
// age chosen" apart from age 0, which generar() could not do by itself: toInt gives 0 for an empty
// text as well.
void frmReportesProgramacion::cargarEdades()
{
    cmbGEdad->clear();
    for (int i = 0; i <= kEdadMaxima; ++i)
        cmbGEdad->addItem(QString::number(i));
    cmbGEdad->setCurrentIndex(-1);
}

// Derives the visible parts from the report number: the form and age groups for 71 and 72, social
// security for the even numbers, the vaccine for 73, 74, 77 and 78, and the municipality for all
// but 75 to 78. Report 76, for example, shows place, year and social security only.
void frmReportesProgramacion::disponer()
{
    const bool sinMpio = id_ >= 75 && id_ <= 78;
    fraForma->setVisible(id_ == 71 || id_ == 72);
    lblMpio->setVisible(!sinMpio);
    cmbMpio->setVisible(!sinMpio);
    fraInstitucion->setVisible(id_ == 72 || id_ == 74 || id_ == 76 || id_ == 78);
    fraVacuna->setVisible(id_ == 73 || id_ == 74 || id_ == 77 || id_ == 78);
    fraGrupoEdad->setVisible(id_ == 71 || id_ == 72);
    // The window opens on the consolidated form, which takes no age. optForma_Click enables the
    // group when a detailed form is picked.
    fraGrupoEdad->setEnabled(false);
    adjustSize();
}

// ------------------------------------------------------------------ lists

void frmReportesProgramacion::cmbPais_LostFocus()
{
    // Leaving the list with no text changes nothing: the former codes stay in force. The other
    // lost-focus handlers follow the same rule.
    if (!conTexto(cmbPais))
        return;
    gRepCodPais = codigoDe(cmbPais);
    // Department and municipality codes have meaning only inside their country. Kept after a
    // change, they would filter the new country by codes of the old one.
    gRepCodDepto.clear();
    gRepCodMpio.clear();
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gRepCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
    cmbMpio->clear();
}

void frmReportesProgramacion::cmbDepto_LostFocus()
{
    if (!conTexto(cmbDepto))
        return;
    // The region is not chosen in this window. The lookup by name returns the department's code
    // and fills gRepCodRegion through its second argument, so the old value is cleared first.
    gRepCodRegion.clear();
    gRepCodDepto = TraerCodigoDeptoActual(gRepCodPais, gRepCodRegion, cmbDepto->currentText());
    gRepCodMpio.clear();
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), gRepCodPais}, {QStringLiteral("strCodDepto"), gRepCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), cmbMpio);
}

void frmReportesProgramacion::cmbMpio_LostFocus()
{
    if (!conTexto(cmbMpio))
        return;
    // Here the argument filled by the call comes first, unlike in the department lookup: it
    // receives the subregion. The municipality is searched by name within the country and
    // department codes, so both must be current before this runs.
    gRepCodSubReg.clear();
    gRepCodMpio = TraerCodigoMpioActual(gRepCodSubReg, gRepCodPais, gRepCodDepto, cmbMpio->currentText());
}

void frmReportesProgramacion::cmbRegimen_LostFocus()
{
    if (!conTexto(cmbRegimen))
        return;
    // The old code is kept to tell a real change from a mere pass through the list. The
    // administrators are loaded again only if the regime changed or their list is empty, so
    // tabbing past an unchanged regime does not discard the administrator already chosen.
    const QString antes = gRepCodTipoUsr;
    gRepCodTipoUsr = codigoDe(cmbRegimen);
    if (conTexto(cmbPais) && (gRepCodTipoUsr != antes || cmbEPS->count() == 0))
        CargarEPS_SegunRegimen(gRepCodPais, gRepCodTipoUsr, cmbEPS);
}

void frmReportesProgramacion::cmbEPS_LostFocus()
{
    if (conTexto(cmbEPS))
        gRepCodAdmin = codigoDe(cmbEPS);
}

// The vaccine code is kept in a member instead of a global, so it ends with the window. Callers
// read it through codigoVacuna().
void frmReportesProgramacion::cmbVac_LostFocus()
{
    if (conTexto(cmbVac))
        codVacuna_ = codigoDe(cmbVac);
}

// What the lists show now, for an action reached by its shortcut without
// leaving the list last changed.
void frmReportesProgramacion::actualizarCodigos()
{
    // The country handler runs only when the code differs, because it also clears the department
    // and municipality codes and empties the municipality list, which would throw away choices
    // that are still valid.
    if (conTexto(cmbPais) && codigoDe(cmbPais) != gRepCodPais)
        cmbPais_LostFocus();
    if (conTexto(cmbDepto)) {
        // Unlike cmbDepto_LostFocus, this refreshes the codes without reloading the
        // municipalities, so the one shown stays selected and can be looked up just below with the
        // new department code.
        QString region;
        const QString depto = TraerCodigoDeptoActual(gRepCodPais, region, cmbDepto->currentText());
        gRepCodDepto = depto;
        gRepCodRegion = region;
    }
    // isVisible() is false for reports 75 to 78, which hide this list, and also while the dialog
    // itself is not shown. In both cases the municipality and subregion codes stay as they were.
    if (conTexto(cmbMpio) && cmbMpio->isVisible()) {
        QString subReg;
        gRepCodMpio = TraerCodigoMpioActual(subReg, gRepCodPais, gRepCodDepto, cmbMpio->currentText());
        gRepCodSubReg = subReg;
    }
    if (conTexto(cmbRegimen))
        gRepCodTipoUsr = codigoDe(cmbRegimen);
    if (conTexto(cmbEPS))
        gRepCodAdmin = codigoDe(cmbEPS);
    if (conTexto(cmbVac))
        codVacuna_ = codigoDe(cmbVac);
}

// Adapts the place and age filters to the form. The option is checked here too, so a direct call
// from code leaves forma() in agreement with the controls.
void frmReportesProgramacion::optForma_Click(int indice)
{
    optForma_[indice]->setChecked(true);
    if (indice == 0) {
        fraGrupoEdad->setEnabled(false);
        cmbDepto->setEnabled(true);
        cmbMpio->setEnabled(true);
        return;
    }
    // A detailed form starts from a fresh list of departments and no municipality, since none of
    // the four filters by a single municipality.
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gRepCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
    cmbMpio->clear();
    fraGrupoEdad->setEnabled(true);
    // Only forms 3 and 4 go down from one department; 1 and 2 cover the whole country. The same
    // limit, f >= 3, appears in the validation and in the selection, and the three must change
    // together.
    cmbDepto->setEnabled(indice >= 3);
    cmbMpio->setEnabled(false);
}

// Gives the index of the checked option, or 0 if none is. Reports 73 to 78 hide the options, so
// the user cannot move them off 0 and they take the consolidated route.
int frmReportesProgramacion::forma() const
{
    for (int i = 0; i < optForma_.size(); ++i)
        if (optForma_[i]->isChecked())
            return i;
    return 0;
}

// The country and the chosen form are kept. The administrators are emptied and not reloaded
// because they depend on the regime; cmbRegimen_LostFocus fills them once a regime is picked
// again.
void frmReportesProgramacion::cmdLimpiar_Click()
{
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gRepCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
    cmbMpio->clear();
    gRepCodMpio.clear();
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                cmbRegimen);
    cmbEPS->clear();
    gRepCodTipoUsr.clear();
    gRepCodAdmin.clear();
    CargarCombo(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), QStringLiteral("strNomVacuna"), cmbVac);
    codVacuna_.clear();
    txtAno_Prog->clear();
    cargarEdades();
}

void frmReportesProgramacion::cmdConfigurar_Click()
{
    QPrinter impresora;
    servicioDialogos().configurarImpresion(this, impresora);
}

// Closes through done() and not reject(), because reject() is overridden to call this method and
// would put the question again without end.
void frmReportesProgramacion::cmdCerrar_Click()
{
    if (MsgBox(QStringLiteral("Está seguro de salir de reportes ?"), Icono::Ninguno, Botones::SiNo) ==
        Respuesta::Si)
        done(QDialog::Rejected);
}

// Qt sends the Esc key and the window's close button through reject(), so both ask for the same
// confirmation as the button. If the answer is no, the dialog stays open.
void frmReportesProgramacion::reject()
{
    cmdCerrar_Click();
}

// ------------------------------------------------------------------ "&Generar"

FiltrosMpiosSin frmReportesProgramacion::filtrosMpios() const
{
    // Gathers codes and visible texts into one value for the functions that build the lists of
    // municipalities. It reads the globals, so actualizarCodigos() must have run before.
    FiltrosMpiosSin f;
    f.id = id_;
    f.pais = gRepCodPais;
    f.region = gRepCodRegion;
    f.depto = gRepCodDepto;
    f.conDepto = conTexto(cmbDepto);
    f.regimen = gRepCodTipoUsr;
    f.admin = gRepCodAdmin;
    f.vacuna = codVacuna_;
    f.textoPais = cmbPais->currentText();
    f.ano = txtAno_Prog->text();
    f.textoRegimen = cmbRegimen->currentText();
    f.textoEps = cmbEPS->currentText();
    // The vaccine name goes along only for 77 and 78, the two list reports that show the vaccine
    // group.
    f.textoVacuna = (id_ == 77 || id_ == 78) ? cmbVac->currentText() : QString();
    return f;
}

void frmReportesProgramacion::cmdGenerar_Click()
{
    // Must come before anything else: generar() and filtrosMpios() read the codes from the globals
    // and not from the lists.
    actualizarCodigos();
    struct Prueba {
        bool falla;
        QString texto;
        QWidget* foco;
    };
    const bool afiliado = id_ == 72 || id_ == 74 || id_ == 76 || id_ == 78;
    const int f = forma();
    // All conditions are computed at once, but only the first failing row is reported, so the
    // order of the rows is the order in which the user is told. Report 71 in form 3 with country
    // and year but no age or department complains about the age first, and about the department on
    // the next try. In form 1 the department is not asked for.
    const QList<Prueba> pruebas{
        {!conTexto(cmbPais), QStringLiteral("Debe seleccionar el pais "), cmbPais},
        {txtAno_Prog->text().isEmpty(), QStringLiteral("Debe suministrar el año "), txtAno_Prog},
        {afiliado && !conTexto(cmbRegimen), QStringLiteral("Debe seleccionar el regimen"), cmbRegimen},
        {afiliado && !conTexto(cmbEPS), QStringLiteral("Debe seleccionar la administradora"), cmbEPS},
        {(id_ == 71 || id_ == 72) && f > 0 && !conTexto(cmbGEdad), QStringLiteral("Debe seleccionar la edad"),
         cmbGEdad},
        {(id_ == 71 || id_ == 72) && f >= 3 && !conTexto(cmbDepto), QStringLiteral("Debe seleccionar el departamento"),
         cmbDepto},
    };
    for (const Prueba& p : pruebas)
        if (p.falla) {
            MsgBox(p.texto, Icono::Critico);
            p.foco->setFocus(Qt::OtherFocusReason);
            return;
        }
    // When the build fails it has already shown its own error, so neither the question nor the
    // preview follows. Answering no to the paper question skips the preview only; the clean-up
    // below still runs.
    const bool preparado = generar();
    if (preparado &&
        MsgBox(QStringLiteral("¿Tiene papel tamaño CARTA en la impresora para generar el reporte?"), Icono::Ninguno,
               Botones::SiNo) == Respuesta::Si) {
        if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
            Mostrar_Error(QStringLiteral("frmReportesProgramacion(cmdGenerar_click)"));
    }
    // A list of municipalities lives only for its report: emptied once it ran,
    // the table kept for the next build on this connection.
    if (preparado && id_ >= 75 && forma() == 0 &&
        !VaciarMpiosSinDatos(id_ <= 76 ? QStringLiteral("tmp_Mpios_SinPoblacion")
                                       : QStringLiteral("tmp_Mpios_SinProgramacion")))
        Mostrar_Error(QStringLiteral("frmReportesProgramacion(cmdGenerar_click)"));
}

// Fills the control by one of three routes: consolidated figures for 71 to 74, lists of
// municipalities for 75 to 78, or population by single age for forms 1 to 4. It returns false only
// when a list of municipalities could not be built.
bool frmReportesProgramacion::generar()
{
    prepararInforme(crpInforme_, QString());
    // The control is a member and serves every run of this window. Slots 2 to 6 are written only
    // on some routes, so without this a municipality caption from an earlier run could appear in a
    // report that has none.
    crpInforme_.limpiarFormulas(1, 6);
    crpInforme_.fijarTitulo(QString());
    crpInforme_.fijarFormula(1, asignacion(QStringLiteral("PAIS"), cmbPais->currentText()));
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    Seleccion& s = crpInforme_.seleccion();
    const QString ano = txtAno_Prog->text();
    const int f = forma();
    if (f == 0) {
        crpInforme_.fijarFormula(2, asignacion(QStringLiteral("INSTITUCION"), gInstitucion));
        if (id_ <= 74)
            crpInforme_.fijarFormula(3, asignacion(QStringLiteral("DPTO"), cmbDepto->currentText()));
        if (id_ <= 74) {
            // One block serves two tables whose type column has a different name: 71 and 72 read
            // tblPoblacion, 73 and 74 read tblProgramacion.
            const bool pob = id_ <= 72;
            const QString t = pob ? QStringLiteral("tblPoblacion") : QStringLiteral("tblProgramacion");
            const QString tipo = pob ? QStringLiteral("strTipoPoblacion") : QStringLiteral("strTipoProg");
            auto cond = [&](const QString& col, const QString& valor) {
                s.agregar(igual(campo(t, col), texto(valor), QStringLiteral(" = ")));
            };
            cond(QStringLiteral("strCodPais"), gRepCodPais);
            cond(QStringLiteral("strAñoPob"), ano);
            // The municipality condition is nested because its code is looked up within a
            // department. Without a department the report covers the country.
            if (conTexto(cmbDepto)) {
                cond(QStringLiteral("strCodDepto"), gRepCodDepto);
                if (conTexto(cmbMpio)) {
                    cond(QStringLiteral("strCodMpio"), gRepCodMpio);
                    crpInforme_.fijarFormula(4, asignacion(QStringLiteral("MPIO"), cmbMpio->currentText()));
                }
            }
            // Reports 72 and 74 cannot arrive here without a regime, since the validation demands
            // one. 71 and 73 hide that list, and with no regime in it the other branch asks for
            // type O.
            if (conTexto(cmbRegimen)) {
                cond(tipo, QStringLiteral("A"));
                cond(QStringLiteral("strCodtipousr"), gRepCodTipoUsr);
                // The caption and its blanks are part of the value. REGIMEN has 7 letters and 14
                // blanks follow, so the name starts at position 22; ADMINISTRADORA has 14 letters
                // and 6 blanks, so its name starts at 21.
                crpInforme_.fijarFormula(5, asignacion(QStringLiteral("REGIMEN"), QStringLiteral("REGIMEN") +
                                                                                     QString(14, QLatin1Char(' ')) +
                                                                                     cmbRegimen->currentText()));
                if (conTexto(cmbEPS)) {
                    cond(QStringLiteral("strCodAdmin"), gRepCodAdmin);
                    crpInforme_.fijarFormula(6, asignacion(QStringLiteral("ADMIN"),
                                                           QStringLiteral("ADMINISTRADORA") +
                                                               QString(6, QLatin1Char(' ')) + cmbEPS->currentText()));
                }
            } else {
                cond(tipo, QStringLiteral("O"));
            }
            if (!pob && conTexto(cmbVac))
                s.agregar(igual(campo(t, QStringLiteral("strCodvacuna")), texto(codVacuna_), QStringLiteral(" =")));
            crpInforme_.fijarArchivo(rutaReporte(pob ? QStringLiteral("rpPob_Consolidada.rpt")
                                                     : QStringLiteral("rpProg_Consolidada.rpt")));
            return true;
        }
        // Only reports 75 to 78 get this far: 75 and 76 list municipalities without population, 77
        // and 78 those without programming.
        const bool pob = id_ <= 76;
        const FiltrosMpiosSin filtros = filtrosMpios();
        if (pob) {
            crpInforme_.fijarFormula(3, asignacion(QStringLiteral("AÑO"), ano));
            if (conTexto(cmbRegimen)) {
                crpInforme_.fijarFormula(4, asignacion(QStringLiteral("REGIMEN"), cmbRegimen->currentText()));
                if (conTexto(cmbEPS))
                    crpInforme_.fijarFormula(5, asignacion(QStringLiteral("EPS"), cmbEPS->currentText()));
            }
        }
        crpInforme_.fijarArchivo(rutaReporte(pob ? QStringLiteral("rpMpios_SinPoblacion.rpt")
                                                 : QStringLiteral("rpMpios_SinProgramacion.rpt")));
        // Fills the work table that cmdGenerar_Click empties after the report.
        const bool ok = pob ? ConstruirMpiosSinPoblacion(filtros) : ConstruirMpiosSinProgramacion(filtros);
        if (!ok) {
            // A list left half built would be printed as if complete.
            Mostrar_Error(pob ? QStringLiteral("frmReportesProgramacion(Generar_Mpios_Sin_Poblacion)")
                              : QStringLiteral("frmReportesProgramacion(Generar_Mpios_Sin_Programacion)"));
            return false;
        }
        return true;
    }
    // Detailed population by single age.
    const int edad = cmbGEdad->currentText().toInt();
    crpInforme_.fijarFormula(3, asignacion(QStringLiteral("EDAD"), cmbGEdad->currentText()));
    const QString t = QStringLiteral("tblPoblacion");
    auto cond = [&](const QString& col, const QString& valor) {
        s.agregar(igual(campo(t, col), texto(valor), QStringLiteral(" =")));
    };
    cond(QStringLiteral("strCodPais"), gRepCodPais);
    cond(QStringLiteral("strAñoPob"), ano);
    if (f >= 3)
        cond(QStringLiteral("strCodDepto"), gRepCodDepto);
    // The age is compared as a number, while the other columns of this selection are compared as
    // text.
    s.agregar(igual(campo(t, QStringLiteral("strEdadSimp")), numero(qint64(edad)), QStringLiteral(" =")));
    if (id_ == 71) {
        cond(QStringLiteral("strTipoPoblacion"), QStringLiteral("O"));
        // Ages from 11 up get this formula; age 10 does not. It can use slot 6 because report 71
        // has no administrator, which is what the other branch puts there.
        if (edad > 10)
            crpInforme_.fijarFormula(6, QStringLiteral("GESTANTES = 'SI'"));
    } else {
        cond(QStringLiteral("strTipoPoblacion"), QStringLiteral("A"));
        cond(QStringLiteral("strCodtipousr"), gRepCodTipoUsr);
        cond(QStringLiteral("strCodAdmin"), gRepCodAdmin);
        crpInforme_.fijarFormula(5, asignacion(QStringLiteral("REGIMEN"), QStringLiteral("REGIMEN") +
                                                                             QString(14, QLatin1Char(' ')) +
                                                                             cmbRegimen->currentText()));
        crpInforme_.fijarFormula(6, asignacion(QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRADORA") +
                                                                           QString(6, QLatin1Char(' ')) +
                                                                           cmbEPS->currentText()));
    }
    // Indexed by form number. The empty first entry only fills position 0, since form 0 has
    // already returned above.
    static const QStringList titulos{QString(), QStringLiteral("POBLACION DETALLADA - DEPARTAMENTOS POR PAIS"),
                                     QStringLiteral("POBLACION DETALLADA - MUNICIPIOS POR PAIS"),
                                     QStringLiteral("POBLACION DETALLADA - SUBREGION POR DEPARTAMENTO"),
                                     QStringLiteral("POBLACION DETALLADA - MUNICIPIOS POR DEPARTAMENTO")};
    // Forms 2 and 4 print with the same file. What sets them apart is the title and the department
    // condition added for forms 3 and 4.
    static const QStringList archivos{QString(), QStringLiteral("rpPobXEdad_DptosXPais.rpt"),
                                      QStringLiteral("rpPobXEdad_Mpio.rpt"),
                                      QStringLiteral("rpPobXEdad_SubRegXDpto.rpt"),
                                      QStringLiteral("rpPobXEdad_Mpio.rpt")};
    crpInforme_.fijarTitulo(titulos[f]);
    crpInforme_.fijarArchivo(rutaReporte(archivos[f]));
    return true;
}

}  // namespace vk
