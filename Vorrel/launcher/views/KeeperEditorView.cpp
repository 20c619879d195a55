#include "Vorrel/launcher/views/KeeperEditorView.h"

#include "VerazAda/text/Text.h"
#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {

KeeperEditorView::KeeperEditorView(const ClipboardItem& item, LauncherViewModel& viewModel, QWidget* parent)
    : Sheet(parent, [&viewModel] { viewModel.dismissSheet(); }),
      viewModel_(viewModel),
      name_(ui::described(new ui::TextField("Optional name"), "Keeper name")),
      error_((new ui::Label({}, ui::callout, Ink::danger))->wrapped()),
      counter_(new ui::Label({}, ui::caption)) {
    setWindowTitle("Edit Keeper");
    auto* buttons = ui::row(8, {counter_, ui::Spacer{}, new ui::Button("Cancel", [this] { cancel(); }),
                                new ui::Button(
                                    "Save", [this] { confirm(); }, ui::Button::Look::prominent)});
    setLayout(
        ui::column(14, {new ui::Label(windowTitle(), ui::headline), name_, ui::filling(payload(item)), error_, buttons},
                   ui::padding(18, 18)));
    setFixedWidth(440);

    name_->setText(toQString(item.keeperName.value_or("")));
    name_->selectAll();
    name_->setFocus();
    connect(name_, &QLineEdit::textChanged, this, &KeeperEditorView::refreshCounter);
    connect(&viewModel, &LauncherViewModel::changed, this, &KeeperEditorView::refreshError);
    refreshCounter();
    refreshError();
}

void KeeperEditorView::confirm() {
    viewModel_.saveKeeper(toUtf8(name_->text()), text_ ? text_->editedText() : std::nullopt);
}

QWidget* KeeperEditorView::payload(const ClipboardItem& item) {
    if (!isTextKind(item.kind)) {
        auto* note = new ui::Label("File and image Keepers can be named, but their payload cannot be edited here.",
                                   ui::callout, Ink::secondary);
        note->wrapped(Qt::AlignLeft | Qt::AlignTop)->setMinimumHeight(110);
        return note;
    }
    const bool isCode = item.kind == ClipboardItemKind::json || item.kind == ClipboardItemKind::code;
    text_ = ui::described(new ui::TextEditor(item.plainText, ui::body.monospaced(isCode)), "Keeper contents");
    auto* box = (new ui::Card(ui::row(0, {text_}, ui::padding(2, 2)), 5, Ink::field, Ink::outline))->framing(text_);
    box->setMinimumHeight(150);
    return box;
}

void KeeperEditorView::refreshCounter() {
    constexpr std::size_t limit = ClipboardItem::maximumKeeperNameCharacters;
    const std::size_t count = text::characterCount(toUtf8(name_->text()));
    counter_->setText(QString("%1/%2").arg(count).arg(limit));
    counter_->setTint(count > limit ? Ink::danger : Ink::secondary);
}

void KeeperEditorView::refreshError() {
    const QString message = toQString(viewModel_.keeperEditorError().value_or(""));
    error_->setText(message);
    ui::described(error_, "Keeper error. " + message)->setVisible(!message.isEmpty());
}

}  // namespace vorrel
