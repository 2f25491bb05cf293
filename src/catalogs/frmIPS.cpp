/*
 * Maintains the health institutions of tblPrestador: search by place, load, save, delete and
 * print. Choosing country, department and municipality narrows the grid step by step and fixes the
 * first five characters of the code; the user types the other seven. A grid row or a typed code is
 * read from the table again and shown by mostrarFila, after reiniciarRegistro has cleared the
 * previous record. CodPaisIPS, CodDeptoIPS and CodMpioIPS carry the chosen place between these
 * steps, fechaHab_ and fechaCierre_ the composed dates, and gRegistroExiste whether a grid row
 * stands chosen for deletion.
 */
#include "frmIPS.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Esquema.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "Transacciones.h"
#include "ui_frmIPS.h"

#include <QDate>
#include <QTableWidget>

namespace vk {

namespace {

// Fifteen columns, in the same order as Col and as the cell list in cargarGrid. The grid is
// prepared from this list each time it is emptied or refilled, so a column is added in all three
// places.
const ColumnasGrid kColumnas{
    {QStringLiteral("Código"), 1300},     {QStringLiteral("Nombre"), 4800},      {QStringLiteral("Gerente"), 1200},
    {QStringLiteral("Dirección"), 1200},  {QStringLiteral("Telefonos"), 1200},   {QStringLiteral("Fax"), 1200},
    {QStringLiteral("Email"), 1200},      {QStringLiteral("Informa Vac."), 800}, {QStringLiteral("Tipo"), 800},
    {QStringLiteral("Activa"), 800},      {QStringLiteral("NroUsrsDia"), 0},     {QStringLiteral("Fecha Hab"), 0},
    {QStringLiteral("Fecha Cierre"), 0},  {QStringLiteral("Tipo Ident."), 0},    {QStringLiteral("Nro Ident."), 0}};
enum Col { cCod, cNom, cGer, cDir, cTel, cFax, cMail, cInforma, cTipo, cActiva, cCitas, cHab, cCierre, cTipoId, cNumId };

const QString kOtraIPS = QStringLiteral("Usted solo tiene permisos para actualizar la IPS ");

// The tables that hang on an institution, and the column that names it.
const QList<QPair<const char*, const char*>> kRelacionadas{
    {"tblHistoria_Vac", "strCodPrestador"},       {"tblInsumos_CantiMinXIPS", "strCodPrestador"},
    {"tblKardeencabeinst", "strCodPrestador"},    {"tblKardMoviInst", "strCodPrestador"},
    {"tblMeditempint", "strCodPrestador"},        {"tblResumen_MoviXBiol", "strCodPrestador"},
    {"tblResumen_MoviXJer", "strCodPrestador"},   {"tblResumenVacXVac", "strCodPrestador"},
    {"tblRips_Procedim", "strCodPrestador"},      {"tblRips_Facturas", "strCodIps"},
    {"Usuarios", "strCodIps"}};

// Shortens the reading of a column as text. reportes::texto is another function, which
// cmdImprimir_Click calls by its full name.
QString texto(const Fila& f, const char16_t* col)
{
    return f.texto(col);
}

void elegir(QRadioButton* o)
{
    o->setChecked(true);
}

}  // namespace

frmIPS::frmIPS(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmIPS>())
{
    ui->setupUi(this);
    for (QComboBox* l : {ui->cmbPaises, ui->cmbDeptos, ui->cmbMpios}) {
        l->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        l->setMinimumContentsLength(25);
    }
    // Never typed: it is filled from the department and municipality codes, or from the code of
    // the chosen row.
    ui->txtCodIPS_1->setEnabled(false);
    ui->txtCodIPS_1->setMaxLength(5);
    ui->txtCodIPS_1->setFixedWidth(ui->txtCodIPS_1->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    prepararCajaNumerica(ui->txtCodIPS_2, 7);
    ui->txtCodIPS_2->setFixedWidth(ui->txtCodIPS_2->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    prepararCajaNombre(ui->txtNomIPS, 200, QString());
    prepararCajaNombre(ui->txtGerente, 80, QString());
    prepararCajaNombre(ui->txtDireccion, 100, QString());
    ui->txtTelefonos->setMaxLength(50);
    ui->txtFax->setMaxLength(50);
    ui->txtEmail->setMaxLength(50);
    prepararCajaNombre(ui->txtNumId, 20, QString());
    prepararCajaNumerica(ui->txtNumCitas, 50);
    ui->txtNumCitas->setText(QStringLiteral("0"));
    // Six boxes get the same treatment. Each is as wide as one digit more than it holds, plus a
    // margin: three zeros for a day or month, five for a year.
    for (Fecha f : {Fecha::Hab, Fecha::Cierre})
        for (Caja c : {Caja::Dia, Caja::Mes, Caja::Ano}) {
            QLineEdit* caja = cajaFecha(f, c);
            caja->setMaxLength(c == Caja::Ano ? 4 : 2);
            caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(c == Caja::Ano ? QStringLiteral("00000")
                                                                                     : QStringLiteral("000")) + 12);
            instalarReglaTeclas(caja, ReglaTeclas::DigitosYMenos);
            alTomarFoco(caja, [caja] { SeleccionarTexto(caja); });
            // Closing the window also takes the focus from a box; without the flag a half-typed
            // date would raise its message while the window goes away.
            alPerderFoco(caja, [this, f, c] {
                if (!cerrando_)
                    fechaDejada(f, c);
            });
            // A full box moves the focus on.
            connect(caja, &QLineEdit::textEdited, this, [this, f, c, caja](const QString& t) {
                if (t.size() < caja->maxLength())
                    return;
                // Counts on the enumerators running day, month, year. A full day goes to the month
                // and a full month to the year; a full opening year goes on to the closing date
                // only if that is enabled.
                if (c != Caja::Ano)
                    cajaFecha(f, Caja(int(c) + 1))->setFocus();
                else if (f == Fecha::Hab && ui->txtDia_Cierre->isEnabled())
                    ui->txtDia_Cierre->setFocus();
                else if (f == Fecha::Cierre)
                    ui->optTipo_0->setFocus();
            });
        }
    instalarColoresFoco({ui->txtCodIPS_2, ui->txtNomIPS, ui->txtGerente, ui->txtDireccion, ui->txtTelefonos, ui->txtFax,
                         ui->txtEmail},
                        {ui->txtNomIPS, ui->txtGerente, ui->txtDireccion, ui->txtTelefonos, ui->txtFax, ui->txtEmail});
    alPerderFoco(ui->txtCodIPS_2, [this] {
        if (!cerrando_)
            txtCodIPS_2_LostFocus();
    });

    // The defaults are marked before the connection exists, so activaCambiada is called by hand
    // afterwards to lock the closing date.
    elegir(ui->optTipoId_0);
    elegir(ui->optTipo_0);
    elegir(ui->optSI);
    elegir(ui->optActiva_0);
    connect(ui->optActiva_0, &QRadioButton::toggled, this, &frmIPS::activaCambiada);
    activaCambiada();

    prepararGrid(ui->grdIPS, kColumnas);
    // A click first makes the row current, then reports the click: the row is
    // chosen once. A click on the row already current chooses it again.
    connect(ui->grdIPS, &QTableWidget::currentCellChanged, this, [this](int f, int, int anterior) {
        if (f == anterior)
            return;
        filaRecienElegida_ = f;
        filaElegida(f);
    });
    connect(ui->grdIPS, &QTableWidget::cellClicked, this, [this](int f) {
        if (f == filaRecienElegida_) {
            filaRecienElegida_ = -1;
            return;
        }
        filaElegida(f);
    });
    alSuprimirEnGrid(ui->grdIPS, [this] { return derechos_.eliminar; }, [this] { cmdEliminar_Click(); });

    // activated fires for a choice made by the user, not for setCurrentIndex, so the country
    // marked below in this constructor does not run paisElegido.
    connect(ui->cmbPaises, &QComboBox::activated, this, &frmIPS::paisElegido);
    // Leaving the box counts as choosing too. This is how the preset country gets its departments
    // and its grid when the user simply moves on.
    alPerderFoco(ui->cmbPaises, [this] {
        if (!cerrando_)
            paisElegido();
    });
    connect(ui->cmbDeptos, &QComboBox::activated, this, &frmIPS::deptoElegido);
    connect(ui->cmbMpios, &QComboBox::activated, this, &frmIPS::mpioElegido);
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmIPS::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmIPS::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmIPS::cmdImprimir_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Load: the installation's country, the rights of the institutions' option.
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPaises);
    ui->cmbPaises->setCurrentIndex(ui->cmbPaises->findText(gNomPais));
    CodPaisIPS = gCodPais;
    // The returned rights are kept because the slots test them again; the Delete key in the grid
    // reaches cmdEliminar_Click without the button.
    derechos_ = aplicarDerechos(opcionMenu(), this, ui->cmdGrabar, ui->cmdEliminar, ui->cmdImprimir,
                                QStringLiteral("frmIPS(Form_Load)"));
    gRegistroExiste = false;
    ui->cmbPaises->setFocus();
}

// Raises the flag also for a dialog destroyed without going through done.
frmIPS::~frmIPS()
{
    cerrando_ = true;
}

// accept and reject both end here. The flag must go up before QDialog::done hides the window, as
// hiding it moves the focus.
void frmIPS::done(int r)
{
    cerrando_ = true;
    QDialog::done(r);
}

QLineEdit* frmIPS::cajaFecha(Fecha fecha, Caja caja) const
{
    if (fecha == Fecha::Hab)
        return caja == Caja::Dia ? ui->txtDia_Hab : caja == Caja::Mes ? ui->txtMes_Hab : ui->txtAno_Hab;
    return caja == Caja::Dia ? ui->txtDia_Cierre : caja == Caja::Mes ? ui->txtMes_Cierre : ui->txtAno_Cierre;
}

// The full code, five characters of place followed by seven of the institution: "05001" and
// "0001234" give "050010001234". filaElegida cuts it at the same point.
QString frmIPS::codigo() const
{
    return ui->txtCodIPS_1->text() + ui->txtCodIPS_2->text();
}

// ------------------------------------------------------------------ places

void frmIPS::cargarDeptos()
{
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), CodPaisIPS}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), ui->cmbDeptos);
}

