#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Files.h"

namespace vorrel {

/// Another real account on this computer, for a test of what a second user can do to us. It is made with useradd, so
/// only root can have one, and deleted again with userdel.
class ThrowawayUser {
public:
    static bool canBeMade() { return geteuid() == 0 && access("/usr/sbin/useradd", X_OK) == 0; }

    ThrowawayUser() : name_("vorrel-other-" + std::to_string(getpid())) {
        if (std::system(("/usr/sbin/useradd --no-create-home --user-group --shell /usr/sbin/nologin " + name_).c_str()))
            throw std::runtime_error("useradd " + name_ + " failed");
        const passwd* account = getpwnam(name_.c_str());
        if (!account) throw std::runtime_error("no account " + name_);
        uid_ = account->pw_uid;
        gid_ = account->pw_gid;
    }
    ThrowawayUser(const ThrowawayUser&) = delete;
    ThrowawayUser& operator=(const ThrowawayUser&) = delete;
    ~ThrowawayUser() { (void)std::system(("/usr/sbin/userdel " + name_ + " 2>/dev/null").c_str()); }

    uid_t uid() const { return uid_; }

    /// Runs `action` in a process of this user alone, and returns whether it ended without throwing.
    bool run(const std::function<void()>& action) const {
        const pid_t child = fork();
        if (child < 0) throwSystemError("fork");
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(gid_) != 0 || setuid(uid_) != 0) _exit(2);
            try {
                action();
                _exit(0);
            } catch (...) {
                _exit(1);
            }
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0) {
            if (errno != EINTR) throwSystemError("waitpid");
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    std::string name_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

/// A shape in which another user can take a name before us, where anyone may make names.
struct Squat {
    const char* shape;
    std::function<void(const Path& name)> take;
};

inline std::vector<Squat> squats() {
    const auto folderWithMode = [](mode_t mode) {
        return [mode](const Path& name) {
            std::filesystem::create_directory(name);
            std::filesystem::permissions(name, std::filesystem::perms(mode));
        };
    };
    return {
        {"a link to a folder of its own",
         [](const Path& name) {
             const Path theirs = name.string() + ".theirs";
             std::filesystem::create_directory(theirs);
             std::filesystem::create_directory_symlink(theirs, name);
         }},
        {"a dangling link",
         [](const Path& name) { std::filesystem::create_symlink(name.string() + ".missing", name); }},
        {"a file", [](const Path& name) { writeFileAtomically(name, ""); }},
        {"a folder of its own, private", folderWithMode(0700)},
        {"a folder of its own, open to all", folderWithMode(0777)},
        {"a folder of its own, for all to read", folderWithMode(0755)},
    };
}

/// Removes what a squat left behind.
inline void removeSquat(const Path& name) {
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
    std::filesystem::remove_all(name.string() + ".theirs", ignored);
}

}  // namespace vorrel
