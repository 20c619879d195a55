#pragma once

#include <iterator>
#include <string>
#include <string_view>

/// Unicode text, held as length-counted UTF-8. A "character" is what people see as one: an extended grapheme cluster.
/// Nothing here depends on the locale, and all of it may be called from any thread.
namespace vorrel::text {

/// The first character of `text`; empty only if `text` is.
std::string_view firstCharacter(std::string_view text);

/// The characters of a text, for a range-based for loop.
class Characters {
public:
    explicit Characters(std::string_view text) : rest_(text), current_(firstCharacter(text)) {}

    Characters begin() const { return *this; }
    std::default_sentinel_t end() const { return {}; }

    std::string_view operator*() const { return current_; }
    Characters& operator++() { return *this = Characters(rest_.substr(current_.size())); }
    bool operator==(std::default_sentinel_t) const { return rest_.empty(); }

private:
    std::string_view rest_;
    std::string_view current_;
};

std::size_t characterCount(std::string_view text);

/// The first `count` characters, or all of a shorter text. It reads no further than that.
std::string_view prefix(std::string_view text, std::size_t count);

/// Properties of a character, which are those of its first scalar.
bool isWhitespace(std::string_view character);
bool isNewline(std::string_view character);
bool isLetter(std::string_view character);
bool isNumber(std::string_view character);

/// `text` without White_Space scalars, line breaks among them, at either end.
std::string_view trimmed(std::string_view text);

/// Full case mappings, which can change the length.
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);
std::string capitalized(std::string_view text);

/// Normalisation form C: one spelling for all canonically equivalent texts.
std::string normalized(std::string_view text);

/// Canonical equivalence: "é" is the same text whether or not it is composed.
bool equivalent(std::string_view a, std::string_view b);

/// One spelling for all texts that differ only in case or composition; for matching, never for display.
std::string folded(std::string_view text);

}  // namespace vorrel::text
