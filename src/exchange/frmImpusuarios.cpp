/*
 * Loads plain text files into the table named by the global gTablaImpExp, which the openers set
 * before the dialog exists and the option buttons change. Form_Load shapes one dialog for many
 * kinds of file by showing the frames that table needs. The import click turns the table into a
 * destination, reads the file and runs ImportarLineas as a long job, with the dialog itself
 * receiving the progress. It then looks at the outcome in order: wrong structure, failure, result
 * and rejected lines. The openers at the end show the dialog through a replaceable presenter or,
 * without one, modally.
 */
#include "frmImpusuarios.h"

#include "AbridorAuditoria.h"
#include "AyudasVentana.h"
#include "Conexion.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mantenimiento.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "TrabajoLargo.h"
#include "VentanasLote.h"
#include "frmRechazados.h"
#include "frmUsuarios.h"
#include "ui_frmImpusuarios.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>

namespace vk {

using namespace ModImportacionTablas;

namespace {

// The run's title updates: only the last one waiting is shown.
const char kClaveTitulo = 0;

// One table name and the words shown for it. Form_Load reads the name as Latin-1 and the words as
// UTF-8, so accents are possible only in the second.
struct Etiqueta {
    const char* tabla;
    const char* texto;
};
// Searched by exact name when the window opens; a table without an entry keeps the label text of
// the form's design.
const Etiqueta kEtiquetas[] = {
    {"tblUsuarios_import", "USUARIOS."},
    {"tblUsuarios_Resp", "RESPONSABLES DE USUARIOS."},
    {"tblHistoria_Vac_import", "HISTORIAS."},
    {"tblResumenVacXVac_import", "RESUMENES MENSUALES."},
    {"tblAreas", "AREAS."},
    {"tblLocalidades", "LOCALIDADES."},
    {"tblPoblacion", "POBLACION."},
    {"tblProgramacion", "PROGRAMACION."},
    {"tblcaractpais", "PUNTOS PAISES."},
    {"tblcaractreg", "PUNTOS REGIONES."},
    {"tblcaractdepto", "PUNTOS DEPARTAMENTOS."},
    {"tblcaractsubreg", "PUNTOS SUBREGIONES."},
    {"tblcaractmpio", "PUNTOS MUNICIPIOS."},
    {"tblcaractlocali", "PUNTOS LOCALIDADES."},
    {"tblcaractarea", "PUNTOS AREAS."},
    {"tblEquiFrio", "EQUIPOS RED DE FRIO."},
    {"tblmeditempint", "TEMPERATURAS."},
    {"tblPrestador", "IPS."},
    {"tblCoberturas_Prog", "SERIES CRONOLOGICAS."},
    {"tblKardeencabeinst", "ENCABEZADOS INSUMOS."},
    {"tblKardMoviInst", "MOVIMIENTO INSUMOS."},
    {"tblProcesos", "PROCESOS."},
    {"tblProcesosXPerfil", "PROCESOS x PERFIL."},
    {"tblEntidadesAdmin", "ADMINISTRADORAS."},
    {"tblRegimenXEPS", "REGIMENES."},
};

// Indexed by the number of the option button, so the order must follow optImportar_0 to
// optImportar_3: button 2, for example, gives tblResumen_MoviXJer_import.
const char* const kResumenes[] = {"tblResumenVacXVac_import", "tblResumen_MoviXBiol_import",
                                  "tblResumen_MoviXJer_import", "tblResumen_EsqTer_import"};

// The run's own box after a failure, in the words of how it ended.
void MostrarFalloImportacion(Interrupcion como)
{
    switch (como) {
    case Interrupcion::Cancelada:
        // The cancel undid the run's one transaction whole.
        MsgBox(QStringLiteral("El proceso de importación fue cancelado: no se importó ningún registro."),
               Icono::Exclamacion);
        return;
    case Interrupcion::SinSaber:
        // Its COMMIT may have been done: the same file again would meet its own rows.
        MsgBox(QStringLiteral("No se sabe si el proceso de importación fue realizado: se perdió la conexión con el "
                              "servidor antes de conocer su respuesta. Revise si la información del archivo quedó "
                              "en la base de datos antes de intentarlo de nuevo."),
               Icono::Exclamacion);
        return;
    // These two leave the switch and share the general message below, which may invite a new try
    // because neither is the doubtful case above.
    case Interrupcion::Perdida:
    case Interrupcion::Ninguna: break;
    }
    MsgBox(QStringLiteral("El proceso de importación NO fue realizado exitosamente. Intente de nuevo."),
           Icono::Critico);
}

}  // namespace

frmImpusuarios::frmImpusuarios(QWidget* padre) : QDialog(padre), ui(std::make_unique<Ui::frmImpusuarios>())
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    // A fixed dialog as tall as what it shows needs: its sentences wrap to the
    // window's width (a window's least size leaves that out), and the frames of each
    // kind of file come and go.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(ui->optUsrHis_0, &QRadioButton::clicked, this, [this] { optUsrHis_Click(0); });
    connect(ui->optUsrHis_1, &QRadioButton::clicked, this, [this] { optUsrHis_Click(1); });
    const QList<QRadioButton*> resumenes{ui->optImportar_0, ui->optImportar_1, ui->optImportar_2, ui->optImportar_3};
    // The index is captured by value, since i is gone by the time a button is clicked.
    for (int i = 0; i < resumenes.size(); ++i)
        connect(resumenes[i], &QRadioButton::clicked, this, [this, i] { optImportar_Click(i); });
    connect(ui->cmdImport, &QPushButton::clicked, this, &frmImpusuarios::cmdImport_Click);
    connect(ui->cmdAuditoria, &QPushButton::clicked, this, &frmImpusuarios::cmdAuditoria_Click);
    connect(ui->cmdCerrar, &QPushButton::clicked, this, &frmImpusuarios::cmdCerrar_Click);
    // The filter gives both boxes their key check, their checks on leaving and the jump to the
    // next control.
    ui->txtAno->installEventFilter(this);
    ui->txtMes->installEventFilter(this);
    // Everything optional is hidden first and Form_Load, called last, shows what the table needs;
    // the other way round its choices would be undone.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->fraOpcionUsrHis, ui->fraReemplazoUsrs, ui->fraHis,
                                                      ui->fraOPciones, ui->fraPeriodo, ui->cmdAuditoria,
                                                      ui->lblSombra, ui->txtTextFile, ui->ProgressBar1})
        w->setVisible(false);
    // The bar shows only while a run lasts: the window keeps its room, and its size,
    // meanwhile.
    reservarLugarBarra(ui->ProgressBar1);
    // Made once, here in the window's thread, and handed out later by avanceBarra().
    avanceBarra_ = avanceEnBarra(ui->ProgressBar1);
    // setChecked does not emit clicked, so these defaults do not run the click slots and
    // gTablaImpExp keeps the table the opener chose.
    ui->optUsrHis_0->setChecked(true);
    ui->optReemplazar_0->setChecked(true);
    ui->optHis_0->setChecked(true);
    ui->optImportar_0->setChecked(true);
    Form_Load();
}

