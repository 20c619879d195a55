#pragma once

#include <optional>
#include <set>
#include <string>

#include "VerazAda/model/ClipboardItemKind.h"
#include "base/Date.h"

namespace vorrel {

/// Which clips are wanted. The default query matches them all.
struct SearchQuery {
    std::string text;
    /// Empty for every kind.
    std::set<ClipboardItemKind> kinds;
    /// Matched exactly; a clip without a source never matches.
    std::optional<std::string> sourceBundleIdentifier;
    /// A clip created at this very time still matches.
    std::optional<Date> createdAfter;
    bool keepersOnly = false;

    bool operator==(const SearchQuery&) const = default;
};

}  // namespace vorrel
