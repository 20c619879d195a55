#pragma once

#include "Vorrel/ui/Button.h"
#include "Vorrel/ui/TextAreas.h"

namespace vorrel {

class LauncherViewModel;

/// The line at the top of the launcher. The panel sees each key before the field does, so the field only ever edits.
class NativeSearchField : public QWidget {
public:
    explicit NativeSearchField(LauncherViewModel& viewModel);

    void refresh();

    QWidget* field() const { return field_; }

private:
    LauncherViewModel& viewModel_;
    ui::TextField* field_;
    ui::Button* clear_;
};

}  // namespace vorrel
