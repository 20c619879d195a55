#include "VerazAda/tools/PrivateKeyBlocks.h"

#include <algorithm>
#include <map>
#include <optional>

// One expression from begin line to end line would search the rest of the text for every begin line that has no end.
// So the marker lines are found on their own, and paired here.
namespace vorrel {
namespace {

constexpr std::u16string_view hyphens = u"-----";

struct Marker {
    text::Range line;
    std::u16string_view label;
};

std::vector<Marker> findMarkers(std::u16string_view text, const text::Regex& expression) {
    std::vector<Marker> markers;
    for (const auto& match : expression.matches(text)) {
        const text::Range label = match[1].value();
        markers.push_back({{match[0]->location - hyphens.size(), match[0]->length + 2 * hyphens.size()},
                           text.substr(label.location, label.length)});
    }
    return markers;
}

/// The hyphens are looked at, not consumed: the closing ones may open the next marker, and a search that starts with
/// the keyword skips a run of hyphens quickly.
text::Regex markerLine(const std::string& keyword) {
    return text::Regex("(?<=-----)" + keyword + " ([A-Z0-9 ]*PRIVATE KEY(?: BLOCK)?)(?=-----)");
}

bool isPrivateKeyLabel(std::u16string_view label) {
    return label == u"PRIVATE KEY" || label.substr(1).ends_with(u" PRIVATE KEY") ||
           label.substr(1).ends_with(u" PRIVATE KEY BLOCK");
}

/// A PuTTY key file has no end line: it runs from its first line to the end of its "Private-MAC" line, or lacking one,
/// to the next key or the end of the text. `blocks` are the armored keys, which it does not overlap.
std::vector<text::Range> withPuttyKeys(std::u16string_view text, std::vector<text::Range> blocks) {
    constexpr std::u16string_view header = u"PuTTY-User-Key-File-";
    constexpr std::u16string_view mac = u"Private-MAC:";
    std::vector<text::Range> keys;
    std::optional<std::size_t> macAt;
    auto nextBlock = blocks.begin();
    for (std::size_t start = text.find(header); start != text.npos; start = text.find(header, start + 1)) {
        const std::size_t digits = start + header.size();
        const std::size_t colon = text.find_first_not_of(u"0123456789", digits);
        if (colon == digits || colon == text.npos || text[colon] != u':') continue;
        while (nextBlock != blocks.end() && nextBlock->end() <= start) ++nextBlock;
        if (nextBlock != blocks.end() && nextBlock->location <= start) continue;
        if (!keys.empty() && start < keys.back().end()) continue;

        // Each search starts past the last, so the text is searched once.
        if (!macAt || (*macAt != text.npos && *macAt < start)) macAt = text.find(mac, start);
        std::size_t end =
            *macAt == text.npos ? text.size() : std::min(text.find_first_of(u"\r\n", *macAt), text.size());
        if (nextBlock != blocks.end()) end = std::min(end, nextBlock->location);
        keys.push_back({start, end - start});
    }
    blocks.insert(blocks.end(), keys.begin(), keys.end());
    std::ranges::sort(blocks, {}, &text::Range::location);
    return blocks;
}

}  // namespace

std::vector<text::Range> findPrivateKeyBlocks(std::u16string_view text) {
    static const text::Regex beginLine = markerLine("BEGIN");
    static const text::Regex endLine = markerLine("END");

    // From an end line's label and start to where it ends.
    std::map<std::pair<std::u16string_view, std::size_t>, std::size_t> ends;
    for (const auto& [line, label] : findMarkers(text, endLine)) ends[{label, line.location}] = line.end();

    std::vector<text::Range> blocks;
    std::size_t unfinished = text.npos;
    const auto closeUnfinished = [&](std::size_t position) {
        if (unfinished < position) blocks.push_back({unfinished, position - unfinished});
        unfinished = text.npos;
    };
    for (const auto& [line, label] : findMarkers(text, beginLine)) {
        if (!blocks.empty() && line.location < blocks.back().end()) continue;
        if (const auto end = ends.lower_bound({label, line.end()}); end != ends.end() && end->first.first == label) {
            closeUnfinished(line.location);
            blocks.push_back({line.location, end->second - line.location});
        } else if (isPrivateKeyLabel(label)) {
            unfinished = std::min(unfinished, line.location);
        }
    }
    closeUnfinished(text.size());
    return withPuttyKeys(text, std::move(blocks));
}

}  // namespace vorrel
