#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

namespace vorrel {

/// A piece of text that a widget drew, with the font it was drawn in.
struct DrawnText {
    QString text;
    QFont font;
};

/// Every piece of text that painting `widget` and its children draws.
std::vector<DrawnText> drawnTexts(QWidget& widget);

/// The characters of `text` whose glyphs `font` replaces with others (a ligature or an alternate), as the text that
/// runs from the first such character to the last; empty when each character is drawn as its own glyph.
QString replacedCharacters(const QString& text, const QFont& font);

}  // namespace vorrel
