#pragma once

#include <nlohmann/json_fwd.hpp>

#include <Qt>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;

namespace vorrel {

/// A global shortcut as the preferences store it.
struct HotkeyCombination {
    static constexpr std::uint64_t shift = 0x20000;
    static constexpr std::uint64_t control = 0x40000;
    static constexpr std::uint64_t option = 0x80000;    ///< Alt.
    static constexpr std::uint64_t command = 0x100000;  ///< Super.

    /// A place on the keyboard (see platform/x11/KeyCodes.h).
    std::uint16_t keyCode = 0;
    std::uint64_t modifierFlagsRawValue = 0;
    /// The key's character in upper case, or the stored name of a key that has none.
    std::string displayCharacter;

    /// The combination that a key press spells. Nothing for a modifier alone, or a key that can't be shown or stored.
    static std::optional<HotkeyCombination> initFromEvent(const QKeyEvent& event);

    /// Nothing unless all three fields are there, each with its type.
    static std::optional<HotkeyCombination> fromJson(const nlohmann::json& json);
    nlohmann::json toJson() const;

    /// Whether it has Ctrl, Alt or Super. Without one of them it would take a key away from typing.
    bool hasModifier() const { return (modifierFlagsRawValue & (control | option | command)) != 0; }
    Qt::KeyboardModifiers modifiers() const;

    /// "Super+Shift+C".
    std::string displayString() const;
    /// The same in pieces, one for each keycap.
    std::vector<std::string> keyNames() const;

    bool operator==(const HotkeyCombination&) const = default;
};

}  // namespace vorrel
