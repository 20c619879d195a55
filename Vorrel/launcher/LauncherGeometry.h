#pragma once

#include <QRect>

// How large the launcher's panel is, and where it goes.
namespace vorrel {

class LauncherViewModel;

/// The size that shows what the view model holds, up to a number of rows, where `availableWidth` may be used.
QSize launcherSize(const LauncherViewModel& viewModel, int availableWidth);

/// The width that the panel may use in the work area of a screen.
int availableLauncherWidth(const QRect& workArea);

/// Centred, with its top edge at the same height whatever its size. On a small screen it moves up, and then shrinks, as
/// far as it must to stay in the work area.
QRect launcherFrame(QSize size, const QRect& workArea);

}  // namespace vorrel
