#include <stdlib.h>
#include <sysexits.h>

#include <QApplication>

#include <iostream>

#include "Vorrel/launch_modes/LaunchModes.h"
#include "Vorrel/runtime/AppRuntime.h"
#include "Vorrel/runtime/TerminationSignals.h"
#include "Vorrel/services/SingleInstance.h"
#include "Vorrel/support/BuildInfo.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/support/RuntimeLog.h"
#include "Vorrel/ui/Theme.h"
#include "base/Ranges.h"
#include "platform/system/Places.h"
#include "platform/x11/Session.h"

namespace vorrel {
namespace {

class VorrelApp : public QApplication {
public:
    VorrelApp(int& argc, char** argv) : QApplication(argc, argv) {
        // The first is the class of our windows. Both must match the installed desktop entry.
        setApplicationName("Vorrel");
        setDesktopFileName("app.vorrel");
        setApplicationVersion(toQString(BuildInfo::version));
        setQuitOnLastWindowClosed(false);
        quitOnTerminationSignals();
    }
};

bool isHostedByTestRunner(const LaunchArguments& arguments) {
    return !arguments.has("-uiTesting") &&
           (qEnvironmentVariableIsSet("XCTestConfigurationFilePath") || qEnvironmentVariableIsSet("XCTestBundlePath"));
}

void requireX11Session() {
    switch (currentSessionKind()) {
    case SessionKind::x11: return;
    case SessionKind::wayland:
        throw std::runtime_error(
            "this is a Wayland session, in which no program may watch the clipboard or paste into others. Vorrel "
            "needs an X11 session: log out and choose one (often called Xorg) on the login screen.");
    case SessionKind::noDisplay:
        throw std::runtime_error(
            "there is no display. Vorrel needs an X11 session: start it from your desktop, or set DISPLAY to a "
            "running X server.");
    }
}

int runIdle(int& argc, char** argv) {
    const QCoreApplication application(argc, argv);
    quitOnTerminationSignals();
    qCInfo(runtimeLog, "Hosted by a test runner; starting nothing.");
    return QCoreApplication::exec();
}

int runMode(const LaunchMode& mode, const LaunchArguments& arguments, int& argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") requireX11Session();
    if (mode.prepare) mode.prepare();
    const VorrelApp application(argc, argv);
    const LaunchMode::Session session = mode.start(arguments, *arguments.operands(mode.flag, mode.operandCount));
    return QApplication::exec();
}

int runNormally(int& argc, char** argv) {
    requireX11Session();

    std::unique_ptr<SingleInstance> instance;
    try {
        instance = SingleInstance::claim(places::applicationSupport());
        if (!instance) return EXIT_SUCCESS;
    } catch (const Error<SingleInstanceError>&) {
        throw std::runtime_error("another Vorrel is running and does not answer. End it, then try again.");
    } catch (const std::system_error& error) {
        // The history can't be kept there either, but copying and pasting still work.
        qCCritical(runtimeLog, "The data folder is unusable: %s", error.what());
    }

    const VorrelApp application(argc, argv);
    VorrelTheme::install();
    AppRuntime runtime;
    runtime.start();
    if (instance) instance->onReopen([&runtime] { runtime.handleReopen(); });
    return QApplication::exec();
}

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) try {
    using namespace vorrel;

    const LaunchArguments arguments({argv, argv + argc});
    // Before anything needs a display.
    const LaunchArguments::Reading reading = readLaunchArguments(arguments);
    if (!reading.misuse.empty()) {
        std::cerr << "Vorrel: " << reading.misuse << "\n\n" << launchUsage();
        return EX_USAGE;
    }
    if (contains(reading.flags, "--help")) {
        std::cout << launchUsage();
        return EXIT_SUCCESS;
    }
    if (contains(reading.flags, "--version")) {
        std::cout << "Vorrel " << BuildInfo::version << '\n';
        return EXIT_SUCCESS;
    }
    if (isHostedByTestRunner(arguments)) return runIdle(argc, argv);
    if (const LaunchMode* mode = findLaunchMode(arguments)) return runMode(*mode, arguments, argc, argv);
    return runNormally(argc, argv);
} catch (const std::exception& error) {
    std::cerr << "Vorrel: " << error.what() << '\n';
    return EXIT_FAILURE;
}
