#include "VerazAda/store/StagedSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "VerazAda/admission/CaptureAdmissionPolicy.h"
#include "VerazAda/store/ClipboardStoreError.h"
#include "base/Require.h"
#include "base/ScopeExit.h"
#include "capture_helper_protocol/CaptureHelperContentHasher.h"

namespace vorrel {
namespace {

using enum ClipboardStoreError;

Bytes readStaged(int file) {
    try {
        return readAll(file, 64 * KiB);
    } catch (const std::system_error& error) {
        throw Error(invalidStagedImage, error.what());
    }
}

/// A staged file that can't be read is refused. A copy that can't be written fails for its own reason, which may be
/// a full disk rather than anything wrong with the image.
void copyContents(int from, int to) {
    require(lseek(from, 0, SEEK_SET) == 0, invalidStagedImage, "the staged file could not be read");
    for (Bytes chunk; !(chunk = readStaged(from)).empty();) writeAll(to, chunk);
}

bool renameWithoutReplacing(int folder, const std::string& from, const std::string& to) {
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Network file systems lack the flag. There the adoption lock has to do.
    return errno == EINVAL && renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}

}  // namespace

StagedSource::StagedSource(const ClipboardItem& item, const StagedImagePayload& image)
    : image_(image), managedName_(image.contentHash() + "." + image.fileExtension()) {
    const ClipboardImageDetails described{image.thumbnailPNG(), managedName_, image.pixelWidth(), image.pixelHeight(),
                                          image.byteCount()};
    require(item.kind == ClipboardItemKind::image && item.contentHash == image.contentHash() && item.image == described,
            invalidStagedImage, "the clip describes another image");
    require(image.byteCount() <= CaptureAdmissionPolicy::maximumImageBytes, invalidStagedImage,
            "the image is too large");

    const Path& path = image.sourceFileURL();
    require(path.native() == path.lexically_normal().native(), invalidStagedImage, "the path is not direct");
    parent_ = openDirectoryNoFollow(path.parent_path());
    file_ = openFileNoFollow(parent_.get(), path.filename());
    require(isVerified(file_.get()), invalidStagedImage, "the file is not the one described");
}

std::optional<FileIdentity> StagedSource::adopt(const AdoptionLock& lock) const {
    require(!isSameFile(FileStatus::of(parent_.get()), FileStatus::of(lock.folder())), invalidStagedImage,
            "staged in the images folder");
    if (isAlreadyIn(lock.folder())) return std::nullopt;
    return copyInto(lock.folder());
}

void StagedSource::remove() const {
    const Path name = image_.sourceFileURL().filename();
    if (isSameFile(FileStatus::at(parent_.get(), name), FileStatus::of(file_.get()))) {
        unlinkat(parent_.get(), name.c_str(), 0);
    }
}

bool StagedSource::isVerified(int file) const {
    const auto status = FileStatus::of(file);
    if (!isExclusivelyOurs(status) || status->st_size != image_.byteCount()) return false;
    return CaptureHelperContentHasher::contentHashOfFile(file, image_.byteCount()) == image_.contentHash();
}

bool StagedSource::isAlreadyIn(int folder) const {
    const FileDescriptor existing = openFileNoFollow(folder, managedName_);
    if (!existing && errno == ENOENT) return false;
    if (!isVerified(existing.get())) throw Error(managedImageCollision);
    return true;
}

std::optional<FileIdentity> StagedSource::copyInto(int folder) const {
    const std::string temporary = "." + Uuid::random().toString() + ".adopting";
    const FileDescriptor copy(openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    require(static_cast<bool>(copy), invalidStagedImage, "no copy could be made");
    const ScopeExit discard([&] { unlinkat(folder, temporary.c_str(), 0); });

    copyContents(file_.get(), copy.get());
    require(fchmod(copy.get(), 0600) == 0, invalidStagedImage, "the copy is not sound");
    if (fsync(copy.get()) != 0) throwSystemError("sync the copy");
    const auto status = FileStatus::of(copy.get());
    require(status && isVerified(copy.get()), invalidStagedImage, "the copy is not sound");

    if (renameWithoutReplacing(folder, temporary, managedName_)) return status->identity();
    require(errno == EEXIST && isAlreadyIn(folder), invalidStagedImage, "the copy could not be named");
    return std::nullopt;
}

}  // namespace vorrel
