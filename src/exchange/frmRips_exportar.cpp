/*
 * Exports periodic data to text files from one dialog whose mode, read from gTipoExportacion at
 * load, decides which fields are shown, what is demanded and which files are produced. Each place
 * list refills the one below it, and the period boxes are checked by an event filter as they are
 * typed in and left. Both run buttons check the focused box, call validar() and then work from a
 * copy of the choices made by seleccion(). The export functions do the writing, while this window
 * asks for destinations and decides whether a cancel or failure ends the run. gHuboErrorProceso
 * carries the outcome of the daily register back to its button handler.
 */
#include "frmRips_exportar.h"
#include "ui_frmRips_exportar.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Dialogos.h"
#include "ExportacionTablas.h"
#include "Fechas.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "MovimientoMensual.h"
#include "Progreso.h"
#include "RegistroDiario.h"
#include "ErrorActual.h"
#include "TrabajoLargo.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTemporaryDir>

namespace vk {

namespace EP = ExportacionesPeriodicas;
namespace RD = RegistroDiario;

namespace {

const QString kFiltro = QStringLiteral("Archivos de texto (*.txt);;Todos los archivos (*.*)");
const QString kMesRango = QStringLiteral("El mes debe estar entre 1 y 12");
const QString kDiaRango = QStringLiteral("El dia debe estar entre 1 y 31");
const QString kAnoCero = QStringLiteral("El año debe ser mayor que cero");
const QString kAnoDigitos = QStringLiteral("El año debe contener cuatro dígitos");

// A whole number typed in a box (digits only, an optional leading minus); false for anything else.
bool numero(const QString& t, int& v)
{
    // toInt alone would also accept a plus sign and surrounding blanks, so these are refused here:
    // "+5" and " 5" fail, "-5" passes with v = -5. Callers must therefore check the range
    // themselves. On failure v is 0.
    bool ok = false;
    v = t.toInt(&ok);
    return ok && !t.isEmpty() && !t.contains(QLatin1Char('+')) && !t.contains(QLatin1Char(' '));
}

bool cuatroDigitos(const QString& t)
{
    // Tests each character because a length check would let "+123" or "-123" through. The final
    // test refuses "0000", while "0999" passes.
    if (t.size() != 4)
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return t.toInt() > 0;
}

bool mesValido(const QString& t)
{
    int v = 0;
    return numero(t, v) && v >= 1 && v <= 12;
}

// A date of three boxes, when complete and a real day.
QDate fechaDe(const QString& dia, const QString& mes, const QString& ano)
{
    // QDate itself rejects impossible days: 31, 02, 2024 gives an invalid date, as does an
    // incomplete entry. Callers tell both cases by isValid().
    int d = 0, m = 0;
    if (!numero(dia, d) || !numero(mes, m) || !cuatroDigitos(ano))
        return {};
    return QDate(ano.toInt(), m, d);
}

void negrita(QWidget* w, bool si)
{
    QFont f = w->font();
    f.setBold(si);
    w->setFont(f);
}

// The first piece and the third of the refusal of an open month, by kind and sector.
QString piezaMes(const QString& tipo, const QString& sector, bool primera)
{
    // mesExportable places its own line between the two pieces. Anything other than "B" is worded
    // as syringes, and any sector other than "O" as non-official.
    const QString producto = tipo == QLatin1String("B") ? QStringLiteral("BIOLOGICOS") : QStringLiteral("JERINGAS");
    const QString productoCierre = tipo == QLatin1String("B") ? QStringLiteral("Biologicos") : QStringLiteral("Jeringas");
    const bool oficial = sector == QLatin1String("O");
    if (primera)
        return QStringLiteral("No es posible exportar resumen de MOVIMIENTO DE ") + producto +
               (oficial ? QStringLiteral(" OFICIAL") : QStringLiteral(" NO OFICIAL")) + QStringLiteral(" de este mes, ");
    return QStringLiteral("Realice el cierre de Mes desde Actualizacion - Movimiento de Insumos - Cierre de Mes (") +
           productoCierre + (oficial ? QStringLiteral(" - Oficiales). ") : QStringLiteral(" - NO Oficiales). "));
}

}  // namespace

// hoy_ is taken once when the window opens, so every selection made from it carries the same day
// even if the window stays open past midnight.
frmRips_exportar::frmRips_exportar(QWidget* padre)
    : QDialog(padre), ui(std::make_unique<Ui::frmRips_exportar>()), hoy_(fechaHoy())
{
    ui->setupUi(this);
    // A fixed dialog: no help, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The window takes the size of what the mode shows.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (QComboBox* l : {ui->cmbPaises, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, ui->cmbTipoUsuario, ui->cmbEPS, ui->cmbVac}) {
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->setMinimumContentsLength(l == ui->cmbTipoUsuario ? 16 : 28);
    }
    // Qt passes a frame's font down to its children, so bold on these frames would reach their
    // contents too. The next loops give those contents an explicit weight of their own.
    for (QWidget* w : {static_cast<QWidget*>(ui->fraPeriodo), static_cast<QWidget*>(ui->fraFechas),
                       static_cast<QWidget*>(ui->fraVacuna), static_cast<QWidget*>(ui->fraSector)})
        negrita(w, true);
    for (QWidget* w : {ui->Label7, ui->lblDepto, ui->lblMpio, ui->lblIPS})
        negrita(w, true);
    // The frames' own contents in regular type, the period boxes in bold.
    for (QWidget* w : {static_cast<QWidget*>(ui->Label10), static_cast<QWidget*>(ui->Label11),
                       static_cast<QWidget*>(ui->lblDesde), static_cast<QWidget*>(ui->lblHasta),
                       static_cast<QWidget*>(ui->lblDia1), static_cast<QWidget*>(ui->lblMes1),
                       static_cast<QWidget*>(ui->lblAno1), static_cast<QWidget*>(ui->lblDia2),
                       static_cast<QWidget*>(ui->lblMes2), static_cast<QWidget*>(ui->lblAno2),
                       static_cast<QWidget*>(ui->cmbVac), static_cast<QWidget*>(ui->optSector_0),
                       static_cast<QWidget*>(ui->optSector_1)})
        negrita(w, false);
    for (QLineEdit* c : {ui->txtAno, ui->txtMes, ui->txtDiaIni, ui->txtMesIni, ui->txtAnoIni, ui->txtDiaFin,
                         ui->txtMesFin, ui->txtAnoFin}) {
        negrita(c, true);
        c->setAlignment(Qt::AlignCenter);
        // The width is measured after the font turns bold, which is wider. A box with maxLength 4
        // gets room for six zeros plus 12 pixels.
        c->setFixedWidth(c->fontMetrics().horizontalAdvance(QString(c->maxLength() + 2, QLatin1Char('0'))) + 12);
        c->installEventFilter(this);
    }
    // Selecting the text on focus lets the first digit typed replace the old value. teclaPeriodo
    // looks at that selection before it decides that a box is about to be full.
    alTomarFoco(ui->txtAno, [this] { SeleccionarTexto(ui->txtAno); });
    alTomarFoco(ui->txtMes, [this] { SeleccionarTexto(ui->txtMes); });

