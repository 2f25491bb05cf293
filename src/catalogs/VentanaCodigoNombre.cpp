/*
 * Runs a catalogue window over one table described at run time: iniciar wires the widgets,
 * resolves the table and column names through the schema registry and reads the button rights, and
 * cargarGrid then fills the grid. SQL text is built from the resolved names, while values travel
 * as bound parameters. Save and delete look the code up again through buscarCodigo, write, then
 * empty the boxes and reload the grid. A filter column named by the descriptor restricts listing,
 * look-up, update and delete, and is written on insert. Derived windows take part through virtual
 * hooks.
 */
#include "VentanaCodigoNombre.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Mensajes.h"
#include "MensajesCatalogos.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "NombresSql.h"
#include "Permisos.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace vk {

// Only the descriptor is stored here. A base constructor cannot reach the overrides of a derived
// window, so everything that needs them waits for iniciar.
VentanaCodigoNombre::VentanaCodigoNombre(const DescriptorTabla& d, QWidget* padre) : QDialog(padre), d_(d) {}

VentanaCodigoNombre::~VentanaCodigoNombre()
{
    // Closing the window takes the focus from the code box, which then reports it
    // was left: by then the window is half gone and must not look anything up.
    if (c_.txtCod)
        c_.txtCod->disconnect(this);
}

// Builds the place name given to Mostrar_Error from the window's object name: a window named frmX
// that reports Form_Load gives frmX(Form_Load).
QString VentanaCodigoNombre::ubicacion(const char* procedimiento) const
{
    return objectName() + QLatin1Char('(') + QLatin1String(procedimiento) + QLatin1Char(')');
}

// An unknown table or column counts as not numeric, so neither the digits-only input nor the
// number check of a save applies to it.
bool VentanaCodigoNombre::codigoNumerico() const
{
    const Tabla* t = buscarTabla(d_.tabla);
    const Columna* c = t ? t->columna(d_.campoCodigo) : nullptr;
    return c && (c->tipo == TipoColumna::Entero || c->tipo == TipoColumna::Largo);
}

QList<int> VentanaCodigoNombre::anchosGrid() const
{
    return {twipsAPixeles(d_.anchoColCod), twipsAPixeles(d_.anchoColNom)};
}

// The default accepts each save. An override that answers false ends cmdGrabar_Click before
// anything is written.
bool VentanaCodigoNombre::validarGrabar(const QString&, const QString&, const std::optional<Fila>&)
{
    return true;
}

bool VentanaCodigoNombre::validarEliminar(const QString&)
{
    return true;
}

