#pragma once

#include <QImage>
#include <QWidget>

#include "base/Files.h"

namespace vorrel {

/// Where a render mode leaves its PNG files. Whatever can't be written is thrown, with the path in the message.
class PictureFolder {
public:
    /// Creates the folder if need be.
    explicit PictureFolder(Path path);

    /// Writes "<name>.png", over any such file.
    void save(const std::string& name, const QImage& picture) const;

    /// Saves a picture of `view`, at the display's pixel ratio. It never appears on the screen.
    void save(const std::string& name, QWidget& view) const;

    /// The same in both appearances, as "<name>-light" and "<name>-dark".
    void saveLightAndDark(const std::string& name, QWidget& view) const;

private:
    Path path_;
};

}  // namespace vorrel
