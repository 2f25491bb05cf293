/*
 * Runs the dialog that lists procedure records for the chosen place, institution, regime, insurer
 * and date, takes new data for them and sends the lot to Aplicar. Leaving a list or a date box
 * stores its choice and may call Cargar_Grid, which lists once enough choices are filled in and
 * keeps both the records and the selection they belong to. Typed data stay in the grid cells until
 * cmdActualizar_Click copies them over the kept records. That method first compares the selection
 * on screen with the kept one, so data are not written against a listing made for other choices.
 * Keys and focus changes of the date boxes, the grid and its overlaid editor come in through
 * eventFilter.
 */
#include "frmAjusteRips.h"
#include "ui_frmAjusteRips.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "DescriptoresCatalogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Permisos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

namespace vk {

namespace {

using namespace AjusteRips;

// Names the permission asked for at load and again before writing; both questions must use the
// same key to agree.
const QString kOpcionMenu = QStringLiteral("mnuAjustesRips");
const QString kUbicacionActualizar = QStringLiteral("frmAjustarRips(cmdActualizar_Click)");
const QString kMensajeNit = QStringLiteral("Para ajustar Rips Procedimientos de esta prestadora debe actualizar el NIT.") +
                            QLatin1Char('\n') +
                            QStringLiteral("Tablas/Seguridad Social/Instituciones Prestadoras de Servicios de Salud");

// Widths of the cleared grid's columns, in twips: what each column needs at least.
const int kAnchos[] = {200, 2000, 2000, 1000, 2000, 1200, 1200, 2000, 1500, 800, 800, 1500, 10, 10};

// The longest datum a cell takes: the columns' sizes.
constexpr int kLargoFactura = 20;
constexpr int kLargoValor = 15;

// Accepts exactly one ASCII digit. QChar::isDigit would also take digits of other scripts, and an
// empty text gives false.
bool esDigito(const QString& t)
{
    return t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
}

}  // namespace

frmAjusteRips::frmAjusteRips(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmAjusteRips>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    const QList<QComboBox*> listas{ui->cmbPais, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, ui->cmbRegimen, ui->cmbAdmin};
    for (QComboBox* l : listas) {
        // Keeps a long institution or insurer name from widening the combo box and the dialog with
        // it.
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->setMinimumContentsLength(24);
    }
    instalarColoresFoco({ui->cmbPais, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, ui->cmbRegimen, ui->cmbAdmin, ui->txtNumFac},
                        {ui->cmbPais, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, ui->cmbRegimen, ui->cmbAdmin, ui->txtNumFac});
    // The choices take effect when the focus leaves a list, not while the user moves through its
    // items, so a query does not run at each step. The institution list also has work to do on
    // taking the focus: it is filled then.
    alPerderFoco(ui->cmbPais, [this] { cmbPais_LostFocus(); });
    alPerderFoco(ui->cmbDepto, [this] { cmbDepto_LostFocus(); });
    alPerderFoco(ui->cmbMpio, [this] { cmbMpio_LostFocus(); });
    alTomarFoco(ui->cmbIPS, [this] { cmbIPS_GotFocus(); });
    alPerderFoco(ui->cmbIPS, [this] { cmbIPS_LostFocus(); });
    alPerderFoco(ui->cmbRegimen, [this] { cmbRegimen_LostFocus(); });
    alPerderFoco(ui->cmbAdmin, [this] { cmbAdmin_LostFocus(); });

    // The date: digits and the minus sign; centred bold text.
    QFont negrita = ui->txtDia_Ini->font();
    negrita.setBold(true);
    const QList<QPair<QLineEdit*, int>> fechas{{ui->txtDia_Ini, 2}, {ui->txtMes_Ini, 2}, {ui->txtAno_Ini, 4}};
    for (const auto& par : fechas) {
        // Plain copies: clang before 16 cannot capture a structured binding.
        QLineEdit* caja = par.first;
        const int largo = par.second;
        caja->setMaxLength(largo);
        caja->setAlignment(Qt::AlignCenter);
        caja->setFont(negrita);
        // Leaves room for two characters more than the limit: four zeros' width for the day and
        // month, six for the year, plus 12 pixels.
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QString(largo + 2, QLatin1Char('0'))) + 12);
        caja->installEventFilter(this);
        alTomarFoco(caja, [caja] { SeleccionarTexto(caja); });
        // A new text in a refused box is a new answer.
        connect(caja, &QLineEdit::textEdited, this, [this, caja] {
            if (rechazada_ == caja)
                rechazada_ = nullptr;
        });
    }
    ui->txtNumFac->setMaxLength(kLargoFactura);
    ui->txtNumFac->setAlignment(Qt::AlignCenter);
    ui->txtNumFac->setMinimumWidth(ui->txtNumFac->fontMetrics().horizontalAdvance(QString(kLargoFactura, QLatin1Char('0'))) + 12);

    // The grid: column 0 selects the row, column 1 takes the typed datum through
    // the editor laid over it; the previous value and number go unseen.
    QTableWidget* g = ui->grdProcedim;
    g->setColumnCount(NumColumnas);
    // The table's own editing is off so that a typed digit reaches teclaGrid, which opens txtDato
    // in its place.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->verticalHeader()->setVisible(false);
    g->setColumnHidden(ColValorAnt, true);
    g->setColumnHidden(ColNumFacAnt, true);
    QList<int> minimos;
    for (int a : kAnchos)
        minimos << twipsAPixeles(a);
    AjustarColumnasGrid(g, minimos);
    g->installEventFilter(this);
    // The editor is a child of the viewport, so visualRect() coordinates can be used for it
    // unchanged and the viewport deletes it.
    txtDato = new QLineEdit(g->viewport());
    txtDato->setObjectName(QStringLiteral("txtDato"));
    txtDato->setAlignment(Qt::AlignRight);
    txtDato->hide();
    txtDato->installEventFilter(this);

    // These handlers hang on clicked, which a user's click emits and setChecked() does not. The
    // defaults set further down therefore neither list records nor ask for a regime that nobody
    // has chosen yet.
    connect(ui->optMotivo_0, &QRadioButton::clicked, this, &frmAjusteRips::Cargar_Grid);
    connect(ui->optMotivo_1, &QRadioButton::clicked, this, &frmAjusteRips::Cargar_Grid);
    connect(ui->optDato_0, &QRadioButton::clicked, this, &frmAjusteRips::optDato_Click);
    connect(ui->optDato_1, &QRadioButton::clicked, this, &frmAjusteRips::optDato_Click);
    connect(ui->optOpcion_0, &QRadioButton::clicked, this, [this] { optOpcion_Click(0); });
    connect(ui->optOpcion_1, &QRadioButton::clicked, this, [this] { optOpcion_Click(1); });
    connect(ui->cmdActualizar, &QPushButton::clicked, this, &frmAjusteRips::cmdActualizar_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::close);

    QWidget* orden[] = {ui->cmbPais,     ui->cmbDepto,    ui->cmbMpio,      ui->cmbIPS,     ui->cmbRegimen,
                        ui->cmbAdmin,    ui->txtDia_Ini,  ui->txtMes_Ini,   ui->txtAno_Ini, ui->optOpcion_0,
                        ui->optOpcion_1, ui->txtNumFac,   ui->cmdActualizar, ui->cmdCerrar, g,
                        ui->optDato_0,   ui->optDato_1,   ui->optMotivo_0,  ui->optMotivo_1};
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);

    ui->optMotivo_0->setChecked(true);
    ui->optDato_0->setChecked(true);
    ui->optOpcion_0->setChecked(true);
    ui->fraNumFac->hide();
    for (QWidget* marco : {static_cast<QWidget*>(ui->fraPeriodo), static_cast<QWidget*>(ui->fraOpcion),
                           static_cast<QWidget*>(ui->fraNumFac)})
        marco->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    ui->cmdActualizar->setEnabled(false);
    // Runs last because it clears the grid, whose headings depend on the optDato default set
    // above, and because it moves the focus to the first list to fill in.
    Form_Load();
}