// Meant to run once per window, since a second run would connect the signals again and each click
// would then act twice.
void VentanaCodigoNombre::iniciar(const Controles& c)
{
    c_ = c;
    setWindowTitle(d_.titulo);
    // A length of zero or less leaves the box at its default limit.
    if (d_.longCod > 0)
        c_.txtCod->setMaxLength(d_.longCod);
    if (d_.longNom > 0)
        c_.txtNom->setMaxLength(d_.longNom);
    if (codigoNumerico())
        instalarSoloNumeros(c_.txtCod);

    // Names are kept in upper case, as typed letters are turned.
    connect(c_.txtNom, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // textEdited comes only from the user's edits, so the setText below does not start this
        // again. setText moves the cursor to the end, hence the saved position: typing b between A
        // and C gives AbC with the cursor at 2, and ABC must keep it there.
        const QString mayusculas = texto.toUpper();
        if (mayusculas == texto)
            return;
        const int posicion = c_.txtNom->cursorPosition();
        c_.txtNom->setText(mayusculas);
        c_.txtNom->setCursorPosition(posicion);
    });
    // A code being typed names no stored row until it is looked up.
    connect(c_.txtCod, &QLineEdit::textEdited, this, [this] { registroExiste_ = false; });
    // editingFinished comes on Enter as well as on loss of focus.
    connect(c_.txtCod, &QLineEdit::editingFinished, this, &VentanaCodigoNombre::txtCod_LostFocus);

    QTableWidget* g = c_.grid;
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    // The Delete key deletes only for a user who holds the delete right.
    alSuprimirEnGrid(g, [this] { return derechoEliminar_; }, [this] { cmdEliminar_Click(); });
    // currentCellChanged covers moves with the keyboard. cellClicked is needed too, because a
    // click on the row that is already current changes no cell and would not bring its data back
    // into the boxes.
    connect(g, &QTableWidget::currentCellChanged, this, [this](int fila) { mostrarFila(fila); });
    connect(g, &QTableWidget::cellClicked, this, [this](int fila) { mostrarFila(fila); });

    connect(c_.cmdGrabar, &QPushButton::clicked, this, &VentanaCodigoNombre::cmdGrabar_Click);
    connect(c_.cmdEliminar, &QPushButton::clicked, this, &VentanaCodigoNombre::cmdEliminar_Click);
    connect(c_.cmdImprimir, &QPushButton::clicked, this, &VentanaCodigoNombre::cmdImprimir_Click);
    connect(c_.cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // The table and its columns as the schema registry spells them.
    const auto tabla = tablaRegistrada(d_.tabla);
    // Each name is resolved only if the one before it was, so one unknown name leaves all the
    // later ones empty.
    const auto codigo = tabla ? columnaRegistrada(*tabla, d_.campoCodigo) : std::nullopt;
    const auto nombre = codigo ? columnaRegistrada(*tabla, d_.campoNombre) : std::nullopt;
    // Two kinds of empty are kept apart: a filtro that holds an empty string means the descriptor
    // asks for no filter, while a filtro without a value means that some name is unknown.
    std::optional<QString> filtro;
    if (nombre)
        filtro = d_.filtroColumna.isEmpty() ? std::optional<QString>(QString()) : columnaRegistrada(*tabla, d_.filtroColumna);
    if (filtro) {
        // The four names are set together or not at all, so an empty tabla_ is enough to tell
        // cargarGrid that there is nothing to query.
        tabla_ = *tabla;
        codigo_ = *codigo;
        nombre_ = *nombre;
        filtro_ = *filtro;
    } else {
        Mostrar_Error(ubicacion("Form_Load"));
    }

    // Each right is read back from its button's enabled state after PermisosBoton has run on it.
    // If one call fails, or a name is unresolved, all three rights end up false.
    const bool ok = filtro && PermisosBoton(gOpcionMenu, this, c_.cmdGrabar, kAccionGrabar) &&
                    PermisosBoton(gOpcionMenu, this, c_.cmdEliminar, kAccionEliminar) &&
                    PermisosBoton(gOpcionMenu, this, c_.cmdImprimir, kAccionImprimir);
    // An unresolved name has been reported above, so only a failed rights call is reported here.
    if (filtro && !ok)
        Mostrar_Error(ubicacion("Form_Load"));
    derechoGrabar_ = ok && c_.cmdGrabar->isEnabled();
    derechoEliminar_ = ok && c_.cmdEliminar->isEnabled();
    derechoImprimir_ = ok && c_.cmdImprimir->isEnabled();
    c_.cmdGrabar->setEnabled(derechoGrabar_);
    c_.cmdEliminar->setEnabled(derechoEliminar_);
    c_.cmdImprimir->setEnabled(derechoImprimir_);
    cargarGrid();
}

// A grid row number is also an index into filas_, so both are emptied and filled together and in
// the same order. Sorting the grid alone would make mostrarFila show the wrong row.
void VentanaCodigoNombre::cargarGrid()
{
    QTableWidget* g = c_.grid;
    // Unblocked, the changes below could emit currentCellChanged and run mostrarFila in the middle
    // of a reload.
    const QSignalBlocker bloqueo(g);
    g->clearContents();
    g->setRowCount(0);
    filas_.clear();
    const QStringList titulos = QStringList{QStringLiteral("Código"), QStringLiteral("Nombre")} + titulosExtra();
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    AjustarColumnasGrid(g, anchosGrid());

    if (tabla_.isEmpty())
        return;
    QStringList extras;
    for (const QString& e : columnasExtra()) {
        const auto col = columnaRegistrada(tabla_, e);
        if (!col) {
            Mostrar_Error(ubicacion("CargarGrid"));
            return;
        }
        extras.append(*col);
    }
    // The fixed aliases let the grid and mostrarFila read code and name without knowing the
    // table's own column names. Extra columns keep their registered names.
    QString sql = QStringLiteral("SELECT %1 AS CODIGO, %2 AS NOMBRE").arg(codigo_, nombre_);
    for (const QString& e : extras)
        sql += QStringLiteral(", ") + e;
    sql += QStringLiteral(" FROM ") + tabla_;
    QVariantList valores;
    if (!filtro_.isEmpty()) {
        sql += QStringLiteral(" WHERE %1 = ?").arg(filtro_);
        valores.append(d_.filtroValor);
    }
    sql += QStringLiteral(" ORDER BY ") + nombre_;
    bool ok = true;
    filas_ = gConexion.consultar(sql, valores, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("CargarGrid"));
        return;
    }
    g->setRowCount(int(filas_.size()));
    for (int r = 0; r < filas_.size(); ++r) {
        const Fila& f = filas_[r];
        g->setItem(r, 0, new QTableWidgetItem(f.texto(u"CODIGO")));
        g->setItem(r, 1, new QTableWidgetItem(f.texto(u"NOMBRE")));
        // The number of extra cells follows titulosExtra, not columnasExtra, so a derived window
        // may store columns it does not list. Extra 0 goes to grid column 2, after code and name.
        for (int e = 0; e < titulosExtra().size(); ++e)
            g->setItem(r, 2 + e, new QTableWidgetItem(textoExtra(e, f)));
    }
    // A reload leaves no row current. Signals are still blocked here, so the boxes keep what they
    // hold.
    g->setCurrentCell(-1, -1);
}

