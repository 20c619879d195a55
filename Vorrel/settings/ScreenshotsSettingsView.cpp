#include "Vorrel/settings/ScreenshotsSettingsView.h"

#include <QBoxLayout>
#include <QLocale>

#include <algorithm>

#include "Vorrel/plating/PlateAspectOption.h"
#include "Vorrel/services/Preferences.h"
#include "Vorrel/settings/BackdropPicker.h"
#include "Vorrel/settings/PlatePreview.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/SegmentedControl.h"
#include "Vorrel/ui/Slider.h"

namespace vorrel {
namespace {

QLayout* previewRow(Preferences& preferences) {
    auto* preview = new PlatePreview;
    const auto refresh = [preview, &preferences] { preview->setPlateStyle(preferences.plateStyle()); };
    QObject::connect(&preferences, &Preferences::changed, preview, refresh);
    refresh();
    return ui::row(0, {preview}, ui::padding(12, 12));
}

QLayout* aspectRow(Preference<std::string>& identifier) {
    QStringList titles;
    for (const PlateAspectOption& option : PlateAspectOption::all) {
        titles << (option.aspect ? QString("%1:%2").arg(option.aspect->width).arg(option.aspect->height) : "Auto");
    }
    auto* control = new ui::SegmentedControl(
        titles, [&identifier](int index) { identifier.set(std::string(PlateAspectOption::all[index].id)); });
    follow(identifier, control, [control](const std::string& id) {
        control->setSelected(static_cast<int>(indexOf(PlateAspectOption::all, id, &PlateAspectOption::id).value_or(0)));
    });
    return settingsRow("Aspect", {}, ui::described(control, "Aspect"));
}

/// A slider for a fraction from 0 to `largest`, in steps of one `parts`th.
QLayout* fractionRow(const QString& title, Preference<double>& fraction, double largest, double parts) {
    auto* slider = ui::described(new ui::Slider(qRound(largest * parts), 100 / parts), title);
    auto* percentage = new ui::Label({}, ui::callout, Ink::secondary);
    follow(fraction, slider, [=](double value) {
        // A stored value that lies outside the slider stays until the user moves it.
        const QSignalBlocker notTheUsersChoice(slider);
        slider->setValue(qRound(std::clamp(value, 0.0, largest) * parts));
        percentage->setText(QLocale().toString(100 * value, 'g', 3) + "%");
        slider->setValueText(percentage->text());
    });
    QObject::connect(slider, &QSlider::valueChanged, [&fraction, parts](int step) { fraction.set(step / parts); });
    return ui::column(5, {ui::row(8, {ui::filling(new ui::Label(title)), percentage}), slider}, ui::padding(12, 10));
}

}  // namespace

ScreenshotsSettingsView::ScreenshotsSettingsView(Preferences& preferences) {
    compose("Screenshots", "Capture a window or an area, and paste it framed on a backdrop.",
            {settingsSection("Backdrop", {previewRow(preferences), new BackdropPicker(preferences.plateBackdropID)})},
            {settingsSection("Frame", {aspectRow(preferences.plateAspectID),
                                       fractionRow("Padding", preferences.platePadding, 0.25, 100),
                                       fractionRow("Corner radius", preferences.plateCornerRadius, 0.1, 500),
                                       switchRow("Shadow", {}, preferences.plateShadow)}),
             settingsSection(
                 "Capture",
                 {switchRow("Smart crop", "Trims a captured area to its main object.", preferences.plateSmartCrop),
                  switchRow("Precision capture", "Snaps your selection to a window.", preferences.precisionCapture)})},
            380);
}

}  // namespace vorrel
