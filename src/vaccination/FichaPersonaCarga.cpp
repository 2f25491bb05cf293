// The load of a registered person into the vaccination window's person record (read
// by the CargarPersona service, shown here).
#include "FichaPersona.h"
#include "VentanaVacunacion.h"
#include "ui_frmUsuarios.h"

#include "frmUsuariosAyudas.h"

#include "AyudasVentana.h"
#include "CargaPersona.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Fechas.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "RutaDosis.h"
#include "ProductosDosis.h"
#include "UsuarioVacunacion.h"

#include <QHeaderView>
#include <array>

namespace vk {

namespace mu = ModUsrVacunacion;
using namespace usuarios;

// ------------------------------------------------------------------ load of a person

namespace {

// The window's place and insurer lists, as the load of a person fills them.
class ListasVentana final : public ListasPersona {
public:
    // Keeps a reference to the window's ui and owns none of the lists, so the object must not
    // outlive the window; TraerDatosUsuario makes it as a local for one load.
    explicit ListasVentana(Ui::frmUsuarios& ui) : ui_(ui) {}
    int eps(const QString& pais, const QString& regimen) override
    {
        return CargarEPS_SegunRegimen(pais, regimen, ui_.cmbEPS);
    }
    bool preguntar(const QString& texto) override { return pregunta(texto); }
    // The departments are read again just when the wanted name is not in the list, so loading
    // persons of the same department in a row reuses the entries. The match is on the full text.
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
    // The return value is counted on the list itself after the fill, so it tells the loader how
    // many entries the person can choose from; areas() works the same way.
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
        // CargarCombo takes the code column before the name column, the reverse of
        // CargarComboWHERE above. All are strings, so swapping them would still compile.
        CargarCombo(QStringLiteral("tblConglomerados"), QStringLiteral("strCod"), QStringLiteral("strNom"),
                    ui_.cmbConglomerado, elegir);
    }

private:
    Ui::frmUsuarios& ui_;
};

}  // namespace

