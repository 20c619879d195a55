#pragma once

#include <QDeadlineTimer>
#include <QRect>
#include <QTimer>

#include <memory>
#include <optional>

#include "platform/x11/WindowHandle.h"

class QMouseEvent;
class QScrollArea;
class QWidget;

namespace vorrel {

class CommandCenterViewModel;
class WindowFocus;

/// The window of the command center, built on first use. It takes the focus, and closes on losing it, on Escape and
/// on a click anywhere else. Main thread only.
class CommandCenterPopoverController : public QObject {
    Q_OBJECT

public:
    /// Both must outlive it.
    CommandCenterPopoverController(CommandCenterViewModel& model, WindowFocus& focus);
    ~CommandCenterPopoverController() override;

    /// Closes it, or refreshes the model and opens it beside `anchor`: the tray icon's place on the screen, or an empty
    /// rectangle if the tray doesn't tell.
    void toggle(const QRect& anchor);
    bool isShown() const;

    /// Closes it before an action, and gives the focus back to the window that the user was working in. Answers that
    /// window, as the target for a paste; nothing if there was none or the popover wasn't open.
    std::optional<WindowHandle> close();

    /// Has an open popover show the present state.
    void update();

signals:
    /// It has closed for a click on its anchor that asks for the menu.
    void menuRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void place();
    void takeInput();
    void checkFocus();
    void dismissFor(const QMouseEvent& click);
    void dismiss();

    CommandCenterViewModel& model_;
    WindowFocus& focus_;
    std::unique_ptr<QWidget> popover_;
    QScrollArea* scroller_ = nullptr;
    QRect anchor_;
    std::optional<WindowHandle> priorWindow_;
    QTimer focusWatch_;
    bool hadFocus_ = false;
    QDeadlineTimer reopening_;
};

}  // namespace vorrel
