#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

// Conversions between numbers and text that ignore the process's locale.
namespace vorrel {

/// The integer that the whole of `text` spells, with an optional sign; nothing if it spells none or it doesn't fit.
template <std::integral Integer>
std::optional<Integer> parseInteger(std::string_view text, int base = 10) {
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Integer value{};
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, value, base);
    if (error != std::errc{} || end != last) return std::nullopt;
    return value;
}

/// The number that the whole of `text` spells in C syntax, which includes hexadecimal, "inf" and "nan".
std::optional<double> parseDouble(std::string_view text);

/// The shortest text without an exponent that reads back as `value`.
std::string formatNumber(double value);

}  // namespace vorrel
