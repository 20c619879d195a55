#include "Vorrel/ui/Style.h"

#include <QCheckBox>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>

#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/FloatingSurface.h"
#include "base/ScopeExit.h"

namespace vorrel::ui {
namespace {

constexpr int menuRadius = 9;
constexpr int menuSidePadding = 10;
constexpr int menuCheckWidth = 20;
constexpr int menuMaximumWidth = 420;
constexpr int controlRadius = 6;

QString menuTitle(const QStyleOptionMenuItem& item) {
    static const QString placeholder(QChar::ObjectReplacementCharacter);
    return item.text.section('\t', 0, 0).replace("&&", placeholder).remove('&').replace(placeholder, "&");
}

QSize menuItemSize(const QStyleOptionMenuItem& item) {
    if (item.menuItemType == QStyleOptionMenuItem::Separator) return {2 * menuSidePadding, 9};
    const int width =
        textWidth(menuTitle(item), body) + 2 * menuSidePadding + 20 + (item.menuHasCheckableItems ? menuCheckWidth : 0);
    return {std::min(width, menuMaximumWidth), 24};
}

bool isDestructive(const QStyleOptionMenuItem& item, const QWidget* widget) {
    const auto* menu = qobject_cast<const QMenu*>(widget);
    const QAction* action = menu ? menu->actionAt(item.rect.center()) : nullptr;
    return action && action->property(Style::destructiveProperty).toBool();
}

void drawMenuItem(const Canvas& canvas, const QStyleOptionMenuItem& item, const QWidget* widget) {
    QRect content = item.rect.adjusted(menuSidePadding, 0, -menuSidePadding, 0);
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        canvas.box(centered({content.width(), 1}, content), 0, Ink::separator);
        return;
    }
    const bool isEnabled = item.state.testFlag(QStyle::State_Enabled);
    const bool isSelected = isEnabled && item.state.testFlag(QStyle::State_Selected);
    Ink ink = isDestructive(item, widget) ? Ink::danger : Ink::primary;
    if (!isEnabled) ink = Ink::tertiary;
    if (isSelected) {
        ink = Ink::onSelection;
        canvas.box(item.rect, 5, Ink::selection);
    }
    if (item.menuHasCheckableItems) {
        const QRect check = takeLeft(content, menuCheckWidth).translated(-4, 0);
        if (item.checked) canvas.symbol(check, "checkmark", callout.size, ink);
    }
    canvas.text(content, menuTitle(item), body, ink);
    const QString trailing = item.menuItemType == QStyleOptionMenuItem::SubMenu ? "›" : item.text.section('\t', 1);
    canvas.text(content, trailing, callout, isSelected ? Tint(ink).opacity(0.8F) : Ink::tertiary, Qt::AlignRight);
}

void drawField(const Canvas& canvas, const QStyleOption& option) {
    canvas.box(option.rect, controlRadius, Ink::field, Ink::outline);
    if (option.state.testFlag(QStyle::State_HasFocus)) canvas.focusRing(option.rect, controlRadius, Ink::field);
}

void drawCommandButton(const Canvas& canvas, const QStyleOption& option) {
    const Ink fill = option.state.testFlag(QStyle::State_Sunken) ? Ink::separator : Ink::control;
    canvas.box(option.rect, controlRadius, fill, Ink::outline);
    if (option.state.testFlag(QStyle::State_HasFocus)) canvas.focusRing(option.rect, controlRadius, fill);
}

/// A check box's indicator leaves room around its box for the focus ring.
constexpr int checkBoxSide = 16;
constexpr int checkBoxRadius = 4;
constexpr int checkBoxRingRoom = 3;

void drawCheckBox(const Canvas& canvas, const QStyleOption& option) {
    const bool isOn = option.state.testFlag(QStyle::State_On);
    const QRect box = centered({checkBoxSide, checkBoxSide}, option.rect);
    canvas.box(box, checkBoxRadius, isOn ? Ink::selection : Ink::field, isOn ? Ink::selection : Ink::tertiary);
    if (isOn) canvas.symbol(box, "checkmark", caption.size, Ink::onSelection);
}

/// The parts of a scroll bar without arrows.
QRect scrollBarPart(const QStyleOptionSlider& bar, QStyle::SubControl part) {
    const bool isVertical = bar.orientation == Qt::Vertical;
    const int track = isVertical ? bar.rect.height() : bar.rect.width();
    const qint64 whole = std::max<qint64>(qint64{bar.maximum} - bar.minimum + bar.pageStep, 1);
    const int length = std::min(track, std::max(28, static_cast<int>(qint64{track} * bar.pageStep / whole)));
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition, track - length);
    const auto span = [&](int from, int to) {
        return isVertical ? QRect(0, from, bar.rect.width(), to - from) : QRect(from, 0, to - from, bar.rect.height());
    };
    switch (part) {
    case QStyle::SC_ScrollBarGroove: return span(0, track);
    case QStyle::SC_ScrollBarSubPage: return span(0, start);
    case QStyle::SC_ScrollBarSlider: return span(start, start + length);
    case QStyle::SC_ScrollBarAddPage: return span(start + length, track);
    default: return {};
    }
}

