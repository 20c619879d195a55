#pragma once

#include "base/Files.h"

namespace vorrel {

/// Has the desktop's file manager select `file`. If the file is gone, or no file manager can do that, its folder is
/// opened. Returns at once.
void revealInFileManager(const Path& file);

}  // namespace vorrel
