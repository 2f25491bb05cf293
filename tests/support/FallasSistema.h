#pragma once
// A disk or a folder that fails in ways a test cannot get from a real one without
// a mount or a privilege. The test program defines its own fsync, fdatasync,
// write, rename, renameat, renameat2, link, linkat and open64 in front of the C library's
// (the program's own code and every library it loads, Qt and SQLite among them,
// call these); while one of the objects below lives, the calls it names fail for
// the files it names, and every other call goes to the C library unchanged.
// Linux only: the file behind a descriptor is read from /proc/self/fd.
//
// A test program links these definitions only when it uses one of the objects, so
// other test programs see the C library's calls as they are.
#include <QString>

namespace vk::prueba {

// The flush to the disk (fsync, fdatasync) fails with EIO, as on a failing USB
// stick or network share: for the files under `carpeta`, or only for the folder
// itself (the flush of its entries).
class VolcadoRechazado {
public:
    enum class Alcance { Archivos, Carpeta };
    explicit VolcadoRechazado(const QString& carpeta, Alcance alcance = Alcance::Archivos);
    ~VolcadoRechazado();
    VolcadoRechazado(const VolcadoRechazado&) = delete;
    VolcadoRechazado& operator=(const VolcadoRechazado&) = delete;
    // How many flushes were refused so far.
    int rechazados() const;
    // What the system says of the refusal.
    static QString razon();
};

// A write to a file under `carpeta` stores nothing and returns 0, as a call that
// succeeds does not touch errno: what an earlier call left there stays.
class EscrituraVacia {
public:
    explicit EscrituraVacia(const QString& carpeta);
    ~EscrituraVacia();
    EscrituraVacia(const EscrituraVacia&) = delete;
    EscrituraVacia& operator=(const EscrituraVacia&) = delete;
};

// Any rename or link whose new name is `destino` fails with `error`, and so does
// the fallback of a refused QFile::rename, a copy over it (an open that truncates
// it); an open that only creates the name (a database opened there) does not.
class RenombradoRechazado {
public:
    explicit RenombradoRechazado(const QString& destino, int error);
    ~RenombradoRechazado();
    RenombradoRechazado(const RenombradoRechazado&) = delete;
    RenombradoRechazado& operator=(const RenombradoRechazado&) = delete;
    int rechazados() const;
};

}  // namespace vk::prueba
