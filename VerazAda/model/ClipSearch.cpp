#include "VerazAda/model/ClipSearch.h"

#include <algorithm>
#include <limits>

#include "VerazAda/text/Text.h"

namespace vorrel::ClipSearch {
namespace {

bool isFuzzySubsequence(std::string_view query, std::string_view candidate) {
    text::Characters wanted(query);
    for (const std::string_view character : text::Characters(candidate)) {
        if (wanted == wanted.end()) break;
        if (character == *wanted) ++wanted;
    }
    return wanted == wanted.end();
}

/// A query, prepared once for many clips.
class Matcher {
public:
    explicit Matcher(std::string_view query)
        : folded_(text::folded(text::trimmed(query))),
          lowercased_(spelling(text::trimmed(query))),
          length_(text::characterCount(folded_)) {}

    bool matches(const ClipboardItem& item) const {
        return folded_.empty() || isIn(item.plainText) || (item.keeperName && isIn(*item.keeperName)) ||
               (item.sourceApplication && isIn(item.sourceApplication->displayName)) ||
               isFuzzySubsequence(lowercased_, spelling(item.preview));
    }

private:
    static std::string spelling(std::string_view text) { return text::normalized(text::lowercased(text)); }

    bool isIn(std::string_view text) const {
        const std::string folded = text::folded(text);
        for (auto at = folded.find(folded_); at != std::string::npos; at = folded.find(folded_, at + 1)) {
            // The match must not stop short of an accent on its last letter.
            if (text::prefix(std::string_view(folded).substr(at), length_).size() == folded_.size()) return true;
        }
        return false;
    }

    std::string folded_;
    std::string lowercased_;
    std::size_t length_;
};

bool passesFilters(const ClipboardItem& item, const SearchQuery& query) {
    return (!query.keepersOnly || item.isPinned) && (query.kinds.empty() || query.kinds.contains(item.kind)) &&
           (!query.sourceBundleIdentifier || item.sourceBundleIdentifier() == query.sourceBundleIdentifier) &&
           (!query.createdAfter || item.createdAt >= *query.createdAfter);
}

}  // namespace

bool matches(const ClipboardItem& item, std::string_view query) {
    return Matcher(query).matches(item);
}

Clips filter(Clips clips, std::string_view query) {
    const Matcher matcher(query);
    std::erase_if(clips, [&](const Clip& clip) { return !matcher.matches(*clip); });
    return clips;
}

Clips filterByQuery(Clips clips, const SearchQuery& query) {
    std::erase_if(clips, [&](const Clip& clip) { return !passesFilters(*clip, query); });
    if (query.keepersOnly) sortKeepers(clips);
    return filter(std::move(clips), query.text);
}

Clips firstMatches(Clips clips, const SearchQuery& query, std::int64_t limit) {
    clips = filterByQuery(std::move(clips), query);
    clips.resize(std::clamp<std::int64_t>(limit, 0, std::ssize(clips)));
    return clips;
}

void sortKeepers(Clips& keepers) {
    std::ranges::stable_sort(keepers, {}, [](const Clip& keeper) {
        return std::pair(keeper->keeperOrder.value_or(std::numeric_limits<std::int64_t>::max()),
                         -keeper->createdAt.time_since_epoch().count());
    });
}

}  // namespace vorrel::ClipSearch
