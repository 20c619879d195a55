#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <thread>

#include "base/ScopeExit.h"
#include "tests/support/store/SampleStore.h"

namespace vorrel {
namespace {

using namespace std::string_literals;

struct DamageTest : testing::Test, SampleStore {
    /// Text, image, staged image and graphic in turn.
    static ClipWithFiles sample(int number, std::size_t size = 20'000) {
        const std::string name = "clip " + std::to_string(number), content = name + repeated(" more", size / 5);
        if (number % 4 == 0) return {textClip(content)};
        return number % 4 == 3 ? graphicSample(content) : imageSample(content);
    }

    void write(int number, const ClipWithFiles& clip) const {
        number % 4 == 2 ? store->insertStagedImage(*clip.item, stage(clip, folder.path())) : insert(clip);
    }

    void expectWhole(const ClipWithFiles& clip) const {
        const Clip item = store->itemWithContentHash(clip.item->contentHash);
        ASSERT_TRUE(item) << clip.item->preview.substr(0, 12);
        EXPECT_EQ(store->imageData(*item), clip.imageData);
        for (const auto& [name, bytes] : clip.graphicFiles) EXPECT_EQ(readFile(images / name), bytes);
    }

    /// Writes clips from `first` on in a child, which is killed `delay` after its first. Gives how many it confirmed.
    int killWriter(int first, std::chrono::microseconds delay) {
        store.reset();
        std::array<int, 2> ends{};
        if (pipe(ends.data()) != 0) throwSystemError("pipe");
        const FileDescriptor confirmations(ends[0]);
        const pid_t child = fork();
        if (child < 0) throwSystemError("fork");
        if (child == 0) writeForever(first, ends[1]);
        close(ends[1]);

        Bytes confirmed = readAll(confirmations.get(), 1);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        return static_cast<int>(confirmed.size() + readAll(confirmations.get()).size());
    }

    /// Runs `work` in a child that sees a new file system of `bytes` in place of the store's folder, and gives what
    /// `work` answered; nothing where users may not mount one of their own.
    std::optional<std::string> onSmallFileSystem(std::size_t bytes, const std::function<std::string()>& work) {
        store.reset();
        std::array<int, 2> ends{};
        if (pipe(ends.data()) != 0) throwSystemError("pipe");
        const FileDescriptor answer(ends[0]);
        const pid_t child = fork();
        if (child < 0) throwSystemError("fork");
        if (child == 0) {
            close(ends[0]);
            try {
                writeAll(ends[1], mountPrivately(database.parent_path(), bytes) ? work() : "no mount");
            } catch (const std::exception& error) {
                writeAll(ends[1], error.what());
            }
            _exit(0);
        }
        close(ends[1]);
        const Bytes answered = readAll(answer.get());
        waitpid(child, nullptr, 0);
        if (answered == "no mount") return std::nullopt;
        return answered;
    }

