#pragma once

#include <stdexcept>

namespace vorrel::text {

/// ICU could not finish: a pattern doesn't compile, a match overflowed the engine's stack, or memory ran out.
class TextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vorrel::text
