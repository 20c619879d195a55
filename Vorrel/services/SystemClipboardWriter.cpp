#include "Vorrel/services/SystemClipboardWriter.h"

#include "Vorrel/capture/PasteboardWriteRegistry.h"
#include "base/Ranges.h"
#include "base/Strings.h"
#include "capture_helper_protocol/RichObjectUTI.h"
#include "platform/imaging/Imaging.h"
#include "platform/x11/FileList.h"

namespace vorrel {
namespace {

using Forms = std::vector<PasteboardRepresentation>;

std::string_view imageType(std::string_view fileExtension) {
    if (fileExtension == "png") return RichObjectUTI::png;
    if (fileExtension == "jpg") return RichObjectUTI::jpeg;
    if (fileExtension == "heic") return RichObjectUTI::heic;
    return RichObjectUTI::tiff;
}

/// Most Linux programs take an image in no other format.
void offerPng(Forms& forms) {
    if (contains(forms, RichObjectUTI::png, &PasteboardRepresentation::type)) return;
    for (const std::string_view type : RichObjectUTI::imageTypes) {
        if (const auto* form = findIn(forms, type, &PasteboardRepresentation::type)) {
            auto convert = [image = std::get<Bytes>(form->data)] { return convertToPng(image); };
            return forms.push_back({std::string(RichObjectUTI::png), std::move(convert)});
        }
    }
}

/// As file managers offer copied files to a text field.
std::string pathLines(const std::vector<Path>& files) {
    std::vector<std::string> paths;
    for (const Path& file : files) paths.push_back(file.string());
    return join(paths, "\n");
}

}  // namespace

SystemClipboardWriter::Written SystemClipboardWriter::writeText(std::string text,
                                                                const ClipboardRichTextDetails& richText) const {
    Forms forms{{std::string(RichObjectUTI::utf8PlainText), std::move(text)}};
    if (richText.rtf) forms.push_back({std::string(RichObjectUTI::rtf), *richText.rtf});
    if (richText.html) forms.push_back({std::string(RichObjectUTI::html), *richText.html});
    return write(std::move(forms));
}

SystemClipboardWriter::Written SystemClipboardWriter::writeImage(Bytes image, std::string_view fileExtension) const {
    RichObjectData only;
    only.emplace_back(imageType(fileExtension), std::move(image));
    return writeGraphic(std::move(only));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): clang-tidy 14 misses the moves out of its elements.
SystemClipboardWriter::Written SystemClipboardWriter::writeGraphic(RichObjectData representations) const {
    Forms forms;
    for (auto& [type, bytes] : representations) forms.push_back({std::move(type), std::move(bytes)});
    offerPng(forms);
    return write(std::move(forms));
}

SystemClipboardWriter::Written SystemClipboardWriter::writeFiles(const std::vector<Path>& files) const {
    if (files.empty()) return std::nullopt;
    return write({{std::string(RichObjectUTI::fileURL), encodeFileList(files)},
                  {std::string(RichObjectUTI::utf8PlainText), pathLines(files)}});
}

SystemClipboardWriter::Written SystemClipboardWriter::writeFilePaths(const std::vector<Path>& files) const {
    if (files.empty()) return std::nullopt;
    return writeString(pathLines(files));
}

SystemClipboardWriter::Written SystemClipboardWriter::write(Forms forms) const {
    Written written;
    const bool isWritten = pasteboard_.write(std::move(forms), [&](std::int64_t count) {
        ownWriteRegistry_.record(count);
        written = count;
    });
    return isWritten ? written : std::nullopt;
}

}  // namespace vorrel
