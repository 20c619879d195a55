// Works Vorrel on a private desktop as a user would, says what happened, and saves a picture of the launcher.

#include <stdlib.h>

#include <iostream>
#include <thread>

#include "base/Strings.h"
#include "platform/imaging/Imaging.h"
#include "platform/x11/ScreenCamera.h"
#include "tests/support/application/ApplicationRig.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;

const std::vector<std::string> lines{"Meet at the harbour at half past six", "https://example.com/tides?port=bergen",
                                     R"({"crew": 4, "boat": "Vega"})"};

void copyLines(ApplicationRig& rig) {
    const Path file = rig.desktop.home() / "notes.txt";
    writeFileAtomically(file, join(lines, "\n") + "\n");
    rig.edit(file);
    for (const std::string& line : lines) {
        rig.capture([&] { rig.desktop.press("shift+End ctrl+c Home Down"); });
        std::cout << "Copied in a text editor:  " << line << '\n';
    }
    rig.capture([&] { rig.desktop.copy(samplePng({640, 400}), "image/png"); });
    std::cout << "Copied with xclip:        an image\n";
}

/// Once the screen has come to rest.
Bytes screenshot() {
    const ScreenCamera camera;
    Bytes picture;
    waitOrThrow("the screen to settle", [&] {
        std::this_thread::sleep_for(200ms);
        return std::exchange(picture, encodePng(camera.grabScreen().value())) == picture;
    });
    return picture;
}

void pasteIntoNewFile(ApplicationRig& rig, const std::string& search, const std::string& expected) {
    const Path file = rig.desktop.home() / "message.txt";
    rig.edit(file);
    rig.recall(search);
    const Bytes saved = rig.saveChanges(file);
    std::cout << "In a second editor, pressed Super+Shift+C, typed \"" << search << "\" and pressed Enter.\n"
              << "The editor saved:         " << saved << '\n';
    if (saved != expected) throw std::runtime_error("that is not the clip that was searched for");
}

void demonstrate(const Path& picture) {
    std::cout << "There is no display, so Vorrel runs on a private virtual desktop, with a history of its own.\n\n";
    ApplicationRig rig({.tray = true});
    rig.start();
    copyLines(rig);
    std::cout << "Vorrel's history holds " << rig.storedTexts().size() << " clips.\n\n";

    rig.openLauncher();
    writeFileAtomically(picture, screenshot());
    rig.desktop.press("Escape");

    pasteIntoNewFile(rig, "harbour", lines.front());
    if (rig.quit() != 0) throw std::runtime_error("Vorrel did not end cleanly: " + rig.program().errors());
    std::cout << "\nScreenshot: " << picture.string() << '\n';
}

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) try {
    if (argc != 2) throw std::runtime_error("usage: vorrel_demo SCREENSHOT.png");
    vorrel::demonstrate(argv[1]);
} catch (const std::exception& error) {
    std::cerr << "The demonstration failed: " << error.what() << '\n';
    return EXIT_FAILURE;
}