// Defined here because the header only forward-declares Ui::frmAjusteRips, and unique_ptr needs
// the complete type to delete it.
frmAjusteRips::~frmAjusteRips() = default;

// The items carry their code as item data and show the name. With nothing selected the result is
// an empty string.
QString frmAjusteRips::codigo(const QComboBox* lista)
{
    return lista->currentIndex() >= 0 ? lista->currentData().toString() : QString();
}

// mNitIPS is left as it was; cmdActualizar_Click reads it again before using it.
void frmAjusteRips::vaciarCodigos()
{
    mCodPais.clear();
    mCodDepto.clear();
    mCodMpio.clear();
    mCodIPS.clear();
    mCodRegimen.clear();
    mCodAdmin.clear();
}

void frmAjusteRips::Form_Load()
{
    vaciarCodigos();
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPais,
                gNomPais);
    mCodPais = gCodPais;
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                ui->cmbRegimen);
    LimpiarGrid();
    // The right to write is the profile's; the listing then enables the button
    // only where it may be used.
    ui->cmdActualizar->setEnabled(false);
    if (!PermisosBoton(kOpcionMenu, this, ui->cmdActualizar, kAccionGrabar) && Err().hay())
        Mostrar_Error(QStringLiteral("frmAjustarRips(Form_Load)"));
    // PermisosBoton answers through the enabled state of the widget it is given, so the right is
    // read back from the button before the button is disabled again. Cargar_Grid later combines
    // this flag with there being records to write.
    puedeGrabar_ = ui->cmdActualizar->isEnabled();
    ui->cmdActualizar->setEnabled(false);

    if (!gCodIPSUsuario.isEmpty()) {
        // A user bound to an institution works on it alone, in its own place.
        mCodPais = QStringLiteral("057");
        // The place is read out of the institution's code: one that begins with 05001 gives
        // department 05 and municipality 001, and the whole code identifies the institution.
        mCodDepto = gCodIPSUsuario.left(2);
        mCodMpio = gCodIPSUsuario.mid(2, 3);
        mCodIPS = gCodIPSUsuario;
        PredeterminarIPSUsuario(ui->cmbPais, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, mCodPais, mCodDepto, mCodMpio,
                                mCodIPS);
        // The focus starts on the regime, past the institution list, so cmbIPS_LostFocus has not
        // run and the NIT is fetched here.
        mNitIPS = Traer_Nit_IPS(mCodIPS);
        ui->cmbRegimen->setFocus();
    } else {
        ui->cmbPais->setFocus();
    }
}

