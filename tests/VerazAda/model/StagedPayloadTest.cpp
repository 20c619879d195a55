#include <gmock/gmock.h>

#include <functional>

#include "VerazAda/model/CaptureContentStrategy.h"
#include "VerazAda/model/StagedImagePayload.h"
#include "VerazAda/model/StagedRichObjectPayload.h"
#include "capture_helper_protocol/RichObjectUTI.h"
#include "tests/support/Errors.h"

namespace vorrel {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

const std::string hash(64, 'a');

TEST(StagedImagePayload, NamesTheFirstBrokenRule) {
    struct Fields {
        Path file = "/staging/image.png";
        std::string extension = "png";
        Bytes thumbnail = "t";
        std::int64_t width = 1, height = 1, byteCount = 1;
        std::string contentHash = hash;
    };
    using enum StagedImagePayloadError;
    const std::pair<Fields, std::optional<StagedImagePayloadError>> cases[] = {
        {{.thumbnail = Bytes(4 * MiB, 't'), .byteCount = 5000 * MiB}, std::nullopt},
        {{.file = "image.png"}, invalidSourceFileURL},
        {{.file = "/a\0/image.png"s}, invalidSourceFileURL},
        {{.extension = "jpg"}, invalidSourceFileURL},
        {{.extension = "PNG"}, unsupportedFileExtension},
        {{.thumbnail = ""}, invalidThumbnail},
        {{.thumbnail = Bytes(4 * MiB + 1, 't')}, invalidThumbnail},
        {{.width = 0, .byteCount = 0}, invalidDimensions},
        {{.height = 0}, invalidDimensions},
        {{.byteCount = 0}, invalidByteCount},
        {{.contentHash = hash.substr(1)}, invalidContentHash},
        {{.contentHash = "A" + hash.substr(1)}, invalidContentHash},
    };
    for (const auto& testCase : cases) {
        const Fields& f = testCase.first;
        const auto build = [&] {
            StagedImagePayload(f.file, f.extension, f.thumbnail, f.width, f.height, f.byteCount, f.contentHash);
        };
        EXPECT_EQ(errorOf<StagedImagePayloadError>(build), testCase.second) << "row " << &testCase - cases;
    }
}

TEST(StagedRichObjectPayload, NamesTheFirstBrokenRule) {
    struct Fields {
        std::vector<StagedRichObjectPayload::Representation> forms{{"public.pdf", "p"}};
        Bytes thumbnail = "t";
        std::int64_t height = 1;
        std::string contentHash = hash;
    };
    using enum StagedRichObjectPayloadError;
    const std::pair<Fields, StagedRichObjectPayloadError> cases[] = {
        {{.forms = {}}, noRepresentations},
        {{.forms = {{"public.png", "p"}, {"public.tiff", ""}}}, emptyRepresentation},
        {{.forms = {{"public.png", "p"}}}, primaryUTINotPresent},
        {{.thumbnail = ""}, invalidThumbnail},
        {{.height = 0}, invalidDimensions},
        {{.contentHash = "../" + hash.substr(3)}, invalidContentHash},
    };
    for (const auto& testCase : cases) {
        const Fields& f = testCase.first;
        const auto build = [&] {
            StagedRichObjectPayload(f.forms, "public.pdf", f.thumbnail, 1, f.height, f.contentHash);
        };
        EXPECT_EQ(errorOf<StagedRichObjectPayloadError>(build), testCase.second);
    }
}

TEST(StagedRichObjectPayload, GivesEachFormAFileOfItsOwn) {
    const StagedRichObjectPayload graphic({{"public.pdf", "one"}, {"public.pdf", "2"}, {"public.text", "33"}},
                                          "public.pdf", "t", 3, 4, hash);
    EXPECT_EQ(graphic.managedFileContents(),
              (ManagedFileContents{{hash + "-0.pdf", "one"}, {hash + "-1.pdf", "2"}, {hash + "-2.txt", "33"}}));
    const std::vector<ClipboardRepresentation> forms{
        {"public.pdf", hash + "-0.pdf", 3}, {"public.pdf", hash + "-1.pdf", 1}, {"public.text", hash + "-2.txt", 2}};
    EXPECT_EQ(graphic.richObjectDetails(), (ClipboardRichObjectDetails{"t", forms, "public.pdf", 3, 4}));
}

TEST(RichObjectUTI, ChoosesWhatToRead) {
    using enum CaptureContentStrategy;
    EXPECT_EQ(selectContentStrategy({"public.file-url", "com.adobe.pdf", "public.utf8-plain-text"}), file);
    EXPECT_EQ(selectContentStrategy({"public.pdf", "public.rtf", "public.png"}), graphic);
    EXPECT_EQ(selectContentStrategy({"public.html", "public.png"}), text);
    EXPECT_EQ(selectContentStrategy({"public.utf16-plain-text", "public.png"}), text);
    EXPECT_EQ(selectContentStrategy({"public.heic"}), image);
    EXPECT_EQ(selectContentStrategy({"PUBLIC.PNG"}), none);
    EXPECT_THAT(RichObjectUTI::orderedTypesPresent({"public.png", "public.heic", "public.text", "public.tiff"}),
                ElementsAre("public.tiff", "public.png", "public.text"));
    EXPECT_EQ(RichObjectUTI::fileExtension("public.jpeg"), "jpg");
    EXPECT_EQ(RichObjectUTI::fileExtension("public.heic"), "bin");
}

}  // namespace
}  // namespace vorrel
