#pragma once

#include <QObject>

namespace vorrel {

class GlobalHotkeyService;
class Preferences;

/// Keeps the registered shortcuts and the preferred ones the same: a change is registered, a rejected one is taken back
/// out of the preferences, and every outcome, the first included, is published as `Preferences::shortcutConflict`.
/// Make it before the service starts; both arguments must outlive it.
class ShortcutBinding : public QObject {
public:
    ShortcutBinding(Preferences& preferences, GlobalHotkeyService& hotkeys);

private:
    void applyHotkeys();

    Preferences& preferences_;
    GlobalHotkeyService& hotkeys_;
    bool isRestoringShortcutPreferences_ = false;
};

}  // namespace vorrel
