#include "Vorrel/ui/Label.h"

#include <QTextLayout>

#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/Layout.h"

namespace vorrel::ui {

Label::Label(const QString& text, TextStyle style, Tint tint) : style_(style), tint_(tint) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(ui::font(style));
}

Label* Label::wrapped(Qt::Alignment alignment) {
    setWordWrap(true);
    setAlignment(alignment);
    return this;
}

void Label::setTint(Tint tint) {
    tint_ = tint;
    update();
}

QSize Label::sizeHint() const {
    return {textWidth(text(), style_), lineHeight()};
}

QSize Label::minimumSizeHint() const {
    return {0, lineHeight()};
}

int Label::heightForWidth(int width) const {
    return static_cast<int>(linesFor(std::min(width, maximumWidth())).size()) * lineHeight();
}

int Label::lineHeight() const {
    return qRound(style_.size * 1.3);
}

QStringList Label::linesFor(int width) const {
    if (!wordWrap()) return {text()};
    QStringList lines;
    for (const QString& paragraph : text().split('\n')) {
        QTextLayout layout(paragraph, ui::font(style_));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

void Label::paintEvent(QPaintEvent*) {
    QStringList lines = linesFor(width());
    while (lines.size() > std::max(1, height() / lineHeight())) {
        const QString overflow = lines.takeLast();
        lines.last() += overflow;
    }

    QPainter painter(this);
    const Canvas canvas(painter, palette());
    // A label takes the focus only where it stands in for a control that is gone.
    if (hasFocus()) canvas.focusRing(rect(), 8);
    const int spare = alignment().testFlag(Qt::AlignTop) ? 0 : height() - static_cast<int>(lines.size()) * lineHeight();
    QRect frame(0, spare / 2, width(), lineHeight());
    for (const QString& line : lines) {
        canvas.text(frame, line.trimmed(), style_, isEnabled() ? tint_ : Ink::tertiary,
                    alignment() & Qt::AlignHorizontal_Mask);
        frame.translate(0, lineHeight());
    }
}

SymbolView::SymbolView(Symbol symbol, double size, Tint tint) : symbol_(symbol), size_(size), tint_(tint) {
    setFixedSize(Symbol::side(size), Symbol::side(size));
}

void SymbolView::setSymbol(Symbol symbol, Tint tint) {
    symbol_ = symbol;
    tint_ = tint;
    update();
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    symbol_.paint(painter, rect(), size_, (isEnabled() ? tint_ : Ink::tertiary).in(palette()));
}

QBoxLayout* symbolLabel(Symbol symbol, const QString& text, TextStyle style, Tint tint) {
    return row(5, {new SymbolView(symbol, style.size, tint), filling(new Label(text, style, tint))});
}

}  // namespace vorrel::ui
