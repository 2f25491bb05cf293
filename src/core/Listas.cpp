/*
 * Fills the drop-down lists of the windows from the database and reads the limits, colours and
 * labels used to classify coverage. Table and column names given by a caller are first looked up
 * in the schema, while values are bound as parameters. Queried entries usually pass through
 * consultarPorPosicion to ponerEntradas; entries worked out in code get there through
 * agregarTextos. Lists change with their signals blocked, so a window must itself refresh whatever
 * depends on the choice. CargarCombo and CargarComboGrupoEdad_Ter also depend on globals
 * (gAsoTablaRel, gTipoReporte) that must be set before the call.
 */
#include "Listas.h"

#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Dialecto.h"
#include "Esquema.h"
#include "ModGeneral.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QSignalBlocker>
#include <vector>

namespace vk {

namespace {

// Accepts a null list, so loaders with an optional second list can call it without checking. With
// the signals blocked, handlers connected to the list do not run for a choice that is about to be
// replaced.
void vaciar(QComboBox* lista)
{
    if (!lista)
        return;
    const QSignalBlocker b(lista);
    lista->clear();
    lista->setCurrentIndex(-1);
}

// Whether the list holds exactly these entries, as a fill would build them: the same
// names and codes in the same order, nothing else set on any of them.
bool tieneEntradas(const QComboBox* lista, const QStringList& nombres, const QVariantList& codigos)
{
    // A list with another kind of model, another visible column or a nested root cannot be
    // compared item by item, so it counts as different and is filled again.
    const auto* modelo = qobject_cast<const QStandardItemModel*>(lista->model());
    if (!modelo || lista->modelColumn() != 0 || lista->rootModelIndex().isValid() ||
        modelo->rowCount() != nombres.size() || modelo->columnCount() > 1)
        return false;
    // The flags of a fresh item are the reference: an entry that was disabled or made checkable
    // since the last fill does not count as equal, and the list is rebuilt.
    const Qt::ItemFlags flagsNuevas = QStandardItem().flags();
    for (int i = 0; i < nombres.size(); ++i) {
        const QStandardItem* item = modelo->item(i);
        if (!item || item->hasChildren() || item->flags() != flagsNuevas || item->text() != nombres[i])
            return false;
        const QVariant& codigo = codigos[i];
        const QMap<int, QVariant> roles = modelo->itemData(modelo->index(i, 0));
        // An entry without a code holds one role, its text; one with a code holds two, text and
        // UserRole. Any further role, such as a colour or a tooltip, makes the count differ and
        // forces a rebuild.
        if (roles.size() != (codigo.isValid() ? 2 : 1) || (codigo.isValid() && item->data(Qt::UserRole) != codigo))
            return false;
    }
    return true;
}

// Gives the list these entries (codes as item data), the one showing `elegir` chosen
// afterwards (none without it). A list that already holds exactly them keeps its
// items; otherwise they are built anew and handed to the list at once: each single
// insertion makes the list and its view react to it, which costs far more than the
// item itself. Choosing here spares an editable list emptying its text only to be
// given the same one again.
void ponerEntradas(QComboBox* lista, const QStringList& nombres, const QVariantList& codigos,
                   const QString& elegir = {})
{
    // Covers both the refill and the final choice: currentIndexChanged does not reach the window,
    // even when the chosen entry is a different one afterwards.
    const QSignalBlocker b(lista);
    if (!tieneEntradas(lista, nombres, codigos)) {
        lista->clear();
        auto* modelo = qobject_cast<QStandardItemModel*>(lista->model());
        if (modelo && lista->modelColumn() == 0 && !lista->rootModelIndex().isValid()) {
            QList<QStandardItem*> items;
            items.reserve(nombres.size());
            for (int i = 0; i < nombres.size(); ++i) {
                auto* item = new QStandardItem(nombres[i]);
                // An invalid code is not stored at all, so that the item keeps a single role and
                // tieneEntradas recognises it on the next fill.
                if (codigos[i].isValid())
                    item->setData(codigos[i], Qt::UserRole);
                items.append(item);
            }
            // The model takes ownership of the items here, and the list sees one insertion however
            // many rows there are.
            if (!items.isEmpty())
                modelo->invisibleRootItem()->appendRows(items);
        } else {
            // Fallback for a model that cannot take ready-made items; the result is the same, one
            // insertion at a time.
            for (int i = 0; i < nombres.size(); ++i)
                lista->addItem(nombres[i], codigos[i]);
        }
    }
    // An empty name and a name that is not in the list both end in -1, no choice; among repeated
    // names the first one is taken. The index must be set even when it is -1, because a combo box
    // may choose its first entry by itself when an empty one is filled.
    const int elegida = elegir.isEmpty() ? -1 : int(nombres.indexOf(elegir));
    // The entry already chosen and shown as it is named is left alone: choosing it
    // again changes nothing but makes the list measure its line edit again.
    if (lista->currentIndex() == elegida) {
        const QLineEdit* caja = lista->lineEdit();
        // In an editable list the typed text can differ from the chosen entry while the index
        // stays the same. In that case the call below still has to run, since it puts the entry's
        // own text back, or empties the box for -1.
        if (!caja || caja->text() == (elegida < 0 ? QString() : nombres[elegida]))
            return;
    }
    lista->setCurrentIndex(elegida);
}

// Adds entries after those the list already has, by gathering old and new ones and handing the
// whole set to ponerEntradas. No entry is chosen afterwards. The loaders here empty the list
// first, so for them it holds just the new entries.
void agregarTextos(QComboBox* lista, const QStringList& nombres, const QStringList& codigos = {})
{
    if (!lista)
        return;
    QStringList todos;
    QVariantList datos;
    // The old entries are carried over by text and UserRole code only; anything else set on them
    // is lost if the list is rebuilt.
    for (int i = 0; i < lista->count(); ++i) {
        todos.append(lista->itemText(i));
        datos.append(lista->itemData(i));
    }
    for (int i = 0; i < nombres.size(); ++i) {
        todos.append(nombres[i]);
        // Codes may be fewer than names: with names X and Y and the single code "1", X carries "1"
        // and Y carries none.
        datos.append(i < codigos.size() ? QVariant(codigos[i]) : QVariant());
    }
    ponerEntradas(lista, todos, datos);
}

// Runs a loader's query into the list, the rows holding the name and the code at these
// positions (`codigo` < 0: no code), each row read in place; the entry showing `elegir`
// chosen. Reports a failure under `ubicacion`. Answers how many rows came, or -1 after
// a failure.
qsizetype consultarPorPosicion(QComboBox* lista, const QString& sql, const QVariantList& valores, int nombre,
                               int codigo, const QString& ubicacion, const QString& elegir = {})
{
    // Set before the query runs, so that gSQL holds the statement concerned when a failure is
    // reported.
    gSQL = sql;
    QStringList nombres;
    QVariantList codigos;
    // The rows are gathered first and the list is touched only afterwards, so a query that breaks
    // off halfway never shows part of its rows. Returning true asks for the next row.
    const bool ok = gConexion.recorrerCursor(sql, valores, [&](const FilaCursor& f) {
        nombres.append(f.texto(nombre));
        codigos.append(codigo < 0 ? QVariant() : QVariant(f.texto(codigo)));
        return true;
    });
    // The old entries go as well: after a failure the list is empty rather than showing the result
    // of an earlier query.
    if (!ok) {
        vaciar(lista);
        Mostrar_Error(ubicacion);
        return -1;
    }
    // A null list is allowed; the query still runs and the number of rows is still answered.
    if (lista)
        ponerEntradas(lista, nombres, codigos, elegir);
    return nombres.size();
}

// Compares names without regard to case, for tables as well as columns; `b` must be plain Latin-1
// text.
bool esColumna(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// A zone letter compared with a locality type is the type of that zone.
QVariant tipoLocalDeZona(const QVariant& valor)
{
    const QString v = valor.toString();
    if (v == QLatin1String("U"))
        return QStringLiteral("B");
    if (v == QLatin1String("R"))
        return QStringLiteral("V");
    // Anything but the two zone letters passes unchanged, so a value that is already a type, such
    // as "V", stays as it is.
    return valor;
}

// The result is empty both when the vaccine does not exist and when the query fails; only `ok`
// tells the two apart, so callers check it first.
std::optional<Fila> vacunaPorCodigo(const QString& codVacuna, bool* ok)
{
    return gConexion.primeraFila(
        QStringLiteral("SELECT intCantidosis, intCantiref, intCantAdi FROM tblVacunas WHERE strCodVacuna = ?"),
        {codVacuna}, ok);
}

// A list's table and its code and name columns as the schema spells them; when one is
// unknown the list is emptied and the failure reported.
struct ColumnasLista {
    QString tabla, codigo, nombre;
};

std::optional<ColumnasLista> columnasLista(const QString& tabla, const QString& columnaCodigo,
                                           const QString& columnaNombre, QComboBox* lista, const QString& ubicacion)
{
    // Each look-up runs only if the one before succeeded, so testing the last one covers all
    // three. Names cannot be bound as parameters; what goes into the statement's text is therefore
    // the spelling found in the schema, not the caller's.
    const auto t = tablaRegistrada(tabla);
    const auto cc = t ? columnaRegistrada(*t, columnaCodigo) : std::nullopt;
    const auto cn = cc ? columnaRegistrada(*t, columnaNombre) : std::nullopt;
    if (!cn) {
        vaciar(lista);
        Mostrar_Error(ubicacion);
        return std::nullopt;
    }
    return ColumnasLista{*t, *cc, *cn};
}

}  // namespace

// Lists a whole table, or the part of it chosen by `donde`, ordered by name and with the codes as
// item data. The statement is built once per thread for each combination of names and condition
// and then reused. The answer is true also when no row comes; false means an unknown name or a
// failed query, already reported, with the list empty.
bool CargarCombo(const QString& tabla, const QString& columnaCodigo, const QString& columnaNombre,
                 QComboBox* lista, const QString& elegir)
{
    const QString ubicacion = QStringLiteral("ModGeneral(CargarCombo)");
    // A few tables are listed with a condition (their names compared as the schema's
    // names are, without regard to case).
    enum class Donde { Nada, Mostrar, Jeringas, Inyectables };
    Donde donde = Donde::Nada;
    QVariantList valores;
    // Trimmed only to recognise the special tables. The kept statements are compared with the
    // names exactly as given, so another spelling merely builds a second statement.
    const QString pedida = tabla.trimmed();
    if (esColumna(pedida, "tblTiposMovto")) {
        donde = Donde::Mostrar;
        valores.append(true);
    } else if (esColumna(pedida, "tblInsumos")) {
        donde = Donde::Jeringas;
        valores.append(QStringLiteral("J"));
    } else if (esColumna(pedida, "tblBiologicos") && esColumna(gAsoTablaRel, "tblJeringasXBiol")) {
        // Here the result depends on gAsoTablaRel: biologicals are restricted to the injectable
        // ones only while the syringe association is the one named there, and are listed whole
        // otherwise.
        donde = Donde::Inyectables;
        valores.append(true);
    }
    // The statement is kept for the names as the caller gives them (the dose entry lists
    // its settings at every vaccine choice); only names found in the schema are kept.
    struct ComboEscrito {
        QString tabla, codigo, nombre;
        Donde donde;
        QString sql;
    };
    // One store per thread, so no lock is needed.
    thread_local std::vector<ComboEscrito> escritos;
    const QString* sql = nullptr;
    // The condition belongs to the comparison because tblBiologicos has two statements for the
    // same names, with and without the injectable filter. Mixing them up would bind one value too
    // many or too few.
    for (const ComboEscrito& e : escritos)
        if (e.donde == donde && e.tabla == tabla && e.codigo == columnaCodigo && e.nombre == columnaNombre) {
            sql = &e.sql;
            break;
        }
    if (!sql) {
        const auto l = columnasLista(tabla, columnaCodigo, columnaNombre, lista, ubicacion);
        if (!l)
            return false;
        const QString condicion = donde == Donde::Mostrar      ? QStringLiteral(" WHERE logMostrar = ?")
                                  : donde == Donde::Jeringas    ? QStringLiteral(" WHERE strTipoInsumo = ?")
                                  : donde == Donde::Inyectables ? QStringLiteral(" WHERE logInyectada = ?")
                                                                : QString();
        // Keeps the store bounded when callers bring many different names. Emptying it is harmless
        // at this point, as `sql` does not point into it yet.
        if (escritos.size() >= 64)
            escritos.clear();
        // For a table T with columns C and N and no condition this gives SELECT C AS CODIGO, N AS
        // NOMBRE FROM T ORDER BY N.
        escritos.push_back({tabla, columnaCodigo, columnaNombre, donde,
                            QStringLiteral("SELECT %1 AS CODIGO, %2 AS NOMBRE FROM %3%4 ORDER BY %2")
                                .arg(l->codigo, l->nombre, l->tabla, condicion)});
        // Taken only after the insertion, which may move the stored statements and leave earlier
        // pointers dangling.
        sql = &escritos.back().sql;
    }
    // The statement selects the code first and the name second, hence name position 1 and code
    // position 0.
    return consultarPorPosicion(lista, *sql, valores, 1, 0, ubicacion, elegir) >= 0;
}

// The statement of a list filled by condition, kept for the table, columns and
// condition columns as the caller names them (a person's load fills three such lists),
// with the schema's columns its values are converted for: only names found in the
// schema are kept, anything else is checked and refused each time. The few kept
// statements are found by comparing the names asked for, without building a key.
struct ListaEscrita {
    QString tablaPedida, codigoPedido, nombrePedido;
    QStringList condicionesPedidas;  // the condition columns used, as the caller names them
    QString sql;
    QList<const Columna*> columnas;  // of the conditions used, as the schema has them
    QList<bool> tipoLocal;           // the condition compares a zone with a locality type
};

// The conditions a list uses: the first always, a later one only with a column.
template <typename F>
void porCondicionUsada(const Condiciones& condiciones, F&& f)
{
    for (int i = 0; i < condiciones.size(); ++i) {
        const Condicion& c = condiciones[i];
        // Blank columns are skipped without ending the walk: of three conditions with the second
        // blank, the first and third are used. The first is passed on even when blank, and so gets
        // to the schema check.
        if (i > 0 && c.columna.trimmed().isEmpty())
            continue;
        f(c);
    }
}

// Like CargarCombo, but restricted by the caller's conditions, which are joined with AND. The
// first call with given names checks them against the schema and keeps the statement; later ones
// only convert and bind their values. Values take no part in the comparison, so one kept statement
// serves any of them.
bool CargarComboWHERE(const QString& tabla, const Condiciones& condiciones, const QString& columnaNombre,
                      const QString& columnaCodigo, QComboBox* lista, const QString& elegir)
{
    const QString ubicacion = QStringLiteral("ModGeneral(CargarComboWHERE)");
    thread_local std::vector<ListaEscrita> escritas;
    const ListaEscrita* e = nullptr;
    for (const ListaEscrita& k : escritas) {
        if (k.tablaPedida != tabla || k.codigoPedido != columnaCodigo || k.nombrePedido != columnaNombre)
            continue;
        qsizetype n = 0;
        bool igual = true;
        porCondicionUsada(condiciones, [&](const Condicion& c) {
            // The size is tested before indexing, since the call may use more conditions than the
            // kept statement has.
            igual = igual && n < k.condicionesPedidas.size() && k.condicionesPedidas[n] == c.columna;
            ++n;
        });
        // The counts must agree too: a call with one condition would otherwise match a statement
        // kept for that same condition and a second one, and would bind too few values.
        if (igual && n == k.condicionesPedidas.size()) {
            e = &k;
            break;
        }
    }
    if (!e) {
        const auto l = columnasLista(tabla, columnaCodigo, columnaNombre, lista, ubicacion);
        if (!l)
            return false;
        const Tabla* t = buscarTabla(l->tabla);
        ListaEscrita nueva{tabla, columnaCodigo, columnaNombre, {}, {}, {}, {}};
        QStringList partes;
        bool conocidas = true;
        porCondicionUsada(condiciones, [&](const Condicion& c) {
            // After the first unknown column the rest are no longer looked up, so the error
            // reported belongs to that column.
            const auto col = conocidas ? columnaRegistrada(l->tabla, c.columna) : std::nullopt;
            if (!col) {
                conocidas = false;
                return;
            }
            partes.append(*col + QStringLiteral(" = ?"));
            nueva.condicionesPedidas.append(c.columna);
            // These pointers are kept beyond this call, so the schema's columns must stay in place
            // as long as the thread uses its statements.
            nueva.columnas.append(t->columna(*col));
            // Decided on the schema's name for the column, so the caller's letter case does not
            // matter.
            nueva.tipoLocal.append(esColumna(*col, "strCodTipolocal"));
        });
        if (!conocidas) {
            vaciar(lista);
            Mostrar_Error(ubicacion);
            return false;
        }
        // Reached when the caller passes no conditions at all. The list is refused, as an empty
        // WHERE would not be a valid statement.
        if (partes.isEmpty()) {
            Err().fijar(ClaseError::Sintaxis, QStringLiteral("Falta la condición de la lista"));
            vaciar(lista);
            Mostrar_Error(ubicacion);
            return false;
        }
        nueva.sql = QStringLiteral("SELECT %1 AS CODIGO, %2 AS NOMBRE FROM %3 WHERE %4 ORDER BY %2")
                        .arg(l->codigo, l->nombre, l->tabla, partes.join(QStringLiteral(" AND ")));
        // Stored only once all names have been checked, so a refused request leaves nothing
        // behind.
        escritas.push_back(std::move(nueva));
        e = &escritas.back();
    }
    QVariantList valores;
    valores.reserve(e->columnas.size());
    qsizetype n = 0;
    porCondicionUsada(condiciones, [&](const Condicion& c) {
        // The zone is translated before the conversion to the column's type: "U" compared with
        // strCodTipolocal is bound as "B". `n` stays in step with the stored columns because the
        // same walk, with the same skipping, built them.
        const QVariant v = e->tipoLocal[n] ? tipoLocalDeZona(c.valor) : c.valor;
        valores.append(valorParaColumna(*e->columnas[n], v));
        ++n;
    });
    return consultarPorPosicion(lista, e->sql, valores, 1, 0, ubicacion, elegir) >= 0;
}

// Reads whole rows of a table, filtered by up to three equalities and optionally ordered by one
// column. An empty result means that no row matches; nullopt means an unknown name or a failed
// query, already reported.
std::optional<Filas> CargaDatos(const QString& tabla, const QString& columna1, const QVariant& valor1,
                                const QString& columna2, const QVariant& valor2, const QString& columna3,
                                const QVariant& valor3, const QString& orden)
{
    const QString ubicacion = QStringLiteral("ModGeneral(CargaDatos)");
    const auto t = tablaRegistrada(tabla);
    if (!t) {
        Mostrar_Error(ubicacion);
        return std::nullopt;
    }
    QString sql = QStringLiteral("SELECT * FROM ") + *t;
    QVariantList valores;
    const std::pair<const QString*, const QVariant*> pares[] = {
        {&columna1, &valor1}, {&columna2, &valor2}, {&columna3, &valor3}};
    QStringList partes;
    // With a first and a third column but a blank second, only the first filters; with a blank
    // first column the whole table is read.
    for (const auto& [columna, valor] : pares) {
        // A pair applies only when the one before it did.
        if (columna->trimmed().isEmpty())
            break;
        const auto col = columnaRegistrada(*t, *columna);
        if (!col) {
            Mostrar_Error(ubicacion);
            return std::nullopt;
        }
        partes.append(*col + QStringLiteral(" = ?"));
        // Appended together with its "column = ?", which keeps values and placeholders in the same
        // order.
        valores.append(valorParaColumna(*t, *col, *valor));
    }
    if (!partes.isEmpty())
        sql += QStringLiteral(" WHERE ") + partes.join(QStringLiteral(" AND "));
    if (!orden.trimmed().isEmpty()) {
        const auto col = columnaRegistrada(*t, orden);
        if (!col) {
            Mostrar_Error(ubicacion);
            return std::nullopt;
        }
        sql += QStringLiteral(" ORDER BY ") + *col;
    }
    gSQL = sql;
    bool ok = true;
    Filas filas = gConexion.consultar(sql, valores, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion);
        return std::nullopt;
    }
    return filas;
}

// Lists the active providers of a municipality by name. The caller decides which column of
// tblPrestador becomes the entry's code. The statement sets no order, so none may be relied on.
bool CargarPrestadoras(const QString& pais, const QString& depto, const QString& mpio, QComboBox* lista,
                       const QString& columnaCodigo)
{
    const QString ubicacion = QStringLiteral("ModGeneral(CargarPrestadoras)");
    // Emptied before the column is checked, so the early return below does not leave the entries
    // of another municipality.
    vaciar(lista);
    const auto cc = columnaRegistrada(QStringLiteral("tblPrestador"), columnaCodigo);
    if (!cc) {
        Mostrar_Error(ubicacion);
        return false;
    }
    const QString sql = QStringLiteral("SELECT %1 AS CODIGO, strNomPrestador FROM tblPrestador "
                                       "WHERE strCodPais = ? AND strCodDepto = ? AND strCodMpio = ? "
                                       "AND logActiva = ?")
                            .arg(*cc);
    return consultarPorPosicion(lista, sql, {pais, depto, mpio, true}, 1, 0, ubicacion) >= 0;
}

bool CargarCodigosPrestadoras(const QString& pais, const QString& depto, const QString& mpio, QComboBox* codigos)
{
    vaciar(codigos);
    // Both positions are 0: each entry shows the provider's code and carries it as item data too.
    // The filter is logInformanVac, not the logActiva of CargarPrestadoras, so the two lists need
    // not match row by row.
    return consultarPorPosicion(codigos,
                       QStringLiteral("SELECT strCodPrestador FROM tblPrestador WHERE strCodPais = ? "
                                      "AND strCodDepto = ? AND strCodMpio = ? AND logInformanVac = ?"),
                       {pais, depto, mpio, true}, 0, 0, QStringLiteral("ModGeneral(CargarCodigosPrestadoras)")) >= 0;
}

// Answers the number of insurers listed, 0 if the regime has none, or -1 after a failure, so the
// result must not be read as a plain yes or no.
int CargarEPS_SegunRegimen(const QString& pais, const QString& regimen, QComboBox* lista)
{
    QString sql = QStringLiteral("SELECT e.strCodAdmin, e.strNomAdmin FROM tblEntidadesAdmin e "
                                 "INNER JOIN tblRegimenXEps r ON e.strCodAdmin = r.strCodAdmin "
                                 "AND e.strCodPais = r.strCodPais WHERE r.strCodTipoUsr = ?");
    QVariantList valores{regimen};
    // Without a country the insurers of every country linked to the regime are listed.
    if (!pais.isEmpty()) {
        sql += QStringLiteral(" AND e.strCodPais = ?");
        valores.append(pais);
    }
    const qsizetype filas =
        consultarPorPosicion(lista, sql, valores, 1, 0, QStringLiteral("ModGeneral(CargarEPS_SegunRegimen)"));
    // Neither 0 rows nor -1 touches the flag, which then keeps whatever the caller left in it.
    if (filas > 0)
        gEpsMarcadaRegimen = true;
    return int(filas);
}

// Tells whether the insurer is linked to the regime in that country. False is also the answer
// after a failure, which differs only in that an error has been reported.
bool EpsMarcadaConRegimen(const QString& pais, const QString& codAdmin, const QString& regimen)
{
    bool ok = true;
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT strCodAdmin FROM tblRegimenXEps "
                                                        "WHERE strCodPais = ? AND strCodAdmin = ? "
                                                        "AND strCodTipoUsr = ?"),
                                         {pais, codAdmin, regimen}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModGeneral(EpsMarcadaConRegimen)"));
        return false;
    }
    return f.has_value();
}

