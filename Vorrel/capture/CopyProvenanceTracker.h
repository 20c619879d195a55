#pragma once

#include <functional>
#include <mutex>

#include "VerazAda/model/ClipboardDetails.h"
#include "base/Date.h"
#include "platform/x11/Workspace.h"

namespace vorrel {

/// The application that was in front when the copy keystroke was pressed.
struct CopyProvenance {
    ClipboardSourceApplication sourceApplication;
    Date observedAt;

    bool operator==(const CopyProvenance&) const = default;
};

class CopyProvenanceProviding {
public:
    virtual ~CopyProvenanceProviding() = default;

    virtual void start() = 0;
    /// Also forgets the last keystroke.
    virtual void stop() = 0;

    /// The last keystroke, if it is fresh at `date`. Fresh or not, it is used up.
    virtual std::optional<CopyProvenance> consume(Date date) = 0;
};

/// Remembers the last Ctrl+C or Ctrl+X on the desktop. From any thread.
class CopyProvenanceTracker final : public CopyProvenanceProviding {
public:
    explicit CopyProvenanceTracker(Workspace& workspace, std::function<Date()> now = WallClock::now,
                                   Seconds maximumAge = Seconds(1));
    ~CopyProvenanceTracker() override { stop(); }

    void start() override;
    void stop() override;
    std::optional<CopyProvenance> consume(Date date) override;

private:
    void recordKeyDown(const RunningApplication& frontmost);

    Workspace& workspace_;
    const std::function<Date()> now_;
    const Seconds maximumAge_;
    std::mutex mutex_;
    std::optional<CopyProvenance> latestProvenance_;
};

}  // namespace vorrel
