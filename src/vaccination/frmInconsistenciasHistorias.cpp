/*
 * Lists the vaccine doses or the persons whose dates are inconsistent, lets the user correct one
 * date at a time and prints the list. CargarGrid runs the query and keeps every row as text in
 * filas_, in the order of the grid. A click on a row copies it to detalle_, and cmdGrabar_Click
 * checks the typed date, writes it through ModCorrecciones and loads the list again. tablaFilas_
 * and tablaDetalle_ record which of the two lists the rows and the chosen row came from, 1 for
 * doses and 2 for birth dates. The positions in the two column lists are used as fixed indexes all
 * through, so columns, queries and indexes have to change together.
 */
#include "frmInconsistenciasHistorias.h"

#include "AyudasVentana.h"
#include "Conexion.h"
#include "Globales.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModCorrecciones.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "TrabajoLargo.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vk {

namespace {

const QString kSinRegistro = QStringLiteral("No ha seleccionado ningún registro para actualizar");

// The box belongs to padre, which deletes it. The length given here is also read back through
// maxLength() when the date boxes are sized.
QLineEdit* caja(QWidget* padre, const char* nombre, int largo, bool soloLectura = false)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(QLatin1String(nombre));
    t->setMaxLength(largo);
    t->setReadOnly(soloLectura);
    return t;
}

// Columns of the dose-date list (the last one, the application type's code, is
// carried with the row and not shown; neither is the birth date).
const QStringList kColumnasVacunas{"TIPODOC", "NUMDOC",  "APELLIDO1", "APELLIDO2", "NOMBRE1",  "NOMBRE2",  "CODVAC",
                                   "NOMVAC",  "TIPOAPLIC", "NUMAPLIC", "FECHAVAC", "dtmFecNac", "CODBIOL", "CODTIPOAPLI"};
// Cells are read from the query by position, so this order has to match the columns it selects.
// Index 6 is the date that is shown in red and corrected.
const QStringList kColumnasNacimiento{"TIPODOC", "NUMDOC", "APELLIDO1", "APELLIDO2", "NOMBRE1", "NOMBRE2", "FECHA_NAC"};

// Pads a number to two digits, so "3" gives "03" and "12" stays as it is. Text that is no number,
// or a negative one such as "-5", comes back unchanged for the range checks of cmdGrabar_Click to
// refuse.
QString dosDigitos(const QString& t)
{
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n >= 0 ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : t;
}

}  // namespace

