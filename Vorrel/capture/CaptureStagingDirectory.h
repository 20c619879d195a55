#pragma once

#include <optional>
#include <vector>

#include "base/Date.h"
#include "base/Files.h"
#include "platform/system/Places.h"

namespace vorrel {

enum class CaptureStagingDirectoryError { unsafeRoot, creationFailed, requestWriteFailed };

/// Owns the directory of one capture. Whoever holds it last removes the directory, on any thread.
class CaptureStagingLease {
public:
    /// A lease on nothing.
    CaptureStagingLease() = default;
    CaptureStagingLease(CaptureStagingLease&& other) noexcept;
    CaptureStagingLease& operator=(CaptureStagingLease&& other) noexcept;
    ~CaptureStagingLease() { cleanup(); }

    /// Empty after cleanup.
    const Path& directory() const { return directory_; }

    /// Removes the directory now, the first time it is called. What can't be removed is left to a later sweep.
    void cleanup() noexcept;

private:
    friend class CaptureStagingDirectory;
    explicit CaptureStagingLease(Path directory) : directory_(std::move(directory)) {}

    Path directory_;
};

/// The private folder in which the application and the helper exchange files. An immutable value.
class CaptureStagingDirectory {
public:
    static constexpr const char* rootName = "app.vorrel.capture-staging";

    /// `rootName` in the user's caches folder.
    static Path defaultRoot();

    /// `rootName` in each caches folder that this run or an earlier one may have had: the runtime directory, our
    /// private folders in `memory` of either name, and the cache directory on the disk.
    static std::vector<Path> earlierRoots(const Path& memory = places::memoryRoot);

    /// Creates the root or makes it private. Symbolic links above it are resolved now, since the helper and the store
    /// follow none; a root that is itself a link is refused. Throws `unsafeRoot` or `creationFailed`.
    explicit CaptureStagingDirectory(const Path& root = defaultRoot());

    const Path& root() const { return root_; }

    /// A new directory that holds the request as "request.json". Throws `creationFailed` or `requestWriteFailed`, and
    /// then leaves nothing behind.
    CaptureStagingLease makeLease(ByteView request) const;

    /// Removes the leases of earlier runs that were last modified more than `maximumAge` ago, and nothing else.
    void sweep(Seconds maximumAge, Date now) const;

    /// The same, here and in each of the `earlierRoots`.
    void sweepWithEarlierRoots(Seconds maximumAge, Date now, const Path& memory = places::memoryRoot) const;

private:
    Path root_;
};

}  // namespace vorrel
