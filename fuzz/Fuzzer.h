#pragma once

#include "base/Bytes.h"

namespace vorrel {

/// What each fuzzer defines. An exception that escapes is a finding, like a crash or a broken property.
void fuzz(ByteView input);

/// Ends the run with a finding unless the property holds.
void require(bool holds, const char* property);

/// `input` with U+FFFD for what is not UTF-8, since the text of a clip is always well formed.
std::string asText(ByteView input);

}  // namespace vorrel
