#pragma once

#include "Vorrel/ui/Label.h"
#include "Vorrel/ui/Sheet.h"
#include "Vorrel/ui/TextAreas.h"

namespace vorrel {

class LauncherViewModel;
struct ClipboardItem;

/// The sheet that names a Keeper and, if it is text, edits it. The view model checks and stores the edit.
class KeeperEditorView : public ui::Sheet {
public:
    KeeperEditorView(const ClipboardItem& item, LauncherViewModel& viewModel, QWidget* parent);

protected:
    void confirm() override;

private:
    QWidget* payload(const ClipboardItem& item);
    void refreshCounter();
    void refreshError();

    LauncherViewModel& viewModel_;
    ui::TextField* name_;
    /// Null for a Keeper that isn't text.
    ui::TextEditor* text_ = nullptr;
    ui::Label* error_;
    ui::Label* counter_;
};

}  // namespace vorrel
