/*
 * Books, moves, cancels and prints one person's vaccination appointments at an institution. The
 * choices made in the lists flow into the shared gCita, whose codes feed the queries, the grid and
 * the report. Picking a date counts the people already booked against the institution's daily
 * capacity; confirming checks every field and hands over to ReservarCita, which counts again
 * inside a transaction before writing. Choices cascade from country to institution and from
 * vaccine to dose number, so a change at one level must empty the levels below it.
 */
#include "frmCitas.h"
#include "ui_frmCitas.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "Rutas.h"
#include "Transacciones.h"

#include <QCalendarWidget>
#include <QDate>

namespace vk {

// Shared by every user of this module and longer-lived than the window: the constructor resets the
// place and the dose before use, so nothing from an earlier opening carries over.
CitaEnMano gCita;

namespace {

AbridorIPS& abridorIPS()
{
    // A function-local static is built on first use, so the opener can be installed during
    // start-up regardless of the order in which other globals are initialised.
    static AbridorIPS a;
    return a;
}

const QString kCapacidad = QStringLiteral("Para asignar citas con esta prestadora debe definirle el número de "
                                          "usuarios/dia.\nPuede hacerlo presionando el boton contiguo a la prestadora.");
const QString kLlena = QStringLiteral("No hay mas citas disponibles en esta fecha");
const QString kPasada = QStringLiteral("La fecha de la cita debe ser posterior o igual a la fecha actual");

void critico(const QString& texto)
{
    MsgBox(texto, Icono::Critico);
}

QString hoyTexto()
{
    // Year, month and day in fixed widths make text order equal date order: "2024/09/30" sorts
    // before "2024/10/01". The date comparisons below depend on this format.
    return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
}

QString codigo(const QComboBox* l)
{
    // The code travels as the item's data and the name as its text; with nothing selected the
    // result is empty, which callers treat as not chosen.
    return l->currentIndex() >= 0 ? l->currentData().toString() : QString();
}

bool mostrarTexto(QComboBox* l, const QString& texto)
{
    // findText matches the whole text and its case by default. Selecting from code does not emit
    // activated, so the caller must run the list's handler itself when it needs the effects.
    const int i = l->findText(texto);
    if (i < 0)
        return false;
    l->setCurrentIndex(i);
    return true;
}

// Supplies four placeholders: country, department, municipality and institution. Values must be
// bound in that order, before those of any condition appended after it.
const QString kLugar = QStringLiteral(" WHERE strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? AND strCodPrestador = ?");

}  // namespace

void establecerAbridorIPS(AbridorIPS abridor)
{
    // Replaces the opener for windows built later; one already open set the state of its button in
    // its constructor.
    abridorIPS() = std::move(abridor);
}

// ------------------------------------------------------------------ booking

namespace ModCitas {

// Counts people, not appointments: someone with three vaccines on the same day is one group and
// takes one place. Returns -1 when the query fails, so callers must test for a negative before
// comparing with the capacity.
int NumUsrs_Fecha(const CitaEnMano& c, const QString& fecha, Conexion& con)
{
    bool ok = true;
    // The institution's code names it alone (it is the key of tblPrestador).
    const QVariant n = con.escalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT strNumDoc FROM tblCitas"
                                                  " WHERE strCodPrestador = ? AND dtmFechaCita = ?"
                                                  " GROUP BY strNumDoc, strTipoDoc) personas"),
                                   {c.gCitaCodIPS, fecha}, &ok);
    return ok ? n.toInt() : -1;
}

