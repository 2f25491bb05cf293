#pragma once
// A disk that fills, for a test, with no mount and no privilege: while the object
// lives, no file this process writes may grow past `bytes` (the system's file-size
// limit, with the signal it would send ignored), so a write past it fails with the
// system's reason "File too large" (EFBIG), as a write to a full disk fails with
// "No space left on device". Files already larger are not cut; only writes past
// the limit fail. Unix only.
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace vk::prueba {

class LimiteArchivo {
public:
    explicit LimiteArchivo(rlim_t bytes)
    {
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        activo_ = getrlimit(RLIMIT_FSIZE, &anterior_) == 0;
        if (activo_) {
            rlimit r = anterior_;
            r.rlim_cur = bytes;
            activo_ = setrlimit(RLIMIT_FSIZE, &r) == 0;
        }
    }
    ~LimiteArchivo() { liberar(); }
    LimiteArchivo(const LimiteArchivo&) = delete;
    LimiteArchivo& operator=(const LimiteArchivo&) = delete;

    bool activo() const { return activo_; }
    void liberar()
    {
        if (activo_)
            setrlimit(RLIMIT_FSIZE, &anterior_);
        activo_ = false;
        if (senal_ != SIG_ERR)
            std::signal(SIGXFSZ, senal_);
        senal_ = SIG_ERR;
    }
    // What the system says of a write past the limit.
    static QString razon() { return QString::fromLocal8Bit(std::strerror(EFBIG)); }

private:
    rlimit anterior_{};
    void (*senal_)(int) = SIG_ERR;
    bool activo_ = false;
};

}  // namespace vk::prueba
