#include "tests/support/application/ApplicationRig.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>

#include "VerazAda/store/SQLiteClipboardStore.h"
#include "base/Handle.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "platform/system/Places.h"

namespace vorrel {
namespace {

Path preferencesFile() {
    return places::configHome() / "Vorrel/preferences.json";
}

std::string numberOf(WindowHandle window) {
    return std::to_string(static_cast<std::uint32_t>(window));
}

/// The title's folder can't be relied on: Mousepad shortens it for everyone but root.
void awaitEditorOf(const Path& file, bool hasChanges) {
    waitOrThrow("the editor of " + file.string(), [&] {
        const Bytes title = outputOf({"xdotool", "getactivewindow", "getwindowname"}).value_or("");
        return title.ends_with(file.filename().string() + " - Mousepad\n") && title.starts_with('*') == hasChanges;
    });
}

std::optional<WindowHandle> activeWindowTitled(const Desktop& desktop, const std::string& title) {
    const auto window = desktop.activeWindow();
    if (window && outputOf({"xdotool", "getwindowname", numberOf(*window)}) == title + "\n") return window;
    return std::nullopt;
}

}  // namespace

ApplicationRig::ApplicationRig(const DesktopOptions& options) : desktop(options) {
    createPrivateDirectories(preferencesFile().parent_path());
    const nlohmann::json usual{{"onboardingCompleted", true}, {"menuBarIconHidden", !options.tray}};
    writeFileAtomically(preferencesFile(), usual.dump());
}

void ApplicationRig::setPreference(const std::string& key, nlohmann::json value) const {
    nlohmann::json all = preferences();
    all[key] = std::move(value);
    writeFileAtomically(preferencesFile(), all.dump());
}

nlohmann::json ApplicationRig::preferences() const {
    return nlohmann::json::parse(readFile(preferencesFile()));
}

void ApplicationRig::launch(const CommandLine& arguments, std::vector<std::string> environment) {
    CommandLine commandLine{executable};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    environment.insert(environment.begin(), {"QT_LOGGING_RULES=app.vorrel.*=true", "QT_FORCE_STDERR_LOGGING=1"});
    program_.emplace(commandLine, environment);
}

void ApplicationRig::start(const CommandLine& arguments, std::vector<std::string> environment) {
    launch(arguments, std::move(environment));
    // The first line comes from the main loop, which begins after the shortcuts are registered.
    const auto isReady = [&] { return logged("Restored ") && logged("Capture is running."); };
    if (!waitUntil([&] { return isReady() || !program_->isRunning(); }) || !isReady()) {
        throw std::runtime_error("Vorrel did not start: " + program_->errors());
    }
}

std::optional<int> ApplicationRig::quit(int signal) {
    program().signal(signal);
    return program().wait();
}

std::size_t ApplicationRig::logged(std::string_view text) const {
    const Bytes log = program_.value().errors();
    std::size_t count = 0;
    for (std::size_t at = log.find(text); at != Bytes::npos; at = log.find(text, at + 1)) ++count;
    return count;
}

void ApplicationRig::awaitLog(const std::string& text, const std::function<void()>& action) const {
    const std::size_t before = logged(text);
    action();
    waitOrThrow("the log to say: " + text, [&] { return logged(text) > before; });
}

Path ApplicationRig::database() {
    return SQLiteClipboardStore::defaultDatabaseURL();
}

std::vector<std::string> ApplicationRig::query(const std::string& statement) {
    sqlite3* opened = nullptr;
    sqlite3_open_v2(database().c_str(), &opened, SQLITE_OPEN_READWRITE, nullptr);
    const Handle<sqlite3, sqlite3_close> connection(opened);
    sqlite3_busy_timeout(opened, 30'000);

    std::vector<std::string> rows;
    const auto addRow = [](void* list, int, char** columns, char**) {
        static_cast<decltype(rows)*>(list)->emplace_back(columns[0] ? columns[0] : "");
        return 0;
    };
    if (sqlite3_exec(opened, statement.c_str(), addRow, &rows, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(opened));
    }
    return rows;
}

std::vector<std::string> ApplicationRig::storedTexts() {
    return query("SELECT plain_text FROM clips ORDER BY created_at DESC");
}

void ApplicationRig::capture(const std::function<void()>& copy) {
    const auto newest = [] { return query("SELECT MAX(created_at) FROM clips"); };
    const auto before = newest();
    copy();
    waitOrThrow("a clip to be stored", [&] { return newest() != before; });
}

std::optional<WindowHandle> ApplicationRig::windowTitled(const std::string& title) const {
    const auto found = outputOf({"xdotool", "search", "--onlyvisible", "--limit", "1", "--name", "^" + title + "$"});
    const auto number = parseInteger<std::uint32_t>(strip(found.value_or("")));
    return number ? std::optional(WindowHandle(*number)) : std::nullopt;
}

WindowHandle ApplicationRig::awaitActive(const std::string& title) const {
    std::optional<WindowHandle> window;
    waitOrThrow("the window " + title, [&] { return (window = activeWindowTitled(desktop, title)).has_value(); });
    return *window;
}

void ApplicationRig::click(WindowHandle window, int x, int y, int times) const {
    desktop.xdotool({"mousemove", "--window", numberOf(window), std::to_string(x), std::to_string(y), "click",
                     "--repeat", std::to_string(times), "--delay", "1", "1"});
}

WindowHandle ApplicationRig::openLauncher() const {
    // The shortcut closes a launcher that is still open, and the one in sight would pass for the new one. The program
    // reads the shortcut apart from the keys of its windows, so the Escape that closes it may yet be on its way.
    waitOrThrow("the launcher to close", [&] { return !windowTitled(launcherTitle); });
    keyboard.tap({"Super", "Shift", "C"});
    return awaitActive(launcherTitle);
}

void ApplicationRig::clickTrayIcon(const std::string& button) const {
    // The middle of the first icon in the panel that the desktop's tray option makes, on a screen of the usual size.
    constexpr int x = 1268;
    constexpr int y = 784;
    // Its window shows as the panel takes it, which may lay it out after that.
    const auto covers = [&](WindowHandle window) {
        const Bytes found = outputOf({"xdotool", "getwindowgeometry", "--shell", numberOf(window)}).value_or("");
        std::map<std::string, int, std::less<>> geometry;
        for (const std::string_view line : split(strip(found), '\n')) {
            const auto equals = line.find('=');
            if (equals == std::string_view::npos) continue;
            geometry[std::string(line.substr(0, equals))] = parseInteger<int>(line.substr(equals + 1)).value_or(-1);
        }
        return geometry.contains("HEIGHT") && x >= geometry["X"] && x < geometry["X"] + geometry["WIDTH"] &&
               y >= geometry["Y"] && y < geometry["Y"] + geometry["HEIGHT"];
    };
    waitOrThrow("our icon in the tray", [&] { return std::ranges::any_of(desktop.windowsOfClass("Vorrel"), covers); });
    desktop.xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", button});
}

std::size_t ApplicationRig::holdKey(const std::string& key, std::size_t presses) const {
    keyboard.takePresses();
    desktop.xdotool({"keydown", key});
    std::size_t count = 0;
    waitOrThrow(key + " to repeat", [&] { return (count += keyboard.takePresses().size()) >= presses; });
    desktop.xdotool({"keyup", key});
    return count + keyboard.takePresses().size();
}

void ApplicationRig::edit(const Path& file) {
    desktop.openEditor(file);
    awaitEditorOf(file, false);
}

Bytes ApplicationRig::saveChanges(const Path& file) const {
    awaitEditorOf(file, true);
    desktop.press("ctrl+s");
    awaitEditorOf(file, false);
    return readFile(file);
}

void ApplicationRig::recall(const std::string& search) const {
    openLauncher();
    if (!search.empty()) desktop.type(search);
    awaitLog("Posted one deferred paste keystroke.", [&] { desktop.press("Return"); });
}

}  // namespace vorrel
