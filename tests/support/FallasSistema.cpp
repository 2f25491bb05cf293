/*
 * Puts its own fsync, fdatasync, write, open64 and rename and link functions in front of the C
 * library's, so that a test can make chosen calls fail. Each one asks a rechaza function whether
 * the path involved matches what is refused, and either reports a failure or passes the call on to
 * the real function. What is refused lives in one Estado for the process, which the objects at the
 * end fill in when constructed and clear when destroyed. Two live objects of the same class would
 * share it: the second replaces the first's path, and the end of either lifts the refusal.
 */
#include "FallasSistema.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

// What is refused, read by any thread that calls one of the functions below. The
// flags are checked first, so that a call with nothing refused costs one load;
// the paths are read under the lock. Never destroyed: a write at the program's
// exit may come after the static objects are gone.
struct Estado {
    std::mutex cerrojo;
    std::string carpetaVolcado;
    // True refuses the flush of the folder itself, false the flush of what lies below it.
    bool soloCarpeta = false;
    int volcadosRechazados = 0;
    std::string carpetaEscritura;
    std::string destino;
    int errorRenombrado = 0;
    int renombradosRechazados = 0;
};
Estado& estado()
{
    static Estado* e = new Estado;
    return *e;
}
// One flag per kind of refusal, so that kinds can be combined. Each is raised after its part of
// Estado is filled and lowered before it is cleared.
std::atomic<bool> volcadoActivo{false};
std::atomic<bool> escrituraActiva{false};
std::atomic<bool> renombradoActivo{false};

// Links are resolved because /proc/self/fd, which this path is compared with, shows resolved
// paths. A path that does not exist has no canonical form and is only made absolute and cleaned.
std::string absoluta(const QString& ruta)
{
    const QFileInfo info(ruta);
    const QString canonica = info.canonicalFilePath();
    return QFile::encodeName(canonica.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonica).toStdString();
}

// The file behind a descriptor; a file with no name yet (O_TMPFILE) reads as
// "<folder>/#<inode> (deleted)", still under its folder.
std::string rutaDe(int fd)
{
    char enlace[64];
    std::snprintf(enlace, sizeof enlace, "/proc/self/fd/%d", fd);
    char destino[PATH_MAX];
    const ssize_t n = ::readlink(enlace, destino, sizeof destino);
    // readlink writes no terminating zero, so the length comes from its result.
    return n > 0 ? std::string(destino, size_t(n)) : std::string();
}

// Strictly below: with carpeta "/tmp/a", "/tmp/a/x" matches, but "/tmp/a" is too short and
// "/tmp/ab" has 'b' where the slash must be. An empty carpeta matches nothing.
bool bajo(const std::string& ruta, const std::string& carpeta)
{
    return !carpeta.empty() && ruta.size() > carpeta.size() && ruta.compare(0, carpeta.size(), carpeta) == 0 &&
           ruta[carpeta.size()] == '/';
}

// The new name of a rename or link, as an absolute path.
std::string nombreNuevo(int carpetaFd, const char* nombre)
{
    if (!nombre || !*nombre)
        return std::string();
    if (*nombre == '/')
        return nombre;
    std::string base;
    if (carpetaFd == AT_FDCWD) {
        char actual[PATH_MAX];
        if (!::getcwd(actual, sizeof actual))
            return std::string();
        base = actual;
    } else {
        base = rutaDe(carpetaFd);
    }
    // The parts are joined as they stand, with no ".." or link in nombre resolved, and the result
    // is compared with destino as exact text.
    return base + '/' + nombre;
}

// Whether the flush of `fd` is refused; errno as it was.
bool rechazaVolcado(int fd)
{
    if (!volcadoActivo.load(std::memory_order_acquire))
        return false;
    // readlink may change errno, and a call that ends up passed on must not show the caller a
    // change made here.
    const int guardado = errno;
    const std::string ruta = rutaDe(fd);
    errno = guardado;
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.cerrojo);
    const bool rechaza = e.soloCarpeta ? ruta == e.carpetaVolcado : bajo(ruta, e.carpetaVolcado);
    if (rechaza)
        ++e.volcadosRechazados;
    return rechaza;
}

// Same test as for a flush below the folder, but no count is kept.
bool rechazaEscritura(int fd)
{
    if (!escrituraActiva.load(std::memory_order_acquire))
        return false;
    const int guardado = errno;
    const std::string ruta = rutaDe(fd);
    errno = guardado;
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.cerrojo);
    return bajo(ruta, e.carpetaEscritura);
}

// The error of a rename or link onto that name, or 0.
int rechazaRenombrado(int carpetaFd, const char* nombre)
{
    if (!renombradoActivo.load(std::memory_order_acquire))
        return 0;
    const int guardado = errno;
    const std::string ruta = nombreNuevo(carpetaFd, nombre);
    errno = guardado;
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.cerrojo);
    if (ruta != e.destino)
        return 0;
    ++e.renombradosRechazados;
    return e.errorRenombrado;
}

template <typename F>
F real(const char* nombre)
{
    // RTLD_NEXT looks past this definition to the next one in the search order; calling the
    // function by its plain name here would recurse.
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nombre));
}

}  // namespace

// ---------------------------------------------------------------- the calls, in front of the C library's

