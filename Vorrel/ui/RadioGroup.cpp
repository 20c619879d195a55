#include "Vorrel/ui/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace vorrel::ui {
namespace {

void keepOneTabStop(const QButtonGroup& group) {
    QAbstractButton* stop = group.checkedButton() ? group.checkedButton() : group.buttons().value(0);
    // Those that are no stop still take the focus from the arrow keys.
    for (QAbstractButton* button : group.buttons()) button->setFocusPolicy(button == stop ? Qt::TabFocus : Qt::NoFocus);
}

}  // namespace

void enterAtCheckedButton(QButtonGroup& group) {
    keepOneTabStop(group);
    // Each button's own signal, which a blocker of the group's leaves alone.
    for (QAbstractButton* button : group.buttons())
        QObject::connect(button, &QAbstractButton::toggled, &group, [&group] { keepOneTabStop(group); });
}

}  // namespace vorrel::ui
