#include "Vorrel/launcher/model/LauncherLog.h"
#include "Vorrel/launcher/model/LauncherViewModel.h"

namespace vorrel {
namespace {

using Notice = LauncherNotice::Kind;

}  // namespace

void LauncherViewModel::pasteSelected() {
    const Clip clip = selectedItem();
    if (!clip) return emit nothingSelected();
    if (acceptPasteRequest()) operations_.paste(clip, pasteReply());
}

void LauncherViewModel::pastePlainTextSelected() {
    const Clip clip = selectedItem();
    if (!clip) return emit nothingSelected();
    if (acceptPasteRequest()) operations_.pastePlainText(clip, pasteReply());
}

void LauncherViewModel::pasteSelectedTransformed(ClipTransform transform) {
    const Clip clip = selectedItem();
    if (clip && acceptPasteRequest()) operations_.pasteTransformed(clip, transform, pasteReply());
}

void LauncherViewModel::pasteReviewedText(std::string text) {
    if (acceptPasteRequest()) operations_.pasteReviewedText(std::move(text), pasteReply());
}

void LauncherViewModel::quickPaste(int number) {
    const Clip clip = launcherState_.quickPasteItem(number);
    if (!clip) return operations_.announce("No clip " + std::to_string(number) + ".");
    selectItem(clip->id);
    pasteSelected();
}

bool LauncherViewModel::acceptPasteRequest() {
    if (std::exchange(isPasteRequestInFlight_, true)) {
        qCDebug(launcherLog, "Ignored a duplicate paste request while closing the launcher.");
        return false;
    }
    qCDebug(launcherLog, "Accepted one launcher paste request.");
    return true;
}

Reply<PasteResult> LauncherViewModel::pasteReply() {
    return guarded([this](PasteResult result) { handlePasteResult(result); });
}

void LauncherViewModel::handlePasteResult(PasteResult result) {
    switch (result) {
    case PasteResult::pasteRequested: notice_.reset(); [[fallthrough]];
    case PasteResult::copied:
    case PasteResult::copiedNeedsPermission:
        closePanel();
        emit requestedPasteSucceeded();
        return;
    case PasteResult::copiedSecureInput: setNotice(Notice::copiedSecureInput); break;
    case PasteResult::copyFailed: setNotice(Notice::copyFailed); break;
    case PasteResult::noSelection: break;
    }
    isPasteRequestInFlight_ = false;
}

void LauncherViewModel::copySelected() {
    const Clip clip = selectedItem();
    if (!clip) return emit nothingSelected();
    operations_.copy(clip, guarded([this](PasteResult result) {
                         handleCopyResult(result);
                         if (result == PasteResult::copied) operations_.announce("Copied.");
                     }));
}

void LauncherViewModel::handleCopyResult(PasteResult result) {
    if (result == PasteResult::copied) dismissNotice();
    if (result == PasteResult::copyFailed) setNotice(Notice::copyFailed);
}

void LauncherViewModel::showPasteFallback(PasteDeliveryResult result) {
    if (result == PasteDeliveryResult::posted) return;
    isPasteRequestInFlight_ = false;
    isVisible_ = true;
    switch (result) {
    case PasteDeliveryResult::missingAccessibility: return setNotice(Notice::copiedNeedsAccessibility);
    case PasteDeliveryResult::secureInput: return setNotice(Notice::copiedSecureInput);
    default: return setNotice(Notice::copiedWithoutPaste);
    }
}

void LauncherViewModel::refreshAccessibilityNotice() {
    if (!operations_.isAccessibilityTrusted()) {
        if (isVisible_ && !notice_) setNotice(Notice::pasteNeedsAccessibility);
    } else if (notice_ && (notice_->kind == Notice::pasteNeedsAccessibility ||
                           notice_->kind == Notice::copiedNeedsAccessibility)) {
        dismissNotice();
    }
}

void LauncherViewModel::enableAccessibility() {
    closePanel();
    operations_.requestAccessibility();
    refreshAccessibilityNotice();
}

}  // namespace vorrel
