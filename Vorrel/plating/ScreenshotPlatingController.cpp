#include "Vorrel/plating/ScreenshotPlatingController.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "Vorrel/plating/PlateRenderer.h"
#include "Vorrel/plating/PlatingLog.h"
#include "Vorrel/plating/PrecisionCaptureEngine.h"
#include "Vorrel/plating/SmartCropper.h"
#include "Vorrel/support/QtBitmap.h"
#include "base/ScopeExit.h"
#include "base/Uuid.h"
#include "capture_helper_protocol/RichObjectUTI.h"
#include "platform/system/Places.h"

namespace vorrel {
namespace {

using CaptureMode = ScreenshotPlatingController::CaptureMode;
using Outcome = ScreenshotPlatingController::Outcome;
using Kind = PrecisionSelection::Kind;

Outcome outcomeOf(bool plated) {
    return plated ? Outcome::plated : Outcome::failed;
}

/// Removes a file when the last step that might use it is done or dropped.
struct TemporaryFile {
    Path path;

    explicit TemporaryFile(Path file) : path(std::move(file)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() { remove(); }

    void remove() const { ::unlink(path.c_str()); }
};

/// Empty if it can't be read.
Bytes takeContents(const TemporaryFile& file) {
    const ScopeExit removal([&] { file.remove(); });
    try {
        return readFile(file.path);
    } catch (const std::exception&) {
        return {};
    }
}

bool writeToPasteboard(Pasteboard& pasteboard, Bytes png) {
    // Few programs ask for the TIFF, and it is many times the size.
    PasteboardRepresentation::Promise tiff = [png] { return encodeTiff(decodeImage(png)); };
    return pasteboard.write(
        {{std::string(RichObjectUTI::png), std::move(png)}, {std::string(RichObjectUTI::tiff), std::move(tiff)}});
}

bool plateImage(Pasteboard& pasteboard, QImage shot, const PlateStyle& style, bool smartCrop) {
    try {
        if (const auto content = smartCrop ? SmartCropper::contentRect(shot) : std::nullopt) shot = shot.copy(*content);
        return writeToPasteboard(pasteboard, encodePng(PlateRenderer::render(shot, fittedToCorners(style, shot))));
    } catch (const std::exception&) {
        qCCritical(platingLog, "Plating produced no image; leaving the clipboard unchanged.");
        return false;
    }
}

bool plateFile(Pasteboard& pasteboard, ByteView file, const PlateStyle& style, bool smartCrop) {
    QImage shot;
    try {
        shot = toQImage(decodeImage(file, PlateRenderer::largestShot(style)));
    } catch (const Error<ImagingError>& error) {
        if (error.code() == ImagingError::tooLarge) {
            qCCritical(platingLog, "Plating produced no image; leaving the clipboard unchanged.");
        } else {
            qCCritical(platingLog, "Capture bytes did not decode; leaving the clipboard unchanged.");
        }
        return false;
    } catch (const std::exception&) {
        qCCritical(platingLog, "Capture bytes did not decode; leaving the clipboard unchanged.");
        return false;
    }
    return plateImage(pasteboard, std::move(shot), style, smartCrop);
}

/// Leaves no file when the screenshot can't be saved.
CaptureMode savePick(const Path& file, const PrecisionSelection& pick, const FrozenDesktop& desktop) {
    try {
        writeNewFile(file, encodePng(pick.window ? desktop.pictureOf(*pick.window)
                                                 : PrecisionCaptureEngine::capture(pick.rect, desktop.layout(),
                                                                                   desktop.screen())));
    } catch (const std::exception& error) {
        qCCritical(platingLog, "The screenshot could not be saved: %s", error.what());
    }
    return pick.window ? CaptureMode::window : CaptureMode::area;
}

}  // namespace

PlateStyle fittedToCorners(PlateStyle style, const QImage& shot) {
    if (!PlateRenderer::hasTransparentCorners(shot)) {
        style.cornerRadiusFraction =
            std::max(style.cornerRadiusFraction, SmartCropper::estimateCornerRadiusFraction(shot) + 0.004);
    }
    return style;
}

ScreenshotPlatingController::ScreenshotPlatingController(Pasteboard& pasteboard, CaptureToFile captureToFile)
    : pasteboard_(pasteboard),
      captureToFile_(captureToFile ? std::move(captureToFile)
                                   : std::bind_front(&ScreenshotPlatingController::pickToFile, this)) {}

void ScreenshotPlatingController::plate(Bytes file, const PlateStyle& style, bool smartCrop, Reply<bool> reply) {
    auto work = [&pasteboard = pasteboard_, file = std::move(file), style, smartCrop] {
        return plateFile(pasteboard, file, style, smartCrop);
    };
    hop(queue_, this, std::move(work), std::move(reply));
}

void ScreenshotPlatingController::captureAndPlate(const Path& file, CaptureMode mode, const PlateStyle& style,
                                                  bool smartCrop, Reply<Outcome> reply) {
    auto work = [&pasteboard = pasteboard_, temporary = std::make_shared<TemporaryFile>(file), style,
                 smartCrop](std::optional<CaptureMode> captured) {
        const Bytes shot = takeContents(*temporary);
        if (!captured) return Outcome::cancelled;
        return outcomeOf(!shot.empty() &&
                         plateFile(pasteboard, shot, style, smartCrop && captured == CaptureMode::area));
    };
    captureToFile_(file, mode,
                   onMainThread(this, [this, work, reply = std::move(reply)](std::optional<CaptureMode> captured) {
                       hop(queue_, this, std::bind_front(work, captured), reply);
                   }));
}

Path ScreenshotPlatingController::temporaryFile() {
    return places::caches() / ("vorrel-shot-" + Uuid::random().toString() + ".png");
}

void ScreenshotPlatingController::beginPlatingSelection(const PlateStyle& style, bool smartCrop, Reply<Outcome> reply) {
    overlay_.begin(SelectionMode::precision,
                   [=, this, reply = std::move(reply)](const PrecisionSelection& selection, auto desktop) {
                       handlePrecisionSelection(selection, std::move(desktop), style, smartCrop, reply);
                   });
}

void ScreenshotPlatingController::pickToFile(const Path& file, CaptureMode mode,
                                             Reply<std::optional<CaptureMode>> reply) {
    overlay_.begin(mode == CaptureMode::window ? SelectionMode::window : SelectionMode::area,
                   [=, this](const PrecisionSelection& pick, auto desktop) {
                       // Without a picture of the screen nothing could be picked, and no file is written.
                       if (!desktop) return reply(mode);
                       if (pick.kind == Kind::cancelled) return reply(std::nullopt);
                       hop(
                           queue_, this, [=] { return std::optional(savePick(file, pick, *desktop)); }, reply);
                   });
}

void ScreenshotPlatingController::handlePrecisionSelection(const PrecisionSelection& selection,
                                                           std::shared_ptr<const FrozenDesktop> desktop,
                                                           const PlateStyle& style, bool smartCrop,
                                                           Reply<Outcome> reply) {
    if (!desktop) return reply(Outcome::failed);
    if (selection.kind == Kind::cancelled) return reply(Outcome::cancelled);
    const bool crop = smartCrop && selection.kind == Kind::area && !selection.snappedToWindow();
    auto work = [&pasteboard = pasteboard_, rect = selection.rect, desktop = std::move(desktop), style, crop] {
        try {
            return outcomeOf(plateImage(
                pasteboard, PrecisionCaptureEngine::capture(rect, desktop->layout(), desktop->screen()), style, crop));
        } catch (const Error<PrecisionCaptureEngine::CaptureError>& error) {
            qCCritical(platingLog, "Precision capture failed: %s", error.what());
            return Outcome::failed;
        }
    };
    hop(queue_, this, std::move(work), std::move(reply));
}

}  // namespace vorrel
