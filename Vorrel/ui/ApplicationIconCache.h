#pragma once

#include <QIcon>

#include <map>
#include <optional>
#include <string>

#include "platform/system/ApplicationCatalog.h"

namespace vorrel {

/// The icons of installed applications. Each is looked up once, and so is each miss. Main thread only.
class ApplicationIconCache {
public:
    explicit ApplicationIconCache(std::vector<Path> dataDirectories = places::dataDirectories());

    /// The cache of the whole application.
    static ApplicationIconCache& shared();

    /// A null icon if there is no such application or it has none.
    QIcon icon(const std::optional<std::string>& bundleIdentifier);

private:
    QIcon load(const std::string& bundleIdentifier);

    std::vector<Path> dataDirectories_;
    ApplicationCatalog catalog_;
    std::map<std::string, QIcon> icons_;
};

}  // namespace vorrel
