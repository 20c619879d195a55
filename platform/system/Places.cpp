#include "platform/system/Places.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/Strings.h"

namespace vorrel::places {
namespace {

std::optional<Path> fromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || *value != '/') return std::nullopt;
    return value;
}

}  // namespace

Path home() {
    if (auto path = fromEnvironment("HOME")) return *path;
    passwd account{};
    passwd* found = nullptr;
    std::array<char, 4 * KiB> strings{};
    getpwuid_r(geteuid(), &account, strings.data(), strings.size(), &found);
    return found ? found->pw_dir : "/";
}

Path dataHome() {
    return fromEnvironment("XDG_DATA_HOME").value_or(home() / ".local/share");
}

Path configHome() {
    return fromEnvironment("XDG_CONFIG_HOME").value_or(home() / ".config");
}

std::vector<Path> dataDirectories() {
    const char* list = std::getenv("XDG_DATA_DIRS");
    std::vector<Path> directories{dataHome()};
    for (const std::string_view directory : split(list && *list ? list : "/usr/local/share:/usr/share", ':')) {
        if (directory.starts_with('/')) directories.emplace_back(directory);
    }
    return directories;
}

Path applicationSupport() {
    return dataHome() / "Vorrel";
}

bool isInMemory(const Path& path) {
    struct statfs system {};
    return statfs(path.c_str(), &system) == 0 && (system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC);
}

namespace {

std::string memoryFolderName() {
    return "vorrel-" + std::to_string(geteuid());
}

/// The names that `privateMemoryFolder` makes where another user took "vorrel-<uid>": it and six random characters.
bool isUnpredictableName(std::string_view name) {
    const std::string prefix = memoryFolderName() + "-";
    return name.size() == prefix.size() + 6 && name.starts_with(prefix);
}

bool isPrivateFolder(const Path& path) {
    const auto status = FileStatus::at(AT_FDCWD, path);
    return status && status->isPrivateDirectory();
}

std::optional<Path> resolvedMemory(const Path& memory) {
    std::error_code error;
    Path resolved = canonical(memory, error);
    if (error || !isInMemory(resolved)) return std::nullopt;
    return resolved;
}

}  // namespace

std::vector<Path> privateMemoryFolders(const Path& memory) {
    const auto resolved = resolvedMemory(memory);
    if (!resolved) return {};
    std::vector<Path> folders;
    if (isPrivateFolder(*resolved / memoryFolderName())) folders.push_back(*resolved / memoryFolderName());
    std::vector<std::string> names;
    try {
        names = listDirectory(openDirectoryNoFollow(*resolved).get());
    } catch (const std::system_error&) {
        return folders;
    }
    std::ranges::sort(names);
    for (const std::string& name : names) {
        if (isUnpredictableName(name) && isPrivateFolder(*resolved / name)) folders.push_back(*resolved / name);
    }
    return folders;
}

std::optional<Path> privateMemoryFolder(const Path& memory) {
    const auto resolved = resolvedMemory(memory);
    if (!resolved) return std::nullopt;
    // Anyone may make names there, and may have made ours first. Only a directory that we made will do, and that
    // others can't enter: being ours, no one else can have changed its mode or its entries.
    const Path folder = *resolved / memoryFolderName();
    if (mkdir(folder.c_str(), 0700) == 0) {
        if (chmod(folder.c_str(), 0700) != 0) return std::nullopt;
    } else if (errno != EEXIST) {
        return std::nullopt;
    }
    // Where the name was taken, one that no one can guess, made as ours alone, serves as well: one from an earlier
    // call, so that every call gives the same, or a new one.
    if (auto folders = privateMemoryFolders(*resolved); !folders.empty()) return folders.front();
    std::string unpredictable = (*resolved / (memoryFolderName() + "-XXXXXX")).string();
    if (!mkdtemp(unpredictable.data())) return std::nullopt;
    return unpredictable;
}

std::optional<Path> runtimeDirectory() {
    const auto runtime = fromEnvironment("XDG_RUNTIME_DIR");
    std::error_code error;
    const Path resolved = runtime ? canonical(*runtime, error) : Path();
    if (!runtime || error) return std::nullopt;
    // Others may not change it, as they could if it were theirs or open to them.
    const auto status = FileStatus::at(AT_FDCWD, resolved);
    if (!status || !S_ISDIR(status->st_mode) || !status->isOurs() || (status->permissions() & 022) != 0)
        return std::nullopt;
    return resolved;
}

Path diskCaches() {
    return fromEnvironment("XDG_CACHE_HOME").value_or(home() / ".cache");
}

Path caches() {
    if (auto runtime = runtimeDirectory()) return *runtime;
    if (auto memory = privateMemoryFolder(memoryRoot)) return *memory;
    const Path cache = diskCaches();
    create_directories(cache);
    return canonical(cache);
}

Path runningProgram() {
    // The kernel marks the name of a program whose file an upgrade has replaced.
    constexpr std::string_view replaced = " (deleted)";
    std::string path = std::filesystem::read_symlink("/proc/self/exe");
    if (path.ends_with(replaced)) path.resize(path.size() - replaced.size());
    return path;
}

Path privatePrograms() {
    constexpr char folder[] = "libexec/vorrel";
    const Path programFolder = runningProgram().parent_path();
    const auto ownerOf = [](const Path& path) {
        const auto status = FileStatus::at(AT_FDCWD, path / ".");
        return status ? std::optional(status->st_uid) : std::nullopt;
    };
    // Code is run from there, so a folder that someone else made, as anyone can in /tmp, doesn't count.
    const auto owner = ownerOf(programFolder);
    for (Path prefix = programFolder; owner && prefix.has_relative_path();) {
        prefix = prefix.parent_path();
        if (ownerOf(prefix / folder) == owner) return prefix / folder;
    }
    return programFolder.parent_path() / folder;
}

Path captureHelper() {
    return privatePrograms() / "VorrelCaptureHelper";
}

}  // namespace vorrel::places
