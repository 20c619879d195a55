#include "bench/support/Budget.h"
#include "tests/Vorrel/launcher/desktop_fixture/PanelRig.h"

int main(int argc, char** argv) {
    const vorrel::DesktopApplication application;
    return vorrel::runBenchmarks(argc, argv);
}
