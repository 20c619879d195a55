#include "Vorrel/services/SingleInstance.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/Errors.h"
#include "tests/support/Samples.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

TEST(SingleInstance, ALaterStartReopensTheFirstOnTheSameFolderOnly) {
    const TemporaryDirectory home;
    const Path folder = home / repeated("long", 40) / "Vorrel";
    auto first = SingleInstance::claim(folder);
    ASSERT_TRUE(first);
    EXPECT_TRUE(SingleInstance::claim(home / "other"));

    EXPECT_FALSE(SingleInstance::claim(folder));
    int reopens = 0;
    first->onReopen([&] { ++reopens; });
    EXPECT_FALSE(SingleInstance::claim(folder));
    EXPECT_TRUE(runUntil([&] { return reopens == 2; }));

    // Like a crash, this leaves the lock file and the socket behind.
    first.reset();
    EXPECT_TRUE(SingleInstance::claim(folder));
}

TEST(SingleInstance, AHolderThatNeverAnswersIsAnErrorUntilItIsKilled) {
    const TemporaryDirectory folder;
    ChildProcess holder({"flock", "--no-fork", folder / ".instance.lock", "sh", "-c", "echo held; exec cat"});
    ASSERT_TRUE(waitUntil([&] { return !holder.output().empty(); }));
    EXPECT_EQ(
        errorOf<SingleInstanceError>([&] { SingleInstance::claim(folder.path(), std::chrono::milliseconds(30)); }),
        SingleInstanceError::unresponsive);
    holder.signal(SIGKILL);
    EXPECT_TRUE(SingleInstance::claim(folder.path(), std::chrono::seconds(30)));
}

TEST(SingleInstance, IgnoresAnotherUserEvenIfTheSocketIsLeftOpen) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can be someone else";
    const TemporaryDirectory folder;
    const auto instance = SingleInstance::claim(folder.path());
    EXPECT_EQ(FileStatus::at(-1, folder / ".instance.socket")->permissions(), 0600U);
    permissions(folder.path(), std::filesystem::perms::all);
    permissions(folder / ".instance.socket", std::filesystem::perms::all);

    const pid_t stranger = fork();
    if (stranger == 0) {
        const sockaddr_un address{AF_UNIX, ".instance.socket"};
        _exit(chdir(folder.path().c_str()) || setuid(65534) ||
              connect(socket(AF_UNIX, SOCK_STREAM, 0), reinterpret_cast<const sockaddr*>(&address), sizeof address));
    }
    int status = -1;
    waitpid(stranger, &status, 0);
    ASSERT_EQ(status, 0);

    bool reopened = false;
    instance->onReopen([&] { reopened = true; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(reopened);
    EXPECT_FALSE(SingleInstance::claim(folder.path()));
    QCoreApplication::processEvents();
    EXPECT_TRUE(reopened);
}

}  // namespace
}  // namespace vorrel
