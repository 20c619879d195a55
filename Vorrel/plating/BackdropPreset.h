#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Vorrel/plating/PlateBackdrop.h"

namespace vorrel {

/// A named backdrop that the user can pick.
struct BackdropPreset {
    std::string id;  ///< What the preferences store.
    std::string name;
    PlateBackdrop backdrop;

    /// In the order they are offered. From any thread.
    static const std::vector<BackdropPreset>& builtIns();

    /// The built-in preset with exactly this identifier, or null.
    static const BackdropPreset* lookup(std::string_view id);

    bool operator==(const BackdropPreset&) const = default;
};

}  // namespace vorrel
