#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "tests/support/store/SampleStore.h"

namespace vorrel {
namespace {

using namespace std::string_literals;

struct StoreTest : testing::Test, SampleStore {};

TEST_F(StoreTest, EveryKindOfClipComesBackAsItWent) {
    ClipboardItem text = keeperItem("before\0after"s, second(0.125), "na\0me"s, 4);
    text.sourceApplication = {"org.example.editor", ""};
    text.richText = {.html = "<b>\0</b>"s};
    ClipboardItem files = textItem("a.txt", second(1));
    files.kind = ClipboardItemKind::file;
    files.fileReferences = {{"/tmp/\"é\".txt", "\"é\".txt"}, {"/tmp/latin-\xE9", "latin"}};
    const ClipWithFiles image = imageSample("pixels", second(2));
    const ClipWithFiles graphic = graphicSample("logo", second(3));
    for (const ClipWithFiles& clip : {{share(text)}, {share(files)}, image, graphic}) insert(clip);
    reopen();

    const Clips loaded = store->load(10);
    ASSERT_EQ(loaded.size(), 4U);
    EXPECT_EQ(*loaded[0], *graphic.item);
    EXPECT_EQ(*loaded[1], *image.item);
    EXPECT_EQ(*loaded[2], files);
    EXPECT_EQ(*loaded[3], text);
    EXPECT_EQ(store->imageData(*image.item), "pixels");
    EXPECT_EQ(store->richObjectData(*graphic.item),
              (RichObjectData{{"com.adobe.pdf", "pdf logo"}, {"public.png", "png logo"}}));
    EXPECT_EQ(sql("SELECT id || ' ' || created_at || ' ' || typeof(file_references) FROM clips WHERE is_pinned"),
              text.id.toString() + " 0.125 null");
    EXPECT_EQ(sql("SELECT json_extract(CAST(graphic_representations AS TEXT), '$[1].byteCount') + graphic_bytes "
                  "FROM clips WHERE kind = 'graphic'"),
              "24");
}

TEST_F(StoreTest, LoadsEveryKeeperAndTheNewestOthersWithinTheThumbnailBudget) {
    store->insert(keeperItem("keeper", second(0)));
    insert(imageSample("3", second(1), Bytes(3 * MiB, 't')));
    insert(imageSample("4", second(2), Bytes(4 * MiB, 't')));
    insert(imageSample("5", second(3), Bytes(5 * MiB, 't')));

    EXPECT_EQ(previews(store->load(1)), (Names{"5", "keeper"}));
    EXPECT_TRUE(store->load(0).empty());
    const Clips all = store->load(10);
    EXPECT_EQ(all[0]->image->thumbnailPNG.size(), 5U * MiB);
    EXPECT_EQ(all[1]->image->thumbnailPNG.size(), 0U);
    EXPECT_EQ(all[2]->image->thumbnailPNG.size(), 3U * MiB);
    EXPECT_EQ(store->contentHashes(3).size(), 3U);
    EXPECT_TRUE(store->contentHashes(-5).empty());
}

TEST_F(StoreTest, AnUndecodableRowIsSkippedAndKeptAndABrokenDetailCostsOnlyItself) {
    for (const char* text : {"bad id", "bad kind", "bad files"}) store->insert(textItem(text, second(1)));
    insert(graphicSample("bad graphic", second(2)));
    sql("UPDATE clips SET id = 'x' WHERE preview = 'bad id'; UPDATE clips SET kind = 'video' WHERE preview = 'bad "
        "kind';"
        "UPDATE clips SET file_references = '[{', source_bundle_id = 'org.example', graphic_representations = '[1]'");

    const Clips loaded = store->load(10);
    ASSERT_EQ(previews(loaded), (Names{"bad graphic", "bad files"}));
    EXPECT_FALSE(loaded[0]->richObject);
    EXPECT_TRUE(loaded[1]->fileReferences.empty());
    EXPECT_EQ(loaded[1]->sourceDisplayName(), "org.example");
    EXPECT_EQ(store->search({.text = "bad"}, 10).size(), 2U);
    EXPECT_EQ(store->performMaintenance({10, {}, MiB}, second(9)).diagnostics.itemCount, 4U);
}

TEST_F(StoreTest, ACopyReplacesItsTwinAndTakesOverItsKeeperState) {
    store->insert(keeperItem("kept", second(1), "name", 3));
    store->insert(textItem("plain", second(2)));
    const ClipboardItem again = textItem("kept", second(3));
    store->insert(again);
    store->insert(keeperItem("plain", second(4), "ignored"));
    store->insert(keeperItem("new", second(5)));

    const Clips loaded = store->load(10);
    ASSERT_EQ(previews(loaded), (Names{"new", "plain", "kept"}));
    EXPECT_EQ(loaded[0]->keeperOrder, 4);
    EXPECT_FALSE(loaded[1]->isPinned || loaded[1]->keeperName);
    EXPECT_EQ(*loaded[2], again.asKeeper().editingKeeper("name", {}, 3));

    // An id that is taken fails the write, and the twin survives.
    EXPECT_THROW(store->insert(again.settingText("plain")), SQLiteError);
    EXPECT_EQ(stored(), previews(loaded));
    EXPECT_TRUE(isSound());
}

TEST_F(StoreTest, PinsEditsAndReordersKeepers) {
    const ClipboardItem a = textItem("a"), b = textItem("b"), c = textItem("c"), plain = textItem("plain");
    for (const auto& item : {a, b, c, plain}) store->insert(item);
    for (const auto& item : {a, b, c}) store->setKeeper(true, item.id);
    store->reorderKeepers({b.id, a.id});
    EXPECT_EQ(store->keeperIDs(), (std::vector{b.id, a.id, c.id}));

    store->updateKeeper(b.id, " Docs ", "https://example.org");
    EXPECT_EQ(*store->itemWithID(b.id), b.asKeeper().editingKeeper("Docs", "https://example.org", 0));
    EXPECT_EQ(store->search({.text = "docs example"}, 10).size(), 1U);

    using enum KeeperValidationError;
    const auto refusal = [](auto action) { return errorOf<KeeperValidationError>(action); };
    EXPECT_EQ(refusal([&] { store->updateKeeper(a.id, {}, "a"); }), std::nullopt);
    EXPECT_EQ(refusal([&] { store->updateKeeper(a.id, {}, "plain"); }), duplicateContent);
    EXPECT_EQ(refusal([&] { store->updateKeeper(Uuid::random(), {}, {}); }), itemNotKeeper);
    EXPECT_EQ(refusal([&] { store->reorderKeepers({a.id, a.id}); }), duplicateIdentifier);
    EXPECT_EQ(refusal([&] { store->reorderKeepers({c.id, plain.id}); }), itemNotKeeper);

    store->setKeeper(false, b.id);
    store->setKeeper(true, b.id);
    EXPECT_EQ(store->keeperIDs(), (std::vector{a.id, c.id, b.id}));
    EXPECT_FALSE(store->itemWithID(b.id)->keeperName);
    EXPECT_TRUE(isSound());
}

TEST_F(StoreTest, DeletionsTakeTheirFilesAndSpareKeepers) {
    const ClipWithFiles kept = imageSample("kept", second(0)), graphic = graphicSample("graphic", second(3));
    for (const auto& clip : {kept, imageSample("old", second(1)), imageSample("new", second(2)), graphic}) insert(clip);
    store->setKeeper(true, kept.item->id);

    store->trimNonKeepers(5);
    EXPECT_EQ(stored(), (Names{"graphic", "new", "old", "kept"})) << "more room than clips removes none";
    store->trimNonKeepers(2);
    EXPECT_EQ(stored(), (Names{"graphic", "new", "kept"}));
    EXPECT_EQ(managedFiles().size(), 4U);
    store->remove(graphic.item->id);
    EXPECT_EQ(managedFiles().size(), 2U);

    sql("UPDATE clips SET image_file = '" + kept.item->image->fileName + "'");
    store->clearNonKeepers();
    EXPECT_EQ(stored(), Names{"kept"});
    EXPECT_EQ(store->imageData(*kept.item), "kept") << "a file that another clip names stays";
}

TEST_F(StoreTest, DeletingEverythingLeavesNoWordInAnyFile) {
    store->insert(keeperItem("xylophone " + repeated("quagga ", 5000), second(1), "zeppelin"));
    for (int index = 0; index < 50; ++index) store->insert(textItem("xylophone " + std::to_string(index)));
    insert(imageSample("quagga"));
    store->trimNonKeepers(40);
    store->deleteAll();

    EXPECT_EQ(store->diagnostics().itemCount, 0U);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        const Bytes bytes = entry.is_regular_file() ? readFile(entry) : "";
        for (const char* word : {"ylophone", "uagga", "eppelin"}) EXPECT_EQ(bytes.find(word), Bytes::npos) << entry;
    }
    store->insert(textItem("afterwards"));
    EXPECT_EQ(store->search({.text = "after"}, 10).size(), 1U);
}

TEST_F(StoreTest, FindsWordsByPrefixAndAnythingElseLiterally) {
    int time = 0;
    for (const std::string& text : {"Héllo, wörld 42"s, "not now"s, "this or that and more"s, "50% off"s, "a_b \\ 🎉"s,
                                    "nul\0 behind ¶"s, "a b c d e f g h i j k l"s, repeated("z", 64)}) {
        store->insert(textItem(text, second(++time)));
    }
    const std::vector<std::pair<std::string, std::vector<double>>> cases{
        {"hello WORL!", {1}},
        {"ello", {}},
        {"NOT", {2}},
        {"this OR", {3}},
        {"AND", {3}},
        {"\"now\" NEAR(", {}},
        {"50%", {4}},
        {" % ", {4}},
        {"_", {5}},
        {"\\", {5}},
        {"🎉", {5}},
        {"behind", {6}},
        {"¶", {6}},
        {"\"", {}},
        {"a b c d e f g h i j k l unheard", {7}},
        {repeated("z", 64) + "y", {8}},
        {"Ⓐ", {}},
        {repeated("%", 60'000), {}},
        {" \n", {8, 7, 6, 5, 4, 3, 2, 1}},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<double> found;
        for (const Clip& clip : store->search({.text = text}, 50))
            found.push_back(clip->createdAt.time_since_epoch().count());
        EXPECT_EQ(found, expected) << text.substr(0, 80);
    }
}

TEST_F(StoreTest, RanksFiltersAndLimitsASearch) {
    ClipboardItem link = textItem("https://fox.example/a/long/way/down", second(5));
    link.sourceApplication = {"org.example.browser", "Browser"};
    store->insert(textItem("fox", second(1)));
    store->insert(keeperItem("fox two", second(2), {}, 0));
    store->insert(keeperItem("fox three", second(3), {}, 1));
    store->insert(textItem("fox four", second(4)));
    store->insert(link);

    const std::vector<std::pair<SearchQuery, Names>> cases{
        {{.text = "fox"}, {"fox", "fox four", "fox three"}},
        {{}, {link.preview, "fox four", "fox three"}},
        {{.text = "fox", .keepersOnly = true}, {"fox two", "fox three"}},
        {{.keepersOnly = true}, {"fox two", "fox three"}},
        {{.text = "brow"}, {link.preview}},
        {{.text = "fox", .kinds = {ClipboardItemKind::url, ClipboardItemKind::code}}, {link.preview}},
        {{.text = "fox", .createdAfter = second(4)}, {"fox four", link.preview}},
        {{"/", {ClipboardItemKind::url}, "org.example.browser", second(5)}, {link.preview}},
        {{.sourceBundleIdentifier = ""}, {}},
    };
    for (const auto& [query, expected] : cases) EXPECT_EQ(previews(store->search(query, 3)), expected);
    EXPECT_TRUE(store->search({}, -1).empty());
}

TEST_F(StoreTest, RanksAsSQLitesOwnBM25Does) {
    for (int number = 1; number <= 60; ++number) {
        const std::string text =
            repeated("fox ", number % 5) + repeated("dog ", number % 7) + repeated("x ", number * 37 % 200);
        store->insert(textItem(text + std::to_string(number), second(number)));
    }
    for (const auto& [text, expression] : {std::pair("fo", "fo*"s), {"fox dog", "fox* AND dog*"}}) {
        std::string ids;
        for (const Clip& clip : store->search({.text = text}, 60)) ids += clip->id.toString();
        EXPECT_EQ(
            ids,
            sql("SELECT group_concat(id, '') FROM (SELECT id FROM clips_fts JOIN clips c ON c.rowid = clips_fts.rowid "
                "WHERE clips_fts MATCH '" +
                expression + "' ORDER BY bm25(clips_fts), created_at DESC)"));
    }
}

// A search for few of many matches passes over those that can't be among them; ties go to the newer clip, and dates
// here don't follow the order of insertion.
TEST_F(StoreTest, KeepsTheBestOfManyMatchesAsAFullRankingDoes) {
    for (int number = 1; number <= 60; ++number) {
        const std::string text = repeated("fox ", number % 4 + 1) + repeated("x ", number * 37 % 10) + "n";
        store->insert(textItem(text + std::to_string(number), second(number * 17 % 61)));
    }
    for (const std::string word : {"fo", "n1"}) {
        const std::string ranked =
            "SELECT id FROM clips_fts JOIN clips c ON c.rowid = clips_fts.rowid WHERE "
            "clips_fts MATCH '" +
            word + "*' ORDER BY bm25(clips_fts), created_at DESC LIMIT ";
        for (const int limit : {1, 2, 3, 5, 8, 13, 21, 34, 61}) {
            std::string ids;
            for (const Clip& clip : store->search({.text = word}, limit)) ids += clip->id.toString();
            EXPECT_EQ(ids, sql("SELECT group_concat(id, '') FROM (" + ranked + std::to_string(limit) + ")"))
                << word << " " << limit;
        }
    }
}

TEST_F(StoreTest, RetentionGoesByAgeThenCountThenBytes) {
    const Date now = second(100'000), cutoff = now - std::chrono::days(1);
    const ClipWithFiles keeper = imageSample("keeper....", second(0));
    insert({share(keeper.item->asKeeper()), keeper.imageData});
    insert(imageSample("too old...", cutoff - Seconds(0.5)));
    store->insert(textItem("at cutoff", cutoff));
    store->insert(textItem("text", now - Seconds(4)));
    insert(graphicSample("g", now - Seconds(3)));
    insert(imageSample("image.....", now - Seconds(2)));
    writeFileAtomically(images / ".orphan.adopting", "left by a crash");
    EXPECT_EQ(store->diagnostics().lastCleanup, std::nullopt);

    const auto apply = [&](const RetentionPolicy& policy) {
        const MaintenanceResult result = store->performMaintenance(policy, now);
        EXPECT_EQ(result.diagnostics.lastCleanup, now);
        EXPECT_EQ(result.deletedIDs.size(), 1U);
        return result.diagnostics.managedImageBytes;
    };
    EXPECT_EQ(apply({4, 1, 30}), 30U);
    EXPECT_EQ(stored(), (Names{"image.....", "g", "text", "at cutoff", "keeper...."}));
    EXPECT_EQ(apply({3, {}, 30}), 30U);
    EXPECT_EQ(apply({3, {}, 29}), 20U);
    EXPECT_EQ(stored(), (Names{"image.....", "text", "keeper...."}));
    EXPECT_EQ(apply({3, {}, 0}), 10U);
    EXPECT_EQ(managedFiles(), FileNames{keeper.item->image->fileName});
    EXPECT_GT(store->diagnostics().databaseBytes, file_size(database));
}

TEST_F(StoreTest, TheInterfacesDefaultsWorkThroughLoadAndInsert) {
    store->insert(keeperItem("keeper", second(1)));
    store->insert(textItem("Hello", second(2)));
    const ClipWithFiles image = imageSample("pixels");
    const StagedImagePayload staged = stage(image, folder.path());
    ClipboardHistoryStore& base = *store;

    EXPECT_EQ(previews(base.ClipboardHistoryStore::search({.text = "hlo"}, 5)), Names{"Hello"});
    EXPECT_EQ(base.ClipboardHistoryStore::contentHashes(1).size(), 2U);
    EXPECT_EQ(base.ClipboardHistoryStore::performMaintenance({0, 0, 0}, second(9)).diagnostics.itemCount, 2U);
    EXPECT_EQ(base.ClipboardHistoryStore::diagnostics(), ClipboardDiagnostics{.itemCount = 2});
    EXPECT_EQ(errorOf<ClipboardStoreError>([&] { base.ClipboardHistoryStore::insertStagedImage(*image.item, staged); }),
              ClipboardStoreError::stagedImageInsertionUnsupported);

    writeFileAtomically(staged.sourceFileURL(), "short");
    EXPECT_EQ(errorOf<ClipboardStoreError>([&] { base.insertCopyingStagedImage(*image.item, staged); }),
              ClipboardStoreError::invalidStagedImage);
    base.insertCopyingStagedImage(*image.item, stage(image, folder.path()));
    EXPECT_EQ(store->imageData(*image.item), "pixels");
    EXPECT_FALSE(exists(staged.sourceFileURL()));
}

}  // namespace
}  // namespace vorrel
