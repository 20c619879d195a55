#pragma once

class QButtonGroup;

namespace vorrel::ui {

/// Makes Tab enter `group` at its checked button (at its first while none is checked) and leave it from there, as
/// with any group of radio buttons; the arrow keys move among them. Call it once its buttons are in.
void enterAtCheckedButton(QButtonGroup& group);

}  // namespace vorrel::ui
