#include "Vorrel/paste_tools/ContinuousTimer.h"

#include <sys/timerfd.h>
#include <time.h>

#include <QTimer>

namespace vorrel {

ContinuousTimer::ContinuousTimer(Seconds delay, std::function<void()> action)
    : timer_(timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC)) {
    using namespace std::chrono;
    const auto wait = std::max(ceil<milliseconds>(delay), 1ms);  // The kernel takes zero for "never".
    const itimerspec schedule{.it_value = {wait / 1s, nanoseconds(wait % 1s).count()}};
    if (timerfd_settime(timer_.get(), 0, &schedule, nullptr) != 0) {
        // Out of descriptors. Late after a suspend is better than never.
        QTimer::singleShot(wait, &notifier_, std::move(action));
        return;
    }
    QObject::connect(&notifier_, &QSocketNotifier::activated, &notifier_, [this, action = std::move(action)] {
        notifier_.setEnabled(false);
        QTimer::singleShot(0, &notifier_, action);
    });
    notifier_.setSocket(timer_.get());
    notifier_.setEnabled(true);
}

}  // namespace vorrel
