#include "Vorrel/support/Hop.h"

#include <sys/eventfd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "base/FileDescriptor.h"

namespace vorrel {
namespace {

/// Qt's queued calls would do, but they can't carry move-only tasks, and ThreadSanitizer can't see Qt's locks.
struct Mailbox {
    std::mutex mutex;
    std::deque<Task> tasks;
    FileDescriptor pending{eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK | EFD_SEMAPHORE)};
};

Mailbox& mailbox() {
    static Mailbox instance;
    return instance;
}

/// One task for each turn, so that a task that opens a nested loop can't hold up or overtake the others.
void runNextTask() {
    Mailbox& box = mailbox();
    if (eventfd_t count = 0; eventfd_read(box.pending.get(), &count) != 0) return;
    std::unique_lock lock(box.mutex);
    Task task = std::move(box.tasks.front());
    box.tasks.pop_front();
    lock.unlock();
    task();
}

void watchMailbox() {
    auto* notifier = new QSocketNotifier(mailbox().pending.get(), QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, runNextTask);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchMailbox)

void postToMainThread(Task task) {
    Mailbox& box = mailbox();
    const std::lock_guard lock(box.mutex);
    box.tasks.push_back(std::move(task));
    eventfd_write(box.pending.get(), 1);
}

}  // namespace vorrel
