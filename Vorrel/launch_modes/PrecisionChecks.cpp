#include "Vorrel/launch_modes/PrecisionChecks.h"

#include <unistd.h>

#include <QTimer>
#include <QWindow>

#include <iostream>

#include "Vorrel/launch_modes/ModeOutcome.h"
#include "Vorrel/plating/PrecisionCaptureEngine.h"
#include "Vorrel/plating/SelectionOverlayController.h"
#include "Vorrel/ui/AppMark.h"
#include "Vorrel/ui/Theme.h"

namespace vorrel {
namespace {

using namespace std::chrono_literals;

void probe(const DisplayLayout& layout) try {
    const auto windows = ResolvedWindow::onScreenWindows(ScreenCamera().windows(), layout.scale);
    const QImage shot = PrecisionCaptureEngine::capture(layout.displays.at(0), layout);
    std::cerr << "Precision probe: displays=" << layout.displays.size() << " scale=" << layout.scale
              << " windows=" << windows.size() << " captured=" << shot.width() << 'x' << shot.height() << '\n';
    finishMode();
} catch (const std::exception& error) {
    failMode(std::string("the precision probe failed: ") + error.what());
}

class PrecisionSelfTest : public QObject {
public:
    PrecisionSelfTest() {
        window_.setWindowFlag(Qt::WindowStaysOnTopHint);
        window_.show();
        QTimer::singleShot(20s, this, [] { fail("its window or the overlay never appeared"); });
        when([this] { return window_.windowHandle()->isExposed(); }, [this] { select(); });
    }

private:
    static void fail(const std::string& reason) { failMode("the precision self-test failed: " + reason); }

    void when(const std::function<bool()>& condition, const std::function<void()>& action) {
        if (condition()) return action();
        QTimer::singleShot(10ms, this, [=, this] { when(condition, action); });
    }

    void select() {
        overlay_.begin(SelectionMode::precision, std::bind_front(&PrecisionSelfTest::check, this));
        when([this] { return overlay_.isShowing(); },
             [this] {
                 selection_ = {PrecisionSelection::Kind::area, windowBounds()};
                 overlay_.finish(selection_);
             });
    }

    void check(const PrecisionSelection& answer, const std::shared_ptr<const FrozenDesktop>& desktop) const {
        if (!desktop) return fail("the screen could not be captured");
        if (answer != selection_ || overlay_.isShowing()) return fail("the overlay did not end with the selection");
        const auto hit = ResolvedWindow::windowAtPoint(windowBounds().center(), desktop->windows());
        if (!hit || hit->ownerPID != getpid()) return fail("its own window was not found");
        std::cerr << "Precision self-test: passed\n";
        finishMode();
    }

    QRectF windowBounds() const {
        const QScreen& screen = *window_.screen();
        const QRectF onDisplay = window_.geometry().translated(-screen.geometry().topLeft());
        return onDisplay.translated(DisplayLayout::current().boundsOf(screen).topLeft());
    }

    VorrelAppIcon window_{200};
    PrecisionSelection selection_;
    SelectionOverlayController overlay_;
};

}  // namespace

LaunchMode::Session runPrecisionProbe(const LaunchArguments&, const LaunchMode::Operands&) {
    auto queue = std::make_shared<SerialQueue>("probe");
    queue->post([layout = DisplayLayout::current()] { probe(layout); });
    return queue;
}

LaunchMode::Session runPrecisionSelfTest(const LaunchArguments&, const LaunchMode::Operands&) {
    VorrelTheme::install();
    return std::make_shared<PrecisionSelfTest>();
}

}  // namespace vorrel
