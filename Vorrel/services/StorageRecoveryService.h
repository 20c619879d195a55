#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/Files.h"

namespace vorrel {

/// Repairs a history by starting a new one: the old files move, intact, into a dated folder beside them. A repair is
/// scheduled in one run and carried out by the next, before the database is opened. Failures throw std::system_error.
struct StorageRecoveryService {
    std::function<std::string()> archiveName = defaultArchiveName;
    std::function<void(const Path& from, const Path& to)> move = [](const Path& from, const Path& to) {
        std::filesystem::rename(from, to);
    };

    /// "History Recovery 2026-03-01 14-05-09", in local time.
    static std::string defaultArchiveName();

    /// What a repair moves, in that order.
    static std::array<Path, 4> artefactURLs(const Path& database);

    /// It needs only the database's location, not a database that opens: a damaged one is what a repair is for.
    static void scheduleRecovery(const std::optional<Path>& database);

    /// The archive folder, or nothing if no repair was scheduled. After a failure the repair stays scheduled and the
    /// files are back in place; any that would not go back are still in the archive folder.
    std::optional<Path> recoverIfScheduled(const Path& database) const;
};

}  // namespace vorrel
