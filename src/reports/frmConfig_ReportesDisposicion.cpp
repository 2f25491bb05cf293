// The report window laid out for its report number: the layout's table placed in
// the window's grids, its captions, the options each report opens with, and the
// keyboard order; and the summary windows' preset.
#include "frmConfig_Reportes.h"

#include "Listas.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace vk {

using namespace config_reportes;
using N = NivelGeo;

// Runs once disposicion_ is known, since every step below reads it. The order matters:
// opcionesIniciales comes after the cells and captions because it overrides some of them (it shows
// or hides option buttons, renames one to "Mapa", takes the bold off lblBiol), and adjustSize
// comes last so that the size follows what ended up visible.
void frmConfig_Reportes::disponer()
{
    disposicion_ = disposicionReporte(numero_);
    colocarCeldas();
    aplicarTitulos();
    opcionesIniciales();
    ordenarTabulacion();
    adjustSize();
}

// The geographic frame's rows, then the frames below it.
void frmConfig_Reportes::colocarCeldas()
{
    const DisposicionReporte& d = disposicion_;
    // The position of a name in the table is its grid position: geografia[2][1] goes to row 2,
    // column 1. A name with no entry in celdas_ gives a null pointer, so its cell stays empty and
    // the others keep their columns.
    for (int f = 0; f < d.geografia.size(); ++f)
        for (int c = 0; c < d.geografia[f].size(); ++c)
            if (QWidget* w = celdas_.value(d.geografia[f][c])) {
                geografia_.rejilla->addWidget(w, f, c);
                w->show();
            }
    geografia_.fraGeografica->show();
    for (const CeldaDisposicion& c : d.celdas)
        if (QWidget* w = celdas_.value(c.nombre)) {
            rejilla_->addWidget(w, c.fila, c.columna, c.filas, c.columnas);
            // A cell marked oculta is still placed, so showing it later needs no new layout work;
            // while hidden it takes no room in the grid.
            w->setVisible(!c.oculta);
        }
    // Equal stretch shares the spare width evenly among the four columns, whichever of them this
    // report fills.
    for (int i = 0; i < 4; ++i)
        rejilla_->setColumnStretch(i, 1);
}

// Captions reworded, in bold, and the option buttons the report hides.
void frmConfig_Reportes::aplicarTitulos()
{
    const DisposicionReporte& d = disposicion_;
    for (auto it = d.titulos.cbegin(); it != d.titulos.cend(); ++it) {
        // Captions are keyed by object name, so renaming a control breaks its entry without any
        // error: the lookup gives null, all three casts fail and the caption is skipped.
        QWidget* w = findChild<QWidget*>(it.key());
        if (auto* g = qobject_cast<QGroupBox*>(w))
            g->setTitle(it.value());
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(it.value());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            b->setText(it.value());
    }
    for (const QString& n : d.negritas)
        if (QWidget* w = findChild<QWidget*>(n))
            negrita(w, true);
    // opcionesIniciales runs after this and can show a button again, as it does with
    // optFormaRep[2] and optFormaRep[3] for report 14.
    for (const QString& n : d.ocultas)
        if (QWidget* w = findChild<QWidget*>(n))
            w->hide();
}

// The kardex period on one row: "Desde" and "Hasta" side by side, no column captions.
void frmConfig_Reportes::periodoEnUnaFila()
{
    const PeriodosReporte& p = periodos_;
    if (auto* g = qobject_cast<QGridLayout*>(p.fraPeriodo->layout())) {
        const QList<QWidget*> fin{p.Label3, p.txtDia_Fin, p.txtMes_Fin, p.txtAno_Fin};
        for (int i = 0; i < fin.size(); ++i) {
            // Each widget leaves its old cell before it is added again, so the grid never holds it
            // twice. With i from 0 to 3, Label3 lands in column 4 and the day, month and year
            // boxes in columns 5, 6 and 7 of row 1.
            g->removeWidget(fin[i]);
            g->addWidget(fin[i], 1, 4 + i);
        }
        for (const char* n : {"Label22", "Label27", "Label21"})
            if (auto* l = p.fraPeriodo->findChild<QLabel*>(QString::fromLatin1(n)))
                l->hide();
    }
}

