#include "VerazAda/history/ClipboardHistory.h"

#include <algorithm>
#include <span>

#include "VerazAda/model/ClipSearch.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

bool always() {
    return true;
}

void eraseContent(Clips& clips, const std::string& contentHash) {
    std::erase_if(clips, [&](const Clip& clip) { return clip->contentHash == contentHash; });
}

/// In Keeper order.
std::vector<Uuid> keeperIDs(Clips clips) {
    std::vector<Uuid> ids;
    for (const Clip& keeper : ClipSearch::filterByQuery(std::move(clips), {.keepersOnly = true})) {
        ids.push_back(keeper->id);
    }
    return ids;
}

}  // namespace

ClipboardHistory::ClipboardHistory(std::int64_t capacity, std::optional<RetentionPolicy> retentionPolicy,
                                   std::shared_ptr<ClipboardHistoryStore> store, FailureReporter reportStoreFailure,
                                   SaveReporter reportStoreSave)
    : capacity_(std::max<std::int64_t>(capacity, 0)),
      retentionPolicy_(retentionPolicy),
      store_(std::move(store)),
      reportStoreFailure_(std::move(reportStoreFailure)),
      reportStoreSave_(std::move(reportStoreSave)) {}

bool ClipboardHistory::attempt(const std::function<void()>& action) const {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        if (reportStoreFailure_) reportStoreFailure_(error);
        return false;
    }
}

bool ClipboardHistory::withStore(const std::function<void(ClipboardHistoryStore&)>& action) const {
    return !store_ || attempt([&] { action(*store_); });
}

void ClipboardHistory::noteSave() const {
    if (store_ && reportStoreSave_) reportStoreSave_();
}

bool ClipboardHistory::requireStore() const {
    if (!store_ && reportStoreFailure_) reportStoreFailure_(Error(ClipboardHistoryError::stagedImageRequiresStore));
    return store_ != nullptr;
}

// Loading

void ClipboardHistory::load() {
    if (!store_ || std::exchange(hasLoadedFromStore_, true)) return;
    Clips loaded = loadFromStore().value_or(Clips{});
    const ContentHashes inMemory = hashesInMemory(std::ssize(stored_));
    std::erase_if(loaded, [&](const Clip& clip) { return inMemory.contains(clip->contentHash); });
    stored_.insert(stored_.end(), loaded.begin(), loaded.end());
    trimMemory();
}

std::optional<Clips> ClipboardHistory::loadFromStore() {
    std::optional<Clips> loaded;
    // With a limit of 0 the store would leave out the Keepers too.
    withStore([&](auto& store) { loaded = store.load(std::max<std::int64_t>(capacity_, 1)); });
    return loaded;
}

// Adding

bool ClipboardHistory::addIfCurrent(const Clip& item, std::optional<ByteView> imageData, const Gate& isCurrent) {
    return addCapture(item, imageData.has_value(), isCurrent, [&](auto& clip) { store_->insert(clip, imageData); });
}

bool ClipboardHistory::addStagedImageIfCurrent(const Clip& item, const StagedImagePayload& image,
                                               const Gate& isCurrent) {
    return requireStore() &&
           addCapture(item, true, isCurrent, [&](auto& clip) { store_->insertStagedImage(clip, image); });
}

bool ClipboardHistory::addGraphicIfCurrent(const Clip& item, const ManagedFileContents& files, const Gate& isCurrent) {
    return requireStore() && addCapture(item, true, isCurrent, [&](auto& clip) { store_->insertGraphic(clip, files); });
}

void ClipboardHistory::add(const Clip& item, std::optional<ByteView> imageData) {
    addIfCurrent(item, imageData, always);
}

void ClipboardHistory::addStagedImage(const Clip& item, const StagedImagePayload& image) {
    addStagedImageIfCurrent(item, image, always);
}

bool ClipboardHistory::addCapture(const Clip& item, bool bringsFiles, const Gate& isCurrent, const StoreWrite& write) {
    if (!isCurrent()) return false;

    // The store has the last word: memory may lack the clip, or its thumbnail.
    const Clip* listed = findIn(stored_, item->contentHash, &ClipboardItem::contentHash);
    Clip existing = listed ? *listed : nullptr;
    if (!withStore([&](auto& store) { existing = store.itemWithContentHash(item->contentHash); })) return false;
    if (!isCurrent()) return false;

    ClipboardItem merged = item->replacing(existing.get());
    if (merged.isPinned && !merged.keeperOrder) merged.keeperOrder = nextKeeperOrder();
    if (!withStore([&](auto&) { write(merged); })) return false;
    noteSave();
    if (!isCurrent()) {
        withStore([&](auto& store) { existing ? store.insert(*existing) : store.remove(merged.id); });
        return false;
    }

    if (listed) eraseContent(stored_, item->contentHash);
    stored_.insert(stored_.begin(), share(std::move(merged)));
    trimWithStore();
    trimThumbnailCache();
    if (store_ && bringsFiles && retentionPolicy_) applyRetentionPolicy(*retentionPolicy_, WallClock::now());
    return true;
}

