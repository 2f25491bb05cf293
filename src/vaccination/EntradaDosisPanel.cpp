// The dose tab's own controls, which the dose entry builds beside those of the
// window's form, and the handlers of the dose entry and of the place of application.
#include "EntradaDosis.h"

#include "VentanaVacunacion.h"
#include "ui_frmUsuarios.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "ProductosDosis.h"
#include "TeclasUsuarios.h"
#include "TrabajoLargo.h"
#include "VigiaDestruccion.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <utility>

namespace vk {

namespace mu = ModUsrVacunacion;

namespace {

// "S" or "s" on a grid row chooses it, as Enter and a click do.
class TeclaElegir : public QObject {
public:
    TeclaElegir(QTableWidget* g, std::function<void()> a) : QObject(g), accion_(std::move(a)) { g->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text() == QLatin1String("S") || k->text() == QLatin1String("s") || k->key() == Qt::Key_Return ||
            k->key() == Qt::Key_Enter) {
            accion_();
            return true;
        }
        return false;
    }

private:
    std::function<void()> accion_;
};

// Digits, one point, minus and Backspace in the procedure value.
class FiltroValor : public QObject {
public:
    explicit FiltroValor(QLineEdit* c) : QObject(c), caja_(c) { c->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString t = static_cast<QKeyEvent*>(e)->text();
        if (t.isEmpty() || t.at(0).unicode() < 32)
            return false;
        const QChar c = t.at(0);
        if (c == QLatin1Char('.'))
            return caja_->text().contains(QLatin1Char('.'));
        return !(c.isDigit() || c == QLatin1Char('-'));
    }

private:
    QLineEdit* caja_;
};

void pintarFondo(QWidget* w, const QColor& color)
{
    QPalette paleta = w->palette();
    paleta.setColor(QPalette::Base, color);
    w->setPalette(paleta);
}

QTableWidget* nuevoGrid(const QString& nombre, QWidget* padre)
{
    auto* g = new QTableWidget(padre);
    g->setObjectName(nombre);
    g->setMinimumHeight(70);
    g->setMaximumHeight(110);
    return g;
}

QRadioButton* nuevaOpcion(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* o = new QRadioButton(texto, padre);
    o->setObjectName(nombre);
    return o;
}

// Runs `alMostrar` and `alOcultar` when the watched widget is shown or hidden; not
// when it is hidden because it, or its window, is being destroyed.
class VigiaVisibilidad : public QObject {
public:
    VigiaVisibilidad(QWidget* w, std::function<void()> alMostrar, std::function<void()> alOcultar)
        : QObject(w), vigia_(w), alMostrar_(std::move(alMostrar)), alOcultar_(std::move(alOcultar))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (!vigia_.puedeAtender(e))
            return false;
        if (e->type() == QEvent::Show)
            alMostrar_();
        else if (e->type() == QEvent::Hide)
            alOcultar_();
        return false;
    }

private:
    VigiaDestruccion vigia_;
    std::function<void()> alMostrar_, alOcultar_;
};

// A widget that keeps its place in the layout while hidden: showing it later moves
// nothing under the pointer (a click that lands while it appears is not lost).
void guardarLugar(QWidget* w)
{
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
}

}  // namespace

// ------------------------------------------------------------------ building the tab

EntradaDosis::EntradaDosis(VentanaVacunacion& ventana, Ui::frmUsuarios& forma, RegistroVacunacionActual& registro)
    : QObject(&ventana.widget()), w_(ventana), ui(&forma), registro_(registro)
{
    prepararLugar();
    construirPanelDosis();
    conectarPanelDosis();
    connect(ui->cmdAceptar, &QPushButton::clicked, this, &EntradaDosis::cmdAceptar_Click);
    mu::CargarVacunasPpales(ui->cmbVacuna_Aplic);
    InicializarPanelAplicacion();
    OcultarPanelAplicacion();
}