void frmAjusteRips::closeEvent(QCloseEvent* evento)
{
    vaciarCodigos();
    QDialog::closeEvent(evento);
}

// ---------------------------------------------------------------- the lists

void frmAjusteRips::cmbPais_LostFocus()
{
    // An empty list means no choice was made: the stored code and the dependent list stay as they
    // are.
    if (ui->cmbPais->currentText().isEmpty())
        return;
    mCodPais = codigo(ui->cmbPais);
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
}

void frmAjusteRips::cmbDepto_LostFocus()
{
    if (ui->cmbDepto->currentText().isEmpty())
        return;
    mCodDepto = codigo(ui->cmbDepto);
    // Municipalities are looked up by country and department together, as the department list was
    // itself filtered by country.
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), codigo(ui->cmbPais)}, {QStringLiteral("strCodDepto"), mCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio);
}

void frmAjusteRips::cmbMpio_LostFocus()
{
    if (ui->cmbMpio->currentText().isEmpty())
        return;
    mCodMpio = codigo(ui->cmbMpio);
}

void frmAjusteRips::cmbIPS_GotFocus()
{
    // The institutions that report vaccinations, of the place the lists show now.
    QComboBox* l = ui->cmbIPS;
    // Clearing and refilling would otherwise emit index changes for choices the user did not make.
    const QSignalBlocker bloqueo(l);
    l->clear();
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strCodPrestador, strNomPrestador FROM tblPrestador WHERE strCodPais = ? "
                       "AND strCodDepto = ? AND strCodMpio = ? AND logInformanVac = ? ORDER BY strNomPrestador"),
        {codigo(ui->cmbPais), codigo(ui->cmbDepto), codigo(ui->cmbMpio), true}, &ok);
    for (const Fila& f : filas)
        l->addItem(f.texto(u"strNomPrestador"), f.texto(u"strCodPrestador"));
    // Adding the first item to an empty combo box selects it. Index -1 undoes that, so an
    // institution counts as chosen when the user picks it and not because it sorts first.
    l->setCurrentIndex(-1);
    if (!ok)
        Mostrar_Error(QStringLiteral("frmAjustesRips(CmbIps_LostFocus)"));
}

