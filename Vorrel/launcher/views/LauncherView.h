#pragma once

#include <QWidget>

namespace vorrel {

class LauncherViewModel;

/// All that the launcher's panel shows. It paints no background: put it in a `ui::FloatingSurface`. It lays itself out
/// to whatever size it is given, and opens its sheets, menus and preview as windows of their own whose parent it is.
class LauncherView : public QWidget {
public:
    explicit LauncherView(LauncherViewModel& viewModel, QWidget* parent = nullptr);

    /// Always the same field; any other that has the focus is an ordinary text field.
    QWidget* searchField() const;
};

}  // namespace vorrel
