/*
 * Lets the user list, add, change, delete and print the age groups kept in tblGruposEdad_Todos.
 * Clicking a grid row, or leaving the code box after typing a code, brings a stored group into the
 * boxes. The sex ticks steer the pregnancy ticks and the start unit steers the end unit, so the
 * order in which the loading code fills them matters. Saving and deleting both take the group from
 * the code box, write through ActualizarGrupoEdad and, on success, empty the boxes and read the
 * grid again. The rights found at opening are kept in two flags that both slots check first.
 */
#include "frmGruposEdad_todos.h"

#include "ui_frmGruposEdad_todos.h"

#include "AvisosModulo.h"
#include "AyudasVentanasVacunas.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModActuali_tblBasicas.h"
#include "ModGeneral.h"
#include "Permisos.h"
#include "RegistrosVacunacion.h"

#include <QSignalBlocker>

namespace vk {

namespace {

// The order must match the headings given to prepararGrid and the cell list built in
// CargarGridEdades, because cells are written and read back by these numbers. NumCol stays last,
// as it is the column count of the fill loop.
enum Col { ColCodigo, ColNombre, ColEdadIni, ColUnidadIni, ColEdadFin, ColUnidadFin, ColGenero, ColEmbarazo, NumCol };

const QString kUbicacion = QStringLiteral("frmGruposEdad_Todos(%1)");

int indiceUnidad(const QString& letra)
{
    return rangoUnidad(letra);  // "D" 0, "M" 1, "A" 2
}

}  // namespace

frmGruposEdad_todos::frmGruposEdad_todos(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmGruposEdad_todos>())
{
    ui->setupUi(this);
    instalarReglaTeclas(ui->txtCodigo, ReglaTeclas::Mayusculas);
    instalarReglaTeclas(ui->txtDescrip, ReglaTeclas::Mayusculas);
    instalarReglaTeclas(ui->txtMin, ReglaTeclas::DigitosYMenos);
    instalarReglaTeclas(ui->txtMax, ReglaTeclas::DigitosYMenos);
    instalarColoresFoco({ui->txtCodigo, ui->txtDescrip, ui->txtMin, ui->txtMax},
                        {ui->txtDescrip, ui->txtMin, ui->txtMax});
    alPerderFoco(ui->txtCodigo, [this] { txtCodigo_LostFocus(); });
    alPerderFoco(ui->txtMin, [this] { txtMin_LostFocus(); });

    connect(ui->chkF, &QCheckBox::toggled, this, [this] { chkF_Click(); });
    connect(ui->chkM, &QCheckBox::toggled, this, [this] { chkM_Click(); });
    // The start unit is the group's unit: the end unit follows it.
    const QList<QRadioButton*> inicio{ui->optMediEdad_Ini_0, ui->optMediEdad_Ini_1, ui->optMediEdad_Ini_2};
    const QList<QRadioButton*> fin{ui->optMediEdad_Fin_0, ui->optMediEdad_Fin_1, ui->optMediEdad_Fin_2};
    // toggled fires for the button that loses the mark as well as for the one that gains it, hence
    // the test. The lambda keeps its own copy of the list, since the local one ends with the
    // constructor.
    for (int i = 0; i < 3; ++i)
        connect(inicio[i], &QRadioButton::toggled, this, [fin, i](bool activa) {
            if (activa)
                fin[i]->setChecked(true);
        });

    connect(ui->grdEdades, &QTableWidget::cellClicked, this, &frmGruposEdad_todos::grdEdades_Click);
    // The right is read when the key is pressed, not here: derechoEliminar_ still holds false at
    // this point and gets its value at the end of the constructor.
    alSuprimirEnGrid(ui->grdEdades, [this] { return derechoEliminar_; }, [this] { cmdEliminar_Click(); });
    connect(ui->cmdGrabar, &QPushButton::clicked, this, &frmGruposEdad_todos::cmdGrabar_Click);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, &frmGruposEdad_todos::cmdEliminar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmGruposEdad_todos::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Opening: only a superuser or an administrator defines ranges.
    if (gNivelAcceso == QLatin1String("S") || gNivelAcceso == QLatin1String("A")) {
        ui->fraEdadIni->setEnabled(true);
        ui->fraEdadFin->setEnabled(true);
        ui->fraGenero->setEnabled(true);
        ui->fraEmbarazo->setEnabled(true);
    }
    CargarGridEdades();
    const bool ok = PermisosBoton(gOpcionMenu, this, ui->cmdGrabar, kAccionGrabar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdEliminar, kAccionEliminar) &&
                    PermisosBoton(gOpcionMenu, this, ui->cmdImprimir, kAccionImprimir);
    // The chain stops at the first call that fails and leaves the later buttons unchecked, so a
    // failure turns off all three.
    if (!ok) {
        Mostrar_Error(kUbicacion.arg(QStringLiteral("Form_Load")));
        ui->cmdGrabar->setEnabled(false);
        ui->cmdEliminar->setEnabled(false);
        ui->cmdImprimir->setEnabled(false);
    }
    // The flags copy what the permission calls left on the buttons, so they must be read after
    // those calls. The slots test the flags because they can be reached without a click on the
    // button, as with the Delete key in the grid.
    derechoGrabar_ = ui->cmdGrabar->isEnabled();
    derechoEliminar_ = ui->cmdEliminar->isEnabled();
}

// Defined here, where the generated Ui class is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
frmGruposEdad_todos::~frmGruposEdad_todos() = default;

// A null foco leaves the focus where it is, for messages that concern a group of options and not
// one box.
void frmGruposEdad_todos::rechazar(const QString& mensaje, QWidget* foco)
{
    MsgBox(mensaje, Icono::Critico);
    if (foco)
        foco->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- grid

void frmGruposEdad_todos::CargarGridEdades()
{
    QTableWidget* g = ui->grdEdades;
    // Keeps the grid silent while it is rebuilt; the signals come back when the function returns,
    // on the failure path too.
    const QSignalBlocker bloqueo(g);
    prepararGrid(g, {{QStringLiteral("Código"), 600},
                     {QStringLiteral("Descripción"), 1800},
                     {QStringLiteral("Edad mín."), 800},
                     {QStringLiteral("Unidad"), 400},
                     {QStringLiteral("Edad máx."), 800},
                     {QStringLiteral("Unidad"), 400},
                     {QStringLiteral("Género"), 650},
                     {QStringLiteral("Gestantes"), 900}});
    const auto filas = CargaDatos(QStringLiteral("tblGruposEdad_Todos"), {}, {}, {}, {}, {}, {},
                                  QStringLiteral("strNomGrupoEdad"));
    if (!filas) {
        dejarFilaVacia(g);
        return;
    }
    g->setRowCount(int(filas->size()));
    for (int i = 0; i < filas->size(); ++i) {
        const RegistroGrupoEdad r = grupoEdadDeFila(filas->at(i));
        // Eight values in the order of Col. The loop below indexes this list up to NumCol, so a
        // new column needs an entry in both places.
        const QStringList c{r.strCodGrupoEdad, r.strNomGrupoEdad,      QString::number(r.intEdadIni),
                            r.strMediEdad_I,   QString::number(r.intEdadFin), r.strMediEdad_F,
                            r.strGenero,       r.strEmbarazadas};
        for (int col = 0; col < NumCol; ++col) {
            ponerCelda(g, i, col, c[col]);
            if (col != ColNombre)
                g->item(i, col)->setTextAlignment(Qt::AlignCenter);
        }
    }
    dejarFilaVacia(g);
}

void frmGruposEdad_todos::LimpiarCampos()
{
    ui->txtCodigo->clear();
    ui->txtDescrip->clear();
    ui->txtMin->clear();
    ui->txtMax->clear();
    // Clearing the ticks leaves the frames as they are.
    for (QCheckBox* c : {ui->chkF, ui->chkM, ui->chkSI, ui->chkNO}) {
        // With signals blocked chkF_Click and chkM_Click do not run, and those are what enable or
        // disable the pregnancy frame.
        const QSignalBlocker b(c);
        c->setChecked(false);
    }
    desmarcarOpciones({ui->optMediEdad_Ini_0, ui->optMediEdad_Ini_1, ui->optMediEdad_Ini_2, ui->optMediEdad_Fin_0,
                       ui->optMediEdad_Fin_1, ui->optMediEdad_Fin_2});
}

void frmGruposEdad_todos::elegirUnidad(const QString& letra, bool inicial)
{
    const QList<QRadioButton*> opciones =
        inicial ? QList<QRadioButton*>{ui->optMediEdad_Ini_0, ui->optMediEdad_Ini_1, ui->optMediEdad_Ini_2}
                : QList<QRadioButton*>{ui->optMediEdad_Fin_0, ui->optMediEdad_Fin_1, ui->optMediEdad_Fin_2};
    // "M" gives 1 and so marks the second button. A negative index marks nothing and leaves the
    // earlier choice standing.
    const int i = indiceUnidad(letra);
    if (i >= 0)
        opciones[i]->setChecked(true);
}

// Returns the letter of the marked start unit, or an empty string when none is marked, which the
// save reports as a missing unit.
QString frmGruposEdad_todos::unidadInicial() const
{
    if (ui->optMediEdad_Ini_0->isChecked())
        return kUnidadDias;
    if (ui->optMediEdad_Ini_1->isChecked())
        return kUnidadMeses;
    if (ui->optMediEdad_Ini_2->isChecked())
        return kUnidadAnos;
    return {};
}

void frmGruposEdad_todos::grdEdades_Click(int fila, int columna)
{
    QTableWidget* g = ui->grdEdades;
    // The clicked cell decides, not the row: an empty one empties the boxes instead of loading a
    // group.
    if (textoCelda(g, fila, columna).isEmpty()) {
        LimpiarCampos();
        return;
    }
    ui->txtCodigo->setText(textoCelda(g, fila, ColCodigo));
    ui->txtDescrip->setText(textoCelda(g, fila, ColNombre));
    ui->txtMin->setText(textoCelda(g, fila, ColEdadIni));
    // The start unit goes before the end unit. Marking it also marks the same end unit through the
    // connection made in the constructor, so the stored end unit has to be applied last to
    // prevail.
    elegirUnidad(textoCelda(g, fila, ColUnidadIni), true);
    ui->txtMax->setText(textoCelda(g, fila, ColEdadFin));
    elegirUnidad(textoCelda(g, fila, ColUnidadFin), false);

    // The sexes are set before the pregnancy ticks because unticking chkF runs chkF_Click, which
    // clears chkSI and chkNO; the other order would lose what is loaded below.
    const QString genero = textoCelda(g, fila, ColGenero);
    if (genero == QLatin1String("F")) {
        ui->chkF->setChecked(true);
        ui->chkM->setChecked(false);
    } else if (genero == QLatin1String("M")) {
        ui->chkM->setChecked(true);
        ui->chkF->setChecked(false);
    } else if (genero == QLatin1String("A")) {
        ui->fraEmbarazo->setEnabled(true);
        // chkF goes first so that chkM_Click finds it ticked and keeps the pregnancy frame
        // enabled.
        ui->chkF->setChecked(true);
        ui->chkM->setChecked(true);
    } else {
        ui->chkF->setChecked(false);
        ui->chkM->setChecked(false);
    }

    // Shown again for each row, since an earlier row with no pregnancy condition may have hidden
    // it.
    ui->fraEmbarazo->setVisible(true);
    const QString embarazo = textoCelda(g, fila, ColEmbarazo);
    if (embarazo == QLatin1String("S")) {
        ui->chkSI->setChecked(true);
        ui->chkNO->setChecked(false);
    } else if (embarazo == QLatin1String("N")) {
        ui->chkNO->setChecked(true);
        ui->chkSI->setChecked(false);
    } else if (embarazo == QLatin1String("A")) {
        ui->chkSI->setChecked(true);
        ui->chkNO->setChecked(true);
    } else if (embarazo.isEmpty()) {
        ui->fraEmbarazo->setVisible(false);
        ui->chkSI->setChecked(false);
        ui->chkNO->setChecked(false);
    }
}

// ----------------------------------------------------------------- boxes

void frmGruposEdad_todos::txtCodigo_LostFocus()
{
    const QString codigo = ui->txtCodigo->text();
    if (codigo.isEmpty())
        return;
    // The flag tells a failed query from a code that is not stored: both give no row, but only the
    // failure is reported.
    bool ok = true;
    const auto f = gConexion.primeraFila(QStringLiteral("SELECT * FROM tblGruposEdad_Todos WHERE strCodGrupoEdad = ?"),
                                         {codigo}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmGRuposEdad_Todos(txtCodigo_LostFocus)"));
        return;
    }
    // An unknown code is taken as a new group: it stays in its box and the rest is emptied for
    // typing. Signals are live here, so the tick handlers run for each tick that changes.
    if (!f) {
        ui->txtDescrip->clear();
        ui->txtMin->clear();
        ui->txtMax->clear();
        for (QCheckBox* c : {ui->chkF, ui->chkM, ui->chkSI, ui->chkNO})
            c->setChecked(false);
        desmarcarOpciones({ui->optMediEdad_Ini_0, ui->optMediEdad_Ini_1, ui->optMediEdad_Ini_2,
                           ui->optMediEdad_Fin_0, ui->optMediEdad_Fin_1, ui->optMediEdad_Fin_2});
        return;
    }
    const RegistroGrupoEdad r = grupoEdadDeFila(*f);
    ui->txtDescrip->setText(r.strNomGrupoEdad);
    ui->txtMin->setText(QString::number(r.intEdadIni));
    ui->txtMax->setText(QString::number(r.intEdadFin));
    if (r.strGenero == QLatin1String("F")) {
        ui->chkF->setChecked(true);
        ui->chkM->setChecked(false);
    } else if (r.strGenero == QLatin1String("M")) {
        ui->chkM->setChecked(true);
        ui->chkF->setChecked(false);
    } else if (r.strGenero == QLatin1String("A")) {
        // Enabled outright, because chkF_Click does not run when chkF was already ticked.
        ui->fraEmbarazo->setEnabled(true);
        ui->chkF->setChecked(true);
        ui->chkM->setChecked(true);
    }
    if (r.strEmbarazadas == QLatin1String("S")) {
        ui->fraEmbarazo->setVisible(true);
        ui->chkSI->setChecked(true);
        ui->chkNO->setChecked(false);
    } else if (r.strEmbarazadas == QLatin1String("N")) {
        ui->fraEmbarazo->setVisible(false);
        ui->chkNO->setChecked(true);
        ui->chkSI->setChecked(false);
    } else if (r.strEmbarazadas == QLatin1String("A")) {
        ui->fraEmbarazo->setVisible(true);
        ui->chkSI->setChecked(true);
        ui->chkNO->setChecked(true);
    }
    // Start unit first, then end unit, for the same reason as in grdEdades_Click.
    elegirUnidad(r.strMediEdad_I, true);
    elegirUnidad(r.strMediEdad_F, false);
}

// Makes the end age follow the start age. Leaving "6" empties the end box, enables it and moves
// the focus there; leaving "0" writes "0" as the end age and locks the box.
void frmGruposEdad_todos::txtMin_LostFocus()
{
    const QString texto = ui->txtMin->text();
    if (texto.isEmpty())
        return;
    bool numero = false;
    const int edad = texto.toInt(&numero);
    // Not a number ("-" alone): the end age is left alone and the save reports it.
    if (!numero)
        return;
    if (edad != 0) {
        ui->txtMax->clear();
        ui->txtMax->setEnabled(true);
        ui->txtMax->setFocus(Qt::OtherFocusReason);
    } else {
        ui->txtMax->setText(QStringLiteral("0"));
        ui->txtMax->setEnabled(false);
    }
}

// A pregnancy condition needs women in the group, so unticking chkF drops both pregnancy answers
// and locks their frame.
void frmGruposEdad_todos::chkF_Click()
{
    if (!ui->chkF->isChecked()) {
        ui->chkSI->setChecked(false);
        ui->chkNO->setChecked(false);
        ui->fraEmbarazo->setEnabled(false);
    } else {
        ui->fraEmbarazo->setEnabled(true);
    }
}

// Only men without women closes the pregnancy frame; any other combination leaves it enabled,
// including the one where chkM has just been unticked.
void frmGruposEdad_todos::chkM_Click()
{
    if (ui->chkM->isChecked() && !ui->chkF->isChecked()) {
        ui->chkSI->setChecked(false);
        ui->chkNO->setChecked(false);
        ui->fraEmbarazo->setEnabled(false);
    } else {
        ui->fraEmbarazo->setEnabled(true);
    }
}

// ----------------------------------------------------------------- save

void frmGruposEdad_todos::cmdGrabar_Click()
{
    if (!derechoGrabar_)
        return;
    const QString ubicacion = kUbicacion.arg(QStringLiteral("cmdGrabar_click"));
    // An initial age of 0 closes the range at 0, as leaving its box does; a
    // shortcut or Enter leaves no box.
    if (const auto minimo = enteroDeCaja(ui->txtMin->text()); minimo && *minimo == 0 && ui->txtMax->isEnabled())
        txtMin_LostFocus();
    // Read after the step above, which may have rewritten the end age: with a start of 0 and an
    // end of 5 still enabled, max is read here as "0".
    const QString unidad = unidadInicial();
    const QString min = ui->txtMin->text();
    const QString max = ui->txtMax->text();

    // The ranges of days and months; a box holding no number ends the save with
    // the error report.
    const auto fueraDeRango = [&](const QString& texto, bool* falla) {
        *falla = false;
        // Empty boxes and groups in years, or with no unit yet, pass this test; the checks for
        // missing values further down deal with the empty ones.
        if (texto.isEmpty() || (unidad != kUnidadDias && unidad != kUnidadMeses))
            return false;
        const auto n = enteroDeCaja(texto);
        if (!n) {
            *falla = true;
            return false;
        }
        return !edadGrupoEnRango(*n, unidad);
    };
    // The months text also stands for the remaining units, but it is shown only when fueraDeRango
    // answers true, which needs days or months.
    const QString mensajeRango = unidad == kUnidadDias ? QStringLiteral("La edad en dias debe estar entre 1 y 29")
                                                       : QStringLiteral("La edad en meses debe estar entre 1 y 12");
    bool falla = false;
    if (fueraDeRango(min, &falla))
        return rechazar(mensajeRango, ui->txtMin);
    // falla has to be tested after each call, since a box without a number makes the lambda answer
    // false, as a good value does.
    if (falla)
        return Mostrar_Error(ubicacion);
    if (fueraDeRango(max, &falla))
        return rechazar(mensajeRango, ui->txtMax);
    if (falla)
        return Mostrar_Error(ubicacion);

    if (ui->txtCodigo->text().isEmpty())
        return rechazar(QStringLiteral("Debe suministrar el código del grupo de edad"), ui->txtCodigo);
    if (ui->txtDescrip->text().isEmpty())
        return rechazar(QStringLiteral("Debe suministrar la descripción del grupo de edad"), ui->txtDescrip);
    if (min.isEmpty())
        return rechazar(QStringLiteral("Debe suministrar la edad mínima"), ui->txtMin);
    if (unidad.isEmpty())
        return rechazar(QStringLiteral("Debe especificar la unidad de medida de la edad inicial"), nullptr);
    if (max.isEmpty())
        return rechazar(QStringLiteral("Debe suministrar la edad máxima"), ui->txtMax);
    // For a group in years this is the first conversion the save checks. An unreadable start age
    // leaves edadFin empty as well, so the single test below covers both boxes.
    const auto edadIni = enteroDeCaja(min);
    const auto edadFin = edadIni ? enteroDeCaja(max) : std::nullopt;
    if (!edadFin)
        return Mostrar_Error(ubicacion);
    // Equal ages are accepted: 3 to 3 is a group of one age, while 5 to 3 is refused.
    if (*edadFin < *edadIni)
        return rechazar(QStringLiteral("La edad minima debe ser menor o igual que la edad maxima"), ui->txtMin);
    if (!ui->chkF->isChecked() && !ui->chkM->isChecked())
        return rechazar(QStringLiteral("Debe especificar el o los géneros del rango de edad"), ui->chkF);

    genero_ = generoGrupo(ui->chkF->isChecked(), ui->chkM->isChecked());
    embarazo_ = embarazoGrupo(ui->chkSI->isChecked(), ui->chkNO->isChecked());
    unidad_ = unidad;
    const QString codigo = ui->txtCodigo->text();
    // The table is asked now, not when the code was typed, so a code stored in the meantime is
    // modified and not inserted again.
    const int opcion =
        ExisteDato(QStringLiteral("tblGruposEdad_Todos"), {{QStringLiteral("strCodGrupoEdad"), codigo}})
            ? kOpcionModificar
            : kOpcionIngresar;
    AvisosModulo avisos;
    // The start unit is stored as the end unit too.
    const ResultadoEscritura r = ActualizarGrupoEdad(codigo, ui->txtDescrip->text(), *edadIni, *edadFin, genero_,
                                                     embarazo_, unidad_, unidad_, opcion, avisos);
    MostrarAvisos(avisos);
    // The notices have already been shown; what was typed stays in the boxes for another try.
    if (r != ResultadoEscritura::Hecha)
        return;
    LimpiarCampos();
    CargarGridEdades();
    // A start age of 0 had locked this box, and LimpiarCampos only empties it.
    ui->txtMax->setEnabled(true);
    ui->txtCodigo->setFocus(Qt::OtherFocusReason);
}

// ----------------------------------------------------------------- delete

void frmGruposEdad_todos::cmdEliminar_Click()
{
    if (!derechoEliminar_)
        return;
    const QTableWidget* g = ui->grdEdades;
    const QString codigo = ui->txtCodigo->text();
    // The group deleted is the one whose code the box holds now, looked up again.
    if (textoCelda(g, g->currentRow(), ColCodigo).isEmpty() || codigo.isEmpty() ||
        !ExisteDato(QStringLiteral("tblGruposEdad_Todos"), {{QStringLiteral("strCodGrupoEdad"), codigo}}))
        return rechazar(QStringLiteral("Debe seleccionar el grupo de edad que desea eliminar"), ui->grdEdades);
    if (MsgBox(QStringLiteral("¿ Está seguro de eliminar este grupo de edad ?"), Icono::Ninguno, Botones::SiNo,
               QStringLiteral("CUIDADO")) != Respuesta::Si)
        return;
    AvisosModulo avisos;
    // The ages go as 0 and the other fields empty: for a deletion this slot supplies just the code
    // and the description.
    const ResultadoEscritura r = ActualizarGrupoEdad(codigo, ui->txtDescrip->text(), 0, 0, QString(), QString(),
                                                     QString(), QString(), kOpcionEliminar, avisos);
    MostrarAvisos(avisos);
    if (r == ResultadoEscritura::Hecha) {
        LimpiarCampos();
        CargarGridEdades();
        ui->txtCodigo->setFocus(Qt::OtherFocusReason);
    } else if (r == ResultadoEscritura::EnUso) {
        // A group still referred to elsewhere is kept, and the message names the tables whose rows
        // must go first.
        MsgBox(QStringLiteral("No es posible eliminar este grupo de edad, ") + QChar(10) +
                   QStringLiteral("porque existen registros asociados en la(s) tabla(s)") + QChar(10) +
                   QStringLiteral("Grupos de edad por Vacuna o por Biológico.") + QChar(10) +
                   QStringLiteral("Primero debe eliminar los registros asociados"),
               Icono::Critico);
    }
}

// ----------------------------------------------------------------- print

void frmGruposEdad_todos::cmdImprimir_Click()
{
    // The slot is public and can be called without the button, so the right is tested again
    // through the button's state.
    if (!ui->cmdImprimir->isEnabled())
        return;
    prepararInforme(crpInforme_, QStringLiteral("rpgrupedad.rpt"));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(kUbicacion.arg(QStringLiteral("cmdImprimir_click")));
}

}  // namespace vk
