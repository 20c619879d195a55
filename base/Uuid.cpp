#include "base/Uuid.h"

#include <unistd.h>

#include "base/Bytes.h"
#include "base/Files.h"
#include "base/Numbers.h"
#include "base/Strings.h"

namespace vorrel {
namespace {

constexpr bool hyphenPrecedes(std::size_t byte) {
    return byte == 4 || byte == 6 || byte == 8 || byte == 10;
}

}  // namespace

Uuid Uuid::random() {
    Uuid id;
    if (getentropy(id.bytes_.data(), id.bytes_.size()) != 0) throwSystemError("getentropy");
    id.bytes_[6] = (id.bytes_[6] & 0x0F) | 0x40;
    id.bytes_[8] = (id.bytes_[8] & 0x3F) | 0x80;
    return id;
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    Uuid id;
    std::size_t position = 0;
    for (std::size_t i = 0; i < id.bytes_.size(); ++i, position += 2) {
        if (hyphenPrecedes(i) && text[position++] != '-') return std::nullopt;
        const auto byte = parseInteger<std::uint8_t>(text.substr(position, 2), 16);
        if (!byte || text[position] == '+') return std::nullopt;
        id.bytes_[i] = *byte;
    }
    return id;
}

std::string Uuid::toString() const {
    std::string text;
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (hyphenPrecedes(i)) text += '-';
        text += hexString(Bytes(1, static_cast<char>(bytes_[i])));
    }
    return asciiUppercased(text);
}

}  // namespace vorrel
