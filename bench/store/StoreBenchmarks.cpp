#include <malloc.h>

#include <cmath>
#include <random>

#include "VerazAda/history/ClipboardHistory.h"
#include "bench/support/Budget.h"
#include "tests/support/store/SampleStore.h"

namespace vorrel {
namespace {

constexpr int clipCount = 10'000;
const RetentionPolicy roomForAll(clipCount, std::nullopt, 1024 * MiB);

/// Makes clips of prose from 30,000 words whose frequencies fall off as those of a language do.
class ClipMaker {
public:
    ClipMaker() {
        while (words_.size() < 30'000) {
            std::string& word = words_.emplace_back(3 + random_() % 7, ' ');
            for (char& letter : word) letter = static_cast<char>('a' + random_() % 26);
        }
    }

    /// Of 100 clips 70 are short, 19 have 4 KB and HTML, 10 are images with 80 KB thumbnails and one has 256 KB.
    ClipWithFiles mixed(int number) {
        if (number % 10 == 0) return imageSample(prose(2000), WallClock::now(), Bytes(80'000, 't'));
        if (number % 100 == 1) return {share(text(256'000))};
        if (number % 10 > 2) return {shortClip()};
        ClipboardItem item = text(4000);
        item.richText = {.html = "<p>" + item.plainText + "</p>"};
        return {share(std::move(item))};
    }

    Clip shortClip() { return share(text(20 + random_() % 60)); }

private:
    ClipboardItem text(std::size_t size) {
        ClipboardItem item = textItem(prose(size));
        item.sourceApplication = {"org.example.TextEditor", "Text Editor"};
        return item;
    }

    std::string prose(std::size_t size) {
        std::string text = std::to_string(++serial_);
        std::uniform_real_distribution<double> exponent;
        while (text.size() < size) {
            text += " " + words_[static_cast<std::size_t>(std::pow(words_.size(), exponent(random_))) - 1];
        }
        return text;
    }

    std::mt19937 random_;
    std::vector<std::string> words_{"the", "of", "and", "to", "that"};
    int serial_ = 0;
};

struct FullHistory : SampleStore {
    FullHistory() {
        for (int number = 0; number < clipCount; ++number) insert(maker.mixed(number));
        history.applyRetentionPolicy(roomForAll, WallClock::now());
    }

    static FullHistory& shared() {
        static FullHistory instance;
        return instance;
    }

    ClipMaker maker;
    ClipboardHistory history{clipCount, std::nullopt, store, [](const std::exception&) { throw; }};
};

void search(benchmark::State& state, const SearchQuery& query, double budget) {
    FullHistory& full = FullHistory::shared();
    for (auto _ : state) benchmark::DoNotOptimize(full.history.search(query, 50));
    setBudget(state, budget);
}
BENCHMARK_CAPTURE(search, newest50, SearchQuery{}, 3);
BENCHMARK_CAPTURE(search, commonWord, SearchQuery{.text = "the"}, 60);
BENCHMARK_CAPTURE(search, threeCommonWords, SearchQuery{.text = "the of and"}, 60);
BENCHMARK_CAPTURE(search, oneLetter, SearchQuery{.text = "t"}, 60);
BENCHMARK_CAPTURE(search, absentSymbol, SearchQuery{.text = "🎉"}, 60);
BENCHMARK_CAPTURE(search, commonWordInOneSource,
                  SearchQuery{.text = "the", .sourceBundleIdentifier = "org.example.TextEditor"}, 60);

void diagnostics(benchmark::State& state) {
    FullHistory& full = FullHistory::shared();
    for (auto _ : state) benchmark::DoNotOptimize(full.history.diagnostics());
    setBudget(state, 10);
}
BENCHMARK(diagnostics);

/// All that a start of the application does: open, maintain, load.
void openAndLoad(benchmark::State& state) {
    const FullHistory& full = FullHistory::shared();
    for (auto _ : state) {
        ClipboardHistory history(0, std::nullopt, std::make_shared<SQLiteClipboardStore>(full.database));
        history.applyRetentionPolicy(roomForAll, WallClock::now());
        if (history.count() != clipCount) state.SkipWithError("clips are missing");
    }
    setBudget(state, 500);
}
BENCHMARK(openAndLoad);

void addTextWithTrim(benchmark::State& state) {
    FullHistory& full = FullHistory::shared();
    for (auto _ : state) full.history.add(full.maker.shortClip());
    setBudget(state, 5);
}
BENCHMARK(addTextWithTrim)->Iterations(500);

void addImageWithTrimAndRetention(benchmark::State& state) {
    FullHistory& full = FullHistory::shared();
    for (auto _ : state) {
        const ClipWithFiles image = full.maker.mixed(0);
        full.history.add(image.item, image.imageData);
    }
    setBudget(state, 60);
}
BENCHMARK(addImageWithTrimAndRetention)->Iterations(50);

void remove500Images(benchmark::State& state) {
    FullHistory& full = FullHistory::shared();
    const ClipboardDiagnostics before = full.history.diagnostics();
    const std::uint64_t imageBytes = before.managedImageBytes / full.managedFiles().size();
    const RetentionPolicy tighter(clipCount, std::nullopt, before.managedImageBytes - 500 * imageBytes);
    for (auto _ : state) full.history.applyRetentionPolicy(tighter, WallClock::now());
    if (before.itemCount - full.history.count() < 499) state.SkipWithError("too few were removed");
    setBudget(state, 1000);
}
BENCHMARK(remove500Images)->Iterations(1);

/// The heap that the history and SQLite hold after a start and a search.
void memoryFor10000ShortClips(benchmark::State& state) {
    SampleStore sample;
    ClipMaker maker;
    for (int number = 0; number < clipCount; ++number) sample.insert({maker.shortClip()});
    sample.store.reset();
    const auto heap = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) / MiB; };
    for (auto _ : state) {
        const double before = heap();
        ClipboardHistory history(0, std::nullopt, std::make_shared<SQLiteClipboardStore>(sample.database));
        history.applyRetentionPolicy(roomForAll, WallClock::now());
        history.search({.text = "the"}, 50);
        setFigure(state, heap() - before, 10, "MiB");
    }
}
BENCHMARK(memoryFor10000ShortClips)->Iterations(1);

}  // namespace
}  // namespace vorrel
