#include "tests/support/screen_reader/ScreenReader.h"

#include <atspi/atspi.h>
#include <fcntl.h>

#include <array>

#include "base/Files.h"
#include "base/Strings.h"
#include "tests/support/Waiting.h"

// The bus client's library, over GLib, keeps a few strings of its own until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libatspi.so\nleak:libglib-2.0.so\n";
}

namespace vorrel {
namespace {

// Speech on, so that Orca says all it would, but with no speech server: it writes each utterance down in its log and
// makes no sound. Braille off; what Orca does with keys stays as it is.
constexpr std::string_view orcaSettings = R"({
    "general": {"enableSpeech": true, "speechServerFactory": "", "enableBraille": false, "enableSound": false,
                "firstStart": false},
    "keybindings": {}, "pronunciations": {}, "profiles": {"default": {"profile": ["Default", "default"]}}
})";

// Orca runs this once its settings are read: its log then holds what it says and does rather than every object it
// looks at, and each line as soon as it is written.
constexpr std::string_view orcaCustomizations = R"(from orca import debug
debug.debugLevel = debug.LEVEL_INFO
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
)";

constexpr std::string_view speechMark = " - SPEECH OUTPUT: '";
/// Where the text of an entry goes on after a line break: under the text, past the time it was written.
constexpr std::string_view continuationIndent = "                  ";

/// The words of one utterance in Orca's log: what stands between the quotes, before the voice it was said in.
std::string utteranceOf(std::string_view entry) {
    entry.remove_prefix(entry.find(speechMark) + speechMark.size());
    if (entry.ends_with('}')) {
        int depth = 0;
        std::size_t end = entry.size();
        do {
            --end;
            if (entry[end] == '}') ++depth;
            if (entry[end] == '{') --depth;
        } while (depth > 0 && end > 0);
        entry = entry.substr(0, end);
    }
    if (const auto voice = entry.rfind("' voice="); voice != std::string_view::npos) entry = entry.substr(0, voice + 1);
    entry = strip(entry);
    if (entry.ends_with('\'')) entry.remove_suffix(1);
    return std::string(entry);
}

/// Releases a GLib object, string or boxed value at the end of a scope.
template <typename T, auto release>
struct Owned {
    T* value;
    ~Owned() {
        if (value) release(value);
    }
    T* operator->() const { return value; }
    operator T*() const { return value; }
};

using Accessible = Owned<AtspiAccessible, g_object_unref>;
using Text = Owned<gchar, g_free>;
using StateSet = Owned<AtspiStateSet, g_object_unref>;

std::string textOf(gchar* text) {
    const Text owned{text};
    return owned ? std::string(owned) : std::string();
}

std::optional<std::string> sessionCall(const CommandLine& arguments) {
    CommandLine commandLine{"dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus"};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    const auto reply = outputOf(commandLine);
    return reply ? std::optional<std::string>(strip(*reply)) : std::nullopt;
}

bool hasState(AtspiAccessible* accessible, AtspiStateType state) {
    const StateSet states{atspi_accessible_get_state_set(accessible)};
    return states && atspi_state_set_contains(states, state);
}

ScreenReader::Element elementOf(AtspiAccessible* accessible) {
    // What a program changes without an event must not hide behind what the bus remembers.
    atspi_accessible_clear_cache(accessible);
    const auto* object = reinterpret_cast<AtspiObject*>(accessible);
    return {.path = std::string(object->app ? object->app->bus_name : "") + object->path,
            .name = textOf(atspi_accessible_get_name(accessible, nullptr)),
            .role = textOf(atspi_accessible_get_role_name(accessible, nullptr)),
            .isFocused = hasState(accessible, ATSPI_STATE_FOCUSED),
            .isSelected = hasState(accessible, ATSPI_STATE_SELECTED),
            .isChecked = hasState(accessible, ATSPI_STATE_CHECKED)};
}

std::optional<ScreenReader::Element> findShowing(AtspiAccessible* parent, int depth,
                                                 const std::function<bool(const ScreenReader::Element&)>& matches) {
    const int count = atspi_accessible_get_child_count(parent, nullptr);
    for (int index = 0; index < count; ++index) {
        const Accessible child{atspi_accessible_get_child_at_index(parent, index, nullptr)};
        if (!child || !hasState(child, ATSPI_STATE_SHOWING)) continue;
        if (ScreenReader::Element element = elementOf(child); matches(element)) return element;
        if (depth < 30) {
            if (auto found = findShowing(child, depth + 1, matches)) return found;
        }
    }
    return std::nullopt;
}

