#include "Vorrel/settings/GeneralSettingsView.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QSysInfo>

#include "Vorrel/services/Preferences.h"
#include "Vorrel/services/PreferencesFile.h"
#include "Vorrel/services/SupportMail.h"
#include "Vorrel/settings/DiagnosticsFacts.h"
#include "Vorrel/settings/ShortcutRecorderView.h"
#include "Vorrel/settings/VersionLabel.h"
#include "Vorrel/support/BuildInfo.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Label.h"
#include "base/EnumName.h"

namespace vorrel {

GeneralSettingsView::GeneralSettingsView(Preferences& preferences, SettingsOperations operations)
    : preferences_(preferences), operations_(std::move(operations)) {
    compose("General", "Choose how you reach Vorrel and how it starts.", {shortcutsSection(), pasteSection()},
            {startupSection(), helpSection()}, 380);
}

QLayout* GeneralSettingsView::shortcutsSection() {
    std::vector<ui::LayoutItem> rows;
    for (const HotkeyRole role : allHotkeyRoles) {
        const QString name = toQString(title(role));
        rows.emplace_back(settingsRow(name, {}, new ShortcutRecorderView(preferences_.shortcut(role), name)));
    }
    auto* notice = new SettingsNotice;
    follow(preferences_.shortcutConflict, notice, [notice](const std::optional<ShortcutConflict>& conflict) {
        conflict ? notice->warn(toQString(message(*conflict))) : notice->clear();
    });
    return settingsSection("Shortcuts", rows,
                           {notice, finePrint("Click a shortcut, then press a key with Ctrl, Alt or Super.")});
}

QLayout* GeneralSettingsView::pasteSection() {
    const auto remedy = [this](const QString& name, const std::function<void()>& action) {
        const auto attempt = [this, &action] {
            action();
            refreshPasteStatus();
        };
        return (new ui::Button(name, attempt))->small();
    };
    pasteRemedies_ = ui::group(ui::row(8, {remedy("Enable One-Key Paste…", operations_.requestAccessibility),
                                           remedy("Repair…", operations_.repairAccessibility), ui::Spacer{}}));
    refreshPasteStatus();
    return settingsSection("One-key paste", {ui::column(8, {pasteStatus_, pasteRemedies_}, ui::padding(12, 12))});
}

QLayout* GeneralSettingsView::startupSection() {
    const QString name = "Launch at login";
    connect(launchAtLogin_, &QCheckBox::toggled, this, &GeneralSettingsView::setLaunchAtLogin);
    return settingsSection(
        "Startup",
        {settingsRow(name, {}, ui::described(launchAtLogin_, name)),
         switchRow("Hide the tray icon", "Shortcuts keep working. Start Vorrel again to come back to Settings.",
                   preferences_.menuBarIconHidden)},
        {startupNotice_});
}

QLayout* GeneralSettingsView::helpSection() {
    const auto actionRow = [](const QString& name, const QString& verb, const QString& spoken, auto action) {
        auto* button = ui::described((new ui::Button(verb, action))->small(), spoken);
        button->setFixedWidth(72);
        return settingsRow(name, {}, button);
    };
    auto* version = new ui::Label(toQString(versionLabel()), ui::body, Ink::secondary);
    version->setMinimumHeight(24);
    return settingsSection("Help",
                           {actionRow("Welcome guide", "Show", "Show the welcome guide", operations_.showOnboarding),
                            actionRow("Support", "Email…", "Email support",
                                      [this] { gatherDiagnostics(&GeneralSettingsView::writeToSupport); }),
                            actionRow("Diagnostics", "Copy", "Copy diagnostics",
                                      [this] { gatherDiagnostics(&GeneralSettingsView::copyDiagnostics); }),
                            settingsRow("Version", {}, version)},
                           {helpNotice_, finePrint("Diagnostics hold counts and sizes, never what you copied.")});
}

void GeneralSettingsView::refresh() {
    refreshPasteStatus();
    preferences_.launchAtLogin(onMainThread(this, [this](bool isEnabled) { showLaunchAtLogin(isEnabled); }));
}

void GeneralSettingsView::refreshPasteStatus() {
    const bool isTrusted = operations_.isAccessibilityTrusted();
    pasteStatus_->setContent(NoticeLine::outcome(
        !isTrusted, isTrusted ? "On. Choosing a clip pastes it where you were typing."
                              : "Off. This desktop does not let Vorrel press keys, so clips are only copied. Press " +
                                    KeyNames::commandShortcut("V") + " to paste them."));
    pasteRemedies_->setHidden(isTrusted);
}

void GeneralSettingsView::setLaunchAtLogin(bool desired) {
    startupNotice_->clear();
    preferences_.setLaunchAtLogin(
        desired, onMainThread(this, [this, desired](bool isEnabled) {
            showLaunchAtLogin(isEnabled);
            if (isEnabled != desired) startupNotice_->warn("The entry in your autostart folder could not be changed.");
        }));
}

void GeneralSettingsView::showLaunchAtLogin(bool isEnabled) {
    const QSignalBlocker notTheUsersChoice(launchAtLogin_);
    launchAtLogin_->setChecked(isEnabled);
    // The entry is read after the window opens; until then the switch shows a guess.
    qCDebug(preferencesLog, "Settings show the login item %s.", isEnabled ? "on" : "off");
}

void GeneralSettingsView::gatherDiagnostics(void (GeneralSettingsView::*use)(const QString&)) {
    operations_.loadDiagnostics(onMainThread(this, [this, use](const ApplicationDiagnosticsSnapshot& snapshot) {
        QStringList lines{toQString("Vorrel " + versionLabel()), "System: " + QSysInfo::prettyProductName(),
                          "Storage: " + toQString(enumName(operations_.loadStorageHealth().kind)),
                          QString("One-key paste: ") + (operations_.isAccessibilityTrusted() ? "on" : "off")};
        for (const DiagnosticsFact& fact : diagnosticsFacts(snapshot)) lines << fact.name + ": " + fact.value;
        (this->*use)(lines.join('\n'));
    }));
}

void GeneralSettingsView::writeToSupport(const QString& diagnostics) {
    if (QDesktopServices::openUrl(supportMailURL(toUtf8(diagnostics)))) return helpNotice_->clear();
    helpNotice_->warn("No mail program could be opened. Write to " + toQString(BuildInfo::supportAddress) + ".");
}

void GeneralSettingsView::copyDiagnostics(const QString& diagnostics) {
    QGuiApplication::clipboard()->setText(diagnostics);
    helpNotice_->succeed("Diagnostics copied.");
}

}  // namespace vorrel
