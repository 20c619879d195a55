#pragma once

#include <string>
#include <string_view>

#include "base/Error.h"

namespace vorrel {

/// Throws `Error<Code>` unless the condition holds.
template <typename Code>
void require(bool condition, Code failure, std::string_view detail = {}) {
    if (!condition) throw Error(failure, std::string(detail));
}

}  // namespace vorrel
