/*
 * Keeps the vaccine catalogue: the grid lists tblVacunas, and a clicked row or a typed code fills
 * the boxes, whose contents are saved or deleted through ActualizarVacuna. Both ways of filling
 * meet in mostrarVacuna, which takes the texts in the column order of Col. The codes of the range
 * types and of the syringe live in members apart from the combos, and cargando_ keeps changes made
 * by the program from overwriting them. gRegistroExiste tells whether the code shown was found in
 * the table, and deletion depends on it. A successful save reads the grid again and empties the
 * boxes.
 */
#include "frmVacunas.h"

#include "ui_frmVacunas.h"

#include "AvisosModulo.h"
#include "AyudasVentanasVacunas.h"
#include "Consultas.h"
#include "DescriptoresCatalogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "Permisos.h"
#include "RegistrosVacunacion.h"
#include "frmEsquemaVac.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace vk {

namespace {

// Grid columns (the grid's own column 1 is the first one shown).
enum Col {
    // This order is shared by the titles in CargarGridVacunas, the texts built in textosVacuna and
    // the indexes read in mostrarVacuna. Moving or adding a column means changing all of them
    // together, or values land under the wrong title.
    ColCodigo,
    ColNombre,
    ColDosis,
    ColRefuerzos,
    ColAdicionales,
    ColGestantes,
    ColKev,
    ColObserva,
    ColFactor,
    ColTipoDesde,
    ColNumDesde,
    ColTipoHasta,
    ColNumHasta,
    ColPpal,
    // Has to stay last: counting from 0 it comes to 14, the number of columns the loops run over.
    NumColumnas
};

const QColor kRojoSinEsquema(192, 0, 0);

// A NULL flag gives an empty text, so the grid tells "not answered" from "NO". mostrarVacuna
// compares with "SI" only, so an empty text marks the negative option there.
QString siNo(const Fila& f, QStringView columna)
{
    if (f.esNulo(columna))
        return {};
    return f.logico(columna) ? QStringLiteral("SI") : QStringLiteral("NO");
}

// Leaves NULL blank, so that an unset count is not mistaken for a stored 0.
QString numeroONada(const Fila& f, QStringView columna)
{
    return f.esNulo(columna) ? QString() : QString::number(f.entero(columna));
}

// "" and "0" are no supplied value.
bool suministrado(const QString& texto)
{
    return !texto.isEmpty() && texto != QLatin1String("0");
}

}  // namespace

