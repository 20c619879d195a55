#include "Vorrel/settings/HistorySettingsView.h"

#include <QBoxLayout>
#include <QFile>
#include <QLocale>

#include <system_error>

#include "Vorrel/settings/DiagnosticsFacts.h"
#include "Vorrel/settings/ImportSection.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Confirmation.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/NumberField.h"

namespace vorrel {
namespace {

QString rangeOf(Preferences::Limit limit) {
    const QLocale locale;
    return locale.toString(qlonglong{limit.minimum}) + " to " + locale.toString(qlonglong{limit.maximum});
}

NoticeLine::Content statusOf(StorageHealth health) {
    switch (health.kind) {
    case StorageHealth::Kind::degraded:
        if (health.isDiskFull()) {
            return NoticeLine::outcome(
                true, "The disk is full, so new clips can't be saved. Capture goes on once there is room.");
        }
        return NoticeLine::outcome(true, "A recent change could not be saved. If that continues, schedule a repair.");
    case StorageHealth::Kind::memoryOnly:
        return NoticeLine::outcome(true, "The database could not be opened. New clips last only until Vorrel quits.");
    case StorageHealth::Kind::healthy: break;
    }
    return NoticeLine::outcome(false, "History is being saved normally.");
}

}  // namespace

HistorySettingsView::HistorySettingsView(Preferences& preferences, SettingsOperations operations)
    : operations_(std::move(operations)) {
    compose("History", toQString("Decide how much Vorrel keeps on " + KeyNames::thisComputer + "."),
            {limitsSection(preferences), storageSection()},
            {diagnosticsSection(), new ImportSection(operations_, [this] { refresh(); })}, 347);
    following_.callOnTimeout(this, &HistorySettingsView::refresh);
}

void HistorySettingsView::showEvent(QShowEvent* event) {
    following_.start(followInterval);
    SettingsPage::showEvent(event);
}

void HistorySettingsView::hideEvent(QHideEvent* event) {
    following_.stop();
    SettingsPage::hideEvent(event);
}

QLayout* HistorySettingsView::limitsSection(Preferences& preferences) {
    return settingsSection(
        "Limits",
        {limitRow("Clips to keep", preferences.historyLimit, rangeOf(Preferences::historyLimitRange)),
         limitRow("Days to keep them", preferences.retentionDays,
                  rangeOf(Preferences::retentionDaysRange) + "; 0 means no age limit"),
         limitRow("Image storage in MB", preferences.imageStorageLimitMB,
                  rangeOf(Preferences::imageStorageLimitMBRange))},
        {finePrint("Lowering a limit deletes the oldest clips at once. Keepers stay.")});
}

QLayout* HistorySettingsView::limitRow(const QString& title, Preference<std::int64_t>& limit, const QString& detail) {
    auto* field = new ui::NumberField([this, &limit](std::int64_t value) {
        // The figures change, and what an earlier cleanup or import said of them no longer holds.
        SettingsNotice::silencePageOf(this);
        limit.set(value);
        refresh();
    });
    follow(limit, field, [field](std::int64_t value) { field->showValue(value); });
    return settingsRow(title, detail, ui::described(field, title, detail));
}

QLayout* HistorySettingsView::storageSection() {
    const auto& location = operations_.databaseLocation;
    const QString path = location ? QFile::decodeName(location->c_str()) : "There is no database file.";
    auto* reveal = (new ui::Button("Show in Files", operations_.revealStorage))->small();
    repair_ = (new ui::Button("Schedule Repair…", [this] { confirmRepair(); }))->small();
    reveal->setEnabled(location.has_value());
    repair_->setEnabled(location.has_value());
    return settingsSection("Storage",
                           {ui::column(6, {health_, finePrint(path)}, ui::padding(12, 10)),
                            ui::row(8, {reveal, repair_, ui::Spacer{}}, settingsRowMargins)},
                           {storageNotice_});
}

QLayout* HistorySettingsView::diagnosticsSection() {
    std::vector<ui::LayoutItem> lines;
    for (const DiagnosticsFact& fact : diagnosticsFacts({})) {
        figures_.push_back(new ui::Label("–", ui::callout.medium()));
        figures_.back()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures_.back()->setMinimumWidth(140);
        lines.emplace_back(
            ui::row(8, {ui::filling(new ui::Label(fact.name, ui::callout, Ink::secondary)), figures_.back()}));
    }
    auto* deleteAll = new ui::Button(
        "Delete All History…", [this] { confirmDeletion(); }, ui::Button::Look::destructive);
    auto* cleanUpNow = new ui::Button("Clean Up Now", [this] { cleanUp(); });
    return settingsSection("Diagnostics",
                           {ui::column(4, lines, ui::padding(12, 10)),
                            ui::row(8, {cleanUpNow->small(), ui::Spacer{}, deleteAll->small()}, settingsRowMargins)},
                           {diagnosticsNotice_});
}

void HistorySettingsView::refresh() {
    showHealth();
    operations_.loadDiagnostics(onMainThread(this, std::bind_front(&HistorySettingsView::showDiagnostics, this)));
}

void HistorySettingsView::showDiagnostics(const ApplicationDiagnosticsSnapshot& snapshot) {
    auto figure = figures_.begin();
    for (const DiagnosticsFact& fact : diagnosticsFacts(snapshot)) {
        ui::described(*figure++, fact.name + ": " + fact.value)->setText(fact.value);
    }
    showHealth();
}

// A repair starts an empty history on the same disk, which would cost the clips and free no room.
void HistorySettingsView::showHealth() {
    const StorageHealth health = operations_.loadStorageHealth();
    health_->setContent(statusOf(health));
    repair_->setVisible(!health.isDiskFull());
}

void HistorySettingsView::cleanUp() {
    diagnosticsNotice_->inform("Cleaning up…");
    operations_.runCleanup(onMainThread(this, [this](const ApplicationDiagnosticsSnapshot& snapshot) {
        showDiagnostics(snapshot);
        if (operations_.loadStorageHealth().kind == StorageHealth::Kind::degraded) {
            return diagnosticsNotice_->warn("The cleanup could not be completed.");
        }
        diagnosticsNotice_->succeed("Cleaned up. " + counted(snapshot.clipboard.itemCount, "clip") + " kept.");
    }));
}

void HistorySettingsView::confirmDeletion() {
    ui::Confirmation::ask(
        this, {"Delete all history?", "Every clip is deleted, Keepers included. This cannot be undone.", "Delete All"},
        [this] {
            diagnosticsNotice_->inform("Deleting…");
            operations_.clearHistory(onMainThread(this, std::bind_front(&HistorySettingsView::reportDeletion, this)));
        });
}

void HistorySettingsView::reportDeletion(std::size_t remaining) {
    refresh();
    if (remaining > 0) {
        diagnosticsNotice_->warn("The history still holds " + counted(remaining, "clip") + ".");
    } else if (operations_.loadStorageHealth() != StorageHealth::healthy()) {
        diagnosticsNotice_->warn("No clips are listed, but some may remain on disk because of the storage problem.");
    } else {
        diagnosticsNotice_->succeed("History deleted. No clips are left.");
    }
}

void HistorySettingsView::confirmRepair() {
    ui::Confirmation::ask(this,
                          {"Repair the history at the next start?",
                           "Vorrel will start with an empty history. The present database and its images are not "
                           "deleted: they move to a dated folder beside the new one.",
                           "Schedule Repair"},
                          [this] { scheduleRepair(); });
}

void HistorySettingsView::scheduleRepair() try {
    operations_.scheduleStorageRecovery();
    storageNotice_->succeed("Repair scheduled. Quit Vorrel and start it again.");
} catch (const std::system_error& error) {
    storageNotice_->warn("The repair could not be scheduled: " + toQString(error.code().message()) + ".");
}

}  // namespace vorrel
