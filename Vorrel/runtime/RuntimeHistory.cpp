// Looking after the history: its limits, its figures, emptying it and importing into it.

#include "Vorrel/runtime/AppRuntime.h"
#include "platform/system/ProcessFootprint.h"

namespace vorrel {

void AppRuntime::maintainHistory(Diagnosis reply) {
    storage_.maintain(
        preferences_.retentionPolicy(),
        [this, reply = std::move(reply)](const ClipboardDiagnostics& counts) { reply(recordDiagnostics(counts)); });
}

void AppRuntime::collectDiagnostics(Diagnosis reply) {
    storage_.ask(&ClipboardHistory::diagnostics, [this, reply = std::move(reply)](const ClipboardDiagnostics& counts) {
        reply(recordDiagnostics(counts));
    });
}

const ApplicationDiagnosticsSnapshot& AppRuntime::recordDiagnostics(const ClipboardDiagnostics& counts) {
    const IgnoredCounts ignored = capture_.coordinator().ignoredCountsSnapshot();
    latestDiagnostics_ = {
        counts.withCaptureCounters(ignored.oversized, ignored.sensitiveContent, ignored.captureFailed),
        currentMemoryBytes()};
    return *latestDiagnostics_;
}

void AppRuntime::clearUnpinnedHistory() {
    const auto clearing = [](ClipboardHistory& history) {
        std::vector<Uuid> unpinned;
        for (const Clip& clip : history.matchingItems("")) {
            if (!clip->isPinned) unpinned.push_back(clip->id);
        }
        history.clearNonKeepers();
        return unpinned;
    };
    storage_.ask(clearing, [this](std::vector<Uuid> deleted) { pasteService_.withdraw(std::move(deleted)); });
    collectDiagnostics();
}

// Nothing deleted may be pasted afterwards, so the clips queued or gathered from the history go with it, and so does
// what we put on the clipboard.
void AppRuntime::clearHistory(Reply<std::size_t> reply) {
    pasteStackController_.clear();
    contextPackController_.clear();
    storage_.ask(&ClipboardHistory::clearAll, unheeded);
    pasteService_.withdrawEverything();
    collectDiagnostics(
        [reply = std::move(reply)](const ApplicationDiagnosticsSnapshot& left) { reply(left.clipboard.itemCount); });
}

void AppRuntime::importMaccyHistory(const Path& file, Reply<MaccyImportOutcome> reply) {
    import_.importDatabase(file, [this, reply = std::move(reply)](const MaccyImportOutcome& outcome) {
        if (std::holds_alternative<MaccyImportError>(outcome)) return reply(outcome);
        maintainHistory([reply, outcome](const auto&) { reply(outcome); });
    });
}

}  // namespace vorrel
