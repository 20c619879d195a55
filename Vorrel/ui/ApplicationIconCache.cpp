#include "Vorrel/ui/ApplicationIconCache.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>

#include "Vorrel/support/QtText.h"

namespace vorrel {
namespace {

bool isNearlyBlank(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) inked += image.pixelColor(x, y).alpha() > 127;
    }
    return inked <= image.width() * image.height() / 20;
}

/// Small pictures of `icon`, made from the size that applications ship as a bitmap, because Qt draws many of their SVGs
/// wrongly or not at all. Null if that leaves nothing to see.
QIcon asBitmap(const QIcon& icon) {
    const QImage bitmap = icon.pixmap(QSize(48, 48), 1.0).toImage();
    QIcon pictures;
    if (isNearlyBlank(bitmap)) return pictures;
    for (const int side : {16, 18, 32, 36, 48}) {
        pictures.addPixmap(
            QPixmap::fromImage(bitmap.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    return pictures;
}

QIcon iconInFile(const Path& file) {
    const QString name = QFile::decodeName(file.c_str());
    return QFile::exists(name) ? asBitmap(QIcon(name)) : QIcon();
}

}  // namespace

ApplicationIconCache::ApplicationIconCache(std::vector<Path> dataDirectories)
    : dataDirectories_(std::move(dataDirectories)), catalog_(dataDirectories_) {}

ApplicationIconCache& ApplicationIconCache::shared() {
    static std::unique_ptr<ApplicationIconCache> cache;
    if (!cache) {
        cache = std::make_unique<ApplicationIconCache>();
        // Icons must not outlive the application object, which unloads the code that draws them.
        qAddPostRoutine([] { cache.reset(); });
    }
    return *cache;
}

QIcon ApplicationIconCache::icon(const std::optional<std::string>& bundleIdentifier) {
    if (!bundleIdentifier) return {};
    const auto [entry, isNew] = icons_.try_emplace(*bundleIdentifier);
    if (isNew) entry->second = load(*bundleIdentifier);
    return entry->second;
}

QIcon ApplicationIconCache::load(const std::string& bundleIdentifier) {
    const auto application = catalog_.find(bundleIdentifier);
    if (!application || application->icon.empty()) return {};
    const std::string& name = application->icon;
    if (name.starts_with('/')) return iconInFile(name);
    if (QIcon themed = asBitmap(QIcon::fromTheme(toQString(name))); !themed.isNull()) return themed;

    // Outside the big desktops Qt may know of no icon theme, so look where applications put their icons.
    for (const char* folder : {"icons/hicolor/48x48/apps", "icons/hicolor/scalable/apps", "icons/hicolor/128x128/apps",
                               "icons/hicolor/256x256/apps", "pixmaps"}) {
        for (const Path& directory : dataDirectories_) {
            for (const char* extension : {".png", ".svg", ".xpm", "_48x48.xpm"}) {
                if (QIcon icon = iconInFile(directory / folder / (name + extension)); !icon.isNull()) return icon;
            }
        }
    }
    return {};
}

}  // namespace vorrel
