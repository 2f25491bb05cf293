/*
 * Lists, prints and deletes entries of the identification-change log under an optional user and
 * period. Filtros turns the boxes into a Filtro, and its condicion turns that into the WHERE
 * clause shared by the list, the count and the mass delete. CargarGrid remembers the filter that
 * filled the grid, so the mass delete works from that one, while the report reads the boxes
 * afresh. Single deletion depends on the order of the grid columns.
 */
#include "frmCambiosID.h"

#include "ui_frmCambiosID.h"

#include "AyudasVentana.h"
#include "CajasFecha.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "InformeSeguridad.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Transacciones.h"

#include <QHeaderView>

namespace vk {

// Appends the values in the order of the placeholders it writes, so text and list must change
// together. A period and a user give " WHERE strFecha_Cambio >= ? AND strFecha_Cambio <= ? AND
// strGUI = ?" with three values. An empty filter gives no text and no values, and the statement
// then covers the whole table.
QString frmCambiosID::Filtro::condicion(QVariantList& valores) const
{
    QStringList partes;
    // Testing inicio is enough, because Filtros sets both ends of the period or neither.
    if (!inicio.isEmpty()) {
        partes.append(QStringLiteral("strFecha_Cambio >= ? AND strFecha_Cambio <= ?"));
        valores << inicio << fin;
    }
    if (!usuario.isEmpty()) {
        partes.append(QStringLiteral("strGUI = ?"));
        valores.append(usuario);
    }
    return partes.isEmpty() ? QString() : QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
}

frmCambiosID::frmCambiosID(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmCambiosID>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    fechas_ = new CajasFecha(ui->txtDiaIni, ui->txtMesIni, ui->txtAnoIni, ui->txtDiaFin, ui->txtMesFin,
                             ui->txtAnoFin, {ui->cmbNomUsr, true, true}, this);
    ui->grdCambiosId->setColumnCount(6);
    ui->grdCambiosId->setHorizontalHeaderLabels({QStringLiteral("DocAnt"), QStringLiteral("TipDocAnt"),
                                                 QStringLiteral("DocNuevo"), QStringLiteral("TipDocNuevo"),
                                                 QStringLiteral("Fecha"), QStringLiteral("Usuario")});
    AjustarColumnasGrid(ui->grdCambiosId, {100, 100, 100, 100, 100});
    ui->cmbNomUsr->setInsertPolicy(QComboBox::InsertAlphabetically);

    connect(ui->cmdConsultar, &QPushButton::clicked, this, &frmCambiosID::cmdConsultar_Click);
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, &frmCambiosID::cmdLimpiar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmCambiosID::cmdEliminar_Click);
    connect(ui->cmdEliminarTodos, &QPushButton::clicked, this, &frmCambiosID::cmdEliminarTodos_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmCambiosID::cmdImprimir_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->grdCambiosId, &QTableWidget::cellClicked, this, &frmCambiosID::grdCambiosId_Click);

    // Load.
    CargarComboUsrs();
    // Nothing is listed yet. A click on a cell with text enables the single delete, and CargarGrid
    // enables the mass delete when it finds rows.
    ui->cmdEliminar->setEnabled(false);
    ui->cmdEliminarTodos->setEnabled(false);
}

frmCambiosID::~frmCambiosID() = default;

void frmCambiosID::CargarComboUsrs()
{
    ui->cmbNomUsr->clear();
    bool ok = true;
    const Filas filas =
        gConexion.consultar(QStringLiteral("SELECT NombreUsuario FROM Usuarios ORDER BY NombreUsuario"), {}, &ok);
    if (!ok)
        Mostrar_Error(QStringLiteral("frmCambiosID(CargarComboUsrs)"));
    // A blank entry first: no user.
    ui->cmbNomUsr->addItem(QStringLiteral(" "));
    for (const Fila& f : filas)
        ui->cmbNomUsr->addItem(f.texto(u"NombreUsuario"));
    // Leaves no entry chosen. Filtros reads both this empty text and the blank entry as no user.
    ui->cmbNomUsr->setCurrentIndex(-1);
}

// Three cases count. With all date boxes filled the period applies, plus the user if one is
// chosen; with no dates at all the user applies alone; anything else gives an empty filter, which
// lists everything.
frmCambiosID::Filtro frmCambiosID::Filtros() const
{
    Filtro f;
    const QString usuario = ui->cmbNomUsr->currentText();
    const bool conUsuario = !usuario.isEmpty() && usuario != QLatin1String(" ");
    // Two bare slashes are the text of a date whose boxes are all empty.
    const bool sinPeriodo =
        fechas_->fechaInicial() == QLatin1String("//") && fechas_->fechaFinal() == QLatin1String("//");
    if (fechas_->todasLlenas()) {
        f.inicio = fechas_->fechaInicial();
        f.fin = fechas_->fechaFinal();
        if (conUsuario)
            f.usuario = usuario;
    } else if (sinPeriodo && conUsuario) {
        f.usuario = usuario;
    }
    // A period given only in part is ignored together with the user.
    return f;
}

