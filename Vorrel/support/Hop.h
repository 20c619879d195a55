#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "base/SerialQueue.h"

// The one way between the main thread and the others.
namespace vorrel {

/// How an asynchronous operation answers: it takes a Reply as its last argument and calls it once, on the main thread.
template <typename... Result>
using Reply = std::function<void(Result...)>;

/// Runs `task` on a later turn of the main loop. From any thread; tasks run in the order they were posted.
void postToMainThread(Task task);

/// Wraps `action` so that any thread may call it: it then runs on the main thread with copies of the arguments, unless
/// `owner` is gone by then. Make the wrapper on the main thread.
template <typename Action>
auto onMainThread(const QObject* owner, Action action) {
    return [alive = QPointer<const QObject>(owner), action = std::move(action)](auto... arguments) {
        postToMainThread([alive, action, ... arguments = std::move(arguments)]() mutable {
            if (alive) action(std::move(arguments)...);
        });
    };
}

/// Runs `work` on `queue`, then `then` with its result, if it has one, on the main thread if `owner` still lives.
/// Call it from the main thread. `work` runs even if the owner dies first, so it must not touch the owner, nor throw.
template <typename Work, typename Then>
void hop(SerialQueue& queue, const QObject* owner, Work work, Then then) {
    queue.post([work = std::move(work), finish = onMainThread(owner, std::move(then))]() mutable {
        if constexpr (std::is_void_v<std::invoke_result_t<Work&>>) {
            work();
            finish();
        } else {
            finish(work());
        }
    });
}

}  // namespace vorrel
