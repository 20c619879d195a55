#pragma once

#include "base/Files.h"

namespace vorrel {

/// The absolute path, without a trailing slash, that a `file:` URL names on this computer; nothing for any other text.
std::optional<Path> pathOfFileURL(std::string_view url);

}  // namespace vorrel
