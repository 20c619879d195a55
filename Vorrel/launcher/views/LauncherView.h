#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

#include "base/Uuid.h"

class QBoxLayout;

namespace vorrel {

class ClipList;
class ContextPackView;
class EmptyState;
class LauncherFilterBar;
class LauncherNoticeBar;
class LauncherViewModel;
class NativeSearchField;
class PasteStackView;

/// All that the launcher's panel shows. It paints no background: put it in a `ui::FloatingSurface`. It lays itself out
/// to whatever size it is given, and opens its sheets, menus and preview as windows of their own whose parent it is.
class LauncherView : public QWidget {
public:
    explicit LauncherView(LauncherViewModel& viewModel, QWidget* parent = nullptr);

    /// Always the same field; any other that has the focus is an ordinary text field.
    QWidget* searchField() const;
    const QWidget* openDrawerButton() const;
    /// The selected clip as assistive technology reads its row; empty when the list shows none. A new selection is
    /// said as it is made, but not the one that the launcher opens on.
    QString selectedClipText() const;
    /// Where the user is, as assistive technology should hear it: the selected clip, or why the list is empty.
    QString placeText() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    QWidget* refreshContent();
    void refreshSheet();
    void sayNewSelection();

    LauncherViewModel& viewModel_;
    NativeSearchField* search_;
    LauncherFilterBar* filterBar_;
    QBoxLayout* contentArea_;
    ClipList* list_;
    EmptyState* emptyState_;
    // The drawers are made when they first open.
    PasteStackView* pasteStack_ = nullptr;
    ContextPackView* contextPack_ = nullptr;
    QWidget* content_ = nullptr;
    LauncherNoticeBar* noticeBar_;

    /// The selected clip, as last said to assistive technology.
    std::optional<Uuid> spokenClip_;
    /// Why the list is empty, as last said to assistive technology.
    QString spokenEmptyState_;

    QPointer<QWidget> sheet_;
    /// The review or the Keeper that the sheet is about.
    std::optional<Uuid> sheetSubject_;
};

}  // namespace vorrel
