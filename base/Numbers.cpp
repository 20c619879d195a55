#include "base/Numbers.h"

#include <clocale>
#include <cstdlib>

namespace vorrel {

std::optional<double> parseDouble(std::string_view text) {
    // strtod would skip leading white space.
    if (text.empty() || static_cast<unsigned char>(text.front()) <= ' ') return std::nullopt;

    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const std::string terminated(text);
    char* end = nullptr;
    const double value = strtod_l(terminated.c_str(), &end, cLocale);
    if (end != terminated.data() + terminated.size()) return std::nullopt;
    return value;
}

std::string formatNumber(double value) {
    char buffer[512];  // The longest double has 327 characters in fixed notation.
    return {buffer, std::to_chars(buffer, std::end(buffer), value, std::chars_format::fixed).ptr};
}

}  // namespace vorrel
