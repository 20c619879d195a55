#pragma once

#include <QString>

#include <string_view>

class QAccessibleInterface;
class QLabel;
class QWidget;

namespace vorrel::ui {

/// Has assistive technology speak `text`, without moving the focus, once the events of this turn are out. Texts
/// announced in the same turn are spoken together, in order.
void announce(std::string_view text);

/// Has assistive technology speak where the selection now is, after the other texts of this turn: what a command did
/// comes before where it left the user. Within one turn only the last of these is spoken, so that a burst of keys is
/// heard as the row it ends on.
void announceSelection(std::string_view text);

/// While one lives, announcements wait; they are spoken together when the last one ends. For a window on its way to
/// the screen: the reader would speak the window and its focus after an announcement, and so cut it short.
class AnnouncementHold {
public:
    AnnouncementHold();
    AnnouncementHold(const AnnouncementHold&) = delete;
    AnnouncementHold& operator=(const AnnouncementHold&) = delete;
    ~AnnouncementHold();
};

/// Gives `widget` its accessible name, what is read after it (its value, a hint; without one, the words of its
/// tooltip), and the identifier that tests and scripts find it by. Both texts are read as they are, never as markup.
void describe(QWidget& widget, const QString& name, const QString& description = {}, const QString& identifier = {});

template <typename Widget>
Widget* described(Widget* widget, const QString& name, const QString& description = {},
                  const QString& identifier = {}) {
    describe(*widget, name, description, identifier);
    return widget;
}

/// Makes `made` what assistive technology reads of its widget, in place of what Qt made or would make for it. The
/// widget owns it from then on.
void replaceAccessibleInterface(QAccessibleInterface* made);

/// Leaves `widget` and all that it holds, now or later, out of what assistive technology reads: for a picture that
/// looks like controls and is none. `widget` stays in its parent's list of children, as an empty element that is not
/// shown, since Qt lists every child widget.
void hideFromAccessibility(QWidget& widget);

/// Has assistive technology read `label` as the heading of what follows it, by its words.
void markAsHeading(QLabel& label);

/// Has assistive technology read `widget` as a group of what it holds, by its name: a card of rows that belong
/// together, or a set of choices.
void markAsGroup(QWidget& widget);

/// Has assistive technology read `widget` as one page of several, by its name, which it hears on entering the page.
void markAsPage(QWidget& widget);

/// Has assistive technology pass over `widget` to what it holds: for a container that is there only for the layout.
void markAsLayout(QWidget& widget);

/// Qt reads a tooltip as markup if it looks like any; this one shows `text` as its characters.
QString plainToolTip(const QString& text);

/// Shows `text` as its characters in the tooltip of `widget`. Assistive technology, which reads a widget without a
/// description of its own by its tooltip, hears the same words rather than the markup that shows them.
void setPlainToolTip(QWidget& widget, const QString& text);

}  // namespace vorrel::ui
