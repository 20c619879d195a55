#pragma once

#include <QButtonGroup>
#include <QWidget>

#include <functional>

#include "Vorrel/settings/SettingsTab.h"

namespace vorrel {

/// The five tabs, each a symbol above its name. The arrow keys move among them.
class SettingsTabBar : public QWidget {
public:
    /// `show` hears of every later change, whether the user or `select` made it.
    explicit SettingsTabBar(SettingsTab initial, std::function<void(SettingsTab)> show = {});

    SettingsTab selected() const { return static_cast<SettingsTab>(tabs_.checkedId()); }
    void select(SettingsTab tab);
    /// Selects the next tab for 1 and the previous for -1, going round at the ends.
    void step(int offset);
    void focusSelected() { tabs_.checkedButton()->setFocus(Qt::TabFocusReason); }

private:
    QButtonGroup tabs_;
};

}  // namespace vorrel
