#include "capture_helper/Watchdog.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "base/Files.h"
#include "base/Numbers.h"

namespace vorrel {
namespace {

bool isLivePipe(int descriptor) {
    const auto status = FileStatus::of(descriptor);
    if (!status || !status->isOurs() || !(S_ISFIFO(status->st_mode) || S_ISSOCK(status->st_mode))) return false;
    pollfd state{descriptor, POLLIN};
    return poll(&state, 1, 0) >= 0 && !(state.revents & (POLLERR | POLLHUP | POLLNVAL));
}

[[noreturn]] void watchdogLoop(FileDescriptor pipe, int exitStatus) {
    char ignored = 0;
    while (TEMP_FAILURE_RETRY(read(pipe.get(), &ignored, 1)) > 0) continue;
    // The main thread may be anywhere, so no destructor or exit handler can be allowed to run.
    _exit(exitStatus);
}

}  // namespace

std::optional<int> parseWatchdogDescriptor(std::string_view text) {
    const auto number = parseInteger<int>(text);
    return number && std::to_string(*number) == text ? number : std::nullopt;
}

bool installWatchdog(int descriptor, int exitStatus) try {
    if (descriptor <= STDERR_FILENO || !isLivePipe(descriptor)) return false;
    FileDescriptor duplicate(fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    if (!duplicate) return false;
    std::thread(watchdogLoop, std::move(duplicate), exitStatus).detach();
    close(descriptor);
    return true;
} catch (const std::system_error&) {
    return false;
}

}  // namespace vorrel
