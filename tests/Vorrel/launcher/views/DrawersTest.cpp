#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include "Vorrel/launcher/views/PasteStackView.h"
#include "Vorrel/support/QtText.h"
#include "tests/Vorrel/launcher/views/ViewRig.h"
#include "tests/support/Samples.h"

namespace vorrel {
namespace {

using namespace testing;

// How far a row's buttons are from its right edge.
constexpr int up = 66;
constexpr int down = 42;
constexpr int cross = 18;

Texts orderOf(const auto& snapshot) {
    Texts texts;
    for (const auto& entry : snapshot.entries) texts.push_back(entry.item->plainText);
    return texts;
}

void drop(const ViewRig& rig, const std::string& text, int row) {
    QMimeData payload;
    payload.setText(toQString(text));
    QDropEvent event(rig.pointIn(row), Qt::MoveAction, &payload, Qt::LeftButton, {});
    // Directly, since Qt sends a drop only where it saw a drag of ours enter.
    struct Access : QAbstractScrollArea {
        static auto handler() { return &Access::viewportEvent; }
    };
    (rig.shown<RowList>()->*Access::handler())(&event);
}

TEST(PasteStackDrawer, FollowsTheDeliveries) {
    ViewRig rig;
    rig.open();
    rig.button("Stack").click();
    EXPECT_THAT(rig.words(), Contains("Your Paste Stack is empty."));
    EXPECT_FALSE(rig.button("Paste Next").isEnabled());
    rig.button("Start Stack Mode").click();
    EXPECT_THAT(rig.words(), Contains("Stop Stack Mode"));

    for (const char* text : {"a", "b", "c"}) rig.stack.add(textClip(text));
    rig.stack.completeDelivery(rig.stack.beginNextDelivery()->id);
    rig.stack.markFailed(rig.stack.beginNextDelivery()->id);
    EXPECT_THAT(rig.words(), IsSupersetOf({"Stack 2", "1 of 3 pasted · Temporary", "Paste Next  2 remaining",
                                           "Copy Only", "Restart"}));
    EXPECT_EQ(rig.row(0).text(QAccessible::Name), "a, Pasted");
    EXPECT_EQ(rig.row(1).text(QAccessible::Name), "b, Next · Previous attempt failed");
    EXPECT_EQ(rig.row(2).text(QAccessible::Name), "c, Pending · Position 3");
    QAccessibleInterface& row = rig.row(2);
    EXPECT_FALSE(row.state().invisible);
    rig.model.togglePasteStackPanel();
    EXPECT_FALSE(rig.shown<PasteStackView>());
    EXPECT_TRUE(row.state().invisible) << "a row of a closed drawer";
    rig.model.togglePasteStackPanel();
    EXPECT_FALSE(row.state().invisible);
    rig.button("Retry").click();
    EXPECT_THAT(rig.requests, ElementsAre("paste next"));
    rig.button("Clear").click();
    EXPECT_TRUE(rig.stack.snapshot().isEmpty());
}

TEST(PasteStackDrawer, ReordersOnlyWhatIsStillToBePasted) {
    ViewRig rig;
    rig.open();
    for (const char* text : {"a", "b", "c", "d"}) rig.stack.add(textClip(text));
    rig.stack.completeDelivery(rig.stack.beginNextDelivery()->id);
    rig.model.togglePasteStackPanel();

    const std::string last = rig.stack.snapshot().entries.back().id.toString();
    rig.click(rig.pointIn(0, cross));
    rig.click(rig.pointIn(1, up));
    drop(rig, last, 0);
    drop(rig, "some text", 1);
    rig.openContextMenu(0);
    EXPECT_THAT(rig.menu(), IsEmpty());
    EXPECT_THAT(orderOf(rig.stack.snapshot()), ElementsAre("a", "b", "c", "d"));

    drop(rig, last, 1);
    rig.click(rig.pointIn(2, down));
    EXPECT_THAT(orderOf(rig.stack.snapshot()), ElementsAre("a", "d", "c", "b"));
    rig.openContextMenu(1);
    EXPECT_THAT(rig.menu(), ElementsAre("(Move Up)", "Move Down", "-", "Remove from Paste Stack"));
    rig.choose("Remove from Paste Stack");
    EXPECT_THAT(orderOf(rig.stack.snapshot()), ElementsAre("a", "c", "b"));
}

TEST(ContextPackDrawer, EditsThePack) {
    ViewRig rig;
    rig.open({"a", "b", "c"});
    for (int count = 0; count < 3; ++count) {
        rig.model.addSelectionToContextPack();
        rig.model.selectNext();
    }
    rig.button("Pack 3").click();
    drop(rig, rig.pack.snapshot().entries.front().id().toString(), 2);
    rig.click(rig.pointIn(1, cross));
    EXPECT_THAT(orderOf(rig.pack.snapshot()), ElementsAre("b", "a"));
    EXPECT_EQ(rig.row(1).text(QAccessible::Name), "2, a, Text");

    auto* instruction = rig.shown<QLineEdit>("Context Pack instruction");
    instruction->setFocus();
    instruction->insert(QString(1000, u'é'));
    for (int refusal = 0; refusal < 2; ++refusal) instruction->insert("x");
    EXPECT_EQ(instruction->text().size(), 1000);
    EXPECT_THAT(rig.words(), IsSupersetOf<std::string>({"2 / 20", "2000 / 2000", rig.pack.notice()->message()}));

    rig.button("Clear").click();
    EXPECT_EQ(instruction->text(), "");
    EXPECT_FALSE(rig.button("Safe Paste").isEnabled());
    rig.model.handleEscape();
    EXPECT_EQ(rig.view.focusWidget(), rig.view.searchField());
}

}  // namespace
}  // namespace vorrel
