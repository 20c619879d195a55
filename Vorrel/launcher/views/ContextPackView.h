#pragma once

#include "Vorrel/launcher/views/DrawerList.h"
#include "Vorrel/launcher/views/EmptyState.h"
#include "Vorrel/ui/NoticeLine.h"
#include "Vorrel/ui/TextAreas.h"

namespace vorrel {

/// The drawer that shows the Context Pack in place of the clips.
class ContextPackView : public QWidget {
public:
    explicit ContextPackView(LauncherViewModel& viewModel);

    void refresh();

private:
    QWidget* header();
    QWidget* instructionRow();
    QWidget* footer();

    LauncherViewModel& viewModel_;
    ui::Label* count_;
    ui::TextField* instruction_;
    ui::Label* instructionBytes_;
    DrawerList* list_;
    EmptyState* emptyState_;
    NoticeLine* notice_;
    ui::Label* summary_;
    QWidget* actions_ = nullptr;
};

}  // namespace vorrel
