/*
 * Runs a report from the settings held in the control. generar finds and loads the definition,
 * checks the selection, passes the source's rows to the paginator and hands each page to a
 * callback; preview, printing, PDF and text are built on it and differ in what they do with the
 * pages. Failures are left in the shared Err(), which generar clears as it starts, while a report
 * without rows counts as a success. The session's user and the default data source are shared by
 * all controls.
 */
#include "ControlReporte.h"

#include "DefinicionReporte.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Mensajes.h"
#include "SalidaReporte.h"
#include "VentanaReporte.h"
#include "Version.h"

#include <QPrinter>
#include <QToolBar>

namespace vk {

namespace reportes {

namespace {
// Not owned: whoever installs a source keeps it alive while reports use it. While it is null, a
// control without a source of its own fails in generar.
FuenteDatosReporte* gFuente = nullptr;
}

FuenteDatosReporte* fuenteReportes()
{
    return gFuente;
}

void establecerFuenteReportes(FuenteDatosReporte* fuente)
{
    gFuente = fuente;
}

}  // namespace reportes

using namespace reportes;

namespace {
QString gUsuarioSesion;

// Returns false so that a failing step can record its error and leave in one statement.
bool fallar(ClaseError clase, const QString& texto)
{
    Err().fijar(clase, texto);
    return false;
}
}  // namespace

ControlReporte::ControlReporte() = default;

ControlReporte::~ControlReporte() = default;

void ControlReporte::fijarFormula(int i, const QString& asignacion)
{
    if (i < 0)
        return;
    formulas_.insert(i, asignacion);
}

void ControlReporte::limpiarFormulas(int desde, int hasta)
{
    // The slots stay in the map with an empty text instead of being removed. Nothing happens when
    // hasta is below desde.
    for (int i = desde; i <= hasta; ++i)
        formulas_.insert(i, QString());
}

void ControlReporte::fijarPropiedad(int id, const QVariant& valor)
{
    // The title has a single home, titulo_, so property 111 and fijarTitulo change the same
    // setting.
    if (id == kPropiedadTitulo)
        titulo_ = valor.toString();
    else
        propiedades_.insert(id, valor);
}

QVariant ControlReporte::propiedad(int id) const
{
    if (id == kPropiedadTitulo)
        return titulo_;
    return propiedades_.value(id);
}

QString ControlReporte::usuario() const
{
    // An empty user given through fijarUsuario still counts as a choice and is returned as it is;
    // the session's user serves only when none was given.
    return usuarioFijado_ || !usuario_.isEmpty() ? usuario_ : gUsuarioSesion;
}

void ControlReporte::fijarUsuarioSesion(const QString& u)
{
    gUsuarioSesion = u;
}

QString ControlReporte::usuarioSesion()
{
    return gUsuarioSesion;
}

QString ControlReporte::formulaVersion()
{
    return QStringLiteral("VERSION = '") + textoVersionReporte() + QLatin1Char('\'');
}

QString ControlReporte::mensajeSinDatos()
{
    return QStringLiteral("No existen registros con los criterios seleccionados");
}

bool ControlReporte::generar(const std::function<bool(PaginaReporte&&)>& pagina, bool* horizontal, QString* titulo)
{
    Err().limpiar();
    sinDatos_ = false;
    const QString carpeta = carpeta_.isEmpty() ? DefinicionReporte::carpetaPorOmision() : carpeta_;
    if (archivo_.trimmed().isEmpty())
        return fallar(ClaseError::Otro, QStringLiteral("No se ha indicado el archivo del reporte"));
    const QString ruta = DefinicionReporte::buscarArchivo(archivo_, carpeta);
    if (ruta.isEmpty()) {
        QString nombre = archivo_;
        // Only the file name goes into the message: in "C:\rep\rpvacunas.rpt" the last separator
        // is at 6, so the text from 7 on is kept. Without separators both searches give -1 and the
        // whole name stays.
        nombre = nombre.mid(qMax(nombre.lastIndexOf(QLatin1Char('\\')), nombre.lastIndexOf(QLatin1Char('/'))) + 1);
        return fallar(ClaseError::Otro, QStringLiteral("No se encuentra el archivo del reporte %1").arg(nombre));
    }
    QString error;
    const std::optional<DefinicionReporte> def = DefinicionReporte::cargar(ruta, &error);
    if (!def)
        return fallar(ClaseError::Otro, error);
    if (!seleccion_.valida(&error))
        return fallar(ClaseError::Sintaxis, QStringLiteral("La fórmula de selección no es válida: %1").arg(error));
    FuenteDatosReporte* fuente = fuente_ ? fuente_ : fuenteReportes();
    if (!fuente)
        return fallar(ClaseError::Otro, QStringLiteral("No hay una fuente de datos para los reportes"));

    DatosReporte datos;
    // Slots are read in ascending order, and a text that separarFormula does not accept is passed
    // over.
    for (auto it = formulas_.cbegin(); it != formulas_.cend(); ++it) {
        QString nombre, valor;
        if (separarFormula(it.value(), &nombre, &valor))
            datos.formulas.insert(nombre.toLower(), valor);
    }
    datos.titulo = titulo_;
    // Orientation and title are filled in before any page is handed over, since escribirPdf's
    // callback reads the title when the first page arrives.
    if (horizontal)
        *horizontal = def->horizontal;
    if (titulo)
        *titulo = def->titulo.isEmpty() ? titulo_ : def->titulo;

    // Once the callback refuses a page, seguir stays false: later pages are dropped, and the row
    // callback returns false to the source.
    bool seguir = true;
    Paginador paginador(*def, datos, papel_, [&](PaginaReporte&& p) {
        if (seguir)
            seguir = pagina(std::move(p));
    });
    const bool leido = fuente->recorrer(*def, seleccion_, usuario(), [&](const QVariantList& fila) {
        paginador.agregar(fila);
        return seguir;
    });
    if (!leido) {
        // An error already recorded while reading is more precise, so the general text is used
        // only when there is none.
        if (!Err().hay())
            Err().fijar(ClaseError::Otro, QStringLiteral("No fue posible leer los datos del reporte"));
        return false;
    }
    // Pages that come out here go through the same callback, so seguir is tested after this call
    // and not before.
    paginador.terminar();
    if (!seguir)
        return false;  // the output said why
    if (paginador.filas() == 0) {
        sinDatos_ = true;
        MsgBox(mensajeSinDatos(), Icono::Critico);
    }
    return true;
}

QList<PaginaReporte> ControlReporte::paginas(bool* ok)
{
    QList<PaginaReporte> r;
    const bool bien = generar(
        [&](PaginaReporte&& p) {
            r.append(std::move(p));
            return true;
        },
        nullptr, nullptr);
    if (ok)
        *ok = bien;
    return r;
}

QString ControlReporte::texto(bool* ok)
{
    return textoDePaginas(paginas(ok));
}

VentanaReporte* ControlReporte::vistaPrevia(QWidget* padre)
{
    QList<PaginaReporte> lista;
    bool horizontal = false;
    QString titulo;
    const bool ok = generar(
        [&](PaginaReporte&& p) {
            lista.append(std::move(p));
            return true;
        },
        &horizontal, &titulo);
    // An empty list gives nullptr too, so the caller tells a failure from a report without pages
    // by Err().
    if (!ok || lista.isEmpty())
        return nullptr;
    auto* v = new VentanaReporte(std::move(lista), papel_, horizontal, titulo, padre);
    v->setAttribute(Qt::WA_DeleteOnClose);
    // The bar is hidden only when the property was set to false; left unset, it stays visible.
    if (propiedades_.contains(kPropiedadControles) && !propiedades_.value(kPropiedadControles).toBool())
        v->barra()->hide();
    const int estado = propiedades_.value(kPropiedadEstadoVentana, 0).toInt();
    if (estado == 2)
        v->showMaximized();
    else if (estado == 1)
        v->showMinimized();
    else
        v->show();
    // ventana_ is a QPointer, so it turns null by itself when the window is deleted on closing.
    ventana_ = v;
    return v;
}

bool ControlReporte::ejecutar(int accion, QWidget* padre)
{
    if (accion != kAccionVistaPrevia)
        return fallar(ClaseError::Otro, QStringLiteral("Acción del reporte no reconocida: %1").arg(accion));
    vistaPrevia(padre);
    // The pointer from vistaPrevia cannot decide the result, being null for an empty report as
    // well; Err() can, because generar cleared it at the start of this run.
    return !Err().hay();
}

bool ControlReporte::imprimir(QWidget* padre)
{
    QList<PaginaReporte> lista;
    bool horizontal = false;
    if (!generar(
            [&](PaginaReporte&& p) {
                lista.append(std::move(p));
                return true;
            },
            &horizontal, nullptr))
        return false;
    if (lista.isEmpty())
        return true;
    QPrinter impresora(QPrinter::HighResolution);
    prepararImpresora(impresora, papel_, horizontal);
    // Leaving the print dialog without accepting is no failure: nothing is printed and the result
    // is true.
    if (!servicioDialogos().configurarImpresion(padre, impresora))
        return true;
    // With full page set, the origin is the corner of the paper and not that of the printable
    // area.
    impresora.setFullPage(true);
    SalidaImpresora salida(impresora);
    for (const PaginaReporte& p : std::as_const(lista))
        if (!salida.agregar(p))
            break;
    // terminar is called even when a page was refused and the loop stopped early, and its answer
    // decides the result.
    if (!salida.terminar())
        return fallar(ClaseError::Otro, salida.error());
    return true;
}

bool ControlReporte::escribirPdf(const QString& ruta, const std::function<void(int)>& alTerminarPagina)
{
    std::unique_ptr<SalidaPdf> salida;
    QString titulo;
    const bool ok = generar(
        [&](PaginaReporte&& p) {
            // The output is created with the first page, whose size gives the orientation: a page
            // wider than it is high is landscape. A run that fails before any page creates no
            // output.
            if (!salida)
                salida = std::make_unique<SalidaPdf>(ruta, papel_, p.tamano.width() > p.tamano.height(), titulo);
            if (!salida->agregar(p)) {
                // generar returns false without an error of its own when the callback refuses a
                // page, so the reason is recorded here.
                Err().fijar(ClaseError::Otro, salida->error());
                return false;
            }
            if (alTerminarPagina)
                alTerminarPagina(p.numero);
            return true;
        },
        nullptr, &titulo);
    if (!salida)
        return ok;
    // An output that was begun is finished even after a failed run, but its error is recorded only
    // if the run went well, so that the first error stays in Err().
    if (!salida->terminar() && ok)
        return fallar(ClaseError::Otro, salida->error());
    return ok;
}

}  // namespace vk
