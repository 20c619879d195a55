#include "base/Files.h"

#include <errno.h>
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

TEST(Files, AWriteThatTakesNoByteFailsAndOneThatTakesSomeGoesOn) {
    const TemporaryDirectory root;
    const FileDescriptor file(open((root / "file").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    static int calls = 0;
    // One byte at a time, each after an interruption.
    writeAll(file.get(), "abc", [](int descriptor, const void* bytes, std::size_t) -> ssize_t {
        errno = EINTR;
        return ++calls % 2 ? -1 : write(descriptor, bytes, 1);
    });
    EXPECT_EQ(readFile(root / "file"), "abc");

    // Had the 0 been taken for progress, the next call would be made, and would fail otherwise.
    calls = 0;
    const auto stuck = [](int, const void*, std::size_t) -> ssize_t {
        errno = ENOSPC;
        return calls++ == 0 ? 0 : -1;
    };
    try {
        writeAll(file.get(), "d", stuck);
        ADD_FAILURE() << "no failure";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), EIO);
    }
    EXPECT_EQ(calls, 1);
}

TEST(Files, ANewFileIsOnDiskWithAllItsBytesBeforeItIsDone) {
    const TemporaryDirectory root;
    static Bytes synced;
    writeNewFile(root / "file", "all of it", [](int descriptor) {
        synced = readFile("/proc/self/fd/" + std::to_string(descriptor));
        return 0;
    });
    EXPECT_EQ(synced, "all of it");
    EXPECT_THROW(writeNewFile(root / "other", "x", [](int) { return errno = EIO, -1; }), std::system_error);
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
