#include "VerazAda/history/ClipboardHistory.h"

#include <gtest/gtest.h>

#include "tests/support/store/SampleStore.h"

namespace vorrel {
namespace {

struct HistoryTest : testing::Test, SampleStore {
    ClipboardHistory make(std::int64_t capacity, bool hasStore = true, std::optional<RetentionPolicy> policy = {}) {
        return ClipboardHistory(capacity, policy, hasStore ? store : nullptr,
                                [this](const std::exception& error) { failures.emplace_back(error.what()); });
    }

    /// Open for so many questions, then closed.
    static ClipboardHistory::Gate openFor(int count) {
        return [count]() mutable { return count-- > 0; };
    }

    static Clips listed(const ClipboardHistory& history) { return history.matchingItems(""); }

    void expectBoth(const ClipboardHistory& history, const Names& expected) const {
        const Clips inMemory = listed(history), onDisk = store->load(1000);
        EXPECT_EQ(previews(inMemory), expected);
        EXPECT_TRUE(std::ranges::equal(inMemory, onDisk, [](auto& a, auto& b) { return *a == *b; }))
            << testing::PrintToString(previews(onDisk));
    }

    void TearDown() override { EXPECT_EQ(failures, Names{}); }

    Names failures;
};

TEST_F(HistoryTest, AddsOnTopAndTrimsAllButKeepers) {
    ClipboardHistory history = make(2);
    history.add(share(keeperItem("keeper", second(0), "name")));
    for (int number = 1; number <= 3; ++number) history.add(textClip(std::to_string(number), second(number)));
    expectBoth(history, {"3", "2", "keeper"});

    const Clip again = textClip("keeper", second(4));
    history.add(again);
    history.add(share(keeperItem("2", second(5))));
    expectBoth(history, {"2", "keeper", "3"});
    EXPECT_FALSE(listed(history)[0]->isPinned);
    EXPECT_EQ(*listed(history)[1], again->asKeeper().editingKeeper("name", {}, 0));

    history.setCapacity(-3);
    EXPECT_TRUE(history.addIfCurrent(textClip("fleeting"), {}, openFor(3)));
    expectBoth(history, {"keeper"});
    ClipboardHistory nextRun = make(0);
    nextRun.load();
    expectBoth(nextRun, {"keeper"});
}

TEST_F(HistoryTest, AClosedGateLeavesEverythingAsItWas) {
    // The Keeper is only in the store, and the image has no thumbnail in memory.
    const ClipboardItem keeper = keeperItem("keeper", second(1), "name", 7);
    const ClipWithFiles image = imageSample("image", second(2), Bytes(4 * MiB, 't')),
                        graphic = graphicSample("graphic");
    store->insert(keeper);
    ClipboardHistory history = make(10);
    for (const auto& clip : {image, imageSample("larger", second(3), Bytes(5 * MiB, 't'))})
        history.add(clip.item, clip.imageData);
    history.addGraphicIfCurrent(graphic.item, graphic.graphicFiles, openFor(3));
    const Clips before = listed(history);
    ASSERT_TRUE(before[2]->image->thumbnailPNG.empty());

    for (int open = 0; open < 3; ++open) {
        const ClipWithFiles twin = imageSample("image"), fresh = imageSample("fresh");
        EXPECT_FALSE(history.addIfCurrent(textClip("keeper"), {}, openFor(open)));
        EXPECT_FALSE(history.addIfCurrent(twin.item, twin.imageData, openFor(open)));
        EXPECT_FALSE(history.addGraphicIfCurrent(graphicSample("graphic").item, graphic.graphicFiles, openFor(open)));
        EXPECT_FALSE(history.addStagedImageIfCurrent(fresh.item, stage(fresh, folder.path()), openFor(open)));
    }
    EXPECT_EQ(listed(history), before);
    EXPECT_EQ(store->count(), 4U);
    EXPECT_EQ(managedFiles().size(), 4U);
    for (const auto& item : {keeper, *image.item, *graphic.item}) EXPECT_EQ(*store->itemWithID(item.id), item);
}

TEST_F(HistoryTest, AnImageWhoseFileIsLostCanBeCopiedAgainOrDeleted) {
    ClipboardHistory history = make(10);
    const ClipWithFiles first = imageSample("image"), again = imageSample("image");
    history.add(first.item, first.imageData);
    std::filesystem::remove(images / first.item->image->fileName);
    history.addStagedImage(again.item, stage(again, folder.path()));
    EXPECT_EQ(history.imageData(*again.item), "image");

    std::filesystem::remove(images / first.item->image->fileName);
    EXPECT_TRUE(history.remove(again.item->id));
    expectBoth(history, {});
}

TEST_F(HistoryTest, AnUndoRestoresTheStoredRowWithItsFilesAtItsPlace) {
    const ClipWithFiles image = imageSample("image", second(1), Bytes(4 * MiB, 't')),
                        graphic = graphicSample("graphic", second(2));
    const Clip keeper = share(keeperItem("keeper", second(3), "name", 5));
    for (const auto& clip : {image, graphic, {keeper}, imageSample("larger", second(4), Bytes(5 * MiB, 't'))})
        insert(clip);
    ClipboardHistory history = make(10);
    history.load();

    for (const Clip& clip : {image.item, graphic.item, keeper}) {
        const auto removed = history.remove(clip->id);
        ASSERT_TRUE(removed);
        EXPECT_EQ(history.count(), 3U);
        EXPECT_FALSE(store->itemWithID(clip->id));
        EXPECT_TRUE(history.insertByDate(*removed));
        EXPECT_EQ(*store->itemWithID(clip->id), *clip);
    }
    expectBoth(history, {"larger", "keeper", "graphic", "image"});
    EXPECT_EQ(history.imageData(*image.item), "image");
    EXPECT_EQ(store->richObjectData(*graphic.item).size(), 2U);
}

TEST_F(HistoryTest, PinsEditsAndReordersInMemoryAndStoreAlike) {
    ClipboardHistory history = make(1);
    std::vector<Uuid> ids;
    for (const char* text : {"a", "b", "c"}) {
        const Clip clip = textClip(text, second(std::ssize(ids)));
        history.add(clip);
        history.toggleKeeper(ids.emplace_back(clip->id));
    }
    const Clip plain = textClip("plain", second(9));
    history.add(plain);
    EXPECT_TRUE(history.reorderKeepers({ids[2], ids[0]}));
    EXPECT_FALSE(history.reorderKeepers({ids[0], ids[0]}));
    EXPECT_FALSE(history.reorderKeepers({plain->id}));
    EXPECT_TRUE(history.updateKeeper(ids[1], "name", "edited"));
    EXPECT_FALSE(history.updateKeeper(ids[1], {}, "plain"));
    EXPECT_FALSE(history.updateKeeper(plain->id, "name", {}));
    EXPECT_EQ(std::exchange(failures, {}), (Names{"duplicateContent", "itemNotKeeper"}));
    expectBoth(history, {"plain", "c", "edited", "a"});
    EXPECT_EQ(previews(history.search({.keepersOnly = true}, 9)), (Names{"c", "a", "edited"}));

    history.toggleKeeper(ids[0]);
    expectBoth(history, {"plain", "c", "edited"});
    history.clearNonKeepers();
    expectBoth(history, {"c", "edited"});
    history.clearAll();
    expectBoth(history, {});
}

TEST_F(HistoryTest, LoadsOnceBehindWhatWasAddedMeanwhile) {
    for (const char* text : {"old", "twin"}) store->insert(textItem(text, second(1)));
    ClipboardHistory history = make(10);
    history.add(textClip("twin"));
    history.load();
    expectBoth(history, {"twin", "old"});
    store->insert(textItem("unseen"));
    history.load();
    EXPECT_EQ(history.count(), 2U);
}

TEST_F(HistoryTest, LoadsEvenIfTheFirstMaintenanceFails) {
    const ClipboardItem item = textItem("old");
    store->insert(item);
    create_directory(images / AdoptionLock::fileName);
    ClipboardHistory history = make(0);
    EXPECT_EQ(history.applyRetentionPolicy({10, {}, MiB}, second(1)).itemCount, 1U);
    EXPECT_EQ(std::exchange(failures, {}), Names{"adoptionLockFailed"});
    history.toggleKeeper(item.id);
    EXPECT_TRUE(store->itemWithID(item.id)->isPinned);
}

TEST_F(HistoryTest, RetentionFollowsOnlyAddsWithFilesAndReadsTheListOnlyIfItLacksClips) {
    store->insert(textItem("stored"));
    ClipboardHistory history = make(0);
    history.applyRetentionPolicy({2, 1, 10}, WallClock::now());
    const Clip loaded = listed(history).at(0);
    history.add(textClip("ancient", second(0)));
    EXPECT_EQ(history.count(), 2U);

    history.applyRetentionPolicy({3, 1, 10}, second(0));
    for (const auto& clip : {imageSample("image 1"), imageSample("image 2")}) history.add(clip.item, clip.imageData);
    expectBoth(history, {"image 2", "stored"});
    EXPECT_EQ(listed(history).at(1), loaded);

    // An import can bring more than there is room for, until the limit is raised.
    for (const char* text : {"a", "b"}) history.insertByDate({textClip(text, second(1))});
    EXPECT_EQ(history.count(), 3U);
    history.applyRetentionPolicy({9, {}, 10}, WallClock::now());
    expectBoth(history, {"image 2", "stored", "a", "b"});
}

TEST_F(HistoryTest, AFailingStoreChangesNothingAndQueriesFallBackToMemory) {
    ClipboardHistory history = make(10);
    const Clip keeper = share(keeperItem("keeper", second(1)));
    history.add(keeper);
    history.add(textClip("Hello", second(2)));
    const Clips before = listed(history);
    sql("DROP TABLE clips");

    const std::vector<std::function<void()>> operations{
        [&] { EXPECT_FALSE(history.addIfCurrent(textClip("new"), {}, openFor(3))); },
        [&] { EXPECT_FALSE(history.insertByDate({textClip("new")})); },
        [&] { EXPECT_FALSE(history.updateKeeper(keeper->id, "name", {})); },
        [&] { EXPECT_FALSE(history.reorderKeepers({})); },
        [&] { EXPECT_FALSE(history.remove(keeper->id)); },
        [&] { history.toggleKeeper(keeper->id); },
        [&] { history.setCapacity(0); },
        [&] { history.clearNonKeepers(); },
        [&] { history.clearAll(); },
        [&] { EXPECT_EQ(previews(history.search({.text = "hlo"}, 5)), Names{"Hello"}); },
        [&] { EXPECT_EQ(history.contentHashes(1), ContentHashes{before[0]->contentHash}); },
        [&] { EXPECT_EQ(history.diagnostics(), ClipboardDiagnostics{.itemCount = 2}); },
    };
    for (const auto& operation : operations) {
        operation();
        EXPECT_NE(std::exchange(failures, {}), Names{});
        EXPECT_EQ(listed(history), before);
    }
}

TEST_F(HistoryTest, DeletingEverythingSaysSoWhenContentStaysOnDisk) {
    bool canUnlink = false;
    reopen({.managedImageUnlink = [&](int directory, const std::string& name) {
        return canUnlink && TestingHooks().managedImageUnlink(directory, name);
    }});
    ClipboardHistory history = make(10);
    const auto expectIncomplete = [&] {
        history.clearAll();
        EXPECT_EQ(std::exchange(failures, {}), Names{"erasureIncomplete"});
        expectBoth(history, {});
    };
    const ClipWithFiles image = imageSample("image");
    history.add(image.item, image.imageData);
    expectIncomplete();

    // Another program that is reading the database holds on to the log.
    canUnlink = true;
    history.add(textClip("xylophone"));
    SQLiteConnection reader(database);
    reader.execute("BEGIN");
    EXPECT_EQ(reader.integer("SELECT count(*) FROM clips"), 1);
    expectIncomplete();

    reader.execute("COMMIT");
    history.clearAll();
    EXPECT_EQ(std::filesystem::file_size(database.string() + "-wal"), 0U);
}

TEST_F(HistoryTest, WorksWithoutAStoreButTakesNoStagedFiles) {
    ClipboardHistory history = make(10, false);
    history.add(share(keeperItem("keeper", second(0))));
    for (const auto& [name, size] : {std::pair("3", 3), {"4", 4}, {"5", 5}}) {
        history.add(imageSample(name, second(size), Bytes(size * MiB, 't')).item, name);
    }
    std::vector<std::size_t> kept;
    for (const Clip& clip : history.search({}, 3)) kept.push_back(clip->image->thumbnailPNG.size() / MiB);
    EXPECT_EQ(kept, (std::vector<std::size_t>{5, 0, 3}));

    const ClipWithFiles image = imageSample("image"), graphic = graphicSample("graphic");
    EXPECT_FALSE(history.addStagedImageIfCurrent(image.item, stage(image, folder.path()), openFor(3)));
    EXPECT_FALSE(history.addGraphicIfCurrent(graphic.item, graphic.graphicFiles, openFor(3)));
    EXPECT_EQ(std::exchange(failures, {}), Names(2, "stagedImageRequiresStore"));

    history.insertByDate(history.remove(listed(history)[1]->id).value());
    EXPECT_EQ(history.applyRetentionPolicy({10, 0, 0}, second(4)),
              (ClipboardDiagnostics{.itemCount = 3, .lastCleanup = second(4)}));
    EXPECT_EQ(previews(listed(history)), (Names{"5", "4", "keeper"}));
}

}  // namespace
}  // namespace vorrel
