#pragma once

#include <QString>

#include <string_view>

namespace vorrel::ui {

/// Has assistive technology speak `text`, without moving the focus.
void announce(std::string_view text);

/// Gives `widget` its accessible name, what is read after it (its value, a hint), and the identifier that tests and
/// scripts find it by.
template <typename Widget>
Widget* described(Widget* widget, const QString& name, const QString& description = {},
                  const QString& identifier = {}) {
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
    if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
    if (!identifier.isEmpty()) widget->setObjectName(identifier);
    return widget;
}

/// Qt reads a tooltip as markup if it looks like any; this one shows `text` as its characters.
QString plainToolTip(const QString& text);

}  // namespace vorrel::ui
