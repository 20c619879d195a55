#include "Vorrel/launcher/views/NativeSearchField.h"

#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {

NativeSearchField::NativeSearchField(LauncherViewModel& viewModel)
    : viewModel_(viewModel),
      field_(new ui::TextField("Search clipboard", ui::TextField::Look::bare)),
      clear_(new ui::Button(
          {}, [&viewModel] { viewModel.setQuery({}); }, ui::Button::Look::borderless)) {
    ui::described(field_, "Search clipboard",
                  toQString("Type to filter clips. Use the arrow keys to choose a result and " +
                            KeyNames::key(Qt::Key_Return) + " to paste it."));
    field_->setFont(ui::font(ui::TextStyle{16}.verbatim()));
    ui::described(clear_, "Clear search")->setSymbol("xmark.circle.fill");
    clear_->setFocusPolicy(Qt::NoFocus);
    setLayout(ui::row(7, {new ui::SymbolView("magnifyingglass", 16), ui::filling(field_), clear_}, {15, 0, 10, 0}));
    setFixedHeight(48);

    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (std::string query = toUtf8(text); query != viewModel_.query()) viewModel_.setQuery(std::move(query));
    });
    connect(&viewModel, &LauncherViewModel::searchFocusRequested, field_, qOverload<>(&QWidget::setFocus));
}

void NativeSearchField::refresh() {
    field_->showText(toQString(viewModel_.query()));
    clear_->setVisible(!viewModel_.query().empty());
}

}  // namespace vorrel
