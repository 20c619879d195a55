#include "Vorrel/ui/Menu.h"

#include <QKeyEvent>

#include <algorithm>

#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Accessibility.h"
#include "Vorrel/ui/EnterKey.h"
#include "Vorrel/ui/Fonts.h"
#include "Vorrel/ui/KeyNames.h"
#include "Vorrel/ui/Style.h"
#include "base/Ranges.h"

namespace vorrel::ui {

MenuEntries sections(const std::vector<MenuEntries>& groups) {
    MenuEntries entries;
    for (const MenuEntries& group : groups) {
        if (group.empty()) continue;
        const bool followsAnother = !entries.empty();
        entries.insert(entries.end(), group.begin(), group.end())->startsSection = followsAnother;
    }
    return entries;
}

Menu::Menu(MenuEntries entries, QWidget* parent) : QMenu(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setEntries(std::move(entries));
}

Menu::Menu(std::function<MenuEntries()> entries) {
    connect(this, &QMenu::aboutToShow, [this, entries = std::move(entries)] { setEntries(entries()); });
}

namespace {

QString textOf(const MenuEntry& entry) {
    QString text = withoutMnemonics(entry.title);
    if (entry.key) text += '\t' + toQString(KeyNames::shortcut(*entry.key));
    return text;
}

void setUp(QMenu& menu, QAction& action, const MenuEntry& entry) {
    action.setText(textOf(entry));
    action.setEnabled(entry.isEnabled && entry.action);
    action.setCheckable(entry.isChecked.has_value());
    action.setChecked(entry.isChecked.value_or(false));
    action.setProperty(Style::destructiveProperty, entry.role == MenuEntry::Role::destructive);
    if (entry.isVerbatim) action.setFont(font(body.verbatim()));
    action.setToolTip(entry.toolTip.isEmpty() ? QString() : plainToolTip(entry.toolTip));
    if (!entry.toolTip.isEmpty()) menu.setToolTipsVisible(true);
    QObject::disconnect(&action, &QAction::triggered, nullptr, nullptr);
    if (entry.action) QObject::connect(&action, &QAction::triggered, entry.action);
}

bool haveOneShape(const MenuEntries& some, const MenuEntries& others) {
    return std::ranges::equal(some, others, [](const MenuEntry& one, const MenuEntry& other) {
        return one.startsSection == other.startsSection && one.key == other.key;
    });
}

}  // namespace

void Menu::setEntries(MenuEntries entries) {
    if (isVisible() && haveOneShape(entries_, entries)) {
        const QList<QAction*> shown = actions();
        auto action = shown.begin();
        for (const MenuEntry& entry : entries) {
            if (entry.startsSection) ++action;
            setUp(*this, **action++, entry);
        }
    } else {
        clear();
        addEntries(*this, entries);
    }
    entries_ = std::move(entries);
}

void Menu::keyPressEvent(QKeyEvent* event) {
    // The key that opened the menu may still be down.
    if (event->isAutoRepeat() && event->key() != Qt::Key_Up && event->key() != Qt::Key_Down) return;

    const QKeyCombination pressed(event->modifiers() & ~Qt::KeypadModifier,
                                  isEnter(*event) ? Qt::Key_Return : Qt::Key(event->key()));
    const MenuEntry* entry = findIn(entries_, pressed, &MenuEntry::key);
    // Enter belongs to the highlighted entry, if there is one.
    if (entry && entry->isEnabled && !(isEnter(*event) && activeAction())) {
        close();
        return entry->action();
    }
    QMenu::keyPressEvent(event);
}

void addEntries(QMenu& menu, const MenuEntries& entries) {
    for (const MenuEntry& entry : entries) {
        if (entry.startsSection) menu.addSeparator();
        setUp(menu, *menu.addAction(QString()), entry);
    }
}

QString withoutMnemonics(QString text) {
    return text.replace('&', "&&").replace('\t', ' ');
}

}  // namespace vorrel::ui
