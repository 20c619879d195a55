#pragma once

#include <QButtonGroup>
#include <QWidget>

#include <string>

#include "Vorrel/services/Preference.h"

namespace vorrel {

/// The built-in backdrops as named swatches. An identifier that is none of them shows as the automatic one.
class BackdropPicker : public QWidget {
public:
    /// `identifier` must outlive it.
    explicit BackdropPicker(Preference<std::string>& identifier);

private:
    QButtonGroup swatches_;
};

}  // namespace vorrel
