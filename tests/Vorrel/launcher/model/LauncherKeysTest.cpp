#include "Vorrel/launcher/model/LauncherKeys.h"

#include <gmock/gmock.h>

#include "base/Strings.h"
#include "tests/Vorrel/launcher/fixture/LauncherRig.h"

namespace vorrel {
namespace {

using Model = LauncherViewModel;
using Command = std::function<void(Model&)>;

/// A launcher on which every command shows: nine Keepers with the second selected, a filter set, a deletion to undo,
/// and a stack and a pack whose selected entries can move both ways.
struct BusyLauncher : LauncherRig {
    explicit BusyLauncher(const Command& prepare = {}) {
        open(numberedTexts(10), true);
        model.toggleScope();
        model.toggleKind(ClipboardItemKind::text);
        model.deleteSelected();
        settle();
        model.selectNext();
        for (std::size_t index = 4; index < 8; ++index) {
            stack.add(model.visibleItems()[index]);
            pack.add(model.visibleItems()[index]);
        }
        stack.completeDelivery(stack.beginNextDelivery()->id);
        if (prepare) prepare(model);
        model.selectStackEntry(stack.snapshot().entries[2].id);
        model.selectContextPackEntry(pack.snapshot().entries[1].id());
    }

    bool press(QKeyCombination keys, LauncherFocus focus = LauncherFocus::searchField, bool isRepeat = false) {
        return handleLauncherKey(model, {QEvent::KeyPress, keys.key(), keys.keyboardModifiers(), {}, isRepeat}, focus);
    }

