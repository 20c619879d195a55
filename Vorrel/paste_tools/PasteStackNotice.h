#pragma once

#include <string>

#include "VerazAda/model/ClipboardItem.h"

namespace vorrel {

/// What the latest change to the Paste Stack did, for the user.
struct PasteStackNotice {
    enum class Kind {
        added,
        progress,
        collectionStarted,
        collectionStopped,
        complete,
        /// Paste Next found no entry at all.
        empty,
        failed,
        copiedOnly,
        copiedNeedsAccessibility,
        secureInput,
    };

    Kind kind;
    /// For `added`, the entries still to paste; for `progress`, all of them.
    std::size_t total = 0;
    /// For `progress`.
    std::size_t completed = 0;
    std::string nextPreview;

    std::string message() const;

    bool operator==(const PasteStackNotice&) const = default;
};

/// A clip's preview cut to fit a notice, or its kind if it has none.
std::string noticeTitle(const ClipboardItem& item);

}  // namespace vorrel
