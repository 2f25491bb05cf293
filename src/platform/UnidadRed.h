#pragma once
// Whether a file lies on a network file system (a shared folder of another
// computer), where the desktop engine keeps its file in rollback-journal mode.
#include <QString>
#include <functional>

namespace vk {

// True when `archivo` (or, for a file still to be made, its folder) is on a network
// file system: a Windows share (a UNC path or a drive mapped to one), or NFS, SMB,
// CIFS, 9P, AFS, Ceph, Lustre or a FUSE mount (sshfs and its kin) elsewhere. A file
// system that cannot be told is taken as local.
bool enUnidadDeRed(const QString& archivo);

// For tests: replaces the answer (an empty one restores the system's).
void establecerDetectorRed(std::function<bool(const QString& archivo)> detector);

}  // namespace vk
