#include "Vorrel/capture/CaptureStagingDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

#include "base/Error.h"
#include "base/Strings.h"
#include "base/Uuid.h"
#include "capture_helper_protocol/CaptureHelperProtocol.h"
#include "platform/system/Places.h"

namespace vorrel {
namespace {

using enum CaptureStagingDirectoryError;

std::optional<FileStatus> statusOf(const Path& path) {
    return FileStatus::at(AT_FDCWD, path);
}

bool isOurDirectory(const std::optional<FileStatus>& status) {
    return status && S_ISDIR(status->st_mode) && status->isOurs() && status->st_nlink > 0;
}

/// `directory` is an entry of the root. The guards keep a recursive removal from ever reaching anything but a lease.
void removeLease(const Path& directory) {
    if (!Uuid::parse(directory.filename().string())) return;
    if (!isOurDirectory(statusOf(directory.parent_path())) || !isOurDirectory(statusOf(directory))) return;
    std::error_code ignored;
    remove_all(directory, ignored);
}

}  // namespace

CaptureStagingLease::CaptureStagingLease(CaptureStagingLease&& other) noexcept
    : directory_(std::exchange(other.directory_, {})) {}

CaptureStagingLease& CaptureStagingLease::operator=(CaptureStagingLease&& other) noexcept {
    CaptureStagingLease taken(std::move(other));
    directory_.swap(taken.directory_);
    return *this;
}

void CaptureStagingLease::cleanup() noexcept {
    if (!directory_.empty()) removeLease(std::exchange(directory_, {}));
}

Path CaptureStagingDirectory::defaultRoot() {
    return places::caches() / rootName;
}

CaptureStagingDirectory::CaptureStagingDirectory(const Path& root) {
    std::error_code error;
    root_ = canonical(root.parent_path(), error) / root.filename();
    if (error || (mkdir(root_.c_str(), 0700) != 0 && errno != EEXIST)) throw Error(creationFailed, root);
    if (!isOurDirectory(statusOf(root_)) || chmod(root_.c_str(), 0700) != 0) throw Error(unsafeRoot, root_);
}

CaptureStagingLease CaptureStagingDirectory::makeLease(ByteView request) const {
    const Path directory = root_ / asciiLowercased(Uuid::random().toString());
    if (mkdir(directory.c_str(), 0700) != 0) throw Error(creationFailed, directory);
    CaptureStagingLease lease(directory);
    try {
        writeNewFile(directory / CaptureHelperProtocol::requestFileName, request);
    } catch (const std::system_error& error) {
        throw Error(requestWriteFailed, error.what());
    }
    return lease;
}

namespace {

/// Removes the leases in `root` that were last modified more than `maximumAge` ago.
void sweepRoot(const Path& root, Seconds maximumAge, Date now) try {
    for (const std::string& name : listDirectory(openDirectoryNoFollow(root).get())) {
        const auto status = statusOf(root / name);
        if (!status) continue;
        const Seconds modified = Seconds(status->st_mtim.tv_sec) + std::chrono::nanoseconds(status->st_mtim.tv_nsec);
        if (unixTime(now) - modified > maximumAge) removeLease(root / name);
    }
} catch (const std::system_error&) {
    // The next start tries again.
}

}  // namespace

std::vector<Path> CaptureStagingDirectory::earlierRoots(const Path& memory) {
    std::vector<Path> caches = places::privateMemoryFolders(memory);
    if (auto runtime = places::runtimeDirectory()) caches.push_back(*runtime);
    caches.push_back(places::diskCaches());
    std::vector<Path> roots;
    for (const Path& folder : caches) roots.push_back(folder / rootName);
    return roots;
}

void CaptureStagingDirectory::sweep(Seconds maximumAge, Date now) const {
    sweepRoot(root_, maximumAge, now);
}

void CaptureStagingDirectory::sweepWithEarlierRoots(Seconds maximumAge, Date now, const Path& memory) const {
    sweep(maximumAge, now);
    for (const Path& root : earlierRoots(memory)) {
        std::error_code error;
        if (const Path resolved = canonical(root, error); !error && resolved != root_)
            sweepRoot(resolved, maximumAge, now);
    }
}

}  // namespace vorrel
