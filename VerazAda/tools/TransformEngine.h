#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The text functions behind the paste transforms. All are pure.
namespace vorrel::TransformEngine {

/// The trimmed link without its tracking parameters; every other byte stays. Anything but a web link with a query
/// comes back as it is.
std::string cleanLink(std::string_view text);

/// Trims the text and the end of each line, and shrinks each run of blank lines to one.
std::string cleanWhitespace(std::string_view text);

/// Nothing unless `text` is one JSON value. See `reformatJSON`.
std::optional<std::string> prettyPrintedJSON(std::string_view text);
std::optional<std::string> minifiedJSON(std::string_view text);

enum class CaseStyle { upper, lower, title };
std::string convertCase(std::string_view text, CaseStyle style);

}  // namespace vorrel::TransformEngine
