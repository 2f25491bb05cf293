/*
 * Edits one level of a place hierarchy per opening: the table name in the descriptor picks the
 * level, and the level decides how many place lists are shown above the grid. Choosing a place
 * empties the lists below it, loads the next one and, once the direct parent is known, fills the
 * grid; picking a row copies it to the two boxes that saving, deleting, the map and the risks
 * window read. The chosen codes are mirrored in global variables, which the printed list uses as
 * its filter, so lists and globals have to change together. Closing raises a flag before focus
 * moves, because leaving the code box starts a lookup.
 */
#include "frmUbicacionGeografica.h"

#include "AvisosModulo.h"
#include "AyudasGeografia.h"
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "GlobalesCatalogos.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "MapasGeografia.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "Permisos.h"
#include "ui_frmUbicacionGeografica.h"

#include <QTableWidget>

namespace vk {

namespace {

// The position in this list is the index of the place list on screen, so 0 is the country and 5
// the locality. The first padres_ names are the parent key of the level being edited; changing the
// order would pair codes with the wrong columns.
const QStringList kColumnasLugar{QStringLiteral("strCodPais"),  QStringLiteral("strCodRegion"),
                                 QStringLiteral("strCodDepto"), QStringLiteral("strCodSubReg"),
                                 QStringLiteral("strCodMpio"),  QStringLiteral("strCodLocali")};

// The words of each level.
struct TextosNivel {
    // Canonical spelling of the level's table, which replaces whatever letter case the descriptor
    // came with.
    const char* tabla;
    const char* reporte;
    // Shown when a new code is saved with a name that already exists under the same parents.
    const char* nombreRepetido;
    // Shown when the background image of the map cannot be read, and also when the lookup of the
    // item's own code fails.
    const char* sinImagen;
};
// Indexed by int(nivel_), so the rows must stay in the order of the Nivel enumeration:
// departments, subregions, municipalities, areas.
const TextosNivel kTextos[] = {
    {"tblDeptos", "rpDeptos.rpt", "Ya existe otro departamento con este nombre",
     " Este departamento no tiene Mapa asociado"},
    {"tblSubReg", "rpSubReg.rpt", "Ya existe otra subregion con este nombre", " Esta subregion no tiene mapa asociado"},
    {"tblMpios", "rpMpios.rpt", "Ya existe otro municipio con este nombre", " Este Municipio no tiene mapa "},
    {"tblAreas", "rpAreas.rpt", "Ya existe otra area con este nombre", " Esta area no tiene mapa asociado"},
};

const QString kFaltanCriterios = QStringLiteral(" Faltan criterios de busqueda para generar el mapa");

}  // namespace

// Fixes the level first, since the visible lists, the texts and the number of parents follow from
// it, then wires the controls, and last loads the countries and applies the user's rights.
frmUbicacionGeografica::frmUbicacionGeografica(const DescriptorGeografia& d, QWidget* padre)
    : QDialog(padre), ui(std::make_unique<Ui::frmUbicacionGeografica>()), d_(d)
{
    ui->setupUi(this);
    setWindowTitle(d_.titulo);
    const QString t = d_.tabla.toLower();
    // The comparison ignores letter case. A table name that matches none of the three falls
    // through to areas, the deepest level.
    nivel_ = t == QLatin1String("tbldeptos")   ? Nivel::Deptos
             : t == QLatin1String("tblsubreg") ? Nivel::SubReg
             : t == QLatin1String("tblmpios")  ? Nivel::Mpios
                                               : Nivel::Areas;
    d_.tabla = QLatin1String(kTextos[int(nivel_)].tabla);
    // Counts the lists above the items. Departments give 0 + 2 = 2 (country, region), subregions
    // 3, municipalities 4; areas give 3 + 2 + 1 = 6, the extra one because both municipality and
    // locality stand above an area.
    padres_ = int(nivel_) + 2 + (nivel_ == Nivel::Areas ? 1 : 0);

    // Same order as kColumnasLugar; the indexes used throughout the class rely on it.
    listas_ = {ui->cmbPaises, ui->cmbRegiones, ui->cmbDeptos, ui->cmbSubReg, ui->cmbMpios, ui->cmbLocali};
    etiquetas_ = {ui->lblPais, ui->lblRegion, ui->lblDepto, ui->lblSubReg, ui->lblMpio, ui->lblLocali};
    for (int i = 0; i < listas_.size(); ++i) {
        // Lists past the parents are hidden but stay in listas_, so loops over the whole hierarchy
        // must compare with padres_ before reading one.
        listas_[i]->setVisible(i < padres_);
        etiquetas_[i]->setVisible(i < padres_);
        // The width follows the fixed minimum of 30 characters instead of the longest name, so
        // loading a list does not resize the window.
        listas_[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        listas_[i]->setMinimumContentsLength(30);
        // The activated signal comes from a choice by the user, not from setCurrentIndex or from
        // filling the list. Code can therefore select an entry without starting the cascade again.
        connect(listas_[i], &QComboBox::activated, this, [this, i] { listaElegida(i); });
    }
    ui->cmdRiesgos->setVisible(d_.riesgos);

    // Codes: digits and "-", stored as typed; names: upper case, no "|" nor ",".
    prepararCajaCodigo(ui->txtCod, d_.longCod > 0 ? d_.longCod : 6);
    prepararCajaNombre(ui->txtNom, 50);
    instalarColoresFoco({ui->txtCod, ui->txtNom}, {ui->txtCod, ui->txtNom});
    alPerderFoco(ui->txtCod, [this] { txtCod_LostFocus(); });

    prepararGrid(ui->grdUbicacion, {{QStringLiteral("Código"), 1000}, {QStringLiteral("Nombre"), 4500}});
    // A click on the cell that is already current does not change the current cell, so it arrives
    // through this signal; moves with the keyboard arrive through the next one. A click on another
    // row may run filaElegida twice, which sets the same values again.
    connect(ui->grdUbicacion, &QTableWidget::cellClicked, this, [this](int fila) { filaElegida(fila); });
    connect(ui->grdUbicacion, &QTableWidget::currentCellChanged, this, [this](int fila) { filaElegida(fila); });
    // The right is passed as a function because it is still false here; it gets its value further
    // down in this constructor.
    alSuprimirEnGrid(ui->grdUbicacion, [this] { return derechoEliminar_; }, [this] { cmdEliminar_Click(); });

    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmUbicacionGeografica::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmUbicacionGeografica::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmUbicacionGeografica::cmdImprimir_Click);
    connect(ui->cmdMapa, &QPushButton::clicked, this, &frmUbicacionGeografica::cmdMapa_Click);
    connect(ui->cmdRiesgos, &QPushButton::clicked, this, &frmUbicacionGeografica::cmdRiesgos_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &frmUbicacionGeografica::cmdCancelar_Click);

    // Load: a fresh selection, the countries, the rights of the menu option.
    fijarSeleccionMapa({});
    gMapaFormOrigen.clear();
    if (!CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"),
                     ui->cmbPaises))
        Mostrar_Error(QStringLiteral("ModGeneral(CargarCombo)"));
    // The rights belong to the menu option held in gOpcionMenu at this moment, so the opener must
    // set it before building the window. They are kept in members because the button handlers test
    // them again.
    const DerechosVentana derechos = aplicarDerechos(gOpcionMenu, this, ui->cmdGrabar, ui->cmdEliminar, ui->cmdImprimir,
                                              ubicacion("Form_Load"));
    derechoGrabar_ = derechos.grabar;
    derechoEliminar_ = derechos.eliminar;
    derechoImprimir_ = derechos.imprimir;
    // Done after the unused lists are hidden, so the window shrinks to the lists of its level.
    adjustSize();
}

