#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Bytes.h"

namespace vorrel {

/// What the clipboard's owner gives for `target` to a request that names a server time, as programs name that of the
/// key press that made them ask; 0 is "now". Nothing if it refuses.
std::optional<Bytes> askClipboardOwner(std::string_view target, std::uint32_t time);

/// What the owner answers to TIMESTAMP: the server time at which it says it took the clipboard; 0 if it won't say.
std::uint32_t ownersTimestamp();

}  // namespace vorrel
