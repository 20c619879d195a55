#include "base/Files.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include "tests/support/TemporaryDirectory.h"

namespace vorrel {
namespace {

TEST(Files, WalkFollowsNoLink) {
    const TemporaryDirectory root;
    std::filesystem::create_directories(root / "real/inner");
    std::filesystem::create_directory_symlink("real", root / "link");

    EXPECT_TRUE(openDirectoryNoFollow(root / "real/inner/"));
    for (const Path& path : {root / "link", root / "link/inner", root / "real/../real", Path("tmp")}) {
        EXPECT_FALSE(openDirectoryNoFollow(path)) << path;
    }
}

TEST(Files, ANewFileIsPrivateAndReplacesNothing) {
    const TemporaryDirectory root;
    writeNewFile(root / "file", "first");
    EXPECT_TRUE(FileStatus::at(AT_FDCWD, root / "file")->isPrivateFile());
    EXPECT_THROW(writeNewFile(root / "file", "second"), std::system_error);
    EXPECT_EQ(readFile(root / "file"), "first");
}

TEST(Files, AtomicWriteReplacesPrivatelyAndLeavesNothingOnFailure) {
    const TemporaryDirectory root;
    writeFileAtomically(root / "file", "old");
    writeFileAtomically(root / "file", "newer");
    EXPECT_EQ(readFile(root / "file"), "newer");
    EXPECT_EQ(readFile(root / "file", 3), "new");
    EXPECT_TRUE(FileStatus::at(AT_FDCWD, root / "file")->isPrivateFile());

    std::filesystem::create_directory(root / "folder");
    EXPECT_THROW(writeFileAtomically(root / "folder", "x"), std::system_error);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path()), {}), 2);
}

}  // namespace
}  // namespace vorrel
