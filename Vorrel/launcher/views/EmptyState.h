#pragma once

#include "Vorrel/ui/Label.h"

namespace vorrel {

class LauncherViewModel;

/// Stands in for a list that has no rows, and says why.
class EmptyState : public QWidget {
public:
    struct Content {
        ui::Symbol symbol;
        QString title;
        QString detail;
    };

    explicit EmptyState(const Content& content);

    void setContent(const Content& content);

private:
    ui::SymbolView* symbol_;
    ui::Label* title_;
    ui::Label* detail_;
};

/// Why the launcher shows no clips.
EmptyState::Content clipboardEmptyState(const LauncherViewModel& viewModel);

}  // namespace vorrel