frmUbicacionGeografica::~frmUbicacionGeografica()
{
    // Closing takes the focus from the code box: nothing may be looked up then.
    cerrando_ = true;
}

QString frmUbicacionGeografica::mensajeUsuariosAsociados()
{
    return QStringLiteral("Este reigstro no puede ser eliminado porque existen Usuarios asociados a éste. \n"
                          "Para poder eliminarlo debe desligar los usuarios que se encuentren \n"
                          "asociados al mismo");
}

// Builds the place name handed to Mostrar_Error, for example "frmUbicacionGeografica(CargarGrid)".
QString frmUbicacionGeografica::ubicacion(const char* procedimiento) const
{
    return QStringLiteral("frmUbicacionGeografica(") + QLatin1String(procedimiento) + QLatin1Char(')');
}

// Gives an empty string both for a list that does not belong to the level and for one with nothing
// chosen, so callers need a single test for "no place".
QString frmUbicacionGeografica::codigoLista(int i) const
{
    if (i >= padres_)
        return {};
    const QComboBox* l = listas_[i];
    return l->currentIndex() < 0 ? QString() : l->currentData().toString();
}

QString frmUbicacionGeografica::nombreLista(int i) const
{
    return i < padres_ && listas_[i]->currentIndex() >= 0 ? listas_[i]->currentText() : QString();
}

