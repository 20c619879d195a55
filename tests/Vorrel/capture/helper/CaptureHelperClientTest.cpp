#include "Vorrel/capture/CaptureHelperClient.h"

#include <gmock/gmock.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>

#include "base/Overloaded.h"
#include "capture_helper_protocol/CaptureHelperContentHasher.h"
#include "capture_helper_protocol/CaptureHelperManifest.h"
#include "platform/system/Places.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedMemoryFolder.h"
#include "tests/support/Waiting.h"
#include "tests/support/desktop/ClipboardOwner.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;
using namespace CaptureHelperRead;
using Samples = std::vector<std::optional<std::uint64_t>>;

std::string nameOf(const CaptureHelperReadResult& result) {
    using Name = std::string_view;
    return std::string(std::visit(
        Overloaded{[](const Text&) { return Name("text"); }, [](const Image&) { return Name("image"); },
                   [](const Graphic&) { return Name("graphic"); },
                   [](Ignored ignored) { return enumName(ignored.reason); },
                   [](Failed failed) { return enumName(failed.failure); }, [](Stale) { return Name("stale"); }},
        result));
}

/// Gives these samples; asking for more throws.
struct ScriptedFootprint : ProcessFootprintReading {
    explicit ScriptedFootprint(Samples script) : samples(std::move(script)) {}
    std::optional<std::uint64_t> footprint(pid_t) const override { return samples.at(taken++); }

    Samples samples;
    mutable std::size_t taken = 0;
};

/// A client whose helper is a shell script, which runs in the lease's directory.
struct ScriptedHelper : testing::Test {
    std::string outcomeOf(const std::string& script, std::stop_token stop = {}) {
        writeFileAtomically(program, "#!/bin/sh\numask 077; cd \"${2%/*}\"\n" + script);
        chmod(program.c_str(), 0700);
        std::string name = nameOf(CaptureHelperClient(program, staging, monitor).read(request, std::move(stop)));
        EXPECT_TRUE(is_empty(staging.root()));
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a process is left";
        return name;
    }

    static std::string publishing(const CaptureHelperManifest& manifest) {
        return "printf '%s' '" + manifest.encode() + "' >result.json; ";
    }

    static std::string publishing(CaptureHelperStatus status, const CaptureHelperManifestContents& contents) {
        std::string script = publishing({1, 7, status, contents});
        for (const auto& [name, size] : CaptureHelperManifest(1, 7, status, contents).stagedFiles()) {
            script += "head -c " + std::to_string(size) + " /dev/zero >" + name + "; ";
        }
        return script;
    }

    const TemporaryDirectory directory;
    const Path program = directory / "helper";
    const CaptureStagingDirectory staging{directory / "staging"};
    const CaptureHelperRequest request{1, 7, {}, 4, 5, 6, 7};
    CaptureHelperProcessMonitor monitor{.timeout = 60s, .maximumMissingSamples = 1000};
};

TEST_F(ScriptedHelper, TellsHowTheProcessEnded) {
    EXPECT_EQ(outcomeOf("exit 75"), "oversized");
    EXPECT_EQ(outcomeOf("touch litter; exit 70"), "crashed");
    EXPECT_EQ(outcomeOf("kill -KILL $$"), "crashed");
    EXPECT_EQ(outcomeOf("exit 0"), "invalidResult");

    const auto openDescriptors = [] {
        return listDirectory(openDirectoryNoFollow(canonical(Path("/proc/self/fd"))).get());
    };
    const auto before = openDescriptors();
    EXPECT_EQ(nameOf(CaptureHelperClient(directory / "missing", staging).read(request, {})), "launchFailed");
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_TRUE(remove(staging.root()));
    EXPECT_EQ(nameOf(CaptureHelperClient(program, staging).read(request, {})), "unavailable");
}

TEST_F(ScriptedHelper, DoesNotWaitOutThePollingIntervalOfAHelperThatHasEnded) {
    monitor.pollingInterval = 1h;
    EXPECT_EQ(outcomeOf("sleep 0.05; exit 75"), "oversized");
}