frmImpusuarios::~frmImpusuarios() = default;

void frmImpusuarios::Form_Load()
{
    const QString& t = gTablaImpExp;
    // Among the summary tables only this one opens the choice of four; the other three are reached
    // through the option buttons.
    if (t == QLatin1String("tblResumenVacXVac_import")) {
        ui->fraOPciones->setVisible(true);
        ui->fraPeriodo->setVisible(true);
        ui->cmdAuditoria->setVisible(true);
    }
    if (t == QLatin1String("tblUsuarios_import"))
        ui->fraOpcionUsrHis->setVisible(true);
    // The period preset to the month before this one.
    const QDate hoy = ModImportacion::fechaActual();
    // addMonths also steps over the year: in January 2024 the boxes get 2023 and 12. The month is
    // padded to two digits, so March shows as 03.
    const QDate anterior = hoy.addMonths(-1);
    ui->txtAno->setText(QString::number(anterior.year()));
    ui->txtMes->setText(QStringLiteral("%1").arg(anterior.month(), 2, 10, QLatin1Char('0')));
    for (const Etiqueta& e : kEtiquetas)
        if (t == QLatin1String(e.tabla))
            ui->lbl_Archivo->setText(QString::fromUtf8(e.texto));
    // Stays empty for the other tables, whose opening therefore clears no staged rows.
    QString escalonada;
    if (t == QLatin1String("tblUsuarios_import")) {
        ui->fraReemplazoUsrs->setVisible(true);
        escalonada = t;
    } else if (t == QLatin1String("tblHistoria_Vac_import")) {
        escalonada = t;
    }
    // The user's rows a run left staged before are not this opening's.
    if (!escalonada.isEmpty())
        LimpiarTblTemporal(escalonada);
    gSQL.clear();
    // Comes after the frames and the label are settled, as the height depends on them.
    adjustSize();
}

