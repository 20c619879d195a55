#include "Vorrel/services/PasteKeystroke.h"

#include <thread>

#include "platform/x11/HotkeyGrabs.h"
#include "platform/x11/SyntheticKeyboard.h"
#include "platform/x11/WindowFocus.h"
#include "platform/x11/Workspace.h"

namespace vorrel {
namespace {

/// A menu that is just closing holds the keyboard too, and so for an instant does each repeat of a held shortcut.
bool staysHeld(const SyntheticKeyboard& keyboard) {
    constexpr int looks = 15;
    for (int look = 0; look < looks; ++look) {
        if (!keyboard.isHeldByAnotherClient()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

PasteKeystroke PasteKeystroke::system(Workspace& workspace, WindowFocus& focus, SyntheticKeyboard& keyboard,
                                      HotkeyGrabs& hotkeys) {
    const auto focusTarget = [&](std::optional<WindowHandle> target) {
        if (!target) target = focus.pasteTarget();
        const auto application = target ? workspace.applicationOf(*target) : std::nullopt;
        return application && !application->isOurs && focus.activateAndWait(*target) ? target : std::nullopt;
    };
    const auto postPaste = [&](WindowHandle target) {
        const auto application = workspace.applicationOf(target);
        const bool isTerminal = application && application->identity && application->identity->isTerminalEmulator;
        auto sending = PasteSending::failed;
        hotkeys.whileLifted([&] {
            if (focus.hasFocus(target)) {
                sending = keyboard.sendPaste(isTerminal ? PasteChord::controlShiftV : PasteChord::controlV);
            }
            return sending == PasteSending::sent;
        });
        return sending;
    };
    return {[&] { return keyboard.isAvailable(); }, [&] { return staysHeld(keyboard); }, focusTarget, postPaste};
}

}  // namespace vorrel
