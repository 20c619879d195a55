#pragma once

#include <QListView>

#include <optional>

#include "Vorrel/ui/Canvas.h"
#include "Vorrel/ui/Menu.h"
#include "base/Uuid.h"

namespace vorrel {

/// What the launcher's lists share: painted rows of one height, of which only those in sight cost anything, and a
/// selection that the view model owns. The list never takes the focus, which stays where the user types.
class RowList : public QListView {
public:
    /// A row as assistive technology meets it.
    struct Description {
        QString label;
        QString hint;
        QString identifier;
    };

    virtual Description describeRow(int row) const = 0;
    virtual ui::MenuEntries accessibleActions(int row) const = 0;

    int rowCount() const { return model()->rowCount(); }
    std::optional<int> selectedRow() const;
    /// The entry that a row shows, and the row that shows an entry; nothing for one that isn't listed.
    std::optional<Uuid> entryAt(int row) const;
    std::optional<int> rowOf(const Uuid& entry) const;

    /// Where the row is painted, in the coordinates of the viewport or of the screen.
    QRect rowFrame(int row) const;
    QRect rowFrameOnScreen(int row) const;

protected:
    explicit RowList(int rowHeight);

    /// Repaints, and scrolls to the selected row if another entry was selected before, or it has moved.
    void showRows(const std::vector<Uuid>& ids, std::optional<Uuid> selected);

    std::optional<int> rowAt(QPoint point) const;

    virtual void paintRow(const ui::Canvas& canvas, const QRect& frame, int row) const = 0;
    virtual ui::MenuEntries contextMenuFor(int row) const = 0;

    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void updateGeometries() override;

    // Qt's list would move the selection itself.
    void mousePressEvent(QMouseEvent*) override {}
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}

private:
    class Rows;
    class Delegate;

    void revealSelection();

    Rows* rows_;
    std::vector<Uuid> entries_;
    std::optional<Uuid> selected_;
};

}  // namespace vorrel
