#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "base/Bytes.h"
#include "base/FileDescriptor.h"

// File operations that several layers need. They retry when interrupted, and unless they say otherwise they throw
// std::system_error when they fail.
namespace vorrel {

using Path = std::filesystem::path;

/// Throws std::system_error for the current errno.
[[noreturn]] void throwSystemError(const std::string& operation);

/// Which file a name or a descriptor leads to, whatever it is called by now.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity&) const = default;
};

/// What the file system says about a file. A symbolic link is described, never followed.
struct FileStatus : stat {
    /// Nothing, with errno set, when the file can't be examined.
    static std::optional<FileStatus> of(int descriptor);
    static std::optional<FileStatus> at(int directory, const std::string& name);

    FileIdentity identity() const { return {st_dev, st_ino}; }
    mode_t permissions() const { return st_mode & 07777; }
    bool isOurs() const { return st_uid == geteuid(); }

    /// A directory of ours with mode 0700.
    bool isPrivateDirectory() const { return S_ISDIR(st_mode) && isOurs() && permissions() == 0700; }
    /// A regular file of ours with mode 0600.
    bool isPrivateFile() const { return S_ISREG(st_mode) && isOurs() && permissions() == 0600; }
};

/// False if either could not be examined.
inline bool isSameFile(const std::optional<FileStatus>& a, const std::optional<FileStatus>& b) {
    return a && b && a->identity() == b->identity();
}

/// Opens an absolute directory path for reading, following no symbolic link and no ".." anywhere on the way.
/// The ancestors only need to be searchable. Gives a false descriptor, with errno set, when that fails.
FileDescriptor openDirectoryNoFollow(const Path& path);

/// Opens an entry of a directory for reading, unless it is a symbolic link. A FIFO in its place can't make this wait.
/// Gives a false descriptor, with errno set, when that fails.
FileDescriptor openFileNoFollow(int directory, const std::string& name);

/// The names in an open directory, hidden ones included, but for "." and "..".
std::vector<std::string> listDirectory(int directory);

/// Creates a directory and those of its ancestors that are missing, with mode 0700. What exists is left as it is.
void createPrivateDirectories(const Path& path);

/// Reads to the end, or until `limit` bytes are in. Ask for one byte more than you accept to learn of an excess.
Bytes readAll(int descriptor, std::size_t limit = std::numeric_limits<std::size_t>::max());
Bytes readFile(const Path& path, std::size_t limit = std::numeric_limits<std::size_t>::max());

/// The system's write(2), or a stand-in that injects faults.
using WriteCall = ssize_t (*)(int descriptor, const void* bytes, std::size_t count);

/// Writes every byte. A write that takes none, which would otherwise be tried for ever, fails with EIO.
void writeAll(int descriptor, ByteView bytes, WriteCall write = ::write);

/// The system's fsync(2), or a stand-in that injects faults.
using SyncCall = int (*)(int descriptor);

/// Creates a file with mode 0600 and flushes it to disk before it returns. Nothing may have that name yet, not even a
/// symbolic link.
void writeNewFile(const Path& path, ByteView bytes, SyncCall sync = ::fsync);

/// Gives `path` this content, with mode 0600, so that even after a crash it holds all of the old or all of the new.
void writeFileAtomically(const Path& path, ByteView bytes);

}  // namespace vorrel
