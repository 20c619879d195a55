#include "VerazAda/tools/SafePasteRedactor.h"
#include "base/Encoding.h"
#include "fuzz/Fuzzer.h"
#include "tests/support/SampleSecrets.h"

namespace vorrel {

void fuzz(ByteView input) {
    static const SafePasteRedactor redactor;
    const auto review = [](const std::string& text) { return std::get<SafePasteReview>(redactor.redact(text)); };

    const std::string text = asText(input);
    const SafePasteReview first = review(text);
    require(isValidUtf8(first.redactedText), "a redacted text is well formed");
    require(first.hasFindings() == (first.redactedText != text), "a text changes just when something is reported");

    const std::string key = "AKIA" + std::string(16, 'Q');
    require(!review(text + "\n " + key).redactedText.ends_with(key), "nothing hides a secret that follows it");

    const SafePasteReview second = review(first.redactedText);
    require(!second.hasFindings(), "a second redaction finds nothing, home paths included");
    require(second.redactedText == first.redactedText, "a second redaction changes nothing");
    require(!exposedSecret(first.redactedText), "no credential that the detector knows is left outside a placeholder");
}

}  // namespace vorrel
