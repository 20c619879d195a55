#pragma once

#include <QBoxLayout>

#include <variant>
#include <vector>

// Rows and columns as expressions, so that the code of a view has the shape of the view.
namespace vorrel::ui {

/// Takes the room that is left, and at least `minimum`.
struct Spacer {
    int minimum = 0;
};

/// A widget or a layout, and whether it takes the room that is left.
struct LayoutItem {
    LayoutItem(QWidget* widget) : content(widget) {}
    LayoutItem(QLayout* layout) : content(layout) {}
    LayoutItem(Spacer spacer) : content(spacer) {}

    std::variant<QWidget*, QLayout*, Spacer> content;
    int stretch = 0;
    Qt::Alignment alignment;
};

LayoutItem filling(LayoutItem item);
LayoutItem aligned(Qt::Alignment alignment, LayoutItem item);

constexpr QMargins padding(int horizontal, int vertical) {
    return {horizontal, vertical, horizontal, vertical};
}

QBoxLayout* row(int spacing, const std::vector<LayoutItem>& items, QMargins margins = {});
QBoxLayout* column(int spacing, const std::vector<LayoutItem>& items, QMargins margins = {});

/// A widget around `layout`, for a part that is hidden as a whole or has a height of its own.
QWidget* group(QLayout* layout);
QWidget* band(int height, QLayout* layout);

/// Call it before measuring `view` right after a change inside it: layouts hear of those only on a later turn.
void forgetSizes(QWidget& view);

}  // namespace vorrel::ui
