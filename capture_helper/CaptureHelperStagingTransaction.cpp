#include "capture_helper/CaptureHelperStagingTransaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/Require.h"
#include "base/Strings.h"
#include "base/Uuid.h"

namespace vorrel {
namespace {

using enum CaptureHelperStagingError;

bool succeeds(const auto& action) try {
    action();
    return true;
} catch (const std::exception&) {
    return false;
}

void call(const auto& hook, const auto&... arguments) {
    require(!hook || succeeds([&] { hook(arguments...); }), systemFailure);
}

}  // namespace

CaptureHelperStagingTransaction::CaptureHelperStagingTransaction(int directory, CaptureHelperFileSystemHooks hooks,
                                                                 std::string temporaryPrefix)
    : directory_(fcntl(directory, F_DUPFD_CLOEXEC, STDERR_FILENO + 1)),
      hooks_(std::move(hooks)),
      temporaryPrefix_(std::move(temporaryPrefix)) {
    const auto status = FileStatus::of(directory_.get());
    require(status && status->isPrivateDirectory(), unsafeDirectory);
}

CaptureHelperStagingTransaction::CaptureHelperStagingTransaction(const Path& directory,
                                                                 CaptureHelperFileSystemHooks hooks)
    : CaptureHelperStagingTransaction(openDirectoryNoFollow(directory).get(), std::move(hooks)) {
    directoryPath_ = directory;
}

std::string CaptureHelperStagingTransaction::imageType(std::string_view detected) const {
    return hooks_.imageTypeOverride ? hooks_.imageTypeOverride(detected) : std::string(detected);
}

FileDescriptor CaptureHelperStagingTransaction::createTemporaryFile() {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string name = temporaryPrefix_ + asciiLowercased(Uuid::random().toString()) + ".tmp";
        FileDescriptor file(
            openat(directory_.get(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file && errno == EEXIST) continue;

        const auto status = FileStatus::of(file.get());
        require(status.has_value(), systemFailure);
        require(temporaryFiles_.emplace_back(OwnedStagedFile{name, status->identity()}).matches(status), systemFailure);
        return file;
    }
    throw Error(systemFailure);
}

OwnedStagedFile CaptureHelperStagingTransaction::write(ByteView bytes) {
    const int file = openFiles_.emplace_back(createTemporaryFile()).get();
    OwnedStagedFile& temporary = temporaryFiles_.back();
    temporary.byteCount = std::ssize(bytes);
    require(succeeds([&] { writeAll(file, bytes); }) && fsync(file) == 0, systemFailure);
    call(hooks_.afterTemporaryWrite, directory_.get(), temporary.name);
    require(temporary.isIntactIn(directory_.get()), systemFailure);
    return temporary;
}

StagedFileDescriptor CaptureHelperStagingTransaction::publish(const OwnedStagedFile& temporary,
                                                              const std::string& name) {
    const int directory = directory_.get();
    require(CaptureHelperProtocol::isValidFileName(name), unsafeRelativePath);
    require(temporary.isIntactIn(directory), systemFailure);
    // Unlike a rename, a link never replaces what is there.
    require(linkat(directory, temporary.name.c_str(), directory, name.c_str(), 0) == 0, systemFailure);
    publishedFiles_.push_back({name, temporary.identity, temporary.byteCount});
    call(hooks_.afterFinalLink, name);
    require(publishedFiles_.back().isIntactIn(directory, 2), systemFailure);

    unlinkIfMatching(temporary);
    std::erase_if(temporaryFiles_, [&](const OwnedStagedFile& file) { return file.name == temporary.name; });
    return {name, temporary.byteCount};
}

void CaptureHelperStagingTransaction::commit() {
    require(!isFinished_, systemFailure);
    verifyDirectoryIdentity();
    for (const OwnedStagedFile& file : publishedFiles_) require(file.isIntactIn(directory_.get()), systemFailure);
    syncDirectory();
    closeDirectory();
    isFinished_ = true;
}

void CaptureHelperStagingTransaction::rollback() {
    require(!isFinished_, systemFailure);
    isFinished_ = true;
    bool isClean = true;
    for (auto* files : {&publishedFiles_, &temporaryFiles_}) {
        for (; !files->empty(); files->pop_back()) isClean &= succeeds([&] { unlinkIfMatching(files->back()); });
    }
    isClean &= succeeds([this] { syncDirectory(); });
    // A commit whose close failed has let the descriptor go already.
    if (directory_) isClean &= succeeds([this] { closeDirectory(); });
    if (!isClean) throw Error(CaptureHelperProcessingError::stagingFailure);
}

void CaptureHelperStagingTransaction::unlinkIfMatching(const OwnedStagedFile& file) {
    const auto status = FileStatus::at(directory_.get(), file.name);
    require(status && status->identity() == file.identity, systemFailure);
    call(hooks_.beforeUnlink, file.name);
    require(unlinkat(directory_.get(), file.name.c_str(), 0) == 0, systemFailure);
}

void CaptureHelperStagingTransaction::verifyDirectoryIdentity() const {
    if (!directoryPath_) return;
    const auto found = FileStatus::of(openDirectoryNoFollow(*directoryPath_).get());
    require(found.has_value(), unsafeDirectory);
    require(isSameFile(found, FileStatus::of(directory_.get())), systemFailure);
}

void CaptureHelperStagingTransaction::syncDirectory() {
    call(hooks_.beforeDirectorySync);
    require(fsync(directory_.get()) == 0, systemFailure);
}

void CaptureHelperStagingTransaction::closeDirectory() {
    call(hooks_.beforeDirectoryClose, directory_.get());
    require(directory_.close(), systemFailure);
}

}  // namespace vorrel
