// The built program with a history of 10,000 short clips, on a desktop with a window manager and a tray.

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <thread>

#include "VerazAda/store/SQLiteClipboardStore.h"
#include "bench/support/Budget.h"
#include "bench/support/RuntimeInMemory.h"
#include "platform/system/Places.h"
#include "tests/support/Samples.h"
#include "tests/support/application/ApplicationRig.h"
#include "tests/support/desktop/ClipboardOwner.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int clipCount = 10'000;

const Bytes& fullDatabase() {
    static const Bytes database = [] {
        const TemporaryDirectory folder;
        {
            SQLiteClipboardStore store(folder / "history.sqlite3");
            for (int clip = 0; clip < clipCount; ++clip) {
                store.insert(textItem("Short note number " + std::to_string(clip) + " about the harbour"));
            }
        }
        return readFile(folder / "history.sqlite3");
    }();
    return database;
}

struct FullHistory : ApplicationRig {
    FullHistory() : ApplicationRig({.tray = true}) {
        setPreference("historyLimit", clipCount);
        writeFileAtomically(database(), fullDatabase());
    }

    /// Asks the server directly, as starting xdotool would take longer than what is measured.
    void awaitFocus(bool isOnNotes) const {
        const auto deadline = Clock::now() + 30s;
        while (true) {
            const auto focus = WindowHandle(x.reply(xcb_get_input_focus_reply, xcb_get_input_focus(x))->focus);
            if (isOnNotes ? focus == notes.window() : focus != notes.window() && isLauncher(focus)) return;
            if (Clock::now() > deadline) throw std::runtime_error("gave up waiting for the focus");
            std::this_thread::sleep_for(200us);
        }
    }

    bool isLauncher(WindowHandle window) const {
        const auto title = x.property(static_cast<xcb_window_t>(window), "_NET_WM_NAME");
        return title && title->bytes == launcherTitle;
    }

    /// From the last key of the shortcut going down. The launcher is closed again afterwards.
    Clock::time_point timeLauncherFocus(Clock::time_point* pressed = nullptr) const {
        keyboard.hold({"Super", "Shift"});
        if (pressed) *pressed = Clock::now();
        keyboard.tap({"C"});
        awaitFocus(false);
        const auto focused = Clock::now();
        keyboard.release({"Super", "Shift"});
        desktop.press("Escape");
        awaitFocus(true);
        return focused;
    }

    /// As after some use: a copy was captured, and the launcher has been open.
    void startAndUse() {
        start();
        capture([&] { notes.copyText("one more"); });
        recall("more");
    }

    ClipboardOwner notes{desktop};
    x11::Connection x;
};

void reportMedian(benchmark::State& state, std::vector<Milliseconds> times, double budget) {
    std::ranges::sort(times);
    setFigure(state, times[times.size() / 2].count(), budget, "ms (median)");
}

void shortcutToFocusedLauncher(benchmark::State& state) {
    FullHistory rig;
    rig.start();
    std::vector<Milliseconds> times;
    for ([[maybe_unused]] auto iteration : state) {
        std::this_thread::sleep_for(100ms);
        Clock::time_point pressed;
        const auto focused = rig.timeLauncherFocus(&pressed);
        times.emplace_back(focused - pressed);
    }
    reportMedian(state, times, 25);
}
BENCHMARK(shortcutToFocusedLauncher)->Iterations(31);

/// A shortcut counts as working once it has opened the launcher, not when it is registered.
void startToWorkingShortcuts(benchmark::State& state) {
    FullHistory rig;
    std::vector<Milliseconds> times;
    for ([[maybe_unused]] auto iteration : state) {
        const auto started = Clock::now();
        rig.launch();
        waitOrThrow("the shortcuts", [&] { return rig.logged("Global hotkeys registered") > 0; });
        times.emplace_back(rig.timeLauncherFocus() - started);
        rig.quit();
    }
    reportMedian(state, times, 300);
}
BENCHMARK(startToWorkingShortcuts)->Iterations(9);

