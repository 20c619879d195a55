#pragma once

#include <QPushButton>

#include <functional>
#include <optional>

#include "Vorrel/ui/Menu.h"
#include "Vorrel/ui/Symbol.h"
#include "Vorrel/ui/Theme.h"

namespace vorrel::ui {

/// A push button with a plain-text title, a symbol, or both. A click leaves the focus where it is.
class Button : public QPushButton {
public:
    enum class Look { standard, prominent, destructive, borderless };

    explicit Button(const QString& title, std::function<void()> action = {}, Look look = Look::standard);

    Button* small();
    /// For a title that is outside text, such as an application's name (see `TextStyle::isVerbatim`).
    Button* verbatim();

    /// Makes it open a menu of what `entries` gives at that moment.
    Button* opening(std::function<MenuEntries()> entries);
    bool opensMenu() const { return opensMenu_; }

    void setTitle(const QString& title);
    void setSymbol(Symbol symbol);

    /// Shows in the accent colour that what the button stands for is on.
    void setLit(bool lit);
    /// Narrows the room around a borderless or symbol button's content, for a row that is short of space.
    void setTight(bool tight);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Colors {
        Tint fill;
        Tint border;
        Tint text;
    };

    Colors colors() const;
    int sidePadding() const;

    QString title_;
    std::optional<Symbol> symbol_;
    Look look_;
    bool isSmall_ = false;
    bool isVerbatim_ = false;
    bool isLit_ = false;
    bool isTight_ = false;
    bool opensMenu_ = false;
};

}  // namespace vorrel::ui
