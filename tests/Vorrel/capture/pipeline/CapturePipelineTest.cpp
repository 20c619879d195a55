// Copies made by other programs, through the real monitor and helper, into a real database.

#include <gmock/gmock.h>

#include "base/Strings.h"
#include "tests/support/Samples.h"
#include "tests/support/Waiting.h"
#include "tests/support/capture/CaptureRig.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using namespace std::literals;
using enum CaptureIgnoreReason;
using enum OwnerBehaviour;
using testing::ElementsAre;
using testing::IsEmpty;

const ClipboardSourceApplication notes{"Notes", "Notes"};

/// `text` as UTF-16 in `order`, without a byte-order mark unless `text` starts with one.
Bytes utf16(std::u16string_view text, std::endian order) {
    Bytes bytes;
    for (const char16_t unit : text) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes += order == std::endian::little ? Bytes{low, high} : Bytes{high, low};
    }
    return bytes;
}

/// The children of this process that are helpers, or stand in for one, dead or alive.
int helperProcessCount() {
    int count = 0;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task")) {
        const Bytes children = readFile(thread.path() / "children");
        for (const std::string_view child : split(children, ' ')) {
            count += !child.empty() && readFile(Path("/proc") / child / "comm") == "helper\n";
        }
    }
    return count;
}

class CapturePipelineTest : public testing::Test, protected CaptureRig {
protected:
    CapturePipelineTest() { start(); }

    void TearDown() override {
        stop();
        EXPECT_TRUE(isStagingEmpty());
        EXPECT_EQ(helperProcessCount(), 0);
    }

    Clip keep(const std::vector<OfferedTarget>& targets) {
        return captured([&] { owner.copy(targets); });
    }

    /// On a starved machine, heavy content runs into the helper's time limit. Only such a slow failure is tried again.
    Clip keepHeavy(const std::vector<OfferedTarget>& targets) {
        const auto failures = [&] { return pipeline->coordinator().ignoredCount(captureFailed); };
        return captured([&, commitsBefore = commits.load()] {
            for (int attempt = 0; attempt < 8 && commits == commitsBefore; ++attempt) {
                const std::int64_t failuresBefore = failures();
                owner.prepare(targets);
                const auto copied = std::chrono::steady_clock::now();
                owner.copyPrepared();
                ASSERT_TRUE(waitUntil([&] { return commits > commitsBefore || failures() > failuresBefore; }));
                ASSERT_TRUE(commits > commitsBefore || std::chrono::steady_clock::now() - copied >= 4s);
            }
        });
    }

    bool refuses(CaptureIgnoreReason reason, const std::vector<OfferedTarget>& targets) {
        return ignores(reason, [&] { owner.copy(targets); });
    }

    void expectNextCopyIsKept() {
        const std::string text = "next " + std::to_string(commits);
        EXPECT_EQ(keep({{"UTF8_STRING", text}})->plainText, text);
    }

    void replaceHelper(const std::string& script) {
        writeFileAtomically(helper(), "#!/bin/bash\n" + script + "\n");
        permissions(helper(), std::filesystem::perms::owner_all);
    }

    const Bytes png = samplePng({40, 30});
};

TEST_F(CapturePipelineTest, KeepsWhatIsCopiedInARealEditor) {
    writeFileAtomically(desktop.home() / "note.txt", "Grüße aus dem Editor");
    desktop.openEditor(desktop.home() / "note.txt");
    const Clip clip = captured([&] { desktop.press("ctrl+a ctrl+c"); });
    EXPECT_EQ(clip->plainText, "Grüße aus dem Editor");
    EXPECT_EQ(clip->sourceApplication, (ClipboardSourceApplication{"org.xfce.mousepad", "Mousepad"}));
}

