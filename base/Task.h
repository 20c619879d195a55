#pragma once

#include <concepts>
#include <future>
#include <memory>
#include <utility>

namespace vorrel {

/// A piece of work for a queue. Unlike std::function it can own things that can't be copied.
class Task {
public:
    template <std::invocable Work>
    Task(Work work) : work_(std::make_unique<Holder<Work>>(std::move(work))) {}

    void operator()() { work_->run(); }

private:
    struct Runnable {
        virtual ~Runnable() = default;
        virtual void run() = 0;
    };

    template <typename Work>
    struct Holder final : Runnable {
        explicit Holder(Work&& held) : work(std::move(held)) {}
        void run() override { work(); }
        Work work;
    };

    std::unique_ptr<Runnable> work_;
};

/// Gives `work` to `queue.post`, waits until it has run, and returns or rethrows its outcome.
template <std::invocable Work>
auto postAndWait(auto& queue, Work work) {
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    auto outcome = task.get_future();
    queue.post(std::move(task));
    return outcome.get();
}

}  // namespace vorrel
