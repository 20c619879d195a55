#include <gmock/gmock.h>

#include "tests/Vorrel/launcher/fixture/LauncherRig.h"

namespace vorrel {
namespace {

using testing::ElementsAre;

struct LauncherDrawers : testing::Test, LauncherRig {
    LauncherDrawers() {
        open({"a", "b", "c"});
        for (const Clip& clip : model.visibleItems()) {
            stack.add(clip);
            stackIDs.push_back(stack.snapshot().entries.back().id);
            pack.add(clip);
            clipIDs.push_back(clip->id);
        }
        announcements.clear();
    }

    void pasteNext() { stack.completeDelivery(stack.beginNextDelivery()->id); }

    std::vector<Uuid> stackIDs;
    std::vector<Uuid> clipIDs;
};

TEST_F(LauncherDrawers, OnlyOneIsOpenAndItClosesThePopovers) {
    model.togglePreview();
    model.togglePasteStackPanel();
    EXPECT_FALSE(model.previewItem());
    model.toggleContextPackPanel();
    EXPECT_TRUE(model.isContextPackPresented() && !model.isPasteStackPresented());
    model.toggleContextPackPanel();
    EXPECT_FALSE(model.isContextPackPresented());
    const auto tokens = std::to_string(pack.snapshot().approximateTokenCount);
    EXPECT_THAT(announcements,
                ElementsAre("0 of 3 pasted, 3 remaining. Stack Mode stopped.",
                            "3 temporary items, approximately " + tokens + " tokens.", "Context Pack closed"));
}

TEST_F(LauncherDrawers, TheStackOpensOnItsNextEntryAndItsSelectionStopsAtTheEnds) {
    pasteNext();
    EXPECT_THAT(announcements, ElementsAre("Pasted 1 of 3. Next: b"));
    model.togglePasteStackPanel();
    EXPECT_EQ(model.selectedPasteStackEntryID(), stackIDs[1]);
    for (const auto& [offset, index] : {std::pair{1, 2U}, {1, 2}, {-1, 1}, {-1, 0}, {-1, 0}}) {
        model.moveStackSelection(offset);
        EXPECT_EQ(model.selectedPasteStackEntryID(), stackIDs[index]);
    }

    pasteNext();
    pasteNext();
    open();
    model.togglePasteStackPanel();
    EXPECT_EQ(model.selectedPasteStackEntryID(), stackIDs[0]);
    EXPECT_EQ(announcements.back(), "Complete, 3 of 3. Stack Mode stopped.");
    model.clearStack();
    model.toggleStackCollection();
    EXPECT_EQ(model.selectedPasteStackEntryID(), std::nullopt);
    EXPECT_EQ(model.pasteStackStatus(), "Empty. Stack Mode collecting.");
}

TEST_F(LauncherDrawers, StackChangesKeepASelectionAndRefusedOnesAreSilent) {
    pasteNext();
    announcements.clear();
    model.selectStackEntry(stackIDs[0]);
    model.moveStackEntry(MoveDirection::down);
    model.removeSelectedStackEntry();
    model.moveStackEntryBefore(stackIDs[2], stackIDs[0]);

    model.moveStackEntryBefore(stackIDs[2], stackIDs[1]);
    model.moveStackEntry(MoveDirection::down);
    EXPECT_EQ(model.selectedPasteStackEntryID(), stackIDs[2]);
    model.restartStack();
    EXPECT_EQ(model.selectedPasteStackEntryID(), stackIDs[0]);
    model.selectStackEntry(stackIDs[1]);
    model.removeSelectedStackEntry();
    EXPECT_EQ(model.selectedPasteStackEntryID(), stackIDs[2]);
    stack.remove(stackIDs[2]);
    EXPECT_EQ(model.selectedPasteStackEntryID(), stackIDs[0]);
    model.addSelectionToStack();

    EXPECT_EQ(model.notice(), (LauncherNotice{LauncherNotice::Kind::addedToStack, 2, "Ctrl+Alt+V"}));
    EXPECT_THAT(announcements,
                ElementsAre("Paste Stack reordered", "Moved down", "Paste Stack restarted", "Removed from Paste Stack",
                            "2 clips in the Paste Stack. Ctrl+Alt+V pastes the next one."));
}

TEST_F(LauncherDrawers, PackChangesKeepASelectionAndRefusedOnesAreSilent) {
    model.addSelectionToContextPack();
    model.selectContextPackEntry(clipIDs[0]);
    model.moveContextPackEntry(MoveDirection::up);
    model.reorderContextPack(clipIDs[1], 1);
    model.reorderContextPack(clipIDs[2], 0);
    model.removeSelectedContextPackEntry();
    EXPECT_EQ(model.selectedContextPackEntryID(), clipIDs[0]);
    model.moveContextPackEntry(MoveDirection::down);
    model.removeSelectedContextPackEntry();
    EXPECT_EQ(model.selectedContextPackEntryID(), clipIDs[1]);
    EXPECT_THAT(model.contextPackSummary(), testing::StartsWith("1 temporary item, approximately "));
    model.clearContextPack();
    EXPECT_EQ(model.selectedContextPackEntryID(), std::nullopt);
    EXPECT_THAT(announcements, ElementsAre("That item is already in this Context Pack.", "Context Pack reordered",
                                           "Removed from Context Pack", "Moved down", "Removed from Context Pack",
                                           "Context Pack cleared."));
}

TEST_F(LauncherDrawers, ThePackIsCopiedAsMarkdownUnlessItIsEmpty) {
    copyResult = PasteResult::copyFailed;
    model.copyContextPack();
    EXPECT_EQ(notice(), LauncherNotice::Kind::copyFailed);
    copyResult = PasteResult::copied;
    model.copyContextPack();
    EXPECT_EQ(notice(), std::nullopt);
    EXPECT_THAT(announcements, ElementsAre("Could not copy this clip to the clipboard.", "Context Pack copied"));

    const std::string request = "copy " + pack.snapshot().markdown;
    model.clearContextPack();
    model.setContextPackInstruction("alone");
    model.copyContextPack();
    EXPECT_THAT(requests, ElementsAre(request, request));
}

}  // namespace
}  // namespace vorrel
