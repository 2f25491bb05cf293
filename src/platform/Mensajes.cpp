#include "Mensajes.h"

#include "TrabajoLargo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace vk {

namespace {

class MensajesInteractivos final : public ServicioMensajes {
public:
    Respuesta mostrar(const QString& texto, Icono icono, Botones botones,
                      const QString& titulo) override
    {
        QMessageBox caja(QApplication::activeWindow());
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
