#include "Vorrel/capture/PasteboardPollingTimer.h"

namespace vorrel {

EagerPollingTimer::EagerPollingTimer(Pasteboard& pasteboard, std::function<void()> handler)
    : pasteboard_(pasteboard),
      handler_(std::move(handler)),
      thread_([this](const std::stop_token& stop) { run(stop); }) {
    pasteboard_.setChangeHandler([this] {
        const std::scoped_lock lock(mutex_);
        isDue_ = true;
        changed_.notify_one();
    });
}

EagerPollingTimer::~EagerPollingTimer() {
    pasteboard_.setChangeHandler({});
}

void EagerPollingTimer::schedule(std::chrono::milliseconds interval) {
    const std::scoped_lock lock(mutex_);
    interval_ = interval;
    isDue_ = true;
    changed_.notify_one();
}

void EagerPollingTimer::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, stop, [this] { return interval_.has_value(); });
    while (!stop.stop_requested()) {
        isDue_ = false;
        lock.unlock();
        handler_();
        lock.lock();
        changed_.wait_for(lock, stop, *interval_, [this] { return isDue_; });
    }
}

}  // namespace vorrel
