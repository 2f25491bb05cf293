/*
 * Keeps the coverage series of a municipality in one dialog: one row typed by hand, or a whole
 * year generated from its programming. The state modo_ drives it: 0 waits for a choice, 1 is
 * manual entry and 2 is generation, and the save button serves both working modes. As the lists
 * lose focus, their codes go into lugar_, codVacuna_, tipoApli_ and codGrupo_, and each choice
 * fills the lists that depend on it. Once the key is complete, buscarFila shows the stored row and
 * sets which buttons may be used. Saving and deleting first refresh the codes, then check the
 * input, then read the row again before writing.
 */
#include "frmCoberturas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Consultas.h"
#include "ErrorActual.h"
#include "Listas.h"
#include "Mensajes.h"
#include "MensajesCatalogos.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace vk {

namespace {

// Base title. The modes append their own suffix to it, and cmdCerrar_Click puts it back.
const QString kTitulo = QStringLiteral("Series cronológicas");

// The combo is created without a parent; the layout it is added to hands it to the frame, which
// then owns it. Its width follows a fixed count of characters, so long names do not stretch the
// window.
QComboBox* lista(const QString& nombre)
{
    auto* c = new QComboBox;
    c->setObjectName(nombre);
    c->setMinimumContentsLength(12);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

QLineEdit* caja(const QString& nombre, int largo)
{
    auto* e = new QLineEdit;
    e->setObjectName(nombre);
    e->setMaxLength(largo);
    return e;
}

// Auto default is turned off because a QDialog would otherwise let Enter in a text box press one
// of its buttons.
QPushButton* boton(const QString& nombre, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

// Code kept as item data behind the visible name; an empty string when nothing is selected.
QString codigoDe(const QComboBox* c)
{
    return c->currentIndex() < 0 ? QString() : c->currentData().toString();
}

}  // namespace

// Builds the window in mode 0. The handlers hang on loss of focus and not on a change of
// selection, so filling the lists from code does not set them off.
frmCoberturas::frmCoberturas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCoberturas"));
    setWindowTitle(kTitulo);
    auto* raiz = new QVBoxLayout(this);

    fraMpio = new QGroupBox;
    fraMpio->setObjectName(QStringLiteral("fraMpio"));
    auto* gm = new QGridLayout(fraMpio);
    cmbPais = lista(QStringLiteral("cmbPais"));
    cmbDepto = lista(QStringLiteral("cmbDepto"));
    cmbMpio = lista(QStringLiteral("cmbMpio"));
    txtAno = caja(QStringLiteral("txtAño"), 4);
    txtAno->setAlignment(Qt::AlignCenter);
    // Room for six digits plus a margin, although the box takes four; the maximum of 80 set next
    // still caps it.
    txtAno->setMinimumWidth(txtAno->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    txtAno->setMaximumWidth(80);
    gm->addWidget(new QLabel(QStringLiteral("País")), 0, 0);
    gm->addWidget(new QLabel(QStringLiteral("Departamento")), 0, 1);
    gm->addWidget(new QLabel(QStringLiteral("Municipio")), 0, 2);
    gm->addWidget(new QLabel(QStringLiteral("Año")), 0, 3);
    gm->addWidget(cmbPais, 1, 0);
    gm->addWidget(cmbDepto, 1, 1);
    gm->addWidget(cmbMpio, 1, 2);
    gm->addWidget(txtAno, 1, 3);
    raiz->addWidget(fraMpio);

    fraDatos = new QGroupBox;
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    auto* gd = new QGridLayout(fraDatos);
    cmbVac = lista(QStringLiteral("cmbVac"));
    cmbTipoApli = lista(QStringLiteral("cmbTipoApli"));
    cmbNumAplic = lista(QStringLiteral("cmbNumAplic"));
    cmbNumAplic->setMinimumContentsLength(4);
    cmbGrupoEdad = lista(QStringLiteral("cmbGrupoEdad"));
    txtPob = caja(QStringLiteral("txtPob"), 10);
    txtVac = caja(QStringLiteral("txtVac"), 10);
    txtCob = caja(QStringLiteral("txtCob"), 10);
    for (QLineEdit* e : {txtPob, txtVac, txtCob})
        e->setAlignment(Qt::AlignRight);
    // Read only because CalcularCobertura derives the value from the other two boxes; it is not
    // part of what is saved.
    txtCob->setReadOnly(true);
    QPalette azul = txtCob->palette();
    azul.setColor(QPalette::Text, QColor(0, 0, 192));
    txtCob->setPalette(azul);
    gd->addWidget(new QLabel(QStringLiteral("Vacuna")), 0, 0);
    gd->addWidget(new QLabel(QStringLiteral("Aplicación")), 0, 1);
    gd->addWidget(new QLabel(QStringLiteral("Nro.")), 0, 2);
    gd->addWidget(new QLabel(QStringLiteral("Grupo de Edad")), 0, 3);
    gd->addWidget(cmbVac, 1, 0);
    gd->addWidget(cmbTipoApli, 1, 1);
    gd->addWidget(cmbNumAplic, 1, 2);
    gd->addWidget(cmbGrupoEdad, 1, 3);
    gd->addWidget(new QLabel(QStringLiteral("Población")), 2, 0);
    gd->addWidget(new QLabel(QStringLiteral("Vacunados")), 2, 1);
    gd->addWidget(new QLabel(QStringLiteral("Cobertura")), 2, 2);
    gd->addWidget(txtPob, 3, 0);
    gd->addWidget(txtVac, 3, 1);
    gd->addWidget(txtCob, 3, 2);
    raiz->addWidget(fraDatos);

    auto* botones = new QHBoxLayout;
    cmdRegistrar = boton(QStringLiteral("cmdRegistrar"), QStringLiteral("&Registro manual"));
    cmdGenerar = boton(QStringLiteral("cmdGenerar"), QStringLiteral("&Generación automática"));
    cmdGrabar = boton(QStringLiteral("cmdGrabar"), QStringLiteral("&Grabar"));
    cmdEliminar = boton(QStringLiteral("cmdEliminar"), QStringLiteral("&Eliminar"));
    cmdCerrar = boton(QStringLiteral("cmdCerrar"), QStringLiteral("&Cerrar"));
    botones->addStretch(1);
    for (QPushButton* b : {cmdRegistrar, cmdGenerar, cmdGrabar, cmdEliminar, cmdCerrar})
        botones->addWidget(b);
    raiz->addLayout(botones);
    raiz->addStretch(1);

    // The year, the population and the vaccinated are whole numbers: digits only.
    for (QLineEdit* e : {txtAno, txtPob, txtVac})
        instalarSoloNumeros(e);
    const QList<QWidget*> conColor{cmbPais, cmbDepto, cmbMpio, txtAno, txtPob, txtVac};
    instalarColoresFoco(conColor, conColor);

    alPerderFoco(cmbPais, [this] { cmbPais_LostFocus(); });
    alPerderFoco(cmbDepto, [this] { cmbDepto_LostFocus(); });
    alPerderFoco(cmbMpio, [this] { cmbMpio_LostFocus(); });
    alPerderFoco(txtAno, [this] { txtAno_LostFocus(); });
    alPerderFoco(cmbVac, [this] { cmbVac_LostFocus(); });
    alPerderFoco(cmbTipoApli, [this] { cmbTipoApli_LostFocus(); });
    alPerderFoco(cmbGrupoEdad, [this] { cmbGrupoEdad_LostFocus(); });
    // Leaving either box recalculates the percentage, but only with both filled. With one empty
    // the old percentage is removed, as it would no longer match the figures on screen.
    for (QLineEdit* e : {txtPob, txtVac})
        alPerderFoco(e, [this] {
            if (!txtPob->text().isEmpty() && !txtVac->text().isEmpty())
                CalcularCobertura();
            else
                txtCob->clear();
        });
    connect(cmdRegistrar, &QPushButton::clicked, this, [this] { cmdRegistrar_Click(); });
    connect(cmdGenerar, &QPushButton::clicked, this, [this] { cmdGenerar_Click(); });
    connect(cmdGrabar, &QPushButton::clicked, this, [this] { cmdGrabar_Click(); });
    connect(cmdEliminar, &QPushButton::clicked, this, [this] { cmdEliminar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { cmdCerrar_Click(); });

    // Each call links just one pair, so the chain has to be declared from start to end in this
    // order. A new control needs the pair around it split in two.
    setTabOrder(cmdRegistrar, cmdGenerar);
    setTabOrder(cmdGenerar, cmdCerrar);
    setTabOrder(cmdCerrar, cmbPais);
    setTabOrder(cmbPais, cmbDepto);
    setTabOrder(cmbDepto, cmbMpio);
    setTabOrder(cmbMpio, txtAno);
    setTabOrder(txtAno, cmbVac);
    setTabOrder(cmbVac, cmbTipoApli);
    setTabOrder(cmbTipoApli, cmbNumAplic);
    setTabOrder(cmbNumAplic, cmbGrupoEdad);
    setTabOrder(cmbGrupoEdad, txtPob);
    setTabOrder(txtPob, txtVac);
    setTabOrder(txtVac, txtCob);
    setTabOrder(txtCob, cmdGrabar);
    setTabOrder(cmdGrabar, cmdEliminar);

    // Load: mode 0, the place frame disabled, the data frame hidden.
    fraMpio->setEnabled(false);
    fraDatos->hide();
    cmdGrabar->hide();
    cmdEliminar->hide();
    // Stays disabled until buscarFila finds a stored row that was not generated automatically.
    cmdEliminar->setEnabled(false);
    // Automatic generation is not offered from this window.
    cmdGenerar->setEnabled(false);
    // Countries are loaded here once; departments and municipalities wait until the list above
    // them is left.
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), cmbPais);
    CargarVacunas_Resumen();
}

// ------------------------------------------------------------------ modes

void frmCoberturas::cmdRegistrar_Click()
{
    modo_ = 1;
    // The suffix is added to the current title, which works because a mode is entered from mode 0,
    // where the title is the plain one. Entering twice without cmdCerrar_Click in between would
    // add it twice.
    setWindowTitle(windowTitle() + QStringLiteral(" - Registro manual"));
    AjustarFormulario();
}

void frmCoberturas::cmdGenerar_Click()
{
    modo_ = 2;
    setWindowTitle(windowTitle() + QStringLiteral(" - Generación automática"));
    AjustarFormulario();
}

void frmCoberturas::AjustarFormulario()
{
    // Expects modo_ to be set already, to 1 or 2. Generation needs just place and year, so the
    // data frame and the delete button belong to mode 1.
    fraDatos->setVisible(modo_ == 1);
    // One button does both jobs; cmdGrabar_Click looks at modo_ to tell them apart.
    cmdGrabar->setText(modo_ == 1 ? QStringLiteral("&Grabar") : QStringLiteral("&Generar"));
    cmdEliminar->setVisible(modo_ == 1);
    cmdGenerar->hide();
    cmdRegistrar->hide();
    cmdCerrar->setText(QStringLiteral("&Cancelar"));
    fraMpio->setEnabled(true);
    cmdGrabar->show();
    adjustSize();
    // Must come after the place frame is enabled, since Qt does not give focus to a disabled
    // widget.
    cmbPais->setFocus(Qt::OtherFocusReason);
}

void frmCoberturas::cmdCerrar_Click()
{
    // Two steps: in mode 1 or 2 the button goes back to mode 0 and leaves the dialog open, and
    // only in mode 0 does it close. It calls done() and not reject(), because reject() is
    // overridden to come back here and would recurse without end.
    if (modo_ == 0) {
        done(QDialog::Rejected);
        return;
    }
    modo_ = 0;
    setWindowTitle(kTitulo);
    cmdCerrar->setText(QStringLiteral("&Cerrar"));
    cmdGrabar->hide();
    cmdEliminar->hide();
    // The button comes back visible but still disabled, as the constructor left it.
    cmdGenerar->show();
    cmdRegistrar->show();
    fraDatos->hide();
    fraMpio->setEnabled(false);
    adjustSize();
}

void frmCoberturas::reject()
{
    // Escape and the window's close button both reach reject(), so they behave like the Cancel
    // button: inside a mode they leave the mode first, and a second press closes the dialog.
    cmdCerrar_Click();
}

// ------------------------------------------------------------------ lists

bool frmCoberturas::CargarVacunas_Resumen()
{
    // Offers the vaccines with at least one age group marked for the summary. The join gives one
    // row per marked group and GROUP BY folds them, so a vaccine with three such groups appears
    // once. The list is emptied first, so after a failed query it stays empty.
    cmbVac->clear();
    bool ok = false;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT tblVacunas.strNomVacuna, tblVacunas.strCodVacuna FROM tblVacunas "
                       "INNER JOIN tblGruposEdadXVac ON tblVacunas.strCodVacuna = tblGruposEdadXVac.strCodVacuna "
                       "WHERE tblGruposEdadXVac.logResumen = ? "
                       "GROUP BY tblVacunas.strNomVacuna, tblVacunas.strCodVacuna "
                       "ORDER BY tblVacunas.strNomVacuna, tblVacunas.strCodVacuna"),
        {true}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCoberturas_Prog(CargarVacunas_Resumen)"));
        return false;
    }
    for (const Fila& f : filas)
        cmbVac->addItem(f.texto(u"strNomVacuna"), f.texto(u"strCodVacuna"));
    // Qt selects the first item added to an empty combo. Going back to -1 makes the user choose,
    // and the checks for an empty text depend on it.
    cmbVac->setCurrentIndex(-1);
    return true;
}