// Empties the grid before querying, so a failed query leaves no old rows on screen.
void frmCambiosID::CargarGrid(const Filtro& filtro)
{
    ui->grdCambiosId->clearContents();
    ui->grdCambiosId->setRowCount(0);
    QVariantList valores;
    bool ok = true;
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT strNumDoc_Ant AS DocAnt, strCodTipoId_Ant AS TipDocAnt, strNumDoc_Nuevo AS DocNuevo, "
                       "strCodTipoId_Nuevo AS TipDocNuevo, strFecha_Cambio AS Fecha, strGUI AS Usuario FROM "
                       "tblCambios_Id_Usr") +
            filtro.condicion(valores) + QStringLiteral(" ORDER BY strFecha_Cambio DESC"),
        valores, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCambiosID(CargarGrid)"));
        return;
    }
    // Stored only after the query has succeeded. cmdEliminarTodos_Click deletes by this copy, so
    // edits made in the boxes since then do not change what is deleted.
    filtroGrid_ = filtro;
    ui->grdCambiosId->setRowCount(int(filas.size()));
    // Cells are filled by column position, so the SELECT order must match the header labels.
    // cmdEliminar_Click also reads columns 0 to 4 by number.
    for (int i = 0; i < filas.size(); ++i)
        for (int c = 0; c < 6; ++c)
            ui->grdCambiosId->setItem(i, c, new QTableWidgetItem(filas[i].texto(filas[i].nombreColumna(c))));
    if (filas.isEmpty()) {
        MsgBox(QStringLiteral("No existen registros de cambios de identificacion con los criterios especificados"),
               Icono::Critico);
        ui->cmdEliminarTodos->setEnabled(false);
    } else {
        ui->cmdEliminarTodos->setEnabled(true);
    }
}

void frmCambiosID::cmdConsultar_Click()
{
    // When revisar returns false no query runs, and the grid keeps its rows.
    if (fechas_->revisar())
        CargarGrid(Filtros());
}

void frmCambiosID::cmdLimpiar_Click()
{
    // The dates and the user must be reset before Filtros reads them for the reload.
    fechas_->limpiar();
    CargarComboUsrs();
    CargarGrid(Filtros());
}

void frmCambiosID::grdCambiosId_Click(int fila, int columna)
{
    // Makes the clicked cell current, because cmdEliminar_Click takes its row from currentRow.
    ui->grdCambiosId->setCurrentCell(fila, columna);
    const QTableWidgetItem* celda = ui->grdCambiosId->item(fila, columna);
    ui->cmdEliminar->setEnabled(celda && !celda->text().isEmpty());
}

void frmCambiosID::cmdEliminar_Click()
{
    const int fila = ui->grdCambiosId->currentRow();
    // Gives empty text for a missing cell or when no row is current (fila is -1), so the date test
    // below also covers having no selection.
    const auto celda = [&](int c) {
        const QTableWidgetItem* i = fila >= 0 ? ui->grdCambiosId->item(fila, c) : nullptr;
        return i ? i->text() : QString();
    };
    const QString fecha = celda(4);
    if (fecha.isEmpty())
        return;
    if (MsgBox(QStringLiteral("Está seguro de eliminar este registro ?"), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    // The row is found by the five values displayed, since the grid holds no separate key.
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblCambios_Id_Usr WHERE strNumDoc_Ant = ? AND "
                                           "strCodTipoId_Ant = ? AND strNumDoc_Nuevo = ? AND strCodTipoId_Nuevo = ? "
                                           "AND strFecha_Cambio = ?"),
                            {celda(0), celda(1), celda(2), celda(3), fecha})) {
        Mostrar_Error(QStringLiteral("frmCambiosID(cmdEliminar_Click)"));
        return;
    }
    // Reloads with the boxes as they are now, which may differ from the filter of the last query.
    CargarGrid(Filtros());
}

void frmCambiosID::cmdEliminarTodos_Click()
{
    // Exactly the rows the grid shows: the filter that filled it.
    const Filtro filtro = filtroGrid_;
    QVariantList valores;
    // Built once, so that the count in the question and the DELETE use the same clause and values.
    const QString condicion = filtro.condicion(valores);
    bool ok = true;
    // Counted in the table rather than in the grid, so the question gives the number at this
    // moment.
    const qint64 total =
        gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM tblCambios_Id_Usr") + condicion, valores, &ok)
            .toLongLong();
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmCambiosID(cmdEliminarTodos_click)"));
        return;
    }
    if (MsgBox(QStringLiteral("Está seguro de eliminar los %1 registros ?").arg(total), Icono::Ninguno,
               Botones::SiNo) != Respuesta::Si)
        return;
    // With an empty filter there is no WHERE clause, and this empties the table.
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tblCambios_Id_Usr") + condicion, valores)) {
        Mostrar_Error(QStringLiteral("frmCambiosID(cmdEliminarTodos_click)"));
        return;
    }
    // Normally finds nothing now, so CargarGrid shows its no-records message and disables the mass
    // delete.
    CargarGrid(filtro);
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ELIMINO TODOS LOS CAMBIOS DE IDENTIFICACION "));
}

void frmCambiosID::cmdImprimir_Click()
{
    using namespace reportes;
    prepararInformeSeguridad(crpInforme_, QStringLiteral("rpcambiosid.rpt"));
    // The filter of the boxes and the list as they are now.
    const Filtro f = Filtros();
    const QString tabla = QStringLiteral("tblCambios_Id_Usr");
    // The first condition goes in with fijar and later ones with agregar. With a period and a user
    // the user is added third; with a user alone it is the first, which the vacia test below
    // decides.
    Seleccion& s = crpInforme_.seleccion();
    if (!f.inicio.isEmpty()) {
        s.fijar(mayorIgual(campo(tabla, QStringLiteral("strFecha_Cambio")), texto(f.inicio)).conBlancos(QStringLiteral(" ")));
        s.agregar(menorIgual(campo(tabla, QStringLiteral("strFecha_Cambio")), texto(f.fin)));
    }
    if (!f.usuario.isEmpty()) {
        const Expresion u = igual(campo(tabla, QStringLiteral("strGUI")), texto(f.usuario));
        if (s.vacia())
            s.fijar(u.conBlancos(QStringLiteral(" ")));
        else
            s.agregar(u);
    }
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        MsgBox(QStringLiteral("Informe no disponible"), Icono::Informacion);
}

}  // namespace vk
