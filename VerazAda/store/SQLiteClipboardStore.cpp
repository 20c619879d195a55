#include "VerazAda/store/SQLiteClipboardStore.h"

#include "VerazAda/store/ClipRows.h"
#include "VerazAda/store/FullTextIndex.h"
#include "VerazAda/store/Retention.h"
#include "VerazAda/store/Schema.h"
#include "VerazAda/store/SearchFunctions.h"
#include "VerazAda/store/StoreSearch.h"
#include "base/Require.h"
#include "platform/system/Places.h"

namespace vorrel {
namespace {

/// The rowids of the ordinary clips after the newest so many, from the two indexes alone.
std::string rowsBeyondLimit() {
    return "(SELECT rowid FROM clips WHERE NOT " + Schema::isKeeper + " ORDER BY created_at DESC LIMIT -1 OFFSET ?)";
}

/// The same rows, walked from the oldest end. A trim after a copy removes one row, and so reads a few index entries
/// instead of skipping over all those that stay. The counts come from the indexes; a negative limit would mean none.
std::string oldestRowsBeyondLimit() {
    return "(SELECT rowid FROM clips WHERE NOT " + Schema::isKeeper +
           " ORDER BY created_at ASC LIMIT max(0, (SELECT count(*) FROM clips) - "
           "(SELECT count(*) FROM clips WHERE is_pinned = 1) - ?))";
}

std::array<std::string, 3> databaseFiles(const Path& database) {
    return {database.string(), database.string() + "-wal", database.string() + "-shm"};
}

/// What `read` gives, or its type's default when a step fails: damage to one page must not hide the other figures.
/// A statement that cannot be prepared still throws.
template <typename Read>
auto figureOrDefault(Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const SQLiteError& error) {
        if (error.code() == ClipboardStoreError::couldNotPrepareStatement) throw;
        return {};
    }
}

SQLiteConnection bootstrap(const Path& database) {
    SQLiteConnection connection(database);
    connection.execute("PRAGMA busy_timeout=3000");
    // For the page map that comes with it, which lets SQLite step over a long text or thumbnail without reading it.
    // Only an empty file can take it on.
    if (connection.integer("PRAGMA page_count") == 0) connection.execute("PRAGMA auto_vacuum=INCREMENTAL");
    connection.execute("PRAGMA journal_mode=WAL");
    connection.execute("PRAGMA synchronous=NORMAL");
    // The kernel caches the file already, and the application stays in memory all day.
    connection.execute("PRAGMA cache_size=-512");
    // Or the log would keep the size of the largest deletion.
    connection.execute("PRAGMA journal_size_limit=" + std::to_string(8 * MiB));
    Schema::migrate(connection);
    installSearchFunctions(connection);
    for (const std::string& file : databaseFiles(database)) chmod(file.c_str(), 0600);
    return connection;
}

/// Deletes the rows that meet `condition` and adds the names of their files to `names`.
class RowDeleter {
public:
    RowDeleter(SQLiteConnection& connection, const std::string& condition)
        : rows_(connection.prepare("DELETE FROM clips WHERE " + condition + " RETURNING " + ClipRows::fileColumns)) {}

    template <typename... Values>
    void run(FileNames& names, const Values&... values) {
        for (rows_.reset().bind(values...); rows_.step();) {
            for (std::string& name : ClipRows::fileNames(rows_)) names.insert(std::move(name));
        }
    }

private:
    SQLiteStatement rows_;
};

}  // namespace

Path SQLiteClipboardStore::defaultDatabaseURL() {
    const Path folder = places::applicationSupport();
    createPrivateDirectories(folder);
    return folder / "history.sqlite3";
}

SQLiteClipboardStore::SQLiteClipboardStore(const Path& fileURL, FileSizeProvider fileSizeProvider, TestingHooks hooks)
    : fileURL_(fileURL),
      files_(fileURL.parent_path() / "images", std::move(fileSizeProvider), std::move(hooks)),
      connection_(bootstrap(fileURL)),
      referenced_(connection_) {}

// Reading

Clips SQLiteClipboardStore::load(std::int64_t limit) {
    if (limit < 1) return {};
    const std::string sql = ClipRows::select("WHERE rowid NOT IN " + rowsBeyondLimit() + " ORDER BY created_at DESC");
    return ClipRows::read(connection_, connection_.prepare(sql, limit));
}

ContentHashes SQLiteClipboardStore::contentHashes(std::int64_t limit) {
    ContentHashes hashes;
    if (limit < 1) return hashes;
    for (SQLiteStatement row = connection_.prepare("SELECT content_hash FROM clips LIMIT ?", limit); row.step();) {
        hashes.emplace(row.text(0));
    }
    return hashes;
}

Clips SQLiteClipboardStore::search(const SearchQuery& query, std::int64_t limit) {
    Clips found;
    if (limit < 1) return found;
    FullTextIndex::repairingDamage(connection_, [&] { found = StoreSearch::runSearch(connection_, query, limit); });
    return found;
}

