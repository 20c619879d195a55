#pragma once

#include "Vorrel/settings/SettingsLayout.h"
#include "Vorrel/settings/SettingsOperations.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Switch.h"

namespace vorrel {

class Preferences;

/// Shortcuts, one-key paste, how Vorrel starts, and the ways to get help.
class GeneralSettingsView : public SettingsPage {
public:
    GeneralSettingsView(Preferences& preferences, SettingsOperations operations);

private:
    QLayout* shortcutsSection();
    QLayout* pasteSection();
    QLayout* startupSection();
    QLayout* helpSection();

    void refresh() override;
    void refreshPasteStatus();
    void setLaunchAtLogin(bool desired);
    void showLaunchAtLogin(bool isEnabled);
    void gatherDiagnostics(void (GeneralSettingsView::*use)(const QString&));
    void writeToSupport(const QString& diagnostics);
    void copyDiagnostics(const QString& diagnostics);

    Preferences& preferences_;
    SettingsOperations operations_;
    NoticeLine* pasteStatus_ = new NoticeLine(ui::callout);
    QWidget* pasteRemedies_ = nullptr;
    ui::Switch* launchAtLogin_ = new ui::Switch;
    SettingsNotice* startupNotice_ = new SettingsNotice;
    SettingsNotice* helpNotice_ = new SettingsNotice;
};

}  // namespace vorrel
