#pragma once

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QAccessible>

#include "Vorrel/launcher/views/LauncherView.h"
#include "Vorrel/launcher/views/RowList.h"
#include "tests/Vorrel/launcher/fixture/LauncherRig.h"

namespace vorrel {

/// The launcher's views over a real history, seen and worked as a user would.
class ViewRig : public LauncherRig {
public:
    explicit ViewRig(const std::function<void(LauncherOperations&)>& adjust = {});

    /// The first visible widget of a class, sheets and menus included; null if there is none.
    template <typename Widget>
    Widget* shown(const QString& accessibleName = {}) const {
        QCoreApplication::processEvents();
        for (QWidget* child : view.findChildren<QWidget*>()) {
            auto* widget = dynamic_cast<Widget*>(child);
            if (widget && widget->isVisible() &&
                (accessibleName.isEmpty() || widget->accessibleName() == accessibleName))
                return widget;
        }
        return nullptr;
    }

    /// What the visible labels and buttons say.
    Texts words() const;
    /// The visible button with this title. Throws if there is none.
    QAbstractButton& button(const QString& title) const;

    /// The open menu: "-" for a separator, "*" before a checked entry, and brackets round a disabled one.
    Texts menu() const;
    void choose(const QString& title) const;

    QAccessibleInterface& row(int index) const;
    /// A point in a row of the visible list, this far from its right edge.
    QPoint pointIn(int index, int fromRight = 200) const;
    void mouse(QEvent::Type type, QPoint point) const;
    void click(QPoint point) const;
    void openContextMenu(int index) const;

    LauncherView view{model};
};

void press(QWidget* widget, Qt::Key key, bool isRepeat = false);

}  // namespace vorrel
