#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

namespace vk {

// Allows one running instance of the program per data folder.
class InstanciaUnica {
public:
    // Path of the lock file: in the data folder when VAKELOR_DATA_DIR is set,
    // else in the user's runtime folder.
    static QString rutaBloqueo();
    // Takes the lock; false when another live instance holds it.
    bool adquirir();
    // "Ya existe una instancia de VAKELOR 2.7.5. ejecutándose"
    static QString mensajeOtraInstancia();

private:
    std::unique_ptr<QLockFile> bloqueo_;
};

}  // namespace vk
