/*
 * Takes one annex file from choice to result: the import click asks its questions, counts the
 * lines, runs the import as a long job and then refills the institution list. The count travels to
 * the import inside the request, so counting has to come first. The job's notices reach the window
 * through enInterfaz, while the message boxes are shown from the click itself. Consulting and
 * printing both narrow the rejected rows by the institution name chosen in the list. The click
 * first hides the result area and disables both buttons, and they come back once an import has
 * succeeded.
 */
#include "frmImportarAnexo2.h"

#include "AyudasVentana.h"
#include "AyudasVentanasVacunas.h"
#include "Conexion.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "ImpresionCatalogos.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "reportes/SeleccionReporte.h"
#include "ui_frmImportarAnexo2.h"
#include "TrabajoLargo.h"

#include <QElapsedTimer>
#include <QTableWidget>

namespace vk {

using namespace ModImportacion;

namespace {

// Makes the place text that Mostrar_Error receives: "cmdImportar" becomes
// "frmImportarAnexo2(cmdImportar)". The argument is read as Latin-1, so procedure names have to
// stay plain ASCII.
QString ubicacion(const char* procedimiento)
{
    return QStringLiteral("frmImportarAnexo2(%1)").arg(QLatin1String(procedimiento));
}

// The caption to return to after a run, since the progress notices overwrite it; both the failed
// and the finished path put it back.
const QString kTitulo = QStringLiteral("Importar Anexo técnico #2");

}  // namespace

const QString& frmImportarAnexo2::filtroArchivo()
{
    // The double semicolon separates one filter from the next in Qt's notation; a single one would
    // not split them.
    static const QString f = QStringLiteral(
        "Archivos de texto(*.txt);;Todos los archivos(*.*);;CSV(delimitado tabulación)(*.csv)");
    return f;
}

const QString& frmImportarAnexo2::requisitos()
{
    // Joined with line breaks into one question: the empty string gives the blank line before the
    // last sentence, which is the one the Yes/No box answers.
    static const QString r = QStringList{
        QStringLiteral("Los archivos a importar deben cumplir los siguientes requisitos:"),
        QStringLiteral("Estructura correcta del anexo técnico #2."),
        QStringLiteral("Los datos deben esar separados con tabulador, "),
        QStringLiteral("Las fechas deben tener formato dd-mm-aaaa,"),
        QStringLiteral("Los tamaños de los numeros de documento deben cumplir con la norma, segun el tipo de "
                       "Documento,"),
        QStringLiteral("Los Nombres y Apellidos no deben contener varias palabras."),
        QString(),
        QStringLiteral("El archivo plano que va a importar cumple con estos requisitos ?")}
                                 .join(QLatin1Char('\n'));
    return r;
}

frmImportarAnexo2::frmImportarAnexo2(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmImportarAnexo2>())
{
    ui->setupUi(this);
    // With this policy the list's width hint comes from the 50 characters set below and not from
    // its longest item, so a long institution name cannot widen the window.
    ui->cmbIPS->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui->cmbIPS->setMinimumContentsLength(50);
    // The column order is that of the SELECT in cmdConsultar_Click, which copies field k into
    // column k; a change in one needs the same change in the other.
    prepararGrid(ui->grdDatos, {{QStringLiteral("Institucion"), 3500},
                                {QStringLiteral("TipoDoc"), 1500},
                                {QStringLiteral("NumDoc"), 1500},
                                {QStringLiteral("EDAD"), 1000},
                                {QStringLiteral("TIPOEDAD"), 500},
                                {QStringLiteral("DescripcionInconsistencia"), 10000}});
    // The clicked signal comes from the user's click, not from setChecked, so a choice made by
    // code would not enable or disable the action frame.
    connect(ui->optOpcionEnvio_0, &QRadioButton::clicked, this, [this] { optOpcionEnvio_Click(0); });
    connect(ui->optOpcionEnvio_1, &QRadioButton::clicked, this, [this] { optOpcionEnvio_Click(1); });
    connect(ui->cmdImportar, &QPushButton::clicked, this, &frmImportarAnexo2::cmdImportar_Click);
    connect(ui->cmdConsultar, &QPushButton::clicked, this, &frmImportarAnexo2::cmdConsultar_Click);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, &frmImportarAnexo2::cmdImprimir_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmImportarAnexo2::cmdCerrar_Click);

