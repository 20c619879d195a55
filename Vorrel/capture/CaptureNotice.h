#pragma once

namespace vorrel {

/// What the user is told about a copy that was not kept.
enum class CaptureNotice { oversized };

}  // namespace vorrel
