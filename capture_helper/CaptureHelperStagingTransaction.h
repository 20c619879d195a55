#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "capture_helper/OwnedStagedFile.h"
#include "capture_helper_protocol/StagedDescriptors.h"

namespace vorrel {

/// The transaction raises the first three, the image writer the others.
enum class CaptureHelperStagingError {
    unsafeDirectory,
    unsafeRelativePath,
    systemFailure,
    invalidImage,
    imageTypeMismatch,
    oversizedThumbnail,
};

enum class CaptureHelperProcessingError { stagingFailure };

/// Places to inject faults. Each may be empty, and what it throws becomes `systemFailure`.
struct CaptureHelperFileSystemHooks {
    std::function<void(const std::string& name)> beforeUnlink;
    std::function<void()> beforeDirectorySync;
    std::function<void(int directory, const std::string& name)> afterTemporaryWrite;
    std::function<void(const std::string& name)> afterFinalLink;
    /// Replaces the type that an image was detected as.
    std::function<std::string(std::string_view detected)> imageTypeOverride;
    std::function<void(int directory)> beforeDirectoryClose;
};

/// Puts a set of files into a private directory, all or none. A file gets its final name only when it is complete, no
/// existing name is replaced, and nothing is removed but what the transaction itself made.
///
/// End it with `commit` or `rollback`: the destructor removes nothing. Failures are Error<CaptureHelperStagingError>.
class CaptureHelperStagingTransaction {
public:
    /// Works on a duplicate of the open `directory`. Temporary names begin with `temporaryPrefix`.
    explicit CaptureHelperStagingTransaction(int directory, CaptureHelperFileSystemHooks hooks = {},
                                             std::string temporaryPrefix = ".capture-");

    /// Opens the directory, following no link. The commit then fails if the path has come to lead elsewhere.
    explicit CaptureHelperStagingTransaction(const Path& directory, CaptureHelperFileSystemHooks hooks = {});

    /// The type that the image writer goes by.
    std::string imageType(std::string_view detected) const;

    /// Writes and flushes the bytes under a new temporary name.
    OwnedStagedFile write(ByteView bytes);

    /// Gives what `write` returned its final name.
    StagedFileDescriptor publish(const OwnedStagedFile& temporary, const std::string& name);

    StagedFileDescriptor stage(ByteView bytes, const std::string& name) { return publish(write(bytes), name); }

    /// Checks that every published file is intact. If it fails, the transaction can still be rolled back.
    void commit();

    /// Removes all it can and ends the transaction; then throws CaptureHelperProcessingError if anything remains.
    void rollback();

private:
    FileDescriptor createTemporaryFile();
    void unlinkIfMatching(const OwnedStagedFile& file);
    void verifyDirectoryIdentity() const;
    void syncDirectory();
    /// Lets the descriptor go even when closing it fails.
    void closeDirectory();

    /// Closed at the end, or by a commit that failed as it closed it.
    FileDescriptor directory_;
    bool isFinished_ = false;
    std::optional<Path> directoryPath_;
    CaptureHelperFileSystemHooks hooks_;
    std::string temporaryPrefix_;
    std::vector<OwnedStagedFile> temporaryFiles_;
    std::vector<OwnedStagedFile> publishedFiles_;
    /// While a file is open its inode can't go to another, which would then pass for it.
    std::vector<FileDescriptor> openFiles_;
};

}  // namespace vorrel