// Builds the filter piece by piece, so each value must be appended together with its condition.
// For zone "U" without a subregion the bound values are country, department, municipality and "B".
bool CargarLocalidades(const QString& pais, const QString& depto, const QString& subReg, const QString& mpio,
                       const QString& zona, QComboBox* lista)
{
    vaciar(lista);
    QString sql = QStringLiteral("SELECT strCodLocali, strNomLocali FROM tblLocalidades WHERE strCodPais = ? AND "
                                 "strCodDepto = ?");
    QVariantList valores{pais, depto};
    if (!subReg.isEmpty()) {
        sql += QStringLiteral(" AND strCodSubReg = ?");
        valores.append(subReg);
    }
    sql += QStringLiteral(" AND strCodMpio = ?");
    valores.append(mpio);
    // Any other zone, the empty one included, drops this condition and lists the localities of all
    // types.
    if (zona == QLatin1String("U") || zona == QLatin1String("R")) {
        sql += QStringLiteral(" AND strCodTipoLocal = ?");
        valores.append(tipoLocalDeZona(zona));
    }
    return consultarPorPosicion(lista, sql, valores, 1, 0, QStringLiteral("ModGeneral(CargarLocalidades)")) >= 0;
}

// Finds the zone through the locality type's strZona instead of the fixed letters used by
// CargarLocalidades. A zone that no type has therefore gives an empty list here, where the other
// loader would leave the filter out.
bool Cargar_Localidades_Segun_Zona(QComboBox* lista, const QString& pais, const QString& depto,
                                   const QString& mpio, const QString& zona)
{
    vaciar(lista);
    return consultarPorPosicion(lista,
                       QStringLiteral("SELECT l.strCodLocali, l.strNomLocali, t.strZona FROM TblTipolocalidad t "
                                      "INNER JOIN tblLocalidades l ON t.strCodTipolocal = l.strCodTipoLocal "
                                      "WHERE t.strZona = ? AND l.strCodPais = ? AND l.strCodDepto = ? "
                                      "AND l.strCodMpio = ? ORDER BY l.strNomLocali"),
                       {zona, pais, depto, mpio}, 1, 0,
                       QStringLiteral("ModGeneral(Cargar_Localidades_Segun_Zona)")) >= 0;
}

