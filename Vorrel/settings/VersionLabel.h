#pragma once

#include <string>
#include <string_view>

#include "Vorrel/support/BuildInfo.h"

namespace vorrel {

/// The version and the build number: "1.2.0 (34)".
inline std::string versionLabel(std::string_view version = BuildInfo::version,
                                std::string_view buildNumber = BuildInfo::buildNumber) {
    const auto orUnknown = [](std::string_view value) { return std::string(value.empty() ? "unknown" : value); };
    return orUnknown(version) + " (" + orUnknown(buildNumber) + ")";
}

}  // namespace vorrel
