// A day's use in a few minutes: thousands of mixed copies, with pastes and launcher openings between them. What the
// program holds once its history is full must stay where it was.

#include <filesystem>

#include "base/Files.h"
#include "bench/support/Budget.h"
#include "tests/support/application/ApplicationRig.h"
#include "tests/support/desktop/ClipboardOwner.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

constexpr int historyLimit = 200;
constexpr int copyCount = 5'000;

struct Holdings {
    double memoryMiB = 0;
    double descriptors = 0;
    double threads = 0;
};

/// One field of /proc/<pid>/status, such as "RssAnon:".
double statusField(const std::string& status, std::string_view field) {
    const auto at = status.find(field);
    if (at == std::string::npos) throw std::runtime_error("no " + std::string(field) + " in the process status");
    return std::stod(status.substr(at + field.size()));
}

/// Once the last copy's helper has gone, and the threads that Qt lends out for scaling images have expired: they
/// leave after 30 s without work, each with its event descriptor.
Holdings holdingsOf(pid_t process) {
    const Path folder = "/proc/" + std::to_string(process);
    const auto isSettled = [&] {
        try {
            for (const auto& task : std::filesystem::directory_iterator(folder / "task")) {
                const Path thread = task.path();
                if (!readFile(thread / "children").empty() || readFile(thread / "comm") == "Thread (pooled)\n") {
                    return false;
                }
            }
            return true;
        } catch (const std::exception&) {
            return false;  // a thread ended while it was being looked at
        }
    };
    if (!waitUntil(isSettled, std::chrono::minutes(2))) throw std::runtime_error("the program never settled");
    const std::string status = readFile(folder / "status");
    const auto descriptors = std::distance(std::filesystem::directory_iterator(folder / "fd"), {});
    return {.memoryMiB = (statusField(status, "RssAnon:") + statusField(status, "VmSwap:")) / 1024,
            .descriptors = static_cast<double>(descriptors),
            .threads = statusField(status, "Threads:")};
}

/// Text of several kinds, a link, an image now and then, a file; each one new, so that each is stored.
std::vector<OfferedTarget> copyNumber(int copy, const Path& home) {
    const std::string number = std::to_string(copy);
    switch (copy % 10) {
    case 0: return {{"image/png", samplePng({160 + copy % 97, 120})}};
    case 1: return {{"UTF8_STRING", "https://example.com/tides?port=bergen&day=" + number}};
    case 2: {
        const Path file = home / ("tides " + number + ".txt");
        writeFileAtomically(file, "high water at six\n");
        return {{"text/uri-list", "file://" + home.string() + "/tides%20" + number + ".txt\r\n"}};
    }
    case 3:
        return {{"UTF8_STRING", "bold " + number},
                {"text/html", "<b>bold " + number + "</b>"},
                {"text/rtf", R"({\rtf1\ansi \b bold )" + number + "}"}};
    case 4: return {{"UTF8_STRING", R"({"crew": )" + number + R"(, "boat": "Vega"})"}};
    default: return {{"UTF8_STRING", "Meet at the harbour, note " + number + std::string(copy % 400, '.')}};
    }
}

struct Soak {
    Holdings before;
    Holdings after;
};

/// Runs once, for the three figures below.
const Soak& soak() {
    static const Soak result = [] {
        ApplicationRig rig;
        rig.setPreference("historyLimit", historyLimit);
        rig.start();
        ClipboardOwner notes{rig.desktop};
        int copy = 0;
        const auto use = [&](int copies) {
            for (const int last = copy + copies; copy < last; ++copy) {
                ApplicationRig::capture([&] { notes.copy(copyNumber(copy, rig.desktop.home())); });
                if (copy % 50 == 25) rig.recall(std::to_string(copy));
                if (copy % 50 == 40) {
                    rig.openLauncher();
                    rig.desktop.press("Escape");
                }
            }
        };
        // Until the history is full and every cache has seen each kind.
        use(2 * historyLimit);
        Soak soak{.before = holdingsOf(rig.program().pid())};
        use(copyCount);
        soak.after = holdingsOf(rig.program().pid());
        return soak;
    }();
    return result;
}

void soakGrowth(benchmark::State& state, double Holdings::*holding, double budget, const std::string& unit) {
    for ([[maybe_unused]] auto iteration : state) soak();
    setFigure(state, soak().after.*holding - soak().before.*holding, budget, unit);
    state.counters["before"] = soak().before.*holding;
}
// Memory may wander a little with the allocator; descriptors and threads must come back to the same counts.
BENCHMARK_CAPTURE(soakGrowth, memory, &Holdings::memoryMiB, 4, "MiB more")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(soakGrowth, descriptors, &Holdings::descriptors, 0, "more")->Iterations(1);
BENCHMARK_CAPTURE(soakGrowth, threads, &Holdings::threads, 0, "more")->Iterations(1);

}  // namespace
}  // namespace vorrel