    // These connections must exist before Form_Load, which chooses the country by code and relies
    // on the resulting signal to fill the departments and insurers.
    connect(ui->cmbPaises, &QComboBox::currentIndexChanged, this, &frmRips_exportar::cmbPaises_Click);
    connect(ui->cmbDepto, &QComboBox::currentIndexChanged, this, &frmRips_exportar::cmbDepto_Click);
    connect(ui->cmbMpio, &QComboBox::currentIndexChanged, this, &frmRips_exportar::cmbMpio_Click);
    connect(ui->cmbTipoUsuario, &QComboBox::currentIndexChanged, this, &frmRips_exportar::cmbTipoUsuario_Click);
    connect(ui->cmdGenerar, &QPushButton::clicked, this, &frmRips_exportar::cmdGenerar_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cmdRegistroDiario, &QPushButton::clicked, this, &frmRips_exportar::cmdRegistroDiario_Click);
    // Without this, Enter in the dialog could press one of these buttons and start an export.
    ui->cmdGenerar->setAutoDefault(false);
    ui->cmdRegistroDiario->setAutoDefault(false);
    ui->cmdCerrar->setAutoDefault(false);

    Form_Load();
}

frmRips_exportar::~frmRips_exportar() = default;

// Empty when nothing is selected, even if the list holds entries. Handlers use that to recognise a
// list that has just been cleared.
QString frmRips_exportar::codigo(const QComboBox* lista)
{
    return lista->currentIndex() >= 0 ? lista->currentData().toString() : QString();
}

// ---------------------------------------------------------------- load

void frmRips_exportar::Form_Load()
{
    // The mode is copied once, so the opener must set gTipoExportacion before creating the window;
    // later changes to the global do not affect it.
    mTipo = gTipoExportacion;
    const QDate hoy = fechaHoy();
    ui->txtAno->setText(QString::number(hoy.year()));
    ui->txtMes->setText(hoy.toString(QStringLiteral("MM")));
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPaises);
    // Choosing the installation's country fills its departments and insurers.
    ui->cmbPaises->setCurrentIndex(ui->cmbPaises->findText(gNomPais));
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                ui->cmbTipoUsuario);
    CargarVacunasResumen();
    arreglarModo();
    if (!gCodIPSUsuario.trimmed().isEmpty()) {
        // A user bound to an institution exports for it alone; the four lists are
        // filled for it (also those the mode hides) and locked.
        const QString ips = gCodIPSUsuario;
        PredeterminarIPSUsuario(ui->cmbPaises, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, QStringLiteral("057"),
                                ips.left(2), ips.mid(2, 3), ips);
    }
}

// Several codes can share one vaccine name; grouping by name lists it once, with the lowest code
// as its data. The inner join leaves out vaccines without any age group. After a failed query the
// error is shown and the list has no selection.
void frmRips_exportar::CargarVacunasResumen()
{
    ui->cmbVac->clear();
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT tblVacunas.strNomVacuna, MIN(tblVacunas.strCodVacuna) AS strCodVacuna"
                       " FROM tblVacunas INNER JOIN tblGruposEdadXVac"
                       " ON tblVacunas.strCodVacuna = tblGruposEdadXVac.strCodVacuna"
                       " GROUP BY tblVacunas.strNomVacuna ORDER BY tblVacunas.strNomVacuna"),
        {}, &ok);
    for (const Fila& f : filas)
        ui->cmbVac->addItem(f.texto(u"strNomVacuna"), f.texto(u"strCodVacuna"));
    ui->cmbVac->setCurrentIndex(-1);
    if (!ok)
        Mostrar_Error(QStringLiteral("frmRips_Exportar(CargarVacunasResumen)"));
}

