#include "Vorrel/paste_tools/PasteStackNotice.h"

#include "VerazAda/text/Text.h"
#include "Vorrel/ui/KeyNames.h"

namespace vorrel {

std::string PasteStackNotice::message() const {
    switch (kind) {
    case Kind::added: return std::to_string(total) + (total == 1 ? " clip" : " clips") + " in the Paste Stack.";
    case Kind::progress:
        return "Pasted " + std::to_string(completed) + " of " + std::to_string(total) + ". Next: " + nextPreview;
    case Kind::collectionStarted: return "Stack Mode is collecting new copies.";
    case Kind::collectionStopped: return "Stack Mode stopped. Your queue is unchanged.";
    case Kind::complete: return "Stack complete. Restart or Clear.";
    case Kind::empty: return "The Paste Stack is empty.";
    case Kind::failed: return "Paste failed. Item kept.";
    case Kind::copiedOnly: return "Copied. The item remains next.";
    case Kind::copiedNeedsAccessibility:
        return "Copied. Press " + KeyNames::commandShortcut("V") + " to paste, or enable " + KeyNames::pastePermission +
               " for one-key paste.";
    case Kind::secureInput:
        return "Copied. " + KeyNames::SecureInput + " prevented automatic paste. Item kept for retry.";
    }
    return {};
}

std::string noticeTitle(const ClipboardItem& item) {
    constexpr std::size_t maximumCharacters = 42;
    const std::string_view preview = text::trimmed(item.preview);
    if (preview.empty()) return text::capitalized(storedName(item.kind));
    if (text::characterCount(preview) <= maximumCharacters) return std::string(preview);
    return std::string(text::prefix(preview, maximumCharacters - 1)) + "…";
}

}  // namespace vorrel
