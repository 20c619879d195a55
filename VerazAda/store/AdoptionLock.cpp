#include "VerazAda/store/AdoptionLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "VerazAda/store/ClipboardStoreError.h"

namespace vorrel {

AdoptionLock::AdoptionLock(const Path& imagesFolder, const TestingHooks& hooks)
    : folder_(open(imagesFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)),
      file_(openat(folder(), fileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
    if (!isExclusivelyOurs(FileStatus::of(file_.get()))) throw Error(ClipboardStoreError::adoptionLockFailed);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + hooks.lockTimeout;
    if (tryLock()) return;
    hooks.lockContentionObserved();
    do {
        const auto now = Clock::now();
        if (now >= deadline) throw Error(ClipboardStoreError::adoptionLockTimedOut);
        std::this_thread::sleep_until(std::min(deadline, now + std::chrono::milliseconds(10)));
    } while (!tryLock());
}

AdoptionLock::~AdoptionLock() {
    // Closing alone would leave the lock with a child process that is just being started.
    TEMP_FAILURE_RETRY(flock(file_.get(), LOCK_UN));
}

bool AdoptionLock::tryLock() {
    if (TEMP_FAILURE_RETRY(flock(file_.get(), LOCK_EX | LOCK_NB)) == 0) return true;
    if (errno != EWOULDBLOCK) throw Error(ClipboardStoreError::adoptionLockFailed);
    return false;
}

bool isExclusivelyOurs(const std::optional<FileStatus>& status) {
    return status && S_ISREG(status->st_mode) && status->isOurs() && (status->permissions() & ~0600) == 0 &&
           status->st_nlink == 1;
}

}  // namespace vorrel
