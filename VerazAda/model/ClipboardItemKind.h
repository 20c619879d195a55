#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vorrel {

/// What a clip holds. The first five are the text kinds.
enum class ClipboardItemKind { text, url, color, json, code, image, graphic, file };

inline constexpr std::array allClipboardItemKinds{
    ClipboardItemKind::text, ClipboardItemKind::url,   ClipboardItemKind::color,   ClipboardItemKind::json,
    ClipboardItemKind::code, ClipboardItemKind::image, ClipboardItemKind::graphic, ClipboardItemKind::file};

constexpr bool isTextKind(ClipboardItemKind kind) {
    return kind <= ClipboardItemKind::code;
}

/// The name under which the history stores a kind, and back. Names are matched exactly.
std::string_view storedName(ClipboardItemKind kind);
std::optional<ClipboardItemKind> kindFromStoredName(std::string_view name);

}  // namespace vorrel
