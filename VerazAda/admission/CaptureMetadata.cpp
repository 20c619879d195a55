#include "VerazAda/admission/CaptureMetadata.h"

namespace vorrel {

Sha256Digest CaptureMetadata::fingerprint() const {
    // The lengths keep a name that contains a separator from hashing like two names.
    const auto counted = [](const std::string& name) { return std::to_string(name.size()) + ":" + name; };
    CaptureHelperContentHasher hasher;
    hasher.add("source:").add(sourceBundleIdentifier ? "present:" + counted(*sourceBundleIdentifier) : "absent");
    for (const std::string& type : pasteboardTypes) hasher.add("|type:").add(counted(type));
    return hasher.finish();
}

}  // namespace vorrel
