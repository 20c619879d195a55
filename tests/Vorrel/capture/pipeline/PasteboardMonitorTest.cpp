// The monitor under a timer and a clock that the test drives.

#include "Vorrel/capture/PasteboardMonitor.h"

#include <gmock/gmock.h>

#include "base/ScopeExit.h"
#include "tests/support/Waiting.h"
#include "tests/support/capture/CaptureRig.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

using Intervals = std::vector<std::chrono::milliseconds>;

struct RecordingTimer final : PasteboardPollingTimer {
    explicit RecordingTimer(Intervals& log) : intervals(log) {}
    void schedule(std::chrono::milliseconds interval) override { intervals.push_back(interval); }

    Intervals& intervals;
};

class PasteboardMonitorTest : public testing::Test, protected CaptureRig {
protected:
    CaptureWorkerDependencies dependencies() {
        CaptureWorkerDependencies use = pipeline->dependencies();
        use.now = [this] { return time.load(); };
        use.isHandover = [this](std::int64_t changeCount) {
            const ScopeExit report([&] { lastLookedAt = changeCount; });
            return pasteboard.isHandover(changeCount);
        };
        use.metadataProvider = [this, x = use.readerConnection](std::stop_token stop) {
            ++workers;
            isHeld.wait(true);
            return readPasteboardTypes(*x, std::move(stop));
        };
        return use;
    }

    /// Starting again changes nothing, so it serves to wait for the monitor's queue.
    void startAndSettle() {
        std::atomic<bool> settled = false;
        monitor.start([&] { settled = true; });
        ASSERT_TRUE(waitUntil([&] { return settled.load(); }));
    }

    void tick(Seconds later = {}) {
        time = time.load() + later;
        fire();
        startAndSettle();
    }

    void copyAndTick(const std::string& text) {
        owner.copyText(text);
        tick();
    }

    void holdACaptureOf(const std::string& text) {
        isHeld = true;
        startAndSettle();
        copyAndTick(text);
        ASSERT_TRUE(waitUntil([&] { return workers == 1; }));
    }

    void release() {
        isHeld = false;
        isHeld.notify_all();
    }

    std::atomic<Date> time = WallClock::now();
    std::atomic<int> workers = 0;
    std::atomic<std::int64_t> lastLookedAt = 0;
    std::atomic<bool> isHeld = false;
    Intervals intervals;
    std::function<void()> fire;
    PasteboardMonitor monitor{dependencies(), [this](std::function<void()> handler) {
                                  fire = std::move(handler);
                                  return std::make_unique<RecordingTimer>(intervals);
                              }};
};

TEST_F(PasteboardMonitorTest, PollsFastForTwoSecondsAfterAChange) {
    owner.copyText("before the start");
    startAndSettle();
    tick();
    EXPECT_THAT(intervals, ElementsAre(750ms));

    copyAndTick("a change");
    tick(1.9s);
    EXPECT_THAT(intervals, ElementsAre(750ms, 250ms));
    tick(0.2s);
    tick(5s);
    EXPECT_THAT(intervals, ElementsAre(750ms, 250ms, 750ms));
}

TEST_F(PasteboardMonitorTest, CopiesDuringACaptureCollapseIntoTheNewest) {
    holdACaptureOf("first");
    for (const char* text : {"second", "third", "newest"}) copyAndTick(text);
    captured([&] { release(); });
    EXPECT_THAT(storedTexts(), ElementsAre("newest"));
    EXPECT_EQ(workers, 2);
}

TEST_F(PasteboardMonitorTest, AStopCompletesAfterItsWorkerAndANewSessionWaitsForTheSlot) {
    holdACaptureOf("first");
    copyAndTick("parked");
    std::atomic<bool> hasStopped = false;
    monitor.stop([&] { hasStopped = true; });
    startAndSettle();
    copyAndTick("new session");
    EXPECT_FALSE(hasStopped);
    EXPECT_EQ(workers, 1);

    captured([&] { release(); });
    EXPECT_TRUE(hasStopped);
    EXPECT_THAT(storedTexts(), ElementsAre("new session"));
}

TEST_F(PasteboardMonitorTest, WhatTheDesktopsKeeperTakesOverIsNoNewCopy) {
    ClipboardOwner keeper(desktop, "Keeper");
    keeper.becomeKeeper();
    desktop.activate(owner.window());
    const auto handOver = [&](const std::string& text) {
        owner.clear();
        keeper.copyText(text);
        tick();
        ASSERT_TRUE(waitUntil([&] { return lastLookedAt == pasteboard.changeCount(); }));
    };

    owner.copyText("made during a pause");
    startAndSettle();
    handOver("made during a pause");
    EXPECT_TRUE(ignores(CaptureIgnoreReason::concealedType, [&] {
        owner.copy({{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}});
        tick();
    }));
    handOver("hunter2");
    captured([&] { copyAndTick("kept once"); });
    handOver("kept once");
    captured([&] { copyAndTick("last"); });

    EXPECT_EQ(workers, 3);
    EXPECT_THAT(keeper.requests(), testing::IsEmpty());
    EXPECT_THAT(storedTexts(), ElementsAre("last", "kept once"));
}

TEST(EagerPollingTimerTest, FiresWhenScheduledOnEveryCopyAndAtItsInterval) {
    Desktop desktop({.windowManager = false});
    Pasteboard pasteboard;
    std::atomic<int> ticks = 0;
    EagerPollingTimer timer(pasteboard, [&] { ++ticks; });
    timer.schedule(1h);
    ASSERT_TRUE(waitUntil([&] { return ticks == 1; }));
    desktop.copy("text");
    ASSERT_TRUE(waitUntil([&] { return ticks == 2; }));
    timer.schedule(1ms);
    EXPECT_TRUE(waitUntil([&] { return ticks > 5; }));
}

}  // namespace
}  // namespace vorrel
