#include "platform/system/Places.h"

#include <gmock/gmock.h>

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
    const TemporaryHome home;
    create_directory_symlink(home.path(), home / "link");
    ScopedEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", home / "link/run");
    environment.set("XDG_CACHE_HOME", home / "link/new");
    EXPECT_EQ(places::caches(), home / "run");

    environment.set("XDG_RUNTIME_DIR", home / "missing");
    EXPECT_EQ(places::caches(), home / "new");
}

}  // namespace
}  // namespace vorrel
