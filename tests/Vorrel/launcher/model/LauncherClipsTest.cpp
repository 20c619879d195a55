#include <gmock/gmock.h>

#include "tests/Vorrel/launcher/fixture/LauncherRig.h"
#include "tests/support/Samples.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using testing::ElementsAre;

ClipWithFiles imageClip() {
    const Bytes png = samplePng({8, 8});
    ClipboardItem item = textItem("image");
    item.kind = ClipboardItemKind::image;
    item.image = {png, item.contentHash + ".png", 8, 8, std::ssize(png)};
    return {share(item), png};
}

ClipWithFiles graphicKeeper() {
    const Bytes pdf = samplePdf({8, 8});
    ClipboardItem item = textItem("graphic").asKeeper();
    const std::string fileName = item.contentHash + ".pdf";
    item.kind = ClipboardItemKind::graphic;
    item.richObject = {samplePng({8, 8}), {{"com.adobe.pdf", fileName, std::ssize(pdf)}}, "com.adobe.pdf", 8, 8};
    return {share(item), {}, {{fileName, pdf}}};
}

TEST(LauncherDeletion, OnlyTheLastIsUndoneAndItReturnsToItsPlace) {
    LauncherRig rig;
    rig.open({"one", "two", "three", "four"});
    rig.model.selectNext();
    rig.model.deleteSelected();
    rig.model.togglePreview();
    rig.model.deleteSelected();
    EXPECT_THAT(rig.listed(), ElementsAre("one", "four"));
    EXPECT_EQ(rig.notice(), LauncherNotice::Kind::deleted);
    EXPECT_THAT(rig.announcements,
                ElementsAre("Clip deleted. Press Ctrl+Z to undo.", "Clip deleted. Press Ctrl+Z to undo."));
    EXPECT_FALSE(rig.model.previewItem());

    rig.model.undoDelete();
    rig.model.undoDelete();
    EXPECT_THAT(rig.listed(), ElementsAre("one", "three", "four"));
    EXPECT_EQ(textsOf(rig.stored()), rig.listed());
    EXPECT_EQ(rig.selected(), "three");
    EXPECT_EQ(rig.notice(), std::nullopt);
}

TEST(LauncherDeletion, UndoBringsBackTheFilesOfImagesAndGraphics) {
    for (const ClipWithFiles& clip : {imageClip(), graphicKeeper()}) {
        LauncherRig rig;
        rig.store(clip);
        rig.open();
        const Path file =
            rig.directory / "images" / (clip.imageData ? clip.item->image->fileName : clip.graphicFiles.begin()->first);
        const Bytes bytes = readFile(file);

        rig.model.deleteSelected();
        rig.settle();
        ASSERT_FALSE(exists(file));
        rig.model.undoDelete();
        rig.settle();
        EXPECT_EQ(rig.stored().size(), 1U);
        EXPECT_EQ(readFile(file), bytes);
    }
}

TEST(LauncherDeletion, ASearchUnderWayDoesNotListTheClipAgain) {
    LauncherRig rig;
    rig.open({"one", "two"});
    rig.model.toggleKind(ClipboardItemKind::text);
    rig.model.deleteSelected();
    rig.settle();
    EXPECT_THAT(rig.listed(), ElementsAre("two"));
}

TEST(LauncherPlating, FramesOnlyImagesAndAnnouncesTheOutcome) {
    std::vector<Bytes> plated;
    LauncherRig rig([&](LauncherOperations& operations) {
        operations.plateImageData = [&](const Bytes& image, const Reply<bool>& reply) {
            plated.push_back(image);
            reply(plated.size() == 1);
        };
    });
    const auto plate = [&] {
        rig.model.plateSelectedImage();
        rig.settle();
    };
    rig.open({"text"});
    plate();
    rig.store(imageClip());
    rig.open();
    plate();
    plate();
    remove_all(rig.directory / "images");
    plate();
    EXPECT_THAT(plated, ElementsAre(imageClip().imageData, imageClip().imageData));
    EXPECT_THAT(rig.announcements, ElementsAre("Backdrop added. The framed image is on your clipboard.",
                                               "The backdrop could not be added.", "The backdrop could not be added."));
}

