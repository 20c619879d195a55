#pragma once

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "base/Files.h"

namespace vorrel {

using CommandLine = std::vector<std::string>;

/// A program that a test runs, found through $PATH. It ends with this object, or with the thread that started it, even
/// if the test is killed. A program that can't be started exits with 127.
class ChildProcess {
public:
    /// `environment` holds "NAME=value" entries that go over the test's own.
    explicit ChildProcess(const CommandLine& commandLine, const std::vector<std::string>& environment = {});
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t pid() const { return pid_; }

    void writeInput(ByteView bytes);
    void closeInput() { input_.reset(); }

    /// All that it has written so far. It never waits for the test to read.
    Bytes output() const;
    Bytes errors() const;

    /// The exit status, or 128 plus the signal that killed it; nothing while it runs.
    std::optional<int> status();
    bool isRunning() { return !status(); }

    /// The status once it has ended; nothing if it has not within the patience of `waitUntil`.
    std::optional<int> wait();

    void signal(int number);

private:
    pid_t pid_ = 0;
    FileDescriptor input_;
    FileDescriptor output_;
    FileDescriptor errors_;
    std::optional<int> status_;
};

/// What a program writes to its standard output; nothing unless it exits with 0.
std::optional<Bytes> outputOf(const CommandLine& commandLine);

}  // namespace vorrel
