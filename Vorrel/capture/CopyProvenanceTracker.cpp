#include "Vorrel/capture/CopyProvenanceTracker.h"

#include <QLoggingCategory>

#include <utility>

#include "Vorrel/capture/SourceApplication.h"

namespace vorrel {
namespace {

Q_LOGGING_CATEGORY(logger, "app.vorrel.copy-provenance", QtInfoMsg)

}  // namespace

CopyProvenanceTracker::CopyProvenanceTracker(Workspace& workspace, std::function<Date()> now, Seconds maximumAge)
    : workspace_(workspace), now_(std::move(now)), maximumAge_(maximumAge.count() > 0 ? maximumAge : Seconds(0)) {}

void CopyProvenanceTracker::start() {
    workspace_.setCopyKeystrokeHandler([this](const RunningApplication& frontmost) { recordKeyDown(frontmost); });
}

void CopyProvenanceTracker::stop() {
    workspace_.setCopyKeystrokeHandler({});
    const std::scoped_lock lock(mutex_);
    latestProvenance_.reset();
}

std::optional<CopyProvenance> CopyProvenanceTracker::consume(Date date) {
    const std::scoped_lock lock(mutex_);
    auto provenance = std::exchange(latestProvenance_, std::nullopt);
    if (!provenance || date < provenance->observedAt || date - provenance->observedAt > maximumAge_) return {};
    return provenance;
}

void CopyProvenanceTracker::recordKeyDown(const RunningApplication& frontmost) {
    const auto source = sourceApplicationOf(frontmost);
    if (!source) return;
    const CopyProvenance provenance{*source, now_()};
    const std::scoped_lock lock(mutex_);
    latestProvenance_ = provenance;
    qCDebug(logger, "Recorded verified keyboard copy provenance");
}

}  // namespace vorrel