// The options each report opens with.
void frmConfig_Reportes::opcionesIniciales()
{
    // Depends on the lists and controls being built already. Reports without a case of their own
    // get only the "Usuarios" choice and the hiding of the two extra format buttons at the end.
    const OpcionesReporte& o = opciones_;
    const PeriodosReporte& p = periodos_;
    // The lists of persons take "Usuarios" whether the report shows the frame or
    // not: with neither option chosen they would list the inactive persons.
    o.optActivos[0]->setChecked(true);
    switch (numero_) {
    case 111: case 21:
        o.optTipoU[0]->setChecked(true);
        break;
    case 12: case 13: case 121: case 131:
        o.optResumen->setChecked(true);
        o.optForma[0]->setChecked(true);
        vaciar(filtros_.cmbGrupoEdad_Ter);
        break;
    case 14:
        o.optFormaRep[0]->setChecked(true);
        o.optFormaRep[2]->show();
        o.optFormaRep[3]->show();
        break;
    case 19:
        // Report 19 differs from 193 only in this locked final year; both then load the
        // biologicals through the fall-through.
        p.txtAno_Fin->setEnabled(false);
        [[fallthrough]];
    case 193:
        cargarBiologicos();
        break;
    case 20:
        // the appointments open on "Todas": with no kind chosen "&Generar" refuses
        o.optTipoU[0]->setChecked(true);
        o.optTipoU[3]->show();
        break;
    case 22:
        cargarContraindicaciones();
        break;
    case 41: case 43: case 44: case 47:
        o.optFormaEvalua[0]->setChecked(true);
        o.optTipoResumen[0]->setChecked(true);
        break;
    case 61: case 62: case 63: case 64:
        insumos_.optTipoKardex[0]->setChecked(true);
        geo_.cargar(N::Mpio, {N::Pais, N::Depto});
        // Replaces the visibility colocarCeldas gave the frame: of the four kardex reports only 61
        // shows the period. The row is rearranged for all four, which has no visible effect while
        // the frame is hidden.
        p.fraPeriodo->setVisible(numero_ == 61);
        periodoEnUnaFila();
        break;
    case 81:
        o.optFormaEvalua[0]->setChecked(true);
        o.optFormaRep[0]->setChecked(true);
        p.txtMes_Res->clear();
        p.txtMes_Res_Hasta->clear();
        // The emptied months are recorded as applied, otherwise ponerAlDia would see a changed
        // text and run the leave step of boxes the user has not touched.
        marcarAplicado(p.txtMes_Res);
        marcarAplicado(p.txtMes_Res_Hasta);
        break;
    case 88:
        o.optFormaRep[0]->setChecked(true);
        o.fraMapaEsq->show();
        // Must come after aplicarTitulos, which could otherwise write a caption from the layout
        // table over this one.
        o.optFormaRep[1]->setText(QStringLiteral("Mapa"));
        recargarVacunasProgramadas();
        break;
    case 91:
        p.txtAno_Res_Hasta->setEnabled(true);
        p.txtMes_Res->hide();
        p.txtMes_Res_Hasta->hide();
        if (QWidget* l = findChild<QWidget*>(QStringLiteral("Label13")))
            l->hide();
        break;
    default:
        break;
    }
    // The condition on the report number sits in the loop test, so for 14 the loop ends at once
    // and the two buttons shown above stay; for any other number both are hidden.
    for (int i = 2; i <= 3 && numero_ != 14; ++i)
        o.optFormaRep[i]->hide();
    // Undoes bold that aplicarTitulos may have set on this label. Report 193 loads the same list
    // as 19 but is not included here.
    if (numero_ == 19 || (numero_ >= 61 && numero_ <= 64))
        negrita(insumos_.lblBiol, false);
}

// Keyboard order: the report's own, then the fields it does not name in the
// order they were made, the buttons last.
void frmConfig_Reportes::ordenarTabulacion()
{
    const BotonesReporte& b = botones_;
    const QList<QWidget*> botones{b.cmdGenerar, b.cmdConfigurar, b.cmdLimpiar, b.cmdCerrar};
    QWidget* antes = nullptr;
    QList<QWidget*> puestos;
    // Links each widget behind the previous one and remembers it, so that the second pass does not
    // place it again. The first widget has no predecessor and only becomes the start of the chain.
    auto poner = [&](QWidget* w) {
        if (antes)
            setTabOrder(antes, w);
        antes = w;
        puestos << w;
    };
    for (const QString& n : disposicion_.tabulacion)
        if (QWidget* w = controlPorNombre(n))
            poner(w);
    // Hidden and disabled fields are linked too, because an option may show or enable them later
    // and Tab skips them until then. Unnamed widgets are left out, and the four buttons are held
    // back for the last loop.
    for (QWidget* w : findChildren<QWidget*>()) {
        const bool campo = qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                           qobject_cast<QAbstractButton*>(w) || qobject_cast<QListWidget*>(w);
        if (campo && !w->objectName().isEmpty() && !puestos.contains(w) &&
            !botones.contains(w) && (w->focusPolicy() & Qt::TabFocus))
            poner(w);
    }
    for (QWidget* boton : botones) {
        if (antes)
            setTabOrder(antes, boton);
        antes = boton;
    }
}

QWidget* frmConfig_Reportes::controlPorNombre(const QString& nombre) const
{
    // Searches through nested frames as well, and gives null for an unknown name; callers skip
    // such names, so a layout may list a control that does not exist.
    return findChild<QWidget*>(nombre);
}

