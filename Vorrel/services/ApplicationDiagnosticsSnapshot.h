#pragma once

#include <cstdint>
#include <optional>

#include "VerazAda/model/ClipboardDiagnostics.h"

namespace vorrel {

/// The figures that the menu bar, the command center and the settings show.
struct ApplicationDiagnosticsSnapshot {
    ClipboardDiagnostics clipboard;
    /// The application's footprint; nothing if it could not be read.
    std::optional<std::int64_t> currentMemoryBytes;

    bool operator==(const ApplicationDiagnosticsSnapshot&) const = default;
};

}  // namespace vorrel
