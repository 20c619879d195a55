#pragma once

#include "base/Files.h"
#include "capture_helper/CaptureHelperStagingTransaction.h"
#include "capture_helper_protocol/CaptureHelperManifest.h"

namespace vorrel {

enum class HelperFailure { unsafeRequest, processing };

/// The directory that the helper was pointed at, open and proven private.
class ValidatedRequestDirectory {
public:
    /// Throws `unsafeRequest` unless `requestPath` is the canonical path of a private "request.json", in a private
    /// directory that holds at most a "result.json" besides, and that file stays the same while it is read.
    explicit ValidatedRequestDirectory(const std::string& requestPath);

    int descriptor() const { return descriptor_.get(); }
    const Bytes& request() const { return request_; }

    /// Makes "result.json" appear, complete, if the directory and the staged files are still what they were. Otherwise
    /// throws `processing` and leaves no result; staged files are then removed, unless one of them was at fault.
    void publishResult(const CaptureHelperManifest& manifest, CaptureHelperFileSystemHooks hooks = {}) const;

private:
    std::vector<OwnedStagedFile> verifyStagedFiles(const CaptureHelperManifest& manifest) const;
    void discardStagedFiles(const std::vector<OwnedStagedFile>& files) const;
    void revalidate() const;

    Path path_;
    FileDescriptor descriptor_;
    Bytes request_;
};

}  // namespace vorrel
