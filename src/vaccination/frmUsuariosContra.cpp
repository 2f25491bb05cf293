// The fourth tab of the vaccination window: the contraindications and adverse
// events registered for the person, by identification type and number.
#include "frmUsuarios.h"
#include "ui_frmUsuarios.h"

#include "AvisosModulo.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Fechas.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "Transacciones.h"

#include <QComboBox>
#include <QDate>
#include <QSignalBlocker>
#include <QTableWidget>

namespace vk {

namespace {

void critico(const QString& texto)
{
    MsgBox(texto, Icono::Critico, Botones::Aceptar);
}

}  // namespace

void frmUsuarios::iniciarPestanaContra()
{
    alPerderFoco(ui->cmbContra, [this] { cmbContra_LostFocus(); });
    connect(ui->grdContraI, &QTableWidget::cellClicked, this, [this] { grdContraI_Click(); });
    // The grid's delete key is tied to the state of the delete button, read when it is needed, so
    // the key follows the same permission as the button.
    alSuprimirEnGrid(
        ui->grdContraI, [this] { return ui->cmdEli_Contra->isEnabled(); }, [this] { cmdEli_Contra_Click(); });
    // This first filling offers just the events linked to some biological. recargarContra later
    // fills the same list from the whole of tblEventContra.
    CargarComboEventosAsociadosABiologicos();
}

void frmUsuarios::CargarComboEventosAsociadosABiologicos()
{
    QComboBox* lista = ui->cmbContra;
    // Signals are held back while the list is emptied and refilled, so handlers connected to it do
    // not run for each passing selection.
    const QSignalBlocker b(lista);
    lista->clear();
    bool ok = true;
    // The grouping gives each event once: one linked to three biologicals comes out of the join as
    // three rows and enters the list as a single entry.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT e.strCodEvento, e.strNomEvento FROM tblBiologicosXContrain b INNER JOIN tblEventContra e"
                       " ON b.strCodEvento = e.strCodEvento GROUP BY e.strCodEvento, e.strNomEvento"),
        {}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(CargarComboEventosAsociadosABiologicos)"));
        return;
    }
    for (const Fila& f : filas)
        lista->addItem(f.texto(u"strNomEvento"), f.texto(u"strCodEvento"));
    // Qt chooses the first entry added to an empty list. Undoing that keeps an event nobody picked
    // from being registered.
    lista->setCurrentIndex(-1);
}

// Leaves the event's code in strCodEventoContra, which grdContraI_Click also writes, so it holds
// the event from whichever was used last. An empty box leaves it untouched.
void frmUsuarios::cmbContra_LostFocus()
{
    const QString nombre = ui->cmbContra->currentText();
    if (nombre.isEmpty())
        return;
    strCodEventoContra = TraerCodigo(QStringLiteral("tblEventContra"), QStringLiteral("strCodEvento"),
                                     {{QStringLiteral("strNomEvento"), nombre}});
}

// The grid holds just the event's name, so its code is looked up again. The empty row has no name
// and leaves the earlier selection as it was.
void frmUsuarios::grdContraI_Click()
{
    QTableWidget* g = ui->grdContraI;
    const int fila = g->currentRow();
    const QString nombre = fila >= 0 ? textoCelda(g, fila, 0) : QString();
    if (nombre.isEmpty())
        return;
    strCodEventoContra = TraerCodigo(QStringLiteral("tblEventContra"), QStringLiteral("strCodEvento"),
                                     {{QStringLiteral("strNomEvento"), nombre}});
}

// Runs after an addition or a deletion whether or not it was written, so the grid shows what the
// table holds and not what was attempted.
void frmUsuarios::recargarContra()
{
    CargarCombo(QStringLiteral("tblEventContra"), QStringLiteral("strCodEvento"), QStringLiteral("strNomEvento"),
                ui->cmbContra);
    TraerContraI_Usr(ui->txtDocIdentidad->text());
}

