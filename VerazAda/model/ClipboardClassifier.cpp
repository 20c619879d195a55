#include "VerazAda/model/ClipboardClassifier.h"

#include <algorithm>

#include "VerazAda/text/Text.h"
#include "VerazAda/text/WebAddress.h"
#include "base/Encoding.h"
#include "base/Numbers.h"
#include "base/Strings.h"

namespace vorrel::ClipboardClassifier {
namespace {

constexpr std::string_view codePrefixes[] = {"import ",   "let ",      "var ",       "func ",   "class ",  "struct ",
                                             "enum ",     "protocol ", "extension ", "actor ",  "public ", "private ",
                                             "internal ", "const ",    "function ",  "def ",    "async ",  "SELECT ",
                                             "INSERT ",   "UPDATE ",   "DELETE ",    "CREATE ", "#!/"};
constexpr std::string_view codeSymbols = "{};<>=|$`";
constexpr int minimumCodeSymbols = 4;

bool isHexColor(std::string_view digits) {
    constexpr std::u16string_view hexDigits = u"0123456789abcdefABCDEF０１２３４５６７８９ａｂｃｄｅｆＡＢＣＤＥＦ";
    const std::u16string units = toUtf16(digits);
    const std::size_t count = units.size();
    return (count == 3 || count == 4 || count == 6 || count == 8) && units.find_first_not_of(hexDigits) == units.npos;
}

bool isFunctionalColor(std::string_view lowered) {
    const bool hasAlpha = lowered.starts_with("rgba(");
    if (!(hasAlpha || lowered.starts_with("rgb(")) || !lowered.ends_with(')')) return false;
    lowered.remove_prefix(lowered.find('(') + 1);
    lowered.remove_suffix(1);

    const auto components = split(lowered, ',');
    return components.size() == (hasAlpha ? 4 : 3) && std::ranges::all_of(components, [](std::string_view component) {
               return parseDouble(strip(component, " \t")).has_value();
           });
}

}  // namespace

ClipboardItemKind classify(std::string_view text) {
    const std::string_view start = text::prefix(text, maximumSampleCharacters);
    const std::string_view sample = text::trimmed(start);
    if (looksLikeURL(sample)) return ClipboardItemKind::url;
    if (looksLikeColor(sample)) return ClipboardItemKind::color;
    if (looksLikeJSON(sample, start.size() < text.size())) return ClipboardItemKind::json;
    if (looksLikeCode(sample)) return ClipboardItemKind::code;
    return ClipboardItemKind::text;
}

bool looksLikeURL(std::string_view sample) {
    return text::WebAddress::parse(sample).has_value();
}

bool looksLikeColor(std::string_view sample) {
    return sample.starts_with('#') ? isHexColor(sample.substr(1)) : isFunctionalColor(asciiLowercased(sample));
}

bool looksLikeJSON(std::string_view sample, bool isTruncated) {
    const std::string_view first = text::firstCharacter(sample);
    return !isTruncated && ((first == "{" && sample.ends_with('}')) || (first == "[" && sample.ends_with(']')));
}

bool looksLikeCode(std::string_view sample) {
    if (std::ranges::any_of(codePrefixes, [&](std::string_view prefix) { return sample.starts_with(prefix); }))
        return true;

    int symbolCount = 0;
    for (const std::string_view character : text::Characters(sample)) {
        if (text::isNewline(character)) break;
        symbolCount += character.size() == 1 && codeSymbols.find(character) != std::string_view::npos;
    }
    return symbolCount >= minimumCodeSymbols;
}

}  // namespace vorrel::ClipboardClassifier