frmVacunas::frmVacunas(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVacunas>())
{
    ui->setupUi(this);
    // The programming syringe is not offered on screen; the window keeps each
    // vaccine's stored syringe through its saves.
    ui->lblJer_Prog->hide();
    ui->cmbJer_Prog->hide();

    instalarReglaTeclas(ui->txtCodVac, ReglaTeclas::Mayusculas);
    for (QLineEdit* caja : {ui->txtNA, ui->txtND, ui->txtNR, ui->txtNumApli_desde, ui->txtNumApli_hasta})
        instalarReglaTeclas(caja, ReglaTeclas::DigitosYMenos);
    instalarReglaTeclas(ui->txtObserva, ReglaTeclas::SinSeparadores);
    // The first callback answers whether no point has been counted yet and the second counts one,
    // so a factor such as 1.5 can take its point but not a second one.
    instalarReglaTeclas(
        ui->txtFactorP, ReglaTeclas::DigitosPuntoMenos, [this] { return puntos_ == 0; }, [this] { ++puntos_; });
    const QList<QWidget*> campos{ui->txtCodVac,      ui->txtNomVac,         ui->txtNA,
                                 ui->txtND,          ui->txtNR,             ui->txtObserva,
                                 ui->txtFactorP,     ui->cmbTipoApli_desde, ui->txtNumApli_desde,
                                 ui->cmbTipoApli_hasta, ui->txtNumApli_hasta, ui->cmbJer_Prog};
    // The second list is the first without its head, so txtCodVac must remain the first element of
    // campos.
    instalarColoresFoco(campos, campos.mid(1));

    alPerderFoco(ui->txtCodVac, [this] { txtCodVac_LostFocus(); });
    for (QLineEdit* caja : {ui->txtNA, ui->txtND, ui->txtNR})
        alPerderFoco(caja, [caja] {
            // An emptied count returns to 0 on leaving the box, because saving and deleting both
            // convert these three texts to numbers.
            if (caja->text().isEmpty())
                caja->setText(QStringLiteral("0"));
        });
    // The filter is what brings the Delete key pressed on these lists to eventFilter.
    for (QComboBox* lista : {ui->cmbTipoApli_desde, ui->cmbTipoApli_hasta, ui->cmbJer_Prog})
        lista->installEventFilter(this);
    connect(ui->cmbTipoApli_desde, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Only a real choice changes the code: refills run with cargando_ set, and index -1 means
        // that nothing is selected.
        if (!cargando_ && i >= 0)
            tipoDesde_ = ui->cmbTipoApli_desde->itemData(i).toString();
    });
    connect(ui->cmbTipoApli_hasta, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!cargando_ && i >= 0)
            tipoHasta_ = ui->cmbTipoApli_hasta->itemData(i).toString();
    });
    connect(ui->cmbJer_Prog, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!cargando_ && i >= 0)
            codJeringa_ = ui->cmbJer_Prog->itemData(i).toString();
    });

    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmVacunas::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmVacunas::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmVacunas::cmdImprimir_Click);
    connect(ui->cmdEsquemas, &QPushButton::clicked, this, &frmVacunas::cmdEsquemas_Click);
    connect(ui->cmdAsociacionVacs, &QPushButton::clicked, this, &frmVacunas::cmdAsociacionVacs_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->grdVacunas, &QTableWidget::cellClicked, this, [this](int fila, int) { grdVacunas_Click(fila); });
    alSuprimirEnGrid(ui->grdVacunas, [this] { return derechoEliminar_; }, [this] { cmdEliminar_Click(); });

    // Load.
    gRegistroExiste = false;
    ui->txtND->setText(QStringLiteral("0"));
    ui->txtNR->setText(QStringLiteral("0"));
    ui->txtNA->setText(QStringLiteral("0"));
    puntos_ = 0;
    CargarGridVacunas();
    cargarTipos(ui->cmbTipoApli_desde);
    cargarTipos(ui->cmbTipoApli_hasta);
    cargarJeringas();
    // The chain stops at the first call that fails, leaving the later buttons unasked. If the
    // second fails, the print button was never checked, which is why all three are disabled below.
    const bool ok = PermisosBoton(gOpcionMenu, this, ui->cmdGrabar, kAccionGrabar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdEliminar, kAccionEliminar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdImprimir, kAccionImprimir);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmVacunas(Form_Load)"));
        ui->cmdGrabar->setEnabled(false);
        ui->cmdEliminar->setEnabled(false);
        ui->cmdImprimir->setEnabled(false);
    }
    // Read after the rights have been applied. The grid's Delete key reaches cmdEliminar_Click
    // without passing through the button, so the right is kept in a member that both paths
    // consult.
    derechoEliminar_ = ui->cmdEliminar->isEnabled();
}

// Defined here, where ui_frmVacunas.h makes the Ui type complete; a unique_ptr cannot destroy an
// incomplete one.
frmVacunas::~frmVacunas() = default;

// ----------------------------------------------------------------- lists

void frmVacunas::cargarTipos(QComboBox* lista)
{
    // Filling an empty combo selects its first item and fires currentIndexChanged. Without the
    // flag, that would put the first type's code into tipoDesde_ or tipoHasta_.
    cargando_ = true;
    CargarCombo(QStringLiteral("tblTipoApli"), QStringLiteral("strCodTipoapli"), QStringLiteral("strnomtipo"), lista);
    // No selection is how the save recognises a range end without a type.
    lista->setCurrentIndex(-1);
    cargando_ = false;
}

// Refills the list without touching codJeringa_; a caller that wants the syringe forgotten has to
// clear the member too, as LimpiarCampos does.
void frmVacunas::cargarJeringas()
{
    cargando_ = true;
    CargarCombo(QStringLiteral("tblInsumos"), QStringLiteral("strCodinsumo"), QStringLiteral("strNomInsumo"),
                ui->cmbJer_Prog);
    ui->cmbJer_Prog->setCurrentIndex(-1);
    cargando_ = false;
}

// ----------------------------------------------------------------- grid