// Writes one appointment, or changes the date of a pending one when `mover` is true. The lock, the
// count, the capacity test and the write share one transaction, and each early return leaves
// before confirmar, so nothing is reported as booked unless the commit succeeded.
Reserva ReservarCita(const CitaEnMano& c, const QString& numDoc, const QString& tipoDoc, const QString& fecha,
                     int capacidad, bool mover, Conexion& con)
{
    Transaccion t(con);
    if (!t.iniciada())
        return Reserva::Fallo;
    bool ok = true;
    // The institution's row is the day's lock: two workstations booking at the same
    // institution take turns, so the count below cannot go stale before the insert.
    con.primeraFila(Dialecto::de(con).paraActualizar(QStringLiteral("SELECT intCitasDia FROM tblPrestador"
                                                                         " WHERE strCodPrestador = ?")),
                          {c.gCitaCodIPS}, &ok);
    // Without the lock the count cannot be relied on, so a failed read ends the booking.
    if (!ok)
        return Reserva::Fallo;
    // Uses the same connection, so the count runs inside this transaction and after the lock is
    // taken.
    const int personas = NumUsrs_Fecha(c, fecha, con);
    if (personas < 0)
        return Reserva::Fallo;
    // Finds whether the person already has an appointment here on that day. Such a person is
    // already in the count and takes no new place.
    const qint64 yaCitada =
        con
            .escalar(QStringLiteral("SELECT COUNT(*) FROM tblCitas") + kLugar +
                         QStringLiteral(" AND dtmFechaCita = ? AND strNumDoc = ? AND strTipoDoc = ?"),
                     {c.gCitaCodPais, c.gCitaCodDepto, c.gCitaCodMpio, c.gCitaCodIPS, fecha, numDoc, tipoDoc}, &ok)
            .toLongLong();
    if (!ok)
        return Reserva::Fallo;
    // With a capacity of 20 and 20 people booked, a newcomer is refused, but one of those 20 can
    // still add another vaccine that day.
    if (yaCitada == 0 && personas >= capacidad)
        return Reserva::Llena;
    // Nine values in the order of the nine placeholders of the condition below; changing one list
    // means changing the other.
    const QVariantList clave{c.gCitaCodPais, c.gCitaCodDepto, c.gCitaCodMpio,  c.gCitaCodIPS,
                             numDoc,         tipoDoc,         c.gCitaCodVacuna, c.gCitaTipoApli,
                             c.gCitaNumApli};
    const QString condicion = kLugar + QStringLiteral(" AND strNumDoc = ? AND strTipoDoc = ? AND strCodVacuna = ?"
                                                      " AND strTipoAplic = ? AND intNumApli = ?");
    if (mover) {
        // Only a pending appointment moves.
        QVariantList v{fecha};
        // The new date goes first because the placeholder in SET comes before those in WHERE.
        v += clave;
        qint64 n = 0;
        // The commit is attempted only after the statement succeeded, thanks to the short circuit
        // of ||.
        if (!con.ejecutar(QStringLiteral("UPDATE tblCitas SET dtmFechaCita = ?") + condicion +
                                    QStringLiteral(" AND (dtmFechaCumplida IS NULL OR dtmFechaCumplida = '')"),
                                v, &n) ||
            !t.confirmar())
            return Reserva::Fallo;
        return Reserva::Movida;
    }
    // An empty fulfilment date marks the appointment as pending; the move and the cancellation
    // accept both empty and NULL as that state.
    if (!con.ejecutar(QStringLiteral("INSERT INTO tblCitas (strCodPais, strCodDepto, strCodMpio, strCodPrestador,"
                                           " dtmFechaCita, strNumDoc, strTipoDoc, strCodVacuna, strTipoAplic,"
                                           " intNumApli, dtmFechaCumplida) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                            {c.gCitaCodPais, c.gCitaCodDepto, c.gCitaCodMpio, c.gCitaCodIPS, fecha, numDoc, tipoDoc,
                             c.gCitaCodVacuna, c.gCitaTipoApli, c.gCitaNumApli}) ||
        !t.confirmar())
        return Reserva::Fallo;
    return Reserva::Asignada;
}

}  // namespace ModCitas

// ------------------------------------------------------------------ window