// The place lists on the cascade. Each level, left showing a name, holds the code of
// that name (the department and the municipality with the region and subregion they
// give) and forgets nothing; the lists below are emptied and loaded only when the name
// changed (see the handlers), and the institution list is filled again from the
// institutions that report vaccinations when it takes the focus.
void EntradaDosis::prepararLugar()
{
    using N = NivelGeo;
    using S = CascadaGeografica::Salida;
    using C = CascadaGeografica::CodigoDe;
    lugar_.mostrar(N::Pais, ui->cmbPais_R);
    lugar_.mostrar(N::Depto, ui->cmbDepto_R);
    lugar_.mostrar(N::Mpio, ui->cmbMpio_R);
    lugar_.mostrar(N::IPS, ui->cmbIPS_R);
    lugar_.reglas(N::Pais, S{C::Nombre, {}, false, false, {{N::Depto, {N::Pais}}}, {N::Depto, N::Mpio, N::IPS}});
    lugar_.reglas(N::Depto, S{C::NombreConPadre, {}, false, false, {{N::Mpio, {N::Pais, N::Depto}}}, {N::Mpio, N::IPS}});
    lugar_.reglas(N::Mpio, S{C::NombreConPadre, {}, false, false, {{N::IPS, {N::Pais, N::Depto, N::Mpio}}}, {}});
    lugar_.reglas(N::IPS, S{C::Nombre, {N::Pais, N::Depto, N::Mpio}, false, false, {}, {}});
}

