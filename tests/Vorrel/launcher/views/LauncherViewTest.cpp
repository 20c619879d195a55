#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Vorrel/launcher/views/ClipPreviewPopover.h"
#include "Vorrel/launcher/views/EmptyState.h"
#include "Vorrel/launcher/views/LauncherNoticeBar.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/Sheet.h"
#include "tests/Vorrel/launcher/views/ViewRig.h"
#include "tests/support/Samples.h"
#include "tests/support/qt_main/DrawnText.h"

namespace vorrel {
namespace {

using namespace testing;

TEST(LauncherView, AnEmptyListSaysWhy) {
    ViewRig rig;
    rig.open();
    rig.model.setQuery(" \n");
    EXPECT_THAT(rig.words(), Contains("Your clipboard history stays on this computer."));
    rig.model.prepareForPresentation({}, true);
    EXPECT_THAT(rig.words(),
                IsSupersetOf({"Capture is paused.", "Resume capture from the tray icon to record new clips."}));
    rig.button("Keepers").click();
    EXPECT_THAT(rig.words(), Contains("No Keepers yet."));
    rig.model.toggleKind(ClipboardItemKind::url);
    EXPECT_THAT(rig.words(), Contains("No clips match this search."));
}

// What the launcher says names this desktop's things, never another platform's.
TEST(LauncherView, NamesOnlyWhatThisDesktopHas) {
    ViewRig rig;
    Texts said;
    const auto sayEmpty = [&] {
        const EmptyState::Content content = clipboardEmptyState(rig.model);
        said.push_back(toUtf8(content.title + " " + content.detail));
    };
    for (const bool isPaused : {false, true}) {
        rig.model.prepareForPresentation({}, isPaused);
        sayEmpty();
        rig.model.setScope(LauncherScope::keepers);
        sayEmpty();
        rig.model.setQuery("x");
        sayEmpty();
    }
    using enum LauncherNotice::Kind;
    for (const auto kind : {addedToStack, pasteNeedsAccessibility, copiedNeedsAccessibility, copiedWithoutPaste,
                            copiedSecureInput, copyFailed, deleted, safePasteTooLarge}) {
        said.push_back(LauncherNotice{kind, 2, "Ctrl+Alt+V"}.message());
    }
    for (const std::string& text : said) {
        for (const char* name : {"menu bar", "Mac", "macOS", "Command", "Option", "Dock", "Finder", "System Settings",
                                 "Accessibility", "Secure Input", "⌘", "⌥", "⌃", "↩"})
            EXPECT_THAT(text, Not(HasSubstr(name))) << text;
    }
    EXPECT_THAT(said, Contains("Copied. Press Ctrl+V to paste, or enable the XTest extension for one-key paste."));
}

TEST(LauncherView, ANoticeOffersItsRemedy) {
    ViewRig rig;
    rig.open({"one", "two"});
    rig.model.deleteSelected();
    rig.settle();
    rig.button("Undo").click();
    rig.settle();
    EXPECT_THAT(rig.listed(), ElementsAre("one", "two"));

    for (const char* message : {"1 clip in the Paste Stack. Ctrl+Alt+V pastes it.",
                                "2 clips in the Paste Stack. Ctrl+Alt+V pastes the next one."}) {
        rig.model.addSelectionToStack();
        EXPECT_THAT(rig.words(), Contains(message));
        rig.button("Dismiss").click();
        EXPECT_THAT(rig.words(), Not(Contains(message)));
    }

    rig.model.showPasteFallback(PasteDeliveryResult::missingAccessibility);
    rig.button("Enable…").click();
    EXPECT_THAT(rig.requests, ElementsAre("close", "permission"));
}

TEST(LauncherView, ASafePasteThatCouldNotCheckSaysThatNothingWasPasted) {
    ViewRig rig([](LauncherOperations& operations) {
        operations.safePasteRedaction = LauncherOperations::answering(SafePasteRefusal::scanFailed);
    });
    rig.open({"one"});
    rig.model.safePasteSelection();
    EXPECT_THAT(rig.words(), Contains("Safe Paste could not check this text, so nothing was pasted."));
    EXPECT_THAT(rig.words(), Not(Contains("Could not copy this clip to the clipboard.")));
    rig.button("Dismiss").click();
    EXPECT_EQ(rig.notice(), std::nullopt);
}

TEST(LauncherView, TheFiltersFoldIntoOneMenuWhereTheyDoNotFit) {
    ViewRig rig;
    rig.open({"one"});
    EXPECT_FALSE(rig.button("App").isEnabled());
    EXPECT_EQ(rig.button("Stack").x() - rig.button("Pack").geometry().right() - 1, 6);
    rig.model.focusFilters();
    press(rig.view.focusWidget(), Qt::Key_Down);
    rig.choose("URL");
    EXPECT_THAT(rig.words(), IsSupersetOf({"Type 1", "Clear"}));
    EXPECT_EQ(rig.view.focusWidget(), &rig.button("Type 1")) << "the focus goes back to the menu's button";

    rig.view.resize(375, 400);
    EXPECT_THAT(rig.words(), Not(Contains("Clear")));
    rig.model.focusFilters();
    EXPECT_EQ(rig.view.focusWidget(), &rig.button("URL"));
    rig.button("URL").click();
    EXPECT_THAT(rig.menu(), IsSupersetOf({"(Type)", "*URL", "(Application)", "*Any App", "(Date)", "*Any time"}));
    EXPECT_THAT(rig.menu(), Contains("Clear Filters").Times(4));
    rig.choose("Clear Filters");
    EXPECT_THAT(rig.words(), Contains("Filters"));
    EXPECT_EQ(rig.view.focusWidget(), &rig.button("Filters"));

    // The drawers' counts leave the folded menu its whole title.
    rig.model.addSelectionToStack();
    rig.model.addSelectionToStack();
    rig.model.addSelectionToContextPack();
    EXPECT_THAT(rig.words(), IsSupersetOf({"Pack 1", "Stack 2", "Filters"}));
    const QAbstractButton& filters = rig.button("Filters");
    EXPECT_GE(filters.width(), filters.sizeHint().width());
}

// Inter's alternates would draw "->" and "<-" as arrows and "!=" with another equals sign. The text is prose, so
// that the editor and the preview show it in Inter, not in the monospaced face.
TEST(LauncherView, DrawsOutsideTextAsItsCharactersEverywhere) {
    const std::string outside = "Open Settings -> Privacy, go <- back... /home/ada != you";
    ViewRig rig;
    ClipboardItem clip = textItem(outside).asKeeper();
    clip.keeperName = "keep -> this";
    clip.sourceApplication = {"org.example.Arrows", "Arrows -> Pointers"};
    rig.store(ClipWithFiles{share(clip)});
    rig.open();
    const auto expectVerbatim = [](QWidget* surface, const std::string& where) {
        ASSERT_TRUE(surface) << where;
        int arrows = 0;
        for (const DrawnText& drawn : drawnTexts(*surface)) {
            if (!drawn.text.contains("->")) continue;
            ++arrows;
            EXPECT_EQ(replacedCharacters(drawn.text, drawn.font).toStdString(), "")
                << where << ": " << toUtf8(drawn.text) << " in " << toUtf8(drawn.font.family());
        }
        EXPECT_GT(arrows, 0) << where;
    };

    expectVerbatim(&rig.view, "row");
    rig.model.setSource("org.example.Arrows");
    expectVerbatim(&rig.view, "application filter");
    rig.model.clearFilters();
    rig.model.togglePreview();
    expectVerbatim(rig.shown<ClipPreviewPopover>(), "preview");
    rig.model.togglePreview();
    rig.model.presentKeeperEditor();
    expectVerbatim(rig.shown<ui::Sheet>(), "Keeper editor");
    rig.button("Cancel").click();
    rig.model.safePasteSelection();
    rig.settle();
    expectVerbatim(rig.shown<ui::Sheet>(), "Safe Paste review");
    rig.shown<ui::Sheet>()->window()->close();

    rig.model.addSelectionToStack();
    rig.button("Stack 1").click();
    expectVerbatim(&rig.view, "Paste Stack");
    rig.model.addSelectionToContextPack();
    rig.button("Pack 1").click();
    rig.shown<QLineEdit>("Context Pack instruction")->setText("explain a->b");
    expectVerbatim(&rig.view, "Context Pack");
    rig.model.handleEscape();
    for (const QChar typed : QString("a->b")) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QCoreApplication::sendEvent(rig.view.searchField(), &key);
    }
    ASSERT_EQ(rig.model.query(), "a->b");
    expectVerbatim(&rig.view, "search field");
}

TEST(KeeperEditor, RenamingKeepsTheRichTextAndAFailedSaveKeepsTheEdit) {
    ViewRig rig;
    ClipboardItem keeper = textItem("one\r\ntwo\u00A0").asKeeper();
    keeper.richText = {.html = "<b>one</b>"};
    rig.store(ClipWithFiles{share(keeper)});
    rig.open();
    rig.model.presentKeeperEditor();
    auto* name = rig.shown<QLineEdit>("Keeper name");
    name->setText(QString(121, 'x'));
    press(name, Qt::Key_Return);
    EXPECT_THAT(rig.words(), IsSupersetOf({"121/120", "Keeper names can contain at most 120 characters."}));

    name->setText("Greeting");
    rig.button("Save").click();
    rig.settle();
    EXPECT_FALSE(rig.shown<ui::Sheet>());
    EXPECT_EQ(rig.stored().at(0)->keeperName, "Greeting");
    EXPECT_EQ(rig.stored().at(0)->richText, keeper.richText);

    rig.model.presentKeeperEditor();
    rig.shown<QPlainTextEdit>()->insertPlainText("zero ");
    rig.button("Save").click();
    rig.settle();
    EXPECT_EQ(rig.stored().at(0)->plainText, "zero " + keeper.plainText);
}

TEST(KeeperEditor, AGraphicGetsOnlyANameAndTheSheetGoesWithThePanel) {
    ViewRig rig;
    rig.model.prepareForPresentation(
        {share({.id = Uuid::random(), .kind = ClipboardItemKind::graphic, .isPinned = true})}, false);
    rig.model.presentKeeperEditor();
    ASSERT_TRUE(rig.shown<ui::Sheet>());
    EXPECT_FALSE(rig.shown<QPlainTextEdit>());
    rig.model.didHide();
    EXPECT_FALSE(rig.shown<ui::Sheet>());
}

TEST(SafePasteReview, PastesOnlyOnADeliberateAnswer) {
    ViewRig rig;
    rig.open({"see /home/ada/notes"});
    const auto review = [&] {
        rig.model.safePasteSelection();
        rig.settle();
        return rig.shown<QPlainTextEdit>();
    };
    press(review(), Qt::Key_Return, true);
    EXPECT_THAT(rig.words(),
                IsSupersetOf({"1 sensitive value was replaced locally. Review before pasting.", "Home paths 1"}));
    press(rig.shown<QPlainTextEdit>(), Qt::Key_Escape);
    EXPECT_FALSE(rig.model.safePasteReview());
    review()->window()->close();
    EXPECT_FALSE(rig.model.safePasteReview());
    EXPECT_THAT(rig.requests, IsEmpty());

    press(review(), Qt::Key_Enter);
    EXPECT_THAT(rig.requests, Contains(AllOf(StartsWith("safe see "), Not(HasSubstr("ada")))));
}

}  // namespace
}  // namespace vorrel