// Needs CodPaisIPS and CodDeptoIPS already set. It empties both code boxes, so a caller that wants
// to show a code must write it after this call.
void frmIPS::cargarMpios()
{
    ui->cmbMpios->clear();
    ui->txtCodIPS_1->clear();
    ui->txtCodIPS_2->clear();
    if (!CargarComboWHERE(QStringLiteral("tblMpios"),
                          {{QStringLiteral("strCodPais"), CodPaisIPS}, {QStringLiteral("strCodDepto"), CodDeptoIPS}},
                          QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), ui->cmbMpios))
        Mostrar_Error(QStringLiteral("frmIPS(CargarMpiosIPS)"));
}

void frmIPS::paisElegido()
{
    // With no country chosen there is nothing to filter by, so the grid is left with its headings
    // only.
    if (ui->cmbPaises->currentIndex() < 0) {
        ui->txtCodIPS_1->clear();
        ui->txtCodIPS_2->clear();
        prepararGrid(ui->grdIPS, kColumnas);
        return;
    }
    // Set before cargarDeptos and cargarGrid, which both filter on it.
    CodPaisIPS = ui->cmbPaises->currentData().toString();
    // What was chosen under another country no longer applies.
    CodDeptoIPS.clear();
    CodMpioIPS.clear();
    cargarDeptos();
    ui->cmbMpios->clear();
    ui->txtCodIPS_1->clear();
    cargarGrid();
}

