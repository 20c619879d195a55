#include "Vorrel/capture/PasteboardMonitor.h"

#include "Vorrel/capture/CaptureLog.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;
using enum PasteboardPollingCadence;

}  // namespace

PasteboardMonitor::PasteboardMonitor(CaptureWorkerDependencies dependencies, PasteboardPollingTimerFactory timerFactory)
    : dependencies_(std::move(dependencies)), timerFactory_(std::move(timerFactory)) {}

PasteboardMonitor::~PasteboardMonitor() {
    std::packaged_task<void()> stopped([] {});
    const auto hasStopped = stopped.get_future();
    stop(std::move(stopped));
    hasStopped.wait();
}

void PasteboardMonitor::start(Task completion) {
    queue_.post([this, completion = std::move(completion)]() mutable {
        if (!isMonitoring_) beginSession();
        completion();
    });
}

void PasteboardMonitor::stop(Task completion) {
    queue_.post([this, completion = std::move(completion)]() mutable {
        if (isMonitoring_) endSession();
        activeWorker_ ? pendingStopCompletions_.push_back(std::move(completion)) : completion();
    });
}

void PasteboardMonitor::beginSession() {
    isMonitoring_ = true;
    lastChangeCount_ = dependencies_.changeCountProvider();
    dependencies_.provenanceProvider.start();
    dependencies_.recentApplicationLog.start();
    dependencies_.coordinator.sessionGate().activate(++session_);
    timer_ = timerFactory_([this] { queue_.post([this] { tick(); }); });
    rescheduleTimer();
}

void PasteboardMonitor::endSession() {
    isMonitoring_ = false;
    dependencies_.coordinator.sessionGate().invalidate(session_++);
    if (activeWorker_) activeWorker_->request_stop();
    timer_.reset();
    currentCadence_ = idle;
    lastChangeDate_.reset();
    pendingChangeCount_.reset();
    dependencies_.provenanceProvider.stop();
    dependencies_.recentApplicationLog.stop();
}

void PasteboardMonitor::tick() {
    if (!isMonitoring_) return;
    if (const std::int64_t count = dependencies_.changeCountProvider(); count != lastChangeCount_) {
        lastChangeCount_ = count;
        lastChangeDate_ = dependencies_.now();
        if (activeWorker_) {
            pendingChangeCount_ = count;
        } else {
            startWorker(count);
        }
    }
    updateCadence();
}

void PasteboardMonitor::updateCadence() {
    const auto cadence = lastChangeDate_ && dependencies_.now() - *lastChangeDate_ < activeWindow ? active : idle;
    if (std::exchange(currentCadence_, cadence) == cadence) return;
    rescheduleTimer();
    qCDebug(captureLog, "Pasteboard polling interval adjusted");
}

void PasteboardMonitor::rescheduleTimer() {
    timer_->schedule(currentCadence_ == active ? 250ms : 750ms);
}

void PasteboardMonitor::startWorker(std::int64_t changeCount) {
    workerQueue_.post([this, changeCount, session = session_, stop = activeWorker_.emplace().get_token()] {
        runWorker(changeCount, session, stop);
        queue_.post([this] { workerFinished(); });
    });
}

void PasteboardMonitor::runWorker(std::int64_t changeCount, std::int64_t session, const std::stop_token& stop) {
    // What the desktop takes over has had its verdict, and a refused secret must not get a second one.
    if (dependencies_.isHandover(changeCount) && unreadChangeCount_ != changeCount - 1) return;
    ScheduledCapture scheduled = captureChange(changeCount, session, dependencies_, stop);
    const auto* discard = std::get_if<DiscardCapture>(&scheduled);
    if (discard && discard->wasCutShort) unreadChangeCount_ = changeCount;
    dependencies_.coordinator.commit(std::move(scheduled), session);
}

void PasteboardMonitor::workerFinished() {
    activeWorker_.reset();
    for (Task& completion : std::exchange(pendingStopCompletions_, {})) completion();
    if (const auto parked = std::exchange(pendingChangeCount_, std::nullopt)) startWorker(*parked);
}

}  // namespace vorrel