bool ClipboardHistory::insertByDate(const ClipWithFiles& clip) {
    Clip item = clip.item;
    const bool isWritten = withStore([&](auto& store) {
        clip.graphicFiles.empty() ? store.insert(*item, clip.imageData) : store.insertGraphic(*item, clip.graphicFiles);
    });
    if (!isWritten) return false;
    noteSave();
    // The store has settled its Keeper state, and memory must agree.
    withStore([&](auto& store) {
        if (Clip row = store.itemWithID(item->id)) item = std::move(row);
    });

    eraseContent(stored_, item->contentHash);
    const auto isOlder = [&](const Clip& other) { return other->createdAt < item->createdAt; };
    stored_.insert(std::ranges::find_if(stored_, isOlder), item);
    trimMemory();
    return true;
}

// Queries

Clips ClipboardHistory::matchingItems(std::string_view text) const {
    return ClipSearch::filter(stored_, text);
}

Clips ClipboardHistory::search(const SearchQuery& query, std::int64_t limit) {
    Clips found;
    if (limit < 1 || (store_ && attempt([&] { found = store_->search(query, limit); }))) return found;
    return ClipSearch::firstMatches(stored_, query, limit);
}

ContentHashes ClipboardHistory::contentHashes(std::int64_t limit) {
    ContentHashes hashes;
    if (limit < 1 || (store_ && attempt([&] { hashes = store_->contentHashes(limit); }))) return hashes;
    return hashesInMemory(limit);
}

ContentHashes ClipboardHistory::hashesInMemory(std::int64_t limit) const {
    ContentHashes hashes;
    for (const Clip& clip : std::span(stored_).first(std::min(limit, std::ssize(stored_)))) {
        hashes.insert(clip->contentHash);
    }
    return hashes;
}

std::optional<Bytes> ClipboardHistory::imageData(const ClipboardItem& item) {
    std::optional<Bytes> bytes;
    withStore([&](auto& store) { bytes = store.imageData(item); });
    return bytes;
}

ClipboardDiagnostics ClipboardHistory::diagnostics() {
    ClipboardDiagnostics figures{.itemCount = count()};
    withStore([&](auto& store) { figures = store.diagnostics(); });
    return figures;
}

// Keepers

void ClipboardHistory::toggleKeeper(const Uuid& id) {
    Clip* clip = findIn(stored_, id, &ClipboardItem::id);
    if (!clip) return;
    const bool pin = !(*clip)->isPinned;
    if (!withStore([&](auto& store) { store.setKeeper(pin, id); })) return;
    *clip = share((*clip)->settingPinned(pin).settingKeeperOrder(nextKeeperOrder()));
    trimWithStore();
}

bool ClipboardHistory::updateKeeper(const Uuid& id, const std::optional<std::string>& name,
                                    const std::optional<std::string>& text) {
    Clip* clip = findIn(stored_, id, &ClipboardItem::id);
    return clip && attempt([&] {
               Clip edited = share((*clip)->editingKeeper(name, text));
               if (store_) store_->updateKeeper(id, name, text);
               *clip = std::move(edited);
           });
}

bool ClipboardHistory::reorderKeepers(const std::vector<Uuid>& ids) {
    std::map<Uuid, std::int64_t> positions;
    try {
        for (const Uuid& id : completeKeeperOrder(ids, keeperIDs(stored_)))
            positions.emplace(id, std::ssize(positions));
    } catch (const Error<KeeperValidationError>&) {
        return false;
    }
    if (!withStore([&](auto& store) { store.reorderKeepers(ids); })) return false;
    for (Clip& clip : stored_) {
        if (clip->isPinned) clip = share(clip->settingKeeperOrder(positions[clip->id]));
    }
    return true;
}

std::int64_t ClipboardHistory::nextKeeperOrder() const {
    std::optional<std::int64_t> highest;
    for (const Clip& clip : stored_) highest = std::max(highest, clip->keeperOrder);
    return highest ? *highest + 1 : 0;
}