frmCitas::frmCitas(const RegistroVacunacionActual& registro, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmCitas>()), registro_(registro)
{
    ui->setupUi(this);
    // The person is fixed for the life of the window; the queries and the booking use these two
    // copies.
    numDoc_ = registro_.paciente.txtDocIdentidad;
    tipoDoc_ = registro_.paciente.gCodTipoId;
    ui->dtmFechaCita->hide();
    ui->dtmFechaCita->setLocale(QLocale(QLocale::Spanish, QLocale::Colombia));
    ui->dtmFechaCita->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ui->txtVacuna->hide();
    // The counters mean nothing without a date, so they stay hidden until dtmFechaCita_DateClick
    // accepts one.
    for (QWidget* w : {static_cast<QWidget*>(ui->txtUsrsCitados), static_cast<QWidget*>(ui->txtUsrsPorCitar),
                       static_cast<QWidget*>(ui->lblUsrsCitados), static_cast<QWidget*>(ui->lblUsrsPorCitar)})
        w->hide();
    ui->txtNumCitas->setText(QStringLiteral("0"));
    ui->txtUsrsCitados->setText(QStringLiteral("0"));
    ui->txtUsrsPorCitar->setText(QStringLiteral("0"));
    ui->cmdCancelar->setEnabled(false);
    ui->cmdImprimir->setEnabled(false);
    // Without an installed opener the button would do nothing, so it is disabled.
    ui->cmdIPS->setEnabled(bool(abridorIPS()));
    ui->cmdIPS->setToolTip(QStringLiteral("Institución prestadora y número de usuarios a citar por día"));

    // activated fires for the user's choice and not for selections made in code, so filling the
    // lists below does not set off the cascade of handlers.
    connect(ui->cmbPais, &QComboBox::activated, this, &frmCitas::cmbPais_Elegido);
    connect(ui->cmbDepto, &QComboBox::activated, this, &frmCitas::cmbDepto_Elegido);
    connect(ui->cmbMpio, &QComboBox::activated, this, &frmCitas::cmbMpio_Elegido);
    connect(ui->cmbIPS, &QComboBox::activated, this, &frmCitas::cmbIPS_Elegido);
    connect(ui->cmbVacuna, &QComboBox::activated, this, &frmCitas::cmbVacuna_Elegido);
    connect(ui->cmbTipoAplic, &QComboBox::activated, this, &frmCitas::cmbTipoAplic_Elegido);
    connect(ui->cmbNumAplic, &QComboBox::activated, this, &frmCitas::cmbNumAplic_Elegido);
    connect(ui->cmdConfirmar, &QPushButton::clicked, this, &frmCitas::cmdConfirmar_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &frmCitas::cmdCancelar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmCitas::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmCitas::cmdCerrar_Click);
    connect(ui->cmdFechaCita, &QPushButton::clicked, this, [this] {
        ui->dtmFechaCita->show();
        ui->dtmFechaCita->setFocus();
    });
    connect(ui->dtmFechaCita, &QCalendarWidget::clicked, this, &frmCitas::dtmFechaCita_DateClick);
    // Enter on a date arrives as activated, which lets the calendar be used from the keyboard.
    connect(ui->dtmFechaCita, &QCalendarWidget::activated, this, &frmCitas::dtmFechaCita_DateClick);
    connect(ui->cmdIPS, &QPushButton::clicked, this, [this] {
        if (!abridorIPS())
            return;
        // The call goes through a copy, so installing another opener while this one runs does not
        // destroy the one being executed.
        const AbridorIPS a = abridorIPS();
        a(this);
        // The capacity may have been edited in the window just closed, so it is read again, this
        // time with the warning if it is 0.
        LeerCapacidad(true);
        if (ui->cmbIPS->isEnabled())
            ui->cmbIPS->setFocus();
    });
    connect(ui->grdCitas, &QTableWidget::cellClicked, this, [this](int fila, int) { grdCitas_Click(fila); });
    // Moving through the grid with the keyboard has the same effect as a click. The row may be -1
    // when the selection is removed, which the handler ignores.
    connect(ui->grdCitas, &QTableWidget::currentCellChanged, this, [this](int fila, int) { grdCitas_Click(fila); });

    // Load
    Limpiar_Datos_Vacuna();
    ui->dtmFechaCita->setSelectedDate(QDate::currentDate());
    const DosisActual& d = registro_.dosis;
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPais);
    // The place starts from the one in the dose record, with the program's own country when the
    // record has none.
    gCita.gCitaCodPais = d.gCodPais_R.isEmpty() ? gCodPais : d.gCodPais_R;
    // The lower codes are emptied first because the steps below fill each one only when it is
    // found in its list.
    gCita.gCitaCodDepto.clear();
    gCita.gCitaCodMpio.clear();
    gCita.gCitaCodIPS.clear();
    elegirCodigo(ui->cmbPais, gCita.gCitaCodPais);
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gCita.gCitaCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    ui->cmbDepto->setCurrentIndex(-1);
    // Each level is loaded only if the code above it exists in its list. If the municipality is
    // not found, for example, the institutions are not loaded and their code stays empty.
    if (!d.gCodDepto_R.isEmpty() && elegirCodigo(ui->cmbDepto, d.gCodDepto_R)) {
        gCita.gCitaCodDepto = d.gCodDepto_R;
        CargarComboWHERE(QStringLiteral("tblMpios"),
                         {{QStringLiteral("strCodPais"), gCita.gCitaCodPais},
                          {QStringLiteral("strCodDepto"), gCita.gCitaCodDepto}},
                         QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio);
        ui->cmbMpio->setCurrentIndex(-1);
        if (!d.gCodMpio_R.isEmpty() && elegirCodigo(ui->cmbMpio, d.gCodMpio_R)) {
            gCita.gCitaCodMpio = d.gCodMpio_R;
            CargarPrestadoras(gCita.gCitaCodPais, gCita.gCitaCodDepto, gCita.gCitaCodMpio, ui->cmbIPS);
            ui->cmbIPS->setCurrentIndex(-1);
            if (!d.gCodIPS_R.isEmpty() && elegirCodigo(ui->cmbIPS, d.gCodIPS_R)) {
                gCita.gCitaCodIPS = d.gCodIPS_R;
                // The person has not chosen anything yet, so a capacity of 0 is shown without a
                // warning.
                LeerCapacidad(false);
            }
        }
    }
    ui->txtUsuario->setText(registro_.paciente.txtIdUsr[0] + QLatin1Char(' ') + registro_.paciente.txtNomUsr[0]);
    setWindowTitle(windowTitle() + QStringLiteral("... ") + ui->txtUsuario->text());
    // A user tied to an institution overrides the place worked out above. The first two characters
    // of the code give the department and the next three the municipality: "0500100001" yields
    // "05" and "001".
    if (!gCodIPSUsuario.isEmpty()) {
        gCita.gCitaCodPais = QStringLiteral("057");
        gCita.gCitaCodDepto = gCodIPSUsuario.mid(0, 2);
        gCita.gCitaCodMpio = gCodIPSUsuario.mid(2, 3);
        gCita.gCitaCodIPS = gCodIPSUsuario;
        PredeterminarIPSUsuario(ui->cmbPais, ui->cmbDepto, ui->cmbMpio, ui->cmbIPS, gCita.gCitaCodPais,
                                gCita.gCitaCodDepto, gCita.gCitaCodMpio, gCita.gCitaCodIPS);
        // Such a user works with a fixed institution, so the button that opens the institution
        // window is turned off.
        ui->cmdIPS->setEnabled(false);
        LeerCapacidad(true);
    }
    prepararGrid(ui->grdCitas, {{QStringLiteral("Vacuna"), 4200},
                                {QStringLiteral("Tipo Aplic."), 1200},
                                {QStringLiteral("Nro. Aplic."), 900},
                                {QStringLiteral("Fecha Cita"), 1400},
                                {QStringLiteral("Fecha Cumplim."), 1400}});
    // Runs last because the query filters by the place codes in gCita, which are settled only at
    // this point.
    CargarGridCitas();
}

