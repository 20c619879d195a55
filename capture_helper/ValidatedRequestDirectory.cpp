#include "capture_helper/ValidatedRequestDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>
#include <tuple>

#include "base/Require.h"

namespace vorrel {
namespace {

using namespace CaptureHelperProtocol;
using enum HelperFailure;

bool isValidRequestPath(const std::string& text) {
    const Path path = text;
    // Compared as text: as paths, "/a//b" and "/a/b" are equal.
    return path.is_absolute() && text.find('\0') == std::string::npos && canonical(path).string() == text &&
           path.filename() == requestFileName && path.parent_path() != path.root_path();
}

bool isAcceptableRequest(const std::optional<FileStatus>& status) {
    return status && status->isPrivateFile() && status->st_nlink == 1 && status->st_size <= maximumDocumentBytes;
}

auto revisionOf(const FileStatus& file) {
    return std::tuple(file.st_size, file.st_mtim.tv_sec, file.st_mtim.tv_nsec, file.st_ctim.tv_sec,
                      file.st_ctim.tv_nsec);
}

Bytes readRequestFile(int directory) {
    const FileDescriptor file = openFileNoFollow(directory, requestFileName);
    const auto before = FileStatus::of(file.get());
    require(isAcceptableRequest(before), unsafeRequest);
    Bytes bytes = readAll(file.get(), maximumDocumentBytes + 1);
    const auto after = FileStatus::of(file.get());
    require(
        isAcceptableRequest(after) && revisionOf(*after) == revisionOf(*before) && std::ssize(bytes) == after->st_size,
        unsafeRequest);
    return bytes;
}

}  // namespace

ValidatedRequestDirectory::ValidatedRequestDirectory(const std::string& requestPath) try
    : path_(Path(requestPath).parent_path()) {
    require(isValidRequestPath(requestPath), unsafeRequest);
    descriptor_ = openDirectoryNoFollow(path_);
    const auto status = FileStatus::of(descriptor());
    require(status && status->isPrivateDirectory(), unsafeRequest);
    for (const std::string& name : listDirectory(descriptor())) {
        require(name == requestFileName || name == resultFileName, unsafeRequest);
    }
    request_ = readRequestFile(descriptor());
} catch (const std::system_error& error) {
    throw Error(unsafeRequest, error.what());
}

void ValidatedRequestDirectory::publishResult(const CaptureHelperManifest& manifest,
                                              CaptureHelperFileSystemHooks hooks) const {
    const std::vector<OwnedStagedFile> files = verifyStagedFiles(manifest);
    try {
        revalidate();
        CaptureHelperStagingTransaction transaction(descriptor(), std::move(hooks), ".result-");
        try {
            transaction.stage(manifest.encode(), resultFileName);
            transaction.commit();
        } catch (...) {
            transaction.rollback();
            throw;
        }
    } catch (const std::exception& error) {
        discardStagedFiles(files);
        throw Error(processing, error.what());
    }
}

std::vector<OwnedStagedFile> ValidatedRequestDirectory::verifyStagedFiles(const CaptureHelperManifest& manifest) const {
    std::vector<OwnedStagedFile> files;
    for (const auto& [name, byteCount] : manifest.stagedFiles()) {
        const auto status = FileStatus::at(descriptor(), name);
        require(status.has_value(), processing);
        files.push_back({name, status->identity(), byteCount});
        require(files.back().matches(status), processing);
    }
    return files;
}

void ValidatedRequestDirectory::discardStagedFiles(const std::vector<OwnedStagedFile>& files) const {
    for (const OwnedStagedFile& file : files) {
        if (file.isIntactIn(descriptor())) unlinkat(descriptor(), file.name.c_str(), 0);
    }
    fsync(descriptor());
}

void ValidatedRequestDirectory::revalidate() const {
    const auto held = FileStatus::of(descriptor());
    const auto found = FileStatus::of(openDirectoryNoFollow(path_).get());
    require(isSameFile(held, found) && found->isPrivateDirectory(), processing);
}

}  // namespace vorrel