// The result has exactly padres_ entries, with "" where nothing is chosen, so that position i
// still means list i. With a country "A" and no region, the department level gives {"A", ""}.
// Callers that need all six places use value(i), which yields an empty string past the end.
QStringList frmUbicacionGeografica::codigosPadre() const
{
    QStringList c;
    for (int i = 0; i < padres_; ++i)
        c.append(codigoLista(i));
    return c;
}

QStringList frmUbicacionGeografica::columnasPadre() const
{
    return kColumnasLugar.mid(0, padres_);
}

// The four upper places are kept in two sets of globals, gMapa and gGeo, written together here;
// the municipality and the locality have one each. An empty code blanks them.
void frmUbicacionGeografica::fijarGlobalLista(int i, const QString& codigo)
{
    switch (i) {
    case 0: gMapaCodPais = gGeoCodPais = codigo; break;
    case 1: gMapaCodRegion = gGeoCodRegion = codigo; break;
    case 2: gMapaCodDepto = gGeoCodDepto = codigo; break;
    case 3: gMapaCodSubReg = gGeoCodSubReg = codigo; break;
    case 4: gMapaCodMpio = codigo; break;
    case 5: gCodLocali = codigo; break;
    default: break;
    }
}

// Records the item of the grid, not a parent. It writes the map selection or the area code and
// leaves the gGeo set alone, unlike fijarGlobalLista.
void frmUbicacionGeografica::fijarGlobalItem(const QString& codigo)
{
    switch (nivel_) {
    case Nivel::Deptos: gMapaCodDepto = codigo; break;
    case Nivel::SubReg: gMapaCodSubReg = codigo; break;
    case Nivel::Mpios: gMapaCodMpio = codigo; break;
    case Nivel::Areas: gCodArea = codigo; break;
    }
}

void frmUbicacionGeografica::vaciarDebajo(int i)
{
    // Runs to the end of the hierarchy, beyond the visible lists. At the subregion level, choosing
    // a region (i = 1) empties the department list (2) and blanks the globals of places 2 to 5, so
    // no deeper code from an earlier choice survives.
    for (int j = i + 1; j < listas_.size(); ++j) {
        if (j < padres_)
            listas_[j]->clear();
        fijarGlobalLista(j, QString());
    }
    // For areas the item's global is gCodArea, which the next statement clears at all levels.
    if (nivel_ != Nivel::Areas)
        fijarGlobalItem(QString());
    gCodArea.clear();
}

