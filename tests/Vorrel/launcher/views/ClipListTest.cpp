#include "Vorrel/launcher/views/ClipList.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "Vorrel/launcher/views/ClipPreviewPopover.h"
#include "Vorrel/support/QtText.h"
#include "tests/Vorrel/launcher/views/ViewRig.h"
#include "tests/support/Samples.h"

namespace vorrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

ClipboardItem imageItem(std::int64_t width, std::int64_t height) {
    return {.id = Uuid::random(), .kind = ClipboardItemKind::image, .image = {{"not a PNG", "", width, height}}};
}

TEST(ClipList, RowsSayWhatFitsAndWhatTheKeysDo) {
    ViewRig rig;
    ClipboardItem keeper =
        textItem("Total due 420", WallClock::now() - Seconds(310)).asKeeper().editingKeeper("Invoice", {});
    keeper.sourceApplication = {"notes", "Notes"};
    Clips clips{share(keeper)};
    for (const std::string& text : numberedTexts(9))
        clips.push_back(textClip(text, WallClock::now() - std::chrono::days(8)));
    rig.model.prepareForPresentation(clips, false);
    const ClipList& list = *rig.shown<ClipList>();

    EXPECT_EQ(rig.row(0).text(QAccessible::Name), "Invoice, Text, Notes, 5 minutes ago, Keeper");
    EXPECT_TRUE(rig.row(0).state().selected);
    EXPECT_EQ(list.makeRow(8).quickPasteIndex, 9);
    EXPECT_EQ(list.makeRow(9).quickPasteIndex, std::nullopt);

    rig.view.resize(500, 400);
    EXPECT_EQ(list.makeRow(0).secondaryText(), "Total due 420  •  Notes");
    EXPECT_EQ(list.makeRow(1).secondaryText(), "Unknown app  •  1 week ago");
    rig.view.resize(499, 400);
    EXPECT_EQ(list.makeRow(0).secondaryText(), "Total due 420");
    EXPECT_EQ(list.makeRow(1).secondaryText(), "");

    EXPECT_TRUE(list.makeRow(0).showsPreviewHint);
    EXPECT_FALSE(list.makeRow(1).showsPreviewHint);
    rig.shown<QLineEdit>()->insert("due");
    EXPECT_EQ(list.rowCount(), 1);
    EXPECT_FALSE(list.makeRow(0).showsPreviewHint);
}

TEST(ClipList, KeepsTheSelectionInSightAndPastesOnADoubleClick) {
    ViewRig rig;
    rig.open(numberedTexts(30));
    rig.model.selectPrevious();
    const ClipList& list = *rig.shown<ClipList>();
    EXPECT_TRUE(list.viewport()->rect().contains(list.rowFrame(29)));

    rig.click(rig.pointIn(27));
    EXPECT_THAT(rig.requests, IsEmpty());
    rig.mouse(QEvent::MouseButtonDblClick, rig.pointIn(27));
    EXPECT_THAT(rig.requests, Contains("paste clip 27"));
}

// The panel is as tall as the search field, the filter bar, the rows and their padding, up to 14 rows.
TEST(ClipList, KeepsItsPaddingBelowTheLastRowAndNoScrollBarItNeedNot) {
    for (const auto& [count, shortBy] : {std::pair{3, 0}, {3, 2}, {30, 0}}) {
        ViewRig rig;
        rig.open(numberedTexts(count));
        rig.view.resize(620, 98 + 42 * std::min(count, 14) - shortBy);
        rig.model.selectPrevious();
        const ClipList& list = *rig.shown<ClipList>();
        EXPECT_EQ(list.verticalScrollBar()->isVisible(), count > 14)
            << count << " " << shortBy << " max " << list.verticalScrollBar()->maximum() << " vp "
            << list.viewport()->height() << " " << list.verticalScrollBarPolicy();
        if (shortBy == 0) {
            const int lastRowEnd = list.viewport()->geometry().top() + list.rowFrame(count - 1).bottom() + 1;
            EXPECT_EQ(list.height() - lastRowEnd, 6) << count;
        }
    }
}

TEST(ClipList, OffersTheCommandsThatSuitTheClip) {
    ViewRig rig;
    rig.model.prepareForPresentation(
        {share(textItem("https://a.example/?utm_source=x").asKeeper()), share(imageItem(4, 4)),
         share({.id = Uuid::random(), .kind = ClipboardItemKind::graphic})},
        false);
    rig.model.toggleActionMenu();
    EXPECT_THAT(rig.menu(), ElementsAre("Paste\tEnter", "Safe Paste", "-", "Add to Paste Stack\tCtrl+S",
                                        "Add to Context Pack\tCtrl+Shift+S", "-", "Paste Link Without Trackers", "-",
                                        "Remove from Keepers\tCtrl+P", "Edit Keeper…", "Move Keeper Up\tAlt+Up",
                                        "Move Keeper Down\tAlt+Down", "-", "Delete\tBackspace"));
    rig.choose("Add to Paste Stack");
    EXPECT_EQ(rig.stack.snapshot().count(), 1U);
    EXPECT_FALSE(rig.model.isActionMenuPresented());

    rig.openContextMenu(1);
    EXPECT_THAT(rig.menu(), ElementsAre("Paste", "-", "Add to Paste Stack", "Add to Context Pack", "-", "Add Backdrop",
                                        "-", "Add to Keepers", "-", "Delete"));
    EXPECT_EQ(rig.row(2).actionInterface()->actionNames(),
              (QStringList{"Paste", "Add to Context Pack", "Add to Paste Stack", "Add to Keepers", "Delete"}));
}

