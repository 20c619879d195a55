#include "Vorrel/services/StorageRecoveryService.h"

#include <errno.h>
#include <unistd.h>

#include <QDateTime>

#include <system_error>
#include <vector>

#include "Vorrel/support/QtText.h"
#include "base/ScopeExit.h"

namespace vorrel {
namespace {

Path markerFor(const Path& database) {
    return database.parent_path() / ".recover-history-on-next-launch";
}

/// A link that leads nowhere counts: it may be the very reason for the repair.
bool isPresent(const Path& path) {
    return std::filesystem::exists(std::filesystem::symlink_status(path));
}

}  // namespace

std::string StorageRecoveryService::defaultArchiveName() {
    return "History Recovery " + toUtf8(QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH-mm-ss"));
}

std::array<Path, 4> StorageRecoveryService::artefactURLs(const Path& database) {
    return {database, database.string() + "-wal", database.string() + "-shm", database.parent_path() / "images"};
}

void StorageRecoveryService::scheduleRecovery(const std::optional<Path>& database) {
    if (!database) throw std::system_error(ENOENT, std::generic_category(), "The history database has no location");
    writeFileAtomically(markerFor(*database), {});
}

std::optional<Path> StorageRecoveryService::recoverIfScheduled(const Path& database) const {
    if (!isPresent(markerFor(database))) return std::nullopt;

    const Path archive = database.parent_path() / archiveName();
    if (mkdir(archive.c_str(), 0700) != 0) throwSystemError("create " + archive.string());

    std::vector<Path> moved;
    ScopeExit rollBack([&] {
        for (; !moved.empty(); moved.pop_back()) {
            try {
                move(archive / moved.back().filename(), moved.back());
            } catch (const std::system_error&) {
                // It stays in the archive, which then isn't empty and so isn't removed.
            }
        }
        rmdir(archive.c_str());
    });
    for (const Path& artefact : artefactURLs(database)) {
        if (!isPresent(artefact)) continue;
        move(artefact, archive / artefact.filename());
        moved.push_back(artefact);
    }
    std::filesystem::remove(markerFor(database));
    rollBack.dismiss();
    return archive;
}

}  // namespace vorrel
