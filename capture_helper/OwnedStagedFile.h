#pragma once

#include <string>

#include "base/Files.h"

namespace vorrel {

/// A file in the request directory as the helper last knew it. Other processes of the user can change the directory at
/// any time, so a name is compared with this before it is trusted or removed.
struct OwnedStagedFile {
    std::string name;
    FileIdentity identity;
    std::int64_t byteCount = 0;

    /// Whether `status` shows this very file, still private, of its size and with that many names.
    bool matches(const std::optional<FileStatus>& status, nlink_t links = 1) const {
        return status && status->isPrivateFile() && status->identity() == identity && status->st_size == byteCount &&
               status->st_nlink == links;
    }

    bool isIntactIn(int directory, nlink_t links = 1) const { return matches(FileStatus::at(directory, name), links); }
};

}  // namespace vorrel
