#pragma once

#include "Vorrel/capture/CaptureWorker.h"
#include "Vorrel/capture/PasteboardPollingTimer.h"

namespace vorrel {

enum class PasteboardPollingCadence { active, idle };

/// Notices every copy and runs one capture for it. One capture runs at a time; of the changes made meanwhile, only the
/// newest follows it.
class PasteboardMonitor {
public:
    /// How long after a change the cadence stays active.
    static constexpr Seconds activeWindow{2};

    /// What the dependencies refer to must outlive the monitor.
    PasteboardMonitor(CaptureWorkerDependencies dependencies, PasteboardPollingTimerFactory timerFactory);

    /// Stops, and waits for a running capture to drop out.
    ~PasteboardMonitor();

    /// Both return at once, from any thread, and call `completion` on the monitor's queue when they have taken effect.
    /// What is on the pasteboard at a start is not captured. After a stop, no capture begun before it is stored.
    void start(Task completion = [] {});
    void stop(Task completion = [] {});

private:
    void beginSession();
    void endSession();
    void tick();
    void updateCadence();
    void rescheduleTimer();
    void startWorker(std::int64_t changeCount);
    void runWorker(std::int64_t changeCount, std::int64_t session, const std::stop_token& stop);
    void workerFinished();

    const CaptureWorkerDependencies dependencies_;
    const PasteboardPollingTimerFactory timerFactory_;

    // These belong to `queue_`.
    bool isMonitoring_ = false;
    std::int64_t session_ = 0;
    std::unique_ptr<PasteboardPollingTimer> timer_;
    PasteboardPollingCadence currentCadence_ = PasteboardPollingCadence::idle;
    std::int64_t lastChangeCount_ = 0;
    std::optional<Date> lastChangeDate_;
    /// Stays until the worker has reported, also across a stop and a new start.
    std::optional<std::stop_source> activeWorker_;
    std::optional<std::int64_t> pendingChangeCount_;
    std::vector<Task> pendingStopCompletions_;

    /// Belongs to `workerQueue_`: the last copy that was cut short, as when its program quits right after making it.
    std::optional<std::int64_t> unreadChangeCount_;

    SerialQueue queue_{"pasteboard-monitor"};
    SerialQueue workerQueue_{"capture-worker"};
};

}  // namespace vorrel