// The order matters: the levels below are emptied first, then the chosen code is recorded, and the
// parent codes are read afterwards, so that they hold nothing from the former branch.
void frmUbicacionGeografica::listaElegida(int i)
{
    const QString codigo = codigoLista(i);
    if (codigo.isEmpty())
        return;
    // Whatever stood below the place left behind no longer applies.
    vaciarDebajo(i);
    fijarGlobalLista(i, codigo);
    const QStringList codigos = codigosPadre();
    bool ok = true;
    // The last list has no list below it to load. Otherwise h is the next list, filtered by the
    // places above it.
    if (i + 1 < padres_) {
        const int h = i + 1;
        static const char* const tablas[] = {"tblPaises", "tblRegiones", "tblDeptos", "tblSubReg", "tblMpios"};
        static const char* const nombres[] = {"strNomPais", "strNomRegion", "strNomDepto", "strNomSubReg", "strNomMpio"};
        // Localities come from their own loader, which takes country, department, subregion and
        // municipality but no region. The table below therefore ends at index 4.
        if (h == 5) {
            ok = CargarLocalidades(codigos[0], codigos[2], codigos[3], codigos[4], QString(), listas_[h]);
        } else {
            // The next list needs the full key of its parents, since the query filters on each
            // code above it. For subregions (h = 3) the conditions are country, region and
            // department.
            Condiciones c;
            for (int j = 0; j < h; ++j)
                c.append({kColumnasLugar[j], codigos[j]});
            ok = CargarComboWHERE(QLatin1String(tablas[h]), c, QLatin1String(nombres[h]), kColumnasLugar[h], listas_[h]);
        }
    }
    if (!ok) {
        static const char* const procs[] = {"cmbPaises_LostFocus", "cmbRegiones_LostFocus", "cmbDeptos_LostFocus",
                                            "cmbSubReg_LostFocus", "cmbMpios_LostFocus",    "cmbLocali_LostFocus"};
        Mostrar_Error(ubicacion(procs[i]));
    }
    // The grid shows the items of the parent when the direct parent is chosen (and,
    // for municipalities, every municipality of a chosen department).
    const bool mostrar = i == padres_ - 1 || (nivel_ == Nivel::Mpios && i == 2);
    // With four parents, the municipality level shows its grid for list 3 (subregion) and also for
    // list 2 (department). In the second case the subregion is still empty, and cargarGrid then
    // filters by the three codes above it.
    if (mostrar) {
        cargarGrid();
    } else {
        // A place further up leaves the direct parent unchosen, so the grid returns to its bare
        // headings and the boxes must not keep an item of the former parent.
        prepararGrid(ui->grdUbicacion, {{QStringLiteral("Código"), 1000}, {QStringLiteral("Nombre"), 4500}});
        limpiarCajas();
    }
}

void frmUbicacionGeografica::limpiarCajas()
{
    ui->txtCod->clear();
    ui->txtNom->clear();
}

// Fills the grid with the items under the chosen parents. It also empties the two boxes, so a
// caller that needs their text has to read it beforehand.
void frmUbicacionGeografica::cargarGrid()
{
    QTableWidget* g = ui->grdUbicacion;
    // Rebuilding the rows can change the current cell, and that signal would run filaElegida and
    // refill the boxes. The block lasts until the method returns, so it also covers the final
    // setCurrentCell.
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, {{QStringLiteral("Código"), 1000}, {QStringLiteral("Nombre"), 4500}});
    limpiarCajas();
    const QStringList codigos = codigosPadre();
    // Without a country there would be no condition to put after WHERE; the grid stays empty.
    if (codigos.value(0).isEmpty())
        return;
    Condiciones c;
    // Stops at the first place not chosen, so a partial path widens the list instead of searching
    // for an empty code.
    for (int i = 0; i < codigos.size() && !codigos[i].isEmpty(); ++i)
        c.append({kColumnasLugar[i], codigos[i]});
    QStringList condiciones;
    QVariantList valores;
    // Column names go into the text of the query and codes travel as bound values. Country, region
    // and department give "strCodPais = ? AND strCodRegion = ? AND strCodDepto = ?" with three
    // values in the same order.
    for (const Condicion& x : c) {
        condiciones.append(x.columna + QStringLiteral(" = ?"));
        valores.append(x.valor);
    }
    bool ok = true;
    // The aliases let the loop below read the same two names at each level. The %2 marker appears
    // twice, so the name column is both selected and used for the order.
    const Filas filas = gConexion.consultar(QStringLiteral("SELECT %1 AS CODIGO, %2 AS NOMBRE FROM %3 WHERE %4 ORDER BY %2")
                                                .arg(d_.campoCodigo, d_.campoNombre, d_.tabla,
                                                     condiciones.join(QStringLiteral(" AND "))),
                                            valores, &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("CargarGrid"));
        return;
    }
    g->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        ponerCelda(g, r, 0, filas[r].texto(u"CODIGO"));
        ponerCelda(g, r, 1, filas[r].texto(u"NOMBRE"));
    }
    // No row is current after loading. Deleting compares the code box with the current row, so the
    // user has to pick a row again, and picking the first one counts as a change.
    g->setCurrentCell(-1, -1);
}

