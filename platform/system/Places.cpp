#include "platform/system/Places.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <pwd.h>
#include <sys/statfs.h>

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

std::optional<Path> privateMemoryFolder(const Path& memory) {
    std::error_code error;
    const Path resolved = canonical(memory, error);
    if (error || !isInMemory(resolved)) return std::nullopt;
    // Anyone may make names there, and may have made ours first. Only a directory that we made will do, and that
    // others can't enter: being ours, no one else can have changed its mode or its entries.
    const Path folder = resolved / ("vorrel-" + std::to_string(geteuid()));
    if (mkdir(folder.c_str(), 0700) == 0) {
        if (chmod(folder.c_str(), 0700) != 0) return std::nullopt;
    } else if (errno != EEXIST) {
        return std::nullopt;
    }
    const auto status = FileStatus::at(AT_FDCWD, folder);
    if (!status || !status->isPrivateDirectory()) return std::nullopt;
    return folder;
}

Path caches() {
    std::error_code ignored;
    const auto runtime = fromEnvironment("XDG_RUNTIME_DIR");
    if (runtime && is_directory(*runtime, ignored)) return canonical(*runtime);
    if (auto memory = privateMemoryFolder("/dev/shm")) return *memory;
    const Path cache = fromEnvironment("XDG_CACHE_HOME").value_or(home() / ".cache");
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
