#include "MensajesGuionados.h"

#include "Conexion.h"

#include <QTest>

namespace vk::prueba {

namespace {
// A box or dialog waiting for the user must never hold the lot rows (server) or
// the whole file (desktop engine) that other workstations need: whoever opened
// the transaction rolls back or commits first, then shows what happened or asks.
// Records `que` when a transaction is open and, unless told otherwise, fails the
// running test there.
void vigilar(const QString& que, QStringList& enTransaccion, bool falla, const char* clase)
{
    if (gConexion.profundidadTransaccion() <= 0)
        return;
    enTransaccion.append(que);
    if (falla) {
        const QString fallo = QString::fromLatin1(clase) + QStringLiteral(" con una transacción abierta: ") + que;
        QTest::qFail(fallo.toUtf8().constData(), __FILE__, __LINE__);
    }
}
}  // namespace

MensajesGuionados::MensajesGuionados()
{
    establecerServicioMensajes(this);
}

MensajesGuionados::~MensajesGuionados()
{
    establecerServicioMensajes(nullptr);
}

Respuesta MensajesGuionados::mostrar(const QString& texto, Icono icono, Botones botones, const QString& titulo)
{
    vistos_.append({texto, icono, botones, titulo});
    if (alMostrar)
        alMostrar(texto);
    vigilar(texto, mostradosEnTransaccion_, vigilarTransacciones_, "Mensaje mostrado");
    if (botones == Botones::Aceptar) {
        // A message with one button needs no answer, but a queued one is consumed
        // only by questions, so it cannot shift the script.
        return Respuesta::Aceptar;
    }
    if (respuestas_.isEmpty()) {
        sinRespuesta_.append(texto);
        return botones == Botones::AceptarCancelar ? Respuesta::Cancelar : Respuesta::No;
    }
    return respuestas_.dequeue();
}

QStringList MensajesGuionados::textos() const
{
    QStringList r;
    for (const auto& m : vistos_)
        r.append(m.texto);
    return r;
}

bool MensajesGuionados::vio(const QString& texto) const
{
    for (const auto& m : vistos_)
        if (m.texto == texto)
            return true;
    return false;
}

DialogosGuionados::DialogosGuionados()
{
    establecerServicioDialogos(this);
}

DialogosGuionados::~DialogosGuionados()
{
    establecerServicioDialogos(nullptr);
}

void DialogosGuionados::abrir(const QString& titulo)
{
    titulos_.append(titulo);
    vigilar(titulo, abiertosEnTransaccion_, vigilarTransacciones_, "Diálogo abierto");
}

QString DialogosGuionados::siguienteRuta(const QString& titulo)
{
    abrir(titulo);
    if (rutas_.isEmpty()) {
        sinRespuesta_.append(titulo);
        return QString();
    }
    const QString ruta = rutas_.dequeue();
    if (alResponder)
        alResponder(ruta);
    return ruta;
}

QString DialogosGuionados::abrirArchivo(QWidget*, const QString& titulo, const QString&, const QString&)
{
    clases_.append(QStringLiteral("abrir"));
    return siguienteRuta(titulo);
}

QString DialogosGuionados::guardarArchivo(QWidget*, const QString& titulo, const QString&, const QString&)
{
    clases_.append(QStringLiteral("guardar"));
    return siguienteRuta(titulo);
}

QString DialogosGuionados::elegirCarpeta(QWidget*, const QString& titulo, const QString&)
{
    clases_.append(QStringLiteral("carpeta"));
    return siguienteRuta(titulo);
}

bool DialogosGuionados::configurarImpresion(QWidget*, QPrinter&)
{
    abrir(QStringLiteral("impresion"));
    if (impresion_.isEmpty()) {
        sinRespuesta_.append(QStringLiteral("impresion"));
        return false;
    }
    return impresion_.dequeue();
}

std::optional<QColor> DialogosGuionados::elegirColor(QWidget*, const QColor&)
{
    abrir(QStringLiteral("color"));
    if (colores_.isEmpty()) {
        sinRespuesta_.append(QStringLiteral("color"));
        return std::nullopt;
    }
    const QColor c = colores_.dequeue();
    if (!c.isValid())
        return std::nullopt;
    return c;
}

}  // namespace vk::prueba
