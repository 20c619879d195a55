#include "Vorrel/services/HotkeyConfiguration.h"

#include "base/EnumName.h"
#include "base/Ranges.h"

namespace vorrel {

std::string_view title(HotkeyRole role) {
    static constexpr std::array titles{"Open history", "Pause capture", "Paste next from stack",
                                       "Capture window and plate", "Capture area and plate"};
    return titles[static_cast<std::size_t>(role)];
}

std::string message(const ShortcutConflict& conflict) {
    const std::string role = "The combination for “" + std::string(title(conflict.role)) + "” is already used";
    if (!conflict.sharedWith) return role + ". Record another one.";
    return role + " by “" + std::string(title(*conflict.sharedWith)) + "”. Record another one.";
}

std::optional<HotkeyRole> hotkeyRoleNamed(std::string_view name) {
    const HotkeyRole* role = findIn(allHotkeyRoles, name, enumName<HotkeyRole>);
    return role ? std::optional(*role) : std::nullopt;
}

const HotkeyCombination& HotkeyConfiguration::operator[](HotkeyRole role) const {
    return *std::array{&open, &pause, &pasteNext, &capturePlate, &capturePlateArea}[static_cast<std::size_t>(role)];
}

}  // namespace vorrel