void frmImpusuarios::fijarTextoEtiqueta(const QString& texto)
{
    ui->Label2->setText(texto);
}

// The run calls these from its worker: the window thread shows them at its next turn.
void frmImpusuarios::fijarTitulo(const QString& titulo)
{
    // The title is copied into the call because it runs later, when the worker's own string may be
    // gone. The address of kClaveTitulo is the key, not its value.
    enInterfaz([this, titulo] { setWindowTitle(titulo); }, &kClaveTitulo);
}

// Returns the object built in the constructor, so the run does not have to reach the bar through
// the form.
Avance frmImpusuarios::avanceBarra()
{
    return avanceBarra_;
}

void frmImpusuarios::optUsrHis_Click(int indice)
{
    // The global is what the import click reads, so this choice changes the destination and not
    // just the frames and captions.
    if (indice == 0) {
        gTablaImpExp = QStringLiteral("tblUsuarios_import");
        ui->lbl_Archivo->setText(QStringLiteral("USUARIOS."));
        setWindowTitle(QStringLiteral("Importación de usuarios"));
        ui->fraReemplazoUsrs->setVisible(true);
        ui->fraHis->setVisible(false);
    } else {
        gTablaImpExp = QStringLiteral("tblHistoria_Vac_import");
        ui->lbl_Archivo->setText(QStringLiteral("HISTORIAS."));
        setWindowTitle(QStringLiteral("Importación de historias"));
        ui->fraReemplazoUsrs->setVisible(false);
        ui->fraHis->setVisible(true);
    }
}

void frmImpusuarios::optImportar_Click(int indice)
{
    // The index must be 0 to 3, as nothing checks it here. The import click repeats this
    // assignment from the checked button.
    gTablaImpExp = QString::fromLatin1(kResumenes[indice]);
}

void frmImpusuarios::cmdAuditoria_Click()
{
    abrirAuditoriaResumenes(this);
}

void frmImpusuarios::cmdCerrar_Click()
{
    close();
}

// ------------------------------------------------------------------ period

void frmImpusuarios::txtAno_LostFocus()
{
    // Only a warning: the focus is not brought back and an empty year passes in silence. For a
    // summary, periodoValido refuses both cases before the run.
    const QString a = ui->txtAno->text();
    if (!a.isEmpty() && a.size() < 4)
        MsgBox(QStringLiteral("El año debe contener cuatro dígitos"), Icono::Critico);
}