QStringList frmVacunas::textosVacuna(const Fila& f) const
{
    // Used for the grid rows and for a vaccine looked up by its code, so both show the same texts.
    // The range types appear here by name; their codes travel separately.
    QStringList c;
    c << f.texto(u"strCodVacuna") << f.texto(u"strNomVacuna") << numeroONada(f, u"intCantidosis")
      << numeroONada(f, u"intCantiref") << numeroONada(f, u"intCantAdi") << siNo(f, u"logAplienbar")
      << siNo(f, u"logKEV") << f.texto(u"strObserva")
      << (f.esNulo(u"intFactorPerdida") ? QString() : QString::number(f.real(u"intFactorPerdida")))
      << nombreTipoApli(f.texto(u"strTipoApli_desde").trimmed()) << numeroONada(f, u"intNumApli_desde")
      << nombreTipoApli(f.texto(u"strTipoApli_hasta").trimmed()) << numeroONada(f, u"intNumApli_hasta")
      << siNo(f, u"logPpal");
    return c;
}

void frmVacunas::CargarGridVacunas()
{
    QTableWidget* g = ui->grdVacunas;
    // Silences the grid while it is rebuilt and releases it on every way out, the early return
    // included.
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, {{QStringLiteral("Código"), 900},
                     {QStringLiteral("Nombre"), 2800},
                     {QStringLiteral("Nro.Dosis"), 800},
                     {QStringLiteral("Nro.Ref."), 800},
                     {QStringLiteral("Nro.R.Nacido."), 800},
                     {QStringLiteral("Aplic.Gest."), 1000},
                     {QStringLiteral("KEV"), 500},
                     {QStringLiteral("Observaciones"), 2000},
                     {QStringLiteral("F.Pérdida"), 800},
                     {QStringLiteral("Aplic.ini."), 1000},
                     {QStringLiteral("Nro.ini."), 400},
                     {QStringLiteral("Aplic.fin."), 1000},
                     {QStringLiteral("Nro.fin."), 400},
                     {QStringLiteral("Ppal"), 700}});
    bool ok = true;
    // The LEFT JOIN keeps vaccines that have no syringe, or one that tblInsumos does not hold; an
    // inner join would drop them from the list.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT tblVacunas.strCodVacuna, tblVacunas.strNomVacuna, tblVacunas.intCantidosis, "
                       "tblVacunas.intCantiref, tblVacunas.intCantAdi, tblVacunas.logAplienbar, tblVacunas.strObserva, "
                       "tblVacunas.logKEV, tblVacunas.intEdadMin, tblVacunas.intEdadMax, tblVacunas.intFactorPerdida, "
                       "tblVacunas.strTipoApli_desde, tblVacunas.intNumApli_desde, tblVacunas.strTipoApli_hasta, "
                       "tblVacunas.intNumApli_hasta, tblVacunas.strCodInsumo, tblInsumos.strNomInsumo, "
                       "tblVacunas.logPpal "
                       "FROM tblVacunas LEFT JOIN tblInsumos ON tblInsumos.strCodInsumo = tblVacunas.strCodInsumo "
                       "ORDER BY tblVacunas.strNomVacuna"),
        {}, &ok);
    // ok tells a failed query from a table without vaccines: the first is reported, the second
    // simply yields no rows.
    if (!ok) {
        dejarFilaVacia(g);
        Mostrar_Error(QStringLiteral("frmVacunas(CargarGridVacunas)"));
        return;
    }
    g->setRowCount(int(filas.size()));
    const QColor normal = palette().color(QPalette::ButtonText);
    for (int i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        const QStringList c = textosVacuna(f);
        for (int col = 0; col < NumColumnas; ++col)
            ponerCelda(g, i, col, c[col]);
        // What the grid does not show but a row keeps: the stored type codes of
        // the range and the syringe.
        g->item(i, ColCodigo)->setData(Qt::UserRole, f.texto(u"strCodInsumo").trimmed());
        g->item(i, ColTipoDesde)->setData(Qt::UserRole, f.texto(u"strTipoApli_desde").trimmed());
        g->item(i, ColTipoHasta)->setData(Qt::UserRole, f.texto(u"strTipoApli_hasta").trimmed());
        // The scheme is looked up once for each row while loading, so the colour changes only when
        // the grid is loaded again.
        g->item(i, ColNombre)->setForeground(TieneEsquema(c[ColCodigo]) ? normal : kRojoSinEsquema);
    }
    dejarFilaVacia(g);
}

