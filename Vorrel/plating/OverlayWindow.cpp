#include "Vorrel/plating/OverlayWindow.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "Vorrel/plating/Rectangles.h"
#include "Vorrel/ui/Fonts.h"

namespace vorrel {
namespace {

constexpr double outlineWidth = 2;

QFont labelFont() {
    return ui::font(ui::caption.semibold());
}

QString sizeText(const QRectF& rect) {
    return QStringLiteral("%1 × %2").arg(static_cast<int>(rect.width())).arg(static_cast<int>(rect.height()));
}

}  // namespace

OverlayWindow::OverlayWindow(QScreen& screen, std::shared_ptr<const FrozenDesktop> desktop, SelectionMode mode)
    : desktop_(std::move(desktop)), display_(desktop_->layout().boundsOf(screen)), mode_(mode) {
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowStaysOnTopHint |
             Qt::WindowDoesNotAcceptFocus);
    setTitle(QStringLiteral("Vorrel Selection"));
    setScreen(&screen);
    setGeometry(screen.geometry());
    setMode(mode);
}

void OverlayWindow::setMode(SelectionMode mode) {
    mode_ = mode;
    dragStart_.reset();
    chosen_.reset();
    setCursor(mode == SelectionMode::window ? Qt::PointingHandCursor : Qt::CrossCursor);
    track(pointer_);
}

void OverlayWindow::choose(const QRectF& rect) {
    chosen_ = rect;
    track(pointer_);
}

bool OverlayWindow::event(QEvent* event) {
    if (event->type() == QEvent::MouseMove) chosen_.reset();
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        track(toGlobalPoint(*static_cast<QSinglePointEvent*>(event)));
    } else if (event->type() == QEvent::Leave && !dragStart_) {
        track(std::nullopt);
    }
    return QRasterWindow::event(event);
}

void OverlayWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragStart_ = toGlobalPoint(*event);
    if (event->button() == Qt::RightButton) emit finished({});
}

void OverlayWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragStart_) return;
    const QPointF start = *std::exchange(dragStart_, std::nullopt);
    emit finished(PrecisionSelection::between(start, toGlobalPoint(*event), mode_, desktop_->windows()));
}

void OverlayWindow::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event->key(), event->modifiers(), event->isAutoRepeat());
}

void OverlayWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setTransform(globalToView());
    const auto drawDesktop = [&](const QRectF& rect) {
        painter.drawImage(rect, desktop_->screen(), scaled(rect, desktop_->layout().scale));
    };
    drawDesktop(display_);
    painter.fillRect(display_, QColor::fromRgbF(0, 0, 0, 0.22F));
    if (highlight_.width() <= 1) return;

    painter.fillRect(grown(highlight_, outlineWidth), QColor::fromRgbF(0.14F, 0.37F, 0.97F, 0.95F));
    if (highlight_.intersects(display_)) drawDesktop(highlight_ & display_);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, 0.72F));
    painter.drawRoundedRect(labelRect(), 5, 5);
    painter.setPen(Qt::white);
    painter.setFont(labelFont());
    painter.drawText(labelRect(), Qt::AlignCenter, sizeText(highlight_));
}

QTransform OverlayWindow::globalToView() const {
    const double factor = desktop_->layout().scale / devicePixelRatio();
    return QTransform::fromScale(factor, factor).translate(-display_.x(), -display_.y());
}

QPointF OverlayWindow::toGlobalPoint(const QSinglePointEvent& event) const {
    return globalToView().inverted().map(event.position());
}

void OverlayWindow::track(std::optional<QPointF> pointer) {
    pointer_ = pointer;
    const QRectF highlight = chosen_    ? *chosen_
                             : !pointer ? QRectF()
                             : dragStart_ && mode_ != SelectionMode::window
                                 ? QRectF(*dragStart_, *pointer).normalized()
                                 : PrecisionSelection::at(*pointer, mode_, desktop_->windows()).rect;
    if (highlight == highlight_) return;
    const auto repaintHighlight = [this] {
        update(globalToView().mapRect(grown(highlight_ | labelRect(), outlineWidth + 1)).toAlignedRect());
    };
    repaintHighlight();
    highlight_ = highlight;
    repaintHighlight();
}

/// Centred under the highlight, but always on the display.
QRectF OverlayWindow::labelRect() const {
    // Measured with zeros, so that the label keeps still while its digits change.
    QString zeros = sizeText(highlight_);
    std::ranges::replace_if(
        zeros, [](QChar character) { return character.isDigit(); }, u'0');
    const QSizeF size = QFontMetricsF(labelFont()).size(Qt::TextSingleLine, zeros) + QSizeF(14, 8);
    const QRectF room = grown(display_, -4);
    const double x =
        std::max(room.left(), std::min(highlight_.center().x() - size.width() / 2, room.right() - size.width()));
    return {QPointF(x, std::min(highlight_.bottom() + 6, room.bottom() - size.height())), size};
}

}  // namespace vorrel
