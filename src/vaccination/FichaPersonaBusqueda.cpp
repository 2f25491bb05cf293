// The load of a person found by the search window into the vaccination window's
// person record: every value comes from the chosen row; the database is read only to
// turn codes into names, fill lists and check residence and insurer, and written with
// the age, the pregnancy and the adequate-schedule flag recomputed for today.
#include "FichaPersona.h"
#include "VentanaVacunacion.h"
#include "ui_frmUsuarios.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "ProductosDosis.h"
#include "RutaDosis.h"
#include "UsuarioVacunacion.h"
#include "frmUsuariosAyudas.h"

#include <QDate>
#include <array>

namespace vk {

namespace mu = ModUsrVacunacion;
using namespace usuarios;

namespace {

// Columns of the search row (0-based: the search's column k is index k - 1).
enum Col {
    // The order is the contract with the search grid: a column added or moved there must be added
    // or moved here too. cTotal stays last, so its value, 34, is the number of cells that
    // cargarFilaBuscada pads a short row to.
    cApellido1, cApellido2, cNombre1, cNombre2, cTipoId, cNumDoc, cEdad, cUnidad, cFechaNac, cSexo, cEmbarazada,
    cFUM, cMesesEmb, cPais, cRegion, cDepto, cSubReg, cMpio, cZona, cLocali, cArea, cDir, cTel, cRegimen, cAdmin,
    cConglomerado, cActivo, cFechIngreso, cFechAct, cNomPadres, cObserva, cGrupoPob, cEtnia, cEsquema, cTotal
};

// Both engines' renderings of a true logical cell.
bool verdadera(const QString& t)
{
    // Any other text, an empty cell included, counts as false, so a missing column reads as not
    // pregnant or not active.
    return t == QLatin1String("1") || t == QLatin1String("-1") || t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// A single blank stands for no value as well as the empty text. Optional codes are tested with
// this before they reach a query or the record.
bool vacia(const QString& t)
{
    return t.isEmpty() || t == QLatin1String(" ");
}

// Selects the entry whose text is exactly `nombre` and tells whether it was found. On an empty or
// unknown name the list keeps its current entry, so callers that must not show a stale or first
// entry set the index to -1 beforehand.
bool mostrar(QComboBox* lista, const QString& nombre)
{
    if (nombre.isEmpty())
        return false;
    const int i = lista->findText(nombre);
    if (i < 0)
        return false;
    lista->setCurrentIndex(i);
    return true;
}

// A failure of the load's own steps.
struct FalloCarga {};

// Turns a cell into a number or abandons the whole load: the exception passes through every step
// and is caught in CargarUsuarioBuscado.
int entero(const QString& t)
{
    const std::optional<int> v = enteroDeCaja(t);
    if (!v)
        throw FalloCarga{};
    return *v;
}

}  // namespace

// Entry point of the load. It separates three outcomes: Cargado, FilaVacia for a row without a
// first surname, which is no error, and Fallo when a step throws FalloCarga, after the message has
// been shown and the window emptied.
FichaPersona::CargaBuscado FichaPersona::CargarUsuarioBuscado(const QStringList& celdas)
{
    PacienteActual& p = reg_.paciente;
    bool cargado = false;
    try {
        cargado = cargarFilaBuscada(celdas);
    } catch (const FalloCarga&) {
        // FalloCarga comes from a bad number but also from a failed query. An error that is
        // already recorded is kept, and the text about the number goes in when there is none.
        if (!Err().hay())
            Err().fijar(ClaseError::Otro, QStringLiteral("La fila elegida tiene un valor que no es un número"));
        Mostrar_Error(QStringLiteral("frmBuscarUsr(grdUsuarios_DblClick)"));
        // A half-loaded person is nobody: the window is emptied and holds no one.
        LimpiarCamposUsr();
        // LimpiarCamposUsr empties the boxes and the regime, insurer and conglomerate codes, but
        // not the identity and residence codes. Left as they were, they would tie an empty window
        // to the row that failed.
        for (QString* s : {&p.gCodTipoIdAnt, &p.gCodTipoId, &p.gNumDocAnt, &p.gUsrCodPais, &p.gUsrCodRegion,
                           &p.gUsrCodDepto, &p.gUsrCodSubReg, &p.gUsrCodMpio, &p.gUsrZona, &p.gUsrCodLocali,
                           &p.gCodArea, &p.gCodAdminAnt, &p.gCodGrupoEdadUsr})
            s->clear();
        ui->txtDocIdentidad->clear();
        // The same codes that otrosDatosBuscados gives to a row with an empty ethnicity or
        // population group.
        p.gCodEtnia = 6;
        p.gCodGrupoPob = 5;
        // cargarFilaBuscada sets this flag before its first step that can throw, so it has to be
        // taken back here.
        p.gUsrModificado = false;
        return CargaBuscado::Fallo;
    }
    return cargado ? CargaBuscado::Cargado : CargaBuscado::FilaVacia;
}

// Runs before the row is examined, so even an empty row leaves no codes of the person held before.
// Names, document number and birth date are not touched here; identidadBuscada overwrites them.
void FichaPersona::prepararCargaBuscada()
{
    PacienteActual& p = reg_.paciente;
    // Start of every load: the person's codes, sex, months and trimester.
    for (QString* s : {&p.gCodTipoIdAnt, &p.gCodTipoId, &p.gNumDocAnt, &p.gUsrCodPais, &p.gUsrCodRegion,
                       &p.gUsrCodDepto, &p.gAntDepto, &p.gUsrCodMpio, &p.gAntMpio_R, &p.gUsrZona, &p.gUsrCodLocali,
                       &p.gAntLocali, &p.gCodArea, &p.gCodTipoUsr, &p.gCodAdmin, &p.gCodAdminAnt, &p.gCodConglomerado,
                       &p.gUsrSexo})
        s->clear();
    gAntPais.clear();
    reg_.dosis.txtNumFac.clear();
    ui->txtNumFac->clear();
    p.gCodEtnia = 6;
    p.gCodGrupoPob = 5;
    desmarcarOpciones({ui->optM, ui->optF});
    ui->txtMesesEmb->clear();
    ui->txtTrimestre->clear();
    CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                ui->cmbConglomerado);
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodtipousr"), QStringLiteral("strNomtipousr"),
                ui->cmbTipoUsuario);
    CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"), ui->cmbEtnia);
    CargarCombo(QStringLiteral("tblGruposPoblacionales"), QStringLiteral("strCodGrupoPob"),
                QStringLiteral("strNomGrupoPob"), ui->cmbGrupoPob);
    // Nothing may be selected after filling: mostrar leaves the list alone when a name is not
    // found, and the first entry would then pass for the person's own value.
    for (QComboBox* l : {ui->cmbConglomerado, ui->cmbTipoUsuario, ui->cmbEtnia, ui->cmbGrupoPob})
        l->setCurrentIndex(-1);
    // The contents of these three lists depend on the person's country, regime, zone and locality,
    // so they stay empty until residenciaBuscada and seguroBuscado fill them for this row.
    vaciarLista(ui->cmbEPS);
    vaciarLista(ui->cmbLocali);
    vaciarLista(ui->cmbArea);
    ui->optNO->setChecked(true);
    for (QRadioButton* o : {ui->optNO_R_0, ui->optNO_R_1, ui->optNO_R_2})
        o->setChecked(true);
}

