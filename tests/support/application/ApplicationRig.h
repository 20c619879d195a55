#pragma once

#include <nlohmann/json.hpp>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/Waiting.h"
#include "tests/support/desktop/Desktop.h"
#include "tests/support/desktop/Keyboard.h"

namespace vorrel {

/// The built program on a private desktop, seen from outside: through its windows, its log and its files. Every
/// operation returns when its effect can be seen, and throws std::runtime_error if that never happens.
class ApplicationRig {
public:
    /// Starts only the desktop. The preferences are those of a user who has been through the guide; without a tray
    /// they also hide the icon, whose absence would open the launcher.
    explicit ApplicationRig(const DesktopOptions& options = {.tray = false});

    /// For the next start.
    void setPreference(const std::string& key, nlohmann::json value) const;
    /// What is saved at this moment.
    nlohmann::json preferences() const;

    /// Returns when the history is restored, capture runs and the shortcuts work.
    void start(const CommandLine& arguments = {}, std::vector<std::string> environment = {});
    /// The same without waiting.
    void launch(const CommandLine& arguments = {}, std::vector<std::string> environment = {});
    /// The exit status; none if it hangs.
    std::optional<int> quit(int signal = SIGTERM);
    bool wasStarted() const { return program_.has_value(); }
    ChildProcess& program() { return program_.value(); }

    /// How often this run's log, debug lines included, has `text`.
    std::size_t logged(std::string_view text) const;
    /// Runs `action`, and waits until `text` is logged once more.
    void awaitLog(const std::string& text, const std::function<void()>& action) const;

    static Path database();
    /// The first column of each row.
    static std::vector<std::string> query(const std::string& statement);
    /// Newest first.
    static std::vector<std::string> storedTexts();
    /// Runs `copy`, and waits until a new clip is stored.
    static void capture(const std::function<void()>& copy);

    /// The visible window with exactly this title.
    std::optional<WindowHandle> windowTitled(const std::string& title) const;
    /// Waits until that window has the focus.
    WindowHandle awaitActive(const std::string& title) const;
    /// With the left button, at a point of the window's content.
    void click(WindowHandle window, int x, int y, int times = 1) const;
    /// With its shortcut, once no launcher is open.
    WindowHandle openLauncher() const;
    /// Clicks our icon in the tray with this button, once the panel has put the icon where the click goes.
    void clickTrayIcon(const std::string& button = "1") const;
    /// Holds a key down in the window that `keyboard` watches until it has come there at least `presses` times, its
    /// repeats counted, and returns how often it came. Nothing else is asked meanwhile: while a key repeats, the
    /// program and a screen reader beside it may be slow to answer on a loaded machine.
    std::size_t holdKey(const std::string& key, std::size_t presses) const;
    /// Opens the launcher, types `search` and presses Enter; returns when the paste keystroke has been sent.
    void recall(const std::string& search = "") const;

    /// An editor, once it has read `file`; its window shows before that.
    void edit(const Path& file);
    /// Waits until the editor in front has changes to `file`, and saves them.
    Bytes saveChanges(const Path& file) const;

    static constexpr const char* launcherTitle = "Vorrel";

    /// What the next start runs.
    Path executable = VORREL_PROGRAM;
    Desktop desktop;
    Keyboard keyboard;

private:
    std::optional<ChildProcess> program_;
};

}  // namespace vorrel
