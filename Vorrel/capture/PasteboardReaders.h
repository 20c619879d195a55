#pragma once

#include <stop_token>

#include "VerazAda/model/ClipboardDetails.h"
#include "capture_helper_protocol/RichObjectUTI.h"
#include "platform/x11/PasteboardReader.h"

// The little that the application reads from the clipboard itself. Each read is bounded in size and in time, waits for
// the copy's owner until then or until `stop`, and throws Error<DisplayError> if the X server is gone. The reads of
// one program share a connection to the server, which saves one for each copy.
namespace vorrel {

PasteboardTypes readPasteboardTypes(PasteboardReaderConnection& x, std::stop_token stop);

/// At most `limit` + 1 bytes, which need not be valid UTF-8. Nothing for an empty text.
std::optional<Bytes> readPasteboardText(PasteboardReaderConnection& x, std::size_t limit, std::stop_token stop);

/// The local files among those copied. A name that isn't UTF-8 is skipped: it could only be stored altered.
std::vector<ClipboardFileReference> readPasteboardFileReferences(PasteboardReaderConnection& x, std::stop_token stop);

/// Without a form that is too large to be kept.
std::optional<ClipboardRichTextDetails> readPasteboardRichText(PasteboardReaderConnection& x, std::stop_token stop);

}  // namespace vorrel