void frmIPS::deptoElegido()
{
    if (ui->cmbDeptos->currentIndex() < 0)
        return;
    // The new department and the emptied municipality must be in place before the grid is loaded,
    // or it would still filter on the previous municipality.
    CodDeptoIPS = ui->cmbDeptos->currentData().toString();
    CodMpioIPS.clear();
    cargarMpios();
    cargarGrid();
    ui->txtNomIPS->clear();
}

void frmIPS::mpioElegido()
{
    if (ui->cmbPaises->currentIndex() < 0 || ui->cmbDeptos->currentIndex() < 0 || ui->cmbMpios->currentIndex() < 0)
        return;
    CodMpioIPS = ui->cmbMpios->currentData().toString();
    // The institution's prefix is the department code followed by the municipality code, "05" and
    // "001" giving "05001".
    ui->txtCodIPS_1->setText(CodDeptoIPS + CodMpioIPS);
    cargarGrid();
    // The number and name belonged to the institution shown before; a new code is now typed under
    // the new prefix.
    ui->txtCodIPS_2->clear();
    ui->txtNomIPS->clear();
}

// Lists the institutions of the chosen place by name. Country always applies, department if
// chosen, and municipality only together with a department, because its code is looked up within
// one.
void frmIPS::cargarGrid()
{
    QTableWidget* g = ui->grdIPS;
    // Covers the whole function, down to the dropping of the current row at its end. With signals
    // on, that step would call filaElegida with row -1, which empties the boxes, reloads the
    // departments and clears the municipalities just chosen.
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, kColumnas);
    QString sql = QStringLiteral("SELECT * FROM tblPrestador WHERE strCodPais = ?");
    // The values are appended in the same order as their question marks; the two must grow
    // together.
    QVariantList valores{CodPaisIPS};
    if (!CodDeptoIPS.isEmpty()) {
        sql += QStringLiteral(" AND strCodDepto = ?");
        valores.append(CodDeptoIPS);
        if (!CodMpioIPS.isEmpty()) {
            sql += QStringLiteral(" AND strCodMpio = ?");
            valores.append(CodMpioIPS);
        }
    }
    sql += QStringLiteral(" ORDER BY strNomPrestador");
    bool ok = true;
    const Filas filas = gConexion.consultar(sql, valores, &ok);
    // A failed query reports and leaves the grid prepared but empty.
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmIPS(CargarGridIPS)"));
    g->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        const Fila& f = filas[r];
        const QString tipoId = texto(f, u"strTipoId");
        const QString ofi = texto(f, u"strOfi_Pri");
        // Fifteen texts in the order of kColumnas. A type other than "O" or "P", or an
        // identification other than "NI" or "CC", shows as blank.
        const QStringList celdas{texto(f, u"strCodPrestador"),
                                 texto(f, u"strNomPrestador"),
                                 texto(f, u"strGerente"),
                                 texto(f, u"strDireccion"),
                                 texto(f, u"strTelefonos"),
                                 texto(f, u"strFax"),
                                 texto(f, u"strEmail"),
                                 f.valor(u"logInformanVac").toBool() ? QStringLiteral("SI") : QStringLiteral("NO"),
                                 ofi == QLatin1String("O")   ? QStringLiteral("Publica")
                                 : ofi == QLatin1String("P") ? QStringLiteral("Privada")
                                                             : QString(),
                                 f.valor(u"logActiva").toBool() ? QStringLiteral("SI") : QStringLiteral("NO"),
                                 texto(f, u"intCitasDia"),
                                 texto(f, u"dtmFechaHabilitacion"),
                                 texto(f, u"dtmFechaCierre"),
                                 tipoId == QLatin1String("NI") || tipoId == QLatin1String("CC") ? tipoId : QString(),
                                 texto(f, u"strNumId")};
        for (int c = 0; c < celdas.size(); ++c)
            ponerCelda(g, r, c, celdas[c]);
    }
    // No row stays current, so the next click on any row counts as a change and loads it.
    g->setCurrentCell(-1, -1);
}

// ------------------------------------------------------------------ the record

void frmIPS::vaciarRegistro()
{
    for (QLineEdit* c : {ui->txtCodIPS_2, ui->txtNomIPS, ui->txtNumId, ui->txtGerente, ui->txtDireccion,
                         ui->txtTelefonos, ui->txtFax, ui->txtEmail, ui->txtNumCitas})
        c->clear();
    TipoIdIPS.clear();
    fechaHab_.clear();
    fechaCierre_.clear();
}

// Prepares the form for another record: texts and date boxes empty, options back to their
// defaults. Both code boxes are left alone, because txtCodIPS_2_LostFocus calls this with the
// typed code still needed for its search.
void frmIPS::reiniciarRegistro()
{
    for (QLineEdit* c : {ui->txtNomIPS, ui->txtNumId, ui->txtGerente, ui->txtDireccion, ui->txtTelefonos, ui->txtFax,
                         ui->txtEmail, ui->txtNumCitas, ui->txtDia_Hab, ui->txtMes_Hab, ui->txtAno_Hab,
                         ui->txtDia_Cierre, ui->txtMes_Cierre, ui->txtAno_Cierre})
        c->clear();
    elegir(ui->optTipoId_0);
    elegir(ui->optTipo_0);
    elegir(ui->optSI);
    elegir(ui->optActiva_0);
    fechaHab_.clear();
    fechaCierre_.clear();
}

