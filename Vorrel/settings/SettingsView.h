#pragma once

#include <QWidget>

#include "Vorrel/settings/SettingsOperations.h"
#include "Vorrel/settings/SettingsTab.h"

namespace vorrel {

class Preferences;
class SettingsTabBar;

/// All that the settings window shows: the tab bar, and the page of the selected tab.
class SettingsView : public QWidget {
public:
    static constexpr int preferredWidth = 760;
    static constexpr int preferredHeight = 620;

    /// `preferences` must outlive it.
    SettingsView(Preferences& preferences, const SettingsOperations& operations, SettingsTab initialTab);

    SettingsTab tab() const;
    void setTab(SettingsTab tab);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SettingsTabBar* tabBar_;
};

}  // namespace vorrel
