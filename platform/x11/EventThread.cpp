#include "platform/x11/EventThread.h"

#include <pthread.h>

namespace vorrel::x11 {

EventThread::EventThread(const Connection& connection, std::string_view name, Handler handler)
    : connection_(connection), handler_(std::move(handler)), mailbox_(connection.createWindow()) {
    xcb_flush(connection_);
    thread_ = std::thread([this] { run(); });
    pthread_setname_np(thread_.native_handle(), std::string(name.substr(0, 15)).c_str());
}

EventThread::~EventThread() {
    post([this] { closing_ = true; });
    thread_.join();
}

void EventThread::post(Task task) {
    const std::scoped_lock lock(mutex_);
    tasks_.push_back(std::move(task));
    connection_.send(mailbox_,
                     xcb_client_message_event_t{.response_type = XCB_CLIENT_MESSAGE, .format = 32, .window = mailbox_});
    posted_.notify_one();
}

void EventThread::run() {
    while (!closing_) {
        const Event event(xcb_wait_for_event(connection_));
        if (!event) {
            std::unique_lock lock(mutex_);
            posted_.wait(lock, [this] { return !tasks_.empty(); });
            runNextTask(std::move(lock));
        } else if (const auto* message = eventAs<xcb_client_message_event_t>(*event, XCB_CLIENT_MESSAGE);
                   message && message->window == mailbox_) {
            runNextTask(std::unique_lock(mutex_));
        } else if (event->response_type != 0) {
            handler_(*event);
        }
        xcb_flush(connection_);
    }
}

void EventThread::runNextTask(std::unique_lock<std::mutex> lock) {
    if (tasks_.empty()) return;
    Task task = std::move(tasks_.front());
    tasks_.pop_front();
    lock.unlock();
    task();
}

}  // namespace vorrel::x11
