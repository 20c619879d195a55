#pragma once

#include <string>
#include <vector>

#include "VerazAda/model/ClipboardDetails.h"
#include "VerazAda/store/ClipboardHistoryStore.h"
#include "base/Files.h"
#include "platform/x11/Pasteboard.h"

namespace vorrel {

class PasteboardWriteRegistry;

/// Puts content on the clipboard as a write of our own, which capture passes over. Each write answers its change count
/// if it has the clipboard, and with nothing to write leaves the clipboard alone. From any thread.
class SystemClipboardWriter {
public:
    /// The change count of a write that has the clipboard; none for one that failed.
    using Written = std::optional<std::int64_t>;

    /// Both must outlive it.
    SystemClipboardWriter(Pasteboard& pasteboard, PasteboardWriteRegistry& ownWriteRegistry)
        : pasteboard_(pasteboard), ownWriteRegistry_(ownWriteRegistry) {}

    Written writeString(std::string text) const { return writeText(std::move(text), {}); }
    Written writeText(std::string text, const ClipboardRichTextDetails& richText) const;
    /// The bytes go out unchanged; any other format is also offered as a PNG, made when a program asks for it.
    Written writeImage(Bytes image, std::string_view fileExtension) const;
    Written writeGraphic(RichObjectData representations) const;
    /// Offered as the files, and as their paths for programs that take only text.
    Written writeFiles(const std::vector<Path>& files) const;
    /// Only the paths, one a line, as plain text.
    Written writeFilePaths(const std::vector<Path>& files) const;

    /// Empties the clipboard if it still holds that write, or without one any write of ours; answers whether it did.
    bool giveUp(Written write) const { return pasteboard_.giveUp(write); }
    /// Waits until the program of `reader` has asked for that write's content, or it has left the clipboard, or for
    /// `patience`.
    void awaitRead(std::int64_t write, WindowHandle reader, std::chrono::milliseconds patience) const {
        pasteboard_.awaitRead(write, reader, patience);
    }

private:
    Written write(std::vector<PasteboardRepresentation> forms) const;

    Pasteboard& pasteboard_;
    PasteboardWriteRegistry& ownWriteRegistry_;
};

}  // namespace vorrel