void frmAjusteRips::cmbIPS_LostFocus()
{
    if (ui->cmbIPS->currentText().isEmpty())
        return;
    mCodIPS = codigo(ui->cmbIPS);
    mNitIPS = Traer_Nit_IPS(mCodIPS);
    // The records can be listed, but not adjusted, until the institution has its NIT.
    if (mNitIPS.isEmpty())
        MsgBox(kMensajeNit, Icono::Ninguno, Botones::Aceptar);
    Cargar_Grid();
}

void frmAjusteRips::cmbRegimen_LostFocus()
{
    if (ui->cmbRegimen->currentText().isEmpty())
        return;
    mCodRegimen = codigo(ui->cmbRegimen);
    {
        // The inner braces end the blocking before Cargar_Grid is called, so the insurer list
        // signals normally again from there on.
        const QSignalBlocker bloqueo(ui->cmbAdmin);
        CargarEPS_SegunRegimen(codigo(ui->cmbPais), mCodRegimen, ui->cmbAdmin);
        // The insurers belong to the regime, so a new regime leaves none chosen. Cargar_Grid then
        // returns at its first check and the grid keeps its earlier rows, which cannot be written
        // meanwhile because cmdActualizar_Click asks for an insurer first.
        ui->cmbAdmin->setCurrentIndex(-1);
    }
    Cargar_Grid();
}

void frmAjusteRips::cmbAdmin_LostFocus()
{
    if (ui->cmbAdmin->currentText().isEmpty())
        return;
    mCodAdmin = codigo(ui->cmbAdmin);
    Cargar_Grid();
}

// ---------------------------------------------------------------- options

void frmAjusteRips::rotularDato()
{
    ui->lbl_Dato->setText(ui->optDato_0->isChecked() ? QStringLiteral("Nro.Factura")
                                                     : QStringLiteral("Vr.Procedimiento"));
}

void frmAjusteRips::optDato_Click()
{
    rotularDato();
    // A datum typed as an invoice number must not be carried over as a procedure value, or the
    // other way round.
    ui->txtNumFac->clear();
    Cargar_Grid();
}

// Index 0 is row by row, typed in the grid; index 1 applies the datum in txtNumFac to the whole
// listing. While the regime or the insurer is missing, neither option stays marked, and
// cmdActualizar_Click will not write without one.
void frmAjusteRips::optOpcion_Click(int indice)
{
    rotularDato();
    QComboBox* falta = ui->cmbRegimen->currentText().isEmpty() ? ui->cmbRegimen
                       : ui->cmbAdmin->currentText().isEmpty() ? ui->cmbAdmin
                                                               : nullptr;
    if (falta) {
        MsgBox(falta == ui->cmbRegimen ? QStringLiteral("Debe seleccionar el regimen")
                                       : QStringLiteral("Debe seleccionar la administradora"),
               Icono::Critico);
        desmarcarOpciones({ui->optOpcion_0, ui->optOpcion_1});
        falta->setFocus();
        return;
    }
    // An edit under way is dropped, since the grid opens its editor under the first option alone.
    ocultarEditor();
    if (indice == 0) {
        ui->fraNumFac->hide();
        ui->grdProcedim->setFocus();
    } else {
        ui->fraNumFac->show();
        ui->txtNumFac->setFocus();
    }
}

// ---------------------------------------------------------------- the date

bool frmAjusteRips::fechaAlSalir(QLineEdit* caja)
{
    QString t = caja->text();
    // An empty box may be left freely, so the user can fill the form in any order;
    // cmdActualizar_Click is where the three parts are demanded.
    if (t.isEmpty())
        return true;
    QString mensaje;
    if (caja == ui->txtAno_Ini) {
        // Digits are tested one by one because toInt() would also take a signed text such as
        // "-123", which has four characters.
        bool digitos = t.size() == 4;
        for (QChar c : t)
            digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digitos)
            mensaje = QStringLiteral("El año debe contener 4 digitos");
    } else {
        const bool dia = caja == ui->txtDia_Ini;
        // A single digit is padded before the range test: "5" becomes "05" and passes, while "0"
        // becomes "00" and is refused as less than 1.
        if (t.size() == 1 && esDigito(t)) {
            t.prepend(QLatin1Char('0'));
            caja->setText(t);
        }
        // A minus sign, or any text that is no number, is as wrong as a number out of range.
        bool numero = false;
        const int v = t.toInt(&numero);
        if (!numero || v < 1 || v > (dia ? 31 : 12))
            mensaje = dia ? QStringLiteral("El día debe estar entre 1 y 31") : QStringLiteral("El Mes debe estar entre 1 y 12");
    }
    if (!mensaje.isEmpty()) {
        MsgBox(mensaje, Icono::Critico);
        caja->clear();
        caja->setFocus();
        // Remembers the refusal for asentarFoco. If the user clicks the update button with 45 in
        // the day box, the focus loss shows the message and puts the focus back; the click then
        // arrives, finds this mark and stops without a second message. The text is noted after
        // clearing, so the one remembered is the empty one.
        rechazada_ = caja;
        textoRechazado_ = caja->text();
        return false;
    }
    Cargar_Grid();
    return true;
}

