#pragma once

#include <QApplication>

#include "Vorrel/capture/PasteboardWriteRegistry.h"
#include "Vorrel/launcher/LauncherPanelController.h"
#include "Vorrel/services/GlobalHotkeyService.h"
#include "Vorrel/services/PasteService.h"
#include "platform/x11/HotkeyGrabs.h"
#include "platform/x11/SyntheticKeyboard.h"
#include "tests/Vorrel/launcher/fixture/LauncherRig.h"
#include "tests/support/desktop/Desktop.h"

namespace vorrel {

/// A private desktop, and this process's QApplication on it.
struct DesktopApplication {
    explicit DesktopApplication(const DesktopOptions& options = {.tray = false});

    Desktop desktop;
    int argumentCount = 1;
    char programName[8] = "Vorrel";
    char* arguments[2] = {programName, nullptr};
    QApplication application{argumentCount, arguments};
};

/// The launcher as the application wires it: the global shortcut toggles it, and it pastes into real windows.
/// It needs a `DesktopApplication`.
struct PanelRig {
    PanelRig();

    /// What the global shortcut does.
    void toggle();
    WindowHandle handle() { return WindowHandle(panel.window().winId()); }
    /// Whether the server and Qt agree that keys go to the panel, and the panel has done asking for them.
    bool isFocused();

    /// While set, the paste keystroke is not sent and ends like this.
    std::optional<PasteDeliveryResult> deliveryFault;

    Workspace workspace;
    WindowFocus focus{workspace};
    SyntheticKeyboard keyboard;
    HotkeyGrabs grabs;
    GlobalHotkeyService hotkeys{grabs, {}};
    PasteboardWriteRegistry ownWrites;
    Pasteboard pasteboard;
    PasteService pasteService{{pasteboard, ownWrites}, PasteKeystroke::system(workspace, focus, keyboard, grabs), {}};
    LauncherRig launcher{[this](LauncherOperations& operations) { operations.usePasteService(pasteService); }};
    LauncherViewModel& model = launcher.model;
    LauncherPanelController panel;
};

}  // namespace vorrel
