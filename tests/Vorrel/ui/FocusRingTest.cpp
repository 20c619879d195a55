#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>

#include "Vorrel/menu_bar/CardButton.h"
#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/Layout.h"
#include "Vorrel/ui/SegmentedControl.h"
#include "Vorrel/ui/Slider.h"
#include "Vorrel/ui/Switch.h"
#include "Vorrel/ui/TextAreas.h"
#include "Vorrel/ui/Theme.h"

namespace vorrel {
namespace {

using enum Appearance;

struct ControlKind {
    const char* name;
    std::function<QWidget*()> make;
    /// Where the ring must lie, if not along the edge of the whole control.
    std::optional<QSize> ringSize = {};
};

/// A check box's ring goes around its box, clear of the title.
constexpr QSize checkBoxRing{22, 22};

const std::vector<ControlKind> controlKinds{
    {"accent button", [] { return new ui::Button("Paste Next", {}, ui::Button::Look::prominent); }},
    {"plain button", [] { return new ui::Button("Cancel"); }},
    {"lit button",
     [] {
         auto* button = new ui::Button("Pinned");
         button->setLit(true);
         return button;
     }},
    {"accent card",
     [] {
         auto* card = new CardButton([] {}, 14);
         card->setGround({{VorrelTheme::accent, Tint(QColor(Qt::white)).opacity(0.15F)}});
         card->setFixedSize(200, 44);
         return card;
     }},
    {"plain card",
     [] {
         auto* card = new CardButton([] {}, 8);
         card->setFixedSize(30, 30);
         return card;
     }},
    {"dialog button", [] { return new QPushButton("Reset and Ask Again"); }},
    {"check box", [] { return new QCheckBox("I understand"); }, checkBoxRing},
    {"checked check box",
     [] {
         auto* box = new QCheckBox("I understand");
         box->setChecked(true);
         return box;
     },
     checkBoxRing},
    {"switch", [] { return new ui::Switch; }},
    {"switched on",
     [] {
         auto* toggle = new ui::Switch;
         toggle->setChecked(true);
         return toggle;
     }},
    {"slider",
     [] {
         auto* slider = new ui::Slider(50);
         slider->setFixedWidth(160);
         return slider;
     }},
    {"segmented control",
     [] {
         auto* control = new ui::SegmentedControl({"Auto", "1:1", "16:9"}, [](int) {});
         control->setSelected(0);
         return control;
     }},
    {"text field", [] { return new ui::TextField("Name"); }},
    {"text area",
     [] {
         auto* text = new ui::TextEditor("Keeper text", ui::body);
         auto* box = (new ui::Card(ui::row(0, {text}, ui::padding(2, 2)), 5, Ink::field, Ink::outline))->framing(text);
         box->setFixedSize(200, 80);
         return box;
     }},
};

/// The control that takes the focus: the control itself, its first segment, or the text that a card frames.
QWidget* focusTarget(QWidget* control) {
    if (const auto segments = control->findChildren<QRadioButton*>(); !segments.isEmpty()) return segments.front();
    if (auto* text = control->findChild<QPlainTextEdit*>()) return text;
    return control;
}

struct Rendering {
    QImage unfocused;
    QImage focused;
};

/// The control on a ground of `ground`, drawn at `ratio` without and with the keyboard focus.
Rendering render(const ControlKind& kind, Appearance appearance, Ink ground, qreal ratio) {
    QWidget surround;
    VorrelTheme::setAppearance(surround, appearance);
    QWidget* control = kind.make();
    surround.setLayout(ui::row(0, {control}, ui::padding(8, 8)));
    surround.show();
    QApplication::setActiveWindow(&surround);
    const auto draw = [&] {
        QImage image(surround.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        // The palette keeps the window colour that tells its appearance; only what the control stands on changes.
        image.fill(Tint(ground).in(surround.palette()));
        surround.render(&image, {}, {}, QWidget::DrawChildren);
        return image;
    };
    Rendering rendering;
    // An active window gives its first control the focus.
    surround.focusWidget()->clearFocus();
    rendering.unfocused = draw();
    focusTarget(control)->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(focusTarget(control)->hasFocus()) << kind.name;
    rendering.focused = draw();
    return rendering;
}

/// Whether a pixel is changed by more than the smoothing of an edge changes it.
bool differs(QRgb one, QRgb other) {
    return std::max({std::abs(qRed(one) - qRed(other)), std::abs(qGreen(one) - qGreen(other)),
                     std::abs(qBlue(one) - qBlue(other))}) > 40;
}

/// Walks from outside the ring to its middle along one line, and says where the focus falls short: a ring thinner
/// than two points, or one whose outer edge doesn't stand out from the ground or whose inner edge from the fill.
std::string faultAlong(const Rendering& rendering, QPoint from, QPoint step, int length, qreal ratio) {
    const auto at = [&](int offset, const QImage& image) { return image.pixel(from + offset * step); };
    const auto changes = [&](int offset) {
        return differs(at(offset, rendering.unfocused), at(offset, rendering.focused));
    };
    int start = 0;
    while (start < length && !changes(start)) ++start;
    if (start == 0) return "the ring reaches beyond where the control stands; ";
    if (start == length) return "no ring; ";
    // The ring and whatever band lies inside it; a part of it may be of the colour that was there before.
    const int depth = std::min(length, start + qRound(6 * ratio));
    int end = start;
    int changed = 0;
    for (int offset = start; offset < depth; ++offset) {
        if (changes(offset)) {
            end = offset;
            ++changed;
        }
    }
    std::ostringstream fault;
    if (changed < 2 * ratio) fault << "ring " << changed << " pixels thick; ";
    const double outside = contrastRatio(at(start, rendering.focused), at(start - 1, rendering.focused));
    const double inside = contrastRatio(at(end, rendering.focused), at(end + 1, rendering.focused));
    if (outside < 3) fault << "ring against the ground " << outside << ":1; ";
    if (inside < 3) fault << "ring against the fill " << inside << ":1; ";
    return fault.str();
}

TEST(FocusRing, StandsOutFromTheFillAndTheGroundOfEveryControlInEveryAppearance) {
    VorrelTheme::install(light);
    for (const ControlKind& kind : controlKinds) {
        for (const Appearance appearance : {light, dark, highContrastLight, highContrastDark}) {
            for (const Ink ground : {Ink::window, Ink::raised}) {
                for (const qreal ratio : {1.0, 2.0}) {
                    const Rendering rendering = render(kind, appearance, ground, ratio);
                    // The changed pixels, whose top and left sides are walked through their middles.
                    QRect changed;
                    for (int y = 0; y < rendering.focused.height(); ++y) {
                        for (int x = 0; x < rendering.focused.width(); ++x) {
                            if (differs(rendering.unfocused.pixel(x, y), rendering.focused.pixel(x, y)))
                                changed |= QRect(x, y, 1, 1);
                        }
                    }
                    const int margin = qRound(4 * ratio);
                    const std::string faults =
                        changed.isEmpty() ? "no ring; "
                                          : faultAlong(rendering, {changed.center().x(), changed.top() - margin},
                                                       {0, 1}, changed.height() / 2 + margin, ratio) +
                                                faultAlong(rendering, {changed.left() - margin, changed.center().y()},
                                                           {1, 0}, changed.width() / 2 + margin, ratio);
                    if (kind.ringSize && !changed.isEmpty()) {
                        EXPECT_EQ(changed.size(), *kind.ringSize * ratio) << kind.name;
                    }
                    EXPECT_EQ(faults, "") << kind.name << ", appearance " << static_cast<int>(appearance) << ", "
                                          << (ground == Ink::window ? "window" : "raised") << ", " << ratio << "x";
                }
            }
        }
    }
}

}  // namespace
}  // namespace vorrel
