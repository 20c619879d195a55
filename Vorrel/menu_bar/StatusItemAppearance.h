#pragma once

#include <QIcon>
#include <QString>

namespace vorrel {

enum class StatusItemState { capturing, paused, shortcutUnavailable };

/// A symbol on a tile of its own, since a tray doesn't tell whether it is light or dark.
QIcon statusItemIcon(StatusItemState state);
QString statusItemToolTip(StatusItemState state);

}  // namespace vorrel
