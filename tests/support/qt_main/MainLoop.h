#pragma once

#include <QCoreApplication>

#include "tests/support/Waiting.h"

namespace vorrel {

/// `waitUntil`, with the main loop running.
[[nodiscard]] inline bool runUntil(const std::function<bool()>& condition) {
    return waitUntil([&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

}  // namespace vorrel
