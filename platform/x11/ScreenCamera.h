#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/imaging/Bitmap.h"
#include "platform/system/ApplicationCatalog.h"
#include "platform/x11/DisplayError.h"

namespace vorrel {

namespace x11 {
class Connection;
}

/// In pixels from the top-left corner of the screen, which spans all displays.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

/// A window as it is stacked on the screen, with the frame that the window manager gave it.
struct StackedWindow {
    /// A hint is a tooltip, a notification or something being dragged.
    enum class Role { desktop, ordinary, panel, menu, hint };

    std::uint32_t number = 0;
    int ownerPID = 0;              ///< 0 when unknown.
    PixelRect bounds;              ///< Without its shadow.
    std::vector<PixelRect> shape;  ///< What it really covers.
    Role role = Role::ordinary;
    double opacity = 1;
    /// Outside text, either of them may be empty.
    std::string title;
    ApplicationHints application;
};

/// Takes pictures of the screen and its windows; the pointer is never in them. For any thread but the main one.
class ScreenCamera {
public:
    /// Throws Error<DisplayError>.
    ScreenCamera();
    ~ScreenCamera();

    /// All displays, opaque. Nothing if the server won't show them or they are not in true colour.
    std::optional<Bitmap> grabScreen() const;

    /// The mapped windows, front to back.
    std::vector<StackedWindow> windows() const;

    /// For as long as the camera lives, has the window draw its hidden parts too. Its program needs a moment for that.
    void hold(const StackedWindow& window) const;

    /// The bounds of a held window, whatever covers it. Nothing if it has closed or shrunk, or could not be held.
    std::optional<Bitmap> grabHeld(const StackedWindow& window) const;

private:
    std::unique_ptr<x11::Connection> connection_;
};

}  // namespace vorrel
