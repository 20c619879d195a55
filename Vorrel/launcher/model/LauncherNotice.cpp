#include "Vorrel/launcher/model/LauncherNotice.h"

#include "Vorrel/ui/KeyNames.h"

namespace vorrel {

using enum LauncherNotice::Kind;

std::string LauncherNotice::message() const {
    const std::string paste = KeyNames::commandShortcut("V");
    switch (kind) {
    case addedToStack:
        if (count == 1) return "1 clip in the Paste Stack. " + shortcut + " pastes it.";
        return std::to_string(count) + " clips in the Paste Stack. " + shortcut + " pastes the next one.";
    case pasteNeedsAccessibility:
        return KeyNames::key(Qt::Key_Return) + " will copy. Enable " + KeyNames::pastePermission +
               " to paste in one key.";
    case copiedNeedsAccessibility:
        return "Copied. Press " + paste + " to paste, or enable " + KeyNames::pastePermission + " for one-key paste.";
    case copiedWithoutPaste:
        return "Copied. " + KeyNames::TheSystem + " refused the paste keystroke — press " + paste + ".";
    case copiedSecureInput:
        return "Copied. " + KeyNames::SecureInput + " prevented automatic paste. Press " + paste +
               " or retry after leaving the protected field.";
    case copyFailed: return "Could not copy this clip to the clipboard.";
    case deleted: return "Clip deleted.";
    case safePasteTooLarge: return "Safe Paste accepts up to 512 KB of text at a time.";
    case safePasteScanFailed: return "Safe Paste could not check this text, so nothing was pasted.";
    }
    return {};
}

}  // namespace vorrel
