#pragma once

#include <variant>
#include <vector>

#include "VerazAda/import/MaccyImportError.h"
#include "VerazAda/model/ClipboardDetails.h"
#include "VerazAda/store/SQLiteConnection.h"
#include "capture_helper_protocol/RichObjectUTI.h"

namespace vorrel {

/// An item without its content.
struct MaccyImportHeader {
    std::int64_t identifier = 0;
    Date copiedAt;
    std::optional<std::string> sourceBundleIdentifier;
    bool isPinned = false;
    PasteboardTypes pasteboardTypes;
};

/// The content chosen for an item.
namespace MaccyContent {

struct Text {
    std::string text;
    std::optional<ClipboardRichTextDetails> richText;
};
using Files = std::vector<ClipboardFileReference>;
struct Image {
    Bytes data;
    std::string fileExtension;
};
enum class Unusable { oversized, unsupported };

}  // namespace MaccyContent

using MaccyImportPayload =
    std::variant<MaccyContent::Text, MaccyContent::Files, MaccyContent::Image, MaccyContent::Unusable>;

/// Reads Maccy's history database as it was at one moment, and never writes to it. A file that can't be read throws
/// `Error<MaccyImportError>`; malformed content never does.
class MaccyDatabaseReader {
public:
    explicit MaccyDatabaseReader(const Path& file);

    /// Newest first; nothing after the last.
    std::optional<MaccyImportHeader> nextHeader();

    /// The content of the latest header: files before an image before text. What is too large is never loaded.
    MaccyImportPayload payload(std::int64_t maximumTextBytes);

private:
    /// One form of an item, without its bytes.
    struct ContentDescriptor {
        std::int64_t identifier = 0;
        std::string type;
        std::int64_t byteCount = 0;
    };

    std::vector<ContentDescriptor> contentDescriptors(std::int64_t item);
    /// The first form of this type that the latest item has, or null.
    const ContentDescriptor* find(std::string_view type) const;
    std::optional<Bytes> value(const ContentDescriptor& content);
    MaccyImportPayload filesPayload();
    MaccyImportPayload imagePayload(const ContentDescriptor& image);
    MaccyImportPayload textPayload(const ContentDescriptor& plain, std::int64_t maximumBytes);

    SQLiteConnection database_;
    SQLiteStatement items_;
    std::vector<ContentDescriptor> contents_;
};

}  // namespace vorrel
