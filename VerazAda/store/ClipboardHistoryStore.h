#pragma once

#include <set>
#include <unordered_set>

#include "VerazAda/model/ClipWithFiles.h"
#include "VerazAda/model/ClipboardDiagnostics.h"
#include "VerazAda/model/RetentionPolicy.h"
#include "VerazAda/model/SearchQuery.h"
#include "VerazAda/model/StagedImagePayload.h"
#include "VerazAda/store/ClipboardStoreError.h"

namespace vorrel {

using ContentHashes = std::unordered_set<std::string>;

/// A graphic's forms in the clip's order: each type identifier with its bytes.
using RichObjectData = std::vector<std::pair<std::string, Bytes>>;

struct MaintenanceResult {
    ClipboardDiagnostics diagnostics;
    std::set<Uuid> deletedIDs;
};

/// Where the history is kept between runs. A store is used from one thread at a time. An operation that fails throws,
/// as a rule `Error<ClipboardStoreError>`, and has then changed no clip. Queries with a limit below 1 find nothing.
class ClipboardHistoryStore {
public:
    virtual ~ClipboardHistoryStore() = default;

    /// Every Keeper and the `limit` newest other clips, newest first. Thumbnails may be left out to save memory.
    virtual Clips load(std::int64_t limit) = 0;
    /// By default the hashes of what `load` gives.
    virtual ContentHashes contentHashes(std::int64_t limit);
    /// Best match first. By default it filters what `load` gives.
    virtual Clips search(const SearchQuery& query, std::int64_t limit);

    /// The whole clip as it is stored, or null.
    virtual Clip itemWithID(const Uuid& id) = 0;
    virtual Clip itemWithContentHash(const std::string& contentHash) = 0;

    /// The inserts replace the clip with the same content, whose Keeper state the new one takes over. The files of the
    /// replaced clip stay until the next maintenance, so inserting it again, without bytes, undoes the insert.
    virtual void insert(const ClipboardItem& item, std::optional<ByteView> imageData = {}) = 0;
    /// Takes over the staged file. By default both throw `stagedImageInsertionUnsupported`.
    virtual void insertStagedImage(const ClipboardItem& item, const StagedImagePayload& image);
    virtual void insertGraphic(const ClipboardItem& item, const ManagedFileContents& files);
    /// For a store that can't take over a file: reads it, inserts the bytes and removes it.
    void insertCopyingStagedImage(const ClipboardItem& item, const StagedImagePayload& image);

    /// An unknown id is no error for these two.
    virtual void remove(const Uuid& id) = 0;
    virtual void setKeeper(bool isKeeper, const Uuid& id) = 0;
    /// Both also throw `Error<KeeperValidationError>`. Keepers that `ids` leaves out follow in their present order.
    virtual void updateKeeper(const Uuid& id, const std::optional<std::string>& name,
                              const std::optional<std::string>& text) = 0;
    virtual void reorderKeepers(const std::vector<Uuid>& ids) = 0;

    virtual void clearNonKeepers() = 0;
    /// Keeps the `limit` newest of them.
    virtual void trimNonKeepers(std::int64_t limit) = 0;
    /// Deletes what the policy no longer allows; by default nothing.
    virtual MaintenanceResult performMaintenance(const RetentionPolicy& policy, Date now);
    /// By default only a count of what `load` gives.
    virtual ClipboardDiagnostics diagnostics();
    /// `erasureIncomplete` is the one failure after which the clips are gone all the same.
    virtual void deleteAll() = 0;

    /// The full-size content; nothing for a clip of another kind. A file that can't be read throws std::system_error.
    virtual std::optional<Bytes> imageData(const ClipboardItem& item) = 0;
    virtual RichObjectData richObjectData(const ClipboardItem& item) = 0;
};

/// `ids`, then the rest of `keepers` in their order. Throws `duplicateIdentifier` or `itemNotKeeper`.
std::vector<Uuid> completeKeeperOrder(std::vector<Uuid> ids, const std::vector<Uuid>& keepers);

}  // namespace vorrel
