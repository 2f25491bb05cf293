/*
 * Keeps the localities of tblLocalidades below a chain of five place lists, from country to
 * municipality. A choice in one list empties those under it and fills the next, and the
 * municipality fills the grid. A grid row or a typed code brings a locality into the boxes;
 * saving, deleting and the map then look that code up again in the table. The chosen codes are
 * mirrored in global variables, which the report filter reads and done() clears.
 */
#include "frmLocalidades.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "MapasGeografia.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "frmUbicacionGeografica.h"
#include "ui_frmLocalidades.h"

#include <QTableWidget>

namespace vk {

namespace {
const ColumnasGrid kColumnas{{QStringLiteral("Código"), 1000}, {QStringLiteral("Nombre"), 3500},
                             {QStringLiteral("Tipo"), 1500}};
// Indexed by level, 0 for the country to 4 for the municipality. listas_, globalDe and the table
// names in listaElegida must keep this same order, because conditions pair column i with the code
// of list i.
const QStringList kColumnasLugar{QStringLiteral("strCodPais"), QStringLiteral("strCodRegion"),
                                 QStringLiteral("strCodDepto"), QStringLiteral("strCodSubReg"),
                                 QStringLiteral("strCodMpio")};
// Gives the address of the global that mirrors level i, so callers can assign or clear it. i must
// be from 0 to 4.
QString* globalDe(int i)
{
    QString* g[] = {&gMapaCodPais, &gMapaCodRegion, &gMapaCodDepto, &gMapaCodSubReg, &gMapaCodMpio};
    return g[i];
}
}  // namespace

frmLocalidades::frmLocalidades(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmLocalidades>())
{
    ui->setupUi(this);
    listas_ = {ui->cmbPaises, ui->cmbRegiones, ui->cmbDeptos, ui->cmbSubReg, ui->cmbMpios};
    for (int i = 0; i < listas_.size(); ++i) {
        listas_[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        listas_[i]->setMinimumContentsLength(30);
        // activated comes only from a choice by the user, so filling or clearing the lists from
        // code does not start the cascade again.
        connect(listas_[i], &QComboBox::activated, this, [this, i] { listaElegida(i); });
    }
    prepararCajaCodigo(ui->txtCodLocali, 4);
    prepararCajaNombre(ui->txtNomLocali, 50);
    instalarColoresFoco({ui->txtCodLocali, ui->txtNomLocali}, {ui->txtCodLocali, ui->txtNomLocali});
    alPerderFoco(ui->txtCodLocali, [this] { txtCodLocali_LostFocus(); });
    prepararGrid(ui->grdLocali, kColumnas);
    // Both signals are needed: clicking the row that is already current changes no cell, and
    // moving with the keyboard makes no click. A click on another row runs filaElegida twice with
    // the same result.
    connect(ui->grdLocali, &QTableWidget::cellClicked, this, [this](int f) { filaElegida(f); });
    connect(ui->grdLocali, &QTableWidget::currentCellChanged, this, [this](int f) { filaElegida(f); });
    alSuprimirEnGrid(ui->grdLocali, [this] { return derechos_.eliminar; }, [this] { cmdEliminar_Click(); });
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmLocalidades::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmLocalidades::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmLocalidades::cmdImprimir_Click);
    connect(ui->cmdMapa, &QPushButton::clicked, this, &frmLocalidades::cmdMapa_Click);
    connect(ui->cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    fijarSeleccionMapa({});
    gMapaFormOrigen.clear();
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), ui->cmbPaises);
    cargarTipos();
    // The rights are kept because the save, delete and print handlers, and the delete key of the
    // grid, test them again for themselves.
    derechos_ = aplicarDerechos(gOpcionMenu, this, ui->cmdGrabar, ui->cmdEliminar, ui->cmdImprimir,
                                QStringLiteral("frmLocalidades(Form_Load)"));
    adjustSize();
}

frmLocalidades::~frmLocalidades()
{
    // Makes txtCodLocali_LostFocus return at once if the code box loses focus while the window is
    // being destroyed.
    cerrando_ = true;
}

