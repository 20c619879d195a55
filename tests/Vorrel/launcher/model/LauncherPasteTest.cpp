#include <gmock/gmock.h>

#include "tests/Vorrel/launcher/fixture/LauncherRig.h"
#include "tests/support/Samples.h"
#include "tests/support/qt_main/MainLoop.h"

namespace vorrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Notice = LauncherNotice::Kind;

TEST(LauncherPaste, EachResultClosesTheLauncherOrSaysWhyNot) {
    const Texts closed{"paste one", "close", "keystroke"};
    const Texts triedAgain{"paste one", "paste one"};
    const std::tuple<PasteResult, Texts, std::optional<Notice>> cases[] = {
        {PasteResult::pasteRequested, closed, std::nullopt},
        {PasteResult::copied, closed, Notice::addedToStack},
        {PasteResult::copiedNeedsPermission, closed, Notice::addedToStack},
        {PasteResult::copiedSecureInput, triedAgain, Notice::copiedSecureInput},
        {PasteResult::copyFailed, triedAgain, Notice::copyFailed},
        {PasteResult::noSelection, triedAgain, Notice::addedToStack},
    };
    for (const auto& [result, requests, notice] : cases) {
        SCOPED_TRACE(enumName(result));
        LauncherRig rig;
        rig.open({"one"});
        rig.model.addSelectionToStack();
        rig.pasteResult = result;
        rig.model.pasteSelected();
        rig.model.pasteSelected();
        EXPECT_EQ(rig.requests, requests);
        EXPECT_EQ(rig.notice(), notice);
        EXPECT_EQ(rig.model.isVisible(), requests == triedAgain);
    }
}

TEST(LauncherPaste, OneRequestIsInFlightUntilTheNextShowingButCopyingIsFree) {
    LauncherRig rig;
    rig.open({" one ", "two"});
    rig.pasteResult.reset();
    rig.model.pasteSelectedTransformed(ClipTransform::trimmed);
    rig.model.pastePlainTextSelected();
    rig.model.quickPaste(2);
    rig.model.safePasteSelection();
    rig.settle();
    rig.model.copySelected();
    rig.open();
    rig.model.quickPaste(3);
    rig.model.quickPaste(2);
    EXPECT_THAT(rig.requests, ElementsAre("paste one", "copy two", "paste two"));
}

TEST(LauncherPaste, AnUndeliveredKeystrokeIsExplainedAndCanBeTriedAgain) {
    LauncherRig rig;
    rig.open({"one"});
    for (const auto& [result, notice] :
         {std::pair{PasteDeliveryResult::missingAccessibility, Notice::copiedNeedsAccessibility},
          {PasteDeliveryResult::secureInput, Notice::copiedSecureInput},
          {PasteDeliveryResult::targetUnavailable, Notice::copiedWithoutPaste},
          {PasteDeliveryResult::eventPostFailed, Notice::copiedWithoutPaste}}) {
        rig.model.pasteSelected();
        rig.model.showPasteFallback(PasteDeliveryResult::posted);
        EXPECT_FALSE(rig.model.isVisible());
        rig.announcements.clear();
        rig.model.showPasteFallback(result);
        EXPECT_TRUE(rig.model.isVisible());
        EXPECT_EQ(rig.notice(), notice);
        EXPECT_THAT(rig.announcements, ElementsAre(LauncherNotice{notice}.message())) << "said once, as shown";
    }
}

TEST(LauncherPaste, CopyingLeavesTheLauncherOpenAndReportsOnlyFailure) {
    LauncherRig rig;
    rig.open({"one"});
    rig.copyResult = PasteResult::copyFailed;
    rig.model.copySelected();
    EXPECT_EQ(rig.notice(), Notice::copyFailed);
    rig.copyResult = PasteResult::copied;
    rig.model.copySelected();
    EXPECT_EQ(rig.notice(), std::nullopt);
    EXPECT_THAT(rig.requests, ElementsAre("copy one", "copy one"));
}

