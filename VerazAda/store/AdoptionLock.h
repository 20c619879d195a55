#pragma once

#include "VerazAda/store/TestingHooks.h"
#include "base/Files.h"

namespace vorrel {

/// Held by whoever adds or removes managed files, in any process, so that a file whose row is yet to be written is
/// never swept as an orphan.
class AdoptionLock {
public:
    static constexpr const char* fileName = ".adoption.lock";

    /// Waits no longer than the hooks allow. Throws `adoptionLockFailed` or `adoptionLockTimedOut`.
    AdoptionLock(const Path& imagesFolder, const TestingHooks& hooks);
    ~AdoptionLock();

    /// The descriptor of the images folder.
    int folder() const { return folder_.get(); }

private:
    bool tryLock();

    FileDescriptor folder_;
    FileDescriptor file_;
};

/// A regular file of ours that nobody else may use and that has no second name.
bool isExclusivelyOurs(const std::optional<FileStatus>& status);

}  // namespace vorrel
