#include "base/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <span>
#include <system_error>

#include "base/ScopeExit.h"
#include "base/Uuid.h"

namespace vorrel {

void throwSystemError(const std::string& operation) {
    throw std::system_error(errno, std::generic_category(), operation);
}

std::optional<FileStatus> FileStatus::of(int descriptor) {
    FileStatus status{};
    if (fstat(descriptor, &status) != 0) return std::nullopt;
    return status;
}

std::optional<FileStatus> FileStatus::at(int directory, const std::string& name) {
    FileStatus status{};
    if (fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    return status;
}

FileDescriptor openDirectoryNoFollow(const Path& path) {
    if (!path.is_absolute() || std::find(path.begin(), path.end(), "..") != path.end()) {
        errno = EINVAL;
        return {};
    }
    constexpr int flags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    FileDescriptor current(open("/", O_PATH | flags));
    for (const Path& component : path.relative_path()) {
        if (current && !component.empty()) current.reset(openat(current.get(), component.c_str(), O_PATH | flags));
    }
    return FileDescriptor(current ? openat(current.get(), ".", O_RDONLY | flags) : -1);
}

void createPrivateDirectories(const Path& path) {
    if (path.empty() || std::filesystem::is_directory(path)) return;
    createPrivateDirectories(path.parent_path());
    if (mkdir(path.c_str(), 0700) != 0 && !(errno == EEXIST && std::filesystem::is_directory(path))) {
        throwSystemError("create " + path.string());
    }
}

FileDescriptor openFileNoFollow(int directory, const std::string& name) {
    return FileDescriptor(openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

std::vector<std::string> listDirectory(int directory) {
    dirent** entries = nullptr;
    const int count = scandirat(directory, ".", &entries, nullptr, nullptr);
    if (count < 0) throwSystemError("list a directory");
    const ScopeExit release([&] {
        std::for_each_n(entries, count, std::free);
        std::free(entries);
    });
    std::vector<std::string> names;
    for (const dirent* entry : std::span(entries, count)) {
        if (const std::string_view name = entry->d_name; name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

Bytes readAll(int descriptor, std::size_t limit) {
    Bytes bytes;
    if (const auto status = FileStatus::of(descriptor)) bytes.reserve(std::min<std::size_t>(status->st_size, limit));
    char buffer[64 * KiB];
    while (bytes.size() < limit) {
        const ssize_t count =
            TEMP_FAILURE_RETRY(read(descriptor, buffer, std::min(sizeof buffer, limit - bytes.size())));
        if (count < 0) throwSystemError("read");
        if (count == 0) break;
        bytes.append(buffer, count);
    }
    return bytes;
}

Bytes readFile(const Path& path, std::size_t limit) {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file) throwSystemError("open " + path.string());
    return readAll(file.get(), limit);
}

void writeAll(int descriptor, ByteView bytes, WriteCall write) {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor, bytes.data(), bytes.size()));
        if (count < 0) throwSystemError("write");
        if (count == 0) throw std::system_error(EIO, std::generic_category(), "write took no byte");
        bytes.remove_prefix(count);
    }
}

void writeNewFile(const Path& path, ByteView bytes, SyncCall sync) {
    const FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!file) throwSystemError("create " + path.string());
    writeAll(file.get(), bytes);
    if (sync(file.get()) != 0) throwSystemError("sync " + path.string());
}

void writeFileAtomically(const Path& path, ByteView bytes) {
    const Path temporary = path.parent_path() / ("." + Uuid::random().toString() + ".tmp");
    const FileDescriptor file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!file) throwSystemError("create " + path.string());
    ScopeExit discard([&] { unlink(temporary.c_str()); });

    writeAll(file.get(), bytes);
    if (fsync(file.get()) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
        throwSystemError("write " + path.string());
    }
    discard.dismiss();
}

}  // namespace vorrel
