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

/// The file system in memory that every Linux system has.
inline const Path memoryRoot = "/dev/shm";

/// For files that live for a moment, with no symbolic link in its path: `runtimeDirectory`, else our private folder in
/// `memoryRoot`, neither of which reaches a disk. Only without both, `diskCaches`, which is created if need be. Throws
/// std::system_error.
Path caches();

/// `$XDG_RUNTIME_DIR` resolved, where it is a directory that only we may change.
std::optional<Path> runtimeDirectory();

/// The cache directory, which lies on a disk.
Path diskCaches();

/// Whether `path` lies on a file system in memory, which never writes to a disk.
bool isInMemory(const Path& path);

/// A private folder of ours in `memory`, when `memory` lies in memory: "vorrel-<uid>", made with mode 0700 if it is
/// missing. The name is there for anyone to take, and where it is a link, another user's folder, one open to others or
/// no folder at all, a folder whose name no one can guess serves: "vorrel-<uid>-" and six random characters, made as
/// mkdtemp makes it, or the first of those made before. Gives nothing where no folder can be had.
std::optional<Path> privateMemoryFolder(const Path& memory);

/// Every folder, of either name, that `privateMemoryFolder` may have given, in this run or an earlier one, and that is
/// still private and ours.
std::vector<Path> privateMemoryFolders(const Path& memory);

Path runningProgram();

/// The folder of the capture helper and the decoder modules: the nearest "libexec/vorrel" above the running program,
/// which serves the application, the helper and the tests alike. It need not exist.
Path privatePrograms();
Path captureHelper();

}  // namespace vorrel::places