void frmRips_exportar::arreglarModo()
{
    // The form starts with all its fields, and each mode hides what it does not use and gives the
    // tab order of the rest. A new mode needs a branch here, in validar() and in cmdGenerar_Click,
    // since an unlisted text falls into the last layout.
    const auto ocultar = [](std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws)
            w->hide();
    };
    ocultar({ui->fraVacuna, ui->fraSector, ui->cmdRegistroDiario});
    QList<QWidget*> orden;
    if (mTipo == QLatin1String("RIPS")) {
        // RIPS works by month: of the date panel just the month and year of the closing line
        // remain, and validar() and seleccion() read the period from those two boxes instead of
        // txtMes and txtAno.
        ocultar({ui->fraPeriodo, ui->lblDesde, ui->lblHasta, ui->lblDia1, ui->txtDiaIni, ui->lblMes1, ui->txtMesIni,
                 ui->lblAno1, ui->txtAnoIni, ui->lblDia2, ui->txtDiaFin});
        orden = {ui->cmbPaises, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, ui->cmbTipoUsuario, ui->cmbEPS,
                 ui->txtMesFin, ui->txtAnoFin, ui->cmdGenerar, ui->cmdCerrar};
    } else if (mTipo == QLatin1String("RESUMEN")) {
        ocultar({ui->fraEPS, ui->fraFechas});
        orden = {ui->cmbPaises, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, ui->txtAno, ui->txtMes, ui->cmdGenerar,
                 ui->cmdCerrar};
    } else if (mTipo == QLatin1String("RESUMEN_REDUREVAZ")) {
        // The municipality and institution are hidden here but not emptied, so a user bound to an
        // institution still has them filled and seleccion() still picks them up.
        ocultar({ui->fraEPS, ui->fraFechas, ui->lblMpio, ui->cmbMpio, ui->lblIPS, ui->cmbIPS});
        ui->fraVacuna->show();
        ui->fraSector->show();
        ui->cmdRegistroDiario->show();
        orden = {ui->cmbPaises, ui->cmbDepto, ui->txtAno, ui->txtMes, ui->cmbVac, ui->optSector_0,
                 ui->optSector_1, ui->cmdGenerar, ui->cmdRegistroDiario, ui->cmdCerrar};
    } else if (mTipo == QLatin1String("RED FRIO")) {
        ocultar({ui->fraEPS, ui->fraPeriodo});
        ui->fraFechas->setTitle(QStringLiteral("Período de las temperaturas"));
        negrita(ui->fraFechas, false);
        orden = {ui->cmbPaises, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, ui->txtDiaIni, ui->txtMesIni, ui->txtAnoIni,
                 ui->txtDiaFin, ui->txtMesFin, ui->txtAnoFin, ui->cmdGenerar, ui->cmdCerrar};
    } else if (mTipo == QLatin1String("IPS")) {
        ocultar({ui->fraEPS, ui->fraPeriodo, ui->fraFechas, ui->lblIPS, ui->cmbIPS});
        negrita(ui->lblMpio, false);
        orden = {ui->cmbPaises, ui->cmbDepto, ui->cmbMpio, ui->cmdGenerar, ui->cmdCerrar};
    } else {  // INSUMOS
        ocultar({ui->fraEPS, ui->fraPeriodo, ui->fraFechas});
        orden = {ui->cmbPaises, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, ui->cmdGenerar, ui->cmdCerrar};
    }
    // setTabOrder links pairs, so each control is chained to the one before it in the list; hidden
    // controls are simply not in the chain.
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
    // Nothing of a line left out of the mode gets the focus by Tab.
    ui->txtDiaIni->setFocusPolicy(ui->txtDiaIni->isHidden() ? Qt::NoFocus : Qt::StrongFocus);
    ui->cmbPaises->setFocus();
}

// ---------------------------------------------------------------- the lists

// A list is refilled for the code chosen in the one above it, so that every code
// the export reads is that of an entry chosen now.
void frmRips_exportar::cmbPaises_Click()
{
    const QString pais = codigo(ui->cmbPaises);
    if (pais.isEmpty())
        return;
    bool ok = CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), pais}},
                               QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    // The call stands before "&& ok" so that the insurers are loaded even when the departments
    // failed; the other way round, short-circuiting would skip them.
    ok = CargarComboWHERE(QStringLiteral("tblEntidadesAdmin"), {{QStringLiteral("strCodPais"), pais}},
                          QStringLiteral("strNomAdmin"), QStringLiteral("strCodAdmin"), ui->cmbEPS) && ok;
    // The municipalities and institutions belonged to the department of the former country, and
    // their codes would otherwise reach the export.
    ui->cmbMpio->clear();
    ui->cmbIPS->clear();
    if (!ok)
        Mostrar_Error(QStringLiteral("frmRips_Exportar(cmbPaises_LostFocus)"));
}

void frmRips_exportar::cmbDepto_Click()
{
    // The institutions go first in every case, because they depend on a municipality that is about
    // to be replaced.
    ui->cmbIPS->clear();
    const QString depto = codigo(ui->cmbDepto);
    if (depto.isEmpty()) {
        ui->cmbMpio->clear();
        return;
    }
    // Department codes are looked up together with the country, so both conditions are needed to
    // find the right municipalities.
    if (!CargarComboWHERE(QStringLiteral("tblMpios"),
                          {{QStringLiteral("strCodPais"), codigo(ui->cmbPaises)}, {QStringLiteral("strCodDepto"), depto}},
                          QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio))
        Mostrar_Error(QStringLiteral("frmRips_Exportar(cmbDepto_LostFocus)"));
}

void frmRips_exportar::cmbMpio_Click()
{
    const QString mpio = codigo(ui->cmbMpio);
    if (mpio.isEmpty()) {
        ui->cmbIPS->clear();
        return;
    }
    // The institutions of the department and municipality chosen, active or not.
    CargarComboWHERE(QStringLiteral("tblPrestador"),
                     {{QStringLiteral("strCodPais"), codigo(ui->cmbPaises)},
                      {QStringLiteral("strCodDepto"), codigo(ui->cmbDepto)},
                      {QStringLiteral("strCodMpio"), mpio}},
                     QStringLiteral("strNomPrestador"), QStringLiteral("strCodPrestador"), ui->cmbIPS);
}