// Resets what the load may leave untouched, lets CargarPersona read the person and fill the lists,
// and then branches on the resulting state. Only a loaded person goes on to mostrarPersona, the
// schedule evaluation and the copies on the other tabs; the other three states empty the boxes and
// return.
void FichaPersona::TraerDatosUsuario(const QString& numDoc, const QString& codTipoId)
{
    PacienteActual& p = reg_.paciente;
    // Emptying the window. The boxes every stored person fills are emptied only when
    // no person comes: laying a box's text out is most of the cost of this load.
    desmarcarOpciones({ui->optEsquema_0, ui->optEsquema_1});
    // The lists of localities, areas and insurers are left as they are until the
    // person's own are read: refilling a list with the entries it holds costs nearly
    // nothing, emptying it first would make every load build them again.
    // The dates and the age get their text once, where the person's is read.
    const auto sinPersona = [this] {
        // mostrarPersona writes each of these boxes on every load, with an empty text or a zero
        // where the person has no value. A box added here needs the same unconditional write
        // there, or the previous person's text would stay visible after a successful load.
        for (QLineEdit* c : {ui->txtNombre1, ui->txtNombre2, ui->txtApellido1, ui->txtApellido2, ui->txtDireccion,
                             ui->txtTelefono, ui->txtMesesEmb, ui->txtTrimestre, ui->txtFechaAct, ui->txtFechaIng,
                             ui->txtDia_Nac, ui->txtMes_Nac, ui->txtAno_Nac, ui->txtDia_FUM, ui->txtMes_FUM,
                             ui->txtAno_FUM, ui->txtEdad})
            ponerTexto(c, QString());
        for (QComboBox* l : {ui->cmbLocali, ui->cmbArea, ui->cmbEPS})
            vaciarLista(l);
    };
    // Hidden in advance because mostrarPersona shows it again just for a person with an age.
    ui->lbl_MediEdad->hide();
    // mostrarPersona selects a sex only for F or M, so without this a person with another value
    // would keep the sex of the one shown before.
    desmarcarOpciones({ui->optM, ui->optF});
    ui->optNO->setChecked(true);

    ListasVentana listas(*ui);
    // The lists are filled through listas during this call, which is why it comes before
    // mostrarPersona, where the person's names are selected in them.
    const PersonaCargada c = CargarPersona(numDoc, codTipoId, p, listas);
    switch (c.estado) {
    case PersonaCargada::Estado::Fallo:
        sinPersona();
        Mostrar_Error(c.ubicacionFallo);
        return;
    case PersonaCargada::Estado::NoRegistrada:
        sinPersona();
        // cmdEliminar_Click refuses to delete while this is false and sends the user to the search
        // instead.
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
    // Must come before the rest of the method, which reads the sex, the pregnancy, the document
    // number and the names back from the window and not from c.
    mostrarPersona(c);
    // Age group and adequate schedule, for the age at today only: a birth date that
    // gives none leaves the person without a group and both options unselected.
    if (c.edad) {
        const bool mujer = ui->optF->isChecked();
        // The pregnancy is an empty string for anyone not shown as a woman, and S or N for a
        // woman.
        const QString embarazo = !mujer ? QString() : ui->optSI->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        evaluarEsquemaAdecuado(*ui, p, c.edad->valor, c.edad->unidad, mujer ? QStringLiteral("F") : QStringLiteral("M"),
                               embarazo, numDoc);
    }
    // Vaccine list and the person's summaries on the other tabs
    mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
    const QString id = p.gCodTipoId + QLatin1Char(' ') + ui->txtDocIdentidad->text();
    // Empty names are joined too, so the parts A, empty, B, empty give A, two spaces, B and a
    // trailing space.
    const QString nombres = QStringList{ui->txtNombre1->text(), ui->txtNombre2->text(), ui->txtApellido1->text(),
                                        ui->txtApellido2->text()}
                                .join(QLatin1Char(' '));
    const QString edadTexto = c.edad ? QString::number(c.edad->valor) : QString();
    // Without a computed age the number stays empty, but the unit stored with the person is still
    // shown in the three labels below.
    const QString unidadTexto = textoUnidad(c.edad ? c.edad->unidad : c.unidadGuardada);
    const QString sexoTexto = c.sexo == QLatin1String("F") ? QStringLiteral("Femenino") : QStringLiteral("Masculino");
    // The values go by position: identification, full name, age, sex.
    v_.ponerCopias({id, nombres, edadTexto, sexoTexto});
    for (QLabel* l : {ui->lblMedi_Edad_R, ui->lblMedi_Edad_H, ui->lblMedi_Edad})
        l->setText(unidadTexto);
    v_.TraerContraI_Usr(c.numDoc);
    ui->cmdCopiarDpts->setEnabled(hayAbridorVacunacion(Companera::CopiaAplicaciones));
    v_.abrir(Companera::CargarCarnet);
}

// Copies the loaded person into the window. Most lists are touched only when a name came with the
// person, so an empty name does not disturb the current selection; the text boxes are mostly
// written without a condition.
void FichaPersona::mostrarPersona(const PersonaCargada& c)
{
    PacienteActual& p = reg_.paciente;
    // Identification, country, regime and insurer
    if (!c.tipoDoc.isEmpty())
        mostrarNombre(ui->cmbTipoDoc, c.tipoDoc);
    ponerTexto(ui->txtDocIdentidad, c.numDoc);
    // Remembered as the number before any edit: RepetirComprobaciones compares the box with it and
    // ActualizarDatosUsr sends it as the previous number. It is read back from the box because a
    // line edit may cut a text to its maximum length, which would otherwise look like a change.
    p.gNumDocAnt = ui->txtDocIdentidad->text();
    if (!c.pais.isEmpty()) {
        mostrarNombre(ui->cmbPais, c.pais);
        gAntPais = c.pais;
    }
    if (!c.regimen.isEmpty())
        mostrarNombre(ui->cmbTipoUsuario, c.regimen);
    else
        vaciarLista(ui->cmbEPS);
    // A missing value leaves the box as it is, while a present but empty one clears it.
    if (c.nomPadres)
        ponerTexto(ui->txtNomPadres, *c.nomPadres);
    if (c.observaciones && ui->txtObserva->toPlainText() != *c.observaciones)
        ui->txtObserva->setPlainText(*c.observaciones);
    if (!c.eps.isEmpty())
        mostrarNombre(ui->cmbEPS, c.eps);
    // Comes after the selection above so that it wins. With nothing selected, CamposRequeridosOK
    // demands an insurer before the next save.
    if (c.epsSinElegir)
        ui->cmbEPS->setCurrentIndex(-1);
    // Names and birth date
    ponerTexto(ui->txtNombre1, c.nombre1);
    ponerTexto(ui->txtApellido1, c.apellido1);
    ponerTexto(ui->txtNombre2, c.nombre2);
    ponerTexto(ui->txtApellido2, c.apellido2);
    // The parts are cut by position, year first, whatever the separators: 2019/04/07 gives 2019,
    // 04 and 07. An empty date gives three empty boxes.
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
    // The pregnancy is repeated in three other places of the window; index i of the three arrays
    // belongs to the same place, so their order must match.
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
    // Needs the sex option set above, since it is read from the button.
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
    // Overrides the area selected just above. TraerDatosUsuario does not empty this list
    // beforehand, so the entries of an earlier person could remain.
    if (!c.hayLocalidad)
        vaciarLista(ui->cmbArea);
    ponerTexto(ui->txtDireccion, c.direccion);
    ponerTexto(ui->txtTelefono, c.telefono);
    ponerTexto(ui->txtFechaAct, c.fechaAct);
    ponerTexto(ui->txtFechaIng, c.fechaIng);
    // Undoes the hiding that TraerDatosUsuario does for a person who is not registered.
    if (!c.fechaIng.isEmpty()) {
        ui->lblFechaIng->show();
        ui->txtFechaIng->show();
    }
    // Tests whether a value came at all, not whether the person is active; an inactive person also
    // gets the box shown, unchecked.
    if (c.activo) {
        ui->chk_UsrActivo->setChecked(*c.activo);
        ui->chk_UsrActivo->show();
    }
    if (!c.conglomerado.isEmpty())
        mostrarNombre(ui->cmbConglomerado, c.conglomerado);
    // These two codes come from the shared person record that was handed to CargarPersona, not
    // from c.
    elegirCodigo(ui->cmbEtnia, QString::number(p.gCodEtnia));
    elegirCodigo(ui->cmbGrupoPob, QString::number(p.gCodGrupoPob));
}

}  // namespace vk
