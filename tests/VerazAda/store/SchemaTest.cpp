#include <gtest/gtest.h>

#include "tests/support/store/SampleStore.h"

namespace vorrel {
namespace {

struct SchemaTest : testing::Test, SampleStore {
    /// A database as that version of the application left it, with two Keepers and an ordinary clip.
    void makeOldDatabase(int version) {
        store.reset();
        std::filesystem::remove(database);
        std::string columns =
            "id TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, plain_text TEXT NOT NULL, preview TEXT NOT NULL, "
            "created_at REAL NOT NULL, source_bundle_id TEXT, source_name TEXT, content_hash TEXT NOT NULL UNIQUE, "
            "is_pinned INTEGER NOT NULL DEFAULT 0";
        if (version >= 2)
            columns +=
                ", thumbnail BLOB, image_file TEXT, image_width INTEGER, image_height INTEGER, image_bytes INTEGER";
        if (version >= 3) columns += ", file_references BLOB, rich_rtf BLOB, rich_html BLOB";
        if (version >= 5) columns += ", keeper_name TEXT, keeper_order INTEGER";
        sql("CREATE TABLE clips (" + columns + "); PRAGMA user_version=" + std::to_string(version) + R"(;
            INSERT INTO clips (id, kind, plain_text, preview, created_at, content_hash, is_pinned) VALUES
                ('00000000-0000-0000-0000-00000000000A', 'text', 'older', 'older', 1, 'a', 1),
                ('00000000-0000-0000-0000-00000000000B', 'text', 'newer', 'newer', 2, 'b', 1),
                ('00000000-0000-0000-0000-00000000000C', 'text', 'plain', 'plain', 3, 'c', 0))");
        if (version >= 5) sql("UPDATE clips SET keeper_order = created_at WHERE is_pinned");
        if (version >= 4) {
            sql(std::string("CREATE VIRTUAL TABLE clips_fts USING fts5(plain_text, preview, source_name, ") +
                (version >= 5 ? "keeper_name, " : "") +
                "content='clips'); INSERT INTO clips_fts(clips_fts) VALUES ('rebuild')");
        }
    }

    std::string columns() const {
        return sql("SELECT group_concat(name || ' ' || type) FROM pragma_table_info('clips')");
    }

    Names search(std::string text) const { return previews(store->search({.text = std::move(text)}, 50)); }
};

TEST_F(SchemaTest, ANewDatabaseIsCompleteAndPrivate) {
    EXPECT_EQ(sql("PRAGMA user_version"), "7");
    EXPECT_EQ(sql("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(sql("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE sql IS NOT NULL "
                  "AND sql NOT LIKE 'CREATE TABLE ''%' ORDER BY name)"),
              "clips clips_created_at clips_fts clips_fts_delete clips_fts_insert clips_fts_update clips_is_pinned "
              "maintenance_state");
    using std::filesystem::perms;
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(status(Path(database.string() + suffix)).permissions(), perms(0600)) << suffix;
    }
    EXPECT_EQ(status(images).permissions(), perms(0700));
    EXPECT_EQ(status(images.parent_path()).permissions(), perms(0700));
}

TEST_F(SchemaTest, EveryOlderVersionMigrates) {
    const std::string current = columns();
    for (int version = 1; version <= 6; ++version) {
        SCOPED_TRACE(version);
        makeOldDatabase(version);
        reopen();
        EXPECT_EQ(columns(), current);
        EXPECT_EQ(sql("PRAGMA user_version"), "7");
        EXPECT_EQ(sql("SELECT group_concat(coalesce(keeper_order, '-')) FROM clips"), version < 5 ? "1,0,-" : "1,2,-");
        EXPECT_EQ(search("old"), Names{"older"});
        EXPECT_TRUE(isSound());
        insert(graphicSample("logo"));
        EXPECT_EQ(stored(), (Names{"logo", "plain", "newer", "older"}));
    }
}

TEST_F(SchemaTest, AMigrationThatFailsChangesNothingAndOneCutShortIsFinished) {
    makeOldDatabase(1);
    sql("ALTER TABLE clips ADD COLUMN thumbnail BLOB;"
        "CREATE TRIGGER fail BEFORE UPDATE ON clips BEGIN SELECT RAISE(ABORT, 'no'); END");
    const std::string before = columns();
    EXPECT_THROW(reopen(), SQLiteError);
    EXPECT_EQ(columns(), before);
    EXPECT_EQ(sql("PRAGMA user_version"), "1");

    sql("DROP TRIGGER fail");
    reopen();
    EXPECT_EQ(search("new"), Names{"newer"});
}

TEST_F(SchemaTest, ALaterVersionIsLeftAlone) {
    sql("DROP INDEX clips_is_pinned; PRAGMA user_version=8");
    reopen();
    EXPECT_EQ(sql("PRAGMA user_version"), "8");
    EXPECT_EQ(sql("SELECT count(*) FROM sqlite_master WHERE name = 'clips_is_pinned'"), "0");
}

TEST_F(SchemaTest, AFileThatIsNoDatabaseGivesAClearErrorAndStaysUntouched) {
    store.reset();
    const Bytes letter = repeated("Dear reader, this is not a database. ", 200);
    writeFileAtomically(database, letter);
    try {
        reopen();
        FAIL() << "opened";
    } catch (const SQLiteError& error) {
        EXPECT_EQ(error.resultCode(), SQLITE_NOTADB);
        EXPECT_NE(std::string(error.what()).find("file is not a database"), std::string::npos);
    }
    EXPECT_EQ(readFile(database), letter);
}

TEST_F(SchemaTest, ADamagedIndexHealsOnTheNextSearchOrWrite) {
    store->insert(textItem("needle", second(1)));
    for (const char* damage : {"DROP TABLE clips_fts", "DROP TABLE clips_fts_data", "DROP TABLE clips_fts_config",
                               "UPDATE clips_fts_data SET block = x'FFFFFFFFFFFFFFFFFFFFFFFF'",
                               "DELETE FROM clips_fts_data WHERE id > 10", "DELETE FROM clips_fts_config"}) {
        for (const bool writeFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << damage << ", writing first: " << writeFirst);
            sql(damage);
            reopen();
            if (writeFirst) store->insert(textItem("thread", second(2)));
            EXPECT_EQ(search("need"), Names{"needle"});
            EXPECT_TRUE(isSound());
        }
    }
}

TEST_F(SchemaTest, ARebuildThatFailsLeavesNoEmptyIndexBehind) {
    store->insert(textItem("needle"));
    // The new index is made, and then can't be filled.
    sql("PRAGMA legacy_alter_table=ON; DROP TABLE clips_fts; DROP TRIGGER clips_fts_insert;"
        "DROP TRIGGER clips_fts_delete; DROP TRIGGER clips_fts_update; ALTER TABLE clips RENAME source_name TO hidden");
    reopen();
    EXPECT_THROW(search("needle"), SQLiteError);
    sql("ALTER TABLE clips RENAME hidden TO source_name");
    EXPECT_EQ(search("needle"), Names{"needle"});
}

}  // namespace
}  // namespace vorrel
