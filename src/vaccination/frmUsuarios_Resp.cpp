/*
 * Edits the responsible adult of one person, stored as a record keyed by the person's document
 * type and number. Opening clears the form and then copies in the record, if there is one. Saving
 * takes the codes behind the three lists, checks the required fields, asks, and updates or inserts
 * depending on whether a record exists at that moment. The lists show names while the database
 * takes codes, so the focus handlers copy the selected code into the members that the save sends.
 * The person is held by reference and must outlive the window.
 */
#include "frmUsuarios_Resp.h"
#include "ui_frmUsuarios_Resp.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "RegistroVacunacion.h"
#include "Transacciones.h"
#include "procedimientos/Procedimientos.h"

#include <QKeyEvent>

namespace vk {

namespace {

// Names: upper case; the bar, the comma and the accented vowels refused, and the
// blank too where `sinBlanco`.
class FiltroNombre : public QObject {
public:
    // The box is the filter's parent and deletes it, which is why callers create one with new and
    // keep no pointer.
    FiltroNombre(QLineEdit* caja, bool sinBlanco) : QObject(caja), sinBlanco_(sinBlanco) { caja->installEventFilter(this); }

protected:
    // Returning true swallows the key and false lets the box handle it. Only key presses are
    // examined, so text set by the program, such as a loaded record, stays as it is.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Arrows carry no text, and Backspace (8), Tab (9) and Enter (13) are below 32; they must
        // pass or the box could not be edited or left.
        if (k->text().isEmpty() || k->text().at(0).unicode() < 32)
            return false;
        const QChar c = k->text().at(0);
        if (c == QLatin1Char('|') || c == QLatin1Char(',') || (sinBlanco_ && c == QLatin1Char(' ')) ||
            QStringLiteral("áéíóúÁÉÍÓÚ").contains(c))
            return true;
        // The small letter is replaced by a new key press with the capital. That press comes
        // through this filter again: for ñ the second pass sees Ñ, which is not lower case, and
        // lets it reach the box.
        if (c.isLower()) {
            QKeyEvent mayuscula(QEvent::KeyPress, k->key(), k->modifiers(), k->text().toUpper());
            QCoreApplication::sendEvent(o, &mayuscula);
            return true;
        }
        return false;
    }

private:
    bool sinBlanco_;
};

}  // namespace

frmUsuarios_Resp::frmUsuarios_Resp(const PacienteActual& persona, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmUsuarios_Resp>()), persona_(persona)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->fraUsuario->setEnabled(false);
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmUsuarios_Resp::cmdGrabar_Click);
    connect(ui->cmdNuevo, &QPushButton::clicked, this, &frmUsuarios_Resp::cmdNuevo_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // Delete does nothing, so Esc does nothing either.
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [] {});
    instalarSoloNumeros(ui->txtDocIdentidad_Resp);
    // The first name and first surname refuse blanks; the second ones accept them, so "DE LA CRUZ"
    // can be typed there.
    new FiltroNombre(ui->txtNombre1_Resp, true);
    new FiltroNombre(ui->txtApellido1_Resp, true);
    new FiltroNombre(ui->txtNombre2_Resp, false);
    new FiltroNombre(ui->txtApellido2_Resp, false);
    alPerderFoco(ui->cmbTipoDoc_Resp, [this] { cmbTipoDoc_Resp_LostFocus(); });
    alPerderFoco(ui->cmbVinculo, [this] { cmbVinculo_LostFocus(); });
    alPerderFoco(ui->cmbEtnia, [this] { cmbEtnia_LostFocus(); });

    ui->txtDoc_Usr->setText(persona_.gCodTipoId + QLatin1Char('-') + persona_.txtDocIdentidad);
    ui->txtNom_Usr->setText(persona_.txtApellido1 + QLatin1Char(' ') + persona_.txtApellido2 + QLatin1Char(' ') +
                            persona_.txtNombre1 + QLatin1Char(' ') + persona_.txtNombre2);
    // This must come before the record is read, because it fills the lists in which the recorded
    // values are then selected. It also leaves the form ready when there is no record.
    Limpiar_campos();
    bool ok = true;
    // The joins bring the names of the relationship and the ethnic group, by which the lists are
    // searched below. Being inner joins, they return the record just when both codes exist in
    // their tables.
    const std::optional<Fila> f = gConexion.primeraFila(
        QStringLiteral("SELECT tblUsuarios_Resp.strCodTipoId_Resp AS TipoDoc, tblUsuarios_Resp.strNumDoc_Resp AS NumDoc,"
                       " tblUsuarios_Resp.strNombre1_Resp, tblUsuarios_Resp.strNombre2_Resp,"
                       " tblUsuarios_Resp.strApellido1_Resp, tblUsuarios_Resp.strApellido2_Resp,"
                       " tblTiposParentesco.strNomParentesco, tblUsuarios_Resp.strEmail, tblEtnias.strNomEtnia,"
                       " tblUsuarios_Resp.logDesplazado"
                       " FROM (tblUsuarios_Resp INNER JOIN tblTiposParentesco ON tblUsuarios_Resp.strCodParentesco ="
                       " tblTiposParentesco.strCodParentesco) INNER JOIN tblEtnias ON tblUsuarios_Resp.strEtnia ="
                       " tblEtnias.strCodEtnia WHERE tblUsuarios_Resp.strCodTipoId = ? AND tblUsuarios_Resp.strNumDoc = ?"),
        {persona_.gCodTipoId, persona_.txtDocIdentidad}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios_Resp(Form_Load)"));
        return;
    }
    // No record is the normal case for a person whose responsible adult was never entered: the
    // cleared form stays.
    if (!f)
        return;
    // findText() gives -1 for a name that is not in the list, which leaves nothing selected.
    ui->cmbVinculo->setCurrentIndex(ui->cmbVinculo->findText(f->texto(u"strNomParentesco")));
    // The type is read as a code, so it is stored directly and needs no call to its focus handler.
    codTipoDoc_ = f->texto(u"TipoDoc");
    elegirCodigo(ui->cmbTipoDoc_Resp, codTipoDoc_);
    ui->txtDocIdentidad_Resp->setText(f->texto(u"NumDoc"));
    ui->txtNombre1_Resp->setText(f->texto(u"strNombre1_Resp"));
    ui->txtNombre2_Resp->setText(f->texto(u"strNombre2_Resp"));
    ui->txtApellido1_Resp->setText(f->texto(u"strApellido1_Resp"));
    ui->txtApellido2_Resp->setText(f->texto(u"strApellido2_Resp"));
    ui->txtEmail->setText(f->texto(u"strEmail"));
    ui->cmbEtnia->setCurrentIndex(ui->cmbEtnia->findText(f->texto(u"strNomEtnia")));
    (f->logico(u"logDesplazado") ? ui->optDesplazado_1 : ui->optDesplazado_0)->setChecked(true);
    // Selecting an item from code moves no focus, so the handlers are called by hand to fill the
    // two codes.
    cmbVinculo_LostFocus();
    cmbEtnia_LostFocus();
}

