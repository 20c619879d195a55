#include "Vorrel/settings/PrivacySettingsView.h"

#include <QBoxLayout>

#include <algorithm>
#include <array>

#include "VerazAda/admission/ExcludedApplicationList.h"
#include "Vorrel/services/Preferences.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/ApplicationIconCache.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/FloatingSurface.h"
#include "Vorrel/ui/Label.h"

namespace vorrel {
namespace {

/// The built-in exclusions that the application catalog knows by their windows.
constexpr std::array builtInNames{"1Password",      "Bitwarden", "Enpass",      "KeePassXC",
                                  "KWalletManager", "NordPass",  "Proton Pass", "Seahorse"};

QLayout* builtInSection() {
    std::vector<ui::LayoutItem> rows;
    rows.reserve(builtInNames.size());
    for (const char* name : builtInNames) {
        rows.emplace_back(ui::row(
            10, {new ui::SymbolView("checkmark.shield.fill", 13, Ink::success), ui::filling(new ui::Label(name))},
            settingsRowMargins));
    }
    return settingsSection("Always excluded", rows,
                           {finePrint("Imported histories are also cleared of Dashlane, KeePassium, Keeper, LastPass "
                                      "and Strongbox."),
                            finePrint("A password manager inside a browser counts as that browser.")});
}

QString nameOf(const ApplicationIdentity& application) {
    return toQString(application.name.empty() ? application.bundleIdentifier : application.name);
}

QWidget* iconOf(const std::string& identifier) {
    constexpr int side = 24;
    const QIcon icon = ApplicationIconCache::shared().icon(identifier);
    if (icon.isNull()) return new ui::SymbolView("app", 19);
    auto* picture = new QLabel;
    picture->setPixmap(icon.pixmap(side));
    picture->setFixedSize(side, side);
    return picture;
}

}  // namespace

PrivacySettingsView::PrivacySettingsView(Preferences& preferences) : excluded_(preferences.excludedBundleIdentifiers) {
    compose("Privacy",
            "Nothing you copy in an excluded app is kept. Concealed clips and text that looks like a secret are turned "
            "away in every app.",
            {ownSection()}, {builtInSection()}, 430);
    follow(excluded_, this, std::bind_front(&PrivacySettingsView::showOwn, this));
}

QLayout* PrivacySettingsView::ownSection() {
    ui::described(field_, "App to exclude");
    connect(field_, &QLineEdit::returnPressed, this, &PrivacySettingsView::excludeTyped);
    auto* add = new ui::Button("Add", [this] { excludeTyped(); });
    auto* choose = (new ui::Button("Choose App"))->opening([this] { return candidates(); });
    list_ = ui::column(0, {}, ui::padding(0, 4));
    return settingsSection(
        "Excluded by you", {ui::row(8, {ui::filling(field_), add, choose}, ui::padding(12, 12)), list_},
        {notice_, finePrint("An exclusion applies from the next copy. Clips already in your history stay.")});
}

QLayout* PrivacySettingsView::ownRow(const std::string& identifier) {
    const auto installed = catalog_.find(identifier);
    const QString name = excludedName(identifier);
    auto* remove = ui::described(new ui::Button("Remove", [this, identifier] { allow(identifier); }), "Remove " + name);
    auto* texts =
        ui::column(1, {new ui::Label(name, ui::body.verbatim()),
                       installed ? new ui::Label(toQString(identifier), ui::caption.verbatim(), Ink::secondary)
                                 : new ui::Label("Matched by its window class", ui::caption, Ink::secondary)});
    removeButtons_.push_back(remove);
    return ui::row(10, {iconOf(identifier), ui::filling(texts), remove->small()}, ui::padding(12, 6));
}

void PrivacySettingsView::showOwn(const std::vector<std::string>& identifiers) {
    std::vector<ui::LayoutItem> rows;
    rows.reserve(identifiers.size());
    removeButtons_.clear();
    for (const std::string& identifier : identifiers) rows.emplace_back(ownRow(identifier));
    if (rows.empty()) {
        auto* placeholder =
            new ui::Label("No apps yet. Add any whose copies should stay private.", ui::callout, Ink::secondary);
        // Where the focus rests once the last app is removed; it is no stop for Tab.
        placeholder->setFocusPolicy(Qt::ClickFocus);
        removeButtons_.push_back(placeholder);
        rows.emplace_back(ui::row(0, {placeholder->wrapped(Qt::AlignCenter)}, ui::padding(12, 24)));
        placeholder->setMinimumHeight(placeholder->heightForWidth(350) + 24);
    }
    if (const std::unique_ptr<QLayoutItem> earlier{list_->takeAt(0)}) ui::discard(earlier->widget());
    list_->addWidget(ui::group(ui::column(0, rows)));
}

ui::MenuEntries PrivacySettingsView::candidates() {
    ui::MenuEntries entries;
    for (const ApplicationIdentity& application : catalog_.listed()) {
        if (isExcluded(application.bundleIdentifier)) continue;
        entries.push_back({.title = nameOf(application),
                           .action = [this, application] { exclude(application); },
                           .isVerbatim = true});
    }
    std::ranges::sort(entries, [](const ui::MenuEntry& a, const ui::MenuEntry& b) {
        return a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });
    if (entries.empty()) entries.push_back({"No other apps are installed"});
    return entries;
}

bool PrivacySettingsView::isExcluded(const std::string& identifier) const {
    return ExcludedApplicationList(BundleIdentifiers(excluded_.get().begin(), excluded_.get().end()))
        .isExcluded(identifier);
}

void PrivacySettingsView::excludeTyped() {
    const QString typed = field_->text().trimmed();
    field_->clear();
    for (const ApplicationIdentity& application : catalog_.listed()) {
        if (nameOf(application).compare(typed, Qt::CaseInsensitive) == 0) return exclude(application);
    }
    // What is stored must be the identifier that a window of this class will be given.
    if (const auto application = catalog_.identify({.className = toUtf8(typed)})) exclude(*application);
}

QString PrivacySettingsView::excludedName(const std::string& identifier) {
    return nameOf(catalog_.find(identifier).value_or(ApplicationIdentity{identifier}));
}

void PrivacySettingsView::exclude(const ApplicationIdentity& application) {
    if (isExcluded(application.bundleIdentifier)) return notice_->inform(nameOf(application) + " is already excluded.");
    notice_->clear();
    std::vector<std::string> identifiers = excluded_.get();
    identifiers.push_back(application.bundleIdentifier);
    excluded_.set(std::move(identifiers));
    ui::announce(toUtf8(nameOf(application) + " is excluded."));
}

void PrivacySettingsView::allow(const std::string& identifier) {
    notice_->clear();
    std::vector<std::string> identifiers = excluded_.get();
    const auto removed = std::ranges::find(identifiers, identifier) - identifiers.begin();
    std::erase(identifiers, identifier);
    excluded_.set(std::move(identifiers));
    // The focus stays in the list, on the row that took the removed one's place.
    removeButtons_.at(std::min<std::size_t>(removed, removeButtons_.size() - 1))->setFocus(Qt::TabFocusReason);
    ui::announce(toUtf8(excludedName(identifier) + " is no longer excluded."));
}

}  // namespace vorrel
