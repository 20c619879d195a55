#include "VerazAda/import/MaccyImporter.h"

#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "tests/support/store/SampleStore.h"

namespace vorrel {
namespace {

using namespace std::string_literals;
using Forms = std::vector<std::pair<std::string, Bytes>>;

const std::string utf8 = "public.utf8-plain-text", fileURL = "public.file-url";

struct ImportTest : testing::Test, SampleStore {
    ImportTest() {
        source.execute("PRAGMA synchronous=OFF");
        source.execute(
            "CREATE TABLE ZHISTORYITEM (Z_PK INTEGER PRIMARY KEY, ZTITLE, ZLASTCOPIEDAT, ZAPPLICATION, ZPIN)");
        source.execute("CREATE TABLE ZHISTORYITEMCONTENT (Z_PK INTEGER PRIMARY KEY, ZITEM, ZTYPE, ZVALUE)");
    }

    /// Each item is older than the one before.
    void offer(const Forms& forms, const std::optional<std::string>& application = {},
               const std::optional<std::string>& pin = {}) {
        ++items;
        source.execute("INSERT INTO ZHISTORYITEM VALUES (?, NULL, ?, ?, ?)", items, second(1000.5 - items), application,
                       pin);
        for (const auto& [type, bytes] : forms) {
            source.execute("INSERT INTO ZHISTORYITEMCONTENT VALUES (NULL, ?, ?, ?)", items, type, SQLiteBlob{bytes});
        }
    }

    MaccyImportReport import(const Path& file) {
        const auto build = [this](Bytes data, std::string extension) -> std::optional<AdmittedImagePayload> {
            whileDecoding();
            if (data == "no image") return std::nullopt;
            return AdmittedImagePayload{std::move(data), std::move(extension), "thumbnail", 4, 3};
        };
        return MaccyImporter(history, queue, {100, BundleIdentifiers{"com.example.bank"}}, build).importDatabase(file);
    }