    /// All that a user could tell apart. Requests count by their first line, as the pack's Markdown holds dates.
    std::string outcome() {
        settle();
        Texts facts = listed();
        facts.insert(facts.end(), announcements.begin(), announcements.end());
        for (const std::string& request : requests) facts.emplace_back(split(request, '\n').front());
        for (const auto& entry : stack.snapshot().entries) {
            facts.push_back(entry.item->plainText + (entry.id == model.selectedPasteStackEntryID() ? "*" : ""));
        }
        for (const auto& entry : pack.snapshot().entries) {
            facts.push_back("pack " + entry.item->plainText +
                            (entry.id() == model.selectedContextPackEntryID() ? "*" : ""));
        }
        for (const bool flag : {model.previewItem() != nullptr, model.isActionMenuPresented(),
                                model.isPasteStackPresented(), model.isContextPackPresented()}) {
            facts.emplace_back(flag ? "open" : "closed");
        }
        facts.push_back(selected() + " of " + std::to_string(stored().size()));
        return join(facts, "; ");
    }
};

struct Row {
    QKeyCombination keys;
    /// None for a key that goes on to the focused control.
    Command command;
    LauncherFocus focus = LauncherFocus::searchField;
};

template <typename Argument>
Command with(void (Model::*command)(Argument), Argument argument) {
    return [=](Model& model) { (model.*command)(argument); };
}

void expectTable(const Command& prepare, const std::vector<Row>& rows) {
    BusyLauncher untouched(prepare);
    const std::string before = untouched.outcome();
    for (const Row& row : rows) {
        SCOPED_TRACE(QKeySequence(row.keys).toString().toStdString());
        if (!row.command) {
            EXPECT_FALSE(untouched.press(row.keys, row.focus));
            EXPECT_EQ(untouched.outcome(), before);
            continue;
        }
        BusyLauncher byKey(prepare);
        BusyLauncher byCommand(prepare);
        EXPECT_TRUE(byKey.press(row.keys, row.focus));
        row.command(byCommand.model);
        EXPECT_EQ(byKey.outcome(), byCommand.outcome());
        EXPECT_NE(byKey.outcome(), before);
    }
}

using namespace Qt;

TEST(LauncherKeys, InTheList) {
    expectTable({}, {
                        {Key_Return, &Model::pasteSelected},
                        {KeypadModifier | Key_Enter, &Model::pasteSelected},
                        {ALT | Key_Return, &Model::pasteSelected},
                        {SHIFT | Key_Return, &Model::pastePlainTextSelected},
                        {CTRL | SHIFT | Key_Return, &Model::copySelected},
                        {Key_Escape, &Model::closePanel},
                        {Key_Tab, &Model::toggleScope},
                        {SHIFT | Key_Backtab, &Model::toggleScope},
                        {Key_Space, &Model::togglePreview},
                        {CTRL | Key_Up, &Model::selectPrevious},
                        {Key_Down, &Model::selectNext},
                        {ALT | Key_Up, with(&Model::moveKeeper, MoveDirection::up)},
                        {ALT | Key_Down, with(&Model::moveKeeper, MoveDirection::down)},
                        {ALT | Key_Backspace, &Model::clearFilters},
                        {Key_Backspace, &Model::deleteSelected},
                        {CTRL | Key_Delete, &Model::deleteSelected},
                        {CTRL | Key_K, &Model::toggleActionMenu},
                        {CTRL | Key_P, &Model::togglePinSelected},
                        {CTRL | Key_Z, &Model::undoDelete},
                        {CTRL | Key_S, &Model::addSelectionToStack},
                        {CTRL | SHIFT | Key_S, &Model::addSelectionToContextPack},
                        {ALT | Key_F, &Model::focusFilters},
                        {Key_K},
                        {Key_P},
                        {Key_Z},
                        {SHIFT | Key_S},
                        {Key_1},
                        {CTRL | Key_0},
                        {CTRL | Key_F},
                        {CTRL | Key_R},
                        {CTRL | Key_V},
                    });
}

TEST(LauncherKeys, DigitsPasteTheFirstNineClips) {
    std::vector<Row> rows;
    for (int number = 1; number <= 9; ++number)
        rows.push_back({CTRL | Key(Key_0 + number), with(&Model::quickPaste, number)});
    expectTable({}, rows);
}

TEST(LauncherKeys, InThePasteStack) {
    constexpr auto button = LauncherFocus::button;
    expectTable(&Model::togglePasteStackPanel,
                {
                    {Key_Return, &Model::pasteNextFromStack, LauncherFocus::drawerButton},
                    {Key_Return, {}, button},
                    {Key_Return, {}, LauncherFocus::menuButton},
                    {Key_Space, {}, LauncherFocus::drawerButton},
                    {Key_Down, with(&Model::moveStackSelection, 1), button},
                    {Key_Down, with(&Model::moveStackSelection, 1), LauncherFocus::menuButton},
                    {Key_Space, {}, button},
                    {CTRL | Key_R, &Model::restartStack},
                    {CTRL | Key_Return, &Model::pasteNextFromStack},
                    {Key_Backspace, &Model::removeSelectedStackEntry},
                    {Key_Delete, &Model::removeSelectedStackEntry},
                    {Key_Escape, &Model::togglePasteStackPanel},
                    {Key_Up, with(&Model::moveStackSelection, -1)},
                    {Key_Down, with(&Model::moveStackSelection, 1)},
                    {ALT | Key_Up, with(&Model::moveStackEntry, MoveDirection::up)},
                    {ALT | Key_Down, with(&Model::moveStackEntry, MoveDirection::down)},
                    {Key_R},
                    {Key_Tab},
                    {Key_Space},
                    {CTRL | Key_K},
                    {CTRL | Key_1},
                });
}

TEST(LauncherKeys, InTheContextPack) {
    constexpr auto instruction = LauncherFocus::textField;
    expectTable(&Model::toggleContextPackPanel,
                {
                    {CTRL | Key_Return, &Model::copyContextPack},
                    {Key_Return, &Model::safePasteContextPack, instruction},
                    {Key_Return, &Model::safePasteContextPack, LauncherFocus::drawerButton},
                    {Key_Return, {}, LauncherFocus::button},
                    {Key_Space, {}, LauncherFocus::button},
                    {Key_Down, with(&Model::moveContextPackSelection, 1), LauncherFocus::button},
                    {Key_Backspace, &Model::removeSelectedContextPackEntry},
                    {Key_Delete, &Model::removeSelectedContextPackEntry},
                    {Key_Escape, &Model::toggleContextPackPanel, instruction},
                    {ALT | Key_Up, with(&Model::moveContextPackEntry, MoveDirection::up)},
                    {ALT | Key_Down, with(&Model::moveContextPackEntry, MoveDirection::down)},
                    {Key_Up, with(&Model::moveContextPackSelection, -1)},
                    {Key_Down, with(&Model::moveContextPackSelection, 1), instruction},
                    {Key_Tab},
                    {CTRL | Key_S},
                    {Key_Backspace, {}, instruction},
                    {ALT | Key_Backspace, {}, instruction},
                    {Key_Delete, {}, instruction},
                });
}

TEST(LauncherKeys, TheFocusedControlGetsTheKeysThatOperateIt) {
    constexpr auto button = LauncherFocus::button;
    constexpr auto menuButton = LauncherFocus::menuButton;
    const Command type = with(&Model::setQuery, std::string("clip"));
    expectTable(type, {
                          {Key_Space},
                          {Key_Backspace},
                          {Key_Delete},
                          {CTRL | Key_Backspace},
                          {CTRL | Key_Delete},
                          {CTRL | Key_Space, &Model::togglePreview},
                          {ALT | Key_Backspace, &Model::clearFilters},
                          {Key_Space, {}, button},
                          {Key_Return, {}, button},
                          {Key_Down, &Model::selectNext, button},
                          {Key_Down, {}, menuButton},
                          {Key_Tab, {}, button},
                          {CTRL | Key_Return, &Model::copySelected, button},
                          {Key_Escape, &Model::closePanel, button},
                      });
}

TEST(LauncherKeys, ARepeatingKeyOnlyEverMoves) {
    for (const Command& prepare :
         {Command(), Command(&Model::togglePasteStackPanel), Command(&Model::toggleContextPackPanel)}) {
        BusyLauncher launcher(prepare);
        const std::string before = launcher.outcome();
        for (const QKeyCombination keys :
             std::initializer_list<QKeyCombination>{Key_Backspace, Key_Delete, Key_Return, Key_Escape, CTRL | Key_S}) {
            launcher.press(keys, LauncherFocus::searchField, true);
        }
        EXPECT_EQ(launcher.outcome(), before);
        launcher.press(prepare ? ALT | Key_Down : Key_Down, LauncherFocus::searchField, true);
        EXPECT_NE(launcher.outcome(), before);
    }
}

TEST(LauncherKeys, EscapeClosesOneThingAtATimeAndThePopoversExcludeEachOther) {
    BusyLauncher launcher;
    launcher.press(CTRL | Key_K);
    launcher.press(Key_Space);
    launcher.press(Key_Space);
    EXPECT_TRUE(launcher.model.previewItem() && !launcher.model.isActionMenuPresented());
    launcher.press(CTRL | Key_K);
    EXPECT_TRUE(!launcher.model.previewItem() && launcher.model.isActionMenuPresented());
    launcher.press(Key_Escape);
    EXPECT_TRUE(launcher.model.isVisible() && !launcher.model.isActionMenuPresented());
    launcher.press(Key_Escape);
    EXPECT_FALSE(launcher.model.isVisible());
}

TEST(LauncherKeys, ALayoutWithoutLatinLettersGoesByPosition) {
    BusyLauncher launcher;
    constexpr quint32 positionOfK = 45;
    const auto press = [&](int key) {
        return handleLauncherKey(launcher.model, {QEvent::KeyPress, key, ControlModifier, positionOfK, 0, 0},
                                 LauncherFocus::other);
    };
    EXPECT_FALSE(press(Key_T)) << "a Latin layout goes by its letters";
    EXPECT_TRUE(press(U'Л'));
    EXPECT_TRUE(launcher.model.isActionMenuPresented());
}

}  // namespace
}  // namespace vorrel