frmCitas::~frmCitas() = default;

int frmCitas::capacidad() const
{
    // The number box doubles as storage for the capacity; a text that is not a number gives 0,
    // which cmdConfirmar_Click refuses.
    return ui->txtNumCitas->text().toInt();
}

// Reads the daily capacity of the institution in gCita into the number box. After a failed query
// or when no row matches, the box keeps the number it had.
void frmCitas::LeerCapacidad(bool avisarCero)
{
    bool ok = true;
    const std::optional<Fila> f = gConexion.primeraFila(
        QStringLiteral("SELECT intCitasDia FROM tblPrestador") + kLugar,
        {gCita.gCitaCodPais, gCita.gCitaCodDepto, gCita.gCitaCodMpio, gCita.gCitaCodIPS}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCitas(LeerCapacidad)"));
        return;
    }
    if (!f)
        return;
    // An institution whose capacity was never set takes no appointment.
    const int n = int(f->entero(u"intCitasDia"));
    ui->txtNumCitas->setText(QString::number(n));
    // Callers that follow a user's choice ask for the warning; cmdConfirmar_Click turns it off
    // because it shows the same message itself.
    if (avisarCero && n == 0)
        critico(kCapacidad);
}

void frmCitas::cmbPais_Elegido()
{
    if (ui->cmbPais->currentText().isEmpty())
        return;
    gCita.gCitaCodPais = codigo(ui->cmbPais);
    // The departments depend on the country, so they are reloaded and left unselected, and the
    // lists further down are emptied.
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), gCita.gCitaCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDepto);
    ui->cmbDepto->setCurrentIndex(-1);
    ui->cmbMpio->clear();
    ui->cmbIPS->clear();
    // The codes must be emptied together with the lists, or a query could combine the new country
    // with an old municipality.
    gCita.gCitaCodDepto.clear();
    gCita.gCitaCodMpio.clear();
    gCita.gCitaCodIPS.clear();
}

void frmCitas::cmbDepto_Elegido()
{
    if (ui->cmbDepto->currentText().isEmpty())
        return;
    gCita.gCitaCodDepto = codigo(ui->cmbDepto);
    // Department codes are filtered together with the country, since the table is keyed by both
    // here.
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), gCita.gCitaCodPais},
                      {QStringLiteral("strCodDepto"), gCita.gCitaCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpio);
    ui->cmbMpio->setCurrentIndex(-1);
    ui->cmbIPS->clear();
    gCita.gCitaCodMpio.clear();
    gCita.gCitaCodIPS.clear();
}

void frmCitas::cmbMpio_Elegido()
{
    if (ui->cmbMpio->currentText().isEmpty())
        return;
    gCita.gCitaCodMpio = codigo(ui->cmbMpio);
    CargarPrestadoras(gCita.gCitaCodPais, gCita.gCitaCodDepto, gCita.gCitaCodMpio, ui->cmbIPS);
    ui->cmbIPS->setCurrentIndex(-1);
    // The new list has nothing selected yet, so the code of the earlier institution must go.
    gCita.gCitaCodIPS.clear();
}

void frmCitas::cmbIPS_Elegido()
{
    if (ui->cmbIPS->currentText().isEmpty())
        return;
    gCita.gCitaCodIPS = codigo(ui->cmbIPS);
    // Capacity and grid both belong to the institution, so both are read again; the grid shows
    // only this person's appointments there.
    LeerCapacidad(true);
    CargarGridCitas();
}

// Returns the vaccine part of the form to its start, in the lists and in gCita alike. The chosen
// place and date are kept, so another vaccine can be booked for the same day.
void frmCitas::Limpiar_Datos_Vacuna()
{
    CargarComboWHERE(QStringLiteral("tblVacunas"), {{QStringLiteral("logPpal"), true}}, QStringLiteral("strNomVacuna"),
                     QStringLiteral("strCodVacuna"), ui->cmbVacuna);
    ui->cmbVacuna->setCurrentIndex(-1);
    ui->cmbTipoAplic->clear();
    ui->cmbNumAplic->clear();
    ui->txtVacuna->clear();
    gCita.gCitaCodVacuna.clear();
    gCita.gCitaTipoApli.clear();
    gCita.gCitaNumApli = 0;
}

void frmCitas::cmbVacuna_Elegido()
{
    if (ui->cmbVacuna->currentText().isEmpty())
        return;
    // Keeps the name apart from the list; the confirmation question and the log entry take it from
    // here.
    ui->txtVacuna->setText(ui->cmbVacuna->currentText());
    gCita.gCitaCodVacuna = codigo(ui->cmbVacuna);
    // The types offered depend on the vaccine, and the numbers on the type, so both lower choices
    // start over.
    CargarTiposAplicacionXVac(ui->cmbTipoAplic, gCita.gCitaCodVacuna);
    ui->cmbTipoAplic->setCurrentIndex(-1);
    ui->cmbNumAplic->clear();
    gCita.gCitaTipoApli.clear();
    gCita.gCitaNumApli = 0;
}