frmUsuarios_Resp::~frmUsuarios_Resp() = default;

void frmUsuarios_Resp::keyPressEvent(QKeyEvent* e)
{
    // Esc presses the delete button, which does nothing.
    if (e->key() == Qt::Key_Escape) {
        // Accepting the key keeps QDialog from closing the window on Esc and losing what was
        // typed.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Reloads the lists and puts the fields back to their starting values, both at opening and for the
// new button. It does not touch the stored record: saving afterwards still updates that record if
// the person has one.
void frmUsuarios_Resp::Limpiar_campos()
{
    CargarCombo(QStringLiteral("tblTiposParentesco"), QStringLiteral("strCodParentesco"), QStringLiteral("strNomParentesco"),
                ui->cmbVinculo);
    // A responsible adult is not a minor: the minors' types are not offered.
    CargarCombo(QStringLiteral("tblTiposIdentificacion"), QStringLiteral("strCodTipoId"), QStringLiteral("strDescripcion"),
                ui->cmbTipoDoc_Resp);
    // The types are found by their exact description, so these texts must match
    // tblTiposIdentificacion letter for letter. A description that is absent is skipped.
    for (const char* excluido : {"CERTIFICADO NACIDO VIVO", "REGISTRO CIVIL", "NUMERO UNICO DE IDENTIFICACION",
                                 "MENOR SIN IDENTIFICACION"}) {
        // The position is looked up again for each type because every removal shifts the items
        // after it.
        const int i = ui->cmbTipoDoc_Resp->findText(QLatin1String(excluido));
        if (i >= 0)
            ui->cmbTipoDoc_Resp->removeItem(i);
    }
    // No type is proposed, so the user has to choose one before the save goes through.
    ui->cmbTipoDoc_Resp->setCurrentIndex(-1);
    CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"), ui->cmbEtnia);
    for (QLineEdit* c : {ui->txtDocIdentidad_Resp, ui->txtNombre1_Resp, ui->txtNombre2_Resp, ui->txtApellido1_Resp,
                         ui->txtApellido2_Resp, ui->txtEmail})
        c->clear();
    ui->optDesplazado_0->setChecked(true);
    ui->cmbEtnia->setCurrentIndex(ui->cmbEtnia->findText(QStringLiteral("OTRAS ETNIAS")));
    // Set without asking the list. The focus handler and the save replace it with the selected
    // item's code, or with 0 when nothing is selected.
    codEtnia_ = 6;
    ui->cmbVinculo->setFocus(Qt::OtherFocusReason);
}

void frmUsuarios_Resp::cmdNuevo_Click()
{
    Limpiar_campos();
}

void frmUsuarios_Resp::cmbTipoDoc_Resp_LostFocus()
{
    // With nothing selected the earlier code is kept; the save checks the list's text before that
    // code could be used.
    if (ui->cmbTipoDoc_Resp->currentIndex() >= 0)
        codTipoDoc_ = ui->cmbTipoDoc_Resp->currentData().toString();
}

void frmUsuarios_Resp::cmbVinculo_LostFocus()
{
    if (ui->cmbVinculo->currentIndex() >= 0)
        codVinculo_ = ui->cmbVinculo->currentData().toString();
}

void frmUsuarios_Resp::cmbEtnia_LostFocus()
{
    // Unlike the other two handlers, this one drops the earlier code: no selection, or a code that
    // is not a number, gives 0.
    codEtnia_ = ui->cmbEtnia->currentIndex() >= 0 ? ui->cmbEtnia->currentData().toInt() : 0;
}

void frmUsuarios_Resp::cmdGrabar_Click()
{
    // The codes come from what the lists show now (Enter fires no focus change).
    cmbTipoDoc_Resp_LostFocus();
    cmbVinculo_LostFocus();
    cmbEtnia_LostFocus();
    // The rules are evaluated together, as the form stands now, and their order is the order of
    // the messages. A null widget means that there is no single field to focus.
    const struct {
        bool falla;
        const char* texto;
        QWidget* foco;
    } reglas[] = {
        {ui->cmbVinculo->currentText().isEmpty(), "Debe seleccionar el vínculo", ui->cmbVinculo},
        {ui->cmbTipoDoc_Resp->currentText().isEmpty(), "Debe seleccionar el tipo de Documento del responsable",
         ui->cmbTipoDoc_Resp},
        {ui->txtDocIdentidad_Resp->text().isEmpty(),
         "Debe suministrar el numero del documento de identidad del responsable", ui->txtDocIdentidad_Resp},
        {ui->txtNombre1_Resp->text().isEmpty(), "Debe suministrar el primer nombre del responsable", ui->txtNombre1_Resp},
        {ui->txtApellido1_Resp->text().isEmpty(), "Debe suministrar el primer apellido del responsable",
         ui->txtApellido1_Resp},
        {ui->cmbEtnia->currentText().isEmpty(), "Debe seleccionar la etnia", ui->cmbEtnia},
        {!ui->optDesplazado_0->isChecked() && !ui->optDesplazado_1->isChecked(),
         "Debe identificar si el responsable es desplazado o no", nullptr},
    };
    // Stops at the first rule that fails: with the relationship and the document number both
    // empty, only the relationship is asked for.
    for (const auto& r : reglas)
        if (r.falla) {
            MsgBox(QString::fromUtf8(r.texto), Icono::Critico);
            if (r.foco)
                r.foco->setFocus(Qt::OtherFocusReason);
            return;
        }
    if (MsgBox(QStringLiteral("Está seguro de grabar los datos del responsable ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    bool ok = true;
    // Counted at saving time rather than remembered from the opening, so a second save in the same
    // window updates the record that the first one inserted.
    const QVariant hay = gConexion.escalar(
        QStringLiteral("SELECT COUNT(*) FROM tblUsuarios_Resp WHERE strCodTipoId = ? AND strNumDoc = ?"),
        {persona_.gCodTipoId, persona_.txtDocIdentidad}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios_Resp(cmdGrabar_Click)"));
        return;
    }
    const bool modificar = hay.toLongLong() > 0;
    if (!Ejecutar_Actualizacion(modificar))
        return;
    // Reached only after a successful write, so a failed save leaves no entry in the log.
    AdicionarTransaccion_Usr(gNombreUsuario, (modificar ? QStringLiteral("Actualizó datos del responsable del usuario")
                                                        : QStringLiteral("Ingresó datos del responsable del usuario")) +
                                                 persona_.gCodTipoId + QLatin1Char(' ') + persona_.txtDocIdentidad);
    MsgBox(QStringLiteral("Transacción exitosa"), Icono::Informacion);
}

bool frmUsuarios_Resp::Ejecutar_Actualizacion(bool modificar)
{
    // One call serves both cases because the two procedures have the same parameters in the same
    // order; a parameter added to one must be added to the other.
    const auto llamada = modificar ? &sp_Modificar_Resp : &sp_Ingresar_Resp;
    // The second names and the e-mail may go out empty, since the checks before saving do not ask
    // for them.
    if (!llamada(persona_.gCodTipoId, persona_.txtDocIdentidad, codTipoDoc_, ui->txtDocIdentidad_Resp->text(),
                 ui->txtNombre1_Resp->text(), ui->txtNombre2_Resp->text(), ui->txtApellido1_Resp->text(),
                 ui->txtApellido2_Resp->text(), codVinculo_, ui->txtEmail->text(), codEtnia_,
                 ui->optDesplazado_1->isChecked())) {
        Mostrar_Error(QStringLiteral("frmUsuarios_Resp(Ejecutar_Actualizacion)"));
        return false;
    }
    return true;
}

}  // namespace vk
