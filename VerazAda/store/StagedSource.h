#pragma once

#include "VerazAda/model/ClipboardItem.h"
#include "VerazAda/model/StagedImagePayload.h"
#include "VerazAda/store/AdoptionLock.h"

namespace vorrel {

/// The file of a staged image on its way into the images folder. Nothing about it is taken on trust, and it is never
/// changed: until `remove` it stays where it is.
class StagedSource {
public:
    /// Opens the file, following no link, and checks that clip, payload and file agree. Throws `invalidStagedImage`.
    StagedSource(const ClipboardItem& item, const StagedImagePayload& image);

    const std::string& managedName() const { return managedName_; }

    /// Copies it in under `managedName`, which never shows a partial file and never replaces one. Gives the new
    /// file's identity, or nothing if the same content was there. Throws `invalidStagedImage`, `managedImageCollision`.
    std::optional<FileIdentity> adopt(const AdoptionLock& lock) const;

    /// Removes the staged file, unless its name leads to another by now.
    void remove() const;

private:
    bool isVerified(int file) const;
    /// False if the name is free.
    bool isAlreadyIn(int folder) const;
    std::optional<FileIdentity> copyInto(int folder) const;

    const StagedImagePayload& image_;
    std::string managedName_;
    FileDescriptor parent_;
    FileDescriptor file_;
};

}  // namespace vorrel
