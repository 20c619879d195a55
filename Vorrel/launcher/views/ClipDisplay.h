#pragma once

#include <QString>

#include "VerazAda/model/ClipboardItem.h"
#include "Vorrel/ui/Canvas.h"

// What every view of a clip says about it.
namespace vorrel {

ui::Symbol kindSymbol(ClipboardItemKind kind);
QString kindTitle(ClipboardItemKind kind);

/// The Keeper's name, else the preview.
QString clipTitle(const ClipboardItem& item);
QString sourceName(const ClipboardItem& item);

/// The PNG that shows an image or a graphic; empty for other clips, and where there is none.
ByteView thumbnailOf(const ClipboardItem& item);
/// A null image if it doesn't decode.
QImage decodeThumbnail(const ClipboardItem& item);

/// The colours of a row in one of the launcher's lists.
struct RowInks {
    explicit RowInks(bool isSelected);

    Tint background;
    Tint primary;
    Tint secondary;
    Tint tertiary;
};

/// Paints the ground of a row, and returns the part of it that takes content.
QRect paintRowBackground(const ui::Canvas& canvas, const QRect& frame, const RowInks& inks);

/// Paints a row's title, and its subtitle below if it has one.
void paintRowTexts(const ui::Canvas& canvas, const QRect& frame, const QString& title, const QString& subtitle,
                   const RowInks& inks);

}  // namespace vorrel
