#pragma once

#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

namespace vorrel {

/// Where tests watch the store's file work or make it fail. The defaults are the real thing.
struct TestingHooks {
    std::function<bool(int directory)> directorySync = [](int directory) { return fsync(directory) == 0; };
    /// The files of an insert are in place and its row is not.
    std::function<void()> imageInsertWillBeginDatabaseTransaction = [] {};
    /// Once for each wait.
    std::function<void()> lockContentionObserved = [] {};
    std::chrono::nanoseconds lockTimeout = std::chrono::seconds(1);
    std::function<bool(int directory, const std::string& name)> managedImageUnlink =
        [](int directory, const std::string& name) { return unlinkat(directory, name.c_str(), 0) == 0; };
    std::function<void()> cleanupFailureObserved = [] {};
};

}  // namespace vorrel