/// What the copy's owner sees: the first request for its targets, then the first for its content. Between them lie the
/// approval of the copy, its request folder, and the helper's start, connection and own look at the targets.
void firstLookToContentRequest(benchmark::State& state) {
    FullHistory rig;
    const RuntimeInMemory runtime(rig.desktop.home());
    rig.start();
    std::vector<Milliseconds> times;
    for ([[maybe_unused]] auto iteration : state) {
        const auto earlier = std::ssize(rig.notes.timedRequests());
        rig.capture([&] { rig.notes.copyText("Copy number " + std::to_string(times.size())); });
        const auto requests = rig.notes.timedRequests();
        const auto first = [&](auto isWanted) {
            const auto found = std::find_if(requests.begin() + earlier, requests.end(), isWanted);
            if (found == requests.end()) throw std::runtime_error("the copy was never read");
            return found->time;
        };
        const auto look = first([](const auto& request) { return request.target == "TARGETS"; });
        times.emplace_back(first([](const auto& request) { return request.target != "TARGETS"; }) - look);
    }
    reportMedian(state, times, 5);
}
BENCHMARK(firstLookToContentRequest)->Iterations(51);

Milliseconds timeRun(const Path& program) {
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto started = Clock::now();
    pid_t process = 0;
    if (posix_spawn(&process, program.c_str(), nullptr, nullptr, arguments, environ) != 0) {
        throw std::runtime_error("cannot start " + program.string());
    }
    int status = 0;
    waitpid(process, &status, 0);
    return Clock::now() - started;
}

/// From its start to its exit, given no arguments: what it costs before it reads a request. It may cost at most 2 ms
/// more than a bare program of C++.
void helperStart(benchmark::State& state) {
    std::vector<Milliseconds> helper;
    std::vector<Milliseconds> bare;
    for ([[maybe_unused]] auto iteration : state) {
        // In turns, so that both see the same load.
        helper.push_back(timeRun(places::captureHelper()));
        bare.push_back(timeRun(VORREL_BARE_PROGRAM));
    }
    std::ranges::sort(helper);
    std::ranges::sort(bare);
    const Milliseconds bareMedian = bare[bare.size() / 2];
    std::ostringstream label;
    label << "ms (median; a bare program " << std::fixed << std::setprecision(2) << bareMedian.count() << " ms)";
    setFigure(state, helper[helper.size() / 2].count(), std::round((bareMedian.count() + 2) * 100) / 100, label.str());
}
BENCHMARK(helperStart)->Iterations(301);

void privateDirtyMemory(benchmark::State& state) {
    FullHistory rig;
    for ([[maybe_unused]] auto iteration : state) rig.startAndUse();
    const Bytes usage = readFile("/proc/" + std::to_string(rig.program().pid()) + "/smaps_rollup");
    const std::string_view field = "Private_Dirty:";
    setFigure(state, std::stod(usage.substr(usage.find(field) + field.size())) / KiB, 25, "MiB");
}
BENCHMARK(privateDirtyMemory)->Iterations(1);

Seconds processorTimeOf(pid_t process) {
    clockid_t clock{};
    timespec time{};
    if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0) throwSystemError("CPU time");
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

void idleProcessorUse(benchmark::State& state) {
    constexpr Seconds period = 15s;
    FullHistory rig;
    rig.startAndUse();
    // Polling slows down a little after the last copy.
    std::this_thread::sleep_for(3s);
    const Seconds before = processorTimeOf(rig.program().pid());
    for ([[maybe_unused]] auto iteration : state) std::this_thread::sleep_for(period);
    setFigure(state, (processorTimeOf(rig.program().pid()) - before) / period * 100, 0.1, "% of a core");
}
BENCHMARK(idleProcessorUse)->Iterations(1);

}  // namespace
}  // namespace vorrel
