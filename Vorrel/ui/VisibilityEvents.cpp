#include "Vorrel/ui/VisibilityEvents.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QEvent>
#include <QWidget>

namespace vorrel::ui {
namespace {

// What Qt's bridge uses on the accessibility bus: its connection, and a path for each element from its unique id.
constexpr QLatin1StringView bridgeConnection("a11y");
constexpr QLatin1StringView elementPaths("/org/a11y/atspi/accessible/");

/// Sends the state change as the bridge sends those it knows, from its own connection, so that it comes from the
/// element itself. What is left out of assistive technology stays out of view.
void sayVisible(QWidget& widget, bool shown) {
    const QDBusConnection bus(bridgeConnection);
    if (!bus.isConnected()) return;
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&widget);
    if (!element) return;
    const bool visible = shown && !element->state().invisible;
    const QString path = elementPaths + QString::number(QAccessible::uniqueId(element));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    signal.setArguments({QStringLiteral("visible"), int(visible), 0,
                         QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(path)))), QVariantMap()});
    bus.send(signal);
}

}  // namespace

bool VisibilityEvents::eventFilter(QObject* watched, QEvent* event) {
    // Sent to every widget that comes into view or leaves it, with its window or alone: where Qt says "showing".
    const bool shown = event->type() == QEvent::Show;
    if ((shown || event->type() == QEvent::Hide) && watched->isWidgetType() && QAccessible::isActive()) {
        sayVisible(*static_cast<QWidget*>(watched), shown);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vorrel::ui
