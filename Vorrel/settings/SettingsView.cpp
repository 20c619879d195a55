#include "Vorrel/settings/SettingsView.h"

#include <QBoxLayout>
#include <QShortcut>
#include <QStackedWidget>

#include "Vorrel/settings/GeneralSettingsView.h"
#include "Vorrel/settings/HistorySettingsView.h"
#include "Vorrel/settings/PrivacySettingsView.h"
#include "Vorrel/settings/ScreenshotsSettingsView.h"
#include "Vorrel/settings/SettingsTabBar.h"
#include "Vorrel/settings/StudioSettingsView.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {

SettingsView::SettingsView(Preferences& preferences, const SettingsOperations& operations, SettingsTab initialTab) {
    auto* pages = new QStackedWidget;
    pages->addWidget(new GeneralSettingsView(preferences, operations));
    pages->addWidget(new PrivacySettingsView(preferences));
    pages->addWidget(new HistorySettingsView(preferences, operations));
    pages->addWidget(new ScreenshotsSettingsView(preferences));
    pages->addWidget(new StudioSettingsView);
    // Only one page shows at a time, and each is read by its own name.
    ui::markAsLayout(*pages);
    const auto showPage = [pages](SettingsTab tab) { pages->setCurrentIndex(static_cast<int>(tab)); };
    showPage(initialTab);

    tabBar_ = new SettingsTabBar(initialTab, showPage);
    setLayout(ui::column(0, {tabBar_, ui::divider(), ui::filling(pages)}));
    setFixedSize(preferredWidth, preferredHeight);

    // Buttons leave the focus alone, so it comes here: a click anywhere ends typing and recording.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();

    const auto turn = [this, pages](int offset) {
        tabBar_->step(offset);
        // The focus goes on in the new page if it was in the old one. Elsewhere the tab takes it, so that the
        // page is named either way.
        if (!pages->isAncestorOf(window()->focusWidget())) tabBar_->focusSelected();
    };
    new QShortcut(KeyNames::command | Qt::Key_Tab, this, [turn] { turn(1); });
    new QShortcut(KeyNames::command | Qt::ShiftModifier | Qt::Key_Tab, this, [turn] { turn(-1); });
    new QShortcut(KeyNames::command | Qt::Key_W, this, [this] { close(); });
}

SettingsTab SettingsView::tab() const {
    return tabBar_->selected();
}

void SettingsView::setTab(SettingsTab tab) {
    tabBar_->select(tab);
}

void SettingsView::closeEvent(QCloseEvent*) {
    // Finishes a number that is still being typed.
    setFocus();
}

}  // namespace vorrel
