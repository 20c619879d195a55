#include "Vorrel/launcher/views/ClipActionCommands.h"

#include "Vorrel/launcher/model/LauncherViewModel.h"
#include "Vorrel/support/QtText.h"
#include "Vorrel/ui/KeyNames.h"

namespace vorrel {
namespace {

using Model = LauncherViewModel;

/// Makes the commands for one clip.
struct Commands {
    Model& model;
    Clip clip;

    ClipActionCommand make(const QString& title, std::function<void(Model&)> operation,
                           std::optional<QKeyCombination> key = {}) const {
        return {title,
                [&viewModel = model, id = clip->id, operation = std::move(operation)] {
                    viewModel.selectItem(id);
                    if (viewModel.selectedItemID() == id) operation(viewModel);
                },
                key};
    }

    ClipActionCommand paste() const { return make("Paste", &Model::pasteSelected, Qt::Key_Return); }
    ClipActionCommand safePaste() const { return make("Safe Paste", &Model::safePasteSelection); }
    ClipActionCommand addToStack() const {
        return make("Add to Paste Stack", &Model::addSelectionToStack, QKeyCombination(KeyNames::command, Qt::Key_S));
    }
    ClipActionCommand addToContextPack() const {
        return make("Add to Context Pack", &Model::addSelectionToContextPack,
                    QKeyCombination(KeyNames::command | Qt::ShiftModifier, Qt::Key_S));
    }
    ClipActionCommand togglePin() const {
        return make(clip->isPinned ? "Remove from Keepers" : "Add to Keepers", &Model::togglePinSelected,
                    QKeyCombination(KeyNames::command, Qt::Key_P));
    }
    ClipActionCommand move(const QString& title, MoveDirection direction, Qt::Key key) const {
        return make(
            title, [direction](Model& viewModel) { viewModel.moveKeeper(direction); },
            QKeyCombination(KeyNames::alternate, key));
    }
    ClipActionCommand remove() const {
        ClipActionCommand command = make("Delete", &Model::deleteSelected, Qt::Key_Backspace);
        command.role = ClipActionCommand::Role::destructive;
        return command;
    }

    ui::MenuEntries pasting() const {
        if (!isTextKind(clip->kind)) return {paste()};
        return {paste(), safePaste()};
    }

    ui::MenuEntries transforms() const {
        ui::MenuEntries entries;
        for (const ClipTransform transform : availableTransforms(clip->plainText)) {
            entries.push_back(make(toQString(title(transform)),
                                   [transform](Model& viewModel) { viewModel.pasteSelectedTransformed(transform); }));
        }
        return entries;
    }

    ui::MenuEntries framing() const {
        if (clip->kind != ClipboardItemKind::image) return {};
        return {make("Add Backdrop", &Model::plateSelectedImage)};
    }

    ui::MenuEntries keeping() const {
        if (!clip->isPinned) return {togglePin()};
        return {togglePin(), make("Edit Keeper…", &Model::presentKeeperEditor),
                move("Move Keeper Up", MoveDirection::up, Qt::Key_Up),
                move("Move Keeper Down", MoveDirection::down, Qt::Key_Down)};
    }
};

}  // namespace

std::vector<ClipActionCommand> actionCommands(LauncherViewModel& viewModel, const Clip& clip) {
    const Commands commands{viewModel, clip};
    return ui::sections({commands.pasting(),
                         {commands.addToStack(), commands.addToContextPack()},
                         commands.transforms(),
                         commands.framing(),
                         commands.keeping(),
                         {commands.remove()}});
}

std::vector<ClipActionCommand> accessibilityCommands(LauncherViewModel& viewModel, const Clip& clip) {
    const Commands commands{viewModel, clip};
    return ui::sections(
        {commands.pasting(),
         {commands.addToContextPack(), commands.addToStack(), commands.togglePin(), commands.remove()}});
}

}  // namespace vorrel
