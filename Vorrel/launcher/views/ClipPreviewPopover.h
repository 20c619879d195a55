#pragma once

#include <QWidget>

#include "VerazAda/model/ClipboardItem.h"

namespace vorrel {

/// The whole of one clip, to read or look at, under a line on where and when it was copied. It paints no background.
class ClipPreviewPopover : public QWidget {
public:
    /// A picture is sized to suit `screen`.
    explicit ClipPreviewPopover(const ClipboardItem& item, const QScreen* screen = nullptr);

    static QSize preferredSize(const ClipboardItem& item, std::optional<int> screenHeight);
    static QString sizeSummary(const ClipboardItem& item);
    /// What assistive technology hears as the preview opens: all of a text, up to a length that a listener can still
    /// take in, or what a picture is.
    static QString spokenText(const ClipboardItem& item);
    static bool looksLikeCode(std::string_view text);
};

}  // namespace vorrel
