// Hosts a plating controller on a real display. Each line of input starts a capture: "window", "area" or "precision",
// then optionally "crop" and a file to use. It prints "showing" when the overlay is up, and "plated", "failed" or
// "cancelled".

#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <iostream>
#include <utility>

#include "Vorrel/plating/ScreenshotPlatingController.h"
#include "base/Ranges.h"
#include "base/Strings.h"

using namespace vorrel;

namespace {

/// Shows the screenshot as it is, on green where it is transparent.
const PlateStyle bare{.backdrop = PlateColor::hex(0x00FF00),
                      .paddingFraction = 0,
                      .cornerRadiusFraction = 0,
                      .shadowOpacity = 0,
                      .scale = 1};

void run(ScreenshotPlatingController& controller, std::string_view line) {
    using enum ScreenshotPlatingController::CaptureMode;
    const auto words = split(line, ' ');
    const bool smartCrop = contains(words, "crop");
    const auto report = [](ScreenshotPlatingController::Outcome outcome) {
        using enum ScreenshotPlatingController::Outcome;
        std::cout << (outcome == plated ? "plated" : outcome == failed ? "failed" : "cancelled") << std::endl;
    };
    if (words.front() == "precision") return controller.beginPlatingSelection(bare, smartCrop, report);
    const Path file = words.back().starts_with('/') ? words.back() : ScreenshotPlatingController::temporaryFile();
    controller.captureAndPlate(file, words.front() == "window" ? window : area, bare, smartCrop, report);
}

}  // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Pasteboard pasteboard;
    ScreenshotPlatingController controller(pasteboard);

    const QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        std::getline(std::cin, line) ? run(controller, line) : QApplication::quit();
    });

    QTimer watch;
    watch.callOnTimeout([&controller, wasShowing = false]() mutable {
        const bool isShowing = controller.overlay().isShowing();
        if (!std::exchange(wasShowing, isShowing) && isShowing) std::cout << "showing" << std::endl;
    });
    watch.start(5);
    return QApplication::exec();
}
