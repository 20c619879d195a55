#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorrel {

/// A way to paste a text in a changed form. The stored clip stays as it is.
enum class ClipTransform { cleanedLink, trimmed, jsonPretty, jsonMinified, upperCase, lowerCase };

/// The menu entry: "Paste Trimmed".
std::string_view title(ClipTransform transform);

/// The transforms worth offering for `text`, in menu order. The case conversions are never among them.
std::vector<ClipTransform> availableTransforms(std::string_view text);

/// A text that the transform doesn't suit comes back unchanged.
std::string applyTransform(std::string_view text, ClipTransform transform);

/// Whether `text` is a web link with tracking parameters.
bool isCleanableLink(std::string_view text);

}  // namespace vorrel
