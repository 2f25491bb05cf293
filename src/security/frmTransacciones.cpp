/*
 * Searches the log of user transactions by user and date, shows the result in a grid, and prints
 * or deletes entries. A search checks and cleans the dates, then CargarGrid turns them into a
 * Filtro, queries the table and keeps that filter in filtroGrid_. Delete-all builds its count,
 * backup and deletion from the kept filter, while the report takes the current user of the list
 * and the dates kept by the last search. Deleting and printing first check that the grid holds
 * something, so a search has to come before them.
 */
#include "frmTransacciones.h"

#include "ui_frmTransacciones.h"

#include "AyudasVentana.h"
#include "CajasFecha.h"
#include "Conexion.h"
#include "DialogoRespaldo.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "InformeSeguridad.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Permisos.h"
#include "Progreso.h"
#include "Respaldo.h"
#include "Transacciones.h"
#include "TrabajoLargo.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace vk {

namespace {

// Only the report's field references use this constant; the SQL texts below spell the table name
// out, so a change of name has to reach both.
const QString kTabla = QStringLiteral("tblTransacciones_Usrs");
// This text is 31 characters long, the length cmdEliminar_Click cuts from a description before
// comparing. Each line that cmdEliminarTodos_Click logs must begin with it, or that line could be
// deleted singly.
const QString kPrefijoBorradoTotal = QStringLiteral("ELIMINO TODAS LAS TRANSACCIONES");

}  // namespace

