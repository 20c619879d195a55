#include "Vorrel/menu_bar/onboarding/OnboardingPages.h"

#include <QBoxLayout>
#include <QCheckBox>

#include "Vorrel/menu_bar/onboarding/OnboardingState.h"
#include "Vorrel/services/Preferences.h"
#include "Vorrel/settings/ShortcutRecorderView.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"
#include "Vorrel/ui/SymbolChip.h"

namespace vorrel {
namespace {

const std::string enterKey = KeyNames::key(Qt::Key_Return);

/// Calls `show` now and after each change of `state`, for as long as `owner` lives.
void follow(const OnboardingState& state, const QObject* owner, const std::function<void()>& show) {
    QObject::connect(&state, &OnboardingState::changed, owner, show);
    show();
}

ui::Label* note(const std::string& text, ui::TextStyle style = ui::callout) {
    return (new ui::Label(toQString(text), style, Ink::secondary))->wrapped();
}

/// Focusing the page focuses its title, which a screen reader then reads.
QWidget* page(const QString& title, const std::string& subtitle, QLayout* content, int gap = 20) {
    auto* titleLabel = new ui::Label(title, ui::title.semibold());
    ui::markAsHeading(*titleLabel);
    QWidget* page = ui::group(ui::column(gap, {ui::column(4, {titleLabel, note(subtitle, ui::body)}), content}));
    page->setFocusProxy(titleLabel);
    return page;
}

QWidget* privacyPage(OnboardingState& state) {
    const auto promise = [](const std::string& text) {
        return ui::row(8, {new ui::SymbolView("checkmark.circle.fill", 13, VorrelTheme::success),
                           ui::filling(new ui::Label(toQString(text)))});
    };
    auto* promises = ui::column(
        6, {promise("History stays on " + KeyNames::thisComputer), promise("No account, no analytics, no network"),
            promise("Password managers excluded before capture")});
    auto* limits = note(
        "Password managers, concealed clips, and high-signal secrets are rejected before history. A "
        "detector cannot identify every password or one-time code, so you can exclude sensitive apps "
        "in Settings.");
    auto* toggle = new QCheckBox("I understand what is protected and the detection limits");
    follow(state, toggle, [&state, toggle] { toggle->setChecked(state.privacyAcknowledged()); });
    QObject::connect(toggle, &QCheckBox::toggled, &state, &OnboardingState::setPrivacyAcknowledged);
    return page("Your clipboard, kept private.", "Everything below is enforced before a clip is stored.",
                ui::column(12, {promises, limits, toggle}), 16);
}

QWidget* accessibilityPage(const OnboardingOperations& operations) {
    const ui::TextStyle style = ui::callout.semibold();
    QWidget* ready =
        ui::group(ui::symbolLabel("checkmark.seal.fill", "One-key paste is ready", style, VorrelTheme::success));
    auto* enable = new ui::Button("Enable One-Key Paste…", operations.requestAccessibility);
    QWidget* optional = ui::group(ui::row(
        12, {ui::filling(ui::symbolLabel("return", "One-key paste is optional", style, Ink::primary)), enable}));
    auto* explanation = note(KeyNames::PastePermission + " lets " + enterKey +
                             " paste the selected clip into the app you were just using. Capture and recall already "
                             "work without it. Vorrel never reads what you type.");
    QWidget* whole =
        page("Paste with one key.",
             enterKey + " hands the selected clip to the app you were using. " + KeyNames::pastePermissionTerms,
             ui::column(14, {ready, optional, explanation}));
    const auto showTrust = [&operations, ready, optional] {
        const bool isTrusted = operations.isAccessibilityTrusted();
        ready->setVisible(isTrusted);
        optional->setVisible(!isTrusted);
    };
    QObject::connect(enable, &QPushButton::clicked, whole, showTrust);
    showTrust();
    return whole;
}

QWidget* shortcutPage(Preferences& preferences) {
    auto* recorder =
        new ShortcutRecorderView(preferences.openShortcut, "Onboarding shortcut to open clipboard history");
    auto* recorderRow = ui::row(
        8, {ui::filling(ui::symbolLabel("command", "Open your command center", ui::callout.semibold(), Ink::primary)),
            recorder});
    auto* symbol = new ui::SymbolView("checkmark.circle.fill", ui::callout.size);
    auto* status = (new ui::Label({}, ui::callout))->wrapped();
    const auto show = [symbol, status](const std::optional<ShortcutConflict>& conflict) {
        const Tint tint = conflict ? VorrelTheme::danger : VorrelTheme::success;
        symbol->setSymbol(conflict ? ui::Symbol("exclamationmark.triangle.fill") : ui::Symbol("checkmark.circle.fill"),
                          tint);
        status->setTint(tint);
        const QString shown = conflict ? toQString(message(*conflict)) : "Your shortcut is ready wherever you work.";
        // Said as it appears, for the recorder keeps the focus and Continue turns off without a word.
        const bool isNew = status->text() != shown;
        status->setText(shown);
        if (isNew && conflict && status->isVisible()) ui::announce(toUtf8(shown));
    };
    show(preferences.shortcutConflict.get());
    preferences.shortcutConflict.onChange(status, show);
    return page("Choose your shortcut.", "This key opens your history from any app. Change it any time in Settings.",
                ui::column(12, {recorderRow, ui::row(5, {symbol, ui::filling(status)})}));
}

QLayout* workflowRow(ui::Symbol symbol, Tint tint, const QString& title, const std::vector<std::string>& keys,
                     const std::string& detail) {
    std::vector<ui::LayoutItem> titleLine{new ui::Label(title, ui::headline)};
    for (const std::string& key : keys)
        titleLine.emplace_back(ui::keycap(toQString(key), ui::caption.medium().monospaced()));
    titleLine.emplace_back(ui::Spacer{});
    return ui::row(12, {ui::aligned(Qt::AlignTop, new ui::SymbolChip(34, symbol, tint)),
                        ui::filling(ui::column(2, {ui::row(8, titleLine), note(detail)}))});
}

QWidget* workflowsPage(const Preferences& preferences) {
    const std::string keep = KeyNames::commandShortcut("P");
    const std::string queue = KeyNames::commandShortcut("S");
    const std::string pasteNext = preferences.pasteNextShortcut.get().displayString();
    const std::string capture = preferences.capturePlateShortcut.get().displayString();
    auto* keepers = workflowRow("pin.fill", VorrelTheme::accentCoral, "Keepers — clips you never lose", {keep},
                                "In your history, " + keep +
                                    " keeps a clip for good — an address, a reply, a snippet. Kept clips never age "
                                    "out, and Tab switches between your history and your Keepers.");
    auto* stack = workflowRow(
        "square.stack.3d.up.fill", VorrelTheme::accentViolet, "Paste Stack — many clips, in order", {queue, pasteNext},
        queue + " queues clips into a stack, then " + pasteNext +
            " pastes them out one by one, in order — made for filling forms and repetitive work.");
    auto* plate =
        workflowRow("camera.viewfinder", VorrelTheme::accentTeal, "Plate Screenshot — without a second app", {capture},
                    capture + " then click a window: " + KeyNames::theSystem +
                        " cuts it out to its exact shape and it lands on your clipboard framed on a backdrop. "
                        "Press Space mid-capture for a crosshair instead, drag roughly, and smart crop trims "
                        "the result down to the object. Old captures stay in history, so you can re-plate one "
                        "from last week too.");
    return page(
        "Keep it. Paste it. Post it.",
        "Three workflows a basic clipboard history cannot do, and the reason Vorrel replaces more than one app.",
        ui::column(10, {keepers, stack, plate}), 14);
}

QWidget* progressBar(const OnboardingState& state) {
    auto* filled = new ui::Card(nullptr, 3, VorrelTheme::accent, VorrelTheme::clear);
    QBoxLayout* shares = ui::row(0, {filled});
    shares->addStretch();
    auto* track = new ui::Card(shares, 3, Tint(Ink::primary).opacity(0.1F), VorrelTheme::clear);
    track->setFixedHeight(6);
    follow(state, track, [&state, shares] {
        const int done =
            static_cast<int>(std::min<std::int64_t>(state.capturedItemCount(), OnboardingState::clipsForFirstWin));
        shares->setStretch(0, done);
        shares->setStretch(1, OnboardingState::clipsForFirstWin - done);
    });
    return track;
}

QWidget* firstWinPage(const OnboardingState& state, const Preferences& preferences) {
    auto* count = new ui::Label({}, {ui::title.size, QFont::Bold}, QColor(Qt::white));
    count->setAlignment(Qt::AlignCenter);
    auto* badge = new ui::Card(ui::row(0, {count}, ui::padding(10, 0)), 14, VorrelTheme::accent, VorrelTheme::clear);
    badge->setMinimumSize(52, 52);
    auto* ready = new ui::Label({}, ui::headline);
    follow(state, badge, [&state, count, ready] {
        count->setText(QString::number(state.capturedItemCount()));
        ready->setText(QString("%1 of %2 clips ready").arg(count->text()).arg(OnboardingState::clipsForFirstWin));
    });
    auto* hint =
        new ui::Label("Copy three useful pieces of text, then open your real clipboard.", ui::callout, Ink::secondary);
    auto* progress = ui::row(12, {badge, ui::filling(ui::column(3, {ready, hint}, ui::padding(0, 8)))});
    return page("Try it with three real copies.",
                "Copy three pieces of text anywhere, then press " + preferences.openShortcut.get().displayString() +
                    " to open your real history.",
                ui::column(12, {progress, progressBar(state)}));
}

}  // namespace

QWidget* onboardingPage(OnboardingState& state, Preferences& preferences, const OnboardingOperations& operations) {
    switch (state.step()) {
    case OnboardingStep::privacy: return privacyPage(state);
    case OnboardingStep::accessibility: return accessibilityPage(operations);
    case OnboardingStep::shortcut: return shortcutPage(preferences);
    case OnboardingStep::workflows: return workflowsPage(preferences);
    case OnboardingStep::firstWin: break;
    }
    return firstWinPage(state, preferences);
}

}  // namespace vorrel
