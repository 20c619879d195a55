#pragma once

#include <optional>
#include <string>

#include "base/Files.h"

namespace vorrel {

/// What a `.desktop` file says about an application. Every text is valid UTF-8, and may be empty.
struct DesktopEntry {
    /// The desktop-file id, without ".desktop".
    std::string identifier;
    /// In the user's language, where the file has it.
    std::string name;
    /// A name in the icon theme, or an absolute path.
    std::string icon;
    std::string startupWindowClass;
    bool isTerminalEmulator = false;
    /// False for an autostart entry that the desktop's settings have switched off.
    bool mayAutostart = true;
    /// False for an entry that application menus leave out.
    bool isListed = true;

    /// Nothing unless `file` is a readable entry of an application that has not been hidden. The identifier is taken
    /// from the file's name.
    static std::optional<DesktopEntry> load(const Path& file);

    bool operator==(const DesktopEntry&) const = default;
};

}  // namespace vorrel
