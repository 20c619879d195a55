#include "VerazAda/model/ClipboardItem.h"

#include <gtest/gtest.h>

#include "VerazAda/model/ClipboardDiagnostics.h"
#include "VerazAda/model/RetentionPolicy.h"
#include "tests/support/Errors.h"
#include "tests/support/Samples.h"

namespace vorrel {
namespace {

TEST(ClipboardItem, HashesRawBytesAndPaths) {
    EXPECT_EQ(textItem("abc").contentHash, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_NE(textItem("é").contentHash, textItem("e\u0301").contentHash);

    const ClipboardFileReference files[] = {{"/é", "one"}, {"/yy", "two"}};
    EXPECT_EQ(ClipboardItem::fileReferencesContentHash(files), ClipboardItem::textContentHash("3:/é|3:/yy"));
}

TEST(ClipboardItem, EqualityComparesEveryFieldAndTextsByEquivalence) {
    ClipboardItem composed = textItem("café");
    composed.sourceApplication = {"org.example.Café", "Café"};
    composed.fileReferences = {{"/café", "café"}};
    composed.keeperName = "café";
    ClipboardItem decomposed = composed;
    decomposed.plainText = "cafe\u0301";
    decomposed.sourceApplication = {"org.example.Cafe\u0301", "Cafe\u0301"};
    decomposed.fileReferences = {{"/cafe\u0301", "cafe\u0301"}};
    decomposed.keeperName = "cafe\u0301";
    EXPECT_EQ(composed, decomposed);

    ClipboardItem reordered = composed;
    reordered.keeperOrder = 1;
    ClipboardItem withRichText = composed;
    withRichText.richText = ClipboardRichTextDetails{};
    ClipboardItem renamed = composed;
    renamed.sourceApplication->displayName = "Cafe";
    for (const ClipboardItem& other : {reordered, withRichText, renamed}) EXPECT_NE(composed, other);
}

TEST(ClipboardItem, PreviewsAreOneShortLine) {
    EXPECT_EQ(ClipboardItem::textPreview("  a \n\t\u00A0b  "), "a b");
    EXPECT_EQ(ClipboardItem::textPreview(" \r\n"), "");
    EXPECT_EQ(ClipboardItem::textPreview(repeated("e\u0301", 300)), repeated("e\u0301", 280));
    EXPECT_EQ(ClipboardItem::textPreview(repeated("a\n\n", 300)), repeated("a ", 140));
    EXPECT_EQ(ClipboardItem::imagePreview(1920, 1080, 2'400'000), "Image · 1920×1080 · 2.4 MB");
}

TEST(ClipboardItem, LabelsGraphicsByTheirPrimaryType) {
    const std::pair<std::string, std::string> cases[] = {
        {"com.adobe.pdf", "PDF"}, {"public.jpeg", "JPEG"}, {"public.svg-image.", "SVG-IMAGE"}, {"...", "Graphic"}};
    for (const auto& [uti, label] : cases)
        EXPECT_EQ(ClipboardRichObjectDetails{.primaryUTI = uti}.formatLabel(), label);
}

TEST(Keeper, EditingTextRederivesTheClipAndRenamingDoesNot) {
    ClipboardItem keeper = textItem("https://example.com").asKeeper().settingKeeperOrder(4);
    keeper.richText = {.html = "<a>"};

    ClipboardItem renamed = keeper.editingKeeper(" " + repeated("👍🏽", 120) + "\n", {});
    EXPECT_EQ(std::exchange(renamed.keeperName, std::nullopt), repeated("👍🏽", 120));
    EXPECT_EQ(renamed, keeper);

    ClipboardItem expected = textItem("two words", keeper.createdAt).asKeeper().settingKeeperOrder(0);
    expected.id = keeper.id;
    EXPECT_EQ(keeper.editingKeeper("  ", "two words", 0), expected);
}

TEST(Keeper, RefusesBadEditsInOrder) {
    using enum KeeperValidationError;
    const ClipboardItem plain = textItem("a");
    const ClipboardItem image{.kind = ClipboardItemKind::image, .isPinned = true};
    const std::string longName = repeated("n", 121);
    const auto refusal = [](const ClipboardItem& item, const std::string& name, const std::string& text) {
        return errorOf<KeeperValidationError>([&] { item.editingKeeper(name, text); });
    };

    EXPECT_EQ(refusal(plain, longName, "b"), itemNotKeeper);
    EXPECT_EQ(refusal(image, longName, "b"), nameTooLong);
    EXPECT_EQ(refusal(image, "", ""), unsupportedTextEdit);
    EXPECT_EQ(refusal(plain.asKeeper(), "", ""), textEmpty);
    EXPECT_EQ(refusal(plain.asKeeper(), "", repeated(" ", 262'145)), textTooLarge);
    EXPECT_EQ(refusal(plain.asKeeper(), "", repeated(" ", 262'144)), std::nullopt);
}

TEST(Keeper, NameAndOrderEndWithThePin) {
    const ClipboardItem plain = textItem("a");
    EXPECT_EQ(plain.asKeeper().editingKeeper("name", {}, 3).settingPinned(false), plain);
    EXPECT_EQ(plain.settingKeeperOrder(3), plain);
}

TEST(RetentionPolicy, ClampsLimitsAndCountsWholeDays) {
    const Date now(Seconds(5e8));
    EXPECT_EQ(RetentionPolicy(-5, -2, -1), RetentionPolicy(0, 0, 0));
    EXPECT_EQ(RetentionPolicy(1, {}, 1).cutoffDate(now), std::nullopt);
    EXPECT_EQ(RetentionPolicy(1, 30, 1).cutoffDate(now), now - Seconds(30 * 86'400));
}

TEST(ClipboardDiagnostics, TakesTheCaptureCountersAsNoLessThanNone) {
    const ClipboardDiagnostics stored{1, 2, 3, 4, 5, 6, Date(Seconds(7))};
    EXPECT_EQ(stored.withCaptureCounters(3, -4, 7), (ClipboardDiagnostics{1, 2, 3, 3, 0, 7, Date(Seconds(7))}));
}

}  // namespace
}  // namespace vorrel
