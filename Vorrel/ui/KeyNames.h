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
/// Where capture is paused and resumed, and the command center opens.
inline const std::string theStatusItem = "the tray icon";
/// What lets Vorrel press the paste keys for the user. There is no permission to grant or reset: the X server offers
/// the extension or it doesn't.
inline const std::string pastePermission = "the XTest extension";
inline const std::string PastePermission = "The XTest extension";
/// Whether one-key paste waits for the user's leave. It doesn't: the desktop lets programs press keys or it doesn't.
inline const std::string pastePermissionTerms =
    "Nothing to allow: it works wherever the desktop lets Vorrel press keys.";
/// What keeps a synthetic paste out: another program, such as a password prompt, holds the keyboard.
inline const std::string SecureInput = "Another program holding the keyboard";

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
