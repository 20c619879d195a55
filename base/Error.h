#pragma once

#include <stdexcept>
#include <string>

#include "base/EnumName.h"

namespace vorrel {

/// The exception for one enumeration of failures: `throw Error(KeeperValidationError::nameTooLong)` is caught as
/// `const Error<KeeperValidationError>&`. The detail ends up in logs, so it never holds a clip's content.
template <typename Code>
class Error : public std::runtime_error {
public:
    explicit Error(Code code, const std::string& detail = {})
        : std::runtime_error(std::string(enumName(code)) + (detail.empty() ? "" : ": " + detail)), code_(code) {}

    Code code() const { return code_; }

private:
    Code code_;
};

}  // namespace vorrel
