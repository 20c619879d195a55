#include <gmock/gmock.h>
#include <tiff.h>

#include <functional>
#include <map>

#include "capture_helper_protocol/CaptureHelperManifest.h"
#include "platform/system/Places.h"
#include "tests/capture_helper/RequestFolder.h"
#include "tests/support/Waiting.h"
#include "tests/support/desktop/ClipboardOwner.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using enum CaptureHelperStatus;

const std::string plain = "public.utf8-plain-text";

/// The helper, with the rest of its command line read by a shell. "$1" is `path`.
CommandLine helper(const std::string& arguments, const std::string& path = {}) {
    return {"sh", "-c", R"(exec "$0" )" + arguments, places::captureHelper(), path};
}

std::optional<int> statusOf(const CommandLine& commandLine, const std::vector<std::string>& environment = {}) {
    ChildProcess process(commandLine, environment);
    const auto status = process.wait();
    EXPECT_EQ(process.output() + process.errors(), "");
    return status;
}

CaptureHelperManifest served(const RequestFolder& folder) {
    EXPECT_EQ(statusOf(helper(R"(--request "$1")", folder.request)), 0);
    return CaptureHelperManifest::decode(readFile(folder.result));
}

/// Only the directory of an image of 10,000 pixels a side, which would have to be decoded in one piece.
Bytes tiffOfOneHugeTile() {
    constexpr int side = 10'000;
    const std::map<int, int> tags{{TIFFTAG_IMAGEWIDTH, side},
                                  {TIFFTAG_IMAGELENGTH, side},
                                  {TIFFTAG_TILEWIDTH, side},
                                  {TIFFTAG_TILELENGTH, side},
                                  {TIFFTAG_TILEOFFSETS, 8},
                                  {TIFFTAG_TILEBYTECOUNTS, 8},
                                  {TIFFTAG_COMPRESSION, COMPRESSION_LZW},
                                  {TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK}};
    Bytes file = "II";
    const auto append = [&](std::initializer_list<int> shorts) {
        for (const int value : shorts) file += {char(value), char(value >> 8)};
    };
    append({TIFF_VERSION_CLASSIC, 8, 0, int(tags.size())});
    for (const auto& [tag, value] : tags) append({tag, TIFF_LONG, 1, 0, value, 0});
    append({0, 0});
    return file;
}

TEST(HelperProgram, ReportsItsLimit) {
    EXPECT_EQ(outputOf(helper("--report-resource-limit")),
              R"({"capability":"address-space-hard-limit","addressSpaceBytes":268435456,"watchdogBytes":234881024})"
              "\n");
}

TEST(HelperProgram, RefusesBadArgumentsAndWatchdogs) {
    const std::string watched = "--request /missing/request.json --watchdog-fd ";
    const std::pair<std::string, int> cases[]{
        {"", 64},
        {"--request", 64},
        {"--report-resource-limit x", 64},
        {"--watchdog-fd 3 --request /a", 64},
        {watched, 64},
        {watched + "3 x", 64},
        {watched + "+3", 64},
        {watched + "03", 64},
        {watched + "-0", 64},
        {watched + "2147483648", 64},
        {"--report-resource-limit >&-", 75},
        {watched + "0", 75},
        {watched + "3 3<&-", 75},
        {watched + "3 3</dev/null", 75},
        {watched + "3 3<&0", 65},
    };
    for (const auto& [arguments, status] : cases) EXPECT_EQ(statusOf(helper(arguments)), status) << arguments;
}

