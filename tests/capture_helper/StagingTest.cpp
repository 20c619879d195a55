#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "capture_helper/ImageStaging.h"
#include "capture_helper/ValidatedRequestDirectory.h"
#include "tests/capture_helper/RequestFolder.h"
#include "tests/support/Errors.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using enum CaptureHelperStagingError;
using Transaction = CaptureHelperStagingTransaction;

const auto failAlways = [](const auto&...) { throw std::runtime_error("injected"); };
const auto stagingErrorOf = [](auto action) { return errorOf<CaptureHelperStagingError>(action); };

TEST(StagingTransaction, CommitsPrivateFilesAndThenIsOver) {
    const RequestFolder folder;
    Transaction transaction(folder.descriptor.get());
    const OwnedStagedFile temporary = transaction.write("one");
    EXPECT_THAT(folder.names(), testing::ElementsAre(testing::MatchesRegex(R"(\.capture-[0-9a-f-]{36}\.tmp)")));
    EXPECT_EQ(transaction.publish(temporary, "a"), StagedFileDescriptor("a", 3));
    transaction.commit();

    EXPECT_EQ(stagingErrorOf([&] { transaction.commit(); }), systemFailure);
    EXPECT_EQ(stagingErrorOf([&] { transaction.rollback(); }), systemFailure);
    EXPECT_EQ(folder.names(), Names{"a"});
    EXPECT_EQ(readFile(folder.path / "a"), "one");
    EXPECT_TRUE(FileStatus::at(folder.descriptor.get(), "a")->isPrivateFile());
}

TEST(StagingTransaction, NeverReplacesANameOrLeavesItsDirectory) {
    const RequestFolder folder;
    writeFileAtomically(folder.path / "theirs", "kept");
    Transaction transaction(folder.descriptor.get());
    transaction.stage("one", "ours");
    EXPECT_EQ(stagingErrorOf([&] { transaction.stage("two", "theirs"); }), systemFailure);
    EXPECT_EQ(stagingErrorOf([&] { transaction.stage("two", "../outside"); }), unsafeRelativePath);
    transaction.rollback();
    EXPECT_EQ(folder.names(), Names{"theirs"});
    EXPECT_EQ(readFile(folder.path / "theirs"), "kept");

    chmod(folder.path.c_str(), 0750);
    EXPECT_EQ(stagingErrorOf([&] { Transaction{folder.descriptor.get()}; }), unsafeDirectory);
}

TEST(StagingTransaction, NoticesTamperingAndRemovesOnlyItsOwnFiles) {
    const RequestFolder folder;
    Transaction transaction(folder.descriptor.get());
    const OwnedStagedFile linked = transaction.write("one");
    create_hard_link(folder.path / linked.name, folder.parent / "link");
    EXPECT_EQ(stagingErrorOf([&] { transaction.publish(linked, "linked"); }), systemFailure);

    transaction.stage("two", "swapped");
    writeFileAtomically(folder.path / "swapped", "TWO");
    EXPECT_EQ(stagingErrorOf([&] { transaction.commit(); }), systemFailure);
    EXPECT_TRUE(errorOf<CaptureHelperProcessingError>([&] { transaction.rollback(); }));
    EXPECT_EQ(folder.names(), Names{"swapped"});
}

TEST(StagingTransaction, OpenedByPathFollowsNoLinkAndNoticesASwap) {
    const RequestFolder folder;
    create_directory_symlink(folder.path, folder.parent / "link");
    EXPECT_EQ(stagingErrorOf([&] { Transaction{folder.parent / "link"}; }), unsafeDirectory);

    Transaction transaction(folder.path);
    transaction.stage("one", "a");
    rename(folder.path, folder.parent / "moved");
    EXPECT_EQ(stagingErrorOf([&] { transaction.commit(); }), unsafeDirectory);
    createPrivateDirectories(folder.path);
    EXPECT_EQ(stagingErrorOf([&] { transaction.commit(); }), systemFailure);
    transaction.rollback();
    EXPECT_EQ(folder.names(), Names{});
}