void frmVacunas::grdVacunas_Click(int fila)
{
    QTableWidget* g = ui->grdVacunas;
    const QString codigo = textoCelda(g, fila, ColCodigo);
    // A row without a code stands for a new vaccine: the flag goes down and the boxes are emptied.
    if (codigo.isEmpty()) {
        gRegistroExiste = false;
        LimpiarCampos();
        cargarJeringas();
        return;
    }
    g->setCurrentCell(fila, ColCodigo);
    gRegistroExiste = true;
    QStringList celdas;
    for (int col = 0; col < NumColumnas; ++col)
        celdas << textoCelda(g, fila, col);
    // The cells hold only the names of the types, so the codes stored with the row under
    // Qt::UserRole go along as separate arguments.
    mostrarVacuna(celdas, datoCelda(g, fila, ColTipoDesde).toString(), datoCelda(g, fila, ColTipoHasta).toString(),
                  datoCelda(g, fila, ColCodigo).toString());
}

// Expects one text for each column of Col, empty where there is no value, plus the trimmed codes
// that the texts cannot carry.
void frmVacunas::mostrarVacuna(const QStringList& c, const QString& tipoDesde, const QString& tipoHasta,
                               const QString& codInsumo)
{
    cargando_ = true;
    ui->txtCodVac->setText(c[ColCodigo]);
    ui->txtNomVac->setText(c[ColNombre]);
    ui->txtND->setText(c[ColDosis]);
    ui->txtNR->setText(c[ColRefuerzos]);
    ui->txtNA->setText(c[ColAdicionales]);
    (c[ColGestantes] == QLatin1String("SI") ? ui->optSI_Emba : ui->optNO_Emba)->setChecked(true);
    (c[ColKev] == QLatin1String("SI") ? ui->optSI_KEV : ui->optNO_KEV)->setChecked(true);
    ui->txtObserva->setText(c[ColObserva]);
    ui->txtFactorP->setText(c[ColFactor]);
    cargando_ = false;

    // The stored type codes go with the names shown, so a save keeps them even
    // when the type table names them otherwise.
    const auto extremo = [this](QComboBox* lista, QLineEdit* numero, QString& tipo, const QString& nombre,
                                const QString& numeroTexto, const QString& tipoGuardado) {
        // An end with a type name takes its code and number from the vaccine; an end without one
        // has both cleared, so nothing of the vaccine shown before stays behind.
        cargarTipos(lista);
        if (!nombre.trimmed().isEmpty()) {
            cargando_ = true;
            lista->setCurrentIndex(lista->findText(nombre));
            cargando_ = false;
            // The handler is muted during the selection, so the code comes from the stored vaccine
            // and not from the list. findText may give -1 for a name that is not listed, and the
            // code is kept even then.
            tipo = tipoGuardado;
            numero->setText(numeroTexto);
        } else {
            numero->clear();
            tipo.clear();
        }
    };
    extremo(ui->cmbTipoApli_desde, ui->txtNumApli_desde, tipoDesde_, c[ColTipoDesde], c[ColNumDesde], tipoDesde);
    extremo(ui->cmbTipoApli_hasta, ui->txtNumApli_hasta, tipoHasta_, c[ColTipoHasta], c[ColNumHasta], tipoHasta);

    (c[ColPpal] == QLatin1String("SI") ? ui->optPpal_0 : ui->optPpal_1)->setChecked(true);

    // The vaccine's syringe stays its own until the user picks another.
    codJeringa_ = codInsumo;
    cargando_ = true;
    // findData also gives -1 for a syringe missing from the list; codJeringa_ still holds its code
    // for the save.
    ui->cmbJer_Prog->setCurrentIndex(codInsumo.isEmpty() ? -1 : ui->cmbJer_Prog->findData(codInsumo));
    cargando_ = false;
}