// Copies the chosen row to the boxes and the globals. Row -1 arrives when the grid loses its
// current cell and leaves the boxes as they are.
void frmUbicacionGeografica::filaElegida(int fila)
{
    const QString codigo = textoCelda(ui->grdUbicacion, fila, 0);
    if (fila < 0 || codigo.isEmpty())
        return;
    ui->txtCod->setText(codigo);
    ui->txtNom->setText(textoCelda(ui->grdUbicacion, fila, 1));
    fijarGlobalItem(codigo);
    // The limit padres_ protects the item just recorded: at the department level index 2 is the
    // item itself, and writing the empty list code there would blank it again.
    for (int i = 0; i < 3 && i < padres_; ++i)
        fijarGlobalLista(i, codigoLista(i));
    // The grid may list a whole department while no subregion, or another one, is selected, so the
    // subregion is read from the municipality's own row.
    if (nivel_ == Nivel::Mpios) {
        // The municipality's own subregion becomes the one a following save uses.
        const QString subReg = traerCodigoSubReg(codigo);
        fijarGlobalLista(3, subReg);
        // The list is moved to that subregion, and reloaded from country, region and department if
        // it does not hold it yet. Selecting by code does not raise activated, so the grid keeps
        // its rows.
        if (!subReg.isEmpty() && codigoLista(3) != subReg) {
            if (!elegirCodigo(ui->cmbSubReg, subReg)) {
                const QStringList c = codigosPadre();
                CargarComboWHERE(QStringLiteral("tblSubReg"),
                                 {{kColumnasLugar[0], c[0]}, {kColumnasLugar[1], c[1]}, {kColumnasLugar[2], c[2]}},
                                 QStringLiteral("strNomSubReg"), kColumnasLugar[3], ui->cmbSubReg);
                elegirCodigo(ui->cmbSubReg, subReg);
            }
        }
    }
}

// Searches by country, region, department and municipality, leaving out the subregion because that
// is the value wanted. An empty result means either that no row was found or that the lookup
// failed; the failure has already been shown. It needs at least three parents, which the
// municipality level has.
QString frmUbicacionGeografica::traerCodigoSubReg(const QString& codMpio)
{
    const QStringList c = codigosPadre();
    bool ok = true;
    const auto f = BuscarDato(QStringLiteral("tblMpios"),
                              {{kColumnasLugar[0], c[0]}, {kColumnasLugar[1], c[1]}, {kColumnasLugar[2], c[2]},
                               {kColumnasLugar[4], codMpio}},
                              &ok);
    if (!ok) {
        Mostrar_Error(ubicacion("TraerCodigoSubReg"));
        return {};
    }
    return f ? f->texto(u"strCodSubReg") : QString();
}

// A false result has two meanings, told apart by ok: the item is not there (true) or the lookup
// failed (false). Callers check ok before treating the code as new. The name is written only when
// the item is found.
bool frmUbicacionGeografica::itemExiste(const QString& codigo, QString* nombre, bool* ok) const
{
    const QStringList c = codigosPadre();
    Condiciones cond;
    for (int i = 0; i < c.size(); ++i)
        cond.append({kColumnasLugar[i], c[i]});
    // Conditions end at the first empty value: an item is looked up only under a
    // full parent.
    for (const Condicion& x : cond)
        if (x.valor.toString().isEmpty()) {
            if (ok)
                *ok = true;
            return false;
        }
    // The item's own code completes the key after its parents, so the same code under another
    // parent does not match.
    cond.append({d_.campoCodigo, codigo});
    bool bien = true;
    const auto f = BuscarDato(d_.tabla, cond, &bien);
    if (ok)
        *ok = bien;
    if (f && nombre)
        *nombre = f->texto(d_.campoNombre);
    return f.has_value();
}

// A known code brings its name and becomes the selected item; an unknown one clears the name so
// that a new item can be typed; a failed lookup leaves the name as it is and shows the error.
void frmUbicacionGeografica::txtCod_LostFocus()
{
    if (cerrando_)
        return;
    const QString codigo = ui->txtCod->text().trimmed();
    if (codigo.isEmpty())
        return;
    QString nombre;
    bool ok = true;
    if (itemExiste(codigo, &nombre, &ok)) {
        ui->txtNom->setText(nombre);
        fijarGlobalItem(codigo);
    } else if (ok) {
        ui->txtNom->clear();
    } else {
        Mostrar_Error(ubicacion("txtCod_LostFocus"));
    }
}

