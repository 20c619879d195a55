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
    QString toolTip;
    /// The title is outside text, such as an application's name (see `TextStyle::isVerbatim`).
    bool isVerbatim = false;
};

using MenuEntries = std::vector<MenuEntry>;

/// The entries of all `groups`, with a separator between each two that have any.
MenuEntries sections(const std::vector<MenuEntries>& groups);

class Menu : public QMenu {
public:
    /// A menu for one showing: `popup` it, and it deletes itself once closed.
    Menu(MenuEntries entries, QWidget* parent);

    /// A menu that stays, and asks for its entries each time it opens.
    explicit Menu(std::function<MenuEntries()> entries);

    /// While the menu is open, entries that keep their places change in place, so that the highlighted one stays.
    void setEntries(MenuEntries entries);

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