void frmLocalidades::cargarTipos()
{
    CargarCombo(QStringLiteral("TblTipolocalidad"), QStringLiteral("strCodTipolocal"), QStringLiteral("strNomTipolocali"),
                ui->cmbTiposLocali);
}

QString frmLocalidades::codigoLista(int i) const
{
    const QComboBox* l = listas_[i];
    return l->currentIndex() < 0 ? QString() : l->currentData().toString();
}

// Holds one entry per list even when nothing is chosen, so c[0] to c[4] can always be indexed; an
// empty entry marks an incomplete place.
QStringList frmLocalidades::codigos() const
{
    QStringList c;
    for (int i = 0; i < listas_.size(); ++i)
        c.append(codigoLista(i));
    return c;
}

// Choosing a department (i = 2), for example, empties the subregion and municipality lists and
// their globals, then fills the subregions that match the chosen country, region and department.
void frmLocalidades::listaElegida(int i)
{
    const QString codigo = codigoLista(i);
    if (codigo.isEmpty())
        return;
    // What stood below the place left behind no longer applies.
    for (int j = i + 1; j < listas_.size(); ++j) {
        listas_[j]->clear();
        // Cleared along with its list; otherwise the report would still filter by a municipality
        // of the place chosen before.
        globalDe(j)->clear();
    }
    gCodLocali.clear();
    *globalDe(i) = codigo;
    // Read after the lower lists were emptied, so entries beyond i are blank.
    const QStringList c = codigos();
    if (i + 1 < listas_.size()) {
        static const char* const tablas[] = {"tblPaises", "tblRegiones", "tblDeptos", "tblSubReg", "tblMpios"};
        static const char* const nombres[] = {"strNomPais", "strNomRegion", "strNomDepto", "strNomSubReg",
                                              "strNomMpio"};
        // The next level is matched on the codes of every level above it, not just its direct
        // parent, so equal codes under another country or region do not mix in.
        Condiciones cond;
        for (int j = 0; j <= i; ++j)
            cond.append({kColumnasLugar[j], c[j]});
        if (!CargarComboWHERE(QLatin1String(tablas[i + 1]), cond, QLatin1String(nombres[i + 1]), kColumnasLugar[i + 1],
                              listas_[i + 1])) {
            // Four names are enough: this branch runs only while a list follows, so i is at most
            // 3.
            static const char* const procs[] = {"cmbPaises_LostFocus", "cmbRegiones_LostFocus", "cmbDeptos_LostFocus",
                                                "cmbSubReg_LostFocus"};
            Mostrar_Error(QStringLiteral("frmLocalidades(%1)").arg(QLatin1String(procs[i])));
        }
        // The rows and boxes belonged to the former municipality, and until a new one is chosen
        // there is nothing to list.
        prepararGrid(ui->grdLocali, kColumnas);
        ui->txtCodLocali->clear();
        ui->txtNomLocali->clear();
        gRegistroExiste = false;
        return;
    }
    cargarGrid();
    cargarTipos();
}

void frmLocalidades::cargarGrid()
{
    QTableWidget* g = ui->grdLocali;
    // Without the blocker, rebuilding the rows and resetting the current cell could fire
    // currentCellChanged and run filaElegida halfway through. Signals come back when the function
    // ends.
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, kColumnas);
    ui->txtCodLocali->clear();
    ui->txtNomLocali->clear();
    gRegistroExiste = false;
    const QStringList c = codigos();
    QVariantList valores;
    for (const QString& x : c)
        valores.append(x);
    bool ok = true;
    // The inner join leaves out a locality whose type is not in TblTipolocalidad, while
    // existeLocalidad still finds it by its code. The five values are bound by position, country
    // first.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT l.strCodLocali, l.strNomLocali, t.strNomTipolocali FROM tblLocalidades l "
                       "INNER JOIN TblTipolocalidad t ON t.strCodTipolocal = l.strCodTipoLocal "
                       "WHERE l.strCodPais = ? AND l.strCodRegion = ? AND l.strCodDepto = ? AND l.strCodSubReg = ? "
                       "AND l.strCodMpio = ? ORDER BY l.strNomLocali"),
        valores, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmLocalidades(CargarGridLocalidades)"));
    g->setRowCount(int(filas.size()));
    for (int r = 0; r < filas.size(); ++r) {
        ponerCelda(g, r, 0, filas[r].texto(u"strCodLocali"));
        ponerCelda(g, r, 1, filas[r].texto(u"strNomLocali"));
        ponerCelda(g, r, 2, filas[r].texto(u"strNomTipolocali"));
    }
    // Leaves no row current, so moving onto any row, the first included, counts as a change.
    g->setCurrentCell(-1, -1);
}