    /// In a user and mount namespace of this process's own, which keeps its user and group.
    static bool mountPrivately(const Path& where, std::size_t bytes) {
        const std::string user = std::to_string(getuid()), group = std::to_string(getgid());
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        for (const auto& [file, line] : {std::pair{"/proc/self/setgroups", "deny"s},
                                         {"/proc/self/uid_map", user + " " + user + " 1"},
                                         {"/proc/self/gid_map", group + " " + group + " 1"}}) {
            writeAll(FileDescriptor(open(file, O_WRONLY | O_CLOEXEC)).get(), line);
        }
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        return mount("vorrel-test", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }

    [[noreturn]] void writeForever(int first, int confirmations) noexcept {
        reopen();
        for (int number = first;; ++number) {
            write(number, sample(number));
            writeAll(confirmations, "+");
        }
    }
};

TEST_F(DamageTest, AKilledWriterLosesNoConfirmedClip) {
    std::mt19937 random(testing::UnitTest::GetInstance()->random_seed());
    int confirmed = 0;
    for (int round = 0; round < 25; ++round) {
        confirmed += killWriter(confirmed, std::chrono::microseconds(random() % 20'000));
        reopen();
        ASSERT_TRUE(isSound());
    }
    store->performMaintenance({1'000'000, {}, 1024 * MiB}, second(0));

    // The last writer may have stored one more than it confirmed; that one must be whole too.
    const int stored = static_cast<int>(store->count());
    EXPECT_GE(stored, confirmed);
    std::size_t fileCount = 0;
    for (int number = 0; number < stored; ++number) {
        const ClipWithFiles clip = sample(number);
        expectWhole(clip);
        fileCount += clip.graphicFiles.size() + clip.imageData.has_value();
    }
    EXPECT_EQ(managedFiles().size(), fileCount);
}

TEST_F(DamageTest, AFullDiskFailsTheAddAndHarmsNothing) {
    for (int number = 0; number < 4; ++number) write(number, sample(number));
    const FileNames filesBefore = managedFiles();
    const ClipWithFiles large = sample(6, 2 * MiB);
    const StagedImagePayload staged = stage(large, folder.path());
    {
        // No file may grow much beyond the log's present size, so writes stop halfway.
        rlimit usual{};
        getrlimit(RLIMIT_FSIZE, &usual);
        const rlimit tight{std::filesystem::file_size(database.string() + "-wal") + 6000, usual.rlim_max};
        signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tight);
        const ScopeExit makeRoom([&] { setrlimit(RLIMIT_FSIZE, &usual); });

        for (const std::size_t size : {20 * KiB, 2 * MiB}) {
            for (const int number : {4, 5, 7}) EXPECT_THROW(insert(sample(number, size)), std::runtime_error);
        }
        EXPECT_THROW(store->insertStagedImage(*large.item, staged), std::runtime_error);
        EXPECT_THROW(insert(sample(0)), SQLiteError) << "nor may a second copy cost the first";
        EXPECT_EQ(store->search({.text = "clip"}, 10).size(), 4U);
    }
    EXPECT_EQ(managedFiles(), filesBefore);
    write(4, sample(4));
    reopen();
    EXPECT_TRUE(isSound());
    EXPECT_EQ(store->count(), 5U);
    for (int number = 0; number < 5; ++number) expectWhole(sample(number));
}

TEST_F(DamageTest, EveryWriteThatFindsTheDiskFullSaysSoAndTheNextWithRoomSucceeds) {
    const auto answer = onSmallFileSystem(2 * MiB, [this] {
        reopen();
        for (int number = 0; number < 4; ++number) write(number, sample(number));
        const Path ballast = database.parent_path() / "ballast";
        {
            const FileDescriptor filling(open(ballast.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
            try {
                while (true) writeAll(filling.get(), Bytes(4096, 'x'));
            } catch (const std::system_error& error) {
                if (error.code() != std::errc::no_space_on_device) throw;
            }
        }
        // Each kind of clip takes its own road to the disk: the database, written files, an adopted staged image.
        std::string outcomes;
        for (const int number : {4, 5, 6, 7}) {
            try {
                write(number, sample(number, 200 * KiB));
                outcomes += "stored ";
            } catch (const std::exception& error) {
                outcomes += isOutOfSpace(error) ? "full " : std::string("other: ") + error.what() + " ";
            }
        }
        std::filesystem::remove(ballast);
        write(8, sample(8, 200 * KiB));
        return outcomes + std::to_string(store->count()) + (isSound() ? " sound" : " damaged");
    });
    if (!answer) GTEST_SKIP() << "this system lets no user mount a file system of their own";
    EXPECT_EQ(answer, "full full full full 5 sound");
}

TEST_F(DamageTest, AnUnreadablePageFailsMaintenanceWithNothingRemovedButStillGivesDiagnostics) {
    for (int number = 0; number < 30; ++number) {
        insert(imageSample("image " + std::to_string(number), second(number),
                           Bytes(3000, static_cast<char>('A' + number))));
    }
    store->performMaintenance({100, {}, MiB}, second(50));
    store.reset();
    Bytes pages = readFile(database);
    const std::size_t pageSize = std::stoul(sql("PRAGMA page_size"));
    pages[pages.find(Bytes(3000, 'K')) / pageSize * pageSize] = '\xFF';
    writeFileAtomically(database, pages);
    reopen();

    EXPECT_THROW(store->performMaintenance({5, {}, MiB}, second(99)), SQLiteError);
    EXPECT_THROW(store->load(100), SQLiteError);
    EXPECT_EQ(managedFiles().size(), 30U);
    EXPECT_EQ(store->count(), 30U);

    // The image bytes can't be summed past the page; the other figures stand.
    const ClipboardDiagnostics figures = store->diagnostics();
    EXPECT_EQ(figures.itemCount, 30U);
    EXPECT_EQ(figures.managedImageBytes, 0U);
    EXPECT_GE(figures.databaseBytes, pages.size());
    EXPECT_EQ(figures.lastCleanup, second(50));
}

}  // namespace
}  // namespace vorrel
