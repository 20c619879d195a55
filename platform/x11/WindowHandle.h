#pragma once

#include <cstdint>

namespace vorrel {

/// A window of any program. It can be kept and compared, and may have been closed since. `WindowHandle(widget.winId())`
/// names one of ours.
enum class WindowHandle : std::uint32_t {};

}  // namespace vorrel