TEST(LauncherKeepers, PinningShowsAtOnceAndIsStored) {
    LauncherRig rig;
    rig.open({"one", "two"});
    rig.model.presentKeeperEditor();
    EXPECT_FALSE(rig.model.isKeeperEditorPresented());
    rig.model.togglePinSelected();
    EXPECT_TRUE(rig.model.selectedItem()->isPinned);
    rig.model.toggleScope();
    rig.settle();
    EXPECT_THAT(rig.listed(), ElementsAre("one"));
    rig.model.togglePinSelected();
    EXPECT_TRUE(rig.listed().empty());
    EXPECT_TRUE(rig.stored({.keepersOnly = true}).empty());
}

TEST(LauncherKeepers, RenamingKeepsRichTextAndWorksForGraphics) {
    ClipboardItem rich = textItem("bold").asKeeper();
    rich.richText = {.html = "<b>bold</b>"};
    for (const ClipWithFiles& clip : {ClipWithFiles{share(rich)}, graphicKeeper()}) {
        LauncherRig rig;
        rig.store(clip);
        rig.open();
        rig.model.presentKeeperEditor();
        rig.model.saveKeeper(" Name ", clip.item->plainText);
        rig.settle();
        EXPECT_FALSE(rig.model.isKeeperEditorPresented());
        EXPECT_EQ(rig.stored().at(0)->keeperName, "Name");
        EXPECT_EQ(rig.stored().at(0)->richText, clip.item->richText);
    }
}

TEST(LauncherKeepers, TheEditorBelongsToItsClipAndClosesWithThePanel) {
    LauncherRig rig;
    rig.open({"one", "two"}, true);
    rig.model.presentKeeperEditor();
    rig.model.selectNext();
    rig.model.saveKeeper({}, "edited");
    rig.settle();
    EXPECT_EQ(rig.selected(), "edited");

    rig.model.presentKeeperEditor();
    rig.model.didHide();
    EXPECT_FALSE(rig.model.isKeeperEditorPresented());
    rig.model.saveKeeper({}, "too late");
    rig.settle();
    EXPECT_THAT(textsOf(rig.stored()), ElementsAre("edited", "two"));
}

TEST(LauncherKeepers, ARefusedEditKeepsTheEditorOpenWithTheReason) {
    LauncherRig rig;
    rig.open({"one", "two"}, true);
    const auto errorOf = [&](const std::string& name, const std::string& text) {
        rig.model.presentKeeperEditor();
        rig.model.saveKeeper(name, text);
        rig.settle();
        EXPECT_TRUE(rig.model.isKeeperEditorPresented());
        return rig.model.keeperEditorError().value_or("");
    };
    EXPECT_EQ(errorOf(repeated("é", 121), "one"), "Keeper names can contain at most 120 characters.");
    EXPECT_EQ(errorOf("", ""), "A Keeper cannot have empty text.");
    EXPECT_EQ(errorOf("", std::string(256 * KiB + 1, 'a')), "Keeper text must stay under 256 KB.");
    EXPECT_EQ(errorOf("", "two"), "Could not save this Keeper.");
    EXPECT_THAT(rig.listed(), ElementsAre("one", "two"));
    rig.store(graphicKeeper());
    rig.open();
    EXPECT_EQ(errorOf("", "text"), "Image and file Keepers can be named but not edited as text.");
}

TEST(LauncherKeepers, ThoseOlderThanTheResidentClipsMoveAndStaySelected) {
    LauncherRig rig;
    rig.store(Texts{"a", "b", "c"}, true);
    for (const std::string& text : numberedTexts(50)) rig.store({textClip(text)});
    rig.store({share(textItem("new").asKeeper().settingKeeperOrder(3))});
    rig.open();
    const auto move = [&](MoveDirection direction) {
        rig.model.moveKeeper(direction);
        rig.settle();
        return textsOf(rig.stored({.keepersOnly = true}));
    };
    EXPECT_THAT(move(MoveDirection::up), ElementsAre("a", "b", "c", "new")) << "not in the History scope";
    rig.model.toggleScope();
    rig.settle();
    EXPECT_THAT(move(MoveDirection::down), ElementsAre("a", "b", "c", "new"));
    EXPECT_THAT(move(MoveDirection::up), ElementsAre("a", "b", "new", "c"));

    rig.model.selectPrevious();
    EXPECT_THAT(move(MoveDirection::up), ElementsAre("b", "a", "new", "c"));
    EXPECT_THAT(move(MoveDirection::up), ElementsAre("b", "a", "new", "c"));
    EXPECT_EQ(rig.selected(), "b");

    rig.model.deleteSelected();
    rig.model.undoDelete();
    rig.settle();
    EXPECT_THAT(rig.listed(), ElementsAre("b", "a", "new", "c"));
}

}  // namespace
}  // namespace vorrel
