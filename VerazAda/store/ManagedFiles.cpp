#include "VerazAda/store/ManagedFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/ScopeExit.h"
#include "capture_helper_protocol/CaptureHelperProtocol.h"

namespace vorrel {
namespace {

bool isManagedName(std::string_view name) {
    return CaptureHelperProtocol::isValidFileName(name) && name != AdoptionLock::fileName;
}

std::optional<std::int64_t> sizeOnDisk(const Path& file) {
    const auto status = FileStatus::at(AT_FDCWD, file.native());
    return status ? std::optional(status->st_size) : std::nullopt;
}

}  // namespace

ManagedFiles::ManagedFiles(Path folder, FileSizeProvider fileSizeProvider, TestingHooks hooks)
    : folder_(std::move(folder)),
      fileSizeProvider_(fileSizeProvider ? std::move(fileSizeProvider) : sizeOnDisk),
      hooks_(std::move(hooks)) {
    createPrivateDirectories(folder_);
}

Path ManagedFiles::managedFileURL(const std::string& name, ClipboardStoreError refusal) const {
    if (!isManagedName(name)) throw Error(refusal);
    return folder_ / name;
}

std::uint64_t ManagedFiles::fileSize(const Path& file) const {
    return std::max<std::int64_t>(fileSizeProvider_(file).value_or(0), 0);
}

std::uint64_t ManagedFiles::managedFileSize(const std::string& name) const {
    return isManagedName(name) ? fileSize(folder_ / name) : 0;
}

void ManagedFiles::place(std::span<const File> files, const std::function<void()>& writeRow) {
    const AdoptionLock held = lock();
    std::vector<Path> written;
    ScopeExit takeBack([&] {
        for (const Path& path : written) unlink(path.c_str());
    });
    for (const File& file : files) {
        if (const Path path = managedFileURL(file.name); !std::filesystem::exists(path)) {
            writeFileAtomically(path, file.bytes);
            written.push_back(path);
        }
    }
    hooks_.imageInsertWillBeginDatabaseTransaction();
    writeRow();
    takeBack.dismiss();
}

void ManagedFiles::adopt(const StagedSource& source, const std::function<void()>& writeRow) {
    const AdoptionLock held = lock();
    const std::optional<FileIdentity> created = source.adopt(held);
    try {
        if (!hooks_.directorySync(held.folder())) {
            throw Error(ClipboardStoreError::invalidStagedImage, "the images folder could not be synced");
        }
        hooks_.imageInsertWillBeginDatabaseTransaction();
        writeRow();
    } catch (...) {
        if (!created) throw;
        const auto status = FileStatus::at(held.folder(), source.managedName());
        const bool isTakenBack = status && status->identity() == created &&
                                 unlinkat(held.folder(), source.managedName().c_str(), 0) == 0 &&
                                 hooks_.directorySync(held.folder());
        if (isTakenBack) throw;
        throw Error(ClipboardStoreError::rollbackFailed);
    }
    source.remove();
}

void ManagedFiles::removeUnreferenced(const AdoptionLock& lock, const FileNames& names, ReferencedFiles& referenced) {
    if (!tryToRemove(lock, names, referenced)) noteCleanupFailure();
}

void ManagedFiles::sweepOrphans(const AdoptionLock& lock, ReferencedFiles& referenced) {
    try {
        const std::vector<std::string> entries = listDirectory(lock.folder());
        cleanupNeeded_ = false;
        removeUnreferenced(lock, {entries.begin(), entries.end()}, referenced);
    } catch (const std::system_error&) {
        noteCleanupFailure();
    }
}

bool ManagedFiles::tryToRemove(const AdoptionLock& lock, const FileNames& names, ReferencedFiles& referenced) {
    FileNames live;
    try {
        if (!names.empty()) live = referenced.names();
    } catch (const SQLiteError&) {
        return false;
    }

    // One entry that won't go must not shelter those after it.
    bool removedAll = true;
    for (const std::string& name : names) {
        if (!isManagedName(name) || live.contains(name)) continue;
        const auto status = FileStatus::at(lock.folder(), name);
        if (!status && errno == ENOENT) continue;
        const bool removed = status && S_ISREG(status->st_mode) && hooks_.managedImageUnlink(lock.folder(), name);
        pendingDirectorySync_ |= removed;
        removedAll &= removed;
    }
    if (pendingDirectorySync_) pendingDirectorySync_ = !hooks_.directorySync(lock.folder());
    return removedAll && !pendingDirectorySync_;
}

void ManagedFiles::noteCleanupFailure() {
    cleanupNeeded_ = true;
    hooks_.cleanupFailureObserved();
}

}  // namespace vorrel