// A negative row or one without a code only lowers the flag; the boxes keep what they show.
void frmLocalidades::filaElegida(int fila)
{
    const QString codigo = textoCelda(ui->grdLocali, fila, 0);
    if (fila < 0 || codigo.isEmpty()) {
        gRegistroExiste = false;
        return;
    }
    gRegistroExiste = true;
    gCodLocali = codigo;
    ui->txtCodLocali->setText(codigo);
    ui->txtNomLocali->setText(textoCelda(ui->grdLocali, fila, 1));
    // The grid holds the type's name and not its code, hence a search by text. A name not found
    // gives -1, which leaves no type selected.
    ui->cmbTiposLocali->setCurrentIndex(ui->cmbTiposLocali->findText(textoCelda(ui->grdLocali, fila, 2)));
}

// False means either not found or a failed query, and only *ok tells them apart. nombre and tipo
// may be null, and are left untouched when there is no row.
bool frmLocalidades::existeLocalidad(const QString& codigo, QString* nombre, QString* tipo, bool* ok) const
{
    *ok = true;
    const QStringList c = codigos();
    // With no code or an incomplete place the answer is false with *ok true, and the table is not
    // queried.
    if (codigo.isEmpty() || c.contains(QString()))
        return false;
    Condiciones cond;
    for (int i = 0; i < c.size(); ++i)
        cond.append({kColumnasLugar[i], c[i]});
    cond.append({QStringLiteral("strCodLocali"), codigo});
    const auto f = BuscarDato(QStringLiteral("tblLocalidades"), cond, ok);
    if (f && nombre)
        *nombre = f->texto(u"strNomLocali");
    if (f && tipo)
        *tipo = f->texto(u"strCodTipoLocal");
    return f.has_value();
}

// A code found in the chosen municipality fills the name and type. An unknown one is taken as new
// and empties the name, and a failed look-up is reported with the boxes left alone.
void frmLocalidades::txtCodLocali_LostFocus()
{
    if (cerrando_)
        return;
    // Lowered first, so every exit but the successful look-up leaves it false.
    gRegistroExiste = false;
    const QString codigo = ui->txtCodLocali->text().trimmed();
    if (codigo.isEmpty())
        return;
    QString nombre, tipo;
    bool ok = true;
    if (existeLocalidad(codigo, &nombre, &tipo, &ok)) {
        gRegistroExiste = true;
        gCodLocali = codigo;
        ui->txtNomLocali->setText(nombre);
        ui->cmbTiposLocali->setCurrentIndex(ui->cmbTiposLocali->findData(tipo));
    } else if (ok) {
        ui->txtNomLocali->clear();
        cargarTipos();
    } else {
        Mostrar_Error(QStringLiteral("frmLocalidades(txtCodLocali_LostFocus)"));
    }
}

