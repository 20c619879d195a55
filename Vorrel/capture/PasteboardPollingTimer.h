#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/x11/Pasteboard.h"

namespace vorrel {

/// Calls a handler, on any thread, from the first `schedule` until it is destroyed.
class PasteboardPollingTimer {
public:
    virtual ~PasteboardPollingTimer() = default;

    /// Fires at once, and then at this interval.
    virtual void schedule(std::chrono::milliseconds interval) = 0;
};

using PasteboardPollingTimerFactory =
    std::function<std::unique_ptr<PasteboardPollingTimer>(std::function<void()> handler)>;

/// Also fires whenever something is copied: on X11 the contents die with their owner, so they can't wait for a tick.
/// It takes the pasteboard's change handler.
class EagerPollingTimer final : public PasteboardPollingTimer {
public:
    EagerPollingTimer(Pasteboard& pasteboard, std::function<void()> handler);
    ~EagerPollingTimer() override;

    void schedule(std::chrono::milliseconds interval) override;

private:
    void run(const std::stop_token& stop);

    Pasteboard& pasteboard_;
    const std::function<void()> handler_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<std::chrono::milliseconds> interval_;
    bool isDue_ = false;
    std::jthread thread_;
};

}  // namespace vorrel
