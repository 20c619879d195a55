#pragma once

namespace vorrel {

/// How putting a clip on the clipboard ended.
enum class PasteResult {
    pasteRequested,         ///< It is there, and the paste keystroke may follow.
    copied,                 ///< It is there, and no more was asked.
    copiedNeedsPermission,  ///< It is there, but this desktop takes no keystrokes from programs.
    copiedSecureInput,      ///< It is there, but another program holds the keyboard.
    copyFailed,
    noSelection,
};

/// How sending the paste keystroke ended. The clip stays on the clipboard in every case.
enum class PasteDeliveryResult { posted, missingAccessibility, secureInput, targetUnavailable, eventPostFailed };

}  // namespace vorrel
