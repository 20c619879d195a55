#pragma once

#include "Vorrel/launcher/model/LauncherKeys.h"
#include "Vorrel/ui/FloatingSurface.h"

namespace vorrel {

class LauncherView;

/// The launcher's window. It sees each key press before its focused control does, and turns it into a command if it
/// is one. Its sheets and menus keep their own keys.
class ClipboardLauncherPanel : public ui::FloatingSurface {
    Q_OBJECT

public:
    explicit ClipboardLauncherPanel(LauncherViewModel& viewModel);

    const LauncherView& view() const { return *view_; }

signals:
    /// The window has come on screen; only from then on can it be given the focus.
    void mapped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool filterInput(QEvent& event);
    LauncherFocus focusKind() const;

    LauncherViewModel& viewModel_;
    LauncherView* view_;
    bool awaitsMapping_ = false;
    /// Whether an input method has unconfirmed text in the focused field.
    bool isComposing_ = false;
};

}  // namespace vorrel
