#pragma once

#include <QSocketNotifier>

#include <functional>

#include "base/Date.h"
#include "base/FileDescriptor.h"

namespace vorrel {

/// Runs an action once, from the main loop, after a delay that includes time the computer spends suspended; a QTimer
/// stands still then. Destroying the timer cancels it, and the action may do so.
class ContinuousTimer {
public:
    ContinuousTimer(Seconds delay, std::function<void()> action);

private:
    FileDescriptor timer_;
    QSocketNotifier notifier_{QSocketNotifier::Read};
};

}  // namespace vorrel
