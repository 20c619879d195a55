#pragma once

#include <set>

#include "capture_helper_protocol/CaptureHelperRequest.h"
#include "tests/support/TemporaryDirectory.h"

namespace vorrel {

using Names = std::set<std::string>;

inline constexpr std::int64_t sampleGeneration = 7;

/// A private directory, alone in another, as the application hands one to the helper.
struct RequestFolder {
    RequestFolder() {
        createPrivateDirectories(path);
        descriptor = openDirectoryNoFollow(path);
    }

    /// With a request for these types and the largest caps.
    explicit RequestFolder(std::vector<std::string> types) : RequestFolder() {
        const CaptureHelperRequest message(1, sampleGeneration, std::move(types), 256 * KiB, 256 * KiB, 50 * MiB,
                                           64 * MiB);
        writeFileAtomically(request, message.encode());
    }

    Names names() const {
        const auto names = listDirectory(descriptor.get());
        return {names.begin(), names.end()};
    }

    TemporaryDirectory parent;
    Path path = parent / "lease";
    Path request = path / "request.json";
    Path result = path / "result.json";
    FileDescriptor descriptor;
};

}  // namespace vorrel