bool CargarGruposEdad(QComboBox* lista, const QString& codVacuna, QComboBox* acompanante)
{
    vaciar(lista);
    // The companion list is only emptied, never filled here, so that it does not keep entries
    // belonging to the previous vaccine.
    vaciar(acompanante);
    // The entries carry no code: they are grouped by name, so a name shared by several groups
    // appears once.
    return consultarPorPosicion(lista,
                       QStringLiteral("SELECT g.strNomGrupoEdad FROM tblGruposEdad_Todos g "
                                      "INNER JOIN tblGruposEdadXVac x ON g.strCodGrupoEdad = x.strCodGrupoEdad "
                                      "WHERE x.strCodVacuna = ? AND x.logResumen = ? "
                                      "GROUP BY g.strNomGrupoEdad ORDER BY g.strNomGrupoEdad"),
                       {codVacuna, true}, 0, -1, QStringLiteral("ModGeneral(CargarGruposEdad)")) >= 0;
}

bool CargarComboGrupoEdad_Ter(QComboBox* lista)
{
    vaciar(lista);
    const QString bandera = gTipoReporte == 14 ? QStringLiteral("logHistoria") : QStringLiteral("logResumen");
    // The group's code is selected for the grouping and the order but not attached to the entries
    // (code position -1); whoever reads the list gets only the name.
    return consultarPorPosicion(lista,
                       QStringLiteral("SELECT e.strCodGrupoEdad, g.strNomGrupoEdad FROM tblEsquemasTer e "
                                      "INNER JOIN tblGruposEdad_Todos g ON e.strCodGrupoEdad = g.strCodGrupoEdad "
                                      "WHERE e.%1 = ? GROUP BY e.strCodGrupoEdad, g.strNomGrupoEdad "
                                      "ORDER BY e.strCodGrupoEdad")
                           .arg(bandera),
                       {true}, 1, -1, QStringLiteral("ModGeneral(CargarComboGrupoEdad_Ter)")) >= 0;
}