TEST(HelperProgram, ServesOnlyAPrivateRequestByItsTruePath) {
    using Folder = const RequestFolder&;
    // Without a display, a request that passes every check ends in 70.
    const auto statusAfter = [](const std::function<void(Folder)>& change,
                                const std::string& path = "lease/request.json") {
        const RequestFolder folder({plain});
        change(folder);
        const auto status = statusOf(helper(R"(--request "$1")", folder.parent / path), {"DISPLAY="});
        EXPECT_FALSE(exists(folder.result));
        return status;
    };
    const auto paddedTo = [](std::size_t size) {
        return [size](Folder f) {
            Bytes request = readFile(f.request);
            request.resize(size, ' ');
            writeFileAtomically(f.request, request);
        };
    };
    const auto linkFolder = [](Folder f) { create_symlink(f.path, f.parent / "link"); };

    EXPECT_EQ(statusAfter(paddedTo(65'536)), 70);
    EXPECT_EQ(statusAfter(paddedTo(65'537)), 65);
    EXPECT_EQ(statusAfter(paddedTo(20)), 65);
    for (const char* path : {"link/request.json", "lease//request.json", "lease/./request.json", "lease/request.json/",
                             "lease/../lease/request.json", "lease"}) {
        EXPECT_EQ(statusAfter(linkFolder, path), 65) << path;
    }
    EXPECT_EQ(statusAfter([](Folder f) { chmod(f.path.c_str(), 0701); }), 65);
    EXPECT_EQ(statusAfter([](Folder f) { chmod(f.path.c_str(), 01700); }), 65);
    EXPECT_EQ(statusAfter([](Folder f) { chmod(f.request.c_str(), 0644); }), 65);
    EXPECT_EQ(statusAfter([](Folder f) { writeFileAtomically(f.path / ".hidden", ""); }), 65);
    EXPECT_EQ(statusAfter([](Folder f) { create_hard_link(f.request, f.parent / "twin"); }), 65);
    EXPECT_EQ(statusAfter([](Folder f) {
                  rename(f.request, f.parent / "request.json");
                  create_symlink(f.parent / "request.json", f.request);
              }),
              65);
    EXPECT_EQ(statusAfter([](Folder f) {
                  remove(f.request);
                  mkfifo(f.request.c_str(), 0600);
              }),
              65);
}

struct HelperOnDesktop : testing::Test {
    Desktop desktop{{.windowManager = false, .tray = false}};
    ClipboardOwner owner{desktop};
};

TEST_F(HelperOnDesktop, StagesTextButNeverReplacesAResult) {
    owner.copy({{"UTF8_STRING", "hello"}, {"text/html", "<b>hello</b>"}});
    const RequestFolder folder({plain, "public.html"});
    EXPECT_EQ(served(folder), CaptureHelperManifest(1, sampleGeneration, admittedText,
                                                    {.plainText = {{"plain.txt", 5}}, .html = {{"rich.html", 12}}}));
    EXPECT_EQ(readFile(folder.path / "plain.txt"), "hello");

    const RequestFolder answered({plain});
    writeFileAtomically(answered.result, "earlier");
    EXPECT_EQ(statusOf(helper(R"(--request "$1")", answered.request)), 70);
    EXPECT_EQ(answered.names(), (Names{"request.json", "result.json"}));
    EXPECT_EQ(readFile(answered.result), "earlier");
}

TEST_F(HelperOnDesktop, StagesTextOfferedOnlyInUtf16AsUtf8) {
    using namespace std::literals;
    for (const Bytes& utf16 : {"\xFF\xFEh\0\xE9\0"s, "\0h\0\xE9"s}) {
        owner.copy({{"text/plain;charset=utf-16", utf16}});
        const RequestFolder folder({plain});
        EXPECT_EQ(served(folder).contents.plainText, (StagedFileDescriptor{"plain.txt", 3}));
        EXPECT_EQ(readFile(folder.path / "plain.txt"), "hé");
    }
}

TEST_F(HelperOnDesktop, DecodesEveryFormatWithinItsLimit) {
    const struct {
        std::string target;
        std::string type;
        Bytes file;
        int width;
    } cases[]{{"image/png", "public.png", samplePng({7680, 4320}), 7680},
              {"image/png", "public.png", noisePng({4000, 4300}), 4000},  // Just under the cap of 50 MiB.
              {"image/jpeg", "public.jpeg", sampleJpeg({7680, 4320}, 8), 4320},
              {"image/tiff", "public.tiff", sampleTiff({7680, 4320}), 7680},
              {"image/heic", "public.heic", sampleHeic({4032, 3024}), 4032},
              {"application/pdf", "com.adobe.pdf", samplePdf({612, 792}), 247}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.target);
        owner.copy({{test.target, test.file}});
        const auto contents = served(RequestFolder({test.type})).contents;
        EXPECT_EQ(contents.graphic ? contents.graphic->pixelWidth : contents.image.value().pixelWidth, test.width);
    }
}

TEST_F(HelperOnDesktop, TakesAMarkedCopyForALaterOneAndNeverReadsIt) {
    owner.copy({{"UTF8_STRING", "secret"}, {"x-kde-passwordManagerHint", "secret"}});
    EXPECT_EQ(served(RequestFolder({plain})).status, staleGeneration);
    EXPECT_THAT(owner.contentRequests(), testing::IsEmpty());
}

TEST_F(HelperOnDesktop, NoticesANewCopyInTheMiddleOfARead) {
    owner.copy({{"UTF8_STRING", "old"}, {"text/html", "", OwnerBehaviour::hangs}});
    owner.prepare({{"UTF8_STRING", "new"}});
    const RequestFolder folder({plain, "public.html"});
    ChildProcess process(helper(R"(--request "$1")", folder.request));
    ASSERT_TRUE(waitUntil([&] { return owner.contentRequests().size() == 2; }));
    owner.copyPrepared();
    EXPECT_EQ(process.wait(), 0);
    EXPECT_EQ(CaptureHelperManifest::decode(readFile(folder.result)).status, staleGeneration);
    EXPECT_EQ(folder.names(), (Names{"request.json", "result.json"}));
}

TEST_F(HelperOnDesktop, RunsUnderItsLimitAndEndsWithItsWatchdog) {
    owner.copy({{"UTF8_STRING", "", OwnerBehaviour::hangs}});
    const RequestFolder folder({plain});
    ChildProcess process(helper(R"(--request "$1" --watchdog-fd 3 3<&0)", folder.request));
    process.writeInput("ignored");
    ASSERT_TRUE(waitUntil([&] { return !owner.contentRequests().empty(); }));
    EXPECT_THAT(readFile("/proc/" + std::to_string(process.pid()) + "/limits"),
                testing::ContainsRegex("address space +268435456 +268435456"));
    process.closeInput();
    EXPECT_EQ(process.wait(), 75);
    EXPECT_FALSE(exists(folder.result));
}

// What only images need is loaded for the first image, and a text copy starts without it.
TEST_F(HelperOnDesktop, ReadsTextWithoutTheLibrariesOfImagesAndHashes) {
    owner.copy({{"UTF8_STRING", "", OwnerBehaviour::hangs}});
    const RequestFolder folder({plain});
    ChildProcess process(helper(R"(--request "$1")", folder.request));
    ASSERT_TRUE(waitUntil([&] { return !owner.contentRequests().empty(); }));
    const Bytes maps = readFile("/proc/" + std::to_string(process.pid()) + "/maps");
    EXPECT_THAT(maps, testing::HasSubstr("libxcb"));
    for (const char* library : {"libpng", "libjpeg", "libtiff", "libcrypto", "ImageCodecs", "HeicDecoder"}) {
        EXPECT_THAT(maps, testing::Not(testing::HasSubstr(library)));
    }
    process.signal(SIGKILL);
}

TEST_F(HelperOnDesktop, ExitsWithATemporaryFailureWhenMemoryRunsOut) {
    owner.copy({{"image/tiff", tiffOfOneHugeTile()}});
    const RequestFolder folder({"public.tiff"});
    EXPECT_EQ(statusOf(helper(R"(--request "$1")", folder.request)), 75);
}

}  // namespace
}  // namespace vorrel
