#include "base/Strings.h"

namespace vorrel {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    pieces.push_back(text);
    return pieces;
}

std::string_view strip(std::string_view text, std::string_view unwanted) {
    const std::size_t first = text.find_first_not_of(unwanted);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(unwanted) - first + 1);
}

std::string asciiLowercased(std::string_view text) {
    std::string lowered(text);
    for (char& byte : lowered) {
        if (byte >= 'A' && byte <= 'Z') byte += 'a' - 'A';
    }
    return lowered;
}

std::string asciiUppercased(std::string_view text) {
    std::string raised(text);
    for (char& byte : raised) {
        if (byte >= 'a' && byte <= 'z') byte -= 'a' - 'A';
    }
    return raised;
}

}  // namespace vorrel
