#include "Vorrel/capture/RecentApplicationLog.h"

#include <algorithm>

#include "VerazAda/text/Text.h"

namespace vorrel {

void RecentApplicationLog::start() {
    const auto recordNow = [this](const RunningApplication& application) {
        if (application.identity) record(application.identity->bundleIdentifier, now_());
    };
    workspace_.setActivationHandler(recordNow);
    if (const auto frontmost = workspace_.frontmostApplication()) recordNow(*frontmost);
}

void RecentApplicationLog::stop() {
    workspace_.setActivationHandler({});
    const std::scoped_lock lock(mutex_);
    lastActivation_.clear();
}

void RecentApplicationLog::record(std::string_view bundleIdentifier, Date date) {
    const std::scoped_lock lock(mutex_);
    Date& last = lastActivation_.try_emplace(text::lowercased(bundleIdentifier), date).first->second;
    last = std::max(last, date);
}

bool RecentApplicationLog::wasRecentlyActive(std::string_view bundleIdentifier, Date date) const {
    const std::scoped_lock lock(mutex_);
    const auto last = lastActivation_.find(text::lowercased(bundleIdentifier));
    return last != lastActivation_.end() && last->second <= date && date - last->second <= activityWindow;
}

BundleIdentifiers RecentApplicationLog::recentlyActive(BundleIdentifiers candidates, Date date) const {
    std::erase_if(candidates, [&](const std::string& identifier) { return !wasRecentlyActive(identifier, date); });
    return candidates;
}

}  // namespace vorrel
