#include "base/SerialQueue.h"

#include <pthread.h>

#include <string>

namespace vorrel {

SerialQueue::SerialQueue(std::string_view name) : thread_([this] { run(); }) {
    pthread_setname_np(thread_.native_handle(), std::string(name.substr(0, 15)).c_str());
}

SerialQueue::~SerialQueue() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void SerialQueue::post(Task task) {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    changed_.notify_one();
}

void SerialQueue::run() {
    while (true) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return closing_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        Task task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
    }
}

}  // namespace vorrel
