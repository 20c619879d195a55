#include "Vorrel/ui/TransientWindows.h"

#include <QEvent>
#include <QVariant>
#include <QWindow>

#include "Vorrel/ui/QtX11Connection.h"
#include "platform/x11/TaskbarEntry.h"

namespace vorrel::ui {
namespace {

constexpr const char* awaitsMappingProperty = "vorrel.awaitsMapping";

}  // namespace

bool isTransient(const QWindow& window) {
    // A dialog of no other window, such as an alert, is one of its own.
    if (window.type() == Qt::Dialog) return window.transientParent() != nullptr;
    return window.type() != Qt::Window || window.flags().testFlag(Qt::BypassWindowManagerHint);
}

bool TransientWindows::eventFilter(QObject* watched, QEvent* event) {
    const bool isShow = event->type() == QEvent::Show;
    if ((!isShow && event->type() != QEvent::Expose) || !watched->isWindowType()) return false;
    auto& window = static_cast<QWindow&>(*watched);
    xcb_connection_t* connection = qtX11Connection();
    if (!isTransient(window) || !connection) return false;
    // A window hears of its showing before it is mapped, which is when the request is best made. But Qt may make the
    // native window again as it maps it, so the first exposure looks once more.
    if (!isShow && !window.property(awaitsMappingProperty).toBool()) return false;
    window.setProperty(awaitsMappingProperty, isShow);
    keepOutOfTaskbar(connection, WindowHandle(window.winId()));
    return false;
}

}  // namespace vorrel::ui
