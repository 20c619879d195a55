#pragma once

#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/launcher/views/RowList.h"

namespace vorrel {

/// The ordered entries of a drawer, which buttons, a menu and dragging reorder.
class DrawerList : public RowList {
public:
    struct Marker {
        ui::Symbol symbol;
        Ink ink;
    };

    struct Entry {
        Uuid id;
        Clip clip;
        /// Shown in place of the entry's number.
        std::optional<Marker> marker;
        QString subtitle;
        Description description;
        /// Entries that are done with come first. They stay where they are, and nothing goes before them.
        bool isSettled = false;
    };

    /// `move` and `remove` act on the selection, so the list selects an entry before it calls them.
    struct Commands {
        std::function<void(const Uuid&)> select;
        std::function<void(MoveDirection)> move;
        std::function<void()> remove;
        std::function<void(const Uuid& dragged, std::size_t targetRow)> drop;
    };

    /// `name` is the drawer's.
    DrawerList(const QString& name, Commands commands);

    void setEntries(std::vector<Entry> entries, std::optional<Uuid> selected);

    Description describeRow(int row) const override { return entries_[row].description; }
    ui::MenuEntries accessibleActions(int row) const override;

protected:
    void paintRow(const ui::Canvas& canvas, const QRect& frame, int row) const override;
    ui::MenuEntries contextMenuFor(int row) const override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Press {
        QPoint point;
        Uuid id;
        std::optional<std::size_t> button;
    };

    /// Up, down and remove, under these titles. They are also the row's buttons.
    ui::MenuEntries rowCommands(int row, const std::array<QString, 3>& titles) const;
    std::optional<std::size_t> buttonAt(int row, QPoint point) const;
    void paintButtons(const ui::Canvas& canvas, const QRect& frame, int row, Tint ink) const;
    std::optional<Uuid> acceptedDrop(const QDropEvent& event) const;

    Commands commands_;
    std::vector<Entry> entries_;
    std::optional<Press> press_;
    std::optional<QPoint> pointer_;
};

}  // namespace vorrel
