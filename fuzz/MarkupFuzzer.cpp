#include "VerazAda/admission/RichTextScan.h"
#include "base/Encoding.h"
#include "fuzz/Fuzzer.h"

namespace vorrel {

void fuzz(ByteView input) {
    const std::string text = asText(input);
    for (const std::string& reduced : {rtfPlainText(text), htmlPlainText(text)}) {
        require(isValidUtf8(reduced), "reduced markup is well formed");
        require(reduced.size() <= text.size(), "reducing adds nothing");
    }

    const Bytes leak = Bytes(input) + "\n AKIA" + std::string(16, 'Q');
    require(rtfContainsSecret(leak) && htmlContainsSecret(leak) && plainTextContainsSecret(leak),
            "nothing hides a secret that follows it");
    rtfContainsSecret(input);
    htmlContainsSecret(input);
    plainTextContainsSecret(input);
}

}  // namespace vorrel
