#pragma once

#include <string>

namespace vorrel {

/// What the latest change to the Context Pack did, for the user.
struct ContextPackNotice {
    enum class Kind { added, duplicate, entryLimitReached, renderedSizeLimitReached, instructionLimitReached, cleared };

    Kind kind;
    /// For `added`: the number of entries.
    std::size_t count = 0;

    std::string message() const;

    bool operator==(const ContextPackNotice&) const = default;
};

}  // namespace vorrel
