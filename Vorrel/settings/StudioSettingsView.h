#pragma once

#include <QWidget>

namespace vorrel {

/// The application's mark, name and version.
class StudioSettingsView : public QWidget {
public:
    StudioSettingsView();
};

}  // namespace vorrel
