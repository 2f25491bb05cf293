#pragma once
// Scripted message and dialog services: they record every message and answer
// questions and file choices from queues, so tests can drive windows.
#include "Dialogos.h"
#include "Mensajes.h"

#include <QColor>
#include <QList>
#include <QQueue>
#include <functional>
#include <QString>
#include <QStringList>

namespace vk::prueba {

struct MensajeVisto {
    QString texto;
    Icono icono;
    Botones botones;
    QString titulo;
};

class MensajesGuionados : public ServicioMensajes {
public:
    MensajesGuionados();   // installs itself as the program's service
    ~MensajesGuionados() override;  // and restores the interactive one

    // Queues the answer to the next message that asks (Yes/No, OK/Cancel...).
    void responder(Respuesta r) { respuestas_.enqueue(r); }
    // Called with each message as it is shown (to look at the window meanwhile).
    std::function<void(const QString&)> alMostrar;
    Respuesta mostrar(const QString& texto, Icono icono, Botones botones, const QString& titulo) override;

    const QList<MensajeVisto>& vistos() const { return vistos_; }
    QStringList textos() const;
    bool vio(const QString& texto) const;
    const MensajeVisto* ultimo() const { return vistos_.isEmpty() ? nullptr : &vistos_.last(); }
    void limpiar() { vistos_.clear(); }
    // Messages that needed an answer and had none queued; a test ends with none.
    const QStringList& sinRespuesta() const { return sinRespuesta_; }
    int respuestasPendientes() const { return int(respuestas_.size()); }
    // Messages shown while the shared connection held a transaction; each one also
    // fails the running test. Only a test of the guard itself turns the failing off.
    const QStringList& mostradosEnTransaccion() const { return mostradosEnTransaccion_; }
    void vigilarTransacciones(bool si) { vigilarTransacciones_ = si; }

private:
    QQueue<Respuesta> respuestas_;
    QList<MensajeVisto> vistos_;
    QStringList sinRespuesta_;
    QStringList mostradosEnTransaccion_;
    bool vigilarTransacciones_ = true;
};

class DialogosGuionados : public ServicioDialogos {
public:
    DialogosGuionados();
    ~DialogosGuionados() override;

    // Queues the answer of the next file or folder dialog ("" = cancel).
    void responderRuta(const QString& ruta) { rutas_.enqueue(ruta); }
    void responderImpresion(bool acepta) { impresion_.enqueue(acepta); }
    void responderColor(const QColor& c) { colores_.enqueue(c); }  // invalid colour = cancel

    QString abrirArchivo(QWidget*, const QString& titulo, const QString&, const QString&) override;
    QString guardarArchivo(QWidget*, const QString& titulo, const QString&, const QString&) override;
    QString elegirCarpeta(QWidget*, const QString& titulo, const QString&) override;
    bool configurarImpresion(QWidget*, QPrinter&) override;
    std::optional<QColor> elegirColor(QWidget*, const QColor&) override;

    const QStringList& titulosVistos() const { return titulos_; }
    // Called with the path of each file or folder dialog as it is answered, before
    // the program sees it.
    std::function<void(const QString&)> alResponder;
    // The kind of each file dialog shown, in order: "abrir", "guardar" or "carpeta".
    const QStringList& clasesVistas() const { return clases_; }
    const QStringList& sinRespuesta() const { return sinRespuesta_; }
    // Dialogs (their titles, "impresion", "color") opened while the shared
    // connection held a transaction; each one also fails the running test, as a
    // message would. Only a test of the guard itself turns the failing off.
    const QStringList& abiertosEnTransaccion() const { return abiertosEnTransaccion_; }
    void vigilarTransacciones(bool si) { vigilarTransacciones_ = si; }

private:
    void abrir(const QString& titulo);
    QString siguienteRuta(const QString& titulo);
    QQueue<QString> rutas_;
    QQueue<bool> impresion_;
    QQueue<QColor> colores_;
    QStringList titulos_;
    QStringList clases_;
    QStringList sinRespuesta_;
    QStringList abiertosEnTransaccion_;
    bool vigilarTransacciones_ = true;
};

}  // namespace vk::prueba
