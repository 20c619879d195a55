#include "Vorrel/settings/SettingsTabBar.h"

#include <QBoxLayout>
#include <QPainter>
#include <QRadioButton>

#include <array>

#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/Layout.h"
#include "Vorrel/ui/RadioGroup.h"

namespace vorrel {
namespace {

struct TabFace {
    const char* title;
    ui::Symbol symbol;
};

constexpr auto faces = std::to_array<TabFace>({{"General", "gearshape.fill"},
                                               {"Privacy", "lock.shield"},
                                               {"History", "clock.arrow.circlepath"},
                                               {"Screenshots", "camera.viewfinder"},
                                               {"Studio", "sparkles"}});
constexpr int tabCount = faces.size();

class TabButton : public QRadioButton {
public:
    explicit TabButton(const TabFace& face) : QRadioButton(face.title), symbol_(face.symbol) {
        setAttribute(Qt::WA_Hover);
        setFixedSize(92, 48);
    }

protected:
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }

    void paintEvent(QPaintEvent*) override {
        constexpr int radius = 9;
        QPainter painter(this);
        const ui::Canvas canvas(painter, palette());
        const Tint ink = isChecked() ? Ink::accent : Ink::secondary;
        if (isChecked() || underMouse()) canvas.box(rect(), radius, ink.opacity(0.12F));
        if (hasFocus()) canvas.focusRing(rect(), radius, isChecked() ? ink.opacity(0.12F) : VorrelTheme::clear);
        canvas.symbol({0, 5, width(), 22}, symbol_, 16, ink);
        canvas.text({0, 28, width(), 15}, text(), ui::caption.medium(), ink, Qt::AlignHCenter);
    }

private:
    ui::Symbol symbol_;
};

}  // namespace

SettingsTabBar::SettingsTabBar(SettingsTab initial, std::function<void(SettingsTab)> show) {
    std::vector<ui::LayoutItem> items{ui::Spacer{}};
    for (int index = 0; index < tabCount; ++index) {
        auto* tab = new TabButton(faces[index]);
        tabs_.addButton(tab, index);
        items.emplace_back(tab);
    }
    items.emplace_back(ui::Spacer{});
    setLayout(ui::row(4, items, ui::padding(12, 8)));
    ui::described(this, "Settings pages");
    ui::markAsGroup(*this);

    select(initial);
    ui::enterAtCheckedButton(tabs_);
    connect(&tabs_, &QButtonGroup::idToggled, [this, show = std::move(show)](int, bool isChecked) {
        if (isChecked && show) show(selected());
    });
}

void SettingsTabBar::select(SettingsTab tab) {
    QAbstractButton* button = tabs_.button(static_cast<int>(tab));
    if (isAncestorOf(window()->focusWidget())) button->setFocus();
    button->setChecked(true);
}

void SettingsTabBar::step(int offset) {
    select(static_cast<SettingsTab>((tabs_.checkedId() + offset + tabCount) % tabCount));
}

}  // namespace vorrel
