#pragma once

#include <array>
#include <string_view>

#include "Vorrel/plating/PlateStyle.h"
#include "base/Ranges.h"

namespace vorrel {

/// One of the aspects that the user chooses from.
struct PlateAspectOption {
    std::string_view id;  ///< What the preferences store.
    PlateAspect aspect;

    /// In the order they are offered.
    static const std::array<PlateAspectOption, 4> all;

    /// The option with exactly this identifier, or null.
    static const PlateAspectOption* lookup(std::string_view id) { return findIn(all, id, &PlateAspectOption::id); }
};

inline constexpr std::array<PlateAspectOption, 4> PlateAspectOption::all{{
    {"auto", std::nullopt},
    {"square", PlateRatio{1, 1}},
    {"wide", PlateRatio{16, 9}},
    {"portrait", PlateRatio{4, 5}},
}};

}  // namespace vorrel
