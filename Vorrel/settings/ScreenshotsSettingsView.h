#pragma once

#include "Vorrel/settings/SettingsLayout.h"

namespace vorrel {

class Preferences;

/// How screenshots are taken and plated, beside a preview.
class ScreenshotsSettingsView : public SettingsPage {
public:
    explicit ScreenshotsSettingsView(Preferences& preferences);
};

}  // namespace vorrel