// Serves both leaving the box and the last step of periodoValido. False means that the period was
// refused and the month emptied; true may also mean that there was nothing to compare yet.
bool frmImpusuarios::txtMes_LostFocus()
{
    QString m = ui->txtMes->text();
    if (m.isEmpty())
        return true;
    // The comparison below is between texts, so the month needs its two digits: 3 becomes 03.
    if (m.size() == 1)
        m.prepend(QLatin1Char('0'));
    ui->txtMes->setText(m);
    // A year still being typed is the year box's own warning.
    if (ui->txtAno->text().size() != 4)
        return true;
    const QDate hoy = ModImportacion::fechaActual();
    const QString actual = QStringLiteral("%1%2").arg(hoy.year()).arg(hoy.month(), 2, 10, QLatin1Char('0'));
    // Six characters on each side, year first, so text order is date order. With May 2024 as the
    // current month, 202405 is refused and 202404 passes.
    if (ui->txtAno->text() + m >= actual) {
        MsgBox(QStringLiteral("El período debe ser menor que el mes actual"), Icono::Critico);
        ui->txtMes->clear();
        ui->txtMes->setFocus();
        return false;
    }
    return true;
}

// The period of a summary run, checked again on what the boxes hold now.
bool frmImpusuarios::periodoValido()
{
    // Answers false itself, so that each check can show its message, move the focus to the box at
    // fault and leave in one statement.
    const auto refusar = [](const QString& texto, QLineEdit* caja) {
        MsgBox(texto, Icono::Critico);
        caja->setFocus();
        return false;
    };
    if (ui->txtAno->text().isEmpty())
        return refusar(QStringLiteral("Debe suministrar el año"), ui->txtAno);
    if (ui->txtMes->text().isEmpty())
        return refusar(QStringLiteral("Debe suministrar el mes"), ui->txtMes);
    // The key filter lets a hyphen through, so the month may still not be a number; toInt reports
    // that in ok and the range check stops values such as 0, -1 or 13.
    bool ok = false;
    const int mes = ui->txtMes->text().toInt(&ok);
    if (!ok || mes < 1 || mes > 12)
        return refusar(QStringLiteral("El mes debe estar entre 1 y 12"), ui->txtMes);
    ui->txtAno->text().toInt(&ok);
    if (!ok || ui->txtAno->text().size() != 4)
        return refusar(QStringLiteral("El año debe contener cuatro dígitos"), ui->txtAno);
    // Last because it needs both boxes filled; it also pads the month, and its answer becomes that
    // of the whole check.
    return txtMes_LostFocus();
}

bool frmImpusuarios::eventFilter(QObject* objeto, QEvent* evento)
{
    // The filter is installed only on the year and month boxes, which is why a line edit that is
    // not the year is taken below to be the month.
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (!caja)
        return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn: SeleccionarTexto(caja); break;
    case QEvent::FocusOut: {
        const auto razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
            break;  // a message box taking the focus is no leaving
        if (caja == ui->txtAno)
            txtAno_LostFocus();
        else
            txtMes_LostFocus();
        break;
    }
    case QEvent::KeyPress: {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString texto = tecla->text();
        const bool aceptada = tecla->key() == Qt::Key_Backspace ||
                              (texto.size() == 1 && (texto.at(0).isDigit() || texto.at(0) == QLatin1Char('-')));
        // True swallows the key, false lets it reach the box. A letter is printable and is
        // swallowed; Tab or an arrow carries no printable text and keeps its usual work.
        if (!aceptada)
            return !texto.isEmpty() && texto.at(0).isPrint();
        // True for the key that will fill the box: with a maximum length of 4 and 202 already
        // typed, the next digit completes the year.
        if (caja->text().size() != caja->maxLength() - 1)
            break;
        // The box gets the key before the focus moves, because leaving it runs the check on its
        // text, which must already be complete. The true below then keeps the same key from being
        // delivered a second time.
        caja->event(evento);
        (caja == ui->txtAno ? static_cast<QWidget*>(ui->txtMes) : ui->cmdImport)->setFocus(Qt::TabFocusReason);
        return true;
    }
    default: break;
    }
    return QDialog::eventFilter(objeto, evento);
}

// ------------------------------------------------------------------ the run

