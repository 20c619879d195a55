// One capture at a time, run by hand, so that a test can step in between its stages.

#include "Vorrel/capture/CaptureWorker.h"

#include <gmock/gmock.h>

#include "tests/support/capture/CaptureRig.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using enum CaptureIgnoreReason;
using testing::ElementsAre;
using testing::IsEmpty;

struct ScriptedHelper final : CaptureHelperReading {
    CaptureHelperReadResult read(const CaptureHelperRequest& request, std::stop_token) const override {
        return script(request);
    }

    std::function<CaptureHelperReadResult(const CaptureHelperRequest&)> script;
};

class CaptureWorkerTest : public testing::Test, protected CaptureRig {
protected:
    static constexpr std::int64_t session = 1;

    CaptureWorkerTest() {
        coordinator.sessionGate().activate(session);
        tracker.start();
        log.start();
    }

    ScheduledCapture capture() { return captureChange(pasteboard.changeCount(), session, use, {}); }

    /// The source's identifier, or what became of the copy instead.
    std::string outcome() {
        const ScheduledCapture scheduled = capture();
        if (const auto* reason = std::get_if<CaptureIgnoreReason>(&scheduled)) return std::string(enumName(*reason));
        const auto* admit = std::get_if<AdmitCapture>(&scheduled);
        return admit ? admit->capture.sourceApplication.value().bundleIdentifier : "discard";
    }

    void pass(double seconds) {
        workspace.catchUp();
        time = time.load() + Seconds(seconds);
    }

    void useHelper(decltype(ScriptedHelper::script) script) {
        scripted.script = std::move(script);
        use.captureHelper = &scripted;
    }

    std::atomic<Date> time = Date(Seconds(1000));
    std::function<Date()> now = [this] { return time.load(); };
    CaptureCoordinator& coordinator = pipeline->coordinator();
    CopyProvenanceTracker tracker{workspace, now};
    RecentApplicationLog log{workspace, now};
    ScriptedHelper scripted;
    const CaptureWorkerDependencies& real = pipeline->dependencies();
    CaptureWorkerDependencies use{coordinator,
                                  ownWrites,
                                  tracker,
                                  log,
                                  real.captureHelper,
                                  real.changeCountProvider,
                                  real.sourceApplicationProvider,
                                  real.catchUpWithDesktop,
                                  now};
};

TEST_F(CaptureWorkerTest, AFreshKeystrokeNamesTheSourceOnce) {
    ClipboardOwner other(desktop, "Other");
    owner.copyText("text");
    const auto pressInNotesAndSwitch = [&] {
        desktop.activate(owner.window());
        desktop.press("ctrl+c");
        workspace.catchUp();
        desktop.activate(other.window());
    };

    pressInNotesAndSwitch();
    pass(1);
    EXPECT_EQ(outcome(), "Notes");
    EXPECT_EQ(outcome(), "Other");

    for (const double seconds : {1.01, -0.5}) {
        pressInNotesAndSwitch();
        pass(seconds);
        EXPECT_EQ(outcome(), "Other") << seconds;
    }

    pressInNotesAndSwitch();
    tracker.stop();
    EXPECT_EQ(outcome(), "Other");
}

TEST_F(CaptureWorkerTest, AnExcludedApplicationTaintsThreeSecondsOfGuessesWhateverItsCase) {
    exclusions->update({"com.Example.Diary"});
    const ClipboardOwner diary(desktop, "com.Example.Diary");
    pass(1);
    desktop.activate(owner.window());
    owner.copyText("text");
    pass(2);
    EXPECT_EQ(outcome(), "excludedApplication");
    EXPECT_THAT(owner.contentRequests(), IsEmpty());

    desktop.press("ctrl+x");
    EXPECT_EQ(outcome(), "Notes");
    pass(0.5);
    EXPECT_EQ(outcome(), "Notes");
}

TEST_F(CaptureWorkerTest, TheLogKeepsTheLatestActivationUntilItStops) {
    log.record("app", now());
    log.record("APP", now() - Seconds(10));
    EXPECT_THAT(log.recentlyActive({"App", "Notes", "never"}, now()), ElementsAre("App", "Notes"));
    EXPECT_FALSE(log.wasRecentlyActive("app", now() - Seconds(1)));
    log.stop();
    EXPECT_FALSE(log.wasRecentlyActive("app", now()));
}

TEST_F(CaptureWorkerTest, ACopyFromAWindowWithoutAClassIsUnverified) {
    ClipboardOwner nameless(desktop, "");
    desktop.press("ctrl+c");
    nameless.copyText("text");
    EXPECT_EQ(outcome(), "unverifiedProvenance");
    EXPECT_THAT(nameless.requests(), IsEmpty());
}

