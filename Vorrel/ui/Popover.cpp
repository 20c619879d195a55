#include "Vorrel/ui/Popover.h"

#include <QApplication>
#include <QScreen>

#include "Vorrel/ui/Layout.h"

namespace vorrel::ui {

Popover::Popover(QWidget* content, QWidget* parent, std::function<void()> dismiss)
    : FloatingSurface(Qt::ToolTip | Qt::WindowDoesNotAcceptFocus, parent, Ink::raised), dismiss_(std::move(dismiss)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setLayout(column(0, {content}));
    for (QWidget* child : findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
    qApp->installEventFilter(this);
}

void Popover::showBeside(const QRect& anchor) {
    constexpr int gap = 8;
    const QRect bounds = parentWidget()->screen()->availableGeometry().marginsRemoved(padding(gap, gap));
    const QRect owner = parentWidget()->window()->geometry();
    QRect frame({}, sizeHint());
    frame.moveCenter(anchor.center());
    frame.moveLeft(owner.right() + 1 + gap);
    if (frame.right() > bounds.right() && owner.left() - gap - frame.width() >= bounds.left()) {
        frame.moveRight(owner.left() - 1 - gap);
    }
    setGeometry(keptInside(frame, bounds));
    show();
}

bool Popover::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType() || !isVisible()) return false;
    // Not isAncestorOf(), which stops at windows: a menu of our content is ours too.
    const QObject* owner = watched;
    while (owner && owner != this) owner = owner->parent();
    if (!owner) dismiss_();
    return false;
}

}  // namespace vorrel::ui