void frmCitas::cmbTipoAplic_Elegido()
{
    const QString t = ui->cmbTipoAplic->currentText();
    // Turns the text shown into the one-letter code stored in the database: "REFUERZO" gives "R".
    // Any other text leaves the current choice as it is.
    const QString tipo = t == QLatin1String("ADICIONAL") ? QStringLiteral("A")
                         : t == QLatin1String("DOSIS")   ? QStringLiteral("D")
                         : t == QLatin1String("REFUERZO") ? QStringLiteral("R")
                                                          : QString();
    if (tipo.isEmpty())
        return;
    gCita.gCitaTipoApli = tipo;
    // The numbers offered depend on vaccine and type together; 0 stands for no number chosen yet.
    CargarNumerosAplicacionXVac(ui->cmbNumAplic, gCita.gCitaCodVacuna, tipo);
    ui->cmbNumAplic->setCurrentIndex(-1);
    gCita.gCitaNumApli = 0;
}

void frmCitas::cmbNumAplic_Elegido()
{
    if (ui->cmbNumAplic->currentText().isEmpty())
        return;
    gCita.gCitaNumApli = ui->cmbNumAplic->currentText().toInt();
    bool ok = true;
    // Looks in the vaccination history for this exact dose and person, whichever institution
    // applied it, because the condition names no place.
    const qint64 n =
        gConexion
            .escalar(QStringLiteral("SELECT COUNT(1) AS TOTAL FROM tblHistoria_Vac WHERE strCodVacuna = ?"
                                    " AND strCodTipoApli = ? AND intValorApli = ? AND strNumDoc = ? AND strCodTipoId = ?"),
                     {gCita.gCitaCodVacuna, gCita.gCitaTipoApli, gCita.gCitaNumApli, numDoc_, tipoDoc_}, &ok)
            .toLongLong();
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCitas(cmbNumAplic_LostFocus)"));
        return;
    }
    if (n > 0) {
        MsgBox(QStringLiteral("Este usuario ya tiene aplicada(o) ") + ui->cmbTipoAplic->currentText() + QLatin1Char(' ') +
               QString::number(gCita.gCitaNumApli) + QStringLiteral(" de ") + ui->cmbVacuna->currentText());
        // A dose already applied needs no appointment, so the choice is undone after the message
        // has used its texts.
        Limpiar_Datos_Vacuna();
    }
}

// Fills the three vaccine lists from a dose known by its texts. An unknown vaccine name leaves the
// form untouched.
void frmCitas::PresetDosis(const QString& nombreVacuna, const QString& tipoTexto, int numero)
{
    if (!mostrarTexto(ui->cmbVacuna, nombreVacuna))
        return;
    // Has to run before the type and the number are set, because it loads the types and resets
    // both values.
    cmbVacuna_Elegido();
    const bool recienNacido = tipoTexto == QLatin1String("R.Nacido");
    // "Refuerzo" gives the code "R" and the text "REFUERZO". "R.Nacido" also begins with R but
    // belongs to the additional doses, so it is mapped to "A" and "ADICIONAL" explicitly.
    gCita.gCitaTipoApli = recienNacido ? QStringLiteral("A") : tipoTexto.left(1).toUpper();
    mostrarTexto(ui->cmbTipoAplic, recienNacido ? QStringLiteral("ADICIONAL") : tipoTexto.toUpper());
    // The numbers are loaded directly, since selecting a type from code does not run
    // cmbTipoAplic_Elegido.
    CargarNumerosAplicacionXVac(ui->cmbNumAplic, gCita.gCitaCodVacuna, gCita.gCitaTipoApli);
    gCita.gCitaNumApli = numero;
    mostrarTexto(ui->cmbNumAplic, QString::number(numero));
}

void frmCitas::dtmFechaCita_DateClick(const QDate& dia)
{
    ui->txtFecha->setText(dia.toString(QStringLiteral("yyyy/MM/dd")));
    // Both texts have the same fixed format, so comparing them compares the dates. Today is
    // accepted; for an earlier day the box is emptied and the calendar stays open.
    if (ui->txtFecha->text() < hoyTexto()) {
        critico(kPasada);
        ui->txtFecha->clear();
        return;
    }
    ui->dtmFechaCita->hide();
    for (QWidget* w : {static_cast<QWidget*>(ui->txtUsrsCitados), static_cast<QWidget*>(ui->txtUsrsPorCitar),
                       static_cast<QWidget*>(ui->lblUsrsCitados), static_cast<QWidget*>(ui->lblUsrsPorCitar)})
        w->show();
    // The counters are shown first and then filled, because the count needs the date just written
    // in the box.
    RecalcularContadores();
}

