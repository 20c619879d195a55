#include "Vorrel/settings/SettingsWindowController.h"

#include "Vorrel/settings/SettingsView.h"
#include "Vorrel/ui/Placement.h"

namespace vorrel {

SettingsWindowController::SettingsWindowController(Preferences& preferences, SettingsOperations operations)
    : preferences_(preferences), operations_(std::move(operations)) {}

SettingsWindowController::~SettingsWindowController() = default;

void SettingsWindowController::show(SettingsTab tab) {
    QWidget& shown = window();
    if (tab != SettingsTab::general) view_->setTab(tab);
    // The pages scroll on a screen too small for the whole window.
    if (!shown.isVisible()) {
        shown.setFixedSize(
            QSize(SettingsView::preferredWidth, SettingsView::preferredHeight).boundedTo(ui::roomFor(shown)));
    }
    ui::bringForward(shown);
}

QWidget& SettingsWindowController::window() {
    if (!view_) {
        view_ = std::make_unique<SettingsView>(preferences_, operations_, SettingsTab::general);
        view_->setWindowTitle("Vorrel Settings");
        view_->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::WindowMinimizeButtonHint);
    }
    return *view_;
}

}  // namespace vorrel
