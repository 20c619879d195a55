#include "Vorrel/ui/QtX11Connection.h"

#include <QGuiApplication>

namespace vorrel::ui {

xcb_connection_t* qtX11Connection() {
    // By name, because the offscreen platform offers the X11 interface too, without a connection behind it.
    if (QGuiApplication::platformName() != "xcb") return nullptr;
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

}  // namespace vorrel::ui
