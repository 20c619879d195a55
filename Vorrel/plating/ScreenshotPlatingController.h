#pragma once

#include <QObject>

#include <functional>
#include <optional>

#include "Vorrel/plating/PlateStyle.h"
#include "Vorrel/plating/SelectionOverlayController.h"
#include "Vorrel/support/Hop.h"
#include "base/Files.h"
#include "platform/x11/Pasteboard.h"

namespace vorrel {

/// `style`, made a little rounder than the shot's own corners if need be, to hide what was behind them.
PlateStyle fittedToCorners(PlateStyle style, const QImage& shot);

/// Makes every plated screenshot and puts it on the clipboard as PNG and TIFF, where the history takes it for a copy
/// like any other. Each operation answers whether it did; if not, the clipboard is as it was. A picked window
/// is never smart-cropped: that would take its title bar for a border.
/// Use it on the main thread; the pixels are worked on elsewhere.
class ScreenshotPlatingController : public QObject {
public:
    enum class CaptureMode { window, area };
    /// How a capture that the user picks ends.
    enum class Outcome { plated, failed, cancelled };

    /// Writes one screenshot to a new file and answers what it shows, as the user may switch modes; nothing if the
    /// user picked nothing.
    using CaptureToFile = std::function<void(const Path&, CaptureMode, Reply<std::optional<CaptureMode>>)>;

    /// `pasteboard` must outlive the controller. Without `captureToFile` the user picks the screenshot.
    explicit ScreenshotPlatingController(Pasteboard& pasteboard, CaptureToFile captureToFile = {});

    /// Plates the contents of an image file.
    void plate(Bytes file, const PlateStyle& style, bool smartCrop, Reply<bool> reply);

    /// Takes a screenshot into `file`, plates it, and removes the file whatever happens.
    void captureAndPlate(const Path& file, CaptureMode mode, const PlateStyle& style, bool smartCrop,
                         Reply<Outcome> reply);

    /// A new name for `captureAndPlate`. Throws std::system_error.
    static Path temporaryFile();

    /// Plates what the user picks in the precision overlay.
    void beginPlatingSelection(const PlateStyle& style, bool smartCrop, Reply<Outcome> reply);

    SelectionOverlayController& overlay() { return overlay_; }

private:
    void pickToFile(const Path& file, CaptureMode mode, Reply<std::optional<CaptureMode>> reply);
    void handlePrecisionSelection(const PrecisionSelection& selection, std::shared_ptr<const FrozenDesktop> desktop,
                                  const PlateStyle& style, bool smartCrop, Reply<Outcome> reply);

    Pasteboard& pasteboard_;
    CaptureToFile captureToFile_;
    SelectionOverlayController overlay_;
    SerialQueue queue_{"plating"};
};

}  // namespace vorrel
