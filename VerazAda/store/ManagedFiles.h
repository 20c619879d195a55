#pragma once

#include <span>

#include "VerazAda/store/ReferencedFiles.h"
#include "VerazAda/store/StagedSource.h"

namespace vorrel {

/// The size of a file, if it can be told.
using FileSizeProvider = std::function<std::optional<std::int64_t>(const Path&)>;

/// The images folder, where clips keep their full-size content. Names come from rows and aren't trusted: one that
/// could lead out of the folder is never read, written, counted or removed.
///
/// A file is in place before the row that names it is written and goes only after that row has gone, so a crash leaves
/// at worst an orphan for the next sweep.
class ManagedFiles {
public:
    struct File {
        std::string name;
        ByteView bytes;
    };

    /// Creates the folder if need be. Without a provider sizes come from the file system.
    ManagedFiles(Path folder, FileSizeProvider fileSizeProvider, TestingHooks hooks);

    AdoptionLock lock() const { return {folder_, hooks_}; }

    /// Throws `refusal` for a name that isn't that of a file in the folder.
    Path managedFileURL(const std::string& name,
                        ClipboardStoreError refusal = ClipboardStoreError::invalidImageReference) const;

    /// What can't be told counts as 0.
    std::uint64_t fileSize(const Path& file) const;
    std::uint64_t managedFileSize(const std::string& name) const;

    /// Both take the lock, put in what isn't there yet and call `writeRow`. On failure they take back what they put in.
    void place(std::span<const File> files, const std::function<void()>& writeRow);
    void adopt(const StagedSource& source, const std::function<void()>& writeRow);

    /// Neither throws: what can't be removed now is left for the next sweep, and `cleanupNeeded` says so.
    void removeUnreferenced(const AdoptionLock& lock, const FileNames& names, ReferencedFiles& referenced);
    void sweepOrphans(const AdoptionLock& lock, ReferencedFiles& referenced);

    bool cleanupNeeded() const { return cleanupNeeded_; }

private:
    /// Whether all went well.
    bool tryToRemove(const AdoptionLock& lock, const FileNames& names, ReferencedFiles& referenced);
    void noteCleanupFailure();

    Path folder_;
    FileSizeProvider fileSizeProvider_;
    TestingHooks hooks_;
    bool cleanupNeeded_ = false;
    bool pendingDirectorySync_ = false;
};

}  // namespace vorrel
