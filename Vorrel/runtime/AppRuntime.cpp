#include "Vorrel/runtime/AppRuntime.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "Vorrel/support/RuntimeLog.h"
#include "Vorrel/ui/KeyNames.h"
#include "platform/system/Places.h"

namespace vorrel {

AppRuntime::AppRuntime()
    : preferences_(places::configHome()),
      accessibility_([this] { return keyboard_.isAvailable(); }),
      storage_(preferences_.retentionPolicy()),
      capture_(pasteboard_, workspace_, ownWriteRegistry_, storage_.history(), storage_.queue(), policy_,
               captureObservers()),
      pasteService_({pasteboard_, ownWriteRegistry_}, PasteKeystroke::system(workspace_, focus_, keyboard_, grabs_),
                    storage_.pasteProviders()),
      launcherViewModel_({}, launcherOperations(), pasteStackController_, contextPackController_),
      launcherPanel_(launcherViewModel_, workspace_, focus_,
                     std::bind_front(&PasteService::deliverDeferredPaste, &pasteService_)) {
    bindPreferences();
    bindMenuBar();
    connect(&hotkeys_, &GlobalHotkeyService::pressed, this, &AppRuntime::perform);
    connect(&accessibility_, &AccessibilityPermissionService::granted, this, &AppRuntime::accessibilityGranted);
}

AppRuntime::~AppRuntime() {
    qApp->removeEventFilter(this);
    hotkeys_.stop();
    capture_.monitor().stop();
}

void AppRuntime::start() {
    maintainHistory([](const ApplicationDiagnosticsSnapshot& snapshot) {
        qCInfo(runtimeLog).nospace() << "Restored " << snapshot.clipboard.itemCount
                                     << " clips from the history database";
    });
    applyCapturePause();
    hotkeys_.start();
    startMenuBar();
    if (!preferences_.onboardingCompleted.get()) QTimer::singleShot(0, this, [this] { showOnboarding(false); });
    qApp->installEventFilter(this);
}

void AppRuntime::handleReopen() {
    preferences_.menuBarIconHidden.get() ? openSettings() : showLauncher();
}

void AppRuntime::bindPreferences() {
    const auto applyExclusions = [this](const std::vector<std::string>& identifiers) {
        exclusions_->update({identifiers.begin(), identifiers.end()});
    };
    applyExclusions(preferences_.excludedBundleIdentifiers.get());
    preferences_.excludedBundleIdentifiers.onChange(this, applyExclusions);

    for (const auto* limit :
         {&preferences_.historyLimit, &preferences_.retentionDays, &preferences_.imageStorageLimitMB}) {
        connect(limit, &Observable::changed, this, [this] { maintainHistory(); });
    }
}

void AppRuntime::perform(HotkeyRole role) {
    switch (role) {
    case HotkeyRole::openHistory: return toggleLauncherPanel();
    case HotkeyRole::pauseCapture: return toggleCapturePause();
    case HotkeyRole::pasteNext: return pasteNextFromStack();
    case HotkeyRole::capturePlate: return captureAndPlate(CaptureMode::window);
    case HotkeyRole::capturePlateArea: return captureAndPlate(CaptureMode::area);
    }
}

// The settings command works in all of our windows. It looks only at keys that their controls have passed on, so that
// a shortcut recorder can still have it.
bool AppRuntime::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    if (!static_cast<QWidget*>(watched)->isWindow()) return false;
    if (static_cast<QKeyEvent*>(event)->keyCombination() != (KeyNames::command | Qt::Key_Comma)) return false;
    event->accept();
    openSettings();
    return true;
}

}  // namespace vorrel
