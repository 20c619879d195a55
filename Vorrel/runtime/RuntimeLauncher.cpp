// The ways from the history into other programs: the launcher and the Paste Stack.

#include "Vorrel/runtime/AppRuntime.h"

namespace vorrel {

LauncherOperations AppRuntime::launcherOperations() {
    LauncherOperations operations;
    operations.useHistory(storage_.history(), storage_.queue());
    operations.deleteClip = [this, remove = std::move(operations.deleteClip)](const Clip& clip) {
        auto restore = remove(clip);
        pasteService_.withdraw({clip->id});
        return restore;
    };
    operations.usePasteService(pasteService_);
    operations.plateImageData = [this](Bytes image, Reply<bool> reply) {
        // A clip is framed as it is; smart crop is for screenshots.
        platingController_.plate(std::move(image), preferences_.plateStyle(), false, std::move(reply));
    };
    operations.pasteNextFromStack = [this] { pasteNextFromStack(); };
    operations.copyCurrentStackItem = [this] { pasteStackDelivery_.copyCurrent(); };
    operations.pasteNextShortcutDescription = [this] { return preferences_.pasteNextShortcut.get().displayString(); };
    operations.isAccessibilityTrusted = [this] { return accessibility_.isTrusted(); };
    operations.requestAccessibility = [this] { accessibility_.requestAccess(); };
    return operations;
}

void AppRuntime::toggleLauncherPanel() {
    launcherPanel_.isVisible() ? launcherPanel_.hide() : showLauncher();
}

void AppRuntime::showLauncher(LauncherScope scope, bool openPasteStack) {
    storage_.ask([](ClipboardHistory& history) { return history.search({}, LauncherViewModel::searchLimit); },
                 [=, this](Clips newest) {
                     launcherPanel_.show(std::move(newest), isCapturePaused_);
                     if (scope == LauncherScope::keepers) launcherViewModel_.setScope(scope);
                     if (openPasteStack && !launcherViewModel_.isPasteStackPresented()) {
                         launcherViewModel_.togglePasteStackPanel();
                     }
                 });
    collectDiagnostics();
}

// An open launcher stays open, and only lends the focus to the window it was opened over.
void AppRuntime::pasteNextFromStack(std::optional<WindowHandle> target) {
    if (const auto earlier = launcherPanel_.lendFocus()) target = earlier;
    if (!target) target = focus_.pasteTarget();
    pasteStackDelivery_.pasteNext(target, [this] { launcherPanel_.reclaimFocus(); });
}

}  // namespace vorrel
