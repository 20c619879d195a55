#include <QCoreApplication>
#include <QWindow>

#include "Vorrel/launcher/views/ClipPreviewPopover.h"
#include "Vorrel/ui/Popover.h"
#include "bench/support/Budget.h"
#include "tests/support/Samples.h"

namespace vorrel {
namespace {

/// From the request until the preview of one line of 256 KiB is painted on the screen.
void previewOfALongLine(benchmark::State& state, std::string_view piece) {
    const ClipboardItem item = textItem(repeated(piece, 256 * KiB / piece.size()));
    QWidget owner;
    for ([[maybe_unused]] auto iteration : state) {
        ui::Popover popover(new ClipPreviewPopover(item), &owner, [] {});
        popover.showBeside(owner.geometry());
        while (!popover.windowHandle()->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        popover.repaint();
    }
    setBudget(state, 100);
}

BENCHMARK_CAPTURE(previewOfALongLine, words, "The quick brown fox. ")->Iterations(20);
BENCHMARK_CAPTURE(previewOfALongLine, unbroken, "QUJD")->Iterations(20);
BENCHMARK_CAPTURE(previewOfALongLine, mixedScripts, "naïve 日本語 🚀 مرحبا ")->Iterations(20);

}  // namespace
}  // namespace vorrel
