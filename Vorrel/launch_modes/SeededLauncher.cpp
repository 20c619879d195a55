#include "Vorrel/launch_modes/SeededLauncher.h"

#include "VerazAda/admission/CaptureAdmissionPolicy.h"
#include "VerazAda/history/ClipboardHistory.h"
#include "Vorrel/capture/PasteboardWriteRegistry.h"
#include "Vorrel/launcher/LauncherPanelController.h"
#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/services/HotkeyConfiguration.h"
#include "Vorrel/services/PasteService.h"
#include "platform/x11/HotkeyGrabs.h"
#include "platform/x11/SyntheticKeyboard.h"

namespace vorrel {
namespace {

constexpr int compactWidth = 375;

std::optional<Appearance> requestedAppearance(const LaunchArguments& arguments) {
    if (arguments.has("-uiTestingIncreasedContrast")) return Appearance::highContrastDark;
    if (arguments.has("-uiTestingLightAppearance")) return Appearance::light;
    if (arguments.has("-uiTestingDarkAppearance")) return Appearance::dark;
    return std::nullopt;
}

LauncherPanelOverrides requestedOverrides(const LaunchArguments& arguments) {
    LauncherPanelOverrides overrides;
    if (arguments.has("-uiTestingCompact")) overrides.maximumAvailableWidth = compactWidth;
    if (arguments.has("-uiTestingReduceMotion")) overrides.reduceMotion = true;
    return overrides;
}

class SeededLauncher {
public:
    SeededLauncher(const Clip& clip, const LaunchArguments& arguments)
        : viewModel_({clip}, operations(), pasteStack_, contextPack_),
          panel_(viewModel_, workspace_, focus_, std::bind_front(&PasteService::deliverDeferredPaste, &pasteService_),
                 requestedOverrides(arguments)) {
        historyQueue_.post([this, clip] { history_.add(clip); });
        if (arguments.has("-uiTestingPasteStack")) {
            pasteStack_.add(clip);
            if (const Clip second = makeSeedClip("Second queued clip")) pasteStack_.add(second);
        }
        QTimer::singleShot(0, &panel_, [this, clip] { panel_.show({clip}, false); });
    }

private:
    LauncherOperations operations() {
        LauncherOperations operations;
        operations.useHistory(history_, historyQueue_);
        operations.usePasteService(pasteService_);
        operations.pasteNextShortcutDescription = [] { return HotkeyConfiguration().pasteNext.displayString(); };
        return operations;
    }

    Workspace workspace_;
    WindowFocus focus_{workspace_};
    SyntheticKeyboard keyboard_;
    HotkeyGrabs hotkeys_;
    PasteboardWriteRegistry ownWrites_;
    Pasteboard pasteboard_;
    PasteService pasteService_{
        {pasteboard_, ownWrites_}, PasteKeystroke::system(workspace_, focus_, keyboard_, hotkeys_), {}};
    ClipboardHistory history_{LauncherViewModel::searchLimit};
    SerialQueue historyQueue_{"history"};
    PasteStackController pasteStack_{WallClock::now, std::nullopt};
    ContextPackController contextPack_;
    LauncherViewModel viewModel_;
    LauncherPanelController panel_;
};

}  // namespace

Clip makeSeedClip(std::string text) {
    const CaptureAdmissionPolicy& policy = CaptureAdmissionPolicy::standard();
    const auto approval = std::get<ApprovedCaptureMetadata>(policy.approveMetadata({}));
    const auto admission = policy.admitText(std::move(text), {}, {.approval = approval, .createdAt = WallClock::now()});
    const auto* admitted = std::get_if<AdmittedTextCapture>(&admission);
    return admitted ? share(admitted->item) : nullptr;
}

LaunchMode::Session runSeededLauncher(const LaunchArguments& arguments, const LaunchMode::Operands& operands) {
    Clip clip = makeSeedClip(operands.front());
    if (!clip) throw std::runtime_error("the text after -seedClip would not be kept as a clip");
    if (arguments.has("-seedKeeper")) clip = share(clip->asKeeper().settingKeeperOrder(0));
    VorrelTheme::install(requestedAppearance(arguments));
    return std::make_shared<SeededLauncher>(clip, arguments);
}

}  // namespace vorrel
