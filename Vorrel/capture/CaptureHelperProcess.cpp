#include "Vorrel/capture/CaptureHelperProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <system_error>

#include "base/ScopeExit.h"

namespace vorrel {
namespace {

constexpr int watchdogDescriptor = 3;

class SpawnedCaptureHelperProcess final : public CaptureHelperProcessRunning {
public:
    SpawnedCaptureHelperProcess(pid_t process, FileDescriptor watchdogPeer)
        : process_(process),
          exitEvent_(static_cast<int>(syscall(SYS_pidfd_open, process, 0))),
          watchdogPeer_(std::move(watchdogPeer)) {}

    pid_t processIdentifier() const override { return process_; }

    void closeWatchdog() override {
        std::call_once(watchdogClosed_, [this] { watchdogPeer_.reset(); });
    }

    void sendSignal(int signal) override {
        if (!reap()) kill(process_, signal);
    }

    std::optional<int> waitForExit(std::chrono::milliseconds patience) override {
        // On a kernel without process descriptors this is a plain sleep.
        pollfd event{exitEvent_.get(), POLLIN};
        if (!reap()) poll(&event, 1, static_cast<int>(patience.count()));
        return reap();
    }

private:
    std::optional<int> reap() {
        if (exitCode_) return exitCode_;
        int status = 0;
        const pid_t reaped = waitpid(process_, &status, WNOHANG);
        if (reaped < 0) exitCode_ = -1;
        if (reaped > 0) exitCode_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        return exitCode_;
    }

    const pid_t process_;
    const FileDescriptor exitEvent_;
    FileDescriptor watchdogPeer_;
    std::once_flag watchdogClosed_;
    std::optional<int> exitCode_;
};

/// If standard streams are closed, a new pipe may get any low number, the one meant for the child included.
FileDescriptor movedAboveWatchdogDescriptor(FileDescriptor low) {
    FileDescriptor high(fcntl(low.get(), F_DUPFD_CLOEXEC, watchdogDescriptor + 1));
    if (!high) throwSystemError("duplicate the watchdog pipe");
    return high;
}

void requireSpawned(int error) {
    if (error != 0) throw std::system_error(error, std::generic_category(), "start the capture helper");
}

}  // namespace

std::unique_ptr<CaptureHelperProcessRunning> CaptureHelperProcessLauncher::launch(const Path& executable,
                                                                                  const Path& request) const {
    // Close-on-exec from the start: a program that another thread launches now must not inherit the write end.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throwSystemError("create the watchdog pipe");
    FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    readEnd = movedAboveWatchdogDescriptor(std::move(readEnd));
    writeEnd = movedAboveWatchdogDescriptor(std::move(writeEnd));

    posix_spawn_file_actions_t actions;
    requireSpawned(posix_spawn_file_actions_init(&actions));
    const ScopeExit release([&] { posix_spawn_file_actions_destroy(&actions); });
    requireSpawned(posix_spawn_file_actions_adddup2(&actions, readEnd.get(), watchdogDescriptor));

    const std::string descriptor = std::to_string(watchdogDescriptor);
    const char* arguments[]{executable.c_str(), "--request", request.c_str(), "--watchdog-fd", descriptor.c_str(), {}};
    pid_t process = 0;
    requireSpawned(posix_spawn(&process, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ));
    return std::make_unique<SpawnedCaptureHelperProcess>(process, std::move(writeEnd));
}

}  // namespace vorrel