    // Load: the action frame waits for "Parcial"; the result area is hidden.
    ui->fraReemplazoUsrs->setEnabled(false);
    ui->fraIPS->setVisible(false);
    ui->fraRechazados->setVisible(false);
    ui->ProgressBar1->setVisible(false);
    // The bar shows only while a run lasts: the window keeps its room, and its
    // size, meanwhile.
    reservarLugarBarra(ui->ProgressBar1);
    // Both buttons wait for a finished import.
    ui->cmdConsultar->setEnabled(false);
    ui->cmdImprimir->setEnabled(false);
    ajustarAltura();
}

frmImportarAnexo2::~frmImportarAnexo2() = default;

// Has to be called after the frames have been shown or hidden, because the size is worked out from
// their state at that moment.
void frmImportarAnexo2::ajustarAltura()
{
    // Makes the layout take in the frames just shown or hidden; otherwise sizeHint could still
    // answer for the earlier state.
    layout()->activate();
    // isHidden looks at the frame's own flag, so the test also holds in the constructor, where
    // isVisible would be false for everything. With the list shown, a 700 x 400 window grows to
    // 900 x 560 and one of 1000 x 600 stays as it is; without it the width is kept and the height
    // follows the hint.
    if (!ui->fraRechazados->isHidden())
        resize(qMax(width(), 900), qMax(height(), 560));
    else
        resize(width(), sizeHint().height());
}

void frmImportarAnexo2::optOpcionEnvio_Click(int indice) { ui->fraReemplazoUsrs->setEnabled(indice == 1); }

void frmImportarAnexo2::LimpiarGrid_rechazos()
{
    ui->grdDatos->setRowCount(0);
    dejarFilaVacia(ui->grdDatos);
}

