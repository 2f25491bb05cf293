#include "Mensajes.h"

#include "TrabajoLargo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>

namespace vk {

namespace {

// The program's windows in the order the window system last activated them, the
// latest last. Hiding the active window (a file dialog, a box, once answered)
// leaves the program with no active window until the window manager activates
// another, which comes later through the event loop; a box shown meanwhile needs
// to know the window the user was in.
QList<QPointer<QWidget>>& activadas()
{
    static QList<QPointer<QWidget>> l;
    return l;
}

void anotarActivacion()
{
    QWidget* w = QApplication::activeWindow();
    if (!w)
        return;
    QList<QPointer<QWidget>>& l = activadas();
    l.removeIf([w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
    l.append(w);
    // Only the last few are ever looked for.
    if (l.size() > 16)
        l.removeFirst();
}

void seguirActivaciones()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::focusWindowChanged, app, [] { anotarActivacion(); });
}
Q_COREAPP_STARTUP_FUNCTION(seguirActivaciones)

// The window a box belongs to: the active one or, when there is none, the one
// active last that is still on the screen. A box of no window is the whole
// program's (the window manager is told it stands for all of them), and once it is
// answered the window manager brings in front and activates any of the program's
// windows: the one that opened the window the user was in, say. Once a box that
// belongs to a window is answered, the window manager activates that window.
QWidget* ventanaDeLaCaja()
{
    if (QWidget* activa = QApplication::activeWindow())
        return activa;
    const QList<QPointer<QWidget>>& l = activadas();
    for (auto it = l.crbegin(); it != l.crend(); ++it)
        if (QWidget* w = it->data(); w && w->isVisible() && !w->isMinimized())
            return w;
    return nullptr;
}

class MensajesInteractivos final : public ServicioMensajes {
public:
    Respuesta mostrar(const QString& texto, Icono icono, Botones botones,
                      const QString& titulo) override
    {
        QMessageBox caja(ventanaDeLaCaja());
        caja.setWindowTitle(titulo);
        caja.setText(texto);
        switch (icono) {
        case Icono::Critico: caja.setIcon(QMessageBox::Critical); break;
        case Icono::Informacion: caja.setIcon(QMessageBox::Information); break;
        case Icono::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
        case Icono::Pregunta: caja.setIcon(QMessageBox::Question); break;
        case Icono::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
        }
        switch (botones) {
        case Botones::Aceptar: caja.setStandardButtons(QMessageBox::Ok); break;
        case Botones::SiNo: caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Botones::AceptarCancelar:
            caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Botones::SiNoCancelar:
            caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        const std::pair<QMessageBox::StandardButton, const char*> textos[] = {
            {QMessageBox::Yes, "&Sí"}, {QMessageBox::No, "&No"},
            {QMessageBox::Ok, "Aceptar"}, {QMessageBox::Cancel, "Cancelar"}};
        for (const auto& [boton, texto] : textos)
            if (QAbstractButton* b = caja.button(boton))
                b->setText(QString::fromUtf8(texto));
        switch (caja.exec()) {
        case QMessageBox::Yes: return Respuesta::Si;
        case QMessageBox::No: return Respuesta::No;
        case QMessageBox::Cancel: return Respuesta::Cancelar;
        default: return Respuesta::Aceptar;
        }
    }
};

MensajesInteractivos& interactivos()
{
    static MensajesInteractivos s;
    return s;
}

ServicioMensajes* gServicio = nullptr;

}  // namespace

ServicioMensajes& servicioMensajes()
{
    return gServicio ? *gServicio : interactivos();
}

void establecerServicioMensajes(ServicioMensajes* servicio)
{
    gServicio = servicio;
}

QString tituloPrograma()
{
    return QStringLiteral("VAKELOR");
}

Respuesta MsgBox(const QString& texto, Icono icono, Botones botones, const QString& titulo)
{
    const QString t = titulo.isNull() ? tituloPrograma() : titulo;
    if (trabajoLargoEnCurso()) {
        // A box waiting for a click would hand the user's input back to the program
        // while a long job holds its transaction: it comes once the job has ended.
        if (botones == Botones::Aceptar) {
            if (retenerMensajeDelTrabajo([texto, icono, t] { servicioMensajes().mostrar(texto, icono, Botones::Aceptar, t); }))
                return Respuesta::Aceptar;
        } else {
            // A job gets its answers before it starts; a question asked inside one is a
            // fault of the program, answered with the safe choice.
            qWarning("Pregunta durante un proceso en curso, respondida No: %s", qPrintable(texto));
            return botones == Botones::AceptarCancelar ? Respuesta::Cancelar : Respuesta::No;
        }
    }
    return servicioMensajes().mostrar(texto, icono, botones, t);
}

}  // namespace vk
