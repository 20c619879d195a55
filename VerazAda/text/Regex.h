#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "VerazAda/text/TextError.h"

struct URegularExpression;

namespace vorrel::text {

/// A stretch of text in UTF-16 code units.
struct Range {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const Range&) const = default;
};

/// A compiled regular expression in ICU's syntax, matched over UTF-16 (see `toUtf16`). It is immutable, cheap to copy
/// and safe to use from several threads.
///
/// An engine failure throws TextError: it never reads as "no match". The engine pushes a stack frame for each round of
/// `X{n,}`, which overflows on long runs, so write `X{n}X*`.
class Regex {
public:
    /// The range of the whole match, then of each group; a group that took no part has none.
    using Match = std::vector<std::optional<Range>>;

    explicit Regex(std::string_view pattern);

    /// Every match from left to right, without overlaps.
    std::vector<Match> matches(std::u16string_view text) const;

    /// The matches that lie inside the ascending, disjoint stretches `within`. Lookarounds and \b still see the text
    /// around a stretch, so when no match can cross its ends these are exactly the matches of the whole text there.
    std::vector<Match> matches(std::u16string_view text, std::span<const Range> within) const;

private:
    std::shared_ptr<const URegularExpression> compiled_;
};

}  // namespace vorrel::text
