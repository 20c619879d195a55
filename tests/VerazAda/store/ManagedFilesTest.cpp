#include <gtest/gtest.h>

#include "tests/support/Errors.h"
#include "tests/support/store/SampleStore.h"

namespace vorrel {
namespace {

using enum ClipboardStoreError;
namespace fs = std::filesystem;

struct ManagedFilesTest : testing::Test, SampleStore {
    std::optional<ClipboardStoreError> adopt(const StagedImagePayload& staged) const {
        return errorOf<ClipboardStoreError>([&] { store->insertStagedImage(*image.item, staged); });
    }
    std::optional<ClipboardStoreError> errorOfInsert(const ClipWithFiles& clip) const {
        return errorOf<ClipboardStoreError>([&] { insert(clip); });
    }
    void maintain() const { store->performMaintenance({100, {}, 100 * MiB}, second(0)); }

    /// More than one chunk.
    const ClipWithFiles image = imageSample(repeated("pixels", 30'000));
    const Path managed = images / image.item->image->fileName;
};

TEST_F(ManagedFilesTest, AdoptsAStagedImageOnceAndRemovesTheSource) {
    for (int round = 0; round < 2; ++round) {
        const StagedImagePayload staged = stage(image, folder.path());
        EXPECT_EQ(adopt(staged), std::nullopt);
        EXPECT_FALSE(exists(staged.sourceFileURL()));
        EXPECT_EQ(managedFiles(), FileNames{managed.filename()});
        EXPECT_EQ(store->imageData(*image.item), image.imageData);
        EXPECT_EQ(status(managed).permissions(), fs::perms(0600));
    }
    writeFileAtomically(managed, "other content");
    EXPECT_EQ(adopt(stage(image, folder.path())), managedImageCollision);
    EXPECT_EQ(readFile(managed), "other content");
}

TEST_F(ManagedFilesTest, RefusesAStagedFileThatIsNotWhatItClaims) {
    const std::map<std::string, std::function<void(const Path&)>> tricks{
        {"readable", [](const Path& file) { chmod(file.c_str(), 0644); }},
        {"hard link", [](const Path& file) { create_hard_link(file, file.string() + "2"); }},
        {"shorter", [](const Path& file) { resize_file(file, 5); }},
        {"other bytes", [](const Path& file) { writeFileAtomically(file, Bytes(file_size(file), 'x')); }},
        {"pipe", [](const Path& file) { fs::remove(file), mkfifo(file.c_str(), 0600); }},
        {"link",
         [](const Path& file) { fs::rename(file, file.string() + "2"), create_symlink(file.string() + "2", file); }},
        {"linked folder",
         [](const Path& file) {
             const Path moved = file.parent_path().string() + "2";
             fs::rename(file.parent_path(), moved), create_symlink(moved, file.parent_path());
         }},
    };
    for (const auto& [name, trick] : tricks) {
        create_directory(folder / name);
        const StagedImagePayload staged = stage(image, folder / name);
        trick(staged.sourceFileURL());
        EXPECT_EQ(adopt(staged), invalidStagedImage) << name;
    }
    EXPECT_EQ(adopt(stage(imageSample("another image"), folder.path())), invalidStagedImage);
    EXPECT_TRUE(managedFiles().empty());
    EXPECT_EQ(adopt(stage(image, images)), invalidStagedImage);
    EXPECT_EQ(store->count(), 0U);
}

TEST_F(ManagedFilesTest, AFailedInsertTakesBackOnlyTheFilesItPlaced) {
    const ClipWithFiles earlier = imageSample("earlier");
    insert(earlier);
    ClipWithFiles incomplete = graphicSample("incomplete");
    incomplete.graphicFiles.erase(incomplete.graphicFiles.rbegin()->first);
    EXPECT_EQ(errorOfInsert(incomplete), invalidGraphic);

    sql("CREATE TRIGGER fail BEFORE INSERT ON clips BEGIN SELECT RAISE(ABORT, 'no'); END");
    const StagedImagePayload staged = stage(image, folder.path());
    for (const auto& clip : {earlier, image, graphicSample("logo")}) EXPECT_EQ(errorOfInsert(clip), operationFailed);
    EXPECT_EQ(adopt(staged), operationFailed);

    int syncs = 0;
    reopen({.directorySync = [&](int) { return ++syncs == 2; }});
    EXPECT_EQ(adopt(staged), invalidStagedImage);
    EXPECT_EQ(adopt(staged), rollbackFailed);
    EXPECT_EQ(managedFiles(), FileNames{earlier.item->image->fileName});
    EXPECT_EQ(stored(), Names{"earlier"});
    EXPECT_TRUE(exists(staged.sourceFileURL()));
}

TEST_F(ManagedFilesTest, ANameNeverLeadsOutOfTheFolder) {
    const Path outside = images.parent_path() / "precious";
    writeFileAtomically(outside, "precious");
    for (const std::string& name :
         Names{"", ".", "..", "../precious", outside, "a\\b", {"a\0b", 3}, ".adoption.lock"}) {
        ClipboardItem item = *image.item;
        item.image->fileName = name;
        EXPECT_EQ(errorOfInsert({share(item), "bytes"}), invalidImageReference) << name;
        EXPECT_EQ(errorOf<ClipboardStoreError>([&] { store->imageData(item); }), invalidImageReference) << name;
        store->insert(item);
        EXPECT_EQ(store->diagnostics().managedImageBytes, 0U);
        store->remove(item.id);
    }
    EXPECT_EQ(readFile(outside), "precious");
}

TEST_F(ManagedFilesTest, WaitsForTheLockButNotForever) {
    std::optional<AdoptionLock> other(std::in_place, images, TestingHooks{});
    int waits = 0;
    reopen({.lockContentionObserved = [&] { ++waits; }, .lockTimeout = std::chrono::milliseconds(30)});
    EXPECT_EQ(errorOfInsert(image), adoptionLockTimedOut);
    EXPECT_EQ(errorOfInsert({textClip("text needs no lock")}), std::nullopt);
    EXPECT_EQ(waits, 1);

    reopen({.lockContentionObserved = [&] { other.reset(); }, .lockTimeout = std::chrono::minutes(1)});
    EXPECT_EQ(errorOfInsert(image), std::nullopt);

    fs::remove(images / AdoptionLock::fileName);
    create_symlink(database, images / AdoptionLock::fileName);
    EXPECT_EQ(errorOfInsert(image), adoptionLockFailed);
}

TEST_F(ManagedFilesTest, WhatCannotBeRemovedWaitsForTheNextSweepAndSheltersNothingElse) {
    bool canUnlink = false;
    reopen({.managedImageUnlink = [&](int directory, const std::string& name) {
        return canUnlink && TestingHooks().managedImageUnlink(directory, name);
    }});
    insert(image);
    store->remove(image.item->id);
    EXPECT_EQ(store->count(), 0U);
    EXPECT_TRUE(store->managedImageCleanupNeeded());

    canUnlink = true;
    create_directory(images / ".a folder");
    maintain();
    EXPECT_EQ(managedFiles(), FileNames{".a folder"});
    EXPECT_TRUE(store->managedImageCleanupNeeded());
    fs::remove(images / ".a folder");
    maintain();
    EXPECT_FALSE(store->managedImageCleanupNeeded());
}

TEST_F(ManagedFilesTest, TheSweepSparesWhatAnotherStoreAdded) {
    maintain();
    SQLiteClipboardStore(database).insert(*image.item, image.imageData);
    maintain();
    EXPECT_TRUE(exists(managed));
}

}  // namespace
}  // namespace vorrel
