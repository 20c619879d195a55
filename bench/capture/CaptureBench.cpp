// From another program's copy to the committed row, through the real monitor and helper.

#include <algorithm>
#include <random>

#include "bench/support/Budget.h"
#include "bench/support/RuntimeInMemory.h"
#include "tests/support/Waiting.h"
#include "tests/support/capture/CaptureRig.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Copies are staged in memory; the database stays on disk.
class RunningRig : public CaptureRig {
public:
    RunningRig() {
        rebuildPipeline();
        start();
    }
    ~RunningRig() { stop(); }

private:
    RuntimeInMemory runtime_{desktop.home()};
};

/// `contents` gives each round something new, as a repeated copy would only replace its row.
void measureCapture(benchmark::State& state, double budget, const std::string& target,
                    const std::function<Bytes(int round)>& contents) {
    RunningRig rig;
    std::vector<double> milliseconds;
    for ([[maybe_unused]] auto iteration : state) {
        rig.owner.prepare({{target, contents(static_cast<int>(milliseconds.size()))}});
        const auto copied = Clock::now();
        rig.captured([&] { rig.owner.copyPrepared(); });
        milliseconds.push_back(std::chrono::duration<double, std::milli>(rig.lastCommit.load() - copied).count());
    }
    std::ranges::sort(milliseconds);
    setFigure(state, milliseconds[milliseconds.size() / 2], budget, "ms (median)");
}

/// A picture that takes about as many bytes as a busy screenshot does: a band of noise across flat colours.
Bytes screenshot(PixelSize size, int seed) {
    Bitmap bitmap = sampleBitmap(size);
    std::minstd_rand random(seed + 1);
    for (int y = 0; y < size.height / 10; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const auto bits = random();
            bitmap.at(x, y) = {std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16), 255};
        }
    }
    return encodePng(bitmap);
}

void captureText(benchmark::State& state) {
    measureCapture(state, 30, "UTF8_STRING", [](int round) { return "Copy number " + std::to_string(round); });
}
BENCHMARK(captureText)->Iterations(101);

void capture4KPng(benchmark::State& state) {
    measureCapture(state, 400, "image/png", [](int round) { return screenshot({3840, 2160}, round); });
}
BENCHMARK(capture4KPng)->Iterations(7);

/// The budget is the helper's time limit; beyond its memory limit the copy would not be kept at all.
void capture8KPng(benchmark::State& state) {
    measureCapture(state, 5000, "image/png", [](int round) { return screenshot({7680, 4320}, round); });
}
BENCHMARK(capture8KPng)->Iterations(3);

void captureFortyCopies50msApart(benchmark::State& state) {
    constexpr int copies = 40;
    RunningRig rig;
    for ([[maybe_unused]] auto iteration : state) {
        const auto begin = Clock::now();
        for (int copy = 1; copy <= copies; ++copy) {
            rig.owner.prepare({{"UTF8_STRING", "Copy number " + std::to_string(copy)}});
            std::this_thread::sleep_until(begin + copy * 50ms);
            rig.owner.copyPrepared();
        }
        std::ignore = waitUntil([&] { return rig.commits == copies; }, 2s);
    }
    setFigure(state, static_cast<double>(copies - std::ssize(rig.storedTexts())), 0, "copies lost");
}
BENCHMARK(captureFortyCopies50msApart)->Iterations(1);

}  // namespace
}  // namespace vorrel
