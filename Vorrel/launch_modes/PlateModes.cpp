#include "Vorrel/launch_modes/PlateModes.h"

#include <iostream>

#include "Vorrel/launch_modes/BackgroundProcess.h"
#include "Vorrel/launch_modes/ModeOutcome.h"
#include "Vorrel/launch_modes/PictureFolder.h"
#include "Vorrel/plating/BackdropPreset.h"
#include "Vorrel/plating/PlateRenderer.h"
#include "Vorrel/plating/ScreenshotPlatingController.h"
#include "Vorrel/support/QtBitmap.h"

namespace vorrel {
namespace {

Bytes readSource(const Path& source) try { return readFile(source); } catch (const std::system_error& error) {
    throw std::system_error(error.code(), "cannot read " + source.string());
}

QImage decodeSource(const Path& source) try {
    return toQImage(decodeImage(readSource(source), PlateRenderer::maxPixelCount));
} catch (const Error<ImagingError>& error) {
    throw std::runtime_error("cannot plate " + source.string() + ": " + error.what());
}

class ClipboardPlate : public QObject {
public:
    explicit ClipboardPlate(const Path& source) {
        controller_.plate(readSource(source), {}, false, [this, source](bool isPlated) {
            if (!isPlated) return failMode("cannot plate " + source.string());
            std::cerr << "A plate of " << source.string() << " is on the clipboard.\n";
            serveUntilReplaced();
        });
    }

private:
    void serveUntilReplaced() try {
        // Asking for the count takes in our own change, so the handler hears only of later ones.
        pasteboard_.changeCount();
        pasteboard_.setChangeHandler(onMainThread(this, [] { finishMode(); }));
        BackgroundProcess::detach();
    } catch (const std::system_error& error) {
        failMode(error.what());
    }

    Pasteboard pasteboard_;
    ScreenshotPlatingController controller_{pasteboard_};
};

}  // namespace

LaunchMode::Session renderPlates(const LaunchArguments&, const LaunchMode::Operands& operands) {
    const QImage shot = decodeSource(operands[0]);
    const PictureFolder folder(operands[1]);
    PlateStyle style = fittedToCorners({}, shot);
    for (const BackdropPreset& preset : BackdropPreset::builtIns()) {
        style.backdrop = preset.backdrop;
        const QImage plate = PlateRenderer::render(shot, style);
        if (plate.isNull()) throw std::runtime_error("cannot plate " + operands[0] + ": it is too large");
        folder.save("plate-" + preset.id, plate);
    }
    finishMode();
    return nullptr;
}

LaunchMode::Session plateToClipboard(const LaunchArguments&, const LaunchMode::Operands& operands) {
    return std::make_shared<ClipboardPlate>(operands.front());
}

}  // namespace vorrel
