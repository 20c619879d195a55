#include "Vorrel/services/HotkeyCombination.h"

#include <nlohmann/json.hpp>

#include <QKeyEvent>

#include <array>
#include <limits>

#include "Vorrel/ui/KeyNames.h"
#include "base/Encoding.h"
#include "base/Ranges.h"
#include "base/Strings.h"
#include "platform/x11/KeyCodes.h"

namespace vorrel {
namespace {

struct SpecialKey {
    std::uint16_t keyCode;
    /// What is stored; people see the key's name in KeyNames.
    std::string_view storedName;
    Qt::Key key;
};

constexpr auto specialKeyNames = std::to_array<SpecialKey>({
    {49, "Space", Qt::Key_Space}, {36, "↩", Qt::Key_Return},    {48, "⇥", Qt::Key_Tab},   {51, "⌫", Qt::Key_Backspace},
    {117, "⌦", Qt::Key_Delete},   {53, "⎋", Qt::Key_Escape},    {123, "←", Qt::Key_Left}, {124, "→", Qt::Key_Right},
    {126, "↑", Qt::Key_Up},       {125, "↓", Qt::Key_Down},     {115, "↖", Qt::Key_Home}, {119, "↘", Qt::Key_End},
    {116, "⇞", Qt::Key_PageUp},   {121, "⇟", Qt::Key_PageDown}, {122, "F1", Qt::Key_F1},  {120, "F2", Qt::Key_F2},
    {99, "F3", Qt::Key_F3},       {118, "F4", Qt::Key_F4},      {96, "F5", Qt::Key_F5},   {97, "F6", Qt::Key_F6},
    {98, "F7", Qt::Key_F7},       {100, "F8", Qt::Key_F8},      {101, "F9", Qt::Key_F9},  {109, "F10", Qt::Key_F10},
    {103, "F11", Qt::Key_F11},    {111, "F12", Qt::Key_F12},
});

constexpr std::array<std::pair<std::uint64_t, Qt::KeyboardModifier>, 4> modifierFlags{{
    {HotkeyCombination::shift, Qt::ShiftModifier},
    {HotkeyCombination::control, Qt::ControlModifier},
    {HotkeyCombination::option, Qt::AltModifier},
    {HotkeyCombination::command, Qt::MetaModifier},
}};

std::string keyName(const HotkeyCombination& combination) {
    const auto* special = findIn(specialKeyNames, combination.displayCharacter, &SpecialKey::storedName);
    return special ? KeyNames::key(special->key) : combination.displayCharacter;
}

}  // namespace

std::optional<HotkeyCombination> HotkeyCombination::initFromEvent(const QKeyEvent& event) {
    // An event that a program made up, an on-screen keyboard say, has no scan code.
    const auto keyCode = event.nativeScanCode() != 0
                             ? KeyCodes::storedCode(event.nativeScanCode())
                             : KeyCodes::storedCodeLabelled(KeyNames::key(Qt::Key(event.key())));
    if (!keyCode) return std::nullopt;

    HotkeyCombination combination{.keyCode = *keyCode};
    if (const auto* special = findIn(specialKeyNames, *keyCode, &SpecialKey::keyCode)) {
        combination.displayCharacter = special->storedName;
    } else if (event.key() > Qt::Key_Space && event.key() <= QChar::LastValidCodePoint) {
        appendScalar(combination.displayCharacter, QChar::toUpper(static_cast<char32_t>(event.key())));
    } else {
        return std::nullopt;
    }
    for (const auto& [flag, modifier] : modifierFlags) {
        if (event.modifiers().testFlag(modifier)) combination.modifierFlagsRawValue |= flag;
    }
    return combination;
}

std::optional<HotkeyCombination> HotkeyCombination::fromJson(const nlohmann::json& json) {
    const auto field = [&](const char* key) { return json.contains(key) ? json[key] : nlohmann::json(); };
    const auto code = field("keyCode");
    const auto flags = field("modifierFlagsRawValue");
    const auto character = field("displayCharacter");
    if (!code.is_number_unsigned() || code.get<std::uint64_t>() > std::numeric_limits<std::uint16_t>::max() ||
        !flags.is_number_unsigned() || !character.is_string()) {
        return std::nullopt;
    }
    return HotkeyCombination{code.get<std::uint16_t>(), flags.get<std::uint64_t>(), character.get<std::string>()};
}

nlohmann::json HotkeyCombination::toJson() const {
    return {
        {"keyCode", keyCode}, {"modifierFlagsRawValue", modifierFlagsRawValue}, {"displayCharacter", displayCharacter}};
}

Qt::KeyboardModifiers HotkeyCombination::modifiers() const {
    Qt::KeyboardModifiers modifiers;
    for (const auto& [flag, modifier] : modifierFlags) modifiers.setFlag(modifier, (modifierFlagsRawValue & flag) != 0);
    return modifiers;
}

std::string HotkeyCombination::displayString() const {
    return KeyNames::shortcut(modifiers(), keyName(*this));
}

std::vector<std::string> HotkeyCombination::keyNames() const {
    const std::string prefix = KeyNames::shortcut(modifiers(), "");
    const auto pieces = split(prefix, '+');
    std::vector<std::string> names(pieces.begin(), pieces.end());
    names.back() = keyName(*this);
    return names;
}

}  // namespace vorrel