TEST(ClipList, ARowsCommandActsOnThatRowOrNotAtAll) {
    ViewRig rig;
    rig.open({"one", "two", "three", "four"});
    rig.openContextMenu(1);
    rig.choose("Delete");
    rig.settle();
    rig.row(2).actionInterface()->doAction("Delete");
    rig.settle();
    EXPECT_THAT(textsOf(rig.stored()), ElementsAre("one", "three"));

    rig.openContextMenu(1);
    rig.model.setQuery("one");
    rig.choose("Delete");
    rig.settle();
    EXPECT_THAT(textsOf(rig.stored()), ElementsAre("one", "three"));
}

TEST(ClipList, EachRowElementStaysWithItsClip) {
    ViewRig rig;
    rig.open({"one", "two", "three"});
    const auto selected = [&] {
        QAccessibleInterface& row = rig.row(*rig.shown<ClipList>()->selectedRow());
        EXPECT_TRUE(row.state().selected);
        EXPECT_TRUE(row.text(QAccessible::Name).startsWith(toQString(rig.model.selectedItem()->plainText + ", ")));
        EXPECT_EQ(row.text(QAccessible::UserText), toQString("clip.row." + rig.model.selectedItem()->id.toString()));
        return QAccessible::uniqueId(&row);
    };
    const QAccessible::Id one = selected();
    rig.model.selectNext();
    const QAccessible::Id two = selected();
    rig.model.selectPrevious();
    EXPECT_EQ(selected(), one) << "the same across redraws";

    rig.model.deleteSelected();
    rig.settle();
    EXPECT_EQ(selected(), two) << "wherever its row is";
    EXPECT_FALSE(QAccessible::accessibleInterface(one)) << "the element of a deleted clip goes with it";
    rig.button("Undo").click();
    rig.settle();
    EXPECT_NE(selected(), two);
    rig.model.setQuery("two");
    rig.settle();
    EXPECT_EQ(selected(), two);
}

TEST(ClipPreview, ShowsMarkupAsTextAndGoesWithItsRow) {
    ViewRig rig;
    rig.open({"<img src=x>", "two"});
    rig.model.togglePreview();
    ASSERT_TRUE(rig.shown<ClipPreviewPopover>());
    EXPECT_EQ(rig.shown<QPlainTextEdit>()->toPlainText(), "<img src=x>");
    EXPECT_THAT(rig.words(), Contains("11 characters"));

    for (const auto& leave :
         std::vector<std::function<void()>>{[&] { rig.model.selectNext(); }, [&] { rig.click(rig.pointIn(1)); }}) {
        rig.model.togglePreview();
        leave();
        EXPECT_FALSE(rig.shown<ClipPreviewPopover>());
        EXPECT_FALSE(rig.model.previewItem());
    }
}

TEST(ClipPreview, IsSizedAndSetByItsContent) {
    for (const auto& [item, size] : {std::pair{imageItem(1000, 500), QSize(500, 294)},
                                     {imageItem(400, 4000), {320, 464}},
                                     {imageItem(4000, 100), {520, 140}},
                                     {imageItem(10, 0), {320, 140}},
                                     {textItem(repeated("é", 120)), {320, 120}},
                                     {textItem(repeated("é", 121)), {380, 200}},
                                     {textItem("\n\n"), {380, 200}},
                                     {textItem(repeated("é", 601)), {420, 280}},
                                     {textItem(repeated("\n", 12)), {420, 280}}}) {
        EXPECT_EQ(ClipPreviewPopover::preferredSize(item, 900), size) << size.width() << "x" << size.height();
    }
    EXPECT_EQ(ClipPreviewPopover::preferredSize(imageItem(400, 4000), 600), QSize(320, 344));
    EXPECT_EQ(ClipPreviewPopover::sizeSummary(textItem("👩‍🚀")), "1 character");
    EXPECT_TRUE(ClipPreviewPopover::looksLikeCode("a = 1; b = 2;"));
    EXPECT_TRUE(ClipPreviewPopover::looksLikeCode("[1]"));
    EXPECT_FALSE(ClipPreviewPopover::looksLikeCode(" {" + repeated("a", 400) + ";;;;"));
}

TEST(ClipPreview, KeepsTheSourceNameWholeWhereRoomIsShort) {
    ClipboardItem item = textItem(repeated("x", 50));
    item.sourceApplication = {"org.example.Writer", "LibreOffice Writer"};
    ClipPreviewPopover popover(item);
    popover.layout()->activate();
    const auto labels = popover.findChildren<QLabel*>();
    const auto name = std::ranges::find(labels, "LibreOffice Writer", &QLabel::text);
    ASSERT_NE(name, labels.end());
    EXPECT_GE((*name)->width(), (*name)->sizeHint().width());
}

}  // namespace
}  // namespace vorrel