// Checks the place from country to municipality, then code, name and type, stopping at the first
// one missing. Whether the code already exists then decides between inserting and modifying.
void frmLocalidades::cmdGrabar_Click()
{
    if (!derechos_.grabar)
        return;
    // Returns nothing, so a check can show its message, move the focus and leave the handler in
    // one return statement.
    auto falta = [](QWidget* foco, const QString& texto) {
        MsgBox(texto, Icono::Critico);
        foco->setFocus();
    };
    // One text per list, in the order of listas_. They carry accented letters, so they are read as
    // UTF-8.
    static const char* const faltas[] = {" Debe seleccionar el Pais ", " Debe seleccionar la región ",
                                         " Debe seleccionar el Departamento ", " Debe seleccionar ls subregión ",
                                         " Debe Seleccionar el Municipio "};
    for (int i = 0; i < listas_.size(); ++i)
        if (codigoLista(i).isEmpty())
            return falta(listas_[i], QString::fromUtf8(faltas[i]));
    const QString codigo = ui->txtCodLocali->text().trimmed();
    const QString nombre = ui->txtNomLocali->text().trimmed();
    if (codigo.isEmpty())
        return falta(ui->txtCodLocali, QStringLiteral(" Debe Escribir el Codigo"));
    if (nombre.isEmpty())
        return falta(ui->txtNomLocali, QStringLiteral(" Debe Escribir el Nombre"));
    const QString tipo = ui->cmbTiposLocali->currentIndex() < 0 ? QString() : ui->cmbTiposLocali->currentData().toString();
    if (tipo.isEmpty())
        return falta(ui->cmbTiposLocali, QStringLiteral(" Debe seleccionar el tipo"));
    bool ok = true;
    // Asked of the table again instead of trusting gRegistroExiste, which may date from before the
    // code was last edited.
    const bool existe = existeLocalidad(codigo, nullptr, nullptr, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmLocalidades(cmdGrabar_Click)"));
    const QStringList c = codigos();
    if (!existe) {
        // The name is compared within the chosen municipality only, so two municipalities may each
        // have a locality of the same name.
        Condiciones cond;
        for (int i = 0; i < c.size(); ++i)
            cond.append({kColumnasLugar[i], c[i]});
        cond.append({QStringLiteral("strNomLocali"), nombre});
        const auto otra = BuscarDato(QStringLiteral("tblLocalidades"), cond, &ok);
        if (!ok)
            return Mostrar_Error(QStringLiteral("frmLocalidades(cmdGrabar_Click)"));
        if (otra) {
            MsgBox(QStringLiteral("Este nombre de localidad ya existe"));
            ui->txtNomLocali->setFocus();
            return;
        }
    }
    AvisosModulo avisos;
    const ResultadoEscritura r =
        ActualizarTablasGeo(QStringLiteral("tblLocalidades"), QStringLiteral("strNomLocali"), nombre, c[0], c[1], c[2],
                            c[3], c[4], tipo, codigo, existe ? kOpcionModificar : kOpcionIngresar, avisos);
    // Shown before the result is judged, so the notices of a write that failed are seen too.
    MostrarAvisos(avisos);
    if (r != ResultadoEscritura::Hecha)
        return;
    cargarTipos();
    // Also empties the code and name boxes, ready for the next locality. After a failed write this
    // is not reached and the typed data stays.
    cargarGrid();
    ui->txtCodLocali->setFocus();
}

void frmLocalidades::cmdEliminar_Click()
{
    if (!derechos_.eliminar)
        return;
    const QString codigo = ui->txtCodLocali->text().trimmed();
    // The locality is looked up again: a shortcut leaves no focus event behind.
    bool ok = true;
    gRegistroExiste = existeLocalidad(codigo, nullptr, nullptr, &ok);
    if (!ok)
        return Mostrar_Error(QStringLiteral("frmLocalidades(cmdEliminar_Click)"));
    if (!gRegistroExiste) {
        MsgBox(QStringLiteral("Debe seleccionar la localidad a eliminar en el listado disponible"), Icono::Critico);
        ui->grdLocali->setFocus();
        return;
    }
    if (MsgBox(QStringLiteral("Esta seguro de eliminar esta localidad ? "), Icono::Ninguno, Botones::SiNo) !=
        Respuesta::Si)
        return;
    // The place comes from the lists as they stand now, the same codes the look-up above used.
    const QStringList c = codigos();
    const QString tipo = ui->cmbTiposLocali->currentIndex() < 0 ? QString() : ui->cmbTiposLocali->currentData().toString();
    AvisosModulo avisos;
    const ResultadoEscritura r =
        ActualizarTablasGeo(QStringLiteral("tblLocalidades"), QStringLiteral("strNomLocali"),
                            ui->txtNomLocali->text().trimmed(), c[0], c[1], c[2], c[3], c[4], tipo, codigo,
                            kOpcionEliminar, avisos);
    MostrarAvisos(avisos);
    // A locality in use gets its own message and stays in the grid and boxes.
    if (r == ResultadoEscritura::EnUso) {
        MsgBox(frmUbicacionGeografica::mensajeUsuariosAsociados(), Icono::Critico);
        return;
    }
    if (r == ResultadoEscritura::Fallida)
        return;
    cargarGrid();
}

void frmLocalidades::cmdImprimir_Click()
{
    if (!derechos_.imprimir)
        return;
    using namespace reportes;
    prepararInforme(crpInforme_, QStringLiteral("rpLocali.rpt"));
    // Stops at the first level not chosen. With only country and region set, two conditions are
    // added and the report covers the whole region; with no country, none is added here.
    for (int i = 0; i < listas_.size() && !globalDe(i)->isEmpty(); ++i)
        crpInforme_.seleccion().agregar(igual(campo(QStringLiteral("tblLocalidades"), kColumnasLugar[i]), texto(*globalDe(i))));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(QStringLiteral("frmLocalidades(cmdImprimir_click)"));
}

// The name of the type decides the picture and the title. A locality that is not in the table can
// still open a map, but is passed on without its code.
void frmLocalidades::cmdMapa_Click()
{
    gTabla = QStringLiteral("tblLocalidades");
    const QString codigo = ui->txtCodLocali->text().trimmed();
    if (codigo.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar una localidad para visualizar el mapa"), Icono::Critico);
        return;
    }
    const QStringList c = codigos();
    const QString tipo = ui->cmbTiposLocali->currentIndex() < 0 ? QString() : ui->cmbTiposLocali->currentText();
    const QString nombre = ui->txtNomLocali->text().trimmed();
    QStringList nombres;
    for (QComboBox* l : listas_)
        nombres.append(l->currentText());
    const QString lugar = nombres.join(QLatin1Char('-'));
    QString imagen, titulo;
    if (tipo == QLatin1String("VEREDA")) {
        // Pictures are located by country, department and municipality; region and subregion take
        // no part in the path.
        imagen = rutaImagenMapa({c[0], c[2], c[4]});
        titulo = lugar + (nombre.isEmpty() ? QString() : QStringLiteral("- Vereda:") + nombre);
    } else if (tipo == QLatin1String("BARRIO") && codigo != QLatin1String("0000")) {
        // A BARRIO with a code other than 0000 uses the picture with the extra "00" part; code
        // 0000 falls to the next branch and shows the municipality's plain picture.
        imagen = rutaImagenMapa({c[0], c[2], c[4]}, QStringLiteral("00"));
        titulo = lugar + (nombre.isEmpty() ? QString() : QStringLiteral("- Barrio:") + nombre);
    } else if (tipo == QLatin1String("BARRIO")) {
        imagen = rutaImagenMapa({c[0], c[2], c[4]});
        titulo = nombres[4] + QStringLiteral("  (") + nombre + QLatin1Char(')');
    } else if (tipo.isEmpty()) {
        // With no type selected the map is that of the municipality, and the title leaves the
        // locality out.
        imagen = rutaImagenMapa({c[0], c[2], c[4]});
        titulo = QStringLiteral("Municipio(") + nombres[4] + QLatin1Char(')');
    } else {
        return;  // another kind of locality has no picture
    }
    bool ok = true;
    const QString propio = existeLocalidad(codigo, nullptr, nullptr, &ok) ? codigo : QString();
    if (!ok || !imagenMapaLegible(imagen)) {
        // An error already recorded is kept; this text is set only when there is none, so
        // Mostrar_Error has something to show.
        if (!Err().hay())
            Err().fijar(ClaseError::Otro, QStringLiteral("No se encontró la imagen del mapa"));
        Mostrar_Error(QStringLiteral("frmLocalidades(cmdMapa_Click)"));
        return;
    }
    // The selection and the origin are set before the map window opens. propio is empty when the
    // code was not found.
    fijarSeleccionMapa({c[0], c[1], c[2], c[3], c[4], propio, {}});
    gMapaFormOrigen = QStringLiteral("frmLocalidades");
    abrirMapaGeografia(this, imagen, titulo);
}

void frmLocalidades::done(int r)
{
    // Raised before the dialog hides, because hiding can take the focus from the code box and
    // start a look-up.
    cerrando_ = true;
    for (int i = 0; i < listas_.size(); ++i)
        globalDe(i)->clear();
    QDialog::done(r);
}

}  // namespace vk
