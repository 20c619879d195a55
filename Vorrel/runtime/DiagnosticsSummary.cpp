#include "Vorrel/runtime/DiagnosticsSummary.h"

#include <QLocale>

#include <vector>

#include "Vorrel/support/QtText.h"
#include "base/Bytes.h"
#include "base/Strings.h"

namespace vorrel {

std::string diagnosticsSummary(const ApplicationDiagnosticsSnapshot& snapshot) {
    const auto& [counts, memory] = snapshot;
    std::vector<std::string> facts{toUtf8(QLocale().toString(qulonglong{counts.itemCount})) + " clips",
                                   formatByteCount(static_cast<std::int64_t>(counts.databaseBytes)) + " database",
                                   memory ? formatByteCount(*memory) + " memory" : "memory unavailable"};
    if (counts.captureFailures > 0) facts.push_back(std::to_string(counts.captureFailures) + " capture issue");
    return join(facts, "  •  ");
}

}  // namespace vorrel
