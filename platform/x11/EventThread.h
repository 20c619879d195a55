#pragma once

#include <functional>

#include "base/SerialQueue.h"
#include "platform/x11/Connection.h"

namespace vorrel::x11 {

/// Takes a connection's events and runs them, with posted tasks, one at a time on a thread of its own. State that only
/// the handler and tasks touch needs no lock; declare the thread after that state, so that it is destroyed first.
class EventThread {
public:
    using Handler = std::function<void(const xcb_generic_event_t&)>;

    /// The connection is flushed after each event and each task. Errors of unchecked requests are dropped.
    EventThread(const Connection& connection, std::string_view name, Handler handler);
    ~EventThread();

    /// From any thread. The task runs after every event that the server had sent when it was posted; tasks go on
    /// running when the server is gone.
    void post(Task task);

    /// Posts `work`, waits, and returns its result. That costs a round trip. Never call it from the handler or a task.
    template <std::invocable Work>
    auto await(Work work) {
        return postAndWait(*this, std::move(work));
    }

private:
    void run();
    void runNextTask(std::unique_lock<std::mutex> lock);

    const Connection& connection_;
    Handler handler_;
    /// Each task is announced by a message to this window, which gives it its place among the events.
    const xcb_window_t mailbox_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Task> tasks_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace vorrel::x11
