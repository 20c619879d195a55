#pragma once

#include <QCoreApplication>

#include <optional>

#include "tests/support/Waiting.h"

namespace vorrel {

/// `waitUntil`, with the main loop running.
[[nodiscard]] inline bool runUntil(const std::function<bool()>& condition) {
    return waitUntil([&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

/// Starts an asynchronous operation, `start(reply)`, and runs the main loop until it answers.
template <typename Result>
Result replyOf(auto start) {
    std::optional<Result> result;
    start([&](Result answer) { result = std::move(answer); });
    if (!runUntil([&] { return result.has_value(); })) throw std::runtime_error("gave up waiting for a reply");
    return *result;
}

}  // namespace vorrel
