#include "Vorrel/settings/DiagnosticsFacts.h"

#include <QLocale>

#include "VerazAda/text/RelativeTime.h"
#include "Vorrel/support/QtText.h"
#include "base/Bytes.h"

namespace vorrel {
namespace {

QString number(std::uint64_t count) {
    return QLocale().toString(qulonglong{count});
}

QString size(auto bytes) {
    return toQString(formatByteCount(static_cast<std::int64_t>(bytes)));
}

}  // namespace

std::vector<DiagnosticsFact> diagnosticsFacts(const ApplicationDiagnosticsSnapshot& snapshot) {
    const auto& [history, memory] = snapshot;
    return {
        {"Clips", number(history.itemCount)},
        {"Database", size(history.databaseBytes)},
        {"Images", size(history.managedImageBytes)},
        {"Memory", memory ? size(*memory) : "Unavailable"},
        {"Secrets blocked", number(history.secretsProtected)},
        {"Oversized copies", number(history.oversizedIgnored)},
        {"Capture issues", number(history.captureFailures)},
        {"Last cleanup",
         history.lastCleanup ? toQString(text::relativeTime(*history.lastCleanup, WallClock::now())) : "Not yet"},
    };
}

QString counted(std::uint64_t count, const QString& noun) {
    return number(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace vorrel
