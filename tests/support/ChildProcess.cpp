#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/Waiting.h"

namespace vorrel {
namespace {

/// Through a descriptor of its own, which leaves the child's position alone.
Bytes contentsOf(const FileDescriptor& file) {
    return readFile("/proc/self/fd/" + std::to_string(file.get()));
}

}  // namespace

ChildProcess::ChildProcess(const CommandLine& commandLine, const std::vector<std::string>& environment)
    : output_(memfd_create("output", MFD_CLOEXEC)), errors_(memfd_create("errors", MFD_CLOEXEC)) {
    // A socket rather than a pipe, so that writing to a dead child needn't raise SIGPIPE.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throwSystemError("socketpair");
    input_.reset(ends[0]);
    const FileDescriptor childInput(ends[1]);

    CommandLine words{"env"};
    words.insert(words.end(), environment.begin(), environment.end());
    words.insert(words.end(), commandLine.begin(), commandLine.end());
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) throwSystemError("fork");
    if (pid_ > 0) return;
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(childInput.get(), STDIN_FILENO);
    dup2(output_.get(), STDOUT_FILENO);
    dup2(errors_.get(), STDERR_FILENO);
    if (getppid() == parent) execv("/usr/bin/env", arguments.data());
    _exit(127);
}

ChildProcess::~ChildProcess() {
    if (!isRunning()) return;
    // To its whole group, and gently first: the X server has a socket to remove.
    if (kill(-pid_, SIGTERM) != 0) kill(pid_, SIGTERM);
    if (waitUntil([this] { return !isRunning(); }, std::chrono::seconds(2))) return;
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

void ChildProcess::writeInput(ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(input_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) throwSystemError("send");
        bytes.remove_prefix(sent);
    }
}

Bytes ChildProcess::output() const {
    return contentsOf(output_);
}

Bytes ChildProcess::errors() const {
    return contentsOf(errors_);
}

std::optional<int> ChildProcess::status() {
    if (int raw = 0; !status_ && waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return status_;
}

std::optional<int> ChildProcess::wait() {
    return waitUntil([this] { return !isRunning(); }) ? status_ : std::nullopt;
}

void ChildProcess::signal(int number) {
    if (isRunning()) kill(pid_, number);
}

std::optional<Bytes> outputOf(const CommandLine& commandLine) {
    ChildProcess child(commandLine);
    child.closeInput();
    if (child.wait() != 0) return std::nullopt;
    return child.output();
}

}  // namespace vorrel