void frmImportarAnexo2::cmdImportar_Click()
{
    // Reset before the first question, so that an import given up halfway does not leave the
    // previous result on show.
    ui->fraIPS->setVisible(false);
    ui->fraRechazados->setVisible(false);
    ui->cmdConsultar->setEnabled(false);
    ui->cmdImprimir->setEnabled(false);
    LimpiarGrid_rechazos();

    AccionAnexo2 accion;
    if (ui->optOpcion_0->isChecked())
        accion = AccionAnexo2::Complementar;
    else if (ui->optOpcion_1->isChecked())
        accion = AccionAnexo2::Reemplazar;
    else if (ui->optOpcion_2->isChecked())
        accion = AccionAnexo2::Rechazar;
    else {
        MsgBox(QStringLiteral("Debe seleccionar la opcion"), Icono::Critico);
        return;
    }
    // Anything other than a Yes, closing the box included, ends the click here with nothing read.
    if (MsgBox(requisitos(), Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;
    const QString ruta = servicioDialogos().abrirArchivo(
        this, QStringLiteral("Seleccione el archivo plano con la estructura del Anexo técnico #2 "),
        rutaInicialDialogo(QString()), filtroArchivo());
    // An empty path means the dialog was cancelled; the folder is remembered only after a real
    // choice.
    if (ruta.isEmpty())
        return;
    recordarCarpetaDialogo(ruta);

    PeticionImportacionAnexo2 p;
    p.ruta = ruta;
    p.total = ui->optOpcionEnvio_0->isChecked();
    p.accion = accion;
    // The count is written into the request itself, which the import receives later. The capture
    // by reference holds because TrabajoLargo hands back the job's result before this function
    // goes on.
    const bool contado = TrabajoLargo([&] { return ContarArchivoAnexo2(ruta, p.conteo); });
    if (!contado) {
        Mostrar_Error(ubicacion("cmdImportar"));
        return;
    }
    // The clearing itself waits until the count is confirmed.
    if (p.total)
        MsgBox(QStringLiteral("Se eliminarán todos los registros existentes de la IPS que reporta"),
               Icono::Informacion);
    else
        MsgBox(QStringLiteral("No se eliminarán los registros existentes de la IPS que reporta, para ellos se "
                              "realizará la acción indicada(Complementar, reemplazar o rechazar)."),
               Icono::Informacion);
    if (p.conteo.lineas == 0) {
        MsgBox(QStringLiteral("El archivo texto que se está intentando importar no contiene registros"), Icono::Critico);
        return;
    }
    // The limit applies only when the connection is not to a server, and a file with exactly
    // kMaxLineasEscritorio lines still passes.
    if (!gConexion.esServidor() && p.conteo.lineas > kMaxLineasEscritorio) {
        MsgBox(QStringLiteral("El archivo que intenta importar contiene demasiados registros, se recomienda importar "
                              "maximo 400.000 registros"),
               Icono::Critico);
        return;
    }
    if (MsgBox(QStringLiteral("Se importarán ") + QString::number(p.conteo.lineas) +
                   QStringLiteral(" registros del archivo plano. Está seguro de iniciar ?"),
               Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return;

    // The clearing of a full send and the reading of the persons already staged,
    // before the first line, have no count: the lines read do.
    Progreso progreso(ui->ProgressBar1);
    progreso.sinCuenta();
    setWindowTitle(QStringLiteral("Por favor Espere..."));
    AvisosImportacion avisos;
    // The import reports from the long job's worker; the window shows each line read
    // at its next turn, the first and the last ones and, in between, one every 50 ms
    // at most (a title per line would flood it).
    QElapsedTimer desdeTitulo;
    desdeTitulo.start();
    const qint64 totalLineas = p.conteo.lineas;
    // The notices capture locals by reference, which holds because avisos and the job both end
    // within this function.
    avisos.alLeer = [&, totalLineas](qint64 n) {
        // The first line read turns the uncounted bar into a counted one. The bar counts in int,
        // so a larger total is capped at the int maximum.
        if (n == 1)
            progreso.iniciar(int(qMin<qint64>(totalLineas, std::numeric_limits<int>::max())));
        // Line n is only being read, so n - 1 are done: with 200 lines the bar stands at 0 on the
        // first and at 199 on the last.
        progreso.fijar(int(n - 1));
        if (n != 1 && n != totalLineas && desdeTitulo.elapsed() < 50)
            return;
        desdeTitulo.restart();
        enInterfaz([this, n] { setWindowTitle(QStringLiteral("Leyendo el registro # ") + QString::number(n)); });
    };
    // The checks of the lines read are a few statements over all of them, with no
    // count: the bar moves without one (and changes before the caption does).
    avisos.alVerificar = [&] {
        progreso.sinCuenta();
        enInterfaz([this] {
            setWindowTitle(QStringLiteral("Verificando inconsistencias en los registros leídos. Por favor espere..."));
        });
    };
    const bool hecho = TrabajoLargo([&] { return ImportarAnexo2(p, resultado_, avisos); });
    ui->ProgressBar1->setVisible(false);
    if (!hecho) {
        // The whole import was rolled back before anything is shown.
        setWindowTitle(kTitulo);
        // The import's own record of where it failed is used here, more exact than the name of
        // this click.
        Mostrar_Error(UbicacionFalloAnexo2());
        return;
    }
    ui->fraIPS->setVisible(true);
    ui->cmdConsultar->setEnabled(true);
    ui->cmdImprimir->setEnabled(true);
    ajustarAltura();
    MsgBox(QStringLiteral("Importación finalizada"), Icono::Informacion);
    if (MsgBox(QStringLiteral("¿Desea consultar los registros rechazados ?"), Icono::Ninguno, Botones::SiNo,
               QStringLiteral("Importante")) == Respuesta::Si)
        cmdConsultar_Click();
    else
        MsgBox(QStringLiteral("Si no consulta los registros rechazados ahora y los imprime. Luego no tendra acceso a "
                              "ellos"),
               Icono::Informacion);
    setWindowTitle(kTitulo);
    // The list is filled again, not added to: each name once.
    const QString elegida = ui->cmbIPS->currentText();
    ui->cmbIPS->clear();
    QStringList nombres;
    const bool leidas = IPS_Importadas(nombres);
    // Names read before a failure are still listed; the error is told afterwards.
    ui->cmbIPS->addItems(nombres);
    if (!leidas) {
        Mostrar_Error(UbicacionFalloAnexo2());
        return;
    }
    ui->cmbIPS->model()->sort(0);
    // Looked up after sorting, since sorting moves the positions. If the name is no longer there
    // findText gives -1, which leaves nothing chosen instead of the first name.
    ui->cmbIPS->setCurrentIndex(ui->cmbIPS->findText(elegida));
}

void frmImportarAnexo2::cmdConsultar_Click()
{
    ui->fraRechazados->setVisible(false);
    const QString ips = ui->cmbIPS->currentText();
    if (ips.isEmpty()) {
        MsgBox(QStringLiteral("Debe seleccionar la IPS responsable de la información importada"), Icono::Critico);
        ui->cmbIPS->setFocus();
        return;
    }
    bool ok = true;
    // Bound to the user as well as to the institution, so rows rejected in another login's import
    // do not appear.
    const Filas filas = gConexion.consultar(
        QStringLiteral("SELECT NombreIps AS Institucion, TipoDocVacunado AS TipoDoc, NumDocVacunado AS NumDoc, EDAD, "
                       "TIPOEDAD, DescripcionError AS DescripcionInconsistencia FROM AnexoTecnico_2_Err_import "
                       "WHERE STRGUI = ? AND NombreIps = ?"),
        {gUsuario, ips}, &ok);
    // ok tells a failed query from one that found nothing; both give no rows but call for
    // different messages.
    if (!ok) {
        Mostrar_Error(ubicacion("cmdConsultar_Click"));
        return;
    }
    if (filas.isEmpty()) {
        MsgBox(QStringLiteral("No existen registros rechazados para la IPS seleccionada"), Icono::Critico);
        return;
    }
    ui->cmdImprimir->setEnabled(true);
    ui->fraRechazados->setTitle(QStringLiteral("Registros rechazados de la IPS seleccionada... ") +
                                QString::number(filas.size()));
    ui->fraRechazados->setVisible(true);
    ajustarAltura();
    LimpiarGrid_rechazos();
    // Sized before filling, so each record has its row when ponerCelda writes to it.
    ui->grdDatos->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i)
        for (int k = 0; k < 6; ++k)
            ponerCelda(ui->grdDatos, i, k, filas[i].texto(k));
    AjustarColumnasGrid(ui->grdDatos);
}

void frmImportarAnexo2::cmdImprimir_Click()
{
    using namespace reportes;
    prepararInforme(crpInforme_, QStringLiteral("rpRechazados_Anexo2_import.rpt"));
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadControles, true);
    crpInforme_.fijarPropiedad(ControlReporte::kPropiedadEstadoVentana, 2);
    // The rows of the listing: the user's (the report's own condition) of the chosen institution.
    const QString ips = ui->cmbIPS->currentText();
    // With no institution chosen nothing is added, and the listing keeps just the condition the
    // report already has.
    if (!ips.isEmpty())
        crpInforme_.seleccion().agregar(
            igual(campo(QStringLiteral("AnexoTecnico_2_Err_import"), QStringLiteral("NombreIps")), texto(ips)),
            QStringLiteral(" AND "));
    if (!crpInforme_.ejecutar(ControlReporte::kAccionVistaPrevia, this))
        Mostrar_Error(ubicacion("cmdImprimir_click"));
}

void frmImportarAnexo2::cmdCerrar_Click() { reject(); }

}  // namespace vk
