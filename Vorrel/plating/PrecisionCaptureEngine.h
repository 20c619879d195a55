#pragma once

#include <QImage>

#include "Vorrel/plating/DisplayLayout.h"
#include "platform/x11/ScreenCamera.h"

// Stills of the screen at its native density, without the pointer. Failures are thrown as Error<CaptureError>.
namespace vorrel::PrecisionCaptureEngine {

enum class CaptureError {
    /// There is no X server that we may read.
    permissionDenied,
    /// The rectangle is on no display.
    displayNotFound,
    /// Less than 4 × 4 points of it are, or the server gave no pixels.
    captureFailed,
};

/// Whether the session is one whose screen can be read. X11 has no permission to ask for.
bool isScreenCaptureAllowed();

/// The whole screen as it is now. Not on the main thread.
QImage grabScreen(const ScreenCamera& camera);

/// The part of `rect`, in global points, on the display that shows most of it, cut from a picture of the whole screen.
QImage capture(const QRectF& rect, const DisplayLayout& layout, const QImage& screen);

/// The same from the screen as it is now. Not on the main thread.
QImage capture(const QRectF& rect, const DisplayLayout& layout);

}  // namespace vorrel::PrecisionCaptureEngine
