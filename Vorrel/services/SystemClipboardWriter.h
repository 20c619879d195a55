#pragma once

#include <string>
#include <vector>

#include "VerazAda/model/ClipboardDetails.h"
#include "VerazAda/store/ClipboardHistoryStore.h"
#include "base/Files.h"
#include "platform/x11/Pasteboard.h"

namespace vorrel {

class PasteboardWriteRegistry;

/// Puts content on the clipboard as a write of our own, which capture passes over. Each operation answers whether it
/// worked, and with nothing to write leaves the clipboard alone. From any thread.
class SystemClipboardWriter {
public:
    /// Both must outlive it.
    SystemClipboardWriter(Pasteboard& pasteboard, PasteboardWriteRegistry& ownWriteRegistry)
        : pasteboard_(pasteboard), ownWriteRegistry_(ownWriteRegistry) {}

    bool writeString(std::string text) const { return writeText(std::move(text), {}); }
    bool writeText(std::string text, const ClipboardRichTextDetails& richText) const;
    /// The bytes go out unchanged; any other format is also offered as a PNG, made when a program asks for it.
    bool writeImage(Bytes image, std::string_view fileExtension) const;
    bool writeGraphic(RichObjectData representations) const;
    /// Offered as the files, and as their paths for programs that take only text.
    bool writeFiles(const std::vector<Path>& files) const;
    /// Only the paths, one a line, as plain text.
    bool writeFilePaths(const std::vector<Path>& files) const;

private:
    bool write(std::vector<PasteboardRepresentation> forms) const;

    Pasteboard& pasteboard_;
    PasteboardWriteRegistry& ownWriteRegistry_;
};

}  // namespace vorrel
