#include "Vorrel/launcher/model/LauncherKeys.h"

#include <linux/input-event-codes.h>

#include <span>

#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/ui/EnterKey.h"
#include "base/Ranges.h"

namespace vorrel {
namespace {

using Model = LauncherViewModel;

/// The first row of a table that matches decides. Modifiers beyond those of the row may be held too.
struct Binding {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    void (*command)(Model&);
};

template <auto command, auto... arguments>
void call(Model& model) {
    (model.*command)(arguments...);
}

constexpr Qt::KeyboardModifiers any = Qt::NoModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers alt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;

constexpr Binding listKeys[] = {
    {Qt::Key_Return, ctrl, call<&Model::copySelected>},
    {Qt::Key_Return, shift, call<&Model::pastePlainTextSelected>},
    {Qt::Key_Return, any, call<&Model::pasteSelected>},
    {Qt::Key_Escape, any, call<&Model::handleEscape>},
    {Qt::Key_Tab, any, call<&Model::toggleScope>},
    {Qt::Key_Space, any, call<&Model::togglePreview>},
    {Qt::Key_Up, alt, call<&Model::moveKeeper, MoveDirection::up>},
    {Qt::Key_Up, any, call<&Model::selectPrevious>},
    {Qt::Key_Down, alt, call<&Model::moveKeeper, MoveDirection::down>},
    {Qt::Key_Down, any, call<&Model::selectNext>},
    {Qt::Key_Backspace, alt, call<&Model::clearFilters>},
    {Qt::Key_Backspace, any, call<&Model::deleteSelected>},
    {Qt::Key_Delete, any, call<&Model::deleteSelected>},
    {Qt::Key_K, ctrl, call<&Model::toggleActionMenu>},
    {Qt::Key_P, ctrl, call<&Model::togglePinSelected>},
    {Qt::Key_Z, ctrl, call<&Model::undoDelete>},
    {Qt::Key_S, ctrl | shift, call<&Model::addSelectionToContextPack>},
    {Qt::Key_S, ctrl, call<&Model::addSelectionToStack>},
    {Qt::Key_F, alt, call<&Model::focusFilters>},
    {Qt::Key_1, ctrl, call<&Model::quickPaste, 1>},
    {Qt::Key_2, ctrl, call<&Model::quickPaste, 2>},
    {Qt::Key_3, ctrl, call<&Model::quickPaste, 3>},
    {Qt::Key_4, ctrl, call<&Model::quickPaste, 4>},
    {Qt::Key_5, ctrl, call<&Model::quickPaste, 5>},
    {Qt::Key_6, ctrl, call<&Model::quickPaste, 6>},
    {Qt::Key_7, ctrl, call<&Model::quickPaste, 7>},
    {Qt::Key_8, ctrl, call<&Model::quickPaste, 8>},
    {Qt::Key_9, ctrl, call<&Model::quickPaste, 9>},
};

constexpr Binding pasteStackKeys[] = {
    {Qt::Key_R, ctrl, call<&Model::restartStack>},
    {Qt::Key_Return, any, call<&Model::pasteNextFromStack>},
    {Qt::Key_Backspace, any, call<&Model::removeSelectedStackEntry>},
    {Qt::Key_Delete, any, call<&Model::removeSelectedStackEntry>},
    {Qt::Key_Escape, any, call<&Model::handleEscape>},
    {Qt::Key_Up, alt, call<&Model::moveStackEntry, MoveDirection::up>},
    {Qt::Key_Up, any, call<&Model::moveStackSelection, -1>},
    {Qt::Key_Down, alt, call<&Model::moveStackEntry, MoveDirection::down>},
    {Qt::Key_Down, any, call<&Model::moveStackSelection, +1>},
};

constexpr Binding contextPackKeys[] = {
    {Qt::Key_Return, ctrl, call<&Model::copyContextPack>},
    {Qt::Key_Return, any, call<&Model::safePasteContextPack>},
    {Qt::Key_Backspace, any, call<&Model::removeSelectedContextPackEntry>},
    {Qt::Key_Delete, any, call<&Model::removeSelectedContextPackEntry>},
    {Qt::Key_Escape, any, call<&Model::handleEscape>},
    {Qt::Key_Up, alt, call<&Model::moveContextPackEntry, MoveDirection::up>},
    {Qt::Key_Up, any, call<&Model::moveContextPackSelection, -1>},
    {Qt::Key_Down, alt, call<&Model::moveContextPackEntry, MoveDirection::down>},
    {Qt::Key_Down, any, call<&Model::moveContextPackSelection, +1>},
};

std::span<const Binding> bindingsFor(const Model& model) {
    if (model.isContextPackPresented()) return contextPackKeys;
    if (model.isPasteStackPresented()) return pasteStackKeys;
    return listKeys;
}

/// The key as the tables know it. A layout without Latin letters has them where a US keyboard does.
int bindingKey(const QKeyEvent& press) {
    if (ui::isEnter(press)) return Qt::Key_Return;
    if (press.key() == Qt::Key_Backtab) return Qt::Key_Tab;
    if (press.key() <= Qt::Key_ydiaeresis || press.key() >= Qt::Key_Escape) return press.key();

    using Position = std::pair<quint32, Qt::Key>;
    static constexpr Position letters[] = {{KEY_F, Qt::Key_F}, {KEY_K, Qt::Key_K}, {KEY_P, Qt::Key_P},
                                           {KEY_R, Qt::Key_R}, {KEY_S, Qt::Key_S}, {KEY_Z, Qt::Key_Z}};
    constexpr quint32 x11KeyCodeOffset = 8;
    const Position* letter = findIn(letters, press.nativeScanCode() - x11KeyCodeOffset, &Position::first);
    return letter ? letter->second : press.key();
}

bool belongsToFocus(const Model& model, int key, Qt::KeyboardModifiers modifiers, LauncherFocus focus) {
    const bool edits = key == Qt::Key_Delete || (key == Qt::Key_Space && !(modifiers & ctrl)) ||
                       (key == Qt::Key_Backspace && !((modifiers & alt) && bindingsFor(model).data() == listKeys));
    switch (focus) {
    case LauncherFocus::searchField: return edits && !model.query().empty();
    case LauncherFocus::textField: return edits;
    case LauncherFocus::drawerButton:
    case LauncherFocus::button:
    case LauncherFocus::menuButton:
        if (modifiers & (ctrl | alt)) return false;
        // An open drawer's other keys act on the drawer wherever the focus is; Return on its own button too, where the
        // focus lands as it opens.
        if (bindingsFor(model).data() != listKeys)
            return key == Qt::Key_Space || (key == Qt::Key_Return && focus != LauncherFocus::drawerButton);
        // Down moves the selection unless it opens a menu, in place of taking the focus to the next button.
        return contains(std::array{Qt::Key_Space, Qt::Key_Return, Qt::Key_Tab}, key) ||
               (key == Qt::Key_Down && focus == LauncherFocus::menuButton);
    case LauncherFocus::other: break;
    }
    return false;
}

}  // namespace

bool handleLauncherKey(LauncherViewModel& viewModel, const QKeyEvent& press, LauncherFocus focus) {
    const int key = bindingKey(press);
    if (belongsToFocus(viewModel, key, press.modifiers(), focus)) return false;
    for (const Binding& binding : bindingsFor(viewModel)) {
        if (binding.key != key || (press.modifiers() & binding.modifiers) != binding.modifiers) continue;
        // A held key goes on moving, but deletes, pastes or closes only once; and not at all if it began as typing.
        if (!press.isAutoRepeat() || key == Qt::Key_Up || key == Qt::Key_Down) binding.command(viewModel);
        return true;
    }
    return false;
}

}  // namespace vorrel
