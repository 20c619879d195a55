#pragma once

#include <QFont>
#include <QString>

namespace vorrel::ui {

/// The family of a copy of the face that Qt draws `font` with, in which no optional feature puts another glyph in a
/// character's place: no contextual alternates (Inter's "->" arrow), ligatures, stylistic sets or character variants.
/// What a script needs to be legible (composition, local forms, required ligatures, joining forms) and all
/// positioning, kerning included, stay. The copy is made and registered once for each face; the empty string if the
/// face can't be read, which leaves the caller with the face as it is.
///
/// Main thread only, like every font of the widgets.
QString verbatimFamily(const QFont& font);

}  // namespace vorrel::ui