TEST_F(ScriptedHelper, PassesTheWatchdogEvenIfStandardInputIsClosed) {
    close(STDIN_FILENO);
    EXPECT_EQ(
        outcomeOf(R"([ "$1 $3 $4" = "--request --watchdog-fd 3" ] && [ -f "$2" ] && [ -p /dev/fd/3 ] && exit 75)"),
        "oversized");
}

TEST_F(ScriptedHelper, KillsAHelperThatIgnoresEverything) {
    monitor.timeout = 200ms;
    EXPECT_EQ(outcomeOf("trap '' TERM; exec sleep 600"), "timedOut");
}

TEST_F(ScriptedHelper, StopsAHelperByItsFootprint) {
    constexpr std::uint64_t limit = 224 * MiB;
    const std::pair<Samples, std::string> cases[]{{{limit - 1, limit}, "oversized"},
                                                  {{{}, {}, 0, {}, {}, {}}, "footprintUnavailable"}};
    for (const auto& [samples, outcome] : cases) {
        const auto reader = std::make_shared<ScriptedFootprint>(samples);
        monitor = {.footprintReader = reader, .pollingInterval = 1ms, .timeout = 60s};
        EXPECT_EQ(outcomeOf("exec sleep 600"), outcome);
        EXPECT_EQ(reader->taken, samples.size());
    }
}

TEST_F(ScriptedHelper, CancellingClosesTheWatchdogAndIsNotTakenForOversized) {
    monitor.pollingInterval = 1h;
    std::stop_source cancellation;
    auto outcome = std::async(std::launch::async, [&] {
        return outcomeOf("touch ../../started; read -r line <&3; exit 75", cancellation.get_token());
    });
    EXPECT_TRUE(waitUntil([&] { return exists(directory / "started"); }));
    cancellation.request_stop();
    EXPECT_EQ(outcome.get(), "cancelled");
}

TEST_F(ScriptedHelper, BelievesNothingThatTheHelperLeaves) {
    using enum CaptureHelperStatus;
    using Reason = CaptureHelperIgnoreReason;
    using File = StagedFileDescriptor;
    const auto ignoring = [](Reason reason, int generation = 7) {
        return publishing(CaptureHelperManifest::ignoring(generation, reason));
    };
    const auto image = [](const File& original) {
        const auto hash = CaptureHelperContentHasher::contentHash(Bytes(original.byteCount, '\0'));
        return publishing(admittedImage, {.image = {{original, {"t", 1}, "png", 1, 1, hash}}});
    };
    const auto graphic = [](int size, int thumbnailSize) {
        const StagedGraphicDescriptor descriptor({{"a", {"g", size}}}, {"t", thumbnailSize}, "a", 1, 1, Bytes(64, '0'));
        return publishing(admittedGraphic, {.graphic = descriptor});
    };
    const std::string text = publishing(admittedText, {.plainText = File("p", 4), .html = File("h", 5)});

    EXPECT_EQ(outcomeOf(text), "text");
    EXPECT_EQ(outcomeOf(image({"o.png", 6})), "image");
    EXPECT_EQ(outcomeOf(graphic(7, 4 * MiB)), "graphic");
    EXPECT_EQ(outcomeOf(ignoring(Reason::oversized)), "oversized");
    EXPECT_EQ(outcomeOf(ignoring(Reason::staleGeneration)), "stale");
    EXPECT_EQ(outcomeOf(ignoring(Reason::invalidPayload)), "unavailable");
    for (const std::string& script : {
             ignoring(Reason::staleGeneration, 8),
             text + "chmod 750 .",
             text + "touch .stray",
             text + "rm h",
             text + "chmod 644 p",
             text + "ln p ../../twin",
             text + "truncate -s 3 p",
             text + "mv p ../../moved; ln -s ../../moved p",
             text + "rm p; mkfifo p",
             text + "printf '%65536s' '' >>result.json",
             publishing(admittedText, {.plainText = File("p", 5)}),
             publishing(admittedText, {.rtf = File("r", 6)}),
             publishing(admittedText, {.plainText = File("p", 1), .rtf = File("p", 1)}),
             publishing(admittedText, {.plainText = File("request.json", 1)}),
             image({"o.png", 7}),
             image({"o.jpg", 6}),
             image({"o.png", 6}) + "printf 123456 >o.png",
             image({"o.png", 5}) + "truncate -s 6 o.png",
             graphic(8, 1),
             graphic(7, 4 * MiB + 1),
         }) {
        EXPECT_EQ(outcomeOf(script), "invalidResult") << script;
    }
}

