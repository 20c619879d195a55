#pragma once

#include <list>

#include "platform/x11/WindowHandle.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryHome.h"

namespace vorrel {

struct DesktopOptions {
    /// Openbox.
    bool windowManager = true;
    /// Tint2, as a panel along the bottom edge. It needs the window manager.
    bool tray = true;
    int width = 1280;
    int height = 800;
};

/// A private X server with a throw-away home, which this process and its children use for as long as it lives. Make it
/// before anything that connects or starts threads. Every operation returns when its effect can be seen, and throws
/// std::runtime_error if that never happens.
class Desktop {
public:
    explicit Desktop(const DesktopOptions& options = {});

    const Path& home() const { return home_.path(); }

    /// Starts a program that ends with the desktop.
    ChildProcess& start(const CommandLine& commandLine);

    /// Starts a program and makes its first window, of this class, the active one.
    WindowHandle open(const CommandLine& commandLine, const std::string& windowClass);
    /// Mousepad on a file, which needn't exist. Ctrl+S saves to it.
    WindowHandle openEditor(const Path& file);
    /// An xterm that runs a shell command.
    WindowHandle openTerminal(const std::string& command);

    /// The visible windows whose class matches a regular expression.
    std::vector<WindowHandle> windowsOfClass(const std::string& pattern) const;
    std::optional<WindowHandle> activeWindow() const;
    /// Without a window manager this only moves the input focus.
    void activate(WindowHandle window) const;

    /// Runs xdotool with these arguments and returns what it prints.
    std::string xdotool(CommandLine arguments) const;
    /// Presses and releases keys, as in "ctrl+a ctrl+c".
    void press(std::string_view keys) const;
    void type(const std::string& text) const;

    /// Copies with xclip, which has no window and answers any target with these bytes.
    ChildProcess& copy(ByteView bytes, const std::string& target = "UTF8_STRING");
    /// Pastes with xclip; nothing if the owner refuses or there is none.
    std::optional<Bytes> paste(const std::string& target = "UTF8_STRING") const;
    std::vector<std::string> clipboardTargets() const;

    /// Ends the X server under its clients, as logging out does.
    void killServer() { server_.reset(); }

    /// The panel and its tray, as `DesktopOptions::tray` has them, for a desktop whose panel comes after the programs.
    void startTray();

private:
    void startWindowManager();

    TemporaryHome home_;
    ScopedEnvironment environment_;
    bool hasWindowManager_;
    std::optional<ChildProcess> server_;
    std::list<ChildProcess> programs_;
};

}  // namespace vorrel