// Builds the WHERE clause and appends its values in the order of the question marks, so the caller
// passes an empty list. A user with only a start date gives " WHERE strNomUsr = ? AND dtmFecha =
// ?" and two values; a start and an end give a closed range. An end without a start adds nothing,
// and an empty filter returns an empty text, which selects the whole table.
QString frmTransacciones::Filtro::condicion(QVariantList& valores) const
{
    QStringList partes;
    if (!usuario.isEmpty()) {
        partes.append(QStringLiteral("strNomUsr = ?"));
        valores.append(usuario);
    }
    if (!inicio.isEmpty() && !fin.isEmpty()) {
        partes.append(QStringLiteral("dtmFecha >= ? AND dtmFecha <= ?"));
        valores << inicio << fin;
    } else if (!inicio.isEmpty()) {
        partes.append(QStringLiteral("dtmFecha = ?"));
        valores.append(inicio);
    }
    return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

frmTransacciones::frmTransacciones(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmTransacciones>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    // Has to exist before Limpiar_Filtros runs below, because that method clears the date boxes
    // through it.
    fechas_ = new CajasFecha(ui->txtDia, ui->txtMes, ui->txtAno, ui->txtDiaFin, ui->txtMesFin, ui->txtAnoFin,
                             {ui->cmdBuscar, false, false}, this);
    ui->cmbNomUsr->installEventFilter(this);
    ui->grdTransacc->setColumnCount(4);
    ui->grdTransacc->setHorizontalHeaderLabels(
        {QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Usuario"), QStringLiteral("Descripcion")});
    AjustarColumnasGrid(ui->grdTransacc, {75, 60, 200});

    connect(ui->cmdBuscar, &QPushButton::clicked, this, &frmTransacciones::cmdBuscar_Click);
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, &frmTransacciones::cmdLimpiar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmTransacciones::cmdEliminar_Click);
    connect(ui->cmdEliminarTodos, &QPushButton::clicked, this, &frmTransacciones::cmdEliminarTodos_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmTransacciones::cmdImprimir_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->grdTransacc, &QTableWidget::cellClicked, this, &frmTransacciones::grdTransacc_Click);

    // Load.
    Limpiar_Filtros();
    const QString opcion = gOpcionMenu;
    bool ok = PermisosBoton(opcion, this, ui->cmdEliminar, kAccionEliminar);
    // The call stands to the left of && so that it runs even when an earlier button failed; with
    // "ok &&" first, the remaining buttons would be left without their permission check.
    ok = PermisosBoton(opcion, this, ui->cmdEliminarTodos, kAccionEliminar) && ok;
    ok = PermisosBoton(opcion, this, ui->cmdImprimir, kAccionImprimir) && ok;
    if (!ok && Err().hay())
        Mostrar_Error(QStringLiteral("frmTransacciones(Form_Load)"));
}

// Defined here, where ui_frmTransacciones.h is included, because unique_ptr needs the complete Ui
// type to destroy it.
frmTransacciones::~frmTransacciones() = default;

bool frmTransacciones::eventFilter(QObject* objeto, QEvent* evento)
{
    // The Delete key in the user list lists every system user by full name.
    if (objeto == ui->cmbNomUsr && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
        CargarCombo(QStringLiteral("Usuarios"), QStringLiteral("NombreUsuario"), QStringLiteral("NombreCompleto"),
                    ui->cmbNomUsr);
        // The refilled list starts with no name chosen, so cmdBuscar_Click asks for one. Returning
        // true keeps the key from reaching the list itself.
        ui->cmbNomUsr->setCurrentIndex(-1);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Removes the rows and keeps the column headings. With no rows left, the delete and print handlers
// find no cell to work on and stop with a message.
void frmTransacciones::Titulos_Grid()
{
    ui->grdTransacc->clearContents();
    ui->grdTransacc->setRowCount(0);
}

// Offers only the names that occur in the log, replacing the full user list the Delete key may
// have loaded. The kept filter and search dates stay as they were, but the handlers that use them
// need a row in the grid, which is emptied here.
void frmTransacciones::Limpiar_Filtros()
{
    fechas_->limpiar();
    ui->cmbNomUsr->clear();
    bool ok = true;
    const Filas nombres = gConexion.consultar(
        QStringLiteral("SELECT strNomUsr FROM tblTransacciones_Usrs GROUP BY strNomUsr ORDER BY strNomUsr"), {}, &ok);
    if (!ok)
        Mostrar_Error(QStringLiteral("frmTransacciones(Limpiar_Filtros)"));
    for (const Fila& f : nombres)
        ui->cmbNomUsr->addItem(f.texto(u"strNomUsr"));
    ui->cmbNomUsr->setCurrentIndex(-1);
    Titulos_Grid();
}

void frmTransacciones::cmdLimpiar_Click() { Limpiar_Filtros(); }

void frmTransacciones::cmdBuscar_Click()
{
    if (!fechas_->revisar())
        return;
    QString inicio = fechas_->fechaInicial();
    QString fin = fechas_->fechaFinal();
    fechaInicio_ = inicio;
    fechaFin_ = fin;
    // "//" is the text of a date whose three boxes are blank. An end date with no start at all is
    // refused here, while two blank dates pass and mean no period.
    if (inicio == QLatin1String("//") && fin != QLatin1String("//")) {
        MsgBox(QStringLiteral("Debe especificar tanto fecha inicial como fecha final"), Icono::Critico);
        ui->txtDia->setFocus();
        return;
    }
    if (ui->cmbNomUsr->currentText().isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar el nombre del usuario a buscar"), Icono::Critico);
        ui->cmbNomUsr->setFocus();
        return;
    }
    // An incomplete start drops the whole period; an incomplete end leaves the
    // start day alone.
    if (inicio.size() < 10) {
        // A wholly blank start also comes this way, since "//" has 2 characters against the 10 of
        // a full date. It becomes the empty text that Filtro takes as no date.
        fechas_->limpiar();
        inicio.clear();
        fin.clear();
    } else if (fin.size() < 10) {
        fechas_->limpiarFinal();
        fin.clear();
    }
    // Kept again after the cleaning, because cmdImprimir_Click reads these members and not the
    // boxes.
    fechaInicio_ = inicio;
    fechaFin_ = fin;
    // Equal dates pass and search that one day. The comparison is between texts, so it follows the
    // calendar only for dates written year first with padded month and day.
    if (!fin.isEmpty() && inicio > fin) {
        MsgBox(QStringLiteral("La fecha final debe ser mayor a la fecha inicial."), Icono::Critico);
        return;
    }
    CargarGrid(ui->cmbNomUsr->currentText(), inicio, fin);
}

// Empties the grid before querying, so a failed query leaves no rows of an earlier search on
// screen. Empty arguments list the whole table.
void frmTransacciones::CargarGrid(const QString& usuario, const QString& inicio, const QString& fin)
{
    Titulos_Grid();
    CursorEspera espera;
    const Filtro filtro{usuario, inicio, fin};
    QVariantList valores;
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT dtmFecha AS Fecha, dtmHora AS Hora, strNomUsr AS Usuario, strDescripcion AS "
                       "Descripcion FROM tblTransacciones_Usrs") +
            filtro.condicion(valores) + QStringLiteral(" ORDER BY dtmFecha, dtmHora"),
        valores, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmTransacciones(CargarGrid)"));
        return;
    }
    // Stored only once the query has succeeded, so that the filter always describes the rows about
    // to be shown; cmdEliminarTodos_Click deletes by it.
    filtroGrid_ = filtro;
    if (filas.isEmpty()) {
        // The reload after a single deletion passes no criteria and stays silent when the table
        // has become empty.
        if (!usuario.isEmpty() || !inicio.isEmpty())
            MsgBox(QStringLiteral("No existen registros de transacciones con los criterios especificados"),
                   Icono::Critico);
        return;
    }
    // The rows must exist before setItem can place cells in them. The grid then owns the items,
    // and cmdEliminar_Click reads the columns by position, so their order in the SELECT matters.
    ui->grdTransacc->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i)
        for (int c = 0; c < 4; ++c)
            ui->grdTransacc->setItem(i, c, new QTableWidgetItem(filas[i].texto(filas[i].nombreColumna(c))));
    // For anyone else the button stays as the constructor left it.
    if (gAdministrador)
        ui->cmdEliminarTodos->setEnabled(true);
}

void frmTransacciones::grdTransacc_Click(int fila, int columna)
{
    // cmdEliminar_Click takes its row from currentRow(), so the clicked cell is made the current
    // one first.
    ui->grdTransacc->setCurrentCell(fila, columna);
    ResaltarFilaGrid3(ui->grdTransacc);
    if (gAdministrador) {
        const QTableWidgetItem* celda = ui->grdTransacc->item(fila, columna);
        const bool conTexto = celda && !celda->text().isEmpty();
        ui->cmdEliminar->setEnabled(conTexto);
        ui->cmdEliminarTodos->setEnabled(conTexto);
    }
}

// The grid carries no key, so the entry is found by its four visible texts together; entries equal
// in all four are deleted together.
void frmTransacciones::cmdEliminar_Click()
{
    const int fila = ui->grdTransacc->currentRow();
    const auto celda = [&](int c) {
        const QTableWidgetItem* i = fila >= 0 ? ui->grdTransacc->item(fila, c) : nullptr;
        return i ? i->text() : QString();
    };
    const QString fecha = celda(0), hora = celda(1), usuario = celda(2), descripcion = celda(3);
    // Also catches a grid with no current row: the row is then -1 and the lambda returns empty
    // texts.
    if (descripcion.isEmpty()) {
        MsgBox(QStringLiteral("No hay registros en pantalla para eliminar"), Icono::Critico);
        return;
    }
    // The line of a delete-all goes only with a later delete-all.
    if (descripcion.left(31) == kPrefijoBorradoTotal) {
        MsgBox(QStringLiteral("No es permitido eliminar este registro"), Icono::Critico);
        return;
    }
    if (MsgBox(QStringLiteral("Está seguro de eliminar este registro ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    QStringList condiciones;
    QVariantList valores;
    const QStringList columnas{QStringLiteral("dtmFecha"), QStringLiteral("dtmHora"), QStringLiteral("strNomUsr"),
                               QStringLiteral("strDescripcion")};
    const QStringList datos{fecha, hora, usuario, descripcion};
    for (int i = 0; i < 4; ++i) {
        if (datos[i].isEmpty()) {
            // An empty cell may stand for NULL or for an empty text, and "= ?" never matches NULL.
            // With only the hour empty, the clause tests dtmHora both ways and binds three values.
            // arg() replaces both occurrences of %1.
            condiciones.append(QStringLiteral("(%1 IS NULL OR %1 = '')").arg(columnas[i]));
        } else {
            condiciones.append(columnas[i] + QStringLiteral(" = ?"));
            valores.append(datos[i]);
        }
    }
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblTransacciones_Usrs WHERE ") +
                                condiciones.join(QStringLiteral(" AND ")),
                            valores)) {
        Mostrar_Error(QStringLiteral("frmTransacciones(cmdEliminar_Click)"));
        return;
    }
    // Reloads without criteria, so the grid now lists the whole log and filtroGrid_ becomes empty:
    // a delete-all from here covers the whole table.
    CargarGrid(QString(), QString(), QString());
}

void frmTransacciones::cmdEliminarTodos_Click()
{
    const QString ubicacion = QStringLiteral("frmTransacciones(cmdEliminarTodos_Click)");
    const QTableWidgetItem* primera = ui->grdTransacc->rowCount() > 0 ? ui->grdTransacc->item(0, 0) : nullptr;
    if (!primera || primera->text().isEmpty()) {
        MsgBox(QStringLiteral("No hay registros en pantalla para eliminar"), Icono::Critico);
        return;
    }
    // Exactly the rows the grid shows: the filter that filled it.
    const Filtro filtro = filtroGrid_;
    QVariantList valores;
    // Built once and shared by the count, the backup and the deletion, so that all three select by
    // the same condition and values.
    const QString condicion = filtro.condicion(valores);
    bool ok = true;
    const qint64 total =
        gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblTransacciones_Usrs") + condicion, valores, &ok)
            .toLongLong();
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (MsgBox(QStringLiteral("Está seguro de eliminar los %1 registros de esta búsqueda?").arg(total),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    // Stays empty when the user declines the backup, which tells the job below to skip writing the
    // file.
    QString respaldo;
    if (MsgBox(QStringLiteral("¿ Desea respaldar los registros que va a eliminar ?"), Icono::Ninguno,
               Botones::SiNo) == Respuesta::Si) {
        respaldo = ElegirArchivoRespaldo(this, QStringLiteral("Transacciones"));
        if (respaldo.isEmpty())
            return;  // no backup, no deletion
    }

    // The backup and the deletion work on the long job's worker, the window served meanwhile.
    ok = TrabajoLargo([&] {
        // Reading, backup and deletion share one transaction, and each step runs only if those
        // before it succeeded. A backup that can't be written therefore stops the deletion. The
        // lambda uses this method's locals by reference, which must outlive the job.
        Transaccion tx;
        bool hecho = tx.iniciada();
        if (hecho && !respaldo.isEmpty()) {
            const Filas filas = gConexion.consultar(QStringLiteral("SELECT * FROM tblTransacciones_Usrs") + condicion +
                                                        QStringLiteral(" ORDER BY dtmFecha, dtmHora"),
                                                    valores, &hecho);
            hecho = hecho && EscribirRespaldo(respaldo, filas);
        }
        hecho = hecho && gConexion.ejecutar(QStringLiteral("DELETE FROM tblTransacciones_Usrs") + condicion, valores);
        hecho = hecho && tx.confirmar();
        if (!hecho) {
            // The error is copied before the rollback and put back after it, so that Mostrar_Error
            // reports what made the job fail even if the rollback changes the current error.
            const ErrorActual e = Err();
            tx.revertir();
            Err() = e;
        }
        return hecho;
    });
    if (!ok) {
        Mostrar_Error(ubicacion);
        return;
    }
    if (!respaldo.isEmpty())
        MsgBox(QStringLiteral("Información de Transacciones Respaldada exitosamente"), Icono::Informacion);

    // Logged after the deletion is committed, so the new line can't fall under the very condition
    // that was just deleted. The wording follows the filter: a user without dates gives the text
    // ending in "DEL USUARIO" and the name.
    QString linea;
    if (!filtro.usuario.isEmpty() && !filtro.inicio.isEmpty())
        linea = QStringLiteral("ELIMINO TODAS LAS TRANSACCIONES DEL USUARIO ") + filtro.usuario +
                QStringLiteral(" EN LA FECHA ") + filtro.inicio;
    else if (!filtro.usuario.isEmpty())
        linea = QStringLiteral("ELIMINO TODAS LAS TRANSACCIONES DEL USUARIO ") + filtro.usuario;
    else if (!filtro.inicio.isEmpty())
        linea = QStringLiteral("ELIMINO TODAS LAS TRANSACCIONES DE LA FECHA ") + filtro.inicio;
    else
        linea = QStringLiteral("ELIMINO TODAS LAS TRANSACCIONES ");
    AdicionarTransaccion_Usr(gNombreUsuario, linea);
    Titulos_Grid();
}

void frmTransacciones::cmdImprimir_Click()
{
    const QTableWidgetItem* primera = ui->grdTransacc->rowCount() > 0 ? ui->grdTransacc->item(0, 0) : nullptr;
    if (!primera || primera->text().isEmpty()) {
        MsgBox(QStringLiteral("No hay registros en pantalla para imprimir"), Icono::Critico);
        return;
    }
    using namespace reportes;
    prepararInformeSeguridad(crpInforme_, QStringLiteral("rptransacciones.rpt"));
    // The user the list shows and the dates of the last search (a start date alone
    // is that day).
    const QString usuario = ui->cmbNomUsr->currentText();
    // A start date alone serves as both bounds: day D becomes ">= D" and "<= D", which selects the
    // same day as the "dtmFecha = ?" of the search.
    const QString fin = fechaFin_.isEmpty() ? fechaInicio_ : fechaFin_;
    // A function rather than a value, so that each of the two comparisons gets a field expression
    // of its own.
    const auto fecha = [] { return campo(kTabla, QStringLiteral("dtmFecha")); };
    Seleccion& s = crpInforme_.seleccion();
    if (!usuario.isEmpty())
        s.fijar(igual(campo(kTabla, QStringLiteral("strNomUsr")), texto(usuario), QStringLiteral(" =")));
    if (!fechaInicio_.isEmpty()) {
        s.agregar(mayorIgual(fecha(), texto(fechaInicio_), QStringLiteral(" >=")));
        s.agregar(menorIgual(fecha(), texto(fin), QStringLiteral(" <=")));
    }
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmTransacciones(CmdImprimir_Click)"));
}

}  // namespace vk
