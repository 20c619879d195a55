#include "platform/system/DesktopEntry.h"

#include <cstdlib>
#include <map>

#include "base/Encoding.h"
#include "base/Ranges.h"
#include "base/Strings.h"

namespace vorrel {
namespace {

constexpr std::size_t maximumFileBytes = 256 * KiB;

using Keys = std::map<std::string_view, std::string_view>;

Keys mainGroupOf(std::string_view text) {
    Keys keys;
    bool inMainGroup = false;
    for (std::string_view line : split(text, '\n')) {
        line = strip(line);
        if (line.starts_with('[')) inMainGroup = line == "[Desktop Entry]";
        const std::size_t equals = line.find('=');
        if (inMainGroup && equals != line.npos && isValidUtf8(line)) {
            keys.emplace(strip(line.substr(0, equals)), strip(line.substr(equals + 1)));
        }
    }
    return keys;
}

/// The values read here are shown on one line, so every escaped kind of white space becomes a space.
std::string unescaped(std::string_view value) {
    std::string text;
    for (std::size_t index = 0; index < value.size(); ++index) {
        const bool isEscape = value[index] == '\\' && index + 1 < value.size();
        const char byte = value[isEscape ? ++index : index];
        text += isEscape && contains(std::string_view("sntr"), byte) ? ' ' : byte;
    }
    return text;
}

std::string_view messagesLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

std::string_view localizedName(Keys& keys) {
    const std::string_view locale = messagesLocale();
    // "pt_BR.UTF-8" asks for "pt_BR", then for "pt".
    for (const char* ends : {".@", "_.@"}) {
        const auto name = keys.find("Name[" + std::string(locale.substr(0, locale.find_first_of(ends))) + "]");
        if (name != keys.end()) return name->second;
    }
    return keys["Name"];
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::load(const Path& file) try {
    if (file.extension() != ".desktop" || !isValidUtf8(file.stem().native()) || !is_regular_file(file)) return {};
    const Bytes text = readFile(file, maximumFileBytes);
    Keys keys = mainGroupOf(text);
    if (keys["Type"] != "Application" || keys["Hidden"] == "true") return {};
    return DesktopEntry{.identifier = file.stem(),
                        .name = unescaped(localizedName(keys)),
                        .icon = unescaped(keys["Icon"]),
                        .startupWindowClass = unescaped(keys["StartupWMClass"]),
                        .isTerminalEmulator = contains(split(keys["Categories"], ';'), "TerminalEmulator"),
                        .mayAutostart = keys["X-GNOME-Autostart-enabled"] != "false",
                        .isListed = keys["NoDisplay"] != "true"};
} catch (const std::system_error&) {
    return {};
}

}  // namespace vorrel
