#include "VerazAda/text/Regex.h"

#include <unicode/uregex.h>

#include "VerazAda/text/IcuStatus.h"
#include "base/Encoding.h"
#include "base/Handle.h"

namespace vorrel::text {

Regex::Regex(std::string_view pattern) {
    const std::u16string units = toUtf16(pattern);
    IcuStatus status;
    compiled_.reset(uregex_open(units.data(), static_cast<int32_t>(units.size()), 0, nullptr, status), uregex_close);
    status.check();
}

std::vector<Regex::Match> Regex::matches(std::u16string_view text) const {
    const Range whole{0, text.size()};
    return matches(text, {&whole, 1});
}

std::vector<Regex::Match> Regex::matches(std::u16string_view text, std::span<const Range> within) const {
    IcuStatus status;
    const Handle<URegularExpression, uregex_close> engine(uregex_clone(compiled_.get(), status));
    uregex_setText(engine.get(), text.empty() ? u"" : text.data(), static_cast<int32_t>(text.size()), status);
    uregex_useTransparentBounds(engine.get(), true, status);

    std::vector<Match> found;
    for (const Range stretch : within) {
        uregex_setRegion(engine.get(), static_cast<int32_t>(stretch.location), static_cast<int32_t>(stretch.end()),
                         status);
        while (uregex_findNext(engine.get(), status)) {
            Match& match = found.emplace_back(uregex_groupCount(engine.get(), status) + 1);
            for (int group = 0; group < std::ssize(match); ++group) {
                const int start = uregex_start(engine.get(), group, status);
                const int end = uregex_end(engine.get(), group, status);
                if (start >= 0) match[group] = Range{std::size_t(start), std::size_t(end - start)};
            }
        }
    }
    status.check();
    return found;
}

}  // namespace vorrel::text
