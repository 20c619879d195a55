#include "Vorrel/ui/WindowRoles.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace vorrel::ui {
namespace {

/// A window that draws itself, without widgets.
class AccessibleWindow : public QAccessibleObject {
public:
    explicit AccessibleWindow(QWindow* window) : QAccessibleObject(window) {}

    QWindow* window() const override { return static_cast<QWindow*>(object()); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Window; }
    QRect rect() const override { return window()->frameGeometry(); }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? window()->title() : QString();
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !window()->isVisible();
        state.active = window()->isActive();
        return state;
    }
};

QAccessible::Role roleOf(const QWidget& window) {
    const bool isDialog = window.windowType() == Qt::Dialog || window.windowModality() != Qt::NonModal;
    return isDialog ? QAccessible::Dialog : QAccessible::Window;
}

// Asked for each class of an object, the most derived first: so "QWidget" comes only if no factory knew better.
QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget")) {
        auto* widget = static_cast<QWidget*>(object);
        return widget->isWindow() ? new QAccessibleWidget(widget, roleOf(*widget)) : nullptr;
    }
    // A widget's own window stands for the widget, which answers for it.
    if (className == QLatin1String("QWindow") && object->isWindowType()) {
        auto* window = static_cast<QWindow*>(object);
        return window->inherits("QWidgetWindow") ? nullptr : new AccessibleWindow(window);
    }
    return nullptr;
}

}  // namespace

void installWindowRoles() {
    QAccessible::installFactory(makeInterface);
}

}  // namespace vorrel::ui
