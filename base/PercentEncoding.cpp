#include "base/PercentEncoding.h"

#include <cstdint>

#include "base/Numbers.h"

namespace vorrel {

std::string percentDecoded(std::string_view text) {
    std::string decoded;
    while (!text.empty()) {
        const bool mayBeEscape = text.size() >= 3 && text[0] == '%' && text[1] != '+';
        const auto byte = mayBeEscape ? parseInteger<std::uint8_t>(text.substr(1, 2), 16) : std::nullopt;
        decoded += byte ? static_cast<char>(*byte) : text[0];
        text.remove_prefix(byte ? 3 : 1);
    }
    return decoded;
}

}  // namespace vorrel