// Compares the people booked on the chosen day with the capacity and enables or disables the
// confirm button accordingly. After a failed count the counters and the button stay as they were.
void frmCitas::RecalcularContadores()
{
    const int n = ModCitas::NumUsrs_Fecha(gCita, ui->txtFecha->text());
    if (n < 0) {
        Mostrar_Error(QStringLiteral("frmCitas(NumUsrs_Fecha)"));
        return;
    }
    // With a capacity of 20 and 17 people booked, the boxes show 17 and 3. At 20 booked, or with a
    // capacity of 0, the test fails and the day counts as full.
    if (n < capacidad()) {
        ui->txtUsrsCitados->setText(QString::number(n));
        ui->txtUsrsPorCitar->setText(QString::number(capacidad() - n));
        ui->cmdConfirmar->setEnabled(true);
        return;
    }
    ui->txtUsrsCitados->setText(QStringLiteral("0"));
    ui->txtUsrsPorCitar->setText(QStringLiteral("0"));
    ui->cmdConfirmar->setEnabled(false);
    critico(kLlena);
}

void frmCitas::cmdConfirmar_Click()
{
    // The slot can also be called directly, so the state of the button is tested here too.
    if (!ui->cmdConfirmar->isEnabled())
        return;
    // The lists are read again as they stand: a shortcut leaves no list first.
    const struct {
        QComboBox* lista;
        const char* mensaje;
    } lugar[] = {{ui->cmbPais, "Debe seleccionar el pais"},
                 {ui->cmbDepto, "Debe seleccionar el departamento"},
                 {ui->cmbMpio, "Debe seleccionar el municipio"},
                 {ui->cmbIPS, "Debe seleccionar la Institución prestadora"}};
    for (const auto& l : lugar)
        if (codigo(l.lista).isEmpty()) {
            // The texts are plain char literals and one has an accent, so they are decoded as
            // UTF-8.
            critico(QString::fromUtf8(l.mensaje));
            l.lista->setFocus();
            return;
        }
    gCita.gCitaCodPais = codigo(ui->cmbPais);
    gCita.gCitaCodDepto = codigo(ui->cmbDepto);
    gCita.gCitaCodMpio = codigo(ui->cmbMpio);
    gCita.gCitaCodIPS = codigo(ui->cmbIPS);
    // The capacity is read again just before booking, in case it was changed since the institution
    // was chosen.
    LeerCapacidad(false);
    if (capacidad() == 0) {
        critico(kCapacidad);
        return;
    }
    if (ui->txtFecha->text().isEmpty()) {
        critico(QStringLiteral("Debe seleccionar la fecha de la cita"));
        ui->cmdFechaCita->setFocus();
        return;
    }
    // The date was valid when picked, but the window may have stayed open past midnight.
    if (ui->txtFecha->text() < hoyTexto()) {
        critico(kPasada);
        ui->txtFecha->clear();
        return;
    }
    if (codigo(ui->cmbVacuna).isEmpty()) {
        critico(QStringLiteral("Debe seleccionar la vacuna"));
        ui->cmbVacuna->setFocus();
        return;
    }
    if (ui->cmbTipoAplic->currentText().isEmpty()) {
        critico(QStringLiteral("Debe seleccionar el tipo de aplicación"));
        ui->cmbTipoAplic->setFocus();
        return;
    }
    if (ui->cmbNumAplic->currentText().isEmpty()) {
        critico(QStringLiteral("Debe seleccionar el número de aplicación"));
        ui->cmbNumAplic->setFocus();
        return;
    }
    gCita.gCitaCodVacuna = codigo(ui->cmbVacuna);
    gCita.gCitaNumApli = ui->cmbNumAplic->currentText().toInt();
    // Keeps the date as it was confirmed, so the question, the booking and the log entry all use
    // the same value.
    const QString fecha = ui->txtFecha->text();
    if (MsgBox(QStringLiteral("Confirma cita al usuario actual, para la vacuna ") + ui->txtVacuna->text() +
                   QStringLiteral(" el día ") + fecha,
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    bool ok = true;
    // Looks for the same dose at this institution, on any date. The result separates three cases:
    // none yet, already fulfilled, or pending and movable.
    const std::optional<Fila> existente = gConexion.primeraFila(
        QStringLiteral("SELECT dtmFechaCita, dtmFechaCumplida FROM tblCitas") + kLugar +
            QStringLiteral(" AND strNumDoc = ? AND strTipoDoc = ? AND strCodVacuna = ? AND strTipoAplic = ?"
                           " AND intNumApli = ?"),
        {gCita.gCitaCodPais, gCita.gCitaCodDepto, gCita.gCitaCodMpio, gCita.gCitaCodIPS, numDoc_, tipoDoc_,
         gCita.gCitaCodVacuna, gCita.gCitaTipoApli, gCita.gCitaNumApli},
        &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCitas(cmdConfirmar_Click)"));
        return;
    }
    // Reports failure and a full day in one place for both the new booking and the move, and
    // returns the result for callers that need it.
    const auto reservar = [&](bool mover) {
        const ModCitas::Reserva r = ModCitas::ReservarCita(gCita, numDoc_, tipoDoc_, fecha, capacidad(), mover);
        if (r == ModCitas::Reserva::Fallo)
            Mostrar_Error(QStringLiteral("frmCitas(cmdConfirmar_Click)"));
        else if (r == ModCitas::Reserva::Llena)
            critico(kLlena);
        return r;
    };
    if (!existente) {
        if (reservar(false) != ModCitas::Reserva::Asignada) {
            // The refusal may come from a booking made at another workstation after the last
            // count, so the counters are refreshed.
            RecalcularContadores();
            return;
        }
        RecalcularContadores();
        // The entry is written after the booking has been committed, and before
        // Limpiar_Datos_Vacuna empties the vaccine name it uses.
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ASIGNO CITA A ") + ui->txtUsuario->text() +
                                                     QStringLiteral(" PARA LA VACUNA ") + ui->txtVacuna->text() +
                                                     QStringLiteral(" EL ") + fecha);
        CargarGridCitas();
        Limpiar_Datos_Vacuna();
        return;
    }
    // A filled fulfilment date means the dose was given under that appointment, so its date can no
    // longer be changed.
    if (!existente->texto(u"dtmFechaCumplida").isEmpty()) {
        MsgBox(QStringLiteral("Este usuario ya tiene cita CUMPLIDA de ") + ui->cmbVacuna->currentText() +
               QLatin1Char(' ') + ui->cmbTipoAplic->currentText() + QLatin1Char(' ') +
               QString::number(gCita.gCitaNumApli));
        Limpiar_Datos_Vacuna();
        return;
    }
    if (MsgBox(QStringLiteral("El usuario actual ya tiene asignada cita para esta vacuna, el dia ") +
                   existente->texto(u"dtmFechaCita") + QStringLiteral(" Desea cambiar la fecha por ") + fecha +
                   QStringLiteral(" ?"),
               Icono::Ninguno, Botones::SiNo, QStringLiteral("VERIFIQUE")) == Respuesta::Si) {
        // ReservarCita tests the capacity of the new day and repeats the pending condition in its
        // update. The form is refreshed afterwards whatever the outcome.
        reservar(true);
        RecalcularContadores();
    }
    CargarGridCitas();
    Limpiar_Datos_Vacuna();
}

// Rebuilds the grid from the database for this person at the current institution, in date order.
// The inner joins leave out an appointment whose vaccine or type is not in its table.
void frmCitas::CargarGridCitas()
{
    // Emptied before the query, so that after a failure no rows of another institution remain on
    // screen.
    ui->grdCitas->setRowCount(0);
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT v.strNomVacuna, t.strNomTipo, c.intNumApli, c.dtmFechaCita, c.dtmFechaCumplida,"
                       " c.strCodVacuna, c.strTipoAplic FROM (tblCitas c INNER JOIN tblVacunas v"
                       " ON c.strCodVacuna = v.strCodVacuna) INNER JOIN tblTipoApli t ON t.strCodTipoapli = c.strTipoAplic"
                       " WHERE c.strCodPais = ? AND c.strCodDepto = ? AND c.strCodMpio = ? AND c.strCodPrestador = ?"
                       " AND c.strNumDoc = ? AND c.strTipoDoc = ? ORDER BY c.dtmFechaCita, v.strNomVacuna"),
        {gCita.gCitaCodPais, gCita.gCitaCodDepto, gCita.gCitaCodMpio, gCita.gCitaCodIPS, numDoc_, tipoDoc_}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCitas(CargarGridCitas)"));
        return;
    }
    ui->cmdImprimir->setEnabled(!filas.isEmpty());
    // No row is chosen after a reload, so there is nothing to cancel yet.
    ui->cmdCancelar->setEnabled(false);
    ui->grdCitas->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        // The first cell also carries the vaccine and type codes as hidden data; grdCitas_Click
        // and cmdCancelar_Click need them, as the visible names are not the key.
        ponerCelda(ui->grdCitas, i, 0, f.texto(u"strNomVacuna"),
                   QStringList{f.texto(u"strCodVacuna"), f.texto(u"strTipoAplic")});
        ponerCelda(ui->grdCitas, i, 1, f.texto(u"strNomTipo"));
        ponerCelda(ui->grdCitas, i, 2, f.texto(u"intNumApli"));
        ponerCelda(ui->grdCitas, i, 3, f.texto(u"dtmFechaCita"));
        ponerCelda(ui->grdCitas, i, 4, f.texto(u"dtmFechaCumplida"));
    }
    dejarFilaVacia(ui->grdCitas);
    // Removing the current cell means the user must choose a row before cancelling; the change
    // signal arrives with row -1 and is ignored.
    ui->grdCitas->setCurrentCell(-1, -1);
}

