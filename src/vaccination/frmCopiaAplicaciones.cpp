/*
 * Copies one vaccine's recorded applications to another vaccine it is paired with, for one person
 * or for everyone. Choices run downwards: the destination decides the origins offered, and
 * choosing an origin loads the destination's age groups. Lists are refilled with their signals
 * blocked, so each step clears the lists below it itself. Starting the copy reads the choices
 * once, asks for confirmation, checks that the origin has records, and then hands plain values to
 * a long job, whose progress comes back through the window's caption.
 */
#include "frmCopiaAplicaciones.h"
#include "ui_frmCopiaAplicaciones.h"

#include "AvisosModulo.h"
#include "Conexion.h"
#include "CopiaAplicaciones.h"
#include "ErrorActual.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "TrabajoLargo.h"

#include <QComboBox>

namespace vk {

namespace {

// Fills a list with names, each holding its code; nothing chosen.
bool llenar(QComboBox* lista, const QString& sql, const QVariantList& valores)
{
    // Adding the first item to an empty combo box makes it current and emits currentIndexChanged.
    // The blocker lasts until the return, so neither that nor the reset to -1 runs the handlers of
    // a half-filled list.
    const QSignalBlocker b(lista);
    lista->clear();
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, valores, &ok);
    for (const Fila& f : filas)
        lista->addItem(f.texto(u"NOMBRE"), f.texto(u"CODIGO"));
    lista->setCurrentIndex(-1);
    // A failed query is only reported through this result; the caller shows the error under its
    // own name.
    return ok;
}

// Silent like llenar: a handler that must follow from the emptying has to be run, or its work
// done, by the caller.
void vaciar(QComboBox* lista)
{
    const QSignalBlocker b(lista);
    lista->clear();
    lista->setCurrentIndex(-1);
}

// Gives an empty string when nothing is chosen, so callers need a single isEmpty test before using
// the code in a query.
QString codigoElegido(const QComboBox* lista)
{
    return lista->currentIndex() < 0 ? QString() : lista->currentData().toString();
}

}  // namespace

