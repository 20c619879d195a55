#pragma once

#include <pwd.h>
#include <unistd.h>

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

    /// Runs a shell command as this user alone, and returns whether it succeeded. The command is started anew, so
    /// that nothing of the test's own process, its threads or its locks, comes along.
    bool run(const std::string& command) const {
        const std::string quoted = "'" + command + "'";
        return std::system(("setpriv --reuid=" + std::to_string(uid_) + " --regid=" + std::to_string(gid_) +
                            " --clear-groups sh -ec " + quoted)
                               .c_str()) == 0;
    }

private:
    std::string name_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

/// A shape in which another user can take a name before us, where anyone may make names: a shell command that takes
/// the name given, which holds no quote.
struct Squat {
    const char* shape;
    std::function<std::string(const Path& name)> take;
};

inline std::vector<Squat> squats() {
    const auto folderWithMode = [](const char* mode) {
        return [mode](const Path& name) { return std::string("mkdir -m ") + mode + " " + name.string(); };
    };
    return {
        {"a link to a folder of its own",
         [](const Path& name) {
             return "mkdir " + name.string() + ".theirs; ln -s " + name.string() + ".theirs " + name.string();
         }},
        {"a dangling link", [](const Path& name) { return "ln -s " + name.string() + ".missing " + name.string(); }},
        {"a file", [](const Path& name) { return ": >" + name.string(); }},
        {"a folder of its own, private", folderWithMode("0700")},
        {"a folder of its own, open to all", folderWithMode("0777")},
        {"a folder of its own, for all to read", folderWithMode("0755")},
    };
}

/// Removes what a squat left behind.
inline void removeSquat(const Path& name) {
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
    std::filesystem::remove_all(name.string() + ".theirs", ignored);
}

}  // namespace vorrel