// Takes the data from filas_ rather than from the cells, because mostrarExtra needs the whole row.
// A row outside the list, such as -1 when none is current, only lowers registroExiste_ and leaves
// the boxes alone.
void VentanaCodigoNombre::mostrarFila(int fila)
{
    if (fila < 0 || fila >= filas_.size()) {
        registroExiste_ = false;
        return;
    }
    const Fila& f = filas_[fila];
    c_.txtCod->setText(f.texto(u"CODIGO"));
    c_.txtNom->setText(f.texto(u"NOMBRE"));
    mostrarExtra(f);
    registroExiste_ = true;
}

// With a filter, a code stored under another filter value is not found. Callers must test ok
// before the result, since an empty result alone does not tell a failed query from an absent row.
std::optional<Fila> VentanaCodigoNombre::buscarCodigo(const QString& codigo, bool* ok) const
{
    Condiciones condiciones{{codigo_, codigo}};
    if (!filtro_.isEmpty())
        condiciones.append({filtro_, d_.filtroValor});
    return BuscarDato(tabla_, condiciones, ok);
}

void VentanaCodigoNombre::txtCod_LostFocus()
{
    // Lowered first, so that each early return below leaves the code as not stored. An unknown
    // code also leaves the name box untouched, and a name typed for a new row survives.
    registroExiste_ = false;
    const QString codigo = c_.txtCod->text().trimmed();
    if (codigo.isEmpty())
        return;
    bool ok = false;
    const auto f = buscarCodigo(codigo, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("txtCod_LostFocus"));
        return;
    }
    if (!f)
        return;
    // This row comes from BuscarDato, so the name is read under its registered column name and not
    // under the alias NOMBRE used by the grid's query.
    c_.txtNom->setText(f->texto(nombre_));
    mostrarExtra(*f);
    registroExiste_ = true;
}

void VentanaCodigoNombre::limpiar()
{
    c_.txtCod->clear();
    c_.txtNom->clear();
    limpiarExtra();
    registroExiste_ = false;
}