TEST_F(CapturePipelineTest, KeepsRichTextAndFiles) {
    Clip clip = keep({{"UTF8_STRING", "bold"}, {"text/html", "<b>bold</b>"}, {"text/rtf", R"({\rtf1\b bold})"}});
    EXPECT_EQ(clip->richText, (ClipboardRichTextDetails{R"({\rtf1\b bold})", "<b>bold</b>"}));
    EXPECT_EQ(clip->sourceApplication, notes);

    // As some browsers offer HTML: UTF-16 without a byte-order mark, kept as it came.
    const Bytes html = utf16(u"<p>Grüße</p>", std::endian::little);
    EXPECT_EQ(keep({{"UTF8_STRING", "Grüße"}, {"text/html", html}})->richText.value().html, html);

    clip = keep({{"UTF8_STRING", "x"}, {"x-special/gnome-copied-files", "copy\nfile:///a%20b/c.txt\nfile:///bad%FF"}});
    EXPECT_THAT(clip->fileReferences, ElementsAre(ClipboardFileReference{"/a b/c.txt", "c.txt"}));
    EXPECT_EQ(clip->sourceApplication, notes);

    clip = keep({{"text/uri-list", "https://example.com/\r\n"}, {"UTF8_STRING", "https://example.com/"}});
    EXPECT_EQ(clip->kind, ClipboardItemKind::url);
}

TEST_F(CapturePipelineTest, KeepsEveryImageFormatUnchangedWithItsUprightSize) {
    const struct {
        std::vector<OfferedTarget> offered;
        PixelSize size;
    } cases[] = {
        {{{"image/png", noisePng({2600, 2600})}}, {2600, 2600}},
        {{{"image/jpeg", sampleJpeg({400, 200}, 6)}}, {200, 400}},
        {{{"image/tiff", sampleTiff({64, 32})}}, {64, 32}},
        {{{"image/heic", sampleHeic({128, 64})}}, {128, 64}},
        // As a browser copies an image.
        {{{"image/png", png}, {"text/html", "<img>"}, {"text/uri-list", "https://example.com/a.png"}}, {40, 30}},
    };
    ASSERT_GT(cases[0].offered[0].bytes.size(), 20'000'000U);
    for (const auto& [offered, size] : cases) {
        SCOPED_TRACE(offered[0].name);
        const Clip clip = keepHeavy(offered);
        EXPECT_EQ(clip->image.value().pixelWidth, size.width);
        EXPECT_EQ(clip->image->pixelHeight, size.height);
        EXPECT_EQ(clip->sourceApplication, notes);
        EXPECT_TRUE(ask([&](auto& database) { return database.imageData(*clip); }) == offered[0].bytes);
    }
}

TEST_F(CapturePipelineTest, KeepsAPdfFromXclip) {
    const Bytes pdf = samplePdf({200, 100});
    const Clip clip = captured([&] { desktop.copy(pdf, "application/pdf"); });
    EXPECT_EQ(clip->richObject.value().primaryUTI, "com.adobe.pdf");
    EXPECT_EQ(clip->sourceApplication, notes);
    EXPECT_EQ(readFile(places::applicationSupport() / "images" / clip->richObject->representations.at(0).fileName),
              pdf);
}

TEST_F(CapturePipelineTest, NeverAsksForAMarkedCopyOrAnExcludedApplications) {
    EXPECT_TRUE(refuses(concealedType, {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}}));
    EXPECT_THAT(owner.contentRequests(), IsEmpty());

    exclusions->update({"Diary"});
    for (const char* windowClass : {"Diary", "KeePassXC"}) {
        // A new session forgets the one before, so that each is refused for its own sake.
        stop();
        ClipboardOwner excluded(desktop, windowClass);
        start();
        EXPECT_TRUE(ignores(excludedApplication, [&] { excluded.copyText("hunter2"); }));
        EXPECT_THAT(excluded.contentRequests(), IsEmpty());
    }
    EXPECT_THAT(storedTexts(), IsEmpty());
}

