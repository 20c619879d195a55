#include "tests/support/screen_reader/ScreenReader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "base/Files.h"
#include "base/Strings.h"
#include "tests/support/Waiting.h"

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

std::optional<std::string> sessionCall(const CommandLine& arguments) {
    CommandLine commandLine{"dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus", "/org/a11y/bus"};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    const auto reply = outputOf(commandLine);
    return reply ? std::optional<std::string>(strip(*reply)) : std::nullopt;
}

/// Orca won't start beside another of the same user, and with --replace it would end them all: in a process namespace
/// of its own it sees none. Making one takes root; anyone else makes it inside a namespace of their own user, mapped to
/// their own uid, which the buses still take for them. Root in a chroot may not make that one, so whichever form starts
/// is the one used. Nothing, and why, if neither does.
struct Namespace {
    CommandLine unshare;
    std::string refusal;
};

const Namespace& orcaNamespace() {
    static const Namespace found = [] {
        Namespace refused;
        for (CommandLine unshare : {CommandLine{"unshare"}, CommandLine{"unshare", "--user", "--map-current-user"}}) {
            unshare.insert(unshare.end(), {"--pid", "--fork", "--kill-child", "--mount-proc"});
            CommandLine probe = unshare;
            probe.push_back("true");
            ChildProcess child(probe);
            child.closeInput();
            if (child.wait() == 0) return Namespace{unshare, ""};
            refused.refusal += "\n  " + join(probe, " ") + ": " + std::string(strip(child.errors()));
        }
        return refused;
    }();
    return found;
}

/// Marks the running test as skipped.
void skipTest(const std::string& why) {
    GTEST_SKIP() << why;
}

}  // namespace

/// The bus reader, a program of its own, and the socket to it.
class ScreenReader::Client {
public:
    Client() {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throwSystemError("socketpair");
        socket_.reset(ends[0]);
        const FileDescriptor theirs(ends[1]);
        // Open across the reader's start only: this thread starts nothing else meanwhile.
        if (fcntl(theirs.get(), F_SETFD, 0) != 0) throwSystemError("fcntl");
        reader_.emplace(CommandLine{VORREL_BUS_READER, std::to_string(theirs.get())});
    }

    /// The reader ends once the socket closes, as it should for a sanitizer to have its say, which fails the test.
    ~Client() {
        socket_.reset();
        if (const auto status = reader_->wait(); status != 0)
            ADD_FAILURE() << "the bus reader ended with " << status.value_or(-1) << ": " << reader_->errors();
    }

    /// The first element of the program's showing windows that `matches`, as the reader walks them.
    std::optional<Element> find(const std::string& program, const std::function<bool(const Element&)>& matches) {
        std::string request = "find";
        bus_line::appendField(request, program);
        send(request);
        for (std::string line; (line = receive()) != "end";) {
            const Element element = elementOf(line);
            bool found = false;
            try {
                found = matches(element);
            } catch (...) {
                send("stop");
                throw;
            }
            send(found ? "stop" : "next");
            if (found) return element;
        }
        return std::nullopt;
    }

    std::vector<Element> takeFocused() {
        send("focused");
        std::vector<Element> focused;
        for (std::string line; (line = receive()) != "end";) focused.push_back(elementOf(line));
        return focused;
    }

    std::size_t takeEventCount() {
        send("events");
        const std::vector<std::string> fields = bus_line::fieldsOf(receive());
        if (fields.size() != 2 || fields[0] != "count") throw std::runtime_error("the bus reader counts no events");
        return std::stoul(fields[1]);
    }

private:
    /// Without SIGPIPE, should the reader have ended.
    void send(const std::string& line) const {
        const std::string bytes = line + '\n';
        for (std::string_view rest = bytes; !rest.empty();) {
            const ssize_t sent = ::send(socket_.get(), rest.data(), rest.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno != EINTR) throw std::runtime_error("the bus reader ended: " + reader_->errors());
            if (sent > 0) rest.remove_prefix(sent);
        }
    }

