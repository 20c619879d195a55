#include "Vorrel/launcher/views/LauncherNoticeBar.h"

#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Card.h"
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

NoticeLine::Content LauncherNoticeBar::contentFor(const LauncherNotice& notice) {
    const ui::MenuEntry dismiss{"Dismiss", [this] { viewModel_.dismissNotice(); }};
    const ui::MenuEntry undo{"Undo", [this] { viewModel_.undoDelete(); }};
    const ui::MenuEntry enable{"Enable…", [this] { viewModel_.enableAccessibility(); }};
    const QString text = toQString(notice.message());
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
