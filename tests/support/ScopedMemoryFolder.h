#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/Files.h"

namespace vorrel {

/// For a test that makes the program's own folder in /dev/shm, which is the real one: removes it afterwards unless it
/// was there before. Tests run in processes of their own and at once, so each holds a lock on /dev/shm meanwhile, lest
/// one remove the folder while another stages in it. One at a time in a process: a second would wait for the first.
class ScopedMemoryFolder {
public:
    ScopedMemoryFolder() : lock_(open("/dev/shm", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (!lock_) throwSystemError("open /dev/shm");
        while (flock(lock_.get(), LOCK_EX) != 0) {
            if (errno != EINTR) throwSystemError("flock /dev/shm");
        }
        existed_ = exists(symlink_status(path()));
    }
    ScopedMemoryFolder(const ScopedMemoryFolder&) = delete;
    ScopedMemoryFolder& operator=(const ScopedMemoryFolder&) = delete;
    ~ScopedMemoryFolder() {
        std::error_code ignored;
        if (!existed_) remove_all(path(), ignored);
    }

    static Path path() { return std::filesystem::canonical("/dev/shm") / ("vorrel-" + std::to_string(geteuid())); }

private:
    FileDescriptor lock_;
    bool existed_ = false;
};

}  // namespace vorrel