// Checks the right, the parents and the two boxes in that order, then decides between a new item
// and a change by looking the code up again. The right is tested here as well because the slot is
// public and can be called without the button.
void frmUbicacionGeografica::cmdGrabar_Click()
{
    if (!derechoGrabar_)
        return;
    // Returns nothing, which allows "return falta(...)" in this void method: one statement warns,
    // moves the focus and leaves.
    auto falta = [](QWidget* foco, const QString& texto) {
        MsgBox(texto, Icono::Critico);
        foco->setFocus();
    };
    if (codigoLista(0).isEmpty())
        return falta(ui->cmbPaises, QStringLiteral(" Debe seleccionar el pais "));
    // Tests the direct parent of the level; changing a higher place empties the lists below, so a
    // chosen parent belongs to the path shown. Areas test two lists, since the locality is a
    // separate step below the municipality.
    switch (nivel_) {
    case Nivel::Deptos:
        if (codigoLista(1).isEmpty())
            return falta(ui->cmbRegiones, QStringLiteral(" Debe seleccionar la región "));
        break;
    case Nivel::SubReg:
        if (codigoLista(2).isEmpty())
            return falta(ui->cmbDeptos, QStringLiteral(" Debe seleccionar el departamento "));
        break;
    case Nivel::Mpios:
        if (codigoLista(3).isEmpty())
            return falta(ui->cmbSubReg, QStringLiteral(" Debe seleccionar ls subRegión "));
        break;
    case Nivel::Areas:
        if (codigoLista(4).isEmpty())
            return falta(ui->cmbMpios, QStringLiteral(" Debe seleccionar el municipio "));
        if (codigoLista(5).isEmpty())
            return falta(ui->cmbLocali, QStringLiteral(" Debe seleccionar la localidad "));
        break;
    }
    const QString codigo = ui->txtCod->text().trimmed();
    const QString nombre = ui->txtNom->text().trimmed();
    if (codigo.isEmpty())
        return falta(ui->txtCod, QStringLiteral(" Debe escribir el código del area "));
    if (nombre.isEmpty())
        return falta(ui->txtNom, QStringLiteral(" Debe escribir el nombre del area "));

    bool ok = true;
    const bool existe = itemExiste(codigo, nullptr, &ok);
    if (!ok)
        return Mostrar_Error(ubicacion("cmdGrabar_Click"));
    const QStringList c = codigosPadre();
    int opcion = kOpcionModificar;
    // For a new code the name is searched under the same parents, and a match stops the save. An
    // existing code skips this and is written as a change.
    if (!existe) {
        Condiciones cond;
        for (int i = 0; i < c.size(); ++i)
            cond.append({kColumnasLugar[i], c[i]});
        cond.append({d_.campoNombre, nombre});
        const auto otro = BuscarDato(d_.tabla, cond, &ok);
        if (!ok)
            return Mostrar_Error(ubicacion("cmdGrabar_Click"));
        if (otro)
            return falta(ui->txtNom, QLatin1String(kTextos[int(nivel_)].nombreRepetido));
        opcion = kOpcionIngresar;
    }
    AvisosModulo avisos;
    // value(i) fills the places the level does not have with empty strings: for a department, c
    // holds two codes and the other four arguments are empty.
    const ResultadoEscritura r =
        ActualizarTablasGeo(d_.tabla, d_.campoNombre, nombre, c.value(0), c.value(1), c.value(2), c.value(3),
                            c.value(4), c.value(5), codigo, opcion, avisos);
    MostrarAvisos(avisos);
    // A write the database refused leaves what was typed in the boxes.
    if (r != ResultadoEscritura::Hecha)
        return;
    // Reloading also empties the boxes, which leaves the window ready for the next code.
    cargarGrid();
    ui->txtCod->setFocus();
}

