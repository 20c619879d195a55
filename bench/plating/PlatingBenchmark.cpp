#include <QApplication>
#include <QEventLoop>
#include <QPainter>

#include "Vorrel/plating/BackdropPreset.h"
#include "Vorrel/plating/ScreenshotPlatingController.h"
#include "Vorrel/plating/SmartCropper.h"
#include "Vorrel/support/QtBitmap.h"
#include "bench/support/Budget.h"
#include "tests/support/desktop/Desktop.h"

namespace vorrel {
namespace {

/// A full-screen window with a sidebar, a photograph's gradient and a page of text.
Bytes fullHdShot(double cornerRadius) {
    QImage shot(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(shot.rect(), cornerRadius, cornerRadius);
    painter.fillRect(0, 40, 300, 1000, QColor(40, 44, 52));
    painter.fillRect(1300, 40, 620, 1000, QGradient(QGradient::SunnyMorning));
    painter.setPen(Qt::black);
    for (int line = 0; line < 56; ++line) {
        painter.drawText(320, 60 + 18 * line,
                         QString("Line %1: the quick brown fox jumps over the lazy dog. ")
                             .arg(line * 7919)
                             .repeated(2)
                             .mid(line % 11));
    }
    painter.end();
    return encodePng(shot);
}

/// From the file's bytes to owning the clipboard. Without smart crop, which would leave less to do.
void plateFullHd(benchmark::State& state, const char* preset, double cornerRadius) {
    Pasteboard pasteboard;
    ScreenshotPlatingController controller(pasteboard);
    const Bytes shot = fullHdShot(cornerRadius);
    for ([[maybe_unused]] auto _ : state) {
        QEventLoop loop;
        controller.plate(shot, {.backdrop = BackdropPreset::lookup(preset)->backdrop}, false,
                         [&](bool plated) { loop.exit(!plated); });
        if (loop.exec() != 0) state.SkipWithError("nothing was plated");
    }
    setBudget(state, 1000);
}

void smartCropFullHd(benchmark::State& state) {
    const QImage shot = toQImage(decodeImage(fullHdShot(0)));
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(SmartCropper::contentRect(shot));
    setBudget(state, 50);
}

BENCHMARK(smartCropFullHd)->UseRealTime();
BENCHMARK_CAPTURE(plateFullHd, candy, "candy", 0)->Iterations(5)->UseRealTime();
BENCHMARK_CAPTURE(plateFullHd, auto, "auto", 0) -> Iterations(5) -> UseRealTime();
BENCHMARK_CAPTURE(plateFullHd, shapedOnAurora, "aurora", 16)->Iterations(5)->UseRealTime();

}  // namespace
}  // namespace vorrel

int main(int argc, char** argv) {
    const vorrel::Desktop desktop({.windowManager = false});
    const QApplication application(argc, argv);
    return vorrel::runBenchmarks(argc, argv);
}