// The frames of route and site, of the lots and of the syringes, the institution's
// code and the place of the dose proposal.
void EntradaDosis::construirPanelDosis()
{
    Panel& p = p_;
    auto* lay = qobject_cast<QGridLayout*>(ui->fraAplica->layout());
    int fila = lay->rowCount();

    // Date, dose, route and site with the previous applications.
    p.fraViaSitio = new QGroupBox(ui->fraAplica);
    p.fraViaSitio->setObjectName(QStringLiteral("fraViaSitio"));
    auto* lv = new QGridLayout(p.fraViaSitio);
    p.lbl_Via = new QLabel(QStringLiteral("Vía"), p.fraViaSitio);
    p.lbl_Via->setObjectName(QStringLiteral("lbl_Via"));
    p.cmbVia = new QComboBox(p.fraViaSitio);
    p.cmbVia->setObjectName(QStringLiteral("cmbVia"));
    p.Label28 = new QLabel(QStringLiteral("Sitio"), p.fraViaSitio);
    p.Label28->setObjectName(QStringLiteral("Label28"));
    p.cmbSitioAplica = new QComboBox(p.fraViaSitio);
    p.cmbSitioAplica->setObjectName(QStringLiteral("cmbSitioAplica"));
    p.Label37 = new QLabel(QStringLiteral("Aplicaciones Previas"), p.fraViaSitio);
    p.Label37->setObjectName(QStringLiteral("Label37"));
    p.grdDosis = nuevoGrid(QStringLiteral("grdDosis"), p.fraViaSitio);
    // Route and site on the left, the previous applications on the right.
    lv->addWidget(p.lbl_Via, 0, 0);
    lv->addWidget(p.cmbVia, 0, 1);
    lv->addWidget(p.Label28, 1, 0);
    lv->addWidget(p.cmbSitioAplica, 1, 1);
    lv->addWidget(p.Label37, 0, 2);
    lv->addWidget(p.grdDosis, 1, 2, 2, 1);
    lv->setColumnStretch(1, 1);
    lv->setColumnStretch(2, 1);
    lv->setRowStretch(2, 1);
    for (QComboBox* c : {p.cmbVia, p.cmbSitioAplica}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(18);
    }

    const auto marcoLotes = [this](const QString& nombre, const QString& titulo, const QString& sufijo,
                                   QRadioButton*& oficial, QRadioButton*& privado, QLineEdit*& lote,
                                   QTableWidget*& grid) {
        auto* f = new QGroupBox(titulo, ui->fraAplica);
        f->setObjectName(nombre);
        auto* l = new QGridLayout(f);
        oficial = nuevaOpcion(QStringLiteral("optOficial_") + sufijo, QStringLiteral("Oficial"), f);
        privado = nuevaOpcion(QStringLiteral("optPrivado_") + sufijo, QStringLiteral("No oficial"), f);
        auto* lblLote = new QLabel(QStringLiteral("Lote"), f);
        lote = new QLineEdit(f);
        lote->setObjectName(QStringLiteral("txtLote") + (sufijo == QLatin1String("B") ? QStringLiteral("Biol")
                                                                                       : QStringLiteral("Jer")));
        lote->setReadOnly(true);
        lote->setFocusPolicy(Qt::NoFocus);
        grid = nuevoGrid(sufijo == QLatin1String("B") ? QStringLiteral("grdLotes") : QStringLiteral("grdJeringas"), f);
        l->addWidget(oficial, 0, 0);
        l->addWidget(privado, 0, 1);
        l->addWidget(lblLote, 0, 2);
        l->addWidget(lote, 0, 3);
        l->addWidget(grid, 1, 0, 1, 4);
        return f;
    };
    p.fraBiologicos = marcoLotes(QStringLiteral("fraBiologicos"), QStringLiteral("Biológico"), QStringLiteral("B"),
                                 p.optOficial_B, p.optPrivado_B, p.txtLoteBiol, p.grdLotes);
    p.fraJeringas = marcoLotes(QStringLiteral("fraJeringas"), QStringLiteral("Jeringa"), QStringLiteral("J"),
                               p.optOficial_J, p.optPrivado_J, p.txtLoteJer, p.grdJeringas);
    p.fraJeringas->setEnabled(false);
    // Where a syringe and its lot come from, said while the syringe grid has none to offer.
    // Its lines are broken by hand: a label that wraps by itself would make the
    // scrolled tab size itself by height for width, which squeezes the lot grids.
    p.lblAyudaJeringas = new QLabel(
        QStringLiteral("Las jeringas se crean en Tablas › Insumos › Jeringas y se asocian al biológico\n"
                       "en Tablas › Vacunación › Biológicos › Jeringas por biológicos; su lote entra por\n"
                       "el Kárdex (Actualización › Movimiento de insumos › Kárdex, insumo Jeringa)."),
        p.fraJeringas);
    p.lblAyudaJeringas->setObjectName(QStringLiteral("lblAyudaJeringas"));
    guardarLugar(p.lblAyudaJeringas);
    p.lblAyudaJeringas->hide();
    qobject_cast<QGridLayout*>(p.fraJeringas->layout())->addWidget(p.lblAyudaJeringas, 2, 0, 1, 4);
    // The two lot frames side by side, each wide enough for its columns.
    auto* lotes = new QWidget(ui->fraAplica);
    auto* ll = new QHBoxLayout(lotes);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(p.fraBiologicos, 1);
    ll->addWidget(p.fraJeringas, 1);
    p.grdLotes->setMinimumWidth(590);
    p.grdJeringas->setMinimumWidth(590);
    lay->addWidget(p.fraViaSitio, fila++, 0, 1, lay->columnCount());
    lay->addWidget(lotes, fila++, 0, 1, lay->columnCount());

    // The code of the chosen institution, beside the place lists.
    p.txtCodIPS_R = new QLineEdit(ui->Frame10);
    p.txtCodIPS_R->setObjectName(QStringLiteral("txtCodIPS_R"));
    p.txtCodIPS_R->setReadOnly(true);
    p.txtCodIPS_R->setFocusPolicy(Qt::NoFocus);
    p.txtCodIPS_R->setMaximumWidth(160);
    if (auto* lf = qobject_cast<QGridLayout*>(ui->Frame10->layout())) {
        int r = 0, c = 0, rs = 0, cs = 0;
        lf->getItemPosition(lf->indexOf(ui->cmbCodIps_R), &r, &c, &rs, &cs);
        lf->addWidget(p.txtCodIPS_R, r, c + cs, Qt::AlignLeft);
    }

    // The dose proposal appears beside the vaccine: its place is kept, so that the lot
    // frames below do not move while the user is clicking one of their options.
    // It sits on the line of the date, so that it takes no line of its own.
    guardarLugar(ui->lbl_Dosis);
    guardarLugar(ui->txtDosis_R);
    lay->removeWidget(ui->lbl_Dosis);
    lay->removeWidget(ui->txtDosis_R);
    ui->lay30->insertSpacing(ui->lay30->count() - 1, 12);
    ui->lay30->insertWidget(ui->lay30->count() - 1, ui->lbl_Dosis);
    ui->lay30->insertWidget(ui->lay30->count() - 1, ui->txtDosis_R);
}

