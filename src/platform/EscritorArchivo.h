#pragma once
// The one writer of the files the program leaves for the user and for other
// systems (backups, exported files, the annex, the service records, report PDFs,
// the engine and installation files): written beside the final name and put under
// it only when everything was written, so that a failed run leaves no half file
// there (and an earlier file of that name as it was); and a failure says the
// system's reason ("No space left on device", "Permission denied"), never an
// unknown error.
//
// Qt's own buffered file writing loses the reason of a write the disk cuts short:
// a write that stores part of the bytes and then fails is reported as a short
// count with no error, so the buffer's flush (in a later write, or at commit) says
// only "Unknown error"; and a commit whose final flush fails that way may still put
// the short file under its name. Here the file is written unbuffered, in blocks
// that this writer gathers itself, and the rest of a short write is written again:
// the retry, which stores nothing, carries the system's reason. A write that
// stores nothing and sets no error code (the system's write returned 0) is one Qt
// reports with whatever code an earlier call left; the writer says instead that
// the system wrote nothing and gave no reason.
//
// A file counts as written only once the disk has said it holds it. QSaveFile's
// commit asks the system to flush the file to the disk but ignores the answer, so
// a flush the disk refuses (a failing USB stick or network share; on some file
// systems a full disk or a quota is reported only there) would still put the file
// under its name. Here the writer flushes the data itself and checks the answer
// before the file takes its name; a refusal is a failure with the system's reason,
// and the file is discarded. On POSIX systems the folder's entry is then flushed
// too, so that the name itself survives a power cut (see confirmar()).
#include <QFileDevice>
#include <QIODevice>
#include <QString>
#include <memory>

class QSaveFile;

namespace vk {

class EscritorArchivo : public QIODevice {
public:
    explicit EscritorArchivo(const QString& ruta);
    // A file never confirmed is discarded.
    ~EscritorArchivo() override;
    EscritorArchivo(const EscritorArchivo&) = delete;
    EscritorArchivo& operator=(const EscritorArchivo&) = delete;

    // Opens the file beside the final name. False with the reason in errorString().
    bool abrir();
    // The file's permissions, before anything is written (the final file keeps them).
    bool restringir(QFileDevice::Permissions permisos);
    // Hands what is gathered to the system and flushes the file to the disk now, so
    // that a disk already full, or one that refuses the flush, says so before the
    // caller goes on (a purge, before it deletes what it backed up). The file keeps
    // its temporary name. False with the reason in errorString().
    bool volcar();
    // Writes what is still gathered, flushes the file to the disk and puts it under
    // its final name. False (the file discarded, an earlier file of that name as it
    // was) when any write failed or this one does, or the disk refuses the flush,
    // with the reason of the first failure in errorString().
    // One failure comes after the rename and cannot undo it: a disk that refuses to
    // flush the folder's new entry. The file is then under its name, but the disk
    // has not said it keeps the name, and the answer is false with that reason, so
    // that a caller that deletes what it wrote (a purge) deletes nothing.
    bool confirmar();
    // Drops the file: nothing appears under the final name.
    void descartar();
    // Whether a write has failed (the reason in errorString()); later writes are refused.
    bool fallo() const { return fallo_; }
    const QString& ruta() const { return ruta_; }

protected:
    qint64 readData(char* datos, qint64 largo) override;
    qint64 writeData(const char* datos, qint64 largo) override;

private:
    bool vaciar();
    bool asentar();
    bool asentarCarpeta();
    bool fallar(const QString& razon);

    QString ruta_;
    std::unique_ptr<QSaveFile> archivo_;
    QByteArray pendiente_;
    bool fallo_ = false;
};

// A whole file in one call, as EscritorArchivo writes it. False with the reason
// in `razon` (when given).
bool EscribirArchivo(const QString& ruta, const QByteArray& datos, QString* razon = nullptr,
                     QFileDevice::Permissions permisos = {});

}  // namespace vk