// An active institution has no closing date: its boxes are emptied and locked, and the composed
// date is dropped so that the save cannot pick it up. Switching to inactive only unlocks them.
void frmIPS::activaCambiada()
{
    const bool activa = ui->optActiva_0->isChecked();
    for (Caja c : {Caja::Dia, Caja::Mes, Caja::Ano}) {
        if (activa)
            cajaFecha(Fecha::Cierre, c)->clear();
        cajaFecha(Fecha::Cierre, c)->setEnabled(!activa);
    }
    if (activa)
        fechaCierre_.clear();
}

// Call reiniciarRegistro first. A blank date, an unknown type or an unknown identification writes
// nothing here, so whatever the previous record showed would remain.
void frmIPS::mostrarFila(const Fila& f)
{
    // The institution as stored: what the grid shows of it and what a typed code
    // finds are the same record.
    ui->txtNomIPS->setText(texto(f, u"strNomPrestador"));
    // Kept for the save, which looks for another institution with the same name only if the name
    // differs from this one.
    NomIPSCargado = ui->txtNomIPS->text();
    auto poner = [](QLineEdit* c, const QString& v) { c->setText(v.trimmed().isEmpty() ? QString() : v); };
    poner(ui->txtGerente, texto(f, u"strGerente"));
    poner(ui->txtDireccion, texto(f, u"strDireccion"));
    poner(ui->txtTelefonos, texto(f, u"strTelefonos"));
    poner(ui->txtFax, texto(f, u"strFax"));
    poner(ui->txtEmail, texto(f, u"strEmail"));
    elegir(f.valor(u"logInformanVac").toBool() ? ui->optSI : ui->optNO);
    const QString ofi = texto(f, u"strOfi_Pri");
    if (ofi == QLatin1String("O"))
        elegir(ui->optTipo_0);
    else if (ofi == QLatin1String("P"))
        elegir(ui->optTipo_1);
    // Goes before the dates: a switch to active runs activaCambiada, which empties the closing
    // boxes.
    elegir(f.valor(u"logActiva").toBool() ? ui->optActiva_0 : ui->optActiva_1);
    ui->txtNumCitas->setText(texto(f, u"intCitasDia"));
    // Cuts the stored text by position: "2020/03/15" gives year "2020", month "03" and day "15",
    // whatever the separator. The text itself is kept as the composed date.
    auto fecha = [this](Fecha cual, const QString& v, QString* compuesta) {
        *compuesta = v.trimmed().isEmpty() ? QString() : v;
        if (compuesta->isEmpty())
            return;
        cajaFecha(cual, Caja::Dia)->setText(v.mid(8, 2));
        cajaFecha(cual, Caja::Mes)->setText(v.mid(5, 2));
        cajaFecha(cual, Caja::Ano)->setText(v.left(4));
    };
    fecha(Fecha::Hab, texto(f, u"dtmFechaHabilitacion"), &fechaHab_);
    fecha(Fecha::Cierre, texto(f, u"dtmFechaCierre"), &fechaCierre_);
    const QString tipoId = texto(f, u"strTipoId");
    if (tipoId == QLatin1String("NI") || tipoId == QLatin1String("CC")) {
        elegir(tipoId == QLatin1String("NI") ? ui->optTipoId_0 : ui->optTipoId_1);
        TipoIdIPS = tipoId;
    }
    poner(ui->txtNumId, texto(f, u"strNumId"));
}

// Answers true when the institution is refused, after showing the message, so callers just stop. A
// user without an institution of their own, an empty gCodIPSUsuario, may work on all of them.
bool frmIPS::rechazarOtraIPS(const QString& cod)
{
    if (gCodIPSUsuario.isEmpty() || cod == gCodIPSUsuario)
        return false;
    MsgBox(kOtraIPS + gCodIPSUsuario, Icono::Critico, Botones::Aceptar, QStringLiteral("ADVERTENCIA"));
    return true;
}

// Loads the institution of a grid row. The row only supplies the code; everything else comes from
// the table as it is now. An empty or negative row clears the record and the municipalities and
// loads the departments afresh.
void frmIPS::filaElegida(int fila)
{
    QTableWidget* g = ui->grdIPS;
    const QString cod = textoCelda(g, fila, cCod);
    if (fila < 0 || cod.isEmpty()) {
        gRegistroExiste = false;
        vaciarRegistro();
        cargarDeptos();
        ui->cmbMpios->clear();
        return;
    }
    reiniciarRegistro();
    gRegistroExiste = true;
    bool ok = true;
    const auto f = BuscarDato(QStringLiteral("tblPrestador"),
                              {{QStringLiteral("strCodPais"), CodPaisIPS}, {QStringLiteral("strCodPrestador"), cod}}, &ok);
    if (!ok || !f) {
        // The row may have gone from the table since the grid was filled; that ends quietly, while
        // a failed query is reported. Either way there is nothing chosen to delete.
        gRegistroExiste = false;
        if (!ok)
            Mostrar_Error(QStringLiteral("frmIPS(TraerCodigosFaltantes)"));
        return;
    }
    // The place is taken from the record, because the grid may list a whole country and the lists
    // may point elsewhere. The codes must be set before both lists are loaded, and the lists
    // loaded before an entry is marked in them.
    CodDeptoIPS = f->texto(u"strCodDepto");
    CodMpioIPS = f->texto(u"strCodMpio");
    cargarDeptos();
    cargarMpios();
    elegirCodigo(ui->cmbDeptos, CodDeptoIPS);
    elegirCodigo(ui->cmbMpios, CodMpioIPS);
    // Written after cargarMpios, which empties both boxes. "050010001234" splits into "05001" and
    // "0001234".
    ui->txtCodIPS_1->setText(cod.left(5));
    ui->txtCodIPS_2->setText(cod.mid(5, 7));
    // Someone else's institution keeps its place on screen, but its number is removed and it does
    // not count as chosen.
    if (rechazarOtraIPS(cod)) {
        vaciarRegistro();
        gRegistroExiste = false;
        return;
    }
    mostrarFila(*f);
}

