#include "Vorrel/launcher/views/RowList.h"

#include <QAbstractItemDelegate>
#include <QContextMenuEvent>
#include <QScrollBar>

#include "Vorrel/launcher/views/AccessibleRowList.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

constexpr int rowSpacing = 2;
constexpr int listPadding = 6;
// The panel fits its rows exactly, but a fractional scale may round it down by this much; that must not bring a scroll
// bar.
constexpr int slack = 2;

}  // namespace

/// Qt's list only needs to know how many rows there are.
class RowList::Rows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex&, int) const override { return {}; }

    void resize(int count) {
        if (count > count_) {
            beginInsertRows({}, count_, count - 1);
            count_ = count;
            endInsertRows();
        } else if (count < count_) {
            beginRemoveRows({}, count, count_ - 1);
            count_ = count;
            endRemoveRows();
        }
    }

private:
    int count_ = 0;
};

class RowList::Delegate : public QAbstractItemDelegate {
public:
    Delegate(RowList& list, int rowHeight) : QAbstractItemDelegate(&list), list_(list), rowHeight_(rowHeight) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, rowHeight_ + rowSpacing};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        list_.paintRow(ui::Canvas(*painter, list_.palette()), list_.rowFrame(index.row()), index.row());
    }

private:
    RowList& list_;
    int rowHeight_;
};

RowList::RowList(int rowHeight) : rows_(new Rows(this)) {
    installAccessibleRowList();
    setModel(rows_);
    setItemDelegate(new Delegate(*this, rowHeight));
    setUniformItemSizes(true);
    setAutoScroll(false);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(rowHeight / 2);
    // The padding lies outside the scrolled rows, so that the last row, scrolled into view, keeps it too.
    setViewportMargins(0, listPadding - rowSpacing / 2, 0, listPadding - rowSpacing / 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    viewport()->setAutoFillBackground(false);
}

std::optional<int> RowList::selectedRow() const {
    return currentIndex().isValid() ? std::optional(currentIndex().row()) : std::nullopt;
}

std::optional<Uuid> RowList::entryAt(int row) const {
    return row >= 0 && row < std::ssize(entries_) ? std::optional(entries_[static_cast<std::size_t>(row)])
                                                  : std::nullopt;
}

std::optional<int> RowList::rowOf(const Uuid& entry) const {
    const auto row = indexOf(entries_, entry);
    return row ? std::optional(static_cast<int>(*row)) : std::nullopt;
}

QRect RowList::rowFrame(int row) const {
    const QRect slot = visualRect(rows_->index(row));
    const int rightPadding = verticalScrollBar()->isVisible() ? 1 : listPadding;
    return QRect(0, slot.y(), viewport()->width(), slot.height())
        .adjusted(listPadding, rowSpacing / 2, -rightPadding, -rowSpacing / 2);
}

QRect RowList::rowFrameOnScreen(int row) const {
    return rowFrame(row).translated(viewport()->mapToGlobal(QPoint()));
}

void RowList::showRows(const std::vector<Uuid>& ids, std::optional<Uuid> selected) {
    // Qt tells assistive technology of each row as it goes or comes, so rows go while their entries are still known,
    // and come once theirs are.
    const int count = static_cast<int>(ids.size());
    if (count < rows_->rowCount({})) rows_->resize(count);
    entries_ = ids;
    rows_->resize(count);
    const auto row = indexOf(ids, selected);
    const QModelIndex index = row ? rows_->index(static_cast<int>(*row)) : QModelIndex();
    forgetUnlistedRows(*this);
    if (std::exchange(selected_, selected) != selected || index != currentIndex()) {
        // By way of none, so that a screen reader hears of another entry in the same row.
        selectionModel()->clear();
        setCurrentIndex(index);
        revealSelection();
    }
    viewport()->update();
}

std::optional<int> RowList::rowAt(QPoint point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() ? std::optional(index.row()) : std::nullopt;
}

bool RowList::event(QEvent* event) {
    // Qt's list would paint itself again, though our rows look the same in an inactive window.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) return true;
    return QListView::event(event);
}

void RowList::contextMenuEvent(QContextMenuEvent* event) {
    const auto row = rowAt(event->pos());
    if (!row) return;
    if (ui::MenuEntries entries = contextMenuFor(*row); !entries.empty()) {
        (new ui::Menu(std::move(entries), this))->popup(event->globalPos());
    }
}

void RowList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    revealSelection();
}

void RowList::showEvent(QShowEvent* event) {
    QListView::showEvent(event);
    revealSelection();
}

void RowList::updateGeometries() {
    QListView::updateGeometries();
    const bool overflows = verticalScrollBar()->maximum() > slack;
    if (const auto policy = overflows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        policy != verticalScrollBarPolicy())
        setVerticalScrollBarPolicy(policy);
}

void RowList::revealSelection() {
    if (isVisible() && currentIndex().isValid()) scrollTo(currentIndex());
}

}  // namespace vorrel
