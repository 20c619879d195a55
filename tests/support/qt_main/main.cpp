#include <gmock/gmock.h>

#include <QApplication>

#include "tests/support/TemporaryDirectory.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);

    const vorrel::TemporaryDirectory runtimeDirectory;
    qputenv("XDG_RUNTIME_DIR", runtimeDirectory.path().c_str());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    // Qt prepares its log format on first use, under a lock that ThreadSanitizer cannot see.
    qFormatLogMessage(QtInfoMsg, {}, {});
    return RUN_ALL_TESTS();
}
