#pragma once

#include <string>

namespace vorrel {

/// What the notice bar under the list has to say. There is one at a time.
struct LauncherNotice {
    enum class Kind {
        addedToStack,
        /// The paste keystroke can't be sent here, so a paste will only copy.
        pasteNeedsAccessibility,
        // After these three the clip is on the clipboard, but was not pasted.
        copiedNeedsAccessibility,
        copiedWithoutPaste,
        copiedSecureInput,
        copyFailed,
        deleted,
        safePasteTooLarge,
        /// Safe Paste could not look through the text, so it was not pasted.
        safePasteScanFailed,
    };

    Kind kind;
    /// For `addedToStack`: how many clips the Paste Stack still has to paste, and the shortcut that pastes the next
    /// one.
    std::size_t count = 0;
    std::string shortcut;

    /// What the notice bar shows.
    std::string message() const;

    bool operator==(const LauncherNotice&) const = default;
};

}  // namespace vorrel
