#include "Vorrel/launcher/views/LauncherNoticeBar.h"

#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {

using enum LauncherNotice::Kind;

LauncherNoticeBar::LauncherNoticeBar(LauncherViewModel& viewModel)
    : viewModel_(viewModel), line_(new NoticeLine(ui::callout)) {
    line_->setContentsMargins(17, 0, 12, 0);
    setLayout(ui::column(0, {ui::divider(), ui::filling(line_)}));
    setFixedHeight(44);
}

void LauncherNoticeBar::refresh() {
    if (const auto& notice = viewModel_.notice()) line_->setContent(contentFor(*notice));
    setVisible(viewModel_.notice().has_value());
}

std::string LauncherNoticeBar::message(const LauncherNotice& notice) {
    const std::string paste = KeyNames::commandShortcut("V");
    switch (notice.kind) {
    case addedToStack:
        if (notice.count == 1) return "1 clip in the paste stack. " + notice.shortcut + " pastes it.";
        return std::to_string(notice.count) + " clips in the paste stack. " + notice.shortcut + " pastes the next one.";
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

NoticeLine::Content LauncherNoticeBar::contentFor(const LauncherNotice& notice) {
    const ui::MenuEntry dismiss{"Dismiss", [this] { viewModel_.dismissNotice(); }};
    const ui::MenuEntry undo{"Undo", [this] { viewModel_.undoDelete(); }};
    const ui::MenuEntry enable{"Enable…", [this] { viewModel_.enableAccessibility(); }};
    const QString text = toQString(message(notice));
    switch (notice.kind) {
    case addedToStack: return {"square.stack.3d.up", Ink::secondary, text, {dismiss}};
    case pasteNeedsAccessibility:
    case copiedNeedsAccessibility: return {"exclamationmark.triangle", Ink::warning, text, {enable}};
    case copiedWithoutPaste:
    case copiedSecureInput: return {"doc.on.clipboard", Ink::secondary, text, {dismiss}};
    case deleted: return {"trash", Ink::secondary, text, {viewModel_.canUndoDelete() ? undo : dismiss}};
    case safePasteTooLarge:
    case safePasteScanFailed: return {"shield.slash", Ink::secondary, text, {dismiss}};
    case copyFailed: break;
    }
    return {"xmark.circle", Ink::secondary, text, {dismiss}};
}

}  // namespace vorrel