// Must run before sexoBuscado, which reads the age unit back from lbl_MediEdad.
void FichaPersona::identidadBuscada(const QStringList& c)
{
    PacienteActual& p = reg_.paciente;
    // Identity
    ui->txtApellido1->setText(c[cApellido1]);
    ui->txtApellido2->setText(c[cApellido2]);
    ui->txtNombre1->setText(c[cNombre1]);
    ui->txtNombre2->setText(c[cNombre2]);
    const QString tipoId = c[cTipoId];
    // Previous and current type start equal, as the focus handlers take a difference between the
    // two for a change of identity made by the user.
    p.gCodTipoIdAnt = p.gCodTipoId = tipoId;
    mostrar(ui->cmbTipoDoc, TraerNombre(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strDescripcion"),
                                        {{QStringLiteral("strCodTipoId"), tipoId}}));
    const QString numDoc = c[cNumDoc];
    p.gNumDocAnt = numDoc;
    ui->txtDocIdentidad->setText(numDoc);
    // The stored age is shown first; cargarFilaBuscada replaces it with the age computed for today
    // if the birth date gives one.
    ui->txtEdad->setText(c[cEdad]);
    ui->lbl_MediEdad->show();
    ui->lbl_MediEdad->setText(c[cUnidad]);
    const QString& nac = c[cFechaNac];
    // The parts are cut by position, year first, and the separator can be any character:
    // 1987/04/23 and 1987-04-23 both give 1987, 04 and 23. A text that is too short leaves the
    // remaining boxes empty.
    ui->txtAno_Nac->setText(nac.mid(0, 4));
    ui->txtMes_Nac->setText(nac.mid(5, 2));
    ui->txtDia_Nac->setText(nac.mid(8, 2));
}