// Completes a typed number and looks the institution up, so that an existing code is edited and a
// new one starts on an empty form.
void frmIPS::txtCodIPS_2_LostFocus()
{
    // Only a grid row counts as a choice for cmdEliminar_Click, so leaving this box withdraws it.
    gRegistroExiste = false;
    if (ui->txtCodIPS_2->text().isEmpty() || ui->txtCodIPS_1->text().isEmpty())
        return;
    QString digitos = ui->txtCodIPS_2->text().trimmed();
    // "1234" becomes "0001234"; the code is stored at full length, and the search below compares
    // it whole.
    digitos = digitos.rightJustified(7, QLatin1Char('0'));
    ui->txtCodIPS_2->setText(digitos);
    // Text that is not a number converts to 0 as well and is refused here too.
    if (digitos.toLongLong() == 0) {
        MsgBox(QStringLiteral("El código de la prestadora no debe quedar con ceros"), Icono::Critico);
        ui->txtCodIPS_2->setFocus();
        return;
    }
    reiniciarRegistro();
    if (rechazarOtraIPS(codigo()))
        return;
    bool ok = true;
    const auto f = BuscarDato(QStringLiteral("tblPrestador"), {{QStringLiteral("strCodPrestador"), codigo()}}, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmIPS(txtCodIPS_2_LostFocus)"));
    // If no record is found the name must not be left from the previous one; mostrarFila sets it
    // again when there is one.
    NomIPSCargado.clear();
    if (f)
        mostrarFila(*f);
}

// ------------------------------------------------------------------ dates

bool frmIPS::fechaDejada(Fecha fecha, Caja caja)
{
    const bool hab = fecha == Fecha::Hab;
    QLineEdit* dia = cajaFecha(fecha, Caja::Dia);
    QLineEdit* mes = cajaFecha(fecha, Caja::Mes);
    QLineEdit* ano = cajaFecha(fecha, Caja::Ano);
    QLineEdit* propia = cajaFecha(fecha, caja);
    QString* compuesta = hab ? &fechaHab_ : &fechaCierre_;
    if (propia->text().isEmpty())
        return true;
    auto rechazar = [](QLineEdit* c, const QString& texto) {
        MsgBox(texto, Icono::Critico);
        c->clear();
        c->setFocus();
        return false;
    };
    const QString deQue = hab ? QStringLiteral("habilitación") : QStringLiteral("cierre");
    if (caja != Caja::Ano) {
        // "5" becomes "05", the two digits that the date format further down expects.
        propia->setText(propia->text().rightJustified(2, QLatin1Char('0')));
        bool num = false;
        const int v = propia->text().toInt(&num);
        if (caja == Caja::Dia && (!num || v < 1 || v > 31))
            return rechazar(propia, QStringLiteral("El día debe estar entre 1 y 31"));
        if (caja == Caja::Mes && (!num || v < 1 || v > 12))
            return rechazar(propia, QStringLiteral("El Mes de %1 debe estar entre 1 y 12").arg(deQue));
    }
    // The checks on the date as a whole wait until its three boxes hold something.
    if (dia->text().isEmpty() || mes->text().isEmpty() || ano->text().isEmpty())
        return true;
    if (ano->text().size() < 4)
        return rechazar(ano, QStringLiteral("El año de %1 debe contener cuatro dígitos").arg(deQue));
    const QDate hoy = QDate::currentDate();
    bool anoNum = false;
    const int anoValor = ano->text().toInt(&anoNum);
    // A future year clears only the year box. The closing year is let through when it is the box
    // being left; the comparison with today further down refuses it then, and empties the whole
    // date.
    if (anoNum && anoValor > hoy.year() && !(caja == Caja::Ano && !hab)) {
        const QString t = caja == Caja::Dia   ? QStringLiteral("El año de %1 debe ser menor o igual al Año Actual")
                          : caja == Caja::Mes ? QStringLiteral("El año de %1 debe ser anterior o igual al año actual")
                                              : QStringLiteral("El año de %1 debe ser anterior o igual al actual");
        return rechazar(ano, t.arg(deQue));
    }
    const int d = dia->text().toInt(), m = mes->text().toInt();
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return true;
    *compuesta = ano->text() + QLatin1Char('/') + mes->text() + QLatin1Char('/') + dia->text();
    // Catches days that the month does not have: "2020/02/31" passes the separate ranges for day
    // and month but is no valid date.
    const QDate valida = QDate::fromString(*compuesta, QStringLiteral("yyyy/MM/dd"));
    QString mensaje;
    if (!anoNum || !valida.isValid())
        mensaje = QStringLiteral("La fecha de %1 no es correcta. Verifique").arg(deQue);
    else if (valida > hoy)
        mensaje = (caja == Caja::Dia ? QStringLiteral("La fecha de %1 debe ser menor o igual que la fecha del sistema")
                                     : QStringLiteral("La fecha de %1 debe ser anterior o igual que la fecha del sistema"))
                      .arg(deQue);
    // Today itself is accepted, as only a later date is refused. The composed date stays in its
    // member for the save.
    if (mensaje.isEmpty())
        return true;
    MsgBox(mensaje, Icono::Critico);
    // A refused date leaves nothing behind for the save.
    dia->clear();
    mes->clear();
    ano->clear();
    compuesta->clear();
    dia->setFocus();
    return false;
}

// Composes a date for the save. It returns false only when a check refused something and already
// said so. An empty or incomplete date returns true with an empty result, and the caller decides
// whether that date was required.
bool frmIPS::componerFecha(Fecha fecha, QString* compuesta)
{
    QLineEdit* dia = cajaFecha(fecha, Caja::Dia);
    QLineEdit* mes = cajaFecha(fecha, Caja::Mes);
    QLineEdit* ano = cajaFecha(fecha, Caja::Ano);
    // Emptied first, so a date left by an earlier record or check cannot pass for what the boxes
    // hold now.
    compuesta->clear();
    if (dia->text().isEmpty() && mes->text().isEmpty() && ano->text().trimmed().isEmpty())
        return true;
    // The boxes as they are now: a shortcut or Enter leaves no focus event behind.
    for (Caja c : {Caja::Dia, Caja::Mes, Caja::Ano})
        if (!fechaDejada(fecha, c))
            return false;
    if (dia->text().isEmpty() || mes->text().isEmpty() || ano->text().isEmpty())
        return true;  // incomplete: the save asks for the whole date
    *compuesta = ano->text() + QLatin1Char('/') + mes->text() + QLatin1Char('/') + dia->text();
    return true;
}

// ------------------------------------------------------------------ actions

void frmIPS::cmdGrabar_Click()
{
    if (!derechos_.grabar)
        return;
    // Returns nothing, which lets each check below leave the slot in one statement. A null foco
    // shows the message and moves no focus.
    auto falta = [](QWidget* foco, const QString& texto) {
        MsgBox(texto, Icono::Critico);
        if (foco)
            foco->setFocus();
    };
    if (ui->cmbPaises->currentIndex() < 0)
        return falta(ui->cmbPaises, QStringLiteral("Debe seleccionar el pais"));
    if (ui->cmbDeptos->currentIndex() < 0)
        return falta(ui->cmbDeptos, QStringLiteral("Debe seleccionar el departamento"));
    if (ui->cmbMpios->currentIndex() < 0 || ui->txtCodIPS_1->text().isEmpty())
        return falta(ui->cmbMpios, QStringLiteral("Debe seleccionar el municipio"));
    if (ui->txtCodIPS_2->text().isEmpty())
        return falta(ui->txtCodIPS_2, QStringLiteral("Debe suministrar el código de la prestadora"));
    // The code as a person sees it once the box is left: seven digits, not all zeros.
    ui->txtCodIPS_2->setText(ui->txtCodIPS_2->text().rightJustified(7, QLatin1Char('0')));
    if (ui->txtCodIPS_2->text().toLongLong() == 0)
        return falta(ui->txtCodIPS_2, QStringLiteral("El código de la prestadora no debe quedar con ceros"));
    if (ui->txtNomIPS->text().trimmed().isEmpty())
        return falta(ui->txtNomIPS, QStringLiteral("Debe suministrar el nombre de la prestadora"));
    if (!ui->optTipoId_0->isChecked() && !ui->optTipoId_1->isChecked())
        return falta(nullptr, QStringLiteral("Debe seleccionar el tipo de Identificación"));
    if (ui->txtNumId->text().trimmed().isEmpty())
        return falta(ui->txtNumId, QStringLiteral("Debe suministrar el numero de Identificación"));
    // The plain return is enough because fechaDejada has shown its message. If the opening date is
    // refused, the closing one is not checked, so one message appears at a time.
    if (!componerFecha(Fecha::Hab, &fechaHab_) || !componerFecha(Fecha::Cierre, &fechaCierre_))
        return;
    if (fechaHab_.isEmpty())
        return falta(ui->txtDia_Hab, QStringLiteral("Debe suministrar la fecha de habilitación completa"));
    // Also catches a closing date typed in part, since componerFecha leaves that empty. An active
    // institution needs none.
    if (ui->optActiva_1->isChecked() && fechaCierre_.trimmed().isEmpty())
        return falta(ui->txtDia_Cierre,
                     QStringLiteral("Si define la Institucion como Inactiva debe suministrar la fecha de cierre"));
    // Read after the padding above, so the checks and the write all use the full code.
    const QString cod = codigo();
    if (rechazarOtraIPS(cod)) {
        vaciarRegistro();
        // vaciarRegistro does not reach the date boxes or the options, so they are cleared here
        // and nothing of the refused institution stays on screen.
        for (QLineEdit* c : {ui->txtDia_Hab, ui->txtMes_Hab, ui->txtAno_Hab, ui->txtDia_Cierre, ui->txtMes_Cierre,
                             ui->txtAno_Cierre})
            c->clear();
        desmarcarOpciones({ui->optTipoId_0, ui->optTipoId_1, ui->optSI, ui->optNO, ui->optActiva_0, ui->optActiva_1});
        return;
    }
    TipoIdIPS = ui->optTipoId_0->isChecked() ? QStringLiteral("NI") : QStringLiteral("CC");
    // Comparing the texts is enough, since year, month and day stand in that order with fixed
    // widths: "2019/12/31" sorts before "2020/01/01". Closing on the opening day is accepted.
    if (!fechaHab_.trimmed().isEmpty() && !fechaCierre_.trimmed().isEmpty() && fechaCierre_ < fechaHab_)
        return falta(nullptr, QStringLiteral("La fecha de cierre debe ser posterior o igual a la fecha de habilitación"));
    // After a refused other institution both choices may be empty: nothing is assumed.
    if (!ui->optSI->isChecked() && !ui->optNO->isChecked())
        return falta(ui->optSI, QStringLiteral("Debe seleccionar si la prestadora informa vacunación"));
    if (!ui->optActiva_0->isChecked() && !ui->optActiva_1->isChecked())
        return falta(ui->optActiva_0, QStringLiteral("Debe seleccionar si la prestadora está activa"));
    bool numero = true;
    // An empty box counts as 0. Text that is not a number, or a value over 32767 such as 40000,
    // ends the save with an error report before anything is written.
    const int citas = ui->txtNumCitas->text().isEmpty() ? 0 : ui->txtNumCitas->text().toInt(&numero);
    if (!numero || citas > 32767) {
        Err().fijar(ClaseError::ValorInvalido, QStringLiteral("Desbordamiento"));
        return Mostrar_Error(QStringLiteral("frmIPS(cmdGrabar_Click)"));
    }
    // With neither option marked the type is saved as an empty text.
    const QString tipo = ui->optTipo_0->isChecked() ? QStringLiteral("O")
                         : ui->optTipo_1->isChecked() ? QStringLiteral("P")
                                                      : QString();
    const QString nombre = ui->txtNomIPS->text().trimmed();

    bool ok = true;
    // Decides between changing and adding. The answer comes from the table, not from
    // gRegistroExiste, because a typed code may also belong to a stored institution.
    const bool existe = BuscarDato(QStringLiteral("tblPrestador"),
                                   {{QStringLiteral("strCodPais"), CodPaisIPS},
                                    {QStringLiteral("strCodDepto"), CodDeptoIPS},
                                    {QStringLiteral("strCodPrestador"), cod}},
                                   &ok)
                            .has_value();
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmIPS(cmdGrabar_Click)"));
    bool nombreTomado = false;
    // Names must be unique within a department. The search is skipped when a stored institution
    // keeps its name, since it would find that institution itself and refuse the save.
    if (!existe || nombre != NomIPSCargado) {
        nombreTomado = BuscarDato(QStringLiteral("tblPrestador"),
                                  {{QStringLiteral("strCodPais"), CodPaisIPS},
                                   {QStringLiteral("strCodDepto"), CodDeptoIPS},
                                   {QStringLiteral("strNomPrestador"), nombre}},
                                  &ok)
                           .has_value();
        if (!ok)
            return Mostrar_Error(QStringLiteral("frmIPS(cmdGrabar_Click)"));
    }
    if (nombreTomado) {
        MsgBox(QStringLiteral("Ya existe otra IPS con el nombre ") + nombre);
    } else {
        const int opcion = existe ? kOpcionModificar : kOpcionIngresar;
        AvisosModulo avisos;
        const ResultadoEscritura r = ActualizarIPS(
            CodPaisIPS, CodDeptoIPS, CodMpioIPS, cod, nombre, ui->txtGerente->text().trimmed(),
            ui->txtDireccion->text().trimmed(), ui->txtTelefonos->text().trimmed(), ui->txtFax->text().trimmed(),
            ui->txtEmail->text().trimmed(), ui->optSI->isChecked(), false, tipo, ui->optActiva_0->isChecked(), citas,
            fechaHab_, fechaCierre_, TipoIdIPS, ui->txtNumId->text().trimmed(), opcion, avisos);
        MostrarAvisos(avisos);
        // A write the database refused leaves what was typed, and no log line.
        if (r != ResultadoEscritura::Hecha)
            return;
        AdicionarTransaccion_Usr(gNombreUsuario,
                                 (existe ? QStringLiteral("MODIFICO LA IPS ") : QStringLiteral("INGRESO LA IPS ")) + cod);
    }
    // Reached after a write and also after a taken name. Country, department, municipality and
    // code prefix stay as they are, so the next institution of the same place can be typed at
    // once.
    cargarGrid();
    for (QLineEdit* c : {ui->txtCodIPS_2, ui->txtNomIPS, ui->txtNumId, ui->txtGerente, ui->txtDireccion,
                         ui->txtTelefonos, ui->txtFax, ui->txtEmail, ui->txtNumCitas})
        c->clear();
    fechaHab_.clear();
    fechaCierre_.clear();
    TipoIdIPS.clear();
    ui->txtCodIPS_2->setFocus();
}

// Three answers: true if some table still holds rows of the institution, false if none does, and
// nullopt when a query failed and was reported, which the caller must not read as false.
std::optional<bool> frmIPS::Info_Relacionada_IPS(const QString& cod)
{
    // One existence query per table, written once: the schema does not change
    // while the program runs. A table this installation does not have yet holds
    // nothing of the institution.
    static const QStringList consultas = [] {
        QStringList l;
        for (const auto& [tabla, columna] : kRelacionadas) {
            const auto t = tablaRegistrada(QLatin1String(tabla));
            const auto c = t ? columnaRegistrada(*t, QLatin1String(columna)) : std::nullopt;
            // Table and column names cannot be bound as values, so they are put into the text,
            // taken from what the schema lookup returned; the code itself is bound on each call.
            // One row is enough to prove a relation.
            if (t && c)
                l.append(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? LIMIT 1").arg(*c, *t));
            // Clears whatever error state the lookups left, so that a table or column not found
            // here is not taken for a failure later.
            Err().limpiar();
        }
        return l;
    }();
    const QVariantList valores{cod};
    for (const QString& sql : consultas) {
        bool ok = true;
        const Filas f = gConexion.consultar(sql, valores, &ok);
        if (!ok) {
            Mostrar_Error(QStringLiteral("frmIPS(Info_Relacionada_IPS)"));
            return std::nullopt;
        }
        // The first table with a row settles it; the remaining ones are not asked.
        if (!f.isEmpty())
            return true;
    }
    return false;
}

// Deletes the institution chosen in the grid, once it is found again, belongs to the user's scope,
// is confirmed and has no related rows.
void frmIPS::cmdEliminar_Click()
{
    if (!derechos_.eliminar)
        return;
    const QString cod = codigo();
    // The institution chosen in the grid, looked up again now.
    if (gRegistroExiste) {
        bool ok = true;
        // Another user may have deleted it since the click; gRegistroExiste takes the fresh answer
        // and the test below then asks for a new choice.
        gRegistroExiste = BuscarDato(QStringLiteral("tblPrestador"), {{QStringLiteral("strCodPrestador"), cod}}, &ok)
                              .has_value();
        if (!ok)
            return Mostrar_Error(QStringLiteral("frmIPS(cmdEliminar_Click)"));
    }
    if (!gRegistroExiste) {
        MsgBox(QStringLiteral("Debe seleccionar la prestadora que desea eliminar"), Icono::Critico);
        ui->grdIPS->setFocus();
        return;
    }
    if (rechazarOtraIPS(cod))
        return;
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar esta prestadora ? "), Icono::Ninguno, Botones::SiNo) ==
        Respuesta::Si) {
        // The checks and the delete see the same rows.
        Transaccion tx;
        const auto relacionada = Info_Relacionada_IPS(cod);
        // A failed check stops the deletion just as a found relation does; Info_Relacionada_IPS
        // has already reported it.
        if (!relacionada)
            return;
        if (*relacionada) {
            Avisar(QStringLiteral("Esta prestadora no puede eliminarse, porque tiene información relacionada"),
                   Icono::Critico);
            return;
        }
        // The delete's message comes once it is committed.
        AvisosModulo avisos;
        // For a deletion only the place and the code carry a value; the other fields go empty,
        // false or 0.
        const ResultadoEscritura r = ActualizarIPS(CodPaisIPS, CodDeptoIPS, CodMpioIPS, cod, {}, {}, {}, {}, {}, {},
                                                   false, false, {}, false, 0, {}, {}, {}, {}, kOpcionEliminar, avisos);
        if (r != ResultadoEscritura::Hecha)
            return;
        // Until this succeeds the deletion is not final, so both the message and the log line come
        // after it.
        if (!tx.confirmar())
            return Mostrar_Error(QStringLiteral("frmIPS(cmdEliminar_Click)"));
        MostrarAvisos(avisos);
        AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ELIMINO LA IPS ") + cod);
    }
    // Reached after a deletion and after a No alike.
    cargarGrid();
    for (QLineEdit* c : {ui->txtCodIPS_2, ui->txtNomIPS, ui->txtGerente, ui->txtDireccion, ui->txtTelefonos, ui->txtFax,
                         ui->txtEmail})
        c->clear();
    desmarcarOpciones({ui->optSI, ui->optNO});
}

// Prints the institutions of one department, or of one municipality if chosen. Country and
// department are required because both always go into the selection.
void frmIPS::cmdImprimir_Click()
{
    if (!derechos_.imprimir)
        return;
    if (ui->cmbPaises->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar el pais"), Icono::Critico);
        ui->cmbPaises->setFocus();
        return;
    }
    if (ui->cmbDeptos->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe seleccionar el departamento"), Icono::Critico);
        ui->cmbDeptos->setFocus();
        return;
    }
    using namespace reportes;
    prepararInforme(crpInforme_, QStringLiteral("rpIPS.rpt"));
    const QString t = QStringLiteral("tblPrestador");
    crpInforme_.seleccion().agregar(igual(campo(t, QStringLiteral("strCodPais")), reportes::texto(CodPaisIPS)));
    crpInforme_.seleccion().agregar(igual(campo(t, QStringLiteral("strCodDepto")), reportes::texto(CodDeptoIPS)));
    if (ui->cmbMpios->currentIndex() >= 0)
        crpInforme_.seleccion().agregar(igual(campo(t, QStringLiteral("strCodMpio")), reportes::texto(CodMpioIPS)));
    // Yes adds the condition on logActiva; No adds none and lists all. The formula set in each
    // branch tells the report which of the two lists it prints, so condition and text must change
    // together.
    if (MsgBox(QStringLiteral("Para imprimir las Instituciones Presione SI: para las Activas y NO:para todas."),
               Icono::Ninguno, Botones::SiNo) == Respuesta::Si) {
        crpInforme_.seleccion().agregar(igual(campo(t, QStringLiteral("logActiva")), logico(true)));
        crpInforme_.fijarFormula(1, QStringLiteral("ESTADO_IPSS = 'ACTIVAS'"));
    } else {
        crpInforme_.fijarFormula(1, QStringLiteral("ESTADO_IPSS = 'ACTIVAS E INACTIVAS'"));
    }
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmIPS(cmdImprimir)"));
}

// Finds a municipality's code by its name alone, with no country or department in the condition.
// An empty result means either that no such name exists or that the query failed; only the failure
// shows an error.
QString frmIPS::TraerCodigoMpioIPS(const QString& nombreMpio)
{
    bool ok = true;
    const auto f = BuscarDato(QStringLiteral("tblMpios"), {{QStringLiteral("strNomMpio"), nombreMpio}}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmIPS(TraerCodigoMpioIPS)"));
        return {};
    }
    return f ? f->texto(u"strCodMpio") : QString();
}

}  // namespace vk