/// Orca won't start beside another of the same user, and with --replace it would end them all: in a process namespace
/// of its own it sees none. Making one takes root; anyone else makes it inside a namespace of their own user, mapped to
/// their own uid, which the buses still take for them. Root in a chroot may not make that one, so whichever form starts
/// is the one used.
CommandLine orcaCommandLine(const Path& debugFile) {
    for (CommandLine unshare : {CommandLine{"unshare"}, CommandLine{"unshare", "--user", "--map-current-user"}}) {
        unshare.insert(unshare.end(), {"--pid", "--fork", "--kill-child", "--mount-proc"});
        const auto inside = [&](CommandLine program) {
            program.insert(program.begin(), unshare.begin(), unshare.end());
            return program;
        };
        if (outputOf(inside({"true"}))) return inside({"orca", "--replace", "--debug-file", debugFile.string()});
    }
    throw std::runtime_error("unshare can make no process namespace for Orca");
}

void dispatchEvents() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

}  // namespace

struct ScreenReader::Client {
    static constexpr const char* focusEvent = "object:state-changed:focused";
    /// What a screen reader follows: changes of elements, their states and their children, and the focus.
    static constexpr std::array<const char*, 2> followedEvents{"object:", "focus:"};

    Client() {
        atspi_init();
        listener = atspi_event_listener_new(
            [](AtspiEvent* event, void* client) {
                if (event->source && event->detail1 == 1)
                    static_cast<Client*>(client)->announcements.push_back(elementOf(event->source));
                g_boxed_free(ATSPI_TYPE_EVENT, event);
            },
            this, nullptr);
        atspi_event_listener_register(listener, focusEvent, nullptr);
        counter = atspi_event_listener_new(
            [](AtspiEvent* event, void* client) {
                ++static_cast<Client*>(client)->eventCount;
                g_boxed_free(ATSPI_TYPE_EVENT, event);
            },
            this, nullptr);
        for (const char* events : followedEvents) atspi_event_listener_register(counter, events, nullptr);
    }

    ~Client() {
        atspi_event_listener_deregister(listener, focusEvent, nullptr);
        for (const char* events : followedEvents) atspi_event_listener_deregister(counter, events, nullptr);
        g_object_unref(listener);
        g_object_unref(counter);
        atspi_exit();
    }

    AtspiEventListener* listener;
    AtspiEventListener* counter;
    std::vector<Element> announcements;
    std::size_t eventCount = 0;
};

