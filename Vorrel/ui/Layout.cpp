#include "Vorrel/ui/Layout.h"

#include <QWidget>

#include "base/Overloaded.h"

namespace vorrel::ui {
namespace {

QBoxLayout* stack(QBoxLayout::Direction direction, int spacing, const std::vector<LayoutItem>& items,
                  QMargins margins) {
    auto* box = new QBoxLayout(direction);
    box->setSpacing(spacing);
    box->setContentsMargins(margins);
    for (const LayoutItem& item : items) {
        std::visit(Overloaded{[&](QWidget* widget) { box->addWidget(widget, item.stretch, item.alignment); },
                              [&](QLayout* layout) {
                                  box->addLayout(layout, item.stretch);
                                  box->setAlignment(layout, item.alignment);
                              },
                              [&](Spacer spacer) {
                                  box->addSpacing(spacer.minimum);
                                  box->addStretch(1);
                              }},
                   item.content);
    }
    return box;
}

}  // namespace

LayoutItem filling(LayoutItem item) {
    item.stretch = 1;
    return item;
}

LayoutItem aligned(Qt::Alignment alignment, LayoutItem item) {
    item.alignment = alignment;
    return item;
}

QBoxLayout* row(int spacing, const std::vector<LayoutItem>& items, QMargins margins) {
    return stack(QBoxLayout::LeftToRight, spacing, items, margins);
}

QBoxLayout* column(int spacing, const std::vector<LayoutItem>& items, QMargins margins) {
    return stack(QBoxLayout::TopToBottom, spacing, items, margins);
}

QWidget* group(QLayout* layout) {
    auto* widget = new QWidget;
    widget->setLayout(layout);
    return widget;
}

void forgetSizes(QWidget& view) {
    for (QLayout* layout : view.findChildren<QLayout*>()) layout->invalidate();
    for (QWidget* widget : view.findChildren<QWidget*>()) widget->updateGeometry();
}

QWidget* band(int height, QLayout* layout) {
    QWidget* widget = group(layout);
    widget->setFixedHeight(height);
    return widget;
}

}  // namespace vorrel::ui
