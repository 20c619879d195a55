#include "VerazAda/text/RelativeTime.h"

#include <unicode/reldatefmt.h>

#include <array>
#include <cmath>

#include "VerazAda/text/IcuStatus.h"

namespace vorrel::text {

std::string relativeTime(Date date, Date now) {
    static constexpr std::array<std::pair<Seconds, URelativeDateTimeUnit>, 7> units{{
        {std::chrono::days(365), UDAT_REL_UNIT_YEAR},
        {std::chrono::months(1), UDAT_REL_UNIT_MONTH},
        {std::chrono::weeks(1), UDAT_REL_UNIT_WEEK},
        {std::chrono::days(1), UDAT_REL_UNIT_DAY},
        {std::chrono::hours(1), UDAT_REL_UNIT_HOUR},
        {std::chrono::minutes(1), UDAT_REL_UNIT_MINUTE},
        {std::chrono::seconds(1), UDAT_REL_UNIT_SECOND},
    }};
    IcuStatus status;
    static const icu::RelativeDateTimeFormatter formatter(status);

    icu::UnicodeString words;
    for (const auto& [length, unit] : units) {
        if (now - date < length) continue;
        formatter.formatNumeric(-std::floor((now - date) / length), unit, words, status);
        break;
    }
    if (words.isEmpty()) formatter.format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, words, status);
    status.check();
    std::string text;
    return words.toUTF8String(text);
}

}  // namespace vorrel::text