// Returns true when the key has been dealt with or refused, and false to let the box handle it.
// Typing 12 as the day shows both ways: the 1 goes to the box as usual, while the 2 is inserted
// here, the day is checked and the focus passes to the month.
bool frmAjusteRips::teclaFecha(QLineEdit* caja, QKeyEvent* tecla)
{
    const QString t = tecla->text();
    const bool borrar = tecla->key() == Qt::Key_Backspace;
    if (!borrar && (t.isEmpty() || !t.at(0).isPrint()))
        return false;  // editing and cursor keys
    if (!borrar && !esDigito(t) && t != QLatin1String("-"))
        return true;
    // In the day and month boxes a key typed while the box holds one character is
    // applied there and the focus moves on.
    if (caja != ui->txtAno_Ini && caja->text().size() == 1) {
        if (borrar)
            caja->backspace();
        else
            caja->insert(t);
        if (rechazada_ == caja)
            rechazada_ = nullptr;
        // The box is checked as it is left, before the focus moves: a refused text
        // keeps the focus in its box.
        if (!fechaAlSalir(caja))
            return true;
        // setFocus() delivers the focus-out event before it returns. Without this mark eventFilter
        // would check the same box again and list the records a second time.
        revisada_ = caja;
        (caja == ui->txtDia_Ini ? ui->txtMes_Ini : ui->txtAno_Ini)->setFocus(Qt::TabFocusReason);
        revisada_ = nullptr;
        // The key is already in the box; passing it on would enter it twice.
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- the grid

void frmAjusteRips::LimpiarGrid()
{
    ocultarEditor();
    QTableWidget* g = ui->grdProcedim;
    g->clearContents();
    g->setHorizontalHeaderLabels(nombresColumnas(ui->optDato_0->isChecked()));
    // One blank row remains so the grid does not look broken. A digit typed there has no record
    // behind it, and with hayCargada_ false nothing is written from it.
    g->setRowCount(1);
    registros_.clear();
    hayCargada_ = false;
}

// Reads the controls themselves and not the mCod members, which change when a list loses the focus
// and can lag behind the screen.
Seleccion frmAjusteRips::seleccionActual() const
{
    Seleccion s;
    s.ips = codigo(ui->cmbIPS);
    s.regimen = codigo(ui->cmbRegimen);
    s.admin = codigo(ui->cmbAdmin);
    s.dia = ui->txtDia_Ini->text();
    s.mes = ui->txtMes_Ini->text();
    s.ano = ui->txtAno_Ini->text();
    s.incompletos = ui->optMotivo_0->isChecked();
    s.factura = ui->optDato_0->isChecked();
    return s;
}

void frmAjusteRips::Cargar_Grid()
{
    for (QComboBox* l : {ui->cmbPais, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, ui->cmbRegimen, ui->cmbAdmin})
        if (l->currentText().isEmpty())
            return;
    // The day is not needed to list, though cmdActualizar_Click does require it before writing.
    if (ui->txtMes_Ini->text().isEmpty() || ui->txtAno_Ini->text().isEmpty())
        return;
    LimpiarGrid();
    const Seleccion s = seleccionActual();
    QList<Registro> registros;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Cargar_Registros(s, registros);
    // Restored before the messages below, so that the user does not answer them under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    // LimpiarGrid has already reset hayCargada_, so after a failed listing the update does nothing
    // even if its button was left enabled.
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmAjustesRips(Cargar_Grid)"));
    if (registros.isEmpty()) {
        // An empty result is announced when looking for incomplete records; under the other option
        // the grid just stays blank.
        if (s.incompletos)
            MsgBox(s.factura ? QStringLiteral("No existen registros en Rips Procedimientos en esta fecha y con el Numero "
                                              "de la factura vacía.")
                             : QStringLiteral("No existen registros en Rips Procedimientos en esta fecha y con el valor "
                                              "del procedimento en Cero."),
                   Icono::Informacion);
        ui->cmdActualizar->setEnabled(false);
        return;
    }
    QTableWidget* g = ui->grdProcedim;
    g->setRowCount(int(registros.size()));
    for (int i = 0; i < registros.size(); ++i) {
        auto* selector = new QTableWidgetItem;
        selector->setFlags(Qt::ItemIsEnabled);
        selector->setBackground(palette().button());
        g->setItem(i, 0, selector);
        // Grid row i holds record i, and the grid columns use the record's own column numbers.
        // cmdActualizar_Click relies on both when it copies the cells back, so the rows must not
        // be sorted or moved.
        for (int c = ColDato; c < NumColumnas; ++c)
            g->setItem(i, c, new QTableWidgetItem(registros[i][c]));
    }
    g->setCurrentCell(0, ColDato);
    registros_ = registros;
    // The selection is kept as it was when the query ran, for cmdActualizar_Click to compare with
    // the screen.
    cargada_ = s;
    hayCargada_ = true;
    ui->cmdActualizar->setEnabled(puedeGrabar_);
}

// The typed digit replaces the cell's content in the editor: typing 7 over 1500 starts from 7. The
// cell itself stays at 1500 unless Enter is pressed.
void frmAjusteRips::abrirEditor(const QString& digito)
{
    QTableWidget* g = ui->grdProcedim;
    // Kept apart from the grid's current row so that Enter stores the text in the row where
    // editing began.
    filaEditada_ = g->currentRow();
    txtDato->setMaxLength(ui->optDato_0->isChecked() ? kLargoFactura : kLargoValor);
    txtDato->setGeometry(g->visualRect(g->model()->index(filaEditada_, ColDato)));
    txtDato->setText(digito);
    // Shown before it is given the focus, because a hidden widget cannot receive it.
    txtDato->show();
    txtDato->setFocus();
    txtDato->setCursorPosition(int(txtDato->text().size()));
}

void frmAjusteRips::ocultarEditor()
{
    if (txtDato)
        txtDato->hide();
    filaEditada_ = -1;
}

bool frmAjusteRips::teclaGrid(QKeyEvent* tecla)
{
    const QString t = tecla->text();
    // Arrows, Enter and similar keys have no printable text and go on to the table.
    if (t.isEmpty() || !t.at(0).isPrint())
        return false;  // moving through the grid
    QTableWidget* g = ui->grdProcedim;
    if (esDigito(t) && ui->optOpcion_0->isChecked() && g->currentColumn() == ColDato && g->currentRow() >= 0)
        abrirEditor(t);
    // Printable keys stop here even when no editor opens; otherwise the table would use them for
    // its own search by typing.
    return true;
}

bool frmAjusteRips::teclaEditor(QKeyEvent* tecla)
{
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        QTableWidget* g = ui->grdProcedim;
        // Copied first because ocultarEditor sets filaEditada_ back to -1, and the row is still
        // needed to move down.
        const int fila = filaEditada_;
        if (fila >= 0 && fila < g->rowCount()) {
            if (QTableWidgetItem* celda = g->item(fila, ColDato))
                celda->setText(txtDato->text());
            else
                g->setItem(fila, ColDato, new QTableWidgetItem(txtDato->text()));
        }
        ocultarEditor();
        // Moves on to the next record, so a column can be filled with digits and Enter. With three
        // rows, Enter on row 0 leads to row 1, and on row 2 it stays there.
        if (fila >= 0 && fila < g->rowCount() - 1)
            g->setCurrentCell(fila + 1, ColDato);
        g->setFocus();
        // Enter must not go further, as a QDialog may answer it by pressing its default button.
        return true;
    }
    const QString t = tecla->text();
    if (tecla->key() == Qt::Key_Backspace || t.isEmpty() || !t.at(0).isPrint())
        return false;
    return !esDigito(t);
}

bool frmAjusteRips::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (objeto == ui->grdProcedim)
            return teclaGrid(tecla);
        // Tested before the cast below because txtDato is a QLineEdit too and would be treated as
        // a date box.
        if (objeto == txtDato)
            return teclaEditor(tecla);
        if (auto* caja = qobject_cast<QLineEdit*>(objeto))
            return teclaFecha(caja, tecla);
    } else if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another window or opening a popup such as a context menu is not leaving the
        // box. Treating it as such would drop the edit or show a date message while the user is
        // elsewhere.
        const bool deVerdad = razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason;
        if (objeto == txtDato && deVerdad) {
            ocultarEditor();  // the cell keeps what it had
        } else if (deVerdad && objeto != revisada_ && (objeto == ui->txtDia_Ini || objeto == ui->txtMes_Ini || objeto == ui->txtAno_Ini)) {
            fechaAlSalir(static_cast<QLineEdit*>(objeto));
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- the update

bool frmAjusteRips::asentarFoco()
{
    QWidget* foco = QApplication::focusWidget();
    // Typing not confirmed with Enter is discarded, as it is when the focus really leaves the
    // editor.
    if (foco == txtDato) {
        ocultarEditor();
        ui->grdProcedim->setFocus();
        return true;
    }
    if (foco == ui->txtDia_Ini || foco == ui->txtMes_Ini || foco == ui->txtAno_Ini) {
        auto* caja = static_cast<QLineEdit*>(foco);
        if (rechazada_ == caja && caja->text() == textoRechazado_) {
            // The mark serves once. On the next attempt fechaAlSalir runs and accepts the emptied
            // box.
            rechazada_ = nullptr;
            return false;  // refused as the focus left it, in this same gesture
        }
        return fechaAlSalir(caja);
    }
    if (foco == ui->cmbPais)
        cmbPais_LostFocus();
    else if (foco == ui->cmbDepto)
        cmbDepto_LostFocus();
    else if (foco == ui->cmbMpio)
        cmbMpio_LostFocus();
    else if (foco == ui->cmbIPS)
        cmbIPS_LostFocus();
    else if (foco == ui->cmbRegimen)
        cmbRegimen_LostFocus();
    else if (foco == ui->cmbAdmin)
        cmbAdmin_LostFocus();
    // Leaving a list can show a message but does not refuse the choice, so the action goes on and
    // makes its own checks.
    return true;
}

// The answer is taken on a throwaway widget, so the real button keeps its state while the question
// is asked; the caller decides what to do with it.
bool frmAjusteRips::derechoGrabar()
{
    // The same rule that set the button at load, asked again now.
    QWidget sonda;
    if (!PermisosBoton(kOpcionMenu, this, &sonda, kAccionGrabar) && Err().hay()) {
        Mostrar_Error(kUbicacionActualizar);
        return false;
    }
    return sonda.isEnabled();
}

// Goes through its checks in turn and returns at the first that fails. Nothing is written before
// Aplicar, so an early return leaves the records untouched.
void frmAjusteRips::cmdActualizar_Click()
{
    if (!asentarFoco())
        return;
    // Tested after asentarFoco, which may have listed again and so disabled the button or left no
    // listing.
    if (!ui->cmdActualizar->isEnabled() || !hayCargada_)
        return;
    if (!derechoGrabar()) {
        // Without this the next listing would enable the button again from the right read at load.
        puedeGrabar_ = false;
        ui->cmdActualizar->setEnabled(false);
        return;
    }

    const struct {
        QComboBox* lista;
        const char* mensaje;
    } listas[] = {{ui->cmbPais, "Debe seleccionar el país"},
                  {ui->cmbDepto, "Debe seleccionar el departamento"},
                  {ui->cmbMpio, "Debe seleccionar el municipio"},
                  {ui->cmbIPS, "Debe seleccionar la Institución prestadora"},
                  {ui->cmbRegimen, "Debe seleccionar el regimen"},
                  {ui->cmbAdmin, "Debe seleccionar la administradora"}};
    for (const auto& l : listas)
        if (l.lista->currentText().isEmpty()) {
            // The messages are plain char literals with accented letters, so they must be decoded
            // as UTF-8.
            MsgBox(QString::fromUtf8(l.mensaje), Icono::Critico);
            l.lista->setFocus();
            return;
        }
    const struct {
        QLineEdit* caja;
        const char* mensaje;
    } cajas[] = {{ui->txtDia_Ini, "Debe suministrar el dia "},
                 {ui->txtMes_Ini, "Debe suministrar el mes"},
                 {ui->txtAno_Ini, "Debe suministrar el año"}};
    for (const auto& c : cajas)
        if (c.caja->text().isEmpty()) {
            MsgBox(QString::fromUtf8(c.mensaje), Icono::Critico);
            desmarcarOpciones({ui->optOpcion_0, ui->optOpcion_1});
            c.caja->setFocus();
            return;
        }
    // The institution's NIT as it is now.
    mCodIPS = codigo(ui->cmbIPS);
    mCodAdmin = codigo(ui->cmbAdmin);
    mNitIPS = Traer_Nit_IPS(mCodIPS);
    if (mNitIPS.isEmpty()) {
        MsgBox(kMensajeNit, Icono::Ninguno, Botones::Aceptar);
        return;
    }
    if (!ui->optOpcion_0->isChecked() && !ui->optOpcion_1->isChecked()) {
        MsgBox(QStringLiteral("Debe seleccionar la opcion de actualización"), Icono::Critico);
        return;
    }
    // The records shown must be those of the choices shown.
    const Seleccion s = seleccionActual();
    if (s.ips != cargada_.ips || s.regimen != cargada_.regimen || s.admin != cargada_.admin ||
        s.fechaRips() != cargada_.fechaRips() || s.incompletos != cargada_.incompletos ||
        s.factura != cargada_.factura) {
        // The new records are shown and the method ends, so the user sees them and presses again
        // before they are changed. The date is compared through fechaRips() and not box by box.
        Cargar_Grid();
        return;
    }
    if (MsgBox(QStringLiteral("¿ Está seguro de realizar la actualización ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    const bool todos = ui->optOpcion_1->isChecked();
    if (todos && ui->txtNumFac->text().isEmpty()) {
        MsgBox(QStringLiteral("Debe suministrar el dato para actualizar todos los registros"), Icono::Critico);
        ui->txtNumFac->setFocus();
        return;
    }

    Solicitud sol;
    sol.seleccion = s;
    sol.nomIps = ui->cmbIPS->currentText();
    sol.nitIps = mNitIPS;
    sol.nomAdmin = ui->cmbAdmin->currentText();
    sol.todos = todos;
    sol.valorTodos = ui->txtNumFac->text();
    // Works on a copy: registros_ stays as listed, so if Aplicar fails a new attempt starts from
    // the same records.
    sol.registros = registros_;
    for (int i = 0; i < sol.registros.size(); ++i) {
        const QTableWidgetItem* celda = ui->grdProcedim->item(i, ColDato);
        sol.registros[i][ColDato] = celda ? celda->text() : QString();
    }
    // A value must be a number before anything is written.
    if (!s.factura) {
        // With one datum for the whole listing, that datum alone is tested. Row by row, an empty
        // cell passes and a single non-numeric one stops the update for the entire listing.
        // Invoice numbers are not tested.
        bool numericos = !todos || valorNumerico(sol.valorTodos);
        for (const Registro& r : sol.registros)
            numericos = numericos && (todos || r[ColDato].isEmpty() || valorNumerico(r[ColDato]));
        if (!numericos) {
            MsgBox(QStringLiteral("El valor del procedimiento debe ser numérico"), Icono::Critico);
            (todos ? static_cast<QWidget*>(ui->txtNumFac) : ui->grdProcedim)->setFocus();
            return;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Aplicar(sol);
    QApplication::restoreOverrideCursor();
    if (!ok)
        return Mostrar_Error(kUbicacionActualizar);  // all rolled back; the window keeps what it shows
    MsgBox(QStringLiteral("Actualización exitosa en Rips Procedimientos"), Icono::Informacion);
    // The lists keep their choices for the next batch. With month and year empty, Cargar_Grid
    // returns without listing until they are typed again.
    for (QLineEdit* c : {txtDato, ui->txtNumFac, ui->txtAno_Ini, ui->txtMes_Ini, ui->txtDia_Ini})
        c->clear();
    ui->cmdActualizar->setEnabled(false);
    // Also resets hayCargada_, so the records just written cannot be sent again without a new
    // listing.
    LimpiarGrid();
}

}  // namespace vk