TEST(StagingTransaction, AFailedCloseOfTheDirectoryFailsTheEndAndLetsTheDescriptorGo) {
    const RequestFolder folder;
    int closed = -1;
    // Closed first, the transaction's own close of it fails for real.
    const CaptureHelperFileSystemHooks closingFirst{.beforeDirectoryClose = [&](int directory) {
        closed = directory;
        ::close(directory);
    }};

    Transaction committed(folder.descriptor.get(), closingFirst);
    committed.stage("one", "a");
    EXPECT_EQ(stagingErrorOf([&] { committed.commit(); }), systemFailure);
    // The number is free, and the next file takes it. Rolling back must leave that file alone.
    const FileDescriptor next(fcntl(folder.descriptor.get(), F_DUPFD_CLOEXEC, 0));
    ASSERT_EQ(next.get(), closed);
    EXPECT_TRUE(errorOf<CaptureHelperProcessingError>([&] { committed.rollback(); }));
    EXPECT_TRUE(FileStatus::of(next.get()));

    Transaction rolledBack(folder.descriptor.get(), closingFirst);
    rolledBack.stage("two", "b");
    EXPECT_TRUE(errorOf<CaptureHelperProcessingError>([&] { rolledBack.rollback(); }));
    EXPECT_EQ(folder.names(), Names{"a"});
}

TEST(ImageStaging, AcceptsEverySpellingOfTheDetectedTypeAndNoOtherType) {
    const auto extension = [](const std::string& detected, const std::string& declared) {
        const RequestFolder folder;
        Transaction transaction(folder.path, {.imageTypeOverride = [&](std::string_view) { return detected; }});
        std::string staged = "refused";
        const auto error = stagingErrorOf([&] {
            staged = stageImageFile(samplePng({8, 8}), declared, transaction).fileExtension;
        });
        EXPECT_EQ(error.value_or(imageTypeMismatch), imageTypeMismatch);
        return staged;
    };
    EXPECT_EQ(extension("public.jpeg", "public.jpg"), "jpg");
    EXPECT_EQ(extension("public.tif", "public.tiff"), "tiff");
    EXPECT_EQ(extension("public.png", "public.jpeg"), "refused");
    EXPECT_EQ(extension("public.gif", "public.gif"), "refused");
}

struct Publication : testing::Test {
    Publication() {
        writeFileAtomically(folder.path / "rep-0.pdf", "pdf");
        writeFileAtomically(thumbnail, "png");
    }

    bool fails(const CaptureHelperFileSystemHooks& hooks = {}) {
        return errorOf<HelperFailure>([&] { directory.publishResult(manifest, hooks); }) == HelperFailure::processing;
    }

    const RequestFolder folder{{"com.adobe.pdf"}};
    const ValidatedRequestDirectory directory{folder.request};
    const Path thumbnail = folder.path / "thumbnail.png";
    const StagedGraphicDescriptor graphic{{{"a", {"rep-0.pdf", 3}}}, {"thumbnail.png", 3}, "a", 1, 1,
                                          std::string(64, '0')};
    const CaptureHelperManifest manifest{1, 7, CaptureHelperStatus::admittedGraphic, {.graphic = graphic}};
};

TEST_F(Publication, AddsTheResultAndNothingElse) {
    EXPECT_EQ(directory.request(), readFile(folder.request));
    EXPECT_FALSE(fails());
    EXPECT_EQ(folder.names(), (Names{"request.json", "result.json", "rep-0.pdf", "thumbnail.png"}));
    EXPECT_EQ(readFile(folder.result), manifest.encode());
}

TEST_F(Publication, RefusesAChangedFileOfAGraphicAndRemovesNothing) {
    resize_file(thumbnail, 4);
    EXPECT_TRUE(fails());
    EXPECT_EQ(folder.names(), (Names{"request.json", "rep-0.pdf", "thumbnail.png"}));
}

TEST_F(Publication, RefusesADirectoryThatWasSwapped) {
    rename(folder.path, folder.parent / "moved");
    createPrivateDirectories(folder.path);
    EXPECT_TRUE(fails());
    EXPECT_EQ(folder.names(), Names{"request.json"});
}

TEST_F(Publication, TakesTheResultBackWhenItsLastStepFails) {
    EXPECT_TRUE(fails({.beforeDirectorySync = failAlways}));
    EXPECT_EQ(folder.names(), Names{"request.json"});
}

}  // namespace
}  // namespace vorrel
