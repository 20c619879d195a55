#pragma once

#include <QTimer>

#include <vector>

#include "Vorrel/services/Preferences.h"
#include "Vorrel/settings/SettingsLayout.h"
#include "Vorrel/settings/SettingsOperations.h"
#include "Vorrel/ui/Label.h"

namespace vorrel {

/// How much is kept, what is there now, the health of the storage, and importing.
class HistorySettingsView : public SettingsPage {
public:
    /// How soon the figures and the storage's health follow what other windows and programs did meanwhile.
    static constexpr std::chrono::seconds followInterval{1};

    HistorySettingsView(Preferences& preferences, SettingsOperations operations);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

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
    /// Clips arrive while the page stands beside the window that copies them, without ever coming to the front.
    QTimer following_;
};

}  // namespace vorrel
