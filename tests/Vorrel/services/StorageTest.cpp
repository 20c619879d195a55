#include <errno.h>
#include <gmock/gmock.h>

#include "Vorrel/services/StorageHealthMonitor.h"
#include "Vorrel/services/StorageRecoveryService.h"
#include "tests/support/TemporaryDirectory.h"

namespace vorrel {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

TEST(StorageHealthMonitor, OnlyAPassWithoutFailuresHeals) {
    StorageHealthMonitor monitor(StorageHealth::healthy());
    std::vector<StorageHealth> published;
    QObject::connect(&monitor, &StorageHealthMonitor::stateChanged, [&](auto state) { published.push_back(state); });

    monitor.finishMaintenance(monitor.failureGeneration());
    monitor.reportFailure(StorageFailureReason::diskFull);
    const auto passStart = monitor.failureGeneration();
    monitor.reportFailure();
    monitor.finishMaintenance(passStart);
    EXPECT_EQ(monitor.state(), StorageHealth::degraded());
    monitor.finishMaintenance(monitor.failureGeneration());
    EXPECT_THAT(published, ElementsAre(StorageHealth::degraded(StorageFailureReason::diskFull),
                                       StorageHealth::degraded(), StorageHealth::healthy()));
}

TEST(StorageHealthMonitor, ASaveEndsOnlyAFullDisk) {
    using enum StorageFailureReason;
    const StorageHealth healthy = StorageHealth::healthy();
    for (const auto& [initial, failure, after] :
         {std::tuple{healthy, std::optional(diskFull), healthy},
          {healthy, std::optional(operationFailed), StorageHealth::degraded()},
          {healthy, std::optional<StorageFailureReason>(), healthy},
          {StorageHealth::memoryOnly(), std::optional(diskFull), StorageHealth::memoryOnly()}}) {
        StorageHealthMonitor monitor(initial);
        if (failure) monitor.reportFailure(*failure);
        std::vector<StorageHealth> published;
        QObject::connect(&monitor, &StorageHealthMonitor::stateChanged,
                         [&](auto state) { published.push_back(state); });
        monitor.reportSave();
        monitor.reportSave();
        EXPECT_EQ(monitor.state(), after);
        EXPECT_EQ(published,
                  failure == diskFull && after == healthy ? std::vector{healthy} : std::vector<StorageHealth>{});
    }
}

TEST(StorageHealthMonitor, MemoryOnlyLastsForTheRun) {
    StorageHealthMonitor monitor(StorageHealth::memoryOnly());
    monitor.reportFailure(StorageFailureReason::diskFull);
    monitor.finishMaintenance(1);
    EXPECT_EQ(monitor.failureGeneration(), 1);
    EXPECT_EQ(monitor.state(), StorageHealth::memoryOnly());
}

struct StorageRecovery : testing::Test {
    StorageRecovery() {
        writeFileAtomically(database, "not a database");
        writeFileAtomically(folder / "db-wal", "log");
        createPrivateDirectories(folder / "images");
        writeFileAtomically(folder / "images/a.png", "picture");
    }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            names.push_back(entry.path().lexically_relative(folder.path()));
        }
        std::ranges::sort(names);
        return names;
    }

    /// Moves of these files fail.
    void obstruct(const std::vector<Path>& stuck) {
        service.move = [stuck](const Path& from, const Path& to) {
            if (std::ranges::count(stuck, from) != 0) throw std::system_error(EIO, std::generic_category());
            rename(from, to);
        };
    }

    TemporaryDirectory folder;
    const Path database = folder / "db";
    const std::string marker = ".recover-history-on-next-launch";
    StorageRecoveryService service{.archiveName = [] { return "old"; }};
};

TEST_F(StorageRecovery, MovesADamagedHistoryAsideIntactOnceScheduled) {
    EXPECT_EQ(service.recoverIfScheduled(database), std::nullopt);
    EXPECT_THROW(StorageRecoveryService::scheduleRecovery(std::nullopt), std::system_error);
    StorageRecoveryService::scheduleRecovery(database);
    StorageRecoveryService::scheduleRecovery(database);
    EXPECT_TRUE(FileStatus::at(-1, folder / marker)->isPrivateFile());

    EXPECT_EQ(service.recoverIfScheduled(database), folder / "old");
    EXPECT_THAT(files(), UnorderedElementsAre("old", "old/db", "old/db-wal", "old/images", "old/images/a.png"));
    EXPECT_EQ(readFile(folder / "old/db"), "not a database");
    EXPECT_TRUE(FileStatus::at(-1, folder / "old")->isPrivateDirectory());
    EXPECT_THAT(StorageRecoveryService::defaultArchiveName(),
                testing::MatchesRegex("History Recovery [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}-[0-9]{2}-[0-9]{2}"));
}

TEST_F(StorageRecovery, AFailedRepairLosesNothingAndStaysScheduled) {
    StorageRecoveryService::scheduleRecovery(database);
    const auto before = files();

    createPrivateDirectories(folder / "old");
    EXPECT_THROW(service.recoverIfScheduled(database), std::system_error);
    EXPECT_TRUE(remove(folder / "old"));

    obstruct({folder / "images"});
    EXPECT_THROW(service.recoverIfScheduled(database), std::system_error);
    EXPECT_EQ(files(), before);

    obstruct({folder / "images", folder / "old/db-wal"});
    EXPECT_THROW(service.recoverIfScheduled(database), std::system_error);
    EXPECT_THAT(files(), UnorderedElementsAre(marker, "db", "images", "images/a.png", "old", "old/db-wal"));
}

}  // namespace
}  // namespace vorrel