void frmUbicacionGeografica::cmdEliminar_Click()
{
    if (!derechoEliminar_)
        return;
    QTableWidget* g = ui->grdUbicacion;
    const QString codigo = ui->txtCod->text().trimmed();
    if (codigo.isEmpty()) {
        MsgBox(QStringLiteral(" Debe seleccionar el registro que desea eliminar "), Icono::Critico);
        g->setFocus();
        return;
    }
    // The code must be that of the current row, so one merely typed in the box is not enough to
    // delete. After a reload there is no current row and the user has to choose again.
    if (codigo != textoCelda(g, g->currentRow(), 0)) {
        MsgBox(QStringLiteral("Debe seleccionar el registro a eliminar"), Icono::Critico);
        g->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("Esta seguro de eliminar este registro ? "), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    const QStringList c = codigosPadre();
    AvisosModulo avisos;
    const ResultadoEscritura r =
        ActualizarTablasGeo(d_.tabla, d_.campoNombre, ui->txtNom->text().trimmed(), c.value(0), c.value(1),
                            c.value(2), c.value(3), c.value(4), c.value(5), codigo, kOpcionEliminar, avisos);
    MostrarAvisos(avisos);
    // An item in use gets its own explanation and nothing on screen changes.
    if (r == ResultadoEscritura::EnUso) {
        // Persons (or institutions) are registered in the place.
        MsgBox(mensajeUsuariosAsociados(), Icono::Critico);
        return;
    }
    if (r == ResultadoEscritura::Fallida)
        return;
    cargarGrid();
    // The deleted code must not remain as the selected item in the globals.
    fijarGlobalItem(QString());
}

// Filters the report by the globals, not by the lists. Picking a municipality row also sets the
// global of its subregion, so the list printed afterwards is narrowed to that subregion.
void frmUbicacionGeografica::cmdImprimir_Click()
{
    if (!derechoImprimir_)
        return;
    using namespace reportes;
    prepararInforme(crpInforme_, QLatin1String(kTextos[int(nivel_)].reporte));
    // Same order as kColumnasLugar, because the loop takes column and code by the same index.
    const QStringList globales{gMapaCodPais, gMapaCodRegion, gMapaCodDepto, gMapaCodSubReg, gMapaCodMpio, gCodLocali};
    // The conditions go from the country down while each global holds a code.
    for (int i = 0; i < padres_ && !globales[i].isEmpty(); ++i)
        crpInforme_.seleccion().agregar(igual(campo(d_.tabla, kColumnasLugar[i]), texto(globales[i])));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion("cmdImprimir_click"));
}

// Works out the image, the title and the selection for the level, and writes the shared state only
// after the checks have passed, so a refused map leaves the earlier selection untouched.
void frmUbicacionGeografica::cmdMapa_Click()
{
    const QStringList c = codigosPadre();
    const QString pais = c.value(0), region = c.value(1), depto = c.value(2), subReg = c.value(3),
                  mpio = c.value(4), locali = c.value(5);
    const QString nombre = ui->txtNom->text().trimmed();
    // The item handed over is the one shown: its own code only when it exists.
    const QString codigo = ui->txtCod->text().trimmed();
    bool ok = true;
    // Empty for a blank or unknown code; the map can still open, without an item. If the lookup
    // fails, ok turns false and the test after the switch stops the opening.
    const QString propio = !codigo.isEmpty() && itemExiste(codigo, nullptr, &ok) ? codigo : QString();
    const QString sep = QStringLiteral("-");
    QString imagen, titulo;
    SeleccionMapa s;
    switch (nivel_) {
    case Nivel::Deptos:
        if (nombreLista(0).isEmpty()) {
            MsgBox(QStringLiteral(" Debe seleccionar un país"));
            return;
        }
        imagen = rutaImagenMapa({pais});
        titulo = nombreLista(0) + sep + nombreLista(1) + (nombre.isEmpty() ? QString() : sep + nombre);
        // The values run from country to area. The item's own code goes in the place of its level
        // and the deeper ones stay empty; for departments that is the third.
        s = {pais, region, propio, {}, {}, {}, {}};
        break;
    case Nivel::SubReg:
        if (nombreLista(2).isEmpty()) {
            MsgBox(kFaltanCriterios);
            return;
        }
        imagen = rutaImagenMapa({pais, depto}, QStringLiteral("00"));
        titulo = nombreLista(0) + sep + nombreLista(1) + sep + nombreLista(2) +
                 (nombre.isEmpty() ? QString() : QStringLiteral("  Sub-región:(") + nombre + QLatin1Char(')'));
        s = {pais, region, depto, propio, {}, {}, {}};
        break;
    case Nivel::Mpios:
        if (nombreLista(2).isEmpty()) {
            MsgBox(kFaltanCriterios);
            return;
        }
        // The image is the department's, so a department is enough to open the map here, just as
        // it is enough to fill the grid. The subregion joins the title together with the
        // municipality's name.
        imagen = rutaImagenMapa({pais, depto});
        titulo = nombreLista(0) + sep + nombreLista(1) + sep + nombreLista(2) +
                 (nombre.isEmpty() ? QString() : sep + nombreLista(3) + sep + nombre);
        s = {pais, region, depto, subReg, propio, {}, {}};
        break;
    case Nivel::Areas:
        if (nombreLista(5).isEmpty()) {
            MsgBox(kFaltanCriterios);
            return;
        }
        // The image of an area is found by country, department, municipality and locality; region
        // and subregion take no part in the path but do appear in the title.
        imagen = rutaImagenMapa({pais, depto, mpio, locali});
        titulo = nombreLista(0) + sep + nombreLista(1) + sep + nombreLista(2) + sep + nombreLista(3) + sep +
                 nombreLista(4) + sep + nombreLista(5) +
                 (nombre.isEmpty() ? QString() : QStringLiteral("  Area:(") + nombre + QLatin1Char(')'));
        s = {pais, region, depto, subReg, mpio, locali, propio};
        break;
    }
    if (!ok || !imagenMapaLegible(imagen)) {
        // Drops the recorded error before the level's own message is shown, so it does not linger
        // for a later report.
        Err().limpiar();
        MsgBox(QLatin1String(kTextos[int(nivel_)].sinImagen));
        return;
    }
    fijarSeleccionMapa(s);
    gTabla = d_.tabla;
    // The map reads this window's code box for every level it serves.
    gMapaFormOrigen = QStringLiteral("frmUbicacionGeografica");
    abrirMapaGeografia(this, imagen, titulo);
}

