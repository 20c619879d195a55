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

Holdings holdingsOf(pid_t process) {
    const Path folder = "/proc/" + std::to_string(process);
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

void soak(benchmark::State& state) {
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
    const Holdings before = holdingsOf(rig.program().pid());
    for ([[maybe_unused]] auto iteration : state) use(copyCount);
    const Holdings after = holdingsOf(rig.program().pid());

    state.counters["memory_before_MiB"] = before.memoryMiB;
    state.counters["descriptors_before"] = before.descriptors;
    state.counters["threads_before"] = before.threads;
    state.counters["descriptors_after"] = after.descriptors;
    state.counters["threads_after"] = after.threads;
    // Descriptors and threads must come back to the same counts; memory may wander a little with the allocator.
    if (after.descriptors != before.descriptors || after.threads != before.threads) {
        state.SkipWithError("descriptors or threads grew");
    }
    setFigure(state, after.memoryMiB - before.memoryMiB, 4, "MiB of anonymous memory gained");
}
BENCHMARK(soak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace vorrel
