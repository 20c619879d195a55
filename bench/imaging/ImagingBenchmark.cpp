#include "bench/support/Budget.h"
#include "tests/support/images/SampleImages.h"

namespace vorrel {
namespace {

/// A slanted gradient around a window in which every other band of rows is as restless as text.
Bitmap plate() {
    Bitmap bitmap({4000, 2500});
    for (int y = 0; y < 2500; ++y) {
        for (int x = 0; x < 4000; ++x) {
            const bool inWindow = x > 400 && x < 3600 && y > 300 && y < 2200;
            const std::uint8_t grey = y / 16 % 2 == 0 && (x * x + y * y * 7) / 5 % 11 < 3 ? 40 : 250;
            const std::uint8_t shade = (x + y) / 26;
            bitmap.at(x, y) = inWindow ? Rgba{grey, grey, grey, 255} : Rgba{shade, 90, std::uint8_t(255 - shade), 255};
        }
    }
    return bitmap;
}

void encodePlate(benchmark::State& state, Bytes (*encode)(BitmapView)) {
    const Bitmap bitmap = plate();
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(encode(bitmap));
    setBudget(state, 400);
}
BENCHMARK_CAPTURE(encodePlate, png, encodePng);
BENCHMARK_CAPTURE(encodePlate, tiff, encodeTiff);

void thumbnailOf4K(benchmark::State& state, Bytes (*sample)(PixelSize)) {
    const Bytes file = sample({3840, 2160});
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(makeThumbnail(file));
    setBudget(state, 200);
}
BENCHMARK_CAPTURE(thumbnailOf4K, flatPng, samplePng);
BENCHMARK_CAPTURE(thumbnailOf4K, noisePng, noisePng);
BENCHMARK_CAPTURE(thumbnailOf4K, tiff, sampleTiff);

}  // namespace
}  // namespace vorrel