void frmImpusuarios::cmdImport_Click()
{
    // The checked button is read again because a finished run leaves the destination's table name
    // in the global; a second import in the same window must start from the staging name.
    if (ui->fraOPciones->isVisible()) {
        const QList<QRadioButton*> op{ui->optImportar_0, ui->optImportar_1, ui->optImportar_2, ui->optImportar_3};
        for (int i = 0; i < op.size(); ++i)
            if (op[i]->isChecked())
                gTablaImpExp = QString::fromLatin1(kResumenes[i]);
    }
    const DestinoImportacion d = DestinoDe(gTablaImpExp, ui->txtMes->text(), ui->txtAno->text());
    // Only summaries depend on the period boxes being right, so other files are not held up by
    // them.
    if (d.disposicion == Disposicion::Resumenes && !periodoValido())
        return;
    const QString ruta = servicioDialogos().abrirArchivo(this, d.titulo, QString(), d.filtro);
    if (ruta.isEmpty())
        return;
    ui->txtTextFile->setText(ruta);
    QFile archivo(ruta);
    // A file that exists but cannot be opened gets the same message as one that is missing.
    if (!archivo.exists() || !archivo.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("El archivo especificado no existe, verifique la ubicación y el archivo correcto"),
               Icono::Critico);
        return;
    }
    // The whole file is read and split in memory, so it can be closed before the run and the
    // questions below know the exact count.
    const QStringList lineas = LineasDe(DecodificarArchivo(archivo.readAll()));
    archivo.close();
    // Set before the checks that follow, so it holds this file's count even when the import is
    // then refused or declined.
    gLineasLeidas = qint32(lineas.size());
    if (lineas.isEmpty()) {
        MsgBox(QStringLiteral("El archivo texto que se está intentando importar no contiene registros"), Icono::Critico);
        return;
    }
    // Applies to motor A alone; a file of exactly 400000 lines still passes.
    if (gMotorBD == QLatin1String("A") && lineas.size() > 400000) {
        MsgBox(QStringLiteral("El archivo que intenta importar contiene demasiados registros, se recomienda importar "
                              "maximo 400.000 registros"),
               Icono::Critico);
        return;
    }
    if (MsgBox(QStringLiteral("Se importarán ") + QString::number(lineas.size()) +
                   QStringLiteral(" registros del archivo plano. Está seguro de ejecutar el proceso ?"),
               Icono::Pregunta, Botones::SiNo) != Respuesta::Si)
        return;

    OpcionesImportacion o;
    // The replacement mode is the button's number plus one: optReemplazar_2 gives 3,
    // optReemplazar_1 gives 2 and anything else 1.
    o.modoReemplazo = ui->optReemplazar_2->isChecked() ? 3 : ui->optReemplazar_1->isChecked() ? 2 : 1;
    o.reemplazarHistorias = ui->optHis_1->isChecked();
    // toInt gives 0 for an empty box; for summaries periodoValido has already refused that.
    o.ano = ui->txtAno->text().toInt();
    o.mes = ui->txtMes->text().toInt();
    // Kept because the run changes the caption through fijarTitulo, and each kind of file has its
    // own title to return to.
    const QString titulo = windowTitle();
    setWindowTitle(QStringLiteral("Por favor Espere..."));
    ui->ProgressBar1->setRange(0, 0);  // busy: the run reports its line, not its share
    ui->ProgressBar1->setVisible(true);
    // The job works on this function's locals by reference, which is possible because TrabajoLargo
    // returns only with the job's result.
    resultado_ = TrabajoLargo([&] { return ImportarLineas(d, lineas, o, this); });
    ui->ProgressBar1->setVisible(false);
    setWindowTitle(titulo);
    // Done before the outcome is looked at, so the global names the destination's table after a
    // failed run too.
    gTablaImpExp = d.tabla;
    using Estado = ResultadoImportacion::Estado;
    if (resultado_.estado == Estado::Estructura) {
        MsgBox(MensajeEstructura(), Icono::Critico, Botones::Aceptar, QStringLiteral("VERIFIQUE"));
        return;
    }
    // ReportarFalloDelTrabajo tells how the run was interrupted, and that answer picks the closing
    // message. The return also leaves out the notices the steps had gathered.
    if (resultado_.estado == Estado::Fallo) {
        MostrarFalloImportacion(ReportarFalloDelTrabajo(resultado_.ubicacion));
        return;
    }
    // What the steps had to say, in their order, once the run is confirmed.
    for (const AvisoImportacion& a : resultado_.avisos)
        MsgBox(a.texto, a.icono);
    MsgBox(MensajeResultado(d, resultado_), Icono::Ninguno, Botones::Aceptar, QStringLiteral("Resultados importación"));
    // The list gets the file's path, the table and the period. The user's error rows are deleted
    // only after presentarRechazados returns; if that fails the error is shown, but the import
    // stands.
    if (resultado_.rechazadas > 0) {
        frmRechazados lista({ruta, d.tabla, ui->txtAno->text(), ui->txtMes->text()}, this);
        presentarRechazados(lista);
        setWindowTitle(QStringLiteral("Organizando información..."));
        if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tbl_ErroresImportacion WHERE strGUI = ?"), {gUsuario}))
            Mostrar_Error(QStringLiteral("frmImpusuarios(cmdImport_click)"));
        setWindowTitle(titulo);
    }
    // The desktop file is compacted last, once everything else is said, with the
    // window's own bar moving (the window is modal over the main one).
    if (d.tabla == QLatin1String("tblHistoria_Vac") && gMotorBD == QLatin1String("A"))
        Compactar_BD(true, ui->ProgressBar1);
}

