#include "Vorrel/ui/Fonts.h"

#include "Vorrel/ui/VerbatimFace.h"

namespace vorrel::ui {

QFont font(TextStyle style) {
    QFont font(style.isMonospaced ? "monospace" : "Inter");
    font.setStyleHint(style.isMonospaced ? QFont::Monospace : QFont::SansSerif);
    // Monospaced faces are wide, and look a size larger than the text beside them.
    font.setPixelSize(qRound(style.isMonospaced ? style.size * 0.94 : style.size));
    font.setWeight(style.weight);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    if (style.isVerbatim) {
        if (const QString family = verbatimFamily(font); !family.isEmpty()) font.setFamily(family);
    }
    return font;
}

}  // namespace vorrel::ui
