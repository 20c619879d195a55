#include "base/PercentEncoding.h"

#include <cstdint>

#include "base/Bytes.h"
#include "base/Numbers.h"
#include "base/Ranges.h"
#include "base/Strings.h"

namespace vorrel {

std::string percentEncoded(std::string_view text, std::string_view kept) {
    constexpr std::string_view unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    std::string encoded;
    for (const char byte : text) {
        const bool isKept = contains(unreserved, byte) || contains(kept, byte);
        encoded += isKept ? std::string{byte} : "%" + asciiUppercased(hexString({&byte, 1}));
    }
    return encoded;
}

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
