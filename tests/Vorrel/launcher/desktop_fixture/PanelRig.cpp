#include "tests/Vorrel/launcher/desktop_fixture/PanelRig.h"

#include <QWindow>

namespace vorrel {

DesktopApplication::DesktopApplication(const DesktopOptions& options) : desktop(options) {
    VorrelTheme::install(Appearance::light);
}

PanelRig::PanelRig()
    : panel(model, workspace, focus,
            [this](std::optional<WindowHandle> target, const Reply<PasteDeliveryResult>& reply) {
                deliveryFault ? reply(*deliveryFault) : pasteService.deliverDeferredPaste(target, reply);
            }) {
    QObject::connect(&hotkeys, &GlobalHotkeyService::pressed, &panel, [this](HotkeyRole role) {
        if (role == HotkeyRole::openHistory) toggle();
    });
    hotkeys.start();
}

void PanelRig::toggle() {
    panel.isVisible() ? panel.hide() : panel.show(launcher.stored({}, LauncherViewModel::searchLimit), false);
}

bool PanelRig::isFocused() {
    // The window manager may focus the panel before Qt has seen it exposed, when the panel still asks for the focus
    // itself. A test that moved on by then would have its next window's focus taken back.
    const QWindow* window = panel.window().windowHandle();
    return panel.isVisible() && window && window->isExposed() && QGuiApplication::focusWindow() == window &&
           focus.hasFocus(handle());
}

}  // namespace vorrel
