#include "Vorrel/ui/Sheet.h"

#include <QKeyEvent>
#include <QScreen>

#include "Vorrel/ui/Card.h"
#include "Vorrel/ui/EnterKey.h"

namespace vorrel::ui {

Sheet::Sheet(QWidget* parent, std::function<void()> cancel)
    : FloatingSurface(Qt::Dialog | Qt::WindowStaysOnTopHint, parent, Ink::raised), cancel_(std::move(cancel)) {
    setWindowModality(Qt::WindowModal);
}

void Sheet::present() {
    QWidget* owner = parentWidget()->window();
    shade_ = new Card(nullptr, radius, Tint(VorrelTheme::ink).opacity(0.3F), VorrelTheme::clear);
    shade_->setParent(owner);
    shade_->setGeometry(owner->rect());
    shade_->show();

    const QRect bounds = owner->screen()->availableGeometry();
    resize(sizeHint().boundedTo(bounds.size()));
    const QRect frame({owner->geometry().x() + (owner->width() - width()) / 2, owner->geometry().y() + 48}, size());
    move(keptInside(frame, bounds).topLeft());
    show();
    activateWindow();
}

void Sheet::keyPressEvent(QKeyEvent* event) {
    // The key that opened the sheet may still be down, and must not answer it.
    if (event->isAutoRepeat()) return;
    if (event->key() == Qt::Key_Escape) cancel_();
    if (isEnter(*event)) confirm();
}

void Sheet::closeEvent(QCloseEvent* event) {
    event->ignore();
    cancel_();
}

void Sheet::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) delete shade_;
}

}  // namespace vorrel::ui
