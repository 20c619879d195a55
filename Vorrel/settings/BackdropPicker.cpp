#include "Vorrel/settings/BackdropPicker.h"

#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>

#include "Vorrel/plating/BackdropPainting.h"
#include "Vorrel/plating/BackdropPreset.h"
#include "Vorrel/settings/PlatePreview.h"
#include "Vorrel/settings/SettingsLayout.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/RadioGroup.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

constexpr int swatchesPerRow = 5;

class Swatch : public QRadioButton {
public:
    explicit Swatch(const BackdropPreset& preset) : QRadioButton(toQString(preset.name)), backdrop_(preset.backdrop) {
        ui::described(this, text() + " backdrop");
        setFixedSize(66, 60);
    }

protected:
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }

    void paintEvent(QPaintEvent*) override {
        const QRect top(0, 0, width(), 44);
        const QRect tile = top.adjusted(4, 4, -4, -4);
        if (picture_.isNull()) {
            picture_ = QImage(tile.size() * 2, QImage::Format_ARGB32_Premultiplied);
            picture_.fill(Qt::transparent);
            PlateRenderer::drawBackdrop(picture_, picture_.rect(), backdrop_, sampleScreenshot(0.25));
        }
        QPainter painter(this);
        const ui::Canvas canvas(painter, palette());
        // The focus is the ring that every control has, around the whole swatch; the choice is marked on the tile
        // itself, in another colour and shape: a bold edge and a check.
        if (hasFocus()) canvas.focusRing(rect(), 9);
        canvas.picture(tile, 6, picture_);
        if (isChecked()) {
            canvas.box(tile, 6, VorrelTheme::clear, Ink::primary, 2);
            const QRect badge(tile.right() - 16, tile.top() + 3, 14, 14);
            canvas.box(badge, badge.width() / 2.0, Ink::window);
            canvas.symbol(badge, "checkmark.circle.fill", badge.width(), Ink::primary);
        } else {
            canvas.box(tile, 6, VorrelTheme::clear, Ink::separator);
        }
        canvas.text(rect().adjusted(0, top.height(), 0, 0), text(), isChecked() ? ui::caption.medium() : ui::caption,
                    isChecked() ? Ink::primary : Ink::secondary, Qt::AlignHCenter);
    }

private:
    const PlateBackdrop& backdrop_;
    QImage picture_;
};

}  // namespace

BackdropPicker::BackdropPicker(Preference<std::string>& identifier) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(ui::padding(8, 8));
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(6);
    int index = 0;
    for (const BackdropPreset& preset : BackdropPreset::builtIns()) {
        auto* swatch = new Swatch(preset);
        grid->addWidget(swatch, index / swatchesPerRow, index % swatchesPerRow);
        swatches_.addButton(swatch, index++);
    }

    follow(identifier, this, [this](const std::string& id) {
        const QSignalBlocker notTheUsersChoice(swatches_);
        const std::size_t chosen = indexOf(BackdropPreset::builtIns(), id, &BackdropPreset::id).value_or(0);
        swatches_.button(static_cast<int>(chosen))->setChecked(true);
    });
    ui::enterAtCheckedButton(swatches_);
    connect(&swatches_, &QButtonGroup::idToggled, [&identifier](int chosen, bool isChecked) {
        if (isChecked) identifier.set(BackdropPreset::builtIns()[chosen].id);
    });
}

}  // namespace vorrel