TEST(LauncherPaste, ThePermissionNoticeFollowsTrustAndReplacesNoOther) {
    LauncherRig rig;
    rig.isTrusted = false;
    rig.open({"one"});
    EXPECT_EQ(rig.notice(), Notice::pasteNeedsAccessibility);
    EXPECT_THAT(rig.announcements, ElementsAre("Enter will copy. Enable the XTest extension to paste in one key."));
    rig.model.showPasteFallback(PasteDeliveryResult::eventPostFailed);
    for (const bool isTrusted : {false, true}) {
        rig.isTrusted = isTrusted;
        rig.model.refreshAccessibilityNotice();
        EXPECT_EQ(rig.notice(), Notice::copiedWithoutPaste);
    }

    rig.model.showPasteFallback(PasteDeliveryResult::missingAccessibility);
    rig.model.enableAccessibility();
    EXPECT_THAT(rig.requests, ElementsAre("close", "permission"));
    rig.isTrusted = false;
    rig.model.refreshAccessibilityNotice();
    EXPECT_EQ(rig.notice(), std::nullopt) << "cleared by the grant, and not set while hidden";
}

TEST(LauncherSafePaste, FindingsWaitForConsentAndOnlyTheRedactedTextIsPasted) {
    LauncherRig rig([](LauncherOperations& operations) { operations.safePasteRedaction = defaultSafePasteRedaction; });
    rig.open({"see /home/ada/notes and /home/bob/mail", "other"});
    const auto review = [&] {
        rig.model.safePasteSelection();
        return runUntil([&] { return rig.model.isSheetPresented(); });
    };
    ASSERT_TRUE(review());
    EXPECT_EQ(rig.model.safePasteReview()->title, "Selected clip");
    EXPECT_THAT(rig.announcements, ElementsAre("Safe Paste found 2 sensitive values. Review required."));
    rig.model.dismissSheet();
    rig.model.pasteReviewedSafePaste();
    EXPECT_THAT(rig.requests, IsEmpty());

    ASSERT_TRUE(review());
    const std::string redacted = rig.model.safePasteReview()->review.redactedText;
    EXPECT_THAT(redacted, testing::Not(HasSubstr("ada")));
    rig.model.selectNext();
    rig.model.pasteReviewedSafePaste();
    EXPECT_THAT(rig.requests, ElementsAre("safe " + redacted, "close", "keystroke"));
}

TEST(LauncherSafePaste, AResultIsDroppedOnceTheUserHasMovedOn) {
    using Model = LauncherViewModel;
    const std::pair<void (Model::*)(), std::function<void(Model&)>> cases[] = {
        {&Model::safePasteSelection, &Model::selectNext},
        {&Model::safePasteSelection, &Model::didHide},
        {&Model::safePasteSelection, &Model::dismissSheet},
        {&Model::safePasteContextPack, &Model::clearContextPack},
        {&Model::safePasteContextPack, [](Model& model) { model.setContextPackInstruction("why?"); }},
    };
    for (const auto& [start, moveOn] : cases) {
        LauncherRig rig;
        rig.open({"one", "two"});
        rig.model.addSelectionToContextPack();
        rig.pasteResult = PasteResult::noSelection;
        (rig.model.*start)();
        moveOn(rig.model);
        rig.settle();
        EXPECT_THAT(rig.requests, IsEmpty());

        rig.model.safePasteSelection();
        rig.model.safePasteSelection();
        rig.settle();
        EXPECT_THAT(rig.requests, ElementsAre("safe " + rig.selected()));
    }
}

TEST(LauncherSafePaste, WritesNothingThatWasNotChecked) {
    LauncherRig rig;
    for (const auto kind : {ClipboardItemKind::image, ClipboardItemKind::graphic, ClipboardItemKind::file}) {
        rig.model.prepareForPresentation({share({.kind = kind})}, false);
        rig.model.safePasteSelection();
        rig.model.safePasteContextPack();
        rig.settle();
        EXPECT_EQ(rig.notice(), std::nullopt);
    }
    rig.model.prepareForPresentation({textClip(std::string(512 * KiB + 1, 'a'))}, false);
    rig.model.safePasteSelection();
    rig.settle();
    EXPECT_EQ(rig.notice(), Notice::safePasteTooLarge);
    EXPECT_THAT(rig.announcements,
                ElementsAre("Safe Paste input is too large", "Safe Paste accepts up to 512 KB of text at a time."));
    EXPECT_THAT(rig.requests, IsEmpty());

    LauncherRig failing([](LauncherOperations& operations) {
        operations.safePasteRedaction = LauncherOperations::answering(SafePasteRefusal::scanFailed);
    });
    failing.open({"one"});
    failing.model.safePasteSelection();
    EXPECT_EQ(failing.notice(), Notice::safePasteScanFailed);
    EXPECT_THAT(failing.announcements, ElementsAre("Safe Paste could not check this text, so nothing was pasted."));
    EXPECT_THAT(failing.requests, IsEmpty());
}

}  // namespace
}  // namespace vorrel