// Offers only the kinds of application the vaccine has: with 0 additional, 3 doses and 2 boosters
// the list holds DOSIS (D) and REFUERZO (R). An unknown vaccine leaves it empty and still answers
// true.
bool CargarTiposAplicacionXVac(QComboBox* lista, const QString& codVacuna)
{
    vaciar(lista);
    bool ok = true;
    const auto v = vacunaPorCodigo(codVacuna, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModGeneral(CargarTiposAplicacionXVac)"));
        return false;
    }
    if (!v)
        return true;
    QStringList nombres, codigos;
    if (v->entero(u"intCantAdi") > 0) {
        nombres << QStringLiteral("ADICIONAL");
        codigos << QStringLiteral("A");
    }
    if (v->entero(u"intCantidosis") > 0) {
        nombres << QStringLiteral("DOSIS");
        codigos << QStringLiteral("D");
    }
    if (v->entero(u"intCantiref") > 0) {
        nombres << QStringLiteral("REFUERZO");
        codigos << QStringLiteral("R");
    }
    agregarTextos(lista, nombres, codigos);
    return true;
}

// Lists 1 to the vaccine's count for the given kind, each number being both text and code: "D"
// with 3 doses gives 1, 2, 3. An unknown kind keeps n at 0 and leaves the list empty.
bool CargarNumerosAplicacionXVac(QComboBox* lista, const QString& codVacuna, const QString& tipo)
{
    vaciar(lista);
    bool ok = true;
    const auto v = vacunaPorCodigo(codVacuna, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModGeneral(CargarNumerosAplicacionXVac)"));
        return false;
    }
    if (!v)
        return true;
    qint64 n = 0;
    if (tipo == QLatin1String("A"))
        n = v->entero(u"intCantAdi");
    else if (tipo == QLatin1String("D"))
        n = v->entero(u"intCantidosis");
    else if (tipo == QLatin1String("R"))
        n = v->entero(u"intCantiref");
    QStringList numeros;
    for (qint64 i = 1; i <= n; ++i)
        numeros << QString::number(i);
    agregarTextos(lista, numeros, numeros);
    return true;
}

