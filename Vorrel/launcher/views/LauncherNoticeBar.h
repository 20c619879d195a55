#pragma once

#include "Vorrel/launcher/model/LauncherNotice.h"
#include "Vorrel/ui/NoticeLine.h"

namespace vorrel {

class LauncherViewModel;

/// The strip at the bottom of the launcher, there while the view model has a notice.
class LauncherNoticeBar : public QWidget {
public:
    explicit LauncherNoticeBar(LauncherViewModel& viewModel);

    void refresh();

private:
    NoticeLine::Content contentFor(const LauncherNotice& notice);

    LauncherViewModel& viewModel_;
    NoticeLine* line_;
};

}  // namespace vorrel
