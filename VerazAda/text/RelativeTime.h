#pragma once

#include <string>

#include "base/Date.h"

namespace vorrel::text {

/// How long before `now` something happened, in its largest whole unit and the user's language: "5 minutes ago".
/// A date that a clock change has put in the future reads as just now. From any thread.
std::string relativeTime(Date date, Date now);

}  // namespace vorrel::text