    std::string receive() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::size_t end;
        while ((end = unread_.find('\n')) == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) throw std::runtime_error("the bus reader gave no answer in 30 s");
            pollfd ready{.fd = socket_.get(), .events = POLLIN, .revents = 0};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
            std::array<char, 4096> buffer;
            const ssize_t count = TEMP_FAILURE_RETRY(::read(socket_.get(), buffer.data(), buffer.size()));
            if (count <= 0) throw std::runtime_error("the bus reader ended: " + reader_->errors());
            unread_.append(buffer.data(), count);
        }
        std::string line = unread_.substr(0, end);
        unread_.erase(0, end + 1);
        return line;
    }

    Element elementOf(const std::string& line) const {
        if (auto element = bus_line::elementOf(line)) return *std::move(element);
        throw std::runtime_error("the bus reader said " + line);
    }

    FileDescriptor socket_;
    std::optional<ChildProcess> reader_;
    std::string unread_;
};

ScreenReader::ScreenReader(const Desktop& desktop) {
    const Namespace& orcaPlace = orcaNamespace();
    if (orcaPlace.unshare.empty()) {
        const std::string why =
            "Orca can't run here. It needs a process namespace of its own, and this system grants neither form"
            " (as in a chroot, or a container that forbids them):" +
            orcaPlace.refusal +
            "\nRun the tests outside the chroot or container, or let the container make namespaces: as root, with the"
            " capability SYS_ADMIN; as anyone, with unprivileged user namespaces allowed (sysctl"
            " kernel.unprivileged_userns_clone=1 and user.max_user_namespaces above 0).";
        const char* required = std::getenv("VORREL_REQUIRE_ORCA");
        if (required && std::string_view(required) == "1") throw std::runtime_error(why);
        skipTest(why);
        return;
    }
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
    speech_.emplace(desktop.home() / "orca-debug.log");
    CommandLine orca = orcaPlace.unshare;
    orca.insert(orca.end(), {"orca", "--replace", "--debug-file", speech_->path().string()});
    orca_.emplace(orca);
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
    return client().find(program, matches);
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
    return speech().take();
}

ScreenReader::Heard ScreenReader::awaitSpoken(std::string_view text, std::chrono::milliseconds patience) {
    return speech().await(text, patience);
}

std::vector<ScreenReader::Element> ScreenReader::takeFocused() {
    return client().takeFocused();
}

std::optional<ScreenReader::Element> ScreenReader::pressUntilFocused(const std::string& program,
                                                                     const std::string& name,
                                                                     const std::function<void()>& press) {
    // Far more than any window here has controls, for a focus that goes round and never comes there.
    constexpr int presses = 40;
    const auto pathOf = [](const std::optional<Element>& element) { return element ? element->path : ""; };
    std::optional<Element> now = focused(program);
    takeFocused();
    for (int pressed = 0; pressed < presses; ++pressed) {
        const std::string before = pathOf(now);
        press();
        // The news of a move that came before the press may come after it.
        std::vector<Element> moves;
        const bool moved = waitUntil([&] {
            std::ranges::move(takeFocused(), std::back_inserter(moves));
            if (moves.empty()) return false;
            // One press may move the focus more than once: the last move is made once the program says so.
            now = focused(program);
            return pathOf(now) != before && pathOf(now) == moves.back().path;
        });
        if (!moved) return std::nullopt;
        if (now->name.starts_with(name)) return now;
    }
    return std::nullopt;
}

std::size_t ScreenReader::takeEventCount() {
    return client().takeEventCount();
}

ScreenReader::Client& ScreenReader::client() const {
    if (!client_) throw std::logic_error("Orca is not running: the test should have been skipped");
    return *client_;
}

SpeechLog& ScreenReader::speech() {
    if (!speech_) throw std::logic_error("Orca is not running: the test should have been skipped");
    return *speech_;
}

}  // namespace vorrel
