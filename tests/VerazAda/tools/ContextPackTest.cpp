#include "VerazAda/tools/ContextPack.h"

#include <gmock/gmock.h>

#include "tests/support/Samples.h"

namespace vorrel {
namespace {

using enum ContextPackMutationResult;
using Kind = ClipboardItemKind;

std::string markdownOf(ClipboardItem item) {
    return ContextPackSnapshot({{share(std::move(item))}}, "").markdown;
}

TEST(ContextPack, RendersTheDocument) {
    ContextPack pack;
    EXPECT_EQ(pack.setInstruction(" \n"), updated);
    EXPECT_EQ(pack.snapshot().instruction, " \n");
    EXPECT_EQ(pack.snapshot().markdown, "# Context Pack\n");
    EXPECT_EQ(pack.snapshot().renderedByteCount, 15);
    EXPECT_EQ(pack.snapshot().approximateTokenCount, 4);

    ClipboardItem note = textItem("hi");
    note.sourceApplication = {"notes", "# My\r\nNotes"};
    pack.add(share(note));
    pack.add(textClip("https://a.example"));
    pack.setInstruction("  Fix\nthis ");
    EXPECT_EQ(pack.snapshot().markdown,
              "# Context Pack\n\n## Instruction\nFix\nthis\n\n## 1. Text from  My  Notes\nhi\n\n"
              "## 2. URL from Unknown source\nhttps://a.example\n");

    pack.clear();
    EXPECT_EQ(pack.snapshot(), ContextPackSnapshot());
}

TEST(ContextPack, RendersEachKind) {
    const ClipboardRichObjectDetails pdf{"", {{"", "", 10'000}, {"", "", 2'000}}, "com.adobe.pdf", 3, 4};
    const std::tuple<ClipboardItem, std::string, std::string> cases[] = {
        {textItem("#fff"), "Color", "#fff"},
        {textItem("[\"` ```\"]"), "JSON", "````json\n[\"` ```\"]\n````"},
        {textItem("const a; let b"), "Code", "```swift\nconst a; let b\n```"},
        {textItem("def a => b"), "Code", "```javascript\ndef a => b\n```"},
        {textItem("import os"), "Code", "```python\nimport os\n```"},
        {textItem("SELECT 1"), "Code", "```text\nSELECT 1\n```"},
        {{.kind = Kind::image, .image = {{"", "", 1920, 1080, 2'400'000}}},
         "Image",
         "Dimensions: 1920 x 1080\nSize: 2.4 MB\nImage bytes are not embedded."},
        {{.kind = Kind::image}, "Image", "Image metadata is unavailable. Image bytes are not embedded."},
        {{.kind = Kind::graphic, .richObject = pdf},
         "Graphic",
         "Type: PDF\nDimensions: 3 x 4\nSize: 12 KB\nGraphic bytes are not embedded."},
        {{.kind = Kind::graphic}, "Graphic", "Graphic metadata is unavailable. Graphic bytes are not embedded."},
        {{.kind = Kind::file, .fileReferences = {{"/a`b", "x"}, {"/c", "y"}}},
         "Files",
         "- `/a\\`b`\n- `/c`\n\nFile contents were not read."},
        {{.kind = Kind::file, .plainText = "name"}, "Files", "- `name`\n\nFile contents were not read."},
    };
    for (const auto& [item, label, body] : cases) {
        const std::string heading = "# Context Pack\n\n## 1. " + label + " from Unknown source\n";
        EXPECT_EQ(markdownOf(item), heading + body + "\n");
    }
}

TEST(ContextPack, EstimatesTokensFromCharactersNotBytes) {
    EXPECT_EQ(ContextPackSnapshot({}, repeated("e\u0301", 40)).approximateTokenCount,
              ContextPackSnapshot({}, repeated("e", 40)).approximateTokenCount);
}

TEST(ContextPack, HoldsTwentyDistinctClips) {
    ContextPack pack;
    const Clip first = textClip("same");
    pack.add(first);
    for (int count = 1; count < 20; ++count) EXPECT_EQ(pack.add(textClip("same")), added);
    EXPECT_EQ(pack.add(first), duplicate);
    EXPECT_EQ(pack.add(textClip("more")), entryLimitReached);
    EXPECT_EQ(pack.snapshot().count(), 20);
}

TEST(ContextPack, LimitsBytesExactly) {
    ContextPack pack;
    const std::size_t room = 512 * KiB - markdownOf(textItem("")).size();
    EXPECT_EQ(pack.add(textClip(std::string(room + 1, 'a'))), renderedSizeLimitReached);
    EXPECT_EQ(pack.add(textClip(std::string(room, 'a'))), added);
    EXPECT_EQ(pack.setInstruction("a"), renderedSizeLimitReached);
    EXPECT_EQ(pack.snapshot().renderedByteCount, 512 * KiB);

    pack.clear();
    const std::string longest = repeated("é", 1000);
    EXPECT_EQ(pack.setInstruction(longest), updated);
    EXPECT_EQ(pack.setInstruction(longest + " "), instructionLimitReached);
    EXPECT_EQ(pack.setInstruction(longest), unchanged);
}

TEST(ContextPack, ReordersAndRemoves) {
    using enum MoveDirection;
    using Entries = std::vector<ContextPackEntry>;
    ContextPack pack;
    const Clip a = textClip("a"), b = textClip("b"), c = textClip("c");
    for (const Clip& clip : {a, b, c}) pack.add(clip);

    for (const auto result : {pack.move(a->id, up), pack.move(c->id, down), pack.moveEntry(b->id, 1)})
        EXPECT_EQ(result, unchanged);
    for (const auto result : {pack.moveEntry(a->id, 3), pack.moveEntry(a->id, -1), pack.move({}, up), pack.remove({})})
        EXPECT_EQ(result, notFound);
    EXPECT_EQ(pack.moveEntry(a->id, 2), moved);
    EXPECT_EQ(pack.snapshot().entries, (Entries{{b}, {c}, {a}}));
    EXPECT_EQ(pack.move(a->id, up), moved);
    EXPECT_EQ(pack.remove(b->id), removed);
    EXPECT_EQ(pack.snapshot().entries, (Entries{{a}, {c}}));
}

}  // namespace
}  // namespace vorrel
