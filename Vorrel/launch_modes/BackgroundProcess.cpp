#include "Vorrel/launch_modes/BackgroundProcess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "base/Files.h"

namespace vorrel::BackgroundProcess {
namespace {

constexpr int detachSignal = SIGUSR1;

int statusForCaller(pid_t child, const sigset_t& awaited) {
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (sigwaitinfo(&awaited, nullptr) == detachSignal) return EXIT_SUCCESS;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE;
}

}  // namespace

void fork() {
    sigset_t awaited;
    sigset_t before;
    sigemptyset(&awaited);
    sigaddset(&awaited, detachSignal);
    sigaddset(&awaited, SIGCHLD);
    std::signal(SIGCHLD, SIG_DFL);
    sigprocmask(SIG_BLOCK, &awaited, &before);

    const pid_t standIn = getpid();
    const pid_t child = ::fork();
    if (child < 0) throwSystemError("fork");
    if (child > 0) _exit(statusForCaller(child, awaited));

    sigprocmask(SIG_SETMASK, &before, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != standIn) _exit(EXIT_FAILURE);
}

void detach() {
    const FileDescriptor nowhere(open("/dev/null", O_RDWR | O_CLOEXEC));
    if (!nowhere) throwSystemError("/dev/null");
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(nowhere.get(), stream);
    setsid();

    const pid_t standIn = getppid();
    prctl(PR_SET_PDEATHSIG, 0);
    kill(standIn, detachSignal);
}

}  // namespace vorrel::BackgroundProcess
