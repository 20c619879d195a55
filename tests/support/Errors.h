#pragma once

#include <optional>

#include "base/Error.h"

namespace vorrel {

/// The case of `Code` that `action` throws, if it does.
template <typename Code>
std::optional<Code> errorOf(auto action) {
    try {
        action();
        return std::nullopt;
    } catch (const Error<Code>& error) {
        return error.code();
    }
}

}  // namespace vorrel
