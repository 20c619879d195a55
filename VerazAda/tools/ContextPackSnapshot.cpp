#include "VerazAda/tools/ContextPackSnapshot.h"

#include <algorithm>
#include <array>

#include "VerazAda/text/Text.h"
#include "base/Strings.h"

namespace vorrel {
namespace {

constexpr std::array<std::string_view, allClipboardItemKinds.size()> kindLabels{"Text", "URL",   "Color",   "JSON",
                                                                                "Code", "Image", "Graphic", "Files"};

/// The first clue found in a piece of code names its language.
constexpr std::pair<std::string_view, std::string_view> languageClues[] = {
    {"func ", "swift"},          {"let ", "swift"},    {"import SwiftUI", "swift"}, {"const ", "javascript"},
    {"function ", "javascript"}, {"=>", "javascript"}, {"def ", "python"},          {"import os", "python"}};

std::string_view codeFenceLanguage(std::string_view code) {
    for (const auto& [clue, language] : languageClues) {
        if (code.find(clue) != code.npos) return language;
    }
    return "text";
}

std::size_t longestBacktickRun(std::string_view text) {
    std::size_t longest = 0;
    std::size_t run = 0;
    for (const char byte : text) {
        run = byte == '`' ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

/// The fence is longer than any run of backticks inside, so the text can't close it.
std::string fenced(const std::string& text, std::string_view language) {
    const std::string fence(std::max<std::size_t>(3, longestBacktickRun(text) + 1), '`');
    return fence + std::string(language) + "\n" + text + "\n" + fence;
}

std::string measurements(std::int64_t pixelWidth, std::int64_t pixelHeight, std::int64_t byteCount) {
    return "Dimensions: " + std::to_string(pixelWidth) + " x " + std::to_string(pixelHeight) +
           "\nSize: " + formatByteCount(byteCount) + "\n";
}

std::string describe(const std::optional<ClipboardImageDetails>& image) {
    if (!image) return "Image metadata is unavailable. ";
    return measurements(image->pixelWidth, image->pixelHeight, image->byteCount);
}

std::string describe(const std::optional<ClipboardRichObjectDetails>& graphic) {
    if (!graphic) return "Graphic metadata is unavailable. ";
    return "Type: " + graphic->formatLabel() + "\n" +
           measurements(graphic->pixelWidth, graphic->pixelHeight, graphic->totalByteCount());
}

std::string pathLines(const ClipboardItem& item) {
    const auto line = [](std::string_view path) { return "- `" + join(split(path, '`'), "\\`") + "`\n"; };
    if (item.fileReferences.empty()) return line(item.plainText);
    std::string lines;
    for (const auto& reference : item.fileReferences) lines += line(reference.path);
    return lines;
}

std::string body(const ClipboardItem& item) {
    switch (item.kind) {
    case ClipboardItemKind::json: return fenced(item.plainText, "json");
    case ClipboardItemKind::code: return fenced(item.plainText, codeFenceLanguage(item.plainText));
    case ClipboardItemKind::image: return describe(item.image) + "Image bytes are not embedded.";
    case ClipboardItemKind::graphic: return describe(item.richObject) + "Graphic bytes are not embedded.";
    case ClipboardItemKind::file: return pathLines(item) + "\nFile contents were not read.";
    default: return item.plainText;
    }
}

std::string renderEntrySection(const ClipboardItem& item, std::size_t number) {
    // An application's name must not start a line or a heading of its own.
    std::string source = item.sourceDisplayName().value_or("Unknown source");
    std::ranges::replace_if(
        source, [](char byte) { return byte == '\n' || byte == '\r'; }, ' ');
    std::erase(source, '#');
    const std::string label(kindLabels[static_cast<std::size_t>(item.kind)]);
    return "## " + std::to_string(number) + ". " + label + " from " + source + "\n" + body(item);
}

}  // namespace

std::string renderContextPackMarkdown(std::span<const ContextPackEntry> entries, std::string_view instruction) {
    std::vector<std::string> parts{"# Context Pack"};
    if (const std::string_view trimmed = text::trimmed(instruction); !trimmed.empty())
        parts.push_back("## Instruction\n" + std::string(trimmed));
    for (std::size_t number = 1; const auto& entry : entries)
        parts.push_back(renderEntrySection(*entry.item, number++));
    return join(parts, "\n\n") + "\n";
}

ContextPackSnapshot::ContextPackSnapshot(std::vector<ContextPackEntry> packEntries, std::string packInstruction)
    : entries(std::move(packEntries)),
      instruction(std::move(packInstruction)),
      markdown(renderContextPackMarkdown(entries, instruction)),
      renderedByteCount(std::ssize(markdown)),
      approximateTokenCount(static_cast<std::int64_t>(text::characterCount(markdown) + 3) / 4) {}

}  // namespace vorrel
