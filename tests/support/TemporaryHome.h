#pragma once

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

namespace vorrel {

/// Points $HOME and the XDG folders, of this process and its children, into a directory that goes away.
class TemporaryHome : public TemporaryDirectory {
public:
    TemporaryHome() {
        environment_.set("HOME", path());
        for (const auto& [variable, folder] : {std::pair{"XDG_DATA_HOME", "data"},
                                               {"XDG_CONFIG_HOME", "config"},
                                               {"XDG_CACHE_HOME", "cache"},
                                               {"XDG_STATE_HOME", "state"},
                                               {"XDG_RUNTIME_DIR", "run"}}) {
            if (mkdir((path() / folder).c_str(), 0700) != 0) throwSystemError("mkdir");
            environment_.set(variable, path() / folder);
        }
    }

private:
    ScopedEnvironment environment_;
};

}  // namespace vorrel
