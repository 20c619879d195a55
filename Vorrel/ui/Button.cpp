#include "Vorrel/ui/Button.h"

#include <QKeyEvent>

#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/EnterKey.h"

namespace vorrel::ui {
namespace {

constexpr int radius = 6;
constexpr int symbolGap = 4;
constexpr int chevronWidth = 12;

constexpr TextStyle titleStyle(bool isSmall, bool isVerbatim) {
    const TextStyle style = (isSmall ? callout : body).medium();
    return isVerbatim ? style.verbatim() : style;
}

}  // namespace

Button::Button(const QString& title, std::function<void()> action, Look look) : look_(look) {
    setTitle(title);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    if (action) connect(this, &QPushButton::clicked, std::move(action));
}

Button* Button::small() {
    isSmall_ = true;
    return this;
}

Button* Button::verbatim() {
    isVerbatim_ = true;
    return this;
}

Button* Button::opening(std::function<MenuEntries()> entries) {
    opensMenu_ = true;
    connect(this, &QPushButton::clicked, [this, entries = std::move(entries)] {
        auto* menu = new Menu(entries(), this);
        // Else the click that closes the menu, if it is on this button, would open it again.
        menu->setAttribute(Qt::WA_NoMouseReplay);
        menu->popup(mapToGlobal(QPoint(0, height() + 4)));
    });
    return this;
}

void Button::setTitle(const QString& title) {
    title_ = title;
    setText(withoutMnemonics(title));
}

void Button::setSymbol(Symbol symbol) {
    if (symbol_ == symbol) return;
    symbol_ = symbol;
    updateGeometry();
    update();
}

void Button::setLit(bool lit) {
    if (std::exchange(isLit_, lit) != lit) update();
}

void Button::setTight(bool tight) {
    if (std::exchange(isTight_, tight) == tight) return;
    updateGeometry();
    update();
}

int Button::sidePadding() const {
    if (symbol_ || look_ == Look::borderless) return isTight_ ? 2 : 5;
    return isSmall_ ? 10 : 14;
}

QSize Button::sizeHint() const {
    const TextStyle style = titleStyle(isSmall_, isVerbatim_);
    int width = 2 * sidePadding() + textWidth(title_, style) + (opensMenu_ ? chevronWidth : 0);
    if (symbol_) width += Symbol::side(style.size) + (title_.isEmpty() ? 0 : symbolGap);
    return {width, isSmall_ ? 24 : 28};
}

QSize Button::minimumSizeHint() const {
    // The title of a menu may be outside text of any length, so it alone gives way.
    return opensMenu_ ? sizeHint().boundedTo({40, QWIDGETSIZE_MAX}) : sizeHint();
}

Button::Colors Button::colors() const {
    if (isLit_) return {Tint(Ink::accent).opacity(0.14F), VorrelTheme::clear, Ink::accent};
    if (look_ == Look::borderless) return {VorrelTheme::clear, VorrelTheme::clear, Ink::primary};
    if (look_ == Look::prominent && isEnabled()) {
        return {Ink::selection, VorrelTheme::isHighContrast(palette()) ? Tint(Ink::outline) : VorrelTheme::clear,
                Ink::onSelection};
    }
    return {Ink::control, Tint(Ink::outline).opacity(0.8F), look_ == Look::destructive ? Ink::danger : Ink::primary};
}

void Button::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!isEnabled()) painter.setOpacity(0.42);
    const Canvas canvas(painter, palette());
    const Colors color = colors();
    canvas.box(rect(), radius, color.fill, color.border);
    if (isEnabled() && (isDown() || underMouse()))
        canvas.box(rect(), radius, color.text.opacity(isDown() ? 0.16F : 0.07F));
    if (hasFocus()) canvas.focusRing(rect(), radius, color.fill);

    const TextStyle style = titleStyle(isSmall_, isVerbatim_);
    QRect content = centered(sizeHint().boundedTo(size()), rect()).adjusted(sidePadding(), 0, -sidePadding(), 0);
    const Tint quiet = isLit_ || look_ == Look::prominent ? color.text : Ink::secondary;
    if (symbol_) canvas.symbol(takeLeft(content, Symbol::side(style.size), symbolGap), *symbol_, style.size, quiet);
    if (opensMenu_) canvas.symbol(takeRight(content, chevronWidth).translated(2, 1), "chevron.down", 11, quiet);
    canvas.text(content, title_, style, color.text);
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (isEnter(*event) || (opensMenu_ && event->key() == Qt::Key_Down)) {
        if (!event->isAutoRepeat()) click();
    } else {
        QPushButton::keyPressEvent(event);
    }
}

}  // namespace vorrel::ui
