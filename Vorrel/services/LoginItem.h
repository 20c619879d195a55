#pragma once

#include "base/Files.h"

namespace vorrel {

/// The autostart entry that has the desktop start Vorrel at login. It keeps no state, so any thread may use it.
class LoginItem {
public:
    /// The entry starts `program`.
    LoginItem(const Path& autostartFolder, Path program);

    /// False also when the desktop's own settings have switched the entry off.
    bool isEnabled() const;

    /// Throws std::system_error.
    void setEnabled(bool enabled) const;

private:
    Path entry_;
    Path program_;
};

}  // namespace vorrel