Clip SQLiteClipboardStore::itemWithID(const Uuid& id) {
    return itemWhere("id = ?", id.toString());
}

Clip SQLiteClipboardStore::itemWithContentHash(const std::string& contentHash) {
    return itemWhere("content_hash = ?", contentHash);
}

Clip SQLiteClipboardStore::itemWhere(const std::string& condition, std::string_view value) {
    const Clips found = ClipRows::read(connection_, connection_.prepare(ClipRows::select("WHERE " + condition), value));
    return found.empty() ? nullptr : found.front();
}

std::vector<Uuid> SQLiteClipboardStore::keeperIDs() {
    std::vector<Uuid> ids;
    SQLiteStatement row = connection_.prepare("SELECT id FROM clips WHERE is_pinned = 1 " + Schema::keeperOrdering);
    while (row.step()) {
        if (const auto id = Uuid::parse(row.text(0))) ids.push_back(*id);
    }
    return ids;
}

std::uint64_t SQLiteClipboardStore::count() {
    return connection_.integer("SELECT COUNT(*) FROM clips");
}

std::optional<Bytes> SQLiteClipboardStore::imageData(const ClipboardItem& item) {
    if (!item.image) return std::nullopt;
    return readFile(files_.managedFileURL(item.image->fileName));
}

RichObjectData SQLiteClipboardStore::richObjectData(const ClipboardItem& item) {
    RichObjectData forms;
    if (!item.richObject) return forms;
    for (const ClipboardRepresentation& form : item.richObject->representations) {
        forms.emplace_back(form.uti,
                           readFile(files_.managedFileURL(form.fileName, ClipboardStoreError::invalidGraphic)));
    }
    return forms;
}

// Inserting

void SQLiteClipboardStore::insert(const ClipboardItem& item, std::optional<ByteView> imageData) {
    if (!item.image) return writeRow(item);
    std::vector<ManagedFiles::File> files;
    if (imageData) files.push_back({item.image->fileName, *imageData});
    files_.place(files, [&] { writeRow(item); });
}

void SQLiteClipboardStore::insertStagedImage(const ClipboardItem& item, const StagedImagePayload& image) {
    files_.adopt(StagedSource(item, image), [&] { writeRow(item); });
}

void SQLiteClipboardStore::insertGraphic(const ClipboardItem& item, const ManagedFileContents& contents) {
    if (item.kind != ClipboardItemKind::graphic || !item.richObject) throw Error(ClipboardStoreError::invalidGraphic);
    std::vector<ManagedFiles::File> files;
    for (const ClipboardRepresentation& form : item.richObject->representations) {
        const auto content = contents.find(form.fileName);
        if (content == contents.end() || std::ssize(content->second) != form.byteCount) {
            throw Error(ClipboardStoreError::invalidGraphic);
        }
        files.push_back({form.fileName, content->second});
    }
    files_.place(files, [&] { writeRow(item); });
}

void SQLiteClipboardStore::writeRow(const ClipboardItem& item) {
    FullTextIndex::transaction(connection_, [&] {
        ClipboardItem merged = item.replacing(itemWithContentHash(item.contentHash).get());
        connection_.execute("DELETE FROM clips WHERE content_hash = ?", item.contentHash);
        if (merged.isPinned && !merged.keeperOrder) merged.keeperOrder = nextKeeperOrder();
        ClipRows::insert(connection_, merged);
    });
}

// Keepers

std::int64_t SQLiteClipboardStore::nextKeeperOrder() {
    return connection_.integer("SELECT COALESCE(MAX(keeper_order), -1) + 1 FROM clips WHERE is_pinned = 1");
}

void SQLiteClipboardStore::setKeeper(bool isKeeper, const Uuid& id) {
    FullTextIndex::transaction(connection_, [&] {
        if (isKeeper) {
            connection_.execute("UPDATE clips SET is_pinned = 1, keeper_order = COALESCE(keeper_order, ?) WHERE id = ?",
                                nextKeeperOrder(), id);
        } else {
            connection_.execute("UPDATE clips SET is_pinned = 0, keeper_name = NULL, keeper_order = NULL WHERE id = ?",
                                id);
        }
    });
}

void SQLiteClipboardStore::updateKeeper(const Uuid& id, const std::optional<std::string>& name,
                                        const std::optional<std::string>& text) {
    FullTextIndex::transaction(connection_, [&] {
        const Clip current = itemWithID(id);
        if (!current) throw Error(KeeperValidationError::itemNotKeeper);
        const ClipboardItem edited = current->editingKeeper(name, text);
        if (connection_.integer("SELECT 1 FROM clips WHERE content_hash = ? AND id != ?", edited.contentHash, id)) {
            throw Error(KeeperValidationError::duplicateContent);
        }
        const ClipboardRichTextDetails richText = edited.richText.value_or(ClipboardRichTextDetails{});
        connection_.execute(
            "UPDATE clips SET kind = ?, plain_text = ?, preview = ?, content_hash = ?, rich_rtf = ?, rich_html = ?, "
            "keeper_name = ? WHERE id = ?",
            storedName(edited.kind), edited.plainText, edited.preview, edited.contentHash,
            SQLiteBlob::orNull(richText.rtf), SQLiteBlob::orNull(richText.html), edited.keeperName, id);
    });
}

