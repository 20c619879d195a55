#include "Vorrel/launcher/views/ClipRowView.h"

#include <QPixmapCache>

#include "VerazAda/text/RelativeTime.h"
#include "Vorrel/launcher/views/ClipDisplay.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/ApplicationIconCache.h"
#include "Vorrel/ui/KeyNames.h"

namespace vorrel {
namespace {

constexpr int spacing = 10;
constexpr int thumbnailSide = 26;
constexpr int iconSide = 18;

QString relativeTime(const ClipboardItem& item) {
    return toQString(text::relativeTime(item.createdAt, WallClock::now()));
}

/// The middle square of the clip's thumbnail at the size of a row's; null if there is none.
QPixmap squareThumbnail(const ClipboardItem& item, qreal pixelRatio) {
    if (thumbnailOf(item).empty()) return {};
    const int side = qRound(thumbnailSide * pixelRatio);
    const QString key = QString("thumbnail %1 %2").arg(toQString(item.id.toString())).arg(side);
    QPixmap square;
    if (QPixmapCache::find(key, &square)) return square;

    const QImage picture = decodeThumbnail(item);
    if (picture.isNull()) return {};
    const int shorter = std::min(picture.width(), picture.height());
    square = QPixmap::fromImage(picture.copy(ui::centered({shorter, shorter}, picture.rect()))
                                    .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPixmapCache::insert(key, square);
    return square;
}

void paintLeadingIcon(const ui::Canvas& canvas, const QRect& frame, const ClipboardItem& item, const RowInks& inks) {
    if (const QPixmap thumbnail = squareThumbnail(item, canvas.painter().device()->devicePixelRatio());
        !thumbnail.isNull()) {
        canvas.picture(frame, 4, thumbnail.toImage());
        canvas.box(frame, 4, VorrelTheme::clear, Ink::separator);
    } else if (const QIcon icon = ApplicationIconCache::shared().icon(item.sourceBundleIdentifier()); !icon.isNull()) {
        icon.paint(&canvas.painter(), frame);
    } else {
        canvas.symbol(frame, kindSymbol(item.kind), 14, inks.secondary);
    }
}

// These two cut what they paint off the right of `content`.
void paintPreviewHint(const ui::Canvas& canvas, QRect& content, const RowInks& inks) {
    static const QString word = "Preview";
    static const QString key = toQString(KeyNames::key(Qt::Key_Space)).toLower();
    constexpr ui::TextStyle keyStyle = ui::caption2.semibold();
    canvas.text(ui::takeRight(content, ui::textWidth(word, ui::caption), 5), word, ui::caption, inks.secondary);
    const QRect slot = ui::takeRight(content, ui::textWidth(key, keyStyle) + 10, spacing);
    const QRect cap = ui::centered({slot.width(), 16}, slot);
    canvas.box(cap, 4, Tint(Ink::onSelection).opacity(0.16F));
    canvas.text(cap.translated(0, -1), key, keyStyle, inks.primary, Qt::AlignHCenter);
}

void paintQuickPasteDigit(const ui::Canvas& canvas, QRect& content, int digit, const RowInks& inks) {
    static const int widest = ui::textWidth(toQString(KeyNames::commandShortcut("4")), ui::caption);
    canvas.text(ui::takeRight(content, widest, spacing), toQString(KeyNames::commandShortcut(std::to_string(digit))),
                ui::caption, inks.tertiary);
}

}  // namespace

void ClipRowView::paint(const ui::Canvas& canvas, const QRect& frame) const {
    const RowInks inks(isSelected);
    QRect content = paintRowBackground(canvas, frame, inks);

    // A thumbnail overhangs the column of the icons, so that the texts of all rows start level.
    const int side = item->image || !thumbnailOf(*item).empty() ? thumbnailSide : iconSide;
    paintLeadingIcon(canvas, ui::centered({side, side}, ui::takeLeft(content, iconSide, spacing)), *item, inks);

    if (showsPreviewHint) {
        paintPreviewHint(canvas, content, inks);
    } else if (quickPasteIndex) {
        paintQuickPasteDigit(canvas, content, *quickPasteIndex, inks);
    }
    if (item->isPinned)
        canvas.symbol(ui::takeRight(content, 12, spacing), "pin.fill", ui::caption2.size, inks.secondary);
    paintRowTexts(canvas, content.adjusted(0, 0, -8, 0), clipTitle(*item), secondaryText(), inks);
}

QString ClipRowView::secondaryText() const {
    static const QString separator = "  •  ";
    if (!showsSecondaryMetadata) return item->keeperName ? toQString(item->preview) : QString();
    if (item->keeperName) return toQString(item->preview) + separator + sourceName(*item);
    return sourceName(*item) + separator + relativeTime(*item);
}

QString ClipRowView::accessibilityText() const {
    QStringList parts{clipTitle(*item), kindTitle(item->kind), sourceName(*item), relativeTime(*item)};
    if (item->isPinned) parts << "Keeper";
    return parts.join(", ");
}

}  // namespace vorrel
