#include "VerazAda/model/ClipboardItemKind.h"

#include "base/Ranges.h"

namespace vorrel {
namespace {

constexpr std::array<std::string_view, allClipboardItemKinds.size()> storedNames{"text", "url",   "color",   "json",
                                                                                 "code", "image", "graphic", "file"};

}  // namespace

std::string_view storedName(ClipboardItemKind kind) {
    return storedNames[static_cast<std::size_t>(kind)];
}

std::optional<ClipboardItemKind> kindFromStoredName(std::string_view name) {
    if (const auto index = indexOf(storedNames, name)) return allClipboardItemKinds[*index];
    return std::nullopt;
}

}  // namespace vorrel
