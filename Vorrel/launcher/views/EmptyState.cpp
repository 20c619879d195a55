#include "Vorrel/launcher/views/EmptyState.h"

#include "VerazAda/text/Text.h"
#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {

EmptyState::EmptyState(const Content& content)
    : symbol_(new ui::SymbolView(content.symbol, 22)),
      title_((new ui::Label({}, ui::headline))->wrapped(Qt::AlignCenter)),
      detail_((new ui::Label({}, ui::callout, Ink::secondary))->wrapped(Qt::AlignCenter)) {
    QWidget* texts =
        ui::group(ui::column(6, {ui::Spacer{}, ui::aligned(Qt::AlignHCenter, symbol_), title_, detail_, ui::Spacer{}}));
    texts->setMaximumWidth(430);
    setLayout(ui::row(0, {ui::filling(texts)}, ui::padding(32, 0)));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setContent(content);
}

void EmptyState::setContent(const Content& content) {
    symbol_->setSymbol(content.symbol, Ink::secondary);
    title_->setText(content.title);
    detail_->setText(content.detail);
    ui::described(this, content.title + ' ' + content.detail);
}

EmptyState::Content clipboardEmptyState(const LauncherViewModel& viewModel) {
    if (!text::trimmed(viewModel.query()).empty() || viewModel.hasActiveFilters()) {
        return {"magnifyingglass", "No clips match this search.", "Try a shorter word, or clear the search field."};
    }
    if (viewModel.scope() == LauncherScope::keepers) {
        return {"pin", "No Keepers yet.",
                toQString("Select any clip and press " + KeyNames::commandShortcut("P") +
                          " to keep it here. Kept clips never age out of your history.")};
    }
    if (viewModel.isCapturePaused()) {
        return {"pause.circle", "Capture is paused.",
                toQString("Resume capture from " + KeyNames::theStatusItem + " to record new clips.")};
    }
    return {"doc.on.clipboard", "Copy something to start.",
            toQString("Your clipboard history stays on " + KeyNames::thisComputer + ".")};
}

}  // namespace vorrel
