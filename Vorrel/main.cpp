#include <QApplication>

#include <iostream>

#include "Vorrel/launch_modes/LaunchModes.h"
#include "Vorrel/support/BuildInfo.h"
#include "Vorrel/support/QtText.h"

int main(int argc, char** argv) try {
    using namespace vorrel;

    const LaunchArguments arguments({argv, argv + argc});
    const LaunchMode* mode = findLaunchMode(arguments);
    if (!mode) {
        std::cerr << "usage: Vorrel -uiTesting -seedClip TEXT\n";
        return EXIT_FAILURE;
    }

    const QApplication application(argc, argv);
    QApplication::setApplicationName("Vorrel");
    QApplication::setApplicationVersion(toQString(BuildInfo::version));
    QApplication::setQuitOnLastWindowClosed(false);

    const LaunchMode::Session session = mode->start(arguments, *arguments.operands(mode->flag, mode->operandCount));
    return QApplication::exec();
} catch (const std::exception& error) {
    std::cerr << "Vorrel: " << error.what() << '\n';
    return EXIT_FAILURE;
}
