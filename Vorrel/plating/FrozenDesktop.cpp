#include "Vorrel/plating/FrozenDesktop.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <utility>

#include "Vorrel/plating/PrecisionCaptureEngine.h"
#include "Vorrel/plating/Rectangles.h"
#include "Vorrel/support/QtBitmap.h"

namespace vorrel {
namespace {

/// `picture`, which shows `bounds`, made transparent outside `shape`.
QImage cutToShape(const QImage& picture, const QRect& bounds, const std::vector<PixelRect>& shape) {
    QRegion inside;
    for (const PixelRect& piece : shape) inside += toQRect(piece);
    if ((QRegion(bounds) - inside).isEmpty()) return picture;

    QImage cut(picture.size(), QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    QPainter painter(&cut);
    painter.setClipRegion(inside.translated(-bounds.topLeft()));
    painter.drawImage(0, 0, picture);
    return cut;
}

QString spokenNameOf(const StackedWindow& window) {
    // Desktop entries are read at the first question.
    static ApplicationCatalog catalog;
    const auto identity = catalog.identify(window.application);
    const QString title = QString::fromStdString(window.title);
    QString application =
        QString::fromStdString(identity && !identity->name.empty() ? identity->name : window.application.className);
    if (title.isEmpty()) return application.isEmpty() ? QStringLiteral("Untitled window") : application;
    if (application.isEmpty() || title.contains(application, Qt::CaseInsensitive)) return title;
    return title + QStringLiteral(", ") + application;
}

}  // namespace

FrozenDesktop::FrozenDesktop(DisplayLayout layout)
    : layout_(std::move(layout)),
      screen_(PrecisionCaptureEngine::grabScreen(camera_)),
      stack_(camera_.windows()),
      windows_(ResolvedWindow::onScreenWindows(stack_, layout_.scale)) {
    names_.reserve(stack_.size());
    for (const StackedWindow& window : stack_) names_.push_back(spokenNameOf(window));
    // Their programs redraw while the user is choosing.
    for (const ResolvedWindow& window : windows_) {
        if (isPartlyHidden(window)) camera_.hold(stack_[window.zOrder]);
    }
}

QImage FrozenDesktop::pictureOf(const ResolvedWindow& window) const {
    const StackedWindow& stacked = stack_.at(window.zOrder);
    const QRect bounds = toQRect(stacked.bounds);
    if (const auto whole = isPartlyHidden(window) ? camera_.grabHeld(stacked) : std::nullopt) {
        return cutToShape(toQImage(*whole), bounds, stacked.shape);
    }
    const QRect visible = bounds & screen_.rect();
    return visible.isEmpty() ? QImage() : cutToShape(screen_.copy(visible), visible, stacked.shape);
}

bool FrozenDesktop::isPartlyHidden(const ResolvedWindow& window) const {
    const QRect bounds = toQRect(stack_[window.zOrder].bounds);
    const auto overlaps = [&](const StackedWindow& above) { return toQRect(above.bounds).intersects(bounds); };
    return !screen_.rect().contains(bounds) || std::any_of(stack_.begin(), stack_.begin() + window.zOrder, overlaps);
}

}  // namespace vorrel
