#include "Vorrel/menu_bar/CommandCenterView.h"

#include <QBoxLayout>

#include "Vorrel/menu_bar/CommandCenterTiles.h"
#include "Vorrel/menu_bar/CommandCenterViewModel.h"
#include "Vorrel/menu_bar/StorageAttention.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/AppMark.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"
#include "base/Bytes.h"

namespace vorrel {
namespace {

using Model = CommandCenterViewModel;
using Snapshot = CommandCenterSnapshot;

constexpr int standardWidth = 330;
constexpr int margin = 14;
constexpr int cardRadius = 14;
constexpr int markSize = 34;

/// Calls `show` with the snapshot now and after each change, for as long as `widget` lives.
template <typename Widget, typename Show>
Widget* following(const Model& model, Widget* widget, Show show) {
    QObject::connect(&model, &Model::changed, widget, [&model, show] { show(model.snapshot()); });
    show(model.snapshot());
    return widget;
}

// Paused capture saves nothing anyway; a full disk stops the saving of every copy, stacked ones too.
std::pair<QString, Tint> status(const Snapshot& snapshot) {
    if (snapshot.isCapturePaused) return {"Capture paused", Ink::warning};
    if (snapshot.isDiskFull) return {"Capture can't save", Ink::warning};
    if (snapshot.isStackActive()) return {"Stack pasting", VorrelTheme::accentViolet};
    return {"Capturing · Protected", Ink::success};
}

QWidget* header(const Model& model) {
    auto* icon = new VorrelAppIcon(markSize);
    auto* dot = new ui::Card(nullptr, 4);
    dot->setFixedSize(8, 8);
    auto* statusLine = new ui::Label({}, ui::title3.semibold());
    auto* titleLine = new ui::Label({}, ui::caption, Ink::success);
    auto* texts = ui::column(1, {ui::Spacer{}, ui::row(6, {dot, ui::filling(statusLine)}), titleLine, ui::Spacer{}});
    QWidget* whole = ui::group(ui::row(10 - icon->shadowMargin(), {icon, ui::filling(texts)}));
    return following(model, whole, [=](const Snapshot& snapshot) {
        const auto [text, tint] = status(snapshot);
        dot->setFill(tint);
        statusLine->setText(text);
        titleLine->setText(toQString("Vorrel " + snapshot.versionLabel));
        ui::described(whole, text + ". " + titleLine->text());
    });
}

QWidget* noticeCard(ui::Symbol symbol, const QString& title, const QString& buttonTitle, std::function<void()> action) {
    const Tint orange = Ink::warning;
    auto* content = ui::row(
        9,
        {new ui::SymbolView(symbol, 13, orange), ui::filling((new ui::Label(title, ui::callout.semibold()))->wrapped()),
         (new ui::Button(buttonTitle, std::move(action)))->small()},
        ui::padding(12, 9));
    auto* card = ui::described(new ui::Card(content, cardRadius, orange.opacity(0.12F), orange.opacity(0.3F)), title);
    ui::markAsGroup(*card);
    return card;
}

QWidget* countersCard(const Model& model) {
    std::vector<ui::Label*> values;
    std::vector<ui::LayoutItem> cells;
    for (const char* name : {"clips", "on disk", "memory", "connections"}) {
        if (!cells.empty()) {
            QWidget* divider = ui::divider(Qt::Vertical);
            divider->setFixedHeight(26);
            cells.emplace_back(divider);
        }
        auto* value = values.emplace_back(new ui::Label({}, ui::title3.semibold()));
        auto* caption = new ui::Label(name, ui::caption2, Ink::secondary);
        for (ui::Label* label : {value, caption}) label->setAlignment(Qt::AlignCenter);
        caption->setMinimumWidth(caption->sizeHint().width());
        cells.push_back(ui::filling(ui::column(2, {value, caption})));
    }
    // A little air beside each divider, for the widest figures.
    auto* card = new ui::Card(ui::row(4, cells, ui::padding(4, 12)), cardRadius);
    ui::markAsGroup(*card);
    ui::setPlainToolTip(*card,
                        "Measured when this window opened. Vorrel contains no network code; the connection "
                        "count is read from the live process.");
    return following(model, card, [=](const Snapshot& snapshot) {
        const auto sockets = snapshot.internetSockets;
        const auto bytes = [](std::optional<std::int64_t> count) {
            return count ? toQString(formatByteCount(*count)) : "–";
        };
        const QStringList texts{snapshot.clipCount ? QString::number(*snapshot.clipCount) : "–",
                                bytes(snapshot.databaseBytes), bytes(snapshot.memoryBytes),
                                sockets ? QString::number(*sockets) : "–"};
        // A figure is never cut short: the widest takes room from the others.
        for (std::size_t cell = 0; cell < values.size(); ++cell) {
            values[cell]->setText(texts[qsizetype(cell)]);
            values[cell]->setMinimumWidth(values[cell]->sizeHint().width());
        }
        const QString history = snapshot.clipCount
                                    ? QString("%1 clips, %2 on disk, %3 of memory").arg(texts[0], texts[1], texts[2])
                                    : "The history is still being counted";
        ui::described(card, history + QString(", %1 network connections, measured when this window opened")
                                          .arg(sockets ? texts[3] : "unknown"));
    });
}

QWidget* historyButton(const Model& model) {
    const Tint white = QColor(Qt::white);
    auto* keys = new ui::Label({}, ui::caption.semibold(), white);
    auto* chip = new ui::Card(ui::row(0, {keys}, ui::padding(6, 4)), 6, white.opacity(0.22F), VorrelTheme::clear);
    auto* texts = ui::column(1, {new ui::Label("Open Clipboard History", ui::headline, white),
                                 new ui::Label("Instant search, fully local", ui::caption, white.opacity(0.8F))});
    auto* button = new CardButton(model.actions().openHistory, cardRadius);
    button->setGround({{VorrelTheme::accent, white.opacity(0.15F)}});
    button->setLayout(ui::row(8,
                              {new ui::SymbolView("doc.on.clipboard.fill", 16, white), ui::filling(texts),
                               ui::aligned(Qt::AlignVCenter, chip)},
                              ui::padding(12, 11)));
    return following(model, button, [=](const Snapshot& snapshot) {
        keys->setText(toQString(snapshot.openShortcut));
        ui::described(button, "Open clipboard history, " + keys->text());
    });
}

QLayout* tileGrid(const Model& model) {
    const auto tile = [&](FeatureTile::Content (*content)(const Snapshot&), std::function<void()> action) {
        auto* made = new FeatureTile(std::move(action));
        return ui::filling(
            following(model, made, [=](const Snapshot& snapshot) { made->setContent(content(snapshot)); }));
    };
    const Model::Actions& actions = model.actions();
    const auto useStack = [&] { model.snapshot().isStackActive() ? actions.pasteNext() : actions.toggleStack(); };
    return ui::column(
        8, {ui::row(8, {tile(captureTile, actions.toggleCapture), tile(pasteStackTile, useStack)}),
            ui::row(8, {tile(keepersTile, actions.openKeepers), tile(privacyTile, actions.openPrivacySettings)}),
            ui::row(8, {tile(plateTile, actions.capturePlate)})});
}

QWidget* footerButton(ui::Symbol symbol, const QString& label, std::function<void()> action) {
    auto* button = new CardButton(std::move(action), 8);
    button->setFixedSize(30, 30);
    button->setToolTip(label);
    button->setLayout(ui::row(0, {ui::aligned(Qt::AlignCenter, new ui::SymbolView(symbol))}));
    return ui::described(button, label);
}

QLayout* footer(const Model::Actions& actions, QWidget* updates) {
    return ui::row(8,
                   {new ui::Label("Vorrel", ui::callout.semibold(), Ink::accent), ui::Spacer{}, updates,
                    footerButton("gearshape.fill", "Settings", actions.openSettings),
                    footerButton("power", "Quit Vorrel", actions.quit)},
                   {0, 2, 0, 0});
}

}  // namespace

CommandCenterView::CommandCenterView(CommandCenterViewModel& model) {
    const Model::Actions& actions = model.actions();
    QWidget* top = header(model);
    QWidget* pasteNotice =
        noticeCard("exclamationmark.triangle.fill", "One-key paste is off", "Enable…", actions.requestAccessibility);
    const auto storageCard = [&](bool isDiskFull) {
        return noticeCard("externaldrive.badge.exclamationmark", storageAttentionTitle(isDiskFull), "Review…",
                          actions.openStorageSettings);
    };
    QWidget* storageNotice = storageCard(false);
    QWidget* diskFullNotice = storageCard(true);
    QWidget* history = historyButton(model);
    QWidget* updates = footerButton("arrow.triangle.2.circlepath", "Check for updates", actions.checkForUpdates);
    setLayout(ui::column(12,
                         {top, pasteNotice, storageNotice, diskFullNotice, countersCard(model), history,
                          tileGrid(model), footer(actions, updates)},
                         // The mark's shadow has room of its own above it; the mark stands `margin` below the top.
                         {margin, margin - VorrelAppIcon::shadowMargin(markSize), margin, margin}));

    // Last of all that follow the model, so that it measures the new texts.
    following(model, this, [=, this](const Snapshot& snapshot) {
        pasteNotice->setVisible(!snapshot.isAccessibilityTrusted);
        storageNotice->setVisible(snapshot.storageNeedsAttention && !snapshot.isDiskFull);
        diskFullNotice->setVisible(snapshot.isDiskFull);
        updates->setVisible(snapshot.isUpdateConfigured);
        updates->setEnabled(snapshot.canCheckForUpdates);
        ui::forgetSizes(*this);
        // A long shortcut widens the view, so that neither it nor the title beside it is cut.
        const int width = std::max(standardWidth, history->sizeHint().width() + 2 * margin);
        setFixedSize(width, layout()->totalHeightForWidth(width));
    });
}

}  // namespace vorrel