ScreenReader::ScreenReader(const Desktop& desktop) {
    sessionBus_.emplace(CommandLine{"dbus-daemon", "--session", "--nofork", "--print-address=1",
                                    "--address=unix:path=" + (desktop.home() / "session-bus").string()});
    waitOrThrow("the session bus", [&] { return sessionBus_->output().ends_with('\n') || !sessionBus_->isRunning(); });
    environment_.set("DBUS_SESSION_BUS_ADDRESS", std::string(strip(sessionBus_->output())));
    environment_.set("NO_AT_BRIDGE", std::nullopt);
    // Qt's bridge never frees its copy of a key that is still waiting for the screen reader when the program ends,
    // nor the bus's record of a key whose answer came too late, as one may on a busy machine.
    const Path suppressions = desktop.home() / "leaks-of-the-bridge";
    writeFileAtomically(suppressions, "leak:libQt6Gui.so\nleak:libdbus-1.so\n");
    environment_.set("LSAN_OPTIONS", "suppressions=" + suppressions.string());

    accessibilityBus_.emplace(CommandLine{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"});
    waitOrThrow("the accessibility bus", [] { return sessionCall({"org.a11y.Bus.GetAddress"}).has_value(); });
    // What the desktop's switch for the screen reader sets.
    if (!sessionCall({"org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:ScreenReaderEnabled",
                      "variant:boolean:true"})) {
        throw std::runtime_error("the accessibility bus refused to turn the screen reader on");
    }

    const Path settings = Path(std::getenv("XDG_DATA_HOME")) / "orca/user-settings.conf";
    createPrivateDirectories(settings.parent_path());
    writeFileAtomically(settings, orcaSettings);
    writeFileAtomically(settings.parent_path() / "orca-customizations.py", orcaCustomizations);
    speechLogPath_ = desktop.home() / "orca-debug.log";
    orca_.emplace(orcaCommandLine(speechLogPath_));
    const std::string address = sessionCall({"org.a11y.Bus.GetAddress"}).value_or("");
    waitOrThrow("Orca to listen to the keyboard", [&] {
        if (!orca_->isRunning()) throw std::runtime_error("Orca ended: " + orca_->output() + orca_->errors());
        const auto listeners =
            outputOf({"dbus-send", "--bus=" + address, "--print-reply", "--dest=org.a11y.atspi.Registry",
                      "/org/a11y/atspi/registry/deviceeventcontroller",
                      "org.a11y.atspi.DeviceEventController.GetKeystrokeListeners"});
        return listeners && listeners->find("struct") != std::string::npos;
    });
    client_ = std::make_unique<Client>();
}

ScreenReader::~ScreenReader() = default;

std::optional<ScreenReader::Element> ScreenReader::find(const std::string& program,
                                                        const std::function<bool(const Element&)>& matches) const {
    dispatchEvents();
    const Accessible desktop{atspi_get_desktop(0)};
    const int count = atspi_accessible_get_child_count(desktop, nullptr);
    for (int index = 0; index < count; ++index) {
        const Accessible application{atspi_accessible_get_child_at_index(desktop, index, nullptr)};
        if (!application || textOf(atspi_accessible_get_name(application, nullptr)) != program) continue;
        atspi_accessible_set_cache_mask(application, ATSPI_CACHE_NONE);
        if (auto found = findShowing(application, 0, matches)) return found;
    }
    return std::nullopt;
}

std::optional<ScreenReader::Element> ScreenReader::selectedItem(const std::string& program) const {
    return find(program, [](const Element& element) { return element.role == "list item" && element.isSelected; });
}

std::optional<ScreenReader::Element> ScreenReader::focused(const std::string& program) const {
    return find(program, [](const Element& element) { return element.isFocused; });
}

std::optional<ScreenReader::Element> ScreenReader::named(const std::string& program, const std::string& name) const {
    return find(program, [&](const Element& element) { return element.name == name; });
}

std::vector<std::string> ScreenReader::takeSpoken() {
    if (!speechLog_) speechLog_ = FileDescriptor(::open(speechLogPath_.c_str(), O_RDONLY | O_CLOEXEC));
    if (!speechLog_) throw std::runtime_error("Orca keeps no log at " + speechLogPath_.string());
    unreadSpeech_ += readAll(speechLog_.get());
    // Orca writes each entry whole, a line break in its text going on in the next line.
    std::vector<std::string> entries;
    bool continues = false;
    std::string_view unread = unreadSpeech_;
    for (std::size_t end; (end = unread.find('\n')) != std::string_view::npos; unread.remove_prefix(end + 1)) {
        const std::string_view line = unread.substr(0, end);
        if (continues && line.starts_with(continuationIndent)) {
            entries.back() += '\n';
            entries.back() += line.substr(continuationIndent.size());
        } else {
            continues = line.find(speechMark) != std::string_view::npos;
            if (continues) entries.emplace_back(line);
        }
    }
    unreadSpeech_.erase(0, unreadSpeech_.size() - unread.size());
    std::vector<std::string> spoken;
    for (const std::string& entry : entries) spoken.push_back(utteranceOf(entry));
    return spoken;
}

ScreenReader::Heard ScreenReader::awaitSpoken(std::string_view text, std::chrono::milliseconds patience) {
    Heard heard;
    heard.found = waitUntil(
        [&] {
            for (std::string& utterance : takeSpoken()) {
                heard.utterances.push_back(std::move(utterance));
                if (heard.utterances.back().find(text) != std::string::npos) return true;
            }
            return false;
        },
        patience);
    return heard;
}

std::vector<ScreenReader::Element> ScreenReader::takeFocused() {
    dispatchEvents();
    return std::exchange(client_->announcements, {});
}

std::size_t ScreenReader::takeEventCount() {
    dispatchEvents();
    return std::exchange(client_->eventCount, 0);
}

}  // namespace vorrel
