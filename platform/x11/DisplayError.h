#pragma once

#include "base/Error.h"

namespace vorrel {

/// Why something that needs the X server could not be constructed.
enum class DisplayError { unavailable, missingExtension };

}  // namespace vorrel