extern "C" int fsync(int fd)
{
    static const auto f = real<int (*)(int)>("fsync");
    if (rechazaVolcado(fd)) {
        errno = EIO;
        return -1;
    }
    return f(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto f = real<int (*)(int)>("fdatasync");
    if (rechazaVolcado(fd)) {
        errno = EIO;
        return -1;
    }
    return f(fd);
}

extern "C" ssize_t write(int fd, const void* datos, size_t largo)
{
    static const auto f = real<ssize_t (*)(int, const void*, size_t)>("write");
    // Returns 0 with errno untouched: nothing was written, yet no error is reported. A zero-length
    // write goes through, since 0 is its normal result.
    if (largo > 0 && rechazaEscritura(fd))
        return 0;
    return f(fd, datos, largo);
}

extern "C" int rename(const char* viejo, const char* nuevo) noexcept
{
    static const auto f = real<int (*)(const char*, const char*)>("rename");
    // Only the new name is checked, so moving a file away from destino still works. AT_FDCWD makes
    // a relative name start at the current directory, as rename does.
    if (const int error = rechazaRenombrado(AT_FDCWD, nuevo)) {
        errno = error;
        return -1;
    }
    return f(viejo, nuevo);
}

extern "C" int renameat(int viejoFd, const char* viejo, int nuevoFd, const char* nuevo) noexcept
{
    static const auto f = real<int (*)(int, const char*, int, const char*)>("renameat");
    if (const int error = rechazaRenombrado(nuevoFd, nuevo)) {
        errno = error;
        return -1;
    }
    return f(viejoFd, viejo, nuevoFd, nuevo);
}

extern "C" int renameat2(int viejoFd, const char* viejo, int nuevoFd, const char* nuevo, unsigned int banderas) noexcept
{
    static const auto f = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    if (const int error = rechazaRenombrado(nuevoFd, nuevo)) {
        errno = error;
        return -1;
    }
    return f(viejoFd, viejo, nuevoFd, nuevo, banderas);
}

extern "C" int link(const char* viejo, const char* nuevo) noexcept
{
    static const auto f = real<int (*)(const char*, const char*)>("link");
    if (const int error = rechazaRenombrado(AT_FDCWD, nuevo)) {
        errno = error;
        return -1;
    }
    return f(viejo, nuevo);
}

// A file opened with O_TMPFILE gets its name through linkat, so refusing renames alone would let
// it reach destino.
extern "C" int linkat(int viejoFd, const char* viejo, int nuevoFd, const char* nuevo, int banderas) noexcept
{
    static const auto f = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    if (const int error = rechazaRenombrado(nuevoFd, nuevo)) {
        errno = error;
        return -1;
    }
    return f(viejoFd, viejo, nuevoFd, nuevo, banderas);
}

extern "C" int open64(const char* ruta, int banderas, ...)
{
    static const auto f = real<int (*)(const char*, int, ...)>("open64");
    int modo = 0;
    if (banderas & (O_CREAT | O_TMPFILE)) {
        va_list a;
        va_start(a, banderas);
        modo = va_arg(a, int);
        va_end(a);
    }
    // Truncating destino replaces its contents without any rename, so it is refused with the same
    // error and added to the same count.
    if (banderas & O_TRUNC) {
        if (const int error = rechazaRenombrado(AT_FDCWD, ruta)) {
            errno = error;
            return -1;
        }
    }
    return f(ruta, banderas, modo);
}

// ---------------------------------------------------------------- the objects

namespace vk::prueba {

VolcadoRechazado::VolcadoRechazado(const QString& carpeta, Alcance alcance)
{
    Estado& e = estado();
    {
        std::lock_guard<std::mutex> l(e.cerrojo);
        e.carpetaVolcado = absoluta(carpeta);
        e.soloCarpeta = alcance == Alcance::Carpeta;
        e.volcadosRechazados = 0;
    }
    // The release store pairs with the acquire load in rechazaVolcado: a thread that sees the flag
    // raised also finds the folder filled in.
    volcadoActivo.store(true, std::memory_order_release);
}

VolcadoRechazado::~VolcadoRechazado()
{
    volcadoActivo.store(false, std::memory_order_release);
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.cerrojo);
    e.carpetaVolcado.clear();
}

int VolcadoRechazado::rechazados() const
{
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.cerrojo);
    return e.volcadosRechazados;
}

// The system's text for EIO, the error that the refused fsync and fdatasync set.
QString VolcadoRechazado::razon()
{
    return QString::fromLocal8Bit(std::strerror(EIO));
}

EscrituraVacia::EscrituraVacia(const QString& carpeta)
{
    Estado& e = estado();
    {
        std::lock_guard<std::mutex> l(e.cerrojo);
        e.carpetaEscritura = absoluta(carpeta);
    }
    escrituraActiva.store(true, std::memory_order_release);
}

EscrituraVacia::~EscrituraVacia()
{
    escrituraActiva.store(false, std::memory_order_release);
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.cerrojo);
    e.carpetaEscritura.clear();
}

// The error must not be 0: rechazaRenombrado would count the refusal, but its callers read 0 as
// not refused and would go ahead with the rename.
RenombradoRechazado::RenombradoRechazado(const QString& destino, int error)
{
    Estado& e = estado();
    {
        std::lock_guard<std::mutex> l(e.cerrojo);
        // Links are left unresolved here, unlike in absoluta, so destino has to name the file by
        // the same path that the renaming code ends up using.
        e.destino = QFile::encodeName(QDir::cleanPath(QFileInfo(destino).absoluteFilePath())).toStdString();
        e.errorRenombrado = error;
        e.renombradosRechazados = 0;
    }
    renombradoActivo.store(true, std::memory_order_release);
}

RenombradoRechazado::~RenombradoRechazado()
{
    renombradoActivo.store(false, std::memory_order_release);
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.cerrojo);
    e.destino.clear();
}

// Counts refused renames, links and truncating opens together, since this object was constructed.
int RenombradoRechazado::rechazados() const
{
    Estado& e = estado();
    std::lock_guard<std::mutex> l(e.cerrojo);
    return e.renombradosRechazados;
}

}  // namespace vk::prueba