// Handlers of the entry boxes, lot grids and place lists, with their typing rules
// and focus colours.
void EntradaDosis::conectarPanelDosis()
{
    Panel& p = p_;
    // Handlers
    alPerderFoco(ui->cmbVacuna_Aplic, [this] {
        Panel& pd = p_;
        const QString revisada = std::exchange(pd.vacunaRevisada, QString());
        if (!revisada.isEmpty() && revisada == ui->cmbVacuna_Aplic->currentText() && revisada == pd.vacunaAceptada)
            return;
        cmbVacuna_Aplic_LostFocus();
    });
    // A vaccine chosen in the open list (with the mouse, or Enter there) is checked at
    // once, and the dose panel shows; moving through the entries with the arrow keys
    // chooses nothing until the list is left, as before.
    new VigiaVisibilidad(
        ui->cmbVacuna_Aplic->view()->window(), [this] { p_.listaVacunasAbierta = true; },
        [this] { enLaSiguienteVuelta(this, [this] { p_.listaVacunasAbierta = false; }); });
    connect(ui->cmbVacuna_Aplic, &QComboBox::activated, this, [this] {
        if (!std::exchange(p_.listaVacunasAbierta, false))
            return;
        // Marked before the checks: an accepted vaccine moves the focus to the date,
        // and that leaving of the list must not check it again.
        p_.vacunaRevisada = ui->cmbVacuna_Aplic->currentText();
        cmbVacuna_Aplic_LostFocus();
        if (p_.vacunaAceptada.isEmpty() || !ui->cmbVacuna_Aplic->hasFocus())
            p_.vacunaRevisada.clear();
    });
    alPerderFoco(ui->txtDia_Aplica, [this] { FechaAplica_LostFocus(CajaAplica::Dia); });
    alPerderFoco(ui->txtMes_Aplica, [this] { FechaAplica_LostFocus(CajaAplica::Mes); });
    alPerderFoco(ui->txtAno_Aplica, [this] { FechaAplica_LostFocus(CajaAplica::Ano); });
    const struct {
        QLineEdit* caja;
        int largo;
        QWidget* siguiente;
    } cajas[] = {{ui->txtDia_Aplica, 2, ui->txtMes_Aplica},
                 {ui->txtMes_Aplica, 2, ui->txtAno_Aplica},
                 {ui->txtAno_Aplica, 4, p.optOficial_B}};
    for (const auto& c : cajas) {
        c.caja->setMaxLength(c.largo);
        instalarReglaTeclas(c.caja, ReglaTeclas::DigitosYMenos);
        QWidget* sig = c.siguiente;
        QLineEdit* caja = c.caja;
        connect(caja, &QLineEdit::textEdited, this, [caja, sig](const QString& t) {
            if (t.size() == caja->maxLength())
                sig->setFocus(Qt::TabFocusReason);
        });
    }
    ui->txtVrProc->setMaxLength(15);
    ui->txtNumFac->setMaxLength(15);
    new FiltroValor(ui->txtVrProc);
    alPerderFoco(ui->txtVrProc, [this] {
        if (ui->txtVrProc->text().isEmpty())
            ui->txtVrProc->setText(QStringLiteral("0"));
    });
    alPerderFoco(p.cmbVia, [this] { cmbVia_LostFocus(); });
    alPerderFoco(p.cmbSitioAplica, [this] { cmbSitioAplica_LostFocus(); });
    alPerderFoco(ui->cmbVacunador, [this] { cmbVacunador_LostFocus(); });
    alPerderFoco(ui->cmbAmbito, [this] { cmbAmbito_LostFocus(); });
    connect(p.optOficial_B, &QRadioButton::clicked, this, [this] { opcionSector_Click("B", "O"); });
    connect(p.optPrivado_B, &QRadioButton::clicked, this, [this] { opcionSector_Click("B", "P"); });
    connect(p.optOficial_J, &QRadioButton::clicked, this, [this] { opcionSector_Click("J", "O"); });
    connect(p.optPrivado_J, &QRadioButton::clicked, this, [this] { opcionSector_Click("J", "P"); });
    connect(p.grdLotes, &QTableWidget::cellClicked, this, [this] { grdLotes_Elegir(); });
    connect(p.grdJeringas, &QTableWidget::cellClicked, this, [this] { grdJeringas_Elegir(); });
    new TeclaElegir(p.grdLotes, [this] { grdLotes_Elegir(); });
    new TeclaElegir(p.grdJeringas, [this] { grdJeringas_Elegir(); });

    // Place of application
    alTomarFoco(ui->cmbPais_R, [this] { p_.antPais_R = ui->cmbPais_R->currentText(); });
    alTomarFoco(ui->cmbDepto_R, [this] { registro_.paciente.gAntDepto_R = ui->cmbDepto_R->currentText(); });
    alTomarFoco(ui->cmbMpio_R, [this] { p_.antMpio_R = ui->cmbMpio_R->currentText(); });
    alTomarFoco(ui->cmbIPS_R, [this] { cmbIPS_R_GotFocus(); });
    alPerderFoco(ui->cmbPais_R, [this] { cmbPais_R_LostFocus(); });
    alPerderFoco(ui->cmbDepto_R, [this] { cmbDepto_R_LostFocus(); });
    alPerderFoco(ui->cmbMpio_R, [this] { cmbMpio_R_LostFocus(); });
    alPerderFoco(ui->cmbIPS_R, [this] { cmbIPS_R_LostFocus(); });
    alPerderFoco(ui->cmbCodIps_R, [this] { cmbCodIps_R_LostFocus(); });

    // Typing rules: names in capitals without accents; digits and the dash in the institution code.
    using F = FiltroTeclas;
    for (QComboBox* l : {p.cmbVia, p.cmbSitioAplica, ui->cmbVacunador, ui->cmbPais_R, ui->cmbDepto_R, ui->cmbMpio_R,
                         ui->cmbIPS_R})
        new F(l, F::Mayusculas | F::SinTildes);
    new F(ui->cmbCodIps_R, F::Digitos | F::Menos);

    // Focus colours. The place lists and the setting, value and invoice boxes show the
    // focus colour while they hold the focus. A date box, the route, the site or the
    // vaccinator taking the focus first puts the place lists and those dose fields back
    // to the plain colour, so only the field being filled stands out; the route and
    // site keep their colour when left, until another of those fields takes the focus.
    const QList<QWidget*> campos{ui->cmbPais_R,      ui->cmbDepto_R,       ui->cmbMpio_R,       ui->cmbIPS_R,
                                 ui->cmbVacuna_Aplic, p.cmbVia,            p.cmbSitioAplica,    ui->cmbVacunador,
                                 ui->txtDia_Aplica,   ui->txtMes_Aplica,   ui->txtAno_Aplica};
    const QList<QWidget*> sueltos{ui->cmbPais_R, ui->cmbDepto_R, ui->cmbMpio_R, ui->cmbIPS_R,
                                  ui->cmbAmbito, ui->txtVrProc,  ui->txtNumFac};
    instalarColoresFoco(sueltos, sueltos);
    for (QWidget* w : campos)
        pintarFondo(w, colorSinFoco());
    for (QWidget* w : {static_cast<QWidget*>(ui->txtDia_Aplica), static_cast<QWidget*>(ui->txtMes_Aplica),
                       static_cast<QWidget*>(ui->txtAno_Aplica), static_cast<QWidget*>(p.cmbVia),
                       static_cast<QWidget*>(p.cmbSitioAplica), static_cast<QWidget*>(ui->cmbVacunador)}) {
        alTomarFoco(w, [w, campos] {
            for (QWidget* c : campos)
                pintarFondo(c, colorSinFoco());
            pintarFondo(w, colorConFoco());
        });
        if (w != p.cmbVia && w != p.cmbSitioAplica)
            alPerderFoco(w, [w] { pintarFondo(w, colorSinFoco()); });
    }
}

}  // namespace vk