void frmCitas::grdCitas_Click(int fila)
{
    // A row with an empty first cell holds no appointment and is ignored.
    if (fila < 0 || textoCelda(ui->grdCitas, fila, 0).isEmpty())
        return;
    // Column 4 is the fulfilment date: once it is filled, the appointment is history and cannot be
    // cancelled.
    if (!textoCelda(ui->grdCitas, fila, 4).isEmpty()) {
        ui->cmdCancelar->setEnabled(false);
        return;
    }
    const QStringList clave = datoCelda(ui->grdCitas, fila, 0).toStringList();
    gCita.gCitaCodVacuna = clave.value(0);
    gCita.gCitaTipoApli = clave.value(1);
    gCita.gCitaNumApli = textoCelda(ui->grdCitas, fila, 2).toInt();
    ui->cmdCancelar->setEnabled(true);
    ui->cmdImprimir->setEnabled(true);
}

void frmCitas::cmdCancelar_Click()
{
    // The appointment of the row chosen, and only a pending one.
    const int fila = ui->grdCitas->currentRow();
    // The state is tested again from the grid, because the slot does not depend on how it was
    // reached.
    if (!ui->cmdCancelar->isEnabled() || fila < 0 || textoCelda(ui->grdCitas, fila, 0).isEmpty() ||
        !textoCelda(ui->grdCitas, fila, 4).isEmpty())
        return;
    if (MsgBox(QStringLiteral(" ¿ Está seguro de cancelar esta cita ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    // The key comes from the chosen row and not from gCita's dose, which the lists may have
    // changed since the click.
    const QStringList clave = datoCelda(ui->grdCitas, fila, 0).toStringList();
    qint64 borradas = 0;
    // The pending condition is repeated in the statement, so an appointment fulfilled elsewhere
    // since the grid was loaded is not deleted. In that case zero rows are affected and no success
    // message appears.
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblCitas") + kLugar +
                                QStringLiteral(" AND strNumDoc = ? AND strTipoDoc = ? AND strCodVacuna = ?"
                                               " AND strTipoAplic = ? AND intNumApli = ?"
                                               " AND (dtmFechaCumplida IS NULL OR dtmFechaCumplida = '')"),
                            {gCita.gCitaCodPais, gCita.gCitaCodDepto, gCita.gCitaCodMpio, gCita.gCitaCodIPS, numDoc_,
                             tipoDoc_, clave.value(0), clave.value(1), textoCelda(ui->grdCitas, fila, 2).toInt()},
                            &borradas)) {
        Mostrar_Error(QStringLiteral("frmCitas(cmdCancelar_Click)"));
        return;
    }
    if (borradas > 0)
        MsgBox(QStringLiteral("Cita cancelada exitosamente"), Icono::Informacion);
    // The cancelled appointment may have freed a place on the day shown; without a date there are
    // no counters to refresh.
    if (!ui->txtFecha->text().isEmpty())
        RecalcularContadores();
    CargarGridCitas();
}

void frmCitas::cmdImprimir_Click()
{
    if (!ui->cmdImprimir->isEnabled())
        return;
    using namespace reportes;
    const QString carpeta = gCarpetaReportes.isEmpty() ? QStringLiteral("Reportes") : gCarpetaReportes;
    ControlReporte& c = crpInforme_;
    // The report control is reused between prints, so the formulas and the selection of the last
    // run are removed first.
    c.limpiarFormulas(0, 9);
    c.seleccion().limpiar();
    c.fijarFormula(0, ControlReporte::formulaVersion());
    c.fijarFormula(1, QStringLiteral("ENTIDAD = '") + gInstitucion + QLatin1Char('\''));
    const QString t = QStringLiteral("tblCitas");
    c.seleccion().fijar(igual(campo(t, QStringLiteral("strCodPais")), texto(gCita.gCitaCodPais)));
    c.fijarFormula(2, QStringLiteral("PAIS = '") + ui->cmbPais->currentText() + QLatin1Char('\''));
    // Each place filter is added only if the level above it has a code, so the selection stays a
    // valid path: with a department but no municipality it stops at the department.
    if (!gCita.gCitaCodDepto.isEmpty()) {
        c.seleccion().agregar(igual(campo(t, QStringLiteral("strCodDepto")), texto(gCita.gCitaCodDepto)));
        c.fijarFormula(3, QStringLiteral("DEPTO = '") + ui->cmbDepto->currentText() + QLatin1Char('\''));
        if (!gCita.gCitaCodMpio.isEmpty()) {
            c.seleccion().agregar(igual(campo(t, QStringLiteral("strCodMpio")), texto(gCita.gCitaCodMpio)));
            c.fijarFormula(4, QStringLiteral("MPIO = '") + ui->cmbMpio->currentText() + QLatin1Char('\''));
            if (!gCita.gCitaCodIPS.isEmpty()) {
                c.seleccion().agregar(igual(campo(t, QStringLiteral("strCodPrestador")), texto(gCita.gCitaCodIPS)));
                c.fijarFormula(5, QStringLiteral("IPS = '") + ui->cmbIPS->currentText() + QLatin1Char('\''));
            }
        }
    }
    // The person is added at every level, so the report is limited to this person even when no
    // institution is chosen.
    c.seleccion().agregar(igual(campo(t, QStringLiteral("strTipoDoc")), texto(tipoDoc_)));
    c.seleccion().agregar(igual(campo(t, QStringLiteral("strNumDoc")), texto(numDoc_)));
    c.fijarFormula(6, QStringLiteral("TITULO = 'CITAS POR USUARIO'"));
    c.fijarArchivo(unirRuta(unirRuta(carpetaRecursos(), carpeta), QStringLiteral("rpCitas.rpt")));
    c.fijarCadenaConexion(gCadenaConexion);
    c.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    c.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    if (!c.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmCitas(cmdImprimir_Click)"));
}

void frmCitas::cmdCerrar_Click()
{
    // The place codes are shared, so they are emptied before the window closes and later code does
    // not find the choice made here.
    gCita.gCitaCodPais.clear();
    gCita.gCitaCodDepto.clear();
    gCita.gCitaCodMpio.clear();
    gCita.gCitaCodIPS.clear();
    accept();
}

}  // namespace vk
