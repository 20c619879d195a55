#pragma once

#include "VerazAda/admission/SecretDetector.h"
#include "VerazAda/tools/SafePasteReview.h"
#include "base/Bytes.h"

namespace vorrel {

/// Replaces credentials and home paths in a text by placeholders, in time linear in the text. Placeholders that are
/// already there stay, but not what stands beside them: a value that holds one and more is replaced whole, so that
/// redacting the result again changes nothing. Cheap to make, and safe to use from any thread.
class SafePasteRedactor {
public:
    static constexpr std::int64_t defaultMaximumInputByteCount = 512 * KiB;
    static constexpr std::string_view helpText =
        "Safe Paste detects structured credentials, private keys, credential URLs, authorization headers, sensitive "
        "assignments, and user home paths. It cannot reliably detect arbitrary free-form passwords or one-time codes.";

    /// A negative limit counts as 0.
    explicit SafePasteRedactor(std::int64_t maximumInputByteCount = defaultMaximumInputByteCount,
                               const SecretDetector& secretDetector = SecretDetector::shared());

    SafePasteRedactionResult redact(std::string_view text) const;

    /// Also tells how many units of the text the redactor's own readers looked at, which stays within a small multiple
    /// of the text's length. The regular expressions of the detector, of URLs and of key blocks are not counted.
    SafePasteRedactionResult redact(std::string_view text, std::size_t& unitsRead) const;

private:
    std::int64_t maximumInputByteCount_;
    SecretDetector secretDetector_;
};

}  // namespace vorrel
