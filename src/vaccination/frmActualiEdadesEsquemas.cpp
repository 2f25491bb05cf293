/*
 * Runs one of four batch updates from a dialog: ages, pregnancies, adequate schedules and the
 * summary of finished schedules. The option picked decides which frames are open and, for the last
 * two, fills the age-group list; the list handlers keep the chosen codes in members, which the
 * updates pass on as filters. Each update runs as a long job that moves the progress bar, and its
 * outcome is told after the job has ended. The two schedule updates also write their counts into
 * the grid's last row and take a finished group off the list.
 */
#include "frmActualiEdadesEsquemas.h"

#include "AvisosModulo.h"
#include "AyudasVentana.h"
#include "VentanasLote.h"
#include "Conexion.h"
#include "Consultas.h"
#include "Globales.h"
#include "GlobalesServicios.h"
#include "Listas.h"
#include "Mensajes.h"
#include "ModCorrecciones.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "Transacciones.h"
#include "UsuarioVacunacion.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vk {

namespace {

const QString kUbicacionBoton = QStringLiteral("frmActualiEdadesEsquemas(cmdActualizar_Click)");

}  // namespace

// The signals are connected before the lists are loaded, so the load sets its selections under
// QSignalBlocker; without it the handlers would run while the dialog is still being filled.
frmActualiEdadesEsquemas::frmActualiEdadesEsquemas(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmActualiEdadesEsquemas"));
    setWindowTitle(QStringLiteral("Actualización de Edades, Embarazos, Esquemas adecuados y Resumen Esquemas "
                                  "Terminados"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    auto* fraOpciones = new QGroupBox(QStringLiteral("Actualizar..."), this);
    fraOpciones->setObjectName(QStringLiteral("fraActualizar"));
    auto* vo = new QVBoxLayout(fraOpciones);
    const char* textos[4] = {"1. Edades", "2. Embarazos", "3. Esquemas adecuados", "4. Resumen Esquemas terminados"};
    for (int i = 0; i < 4; ++i) {
        optActuali[i] = new QRadioButton(QString::fromUtf8(textos[i]), fraOpciones);
        optActuali[i]->setObjectName(QStringLiteral("optActuali%1").arg(i));
        vo->addWidget(optActuali[i], 0, Qt::AlignLeft);
        // The handler hangs on clicked, which setChecked does not emit: checking a button from
        // code leaves the frames and the group list as they are.
        connect(optActuali[i], &QRadioButton::clicked, this, [this, i] { optActuali_Click(i); });
    }
    arriba->addWidget(fraOpciones);

    fraUbicacion = new QGroupBox(QStringLiteral("Lugar de Residencia"), this);
    fraUbicacion->setObjectName(QStringLiteral("fraUbicacion"));
    auto* fu = new QFormLayout(fraUbicacion);
    cmbPais = listaConNombre(fraUbicacion, "cmbPais", 24);
    cmbDepto = listaConNombre(fraUbicacion, "cmbDepto", 24);
    cmbMpio = listaConNombre(fraUbicacion, "cmbMpio", 24);
    fu->addRow(QStringLiteral("País"), cmbPais);
    fu->addRow(QStringLiteral("Departamento"), cmbDepto);
    fu->addRow(QStringLiteral("Municipio"), cmbMpio);
    arriba->addWidget(fraUbicacion, 1);
    raiz->addLayout(arriba);

    auto* medio = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    fraPeriodo = new QGroupBox(QStringLiteral("Período"), this);
    fraPeriodo->setObjectName(QStringLiteral("fraPeriodo"));
    auto* hp = new QHBoxLayout(fraPeriodo);
    txtMes = cajaNumerica(fraPeriodo, "txtMes", 2);
    txtAno = cajaNumerica(fraPeriodo, "txtAno", 4);
    hp->addWidget(new QLabel(QStringLiteral("Mes"), fraPeriodo));
    hp->addWidget(txtMes);
    hp->addWidget(new QLabel(QStringLiteral("Año"), fraPeriodo));
    hp->addWidget(txtAno);
    hp->addStretch();
    izquierda->addWidget(fraPeriodo);
    fraIps = new QGroupBox(QStringLiteral("Institución Prestadora"), this);
    fraIps->setObjectName(QStringLiteral("fraIps"));
    auto* hi = new QHBoxLayout(fraIps);
    cmbIps = listaConNombre(fraIps, "cmbIps", 24);
    hi->addWidget(cmbIps);
    izquierda->addWidget(fraIps);
    fraSegSocial = new QGroupBox(this);
    fraSegSocial->setObjectName(QStringLiteral("fraSegSocial"));
    auto* fs = new QFormLayout(fraSegSocial);
    cmbRegimen = listaConNombre(fraSegSocial, "cmbRegimen", 24);
    cmbAdmin = listaConNombre(fraSegSocial, "cmbAdmin", 24);
    cmbEtnia = listaConNombre(fraSegSocial, "cmbEtnia", 24);
    cmbGrupoPob = listaConNombre(fraSegSocial, "cmbGrupoPob", 24);
    fs->addRow(QStringLiteral("Régimen"), cmbRegimen);
    fs->addRow(QStringLiteral("Administradora"), cmbAdmin);
    fs->addRow(QStringLiteral("Pertenencia Etnica"), cmbEtnia);
    fs->addRow(QStringLiteral("Grupo Poblacional"), cmbGrupoPob);
    izquierda->addWidget(fraSegSocial);
    izquierda->addStretch();
    medio->addLayout(izquierda);

    fraCriterio = new QGroupBox(QStringLiteral("Grupo de edad"), this);
    fraCriterio->setObjectName(QStringLiteral("fraCriterio"));
    auto* vc = new QVBoxLayout(fraCriterio);
    cmbGrupoEdad = listaConNombre(fraCriterio, "cmbGrupoEdad", 24);
    vc->addWidget(cmbGrupoEdad);
    lblGrid = new QLabel(QStringLiteral("Grupos de edad de esquemas adecuados actualizados en esta sesión"), fraCriterio);
    lblGrid->setObjectName(QStringLiteral("lblGrid"));
    lblGrid->setWordWrap(true);
    vc->addWidget(lblGrid);
    grdEdades = new QTableWidget(fraCriterio);
    grdEdades->setObjectName(QStringLiteral("grdEdades"));
    grdEdades->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEdades->setColumnCount(3);
    vc->addWidget(grdEdades, 1);
    medio->addWidget(fraCriterio, 1);
    raiz->addLayout(medio, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    // Shown only while a batch runs, in a room of its own: the window keeps its size.
    reservarLugarBarra(ProgressBar1);
    raiz->addWidget(ProgressBar1);
    auto* botones = new QHBoxLayout;
    cmdActualizar = new QPushButton(QStringLiteral("&Actualizar..."), this);
    cmdActualizar->setObjectName(QStringLiteral("cmdActualizar"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    botones->addStretch();
    botones->addWidget(cmdActualizar);
    botones->addWidget(cmdCerrar);
    raiz->addLayout(botones);

    connect(cmbPais, &QComboBox::currentIndexChanged, this, [this] { cmbPais_Elegido(); });
    connect(cmbDepto, &QComboBox::currentIndexChanged, this, [this] { cmbDepto_Elegido(); });
    connect(cmbMpio, &QComboBox::currentIndexChanged, this, [this] { cmbMpio_Elegido(); });
    // Unlike currentIndexChanged above, activated comes from the user's choice alone, so filling
    // or resetting these two lists from code never reaches their handlers.
    connect(cmbRegimen, &QComboBox::activated, this, [this] { cmbRegimen_Elegido(); });
    connect(cmbAdmin, &QComboBox::activated, this, [this] { cmbAdmin_Elegido(); });
    connect(cmbGrupoEdad, &QComboBox::currentIndexChanged, this, [this] { cmbGrupoEdad_Elegido(); });
    connect(cmdActualizar, &QPushButton::clicked, this, [this] { cmdActualizar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
    periodo_ = new CajasPeriodo(txtAno, txtMes, true);

    for (QGroupBox* f : {fraUbicacion, fraCriterio, fraPeriodo, fraIps})
        f->setEnabled(false);

    // Load.
    LimpiarGrid();
    CargarCombo(QStringLiteral("tblPaises"), QStringLiteral("strCodPais"), QStringLiteral("strNomPais"), cmbPais);
    // Set by hand because the blocked selection below keeps cmbPais_Elegido from doing it, and the
    // department query that follows filters by it.
    mCodPais = gCodPais;
    {
        const QSignalBlocker b(cmbPais);
        elegirCodigo(cmbPais, gCodPais);
    }
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
    CargarCombo(QStringLiteral("tblPrestador"), QStringLiteral("strCodPrestador"), QStringLiteral("strNomPrestador"),
                cmbIps);
    CargarCombo(QStringLiteral("tblTiposUsuario"), QStringLiteral("strCodTipoUsr"), QStringLiteral("strNomTipoUsr"),
                cmbRegimen);
    CargarCombo(QStringLiteral("tblEtnias"), QStringLiteral("strCodEtnia"), QStringLiteral("strNomEtnia"), cmbEtnia);
    CargarCombo(QStringLiteral("tblGruposPoblacionales"), QStringLiteral("strCodGrupoPob"),
                QStringLiteral("strNomGrupoPob"), cmbGrupoPob);
    // No selection is the starting state: an index of -1 is what actualizarResumen reads as no
    // regime, insurer, ethnicity or population group, and what makes it ask for the institution
    // and the age group.
    for (QComboBox* c : {cmbDepto, cmbMpio, cmbIps, cmbRegimen, cmbAdmin, cmbEtnia, cmbGrupoPob, cmbGrupoEdad}) {
        const QSignalBlocker b(c);
        c->setCurrentIndex(-1);
    }
}

frmActualiEdadesEsquemas::~frmActualiEdadesEsquemas() = default;

// Gives 1 to 4, one more than the index in optActuali, and 0 while nothing is picked, as during
// the LimpiarGrid call of the constructor.
int frmActualiEdadesEsquemas::opcion() const
{
    for (int i = 0; i < 4; ++i)
        if (optActuali[i]->isChecked())
            return i + 1;
    return 0;
}

void frmActualiEdadesEsquemas::optActuali_Click(int indice)
{
    // Indices 0 and 1 open the place of residence, 2 and 3 the age group; index 3 alone also opens
    // the period, the institution and the social security lists.
    const bool residencia = indice <= 1, resumen = indice == 3;
    fraUbicacion->setEnabled(residencia);
    fraCriterio->setEnabled(!residencia);
    fraPeriodo->setEnabled(resumen);
    fraIps->setEnabled(resumen);
    fraSegSocial->setEnabled(resumen);
    if (residencia)
        return;
    CargarGruposEdad(resumen ? QStringLiteral("R") : QStringLiteral("H"));
    LimpiarGrid();
    // Comes after LimpiarGrid, which puts the third title back to Adecuados; the new title then
    // needs the widths worked out again.
    grdEdades->setHorizontalHeaderItem(2, new QTableWidgetItem(resumen ? QStringLiteral("Terminados")
                                                                        : QStringLiteral("Adecuados")));
    anchoGrid();
    lblGrid->setVisible(!resumen);
}

void frmActualiEdadesEsquemas::LimpiarGrid()
{
    grdEdades->clearContents();
    // One blank row is kept because the updates write into rowCount() - 1, which must be an
    // existing row.
    grdEdades->setRowCount(1);
    grdEdades->setHorizontalHeaderLabels(
        {QStringLiteral("GrupoEdad"), QStringLiteral("NroUsuarios"), QStringLiteral("Adecuados")});
    // The summary shows no population, so that column is hidden for option 4; the constructor's
    // call finds option 0 and shows it.
    grdEdades->setColumnHidden(1, opcion() == 4);
    anchoGrid();
}

// The columns fit their titles and figures, the group's name taking the room left;
// the grid stays wide enough to show every column it shows without scrolling, so
// that no title or figure is left behind its edge.
void frmActualiEdadesEsquemas::anchoGrid()
{
    static const QList<int> minimos{180, 90, 90};
    AjustarColumnasGrid(grdEdades, minimos, 0);
    // Adds up what a view without scrolling needs: both frame edges, room for a vertical scroll
    // bar, the row header and the visible columns. The minimums alone ask 180 + 90 + 90 = 360 for
    // the columns, or 270 with NroUsuarios hidden.
    int ancho = 2 * grdEdades->frameWidth() +
                grdEdades->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdEdades);
    if (!grdEdades->verticalHeader()->isHidden())
        ancho += grdEdades->verticalHeader()->sizeHint().width();
    // Each visible column counts with the largest of its minimum, its cells and its title. The
    // cast is there because QTableView declares sizeHintForColumn protected while
    // QAbstractItemView has it public.
    for (int c = 0; c < grdEdades->columnCount(); ++c)
        if (!grdEdades->isColumnHidden(c))
            ancho += std::max({int(minimos.value(c)), static_cast<QAbstractItemView*>(grdEdades)->sizeHintForColumn(c),
                               grdEdades->horizontalHeader()->sectionSizeHint(c)});
    grdEdades->setMinimumWidth(ancho);
}

void frmActualiEdadesEsquemas::CargarGruposEdad(const QString& tipo)
{
    // clear() and the first addItem change the current index (Qt selects the first item put into
    // an empty list), and each change would run cmbGrupoEdad_Elegido.
    const QSignalBlocker b(cmbGrupoEdad);
    cmbGrupoEdad->clear();
    // A column name cannot be bound as a parameter, so it is joined into the text; it is one of
    // two fixed names, and a tipo other than H gives logResumen.
    const QString bandera = tipo == QLatin1String("H") ? QStringLiteral("logHistoria") : QStringLiteral("logResumen");
    bool ok = true;
    // A group may have several schedule rows; the GROUP BY leaves one line for each group, which
    // becomes one item with the name as text and the code as data.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT g.strCodGrupoEdad, g.strNomGrupoEdad FROM tblEsquemasTer e INNER JOIN tblGruposEdad_Todos g"
                       " ON e.strCodGrupoEdad = g.strCodGrupoEdad WHERE e.") +
            bandera +
            QStringLiteral(" = TRUE GROUP BY g.strCodGrupoEdad, g.strNomGrupoEdad, g.intEdadIni, g.intEdadFin,"
                           " g.strGenero, g.strEmbarazadas, g.strMediEdad_I, g.strMediEdad_F"
                           " ORDER BY g.strNomGrupoEdad"),
        {}, &ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmActualizarEdadesEsquemas(CargarGrupoEdad)"));
        return;
    }
    for (const Fila& f : filas)
        cmbGrupoEdad->addItem(f.texto(u"strNomGrupoEdad"), f.texto(u"strCodGrupoEdad"));
    // Undoes the selection Qt made on the first item. The handler is blocked, so the code has to
    // be cleared here too, or it would still name a group chosen from the old list.
    cmbGrupoEdad->setCurrentIndex(-1);
    mCodGrupoEdad.clear();
}

void frmActualiEdadesEsquemas::cmbPais_Elegido()
{
    if (cmbPais->currentIndex() < 0)
        return;
    mCodPais = cmbPais->currentData().toString();
    CargarComboWHERE(QStringLiteral("tblDeptos"), {{QStringLiteral("strCodPais"), mCodPais}},
                     QStringLiteral("strNomDepto"), QStringLiteral("strCodDepto"), cmbDepto);
    // The municipalities belong to a department, so the old list is emptied and stays so until a
    // department is chosen.
    const QSignalBlocker b(cmbMpio);
    cmbMpio->clear();
}

void frmActualiEdadesEsquemas::cmbDepto_Elegido()
{
    if (cmbDepto->currentIndex() < 0)
        return;
    mCodRegion.clear();
    // Looked up by the shown name within the country, and before the municipalities are loaded, as
    // their query filters by the new code.
    mCodDepto = TraerCodigoDeptoActual(mCodPais, mCodRegion, cmbDepto->currentText());
    CargarComboWHERE(QStringLiteral("tblMpios"),
                     {{QStringLiteral("strCodPais"), mCodPais}, {QStringLiteral("strCodDepto"), mCodDepto}},
                     QStringLiteral("strNomMpio"), QStringLiteral("strCodMpio"), cmbMpio);
    const QSignalBlocker b(cmbMpio);
    cmbMpio->setCurrentIndex(-1);
}

void frmActualiEdadesEsquemas::cmbMpio_Elegido()
{
    if (cmbMpio->currentIndex() < 0)
        return;
    mCodSubReg.clear();
    mCodMpio = TraerCodigoMpioActual(mCodSubReg, mCodPais, mCodDepto, cmbMpio->currentText());
}

void frmActualiEdadesEsquemas::cmbRegimen_Elegido()
{
    if (cmbRegimen->currentIndex() < 0)
        return;
    CargarEPS_SegunRegimen(mCodPais, cmbRegimen->currentData().toString(), cmbAdmin);
    const QSignalBlocker b(cmbAdmin);
    cmbAdmin->setCurrentIndex(-1);
    // Reloading the groups drops the age group chosen so far, so the user has to pick it again
    // after a change of regime or insurer.
    CargarGruposEdad(QStringLiteral("R"));
}

void frmActualiEdadesEsquemas::cmbAdmin_Elegido()
{
    if (cmbAdmin->currentIndex() >= 0)
        CargarGruposEdad(QStringLiteral("R"));
}

void frmActualiEdadesEsquemas::cmbGrupoEdad_Elegido()
{
    if (cmbGrupoEdad->currentIndex() < 0) {
        mCodGrupoEdad.clear();
        return;
    }
    mCodGrupoEdad = cmbGrupoEdad->currentData().toString();
    // The current age-group globals, as the other windows of the summaries read them.
    gEdadIniGrupo = QStringLiteral("0");
    gEdadFinGrupo = QStringLiteral("0");
    gEdadIniVar.clear();
    gEdadFinVar.clear();
    int ini = 0, fin = 0;
    QString uI, uF;
    TraerEdadIniYFin(cmbGrupoEdad->currentText(), ini, fin, uI, uF);
}

void frmActualiEdadesEsquemas::cmdActualizar_Click()
{
    switch (opcion()) {
    case 1:
        actualizarEdades();
        break;
    case 2:
        actualizarEmbarazos();
        break;
    case 3:
        verificarEsquemas();
        break;
    case 4:
        actualizarResumen();
        break;
    default:
        MsgBox(QStringLiteral("Debe seleccionar una opción"), Icono::Critico);
    }
}

// Stamps the current year and month in every row of tblEntornoSis. It reports its own failure, so
// the age and pregnancy updates just stop when it gives false, without a success message or a log
// entry.
bool frmActualiEdadesEsquemas::marcarActualizacion()
{
    const QDate hoy = QDate::currentDate();
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblEntornoSis SET intAñoUltimaAct = ?, intMesUltimaAct = ?"),
                            {hoy.year(), hoy.month()})) {
        Mostrar_Error(kUbicacionBoton);
        return false;
    }
    return true;
}

void frmActualiEdadesEsquemas::actualizarEdades()
{
    // A global flag, cleared first so that a failure left from an earlier run is not taken for one
    // of this run.
    gHuboErrorProceso = false;
    AvisosModulo avisos;
    // The bar goes before the run's messages, which wait on the user, a failure the
    // job reports and keeps for its end too: the job's own last act hides it (a run
    // with no birth date to count ends with it moving without a count).
    const bool hecho = TrabajoLargoConFinal(ocultarAlFinal(ProgressBar1), [&, avance = avanceEnBarra(ProgressBar1)] {
        // The job's note is gathered, not shown from inside it; MostrarAvisos brings it out once
        // the job has ended and the bar is gone.
        QString aviso;
        const bool ok = ModUsrVacunacion::ActualizarEdades(avance, QStringLiteral("tblUsuarios"), mCodPais, mCodDepto,
                                                           mCodMpio, QDate::currentDate(), {}, &aviso);
        if (!aviso.isEmpty())
            avisos.informar(aviso, Icono::Informacion);
        return ok;
    });
    MostrarAvisos(avisos);
    // A run counts as failed if the job returns false or the flag was raised while it ran, so both
    // are looked at.
    if (!hecho || gHuboErrorProceso) {
        MsgBox(QStringLiteral("No fué posible actualizar edades totalmente"), Icono::Critico);
        return;
    }
    // The ages are already written at this point; a failed stamp leaves them updated and skips the
    // success box and the log entry.
    if (!marcarActualizacion())
        return;
    MsgBox(QStringLiteral("Actualización de edades exitosa"), Icono::Informacion);
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ACTUALIZÓ EDADES "));
}

void frmActualiEdadesEsquemas::actualizarEmbarazos()
{
    if (MsgBox(QStringLiteral("Es necesario que haya actualizado edades previamente. ¿ continuar de todas maneras  ?"),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    gHuboErrorProceso = false;
    const bool ok = TrabajoLargoConFinal(ocultarAlFinal(ProgressBar1), [&, avance = avanceEnBarra(ProgressBar1)] {
        return ModUsrVacunacion::ActualizarEmbarazos(avance, QStringLiteral("tblUsuarios"), mCodPais, mCodDepto,
                                                     mCodMpio);
    });
    // The order of the tests matters: the stamp is written only when the job and the flag both
    // show no failure.
    if (!ok || gHuboErrorProceso || !marcarActualizacion())
        return;
    MsgBox(QStringLiteral("Actualización de embarazos exitosa"), Icono::Informacion);
    AdicionarTransaccion_Usr(gNombreUsuario, QStringLiteral("ACTUALIZÓ EMBARAZOS "));
}

// fila must be a row the grid already has, since QTableWidget ignores setItem outside its range.
// The grid takes ownership of the new items and deletes those they replace.
void frmActualiEdadesEsquemas::escribirFila(int fila, const QString& grupo, const QString& poblacion,
                                            const QString& completos)
{
    const QString textos[3] = {grupo, poblacion, completos};
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        // Figures as the program's other grids set them: to the right, in the row's middle.
        item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        grdEdades->setItem(fila, c, item);
    }
    anchoGrid();
}

void frmActualiEdadesEsquemas::quitarGrupoElegido()
{
    // removeItem moves the selection to a neighbour, which would otherwise be taken as the user's
    // choice. With the handler blocked, mCodGrupoEdad keeps the removed group's code, so the
    // updates test the list's text before they use it.
    const QSignalBlocker b(cmbGrupoEdad);
    cmbGrupoEdad->removeItem(cmbGrupoEdad->currentIndex());
    cmbGrupoEdad->setCurrentIndex(-1);
}

void frmActualiEdadesEsquemas::verificarEsquemas()
{
    if (MsgBox(QStringLiteral("¿Es necesario que haya actualizado edades y embarazos previamente. ¿ Desea continuar ?"),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    // An empty list text means every group. Declining puts the focus on the list so that one can
    // be chosen.
    if (cmbGrupoEdad->currentText().isEmpty()) {
        if (MsgBox(QStringLiteral("No ha seleccionado un grupo de edad especifico, así el sistema actualizará los "
                                  "esquemas adecuados de todos los usuarios, lo cual puede hacer mas lento el proceso. "
                                  "¿ desea actualizar los esquemas adecuados de todos los usuarios ?"),
                   Icono::Ninguno, Botones::SiNo) != Respuesta::Si) {
            cmbGrupoEdad->setFocus();
            return;
        }
        LimpiarGrid();
        // The code may still be that of a group just finished and removed; left in place it would
        // turn the run over all groups into a run over that one.
        mCodGrupoEdad.clear();
        gEdadIniGrupo = QStringLiteral("0");
        gEdadFinGrupo = QStringLiteral("0");
    }
    ModCorrecciones::ResultadoVerificacion r;
    AvisosModulo avisos;
    // The main window's message label (none yet when the run comes from the login)
    // is down before any box of the run: a failure's box, which the long job keeps
    // until it has ended, comes out before TrabajoLargo returns. The bar goes as the
    // job's own last act, before that box.
    OcultarMensajesPrincipal();
    const bool ok = TrabajoLargoConFinal(ocultarAlFinal(ProgressBar1), [&, avance = avanceEnBarra(ProgressBar1)] {
        return ModCorrecciones::Verificar_Esquemas_Completos(mCodGrupoEdad, avance, mCodPais, mCodDepto, mCodMpio, r,
                                                             avisos);
    });
    // The end of the run hides the label again, then says what the run met.
    OcultarMensajesPrincipal();
    MostrarAvisos(avisos);
    mPoblacion = r.poblacion;
    mCompletos = r.completos;
    // One group was asked for: a failed run writes no row and leaves the group in the list, where
    // it can be run again.
    if (!mCodGrupoEdad.isEmpty()) {
        if (!ok)
            return;
        escribirFila(grdEdades->rowCount() - 1, cmbGrupoEdad->currentText(), QString::number(mPoblacion),
                     QString::number(mCompletos));
        quitarGrupoElegido();
        return;
    }
    // Each group fills the last row and adds a blank one for the next. Three groups take the
    // single row left by LimpiarGrid to 4 rows, and the step after the loop drops the spare one;
    // with no groups the blank row stays.
    for (const ModCorrecciones::GrupoVerificado& g : r.grupos) {
        escribirFila(grdEdades->rowCount() - 1, g.nombre, QString::number(g.poblacion), QString::number(g.completos));
        grdEdades->setRowCount(grdEdades->rowCount() + 1);
    }
    if (!r.grupos.isEmpty())
        grdEdades->setRowCount(grdEdades->rowCount() - 1);
}

void frmActualiEdadesEsquemas::actualizarResumen()
{
    // Regime, insurer, ethnicity and population group are left out of the check, as they are
    // optional filters.
    if (!RequeridosCompletos({
            {txtAno, txtAno->text().isEmpty(), QStringLiteral("Debe registrar el año")},
            {txtMes, txtMes->text().isEmpty(), QStringLiteral("Debe registrar el mes")},
            {cmbIps, cmbIps->currentText().isEmpty(), QStringLiteral("Debe seleccionar la Institución Prestadora")},
            {cmbGrupoEdad, cmbGrupoEdad->currentText().isEmpty(), QStringLiteral("Debe seleccionar el grupo de edad")},
        }))
        return;
    // The period's own checks, also when the boxes never lost the focus.
    if (!periodo_->comprobar())
        return;
    if (MsgBox(QStringLiteral("¿ Está seguro de actualizar el resumen de esquemas terminados del Año, Mes y Grupo de "
                              "edad seleccionados ?"),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    ModCorrecciones::PeticionResumenEsqTer p;
    p.ips = cmbIps->currentData().toString();
    // Codes come from the item data; with nothing selected the text filters go empty and the
    // numeric ones 0.
    p.regimen = cmbRegimen->currentIndex() >= 0 ? cmbRegimen->currentData().toString() : QString();
    p.eps = cmbAdmin->currentIndex() >= 0 ? cmbAdmin->currentData().toString() : QString();
    // A list left empty stands for any ethnicity or population group.
    p.etnia = cmbEtnia->currentIndex() >= 0 ? cmbEtnia->currentData().toInt() : 0;
    p.grupoPob = cmbGrupoPob->currentIndex() >= 0 ? cmbGrupoPob->currentData().toInt() : 0;
    p.grupo = mCodGrupoEdad;
    p.ano = txtAno->text();
    p.mes = txtMes->text();
    // Kept now because quitarGrupoElegido empties the list's text, and the log entry at the end
    // still needs the name.
    const QString nombreGrupo = cmbGrupoEdad->currentText();
    // Zeroed so that the grid does not repeat the count of an earlier run if the job ends before
    // setting it.
    mCompletos = 0;
    // The bar goes as the job's own last act, before a failure's box the job keeps
    // for its end and before what the run hands back.
    AvisosModulo avisos;
    const ModCorrecciones::ResultadoResumen r =
        TrabajoLargoConFinal(ocultarAlFinal(ProgressBar1), [&, avance = avanceEnBarra(ProgressBar1)] {
            return ModCorrecciones::Actualizar_ResumenEsqTer(p, mCompletos, avisos, avance);
        });
    MostrarAvisos(avisos);
    // The population goes empty since its column is hidden for this option; the row added next
    // gives the following summary a line of its own.
    escribirFila(grdEdades->rowCount() - 1, nombreGrupo, QString(), QString::number(mCompletos));
    grdEdades->setRowCount(grdEdades->rowCount() + 1);
    quitarGrupoElegido();
    if (r != ModCorrecciones::ResultadoResumen::Hecho)
        return;
    MsgBox(QStringLiteral("Actualización exitosa"), Icono::Informacion);
    AdicionarTransaccion_Usr(gNombreUsuario,
                             QStringLiteral("ACTUALIZO RESUMEN ESQUEMAS TERMINADOS DEL GRUPO DE EDAD ") + nombreGrupo);
}

}  // namespace vk
