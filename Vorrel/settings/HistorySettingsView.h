#pragma once

#include <vector>

#include "Vorrel/services/Preferences.h"
#include "Vorrel/settings/SettingsLayout.h"
#include "Vorrel/settings/SettingsOperations.h"
#include "Vorrel/ui/Label.h"

namespace vorrel {

/// How much is kept, what is there now, the health of the storage, and importing.
class HistorySettingsView : public SettingsPage {
public:
    HistorySettingsView(Preferences& preferences, SettingsOperations operations);

private:
    QLayout* limitsSection(Preferences& preferences);
    QLayout* limitRow(const QString& title, Preference<std::int64_t>& limit, const QString& detail);
    QLayout* storageSection();
    QLayout* diagnosticsSection();

    void refresh() override;
    void showHealth();
    void showDiagnostics(const ApplicationDiagnosticsSnapshot& snapshot);
    void cleanUp();
    void confirmDeletion();
    void reportDeletion(std::size_t remaining);
    void confirmRepair();
    void scheduleRepair();

    SettingsOperations operations_;
    std::vector<ui::Label*> figures_;
    NoticeLine* health_ = new NoticeLine(ui::callout);
    QWidget* repair_ = nullptr;
    SettingsNotice* storageNotice_ = new SettingsNotice;
    SettingsNotice* diagnosticsNotice_ = new SettingsNotice;
};

}  // namespace vorrel
