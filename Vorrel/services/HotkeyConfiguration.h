#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Vorrel/services/HotkeyCombination.h"

namespace vorrel {

enum class HotkeyRole { openHistory, pauseCapture, pasteNext, capturePlate, capturePlateArea };

inline constexpr std::array allHotkeyRoles{HotkeyRole::openHistory, HotkeyRole::pauseCapture, HotkeyRole::pasteNext,
                                           HotkeyRole::capturePlate, HotkeyRole::capturePlateArea};

/// "Open history".
std::string_view title(HotkeyRole role);

/// The role that `enumName` calls `name`.
std::optional<HotkeyRole> hotkeyRoleNamed(std::string_view name);

/// A role whose shortcut could not be registered.
struct ShortcutConflict {
    HotkeyRole role;
    /// Our other role with the same combination, if that is why. Else another program holds it, or the keyboard has no
    /// such key.
    std::optional<HotkeyRole> sharedWith;

    bool operator==(const ShortcutConflict&) const = default;
};

/// What the user is told of a conflict, in every place that shows one.
std::string message(const ShortcutConflict& conflict);

/// One shortcut for each role. The default value holds the built-in ones.
struct HotkeyConfiguration {
    HotkeyCombination open{8, HotkeyCombination::shift | HotkeyCombination::command, "C"};
    HotkeyCombination pause{35, HotkeyCombination::control | HotkeyCombination::option, "P"};
    HotkeyCombination pasteNext{9, HotkeyCombination::control | HotkeyCombination::option, "V"};
    HotkeyCombination capturePlate{1, HotkeyCombination::control | HotkeyCombination::option, "S"};
    HotkeyCombination capturePlateArea{0, HotkeyCombination::control | HotkeyCombination::option, "A"};

    const HotkeyCombination& operator[](HotkeyRole role) const;

    bool operator==(const HotkeyConfiguration&) const = default;
};

}  // namespace vorrel
