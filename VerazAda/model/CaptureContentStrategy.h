#pragma once

#include "capture_helper_protocol/RichObjectUTI.h"

namespace vorrel {

/// Which content a capture reads. Of those on offer, the first listed here wins.
enum class CaptureContentStrategy { file, graphic, text, image, none };

CaptureContentStrategy selectContentStrategy(const PasteboardTypes& types);

}  // namespace vorrel