void VentanaCodigoNombre::cmdGrabar_Click()
{
    if (!derechoGrabar_)
        return;
    const QString codigo = c_.txtCod->text().trimmed();
    const QString nombre = c_.txtNom->text().trimmed();
    if (codigo.isEmpty()) {
        MsgBox(QStringLiteral("Debe digitar el código"), Icono::Critico);
        c_.txtCod->setFocus();
        return;
    }
    // Stays true for text codes. For numeric ones only the success flag of the conversion is used:
    // 12 passes, 12A does not.
    bool numero = true;
    if (codigoNumerico())
        codigo.toLongLong(&numero);
    if (!numero) {
        MsgBox(QStringLiteral("El código debe ser numérico"), Icono::Critico);
        c_.txtCod->setFocus();
        return;
    }
    if (nombre.isEmpty()) {
        MsgBox(QStringLiteral("Debe digitar el nombre"), Icono::Critico);
        c_.txtNom->setFocus();
        return;
    }
    bool ok = false;
    const auto guardada = buscarCodigo(codigo, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("cmdGrabar_Click"));
        return;
    }
    if (!validarGrabar(codigo, nombre, guardada))
        return;

    const QString& tabla = tabla_;
    // columnas and valores run in parallel, with the name at index 0. columnasExtra and
    // valoresExtra must therefore return the same number of entries in the same order, as values
    // are bound by position.
    QStringList columnas{nombre_};
    QVariantList valores{nombre};
    columnas += columnasExtra();
    valores += valoresExtra();
    QStringList registradas;
    for (const QString& c : columnas) {
        const auto col = columnaRegistrada(tabla, c);
        if (!col) {
            Mostrar_Error(ubicacion("cmdGrabar_Click"));
            return;
        }
        registradas.append(*col);
    }
    for (int i = 0; i < registradas.size(); ++i)
        valores[i] = valorParaColumna(tabla, registradas[i], valores[i]);
    const QVariant valorCodigo = valorParaColumna(tabla, codigo_, codigo);
    const int opcion = guardada ? kOpcionModificar : kOpcionIngresar;
    bool escrito = false;
    if (opcion == kOpcionIngresar) {
        // With one extra column and a filter this gives four columns and VALUES (?, ?, ?, ?).
        // Storing the filter value is what makes the new row appear in this window's list.
        QStringList todas = QStringList{codigo_} + registradas;
        QVariantList todos = QVariantList{valorCodigo} + valores;
        if (!filtro_.isEmpty()) {
            todas.append(filtro_);
            todos.append(d_.filtroValor);
        }
        QStringList marcas;
        for (qsizetype i = 0; i < todas.size(); ++i)
            marcas.append(QStringLiteral("?"));
        escrito = gConexion.ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(tabla, todas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                                     todos);
    } else {
        QStringList asignaciones;
        for (const QString& c : registradas)
            asignaciones.append(c + QStringLiteral(" = ?"));
        QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                          .arg(tabla, asignaciones.join(QStringLiteral(", ")), codigo_);
        // The order must match the marks: assigned values, then the code, then the filter. The
        // code stands only in the WHERE part, so an update cannot rename a row's code.
        valores.append(valorCodigo);
        if (!filtro_.isEmpty()) {
            sql += QStringLiteral(" AND %1 = ?").arg(filtro_);
            valores.append(d_.filtroValor);
        }
        qint64 afectadas = 0;
        escrito = gConexion.ejecutar(sql, valores, &afectadas);
        // The row can disappear between the look-up and the update. A statement that runs but
        // touches no row is turned into an error.
        if (escrito && afectadas == 0) {
            Err().fijar(ClaseError::Otro, QStringLiteral("No existe el registro que se quiere actualizar"));
            escrito = false;
        }
    }
    if (!escrito) {
        Mostrar_Error(ubicacion("cmdGrabar_Click"));
        return;
    }
    MostrarMensajeActualizacion(opcion);
    // Reached only after a successful write; the failures above return with the typed text still
    // in the boxes.
    limpiar();
    cargarGrid();
}

void VentanaCodigoNombre::cmdEliminar_Click()
{
    if (!derechoEliminar_)
        return;
    // The row deleted is the one the code box names now, looked up again: a
    // shortcut or Enter leaves no focus event to have looked it up.
    const QString codigo = c_.txtCod->text().trimmed();
    bool encontrado = false;
    if (!codigo.isEmpty()) {
        bool ok = false;
        encontrado = buscarCodigo(codigo, &ok).has_value();
        if (!ok) {
            Mostrar_Error(ubicacion("cmdEliminar_Click"));
            return;
        }
    }
    registroExiste_ = encontrado;
    if (!encontrado) {
        MsgBox(QStringLiteral("Debe seleccionar el registro que desea eliminar"), Icono::Critico);
        return;
    }
    // Asked before the question, so the user is not made to confirm a delete that the derived
    // window refuses.
    if (!validarEliminar(codigo))
        return;
    if (MsgBox(QStringLiteral("¿ Desea eliminar este registro ?"), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla_, codigo_);
    QVariantList valores{valorParaColumna(tabla_, codigo_, codigo)};
    if (!filtro_.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(filtro_);
        valores.append(d_.filtroValor);
    }
    qint64 afectadas = 0;
    bool ok = gConexion.ejecutar(sql, valores, &afectadas);
    // The row can also disappear while the question is open, so zero rows deleted counts as a
    // failure.
    if (ok && afectadas == 0) {
        Err().fijar(ClaseError::Otro, QStringLiteral("No existe el registro que se quiere eliminar"));
        ok = false;
    }
    if (!ok) {
        // A row still in use is refused by the database's references.
        Mostrar_Error(ubicacion("cmdEliminar_Click"));
        return;
    }
    MostrarMensajeActualizacion(kOpcionEliminar);
    limpiar();
    cargarGrid();
}

void VentanaCodigoNombre::cmdImprimir_Click()
{
    if (!derechoImprimir_)
        return;
    // The report control is a member that lives on between prints, so it is prepared again before
    // each preview.
    prepararInforme(crpInforme_, d_.reporte);
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion("cmdImprimir_Click"));
}

}  // namespace vk