TEST_F(CapturePipelineTest, RefusesAnExcludedApplicationThatCopiesOutOfSight) {
    stop();
    ClipboardOwner vault(desktop, "Bitwarden");
    desktop.activate(owner.window());
    start();
    EXPECT_TRUE(ignores(excludedApplication, [&] { vault.copyText("from behind"); }));

    desktop.xdotool({"windowunmap", "--sync", std::to_string(static_cast<std::uint32_t>(vault.window()))});
    ASSERT_TRUE(waitUntil([&] { return workspace.clipboardOwner().has_value(); }));
    desktop.press("ctrl+c");
    EXPECT_TRUE(ignores(excludedApplication, [&] { vault.copyText("from the tray"); }));
    EXPECT_THAT(vault.requests(), IsEmpty());
    expectNextCopyIsKept();
}

TEST_F(CapturePipelineTest, TheDesktopsKeeperMakesUpForACopyThatWasCutShort) {
    ClipboardOwner keeper(desktop, "Keeper");
    keeper.becomeKeeper();
    desktop.activate(owner.window());

    owner.copy({{"UTF8_STRING", "quitting", hangs}});
    ASSERT_TRUE(waitUntil([&] { return !owner.contentRequests().empty(); }));
    EXPECT_EQ(captured([&] { keeper.copyText("quitting"); })->plainText, "quitting");
}

