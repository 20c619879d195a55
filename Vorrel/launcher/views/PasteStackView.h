#pragma once

#include "Vorrel/launcher/views/DrawerList.h"
#include "Vorrel/launcher/views/EmptyState.h"
#include "Vorrel/ui/NoticeLine.h"

namespace vorrel {

/// The drawer that shows the Paste Stack in place of the clips.
class PasteStackView : public QWidget {
public:
    explicit PasteStackView(LauncherViewModel& viewModel);

    void refresh();

private:
    std::optional<NoticeLine::Content> notice();

    LauncherViewModel& viewModel_;
    ui::Label* status_;
    ui::Button* stackMode_;
    DrawerList* list_;
    EmptyState* emptyState_;
    NoticeLine* notice_;
    ui::Label* remaining_;
    ui::Button* restart_;
    ui::Button* clear_;
    ui::Button* pasteNext_;
};

}  // namespace vorrel