// Builds the window from top to bottom, connects the signals and only then fills the institutions
// and empties the list. The widgets have Qt parents, so none of them is deleted by hand.
frmInconsistenciasHistorias::frmInconsistenciasHistorias(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmInconsistenciasHistorias"));
    setWindowTitle(QStringLiteral("Fechas Inconsistentes"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    auto* fraTabla = new QGroupBox(this);
    auto* vt = new QVBoxLayout(fraTabla);
    optTabla[0] = new QRadioButton(QStringLiteral("Fechas de vacunas (Historias)"), fraTabla);
    optTabla[1] = new QRadioButton(QStringLiteral("Fechas de nacimiento (Usuarios)"), fraTabla);
    for (int i = 0; i < 2; ++i) {
        optTabla[i]->setObjectName(QStringLiteral("optTabla%1").arg(i));
        vt->addWidget(optTabla[i], 0, Qt::AlignLeft);
        connect(optTabla[i], &QRadioButton::clicked, this, [this, i] { optTabla_Click(i); });
    }
    // setChecked does not emit clicked, so the starting choice runs no handler and no query while
    // the rest of the window is still unbuilt.
    optTabla[0]->setChecked(true);
    arriba->addWidget(fraTabla);
    fraTipoInconsis = new QGroupBox(QStringLiteral("Tipo de Inconsistencia"), this);
    fraTipoInconsis->setObjectName(QStringLiteral("fraTipoInconsis"));
    auto* vi = new QVBoxLayout(fraTipoInconsis);
    // The order fixes the meaning of the buttons: tipo() turns index 0, 1 and 2 into type 1, 2 and
    // 3, and the titles of the print follow the same order.
    const char* tipos[3] = {"Formato Fecha", "Fechas menores que la fecha de nacimiento", "Fechas Cronológicas"};
    for (int i = 0; i < 3; ++i) {
        optInconsis[i] = new QRadioButton(QString::fromUtf8(tipos[i]), fraTipoInconsis);
        optInconsis[i]->setObjectName(QStringLiteral("optInconsis%1").arg(i));
        vi->addWidget(optInconsis[i], 0, Qt::AlignLeft);
        connect(optInconsis[i], &QRadioButton::clicked, this, [this] { optInconsis_Click(); });
    }
    optInconsis[0]->setChecked(true);
    arriba->addWidget(fraTipoInconsis);
    fraIPS = new QGroupBox(QStringLiteral("Institución Prestadora"), this);
    fraIPS->setObjectName(QStringLiteral("fraIPS"));
    auto* hi = new QVBoxLayout(fraIPS);
    cmbIPS = new QComboBox(fraIPS);
    cmbIPS->setObjectName(QStringLiteral("cmbIPS"));
    cmbIPS->setMinimumContentsLength(30);
    cmbIPS->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    hi->addWidget(cmbIPS);
    hi->addStretch();
    arriba->addWidget(fraIPS, 1);
    auto* vb = new QVBoxLayout;
    cmdConsultar = new QPushButton(QStringLiteral("C&onsultar"), this);
    cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
    vb->addWidget(cmdConsultar);
    vb->addWidget(new QLabel(QStringLiteral("Nro. registros"), this));
    txtNumRegs = caja(this, "txtNumRegs", 10, true);
    txtNumRegs->setAlignment(Qt::AlignCenter);
    QFont negrita = txtNumRegs->font();
    negrita.setBold(true);
    txtNumRegs->setFont(negrita);
    txtNumRegs->setMaximumWidth(120);
    vb->addWidget(txtNumRegs);
    vb->addStretch();
    arriba->addLayout(vb);
    raiz->addLayout(arriba);

    grdInconsistencias = new QTableWidget(this);
    grdInconsistencias->setObjectName(QStringLiteral("grdInconsistencias"));
    grdInconsistencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdInconsistencias->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdInconsistencias->setSelectionMode(QAbstractItemView::SingleSelection);
    raiz->addWidget(grdInconsistencias, 1);
    AjustarColumnasGrid(grdInconsistencias);

    auto* detalle = new QGridLayout;
    txtUsuario = caja(this, "txtUsuario", 200, true);
    lblVacuna = new QLabel(QStringLiteral("Vacuna"), this);
    lblVacuna->setObjectName(QStringLiteral("lblVacuna"));
    txtVacuna = caja(this, "txtVacuna", 80, true);
    txtFecha = caja(this, "txtFecha", 10, true);
    QPalette rojo = txtFecha->palette();
    rojo.setColor(QPalette::Text, Qt::red);
    txtFecha->setPalette(rojo);
    detalle->addWidget(new QLabel(QStringLiteral("Usuario"), this), 0, 0);
    detalle->addWidget(txtUsuario, 0, 1, 1, 3);
    detalle->addWidget(lblVacuna, 1, 0);
    detalle->addWidget(txtVacuna, 1, 1, 1, 3);
    detalle->addWidget(new QLabel(QStringLiteral("Fecha incorrecta"), this), 2, 0);
    detalle->addWidget(txtFecha, 2, 1);
    detalle->addWidget(new QLabel(QStringLiteral("Fecha correcta (aaaa/mm/dd)"), this), 2, 2);
    auto* fecha = new QHBoxLayout;
    txtAno = caja(this, "txtAno", 4);
    txtMes = caja(this, "txtMes", 2);
    txtDia = caja(this, "txtDia", 2);
    // The hyphen is let through as well as the digits, so a month of "-5" can be typed; it is
    // stopped later, when cmdGrabar_Click finds it below 1.
    auto* validador = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9-]*")), this);
    for (QLineEdit* c : {txtAno, txtMes, txtDia}) {
        c->setValidator(validador);
        c->setAlignment(Qt::AlignCenter);
        // Room for two digits more than the box can hold, plus a margin of 16 pixels: the year
        // box, with 4, gets the width of 6 zeros and the margin.
        c->setMaximumWidth(c->fontMetrics().horizontalAdvance(QStringLiteral("0")) * (c->maxLength() + 2) + 16);
        // The filter is what lets eventFilter see the box lose the focus, where the year is
        // checked and the month and day are padded.
        c->installEventFilter(this);
        fecha->addWidget(c);
    }
    fecha->addStretch();
    detalle->addLayout(fecha, 2, 3);
    detalle->setColumnStretch(3, 1);
    raiz->addLayout(detalle);

    auto* botones = new QHBoxLayout;
    cmdGrabar = new QPushButton(QStringLiteral("&Actualizar"), this);
    cmdGrabar->setObjectName(QStringLiteral("cmdGrabar"));
    cmdReporte = new QPushButton(QStringLiteral("&Imprimir"), this);
    cmdReporte->setObjectName(QStringLiteral("cmdReporte"));
    cmdReporte->setEnabled(false);
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    botones->addStretch();
    botones->addWidget(cmdGrabar);
    botones->addWidget(cmdReporte);
    botones->addWidget(cmdCerrar);
    raiz->addLayout(botones);
    resize(1100, 640);

    // A full box moves on: year to month, month to day, day to the button.
    connect(txtAno, &QLineEdit::textEdited, this, [this](const QString& t) {
        // textEdited comes only from the user's typing, so the clear() of LimpiarTodo and the
        // padding by setText do not move the focus.
        if (t.size() == 4)
            txtMes->setFocus();
    });
    connect(txtMes, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() == 2)
            txtDia->setFocus();
    });
    connect(txtDia, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.size() == 2)
            cmdGrabar->setFocus();
    });
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { cmdConsultar_Click(); });
    connect(grdInconsistencias, &QTableWidget::cellClicked, this, [this](int f, int) { grdInconsistencias_Click(f); });
    connect(cmdGrabar, &QPushButton::clicked, this, [this] { cmdGrabar_Click(); });
    connect(cmdReporte, &QPushButton::clicked, this, [this] { cmdReporte_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    CargarCombo(QStringLiteral("tblPrestador"), QStringLiteral("strCodPrestador"), QStringLiteral("strNomPrestador"),
                cmbIPS);
    // Inserted after the load so that it stands first. Its data is an empty string, which
    // CargarGrid hands to the query as the institution when none is chosen.
    cmbIPS->insertItem(0, QStringLiteral(" "), QString());
    cmbIPS->setCurrentIndex(0);
    vaciarLista();
}

frmInconsistenciasHistorias::~frmInconsistenciasHistorias() = default;

// Gives the list chosen by the buttons now, which can differ from tablaFilas_, the list last
// loaded.
int frmInconsistenciasHistorias::tabla() const
{
    return optTabla[1]->isChecked() ? 2 : 1;
}

// Gives 1, 2 or 3, and 1 whenever neither of the last two buttons is checked, so tipo() - 1 is a
// valid index into three titles.
int frmInconsistenciasHistorias::tipo() const
{
    return optInconsis[1]->isChecked() ? 2 : optInconsis[2]->isChecked() ? 3 : 1;
}

// Empties filas_ and the grid together, because a grid row is looked up in filas_ by its number.
// clear() also drops the headers, which CargarGrid sets again once it has rows.
void frmInconsistenciasHistorias::vaciarLista()
{
    filas_.clear();
    grdInconsistencias->clear();
    grdInconsistencias->setColumnCount(0);
    grdInconsistencias->setRowCount(1);
}

// Setting tablaDetalle_ to 0, which is neither list, makes cmdGrabar_Click refuse to write until a
// row is clicked again.
void frmInconsistenciasHistorias::LimpiarTodo()
{
    for (QLineEdit* c : {txtUsuario, txtVacuna, txtFecha, txtAno, txtMes, txtDia})
        c->clear();
    detalle_.clear();
    tablaDetalle_ = 0;
}

// The birth dates have no criteria to choose, so that list loads at once and the query button is
// disabled. The dose list waits for the button. The type passed with table 2 has no effect on its
// query.
void frmInconsistenciasHistorias::optTabla_Click(int i)
{
    vaciarLista();
    const bool vacunas = i == 0;
    for (QWidget* w : {static_cast<QWidget*>(fraTipoInconsis), static_cast<QWidget*>(fraIPS),
                       static_cast<QWidget*>(lblVacuna), static_cast<QWidget*>(txtVacuna)})
        w->setVisible(vacunas);
    cmdConsultar->setEnabled(vacunas);
    if (!vacunas)
        CargarGrid(2, 1);
}

// Another type makes the loaded rows stale. They are dropped and the print is disabled, because
// cmdReporte_Click takes its title from the type checked at that moment.
void frmInconsistenciasHistorias::optInconsis_Click()
{
    LimpiarTodo();
    txtNumRegs->clear();
    vaciarLista();
    cmdReporte->setEnabled(false);
}

void frmInconsistenciasHistorias::cmdConsultar_Click()
{
    if (tabla() != 1)
        return;
    // Type 3 ends here with a message and never reaches CargarGrid.
    if (tipo() == 3) {
        MsgBox(QStringLiteral("Proceso en desarrollo"), Icono::Informacion);
        return;
    }
    CargarGrid(1, tipo());
}

// Clears the old list and detail before it queries, so a failed or empty load leaves no earlier
// row to be corrected. tipoCarga and the institution count only for table 1.
void frmInconsistenciasHistorias::CargarGrid(int tablaCarga, int tipoCarga)
{
    vaciarLista();
    LimpiarTodo();
    txtNumRegs->clear();
    // Filled along with the dose query; it stays empty for the birth dates, whose query takes no
    // values.
    QVariantList valores;
    const QString sql = tablaCarga == 1 ? ModCorrecciones::ConsultaInconsistenciasVacunas(
                                              tipoCarga, cmbIPS->currentData().toString(), valores)
                                        : ModCorrecciones::ConsultaInconsistenciasFechaNac();
    const QStringList& columnas = tablaCarga == 1 ? kColumnasVacunas : kColumnasNacimiento;
    bool ok = true;
    const Filas filas = TrabajoLargo([&] { return gConexion.consultar(sql, valores, &ok); });
    // Tested before isEmpty(), so that a failed query is reported as an error and not as a list
    // without inconsistencies.
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmInconsistenciasHistorias(Form_Load)"));
        return;
    }
    tablaFilas_ = tablaCarga;
    if (filas.isEmpty()) {
        cmdReporte->setEnabled(false);
        MsgBox(tablaCarga == 1 ? QStringLiteral("No existen registros de fechas de vacunas históricas inconsistentes, "
                                                "con los criterios especificados")
                               : QStringLiteral("No existen registros con fechas de nacimiento inconsistentes, con "
                                                "los criterios especificados"),
               Icono::Informacion);
        return;
    }
    cmdReporte->setEnabled(true);
    txtNumRegs->setText(QString::number(filas.size()));
    grdInconsistencias->setColumnCount(int(columnas.size()));
    grdInconsistencias->setHorizontalHeaderLabels(columnas);
    grdInconsistencias->setRowCount(int(filas.size()));
    // Each row goes to the grid and to filas_ under the same number, and the grid owns its items.
    // Sorting the grid alone would break that match and make a click pick another person's row.
    for (int r = 0; r < filas.size(); ++r) {
        QStringList celdas;
        for (int c = 0; c < columnas.size(); ++c) {
            celdas << filas[r].texto(c);
            grdInconsistencias->setItem(r, c, new QTableWidgetItem(celdas.last()));
        }
        filas_ << celdas;
    }
    // FECHAVAC is at index 10 of the dose columns and FECHA_NAC at 6 of the birth date columns.
    // The header item exists only after setHorizontalHeaderLabels, so the colour has to come
    // later.
    const int fecha = tablaCarga == 1 ? 10 : 6;
    grdInconsistencias->horizontalHeaderItem(fecha)->setForeground(Qt::red);
    if (tablaCarga == 1) {
        // Hiding affects the grid only: filas_ keeps both values, and the correction uses 11 as
        // the lower limit of the date and 13 as part of the update.
        grdInconsistencias->setColumnHidden(11, true);
        grdInconsistencias->setColumnHidden(13, true);
    }
    AjustarColumnasGrid(grdInconsistencias);
}