void frmRips_exportar::cmbTipoUsuario_Click()
{
    // Signals of the insurer list stay blocked until the function returns, while it is emptied and
    // refilled. Without a user type it remains empty; with one, it is narrowed to the insurers of
    // that regime and left unselected, so no insurer restricts the export until one is picked.
    const QSignalBlocker bloqueo(ui->cmbEPS);
    ui->cmbEPS->clear();
    const QString regimen = codigo(ui->cmbTipoUsuario);
    if (regimen.isEmpty())
        return;
    CargarEPS_SegunRegimen(codigo(ui->cmbPaises), regimen, ui->cmbEPS);
    ui->cmbEPS->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- the period boxes

QWidget* frmRips_exportar::siguiente(QLineEdit* caja) const
{
    // Gives the box that receives the focus once this one is full. The chain matches the tab order
    // of the modes, with the button at its end.
    if (caja == ui->txtAno)
        return ui->txtMes;
    if (caja == ui->txtDiaIni)
        return ui->txtMesIni;
    if (caja == ui->txtMesIni)
        return ui->txtAnoIni;
    // The closing day is hidden in some modes, and focus sent to a hidden box would be lost, so
    // the month takes its place.
    if (caja == ui->txtAnoIni)
        return ui->txtDiaFin->isVisible() ? static_cast<QWidget*>(ui->txtDiaFin) : ui->txtMesFin;
    if (caja == ui->txtDiaFin)
        return ui->txtMesFin;
    if (caja == ui->txtMesFin)
        return ui->txtAnoFin;
    return ui->cmdGenerar;  // txtMes, txtAnoFin
}

// Returning true swallows the key and false lets the box handle it. Digits, minus and Backspace go
// through, as do editing keys without printable text; other characters are dropped. The minus is
// let in here but salirPeriodo and validar refuse the values it produces.
bool frmRips_exportar::teclaPeriodo(QLineEdit* caja, QKeyEvent* tecla)
{
    const QString t = tecla->text();
    const bool borrar = tecla->key() == Qt::Key_Backspace;
    const bool digito = t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9');
    if (!borrar && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter))
        return true;  // Enter is no key of these boxes
    if (!borrar && (t.isEmpty() || !t.at(0).isPrint()))
        return false;  // editing and cursor keys
    if (!borrar && !digito && t != QLatin1String("-"))
        return true;
    // A key typed while the box lacks one character fills it and moves the focus on.
    if (caja->text().size() == caja->maxLength() - 1 && !caja->hasSelectedText()) {
        // The key is applied by hand because the check that follows must see the finished text.
        // With maxLength 2 and "1" in the box, typing 2 makes "12", which is checked before the
        // focus moves to the next box.
        if (borrar)
            caja->backspace();
        else
            caja->insert(t);
        // On refusal the message has been shown and the focus stays in this box; the key is still
        // consumed, as it was already applied.
        if (!salirPeriodo(caja))
            return true;
        // setFocus delivers the FocusOut event at once. Marking the box makes eventFilter skip it,
        // so a box just checked is not checked, or refused, a second time.
        revisada_ = caja;
        siguiente(caja)->setFocus(Qt::TabFocusReason);
        revisada_ = nullptr;
        return true;
    }
    return false;
}

// Returns true when the box may be left, tidying its text on the way, and false after showing a
// message and taking the focus back. Empty boxes pass, since whether a value is required is for
// validar() to say.
bool frmRips_exportar::salirPeriodo(QLineEdit* caja)
{
    const QString t = caja->text();
    if (caja == ui->txtMes) {
        int v = 0;
        // Pads a month to two digits, "3" becoming "03". A month such as 13 is left as typed and
        // is refused later by validar().
        if (numero(t, v) && v >= 0)
            caja->setText(QString::number(v).rightJustified(2, QLatin1Char('0')));
        return true;
    }
    if (caja == ui->txtAno || t.isEmpty())
        return true;
    const auto refusar = [&](const QString& mensaje, bool vaciar) {
        MsgBox(mensaje, Icono::Critico);
        if (vaciar)
            caja->clear();
        caja->setFocus();
        return false;
    };
    if (caja == ui->txtAnoIni || caja == ui->txtAnoFin) {
        // The end year is checked only when its line has a day.
        if (caja == ui->txtAnoFin && ui->txtDiaFin->text().isEmpty())
            return true;
        int v = 0;
        // A year that is no positive number is cleared, whereas a short one such as "24" is
        // refused but kept so that the user can complete it.
        if (!numero(t, v) || v <= 0)
            return refusar(kAnoCero, true);
        if (t.size() < 4)
            return refusar(kAnoDigitos, false);
    } else {
        // Day and month boxes share this branch and differ in their upper limit and message. Only
        // the range is tested, so 31/02 passes here and is discarded when fechaDe builds the date.
        const bool dia = caja == ui->txtDiaIni || caja == ui->txtDiaFin;
        int v = 0;
        // A minus sign, or any text that is no number, is as wrong as a number out of range.
        if (!numero(t, v) || v < 1 || v > (dia ? 31 : 12))
            return refusar(dia ? kDiaRango : kMesRango, true);
        if (t.size() == 1)
            caja->setText(QLatin1Char('0') + t);
    }
    armarFechas();
    return true;
}

