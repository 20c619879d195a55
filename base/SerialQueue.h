#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "base/Task.h"

namespace vorrel {

/// A thread that runs tasks one at a time, in the order they were posted. An object that only one queue touches needs
/// no lock. Declare the queue after what its tasks use, so that it is destroyed first.
class SerialQueue {
public:
    /// The first 15 bytes of `name` name the thread in debuggers.
    explicit SerialQueue(std::string_view name);

    /// Runs every task posted so far, and those they post, before it returns.
    ~SerialQueue();

    /// From any thread. The task must not throw.
    void post(Task task);

    /// Runs `work` on the queue, waits, and returns or rethrows its outcome. Never call it from the main thread of the
    /// application or from the queue itself.
    template <std::invocable Work>
    auto await(Work work) {
        return postAndWait(*this, std::move(work));
    }

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Task> tasks_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace vorrel