// Goes by the applications present in tblEsquemasVac, not by the counts in tblVacunas. Kind "A" is
// shown as R.NACIDO here but as ADICIONAL in CargarTiposAplicacionXVac, so callers should compare
// the code, not the text.
bool CargarTiposAplicacionConEsquema(const QString& codVacuna, QComboBox* lista)
{
    vaciar(lista);
    bool ok = true;
    const Filas filas = gConexion.consultar(QStringLiteral("SELECT strCodTipoApli FROM tblEsquemasVac "
                                                           "WHERE strCodVacuna = ? "
                                                           "GROUP BY strCodVacuna, strCodTipoApli "
                                                           "ORDER BY strCodTipoApli"),
                                            {codVacuna}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModGeneral(CargarTiposAplicacionConEsquema)"));
        return false;
    }
    QStringList nombres, codigos;
    for (const Fila& f : filas) {
        const QString t = f.texto(u"strCodTipoApli");
        if (t == QLatin1String("D"))
            nombres << QStringLiteral("DOSIS");
        else if (t == QLatin1String("R"))
            nombres << QStringLiteral("REFUERZO");
        else if (t == QLatin1String("A"))
            nombres << QStringLiteral("R.NACIDO");
        else
            continue;
        // An unknown kind skips this line through the continue above; names and codes must grow
        // together or later entries would get the wrong code.
        codigos << t;
    }
    agregarTextos(lista, nombres, codigos);
    return true;
}