bool frmCoberturas::CargarGruposEdad_Vac(const QString& codVacuna)
{
    // Same pattern as the vaccine list, narrowed to one vaccine: only its groups marked for the
    // summary are offered.
    cmbGrupoEdad->clear();
    bool ok = false;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT tblGruposEdad_Todos.strNomGrupoEdad, tblGruposEdad_Todos.strCodGrupoEdad "
                       "FROM tblGruposEdad_Todos INNER JOIN tblGruposEdadXVac "
                       "ON tblGruposEdad_Todos.strCodGrupoEdad = tblGruposEdadXVac.strCodGrupoEdad "
                       "WHERE tblGruposEdadXVac.logResumen = ? AND tblGruposEdadXVac.strCodVacuna = ? "
                       "GROUP BY tblGruposEdad_Todos.strNomGrupoEdad, tblGruposEdad_Todos.strCodGrupoEdad "
                       "ORDER BY tblGruposEdad_Todos.strNomGrupoEdad"),
        {true, codVacuna}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCoberturas(CargarGruposEdad)"));
        return false;
    }
    for (const Fila& f : filas)
        cmbGrupoEdad->addItem(f.texto(u"strNomGrupoEdad"), f.texto(u"strCodGrupoEdad"));
    cmbGrupoEdad->setCurrentIndex(-1);
    return true;
}

