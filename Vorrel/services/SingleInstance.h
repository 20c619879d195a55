#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "base/Files.h"

class QSocketNotifier;

namespace vorrel {

enum class SingleInstanceError { unresponsive };

/// The right to be the one Vorrel on a data folder. It is a file lock, so it ends with the process however that ends.
class SingleInstance {
public:
    /// Takes the right; or, if a running instance has it, asks that one to reopen and gives null. It needs no
    /// QApplication yet. Throws `SingleInstanceError::unresponsive` if the holder can't be reached in time, and
    /// std::system_error if the folder is unusable.
    static std::unique_ptr<SingleInstance> claim(const Path& dataFolder,
                                                 std::chrono::milliseconds patience = std::chrono::seconds(5));
    ~SingleInstance();

    /// Calls `reopen` on the main thread for each later start by this user, also those since `claim`.
    void onReopen(std::function<void()> reopen);

private:
    SingleInstance(FileDescriptor lock, FileDescriptor listener);

    FileDescriptor lock_;
    FileDescriptor listener_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace vorrel