// Lists the numbers the scheme really has, gaps included: rows 1 and 3 give 1 and 3, not 1 to 3.
// Both lists get the same entries from a single query, and `segunda` may be null.
bool CargarNumerosAplicacionConEsquema(const QString& codVacuna, const QString& tipo, QComboBox* lista,
                                       QComboBox* segunda)
{
    vaciar(lista);
    vaciar(segunda);
    bool ok = true;
    const Filas filas = gConexion.consultar(QStringLiteral("SELECT intValorApli FROM tblEsquemasVac "
                                                           "WHERE strCodVacuna = ? AND strCodTipoApli = ? "
                                                           "ORDER BY intValorApli"),
                                            {codVacuna, tipo}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModGeneral(CargarNumerosAplicacionConEsquema)"));
        return false;
    }
    QStringList numeros;
    for (const Fila& f : filas)
        numeros << QString::number(f.entero(u"intValorApli"));
    agregarTextos(lista, numeros, numeros);
    agregarTextos(segunda, numeros, numeros);
    return true;
}

bool CargarVacunasConEsquema(QComboBox* lista)
{
    vaciar(lista);
    // The grouping leaves one entry per vaccine however many scheme rows it has. They are ordered
    // by code, not by name.
    return consultarPorPosicion(lista,
                       QStringLiteral("SELECT v.strCodVacuna, v.strNomVacuna FROM tblEsquemasVac e "
                                      "INNER JOIN tblVacunas v ON e.strCodVacuna = v.strCodVacuna "
                                      "GROUP BY v.strCodVacuna, v.strNomVacuna ORDER BY v.strCodVacuna"),
                       {}, 1, 0, QStringLiteral("ModGeneral(CargarVacunasConEsquema)")) >= 0;
}