void frmVacunas::txtCodVac_LostFocus()
{
    // Lowered before anything else, so an empty code, a failed read or an unknown code all leave
    // it false. cmdEliminar_Click calls this method and relies on that.
    gRegistroExiste = false;
    const QString codigo = ui->txtCodVac->text();
    if (codigo.isEmpty())
        return;
    // No value means that the read failed, and the boxes are left alone; an empty list means that
    // the code is new.
    const auto filas = CargaDatos(QStringLiteral("tblVacunas"), QStringLiteral("strCodVacuna"), codigo);
    if (!filas)
        return;
    // A new code stays in its box while the name, notes, counts and options start afresh, ready to
    // be filled in.
    if (filas->isEmpty()) {
        ui->txtNomVac->clear();
        ui->txtObserva->clear();
        ui->txtND->setText(QStringLiteral("0"));
        ui->txtNR->setText(QStringLiteral("0"));
        ui->txtNA->setText(QStringLiteral("0"));
        desmarcarOpciones({ui->optSI_Emba, ui->optNO_Emba, ui->optSI_KEV, ui->optNO_KEV});
        // A new vaccine has no syringe of its own yet.
        codJeringa_.clear();
        cargando_ = true;
        ui->cmbJer_Prog->setCurrentIndex(-1);
        cargando_ = false;
        return;
    }
    gRegistroExiste = true;
    const Fila& f = filas->first();
    mostrarVacuna(textosVacuna(f), f.texto(u"strTipoApli_desde").trimmed(), f.texto(u"strTipoApli_hasta").trimmed(),
                  f.texto(u"strCodInsumo").trimmed());
}

// ----------------------------------------------------------------- keys

