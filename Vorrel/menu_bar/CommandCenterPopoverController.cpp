#include "Vorrel/menu_bar/CommandCenterPopoverController.h"

#include <QBoxLayout>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include "Vorrel/menu_bar/CommandCenterView.h"
#include "Vorrel/menu_bar/CommandCenterViewModel.h"
#include "Vorrel/menu_bar/PopoverFrame.h"
#include "Vorrel/ui/Layout.h"
#include "Vorrel/ui/Placement.h"
#include "platform/x11/WindowFocus.h"

namespace vorrel {
namespace {

constexpr std::chrono::milliseconds focusWatchInterval{100};
/// A tray that takes the focus on a press reports the click only on the release.
constexpr std::chrono::milliseconds clickDuration{300};

}  // namespace

CommandCenterPopoverController::CommandCenterPopoverController(CommandCenterViewModel& model, WindowFocus& focus)
    : model_(model), focus_(focus) {
    focusWatch_.setInterval(focusWatchInterval);
    connect(&focusWatch_, &QTimer::timeout, this, &CommandCenterPopoverController::checkFocus);
}

CommandCenterPopoverController::~CommandCenterPopoverController() {
    if (popover_) popover_->windowHandle()->removeEventFilter(this);
}

// Not a Qt::Popup: that would hold the keyboard, and the shortcuts that the tiles name would be dead while they show.
void CommandCenterPopoverController::build() {
    popover_ = std::make_unique<ui::FloatingSurface>(Qt::Tool | Qt::WindowStaysOnTopHint);
    popover_->setWindowTitle("Vorrel Command Center");
    // Its notices can make it taller than a small screen; then it scrolls.
    scroller_ = new QScrollArea;
    scroller_->setWidget(new CommandCenterView(model_));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setFocusPolicy(Qt::NoFocus);
    for (QWidget* ground : {scroller_->viewport(), scroller_->widget()}) ground->setAutoFillBackground(false);
    popover_->setLayout(ui::column(0, {scroller_}));
    popover_->winId();
    popover_->windowHandle()->installEventFilter(this);
    connect(&model_, &CommandCenterViewModel::changed, this, &CommandCenterPopoverController::place);
}

void CommandCenterPopoverController::toggle(const QRect& anchor) {
    if (isShown()) return dismiss();
    if (!reopening_.hasExpired()) return;
    if (!popover_) build();
    priorWindow_ = focus_.pasteTarget();
    anchor_ = anchor.isEmpty() ? QRect(QCursor::pos(), QSize(1, 1)) : anchor;
    model_.refresh();
    place();
    // No control has the keys until Tab asks for one.
    popover_->setFocus();
    popover_->show();
}

bool CommandCenterPopoverController::isShown() const {
    return popover_ && popover_->isVisible();
}

std::optional<WindowHandle> CommandCenterPopoverController::close() {
    if (!isShown()) return std::nullopt;
    if (priorWindow_) focus_.activate(*priorWindow_);
    dismiss();
    return priorWindow_;
}

void CommandCenterPopoverController::update() {
    if (isShown()) model_.publish();
}

void CommandCenterPopoverController::place() {
    const QRect workArea = ui::workAreaAt(anchor_.center());
    QSize size = scroller_->widget()->size();
    const int room = popoverRoom(workArea).height();
    const bool scrolls = size.height() > room;
    // The scroll bar keeps clear of the rounded corners and the outline.
    const QMargins barRoom(0, ui::FloatingSurface::radius, 3, ui::FloatingSurface::radius);
    popover_->layout()->setContentsMargins(scrolls ? barRoom : QMargins());
    if (scrolls) {
        size = {size.width() + scroller_->verticalScrollBar()->sizeHint().width() + barRoom.right(), room};
    }
    popover_->setFixedSize(size);
    popover_->move(popoverFrame(size, anchor_, workArea).topLeft());
}

// With the pointer grabbed we hear of a click on the bare desktop or a panel, which moves no focus; and the icon
// doesn't, so that click can't open the popover again.
void CommandCenterPopoverController::takeInput() {
    focus_.activate(WindowHandle(popover_->winId()));
    popover_->windowHandle()->setMouseGrabEnabled(true);
    focusWatch_.start();
}

// The server is asked, because Qt takes every global shortcut's grab for a loss of focus.
void CommandCenterPopoverController::checkFocus() {
    if (focus_.hasFocus(WindowHandle(popover_->winId()))) {
        hadFocus_ = true;
    } else if (hadFocus_) {
        dismiss();
        reopening_.setRemainingTime(clickDuration);
    }
}

bool CommandCenterPopoverController::eventFilter(QObject*, QEvent* event) {
    if (!isShown()) return false;
    switch (event->type()) {
    case QEvent::Expose:
        if (popover_->windowHandle()->isExposed() && !focusWatch_.isActive()) takeInput();
        return false;
    case QEvent::FocusIn: hadFocus_ = focusWatch_.isActive(); return false;
    case QEvent::MouseButtonPress: {
        const auto& click = static_cast<QMouseEvent&>(*event);
        if (popover_->rect().contains(click.position().toPoint())) return false;
        dismissFor(click);
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent&>(*event).key() != Qt::Key_Escape) return false;
        dismiss();
        return true;
    case QEvent::Close:
        // Qt would destroy the native window, and this filter with it.
        event->ignore();
        dismiss();
        return true;
    default: return false;
    }
}

void CommandCenterPopoverController::dismissFor(const QMouseEvent& click) {
    dismiss();
    const bool asksForMenu = click.button() == Qt::RightButton || click.modifiers().testFlag(Qt::ControlModifier);
    if (asksForMenu && anchor_.contains(click.globalPosition().toPoint())) emit menuRequested();
}

void CommandCenterPopoverController::dismiss() {
    focusWatch_.stop();
    hadFocus_ = false;
    popover_->windowHandle()->setMouseGrabEnabled(false);
    popover_->hide();
}

}  // namespace vorrel
