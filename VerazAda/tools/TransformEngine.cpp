#include "VerazAda/tools/TransformEngine.h"

#include "VerazAda/text/Text.h"
#include "VerazAda/text/WebAddress.h"
#include "VerazAda/tools/JSONFormatter.h"
#include "base/PercentEncoding.h"
#include "base/Ranges.h"
#include "base/Strings.h"

namespace vorrel::TransformEngine {
namespace {

constexpr std::string_view trackingNames[] = {
    "fbclid", "gclid",  "dclid",  "gclsrc", "gbraid", "wbraid",  "msclkid",     "mc_eid",     "mc_cid", "igshid",
    "yclid",  "twclid", "ttclid", "_hsenc", "_hsmi",  "vero_id", "oly_anon_id", "oly_enc_id", "icid"};

bool isTracker(std::string_view queryItem) {
    const std::string name = text::lowercased(percentDecoded(queryItem.substr(0, queryItem.find('='))));
    return name.starts_with("utm_") || contains(trackingNames, name);
}

std::string_view trimLineEnd(std::string_view line) {
    return line.substr(0, line.find_last_not_of(" \t") + 1);
}

}  // namespace

std::string cleanLink(std::string_view text) {
    const auto address = text::WebAddress::parse(text::trimmed(text));
    if (!address || !address->query) return std::string(text);

    auto items = split(*address->query, '&');
    std::erase_if(items, isTracker);
    std::string link(address->resource);
    if (!items.empty()) link.append("?").append(join(items, "&"));
    if (address->fragment) link.append("#").append(*address->fragment);
    return link;
}

std::string cleanWhitespace(std::string_view text) {
    std::string tidied;
    for (const std::string_view line : split(text, '\n')) {
        tidied += trimLineEnd(line);
        if (!tidied.ends_with("\n\n")) tidied += '\n';
    }
    return std::string(text::trimmed(tidied));
}

std::optional<std::string> prettyPrintedJSON(std::string_view text) {
    return reformatJSON(text, JSONLayout::pretty);
}

std::optional<std::string> minifiedJSON(std::string_view text) {
    return reformatJSON(text, JSONLayout::compact);
}

std::string convertCase(std::string_view text, CaseStyle style) {
    if (style == CaseStyle::title) return text::capitalized(text);
    return style == CaseStyle::upper ? text::uppercased(text) : text::lowercased(text);
}

}  // namespace vorrel::TransformEngine
