#pragma once
// Wait cursor and progress reporting for long jobs, which run on the interface thread.
#include <QString>

class QProgressBar;

namespace vk {

// Shows the wait cursor for the lifetime of the object.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// Drives a progress bar (if any) and keeps the interface painting while a job runs.
class Progreso {
public:
    explicit Progreso(QProgressBar* barra = nullptr);
    void iniciar(int maximo, const QString& texto = QString());
    void avanzar(int pasos = 1);
    void fijar(int valor);
    void terminar();
    int valor() const { return valor_; }
    int maximo() const { return maximo_; }

private:
    void mostrar();
    QProgressBar* barra_;
    int valor_ = 0;
    int maximo_ = 0;
};

}  // namespace vk
