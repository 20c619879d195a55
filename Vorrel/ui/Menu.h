#pragma once

#include <QMenu>

#include <functional>
#include <optional>
#include <vector>

namespace vorrel::ui {

/// One line of a menu. Without an action it is a heading.
struct MenuEntry {
    enum class Role { standard, destructive };

    QString title;
    std::function<void()> action;
    /// Shown beside the title; it chooses the entry while the menu is open.
    std::optional<QKeyCombination> key;
    /// A separator stands before it.
    bool startsSection = false;
    Role role = Role::standard;
    bool isEnabled = true;
    /// None for an entry that is no choice.
    std::optional<bool> isChecked;
};

using MenuEntries = std::vector<MenuEntry>;

/// The entries of all `groups`, with a separator between each two that have any.
MenuEntries sections(const std::vector<MenuEntries>& groups);

/// A menu for one showing: `popup` it, and it deletes itself once closed.
class Menu : public QMenu {
public:
    Menu(MenuEntries entries, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    MenuEntries entries_;
};

/// Adds `entries` to a menu of any kind.
void addEntries(QMenu& menu, const MenuEntries& entries);

/// `text` so that a button or a menu shows it as it is.
QString withoutMnemonics(QString text);

}  // namespace vorrel::ui
