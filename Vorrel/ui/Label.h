#pragma once

#include <QLabel>

#include "Vorrel/ui/Fonts.h"
#include "Vorrel/ui/Symbol.h"
#include "Vorrel/ui/Theme.h"

class QBoxLayout;

namespace vorrel::ui {

/// Plain text, never markup. It is one line, cut short where there is no room, unless it is `wrapped`.
class Label : public QLabel {
public:
    explicit Label(const QString& text = {}, TextStyle style = body, Tint tint = Ink::primary);

    /// Takes as many lines as it needs, or as its height allows; the last of those ends in an ellipsis.
    Label* wrapped(Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

    void setTint(Tint tint);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width) const;
    int lineHeight() const;

    TextStyle style_;
    Tint tint_;
};

/// A symbol on its own. It is decoration: the text beside it says what it means.
class SymbolView : public QWidget {
public:
    explicit SymbolView(Symbol symbol, double size = body.size, Tint tint = Ink::secondary);

    void setSymbol(Symbol symbol, Tint tint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Symbol symbol_;
    double size_;
    Tint tint_;
};

/// A symbol and its text, in one style and colour.
QBoxLayout* symbolLabel(Symbol symbol, const QString& text, TextStyle style, Tint tint);

}  // namespace vorrel::ui