TEST_F(CapturePipelineTest, CountsSecretsAndAnnouncesOnlyOversizedCopies) {
    // In UTF-16 of either byte order, with a byte-order mark or without one.
    for (const std::u16string_view html :
         {u"\uFEFF<p>-----BEGIN RSA PRIVATE KEY-----</p>", u"<p>-----BEGIN RSA PRIVATE KEY-----</p>"}) {
        for (const std::endian order : {std::endian::little, std::endian::big})
            EXPECT_TRUE(refuses(sensitiveContent, {{"UTF8_STRING", "a key"}, {"text/html", utf16(html, order)}}));
    }
    EXPECT_TRUE(refuses(oversized, {{"UTF8_STRING", Bytes(256 * KiB + 1, 'a')}}));
    EXPECT_TRUE(refuses(oversized, {{"text/uri-list", repeated("file:///again\n", 20'000), neverEnds}}));
    stop();
    EXPECT_EQ(pipeline->coordinator().ignoredCountsSnapshot(), (IgnoredCounts{2, 4, 0}));
    EXPECT_EQ(notices, 2);
    EXPECT_THAT(storedTexts(), IsEmpty());
}

TEST_F(CapturePipelineTest, SkipsOnlyRecordedWritesOfItsOwn) {
    for (int round = 0; round < 20; ++round) {
        pasteboard.write({{"public.utf8-plain-text", "pasted"}}, [&](auto count) { ownWrites.record(count); });
        ASSERT_EQ(desktop.paste(), "pasted");
    }
    captured([&] { pasteboard.write({{"public.utf8-plain-text", "diagnostics"}}); });
    EXPECT_THAT(storedTexts(), ElementsAre("diagnostics"));
}

TEST_F(CapturePipelineTest, AHostileOwnerCostsOneCopy) {
    const OfferedTarget cases[] = {
        {"image/png", png, hangsInMidTransfer}, {"image/png", Bytes(MiB, 'x'), neverEnds},
        {"image/png", sampleJpeg({40, 30})},    {"image/png", decompressionBombPng()},
        {"application/pdf", "not a document"},  {"UTF8_STRING", "\xFF\xFE"},
    };
    // Whether an endless owner meets the limit on size or the one on time first depends on the machine.
    const auto refusals = [&] {
        const IgnoredCounts counts = pipeline->coordinator().ignoredCountsSnapshot();
        return counts.oversized + counts.captureFailed;
    };
    for (const OfferedTarget& offered : cases) {
        const std::int64_t before = refusals();
        owner.copy({offered});
        EXPECT_TRUE(waitUntil([&] { return refusals() == before + 1; })) << offered.bytes.size() << " bytes";
        expectNextCopyIsKept();
    }
    ClipboardOwner dying(desktop);
    const Bytes large(200 * KiB, 'a');
    EXPECT_TRUE(ignores(captureFailed, [&] { dying.copy({{"UTF8_STRING", large, diesInMidTransfer}}); }));
    desktop.activate(owner.window());
    expectNextCopyIsKept();
    EXPECT_EQ(storedTexts().size(), std::size(cases) + 1);
}

TEST_F(CapturePipelineTest, ANewCopyOvertakesAnOwnerThatHangs) {
    for (const char* target : {"TARGETS", "UTF8_STRING", "text/uri-list"}) {
        const std::size_t asked = owner.requests().size();
        owner.copy({{target, "", hangs}});
        ASSERT_TRUE(waitUntil([&] { return owner.requests().size() > asked && owner.requests().back() == target; }));
        expectNextCopyIsKept();
    }
    EXPECT_EQ(storedTexts().size(), 3U);
}

TEST_F(CapturePipelineTest, ABrokenHelperCostsAnImageButNoText) {
    for (const char* script : {"kill -KILL $$", "exit 0", "trap '' TERM; read <> <(:)"}) {
        SCOPED_TRACE(script);
        replaceHelper(script);
        EXPECT_TRUE(refuses(captureFailed, {{"image/png", png}}));
        EXPECT_EQ(helperProcessCount(), 0);
    }
    remove(helper());
    EXPECT_TRUE(refuses(captureFailed, {{"image/png", png}}));
    EXPECT_EQ(keep({{"UTF8_STRING", "text"}, {"text/html", "<i>"}})->richText.value().html, "<i>");

    restoreHelper();
    EXPECT_TRUE(keep({{"image/png", png}})->image);
}

TEST_F(CapturePipelineTest, TheFallbackIsBoundedLikeTheHelper) {
    replaceHelper("exit 70");
    EXPECT_TRUE(refuses(oversized, {{"UTF8_STRING", repeated("é", 100'000), neverEnds}}));
    EXPECT_TRUE(refuses(captureFailed, {{"UTF8_STRING", "", hangs}}));
    const Clip clip = keep({{"UTF8_STRING", "plain"}, {"text/html", Bytes(200 * KiB, 'x'), neverEnds}});
    EXPECT_EQ(clip->plainText, "plain");
    EXPECT_EQ(clip->richText, std::nullopt);
}

TEST_F(CapturePipelineTest, WithoutAHelperFromTheStartOnlyFilesAreKept) {
    remove(helper());
    rebuildPipeline();
    start();
    EXPECT_TRUE(refuses(captureFailed, {{"UTF8_STRING", "text"}}));
    EXPECT_EQ(keep({{"text/uri-list", "file:///a"}})->kind, ClipboardItemKind::file);
}

TEST_F(CapturePipelineTest, PausingEndsACaptureAndResumingLeavesThePauseUnseen) {
    owner.copy({{"UTF8_STRING", "half", hangsInMidTransfer}});
    ASSERT_TRUE(waitUntil([&] { return !owner.contentRequests().empty(); }));
    stop();
    EXPECT_TRUE(isStagingEmpty());
    EXPECT_EQ(helperProcessCount(), 0);

    owner.copyText("while paused");
    start();
    keep({{"UTF8_STRING", "resumed"}});
    EXPECT_THAT(storedTexts(), ElementsAre("resumed"));
}

TEST_F(CapturePipelineTest, StagesBelowASymbolicLink) {
    stop();
    rename(desktop.home() / "run", desktop.home() / "elsewhere");
    create_directory_symlink("elsewhere", desktop.home() / "run");
    rebuildPipeline();
    start();
    EXPECT_TRUE(keep({{"image/png", png}})->image);
}

}  // namespace
}  // namespace vorrel
