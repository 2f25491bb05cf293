// The clicks on the vaccination card's grids: a date clicked becomes the dose the
// dose-detail window opens on.
#include "ClicsCarnet.h"

#include "CarnetVacunacion.h"

#include <QKeyEvent>
#include <QTableWidget>

namespace vk {

namespace mu = ModUsrVacunacion;

SeleccionCarnet gSeleccionCarnet;

namespace {

// Runs `accion` on Enter or Return in the control.
class TeclaEntrar : public QObject {
public:
    // The control is the parent, so Qt deletes the filter together with it and the caller keeps no
    // pointer.
    TeclaEntrar(QWidget* control, std::function<void()> accion) : QObject(control), accion_(std::move(accion))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter)
            return false;
        accion_();
        // Returning true consumes the key, so the grid does not handle Enter as well.
        return true;
    }

private:
    std::function<void()> accion_;
};

}  // namespace

void conectarCarnet(QTableWidget* carnet, QTableWidget* noKev, QObject* ventana,
                    std::function<RegistroVacunacionActual&()> registro, std::function<void()> abrirDetalle)
{
    for (QTableWidget* g : {carnet, noKev}) {
        if (!g)
            continue;
        // The lambda copies what it needs because it outlives this call, and with `ventana` as
        // context Qt drops the connection when that object is destroyed.
        QObject::connect(g, &QTableWidget::cellClicked, ventana, [registro, g](int fila, int columna) {
            // The name column and empty cells leave the last noted date and vaccine as they were.
            // The test must come before item(), whose result is used without a null check.
            if (columna < 1 || mu::VacunaDeCelda(g, fila, columna).isEmpty())
                return;
            gSeleccionCarnet.gAplFecha = g->item(fila, columna)->text();
            registro().dosis.gAplCodVacunaReg = mu::VacunaDeCelda(g, fila, columna);
        });
        const auto doble = [registro, g, abrirDetalle](int fila, int columna) {
            SeleccionCarnet& s = gSeleccionCarnet;
            const std::optional<mu::AplicacionCarnet> a = mu::AplicacionDeColumna(g, columna);
            const QString vacuna = mu::VacunaDeCelda(g, fila, columna);
            // Unlike a single click, a double click away from a dose empties the selection, so no
            // earlier dose stays handed over. gAplFecha is kept and the detail is not opened.
            if (!a || vacuna.isEmpty()) {
                s.gSelNumDoc.clear();
                s.gSelCodVacuna.clear();
                s.gSelFecha.clear();
                s.gSelTipoApli.clear();
                s.gSelNumApli = 0;
                return;
            }
            // The record is asked for only once the cell is known to hold a dose; its document
            // number then identifies the person in the selection.
            RegistroVacunacionActual& r = registro();
            r.dosis.gModoAplicacion = 0;
            s.gAplFecha = g->item(fila, columna)->text();
            r.dosis.gAplCodVacunaReg = vacuna;
            s.gSelNumDoc = r.paciente.txtDocIdentidad;
            s.gSelCodVacuna = vacuna;
            s.gSelFecha = s.gAplFecha;
            s.gSelTipoApli = a->tipo;
            s.gSelNumApli = a->numero;
            // Called last, so that the selection and the record are complete when the detail
            // opens. An empty function is allowed and leaves just the hand-over.
            if (abrirDetalle)
                abrirDetalle();
        };
        QObject::connect(g, &QTableWidget::cellDoubleClicked, ventana, doble);
        // Enter on a date does what a double click does.
        new TeclaEntrar(g, [g, doble] { doble(g->currentRow(), g->currentColumn()); });
    }
}

}  // namespace vk
