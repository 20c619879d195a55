#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "VerazAda/admission/ExcludedApplicationList.h"
#include "base/Date.h"
#include "platform/x11/Workspace.h"

namespace vorrel {

/// When each application last came to the front. Identifiers match in any letter case. From any thread.
class RecentApplicationLog {
public:
    static constexpr Seconds activityWindow{3};

    explicit RecentApplicationLog(Workspace& workspace, std::function<Date()> now = WallClock::now)
        : workspace_(workspace), now_(std::move(now)) {}
    ~RecentApplicationLog() { stop(); }

    /// The application in front counts as activated now.
    void start();
    /// Also forgets everything.
    void stop();

    /// Keeps the later of two dates.
    void record(std::string_view bundleIdentifier, Date date);

    /// Whether it was last activated within `activityWindow` before `date`.
    bool wasRecentlyActive(std::string_view bundleIdentifier, Date date) const;
    BundleIdentifiers recentlyActive(BundleIdentifiers candidates, Date date) const;

private:
    Workspace& workspace_;
    const std::function<Date()> now_;
    mutable std::mutex mutex_;
    std::map<std::string, Date> lastActivation_;
};

}  // namespace vorrel
