#include "Vorrel/runtime/TerminationSignals.h"

#include <sys/eventfd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include "base/Files.h"

namespace vorrel {
namespace {

// A handler rather than a signalfd, whose blocked signals the programs that we start would inherit. The descriptor
// stays open for as long as the handler may run, which is to the end.
int received = -1;

void noteSignal(int) {
    const int interrupted = errno;
    eventfd_write(received, 1);
    errno = interrupted;
}

}  // namespace

void quitOnTerminationSignals() {
    received = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (received < 0) throwSystemError("eventfd");
    auto* notifier = new QSocketNotifier(received, QSocketNotifier::Read, QCoreApplication::instance());
    // Not quit(), which any window can refuse.
    QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::exit(); });

    struct sigaction action {};
    action.sa_handler = noteSignal;
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : {SIGTERM, SIGINT}) sigaction(number, &action, nullptr);
}

}  // namespace vorrel
