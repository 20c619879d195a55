#pragma once

#include <QTemporaryDir>

#include <stdexcept>

#include "Vorrel/services/Preferences.h"
#include "Vorrel/support/QtText.h"

namespace vorrel {

/// The default preferences, in a folder that goes away with them: neither the user's choices nor the login item are
/// read or touched.
class ThrowAwayPreferences {
public:
    Preferences& get() { return preferences_; }

private:
    Path folder() const {
        if (!folder_.isValid()) throw std::runtime_error("no temporary folder: " + toUtf8(folder_.errorString()));
        return toUtf8(folder_.path());
    }

    QTemporaryDir folder_;
    Preferences preferences_{folder()};
};

}  // namespace vorrel