// Clears the detail first, so a click outside the loaded rows, or on a row without a document
// type, leaves nothing selected.
void frmInconsistenciasHistorias::grdInconsistencias_Click(int fila)
{
    LimpiarTodo();
    if (fila < 0 || fila >= filas_.size() || filas_[fila].value(0).isEmpty())
        return;
    const QStringList& c = filas_[fila];
    QString usuario = QStringLiteral(" ") + c[0] + QStringLiteral(" ") + c[1] + QStringLiteral(" - ") + c[2] +
                      QStringLiteral(" ") + c[3] + QStringLiteral(" ") + c[4] + QStringLiteral(" ") + c[5];
    if (tablaFilas_ == 1) {
        usuario += QStringLiteral(" - Fecha Nacimiento: ") + c[11];
        txtVacuna->setText(QStringLiteral(" ") + c[6] + QStringLiteral(" : ") + c[7] + QStringLiteral(" - ") + c[8] +
                           QStringLiteral(" ") + c[9]);
        txtFecha->setText(c[10]);
    } else {
        txtFecha->setText(c[6]);
    }
    txtUsuario->setText(usuario);
    // A copy, so the chosen row outlives the emptying of filas_. tablaDetalle_ goes with it,
    // because the same index means different columns in the two lists: 6 is CODVAC in one and the
    // date in the other.
    detalle_ = c;
    tablaDetalle_ = tablaFilas_;
}