QStringList frmConfig_Reportes::ordenTabulacion() const
{
    QStringList l;
    QWidget* inicio = nullptr;
    // The walk starts at the first control of the layout's own order that can be used now, or at
    // "&Generar" when there is none. isVisibleTo asks whether the control would show with the
    // window, so the answer also holds before the window is opened.
    for (const QString& n : disposicion_.tabulacion)
        if (QWidget* w = controlPorNombre(n); w && w->isVisibleTo(this) && w->isEnabled()) {
            inicio = w;
            break;
        }
    if (!inicio)
        inicio = botones_.cmdGenerar;
    QWidget* w = inicio;
    do {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->objectName().isEmpty())
            l << w->objectName();
        // The focus chain is circular, so the walk normally ends on returning to the start; the
        // limit of 200 names is a second stop.
        w = w->nextInFocusChain();
    } while (w && w != inicio && l.size() < 200);
    return l;
}

// ==================================================================== the preset

void frmConfig_Reportes::preestablecer(const PresetReporte& p)
{
    // Shows a name without running the list's leave step. Signals are blocked during the change
    // and the text is marked as applied, so ponerAlDia finds nothing to repeat. An empty name
    // leaves the list as it is.
    auto poner = [this](QComboBox* c, const QString& nombre, const QString& cod) {
        if (nombre.isEmpty())
            return;
        c->blockSignals(true);
        int i = c->findText(nombre);
        if (i < 0) {
            // A name the list does not offer is appended with its code as item data, so codes read
            // from the item still work. In a list of 5 items it becomes the sixth, and count() - 1
            // gives index 5.
            c->addItem(nombre, cod);
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
        c->blockSignals(false);
        marcarAplicado(c);
    };
    const MarcoGeografico& g = geografia_;
    if (!p.pais.isEmpty()) {
        poner(g.cmbPais, p.pais, p.codPais);
        // The leave steps do not run here, so the codes they would have kept must be set by hand,
        // at this level and the ones below.
        geo_.fijar(N::Pais, p.codPais);
    }
    if (!p.depto.isEmpty()) {
        poner(g.cmbDepto, p.depto, p.codDepto);
        geo_.fijar(N::Depto, p.codDepto);
        // The region comes with the department, and the subregion with the municipality further
        // down: the preset has codes for them but no names, so their lists are not touched.
        geo_.fijar(N::Region, p.codRegion);
    }
    if (!p.mpio.isEmpty()) {
        poner(g.cmbMpio, p.mpio, p.codMpio);
        geo_.fijar(N::Mpio, p.codMpio);
        geo_.fijar(N::SubReg, p.codSubReg);
    }
    if (!p.ips.isEmpty()) {
        poner(g.cmbIPS, p.ips, p.codIPS);
        geo_.fijar(N::IPS, p.codIPS);
    }
    if (!p.regimen.isEmpty()) {
        poner(filtros_.cmbRegimen, p.regimen, p.codRegimen);
        mTipoUsr = p.codRegimen;
    }
    if (!p.admin.isEmpty())
        poner(filtros_.cmbEPS, p.admin, p.codAdmin);
    // the one month fills both rows of the period
    const PeriodosReporte& per = periodos_;
    // One value present is enough to write both, so a missing one empties its boxes. Year 2024
    // with month 3 makes both ends of the period 2024 and 3.
    if (!p.ano.isEmpty() || !p.mes.isEmpty()) {
        for (QLineEdit* c : {per.txtAno_Res, per.txtAno_Res_Hasta})
            c->setText(p.ano);
        for (QLineEdit* c : {per.txtMes_Res, per.txtMes_Res_Hasta})
            c->setText(p.mes);
        for (QLineEdit* c : {per.txtAno_Res, per.txtAno_Res_Hasta, per.txtMes_Res, per.txtMes_Res_Hasta})
            marcarAplicado(c);
    }
    // Comparing only the start "Autom" avoids depending on the accented letter. Any other kind,
    // including an empty one, keeps the option opcionesIniciales chose.
    if (p.tipo == QLatin1String("Manual"))
        opciones_.optTipoResumen[1]->setChecked(true);
    else if (p.tipo.startsWith(QLatin1String("Autom")))
        opciones_.optTipoResumen[2]->setChecked(true);
    generarPrimero();
}

// "&Generar" first in the keyboard order, the other buttons kept after the fields.
void frmConfig_Reportes::generarPrimero()
{
    const BotonesReporte& b = botones_;
    QWidget* primero = nullptr;
    for (const QString& n : disposicion_.tabulacion)
        if ((primero = controlPorNombre(n)))
            break;
    // setTabOrder moves its second widget right behind the first. Since the chain is circular,
    // "&Generar" leads to the first field and the walk then comes round to the remaining ones.
    if (primero)
        setTabOrder(b.cmdGenerar, primero);
    b.cmdGenerar->setFocus(Qt::OtherFocusReason);
    QWidget* w = primero;
    // Runs to the end without a break, so w finishes on the last named control that exists; the
    // other three buttons are chained behind it. With no named control at all, only the focus
    // changes.
    for (const QString& n : disposicion_.tabulacion)
        if (QWidget* c = controlPorNombre(n))
            w = c;
    if (w) {
        setTabOrder(w, b.cmdConfigurar);
        setTabOrder(b.cmdConfigurar, b.cmdLimpiar);
        setTabOrder(b.cmdLimpiar, b.cmdCerrar);
    }
}

}  // namespace vk