void frmCoberturas::cmbPais_LostFocus()
{
    if (cmbPais->currentText().isEmpty())
        return;
    // Set before the departments are loaded, as the query filters by it.
    lugar_.pais = codigoDe(cmbPais);
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), lugar_.pais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
    // The municipalities shown belonged to a department of the earlier list, so they go until a
    // department is chosen again.
    cmbMpio->clear();
}

void frmCoberturas::cmbDepto_LostFocus()
{
    if (cmbDepto->currentText().isEmpty())
        return;
    // The region comes back through the reference argument of the lookup; clearing it first keeps
    // the region of an earlier department from staying behind.
    lugar_.region.clear();
    lugar_.depto = TraerCodigoDeptoActual(lugar_.pais, lugar_.region, cmbDepto->currentText());
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), lugar_.pais}, {QStringLiteral("strCodDepto"), lugar_.depto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), cmbMpio);
}

void frmCoberturas::cmbMpio_LostFocus()
{
    if (cmbMpio->currentText().isEmpty())
        return;
    lugar_.subReg.clear();
    // The sub-region is the first argument here, whereas the region is the second one in
    // TraerCodigoDeptoActual. All are strings, so swapping them would still compile.
    lugar_.mpio = TraerCodigoMpioActual(lugar_.subReg, lugar_.pais, lugar_.depto, cmbMpio->currentText());
}

