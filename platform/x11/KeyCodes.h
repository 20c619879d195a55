#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A shortcut is stored with a key code of its own numbering, which names a place on the keyboard. The window system
// numbers the same places by scan code.
namespace vorrel::KeyCodes {

std::optional<std::uint8_t> scanCode(std::uint16_t storedCode);
std::optional<std::uint16_t> storedCode(std::uint32_t scanCode);

/// The key with this label on a US keyboard: "A", "7", "/", "F5", "Page Up".
std::optional<std::uint16_t> storedCodeLabelled(std::string_view label);

}  // namespace vorrel::KeyCodes
