#pragma once

#include <chrono>
#include <memory>

#include "base/Files.h"

namespace vorrel {

/// A helper that was started. It belongs to one thread, but for `closeWatchdog`.
class CaptureHelperProcessRunning {
public:
    /// Closes the watchdog, and neither signals nor reaps.
    virtual ~CaptureHelperProcessRunning() = default;

    virtual pid_t processIdentifier() const = 0;

    /// Makes a sound helper end itself at once. From any thread, any number of times.
    virtual void closeWatchdog() = 0;

    /// Does nothing once the process is reaped, when its identifier may be another's.
    virtual void sendSignal(int signal) = 0;

    /// Waits until the process ends, for no longer than `patience`, and reaps it. Gives its exit status, 128 plus the
    /// signal that ended it, or -1 if it can't be waited for; nothing while it still runs.
    virtual std::optional<int> waitForExit(std::chrono::milliseconds patience) = 0;
};

class CaptureHelperProcessLaunching {
public:
    virtual ~CaptureHelperProcessLaunching() = default;

    /// Throws std::system_error, and then leaves nothing open.
    virtual std::unique_ptr<CaptureHelperProcessRunning> launch(const Path& executable, const Path& request) const = 0;
};

/// Starts the helper with the read end of a pipe as its descriptor 3. The only write end stays here, so the helper
/// can't outlive the application.
class CaptureHelperProcessLauncher final : public CaptureHelperProcessLaunching {
public:
    std::unique_ptr<CaptureHelperProcessRunning> launch(const Path& executable, const Path& request) const override;
};

}  // namespace vorrel
