#pragma once

#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/SegmentedControl.h"

namespace vorrel {

class LauncherViewModel;

/// The scope, the two drawers and the filters. Where three filter menus don't fit, they fold into one.
class LauncherFilterBar : public QWidget {
public:
    explicit LauncherFilterBar(LauncherViewModel& viewModel);

    void refresh();
    /// The button of the drawer that is open, where Return gives the drawer's own command; null with none open.
    const QWidget* openDrawerButton() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshDrawerButtons();
    void refreshFilterButtons();
    void chooseLayout();

    LauncherViewModel& viewModel_;
    ui::SegmentedControl* scope_;
    ui::Button* pack_;
    ui::Button* stack_;
    ui::Button* kinds_;
    ui::Button* application_;
    ui::Button* date_;
    ui::Button* filters_;
    ui::Button* clear_;
};

}  // namespace vorrel
