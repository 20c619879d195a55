#pragma once

#include <string_view>

#include "VerazAda/model/ClipboardItemKind.h"

/// Tells the five text kinds apart by cheap tests of shape; it parses neither JSON nor code.
namespace vorrel::ClipboardClassifier {

inline constexpr std::size_t maximumSampleCharacters = 4096;

/// The kind of `text`, judged by a trimmed sample of its start.
ClipboardItemKind classify(std::string_view text);

// The rules, in the order they are tried. Each takes the trimmed sample.
bool looksLikeURL(std::string_view sample);
bool looksLikeColor(std::string_view sample);
bool looksLikeJSON(std::string_view sample, bool isTruncated);
bool looksLikeCode(std::string_view sample);

}  // namespace vorrel::ClipboardClassifier