void SQLiteClipboardStore::reorderKeepers(const std::vector<Uuid>& ids) {
    FullTextIndex::transaction(connection_, [&] {
        std::int64_t position = 0;
        // Each update indexes the row's text anew, so those already in place are passed over.
        SQLiteStatement update =
            connection_.prepare("UPDATE clips SET keeper_order = ?1 WHERE id = ?2 AND keeper_order IS NOT ?1");
        for (const Uuid& id : completeKeeperOrder(ids, keeperIDs())) update.reset().bind(position++, id).run();
    });
}

// Deleting

template <typename... Values>
void SQLiteClipboardStore::deleteRows(const std::string& condition, const Values&... values) {
    const AdoptionLock lock = files_.lock();
    FileNames names;
    FullTextIndex::transaction(connection_, [&] { RowDeleter(connection_, condition).run(names, values...); });
    files_.removeUnreferenced(lock, names, referenced_);
}

void SQLiteClipboardStore::remove(const Uuid& id) {
    deleteRows("id = ?", id);
}

void SQLiteClipboardStore::clearNonKeepers() {
    trimNonKeepers(0);
}

void SQLiteClipboardStore::trimNonKeepers(std::int64_t limit) {
    deleteRows("rowid IN " + oldestRowsBeyondLimit(), std::max<std::int64_t>(limit, 0));
}

void SQLiteClipboardStore::deleteAll() {
    const AdoptionLock lock = files_.lock();
    referenced_.forget();
    // An index only notes that words were deleted, and spells them out to do so. A new one has never seen them.
    connection_.transaction([&] {
        FullTextIndex::drop(connection_);
        connection_.execute("DELETE FROM clips");
        FullTextIndex::create(connection_);
    });
    files_.sweepOrphans(lock, referenced_);

    // Each step erases what it can, whatever came of the one before. A reader elsewhere keeps the log from being cut.
    const bool isCompacted = connection_.tryExecute("VACUUM");
    const bool isLogEmpty = sqlite3_wal_checkpoint_v2(connection_.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                                      nullptr, nullptr) == SQLITE_OK;
    require(isCompacted && isLogEmpty && !files_.cleanupNeeded(), ClipboardStoreError::erasureIncomplete);
}

// Maintenance

MaintenanceResult SQLiteClipboardStore::performMaintenance(const RetentionPolicy& policy, Date now) {
    std::set<Uuid> deletedIDs = enforceRetention(policy, now);
    return {diagnostics(), std::move(deletedIDs)};
}

std::set<Uuid> SQLiteClipboardStore::enforceRetention(const RetentionPolicy& policy, Date now) {
    const AdoptionLock lock = files_.lock();
    const auto expired = expiredRows(maintenanceRows(connection_, referenced_, files_), policy, now);
    // First, because on a full disk it may make the room that the transaction needs.
    files_.sweepOrphans(lock, referenced_);

    FileNames names;
    FullTextIndex::transaction(connection_, [&] {
        RowDeleter deleter(connection_, "rowid = ? AND is_pinned != 1");
        for (const MaintenanceRow& row : expired) deleter.run(names, row.rowID);
        connection_.execute("UPDATE maintenance_state SET last_cleanup = ? WHERE id = 1", now);
    });
    files_.removeUnreferenced(lock, names, referenced_);

    std::set<Uuid> deletedIDs;
    for (const MaintenanceRow& row : expired) deletedIDs.insert(row.id);
    return deletedIDs;
}

ClipboardDiagnostics SQLiteClipboardStore::diagnostics() {
    ClipboardDiagnostics figures{.itemCount = figureOrDefault([&] { return count(); })};
    for (const std::string& file : databaseFiles(fileURL_)) figures.databaseBytes += files_.fileSize(file);
    figures.managedImageBytes = figureOrDefault([&] {
        std::uint64_t bytes = 0;
        for (const std::string& name : referenced_.names()) bytes += files_.managedFileSize(name);
        return bytes;
    });
    figures.lastCleanup = figureOrDefault([&]() -> std::optional<Date> {
        SQLiteStatement state = connection_.prepare("SELECT last_cleanup FROM maintenance_state WHERE id = 1");
        if (state.step() && !state.isNull(0)) return state.date(0);
        return std::nullopt;
    });
    return figures;
}

}  // namespace vorrel
