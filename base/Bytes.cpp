#include "base/Bytes.h"

#include <cmath>

#include "base/Numbers.h"

namespace vorrel {

std::string hexString(ByteView bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

std::string formatByteCount(std::int64_t count) {
    if (count < 1000) return std::to_string(count) + (count == 1 ? " byte" : " bytes");

    struct Unit {
        const char* suffix;
        double bytes;
        double steps;  // 10 for one decimal place
    };
    constexpr Unit units[] = {{" KB", 1e3, 1}, {" MB", 1e6, 10}, {" GB", 1e9, 100}, {" TB", 1e12, 100}};
    const auto amountIn = [&](const Unit& unit) { return std::round(count / unit.bytes * unit.steps) / unit.steps; };

    const Unit* unit = units;
    while (amountIn(*unit) >= 1000 && unit + 1 != std::end(units)) ++unit;
    return formatNumber(amountIn(*unit)) + unit->suffix;
}

}  // namespace vorrel
