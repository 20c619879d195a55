#include "capture_helper_protocol/CaptureHelperManifest.h"
#include "capture_helper_protocol/CaptureHelperRequest.h"
#include "fuzz/Fuzzer.h"

namespace vorrel {
namespace {

template <typename Document>
std::optional<Document> checkedDocument(ByteView input) {
    std::optional<Document> document;
    try {
        document.emplace(Document::decode(input));
    } catch (const Error<CaptureHelperProtocolError>&) {
        return std::nullopt;
    }
    require(Document::decode(document->encode()) == *document, "a document survives encoding");
    return document;
}

}  // namespace

void fuzz(ByteView input) {
    checkedDocument<CaptureHelperRequest>(input);
    const auto manifest = checkedDocument<CaptureHelperManifest>(input);
    if (!manifest) return;
    for (const StagedFileDescriptor& file : manifest->stagedFiles()) {
        require(CaptureHelperProtocol::isValidFileName(file.relativePath), "staged files are inside the directory");
        require(file.byteCount >= 0, "no size is negative");
    }
}

}  // namespace vorrel
