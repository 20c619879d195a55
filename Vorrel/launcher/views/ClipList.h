#pragma once

#include <QPointer>

#include "Vorrel/launcher/views/ClipRowView.h"
#include "Vorrel/launcher/views/RowList.h"

namespace vorrel {

class LauncherViewModel;

/// The visible clips, with the preview and the action menu of the selected one.
class ClipList : public RowList {
public:
    explicit ClipList(LauncherViewModel& viewModel);

    void refresh();

    ClipRowView makeRow(int row) const;

    Description describeRow(int row) const override;
    ui::MenuEntries accessibleActions(int row) const override;

protected:
    void paintRow(const ui::Canvas& canvas, const QRect& frame, int row) const override;
    ui::MenuEntries contextMenuFor(int row) const override;

    // Qt's list tells assistive technology of a new selection as a move of the focus, five events for one step: a
    // reader then falls behind a held key, and stays on the row while the user types in the search field. The
    // launcher says the new selection instead.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QAbstractItemView::currentChanged(current, previous);
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override {
        QAbstractItemView::selectionChanged(selected, deselected);
    }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void refreshPreview();
    void refreshActionMenu();

    LauncherViewModel& viewModel_;
    Clips clips_;
    std::optional<Uuid> clicked_;
    std::optional<Uuid> previewed_;
    QPointer<QWidget> preview_;
    QPointer<ui::Menu> actionMenu_;
};

}  // namespace vorrel
