#pragma once

#include <optional>

#include "VerazAda/model/ClipboardItem.h"
#include "Vorrel/ui/Canvas.h"

namespace vorrel {

/// One clip as the launcher's list shows it. It is no widget, and paints wherever it is asked to.
struct ClipRowView {
    static constexpr int height = 40;

    Clip item;
    bool isSelected = false;
    bool showsSecondaryMetadata = true;
    std::optional<int> quickPasteIndex;
    bool showsPreviewHint = false;

    void paint(const ui::Canvas& canvas, const QRect& frame) const;

    /// The second line; empty if there is none.
    QString secondaryText() const;
    QString accessibilityText() const;
};

}  // namespace vorrel