// Serves the municipality level alone. The code has to exist under the four chosen parents, so one
// just typed and not yet saved is refused.
void frmUbicacionGeografica::cmdRiesgos_Click()
{
    if (nivel_ != Nivel::Mpios)
        return;
    const QString codigo = ui->txtCod->text().trimmed();
    bool ok = true;
    if (codigo.isEmpty() || !itemExiste(codigo, nullptr, &ok)) {
        if (!ok)
            return Mostrar_Error(ubicacion("cmdRiesgos_Click"));
        MsgBox(QStringLiteral("Debe seleccionar el municipio al que va a definirle los riesgos"), Icono::Critico);
        ui->grdUbicacion->setFocus();
        return;
    }
    const QStringList c = codigosPadre();
    // Taken again from the lists because the code may have been typed instead of picked in the
    // grid, in which case filaElegida did not run. The four indexes are valid since this level has
    // four parents.
    gGeoCodPais = c[0];
    gGeoCodRegion = c[1];
    gGeoCodDepto = c[2];
    gGeoCodSubReg = c[3];
    gMapaCodMpio = codigo;
    abrirRiesgosMpio(this, codigo, ui->txtNom->text().trimmed());
}

void frmUbicacionGeografica::cmdCancelar_Click()
{
    fijarSeleccionMapa({});
    reject();
}

// Both accept and reject end here. The flag is raised before the base class hides the window,
// because hiding it takes the focus from the code box. The map codes are cleared so the next
// window does not start with them; the gGeo set is left as it is.
void frmUbicacionGeografica::done(int r)
{
    cerrando_ = true;
    gMapaCodPais.clear();
    gMapaCodRegion.clear();
    gMapaCodDepto.clear();
    gMapaCodSubReg.clear();
    gMapaCodMpio.clear();
    QDialog::done(r);
}

// Must run before a geography window is requested through the catalogue openers. The factory
// builds a new window per request and hands its ownership to the caller, even when a parent widget
// is given.
void instalarVentanaGeografia()
{
    establecerFabricaGeografia([](const EntradaCatalogo& e, QWidget* padre) {
        auto w = std::make_unique<frmUbicacionGeografica>(e.geografia, padre);
        return std::unique_ptr<QDialog>(std::move(w));
    });
}

}  // namespace vk
