#include "VerazAda/text/WebAddress.h"

#include "VerazAda/text/Text.h"
#include "base/Strings.h"

namespace vorrel::text {
namespace {

constexpr auto npos = std::string_view::npos;

/// Takes what follows the first `delimiter` off the end of `text`.
std::optional<std::string_view> cutAfter(std::string_view& text, char delimiter) {
    const std::size_t position = text.find(delimiter);
    if (position == npos) return std::nullopt;
    const std::string_view tail = text.substr(position + 1);
    text = text.substr(0, position);
    return tail;
}

/// The host in "user:password@host:port"; empty if the authority is malformed.
std::string_view hostOf(std::string_view authority) {
    if (const std::size_t at = authority.rfind('@'); at != npos) authority.remove_prefix(at + 1);
    if (const std::size_t colon = authority.find_last_not_of("0123456789"); colon != npos && authority[colon] == ':') {
        authority = authority.substr(0, colon);
    }
    const bool isAddressLiteral = authority.size() > 2 && authority.starts_with('[') && authority.ends_with(']');
    return isAddressLiteral || authority.find_first_of(R"(:[]<>"\^`{|})") == npos ? authority : "";
}

}  // namespace

std::optional<WebAddress> WebAddress::parse(std::string_view text) {
    const std::string start = asciiLowercased(text.substr(0, 8));
    if (!start.starts_with("http://") && start != "https://") return std::nullopt;
    for (const std::string_view character : Characters(text)) {
        if (isWhitespace(character)) return std::nullopt;
    }

    WebAddress address{.resource = text};
    address.fragment = cutAfter(address.resource, '#');
    address.query = cutAfter(address.resource, '?');
    std::string_view authority = address.resource.substr(start.find("//") + 2);
    cutAfter(authority, '/');
    address.host = hostOf(authority);
    if (address.host.empty()) return std::nullopt;
    return address;
}

}  // namespace vorrel::text
