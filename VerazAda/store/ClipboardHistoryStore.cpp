#include "VerazAda/store/ClipboardHistoryStore.h"

#include <fcntl.h>

#include "VerazAda/admission/CaptureAdmissionPolicy.h"
#include "VerazAda/model/ClipSearch.h"
#include "base/Require.h"

namespace vorrel {
namespace {

/// How many clips the defaults look at.
constexpr std::int64_t scanLimit = 10'000;

}  // namespace

ContentHashes ClipboardHistoryStore::contentHashes(std::int64_t limit) {
    ContentHashes hashes;
    if (limit < 1) return hashes;
    for (const Clip& clip : load(limit)) hashes.insert(clip->contentHash);
    return hashes;
}

Clips ClipboardHistoryStore::search(const SearchQuery& query, std::int64_t limit) {
    if (limit < 1) return {};
    return ClipSearch::firstMatches(load(std::max(limit, scanLimit)), query, limit);
}

void ClipboardHistoryStore::insertStagedImage(const ClipboardItem&, const StagedImagePayload&) {
    throw Error(ClipboardStoreError::stagedImageInsertionUnsupported);
}

void ClipboardHistoryStore::insertGraphic(const ClipboardItem&, const ManagedFileContents&) {
    throw Error(ClipboardStoreError::stagedImageInsertionUnsupported);
}

void ClipboardHistoryStore::insertCopyingStagedImage(const ClipboardItem& item, const StagedImagePayload& image) {
    using enum ClipboardStoreError;
    require(image.byteCount() <= CaptureAdmissionPolicy::maximumImageBytes, invalidStagedImage);
    const auto status = FileStatus::at(AT_FDCWD, image.sourceFileURL());
    require(status && S_ISREG(status->st_mode) && status->st_size == image.byteCount(), invalidStagedImage);
    const Bytes bytes = readFile(image.sourceFileURL(), image.byteCount() + 1);
    require(std::ssize(bytes) == image.byteCount(), invalidStagedImage);

    insert(item, bytes);
    unlink(image.sourceFileURL().c_str());
}

MaintenanceResult ClipboardHistoryStore::performMaintenance(const RetentionPolicy&, Date) {
    return {.diagnostics = diagnostics()};
}

ClipboardDiagnostics ClipboardHistoryStore::diagnostics() {
    return {.itemCount = load(scanLimit).size()};
}

std::vector<Uuid> completeKeeperOrder(std::vector<Uuid> ids, const std::vector<Uuid>& keepers) {
    std::set<Uuid> listed(ids.begin(), ids.end());
    if (listed.size() != ids.size()) throw Error(KeeperValidationError::duplicateIdentifier);
    for (const Uuid& keeper : keepers) {
        if (listed.erase(keeper) == 0) ids.push_back(keeper);
    }
    if (!listed.empty()) throw Error(KeeperValidationError::itemNotKeeper);
    return ids;
}

}  // namespace vorrel
