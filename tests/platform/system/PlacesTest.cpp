#include "platform/system/Places.h"

#include <fcntl.h>
#include <gmock/gmock.h>

#include <functional>

#include "tests/support/ScopedMemoryFolder.h"
#include "tests/support/TemporaryHome.h"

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

    // The name is anyone's to take first.
    const TemporaryDirectory elsewhere;
    const auto directoryWithMode = [&](mode_t mode) {
        create_directory(folder);
        chmod(folder.c_str(), mode);
    };
    const struct {
        const char* what;
        std::function<void()> take;
        bool needsRoot = false;
    } takenFirst[] = {
        {"open to its group", [&] { directoryWithMode(0750); }},
        {"open to others", [&] { directoryWithMode(0701); }},
        {"a link to a private folder", [&] { create_directory_symlink(elsewhere.path(), folder); }},
        {"a file", [&] { writeFileAtomically(folder, ""); }},
        {"another user's",
         [&] {
             directoryWithMode(0700);
             ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
         },
         true},
    };
    for (const auto& [what, take, needsRoot] : takenFirst) {
        if (needsRoot && geteuid() != 0) continue;
        remove_all(folder);
        take();
        EXPECT_EQ(places::privateMemoryFolder(memory.path()), std::nullopt) << what;
    }
    EXPECT_EQ(places::privateMemoryFolder("/proc"), std::nullopt);
}

}  // namespace
}  // namespace vorrel
