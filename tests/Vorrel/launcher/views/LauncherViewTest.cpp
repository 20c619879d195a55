#include <QLineEdit>
#include <QPlainTextEdit>

#include "Vorrel/ui/Sheet.h"
#include "tests/Vorrel/launcher/views/ViewRig.h"
#include "tests/support/Samples.h"

namespace vorrel {
namespace {

using namespace testing;

TEST(LauncherView, AnEmptyListSaysWhy) {
    ViewRig rig;
    rig.open();
    rig.model.setQuery(" \n");
    EXPECT_THAT(rig.words(), Contains("Your clipboard history stays on this computer."));
    rig.model.prepareForPresentation({}, true);
    EXPECT_THAT(rig.words(), Contains("Capture is paused."));
    rig.button("Keepers").click();
    EXPECT_THAT(rig.words(), Contains("No Keepers yet."));
    rig.model.toggleKind(ClipboardItemKind::url);
    EXPECT_THAT(rig.words(), Contains("No clips match this search."));
}

TEST(LauncherView, ANoticeOffersItsRemedy) {
    ViewRig rig;
    rig.open({"one", "two"});
    rig.model.deleteSelected();
    rig.settle();
    rig.button("Undo").click();
    rig.settle();
    EXPECT_THAT(rig.listed(), ElementsAre("one", "two"));

    for (const char* message : {"1 clip in the paste stack. Ctrl+Alt+V pastes it.",
                                "2 clips in the paste stack. Ctrl+Alt+V pastes the next one."}) {
        rig.model.addSelectionToStack();
        EXPECT_THAT(rig.words(), Contains(message));
        rig.button("Dismiss").click();
        EXPECT_THAT(rig.words(), Not(Contains(message)));
    }

    rig.model.showPasteFallback(PasteDeliveryResult::missingAccessibility);
    rig.button("Enable…").click();
    EXPECT_THAT(rig.requests, ElementsAre("close", "permission"));
}

TEST(LauncherView, TheFiltersFoldIntoOneMenuWhereTheyDoNotFit) {
    ViewRig rig;
    rig.open({"one"});
    EXPECT_FALSE(rig.button("App").isEnabled());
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