frmCopiaAplicaciones::frmCopiaAplicaciones(QWidget* parent, const PacienteActual* persona)
    : QDialog(parent), ui(std::make_unique<Ui::frmCopiaAplicaciones>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Only the opener chooses the kind of copy.
    ui->fraOpcion->setEnabled(false);
    // The age group applies only to the copy for everyone; while nothing is chosen here, its code
    // is passed on empty.
    ui->lblGrupoEdad->hide();
    ui->cmbGrupoEdad->hide();
    connect(ui->optOpcion_1, &QRadioButton::toggled, this, &frmCopiaAplicaciones::optOpcion_Click);
    connect(ui->cmbVacDestino, &QComboBox::currentIndexChanged, this, &frmCopiaAplicaciones::cmbVacDestino_Click);
    // A new origin empties the age-group list, which then offers the destination's groups again.
    connect(ui->cmbVacOrigen, &QComboBox::currentIndexChanged, this, &frmCopiaAplicaciones::CargarGruposEdad);
    connect(ui->cmdIniciar, &QPushButton::clicked, this, &frmCopiaAplicaciones::cmdIniciar_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    CargarVacunasDestino();
    if (persona) {
        // The identity is kept in the window for cmdIniciar_Click, which filters by it. Without a
        // person both fields stay as they were constructed, so that case suits only the copy for
        // everyone.
        tipoId_ = persona->gCodTipoId;
        numDoc_ = persona->txtDocIdentidad;
        // Type CC, number 123 and names Ana, Eva, Ruiz, Gil give "CC-123 - Ana Eva Ruiz Gil".
        ui->txtNom->setText(persona->gCodTipoId + QLatin1Char('-') + persona->txtDocIdentidad + QStringLiteral(" - ") +
                            persona->txtNombre1 + QLatin1Char(' ') + persona->txtNombre2 + QLatin1Char(' ') +
                            persona->txtApellido1 + QLatin1Char(' ') + persona->txtApellido2);
    }
    // Wide enough for the person's line and the names in the lists.
    for (QComboBox* l : {ui->cmbVacDestino, ui->cmbVacOrigen, ui->cmbGrupoEdad})
        l->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Measured once, after the text is set, since the minimum width does not follow later changes;
    // the 24 extra pixels leave room around the text.
    ui->txtNom->setMinimumWidth(ui->txtNom->fontMetrics().horizontalAdvance(ui->txtNom->text()) + 24);
    setMinimumWidth(420);
    ui->cmbVacDestino->setFocus();
}

frmCopiaAplicaciones::~frmCopiaAplicaciones() = default;

// True for the copy for everyone, false for the copy for one person.
bool frmCopiaAplicaciones::masiva() const
{
    return ui->optOpcion_1->isChecked();
}

// The person's frame makes sense only when one person is copied, so it follows the option each
// time it toggles.
void frmCopiaAplicaciones::optOpcion_Click()
{
    ui->fraUsr->setVisible(!masiva());
}

// Names are grouped, and the lowest code stands for each: if codes 07 and 12 share a name, the
// list shows it once, holding 07, and the later queries use 07.
void frmCopiaAplicaciones::CargarVacunasDestino()
{
    // The vaccines that are the destination of at least one pair, each name once.
    if (!llenar(ui->cmbVacDestino,
                QStringLiteral("SELECT v.strNomVacuna AS NOMBRE, MIN(v.strCodVacuna) AS CODIGO"
                               " FROM tblVacXVac p INNER JOIN tblVacunas v ON p.strCodVacDestino = v.strCodVacuna"
                               " GROUP BY v.strNomVacuna ORDER BY v.strNomVacuna"),
                {}))
        Mostrar_Error(QStringLiteral("frmCopiaAplicaciones(CargarVacunasDestino)"));
}

// Both dependent lists are emptied before the early return, so an origin or group of the former
// destination cannot survive. The groups need their own call because emptying the origins emits no
// signal.
void frmCopiaAplicaciones::cmbVacDestino_Click()
{
    vaciar(ui->cmbVacOrigen);
    vaciar(ui->cmbGrupoEdad);
    const QString destino = codigoElegido(ui->cmbVacDestino);
    if (destino.isEmpty())
        return;
    // The origins paired with this destination, each name once.
    if (!llenar(ui->cmbVacOrigen,
                QStringLiteral("SELECT v.strNomVacuna AS NOMBRE, MIN(v.strCodVacuna) AS CODIGO"
                               " FROM tblVacXVac p INNER JOIN tblVacunas v ON p.strCodVacOrigen = v.strCodVacuna"
                               " WHERE p.strCodVacDestino = ? GROUP BY v.strNomVacuna ORDER BY v.strNomVacuna"),
                {destino}))
        Mostrar_Error(QStringLiteral("frmCopiaAplicaciones(cmbVacDestino_Click)"));
}

// Runs when the origin changes. The origin only has to be present; its code does not enter the
// query, whose two values must keep the order of the placeholders: the mark first, then the
// vaccine.
void frmCopiaAplicaciones::CargarGruposEdad()
{
    vaciar(ui->cmbGrupoEdad);
    const QString destino = codigoElegido(ui->cmbVacDestino);
    if (destino.isEmpty() || codigoElegido(ui->cmbVacOrigen).isEmpty())
        return;
    // The destination's age groups marked for the other purposes, whatever the origin.
    if (!llenar(ui->cmbGrupoEdad,
                QStringLiteral("SELECT g.strNomGrupoEdad AS NOMBRE, g.strCodGrupoEdad AS CODIGO"
                               " FROM tblGruposEdad_Todos g INNER JOIN tblGruposEdadXVac x"
                               " ON g.strCodGrupoEdad = x.strCodGrupoEdad"
                               " WHERE x.logOtrosProp = ? AND x.strCodVacuna = ? ORDER BY g.strNomGrupoEdad"),
                {true, destino}))
        Mostrar_Error(QStringLiteral("frmCopiaAplicaciones(cmbVacOrigen_LostFocus)"));
}

void frmCopiaAplicaciones::cmdIniciar_Click()
{
    // What the window shows now decides (Enter in a list fires no focus change): the
    // kind of copy too, read here once, since the run works on the long job's worker,
    // which touches no widget.
    const bool todos = masiva();
    const QString destino = codigoElegido(ui->cmbVacDestino);
    const QString origen = codigoElegido(ui->cmbVacOrigen);
    const QString grupo = todos ? codigoElegido(ui->cmbGrupoEdad) : QString();
    if (destino.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar la vacuna destino"), Icono::Critico);
        ui->cmbVacDestino->setFocus();
        return;
    }
    if (origen.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar la vacuna origen"), Icono::Critico);
        ui->cmbVacOrigen->setFocus();
        return;
    }
    // Any answer other than yes leaves before the database is touched.
    if (MsgBox(QStringLiteral("Se copiarán las aplicaciones de la vacuna origen a la vacuna destino, \n"
                              "Para complementar los esquemas adecuados.\n\n"
                              "Es un proceso que puede tardar varios minutos.\n\n"
                              "¿ Está seguro de realizarlo en este momento ?"),
               Icono::Ninguno, Botones::SiNo, QStringLiteral("VERIFIQUE")) != Respuesta::Si)
        return;
    // Counts application rows, not persons, and narrows to the window's person only in the single
    // copy. The values are appended in the order of the placeholders: vaccine, number, type.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM tblHistoria_Vac WHERE strCodVacuna = ?");
    QVariantList valores{origen};
    if (!todos) {
        sql += QStringLiteral(" AND strNumDoc = ? AND strCodTipoId = ?");
        valores << numDoc_ << tipoId_;
    }
    bool ok = true;
    const qint64 tr = gConexion.escalar(sql, valores, &ok).toLongLong();
    // Tested before the count, because a failed query would otherwise pass for a count of zero and
    // tell the user that there are no records.
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCopiaAplicaciones(cmdIniciar_Click)"));
        return;
    }
    if (tr == 0) {
        MsgBox(todos ? QStringLiteral("No existen usuarios con registros de la vacuna origen")
                     : QStringLiteral("Este usuario no tiene registros de la vacuna origen"));
        return;
    }
    // The run tells its progress in the window's caption, from the long job's worker:
    // the window shows the last one at its next turn.
    const Avance enTitulo = [this](qint64, qint64, const QString& texto) {
        // The text is captured by value because this inner function may run after the progress
        // call has returned.
        enInterfaz(
            [this, texto] {
                setWindowTitle(texto);
                // Lets the new caption be painted while holding back clicks and keys, so a second
                // press of the start button cannot begin another copy in the middle of this one.
                procesarEventosFueraDeTransaccion(QEventLoop::ExcludeUserInputEvents);
            },
            this);
    };
    // The job takes the local values by reference, so this call must not return before the copy
    // has ended.
    EjecutarConEspera([&](AvisosModulo& avisos) {
        // Empty type and number ask for every person, optionally with an age group; the single
        // copy passes the person and leaves the group empty.
        return todos ? ModBaseDatos::CopiaAplicacionesPar(destino, origen, QString(), QString(), grupo, avisos,
                                                          enTitulo)
                     : ModBaseDatos::CopiaAplicacionesPar(destino, origen, tipoId_, numDoc_, QString(), avisos,
                                                          enTitulo);
    });
}

}  // namespace vk
