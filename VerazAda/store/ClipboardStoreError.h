#pragma once

#include "base/Error.h"

namespace vorrel {

enum class ClipboardStoreError {
    couldNotOpenDatabase,
    couldNotPrepareStatement,
    operationFailed,
    /// The name of a managed file leads out of the images folder.
    invalidImageReference,
    invalidStagedImage,
    /// Other content already has the name that a staged image should get.
    managedImageCollision,
    stagedImageInsertionUnsupported,
    adoptionLockFailed,
    adoptionLockTimedOut,
    /// A failed insert could not take back the file it had placed.
    rollbackFailed,
    invalidGraphic,
    /// Every clip is deleted, but some of their content may still be in the files.
    erasureIncomplete,
};

/// The first three cases come with what SQLite said.
class SQLiteError : public Error<ClipboardStoreError> {
public:
    SQLiteError(ClipboardStoreError code, int resultCode, const std::string& message)
        : Error(code, message + " (SQLite result " + std::to_string(resultCode) + ")"), resultCode_(resultCode) {}

    int resultCode() const { return resultCode_; }

    bool operator==(const SQLiteError& other) const { return std::string_view(what()) == other.what(); }

private:
    int resultCode_;
};

/// Whether a store operation failed only because the file system has no room left: SQLite found the database full, or
/// a managed file could not be written for want of space. Such a failure passes once there is room again.
bool isOutOfSpace(const std::exception& error);

}  // namespace vorrel