bool frmVacunas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        if (objeto == ui->cmbTipoApli_desde || objeto == ui->cmbTipoApli_hasta) {
            // Returning true consumes the key, so the list itself does not see it; other keys go
            // on to the base class.
            borrarExtremo(objeto == ui->cmbTipoApli_desde);
            return true;
        }
        if (objeto == ui->cmbJer_Prog) {
            cargarJeringas();
            codJeringa_.clear();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// An end has three parts, the selection, the number and the code. The code needs its own clear
// because cargarTipos mutes the handler that would otherwise change it.
void frmVacunas::borrarExtremo(bool desde)
{
    cargarTipos(desde ? ui->cmbTipoApli_desde : ui->cmbTipoApli_hasta);
    (desde ? ui->txtNumApli_desde : ui->txtNumApli_hasta)->clear();
    (desde ? tipoDesde_ : tipoHasta_).clear();
}

// ----------------------------------------------------------------- clearing

void frmVacunas::LimpiarCampos()
{
    // Goes with emptying txtFactorP below: with the count left at 1, the next factor typed could
    // not take a decimal point.
    puntos_ = 0;
    ui->txtCodVac->clear();
    ui->txtNomVac->clear();
    ui->txtObserva->clear();
    ui->txtFactorP->clear();
    ui->txtND->setText(QStringLiteral("0"));
    ui->txtNR->setText(QStringLiteral("0"));
    ui->txtNA->setText(QStringLiteral("0"));
    desmarcarOpciones({ui->optSI_Emba, ui->optNO_Emba, ui->optSI_KEV, ui->optNO_KEV});
    borrarExtremo(true);
    borrarExtremo(false);
    cargarJeringas();
    codJeringa_.clear();
}

void frmVacunas::limpiarBasicos()
{
    ui->txtCodVac->clear();
    ui->txtNomVac->clear();
    ui->txtND->setText(QStringLiteral("0"));
    ui->txtNR->setText(QStringLiteral("0"));
    ui->txtNA->setText(QStringLiteral("0"));
    ui->txtObserva->clear();
    desmarcarOpciones({ui->optSI_Emba, ui->optNO_Emba, ui->optSI_KEV, ui->optNO_KEV});
}

// ----------------------------------------------------------------- save

void frmVacunas::rechazar(const QString& mensaje, QWidget* foco)
{
    // The focus moves only after MsgBox returns. A null foco leaves it where it was. Since this
    // returns void, a handler can refuse and leave in a single return statement.
    MsgBox(mensaje, Icono::Critico);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

// There are three results: true when the range is acceptable, false when a rule failed and the
// user has been told, and no value when a box does not convert, which the caller reports.
std::optional<bool> frmVacunas::Validar_Aplicaciones()
{
    // A range with a part missing is not judged here; cmdGrabar_Click has already demanded all
    // four parts when there is a loss factor.
    if (ui->cmbTipoApli_desde->currentIndex() < 0 || ui->txtNumApli_desde->text().isEmpty() ||
        ui->cmbTipoApli_hasta->currentIndex() < 0 || ui->txtNumApli_hasta->text().isEmpty())
        return true;
    // Each conversion runs only if the one before succeeded, so refuerzos has a value only when
    // all five do. That single test makes the dereferences below valid.
    const auto ini = enteroDeCaja(ui->txtNumApli_desde->text());
    const auto fin = ini ? enteroDeCaja(ui->txtNumApli_hasta->text()) : std::nullopt;
    const auto adicionales = fin ? enteroDeCaja(ui->txtNA->text()) : std::nullopt;
    const auto dosis = adicionales ? enteroDeCaja(ui->txtND->text()) : std::nullopt;
    const auto refuerzos = dosis ? enteroDeCaja(ui->txtNR->text()) : std::nullopt;
    if (!refuerzos)
        return std::nullopt;
    const CuentasAplicaciones cuentas{*adicionales, *dosis, *refuerzos};

    // One reason to refuse: the condition already evaluated, the text to show and the widget that
    // gets the focus.
    struct Regla {
        bool falla;
        const char* mensaje;
        QWidget* foco;
    };
    const QString& ti = tipoDesde_;
    const QString& tf = tipoHasta_;
    // The types run ADICIONAL, DOSIS, REFUERZO, and the end may not come before the start. With 3
    // doses and 1 booster, DOSIS 2 to REFUERZO 1 passes, as numbers are compared only within the
    // same type; DOSIS 3 to DOSIS 2 fits the totals but fails the comparison of final with
    // initial.
    const Regla reglas[] = {
        {ti == kTipoAdicional && *ini > cuentas.adicionales,
         "El número de ADICIONAL inicial no debe ser mayor que el total de ADICIONALES de la vacuna",
         ui->txtNumApli_desde},
        {ti == kTipoDosis && *ini > cuentas.dosis,
         "El número de DOSIS inicial no debe ser mayor que el total de DOSIS de la vacuna", ui->txtNumApli_desde},
        {ti == kTipoRefuerzo && *ini > cuentas.refuerzos,
         "El número de REFUERZO inicial no debe ser mayor que el total de REFUERZOS de la vacuna",
         ui->txtNumApli_desde},
        {tf == kTipoAdicional && *fin > cuentas.adicionales,
         "El número de ADICIONAL final no debe ser mayor que el total de ADICIONALES de la vacuna",
         ui->txtNumApli_hasta},
        {tf == kTipoDosis && *fin > cuentas.dosis,
         "El número de DOSIS final no debe ser mayor que el total de DOSIS de la vacuna", ui->txtNumApli_hasta},
        {tf == kTipoRefuerzo && *fin > cuentas.refuerzos,
         "El número de REFUERZO final no debe ser mayor que el total de REFUERZOS de la vacuna",
         ui->txtNumApli_hasta},
        {ti == tf && *fin < *ini, "El número de aplicación final debe ser mayor o igual que el inicial",
         ui->txtNumApli_desde},
        {ti == kTipoDosis && tf == kTipoAdicional,
         "Si el tipo de aplicación inicial es DOSIS, el tipo final no debe ser ADICIONAL", ui->cmbTipoApli_hasta},
        {ti == kTipoRefuerzo && tf == kTipoAdicional,
         "Si el tipo de aplicación inicial es REFUERZO, el tipo final no debe ser ADICIONAL", ui->cmbTipoApli_hasta},
        {ti == kTipoRefuerzo && tf == kTipoDosis,
         "Si el tipo de aplicación inicial es REFUERZO, el tipo final no debe ser DOSIS", ui->cmbTipoApli_hasta},
    };
    // Only the first failing rule is told, so the order of the table decides which message appears
    // when several fail.
    for (const Regla& r : reglas) {
        if (r.falla) {
            rechazar(QString::fromUtf8(r.mensaje), r.foco);
            return false;
        }
    }
    return true;
}

void frmVacunas::cmdGrabar_Click()
{
    // Keeps the right in force when the method is called without a click on the button.
    if (!ui->cmdGrabar->isEnabled())
        return;
    const QString codigo = ui->txtCodVac->text();
    const QString nombre = ui->txtNomVac->text();
    if (codigo.isEmpty())
        return rechazar(QStringLiteral("Debe suministrar el codigo de la vacuna"), ui->txtCodVac);
    if (nombre.isEmpty())
        return rechazar(QStringLiteral("Debe suministrar el nombre de la vacuna"), ui->txtNomVac);
    if (!ui->optSI_Emba->isChecked() && !ui->optNO_Emba->isChecked())
        return rechazar(QStringLiteral("debe especificar si o no la vacuna permite aplicarse en Gestantes "),
                        ui->optNO_Emba);
    if (!ui->optSI_KEV->isChecked() && !ui->optNO_KEV->isChecked())
        return rechazar(QStringLiteral("debe especificar si o no la vacuna pertenece al esquema KEV "),
                        ui->optNO_KEV);

    // The programming range goes with the loss factor: all or nothing.
    const QString factor = ui->txtFactorP->text();
    const QString numDesde = ui->txtNumApli_desde->text();
    const QString numHasta = ui->txtNumApli_hasta->text();
    const bool hayTipoDesde = ui->cmbTipoApli_desde->currentIndex() >= 0;
    const bool hayTipoHasta = ui->cmbTipoApli_hasta->currentIndex() >= 0;
    // toInt gives 0 for text that is not a number, so such text counts as missing, just like "0".
    const auto vacioOCero = [](const QString& t) { return t.isEmpty() || t.toInt() == 0; };
    // A factor of "5" requires type and number at both ends. A factor of "0" or an empty one
    // requires neither, and then a chosen type or a number such as "2" is refused by the branch
    // below.
    if (suministrado(factor)) {
        if (!hayTipoDesde)
            return rechazar(QStringLiteral("Debe suministrar el tipo de aplicación inicial"), ui->cmbTipoApli_desde);
        if (vacioOCero(numDesde))
            return rechazar(QStringLiteral("Debe suministrar el número de aplicación inicial"),
                            ui->txtNumApli_desde);
        if (!hayTipoHasta)
            return rechazar(QStringLiteral("Debe suministrar el tipo de aplicación final"), ui->cmbTipoApli_hasta);
        if (vacioOCero(numHasta))
            return rechazar(QStringLiteral("Debe suministrar el número de aplicación final"), ui->txtNumApli_hasta);
    } else if (hayTipoDesde || suministrado(numDesde) || hayTipoHasta || suministrado(numHasta)) {
        return rechazar(QStringLiteral("Debe suministrar el factor de pérdida de la vacuna"), ui->txtFactorP);
    }

    const QString ubicacion = QStringLiteral("frmVacunas(cmdGrabar_click)");
    const auto rango = Validar_Aplicaciones();
    if (!rango) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (!*rango)
        return;

    // Conversions: a box holding no number ends the save with the error report
    // and the fields as they are.
    std::optional<double> factorNumero = 0.0;
    if (!factor.isEmpty())
        factorNumero = realDeCaja(factor);
    // Empty boxes are saved as 0. A failed conversion leaves its value empty and stops the rest:
    // if hasta fails, dosis, refuerzos and adicionales are empty too, so testing the last one
    // covers them all.
    std::optional<int> desde = 0, hasta = 0;
    if (factorNumero && !numDesde.isEmpty())
        desde = enteroDeCaja(numDesde);
    if (factorNumero && desde && !numHasta.isEmpty())
        hasta = enteroDeCaja(numHasta);
    const auto dosis = factorNumero && desde && hasta ? enteroDeCaja(ui->txtND->text()) : std::nullopt;
    const auto refuerzos = dosis ? enteroDeCaja(ui->txtNR->text()) : std::nullopt;
    const auto adicionales = refuerzos ? enteroDeCaja(ui->txtNA->text()) : std::nullopt;
    if (!adicionales) {
        Mostrar_Error(ubicacion);
        return;
    }

    // The table is asked at this moment instead of trusting gRegistroExiste, so the code now in
    // the box decides between inserting and updating.
    const int opcion = ExisteDato(QStringLiteral("tblVacunas"), {{QStringLiteral("strCodvacuna"), codigo}})
                           ? kOpcionModificar
                           : kOpcionIngresar;
    AvisosModulo avisos;
    const ResultadoEscritura r =
        ActualizarVacuna(codigo, nombre, *dosis, *refuerzos, *adicionales, ui->optSI_Emba->isChecked(),
                         ui->txtObserva->text(), ui->optSI_KEV->isChecked(), *factorNumero, tipoDesde_, *desde,
                         tipoHasta_, *hasta, codJeringa_, ui->optPpal_0->isChecked(), opcion, avisos);
    MostrarAvisos(avisos);
    // A write that failed was reported by the writer; the typed vaccine stays on
    // screen so that nothing is lost.
    if (r != ResultadoEscritura::Hecha)
        return;
    // Reached only after a completed write: the grid shows the saved vaccine and the code box
    // waits for the next one.
    CargarGridVacunas();
    LimpiarCampos();
    ui->txtCodVac->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- delete

void frmVacunas::cmdEliminar_Click()
{
    if (!derechoEliminar_)
        return;
    // The vaccine deleted is the one whose code the box holds now, looked up
    // again (and shown) as leaving the box does.
    txtCodVac_LostFocus();
    // The lookup has just settled the flag and replaced unsaved edits with the stored values, so
    // the question below concerns the vaccine as the table holds it.
    if (ui->txtCodVac->text().isEmpty() || !gRegistroExiste)
        return rechazar(QStringLiteral("Debe seleccionar la vacuna que desea eliminar "), ui->grdVacunas);
    if (MsgBox(QStringLiteral("Esta seguro de eliminar esta vacuna ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    // ActualizarVacuna takes the same arguments for every operation, so the counts must convert
    // even for a deletion; the factor and the two range numbers are passed as 0.
    const auto dosis = enteroDeCaja(ui->txtND->text());
    const auto refuerzos = dosis ? enteroDeCaja(ui->txtNR->text()) : std::nullopt;
    const auto adicionales = refuerzos ? enteroDeCaja(ui->txtNA->text()) : std::nullopt;
    if (!adicionales) {
        Mostrar_Error(QStringLiteral("frmVacunas(cmdEliminar_Click)"));
        return;
    }
    AvisosModulo avisos;
    ActualizarVacuna(ui->txtCodVac->text(), ui->txtNomVac->text(), *dosis, *refuerzos, *adicionales,
                     ui->optSI_Emba->isChecked(), ui->txtObserva->text(), ui->optSI_KEV->isChecked(), 0, tipoDesde_,
                     0, tipoHasta_, 0, codJeringa_, ui->optPpal_0->isChecked(), kOpcionEliminar, avisos);
    MostrarAvisos(avisos);
    CargarGridVacunas();
    limpiarBasicos();
}

// ----------------------------------------------------------------- print

void frmVacunas::cmdImprimir_Click()
{
    if (!ui->cmdImprimir->isEnabled())
        return;
    prepararInforme(crpInforme_, QStringLiteral("rpvacunas.rpt"));
    // Properties are set before ejecutar, which opens the preview with this dialog as its parent.
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmVacunas(cmdImprimir_Click)"));
}

// ----------------------------------------------------------------- other windows

void frmVacunas::cmdEsquemas_Click()
{
    // Set before frmEsquemaVac is built, so the option is already in place when that window
    // starts; this dialog reads the same global for its own rights in its constructor.
    gOpcionMenu = QStringLiteral("mnuVacu");
    const QTableWidget* g = ui->grdVacunas;
    if (textoCelda(g, g->currentRow(), ColCodigo).isEmpty() || ui->txtCodVac->text().isEmpty())
        return rechazar(QStringLiteral("Debe seleccionar la vacuna "), ui->grdVacunas);
    // The callback reloads the grid, so the red names follow changes made to the schemes. It may
    // hold this because exec blocks here and the window is destroyed before the method returns.
    frmEsquemaVac esquema(ui->txtCodVac->text(), ui->txtNomVac->text(), [this] { CargarGridVacunas(); }, this);
    esquema.exec();
}

void frmVacunas::cmdAsociacionVacs_Click()
{
    // The window is chosen by this text key, not by a type, so the key must keep matching the one
    // abrirVentanaCatalogo knows.
    abrirVentanaCatalogo(QStringLiteral("frmVacunas.cmdAsociacionVacs"), this);
}

}  // namespace vk
