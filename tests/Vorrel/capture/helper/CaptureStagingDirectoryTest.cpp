#include "Vorrel/capture/CaptureStagingDirectory.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "base/Uuid.h"
#include "tests/support/Errors.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryHome.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;
using enum CaptureStagingDirectoryError;

TEST(CaptureStagingDirectory, MakesItsRootPrivateOrRefusesIt) {
    const TemporaryHome home;
    const Path root = CaptureStagingDirectory().root();
    EXPECT_EQ(root, home / "run/app.vorrel.capture-staging");
    chmod(root.c_str(), 0755);
    EXPECT_TRUE(FileStatus::at(AT_FDCWD, CaptureStagingDirectory().root())->isPrivateDirectory());

    create_symlink(home / "run", home / "link");
    writeFileAtomically(home / "file", "");
    EXPECT_EQ(CaptureStagingDirectory(home / "link" / root.filename()).root(), root);
    const auto errorFor = [&](const char* name) {
        return errorOf<CaptureStagingDirectoryError>([&] { CaptureStagingDirectory{home / name}; });
    };
    EXPECT_EQ(errorFor("link"), unsafeRoot);
    EXPECT_EQ(errorFor("file"), unsafeRoot);
    EXPECT_EQ(errorFor("missing/root"), creationFailed);
}

TEST(CaptureStagingDirectory, ALeaseHoldsTheRequestUntilItsLastOwnerLetsGo) {
    const TemporaryDirectory parent;
    const CaptureStagingDirectory staging(parent / "root");
    CaptureStagingLease lease = staging.makeLease("first");
    const Path first = lease.directory();
    lease = staging.makeLease("second");
    EXPECT_FALSE(exists(first));

    const Path second = lease.directory();
    EXPECT_THAT(second.filename().string(), testing::MatchesRegex("[0-9a-f-]{36}"));
    EXPECT_TRUE(FileStatus::at(AT_FDCWD, second)->isPrivateDirectory());
    EXPECT_TRUE(FileStatus::at(AT_FDCWD, second / "request.json")->isPrivateFile());
    EXPECT_EQ(readFile(second / "request.json"), "second");

    lease.cleanup();
    EXPECT_TRUE(create_directory(second));
    lease.cleanup();
    EXPECT_TRUE(remove(second));

    remove(staging.root());
    EXPECT_EQ(errorOf<CaptureStagingDirectoryError>([&] { staging.makeLease(""); }), creationFailed);
}

TEST(CaptureStagingDirectory, SweepsOnlyOldLeases) {
    const TemporaryDirectory parent;
    const CaptureStagingDirectory staging(parent / "root");
    const std::string link = Uuid::random().toString();
    const std::string file = Uuid::random().toString();
    const Path leftover = staging.root() / Uuid::random().toString();
    createPrivateDirectories(leftover / "inner");
    createPrivateDirectories(staging.root() / "other");
    createPrivateDirectories(parent / "outside/precious");
    create_symlink(parent / "outside", staging.root() / link);
    writeFileAtomically(staging.root() / file, "");

    staging.sweep(24h, WallClock::now() + 23h);
    EXPECT_TRUE(exists(leftover));
    staging.sweep(24h, WallClock::now() + 25h);
    EXPECT_THAT(listDirectory(openDirectoryNoFollow(staging.root()).get()),
                testing::UnorderedElementsAre("other", link, file));
    EXPECT_TRUE(exists(parent / "outside/precious"));
}

TEST(CaptureStagingDirectory, SweepsTheLeasesOfEveryFolderThatEarlierRunsMayHaveStagedIn) {
    const TemporaryHome home;
    ScopedEnvironment environment;
    environment.set("TMPDIR", "/dev/shm");
    const TemporaryDirectory memory;
    const std::string ours = "vorrel-" + std::to_string(geteuid());
    const Path unpredictable = memory / (ours + "-a1b2c3");
    const Path folders[] = {memory / ours, unpredictable, home / "cache", home / "run"};
    std::vector<Path> leases;
    for (const Path& folder : folders) {
        leases.push_back(folder / CaptureStagingDirectory::rootName / Uuid::random().toString());
        createPrivateDirectories(leases.back() / "inner");
    }
    // Not ours, though named like it: never entered.
    const Path open = memory / (ours + "-d4e5f6");
    createPrivateDirectories(open / CaptureStagingDirectory::rootName / Uuid::random().toString());
    chmod(open.c_str(), 0755);

    const CaptureStagingDirectory staging(memory / "current");
    EXPECT_THAT(CaptureStagingDirectory::earlierRoots(memory.path()),
                testing::UnorderedElementsAre(
                    folders[0] / CaptureStagingDirectory::rootName, folders[1] / CaptureStagingDirectory::rootName,
                    folders[2] / CaptureStagingDirectory::rootName, folders[3] / CaptureStagingDirectory::rootName));
    staging.sweepWithEarlierRoots(24h, WallClock::now() + 23h, memory.path());
    for (const Path& lease : leases) EXPECT_TRUE(exists(lease)) << lease;
    staging.sweepWithEarlierRoots(24h, WallClock::now() + 25h, memory.path());
    for (const Path& lease : leases) EXPECT_FALSE(exists(lease)) << lease;
    EXPECT_FALSE(is_empty(open / CaptureStagingDirectory::rootName));
}

}  // namespace
}  // namespace vorrel
