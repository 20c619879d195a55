#include "Vorrel/launcher/ClipboardLauncherPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QWindow>

#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/launcher/views/LauncherView.h"
#include "Vorrel/ui/Button.h"

namespace vorrel {

ClipboardLauncherPanel::ClipboardLauncherPanel(LauncherViewModel& viewModel)
    : FloatingSurface(Qt::Tool | Qt::WindowStaysOnTopHint),
      viewModel_(viewModel),
      view_(new LauncherView(viewModel, this)) {
    setWindowTitle("Vorrel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(view_);
}

void ClipboardLauncherPanel::showEvent(QShowEvent* event) {
    FloatingSurface::showEvent(event);
    if (event->spontaneous()) return;
    awaitsMapping_ = true;
    qApp->installEventFilter(this);
}

void ClipboardLauncherPanel::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) qApp->removeEventFilter(this);
}

void ClipboardLauncherPanel::closeEvent(QCloseEvent* event) {
    // Qt would destroy the native window, which the next opening would have to make again.
    event->ignore();
    viewModel_.closePanel();
}

bool ClipboardLauncherPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        if (std::exchange(awaitsMapping_, false)) emit mapped();
    }
    // An event that the focused control ignores passes through here again for each of its ancestors.
    return watched == (focusWidget() ? focusWidget() : this) && filterInput(*event);
}

bool ClipboardLauncherPanel::filterInput(QEvent& event) {
    switch (event.type()) {
    case QEvent::InputMethod: isComposing_ = !static_cast<QInputMethodEvent&>(event).preeditString().isEmpty(); break;
    case QEvent::FocusIn: isComposing_ = false; break;
    case QEvent::KeyPress:
        return !isComposing_ && !viewModel_.isSheetPresented() &&
               handleLauncherKey(viewModel_, static_cast<QKeyEvent&>(event), focusKind());
    default: break;
    }
    return false;
}

LauncherFocus ClipboardLauncherPanel::focusKind() const {
    const QWidget* focused = focusWidget();
    if (focused == view_->searchField()) return LauncherFocus::searchField;
    if (focused && focused == view_->openDrawerButton()) return LauncherFocus::drawerButton;
    if (qobject_cast<const QLineEdit*>(focused)) return LauncherFocus::textField;
    if (const auto* button = dynamic_cast<const ui::Button*>(focused); button && button->opensMenu())
        return LauncherFocus::menuButton;
    return qobject_cast<const QAbstractButton*>(focused) ? LauncherFocus::button : LauncherFocus::other;
}

}  // namespace vorrel
