#include "Vorrel/capture/PasteboardWriteRegistry.h"

#include "base/Ranges.h"

namespace vorrel {

void PasteboardWriteRegistry::record(std::int64_t changeCount) {
    const std::scoped_lock lock(mutex_);
    if (vorrel::contains(recentOwnWrites_, changeCount)) return;
    recentOwnWrites_.push_back(changeCount);
    if (recentOwnWrites_.size() > capacity) recentOwnWrites_.pop_front();
}

bool PasteboardWriteRegistry::contains(std::int64_t changeCount) const {
    const std::scoped_lock lock(mutex_);
    return vorrel::contains(recentOwnWrites_, changeCount);
}

}  // namespace vorrel
