#include "tests/support/desktop/Desktop.h"

#include "base/Numbers.h"
#include "base/Ranges.h"
#include "base/Strings.h"
#include "platform/x11/Connection.h"
#include "tests/support/Waiting.h"

namespace vorrel {
namespace {

constexpr std::string_view trayConfiguration = R"(panel_items = TS
panel_size = 100% 32
panel_position = bottom center horizontal
systray_icon_size = 24
)";

std::vector<std::string> linesOf(const std::optional<Bytes>& text) {
    if (!text || strip(*text).empty()) return {};
    const auto lines = split(strip(*text), '\n');
    return {lines.begin(), lines.end()};
}

std::vector<WindowHandle> windowsIn(const std::optional<Bytes>& text) {
    std::vector<WindowHandle> windows;
    for (const std::string& line : linesOf(text)) windows.push_back(WindowHandle(*parseInteger<std::uint32_t>(line)));
    return windows;
}

}  // namespace

Desktop::Desktop(const DesktopOptions& options) : hasWindowManager_(options.windowManager) {
    const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
    server_.emplace(
        CommandLine{"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-dpi", "96", "-noreset", "-nolisten", "tcp"});
    waitOrThrow("Xvfb", [&] { return server_->output().ends_with('\n') || !server_->isRunning(); });
    if (!server_->isRunning()) throw std::runtime_error("Xvfb ended: " + server_->errors());

    environment_.set("DISPLAY", ":" + std::string(strip(server_->output())));
    environment_.set("QT_QPA_PLATFORM", "xcb");
    environment_.set("LC_ALL", "C.UTF-8");
    // Nothing may reach the session of whoever runs the tests, nor start a bus that would outlive them.
    environment_.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (home() / "no-bus").string());
    environment_.set("GSETTINGS_BACKEND", "memory");
    environment_.set("NO_AT_BRIDGE", "1");
    for (const char* name :
         {"WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "SESSION_MANAGER", "XDG_CURRENT_DESKTOP", "XDG_DATA_DIRS"}) {
        environment_.set(name, std::nullopt);
    }

    if (options.windowManager) startWindowManager();
    if (options.windowManager && options.tray) startTray();
}

void Desktop::startWindowManager() {
    start({"openbox", "--sm-disable"});
    // Openbox announces itself before it listens, and misses a request that comes in between. It is ready once it has
    // answered one.
    const x11::Connection x;
    const xcb_client_message_event_t request{.response_type = XCB_CLIENT_MESSAGE,
                                             .format = 32,
                                             .window = x.createWindow(),
                                             .type = x.atom("_NET_REQUEST_FRAME_EXTENTS")};
    waitOrThrow("Openbox", [&] {
        x.send(x.root(), request, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
        return x.property(request.window, "_NET_FRAME_EXTENTS").has_value();
    });
}

void Desktop::startTray() {
    writeFileAtomically(home() / "tint2rc", trayConfiguration);
    start({"tint2", "-c", home() / "tint2rc"});
    const x11::Connection x;
    waitOrThrow("the tray", [&] { return x.ownerOf("_NET_SYSTEM_TRAY_S0") != XCB_NONE; });
    // The panel reserves its strip after it takes the tray; until the window manager has taken the strip out of the
    // work area, windows would be placed over the panel.
    waitOrThrow("the panel's strip out of the work area", [&] {
        const auto workArea = x.words(x.root(), "_NET_WORKAREA");
        return workArea.size() >= 4 && workArea[3] < x.screen().height_in_pixels;
    });
}

ChildProcess& Desktop::start(const CommandLine& commandLine) {
    return programs_.emplace_back(commandLine);
}

WindowHandle Desktop::open(const CommandLine& commandLine, const std::string& windowClass) {
    const auto before = windowsOfClass(windowClass);
    start(commandLine);
    std::vector<WindowHandle> windows;
    waitOrThrow("a window of " + windowClass, [&] {
        windows = windowsOfClass(windowClass);
        std::erase_if(windows, [&](WindowHandle window) { return contains(before, window); });
        return !windows.empty();
    });
    activate(windows.front());
    return windows.front();
}

WindowHandle Desktop::openEditor(const Path& file) {
    if (!exists(file)) writeFileAtomically(file, "");
    return open({"mousepad", "--disable-server", file}, "mousepad");
}

WindowHandle Desktop::openTerminal(const std::string& command) {
    // Unlike the desktops' own terminals, xterm has no key for pasting the clipboard until it is given one.
    const std::string pasteKey = "*VT100.translations: #override Ctrl Shift <Key>V: insert-selection(CLIPBOARD)";
    return open({"xterm", "-xrm", pasteKey, "-e", "sh", "-c", command}, "xterm");
}

std::vector<WindowHandle> Desktop::windowsOfClass(const std::string& pattern) const {
    return windowsIn(outputOf({"xdotool", "search", "--onlyvisible", "--class", pattern}));
}

std::optional<WindowHandle> Desktop::activeWindow() const {
    const auto windows = windowsIn(outputOf({"xdotool", hasWindowManager_ ? "getactivewindow" : "getwindowfocus"}));
    return windows.empty() ? std::nullopt : std::optional(windows.front());
}

void Desktop::activate(WindowHandle window) const {
    const std::string number = std::to_string(static_cast<std::uint32_t>(window));
    waitOrThrow("a window to become active", [&] {
        outputOf({"xdotool", hasWindowManager_ ? "windowactivate" : "windowfocus", number});
        return activeWindow() == window;
    });
}

std::string Desktop::xdotool(CommandLine arguments) const {
    arguments.insert(arguments.begin(), "xdotool");
    const auto output = outputOf(arguments);
    if (!output) throw std::runtime_error(join(arguments, " ") + " failed");
    return std::string(strip(*output));
}

void Desktop::press(std::string_view keys) const {
    CommandLine arguments{"key"};
    for (const std::string_view key : split(keys, ' ')) arguments.emplace_back(key);
    xdotool(arguments);
}

void Desktop::type(const std::string& text) const {
    xdotool({"type", "--", text});
}

ChildProcess& Desktop::copy(ByteView bytes, const std::string& target) {
    const x11::Connection x;
    const xcb_window_t before = x.ownerOf("CLIPBOARD");
    ChildProcess& xclip = start({"xclip", "-quiet", "-selection", "clipboard", "-target", target});
    xclip.writeInput(bytes);
    xclip.closeInput();
    waitOrThrow("xclip", [&] {
        const xcb_window_t owner = x.ownerOf("CLIPBOARD");
        return owner != before && owner != XCB_NONE;
    });
    return xclip;
}

std::optional<Bytes> Desktop::paste(const std::string& target) const {
    return outputOf({"xclip", "-out", "-selection", "clipboard", "-target", target});
}

std::vector<std::string> Desktop::clipboardTargets() const {
    return linesOf(paste("TARGETS"));
}

}  // namespace vorrel
