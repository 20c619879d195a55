#include "platform/x11/WindowNames.h"

#include "base/Encoding.h"
#include "base/Strings.h"

namespace vorrel::x11 {
namespace {

constexpr std::size_t maximumNameBytes = 512;

/// The texts of a property, which a NUL ends each, as clean UTF-8 without control characters. There are at least two.
std::vector<std::string> namesIn(const Connection& x, xcb_window_t window, std::string_view name) {
    const Bytes bytes = x.property(window, name, maximumNameBytes).value_or(Property{}).bytes + '\0';
    std::vector<std::string> names;
    for (const std::string_view text : split(bytes, '\0')) {
        names.push_back(isValidUtf8(text) ? std::string(text) : decodeLatin1(text));
        std::erase_if(names.back(), [](unsigned char byte) { return byte < ' '; });
    }
    return names;
}

}  // namespace

ApplicationHints applicationHintsOf(const Connection& x, xcb_window_t window) {
    std::string declared = namesIn(x, window, "_GTK_APPLICATION_ID")[0];
    if (declared.empty()) declared = namesIn(x, window, "_KDE_NET_WM_DESKTOP_FILE")[0];
    if (declared.ends_with(".desktop")) declared = Path(declared).stem();
    const auto names = namesIn(x, window, "WM_CLASS");
    return {declared, names[0], names[1]};
}

std::string titleOf(const Connection& x, xcb_window_t window) {
    // The older name is in the program's own encoding, which namesIn takes for Latin-1 unless it is UTF-8.
    std::string title = namesIn(x, window, "_NET_WM_NAME")[0];
    return title.empty() ? namesIn(x, window, "WM_NAME")[0] : title;
}

}  // namespace vorrel::x11
