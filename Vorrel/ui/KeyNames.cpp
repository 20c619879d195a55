#include "Vorrel/ui/KeyNames.h"

#include <QKeySequence>

#include <array>

namespace vorrel::KeyNames {

std::string key(Qt::Key key) {
    switch (key) {
    case Qt::Key_Return: return "Enter";
    case Qt::Key_Escape: return "Escape";
    case Qt::Key_Delete: return "Delete";
    case Qt::Key_PageUp: return "Page Up";
    case Qt::Key_PageDown: return "Page Down";
    default: return QKeySequence(key).toString(QKeySequence::PortableText).toStdString();
    }
}

std::string shortcut(Qt::KeyboardModifiers modifiers, std::string_view keyName) {
    static constexpr std::array<std::pair<Qt::KeyboardModifier, std::string_view>, 4> names{{
        {Qt::MetaModifier, "Super+"},
        {Qt::ControlModifier, "Ctrl+"},
        {Qt::AltModifier, "Alt+"},
        {Qt::ShiftModifier, "Shift+"},
    }};
    std::string text;
    for (const auto& [modifier, name] : names) {
        if (modifiers.testFlag(modifier)) text += name;
    }
    return text.append(keyName);
}

std::string shortcut(QKeyCombination combination) {
    return shortcut(combination.keyboardModifiers(), key(combination.key()));
}

}  // namespace vorrel::KeyNames
