#include "Vorrel/launch_modes/PictureFolder.h"

#include <QAbstractAnimation>
#include <QCoreApplication>

#include "Vorrel/support/QtBitmap.h"
#include "Vorrel/ui/Theme.h"

namespace vorrel {

PictureFolder::PictureFolder(Path path) : path_(std::move(path)) {
    std::error_code error;
    create_directories(path_, error);
    if (error) throw std::system_error(error, "cannot create the folder " + path_.string());
}

void PictureFolder::save(const std::string& name, const QImage& picture) const {
    const Path file = path_ / (name + ".png");
    try {
        writeFileAtomically(file, encodePng(picture));
    } catch (const std::system_error& error) {
        throw std::system_error(error.code(), "cannot write " + file.string());
    }
}

void PictureFolder::save(const std::string& name, QWidget& view) const {
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    // Layouts and scroll bars settle through posted events, and one round of them posts the next.
    for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
    // A picture shows the view as it comes to rest, not as a change has just begun.
    for (QAbstractAnimation* animation : view.findChildren<QAbstractAnimation*>()) {
        if (animation->state() == QAbstractAnimation::Running && animation->totalDuration() >= 0)
            animation->setCurrentTime(animation->totalDuration());
    }
    save(name, view.grab().toImage());
}

void PictureFolder::saveLightAndDark(const std::string& name, QWidget& view) const {
    VorrelTheme::setAppearance(view, Appearance::light);
    save(name + "-light", view);
    VorrelTheme::setAppearance(view, Appearance::dark);
    save(name + "-dark", view);
}

}  // namespace vorrel