bool CargarViasXVacuna(const QString& codBiologico, QComboBox* lista)
{
    vaciar(lista);
    // The code received is compared with strCodVacuna of the association table.
    return consultarPorPosicion(lista,
                       QStringLiteral("SELECT v.strCodVia, v.strNomVia FROM tblViasAplicacionVac a "
                                      "INNER JOIN tblVias v ON a.strCodVia = v.strCodVia "
                                      "WHERE a.strCodVacuna = ? ORDER BY v.strNomVia"),
                       {codBiologico}, 1, 0, QStringLiteral("ModGeneral(CargarViasXVacuna)")) >= 0;
}

bool CargarSitiosxVia(QComboBox* lista, const QString& codVia)
{
    vaciar(lista);
    return consultarPorPosicion(lista,
                       QStringLiteral("SELECT s.strCodSitio, s.strNomSitio FROM tblSitiosXVia x "
                                      "INNER JOIN tblSitios s ON x.strCodSitio = s.strCodSitio "
                                      "WHERE x.strCodVia = ? ORDER BY s.strNomSitio"),
                       {codVia}, 1, 0, QStringLiteral("ModGeneral(CargarSitiosxVia)")) >= 0;
}

// Red is in the lowest byte, then green, then blue: 33023 is 0x80FF, which gives red 255, green
// 128, blue 0. Higher bits are ignored.
QColor colorDesdeNumero(qint64 numero)
{
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

const QString kSinColoresRiesgo = QStringLiteral(
    "No se han definido los colores de las clases de cobertura. Defínalos en Tablas / Evaluación / Rangos de "
    "cobertura por vacuna, botón \"Colores y Valores...\" (superusuario o administrador de la institución).");

// Nullopt stands for two cases: a failed query, which has been reported, and a table without rows,
// which has not. In the second case telling the user is up to the caller.
std::optional<ColoresRiesgo> CargarColores()
{
    bool ok = true;
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblRiesgos_Colores"), {}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("ModGeneral(CargarColores)"));
        return std::nullopt;
    }
    if (!f)
        return std::nullopt;
    // The number is read from the column's text; text that is not a number converts to 0, which is
    // black.
    auto color = [&](QStringView c) { return colorDesdeNumero(f->texto(c).trimmed().toLongLong()); };
    return ColoresRiesgo{color(u"strColor_Ideal"), color(u"strColor_Util"), color(u"strColor_Riesgo"),
                         color(u"strColor_Critico")};
}

