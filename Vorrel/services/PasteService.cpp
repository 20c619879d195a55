#include "Vorrel/services/PasteService.h"

#include <QLoggingCategory>

#include "base/Ranges.h"
#include "base/Strings.h"

namespace vorrel {
namespace {

Q_LOGGING_CATEGORY(pasteLog, "app.vorrel.PasteService", QtInfoMsg)

/// A program that takes a paste asks for the clipboard at once, though a busy one may take seconds, as when a screen
/// reader it waits on for each key is slow to answer; one that finds no form it wants never asks.
constexpr std::chrono::seconds readPatience{5};

void reportWithdrawal(bool isGivenUp) {
    if (isGivenUp) {
        qCInfo(pasteLog, "Gave up the clipboard, which held what was deleted.");
    } else {
        qCDebug(pasteLog, "The clipboard holds nothing of what was deleted.");
    }
}

template <typename Content>
Content provided(const std::function<Content(const ClipboardItem&)>& provider, const ClipboardItem& item) try {
    return provider(item);
} catch (const std::exception&) {
    return {};
}

std::vector<Path> filesOf(const ClipboardItem& item) {
    std::vector<Path> files;
    for (const auto& reference : item.fileReferences) files.emplace_back(reference.path);
    return files;
}

}  // namespace

void PasteService::copy(Clip clip, Reply<PasteResult> reply) {
    auto work = [this, clip = std::move(clip)] {
        if (!clip) {
            qCWarning(pasteLog, "Copy requested without a selected clip.");
            return PasteResult::noSelection;
        }
        if (!writeClip(*clip, std::nullopt, true)) return PasteResult::copyFailed;
        qCInfo(pasteLog, "Copied selected clip to the system pasteboard.");
        return PasteResult::copied;
    };
    hop(queue_, this, std::move(work), std::move(reply));
}

void PasteService::paste(Clip clip, std::optional<ClipTransform> transform, bool richText, Reply<PasteResult> reply) {
    auto work = [this, clip = std::move(clip), transform, richText] {
        if (!clip) {
            qCWarning(pasteLog, "Paste requested without a selected clip.");
            return PasteResult::noSelection;
        }
        return writeClip(*clip, transform, richText) ? decidePaste() : PasteResult::copyFailed;
    };
    hop(queue_, this, std::move(work), std::move(reply));
}

void PasteService::copyReviewedText(std::string text, Reply<PasteResult> reply) {
    auto work = [this, text = std::move(text)] {
        if (!writeReviewedText(text)) return PasteResult::copyFailed;
        qCInfo(pasteLog, "Copied reviewed text to the system pasteboard.");
        return PasteResult::copied;
    };
    hop(queue_, this, std::move(work), std::move(reply));
}

void PasteService::pasteReviewedText(std::string text, Reply<PasteResult> reply) {
    auto work = [this, text = std::move(text)] {
        return writeReviewedText(text) ? decidePaste() : PasteResult::copyFailed;
    };
    hop(queue_, this, std::move(work), std::move(reply));
}

void PasteService::withdraw(std::vector<Uuid> deletedClips) {
    queue_.post([this, deletedClips = std::move(deletedClips)] {
        const bool holdsOne = onClipboard_ && onClipboard_->clip && contains(deletedClips, *onClipboard_->clip);
        reportWithdrawal(holdsOne && clipboardWriter_.giveUp(onClipboard_->changeCount));
    });
}

void PasteService::withdrawEverything() {
    queue_.post([this] { reportWithdrawal(clipboardWriter_.giveUp(std::nullopt)); });
}

void PasteService::deliverDeferredPaste(std::optional<WindowHandle> target, Reply<PasteDeliveryResult> reply) {
    auto work = [this, target] { return deliver(target); };
    hop(queue_, this, work, std::move(reply));
}

bool PasteService::writeClip(const ClipboardItem& item, std::optional<ClipTransform> transform, bool richText) {
    try {
        if (const Written written = writeItem(item, transform, richText)) {
            onClipboard_ = {*written, item.id};
            return true;
        }
    } catch (const std::exception& error) {
        qCCritical(pasteLog, "Could not prepare the selected clip: %s", error.what());
    }
    qCCritical(pasteLog, "Could not write selected clip to the system pasteboard.");
    return false;
}

PasteService::Written PasteService::writeItem(const ClipboardItem& item, std::optional<ClipTransform> transform,
                                              bool richText) const {
    if (item.kind == ClipboardItemKind::image && item.image) {
        auto image = provided(providers_.imageDataProvider, item);
        if (image) return clipboardWriter_.writeImage(std::move(*image), split(item.image->fileName, '.').back());
        qCCritical(pasteLog, "Image data for the selected clip is missing from disk.");
        return std::nullopt;
    }
    if (item.kind == ClipboardItemKind::graphic) {
        auto representations = provided(providers_.graphicRepresentationsProvider, item);
        if (!representations.empty()) return clipboardWriter_.writeGraphic(std::move(representations));
        qCCritical(pasteLog, "Graphic representations for the selected clip are missing from disk.");
        return std::nullopt;
    }
    if (item.kind == ClipboardItemKind::file) {
        return richText ? clipboardWriter_.writeFiles(filesOf(item)) : clipboardWriter_.writeFilePaths(filesOf(item));
    }
    if (transform) return clipboardWriter_.writeString(applyTransform(item.plainText, *transform));
    if (richText && item.richText) return clipboardWriter_.writeText(item.plainText, *item.richText);
    return clipboardWriter_.writeString(item.plainText);
}

bool PasteService::writeReviewedText(const std::string& text) {
    if (const Written written = clipboardWriter_.writeString(text)) {
        onClipboard_ = {*written, std::nullopt};
        return true;
    }
    qCCritical(pasteLog, "Could not write reviewed text to the system pasteboard.");
    return false;
}

PasteResult PasteService::decidePaste() const {
    if (!keystroke_.isAccessibilityTrusted()) {
        qCWarning(pasteLog, "Copied content because Accessibility permission is unavailable.");
        return PasteResult::copiedNeedsPermission;
    }
    if (keystroke_.isSecureInputEnabled()) {
        qCWarning(pasteLog, "Copied content because Secure Input blocks synthetic paste delivery.");
        return PasteResult::copiedSecureInput;
    }
    qCInfo(pasteLog, "Content is on the pasteboard; paste keystroke deferred until focus returns.");
    return PasteResult::pasteRequested;
}

PasteDeliveryResult PasteService::deliver(std::optional<WindowHandle> target) const {
    if (!keystroke_.isAccessibilityTrusted()) return PasteDeliveryResult::missingAccessibility;
    if (keystroke_.isSecureInputEnabled()) return PasteDeliveryResult::secureInput;

    target = keystroke_.focusTarget(target);
    if (!target) {
        qCCritical(pasteLog, "Could not resolve the target application for paste delivery.");
        return PasteDeliveryResult::targetUnavailable;
    }
    // A password prompt may take the keyboard only once it has the focus.
    if (keystroke_.isSecureInputEnabled()) return PasteDeliveryResult::secureInput;
    switch (keystroke_.postPaste(*target)) {
    case PasteSending::sent:
        qCDebug(pasteLog, "Posted one deferred paste keystroke.");
        if (onClipboard_) clipboardWriter_.awaitRead(onClipboard_->changeCount, *target, readPatience);
        return PasteDeliveryResult::posted;
    case PasteSending::unspellable: qCCritical(pasteLog, "Could not create the paste keyboard events."); break;
    case PasteSending::failed:
        qCCritical(pasteLog, "Could not post the paste keystroke after refocusing the target app.");
        break;
    }
    return PasteDeliveryResult::eventPostFailed;
}

}  // namespace vorrel
