#include "Vorrel/launcher/views/ClipDisplay.h"

#include "Vorrel/launcher/model/LauncherFilters.h"
#include "Vorrel/support/QtText.h"

namespace vorrel {

ui::Symbol kindSymbol(ClipboardItemKind kind) {
    switch (kind) {
    case ClipboardItemKind::text: break;
    case ClipboardItemKind::url: return "link";
    case ClipboardItemKind::color: return "paintpalette.fill";
    case ClipboardItemKind::json: return "curlybraces";
    case ClipboardItemKind::code: return "chevron.left.forwardslash.chevron.right";
    case ClipboardItemKind::image: return "photo";
    case ClipboardItemKind::graphic: return "doc.richtext";
    case ClipboardItemKind::file: return "folder";
    }
    return "doc.text";
}

QString kindTitle(ClipboardItemKind kind) {
    return toQString(title(kind));
}

QString clipTitle(const ClipboardItem& item) {
    return toQString(item.keeperName.value_or(item.preview));
}

QString sourceName(const ClipboardItem& item) {
    return toQString(item.sourceDisplayName().value_or("Unknown app"));
}

ByteView thumbnailOf(const ClipboardItem& item) {
    if (item.image) return item.image->thumbnailPNG;
    return item.richObject ? ByteView(item.richObject->thumbnailPNG) : ByteView();
}

QImage decodeThumbnail(const ClipboardItem& item) {
    return QImage::fromData(QByteArrayView(thumbnailOf(item)), "PNG");
}

RowInks::RowInks(bool isSelected)
    : background(isSelected ? Tint(Ink::selection) : VorrelTheme::clear),
      primary(isSelected ? Ink::onSelection : Ink::primary),
      secondary(isSelected ? primary.opacity(0.75F) : Ink::secondary),
      tertiary(isSelected ? secondary : Ink::tertiary) {}

QRect paintRowBackground(const ui::Canvas& canvas, const QRect& frame, const RowInks& inks) {
    canvas.box(frame, 6, inks.background);
    return frame.adjusted(10, 0, -10, 0);
}

void paintRowTexts(const ui::Canvas& canvas, const QRect& frame, const QString& title, const QString& subtitle,
                   const RowInks& inks) {
    if (subtitle.isEmpty()) return canvas.text(frame, title, ui::body.verbatim(), inks.primary);
    const QRect lines = ui::centered({frame.width(), 32}, frame);
    canvas.text(lines.adjusted(0, 0, 0, -14), title, ui::body.verbatim(), inks.primary);
    canvas.text(lines.adjusted(0, 17, 0, 0), subtitle, ui::caption.verbatim(), inks.secondary);
}

}  // namespace vorrel
