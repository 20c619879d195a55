#include "platform/system/Places.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <functional>

#include "tests/support/ScopedMemoryFolder.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ThrowawayUser.h"

namespace vorrel {
namespace {

TEST(PlacesTest, UnusableVariablesGiveWayToTheDefaults) {
    const TemporaryHome home;
    EXPECT_EQ(places::applicationSupport(), home / "data/Vorrel");
    EXPECT_EQ(places::configHome(), home / "config");

    ScopedEnvironment environment;
    environment.set("XDG_DATA_HOME", "relative");
    environment.set("XDG_CONFIG_HOME", "");
    environment.set("XDG_DATA_DIRS", "/opt/share::relative");
    EXPECT_EQ(places::configHome(), home / ".config");
    EXPECT_THAT(places::dataDirectories(), testing::ElementsAre(home / ".local/share", "/opt/share"));
}

TEST(PlacesTest, CachesPreferTheRuntimeDirectoryAndHaveNoLinkInTheirPath) {
    const ScopedMemoryFolder memoryFolder;
    const TemporaryHome home;
    create_directory_symlink(home.path(), home / "link");
    ScopedEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", home / "link/run");
    environment.set("XDG_CACHE_HOME", home / "link/new");
    EXPECT_EQ(places::caches(), home / "run");

    // Without a runtime directory, a folder of ours in memory serves instead of the disk.
    environment.set("XDG_RUNTIME_DIR", home / "missing");
    const Path memory = places::caches();
    EXPECT_EQ(memory, std::filesystem::canonical("/dev/shm") / ("vorrel-" + std::to_string(geteuid())));
    EXPECT_TRUE(places::isInMemory(memory));
    EXPECT_TRUE(FileStatus::at(AT_FDCWD, memory)->isPrivateDirectory());
    EXPECT_FALSE(places::isInMemory(home / "new"));

    // Nor does a runtime directory that others may change, or that is no directory.
    environment.set("XDG_RUNTIME_DIR", home / "run");
    chmod((home / "run").c_str(), 0770);
    EXPECT_EQ(places::caches(), memory);
    writeFileAtomically(home / "file", "");
    environment.set("XDG_RUNTIME_DIR", home / "file");
    EXPECT_EQ(places::caches(), memory);
}

TEST(PlacesTest, TakesOnlyAPrivateFolderOfOursInMemory) {
    ScopedEnvironment environment;
    environment.set("TMPDIR", "/dev/shm");
    const TemporaryDirectory memory;
    const Path folder = memory / ("vorrel-" + std::to_string(geteuid()));
    const mode_t mask = umask(0077);
    EXPECT_EQ(places::privateMemoryFolder(memory.path()), folder);
    umask(mask);
    EXPECT_TRUE(FileStatus::at(AT_FDCWD, folder)->isPrivateDirectory());
    EXPECT_EQ(places::privateMemoryFolder(memory.path()), folder);
    EXPECT_THAT(places::privateMemoryFolders(memory.path()), testing::ElementsAre(folder));
    EXPECT_EQ(places::privateMemoryFolder("/proc"), std::nullopt);

    // The name is anyone's to take first. Then a folder whose name no one can guess serves, the same every time.
    const auto expectUnpredictableFolder = [&](const std::string& what) {
        const auto taken = places::privateMemoryFolder(memory.path());
        ASSERT_TRUE(taken) << what;
        EXPECT_EQ(taken->parent_path(), memory.path()) << what;
        EXPECT_THAT(taken->filename().string(), testing::MatchesRegex(folder.filename().string() + "-......")) << what;
        EXPECT_TRUE(FileStatus::at(AT_FDCWD, *taken)->isPrivateDirectory()) << what;
        EXPECT_EQ(places::privateMemoryFolder(memory.path()), taken) << what;
        EXPECT_THAT(places::privateMemoryFolders(memory.path()), testing::ElementsAre(*taken)) << what;
        remove_all(*taken);
        removeSquat(folder);
    };
    for (const mode_t mode : {0750, 0701, 0500}) {
        remove_all(folder);
        create_directory(folder);
        chmod(folder.c_str(), mode);
        expectUnpredictableFolder("ours with mode " + std::to_string(mode));
    }

    if (!ThrowawayUser::canBeMade()) GTEST_SKIP() << "Only root can make a second user to take the name first";
    const ThrowawayUser other;
    chmod(memory.path().c_str(), 01777);
    for (const auto& [shape, take] : squats()) {
        ASSERT_TRUE(other.run(take(folder))) << shape;
        expectUnpredictableFolder(shape);
    }
    // Another user's folder with a name like ours is never taken for one.
    ASSERT_TRUE(other.run(squats()[3].take(folder.string() + "-abcdef")));
    EXPECT_THAT(places::privateMemoryFolders(memory.path()), testing::IsEmpty());
}

}  // namespace
}  // namespace vorrel
