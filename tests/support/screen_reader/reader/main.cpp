// Reads the accessibility bus as a screen reader does, for a test that asks over a socket. It is a program of its
// own because the bus library can be started only once in a process, and a test process makes a new bus for each
// test.
//
// Usage: vorrel_bus_reader DESCRIPTOR, the descriptor being one end of a stream socket. Each request and each answer
// is a line:
//   find<TAB>PROGRAM  each showing element of the program's windows, depth first, as an element line; after each the
//                     reader waits for "next" or "stop", and after the last it says "end"
//   focused           the elements that took the focus since the last request, then "end"
//   events            "count<TAB>N": how many events that a screen reader follows came since the last request
// It ends when the other end closes.

#include <atspi/atspi.h>
#include <glib-unix.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/Files.h"
#include "tests/support/screen_reader/BusElement.h"

// The bus library, over GLib, keeps a few strings of its own until the process ends.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier): the sanitizer's name
    return "leak:libatspi.so\nleak:libglib-2.0.so\n";
}

namespace vorrel {
namespace {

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

bool hasState(AtspiAccessible* accessible, AtspiStateType state) {
    const StateSet states{atspi_accessible_get_state_set(accessible)};
    return states && atspi_state_set_contains(states, state);
}

BusElement elementOf(AtspiAccessible* accessible) {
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

/// Offers each showing element under `parent` until `offer` says it has what it wants; says whether it did.
bool offerShowing(AtspiAccessible* parent, int depth, const std::function<bool(const BusElement&)>& offer) {
    const int count = atspi_accessible_get_child_count(parent, nullptr);
    for (int index = 0; index < count; ++index) {
        const Accessible child{atspi_accessible_get_child_at_index(parent, index, nullptr)};
        if (!child || !hasState(child, ATSPI_STATE_SHOWING)) continue;
        if (offer(elementOf(child))) return true;
        if (depth < 30 && offerShowing(child, depth + 1, offer)) return true;
    }
    return false;
}

void dispatchEvents() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

class Reader {
public:
    explicit Reader(int socket) : socket_(socket) {
        focusListener_ = atspi_event_listener_new(
            [](AtspiEvent* event, void* reader) {
                if (event->source && event->detail1 == 1)
                    static_cast<Reader*>(reader)->focused_.push_back(elementOf(event->source));
                g_boxed_free(ATSPI_TYPE_EVENT, event);
            },
            this, nullptr);
        atspi_event_listener_register(focusListener_, focusEvent, nullptr);
        counter_ = atspi_event_listener_new(
            [](AtspiEvent* event, void* reader) {
                ++static_cast<Reader*>(reader)->eventCount_;
                g_boxed_free(ATSPI_TYPE_EVENT, event);
            },
            this, nullptr);
        for (const char* events : followedEvents) atspi_event_listener_register(counter_, events, nullptr);
    }

    ~Reader() {
        atspi_event_listener_deregister(focusListener_, focusEvent, nullptr);
        for (const char* events : followedEvents) atspi_event_listener_deregister(counter_, events, nullptr);
        g_object_unref(focusListener_);
        g_object_unref(counter_);
    }

    /// Answers every request that has come in whole; false once the other end has closed.
    bool answer() {
        if (!receive()) return false;
        for (std::size_t end; (end = unread_.find('\n')) != std::string::npos;) {
            const std::string request = unread_.substr(0, end);
            unread_.erase(0, end + 1);
            if (!answer(request)) return false;
        }
        return true;
    }

private:
    static constexpr const char* focusEvent = "object:state-changed:focused";
    /// What a screen reader follows: changes of elements, their states and their children, and the focus.
    static constexpr std::array<const char*, 2> followedEvents{"object:", "focus:"};

    /// Reads what has come; false at the end.
    bool receive() {
        std::array<char, 4096> buffer;
        const ssize_t count = TEMP_FAILURE_RETRY(::read(socket_, buffer.data(), buffer.size()));
        if (count <= 0) return false;
        unread_.append(buffer.data(), count);
        return true;
    }

    /// Waits for the next line; nothing at the end.
    std::optional<std::string> nextLine() {
        std::size_t end;
        while ((end = unread_.find('\n')) == std::string::npos) {
            if (!receive()) return std::nullopt;
        }
        std::string line = unread_.substr(0, end);
        unread_.erase(0, end + 1);
        return line;
    }

    void send(const std::string& line) const { writeAll(socket_, line + '\n'); }

    bool answer(const std::string& request) {
        dispatchEvents();
        const std::vector<std::string> fields = bus_line::fieldsOf(request);
        if (fields[0] == "find" && fields.size() == 2) return find(fields[1]);
        if (request == "focused") {
            for (const BusElement& element : std::exchange(focused_, {})) send(bus_line::lineOf(element));
            send("end");
        } else if (request == "events") {
            send("count\t" + std::to_string(std::exchange(eventCount_, 0)));
        } else {
            send("unknown request");
        }
        return true;
    }

    bool find(const std::string& program) {
        bool closed = false;
        const auto offer = [&](const BusElement& element) {
            send(bus_line::lineOf(element));
            const std::optional<std::string> reply = nextLine();
            closed = !reply;
            return !reply || *reply != "next";
        };
        const Accessible desktop{atspi_get_desktop(0)};
        const int count = atspi_accessible_get_child_count(desktop, nullptr);
        for (int index = 0; index < count; ++index) {
            const Accessible application{atspi_accessible_get_child_at_index(desktop, index, nullptr)};
            if (!application || textOf(atspi_accessible_get_name(application, nullptr)) != program) continue;
            atspi_accessible_set_cache_mask(application, ATSPI_CACHE_NONE);
            if (offerShowing(application, 0, offer)) return !closed;
        }
        send("end");
        return true;
    }

    int socket_;
    std::string unread_;
    AtspiEventListener* focusListener_;
    AtspiEventListener* counter_;
    std::vector<BusElement> focused_;
    std::size_t eventCount_ = 0;
};

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) {
    char* end = nullptr;
    const long socket = argc == 2 ? std::strtol(argv[1], &end, 10) : -1;
    if (socket < 0 || *end != '\0') {
        std::fputs("usage: vorrel_bus_reader DESCRIPTOR\n", stderr);
        return 64;
    }
    if (atspi_init() != 0) {
        std::fputs("vorrel_bus_reader: the accessibility bus can't be reached\n", stderr);
        return 1;
    }
    {
        vorrel::Reader reader(static_cast<int>(socket));
        GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
        struct Run {
            vorrel::Reader& reader;
            GMainLoop* loop;
        } run{reader, loop};
        g_unix_fd_add(
            static_cast<int>(socket), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
            [](int, GIOCondition, void* data) -> gboolean {
                auto* running = static_cast<Run*>(data);
                if (running->reader.answer()) return G_SOURCE_CONTINUE;
                g_main_loop_quit(running->loop);
                return G_SOURCE_REMOVE;
            },
            &run);
        g_main_loop_run(loop);
        g_main_loop_unref(loop);
    }
    atspi_exit();
    return 0;
}