// A date text is replaced only when its three boxes have content, so emptying one box leaves the
// former text in place. seleccion() does not use these texts: it reads the boxes again.
void frmRips_exportar::armarFechas()
{
    const auto armar = [](QLineEdit* d, QLineEdit* m, QLineEdit* a, QString& destino) {
        if (!d->text().isEmpty() && !m->text().isEmpty() && !a->text().isEmpty())
            destino = d->text() + QLatin1Char('/') + m->text() + QLatin1Char('/') + a->text();
    };
    armar(ui->txtDiaIni, ui->txtMesIni, ui->txtAnoIni, mFechaIni);
    armar(ui->txtDiaFin, ui->txtMesFin, ui->txtAnoFin, mFechaFin);
}

bool frmRips_exportar::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    // The return value of teclaPeriodo is the filter's own answer: true stops the key before the
    // box sees it.
    if (caja && evento->type() == QEvent::KeyPress)
        return teclaPeriodo(caja, static_cast<QKeyEvent*>(evento));
    if (caja && evento->type() == QEvent::FocusOut && caja != revisada_) {
        // Switching to another window or opening a context menu also takes the focus away, but the
        // user has not left the box. Checking then would raise messages over an entry still being
        // typed.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            salirPeriodo(caja);
    }
    return QDialog::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------- the export

bool frmRips_exportar::rechazar(const QString& mensaje, QWidget* foco)
{
    // The result is always false, so that validar() can return this call directly. With a null
    // foco the focus stays where it is.
    MsgBox(mensaje, Icono::Critico);
    if (foco)
        foco->setFocus();
    return false;
}

