#pragma once

#include <functional>

#include "VerazAda/store/ClipboardHistoryStore.h"

namespace vorrel {

enum class ClipboardHistoryError { stagedImageRequiresStore };

/// The clips of this run, newest first, in front of a store or, without one, in memory alone.
///
/// It is confined to one serial queue, together with its store, and each operation runs to its end. The store changes
/// first and memory only after that succeeded. Nothing here throws: a failure goes to `reportStoreFailure` and shows as
/// false, as nothing, or as an answer from memory. Each clip that the store takes goes to `reportStoreSave`.
class ClipboardHistory {
public:
    /// Called on the history's queue.
    using FailureReporter = std::function<void(const std::exception&)>;
    /// Called on the history's queue once the store has taken a new clip: there was room for it.
    using SaveReporter = std::function<void()>;
    /// Whether the capture behind an add still counts. Called on the history's queue; it must not call the history.
    using Gate = std::function<bool()>;

    /// Image thumbnails beyond this, counted from the newest, stay on disk.
    static constexpr std::size_t thumbnailCacheBudget = 8 * MiB;

    /// `capacity` limits the clips that aren't Keepers. Reads nothing from the store.
    explicit ClipboardHistory(std::int64_t capacity, std::optional<RetentionPolicy> retentionPolicy = {},
                              std::shared_ptr<ClipboardHistoryStore> store = {},
                              FailureReporter reportStoreFailure = {}, SaveReporter reportStoreSave = {});

    /// Puts the stored clips behind those in memory. Only the first call does anything.
    void load();

    /// Each puts the clip on top, in place of the one with the same content, whose Keeper state it takes over.
    /// False, when the store fails or the gate closes, means that memory and store are as they were.
    bool addIfCurrent(const Clip& item, std::optional<ByteView> imageData, const Gate& isCurrent);
    bool addStagedImageIfCurrent(const Clip& item, const StagedImagePayload& image, const Gate& isCurrent);
    bool addGraphicIfCurrent(const Clip& item, const ManagedFileContents& files, const Gate& isCurrent);
    void add(const Clip& item, std::optional<ByteView> imageData = {});
    void addStagedImage(const Clip& item, const StagedImagePayload& image);

    /// Puts a clip where its date belongs: an imported one, or what `remove` gave.
    bool insertByDate(const ClipWithFiles& clip);

    std::size_t count() const { return stored_.size(); }
    /// Looks only at memory.
    Clips matchingItems(std::string_view text) const;
    Clips search(const SearchQuery& query, std::int64_t limit);
    ContentHashes contentHashes(std::int64_t limit);
    std::optional<Bytes> imageData(const ClipboardItem& item);
    ClipboardDiagnostics diagnostics();

    void toggleKeeper(const Uuid& id);
    /// An edit that breaks a Keeper rule is reported as `Error<KeeperValidationError>`.
    bool updateKeeper(const Uuid& id, const std::optional<std::string>& name, const std::optional<std::string>& text);
    /// Keepers that `ids` leaves out follow in their present order.
    bool reorderKeepers(const std::vector<Uuid>& ids);

    /// Deletes a clip and gives it back as it was stored, with those of its files that could be read, for an undo.
    std::optional<ClipWithFiles> remove(const Uuid& id);
    void clearNonKeepers();
    void clearAll();

    /// Adopts the policy, and its item count as the capacity, and enforces it. The history is loaded afterwards.
    ClipboardDiagnostics applyRetentionPolicy(const RetentionPolicy& policy, Date now);
    void setCapacity(std::int64_t capacity);

private:
    using StoreWrite = std::function<void(const ClipboardItem&)>;

    /// Runs `action` and reports what it throws.
    bool attempt(const std::function<void()>& action) const;
    /// True without a store.
    bool withStore(const std::function<void(ClipboardHistoryStore&)>& action) const;
    bool requireStore() const;
    void noteSave() const;

    bool addCapture(const Clip& item, bool bringsFiles, const Gate& isCurrent, const StoreWrite& write);
    ClipWithFiles withFiles(const Clip& item) const;
    ContentHashes hashesInMemory(std::int64_t limit) const;
    std::optional<Clips> loadFromStore();
    /// Reads the list again if the store, with this many rows, holds clips that it lacks. False if that fails.
    bool catchUp(std::uint64_t rowCount);

    std::int64_t nextKeeperOrder() const;
    /// Whether it dropped a clip.
    bool trimToCapacity();
    void trimThumbnailCache();
    void trimMemory();
    void trimWithStore();

    std::int64_t capacity_;
    std::optional<RetentionPolicy> retentionPolicy_;
    std::shared_ptr<ClipboardHistoryStore> store_;
    FailureReporter reportStoreFailure_;
    SaveReporter reportStoreSave_;
    Clips stored_;
    bool hasLoadedFromStore_ = false;
    /// How many rows the list lacked when it last caught up, for instance because they can't be decoded.
    std::optional<std::uint64_t> rowsLeftOnDisk_;
};

}  // namespace vorrel
