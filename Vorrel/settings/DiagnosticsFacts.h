#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "Vorrel/services/ApplicationDiagnosticsSnapshot.h"

namespace vorrel {

struct DiagnosticsFact {
    QString name;
    QString value;
};

/// The snapshot in words, always under the same names. It holds figures only, so it is safe to send.
std::vector<DiagnosticsFact> diagnosticsFacts(const ApplicationDiagnosticsSnapshot& snapshot);

/// "1 clip", "1,200 clips".
QString counted(std::uint64_t count, const QString& noun);

}  // namespace vorrel