// Checks run in the order of the form and stop at the first refusal, which shows one message and
// puts the cursor on its field. With vacuna false, as the daily register calls it, the vaccine and
// sector are not demanded.
bool frmRips_exportar::validar(bool vacuna)
{
    const bool rips = mTipo == QLatin1String("RIPS");
    const bool resumen = mTipo == QLatin1String("RESUMEN") || mTipo == QLatin1String("RESUMEN_REDUREVAZ");
    // These modes need a single institution. The summaries and the institution list may go without
    // municipality or institution, and the hay flags of seleccion() tell the export so.
    const bool lugar = rips || mTipo == QLatin1String("RED FRIO") || mTipo == QLatin1String("INSUMOS");
    if (ui->cmbPaises->currentText().isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar el país"), ui->cmbPaises);
    if (ui->cmbDepto->currentText().isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar el departamento"), ui->cmbDepto);
    if (lugar && ui->cmbMpio->currentText().isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar el municipio"), ui->cmbMpio);
    if (lugar && ui->cmbIPS->currentText().isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar la prestadora"), ui->cmbIPS);
    if (rips) {
        if (ui->txtMesFin->text().isEmpty())
            return rechazar(QStringLiteral("Debe suministrar el mes"), ui->txtMesFin);
        if (ui->txtAnoFin->text().isEmpty())
            return rechazar(QStringLiteral("Debe suministrar el año"), ui->txtAnoFin);
        // The file names and the control file carry the period: it must be a real one.
        if (!cuatroDigitos(ui->txtAnoFin->text()))
            return rechazar(kAnoDigitos, ui->txtAnoFin);
        if (!mesValido(ui->txtMesFin->text()))
            return rechazar(kMesRango, ui->txtMesFin);
        // The month is padded once it has passed the range check, so that "3" reaches the
        // selection as "03".
        ui->txtMesFin->setText(ui->txtMesFin->text().rightJustified(2, QLatin1Char('0')));
        // The name was tested above; this tests the code, which is empty when the text shown does
        // not correspond to a selected entry or the entry has no code.
        if (codigo(ui->cmbIPS).isEmpty())
            return rechazar(QStringLiteral("Debe seleccionar la prestadora"), ui->cmbIPS);
    }
    if (resumen) {
        if (ui->txtAno->text().isEmpty())
            return rechazar(QStringLiteral("Debe suministrar el año"), ui->txtAno);
        if (!cuatroDigitos(ui->txtAno->text()))
            return rechazar(kAnoDigitos, ui->txtAno);
        if (ui->txtMes->text().isEmpty())
            return rechazar(QStringLiteral("Debe suministrar el mes"), ui->txtMes);
        if (!mesValido(ui->txtMes->text()))
            return rechazar(kMesRango, ui->txtMes);
        salirPeriodo(ui->txtMes);  // two digits, as its box shows it on leaving
    }
    if (vacuna && mTipo == QLatin1String("RESUMEN_REDUREVAZ")) {
        if (ui->cmbVac->currentText().isEmpty())
            return rechazar(QStringLiteral("Debe seleccionar la vacuna"), ui->cmbVac);
        if (!ui->optSector_0->isChecked() && !ui->optSector_1->isChecked())
            return rechazar(QStringLiteral("Debe seleccionar el sector"), nullptr);
    }
    return true;
}

// Copies the form into one value, so the work that follows does not read the controls while it
// runs. Call it after validar(), which pads the months and guarantees the fields the mode needs.
// The hay flags follow the text shown and the codes follow the selected entry.
EP::Seleccion frmRips_exportar::seleccion() const
{
    EP::Seleccion s;
    s.pais = codigo(ui->cmbPaises);
    s.depto = codigo(ui->cmbDepto);
    s.mpio = codigo(ui->cmbMpio);
    s.ips = codigo(ui->cmbIPS);
    s.hayMpio = !ui->cmbMpio->currentText().isEmpty();
    s.hayIps = !ui->cmbIPS->currentText().isEmpty();
    s.regimen = codigo(ui->cmbTipoUsuario);
    s.admin = codigo(ui->cmbEPS);
    s.hayRegimen = !ui->cmbTipoUsuario->currentText().isEmpty();
    s.hayAdmin = !ui->cmbEPS->currentText().isEmpty();
    if (mTipo == QLatin1String("RIPS")) {
        s.ano = ui->txtAnoFin->text();
        s.mes = ui->txtMesFin->text();
    } else {
        s.ano = ui->txtAno->text();
        s.mes = ui->txtMes->text();
    }
    // The temperature period applies only when both lines hold a real date now.
    const QDate desde = fechaDe(ui->txtDiaIni->text(), ui->txtMesIni->text(), ui->txtAnoIni->text());
    const QDate hasta = fechaDe(ui->txtDiaFin->text(), ui->txtMesFin->text(), ui->txtAnoFin->text());
    // One bad or missing date drops both ends: with 01/02/2024 to 31/02/2024, neither desde nor
    // hasta is set.
    if (desde.isValid() && hasta.isValid()) {
        s.desde = desde;
        s.hasta = hasta;
    }
    s.hoy = hoy_;
    s.vacuna = codigo(ui->cmbVac);
    s.nomVacuna = ui->cmbVac->currentText();
    // With neither button checked the sector is empty, which is possible in the daily register
    // because it skips that check.
    s.sector = ui->optSector_0->isChecked() ? QStringLiteral("O")
               : ui->optSector_1->isChecked() ? QStringLiteral("P")
                                              : QString();
    return s;
}

// An empty result means the user cancelled, and callers stop on it. The folder is remembered only
// for a real choice, so a cancel does not change where the next dialog opens.
QString frmRips_exportar::pedirRuta(const QString& titulo, const QString& propuesto)
{
    const QString ruta = servicioDialogos().guardarArchivo(this, titulo, rutaInicialDialogo(propuesto), kFiltro);
    if (!ruta.isEmpty())
        recordarCarpetaDialogo(ruta);
    return ruta;
}

void frmRips_exportar::cmdGenerar_Click()
{
    // What leaving the box with the focus does, for a click or shortcut that did not move it.
    if (auto* caja = qobject_cast<QLineEdit*>(focusWidget()))
        if (!salirPeriodo(caja))
            return;
    if (!validar())
        return;
    // The texts compared here must be the same as in arreglarModo() and validar(). Each exporter
    // takes its own selection, after the validation above has passed.
    if (mTipo == QLatin1String("RIPS"))
        exportarRips();
    else if (mTipo == QLatin1String("RESUMEN"))
        exportarResumen();
    else if (mTipo == QLatin1String("RESUMEN_REDUREVAZ"))
        exportarMinisterio();
    else if (mTipo == QLatin1String("RED FRIO"))
        exportarRedFrio();
    else if (mTipo == QLatin1String("IPS"))
        exportarIps();
    else if (mTipo == QLatin1String("INSUMOS"))
        exportarInsumos();
}

void frmRips_exportar::cmdRegistroDiario_Click()
{
    if (auto* caja = qobject_cast<QLineEdit*>(focusWidget()))
        if (!salirPeriodo(caja))
            return;
    if (!validar(false))
        return;
    const EP::Seleccion s = seleccion();
    gHuboErrorProceso = false;
    // Three outcomes matter: a failure stops here, Escrito means there are doses and the register
    // is exported first, and any other result goes straight to the balances.
    const EP::Resultado r = EjecutarConEspera([&](AvisosModulo& a) { return RD::hayDosis(s, a); });
    if (r == EP::Resultado::Fallo)
        return;
    if (r == EP::Resultado::Escrito) {
        exportarRegistroDiario(s);
        // The flag is the only return path from exportarRegistroDiario: a failure or a cancelled
        // dialog there leaves it set and the balances are not offered.
        if (gHuboErrorProceso)
            return;
    }
    exportarSaldos(s);
}

void frmRips_exportar::exportarRegistroDiario(const EP::Seleccion& s)
{
    // The register's rows go to work files while the tables are locked; each
    // file takes its final name only after its dialog, with no lock held.
    QTemporaryDir trabajo;
    std::optional<QList<RD::Plano>> planos;
    // The temporary folder lives until this function returns and is removed with its contents, so
    // the files must be published before then. If it cannot be created, planos stays empty and the
    // run ends below.
    if (trabajo.isValid()) {
        planos = TrabajoLargo([&] { return RD::Construir(s, trabajo.path(), {}); });
    } else {
        Err().fijar(ClaseError::Otro, trabajo.errorString());
        Mostrar_Error(QStringLiteral("frmRips_Exportar(Exportar_Resumen_REDUREVAZ)"));
    }
    // Raised before the first dialog and lowered only after the last file is published, so each
    // return in between reports an unfinished run. Files already published stay in place when a
    // later one is cancelled.
    gHuboErrorProceso = true;
    if (!planos)
        return;
    for (const RD::Plano& p : *planos) {
        const RD::TablaRegistro& t = RD::tablasRegistro().at(p.indice);
        const QString ruta = pedirRuta(t.titulo, RD::nombreArchivo(t, s));
        if (ruta.isEmpty())
            return;  // a cancel ends the run
        AvisosModulo avisos;
        const bool publicado = RD::Publicar(p, ruta, avisos);
        MostrarAvisos(avisos);
        if (!publicado)
            return;
    }
    gHuboErrorProceso = false;
    MsgBox(QStringLiteral("Exportacion REDUREVAZ Exitosa"), Icono::Informacion);
}

void frmRips_exportar::exportarRips()
{
    const EP::Seleccion s = seleccion();
    static const char* const kTitulos[] = {"Seleccione la ubicacion para el archivo texto de procedimientos",
                                           "Seleccione la ubicacion para el archivo texto de usuarios",
                                           "Seleccione la ubicacion para el archivo texto de facturas",
                                           "Seleccione la ubicacion para el archivo texto de control"};
    // Holds the number and row count of each file actually written. It goes to Terminar_Rips even
    // when the loop stops early: if file 2 fails, it contains file 1 alone and rutaControl is
    // empty.
    QList<EP::ConteoRips> escritos;
    QString rutaControl;
    // Files 1 to 3 are data and are written inside the loop; number 4 is the control file, for
    // which only the path is settled here. Cancelling a folder or declining a replacement ends the
    // loop.
    for (int n = 1; n <= 4; ++n) {
        // The control file names the files by their fixed names: the user chooses only
        // the folder each one goes into, and nothing is written before that answer.
        const QString nombre = EP::nombreRips(n, s);
        const QString carpeta = servicioDialogos().elegirCarpeta(this, QString::fromUtf8(kTitulos[n - 1]),
                                                                 rutaInicialDialogo(QString()));
        if (carpeta.isEmpty())
            break;
        recordarCarpetaDialogo(carpeta, true);
        const QString ruta = QDir(carpeta).filePath(nombre);
        // A folder dialog asks nothing about the file that may already be there.
        if (QFileInfo::exists(ruta) &&
            MsgBox(QStringLiteral("El archivo ") + nombre + QStringLiteral(" ya existe. ¿Desea reemplazarlo?"),
                   Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
            break;
        if (n == 4) {
            rutaControl = ruta;
            break;
        }
        const bool escrito = EjecutarConEspera([&](AvisosModulo& a) { return EP::Exportar_Rips(n, s, ruta, a); });
        // A file that failed ends the run: it gets no control row, and no control file follows.
        if (!escrito)
            break;
        // The row count comes from a global, so it is read right after the export and before the
        // next file can change it.
        escritos.append({n, ModBaseDatos::gRegistrosExportados});
    }
    // The control rows of the files written, the control file read from them and
    // their removal go in one transaction, with no dialog left to answer.
    EjecutarConEspera([&](AvisosModulo& a) { return EP::Terminar_Rips(s, escritos, rutaControl, a); });
}

// Refuses only a month that has movements and is still open. A closed month passes, and so does
// one without rows, since there is nothing to close. A failed check also returns false, without
// the message about closing.
bool frmRips_exportar::mesExportable(const QString& tipo, const QString& sector)
{
    bool conFilas = false;
    bool correcto = true;
    AvisosModulo avisos;
    const bool cerrado = MesCerrado(QString(), QString(), QString(), QString(), QString(), codigo(ui->cmbIPS), tipo,
                                    sector, ui->txtAno->text(), ui->txtMes->text(), conFilas, &correcto, &avisos);
    MostrarAvisos(avisos);
    if (!correcto)
        return false;  // its own message was shown
    if (cerrado || !conFilas)
        return true;
    MsgBox(piezaMes(tipo, sector, true) + QLatin1Char('\n') + QStringLiteral("porque AUN NO LO HA CERRADO.") +
               QLatin1Char('\n') + piezaMes(tipo, sector, false) + QLatin1Char('\n') +
               QStringLiteral("para que pueda exportarlo."),
           Icono::Critico);
    return false;
}

void frmRips_exportar::exportarResumen()
{
    const EP::Seleccion s = seleccion();
    // Returns false only when the user cancels the dialog. The outcome of the export itself is not
    // part of the answer, so the run goes on to the next file after it.
    const auto archivo = [&](const QString& titulo, const QString& prefijo, const QString& tabla) {
        const QString ruta = pedirRuta(titulo, EP::nombreResumen(prefijo, s));
        if (ruta.isEmpty())
            return false;
        EjecutarConEspera([&](AvisosModulo& a) { return EP::Exportar_Resumen(tabla, s, ruta, a); });
        return true;
    };
    if (!archivo(QStringLiteral("Nombre del archivo texto de dosis aplicadas"), QStringLiteral("VAC"),
                 QStringLiteral("tblResumenVacxVac")))
        return;
    // Both sectors must be exportable because they share one file. If the official sector is
    // closed and the other is open, the message appears, this file is skipped and the syringes are
    // still tried; only a cancelled dialog returns.
    if (mesExportable(QStringLiteral("B"), QStringLiteral("O")) && mesExportable(QStringLiteral("B"), QStringLiteral("P")) &&
        !archivo(QStringLiteral("Nombre del archivo texto del movimiento de biológico"), QStringLiteral("SAL"),
                 QStringLiteral("tblResumen_MovixBiol")))
        return;
    if (mesExportable(QStringLiteral("J"), QStringLiteral("O")) && mesExportable(QStringLiteral("J"), QStringLiteral("P")) &&
        !archivo(QStringLiteral("Nombre del archivo texto del movimiento de jeringas"), QStringLiteral("JER"),
                 QStringLiteral("tblResumen_MovixJer")))
        return;
    archivo(QStringLiteral("Nombre del archivo texto de esquemas terminados"), QStringLiteral("ETM"),
            QStringLiteral("tblResumen_EsqTer"));
}

void frmRips_exportar::exportarMinisterio()
{
    const EP::Seleccion s = seleccion();
    gHuboErrorProceso = false;
    EP::Resultado r = EjecutarConEspera([&](AvisosModulo& a) { return EP::Construir_Resumen_Ministerio(s, a); });
    if (r == EP::Resultado::Escrito) {
        // The same values serve the count below and the export query, so they must be the user,
        // vaccine and sector in the order of the placeholders.
        const EP::Consulta c = EP::consultaMinisterio(s);
        bool ok = true;
        const bool hay = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblResumenMinisterio WHERE strGUI = ? "
                                                          "AND strCodVac = ? AND strSector = ?"),
                                           c.valores, &ok)
                             .toLongLong() > 0;
        // A failed count is turned into Fallo so that it reaches the question at the end. An empty
        // result or a cancelled dialog keeps Escrito and finishes without it.
        if (!ok) {
            Mostrar_Error(QStringLiteral("frmRips_Exportar(cmdGenerar_click)"));
            r = EP::Resultado::Fallo;
        } else if (!hay) {
            MsgBox(QStringLiteral("No existen registros para generar archivo plano"), Icono::Critico);
        } else {
            const QString ruta = pedirRuta(QStringLiteral("Nombre del archivo texto "), EP::nombreMinisterio(s));
            if (!ruta.isEmpty())
                EjecutarConEspera([&](AvisosModulo& a) { return EP::Generar_Plano(c, ruta, false, a); });
        }
    }
    // The rows were this run's work: none outlives it, whatever happened.
    EP::BorrarResumenMinisterio();
    // Only a failure offers the balances instead. This comes after the work rows are deleted, so
    // they do not remain while the user considers the question.
    if (r == EP::Resultado::Fallo) {
        gHuboErrorProceso = true;
        if (MsgBox(QStringLiteral("No fue posible generar planos de dosis aplicadas, desea generar los planos de saldos ?"),
                   Icono::Ninguno, Botones::SiNo) == Respuesta::Si)
            exportarSaldos(s);
    }
}

void frmRips_exportar::exportarSaldos(const EP::Seleccion& s)
{
    // Continues only when there are balances to write, so no file name is asked for an empty
    // export. The success message likewise depends on the export's result.
    if (EjecutarConEspera([&](AvisosModulo& a) { return EP::haySaldos(s, a); }) != EP::Resultado::Escrito)
        return;
    const QString ruta =
        pedirRuta(QStringLiteral("Nombre del archivo texto de saldos de biológicos"), EP::nombreSaldos(s));
    if (ruta.isEmpty())
        return;
    if (EjecutarConEspera([&](AvisosModulo& a) { return EP::Exportar_Saldos(s, ruta, a); }))
        MsgBox(QStringLiteral("Exportacion REDUREVAZ Exitosa"), Icono::Informacion);
}

// Writes two files in order, equipment and then temperatures. The second is asked for only after
// the first was written, and the success message needs both; cancelling the second leaves the
// first in place.
void frmRips_exportar::exportarRedFrio()
{
    const EP::Seleccion s = seleccion();
    QString ruta = pedirRuta(QStringLiteral("Escriba el Nombre del archivo texto de equipos de red de frío"),
                             QStringLiteral("Equipos_RF.txt"));
    if (ruta.isEmpty())
        return;
    EP::Resultado r = EjecutarConEspera(
        [&](AvisosModulo& a) { return EP::Exportar_RedFrio(QStringLiteral("tblEquiFrio"), s, ruta, a); });
    if (r != EP::Resultado::Escrito)
        return;
    ruta = pedirRuta(QStringLiteral("Escriba el Nombre del archivo texto de las temperaturas de red de frío"),
                     QStringLiteral("Temperaturas_RF.txt"));
    if (ruta.isEmpty())
        return;
    r = EjecutarConEspera(
        [&](AvisosModulo& a) { return EP::Exportar_RedFrio(QStringLiteral("tblmeditempint"), s, ruta, a); });
    if (r == EP::Resultado::Escrito)
        MsgBox(QStringLiteral("Exportación exitosa"), Icono::Informacion);
}

void frmRips_exportar::exportarIps()
{
    // The proposed name joins both codes: department 05 and municipality 001 give IPS_05001.txt.
    // Without a municipality, which this mode allows, it is IPS_05.txt.
    const EP::Seleccion s = seleccion();
    const QString ruta = pedirRuta(QStringLiteral("Nombre del archivo texto de IPS"),
                                   QStringLiteral("IPS_") + s.depto + s.mpio + QStringLiteral(".txt"));
    if (ruta.isEmpty())
        return;
    EjecutarConEspera([&](AvisosModulo& a) { return EP::Exportar_Resumen(QStringLiteral("tblPrestador"), s, ruta, a); });
}

// Follows the same two-step pattern as exportarRedFrio: headers first, then their movements. A
// failure or cancel at either step ends the run without the success message, and a header file
// already written is kept.
void frmRips_exportar::exportarInsumos()
{
    const EP::Seleccion s = seleccion();
    QString ruta = pedirRuta(QStringLiteral("Escriba el Nombre del archivo texto de encabezados de insumos"),
                             QStringLiteral("Insumos_Encab.txt"));
    if (ruta.isEmpty())
        return;
    EP::Resultado r = EjecutarConEspera(
        [&](AvisosModulo& a) { return EP::Exportar_Resumen(QStringLiteral("tblKardeencabeinst"), s, ruta, a); });
    if (r != EP::Resultado::Escrito)
        return;
    ruta = pedirRuta(QStringLiteral("Escriba el Nombre del archivo texto de movimiento de insumos"),
                     QStringLiteral("Insumos_Mvto.txt"));
    if (ruta.isEmpty())
        return;
    r = EjecutarConEspera(
        [&](AvisosModulo& a) { return EP::Exportar_Resumen(QStringLiteral("tblKardMoviInst"), s, ruta, a); });
    if (r == EP::Resultado::Escrito)
        MsgBox(QStringLiteral("Exportación exitosa"), Icono::Informacion);
}

}  // namespace vk
