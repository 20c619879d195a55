#include "Vorrel/capture/PasteboardReaders.h"

#include "VerazAda/admission/CaptureAdmissionPolicy.h"
#include "base/Encoding.h"
#include "platform/x11/FileList.h"

namespace vorrel {
namespace {

constexpr std::chrono::seconds patience(2);

/// So far above what admission takes, even with every byte escaped, that a list cut here is refused as oversized.
constexpr std::size_t maximumFileListBytes = 16 * CaptureAdmissionPolicy::maximumFileReferenceBytes;

}  // namespace

PasteboardTypes readPasteboardTypes(PasteboardReaderConnection& x, std::stop_token stop) {
    PasteboardReader reader(x, patience, std::move(stop));
    return {reader.types().begin(), reader.types().end()};
}

std::optional<Bytes> readPasteboardText(PasteboardReaderConnection& x, std::size_t limit, std::stop_token stop) {
    PasteboardReader reader(x, patience, std::move(stop));
    for (const std::string_view type : RichObjectUTI::plainTextTypes) {
        if (auto text = reader.data(type, limit); text && !text->empty()) return text;
    }
    return std::nullopt;
}

std::vector<ClipboardFileReference> readPasteboardFileReferences(PasteboardReaderConnection& x, std::stop_token stop) {
    PasteboardReader reader(x, patience, std::move(stop));
    Bytes list = reader.data(RichObjectUTI::fileURL, maximumFileListBytes).value_or("");
    // Half a line would name another file.
    if (list.size() > maximumFileListBytes) list.resize(list.rfind('\n') + 1);

    std::vector<ClipboardFileReference> references;
    for (const Path& file : decodeFileList(list)) {
        if (isValidUtf8(file.native())) references.push_back({file, file.has_filename() ? file.filename() : file});
    }
    return references;
}

std::optional<ClipboardRichTextDetails> readPasteboardRichText(PasteboardReaderConnection& x, std::stop_token stop) {
    PasteboardReader reader(x, patience, std::move(stop));
    const auto read = [&](std::string_view type) {
        auto form = reader.data(type, CaptureAdmissionPolicy::maximumRichTextBytes);
        return form && !form->empty() ? form : std::nullopt;
    };
    return CaptureAdmissionPolicy::limitRichText({{read(RichObjectUTI::rtf), read(RichObjectUTI::html)}});
}

}  // namespace vorrel
