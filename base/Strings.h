#pragma once

#include <string>
#include <string_view>
#include <vector>

// Byte-wise string helpers, for formats whose syntax is ASCII. Text written by people goes through VerazAda/text.
namespace vorrel {

/// The pieces between separators, empty ones included: there is always at least one.
std::vector<std::string_view> split(std::string_view text, char separator);

/// `text` without any of the bytes of `unwanted` at either end.
std::string_view strip(std::string_view text, std::string_view unwanted = " \t\r\n");

std::string asciiLowercased(std::string_view text);
std::string asciiUppercased(std::string_view text);

template <typename Range>
std::string join(const Range& pieces, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& piece : pieces) {
        joined.append(before).append(piece);
        before = separator;
    }
    return joined;
}

}  // namespace vorrel
