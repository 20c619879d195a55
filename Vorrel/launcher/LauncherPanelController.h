#pragma once

#include <QDeadlineTimer>
#include <QPropertyAnimation>
#include <QTimer>

#include "VerazAda/model/ClipboardItem.h"
#include "Vorrel/launcher/ClipboardLauncherPanel.h"
#include "Vorrel/services/PasteResult.h"
#include "Vorrel/support/Hop.h"
#include "Vorrel/ui/Accessibility.h"
#include "platform/x11/WindowFocus.h"

namespace vorrel {

/// Fixed values in place of the screen's and the desktop's, for the scripted launch modes.
struct LauncherPanelOverrides {
    std::optional<int> maximumAvailableWidth;
    std::optional<bool> reduceMotion;
};

/// Shows the launcher on the pointer's screen, sized to its content and with the keyboard focus; hides it when the
/// focus goes elsewhere; and after a paste hands the focus back and has the keystroke sent. Main thread only.
class LauncherPanelController : public QObject {
public:
    /// Presses the paste keys in a window, or without one in the frontmost.
    using PasteKeystrokeDelivery = std::function<void(std::optional<WindowHandle>, Reply<PasteDeliveryResult>)>;

    /// The time that the earlier window gets to put its caret back before the keystroke.
    static constexpr std::chrono::milliseconds pasteDelay{120};

    /// What is passed by reference must outlive the controller.
    LauncherPanelController(LauncherViewModel& viewModel, Workspace& workspace, WindowFocus& focus,
                            PasteKeystrokeDelivery deliverPasteKeystroke, LauncherPanelOverrides overrides = {});

    /// Opens the launcher afresh on `items`, the newest clips.
    void show(Clips items, bool isCapturePaused);
    void hide();
    bool isVisible() const { return panel_.isVisible(); }
    QWidget& window() { return panel_; }

    /// For pasting while the launcher stays open: it answers the window that was active before the launcher, and until
    /// `reclaimFocus` losing the focus doesn't close the launcher.
    std::optional<WindowHandle> lendFocus();
    void reclaimFocus();

private:
    void prewarm();
    void present();
    void follow();
    QSize contentSize() const;

    void takeFocus();
    void checkFocus();
    bool hasFocus(const QWidget& window) const;
    void presentToAssistiveTechnology();

    void returnFocusAndPaste();
    void handlePasteDelivery(PasteDeliveryResult result);

    LauncherViewModel& viewModel_;
    Workspace& workspace_;
    WindowFocus& focus_;
    const PasteKeystrokeDelivery deliverPasteKeystroke_;
    const LauncherPanelOverrides overrides_;

    ClipboardLauncherPanel panel_;
    QPropertyAnimation resizing_{&panel_, "geometry"};
    /// Of the screen that the panel opened on.
    QRect workArea_;
    /// Where the panel is, or will be once it has finished resizing.
    QRect frame_;

    std::optional<WindowHandle> priorWindow_;
    /// Runs while the panel is shown and Qt doesn't see the focus in it.
    QTimer focusWatch_;
    /// Runs from asking for the focus until it has come; not having it is no loss yet.
    QDeadlineTimer focusWait_;
    bool isFocusLent_ = false;
    bool hadSheet_ = false;
    /// From asking for the focus until it has come, what the launcher says waits for the reader to name the window.
    std::optional<ui::AnnouncementHold> announcementHold_;
};

}  // namespace vorrel
