#pragma once

#include <memory>

#include "Vorrel/settings/SettingsOperations.h"
#include "Vorrel/settings/SettingsTab.h"

class QWidget;

namespace vorrel {

class Preferences;
class SettingsView;

/// The settings window. It is built when it is first needed and kept after it closes, so an import goes on meanwhile.
class SettingsWindowController {
public:
    /// `preferences` must outlive it.
    SettingsWindowController(Preferences& preferences, SettingsOperations operations);
    ~SettingsWindowController();

    /// Brings the window to the front, on `tab`. General stands for no tab in particular: a window that was shown
    /// before stays on the one it has.
    void show(SettingsTab tab = SettingsTab::general);

    QWidget& window();

private:
    Preferences& preferences_;
    SettingsOperations operations_;
    std::unique_ptr<SettingsView> view_;
};

}  // namespace vorrel
