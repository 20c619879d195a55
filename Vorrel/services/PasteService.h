#pragma once

#include <QObject>

#include "VerazAda/model/ClipboardItem.h"
#include "VerazAda/tools/ClipTransform.h"
#include "Vorrel/services/PasteKeystroke.h"
#include "Vorrel/services/PasteResult.h"
#include "Vorrel/services/SystemClipboardWriter.h"
#include "Vorrel/support/Hop.h"

namespace vorrel {

/// Puts clips back on the clipboard and pastes them into other programs.
///
/// A paste has two phases. `paste` writes the clip; only if it answers `pasteRequested` does the caller close its own
/// window and call `deliverDeferredPaste`. The clip stays on the clipboard whatever happens, to be pasted by hand.
///
/// Call it from the main thread. Every operation returns at once, and they take effect in the order they were called.
class PasteService : public QObject {
public:
    /// Read a clip's files. They run on the service's thread, so they may wait for the history's queue. An exception
    /// counts as "nothing there".
    struct Providers {
        std::function<std::optional<Bytes>(const ClipboardItem&)> imageDataProvider;
        std::function<RichObjectData(const ClipboardItem&)> graphicRepresentationsProvider;
    };

    PasteService(SystemClipboardWriter clipboardWriter, PasteKeystroke keystroke, Providers providers)
        : clipboardWriter_(clipboardWriter), keystroke_(std::move(keystroke)), providers_(std::move(providers)) {}

    void copy(Clip clip, Reply<PasteResult> reply);
    /// The transform matters to text only, and transformed text is never rich. Without `richText` a file clip goes
    /// out as its paths alone.
    void paste(Clip clip, std::optional<ClipTransform> transform, bool richText, Reply<PasteResult> reply);

    void copyReviewedText(std::string text, Reply<PasteResult> reply);
    void pasteReviewedText(std::string text, Reply<PasteResult> reply);

    /// For clips that were deleted from the history: empties the clipboard if what the service put there last is
    /// still there and came from one of them, transformed or not. Another program's copy stays.
    void withdraw(std::vector<Uuid> deletedClips);
    /// For a history that was emptied: empties the clipboard if it holds anything of ours, reviewed text and framed
    /// images too.
    void withdrawEverything();

    /// Activates `target`, or without one `WindowFocus::pasteTarget`, waits until it has the focus and presses the
    /// paste keys. A window that has closed, refuses the focus or is one of ours is `targetUnavailable`. The focus
    /// stays with the target: a caller that only lends it activates its own window again. The reply comes once the
    /// target has asked for the clipboard, or has had a while to, so that a write after it can't take its place.
    void deliverDeferredPaste(std::optional<WindowHandle> target, Reply<PasteDeliveryResult> reply);

private:
    using Written = SystemClipboardWriter::Written;

    /// What the service put on the clipboard last, and the clip it came from.
    struct OnClipboard {
        std::int64_t changeCount = 0;
        std::optional<Uuid> clip;
    };

    // These run on the queue.
    bool writeClip(const ClipboardItem& item, std::optional<ClipTransform> transform, bool richText);
    Written writeItem(const ClipboardItem& item, std::optional<ClipTransform> transform, bool richText) const;
    bool writeReviewedText(const std::string& text);
    PasteResult decidePaste() const;
    PasteDeliveryResult deliver(std::optional<WindowHandle> target) const;

    const SystemClipboardWriter clipboardWriter_;
    const PasteKeystroke keystroke_;
    const Providers providers_;
    /// On the queue only.
    std::optional<OnClipboard> onClipboard_;
    /// Last, so that its work is done before what that uses goes away.
    SerialQueue queue_{"paste"};
};

}  // namespace vorrel
