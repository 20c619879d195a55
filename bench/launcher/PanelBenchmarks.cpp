#include "bench/support/Budget.h"
#include "tests/Vorrel/launcher/desktop_fixture/PanelRig.h"
#include "tests/support/Samples.h"

namespace vorrel {
namespace {

void runLoopUntil(const std::function<bool()>& condition) {
    while (!condition()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

/// A full list of paragraphs of about 2 KB.
void fill(PanelRig& rig) {
    Texts texts = numberedTexts(LauncherViewModel::searchLimit);
    for (std::string& text : texts) text += repeated(" The quick brown fox jumps over the lazy dog.", 45);
    rig.launcher.store(texts);
}

/// From the shortcut's handler, through reading the history, until the window manager has given the panel the focus.
void shortcutToFocus(benchmark::State& state) {
    PanelRig rig;
    fill(rig);
    for ([[maybe_unused]] auto iteration : state) {
        rig.toggle();
        runLoopUntil([&] { return rig.isFocused(); });
        state.PauseTiming();
        rig.toggle();
        runLoopUntil([] { return !QGuiApplication::focusWindow(); });
        state.ResumeTiming();
    }
    setBudget(state, 25);
}

/// Presses two keys in turn; each time until the list is painted and sent to the X server.
void keyPressToRepaint(benchmark::State& state, Qt::Key first, const char* firstText, Qt::Key second) {
    PanelRig rig;
    fill(rig);
    rig.toggle();
    runLoopUntil([&] { return rig.isFocused(); });
    bool isFirst = false;
    for ([[maybe_unused]] auto iteration : state) {
        isFirst = !isFirst;
        QKeyEvent press(QEvent::KeyPress, isFirst ? first : second, {}, isFirst ? firstText : "");
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QCoreApplication::processEvents();
    }
    setBudget(state, 8);
}

BENCHMARK(shortcutToFocus)->Iterations(50);
BENCHMARK_CAPTURE(keyPressToRepaint, typing, Qt::Key_7, "7", Qt::Key_Backspace)->Iterations(200);
BENCHMARK_CAPTURE(keyPressToRepaint, selecting, Qt::Key_Down, "", Qt::Key_Down)->Iterations(200);

}  // namespace
}  // namespace vorrel
