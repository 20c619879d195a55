#include "capture_helper/CaptureHelperProcessor.h"

#include <gmock/gmock.h>

#include "capture_helper_protocol/CaptureHelperContentHasher.h"
#include "tests/capture_helper/RequestFolder.h"
#include "tests/support/Errors.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using namespace std::string_literals;
using enum CaptureHelperStatus;
using Contents = std::map<std::string, Bytes>;

const std::string plain = "public.utf8-plain-text";
const std::string utf16 = "public.utf16-plain-text";
const std::string rtf = "public.rtf";
const std::string html = "public.html";
const std::string png = "public.png";
const std::string pdf = "com.adobe.pdf";

/// A pasteboard that can change at a chosen moment.
struct ScriptedPasteboard : PasteboardRepresentationProviding {
    explicit ScriptedPasteboard(Contents offered) : contents(std::move(offered)) {}

    std::int64_t changeCount() override { return sampleGeneration + (looksUntilChange-- <= 0); }

    std::vector<std::string> types() override {
        std::vector<std::string> types;
        for (const auto& entry : contents) types.push_back(entry.first);
        return types;
    }

    std::optional<Bytes> data(std::string_view type, std::size_t limit) override {
        return contents.at(reads.emplace_back(type)).substr(0, limit + 1);
    }

    Contents contents;
    std::vector<std::string> reads;
    int looksUntilChange = 1000;
};

/// Six bytes of text, eight of rich text.
CaptureHelperRequest requestFor(std::vector<std::string> types, std::int64_t graphicCap = 4096) {
    return {1, sampleGeneration, std::move(types), 6, 8, MiB, graphicCap};
}

struct Processed {
    Processed(ScriptedPasteboard& pasteboard, const CaptureHelperRequest& request)
        : manifest(CaptureHelperProcessor(pasteboard, folder.path).process(request)) {}

    /// The staged files, but for the thumbnail, whose bytes are not fixed.
    Contents files() const {
        Contents files;
        for (const std::string& name : folder.names()) files[name] = readFile(folder.path / name);
        EXPECT_EQ(files.size(), manifest.stagedFiles().size());
        files.erase("thumbnail.png");
        return files;
    }

    RequestFolder folder;
    CaptureHelperManifest manifest;
};

TEST(CaptureHelperProcessor, ChoosesOneKindAndHoldsItToItsCaps) {
    const Bytes image = samplePng({8, 8});
    const Bytes page = samplePdf({8, 8});
    const struct {
        Contents offered;
        CaptureHelperStatus status;
        Contents staged;
    } cases[]{
        {{{plain, "123456"}, {rtf, "12345678"}, {html, "h"}},
         admittedText,
         {{"plain.txt", "123456"}, {"rich.rtf", "12345678"}, {"rich.html", "h"}}},
        {{{plain, "1234567"}, {html, "h"}}, oversized},
        {{{plain, "\xff"}}, invalidPayload},
        {{{plain, ""}, {html, ""}}, unavailable},
        {{{plain, "p"}, {rtf, "123456789"}}, admittedText, {{"plain.txt", "p"}}},
        {{{rtf, "r"}, {html, "123456789"}}, admittedText, {{"rich.rtf", "r"}}},
        {{{rtf, "123456789"}}, oversized},
        {{{html, "123456789"}}, oversized},
        {{{utf16, "\xfe\xff\0h\0\xe9"s}}, admittedText, {{"plain.txt", "hé"}}},
        {{{utf16, "NNNNNN"}}, invalidPayload},  // Nine bytes as UTF-8.
        {{{utf16, "\xff\xfe"}}, unavailable},
        {{{"public.file-url", "file:///a"}, {plain, "p"}}, unavailable},
        {{{"com.example.own", "x"}}, unavailable},

        {{{plain, "p"}, {png, image}}, admittedText, {{"plain.txt", "p"}}},
        {{{html, "<img>"}, {rtf, "r"}, {png, image}}, admittedImage, {{"original.png", image}}},
        {{{plain, ""}, {png, image}, {"public.jpeg", "x"}}, admittedImage, {{"original.png", image}}},
        {{{png, ""}}, unavailable},
        {{{png, Bytes(MiB + 1, 'x')}}, oversized},
        {{{png, decompressionBombPng()}}, oversized},
        {{{png, image.substr(0, 50)}}, invalidPayload},
        {{{png, "GIF89a"}}, invalidPayload},
        {{{"public.jpeg", image}}, invalidPayload},

        {{{plain, "p"}, {"public.text", "t"}, {html, "h"}, {png, image}, {pdf, page}},
         admittedGraphic,
         {{"rep-0.pdf", page}, {"rep-1.png", image}, {"rep-2.txt", "p"}}},
        {{{pdf, page}, {png, Bytes(4097 - page.size(), 'x')}}, oversized},
        {{{pdf, ""}, {png, image}}, unavailable},
        {{{pdf, image}}, invalidPayload},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(&test - cases);
        ScriptedPasteboard pasteboard(test.offered);
        const Processed processed(pasteboard, requestFor(pasteboard.types()));
        EXPECT_EQ(enumName(processed.manifest.status), enumName(test.status));
        EXPECT_EQ(processed.files(), test.staged);
    }
}

