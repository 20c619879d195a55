#pragma once

#include "VerazAda/store/ClipboardHistoryStore.h"
#include "VerazAda/store/ManagedFiles.h"

namespace vorrel {

/// The history on disk: an SQLite database, and beside it the folder "images" with the full-size content.
/// A full-text index that turns out to be damaged is rebuilt on the way.
class SQLiteClipboardStore : public ClipboardHistoryStore {
public:
    /// "history.sqlite3" in the application's data folder, which is created if need be.
    static Path defaultDatabaseURL();

    /// Opens or creates the database and migrates it. A file that is no database throws and stays untouched.
    explicit SQLiteClipboardStore(const Path& fileURL, FileSizeProvider fileSizeProvider = {}, TestingHooks hooks = {});

    const Path& databaseFileURL() const { return fileURL_; }
    /// Whether files of deleted clips are waiting for the next maintenance because they could not be removed.
    bool managedImageCleanupNeeded() const { return files_.cleanupNeeded(); }

    Clips load(std::int64_t limit) override;
    ContentHashes contentHashes(std::int64_t limit) override;
    Clips search(const SearchQuery& query, std::int64_t limit) override;
    Clip itemWithID(const Uuid& id) override;
    Clip itemWithContentHash(const std::string& contentHash) override;
    /// In Keeper order.
    std::vector<Uuid> keeperIDs();
    std::uint64_t count();
    std::optional<Bytes> imageData(const ClipboardItem& item) override;
    RichObjectData richObjectData(const ClipboardItem& item) override;

    void insert(const ClipboardItem& item, std::optional<ByteView> imageData = {}) override;
    void insertStagedImage(const ClipboardItem& item, const StagedImagePayload& image) override;
    void insertGraphic(const ClipboardItem& item, const ManagedFileContents& files) override;

    void setKeeper(bool isKeeper, const Uuid& id) override;
    void updateKeeper(const Uuid& id, const std::optional<std::string>& name,
                      const std::optional<std::string>& text) override;
    void reorderKeepers(const std::vector<Uuid>& ids) override;

    void remove(const Uuid& id) override;
    void clearNonKeepers() override;
    void trimNonKeepers(std::int64_t limit) override;
    /// Leaves no trace of any clip in the index, in free pages, in the log or among the images, or throws.
    void deleteAll() override;

    MaintenanceResult performMaintenance(const RetentionPolicy& policy, Date now) override;
    /// A figure that can't be read, as on a damaged page, is 0 or none; only a statement that can't be prepared throws.
    ClipboardDiagnostics diagnostics() override;

private:
    Clip itemWhere(const std::string& condition, std::string_view value);
    std::int64_t nextKeeperOrder();
    void writeRow(const ClipboardItem& item);
    template <typename... Values>
    void deleteRows(const std::string& condition, const Values&... values);
    std::set<Uuid> enforceRetention(const RetentionPolicy& policy, Date now);

    Path fileURL_;
    ManagedFiles files_;
    SQLiteConnection connection_;
    ReferencedFiles referenced_;
};

}  // namespace vorrel