// Fills the sex and pregnancy controls and hands back both values for the age group lookup. `sexo`
// stays empty when the cell is neither M nor F, and `embarazo` becomes S or N for a woman and
// stays empty otherwise.
void FichaPersona::sexoBuscado(const QStringList& c, QString& sexo, QString& embarazo)
{
    PacienteActual& p = reg_.paciente;
    // Sex and pregnancy
    const std::array<QWidget*, 4> frames{ui->fraEmbarazada, ui->fraEmbarazo_0, ui->fraEmbarazo_1, ui->fraEmbarazo_2};
    const std::array<QLineEdit*, 3> mesesE{ui->txtMesesE_0, ui->txtMesesE_1, ui->txtMesesE_2};
    const QList<QLineEdit*> cajasFum{ui->txtAno_FUM, ui->txtMes_FUM, ui->txtDia_FUM, ui->txtMesesEmb, ui->txtTrimestre};
    const QList<QWidget*> etiquetasFum{ui->lblFUM, ui->lblMesesEmb,
                                       ui->lblTrimestre};
    if (c[cSexo] == QLatin1String("M")) {
        sexo = QStringLiteral("M");
        p.gUsrSexo = sexo;
        // Nothing of a pregnancy shown before stays with a man.
        for (QLineEdit* b : cajasFum)
            b->clear();
        for (QLineEdit* m : mesesE)
            m->clear();
        ui->optM->setChecked(true);
        // setChecked does not emit clicked, so the handler connected to that signal has to be
        // called by hand.
        optM_Click();
        for (QWidget* f : frames)
            f->hide();
    } else if (c[cSexo] == QLatin1String("F")) {
        sexo = QStringLiteral("F");
        p.gUsrSexo = sexo;
        // The frames follow the stored age, before it is recomputed.
        const bool fertil = ui->lbl_MediEdad->text() == QStringLiteral("Año(s)") && [&] {
            // The age is converted when the unit is years and not otherwise, so an unreadable age
            // in another unit does not end the load here. Ages 10 to 49 pass; 9 and 50 do not.
            const int e = entero(c[cEdad]);
            return e > 9 && e < 50;
        }();
        if (fertil) {
            // Starting point for a woman of fertile age; the branches below set the answer that
            // the row really holds.
            ui->optNO->setChecked(true);
            for (QWidget* f : frames)
                f->show();
        } else {
            for (QLineEdit* b : cajasFum)
                b->clear();
            for (QWidget* f : frames)
                f->hide();
        }
        ui->optF->setChecked(true);
        // The pregnancy cell is honoured at any age: outside the fertile range the answer and the
        // values are still filled in, but their boxes and labels stay hidden.
        if (verdadera(c[cEmbarazada])) {
            embarazo = QStringLiteral("S");
            ui->optSI->setChecked(true);
            if (fertil)
                optSI_Click();
            for (QRadioButton* o : {ui->optSI_R_0, ui->optSI_R_1, ui->optSI_R_2})
                o->setChecked(true);
            for (QLineEdit* b : cajasFum)
                b->setVisible(fertil);
            for (QWidget* l : etiquetasFum)
                l->setVisible(fertil);
            const QString fum = c[cFUM];
            // A cell holding just the two separators is a date without digits and is treated like
            // an empty one.
            if (fum != QLatin1String("//") && !fum.isEmpty()) {
                ui->txtAno_FUM->setText(fum.mid(0, 4));
                ui->txtMes_FUM->setText(fum.mid(5, 2));
                ui->txtDia_FUM->setText(fum.mid(8, 2));
            }
            // A month count that cannot be read as a number ends the whole load, not just this
            // step.
            const int meses = entero(c[cMesesEmb]);
            // Months of 0 or less leave nothing of another person behind.
            const QString texto = meses > 0 ? QString::number(meses) : QString();
            ui->txtMesesEmb->setText(texto);
            for (QLineEdit* m : mesesE)
                m->setText(texto);
            // The trimester is not a column of the row; it is derived from the months, and stays
            // empty when they are 0 or less.
            ui->txtTrimestre->setText(meses > 0 ? QString::number(mu::TrimestreEmbarazo(meses)) : QString());
        } else {
            embarazo = QStringLiteral("N");
            ui->optNO->setChecked(true);
            for (QRadioButton* o : {ui->optNO_R_0, ui->optNO_R_1, ui->optNO_R_2})
                o->setChecked(true);
            // The date, month and trimester boxes are hidden one by one because, for a woman of
            // fertile age, the frames around them remain visible with the answer NO.
            for (QLineEdit* b : cajasFum) {
                b->clear();
                b->hide();
            }
            for (QWidget* l : etiquetasFum)
                l->hide();
            for (QLineEdit* m : mesesE)
                m->clear();
        }
    } else {
        // Neither sex: nothing of the person shown before stays.
        for (QLineEdit* b : cajasFum)
            b->clear();
        for (QWidget* f : frames)
            f->hide();
        for (QLineEdit* m : mesesE)
            m->clear();
    }
}

