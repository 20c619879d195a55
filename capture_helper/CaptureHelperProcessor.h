#pragma once

#include <variant>

#include "capture_helper/CaptureHelperStagingTransaction.h"
#include "capture_helper/PasteboardRepresentationProviding.h"
#include "capture_helper_protocol/CaptureHelperManifest.h"
#include "capture_helper_protocol/CaptureHelperRequest.h"

namespace vorrel {

/// Answers a request: picks one kind of content from the pasteboard and stages it as files.
class CaptureHelperProcessor {
public:
    /// A descriptor or a path.
    using StagingDirectory = std::variant<int, Path>;

    /// The provider and a descriptor must outlive the processor.
    CaptureHelperProcessor(PasteboardRepresentationProviding& provider, StagingDirectory stagingDirectory,
                           CaptureHelperFileSystemHooks hooks = {})
        : provider_(provider), stagingDirectory_(std::move(stagingDirectory)), hooks_(std::move(hooks)) {}

    /// All that is staged comes from the change that the request names. Content that can't be kept is an outcome, told
    /// by the manifest; trouble with the files throws `stagingFailure`. Neither leaves a file behind.
    CaptureHelperManifest process(const CaptureHelperRequest& request) const;

private:
    PasteboardRepresentationProviding& provider_;
    StagingDirectory stagingDirectory_;
    CaptureHelperFileSystemHooks hooks_;
};

}  // namespace vorrel
