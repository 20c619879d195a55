#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/Bytes.h"
#include "base/Handle.h"

struct evp_md_ctx_st;

namespace vorrel {

using Sha256Digest = std::array<char, 32>;

/// A digest as 64 lower-case hexadecimal digits: the form of every content hash.
std::string digestHexString(const Sha256Digest& digest);

/// SHA-256 over raw bytes, at once or piece by piece.
class CaptureHelperContentHasher {
public:
    static std::string contentHash(ByteView bytes);
    /// Reads an open file from its start, piece by piece. Nothing unless it gives exactly `size` bytes.
    static std::optional<std::string> contentHashOfFile(int descriptor, std::int64_t size);

    CaptureHelperContentHasher();

    CaptureHelperContentHasher& add(ByteView bytes);

    /// The digest of all that was added. The hasher is spent afterwards.
    Sha256Digest finish();

private:
    static void release(evp_md_ctx_st* context);

    Handle<evp_md_ctx_st, release> context_;
};

}  // namespace vorrel