TEST_F(CaptureWorkerTest, AsksTheHelperForTheApprovedTypesWithinTheCaps) {
    owner.copy({{"UTF8_STRING"}, {"image/png"}, {"text/uri-list"}, {"text/html"}});
    useHelper([](const CaptureHelperRequest& request) {
        EXPECT_EQ(request, CaptureHelperRequest(1, 1, {"public.html", "public.png", "public.utf8-plain-text"}, 262'144,
                                                262'144, 52'428'800, 16'777'216));
        return CaptureHelperRead::Text{"\xFF"};
    });
    coordinator.commit(capture(), session);
    EXPECT_EQ(coordinator.ignoredCount(empty), 1);

    useHelper([](const auto&) { return CaptureHelperRead::Failed{CaptureHelperFailure::cancelled}; });
    EXPECT_EQ(outcome(), "discard");
    useHelper([](const auto&) { return CaptureHelperRead::Stale{}; });
    EXPECT_EQ(outcome(), "discard");
}

TEST_F(CaptureWorkerTest, ANewerCopyDuringTheHelpersReadDiscardsItsFiles) {
    owner.copyText("old");
    useHelper([&](const CaptureHelperRequest& request) {
        auto result = real.captureHelper->read(request, {});
        EXPECT_FALSE(isStagingEmpty());
        owner.copyText("new");
        return result;
    });
    EXPECT_EQ(outcome(), "discard");
    EXPECT_TRUE(isStagingEmpty());
}

TEST_F(CaptureWorkerTest, TheFallbackNeverJoinsOldTextWithNewerRichText) {
    owner.copy({{"UTF8_STRING", "old"}, {"text/html", "<p>old"}});
    useHelper([](const auto&) { return CaptureHelperRead::Failed{CaptureHelperFailure::crashed}; });
    EXPECT_EQ(outcome(), "Notes");

    use.richTextProvider = [&](std::stop_token stop) {
        owner.copy({{"UTF8_STRING", "new"}, {"text/html", "<p>new"}});
        return readPasteboardRichText(*use.readerConnection, std::move(stop));
    };
    EXPECT_EQ(outcome(), "discard");
}

TEST_F(CaptureWorkerTest, TheLegacyPathReadsInProcess) {
    use.allowLegacyPayloadReads = true;
    use.captureHelper = nullptr;
    PasteboardRawImage image{sampleJpeg({400, 200}, 6), "jpg"};
    use.rawImageProvider = [&] { return image; };
    const auto commit = [&] { coordinator.commit(capture(), session); };

    owner.copyText("text");
    EXPECT_EQ(captured(commit)->plainText, "text");

    owner.copy({{"image/jpeg"}});
    const Clip clip = captured(commit);
    EXPECT_EQ(clip->image.value().pixelWidth, 200);
    EXPECT_EQ(clip->image->pixelHeight, 400);
    EXPECT_EQ(ask([&](auto& database) { return database.imageData(*clip); }), image.data);

    image.data = "no image";
    EXPECT_EQ(outcome(), "empty");
    image.data.resize(50 * MiB + 1);
    EXPECT_EQ(outcome(), "oversized");
}

TEST_F(CaptureWorkerTest, ASessionThatEndsBeforeTheStoreLeavesNoTrace) {
    owner.copy({{"image/png", samplePng({8, 8})}});
    ScheduledCapture scheduled = capture();
    ASSERT_TRUE(std::holds_alternative<AdmitCapture>(scheduled));

    std::promise<void> release;
    historyQueue.post([&] {
        release.get_future().wait();
        coordinator.sessionGate().invalidate(session);
    });
    std::jthread committing([&] { coordinator.commit(std::move(scheduled), session); });
    release.set_value();
    committing.join();
    coordinator.commit(oversized, session);

    EXPECT_THAT(storedTexts(), IsEmpty());
    EXPECT_EQ(commits + notices, 0);
    EXPECT_EQ(coordinator.ignoredCountsSnapshot(), IgnoredCounts{});
    EXPECT_TRUE(isStagingEmpty());
}

TEST(CaptureSessionGateTest, AnInvalidatedSessionNeverComesBack) {
    CaptureSessionGate gate;
    gate.activate(3);
    gate.invalidate(2);
    EXPECT_TRUE(gate.isCurrent(3));
    gate.invalidate(3);
    gate.invalidate(1);
    gate.activate(3);
    EXPECT_FALSE(gate.isCurrent(3));
    gate.activate(5);
    EXPECT_TRUE(gate.isCurrent(5));
    EXPECT_FALSE(gate.isCurrent(4));
}

TEST(PasteboardWriteRegistryTest, RemembersTheLastEightDifferentCounts) {
    PasteboardWriteRegistry registry;
    for (const int count : {1, 2, 2, 3, 4, 5, 6, 7, 8}) registry.record(count);
    EXPECT_TRUE(registry.contains(1));
    registry.record(9);
    EXPECT_FALSE(registry.contains(1));
    EXPECT_TRUE(registry.contains(2) && registry.contains(9));
}

}  // namespace
}  // namespace vorrel
