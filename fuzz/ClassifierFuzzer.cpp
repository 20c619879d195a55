#include "VerazAda/model/ClipboardClassifier.h"
#include "VerazAda/text/Text.h"
#include "fuzz/Fuzzer.h"

namespace vorrel {

void fuzz(ByteView input) {
    using namespace ClipboardClassifier;
    classify(input);

    const std::string text = asText(input);
    const ClipboardItemKind kind = classify(text);
    require(isTextKind(kind), "a text has one of the text kinds");
    if (text.size() < maximumSampleCharacters) {
        require(classify(text::trimmed(text)) == kind, "surrounding white space doesn't change the kind");
    }
}

}  // namespace vorrel
