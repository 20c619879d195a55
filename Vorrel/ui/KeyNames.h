#pragma once

#include <Qt>

#include <string>
#include <string_view>

/// How keys and the platform are spelled for people. Every text that names one is put together from here.
namespace vorrel::KeyNames {

/// The modifiers of our own windows' shortcuts: most take the first; the second stands alone where a combination of the
/// two would be taken by the window manager.
inline constexpr Qt::KeyboardModifier command = Qt::ControlModifier;
inline constexpr Qt::KeyboardModifier alternate = Qt::AltModifier;

inline const std::string thisComputer = "this computer";
inline const std::string theSystem = "the system";
inline const std::string TheSystem = "The system";

/// "Enter", "Backspace", "Space", "Up", "F5", "K".
std::string key(Qt::Key key);

/// The modifiers in the order Super (Qt's Meta), Ctrl, Alt, Shift, then `keyName`: "Super+Shift+C".
std::string shortcut(Qt::KeyboardModifiers modifiers, std::string_view keyName);
std::string shortcut(QKeyCombination combination);

/// A shortcut of our own windows: "Ctrl+P".
inline std::string commandShortcut(std::string_view keyName) {
    return shortcut(command, keyName);
}

}  // namespace vorrel::KeyNames