TEST(CaptureHelperClient, ReadsAnotherProgramsCopiesThroughALinkedCachesFolder) {
    Desktop desktop({.windowManager = false, .tray = false});
    ClipboardOwner owner(desktop);
    create_symlink(desktop.home() / "cache", desktop.home() / "link");
    const CaptureStagingDirectory staging(desktop.home() / "link/staging");
    const CaptureHelperClient client(places::captureHelper(), staging, {.timeout = 60s});
    const CaptureHelperRequest request(1, 7, {"public.utf8-plain-text", "public.html", "public.png", "com.adobe.pdf"},
                                       KiB, KiB, MiB, MiB);

    owner.copy({{"UTF8_STRING", "hello"}, {"text/html", "<b>hello</b>"}});
    CaptureHelperReadResult result = client.read(request, {});
    EXPECT_EQ(std::get<Text>(result).plainText, "hello");
    EXPECT_EQ(std::get<Text>(result).richText, ClipboardRichTextDetails{.html = "<b>hello</b>"});

    const Bytes png = noisePng({400, 200});
    owner.copy({{"text/html", "<img>"}, {"image/png", png}});
    result = client.read(request, {});
    const StagedImagePayload& image = std::get<Image>(result).payload;
    EXPECT_EQ(readFile(image.sourceFileURL()), png);
    EXPECT_EQ(std::pair(image.pixelWidth(), image.pixelHeight()), std::pair(400L, 200L));
    EXPECT_EQ(decodeImage(image.thumbnailPNG()).size(), (PixelSize{320, 160}));

    const Bytes pdf = samplePdf({100, 50});
    owner.copy({{"UTF8_STRING", "words"}, {"application/pdf", pdf}});
    result = client.read(request, {});
    EXPECT_EQ(std::get<Graphic>(result).payload.representations(),
              (std::vector<StagedRichObjectPayload::Representation>{{"com.adobe.pdf", pdf},
                                                                    {"public.utf8-plain-text", "words"}}));
    result = Stale{};
    EXPECT_TRUE(is_empty(staging.root()));
}

TEST(CaptureHelperClient, StagesInMemoryWithoutARuntimeFolder) {
    const ScopedMemoryFolder memoryFolder;
    Desktop desktop({.windowManager = false, .tray = false});
    ClipboardOwner owner(desktop);
    ScopedEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", std::nullopt);
    const CaptureStagingDirectory staging;
    const CaptureHelperClient client(places::captureHelper(), staging, {.timeout = 60s});
    const CaptureHelperRequest request(1, 7, {"public.html", "public.png"}, KiB, KiB, MiB, MiB);

    // An image stays staged while its lease lives, in the folder where the helper writes and flushes every copy.
    const Bytes png = noisePng({40, 20});
    owner.copy({{"text/html", "<img>"}, {"image/png", png}});
    const CaptureHelperReadResult result = client.read(request, {});
    ASSERT_EQ(nameOf(result), "image");
    const Path staged = std::get<Image>(result).payload.sourceFileURL();
    EXPECT_EQ(readFile(staged), png);
    struct statfs system {};
    ASSERT_EQ(statfs(staged.c_str(), &system), 0);
    EXPECT_EQ(system.f_type, TMPFS_MAGIC);
    EXPECT_EQ(staging.root().parent_path(), places::privateMemoryFolder("/dev/shm"));
    EXPECT_FALSE(exists(desktop.home() / "cache/app.vorrel.capture-staging"));
}

}  // namespace
}  // namespace vorrel