    Path sourceFile = folder / "Storage.sqlite";
    SQLiteConnection source{sourceFile};
    std::int64_t items = 0;
    std::function<void()> whileDecoding = [] {};
    ClipboardHistory history{100, std::nullopt, store};
    SerialQueue queue{"history"};
};

TEST_F(ImportTest, CountsEveryItemOnceAndAddsNothingTheSecondTime) {
    store->insert(textItem("known"));
    offer({{utf8, "hello"}}, "com.apple.Notes");
    offer({{utf8, "pinned"}}, {}, "");
    offer({{"public.png", "pixels"}});
    // Duplicates
    offer({{utf8, "hello"}}, {}, "b");
    offer({{utf8, "known"}});
    // Protected
    offer({{utf8, "password"}, {"org.nspasteboard.ConcealedType", ""}});
    offer({{utf8, "balance"}}, "com.example.Bank");
    offer({{utf8, "ghp_" + repeated("aB3", 12)}});
    // Oversized
    offer({{utf8, repeated("x", 101)}});
    offer(Forms(101, {fileURL, "unreadable"}));
    offer(Forms(2, {fileURL, "file:///" + repeated("x", 17'000)}));
    // Unsupported
    offer({});
    offer({{utf8, ""}, {"public.text", "not tried"}});
    offer({{utf8, "\xFF"}});
    offer({{fileURL, "https://example.org/"}, {utf8, "not tried"}});
    offer({{"public.jpeg", "no image"}, {utf8, "not tried"}});
    const Bytes sourceBefore = readFile(sourceFile);

    MaccyImportReport expected{.scannedCount = 16,
                               .importedCount = 3,
                               .keeperCount = 1,
                               .duplicateCount = 2,
                               .protectedCount = 3,
                               .oversizedCount = 3,
                               .unsupportedCount = 5};
    EXPECT_EQ(import(sourceFile), expected);
    expected.duplicateCount += std::exchange(expected.importedCount, 0);
    expected.keeperCount = 0;
    EXPECT_EQ(import(sourceFile), expected);
    EXPECT_EQ(readFile(sourceFile), sourceBefore);

    const Clips clips = history.matchingItems("");
    ASSERT_EQ(previews(clips), stored());
    ASSERT_EQ(clips.size(), 4U);
    EXPECT_EQ(clips[1]->createdAt, second(999.5));
    EXPECT_EQ(clips[1]->sourceDisplayName(), "com.apple.Notes");
    EXPECT_FALSE(clips[1]->isPinned);
    EXPECT_TRUE(clips[2]->isPinned);
}

TEST_F(ImportTest, TakesTheBestFormOfEachItem) {
    offer({{utf8, "no"}, {fileURL, "file:///Users/me/My%20Notes/"}, {fileURL, "junk"}, {fileURL, "file:///b.txt"}});
    offer({{utf8, "no"}, {"public.tiff", "tiff"}, {"public.png", "png"}});
    offer({{"public.heic", "heic"}});
    offer({{"public.url", "no"},
           {utf8, repeated("x", 100)},
           {"public.rtf", Bytes(256 * KiB + 1, 'r')},
           {"public.html", "<b>"}});
    offer({{"public.utf16-plain-text", "l\0e\0"s}});
    offer({{"public.utf16-external-plain-text", "\xFF\xFEm\0"s}});
    EXPECT_EQ(import(sourceFile).importedCount, 6);

    const Clips clips = store->load(10);
    ASSERT_EQ(clips.size(), 6U);
    EXPECT_EQ(clips[0]->fileReferences,
              (std::vector<ClipboardFileReference>{{"/Users/me/My Notes", "My Notes"}, {"/b.txt", "b.txt"}}));
    EXPECT_EQ(store->imageData(*clips[1]), "png");
    EXPECT_TRUE(clips[2]->image->fileName.ends_with(".heic"));
    EXPECT_EQ(clips[3]->richText, ClipboardRichTextDetails{.html = "<b>"});
    EXPECT_EQ(clips[4]->plainText, "le");
    EXPECT_EQ(clips[5]->plainText, "m");
}

TEST_F(ImportTest, LeavesTheQueueFreeBetweenItemsAndGoesOnAfterARefusedWrite) {
    offer({{utf8, "twice"}});
    offer({{"public.png", "pixels"}});
    offer({{utf8, "twice"}});
    sql("CREATE TRIGGER fail BEFORE INSERT ON clips BEGIN SELECT RAISE(ABORT, 'no'); END");
    whileDecoding = [&] {
        sql("DROP TRIGGER fail");
        queue.await([&] { history.add(textClip("live")); });
    };
    EXPECT_EQ(import(sourceFile), (MaccyImportReport{.scannedCount = 3, .importedCount = 2, .failedCount = 1}));
    EXPECT_EQ(history.count(), 3U);
}

TEST_F(ImportTest, SaysWhyAFileCannotBeImported) {
    using enum MaccyImportError;
    const auto failure = [&](const Path& file) { return errorOf<MaccyImportError>([&] { import(file); }); };
    writeFileAtomically(folder / "letter", repeated("not a database ", 100));
    EXPECT_EQ(failure(folder / "missing"), sourceNotFound);
    EXPECT_EQ(failure(folder.path()), couldNotOpenDatabase);
    EXPECT_EQ(failure(folder / "letter"), readFailed);
    EXPECT_EQ(failure(database), unsupportedSchema);

    // A content table that breaks on the second item.
    offer({{utf8, "first"}});
    offer({{utf8, "second"}});
    source.execute("ALTER TABLE ZHISTORYITEMCONTENT RENAME TO raw");
    source.execute(
        "CREATE VIEW ZHISTORYITEMCONTENT AS SELECT Z_PK, ZITEM, ZTYPE, "
        "iif(ZITEM = 1, ZVALUE, json(ZTYPE)) AS ZVALUE FROM raw");
    EXPECT_EQ(failure(sourceFile), readFailed);
    EXPECT_EQ(stored(), Names{"first"});

    source.execute("ALTER TABLE ZHISTORYITEM DROP COLUMN ZPIN");
    EXPECT_EQ(failure(sourceFile), unsupportedSchema);
}

}  // namespace
}  // namespace vorrel