void frmUsuarios::cmdAdi_Contra_Click()
{
    // The tab's copy of the person may still be pending; it is filled first because the name box
    // below is the test for a loaded person.
    mostrarCopias(2);
    if (ui->txtNomUsr_2->text().isEmpty())
        return;
    if (ui->cmbContra->currentText().isEmpty()) {
        critico(QStringLiteral("Debe seleccionar una contraindicación"));
        ui->cmbContra->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The list may have changed without being left (a shortcut): its event is looked up now.
    cmbContra_LostFocus();
    const QString numDoc = ui->txtDocIdentidad->text();
    const QString tipo = registro_.paciente.gCodTipoId;
    // The same event may be registered once per person, and a person is the number together with
    // the type, so all three take part in the search.
    if (ExisteDato(QStringLiteral("tblContrainPreca"), {{QStringLiteral("strNumDoc"), numDoc},
                                                       {QStringLiteral("strCodTipoId"), tipo},
                                                       {QStringLiteral("strCodEvento"), strCodEventoContra}})) {
        critico(QStringLiteral("Este Usuario ya tiene registrada esta contraindicación"));
        ui->cmbContra->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A failed insert has been reported by the writer: no date stamp and no log line for it.
    AvisosModulo avisos;
    // The fourth argument chooses the operation: 1 registers the event here, and
    // cmdEli_Contra_Click passes 3 to remove it.
    const ResultadoEscritura r = ActualizarContrainXUsr(numDoc, tipo, strCodEventoContra, 1, avisos);
    MostrarAvisos(avisos);
    // The stamp and the log line come after the insert and do not undo it: a failed stamp is
    // reported, the log line is still attempted and the event stays registered.
    if (r == ResultadoEscritura::Hecha) {
        if (!gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET dtmFechAct = ? WHERE strNumDoc = ? AND strCodTipoId = ?"),
                                {textoFecha(QDate::currentDate()), numDoc, tipo}))
            Mostrar_Error(QStringLiteral("frmUsuarios(cmdAdi_Contra)"));
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("INGRESO CONTRAINDICACION ") + strCodEventoContra +
                                                     QStringLiteral(" AL USUARIO ") + numDoc);
    }
    // Emptied so that the event just added does not count as a row chosen for deletion in
    // cmdEli_Contra_Click.
    strCodEventoContra.clear();
    recargarContra();
    ui->cmbContra->setFocus(Qt::OtherFocusReason);
}

void frmUsuarios::cmdEli_Contra_Click()
{
    mostrarCopias(2);
    if (ui->txtNomUsr_2->text().isEmpty())
        return;
    // The code serves here as a sign that something was chosen. It may come from the list and not
    // from the grid, so it is emptied below and worked out again from the grid's current row.
    if (strCodEventoContra.isEmpty()) {
        critico(QStringLiteral("Debe seleccionar el registro a eliminar"));
        ui->grdContraI->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Emptied before the question, so after a "no" the next deletion needs a new selection.
    strCodEventoContra.clear();
    if (MsgBox(QStringLiteral("¿Está seguro de eliminar esta contraindicación ?"), Icono::Ninguno, Botones::SiNo) ==
        Respuesta::Si) {
        QTableWidget* g = ui->grdContraI;
        const int fila = g->currentRow();
        const QString nombre = fila >= 0 ? textoCelda(g, fila, 0) : QString();
        // The row deleted is the one current in the grid. With "A" left in the list and "B"
        // current in the grid, it is "B" that is searched and removed.
        strCodEventoContra = TraerCodigo(QStringLiteral("tblEventContra"), QStringLiteral("strCodEvento"),
                                         {{QStringLiteral("strNomEvento"), nombre}});
        const QString numDoc = ui->txtDocIdentidad->text();
        const QString tipo = registro_.paciente.gCodTipoId;
        // Only a row that is there is deleted, announced and logged.
        if (!strCodEventoContra.isEmpty() &&
            ExisteDato(QStringLiteral("tblContrainPreca"), {{QStringLiteral("strNumDoc"), numDoc},
                                                           {QStringLiteral("strCodTipoId"), tipo},
                                                           {QStringLiteral("strCodEvento"), strCodEventoContra}})) {
            AvisosModulo avisos;
            const ResultadoEscritura r = ActualizarContrainXUsr(numDoc, tipo, strCodEventoContra, 3, avisos);
            MostrarAvisos(avisos);
            if (r == ResultadoEscritura::Hecha)
                AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ELIMINO CONTRAINDICACION ") +
                                                             strCodEventoContra + QStringLiteral(" AL USUARIO ") +
                                                             numDoc);
        }
    }
    recargarContra();
}

}  // namespace vk
