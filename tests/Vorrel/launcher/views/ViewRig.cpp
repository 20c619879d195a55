#include "tests/Vorrel/launcher/views/ViewRig.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include "Vorrel/support/QtText.h"

namespace vorrel {

ViewRig::ViewRig(const std::function<void(LauncherOperations&)>& adjust) : LauncherRig(adjust) {
    VorrelTheme::install(Appearance::light);
    view.setGeometry(0, 0, 620, 400);
    view.show();
}

Texts ViewRig::words() const {
    Texts texts;
    for (const QWidget* child : view.findChildren<QWidget*>()) {
        const bool speaks = qobject_cast<const QLabel*>(child) || qobject_cast<const QAbstractButton*>(child);
        if (speaks && child->isVisible()) texts.push_back(toUtf8(child->property("text").toString()));
    }
    return texts;
}

QAbstractButton& ViewRig::button(const QString& title) const {
    for (auto* button : view.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text() == title) return *button;
    }
    throw std::runtime_error("no button " + toUtf8(title));
}

Texts ViewRig::menu() const {
    Texts titles;
    const auto* open = shown<QMenu>();
    for (const QAction* action : open ? open->actions() : QList<QAction*>()) {
        const std::string title =
            action->isSeparator() ? "-" : (action->isChecked() ? "*" : "") + toUtf8(action->text());
        titles.push_back(action->isEnabled() ? title : "(" + title + ")");
    }
    return titles;
}

void ViewRig::choose(const QString& title) const {
    auto* open = shown<QMenu>();
    ASSERT_TRUE(open);
    for (QAction* action : open->actions()) {
        if (action->text().section('\t', 0, 0) != title) continue;
        open->setActiveAction(action);
        return press(open, Qt::Key_Return);
    }
    FAIL() << "no entry " << toUtf8(title);
}

QAccessibleInterface& ViewRig::row(int index) const {
    return *QAccessible::queryAccessibleInterface(shown<RowList>())->child(index);
}

QPoint ViewRig::pointIn(int index, int fromRight) const {
    const QRect frame = shown<RowList>()->rowFrame(index);
    return {frame.right() - fromRight, frame.center().y()};
}

void ViewRig::mouse(QEvent::Type type, QPoint point) const {
    QWidget* viewport = shown<RowList>()->viewport();
    QMouseEvent event(type, point, viewport->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &event);
}

void ViewRig::click(QPoint point) const {
    mouse(QEvent::MouseButtonPress, point);
    mouse(QEvent::MouseButtonRelease, point);
}

void ViewRig::openContextMenu(int index) const {
    QContextMenuEvent event(QContextMenuEvent::Mouse, pointIn(index), {});
    QApplication::sendEvent(shown<RowList>()->viewport(), &event);
}

void press(QWidget* widget, Qt::Key key, bool isRepeat) {
    QKeyEvent event(QEvent::KeyPress, key, {}, {}, isRepeat);
    QApplication::sendEvent(widget, &event);
}

}  // namespace vorrel
