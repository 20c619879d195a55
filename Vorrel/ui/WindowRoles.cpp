#include "Vorrel/ui/WindowRoles.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/VisibilityEvents.h"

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

/// The application, whose children are its windows: as Qt has it, but menus and other popups too, which Qt leaves
/// out though they name the application as their parent.
class AccessibleApplication : public QAccessibleObject {
public:
    AccessibleApplication() : QAccessibleObject(qApp) {}

    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return nullptr; }
    int childCount() const override { return static_cast<int>(windows().size()); }
    QAccessibleInterface* child(int index) const override {
        return QAccessible::queryAccessibleInterface(windows().value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(windows().indexOf(child->object())) : -1;
    }
    QAccessibleInterface* focusChild() const override {
        QWindow* focused = QGuiApplication::focusWindow();
        return focused ? focused->accessibleRoot() : nullptr;
    }

    QAccessible::Role role() const override { return QAccessible::Application; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name: return QGuiApplication::applicationName();
        case QAccessible::Description: return QGuiApplication::applicationVersion();
        default: return {};
        }
    }

private:
    /// What stands for each of the top-level windows: a widget's window stands for its widget.
    static QObjectList windows() {
        QObjectList objects;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->type() == Qt::Desktop) continue;
            if (const QAccessibleInterface* root = window->accessibleRoot(); root && root->object())
                objects.append(root->object());
        }
        return objects;
    }
};

/// A plain widget, which is a window only while it has no parent. Most are made without one and put in place later,
/// and Qt may be asked for their interface in between: their role follows what they are now.
class AccessibleWidget : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override {
        const QWidget& widget = *this->widget();
        if (!widget.isWindow()) return QAccessible::Client;
        const bool isDialog = widget.windowType() == Qt::Dialog || widget.windowModality() != Qt::NonModal;
        return isDialog ? QAccessible::Dialog : QAccessible::Window;
    }
};

// Asked for each class of an object, the most derived first: so "QWidget" comes only if no factory knew better.
QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget")) return new AccessibleWidget(static_cast<QWidget*>(object));
    if (object == qApp) return new AccessibleApplication;
    // A widget's own window stands for the widget, which answers for it.
    if (className == QLatin1String("QWindow") && object->isWindowType()) {
        auto* window = static_cast<QWindow*>(object);
        return window->inherits("QWidgetWindow") ? nullptr : new AccessibleWindow(window);
    }
    return nullptr;
}

}  // namespace

void installWindowRoles() {
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        // Qt may have made its own already.
        replaceAccessibleInterface(new AccessibleApplication);
        qApp->installEventFilter(new VisibilityEvents(qApp));
        return true;
    }();
}

}  // namespace vorrel::ui