TEST(CaptureHelperProcessor, DescribesImagesAsShownAndGraphicsByTheirThumbnail) {
    const Bytes photo = sampleJpeg({400, 300}, 6);
    const Bytes page = samplePdf({612, 792});
    ScriptedPasteboard pasteboard({{"public.jpeg", photo}, {pdf, page}});

    const Processed withoutGraphics(pasteboard, requestFor(pasteboard.types(), 0));
    const StagedImageDescriptor& image = withoutGraphics.manifest.contents.image.value();
    EXPECT_EQ(image, StagedImageDescriptor({"original.jpg", std::ssize(photo)}, image.thumbnail, "jpg", 300, 400,
                                           CaptureHelperContentHasher::contentHash(photo)));
    EXPECT_EQ(decodeImage(readFile(withoutGraphics.folder.path / "thumbnail.png")).size(), (PixelSize{240, 320}));

    const Processed withGraphics(pasteboard, requestFor({pdf}));
    const StagedGraphicDescriptor& graphic = withGraphics.manifest.contents.graphic.value();
    EXPECT_EQ(graphic, StagedGraphicDescriptor({{pdf, {"rep-0.pdf", std::ssize(page)}}}, graphic.thumbnail, pdf, 247,
                                               320, CaptureHelperContentHasher::contentHash(page)));
}

TEST(CaptureHelperProcessor, ReadsOnlyWhatWasApprovedAndIsNeeded) {
    ScriptedPasteboard pasteboard({{plain, "p"}, {html, "h"}, {png, "x"}});
    for (const CaptureHelperRequest& excessive :
         std::initializer_list<CaptureHelperRequest>{{1, sampleGeneration, {plain}, 256 * KiB + 1, 0, 0, 0},
                                                     {1, sampleGeneration, {plain}, 1, 256 * KiB + 1, 0, 0},
                                                     {1, sampleGeneration, {plain}, 1, 0, 50 * MiB + 1, 0},
                                                     requestFor({plain}, 64 * MiB + 1),
                                                     requestFor(std::vector(129, plain)),
                                                     requestFor({plain, std::string(257, 't')})}) {
        EXPECT_EQ(Processed(pasteboard, excessive).manifest.status, invalidPayload);
    }
    EXPECT_EQ(Processed(pasteboard, requestFor({plain, rtf, png})).manifest.status, admittedText);
    EXPECT_EQ(pasteboard.reads, std::vector{plain});
}

TEST(CaptureHelperProcessor, KeepsNothingWheneverThePasteboardChanges) {
    // It looks at the start, on both sides of each of the two reads, and at the end.
    for (int looks = 0; looks < 6; ++looks) {
        ScriptedPasteboard pasteboard({{plain, "p"}, {rtf, "r"}});
        pasteboard.looksUntilChange = looks;
        const Processed processed(pasteboard, requestFor(pasteboard.types()));
        EXPECT_EQ(processed.manifest.status, staleGeneration) << looks;
        EXPECT_EQ(processed.files(), Contents{});
        EXPECT_EQ(std::ssize(pasteboard.reads), looks / 2);
    }
}

TEST(CaptureHelperProcessor, LeavesNothingBehindWhicheverFileOperationFails) {
    // Three steps for each of two files, then the commit.
    for (int failingStep = 0; failingStep < 7; ++failingStep) {
        int step = 0;
        const auto hook = [&](const auto&...) {
            if (step++ == failingStep) throw std::runtime_error("injected");
        };
        const RequestFolder folder;
        ScriptedPasteboard pasteboard(Contents{{png, samplePng({8, 8})}});
        const CaptureHelperProcessor processor(pasteboard, folder.descriptor.get(), {hook, hook, hook, hook});
        EXPECT_TRUE(errorOf<CaptureHelperProcessingError>([&] { processor.process(requestFor({png})); }));
        EXPECT_EQ(folder.names(), Names{}) << failingStep;
    }
}

}  // namespace
}  // namespace vorrel
