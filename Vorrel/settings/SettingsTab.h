#pragma once

namespace vorrel {

/// In the order of the tab bar.
enum class SettingsTab { general, privacy, history, screenshots, studio };

}  // namespace vorrel