// Acts when a date box loses the focus. A year of one to three characters brings a message and the
// focus back, while an empty one may be left. A month or day of "7" becomes "07". The event still
// goes on to QDialog, so the box handles it as usual.
bool frmInconsistenciasHistorias::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == txtAno && !txtAno->text().isEmpty() && txtAno->text().size() < 4) {
            MsgBox(QStringLiteral("El año debe contener 4 digitos"), Icono::Critico);
            txtAno->setFocus();
        } else if ((objeto == txtMes || objeto == txtDia) && !static_cast<QLineEdit*>(objeto)->text().isEmpty()) {
            auto* c = static_cast<QLineEdit*>(objeto);
            c->setText(dosDigitos(c->text()));
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Checks run from the cheapest to the last question: a row chosen, each box filled and in range,
// the date as a whole, the order against the birth date, and the user's confirmation. Nothing is
// written before all of them pass. A row picked in one list is refused once the other list is
// selected.
void frmInconsistenciasHistorias::cmdGrabar_Click()
{
    // A row of the list now shown, as the boxes hold it now.
    if (txtUsuario->text().isEmpty() || detalle_.isEmpty() || tablaDetalle_ != tabla()) {
        MsgBox(kSinRegistro, Icono::Critico);
        grdInconsistencias->setFocus();
        return;
    }
    // Returns nothing, so each failed check can show its message, put the focus on the box at
    // fault and leave the method in one return statement.
    const auto rechazo = [](const QString& mensaje, QLineEdit* foco) {
        MsgBox(mensaje, Icono::Critico);
        foco->setFocus();
    };
    if (txtAno->text().isEmpty())
        return rechazo(QStringLiteral("Debe registrar el año "), txtAno);
    if (txtMes->text().isEmpty())
        return rechazo(QStringLiteral("Debe registrar el mes "), txtMes);
    // Padded here again so that the text does not depend on the box having lost the focus; the
    // date built below needs two digits.
    txtMes->setText(dosDigitos(txtMes->text()));
    bool ok = false;
    const int mes = txtMes->text().toInt(&ok);
    if (!ok || mes < 1 || mes > 12)
        return rechazo(QStringLiteral("El mes debe estar entre 1 y 12"), txtMes);
    if (txtDia->text().isEmpty())
        return rechazo(QStringLiteral("Debe registrar el día "), txtDia);
    txtDia->setText(dosDigitos(txtDia->text()));
    const int dia = txtDia->text().toInt(&ok);
    if (!ok || dia < 1 || dia > 31)
        return rechazo(QStringLiteral("El día debe estar entre 1 y 31"), txtDia);
    // The ranges alone let 2023/02/31 through, since 2 and 31 both pass, so the three parts are
    // also judged together. Any text that comes back is shown as the reason for the refusal.
    const QString invalida = ModCorrecciones::ValidarFechaCorregida(txtAno->text(), txtMes->text(), txtDia->text());
    if (!invalida.isEmpty())
        return rechazo(invalida, txtDia);
    const QString fecha = txtAno->text() + QStringLiteral("/") + txtMes->text() + QStringLiteral("/") + txtDia->text();
    const QStringList c = detalle_;
    const int tablaCorregida = tablaDetalle_;
    bool hecho = false;
    if (tablaCorregida == 1) {
        // Compares text, which follows the order of time only while both sides are year/month/day
        // with zeros: "2003/05/09" sorts before "2003/05/10", but "2003/5/9" would sort after it.
        // The same day is accepted, and an empty birth date refuses nothing.
        if (fecha < c[11])
            return rechazo(QStringLiteral("La fecha de vacunación debe ser mayor o igual que la fecha de nacimiento "
                                          "del usuario"),
                           txtAno);
        if (MsgBox(QStringLiteral("¿ Está seguro que la nueva fecha de vacunación es la correcta ?"), Icono::Ninguno,
                   Botones::SiNo) != Respuesta::Si)
            return;
        // The row's codes at 12 and 13 and its dose number at 9 go along with the document to tell
        // which dose to change. toInt gives 0 when the number cannot be read.
        hecho = ModCorrecciones::CorregirFechaVacuna(c[0], c[1], c[12], c[13], c[9].toInt(), fecha);
    } else {
        if (MsgBox(QStringLiteral("¿ Está seguro que la nueva fecha de nacimiento correcta ?"), Icono::Ninguno,
                   Botones::SiNo) != Respuesta::Si)
            return;
        hecho = ModCorrecciones::CorregirFechaNacimiento(c[0], c[1], fecha);
    }
    // A failed write keeps the list, the chosen row and the typed date, so the user can try again.
    if (!hecho) {
        Mostrar_Error(QStringLiteral("frmInconsistenciasHistorias(cmdGrabar_Click)"));
        return;
    }
    // The reload also clears the detail, so the same row cannot be written twice without a new
    // click. Type 3 has no list of its own here and falls back to 1.
    MsgBox(QStringLiteral("Actualización exitosa"), Icono::Informacion);
    // The list shows what still qualifies.
    if (tablaCorregida == 1)
        CargarGrid(1, tipo() == 3 ? 1 : tipo());
    else
        CargarGrid(2, 1);
}

// Prints the rows in memory without querying again. The layout follows tablaFilas_, the list they
// came from, and not the button checked now.
void frmInconsistenciasHistorias::cmdReporte_Click()
{
    const bool vacunas = tablaFilas_ == 1;
    QList<QStringList> filas;
    for (const QStringList& c : filas_) {
        const QString doc = c[0] + QStringLiteral(" ") + c[1];
        const QString usuario = c[2] + QStringLiteral(" ") + c[3] + QStringLiteral(" ") + c[4] + QStringLiteral(" ") +
                                c[5];
        // Document and names are joined, so a dose goes out as 8 values, up to the birth date, and
        // a person as 3. The codes at 12 and 13 are left out.
        filas << (vacunas ? QStringList{doc, usuario, c[6], c[7], c[8], c[9], c[10], c[11]}
                          : QStringList{doc, usuario, c[6]});
    }
    // The rows are stored under the current user before the report runs; if that fails, no report
    // is opened.
    const bool ok = vacunas ? ModCorrecciones::LlenarTmpInconsistencias(gUsuario, filas)
                            : ModCorrecciones::LlenarTmpInconsistenciasFechaNac(gUsuario, filas);
    const QString ubicacion = QStringLiteral("frmInconsistencias(cmdReporte_Click)");
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    MsgBox(QStringLiteral("Presione tecla para visualizar el reporte"));
    // crpInforme keeps its formulas between prints, and formula 3 is set for doses only. Without
    // this, a birth date report printed after one of doses would still carry its institution.
    crpInforme.limpiarFormulas(0, 3);
    crpInforme.fijarFormula(0, ControlReporte::formulaVersion());
    crpInforme.fijarFormula(1, QStringLiteral("INSTITUCION = '") + gInstitucion + QStringLiteral("'"));
    static const char* tipos[3] = {"TIPO = 'FORMATO FECHA'", "TIPO = 'FECHAS MENORES QUE LA FECHA DE NACIMIENTO'",
                                   "TIPO = 'FECHAS CRONOLOGICAS'"};
    // Type 1 to 3 becomes index 0 to 2, so type 2 prints the title about dates before birth. Birth
    // dates use the first title whatever type is checked.
    crpInforme.fijarFormula(2, QString::fromUtf8(vacunas ? tipos[tipo() - 1] : tipos[0]));
    if (vacunas)
        crpInforme.fijarFormula(3, QStringLiteral("IPS = '") + cmbIPS->currentText() + QStringLiteral("'"));
    crpInforme.fijarArchivo(gCarpetaReportes + (vacunas ? QStringLiteral("\\rpInconsistenciasVacunas.rpt")
                                                        : QStringLiteral("\\rpInconsistenciasFechasNac.rpt")));
    crpInforme.fijarCadenaConexion(gCadenaConexion);
    crpInforme.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    if (!crpInforme.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion);
}

}  // namespace vk