/// Runs `draw` with a canvas, and leaves the painter as Qt lent it.
void withCanvas(QPainter& painter, const QStyleOption& option, auto draw) {
    painter.save();
    const ScopeExit restore([&] { painter.restore(); });
    draw(Canvas(painter, option.palette));
}

}  // namespace

Style::Style() : QProxyStyle("Fusion") {}

void Style::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QScrollBar*>(widget)) widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (qobject_cast<QMenu*>(widget)) {
        prepareSurface(*widget);
        widget->installEventFilter(this);
    }
}

bool Style::eventFilter(QObject* watched, QEvent* event) {
    if (auto* menu = qobject_cast<QMenu*>(watched);
        menu && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        shapeSurface(*menu, menuRadius);
    }
    return QProxyStyle::eventFilter(watched, event);
}

int Style::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    switch (metric) {
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_ToolTipLabelFrameWidth: return 5;
    case PM_MenuPanelWidth: return 0;
    case PM_ScrollBarExtent: return 10;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: return checkBoxSide + 2 * checkBoxRingRoom;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int Style::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                     QStyleHintReturn* answer) const {
    switch (hint) {
    case SH_Menu_Scrollable: return true;
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_Menu_AllowActiveAndDisabled:
    case SH_UnderlineShortcut: return false;
    default: return QProxyStyle::styleHint(hint, option, widget, answer);
    }
}

QSize Style::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                              const QWidget* widget) const {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option); item && type == CT_MenuItem) {
        return menuItemSize(*item);
    }
    const QSize usual = QProxyStyle::sizeFromContents(type, option, size, widget);
    return type == CT_LineEdit || type == CT_PushButton ? usual.expandedTo({0, 28}) : usual;
}

QRect Style::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                            const QWidget* widget) const {
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option); bar && control == CC_ScrollBar) {
        return scrollBarPart(*bar, part);
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
    withCanvas(*painter, *option, [&](const Canvas& canvas) {
        switch (element) {
        case PE_PanelMenu: return paintSurface(canvas, *widget, menuRadius, Ink::raised);
        case PE_PanelTipLabel: return canvas.box(option->rect, 0, Ink::raised, Ink::outline);
        case PE_PanelButtonCommand: return drawCommandButton(canvas, *option);
        case PE_IndicatorCheckBox: return drawCheckBox(canvas, *option);
        // The controls that Qt draws show their focus as our own do.
        case PE_FrameFocusRect:
            if (qobject_cast<const QCheckBox*>(widget)) {
                // Around the box rather than the title, which it would touch. Qt asks its own style, not ours,
                // where the ring goes.
                QStyleOption whole = *option;
                whole.rect = widget->rect();
                return canvas.focusRing(subElementRect(SE_CheckBoxIndicator, &whole, widget),
                                        checkBoxRadius + checkBoxRingRoom);
            }
            // A push button's panel shows its focus.
            if (qobject_cast<const QPushButton*>(widget)) return;
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        case PE_PanelLineEdit:
            if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option); frame && frame->lineWidth > 0)
                drawField(canvas, *option);
            return;
        case PE_FrameMenu:
        case PE_PanelScrollAreaCorner: return;
        default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    });
}

void Style::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                        const QWidget* widget) const {
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option); item && element == CE_MenuItem) {
        withCanvas(*painter, *option, [&](const Canvas& canvas) { drawMenuItem(canvas, *item, widget); });
    } else if (element != CE_MenuEmptyArea) {
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                               const QWidget* widget) const {
    if (control != CC_ScrollBar) return QProxyStyle::drawComplexControl(control, option, painter, widget);
    withCanvas(*painter, *option, [&](const Canvas& canvas) {
        const bool standsOut =
            option->state & (State_MouseOver | State_Sunken) || VorrelTheme::isHighContrast(option->palette);
        const QRect knob = subControlRect(control, option, SC_ScrollBarSlider, widget).adjusted(2, 2, -2, -2);
        canvas.box(knob, 3, Tint(Ink::primary).opacity(standsOut ? 0.55F : 0.25F));
    });
}

}  // namespace vorrel::ui
