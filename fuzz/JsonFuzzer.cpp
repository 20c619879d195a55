#include <nlohmann/json.hpp>

#include "VerazAda/tools/JSONFormatter.h"
#include "fuzz/Fuzzer.h"

namespace vorrel {
namespace {

/// What an independent parser makes of `text`; nothing where it refuses it.
std::optional<std::string> meaning(const std::string& text) {
    // That parser stops at U+0000 and skips a byte-order mark, and neither is JSON.
    if (text.find('\0') != std::string::npos || text.starts_with("\xEF\xBB\xBF")) return std::nullopt;
    const auto value = nlohmann::json::parse(text, nullptr, false);
    return value.is_discarded() ? std::nullopt : std::optional(value.dump());
}

}  // namespace

void fuzz(ByteView input) {
    const std::string text = asText(input);
    const auto compact = reformatJSON(text, JSONLayout::compact);
    const auto pretty = reformatJSON(text, JSONLayout::pretty);
    const auto expected = meaning(text);
    require(compact.has_value() == pretty.has_value(), "both layouts accept the same texts");
    require(compact || !expected, "all JSON is accepted");
    if (!compact) return;

    require(meaning(*compact) == expected, "no data changes");
    require(reformatJSON(*pretty, JSONLayout::compact) == compact, "minifying undoes pretty-printing");
    require(reformatJSON(*compact, JSONLayout::pretty) == pretty, "pretty-printing undoes minifying");
}

}  // namespace vorrel
