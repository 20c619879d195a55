#include "Vorrel/settings/StudioSettingsView.h"

#include <QBoxLayout>

#include "Vorrel/settings/VersionLabel.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/AppMark.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel {

StudioSettingsView::StudioSettingsView() {
    const auto centered = [](QWidget* widget) { return ui::aligned(Qt::AlignHCenter, widget); };
    auto* title = new ui::Label("Vorrel", ui::TextStyle{28}.semibold());
    ui::markAsHeading(*title);
    const QString motto = toQString("A private clipboard history that stays on " + KeyNames::thisComputer + ".");
    setLayout(ui::column(
        8,
        {ui::Spacer{}, centered(new VorrelAppIcon(112)), centered(title),
         centered(new ui::Label(motto, ui::body, Ink::secondary)),
         centered(new ui::Label(toQString("Version " + versionLabel()), ui::callout, Ink::secondary)), ui::Spacer{40}},
        ui::padding(24, 24)));
    ui::described(this, "Studio");
    ui::markAsPage(*this);
}

}  // namespace vorrel
