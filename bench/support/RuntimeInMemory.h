#pragma once

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

namespace vorrel {

/// A desktop session's runtime directory, where copies are staged, lives in memory: this puts that of a test's home
/// there, for as long as it lives.
class RuntimeInMemory {
public:
    explicit RuntimeInMemory(const Path& home) {
        remove_all(home / "run");
        create_directory_symlink(folder_.path(), home / "run");
    }

private:
    static TemporaryDirectory inMemory() {
        ScopedEnvironment environment;
        environment.set("TMPDIR", "/dev/shm");
        return {};
    }

    TemporaryDirectory folder_ = inMemory();
};

}  // namespace vorrel