// Deleting

std::optional<ClipWithFiles> ClipboardHistory::remove(const Uuid& id) {
    std::optional<ClipWithFiles> removed;
    if (const Clip* listed = findIn(stored_, id, &ClipboardItem::id)) removed = ClipWithFiles{.item = *listed};
    // A clip that can't be read can still be deleted.
    withStore([&](auto& store) {
        if (const Clip row = store.itemWithID(id)) removed = withFiles(row);
    });
    if (!withStore([&](auto& store) { store.remove(id); })) return std::nullopt;
    std::erase_if(stored_, [&](const Clip& clip) { return clip->id == id; });
    return removed;
}

ClipWithFiles ClipboardHistory::withFiles(const Clip& item) const {
    ClipWithFiles clip{.item = item};
    try {
        clip.imageData = store_->imageData(*item);
        std::size_t index = 0;
        for (auto& [type, bytes] : store_->richObjectData(*item)) {
            clip.graphicFiles[item->richObject->representations[index++].fileName] = std::move(bytes);
        }
    } catch (const std::runtime_error&) {
        // Its files are lost already, which is a good reason to delete a clip and no failure of the deletion.
    }
    return clip;
}

void ClipboardHistory::clearNonKeepers() {
    if (!withStore([](auto& store) { store.clearNonKeepers(); })) return;
    std::erase_if(stored_, [](const Clip& clip) { return !clip->isPinned; });
}

void ClipboardHistory::clearAll() {
    attempt([this] {
        try {
            if (store_) store_->deleteAll();
            stored_.clear();
        } catch (const Error<ClipboardStoreError>& error) {
            if (error.code() == ClipboardStoreError::erasureIncomplete) stored_.clear();
            throw;
        }
    });
}

// Limits

ClipboardDiagnostics ClipboardHistory::applyRetentionPolicy(const RetentionPolicy& policy, Date now) {
    retentionPolicy_ = policy;
    capacity_ = policy.maximumItemCount();
    if (!store_) {
        const std::optional<Date> cutoff = policy.cutoffDate(now);
        std::erase_if(stored_,
                      [&](const Clip& clip) { return !clip->isPinned && cutoff && clip->createdAt < *cutoff; });
        trimToCapacity();
        return {.itemCount = count(), .lastCleanup = now};
    }

    MaintenanceResult result;
    if (!attempt([&] { result = store_->performMaintenance(policy, now); })) {
        load();
        return diagnostics();
    }
    std::erase_if(stored_, [&](const Clip& clip) { return result.deletedIDs.contains(clip->id); });
    return catchUp(result.diagnostics.itemCount) ? result.diagnostics : diagnostics();
}

bool ClipboardHistory::catchUp(std::uint64_t rowCount) {
    // Every clip in memory has a row, so the counts tell whether there is anything to read.
    if (rowsLeftOnDisk_ != rowCount - count()) {
        std::optional<Clips> loaded = loadFromStore();
        if (!loaded) return false;
        stored_ = std::move(*loaded);
    }
    trimMemory();
    hasLoadedFromStore_ = true;
    rowsLeftOnDisk_ = rowCount - count();
    return true;
}

void ClipboardHistory::setCapacity(std::int64_t capacity) {
    capacity = std::max<std::int64_t>(capacity, 0);
    if (capacity < capacity_ && !withStore([&](auto& store) { store.trimNonKeepers(capacity); })) return;
    capacity_ = capacity;
    trimToCapacity();
}

bool ClipboardHistory::trimToCapacity() {
    if (std::ssize(stored_) <= capacity_) return false;
    std::int64_t ordinaryCount = 0;
    return std::erase_if(stored_, [&](const Clip& clip) { return !clip->isPinned && ++ordinaryCount > capacity_; }) > 0;
}

void ClipboardHistory::trimThumbnailCache() {
    std::size_t remaining = thumbnailCacheBudget;
    for (Clip& clip : stored_) {
        if (!clip->image) continue;
        if (const std::size_t size = clip->image->thumbnailPNG.size(); size <= remaining) {
            remaining -= size;
            continue;
        }
        ClipboardItem lighter = *clip;
        Bytes().swap(lighter.image->thumbnailPNG);
        clip = share(std::move(lighter));
    }
}

void ClipboardHistory::trimMemory() {
    trimToCapacity();
    trimThumbnailCache();
}

void ClipboardHistory::trimWithStore() {
    if (trimToCapacity()) withStore([&](auto& store) { store.trimNonKeepers(capacity_); });
}

}  // namespace vorrel
