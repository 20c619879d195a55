#include "Vorrel/ui/SegmentedControl.h"

#include <QRadioButton>

#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/Layout.h"
#include "Vorrel/ui/RadioGroup.h"

namespace vorrel::ui {
namespace {

class Segment : public QRadioButton {
public:
    explicit Segment(const QString& title) : QRadioButton(title) { setAttribute(Qt::WA_Hover); }

    QSize sizeHint() const override { return {textWidth(text(), style) + 16, 20}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const Canvas canvas(painter, palette());
        if (isChecked()) canvas.box(rect(), 5, Ink::control, Tint(Ink::outline).opacity(0.7F));
        if (hasFocus()) canvas.focusRing(rect(), 5, isChecked() ? Tint(Ink::control) : VorrelTheme::clear);
        canvas.text(rect(), text(), style, isChecked() || underMouse() ? Ink::primary : Ink::secondary,
                    Qt::AlignHCenter);
    }

private:
    static constexpr TextStyle style = callout.medium();
};

}  // namespace

SegmentedControl::SegmentedControl(const QStringList& titles, std::function<void(int)> choose)
    : Card(nullptr, 7, Tint(Ink::primary).opacity(0.07F), VorrelTheme::clear) {
    std::vector<LayoutItem> items;
    for (const QString& title : titles) {
        auto* segment = new Segment(title);
        segments_.addButton(segment, static_cast<int>(items.size()));
        items.push_back(filling(segment));
    }
    setLayout(row(0, items, padding(2, 2)));
    enterAtCheckedButton(segments_);
    markAsGroup(*this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&segments_, &QButtonGroup::idClicked, std::move(choose));
}

void SegmentedControl::setSelected(int index) {
    segments_.button(index)->setChecked(true);
}

}  // namespace vorrel::ui