void frmCoberturas::txtAno_LostFocus()
{
    const QString ano = txtAno->text();
    // An empty year may be left without a message; comprobar asks for it when saving.
    if (ano.isEmpty())
        return;
    QString texto;
    if (ano.size() < 4)
        texto = QStringLiteral("El año debe contener cuatro dígitos");
    else if (modo_ == 1 && ano.toInt() >= QDate::currentDate().year())
        texto = QStringLiteral("El año debe ser menor que el actual");
    if (!texto.isEmpty()) {
        MsgBox(texto, Icono::Critico);
        txtAno->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Changing the year under an already complete key must bring up the row of the new year. The
    // place is checked by buscarFila itself.
    if (modo_ == 1 && !cmbVac->currentText().isEmpty() && !cmbTipoApli->currentText().isEmpty() &&
        !cmbNumAplic->currentText().isEmpty() && !cmbGrupoEdad->currentText().isEmpty())
        buscarFila();
}

void frmCoberturas::cmbVac_LostFocus()
{
    if (cmbVac->currentText().isEmpty())
        return;
    const QString antes = codVacuna_;
    codVacuna_ = codigoDe(cmbVac);
    // Passing through the list without changing the vaccine keeps the type, number and group
    // already chosen. An empty type list forces the load even for the same vaccine.
    if (codVacuna_ == antes && cmbTipoApli->count() > 0)
        return;
    CargarGruposEdad_Vac(codVacuna_);
    CargarTiposAplicacionConEsquema(codVacuna_, cmbTipoApli);
    cmbTipoApli->setCurrentIndex(-1);
    // The numbers depend on vaccine and type. Emptying them also makes cmbTipoApli_LostFocus load
    // them again when the new vaccine is given the same type letter as before.
    cmbNumAplic->clear();
}

void frmCoberturas::cmbTipoApli_LostFocus()
{
    if (cmbTipoApli->currentText().isEmpty())
        return;
    const QString t = cmbTipoApli->currentText();
    const QString antes = tipoApli_;
    // The stored type is one letter, normally the first of the text. R.NACIDO needs its own case:
    // its first letter would give "R", the code of a booster, while it is stored as "A".
    tipoApli_ = t == QLatin1String("R.NACIDO") ? QStringLiteral("A") : t.left(1);
    if (tipoApli_ == antes && cmbNumAplic->count() > 0)
        return;
    CargarNumerosAplicacionConEsquema(codVacuna_, tipoApli_, cmbNumAplic);
    cmbNumAplic->setCurrentIndex(-1);
}

void frmCoberturas::cmbGrupoEdad_LostFocus()
{
    if (cmbGrupoEdad->currentText().isEmpty())
        return;
    codGrupo_ = codigoDe(cmbGrupoEdad);
    // The group is the last part of the key in tab order, so the row is looked up here once a
    // number is chosen.
    if (!cmbNumAplic->currentText().isEmpty())
        buscarFila();
}

// The codes of what the lists show now: an action taken by its shortcut finds
// the same codes as one taken after leaving the lists.
void frmCoberturas::actualizarCodigos()
{
    // The order matters: the department lookup uses the country code and the municipality lookup
    // uses the department code. An empty list leaves its old code in place, so callers run
    // comprobar afterwards, which refuses empty lists.
    if (!cmbPais->currentText().isEmpty())
        lugar_.pais = codigoDe(cmbPais);
    if (!cmbDepto->currentText().isEmpty()) {
        QString region;
        lugar_.depto = TraerCodigoDeptoActual(lugar_.pais, region, cmbDepto->currentText());
        lugar_.region = region;
    }
    if (!cmbMpio->currentText().isEmpty()) {
        QString subReg;
        lugar_.mpio = TraerCodigoMpioActual(subReg, lugar_.pais, lugar_.depto, cmbMpio->currentText());
        lugar_.subReg = subReg;
    }
    if (!cmbVac->currentText().isEmpty())
        codVacuna_ = codigoDe(cmbVac);
    if (!cmbTipoApli->currentText().isEmpty()) {
        const QString t = cmbTipoApli->currentText();
        tipoApli_ = t == QLatin1String("R.NACIDO") ? QStringLiteral("A") : t.left(1);
    }
    if (!cmbGrupoEdad->currentText().isEmpty())
        codGrupo_ = codigoDe(cmbGrupoEdad);
}

ClaveCobertura frmCoberturas::clave() const
{
    // Year and number are read straight from the controls, but the other parts come from the
    // stored codes, so those must be up to date before the call. The values are matched to the
    // struct by position; five place codes plus year, vaccine, type, number and group make the ten
    // key columns.
    return ClaveCobertura{lugar_,    txtAno->text(), codVacuna_, tipoApli_, cmbNumAplic->currentText().toInt(),
                          codGrupo_};
}

// ------------------------------------------------------------------ the row

void frmCoberturas::buscarFila()
{
    // An incomplete key is not an error here: the search just does not happen and the boxes stay
    // as they are.
    for (const QComboBox* c : {cmbPais, cmbDepto, cmbMpio, cmbVac, cmbTipoApli, cmbNumAplic, cmbGrupoEdad})
        if (c->currentText().isEmpty())
            return;
    if (txtAno->text().isEmpty())
        return;
    bool ok = false;
    const auto fila = LeerCobertura(clave(), &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCoberturas_Prog(Existe_Cobertura)"));
        return;
    }
    if (fila) {
        txtPob->setText(QString::number(fila->poblacion));
        txtVac->setText(QString::number(fila->vacunados));
        CalcularCobertura();
        // A generated row is shown but can be neither saved over nor deleted from this window.
        cmdGrabar->setEnabled(!fila->automatico);
        cmdEliminar->setEnabled(!fila->automatico);
        txtPob->setFocus(Qt::OtherFocusReason);
    } else {
        txtPob->clear();
        txtVac->clear();
        txtCob->clear();
        // Enabled again because a generated row shown earlier may have disabled it. With no stored
        // row there is nothing to delete.
        cmdGrabar->setEnabled(true);
        cmdEliminar->setEnabled(false);
    }
}

void frmCoberturas::CalcularCobertura()
{
    const double pob = txtPob->text().toDouble();
    // Avoids dividing by zero; an empty or zero population shows a coverage of 0.
    if (pob <= 0) {
        txtCob->setText(QStringLiteral("0"));
        return;
    }
    // Percentage rounded to two decimals: 2 of 3 gives 6666.67, rounded to 6667 and then 66.67. It
    // is not capped, so 150 vaccinated in a population of 100 shows 150.
    const double cob = std::nearbyint(txtVac->text().toDouble() / pob * 100.0 * 100.0) / 100.0;
    QString s = QString::number(cob, 'f', 2);
    // Drops trailing zeros and a bare point: 45 of 120 goes from "37.50" to "37.5", and a full
    // coverage from "100.00" to "100". The test for a point stops the loop there; without it "100"
    // would shrink to "1". QString::number writes a point whatever the system locale.
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    txtCob->setText(s);
}

void frmCoberturas::LimpiarDatos()
{
    // Clears the data of the row but keeps place and year, so the next row of the same
    // municipality can be typed at once. The buttons return to the state of a key with no stored
    // row.
    cmdEliminar->setEnabled(false);
    cmdGrabar->setEnabled(true);
    txtPob->clear();
    txtVac->clear();
    txtCob->clear();
    CargarVacunas_Resumen();
    cmbTipoApli->clear();
    cmbNumAplic->clear();
    cmbGrupoEdad->clear();
    // The codes go together with the lists; a vaccine code left here would still be part of what
    // clave() returns.
    codVacuna_.clear();
    tipoApli_.clear();
    codGrupo_.clear();
}

bool frmCoberturas::comprobar()
{
    const bool m1 = modo_ == 1;
    // The entries ending in m1 are required only in manual entry. In mode 2 the data frame is
    // hidden, so asking for its boxes would block every generation.
    if (!RequeridosCompletos({
            {cmbPais, cmbPais->currentText().isEmpty(), QStringLiteral("Debe seleccionar el país")},
            {cmbDepto, cmbDepto->currentText().isEmpty(), QStringLiteral("Debe seleccionar el departamento")},
            {cmbMpio, cmbMpio->currentText().isEmpty(), QStringLiteral("Debe seleccionar el municipio")},
            {txtAno, txtAno->text().isEmpty(), QStringLiteral("Debe suministrar el año")},
            {cmbVac, cmbVac->currentText().isEmpty(), QStringLiteral("Debe seleccionar la vacuna"), m1},
            {cmbTipoApli, cmbTipoApli->currentText().isEmpty(),
             QStringLiteral("Debe seleccionar el tipo de aplicación"), m1},
            {cmbNumAplic, cmbNumAplic->currentText().isEmpty(),
             QStringLiteral("Debe seleccionar el número de aplicación"), m1},
            {cmbGrupoEdad, cmbGrupoEdad->currentText().isEmpty(), QStringLiteral("Debe seleccionar el grupo de edad"),
             m1},
            {txtPob, txtPob->text().isEmpty(), QStringLiteral("Debe suministrar la población"), m1},
            {txtVac, txtVac->text().isEmpty(), QStringLiteral("Debe suministrar los vacunados"), m1},
        }))
        return false;
    // The year typed but never left gets the year box's own checks.
    const QString ano = txtAno->text();
    // Same limits as in txtAno_LostFocus; a change to one has to be made in the other.
    QString texto;
    if (ano.size() < 4)
        texto = QStringLiteral("El año debe contener cuatro dígitos");
    else if (modo_ == 1 && ano.toInt() >= QDate::currentDate().year())
        texto = QStringLiteral("El año debe ser menor que el actual");
    if (!texto.isEmpty()) {
        MsgBox(texto, Icono::Critico);
        txtAno->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmCoberturas::cmdGrabar_Click()
{
    // Comes first so that the key is built from what the lists show now.
    actualizarCodigos();
    if (!comprobar())
        return;
    // The year is cleared whatever the outcome, even if the user declines or the generation fails,
    // leaving the window ready for another year of the same municipality.
    if (modo_ == 2) {
        Generar_Automatica();
        txtAno->clear();
        txtAno->setFocus(Qt::OtherFocusReason);
        return;
    }
    bool ok = false;
    // Read again at this moment because the key may have changed since the last search. The answer
    // also decides between insert and update.
    const auto fila = LeerCobertura(clave(), &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCoberturas_Prog(Existe_Cobertura)"));
        return;
    }
    if (fila && fila->automatico) {
        // A generated row is not changed here.
        buscarFila();
        return;
    }
    const int opcion = fila ? kOpcionModificar : kOpcionIngresar;
    // The boxes take ten digits, up to 9999999999, which does not fit in a 32-bit int; hence
    // toLongLong.
    if (!EscribirCobertura(clave(), txtPob->text().toLongLong(), txtVac->text().toLongLong(), opcion)) {
        Mostrar_Error(QStringLiteral("frmCoberturas_Prog(Actualizar_Cobertura)"));
        return;
    }
    MostrarMensajeActualizacion(opcion);
    LimpiarDatos();
    cmbVac->setFocus(Qt::OtherFocusReason);
}

void frmCoberturas::cmdEliminar_Click()
{
    actualizarCodigos();
    // In manual entry this also asks for population and vaccinated, which are filled when a stored
    // row has been found.
    if (!comprobar())
        return;
    bool ok = false;
    const auto fila = LeerCobertura(clave(), &ok);
    if (ok && fila && fila->automatico) {
        buscarFila();
        return;
    }
    // Any answer other than Yes leaves the row untouched.
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar este registro de cobertura ?"), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    // The key names the row to delete, so the two figures are passed as 0.
    if (!EscribirCobertura(clave(), 0, 0, kOpcionEliminar)) {
        Mostrar_Error(QStringLiteral("frmCoberturas_Prog(Actualizar_Cobertura)"));
        return;
    }
    MostrarMensajeActualizacion(kOpcionEliminar);
    LimpiarDatos();
}

// ------------------------------------------------------------------ automatic series

void frmCoberturas::Generar_Automatica()
{
    const QString ubicacion = QStringLiteral("frmCoberturas(Generar_Automatica)");
    actualizarCodigos();
    const QString ano = txtAno->text();
    bool ok = false;
    // An existing series needs the user's consent before it is replaced. Without one, the official
    // programming is checked first, so that a year with nothing to build from is refused before
    // the generation starts.
    const bool hay = ExisteSerie(lugar_.pais, lugar_.depto, lugar_.mpio, ano, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    bool borrar = false;
    if (hay) {
        if (MsgBox(QStringLiteral("Este año ya tiene cobertura calculada, desea recalcularla ?"), Icono::Ninguno,
                   Botones::SiNo) != Respuesta::Si)
            return;
        // Only a flag: the old series is deleted inside GenerarSerie, in the same transaction as
        // the new one, so a failed recalculation does not lose it.
        borrar = true;
    } else {
        const bool programada = ExisteProgramacionOficial(lugar_.pais, lugar_.depto, lugar_.mpio, ano, &ok);
        if (!ok) {
            Mostrar_Error(ubicacion);
            return;
        }
        if (!programada) {
            MsgBox(QStringLiteral("No existe PROGRAMACION en este año. No es posible realizar el proceso."),
                   Icono::Critico);
            return;
        }
    }
    // Each result has its own case and there is no default, so a compiler with switch warnings on
    // can point out a new value of ResultadoSerie that is not handled here.
    switch (GenerarSerie(lugar_.pais, lugar_.depto, lugar_.mpio, ano, borrar)) {
    case ResultadoSerie::Exitosa:
        MsgBox(QStringLiteral("Generación automática de cobertura exitosa"), Icono::Informacion);
        break;
    case ResultadoSerie::SinPoblacion:
        MsgBox(QStringLiteral("No existe poblacion con estos criterios"), Icono::Informacion);
        break;
    case ResultadoSerie::SinVacunados:
        MsgBox(QStringLiteral("No existen vacunados con estos criterios"), Icono::Informacion);
        break;
    case ResultadoSerie::Fallida:
        Mostrar_Error(ubicacion);
        break;
    }
}

}  // namespace vk
