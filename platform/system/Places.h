#pragma once

#include <optional>
#include <vector>

#include "base/Files.h"

/// Where things are, by the XDG base directory rules: a variable that is unset, empty or relative gives way to its
/// default. The environment is read at every call. Only `caches` changes the disk.
namespace vorrel::places {

Path home();
Path dataHome();
Path configHome();

/// `dataHome`, then the system's data directories, most important first.
std::vector<Path> dataDirectories();

/// Vorrel's own folder for the history.
Path applicationSupport();

/// For files that live for a moment, with no symbolic link in its path: the runtime directory, else our private folder
/// in /dev/shm, neither of which reaches a disk; without both, the cache directory, which is created if need be.
/// Throws std::system_error.
Path caches();

/// Whether `path` lies on a file system in memory, which never writes to a disk.
bool isInMemory(const Path& path);

/// "vorrel-<uid>" in `memory`, made with mode 0700 if it is missing, when `memory` lies in memory. The name is there
/// for anyone to take, so a link, another user's folder or one open to others is refused: that gives nothing.
std::optional<Path> privateMemoryFolder(const Path& memory);

Path runningProgram();

/// The folder of the capture helper and the decoder modules: the nearest "libexec/vorrel" above the running program,
/// which serves the application, the helper and the tests alike. It need not exist.
Path privatePrograms();
Path captureHelper();

}  // namespace vorrel::places