// Gets the upper limits of the three lower classes for an age group, and for one vaccine if given.
// `ok` may be null; it becomes false only when a query fails, so nullopt with `ok` true means that
// no range is defined. Failures are not displayed here, unlike in the loaders.
std::optional<LimitesClase> LimitesClaseRango(const QString& grupoEdad, const QString& vacuna, bool* ok)
{
    if (ok)
        *ok = true;
    QString sql = QStringLiteral("SELECT intMax_Util, intMax_Riesgo, intMax_Critico FROM tblRiesgos_Rangos "
                                 "WHERE strCodGrupoEdad = ?");
    QVariantList v{grupoEdad};
    if (!vacuna.isEmpty()) {
        sql += QStringLiteral(" AND strcodVacuna = ?");
        v << vacuna;
    }
    // the first in application order (type, then number) over the group's vaccines;
    // the vaccine's code only decides between equal applications, the same on both engines
    sql += QStringLiteral(" ORDER BY strCodTipoapli, intNumApli, strcodVacuna");
    bool bien = true;
    const auto rango = gConexion.primeraFila(Dialecto::de().limitar(sql, 1), v, &bien);
    if (!bien || !rango) {
        if (ok)
            *ok = bien;
        return std::nullopt;
    }
    // Reads by position, so both statements that use it must select util, riesgo and critico in
    // this order.
    auto propios = [](const Fila& f) {
        return LimitesClase{f.entero(0), f.entero(1), f.entero(2)};
    };
    LimitesClase l = propios(*rango);
    // Only three zeros count as not filled in and lead to the general limits in
    // tblRiesgos_Colores; 80, 0, 0 is returned as it stands.
    if (l.util != 0 || l.riesgo != 0 || l.critico != 0)
        return l;
    const auto guardados = gConexion.primeraFila(
        QStringLiteral("SELECT intMax_Util, intMax_Riesgo, intMax_Critico FROM tblRiesgos_Colores"), {}, &bien);
    if (!bien) {
        if (ok)
            *ok = false;
        return std::nullopt;
    }
    // Without general limits either, default ones are returned and `ok` stays true.
    return guardados ? propios(*guardados) : LimitesClase{};
}

// Each limit belongs to the class below it, as the comparisons are strict. With limits 94, 79 and
// 49, a coverage of 94 is Util, 94.1 is Ideal and 49 is Critico. The limits are expected in
// descending order, since the first one exceeded decides. SinInformacion is never answered, so a
// caller without data has to choose it itself.
ClaseCobertura ClasificarCobertura(double c, const LimitesClase& l)
{
    if (c > double(l.util))
        return ClaseCobertura::Ideal;
    if (c > double(l.riesgo))
        return ClaseCobertura::Util;
    if (c > double(l.critico))
        return ClaseCobertura::Riesgo;
    return ClaseCobertura::Critico;
}

// The labels do not follow the enumerators' names: Ideal reads "Util", and Util reads "Bajo
// riesgo". With the limits 94, 79 and 49, a coverage of 85 is class Util and is shown as "Bajo
// riesgo". Code must therefore compare the class, not its label.
QString nombreClaseCobertura(ClaseCobertura clase)
{
    switch (clase) {
    case ClaseCobertura::Ideal: return QStringLiteral("Util");
    case ClaseCobertura::Util: return QStringLiteral("Bajo riesgo");
    case ClaseCobertura::Riesgo: return QStringLiteral("Alto riesgo");
    case ClaseCobertura::Critico: return QStringLiteral("Crítico");
    case ClaseCobertura::SinInformacion: break;
    }
    return QStringLiteral("Sin Inf.");
}

QColor colorDeClase(ClaseCobertura clase, const ColoresRiesgo& c)
{
    switch (clase) {
    case ClaseCobertura::Ideal: return c.ideal;
    case ClaseCobertura::Util: return c.util;
    case ClaseCobertura::Riesgo: return c.riesgo;
    case ClaseCobertura::Critico: return c.critico;
    case ClaseCobertura::SinInformacion: break;
    }
    // SinInformacion has no colour of its own: the invalid QColor lets the caller tell it apart
    // with isValid().
    return QColor();
}

}  // namespace vk