// Works from the country down to the area: each list is filled under codes that the lines before
// it have already stored, so the order of the blocks matters. Throws FalloCarga if the locality
// cannot be checked.
void FichaPersona::residenciaBuscada(const QStringList& c)
{
    PacienteActual& p = reg_.paciente;
    // Residence: the department list of the person's own country.
    p.gUsrCodPais = c[cPais];
    mostrar(ui->cmbPais, TraerNombre(QStringLiteral("tblPaises"), QStringLiteral("strNomPais"),
                                     {{QStringLiteral("strCodPais"), p.gUsrCodPais}}));
    gAntPais = ui->cmbPais->currentText();
    p.gUsrCodRegion = c[cRegion];
    p.gUsrCodDepto = c[cDepto];
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), p.gUsrCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    // With no entry selected, a department that is not found in this country shows as nothing, not
    // as the first of the list.
    ui->cmbDepto->setCurrentIndex(-1);
    mostrar(ui->cmbDepto, TraerNombre(QStringLiteral("tblDeptos"), QStringLiteral("strNomDepto"),
                                      {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                       {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                                       {QStringLiteral("strCodDepto"), p.gUsrCodDepto}}));
    p.gAntDepto = ui->cmbDepto->currentText();
    p.gUsrCodSubReg = c[cSubReg];
    p.gUsrCodMpio = c[cMpio];
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), p.gUsrCodPais}, {QStringLiteral("strCodDepto"), p.gUsrCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio);
    ui->cmbMpio->setCurrentIndex(-1);
    mostrar(ui->cmbMpio, TraerNombre(QStringLiteral("tblMpios"), QStringLiteral("strNomMpio"),
                                     {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                      {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                                      {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                                      {QStringLiteral("strCodMpio"), p.gUsrCodMpio}}));
    // The shown name is also the remembered one, so the person starts with no municipality change
    // pending.
    p.gAntMpio = p.gAntMpio_R = ui->cmbMpio->currentText();
    // Any cell other than exactly U, an empty one included, is taken as rural. The choice decides
    // below which locality type is accepted.
    const bool urbana = c[cZona] == QLatin1String("U");
    p.gUsrZona = urbana ? QStringLiteral("U") : QStringLiteral("R");
    (urbana ? ui->optUrbana : ui->optRural)->setChecked(true);
    p.gUsrCodLocali.clear();
    p.gCodArea.clear();
    // The four keys shared by the locality and area lookups; each one adds its own codes to them.
    const Condiciones lugar{{QStringLiteral("strCodPais"), p.gUsrCodPais},
                            {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                            {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                            {QStringLiteral("strCodMpio"), p.gUsrCodMpio}};
    Cargar_Localidades_Segun_Zona(ui->cmbLocali, p.gUsrCodPais, p.gUsrCodDepto, p.gUsrCodMpio, p.gUsrZona);
    ui->cmbLocali->setCurrentIndex(-1);
    if (!vacia(c[cLocali])) {
        // primeraFila gives no row both when the locality does not exist and when the query fails;
        // `ok` tells the two apart. A failure ends the load, while a missing row is a normal
        // answer.
        bool ok = true;
        // The locality counts only under a type of the person's zone.
        const bool hay = gConexion
                             .primeraFila(QStringLiteral("SELECT strCodLocali FROM tblLocalidades WHERE strCodPais = ?"
                                                         " AND strCodRegion = ? AND strCodDepto = ? AND strCodMpio = ?"
                                                         " AND strCodLocali = ? AND strCodTipoLocal = ?"),
                                          {p.gUsrCodPais, p.gUsrCodRegion, p.gUsrCodDepto, p.gUsrCodMpio, c[cLocali],
                                           urbana ? QStringLiteral("B") : QStringLiteral("V")},
                                          &ok)
                             .has_value();
        if (!ok)
            throw FalloCarga{};
        if (hay) {
            p.gUsrCodLocali = c[cLocali];
            if (mostrar(ui->cmbLocali, TraerNombre(QStringLiteral("tblLocalidades"), QStringLiteral("strNomLocali"),
                                                   lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali}})))
                p.gAntLocali = ui->cmbLocali->currentText();
            // The area is taken up under a confirmed locality and not otherwise, because its list
            // and its name are both looked up with the locality code as a key.
            p.gCodArea = c[cArea];
            if (!vacia(p.gCodArea)) {
                CargarComboWHERE(QStringLiteral("tblAreas"),
                                 {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                  {QStringLiteral("strCodRegion"), p.gUsrCodRegion},
                                  {QStringLiteral("strCodDepto"), p.gUsrCodDepto},
                                  {QStringLiteral("strCodSubReg"), p.gUsrCodSubReg},
                                  {QStringLiteral("strCodMpio"), p.gUsrCodMpio},
                                  {QStringLiteral("strCodLocali"), p.gUsrCodLocali}},
                                 QStringLiteral("strNomArea"), QStringLiteral("strCodArea"), ui->cmbArea);
                ui->cmbArea->setCurrentIndex(-1);
                mostrar(ui->cmbArea, TraerNombre(QStringLiteral("tblAreas"), QStringLiteral("strNomArea"),
                                                 lugar + Condiciones{{QStringLiteral("strCodLocali"), p.gUsrCodLocali},
                                                                     {QStringLiteral("strCodArea"), p.gCodArea}}));
            } else {
                // A cell with a single blank becomes an empty code, so the record has one form for
                // no area.
                p.gCodArea.clear();
            }
        } else {
            // The code does not belong to the person's zone: it is kept in the record, but no
            // locality is selected and no area is loaded.
            p.gUsrCodLocali = c[cLocali];
        }
    }
    ui->txtDireccion->setText(c[cDir]);
    ui->txtTelefono->setText(c[cTel]);
}

// Needs residenciaBuscada to have run, since insurers are looked up under the person's country.
// Without a regime the insurer cell is not read at all, because the list of insurers depends on
// the regime.
void FichaPersona::seguroBuscado(const QStringList& c)
{
    PacienteActual& p = reg_.paciente;
    // Insurance
    if (!vacia(c[cRegimen])) {
        p.gCodTipoUsr = c[cRegimen];
        mostrar(ui->cmbTipoUsuario, TraerNombre(QStringLiteral("tblTiposUsuario"), QStringLiteral("strNomTipoUsr"),
                                                {{QStringLiteral("strCodTipoUsr"), p.gCodTipoUsr}}));
        p.gAntTipoUsuario = ui->cmbTipoUsuario->currentText();
        CargarEPS_SegunRegimen(p.gUsrCodPais, p.gCodTipoUsr, ui->cmbEPS);
        ui->cmbEPS->setCurrentIndex(-1);
        if (!vacia(c[cAdmin])) {
            // Current and previous insurer start equal, as with the document type.
            p.gCodAdmin = p.gCodAdminAnt = c[cAdmin];
            const QString nombre = TraerNombre(QStringLiteral("tblEntidadesAdmin"), QStringLiteral("strNomAdmin"),
                                               {{QStringLiteral("strCodPais"), p.gUsrCodPais},
                                                {QStringLiteral("strCodAdmin"), p.gCodAdmin}});
            bool ok = true;
            // The insurer must be linked to this regime in the person's country. If it is not, the
            // user is told, the list stays without a selection and the code remains in the record.
            const bool asociada =
                gConexion
                    .primeraFila(QStringLiteral("SELECT e.strCodAdmin FROM tblEntidadesAdmin e INNER JOIN tblRegimenXEPS r"
                                                " ON e.strCodAdmin = r.strCodAdmin AND e.strCodPais = r.strCodPais"
                                                " WHERE e.strCodPais = ? AND e.strCodAdmin = ? AND r.strCodtipousr = ?"),
                                 {p.gUsrCodPais, p.gCodAdmin, p.gCodTipoUsr}, &ok)
                    .has_value();
            if (!ok)
                throw FalloCarga{};
            if (asociada)
                mostrar(ui->cmbEPS, nombre);
            else
                MsgBox(QStringLiteral("La Administradora ") + nombre + QStringLiteral(" No está asociada al régimen ") +
                           ui->cmbTipoUsuario->currentText() +
                           QStringLiteral(" por lo tanto debe verficar de nuevo su seguridad social"),
                       Icono::Critico);
        }
    }
}

// An empty group or ethnicity gets a default code together with its name; any other text must be a
// number, or entero ends the load. A conglomerate that is empty or blank keeps the cleared code
// and the empty selection left by prepararCargaBuscada.
void FichaPersona::otrosDatosBuscados(const QStringList& c)
{
    PacienteActual& p = reg_.paciente;
    // Other data
    if (!vacia(c[cConglomerado])) {
        p.gCodConglomerado = c[cConglomerado];
        mostrar(ui->cmbConglomerado, TraerNombre(QStringLiteral("tblConglomerados"), QStringLiteral("strNom"),
                                                 {{QStringLiteral("strCod"), p.gCodConglomerado}}));
    }
    ui->chk_UsrActivo->setChecked(verdadera(c[cActivo]));
    ui->txtFechaIng->setText(c[cFechIngreso]);
    ui->txtFechaAct->setText(c[cFechAct]);
    ui->txtNomPadres->setText(c[cNomPadres]);
    ui->txtObserva->setPlainText(c[cObserva]);
    if (c[cGrupoPob].isEmpty()) {
        p.gCodGrupoPob = 5;
        // The text has to match the list entry letter for letter, since mostrar selects by exact
        // name; the code is set either way.
        mostrar(ui->cmbGrupoPob, QStringLiteral("OTRO GRUPO POBLACIONAL"));
    } else {
        p.gCodGrupoPob = entero(c[cGrupoPob]);
        mostrar(ui->cmbGrupoPob, mu::TraerDescripcion(QStringLiteral("tblGruposPoblacionales"),
                                                      QStringLiteral("strNomGrupoPob"), QStringLiteral("strCodGrupoPob"),
                                                      p.gCodGrupoPob));
    }
    if (c[cEtnia].isEmpty()) {
        p.gCodEtnia = 6;
        mostrar(ui->cmbEtnia, QStringLiteral("OTRAS ETNIAS"));
    } else {
        p.gCodEtnia = entero(c[cEtnia]);
        mostrar(ui->cmbEtnia, mu::TraerDescripcion(QStringLiteral("tblEtnias"), QStringLiteral("strNomEtnia"),
                                                   QStringLiteral("strCodEtnia"), p.gCodEtnia));
    }
}

// Runs the steps in the order their data needs: identity before sex, residence before insurance,
// and both sex and age before the age group. Returns false for a row without a first surname and
// lets FalloCarga pass to its caller.
bool FichaPersona::cargarFilaBuscada(const QStringList& celdasDadas)
{
    QStringList c = celdasDadas;
    // A shorter row would make the indexed reads below go out of range; the added cells read as
    // empty values.
    while (c.size() < cTotal)
        c.append(QString());
    PacienteActual& p = reg_.paciente;
    // These references point into `c`, so they are taken after the padding, which may move its
    // cells, and `c` must not grow from here on.
    const QString& numDoc = c[cNumDoc];
    const QString& tipoId = c[cTipoId];
    const QString& nac = c[cFechaNac];
    QString sexo, embarazo;

    prepararCargaBuscada();
    // The previous person's codes are already cleared at this point, but gUsrModificado is left as
    // it was.
    if (c[cApellido1].isEmpty()) {
        v_.InicializarPanelAplicacion();
        return false;
    }
    p.gUsrModificado = true;
    identidadBuscada(c);
    sexoBuscado(c, sexo, embarazo);
    residenciaBuscada(c);
    seguroBuscado(c);
    otrosDatosBuscados(c);

    // Age today, written back; a birth date that gives none shows and stores none.
    QString edadTexto;
    QString unidad;
    // `e` stays empty both for a date that cannot be read and for one that gives no age. Every
    // later step that needs the age tests it.
    const QDate fecha = leerFecha(nac);
    const std::optional<mu::Edad> e = fecha.isValid() ? mu::EdadEntre(fecha, QDate::currentDate()) : std::nullopt;
    if (e) {
        mu::gEdadCalculada = e->valor;
        mu::gUnidadEdadCalculada = e->unidad;
        unidad = e->unidad;
        edadTexto = QString::number(e->valor);
        // Replaces the stored age put there by identidadBuscada.
        ui->txtEdad->setText(edadTexto);
        ui->lbl_MediEdad->setText(textoUnidad(unidad));
        mu::ActualizarEdadUsr(numDoc, tipoId, e->valor, unidad);
    } else {
        ui->txtEdad->clear();
    }
    // The pregnancy is recomputed for a woman and nobody else. The date is rebuilt with slashes,
    // so 2024-03-15 is passed as 2024/03/15, and an empty cell is passed as a null text.
    if (ui->optF->isChecked())
        mu::ActualizarEmbarazoUsr(numDoc, tipoId,
                                  c[cFUM].isEmpty() ? QString()
                                                    : c[cFUM].mid(0, 4) + QLatin1Char('/') + c[cFUM].mid(5, 2) +
                                                          QLatin1Char('/') + c[cFUM].mid(8, 2));
    // Age group and adequate schedule
    p.gCodGrupoEdadUsr.clear();
    if (e) {
        // Emptied first, so that the message below cannot name the place of an earlier failure.
        mu::gUbicacionFallo.clear();
        bool ok = true;
        p.gCodGrupoEdadUsr = mu::TraerCodigoGrupoEdadUnico(e->valor, unidad, sexo, embarazo, &ok);
        if (ok && !p.gCodGrupoEdadUsr.isEmpty()) {
            // The two schedule options go in as they are on screen, and TerminaEsquema_Edad works
            // on the same record. Afterwards a true value checks its button; if neither is true,
            // the buttons stay as they were.
            p.optEsquema = {ui->optEsquema_0->isChecked(), ui->optEsquema_1->isChecked()};
            ok = mu::TerminaEsquema_Edad(p, p.gCodGrupoEdadUsr, numDoc, tipoId, QStringLiteral("H"));
            if (ok && p.optEsquema[0])
                ui->optEsquema_0->setChecked(true);
            else if (ok && p.optEsquema[1])
                ui->optEsquema_1->setChecked(true);
        }
        // Unlike FalloCarga, a failure here is shown and the load goes on: the person's data is
        // already complete, and the function still returns true.
        if (!ok)
            Mostrar_Error(mu::gUbicacionFallo.isEmpty() ? QStringLiteral("ModUsrVacunacion(TerminaEsquema_Edad)")
                                                        : mu::gUbicacionFallo);
    }
    mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
    v_.InicializarPanelAplicacion();
    v_.OcultarPanelAplicacion();

    // The person's summaries on the other tabs.
    const QString id = tipoId + QLatin1Char(' ') + numDoc;
    const QString nombres = ui->txtNombre1->text() + QLatin1Char(' ') + ui->txtNombre2->text() + QLatin1Char(' ') +
                            ui->txtApellido1->text() + QLatin1Char(' ') + ui->txtApellido2->text();
    // Without an age the unit is blank too, to match the empty age text in the copies.
    const QString unidadTexto = e ? textoUnidad(unidad) : QString();
    const QString sexoTexto = ui->optF->isChecked() ? QStringLiteral("Femenino") : QStringLiteral("Masculino");
    v_.ponerCopias({id, nombres, edadTexto, sexoTexto});
    for (QLabel* l : {ui->lblMedi_Edad_R, ui->lblMedi_Edad_H, ui->lblMedi_Edad})
        l->setText(unidadTexto);
    v_.TraerContraI_Usr(numDoc);
    // The button is usable if an opener for that companion window has been registered.
    ui->cmdCopiarDpts->setEnabled(hayAbridorVacunacion(Companera::CopiaAplicaciones));
    // Comes last, when the record, the boxes and the copies on the other tabs already belong to
    // the new person.
    v_.abrir(Companera::CargarCarnet);
    return true;
}

}  // namespace vk
