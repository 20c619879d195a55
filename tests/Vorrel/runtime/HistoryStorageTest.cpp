#include "Vorrel/runtime/HistoryStorage.h"

#include <gmock/gmock.h>

#include <QLocale>

#include "VerazAda/store/SQLiteConnection.h"
#include "Vorrel/runtime/DiagnosticsSummary.h"
#include "Vorrel/runtime/HistoryImport.h"
#include "Vorrel/services/StorageRecoveryService.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/qt_main/MainLoop.h"
#include "tests/support/store/DatabasesCannotGrow.h"
#include "tests/support/store/SampleStore.h"

namespace vorrel {
namespace {

const RetentionPolicy limits(10'000, std::nullopt, 64 * MiB);

struct Storage : testing::Test {
    /// Returns once the main thread has heard of whatever `work` reported.
    void run(const std::function<void(ClipboardHistory&)>& work) {
        replyOf<bool>([&](auto reply) { storage->ask(work, [reply] { reply(true); }); });
    }

    ClipboardDiagnostics maintain() {
        return replyOf<ClipboardDiagnostics>([&](auto reply) { storage->maintain(limits, reply); });
    }

    void sql(const std::string& statement) const { SQLiteConnection(*storage->databaseFileURL()).execute(statement); }

    /// A Maccy database with that many different texts.
    Path maccyDatabase(int count) const {
        Path file = home / "Storage.sqlite";
        SQLiteConnection source(file);
        source.execute(
            "CREATE TABLE ZHISTORYITEM (Z_PK INTEGER PRIMARY KEY, ZTITLE, ZLASTCOPIEDAT, ZAPPLICATION, ZPIN)");
        source.execute("CREATE TABLE ZHISTORYITEMCONTENT (Z_PK INTEGER PRIMARY KEY, ZITEM, ZTYPE, ZVALUE)");
        source.execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO ZHISTORYITEM SELECT i, NULL, i, NULL, NULL FROM n",
            std::int64_t{count});
        source.execute(
            "INSERT INTO ZHISTORYITEMCONTENT "
            "SELECT Z_PK, Z_PK, 'public.utf8-plain-text', CAST('note ' || Z_PK AS BLOB) FROM ZHISTORYITEM");
        return file;
    }

    TemporaryHome home;
    std::optional<HistoryStorage> storage{limits};
};

TEST_F(Storage, AFailureDegradesItUntilAPassWithoutOne) {
    const auto add = [](ClipboardHistory& history) { history.add(textClip("refused")); };
    sql("CREATE TRIGGER refuse BEFORE INSERT ON clips BEGIN SELECT RAISE(ABORT, 'refused'); END");
    run(add);
    EXPECT_EQ(storage->health().state(), StorageHealth::degraded());

    // This one is heard of only after the pass has begun.
    storage->ask(add, [] {});
    maintain();
    EXPECT_EQ(storage->health().state(), StorageHealth::degraded());

    maintain();
    EXPECT_EQ(storage->health().state(), StorageHealth::healthy());
}

TEST_F(Storage, AFullDiskLastsUntilAClipIsSavedAgainWhileOtherFailuresWaitForAPass) {
    const auto add = [&](const std::string& text) {
        run([text](ClipboardHistory& history) { history.add(textClip(text)); });
    };
    const std::string large = repeated(" room", 20'000);
    add("ballast" + large);
    storage.reset();
    {
        const DatabasesCannotGrow full;
        storage.emplace(limits);
    }
    maintain();
    add("refused" + large);
    const StorageHealth diskFull = StorageHealth::degraded(StorageFailureReason::diskFull);
    EXPECT_EQ(storage->health().state(), diskFull);
    // Deleting makes room, but saves nothing that shows there was enough.
    run([](ClipboardHistory& history) { history.remove(history.matchingItems("ballast").at(0)->id); });
    EXPECT_EQ(storage->health().state(), diskFull);
    add("taken");
    EXPECT_EQ(storage->health().state(), StorageHealth::healthy());
    EXPECT_EQ(storage->health().failureGeneration(), 1);

    sql("CREATE TRIGGER refuse BEFORE INSERT ON clips WHEN NEW.plain_text = 'refused' BEGIN "
        "SELECT RAISE(ABORT, 'refused'); END");
    add("refused");
    add("saved");
    EXPECT_EQ(storage->health().state(), StorageHealth::degraded());
}

TEST_F(Storage, ARefusedKeeperEditLeavesItHealthy) {
    const Clip keeper = share(keeperItem("kept", WallClock::now()));
    run([&](ClipboardHistory& history) {
        history.add(keeper);
        history.add(textClip("taken"));
        EXPECT_FALSE(history.updateKeeper(keeper->id, std::nullopt, "taken"));
        EXPECT_FALSE(history.updateKeeper(keeper->id, repeated("long ", 1000), std::nullopt));
    });
    EXPECT_EQ(storage->health().state(), StorageHealth::healthy());
    EXPECT_EQ(storage->health().failureGeneration(), 0);
}

TEST_F(Storage, ADamagedDatabaseCanBeRepairedFromTheMemoryOnlyRun) {
    const Path database = *storage->databaseFileURL();
    storage.reset();
    writeFileAtomically(database, repeated("not a database ", 1000));

    storage.emplace(limits);
    maintain();
    EXPECT_EQ(storage->health().state(), StorageHealth::memoryOnly());
    EXPECT_EQ(storage->pasteProviders().imageDataProvider(*imageSample("pixels").item), std::nullopt);
    StorageRecoveryService::scheduleRecovery(storage->databaseFileURL());

    storage.emplace(limits);
    EXPECT_EQ(storage->health().state(), StorageHealth::healthy());
}

TEST_F(Storage, AnImportAnswersWithItsCountsOrItsError) {
    HistoryImport import(*storage, CaptureAdmissionPolicy::standard());
    const auto outcomeOf = [&](const Path& file) {
        return replyOf<MaccyImportOutcome>([&](auto reply) { import.importDatabase(file, reply); });
    };
    EXPECT_EQ(outcomeOf(home / "missing"), MaccyImportOutcome(MaccyImportError::sourceNotFound));
    EXPECT_EQ(outcomeOf(maccyDatabase(3)),
              MaccyImportOutcome(MaccyImportReport{.scannedCount = 3, .importedCount = 3}));
}

TEST_F(Storage, QuittingEndsAnImportEarlyAndKeepsWhatItBrought) {
    constexpr int offered = 10'000;
    {
        HistoryImport import(*storage, CaptureAdmissionPolicy::standard());
        const auto unheard = [](const MaccyImportOutcome&) { ADD_FAILURE() << "nobody is left to tell"; };
        import.importDatabase(maccyDatabase(offered), unheard);
        ASSERT_TRUE(waitUntil([&] { return storage->queue().await([&] { return storage->history().count(); }) > 0; }));
    }
    storage.emplace(limits);
    EXPECT_THAT(maintain().itemCount, testing::AllOf(testing::Gt(0), testing::Lt(offered)));
}

TEST_F(Storage, TheSandboxedMaccyDatabaseIsSuggestedFirst) {
    EXPECT_EQ(HistoryImport::suggestedDatabase(), std::nullopt);
    for (const char* container : {"", "Library/Containers/org.p0deje.Maccy/Data"}) {
        const Path file = home / container / "Library/Application Support/Maccy/Storage.sqlite";
        createPrivateDirectories(file.parent_path());
        writeFileAtomically(file, "");
        EXPECT_EQ(HistoryImport::suggestedDatabase(), file);
    }
}

TEST(DiagnosticsSummary, NamesOnlyFailuresAsIssues) {
    QLocale::setDefault(QLocale::English);
    EXPECT_EQ(diagnosticsSummary({{.itemCount = 1234, .databaseBytes = 12'000, .oversizedIgnored = 5}, 2'400'000}),
              "1,234 clips  •  12 KB database  •  2.4 MB memory");
    EXPECT_EQ(diagnosticsSummary({{.databaseBytes = 1, .captureFailures = 3}, std::nullopt}),
              "0 clips  •  1 byte database  •  memory unavailable  •  3 capture issue");
}

}  // namespace
}  // namespace vorrel