// ------------------------------------------------------------------ openers

namespace {

// Held inside a function, so it is built at first use and can be set from any start-up code
// regardless of initialization order. It is empty until someone sets it.
std::function<void(QDialog&)>& presentadorImportacion()
{
    static std::function<void(QDialog&)> p;
    return p;
}

}  // namespace

// Replaces the way the dialog is shown; an empty function brings back the modal exec() of
// abrirImportacion.
void establecerPresentadorImportacion(std::function<void(QDialog&)> presentador)
{
    presentadorImportacion() = std::move(presentador);
}

void abrirImportacion(QWidget* padre, const QString& tabla, const QString& titulo, const QString& etiqueta)
{
    // Has to precede the window, whose constructor runs Form_Load and picks frames, label and
    // staged rows to clear by this global.
    gTablaImpExp = tabla;
    frmImpusuarios w(padre);
    w.setWindowTitle(titulo);
    // An empty label text keeps the sentence of the form's design.
    if (!etiqueta.isEmpty())
        w.fijarTextoEtiqueta(etiqueta);
    // The window lives on this function's stack, so a presenter must be done with it before
    // returning and must not keep the reference.
    if (presentadorImportacion())
        presentadorImportacion()(w);
    else
        w.exec();
}

void abrirImportacionPoblacion(QWidget* padre)
{
    abrirImportacion(padre, QStringLiteral("tblPoblacion"), QStringLiteral("Importación de población"),
                     QStringLiteral("Este proceso realiza una transferencia de información de un archivo texto o plano "
                                    "que contenga POBLACION. Desde un diskette o desde una carpeta de este mismo disco "
                                    "duro o desde una unidad de red a la base de datos de Vakelor 2.0."));
}

void instalarImportacionVacunacion()
{
    // Registers the opener instead of calling it: the window appears when the users window asks
    // for its Importar companion, and that window becomes its parent. Until this has run, this
    // opener is not available there.
    establecerAbridorVacunacion(Companera::Importar, [](frmUsuarios& v) {
        abrirImportacion(&v, QStringLiteral("tblUsuarios_import"), QStringLiteral("Importación de usuarios"),
                         QStringLiteral("Este proceso realiza una transferencia de información de un archivo texto o "
                                        "plano que contenga USUARIOS."));
    });
}

}  // namespace vk
